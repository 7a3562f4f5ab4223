// A sweep over every field a user types into on the data pages of every
// example (test page, discharge, water levels, Lugeon data, the analysis
// page's header), in the window as main() builds it. After every act the
// change mark follows the bytes Save would write (support/change_mark.h). Into each field it
// types texts that are no number, leaves the field, leaves the page and
// comes back: a field that refused the text (with a message, or by not
// taking the keys) shows the value it had and the project holds what it
// held; a field that took the text shows it. Then it types a valid value
// key by key, as a hand does, and after leaving the page and coming back
// the field shows exactly that value. A field added later is swept too.
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

#include "analysispage/param_frame.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "controls/dlg_edit_text.h"
#include "controls/vx_buttoned_edit.h"
#include "controls/vx_controlsbar.h"
#include "model/format_float.h"
#include "model/project.h"
#include "platform/binary_stream.h"
#include "support/analysis_page_road.h"
#include "support/change_mark.h"
#include "support/field_sweep.h"
#include "support/rule_invariant.h"

namespace {

bool ReadsAsNumber(const QString &text, double &value)
{
    return !text.trimmed().isEmpty() && TryStrToFloat(text, value, FormatSettings()) && std::isfinite(value);
}

// A valid value for a number field that showed shown: one more in its
// last decimal shown (so that it stays within the ranges the program
// checks); 0.5 for an empty field.
QString NextValueText(const QString &shown)
{
    double value = 0;
    if (!ReadsAsNumber(shown, value))
        return QStringLiteral("0.5");
    const QChar separator = FormatSettings().DecimalSeparator;
    const int decimals = shown.contains(separator) ? static_cast<int>(shown.size() - shown.indexOf(separator) - 1) : 0;
    QString text = QString::number(value + std::pow(10.0, -decimals), 'f', decimals);
    return text.replace(QLatin1Char('.'), separator);
}

// The sections of a date or time edit a test types: the first one.
int FirstSectionValue(const QDateTimeEdit *edit)
{
    switch (edit->sectionAt(0)) {
    case QDateTimeEdit::DaySection:
        return edit->date().day();
    case QDateTimeEdit::MonthSection:
        return edit->date().month();
    case QDateTimeEdit::YearSection:
        return edit->date().year();
    case QDateTimeEdit::HourSection:
        return edit->time().hour();
    case QDateTimeEdit::MinuteSection:
        return edit->time().minute();
    default:
        return -1;
    }
}

class TypedFieldsSweep : public ::testing::Test {
protected:
    // Leaves the page for another page of the test and comes back.
    void LeaveAndReturn(TMainPage page)
    {
        QTabBar *bar = Road.Window().PageControlMain->tabBar();
        TMainPage other = TMainPage::PT;
        if (page == TMainPage::PT)
            for (TMainPage candidate : {TMainPage::Ana, TMainPage::WDTest, TMainPage::WL})
                if (bar->isTabVisible(static_cast<int>(candidate))) {
                    other = candidate;
                    break;
                }
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(other)) << Answers.Texts.join(QStringLiteral(" | ")).toStdString();
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page)) << Answers.Texts.join(QStringLiteral(" | ")).toStdString();
    }

    // The analysis page's side bar, method list and parameter rows are
    // another sweep's; of that page only the header is swept.
    static QWidget *SweptPart(QWidget *page, TMainPage kind)
    {
        if (kind != TMainPage::Ana)
            return page;
        return page->findChild<QWidget *>(QStringLiteral("PanelAnaTop"));
    }

    // Texts that are no number where the decimal separator is the point.
    void TypeNoNumbers(const TSweptField &field, TMainPage page)
    {
        const QStringList words = field.IsDate() ? QStringList{QStringLiteral("abc")}
                                                 : QStringList{QStringLiteral("abc"), QStringLiteral("12,5")};
        for (const QString &word : words) {
            SCOPED_TRACE(field.Name.toStdString() + ": " + word.toStdString());
            if (!field.Usable())
                return;
            const QString before = ShownText(field);
            const QByteArray stored = ProjectBytes(Road);
            const qsizetype messages = Answers.Texts.size();
            QString typed;
            ASSERT_NO_FATAL_FAILURE(TypeSlowly(field, word, &typed));
            const bool keysRefused = typed != word && typed.trimmed() != word;
            const bool refused = Answers.Texts.size() > messages || keysRefused;
            // A page that cannot be left is a failure of its own; the sweep
            // goes on with the fields.
            LeaveAndReturn(page);
            ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(), field.Name.toStdString() + ": typed " + word.toStdString());
            Mark.Check(Road, field.Name.toStdString() + ": typed " + word.toStdString());
            if (refused) {
                EXPECT_EQ(ShownText(field), before) << "a refused text changed what the field shows";
                EXPECT_TRUE(ProjectBytes(Road) == stored) << "a refused text changed the project";
                if (Answers.Texts.size() > messages) {
                    EXPECT_TRUE(Answers.Texts.at(messages).contains(word))
                        << "the message does not name the text: " << Answers.Texts.at(messages).toStdString();
                }
            } else {
                EXPECT_EQ(ShownText(field), word) << "the text was neither refused nor kept";
            }
            Numeric[Key(field)] = Numeric.value(Key(field)) || refused;
        }
    }

    // A valid value typed key by key: the field shows it after the page was
    // left, so the project holds it.
    void TypeValidValue(const TSweptField &field, TMainPage page)
    {
        SCOPED_TRACE(field.Name.toStdString() + ": a valid value");
        if (!field.Usable())
            return;
        const qsizetype messages = Answers.Texts.size();
        if (auto *date = qobject_cast<QDateTimeEdit *>(field.Widget.data())) {
            const int old = FirstSectionValue(date);
            int value = 0;
            switch (date->sectionAt(0)) {
            case QDateTimeEdit::DaySection: value = old == 12 ? 13 : 12; break;
            case QDateTimeEdit::MonthSection: value = old == 1 ? 3 : 1; break;
            case QDateTimeEdit::HourSection: value = old == 7 ? 8 : 7; break;
            case QDateTimeEdit::MinuteSection: value = old == 15 ? 16 : 15; break;
            default: return; // a year first: no edit of the program starts so
            }
            ASSERT_NO_FATAL_FAILURE(TypeSlowly(field, QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'))));
            // A page that cannot be left is a failure of its own; the sweep
            // goes on with the fields.
            LeaveAndReturn(page);
            Mark.Check(Road, field.Name.toStdString() + ": a valid date or time");
            EXPECT_EQ(FirstSectionValue(date), value) << date->text().toStdString();
        } else {
            double shownValue = 0;
            const bool numeric = Numeric.value(Key(field)) || ReadsAsNumber(ShownText(field), shownValue);
            const QString text = numeric ? NextValueText(ShownText(field)) : QStringLiteral("Ravelin 7");
            ASSERT_NO_FATAL_FAILURE(TypeSlowly(field, text));
            // A page that cannot be left is a failure of its own; the sweep
            // goes on with the fields.
            LeaveAndReturn(page);
            Mark.Check(Road, field.Name.toStdString() + ": typed " + text.toStdString());
            double typed = 0, shown = 0;
            if (numeric) {
                ASSERT_TRUE(ReadsAsNumber(text, typed));
                EXPECT_TRUE(ReadsAsNumber(ShownText(field), shown) && std::fabs(shown - typed) <= 1e-9 * std::fabs(typed))
                    << "typed " << text.toStdString() << ", shows " << ShownText(field).toStdString();
            } else {
                EXPECT_EQ(ShownText(field), text);
            }
        }
        EXPECT_EQ(Answers.Texts.size(), messages) << "a valid value was refused: " << Answers.Texts.value(messages).toStdString();
        ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(), field.Name.toStdString() + ": a valid value");
    }

    void SweepExample(const QString &file)
    {
        SCOPED_TRACE(file.toStdString());
        ASSERT_NO_FATAL_FAILURE(Road.OpenExampleCopy(file));
        Mark.Take(Road);
        QTabBar *bar = Road.Window().PageControlMain->tabBar();
        size_t swept = 0;
        for (TMainPage page : {TMainPage::PT, TMainPage::Discharge, TMainPage::WL, TMainPage::WDTest, TMainPage::Ana}) {
            if (!bar->isTabVisible(static_cast<int>(page)))
                continue;
            SCOPED_TRACE("page " + std::to_string(static_cast<int>(page)));
            ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
            // A first visit may settle what the page shows (sorted series,
            // axes): the sweep starts from a page that was left once.
            // A page that cannot be left is a failure of its own; the sweep
            // goes on with the fields.
            LeaveAndReturn(page);
            QWidget *part = SweptPart(Road.Window().PageControlMain->widget(static_cast<int>(page)), page);
            ASSERT_NE(part, nullptr);
            const std::vector<TSweptField> fields = EditableFields(part, {});
            swept += fields.size();
            for (const TSweptField &field : fields) {
                ASSERT_NO_FATAL_FAILURE(TypeNoNumbers(field, page));
                ASSERT_NO_FATAL_FAILURE(TypeValidValue(field, page));
            }
        }
        EXPECT_GT(swept, 0u) << "no field found";
        Answers.Enabled = false;
        ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        Answers.Enabled = true;
    }

    // File > Save, so that the act that follows starts from a project that
    // is not marked changed: a change it makes without the mark shows.
    void SaveNow()
    {
        ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileSave")));
        Mark.Take(Road);
        ASSERT_FALSE(Road.Frame().IsChanged) << "File > Save left the project marked changed";
    }

    static QString Key(const TSweptField &field)
    {
        return QStringLiteral("%1/%2/%3").arg(quintptr(field.Widget.data())).arg(field.Col).arg(field.Row);
    }

    RoadWindow Road;
    TMessageAnswerer Answers;
    TChangeMarkWatch Mark;
    QHash<QString, bool> Numeric; // fields that refused a text that is no number
};

} // namespace

