// The fit command of the analysis page: the checks before the fit, the
// fit of the active data set on its thread with the progress window up
// until the thread has ended, Cancel, the order of the end handler and the
// fit-finished message, and a refused fit after a converged one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <cmath>
#include <limits>

#include "analysis/oude_korendijk.h"
#include "analysis/opt_control.h"
#include "analysis/pumptest_fixture.h"
#include "analysis/step_analyses.h"
#include "analysispage/fit_command.h"
#include "analysispage/no_fit_logic.h"
#include "app/language.h"
#include "model/preferences.h"
#include "model/status.h"
#include "model/well.h"

namespace {

class FitCommandTest : public PumptestFixture {
protected:
    void SetUp() override
    {
        InitPreferences();
        H30 = ReadPiezometer(QStringLiteral("piezometer_h30.txt"));
        H90 = ReadPiezometer(QStringLiteral("piezometer_h90.txt"));
        if (H30.empty() || H90.empty())
            GTEST_SKIP() << "Oude Korendijk data not found in " << OudeKorendijkFolder().toStdString();
        StatusList = &Status;
        MakeTest(788, 7, PumpingMethodIndex::Theis);
        AL30 = AddPiezometer("H30", 30, H30);
        AL90 = AddPiezometer("H90", 90, H90);
        for (TAnalysisDatalist *AL : {AL30, AL90}) {
            Param(AL, 0).SetValue(10 * 7); // k = 10 m/d
            Param(AL, 1).SetValue(1e-4 * 7);
        }

        TFitCommandHost host;
        host.ActiveAnalysis = [this] { return A; };
        // The progress window: modal until the command closes it.
        host.ShowProgress = [this] {
            Calls << "ShowProgress";
            EXPECT_TRUE(Command->Running());
            QEventLoop loop;
            Progress = &loop;
            if (WhileShown)
                WhileShown();
            if (Progress && !NoModalLoop)
                loop.exec();
            Progress = nullptr;
        };
        host.CloseProgress = [this] {
            Calls << "CloseProgress";
            if (Progress)
                Progress->quit();
            Progress = nullptr;
        };
        host.ShowMethodParams = [this](TAnalysisDatalist *AL) { Calls << "ShowMethodParams " + Name(AL); };
        host.UpdateFitLine = [this] { Calls << "UpdateFitLine"; };
        host.RepaintScatter = [this] { Calls << "RepaintScatter"; };
        host.AdjustAxesAndRefresh = [this] { Calls << "AdjustAxesAndRefresh"; };
        host.FocusDataList = [] {};
        host.ShowWellLossParams = [] {};
        host.SetRunning = [](bool) {};
        // The message arrives through the window's queue.
        host.PostFitFinished = [this](bool converged) {
            Calls << QString("PostFitFinished %1").arg(converged);
            QTimer::singleShot(0, [this, converged] {
                Calls << QString("FitFinished %1").arg(converged);
                Offered = Command->FitFinished(converged);
            });
        };
        Command = std::make_unique<TFitCommand>(Control, std::move(host));
    }
    void TearDown() override
    {
        Command.reset();
        StatusList = nullptr;
        InitPreferences();
    }

    static QString Name(TAnalysisDatalist *AL)
    {
        return AL && AL->Datalist() && AL->Datalist()->Well() ? AL->Datalist()->Well()->Name() : QString("-");
    }
    // Runs the command and the queued messages after it.
    void Fit(TAnalysisDatalist *AL)
    {
        A->SetActiveList(AL);
        Calls.clear();
        Command->Execute();
        QCoreApplication::processEvents();
    }
    std::pair<double, double> KSs(TAnalysisDatalist *AL) { return {Param(AL, 0).Value() / 7, Param(AL, 1).Value() / 7}; }

