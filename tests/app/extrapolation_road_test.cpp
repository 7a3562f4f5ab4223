// The step example's extrapolation followed from its message to a result, as
// a user follows it: the message names the "Water levels" page, the page
// lists the pumping well, its levels are entered there, and the next
// extrapolation gives every step its drawdown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "analysis/pumptest.h"
#include "controls/data_grid.h"
#include "datapages/waterlevel_page.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/step_levels_road.h"

namespace {

// The discharge page in its "Discharge - Water Level" view, then
// "Extrapolate..." with OK in the extrapolation dialog. When OK brings a
// message (answered with OK), the dialog stays open with what was entered
// (kept set) and is left with Cancel.
void ExtrapolateWithOk(RoadWindow &road, bool message = false, bool *kept = nullptr)
{
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *view = road.Find<QComboBox>("ComboDischargeDataType");
    ASSERT_NE(view, nullptr);
    if (view->currentIndex() != 1) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down); // "Discharge - Water Level"
        road.Idle();
    }
    ASSERT_EQ(view->currentIndex(), 1);
    auto *extrapolate = road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
    ASSERT_TRUE(extrapolate && extrapolate->isVisible());
    road.AnswerNextDialog([kept](QWidget *dialog) {
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        buttons->button(QDialogButtonBox::Ok)->click();
        if (kept)
            *kept = dialog->isVisible();
        if (dialog->isVisible())
            buttons->button(QDialogButtonBox::Cancel)->click();
    });
    if (message)
        road.AnswerNextDialog(QStringLiteral("OK"));
    QTest::mouseClick(extrapolate, Qt::LeftButton);
    road.Idle();
}

} // namespace

TEST(ExtrapolationRoadTest, FromItsMessageToTheDrawdownsOfTheSteps)
{
    RoadWindow road;
    TStepExample example;
    ASSERT_NO_FATAL_FAILURE(OpenStepExample(road, example));
    TPumptest *test = example.Test;
    TWell *pumped = example.Pumped;
    const TMtx &ends = example.Ends;

    // The page lists the pumping well from the start; its levels can be
    // typed, and showing it is no change of the project.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TWaterlevelPage *page = road.Window().PageWL;
    QListWidget *wells = page->LBWaterlevels;
    EXPECT_EQ(wells->findItems(pumped->Name() + QStringLiteral(" (Pumping Well)"), Qt::MatchExactly).size(), 1)
        << "the page lists the pumping well when first shown";
    EXPECT_FALSE(road.Frame().IsChanged) << "showing the page is no change of the project";

    // The message sends the user to the "Water levels" page for the well.
    // It comes at OK, while the dialog still holds what was entered.
    bool kept = false;
    ASSERT_NO_FATAL_FAILURE(ExtrapolateWithOk(road, true, &kept));
    EXPECT_TRUE(kept) << "the dialog closed at the message: the intervals typed were lost";
    ASSERT_EQ(road.Dialogs().size(), 2u);
    EXPECT_TRUE(road.Dialogs()[1].Text.contains("\"Water levels\" page")) << road.Dialogs()[1].Text.toStdString();
    EXPECT_TRUE(road.Dialogs()[1].Text.contains(pumped->Name()));

    // There the pumping well is listed, its static level is typed and its
    // levels are pasted.
    qsizetype pasted = 0;
    ASSERT_NO_FATAL_FAILURE(EnterStepLevels(road, pumped->Name(), ends, &pasted));
    // The static level typed created the well's series.
    TTimeWaterlevel *levels = page->ActiveWaterlevelList();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->Well(), pumped);
    ASSERT_EQ(levels->StaticWaterlevel(), 10);
    ASSERT_EQ(levels->Count(), pasted);

    // The extrapolation now gives each step its drawdown, without a word.
    const std::size_t seen = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(ExtrapolateWithOk(road));
    ASSERT_EQ(road.Dialogs().size(), seen + 1) << road.Dialogs().back().Text.toStdString();
    TDischargeWaterlevel *pairs = test->DischargeWaterlevel();
    ASSERT_GE(pairs->Count(), 2);
    ASSERT_LE(pairs->Count(), ends.rows());
    for (int i = 0; i < pairs->Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pairs->Point(i)->X(), ends(i, 1));
        EXPECT_TRUE(std::isfinite(pairs->Point(i)->Y()));
        EXPECT_GT(pairs->Point(i)->Y(), 0);
    }
    road.AnswerNextDialog(QStringLiteral("No"));
}

