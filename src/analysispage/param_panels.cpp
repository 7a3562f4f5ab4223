/*
 * Fills the side bar's parameter panels for the active analysis and carries edits between their
 * rows, the parameters window and the chart. BuildParameterPanels matches the number of panels to
 * the analysis and fills each as a data-set panel, a step-test panel or an empty one. Edits in the
 * rows arrive through the handlers set during that fill, while OnParamChanged takes changes from
 * the editor frames and the context menu. Both routes end in a chart refresh. The data-set map and
 * the step panel pointer are valid only for the last build, so each build starts by resetting
 * them.
 */
#include "analysispage/param_panels.h"
#include "controls/finish_editor.h"
#include "controls/qt_prompts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_chart.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "analysis/well_loss_rules.h"
#include "analysispage/param_frame.h"
#include "analysispage/params_form.h"
#include "controls/typed_number_check.h"
#include "platform/prompts.h"
#include "platform/typed_limits.h"
#include "app/language.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/analysis_value_rules.h"
#include "model/format_float.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "solutions/method_param.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/wellbore_methods.h"

namespace {

constexpr const char *Context = "TParamPanels";
// The context is fixed here, and the literals are marked with QT_TRANSLATE_NOOP where they are
// used, because the translation tools cannot follow them through this call.
QString Tr(const char *text) { return QCoreApplication::translate(Context, text); }

// The highest tag of the bar's fixed panels.
constexpr int LastFixedPanelTag = 20;
// The parameter whose check-box row the Neuman–Witherspoon method adds.
constexpr int PumpedAquiferParam = 8;
// Formats of the step-test coefficients.
constexpr const char *WellLossFormat = "0.00E+0";
constexpr const char *SpecCapFormat = "0.00000";

// The cast of a null method yields null, so an analysis without a method matches no type.
template <class M> bool MethodIs(const TAnalysis *A) { return dynamic_cast<const M *>(A->Method()) != nullptr; }
// A straight line keeps the multi-layer method chosen before without using it.
bool IsMultiLayer(const TAnalysis *A) { return !A->IsLegacy() && MethodIs<THemker>(A); }
// Analyses that show only their first data-set panel.
bool ShowsFirstPanelOnly(const TAnalysis *A)
{
    return A->LegayMethodID() == LegacyMethod::CooperJacob2 || IsMultiLayer(A);
}
// Accepts a null analysis and an analysis without a test; OnParamChanged relies on this when no
// analysis is active.
bool IsPredictionTest(const TAnalysis *A) { return A && A->Test() && A->Test()->IsPrediction(); }

QString WellName(const TDatalist *Series)
{
    return Series && Series->Well() ? Series->Well()->Name() : QString();
}

// Writes a row's text while it has no object, so no change is reported.
void SetRowText(TVXCtrlRow *Row, const QString &Text)
{
    // The object is put back afterwards because the handlers find the row and its parameter
    // through it.
    const TItemObject object = Row->ItemObject;
    Row->ItemObject = nullptr;
    Row->SetAsString(Text);
    Row->ItemObject = object;
}

} // namespace

