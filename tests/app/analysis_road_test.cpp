// The road from an opened example to a fit, driven as a user drives the
// window: open the example, enter its analysis page, find Fit enabled,
// move a parameter away with its spin button and fit it back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_chart_view.h"
#include "analysispage/analysis_page.h"
#include "analysispage/fit_dialogs.h"
#include "analysispage/param_frame.h"
#include "chart/vx_chart.h"
#include "controls/data_grid.h"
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
    // A tool window is a child of the main window too: each frame is
    // counted with its own window only.
    for (QWidget *top : QApplication::topLevelWidgets())
        for (TFrameParam *frame : top->findChildren<TFrameParam *>())
            if (frame->window() == top && frame->isVisible() && frame->Item())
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
    EXPECT_EQ(shown, (QStringList{"T", "S"}));
}

namespace {

// What a user reads off the analysis chart's axes.
struct TAxesSeen {
    QString TopCaption, LeftCaption;
    double TopMin, TopMax, LeftMin, LeftMax;
    bool TopLog, LeftLog;
    bool operator==(const TAxesSeen &) const = default;
};

void PrintTo(const TAxesSeen &a, std::ostream *out)
{
    *out << a.TopCaption.toStdString() << " " << a.TopMin << ".." << a.TopMax << (a.TopLog ? " log" : "") << "; "
         << a.LeftCaption.toStdString() << " " << a.LeftMin << ".." << a.LeftMax << (a.LeftLog ? " log" : "");
}

TAxesSeen AxesOf(TVXChart &chart)
{
    return {chart.TopAxis().Caption(), chart.LeftAxis().Caption(), chart.TopAxis().Min(), chart.TopAxis().Max(),
            chart.LeftAxis().Min(),    chart.LeftAxis().Max(),     chart.TopAxis().Log(), chart.LeftAxis().Log()};
}

} // namespace

// The first Analysis > Dimensionless shows the dimensionless axes at once:
// captions without the time and length units, a time axis that spans the
// data's dimensionless times, the same axes that switching the graph tabs
// back and forth shows; switching it off brings the time axis back.
TEST(AnalysisRoadTest, DimensionlessViewShowsItsAxesAtOnce)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("leaky_aquifer.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysisPageView &page = *road.Window().TabSheetAna;
    TAnalysis *A = page.Logic().ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    ASSERT_FALSE(A->Dimless());
    TVXChart &chart = page.VXChartAnalysis->Chart();
    const TAxesSeen timeView = AxesOf(chart);
    ASSERT_TRUE(timeView.TopCaption.contains('[')) << timeView.TopCaption.toStdString();

    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisDimless"));
    ASSERT_TRUE(A->Dimless());
    EXPECT_TRUE(road.Action("AnalysisDimless")->isChecked());
    const TAxesSeen dimless = AxesOf(chart);
    EXPECT_FALSE(dimless.TopCaption.contains('[')) << dimless.TopCaption.toStdString();
    EXPECT_FALSE(dimless.LeftCaption.contains('[')) << dimless.LeftCaption.toStdString();
    // Every dimensionless time of the data lies on the axis.
    EXPECT_LE(dimless.TopMin, A->MinTime());
    EXPECT_GE(dimless.TopMax, A->MaxTime());
    EXPECT_NE(dimless, timeView);

    // The graph tabs switched back and forth show the same axes.
    QTabWidget *tabs = page.PageControlAnalysis;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    road.Idle();
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    road.Idle();
    EXPECT_EQ(AxesOf(chart), dimless);

    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisDimless"));
    EXPECT_FALSE(A->Dimless());
    EXPECT_EQ(AxesOf(chart).TopCaption, timeView.TopCaption);
    EXPECT_EQ(AxesOf(chart).TopMax, timeView.TopMax);
}

