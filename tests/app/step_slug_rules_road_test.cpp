// Values of step and slug tests that their analyses need above zero or
// apart from another value, set through the window as main() builds it: a
// discharge - water level pair with a discharge of 0 (typed or pasted), a
// slug test's water level at t=0 equal to its static level, a slug volume of
// -1 in the specific-yield dialog and a point count beyond a step's water
// levels in the extrapolation are refused with a message naming the field,
// and the value held stays and shows again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_settings.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysispage/analysis_page.h"
#include "analysispage/dlg_calculate_sy.h"
#include "controls/data_grid.h"
#include "controls/frames_ok_cancel.h"
#include "datapages/discharge_page.h"
#include "datapages/waterlevel_page.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "model/water_level.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

namespace {

// The discharge page of the step example in its "Discharge - Water Level" view.
void ShowPairs(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *view = road.Find<QComboBox>(QStringLiteral("ComboDischargeDataType"));
    ASSERT_NE(view, nullptr);
    if (view->currentIndex() != 1) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        RoadWindow::Idle();
    }
    ASSERT_EQ(view->currentIndex(), 1);
}

// The discharges of the test's pairs.
QList<double> Pairs(const TPumptest &test)
{
    QList<double> rates;
    const TDatalist *list = test.DischargeWaterlevel();
    for (int i = 0; i < list->Count(); ++i)
        rates.append(list->ItemAs<TDatapoint>(i)->X());
    return rates;
}

} // namespace

