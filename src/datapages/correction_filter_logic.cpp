/*
 * Decides what the correction and filter dialogs show and whether their input may be accepted,
 * working on the edits' texts alone. One layout function says which coefficients a formula uses,
 * and the correction check asks it too, so a hidden edit never causes a problem. The correction
 * check collects a problem for each failing field, while the filter check looks only at the value
 * of the chosen kind and returns one problem at most. Each problem carries its field as an int, to
 * be read as the enum of the dialog that asked.
 */
#include "datapages/correction_filter_logic.h"

#include <QCoreApplication>
#include <cmath>

#include "model/format_float.h"
#include "model/value_rules.h"

namespace {

// The text arrives here as a variable, so callers mark their literals with QT_TRANSLATE_NOOP for
// Qt's extraction tool to find them.
QString Tr(const char *text) { return QCoreApplication::translate("TDlgDataCorrection", text); }

// An empty edit is named by its field, since its text would leave the
// message without a subject.
QString NotANumber(const QString &text, const QString &field)
{
    if (text.trimmed().isEmpty())
        return Format(Tr(QT_TRANSLATE_NOOP("TDlgDataCorrection", "Please enter a number for %s.")), {field});
    // Both values go into one arg call: a typed "%1" then stays as typed instead of being replaced
    // in a second pass.
    return QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.").arg(field, text);
}

// NaN is refused here because it compares unequal to 0 and would pass the zero check of A.
bool ReadNumber(const QString &text, double &value) { return TryStrToFloat(text, value) && !std::isnan(value); }

} // namespace

TCorrectionLayout CorrectionLayout(TCorrectionType kind, const QString &strLength, const QString &strTime)
{
    TCorrectionLayout l;
    // This label fits the formulas in which A is itself a length. With m and s it reads "A [m]";
    // the linear formula multiplies A by t and replaces it with "A [m/s]".
    l.LabelA = Format(Tr(QT_TRANSLATE_NOOP("TDlgDataCorrection", "A [%s]")), {strLength});
    l.LabelB = QStringLiteral("B");
    l.LabelC = Format(Tr(QT_TRANSLATE_NOOP("TDlgDataCorrection", "C [1/%s]")), {strTime});
    switch (kind) {
    case ctSimple:
        l.Formula = QStringLiteral("&Delta;s = A");
        break;
    case ctLinear:
        l.Formula = QStringLiteral("&Delta;s = A &middot; t");
        l.LabelA = Format(Tr(QT_TRANSLATE_NOOP("TDlgDataCorrection", "A [%s/%s]")), {strLength, strTime});
        break;
    case ctLogarithmic:
        l.Formula = QStringLiteral("&Delta;s = A &middot; log<sub>10</sub>(B + C &middot; t)");
        l.ShowB = l.ShowC = true;
        break;
    case ctPeriodic:
        l.Formula = QStringLiteral("&Delta;s = A &middot; (sin(B + C &middot; t))<sup>D</sup>");
        l.ShowB = l.ShowC = l.ShowD = true;
        break;
    }
    return l;
}

std::vector<TDialogProblem> CheckCorrection(const TCorrectionInput &in)
{
    std::vector<TDialogProblem> out;
    // Only the Show flags are read from this layout, so the units can stay empty.
    const TCorrectionLayout layout = CorrectionLayout(in.Kind, QString(), QString());
    double v = 0;
    // A is the whole result or a factor of it in every formula, hence the check against 0. B, C
    // and D may be 0.
    if (!ReadNumber(in.A, v))
        out.push_back({NotANumber(in.A, QStringLiteral("A")), int(TCorrectionField::A)});
    else if (v == 0)
        out.push_back({Tr(QT_TRANSLATE_NOOP("TDlgDataCorrection", "The result of the formula is always 0. Please check the coefficients.")),
                       int(TCorrectionField::A)});
    if (layout.ShowB && !ReadNumber(in.B, v))
        out.push_back({NotANumber(in.B, QStringLiteral("B")), int(TCorrectionField::B)});
    if (layout.ShowC && !ReadNumber(in.C, v))
        out.push_back({NotANumber(in.C, QStringLiteral("C")), int(TCorrectionField::C)});
    if (layout.ShowD && !ReadNumber(in.D, v))
        out.push_back({NotANumber(in.D, QStringLiteral("D")), int(TCorrectionField::D)});
    return out;
}

std::vector<TDialogProblem> CheckFilter(const TFilterInput &in)
{
    // A step is refused by its rule, naming the field as its label shows
    // it, with its unit.
    auto positive = [](const QString &text, const QString &label, const char *rule,
                       TFilterField field) -> std::vector<TDialogProblem> {
        double v = 0;
        if (!ReadNumber(text, v))
            return {{NotANumber(text, label), int(field)}};
        // The text is known to be a number here, so "-5" is judged by the rule while "abc" has
        // already been answered above.
        if (QString problem = ValueRuleProblem(rule, label, text, v); !problem.isEmpty())
            return {{problem, int(field)}};
        return {};
    };
    switch (in.Kind) {
    case ftTime:
        return positive(in.DeltaT, in.DeltaTLabel, "filter.timeStep", TFilterField::DeltaT);
    case ftDrawdown:
    case ftFinalDrawdown:
        return positive(in.DeltaS, in.DeltaSLabel, "filter.drawdownStep", TFilterField::DeltaS);
    case ftLogTime: {
        const QString label = Tr(QT_TRANSLATE_NOOP("TDlgDataCorrection", "Max. number of data points per decade"));
        // With a point as decimal sign, "10" parses as an integer and goes on to the rule, "2.5"
        // parses only as a float and gets the whole-number message, and "abc" parses as neither
        // and is reported as not a number.
        int n = 0;
        // A count is a whole number: a number with decimals is named so.
        if (double v = 0; !TryStrToInt(in.PointsPerDecade, n) && ReadNumber(in.PointsPerDecade, v))
            return {{Tr(QT_TRANSLATE_NOOP("TDlgDataCorrection", "%1: %2 is not a whole number."))
                         .arg(label, in.PointsPerDecade.trimmed()),
                     int(TFilterField::PointsPerDecade)}};
        if (!TryStrToInt(in.PointsPerDecade, n))
            return {{NotANumber(in.PointsPerDecade, label), int(TFilterField::PointsPerDecade)}};
        if (QString problem = ValueRuleProblem("filter.pointsPerDecade", label, in.PointsPerDecade, n);
            !problem.isEmpty())
            return {{problem, int(TFilterField::PointsPerDecade)}};
        return {};
    }
    }
    return {};
}

TFilterType KindAfterDeltaSClick(TFilterType kind)
{
    // Both drawdown kinds use this step already, so a final-drawdown choice is not lost by the
    // click.
    return kind == ftTime || kind == ftLogTime ? ftDrawdown : kind;
}