TEST_F(TypedFieldsSweep, EveryFieldTakesATypedValueWholeOrRefusesItAndKeepsTheStoredOne)
{
    for (const char *file : {"pumping_test_recovery.rvn", "slug_test.rvn", "step_drawdown_test.rvn", "lugeon_test.rvn"})
        ASSERT_NO_FATAL_FAILURE(SweepExample(QString::fromLatin1(file)));
}

// ---------------------------------------------------------------------------
// The invariant of every field, checked after every act: the field shows
// what the project holds (after leaving the page and coming back, when the
// page is filled from the project, it shows the same; a parameter's frame
// shows its parameter's value at once), and the project changed only where
// the user changed a value (passing through a field changes no byte and
// does not mark the project changed; a refused value leaves the bytes as
// they were). The acts: Tab through a field without typing; numbers outside
// a field's range (negative, zero, above any maximum); a decimal point and
// a decimal comma; the row's own dialog. They are made on every field, row
// and cell of every page, its side bar, and the parameters window, so a
// field added later is swept too.

namespace {

class FieldInvariantSweep : public TypedFieldsSweep {
protected:
    // Every field of the page, the side bar of the analysis page included.
    std::vector<TSweptField> PageFields(TMainPage page)
    {
        QWidget *widget = Road.Window().PageControlMain->widget(static_cast<int>(page));
        std::vector<TSweptField> fields = EditableFields(widget, {});
        if (page == TMainPage::Ana) {
            auto *bar = Road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
            for (TSweptField &f : EditableFields(bar, {}))
                if (std::none_of(fields.begin(), fields.end(), [&](const TSweptField &g) { return g.Widget == f.Widget; }))
                    fields.push_back(f);
            // A row is named by its panel and caption.
            for (TSweptField &f : fields)
                if (TVXCtrlRow *row = bar->GetRowOfControl(f.Widget))
                    f.Name = row->Panel()->Header()->text() + QStringLiteral(" / ") + row->CtrlLabel()->text();
        }
        return fields;
    }

