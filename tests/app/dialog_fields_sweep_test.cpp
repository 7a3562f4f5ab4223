// A sweep over the dialogs that the window's commands and buttons open, in
// the window as main() builds it, for every example and every page of it,
// and on the analysis page also with a method whose settings have a dialog
// of their own. The dialogs are found by walking: every enabled command of
// the window whose text ends in "..." (the mark of a command that asks for
// more), and every shown button of the page with such a text. A dialog
// added later is covered without a new test.
//
// The acts, each in an opening of its own: Tab through every field without
// typing and confirm; and into each number field (a line edit or a grid cell
// that shows a number) a word, a negative number, zero, a number above any
// maximum, a decimal comma and a decimal point, typed key by key, then the
// dialog confirmed. Invariant: confirming untouched fields changes nothing
// of the project and does not mark it changed; a text that is refused gets a
// message naming the field and the text, and the dialog stays open; a text
// that is taken is shown again when the dialog is opened once more (so what
// the field shows is what the project holds); keys are never swallowed
// without a reason; after every opening (confirmed, refused or cancelled)
// and every method chosen, the project is marked changed exactly when
// the bytes Save would write differ from those it was opened with
// (support/change_mark.h).
//
// Every opening runs under a watchdog: a dialog or act that does not end
// within its time fails, named with the example, page, dialog, field and
// text, every modal window is hidden (which ends its modal loop) and the
// sweep stops, so it never waits without end. The system's choosers (file,
// print, page setup, colour, font) and messages hold no number fields of
// the program and are closed by their kind.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QFileDialog>
#include <QInputDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <set>

#include "app/form_main.h"
#include "controls/spin_range_guard.h"
#include "model/format_float.h"
#include "model/project.h"
#include "platform/binary_stream.h"
#include "support/analysis_page_road.h"
#include "support/change_mark.h"
#include "support/field_sweep.h"
#include "support/rule_invariant.h"

namespace {

// Commands that leave the project or the program, or reach outside it (the
// network, the manual): not dialogs that take a project's numbers. The
// commands that ask for a file or a printer are swept: their choosers are
// closed by kind.
const std::set<QString> &SkippedCommands()
{
    static const std::set<QString> skipped{
        QStringLiteral("FileNew"),   QStringLiteral("FileOpen"),   QStringLiteral("FileClose"),
        QStringLiteral("FileExit"),  QStringLiteral("Webupdate"),  QStringLiteral("ShowManual"),
        QStringLiteral("Content1"),  QStringLiteral("Tutorial1")};
    return skipped;
}

// The longest one opening of a dialog may take, a fit started from it
// included (the fit's own window is given up after 60 s).
constexpr qint64 ActLimitMs = 90000;

// Ends a stuck opening: fails naming the act, hides every modal window
// (which ends its modal loop, also one nested in another) and stops the
// sweep. Its timer fires in whatever event loop runs, the nested ones of
// dialogs and message boxes included.
class TWatchdog {
public:
    TWatchdog()
    {
        FTimer.setInterval(200);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Check(); });
        FTimer.start();
    }
    void Begin(const QString &act)
    {
        FAct = act;
        FSince.start();
    }
    void End() { FAct.clear(); }
    bool Fired() const { return FFired; }

private:
    void Check()
    {
        if (FAct.isEmpty() || FSince.elapsed() < ActLimitMs)
            return;
        ADD_FAILURE() << "stuck for " << FSince.elapsed() / 1000 << " s in " << FAct.toStdString()
                      << "; open: " << OpenModals().toStdString();
        FFired = true;
        FAct.clear();
        for (int i = 0; i < 20; ++i) {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                break;
            modal->hide();
        }
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isModal())
                top->hide();
    }
    static QString OpenModals()
    {
        QStringList open;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->isModal())
                open << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(top->metaObject()->className()),
                                                         top->windowTitle());
        return open.isEmpty() ? QStringLiteral("none") : open.join(QStringLiteral(", "));
    }

    QTimer FTimer;
    QElapsedTimer FSince;
    QString FAct;
    bool FFired = false;
};

bool AsksForMore(const QString &text)
{
    const QString plain = QString(text).remove(QLatin1Char('&')).trimmed();
    return plain.endsWith(QLatin1String("...")) || plain.endsWith(QChar(0x2026));
}

bool ReadsAsNumber(const QString &text)
{
    double value = 0;
    return !text.trimmed().isEmpty() && TryStrToFloat(text, value, FormatSettings()) && std::isfinite(value);
}

// Whether a command or button adds something (a type curve, a layer): its
// dialog shows the defaults of a new item each time and OK adds one, so
// neither confirming untouched fields nor opening it again keeps the
// project as it was.
bool Adds(const QString &text) { return QString(text).remove(QLatin1Char('&')).trimmed().startsWith(QLatin1String("Add")); }

// The caption of a "..." button of a controls-bar row: a label on the same
// line to its left; empty when there is none.
QString ButtonCaption(QAbstractButton *button)
{
    const QRect own(button->mapToGlobal(QPoint(0, 0)), button->size());
    for (QLabel *label : button->window()->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty())
            continue;
        const QRect at(label->mapToGlobal(QPoint(0, 0)), label->size());
        if (at.center().y() >= own.top() && at.center().y() <= own.bottom() && at.right() <= own.left())
            return label->text();
    }
    return {};
}

bool ButtonAdds(QAbstractButton *button)
{
    return Adds(button->text()) || Adds(button->toolTip()) || Adds(ButtonCaption(button));
}

QString FieldLabel(const TSweptField &field);

