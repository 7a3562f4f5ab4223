#include "datapages/discharge_page.h"

#include "app/language.h"
#include "controls/wheel_guard.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "analysis/pumptest.h"
#include "canvas/recording_canvas.h"
#include "chart/axis_limits.h"
#include "chart/draw_helpers.h"
#include "controls/data_grid.h"
#include "controls/typed_number_check.h"
#include "controls/gui_helpers.h"
#include "controls/qt_prompts.h"
#include "datapages/data_grid_menu.h"
#include "datapages/grid_fit.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "model/data_series.h"
#include "model/water_level.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/user_fields.h"
#include "platform/color.h"
#include "platform/prompts.h"
#include "report/user_field_gui.h"
#include "controls/finish_editor.h"

namespace {

// Item index of ComboAltDis to reference system and back.
constexpr TCoordinateSystem AltDisSystems[] = {csDefault, csDrawdown, csSealevel, csBenchmark};

QString UnitName(TConvType unit)
{
    return ConvTypeToDescription(unit);
}

} // namespace

namespace {

// The size of the chart's markers (their radius without the pen).
constexpr std::int32_t DischargeMarkerSize = 5;

// A radio button does not wrap its text: a long name of a choice is broken
// at its spaces into lines of at most 150 px, so that it does not widen the
// column.
QString WrappedChoice(const QWidget *button, const QString &text)
{
    const QFontMetrics fm = button->fontMetrics();
    QStringList lines;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && fm.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= 150)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines.join(QLatin1Char('\n'));
}

// Puts the two view lists of the bar side by side when the bar has room
// for both whole texts, else the second under the first: a list is never
// narrower than its longest entry. Placed again whenever the bar's size or
// the lists' texts (a language switch) change.
class TRowWrapPlacer : public QObject {
public:
    // leading stay in together; last stands after them where the bar has
    // room for the whole row, else alone in below.
    TRowWrapPlacer(QWidget *bar, QList<QWidget *> leading, QWidget *last, QHBoxLayout *together, QHBoxLayout *below)
        : QObject(bar), FBar(bar), FLeading(std::move(leading)), FLast(last), FTogether(together), FBelow(below)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FBar && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                event->type() == QEvent::LayoutRequest))
            Place();
        return QObject::eventFilter(watched, event);
    }

private:
    void Place()
    {
        int need = FLast->sizeHint().width();
        for (QWidget *w : FLeading)
            need += std::clamp(w->sizeHint().width(), w->minimumWidth(), w->maximumWidth()) + FTogether->spacing();
        const bool side = need <= FBar->contentsRect().width();
        QHBoxLayout *to = side ? FTogether : FBelow;
        if (to->indexOf(FLast) >= 0)
            return;
        (side ? FBelow : FTogether)->removeWidget(FLast);
        to->insertWidget(side ? int(FLeading.size()) : 0, FLast);
    }

    QWidget *FBar;
    QList<QWidget *> FLeading;
    QWidget *FLast;
    QHBoxLayout *FTogether, *FBelow;
};

} // namespace

