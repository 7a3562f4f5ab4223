/*
 * Runs the logic behind the analysis page without touching widgets: it fills FState and the two
 * charts, then asks FHost to show them. SetGUIAnalysis starts the page on an analysis by making it
 * the active one, rebuilding FState and calling SyncAnalysisControls, which loads the chart from
 * the analysis's stream and adjusts axes, panels and method list. The click handlers change the
 * analysis first and then go through the same sync. Since each sync loads the chart again, chart
 * settings that are to last must reach the stream through StoreChart before it. Method rows are
 * addressed by position, so the order made in BuildMethodLists is part of the contract.
 */
#include "analysispage/analysis_page_logic.h"
#include "controls/typed_number_check.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <exception>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysis_chart.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "chart/draw_helpers.h"
#include "chart/vx_chart.h"
#include "model/analysis_value_rules.h"
#include "model/data_series.h"
#include "model/water_level.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/status.h"
#include "model/user_fields.h"
#include "model/well.h"
#include "platform/modal_guard.h"
#include "platform/numeric_guards.h"
#include "platform/prompts.h"
#include "solutions/flow_regimes.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/slug_methods.h"

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks below, otherwise Qt finds no
// translation and returns the source text.
QString Tr(const char *text) { return QCoreApplication::translate("TAnalysisPage", text); }

// "&&" in a resource text or method name shows as one "&".
QString EntryText(const QString &text)
{
    QString s = text;
    s.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return s;
}

// Leading digits handed to RoundUpToMantissa when LoadChart picks the axis maxima of a chart that
// has no stored settings.
constexpr std::array<double, 5> AxisMantissas{1, 2, 3, 5, 7};
// Must equal the number of straight-line rows that BuildMethodLists puts at the end of the pumping
// test list; LegacyMethodIdAt counts back from the end with it.
constexpr int StraightLineCount = 4;

// A null analysis gives false, because dynamic_cast of a null pointer yields null.
bool IsSpecCap(const TAnalysis *A) { return dynamic_cast<const TSpecCap *>(A) != nullptr; }
bool IsHvorslevOrBouwerRice(const TMethod *m)
{
    return dynamic_cast<const THvorslev *>(m) || dynamic_cast<const TBouwerRice *>(m);
}
// A null test counts as neither a prediction nor a pumping test, so callers need no check of their
// own.
bool IsPrediction(const TTest *t) { return t && t->IsPrediction(); }
bool IsPumping(const TTest *t) { return t && t->IsPumptest(); }

} // namespace