// Whether a line edit opens empty: it holds no stored value, and a value
// typed into it is used once (a custom slope, bounds of an exclusion, a
// time shift), so opening the dialog again does not show it.
// A field whose label or prompt asks for a title, a name, a label or a
// comment takes any text.
bool OpensEmpty(const TSweptField &field)
{
    auto *edit = qobject_cast<QLineEdit *>(field.Widget.data());
    if (field.IsCell() || !edit || !ShownText(field).trimmed().isEmpty())
        return false;
    QString prompt = FieldLabel(field);
    if (auto *box = qobject_cast<QInputDialog *>(edit->window()))
        prompt += QLatin1Char(' ') + box->labelText() + QLatin1Char(' ') + box->windowTitle();
    for (const char *word : {"title", "name", "label", "comment", "text"})
        if (prompt.contains(QLatin1String(word), Qt::CaseInsensitive))
            return false;
    return true;
}

// The number fields of a dialog: line edits and grid cells that show a
// number, and line edits that open empty.
std::vector<TSweptField> NumberFields(QWidget *dialog)
{
    std::vector<TSweptField> fields;
    for (const TSweptField &field : EditableFields(dialog, {}, true))
        if ((field.IsCell() || qobject_cast<QLineEdit *>(field.Widget.data())) &&
            (ReadsAsNumber(ShownText(field)) || OpensEmpty(field)))
            fields.push_back(field);
    return fields;
}

// The texts typed into every number field: a word, a negative number, zero,
// a number above any maximum, a decimal comma and a decimal point.
const QStringList &TypedTexts()
{
    static const QStringList texts{QStringLiteral("abc"), QStringLiteral("-1"),  QStringLiteral("0"),
                                   QStringLiteral("1E30"), QStringLiteral("2,5"), QStringLiteral("2.5")};
    return texts;
}

// The label a user reads beside a line edit (its form label or the label
// whose buddy it is), without the accelerator mark and a closing colon;
// empty when there is none.
QString FieldLabel(const TSweptField &field)
{
    QWidget *widget = field.Widget.data();
    if (!widget || field.IsCell())
        return {};
    QLabel *label = nullptr;
    // The form may lie in another layout of the same widget.
    for (QFormLayout *form : widget->window()->findChildren<QFormLayout *>())
        if (!label)
            label = qobject_cast<QLabel *>(form->labelForField(widget));
    if (!label)
        for (QLabel *candidate : widget->window()->findChildren<QLabel *>())
            if (candidate->buddy() == widget)
                label = candidate;
    if (!label)
        return {};
    QString text = label->text().remove(QLatin1Char('&')).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// The value a taken text stands for: read in the program's format, else
// with the other decimal separator.
bool TypedValue(const QString &text, double &value)
{
    if (TryStrToFloat(text, value, FormatSettings()) && std::isfinite(value))
        return true;
    QString other = text;
    other.replace(QLatin1Char(','), QLatin1Char('#')).replace(QLatin1Char('.'), QLatin1Char(','));
    other.replace(QLatin1Char('#'), QLatin1Char('.'));
    return TryStrToFloat(other, value, FormatSettings()) && std::isfinite(value);
}

// Whether the dialog shows a reason naming text beside a grey button.
bool InlineRefusal(QWidget *dialog, const QString &text)
{
    bool grey = false;
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        grey = grey || (button->isVisible() && !button->isEnabled());
    if (!grey)
        return false;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->isVisible() && label->buddy() == nullptr && label->text().contains(text))
            return true;
    return false;
}

// The button that confirms the dialog.
QAbstractButton *ConfirmButton(QWidget *dialog)
{
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole && button->isVisible())
                return button;
    return nullptr;
}

// Whether the dialog's confirming button only takes its values (OK), not
// starts some work with them (a fit, an import).
bool ConfirmOnlyTakes(QWidget *dialog, QAbstractButton *confirm)
{
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        if (box->buttons().contains(confirm))
            return box->standardButton(confirm) == QDialogButtonBox::Ok;
    return false;
}

void CloseDialog(QWidget *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog); box && box->escapeButton())
        box->escapeButton()->click();
    else if (auto *modal = qobject_cast<QDialog *>(dialog))
        modal->reject();
    else
        dialog->close();
}

// Closes the dialog when an act ends, also after a fatal failure in it.
struct TClosing {
    QPointer<QWidget> Dialog;
    ~TClosing()
    {
        if (Dialog && Dialog->isVisible())
            CloseDialog(Dialog);
    }
};

class DialogFieldsSweep : public ::testing::Test {
protected:
    // A text taken by a dialog: which field, and the value it stands for.
    struct TTaken {
        size_t Index = 0;
        QString Name;
        double Value = 0;
    };

    // Messages, progress windows and the system's choosers hold no number
    // fields of the program.
    static bool IsDialogOfNumbers(QWidget *dialog)
    {
        for (const char *kind : {"QMessageBox", "QProgressDialog", "QFileDialog", "QAbstractPrintDialog",
                                 "QPageSetupDialog", "QPrintPreviewDialog", "QColorDialog", "QFontDialog"})
            if (dialog->inherits(kind))
                return false;
        return true;
    }

    QString Where(QWidget *dialog, const QString &opener, const QString &field) const
    {
        return QStringLiteral("%1 > %2 (%3): %4")
            .arg(opener, dialog->windowTitle(), QString::fromLatin1(dialog->metaObject()->className()), field);
    }

