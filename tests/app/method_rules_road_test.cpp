// A method's rules follow the method in force, and a refused command says
// why where the user looks. Driven as a user drives the window: the method
// list, the data-set list, the parameter rows, Fit, Statistics, the
// "Recovery period only" box and the template button of the analysis page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <chrono>
#include <iostream>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysispage/analysis_chart_view.h"
#include "analysispage/analysis_page.h"
#include "analysispage/dlg_ml_params.h"
#include "analysispage/fit_dialogs.h"
#include "app/alert_window.h"
#include "app/form_main.h"
#include "app/language.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/well.h"
#include "model/project.h"
#include "model/status.h"
#include "solutions/method.h"
#include "solutions/multilayer_methods.h"
#include "solutions/wellbore_methods.h"
#include "support/analysis_page_road.h"
#include "support/overflow_menu.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

const QString PapadopulosCooper = QStringLiteral("Papadopulos & Cooper");
const QString AgarwalSkin = QStringLiteral("Agarwal skin");
const QStringList StraightLines{"Cooper & Jacob I", "Cooper & Jacob II", "Cooper & Jacob III", "Theis Recovery"};

TAnalysis *Shown(RoadWindow &road) { return road.Window().TabSheetAna->Logic().ActiveAnalysis(); }

// The fit line as the chart draws it: its slope and intercept.
std::vector<double> LineOf(RoadWindow &road)
{
    const TVXLine &line = road.Window().TabSheetAna->VXChartAnalysis->Chart().FitLine();
    return {line.A(), line.B()};
}

// Opens the parameters window when it is closed.
void ShowParameters(RoadWindow &road)
{
    if (!road.Action("ViewParameters")->isChecked()) {
        ASSERT_NO_FATAL_FAILURE(road.Trigger("ViewParameters"));
    }
}

// Moves a parameter of the active data set away from its value with the
// spin buttons of its row, as a user sets another start for the fit; the
// values after the move.
std::vector<double> MoveStart(RoadWindow &road, TAnalysis *A)
{
    // Opened anew, the parameters window shows the active data set.
    if (road.Action("ViewParameters")->isChecked())
        road.Trigger("ViewParameters");
    ShowParameters(road);
    const std::vector<double> before = Values(A);
    for (TFrameParam *frame : Frames()) {
        for (QToolButton *spin : {frame->SpinUp, frame->SpinDown}) {
            if (!spin->isEnabled())
                continue;
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(spin, Qt::LeftButton);
            road.Idle();
            if (Values(A) != before)
                return Values(A);
        }
    }
    ADD_FAILURE() << "no parameter of the active data set moved";
    return Values(A);
}

// Clicks the alert window's close button when it shows, so that what the
// next command shows is seen alone.
void CloseAlert(RoadWindow &road)
{
    TAlertWindow *alert = road.Window().AdvAlertWindow1;
    if (alert->isVisible())
        QTest::mouseClick(alert->BtnClose, Qt::LeftButton);
    road.Idle();
    ASSERT_FALSE(alert->isVisible());
}

// The lines the alert window shows now, none while it is hidden.
QStringList AlertLines(RoadWindow &road)
{
    TAlertWindow *alert = road.Window().AdvAlertWindow1;
    return alert->isVisible() ? alert->Messages().Messages() : QStringList();
}

// Answers the dialogs a run of commands opens, as a user would: the
// multi-layer editor takes its model as it stands (OK), a message box is
// read and closed, the fit-failed dialog is read and cancelled. The fit's
// progress window is left to close by itself.
class TDialogReader {
public:
    struct TSeen {
        QString ClassName, Text;
    };

    TDialogReader()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Look(); });
        FTimer.start();
    }
    std::vector<TSeen> Seen;
    // Off while the test answers the dialogs itself.
    bool Active = true;

private:
    void Look()
    {
        if (!Active)
            return;
        QWidget *dialog = QApplication::activeModalWidget();
        // The progress window closes by itself; a file dialog is the test's
        // to answer.
        if (!dialog || !dialog->isVisible() || qobject_cast<TFormFitData *>(dialog) ||
            qobject_cast<QFileDialog *>(dialog) || dialog == FLast)
            return;
        FLast = dialog;
        TSeen seen{QString::fromLatin1(dialog->metaObject()->className()), {}};
        QAbstractButton *button = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            seen.Text = box->text();
            button = box->escapeButton() ? box->escapeButton() : box->defaultButton();
        } else if (auto *noFit = qobject_cast<TDlgNoFit *>(dialog)) {
            seen.Text = noFit->AdvPanelHeader->text();
        } else if (qobject_cast<TDlgMLParams *>(dialog)) {
            if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
                button = buttons->button(QDialogButtonBox::Ok);
        }
        Seen.push_back(seen);
        QPointer<QWidget> shown = dialog;
        QTimer::singleShot(0, dialog, [shown, button] {
            if (button)
                button->click();
            else if (auto *modal = qobject_cast<QDialog *>(shown.data()))
                modal->reject();
        });
    }

    QTimer FTimer;
    QPointer<QWidget> FLast;
};

