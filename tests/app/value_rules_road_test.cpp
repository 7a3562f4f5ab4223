// Values of the analyses that come in through a second path, in the window as
// main() builds it, acting as a user does: a parameter's range set through
// its own dialog, a logarithmic scale ticked over an axis limit typed for
// the linear one, the well-loss fit over pairs that give a falling line, and
// the barometric efficiency typed into the box that a new barometric
// correction asks with. Each value keeps its one rule whichever way it came,
// and after every act the project holds no value outside its rule.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "analysis/analysis.h"
#include "analysis/pumptest.h"
#include "analysis/step_analyses.h"
#include "analysispage/analysis_page.h"
#include "analysispage/param_editors.h"
#include "analysispage/param_frame.h"
#include "app/form_main.h"
#include "chart/vx_chart.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_controlsbar.h"
#include "datapages/project_test_page.h"
#include "datapages/waterlevel_page.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/status.h"
#include "model/analysis_value_rules.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/numeric.h"
#include "solutions/method_param.h"
#include "support/analysis_page_road.h"
#include "support/field_sweep.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/step_levels_road.h"

namespace {

// The messages the road saw from the index `from` on.
// After every act: every value the project holds keeps its rule.
void ExpectEveryRuleKept(RoadWindow &road, const char *after)
{
    const QStringList broken = ValueRuleViolations(*road.Frame().Project);
    EXPECT_TRUE(broken.isEmpty()) << "after " << after << ": " << broken.join(QStringLiteral(" | ")).toStdString();
}

// Clicks into the edit, selects its text, types text key by key and leaves
// it with Tab.
void TypeInto(QWidget *edit, const QString &text)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(text));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
}

TVXChart &AnalysisChart(RoadWindow &road) { return road.Window().TabSheetAna->VXChartAnalysis->Chart(); }

} // namespace

// Pumping example, the parameters window, T "Edit range...": a minimum of -1
// is refused in the dialog with a message naming the field and the limit
// (a transmissivity is greater than 0), the dialog stays open, and the
// range stays. T = -0.5 typed into the window is then refused too.
TEST(ValueRulesRoad, AParameterRangeReachesNoFurtherThanTheParameterItself)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TFrameParam *frameT = ParameterFrame(road, QStringLiteral("T"));
    ASSERT_NE(frameT, nullptr);
    TMethodParam *T = frameT->Item();
    const double min = T->MinValue(), max = T->MaxValue(), value = T->Value();

    bool stayedOpen = false;
    size_t before = road.Dialogs().size();
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *range = qobject_cast<TDlgParamRange *>(dialog);
        ASSERT_NE(range, nullptr) << dialog->metaObject()->className();
        ASSERT_NO_FATAL_FAILURE(FocusOn(range->EdtMin));
        QTest::keyClick(range->EdtMin, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(QStringLiteral("-1")));
        QTest::mouseClick(range->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        RoadWindow::Idle();
        stayedOpen = range->isVisible();
        range->reject();
    });
    road.AnswerNextDialog(QStringLiteral("OK"));
    QTest::mouseClick(frameT->Label1, Qt::LeftButton);
    RoadWindow::Idle();
    EXPECT_TRUE(stayedOpen) << "the dialog closed on a minimum below the limit";
    QStringList said = road.MessagesSince(before);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("T, Min")) && said[0].contains(QStringLiteral("-1")) &&
                said[0].contains(QStringLiteral("greater than 0")))
        << said[0].toStdString();
    EXPECT_EQ(T->MinValue(), min);
    EXPECT_EQ(T->MaxValue(), max);
    ExpectEveryRuleKept(road, "Min -1");

    before = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(frameT->NumericEdit, QStringLiteral("-0.5")));
    said = road.MessagesSince(before);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("-0.5"))) << said[0].toStdString();
    EXPECT_EQ(T->Value(), value);
    EXPECT_EQ(frameT->NumericEdit->text(), FormatFloat(frameT->DisplayFormat(), value));
    ExpectEveryRuleKept(road, "T = -0.5");
}

