// The analysis page's commands that edit an analysis through a dialog: the
// time limit of the data used, the comment, the derivative settings, the fit
// settings and the exclusion rules. Each fills the dialog's record, lets the
// dialog run (AnalysisDialogs()) and takes back only confirmed, valid values;
// "Apply" goes through the same handlers as OK.
#include <algorithm>

#include <QCoreApplication>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_dialogs.h"
#include "analysis/analysis_settings.h"
#include "analysis/test_obj.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/prompts.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"

namespace {

// A method index from the dialog is cast to TDerivMethod only when it lies in 0 to 2; an index
// such as -1 or 3 is ignored.
constexpr int DerivMethodCount = 3;

QString TimeText(double t) { return FloatToStr(t); }

} // namespace

// ---------------------------------------------------------------------------
// Time range

bool TAnalysis::DlgTimeRangeExecute(const QString &UnitTimeStr, TNotifyEvent RedrawEvent)
{
    // The handler outlives the dialog and replaces the one from an earlier call, even if the user
    // then cancels.
    FRedrawGraph = std::move(RedrawEvent);
    TTimeRangeEdit dlg;
    dlg.GroupCaption = QCoreApplication::translate("TDlgAnalysisTimeRange", "Time Limit - Data to Include [%1]")
                           .arg(UnitTimeStr);
    dlg.Range = FTimeRange;
    // Both one-sided ranges keep their single limit in fTimeStart, so the range decides which
    // field shows it. The fields of the other ranges are left as the record starts them.
    switch (FTimeRange) {
    case trAll:
        break;
    case trBefore:
        dlg.Edit1 = TimeText(fTimeStart);
        break;
    case trAfter:
        dlg.Edit2 = TimeText(fTimeStart);
        break;
    case trBetween:
        dlg.Edit3 = TimeText(fTimeStart);
        dlg.Edit4 = TimeText(fTimeEnd);
        break;
    }
    // The times of the data sets' series, as the time range reads them.
    for (int i = 0; i < Count(); ++i)
        if (const TDatalist *series = Datalist(i)->Datalist())
            for (int k = 0; k < series->Count(); ++k)
                dlg.DataTimes.push_back(series->Point(k)->X());
    // Apply refers to the local record, so it may run only while this call is active. Limits taken
    // over by Apply stay in force when the dialog is cancelled afterwards, although false is
    // returned.
    dlg.Apply = [this, &dlg] { TimeRangeDlgApply(dlg, nullptr); };
    if (!AnalysisDialogs().ExecuteTimeRange(dlg))
        return false;
    return TimeRangeDlgApply(dlg, nullptr);
}

// Checks the whole record before the first assignment, so a rejected entry leaves range and limits
// as they were. Only the fields of the chosen range are read: with trAfter and "60" in Edit2,
// fTimeStart becomes 60 and fTimeEnd keeps its former value. The data are updated before the
// redraw handler runs, because the handler should find the new selection.
bool TAnalysis::TimeRangeDlgApply(const TTimeRangeEdit &Dlg, TObject *Sender)
{
    const QString problem = CheckTimeRangeEdit(Dlg);
    if (!problem.isEmpty()) {
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        return false;
    }
    switch (Dlg.Range) {
    case trAll:
        break;
    case trBefore:
        fTimeStart = StrToFloat(Dlg.Edit1);
        break;
    case trAfter:
        fTimeStart = StrToFloat(Dlg.Edit2);
        break;
    case trBetween:
        fTimeStart = StrToFloat(Dlg.Edit3);
        fTimeEnd = StrToFloat(Dlg.Edit4);
        break;
    }
    FTimeRange = Dlg.Range;
    UpdateDataForTimeLimits();
    if (FRedrawGraph)
        FRedrawGraph(Sender);
    return true;
}

// ---------------------------------------------------------------------------
// Comment

bool TAnalysis::EditComment()
{
    // Text and font are edited in the record, so cancelling leaves the analysis unchanged.
    TCommentEdit dlg;
    dlg.Text = FComment;
    dlg.Font = *FCommentFont;
    if (!AnalysisDialogs().ExecuteComment(dlg))
        return false;
    FComment = dlg.Text;
    FCommentFont->Assign(dlg.Font);
    return true;
}