    void Focus(const TSweptField &field)
    {
        if (field.IsCell()) {
            auto *grid = static_cast<TDataGrid *>(field.Widget.data());
            ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
            grid->SetCurrent(field.Col, field.Row);
        } else {
            QWidget *target = field.Widget;
            if (auto *combo = qobject_cast<QComboBox *>(target))
                target = combo->lineEdit();
            if (auto *date = qobject_cast<QDateTimeEdit *>(target)) {
                ASSERT_NO_FATAL_FAILURE(ClickFirstDatePart(date));
            } else {
                ASSERT_NO_FATAL_FAILURE(FocusOn(target));
            }
        }
        RoadWindow::Idle();
    }

    // Tab through the field, typing nothing.
    void TabThrough(const TSweptField &field)
    {
        SCOPED_TRACE(field.Name.toStdString() + ": Tab through");
        if (!field.Usable())
            return;
        ASSERT_NO_FATAL_FAILURE(SaveNow());
        const QByteArray stored = ProjectBytes(Road);
        const bool changed = Road.Frame().IsChanged;
        const QString shown = ShownText(field);
        ASSERT_NO_FATAL_FAILURE(Focus(field));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
        ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(), field.Name.toStdString() + ": Tab through");
        Mark.Check(Road, field.Name.toStdString() + ": Tab through");
        EXPECT_TRUE(ProjectBytes(Road) == stored) << "passing through the field changed the project";
        if (!changed) {
            EXPECT_FALSE(Road.Frame().IsChanged) << "passing through the field marked the project changed";
        }
        if (field.Widget) {
            EXPECT_EQ(ShownText(field), shown) << "passing through the field changed what it shows";
        }
        // A row of the side bar shows a number with at most the digits of
        // a single-precision float: digits beyond are float noise.
        double value = 0;
        auto *bar = Road.Window().findChild<TVXControlsbar *>(QStringLiteral("BarAnalysis"));
        if (field.Widget && bar && bar->GetRowOfControl(field.Widget) && ReadsAsNumber(shown, value)) {
            EXPECT_LE(SignificantDigits(shown), 9) << "the row shows float noise: " << shown.toStdString();
        }
    }