TDischargePage::TDischargePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetDischarge"));

    // Left column: wells, rate choice, user text, analysis choice.
    LBDischargeWells = new QListWidget(this);
    LBDischargeWells->setObjectName(QStringLiteral("LBDischargeWells"));
    FinishEditorBeforeSelecting(LBDischargeWells);
    GBoxDischargeType = new QGroupBox(this);
    RBConstantRate = new QRadioButton(GBoxDischargeType);
    RBVariableRate = new QRadioButton(GBoxDischargeType);
    EditConstantRate = new QLineEdit(GBoxDischargeType);
    EditConstantRate->setObjectName(QStringLiteral("EditConstantRate"));
    // Wide enough for a rate of eight digits.
    EditConstantRate->setMinimumWidth(EditConstantRate->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    auto *rate = new QGridLayout(GBoxDischargeType);
    rate->addWidget(RBConstantRate, 0, 0);
    rate->addWidget(EditConstantRate, 0, 1);
    rate->addWidget(RBVariableRate, 1, 0, 1, 2);
    LblEditDischarge = new QLabel(this);
    EditDischarge = new QLineEdit(this);
    EditDischarge->setObjectName(QStringLiteral("EditDischarge"));
    LblEditDischarge->hide();
    EditDischarge->hide();
    // The group's caption wraps in a narrow window.
    GBoxTreatAs = new QGroupBox(this);
    LblTreatAs = new QLabel(GBoxTreatAs);
    LblTreatAs->setWordWrap(true);
    RBasStepTest = new QRadioButton(GBoxTreatAs);
    RBasConstantRate = new QRadioButton(GBoxTreatAs);
    RBasStepTest->setChecked(true);
    // The average of the rates under the choice, wrapped: its length does
    // not widen the column.
    LblAverageRate = new QLabel(GBoxTreatAs);
    LblAverageRate->setObjectName(QStringLiteral("LblAverageRate"));
    LblAverageRate->setWordWrap(true);
    LblAverageRate->setMinimumWidth(80);
    LblTreatAsHint = new QLabel(GBoxTreatAs);
    LblTreatAsHint->setWordWrap(true);
    LblTreatAsHint->setEnabled(false);
    // The wrapped texts do not set the column's width.
    for (QLabel *label : {LblTreatAs, LblTreatAsHint})
        label->setMinimumWidth(80);
    auto *treat = new QVBoxLayout(GBoxTreatAs);
    treat->addWidget(LblTreatAs);
    treat->addWidget(RBasStepTest);
    treat->addWidget(RBasConstantRate);
    {
        // Indented as the radio button's text.
        auto *average = new QHBoxLayout;
        const int indent = RBasConstantRate->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                           RBasConstantRate->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        average->setContentsMargins(indent, 0, 0, 0);
        average->addWidget(LblAverageRate);
        treat->addLayout(average);
    }
    treat->addWidget(LblTreatAsHint);
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    LblPumpingWells = new QLabel(left);
    leftLayout->addWidget(LblPumpingWells);
    // The list keeps its height: a longer average under the choices below
    // moves nothing above it.
    leftLayout->addWidget(LBDischargeWells);
    leftLayout->addWidget(GBoxDischargeType);
    leftLayout->addWidget(LblEditDischarge);
    leftLayout->addWidget(EditDischarge);
    leftLayout->addWidget(GBoxTreatAs);
    leftLayout->addStretch(1);
    // In a low window the column scrolls rather than squeeze its groups.
    auto *leftScroll = new QScrollArea(this);
    InstallScrollWheelGuard();
    leftScroll->setWidget(left);
    leftScroll->setWidgetResizable(true);
    leftScroll->setFrameShape(QFrame::NoFrame);
    leftScroll->setObjectName(QStringLiteral("ScrollDischargeColumn"));
    leftScroll->setMinimumWidth(160); // see FitLeftColumn
    leftScroll->setMaximumWidth(320);

    // The bar above grid and chart.
    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    ComboDischargeDataType = new QComboBox(Panel5);
    ComboDischargeDataType->setObjectName(QStringLiteral("ComboDischargeDataType"));
    ComboDischargeDataType->addItems({QString(), QString()});
    ComboAltDis = new QComboBox(Panel5);
    ComboAltDis->setObjectName(QStringLiteral("ComboAltDis"));
    ComboAltDis->addItems({QString(), QString(), QString(), QString()});
    LblStaticDis = new QLabel(Panel5);
    LblEditStaticDis = new QLineEdit(Panel5);
    LblEditStaticDis->setObjectName(QStringLiteral("LblEditStaticDis"));
    LblEditStaticDis->setMinimumWidth(70);
    LblEditStaticDis->setMaximumWidth(110);
    // The view lists are as wide as their longest entry, in any language:
    // a narrow bar puts them one under the other (TRowWrapPlacer) rather
    // than cut their texts. Their small minimum keeps the bar from widening
    // the window.
    for (QComboBox *combo : {ComboDischargeDataType, ComboAltDis}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        combo->setMinimumWidth(80);
    }
    LblStaticDis->setBuddy(LblEditStaticDis);
    BtnInterpolateQWL = new QToolButton(Panel5);
    BtnInterpolateQWL->setObjectName(QStringLiteral("BtnInterpolateQWL"));
    // Two rows, so that the bar fits a narrow window: the views, then the
    // static level and the extrapolation.
    auto *views = new QHBoxLayout;
    views->addWidget(ComboDischargeDataType);
    views->addWidget(ComboAltDis);
    views->addStretch();
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    auto *level = new QHBoxLayout;
    level->addWidget(LblStaticDis);
    level->addWidget(LblEditStaticDis);
    level->addWidget(BtnInterpolateQWL);
    level->addStretch();
    auto *extrapolate = new QHBoxLayout;
    extrapolate->addStretch();
    auto *bar = new QVBoxLayout(Panel5);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addLayout(views);
    bar->addLayout(alt);
    bar->addLayout(level);
    bar->addLayout(extrapolate);

    GridDischarge = new TDataGrid(this);
    GridDischarge->setObjectName(QStringLiteral("GridDischarge"));
    GridDischarge->SetDefaultRowHeight(22);
    GridDischarge->AppendOnEnter = true;
    GridDischarge->AllowInsertRow = true;
    GridDischarge->Grid().ClipboardRowGrow = true;
    GridDischarge->Grid().PasteSplitsLikeImport = true;
    GridDischarge->Grid().SetColCount(3);
    GridDischarge->Grid().SetRowCount(101);
    GridDischarge->Grid().NumberRows();
    // Only the two value columns of data rows can be edited.
    GridDischarge->Grid().CanEditCell = [](int col, int row) { return row > 0 && (col == 1 || col == 2); };
    // The cells read after a paste are said at the paste, with the lines
    // that gave one value of a row's two.
    GridDischarge->Grid().PasteCellsDone = [this] { FPasted = true; };
    GridDischarge->SetColWidth(0, 35);
    GridDischarge->SetColWidth(1, 80);
    GridDischarge->SetColWidth(2, 80);
    VXChartDischarge = new TVXChartView(this);
    VXChartDischarge->setObjectName(QStringLiteral("VXChartDischarge"));
    VXChartDischarge->installEventFilter(this);
    InitDischargeChart();
    // The grid above the chart: the chart gets the page's width and most of
    // its height.
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(GridDischarge);
    split->addWidget(VXChartDischarge);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setSizes({200, 300});
    split->setChildrenCollapsible(false);
    // The header and three rows.
    GridDischarge->setMinimumHeight(110);
    // The chart keeps a plot a user can read (about 150 px high beside its
    // axes' labels and titles) and fits with the bar and the grid into the
    // window at its smallest (700 x 500), so that the chart's lower edge with
    // the time axis's title shows; a lower page scrolls the bar, grid and
    // chart down rather than squeeze the chart.
    VXChartDischarge->setMinimumHeight(226);

    auto *rightPanel = new QWidget(this);
    rightPanel->setObjectName(QStringLiteral("PanelDischargeRight"));
    auto *right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(Panel5);
    right->addWidget(split, 1);
    auto *rightScroll = new QScrollArea(this);
    rightScroll->setObjectName(QStringLiteral("ScrollDischargeRight"));
    rightScroll->setWidget(rightPanel);
    rightScroll->setWidgetResizable(true);
    rightScroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QHBoxLayout(this);
    page->addWidget(leftScroll);
    page->addWidget(rightScroll, 1);

    // The user's actions; filling the controls from the model reports none.
    // Another well's series is not shown over a row not yet taken: the line
    // of the series shown stays chosen.
    connect(LBDischargeWells, &QListWidget::itemClicked, this, [this] {
        if (LBDischargeWells->currentRow() != FShownLine && !RefuseIncompleteRow(false)) {
            const QSignalBlocker block(LBDischargeWells);
            LBDischargeWells->setCurrentRow(FShownLine);
            return;
        }
        Guarded([this] { ComboDischargeDataTypeClick(); });
    });
    // Every change of the view fills the grid and sets the chart's limits
    // for what it draws now, however the view came to change: the chart
    // reads the view as it paints.
    connect(ComboDischargeDataType, &QComboBox::currentIndexChanged, this, [this] {
        // The other view is not shown over a row not yet taken.
        if (ComboDischargeDataType->currentIndex() != FShownView && !RefuseIncompleteRow(false)) {
            const QSignalBlocker block(ComboDischargeDataType);
            ComboDischargeDataType->setCurrentIndex(FShownView);
            return;
        }
        Guarded([this] { ComboDischargeDataTypeClick(); });
    });
    for (QRadioButton *rb : {RBConstantRate, RBVariableRate})
        connect(rb, &QRadioButton::clicked, this, [this] {
            // A constant rate greys the grid: a row not yet taken is not
            // left behind where the user can no longer complete it.
            const bool toConstant = RBConstantRate->isChecked();
            if (toConstant && !ClearIncompleteRowsForConstant()) {
                ShowRate(ActiveDischargeList());
                return;
            }
            // The grid filled again shows the rates as they were: the choice
            // the user confirmed stands.
            if (toConstant)
                RBConstantRate->setChecked(true);
            Guarded([this] { RBConstantRateClick(); });
        });
    // A rate or static level is stored as it is typed; one that is no
    // usable number (letters, or too large, such as 1e300) is refused when
    // the edit is left, and the value from before the typing stays. So is
    // a constant rate that is not positive, which the page could not be
    // left with.
    TNumberField constantRate{[this] { return GBoxDischargeType->title() + QStringLiteral(", ") + RBConstantRate->text(); },
                     [this]() -> std::optional<double> {
                         const TTimeDischarge *s = ActiveDischargeList();
                         if (!s)
                             return std::nullopt;
                         return s->ConstantRate();
                     },
                     [this](double v) {
                         if (TTimeDischarge *s = ActiveDischargeList()) {
                             s->SetConstantRate(v);
                             emit Changed();
                             RefreshConstantRate();
                         }
                     },
                     &GridNumberText, {}};
    constantRate.Rule = "discharge.constantRate";
    BindNumberField(EditConstantRate, std::move(constantRate));
    BindNumberField(LblEditStaticDis,
                    {[this] { return LblStaticDis->text(); },
                     [this]() -> std::optional<double> {
                         const TLevelReference ref = Reference();
                         if (!ActivePT() || ref.System == csDrawdown)
                             return std::nullopt;
                         return ref.Shown(ref.Static);
                     },
                     [this](double v) { StoreStaticLevel(v); }, &GridNumberText, {}});
    SetFieldRule(LblEditStaticDis, "series.level");
    connect(EditDischarge, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TTimeDischarge *s = ActiveDischargeList()) {
            s->SetStrUser(text);
            emit Changed();
        }
    });
    connect(ComboAltDis, &QComboBox::activated, this, [this](int index) { Guarded([&] { ComboAltDisClick(index); }); });
    connect(LblEditStaticDis, &QLineEdit::editingFinished, this, [this] {
        if (TPumptest *pt = ActivePT())
            Guarded([&] { FillDischargeGrid(pt->DischargeWaterlevel()); });
    });
    // Extrapolating fills the grid anew: the value being typed is taken first,
    // and a row not yet taken stops it.
    connect(BtnInterpolateQWL, &QToolButton::clicked, this, [this] {
        if (::FinishOpenEditor(false) && RefuseIncompleteRow(false))
            Guarded([this] { BtnInterpolateQWLClick(); });
    });
    connect(&GridDischarge->Grid(), &TDataGridModel::CellsChanged, this,
            [this](const TGridRect &rect) { Guarded([&] { GridDischargeCellsChanged(rect); }); });
    connect(&GridDischarge->Grid(), &TDataGridModel::RowAdded, this, [this] {
        GridDischarge->Grid().NumberRows();
        emit Changed();
    });
    // The column takes at most a third of the page (see eventFilter). The
    // filter is installed last: it compares the page's widgets, which must
    // all exist before the first event arrives.
    installEventFilter(this);
    GridDischarge->installEventFilter(this);
    Panel5->installEventFilter(new TRowWrapPlacer(Panel5, {ComboDischargeDataType}, ComboAltDis, views, alt));
    // A narrow bar puts the extrapolation under the static level, whose
    // caption and field keep their room.
    Panel5->installEventFilter(
        new TRowWrapPlacer(Panel5, {LblStaticDis, LblEditStaticDis}, BtnInterpolateQWL, level, extrapolate));
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TDischargePage::RetranslateUi()
{
    GBoxDischargeType->setTitle(tr("Discharge"));
    RBConstantRate->setText(tr("Constant"));
    RBVariableRate->setText(tr("Variable"));
    LblTreatAs->setText(tr("When creating new analyses, treat as"));
    RBasStepTest->setText(tr("Step Test"));
    RBasConstantRate->setText(WrappedChoice(RBasConstantRate, tr("Constant Rate Test")));
    LblTreatAsHint->setText(tr("Can be changed later under Model Assumptions"));
    LblPumpingWells->setText(tr("Pumping wells"));
    const QStringList views{tr("Time - Discharge"), tr("Discharge - Water Level")};
    const QStringList levels{tr("Time - Water Level (TOC)"), tr("Time - Drawdown"), tr("Time - Water Level (AMSL)"),
                             tr("Time - Water Level (Bench)")};
    for (int i = 0; i < views.size(); ++i)
        ComboDischargeDataType->setItemText(i, views[i]);
    for (int i = 0; i < levels.size(); ++i)
        ComboAltDis->setItemText(i, levels[i]);
    BtnInterpolateQWL->setText(tr("Extrapolate..."));
    BtnInterpolateQWL->setToolTip(tr("Extrapolate from time-water level data"));
    InitDischargeChart();
    // The texts that name units and data are set again from the test shown;
    // a switch of language changes nothing in the project.
    if (TPumptest *pt = ActivePT()) {
        const QSignalBlocker block(this);
        GBoxDischargeType->setTitle(tr("Discharge") + QStringLiteral(" [%1]").arg(UnitName(pt->Unit_Dis())));
        FillDischargeGrid(ActiveDischargeWaterlevel());
        VXChartDischarge->PaintBox()->update();
    }
}

