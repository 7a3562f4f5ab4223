// The side bars of the analysis page and the site map, typed into as a hand
// types, with every example open in the window as main() builds it. The
// sweep walks every row of each bar that takes typed text (edits, edits
// with a button, editable combo boxes), so a row added later is covered
// without a new test:
// - a word typed into a number row is refused: once the row is left it
//   shows the value in force again (or "Auto" where a word means the
//   automatic value, or the word in a row of free text such as a number
//   format), and leaving the page and coming back shows the same;
// - a valid value typed key by key, with a pause after every key, into an
//   emptied row is taken whole and shown: a number row takes a number next
//   to the one it showed, a text row takes "XYZ" typed in its middle;
//   leaving the row and the page shows the same; while the keys are typed
//   the row shows each key added to what was typed before, never a text
//   the row's owner wrote back, and the project takes nothing of it (the
//   map or chart is not drawn with a half-typed number) until the row is
//   left;
// - a number typed into a row that has a rule, far out of its range (and
//   one below it), does the same on Return as on leaving the row: the same
//   message, the same text shown and the same project;
// - after every row left, the project is marked changed exactly when the
//   bytes Save would write differ from those it was opened or saved with.
// The step test is swept once more with a well efficiency analysis added
// and saved, as its side bar has rows of its own.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <functional>
#include <vector>

#include "app/form_main.h"
#include "controls/typed_number_check.h"
#include "controls/vx_controlsbar.h"
#include "model/format_float.h"
#include "support/analysis_page_road.h"
#include "support/change_mark.h"
#include "support/field_sweep.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

namespace {

// The time a hand leaves between two keys: the window does its work.
void Pause()
{
    RoadWindow::Idle();
    QTest::qWait(5);
    RoadWindow::Idle();
}

// Each character pressed on the focused widget, with a pause after it;
// afterKey, when given, runs after each pause.
void TypeSlowly(const QString &text, const std::function<void()> &afterKey = {})
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, c.toLatin1());
        Pause();
        if (afterKey)
            afterKey();
    }
}

void PressSlowly(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
    Pause();
}

// A row of a bar, found again by its place: the owner may rebuild rows.
struct TRowPlace {
    int Panel = 0, Row = 0;
    QString Caption;
};

TVXCtrlRow *RowAt(TVXControlsbar *bar, const TRowPlace &place)
{
    if (place.Panel >= bar->Panels().Count())
        return nullptr;
    TVXCtrlRows &rows = bar->Panels().Items(place.Panel)->CtrlRows();
    return place.Row < rows.Count() ? rows.Items(place.Row) : nullptr;
}

bool TakesText(const QWidget *control)
{
    if (qobject_cast<const QLineEdit *>(control))
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(control);
    return combo && combo->isEditable();
}

// The rows of the bar a user can type into; collapsed panels are opened
// by a click on their header first.
std::vector<TRowPlace> TypedRows(TVXControlsbar *bar)
{
    std::vector<TRowPlace> places;
    for (int p = 0; p < bar->Panels().Count(); ++p) {
        TVXControlsPanel *panel = bar->Panels().Items(p);
        if (!panel->Visible())
            continue;
        if (!panel->Expanded()) {
            bar->ensureWidgetVisible(panel->Header());
            QTest::mouseClick(panel->Header(), Qt::LeftButton);
            RoadWindow::Idle();
            EXPECT_TRUE(panel->Expanded()) << panel->Header()->text().toStdString();
        }
        for (int r = 0; r < panel->CtrlRows().Count(); ++r) {
            const TVXCtrlRow *row = panel->CtrlRows().Items(r);
            if (row->Visible() && row->Control() && row->Control()->isEnabled() && TakesText(row->Control()))
                places.push_back({p, r, panel->Header()->text() + QStringLiteral(" / ") + row->CtrlLabel()->text()});
        }
    }
    return places;
}

bool IsNumber(const QString &text)
{
    double v = 0;
    return TryStrToFloat(text.trimmed(), v) && std::isfinite(v);
}

bool IsAuto(const QString &text) { return text.startsWith(QStringLiteral("Auto")); }

// A number next to the one shown: its last digit (before an exponent)
// one up, or one down from 9. An automatic size is the largest the paper
// gives, so the size next to it is one below: "Auto (180 mm)" gives 179.
QString NearbyNumber(QString text)
{
    if (IsAuto(text)) {
        const qsizetype open = text.indexOf(QLatin1Char('('));
        if (open < 0)
            return {};
        text = text.mid(open + 1).section(QLatin1Char(' '), 0, 0);
        bool whole = false;
        const int size = text.toInt(&whole);
        return whole && size > 1 ? QString::number(size - 1) : QString();
    }
    qsizetype end = text.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    if (end < 0)
        end = text.size();
    for (qsizetype i = end - 1; i >= 0; --i)
        if (text[i].isDigit()) {
            const int d = text[i].digitValue();
            text[i] = QChar(u'0' + (d < 9 ? d + 1 : d - 1));
            return text;
        }
    return {};
}

