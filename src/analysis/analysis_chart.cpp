#include "analysis/analysis_chart.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <deque>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_settings.h"
#include "analysis/fit_thread.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysis/step_analyses.h"
#include "canvas/canvas.h"
#include "canvas/recording_canvas.h"
#include "chart/axis_limits.h"
#include "chart/draw_helpers.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/mrv_tools.h"
#include "model/pointer_styles.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/fracture_methods.h"
#include "solutions/hemker_solution.h"
#include "solutions/horizontal_well_method.h"
#include "solutions/leaky_methods.h"
#include "solutions/method.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/typecurves.h"
#include "solutions/unconfined_methods.h"
#include "solutions/wellbore_methods.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Mantissas of the automatic limits of an axis whose other limit is fixed.
constexpr std::array<double, 5> TimeMantissas{1, 2, 3, 5, 7};

template <class M> bool Is(const TMethod *m) { return dynamic_cast<const M *>(m) != nullptr; }

const TWell *WellOfSeries(const TDatalist *list) { return list ? list->Well() : nullptr; }

// The well of the test's first discharge series: the pumping well.
const TWell *PumpingWell(const TTest *test)
{
    const TMRVObjectlist *q = test ? test->DischargeList() : nullptr;
    if (!q || q->Count() == 0)
        return nullptr;
    return WellOfSeries(static_cast<const TDatalist *>(q->Items(0)));
}

// A parameter of a data set by its short name, in SI for the units given
// (NoUnit: the value as it stands); NaN when the set has none.
double ParamByName(const TAnalysisDatalist *AL, const QString &shortName, TConvType unit = CIllegalConvType)
{
    const TVXObjectList &params = AL->MethodParams();
    for (int i = 0; i < params.Count(); ++i) {
        const TMethodParam &p = MethodParamAt(params, i);
        if (p.ShortName() != shortName)
            continue;
        if (unit == CIllegalConvType || !CompatibleConversionTypes(p.ValueUnit(), unit))
            return p.Value();
        return p.ValueAs(unit);
    }
    return NaN;
}

double LengthInMetres(const TTest *test, double v) { return Convert(v, test->Unit_L(), Units::m); }

// The distance of two wells in metres; NaN when one is missing.
double WellDistance(const TWell *a, const TWell *b)
{
    return a && b ? a->GetWellDistance(b, nullptr) : NaN;
}

// The whole painting of one analysis: the legend and the default styles
// live as long as the paint.
class TPaint {
public:
    TPaint(TVXChart &chart, const TProject *project, TAnalysis *a, TCanvas &canvas, bool hideFitLine)
        : FChart(chart), FProject(project), A(a), FCanvas(canvas), FHideFitLine(hideFitLine),
          FModels(!FitThreadRunning())
    {
    }

    void Run();
    // The legend Run draws, without drawing or computing curves.
    std::vector<TLegendEntry> Legend();

private:
    // --- Styles and legend ---------------------------------------------------
    // The style number Offset wells past the well's own (0 data, 1 observed
    // data, 2 derivative), or a default style for a well that is not in the
    // project's list, or when there are no styles.
    TPointerStyle *Style(const TWell *well, int offset);
    // The style with its size set to A's marker size.
    TPointerStyle *Prepare(TPointerStyle *style)
    {
        style->SetSize(A->MarkerSize());
        return style;
    }
    // The legend name of a series: its well's name, the series' own name for
    // a well that is not in the project.
    QString Name(const TDatalist *list) const;
    void AddLegend(const QString &name, const TPointerStyle *style) { FLegend.push_back({name, style}); }
    TColor CurveColor(const TPointerStyle *style, bool derivative) const
    {
        if (::TypecurveColor && style)
            return style->Color();
        return derivative ? clGreen : clBlack;
    }

    // --- Drawing through the chart ---------------------------------------------
    void Markers(const TMtx &m, int x, int y, int first, int last, const TPointerStyle *s, bool always = false)
    {
        if (FLegendOnly)
            return;
        FChart.DrawData(FCanvas, m, x, y, first, last, FChart.TopAxis(), FChart.LeftAxis(),
                        always || A->DrawDatapoints(), dlNone, A->LineWidth(), s->Style(), s->Size(), s->Color(),
                        clBlack, false, clNone, false);
    }
    void Line(const TMtx &m, int x, int y, int first, int last, TColor color, int width,
              const TPointerStyle *s = nullptr, bool points = false, bool origin = false)
    {
        if (FLegendOnly)
            return;
        FChart.DrawData(FCanvas, m, x, y, first, last, FChart.TopAxis(), FChart.LeftAxis(), points && s, dlLine,
                        width, s ? s->Style() : msCircle, s ? s->Size() : 0, s ? s->Color() : clBlack, color, false,
                        clNone, origin);
    }
    void StraightLine(double a, double b)
    {
        if (FLegendOnly)
            return;
        const TVXHorzAxis &top = FChart.TopAxis();
        const TVXVertAxis &left = FChart.LeftAxis();
        // A slug test's line over linear time starts at time 0: before it
        // there is no change in water level.
        if (!A->Test()->IsSlugtest() || top.Log() || !(top.Min() < 0) || !(top.Max() > 0)) {
            FChart.DrawStraightLine(FCanvas, a, b, top, left, clBlack, A->LineWidth());
            return;
        }
        // From time 0 to the axis's end, cut where it leaves a band three
        // plot heights high around the y range (as DrawStraightLine cuts it),
        // so that its ends stay finite on a logarithmic axis.
        const auto axisValue = [&](double v) { return left.Log() ? std::log10(v) : v; };
        const double ymin = axisValue(left.Min()), ymax = axisValue(left.Max());
        if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(ymin) || !std::isfinite(ymax))
            return;
        const double span = std::abs(ymax - ymin);
        const double lo = std::min(ymin, ymax) - span, hi = std::max(ymin, ymax) + span;
        double xa = 0, xb = top.Max();
        const auto cut = [&](double &x) {
            const double y = a * x + b;
            if (y < lo)
                x = (lo - b) / a;
            else if (y > hi)
                x = (hi - b) / a;
        };
        const double ya = a * xa + b, yb = a * xb + b;
        if ((ya < lo && yb < lo) || (ya > hi && yb > hi))
            return;
        cut(xa);
        cut(xb);
        const auto world = [&](double x) {
            const double y = a * x + b;
            return left.Log() ? std::pow(10.0, y) : y;
        };
        FChart.DrawLine(FCanvas, xa, world(xa), xb, world(xb), top, left, psSolid, A->LineWidth(), clBlack);
    }
    bool LogSlug() const { return A->Test()->IsSlugtest() && FChart.LeftAxis().Log(); }
    static int Last(const TMtx &m) { return static_cast<int>(m.rows()) - 1; }

    // --- The plots -------------------------------------------------------------
    void Prepare();
    bool WithLines() const;
    // The data and curves of the view the analysis shows (or their legend
    // entries alone, while FLegendOnly).
    void DrawView();
    void DrawTimeView(bool symbolsBehind);
    void DrawDimlessView(bool symbolsBehind);
    void DrawTimeData(int index);
    void DrawTimeDerivative(int index);
    void DrawTimeCurves(int index);
    void DrawDischargeSeries();
    void DrawStepTestData();
    void DrawDimlessData(int index);
    void DrawTypecurves();
    void DrawMatchedCurve(int index);
    // Computes a type curve into m and draws it (with its label); false when
    // the computation failed.
    bool DrawTypecurve(const TTypecurve &curve, TMtx &m, double xScale, bool withPenStyle);

    TVXChart &FChart;
    const TProject *FProject;
    TAnalysis *A;
    TCanvas &FCanvas;
    bool FHideFitLine;
    // Model curves are computed only while no fit runs.
    bool FModels;
    // Only the legend is gathered: nothing is drawn, no curve computed.
    bool FLegendOnly = false;
    std::vector<TLegendItem> FLegend;
    std::deque<TPointerStyle> FDefaultStyles;
};

