// The logic of the small analysis dialogs without windows: the checks of the
// time limit, the rule list of the exclusion dialog, the derivative settings
// shown and stored, and the result texts of the skin-factor dialog.
#include <gtest/gtest.h>

#include <stdexcept>

#include "analysispage/analysis_dialog_logic.h"
#include "model/format_float.h"

namespace {

// Sets the decimal separator for a test and restores the settings afterwards.
class DecimalSeparator {
public:
    explicit DecimalSeparator(QChar separator) : FSaved(FormatSettings())
    {
        TFormatSettings settings = FSaved;
        settings.DecimalSeparator = separator;
        settings.ThousandSeparator = separator == u',' ? u'.' : u',';
        SetFormatSettings(settings);
    }
    ~DecimalSeparator() { SetFormatSettings(FSaved); }

private:
    TFormatSettings FSaved;
};

using TR = TTimeRangeLogic;

TEST(TimeRangeLogic, OptionEnablesOnlyItsEdits)
{
    using E = TR::TEnabled;
    EXPECT_EQ(TR::EnabledEdits(trAll), E({false, false, false, false}));
    EXPECT_EQ(TR::EnabledEdits(trBefore), E({true, false, false, false}));
    EXPECT_EQ(TR::EnabledEdits(trAfter), E({false, true, false, false}));
    EXPECT_EQ(TR::EnabledEdits(trBetween), E({false, false, true, true}));
}

TEST(TimeRangeLogic, CheckNamesTheFirstFaultAndItsEdit)
{
    struct Case {
        TAnalysisTimeRange Range;
        TR::TTexts Texts;
        QChar Separator;
        bool Ok;
        QString Message;
        TR::TEdit Focus;
    };
    const QString notGreater = QStringLiteral("The end time must be greater than the start time.");
    const Case cases[] = {
        {trAll, {"x", "y", "", ""}, u'.', true, "", TR::eBefore},
        {trBefore, {"abc", "5", "", ""}, u'.', false, "abc is not a valid number.", TR::eBefore},
        {trBefore, {"-2", "", "", ""}, u'.', false, "The value -2.00 must be greater than 0.", TR::eBefore},
        {trBefore, {"12.5", "abc", "", ""}, u'.', true, "", TR::eBefore},
        {trAfter, {"", "0", "", ""}, u'.', false, "The value 0.00 must be greater than 0.", TR::eAfter},
        {trBetween, {"", "", "0", "100"}, u'.', false, "The value 0.00 must be greater than 0.", TR::eBetweenStart},
        {trBetween, {"", "", "0", "100"}, u',', false, "The value 0,00 must be greater than 0.", TR::eBetweenStart},
        {trBetween, {"", "", "5", "x"}, u'.', false, "x is not a valid number.", TR::eBetweenEnd},
        // Both texts are read before either value is checked.
        {trBetween, {"", "", "0", "x"}, u'.', false, "x is not a valid number.", TR::eBetweenEnd},
        {trBetween, {"", "", "5", "-1"}, u'.', false, "The value -1.00 must be greater than 0.", TR::eBetweenEnd},
        {trBetween, {"", "", "50", "20"}, u'.', false, notGreater, TR::eBetweenEnd},
        {trBetween, {"", "", "20", "20"}, u'.', false, notGreater, TR::eBetweenEnd},
        {trBetween, {"", "", "1,5", "20"}, u',', true, "", TR::eBefore},
    };
    for (const Case &c : cases) {
        DecimalSeparator separator(c.Separator);
        const TR::TCheck check = TR::Check(c.Range, c.Texts);
        SCOPED_TRACE((c.Texts[0] + "|" + c.Texts[1] + "|" + c.Texts[2] + "|" + c.Texts[3]).toStdString());
        EXPECT_EQ(check.Ok, c.Ok);
        EXPECT_EQ(check.Message, c.Message);
        if (!c.Ok) {
            EXPECT_EQ(check.Focus, c.Focus);
        }
    }
}

TEST(TimeRangeLogic, CheckReturnsTheTimesRead)
{
    const TR::TCheck between = TR::Check(trBetween, {"", "", "1.5", "30"});
    EXPECT_EQ(between.Start, 1.5);
    EXPECT_EQ(between.End, 30);
    EXPECT_EQ(TR::Check(trAfter, {"", "7", "", ""}).Start, 7);
}

TEST(ExcludeDataLogic, ItemTextUsesTheUnitAndTheLocalesSeparator)
{
    TExcludeDataLogic logic;
    logic.TimeString = QStringLiteral("min");
    const TExcludeRule rule(1.5, 3);
    EXPECT_EQ(logic.BuildItemString(&rule), "1.5 min to 3 min");
    {
        DecimalSeparator comma(u',');
        EXPECT_EQ(logic.BuildItemString(&rule), "1,5 min to 3 min");
    }
    EXPECT_EQ(logic.BuildItemString(nullptr), "");
    struct TOther : TObject {
        QString ClassName() const override { return QStringLiteral("TOther"); }
    } other;
    EXPECT_EQ(logic.BuildItemString(&other), "");
}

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

    logic.Click(1);
    EXPECT_EQ(logic.StartText, "5");
    EXPECT_EQ(logic.EndText, "15");
    edits("30", "25");
    EXPECT_FALSE(logic.Replace()) << "replace reads the edits again";
    edits("30", "40");
    ASSERT_TRUE(logic.Replace());
    EXPECT_EQ(logic.ItemStrings(), QStringList({"10 s to 20 s", "30 s to 40 s"}));

