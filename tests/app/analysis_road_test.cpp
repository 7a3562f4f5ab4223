// The road from an opened example to a fit, driven as a user drives the
// window: open the example, enter its analysis page, find Fit enabled,
// move a parameter away with its spin button and fit it back.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_chart_view.h"
#include "analysispage/analysis_page.h"
#include "analysispage/fit_command.h"
#include "analysispage/fit_dialogs.h"
#include "analysispage/param_frame.h"
#include "app/form_main.h"
#include "app/language.h"
#include "chart/vx_chart.h"
#include "controls/data_grid.h"
#include "model/data_series.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/status.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/method_param.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/wellbore_methods.h"
#include "support/analysis_page_road.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

// Waits until the fit's thread has ended and its result is shown.
void WaitForFit(RoadWindow &road, const std::vector<double> &before, TAnalysis *A)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return Values(A) != before && !road.Window().FitCommand().Running(); }, 20000));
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
        // Save changes? (a fitted example fitted again may hold what it held)
        ASSERT_NO_FATAL_FAILURE(road.CloseProject());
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

// A specific-capacity fit has nothing to fit when fewer than two pairs of
// discharge and water level are left: the user clears three of the step
// example's four pairs and presses Fit, and a message says so, naming the
// pumping well (no advice on start values, iterations or tolerance).
TEST(AnalysisRoadTest, ASpecificCapacityFitWithoutPairsSaysThatThereIsNothingToFit)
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
        if (auto *shown = qobject_cast<QMessageBox *>(dialog)) {
            header = shown->text();
            // The message has one button, OK; it is no escape button of
            // its own, so the user's click on it closes the message.
            ASSERT_EQ(shown->buttons().size(), 1);
            shown->buttons().front()->click();
        } else if (qobject_cast<TDlgNoFit *>(dialog)) {
            static_cast<QDialog *>(dialog)->reject();
        } else {
            road.AnswerNextDialog(answer);
        }
    };
    road.AnswerNextDialog(answer);
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
    EXPECT_TRUE(QTest::qWaitFor([&header] { return !header.isEmpty(); }));
    ASSERT_FALSE(road.Dialogs().empty());
    EXPECT_EQ(road.Dialogs().back().ClassName, "QMessageBox");
    EXPECT_TRUE(header.contains("Nothing to fit") && header.contains("Well 2")) << header.toStdString();
}

// The controls column is as wide as its labels need, within a share of the
// page: on the smallest window and at the design size it stands inside the
// window beside the graph, and the graph tab does not scroll sideways.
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == size; }));
        road.Idle();
        ASSERT_EQ(window.size(), size);
        // Narrower than 250 px only on the smallest window, where the
        // chart keeps its share beside it and the page needs no scrolling.
        EXPECT_GE(controls->width(), size.width() > 1000 ? 250 : 210);
        EXPECT_GE(chart->width(), 150);
        const QRect shown(controls->mapTo(&window, QPoint(0, 0)), controls->size());
        EXPECT_LE(shown.right(), window.width()) << "the controls column is cut by the window";
        EXPECT_FALSE(tab->horizontalScrollBar()->isVisible());
    }
}

