// Every unit the user can choose, with and without "Convert existing
// values": after each choice every field, caption and cell shows the value
// the project holds, in the unit now in force, and a number typed is read
// in the unit shown.
//
// The sweep finds the unit choices by walking the window: every unit combo
// box the test page shows for the test of each example, and every unit of
// the options' default units. After each choice it checks two things:
//  - every visible number field bound to a value shows that value as its
//    field formats it now (the held value in the unit in force);
//  - the test page shows what it shows when it shows the test afresh (its
//    captions with units, its fields and the cells of the wells grid).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/lugeon_test.h"
#include "controls/data_grid.h"
#include "controls/data_grid_model.h"
#include "controls/typed_number_check.h"
#include "datapages/lugeon_groups.h"
#include "datapages/project_test_page.h"
#include "model/project.h"
#include "model/units.h"
#include "support/field_sweep.h"
#include "support/road_window.h"

namespace {

// What the widgets of a page show: captions, field texts, the chosen items
// and the cells of its grids, by widget (and cell), with the name a user
// would give it.
struct TSeen {
    QString Name, Text;
};
using TShown = QHash<QString, TSeen>;

TShown ShownOn(QWidget *page)
{
    TShown shown;
    const auto add = [&shown](QWidget *w, const QString &text, const QString &part = QString()) {
        shown.insert(QString::number(reinterpret_cast<quintptr>(w), 16) + part,
                     {SweptFieldName(w) + part, text});
    };
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, label->text());
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(w, group->title());
        else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !qobject_cast<QAbstractItemView *>(w->parentWidget()))
            add(w, edit->text());
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            add(w, combo->currentText());
        else if (auto *grid = qobject_cast<TDataGrid *>(w)) {
            const TDataGridModel &cells = grid->Grid();
            for (int row = 0; row < cells.RowCountAll(); ++row)
                for (int col = 0; col < cells.ColCount(); ++col)
                    if (!grid->isColumnHidden(col))
                        add(w, cells.Cells(col, row), QStringLiteral(" cell %1,%2").arg(col).arg(row));
        }
    }
    return shown;
}

// The faults of the invariant after the act: fields that do not show what
// they hold, and texts of the test page that differ from the page showing
// the test afresh.
QStringList ShownIsHeld(RoadWindow &road)
{
    QStringList faults;
    RoadWindow::Idle();
    for (QLineEdit *edit : road.Window().findChildren<QLineEdit *>()) {
        if (!edit->isVisible())
            continue;
        if (const std::optional<QString> held = HeldNumberText(edit); held && edit->text() != *held)
            faults << QStringLiteral("%1 shows \"%2\", holds \"%3\"").arg(SweptFieldName(edit), edit->text(), *held);
    }
    TProjectTestPage *page = road.Window().PagePT;
    if (page->isVisible()) {
        const TShown before = ShownOn(page);
        // The test shown again, as the tests list shows it when it is chosen.
        road.Window().SetProjectControls();
        RoadWindow::Idle();
        const TShown afresh = ShownOn(page);
        for (auto it = afresh.cbegin(); it != afresh.cend(); ++it)
            if (const auto was = before.constFind(it.key()); was != before.cend() && was->Text != it->Text)
                faults << QStringLiteral("%1 showed \"%2\", shows \"%3\" afresh").arg(it->Name, was->Text, it->Text);
    }
    return faults;
}

// Chooses the item of the combo box as a user does: opens its list, goes
// to the item and presses Enter.
void ChooseItem(QComboBox *combo, int index)
{
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); })) << "the list did not open";
    list->setCurrentIndex(list->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); })) << "the list stayed open";
    RoadWindow::Idle();
    ASSERT_EQ(combo->currentIndex(), index);
}

void SetConvert(RoadWindow &road, bool convert)
{
    QCheckBox *box = road.Window().PagePT->CBoxConvertUnits;
    if (box->isChecked() != convert)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    ASSERT_EQ(box->isChecked(), convert);
}

// The visible unit combo boxes of the test page.
std::vector<QComboBox *> UnitCombos(RoadWindow &road)
{
    std::vector<QComboBox *> combos;
    for (QComboBox *combo : road.Window().PagePT->GBoxUnits->findChildren<QComboBox *>())
        if (combo->isVisible() && combo->isEnabled())
            combos.push_back(combo);
    return combos;
}

// The report of the faults: how many, and the first few.
std::string Report(const QStringList &faults)
{
    return QStringLiteral("%1 faults, the first:\n%2")
        .arg(faults.size())
        .arg(faults.mid(0, 12).join(QLatin1Char('\n')))
        .toStdString();
}

} // namespace