// ---------------------------------------------------------------------------
// Derivative

bool TAnalysis::EditDerivative()
{
    TDerivativeEdit dlg;
    dlg.AllSame = FSameDeriv;
    for (int i = 0; i < Count(); ++i) {
        const TAnalysisDatalist *AL = Datalist(i);
        const TWell *well = AL->Datalist() ? AL->Datalist()->Well() : nullptr;
        // A data set without a series or well still gets an entry, with an empty name, because
        // DerivDlgApply matches entries to data sets by index.
        dlg.Entries.push_back({well ? well->Name() : QString(), AL->DerivSetting()});
    }
    // Sets up the fields for the starting state. This must follow the filling of the entries,
    // since it may select and show the first one.
    DerivDlgSameClick(dlg);
    dlg.ListClick = [this, &dlg] { DerivDlgListClick(dlg); };
    dlg.MethodChange = [this, &dlg] { DerivDlgMethodChange(dlg); };
    dlg.SpacingChange = [this, &dlg] { DerivDlgSpacingChange(dlg); };
    dlg.SameClick = [this, &dlg] { DerivDlgSameClick(dlg); };
    dlg.Apply = [this, &dlg] { DerivDlgApply(dlg, nullptr); };
    if (!AnalysisDialogs().ExecuteDerivative(dlg))
        return false;
    DerivDlgApply(dlg, nullptr);
    return true;
}

// Switches the fields between the shared setting and the selected data set's entry. Turning the
// option on reloads the shared setting as last applied; the entries keep their edits and show them
// again when it is turned off.
void TAnalysis::DerivDlgSameClick(TDerivativeEdit &Dlg)
{
    Dlg.ListEnabled = !Dlg.AllSame;
    if (Dlg.ListEnabled) {
        if (Dlg.Selected < 0 && !Dlg.Entries.empty())
            Dlg.Selected = 0;
        DerivDlgListClick(Dlg);
    } else {
        Dlg.Method = FDerivSetting->Method();
        Dlg.LSpacing = FloatToStr(FDerivSetting->LSpacing());
        Dlg.LSpacingEnabled = Dlg.Method != dmStandard;
    }
}

// Loads the selected entry into the fields; without a valid selection they stay as they are.
void TAnalysis::DerivDlgListClick(TDerivativeEdit &Dlg)
{
    if (Dlg.Selected < 0 || Dlg.Selected >= static_cast<int>(Dlg.Entries.size()))
        return;
    const TDerivSetting &setting = Dlg.Entries[Dlg.Selected].Setting;
    Dlg.Method = setting.Method();
    Dlg.LSpacing = FloatToStr(setting.LSpacing());
    Dlg.LSpacingEnabled = setting.Method() != dmStandard;
}

// Stores the method in the selected entry at once, so that choosing another data set doesn't lose
// it. While one setting serves all data sets, the choice stays in the record until DerivDlgApply
// reads it.
void TAnalysis::DerivDlgMethodChange(TDerivativeEdit &Dlg)
{
    if (Dlg.Method < 0 || Dlg.Method >= DerivMethodCount)
        return;
    Dlg.LSpacingEnabled = Dlg.Method != dmStandard;
    if (!Dlg.AllSame && Dlg.Selected >= 0 && Dlg.Selected < static_cast<int>(Dlg.Entries.size()))
        Dlg.Entries[Dlg.Selected].Setting.SetMethod(static_cast<TDerivMethod>(Dlg.Method));
}

void TAnalysis::DerivDlgSpacingChange(TDerivativeEdit &Dlg)
{
    if (Dlg.AllSame || Dlg.Selected < 0 || Dlg.Selected >= static_cast<int>(Dlg.Entries.size()))
        return;
    double L;
    // Text that is not a number, as happens halfway through typing, leaves the entry's last valid
    // spacing in place.
    if (TryStrToFloat(Dlg.LSpacing, L))
        Dlg.Entries[Dlg.Selected].Setting.SetLSpacing(L);
}

