// The road from an opened example to a fit, driven as a user drives the
// window: open the example, enter its analysis page, find Fit enabled,
// move a parameter away with its spin button and fit it back.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QToolButton>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "analysispage/param_frame.h"
#include "model/project.h"
#include "solutions/method_param.h"
#include "solutions/slug_methods.h"
#include "support/road_window.h"

namespace {

// The values of the active data set's parameters, or of the analysis's own
// fitted numbers when it has no data set (the step test's line).
std::vector<double> Values(TAnalysis *A)
{
    std::vector<double> out;
    if (A && A->ActiveList())
        for (int i = 0; i < A->ActiveList()->ParamCount(); ++i)
            out.push_back(A->ActiveList()->Param(i)->Value());
    return out;
}

// The parameter frames of the parameters window (View > Parameters).
QList<TFrameParam *> Frames()
{
    QList<TFrameParam *> shown;
    for (QWidget *top : QApplication::topLevelWidgets())
        for (TFrameParam *frame : top->findChildren<TFrameParam *>())
            if (frame->isVisible() && frame->Item())
                shown << frame;
    return shown;
}

// Waits until the fit's thread has ended and its result is shown.
void WaitForFit(RoadWindow &road, const std::vector<double> &before, TAnalysis *A)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && Values(A) == before)
        QTest::qWait(20);
    road.Idle();
    QTest::qWait(50);
    road.Idle();
}

} // namespace

TEST(AnalysisRoadTest, EveryExampleFitsFromItsAnalysisPage)
{
    RoadWindow road;
    for (const QString &example : RoadWindow::ExampleFiles()) {
        SCOPED_TRACE(example.toStdString());
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        TTest *test = road.Frame().Project->ActiveTest();
        ASSERT_NE(test, nullptr);
        if (!test->IsPumptest() && !test->IsSlugtest()) {
            ASSERT_NO_FATAL_FAILURE(road.Trigger("FileClose"));
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
        ASSERT_NE(A, nullptr);
        road.Idle();
        QAction *fit = road.Action("AnalysisFitData");
        ASSERT_NE(fit, nullptr);
        EXPECT_TRUE(fit->isEnabled());

        if (A->Count() > 0) {
            if (!road.Action("ViewParameters")->isChecked()) {
                ASSERT_NO_FATAL_FAILURE(road.Trigger("ViewParameters"));
            }
            const QList<TFrameParam *> frames = Frames();
            ASSERT_NE(A->ActiveList(), nullptr);
            ASSERT_FALSE(frames.isEmpty());
            // The first parameter a few steps away from its fitted value.
            const std::vector<double> fitted = Values(A);
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(frames[0]->SpinUp, Qt::LeftButton);
            road.Idle();
            const std::vector<double> moved = Values(A);
            ASSERT_NE(moved, fitted);
            ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
            WaitForFit(road, moved, A);
            const std::vector<double> refitted = Values(A);
            ASSERT_EQ(refitted.size(), fitted.size());
            EXPECT_NE(refitted, moved);
            for (std::size_t i = 0; i < fitted.size(); ++i)
                EXPECT_NEAR(refitted[i], fitted[i], 0.02 * std::abs(fitted[i])) << i;
        } else {
            ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
        }
        road.AnswerNextDialog(QStringLiteral("No")); // Save changes?
        ASSERT_NO_FATAL_FAILURE(road.Trigger("FileClose"));
    }
}

TEST(AnalysisRoadTest, TheSlugExampleShowsItsTypeCurveAnalysisWithTAndS)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("slug_test.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    EXPECT_NE(dynamic_cast<const TCooperSlug *>(A->Method()), nullptr);
    EXPECT_FALSE(A->TimeDrawdown());
    ASSERT_NO_FATAL_FAILURE(road.Trigger("ViewParameters"));
    QStringList shown;
    for (TFrameParam *frame : Frames())
        shown << frame->Item()->ShortName();
    EXPECT_TRUE(shown.contains("T"));
    EXPECT_TRUE(shown.contains("S"));
    EXPECT_FALSE(shown.contains("K"));
}