// Row order carries meaning. In the pumping list row 0 is the time-drawdown view, the catalogue
// follows and the straight lines come last. The slug list also starts with its time view, while
// the prediction list holds catalogue methods alone. A null Method marks a row that is not in the
// catalogue.
TMethodLists BuildMethodLists()
{
    TMethodLists lists;
    lists.Pumptest.push_back({EntryText(Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Time-Drawdown"))), nullptr});
    const TMRVObjectlist &pumping = PumpingMethods();
    for (int i = 0; i < pumping.Count(); ++i) {
        auto *m = static_cast<TMethod *>(pumping.Items(i));
        lists.Pumptest.push_back({EntryText(m->Name()), m});
        if (m->IsPredictable())
            lists.Prediction.push_back({EntryText(m->Name()), m});
    }
    // These rows must stay last and in the order of the LegacyMethod ids, since the id is computed
    // from the distance to the end of the list.
    for (const char *text : {"Cooper && Jacob I", "Cooper && Jacob II", "Cooper && Jacob III", "Theis Recovery"})
        lists.Pumptest.push_back({EntryText(Tr(text)), nullptr});
    lists.Slugtests.push_back({EntryText(Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Time vs. Change in WL"))), nullptr});
    const TMRVObjectlist &slug = SlugMethods();
    for (int i = 0; i < slug.Count(); ++i) {
        auto *m = static_cast<TMethod *>(slug.Items(i));
        lists.Slugtests.push_back({EntryText(m->Name()), m});
    }
    return lists;
}

// Maps a row of the pumping list to a straight-line id, or 0 for other rows. With 20 rows, row 15
// gives 0, row 16 gives TheisRecovery - 3 and row 19 gives TheisRecovery.
int LegacyMethodIdAt(int Index, int Count)
{
    return Index < Count - StraightLineCount ? 0 : Index - Count + LegacyMethod::TheisRecovery + 1;
}

// Inverse of LegacyMethodIdAt for straight-line ids: with 20 rows, TheisRecovery gives row 19. An
// id of 0 has no row here, so callers test IsLegacy() first.
int LegacyMethodIndex(int Id, int Count) { return Count + Id - LegacyMethod::TheisRecovery - 1; }

// Drops the time views and straight lines. Positions in the result therefore differ from those in
// Shown, and an index chosen from it must be applied to the result.
TMethodList SelectableMethods(const TMethodList &Shown)
{
    TMethodList result;
    for (const TMethodEntry &e : Shown)
        if (e.Method)
            result.push_back(e);
    return result;
}

// ---------------------------------------------------------------------------

TAnalysisPage::TAnalysisPage(TAnalysisPageHost &Host, TVXChart &AnalysisChart, TVXChart &DiagnosticChart)
    : FHost(Host), FChart(AnalysisChart), FDiagnostic(DiagnosticChart)
{
}

// Null while no project is open or the project has no active test; callers have to expect both.
TTest *TAnalysisPage::ActiveTest() const
{
    TProject *project = FHost.Project();
    return project ? project->ActiveTest() : nullptr;
}

TAnalysis *TAnalysisPage::ActiveAnalysis() const
{
    TTest *test = ActiveTest();
    return test ? test->ActivAnalysis() : nullptr;
}

void TAnalysisPage::BuildMethodLists() { FLists = ::BuildMethodLists(); }

// Makes A the active analysis of the active test and rebuilds the whole page state. A null A is
// allowed: it clears the test's active analysis and shows a blank state.
void TAnalysisPage::SetGUIAnalysis(TAnalysis *A)
{
    // Cleared first, because the steps below add the status lines that belong to the new analysis.
    if (StatusList)
        StatusList->Clear();
    TTest *test = ActiveTest();
    // Must come before the rest: DataSetSelected and the other handlers find their analysis
    // through ActiveAnalysis(), which reads it from the test.
    if (test)
        test->SetActivAnalysis(A);
    // Starting from a fresh state keeps rows, selection and flags of the previous analysis from
    // showing through where nothing below sets them.
    FState = TAnalysisPageState();
    if (!A || !test) {
        FHost.ShowState();
        FHost.UpdateActionStates();
        return;
    }
    FState.HasAnalysis = true;
    FState.TimeRangeEnabled = A->HasTimeRange();
    A->UpdateDataForTimeLimits();

    FState.User = A->StrUser();
    FState.Name = A->Name();
    FState.RecoveryOnly = A->RecoveryOnly();
    FState.Date = A->Date();
    FState.MadeBy = A->MadeBy();
    FState.Enclosure = A->Enclosure();

    FState.MethodLabelVisible = !IsSpecCap(A);
    FState.MethodListVisible = FState.MethodLabelVisible;

    // The rows must exist before the selection further down searches them by series.
    FillDataSets(A);
    if (test->IsPumptest())
        UpdateFitLine(FChart, A);

    FState.DiagnosticTabVisible = A->HasDiagnosticGraph() && !test->IsPrediction();
    if (test->IsPrediction())
        FHost.ShowAnalysisTab();

    // Passing true also picks the method list and its row, which the fresh state does not have
    // yet.
    SyncAnalysisControls(A, true);

    // The item of the active data set, else of the first one. Selecting it
    // makes its data set the active one, as a click on it would, so that
    // the fit and the commands of the data set work at once.
    const TAnalysisDatalist *shown = A->ActiveList() ? A->ActiveList() : (A->Count() > 0 ? A->Datalist(0) : nullptr);
    FState.SelectedDataSet = -1;
    if (shown)
        for (int i = 0; i < int(FState.DataSets.size()); ++i)
            if (FState.DataSets[i].Series == shown->Datalist()) {
                FState.SelectedDataSet = i;
                break;
            }
    // An unticked row is still highlighted, but DataSetSelected then leaves the analysis without
    // an active data set.
    if (FState.SelectedDataSet >= 0)
        DataSetSelected(FState.SelectedDataSet, true);

    if (Hooks.ParamsWindowVisible())
        A->ShowParams();
    // A missing rate shows up as NaN. The step analysis and the time-drawdown view are exempt from
    // the reminder.
    if (auto *pt = dynamic_cast<TPumptest *>(test))
        if (!IsSpecCap(A) && !A->TimeDrawdown() && std::isnan(pt->GetAverageDischarge(0)))
            AddStatusLine(Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Please specify a pumping rate.")));
    FState.CalculateReVisible = test->IsSlugtest();
    FHost.ShowState();
    FHost.UpdateActionStates();
    Hooks.ChartStdView();
}

// Builds one row per series that can be ticked. The order of the rows matters later, because
// DataSetChecked arranges the analysis's data sets after it.
void TAnalysisPage::FillDataSets(TAnalysis *A)
{
    TTest *test = A->Test();
    TProject *project = FHost.Project();
    // An index of -1 means no marker image, used when there is no project or the series has no
    // well.
    auto image = [&](const TWell *well) { return project && well ? project->GetPointerStyleIndex(well) : -1; };
    auto wellName = [](const TDatalist *series) { return series->Well() ? series->Well()->Name() : series->Name(); };
    FState.DataSets.clear();
    FState.DataSetsEnabled = true;
    if (auto *pt = dynamic_cast<TPumptest *>(test)) {
        // The step analysis works on the discharge water levels, so it gets a single ticked row
        // and the list is disabled.
        if (IsSpecCap(A)) {
            if (TDatalist *dw = pt->DischargeWaterlevel())
                FState.DataSets.push_back({wellName(dw), dw, true, image(dw->Well())});
            FState.DataSetsEnabled = false;
            return;
        }
        const TMRVObjectlist *lists = pt->WaterlevelList();
        for (int i = 0; lists && i < lists->Count(); ++i) {
            auto *series = static_cast<TDatalist *>(lists->Items(i));
            // A series with fewer than two values is left out: one reading gives no row, two
            // readings do. A prediction keeps such wells, as its curve does not depend on measured
            // values.
            if (series->Count() <= 1 && !pt->IsPrediction())
                continue;
            QString caption = wellName(series);
            if (series->Well() && pt->GetWellType(series->Well()) == wtPumpwell)
                caption += QStringLiteral(" (") + Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Pumping Well")) + QStringLiteral(")");
            // The tick reflects whether the analysis already holds the series, not a setting of
            // its own.
            FState.DataSets.push_back({caption, series, A->IndexOfDatalist(series) >= 0, image(series->Well())});
        }
    } else if (test && test->Waterlevel()) {
        TDatalist *series = test->Waterlevel();
        FState.DataSets.push_back({wellName(series), series, true, -1});
    }
}

// Loads A's stored chart into the shared FChart, or sets starting values when nothing is stored.
// In the second case, settings not named here stay as the previously loaded analysis left them,
// which is why SyncAnalysisControls sets some axes again.
void TAnalysisPage::LoadChart(TAnalysis *A)
{
    TMemoryStream &stream = A->ChartStream();
    if (stream.Size() == 0) {
        FChart.TopAxis().SetMax(RoundUpToMantissa(A->MaxTime(), AxisMantissas));
        FChart.LeftAxis().SetMax(RoundUpToMantissa(A->MaxDrawdown(), AxisMantissas));
        FChart.TopAxis().SetCaption(A->TopAxisText());
        FChart.LeftAxis().SetLabelFormat(QStringLiteral("0.00"));
        // This text goes to the analysis rather than to the chart; SyncAnalysisControls builds the
        // shown caption from it.
        A->SetLeftAxisText(A->Test()->IsSlugtest() ? Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Change in water level")) : Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Drawdown")));
        FChart.QAxis().SetCaption(QStringLiteral("Q [") + A->Test()->StrDischarge() + QStringLiteral("]"));
    } else {
        // The position may still be at the end of the last write, so reading has to start from the
        // front.
        stream.SetPosition(0);
        FChart.LoadFromStream(stream);
        KeepDrawableLimits(A);
    }
}

void TAnalysisPage::KeepDrawableLimits(TAnalysis *A)
{
    // A file may hold axis limits the axis cannot draw (a limit not above 0
    // on a logarithmic axis, a minimum not below the maximum): such a
    // limit falls back to automatic, as the side bar does when Logarithm is
    // ticked over it, and the user is told which and why, once: the chart
    // is stored with the limits it draws.
    const std::pair<const char *, TVXAxis *> axes[] = {
        {QT_TRANSLATE_NOOP("TAnalysisBar", "Time axis"), &FChart.TopAxis()},
        {QT_TRANSLATE_NOOP("TAnalysisBar", "Drawdown axis"), &FChart.LeftAxis()},
        {QT_TRANSLATE_NOOP("TAnalysisBar", "Discharge axis"), &FChart.QAxis()}};
    QStringList notes;
    for (const auto &entry : axes) {
        const char *name = entry.first;
        TVXAxis *axis = entry.second;
        // Evaluated afresh at each call, so every fallback below is judged with the earlier ones
        // already applied. Automatic limits are passed as NaN, because their current number is not
        // a setting to check.
        const auto problem = [axis] {
            return AxisLimitsProblem(axis->Log(), axis->MinAuto(), axis->MinAuto() ? NaN : axis->Min(),
                                     axis->MaxAuto(), axis->MaxAuto() ? NaN : axis->Max(), QString(), QString(),
                                     QString(), QString());
        };
        if (problem().isEmpty())
            continue;
        const QString axisName = QCoreApplication::translate("TAnalysisBar", name);
        // Adds the note before switching the limit to automatic, because the text quotes the limit
        // as it was stored.
        const auto fallBack = [&](bool max, bool notOnLog) {
            const QString field = QStringLiteral("%1, %2").arg(
                axisName, QCoreApplication::translate("TAnalysisBar", max ? "Maximum" : "Minimum"));
            notes << (notOnLog ? QCoreApplication::translate(
                                     "TAnalysisBar", "%1: %2 cannot be drawn on a logarithmic axis, which shows "
                                                     "only numbers greater than 0; it is now automatic.")
                               : Tr(QT_TRANSLATE_NOOP("TAnalysisPage",
                                                      "%1: %2 is not below the maximum; it is now automatic.")))
                         .arg(field, FloatToStr(max ? axis->Max() : axis->Min()));
            if (max)
                axis->SetMaxAuto(true);
            else
                axis->SetMinAuto(true);
        };
        // A limit a logarithmic axis cannot show gives way; then, while
        // the minimum is still not below the maximum, the minimum, and
        // last the maximum.
        if (axis->Log() && !axis->MinAuto() && !(axis->Min() > 0))
            fallBack(false, true);
        // Written as !(x > 0) rather than x <= 0 so that a NaN limit is caught too.
        if (axis->Log() && !axis->MaxAuto() && !(axis->Max() > 0))
            fallBack(true, true);
        // Asking problem() again keeps the maximum as set whenever freeing the minimum was enough.
        if (!problem().isEmpty() && !axis->MinAuto())
            fallBack(false, false);
        if (!problem().isEmpty() && !axis->MaxAuto())
            fallBack(true, false);
    }
    if (notes.isEmpty())
        return;
    // Storing the repaired limits means the next load finds nothing to correct and gives no second
    // notice.
    StoreChart(A);
    // The chart is loaded while the page is shown, and also while a report
    // page draws it: the notice comes once that has ended.
    NoticeAfterEvent(notes.join(QLatin1Char('\n')));
}

namespace {

// Writes the chart into stream, keeping what the chart works out for itself
// as the stream holds it already: the automatic width and height (from the
// window's size), the automatic axis limits (from the data, the marker size
// and the size) and the axis captions (from the analysis's axis texts, in
// the language in use). These are worked out again whenever the chart is
// shown or printed; stored anew they would make a resize, another language
// or a value set back as it was into a change Save writes.
void StoreChartKeepingDerived(TVXChart &chart, TMemoryStream &stream)
{
    // A scratch chart that receives the earlier stored state, so that the derived values can be
    // compared without disturbing the chart on the screen.
    TVXChart stored;
    // With an empty stream there is nothing to preserve, and the chart is written exactly as it
    // stands.
    bool have = stream.Size() > 0;
    if (have) {
        try {
            stream.SetPosition(0);
            stored.LoadFromStream(stream);
        } catch (const std::exception &) {
            // A stream that cannot be read counts as empty; the half-loaded scratch chart is then
            // not consulted and the stream is written anew.
            have = false;
        }
    }
    // The on-screen values of one axis, put back after writing.
    struct TKept {
        TVXAxis *Axis;
        double Min, Max;
        QString Caption;
    };
    std::vector<TKept> kept;
    const std::int32_t width = chart.ChartWidth(), height = chart.ChartHeight();
    if (have) {
        // Both sides must be automatic. If the size was fixed before and is automatic now, that is
        // a real change by the user and is written.
        if (chart.ChartWidthAuto() && stored.ChartWidthAuto())
            chart.SetChartWidth(stored.ChartWidth());
        if (chart.ChartHeightAuto() && stored.ChartHeightAuto())
            chart.SetChartHeight(stored.ChartHeight());
        const std::array<std::pair<TVXAxis *, TVXAxis *>, 4> axes{{{&chart.TopAxis(), &stored.TopAxis()},
                                                                   {&chart.LeftAxis(), &stored.LeftAxis()},
                                                                   {&chart.BottomAxis(), &stored.BottomAxis()},
                                                                   {&chart.QAxis(), &stored.QAxis()}}};
        for (const auto &[axis, before] : axes) {
            // Taken before the setters below overwrite the axis.
            kept.push_back({axis, axis->Min(), axis->Max(), axis->Caption()});
            // For example, with both maxima automatic, 100 stored and 130 on the screen, 100 is
            // written and the screen gets 130 back. A limit fixed on either side is written as the
            // chart has it now.
            if (axis->MinAuto() && before->MinAuto())
                axis->SetMin(before->Min());
            if (axis->MaxAuto() && before->MaxAuto())
                axis->SetMax(before->Max());
            // Captions have no automatic flag, so the stored one is kept in every case;
            // SyncAnalysisControls sets them afresh after loading.
            axis->SetCaption(before->Caption());
        }
    }
    // Reading the earlier state moved the position, and the new state has to start at the front.
    stream.SetPosition(0);
    chart.WriteToStream(stream);
    // The chart on the screen goes on with what it worked out.
    for (const TKept &k : kept) {
        k.Axis->SetMin(k.Min);
        k.Axis->SetMax(k.Max);
        k.Axis->SetCaption(k.Caption);
    }
    // The size setter is called only if the width was really exchanged above.
    if (chart.ChartWidth() != width)
        chart.SetChartWidth(width);
    if (chart.ChartHeight() != height)
        chart.SetChartHeight(height);
}

} // namespace

// Writes whatever FChart holds at this moment, so FChart must be showing A; otherwise A would take
// over another analysis's settings.
void TAnalysisPage::StoreChart(TAnalysis *A) { StoreChartKeepingDerived(FChart, A->ChartStream()); }

// Brings chart, panels and state in line with A. ResetMethodList also chooses the method list and
// finds the current row; MethodClicked passes false because it has just set the row itself. A may
// be null, in which case the list still follows the active test.
void TAnalysisPage::SyncAnalysisControls(TAnalysis *A, bool ResetMethodList)
{
    TTest *test = A ? A->Test() : ActiveTest();
    if (ResetMethodList) {
        // Prediction is tested before pumping, so a test that answers true to both gets the
        // prediction list.
        if (IsPrediction(test)) {
            FState.Methods = &FLists.Prediction;
            FState.MethodCaption = Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Prediction method"));
        } else {
            FState.MethodCaption = Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Analysis method"));
            FState.Methods = IsPumping(test) ? &FLists.Pumptest : &FLists.Slugtests;
        }
    }
    if (!A || !test) {
        FHost.ShowState();
        FHost.UpdateActionStates();
        return;
    }
    FState.MethodPanelVisible = !A->IsLegacy();
    // The box shows what the chart shows, also right after its own click.
    FState.RecoveryOnly = A->RecoveryOnly();

    // Must precede the axis settings below, since loading replaces what the chart had.
    LoadChart(A);
    // These two slug methods fit a straight line to the logarithm of the water level change
    // against linear time, so the stored axis scaling is overridden.
    if (test->IsSlugtest() && IsHvorslevOrBouwerRice(A->Method()) && !A->TimeDrawdown()) {
        FChart.LeftAxis().SetLog(true);
        FChart.TopAxis().SetLog(false);
    }
    // Straight lines need linear axes: the step analyses over the
    // discharge, the straight-line methods on their drawdown axis. An
    // analysis stored without its chart settings would otherwise keep the
    // axes of the analysis loaded before it, on the screen and on its
    // report page alike.
    if (dynamic_cast<TSpecCap *>(A)) {
        FChart.LeftAxis().SetLog(false);
        FChart.TopAxis().SetLog(false);
    } else if (A->IsLegacy()) {
        FChart.LeftAxis().SetLog(false);
    }
    // Set after every load, because the stream keeps old captions on purpose; see
    // StoreChartKeepingDerived.
    FChart.LeftAxis().SetCaption(TAnalysis::ShownAxisText(A->LeftAxisText()) + A->LeftAxisUnitText());
    FChart.TopAxis().SetCaption(TAnalysis::ShownAxisText(A->TopAxisText()) + A->TopAxisUnitText());
    FChart.QAxis().SetCaption(A->QAxisText() + A->QAxisUnitText());

    // When the page is not shown, as when a report draws the chart, only the chart itself is
    // prepared and the panels and the method row are left alone.
    const bool pageShown = FHost.AnalysisPageShown();
    if (pageShown) {
        if (A->TimeDrawdown())
            FChart.SetQDiagram(A->ViewDischarge());
        else {
            // The discharge diagram belongs to the time-drawdown view, so the flag is cleared in
            // the analysis as well and does not return with a later switch to that view.
            A->SetViewDischarge(false);
            FChart.SetQDiagram(false);
        }
        UpdateTimeMarkings(FChart, A);
        // The fit line, the parameter panels and the side bar belong to the analysis tab; the
        // diagnostic tab gets its axes further down.
        if (!FHost.DiagnosticTabShown()) {
            const bool fitLine = A->HasFitLine();
            FChart.FitLine().SetVisible(fitLine);
            FState.UserHintVisible = fitLine;
            if (fitLine) {
                FChart.FitLine().SetWidth(6);
                FChart.FitLine().SetColor(TColor(0xFF0000));
                // The two enumerations are matched by number, so their values have to stay in
                // step.
                FChart.FitLine().SetLineSlope(static_cast<TLineSlope>(static_cast<int>(A->GetLineSlope())));
            }
            Hooks.BuildParameterPanels(A);
            Hooks.SyncAnalysisBar(A);
            UpdateAnalysisAxisLimits(FChart, A);
            FHost.LayoutAnalysisChart();
        }
    } else {
        FChart.SetQDiagram(A->TimeDrawdown() && A->ViewDischarge());
        UpdateAnalysisAxisLimits(FChart, A);
    }

    if (pageShown) {
        ReportMissingCurves(A);
        FState.MethodHtml = A->MethodDescription();
        if (ResetMethodList && FState.Methods) {
            const TMethodList &list = *FState.Methods;
            const int n = static_cast<int>(list.size());
            // Stays -1, meaning no row, for a pumping test without models or when the method is
            // not in the list.
            FState.MethodIndex = -1;
            // Row 0 is the time view in the pumping and slug lists, but a real method in the
            // prediction list, hence the exception.
            if (A->TimeDrawdown() && !IsPrediction(test))
                FState.MethodIndex = 0;
            else if ((IsPumping(test) && A->HasModels()) || test->IsSlugtest()) {
                // Straight lines have no Method pointer to compare, so their row is computed from
                // the id.
                if (A->IsLegacy())
                    FState.MethodIndex = LegacyMethodIndex(A->LegayMethodID(), n);
                else
                    for (int i = 0; i < n; ++i)
                        if (list[i].Method == A->Method()) {
                            FState.MethodIndex = i;
                            break;
                        }
            }
        }
        FState.RecoveryEnabled = A->CanRecovery();
        if (FHost.DiagnosticTabShown())
            SetDiagnosticAxes();
    }
    FHost.ShowState();
    FHost.UpdateActionStates();
    Hooks.OrderPanels();
}

// Adds status lines about wells the chosen method cannot serve. The time view and the straight
// lines are skipped, as these messages concern catalogue methods on pumping tests.
void TAnalysisPage::ReportMissingCurves(TAnalysis *A)
{
    if (!IsPumping(A->Test()) || A->TimeDrawdown() || A->IsLegacy())
        return;
    if (!A->MethodHoldsForAll())
        AddStatusLine(TAnalysis::PumpedWellOnlyText());
    for (const QString &line : A->UnassignedWellTexts())
        AddStatusLine(line);
}

// Shared by both ways of choosing a method, so that a click in the list and the link dialog behave
// alike.
bool TAnalysisPage::MethodRunsFitAtOnce(const TAnalysis *A) const
{
    return IsHvorslevOrBouwerRice(A->Method()) && !A->TimeDrawdown();
}

// Applies the row chosen in the shown list. The analysis is changed first, the chart settings are
// stored next, and the sync comes after that, because it reloads the chart from the stream.
void TAnalysisPage::MethodClicked(int Index, bool OpenEditor)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A || !FState.Methods || Index < 0 || Index >= int(FState.Methods->size()))
        return;
    const TMethodList &list = *FState.Methods;
    TTest *test = A->Test();
    // The lines and alerts of the method chosen before do not hold for the
    // one chosen now, which reports its own.
    if (StatusList)
        StatusList->Clear();
    FState.MethodIndex = Index;
    // Read before the id changes below, since leaving a straight line needs extra work.
    const bool wasLine = A->IsLegacy();
    A->SetTimeDrawdown(Index == 0 && !IsPrediction(test));
    // The time-drawdown view after a straight line keeps the method of the
    // catalogue chosen before the line: the data sets take that method's
    // parameters again in place of the line's two, which its model and its
    // rows could not read.
    if (wasLine && A->TimeDrawdown() && A->Method())
        A->ChangeMethod(A->Method());
    // Slug and prediction lists have no straight lines at their end, so their last rows must not
    // be taken for one; they get 0. In a pumping list of 20 rows, row 17 gives TheisRecovery - 2.
    const int lineId = IsPumping(test) && !IsPrediction(test) ? LegacyMethodIdAt(Index, int(list.size())) : 0;
    // A method of the catalogue leaves a straight line through ChangeMethod,
    // which rebuilds the data sets from the line's two parameters.
    const bool catalogue = list[Index].Method && !A->TimeDrawdown() && lineId == 0;
    // Stores the id of the chosen line, or 0 for the time view, which ends a line chosen before.
    if (IsPumping(test) && !IsPrediction(test) && !catalogue)
        A->SetLegayMethodID(lineId);
    if (A->TimeDrawdown() || A->IsLegacy()) {
        A->SetDimless(false);
        A->SetLeftAxisText(A->DefaultLeftAxisCaption());
        FChart.LeftAxis().SetCaption(A->LeftAxisText());
        if (A->IsLegacy()) {
            A->SetTopAxisText(A->DefaultTopAxisCaption());
            FChart.TopAxis().SetCaption(A->TopAxisText());
            // The straight-line methods plot drawdown against the logarithm of time; the sync
            // later makes the drawdown axis linear.
            FChart.TopAxis().SetLog(true);
            UpdateFitLine(FChart, A);
        } else {
            A->SetTopAxisText(MethodTopAxisText(A));
        }
        // Without this the sync below would load the earlier settings and undo the axis changes
        // just made.
        StoreChart(A);
    }
    // SetMethodAxes comes first in the condition so that it runs even when OpenEditor is false;
    // that flag merely holds back the extra parameters window.
    if (catalogue)
        if (SetMethodAxes(FChart, A, list[Index].Method) && OpenEditor)
            Hooks.ShowExtraParams();
    A->UpdateDataForTimeLimits();
    SyncAnalysisControls(A, false);
    // Comes after the sync, so that the fit works with the data, axes and panels of the new
    // method.
    if (MethodRunsFitAtOnce(A))
        Hooks.FitData();
    FHost.UpdateActionStates();
}

// Handles the link in the method description: a dialog offers the catalogue methods and the choice
// is applied as a method change. Other anchors are ignored.
void TAnalysisPage::MethodLinkActivated(const QString &Anchor)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A || Anchor != QLatin1String("method") || !FState.Methods)
        return;
    const TMethodList entries = SelectableMethods(*FState.Methods);
    // The answer is a position in entries, not in the shown list; a negative one leaves everything
    // as it was.
    const int chosen = FHost.SelectMethod(entries);
    if (chosen < 0 || chosen >= int(entries.size()))
        return;
    if (SetMethodAxes(FChart, A, entries[chosen].Method))
        Hooks.ShowExtraParams();
    A->SetTimeDrawdown(false);
    A->UpdateDataForTimeLimits();
    // Here the list row has to be looked up anew, because the choice was not made in the list.
    SyncAnalysisControls(A, true);
    if (MethodRunsFitAtOnce(A))
        Hooks.FitData();
    FHost.UpdateActionStates();
}