// The analysis graph's tool bar has Exclude... beside Fit, and the
// diagnostic graph's tool bar has Derivative...: each opens its dialog on
// the data shown, and a range added with Exclude... lands in the active
// data set's rules.
TEST(AnalysisRoadTest, ThePageToolBarsOpenTheExclusionAndDerivativeDialogs)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("leaky_aquifer.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysisPageView &page = *road.Window().TabSheetAna;
    TAnalysis *A = page.Logic().ActiveAnalysis();
    ASSERT_TRUE(A && A->ActiveList());
    const int rulesBefore = A->ActiveList()->Rules().Count();

    auto *exclude = road.Find<QToolButton>("BtnExclude");
    ASSERT_NE(exclude, nullptr);
    EXPECT_EQ(exclude->parentWidget(), page.ToolBarAnalysis);
    ASSERT_TRUE(exclude->isVisible());
    ASSERT_TRUE(exclude->isEnabled());
    road.AnswerNextDialog([](QWidget *dialog) {
        auto *start = dialog->findChild<QLineEdit *>("LEditStart");
        auto *end = dialog->findChild<QLineEdit *>("LEditEnd");
        ASSERT_TRUE(start && end);
        QTest::keyClicks(start, "1");
        QTest::keyClicks(end, "2");
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text().remove('&') == "Add")
                button->click();
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(exclude, Qt::LeftButton);
    road.Idle();
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_EQ(road.Dialogs().back().Title, "Exclude data points from the Automatic Fit");
    EXPECT_EQ(A->ActiveList()->Rules().Count(), rulesBefore + 1);

    QTabWidget *tabs = page.PageControlAnalysis;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    road.Idle();
    auto *derivative = qobject_cast<QToolButton *>(page.ToolBarDiagnostic->widgetForAction(road.Action("AnalysisDerivative")));
    ASSERT_NE(derivative, nullptr);
    ASSERT_TRUE(derivative->isVisible());
    ASSERT_TRUE(derivative->isEnabled());
    road.AnswerNextDialog("Cancel");
    QTest::mouseClick(derivative, Qt::LeftButton);
    road.Idle();
    ASSERT_EQ(road.Dialogs().size(), 2u);
    EXPECT_EQ(road.Dialogs().back().Title, "Derivative Settings");
}

// A specific-capacity fit fails when fewer than two pairs of discharge and
// water level are left: the user clears three of the step example's four
// pairs and presses Fit, and the fit-failed dialog opens, naming the
// pumping well.
TEST(AnalysisRoadTest, AFailedSpecificCapacityFitOffersTheFitFailedDialog)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("step_drawdown_test.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *view = road.Find<QComboBox>("ComboDischargeDataType");
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down); // "Discharge - Water Level"
    road.Idle();
    ASSERT_EQ(view->currentIndex(), 1);
    auto *grid = road.Find<TDataGrid>("GridDischarge");
    ASSERT_NE(grid, nullptr);
    const int first = grid->Grid().FixedRows();
    ASSERT_GE(grid->Grid().RowCountAll() - first, 4);
    auto click = [&](int col, int row, Qt::KeyboardModifiers modifiers) {
        const QModelIndex index = grid->Grid().IndexOf(col, row);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(index).center());
        road.Idle();
    };
    click(1, first + 1, {});
    click(2, first + 3, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Delete);
    road.Idle();

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
    ASSERT_NE(dynamic_cast<TSpecCap *>(A), nullptr);
    // The fit's progress window may show for a moment first: it closes by
    // itself, and the answer waits for the next dialog.
    QString header;
    std::function<void(QWidget *)> answer = [&](QWidget *dialog) {
        if (auto *shown = qobject_cast<TDlgNoFit *>(dialog)) {
            header = shown->AdvPanelHeader->text();
            shown->reject();
        } else {
            road.AnswerNextDialog(answer);
        }
    };
    road.AnswerNextDialog(answer);
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
    QElapsedTimer timer;
    timer.start();
    while (header.isEmpty() && timer.elapsed() < 5000)
        QTest::qWait(20);
    ASSERT_FALSE(road.Dialogs().empty());
    EXPECT_EQ(road.Dialogs().back().ClassName, "TDlgNoFit");
    EXPECT_TRUE(header.contains("Well 2")) << header.toStdString();
}

// The controls column is as wide as its labels need. On the smallest window
// the graph tab scrolls sideways to it instead of pushing it out of the
// window; at the design size it stands inside the window beside the graph.
TEST(AnalysisRoadTest, TheControlsColumnStaysReachableOnTheSmallestWindow)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("step_drawdown_test.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TFormMain &window = road.Window();
    QWidget *controls = window.TabSheetAna->PanelAnalysisControls;
    QWidget *chart = window.TabSheetAna->VXChartAnalysis;
    auto *tab = qobject_cast<QScrollArea *>(window.TabSheetAna->TabSheetAnalysis);
    ASSERT_NE(tab, nullptr);
    for (QSize size : {QSize(700, 500), QSize(1089, 739)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        for (int i = 0; i < 3; ++i) {
            road.Idle();
            QTest::qWait(10);
        }
        ASSERT_EQ(window.size(), size);
        EXPECT_GE(controls->width(), 250);
        EXPECT_GE(chart->width(), 150);
        const QRect shown(controls->mapTo(&window, QPoint(0, 0)), controls->size());
        if (shown.right() > window.width()) {
            QScrollBar *bar = tab->horizontalScrollBar();
            ASSERT_TRUE(bar->isVisible()) << "the controls column is out of the window and out of reach";
            bar->setValue(bar->maximum());
            road.Idle();
            const QRect scrolled(controls->mapTo(tab->viewport(), QPoint(0, 0)), controls->size());
            EXPECT_LE(scrolled.right(), tab->viewport()->width()) << "scrolled fully, the column is still cut";
        }
        if (size.width() > 1000) {
            EXPECT_LE(shown.right(), window.width());
        }
    }
}