    // Tab through every field without typing, then confirm: nothing of the
    // project changes.
    void TabThrough(QWidget *dialog, const QString &opener)
    {
        WizardSeen = PageButton(dialog, QStringLiteral("Next")) != nullptr;
        ExpectSpinBoxesNamed(dialog, opener);
        QAbstractButton *confirm = ConfirmButton(dialog);
        const std::vector<TSweptField> fields = EditableFields(dialog, {}, true);
        if (!IsDialogOfNumbers(dialog) || !confirm || !ConfirmOnlyTakes(dialog, confirm) || fields.empty()) {
            CloseDialog(dialog);
            return;
        }
        SCOPED_TRACE(Where(dialog, opener, QStringLiteral("Tab through")).toStdString());
        const TClosing closing{dialog};
        const QByteArray before = ProjectBytes(Road);
        const bool changed = Road.Frame().IsChanged;
        const qsizetype messages = Answers.Texts.size();
        QWidget *first = fields.front().Widget;
        ASSERT_NO_FATAL_FAILURE(FocusOn(first));
        for (size_t i = 0; i <= fields.size() && dialog->isVisible(); ++i)
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
        if (dialog->isVisible()) {
            QTest::mouseClick(confirm, Qt::LeftButton);
            RoadWindow::Idle();
        }
        // A box that opens on an empty field (the slope) has nothing to
        // keep: it may ask for a number, and asks again.
        const bool empty = std::any_of(fields.begin(), fields.end(),
                                       [](const TSweptField &f) { return ShownText(f).trimmed().isEmpty(); });
        if (empty && Answers.Texts.size() > messages)
            return;
        // A message that names none of the texts the fields show says why
        // the command cannot do its work now (the extrapolation without
        // water levels of the pumping well), with the dialog kept open: no
        // field was refused, and the same message at a typed text is not
        // about that text.
        const QStringList said = Answers.Texts.mid(messages);
        const bool namesAField = std::any_of(said.begin(), said.end(), [&](const QString &m) {
            return std::any_of(fields.begin(), fields.end(), [&](const TSweptField &f) {
                const QString shown = ShownText(f).trimmed();
                return !shown.isEmpty() && m.contains(shown);
            });
        });
        if (!said.isEmpty() && !namesAField && dialog->isVisible()) {
            CannotRun.insert(said.constFirst());
            CloseDialog(dialog);
            ++Acts;
            return;
        }
        EXPECT_EQ(Answers.Texts.size(), messages) << "untouched fields were refused: "
                                                  << Answers.Texts.mid(messages).join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(dialog->isVisible()) << "OK on untouched fields left the dialog open";
        // The command takes the dialog's values once the dialog's modal
        // loop has ended: the project is compared when the command is done.
        if (!dialog->isVisible())
            Untouched = TUntouched{before, changed, Answers.Texts.size(),
                                   Where(dialog, opener, QStringLiteral("Tab through")).toStdString()};
        if (dialog->isVisible())
            CloseDialog(dialog);
        ++Acts;
    }

    // Every number spin box of the dialog, on every page of it, is named by a
    // caption the user reads (its label, the caption above it with its
    // group's, its tool tip): a number out of its range is refused with a
    // message that names it. Each box is looked at once.
    void ExpectSpinBoxesNamed(QWidget *dialog, const QString &opener)
    {
        if (!IsDialogOfNumbers(dialog))
            return;
        int index = 0;
        for (QAbstractSpinBox *spin : dialog->findChildren<QAbstractSpinBox *>()) {
            if (!qobject_cast<QSpinBox *>(spin) && !qobject_cast<QDoubleSpinBox *>(spin))
                continue;
            const QString key = QString::fromLatin1(dialog->metaObject()->className()) + QLatin1Char('/') +
                                dialog->windowTitle() + QLatin1Char('/') + QString::number(index++);
            if (!SpinsSeen.insert(key).second)
                continue;
            const QString name = SpinFieldName(spin);
            EXPECT_TRUE(!name.trimmed().isEmpty() && name != spin->objectName())
                << Where(dialog, opener, spin->objectName()).toStdString() << ": a spin box named \""
                << name.toStdString() << "\" in its refusals";
        }
    }
    std::set<QString> SpinsSeen;

    // After the command of a Tab-through opening is done: nothing of the
    // project changed, unless the command said why it did not do its work.
    void CheckUntouched()
    {
        if (!Untouched)
            return;
        SCOPED_TRACE(Untouched->Where);
        if (Answers.Texts.size() == Untouched->Messages) {
            EXPECT_TRUE(ProjectBytes(Road) == Untouched->Before) << "OK on untouched fields changed the project";
            if (!Untouched->Changed) {
                EXPECT_FALSE(Road.Frame().IsChanged) << "OK on untouched fields marked the project changed";
            }
        }
        Untouched.reset();
    }

    // After the command of an opening whose dialog closed on a typed text
    // without a word is done: a message the command gave then says why the
    // text was not used (the value is not held, so not looked for when the
    // dialog opens again); a text that is no number must be named by it.
    void CheckClosed(std::optional<TTaken> &taken)
    {
        if (!Closed)
            return;
        SCOPED_TRACE(Closed->Where);
        const QStringList later = Answers.Texts.mid(Closed->Messages);
        const bool named = std::any_of(later.begin(), later.end(), [&](const QString &m) { return m.contains(Closed->Text); });
        if (!Closed->Number && !named)
            ADD_FAILURE() << "a text that is no number was taken without a message naming it"
                          << (later.isEmpty() ? std::string() : ": " + later.join(QStringLiteral(" | ")).toStdString());
        // A box that refuses the text once closed asks again (the slope).
        // An input box closes and says the refusal.
        if (named && !Later.contains(Closed->Kind) && Closed->Kind != QLatin1String("QInputDialog"))
            ADD_FAILURE() << "the dialog closed on a refused text: " << later.join(QStringLiteral(" | ")).toStdString();
        if (!later.isEmpty())
            taken.reset();
        Closed.reset();
    }