// The first rows typed key by key for the step example's pumping well, which
// has no series yet: every key lands in the grid, no prompt breaks in, and
// the series the first value creates starts with the static level the
// discharge page holds.
TEST(ExtrapolationRoadTest, TheFirstRowsOfThePumpingWellTypedKeyByKey)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("step_drawdown_test.rvn"));
    auto *test = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
    ASSERT_TRUE(test && test->DischargeList()->Count() == 1);
    TWell *pumped = test->DischargeSeries(0)->Well();
    ASSERT_NE(pumped, nullptr);
    const double known = test->DischargeWaterlevel()->StaticWaterlevel();
    ASSERT_TRUE(std::isfinite(known));

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TWaterlevelPage *page = road.Window().PageWL;
    QListWidget *wells = page->LBWaterlevels;
    const QList<QListWidgetItem *> line =
        wells->findItems(pumped->Name() + QStringLiteral(" (Pumping Well)"), Qt::MatchExactly);
    ASSERT_EQ(line.size(), 1);
    QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, wells->visualItemRect(line.constFirst()).center());
    RoadWindow::Idle();
    ASSERT_EQ(page->ActiveWaterlevelList(), nullptr) << "choosing the well created its series";
    EXPECT_EQ(page->EditStaticWL->text().toDouble(), known) << "the known static level is offered";

    const std::size_t seen = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(FocusOn(page->GridWaterlevels));
    page->GridWaterlevels->SetCurrent(1, 1);
    // Return moves down its column: Left goes back to the row's time.
    for (const char *keys : {"30\t10.9\n<", "60\t11.0\n"})
        for (const char *k = keys; *k; ++k) {
            if (*k == '\t')
                ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
            else if (*k == '<')
                ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Left));
            else if (*k == '\n')
                ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
            else
                ASSERT_NO_FATAL_FAILURE(TypeKeys(QString(QLatin1Char(*k))));
        }
    EXPECT_EQ(road.Dialogs().size(), seen) << "no prompt broke into the typing";
    TTimeWaterlevel *levels = page->ActiveWaterlevelList();
    ASSERT_TRUE(levels && levels->Well() == pumped);
    EXPECT_EQ(levels->StaticWaterlevel(), known);
    ASSERT_EQ(levels->Count(), 2);
    EXPECT_EQ(levels->Point(0)->X(), 30);
    EXPECT_EQ(levels->Point(0)->Y(), 10.9);
    EXPECT_EQ(levels->Point(1)->X(), 60);
    EXPECT_EQ(levels->Point(1)->Y(), 11.0);
    road.AnswerNextDialog(QStringLiteral("No"));
}

// The extrapolation's Δt lies within its step, and a refused cell shows the
// value held before it; the dialog named the field and the range.
TEST(ExtrapolationRoadTest, AnIntervalBeyondItsStepIsRefusedAndTheCellKeepsTheValueHeld)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("step_drawdown_test.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *view = road.Find<QComboBox>("ComboDischargeDataType");
    ASSERT_NE(view, nullptr);
    if (view->currentIndex() != 1) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        road.Idle();
    }
    auto *extrapolate = road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
    ASSERT_TRUE(extrapolate && extrapolate->isVisible());
    struct TCase {
        QString Typed;
        bool Taken;
    };
    std::vector<std::pair<QString, QString>> seen; // typed, then shown
    std::vector<qsizetype> messages;
    QString duration;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *grid = dialog->findChild<TDataGrid *>(QStringLiteral("GridData"));
        ASSERT_NE(grid, nullptr);
        duration = grid->Grid().Cells(2, 1);
        for (const TCase &c : {TCase{QStringLiteral("10"), true}, TCase{QStringLiteral("500"), false},
                               TCase{QStringLiteral("abc"), false}, TCase{QStringLiteral("-5"), false}}) {
            const std::size_t before = road.Dialogs().size();
            if (!c.Taken)
                road.AnswerNextDialog(QStringLiteral("OK"));
            ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 5, 1, c.Typed));
            messages.push_back(qsizetype(road.Dialogs().size() - before));
            seen.emplace_back(c.Typed, grid->Grid().Cells(5, 1));
        }
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseClick(extrapolate, Qt::LeftButton);
    road.Idle();
    ASSERT_EQ(seen.size(), 4u);
    double steplength = 0;
    ASSERT_TRUE(TryStrToFloat(duration, steplength)) << duration.toStdString();
    ASSERT_LT(steplength, 500);
    EXPECT_EQ(seen[0].second, QStringLiteral("10"));
    EXPECT_EQ(messages[0], 0);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].first.toStdString());
        EXPECT_EQ(messages[i], 1) << "no message";
        EXPECT_EQ(seen[i].second, QStringLiteral("10")) << "the refused cell does not show the value held";
    }
    const auto &dialogs = road.Dialogs();
    bool named = false;
    for (const auto &d : dialogs)
        named = named || (d.Text.contains(QStringLiteral("500")) && d.Text.contains(duration));
    EXPECT_TRUE(named) << "no message names 500 and the step's duration";
    EXPECT_FALSE(road.Frame().IsChanged) << "Cancel left a change";
}