// The window's language switched through the Language menu.
void SwitchLanguage(RoadWindow &road, const QString &code)
{
    for (QAction *item : road.Window().Language1->actions())
        if (item->data().toString() == code) {
            item->trigger();
            road.Idle();
            return;
        }
    ADD_FAILURE() << "no language " << code.toStdString();
}

// File > Close in any language, not saving the changes.
void CloseUnsaved(RoadWindow &road)
{
    RoadWindow::Idle();
    if (road.Frame().IsChanged)
        road.AnswerNextDialog([](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_TRUE(box && box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileClose")));
    ASSERT_FALSE(road.Frame().ProjectOpen());
}

} // namespace

// The box shows what the chart shows after every click, so the user leaves
// the recovery view from the page as he entered it.
TEST(MethodRulesRoad, RecoveryPeriodOnlyShowsWhatTheChartShows)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = Shown(road);
    ASSERT_NE(A, nullptr);
    QCheckBox *box = road.Window().TabSheetAna->CBoxRecoveryOnly;
    ASSERT_TRUE(box->isVisible() && box->isEnabled());
    TVXChart &chart = road.Window().TabSheetAna->VXChartAnalysis->Chart();
    const bool start = A->RecoveryOnly();
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        QTest::mouseClick(box, Qt::LeftButton);
        road.Idle();
        const bool recovery = (click % 2 == 1) != start;
        EXPECT_EQ(A->RecoveryOnly(), recovery);
        EXPECT_EQ(box->isChecked(), recovery);
        EXPECT_EQ(chart.TopAxis().Caption().startsWith("Equivalent Time"), recovery)
            << chart.TopAxis().Caption().toStdString();
    }
    // Shown again after another page: still the same.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    EXPECT_EQ(box->isChecked(), A->RecoveryOnly());
}

// A straight line uses no method of the catalogue: chosen after a method of
// the pumped well's own drawdown it fits an observation well and moves its
// line, and so it does in the project saved and opened again.
TEST(MethodRulesRoad, StraightLinesFitAnObservationWellAfterAMethodOfThePumpedWell)
{
    RoadWindow road;
    TDialogReader dialogs;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = Shown(road);
    ASSERT_NE(A, nullptr);
    const QString analysis = A->Name();
    auto fitsOW1 = [&](const QString &line) {
        SCOPED_TRACE(line.toStdString());
        A = Shown(road);
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, line));
        ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, "OW 1"));
        ASSERT_TRUE(A->IsLegacy());
        const std::vector<double> moved = MoveStart(road, A);
        const std::vector<double> lineBefore = LineOf(road);
        ASSERT_NO_FATAL_FAILURE(CloseAlert(road));
        ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
        ASSERT_TRUE(WaitForFitEnd(road));
        EXPECT_NE(Values(A), moved);
        EXPECT_NE(LineOf(road), lineBefore);
        EXPECT_FALSE(StatusList->Lines().contains(TAnalysis::PumpedWellOnlyText())) << StatusList->Text().toStdString();
    };
    for (const QString &pumped : {PapadopulosCooper, AgarwalSkin})
        for (const QString &line : StraightLines) {
            SCOPED_TRACE(pumped.toStdString());
            ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, pumped));
            ASSERT_TRUE(A->Method()->PumpedWellOnly());
            ASSERT_NO_FATAL_FAILURE(fitsOW1(line));
        }
    // Cooper & Jacob I: T near the value it gets after Theis.
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, PapadopulosCooper));
    ASSERT_NO_FATAL_FAILURE(fitsOW1(StraightLines[0]));
    EXPECT_NEAR(A->ActiveList()->Param(0)->Value(), 0.0107588, 1e-6);

    // The analysis is saved with the method of the pumped well and a
    // straight line, and opened again.
    const QString file = QDir(road.Folder()).filePath(QStringLiteral("straight lines.rvn"));
    road.AnswerNextFileDialog(file);
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileSaveAs")));
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    ASSERT_NO_FATAL_FAILURE(road.Open(file));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    if (Shown(road)->Name() != analysis) {
        ASSERT_NO_FATAL_FAILURE(road.SelectTest(analysis));
    }
    A = Shown(road);
    ASSERT_TRUE(A && A->Name() == analysis);
    ASSERT_TRUE(A->IsLegacy());
    ASSERT_TRUE(A->Method()->PumpedWellOnly());
    for (const QString &line : StraightLines)
        ASSERT_NO_FATAL_FAILURE(fitsOW1(line));
    EXPECT_TRUE(dialogs.Seen.empty());
}

