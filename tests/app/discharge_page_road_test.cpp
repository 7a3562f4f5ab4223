// The discharge page of the step example, driven as a user drives it:
// "Extrapolate..." opens with every pumping step of the test, and Cancel
// leaves the project as it was; the view lists show their whole entries.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionComboBox>

#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <cmath>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "analysis/pumptest.h"
#include "app/language.h"
#include "datapages/discharge_page.h"
#include "model/data_series.h"
#include "model/project.h"
#include "controls/data_grid.h"
#include "support/chart_read_back.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/translations_found.h"

TEST(DischargePageRoad, ExtrapolateOpensWithEveryStepAndCancelChangesNothing)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    TPumptest *test = road.Frame().Project->ActivePT();
    ASSERT_NE(test, nullptr);
    const int pairs = test->DischargeWaterlevel()->Count();
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    // The pairs of discharge and water level, chosen with the keyboard.
    auto *view = road.Find<QComboBox>(QStringLiteral("ComboDischargeDataType"));
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    RoadWindow::Idle();
    ASSERT_EQ(view->currentIndex(), 1);
    EXPECT_FALSE(road.Frame().IsChanged) << "showing the pairs changes nothing";

    auto *extrapolate = road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
    ASSERT_NE(extrapolate, nullptr);
    ASSERT_TRUE(extrapolate->isVisible() && extrapolate->isEnabled());
    int steps = -1, most = -1;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *count = dialog->findChild<QSpinBox *>(QStringLiteral("EditNumberQ"));
        ASSERT_NE(count, nullptr);
        steps = count->value();
        most = count->maximum();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(extrapolate, Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_EQ(road.Dialogs().back().ClassName, QStringLiteral("TDlgQWL"));
    EXPECT_EQ(steps, 4) << "the example pumps in four steps";
    EXPECT_EQ(most, 4);
    EXPECT_FALSE(road.Frame().IsChanged) << "Cancel changes nothing";
    EXPECT_EQ(test->DischargeWaterlevel()->Count(), pairs);
}

// Pumping example: the first rate typed 0 leaves the well pumping nothing,
// its rates all equal. Leaving the page is refused with the rate named,
// before the question that would merge the equal rates: nothing is asked,
// no row is removed, and the row named is the row the grid shows.
TEST(DischargePageRoad, ARateRefusedIsNamedBeforeEqualRatesAreMerged)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    TPumptest *pt = road.Frame().Project->ActivePT();
    ASSERT_NE(pt, nullptr);
    TTimeDischarge *rates = pt->DischargeSeries(0);
    TDataGrid *grid = road.Window().PageDischarge->GridDischarge;
    const int first = grid->Grid().FixedRows();
    const QString time = grid->Grid().Cells(1, first);
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 2, first, QStringLiteral("0")));
    const int count = rates->Count();
    ASSERT_GE(count, 2);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(rates->Point(i)->Y(), 0) << "the example pumps at another rate in row " << i + 1;

    const size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    QTabBar *bar = road.Window().PageControlMain->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(static_cast<int>(TMainPage::WL)).center());
    RoadWindow::Idle();
    const QStringList messages = road.MessagesSince(seen);
    ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("The discharge rate must be greater than 0.")))
        << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("Row 1 "))) << messages.front().toStdString();
    EXPECT_TRUE(messages.front().contains(QStringLiteral("(time %1 ").arg(time))) << messages.front().toStdString();
    EXPECT_EQ(road.Window().ActivePage(), TMainPage::Discharge);
    EXPECT_EQ(rates->Count(), count) << "a row was removed though the page was not left";
    EXPECT_EQ(grid->Grid().Cells(1, first), time);
}

