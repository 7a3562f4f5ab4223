// Relations between two values, in the window as main() builds it, acting
// as a user does: a parameter's range set around a value it leaves out, a
// discharge - water level pair whose level lies above the static level, and
// a logarithmic data correction whose B + C·t is 0 or less over the data's
// times. Each relation is kept whichever way the values came: the value is
// moved inside its range with a note, the fits name the pair they leave
// out, the correction is refused naming its field and the times.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "analysis/analysis.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "analysispage/param_editors.h"
#include "analysispage/param_frame.h"
#include "app/form_main.h"
#include "controls/data_grid.h"
#include "controls/frames_ok_cancel.h"
#include "datapages/discharge_page.h"
#include "datapages/dlg_data_correction.h"
#include "datapages/waterlevel_page.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/status.h"
#include "model/value_rules.h"
#include "model/water_level.h"
#include "solutions/method_param.h"
#include "support/analysis_page_road.h"
#include "support/field_sweep.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/step_levels_road.h"

namespace {

void ExpectEveryRuleKept(RoadWindow &road, const char *after)
{
    const QStringList broken = ValueRuleViolations(*road.Frame().Project);
    EXPECT_TRUE(broken.isEmpty()) << "after " << after << ": " << broken.join(QStringLiteral(" | ")).toStdString();
}

// Selects the edit's text and types text key by key.
void Retype(QLineEdit *edit, const QString &text)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(text));
}

} // namespace

// Pumping example, parameters window, T "Edit range...": Min 1000, Max 2000
// while T lies below 1000. The range is taken, T is moved to 1000 with a
// note that names T, its old value and the range, and the frame, the side
// bar's row and the project all hold the value in force.
TEST(ValueRelationsRoad, ARangeSetAroundAValueItLeavesOutMovesTheValueWithANote)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TFrameParam *frameT = ParameterFrame(road, QStringLiteral("T"));
    ASSERT_NE(frameT, nullptr);
    TMethodParam *T = frameT->Item();
    ASSERT_LT(T->Value(), 1000) << "the example's T was meant to lie below the range";

    const size_t before = road.Dialogs().size();
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *range = qobject_cast<TDlgParamRange *>(dialog);
        ASSERT_NE(range, nullptr) << dialog->metaObject()->className();
        ASSERT_NO_FATAL_FAILURE(Retype(range->EdtMin, QStringLiteral("1000")));
        ASSERT_NO_FATAL_FAILURE(Retype(range->EdtMax, QStringLiteral("2000")));
        QTest::mouseClick(range->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    road.AnswerNextDialog(QStringLiteral("OK"));
    QTest::mouseClick(frameT->Label1, Qt::LeftButton);
    RoadWindow::Idle();
    road.DropPendingAnswers();

    EXPECT_EQ(T->MinValue(), 1000);
    EXPECT_EQ(T->MaxValue(), 2000);
    EXPECT_EQ(T->Value(), 1000) << "T stayed outside its own range";
    const QStringList said = road.MessagesSince(before);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("T = ")) && said[0].contains(QStringLiteral("1000 to 2000")) &&
                said[0].contains(QStringLiteral("moved to")))
        << said[0].toStdString();
    EXPECT_EQ(frameT->NumericEdit->text(), FormatFloat(frameT->DisplayFormat(), 1000));
    TVXCtrlRow *row = BarRow(road, QString(), QStringLiteral("T ["));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->AsString(), T->ValueAsFormattedString());
    ExpectEveryRuleKept(road, "Edit range 1000 - 2000");
    if (road.Frame().IsChanged)
        road.AnswerNextDialog(QStringLiteral("No"));
}

namespace {

// The discharge page showing the discharge - water level pairs, chosen in
// its view list as the user does.
void ShowPairsView(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *view = road.Find<QComboBox>("ComboDischargeDataType");
    ASSERT_NE(view, nullptr);
    if (view->currentIndex() != 1) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        RoadWindow::Idle();
    }
    ASSERT_EQ(view->currentIndex(), 1);
}

} // namespace

