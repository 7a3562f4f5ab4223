// The analysis page's widgets: they show the logic's state, and clicks and
// typing reach the analysis.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysispage/analysis_page.h"
#include "analysispage/dlg_select_method.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/pointer_styles.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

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
        for (int k = 1; k <= 2; ++k) {
            TWell *well = Project->CreateWell();
            well->SetName(QStringLiteral("O%1").arg(k));
            TTimeWaterlevel *series = Test->AddObsWell(well);
            for (int i = 1; i <= 6; ++i)
                series->AddDatapoint(i, 0.1 * i * k);
            series->RefreshMTX();
        }
        A = Test->Analysis(0);
        TAnalysisPageWindow window;
        window.Project = [this] { return Project.get(); };
        window.SetChanged = [this] { ++Changed; };
        window.UpdateNavCaption = [this](TAnalysis *a) { Renamed = a; };
        window.PageShown = [] { return true; };
        Page = std::make_unique<TAnalysisPageView>(window);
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

} // namespace

TEST_F(AnalysisPageWidgets, MethodListAndDataSetsShowTheAnalysis)
{
    ASSERT_EQ(Page->LBMethod->count(), 18);
    EXPECT_EQ(Page->LBMethod->item(14)->text(), QStringLiteral("Cooper & Jacob I"));
    EXPECT_EQ(Page->LBMethod->currentRow(), 1); // Theis
    ASSERT_EQ(Page->LVAnaData->topLevelItemCount(), 2);
    EXPECT_EQ(Page->LVAnaData->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(Page->LVAnaData->topLevelItem(0)->icon(0).isNull());
}

TEST_F(AnalysisPageWidgets, ClicksAndTypingReachTheAnalysis)
{
    Page->LVAnaData->topLevelItem(1)->setCheckState(0, Qt::Checked);
    ASSERT_EQ(A->Count(), 1);
    EXPECT_EQ(A->Datalist(0)->Datalist()->Well()->Name(), QStringLiteral("O2"));
    EXPECT_EQ(Page->LVAnaData->topLevelItem(1)->checkState(0), Qt::Checked);

    QListWidget *list = Page->LBMethod;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(15)).center());
    EXPECT_EQ(A->LegayMethodID(), 651);

    Page->EditAnaName->setFocus();
    Page->EditAnaName->selectAll();
    QTest::keyClicks(Page->EditAnaName, QStringLiteral("Step 2"));
    EXPECT_EQ(A->Name(), QStringLiteral("Step 2"));
    EXPECT_EQ(Renamed, A);
    EXPECT_GE(Changed, 2);
}

TEST_F(AnalysisPageWidgets, ShowingAnAnalysisRaisesNoChange)
{
    Page->Logic().SetGUIAnalysis(A);
    Page->PageControlAnalysis->setCurrentWidget(Page->TabSheetDiagnostic);
    EXPECT_EQ(Changed, 0);
    EXPECT_EQ(A->Count(), 0);
}

TEST(DlgSelectMethod, OkNeedsASelection)
{
    TMethodList entries{{QStringLiteral("Theis"), nullptr}, {QStringLiteral("Hantush"), nullptr}};
    TDlgSelectMethod dialog(entries);
    auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    dialog.LBMethod->setCurrentRow(1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(dialog.Selected(), 1);
}