// A pair of discharge 0 (a pause, where the time-discharge series takes 0)
// is no step of pumping: the well losses would divide by it. Typed into the
// first pair's discharge, or pasted as a new pair, it is refused by name and
// range, and the pairs stay as they were.
TEST(StepSlugRulesRoad, APairWithoutDischargeIsRefused)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    TPumptest *test = road.Frame().Project->ActivePT();
    ASSERT_NE(test, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowPairs(road));
    const auto held = Pairs(*test);
    ASSERT_FALSE(held.isEmpty());
    TDataGrid *grid = road.Window().PageDischarge->GridDischarge;
    const QString caption = grid->Grid().Cells(1, 0);

    const std::size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 1, 1, QStringLiteral("0")));
    RoadWindow::Idle();
    ASSERT_EQ(road.Dialogs().size(), seen + 1) << "0 was taken without a word";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QLatin1String("greater than 0")))
        << road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(Pairs(*test), held);

    // Pasted below the last pair.
    QApplication::clipboard()->setText(QStringLiteral("0\t1.5\n"));
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, grid->Grid().RowCountAll() - 1);
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    RoadWindow::Idle();
    EXPECT_EQ(road.Dialogs().size(), seen + 2) << "the pasted 0 was taken without a word";
    EXPECT_EQ(Pairs(*test), held);
    EXPECT_EQ(ValueRuleViolations(*road.Frame().Project).join(QLatin1Char('\n')).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// The slug example's water level at t=0 typed equal to its static level
// (no slug): the model would scale by a change of 0 and vanish. It is
// refused when the field is left, naming the field, and the field shows the
// level held; the static level typed equal to the level at t=0 likewise.
TEST(StepSlugRulesRoad, TheLevelAtTheStartOfASlugTestDiffersFromTheStaticLevel)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    auto *slug = dynamic_cast<TSlugtest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(slug, nullptr);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TWaterlevelPage *page = road.Window().PageWL;
    ASSERT_TRUE(page->EditWLT0->isVisible());
    const double start = slug->WLt0(), level = slug->Waterlevel()->StaticWaterlevel();
    ASSERT_NE(start, level);
    const QString startText = page->EditWLT0->text(), levelText = page->EditStaticWL->text();

    const struct {
        QLineEdit *Edit;
        QString Typed;
        QString Shown;
    } cases[] = {{page->EditWLT0, levelText, startText}, {page->EditStaticWL, startText, levelText}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Edit->objectName().toStdString());
        const std::size_t seen = road.Dialogs().size();
        ASSERT_NO_FATAL_FAILURE(FocusOn(c.Edit));
        QTest::keyClick(c.Edit, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeys(c.Typed));
        road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
        ASSERT_EQ(road.Dialogs().size(), seen + 1) << "taken without a word";
        EXPECT_TRUE(road.Dialogs().back().Text.contains(QLatin1String("static water level")))
            << road.Dialogs().back().Text.toStdString();
        EXPECT_EQ(slug->WLt0(), start);
        EXPECT_EQ(slug->Waterlevel()->StaticWaterlevel(), level);
        EXPECT_EQ(c.Edit->text(), c.Shown);
        EXPECT_EQ(ValueRuleViolations(*road.Frame().Project).join(QLatin1Char('\n')).toStdString(), "");
    }
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// The specific-yield dialog refuses a slug volume of -1 at OK, naming the
// field and its range; the field shows the volume held, nothing is stored,
// and the dialog opened again shows the volume held.
TEST(StepSlugRulesRoad, TheSlugVolumeOfTheSpecificYieldIsAboveZero)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *analysis = road.Window().TabSheetAna->Logic().ActiveAnalysis();
    ASSERT_TRUE(analysis && analysis->BinkhorstSettings());
    const double held = analysis->BinkhorstSettings()->SlugVol();
    QString before, after, reopened;
    bool open = false;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *sy = qobject_cast<TDlgCalculateSy *>(dialog);
        ASSERT_NE(sy, nullptr);
        before = sy->EdtSlugVol->text();
        ASSERT_NO_FATAL_FAILURE(FocusOn(sy->EdtSlugVol));
        sy->EdtSlugVol->selectAll();
        ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("-1")));
        road.AnswerNextDialog(QStringLiteral("OK"));
        QTest::mouseClick(sy->FrameOKCancelHelp1->BtnOK, Qt::LeftButton);
        RoadWindow::Idle();
        open = sy->isVisible();
        after = sy->EdtSlugVol->text();
        sy->reject();
    });
    road.Trigger(QStringLiteral("AnalysisCalculateRe"));
    EXPECT_TRUE(open) << "-1 was taken";
    EXPECT_EQ(after, before) << "the field does not show the volume held";
    bool named = false;
    for (const auto &d : road.Dialogs())
        named = named || (d.Text.contains(QLatin1String("Slug volume")) && d.Text.contains(QLatin1String("greater than 0")));
    EXPECT_TRUE(named) << "no message names the slug volume and its range";
    const double stored = analysis->BinkhorstSettings()->SlugVol();
    EXPECT_TRUE(stored == held || (std::isnan(stored) && std::isnan(held))) << stored;

    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *sy = qobject_cast<TDlgCalculateSy *>(dialog);
        ASSERT_NE(sy, nullptr);
        reopened = sy->EdtSlugVol->text();
        sy->reject();
    });
    road.Trigger(QStringLiteral("AnalysisCalculateRe"));
    EXPECT_EQ(reopened, before);
    EXPECT_EQ(ValueRuleViolations(*road.Frame().Project).join(QLatin1Char('\n')).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// The pumping well's water levels entered (twelve per step), the
// extrapolation's "# data points" of the first step takes at most the
// twelve levels the step holds: 99 is refused by name and range, and the
// cell shows the count held.
TEST(StepSlugRulesRoad, AStepTakesNoMorePointsThanItHolds)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    TPumptest *test = road.Frame().Project->ActivePT();
    ASSERT_TRUE(test && test->DischargeList()->Count() == 1);
    TTimeDischarge *steps = test->DischargeSeries(0);
    steps->RefreshMTX();
    const TMtx ends = steps->MTX();
    ASSERT_GE(ends.rows(), 2);

    // The pumping well's levels: its static level typed, its levels pasted.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TWaterlevelPage *page = road.Window().PageWL;
    QListWidget *wells = page->LBWaterlevels;
    const QList<QListWidgetItem *> line =
        wells->findItems(steps->Well()->Name() + QStringLiteral(" (Pumping Well)"), Qt::MatchExactly);
    ASSERT_EQ(line.size(), 1);
    QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, wells->visualItemRect(line.constFirst()).center());
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(FocusOn(page->EditStaticWL));
    QTest::keyClick(page->EditStaticWL, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    QStringList rows;
    double start = 0;
    for (Eigen::Index i = 0; i < ends.rows(); ++i) {
        for (int k = 1; k <= 12; ++k) {
            const double t = start + (ends(i, 0) - start) * k / 12.0;
            rows << QString::number(t, 'g', 10) + QLatin1Char('\t') +
                        QString::number(10 + 0.5 * double(i + 1) + 0.3 * std::log10(t), 'g', 10);
        }
        start = ends(i, 0);
    }
    QApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
    ASSERT_NO_FATAL_FAILURE(FocusOn(page->GridWaterlevels));
    page->GridWaterlevels->SetCurrent(1, 1);
    ASSERT_NO_FATAL_FAILURE(road.Trigger("EditPaste"));
    ASSERT_NE(page->ActiveWaterlevelList(), nullptr);
    ASSERT_EQ(page->ActiveWaterlevelList()->Count(), rows.size());

    ASSERT_NO_FATAL_FAILURE(ShowPairs(road));
    auto *extrapolate = road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
    ASSERT_TRUE(extrapolate && extrapolate->isVisible());
    QString held, shown, taken;
    std::size_t messages = 0;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *grid = dialog->findChild<TDataGrid *>(QStringLiteral("GridData"));
        ASSERT_NE(grid, nullptr);
        held = grid->Grid().Cells(6, 1);
        const std::size_t seen = road.Dialogs().size();
        road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 6, 1, QStringLiteral("99")));
        messages = road.Dialogs().size() - seen;
        shown = grid->Grid().Cells(6, 1);
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 6, 1, QStringLiteral("12")));
        taken = grid->Grid().Cells(6, 1);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseClick(extrapolate, Qt::LeftButton);
    RoadWindow::Idle();
    EXPECT_EQ(messages, 1u) << "99 was taken without a word";
    EXPECT_EQ(shown, held) << "the refused cell does not show the count held";
    EXPECT_EQ(taken, QStringLiteral("12")) << "the step's own count was refused";
    bool named = false;
    for (const auto &d : road.Dialogs())
        named = named || (d.Text.contains(QLatin1String("99")) && d.Text.contains(QLatin1String("between 2 and 12")));
    EXPECT_TRUE(named) << "no message names 99 and the step's points";
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}
