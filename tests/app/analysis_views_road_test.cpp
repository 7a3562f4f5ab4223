// The views derived from an analysis, on the main window as main() builds it
// and driven as a user drives it: every open view follows every act that
// changes what it shows; a fit that ends on a limit of a parameter's range
// says which; the leaky example fits on the first click of its Fit button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>
#include <tuple>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "analysispage/form_scatter_plot.h"
#include "analysispage/param_editors.h"
#include "analysispage/param_frame.h"
#include "app/alert_window.h"
#include "app/form_main.h"
#include "chart/vx_chart.h"
#include "controls/guarded_application.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_controlsbar.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/status.h"
#include "model/units.h"
#include "model/well.h"
#include "solutions/method_param.h"
#include "support/analysis_page_road.h"
#include "support/field_sweep.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

// What the scatter diagram shows when it is opened afresh: the observed
// against the calculated drawdowns of the active data set with the
// parameters in force, in the test's length unit.
TTest::TScatterPoints FreshScatter(TAnalysis *A)
{
    TTest::TScatterPoints fresh;
    if (!A || !A->ActiveList() || A->IsLegacy() || !A->Test())
        return fresh;
    TVec t, sobs, scals;
    if (!A->Test()->GetTimeDrawdowns(A, A->ActiveList(), t, sobs, scals))
        return fresh;
    const double fL = Convert(1.0, A->Test()->Unit_L(), Units::m);
    for (Eigen::Index i = 0; i < sobs.size(); ++i) {
        fresh.Observed.push_back(sobs[i] / fL);
        fresh.Calculated.push_back(scals[i] / fL);
    }
    return fresh;
}

bool Same(const std::vector<double> &shown, const std::vector<double> &fresh)
{
    if (shown.size() != fresh.size())
        return false;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (!(std::abs(shown[i] - fresh[i]) <= 1e-9 * std::max(1.0, std::abs(fresh[i]))))
            return false;
    return true;
}

std::string Describe(const std::vector<double> &values)
{
    std::string text = std::to_string(values.size()) + " points";
    for (std::size_t i = 0; i < values.size() && i < 3; ++i)
        text += (i == 0 ? ": " : ", ") + std::to_string(values[i]);
    return text;
}

TFormScatterPlot *Scatter(RoadWindow &road) { return road.Find<TFormScatterPlot>(QStringLiteral("FormScatterPlot")); }

// The invariant after every act: each open view derived from the analysis
// shows what it would show opened afresh. The scatter diagram its points
// and its caption's well, the parameters window and the side bar's rows the
// values of the parameters in force.
void ExpectViewsFollow(RoadWindow &road, const std::string &act)
{
    SCOPED_TRACE(act);
    RoadWindow::Idle();
    TAnalysis *A = ActiveAnalysis(road);
    ASSERT_NE(A, nullptr);
    ASSERT_NE(A->ActiveList(), nullptr);

    TFormScatterPlot *scatter = Scatter(road);
    ASSERT_NE(scatter, nullptr);
    ASSERT_TRUE(scatter->isVisible());
    const TTest::TScatterPoints fresh = FreshScatter(A);
    ASSERT_FALSE(fresh.Calculated.empty());
    // The window paints when it is told; waiting gives it the chance.
    const bool follows = QTest::qWaitFor(
        [&] { return Same(scatter->ShownObserved, fresh.Observed) && Same(scatter->ShownCalculated, fresh.Calculated); },
        3000);
    EXPECT_TRUE(follows) << "the scatter diagram shows calculated " << Describe(scatter->ShownCalculated)
                         << ", the parameters in force give " << Describe(fresh.Calculated);
    // Its axes hold every point it shows, observed and calculated alike.
    TVXChart &chart = scatter->VXChartScatter->Chart();
    for (const auto &[axis, values, name] :
         {std::tuple<const TVXAxis &, const std::vector<double> &, const char *>{chart.BottomAxis(),
                                                                                 scatter->ShownObserved, "observed"},
          {chart.LeftAxis(), scatter->ShownCalculated, "calculated"}})
        for (const double v : values)
            if (std::isfinite(v)) {
                EXPECT_TRUE(axis.Min() <= v && v <= axis.Max())
                    << "a point " << name << " at " << v << " lies outside the axis from " << axis.Min() << " to "
                    << axis.Max();
            }
    const TWell *well = A->ActiveList()->Datalist() ? A->ActiveList()->Datalist()->Well() : nullptr;
    ASSERT_NE(well, nullptr);
    EXPECT_TRUE(scatter->windowTitle().endsWith(QStringLiteral(": ") + well->Name()))
        << scatter->windowTitle().toStdString();

    for (TFrameParam *frame : Frames()) {
        const TMethodParam *P = frame->Item();
        EXPECT_EQ(frame->NumericEdit->text(), FormatFloat(frame->DisplayFormat(), P->Value()))
            << "parameters window, " << P->ShortName().toStdString();
    }
    auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < A->ActiveList()->ParamCount(); ++i) {
        TMethodParam *P = A->ActiveList()->Param(i);
        const TVXCtrlRow *row = bar->GetRowOfObject(P);
        const auto *edit = row ? qobject_cast<const QLineEdit *>(row->Control()) : nullptr;
        if (!P->Visible() || !edit || !edit->isVisible())
            continue;
        EXPECT_EQ(edit->text(), P->ValueAsFormattedString()) << "side bar, " << P->ShortName().toStdString();
    }
}