// Step example, "Discharge - Water Level": a pair of 25 and a level 0.6
// above the static level (a drawdown of -0.6) typed into the grid. The
// well-loss and the specific-capacity fits leave it out, as they cannot
// divide by its drawdown, and their message names the pair.
TEST(ValueRelationsRoad, TheStepFitsNameAPairWithoutDrawdownThatTheyLeaveOut)
{
    RoadWindow road;
    TStepExample example;
    ASSERT_NO_FATAL_FAILURE(OpenStepExample(road, example));
    TDischargeWaterlevel *pairs = example.Test->DischargeWaterlevel();
    ASSERT_NE(pairs, nullptr);

    ASSERT_NO_FATAL_FAILURE(ShowPairsView(road));
    ASSERT_GE(pairs->Count(), 2) << "the example was meant to hold pairs";
    const double staticLevel = pairs->StaticWaterlevel();
    ASSERT_FALSE(std::isnan(staticLevel));
    TDataGrid *grid = road.Find<TDataGrid>("GridDischarge");
    ASSERT_NE(grid, nullptr);
    const int row = pairs->Count() + 1;
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 1, row, QStringLiteral("25")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 2, row, FloatToStr(staticLevel - 0.6)));
    RoadWindow::Idle();
    ASSERT_EQ(pairs->Count(), row) << "the pair was not taken";

    for (const char *action : {"AnalysisWellLosses", "AnalysisSpecificCapacity"}) {
        SCOPED_TRACE(action);
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        road.AnswerNextDialog([](QWidget *dialog) {
            if (auto *modal = qobject_cast<QDialog *>(dialog))
                modal->reject();
        });
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QString::fromLatin1(action)));
        ASSERT_TRUE(WaitForFitEnd(road));
        RoadWindow::Idle();
        road.DropPendingAnswers();
        ASSERT_NE(dynamic_cast<TSpecCap *>(ActiveAnalysis(road)), nullptr);
        const QString told = StatusList ? StatusList->Text() : QString();
        EXPECT_TRUE(told.contains(QStringLiteral("leaves out")) && told.contains(QStringLiteral("25 ")) &&
                    told.contains(QStringLiteral("drawdown -0.6")))
            << "the fit left the pair out without a word: " << told.toStdString();
    }
    road.AnswerNextDialog(QStringLiteral("No"));
}

// Step example: levels of the pumping well pasted and the pairs
// extrapolated from them, so that s/Q falls from step to step, and one pair
// of 25 whose level lies above the static level typed into the grid.
// Analysis > Well losses refuses the line (a negative C) and leaves the pair
// out: the one message box opens with the refusal, and the note on the pair
// follows it.
TEST(ValueRelationsRoad, ARefusedWellLossFitSaysItsRefusalBeforeThePairItLeftOut)
{
    RoadWindow road;
    TStepExample example;
    ASSERT_NO_FATAL_FAILURE(OpenStepExample(road, example));
    ASSERT_NO_FATAL_FAILURE(EnterStepLevels(road, example.Pumped->Name(), example.Ends));
    TDischargeWaterlevel *pairs = example.Test->DischargeWaterlevel();
    ASSERT_NE(pairs, nullptr);

    ASSERT_NO_FATAL_FAILURE(ShowPairsView(road));
    road.AnswerNextDialog([](QWidget *dialog) {
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL")), Qt::LeftButton);
    RoadWindow::Idle();
    const double staticLevel = pairs->StaticWaterlevel();
    ASSERT_FALSE(std::isnan(staticLevel));
    TDataGrid *grid = road.Find<TDataGrid>("GridDischarge");
    ASSERT_NE(grid, nullptr);
    const int row = pairs->Count() + 1;
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 1, row, QStringLiteral("25")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 2, row, FloatToStr(staticLevel - 0.6)));
    RoadWindow::Idle();
    ASSERT_EQ(pairs->Count(), row) << "the pair was not taken";

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    const size_t before = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisWellLosses")));
    ASSERT_TRUE(WaitForFitEnd(road));
    RoadWindow::Idle();
    road.DropPendingAnswers();
    auto *wellLosses = dynamic_cast<TWellLosses *>(ActiveAnalysis(road));
    ASSERT_NE(wellLosses, nullptr);
    const QString status = StatusList ? StatusList->Text() : QString();
    ASSERT_TRUE(status.contains(QStringLiteral("not physical"))) << "the pairs were meant to give a falling line: "
                                                                  << status.toStdString();
    const QStringList told = road.MessagesSince(before);
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("The least-squares line")) && told[0].contains("not physical"))
        << "the refusal was not the message's outcome: " << told[0].toStdString();
    const qsizetype pair = told[0].indexOf(QStringLiteral("leaves out"));
    EXPECT_GT(pair, told[0].indexOf(QStringLiteral("not physical")))
        << "the pair left out is not named after the refusal: " << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("25 "))) << told[0].toStdString();
    road.AnswerNextDialog(QStringLiteral("No"));
}

