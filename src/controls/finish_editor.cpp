#include "controls/finish_editor.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>
#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVariant>
#include <QWidget>
#include <QWidgetAction>
#include <utility>

#include "platform/prompts.h"

namespace {

// Passes every prompt on to the prompts in force and counts the error
// messages among them: a refusal shows one. A quiet watch counts them
// without showing them.
class TRefusalWatch : public TPrompts {
public:
    explicit TRefusalWatch(bool quiet) : FOuter(Prompts()), FQuiet(quiet) { SetPrompts(this); }
    ~TRefusalWatch() override { SetPrompts(&FOuter); }
    TRefusalWatch(const TRefusalWatch &) = delete;
    TRefusalWatch &operator=(const TRefusalWatch &) = delete;

    int Errors = 0;

    int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons, const QString &caption) override
    {
        if (type == TMsgDlgType::mtError) {
            ++Errors;
            if (FQuiet)
                return mrOk;
        }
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
    const bool FQuiet;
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

// The line edit that holds the text typed into field: the field itself,
// or the edit inside an editable combo box or a spin box; null for other
// fields.
QLineEdit *LineEditOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox *>(field))
        return field->findChild<QLineEdit *>();
    return nullptr;
}

// The text typed into the field.
QString TypedText(QWidget *field)
{
    if (QLineEdit *edit = LineEditOf(field))
        return edit->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->toPlainText();
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        return rich->toPlainText();
    return {};
}

// Puts the text the user typed back into the field its refusal showed the
// held value in again, as the user's typing: the field's own key handling
// runs (a number field knows it is being typed again, and a text its rule
// refuses stores nothing), so that leaving the field later takes or
// refuses the text once more. The cursor stands at the end of the text.
void TypeAgain(QWidget *field, const QString &typed)
{
    if (TypedText(field) == typed)
        return;
    if (QLineEdit *edit = LineEditOf(field)) {
        edit->selectAll();
        edit->insert(typed);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        plain->selectAll();
        plain->insertPlainText(typed);
    } else if (auto *rich = qobject_cast<QTextEdit *>(field)) {
        rich->selectAll();
        rich->insertPlainText(typed);
    }
}