// Statistics of a method of the pumped well on an observation well say
// that the method holds for the pumping well only.
TEST(MethodRulesRoad, StatisticsOfAMethodOfThePumpedWellOnAnotherWellSayWhy)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, PapadopulosCooper));
    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, "OW 2"));
    ASSERT_GT(Shown(road)->ActiveList()->Mtx().rows(), 2);
    road.AnswerNextDialog("OK");
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisShowStats"));
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_EQ(road.Dialogs().back().Text, TAnalysis::PumpedWellOnlyText());
}

// "Apply Graph Settings" with no template saved opens its menu with the one
// entry that says how to get one; the first template saved takes its place.
TEST(MethodRulesRoad, ApplyGraphSettingsWithoutTemplatesSaysHowToSaveOne)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    road.Window().resize(1089, 739);
    road.Idle();
    QStringList shown;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && menu->isVisible() && menu->objectName() == QStringLiteral("PopupMenuAppearance")) {
            for (QAction *a : menu->actions())
                shown << a->text() + (a->isEnabled() ? "" : " (disabled)");
            menu->close();
        }
    });
    watch.start();
    ASSERT_NO_FATAL_FAILURE(ClickOnBar(road.Window().TabSheetAna->ToolBarAnalysis, "Apply Graph Settings"));
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }));
    watch.stop();
    EXPECT_EQ(shown, QStringList{"No graph settings saved yet: use \"Save settings\" first (disabled)"});
    EXPECT_TRUE(road.Dialogs().empty());

    road.AnswerNextDialog([](QWidget *dialog) {
        auto *name = dialog->findChild<QComboBox *>();
        ASSERT_TRUE(name && name->lineEdit());
        QTest::keyClicks(name->lineEdit(), QStringLiteral("Wide view"));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisSaveSettings"));
    QStringList entries;
    for (QAction *a : road.Find<QMenu>("PopupMenuAppearance")->actions())
        entries << a->text();
    EXPECT_EQ(entries, QStringList{"Wide view"});
}

// The step example measured no water levels in its pumping well: OK in the
// extrapolation says so, names the well and the page to enter them on.
TEST(MethodRulesRoad, ExtrapolationWithoutWaterLevelsOfThePumpingWellSaysWhatIsMissing)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("step_drawdown_test.rvn"));
    auto *test = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
    ASSERT_TRUE(test && test->DischargeList()->Count() == 1);
    const QString pumped = test->DischargeSeries(0)->Well()->Name();
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *view = road.Find<QComboBox>("ComboDischargeDataType");
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down); // "Discharge - Water Level"
    road.Idle();
    auto *extrapolate = road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
    ASSERT_TRUE(extrapolate && extrapolate->isVisible());
    // The message comes at OK, and the dialog stays open for Cancel.
    bool open = false;
    road.AnswerNextDialog([&open](QWidget *dialog) {
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        buttons->button(QDialogButtonBox::Ok)->click();
        open = dialog->isVisible();
        if (open)
            buttons->button(QDialogButtonBox::Cancel)->click();
    });
    road.AnswerNextDialog("OK");
    QTest::mouseClick(extrapolate, Qt::LeftButton);
    road.Idle();
    EXPECT_TRUE(open);
    ASSERT_EQ(road.Dialogs().size(), 2u);
    EXPECT_EQ(road.Dialogs().back().Text,
              QString("The pumping well \"%1\" has no water levels, so no drawdown s(w) of the pumping steps can be "
                      "extrapolated. Enter the water levels measured in the pumping well on the \"Water levels\" "
                      "page, then extrapolate again.")
                  .arg(pumped));
}

