// The automatic fit from the main window: Fit on the analysis page fits the
// active data set of the Oude Korendijk test on its thread behind the
// progress window, and the parameter rows, the chart and the project's
// changed state follow.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QCoreApplication>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "solutions/method.h"
#include "analysis/opt_control.h"
#include "analysis/oude_korendijk.h"
#include "analysis/pumptest.h"
#include "analysispage/analysis_page.h"
#include "analysispage/fit_command.h"
#include "analysispage/param_panels.h"
#include "app/form_main.h"
#include "controls/vx_controlsbar.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/status.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/solutions_init.h"
#include "new_project_window.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Builds two observation wells at 30 and 90 from the pumping well, makes only the H30 set active
// and triggers Fit once. H30 must reach the expected values, while H90 serves as the control that
// must stay at its start values.
TEST(FitWindow, FitOnThePageFitsTheActiveDataSetAndRefreshesItsRows)
{
    // Read before anything is built, so that a missing data file skips the test instead of failing
    // it.
    const auto H30 = ReadPiezometer(QStringLiteral("piezometer_h30.txt"));
    const auto H90 = ReadPiezometer(QStringLiteral("piezometer_h90.txt"));
    if (H30.empty() || H90.empty())
        GTEST_SKIP() << "Oude Korendijk data not found in " << OudeKorendijkFolder().toStdString();
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    // Settings and prompts are declared before the form and therefore destroyed after it, so they
    // are still there while the window closes.
    TempSettings settings;
    ScriptedPrompts prompts;
    TFormMain form;
    ASSERT_NO_FATAL_FAILURE(ShowWithNewProject(form));
    TProject &project = *form.Frame().Project;
    auto *test = dynamic_cast<TPumptest *>(project.Test(0));
    ASSERT_NE(test, nullptr);
    // The plain numbers below are given in these units: rate 788 in m3/d, distances and thickness
    // in m, times in min.
    test->SetUnit_T(Units::min);
    test->SetUnit_L(Units::m);
    test->SetUnit_Dis(Units::m3_d);
    test->SetUnit_Tra(Units::m2_d);
    test->SetThickness(7);
    // Every observation well lies on the x axis and the pumping well at the origin, so x is also
    // the distance between them.
    auto well = [&](const char *name, double x) {
        TWell *w = project.CreateWell();
        w->SetName(QString::fromLatin1(name));
        w->SetX(x);
        w->SetY(0);
        w->SetFullyPenetrating(true);
        w->SetScreenRadius(0.1);
        return w;
    };
    // The new project's test has its pumping well; it pumps at the origin.
    ASSERT_GE(test->DischargeList()->Count(), 1);
    TTimeDischarge *q = test->DischargeSeries(0);
    ASSERT_NE(q->Well(), nullptr);
    q->Well()->SetX(0);
    q->Well()->SetY(0);
    q->Well()->SetScreenRadius(0.1);
    q->Well()->SetFullyPenetrating(true);
    q->SetConstant(true);
    q->SetConstantRate(788);
    TAnalysis *A = test->Analysis(0);
    std::vector<TAnalysisDatalist *> sets;
    for (const auto &[name, r, points] : {std::tuple{"H30", 30.0, H30}, std::tuple{"H90", 90.0, H90}}) {
        TTimeWaterlevel *series = test->AddObsWell(well(name, r));
        series->SetStaticWaterlevel(0);
        for (const auto &[t, s] : points)
            series->AddDatapoint(t, s);
        series->RefreshMTX();
        A->AddData(series);
        TAnalysisDatalist *AL = A->Datalist(A->IndexOfDatalist(series));
        // The start values are far from the result: the fit has to move the first from 70 to about
        // 480 (68.64 * 7) and the second from 7e-4 to about 1.12e-4 (1.607e-5 * 7). A fit that
        // changed nothing could not pass.
        AL->Param(0)->SetValue(70);
        AL->Param(1)->SetValue(7e-4);
        sets.push_back(AL);
    }
    project.SetActiveTest(test);
    TAnalysisPageView &page = *form.TabSheetAna;
    form.SetActivePage(TMainPage::Ana);
    page.Logic().SetGUIAnalysis(A);
    A->SetActiveList(sets[0]);
    // The setup above edits the project, so the flag is cleared here; only then does finding it
    // set at the end say something about the fit.
    form.Frame().IsChanged = false;
    QCoreApplication::processEvents();
    ASSERT_EQ(page.Logic().ActiveAnalysis(), A);
    ASSERT_TRUE(page.AnalysisFitData->isEnabled());
    // Any dialog still open after the fit is a fault: it is named and closed.
    QTimer watchdog;
    QStringList dialogs;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        // While FormFitData is set, the modal window is left alone. StatusList can be null, hence
        // the check before its text is added.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && !form.FormFitData) {
            dialogs << modal->metaObject()->className() + QString(" ") + (StatusList ? StatusList->Text() : "");
            modal->close();
        }
    });
    watchdog.start(2000);
    // No waiting loop follows: the fit must be over once trigger() has returned and one round of
    // events is processed.
    page.AnalysisFitData->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.FitCommand().Running());
    EXPECT_EQ(form.FormFitData, nullptr);
    // The parameters are divided by the thickness of 7 before the comparison, which allows a
    // deviation of 0.1 percent, about 0.069 for 68.64.
    EXPECT_NEAR(sets[0]->Param(0)->Value() / 7, 68.64, 0.001 * 68.64);
    EXPECT_NEAR(sets[0]->Param(1)->Value() / 7, 1.607e-5, 0.001 * 1.607e-5);
    // The set that was not active keeps its exact start value.
    EXPECT_DOUBLE_EQ(sets[1]->Param(0)->Value(), 70);
    // The rows show the fitted values; the chart was refreshed.
    TVXControlsPanel *panel = page.ParamPanels->PanelOfDataSet(sets[0]);
    ASSERT_NE(panel, nullptr);
    // Compared as formatted text, so the row and the parameter are rounded alike.
    EXPECT_EQ(panel->CtrlRows().Items(0)->AsString(), sets[0]->Param(0)->ValueAsFormattedString());
    EXPECT_EQ(panel->CtrlRows().Items(1)->AsString(), sets[0]->Param(1)->ValueAsFormattedString());
    EXPECT_TRUE(form.Frame().IsChanged);
    EXPECT_TRUE(prompts.Messages.empty());
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join("\n").toStdString();
}

} // namespace
