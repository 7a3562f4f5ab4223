#pragma once
// Small helpers of the forms: a scope that restores the application's
// cursor, scaling of lengths given for 96 dpi, opening a tool button's
// drop-down menu from code, the information panel of a dialog, and running
// a handler from a signal.
#include <Qt>
#include <exception>

#include "platform/exceptions.h"
#include "platform/prompts.h"

class QCursor;
class QLabel;
class QString;
class QToolButton;
class QWidget;

// a × b / c rounded to the nearest integer, halves away from zero (the
// platform's integer multiply-divide); -1 when c is 0.
int MulDivRound(int a, int b, int c);

// A length given for 96 dpi at a screen of ppi pixels per inch.
int ScaleByPPI(int length, int ppi);

// Pixels per inch that widget lengths are given in. Qt lays out widgets in
// logical pixels of 96 per inch and scales them to the device itself.
inline constexpr int LogicalScreenPPI = 96;

// A length given for 96 dpi in widget pixels (identity under Qt's logical
// pixels).
int ScaleByScreenPPI(int length);

// Remembers the cursor in force and brings it back when it goes out of
// scope, also when an exception leaves the scope. Scopes nest; they restore
// in reverse order.
//     TMyCursor cursor(Qt::WaitCursor);
//     ... long work ...
class TMyCursor {
public:
    TMyCursor();
    explicit TMyCursor(Qt::CursorShape shape);
    ~TMyCursor();
    TMyCursor(const TMyCursor &) = delete;
    TMyCursor &operator=(const TMyCursor &) = delete;

    // Sets the cursor of the whole application until the scope ends.
    void SetCursor(Qt::CursorShape shape);

private:
    bool FPushed = false;
};

// The application's cursor shape: the override cursor in force, or
// Qt::ArrowCursor without one.
Qt::CursorShape ScreenCursor();

// Opens a tool button's drop-down menu as a click on its arrow does; for a
// button cut off the bar, at the mouse pointer. Nothing happens for a null
// button or one that is not on a toolbar.
void ShowToolButtonDropDown(QToolButton *button);

// The information panel at the top of a dialog: a framed label on the base
// colour with a bold heading over a wrapped text.
QLabel *NewInfoPanel(const QString &Heading, const QString &Text, QWidget *Parent);

// The text of a caught exception, for a message shown later.
QString MessageOf(const std::exception_ptr &error);

// Runs an owner's handler from a widget signal: an exception must not
// leave the signal, so it is shown as a message and the data stay as the
// handler left them. True when the handler returned normally.
template <typename F>
bool Guarded(F &&f)
{
    try {
        f();
        return true;
    } catch (const Exception &e) {
        Prompts().MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    } catch (const std::exception &e) {
        Prompts().MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
    }
    return false;
}