// Pumping example, "Water levels", Add Data Correction: "Logarithmic time
// dependent" with A 0.1, B 0, C -1 gives B + C·t below 0 at every time of
// the data. OK is refused with a message naming the field C and the
// times; the dialog stays open, and Cancel adds no correction.
TEST(ValueRelationsRoad, ALogarithmicCorrectionUndefinedOverTheDataIsRefused)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    auto *test = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(test, nullptr);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TTimeWaterlevel *series = road.Window().PageWL->ActiveWaterlevelList();
    ASSERT_NE(series, nullptr);
    const int corrections = test->GlobalCorrections()->Count() + series->Corrections()->Count();

    const size_t before = road.Dialogs().size();
    bool stayedOpen = false;
    QString fieldC;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *dlg = qobject_cast<TDlgDataCorrection *>(dialog);
        ASSERT_NE(dlg, nullptr) << dialog->metaObject()->className();
        QTest::mouseClick(dlg->RBlog, Qt::LeftButton, {}, QPoint(4, dlg->RBlog->height() / 2));
        ASSERT_TRUE(dlg->RBlog->isChecked());
        ASSERT_NO_FATAL_FAILURE(Retype(dlg->LabeledEditA, QStringLiteral("0.1")));
        ASSERT_NO_FATAL_FAILURE(Retype(dlg->LabeledEditB, QStringLiteral("0")));
        ASSERT_NO_FATAL_FAILURE(Retype(dlg->LabeledEditC, QStringLiteral("-1")));
        fieldC = dlg->LblC->text();
        QTest::mouseClick(dlg->Buttons->BtnOK, Qt::LeftButton);
        RoadWindow::Idle();
        stayedOpen = dlg->isVisible();
        dlg->reject();
    });
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.Window().PageWL->AddDataCorrection->trigger();
    RoadWindow::Idle();
    road.DropPendingAnswers();

    EXPECT_TRUE(stayedOpen) << "the dialog took a correction without a value at the data's times";
    const QStringList said = road.MessagesSince(before);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].startsWith(fieldC + QStringLiteral(": ")) && said[0].contains(QStringLiteral("B + C·t")) &&
                said[0].contains(QStringLiteral("times from")))
        << said[0].toStdString();
    EXPECT_EQ(test->GlobalCorrections()->Count() + series->Corrections()->Count(), corrections);
    ExpectEveryRuleKept(road, "the logarithmic correction refused");
    if (road.Frame().IsChanged)
        road.AnswerNextDialog(QStringLiteral("No"));
}

// Pumping example, "Water levels", Add Data Correction: "Periodic" with
// A 0.1, B 0.1, C 1 and D -1: the sine passes 0 between readings (at
// t = π - 0.1 min and every π after) but is 0 at none of them, so the
// correction has a value at every reading. OK takes it without a word.
TEST(ValueRelationsRoad, APeriodicCorrectionDefinedAtEveryReadingIsTaken)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    auto *test = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(test, nullptr);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TTimeWaterlevel *series = road.Window().PageWL->ActiveWaterlevelList();
    ASSERT_NE(series, nullptr);
    ASSERT_GT(series->Count(), 1);
    ASSERT_GT(series->Point(series->Count() - 1)->X() - series->Point(0)->X(), 4) << "the data span several π";
    const int corrections = test->GlobalCorrections()->Count() + series->Corrections()->Count();

    const size_t before = road.Dialogs().size();
    bool stayedOpen = true;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *dlg = qobject_cast<TDlgDataCorrection *>(dialog);
        ASSERT_NE(dlg, nullptr) << dialog->metaObject()->className();
        QTest::mouseClick(dlg->RBperiodic, Qt::LeftButton, {}, QPoint(4, dlg->RBperiodic->height() / 2));
        ASSERT_TRUE(dlg->RBperiodic->isChecked());
        ASSERT_NO_FATAL_FAILURE(Retype(dlg->LabeledEditA, QStringLiteral("0.1")));
        ASSERT_NO_FATAL_FAILURE(Retype(dlg->LabeledEditB, QStringLiteral("0.1")));
        ASSERT_NO_FATAL_FAILURE(Retype(dlg->LabeledEditC, QStringLiteral("1")));
        ASSERT_NO_FATAL_FAILURE(FocusOn(dlg->AdvSpinEditD));
        QTest::keyClick(dlg->AdvSpinEditD, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(QStringLiteral("-1")));
        ASSERT_EQ(dlg->AdvSpinEditD->value(), -1);
        road.AnswerNextDialog(QStringLiteral("OK"));
        QTest::mouseClick(dlg->Buttons->BtnOK, Qt::LeftButton);
        RoadWindow::Idle();
        stayedOpen = dlg->isVisible();
        if (stayedOpen)
            dlg->reject();
    });
    road.Window().PageWL->AddDataCorrection->trigger();
    RoadWindow::Idle();
    road.DropPendingAnswers();

    const QStringList said = road.MessagesSince(before);
    EXPECT_FALSE(stayedOpen) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said.isEmpty()) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(test->GlobalCorrections()->Count() + series->Corrections()->Count(), corrections + 1);
    ExpectEveryRuleKept(road, "the periodic correction taken");
    if (road.Frame().IsChanged)
        road.AnswerNextDialog(QStringLiteral("No"));
}

