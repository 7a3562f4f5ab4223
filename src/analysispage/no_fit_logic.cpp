/*
 * Builds the texts of the dialog shown after a failed automatic fit and carries out what the user
 * does there. Prepare comes first: it keeps the data list, reads the global settings and writes
 * the start-value and lock panels with links made of an action word and a parameter's short name.
 * A clicked link comes back as that string, is split again, and changes the parameter at once,
 * after which only the panel concerned is rebuilt. The two typed settings wait for OK: CheckClose
 * judges their texts, then Close stores them.
 */
#include "analysispage/no_fit_logic.h"

#include <QCoreApplication>
#include <cmath>

#include "analysis/analysis_datalist.h"
#include "analysispage/param_frame_logic.h"
#include "controls/typed_number_check.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/prompts.h"
#include "solutions/method_param.h"

namespace {
// The literals reach this function through a pointer, so each one is wrapped in QT_TRANSLATE_NOOP
// where it stands; the translation tools find it there under the same context that is looked up
// here.
QString Tr(const char *text) { return QCoreApplication::translate("TDlgNoFit", text); }
// Short names in the links are read back with at most this many characters.
constexpr int MaxShortName = 20;
} // namespace

// The result is plain text: the panel builder escapes it for HTML, while the input prompt takes it
// as it is.
QString ParamUnitSuffix(const TMethodParam &Param)
{
    if (Param.ValueUnit() == CIllegalConvType)
        return {};
    return QStringLiteral(" [") + ConvTypeToDescription(Param.ValueUnit()) + QStringLiteral("]");
}

void TNoFitDialogLogic::Prepare(TAnalysisDatalist *Data, const QString &WellName)
{
    // Only the pointer is kept, so the data list has to outlive the later link clicks.
    FData = Data;
    // The qualifier selects the global setting; without it the member would be assigned to itself.
    ShowDialog = ::ShowNoFitDialog;
    IterationsText = Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "The current maximum number of iterations is %1.")).arg(MaxIterations);
    NumIterations.clear();
    ToleranceText = Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "The current tolerance is ")) + FormatFloat("0.##E-##", FitTolerance);
    Tolerance.clear();
    BuildParamsText();
    BuildLockedText();
    // Uses the same visibility filter as the two builders, so it equals the number of links in
    // each panel: three parameters with one hidden give 2.
    ParamLines = 0;
    for (int i = 0; FData && i < FData->ParamCount(); ++i)
        ParamLines += FData->Param(i)->Visible();
    // WellName steps in when there is no data, no series or no well on the series.
    const TDatalist *series = FData ? FData->Datalist() : nullptr;
    const QString well = series && series->Well() ? series->Well()->Name() : WellName;
    HeaderText = Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "The automatic fit for <B>%1</B> was<B> not successful</B>. This can have differrent "
                    "reasons.<BR><BR>Try one or more of the following options:"))
                     .arg(well.toHtmlEscaped());
}

void TNoFitDialogLogic::BuildParamsText()
{
    ParamsText.clear();
    for (int i = 0; FData && i < FData->ParamCount(); ++i) {
        const TMethodParam &p = *FData->Param(i);
        if (!p.Visible())
            continue;
        // The two-argument arg fills both places in one pass, so a percent sign in a short name is
        // not taken for a place marker.
        ParamsText += Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "Start value of <b>%1</b> is ")).arg(p.Name().toHtmlEscaped()) +
                      p.ValueAsFormattedString().toHtmlEscaped() + ParamUnitSuffix(p).toHtmlEscaped() +
                      QStringLiteral("  <A href=\"Change%1\">%2</A><BR><BR>")
                          .arg(p.ShortName().toHtmlEscaped(), Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "Change value")));
    }
}

void TNoFitDialogLogic::BuildLockedText()
{
    LockedText.clear();
    for (int i = 0; FData && i < FData->ParamCount(); ++i) {
        const TMethodParam &p = *FData->Param(i);
        if (!p.Visible())
            continue;
        const QString name = p.Name().toHtmlEscaped(), shortName = p.ShortName().toHtmlEscaped();
        if (p.Locked())
            LockedText += name + Tr(QT_TRANSLATE_NOOP("TDlgNoFit", " is locked. ")) +
                          QStringLiteral("<A href=\"Unlock%1\">%2</A><BR><BR>").arg(shortName, Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "Unlock it now")));
        else
            LockedText += name + Tr(QT_TRANSLATE_NOOP("TDlgNoFit", " is unlocked. ")) +
                          QStringLiteral("<A href=\"Lock%1\">%2</A><BR><BR>").arg(shortName, Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "Lock it now")));
    }
}