    // The significant digits of a number's text ("0.00483683" has 6).
    static int SignificantDigits(const QString &text)
    {
        QString mantissa = text.section(QRegularExpression(QStringLiteral("[eE]")), 0, 0);
        mantissa.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        while (mantissa.startsWith(QLatin1Char('0')))
            mantissa.remove(0, 1);
        return static_cast<int>(mantissa.size());
    }

    // What a field showed once an act was done.
    struct TActed {
        TSweptField Field;
        QString Act, Shown;
    };

    // Whether the field, filled from the project again, shows what it
    // showed after the act. A grid cell may have moved within its column
    // (a series sorted by time).
    static bool ShowsAgain(const TActed &acted)
    {
        const TSweptField &field = acted.Field;
        if (!field.Widget)
            return true;
        const auto same = [](const QString &a, const QString &b) {
            double x = 0, y = 0;
            if (a == b)
                return true;
            return ReadsAsNumber(a, x) && ReadsAsNumber(b, y) && std::fabs(x - y) <= 1e-9 * std::fabs(x);
        };
        if (!field.IsCell())
            return same(ShownText(field), acted.Shown);
        const TDataGridModel &cells = static_cast<TDataGrid *>(field.Widget.data())->Grid();
        for (int row = cells.FixedRows(); row < cells.RowCountAll(); ++row)
            if (same(cells.Cells(field.Col, row), acted.Shown))
                return true;
        return false;
    }

