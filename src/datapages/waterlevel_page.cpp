/*
 * Lets the user choose a well and type, paste, correct, filter and view its water levels in a grid
 * above a chart. ActiveWaterlevelList resolves the chosen line to its series; LBWaterlevelsClick
 * shows that series in edits, grid and chart. Edits go the other way: GridWaterlevelsCellsChanged
 * reads the rows into the series, sorts it and queues a refill of the grid. Values pass through a
 * TLevelReference between the shown and the stored system. A pumping well without a series is a
 * pending line, and SeriesToWrite makes its series at the first value.
 */
#include "datapages/waterlevel_page.h"

#include "app/language.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QSplitter>
#include <QTextDocument>
#include <cmath>
#include <utility>
#include <QTimer>
#include <QtMath>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "chart/chart_export.h"
#include "controls/data_grid.h"
#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"
#include "controls/toolbar_overflow.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "datapages/correction_commands.h"
#include "datapages/drop_zone.h"
#include "datapages/grid_fit.h"
#include "datapages/waterlevel_chart_logic.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/status.h"
#include "model/user_fields.h"
#include "model/water_level.h"
#include "platform/prompts.h"
#include "report/user_field_gui.h"
#include "controls/finish_editor.h"

namespace {

// The chart's markers: their size, and their radius with the pen.
constexpr std::int32_t WaterlevelMarkerSize = 7;
// DrawWaterlevelChart passes the size and SetWaterlevelAxisLimits this radius, so that the limits
// keep room for the markers as they are drawn: 7 + 1 = 8 chart units.
constexpr double WaterlevelMarkerRadius = WaterlevelMarkerSize + 1;

// Only the distance between the two corners counts, so it does not matter which of them is the
// left one.
double PlotWidth(TVXChart &chart)
{
    QPoint a, b;
    chart.GetPlotRect(&chart.LeftAxis(), a, b);
    return std::abs(b.x() - a.x());
}

double PlotHeight(TVXChart &chart)
{
    QPoint a, b;
    chart.GetPlotRect(&chart.LeftAxis(), a, b);
    return std::abs(b.y() - a.y());
}

// \"Time\" and \"s\" give \"Time [s]\".
QString WithUnit(const QString &caption, const QString &unit)
{
    return caption + QStringLiteral(" [") + unit + QLatin1Char(']');
}

// Used both when a series is shown and after an edit, as duplicates are dropped in either case.
QString DuplicateWarning()
{
    return QCoreApplication::translate("TFormMain", "[Warning] - duplicated water level measurement at the same point "
                                                    "of time had been ignored by the program.");
}

} // namespace

// ---------------------------------------------------------------------------
// The page

