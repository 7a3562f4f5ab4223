#include "controls/spin_range_guard.h"
#include "controls/qt_prompts.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <cmath>

#include "controls/typed_number_check.h"
#include "platform/prompts.h"

namespace {

constexpr const char *ValueBefore = "ravelinSpinValueBefore";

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

// The text the edit of the spin box would show once the key is taken, with
// prefix and suffix taken off.
QString TextAfterKey(const QAbstractSpinBox *spin, const QLineEdit *edit, const QString &typed)
{
    QString text = edit->text();
    if (edit->hasSelectedText())
        text.replace(edit->selectionStart(), edit->selectedText().size(), typed);
    else
        text.insert(edit->cursorPosition(), typed);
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
        if (type != QEvent::FocusIn && type != QEvent::KeyPress)
            return false;
        auto *spin = qobject_cast<QAbstractSpinBox *>(watched);
        double min = 0, max = 0, value = 0;
        if (!spin || spin->isReadOnly() || !Range(spin, min, max, value))
            return false;
        if (type == QEvent::FocusIn) {
            spin->setProperty(ValueBefore, value);
            return false;
        }
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const auto *edit = spin->findChild<QLineEdit *>();
        if (!edit)
            return false;
        const QString text = TextAfterKey(spin, edit, typed);
        bool ok = false;
        const double number = spin->locale().toDouble(text, &ok);
        // Only a number that no further key brings back into the range: too
        // large and positive, or too small and negative.
        if (!ok || !((number > max && number > 0) || (number < min && number < 0)))
            return false;
        const QString problem = RangeProblem(SpinFieldName(spin), text, number, TNumberRange::Between(min, max));
        const QVariant before = spin->property(ValueBefore);
        SetValue(spin, before.isValid() ? before.toDouble() : value);
        spin->selectAll();
        const QPointer<QAbstractSpinBox> alive = spin;
        {
            const TMessageOwner owner(spin);
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        }
        // The user goes on typing in the box.
        if (alive) {
            alive->activateWindow();
            alive->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
};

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
        // The label left of the box in a grid, also in a grid nested in the
        // parent's layout.
        QList<const QLayout *> layouts{parent->layout()};
        while (!layouts.isEmpty()) {
            const QLayout *layout = layouts.takeFirst();
            if (!layout)
                continue;
            if (const auto *grid = qobject_cast<const QGridLayout *>(layout)) {
                const int index = grid->indexOf(const_cast<QAbstractSpinBox *>(spin));
                if (index >= 0) {
                    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
                    grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
                    if (col > 0)
                        if (const QLayoutItem *item = grid->itemAtPosition(row, col - 1))
                            if (const QString text = LabelText(item->widget()); !text.isEmpty())
                                return text;
                }
            }
            for (int i = 0; i < layout->count(); ++i)
                if (const QLayout *child = const_cast<QLayout *>(layout)->itemAt(i)->layout())
                    layouts << child;
        }
    }
    if (!spin->toolTip().isEmpty())
        return spin->toolTip().section(QLatin1Char('\n'), 0, 0);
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