// Pumping example, time axis on a linear scale with a minimum of -5, then
// Logarithm ticked: the chart keeps a time axis it can draw (the minimum
// goes automatic, and a message says so), also after the page is left and
// shown again. Then a minimum above the maximum is refused, naming both.
TEST(ValueRulesRoad, ALogarithmicScaleTickedOverANegativeMinimumKeepsTheChart)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    const QString panel = QStringLiteral("Time axis");
    TVXCtrlRow *log = BarRow(road, panel, QStringLiteral("Logarithm"));
    ASSERT_NE(log, nullptr);
    auto *logBox = qobject_cast<QCheckBox *>(log->Control());
    ASSERT_NE(logBox, nullptr);
    if (logBox->isChecked()) {
        QTest::mouseClick(logBox, Qt::LeftButton, {}, QPoint(4, logBox->height() / 2));
        RoadWindow::Idle();
    }
    ASSERT_FALSE(AnalysisChart(road).TopAxis().Log());
    size_t before = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(TypeInto(BarRow(road, panel, QStringLiteral("Minimum"))->Control(), QStringLiteral("-5")));
    ASSERT_EQ(road.MessagesSince(before).size(), 0) << "a linear axis draws -5";
    ASSERT_FALSE(AnalysisChart(road).TopAxis().MinAuto());
    ASSERT_EQ(AnalysisChart(road).TopAxis().Min(), -5);

    before = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    logBox = qobject_cast<QCheckBox *>(BarRow(road, panel, QStringLiteral("Logarithm"))->Control());
    QTest::mouseClick(logBox, Qt::LeftButton, {}, QPoint(4, logBox->height() / 2));
    RoadWindow::Idle();
    const QStringList said = road.MessagesSince(before);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("Minimum")) && said[0].contains(QStringLiteral("-5")) &&
                said[0].contains(QStringLiteral("automatic")))
        << said[0].toStdString();
    for (const char *step : {"ticked", "shown again"}) {
        SCOPED_TRACE(step);
        const TVXHorzAxis &axis = AnalysisChart(road).TopAxis();
        EXPECT_TRUE(axis.Log());
        EXPECT_GT(axis.Min(), 0) << "a logarithmic axis cannot draw its minimum";
        EXPECT_LT(axis.Min(), axis.Max());
        EXPECT_EQ(BarRow(road, panel, QStringLiteral("Minimum"))->AsString(), QStringLiteral("Auto"));
        ExpectEveryRuleKept(road, step);
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    }

    // Maximum 10, then Minimum 100: the minimum is refused and both stay.
    ASSERT_NO_FATAL_FAILURE(TypeInto(BarRow(road, panel, QStringLiteral("Maximum"))->Control(), QStringLiteral("10")));
    ASSERT_EQ(AnalysisChart(road).TopAxis().Max(), 10);
    const double minimum = AnalysisChart(road).TopAxis().Min();
    before = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(BarRow(road, panel, QStringLiteral("Minimum"))->Control(), QStringLiteral("100")));
    const QStringList refused = road.MessagesSince(before);
    ASSERT_EQ(refused.size(), 1) << refused.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(refused[0].contains(QStringLiteral("Minimum")) && refused[0].contains(QStringLiteral("100")) &&
                refused[0].contains(QStringLiteral("less than 10")))
        << refused[0].toStdString();
    EXPECT_EQ(AnalysisChart(road).TopAxis().Min(), minimum);
    EXPECT_EQ(AnalysisChart(road).TopAxis().Max(), 10);
    ExpectEveryRuleKept(road, "Minimum 100");
    if (road.Frame().IsChanged)
        road.AnswerNextDialog(QStringLiteral("No"));
}