TWaterlevelPage::TWaterlevelPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetWL"));

    LBWaterlevels = new QListWidget(this);
    LBWaterlevels->setObjectName(QStringLiteral("LBWaterlevels"));
    FinishEditorBeforeSelecting(LBWaterlevels);
    // The label is made without a text, because most captions name the unit of the test:
    // FillWaterlevelGrid writes the static level's, SetupWaterlevelPage the one for t = 0 and
    // LBWaterlevelsClick the one of the measurement point.
    auto makeEdit = [this](const char *name, QLabel *&label) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        label = new QLabel(this);
        label->setBuddy(edit);
        return edit;
    };
    EditStaticWL = makeEdit("EditStaticWL", LblStaticWL);
    EditWLT0 = makeEdit("EditWLT0", LblWLT0);
    LabeledEditWL = makeEdit("LabeledEditWL", LblEditWL);
    EditHorzWellPosition = makeEdit("EditHorzWellPosition", LblHorzWellPosition);
    // These two pairs start hidden. LBWaterlevelsClick shows the position for a horizontal well
    // only.
    LblEditWL->hide();
    LabeledEditWL->hide();
    LblHorzWellPosition->hide();
    EditHorzWellPosition->hide();

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    LblWells = new QLabel(left);
    leftLayout->addWidget(LblWells);
    leftLayout->addWidget(LBWaterlevels, 1);
    for (auto [label, edit] : {std::pair{LblStaticWL, EditStaticWL}, std::pair{LblWLT0, EditWLT0},
                               std::pair{LblEditWL, LabeledEditWL}, std::pair{LblHorzWellPosition, EditHorzWellPosition}}) {
        leftLayout->addWidget(label);
        leftLayout->addWidget(edit);
    }
    // The column is as wide as its list and edits need; the grid and the
    // chart take the rest of the page.
    left->setMinimumWidth(150);
    left->setMaximumWidth(200);
    FLeftColumn = left;

    // Tool bar with the reference-system menu.
    ToolBarWaterlevel = new QToolBar(this);
    ToolBarWaterlevel->setObjectName(QStringLiteral("ToolBarWaterlevel"));
    KeepCommandsInOverflow(ToolBarWaterlevel);
    ToolBarWaterlevel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    PopupMenuReferenceSystem = new QMenu(this);
    auto *group = new QActionGroup(PopupMenuReferenceSystem);
    // The tag is the coordinate system itself, kept as the action's data so that
    // CheckReferenceSystemItem can find the item again. The group is exclusive: checking one item
    // clears the others. A click has moved the check before the command runs, so
    // ReferenceSystemChosen has to move it back when it refuses.
    auto addItem = [&](const QString &caption, int tag) {
        QAction *a = PopupMenuReferenceSystem->addAction(caption);
        a->setCheckable(true);
        a->setData(tag);
        group->addAction(a);
        ConnectCommand(a, this, [this, tag] { Guarded([&] { ReferenceSystemChosen(tag); }); });
        return a;
    };
    imeWaterLevelTOC1 = addItem(QString(), csDefault);
    imeDrawdown1 = addItem(QString(), csDrawdown);
    imeWaterLevelAMSL1 = addItem(QString(), csSealevel);
    imeWaterLevelBench1 = addItem(QString(), csBenchmark);
    imeWaterLevelTOC1->setChecked(true);
    BtnReferenceSystem = new QToolButton(ToolBarWaterlevel);
    BtnReferenceSystem->setObjectName(QStringLiteral("BtnReferenceSystem"));
    BtnReferenceSystem->setMenu(PopupMenuReferenceSystem);
    // A click on the button itself opens the menu too.
    BtnReferenceSystem->setPopupMode(QToolButton::InstantPopup);
    ToolBarWaterlevel->addWidget(BtnReferenceSystem);
    BtnDataImport = new QToolButton(ToolBarWaterlevel);
    BtnDataImport->setObjectName(QStringLiteral("BtnDataImport"));
    BtnDataImport->setPopupMode(QToolButton::MenuButtonPopup);
    // Inserted before the first action of the bar, so the import button stands left of the
    // reference system although it is made later.
    ToolBarWaterlevel->insertWidget(ToolBarWaterlevel->actions().value(0), BtnDataImport);

    // Corrections and the data filter.
    // A command that refills the grid or works on the series first takes
    // the value being typed, and does not run over a row not yet taken (it
    // would drop that row); a checkable one then keeps its former state.
    auto addCommand = [this](const QString &caption, auto handler, bool onSeries = true) {
        auto *a = new QAction(caption, this);
        ConnectCommand(a, this, [this, a, handler, onSeries] {
            if (onSeries && !RowsTaken()) {
                // Qt has switched the check before the command arrives; switching it once more
                // brings the former state back.
                if (a->isCheckable())
                    a->setChecked(!a->isChecked());
                return;
            }
            Guarded([&] { (this->*handler)(); });
        });
        return a;
    };
    AddDataCorrection = addCommand(QString(), &TWaterlevelPage::AddDataCorrectionExecute);
    AddTrendCorrection = addCommand(QString(), &TWaterlevelPage::AddTrendCorrectionExecute);
    AddBarometricCorrection =
        addCommand(QString(), &TWaterlevelPage::AddBarometricCorrectionExecute);
    MenuDataCorrection = new QMenu(this);
    MenuDataCorrection->addAction(AddTrendCorrection);
    MenuDataCorrection->addAction(AddBarometricCorrection);
    BtnDataCorrection = new QToolButton(ToolBarWaterlevel);
    BtnDataCorrection->setObjectName(QStringLiteral("BtnDataCorrection"));
    // A click on the button runs the default action, the arrow beside it opens the menu with the
    // trend and barometric corrections.
    BtnDataCorrection->setDefaultAction(AddDataCorrection);
    BtnDataCorrection->setMenu(MenuDataCorrection);
    BtnDataCorrection->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBarWaterlevel->addWidget(BtnDataCorrection);
    DataWLFilter = addCommand(QString(), &TWaterlevelPage::DataWLFilterExecute);
    DataWLFilter->setCheckable(true);
    DataWLEditfilter = addCommand(QString(), &TWaterlevelPage::DataWLEditfilterExecute);
    BtnFilterData = new QToolButton(ToolBarWaterlevel);
    BtnFilterData->setObjectName(QStringLiteral("BtnFilterData"));
    BtnFilterData->setDefaultAction(DataWLFilter);
    ToolBarWaterlevel->addWidget(BtnFilterData);
    BtnFilterSettings = new QToolButton(ToolBarWaterlevel);
    BtnFilterSettings->setObjectName(QStringLiteral("BtnFilterSettings"));
    // The action is not made the button's default, so text and tool tip of the button are its own:
    // RetranslateUi copies the text, and ShowFilterState puts the filter's description into the
    // tool tip.
    connect(BtnFilterSettings, &QToolButton::clicked, DataWLEditfilter, &QAction::trigger);
    ToolBarWaterlevel->addWidget(BtnFilterSettings);
    ToolBarWaterlevel->addSeparator();

    // The chart's mouse modes, autoscale and copy.
    auto *modes = new QActionGroup(this);
    // Menu and tool button share one action, so both show the same check. The group leaves one of
    // the three modes checked at a time.
    auto addMode = [&](const QString &caption, TChartState state, QToolButton *&button, const char *name) {
        auto *a = new QAction(caption, modes);
        a->setCheckable(true);
        a->setData(int(state));
        ConnectCommand(a, this, [this, state] { Guarded([&] { ChartWLStdViewExecute(state); }); });
        button = new QToolButton(ToolBarWaterlevel);
        button->setObjectName(QLatin1String(name));
        button->setDefaultAction(a);
        ToolBarWaterlevel->addWidget(button);
        return a;
    };
    ChartWLStdView = addMode(QString(), csStandard, BtnPointChartWL, "BtnPointChartWL");
    ChartWLZoomView = addMode(QString(), csZooming, BtnZoomChartWL, "BtnZoomChartWL");
    ChartWLPanView = addMode(QString(), csPanning, BtnPanChartWL, "BtnPanChartWL");
    ChartWLStdView->setChecked(true);
    // These two commands leave the series and the grid alone, hence onSeries is false: they also
    // run while a row is still incomplete.
    ChartWLAutoscale = addCommand(QString(), &TWaterlevelPage::ChartWLAutoscaleExecute, false);
    ChartWlCopy = addCommand(QString(), &TWaterlevelPage::ChartWlCopyExecute, false);
    PopupMenuChartWL = new QMenu(this);
    PopupMenuChartWL->addActions({ChartWLStdView, ChartWLZoomView, ChartWLPanView});
    PopupMenuChartWL->addSeparator();
    PopupMenuChartWL->addAction(ChartWLAutoscale);
    PopupMenuChartWL->addSeparator();
    PopupMenuChartWL->addAction(ChartWlCopy);

    GridWaterlevels = new TDataGrid(this);
    GridWaterlevels->setObjectName(QStringLiteral("GridWaterlevels"));
    // A time and a level (or drawdown) take any number.
    SetColumnRule(GridWaterlevels, 1, "series.time");
    SetColumnRule(GridWaterlevels, 2, "series.level");
    GridWaterlevels->SetDefaultRowHeight(22);
    GridWaterlevels->AppendOnEnter = true;
    GridWaterlevels->Grid().ClipboardRowGrow = true;
    GridWaterlevels->Grid().PasteSplitsLikeImport = true;
    GridWaterlevels->Grid().SetColCount(4);
    // One header row and 100 rows for data.
    GridWaterlevels->Grid().SetRowCount(101);
    GridWaterlevels->Grid().NumberRows();
    // Without a series the grid has nothing to write its rows into: it takes
    // neither typing nor pasting.
    GridWaterlevels->Grid().CanEditCell = [this](int col, int row) {
        return row > 0 && (col == 1 || col == 2) && (ActiveWaterlevelList() != nullptr || PendingWell() != nullptr);
    };
    GridWaterlevels->Grid().CanPaste = [this] { return ActiveWaterlevelList() != nullptr || PendingWell() != nullptr; };
    // The cells read after a paste are said at the paste, with the lines
    // that gave one value of a row's two.
    GridWaterlevels->Grid().PasteCellsDone = [this] { FPasted = true; };
    GridWaterlevels->SetColWidth(0, 35);
    GridWaterlevels->SetRowSelect(true);
    // The header rows take the height their texts need at the new widths.
    connect(GridWaterlevels->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { GridWaterlevels->FitHeaderToContents(); });
    VXChartWaterlevel = new TVXChartView(this);
    VXChartWaterlevel->setObjectName(QStringLiteral("VXChartWaterlevel"));
    // The grid above the chart: the grid keeps the width its columns need,
    // the chart gets the page's width and most of its height.
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(GridWaterlevels);
    split->addWidget(VXChartWaterlevel);
    // The stretch factors have the same ratio as the first sizes, 200 to 300: of 100 further
    // pixels the grid gets 40 and the chart 60.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({200, 300});
    // With collapsing switched off the least heights below hold while the user drags the splitter.
    // FitGridColumns may raise the grid's later on.
    split->setChildrenCollapsible(false);
    GridWaterlevels->setMinimumHeight(90);
    VXChartWaterlevel->setMinimumHeight(150);
    // The chart takes the size of its window.
    VXChartWaterlevel->Chart().SetChartWidthAuto(true);
    VXChartWaterlevel->Chart().SetChartHeightAuto(true);
    VXChartWaterlevel->installEventFilter(this);

    auto *right = new QVBoxLayout;
    right->addWidget(ToolBarWaterlevel);
    right->addWidget(split, 1);
    // The logger drop zones under the wells, so that they take no width
    // from the chart.
    DropZoneGroup = new TDropZoneGroup(left);
    leftLayout->addWidget(DropZoneGroup);
    auto *page = new QHBoxLayout(this);
    page->addWidget(left);
    page->addLayout(right, 1);

    PopupMenuGridDischarge = new TDataGridMenu(this);
    PopupMenuGridDischarge->Attach(GridWaterlevels, [this] { DeleteAll(); });
    PopupMenuGridDischarge->OnPopup = [this](TDataGrid *grid) { UpdatePopup(grid); };
    ConnectCommand(PopupMenuGridDischarge->DataWLSetStaticWl, this, [this] {
        if (RowsTaken())
            Guarded([this] { DataWLSetStaticWlExecute(); });
    });
    ConnectCommand(PopupMenuGridDischarge->DataWLSetAst0, this, [this] {
        if (RowsTaken())
            Guarded([this] { DataWLSetAst0Execute(); });
    });
    ConnectCommand(PopupMenuGridDischarge->DataWLTimeOffset, this, [this] {
        if (RowsTaken())
            Guarded([this] { DataWLTimeOffsetExecute(); });
    });
    DeleteCorrection = PopupMenuGridDischarge->DeleteCorrection;
    ConnectCommand(DeleteCorrection, this, [this] {
        if (RowsTaken())
            Guarded([this] { DeleteCorrectionExecute(); });
    });
    connect(GridWaterlevels, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The view counts from its first data cell, the grid's model from the fixed column and
        // row: index (0, 0) of the view is cell (1, 1).
        Guarded([&] { GridWaterlevelsClickCell(index.column() + 1, index.row() + 1); });
    });
    connect(GridWaterlevels, &TDataGrid::AnchorClicked, this, [this](int col, int row, const QString &anchor) {
        Guarded([&] { GridWaterlevelsAnchorClick(col, row, anchor); });
    });
    GridWaterlevels->installEventFilter(this);
    // Presses are watched on the paint box, where they arrive, while the view around it is watched
    // for its size.
    VXChartWaterlevel->PaintBox()->installEventFilter(this);
    VXChartWaterlevel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VXChartWaterlevel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenuChartWL->popup(VXChartWaterlevel->mapToGlobal(pos)); });
    InitWaterlevelChart();

    // The user's edits; filling the edits from the model reports none.
    // Another series is not shown over a row not yet taken: the line of
    // the series shown stays chosen.
    connect(LBWaterlevels, &QListWidget::itemClicked, this, [this] {
        // The list has moved its current row before itemClicked arrives. FShownLine, written by
        // FillWaterlevelGrid, still names the line whose rows are in the grid. Clicking that same
        // line again needs no check, because the rows on view belong to it.
        if (LBWaterlevels->currentRow() != FShownLine && !RefuseIncompleteRow(false)) {
            const QSignalBlocker block(LBWaterlevels);
            LBWaterlevels->setCurrentRow(FShownLine);
            return;
        }
        Guarded([this] { LBWaterlevelsClick(); });
    });
    // A level or position is stored as it is typed; one that is no usable
    // number (letters, or too large, such as 1e300) is refused when the
    // edit is left, and the value from before the typing stays.
    const auto field = [](const QLabel *label) { return label->text().section(QLatin1Char('\n'), 0, 0); };
    BindNumberField(EditStaticWL,
                    {[this, field] { return field(LblStaticWL); },
                     [this]() -> std::optional<double> {
                         // For a pending well the level typed so far is current, and before any
                         // typing the one offered from the discharge page.
                         const TTimeWaterlevel *s = ActiveWaterlevelList();
                         if (!s)
                             return FPendingStatic && PendingWell() ? FPendingStatic : PendingShownStatic();
                         return Reference(*s).ShownStatic(s->StaticWaterlevel());
                     },
                     [this](double v) { StoreStaticLevel(v); }, &GridNumberText,
                     [this, field](double v) {
                         // A slug test's static level differs from its level at t = 0.
                         const auto *st = dynamic_cast<const TSlugtest *>(ActiveTest());
                         const TTimeWaterlevel *s = ActiveWaterlevelList();
                         // An empty result means the value is accepted. A cleared level passes
                         // too, as there is nothing to compare with the level at t = 0.
                         if (!st || !s || std::isnan(v))
                             return QString();
                         return SlugStartLevelProblem(field(LblStaticWL), GridNumberText(v), st->WLt0(),
                                                      Reference(*s).StoredStatic(v));
                     }});
    // Connected after the binding, so that a refused text has been put
    // back before the pending well's series is made.
    connect(EditStaticWL, &QLineEdit::editingFinished, this, [this] { Guarded([this] { TakePendingStatic(); }); });
    BindNumberField(EditWLT0,
                    {[this, field] { return field(LblWLT0); },
                     [this]() -> std::optional<double> {
                         const auto *st = dynamic_cast<const TSlugtest *>(ActiveTest());
                         const TTimeWaterlevel *s = ActiveWaterlevelList();
                         if (!st || !s)
                             return std::nullopt;
                         // The level at t = 0 is converted like a reading, with Shown and Stored;
                         // the static level has its own pair, ShownStatic and StoredStatic. Mixing
                         // the pairs would store a level in the wrong system.
                         return Reference(*s).Shown(st->WLt0());
                     },
                     [this](double v) { StoreLevelAtStart(v); }, &GridNumberText,
                     [this, field](double v) {
                         // The slug changed the level: t = 0 is not at the static level.
                         const TTimeWaterlevel *s = ActiveWaterlevelList();
                         if (!s)
                             return QString();
                         return SlugStartLevelProblem(field(LblWLT0), GridNumberText(v), Reference(*s).Stored(v),
                                                      s->StaticWaterlevel());
                     },
                     false});
    BindNumberField(EditHorzWellPosition,
                    {[this, field] { return field(LblHorzWellPosition); },
                     [this]() -> std::optional<double> {
                         const TTimeWaterlevel *s = ActiveWaterlevelList();
                         if (!s)
                             return std::nullopt;
                         return s->HorzWellPosition();
                     },
                     [this](double v) {
                         if (TTimeWaterlevel *s = ActiveWaterlevelList()) {
                             s->SetHorzWellPosition(v);
                             emit Changed();
                         }
                     },
                     &GridNumberText, {}});
    SetFieldRule(EditStaticWL, "series.level");
    SetFieldRule(EditWLT0, "slug.levelAtStart");
    SetFieldRule(EditHorzWellPosition, "series.horzWellPosition");
    // The drawdowns follow the static level (and the slug test's curve its
    // level at t = 0): grid and chart show them once the edit is left.
    for (QLineEdit *edit : {EditStaticWL, EditWLT0})
        connect(edit, &QLineEdit::editingFinished, this, [this] { Guarded([this] { ShowSeriesData(); }); });
    // Stored with each keystroke. The signal textEdited is not sent by setText, so filling the
    // edit never writes back.
    connect(LabeledEditWL, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TTimeWaterlevel *s = ActiveWaterlevelList()) {
            s->SetStrUser(text);
            emit Changed();
        }
    });
    connect(&GridWaterlevels->Grid(), &TDataGridModel::CellsChanged, this,
            [this](const TGridRect &rect) { Guarded([&] { GridWaterlevelsCellsChanged(rect); }); });
    // The new row has no number yet, so the whole first column is numbered again.
    connect(&GridWaterlevels->Grid(), &TDataGridModel::RowAdded, this, [this] {
        GridWaterlevels->Grid().NumberRows();
        emit Changed();
    });
    // Comes last because RetranslateUi writes to the actions, labels and the chart made above.
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TWaterlevelPage::RetranslateUi()
{
    EditStaticWL->setPlaceholderText(tr("required"));
    EditHorzWellPosition->setToolTip(tr("distance from the middle of the horizontal well along the length axis"));
    LblWells->setText(tr("Wells"));
    imeWaterLevelTOC1->setText(tr("Time - Water Level (TOC)"));
    imeDrawdown1->setText(tr("Time - Drawdown"));
    imeWaterLevelAMSL1->setText(tr("Time - Water Level (AMSL)"));
    imeWaterLevelBench1->setText(tr("Time - Water Level (Bench)"));
    BtnReferenceSystem->setText(tr("Reference system"));
    AddDataCorrection->setText(tr("Add Data Correction..."));
    AddTrendCorrection->setText(tr("Trend Correction..."));
    AddBarometricCorrection->setText(tr("Barometric Correction..."));
    DataWLFilter->setText(tr("Filter"));
    DataWLFilter->setToolTip(tr("Toggle data filter"));
    DataWLEditfilter->setText(tr("Settings..."));
    BtnFilterSettings->setText(DataWLEditfilter->text());
    ChartWLStdView->setText(tr("Find"));
    ChartWLZoomView->setText(tr("Zoom"));
    ChartWLPanView->setText(tr("Pan"));
    ChartWLAutoscale->setText(tr("Autoscale"));
    ChartWlCopy->setText(tr("Copy"));
    UpdateWaterlevelChartHint();
    // The captions that name units and wells are set again from the test
    // shown; a switch of language changes nothing in the project.
    if (ActiveTest()) {
        // SetupWaterlevelPage ends in LBWaterlevelsClick, which emits SeriesShown. With the page's
        // own signals blocked, no receiver takes the switch of language for a change of series.
        const QSignalBlocker block(this);
        SetupWaterlevelPage();
    } else {
        // Without a test there is no unit to name, so the axes carry the plain words.
        VXChartWaterlevel->Chart().BottomAxis().SetCaption(tr("Time"));
        VXChartWaterlevel->Chart().LeftAxis().SetCaption(tr("Drawdown"));
    }
    VXChartWaterlevel->PaintBox()->update();
}