    // One opening of a dialog: text number act into its field number index,
    // then the dialog confirmed. fieldCount gets the number of its fields;
    // taken is set when the dialog took the text.
    void Act(QWidget *dialog, const QString &opener, size_t index, const QString &text, size_t &fieldCount,
             std::optional<TTaken> &taken)
    {
        fieldCount = 0;
        taken.reset();
        if (!IsDialogOfNumbers(dialog)) {
            CloseDialog(dialog);
            return;
        }
        const std::vector<TSweptField> fields = NumberFields(dialog);
        fieldCount = fields.size();
        QAbstractButton *confirm = ConfirmButton(dialog);
        if (index >= fields.size() || !confirm) {
            CloseDialog(dialog);
            return;
        }
        const TSweptField &field = fields[index];
        SCOPED_TRACE(Where(dialog, opener, field.Name + QStringLiteral(", typed \"") + text + QLatin1Char('"'))
                         .toStdString());
        const QString label = FieldLabel(field);
        const bool opensEmpty = OpensEmpty(field);
        const TClosing closing{dialog};
        const qsizetype messages = Answers.Texts.size();
        QString typed;
        ASSERT_NO_FATAL_FAILURE(TypeSlowly(field, text, &typed));
        const bool swallowed = typed.trimmed() != text;
        // A reason shown in the dialog that names the text, with a button
        // kept grey (the exclusion's Add), refuses the text as a message
        // does: the dialog is left without confirming.
        if (opensEmpty && dialog->isVisible() && Answers.Texts.size() == messages && InlineRefusal(dialog, text)) {
            CloseDialog(dialog);
            ++Acts;
            return;
        }
        if (dialog->isVisible() && Answers.Texts.size() == messages) {
            QTest::mouseClick(confirm, Qt::LeftButton);
            RoadWindow::Idle();
            WaitForFitEnd(Road);
        }
        const QStringList said = Answers.Texts.mid(messages);
        const std::string saidText = said.join(QStringLiteral(" | ")).toStdString();
        // The command cannot do its work here, whatever was typed.
        if (said.size() == 1 && CannotRun.count(said.constFirst())) {
            if (dialog->isVisible())
                CloseDialog(dialog);
            ++Acts;
            return;
        }
        if (!said.isEmpty()) {
            const bool namesText = std::any_of(said.begin(), said.end(), [&](const QString &m) { return m.contains(text); });
            const bool namesField =
                label.isEmpty() || std::any_of(said.begin(), said.end(), [&](const QString &m) { return m.contains(label); });
            EXPECT_TRUE(namesText || swallowed) << "the message does not name the text: " << saidText;
            EXPECT_TRUE(namesField) << "the message does not name the field \"" << label.toStdString()
                                    << "\": " << saidText;
            if (!dialog->isVisible() && !dialog->inherits("QInputDialog")) {
                // A box that asks again opens anew on the refused text (the
                // slope): that is staying open.
                ExpectAskedAgain = TAskedAgain{dialog->metaObject()->className(), saidText};
            }
        } else if (swallowed) {
            ADD_FAILURE() << "the keys of \"" << text.toStdString() << "\" were swallowed without a reason (\""
                          << typed.toStdString() << "\" shown)";
        } else if (!dialog->isVisible()) {
            double value = 0;
            const bool number = TypedValue(text, value);
            // A field that opens empty shows no taken value again.
            if (number && !opensEmpty)
                taken = TTaken{index, field.Name, value};
            // Into a field that opens empty nothing shows what was taken: a
            // text that does not read in the program's own format (a decimal
            // comma where the point is the separator) must be named.
            Closed = TClosed{text, opensEmpty ? ReadsAsNumber(text) : number, Answers.Texts.size(), QString::fromLatin1(dialog->metaObject()->className()),
                             Where(dialog, opener, field.Name + QStringLiteral(", typed \"") + text + QLatin1Char('"'))
                                 .toStdString()};
        } else {
            ADD_FAILURE() << "the dialog neither took the text nor said why";
        }
        if (dialog->isVisible())
            CloseDialog(dialog);
        ++Acts;
    }