TPointerStyle *TPaint::Style(const TWell *well, int offset)
{
    const TPointerStyleList *styles = FProject ? FProject->PointerStyleList() : nullptr;
    const int i = FProject && well ? FProject->GetPointerStyleIndex(well) : -1;
    const int n = FProject && FProject->Wells() ? FProject->Wells()->Count() : 0;
    const int m = styles ? styles->Count() : 0;
    if (i >= 0 && m > 0) {
        const long long k = (static_cast<long long>(i) + static_cast<long long>(offset) * n) % m;
        return styles->Items(static_cast<int>(k));
    }
    // A default style per kind: black data, grey observed data, green
    // derivatives.
    const TColor colors[] = {clBlack, clGray, clGreen};
    FDefaultStyles.emplace_back(colors[std::clamp(offset, 0, 2)], A->MarkerSize(), msCircle);
    return &FDefaultStyles.back();
}

QString TPaint::Name(const TDatalist *list) const
{
    const TWell *well = WellOfSeries(list);
    if (well && FProject && FProject->GetPointerStyleIndex(well) >= 0)
        return well->Name();
    return list ? list->Name() : QString();
}

void TPaint::Run()
{
    Prepare();

    // The fit line: on a report page the painter draws the straight lines
    // itself; the chart's interactive line is hidden meanwhile.
    const bool fitLine = A->HasFitLine();
    const bool fitLineVisible = FChart.FitLine().Visible();
    if (fitLine) {
        if (FHideFitLine)
            FChart.FitLine().SetVisible(false);
        if (A->LegayMethodID() == LegacyMethod::CooperJacob2 && A->Count() > 1) {
            const TAnalysisDatalist *first = A->Datalist(0);
            for (int i = 1; i < A->Count(); ++i) {
                TAnalysisDatalist *set = A->Datalist(i);
                if (set->ParamCount() > 2 && first->ParamCount() > 2)
                    set->Param(2)->SetValue(first->Param(2)->Value());
            }
        }
    }
    struct TRestore {
        TVXChart &Chart;
        bool Active, Visible;
        ~TRestore()
        {
            if (Active)
                Chart.FitLine().SetVisible(Visible);
        }
    } restore{FChart, fitLine, fitLineVisible};

    DrawView();
    FChart.DrawLegend(FCanvas, FLegend, WithLines(), A->LineWidth());
}

void TPaint::DrawView()
{
    // A slug test's fitted curve lies among many markers of a dense
    // record: it is drawn over them, as its fitted straight line is.
    const bool symbolsBehind = ::SymbolsBehind || (A->Test() && A->Test()->IsSlugtest());
    if (dynamic_cast<TSpecCap *>(A))
        DrawStepTestData();
    else if (!A->Dimless() || A->TimeDrawdown())
        DrawTimeView(symbolsBehind);
    else
        DrawDimlessView(symbolsBehind);
}

bool TPaint::WithLines() const
{
    return ::TypecurveColor &&
           (A->MarkerSize() == 0 || (A->TimeDrawdown() && A->DrawWaterlevelLine()) || A->IsPrediction());
}

std::vector<TLegendEntry> TPaint::Legend()
{
    // The entries come in the order Run adds them, by the same paths.
    FLegendOnly = true;
    DrawView();
    return TVXChart::LegendEntries(FLegend, WithLines());
}

void TPaint::Prepare()
{
    if (A->IsLegacy() || !FModels)
        return;
    TMethod *method = A->Method();
    if (auto *moench = dynamic_cast<TMoenchDoublePorosity *>(method)) {
        moench->SetBlockGeometry(A->BlockGeometry());
        moench->SetFlowState(A->FlowState());
    } else if (auto *hemker = dynamic_cast<THemker *>(method)) {
        A->SyncMLMethod(false);
        if (A->Count() > 0)
            hemker->SetConceptModelFromParamslist(&A->Datalist(0)->MethodParams());
        hemker->ReadModel([&](const THemkerSolution &model) { A->HS()->Assign(&model); });
        A->SyncLayers();
    }
}

// --- Time view -----------------------------------------------------------------

void TPaint::DrawTimeView(bool symbolsBehind)
{
    const int n = A->Count();
    auto data = [&] {
        if (A->ViewData())
            for (int i = 0; i < n; ++i)
                DrawTimeData(i);
    };
    auto derivative = [&] {
        if (A->ViewDataDerivation())
            for (int i = 0; i < n; ++i)
                DrawTimeDerivative(i);
    };
    auto curves = [&] {
        if ((A->ViewTypecurve() || A->ViewTypecurveDerivation()) && !A->TimeDrawdown())
            for (int i = 0; i < n; ++i)
                DrawTimeCurves(i);
    };
    if (symbolsBehind) {
        data();
        derivative();
        curves();
    } else {
        curves();
        data();
        derivative();
    }
    if (A->TimeDrawdown() && A->ViewDischarge())
        DrawDischargeSeries();
}