// Opens the cell's editor again with the text the user typed in it, once
// the refusal has closed it. A grid refills itself after a refusal only
// when the event loop next runs, which would close an editor opened now:
// the editor opens after that.
void ReopenCell(QAbstractItemView *view, int row, int col, const QString &typed)
{
    QTimer::singleShot(0, view, [view, row, col, typed] {
        const QModelIndex cell = view->model() ? view->model()->index(row, col) : QModelIndex();
        if (!cell.isValid() || !view->isVisible())
            return;
        QWidget *editor = view->indexWidget(cell);
        if (!editor) {
            view->setCurrentIndex(cell);
            view->edit(cell);
            editor = view->indexWidget(cell);
        }
        if (!editor)
            return;
        if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && edit->text() != typed)
            edit->setText(typed);
        editor->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace

// The field the menu bar took the keyboard from (Alt and a menu's
// letter), until the field has the focus again.
// The property of a line edit whose edit finished while a menu took the
// keyboard, and that is to finish once more when the focus leaves it.
constexpr char FinishAfterMenuProperty[] = "ravelinFinishAfterMenu";

static QPointer<QWidget> &FieldBeforeMenuBar()
{
    static QPointer<QWidget> field;
    return field;
}

bool FinishOpenEditor(bool quiet)
{
    QWidget *focus = QApplication::focusWidget();
    // A command chosen from a menu reached by the keyboard: the menu bar
    // may still hold the keyboard it took from the field being typed; the
    // field is finished, as when the user left it, with the focus given
    // back to it first.
    if (QWidget *field = FieldBeforeMenuBar(); field && (!focus || qobject_cast<QMenuBar *>(focus))
                                               && field->isVisible() && field->isEnabled()) {
        field->setFocus(Qt::OtherFocusReason);
        focus = QApplication::focusWidget();
    }
    FieldBeforeMenuBar() = nullptr;
    if (!focus)
        return true;
    TRefusalWatch watch(quiet);
    QWidget *editor = nullptr;
    if (QAbstractItemView *view = CellEditorView(focus, editor)) {
        // What the view does when the editor loses the focus: the delegate
        // writes the text to the model, then the editor closes, without
        // moving on.
        const QPointer<QAbstractItemView> guard(view);
        const QPointer<QWidget> open(editor);
        const QModelIndex cell = view->currentIndex();
        const auto *cellEdit = qobject_cast<QLineEdit *>(editor);
        const bool typesText = cellEdit != nullptr;
        const QString typed = typesText ? cellEdit->text() : QString();
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
        // A model that was refilled by the commit has let the editor go
        // (hidden) already.
        if (guard && open && open->isVisible())
            QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, open.data()),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        if (guard && guard->isVisible() && !QApplication::focusWidget())
            guard->setFocus(Qt::OtherFocusReason);
        // A refused text is the user's to correct: the cell is being typed
        // again, with what was typed.
        if (guard && watch.Errors > 0 && typesText)
            ReopenCell(guard, cell.row(), cell.column(), typed);
    } else if (TakesTypedText(focus)) {
        // The field is left as a click elsewhere leaves it, so that its own
        // handling of the leave (the rule of its value, a row of a side bar
        // handing over its text) runs; then the user is back in it.
        const QPointer<QWidget> field(focus);
        const QString typed = TypedText(focus);
        focus->clearFocus();
        if (!field || !field->isVisible() || !field->isEnabled())
            return watch.Errors == 0;
        // A refused text is the user's to correct: the focus is back in the
        // field and the text stands in it again, typed there, so that the
        // field knows it is being typed (an owner that writes the held
        // value into it later keeps it for after the typing).
        if (watch.Errors > 0) {
            field->setFocus(Qt::OtherFocusReason);
            TypeAgain(field, typed);
        } else if (!QApplication::focusWidget()) {
            field->setFocus(Qt::OtherFocusReason);
        }
    }
    return watch.Errors == 0;
}

namespace {

// Follows a line edit's typing: text typed there is unfinished until the
// field takes it (Enter, or the focus leaving it). Made the first time the
// field is asked about, when text typed before shows as the edit's
// modified mark. The edit of a spin box or a combo box gets its keys and
// its focus events from its box, past any event filter, and a spin box
// takes Enter itself: the box is followed as well.
class TTypingWatch : public QObject {
public:
    explicit TTypingWatch(QLineEdit *edit) : QObject(edit), FEdit(edit), FUnfinished(edit->isModified())
    {
        connect(edit, &QLineEdit::textEdited, this, [this] { FUnfinished = true; });
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            if (!LeftForAMenu(FEdit))
                FUnfinished = false;
        });
        edit->installEventFilter(this);
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit->parentWidget())) {
            connect(spin, &QAbstractSpinBox::editingFinished, this, [this] { FUnfinished = false; });
            spin->installEventFilter(this);
        } else if (auto *combo = qobject_cast<QComboBox *>(edit->parentWidget())) {
            combo->installEventFilter(this);
        }
    }
    // A field that takes its text on Enter without finishing the edit (a
    // side-bar row swallows the key) clears the modified mark when it
    // takes the text.
    bool Unfinished() const { return FUnfinished && FEdit->isModified(); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A menu opening over the field leaves its typing unfinished.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason) {
                FUnfinished = false;
                // The edit's finish that a menu held back comes now.
                if (FEdit->property(FinishAfterMenuProperty).toBool()) {
                    FEdit->setProperty(FinishAfterMenuProperty, false);
                    emit FEdit->editingFinished();
                }
            } else if (reason == Qt::MenuBarFocusReason && Unfinished())
                FieldBeforeMenuBar() = qobject_cast<QAbstractSpinBox *>(FEdit->parentWidget())
                                               || qobject_cast<QComboBox *>(FEdit->parentWidget())
                                           ? FEdit->parentWidget()
                                           : FEdit;
        }
        return false;
    }

    // The watch of the edit, or null. The watch is found by its own type:
    // the edit holds other children (its text control among them), and a
    // class without a meta-object of its own cannot be told apart from
    // them by QObject::findChild.
    static TTypingWatch *Of(QLineEdit *edit)
    {
        for (QObject *child : edit->children())
            if (auto *watch = dynamic_cast<TTypingWatch *>(child))
                return watch;
        return nullptr;
    }