// Adds or removes the series of a row, then restores the order of the data sets, the highlighted
// row and the active data set.
void TAnalysisPage::DataSetChecked(int Item, bool Checked)
{
    TAnalysis *A = ActiveAnalysis();
    if (Item < 0 || Item >= int(FState.DataSets.size()))
        return;
    TDataSetItem &item = FState.DataSets[Item];
    item.Checked = Checked;
    if (A && !IsSpecCap(A) && item.Series) {
        if (Checked)
            A->AddData(item.Series);
        else {
            // The project's reference for the contour must be dropped before RemoveData:
            // afterwards the series has no index to compare by, and the project would keep
            // pointing at a removed data set.
            TProject *project = FHost.Project();
            const int index = A->IndexOfDatalist(item.Series);
            if (project && index >= 0 && project->ContourAnalysisDatalist() == A->Datalist(index))
                project->SetContourAnalysisDatalist(nullptr);
            A->RemoveData(item.Series);
        }
        A->SetActiveByDatalist(item.Series);
        if (Checked) {
            // The data sets keep the order of the list.
            int position = -1;
            // Counts the ticked rows up to and including this one. With rows 0, 2 and 3 ticked,
            // row 2 gets position 1.
            for (int i = 0; i <= Item; ++i)
                if (FState.DataSets[i].Checked)
                    ++position;
            const int current = A->IndexOfDatalist(item.Series);
            // The bound on Count() covers a list with more ticked rows than the analysis holds
            // data sets; the new one then stays where it was added.
            if (current >= 0 && position >= 0 && position < A->Count() && current != position)
                A->Move(current, position);
        }
        // The list highlights the data set the commands act on. A ticked
        // line is the active one. An unticked line has no data set left: the
        // highlighted line stays when it is still ticked, else the first
        // ticked line is highlighted, and that line's data set is the active
        // one, so that what the list shows is what Fit, Exclude and
        // Statistics work on.
        const int shown = ShownDataSetAfterCheck(Item, Checked);
        if (shown >= 0)
            FState.SelectedDataSet = shown;
        SyncAnalysisControls(A, true);
        // Follows the sync, so that the time markings and the fit line are updated on the chart
        // just loaded.
        if (shown >= 0)
            DataSetSelected(shown, true);
    }
    FHost.SetChanged();
}

