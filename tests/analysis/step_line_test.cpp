// The step-test computations of a pumping test: the line fits of the
// specific-capacity and well-loss analyses, the well-loss matrix, and the
// step-test extrapolation through its dialog.
#include <gtest/gtest.h>

#include <functional>

#include "analysis/opt_control.h"
#include "analysis/qwl_dialog.h"
#include "analysis/step_analyses.h"
#include "pumptest_fixture.h"
#include "support/scripted_prompts.h"

namespace {

// Plays the extrapolation dialog: records what it was opened with and lets
// a script edit the grid and answer OK (true) or Cancel.
class ScriptedQWLDialog : public TQWLDialog {
public:
    explicit ScriptedQWLDialog(std::function<bool(TQWLEdit &)> script) : Script(std::move(script))
    {
        SetQWLDialog(this);
    }
    ~ScriptedQWLDialog() override { SetQWLDialog(nullptr); }
    bool Execute(TQWLEdit &edit) override
    {
        ++Opened;
        Seen = edit;
        return Script(edit);
    }
    std::function<bool(TQWLEdit &)> Script;
    TQWLEdit Seen;
    int Opened = 0;
};

} // namespace

class StepLineTest : public PumptestFixture {
protected:
    void SetUp() override
    {
        MakeTest(0, 20, 0);
        Test->SetUnit_T(Units::min);
        Test->SetUnit_Dis(Units::l_s);
    }

    // The discharge–water-level pairs (Q [l/s], water level [m]) with static level 0.
    void SetPairs(std::initializer_list<std::pair<double, double>> pairs)
    {
        TDischargeWaterlevel *qwl = Test->DischargeWaterlevel();
        qwl->Clear();
        qwl->SetStaticWaterlevel(0);
        for (const auto &[q, s] : pairs)
            qwl->AddDatapoint(q, s);
    }

    template <class T> T *AddStepAnalysis()
    {
        return Test->AnalysisList()->Add(std::make_unique<T>(Test.get()));
    }

    TOptControl Control;
};

TEST_F(StepLineTest, WellLossMatrixDividesByTheDischargeInLengthCubedPerTime)
{
    // s / Q with Q in m³/min: 10 l/s = 0.6 m³/min.
    SetPairs({{10, 3}, {20, 8}});
    TMtx m;
    Test->MakeWellLossesMtx(&m);
    ASSERT_EQ(m.rows(), 2);
    EXPECT_DOUBLE_EQ(m(0, 0), 10);
    EXPECT_NEAR(m(0, 1), 3 / 0.6, 1e-12);
    EXPECT_NEAR(m(1, 1), 8 / 1.2, 1e-12);
    // No pairs: the matrix stays as it was.
    SetPairs({});
    Test->MakeWellLossesMtx(&m);
    EXPECT_EQ(m.rows(), 2);
}

// Both line fits use the pairs whose drawdown is above 0.
TEST_F(StepLineTest, SpecificCapacityAndWellLossFits)
{
    // s = 0.1 Q + 0.5; the pair with drawdown 0 stays out.
    SetPairs({{10, 1.5}, {20, 2.5}, {30, 3.5}, {40, 0}});
    auto *spec = AddStepAnalysis<TSpecCap>();
    ASSERT_TRUE(Test->FitData(spec, nullptr, &Control));
    EXPECT_EQ(Control.StopReason, OptResConverged);
    EXPECT_NEAR(spec->AX(), 0.1, 1e-12);
    EXPECT_NEAR(spec->BX(), 0.5, 1e-12);
    double ax = 0, bx = 0;
    ASSERT_TRUE(Test->GetLineParams(spec, nullptr, ax, bx));
    EXPECT_EQ(ax, spec->AX());
    EXPECT_EQ(bx, spec->BX());

    // s/Q' = B + C·Q with Q' = 0.06 Q m³/min: s = (B + C Q) · 0.06 Q.
    const double B = 2, C = 0.05;
    auto s = [&](double q) { return (B + C * q) * 0.06 * q; };
    SetPairs({{10, s(10)}, {20, s(20)}, {30, s(30)}, {40, -1}});
    auto *losses = AddStepAnalysis<TWellLosses>();
    ASSERT_TRUE(Test->FitData(losses, nullptr, &Control));
    EXPECT_NEAR(losses->AX(), C, 1e-12);
    EXPECT_NEAR(losses->BX(), B, 1e-12);
    // The pair at 40 has no drawdown: the fit names it as left out.
    ASSERT_EQ(Control.StatusMessages().size(), 1);
    EXPECT_TRUE(Control.StatusMessages()[0].contains("40 ") &&
                Control.StatusMessages()[0].contains("(drawdown -1 "))
        << Control.StatusMessages()[0].toStdString();
}