// Papadopulos & Cooper gives the drawdown inside the pumped well itself,
// whatever the distance: on an observation well's data its curve and its fit
// are refused with the reason; on the pumping well's own data it fits.
TEST(AnalysisRoadTest, PapadopulosCooperHoldsForThePumpingWellOnly)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    // The example measured no water levels in the pumping well: a series of
    // them is added as the water-level page would hold it.
    auto *test = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
    ASSERT_TRUE(test && test->DischargeList()->Count() == 1 && test->WaterlevelList()->Count() > 0);
    TWell *pumped = test->DischargeSeries(0)->Well();
    ASSERT_NE(pumped, nullptr);
    const TTimeWaterlevel *ow1 = test->WaterlevelSeries(0);
    TTimeWaterlevel *own = test->AddObsWell(pumped);
    own->SetStaticWaterlevel(ow1->StaticWaterlevel());
    for (int i = 0; i < ow1->Count(); ++i)
        own->AddDatapoint(ow1->Point(i)->X(), ow1->Point(i)->Y());
    own->RefreshMTX();

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, "Papadopulos & Cooper"));
    ASSERT_NE(dynamic_cast<const TPapadopulos *>(A->Method()), nullptr);
    const QString refusal = "This analysis method is available for a single pumping well only.";
    EXPECT_TRUE(StatusList->Lines().contains(refusal)) << StatusList->Text().toStdString();

    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, "OW 2"));
    TAnalysisDatalist *ow2 = A->ActiveList();
    ASSERT_NE(ow2, nullptr);
    const std::vector<double> before = Values(A);
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
    ASSERT_TRUE(WaitForFitEnd(road));
    EXPECT_TRUE(road.Dialogs().empty());
    EXPECT_EQ(Values(A), before);
    EXPECT_TRUE(StatusList->Lines().contains(refusal)) << StatusList->Text().toStdString();
    EXPECT_FALSE(StatusList->Text().contains("succeeded")) << StatusList->Text().toStdString();
    // No curve of the pumped well is drawn over the observation well's data.
    TMtx curve;
    EXPECT_FALSE(A->Test()->GetTypeCurveDrawdown(A, ow2, &curve, false, false));

    // The pumping well's own data: its line ticked and chosen, it fits.
    auto *list = road.Find<QTreeWidget>("LVAnaData");
    ASSERT_NE(list, nullptr);
    const QList<QTreeWidgetItem *> pumping = list->findItems("(Pumping Well)", Qt::MatchEndsWith);
    ASSERT_EQ(pumping.size(), 1);
    const QRect row = list->visualItemRect(pumping.constFirst());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    road.Idle();
    ASSERT_EQ(pumping.constFirst()->checkState(0), Qt::Checked);
    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, pumping.constFirst()->text(0)));
    ASSERT_TRUE(A->ActiveList() && A->ActiveList()->Datalist() == own);
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
    ASSERT_TRUE(WaitForFitEnd(road));
    // The fit runs to its end (the observation well's levels lent to the
    // pumping well leave a parameter on its limit, which the message names).
    EXPECT_TRUE(StatusList->Text().contains("succeeded") || StatusList->Text().contains("ended on a limit"))
        << StatusList->Text().toStdString();
    EXPECT_FALSE(StatusList->Text().contains("did not succeed")) << StatusList->Text().toStdString();
    TMtx ownCurve;
    EXPECT_TRUE(A->Test()->GetTypeCurveDrawdown(A, A->ActiveList(), &ownCurve, false, false));
}

// Hvorslev plots h/h0 on a logarithmic axis. Going back to Cooper-Bredehoeft-
// Papadopulos shows that method on its own axes again, with its own caption,
// every data point inside them, and with the method's own parameters.
TEST(AnalysisRoadTest, ASlugMethodShownAgainGetsItsOwnAxes)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("slug_test.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
    ASSERT_TRUE(A && A->Count() == 1);
    TVXChart &chart = road.Window().TabSheetAna->VXChartAnalysis->Chart();
    const TAxesSeen own = AxesOf(chart);
    ASSERT_FALSE(own.LeftLog);

    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, "Hvorslev"));
    ASSERT_TRUE(WaitForFitEnd(road));
    ASSERT_NE(dynamic_cast<const THvorslev *>(A->Method()), nullptr);
    EXPECT_TRUE(chart.LeftAxis().Log());
    EXPECT_EQ(chart.LeftAxis().Caption(), "h/h0");

    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, "Cooper-Bredehoeft-Papadopulos"));
    ASSERT_NE(dynamic_cast<const TCooperSlug *>(A->Method()), nullptr);
    const TAxesSeen back = AxesOf(chart);
    // The caption names the change in water level again, not h/h0.
    EXPECT_EQ(back.LeftCaption, own.LeftCaption);
    EXPECT_EQ(back.LeftLog, own.LeftLog);
    EXPECT_EQ(back.TopLog, own.TopLog);
    const TMtx &data = A->Datalist(0)->Mtx();
    ASSERT_GT(data.rows(), 0);
    for (Eigen::Index i = 0; i < data.rows(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(data(i, 0), back.TopMin);
        EXPECT_LE(data(i, 0), back.TopMax);
        EXPECT_GE(data(i, 1), back.LeftMin);
        EXPECT_LE(data(i, 1), back.LeftMax);
    }
    QStringList shown;
    for (int i = 0; i < A->Datalist(0)->ParamCount(); ++i)
        shown << A->Datalist(0)->Param(i)->ShortName();
    EXPECT_EQ(shown, (QStringList{"T", "S"}));
}