// Expects the tick in FState to be updated already. If rows 0, 1 and 2 were ticked with row 1
// highlighted, unticking row 1 gives 0, while unticking row 2 leaves 1. Returns -1 when no ticked
// row with a series remains.
int TAnalysisPage::ShownDataSetAfterCheck(int Item, bool Checked) const
{
    if (Checked)
        return Item;
    const int count = int(FState.DataSets.size());
    const int selected = FState.SelectedDataSet;
    if (selected >= 0 && selected < count && FState.DataSets[selected].Checked)
        return selected;
    for (int i = 0; i < count; ++i)
        if (FState.DataSets[i].Checked && FState.DataSets[i].Series)
            return i;
    return -1;
}

// A row can be highlighted without being active: unticked rows, deselection and indexes out of
// range all leave the analysis with no active data set.
void TAnalysisPage::DataSetSelected(int Item, bool Selected)
{
    const bool valid = Item >= 0 && Item < int(FState.DataSets.size());
    if (valid)
        FState.SelectedDataSet = Selected ? Item : -1;
    if (Selected && valid && FState.DataSets[Item].Series && FState.DataSets[Item].Checked)
        SelectAnalysisDatalist(FState.DataSets[Item].Series);
    else
        SelectAnalysisDatalist(nullptr);
}