TParamPanels::TParamPanels(TVXControlsbar *Bar, TParamPanelsHost Host, QObject *parent)
    : QObject(parent), FBar(Bar), FHost(std::move(Host))
{
    PopupMenuParams = new QMenu(Bar);
    Range2 = PopupMenuParams->addAction(QString());
    Displayformat2 = PopupMenuParams->addAction(QString());
    // Both commands run inside the host's Guarded, as do the panel handlers set further down. The
    // lambdas read the member FHost, since the constructor's argument has been moved from.
    ConnectCommand(Range2, this, [this] { FHost.Guarded([this] { Range2Click(); }); });
    ConnectCommand(Displayformat2, this, [this] { FHost.Guarded([this] { Displayformat2Click(); }); });
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TParamPanels::RetranslateUi()
{
    Range2->setText(Tr(QT_TRANSLATE_NOOP("TParamPanels", "Range...")));
    Displayformat2->setText(Tr(QT_TRANSLATE_NOOP("TParamPanels", "Display format...")));
}

bool TParamPanels::IsParameterPanel(const TVXControlsPanel *Panel)
{
    // Tags 1 to 20 belong to the fixed panels, so 0 and 21 are parameter panels while 1 and 20 are
    // not. The fill methods set the tag to 0, which lets the next build find the same panels
    // again.
    return Panel->Tag == 0 || Panel->Tag > LastFixedPanelTag;
}

TVXControlsPanel *TParamPanels::PanelOfDataSet(const TAnalysisDatalist *DataSet) const
{
    // Compares addresses, so a data set that got no panel in the last build yields null. That
    // holds for all data sets of a step test and for those of a prediction after its first.
    for (const auto &[panel, dataSet] : FDataSetPanels)
        if (dataSet == DataSet)
            return panel;
    return nullptr;
}

void TParamPanels::RebuildParameterPanels()
{
    // The panels are built before the parameters window is refreshed, and a hidden window is left
    // alone.
    if (TAnalysis *A = FHost.ActiveAnalysis()) {
        BuildParameterPanels(A);
        if (TAnalysisParamsWindow *window = AnalysisParamsWindow(); window && window->Visible())
            A->ShowParams();
    }
}

void TParamPanels::BuildParameterPanels(TAnalysis *A)
{
    // Reuses the panels already in the bar: surplus ones are deleted, lacking ones inserted, and
    // then all parameter panels are filled in bar order.
    if (!A)
        return;
    // The multi-layer method's shared model takes this analysis's layers and
    // the first data set's values, and the analysis keeps the result.
    if (!A->IsLegacy())
        if (auto *hemker = dynamic_cast<THemker *>(A->Method())) {
            A->SyncMLMethod(false);
            // An analysis without data sets skips this step, and the model stays as SyncMLMethod
            // left it. The copy into the analysis comes last so that it includes the parameter
            // values set here.
            if (A->Count() > 0)
                hemker->SetConceptModelFromParamslist(&A->Datalist(0)->MethodParams());
            hemker->ReadModel([A](const THemkerSolution &model) { A->HS()->Assign(&model); });
        }

    // Holds back repainting until the function ends, so the half-built bar is not drawn. The
    // destructor switches updates on again even when a fill throws.
    struct TUpdatesLock {
        QWidget *W;
        explicit TUpdatesLock(QWidget *w) : W(w) { W->setUpdatesEnabled(false); }
        ~TUpdatesLock() { W->setUpdatesEnabled(true); }
    } lock(FBar);

    TVXControlPanels &panels = FBar->Panels();
    int count = 0;
    for (int i = 0; i < panels.Count(); ++i)
        count += IsParameterPanel(panels.Items(i)) ? 1 : 0;
    const bool stepTest = dynamic_cast<TSpecCap *>(A) != nullptr;
    // A step test and a prediction take one panel whatever their number of data sets; other
    // analyses take one per data set, which may be none.
    const int needed = stepTest || IsPredictionTest(A) ? 1 : A->Count();
    // Running from the back keeps the indexes still to be visited valid after a deletion, and it
    // is the last parameter panels that go. With three panels and two data sets, the third is
    // deleted.
    for (int i = panels.Count() - 1; i >= 0 && count > needed; --i)
        if (IsParameterPanel(panels.Items(i))) {
            panels.Delete(i);
            --count;
        }
    for (; count < needed; ++count)
        panels.Insert(1);

    // The old entries may point to panels deleted just above, so they go before any lookup can
    // meet them.
    FDataSetPanels.clear();
    FStepPanel = nullptr;
    bool filled = false;
    int dataSet = 0;
    // Fixed panels may stand between the parameter panels, so the data sets are counted separately
    // from the bar's index.
    for (int i = 0; i < panels.Count(); ++i) {
        TVXControlsPanel *panel = panels.Items(i);
        if (!IsParameterPanel(panel))
            continue;
        // The step test is decided first because its panel shows the analysis's coefficients and
        // not a data set. A prediction with three data sets shows only the first, and one without
        // any falls through to ClearPanel.
        if (stepTest)
            FillStepTestPanel(panel, A);
        else if (dataSet < A->Count())
            FillDataSetPanel(panel, A, A->Datalist(dataSet++), filled);
        else
            ClearPanel(panel, A);
    }
    FBar->OrderPanels();
}

void TParamPanels::InstallParamMenu(QWidget *Control)
{
    // Panels and rows are reused from build to build, so the same control comes here repeatedly.
    // The property marks it as done; a second connection would open the menu twice for one click.
    if (!Control || Control->property("ravelinParamMenu").toBool())
        return;
    Control->setProperty("ravelinParamMenu", true);
    Control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Control, &QWidget::customContextMenuRequested, this, [this, Control](const QPoint &pos) {
        // The row is looked up before the menu opens, so that the two commands are already enabled
        // or greyed for this row.
        OnContextPopupMethParam(Control);
        PopupMenuParams->popup(Control->mapToGlobal(pos));
    });
}

