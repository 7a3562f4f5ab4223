#include "controls/spin_range_guard.h"
#include "controls/qt_prompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSpinBox>
#include <cmath>

#include "controls/typed_number_check.h"
#include "platform/prompts.h"

namespace {

constexpr const char *ValueBefore = "ravelinSpinValueBefore";
// Set while the box holds typed text outside its range.
constexpr const char *OutOfRange = "ravelinSpinOutOfRange";
// Set while the box holds typed text with a decimal mark it does not read.
constexpr const char *ForeignMark = "ravelinSpinForeignMark";

// Whether text holds a point or comma that the box cannot read as its
// decimal mark: any in a box of whole numbers, the other one than the
// locale's in a box of decimals. The box itself would read "12,5" as 125
// (the comma a group separator) or drop the key, so that "12.5" becomes
// 125 too.
bool HasForeignMark(const QAbstractSpinBox *spin, const QString &text)
{
    const QLocale locale = spin->locale();
    const bool decimals = qobject_cast<const QDoubleSpinBox *>(spin) != nullptr;
    for (const QChar c : text) {
        if (c != u'.' && c != u',')
            continue;
        if (decimals && locale.decimalPoint() == QString(c))
            continue;
        if (spin->isGroupSeparatorShown() && locale.groupSeparator() == QString(c))
            continue;
        return true;
    }
    return false;
}

QString LabelText(const QWidget *label)
{
    if (const auto *text = qobject_cast<const QLabel *>(label))
        return text->text().remove(QLatin1Char('&')).section(QLatin1Char('\n'), 0, 0).trimmed();
    return {};
}

bool Range(const QAbstractSpinBox *spin, double &min, double &max, double &value)
{
    if (const auto *box = qobject_cast<const QSpinBox *>(spin)) {
        min = box->minimum(), max = box->maximum(), value = box->value();
        return true;
    }
    if (const auto *box = qobject_cast<const QDoubleSpinBox *>(spin)) {
        min = box->minimum(), max = box->maximum(), value = box->value();
        return true;
    }
    return false;
}

void SetValue(QAbstractSpinBox *spin, double value)
{
    if (auto *box = qobject_cast<QSpinBox *>(spin))
        box->setValue(static_cast<int>(std::lround(value)));
    else if (auto *box = qobject_cast<QDoubleSpinBox *>(spin))
        box->setValue(value);
}

// The text the edit of the spin box would show once the key is taken.
QString RawTextAfterKey(const QLineEdit *edit, const QString &typed)
{
    QString text = edit->text();
    if (edit->hasSelectedText())
        text.replace(edit->selectionStart(), edit->selectedText().size(), typed);
    else
        text.insert(edit->cursorPosition(), typed);
    return text;
}

// The text of the edit with prefix and suffix taken off.
QString Bare(const QAbstractSpinBox *spin, QString text)
{
    QString prefix, suffix;
    if (const auto *box = qobject_cast<const QSpinBox *>(spin))
        prefix = box->prefix(), suffix = box->suffix();
    else if (const auto *box = qobject_cast<const QDoubleSpinBox *>(spin))
        prefix = box->prefix(), suffix = box->suffix();
    if (!prefix.isEmpty() && text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    return text.trimmed();
}

class TSpinRangeGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
            return false;
        auto *spin = qobject_cast<QAbstractSpinBox *>(watched);
        double min = 0, max = 0, value = 0;
        if (!spin || spin->isReadOnly() || !Range(spin, min, max, value))
            return false;
        auto *edit = spin->findChild<QLineEdit *>();
        if (type == QEvent::FocusIn) {
            if (!spin->property(OutOfRange).toBool() && !spin->property(ForeignMark).toBool())
                spin->setProperty(ValueBefore, value);
            return false;
        }
        if (type == QEvent::FocusOut) {
            // The focus leaving the box ends the typing: the text is read
            // whole. A message taking the focus does not end it.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (!edit || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
                reason == Qt::MenuBarFocusReason)
                return false;
            Refuse(spin, edit, min, max, false);
            return false;
        }
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!edit)
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return Refuse(spin, edit, min, max, true);
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QString raw = RawTextAfterKey(edit, typed);
        if (spin->property(ForeignMark).toBool() || HasForeignMark(spin, typed)) {
            // The edit takes the mark as typed, and the keys after it: the
            // text is refused whole when the typing ends.
            spin->setProperty(ForeignMark, true);
            const int cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            edit->setText(raw);
            edit->setCursorPosition(cursor + static_cast<int>(typed.size()));
            return true;
        }
        if (!OutsideForGood(spin, Bare(spin, raw), min, max)) {
            spin->setProperty(OutOfRange, false);
            return false;
        }
        // The box would drop the key that leaves its range, so that "99"
        // typed into a box of 1 to 5 would read "9". The edit takes the key
        // and the typing goes on; the text is read whole when the typing
        // ends (Enter, or the focus leaving the box).
        if (!spin->property(OutOfRange).toBool() && !spin->property(ValueBefore).isValid())
            spin->setProperty(ValueBefore, value);
        spin->setProperty(OutOfRange, true);
        const int cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        edit->setText(raw);
        edit->setCursorPosition(cursor + static_cast<int>(typed.size()));
        return true;
    }