// Makes the data set of Series active; null, or a series the analysis does not hold, clears the
// active one. Markings and fit line depend on it, so they are updated before the repaints.
void TAnalysisPage::SelectAnalysisDatalist(TDatalist *Series)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    const int index = Series ? A->IndexOfDatalist(Series) : -1;
    A->SetActiveList(index >= 0 ? A->Datalist(index) : nullptr);
    FHost.UpdateActionStates();
    UpdateTimeMarkings(FChart, A);
    UpdateFitLine(FChart, A);
    FHost.RepaintAnalysisChart();
    FHost.RepaintScatterDiagram();
}

// A full sync is needed because SyncAnalysisControls prepares different parts for the analysis and
// the diagnostic tab.
void TAnalysisPage::TabChanged() { SyncAnalysisControls(ActiveAnalysis(), true); }

// Writes one header value to the analysis and its copy in FState, and marks the project changed. V
// is deduced from the setter alone: type_identity_t keeps Value out of deduction, and
// remove_cvref_t turns const QString & into the plain QString of the field. Returns null, with
// nothing changed, when no analysis is active.
template <class V>
TAnalysis *TAnalysisPage::EditHeader(void (TAnalysis::*Set)(V), std::remove_cvref_t<V> TAnalysisPageState::*Field,
                                     std::type_identity_t<V> Value)
{
    TAnalysis *A = ActiveAnalysis();
    if (A) {
        (A->*Set)(Value);
        FState.*Field = Value;
        FHost.SetChanged();
    }
    return A;
}

