/*
 * Sets up the diagnostic chart of a pumping-test analysis and draws its data sets and their
 * derivatives as markers. InitDiagnosticChart gives the fixed look, SetDiagnosticAxes then takes
 * ranges and captions from the analysis, and DrawDiagnosticChart hands each draw to a short-lived
 * painter. In the superposition view the painter computes the points itself, records their
 * extremes while drawing and fits the left axis afterwards, so its caller may have to repaint. The
 * flow-regime grid depends on the final axis ranges and plot size, because its angle is measured
 * on paper.
 */
#include "analysis/diagnostic_chart.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "canvas/canvas.h"
#include "chart/axis_limits.h"
#include "chart/draw_helpers.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/mrv_tools.h"
#include "model/project.h"
#include "model/units.h"
#include "solutions/flow_regimes.h"

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("TDiagnosticChart", text); }

constexpr double Inf = std::numeric_limits<double>::infinity();

// The decades (or units on a linear axis) an axis spans.
double Span(const TVXAxis &axis)
{
    // On a logarithmic axis 1 to 10000 spans 4; both limits must be above 0 there.
    return axis.Log() ? std::log10(axis.Max()) - std::log10(axis.Min()) : axis.Max() - axis.Min();
}

// Gives -1 for a matrix without rows.
int LastRow(const TMtx &m) { return static_cast<int>(m.rows()) - 1; }

// Draws the diagnostic data of one analysis; keeps the trackers of the
// superposition plot.
class TDiagnosticPaint {
public:
    TDiagnosticPaint(TVXChart &chart, const TProject *project, TAnalysis *a, TCanvas &canvas,
                     const TDiagnosticView &view)
        : FChart(chart), FProject(project), A(a), FCanvas(canvas), FView(view)
    {
    }

    bool Run();

private:
    // The set's marker style with the analysis's marker size.
    TPointerStyle Style(const TAnalysisDatalist *set) const;
    void Markers(const TMtx &m, int yCol, int first, int last, const TPointerStyle &style, TMarkerShape shape);
    void DrawData(TAnalysisDatalist *set, const TMtx &q);
    void DrawDerivative(TAnalysisDatalist *set);
    void Track(double x, double y)
    {
        FMinX = std::min(FMinX, x);
        FMaxX = std::max(FMaxX, x);
        FMinY = std::min(FMinY, y);
        FMaxY = std::max(FMaxY, y);
    }
    // Used where time and value are tracked apart, since a row can have a usable time but a value
    // that a logarithmic axis can't show.
    void TrackY(double y)
    {
        FMinY = std::min(FMinY, y);
        FMaxY = std::max(FMaxY, y);
    }

    TVXChart &FChart;
    const TProject *FProject;
    TAnalysis *A;
    TCanvas &FCanvas;
    TDiagnosticView FView;
    // The extremes start reversed, so the first tracked value replaces both ends. If nothing is
    // tracked they stay infinite, which Run takes as the sign to leave the axis alone.
    double FMinX = Inf, FMaxX = -Inf, FMinY = Inf, FMaxY = -Inf;
};

TPointerStyle TDiagnosticPaint::Style(const TAnalysisDatalist *set) const
{
    TPointerStyle style(clBlack, A->MarkerSize(), msCircle);
    const TWell *well = set->Datalist() ? set->Datalist()->Well() : nullptr;
    if (FProject && well)
        if (const TPointerStyle *own = FProject->GetPointerStyle(well))
            style.Assign(own);
    // Set again after Assign, so that the analysis's marker size wins over the size in the well's
    // own style.
    style.SetSize(A->MarkerSize());
    return style;
}

void TDiagnosticPaint::Markers(const TMtx &m, int yCol, int first, int last, const TPointerStyle &style,
                               TMarkerShape shape)
{
    FChart.DrawData(FCanvas, m, 0, yCol, first, last, FChart.BottomAxis(), FChart.LeftAxis(), true, dlNone, 1,
                    shape, style.Size(), style.Color(), style.Color(), false, clBlack, false);
}

