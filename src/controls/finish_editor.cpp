#include "controls/finish_editor.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/prompts.h"

namespace {

// Passes every prompt on to the prompts in force and counts the error
// messages among them: a refusal shows one.
class TRefusalWatch : public TPrompts {
public:
    TRefusalWatch() : FOuter(Prompts()) { SetPrompts(this); }
    ~TRefusalWatch() override { SetPrompts(&FOuter); }
    TRefusalWatch(const TRefusalWatch &) = delete;
    TRefusalWatch &operator=(const TRefusalWatch &) = delete;

    int Errors = 0;

    int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) override
    {
        if (type == TMsgDlgType::mtError)
            ++Errors;
        return FOuter.MessageDlg(text, type, buttons, caption);
    }
    bool InputQuery(const QString &caption, const QString &prompt, QString &value) override
    {
        return FOuter.InputQuery(caption, prompt, value);
    }
    bool EditSeriesData(TSeriesDataEdit &edit) override { return FOuter.EditSeriesData(edit); }
    bool EditDataCorrection(TDataCorrectionEdit &edit) override { return FOuter.EditDataCorrection(edit); }
    bool EditTrend(TTrendEdit &edit) override { return FOuter.EditTrend(edit); }
    bool EditDataFilter(TDataFilterEdit &edit) override { return FOuter.EditDataFilter(edit); }
    bool ChooseFont(QFont &font, TColor &color) override { return FOuter.ChooseFont(font, color); }
    bool ChooseFile(TFileChoice &choice) override { return FOuter.ChooseFile(choice); }
    int TaskDialog(const TTaskDialogEdit &edit) override { return FOuter.TaskDialog(edit); }

private:
    TPrompts &FOuter;
};

// The item view whose cell editor holds the focus, and that editor (the
// child of the view's viewport the focus lies in); null when the focus is
// in no cell editor. Only editors lie in a viewport.
QAbstractItemView *CellEditorView(QWidget *focus, QWidget *&editor)
{
    for (QWidget *child = focus, *up = focus->parentWidget(); up && !child->isWindow();
         child = up, up = up->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(up->parentWidget()); view && up == view->viewport()) {
            editor = child;
            return view;
        }
    }
    return nullptr;
}

// A field that holds typed text (buttons, lists and tab bars hold none).
bool TakesTypedText(const QWidget *widget)
{
    for (const char *kind : {"QLineEdit", "QAbstractSpinBox", "QComboBox", "QPlainTextEdit", "QTextEdit"})
        if (widget->inherits(kind))
            return true;
    return false;
}

} // namespace

bool FinishOpenEditor()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return true;
    TRefusalWatch watch;
    QWidget *editor = nullptr;
    if (QAbstractItemView *view = CellEditorView(focus, editor)) {
        // What the view does when the editor loses the focus: the delegate
        // writes the text to the model, then the editor closes, without
        // moving on.
        const QPointer<QAbstractItemView> guard(view);
        const QPointer<QWidget> open(editor);
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
        // A model that was refilled by the commit has let the editor go
        // (hidden) already.
        if (guard && open && open->isVisible())
            QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, open.data()),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        if (guard && guard->isVisible() && !QApplication::focusWidget())
            guard->setFocus(Qt::OtherFocusReason);
    } else if (TakesTypedText(focus)) {
        // The field is left as a click elsewhere leaves it, so that its own
        // handling of the leave (the rule of its value, a row of a side bar
        // handing over its text) runs; then the user is back in it.
        const QPointer<QWidget> field(focus);
        focus->clearFocus();
        if (field && field->isVisible() && field->isEnabled() && !QApplication::focusWidget())
            field->setFocus(Qt::OtherFocusReason);
    }
    return watch.Errors == 0;
}
