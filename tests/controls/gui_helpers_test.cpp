/*
 * Checks GUI helpers one at a time: rounded scaling from 96 dpi, a scoped override cursor, the
 * drop-down of a tool button, range messages and a number field bound to a line edit. The
 * arithmetic and range tests walk tables of input and expected result. The cursor and menu tests
 * read back state from live Qt objects, and the bound field works through callbacks on a local
 * variable while ScriptedPrompts gathers the refusal messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"
#include "support/scripted_prompts.h"

#include <QLineEdit>
#include <QTest>
#include <cmath>

TEST(GuiHelpers, MulDivRoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    // A zero divisor answers -1 instead of dividing, as the case 1, 1, 0 pins down.
    for (const Case c : {Case{21, 144, 96, 32}, // 31.5
                         Case{3, 144, 96, 5},   // 4.5: away from zero, not to even
                         Case{-3, 144, 96, -5},
                         Case{10, 120, 96, 13}, // 12.5
                         Case{7, 96, 96, 7},
                         Case{1, 1, 0, -1},
                         Case{100000, 100000, 1000, 10000000}}) // product beyond 32 bits
        EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(GuiHelpers, ScalingFor96Dpi)
{
    EXPECT_EQ(ScaleByPPI(21, 144), 32);
    EXPECT_EQ(ScaleByPPI(30, 120), 38); // 37.5
    // Widgets are laid out in logical pixels, so the screen form is the identity.
    for (int v : {0, 2, 3, 21, 250})
        EXPECT_EQ(ScaleByScreenPPI(v), v);
}

TEST(GuiHelpers, CursorScopeRestoresOnExceptionAndNests)
{
    // The override cursor belongs to the whole application, so one left over from earlier would
    // spoil the null checks below.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        TMyCursor cursor(Qt::WaitCursor);
        EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
        // Unwinding destroys cursor before the handler is entered, which is what takes the wait
        // cursor off again.
        throw std::runtime_error("failed work");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    {
        TMyCursor outer(Qt::WaitCursor);
        {
            TMyCursor inner;
            EXPECT_EQ(ScreenCursor(), Qt::WaitCursor); // nothing set yet
            inner.SetCursor(Qt::BusyCursor);
            inner.SetCursor(Qt::CrossCursor); // changes, does not stack
            EXPECT_EQ(ScreenCursor(), Qt::CrossCursor);
        }
        // Had the second SetCursor pushed another cursor, one restore would leave the busy cursor
        // here instead of the outer wait cursor.
        EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(GuiHelpers, ToolButtonDropDownOnlyOnAToolbar)
{
    // Passes by returning: a null button must be accepted without a crash.
    ShowToolButtonDropDown(nullptr);

    QMenu menu;
    int shown = 0;
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        ++shown;
        // aboutToShow comes before the menu is visible, so the close is queued to run once events
        // are handled again; an open popup could otherwise hold up the test.
        QTimer::singleShot(0, &menu, [&] { menu.close(); });
    });

    QToolButton loose;
    loose.setMenu(&menu);
    ShowToolButtonDropDown(&loose);
    EXPECT_EQ(shown, 0);

    QToolBar bar;
    auto *button = new QToolButton(&bar);
    bar.addWidget(button);
    button->setMenu(&menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    bar.show();
    ShowToolButtonDropDown(button);
    EXPECT_EQ(shown, 1);
}

// Every ranged field refuses a number outside its range by one rule: the
// message names the field, the number and the range.
TEST(GuiHelpers, ARangeProblemNamesTheFieldTheNumberAndTheRange)
{
    struct Case {
        TNumberRange Range;
        double Value;
        const char *Text, *Wording; // Wording empty: inside the range
    };
    // Between includes its ends (30 passes), while Positive and Below leave out their bound (0 and
    // 5 are refused). Not-a-number passes, so a missing value is not a range problem.
    const Case cases[] = {
        {TNumberRange::Between(1, 30), 99, "99", "between 1 and 30"},
        {TNumberRange::Between(1, 30), 0, "0", "between 1 and 30"},
        {TNumberRange::Between(1, 30), 30, "30", ""},
        {TNumberRange::Positive(), 0, "0", "greater than 0"},
        {TNumberRange::Positive(), -0.1, "-0.1", "greater than 0"},
        {TNumberRange::Positive(), 1e-300, "1e-300", ""},
        {TNumberRange::NotNegative(), 0, "0", ""},
        {TNumberRange::NotNegative(), -2, "-2", "at least 0"},
        {TNumberRange::Below(5), 5, "5", "less than 5"},
        {TNumberRange::Positive(), std::nan(""), "", ""}, // a missing value
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        const QString problem = RangeProblem(QStringLiteral("Steps"), QString::fromLatin1(c.Text), c.Value, c.Range);
        if (*c.Wording == 0) {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
            continue;
        }
        EXPECT_TRUE(problem.startsWith(QStringLiteral("Steps: ") + QString::fromLatin1(c.Text))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromLatin1(c.Wording))) << problem.toStdString();
    }
}

// A bound number field stores what is typed key by key only inside its
// range; a number outside it is refused when the edit is left, the value
// from before the typing is stored again and shows.
TEST(GuiHelpers, ABoundFieldRefusesANumberOutsideItsRangeAndShowsTheStoredValue)
{
    ScriptedPrompts prompts;
    double stored = 10;
    int stores = 0;
    QLineEdit edit;
    TNumberField field{[] { return QStringLiteral("Thickness"); },
                       [&]() -> std::optional<double> { return stored; },
                       [&](double v) { stored = v, ++stores; },
                       [](double v) { return QString::number(v); },
                       {}};
    field.Range = TNumberRange::Positive();
    BindNumberField(&edit, field);
    edit.setText(QStringLiteral("10"));
    // No prefix of these texts is a number above 0 ("-", then "-5"), so nothing may be stored at
    // any key.
    for (const char *text : {"-5", "0"}) {
        SCOPED_TRACE(text);
        // Leaving the edit stores the old value again, which counts as a store, so each round
        // starts from zero.
        stores = 0;
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromLatin1(text));
        EXPECT_EQ(stores, 0) << "a number outside the range was stored";
        // The edit is never shown and has no focus to lose, so the signal is emitted by hand.
        emit edit.editingFinished();
        EXPECT_EQ(stored, 10);
        EXPECT_EQ(edit.text(), QStringLiteral("10"));
        ASSERT_FALSE(prompts.Messages.empty());
        EXPECT_TRUE(prompts.Messages.back().Text.contains(QStringLiteral("Thickness")) &&
                    prompts.Messages.back().Text.contains(QString::fromLatin1(text)))
            << prompts.Messages.back().Text.toStdString();
    }
    // The refusals above have already filled the list, so the accepted number is checked by the
    // count not growing.
    const size_t messages = prompts.Messages.size();
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("2.5"));
    emit edit.editingFinished();
    EXPECT_EQ(stored, 2.5);
    EXPECT_EQ(prompts.Messages.size(), messages);
}