private:
    // Whether text reads as a number outside the range that no further key
    // brings back into it: too large and positive, or too small and
    // negative.
    static bool OutsideForGood(const QAbstractSpinBox *spin, const QString &text, double min, double max)
    {
        bool ok = false;
        const double number = spin->locale().toDouble(text, &ok);
        return ok && ((number > max && number > 0) || (number < min && number < 0));
    }

    // At the end of the typing: a text out of range is refused with a
    // message naming the field, the whole text and the range, and the box
    // shows the value it held before the typing again. Returns whether
    // the text was refused.
    static bool Refuse(QAbstractSpinBox *spin, QLineEdit *edit, double min, double max, bool keepFocus)
    {
        const QString text = Bare(spin, edit->text());
        QString problem;
        if (spin->property(ForeignMark).toBool()) {
            spin->setProperty(ForeignMark, false);
            spin->setProperty(OutOfRange, false);
            // A mark erased again leaves a text the box reads itself.
            if (!HasForeignMark(spin, text))
                return false;
            problem = QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.")
                          .arg(SpinFieldName(spin), text);
        } else {
            // A number below the least the box takes ("50" in a box from
            // 100) is a text the box holds while more digits may follow; the
            // box would bring its value back without a word when the typing
            // ends. It is refused like a number above the range.
            spin->setProperty(OutOfRange, false);
            bool ok = false;
            const double number = spin->locale().toDouble(text, &ok);
            if (!ok || (number >= min && number <= max))
                return false;
            problem = RangeProblem(SpinFieldName(spin), text, number, TNumberRange::Between(min, max));
        }
        const QVariant before = spin->property(ValueBefore);
        double lo = 0, hi = 0, value = 0;
        Range(spin, lo, hi, value);
        SetValue(spin, before.isValid() ? before.toDouble() : value);
        // The box shows the held value even where setValue found it unchanged.
        // Where the user goes on typing in the box, the held value is the
        // one a later refusal brings back (the box takes digits as they
        // are typed).
        spin->setProperty(ValueBefore, keepFocus ? QVariant(before.isValid() ? before.toDouble() : value) : QVariant());
        edit->setText(spin->text());
        if (keepFocus)
            spin->selectAll();
        const QPointer<QAbstractSpinBox> alive = spin;
        {
            const TMessageOwner owner(spin);
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        }
        // The user goes on typing in the box.
        if (alive && keepFocus) {
            alive->activateWindow();
            alive->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
};

} // namespace

namespace {

// The caption of the group box that holds the box, and the row's caption
// after it ("Page Margins [mm], Left"): a caption above a column of boxes
// names the column only.
QString InGroup(const QAbstractSpinBox *spin, const QString &caption)
{
    for (const QWidget *w = spin->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
            const QString title = QString(group->title()).remove(QLatin1Char('&')).trimmed();
            return title.isEmpty() ? caption : QStringLiteral("%1, %2").arg(title, caption);
        }
    return caption;
}

// The caption that a layout shows beside the box: the label left of it in a
// grid, else the label above it; in a row or column of widgets the label
// just before it. Layouts nested in `layout` are searched too.
QString LayoutCaption(const QAbstractSpinBox *spin, const QLayout *top)
{
    auto *box = const_cast<QAbstractSpinBox *>(spin);
    QList<const QLayout *> layouts{top};
    while (!layouts.isEmpty()) {
        const QLayout *layout = layouts.takeFirst();
        if (!layout)
            continue;
        const int index = layout->indexOf(box);
        if (const auto *grid = qobject_cast<const QGridLayout *>(layout); grid && index >= 0) {
            int row = 0, col = 0, rowSpan = 0, colSpan = 0;
            grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
            if (col > 0)
                if (const QLayoutItem *item = grid->itemAtPosition(row, col - 1))
                    if (const QString text = LabelText(item->widget()); !text.isEmpty())
                        return text;
            if (row > 0)
                if (const QLayoutItem *item = grid->itemAtPosition(row - 1, col))
                    if (const QString text = LabelText(item->widget()); !text.isEmpty())
                        return InGroup(spin, text);
        } else if (qobject_cast<const QBoxLayout *>(layout) && index > 0) {
            if (const QString text = LabelText(const_cast<QLayout *>(layout)->itemAt(index - 1)->widget());
                !text.isEmpty())
                return text;
        }
        for (int i = 0; i < layout->count(); ++i)
            if (const QLayout *child = const_cast<QLayout *>(layout)->itemAt(i)->layout())
                layouts << child;
    }
    return {};
}

} // namespace

QString SpinFieldName(const QAbstractSpinBox *spin)
{
    const QWidget *window = spin->window();
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() == spin)
            return LabelText(label);
    if (const QWidget *parent = spin->parentWidget()) {
        if (const auto *form = qobject_cast<const QFormLayout *>(parent->layout()))
            if (const QString text = LabelText(form->labelForField(const_cast<QAbstractSpinBox *>(spin)));
                !text.isEmpty())
                return text;
        if (const QString text = LayoutCaption(spin, parent->layout()); !text.isEmpty())
            return text;
    }
    if (!spin->toolTip().isEmpty())
        return spin->toolTip().section(QLatin1Char('\n'), 0, 0);
    // The group box alone names a box that stands in it without a caption.
    if (const QString group = InGroup(spin, QString()); !group.isEmpty())
        return group.endsWith(QLatin1String(", ")) ? group.chopped(2) : group;
    if (!spin->accessibleName().isEmpty())
        return spin->accessibleName();
    return spin->objectName();
}

void InstallSpinRangeGuard()
{
    static TSpinRangeGuard *guard = nullptr;
    if (guard || !qApp)
        return;
    guard = new TSpinRangeGuard(qApp);
    qApp->installEventFilter(guard);
}