    logic.Click(0);
    ASSERT_TRUE(logic.Delete());
    EXPECT_EQ(logic.ItemStrings(), QStringList({"30 s to 40 s"}));
    EXPECT_EQ(logic.Selected, -1);
    EXPECT_FALSE(logic.Delete());
    EXPECT_FALSE(logic.Replace());
}

TDerivativeLogic DerivativeFixture()
{
    TDerivativeLogic logic;
    logic.Common = TDerivSetting(dmBourdet, 0.2);
    logic.Items = {{"PW1", TDerivSetting(dmStandard, 0)}, {"OW2", TDerivSetting(dmRegressive, 0.3)}};
    return logic;
}

TEST(DerivativeLogic, EnablingFollowsMethodAndMode)
{
    TDerivativeLogic logic = DerivativeFixture();
    logic.SetSameForAll(true);
    EXPECT_EQ(logic.ShownMethod, dmBourdet);
    EXPECT_EQ(logic.ShownSpacing, "0.2");
    EXPECT_TRUE(logic.SpacingEnabled());
    EXPECT_FALSE(logic.ListEnabled());

    logic.SetSameForAll(false);
    EXPECT_EQ(logic.Selected, 0) << "the first data set is selected when none is";
    EXPECT_TRUE(logic.ListEnabled());
    EXPECT_EQ(logic.ShownMethod, dmStandard);
    EXPECT_FALSE(logic.SpacingEnabled());
    logic.Select(1);
    EXPECT_EQ(logic.ShownMethod, dmRegressive);
    EXPECT_EQ(logic.ShownSpacing, "0.3");
}

TEST(DerivativeLogic, SeparateEditsStoreIntoTheSelectedCopyOnly)
{
    TDerivativeLogic logic = DerivativeFixture();
    logic.SetSameForAll(false);
    logic.Select(1);
    logic.SetMethod(dmBourdet);
    logic.SetSpacingText("0.45");
    EXPECT_EQ(logic.Items[1].Setting.Method(), dmBourdet);
    EXPECT_EQ(logic.Items[1].Setting.LSpacing(), 0.45);
    // Out of range or not a number: the stored value stays.
    for (const char *text : {"0.7", "-0.1", "abc", ""}) {
        logic.SetSpacingText(text);
        EXPECT_EQ(logic.Items[1].Setting.LSpacing(), 0.45) << text;
        EXPECT_FALSE(logic.CheckSpacing().isEmpty()) << text;
    }
    EXPECT_EQ(logic.Items[0].Setting.Method(), dmStandard);
    EXPECT_EQ(logic.Common.Method(), dmBourdet);
    EXPECT_EQ(logic.Common.LSpacing(), 0.2);
}

TEST(DerivativeLogic, SpacingCheckAndStoreForAll)
{
    struct Case {
        TDerivMethod Method;
        QString Text;
        bool Valid;
        double Stored;
    };
    const Case cases[] = {
        {dmBourdet, "0", true, 0},      {dmBourdet, "0.5", true, 0.5},   {dmRegressive, "0.25", true, 0.25},
        {dmBourdet, "0.51", false, 0.2}, {dmBourdet, "-0.01", false, 0.2}, {dmBourdet, "abc", false, 0.2},
        {dmStandard, "abc", true, 0.2}, // the disabled edit is not checked
    };
    for (const Case &c : cases) {
        TDerivativeLogic logic = DerivativeFixture();
        logic.SetSameForAll(true);
        logic.SetMethod(c.Method);
        logic.SetSpacingText(c.Text);
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(logic.CheckSpacing().isEmpty(), c.Valid);
        EXPECT_EQ(logic.Common.Method(), dmBourdet) << "same for all stores only on apply";
        logic.StoreCommon();
        EXPECT_EQ(logic.Common.Method(), c.Method);
        EXPECT_EQ(logic.Common.LSpacing(), c.Stored);
    }
    TDerivativeLogic logic = DerivativeFixture();
    logic.SetSameForAll(true);
    logic.SetSpacingText("0.9");
    EXPECT_EQ(logic.CheckSpacing(), "0.9 is not a valid L-spacing. Enter a number from 0 to 0.5.");
}

TEST(SkinLogic, ResultTexts)
{
    TSkinLogic skin;
    EXPECT_EQ(skin.SkinFactorText(""), "Skin Factor: not evaluated");
    EXPECT_EQ(skin.SkinFactorText("3"), "Skin Factor: Error, no handler");
    EXPECT_EQ(skin.CDText("2"), "CD(A): Error, no handler");

    skin.GetSigmaValue = [](double cd) { return cd / 4; };
    skin.GetCDValue = [](double sf) {
        if (sf > 20)
            throw std::range_error("too large");
        return sf < 0 ? std::numeric_limits<double>::quiet_NaN() : 2 * sf;
    };
    EXPECT_EQ(skin.SkinFactorText("3"), "Skin factor: 0.75");
    EXPECT_EQ(skin.SkinFactorText("x"), "Skin Factor: not evaluated");
    EXPECT_EQ(skin.CDText("1.234"), "CD(A): 2.47");
    EXPECT_EQ(skin.CDText("25"), "CD(A): not evaluated");
    EXPECT_EQ(skin.CDText("-1"), "CD(A): not evaluated");
    EXPECT_EQ(TSkinLogic::PapaCDText(20000), "CD(PC): 2.00E4");
}

} // namespace