void TAnalysisPage::SetName(const QString &Value)
{
    // The caption is refreshed only if there was an analysis to rename.
    if (TAnalysis *A = EditHeader(&TAnalysis::SetName, &TAnalysisPageState::Name, Value))
        FHost.UpdateNavCaption(A);
}

void TAnalysisPage::SetDate(TDateTime Value) { EditHeader(&TAnalysis::SetDate, &TAnalysisPageState::Date, Value); }

void TAnalysisPage::SetMadeBy(const QString &Value)
{
    EditHeader(&TAnalysis::SetMadeBy, &TAnalysisPageState::MadeBy, Value);
}

void TAnalysisPage::SetEnclosure(const QString &Value)
{
    EditHeader(&TAnalysis::SetEnclosure, &TAnalysisPageState::Enclosure, Value);
}

void TAnalysisPage::SetUser(const QString &Value)
{
    EditHeader(&TAnalysis::SetStrUser, &TAnalysisPageState::User, Value);
}

// --- Diagnostic tab ---------------------------------------------------------------

void TAnalysisPage::SetDiagnosticAxes()
{
    ::SetDiagnosticAxes(FDiagnostic, ActiveAnalysis(), FView);
    // The layout follows once the axes are set from FView.
    FHost.LayoutDiagnosticChart();
}