// Only Delete on a correction column is swallowed here. The other reactions are queued with a
// timer of zero, so they run after the widget has handled the event itself, and the event is
// passed on.
bool TWaterlevelPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridWaterlevels && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && CurrentColumnCorrection()) {
        // Delete on a correction column deletes the correction, not cells.
        Guarded([this] { DeleteCorrectionExecute(); });
        return true;
    }
    if (watched == VXChartWaterlevel->PaintBox() && event->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        // After the chart's own handling of the press.
        QTimer::singleShot(0, this, [this, p] { Guarded([&] { VXChartWaterlevelSubPaintBoxMouseDown(p.x(), p.y()); }); });
    }
    if (watched == GridWaterlevels && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { FitGridColumns(); });
    // The chart is fitted once the view has its new size, then painted again.
    if (watched == VXChartWaterlevel && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] {
            VXChartWaterlevel->AutoSize();
            VXChartWaterlevel->PaintBox()->update();
        });
    return QWidget::eventFilter(watched, event);
}

// Does not show the new project: the list is filled by SetupWaterlevelPage. Forgetting the shown
// series makes the next fill start at the top of the grid. Without a project the list is emptied
// at once, because its items hold the addresses of series and wells.
void TWaterlevelPage::SetProject(TProject *project)
{
    if (project == FProject)
        return;
    FProject = project;
    FShownSeries = nullptr;
    if (!project) {
        LBWaterlevels->clear();
        GridWaterlevels->Grid().ClearNormalCells();
        GridWaterlevels->Grid().NumberRows();
    }
}

// Any other kind of test counts as none, so the page shows no series for it and its commands do
// nothing.
TTest *TWaterlevelPage::ActiveTest() const
{
    TTest *test = FProject ? FProject->ActiveTest() : nullptr;
    return test && (test->IsPumptest() || test->IsSlugtest()) ? test : nullptr;
}

QString TWaterlevelPage::LengthName() const
{
    const TTest *test = ActiveTest();
    return test ? ConvTypeToDescription(test->Unit_L()) : QString();
}

