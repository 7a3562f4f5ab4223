// The names, captions and unit texts of an analysis.
#include <gtest/gtest.h>

#include "fake_tests.h"
#include "model/preferences.h"
#include "pumptest_fixture.h"
#include "solutions/method.h"

// Checks the texts an analysis derives from its method, its modes and its test: method names, axis
// captions, unit suffixes and the description. The tests set a state on the fixture's analysis A,
// or on one added to a fake test, and compare the strings it returns. State carries over within a
// test, so the order of the setters matters. UnitLabels is shared between tests.
class AnalysisTextsTest : public PumptestFixture {
protected:
    void SetUp() override
    {
        MakeTest(1, 10, 0);
        Test->SetUnit_LMap(Units::ft);
        Test->SetUnit_Dis(Units::l_s);
    }
    // TearDown also runs after a failed assertion, so labels switched off in one test cannot leak
    // into the next.
    void TearDown() override { UnitLabels = true; }
};

TEST_F(AnalysisTextsTest, StraightLineKinds)
{
    const QString min = ConvTypeToDescription(Units::min), ft = ConvTypeToDescription(Units::ft);
    struct Case {
        int id;
        QString name, top, topUnit, left, xAxis;
    };
    // Units combine as the quantities do: t/r² reads min/ft², while t/t' is a ratio and has no
    // unit.
    const Case cases[] = {
        {650, "Cooper & Jacob I", "Time", " [" + min + "]", "Drawdown", "Time axis"},
        {651, "Cooper & Jacob II", "Distance", " [" + ft + "]", "Drawdown", "Distance axis"},
        {652, "Cooper & Jacob III", "t/r²", " [" + min + "/" + ft + "²]", "Drawdown", "Time axis"},
        {653, "Theis Recovery", "t/t'", "", "residual drawdown", "Time axis"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        A->SetLegayMethodID(c.id);
        EXPECT_EQ(A->AnalysisMethodName(), c.name);
        EXPECT_EQ(A->DefaultTopAxisCaption(), c.top);
        EXPECT_EQ(A->TopAxisUnitText(), c.topUnit);
        EXPECT_EQ(A->DefaultLeftAxisCaption(), c.left);
        EXPECT_EQ(A->ChartXAxisName(), c.xAxis);
        EXPECT_EQ(A->AnalysisLineText(), "Fitted straight line");
        // SetUp changes only the map length and discharge units, so drawdown stays in metres while
        // distances read feet.
        EXPECT_EQ(A->LeftAxisUnitText(), " [" + ConvTypeToDescription(Units::m) + "]");
    }
}

TEST_F(AnalysisTextsTest, MethodNamesAndDescriptions)
{
    A->ChangeMethod(PumpingMethod(4)); // named with "&&"
    // The doubled ampersand of the method's own name comes out single, here and in the
    // description.
    EXPECT_EQ(A->AnalysisMethodName(), "Papadopulos & Cooper");
    EXPECT_TRUE(A->MethodDescription().contains("Analysis is based on assumptions from <B>Papadopulos & Cooper</B>"));
    EXPECT_EQ(A->AnalysisLineText(), "Type Curve");
    EXPECT_TRUE(A->DefaultLeftAxisCaption().isEmpty());
    A->ChangeMethod(PumpingMethod(0));
    A->SetRecoveryOnly(true);
    EXPECT_EQ(A->AnalysisMethodName(), "AGARWAL + " + PumpingMethod(0)->Name());
    A->SetTimeDrawdown(true);
    EXPECT_TRUE(A->MethodDescription().contains("<B>Time-Drawdown-Plot</B>"));

    FakePrediction prediction;
    EXPECT_TRUE(AddAnalysis(prediction)->MethodDescription().contains("Prediction is based on assumptions from"));
    FakeSlugtest slug;
    TAnalysis *s = AddAnalysis(slug);
    EXPECT_EQ(s->DefaultLeftAxisCaption(), "Change in water level");
    // Time-drawdown mode has its own description, so it is switched off before the whole
    // assumptions sentence is compared.
    s->SetTimeDrawdown(false);
    EXPECT_EQ(s->MethodDescription(),
              "<FONT face=\"Tahoma\">Analysis is based on assumptions from <B>" + s->AnalysisMethodName() +
                  "</B>.</FONT>");
    s->ChangeMethod(SlugMethod(1)); // Hvorslev
    EXPECT_EQ(s->DefaultLeftAxisCaption(), "h/h0");
    EXPECT_TRUE(s->LeftAxisUnitText().isEmpty());
    EXPECT_EQ(s->AnalysisLineText(), "Fitted straight line");
}

TEST_F(AnalysisTextsTest, UnitTextsFollowTheSetting)
{
    EXPECT_EQ(A->QAxisUnitText(), " [" + ConvTypeToDescription(Units::l_s) + "]");
    A->SetDimless(true);
    EXPECT_TRUE(A->TopAxisUnitText().isEmpty());
    EXPECT_TRUE(A->LeftAxisUnitText().isEmpty());
    // Reset first, so that the empty texts below can come only from UnitLabels.
    A->SetDimless(false);
    UnitLabels = false;
    EXPECT_TRUE(A->TopAxisUnitText().isEmpty());
    EXPECT_TRUE(A->LeftAxisUnitText().isEmpty());
    EXPECT_TRUE(A->QAxisUnitText().isEmpty());
    TAnalysis orphan(nullptr);
    // With labels on again, the empty text must come from the null test.
    UnitLabels = true;
    EXPECT_TRUE(orphan.QAxisUnitText().isEmpty());
    EXPECT_EQ(orphan.AnalysisMethodName(), SlugMethod(0)->Name());
}