void TParamPanels::FillDataSetPanel(TVXControlsPanel *Panel, TAnalysis *A, TAnalysisDatalist *DataSet, bool &Filled)
{
    // A reused panel may still be connected to the analysis of a step test, as ShowStepTestRows
    // leaves it, so the connection is cut before the rows change.
    Panel->ConnectToObject(nullptr);
    if (IsPredictionTest(A))
        Panel->Header()->setText(Tr(QT_TRANSLATE_NOOP("TParamPanels", "Parameters")));
    else if (ShowsFirstPanelOnly(A))
        Panel->Header()->setText(Tr(QT_TRANSLATE_NOOP("TParamPanels", "Results")));
    else
        Panel->Header()->setText(Tr(QT_TRANSLATE_NOOP("TParamPanels", "Results")) + QStringLiteral(" - ") + WellName(DataSet->Datalist()));
    Panel->Tag = 0;
    // Hidden panels are recorded as well, so PanelOfDataSet finds them too.
    FDataSetPanels.emplace_back(Panel, DataSet);

    TVXCtrlRows &rows = Panel->CtrlRows();
    int used = 0;
    // Hands out the existing rows in order and adds new ones when they run out: with five rows and
    // seven wanted, two are added. The count of rows handed out is needed at the end to hide the
    // rest.
    auto next = [&] { return used < rows.Count() ? rows.Items(used++) : (++used, rows.Add()); };
    for (int i = 0; i < DataSet->ParamCount(); ++i) {
        TMethodParam *P = DataSet->Param(i);
        // Skipped parameters leave no gap, so a row's place is not the parameter's index. Handlers
        // must go by the row's object.
        if (!P || !P->Visible())
            continue;
        TVXCtrlRow *row = next();
        row->SetupRow(TControlType::ctEditReturn, ParamCaption(*P), P->Name(), P->ValueAsFormattedString());
        // Clears a tag the reused row may carry from an earlier fill, such as that of the button
        // or the check box.
        row->Tag = 0;
        // A parameter with a limit of its own is held to it; every one lies
        // inside its own range.
        SetFieldRule(row->Control(), MethodParamFieldRule(P->ShortName()));
        // In a data-set panel the rows of type ctEditReturn hold a TMethodParam, and only those.
        // ShowMethodParams and the context menu cast the object back on the strength of the row
        // type alone, so another kind of object in such a row would break them.
        row->ItemObject = P;
        InstallParamMenu(row->Control());
    }
    if (MethodIs<THighK>(A)) {
        TVXCtrlRow *row = next();
        // The list offers two types only. Any type other than confined is therefore stored as
        // unconfined during the fill, before GetHighK supplies the row's label, so the analysis
        // and the list agree.
        const bool confined = A->MethAssumption()->AquiferType() == atConfined;
        if (!confined)
            A->MethAssumption()->SetAquiferType(atUnconfined);
        // The choice is read back by its place in the list, not its text.
        const QString confinedText = Tr(QT_TRANSLATE_NOOP("TParamPanels", "Confined")),
                      unconfinedText = Tr(QT_TRANSLATE_NOOP("TParamPanels", "Unconfined"));
        row->SetupRow(TControlType::ctCombolist, A->GetHighK(), QString(), confined ? confinedText : unconfinedText,
                      std::vector<QString>{confinedText, unconfinedText});
        row->Tag = 0;
        // The analysis itself is the object here; OnChangeAnalysisParam compares it with the
        // active analysis before it takes the choice.
        row->ItemObject = A;
    }
    if (!A->IsLegacy() && (MethodIs<TPapadopulos>(A) || IsMultiLayer(A))) {
        TVXCtrlRow *row = next();
        row->SetupRow(TControlType::ctButton,
                      MethodIs<TPapadopulos>(A) ? Tr(QT_TRANSLATE_NOOP("TParamPanels", "Skin factor")) : Tr(QT_TRANSLATE_NOOP("TParamPanels", "Conceptual model")), QString(), "...");
        // OnClickBtnParamPanel reacts to this tag only.
        row->Tag = ParamRowTag::MoreParams;
        row->ItemObject = A;
    }
    // The parameter has index 8, so the data set must hold at least nine.
    if (!A->IsLegacy() && MethodIs<TNeumanWitherspoon>(A) && DataSet->ParamCount() > PumpedAquiferParam) {
        TMethodParam *P = DataSet->Param(PumpedAquiferParam);
        TVXCtrlRow *row = next();
        // The box is ticked only for the value 1 exactly; the change handler writes back 1 or 0.
        row->SetupRow(TControlType::ctCheckBox, Tr(QT_TRANSLATE_NOOP("TParamPanels", "Pumped aquifer")), QString(), P->Value() == 1);
        row->Tag = ParamRowTag::PumpedAquifer;
        row->ItemObject = P;
    }
    // Rows left over from a longer fill are hidden and kept, ready for a later build.
    rows.HideAfter(used);

    // With ShowsFirstPanelOnly and three data sets, the first call finds Filled false and shows
    // its panel, and the other two are filled but hidden. A time-drawdown analysis hides them all.
    Panel->SetVisible(!A->TimeDrawdown() && !(ShowsFirstPanelOnly(A) && Filled));
    Filled = true;
    // The panel may have served a step test or been cleared before, so both handlers are set anew
    // on each fill.
    Panel->OnValueChanged = [this](TVXControlsPanel *P, TItemObject O) {
        FHost.Guarded([&] { OnChangeAnalysisParam(P, O); });
    };
    Panel->OnButtonClicked = [this](TItemObject O, int Tag) { FHost.Guarded([&] { OnClickBtnParamPanel(O, Tag); }); };
    Panel->SortControls();
}