// The series the page works on, or null. A slug test has one series and needs no list. For a
// pumping test the address kept in the item is looked up in the test's list before it is used, so
// a line whose series has left the list gives null. A pending line holds 0 and gives null too.
TTimeWaterlevel *TWaterlevelPage::ActiveWaterlevelList() const
{
    TTest *test = ActiveTest();
    if (!test)
        return nullptr;
    if (test->IsSlugtest())
        return test->Waterlevel();
    const QListWidgetItem *item = LBWaterlevels->currentItem();
    if (!item)
        return nullptr;
    auto *object = reinterpret_cast<TObject *>(item->data(Qt::UserRole).value<quintptr>());
    const int index = test->WaterlevelList()->IndexOf(object);
    return index >= 0 ? test->WaterlevelList()->ItemAs<TTimeWaterlevel>(index) : nullptr;
}

// The well of a pending line: the item carries no series under UserRole but a well under the role
// after it. Null for a slug test, for a line with a series and when no line is chosen.
TWell *TWaterlevelPage::PendingWell() const
{
    const QListWidgetItem *item = LBWaterlevels->currentItem();
    if (!item || !dynamic_cast<TPumptest *>(ActiveTest()) || item->data(Qt::UserRole).value<quintptr>() != 0)
        return nullptr;
    return reinterpret_cast<TWell *>(item->data(Qt::UserRole + 1).value<quintptr>());
}

// The level kept with the discharge data can be assigned to a well only when there is exactly one
// discharge series; with two or more the result is NaN.
double TWaterlevelPage::PendingStaticLevel() const
{
    const auto *pt = dynamic_cast<const TPumptest *>(ActiveTest());
    return pt && PendingWell() && pt->DischargeList()->Count() == 1 ? pt->DischargeWaterlevel()->StaticWaterlevel()
                                                                     : NaN;
}

// Tells two cases apart: nullopt means no pending well is chosen, NaN means there is one but no
// static level is known for it.
std::optional<double> TWaterlevelPage::PendingShownStatic() const
{
    const TTest *test = ActiveTest();
    TWell *well = PendingWell();
    if (!test || !well)
        return std::nullopt;
    const double offered = PendingStaticLevel();
    return LevelReference(test->CoordinateSystem(), well, offered, test->Unit_L()).ShownStatic(offered);
}

// Gives the series that takes an edit and makes it first for a pending well. Callers must expect
// null: there may be nothing to write to, or the well lacks the altitude its system needs, which
// has then been said in a message. A successful creation changes the project and emits Changed,
// even if the caller stores nothing afterwards.
TTimeWaterlevel *TWaterlevelPage::SeriesToWrite()
{
    if (TTimeWaterlevel *series = ActiveWaterlevelList())
        return series;
    auto *pt = dynamic_cast<TPumptest *>(ActiveTest());
    TWell *well = PendingWell();
    QListWidgetItem *item = LBWaterlevels->currentItem();
    if (!pt || !well || !item)
        return nullptr;
    // The static level is left NaN here, because this reference is only asked whether the well has
    // the datum its system needs.
    const TLevelReference ref = LevelReference(pt->CoordinateSystem(), well, NaN, pt->Unit_L());
    if (!ref.Usable()) {
        Prompts().MessageDlg(MissingDatumMessage(well, ref.System), TMsgDlgType::mtInformation, mbOK);
        return nullptr;
    }
    // Read before the item changes: once the line carries a series, PendingWell is null and the
    // offered level would come back as NaN.
    const double offered = PendingStaticLevel();
    TTimeWaterlevel *levels = pt->AddObsWell(well);
    if (!levels)
        return nullptr;
    // The single pumping well's series starts with the static level the
    // discharge page holds for it, so that no prompt for it breaks into
    // the typing of the first rows.
    levels->SetStaticWaterlevel(offered);
    // From here on the line is an ordinary one: ActiveWaterlevelList finds the series, and
    // PendingWell no longer answers for it.
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(levels)));
    item->setData(Qt::UserRole + 1, QVariant());
    pt->SetActiveWaterlevel(levels);
    // The grid goes on with the rows being typed, not from the top.
    FShownSeries = levels;
    emit Changed();
    // The navigation lists the new series.
    emit SeriesShown();
    return levels;
}

// Built anew on each call from the test's system and unit and the series' static level, so a copy
// held across a change of any of these is out of date.
TLevelReference TWaterlevelPage::Reference(const TTimeWaterlevel &series) const
{
    const TTest *test = ActiveTest();
    return test ? LevelReference(test->CoordinateSystem(), series.Well(), series.StaticWaterlevel(), test->Unit_L())
                : TLevelReference{};
}

double TWaterlevelPage::WaterlevelToReference(double value, const TTimeWaterlevel &series) const
{
    return Reference(series).Stored(value);
}

// Setting the check from code does not send triggered, so this cannot start ReferenceSystemChosen
// again.
void TWaterlevelPage::CheckReferenceSystemItem(TCoordinateSystem cs)
{
    for (QAction *a : {imeWaterLevelTOC1, imeDrawdown1, imeWaterLevelAMSL1, imeWaterLevelBench1})
        if (a->data().toInt() == cs)
            a->setChecked(true);
}

// Builds the page for the active test: captions and units first, then the list of wells, and at
// the end LBWaterlevelsClick for the chosen line. It has to run again whenever the test, its units
// or its wells change, since the list keeps addresses and the captions keep unit names. Without a
// suitable test it returns and leaves the page as it is.
void TWaterlevelPage::SetupWaterlevelPage()
{
    TTest *test = ActiveTest();
    if (!test)
        return;
    CheckReferenceSystemItem(test->CoordinateSystem());
    // The free text of this page is the third user field.
    if (UserFields.size() > 2)
        SetUserFieldGUI(*UserFields[2], LabeledEditWL, LblEditWL);
    TVXChart &chart = VXChartWaterlevel->Chart();
    chart.BottomAxis().SetCaption(WithUnit(tr("Time"), ConvTypeToDescription(test->Unit_T())));
    chart.BottomAxis().SetLabelFormat(DisplayMaskOfUnit(test->Unit_T()));
    chart.LeftAxis().SetLabelFormat(DisplayMaskOfUnit(test->Unit_L()));
    // Clearing and filling move the current row. The signals are held back, and the single
    // LBWaterlevelsClick at the end shows the result.
    const QSignalBlocker block(LBWaterlevels);
    LBWaterlevels->clear();
    // Each item gets its series before it joins the list: data set on an
    // item in the list makes the list look the item up among all its items.
    auto addLine = [this](const QString &caption, TObject *series, TWell *pendingWell = nullptr) {
        auto *item = new QListWidgetItem(caption);
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(series)));
        if (pendingWell)
            item->setData(Qt::UserRole + 1, QVariant::fromValue(reinterpret_cast<quintptr>(pendingWell)));
        LBWaterlevels->addItem(item);
    };
    if (auto *pt = dynamic_cast<TPumptest *>(test)) {
        // A pumping well whose file holds no water levels for it is listed
        // too, so that its levels can be typed; it gets its series when the
        // first value is entered (SeriesToWrite). Listing it changes
        // nothing of the project.
        // The wells with series and the wells' roles, each found in one
        // pass over the series: a test may observe many wells.
        QSet<const TWell *> withLevels;
        withLevels.reserve(pt->WaterlevelList()->Count());
        for (int k = 0; k < pt->WaterlevelList()->Count(); ++k)
            if (const auto *s = pt->WaterlevelList()->ItemAs<TTimeWaterlevel>(k); s && s->Well())
                withLevels.insert(s->Well());
        const QHash<const TWell *, TWellType> roles = pt->WellTypes();
        const auto hasLevels = [&withLevels](const TWell *well) { return withLevels.contains(well); };
        std::vector<TWell *> pending;
        // A well with several discharge series is added once, and one that already has water
        // levels not at all.
        for (int i = 0; i < pt->DischargeList()->Count(); ++i)
            if (TTimeDischarge *q = pt->DischargeSeries(i); q && q->Well() && !hasLevels(q->Well()) &&
                std::find(pending.begin(), pending.end(), q->Well()) == pending.end())
                pending.push_back(q->Well());
        // The series come first and in list order, so the index of a series is also its row. When
        // no series is the active one, the first line is chosen.
        int selected = 0;
        for (int i = 0; i < pt->WaterlevelList()->Count(); ++i) {
            auto *s = pt->WaterlevelList()->ItemAs<TTimeWaterlevel>(i);
            QString caption = s && s->Well() ? s->Well()->Name() : QString();
            if (s && s->Well() && roles.value(s->Well(), wtNotUsed) == wtPumpwell)
                caption += QStringLiteral(" (") + tr("Pumping Well") + QLatin1Char(')');
            addLine(caption, pt->WaterlevelList()->Items(i));
            if (s && s == pt->ActiveWaterlevel())
                selected = i;
        }
        for (TWell *well : pending) {
            addLine(well->Name() + QStringLiteral(" (") + tr("Pumping Well") + QLatin1Char(')'), nullptr, well);
        }
        if (LBWaterlevels->count() > 0)
            LBWaterlevels->setCurrentRow(selected);
        LblWLT0->hide();
        EditWLT0->hide();
        chart.LeftAxis().SetCaption(WithUnit(tr("Drawdown"), LengthName()));
    } else {
        // A slug test has one line, whose series ActiveWaterlevelList takes directly from the
        // test. Only this kind of test has a level at t = 0, so its edit is shown here and hidden
        // in the other branch.
        TTimeWaterlevel *s = test->Waterlevel();
        addLine(s && s->Well() ? s->Well()->Name() : QString(), s);
        LBWaterlevels->setCurrentRow(0);
        LblWLT0->show();
        EditWLT0->show();
        LblWLT0->setText(Format(tr("WL at t=0 [%s]"), {LengthName()}));
        chart.LeftAxis().SetCaption(Format(tr("Change in WL [%s]"), {LengthName()}));
    }
    LBWaterlevelsClick();
}