void TDischargePage::InitDischargeChart()
{
    TVXChart &c = VXChartDischarge->Chart();
    c.TopAxis().SetVisible(false);
    c.BottomAxis().SetCaption(tr("Time"));
    c.BottomAxis().SetShowCaption(true);
    c.BottomAxis().SetLabelFormat(QStringLiteral("0.####"));
    c.LeftAxis().SetInvert(true);
    c.LeftAxis().SetCaption(tr("Discharge"));
    c.LeftAxis().SetShowCaption(true);
    c.LeftAxis().SetLabelFormat(QStringLiteral("0.#####"));
    // Below the plot the time axis's ticks, numbers and title (about 10 mm
    // at the default fonts); above it half a number of the rate axis: the
    // plot keeps the chart's height.
    c.SetMarginBottom(120);
    c.SetMarginLeft(180);
    c.SetMarginTop(50);
    c.SetMarginRight(100);
    c.SetChartColor(clWhite);
    c.SetLegendVisible(false);
    c.SetChartWidthAuto(true);
    c.SetChartHeightAuto(true);
    c.SetAfterDrawChart([this](QObject *, TCanvas &canvas) {
        try {
            AfterDrawChart(canvas);
        } catch (const std::exception &) {
            // A chart that cannot draw its data shows its frame.
        }
    });
}

