// The parameters window: tabs and frames in both views, the window's size,
// the lock buttons, and values shown without a change report.
#include <gtest/gtest.h>
#include <QAction>
#include <QGroupBox>
#include <QTabBar>
#include <QToolButton>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysispage/param_frame.h"
#include "analysispage/params_form.h"
#include "analysispage/page_test_helpers.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/method_catalogue.h"
#include "solutions/method_param.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

// Tests the parameters window on its own, without the analysis page: the fixture hands it an
// analysis with five data sets and reads back tabs, frames and size. BuildForm lays out tabs and
// frames for the current view, and changing the tab points the existing frames at other
// parameters. Changes made in a frame leave through ParamChanged, while ValueChanged and
// UpdateWellName bring changes of the model in. The window's placement is tested separately, as a
// plain calculation on rectangles.
class ParamsForm : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        Project = std::make_unique<TProject>(true);
        Test = static_cast<TPumptest *>(Project->Test(0));
        A = Test->Analysis(0);
        AddObservationWells(*Project, *Test, 5, A);
        ASSERT_EQ(A->Count(), 5);
        Form.SetAnalysis(A);
    }

    // Shows the first Count parameters of every data set.
    void ShowParams(int Count)
    {
        for (int d = 0; d < A->Count(); ++d)
            for (int i = 0; i < A->Datalist(d)->ParamCount(); ++i)
                A->Datalist(d)->Param(i)->SetVisible(i < Count);
    }

    // The tab bar's height depends on the style and font in use, so the expected window height is
    // computed from it.
    int TabHeight() const { return Form.TabControl1->sizeHint().height(); }

    ScriptedPrompts Prompts;
    std::unique_ptr<TProject> Project;
    TPumptest *Test = nullptr;
    TAnalysis *A = nullptr;
    // Declared after Project and therefore destroyed before it, while the analysis it was given
    // still exists.
    TFormAnalysisParams Form;
};

} // namespace

TEST_F(ParamsForm, ByWellsATabPerDataSetAndAFramePerParameter)
{
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hantush));
    // Follows the change of method, because it goes over the parameters the data sets have at that
    // moment.
    ShowParams(4);
    // BuildForm opens on the tab of the active data set, hence the index 2 below.
    A->SetActiveList(A->Datalist(2));
    Form.BuildForm();
    ASSERT_EQ(Form.TabControl1->count(), 5);
    EXPECT_EQ(Form.TabControl1->tabText(4), QStringLiteral("O5"));
    EXPECT_EQ(Form.TabControl1->currentIndex(), 2);
    ASSERT_EQ(Form.Frames().size(), 4u);
    EXPECT_EQ(Form.Frames()[1]->objectName(), QStringLiteral("Param1"));
    EXPECT_EQ(Form.Frames()[0]->Item(), A->Datalist(2)->Param(0));
    // Four frames stand three across, 3 * 232 + 20 = 716 pixels, and the fourth starts a second
    // row, which gives the factor 2 in the height.
    EXPECT_EQ(Form.width(), 3 * 232 + 20);
    EXPECT_EQ(Form.height(), 2 * 143 + TabHeight() + 35);
    EXPECT_TRUE(Form.Frames()[0]->BtnLock->isEnabled());

    // Another tab shows its data set in the same frames.
    Form.TabControl1->setCurrentIndex(4);
    EXPECT_EQ(Form.Frames()[3]->Item(), A->Datalist(4)->Param(3));

    // One visible parameter cannot be locked.
    ShowParams(1);
    // The visible parameters are read while building, so a change of visibility needs a new call.
    Form.BuildForm();
    ASSERT_EQ(Form.Frames().size(), 1u);
    EXPECT_FALSE(Form.Frames()[0]->BtnLock->isEnabled());
}

TEST_F(ParamsForm, ByParameterATabPerParameterAndAFramePerDataSet)
{
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hantush));
    ShowParams(4);
    // The menu action switches the view and rebuilds by itself; no BuildForm follows.
    Form.ViewbyParameter1->trigger();
    EXPECT_EQ(Form.ViewStyle(), TViewStyle::vsByParams);
    ASSERT_EQ(Form.TabControl1->count(), 4);
    EXPECT_EQ(Form.TabControl1->tabText(0), ParamCaption(*A->Datalist(0)->Param(0)));
    ASSERT_EQ(Form.Frames().size(), 5u);
    EXPECT_EQ(Form.Frames()[3]->RzGroupBox->title(), QStringLiteral("O4"));
    EXPECT_EQ(Form.Frames()[3]->objectName(), QStringLiteral("ParamWell3"));
    // Tab and frame swap roles in this view: the frame's index picks the data set and the tab's
    // index the parameter.
    EXPECT_EQ(Form.Frames()[3]->Item(), A->Datalist(3)->Param(0));
    // All five frames share one row here, 5 * 232 + 20 = 1180 pixels, instead of wrapping after
    // three.
    EXPECT_EQ(Form.width(), 5 * 232 + 20);
    Form.TabControl1->setCurrentIndex(1);
    EXPECT_EQ(Form.Frames()[4]->Item(), A->Datalist(4)->Param(1));
}

