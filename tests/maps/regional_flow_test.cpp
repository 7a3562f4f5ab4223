// The geometry of the regional flow, the three-well calculation with its
// result line and close check, and the project's regional-flow dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/analysis_init.h"
#include "analysis/test_obj.h"
#include "maps/analytical_geometry.h"
#include "maps/regional_flow.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/units.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"
#include "support/vectors.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Angles run anticlockwise from east, azimuths clockwise from north, so azimuth = Pi / 2 - angle,
// brought into one turn. For west, Pi / 2 - Pi = -Pi / 2 becomes 3 * Pi / 2.
TEST(Geometry, AnglesAndAzimuths)
{
    struct Case {
        double Angle, Azimuth;
    };
    // east 90°, north 0°, west 270°, south 180°, north-east 45°
    const Case cases[] = {{0, Pi / 2}, {Pi / 2, 0}, {Pi, 3 * Pi / 2}, {-Pi / 2, Pi}, {Pi / 4, Pi / 4},
                          {2 * Pi + Pi / 2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Angle);
        EXPECT_NEAR(AngleToAzimuth(c.Angle), c.Azimuth, 1e-12);
    }
    EXPECT_NEAR(AzimuthToAngle(Pi), -Pi / 2, 1e-12) << "south";
    EXPECT_NEAR(AzimuthToAngle(0), Pi / 2, 1e-12);
    // West lies on the seam of the range, where -Pi and Pi are both right, hence the absolute
    // value.
    EXPECT_NEAR(std::abs(AzimuthToAngle(3 * Pi / 2)), Pi, 1e-12) << "west";
    // Includes inputs beyond a full turn either way. The sine and cosine swap checks the direction
    // itself, whichever turn the result falls in.
    for (double x : {-7.0, -1.0, 0.3, 2.0, 9.0}) {
        const double a = AzimuthToAngle(x);
        EXPECT_GE(a, -Pi);
        EXPECT_LE(a, Pi);
        EXPECT_NEAR(std::cos(a), std::sin(x), 1e-12);
        EXPECT_NEAR(std::sin(a), std::cos(x), 1e-12);
    }
}

TEST(Geometry, CompassNames)
{
    struct Case {
        double Azimuth;
        const char *Name;
    };
    // Eight sectors of 45°, each centred on its direction and owning its lower limit: 22.5 is
    // already NE and 337.5 already N, while 337.4 is still NW. Negative values and full turns
    // wrap, so -22.5 counts as 337.5.
    const Case cases[] = {{350, "N"}, {10, "N"},    {-22.5, "N"}, {22.5, "NE"}, {30, "NE"}, {60, "NE"},
                          {90, "E"},  {180, "S"},   {225, "SW"},  {270, "W"},   {337.4, "NW"}, {337.5, "N"},
                          {720, "N"}, {-90, "W"}};
    for (const Case &c : cases)
        EXPECT_EQ(CompassDirection(c.Azimuth), c.Name) << c.Azimuth;
}