void TDiagnosticPaint::DrawData(TAnalysisDatalist *set, const TMtx &q)
{
    // Column 0 holds the time, column 1 the drawdown and column 2, where present, the derivative.
    const TMtx &mtx = set->Mtx();
    if (mtx.rows() == 0 || mtx.cols() < 2)
        return;
    const TPointerStyle style = Style(set);
    // With the plain view the stored values are drawn as they are; DrawDerivative adds the
    // derivative in a later pass.
    if (!FView.VariableQ) {
        Markers(mtx, 1, 0, LastRow(mtx), style, style.Style());
        return;
    }
    const TVec times = mtx.col(0);
    const TVec drawdowns = mtx.col(1);
    TVec x, y;
    if (!SuperpositionTime(times, drawdowns, q, FView.IncludeRecovery, x, y) || x.size() == 0)
        return;
    const auto n = x.size();
    // Same column layout as a data set's matrix, so that Markers and CalcDerivative can work on
    // it.
    TMtx m(n, 3);
    m.col(0) = x;
    m.col(1) = y;
    // Rows that get no derivative keep NaN and fail the isfinite test below.
    m.col(2).setConstant(std::numeric_limits<double>::quiet_NaN());
    // Only values above 0 count towards the range, as it ends up on a logarithmic axis; a NaN
    // fails the comparison too.
    for (Eigen::Index i = 0; i < n; ++i)
        if (y[i] > 0)
            TrackY(y[i]);
    // NaN rows (no step) are left out of the least and greatest time.
    for (Eigen::Index i = 0; i < n; ++i)
        if (std::isfinite(x[i])) {
            FMinX = std::min(FMinX, x[i]);
            FMaxX = std::max(FMaxX, x[i]);
        }
    Markers(m, 1, 0, LastRow(m), style, style.Style());
    // Either one derivative setting of the analysis serves all sets, or each set uses its own.
    const TDerivSetting &deriv = A->SameDeriv() ? *A->DerivSetting() : set->DerivSetting();
    CalcDerivative(m, true, deriv.Method(), deriv.LSpacing());
    // The first and last rows are left out, matching the rows drawn below: with n = 5 these are
    // rows 1 to 3.
    for (Eigen::Index i = 1; i + 1 < n; ++i)
        if (std::isfinite(m(i, 2)) && m(i, 2) > 0)
            TrackY(m(i, 2));
    Markers(m, 2, 1, LastRow(m) - 1, style, style.Style());
}

void TDiagnosticPaint::DrawDerivative(TAnalysisDatalist *set)
{
    const TMtx &mtx = set->Mtx();
    // Three rows are the least that leave an inner one to draw, and the derivative needs a third
    // column.
    if (mtx.rows() <= 2 || mtx.cols() < 3)
        return;
    // The data marker with a cross over it.
    const TPointerStyle style = Style(set);
    Markers(mtx, 2, 1, LastRow(mtx) - 1, style, style.Style());
    Markers(mtx, 2, 1, LastRow(mtx) - 1, style, msCross);
}