// The multi-layer method's dimensionless view before its wells are placed in
// an aquifer: the data are drawn on sensible axes, and the page says once per
// well, in the language in force, what is missing.
TEST(AnalysisRoadTest, TheMultiLayerDimensionlessViewAsksForTheWellsAquifers)
{
    TTranslationsFound englishAgain;
    RoadWindow road;
    QAction *german = nullptr;
    for (QAction *item : road.Window().Language1->actions())
        if (item->data().toString() == "de")
            german = item;
    ASSERT_NE(german, nullptr);
    german->trigger();
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysisPageView &page = *road.Window().TabSheetAna;
    TAnalysis *A = page.Logic().ActiveAnalysis();
    ASSERT_TRUE(A && A->Count() > 0);
    const TMethodList &methods = *page.Logic().State().Methods;
    QString multiLayer;
    for (std::size_t i = 0; i < methods.size(); ++i)
        if (dynamic_cast<const THemker *>(methods[i].Method))
            multiLayer = page.LBMethod->item(int(i))->text();
    ASSERT_FALSE(multiLayer.isEmpty());
    road.AnswerNextDialog("OK"); // the layer model as it stands
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, multiLayer));
    ASSERT_NE(dynamic_cast<const THemker *>(A->Method()), nullptr);
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisDimless"));
    ASSERT_TRUE(A->Dimless());
    // A dialog opens inside the command that shows it: every dialog the
    // command opened has been seen when it returns.
    road.Idle();

    // The layer model's dialog is the only window that opened.
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_EQ(road.Dialogs().front().ClassName, "TDlgMLParams");
    QStringList expected;
    for (int i = 0; i < A->Count(); ++i)
        expected << QString("Brunnen \"%1\" ist im konzeptionellen Modell noch keinem Grundwasserleiter zugeordnet.")
                        .arg(A->Datalist(i)->Datalist()->Well()->Name());
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(StatusList->Lines(), expected);

    // The data lie on the chart, on axes with a span.
    TVXChart &chart = page.VXChartAnalysis->Chart();
    EXPECT_LT(chart.LeftAxis().Min(), chart.LeftAxis().Max());
    for (int i = 0; i < A->Count(); ++i) {
        TVec td, sd;
        ASSERT_TRUE(A->GetDimlessData(A->Datalist(i), &td, &sd));
        EXPECT_GE(sd.maxCoeff(), chart.LeftAxis().Min());
        EXPECT_LE(sd.minCoeff(), chart.LeftAxis().Max());
    }
    road.AnswerNextDialog("Nein"); // Änderungen speichern?
}

// The method list's label shows whether the list is open: a specific-capacity
// analysis hides label and list, and the next project's analysis shows the
// list again as the user left it, under a label that says so; a click on
// the label folds it and says that too.
TEST(AnalysisRoadTest, TheMethodListsLabelShowsWhetherTheListIsOpen)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("step_drawdown_test.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysisPageView *page = road.Window().TabSheetAna;
    EXPECT_FALSE(page->LBMethod->isVisible());
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_TRUE(page->LblAnalysisMethod->isVisible());
    EXPECT_TRUE(page->LBMethod->isVisible());
    EXPECT_EQ(page->LblAnalysisMethod->arrowType(), Qt::DownArrow);
    QTest::mouseClick(page->LblAnalysisMethod, Qt::LeftButton);
    road.Idle();
    EXPECT_FALSE(page->LBMethod->isVisible());
    EXPECT_EQ(page->LblAnalysisMethod->arrowType(), Qt::RightArrow);
}

// The method list's highlight is the method in force: moving it with the
// keys chooses the method as a click does, the description follows it, and
// leaving the page and coming back highlights the same method again.
TEST(AnalysisRoadTest, TheMethodListsHighlightIsTheMethodInForce)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysisPageView *page = road.Window().TabSheetAna;
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, "Theis"));
    const auto expectInForce = [&](const char *act) {
        SCOPED_TRACE(act);
        const int row = page->LBMethod->currentRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(row, page->Logic().State().MethodIndex) << page->LBMethod->item(row)->text().toStdString();
        const QString description = page->LabelMethod->text();
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        EXPECT_EQ(page->LBMethod->currentRow(), row) << "another method highlighted after coming back";
        EXPECT_EQ(page->LabelMethod->text(), description);
    };
    ASSERT_NO_FATAL_FAILURE(expectInForce("click"));
    const QString theisDescription = page->LabelMethod->text();
    for (const auto &[key, name] : {std::pair{Qt::Key_End, "End"}, std::pair{Qt::Key_Up, "Up"},
                                    std::pair{Qt::Key_Home, "Home"}}) {
        page->LBMethod->setFocus();
        road.Idle();
        QTest::keyClick(page->LBMethod, key);
        road.Idle();
        if (key == Qt::Key_End) {
            EXPECT_NE(page->LabelMethod->text(), theisDescription) << "the description stays Theis";
        }
        ASSERT_NO_FATAL_FAILURE(expectInForce(name));
    }
}