TEST(Geometry, VectorsAndCircles)
{
    TVec c;
    EXPECT_DOUBLE_EQ(CrossProduct(vec({1, 0, 0}), vec({0, 1, 0}), c), 1);
    EXPECT_EQ(c, vec({0, 0, 1}));
    // The return value is the length of the product: (-3, 6, -3) gives sqrt(9 + 36 + 9) =
    // sqrt(54).
    EXPECT_DOUBLE_EQ(CrossProduct(vec({2, 3, 4}), vec({5, 6, 7}), c), std::sqrt(54.0));
    EXPECT_EQ(c, vec({-3, 6, -3}));
    EXPECT_NEAR(VectorAngle(vec({1, 0, 0}), vec({1, 1, 0})), Pi / 4, 1e-12);
    // For parallel vectors the cosine can round to just above 1, where acos gives NaN.
    EXPECT_DOUBLE_EQ(VectorAngle(vec({0.1, 0.2, 0.3}), vec({0.1, 0.2, 0.3})), 0) << "parallel: no NaN";
    EXPECT_DOUBLE_EQ(VectorAngle(vec({0.1, 0.2, 0.3}), vec({-0.2, -0.4, -0.6})), Pi);
    TVec v = vec({3, 0, 4});
    EXPECT_TRUE(NormalizeVector(v).isApprox(vec({0.6, 0, 0.8}), 1e-15));
    EXPECT_TRUE(v.isApprox(vec({0.6, 0, 0.8}), 1e-15)) << "in place";

    TMtx m;
    // The points start on the positive x axis and run anticlockwise.
    CirclePoints(0, 0, 4, 10, m);
    ASSERT_EQ(m.rows(), 4);
    const double expected[4][2] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(m(i, 0), expected[i][0], 1e-12);
        EXPECT_NEAR(m(i, 1), expected[i][1], 1e-12);
    }
    // The odd size and value show that a refused call neither resizes nor fills the matrix. NaN
    // has its own case because it would slip past a plain test for r <= 0.
    TMtx kept = TMtx::Constant(1, 2, 7);
    for (auto [n, r] : {std::pair{0, 10.0}, {4, 0.0}, {4, -1.0}, {4, NaN}}) {
        CirclePoints(5, 5, n, r, kept);
        EXPECT_EQ(kept, TMtx::Constant(1, 2, 7)) << n << " " << r;
    }
}

// ---------------------------------------------------------------------------
// Three wells

TGradientWell Well(double x, double y, double head, bool checked = true)
{
    TGradientWell w;
    // The head is the z coordinate, so three wells span the plane whose slope is the flow.
    w.Point = vec({x, y, head});
    w.Checked = checked;
    return w;
}

TEST(CalculateGradient, ResultsByTheTickedWells)
{
    struct Case {
        const char *What;
        std::vector<TGradientGroup> Groups;
        bool Ok;
        const char *Text;
        double Direction, Gradient;
    };
    // Flow runs down the slope. With heads 11, 10 and 11 the surface falls 0.01 per unit towards
    // both -x and -y, which makes 0.01 * sqrt(2) = 0.01414 towards 225°. In the northward case the
    // unticked well with head 1 would tilt the plane if it were counted. Ticked wells are counted
    // across all groups.
    const Case cases[] = {
        {"flow to the east",
         {{"PT 1", {Well(0, 0, 10), Well(100, 0, 9)}}, {"PT 2", {Well(0, 100, 10)}}},
         true, "Flow Direction: 90.0° (E)    Gradient: 0.01", 90, 0.01},
        {"flow to the north",
         {{"PT 1", {Well(0, 0, 10), Well(500, 500, 1, false), Well(100, 0, 10), Well(0, 100, 9)}}},
         true, "Flow Direction: 0.0° (N)    Gradient: 0.01", 0, 0.01},
        {"flow to the south-west, wells in another order",
         {{"PT 1", {Well(100, 0, 11), Well(0, 0, 10), Well(0, 100, 11)}}},
         true, "Flow Direction: 225.0° (SW)    Gradient: 0.01414", 225, 0.01 * std::sqrt(2.0)},
        {"flow to the north-east, wells of two tests",
         {{"PT 1", {Well(100, 0, 9), Well(0, 0, 10)}}, {"PT 2", {Well(0, 100, 9)}}},
         true, "Flow Direction: 45.0° (NE)    Gradient: 0.01414", 45, 0.01 * std::sqrt(2.0)},
        {"collinear with different heads",
         {{"PT 1", {Well(0, 0, 10), Well(50, 50, 9), Well(100, 100, 7)}}},
         false, "The wells are collinear. Unable to calculate the surface.", NaN, NaN},
        {"two ticked", {{"PT 1", {Well(0, 0, 10), Well(50, 0, 9), Well(0, 9, 9, false)}}},
         false, "2 Wells selected. Please select exactly 3 wells from the list.", NaN, NaN},
        {"four ticked",
         {{"PT 1", {Well(0, 0, 10), Well(50, 0, 9)}}, {"PT 2", {Well(0, 9, 9), Well(7, 7, 7)}}},
         false, "4 Wells selected. Please select exactly 3 wells from the list.", NaN, NaN},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        TCalculateGradientEdit edit;
        edit.Groups = c.Groups;
        // The logic works on this edit itself, not on a copy; the results are read from it below.
        TCalculateGradientLogic logic(edit);
        EXPECT_EQ(logic.ShowResults(), c.Ok);
        EXPECT_EQ(logic.ResultText(), c.Text);
        if (c.Ok) {
            EXPECT_NEAR(edit.Direction, c.Direction, 1e-9);
            EXPECT_NEAR(edit.Inclination, c.Gradient, 1e-12);
        } else {
            // NaN stands for no result and needs isnan, as it never compares equal.
            EXPECT_TRUE(std::isnan(edit.Direction));
        }
    }
}