// Takes over either the shared setting or the entries, depending on AllSame, and leaves the other
// side unchanged. Used for both Apply and OK, so it must give the same result when run twice with
// the same record.
void TAnalysis::DerivDlgApply(const TDerivativeEdit &Dlg, TObject *Sender)
{
    if (Dlg.AllSame) {
        FSameDeriv = true;
        if (Dlg.Method >= 0 && Dlg.Method < DerivMethodCount)
            FDerivSetting->SetMethod(static_cast<TDerivMethod>(Dlg.Method));
        double L;
        if (TryStrToFloat(Dlg.LSpacing, L))
            FDerivSetting->SetLSpacing(L);
    } else {
        FSameDeriv = false;
        const int n = std::min(Count(), static_cast<int>(Dlg.Entries.size()));
        for (int i = 0; i < n; ++i)
            Datalist(i)->DerivSetting().Assign(&Dlg.Entries[i].Setting);
    }
    UpdateDataForTimeLimits();
    if (FOnRedrawChart)
        FOnRedrawChart(Sender);
}

// ---------------------------------------------------------------------------
// Fit settings and exclusion rules

bool TAnalysis::EditFitSettings()
{
    if (!FActiveList || !FMethod)
        return false;
    TFitSettingsEdit dlg;
    // The rows below point at these parameters directly, so the list must keep them while the
    // dialog runs.
    const TMRVObjectlist &params = FActiveList->MethodParams();
    // A straight line's transmissivity and storage coefficient are Theis's,
    // whose late-time line it is, whatever method was chosen before it.
    TMethod *own = IsLegacy() ? PumpingMethod(PumpingMethodIndex::Theis) : FMethod;
    // Parameters are matched by position. In a straight-line analysis only the first two take
    // Theis's ranges; a third one, at index 2, gets no source and its row is built from the
    // parameter itself.
    const int ownCount = IsLegacy() ? std::min(2, own->Count()) : own->Count();
    for (int i = 0; i < params.Count(); ++i) {
        auto *param = params.ItemAs<TMethodParam>(i);
        if (!param || !param->Visible())
            continue;
        // The method's own range where it has the parameter; a straight-line
        // analysis's parameters beyond the method's list keep their own.
        const TMethodParam *source = i < ownCount ? own->ItemAs<TMethodParam>(i) : nullptr;
        auto master = std::make_unique<TMethodParam>();
        // The source's ranges belong to the method, so they are copied first and only the copy is
        // converted to the test's units.
        if (source) {
            master->Assign(source);
            ConvertMethodParamToTestUnit(master.get());
        } else {
            master->Assign(param);
        }
        // The row carries copies of the current limits for editing, while the pointer leads back
        // to the parameter that receives them after confirmation. Hidden parameters have no row
        // and keep their limits.
        dlg.Rows.push_back({param, std::move(master), param->MinValue(), param->MaxValue()});
    }
    dlg.NumIterations = Format("%d", {MaxIterations});
    dlg.Tolerance = FormatFloat("0.0E-0", FitTolerance);
    if (!AnalysisDialogs().ExecuteFitSettings(dlg))
        return false;
    // All values are checked before any is stored, so one bad entry leaves iterations, tolerance
    // and limits unchanged.
    const QString problem = CheckFitSettingsEdit(dlg);
    if (!problem.isEmpty()) {
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        return false;
    }
    MaxIterations = StrToInt(dlg.NumIterations);
    FitTolerance = StrToFloat(dlg.Tolerance);
    for (const TFitSettingsRow &row : dlg.Rows) {
        row.Param->SetMinValue(row.MinValue);
        row.Param->SetMaxValue(row.MaxValue);
    }
    return true;
}

bool TAnalysis::EditRules(TNotifyEvent RedrawEvent)
{
    // Stored before the check for an active list, so the handler is replaced even when no dialog
    // can be shown.
    FOnExcludeRange = std::move(RedrawEvent);
    if (!FActiveList)
        return false;
    const QString timeText = fTest ? ConvTypeToDescription(fTest->Unit_T()) : QString();
    return FActiveList->EditRules(timeText, [this](TObject *Sender) { ExcludeRangeChanged(Sender); });
}