// Returns the first match in list order; without data the loop does not run and the result is
// null.
TMethodParam *TNoFitDialogLogic::ParamByShortName(const QString &ShortName) const
{
    for (int i = 0; FData && i < FData->ParamCount(); ++i)
        if (FData->Param(i)->ShortName().toHtmlEscaped() == ShortName)
            return FData->Param(i);
    return nullptr;
}

// False means that the panel needs no redraw: a foreign link, an unknown parameter, a cancelled
// prompt or a refused number.
bool TNoFitDialogLogic::ParamsAnchorClick(const QString &Anchor)
{
    if (!Anchor.startsWith(QLatin1String("Change")))
        return false;
    // Skips the six letters of the action word, so "ChangeS" looks up "S".
    TMethodParam *p = ParamByShortName(Anchor.mid(6, MaxShortName));
    if (!p)
        return false;
    QString text;
    if (!Prompts().InputQuery(p->Name(), Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "New value")) + ParamUnitSuffix(*p), text))
        return false;
    // A text can convert and still be infinite or NaN, hence the second test before the range is
    // looked at.
    double value = p->Value();
    if (!TryStrToFloat(text.trimmed(), value) || !std::isfinite(value)) {
        // The start value stays; the message names the parameter and the text.
        Prompts().MessageDlg(Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "%1: \"%2\" is not a valid number."))
                                 .arg(p->Name(), text.trimmed()),
                             TMsgDlgType::mtError, mbOK);
        return false;
    }
    // A number outside the parameter's range is refused, not pulled onto
    // its bound: the start value the dialog shows is the one the fit uses.
    if (const QString problem = RangeProblem(p->Name(), text.trimmed(), value, ParamRange(*p)); !problem.isEmpty()) {
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        return false;
    }
    p->SetValue(value);
    BuildParamsText();
    return true;
}

bool TNoFitDialogLogic::LockedAnchorClick(const QString &Anchor)
{
    // The comparison is case-sensitive, so "Unlock" does not pass as "Lock". The prefix length
    // follows the word found: both "LockS" (4) and "UnlockS" (6) leave "S".
    const bool lock = Anchor.startsWith(QLatin1String("Lock"));
    if (!lock && !Anchor.startsWith(QLatin1String("Unlock")))
        return false;
    TMethodParam *p = ParamByShortName(Anchor.mid(lock ? 4 : 6, MaxShortName));
    if (!p)
        return false;
    p->SetLocked(lock);
    BuildLockedText();
    return true;
}

// Reports the first problem only, iterations before tolerance. A blank edit passes, since it means
// that the setting stays as it is.
QString TNoFitDialogLogic::CheckClose() const
{
    int iterations = 0;
    // Refuses "0" and "abc" here, before the settings' rule is asked with the converted number.
    if (!NumIterations.trimmed().isEmpty() && !(TryStrToInt(NumIterations.trimmed(), iterations) && iterations >= 1))
        return Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "%1: \"%2\" is not a whole number greater than 0."))
            .arg(Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "New number of iterations")), NumIterations.trimmed());
    // The numbers are the fit's settings: they keep the settings' rules.
    if (!NumIterations.trimmed().isEmpty())
        if (QString problem = ValueRuleProblem("settings.maxIterations", Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "New number of iterations")),
                                               NumIterations.trimmed(), iterations);
            !problem.isEmpty())
            return problem;
    double tolerance = 0;
    if (!Tolerance.trimmed().isEmpty() &&
        !(TryStrToFloat(Tolerance.trimmed(), tolerance) && std::isfinite(tolerance) && tolerance > 0))
        return Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "%1: \"%2\" is not a number greater than 0."))
            .arg(Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "New tolerance")), Tolerance.trimmed());
    if (!Tolerance.trimmed().isEmpty())
        return ValueRuleProblem("settings.fitTolerance", Tr(QT_TRANSLATE_NOOP("TDlgNoFit", "New tolerance")),
                                Tolerance.trimmed(), tolerance);
    return {};
}

// Converts the texts again, so a blank edit leaves its setting alone. Only the lower bounds are
// repeated here, not the settings' rules, so CheckClose must have returned an empty text before
// this is called.
void TNoFitDialogLogic::Close()
{
    ::ShowNoFitDialog = ShowDialog;
    int iterations = 0;
    if (TryStrToInt(NumIterations.trimmed(), iterations) && iterations >= 1)
        MaxIterations = iterations;
    double tolerance = 0;
    if (TryStrToFloat(Tolerance.trimmed(), tolerance) && std::isfinite(tolerance) && tolerance > 0)
        FitTolerance = tolerance;
}