TEST(CalculateGradient, ClosingWithoutResultAsks)
{
    ScriptedPrompts prompts;
    TCalculateGradientEdit edit;
    // Only two wells are ticked, so there is nothing to calculate from.
    edit.Groups = {{"PT 1", {Well(0, 0, 10), Well(100, 0, 9), Well(0, 100, 10, false)}}};
    TCalculateGradientLogic logic(edit);

    // One answer for each message, in this order.
    prompts.MessageAnswers = {mrOk, mrIgnore};
    EXPECT_EQ(logic.CloseQuery(), mrNone) << "OK keeps the dialog open";
    EXPECT_EQ(logic.CloseQuery(), mrCancel) << "Ignore closes it as cancelled";
    ASSERT_EQ(prompts.Messages.size(), 2u);
    EXPECT_EQ(prompts.Messages[0].Caption, "Calculation not successful");
    EXPECT_EQ(prompts.Messages[0].Text, "Direction and/or Gradient are not calculated");
    EXPECT_EQ(prompts.Messages[0].Buttons, mbOK | mbIgnore);

    // The tick is set after the logic was built, and CloseQuery still sees it and calculates anew,
    // with no call of ShowResults in between. The message count therefore stays at two.
    edit.Groups[0].Wells[2].Checked = true;
    EXPECT_EQ(logic.CloseQuery(), mrOk);
    EXPECT_EQ(prompts.Messages.size(), 2u);
}

// ---------------------------------------------------------------------------
// The regional-flow dialog

class ScriptedMapDialogs : public TMapDialogs {
public:
    ScriptedMapDialogs() { SetMapDialogs(this); }
    ~ScriptedMapDialogs() override { SetMapDialogs(nullptr); }
    std::function<bool(TGWSEdit &)> OnGWS;
    std::vector<TGWSEdit> Shown;
    bool ExecuteGWS(TGWSEdit &edit) override
    {
        // Copied before the script runs, so Shown keeps the texts the project filled in.
        Shown.push_back(edit);
        // Without a script the dialog counts as cancelled.
        return OnGWS ? OnGWS(edit) : false;
    }
};

TEST(RegionalFlowEdit, ReadsAllFiveBeforeAnything)
{
    TGWSEdit edit;
    edit.Direction = "45";
    edit.Gradient = "0.001";
    edit.X = "10";
    edit.Y = "-20.5";
    edit.HH = "300";
    TGWSValues v;
    QString message;
    // -1 is no field number, so a reported field cannot be mistaken for the start value.
    int bad = -1;
    ASSERT_TRUE(ReadGWSEdit(edit, v, message, bad));
    EXPECT_EQ(v.Direction, 45);
    EXPECT_EQ(v.Y, -20.5);
    EXPECT_EQ(v.HH, 300);

    const char *names[] = {"Direction", "Gradient", "X", "Y", "Hydraulic head"};
    for (int field = 0; field < 5; ++field) {
        // A fresh copy each round leaves exactly one bad text, so the reported field is
        // unambiguous.
        TGWSEdit broken = edit;
        // The order here is the numbering that bad reports, from 0 for Direction to 4 for the
        // head, and must match names.
        QString *texts[] = {&broken.Direction, &broken.Gradient, &broken.X, &broken.Y, &broken.HH};
        *texts[field] = field == 2 ? "" : "1,2.3";
        TGWSValues w;
        EXPECT_FALSE(ReadGWSEdit(broken, w, message, bad));
        EXPECT_EQ(bad, field);
        EXPECT_TRUE(message.startsWith(names[field])) << message.toStdString();
    }
}