// Switches the variable rate view on only for a pumping test with exactly one discharge series
// whose rate varies. Otherwise it explains why and leaves the view off.
void TAnalysisPage::SetVariableQ(bool Down)
{
    FView.VariableQ = Down;
    if (Down) {
        auto *pt = dynamic_cast<TPumptest *>(ActiveTest());
        const TMRVObjectlist *q = pt ? pt->DischargeList() : nullptr;
        if (q && q->Count() > 1) {
            // Reset before the message opens, so the view flag is already right while the dialog
            // runs.
            FView.VariableQ = false;
            Prompts().MessageDlg(Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "This function applies for a single pumping well only")), TMsgDlgType::mtInformation, TMsgDlgButtons(mbOK));
        } else if (!pt || !pt->DischargeSeries(0) || pt->DischargeSeries(0)->Constant()) {
            // Without a discharge series there is no variable rate either.
            FView.VariableQ = false;
            Prompts().MessageDlg(Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "This function requires a variable discharge rate")), TMsgDlgType::mtInformation, TMsgDlgButtons(mbOK));
        }
    }
    // Runs after a refusal too, so that the diagram again follows the flag actually in force.
    SetDiagnosticAxes();
}

void TAnalysisPage::SetIncludeRecovery(bool Down)
{
    FView.IncludeRecovery = Down;
    SetDiagnosticAxes();
}