// When no line carries the series the choice stays, and the page shows the chosen line again.
void TWaterlevelPage::SelectSeries(TTimeWaterlevel *series)
{
    for (int i = 0; i < LBWaterlevels->count(); ++i)
        if (LBWaterlevels->item(i)->data(Qt::UserRole).value<quintptr>() == reinterpret_cast<quintptr>(series)) {
            const QSignalBlocker block(LBWaterlevels);
            LBWaterlevels->setCurrentRow(i);
        }
    LBWaterlevelsClick();
}

void TWaterlevelPage::ShowStaticLevel(const TTimeWaterlevel &series)
{
    const TLevelReference ref = Reference(series);
    // Showing a value never stores it: the edits report typing only.
    const QSignalBlocker b1(EditStaticWL), b2(EditWLT0);
    // The edits show the user's reference system while the model keeps the stored one, so both
    // values pass through the reference.
    EditStaticWL->setText(GridNumberText(ref.ShownStatic(series.StaticWaterlevel())));
    if (const auto *st = dynamic_cast<const TSlugtest *>(ActiveTest()))
        EditWLT0->setText(GridNumberText(ref.Shown(st->WLt0())));
}

// Shows whatever line is chosen, and is used for this after a click, after setup, after an import
// and after a change of reference system. With a series the edits are filled, duplicates dropped,
// then grid and axis limits set. Without one the edits are cleared and locked, except for the
// static level of a pending well. In both cases the chart goes back to its standard mode and
// SeriesShown is emitted.
void TWaterlevelPage::LBWaterlevelsClick()
{
    // A static level typed for a pending well belongs to the line left behind and must not reach
    // the next one.
    FPendingStatic.reset();
    TTimeWaterlevel *series = ActiveWaterlevelList();
    TTest *test = ActiveTest();
    // The model follows the choice; a pending line makes the active series null.
    if (auto *pt = dynamic_cast<TPumptest *>(test))
        pt->SetActiveWaterlevel(series);
    if (series) {
        for (QLineEdit *edit : {EditStaticWL, EditWLT0, LabeledEditWL, EditHorzWellPosition})
            edit->setEnabled(true);
        {
            const QSignalBlocker b(LabeledEditWL), b2(EditHorzWellPosition);
            LabeledEditWL->setText(series->StrUser());
            const bool horz = series->Well() && series->Well()->HorzWell();
            LblHorzWellPosition->setVisible(horz);
            EditHorzWellPosition->setVisible(horz);
            if (horz) {
                LblHorzWellPosition->setText(Format(tr("Measurement point [%s]"), {LengthName()}));
                EditHorzWellPosition->setText(GridNumberText(series->HorzWellPosition()));
            }
        }
        ShowFilterState();
        ShowStaticLevel(*series);
        // Sorted before the grid is filled and the limits are taken, so that grid row and point
        // keep the same order and FindWaterlevelRow may rely on ascending times.
        if (SortAndRemoveDuplicates(*series))
            AddStatusLine(DuplicateWarning());
        FillWaterlevelGrid();
        SetWaterlevelAxisLimits();
    } else {
        // A test without series shows none of another's values.
        const QSignalBlocker b1(EditStaticWL), b2(EditWLT0), b3(LabeledEditWL), b4(EditHorzWellPosition);
        // Nor does it take typing: there is no series to hold it.
        for (QLineEdit *edit : {EditStaticWL, EditWLT0, LabeledEditWL, EditHorzWellPosition}) {
            edit->clear();
            edit->setEnabled(false);
        }
        LblHorzWellPosition->hide();
        EditHorzWellPosition->hide();
        // A pumping well without a series yet takes its static level, with
        // the one the discharge page holds offered.
        if (PendingWell()) {
            // Typing here goes to FPendingStatic, and leaving the edit turns it into a series
            // through TakePendingStatic.
            EditStaticWL->setEnabled(true);
            EditStaticWL->setText(GridNumberText(PendingShownStatic().value_or(NaN)));
        }
        ShowFilterState();
        FillWaterlevelGrid();
        SetWaterlevelAxisLimits();
    }
    ChartWLStdViewExecute(csStandard);
    GridWaterlevels->Grid().NumberRows();
    VXChartWaterlevel->PaintBox()->update();
    emit SeriesShown();
}

// To be called when an import has put its rows into the series. The message appears only when
// there are levels but no static level; the focus then waits in the edit where it is missing.
void TWaterlevelPage::ShowImported()
{
    LBWaterlevelsClick();
    const TTimeWaterlevel *series = ActiveWaterlevelList();
    if (!series || series->Count() == 0 || !std::isnan(series->StaticWaterlevel()))
        return;
    const QString well = series->Well() ? series->Well()->Name() : QString();
    Prompts().MessageDlg(Format(tr("%d water levels of %s were imported. The static water level of %s is missing: "
                                   "enter it in \"Static WL\" so that the drawdowns can be computed."),
                                {series->Count(), well, well}),
                         TMsgDlgType::mtInformation, mbOK);
    EditStaticWL->setFocus();
}

// Writes the rows, headers and the label of the static level from the model; it stores nothing.
// The fitting of the columns comes last, as it measures the texts just written.
void TWaterlevelPage::FillWaterlevelGrid()
{
    // Remembered for the click on another line, which may have to go back to this one.
    FShownLine = LBWaterlevels->currentRow();
    TDataGridModel &grid = GridWaterlevels->Grid();
    TTest *test = ActiveTest();
    TTimeWaterlevel *series = ActiveWaterlevelList();
    if (!test) {
        grid.BeginUpdate();
        grid.ClearNormalCells();
        // The header cells of correction columns carry the address of their correction. Left
        // behind, they would still be found by CurrentColumnCorrection.
        for (int c = 1; c < grid.ColCount(); ++c)
            grid.SetObjects(c, 0, nullptr);
        grid.EndUpdate();
        return;
    }
    // The label and the headers belong to the test, also while it has no
    // series to show.
    const QString length = LengthName();
    // In the two elevation systems levels are heights above a datum, so the label says elevation
    // and its second line adds the altitude of TOC they are reckoned from.
    const bool elevation = test->CoordinateSystem() == csSealevel || test->CoordinateSystem() == csBenchmark;
    QString label = elevation ? Format(tr("Static Water Elev [%s]"), {length}) : Format(tr("Static WL [%s]"), {length});
    const QString time = ConvTypeToDescription(test->Unit_T());
    if (series) {
        const TLevelReference ref = Reference(*series);
        if (elevation)
            label += QLatin1Char('\n') + Format(tr("TOC = %.2f [%s]"), {ref.Datum, length});
        FillWaterlevelGridModel(grid, *test, *series, ref, length, time);
    } else {
        FillWaterlevelGridHeaders(grid, *test, length, time);
    }
    LblStaticWL->setText(label);
    // Another series starts at its first row, not at the place the grid was
    // scrolled to in a longer one.
    if (series != FShownSeries) {
        FShownSeries = series;
        GridWaterlevels->scrollToTop();
    }
    FitGridColumns();
}