bool TDiagnosticPaint::Run()
{
    auto *test = dynamic_cast<TPumptest *>(A->Test());
    if (!test)
        return false;
    // The first discharge series in length³ per time unit of the test.
    TMtx q;
    if (TTimeDischarge *series = test->DischargeSeries(0)) {
        // Refreshed first, so that the matrix read next is up to date. The scaling below then
        // changes only the local q.
        series->RefreshMTX();
        q = series->MTX();
        if (q.cols() >= 2) {
            // l is the number of test length units in a metre, so l³ turns m³ into length³, and
            // dividing by the length of a second in test time units turns "per second" into "per
            // time unit". For 1 l/s with metres and days: 0.001 · 1 / (1/86400) = 86.4 m³/d.
            const double l = Convert(1, Units::m, test->Unit_L());
            const double factor =
                Convert(1, test->Unit_Dis(), Units::m3_s) * l * l * l / Convert(1, Units::s, test->Unit_T());
            q.col(1) *= factor;
        }
    }
    // Without a discharge series q is still empty here; DrawData passes it on and draws nothing if
    // no superposition times result.
    for (int i = 0; i < A->Count(); ++i)
        DrawData(A->Datalist(i), q);
    // The derivatives come in a second pass and so lie over the drawdowns of all sets. The
    // superposition view has drawn its own in DrawData.
    if (!FView.VariableQ) {
        for (int i = 0; i < A->Count(); ++i)
            DrawDerivative(A->Datalist(i));
        return false;
    }
    TVXVertAxis &left = FChart.LeftAxis();
    // Finite extremes mean that at least one time and one positive value were tracked. The times
    // serve only as this check; the bottom axis keeps its range.
    if (!left.Log() || !std::isfinite(FMinX) || !std::isfinite(FMaxX) || !std::isfinite(FMinY) ||
        !std::isfinite(FMaxY))
        return false;
    const double lo = DecadeFloor(FMinY), hi = DecadeCeil(FMaxY);
    bool changed = false;
    // Each limit is set only when it differs. The repaint that follows a change finds the same
    // limits for the same data and returns false, so redrawing comes to rest.
    if (left.Min() != lo) {
        left.SetMin(lo);
        changed = true;
    }
    if (left.Max() != hi) {
        left.SetMax(hi);
        changed = true;
    }
    return changed;
}

} // namespace

void InitDiagnosticChart(TVXChart &Chart)
{
    Chart.SetChartWidthAuto(true);
    Chart.SetChartHeightAuto(true);
    Chart.SetMarginLeft(200);
    Chart.SetMarginTop(100);
    Chart.SetMarginRight(100);
    Chart.SetMarginBottom(100);
    Chart.SetChartColor(clWhite);
    Chart.SetLegendVisible(false);
    Chart.SetQDiagram(false);

    TVXHorzAxis &bottom = Chart.BottomAxis();
    bottom.SetVisible(true);
    bottom.SetLog(true);
    bottom.SetCaption(QStringLiteral("t"));
    bottom.SetLabelPos(lpdown);
    bottom.SetMainGrid(true);
    bottom.SetMinGrid(true);
    bottom.SetShowCaption(true);
    // A starting range of four decades, until SetDiagnosticAxes puts in the analysis's own.
    bottom.SetMin(1);
    bottom.SetMax(10000);
    bottom.SetLabelFormat(QStringLiteral("0E-0"));

    TVXVertAxis &left = Chart.LeftAxis();
    left.SetVisible(true);
    left.SetLog(true);
    left.SetCaption(QStringLiteral("s"));
    // Drawdown grows downwards; FlowRegimeGridAngle reads this flag to turn its lines the right
    // way.
    left.SetInvert(true);
    left.SetMainGrid(true);
    left.SetMinGrid(true);
    left.SetShowCaption(true);
    left.SetMin(1);
    left.SetMax(100);
    left.SetLabelFormat(QStringLiteral("0E-0"));

    Chart.TopAxis().SetVisible(false);
}

