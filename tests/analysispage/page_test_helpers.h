#pragma once
// Helpers of the analysis page's widget tests: observation wells with a few
// measurements, and typing into a row of a controls bar.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysispage/analysis_page.h"
#include "analysis/pumptest.h"
#include "controls/vx_controlsbar.h"
#include "model/model_init.h"
#include "model/pointer_styles.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

// Adds the wells "O1" .. "O<Count>" with six rising water levels each; with
// an analysis, each series also becomes one of its data sets.
inline void AddObservationWells(TProject &Project, TPumptest &Test, int Count, TAnalysis *AddTo = nullptr)
{
    for (int k = 1; k <= Count; ++k) {
        TWell *well = Project.CreateWell();
        well->SetName(QStringLiteral("O%1").arg(k));
        TTimeWaterlevel *series = Test.AddObsWell(well);
        for (int i = 1; i <= 6; ++i)
            series->AddDatapoint(i, 0.1 * i * k);
        series->RefreshMTX();
        if (AddTo)
            AddTo->AddData(series);
    }
}

// Types a text into a row's edit and commits it with Return.
inline void TypeInto(TVXCtrlRow *Row, const QString &Text)
{
    auto *edit = qobject_cast<QLineEdit *>(Row->Control());
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, Text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// An analysis page showing the first analysis of a pumping test with the
// observation wells O1 and O2.
class AnalysisPageWidgets : public ::testing::Test {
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
        Project->SetActiveTest(Test);
        AddObservationWells(*Project, *Test, 2);
        A = Test->Analysis(0);
        TAnalysisPageWindow window;
        window.Project = [this] { return Project.get(); };
        window.SetChanged = [this] { ++Changed; };
        window.UpdateNavCaption = [this](TAnalysis *a) { Renamed = a; };
        window.PageShown = [] { return true; };
        window.UpdateActionStates = [] {};
        window.ClearStatusPanel = [] {};
        Page = std::make_unique<TAnalysisPageView>(window);
        // What the window's commands and parameters window give the page.
        TAnalysisPageHooks &hooks = Page->Logic().Hooks;
        hooks.FitData = [] {};
        hooks.ShowExtraParams = [] {};
        hooks.ParamsWindowVisible = [] { return false; };
        Page->resize(900, 600);
        EXPECT_EQ(Page->BuildMarkerImages(), Project->PointerStyleList()->Count());
        Page->Logic().SetGUIAnalysis(A);
    }

    ScriptedPrompts Prompts;
    std::unique_ptr<TProject> Project;
    TPumptest *Test = nullptr;
    TAnalysis *A = nullptr;
    std::unique_ptr<TAnalysisPageView> Page;
    int Changed = 0;
    TAnalysis *Renamed = nullptr;
};
