// The date and time fields of the window as main() builds it: the test's
// start date and time, the Lugeon test's analysis date and the analysis
// header's date, each typed into key by key as a user types, after a click
// and over the whole text, finished with Tab. After every act the field
// shows what the project holds (read again after leaving the page and
// coming back), a text that makes no date or time is refused with a message
// that names it, and Tab through a field without typing leaves the project
// unchanged.
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

#include "app/form_main.h"
#include "app/main_frame.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

namespace {

struct TField {
    const char *Example;
    TMainPage Page, Other;
    const char *Name; // the edit's object name
};

QDateTimeEdit *FindField(RoadWindow &road, const TField &f)
{
    return road.Window().findChild<QDateTimeEdit *>(QString::fromLatin1(f.Name));
}

// The field's text once the page was left and shown again: what the
// project holds, as the page shows it.
QString HeldText(RoadWindow &road, const TField &f)
{
    road.ShowPage(f.Other);
    road.ShowPage(f.Page);
    RoadWindow::Idle();
    QDateTimeEdit *edit = FindField(road, f);
    return edit ? edit->text() : QString();
}

// Keys typed as on a keyboard: a character that needs Shift (":" on the
// common layouts) comes after a press of Shift alone, which the field sees
// as a key of its own.
void TypeLikeAKeyboard(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        if (c == QLatin1Char(':')) {
            QTest::keyPress(focus, Qt::Key_Shift);
            QTest::keyClick(focus, c.toLatin1(), Qt::ShiftModifier);
            QTest::keyRelease(focus, Qt::Key_Shift);
        } else {
            QTest::keyClick(focus, c.toLatin1());
        }
    }
}

// A click into the field's first part, then the whole text selected when
// asked, the keys typed and Tab.
void TypeInto(QDateTimeEdit *edit, const QString &text, bool selectAll)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QLineEdit *line = edit->findChild<QLineEdit *>();
    ASSERT_NE(line, nullptr);
    const int x = line->contentsRect().left() + 2 + line->fontMetrics().horizontalAdvance(QStringLiteral("1"));
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
    RoadWindow::Idle();
    if (selectAll) {
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_A, Qt::ControlModifier));
    }
    if (!text.isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(TypeLikeAKeyboard(text));
    }
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    RoadWindow::Idle();
    QTest::qWait(20);
    RoadWindow::Idle();
}

} // namespace

TEST(DateTimeFieldsRoad, EachFieldShowsWhatTheProjectHoldsAfterEveryTypedText)
{
    const TField fields[] = {
        {"pumping_test_recovery.rvn", TMainPage::PT, TMainPage::WL, "DateTimePT"},
        {"pumping_test_recovery.rvn", TMainPage::PT, TMainPage::WL, "TimePicker"},
        {"lugeon_test.rvn", TMainPage::WDTest, TMainPage::PT, "WdAnalysisDate"},
        {"pumping_test_recovery.rvn", TMainPage::Ana, TMainPage::PT, "DTAna"},
    };
    struct Act {
        const char *Typed;
        bool SelectAll;
        bool DateTaken, TimeTaken; // taken by a date field, by a time field
        const char *DateShown, *TimeShown; // what a taken text shows
    };
    const Act acts[] = {
        {"2024-05-14", true, true, false, "14", ""},
        {"31.02.2020", true, false, false, "", ""},
        {"2024-05-14", false, true, false, "14", ""},
        {"07:08:09", true, false, true, "", "07:08:09"},
        {"31.02.2020", false, false, false, "", ""},
        // A whole time over the selected text replaces every part, the
        // hour too; one that makes no time of day is refused.
        {"13:30:00", true, false, true, "", "13:30:00"},
        {"25:00:00", true, false, false, "", ""},
    };
    for (const TField &f : fields) {
        SCOPED_TRACE(f.Name);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QString::fromLatin1(f.Example)));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(f.Page));
        QDateTimeEdit *edit = FindField(road, f);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        const bool isTime = edit->displayedSections() & QDateTimeEdit::HourSection;

        // Tab through without typing: nothing changes, nothing is marked.
        const QString start = edit->text();
        ASSERT_FALSE(road.Frame().IsChanged);
        ASSERT_NO_FATAL_FAILURE(TypeInto(edit, QString(), false));
        EXPECT_EQ(edit->text(), start);
        EXPECT_FALSE(road.Frame().IsChanged) << "Tab through the field marked the project changed";
        EXPECT_EQ(HeldText(road, f), start);

        // A word: the field refuses its letters and keeps what is held.
        edit = FindField(road, f);
        road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(TypeInto(edit, QStringLiteral("abc"), true));
        road.DropPendingAnswers();
        EXPECT_EQ(edit->text(), HeldText(road, f));

        for (const Act &a : acts) {
            const QString typed = QString::fromLatin1(a.Typed);
            const bool taken = isTime ? a.TimeTaken : a.DateTaken;
            SCOPED_TRACE(typed.toStdString() + (a.SelectAll ? " over all" : " after a click"));
            edit = FindField(road, f);
            const QString before = edit->text();
            const size_t dialogs = road.Dialogs().size();
            if (!taken)
                road.AnswerNextDialog(QStringLiteral("OK"));
            ASSERT_NO_FATAL_FAILURE(TypeInto(edit, typed, a.SelectAll));
            road.DropPendingAnswers();
            const QString shown = edit->text();
            EXPECT_EQ(shown, HeldText(road, f)) << "the field shows what the project does not hold";
            if (taken) {
                EXPECT_EQ(road.Dialogs().size(), dialogs) << road.Dialogs().back().Text.toStdString();
                EXPECT_TRUE(shown.contains(QString::fromLatin1(isTime ? a.TimeShown : a.DateShown)))
                    << shown.toStdString();
            } else {
                EXPECT_EQ(shown, before) << "a refused text changed the field";
                ASSERT_EQ(road.Dialogs().size(), dialogs + 1) << "refused without a word";
                const QString message = road.Dialogs().back().Text;
                EXPECT_TRUE(message.contains(typed)) << message.toStdString();
                EXPECT_TRUE(message.contains(before)) << message.toStdString();
            }
        }
    }
}
