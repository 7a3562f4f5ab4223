/*
 * Builds modal dialogs that edit two columns of numbers, plot them as points and show a computed
 * result. RunDialog copies the caller's edit structure in through Load, runs the dialog and copies
 * the values back through Store after OK. Between the two, a change in the grid leads to
 * RefreshChart, which rereads the grid into FPoints, calls the virtual Calculate, rescales both
 * axes, writes ResultText and requests a repaint. Painting happens later through the chart's
 * after-draw callback and works from the stored points and fit, not from the grid. Derived dialogs
 * supply the calculation, the result text and extra drawing, and put units into the headers in
 * FormShow before refreshing.
 */
#include "datapages/dlg_series_data.h"
#include "controls/typed_number_check.h"

#include <QApplication>
#include <cmath>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "chart/axis_limits.h"
#include "chart/draw_helpers.h"
#include "controls/data_grid.h"
#include "controls/frames_ok_cancel.h"
#include "controls/gui_helpers.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "datapages/data_page_logic.h"
#include "model/process_values.h"
#include "platform/chosen_folder.h"

namespace {

// The anchor name must stay "opendata", because PanelAnchorClicked compares against that text. The
// link is looked up in the TDlgBE translation context, whichever dialog shows it.
QString ImportLink() { return QCoreApplication::translate("TDlgBE", "<br><A href=\"opendata\">Click here</A> to import the data from a file."); }

// arg() works on the bracket part before the caption is joined on, so a percent sign in the
// caption is left alone. "Time" and "s" give "Time [s]".
QString UnitHeader(const QString &caption, const QString &unit) { return caption + QStringLiteral(" [%1]").arg(unit); }

} // namespace

// ---------------------------------------------------------------------------
// TDlgSeriesData