private:
    QLineEdit *const FEdit;
    bool FUnfinished;
};

bool TypingUnfinished(QLineEdit *edit)
{
    TTypingWatch *watch = TTypingWatch::Of(edit);
    if (!watch)
        watch = new TTypingWatch(edit);
    return watch->Unfinished();
}

} // namespace

bool LeftForAMenu(QWidget *field)
{
    if (!field)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    const bool menu = qobject_cast<const QMenuBar *>(focus)
                      || (QApplication::activePopupWidget() && focus && (focus == field || field->isAncestorOf(focus)));
    // A line edit finishes its edit once only: it finishes again when the
    // focus really leaves it (see TTypingWatch).
    if (menu)
        field->setProperty(FinishAfterMenuProperty, true);
    return menu;
}

void WatchTyping(QWidget *focus)
{
    if (QLineEdit *edit = focus ? LineEditOf(focus) : nullptr)
        TypingUnfinished(edit);
}

bool EditorBeingTyped()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QWidget *editor = nullptr;
    if (CellEditorView(focus, editor))
        return true;
    if (QLineEdit *edit = LineEditOf(focus))
        return TypingUnfinished(edit);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        return plain->document()->isModified();
    if (auto *rich = qobject_cast<QTextEdit *>(focus))
        return rich->document()->isModified();
    return false;
}

namespace {

// Watches the presses on a list's viewport: the editor elsewhere finishes
// before the press reaches the list; a refusal keeps the press, and the
// moves and the release that belong to it, from the list.
class TFinishBeforeSelecting : public QObject {
public:
    explicit TFinishBeforeSelecting(QAbstractItemView *view)
        : QObject(view), FView(view), FViewport(view->viewport()), FClickFocus(view->focusPolicy() & Qt::ClickFocus)
    {
        // A press would give the list the focus before any handler of the
        // list sees it, and so leave the field being typed (which reverts a
        // refused text): the list takes the focus here, after the step.
        view->setFocusPolicy(static_cast<Qt::FocusPolicy>(view->focusPolicy() & ~Qt::ClickFocus));
        FViewport->installEventFilter(this);
    }

    // The viewport's last events arrive while the view is being destroyed,
    // when the view may no longer be asked for anything: the viewport is
    // known by the pointer taken here.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != FViewport)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            QWidget *focus = QApplication::focusWidget();
            if (focus && focus != FView && !FView->isAncestorOf(focus) && !FinishOpenEditor()) {
                FRefusedPress = true;
                return true;
            }
            FRefusedPress = false;
            if (FClickFocus && FView->isEnabled() && !FView->hasFocus())
                FView->setFocus(Qt::MouseFocusReason);
            return false;
        }
        case QEvent::MouseMove:
            return FRefusedPress;
        case QEvent::MouseButtonRelease:
            return std::exchange(FRefusedPress, false);
        default:
            return false;
        }
    }

private:
    QAbstractItemView *FView;
    QWidget *FViewport;
    const bool FClickFocus;
    bool FRefusedPress = false;
};

} // namespace

void FinishEditorBeforeSelecting(QAbstractItemView *view)
{
    new TFinishBeforeSelecting(view);
}

namespace {

// Holds back the presses on the buttons of the owner's windows, and the
// letters that click them, while a field elsewhere is being typed. The
// application hands it every press before the press reaches a window or a
// widget, so before the widget under it is given the focus (which would
// leave the field being typed before any handler of the button could ask
// for the step).
class TFinishBeforeButtons : public QObject {
public:
    explicit TFinishBeforeButtons(QObject *owner) : QObject(owner), FOwner(qobject_cast<QWidget *>(owner))
    {
        Live().append(this);
    }
    ~TFinishBeforeButtons() override { Live().removeOne(this); }
    TFinishBeforeButtons(const TFinishBeforeButtons &) = delete;
    TFinishBeforeButtons &operator=(const TFinishBeforeButtons &) = delete;