void SetDiagnosticAxes(TVXChart &Chart, const TAnalysis *A, const TDiagnosticView &View)
{
    if (!A)
        return;
    TVXVertAxis &left = Chart.LeftAxis();
    TVXHorzAxis &bottom = Chart.BottomAxis();
    if (left.Log()) {
        left.SetMax(DecadeCeil(A->MaxDiagnosticDrawdown()));
        left.SetMin(DecadeFloor(A->MinDiagnosticDrawdown()));
        left.SetLabelFormat(QStringLiteral("0E-0"));
    } else {
        // From 0 in round ticks.
        double min = 0, max = 1;
        ZeroBasedAxisLimits(0, A->MaxDiagnosticDrawdown(), left.DrawnSegmentCount(), min, max);
        left.SetMax(max);
        left.SetMin(min);
        left.SetLabelFormat(QStringLiteral("###0.###"));
    }
    // The time axis gets whole-decade limits whether the left axis is logarithmic or linear.
    bottom.SetMax(DecadeCeil(A->MaxDiagnosticTime()));
    bottom.SetMin(DecadeFloor(A->MinDiagnosticTime()));
    left.SetCaption(View.VariableQ ? Tr(QT_TRANSLATE_NOOP("TDiagnosticChart", "s/Q")) : QStringLiteral("s"));
    bottom.SetCaption(View.VariableQ ? Tr(QT_TRANSLATE_NOOP("TDiagnosticChart", "adjusted t")) : QStringLiteral("t"));
    const TFlowRegimes *regimes = A->FlowRegimes();
    // A regime's slope is in decades per decade, so its lines replace the ordinary grid only when
    // both axes are logarithmic. Otherwise, or without a regime, the ordinary grid is switched
    // back on.
    const bool regimeGrid = left.Log() && bottom.Log() && regimes && regimes->FlowRegime() != frNone;
    left.SetMainGrid(!regimeGrid);
    left.SetMinGrid(!regimeGrid);
    bottom.SetMainGrid(!regimeGrid);
    bottom.SetMinGrid(!regimeGrid);
}

void FinishDiagnosticLayout(TVXChart &Chart, const TDiagnosticView &View)
{
    // Works on the ranges set by SetDiagnosticAxes and on the chart's current size, so it has to
    // come after both.
    if (View.Isometric)
        Chart.MakeIsometric(Chart.BottomAxis(), Chart.LeftAxis());
}

bool DrawDiagnosticChart(TVXChart &Chart, const TProject *Project, TAnalysis *A, TCanvas &Canvas,
                         const TDiagnosticView &View)
{
    if (!A || !A->Test() || !A->Test()->IsPumptest())
        return false;
    // A new painter for each draw, so extremes from an earlier one never carry over.
    return TDiagnosticPaint(Chart, Project, A, Canvas, View).Run();
}

double FlowRegimeGridAngle(TVXChart &Chart, double Slope)
{
    if (std::isnan(Slope))
        return std::numeric_limits<double>::quiet_NaN();
    QPoint topLeft, bottomRight;
    Chart.GetPlotRect(&Chart.LeftAxis(), topLeft, bottomRight);
    // Example: 4 decades over a width of 1600 and 2 decades over a height of 800 give c = 4 / 1600
    // · 800 / 2 = 1, as a decade is equally long both ways. A slope of 1 is then 45°, or -45° on
    // an inverted axis.
    const double width = double(bottomRight.x()) - topLeft.x();
    const double height = double(bottomRight.y()) - topLeft.y();
    // Turns a slope in decades per decade into a slope on paper.
    const double c = Span(Chart.BottomAxis()) / width * height / Span(Chart.LeftAxis());
    // On an inverted axis rising values run down the paper, so the sign turns.
    const double slope = Chart.LeftAxis().Invert() ? -Slope : Slope;
    return std::atan(slope * c) * 180.0 / std::numbers::pi;
}

void DrawFlowRegimeGrid(TVXChart &Chart, const TAnalysis *A, TCanvas &Canvas)
{
    const TFlowRegimes *regimes = A ? A->FlowRegimes() : nullptr;
    if (!regimes || regimes->FlowRegime() == frNone || !Chart.LeftAxis().Log())
        return;
    const double angle = FlowRegimeGridAngle(Chart, regimes->Slope());
    // A regime whose slope is NaN gives a NaN angle and no grid.
    if (std::isfinite(angle))
        Chart.DrawGrid(Canvas, angle, FlowRegimeGridDistance, TColor(0xFF0000), FlowRegimeGridWidth);
}