namespace {

// One press of Fit in the table below and what the user saw of it. Methods
// and data sets by their lines in the page's lists, whose texts follow the
// language.
struct TFitCase {
    QString Example;
    int Method = 0, Before = 0, DataSet = 0;
    QStringList Said; // the refusal, in the language then in force
};

QString MethodAt(RoadWindow &road, int line) { return road.Window().TabSheetAna->LBMethod->item(line)->text(); }
QString DataSetAt(RoadWindow &road, int line)
{
    return road.Window().TabSheetAna->LVAnaData->topLevelItem(line)->text(0);
}

// What Fit shows for a case: runs it as a user would and checks that it
// either fitted (the values moved), reported a failed fit, or said why not,
// with no refusal that belongs to another method. A refusal is returned.
std::optional<TFitCase> RunFitCase(RoadWindow &road, TDialogReader &dialogs, const TFitCase &c)
{
    SCOPED_TRACE((c.Example + ": " + MethodAt(road, c.Method) + " after " + MethodAt(road, c.Before) + " on " +
                  DataSetAt(road, c.DataSet))
                     .toStdString());
    [&] {
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, MethodAt(road, c.Before)));
        ASSERT_TRUE(WaitForFitEnd(road));
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, MethodAt(road, c.Method)));
        ASSERT_TRUE(WaitForFitEnd(road));
        ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, DataSetAt(road, c.DataSet)));
    }();
    if (::testing::Test::HasFatalFailure())
        return std::nullopt;
    TAnalysis *A = Shown(road);
    QAction *fit = road.Action("AnalysisFitData");
    RoadWindow::Idle();
    if (!fit->isEnabled()) {
        // Only the time-drawdown view has nothing to fit.
        EXPECT_TRUE(A->TimeDrawdown());
        return std::nullopt;
    }
    const std::vector<double> moved = MoveStart(road, A);
    [&] { ASSERT_NO_FATAL_FAILURE(CloseAlert(road)); }();
    const std::size_t seenBefore = dialogs.Seen.size();
    fit->trigger();
    EXPECT_TRUE(WaitForFitEnd(road));
    // The fit-failed dialog follows the fit's end through a posted
    // message, which WaitForFitEnd has delivered: the dialog has been
    // answered.
    TFitCase seen = c;
    bool failedFit = false;
    for (std::size_t i = seenBefore; i < dialogs.Seen.size(); ++i) {
        if (dialogs.Seen[i].ClassName == "TDlgNoFit")
            failedFit = true;
        else
            seen.Said << dialogs.Seen[i].Text;
    }
    const bool fitted = Values(A) != moved;
    if (!fitted && !failedFit)
        seen.Said << AlertLines(road);
    EXPECT_TRUE(fitted || failedFit || !seen.Said.isEmpty()) << "Fit did nothing and said nothing";
    // No refusal of a method chosen before.
    const bool pumpedOnly = A->Method() && A->Method()->PumpedWellOnly() && !A->IsLegacy();
    const bool multiLayer = dynamic_cast<const THemker *>(A->Method()) && !A->IsLegacy();
    for (const QString &line : seen.Said) {
        if (!pumpedOnly) {
            EXPECT_NE(line, TAnalysis::PumpedWellOnlyText());
        }
        if (!multiLayer) {
            for (int i = 0; i < A->Count(); ++i) {
                EXPECT_NE(line, TAnalysis::UnassignedWellText(A->Datalist(i)->Datalist()->Well()));
            }
        }
    }
    if (fitted || failedFit)
        return std::nullopt;
    return seen;
}

} // namespace