void TPaint::DrawTimeData(int index)
{
    TAnalysisDatalist *set = A->Datalist(index);
    const TMtx &mtx = set->Mtx();
    if (mtx.rows() == 0)
        return;
    TTest *test = A->Test();
    const TWell *well = WellOfSeries(set->Datalist());
    const TPointerStyle *style = Prepare(Style(well, 0));
    AddLegend(Name(set->Datalist()), style);
    if (FLegendOnly) {
        if (A->TimeDrawdown() && A->DrawMeasuredData())
            AddLegend(Name(set->Datalist()) + QCoreApplication::translate("TAnalysisChart", " (Obs. data)"),
                      Prepare(Style(well, 1)));
        return;
    }

    const bool waterlevelLine = A->TimeDrawdown() && A->DrawWaterlevelLine();
    if (waterlevelLine && test->IsPumptest()) {
        Line(mtx, 0, 1, 0, Last(mtx), CurveColor(style, false), A->LineWidth(), style, A->DrawDatapoints(), true);
    } else if (waterlevelLine) {
        // A slug test's line starts at the initial displacement.
        TMtx m(mtx.rows() + 1, mtx.cols());
        m.row(0).setZero();
        m(0, 1) = test->InitalChange();
        m.bottomRows(mtx.rows()) = mtx;
        Line(m, 0, 1, 0, Last(m), clBlack, A->LineWidth(), style, A->DrawDatapoints(), false);
    } else if (A->IsLegacy()) {
        TMtx m;
        bool made = false;
        switch (A->LegayMethodID()) {
        case LegacyMethod::CooperJacob1: made = A->MakeCJ1MTX(&m, index, true); break;
        case LegacyMethod::CooperJacob2: made = A->MakeCJ2MTX(&m, index); break;
        case LegacyMethod::CooperJacob3: made = A->MakeCJ3MTX(&m, index, true); break;
        case LegacyMethod::TheisRecovery: made = A->MakeRecoveryMTX(&m, index); break;
        default: break;
        }
        if (made)
            Markers(m, 0, 1, 0, Last(m), style);
    } else if (LogSlug()) {
        TMtx m = mtx;
        m.col(1) = m.col(1).cwiseAbs();
        Markers(m, 0, 1, 0, Last(m), style);
    } else {
        Markers(mtx, 0, 1, 0, Last(mtx), style);
    }

    if (A->TimeDrawdown() && A->DrawMeasuredData()) {
        const TPointerStyle *obs = Prepare(Style(well, 1));
        AddLegend(Name(set->Datalist()) + QCoreApplication::translate("TAnalysisChart", " (Obs. data)"), obs);
        TMtx m;
        set->MakeDataMtx(A->TimeRange(), A->TimeStart(), A->TimeEnd(), &m);
        if (A->DrawWaterlevelLine())
            Line(m, 0, 1, 0, Last(m), CurveColor(obs, false), A->LineWidth(), obs, A->DrawDatapoints(), true);
        else
            Markers(m, 0, 1, 0, Last(m), obs);
    }
}

void TPaint::DrawTimeDerivative(int index)
{
    TAnalysisDatalist *set = A->Datalist(index);
    const TMtx &mtx = set->Mtx();
    if (mtx.rows() <= 2 || mtx.cols() < 3)
        return;
    const TPointerStyle *style = Prepare(Style(WellOfSeries(set->Datalist()), 2));
    AddLegend(Name(set->Datalist()) + QCoreApplication::translate("TAnalysisChart", " (Derivative)"), style);
    Markers(mtx, 0, 2, 1, Last(mtx) - 1, style);
}

void TPaint::DrawTimeCurves(int index)
{
    TAnalysisDatalist *set = A->Datalist(index);
    TTest *test = A->Test();
    const bool prediction = A->IsPrediction();
    if (set->Mtx().rows() <= 1 && !prediction)
        return;
    TPointerStyle *style = Style(WellOfSeries(set->Datalist()), 0);
    double a = NaN, b = NaN;

    if (test->IsSlugtest() && test->GetLineParams(A, set, a, b)) {
        StraightLine(a, b);
        return;
    }
    if (A->IsLegacy()) {
        const bool active = set == A->ActiveList();
        if (A->LegayMethodID() == LegacyMethod::CooperJacob2) {
            if (FHideFitLine && active && test->GetLineParams(A, set, a, b))
                StraightLine(a, b);
            return;
        }
        if (!active || FHideFitLine) {
            if (test->GetLineParams(A, set, a, b))
                StraightLine(a, b);
            return;
        }
        // The active set's line is the interactive fit line: mark where
        // the Cooper-Jacob condition starts to hold.
        if (FLegendOnly)
            return;
        if (auto *pumptest = dynamic_cast<TPumptest *>(test)) {
            const double x = pumptest->GetCJCondition(A, set);
            if (x > 0)
                FChart.DrawVerticalLine(FCanvas, x, FChart.TopAxis(), FChart.LeftAxis(), clBlue, 1, psDot);
        }
        return;
    }
    if (!FModels)
        return;

    // One time per millimetre of chart width, within the set's time span.
    TVec times;
    FChart.TopAxis().RangeValues(&times, FChart.ChartWidth(), 10);
    Eigen::Index first = 0, count = times.size();
    if (!prediction) {
        const double lo = set->MinTime(false), hi = set->MaxTime();
        while (first < times.size() && !(times[first] >= lo))
            ++first;
        count = 0;
        while (first + count < times.size() && times[first + count] <= hi)
            ++count;
    }
    if (count == 0)
        return;
    if (FLegendOnly) {
        // A prediction's wells enter the legend with their curves.
        if (prediction && A->ViewTypecurve()) {
            style->SetSize(0);
            AddLegend(Name(set->Datalist()), style);
        }
        return;
    }
    const bool withDerivation = A->ViewTypecurveDerivation();
    TMtx m = TMtx::Zero(count, withDerivation ? 3 : 2);
    m.col(0) = times.segment(first, count);
    if (!test->GetTypeCurveDrawdown(A, set, &m, withDerivation, true))
        return;
    if (A->ViewTypecurve()) {
        if (LogSlug())
            m.col(1) = m.col(1).cwiseAbs();
        Line(m, 0, 1, 0, Last(m), CurveColor(style, false), A->LineWidth());
        if (prediction) {
            // A prediction has no data points: its wells enter the legend here.
            style->SetSize(0);
            AddLegend(Name(set->Datalist()), style);
        }
    }
    if (withDerivation && m.cols() > 2)
        Line(m, 0, 2, 1, Last(m) - 1, CurveColor(style, true), A->LineWidth());
}

void TPaint::DrawDischargeSeries()
{
    const TMRVObjectlist *list = A->Test()->IsPumptest() ? A->Test()->DischargeList() : nullptr;
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        auto *series = static_cast<TDatalist *>(list->Items(i));
        const TPointerStyle *style = Prepare(Style(series->Well(), 0));
        const QString name = Name(series);
        if (std::none_of(FLegend.begin(), FLegend.end(), [&](const TLegendItem &e) { return e.Text == name; }))
            AddLegend(name, style);
        if (FLegendOnly)
            continue;
        series->RefreshMTX();
        FChart.DrawData(FCanvas, series->MTX(), 0, 1, 0, Last(series->MTX()), FChart.TopAxis(), FChart.QAxis(),
                        A->DrawDatapoints(), dlHistogram, A->LineWidth(), style->Style(), style->Size(),
                        style->Color(), clBlack, A->FillQ(), A->FillQColor(), false);
    }
}

// --- Step tests ------------------------------------------------------------------