    std::vector<std::pair<double, double>> H30, H90;
    TAnalysisDatalist *AL30 = nullptr, *AL90 = nullptr;
    TStatus Status;
    TOptControl Control;
    std::unique_ptr<TFitCommand> Command;
    QEventLoop *Progress = nullptr;
    std::function<void()> WhileShown;
    bool NoModalLoop = false;
    QStringList Calls;
    TAnalysisDatalist *Offered = nullptr;
};

TEST_F(FitCommandTest, TheActiveDataSetAloneIsFitted)
{
    Fit(AL30);
    EXPECT_EQ(Calls, (QStringList{"ShowProgress", "CloseProgress", "ShowMethodParams H30", "RepaintScatter",
                                  "PostFitFinished 1", "AdjustAxesAndRefresh", "FitFinished 1",
                                  "ShowMethodParams H30"}));
    EXPECT_FALSE(Command->Running());
    auto [k30, Ss30] = KSs(AL30);
    EXPECT_NEAR(k30, 68.64, 0.001 * 68.64);
    EXPECT_NEAR(Ss30, 1.607e-5, 0.001 * 1.607e-5);
    // The other data set keeps its start values.
    EXPECT_DOUBLE_EQ(Param(AL90, 0).Value(), 70);
    ASSERT_EQ(Status.Count(), 1);
    EXPECT_TRUE(Status[0].startsWith("[Message] Automatic Fit for H30 succeeded after"));

    Fit(AL90);
    auto [k90, Ss90] = KSs(AL90);
    EXPECT_NEAR(k90, 71.58, 0.001 * 71.58);
    EXPECT_NEAR(Ss90, 2.911e-5, 0.001 * 2.911e-5);
    EXPECT_NEAR(KSs(AL30).first, 68.64, 0.001 * 68.64);
}

// In German the fit reports in German: its result line, and the refusal
// for want of a pumping rate in the very words of the analysis page.
TEST_F(FitCommandTest, ItsLinesAreInTheLanguageShown)
{
    Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)});
    const auto english = qScopeGuard([] {
        Languages().Switch(QStringLiteral("en"));
        Languages().SetFolders({});
    });
    ASSERT_TRUE(Languages().Switch(QStringLiteral("de")));
    Fit(AL30);
    ASSERT_EQ(Status.Count(), 1);
    EXPECT_TRUE(Status[0].startsWith("[Meldung] Die automatische Anpassung für H30 ist nach ")) << Status[0].toStdString();
    EXPECT_FALSE(Status[0].contains("Automatic")) << Status[0].toStdString();

    Status.Clear();
    Test->DischargeSeries(0)->SetConstantRate(std::numeric_limits<double>::quiet_NaN());
    Test->DischargeSeries(0)->RefreshMTX();
    Fit(AL30);
    const QString pageLine = QCoreApplication::translate("TAnalysisPage", "Please specify a pumping rate.");
    ASSERT_NE(pageLine, "Please specify a pumping rate.");
    EXPECT_EQ(Status.Lines(), QStringList{pageLine});
}

TEST_F(FitCommandTest, ARefusedFitAfterAConvergedOneIsAFailure)
{
    Fit(AL30);
    ASSERT_EQ(Control.StopReason, OptResConverged);
    for (int i = 0; i < AL90->ParamCount(); ++i)
        AL90->Param(i)->SetLocked(true);
    const double k = Param(AL90, 0).Value();
    Fit(AL90);
    // The dialog's message comes after the end handler has returned.
    EXPECT_EQ(Calls, (QStringList{"ShowProgress", "CloseProgress", "PostFitFinished 0", "FitFinished 0"}));
    EXPECT_EQ(Offered, AL90);
    EXPECT_EQ(Param(AL90, 0).Value(), k);
    EXPECT_EQ(Status.Lines(), QStringList{"Error: Cannot Fit - All parameters are locked. Unlock at least one."});
}

TEST_F(FitCommandTest, CancelEndsWithoutChangeOrMessageAndOneFitRunsAtATime)
{
    WhileShown = [this] {
        // A second fit while one runs is not started.
        Command->Execute();
        Command->Cancel();
    };
    Fit(AL30);
    EXPECT_EQ(Calls, (QStringList{"ShowProgress", "CloseProgress"}));
    EXPECT_DOUBLE_EQ(Param(AL30, 0).Value(), 70);
    EXPECT_DOUBLE_EQ(Param(AL30, 1).Value(), 7e-4);
    EXPECT_FALSE(Command->Running());

    // The next fit starts afresh.
    WhileShown = nullptr;
    Fit(AL30);
    EXPECT_NEAR(KSs(AL30).first, 68.64, 0.001 * 68.64);
}

TEST_F(FitCommandTest, ACommandThatGoesWhileItsFitRunsLeavesTheDataSet)
{
    NoModalLoop = true;
    A->SetActiveList(AL30);
    Command->Execute();
    ASSERT_TRUE(Command->Running());
    Command.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_DOUBLE_EQ(Param(AL30, 0).Value(), 70);
    EXPECT_EQ(Calls, QStringList{"ShowProgress"});
}