// Every method of the list on every data set of the examples, each chosen
// right after Papadopulos & Cooper and right after the method above it:
// Fit fits, reports a failed fit, or says why it cannot in the language in
// force; never nothing, never the refusal of the method before. Run in
// German; each refusal is then shown again in English and must read
// otherwise.
TEST(MethodRulesRoad, EveryMethodFitsOrSaysWhyOnEveryDataSetOfTheExamples)
{
    const auto started = std::chrono::steady_clock::now();
    TTranslationsFound englishAgain;
    RoadWindow road;
    TDialogReader dialogs;
    ASSERT_NO_FATAL_FAILURE(SwitchLanguage(road, "de"));
    // The save question is the test's to answer.
    auto closeProject = [&] {
        dialogs.Active = false;
        CloseUnsaved(road);
        dialogs.Active = true;
    };
    std::vector<TFitCase> refusals;
    int presses = 0;
    for (const QString example : {"pumping_test_recovery.rvn", "leaky_aquifer.rvn", "step_drawdown_test.rvn",
                                  "slug_test.rvn"}) {
        SCOPED_TRACE(example.toStdString());
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        // A new analysis of the test offers every method and every data set.
        ASSERT_NO_FATAL_FAILURE(road.Trigger("CreateAnalysis"));
        TAnalysisPageView *page = road.Window().TabSheetAna;
        TAnalysis *A = Shown(road);
        ASSERT_NE(A, nullptr);
        if (A->Count() == 0) {
            // No water levels measured (the step test's pairs of rate and
            // level have their own analyses): nothing to fit.
            EXPECT_FALSE(road.Action("AnalysisFitData")->isEnabled());
            ASSERT_NO_FATAL_FAILURE(closeProject());
            continue;
        }
        QList<int> dataSets;
        for (int i = 0; i < page->LVAnaData->topLevelItemCount(); ++i)
            if (page->LVAnaData->topLevelItem(i)->checkState(0) == Qt::Checked)
                dataSets << i;
        int papadopulos = -1;
        const TMethodList &list = *page->Logic().State().Methods;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (dynamic_cast<const TPapadopulos *>(list[i].Method))
                papadopulos = int(i);
        for (int m = 1; m < page->LBMethod->count(); ++m) {
            QList<int> before{m - 1};
            if (papadopulos >= 0 && papadopulos != m - 1)
                before << papadopulos;
            for (int b : before)
                for (int dataSet : dataSets) {
                    ++presses;
                    if (auto refused = RunFitCase(road, dialogs, {example, m, b, dataSet, {}}))
                        refusals.push_back(*refused);
                    ASSERT_FALSE(::testing::Test::HasFatalFailure());
                }
        }
        ASSERT_NO_FATAL_FAILURE(closeProject());
    }
    EXPECT_GT(refusals.size(), 0u);

    // The same refusals in English read otherwise.
    ASSERT_NO_FATAL_FAILURE(SwitchLanguage(road, "en"));
    QString opened;
    for (const TFitCase &german : refusals) {
        if (german.Example != opened) {
            if (!opened.isEmpty()) {
                ASSERT_NO_FATAL_FAILURE(closeProject());
            }
            ASSERT_NO_FATAL_FAILURE(road.OpenExample(german.Example));
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
            ASSERT_NO_FATAL_FAILURE(road.Trigger("CreateAnalysis"));
            opened = german.Example;
        }
        TFitCase again = german;
        again.Said.clear();
        const std::optional<TFitCase> english = RunFitCase(road, dialogs, again);
        ASSERT_TRUE(english.has_value()) << german.Example.toStdString() << " " << german.Method << " after "
                                         << german.Before << " on " << german.DataSet << ": "
                                         << german.Said.join(" | ").toStdString();
        for (const QString &line : english->Said)
            EXPECT_FALSE(german.Said.contains(line)) << "not in German: " << line.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(closeProject());
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::cout << presses << " presses of Fit, " << refusals.size() << " refused, in " << seconds << " s\n";
}

// The parameters window stays on the parameters the data set holds when a
// method with many parameters (the multi-layer method, whose editor makes
// them anew) gives way to a straight line with two.
TEST(MethodRulesRoad, TheParametersWindowShowsTheParametersOfTheMethodInForce)
{
    RoadWindow road;
    TDialogReader dialogs;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("CreateAnalysis"));
    ASSERT_NO_FATAL_FAILURE(ShowParameters(road));
    for (const QString &method : {QStringLiteral("Multilayer"), StraightLines[0], QStringLiteral("Multilayer"),
                                  StraightLines[1], PapadopulosCooper, StraightLines[0]}) {
        SCOPED_TRACE(method.toStdString());
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, method));
        ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, "OW 1"));
        TAnalysisDatalist *AL = Shown(road)->ActiveList();
        ASSERT_NE(AL, nullptr);
        QList<TMethodParam *> held;
        for (int i = 0; i < AL->ParamCount(); ++i)
            held << AL->Param(i);
        const QList<TFrameParam *> frames = Frames();
        EXPECT_FALSE(frames.isEmpty());
        for (TFrameParam *frame : frames)
            EXPECT_TRUE(held.contains(frame->Item())) << frame->RzGroupBox->title().toStdString();
    }
}

// The alert of a fit belongs to its project: closed with it, it does not
// stand over the next project's pages.
TEST(MethodRulesRoad, AFitsAlertGoesWithItsProject)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, "OW 1"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
    ASSERT_TRUE(WaitForFitEnd(road));
    ASSERT_FALSE(AlertLines(road).isEmpty()) << "the fit reports in the alert";
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("slug_test.rvn"));
    EXPECT_TRUE(AlertLines(road).isEmpty()) << AlertLines(road).join(" | ").toStdString();
}