TEST_F(StepLineTest, FailedStepFitsLeaveTheLineAndDoNotConverge)
{
    auto *spec = AddStepAnalysis<TSpecCap>();
    spec->SetAX(7);
    spec->SetBX(8);
    // One pair; two pairs of which only one has a drawdown.
    for (auto pairs : {std::initializer_list<std::pair<double, double>>{{10, 1}},
                       std::initializer_list<std::pair<double, double>>{{10, 1}, {20, 0}}}) {
        SetPairs(pairs);
        Control.StopReason = OptResConverged;
        EXPECT_FALSE(Test->FitData(spec, nullptr, &Control));
        EXPECT_EQ(Control.StopReason, OptResNotFound);
        // The reason, and the pair without drawdown named as left out.
        const QStringList said = Control.StatusMessages();
        ASSERT_EQ(said.size(), qsizetype(pairs.size()));
        EXPECT_TRUE(said.contains("[Error] - not enough data points to fit"));
        const QStringList named = said.filter("[Warning] The fit leaves out");
        EXPECT_EQ(named.size(), qsizetype(pairs.size()) - 1);
        for (const QString &line : named)
            EXPECT_TRUE(line.contains("20 ") && line.contains("(drawdown 0 ")) << line.toStdString();
        EXPECT_EQ(spec->AX(), 7);
        EXPECT_EQ(spec->BX(), 8);
    }
}

// The well-efficiency analysis has nothing to fit: false, but "converged".
TEST_F(StepLineTest, WellEfficiencyIsNotFitted)
{
    SetPairs({{10, 1}, {20, 2}, {30, 3}});
    auto *efficiency = AddStepAnalysis<TWellEfficiency>();
    efficiency->SetAX(3);
    Control.StopReason = OptResNotFound;
    EXPECT_FALSE(Test->FitData(efficiency, nullptr, &Control));
    EXPECT_EQ(Control.StopReason, OptResConverged);
    EXPECT_EQ(efficiency->AX(), 3);
    double ax = 0, bx = 0;
    EXPECT_FALSE(Test->GetLineParams(efficiency, nullptr, ax, bx));
    EXPECT_TRUE(Test->SetLineParams(efficiency, nullptr, 4, 5));
    EXPECT_EQ(efficiency->AX(), 4);
    EXPECT_EQ(efficiency->BX(), 5);
}

// ---------------------------------------------------------------------------
// Step-test extrapolation

class StepExtrapolationTest : public StepLineTest {
protected:
    // Three steps of 60 min at 10, 20, 30 l/s and five water levels of the pumping well.
    void MakeStepTest()
    {
        TTimeDischarge *q = Test->DischargeSeries(0);
        q->SetConstant(false);
        for (const auto &[t, rate] : {std::pair{60.0, 10.0}, {120.0, 20.0}, {180.0, 30.0}})
            q->AddDatapoint(t, rate);
        TTimeWaterlevel *wl = Test->AddObsWell(q->Well());
        for (double t : {30.0, 60.0, 90.0, 120.0, 180.0})
            wl->AddDatapoint(t, t / 100);
        Test->QWLExtrapolate()->Add(std::make_unique<TDatapoint>(12.5, 6));
        SetPairs({{1, 1}});
    }

    ScriptedPrompts PromptScript;
};

TEST_F(StepExtrapolationTest, RefusesWithoutOneStepwisePumpingWell)
{
    ScriptedQWLDialog dialog([](TQWLEdit &) { return true; });
    // Constant rate: no steps.
    EXPECT_FALSE(Test->InterpolateDischargeWL());
    // Two pumping wells.
    Test->AddPumpwellOnly(NewWell("P2", 100, 0));
    EXPECT_FALSE(Test->InterpolateDischargeWL());
    ASSERT_EQ(PromptScript.Messages.size(), 2u);
    EXPECT_EQ(PromptScript.Messages[0].Text, "There is no step-wise pumping at the pumping well! Please enter "
                                        "time-discharge data before extrapolating the water levels.");
    EXPECT_EQ(PromptScript.Messages[1].Text, "Extrapolation is only possible with a single pumping well!");
    EXPECT_EQ(dialog.Opened, 0);
}

