/*
 * Carries out the analysis page's commands on the active analysis and the active test, which are
 * looked up anew for each command and not kept. The creating commands all end in AddAnalysisToBar,
 * which makes the new analysis the shown one; steps that work on the active analysis must come
 * after it. Commands that alter the chart copy its settings into the analysis with StoreChart
 * before SyncAnalysisControls brings page and analysis into line again. Effects outside the page
 * go through the host's callbacks, each of which may be unset.
 */
#include "analysispage/analysis_commands.h"

#include <QCoreApplication>

#include "analysis/analysis.h"
#include "analysis/analysis_appearance.h"
#include "analysis/analysis_chart.h"
#include "analysis/analysis_datalist.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysis/step_analyses.h"
#include "analysispage/analysis_page_logic.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/prompts.h"
#include "solutions/method_catalogue.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/typecurves.h"

namespace {

// The context has to equal the one in the QT_TRANSLATE_NOOP marks below; with another one the
// lookup finds nothing and the English source text is shown.
QString Tr(const char *text) { return QCoreApplication::translate("TAnalysisCommands", text); }

// Skips an unset callback, so a host may fill in only some of them. Callbacks whose result is
// needed are tested where they are used, each with its own fallback.
template <class F, class... Args>
void Call(const F &f, Args &&...args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

// The message of the step-test commands that need one pumping well.
QString SingleWellOnly()
{
    return Tr(QT_TRANSLATE_NOOP("TAnalysisCommands", "This analysis method is available for a single pumping well only."));
}

// The dynamic_cast also accepts classes derived from TSpecCap.
bool IsSpecCap(const TAnalysis *A) { return dynamic_cast<const TSpecCap *>(A) != nullptr; }

} // namespace

TAnalysisCommands::TAnalysisCommands(TAnalysisPage &Page, TVXChart &Chart, TAnalysisAppearance &Appearance,
                                     TAnalysisCommandsHost Host)
    : FPage(Page), FChart(Chart), FAppearance(Appearance), FHost(std::move(Host))
{
}

TAnalysis *TAnalysisCommands::Active() const { return FPage.ActiveAnalysis(); }

TTest *TAnalysisCommands::ActiveTest() const
{
    // Null both without a Project callback and when the callback has no project to give, so
    // callers test only the returned test.
    TProject *project = FHost.Project ? FHost.Project() : nullptr;
    return project ? project->ActiveTest() : nullptr;
}

void TAnalysisCommands::AddAnalysisToBar(TAnalysis *A, bool UpdateGUI)
{
    if (!A)
        return;
    // The entry is appended before the analysis is shown, and the selection is synchronised last,
    // because the list selects the entry of what is shown: both must exist by then.
    Call(FHost.AddNavEntry, A);
    if (!UpdateGUI)
        return;
    FPage.SetGUIAnalysis(A);
    Call(FHost.FocusName);
    Call(FHost.SetChanged);
    Call(FHost.SyncNavSelection);
}

// ---------------------------------------------------------------------------
// Creating analyses

void TAnalysisCommands::CreateAnalysisExecute()
{
    TTest *T = ActiveTest();
    // A Lugeon test is analysed on its own data page: it has no analyses.
    if (!T || dynamic_cast<TLugeonTest *>(T))
        return;
    Call(FHost.ShowAnalysisPage);
    auto created = std::make_unique<TAnalysis>(T);
    // The count is taken before the analysis is added, hence the + 1: with two analyses in the
    // list the new one ends in " 3". It is a count and not a unique number, so it can repeat once
    // an earlier analysis has been removed.
    created->SetName(created->Name() + QLatin1Char(' ') + QString::number(T->AnalysisList()->Count() + 1));
    // The list takes over ownership; from here on only the returned pointer may be used, as
    // created is empty after the move.
    TAnalysis *A = T->AnalysisList()->Add(std::move(created));
    if (auto *pt = dynamic_cast<TPumptest *>(T)) {
        for (int i = 0; i < pt->WaterlevelList()->Count(); ++i) {
            TTimeWaterlevel *series = pt->WaterlevelSeries(i);
            if (series->Count() > 0)
                A->AddData(series);
        }
        // ChangeAssumption takes the whole set of assumptions, so the analysis's present values
        // are handed back and only the discharge is chosen here: variable for a step test,
        // constant otherwise or when the host has no StepTestChosen.
        const TMethAssumption *m = A->MethAssumption();
        const bool stepTest = FHost.StepTestChosen && FHost.StepTestChosen();
        A->ChangeAssumption(m->AquiferType(), m->AquiferExtent(), m->AquiferIsotropy(),
                            stepTest ? prVariable : prConstant, m->WellPenetrating(), {}, 0);
    } else if (T->Waterlevel()) {
        A->AddData(T->Waterlevel());
    }
    // Has to precede the dimensionless step, since ApplyDimlessTemplate works on the active
    // analysis and not on A.
    AddAnalysisToBar(A, true);
    if (CreateDimless && T->IsPumptest()) {
        A->SetDimless(true);
        ApplyDimlessTemplate();
    }
}

void TAnalysisCommands::AnalysisDuplicateExecute()
{
    TTest *T = ActiveTest();
    // DuplicateAnalysis takes no argument, so the test itself picks the analysis to copy; Active()
    // serves here only as a check that one is shown.
    if (!T || !Active())
        return;
    // The copy keeps the class of the original, well efficiency included.
    if (TAnalysis *copy = T->DuplicateAnalysis())
        AddAnalysisToBar(copy, true);
}

QString TAnalysisCommands::SinglePumpingWellName() const
{
    // The result also answers whether the step-test commands are available: an empty string means
    // no. That is why a missing well yields a blank, which is not empty; callers trim it before
    // they put it into an analysis name.
    const auto *pt = dynamic_cast<const TPumptest *>(ActiveTest());
    if (!pt || pt->IsPrediction() || pt->DischargeList()->Count() != 1)
        return {};
    const TWell *W = pt->DischargeSeries(0)->Well();
    // A list without a well still counts as the one pumping well.
    return W ? W->Name() : QStringLiteral(" ");
}

bool TAnalysisCommands::StepTestCommandsEnabled() const { return !SinglePumpingWellName().isEmpty(); }

void TAnalysisCommands::AnalysisWellEffectsExecute()
{
    if (!StepTestCommandsEnabled())
        return;
    // The cast relies on the check above, which passes only when the active test is a TPumptest
    // with exactly one discharge list, so series 0 exists too. W may still be null.
    auto *pt = static_cast<TPumptest *>(ActiveTest());
    const TWell *W = pt->DischargeSeries(0)->Well();
    Call(FHost.ShowAnalysisPage);
    TAnalysis *A = pt->AnalysisList()->Add(std::make_unique<TAnalysis>(pt));
    for (int i = 0; i < pt->WaterlevelList()->Count(); ++i) {
        TTimeWaterlevel *series = pt->WaterlevelSeries(i);
        // Only water levels measured in the pumping well itself are taken, compared by pointer.
        // When the discharge list has no well, W is null and the series without a well match.
        if (series->Well() == W)
            A->AddData(series);
    }
    A->SetName(Format(Tr(QT_TRANSLATE_NOOP("TAnalysisCommands", "%s - with Well Effects")),
                      {SinglePumpingWellName().trimmed()}));
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Papadopulos));
    AddAnalysisToBar(A, true);
}