// Step example: levels of the pumping well pasted and the pairs
// extrapolated from them, so that the specific drawdown falls from step to
// step; then the well-loss analysis fitted. The fit draws the line of its
// least-squares coefficients through the points, or, where they are not
// physical, says why and keeps both coefficients: the rows show what the
// chart's line uses, either way.
TEST(ValueRulesRoad, TheWellLossFitDrawsItsLineOrSaysWhyNot)
{
    RoadWindow road;
    TStepExample example;
    ASSERT_NO_FATAL_FAILURE(OpenStepExample(road, example));
    TPumptest *test = example.Test;
    TWell *pumped = example.Pumped;
    const TMtx &ends = example.Ends;

    ASSERT_NO_FATAL_FAILURE(EnterStepLevels(road, pumped->Name(), ends));

    // Discharge page, "Discharge - Water Level", Extrapolate... with OK.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *view = road.Find<QComboBox>("ComboDischargeDataType");
    ASSERT_NE(view, nullptr);
    if (view->currentIndex() != 1) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        road.Idle();
    }
    road.AnswerNextDialog([](QWidget *dialog) {
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL")), Qt::LeftButton);
    road.Idle();

    // The least-squares line of s/Q over Q, worked out here from the
    // well-loss matrix the analysis is fitted on.
    TMtx losses;
    test->MakeWellLossesMtx(&losses);
    ASSERT_GE(losses.rows(), 3);
    const TLineFit expected = FitLine(losses.col(0), losses.col(1));
    ASSERT_LT(expected.Slope, 0) << "the pairs were meant to give a falling line";

    // Analysis > Well losses: a new well-loss analysis, fitted at once.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    const double AX = 0, BX = 0;
    // A line that is not drawn says why in a message, not with the advice
    // on start values, iterations and tolerance, which cannot help it; the
    // reason also stands in the window's alert of status lines.
    const size_t before = road.Dialogs().size();
    road.AnswerNextDialog([](QWidget *dialog) {
        if (auto *modal = qobject_cast<QDialog *>(dialog))
            modal->reject();
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisWellLosses")));
    ASSERT_TRUE(WaitForFitEnd(road));
    RoadWindow::Idle();
    road.DropPendingAnswers();
    for (size_t i = before; i < road.Dialogs().size(); ++i)
        EXPECT_EQ(road.Dialogs()[i].ClassName, QStringLiteral("QMessageBox")) << road.Dialogs()[i].Title.toStdString();
    auto *wellLosses = dynamic_cast<TWellLosses *>(ActiveAnalysis(road));
    ASSERT_NE(wellLosses, nullptr);
    const QString said = StatusList ? StatusList->Text() : QString();
    const bool drawnThrough = std::fabs(wellLosses->AX() - expected.Slope) <= 1e-9 * std::fabs(expected.Slope) &&
                              std::fabs(wellLosses->BX() - expected.Intercept) <= 1e-9 * std::fabs(expected.Intercept);
    if (!drawnThrough) {
        EXPECT_TRUE(said.contains(QStringLiteral("not physical")) && said.contains(QStringLiteral("C [")))
            << "the fit neither drew its line nor said why: " << said.toStdString();
        const QStringList told = road.MessagesSince(before);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("The least-squares line")) && told[0].contains("not physical"))
            << told[0].toStdString();
        EXPECT_EQ(wellLosses->AX(), AX) << "C changed with a line that was not drawn";
        EXPECT_EQ(wellLosses->BX(), BX) << "B changed without C";
    }
    // The chart draws the line of the coefficients the rows show.
    const TVXLine &fitLine = AnalysisChart(road).FitLine();
    EXPECT_EQ(fitLine.A(), wellLosses->AX());
    EXPECT_EQ(fitLine.B(), wellLosses->BX());
    TVXCtrlRow *rowC = BarRow(road, QString(), QStringLiteral("C ["));
    TVXCtrlRow *rowB = BarRow(road, QString(), QStringLiteral("B ["));
    ASSERT_TRUE(rowB && rowC);
    EXPECT_EQ(rowC->AsString(), FormatFloat(QStringLiteral("0.00E+0"), wellLosses->GetC()));
    EXPECT_EQ(rowB->AsString(), FormatFloat(QStringLiteral("0.00E+0"), wellLosses->GetB()));
    ExpectEveryRuleKept(road, "the fit");

    // A negative C typed into its row is refused; the line stays.
    const size_t typed = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(rowC->Control(), QStringLiteral("-0.2")));
    const QStringList refused = road.MessagesSince(typed);
    ASSERT_EQ(refused.size(), 1) << refused.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(refused[0].contains(QStringLiteral("C [")) && refused[0].contains(QStringLiteral("-0.2")) &&
                refused[0].contains(QStringLiteral("at least 0")))
        << refused[0].toStdString();
    EXPECT_EQ(fitLine.A(), wellLosses->AX());
    EXPECT_EQ(rowC->AsString(), FormatFloat(QStringLiteral("0.00E+0"), wellLosses->GetC()));
    ExpectEveryRuleKept(road, "C = -0.2");
    road.AnswerNextDialog(QStringLiteral("No"));
}

// Pumping example, water-level page, Barometric Correction...: BE not known
// yet, "2" typed into the box that asks for it is refused with the range of
// the test page's own field, the box asks again, and 0.5 is taken and shown
// on the test page.
TEST(ValueRulesRoad, TheBarometricEfficiencyBoxKeepsTheRuleOfTheTestPage)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    TTest *test = road.Frame().Project->ActiveTest();
    ASSERT_TRUE(std::isnan(test->BE()));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    const size_t before = road.Dialogs().size();
    road.AnswerNextDialog([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->accept(); });
    road.AnswerNextDialog(QStringLiteral("Yes")); // enter or calculate BE now?
    road.AnswerNextDialog(QStringLiteral("Yes")); // BE known?
    const auto typeBE = [](const char *text) {
        return [text](QWidget *dialog) {
            auto *input = qobject_cast<QInputDialog *>(dialog);
            ASSERT_NE(input, nullptr) << dialog->metaObject()->className();
            auto *edit = input->findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(QString::fromLatin1(text)));
            input->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        };
    };
    road.AnswerNextDialog(typeBE("2"));
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.AnswerNextDialog(typeBE("0,5")); // no number where the point separates decimals
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.AnswerNextDialog(typeBE("0.5"));
    road.Window().PageWL->AddBarometricCorrection->trigger();
    RoadWindow::Idle();
    road.DropPendingAnswers();
    const QStringList said = road.MessagesSince(before);
    bool refused = false;
    for (const QString &text : said)
        refused = refused || (text.contains(QStringLiteral("Bar. Eff. (BE)")) && text.contains(QStringLiteral("2 is")) &&
                              text.contains(QStringLiteral("between 0.1 and 0.9")));
    EXPECT_TRUE(refused) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said.filter(QStringLiteral("\"0,5\" is not a valid number")).size() == 1)
        << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(test->BE(), 0.5);
    ExpectEveryRuleKept(road, "BE typed");
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    auto *field = road.Find<QLineEdit>(QStringLiteral("EditBtnBE"));
    ASSERT_NE(field, nullptr);
    double shown = 0;
    EXPECT_TRUE(TryStrToFloat(field->text(), shown) && shown == 0.5) << field->text().toStdString();
    road.AnswerNextDialog(QStringLiteral("No"));
}