class RegionalFlowProject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    // Members are built in this order and destroyed in reverse, so the settings are there before
    // the prompts and dialogs and outlast them.
    TempSettings Settings;
    ScriptedPrompts Prompts;
    ScriptedMapDialogs Dialogs;
};

TEST_F(RegionalFlowProject, EditsInTheTestsUnitsAndTakesAllOver)
{
    TProject p(true);
    // Stops the test before the calls below would use a null pointer.
    ASSERT_TRUE(p.ActiveTest());
    // Two different units, so that a mix-up of map lengths and heads shows: 12.5 m becomes 1250
    // cm, and 200.25 m becomes 200250 mm.
    p.ActiveTest()->SetUnit_LMap(Units::cm);
    p.ActiveTest()->SetUnit_L(Units::mm);
    p.SetGWS_X(12.5);
    p.SetGWS_Y(-3);
    p.SetGWS_HH(200.25);
    p.SetGWS_Direction(90);
    p.SetGWS_Gradient(0.001);

    Dialogs.OnGWS = [](TGWSEdit &e) {
        e.Direction = "135";
        e.Gradient = "0.02";
        e.X = "100";
        e.Y = "200";
        e.HH = "1500";
        return true;
    };
    EXPECT_TRUE(p.Edit_GWS());
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    const TGWSEdit &shown = Dialogs.Shown[0];
    EXPECT_EQ(shown.Direction, "90");
    EXPECT_EQ(shown.Gradient, "0.001");
    EXPECT_EQ(shown.X, "1250");
    EXPECT_EQ(shown.Y, "-300");
    EXPECT_EQ(shown.HH, "200250");
    EXPECT_EQ(shown.LabelX, "X [cm]");
    EXPECT_EQ(shown.LabelY, "Y [cm]");
    EXPECT_EQ(shown.LabelHH, "Hydraulic head [mm]");
    EXPECT_EQ(p.GWS_Direction(), 135);
    EXPECT_EQ(p.GWS_Gradient(), 0.02);
    // Answers are read in the units shown: 100 cm is 1 m, and the head of 1500 mm is 1.5 m.
    // Direction and gradient pass through unconverted.
    EXPECT_DOUBLE_EQ(p.GWS_X(), 1);
    EXPECT_DOUBLE_EQ(p.GWS_Y(), 2);
    EXPECT_DOUBLE_EQ(p.GWS_HH(), 1.5);
}

TEST_F(RegionalFlowProject, NothingChangesUnlessConfirmedWithNumbers)
{
    TProject p(true);
    p.SetGWS_Direction(90);
    p.SetGWS_HH(200);

    // Cancelled.
    Dialogs.OnGWS = [](TGWSEdit &e) {
        // Changed although the dialog is cancelled: the project must not take over what is left in
        // the edit.
        e.Direction = "10";
        return false;
    };
    EXPECT_FALSE(p.Edit_GWS());
    EXPECT_EQ(p.GWS_Direction(), 90);

    // A dialog that lets a bad entry through: nothing is taken over.
    Dialogs.OnGWS = [](TGWSEdit &e) {
        // This entry is good and comes before the bad one; that 90 stays shows all texts are read
        // before any value is stored.
        e.Direction = "10";
        e.HH = "high";
        return true;
    };
    EXPECT_FALSE(p.Edit_GWS());
    EXPECT_EQ(p.GWS_Direction(), 90);
    EXPECT_EQ(p.GWS_HH(), 200);
    // Just one message, so cancelling above gave none.
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_TRUE(Prompts.Messages[0].Text.contains("Hydraulic head"));

    // Without an active test the dialog is not shown.
    Dialogs.Shown.clear();
    // The units for the texts are set on the active test, and here there is none.
    p.SetActiveTest(nullptr);
    EXPECT_FALSE(p.Edit_GWS());
    EXPECT_TRUE(Dialogs.Shown.empty());
}

} // namespace