void TAnalysisCommands::AddStepAnalysis(std::unique_ptr<TAnalysis> created, const char *NameFormat)
{
    // Callers must have checked StepTestCommandsEnabled first: the test is used below without a
    // null check.
    const QString well = SinglePumpingWellName().trimmed();
    TTest *T = ActiveTest();
    Call(FHost.ShowAnalysisPage);
    TAnalysis *A = T->AnalysisList()->Add(std::move(created));
    A->SetLeftAxisText(A->DefaultLeftAxisCaption());
    A->SetTopAxisText(A->DefaultTopAxisCaption());
    // The chart is set up before StoreChart copies its settings into A. Done afterwards, the
    // inverted axis and the automatic limits would be on the chart but not in the new analysis.
    if (dynamic_cast<TWellEfficiency *>(A)) {
        FChart.LeftAxis().SetInvert(true);
        FChart.LeftAxis().SetMinAuto(true);
        FChart.LeftAxis().SetMaxAuto(true);
    }
    FPage.StoreChart(A);
    // NameFormat arrives as the marked source text and is translated only here; for a well named
    // W1, "%s - Well losses" becomes "W1 - Well losses".
    A->SetName(Format(Tr(NameFormat), {well}));
    AddAnalysisToBar(A, true);
    // RunFit is given no analysis, so A has to be the shown one before it is called.
    Call(FHost.RunFit);
}