// The step example holds no water levels of the pumping well: the dialog's
// chart is empty and Refresh draws nothing. The dialog itself says why and
// where the levels are entered; once they are there, it says so no more.
TEST(ExtrapolationRoadTest, TheDialogSaysWhyItsChartIsEmpty)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("step_drawdown_test.rvn"));
    auto *test = dynamic_cast<TPumptest *>(road.Frame().Project->ActiveTest());
    ASSERT_TRUE(test && test->DischargeList()->Count() == 1);
    TWell *pumped = test->DischargeSeries(0)->Well();
    ASSERT_NE(pumped, nullptr);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *view = road.Find<QComboBox>("ComboDischargeDataType");
    ASSERT_NE(view, nullptr);
    if (view->currentIndex() != 1) {
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down); // "Discharge - Water Level"
        road.Idle();
    }
    auto *extrapolate = road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
    ASSERT_TRUE(extrapolate && extrapolate->isVisible());
    // The texts of the dialog's visible labels, after Refresh.
    const auto labelsShown = [&] {
        QStringList texts;
        road.AnswerNextDialog([&](QWidget *dialog) {
            auto *refresh = dialog->findChild<QPushButton *>();
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("Refresh"))
                    refresh = button;
            QTest::mouseClick(refresh, Qt::LeftButton);
            RoadWindow::Idle();
            for (QLabel *label : dialog->findChildren<QLabel *>())
                if (label->isVisible())
                    texts << label->text();
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(extrapolate, Qt::LeftButton);
        road.Idle();
        return texts.join(QLatin1Char('\n'));
    };
    const QString said = labelsShown();
    EXPECT_TRUE(said.contains(QStringLiteral("\"%1\" has no water levels").arg(pumped->Name()))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("\"Water levels\" page"))) << said.toStdString();

    // The pumping well's levels entered on that page: the dialog draws them
    // and says nothing of missing levels.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TWaterlevelPage *page = road.Window().PageWL;
    QListWidget *wells = page->LBWaterlevels;
    const QList<QListWidgetItem *> line =
        wells->findItems(pumped->Name() + QStringLiteral(" (Pumping Well)"), Qt::MatchExactly);
    ASSERT_EQ(line.size(), 1);
    QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, wells->visualItemRect(line.constFirst()).center());
    RoadWindow::Idle();
    ASSERT_EQ(page->PendingWell(), pumped);
    ASSERT_NO_FATAL_FAILURE(FocusOn(page->EditStaticWL));
    QTest::keyClick(page->EditStaticWL, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    QApplication::clipboard()->setText(QStringLiteral("1\t10.5\n10\t10.8\n100\t11.1"));
    ASSERT_NO_FATAL_FAILURE(FocusOn(page->GridWaterlevels));
    page->GridWaterlevels->SetCurrent(1, 1);
    ASSERT_NO_FATAL_FAILURE(road.Trigger("EditPaste"));
    TTimeWaterlevel *levels = page->ActiveWaterlevelList();
    ASSERT_TRUE(levels && levels->Well() == pumped);
    ASSERT_EQ(levels->Count(), 3);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    const QString after = labelsShown();
    EXPECT_FALSE(after.contains(QStringLiteral("no water levels"))) << after.toStdString();
}