void TParamPanels::ClearPanel(TVXControlsPanel *Panel, TAnalysis *A)
{
    // A prediction keeps its panel before any well is ticked: it shows no
    // rows, least of all those of the analysis shown before.
    Panel->ConnectToObject(nullptr);
    Panel->Header()->setText(IsPredictionTest(A) ? Tr(QT_TRANSLATE_NOOP("TParamPanels", "Parameters")) : Tr(QT_TRANSLATE_NOOP("TParamPanels", "Results")));
    Panel->Tag = 0;
    Panel->CtrlRows().HideAfter(0);
    // Without rows there is nothing to report, and a handler from an earlier fill must not stay
    // behind.
    Panel->OnValueChanged = nullptr;
    Panel->OnButtonClicked = nullptr;
}

void TParamPanels::FillStepTestPanel(TVXControlsPanel *Panel, TAnalysis *A)
{
    Panel->ConnectToObject(nullptr);
    // A test that is no pumping test gives null here, and the heading then ends without a well
    // name.
    const auto *pt = dynamic_cast<const TPumptest *>(A->Test());
    Panel->Header()->setText(Tr(QT_TRANSLATE_NOOP("TParamPanels", "Results")) + QStringLiteral(" - ") +
                             WellName(pt ? pt->DischargeWaterlevel() : nullptr));
    Panel->Tag = 0;
    // The reused panel may have been hidden by an earlier data-set fill.
    Panel->SetVisible(true);
    // Kept so that ShowWellLossParams can refresh the panel and the context menu can exclude its
    // rows.
    FStepPanel = Panel;
    // A well-loss analysis has the coefficients B and C, the plain specific capacity only C.
    const int rowCount = dynamic_cast<TWellLosses *>(A) ? 2 : 1;
    TVXCtrlRows &rows = Panel->CtrlRows();
    while (rows.Count() < rowCount)
        rows.Add();
    const TTest *test = A->Test();
    const QString length = test ? test->StrLength() : QString();
    const QString time = test ? test->StrTime() : QString();
    if (auto *losses = dynamic_cast<TWellLosses *>(A)) {
        // The rows get their captions with empty texts; ShowStepTestRows writes the values below.
        rows.Items(0)->SetupRow(TControlType::ctEditReturn, WellLossBCaption(*losses), QString(), QString());
        rows.Items(1)->SetupRow(TControlType::ctEditReturn, WellLossCCaption(*losses), QString(), QString());
        // OnChangeCPanelParam checks the typed number against the rules of the same names, so a
        // changed name must be changed in both places.
        SetFieldRule(rows.Items(0)->Control(), "wellLosses.B");
        SetFieldRule(rows.Items(1)->Control(), "wellLosses.C");
        rows.Items(1)->Tag = 1;
    } else {
        // With the length unit "m" and the time unit "d" the caption reads "C [m²/d]".
        rows.Items(0)->SetupRow(TControlType::ctEditReturn, QStringLiteral("C [%1]").arg(length + QStringLiteral("²/") + time), QString(), QString());
        SetFieldRule(rows.Items(0)->Control(), "specificCapacity.C");
    }
    rows.Items(0)->Tag = 0;
    rows.HideAfter(rowCount);
    ShowStepTestRows(Panel, A);
    Panel->OnValueChanged = [this](TVXControlsPanel *P, TItemObject O) {
        FHost.Guarded([&] { OnChangeCPanelParam(P, O); });
    };
    Panel->SortControls();
}