bool TDischargePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridDischarge && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { FitGridColumns(); });
    if (watched == VXChartDischarge && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { RefreshChart(); });
    // The left column is as wide as its texts need (in either language),
    // at most 320 px; its long texts wrap on a narrow page.
    if (watched == this && (event->type() == QEvent::Resize || event->type() == QEvent::LanguageChange ||
                            event->type() == QEvent::Show))
        // Once the texts of a new language are in.
        QTimer::singleShot(0, this, [this] { FitLeftColumn(); });
    return QWidget::eventFilter(watched, event);
}

void TDischargePage::FitLeftColumn()
{
    auto *column = findChild<QScrollArea *>(QStringLiteral("ScrollDischargeColumn"), Qt::FindDirectChildrenOnly);
    if (!column || !column->widget())
        return;
    const int need = column->widget()->minimumSizeHint().width() + column->verticalScrollBar()->sizeHint().width() +
                     2 * column->frameWidth();
    // Never narrower than its texts and fields need: a narrow window gives
    // the grid and the chart less room, it does not cut the column.
    // On a wide page as wide as its texts ask unwrapped, up to a third.
    const int ask = column->widget()->sizeHint().width() + column->verticalScrollBar()->sizeHint().width() +
                    2 * column->frameWidth();
    const int w = std::clamp(std::max(need, std::min(ask, width() / 3)), 160, 320);
    column->setMinimumWidth(w);
    column->setMaximumWidth(w);
}

void TDischargePage::RefreshChart()
{
    VXChartDischarge->AutoSize();
    // The time axis takes as many segments as the plot's new width has room
    // for.
    if (const TDatalist *s = DischargeWaterlevelShown() ? ActiveDischargeWaterlevel() : ActiveDischargeList())
        SetAxisMaxima(*s);
    VXChartDischarge->PaintBox()->update();
}

void TDischargePage::SetProject(TProject *project)
{
    if (project == FProject)
        return;
    FProject = project;
    // Another project starts with the views of a project just opened.
    FShownTest = nullptr;
    FShownSeries = nullptr;
    ResetViews();
    if (!project) {
        LBDischargeWells->clear();
        GridDischarge->Grid().ClearNormalCells();
        GridDischarge->Grid().NumberRows();
    }
}