    // Types text into every number field of the page, then leaves the page and comes back:
    // each field shows what it showed once left. A refused text (a
    // message) changed no byte of the project.
    void TypeIntoEveryNumberField(TMainPage page, const QString &text)
    {
        SCOPED_TRACE("typed " + text.toStdString());
        std::vector<TActed> acted;
        for (const TSweptField &field : PageFields(page)) {
            SCOPED_TRACE(field.Name.toStdString());
            // Fields of numbers: a number, empty (a missing value), or the
            // automatic value.
            double shownValue = 0;
            const QString shown = ShownText(field);
            if (!field.Usable() || field.IsDate() ||
                !(ReadsAsNumber(shown, shownValue) || shown.trimmed().isEmpty() || shown.startsWith(QStringLiteral("Auto"))))
                continue;
            // The cells of the discharge series take a rate that is not
            // positive, and the page refuses to be left with it until it
            // is mended (with a message): no act the sweep can undo.
            double typedValue = 0;
            if (field.IsCell() && page == TMainPage::Discharge && ReadsAsNumber(text, typedValue) && typedValue <= 0)
                continue;
            ASSERT_NO_FATAL_FAILURE(SaveNow());
            const QByteArray stored = ProjectBytes(Road);
            const qsizetype messages = Answers.Texts.size();
            QString typed;
            QStringList keyByKey;
            ASSERT_NO_FATAL_FAILURE(TypeSlowly(field, text, &typed, &keyByKey));
            RoadWindow::Idle();
            if (!field.Widget)
                continue;
            Mark.Check(Road, field.Name.toStdString() + ": typed " + text.toStdString());
            // A field never rewrites its own text while the user types it.
            if (!field.IsCell() && Answers.Texts.size() == messages) {
                const QString rewritten = RewrittenUnderTheKeys(shown, text, keyByKey);
                EXPECT_TRUE(rewritten.isEmpty()) << rewritten.toStdString();
            }
            if (Answers.Texts.size() > messages) {
                EXPECT_TRUE(ProjectBytes(Road) == stored) << "a refused number changed the project";
                EXPECT_TRUE(Answers.Texts.at(messages).contains(text.trimmed()))
                    << "the message does not name the number: " << Answers.Texts.at(messages).toStdString();
            } else if (!field.IsCell()) {
                // Taken: the field shows the number (in its own format), or
                // "Auto" where a limit falls back to it. A number put back
                // without a word was refused silently. (A cell may have
                // moved within its sorted column.)
                double shownNow = 0;
                const QString now = ShownText(field);
                EXPECT_TRUE(now.startsWith(QStringLiteral("Auto")) ||
                            (ReadsAsNumber(now, shownNow) && ReadsAsNumber(text, typedValue) &&
                             std::fabs(shownNow - typedValue) <= 1e-3 * std::max(1.0, std::fabs(typedValue))) ||
                            !ReadsAsNumber(text, typedValue))
                    << "typed " << text.toStdString() << ", the field shows \"" << now.toStdString()
                    << "\" and no message said why";
            }
            acted.push_back({field, text, ShownText(field)});
            ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(),
                                field.Name.toStdString() + ": typed " + text.toStdString());
        }
        ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(page));
        for (const TActed &a : acted)
            EXPECT_TRUE(ShowsAgain(a)) << a.Field.Name.toStdString() << ": typed " << a.Act.toStdString()
                                       << ", the field showed \"" << a.Shown.toStdString()
                                       << "\" once left, filled from the project it shows \""
                                       << ShownText(a.Field).toStdString() << "\"";
    }

    // The row's own dialog ("…", F4) of every row that has one: the value
    // entered there is what the row shows, also filled from the project.
    void EnterThroughTheRowsDialog(TMainPage page)
    {
        for (const TSweptField &field : PageFields(page)) {
            // The rows of a side bar with a text button.
            auto *edit = qobject_cast<TVXButtonedEdit *>(field.Widget.data());
            const auto inBar = [](QWidget *w) {
                for (; w; w = w->parentWidget())
                    if (qobject_cast<TVXControlsbar *>(w))
                        return true;
                return false;
            };
            if (!edit || !field.Usable() || !edit->RightButtonVisible() || !inBar(edit))
                continue;
            SCOPED_TRACE(field.Name.toStdString() + ": the row's dialog");
            double value = 0;
            const QString text = ReadsAsNumber(edit->text(), value) ? NextValueText(edit->text()) : QStringLiteral("Ravelin 7");
            ASSERT_NO_FATAL_FAILURE(Focus(field));
            Answers.Enabled = false;
            Road.AnswerNextDialog([text](QWidget *dialog) {
                auto *memo = qobject_cast<TDlgEditText *>(dialog);
                ASSERT_NE(memo, nullptr) << dialog->metaObject()->className();
                memo->MemoText->setPlainText(text);
                memo->accept();
            });
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_F4));
            Answers.Enabled = true;
            EXPECT_EQ(ShownText(field), text);
            // The closed dialog gives the focus back to the row.
            if (!QApplication::focusWidget()) {
                ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
            }
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
            Mark.Check(Road, field.Name.toStdString() + ": entered " + text.toStdString() + " through the row's dialog");
            ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(page));
            EXPECT_TRUE(ShowsAgain({field, text, text}))
                << "entered " << text.toStdString() << " through the dialog, filled from the project the row shows \""
                << ShownText(field).toStdString() << "\"";
            ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(),
                                field.Name.toStdString() + ": entered through the row's dialog");
        }
    }

    // The parameters window: each frame's edit shows its parameter's
    // value after every act.
    void SweepParameterFrames()
    {
        if (!Road.Action(QStringLiteral("ViewParameters"))->isEnabled())
            return;
        if (!Road.Action(QStringLiteral("ViewParameters"))->isChecked()) {
            ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("ViewParameters")));
        }
        const auto holds = [](TFrameParam *frame) {
            const TMethodParam *P = frame->Item();
            double shown = 0;
            const QString text = frame->NumericEdit->text();
            return text == FormatFloat(P->DisplayMask(), P->Value()) ||
                   (ReadsAsNumber(text, shown) && std::fabs(shown - P->Value()) <= 1e-9 * std::fabs(P->Value()));
        };
        for (const QString &text : {QString(), QStringLiteral("-5"), QStringLiteral("0"), QStringLiteral("1E30"),
                                    QStringLiteral("2.5"), QStringLiteral("2,5")}) {
            for (TFrameParam *frame : Frames()) {
                const QString name = frame->Item()->ShortName() + QStringLiteral(": typed \"") + text + QLatin1Char('"');
                SCOPED_TRACE(name.toStdString());
                const QByteArray stored = ProjectBytes(Road);
                const bool changed = Road.Frame().IsChanged;
                const qsizetype messages = Answers.Texts.size();
                if (text.isEmpty()) {
                    ASSERT_NO_FATAL_FAILURE(FocusOn(frame->NumericEdit));
                    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
                    Mark.Check(Road, name.toStdString());
                    EXPECT_TRUE(ProjectBytes(Road) == stored) << "passing through the frame changed the project";
                    if (!changed) {
                        EXPECT_FALSE(Road.Frame().IsChanged);
                    }
                } else {
                    ASSERT_NO_FATAL_FAILURE(TypeSlowly({frame->NumericEdit, -1, -1, name}, text));
                    Mark.Check(Road, name.toStdString());
                    if (Answers.Texts.size() > messages) {
                        EXPECT_TRUE(ProjectBytes(Road) == stored) << "a refused number changed the project";
                    }
                }
                EXPECT_TRUE(holds(frame)) << "the frame shows " << frame->NumericEdit->text().toStdString()
                                          << ", the parameter holds " << frame->Item()->Value();
                ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(), name.toStdString());
            }
        }
    }

    void SweepPage(TMainPage page)
    {
        for (const TSweptField &field : PageFields(page))
            ASSERT_NO_FATAL_FAILURE(TabThrough(field));
        for (const QString &text : {QStringLiteral("-5"), QStringLiteral("0"), QStringLiteral("99"),
                                    QStringLiteral("2.5"), QStringLiteral("2,5")})
            ASSERT_NO_FATAL_FAILURE(TypeIntoEveryNumberField(page, text));
        ASSERT_NO_FATAL_FAILURE(EnterThroughTheRowsDialog(page));
        if (page == TMainPage::Ana) {
            ASSERT_NO_FATAL_FAILURE(SweepParameterFrames());
        }
    }

    // The group of the navigation list that lists the test's analyses.
    QTreeWidgetItem *AnalysesGroup()
    {
        QTreeWidget *nav = Road.Window().Navigation().LVNav();
        for (int i = 0; i < nav->topLevelItemCount(); ++i) {
            const QString header = nav->topLevelItem(i)->text(0);
            if (header == QStringLiteral("Analyses") || header == QStringLiteral("Scenarios"))
                return nav->topLevelItem(i);
        }
        return nullptr;
    }

    QStringList AnalysisEntries()
    {
        QStringList captions;
        if (QTreeWidgetItem *group = AnalysesGroup())
            for (int i = 0; i < group->childCount(); ++i)
                captions << group->child(i)->text(0);
        return captions;
    }

    // Clicks the analysis's line in the navigation list.
    void ChooseAnalysis(const QString &caption)
    {
        QTreeWidget *nav = Road.Window().Navigation().LVNav();
        QTreeWidgetItem *group = AnalysesGroup();
        ASSERT_NE(group, nullptr);
        QTreeWidgetItem *item = nullptr;
        for (int i = 0; i < group->childCount() && !item; ++i)
            if (group->child(i)->text(0) == caption)
                item = group->child(i);
        ASSERT_NE(item, nullptr) << caption.toStdString();
        nav->scrollToItem(item);
        QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(item).center());
        RoadWindow::Idle();
        ASSERT_EQ(Road.Window().ActivePage(), TMainPage::Ana);
    }

    // With action, the analysis page first adds an analysis through that
    // command of the Analysis menu.
    void SweepInvariant(const QString &file, const QString &action = {})
    {
        SCOPED_TRACE(file.toStdString());
        ASSERT_NO_FATAL_FAILURE(Road.OpenExampleCopy(file));
        Mark.Take(Road);
        QTabBar *bar = Road.Window().PageControlMain->tabBar();
        for (TMainPage page : {TMainPage::PT, TMainPage::Discharge, TMainPage::WL, TMainPage::WDTest, TMainPage::Ana}) {
            if (!bar->isTabVisible(static_cast<int>(page)))
                continue;
            SCOPED_TRACE("page " + std::to_string(static_cast<int>(page)));
            ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
            if (page == TMainPage::Ana && !action.isEmpty()) {
                ASSERT_NO_FATAL_FAILURE(Road.Trigger(action));
                Mark.Check(Road, action.toStdString());
            }
            LeaveAndReturn(page);
            if (page != TMainPage::Ana) {
                ASSERT_NO_FATAL_FAILURE(SweepPage(page));
                continue;
            }
            // Every analysis of the test, chosen in the navigation's list
            // of analyses as a user does.
            const QStringList analyses = AnalysisEntries();
            EXPECT_FALSE(analyses.isEmpty()) << "no analysis in the navigation list";
            for (const QString &analysis : analyses) {
                SCOPED_TRACE("analysis " + analysis.toStdString());
                ASSERT_NO_FATAL_FAILURE(ChooseAnalysis(analysis));
                ASSERT_NO_FATAL_FAILURE(SweepPage(page));
            }
        }
        Answers.Enabled = false;
        ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        Answers.Enabled = true;
    }
};

} // namespace

TEST_F(FieldInvariantSweep, EveryFieldShowsWhatTheProjectHoldsAfterEveryAct)
{
    for (const char *file : {"pumping_test_recovery.rvn", "slug_test.rvn", "step_drawdown_test.rvn", "lugeon_test.rvn"})
        ASSERT_NO_FATAL_FAILURE(SweepInvariant(QString::fromLatin1(file)));
    ASSERT_NO_FATAL_FAILURE(SweepInvariant(QStringLiteral("step_drawdown_test.rvn"), QStringLiteral("AnalysisWellEfficiency")));
}