// The entry of the method list whose text starts with prefix.
QString MethodStartingWith(RoadWindow &road, const QString &prefix)
{
    const QListWidget *list = road.Window().TabSheetAna->LBMethod;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(prefix))
            return list->item(i)->text();
    ADD_FAILURE() << "no method " << prefix.toStdString();
    return {};
}

void Fit(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisFitData")));
    ASSERT_TRUE(WaitForFitEnd(road));
}

void TypeInto(QWidget *edit, const QString &text)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(text));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
}

void ClickCheckBox(QTreeWidget *list, QTreeWidgetItem *item)
{
    list->scrollToItem(item);
    const QRect row = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    RoadWindow::Idle();
}

void SwitchLanguage(RoadWindow &road, const QString &language)
{
    for (QAction *item : road.Window().Language1->actions())
        if (item->data().toString() == language) {
            item->trigger();
            RoadWindow::Idle();
            return;
        }
    ADD_FAILURE() << "no language " << language.toStdString();
}

// The lines the fit put on the status list, which the alert window shows.
QString StatusText() { return StatusList ? StatusList->Text() : QString(); }

} // namespace

// Pumping example with the scatter diagram and the parameters window open:
// after each act that changes the analysis (a fit, a method chosen, a value
// typed, a data set unticked and ticked again, a switch of language) every
// open view shows what it would show opened afresh. (Theis fitted, then
// Hantush chosen: the scatter kept the points of the Theis fit.)
TEST(AnalysisViewsRoad, EveryOpenViewFollowsEveryActOnTheAnalysis)
{
    TTranslationsFound englishAgain;
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, QStringLiteral("Theis")));
    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, QStringLiteral("OW 1")));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewScatterPlot")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Scatter(road)));
    if (!road.Action(QStringLiteral("ViewParameters"))->isChecked()) {
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewParameters")));
    }
    ExpectViewsFollow(road, "the views opened");

    ASSERT_NO_FATAL_FAILURE(Fit(road));
    ExpectViewsFollow(road, "Theis fitted");

    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, MethodStartingWith(road, QStringLiteral("Hantush"))));
    ExpectViewsFollow(road, "Hantush chosen");

    ASSERT_NO_FATAL_FAILURE(Fit(road));
    ExpectViewsFollow(road, "Hantush fitted");

    // T typed into the parameters window, twice its value.
    TFrameParam *frameT = ParameterFrame(road, QStringLiteral("T"));
    ASSERT_NE(frameT, nullptr);
    const QString doubled = FormatFloat(frameT->DisplayFormat(), 2 * frameT->Item()->Value());
    ASSERT_NO_FATAL_FAILURE(TypeInto(frameT->NumericEdit, doubled));
    ASSERT_EQ(frameT->NumericEdit->text(), doubled);
    ExpectViewsFollow(road, "T typed in the parameters window");
    // A tenth of the fitted T: the calculated drawdowns rise far above the
    // observed ones.
    const QString tenth = FormatFloat(frameT->DisplayFormat(), frameT->Item()->Value() / 20);
    ASSERT_NO_FATAL_FAILURE(TypeInto(frameT->NumericEdit, tenth));
    ASSERT_EQ(frameT->NumericEdit->text(), tenth);
    ExpectViewsFollow(road, "T typed at a tenth of the fitted value");

    // OW 2 unticked and ticked again; then OW 1 unticked, which leaves OW 2
    // the data set shown.
    auto *list = road.Find<QTreeWidget>(QStringLiteral("LVAnaData"));
    ASSERT_NE(list, nullptr);
    const QList<QTreeWidgetItem *> ow1 = list->findItems(QStringLiteral("OW 1"), Qt::MatchExactly);
    const QList<QTreeWidgetItem *> ow2 = list->findItems(QStringLiteral("OW 2"), Qt::MatchExactly);
    ASSERT_EQ(ow1.size(), 1);
    ASSERT_EQ(ow2.size(), 1);
    ASSERT_NO_FATAL_FAILURE(ClickCheckBox(list, ow2.constFirst()));
    ExpectViewsFollow(road, "OW 2 unticked");
    ASSERT_NO_FATAL_FAILURE(ClickCheckBox(list, ow2.constFirst()));
    ExpectViewsFollow(road, "OW 2 ticked");
    ASSERT_NO_FATAL_FAILURE(ClickCheckBox(list, ow1.constFirst()));
    ExpectViewsFollow(road, "OW 1 unticked");

    SwitchLanguage(road, QStringLiteral("de"));
    ExpectViewsFollow(road, "German chosen");
    EXPECT_TRUE(Scatter(road)->VXChartScatter->Chart().LeftAxis().Caption().startsWith(QStringLiteral("s (berechnet)")))
        << Scatter(road)->VXChartScatter->Chart().LeftAxis().Caption().toStdString();
    SwitchLanguage(road, QStringLiteral("en"));
    ExpectViewsFollow(road, "English chosen");
    EXPECT_TRUE(Scatter(road)->VXChartScatter->Chart().LeftAxis().Caption().startsWith(QStringLiteral("s (calculated)")));
}