void TDischargePage::ResetViews()
{
    // The page is filled for the new views by its caller.
    const QSignalBlocker block(ComboDischargeDataType);
    ComboDischargeDataType->setCurrentIndex(0);
    ComboAltDis->setCurrentIndex(0);
    FAltIndex = 0;
    RBasStepTest->setChecked(true);
}

TPumptest *TDischargePage::ActivePT() const
{
    return FProject ? FProject->ActivePT() : nullptr;
}

TTimeDischarge *TDischargePage::ActiveDischargeList() const
{
    const QListWidgetItem *item = LBDischargeWells->currentItem();
    TPumptest *pt = ActivePT();
    if (!item || !pt)
        return nullptr;
    // The line's series, when the test still holds it.
    auto *object = reinterpret_cast<TObject *>(item->data(Qt::UserRole).value<quintptr>());
    const int index = pt->DischargeList()->IndexOf(object);
    return index >= 0 ? pt->DischargeList()->ItemAs<TTimeDischarge>(index) : nullptr;
}

bool TDischargePage::DischargeWaterlevelShown() const
{
    return ComboDischargeDataType->currentIndex() == 1;
}

TDatalist *TDischargePage::ActiveDischargeWaterlevel() const
{
    TPumptest *pt = ActivePT();
    if (!pt)
        return nullptr;
    if (DischargeWaterlevelShown())
        return pt->DischargeWaterlevel();
    return ActiveDischargeList();
}

TCoordinateSystem TDischargePage::DischargeReferenceSystem() const
{
    const int i = ComboAltDis->currentIndex();
    return i >= 0 && i < 4 ? AltDisSystems[i] : csDefault;
}

TLevelReference TDischargePage::Reference() const
{
    TPumptest *pt = ActivePT();
    const TDischargeWaterlevel *s = pt ? pt->DischargeWaterlevel() : nullptr;
    if (!s)
        return {};
    return LevelReference(DischargeReferenceSystem(), s->Well(), s->StaticWaterlevel(), pt->Unit_L());
}

double TDischargePage::DischargeLevelToReference(TCoordinateSystem cs, double value) const
{
    TPumptest *pt = ActivePT();
    if (!pt)
        return value;
    const TDischargeWaterlevel *s = pt->DischargeWaterlevel();
    return LevelReference(cs, s->Well(), s->StaticWaterlevel(), pt->Unit_L()).Stored(value);
}

bool TDischargePage::StepTestChoiceEnabled() const
{
    return GBoxTreatAs->isEnabled();
}

bool TDischargePage::StepTestChosen() const
{
    return RBasStepTest->isChecked();
}

void TDischargePage::SetupDischargePage()
{
    TPumptest *pt = ActivePT();
    if (!pt)
        return;
    // The views chosen for one test are not carried over to another: a test
    // shows its time-discharge series first, as after opening the project.
    if (pt != FShownTest) {
        FShownTest = pt;
        ResetViews();
    }
    if (UserFields.size() > 1)
        SetUserFieldGUI(*UserFields[1], EditDischarge, LblEditDischarge);
    GBoxDischargeType->setTitle(tr("Discharge") + QStringLiteral(" [%1]").arg(UnitName(pt->Unit_Dis())));
    {
        const QSignalBlocker block(LBDischargeWells);
        LBDischargeWells->clear();
        for (int i = 0; i < pt->DischargeList()->Count(); ++i) {
            auto *s = pt->DischargeList()->ItemAs<TDatalist>(i);
            auto *item = new QListWidgetItem(s && s->Well() ? s->Well()->Name() : QString(), LBDischargeWells);
            item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pt->DischargeList()->Items(i))));
        }
        if (LBDischargeWells->count() > 0)
            LBDischargeWells->setCurrentRow(0);
    }
    Panel5->setVisible(pt->DischargeList()->Count() == 1);
    if (!Panel5->isVisibleTo(this)) {
        const QSignalBlocker block(ComboDischargeDataType);
        ComboDischargeDataType->setCurrentIndex(0);
    }
    ComboDischargeDataTypeClick();
}

void TDischargePage::SelectSeries(TTimeDischarge *series)
{
    for (int i = 0; i < LBDischargeWells->count(); ++i)
        if (LBDischargeWells->item(i)->data(Qt::UserRole).value<quintptr>() == reinterpret_cast<quintptr>(series)) {
            const QSignalBlocker block(LBDischargeWells);
            LBDischargeWells->setCurrentRow(i);
        }
    ComboDischargeDataTypeClick();
}

void TDischargePage::FocusRate(TTimeDischarge *series, int index)
{
    if (!series)
        return;
    // The rates are shown over time, not as pairs with the levels.
    if (ComboDischargeDataType->currentIndex() != 0) {
        const QSignalBlocker block(ComboDischargeDataType);
        ComboDischargeDataType->setCurrentIndex(0);
    }
    SelectSeries(series);
    if (series->Constant()) {
        EditConstantRate->setFocus(Qt::OtherFocusReason);
        EditConstantRate->selectAll();
        return;
    }
    const int row = GridDischarge->Grid().FixedRows() + (index >= 0 ? index : series->Count());
    GridDischarge->SetCurrent(index >= 0 ? 2 : 1, row);
    GridDischarge->setFocus(Qt::OtherFocusReason);
}

void TDischargePage::ComboDischargeDataTypeClick()
{
    FillDischargeGrid(ActiveDischargeWaterlevel());
    emit SeriesShown();
}

void TDischargePage::FitGridColumns()
{
    GridDischarge->FitColumnsToContents(12, 60);
    NarrowCaptionsToFit(GridDischarge);
    GridDischarge->FitHeaderToContents();
}