// Runs after each fill and after each resize of the grid, so it has to settle: sizes are set only
// when they differ, as each setting brings a new layout and possibly the next resize.
void TWaterlevelPage::FitGridColumns()
{
    // A narrow page gives the grid the column's width beyond its least.
    const int column = width() < 520 ? 150 : 200;
    if (FLeftColumn && FLeftColumn->maximumWidth() != column)
        FLeftColumn->setMaximumWidth(column);
    TDataGridModel &grid = GridWaterlevels->Grid();
    GridWaterlevels->FitColumnsToContents(12, 50);
    // The correction columns are as wide as their linked captions.
    for (int col = 1; col < grid.ColCount(); ++col)
        if (grid.Objects(col, 0)) {
            // The captions of corrections are rich text with links, whose width cannot be taken
            // from the characters of the cell. A document with the header's font lays them out,
            // and 8 pixels are added for the margins.
            QTextDocument doc;
            doc.setDefaultFont(GridWaterlevels->horizontalHeader()->font());
            doc.setHtml(grid.Cells(col, 0));
            GridWaterlevels->SetColWidth(col, std::max(GridWaterlevels->ColWidth(col), qCeil(doc.idealWidth()) + 8));
        }
    NarrowCaptionsToFit(GridWaterlevels);
    GridWaterlevels->FitHeaderToContents();
    // The grid keeps its header and three rows above the chart, however
    // many lines the captions of the correction columns take.
    const int least = 2 * GridWaterlevels->frameWidth() + GridWaterlevels->horizontalHeader()->sizeHint().height() +
                      3 * GridWaterlevels->verticalHeader()->defaultSectionSize() +
                      GridWaterlevels->horizontalScrollBar()->sizeHint().height();
    // With a frame of 1, a header of 40, rows of 22 and a scroll bar of 16 pixels, least is 2 + 40
    // + 66 + 16 = 124, and the grid gets that instead of 90.
    if (GridWaterlevels->minimumHeight() != std::max(90, least))
        GridWaterlevels->setMinimumHeight(std::max(90, least));
}

// Changes how levels are shown, not the stored levels. Each refusal puts the check back to the
// system still in force, because the menu has already moved it to the one clicked.
void TWaterlevelPage::ReferenceSystemChosen(int tag)
{
    TTest *test = ActiveTest();
    if (!test)
        return;
    const auto cs = static_cast<TCoordinateSystem>(tag);
    // The levels are shown anew in the other system: not over a row not
    // yet taken.
    if (cs != test->CoordinateSystem() && !RefuseIncompleteRow(false)) {
        CheckReferenceSystemItem(test->CoordinateSystem());
        return;
    }
    const TTimeWaterlevel *series = ActiveWaterlevelList();
    // Only the two elevation systems need an altitude from the well; water level below TOC and
    // drawdown can be shown without one.
    if ((cs == csSealevel || cs == csBenchmark) && !ReferenceAvailable(series ? series->Well() : nullptr, cs)) {
        // Without a series there is no altitude to show levels against.
        Prompts().MessageDlg(MissingDatumMessage(series ? series->Well() : nullptr, cs), TMsgDlgType::mtInformation,
                             mbOK);
        CheckReferenceSystemItem(test->CoordinateSystem());
        return;
    }
    test->SetCoordinateSystem(cs);
    CheckReferenceSystemItem(cs);
    // Fills the edits, the label and the grid anew in the chosen system.
    LBWaterlevelsClick();
}

// True means refused: the user has been told, the page has been set back, and the caller just
// returns without storing.
bool TWaterlevelPage::RefusedWithoutDatum(const TTimeWaterlevel &series)
{
    const TLevelReference ref = Reference(series);
    if (ref.Usable())
        return false;
    // An elevation without the well's altitude cannot be stored: the page
    // shows the model again.
    Prompts().MessageDlg(MissingDatumMessage(series.Well(), ref.System), TMsgDlgType::mtInformation, mbOK);
    ShowStaticLevel(series);
    RefillAfterRead();
    return true;
}

// Runs while the user is typing, so for a pending well the value is only kept aside. Making the
// series here would do so at the \"1\" of \"12\". For an existing series the value is converted
// and stored at once, and an empty edit stores NaN.
void TWaterlevelPage::StoreStaticLevel(double value)
{
    if (!ActiveWaterlevelList() && PendingWell()) {
        FPendingStatic = value;
        return;
    }
    TTimeWaterlevel *s = SeriesToWrite();
    if (!s || RefusedWithoutDatum(*s))
        return;
    s->SetStaticWaterlevel(std::isnan(value) ? NaN : Reference(*s).StoredStatic(value));
    emit Changed();
}

// Makes the series of a pending well when its edit is left with another level than the one
// offered. Just passing through the edit leaves the well without a series.
void TWaterlevelPage::TakePendingStatic()
{
    // Emptied before anything else, so that a second editingFinished, such as one caused by a
    // message box taking the focus, finds nothing left to store.
    const std::optional<double> typed = std::exchange(FPendingStatic, std::nullopt);
    const std::optional<double> offered = PendingShownStatic();
    // NaN is not equal to itself, so two missing levels need their own test to count as unchanged.
    if (!typed || !offered || *typed == *offered || (std::isnan(*typed) && std::isnan(*offered)))
        return;
    TTimeWaterlevel *s = SeriesToWrite();
    if (!s || RefusedWithoutDatum(*s))
        return;
    // Replaces the offered level that SeriesToWrite has just put into the new series.
    s->SetStaticWaterlevel(std::isnan(*typed) ? NaN : Reference(*s).StoredStatic(*typed));
    emit Changed();
}

// Does nothing for a pumping test, which has no level at t = 0. An emptied edit stores NaN without
// a conversion.
void TWaterlevelPage::StoreLevelAtStart(double value)
{
    auto *st = dynamic_cast<TSlugtest *>(ActiveTest());
    TTimeWaterlevel *s = ActiveWaterlevelList();
    if (!st || !s || RefusedWithoutDatum(*s))
        return;
    st->SetWLt0(std::isnan(value) ? NaN : Reference(*s).Stored(value));
    emit Changed();
}

// The limits are set before the repaint, so that the chart is drawn once with the right axes.
void TWaterlevelPage::ShowSeriesData()
{
    FillWaterlevelGrid();
    SetWaterlevelAxisLimits();
    VXChartWaterlevel->PaintBox()->update();
}

// Takes over what was typed or pasted. The order matters: series first, then a static level, then
// the rows, then sorting, matrix and chart, and at last the refill of the grid. A return before
// the rows are read leaves the readings of the series as they were.
void TWaterlevelPage::GridWaterlevelsCellsChanged(const TGridRect &rect)
{
    // Taken and cleared at the start, so that a paste given up further down does not mark the next
    // typed cell as pasted.
    const bool pasted = std::exchange(FPasted, false);
    TTimeWaterlevel *series = SeriesToWrite();
    TTest *test = ActiveTest();
    if (!series || !test || RefusedWithoutDatum(*series))
        return;
    // The rows cannot be read without a static level, so the user is asked until there is one or
    // the query is cancelled. A text that is no number, or a level that clashes with the slug
    // test's level at t = 0, brings a message and the question again.
    while (std::isnan(series->StaticWaterlevel())) {
        QString value = QStringLiteral("0");
        if (!Prompts().InputQuery(tr("Static Water Level"),
                                  Format(tr("Please enter a value for the static water level [%s] first:"),
                                         {test->StrLength()}),
                                  value)) {
            // Nothing of the edit was taken: the grid shows the series as
            // it is, without the typed or pasted texts.
            RefillGridLater(GridWaterlevels, this, FRefillPending, [this] { FillWaterlevelGrid(); });
            return;
        }
        double level = NaN;
        const auto *slug = dynamic_cast<const TSlugtest *>(test);
        const QString relation =
            slug && ReadGridNumber(value, level)
                ? SlugStartLevelProblem(tr("Static Water Level"), value, slug->WLt0(), Reference(*series).StoredStatic(level))
                : QString();
        if (!relation.isEmpty())
            Prompts().MessageDlg(relation, TMsgDlgType::mtError, mbOK);
        else if (ReadGridNumber(value, level))
            StoreStaticLevel(level);
        else
            Prompts().MessageDlg(Format(tr("%s is not a valid number."), {value}), TMsgDlgType::mtError, mbOK);
        ShowStaticLevel(*series);
    }
    // Made after the loop, because the static level just entered is part of the reference.
    const TLevelReference ref = Reference(*series);
    std::vector<TRefusedCell> refused;
    if (ReadGridRows(GridWaterlevels->Grid(), rect, *series, &ref, &refused))
        emit Changed();
    RefuseCells(GridWaterlevels, refused, {},
                pasted ? IncompletePastedRowsMessage(GridWaterlevels->Grid(), rect, RowWords()) : QString());
    if (series->Count() > 0 && SortAndRemoveDuplicates(*series))
        AddStatusLine(DuplicateWarning());
    // Limits and chart read the series' matrix, so it is brought up to date before them and after
    // duplicates have been dropped.
    RefreshWaterlevelMatrix(*test, *series);
    SetWaterlevelAxisLimits();
    VXChartWaterlevel->PaintBox()->update();
    // The grid shows the sorted series again once it has finished the edit,
    // so that no row names a point the series dropped.
    RefillAfterRead();
}