void TAnalysisCommands::AnalysisSpecificCapacityExecute()
{
    if (!StepTestCommandsEnabled())
        return;
    AddStepAnalysis(std::make_unique<TSpecCap>(ActiveTest()), QT_TRANSLATE_NOOP("TAnalysisCommands", "%s - Specific capacity"));
}

void TAnalysisCommands::AnalysisWellLossesExecute()
{
    if (!StepTestCommandsEnabled()) {
        // This command and the well-efficiency one tell the user why they cannot run; the
        // specific-capacity and well-effects commands just return.
        Prompts().MessageDlg(SingleWellOnly(),
                             TMsgDlgType::mtInformation, mbOK);
        return;
    }
    auto *pt = static_cast<TPumptest *>(ActiveTest());
    // At least two discharge water levels are required; with none or a single one the user is
    // asked how to supply them.
    if (pt->DischargeWaterlevel() && pt->DischargeWaterlevel()->Count() > 1) {
        AddStepAnalysis(std::make_unique<TWellLosses>(pt), QT_TRANSLATE_NOOP("TAnalysisCommands", "%s - Well losses"));
        return;
    }
    // A host without the dialog counts as Cancel. With Enter or Extrapolate the user is led to the
    // data and no analysis is created here, so the command has to be chosen again afterwards.
    const TNoDataChoice choice = FHost.NoDataDialog ? FHost.NoDataDialog() : TNoDataChoice::Cancel;
    if (choice != TNoDataChoice::Cancel)
        Call(FHost.ShowDischargeWaterlevel, pt, choice);
}

void TAnalysisCommands::AnalysisWellEfficiencyExecute()
{
    if (!StepTestCommandsEnabled()) {
        Prompts().MessageDlg(SingleWellOnly(),
                             TMsgDlgType::mtInformation, mbOK);
        return;
    }
    auto *pt = static_cast<TPumptest *>(ActiveTest());
    const auto *L = dynamic_cast<const TWellLosses *>(pt->FirstWellLosses());
    const QString question =
        Tr(QT_TRANSLATE_NOOP("TAnalysisCommands", "Do you want to create it an analysis for well losses now?")) +
        QStringLiteral("\n\n") + Tr(QT_TRANSLATE_NOOP("TAnalysisCommands", "Well losses are not calculated yet."));
    // The question is asked only when the test has no well-loss analysis. Yes runs that command in
    // place of this one, and the efficiency analysis must then be requested again; No goes on with
    // the new object's own coefficients.
    if (!L && Prompts().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes) {
        AnalysisWellLossesExecute();
        return;
    }
    auto created = std::make_unique<TWellEfficiency>(pt);
    if (L) {
        // Both coefficients are set before GetDischargeRate is called on the same object, so that
        // the threshold is taken from the well-loss results and not from the initial values.
        created->SetC(L->GetC());
        created->SetB(L->GetB());
        created->SetThresholdQ(created->GetDischargeRate(70));
    }
    AddStepAnalysis(std::move(created), QT_TRANSLATE_NOOP("TAnalysisCommands", "%s - Well Efficiency"));
}

// ---------------------------------------------------------------------------
// Enabling rules

bool TAnalysisCommands::CanShowStatistics() const
{
    const TAnalysis *A = Active();
    return A && A->ActiveList() && !IsSpecCap(A) && !A->TimeDrawdown() && !A->IsLegacy();
}

bool TAnalysisCommands::MenuFitEnabled() const
{
    // Wider than CanShowStatistics: a specific-capacity analysis passes even without an active
    // data set, and IsLegacy does not matter. Both rules exclude the time-drawdown view.
    const TAnalysis *A = Active();
    return A && !A->TimeDrawdown() && (A->ActiveList() || IsSpecCap(A));
}

