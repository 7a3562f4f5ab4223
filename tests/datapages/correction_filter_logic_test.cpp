/*
 * Tests the rules behind the correction and filter dialogs without opening a window. Typed texts
 * go in as plain structs together with the chosen kind, and the checks return a list of problems,
 * each with a message and the field it belongs to. The kind decides which texts are read at all,
 * so many rows put unreadable text into fields that must be ignored. The tables compare the
 * message texts exactly, so rewording a message means changing them too.
 */
#include <gtest/gtest.h>

#include "datapages/correction_filter_logic.h"

namespace {

QStringList Messages(const std::vector<TDialogProblem> &problems)
{
    QStringList out;
    for (const TDialogProblem &p : problems)
        out << p.Message;
    return out;
}

} // namespace

TEST(CorrectionDialogCheck, RefusesBadCoefficientsOfTheFormulaInUse)
{
    const QString zero = QStringLiteral("The result of the formula is always 0. Please check the coefficients.");
    struct Case {
        TCorrectionInput In;
        QStringList Expected;
        std::vector<int> Fields;
    };
    // Each input holds the kind, then the texts of A, B, C and D. "0.0" is refused like "0", so A
    // is compared as a number, not as text. Only A must differ from zero: the last row passes with
    // B = 0 and D = -3.
    const Case cases[] = {
        {{ctSimple, "0", "", "", ""}, {zero}, {int(TCorrectionField::A)}},
        {{ctLinear, "0.0", "", "", ""}, {zero}, {int(TCorrectionField::A)}},
        {{ctLogarithmic, "0", "1", "2", ""}, {zero}, {int(TCorrectionField::A)}},
        {{ctPeriodic, "0", "1", "2", "1"}, {zero}, {int(TCorrectionField::A)}},
        {{ctSimple, "", "", "", ""}, {"Please enter a number for A."}, {int(TCorrectionField::A)}},
        // Hidden coefficients are not checked.
        {{ctSimple, "1.5", "x", "y", "z"}, {}, {}},
        {{ctLinear, "-2", "x", "", ""}, {}, {}},
        // Every failing check is reported, in order; the focus ends on the last.
        {{ctLogarithmic, "a", "b", "3", ""},
         {"A: \"a\" is not a valid number.", "B: \"b\" is not a valid number."},
         {int(TCorrectionField::A), int(TCorrectionField::B)}},
        {{ctPeriodic, "1", "1", "c", "q"},
         {"C: \"c\" is not a valid number.", "D: \"q\" is not a valid number."},
         {int(TCorrectionField::C), int(TCorrectionField::D)}},
        {{ctPeriodic, "2", "0", "0.5", "-3"}, {}, {}},
    };
    for (const Case &c : cases) {
        const auto problems = CheckCorrection(c.In);
        EXPECT_EQ(Messages(problems), c.Expected) << c.In.A.toStdString() << " kind " << int(c.In.Kind);
        std::vector<int> fields;
        // Fields are collected in the order of the problems, so the comparison also fails when the
        // right fields come in the wrong order.
        for (const auto &p : problems)
            fields.push_back(p.Field);
        EXPECT_EQ(fields, c.Fields);
    }
}

TEST(CorrectionDialogLayout, ShowsTheCoefficientsOfEachFormula)
{
    struct Case {
        TCorrectionType Kind;
        bool B, C, D;
        QString LabelA;
    };
    const Case cases[] = {
        {ctSimple, false, false, false, "A [m]"},
        {ctLinear, false, false, false, "A [m/s]"},
        {ctLogarithmic, true, true, false, "A [m]"},
        {ctPeriodic, true, true, true, "A [m]"},
    };
    for (const Case &c : cases) {
        // With length unit m and time unit s, A is a length, except in the linear formula, where
        // it is a length per time: "A [m/s]".
        const TCorrectionLayout l = CorrectionLayout(c.Kind, "m", "s");
        EXPECT_EQ(l.ShowB, c.B);
        EXPECT_EQ(l.ShowC, c.C);
        EXPECT_EQ(l.ShowD, c.D);
        EXPECT_EQ(l.LabelA, c.LabelA);
        // The label of C is expected for every kind, even where ShowC is false, so the layout must
        // fill it regardless of visibility.
        EXPECT_EQ(l.LabelC, "C [1/s]");
        EXPECT_FALSE(l.Formula.isEmpty());
    }
}

