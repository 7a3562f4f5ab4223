#include "controls/date_edit.h"
#include "controls/qt_prompts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include "model/date_text.h"
#include "platform/prompts.h"

namespace {

// Shift, Ctrl, Alt and the like pressed alone: a part of typing the
// character that follows (":" or "/" need Shift), not a key of its own.
bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
           key == Qt::Key_Meta;
}

// Selects the part under a click once the click has put the cursor there.
class TPartOnClick : public QObject {
public:
    TPartOnClick(QDateTimeEdit *edit, QLineEdit *field) : QObject(edit), FEdit(edit), FField(field) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FField && event->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, [this] {
                if (FEdit->hasFocus() && !FField->hasSelectedText())
                    FEdit->setSelectedSection(FEdit->currentSection());
            });
        return false;
    }

private:
    QDateTimeEdit *FEdit;
    QLineEdit *FField;
};

} // namespace

void SelectPartOnClick(QDateTimeEdit *edit)
{
    if (auto *field = edit->findChild<QLineEdit *>())
        field->installEventFilter(new TPartOnClick(edit, field));
}

TDateEdit::TDateEdit(QWidget *parent) : QDateEdit(parent)
{
    SelectPartOnClick(this);
    lineEdit()->installEventFilter(this);
}

bool TDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    // A click starts the typing of a part anew.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        FTyped.clear();
    return QDateEdit::eventFilter(watched, event);
}

QString TDateEdit::RefusedText() const
{
    const QString text = lineEdit()->text();
    int pos = lineEdit()->cursorPosition();
    QString checked = text;
    if (validate(checked, pos) == QValidator::Acceptable)
        return {};
    // What the edit completes into a date (a month typed as "1" becomes
    // "01") is taken, as the edit takes it.
    fixup(checked);
    if (checked != text && validate(checked, pos) == QValidator::Acceptable)
        return {};
    return text;
}

void TDateEdit::Refuse(const QString &text)
{
    // The message waits until the edit has finished its own handling of
    // the key or the focus change.
    QTimer::singleShot(0, this, [this, text] {
        const TMessageOwner owner(this);
        Prompts().MessageDlg(QCoreApplication::translate("TDateEdit", "\"%1\" is not a valid date. The date stays %2.")
                                 .arg(text, lineEdit()->text()),
                             TMsgDlgType::mtError, mbOK);
    });
}

template <class Base> void TDateEdit::Finish(Base base)
{
    // A whole date typed (three parts) is read in the edit's format, also
    // with one-digit days and months; the edit itself would have moved a
    // day that the month lacks, or dropped the digits.
    // The date before the typing is kept here: the edit takes each part
    // as it is typed, and finishing again from within base (the focus
    // leaving during Tab) would make that half-typed date the start.
    const QString typed = FTyped;
    const QDate start = FStart;
    FTyped.clear();
    const QStringList parts = typed.split(QRegularExpression(QStringLiteral("[^0-9]")), Qt::SkipEmptyParts);
    if (parts.size() == 3) {
        // The edit's own format first, then the two numeric forms that
        // cannot be mistaken for each other: day.month.year and the
        // year-month-day of ISO 8601 (a year of four digits first).
        const QDate date = ReadTypedDate(typed, {displayFormat()}, locale());
        base();
        if (date.isValid() && date >= minimumDate() && date <= maximumDate()) {
            setDate(date);
        } else {
            if (start.isValid())
                setDate(start);
            Refuse(typed);
        }
        FStart = this->date();
        return;
    }
    const QString refused = RefusedText();
    base();
    if (!refused.isNull()) {
        // The parts taken while typing are not held either.
        if (start.isValid())
            setDate(start);
        Refuse(refused);
    }
    FStart = date();
}

void TDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Finish([&] { QDateEdit::keyPressEvent(event); });
        return;
    }
    // Digits and separators make up a typed date; any other key (arrows,
    // deleting) ends it.
    const QString text = event->text();
    if (text.size() == 1 && (text[0].isDigit() || text[0].isPunct()))
        FTyped += text;
    else if (!IsModifierKey(event->key()))
        FTyped.clear();
    // A separator key moves on to the next part through
    // focusNextPrevChild: that is typing, not the end of it.
    const bool wasInKey = FInKey;
    FInKey = true;
    QDateEdit::keyPressEvent(event);
    FInKey = wasInKey;
}