void TParamPanels::ShowStepTestRows(TVXControlsPanel *Panel, TAnalysis *A)
{
    // The panel is disconnected while the texts are written, so that filling the rows does not
    // count as an edit.
    Panel->ConnectToObject(nullptr);
    TVXCtrlRows &rows = Panel->CtrlRows();
    // The well-loss type is tested first: an analysis that comes here already is a TSpecCap, so
    // the opposite order would never reach B.
    if (auto *losses = dynamic_cast<TWellLosses *>(A)) {
        rows.Items(0)->SetAsString(FormatFloat(WellLossFormat, losses->GetB()));
        rows.Items(1)->SetAsString(FormatFloat(WellLossFormat, losses->GetC()));
    } else if (auto *specCap = dynamic_cast<TSpecCap *>(A)) {
        rows.Items(0)->SetAsString(FormatFloat(SpecCapFormat, specCap->GetC()));
    }
    // The whole panel is connected to the analysis, not each row to its coefficient. A change
    // therefore arrives without naming the row, and OnChangeCPanelParam has to compare the texts.
    Panel->ConnectToObject(A);
}

void TParamPanels::OnChangeAnalysisParam(TVXControlsPanel *Panel, TItemObject ChangedObject)
{
    TAnalysis *A = FHost.ActiveAnalysis();
    // The object reported by the panel leads to the row, and the row's type decides how its
    // content is read. Without an active analysis or a matching row nothing happens.
    TVXCtrlRow *changedRow = Panel->GetRowOfObject(ChangedObject);
    if (!A || !changedRow)
        return;
    if (changedRow->ControlType() == TControlType::ctCombolist) {
        // The aquifer type of the high-conductivity method.
        if (A == ChangedObject && MethodIs<THighK>(A)) {
            // Index 1 is "Unconfined" in the list made by FillDataSetPanel; the order there and
            // the test here must stay the same. Any other index gives confined.
            A->MethAssumption()->SetAquiferType(changedRow->AsItemIndex() == 1 ? atUnconfined : atConfined);
            // The label depends on the aquifer type, so it is fetched again after the change.
            changedRow->CtrlLabel()->setText(A->GetHighK());
        }
    } else if (changedRow->ControlType() == TControlType::ctEditReturn ||
               (changedRow->ControlType() == TControlType::ctCheckBox && changedRow->Tag == ParamRowTag::PumpedAquifer)) {
        // Only the edited parameter takes its row's value: the other rows
        // show rounded texts that must not overwrite their parameters.
        auto *P = static_cast<TMethodParam *>(ChangedObject);
        if (changedRow->ControlType() == TControlType::ctCheckBox) {
            // The box can only give 1 or 0, so the checks for typed numbers are not needed.
            P->SetValue(changedRow->AsBoolean() ? 1 : 0);
        } else {
            // A text that is no usable number is refused with a message that
            // names the parameter and the text, as a grid refuses it; a
            // number outside the parameter's range with one that names the
            // range (setting the value would hold the bound while the row
            // shows the number). The parameter stays, and the row shows it
            // again.
            const QString text = changedRow->AsString();
            double value = 0;
            // The text is judged as a number first and against the range only when it is one, so
            // "abc" gets the message about the number and never one about the range.
            QString problem = TypedNumberProblem(ParamCaption(*P), text);
            if (problem.isEmpty() && TryStrToFloat(text.trimmed(), value))
                problem = RangeProblem(ParamCaption(*P), text, value, ParamRange(*P));
            if (!problem.isEmpty()) {
                // The valid text is back in the row before the message takes the focus from it.
                SetRowText(changedRow, P->ValueAsFormattedString());
                const TMessageOwner owner(changedRow->Control());
                Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
                // Nothing was stored, so the parameters window and the chart need no update.
                return;
            }
            P->SetValue(value);
            // The row shows the value taken in its format, as every refill
            // of the rows shows it.
            SetRowText(changedRow, P->ValueAsFormattedString());
        }
        // A prediction shows only data set 0, so that is the one the edit has changed and the one
        // SyncParams is given.
        if (IsPredictionTest(A))
            A->SyncParams(0);
        ShowMethodParam(P);
        // The host may leave this callback unset.
        if (FHost.RepaintScatter)
            FHost.RepaintScatter();
    }
    FHost.RefreshChart();
}