void TDischargePage::FillDischargeGrid(TDatalist *series)
{
    FShownLine = LBDischargeWells->currentRow();
    FShownView = ComboDischargeDataType->currentIndex();
    TPumptest *pt = ActivePT();
    if (!series || !pt)
        return;
    const TDischargeHeaders units{UnitName(pt->Unit_T()), UnitName(pt->Unit_Dis()), UnitName(pt->Unit_L())};
    const bool levels = dynamic_cast<TDischargeWaterlevel *>(series) != nullptr;
    // The rules of the columns of the series shown.
    SetColumnRule(GridDischarge, 1, levels ? "discharge.pairs.rate" : "discharge.time");
    SetColumnRule(GridDischarge, 2, levels ? "series.level" : "discharge.rate");
    for (QWidget *w : {static_cast<QWidget *>(ComboAltDis), static_cast<QWidget *>(LblStaticDis),
                       static_cast<QWidget *>(LblEditStaticDis), static_cast<QWidget *>(BtnInterpolateQWL)})
        w->setVisible(levels);
    // The rate group shows the selected well's series in both views.
    ShowRate(ActiveDischargeList());
    if (!levels) {
        FillDischargeGridModel(GridDischarge->Grid(), *series, nullptr, units);
    } else {
        const TLevelReference ref = Reference();
        const bool elevation = ref.System == csSealevel || ref.System == csBenchmark;
        LblStaticDis->setText(Format(elevation ? tr("Static Water Elev [%s]") : tr("Static WL [%s]"), {units.Length}));
        // Showing the static level never stores it. In the drawdown view it
        // is 0 by definition and cannot be typed.
        const QSignalBlocker block(LblEditStaticDis);
        LblEditStaticDis->setReadOnly(ref.System == csDrawdown);
        LblEditStaticDis->setText(GridNumberText(ref.Shown(ref.Static)));
        FillDischargeGridModel(GridDischarge->Grid(), *series, &ref, units);
    }
    // Another series starts at its first row, not at the place the grid was
    // scrolled to in a longer one.
    if (series != FShownSeries) {
        FShownSeries = series;
        GridDischarge->scrollToTop();
    }
    SetAxisMaxima(*series);
    VXChartDischarge->Chart().BottomAxis().SetCaption(GridDischarge->Grid().Cells(1, 0));
    VXChartDischarge->Chart().LeftAxis().SetCaption(GridDischarge->Grid().Cells(2, 0));
    VXChartDischarge->PaintBox()->update();
    // The columns fit what the grid shows now: the captions of another
    // language or unit, the numbers of another series.
    FitGridColumns();
}

void TDischargePage::SetAxisMaxima(const TDatalist &series)
{
    TVXChart &c = VXChartDischarge->Chart();
    // The limits follow the one rule of automatic limits: every value drawn
    // lies inside the plot with room, negative values and a constant rate
    // (drawn as a line at its rate) included. The stored values are drawn:
    // the discharge-water-level series answers MaxY with its largest
    // drawdown, which may lie below the deepest level drawn, so the points
    // themselves are measured.
    const auto *rate = dynamic_cast<const TTimeDischarge *>(&series);
    const bool constant = rate && rate->Constant();
    double xLo = NaN, xHi = NaN, yLo = NaN, yHi = NaN;
    const auto take = [](double v, double &lo, double &hi) {
        if (std::isfinite(v)) {
            lo = std::isnan(lo) ? v : std::min(lo, v);
            hi = std::isnan(hi) ? v : std::max(hi, v);
        }
    };
    if (constant) {
        take(rate->ConstantRate(), yLo, yHi);
        // The line runs over the whole test: the times of its water levels.
        if (const TPumptest *pt = ActivePT())
            for (int i = 0; i < pt->WaterlevelList()->Count(); ++i)
                if (const TTimeWaterlevel *levels = pt->WaterlevelSeries(i))
                    for (int k = 0; k < levels->Count(); ++k)
                        take(levels->Point(k)->X(), xLo, xHi);
    }
    for (int i = 0; i < series.Count(); ++i) {
        take(series.Point(i)->X(), xLo, xHi);
        if (!constant)
            take(series.Point(i)->Y(), yLo, yHi);
    }
    // A series without values draws on the limits of a new chart (0 to 10),
    // not on those of the series or project shown before.
    // Markers keep room on the sides the values reach beyond 0; at 0 (the
    // first step at time 0) the chart draws them whole across the frame. A
    // constant rate is drawn as a line without markers.
    const double radius = constant ? 0.0 : DischargeMarkerSize + 1;
    QPoint plotA, plotB;
    c.GetPlotRect(&c.LeftAxis(), plotA, plotB);
    double lower = 0, upper = 10;
    c.BottomAxis().SetAutoSegmentCount(0);
    if (std::isfinite(xLo)) {
        // As many segments as the time axis's numbers have room for: each
        // segment at least as wide as its widest number and two digits
        // between them, as the screen measures them.
        TRecordingCanvas measure;
        measure.PrintedFontMetrics = true;
        measure.SetMapping(c.ScreenMapping());
        measure.Font = ToCanvasFont(c.BottomAxis().Font());
        const double length = std::abs(plotB.x() - plotA.x());
        const int gap = 2 * measure.TextWidth(QStringLiteral("0"));
        int segments = c.BottomAxis().ChosenSegmentCount();
        for (;;) {
            const int drawn = ZeroBasedAxisLimits(xLo, xHi, segments, lower, upper, radius, length);
            int widest = 0;
            for (int i = 0; i <= drawn; ++i)
                widest = std::max(widest, measure.TextWidth(c.BottomAxis().LabelText(lower + (upper - lower) * i / drawn)));
            c.BottomAxis().SetAutoSegmentCount(drawn);
            if (drawn <= 1 || segments <= 1 || length / drawn >= widest + gap)
                break;
            segments = std::min(segments, drawn) - 1;
        }
    }
    c.BottomAxis().SetMin(lower);
    c.BottomAxis().SetMax(upper);
    lower = 0;
    upper = 10;
    c.LeftAxis().SetAutoSegmentCount(0);
    if (std::isfinite(yLo)) {
        c.LeftAxis().SetAutoSegmentCount(ZeroBasedAxisLimits(yLo, yHi, c.LeftAxis().ChosenSegmentCount(), lower, upper,
                                                             radius, std::abs(plotB.y() - plotA.y())));
    }
    c.LeftAxis().SetMin(lower);
    c.LeftAxis().SetMax(upper);
}