void TPaint::DrawStepTestData()
{
    auto *pumptest = dynamic_cast<TPumptest *>(A->Test());
    if (!pumptest)
        return;
    TDischargeWaterlevel *dwl = pumptest->DischargeWaterlevel();
    if (!dwl)
        return;
    const TPointerStyle *style = Prepare(Style(dwl->Well(), 0));
    AddLegend(Name(dwl), style);
    if (FLegendOnly)
        return;
    dwl->RefreshMTX();
    if (A->ViewData()) {
        if (auto *efficiency = dynamic_cast<TWellEfficiency *>(A)) {
            TMtx m;
            efficiency->MakeLineMtx(&m, FChart.TopAxis().Min(), FChart.TopAxis().Max());
            Line(m, 0, 1, 0, Last(m), clBlack, A->LineWidth());
            if (efficiency->ShowThreshold())
                FChart.DrawPOI(FCanvas, efficiency->ThresholdQ(), efficiency->GetEfficiency(efficiency->ThresholdQ()));
        } else if (dynamic_cast<TWellLosses *>(A)) {
            TMtx m;
            pumptest->MakeWellLossesMtx(&m);
            Markers(m, 0, 1, 0, Last(m), style, true);
        } else {
            Markers(dwl->MTX(), 0, 2, 0, Last(dwl->MTX()), style, true);
        }
    }
    double a = NaN, b = NaN;
    if (FHideFitLine && pumptest->GetLineParams(A, nullptr, a, b))
        StraightLine(a, b);
}

// --- Dimensionless view ------------------------------------------------------------

void TPaint::DrawDimlessView(bool symbolsBehind)
{
    const int n = A->Count();
    auto data = [&] {
        if (A->ViewData() || A->ViewDataDerivation())
            for (int i = 0; i < n; ++i)
                DrawDimlessData(i);
    };
    auto matched = [&] {
        if (A->ViewTypecurve() || A->ViewTypecurveDerivation())
            for (int i = 0; i < n; ++i)
                DrawMatchedCurve(i);
    };
    if (symbolsBehind) {
        data();
        DrawTypecurves();
        matched();
    } else {
        DrawTypecurves();
        matched();
        data();
    }
}

void TPaint::DrawDimlessData(int index)
{
    TAnalysisDatalist *set = A->Datalist(index);
    if (set->Mtx().rows() == 0)
        return;
    const TWell *well = WellOfSeries(set->Datalist());
    const TPointerStyle *style = Prepare(Style(well, 0));
    AddLegend(Name(set->Datalist()), style);
    TVec td, sd;
    if (!A->GetDimlessData(set, &td, &sd) || td.size() != sd.size())
        return;
    if (FLegendOnly) {
        if (A->ViewDataDerivation())
            AddLegend(Name(set->Datalist()) + QCoreApplication::translate("TAnalysisChart", " (Derivative)"),
                      Prepare(Style(well, 2)));
        return;
    }
    TMtx m = TMtx::Zero(td.size(), A->ViewDataDerivation() ? 3 : 2);
    m.col(0) = td;
    m.col(1) = sd;
    if (A->ViewData())
        Markers(m, 0, 1, 0, Last(m), style);
    if (A->ViewDataDerivation()) {
        const TDerivSetting &deriv = A->SameDeriv() ? *A->DerivSetting() : set->DerivSetting();
        CalcDerivative(m, A->Test()->IsSlugtest(), deriv.Method(), deriv.LSpacing());
        const TPointerStyle *dstyle = Prepare(Style(well, 2));
        AddLegend(Name(set->Datalist()) + QCoreApplication::translate("TAnalysisChart", " (Derivative)"), dstyle);
        Markers(m, 0, 2, 1, Last(m) - 1, dstyle);
    }
}

bool TPaint::DrawTypecurve(const TTypecurve &curve, TMtx &m, double xScale, bool withPenStyle)
{
    const bool withDerivation = A->ViewTypecurveDerivation();
    m.col(0) *= xScale;
    const bool ok = A->Test()->GetDimlessTypecurve(&curve, m, withDerivation);
    m.col(0) /= xScale;
    if (!ok)
        return false;
    if (A->ViewTypecurve()) {
        if (withPenStyle)
            FCanvas.Pen.Style = curve.LineStyle();
        Line(m, 0, 1, 0, Last(m), curve.Color(), curve.LineWidth());
        FCanvas.Pen.Style = psSolid;
    }
    if (withDerivation && m.cols() > 2)
        Line(m, 0, 2, 1, Last(m) - 1, curve.Color(), curve.LineWidth());
    if (curve.Name().isEmpty())
        return true;

    // The label beside the curve at its horizontal position.
    const double x = curve.LabelHorzPos();
    bool valid = false;
    const QPoint p = FChart.GetScreenPoint(x, curve.Drawdown(x * xScale), FChart.TopAxis(), FChart.LeftAxis(), valid);
    if (!valid)
        return true;
    FCanvas.Font = ToCanvasFont(curve.Font);
    FCanvas.Brush.Style = bsClear;
    const int th = FCanvas.TextHeight(QStringLiteral("Xy"));
    const int half = curve.LineWidth() / 2;
    int top = p.y();
    switch (curve.LabelVertPos()) {
    case vpAbove: top = p.y() - th - half; break;
    case vpOn: top = p.y() - th / 2; break;
    case vpBelow: top = p.y() + half; break;
    }
    // Within the plot: a label of a curve near the plot's edge would
    // otherwise cover the axis labels.
    QPoint tl, br;
    FChart.GetPlotRect(&FChart.LeftAxis(), tl, br);
    FCanvas.PushClipRect(TRect{tl.x(), tl.y(), br.x(), br.y()});
    FCanvas.TextOut(p.x(), top, curve.Name());
    FCanvas.PopClipRect();
    FCanvas.Brush.Style = bsSolid;
    return true;
}

void TPaint::DrawTypecurves()
{
    if (!FModels || FLegendOnly)
        return;
    TMtx m = TMtx::Zero(DimlessCurvePoints, A->ViewTypecurveDerivation() ? 3 : 2);
    const bool cooper = Is<TCooperSlug>(A->Method());
    if (const TTypecurveList *list = A->TypecurveList()) {
        for (int i = 0; i < list->Count(); ++i) {
            const auto *curve = static_cast<const TTypecurve *>(list->Items(i));
            DimlessCurveTimes(FChart.TopAxis(), m);
            double alpha = 1;
            if (cooper && curve->DimLessParams.Count() > 0)
                alpha = static_cast<const TDimLessParam *>(curve->DimLessParams.Items(0))->Value();
            DrawTypecurve(*curve, m, alpha, true);
        }
    }

    // A straight line draws no type curves of the method chosen before it.
    TMethod *method = A->MethodInForce();
    if (!A->ShowDefaultTypecurves() || !method || method->DefaultTypecurveParams.empty())
        return;
    const bool hantush = Is<THantush>(method), neuman = Is<TNeuman>(method);
    if (!hantush && !neuman && !cooper)
        return;
    TTypecurve family{TBlank{}};
    family.SetColor(clNavy);
    family.SetLineWidth(4);
    family.SetLineStyle(psSolid);
    family.SetLabelVertPos(vpAbove);
    family.Method = method;
    for (int k = 0; k < method->DimLessParams.Count(); ++k) {
        const auto *p = static_cast<const TDimLessParam *>(method->DimLessParams.Items(k));
        family.DimLessParams.Add(std::make_unique<TDimLessParam>(p->Name(), p->Description(), p->Value()));
    }
    const int varied = neuman ? 1 : 0;
    if (family.DimLessParams.Count() <= varied)
        return;
    auto param = [&](int k) { return static_cast<TDimLessParam *>(family.DimLessParams.Items(k)); };
    const QString name = param(varied)->Name();
    for (std::size_t i = 0; i < method->DefaultTypecurveParams.size(); ++i) {
        const double v = method->DefaultTypecurveParams[i];
        param(varied)->SetValue(v);
        if (neuman && family.DimLessParams.Count() > 2)
            param(2)->SetValue(1E-4);
        QString text = cooper && v >= 1000 ? FormatFloat("0.##E-0", v) : FloatToStr(v);
        if (i == 0)
            text = name + QStringLiteral("=") + text;
        family.SetName(text);
        if (hantush)
            family.SetLabelHorzPos(std::pow(10.0, std::log10(FChart.TopAxis().Max()) - 1));
        else if (neuman)
            family.SetLabelHorzPos(100);
        else
            family.SetLabelHorzPos(std::pow(10.0, 0.3 * double(i) - 1));
        DimlessCurveTimes(FChart.TopAxis(), m);
        DrawTypecurve(family, m, cooper ? v : 1.0, false);
    }
}

