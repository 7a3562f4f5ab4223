#pragma once
// A sweep over the fields a user types into. EditableFields finds every
// editable field under a widget: line edits, editable combo boxes, date and
// time edits, and the text cells of data grids (a grid gives one cell per
// editable column: the last row that holds a value there); with tableCells
// also the cells of QTableWidget grids, found the same way. The helpers type
// into such a field as a hand does, key by key with a pause between the
// keys, and finish the edit with Tab (Return in a grid cell). Messages that
// come up are answered by a TMessageAnswerer with OK, as a user reads and
// closes them.
//
//   TMessageAnswerer messages;
//   for (const TSweptField &field : EditableFields(page, SkipNothing)) {
//       TypeSlowly(field, QStringLiteral("abc"));
//       ... messages.Texts ...
//   }
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "controls/data_grid.h"
#include "support/grid_typing.h"

// One field of the sweep: a widget, and for a grid the cell.
struct TSweptField {
    QPointer<QWidget> Widget; // line edit, combo box, date or time edit, or grid
    int Col = -1, Row = -1;   // the cell of a grid
    QString Name;             // how messages of the test name it

    bool IsCell() const { return Col >= 0; }
    bool IsDate() const { return qobject_cast<QDateTimeEdit *>(Widget.data()) != nullptr; }
    // The field can be typed into now: shown and enabled.
    bool Usable() const { return Widget && Widget->isVisible() && Widget->isEnabled(); }
};

// The name a user would give a field: its label in a form, else its
// objectName, with the names of the widgets it lies in.
inline QString SweptFieldName(QWidget *widget)
{
    QString name = widget->objectName();
    if (QWidget *parent = widget->parentWidget())
        if (auto *form = qobject_cast<QFormLayout *>(parent->layout()))
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(widget)))
                name = label->text().remove(QLatin1Char('&')).section(QLatin1Char('\n'), 0, 0) + QLatin1Char(' ')
                       + name;
    if (name.trimmed().isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_"))) {
            name += QStringLiteral(" in ") + up->objectName();
            break;
        }
    return name;
}

// The editable fields under root in the order of the widget tree; skip(w)
// leaves w and everything under it out. The editors inside spin boxes,
// combo boxes, date edits and item views are not fields of their own.
inline std::vector<TSweptField> EditableFields(QWidget *root, const std::function<bool(const QWidget *)> &skip,
                                               bool tableCells = false)
{
    std::vector<TSweptField> fields;
    const std::function<void(QWidget *)> walk = [&](QWidget *w) {
        if (skip && skip(w))
            return;
        if (!w->isVisible() || !w->isEnabled())
            return;
        if (auto *grid = qobject_cast<TDataGrid *>(w)) {
            const TDataGridModel &cells = grid->Grid();
            for (int col = 1; col < cells.ColCount(); ++col) {
                if (grid->isColumnHidden(col))
                    continue;
                int last = -1;
                for (int row = cells.FixedRows(); row < cells.RowCountAll(); ++row)
                    if (cells.IsEditable(col, row) && !cells.Cells(col, row).isEmpty()
                        && cells.Control(col, row) == TCellControl::None
                        && (!cells.GetEditorType || cells.GetEditorType(col, row).Type == TGridEditor::Text))
                        last = row;
                if (last >= 0)
                    fields.push_back({grid, col, last,
                                      SweptFieldName(grid) + QStringLiteral(" column \"%1\" row %2")
                                                                 .arg(cells.Cells(col, 0).section(QLatin1Char('<'), 0, 0))
                                                                 .arg(last)});
            }
            return;
        }
        if (auto *table = qobject_cast<QTableWidget *>(w); table && tableCells
            && table->editTriggers() != QAbstractItemView::NoEditTriggers) {
            for (int col = 0; col < table->columnCount(); ++col) {
                if (table->isColumnHidden(col))
                    continue;
                int last = -1;
                for (int row = 0; row < table->rowCount(); ++row)
                    if (const QTableWidgetItem *item = table->item(row, col);
                        item && (item->flags() & Qt::ItemIsEditable) && (item->flags() & Qt::ItemIsEnabled)
                        && !item->text().trimmed().isEmpty() && !table->isRowHidden(row))
                        last = row;
                if (last >= 0) {
                    const QTableWidgetItem *header = table->horizontalHeaderItem(col);
                    fields.push_back({table, col, last,
                                      SweptFieldName(table) + QStringLiteral(" column \"%1\" row %2")
                                                                  .arg(header ? header->text().simplified() : QString::number(col))
                                                                  .arg(last)});
                }
            }
            return;
        }
        if (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSpinBox *>(w) != nullptr) {
            if (auto *date = qobject_cast<QDateTimeEdit *>(w); date && !date->isReadOnly())
                fields.push_back({date, -1, -1, SweptFieldName(date)});
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable())
                fields.push_back({combo, -1, -1, SweptFieldName(combo)});
            return;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (!edit->isReadOnly())
                fields.push_back({edit, -1, -1, SweptFieldName(edit)});
            return;
        }
        for (QObject *child : w->children())
            if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
                walk(widget);
    };
    walk(root);
    return fields;
}