void TDischargePage::RefreshConstantRate()
{
    if (const TTimeDischarge *s = ActiveDischargeList(); s && !DischargeWaterlevelShown())
        SetAxisMaxima(*s);
    VXChartDischarge->PaintBox()->update();
}

void TDischargePage::ShowRate(const TTimeDischarge *series)
{
    const QSignalBlocker b1(EditDischarge), b2(EditConstantRate);
    const bool constant = series && series->Constant();
    EditDischarge->setText(series ? series->StrUser() : QString());
    (constant ? RBConstantRate : RBVariableRate)->setChecked(true);
    EditConstantRate->setText(constant ? GridNumberText(series->ConstantRate()) : QString());
    // Showing the series' kind changes nothing.
    ShowRateKind();
}

void TDischargePage::ShowRateKind()
{
    const bool constant = RBConstantRate->isChecked();
    EditConstantRate->setEnabled(constant);
    EditConstantRate->setPlaceholderText(constant ? tr("required") : QString());
    // Wide enough for a rate of eight digits and for its hint.
    const QFontMetrics fm = EditConstantRate->fontMetrics();
    EditConstantRate->setMinimumWidth(
        std::max(fm.horizontalAdvance(QStringLiteral("00000000")), fm.horizontalAdvance(tr("required"))) + 12);
    ComboDischargeDataType->setEnabled(!constant);
    GridDischarge->setEnabled(!constant);
    GBoxTreatAs->setEnabled(!constant);
}

void TDischargePage::RBConstantRateClick()
{
    TTimeDischarge *s = ActiveDischargeList();
    if (s)
        s->SetConstant(RBConstantRate->isChecked());
    // The rate group shows the series as stored: a constant rate kept while
    // the rates were variable shows again.
    ShowRate(s);
    RefreshConstantRate();
    emit Changed();
}

void TDischargePage::ComboAltDisClick(int index)
{
    TPumptest *pt = ActivePT();
    if (!pt)
        return;
    const TCoordinateSystem cs = index >= 0 && index < 4 ? AltDisSystems[index] : csDefault;
    // The levels are shown anew in the other system: not over a row not
    // yet taken.
    if (index != FAltIndex && !RefuseIncompleteRow(false)) {
        const QSignalBlocker block(ComboAltDis);
        ComboAltDis->setCurrentIndex(FAltIndex);
        return;
    }
    const TWell *well = pt->DischargeWaterlevel()->Well();
    if (!ReferenceAvailable(well, cs)) {
        // Elevations need the well's altitude: the old view stays.
        Prompts().MessageDlg(MissingDatumMessage(well, cs), TMsgDlgType::mtInformation, mbOK);
        const QSignalBlocker block(ComboAltDis);
        ComboAltDis->setCurrentIndex(FAltIndex);
        return;
    }
    FAltIndex = index;
    FillDischargeGrid(pt->DischargeWaterlevel());
}

void TDischargePage::StoreStaticLevel(double value)
{
    TPumptest *pt = ActivePT();
    if (!pt || DischargeReferenceSystem() == csDrawdown || !Reference().Usable())
        return;
    pt->DischargeWaterlevel()->SetStaticWaterlevel(std::isnan(value) ? NaN : Reference().Stored(value));
    emit Changed();
}

void TDischargePage::BtnInterpolateQWLClick()
{
    TPumptest *pt = ActivePT();
    if (pt && pt->InterpolateDischargeWL()) {
        emit Changed();
        FillDischargeGrid(pt->DischargeWaterlevel());
    }
}