void TPaint::DrawMatchedCurve(int index)
{
    if (!FModels || FLegendOnly)
        return;
    TAnalysisDatalist *set = A->Datalist(index);
    std::vector<double> values;
    double xScale = 1;
    if (!MatchedCurveParams(A, set, values, xScale))
        return;
    const bool withDerivation = A->ViewTypecurveDerivation();
    TMtx m = TMtx::Zero(DimlessCurvePoints, withDerivation ? 3 : 2);
    DimlessCurveTimes(FChart.TopAxis(), m);
    m.col(0) *= xScale;
    const bool ok = A->Test()->GetDimlessTypecurve(A->Method(), values, m, withDerivation);
    m.col(0) /= xScale;
    if (!ok)
        return;
    const TMethod *method = A->Method();
    const TWell *well = WellOfSeries(set->Datalist());
    if (method->UsesWeeksCorrection() && A->MethAssumption()->WellPenetrating() != wpFully && well) {
        const double kvkh = A->MethAssumption()->AquiferIsotropy() == aiIsotropic ? 1.0 : ParamByName(set, "KV/KH");
        m.col(1).array() += well->WeeksFS(kvkh, A->Test()->ThicknessInMeter(), PumpingWell(A->Test()));
    }
    const TPointerStyle *style = Style(well, 0);
    if (A->ViewTypecurve())
        Line(m, 0, 1, 0, Last(m), CurveColor(style, false), A->LineWidth());
    if (withDerivation)
        Line(m, 0, 2, 1, Last(m) - 1, CurveColor(style, true), A->LineWidth());
}

} // namespace

// ---------------------------------------------------------------------------

void DimlessCurveTimes(const TVXHorzAxis &Axis, TMtx &M)
{
    const double n = double(M.rows());
    if (Axis.Log()) {
        const double lo = std::log10(Axis.Min()), hi = std::log10(Axis.Max());
        for (Eigen::Index i = 0; i < M.rows(); ++i)
            M(i, 0) = std::pow(10.0, lo + double(i) * (hi - lo) / n);
    } else {
        for (Eigen::Index i = 0; i < M.rows(); ++i)
            M(i, 0) = Axis.Min() + double(i) * (Axis.Max() - Axis.Min()) / n;
    }
}

bool MatchedCurveParams(TAnalysis *A, TAnalysisDatalist *AL, std::vector<double> &Values, double &XScale)
{
    Values.clear();
    XScale = 1;
    if (!A || !AL || A->IsLegacy() || !A->Method() || !A->Test() || AL->Mtx().rows() <= 1)
        return false;
    // The pumped well's own curve is no curve of another well.
    if (!A->MethodHoldsFor(AL))
        return false;
    const TMethod *method = A->Method();
    const TTest *test = A->Test();
    const TWell *well = WellOfSeries(AL->Datalist());
    const TWell *pump = PumpingWell(test);
    // r [m]: the map coordinates are metres.
    const double r = WellDistance(pump, well);
    auto p = [&](const char *name) { return ParamByName(AL, QString::fromUtf8(name)); };
    const double T = ParamByName(AL, QStringLiteral("T"), Units::m2_s);
    const double c = ParamByName(AL, QStringLiteral("c"), Units::s);
    auto metres = [&](double v) { return LengthInMetres(test, v); };
    const double rw = pump ? metres(pump->ScreenRadius()) : NaN;
    const double rc = pump ? metres(pump->CasingRadius()) : NaN;

    if (Is<THantushStorage>(method)) {
        Values = {(r / 4) * std::sqrt(p("S'") / (T * c * p("S"))), r / std::sqrt(T * c)};
    } else if (Is<THantush>(method)) {
        Values = {r / std::sqrt(T * c)};
    } else if (Is<TAgarwalSkin>(method)) {
        Values = {rc * rc / (2 * p("SD") * rw * rw), p("SF")};
    } else if (Is<TPapadopulos>(method)) {
        Values = {rc * rc / (2 * p("SD") * rw * rw)};
    } else if (Is<TMoenchDoublePorosity>(method)) {
        Values = {p("σ"), p("γ"), p("SF"), r / rw};
    } else if (Is<TDoublePorosity>(method)) {
        Values = {p("σ"), p("λ")};
    } else if (Is<TNeuman>(method)) {
        const double b = test->ThicknessInMeter();
        Values = {1E9, p("KV/KH") * (r / b) * (r / b), 1 / p("SY/S")};
        if (A->MethAssumption()->WellPenetrating() != wpFully && well && pump) {
            Values.push_back(std::max((b - metres(well->BValue())) / b, 0.0));
            Values.push_back(std::min((b - metres(well->DValue())) / b, 1.0));
            Values.push_back(std::max(metres(pump->DValue()) / b, 0.0));
            Values.push_back(std::min(metres(pump->BValue()) / b, 1.0));
        } else {
            Values.insert(Values.end(), {0, 1, 0, 1});
        }
    } else if (Is<TBoulton>(method)) {
        Values = {1 / p("SY/S"), p("PHI")};
    } else if (Is<TClontsRamey>(method)) {
        auto *pumptest = dynamic_cast<TPumptest *>(A->Test());
        double xD = NaN, yD = NaN, zD = NaN, zwD = NaN, LD = NaN;
        if (!pumptest || !pumptest->GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD))
            return false;
        const double kvkh = p("KV/KH");
        Values = {xD, yD, zD * std::sqrt(1 / kvkh), zwD, LD * std::sqrt(kvkh)};
    } else if (Is<TCooperSlug>(method)) {
        const TWell *slugWell = test->Waterlevel() ? test->Waterlevel()->Well() : nullptr;
        const double src = slugWell ? metres(slugWell->CasingRadius()) : NaN;
        const double srw = slugWell ? metres(slugWell->ScreenRadius()) : NaN;
        const double alpha = src * src / (2 * p("S") * srw * srw);
        Values = {alpha};
        XScale = alpha;
    } else if (Is<TNeumanWitherspoon>(method)) {
        const double Tp = ParamByName(AL, QStringLiteral("T(p)"), Units::m2_s);
        const double Tup = ParamByName(AL, QStringLiteral("T(up)"), Units::m2_s);
        Values = {r / std::sqrt(Tp * c), r / std::sqrt(Tup * c), p("S(up)") / p("S(p)"), p("S(a)") / p("S(p)"),
                  p("A")};
    } else if (auto *hemker = dynamic_cast<THemker *>(A->Method())) {
        // The layer model of the analysis with the set's values; a fresh
        // random value makes every paint compute the curve anew.
        A->SyncMLMethod(false);
        hemker->SetConceptModelFromParamslist(&AL->MethodParams());
        int aquifer = -1;
        hemker->ReadModel([&](const THemkerSolution &model) { aquifer = model.GetAquiferIndexOfWell(well); });
        // A well not yet placed in an aquifer has no curve; the page says so.
        if (aquifer < 0)
            return false;
        Values = {r, double(aquifer), double(std::rand() % 10000)};
    }
    return true;
}