// "Number of pumping steps" of the extrapolation (1 to 4 in the step
// example): "99" typed key by key is read whole when the typing ends. The
// message names "99" and the range, and the box shows the count it held;
// a count inside the range typed after it is taken.
TEST(DischargePageRoad, ExtrapolationStepsReadTheTypedCountWhole)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *view = road.Find<QComboBox>(QStringLiteral("ComboDischargeDataType"));
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    RoadWindow::Idle();
    auto *extrapolate = road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
    ASSERT_NE(extrapolate, nullptr);
    int held = -1, after = -1, later = -1;
    QString shown;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *count = dialog->findChild<QSpinBox *>(QStringLiteral("EditNumberQ"));
        ASSERT_NE(count, nullptr);
        held = count->value();
        count->setFocus();
        RoadWindow::Idle();
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        road.AnswerNextDialog(QStringLiteral("OK"));
        for (const char key : {'9', '9'}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            RoadWindow::Idle();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        RoadWindow::Idle();
        after = count->value();
        shown = count->text();
        count->setFocus();
        RoadWindow::Idle();
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(count, '2');
        QTest::keyClick(count, Qt::Key_Tab);
        RoadWindow::Idle();
        later = count->value();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(extrapolate, Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_EQ(road.Dialogs().size(), 2u) << "99 was taken or cut without a word";
    const QString message = road.Dialogs().back().Text;
    EXPECT_TRUE(message.contains(QStringLiteral("99")) && message.contains(QStringLiteral("4")) &&
                message.contains(QStringLiteral("Number of pumping steps")))
        << message.toStdString();
    EXPECT_EQ(after, held);
    EXPECT_EQ(shown, QString::number(held));
    EXPECT_EQ(later, 2);
}

// The view lists above the grid show the whole text of every entry, at the
// window's usual size and its smallest, in English and German, and never
// make the window wider than asked.
TEST(DischargePageRoad, TheViewListsShowTheirWholeEntriesInEveryLanguageAndSize)
{
    TTranslationsFound englishAgain;
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    TDischargePage *page = road.Window().PageDischarge;
    // The pairs of discharge and water level show both lists.
    page->ComboDischargeDataType->setFocus();
    QTest::keyClick(page->ComboDischargeDataType, Qt::Key_Down);
    RoadWindow::Idle();
    ASSERT_TRUE(page->ComboAltDis->isVisible());
    for (const char *language : {"en", "de"}) {
        for (QAction *item : road.Window().Language1->actions())
            if (item->data().toString() == QLatin1String(language))
                item->trigger();
        RoadWindow::Idle();
        ASSERT_EQ(Languages().Current(), QLatin1String(language));
        for (const QSize size : {QSize(1089, 739), QSize(700, 500)}) {
            SCOPED_TRACE(std::string(language) + " at " + std::to_string(size.width()) + " x " +
                         std::to_string(size.height()));
            road.Window().resize(size);
            QTest::qWait(50);
            RoadWindow::Idle();
            EXPECT_EQ(road.Window().width(), size.width()) << "the page widened the window";
            for (QComboBox *list : {page->ComboDischargeDataType, page->ComboAltDis}) {
                QStyleOptionComboBox option;
                option.initFrom(list);
                option.frame = list->hasFrame();
                option.editable = false;
                const int room =
                    list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                        .width();
                for (int i = 0; i < list->count(); ++i)
                    EXPECT_GE(room, list->fontMetrics().horizontalAdvance(list->itemText(i)))
                        << list->objectName().toStdString() << " cuts \"" << list->itemText(i).toStdString() << '"';
                EXPECT_TRUE(list->visibleRegion().boundingRect().width() == list->width())
                    << list->objectName().toStdString() << " lies partly outside the page";
            }
        }
    }
}

// Pumping example, variable rates: a time typed without its rate, then a
// click on "Constant". The constant rate greys the grid, so the half row
// is not left in it to be refused later by every tab and Save: a question
// names the row; No keeps the variable rates with the row to complete,
// Yes clears it and takes the constant rate, and the pages change freely.
TEST(DischargePageRoad, ConstantRateAsksToClearARowNotYetTaken)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    TPumptest *pt = road.Frame().Project->ActivePT();
    ASSERT_NE(pt, nullptr);
    TTimeDischarge *rates = pt->DischargeSeries(0);
    ASSERT_FALSE(rates->Constant());
    const int count = rates->Count();
    TDataGrid *grid = road.Window().PageDischarge->GridDischarge;
    const int row = grid->Grid().FixedRows() + count;
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 1, row, QStringLiteral("9999"), Qt::Key_Tab));
    if (grid->IsEditing()) {
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Escape));
    }
    ASSERT_EQ(grid->Grid().Cells(1, row), QStringLiteral("9999"));
    QRadioButton *constant = road.Window().PageDischarge->RBConstantRate;
    QRadioButton *variable = road.Window().PageDischarge->RBVariableRate;

    size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("No"));
    QTest::mouseClick(constant, Qt::LeftButton);
    RoadWindow::Idle();
    QStringList messages = road.MessagesSince(seen);
    ASSERT_EQ(messages.size(), 1) << "no question before the grid is greyed";
    EXPECT_TRUE(messages.front().contains(QStringLiteral("Row %1 ").arg(row))) << messages.front().toStdString();
    EXPECT_TRUE(variable->isChecked()) << "No keeps the variable rates";
    EXPECT_FALSE(rates->Constant());
    EXPECT_TRUE(grid->isEnabled()) << "the row to complete stays where it can be typed";
    EXPECT_EQ(grid->Grid().Cells(1, row), QStringLiteral("9999"));

    seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("Yes"));
    QTest::mouseClick(constant, Qt::LeftButton);
    RoadWindow::Idle();
    messages = road.MessagesSince(seen);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("constant rate"))) << messages.front().toStdString();
    EXPECT_TRUE(constant->isChecked());
    EXPECT_TRUE(rates->Constant());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(grid->Grid().Cells(1, row).isEmpty()) << "Yes clears the row not yet taken";
    EXPECT_EQ(rates->Count(), count) << "the rates taken stay for a switch back";

    // No row of the greyed grid stops a command now (the constant rate
    // still to be typed is asked for in its own field).
    seen = road.Dialogs().size();
    EXPECT_TRUE(road.Window().PageDischarge->RefuseIncompleteRow(true));
    EXPECT_EQ(road.Dialogs().size(), seen);
}