void TAnalysisPage::SetIsometric(bool Checked)
{
    FView.Isometric = Checked;
    SetDiagnosticAxes();
}

void TAnalysisPage::SetDiagnosticLog(bool Log)
{
    FDiagnostic.LeftAxis().SetLog(Log);
    // The full sync ends in SetDiagnosticAxes while the diagnostic tab is shown, so the new
    // scaling reaches the diagram that way.
    SyncAnalysisControls(ActiveAnalysis(), true);
}

int TAnalysisPage::FlowRegime() const
{
    const TAnalysis *A = ActiveAnalysis();
    return A && A->FlowRegimes() ? A->FlowRegimes()->FlowRegime() : frNone;
}

// Returns true when the choice was taken, and also when no analysis is active; false means an
// invalid regime, an analysis without flow regimes, or a cancelled slope entry.
bool TAnalysisPage::ChooseFlowRegime(int Regime)
{
    TAnalysis *A = ActiveAnalysis();
    // The range test relies on frNone being the lowest value of the enumeration and frCustom the
    // highest.
    if (!A || !A->FlowRegimes() || Regime < frNone || Regime > frCustom) {
        SetDiagnosticAxes();
        return A == nullptr;
    }
    TFlowRegimes &regimes = *A->FlowRegimes();
    if (Regime == frCustom) {
        // Remembered because the regime is switched before the user has confirmed a slope.
        const TFlowRegime old = regimes.FlowRegime();
        // Switched first so that Slope() below is read with the custom regime in force.
        regimes.SetFlowRegime(frCustom);
        const double current = regimes.Slope();
        // An unset slope is NaN and opens the box empty instead of showing it as text.
        QString text = std::isnan(current) ? QString() : FloatToStr(current);
        double slope = 0;
        for (;;) {
            if (!Prompts().InputQuery(Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Slope")), Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Enter a slope")), text)) {
                // Cancelling puts the earlier regime back; the slope has not been touched yet.
                regimes.SetFlowRegime(old);
                return false;
            }
            // isfinite also turns away input that parses as infinity or NaN, which could not serve
            // as a slope.
            if (TryStrToFloat(text, slope) && std::isfinite(slope))
                break;
            // The box opens again on the text, with the reason.
            Prompts().MessageDlg(TypedNumberProblem(Tr(QT_TRANSLATE_NOOP("TAnalysisPage", "Slope")), text),
                                 TMsgDlgType::mtError, mbOK);
        }
        regimes.SetSlope(slope);
    } else {
        regimes.SetFlowRegime(static_cast<TFlowRegime>(Regime));
    }
    SetDiagnosticAxes();
    return true;
}