TEST_F(ParamsForm, ValuesAreShownWithoutAChangeReport)
{
    Form.BuildForm();
    int reported = 0;
    Form.ParamChanged = [&](TFrameParam *) { ++reported; };
    TMethodParam *T = A->Datalist(0)->Param(0);
    T->SetValue(0.02);
    Form.ValueChanged(T);
    EXPECT_EQ(Form.Frames()[0]->NumValue(), 0.02);
    // Null is accepted and must neither change a frame nor report.
    Form.ValueChanged(nullptr);
    EXPECT_EQ(reported, 0);
    // A click by the user does report, which also proves that the counter is connected and the
    // zero above means something.
    Form.Frames()[0]->SpinUp->click();
    EXPECT_EQ(reported, 1);

    TWell *well = A->Datalist(0)->Datalist()->Well();
    well->SetName(QStringLiteral("P1"));
    Form.UpdateWellName(well);
    EXPECT_EQ(Form.TabControl1->tabText(0), QStringLiteral("P1"));
}

TEST_F(ParamsForm, MultiLayerAndStraightLineAnalyses)
{
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hemker));
    // The request for the view by parameter does not take effect with this method: the style stays
    // by wells, with a single tab.
    Form.SetViewStyle(TViewStyle::vsByParams);
    EXPECT_EQ(Form.ViewStyle(), TViewStyle::vsByWells);
    ASSERT_EQ(Form.TabControl1->count(), 1);
    EXPECT_EQ(Form.TabControl1->tabText(0), QStringLiteral("Multilayer Solution"));

    A->SetLegayMethodID(LegacyMethod::CooperJacob2);
    Form.BuildForm();
    ASSERT_EQ(Form.TabControl1->count(), 1);
    EXPECT_EQ(Form.TabControl1->tabText(0), QStringLiteral("Results"));
    ASSERT_EQ(Form.Frames().size(), 2u);
    // The lock is off although two parameters are shown, so here it does not depend on their
    // number.
    EXPECT_FALSE(Form.Frames()[0]->BtnLock->isEnabled());
}

// The window's first place: the screen's middle, moved below the main
// window's bars where the middle would cover them, and kept on the screen.
TEST(ParamsWindowPlace, MiddleOfTheScreenButNeverOverTheBars)
{
    // On this screen the middle for the frame below is (1000 - 400) / 2 = 300 across and (800 -
    // 300) / 2 = 250 down.
    const QRect screen(0, 0, 1000, 800);
    const QSize frame(400, 300);
    const struct {
        const char *Case;
        // An empty rectangle stands for no main window and leaves the place at the middle.
        QRect Bars;
        QRect Screen;
        // Bars from 200 to 260 would cover a window starting at 250, so it moves down to 260. On a
        // screen 300 wide the middle would be (300 - 400) / 2 = -50, which is raised to 0 to keep
        // the left edge visible.
        QPoint Expected;
    } cases[] = {
        {"bars clear of the middle", QRect(0, 0, 1000, 60), screen, QPoint(300, 250)},
        {"no main window", QRect(), screen, QPoint(300, 250)},
        {"bars across the middle", QRect(100, 200, 800, 60), screen, QPoint(300, 260)},
        {"below the bars runs off the foot", QRect(0, 500, 1000, 60), screen, QPoint(300, 560)},
        {"bars low on the screen", QRect(0, 300, 1000, 60), screen, QPoint(300, 360)},
        {"screen narrower than the window", QRect(0, 0, 300, 60), QRect(0, 0, 300, 800), QPoint(0, 250)},
        {"screen lower than the window", QRect(), QRect(0, 0, 1000, 200), QPoint(300, 0)},
        {"screen lower, bars at its top", QRect(0, 0, 1000, 40), QRect(0, 0, 1000, 200), QPoint(300, 40)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(ParamsWindowPlace(c.Screen, frame, c.Bars), c.Expected);
    }
}