void DrawAnalysisChart(TVXChart &Chart, const TProject *Project, TAnalysis *A, TCanvas &Canvas, bool HideFitLine)
{
    if (!A || !A->Test())
        return;
    TPaint(Chart, Project, A, Canvas, HideFitLine).Run();
}

std::vector<TLegendEntry> AnalysisLegend(TVXChart &Chart, const TProject *Project, TAnalysis *A)
{
    if (!A || !A->Test())
        return {};
    TRecordingCanvas unused;
    return TPaint(Chart, Project, A, unused, true).Legend();
}

void InitAnalysisChart(TVXChart &Chart)
{
    Chart.SetChartWidth(1000);
    Chart.SetChartHeight(1000);
    Chart.SetChartWidthAuto(true);
    Chart.SetChartHeightAuto(true);
    Chart.SetMarginLeft(100);
    Chart.SetMarginTop(100);
    Chart.SetMarginRight(100);
    Chart.SetMarginBottom(100);
    Chart.SetChartColor(clWhite);
    Chart.SetMarkingColor(clMoneyGreen);
    Chart.SetDrawTimeMarkings(false);
    Chart.SetLegendVisible(false);
    Chart.SetLegendCols(4);
    Chart.SetLegendRows(10);
    Chart.SetLegendPosition(akBottom);
    Chart.SetQDiagram(false);
    Chart.SetSplitRatio(1.0);

    Chart.BottomAxis().SetVisible(false);
    Chart.TopAxis().SetCaption(QCoreApplication::translate("TAnalysisChart", "Time"));
    Chart.TopAxis().SetShowCaption(true);
    Chart.LeftAxis().SetInvert(false);
    Chart.LeftAxis().SetCaption(QCoreApplication::translate("TAnalysisChart", "Drawdown"));
    Chart.LeftAxis().SetShowCaption(true);
    Chart.SetMarginTop(150);
    Chart.SetMarginLeft(180);
    Chart.QAxis().SetVisible(false);
    Chart.QAxis().SetCaption(QCoreApplication::translate("TAnalysisChart", "Discharge"));
    Chart.QAxis().SetShowCaption(true);
    Chart.QAxis().SetSegmentCount(5);
    Chart.QAxis().SetLabelFormat(QStringLiteral("0.#####"));
    Chart.QAxis().SetMinAuto(true);
    Chart.QAxis().SetMaxAuto(true);
}

QString MethodLeftAxisText(const TAnalysis *A)
{
    const QString caption = A->DefaultLeftAxisCaption();
    if (!caption.isEmpty())
        return caption;
    // The caption of a straight line (h/h0 of a slug test, the residual
    // drawdown of the recovery line) does not name what this method's axis
    // shows; any other caption is the user's and stays.
    const QString stored = A->LeftAxisText();
    const auto residual = QT_TRANSLATE_NOOP("TAnalysis", "residual drawdown");
    const bool lineCaption = stored == QLatin1String("h/h0") || stored == QLatin1String(residual) ||
                             stored == QCoreApplication::translate("TAnalysis", residual);
    if (!stored.isEmpty() && !lineCaption)
        return stored;
    // The page's own texts for a new analysis, with their translations.
    return A->Test() && A->Test()->IsSlugtest()
               ? QCoreApplication::translate("TAnalysisPage", QT_TRANSLATE_NOOP("TAnalysisPage", "Change in water level"))
               : QCoreApplication::translate("TAnalysisPage", QT_TRANSLATE_NOOP("TAnalysisPage", "Drawdown"));
}

QString MethodTopAxisText(const TAnalysis *A)
{
    // A straight line's own caption of the time axis (the distance of
    // Cooper & Jacob II, t/r² of Cooper & Jacob III, t/t' of the recovery
    // line) does not name what a method of the catalogue or the
    // time-drawdown plot shows: the caption of a new analysis takes its
    // place. Any other caption is the user's and stays.
    const QString stored = A->TopAxisText();
    const auto distance = QT_TRANSLATE_NOOP("TAnalysis", "Distance");
    const bool lineCaption = stored == QStringLiteral("t/r²") || stored == QLatin1String("t/t'") ||
                             stored == QLatin1String(distance) ||
                             stored == QCoreApplication::translate("TAnalysis", distance);
    return lineCaption ? QStringLiteral("Time") : stored;
}

bool SetMethodAxes(TVXChart &Chart, TAnalysis *A, TMethod *Method)
{
    if (!A)
        return false;
    const auto straightLine = [](const TMethod *m) { return Is<THvorslev>(m) || Is<TBouwerRice>(m); };
    const bool fromStraightLine = straightLine(A->Method());
    A->ChangeMethod(Method);
    A->SetLeftAxisText(MethodLeftAxisText(A));
    A->SetTopAxisText(MethodTopAxisText(A));
    TMemoryStream &stream = A->ChartStream();
    // The logarithmic h/h0 axis of a straight line shown already (the same
    // method chosen again, or the other straight line) keeps its labels as
    // the user or the project set them; one set up anew labels its decades
    // "0E-0".
    const bool lineShown = fromStraightLine && Chart.LeftAxis().Log();
    if (straightLine(Method) && !A->TimeDrawdown()) {
        Chart.LeftAxis().SetLog(true);
        if (!lineShown)
            Chart.LeftAxis().SetLabelFormat(QStringLiteral("0E-0"));
        stream.SetPosition(0);
        Chart.WriteToStream(stream);
    } else if (fromStraightLine && !A->TimeDrawdown()) {
        // The straight line's logarithmic h/h0 over linear time goes with
        // it: a type curve is matched on h/h0 over logarithmic time, with
        // limits that take in the data.
        Chart.LeftAxis().SetLog(false);
        Chart.LeftAxis().SetLabelFormat(QStringLiteral("0.00"));
        Chart.LeftAxis().SetMinAuto(true);
        Chart.LeftAxis().SetMaxAuto(true);
        Chart.TopAxis().SetLog(true);
        Chart.TopAxis().SetMinAuto(true);
        Chart.TopAxis().SetMaxAuto(true);
        stream.SetPosition(0);
        Chart.WriteToStream(stream);
    }
    return Is<THemker>(Method);
}