TEST_F(StepExtrapolationTest, OkStoresStepsIntervalsAndPairs)
{
    MakeStepTest();
    ScriptedQWLDialog dialog([](TQWLEdit &edit) {
        edit.StepsText = "3";
        const QStringList sw{"0.5", "1.25", "2"}, dt{"10", "x", "30"}, points{"5", "7", ""};
        for (int r = 1; r <= 3; ++r) {
            edit.Grid[r][4] = sw[r - 1];
            edit.Grid[r][5] = dt[r - 1];
            edit.Grid[r][6] = points[r - 1];
        }
        return true;
    });
    ASSERT_TRUE(Test->InterpolateDischargeWL());
    const TQWLEdit &seen = dialog.Seen;
    EXPECT_EQ(seen.TopAxisCaption, "Time [" + Test->StrTime() + "]");
    EXPECT_EQ(seen.Grid[0], (QStringList{"Step", "Q [" + Test->StrDischarge() + "]", "Duration [" + Test->StrTime() + "]",
                                         "Δs [" + Test->StrLength() + "]", "s(w) [" + Test->StrLength() + "]",
                                         "Δt [" + Test->StrTime() + "]", "# data points"}));
    EXPECT_EQ(seen.Grid.size(), 4);
    EXPECT_EQ(seen.StepsMax, 3);
    EXPECT_EQ(seen.StepsPosition, 1);
    EXPECT_EQ(seen.Grid[1][5], "12.5");
    EXPECT_EQ(seen.Grid[1][6], "6");

    EXPECT_EQ(Test->QWLSteps(), 3);
    ASSERT_EQ(Test->QWLExtrapolate()->Count(), 3);
    // Unreadable cells fall back to 100 and 4.
    const auto *p = Test->QWLExtrapolate()->ItemAs<TDatapoint>(1);
    EXPECT_EQ(p->X(), 100);
    EXPECT_EQ(Test->QWLExtrapolate()->ItemAs<TDatapoint>(2)->Y(), 4);
    const TDischargeWaterlevel *qwl = Test->DischargeWaterlevel();
    EXPECT_EQ(qwl->StaticWaterlevel(), 0);
    ASSERT_EQ(qwl->Count(), 3);
    EXPECT_EQ(qwl->Point(1)->X(), 20);
    EXPECT_EQ(qwl->Point(1)->Y(), 1.25);
}

TEST_F(StepExtrapolationTest, NeverExtrapolatedOpensWithAllSteps)
{
    MakeStepTest();
    Test->QWLExtrapolate()->Clear();
    ScriptedQWLDialog dialog([](TQWLEdit &) { return false; });
    EXPECT_FALSE(Test->InterpolateDischargeWL());
    EXPECT_EQ(dialog.Seen.StepsMax, 3);
    EXPECT_EQ(dialog.Seen.StepsPosition, 3);
    EXPECT_EQ(Test->QWLExtrapolate()->Count(), 0) << "Cancel stores nothing";
}

// A drawdown that is not a number, or a step the water levels give none
// for, is reported with the step and what to do, and nothing changes.
TEST_F(StepExtrapolationTest, BadDrawdownChangesNothing)
{
    MakeStepTest();
    const QString well = Test->DischargeSeries(0)->Well()->Name();
    const struct {
        QString Cell, Message;
    } cases[] = {
        {"abc", "The drawdown s(w) of step 2, \"abc\", is not a valid number."},
        {"", QString("Step 2 has no drawdown s(w): the water levels of the pumping well \"%1\" do not reach into "
                     "this step. Enter its water levels of this step on the \"Water levels\" page, or extrapolate "
                     "fewer steps.")
                 .arg(well)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Cell.toStdString());
        PromptScript.Messages.clear();
        for (bool ok : {true, false}) {
            ScriptedQWLDialog dialog([ok, &c](TQWLEdit &edit) {
                edit.StepsText = "3";
                for (int r = 1; r <= 3; ++r)
                    edit.Grid[r][4] = r == 2 ? c.Cell : "1";
                return ok;
            });
            EXPECT_FALSE(Test->InterpolateDischargeWL());
            EXPECT_EQ(Test->QWLExtrapolate()->Count(), 1);
            EXPECT_EQ(Test->DischargeWaterlevel()->Count(), 1);
            EXPECT_EQ(Test->DischargeWaterlevel()->Point(0)->Y(), 1);
        }
        ASSERT_EQ(PromptScript.Messages.size(), 1u);
        EXPECT_EQ(PromptScript.Messages[0].Text, c.Message);
    }
}