// The words for the messages on incomplete rows. The second column is called drawdown only in the
// drawdown system, matching what the user enters there.
TRowWords TWaterlevelPage::RowWords() const
{
    const TTest *test = ActiveTest();
    const bool drawdown = test && test->CoordinateSystem() == csDrawdown;
    return {tr("the water levels"), tr("time"), drawdown ? tr("drawdown") : tr("water level")};
}

// Despite the name, true means that nothing stands in the way; false means an incomplete row holds
// the action back.
bool TWaterlevelPage::RefuseIncompleteRow(bool quiet)
{
    return ::RefuseIncompleteRow(GridWaterlevels, RowWords(), quiet);
}

// The open editor is finished first, so that the value just typed counts when the row is checked.
// The other order would refuse a row whose second value is still in the editor. Commands that
// refill the grid ask this before they start.
bool TWaterlevelPage::RowsTaken()
{
    return ::FinishOpenEditor(false) && RefuseIncompleteRow(false);
}

bool TWaterlevelPage::ShowsIncompleteRow() const
{
    return ::ShowsIncompleteRow(GridWaterlevels);
}

// The refill is put off because the grid may still be in the middle of the edit that led here.
void TWaterlevelPage::RefillAfterRead()
{
    RefillGridLater(GridWaterlevels, this, FRefillPending, [this] {
        // A row whose time or level did not parse keeps what was typed.
        const std::vector<TUnreadRow> unread = UnreadRows(GridWaterlevels->Grid(), 2);
        // Filling writes the series over all rows, hence the texts that could not be read are
        // collected before it and put back after it.
        FillWaterlevelGrid();
        RestoreUnreadRows(GridWaterlevels->Grid(), unread);
    });
}

// Runs each time the menu opens, as captions and visibility depend on the current row, its two
// texts and the reference system. The entry for deleting a correction appears only on a correction
// column, together with its separator.
void TWaterlevelPage::UpdatePopup(TDataGrid *grid)
{
    TDataGridMenu *m = PopupMenuGridDischarge;
    const TTest *test = ActiveTest();
    const bool wl = grid == GridWaterlevels && test;
    const int row = GridWaterlevels->Row();
    const TWaterlevelMenuState s =
        WaterlevelMenuState(wl, row, test ? test->CoordinateSystem() : csDefault,
                            GridWaterlevels->Grid().Cells(1, row), GridWaterlevels->Grid().Cells(2, row),
                            test ? test->StrLength() : QString(), test ? test->StrTime() : QString());
    m->DataWLSetStaticWl->setVisible(s.SetStaticVisible);
    m->DataWLSetStaticWl->setText(s.SetStaticCaption);
    m->DataWLSetAst0->setVisible(s.SetStartVisible);
    m->DataWLSetAst0->setText(s.SetStartCaption);
    m->DataWLTimeOffset->setVisible(s.TimeShiftVisible);
    m->N9->setVisible(wl);
    m->DeleteCorrection->setVisible(grid == GridWaterlevels && CurrentColumnCorrection());
    m->N8->setVisible(m->DeleteCorrection->isVisible());
}

// Takes the level of the current row as the static level. The cell shows the user's reference
// system, and StoreStaticLevel converts it, so the text is passed on as it is read. A cell without
// a number stores nothing.
void TWaterlevelPage::DataWLSetStaticWlExecute()
{
    double level = NaN;
    if (ReadGridNumber(GridWaterlevels->Grid().Cells(2, GridWaterlevels->Row()), level))
        StoreStaticLevel(level);
    BtnRefreshClick();
    emit Changed();
}

// Shifts all readings of the series shown, not just the current row. The two time commands end
// here.
void TWaterlevelPage::ShiftTimes(double offset)
{
    // The series shown, whatever the kind of test.
    TTimeWaterlevel *series = ActiveWaterlevelList();
    if (!series)
        return;
    series->AddTimeOffset(offset);
    emit Changed();
    BtnRefreshClick();
}

// Makes the time of the current row the new zero. With times 20, 30 and 45 and the second row
// chosen, the offset is -30 and the times become -10, 0 and 15.
void TWaterlevelPage::DataWLSetAst0Execute()
{
    double t = NaN;
    if (ReadGridNumber(GridWaterlevels->Grid().Cells(1, GridWaterlevels->Row()), t))
        ShiftTimes(-t);
}

// Asks for the offset; -5 turns a time of 30 into 25. Cancelling changes nothing.
void TWaterlevelPage::DataWLTimeOffsetExecute()
{
    const TTest *test = ActiveTest();
    if (!test)
        return;
    QString text;
    if (!Prompts().InputQuery(tr("Time shift"),
                              tr("Time value to add") + QLatin1Char('\n') +
                                  Format(tr("(negative value subtracts) [%s]:"), {test->StrTime()}),
                              text))
        return;
    double offset = NaN;
    // An infinite offset would wipe out all the times at once, so a number alone is not enough.
    if (!ReadGridNumber(text, offset) || !std::isfinite(offset)) {
        Prompts().MessageDlg(Format(tr("%s is not a valid number."), {text}), TMsgDlgType::mtError, mbOK);
        return;
    }
    ShiftTimes(offset);
}

// Empties the series but keeps it in the test, so the well's line stays in the list. The test is
// told through UpdateData.
void TWaterlevelPage::DeleteAll()
{
    TTimeWaterlevel *series = ActiveWaterlevelList();
    TTest *test = ActiveTest();
    if (!series || !test)
        return;
    series->Clear();
    FillWaterlevelGrid();
    VXChartWaterlevel->PaintBox()->update();
    test->UpdateData(series);
    emit Changed();
}

// ---------------------------------------------------------------------------
// Corrections and the data filter

TDataCorrection *TWaterlevelPage::CurrentColumnCorrection() const
{
    // A correction is known by the object of its column's header cell. Column 0 holds the row
    // numbers and is never one.
    const int col = GridWaterlevels->Col();
    return col > 0 ? CorrectionOf(GridWaterlevels->Grid().Objects(col, 0)) : nullptr;
}

// The common end of all changes to corrections and filter. The axis limits are not touched, so a
// zoomed view stays; Autoscale sets them anew.
void TWaterlevelPage::CorrectionsChanged()
{
    emit Changed();
    FillWaterlevelGrid();
    VXChartWaterlevel->PaintBox()->update();
}

void TWaterlevelPage::AddDataCorrectionExecute()
{
    auto *pt = dynamic_cast<TPumptest *>(ActiveTest());
    TTimeWaterlevel *series = ActiveWaterlevelList();
    // A correction for the selected well only needs a series to belong to.
    if (!pt || !series)
        return;
    // A new correction may join the list of the test or that of the series, so the sum of both is
    // compared: 1 and 2 before, 4 in all afterwards, means one was added. An unchanged sum means
    // there is nothing new to show.
    const int before = pt->GlobalCorrections()->Count() + series->Corrections()->Count();
    if (pt->AddCorrection(series) && pt->GlobalCorrections()->Count() + series->Corrections()->Count() > before)
        CorrectionsChanged();
}

void TWaterlevelPage::AddTrendCorrectionExecute()
{
    TTest *test = ActiveTest();
    if (!test || !FProject)
        return;
    test->SetWellList(FProject->Wells());
    if (test->AddTrendCorrection())
        CorrectionsChanged();
}

void TWaterlevelPage::AddBarometricCorrectionExecute()
{
    TTest *test = ActiveTest();
    if (!test || !test->AddBarometricCorrection())
        return;
    CorrectionsChanged();
    // The correction works with the test's barometric efficiency, which other views show, so they
    // get a signal of their own after this page is up to date.
    emit BarometricEfficiencyChanged();
}

void TWaterlevelPage::DeleteCorrectionExecute()
{
    TTest *test = ActiveTest();
    // The leading colons call the free function; the page's own DeleteCorrection is the menu's
    // action.
    if (!test || !::DeleteCorrection(*test, ActiveWaterlevelList(), CurrentColumnCorrection()))
        return;
    CorrectionsChanged();
}

// Opens the correction of the column for editing, whichever row was hit. In the time and level
// columns there is no correction and nothing happens.
void TWaterlevelPage::GridWaterlevelsClickCell(int col, int row)
{
    (void)row;
    TTest *test = ActiveTest();
    TDataCorrection *c = col > 0 ? CorrectionOf(GridWaterlevels->Grid().Objects(col, 0)) : nullptr;
    if (test && c && EditCorrection(*test, ActiveWaterlevelList(), c))
        CorrectionsChanged();
}

void TWaterlevelPage::GridWaterlevelsAnchorClick(int col, int row, const QString &anchor)
{
    if (anchor == QLatin1String("delete")) {
        // DeleteCorrectionExecute works on the current column, so the column of the link has to
        // become current first. The row is kept at 1 or more, off the header.
        GridWaterlevels->SetCurrent(col, std::max(GridWaterlevels->Row(), 1));
        DeleteCorrectionExecute();
    } else {
        GridWaterlevelsClickCell(col, row);
    }
}