namespace {

// The ticks of a logarithmic axis: m × 10^k for m of 1 … 9. The first at or
// above v, and the last at or below it (v > 0).
// An upper limit at or above max that keeps a marker of radius r chart units
// at the value hi whole inside an axis length chart units long from lo: a
// point on the frame would show half its marker. Larger limits come from
// the rounding of the axis (the next mantissa). A logarithmic axis ends at
// the decade at or beyond its data, whose tick is its first beyond them: a
// value on that decade or near it (h/h0 = 1 of a slug test's straight line)
// has its marker drawn across the frame, as at 0 of a linear axis, rather
// than the axis a decade longer than its data.
double MaxWithRoom(double lo, double hi, double max, bool log, double r, double length,
                   std::span<const double> mantissas)
{
    if (log || !(r > 0) || !(length > 2 * r) || !std::isfinite(hi) || !std::isfinite(lo) || !(max > lo) ||
        !(hi <= max))
        return max;
    if (length * (max - hi) / (max - lo) >= r)
        return max;
    const double need = lo + (hi - lo) * length / (length - r);
    double m = RoundUpToMantissa(need, mantissas);
    // A value already on a mantissa stays: one step further then.
    if (!(m > need))
        m = RoundUpToMantissa(need * (1 + 1e-9), mantissas);
    return std::max(max, m);
}

// Limits of a linear axis of segments ticks that holds 0 and every value
// from lo to hi, with a round step (1, 2, 2.5 or 5 × 10ⁿ) between the ticks
// and 0 among them, so that every tick reads a round value; the step grows
// until markers of radius r chart units at lo and hi stand whole inside an
// axis length chart units long. False when no such step is found.
bool RoundStepsFromZero(double lo, double hi, int segments, double r, double length, double &min, double &max)
{
    static constexpr std::array<double, 4> mantissas{1, 2, 2.5, 5};
    if (!std::isfinite(lo) || !std::isfinite(hi) || segments < 1 || !(length > 2 * r))
        return false;
    const double a = std::min(lo, 0.0), b = std::max(hi, 0.0);
    if (!(b > a))
        return false;
    double s = RoundUpToMantissa((b - a) / segments, mantissas);
    for (int tries = 0; tries < 40 && std::isfinite(s) && s > 0; ++tries) {
        // The room of a marker in data units on an axis of this step.
        const double room = r > 0 ? r * segments * s / length : 0;
        // Ticks below 0 only for values below it.
        const int below = lo < 0 ? int(std::ceil((room - lo) / s - 1e-9)) : 0;
        const double top = (segments - below) * s;
        if (below <= segments && (hi <= 0 || top - hi >= room)) {
            min = -below * s;
            max = top;
            return true;
        }
        s = RoundUpToMantissa(s * (1 + 1e-9), mantissas);
    }
    return false;
}

// An automatic linear axis of a step analysis: from 0 in round steps.
void StepAxisLimits(TVXAxis &axis, double lo, double hi, double r, double length)
{
    if (axis.Log())
        return;
    double min = 0, max = 1;
    if (!RoundStepsFromZero(lo, hi, axis.ChosenSegmentCount(), r, length, min, max))
        return;
    if (axis.MinAuto())
        axis.SetMin(axis.MaxAuto() ? min : std::min(0.0, axis.Min()));
    if (axis.MaxAuto())
        axis.SetMax(max);
}

} // namespace