// Whether the texts a field showed key by key (keyByKey, see TypeSlowly,
// which selects the field's text shown before so that the first key
// replaces it) are each the text before with the key added, or the text
// before where the field refused the key: a field never rewrites its own
// text while the user types it. Empty when they are; else what was typed
// and what the field showed.
inline QString RewrittenUnderTheKeys(const QString &shownBefore, const QString &typed, const QStringList &keyByKey)
{
    QString built;               // what the keys taken so far make
    QString previous = shownBefore; // what the field showed before the key
    for (int i = 0; i < keyByKey.size() && i < typed.size(); ++i) {
        const QString &now = keyByKey[i];
        if (now == built + typed[i])
            built = now;
        else if (now != previous)
            return QStringLiteral("typed \"%1\" key by key, the field showed \"%2\"")
                .arg(typed.left(i + 1), keyByKey.mid(0, i + 1).join(QStringLiteral("\", \"")));
        previous = now;
    }
    return {};
}

// What the field shows.
inline QString ShownText(const TSweptField &field)
{
    if (!field.Widget)
        return {};
    if (auto *table = qobject_cast<QTableWidget *>(field.Widget.data()); table && field.IsCell()) {
        const QTableWidgetItem *item = table->item(field.Row, field.Col);
        return item ? item->text() : QString();
    }
    if (field.IsCell())
        return static_cast<TDataGrid *>(field.Widget.data())->Grid().Cells(field.Col, field.Row);
    if (auto *combo = qobject_cast<QComboBox *>(field.Widget.data()))
        return combo->currentText();
    if (auto *date = qobject_cast<QDateTimeEdit *>(field.Widget.data()))
        return date->text();
    if (auto *edit = qobject_cast<QLineEdit *>(field.Widget.data()))
        return edit->text();
    return {};
}

// Answers every message box that comes up with OK (or its escape button),
// as a user closes a message, and keeps its text.
class TMessageAnswerer {
public:
    TMessageAnswerer()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!Enabled || !box || !box->isVisible() || box == FAnswered)
                return;
            FAnswered = box;
            Texts << box->text();
            QAbstractButton *button = box->button(QMessageBox::Ok);
            if (!button)
                button = box->escapeButton();
            if (button)
                QTimer::singleShot(0, button, [button] { button->click(); });
        });
        FTimer.start();
    }
    QStringList Texts;
    // Off while the test answers a question itself.
    bool Enabled = true;

private:
    QTimer FTimer;
    QPointer<QMessageBox> FAnswered;
};

// The pause between two keys of a hand.
inline constexpr int KeyPauseMs = 20;

// afterKey, when given, runs after each key's pause.
inline void TypeKeysSlowly(const QString &text, const std::function<void()> &afterKey = {})
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, c.toLatin1());
        QTest::qWait(KeyPauseMs);
        if (afterKey)
            afterKey();
    }
}

// A click into the first part (day, month, hour ...) of a date or time edit,
// after the double-click time, so that typed digits replace that part.
inline void ClickFirstDatePart(QDateTimeEdit *date)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(date));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QLineEdit *field = date->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    const int x = field->contentsRect().left() + 2 + field->fontMetrics().horizontalAdvance(QStringLiteral("1"));
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
    RoadWindow::Idle();
}

// Types text into the field in place of what it shows, key by key, and
// finishes the edit: a line edit and a combo box with Tab after selecting
// their text with Ctrl+A, a date or time edit with Return after a click into
// its first part, a grid cell with Return (its first key opens the editor).
// With beforeFinish, what the field showed once the keys were typed (a
// validator may have swallowed some) is written there; with keyByKey (a
// line edit or combo box), what it showed after each key.
inline void TypeSlowly(const TSweptField &field, const QString &text, QString *beforeFinish = nullptr,
                       QStringList *keyByKey = nullptr)
{
    ASSERT_TRUE(field.Widget);
    if (auto *table = qobject_cast<QTableWidget *>(field.Widget.data()); table && field.IsCell()) {
        // A click on the cell, then the keys: the first key opens the
        // cell's editor in place of what it shows.
        ASSERT_NO_FATAL_FAILURE(FocusOn(table));
        table->scrollToItem(table->item(field.Row, field.Col));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(field.Row, field.Col)).center());
        RoadWindow::Idle();
        table->setCurrentCell(field.Row, field.Col);
        ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(text));
        ASSERT_NE(QApplication::focusWidget(), table) << "no editor opened in " << field.Name.toStdString();
        if (beforeFinish)
            if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                *beforeFinish = editor->text();
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
        return;
    }
    if (field.IsCell()) {
        auto *grid = static_cast<TDataGrid *>(field.Widget.data());
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        grid->SetCurrent(field.Col, field.Row);
        ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(text));
        ASSERT_NE(QApplication::focusWidget(), grid) << "no editor opened in " << field.Name.toStdString();
        if (beforeFinish)
            if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                *beforeFinish = editor->text();
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
        return;
    }
    if (auto *date = qobject_cast<QDateTimeEdit *>(field.Widget.data())) {
        ASSERT_NO_FATAL_FAILURE(ClickFirstDatePart(date));
        ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(text));
        if (beforeFinish)
            *beforeFinish = date->text();
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
        return;
    }
    QWidget *target = field.Widget;
    if (auto *combo = qobject_cast<QComboBox *>(target))
        target = combo->lineEdit();
    ASSERT_NO_FATAL_FAILURE(FocusOn(target));
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(text, [&] {
        if (keyByKey)
            *keyByKey << ShownText(field);
    }));
    if (beforeFinish)
        *beforeFinish = ShownText(field);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
}