void TParamPanels::OnChangeCPanelParam(TVXControlsPanel *Panel, TItemObject ChangedObject)
{
    TAnalysis *A = FHost.ActiveAnalysis();
    if (!A || ChangedObject != A)
        return;
    // Well-loss analyses pass this test as well, and their two rows are told apart from the single
    // one further down.
    auto *specCap = dynamic_cast<TSpecCap *>(A);
    if (!specCap)
        return;
    // Only a row whose text no longer shows its coefficient was edited; the
    // other keeps its exact value rather than its rounded text.
    // A number outside the coefficient's range is refused with a message
    // (the specific capacity's C is positive: it would hold 0).
    auto take = [](TVXCtrlRow *row, const char *format, double old, const TNumberRange &range, auto set) {
        // A coefficient of 0.0012345 shows as "1.23E-3". If the row still holds that text it was
        // not edited, and storing it would cut the value to 0.00123.
        const QString shown = FormatFloat(format, old);
        const QString text = row->AsString();
        double value = 0;
        if (text == shown)
            return;
        // A word is refused by the coefficient's name and the text, a
        // number outside the range by the range; the coefficient stays, and
        // shows again.
        const QString field = row->CtrlLabel()->text();
        QString problem = TypedNumberProblem(field, text);
        if (problem.isEmpty() && TryStrToFloat(text.trimmed(), value))
            problem = RangeProblem(field, text, value, range);
        if (!problem.isEmpty()) {
            // The old text returns before the message opens. Only this row is given up: the caller
            // goes on with the next row and the fit line.
            SetRowText(row, shown);
            const TMessageOwner owner(row->Control());
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
            return;
        }
        set(value);
        // Shown in the coefficient's format, so the next change finds this row's text equal to its
        // value and skips it.
        SetRowText(row, FormatFloat(format, value));
    };
    TVXCtrlRows &rows = Panel->CtrlRows();
    if (auto *losses = dynamic_cast<TWellLosses *>(A)) {
        // B and C keep the rule of the well-loss coefficients.
        take(rows.Items(0), WellLossFormat, losses->GetB(), ValueRule("wellLosses.B").Range,
             [&](double v) { losses->SetB(v); });
        take(rows.Items(1), WellLossFormat, losses->GetC(), ValueRule("wellLosses.C").Range,
             [&](double v) { losses->SetC(v); });
    } else {
        take(rows.Items(0), SpecCapFormat, specCap->GetC(), ValueRule("specificCapacity.C").Range,
             [&](double v) { specCap->SetC(v); });
    }
    // Brings the line on the chart in step with the coefficients. ShowWellLossParams is the
    // opposite way, from the line to the coefficients.
    UpdateFitLine(FHost.Chart(), A);
    FHost.RefreshChart();
}