    // A button of a wizard's row by the start of its text ("Next",
    // "< Previous"), or its finishing button (empty start: the last push
    // button that neither cancels nor turns a page).
    static QPushButton *PageButton(QWidget *dialog, const QString &start)
    {
        QPushButton *last = nullptr;
        for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
            const QString plain = QString(b->text()).remove(QLatin1Char('&')).trimmed();
            if (!b->isVisible())
                continue;
            if (!start.isEmpty() && plain.startsWith(start))
                return b;
            if (start.isEmpty() && !plain.startsWith(QLatin1String("Next")) && !plain.startsWith(QLatin1Char('<')) &&
                plain != QLatin1String("Cancel"))
                last = b;
        }
        return start.isEmpty() ? last : nullptr;
    }

    // What every field of the wizard's page shows: line edits' texts, the
    // lists' entries, the boxes' and choices' ticks.
    static QStringList PageState(QWidget *dialog)
    {
        QStringList state;
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            if (!w->isVisible())
                continue;
            if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !qobject_cast<QComboBox *>(edit->parentWidget()))
                state << SweptFieldName(edit) + QStringLiteral(" = ") + edit->text();
            else if (auto *list = qobject_cast<QComboBox *>(w))
                state << SweptFieldName(list) + QStringLiteral(" = ") + list->currentText();
            else if (auto *box = qobject_cast<QAbstractButton *>(w); box && box->isCheckable())
                state << box->text() + (box->isChecked() ? QStringLiteral(" = on") : QStringLiteral(" = off"));
        }
        return state;
    }

    // The page shown again from what the wizard holds (a page back and
    // forth, or forth and back on the first): every field shows what it
    // showed. A forward step that is refused says why, naming text.
    void ExpectHeld(QWidget *dialog, const QString &act, const QString &text)
    {
        SCOPED_TRACE(act.toStdString());
        const QStringList shown = PageState(dialog);
        QPushButton *prev = PageButton(dialog, QStringLiteral("<"));
        QPushButton *next = PageButton(dialog, QStringLiteral("Next"));
        ASSERT_TRUE(prev && next);
        const qsizetype messages = Answers.Texts.size();
        QPushButton *first = prev->isEnabled() ? prev : next;
        QPushButton *back = prev->isEnabled() ? next : prev;
        if (!first->isEnabled())
            return;
        const QString title = dialog->windowTitle();
        QTest::mouseClick(first, Qt::LeftButton);
        RoadWindow::Idle();
        if (dialog->windowTitle() == title) {
            // The page could not be left: a message names the text.
            const QStringList said = Answers.Texts.mid(messages);
            EXPECT_TRUE(!text.isEmpty() && std::any_of(said.begin(), said.end(), [&](const QString &m) { return m.contains(text); }))
                << "the page was not left and nothing says why: " << said.join(QStringLiteral(" | ")).toStdString();
            return;
        }
        ASSERT_TRUE(back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        RoadWindow::Idle();
        ASSERT_EQ(dialog->windowTitle(), title);
        const QStringList again = PageState(dialog);
        EXPECT_EQ(again, shown) << "a field showed what the wizard does not hold";
    }

    // The typed texts into a line edit of a wizard's page, each followed by
    // its text before typed again. A finishing or "Next" button that turned
    // grey has a reason that names the text, and the page shows what the
    // wizard holds.
    void ActOnEdit(QWidget *dialog, const TSweptField &field, const QString &where)
    {
        auto *edit = qobject_cast<QLineEdit *>(field.Widget.data());
        if (!edit || !field.Usable())
            return;
        const QString old = edit->text();
        for (const QString &text : TypedTexts()) {
            const QString act = where + field.Name + QStringLiteral(", typed \"") + text + QLatin1Char('"');
            SCOPED_TRACE(act.toStdString());
            QPushButton *finish = PageButton(dialog, QString());
            QPushButton *next = PageButton(dialog, QStringLiteral("Next"));
            const bool finishable = finish && finish->isEnabled(), nextable = next && next->isEnabled();
            const qsizetype messages = Answers.Texts.size();
            QString typed;
            ASSERT_NO_FATAL_FAILURE(TypeSlowly(field, text, &typed));
            if (Answers.Texts.size() == messages && typed.trimmed() != text)
                ADD_FAILURE() << "the keys were swallowed without a reason (\"" << typed.toStdString() << "\" shown)";
            if ((finishable && !finish->isEnabled()) || (nextable && !next->isEnabled())) {
                const QStringList said = Answers.Texts.mid(messages);
                EXPECT_TRUE(InlineRefusal(dialog, text) ||
                            std::any_of(said.begin(), said.end(), [&](const QString &m) { return m.contains(text); }))
                    << "a button turned grey without a reason naming the text";
            }
            ASSERT_NO_FATAL_FAILURE(ExpectHeld(dialog, act, text));
            ++Acts;
            if (edit->text() != old && edit->isVisible() && edit->isEnabled()) {
                ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(edit, Qt::Key_Backspace);
                ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(old));
                ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
            }
        }
    }

    // Every act on every field of every page of a wizard: Tab through, the
    // typed texts into each line edit, each entry of each list, each tick
    // (and the typed texts into the line edits it enables). After every act
    // the page shows what the wizard holds. A page whose "Next" is grey is
    // left as its reason asks: a click on one column of its grid after
    // another.
    void WalkPages(QWidget *dialog, const QString &opener)
    {
        for (int page = 0; page < 20 && dialog->isVisible(); ++page) {
            const QString where = Where(dialog, opener, QString());
            SCOPED_TRACE(where.toStdString());
            std::vector<TSweptField> fields = EditableFields(dialog, {}, false);
            std::set<QWidget *> acted;
            // Tab through without typing.
            const QStringList before = PageState(dialog);
            if (!fields.empty()) {
                ASSERT_NO_FATAL_FAILURE(FocusOn(fields.front().Widget));
                for (size_t i = 0; i <= fields.size(); ++i)
                    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
                EXPECT_EQ(PageState(dialog), before) << "Tab through changed a field";
                ASSERT_NO_FATAL_FAILURE(ExpectHeld(dialog, where + QStringLiteral("Tab through"), QString()));
            }
            for (const TSweptField &field : fields) {
                acted.insert(field.Widget);
                ASSERT_NO_FATAL_FAILURE(ActOnEdit(dialog, field, where));
            }
            // Each tick, the edits it enables typed into, and the tick
            // as it was again; each entry of each list.
            for (QWidget *w : dialog->findChildren<QWidget *>()) {
                if (!w->isVisible() || !w->isEnabled())
                    continue;
                if (auto *box = qobject_cast<QAbstractButton *>(w);
                    box && box->isCheckable() && !qobject_cast<QPushButton *>(box)) {
                    QAbstractButton *was = box;
                    if (box->autoExclusive())
                        for (auto *other : box->parentWidget()->findChildren<QAbstractButton *>())
                            if (other->autoExclusive() && other->isChecked())
                                was = other;
                    const bool on = box->isChecked();
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                    RoadWindow::Idle();
                    ASSERT_NO_FATAL_FAILURE(ExpectHeld(dialog, where + box->text() + QStringLiteral(" clicked"), QString()));
                    for (const TSweptField &field : EditableFields(dialog, {}, false)) {
                        if (acted.insert(field.Widget).second) {
                            ASSERT_NO_FATAL_FAILURE(ActOnEdit(dialog, field, where + box->text() + QStringLiteral(" on, ")));
                        }
                    }
                    if (was != box || box->isChecked() != on) {
                        QTest::mouseClick(was, Qt::LeftButton, {}, QPoint(4, was->height() / 2));
                        RoadWindow::Idle();
                    }
                    ++Acts;
                } else if (auto *list = qobject_cast<QComboBox *>(w); list && !list->isEditable()) {
                    const int old = list->currentIndex();
                    for (int i = 0; i < list->count(); ++i) {
                        list->setFocus();
                        QTest::keyClick(list, i == 0 ? Qt::Key_Home : Qt::Key_Down);
                        RoadWindow::Idle();
                        ASSERT_NO_FATAL_FAILURE(ExpectHeld(
                            dialog, where + SweptFieldName(list) + QStringLiteral(" entry ") + list->currentText(), QString()));
                        ++Acts;
                    }
                    list->setCurrentIndex(old);
                    RoadWindow::Idle();
                }
            }
            // The next page, as its reason asks.
            QPushButton *next = PageButton(dialog, QStringLiteral("Next"));
            if (!next)
                break;
            const QString title = dialog->windowTitle();
            for (QTableView *grid : dialog->findChildren<QTableView *>()) {
                if (next->isEnabled() || !grid->isVisible())
                    continue;
                for (int col = 0; col < grid->model()->columnCount() && !next->isEnabled(); ++col) {
                    const QModelIndex cell = grid->model()->index(0, col);
                    grid->scrollTo(cell);
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                    RoadWindow::Idle();
                }
            }
            if (!next->isEnabled())
                break;
            QTest::mouseClick(next, Qt::LeftButton);
            RoadWindow::Idle();
            if (dialog->windowTitle() == title)
                break;
        }
        EXPECT_FALSE(PageButton(dialog, QStringLiteral("Next"))->isEnabled()) << "the walk ended before the last page";
        if (dialog->isVisible())
            CloseDialog(dialog);
    }

    // Opened once more after a text was taken: the field shows that value.
    void Reopened(QWidget *dialog, const QString &opener, const TTaken &taken)
    {
        const std::vector<TSweptField> fields = IsDialogOfNumbers(dialog) ? NumberFields(dialog)
                                                                         : std::vector<TSweptField>{};
        SCOPED_TRACE(Where(dialog, opener, taken.Name).toStdString());
        auto found = std::find_if(fields.begin(), fields.end(), [&](const TSweptField &f) { return f.Name == taken.Name; });
        if (found == fields.end() && taken.Index < fields.size())
            found = fields.begin() + static_cast<std::ptrdiff_t>(taken.Index);
        if (found == fields.end()) {
            const std::vector<TSweptField> all = IsDialogOfNumbers(dialog) ? EditableFields(dialog, {}, true)
                                                                          : std::vector<TSweptField>{};
            const auto any = std::find_if(all.begin(), all.end(), [&](const TSweptField &f) { return f.Name == taken.Name; });
            EXPECT_TRUE(any == all.end()) << "the field no longer shows a number after it took "
                                          << taken.Value << ": \"" << ShownText(*any).toStdString() << '"';
        } else {
            double shown = 0;
            const QString text = ShownText(*found);
            EXPECT_TRUE(TypedValue(text, shown) &&
                        std::abs(shown - taken.Value) <= 1e-6 * std::max(1.0, std::abs(taken.Value)))
                << "the field took " << taken.Value << " but shows \"" << text.toStdString() << "\" when reopened";
        }
        CloseDialog(dialog);
    }

    // The file the sweep gives a chooser that opens a file: a few lines of
    // a logger's text export for the logger import (so its wizard opens);
    // none for other choosers, which are closed.
    QString FileFor(const QFileDialog &chooser)
    {
        if (chooser.acceptMode() != QFileDialog::AcceptOpen ||
            !chooser.nameFilters().join(QLatin1Char(' ')).contains(QLatin1String("*.lev")))
            return {};
        const QString path = QDir(Road.Folder()).filePath(QStringLiteral("logger.txt"));
        if (!QFile::exists(path)) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return {};
            file.write("Logger 7\r\n"
                       "Date\tTime\tLevel\r\n"
                       "01.02.2020\t10:00:00\t1,00\r\n"
                       "01.02.2020\t10:00:30\t1,03\r\n"
                       "01.02.2020\t10:01:00\t1,06\r\n"
                       "01.02.2020\t10:01:30\t1,08\r\n"
                       "01.02.2020\t10:02:00\t1,12\r\n");
        }
        return path;
    }

    // Runs one opening with answer under the watchdog; false when no
    // dialog came or the watchdog ended the sweep.
    bool Open(const QString &act, const std::function<void()> &open, const std::function<void(QWidget *)> &answer)
    {
        if (Watchdog.Fired())
            return false;
        bool answered = false;
        // Dialogs the command opens after the one answered (a box that asks
        // again, a message given by the command once the dialog closed) are
        // closed and noted, as are the messages among them.
        Later.clear();
        std::function<void(QWidget *)> later = [&](QWidget *next) {
            Later << QString::fromLatin1(next->metaObject()->className());
            if (auto *box = qobject_cast<QMessageBox *>(next); box && (Answers.Texts.isEmpty() || Answers.Texts.back() != box->text()))
                Answers.Texts << box->text();
            CloseDialog(next);
            if (Later.size() < 10)
                Road.AnswerNextDialog(later);
        };
        // A file chooser that asks for a file the sweep holds one for is
        // answered as a user types the file's name and accepts; the dialog
        // the command then opens is the one answered.
        std::function<void(QWidget *)> first = [&](QWidget *dialog) {
            if (auto *chooser = qobject_cast<QFileDialog *>(dialog)) {
                const QString file = FileFor(*chooser);
                if (!file.isEmpty()) {
                    Road.AnswerNextDialog(first);
                    auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    if (name) {
                        name->setFocus();
                        name->setText(file);
                        QTest::keyClick(name, Qt::Key_Return);
                    }
                    if (chooser->isVisible()) {
                        ADD_FAILURE() << "the file chooser did not take " << file.toStdString() << " (opener "
                                      << act.toStdString() << "; said: "
                                      << Answers.Texts.join(QStringLiteral(" | ")).right(300).toStdString() << ')';
                        chooser->reject();
                    }
                    return;
                }
            }
            answered = true;
            answer(dialog);
            Road.AnswerNextDialog(later);
        };
        Road.AnswerNextDialog(first);
        ExpectAskedAgain.reset();
        Watchdog.Begin(QStringLiteral("%1, page %2, %3").arg(Example, Page, act));
        open();
        RoadWindow::Idle();
        if (ExpectAskedAgain) {
            EXPECT_TRUE(Later.contains(ExpectAskedAgain->Kind))
                << "the dialog closed on a refused text: " << ExpectAskedAgain->Said;
            ExpectAskedAgain.reset();
        }
        Watchdog.End();
        ExpectRuleInvariant(&Road.Window(), Road.Frame().Project.get(),
                            QStringLiteral("%1, page %2, %3").arg(Example, Page, act).toStdString());
        Road.DropPendingAnswers();
        // The road window's watcher tells one opening of a dialog from the
        // next only by seeing no dialog open between them: a dialog the
        // program keeps and shows again (the skin dialog) would otherwise be
        // taken for the one just answered, closed as stuck, and its next
        // opening never answered. The watcher looks every 10 ms: the wait
        // spans several of its looks once no dialog is open.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 2000))
            << "a dialog stayed open after " << act.toStdString();
        QTest::qWait(50);
        Mark.Check(Road, QStringLiteral("%1, page %2, %3").arg(Example, Page, act).toStdString());
        return answered && !Watchdog.Fired();
    }

    // Triggers open (an action or a button): once to Tab through, then once
    // per number field of the dialog it opens and text typed, and once more
    // after each text the dialog took. False when no dialog came.
    bool Sweep(const QString &opener, const std::function<void()> &open, bool adds)
    {
        if (!adds) {
            const bool opened =
                Open(opener + QStringLiteral(": Tab through"), open, [&](QWidget *dialog) { TabThrough(dialog, opener); });
            CheckUntouched();
            if (!opened)
                return false;
            // A wizard has no one page of fields: it is walked through its
            // pages, the acts made on each.
            if (WizardSeen) {
                WizardSeen = false;
                Open(opener + QStringLiteral(": every page"), open, [&](QWidget *dialog) { WalkPages(dialog, opener); });
                return true;
            }
        }
        bool any = !adds;
        size_t fieldCount = 1;
        for (size_t index = 0; index < fieldCount; ++index)
            for (const QString &text : TypedTexts()) {
                std::optional<TTaken> taken;
                const QString act = QStringLiteral("%1: field %2, \"%3\"").arg(opener).arg(index).arg(text);
                const bool opened =
                    Open(act, open, [&](QWidget *dialog) { Act(dialog, opener, index, text, fieldCount, taken); });
                CheckClosed(taken);
                if (!opened)
                    return any;
                any = true;
                if (taken && !adds)
                    Open(act + QStringLiteral(" opened again"), open,
                         [&](QWidget *dialog) { Reopened(dialog, opener, *taken); });
                if (index >= fieldCount)
                    break;
            }
        return any;
    }

    // The dialogs of the page's commands and "..." buttons.
    void SweepPage(TMainPage page)
    {
        QList<QAction *> actions = Road.Window().findChildren<QAction *>();
        actions += Road.Window().Navigation().findChildren<QAction *>();
        std::set<QAction *> seen;
        for (QAction *action : actions) {
            if (!seen.insert(action).second || !AsksForMore(action->text()) ||
                SkippedCommands().count(action->objectName()) || !action->isEnabled())
                continue;
            // A command of the window opens the same dialog from every page
            // and with every method: swept once for each example, on the
            // first page where it opens one.
            if (SweptCommands.count(action))
                continue;
            if (Sweep(action->objectName() + QLatin1Char(' ') + action->text(), [action] { action->trigger(); },
                      Adds(action->text())))
                SweptCommands.insert(action);
        }
        // The analysis page's buttons are swept once for each example,
        // whatever method shows them.
        if (page == TMainPage::Ana) {
            SweepNewButtons(page);
            return;
        }
        QWidget *shown = Road.Window().PageControlMain->widget(static_cast<int>(page));
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
            if (!AsksForMore(button->text()) || !button->isVisible() || !button->isEnabled())
                continue;
            QPointer<QAbstractButton> alive(button);
            Sweep(button->objectName() + QLatin1Char(' ') + button->text(), [alive] {
                if (alive && alive->isVisible() && alive->isEnabled())
                    QTest::mouseClick(alive, Qt::LeftButton);
            }, ButtonAdds(button));
        }
    }

    // The page's "..." buttons not yet swept in this example.
    void SweepNewButtons(TMainPage page)
    {
        QWidget *shown = Road.Window().PageControlMain->widget(static_cast<int>(page));
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
            if (!AsksForMore(button->text()) || !button->isVisible() || !button->isEnabled())
                continue;
            // Rows of the controls bar share their button's name and text:
            // the row's caption tells them apart.
            QString opener = button->objectName() + QLatin1Char(' ') + button->text();
            if (const QString caption = ButtonCaption(button); !caption.isEmpty())
                opener = caption + QLatin1Char(' ') + opener;
            if (!SweptButtons.insert(opener).second)
                continue;
            QPointer<QAbstractButton> alive(button);
            Sweep(opener, [alive] {
                if (alive && alive->isVisible() && alive->isEnabled())
                    QTest::mouseClick(alive, Qt::LeftButton);
            }, ButtonAdds(button));
        }
    }

    // Clicks the method list's entry at row, as a user does.
    void ClickMethod(int row)
    {
        TAnalysisPageView *view = Road.Window().TabSheetAna;
        if (!view->LBMethod->isVisible())
            QTest::mouseClick(view->LblAnalysisMethod, Qt::LeftButton);
        QListWidgetItem *item = view->LBMethod->item(row);
        if (!item || !view->LBMethod->isVisible())
            return;
        view->LBMethod->scrollToItem(item);
        QTest::mouseClick(view->LBMethod->viewport(), Qt::LeftButton, {}, view->LBMethod->visualItemRect(item).center());
        RoadWindow::Idle();
        WaitForFitEnd(Road);
    }

    // Chooses every method of the analysis page's method list. A dialog of
    // numbers that choosing a method opens is swept, opened again each time
    // by choosing a method that opened none and then this one.
    void SweepMethods()
    {
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Ana));
        TAnalysisPageView *view = Road.Window().TabSheetAna;
        if (!view->LBMethod->isVisible())
            QTest::mouseClick(view->LblAnalysisMethod, Qt::LeftButton);
        const QString pageName = Page;
        int neutral = view->LBMethod->currentRow();
        for (int row = 0; row < view->LBMethod->count(); ++row) {
            QListWidgetItem *item = view->LBMethod->item(row);
            if (!item || !(item->flags() & Qt::ItemIsEnabled) || !(item->flags() & Qt::ItemIsSelectable) || item->isHidden() || row == view->LBMethod->currentRow())
                continue;
            const QString method = item->text();
            SCOPED_TRACE("with " + method.toStdString());
            Page = pageName + QStringLiteral(" with ") + method;
            bool numbers = false;
            const bool opened = Open(QStringLiteral("choose method ") + method, [this, row] { ClickMethod(row); },
                                     [&](QWidget *dialog) {
                                         numbers = IsDialogOfNumbers(dialog);
                                         CloseDialog(dialog);
                                     });
            ASSERT_FALSE(Watchdog.Fired());
            if (!opened && neutral < 0)
                neutral = row;
            if (opened && numbers && neutral >= 0 && neutral != row) {
                // Choosing a method starts from its defaults, as a dialog
                // that adds an item does: neither untouched fields nor the
                // next choosing keep what the last one took.
                Sweep(QStringLiteral("choose method ") + method, [this, row, neutral] {
                    ClickMethod(neutral);
                    ClickMethod(row);
                }, true);
                ASSERT_FALSE(Watchdog.Fired());
            }
            if (view->LBMethod->currentRow() != row)
                continue;
            if (!opened)
                neutral = row;
            SweepNewButtons(TMainPage::Ana);
            ASSERT_FALSE(Watchdog.Fired());
        }
        Page = pageName;
    }

    void SweepExample(const QString &file)
    {
        SCOPED_TRACE(file.toStdString());
        ASSERT_NO_FATAL_FAILURE(Road.OpenExampleCopy(file));
        Mark.Take(Road);
        Example = file;
        SweptCommands.clear();
        SweptButtons.clear();
        QTabBar *bar = Road.Window().PageControlMain->tabBar();
        for (TMainPage page : {TMainPage::PT, TMainPage::Discharge, TMainPage::WL, TMainPage::WDTest, TMainPage::Ana}) {
            if (!bar->isTabVisible(static_cast<int>(page)))
                continue;
            Page = bar->tabText(static_cast<int>(page)).remove(QLatin1Char('&'));
            SCOPED_TRACE("page " + Page.toStdString());
            ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
            SweepPage(page);
            // The discharge page shows its other views (the extrapolation's
            // among them) as a user chooses them in its view list.
            auto *views = Road.Window().PageControlMain->widget(static_cast<int>(page))
                              ->findChild<QComboBox *>(QStringLiteral("ComboDischargeDataType"));
            for (int view = 1; views && views->isVisible() && view < views->count(); ++view) {
                views->setFocus();
                while (views->currentIndex() < view && views->currentIndex() + 1 < views->count()) {
                    const int before = views->currentIndex();
                    QTest::keyClick(views, Qt::Key_Down);
                    RoadWindow::Idle();
                    if (views->currentIndex() == before)
                        break;
                }
                if (views->currentIndex() != view)
                    break;
                const QString page = Page;
                Page += QStringLiteral(" > ") + views->currentText();
                SCOPED_TRACE("view " + views->currentText().toStdString());
                SweepPage(TMainPage::Discharge);
                Page = page;
            }
            ASSERT_FALSE(Watchdog.Fired());
        }
        // Some dialogs belong to one method (the skin factor's, the
        // multi-layer editor): every method of the method list is chosen as
        // a user clicks it, what choosing it opens is swept, and so are the
        // page's buttons that no method before showed.
        if (bar->isTabVisible(static_cast<int>(TMainPage::Ana))) {
            ASSERT_NO_FATAL_FAILURE(SweepMethods());
        }
        Answers.Enabled = false;
        ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        Answers.Enabled = true;
    }

    RoadWindow Road;
    TMessageAnswerer Answers;
    TChangeMarkWatch Mark;
    TWatchdog Watchdog;
    // The example and page at hand, for the watchdog's message.
    QString Example, Page;
    size_t Acts = 0;
    // A Tab-through opening confirmed: the project and its mark before.
    struct TUntouched {
        QByteArray Before;
        bool Changed = false;
        qsizetype Messages = 0;
        std::string Where;
    };
    std::optional<TUntouched> Untouched;
    // An opening whose dialog closed on a typed text without a word: the
    // text, whether it reads as a number, and the messages until then.
    struct TClosed {
        QString Text;
        bool Number = false;
        qsizetype Messages = 0;
        QString Kind;
        std::string Where;
    };
    std::optional<TClosed> Closed;
    // Set by an act whose refused text closed the dialog: it must open
    // again, and whether it did.
    struct TAskedAgain {
        QString Kind;
        std::string Said;
    };
    std::optional<TAskedAgain> ExpectAskedAgain;
    // The class names of the dialogs an opening brought after its own.
    QStringList Later;
    // Messages given on untouched fields that name none of them: the
    // command cannot do its work now.
    std::set<QString> CannotRun;
    // The commands swept in the example at hand.
    std::set<QAction *> SweptCommands;
    // The analysis page's buttons swept in the example at hand.
    std::set<QString> SweptButtons;
    // The dialog of the last Tab-through opening turns pages.
    bool WizardSeen = false;
};

} // namespace

TEST_F(DialogFieldsSweep, WhatAnyDialogFieldShowsIsWhatTheProjectHoldsAfterEveryAct)
{
    for (const QString &file : RoadWindow::ExampleFiles())
        ASSERT_NO_FATAL_FAILURE(SweepExample(file));
    EXPECT_GT(Acts, 0u) << "no dialog with a number field found";
    std::set<QString> kinds;
    for (const auto &seen : Road.Dialogs())
        kinds.insert(seen.ClassName + QStringLiteral(" \"") + seen.Title + QLatin1Char('"'));
    for (const QString &kind : kinds)
        std::cout << "swept: " << kind.toStdString() << '\n';
}