// Pumping example, Theis, T "Edit range..." with a minimum of 0.5 m²/s, far
// above the fitted value, and T = 1 typed: the fit ends on the lower limit
// of T, and its
// message and the alert say which parameter ended on which limit, not that
// the fit succeeded.
TEST(AnalysisViewsRoad, AFitThatEndsOnALimitSaysWhichParameterEndedThere)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, QStringLiteral("Theis")));
    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, QStringLiteral("OW 1")));
    TFrameParam *frameT = ParameterFrame(road, QStringLiteral("T"));
    ASSERT_NE(frameT, nullptr);
    TMethodParam *T = frameT->Item();
    ASSERT_LT(T->Value(), 0.5);

    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *range = qobject_cast<TDlgParamRange *>(dialog);
        ASSERT_NE(range, nullptr) << dialog->metaObject()->className();
        ASSERT_NO_FATAL_FAILURE(FocusOn(range->EdtMin));
        QTest::keyClick(range->EdtMin, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(QStringLiteral("0.5")));
        QTest::mouseClick(range->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // The range leaves T out: T is moved onto it, with a note.
    road.AnswerNextDialog(QStringLiteral("OK"));
    QTest::mouseClick(frameT->Label1, Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_EQ(T->MinValue(), 0.5);
    ASSERT_FALSE(road.Dialogs().empty());
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("is moved"))) << road.Dialogs().back().Text.toStdString();
    // The search starts inside the range.
    ASSERT_NO_FATAL_FAILURE(TypeInto(frameT->NumericEdit, QStringLiteral("1")));
    ASSERT_EQ(T->Value(), 1);

    ASSERT_NO_FATAL_FAILURE(Fit(road));
    EXPECT_NEAR(T->Value(), 0.5, 1e-3 * 0.5);
    const QString said = StatusText();
    EXPECT_FALSE(said.contains(QStringLiteral("succeeded"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("ended on a limit"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("T = ")) && said.contains(QStringLiteral("its lower limit")))
        << said.toStdString();
    // The alert shows the same line.
    TAlertWindow *alert = road.Window().AdvAlertWindow1;
    ASSERT_NE(alert, nullptr);
    const QStringList alerts = alert->Messages().Messages();
    EXPECT_TRUE(std::any_of(alerts.begin(), alerts.end(),
                            [](const QString &line) { return line.contains(QStringLiteral("its lower limit")); }))
        << alerts.join(QStringLiteral(" | ")).toStdString();
}

// View > Analysis Parameters, T "Edit range..." with Min 1000 and Max 2000:
// the range dialog and the note that T is moved open above every window of
// the program, the windows that stay on top included (the parameters
// window, the scatter diagram) and the analysis status shown before any
// fit, and are answered there with the mouse.
TEST(AnalysisViewsRoad, ANoteFromTheParametersWindowOpensAboveIt)
{
    struct TShownBeside {
        const char *Name;
        const char *Action; // shown through this command first; none: the parameters window alone
    };
    const TShownBeside cases[] = {
        {"the parameters window alone", nullptr},
        {"the analysis status shown before any fit", "Status1"},
        {"the scatter diagram shown", "ViewScatterPlot"},
    };
    for (const TShownBeside &beside : cases) {
        SCOPED_TRACE(beside.Name);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        if (beside.Action) {
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QString::fromLatin1(beside.Action)));
        }
        TFrameParam *frameT = ParameterFrame(road, QStringLiteral("T"));
        ASSERT_NE(frameT, nullptr);
        QWidget *tool = frameT->window();
        ASSERT_TRUE(tool->isVisible());
        ASSERT_TRUE(tool->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        if (beside.Action == QLatin1String("ViewScatterPlot")) {
            auto *scatter = road.Find<TFormScatterPlot>(QStringLiteral("FormScatterPlot"));
            ASSERT_TRUE(scatter && scatter->isVisible());
            ASSERT_TRUE(scatter->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        }
        if (beside.Action == QLatin1String("Status1")) {
            ASSERT_TRUE(road.Window().AdvAlertWindow1->isVisible());
        }

        // A window asked is above: it stays on top itself, or no other
        // window of the program does; and it is the one the user answers.
        const auto onTop = [](QWidget *dialog) {
            return StandsAboveEveryWindow(dialog) && dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        };
        bool rangeAbove = false, noteAbove = false;
        road.AnswerNextDialog([&](QWidget *dialog) {
            auto *range = qobject_cast<TDlgParamRange *>(dialog);
            ASSERT_NE(range, nullptr) << dialog->metaObject()->className();
            rangeAbove = onTop(dialog);
            for (const auto &[edit, text] : {std::pair{range->EdtMin, "1000"}, std::pair{range->EdtMax, "2000"}}) {
                ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(QString::fromLatin1(text)));
            }
            QTest::mouseClick(range->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        road.AnswerNextDialog([&](QWidget *dialog) {
            noteAbove = onTop(dialog);
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_NE(box, nullptr) << dialog->metaObject()->className();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(frameT->Label1, Qt::LeftButton);
        RoadWindow::Idle();
        EXPECT_EQ(frameT->Item()->MinValue(), 1000);
        ASSERT_GE(road.Dialogs().size(), 2u);
        EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("is moved")))
            << road.Dialogs().back().Text.toStdString();
        EXPECT_TRUE(road.Dialogs().back().Answered);
        EXPECT_TRUE(rangeAbove) << "the range dialog lies under a window that stays on top";
        EXPECT_TRUE(noteAbove) << "the note lies under a window that stays on top";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The leaky example: its analysis page opened, the first click on the tool
// bar's Fit button fits (it did nothing, the second click fitted).
TEST(AnalysisViewsRoad, TheLeakyExampleFitsOnTheFirstClickOfItsFitButton)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = ActiveAnalysis(road);
    ASSERT_NE(A, nullptr);
    ASSERT_NE(A->ActiveList(), nullptr);
    if (StatusList)
        StatusList->Clear();

    QToolButton *button = road.Window().TabSheetAna->BtnFit;
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    // The button's own part, not its drop-down arrow.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->height() / 2, button->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !road.Window().FitCommand().Running() && StatusText().contains(QStringLiteral("Automatic Fit")); },
        20000))
        << "the first click on Fit did not fit; status: " << StatusText().toStdString();
    EXPECT_TRUE(StatusText().contains(QStringLiteral("succeeded"))) << StatusText().toStdString();
}