void TParamPanels::ShowMethodParam(TMethodParam *P)
{
    // A window that is missing, hidden or of another type is passed over: the cast gives null for
    // the first and the last.
    if (auto *window = dynamic_cast<TFormAnalysisParams *>(AnalysisParamsWindow()); window && window->Visible())
        window->ValueChanged(P);
}

void TParamPanels::ShowParamRow(TMethodParam *P)
{
    // Searches the whole bar, not one panel. A check-box row for the parameter is left as it is,
    // since formatted text suits only an edit row.
    TVXCtrlRow *row = FBar->GetRowOfObject(P);
    if (row && row->ControlType() == TControlType::ctEditReturn)
        SetRowText(row, P->ValueAsFormattedString());
}

void TParamPanels::OnParamChanged(TFrameParam *Frame)
{
    TMethodParam *P = Frame ? Frame->Item() : nullptr;
    if (!P)
        return;
    // The frame never writes to its parameter, so its value and lock state are copied here. A lock
    // click arrives by the same way, with the value unchanged.
    P->SetValue(Frame->NumValue());
    P->SetLocked(Frame->BtnLock->isChecked());
    OnParamChanged(P);
}

void TParamPanels::OnParamChanged(TMethodParam *P)
{
    if (!P)
        return;
    // Updates what depends on the parameter in turn: its row, the synchronised prediction, then
    // the fit line and axis limits, and last the chart. The parameters window is not told, because
    // the change usually comes from there; other callers do that themselves.
    ShowParamRow(P);
    TAnalysis *A = FHost.ActiveAnalysis();
    if (IsPredictionTest(A))
        A->SyncParams(0);
    if (A) {
        UpdateFitLine(FHost.Chart(), A);
        UpdateAnalysisAxisLimits(FHost.Chart(), A);
    }
    FHost.RefreshChart();
    // Stored last, when the fit line and the axis limits already match the new value.
    if (A)
        FHost.StoreChart(A);
}