struct TBarCase {
    TMainPage Page;
    const char *Bar;
};
const TBarCase kBars[] = {{TMainPage::Ana, "BarAnalysis"}, {TMainPage::Siteplan, "BarMap"}};

class ControlsBarTyping : public ::testing::Test {
protected:
    // The bar's row takes the focus as a click on it gives it.
    void FocusRow(TVXControlsbar *bar, TVXCtrlRow *row)
    {
        bar->ensureWidgetVisible(row->Control());
        ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
    }

    // File > Save, so that the row typed into next starts from a project
    // that is not marked changed: a change it makes without the mark shows.
    void SaveNow()
    {
        ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileSave")));
        Mark.Take(Road);
        ASSERT_FALSE(Road.Frame().IsChanged) << "File > Save left the project marked changed";
    }

    // Tab: the focus goes on to the next control. The project is marked
    // changed exactly when it changed.
    void LeaveRow(const TRowPlace &place, const QString &typed)
    {
        ASSERT_NO_FATAL_FAILURE(PressSlowly(Qt::Key_Tab));
        Mark.Check(Road, place.Caption.toStdString() + ": typed " + typed.toStdString());
    }

    void LeaveAndReturn(TMainPage page)
    {
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::PT));
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
    }

    // What each row must show after the typing: checked once the row is
    // left, and again after leaving the page and coming back, when the
    // rows are filled from what is stored.
    struct TExpected {
        TRowPlace Place;
        QString Typed;
        QStringList Shown; // any of these
        QString Left;      // what the row showed once left
    };
    void CheckLeft(TVXControlsbar *bar, TExpected &e)
    {
        TVXCtrlRow *row = RowAt(bar, e.Place);
        ASSERT_NE(row, nullptr) << e.Place.Caption.toStdString();
        e.Left = row->AsString();
        EXPECT_TRUE(e.Shown.contains(e.Left))
            << "after leaving the row: " << e.Place.Caption.toStdString() << " typed \"" << e.Typed.toStdString()
            << "\" shows \"" << e.Left.toStdString() << "\", expected \""
            << e.Shown.join(QStringLiteral("\" or \"")).toStdString() << "\"";
    }
    void CheckStored(TVXControlsbar *bar, const std::vector<TExpected> &expected)
    {
        for (const TExpected &e : expected) {
            TVXCtrlRow *row = RowAt(bar, e.Place);
            ASSERT_NE(row, nullptr) << e.Place.Caption.toStdString();
            EXPECT_EQ(row->AsString(), e.Left)
                << "after leaving the page: " << e.Place.Caption.toStdString() << " typed \""
                << e.Typed.toStdString() << "\" showed \"" << e.Left.toStdString()
                << "\" once left, what is stored reads \"" << row->AsString().toStdString() << "\"";
        }
    }

    // Types a word into every number row of the bar, leaving each.
    void TypeWords(TMainPage page, const char *barName)
    {
        auto *bar = Road.Find<TVXControlsbar>(QString::fromLatin1(barName));
        ASSERT_NE(bar, nullptr);
        std::vector<TExpected> expected;
        for (const TRowPlace &place : TypedRows(bar)) {
            TVXCtrlRow *row = RowAt(bar, place);
            ASSERT_NE(row, nullptr);
            const QString before = row->AsString();
            if (!IsNumber(before) && !IsAuto(before) && !before.isEmpty())
                continue; // a text row: a word is a value
            ASSERT_NO_FATAL_FAILURE(SaveNow());
            ASSERT_NO_FATAL_FAILURE(FocusRow(bar, row));
            ASSERT_NO_FATAL_FAILURE(PressSlowly(Qt::Key_A, Qt::ControlModifier));
            ASSERT_NO_FATAL_FAILURE(TypeSlowly(QStringLiteral("abc")));
            // A row that refuses the word says so, naming it.
            const size_t pending = Road.PendingAnswers();
            const size_t seen = Road.Dialogs().size();
            Road.AnswerNextDialog(QStringLiteral("OK"));
            ASSERT_NO_FATAL_FAILURE(LeaveRow(place, QStringLiteral("abc")));
            if (Road.PendingAnswers() > pending)
                Road.DropPendingAnswers();
            if (Road.Dialogs().size() > seen) {
                EXPECT_TRUE(Road.Dialogs().back().Text.contains(QStringLiteral("abc")))
                    << Road.Dialogs().back().Text.toStdString();
            }
            // The row shows the value kept; a row that knows the automatic
            // value may switch to it, and a row of free text (a format)
            // takes the word.
            TExpected e{place, QStringLiteral("abc"), {before, QStringLiteral("abc")}, {}};
            if (row = RowAt(bar, place); row && IsAuto(row->AsString()))
                e.Shown << row->AsString();
            ASSERT_NO_FATAL_FAILURE(CheckLeft(bar, e));
            expected.push_back(e);
        }
        ASSERT_FALSE(expected.empty()) << barName << " has no number rows";
        ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(page));
        CheckStored(bar, expected);
    }

    // Types a valid value into every row of the bar, key by key.
    void TypeValues(TMainPage page, const char *barName)
    {
        auto *bar = Road.Find<TVXControlsbar>(QString::fromLatin1(barName));
        ASSERT_NE(bar, nullptr);
        std::vector<TExpected> expected;
        for (const TRowPlace &place : TypedRows(bar)) {
            TVXCtrlRow *row = RowAt(bar, place);
            ASSERT_NE(row, nullptr);
            const QString before = row->AsString();
            ASSERT_NO_FATAL_FAILURE(SaveNow());
            ASSERT_NO_FATAL_FAILURE(FocusRow(bar, row));
            TExpected e{place, {}, {}, {}};
            if (IsNumber(before) || IsAuto(before)) {
                // Emptied first, then the number typed.
                e.Typed = NearbyNumber(before);
                if (e.Typed.isEmpty())
                    continue; // "Auto" with no size: no number to start from
                ASSERT_NO_FATAL_FAILURE(PressSlowly(Qt::Key_A, Qt::ControlModifier));
                ASSERT_NO_FATAL_FAILURE(PressSlowly(Qt::Key_Backspace));
                QStringList keyByKey;
                bool takenWhileTyped = false;
                ASSERT_NO_FATAL_FAILURE(TypeSlowly(e.Typed, [&] {
                    if (TVXCtrlRow *typedInto = RowAt(bar, place))
                        keyByKey << typedInto->AsString();
                    takenWhileTyped = takenWhileTyped || ProjectBytes(Road) != Mark.Saved();
                }));
                EXPECT_FALSE(takenWhileTyped) << place.Caption.toStdString() << ": the project took a part of \""
                                              << e.Typed.toStdString() << "\" before the row was left";
                const QString rewritten = RewrittenUnderTheKeys(QString(), e.Typed, keyByKey);
                EXPECT_TRUE(rewritten.isEmpty()) << place.Caption.toStdString() << ": " << rewritten.toStdString();
                e.Shown = {e.Typed};
            } else if (!before.isEmpty()) {
                // "XYZ" in the middle of the text.
                const int middle = int(before.size() / 2);
                ASSERT_NO_FATAL_FAILURE(PressSlowly(Qt::Key_Home));
                for (int i = 0; i < middle; ++i)
                    ASSERT_NO_FATAL_FAILURE(PressSlowly(Qt::Key_Right));
                e.Typed = QStringLiteral("XYZ");
                ASSERT_NO_FATAL_FAILURE(TypeSlowly(e.Typed));
                e.Shown = {before.left(middle) + e.Typed + before.mid(middle)};
            } else {
                continue; // an empty row: no number or text to start from
            }
            // While the row is typed into it shows what was typed.
            row = RowAt(bar, place);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(e.Shown.contains(row->AsString()))
                << "while typing: " << place.Caption.toStdString() << " shows \"" << row->AsString().toStdString()
                << "\", typed \"" << e.Typed.toStdString() << "\"";
            ASSERT_NO_FATAL_FAILURE(LeaveRow(place, e.Typed));
            ASSERT_NO_FATAL_FAILURE(CheckLeft(bar, e));
            expected.push_back(e);
        }
        ASSERT_FALSE(expected.empty()) << barName << " has no rows to type into";
        ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(page));
        CheckStored(bar, expected);
    }

    // What a row did with a typed text once handed over by a key.
    struct THandedOver {
        QString Said, Shown;
        QByteArray Project;
    };
    void HandOver(TVXControlsbar *bar, const TRowPlace &place, const QString &text, Qt::Key key, THandedOver &seen)
    {
        TVXCtrlRow *row = RowAt(bar, place);
        ASSERT_NE(row, nullptr) << place.Caption.toStdString();
        ASSERT_NO_FATAL_FAILURE(FocusRow(bar, row));
        ASSERT_NO_FATAL_FAILURE(PressSlowly(Qt::Key_A, Qt::ControlModifier));
        ASSERT_NO_FATAL_FAILURE(TypeSlowly(text));
        const size_t pending = Road.PendingAnswers();
        const size_t dialogs = Road.Dialogs().size();
        Road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(PressSlowly(key));
        if (Road.PendingAnswers() > pending)
            Road.DropPendingAnswers();
        seen.Said = Road.Dialogs().size() > dialogs ? Road.Dialogs().back().Text : QString();
        row = RowAt(bar, place);
        ASSERT_NE(row, nullptr) << place.Caption.toStdString();
        seen.Shown = row->AsString();
        seen.Project = ProjectBytes(Road);
        Mark.Check(Road, place.Caption.toStdString() + ": typed " + text.toStdString());
    }

    // Types numbers out of range into every row of the bar that has a rule,
    // handing each over by Return and then by Tab.
    void TypeOutOfRange(TMainPage, const char *barName)
    {
        auto *bar = Road.Find<TVXControlsbar>(QString::fromLatin1(barName));
        ASSERT_NE(bar, nullptr);
        int ruled = 0;
        for (const TRowPlace &place : TypedRows(bar)) {
            TVXCtrlRow *row = RowAt(bar, place);
            ASSERT_NE(row, nullptr);
            if (FieldRule(row->Control()).isEmpty())
                continue;
            ++ruled;
            for (const QString &text : {QStringLiteral("99999999"), QStringLiteral("-99999999")}) {
                SCOPED_TRACE(place.Caption.toStdString() + ": typed " + text.toStdString());
                THandedOver byReturn, byTab;
                ASSERT_NO_FATAL_FAILURE(HandOver(bar, place, text, Qt::Key_Return, byReturn));
                ASSERT_NO_FATAL_FAILURE(HandOver(bar, place, text, Qt::Key_Tab, byTab));
                EXPECT_EQ(byReturn.Said, byTab.Said) << "Return and Tab say different things";
                EXPECT_EQ(byReturn.Shown, byTab.Shown) << "Return and Tab leave different texts in the row";
                EXPECT_TRUE(byReturn.Project == byTab.Project) << "Return and Tab leave different projects";
            }
        }
        EXPECT_GT(ruled, 0) << barName << " has no rows with a rule";
    }

    // Shows each side bar of every example in turn and does the act on it;
    // the step test once more with a well efficiency analysis added and
    // saved.
    void OnEveryBar(const std::function<void(TMainPage, const char *)> &act)
    {
        for (const QString &example : RoadWindow::ExampleFiles()) {
            ASSERT_NO_FATAL_FAILURE(Road.OpenExampleCopy(example));
            Mark.Take(Road);
            for (const TBarCase &c : kBars) {
                if (!Road.Window().PageControlMain->tabBar()->isTabVisible(int(c.Page)))
                    continue;
                SCOPED_TRACE((example + QStringLiteral(" ") + QLatin1String(c.Bar)).toStdString());
                ASSERT_NO_FATAL_FAILURE(Road.ShowPage(c.Page));
                ASSERT_NO_FATAL_FAILURE(act(c.Page, c.Bar));
            }
            if (example == QLatin1String("step_drawdown_test.rvn")) {
                SCOPED_TRACE("step_drawdown_test.rvn with a well efficiency analysis");
                ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Ana));
                ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("AnalysisWellEfficiency")));
                ASSERT_NE(dynamic_cast<TWellEfficiency *>(ActiveAnalysis(Road)), nullptr);
                Mark.Check(Road, "a well efficiency analysis added");
                EXPECT_TRUE(Road.Frame().IsChanged);
                ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileSave")));
                Mark.Check(Road, "File > Save");
                EXPECT_FALSE(Road.Frame().IsChanged);
                ASSERT_NO_FATAL_FAILURE(act(TMainPage::Ana, "BarAnalysis"));
            }
            ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        }
    }

    RoadWindow Road;
    TChangeMarkWatch Mark;
};

} // namespace

TEST_F(ControlsBarTyping, EveryNumberRowRefusesAWordAndKeepsItsValue)
{
    OnEveryBar([this](TMainPage page, const char *bar) { TypeWords(page, bar); });
}

TEST_F(ControlsBarTyping, EveryRowTakesAValueTypedKeyByKey)
{
    OnEveryBar([this](TMainPage page, const char *bar) { TypeValues(page, bar); });
}

TEST_F(ControlsBarTyping, EveryRuledRowDoesOnReturnWhatItDoesOnLeaving)
{
    OnEveryBar([this](TMainPage page, const char *bar) { TypeOutOfRange(page, bar); });
}
