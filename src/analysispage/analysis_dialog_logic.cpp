/*
 * Makes the decisions behind the exclusion, derivative and skin dialogs from plain values: edit
 * texts and a list index go in, button states, list rows and label texts come out. The exclusion
 * part works on Rules and Selected, and new values enter Rules only through ReadEdits. The
 * derivative and skin checks take their limits from ValueRule.
 */
#include "analysispage/analysis_dialog_logic.h"

#include <QCoreApplication>
#include <cmath>
#include <exception>

#include "model/format_float.h"
#include "model/value_rules.h"

// ---------------------------------------------------------------------------
// Exclusion rules

QString TExcludeDataLogic::BuildItemString(const TObject *Rule) const
{
    // A null pointer or an object of another class gives an empty string. With "s" as TimeString,
    // a rule from 10 to 20 reads "10 s to 20 s".
    const auto *rule = dynamic_cast<const TExcludeRule *>(Rule);
    if (!rule)
        return {};
    return FloatToStr(rule->TimeStart()) + u' ' + TimeString + u' ' + QStringLiteral("to") + u' ' +
           FloatToStr(rule->TimeEnd()) + u' ' + TimeString;
}

QStringList TExcludeDataLogic::ItemStrings() const
{
    QStringList items;
    for (const TExcludeRule &rule : Rules)
        items << BuildItemString(&rule);
    return items;
}

bool TExcludeDataLogic::ReadEdits(double &Start, double &End) const
{
    // Equal times are accepted: 5 to 5 passes, 5 to 4 does not. Evaluation stops at the first
    // failure, so both outputs may be used only when the result is true.
    return TryStrToFloat(StartText, Start) && TryStrToFloat(EndText, End) && End >= Start;
}

TExcludeDataLogic::TButtons TExcludeDataLogic::Buttons() const
{
    TButtons buttons;
    double start = 0, end = 0;
    buttons.Delete = Selected >= 0 && Selected < static_cast<int>(Rules.size());
    buttons.Add = ReadEdits(start, end);
    buttons.Replace = buttons.Add && buttons.Delete;
    return buttons;
}

void TExcludeDataLogic::Click(int Index)
{
    // An index outside the list, such as -1, clears the selection but leaves the edit texts as
    // they were.
    Selected = Index >= 0 && Index < static_cast<int>(Rules.size()) ? Index : -1;
    if (Selected < 0)
        return;
    StartText = FloatToStr(Rules[Selected].TimeStart());
    EndText = FloatToStr(Rules[Selected].TimeEnd());
}

bool TExcludeDataLogic::Add()
{
    double start = 0, end = 0;
    if (!ReadEdits(start, end))
        return false;
    // Appended at the end, so Selected still points to the same rule. Overlapping or equal rules
    // are not looked for.
    Rules.emplace_back(start, end);
    return true;
}

bool TExcludeDataLogic::Replace()
{
    double start = 0, end = 0;
    if (!Buttons().Delete || !ReadEdits(start, end))
        return false;
    Rules[Selected] = TExcludeRule(start, end);
    return true;
}

bool TExcludeDataLogic::Delete()
{
    if (!Buttons().Delete)
        return false;
    Rules.erase(Rules.begin() + Selected);
    // The rules behind the erased one move up: after deleting index 1 of three, the former third
    // rule is at 1. Without the reset a second Delete would remove it unasked.
    Selected = -1;
    return true;
}

// ---------------------------------------------------------------------------
// Derivative settings

QString CheckDerivativeSpacing(const TDerivativeEdit &Edit)
{
    double value = 0;
    const TValueRange &range = ValueRule("derivative.lSpacing").Range;
    // An empty result means the entry is accepted. The standard method passes whatever the spacing
    // text holds; the others need a finite number within the range.
    if (Edit.Method == dmStandard || (TryStrToFloat(Edit.LSpacing, value) && std::isfinite(value) && range.Contains(value)))
        return {};
    return Format("%s is not a valid L-spacing. Enter a number from %s to %s.",
                  {Edit.LSpacing, FloatToStr(range.Min), FloatToStr(range.Max)});
}

// ---------------------------------------------------------------------------
// Skin factor

namespace {

// The label text of a result: the handler's value for the edit's number
// formatted "0.00", or the texts for a missing handler or a failed
// evaluation, in the language shown.
struct TResultTexts {
    const char *Value;       // with %1 for the value
    const char *NoHandler;
    const char *NotEvaluated;
};

QString ResultText(const TResultTexts &Texts, const std::function<double(double)> &Handler, const QString &Text,
                   const TValueRange &Range)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("TSkinDlg", text); };
    double value = 0;
    // The input is judged before the handler, so a bad number reads as not evaluated even when no
    // handler is set.
    if (!TryStrToFloat(Text, value) || std::isnan(value) || !Range.Contains(value))
        return tr(Texts.NotEvaluated);
    if (!Handler)
        return tr(Texts.NoHandler);
    // A std::exception from the handler and a result that is not finite end in the same text
    // below; exceptions of other types pass on to the caller. A result of 1.234 is shown as 1.23.
    try {
        const double result = Handler(value);
        if (std::isfinite(result))
            return tr(Texts.Value).arg(FormatFloat("0.00", result));
    } catch (const std::exception &) {
    }
    return tr(Texts.NotEvaluated);
}

} // namespace

QString SkinFactorLabel(const std::function<double(double)> &GetSigmaValue, const QString &CDText)
{
    static constexpr TResultTexts texts{QT_TRANSLATE_NOOP("TSkinDlg", "Skin factor: %1"),
                                        QT_TRANSLATE_NOOP("TSkinDlg", "Skin Factor: Error, no handler"),
                                        QT_TRANSLATE_NOOP("TSkinDlg", "Skin Factor: not evaluated")};
    return ResultText(texts, GetSigmaValue, CDText, SkinCDRange());
}

QString CDLabel(const std::function<double(double)> &GetCDValue, const QString &SFText)
{
    static constexpr TResultTexts texts{QT_TRANSLATE_NOOP("TSkinDlg", "CD(A): %1"),
                                        QT_TRANSLATE_NOOP("TSkinDlg", "CD(A): Error, no handler"),
                                        QT_TRANSLATE_NOOP("TSkinDlg", "CD(A): not evaluated")};
    // The reverse of SkinFactorLabel: here the skin factor is the input, so its range is the one
    // checked.
    return ResultText(texts, GetCDValue, SFText, SkinFactorRange());
}

TValueRange SkinCDRange() { return ValueRule("skin.wellboreStorage").Range; }

TValueRange SkinFactorRange() { return ValueRule("skin.factor").Range; }