TEST_F(FitCommandTest, RefusalsStartNoThread)
{
    // No data set: refused without a message.
    Fit(nullptr);
    EXPECT_TRUE(Calls.isEmpty());
    EXPECT_EQ(Status.Count(), 0);

    // Partial penetration: the first data set whose well fails names it.
    A->MethAssumption()->SetWellPenetrating(wpPartial);
    AL30->Datalist()->Well()->SetBValue(3);
    AL90->Datalist()->Well()->SetBValue(0);
    Fit(AL30);
    EXPECT_TRUE(Calls.isEmpty());
    EXPECT_EQ(Status.Lines(), QStringList{"[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) "
                                          "at H90 is 0. Enter a b value in the <Pumping Test> tab."});
    A->MethAssumption()->SetWellPenetrating(wpFully);
    Status.Clear();

    // No pumping rate: the line once, however often Fit is pressed.
    Test->DischargeSeries(0)->SetConstantRate(std::numeric_limits<double>::quiet_NaN());
    Test->DischargeSeries(0)->RefreshMTX();
    ASSERT_TRUE(std::isnan(Test->GetAverageDischarge(0)));
    Fit(AL30);
    Fit(AL30);
    EXPECT_TRUE(Calls.isEmpty());
    EXPECT_EQ(Status.Lines(), QStringList{"Please specify a pumping rate."});
}

} // namespace

// A failed fit of a specific-capacity analysis (it fits the test's pairs of
// discharge and drawdown, not a data set) still offers the fit-failed
// dialog, whose header names the pumping well; another analysis without an
// active data set offers none.
class FailedFitDialogTest : public PumptestFixture {};

TEST_F(FailedFitDialogTest, ASpecificCapacityFitOffersTheDialogForItsWell)
{
    InitPreferences();
    MakeTest(788, 7, PumpingMethodIndex::Theis);
    TAnalysis *capacity = Test->AnalysisList()->Add(std::make_unique<TSpecCap>(Test.get()));
    Test->DischargeWaterlevel()->SetWell(Test->DischargeSeries(0)->Well());
    TOptControl control;
    TAnalysis *shown = capacity;
    TFitCommandHost host;
    host.ActiveAnalysis = [&shown] { return shown; };
    TFitCommand command(control, std::move(host));

    const TFitCommand::TFailedFit failed = command.FailedFit();
    EXPECT_TRUE(failed.ShowDialog);
    EXPECT_EQ(failed.Data, nullptr);
    EXPECT_EQ(failed.WellName, QStringLiteral("P"));
    TNoFitDialogLogic dialog;
    dialog.Prepare(failed.Data, failed.WellName);
    EXPECT_TRUE(dialog.HeaderText.contains(QStringLiteral("<B>P</B>"))) << dialog.HeaderText.toStdString();

    shown = A;
    A->SetActiveList(nullptr);
    EXPECT_FALSE(command.FailedFit().ShowDialog);
    shown = nullptr;
    EXPECT_FALSE(command.FailedFit().ShowDialog);
}

// The message after a refused fit of a line through the steps: the status
// list is sorted by text, so a warning about a pair left out sorts after
// the refusal; the message still opens with the refusal, and the notes
// follow it.
TEST(FitOutcomeText, TheRefusalComesFirstWhateverTheListOrder)
{
    const QString refusal = QStringLiteral("[Error] - the least-squares line through the points gives C = -1.00E-3: "
                                           "a negative well-loss coefficient is not physical");
    const QString leftOut = QStringLiteral("[Warning] The fit leaves out the discharge - water level pair 25 l/s");
    const struct {
        QStringList Lines;
        QString Text;
    } cases[] = {
        {{refusal, leftOut},
         QStringLiteral("The least-squares line through the points gives C = -1.00E-3: a negative well-loss "
                        "coefficient is not physical\n\nThe fit leaves out the discharge - water level pair 25 l/s")},
        {{leftOut, refusal},
         QStringLiteral("The least-squares line through the points gives C = -1.00E-3: a negative well-loss "
                        "coefficient is not physical\n\nThe fit leaves out the discharge - water level pair 25 l/s")},
        {{QStringLiteral("Error: Cannot Fit - All parameters are locked."), leftOut},
         QStringLiteral("Error: Cannot Fit - All parameters are locked.\n\nThe fit leaves out the discharge - water "
                        "level pair 25 l/s")},
        {{leftOut}, QStringLiteral("The fit leaves out the discharge - water level pair 25 l/s")},
        {{}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Lines.join(QStringLiteral(" | ")).toStdString());
        EXPECT_EQ(FitOutcomeText(c.Lines), c.Text);
    }
}