// ---------------------------------------------------------------------------
// Views and templates

bool TAnalysisCommands::AnalysisDimlessExecute(bool Checked)
{
    TAnalysis *A = Active();
    if (!A)
        return Checked;
    // Checked is the state before the click, so true means the view is on and is now switched off.
    // The return value is the state the command should show next.
    if (Checked) {
        A->SetDimless(false);
        OnRedrawTimeRange();
        return false;
    }
    // The view is refused for these analyses, and the command stays unchecked.
    if (!A->HasDerivation() || A->TimeDrawdown() || A->IsLegacy() || IsSpecCap(A)) {
        Call(FHost.SetChanged);
        return false;
    }
    // The flag comes first because ApplyDimlessTemplate reads it to decide whether to look for a
    // template at all.
    A->SetDimless(true);
    ApplyDimlessTemplate();
    return true;
}

void TAnalysisCommands::ApplyDimlessTemplate()
{
    TAnalysis *A = Active();
    if (!A)
        return;
    UpdateTimeMarkings(FChart, A);
    if (A->Dimless()) {
        const bool cooperSlug = A->Test() && A->Test()->IsSlugtest() && dynamic_cast<const TCooperSlug *>(A->Method());
        const QString name = cooperSlug ? CBPTemplate : DimlessTemplate;
        // The names are read anew before SettingName is asked. A configured template that is not
        // among them is passed over, and the chart keeps its own settings as described below.
        FAppearance.GetSettingsNames();
        if (!name.isEmpty() && FAppearance.SettingName().contains(name, Qt::CaseInsensitive)) {
            // ApplyGraphTemplate stores and synchronises by itself, so the steps below are not
            // needed after it.
            ApplyGraphTemplate(name);
            return;
        }
    }
    // Without a template the chart keeps its own settings, but its captions
    // and automatic limits follow the view now shown: a dimensionless plot
    // on the time axes would squash the points and hide the type curves.
    FPage.StoreChart(A);
    FPage.SyncAnalysisControls(A, false);
    // Stored a second time so that what the synchronisation changed on the chart also reaches the
    // analysis.
    FPage.StoreChart(A);
    Call(FHost.ChartRefresh);
}

void TAnalysisCommands::ApplyGraphTemplate(const QString &SettingsName)
{
    TAnalysis *A = Active();
    QStringList refused;
    // A template that cannot be read ends the command with no message and no change flag. Refused
    // values are a different case: the rest of the template has been applied, and the command goes
    // on after the warning.
    if (!A || !FAppearance.ReadSettings(SettingsName, A, &FChart, &refused))
        return;
    // What the template held that its rules refuse is named; the chart kept
    // its own value there.
    if (!refused.isEmpty())
        Prompts().MessageDlg(Tr(QT_TRANSLATE_NOOP("TAnalysisCommands",
                                                  "The graph template \"%1\" holds values that cannot be used; "
                                                  "the chart keeps its own:"))
                                     .arg(SettingsName) +
                                 QLatin1Char('\n') + refused.join(QLatin1Char('\n')),
                             TMsgDlgType::mtWarning, mbOK);
    // On these three axes the minor grid takes over the state of the main grid, whatever it was
    // before. The casts give the axes one common pointer type for the list.
    for (TVXAxis *axis : {static_cast<TVXAxis *>(&FChart.TopAxis()), static_cast<TVXAxis *>(&FChart.LeftAxis()),
                          static_cast<TVXAxis *>(&FChart.QAxis())})
        axis->SetMinGrid(axis->MainGrid());
    // Stored before the synchronisation, so that the page is brought into line with the template's
    // settings and not with those the analysis held before.
    FPage.StoreChart(A);
    FPage.SyncAnalysisControls(A, true);
    Call(FHost.SetChanged);
}

QStringList TAnalysisCommands::TemplateNames()
{
    FAppearance.GetSettingsNames();
    return FAppearance.SettingName();
}

void TAnalysisCommands::SaveTemplate(const QString &Name)
{
    TAnalysis *A = Active();
    if (!A)
        return;
    // Must be found out before saving, because afterwards the name is in the list in any case.
    // Case is ignored: saving "semilog" over "SemiLog" adds no second menu entry.
    const bool isNew = !TemplateNames().contains(Name, Qt::CaseInsensitive);
    if (FAppearance.SaveSettings(Name, A, &FChart) && isNew)
        Call(FHost.AddTemplateMenuItem, Name);
}