// Brings button and tool tip in line with the filter of the series shown. Without a series the
// button is up and the tool tip empty.
void TWaterlevelPage::ShowFilterState()
{
    const TTimeWaterlevel *series = ActiveWaterlevelList();
    DataWLFilter->setChecked(series && series->Filter()->Enabled());
    BtnFilterSettings->setToolTip(series ? series->Filter()->Description() : QString());
}

void TWaterlevelPage::DataWLFilterExecute()
{
    TTimeWaterlevel *series = ActiveWaterlevelList();
    if (!series) {
        DataWLFilter->setChecked(false);
        return;
    }
    // The action has switched its check already.
    series->Filter()->SetEnabled(DataWLFilter->isChecked());
    ShowFilterState();
    CorrectionsChanged();
    // A filter without valid settings has nothing to work with, so its settings are opened right
    // away. The new state is shown before that.
    if (!series->Filter()->IsValid())
        DataWLEditfilterExecute();
}

void TWaterlevelPage::DataWLEditfilterExecute()
{
    TTest *test = ActiveTest();
    TTimeWaterlevel *series = ActiveWaterlevelList();
    if (!test || !series)
        return;
    // The callback redraws grid and chart whenever the filter asks for it during the editing. The
    // state is read again afterwards, since the description may have changed.
    series->Filter()->Edit([this](TObject *) { OnRedrawFilterData(); }, test->IsPumptest());
    ShowFilterState();
}

void TWaterlevelPage::OnRedrawFilterData() { CorrectionsChanged(); }

// ---------------------------------------------------------------------------
// The chart

void TWaterlevelPage::InitWaterlevelChart()
{
    // Sets what does not depend on a test. The captions and number formats here are replaced by
    // SetupWaterlevelPage as soon as there is one.
    TVXChart &c = VXChartWaterlevel->Chart();
    c.TopAxis().SetVisible(false);
    c.BottomAxis().SetCaption(tr("Time"));
    c.BottomAxis().SetShowCaption(true);
    c.BottomAxis().SetLabelFormat(QStringLiteral("0.####"));
    c.BottomAxis().SetSegmentCount(5);
    // Drawdown grows downwards, as the level sinks in the well.
    c.LeftAxis().SetInvert(true);
    c.LeftAxis().SetCaption(tr("Drawdown"));
    c.LeftAxis().SetShowCaption(true);
    c.LeftAxis().SetLabelFormat(QStringLiteral("0.###"));
    c.LeftAxis().SetSegmentCount(5);
    c.SetMarginLeft(200);
    c.SetMarginTop(100);
    c.SetMarginRight(100);
    c.SetMarginBottom(160);
    c.SetChartColor(clWhite);
    c.SetLegendVisible(false);
    // The data is fetched each time the chart is drawn, so a change of the series needs no more
    // than an update of the paint box. Exceptions are held here because they must not pass through
    // Qt's event handling.
    c.SetAfterDrawChart([this](QObject *, TCanvas &canvas) {
        try {
            DrawWaterlevelChart(canvas);
        } catch (const std::exception &) {
            // A chart that cannot draw its data shows its frame.
        }
    });
    UpdateWaterlevelChartHint();
}

// Draws the chosen series as a line with round markers. A slug test gets the additional first row
// from WaterlevelChartData, so the row count is taken from data and not from the series.
void TWaterlevelPage::DrawWaterlevelChart(TCanvas &canvas)
{
    const TTimeWaterlevel *series = ActiveWaterlevelList();
    const TTest *test = ActiveTest();
    if (!series || !test)
        return;
    const TMtx data = WaterlevelChartData(series->MTX(), test->IsSlugtest(), test->InitalChange());
    if (data.rows() == 0)
        return;
    TVXChart &c = VXChartWaterlevel->Chart();
    c.DrawData(canvas, data, 0, WaterlevelDrawnColumn, 0, static_cast<std::int32_t>(data.rows() - 1), c.BottomAxis(),
               c.LeftAxis(), true, dlLine, 2, msCircle, WaterlevelMarkerSize, MeasuredDataColor, clBlack, false,
               clWhite, false);
}

// The limits depend on the size of the plot as well as on the readings, because the room for a
// marker is a share of the axis length. This sets the axes only; the caller asks for the repaint.
void TWaterlevelPage::SetWaterlevelAxisLimits()
{
    const TTimeWaterlevel *series = ActiveWaterlevelList();
    const TTest *test = ActiveTest();
    TWaterlevelAxisLimits limits;
    TVXChart &c = VXChartWaterlevel->Chart();
    if (!series || !test ||
        !WaterlevelAxisLimits(series->MTX(), test->IsSlugtest(), test->InitalChange(), limits, WaterlevelMarkerRadius,
                              PlotWidth(c), PlotHeight(c), c.BottomAxis().ChosenSegmentCount())) {
        // Without levels the chart has the limits of a new chart, not those
        // of the series or project shown before.
        // (A new chart's axes run from 0 to 10.)
        c.BottomAxis().SetMin(0);
        c.BottomAxis().SetMax(10);
        c.LeftAxis().SetMin(0);
        c.LeftAxis().SetMax(10);
        c.BottomAxis().SetAutoSegmentCount(0);
        c.LeftAxis().SetAutoSegmentCount(0);
        return;
    }
    c.BottomAxis().SetAutoSegmentCount(limits.BottomSegments);
    c.LeftAxis().SetAutoSegmentCount(limits.LeftSegments);
    c.BottomAxis().SetMin(limits.BottomMin);
    c.BottomAxis().SetMax(limits.BottomMax);
    c.LeftAxis().SetMin(limits.LeftMin);
    c.LeftAxis().SetMax(limits.LeftMax);
}

void TWaterlevelPage::UpdateWaterlevelChartHint()
{
    // Indexed by the chart's state, so the order must stay that of TChartState: standard, zooming,
    // panning.
    static const char *const hints[] = {
        QT_TR_NOOP("Click on a data point to locate it in the table"),
        QT_TR_NOOP("Draw a rectangle to zoom in"),
        QT_TR_NOOP("Press and hold left mouse button to pan"),
    };
    VXChartWaterlevel->PaintBox()->setToolTip(tr(hints[VXChartWaterlevel->State()]));
}

// Called by the mode buttons and by LBWaterlevelsClick, which resets the mode for each series
// shown.
void TWaterlevelPage::ChartWLStdViewExecute(TChartState state)
{
    VXChartWaterlevel->SetState(state);
    const std::array<QAction *, 3> actions = {ChartWLStdView, ChartWLZoomView, ChartWLPanView};
    // The state is read back from the view, so the checked button and the hint name the mode the
    // view is really in. The array must keep the order of the states.
    actions[VXChartWaterlevel->State()]->setChecked(true);
    UpdateWaterlevelChartHint();
}

// Finds the reading at the mouse and makes its row current in the grid. A press where no axis
// values can be found, or with no reading near it, changes nothing.
void TWaterlevelPage::VXChartWaterlevelSubPaintBoxMouseDown(int x, int y)
{
    const TTimeWaterlevel *series = ActiveWaterlevelList();
    if (!series)
        return;
    TVXChart &c = VXChartWaterlevel->Chart();
    TDblPoint at, a, b;
    if (!c.MapMousePosReal(x, y, c.BottomAxis(), c.LeftAxis(), at))
        return;
    // The search box: 6 x 6 pixels in axis values, about the paint box's centre.
    const QPoint centre = VXChartWaterlevel->PaintBox()->rect().center();
    // The two corners turn pixels into axis units: with a time axis of 600 s over 300 pixels, 6
    // pixels are 12 s, so a reading is found up to 6 s beside the click.
    c.MapMousePosReal(centre.x() + 3, centre.y() + 3, c.BottomAxis(), c.LeftAxis(), a);
    c.MapMousePosReal(centre.x() - 3, centre.y() - 3, c.BottomAxis(), c.LeftAxis(), b);
    // Searches the series' own matrix and not the drawn data, whose extra first row for a slug
    // test would move every row by one. Matrix row 0 is grid row 1, below the header.
    const int row = FindWaterlevelRow(series->MTX(), at.X, at.Y, std::abs(a.X - b.X), std::abs(a.Y - b.Y));
    if (row >= 0)
        GridWaterlevels->SetCurrent(std::max(GridWaterlevels->Col(), 1), row + 1);
}

// Brings back the limits that show all readings after the user has zoomed or panned.
void TWaterlevelPage::ChartWLAutoscaleExecute()
{
    SetWaterlevelAxisLimits();
    VXChartWaterlevel->PaintBox()->update();
}

void TWaterlevelPage::ChartWlCopyExecute() { CopyChartToClipboard(VXChartWaterlevel->Chart()); }