// Arrowing through the method list chooses each method it passes without
// trapping the user in a dialog: the multi-layer editor opens on Enter or
// Space on that entry (as on a click), not when the highlight reaches it.
// After every key the highlight is the method in force.
TEST(AnalysisRoadTest, ArrowingThroughTheMethodListOpensNoEditor)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysisPageView *page = road.Window().TabSheetAna;
    TAnalysis *A = page->Logic().ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, "Theis"));
    QListWidget *list = page->LBMethod;
    const auto press = [&](Qt::Key key) {
        list->setFocus();
        road.Idle();
        QTest::keyClick(list, key);
        road.Idle();
        ASSERT_GE(list->currentRow(), 0);
        EXPECT_EQ(list->currentRow(), page->Logic().State().MethodIndex) << list->currentItem()->text().toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Home));
    int multiLayerRow = -1;
    for (int row = 0; row + 1 < list->count(); ++row) {
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
        if (dynamic_cast<const THemker *>(A->Method()) && !A->IsLegacy() && !A->TimeDrawdown())
            multiLayerRow = list->currentRow();
    }
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Up));
    EXPECT_TRUE(road.Dialogs().empty()) << road.Dialogs().front().ClassName.toStdString();
    ASSERT_GE(multiLayerRow, 0) << "the keys never chose the multi-layer method";

    // On the multi-layer entry, Enter and Space open its editor.
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Home));
    while (list->currentRow() < multiLayerRow)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    ASSERT_NE(dynamic_cast<const THemker *>(A->Method()), nullptr);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        const size_t before = road.Dialogs().size();
        road.AnswerNextDialog("Cancel");
        ASSERT_NO_FATAL_FAILURE(press(key));
        ASSERT_EQ(road.Dialogs().size(), before + 1);
        EXPECT_EQ(road.Dialogs().back().ClassName, "TDlgMLParams");
        EXPECT_NE(dynamic_cast<const THemker *>(A->Method()), nullptr);
        EXPECT_EQ(list->currentRow(), multiLayerRow);
    }
}

namespace {

// A fit that runs until the user stops it: no iteration limit it could
// reach and no tolerance it could meet, as the options can set them.
class TEndlessFit {
public:
    TEndlessFit() : FIterations(MaxIterations), FTolerance(FitTolerance)
    {
        MaxIterations = 100000000;
        FitTolerance = 0;
    }
    ~TEndlessFit()
    {
        MaxIterations = FIterations;
        FitTolerance = FTolerance;
    }
    TEndlessFit(const TEndlessFit &) = delete;
    TEndlessFit &operator=(const TEndlessFit &) = delete;

private:
    int FIterations;
    double FTolerance;
};

} // namespace

// Pumping example: Fit, and Cancel clicked in the progress window while the
// search runs. The fit ends with the warning that it did not succeed (not
// a limit it was held on, nor a success), no fit-failed dialog comes up,
// and every parameter keeps the value it had before Fit.
TEST(AnalysisRoadTest, AFitCancelledFromItsProgressWindowKeepsTheParameters)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = ActiveAnalysis(road);
    ASSERT_TRUE(A && A->ActiveList());
    const std::vector<double> before = Values(A);
    ASSERT_FALSE(before.empty());
    const TEndlessFit endless;

    // The user waits for the progress window and clicks its Cancel while
    // the fit still runs.
    bool cancelled = false, running = false;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<TFormFitData *>(QApplication::activeModalWidget());
        if (cancelled || !progress || !progress->isVisible() || !progress->BtnCancel->isEnabled())
            return;
        running = road.Window().FitCommand().Running();
        QTest::mouseClick(progress->BtnCancel, Qt::LeftButton);
        cancelled = true;
    });
    user.start();
    const size_t seen = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
    ASSERT_TRUE(WaitForFitEnd(road));
    user.stop();
    ASSERT_TRUE(cancelled) << "the progress window never came up";
    ASSERT_TRUE(running) << "the fit ended before Cancel";

    const QStringList lines = StatusList->Lines();
    const auto warned = std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith(QLatin1String("[Warning] Automatic Fit for "))
               && line.endsWith(QLatin1String(" did not succeed. Adjust starting parameters."));
    });
    EXPECT_TRUE(warned) << StatusList->Text().toStdString();
    EXPECT_FALSE(StatusList->Text().contains("held on")) << StatusList->Text().toStdString();
    EXPECT_FALSE(StatusList->Text().contains("succeeded after")) << StatusList->Text().toStdString();
    EXPECT_EQ(Values(A), before);
    EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().ClassName.toStdString();
}