void UpdateAnalysisAxisLimits(TVXChart &Chart, TAnalysis *A)
{
    if (!A || !A->Test())
        return;
    const TTest *test = A->Test();
    const bool efficiency = dynamic_cast<TWellEfficiency *>(A) != nullptr;
    const bool losses = !efficiency && dynamic_cast<TWellLosses *>(A) != nullptr;
    // The step analyses plot drawdown against discharge: neither runs below
    // 0, so their axes never start a tick before it.
    const bool steps = dynamic_cast<TSpecCap *>(A) != nullptr;
    const bool pumptest = test->IsPumptest();
    const bool slug = test->IsSlugtest();

    // Markers at the ends of the data stay whole inside the plot: their
    // radius (and pen) in chart units against the plot's size.
    QPoint plotTopLeft, plotBottomRight;
    Chart.GetPlotRect(&Chart.LeftAxis(), plotTopLeft, plotBottomRight);
    // The well efficiency draws a line over the whole discharge axis and no
    // markers: its axes leave no room for them, whatever the marker size.
    const double marker = A->MarkerSize() > 0 && !efficiency ? A->MarkerSize() + 1 : 0;
    const double plotWidth = plotBottomRight.x() - plotTopLeft.x();
    const double plotHeight = plotBottomRight.y() - plotTopLeft.y();

    TVXHorzAxis &top = Chart.TopAxis();
    top.SetAutoSegmentCount(0);
    if (top.MinAuto() || top.MaxAuto()) {
        double lo = NaN, hi = NaN;
        A->MinMaxXAxis(lo, hi);
        if (!top.Log() && top.MinAuto() && top.MaxAuto() && !steps) {
            // Both limits automatic on a linear time axis: round ticks from
            // 0. The smallest time of the range leaves out time 0 (no place
            // on a logarithmic axis), where a slug test's record may start.
            double first = lo;
            if (slug)
                for (int i = 0; i < A->Count(); ++i)
                    if (const TMtx &m = A->Datalist(i)->Mtx(); m.rows() > 0 && m.cols() > 0)
                        first = std::min(first, m.col(0).minCoeff());
            double min = 0, max = 1;
            top.SetAutoSegmentCount(
                ZeroBasedAxisLimits(first, hi, top.ChosenSegmentCount(), min, max, marker, plotWidth));
            top.SetMin(min);
            top.SetMax(max);
        } else {
            if (top.MinAuto())
                top.SetMin(top.Log() ? DecadeFloor(lo) : 0.0);
            if (top.MaxAuto())
                top.SetMax(top.Log() ? DecadeCeil(hi) : RoundUpToMantissa(hi, TimeMantissas));
            if (top.MaxAuto())
                top.SetMax(MaxWithRoom(top.Min(), hi, top.Max(), top.Log(), marker, plotWidth, TimeMantissas));
            if (steps)
                StepAxisLimits(top, lo, hi, marker, plotWidth);
        }
    }

    TVXVertAxis &left = Chart.LeftAxis();
    // The largest computed drawdown of a prediction over the time axis.
    const auto largestPredicted = [&]() {
        double largest = NaN;
        if (!FitThreadRunning()) {
            TVec times;
            top.RangeValues(&times, Chart.ChartWidth(), 10);
            for (int i = 0; i < A->Count(); ++i) {
                TMtx m = TMtx::Zero(times.size(), 2);
                m.col(0) = times;
                if (A->Test()->GetTypeCurveDrawdown(A, A->Datalist(i), &m, false, true))
                    for (Eigen::Index k = 0; k < m.rows(); ++k)
                        if (std::isfinite(m(k, 1)) && !(m(k, 1) <= largest))
                            largest = m(k, 1);
            }
        }
        // Without a computed drawdown (no well ticked yet) the axis keeps
        // the range of an analysis without data.
        return largest > 0 ? largest : 1.0;
    };
    if (!left.Log() && left.MinAuto() && left.MaxAuto() && !efficiency && !losses && !steps) {
        // Both limits automatic on a linear drawdown axis: the drawdowns (or
        // a slug test's changes in water level) from 0 in round ticks;
        // negative ones (a logger series with an older static level) take
        // the axis below 0, with 0 still a tick, so that none is hidden.
        double min = 0, max = 1;
        if (A->IsPrediction())
            left.SetAutoSegmentCount(ZeroBasedAxisLimits(0, largestPredicted(), left.ChosenSegmentCount(), min, max));
        else
            left.SetAutoSegmentCount(ZeroBasedAxisLimits(A->MinDrawdown(false), A->MaxDrawdown(),
                                                         left.ChosenSegmentCount(), min, max, marker, plotHeight));
        left.SetMin(min);
        left.SetMax(max);
    } else {
        // One limit set by hand: the chosen segments between them.
        left.SetAutoSegmentCount(0);
        double niceLow = NaN, niceHigh = NaN;
        if (losses)
            NiceAxisRange(A->MinDrawdown(false), A->MaxDrawdown(), left.ChosenSegmentCount(), niceLow, niceHigh);
        double ruleLow = 0, ruleHigh = 1;
        if (pumptest && std::isfinite(A->MinDrawdown(false)))
            static_cast<void>(ZeroBasedAxisLimits(A->MinDrawdown(false), A->MaxDrawdown(), left.ChosenSegmentCount(),
                                                  ruleLow, ruleHigh, marker, plotHeight));
        if (left.MinAuto()) {
            double v = 0;
            if (left.Log())
                v = DecadeFloor(A->MinDrawdown(true));
            else if (efficiency)
                v = 0;
            else if (!losses && pumptest)
                v = ruleLow;
            else if (losses)
                v = niceLow;
            else {
                // A slug test's changes in water level start from 0, as a
                // pumping test's drawdowns do. Negative changes take the
                // axis below 0, with room for their markers.
                const double m = A->MinDrawdown(false);
                v = 0;
                if (m < 0) {
                    v = -RoundUpToMantissa(-m, TimeMantissas);
                    v = -MaxWithRoom(-A->MaxDrawdown(), -m, -v, false, marker, plotHeight, TimeMantissas);
                }
            }
            left.SetMin(v);
        }
        if (left.MaxAuto()) {
            double v = 0;
            if (A->IsPrediction()) {
                const double largest = largestPredicted();
                v = left.Log() ? DecadeCeil(largest) : RoundUpToMantissa(largest, TimeMantissas);
            } else if (left.Log()) {
                v = DecadeCeil(A->MaxDrawdown());
            } else if (efficiency) {
                v = 100;
            } else if (losses) {
                v = niceHigh;
            } else if (pumptest) {
                // Drawdowns all above the static level: the axis ends at 0.
                v = A->MaxDrawdown() > 0 ? RoundUpToMantissa(A->MaxDrawdown(), TimeMantissas) : ruleHigh;
            } else {
                const double m = A->MaxDrawdown();
                v = m < 0 ? 0 : RoundUpToMantissa(m, TimeMantissas);
            }
            if (!A->IsPrediction() && !efficiency && v > 0)
                v = MaxWithRoom(left.Min(), A->MaxDrawdown(), v, left.Log(), marker, plotHeight, TimeMantissas);
            left.SetMax(v);
        }
    }
    // The step analyses' drawdowns (and the efficiency's percent) from 0 in
    // round steps, as their discharge axis.
    if (steps && (left.MinAuto() || left.MaxAuto())) {
        if (efficiency)
            StepAxisLimits(left, 0, 100, 0, plotHeight);
        else
            StepAxisLimits(left, A->MinDrawdown(false), A->MaxDrawdown(), marker, plotHeight);
    }

    if (Chart.QDiagram()) {
        const auto *pt = dynamic_cast<const TPumptest *>(test);
        TVXVertAxis &q = Chart.QAxis();
        // The rates by the one rule of automatic limits: a rate at the
        // largest value (a single step, a constant rate) stands below the
        // frame, not on it.
        double lower = 0, upper = 1;
        int segments = 0;
        if (pt)
            segments = ZeroBasedAxisLimits(pt->GetMinDischarge(), pt->GetMaxDischarge(), q.ChosenSegmentCount(), lower,
                                           upper);
        q.SetAutoSegmentCount(q.MinAuto() && q.MaxAuto() ? segments : 0);
        if (q.MinAuto())
            q.SetMin(lower);
        if (q.MaxAuto() && pt)
            q.SetMax(upper);
    }
}

void UpdateFitLine(TVXChart &Chart, TAnalysis *A)
{
    double a = NaN, b = NaN;
    TVXLine &line = Chart.FitLine();
    if (A && A->Test() && A->HasFitLine() && A->Test()->GetLineParams(A, A->ActiveList(), a, b)) {
        line.SetLineSlope(static_cast<TLineSlope>(static_cast<int>(A->GetLineSlope())));
        // A slug test's straight line over linear time starts at time 0:
        // before it there are no data and no change in water level.
        line.SetMinX(A->Test()->IsSlugtest() && !Chart.TopAxis().Log() ? 0.0 : NaN);
        line.SetA(a);
        line.SetB(b);
        line.SetVisible(true);
    } else {
        line.SetVisible(false);
    }
}

void UpdateTimeMarkings(TVXChart &Chart, TAnalysis *A)
{
    Chart.TimeRanges.clear();
    if (!A || !A->ActiveList()) {
        Chart.SetDrawTimeMarkings(false);
        return;
    }
    const bool shown = ::ShowTimeMarker && !A->RecoveryOnly() &&
                       A->LegayMethodID() != LegacyMethod::CooperJacob2 && !A->Dimless();
    Chart.SetDrawTimeMarkings(shown);
    if (!shown)
        return;
    Chart.SetMarkingColor(::TimeMarkerColor);

    // Cooper & Jacob III plots time over r²: the ranges follow.
    double divisor = 1;
    const TTest *test = A->Test();
    if (A->LegayMethodID() == LegacyMethod::CooperJacob3 && test && test->DischargeList() &&
        test->DischargeList()->Count() == 1) {
        const double r = Convert(WellDistance(PumpingWell(test), WellOfSeries(A->ActiveList()->Datalist())),
                                 Units::m, test->Unit_LMap());
        if (r * r != 0 && std::isfinite(r))
            divisor = r * r;
    }
    const TMRVObjectlist &rules = A->ActiveList()->Rules();
    for (int i = 0; i < rules.Count(); ++i) {
        const auto *rule = static_cast<const TExcludeRule *>(rules.Items(i));
        Chart.TimeRanges.push_back({rule->TimeStart() / divisor, rule->TimeEnd() / divisor});
    }
}