void TAnalysisCommands::DeleteTemplates(const QStringList &Names)
{
    for (const QString &name : Names)
        FAppearance.DeleteSetting(name);
    // The menu is filled once, after the last deletion, from names read anew, so a template that
    // could not be deleted stays listed.
    Call(FHost.FillTemplateMenu, TemplateNames());
}

void TAnalysisCommands::CBoxRecoveryOnlyClick(bool Checked)
{
    TAnalysis *A = Active();
    if (!A)
        return;
    FPage.SyncAnalysisControls(A, true);
    A->SetRecoveryOnly(Checked);
    // The captions go into the analysis's own axis texts, so that the next
    // synchronisation of the page (which rebuilds the captions from them)
    // keeps them.
    A->SetTopAxisText(Checked ? Tr(QT_TRANSLATE_NOOP("TAnalysisCommands", "Equivalent Time"))
                              : Tr(QT_TRANSLATE_NOOP("TAnalysisCommands", "Time")));
    A->SetLeftAxisText(Checked ? Tr(QT_TRANSLATE_NOOP("TAnalysisCommands", "Rise since Pumping Stopped"))
                               : Tr(QT_TRANSLATE_NOOP("TAnalysisCommands", "Drawdown")));
    // The unit is joined on for the chart only; the axis texts set above stay without it.
    FChart.TopAxis().SetCaption(TAnalysis::ShownAxisText(A->TopAxisText()) + A->TopAxisUnitText());
    FChart.LeftAxis().SetCaption(TAnalysis::ShownAxisText(A->LeftAxisText()) + A->LeftAxisUnitText());
    Call(FHost.SetChanged);
    A->UpdateDataForTimeLimits();
    // Only checking the box applies a template; unchecking goes straight to the store and
    // synchronise steps. ApplyGraphTemplate does both itself, hence the early return.
    if (Checked && !RecoveryTemplate.isEmpty() && TemplateNames().contains(RecoveryTemplate, Qt::CaseInsensitive)) {
        ApplyGraphTemplate(RecoveryTemplate);
        return;
    }
    FPage.StoreChart(A);
    FPage.SyncAnalysisControls(A, true);
}

// ---------------------------------------------------------------------------
// Dialog commands

void TAnalysisCommands::OnRedrawTimeRange()
{
    FPage.SyncAnalysisControls(Active(), true);
    Call(FHost.SetChanged);
}

void TAnalysisCommands::AnalysisTimeRangeExecute()
{
    TAnalysis *A = Active();
    if (!A || !A->HasTimeRange())
        return;
    const QString unit = A->Test() ? ConvTypeToDescription(A->Test()->Unit_T()) : QString();
    // The redraw is handed to the dialog as a callback and also run once more when the dialog
    // reports success.
    if (A->DlgTimeRangeExecute(unit, [this](TObject *) { OnRedrawTimeRange(); }))
        OnRedrawTimeRange();
}

void TAnalysisCommands::OnRedrawExcludeRules()
{
    Call(FHost.SetChanged);
    UpdateTimeMarkings(FChart, Active());
    // The repaint is there for the time markers, so it is left out while they are hidden.
    if (ShowTimeMarker)
        Call(FHost.RepaintChart);
}

void TAnalysisCommands::AnalysisExcludeDataExecute()
{
    TAnalysis *A = Active();
    // No result is read here; edits reach the page only through the callback.
    if (A && A->HasDataExclude())
        A->EditRules([this](TObject *) { OnRedrawExcludeRules(); });
}

void TAnalysisCommands::AnalysisEditCommentExecute()
{
    TAnalysis *A = Active();
    if (A && A->EditComment())
        Call(FHost.SetChanged);
}

void TAnalysisCommands::AnalysisDerivativeExecute()
{
    TAnalysis *A = Active();
    if (!A)
        return;
    // The callback stays in the analysis after this command ends and holds a pointer to this
    // object, so this object must live as long as the analysis may call it.
    A->SetOnRedrawChart([this](TObject *) { Call(FHost.Refresh); });
    if (A->EditDerivative())
        Call(FHost.SetChanged);
}