TEST(FilterDialogCheck, ChecksOnlyTheValueOfTheChosenKind)
{
    struct Case {
        TFilterInput In;
        QString Expected; // empty: accepted
        int Field;
    };
    // The texts after the kind are Δt, Δs and the points per decade; the two optional ones after
    // them replace the field names in messages. Both drawdown kinds read Δs. For points per
    // decade, "two", "2.5" and "0" fail differently: not a number, not whole, and below the
    // minimum of 1.
    const Case cases[] = {
        {{ftLogTime, "", "", "10"}, "", 0},
        {{ftTime, "0", "x", "x"}, "\u0394t: 0 is out of range; the value must be greater than 0.", int(TFilterField::DeltaT)},
        {{ftTime, "-3", "", ""}, "\u0394t: -3 is out of range; the value must be greater than 0.", int(TFilterField::DeltaT)},
        {{ftTime, "abc", "1", "1"}, "\u0394t: \"abc\" is not a valid number.", int(TFilterField::DeltaT)},
        {{ftTime, "2.5", "", ""}, "", 0},
        {{ftDrawdown, "", "", ""}, "Please enter a number for \u0394s.", int(TFilterField::DeltaS)},
        {{ftFinalDrawdown, "x", "-0.5", "x"}, "\u0394s: -0.5 is out of range; the value must be greater than 0.", int(TFilterField::DeltaS)},
        {{ftFinalDrawdown, "", "0.01", ""}, "", 0},
        {{ftLogTime, "1", "1", "0"}, "Max. number of data points per decade: 0 is out of range; the value must be between 1 and 10000.",
         int(TFilterField::PointsPerDecade)},
        {{ftLogTime, "1", "1", "2.5"}, "Max. number of data points per decade: 2.5 is not a whole number.", int(TFilterField::PointsPerDecade)},
        {{ftLogTime, "1", "1", "two"}, "Max. number of data points per decade: \"two\" is not a valid number.", int(TFilterField::PointsPerDecade)},
        // The field is named as the dialog labels it, with its unit.
        {{ftTime, "0", "", "", "\u0394t [min]", "\u0394s [m]"},
         "\u0394t [min]: 0 is out of range; the value must be greater than 0.", int(TFilterField::DeltaT)},
    };
    for (const Case &c : cases) {
        const auto problems = CheckFilter(c.In);
        // Accepted rows stop here, so their Field value of 0 is only a filler and is not compared.
        if (c.Expected.isEmpty()) {
            EXPECT_TRUE(problems.empty()) << int(c.In.Kind);
            continue;
        }
        // A fatal assertion, because the lines below read problems[0], which does not exist in an
        // empty list.
        ASSERT_EQ(problems.size(), 1u) << c.Expected.toStdString();
        EXPECT_EQ(problems[0].Message, c.Expected);
        EXPECT_EQ(problems[0].Field, c.Field);
    }
}

TEST(FilterDialogCheck, ClickIntoDeltaSKeepsTheCorrectedDrawdown)
{
    // The click switches to ftDrawdown from kinds that do not use Δs; ftFinalDrawdown uses it
    // already, so the user's choice must survive.
    EXPECT_EQ(KindAfterDeltaSClick(ftTime), ftDrawdown);
    EXPECT_EQ(KindAfterDeltaSClick(ftLogTime), ftDrawdown);
    EXPECT_EQ(KindAfterDeltaSClick(ftFinalDrawdown), ftFinalDrawdown);
    EXPECT_EQ(KindAfterDeltaSClick(ftDrawdown), ftDrawdown);
}
