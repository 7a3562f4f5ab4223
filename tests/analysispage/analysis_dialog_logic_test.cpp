// The logic of the small analysis dialogs without windows: the rule list of
// the exclusion dialog, the spacing check of the derivative dialog and the
// result texts of the skin-factor dialog.
#include <gtest/gtest.h>

#include <cmath>

#include <limits>
#include <stdexcept>

#include "analysispage/analysis_dialog_logic.h"
#include "model/format_float.h"

namespace {

// Sets the decimal separator for a test and restores the settings afterwards.
class DecimalSeparator {
public:
    // Saves the global settings before changing them. The thousand separator moves out of the way
    // so that the two never coincide: a decimal comma gets a point, any other decimal separator
    // gets a comma.
    explicit DecimalSeparator(QChar separator) : FSaved(FormatSettings())
    {
        TFormatSettings settings = FSaved;
        settings.DecimalSeparator = separator;
        settings.ThousandSeparator = separator == u',' ? u'.' : u',';
        SetFormatSettings(settings);
    }
    // Runs on each way out of the scope, a failed ASSERT included, so later tests find the
    // separators they expect.
    ~DecimalSeparator() { SetFormatSettings(FSaved); }

private:
    TFormatSettings FSaved;
};

TEST(ExcludeDataLogic, ItemTextUsesTheUnitAndTheLocalesSeparator)
{
    TExcludeDataLogic logic;
    logic.TimeString = QStringLiteral("min");
    const TExcludeRule rule(1.5, 3);
    EXPECT_EQ(logic.BuildItemString(&rule), "1.5 min to 3 min");
    {
        // Lives to the end of the block only, so the checks after it run with the saved separator
        // again.
        DecimalSeparator comma(u',');
        EXPECT_EQ(logic.BuildItemString(&rule), "1,5 min to 3 min");
    }
    // A null item and an object of another class both give an empty text instead of an error.
    EXPECT_EQ(logic.BuildItemString(nullptr), "");
    struct TOther : TObject {
        QString ClassName() const override { return QStringLiteral("TOther"); }
    } other;
    EXPECT_EQ(logic.BuildItemString(&other), "");
}

// Add depends on the two texts alone and accepts equal times. Delete needs a selected row that
// exists, and Replace needs both. With one rule in the list, row 5 is past the end and counts as
// no selection.
TEST(ExcludeDataLogic, ButtonsFollowTheEditsAndTheSelection)
{
    struct Case {
        QString Start, End;
        int Selected;
        bool Add, Replace, Delete;
    };
    const Case cases[] = {
        {"20", "10", -1, false, false, false}, {"10", "10", -1, true, false, false},
        {"10", "x", 0, false, false, true},   {"", "10", 0, false, false, true},
        {"1", "10", 0, true, true, true},     {"1", "10", 5, true, false, false},
    };
    for (const Case &c : cases) {
        TExcludeDataLogic logic;
        logic.Rules = {TExcludeRule(1, 2)};
        logic.StartText = c.Start;
        logic.EndText = c.End;
        logic.Selected = c.Selected;
        SCOPED_TRACE((c.Start + " " + c.End).toStdString());
        const auto buttons = logic.Buttons();
        EXPECT_EQ(buttons.Add, c.Add);
        EXPECT_EQ(buttons.Replace, c.Replace);
        EXPECT_EQ(buttons.Delete, c.Delete);
    }
}

TEST(ExcludeDataLogic, AddReplaceDeleteKeepTheOrderOfEntry)
{
    TExcludeDataLogic logic;
    logic.TimeString = QStringLiteral("s");
    // Sets the texts as typing would, without touching the selection.
    auto edits = [&](const char *start, const char *end) {
        logic.StartText = start;
        logic.EndText = end;
    };
    edits("10", "20");
    ASSERT_TRUE(logic.Add());
    edits("5", "15"); // overlapping rules are allowed
    ASSERT_TRUE(logic.Add());
    edits("x", "15");
    EXPECT_FALSE(logic.Add());
    EXPECT_EQ(logic.ItemStrings(), QStringList({"10 s to 20 s", "5 s to 15 s"}));

    // Clicking selects the row and loads its rule into the edits, which Replace and Delete then
    // work from.
    logic.Click(1);
    EXPECT_EQ(logic.StartText, "5");
    EXPECT_EQ(logic.EndText, "15");
    edits("30", "25");
    EXPECT_FALSE(logic.Replace()) << "replace reads the edits again";
    edits("30", "40");
    // The new rule takes the place of the selected one, so 30 to 40 stays second and is not moved
    // to the end.
    ASSERT_TRUE(logic.Replace());
    EXPECT_EQ(logic.ItemStrings(), QStringList({"10 s to 20 s", "30 s to 40 s"}));

    logic.Click(0);
    ASSERT_TRUE(logic.Delete());
    EXPECT_EQ(logic.ItemStrings(), QStringList({"30 s to 40 s"}));
    // Deleting clears the selection. The second Delete and the Replace below are refused for that
    // reason, although one rule is left.
    EXPECT_EQ(logic.Selected, -1);
    EXPECT_FALSE(logic.Delete());
    EXPECT_FALSE(logic.Replace());
}

// Both limits are valid: 0 and 0.5 pass, 0.51 and -0.01 do not. An empty text is refused too when
// the method smooths.
TEST(DerivativeCheck, SpacingFromZeroToHalfForSmoothingMethods)
{
    struct Case {
        int Method;
        QString Text;
        bool Valid;
    };
    const Case cases[] = {
        {dmBourdet, "0", true},       {dmBourdet, "0.5", true},   {dmRegressive, "0.25", true},
        {dmBourdet, "0.51", false},   {dmBourdet, "-0.01", false}, {dmBourdet, "abc", false},
        {dmRegressive, "", false},    {dmStandard, "abc", true}, // the disabled edit is not checked
    };
    for (const Case &c : cases) {
        TDerivativeEdit edit;
        edit.Method = c.Method;
        edit.LSpacing = c.Text;
        // An empty result means the spacing is accepted; otherwise the result is the message to
        // show.
        EXPECT_EQ(CheckDerivativeSpacing(edit).isEmpty(), c.Valid) << c.Text.toStdString();
    }
    TDerivativeEdit edit;
    edit.Method = dmBourdet;
    edit.LSpacing = "0.9";
    EXPECT_EQ(CheckDerivativeSpacing(edit), "0.9 is not a valid L-spacing. Enter a number from 0 to 0.5.");
}

TEST(SkinLabels, ResultTexts)
{
    // An empty function stands for a handler that was not set. The empty text is judged first:
    // without a handler, "" gives "not evaluated" and "3" gives the error.
    const std::function<double(double)> none;
    EXPECT_EQ(SkinFactorLabel(none, ""), "Skin Factor: not evaluated");
    EXPECT_EQ(SkinFactorLabel(none, "3"), "Skin Factor: Error, no handler");
    EXPECT_EQ(CDLabel(none, "2"), "CD(A): Error, no handler");

    const auto sigma = [](double cd) { return cd / 4; };
    // The value -1 is a permitted skin factor, so its missing result comes from the NaN returned
    // here. For 1.234 the handler returns 2.468, shown as 2.47.
    const auto cd = [](double sf) {
        if (sf > 20)
            throw std::range_error("too large");
        return sf < 0 ? std::numeric_limits<double>::quiet_NaN() : 2 * sf;
    };
    EXPECT_EQ(SkinFactorLabel(sigma, "3"), "Skin factor: 0.75");
    EXPECT_EQ(SkinFactorLabel(sigma, "x"), "Skin Factor: not evaluated");
    EXPECT_EQ(CDLabel(cd, "1.234"), "CD(A): 2.47");
    EXPECT_EQ(CDLabel(cd, "25"), "CD(A): not evaluated");
    EXPECT_EQ(CDLabel(cd, "-1"), "CD(A): not evaluated");
    // Applies to reading and writing alike: "3,2" is read as 3.2, and 3.2 / 4 is shown as "0,80".
    DecimalSeparator comma(u',');
    EXPECT_EQ(SkinFactorLabel(sigma, "3,2"), "Skin factor: 0,80");
}

// A field holding a number its rule refuses gives no result, whatever the
// handler would compute from it: CD(A) is greater than 0, the skin factor
// lies between -5 and 20.
TEST(SkinLabels, NoResultFromANumberTheFieldRefuses)
{
    // Handlers that compute from any number, as the analysis's do.
    const auto sigma = [](double cd) { return std::log(cd + 10); };
    // For -5 this gives exp(10) / 1000, about 22.03. For -6 it would give about 162.75, a
    // plausible number, so the missing result can only come from the check on the field.
    const auto cd = [](double sf) { return std::exp(-2 * sf) * 1e-3; };
    struct Case {
        const char *text;
        bool skinField; // the skin-factor field (CD(A) shown), else the CD(A) field
        const char *shown;
    };
    // The limits -5 and 20 are accepted, while CD(A) must be above 0: 0 is refused although the
    // handler would give ln 10, and 1E-300 passes and shows that same 2.30. The text NAN is
    // refused as well.
    const Case cases[] = {
        {"-6", true, "CD(A): not evaluated"},
        {"20.5", true, "CD(A): not evaluated"},
        {"-5", true, "CD(A): 22.03"},
        {"20", true, "CD(A): 0.00"},
        {"0", false, "Skin Factor: not evaluated"},
        {"-1", false, "Skin Factor: not evaluated"},
        {"1E-300", false, "Skin factor: 2.30"},
        {"NAN", false, "Skin Factor: not evaluated"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.skinField ? CDLabel(cd, QString::fromLatin1(c.text)) : SkinFactorLabel(sigma, QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.shown));
    }
}

} // namespace