void TAnalysisCommands::AnalysisShowStatsExecute()
{
    TAnalysis *A = Active();
    // Guards only the pointers used below; the rules on which kinds of analysis offer statistics
    // are in CanShowStatistics.
    if (!A || !A->ActiveList() || !A->Test())
        return;
    A->Test()->StatisticsDlg(A, A->ActiveList(), FHost.ScatterChart ? FHost.ScatterChart() : nullptr);
}

bool TAnalysisCommands::AnalysisShowTypecurvesExecute()
{
    TAnalysis *A = Active();
    if (!A)
        return false;
    A->SetShowDefaultTypecurves(!A->ShowDefaultTypecurves());
    Call(FHost.ChartRefresh);
    return A->ShowDefaultTypecurves();
}

void TAnalysisCommands::AnalysisAddTypecurveExecute()
{
    TAnalysis *A = Active();
    TTest *T = ActiveTest();
    if (!A || !T)
        return;
    A->TypecurveList()->AddTypecurve(!T->IsPumptest(), [this](TObject *Sender) { Call(FHost.TypeCurveUpdateAdd, Sender); });
}

void TAnalysisCommands::AnalysisApplyPanZoomExecute()
{
    TAnalysis *A = Active();
    if (!A)
        return;
    // Switching the automatic limits off fixes the range now visible, and StoreChart then keeps it
    // with the analysis. The Q axis is left as it is.
    for (TVXAxis *axis : {static_cast<TVXAxis *>(&FChart.TopAxis()), static_cast<TVXAxis *>(&FChart.LeftAxis())}) {
        axis->SetMinAuto(false);
        axis->SetMaxAuto(false);
    }
    FPage.StoreChart(A);
    FPage.SyncAnalysisControls(A, true);
    Call(FHost.SetChanged);
}

void TAnalysisCommands::AnalysisCalculateReExecute()
{
    TAnalysis *A = Active();
    // The calculation stands last in the condition, so it runs only for a slug test with an
    // analysis shown. If it fails or does not run, only the repaint below takes place.
    if (auto *slug = dynamic_cast<TSlugtest *>(ActiveTest()); slug && A && slug->CalculateEffectiveRadius()) {
        Call(FHost.SetChanged);
        UpdateTimeMarkings(FChart, A);
        Call(FHost.ShowWellLossParams);
    }
    Call(FHost.RepaintChart);
}

void TAnalysisCommands::AnalysisShowMoreParamsExecute()
{
    TAnalysis *A = Active();
    if (!A)
        return;
    // Both callbacks are set before ShowMoreParams, so they are in place for changes made while it
    // runs.
    A->SetOnRedrawChart([this](TObject *) { Call(FHost.Refresh); });
    A->SetOnRebuildPanels([this](TObject *) { Call(FHost.RebuildParameterPanels); });
    if (!A->ShowMoreParams())
        return;
    // The layer model made the data sets' parameters anew: the rows of the
    // page and of the parameters window are built again, none is left on a
    // parameter that is gone.
    if (dynamic_cast<const THemker *>(A->Method()))
        Call(FHost.RebuildParameterPanels);
    Call(FHost.ChartRefresh);
}

TAnalysisCommands::TScatterDrawing TAnalysisCommands::DrawScatterPoints(TCanvas &ACanvas, TVXChart &AChart)
{
    TScatterDrawing result;
    TAnalysis *A = Active();
    if (!A || !A->ActiveList() || A->IsLegacy() || !A->Test())
        return result;
    const TDatalist *series = A->ActiveList()->Datalist();
    // Says that there is a data set to draw, not that points came out of it: Observed and
    // Calculated can still be empty, and so can WellName when the series has no well.
    result.Drawn = true;
    result.WellName = series && series->Well() ? series->Well()->Name() : QString();
    TTest::TScatterPoints drawn;
    result.Repaint = A->Test()->DrawScatterData(ACanvas, AChart, &drawn);
    result.Observed = std::move(drawn.Observed);
    result.Calculated = std::move(drawn.Calculated);
    return result;
}