TEST(UnitChangeSweepRoad, EveryUnitChoiceOfTheTestPageShowsTheHeldValuesInTheUnitInForce)
{
    for (const QString &example : RoadWindow::ExampleFiles()) {
        SCOPED_TRACE(example.toStdString());
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
        ASSERT_TRUE(ShownIsHeld(road).isEmpty()) << "before any change: " << Report(ShownIsHeld(road));
        const std::vector<QComboBox *> combos = UnitCombos(road);
        ASSERT_GE(combos.size(), 2u);
        QStringList faults;
        for (const bool convert : {true, false}) {
            ASSERT_NO_FATAL_FAILURE(SetConvert(road, convert));
            for (QComboBox *combo : combos) {
                const int first = combo->currentIndex();
                // Each choice in turn, then the one from before.
                for (int step = 1; step <= combo->count(); ++step) {
                    const int index = (first + step) % combo->count();
                    ASSERT_NO_FATAL_FAILURE(ChooseItem(combo, index));
                    for (const QString &fault : ShownIsHeld(road))
                        faults << QStringLiteral("%1 → %2%3: %4")
                                      .arg(SweptFieldName(combo), combo->itemText(index),
                                           convert ? QStringLiteral(" (converted)") : QString(), fault);
                }
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << Report(faults);
        // Every other page shows its fields in the units now in force too.
        for (const TMainPage page : {TMainPage::Discharge, TMainPage::WL, TMainPage::WDTest, TMainPage::Ana,
                                     TMainPage::Siteplan}) {
            if (!road.Window().PageControlMain->isTabVisible(static_cast<int>(page)))
                continue;
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(page));
            const QStringList seen = ShownIsHeld(road);
            EXPECT_TRUE(seen.isEmpty()) << "page " << static_cast<int>(page) << ": " << Report(seen);
        }
    }
}

TEST(UnitChangeSweepRoad, EveryDefaultUnitOfTheOptionsLeavesTheShownValuesAsHeld)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    QStringList faults;
    // The options' unit lists, found in the dialog: how many and how long.
    std::vector<int> counts;
    road.AnswerNextDialog([&counts](QWidget *dialog) {
        for (QGroupBox *group : dialog->findChildren<QGroupBox *>())
            if (group->title().remove(QLatin1Char('&')) == QStringLiteral("Default Units"))
                for (QComboBox *combo : group->findChildren<QComboBox *>())
                    counts.push_back(combo->count());
        qobject_cast<QDialog *>(dialog)->reject();
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ToolsOptions")));
    ASSERT_GE(counts.size(), 6u) << "the options show no default units";
    for (size_t which = 0; which < counts.size(); ++which)
        for (int index = 0; index < counts[which]; ++index) {
            QString chosen;
            road.AnswerNextDialog([which, index, &chosen](QWidget *dialog) {
                std::vector<QComboBox *> combos;
                for (QGroupBox *group : dialog->findChildren<QGroupBox *>())
                    if (group->title().remove(QLatin1Char('&')) == QStringLiteral("Default Units"))
                        for (QComboBox *combo : group->findChildren<QComboBox *>())
                            combos.push_back(combo);
                QPushButton *ok = nullptr;
                for (QPushButton *button : dialog->findChildren<QPushButton *>())
                    if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("OK"))
                        ok = button;
                if (which >= combos.size() || !ok) {
                    ADD_FAILURE() << "the options changed their units";
                    qobject_cast<QDialog *>(dialog)->reject();
                    return;
                }
                // Chosen from the list's page of the dialog, then OK.
                combos[which]->setCurrentIndex(index);
                chosen = SweptFieldName(combos[which]) + QStringLiteral(" → ") + combos[which]->currentText();
                QTest::mouseClick(ok, Qt::LeftButton);
            });
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ToolsOptions")));
            for (const QString &fault : ShownIsHeld(road))
                faults << chosen + QStringLiteral(": ") + fault;
        }
    EXPECT_TRUE(faults.isEmpty()) << Report(faults);
}

TEST(UnitChangeSweepRoad, LugeonTopFollowsTheDimensionsUnitAndATypedNumberIsReadInIt)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    TProjectTestPage *page = road.Window().PagePT;
    TLugeonTest *test = road.Frame().Project->ActiveLT();
    ASSERT_NE(test, nullptr);
    auto *top = road.Find<QLineEdit>(QStringLiteral("EdtTop"));
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(test->IntervalTop(), 20.0);
    ASSERT_EQ(test->Unit_L(), Units::m);
    const auto choose = [page](TConvType unit) {
        ChooseItem(page->ComboBoxLength, page->ComboBoxLength->findData(unit));
    };
    // mm without converting: the numbers stay, their unit changes.
    ASSERT_NO_FATAL_FAILURE(SetConvert(road, false));
    ASSERT_NO_FATAL_FAILURE(choose(Units::mm));
    EXPECT_EQ(test->IntervalTop(), 20.0);
    // ft, converting: 20 mm are 0.0656 ft, shown as 0.066.
    ASSERT_NO_FATAL_FAILURE(SetConvert(road, true));
    ASSERT_NO_FATAL_FAILURE(choose(Units::ft));
    EXPECT_NEAR(test->IntervalTop(), 0.0656168, 1e-6);
    auto *groups = page->findChild<TLugeonGroups *>();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->LblTop->text(), QStringLiteral("Top [ft]"));
    EXPECT_EQ(groups->LblBottom->text(), QStringLiteral("Bottom [ft]"));
    EXPECT_EQ(top->text(), QStringLiteral("0.066")); // lengths show three decimals
    const QStringList faults = ShownIsHeld(road);
    EXPECT_TRUE(faults.isEmpty()) << Report(faults);
    // A number typed there is read in ft.
    top->setFocus(Qt::OtherFocusReason);
    top->selectAll();
    QTest::keyClicks(top, QStringLiteral("0.05"));
    QTest::keyClick(top, Qt::Key_Tab);
    RoadWindow::Idle();
    EXPECT_EQ(test->Unit_L(), Units::ft);
    EXPECT_DOUBLE_EQ(test->IntervalTop(), 0.05);
}