void TParamPanels::ShowMethodParams(TAnalysisDatalist *DataSet)
{
    TVXControlsPanel *panel = PanelOfDataSet(DataSet);
    if (!panel)
        return;
    TVXCtrlRows &rows = panel->CtrlRows();
    for (int i = 0; i < rows.Count(); ++i) {
        TVXCtrlRow *row = rows.Items(i);
        // Hidden rows are spares from a longer fill, so their objects do not count. The list and
        // button rows hold the analysis and not a parameter, and the type test keeps them from the
        // cast below.
        if (!row->Visible() || row->ControlType() != TControlType::ctEditReturn || !row->ItemObject)
            continue;
        auto *P = static_cast<TMethodParam *>(row->ItemObject);
        SetRowText(row, P->ValueAsFormattedString());
        ShowMethodParam(P);
    }
}

void TParamPanels::ShowWellLossParams()
{
    TAnalysis *A = FHost.ActiveAnalysis();
    // Takes over the fit line after it was moved on the chart, which needs a line and a test that
    // can turn its two coefficients into parameters.
    if (!A || !A->HasFitLine() || !A->Test())
        return;
    TVXChart &chart = FHost.Chart();
    // A line the analysis refuses (dragged to a negative well-loss
    // coefficient) goes back to the one it holds.
    if (!A->Test()->SetLineParams(A, A->ActiveList(), chart.FitLine().A(), chart.FitLine().B()) &&
        dynamic_cast<TWellLosses *>(A))
        UpdateFitLine(chart, A);
    // For a step test the coefficients belong to the analysis and stand in the step panel, if the
    // last build made one. Otherwise the first two parameters of the active data set are shown
    // again, or fewer if it has fewer.
    if (dynamic_cast<TSpecCap *>(A)) {
        if (FStepPanel)
            ShowStepTestRows(FStepPanel, A);
    } else if (TAnalysisDatalist *list = A->ActiveList()) {
        for (int i = 0; i < 2 && i < list->ParamCount(); ++i) {
            ShowParamRow(list->Param(i));
            ShowMethodParam(list->Param(i));
        }
    }
    FHost.RefreshChart();
}

void TParamPanels::OnClickBtnParamPanel(TItemObject ChangedObject, int Tag)
{
    // The row's object serves only as a check that the button belongs to something; the dialog
    // callback takes no argument.
    if (Tag != ParamRowTag::MoreParams || !ChangedObject || !FHost.ShowMoreParams)
        return;
    // The dialog opens once the button's click has ended.
    QTimer::singleShot(0, this, [this] { FHost.Guarded(FHost.ShowMoreParams); });
}

void TParamPanels::OnContextPopupMethParam(const QWidget *Control)
{
    TVXCtrlRow *row = FBar->GetRowOfControl(Control);
    // The step panel must be excluded by name: its rows are edit rows in a parameter panel too,
    // but their object is the analysis, and the cast would treat it as a parameter.
    TheMethParam = row && row->ControlType() == TControlType::ctEditReturn && IsParameterPanel(row->Panel()) &&
                           row->Panel() != FStepPanel
                       ? static_cast<TMethodParam *>(row->ItemObject)
                       : nullptr;
    // With no parameter under the pointer the menu still opens, with both commands greyed.
    Range2->setEnabled(TheMethParam != nullptr);
    Displayformat2->setEnabled(TheMethParam != nullptr);
}

void TParamPanels::Range2Click()
{
    if (!TheMethParam)
        return;
    // Read before the dialog, because EditRange may move the value. With the range 0 to 10 and the
    // value 8, a new maximum of 5 forces the value to change.
    const double before = TheMethParam->Value();
    // A range that left the value out moved it inside: the row, the
    // parameters window and the chart show the value in force.
    if (TheMethParam->EditRange() && TheMethParam->Value() != before && !std::isnan(TheMethParam->Value())) {
        // Both calls are needed: OnParamChanged updates the row and the chart but not the
        // parameters window.
        ShowMethodParam(TheMethParam);
        OnParamChanged(TheMethParam);
    }
}

void TParamPanels::Displayformat2Click()
{
    // The value is unchanged, but OnParamChanged writes the row again and so shows the new format.
    if (TheMethParam && TheMethParam->EditDisplayMask())
        OnParamChanged(TheMethParam);
}