    // The watches of the windows that live (each main window has one).
    static QList<TFinishBeforeButtons *> &Live()
    {
        static QList<TFinishBeforeButtons *> live;
        return live;
    }

    bool Refused(QObject *receiver, QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // A new press: the release of a refused one may have gone to
            // the message that refused it.
            FRefusedTarget = nullptr;
            QAbstractButton *button = ButtonOf(receiver, static_cast<QMouseEvent *>(event)->position().toPoint());
            if (!button || !HeldBack(button) || RunFinishStep())
                return false;
            // The moves and the release of the refused press do not reach
            // the button either.
            FRefusedTarget = receiver;
            return true;
        }
        case QEvent::MouseMove:
            return FRefusedTarget && FRefusedTarget == receiver
                   && static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
        case QEvent::MouseButtonRelease:
            if (!FRefusedTarget || FRefusedTarget != receiver)
                return false;
            FRefusedTarget = nullptr;
            return true;
        case QEvent::Shortcut: {
            auto *button = qobject_cast<QAbstractButton *>(receiver);
            return button && HeldBack(button) && !RunFinishStep();
        }
        default:
            return false;
        }
    }

private:
    // The button the press lands on: the widget pressed or one it lies in;
    // for a press handed to a window, the one at the window's point. Null
    // when the press lands on no button.
    static QAbstractButton *ButtonOf(QObject *receiver, QPoint at)
    {
        QWidget *hit = nullptr;
        if (receiver->isWidgetType()) {
            hit = static_cast<QWidget *>(receiver);
        } else if (receiver->isWindowType()) {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->windowHandle() == receiver && top->isVisible()) {
                    hit = top->childAt(at);
                    break;
                }
        }
        for (; hit; hit = hit->isWindow() ? nullptr : hit->parentWidget())
            if (auto *button = qobject_cast<QAbstractButton *>(hit))
                return button;
        return nullptr;
    }

    // Whether the button waits for the finish step: it starts something in
    // a window of the owner while a field of that window elsewhere holds
    // text being typed. A way out of a window (a dialog's Cancel), the
    // buttons of a message, of a file or of a colour dialog, the scroll
    // buttons of a tab bar and a button that works on the field itself
    // (one inside it, or a command that says it needs no finished editor,
    // such as Paste) take the field as it is.
    bool HeldBack(QAbstractButton *button) const
    {
        if (!button->isEnabled() || !button->isVisible())
            return false;
        QWidget *top = button->window();
        bool owned = false;
        for (QWidget *up = top; up && !owned; up = up->parentWidget())
            owned = up == FOwner;
        if (!owned)
            return false;
        for (const char *kind : {"QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog", "QInputDialog",
                                 "QProgressDialog"})
            if (top->inherits(kind))
                return false;
        if (qobject_cast<QTabBar *>(button->parentWidget()))
            return false;
        if (auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget());
            box && box->buttonRole(button) == QDialogButtonBox::RejectRole)
            return false;
        if (button->objectName().endsWith(QLatin1String("Cancel")))
            return false;
        if (auto *tool = qobject_cast<QToolButton *>(button);
            tool && tool->defaultAction() && !NoFinishStepReason(tool->defaultAction()).isEmpty())
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != top || focus == button || focus->isAncestorOf(button))
            return false;
        return EditorBeingTyped();
    }

    QPointer<QWidget> FOwner;
    // The window or widget whose press was refused, until its release.
    QObject *FRefusedTarget = nullptr;
};

} // namespace

bool ButtonPressRefused(QObject *receiver, QEvent *event)
{
    // A copy: a refusal's message runs the event loop, in which a window
    // may close.
    const QList<TFinishBeforeButtons *> live = TFinishBeforeButtons::Live();
    for (TFinishBeforeButtons *watch : live)
        if (TFinishBeforeButtons::Live().contains(watch) && watch->Refused(receiver, event))
            return true;
    return false;
}

void FinishEditorBeforeButtons(QObject *owner)
{
    new TFinishBeforeButtons(owner);
}