TDlgSeriesData::TDlgSeriesData(QWidget *parent, const QString &Caption, const QString &InfoHtml, bool InvertLeft)
    : QDialog(parent)
{
    setWindowTitle(Caption);
    resize(760, 520);
    setMinimumSize(560, 460);
    auto *layout = new QVBoxLayout(this);

    AdvPanel1 = NewInfoPanel(QString(), QString(), this);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    AdvPanel1->setText(InfoHtml + ImportLink());
    AdvPanel1->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(AdvPanel1, &QLabel::linkActivated, this, [this](const QString &anchor) {
        Guarded([&] { PanelAnchorClicked(anchor); });
    });
    layout->addWidget(AdvPanel1);

    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setChildrenCollapsible(false);
    // Neither half can be dragged down to nothing, so the grid and the chart both stay reachable.
    layout->addWidget(Splitter, 1);

    SidePanel = new QWidget(Splitter);
    auto *side = new QVBoxLayout(SidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    // The form is still empty here. Derived constructors add their rows to it, and these appear
    // above the grid because the form is placed in the side layout first.
    SideForm = new QFormLayout();
    side->addLayout(SideForm);
    GridData = new TDataGrid(SidePanel);
    GridData->setObjectName(QStringLiteral("GridData"));
    // Pairs of measured values (a time, a pressure, a level): any finite
    // number.
    SetColumnRule(GridData, 1, "series.value");
    SetColumnRule(GridData, 2, "series.value");
    GridData->AdvanceOnEnter = true;
    GridData->AppendOnEnter = true;
    GridData->AllowInsertRow = true;
    // A paste longer than the grid adds the rows it needs: a logger's
    // series is never cut at the grid's last row without a word.
    GridData->Grid().ClipboardRowGrow = true;
    LoadGridColumns(GridData->Grid(), {}, {});
    GridData->SetColWidth(0, ScaleByScreenPPI(25));
    GridData->SetColWidth(1, ScaleByScreenPPI(79));
    GridData->SetColWidth(2, ScaleByScreenPPI(79));
    side->addWidget(GridData, 1);
    SidePanel->setMinimumWidth(ScaleByScreenPPI(220));
    // Connected after the first LoadGridColumns on purpose. RefreshChart uses VXChart and
    // AdvPanelResult, which are created further down, and calls ResultText, which is pure virtual
    // until a derived constructor is running. Do not change cells between this line and the
    // creation of those widgets.
    connect(&GridData->Grid(), &TDataGridModel::CellsChanged, this, [this] { Guarded([this] { RefreshChart(); }); });

    auto *right = new QWidget(Splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    VXChart = new TVXChartView(right);
    VXChart->setObjectName(QStringLiteral("VXChart"));
    VXChart->setMinimumSize(240, 200);
    // Lets eventFilter see the chart's resize events.
    VXChart->installEventFilter(this);
    rightLayout->addWidget(VXChart, 1);
    AdvPanelResult = new QLabel(right);
    AdvPanelResult->setObjectName(QStringLiteral("AdvPanelResult"));
    AdvPanelResult->setTextFormat(Qt::RichText);
    AdvPanelResult->setWordWrap(true);
    AdvPanelResult->setFrameShape(QFrame::StyledPanel);
    AdvPanelResult->setMargin(6);
    AdvPanelResult->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Result texts may carry links too. They go through the same virtual handler as the
    // information panel, so a derived dialog can react to its own anchors.
    connect(AdvPanelResult, &QLabel::linkActivated, this, [this](const QString &anchor) {
        Guarded([&] { PanelAnchorClicked(anchor); });
    });
    rightLayout->addWidget(AdvPanelResult);
    // Index 1 is the chart side, which takes the extra width when the dialog grows.
    Splitter->setStretchFactor(1, 1);

    Buttons = new TFrameOKCancel(this);
    Buttons->setMinimumHeight(40);
    layout->addWidget(Buttons);

    TVXChart &c = VXChart->Chart();
    c.SetChartWidthAuto(true);
    c.SetChartHeightAuto(true);
    c.SetChartColor(clWhite);
    c.SetLegendVisible(false);
    c.TopAxis().SetVisible(false);
    for (TVXAxis *axis : {static_cast<TVXAxis *>(&c.BottomAxis()), static_cast<TVXAxis *>(&c.LeftAxis())}) {
        axis->SetShowCaption(true);
        axis->SetLabelFormat(QStringLiteral("0.###"));
    }
    // The chart lays an axis out from the top of its plot: a plain left
    // axis has its values grow downwards, an inverted one upwards.
    // InvertLeft asks for values that grow downwards.
    c.LeftAxis().SetInvert(!InvertLeft);
    c.SetMarginLeft(170);
    c.SetMarginTop(100);
    c.SetMarginRight(100);
    c.SetMarginBottom(100);
    // The callback captures this and calls the virtual DrawChart, so a derived dialog's drawing is
    // used. The destructor has to remove it again.
    c.SetAfterDrawChart([this](QObject *, TCanvas &canvas) {
        try {
            DrawChart(canvas);
        } catch (const std::exception &) {
            // A chart that cannot draw its data shows its frame.
        }
    });
}

// The chart view is a child widget and is deleted by the QWidget base destructor, after this
// class's members are gone. Clearing the callback first keeps a late repaint from calling into a
// half-destroyed dialog.
TDlgSeriesData::~TDlgSeriesData() { VXChart->Chart().SetAfterDrawChart({}); }

// Row 0 of the grid holds the headers. RefreshChart reads the axis captions back from these cells,
// so setting a caption on the axis alone would last only until the next refresh.
void TDlgSeriesData::SetHeaders(const QString &X, const QString &Y)
{
    GridData->Grid().SetCells(1, 0, X);
    GridData->Grid().SetCells(2, 0, Y);
    VXChart->Chart().BottomAxis().SetCaption(X);
    VXChart->Chart().LeftAxis().SetCaption(Y);
    GridData->FitHeaderToContents();
}

void TDlgSeriesData::RefreshChart()
{
    ReadGridPoints(GridData->Grid(), FPoints);
    // Must run after the points are read and before ResultText and the repaint, which both use the
    // fit it leaves behind.
    Calculate();
    // The axes take the data in round ticks, each numbered, and end at the
    // first tick beyond them: from 0 where the values lie near it (times,
    // levels), else around the values alone (an air pressure of 101 kPa).
    // A single value gets room around it.
    const bool empty = FPoints.a.empty();
    // Sets the limits and segment count of one axis; called for x and y with the extremes kept in
    // FPoints. empty is captured by value, so both axes fall back to 0 to 1 together.
    auto span = [empty](double lo, double hi, TVXAxis &axis) {
        // Without data the axis runs from 0 to 1.
        if (empty || !std::isfinite(lo) || !std::isfinite(hi)) {
            axis.SetAutoSegmentCount(0);
            axis.SetMax(1);
            axis.SetMin(0);
            return;
        }
        // All values equal would give a range of zero width and no usable step. A lone value of 7
        // is widened to 6.5 to 7.5.
        if (hi <= lo) {
            lo -= 0.5;
            hi += 0.5;
        }
        // Starts from the bare data range with 0 segments. These values stand if no finite,
        // positive step can be found below.
        double lower = lo, upper = hi;
        int segments = 0;
        // Zero is included when the gap between it and the data is no larger than the data's own
        // spread. Values from 2 to 10 qualify, since 2 <= 8, and so do -10 to -2. Values from
        // 100.3 to 101.4 do not, since 100.3 > 1.1. A range that crosses zero takes the other
        // branch.
        if ((lo >= 0 && lo <= hi - lo) || (hi <= 0 && -hi <= hi - lo)) {
            segments = ZeroBasedAxisLimits(lo, hi, axis.ChosenSegmentCount(), lower, upper);
        } else {
            // The step comes from the rounded range divided by one less than the chosen segment
            // count. The lower bound of 1 prevents a division by zero when a single segment is
            // chosen.
            const double step =
                NiceStep(NiceStep(hi - lo, false) / std::max(axis.ChosenSegmentCount() - 1, 1), true);
            if (std::isfinite(step) && step > 0) {
                // Both ends move outwards to whole multiples of the step. With a step of 0.5,
                // 100.3 to 101.4 becomes 100 to 101.5, which makes 3 segments. In a range that
                // crosses zero, zero therefore falls on a tick.
                lower = std::floor(lo / step) * step;
                upper = std::ceil(hi / step) * step;
                // Covers values so close together that rounding puts both ends on the same
                // multiple; the axis then still spans one step.
                if (!(upper > lower))
                    upper = lower + step;
                // The quotient is a whole number apart from floating-point error. Rounding keeps
                // 2.9999999 at 3, where a plain cast would lose a segment.
                segments = static_cast<int>(std::lround((upper - lower) / step));
            }
        }
        axis.SetAutoSegmentCount(segments);
        axis.SetMax(upper);
        axis.SetMin(lower);
    };
    TVXChart &c = VXChart->Chart();
    span(FPoints.minX, FPoints.maxX, c.BottomAxis());
    span(FPoints.minY, FPoints.maxY, c.LeftAxis());
    // Taken from the header row so that the grid and the axes show the same text, units included.
    c.BottomAxis().SetCaption(GridData->Grid().Cells(1, 0));
    c.LeftAxis().SetCaption(GridData->Grid().Cells(2, 0));
    AdvPanelResult->setText(ResultText());
    VXChart->AutoSize();
    VXChart->PaintBox()->update();
}

void TDlgSeriesData::ImportData()
{
    TFileChoice choice;
    choice.Caption = tr("Import data");
    choice.Filter = SeriesImportFilter();
    // A cancelled file prompt leaves the grid and chart as they were.
    if (!AskForFile(choice))
        return;
    ImportFile(choice.FileName);
}

void TDlgSeriesData::ImportFile(const QString &FileName)
{
    ImportSeriesFile(FileName, GridData->Grid());
    // FormShow is virtual, so a derived dialog writes its headers with units again before the
    // imported values are plotted.
    FormShow();
}

void TDlgSeriesData::FormShow() { RefreshChart(); }

// Load has already called FormShow, and Qt sends a show event again when a minimised window is
// restored. FormShow must therefore stay safe to repeat and must not reset what the user typed.
void TDlgSeriesData::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Guarded([this] { FormShow(); });
}

bool TDlgSeriesData::eventFilter(QObject *watched, QEvent *event)
{
    // The chart fills its window.
    if (watched == VXChart && event->type() == QEvent::Resize) {
        VXChart->AutoSize();
        VXChart->PaintBox()->update();
    }
    // The resize is passed on rather than consumed, so the chart view still handles it itself.
    return QDialog::eventFilter(watched, event);
}

// Runs during painting and uses the points from the last RefreshChart. Keep it free of grid reads
// and recalculation.
void TDlgSeriesData::DrawChart(TCanvas &Canvas)
{
    if (FPoints.a.empty())
        return;
    TVXChart &c = VXChart->Chart();
    c.DrawData(Canvas, FPoints.a, c.BottomAxis(), c.LeftAxis(), true, dlNone, 1, msCircle, 5, MeasuredDataColor,
               MeasuredDataColor, false, 0);
}

// Handles links from both panels. An unknown anchor does nothing.
void TDlgSeriesData::PanelAnchorClicked(const QString &Anchor)
{
    if (Anchor == QLatin1String("opendata"))
        ImportData();
    else if (Anchor == QLatin1String("refresh"))
        RefreshChart();
}

// ---------------------------------------------------------------------------
// TDlgBE

TDlgBE::TDlgBE(QWidget *parent)
    : TDlgSeriesData(parent, tr("Calculate Barometric Efficiency (BE)"),
                     tr("<b>Calculation of the barometric efficiency</b><br>Changes of the atmospheric pressure "
                        "during a pumping test may affect the recorded water levels. The barometric efficiency (BE) "
                        "is the ratio of the change in water level in a well to the corresponding change in "
                        "atmospheric pressure, both as heads of water; it typically lies between 0.20 and 0.75."),
                     true)
{
    setObjectName(QStringLiteral("DlgBE"));
    SetHeaders(tr("Atmospheric Pressure"), tr("Water Level"));
    // The base constructor cannot do this, as ResultText has no implementation at that point. Here
    // it describes the still empty fit.
    AdvPanelResult->setText(ResultText());
}

void TDlgBE::Load(const TSeriesDataEdit &Edit)
{
    // The units are set before the grid is filled, because a change signal from the grid runs
    // Calculate, which reads them.
    Unit_P = Edit.UnitX;
    Unit_L = Edit.UnitY;
    LoadGridColumns(GridData->Grid(), Edit.ColumnX, Edit.ColumnY);
    FormShow();
}

void TDlgBE::Store(TSeriesDataEdit &Edit) const
{
    StoreGridColumns(GridData->Grid(), Edit.ColumnX, Edit.ColumnY);
    // Comes from the last Calculate, which grid changes keep current. It is NaN when the points
    // define no line, so the caller has to be ready for that.
    Edit.BE = GetBE();
}

void TDlgBE::FormShow()
{
    // Replaces the plain headers from the constructor. This must come before RefreshChart, which
    // copies them to the axes.
    SetHeaders(UnitHeader(tr("Atmospheric Pressure"), ConvTypeToDescription(Unit_P)),
               UnitHeader(tr("Water Level"), ConvTypeToDescription(Unit_L)));
    RefreshChart();
}

void TDlgBE::Calculate() { FFit = CalculateBE(FPoints.a, Unit_P, Unit_L); }

QString TDlgBE::ResultText() const { return BEResultText(FFit); }

void TDlgBE::DrawChart(TCanvas &Canvas)
{
    // The points are drawn first so that the fitted line lies on top of them.
    TDlgSeriesData::DrawChart(Canvas);
    if (FFit.Valid) {
        TVXChart &c = VXChart->Chart();
        c.DrawStraightLine(Canvas, FFit.ax, FFit.bx, c.BottomAxis(), c.LeftAxis(), clBlack, 2);
    }
}

// ---------------------------------------------------------------------------
// TDlgAtm

TDlgAtm::TDlgAtm(QWidget *parent)
    : TDlgSeriesData(parent, tr("Barometric Data"),
                     tr("<b>Calculation of the barometric efficiency</b><br>Please enter the barometric data. "
                        "Changes of the atmospheric pressure during a pumping test cause changes of the water level "
                        "in a well. For each water-level measurement an atmospheric pressure is interpolated from "
                        "these data."),
                     true)
{
    setObjectName(QStringLiteral("DlgAtm"));
    LabeledEdit2 = new QLineEdit(SidePanel);
    LabeledEdit2->setObjectName(QStringLiteral("LabeledEdit2"));
    SideForm->addRow(tr("Measured at"), LabeledEdit2);
    GridData->setTabKeyNavigation(true);
    SetHeaders(tr("Time"), tr("Atmospheric Pressure"));
    AdvPanelResult->setText(ResultText());
}

void TDlgAtm::Load(const TSeriesDataEdit &Edit)
{
    // Only the unit descriptions are kept. This dialog does not override Calculate, so it needs
    // the units for its headers and nothing else.
    s_Time = ConvTypeToDescription(Edit.UnitX);
    s_Pressure = ConvTypeToDescription(Edit.UnitY);
    LabeledEdit2->setText(Edit.Text);
    LoadGridColumns(GridData->Grid(), Edit.ColumnX, Edit.ColumnY);
    FormShow();
}

void TDlgAtm::Store(TSeriesDataEdit &Edit) const
{
    Edit.Text = LabeledEdit2->text();
    StoreGridColumns(GridData->Grid(), Edit.ColumnX, Edit.ColumnY);
}

void TDlgAtm::FormShow()
{
    SetHeaders(UnitHeader(tr("Time"), s_Time), UnitHeader(tr("Atmospheric Pressure"), s_Pressure));
    RefreshChart();
}

QString TDlgAtm::ResultText() const { return AtmResultText(); }

// ---------------------------------------------------------------------------
// TDlgTrend

TDlgTrend::TDlgTrend(QWidget *parent)
    : TDlgSeriesData(parent, tr("Calculate Trend"),
                     tr("<b>Calculation of the Trend coefficient</b><br>After the standard textbook on pumping-test "
                        "analysis: natural recharge or discharge raises or lowers the head in the aquifer. "
                        "Hydrographs observed before the test and interpolated over the pumping and recovery "
                        "periods give this rise or fall, which is used to correct the observed water levels."),
                     false)
{
    setObjectName(QStringLiteral("DlgTrend"));
    ComboWells = new QComboBox(SidePanel);
    ComboWells->setObjectName(QStringLiteral("ComboWells"));
    ComboWells->setEditable(true);
    LabeledEdit1 = new QLineEdit(SidePanel);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    SideForm->addRow(tr("Observation well"), ComboWells);
    SideForm->addRow(tr("Begin of measurements"), LabeledEdit1);
    // Overrides the top margin of 100 set by the base constructor.
    VXChart->Chart().SetMarginTop(50);
    SetHeaders(tr("Time"), tr("Water Level"));
    AdvPanelResult->setText(ResultText());
}

void TDlgTrend::Load(const TTrendEdit &Edit)
{
    Unit_L = Edit.UnitL;
    Unit_T = Edit.UnitT;
    LoadGridColumns(GridData->Grid(), Edit.ColumnX, Edit.ColumnY);
    LabeledEdit1->setText(Edit.StartTime);
    ComboWells->clear();
    ComboWells->addItems(Edit.WellNames);
    // Has to come after addItems, because filling an empty combo box selects its first entry and
    // shows that text. The box is editable, so the stored name need not be in the list.
    ComboWells->setEditText(Edit.ObservedAt);
    FormShow();
}

void TDlgTrend::Store(TTrendEdit &Edit) const
{
    StoreGridColumns(GridData->Grid(), Edit.ColumnX, Edit.ColumnY);
    Edit.StartTime = LabeledEdit1->text();
    Edit.ObservedAt = ComboWells->currentText();
}

void TDlgTrend::FormShow()
{
    SetHeaders(UnitHeader(tr("Time"), ConvTypeToDescription(Unit_T)),
               UnitHeader(tr("Water Level"), ConvTypeToDescription(Unit_L)));
    RefreshChart();
}

// The leading :: selects the free function. Without it the name would find this member, which
// takes no arguments, and the call would not compile.
void TDlgTrend::CalculateTrend() { FFit = ::CalculateTrend(FPoints.a, Unit_T, Unit_L, ConfidenceLevel); }

void TDlgTrend::ShowTrendResult() { AdvPanelResult->setText(ResultText()); }

void TDlgTrend::Calculate() { CalculateTrend(); }

QString TDlgTrend::ResultText() const { return TrendResultText(FFit, Unit_T, Unit_L); }

void TDlgTrend::DrawChart(TCanvas &Canvas)
{
    TDlgSeriesData::DrawChart(Canvas);
    if (FFit.HasLine) {
        TVXChart &c = VXChart->Chart();
        c.DrawStraightLine(Canvas, FFit.ax, FFit.bx, c.BottomAxis(), c.LeftAxis(), clBlack, 2);
    }
}

// Adds the "tTest" link to those of the base class; other anchors are handed on, so import and
// refresh keep working.
void TDlgTrend::PanelAnchorClicked(const QString &Anchor)
{
    if (Anchor != QLatin1String("tTest")) {
        TDlgSeriesData::PanelAnchorClicked(Anchor);
        return;
    }
    TTTestDetails details(QApplication::activeWindow());
    // Uses the fit from the last refresh and the same confidence level as CalculateTrend, so the
    // details agree with the result line.
    details.SetValues(FFit, ConfidenceLevel);
    details.exec();
}

// ---------------------------------------------------------------------------
// TTTestDetails

TTTestDetails::TTTestDetails(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTestDetails"));
    setWindowTitle(tr("t-Test Details"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout();
    // The order must match the list from TTestDetailValues, since SetValues pairs captions and
    // values by index.
    const QString captions[5] = {tr("Confidence Interval for t-Test [%]:"), tr("Degrees of Freedom:"),
                                 tr("t-Test Result:"), tr("Critical Value:"), tr("Pearson Correlation Coefficient:")};
    for (int i = 0; i < 5; ++i) {
        Captions[i] = new QLabel(captions[i], this);
        Values[i] = new QLabel(this);
        Values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(Captions[i], i, 0);
        grid->addWidget(Values[i], i, 1);
    }
    grid->setHorizontalSpacing(16);
    layout->addLayout(grid);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout();
    row->addStretch(1);
    row->addWidget(ok);
    layout->addLayout(row);
}

void TTTestDetails::SetValues(const TTrendFit &Fit, double Confidence)
{
    // The list must hold at least five entries, as the loop indexes it without checking its size.
    const QStringList values = TTestDetailValues(Fit, Confidence);
    for (int i = 0; i < 5; ++i)
        Values[i]->setText(values[i]);
}

// ---------------------------------------------------------------------------

namespace {

// Fills the dialog, shows it modally and, on OK, reads it back.
template <class TDialog, class TEdit> bool RunDialog(QWidget *parent, TEdit &Edit)
{
    // TDialog must be constructible from a parent widget and offer Load and Store for TEdit.
    // Without a parent, the active window is used, so the dialog opens over the window the user is
    // working in.
    TDialog dialog(parent ? parent : QApplication::activeWindow());
    dialog.Load(Edit);
    // On cancel, Store is skipped and the caller's edit keeps its old values.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Store(Edit);
    return true;
}

} // namespace

bool ShowSeriesDataDialog(TSeriesDataEdit &Edit, QWidget *parent)
{
    if (Edit.Dialog == TSeriesDataDialog::BarometricEfficiency)
        return RunDialog<TDlgBE>(parent, Edit);
    // Any dialog kind other than BarometricEfficiency ends up here.
    return RunDialog<TDlgAtm>(parent, Edit);
}

bool ShowTrendDialog(TTrendEdit &Edit, QWidget *parent) { return RunDialog<TDlgTrend>(parent, Edit); }