void TDateEdit::focusInEvent(QFocusEvent *event)
{
    FTyped.clear();
    FStart = date();
    QDateEdit::focusInEvent(event);
}

void TDateEdit::focusOutEvent(QFocusEvent *event)
{
    Finish([&] { QDateEdit::focusOutEvent(event); });
}

bool TDateEdit::focusNextPrevChild(bool next)
{
    if (FTyped.isEmpty() || FInKey)
        return QDateEdit::focusNextPrevChild(next);
    bool moved = false;
    Finish([&] { moved = QDateEdit::focusNextPrevChild(next); });
    return moved;
}

TTimeEdit::TTimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    SelectPartOnClick(this);
    lineEdit()->installEventFilter(this);
}

bool TTimeEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        FTyped.clear();
    return QTimeEdit::eventFilter(watched, event);
}

template <class Base> void TTimeEdit::Finish(Base base)
{
    const QString typed = FTyped;
    const QTime start = FStart;
    const int first = FFirstSection;
    FTyped.clear();
    const QStringList parts = typed.split(QRegularExpression(QStringLiteral("[^0-9]")), Qt::SkipEmptyParts);
    // Only a text of more than one part is read whole: digits typed into
    // one part (the minutes after a click into them) are the edit's own.
    if (parts.size() < 2 || !start.isValid()) {
        base();
        FStart = time();
        return;
    }
    // The parts replace the edit's parts from the one the typing began in
    // (hours, minutes, seconds); the parts not typed keep their value.
    int hms[3] = {start.hour(), start.minute(), start.second()};
    bool fits = first >= 0 && first + parts.size() <= 3;
    for (int i = 0; fits && i < parts.size(); ++i) {
        fits = parts[i].size() <= 2;
        hms[first + i] = parts[i].toInt();
    }
    const QTime typedTime = fits ? QTime(hms[0], hms[1], hms[2]) : QTime();
    base();
    if (typedTime.isValid()) {
        setTime(typedTime);
    } else {
        setTime(start);
        QTimer::singleShot(0, this, [this, typed] {
            const TMessageOwner owner(this);
            Prompts().MessageDlg(QCoreApplication::translate("TTimeEdit",
                                                             "\"%1\" is not a valid time of day. The time stays %2.")
                                     .arg(typed, lineEdit()->text()),
                                 TMsgDlgType::mtError, mbOK);
        });
    }
    FStart = time();
}

void TTimeEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Finish([&] { QTimeEdit::keyPressEvent(event); });
        return;
    }
    const QString text = event->text();
    if (text.size() == 1 && (text[0].isDigit() || text[0].isPunct())) {
        // The part the typing begins in: the first one when the whole
        // text is selected.
        if (FTyped.isEmpty())
            FFirstSection = lineEdit()->selectedText() == lineEdit()->text() ? 0 : currentSectionIndex();
        FTyped += text;
    } else if (!IsModifierKey(event->key())) {
        FTyped.clear();
    }
    const bool wasInKey = FInKey;
    FInKey = true;
    QTimeEdit::keyPressEvent(event);
    FInKey = wasInKey;
}

void TTimeEdit::focusInEvent(QFocusEvent *event)
{
    FTyped.clear();
    FStart = time();
    QTimeEdit::focusInEvent(event);
}

void TTimeEdit::focusOutEvent(QFocusEvent *event)
{
    Finish([&] { QTimeEdit::focusOutEvent(event); });
}

bool TTimeEdit::focusNextPrevChild(bool next)
{
    if (FTyped.isEmpty() || FInKey)
        return QTimeEdit::focusNextPrevChild(next);
    bool moved = false;
    Finish([&] { moved = QTimeEdit::focusNextPrevChild(next); });
    return moved;
}