namespace {

// The data lines the discharge chart draws now: the lines of the width its
// rates are drawn with.
int RateLinesDrawn(RoadWindow &road)
{
    const TChartReadBack drawn(road.Window().PageDischarge->VXChartDischarge);
    int lines = 0;
    for (const TReadBackCanvas::TShape &line : drawn.Canvas.Lines)
        lines += line.PenWidth >= 2 ? 1 : 0;
    return lines;
}

} // namespace

// Pumping example, variable rates: a time typed without its rate, then
// "Constant" with Yes, the constant rate left empty. The chart draws no
// rate (not the greyed steps); Save refuses as leaving the page does,
// naming the well, with the focus in the constant-rate field and the file
// as it was; the rate typed there is then saved.
TEST(DischargePageRoad, AConstantRateNotGivenIsRefusedBySaveAsByLeavingAndChartedAsNone)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    const QString path = road.Frame().Filename;
    const auto fileBytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes();
    TDischargePage *page = road.Window().PageDischarge;
    TTimeDischarge *rates = road.Frame().Project->ActivePT()->DischargeSeries(0);
    ASSERT_FALSE(rates->Constant());
    EXPECT_GT(RateLinesDrawn(road), 0) << "the variable rates are not drawn";
    TDataGrid *grid = page->GridDischarge;
    const int row = grid->Grid().FixedRows() + rates->Count();
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 1, row, QStringLiteral("900"), Qt::Key_Tab));
    if (grid->IsEditing()) {
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Escape));
    }
    road.AnswerNextDialog(QStringLiteral("Yes"));
    QTest::mouseClick(page->RBConstantRate, Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_TRUE(rates->Constant());
    ASSERT_TRUE(std::isnan(rates->ConstantRate()));
    EXPECT_EQ(RateLinesDrawn(road), 0) << "the chart draws rates the page does not hold";

    const QString well = rates->Well()->Name();
    for (const char *act : {"Save", "a page tab"}) {
        SCOPED_TRACE(act);
        const size_t seen = road.Dialogs().size();
        road.AnswerNextDialog(QStringLiteral("OK"));
        if (QByteArray(act) == "Save") {
            road.Action(QStringLiteral("FileSave"))->trigger();
        } else {
            QTabBar *bar = road.Window().PageControlMain->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(static_cast<int>(TMainPage::WL)).center());
        }
        RoadWindow::Idle();
        const QStringList messages = road.MessagesSince(seen);
        ASSERT_EQ(messages.size(), 1) << "no refusal";
        EXPECT_TRUE(messages.front().contains(QStringLiteral("constant pumping rate")) && messages.front().contains(well))
            << messages.front().toStdString();
        EXPECT_EQ(road.Window().ActivePage(), TMainPage::Discharge);
        EXPECT_TRUE(fileBytes() == before) << "the file was written";
        EXPECT_EQ(page->window()->focusWidget(), page->EditConstantRate) << "the focus is not where the rate is typed";
        page->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([page] { return page->EditConstantRate->hasFocus(); }));
    }

    ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("12")));
    const size_t seen = road.Dialogs().size();
    road.Action(QStringLiteral("FileSave"))->trigger();
    RoadWindow::Idle();
    EXPECT_EQ(road.Dialogs().size(), seen);
    EXPECT_FALSE(fileBytes() == before) << "the rate typed was not saved";
    EXPECT_EQ(rates->ConstantRate(), 12);
    EXPECT_GT(RateLinesDrawn(road), 0) << "the constant rate is not drawn";
}