void TDischargePage::GridDischargeCellsChanged(const TGridRect &rect)
{
    const bool pasted = std::exchange(FPasted, false);
    TDatalist *series = ActiveDischargeWaterlevel();
    if (!series)
        return;
    const bool levels = dynamic_cast<TDischargeWaterlevel *>(series) != nullptr;
    const TLevelReference ref = Reference();
    if (levels && !ref.Usable()) {
        // The well lost the altitude of the view: nothing typed is stored.
        Prompts().MessageDlg(MissingDatumMessage(series->Well(), ref.System), TMsgDlgType::mtInformation, mbOK);
        RefillAfterRead();
        return;
    }
    // A time of the discharge series ends a step of the pumping that began
    // at time 0: it cannot lie before the start. A rate is 0 (a pause, the
    // recovery) or more: the test's check refuses a negative rate when the
    // page is left, so the cell refuses it at once. In the discharge – water
    // level pairs the discharge (column 1) is the rate of a pumping step,
    // by the pairs' own rule (the well losses divide by it); levels take
    // any number.
    const TNumberRange first = ValueRule(levels ? "discharge.pairs.rate" : "discharge.time").Range;
    const TNumberRange second = ValueRule(levels ? "series.level" : "discharge.rate").Range;
    std::vector<TRefusedCell> refused;
    ReadGridRows(GridDischarge->Grid(), rect, *series, levels ? &ref : nullptr, &refused, first, second, &GridPairText);
    RefuseCells(GridDischarge, refused, {},
                pasted ? IncompletePastedRowsMessage(GridDischarge->Grid(), rect, RowWords()) : QString());
    emit Changed();
    SortAndRemoveDuplicates(*series);
    SetAxisMaxima(*series);
    VXChartDischarge->PaintBox()->update();
    // Rows that were sorted or dropped no longer match the grid: it is
    // filled again once the grid has finished the edit.
    RefillAfterRead();
}

TRowWords TDischargePage::RowWords() const
{
    const bool pairs = dynamic_cast<TDischargeWaterlevel *>(ActiveDischargeWaterlevel()) != nullptr;
    return pairs ? TRowWords{tr("the discharge – water level pairs"), tr("discharge rate"), tr("water level")}
                 : TRowWords{tr("the discharge rates"), tr("time"), tr("discharge rate")};
}

bool TDischargePage::RefuseIncompleteRow(bool quiet)
{
    return ::RefuseIncompleteRow(GridDischarge, RowWords(), quiet);
}

bool TDischargePage::ClearIncompleteRowsForConstant()
{
    const TIncompleteRow row = FirstIncompleteRow(GridDischarge->Grid());
    if (row.Row < 0)
        return true;
    const TRowWords words = RowWords();
    const QString &has = row.HasCol == 1 ? words.First : words.Second;
    const QString &lacks = row.EmptyCol == 1 ? words.First : words.Second;
    const QString question =
        tr("Row %1 of %2 has a %3 but no %4. A constant rate greys the grid: clear the incomplete rows and take "
           "the constant rate?")
            .arg(row.Row)
            .arg(words.Grid, has, lacks);
    {
        const TMessageOwner owner(RBConstantRate);
        if (Prompts().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return false;
    }
    // The grid filled from the series holds only the rows it took.
    FillDischargeGrid(ActiveDischargeWaterlevel());
    return true;
}

bool TDischargePage::ShowsIncompleteRow() const
{
    return ::ShowsIncompleteRow(GridDischarge);
}

void TDischargePage::RefillAfterRead()
{
    RefillGridLater(GridDischarge, this, FRefillPending, [this] {
        // A row whose values did not parse keeps what was typed.
        const std::vector<TUnreadRow> unread = UnreadRows(GridDischarge->Grid(), 2);
        FillDischargeGrid(ActiveDischargeWaterlevel());
        RestoreUnreadRows(GridDischarge->Grid(), unread);
    });
}

void TDischargePage::DeleteAll()
{
    if (TDatalist *series = ActiveDischargeWaterlevel()) {
        series->Clear();
        ComboDischargeDataTypeClick();
        emit Changed();
    }
}

void TDischargePage::AfterDrawChart(TCanvas &canvas)
{
    TPumptest *pt = ActivePT();
    auto *rate = dynamic_cast<TTimeDischarge *>(ActiveDischargeWaterlevel());
    if (rate && rate->Constant()) {
        // A constant rate holds over the whole time shown; a constant rate
        // not yet given draws nothing (the greyed steps are not the rate).
        if (!std::isnan(rate->ConstantRate())) {
            TVXChart &c = VXChartDischarge->Chart();
            TMtx line(2, 2);
            line << c.BottomAxis().Min(), rate->ConstantRate(), c.BottomAxis().Max(), rate->ConstantRate();
            c.DrawData(canvas, line, 0, 1, 0, 1, c.BottomAxis(), c.LeftAxis(), false, dlLine, 2, msCircle, 5,
                       MeasuredDataColor, clBlack, false, clWhite, false);
        }
    } else if (TDatalist *series = ActiveDischargeWaterlevel()) {
        series->RefreshMTX();
        const TMtx &m = series->MTX();
        if (m.rows() > 0) {
            const bool steps = dynamic_cast<TTimeDischarge *>(series) != nullptr;
            TVXChart &c = VXChartDischarge->Chart();
            c.DrawData(canvas, m, 0, 1, 0, static_cast<std::int32_t>(m.rows() - 1), c.BottomAxis(), c.LeftAxis(), true,
                       steps ? dlHistogram : dlNone, 2, msCircle, DischargeMarkerSize, MeasuredDataColor, clBlack,
                       false, clWhite, true);
        }
    }
    if (pt) {
        const double average = pt->GetAverageDischarge(LBDischargeWells->currentRow());
        const QString unit = pt->StrDischarge();
        const QString caption = std::isnan(average)
                                    ? Format(tr("Constant Rate Test (average = N/A %s)"), {unit})
                                    : Format(tr("Constant Rate Test (average = %.5g %s)"), {average, unit});
        // The average on a wrapped line of its own under the choice, so
        // that neither the caption nor a changed average widens the column.
        const qsizetype open = caption.indexOf(QStringLiteral(" ("));
        RBasConstantRate->setText(WrappedChoice(RBasConstantRate, tr("Constant Rate Test")));
        LblAverageRate->setText(open < 0 ? caption : caption.mid(open + 1));
    }
}