// Pumping example, "Water levels", Add Data Correction: "Periodic" with
// A 0.1 and D -1 divides by sin(B + C·t), here 0 at the time 0 that every
// corrected drawdown is counted from (the data hold no reading there), and
// with C 0 at every reading too. OK is refused with a message naming the
// field D and the time 0; the dialog stays open, and Cancel adds no
// correction.
TEST(ValueRelationsRoad, APeriodicCorrectionUndefinedOverTheDataIsRefused)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    auto *test = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(test, nullptr);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TTimeWaterlevel *series = road.Window().PageWL->ActiveWaterlevelList();
    ASSERT_NE(series, nullptr);
    ASSERT_GT(series->Point(0)->X(), 0) << "the data were meant to start after the time 0";
    const int corrections = test->GlobalCorrections()->Count() + series->Corrections()->Count();

    struct TCase {
        const char *B, *C;
    };
    const TCase cases[] = {
        {"0", "0"},    // sin(0) at every time
        {"0", "0.01"}, // sin(0.01·t): 0 only at the time 0, finite at every reading
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "B " << c.B << ", C " << c.C);
        const size_t before = road.Dialogs().size();
        bool stayedOpen = false;
        QString fieldD;
        road.AnswerNextDialog([&](QWidget *dialog) {
            auto *dlg = qobject_cast<TDlgDataCorrection *>(dialog);
            ASSERT_NE(dlg, nullptr) << dialog->metaObject()->className();
            QTest::mouseClick(dlg->RBperiodic, Qt::LeftButton, {}, QPoint(4, dlg->RBperiodic->height() / 2));
            ASSERT_TRUE(dlg->RBperiodic->isChecked());
            ASSERT_NO_FATAL_FAILURE(Retype(dlg->LabeledEditA, QStringLiteral("0.1")));
            ASSERT_NO_FATAL_FAILURE(Retype(dlg->LabeledEditB, QString::fromLatin1(c.B)));
            ASSERT_NO_FATAL_FAILURE(Retype(dlg->LabeledEditC, QString::fromLatin1(c.C)));
            ASSERT_NO_FATAL_FAILURE(FocusOn(dlg->AdvSpinEditD));
            QTest::keyClick(dlg->AdvSpinEditD, Qt::Key_A, Qt::ControlModifier);
            ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(QStringLiteral("-1")));
            ASSERT_EQ(dlg->AdvSpinEditD->value(), -1);
            fieldD = dlg->LabelD->text();
            QTest::mouseClick(dlg->Buttons->BtnOK, Qt::LeftButton);
            RoadWindow::Idle();
            stayedOpen = dlg->isVisible();
            dlg->reject();
        });
        road.AnswerNextDialog(QStringLiteral("OK"));
        road.Window().PageWL->AddDataCorrection->trigger();
        RoadWindow::Idle();
        road.DropPendingAnswers();

        EXPECT_TRUE(stayedOpen) << "the dialog took a correction without a value at the time 0";
        const QStringList said = road.MessagesSince(before);
        ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(said[0].startsWith(fieldD + QStringLiteral(": ")) &&
                    said[0].contains(QStringLiteral("sin(B + C·t) is 0 at the time 0")))
            << said[0].toStdString();
        EXPECT_EQ(test->GlobalCorrections()->Count() + series->Corrections()->Count(), corrections);
        // Every corrected drawdown of the series stays a number.
        const TMtx &mtx = series->MTX();
        for (Eigen::Index r = 0; r < mtx.rows(); ++r)
            EXPECT_TRUE(std::isfinite(mtx(r, mtx.cols() - 1))) << "row " << r;
    }
    ExpectEveryRuleKept(road, "the periodic correction refused");
    if (road.Frame().IsChanged)
        road.AnswerNextDialog(QStringLiteral("No"));
}
