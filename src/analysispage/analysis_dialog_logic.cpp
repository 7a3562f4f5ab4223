#include "analysispage/analysis_dialog_logic.h"

#include <cmath>
#include <exception>

#include "model/format_float.h"

// ---------------------------------------------------------------------------
// Time range

TTimeRangeLogic::TEnabled TTimeRangeLogic::EnabledEdits(TAnalysisTimeRange Range)
{
    return {Range == trBefore, Range == trAfter, Range == trBetween, Range == trBetween};
}

TTimeRangeLogic::TCheck TTimeRangeLogic::Check(TAnalysisTimeRange Range, const TTexts &Texts)
{
    TCheck check;
    auto fail = [&check](TEdit edit, const QString &message) {
        check.Ok = false;
        check.Focus = edit;
        check.Message = message;
        return check;
    };
    auto notANumber = [&](TEdit edit) { return fail(edit, Format("%s is not a valid number.", {Texts[edit]})); };
    auto notPositive = [&](TEdit edit, double value) {
        return fail(edit, Format("The value %f must be greater than 0.", {value}));
    };

    switch (Range) {
    case trAll:
        return check;
    case trBefore:
    case trAfter: {
        const TEdit edit = Range == trBefore ? eBefore : eAfter;
        if (!TryStrToFloat(Texts[edit], check.Start))
            return notANumber(edit);
        if (!(check.Start > 0))
            return notPositive(edit, check.Start);
        return check;
    }
    case trBetween:
        if (!TryStrToFloat(Texts[eBetweenStart], check.Start))
            return notANumber(eBetweenStart);
        if (!TryStrToFloat(Texts[eBetweenEnd], check.End))
            return notANumber(eBetweenEnd);
        if (!(check.Start > 0))
            return notPositive(eBetweenStart, check.Start);
        if (!(check.End > 0))
            return notPositive(eBetweenEnd, check.End);
        if (!(check.End > check.Start))
            return fail(eBetweenEnd, QStringLiteral("The end time must be greater than the start time."));
        return check;
    }
    return check;
}

// ---------------------------------------------------------------------------
// Exclusion rules

QString TExcludeDataLogic::BuildItemString(const TObject *Rule) const
{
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
    Selected = -1;
    return true;
}

// ---------------------------------------------------------------------------
// Derivative settings

TDerivSetting *TDerivativeLogic::Target()
{
    if (SameForAll)
        return &Common;
    return Selected >= 0 && Selected < static_cast<int>(Items.size()) ? &Items[Selected].Setting : nullptr;
}

void TDerivativeLogic::Show(const TDerivSetting &Setting)
{
    ShownMethod = Setting.Method();
    ShownSpacing = FloatToStr(Setting.LSpacing());
}

void TDerivativeLogic::SetSameForAll(bool Value)
{
    SameForAll = Value;
    if (!SameForAll && Selected < 0 && !Items.empty())
        Selected = 0;
    if (const TDerivSetting *target = Target())
        Show(*target);
}

void TDerivativeLogic::Select(int Index)
{
    Selected = Index >= 0 && Index < static_cast<int>(Items.size()) ? Index : -1;
    if (!SameForAll && Selected >= 0)
        Show(Items[Selected].Setting);
}

void TDerivativeLogic::SetMethod(TDerivMethod Method)
{
    ShownMethod = Method;
    if (!SameForAll)
        if (TDerivSetting *target = Target())
            target->SetMethod(Method);
}

void TDerivativeLogic::SetSpacingText(const QString &Text)
{
    ShownSpacing = Text;
    double value = 0;
    if (!SameForAll && TryStrToFloat(Text, value) && ValidSpacing(value))
        if (TDerivSetting *target = Target())
            target->SetLSpacing(value);
}

void TDerivativeLogic::StoreCommon()
{
    Common.SetMethod(ShownMethod);
    double value = 0;
    if (TryStrToFloat(ShownSpacing, value) && ValidSpacing(value))
        Common.SetLSpacing(value);
}

QString TDerivativeLogic::CheckSpacing() const
{
    double value = 0;
    if (!SpacingEnabled() || (TryStrToFloat(ShownSpacing, value) && ValidSpacing(value)))
        return {};
    return Format("%s is not a valid L-spacing. Enter a number from %s to %s.",
                  {ShownSpacing, FloatToStr(0.0), FloatToStr(0.5)});
}

// ---------------------------------------------------------------------------
// Skin factor

namespace {

// The label text of a result: the handler's value for the edit's number
// formatted "0.00", or the texts for a missing handler or a failed evaluation.
QString ResultText(const QString &Prefix, const QString &Fallback, const std::function<double(double)> &Handler,
                   const QString &Text)
{
    double value = 0;
    if (!TryStrToFloat(Text, value))
        return Fallback + QStringLiteral("not evaluated");
    if (!Handler)
        return Fallback + QStringLiteral("Error, no handler");
    try {
        const double result = Handler(value);
        if (std::isfinite(result))
            return Prefix + FormatFloat("0.00", result);
    } catch (const std::exception &) {
    }
    return Fallback + QStringLiteral("not evaluated");
}

} // namespace

QString TSkinLogic::SkinFactorText(const QString &CDText) const
{
    return ResultText(QStringLiteral("Skin factor: "), QStringLiteral("Skin Factor: "), GetSigmaValue, CDText);
}

QString TSkinLogic::CDText(const QString &SFText) const
{
    return ResultText(QStringLiteral("CD(A): "), QStringLiteral("CD(A): "), GetCDValue, SFText);
}

QString TSkinLogic::PapaCDText(double CD) { return QStringLiteral("CD(PC): ") + FormatFloat("0.00E-0", CD); }