namespace {

// The property that marks an action connected by ConnectCommand, and the
// one that holds why an action needs no finished editor.
constexpr char PassesStepProperty[] = "ravelinPassesFinishStep";
constexpr char NoStepReasonProperty[] = "ravelinNoFinishStepReason";
// The property of an exclusive action group that holds the action it
// unchecked last: a refused command checks it again.
constexpr char UncheckedLastProperty[] = "ravelinUncheckedLast";
// The property of an action that the trigger under way checked.
constexpr char JustCheckedProperty[] = "ravelinJustChecked";

std::function<bool()> &FinishStep()
{
    static std::function<bool()> step;
    return step;
}

} // namespace

void SetFinishStep(std::function<bool()> step) { FinishStep() = std::move(step); }

bool RunFinishStep()
{
    const std::function<bool()> &step = FinishStep();
    return step ? step() : FinishOpenEditor();
}

void ConnectCommand(QAction *action, QObject *context, std::function<void()> command)
{
    action->setProperty(PassesStepProperty, true);
    // What the trigger changed in an exclusive group (the item it checked,
    // the one it unchecked) is known to the refusal that follows it in the
    // same call; a change made otherwise is forgotten once the event loop
    // runs again.
    QObject::connect(action, &QAction::toggled, action, [action](bool on) {
        QActionGroup *group = action->actionGroup();
        if (!group || !group->isExclusive())
            return;
        if (on)
            action->setProperty(JustCheckedProperty, true);
        else
            group->setProperty(UncheckedLastProperty, QVariant::fromValue(static_cast<QObject *>(action)));
        QTimer::singleShot(0, action, [action] {
            action->setProperty(JustCheckedProperty, false);
            if (QActionGroup *g = action->actionGroup())
                g->setProperty(UncheckedLastProperty, QVariant());
        });
    });
    QObject::connect(action, &QAction::triggered, context, [action, command = std::move(command)](bool checked) {
        // Read before the step, whose refusal runs the event loop.
        const bool justChecked = action->property(JustCheckedProperty).toBool();
        action->setProperty(JustCheckedProperty, false);
        QActionGroup *group = action->actionGroup();
        const QPointer<QAction> before =
            group ? qobject_cast<QAction *>(group->property(UncheckedLastProperty).value<QObject *>()) : nullptr;
        if (RunFinishStep()) {
            command();
            return;
        }
        // The refused command leaves the check state as it was; what
        // follows the state (a mode of a view) follows it back.
        if (!action->isCheckable())
            return;
        if (group && group->isExclusive()) {
            // The item checked before is checked again; where none was,
            // the item the trigger checked is unchecked.
            if (justChecked && before && before != action && before->actionGroup() == group)
                before->setChecked(true);
            else if (justChecked)
                action->setChecked(false);
        } else {
            action->setChecked(!checked);
        }
    });
}

void MarkNoFinishStep(QAction *action, const char *reason)
{
    action->setProperty(NoStepReasonProperty, QString::fromUtf8(reason));
}

bool PassesFinishStep(const QAction *action) { return action->property(PassesStepProperty).toBool(); }

QString NoFinishStepReason(const QAction *action) { return action->property(NoStepReasonProperty).toString(); }

QList<QAction *> ActionsWithoutFinishStep(QObject *root)
{
    QList<QAction *> all = root->findChildren<QAction *>();
    for (QWidget *widget : root->findChildren<QWidget *>())
        all += widget->actions();
    if (auto *top = qobject_cast<QWidget *>(root))
        all += top->actions();
    QList<QAction *> missing;
    for (QAction *action : all) {
        if (missing.contains(action) || action->isSeparator() || PassesFinishStep(action)
            || !NoFinishStepReason(action).isEmpty())
            continue;
        // A menu's title and a widget placed on a bar are no commands; a
        // panel's or bar's own show/hide toggle takes no value.
        if (action->menu() || qobject_cast<QWidgetAction *>(action))
            continue;
        if (auto *dock = qobject_cast<QDockWidget *>(action->parent()); dock && dock->toggleViewAction() == action)
            continue;
        if (auto *bar = qobject_cast<QToolBar *>(action->parent()); bar && bar->toggleViewAction() == action)
            continue;
        missing << action;
    }
    return missing;
}
