#pragma once
// Code that runs by itself (a paint, a resize, a layout, a window being
// destroyed) never opens a modal window: a modal loop there runs the
// program's events inside a half-done paint or a half-destroyed object.
// Such code is marked with a TNoModalScope; while one is active, Prompts()
// opens nothing: a notice is kept and shown once the event has ended, a
// question is answered as cancelled, and the call is reported (a warning
// in the program, a failure under the tests).
#include <QString>
#include <functional>

#include "platform/prompts.h"

class TNoModalScope {
public:
    // where: what runs, for the report ("a paint", "a resize", ...).
    explicit TNoModalScope(const char *where);
    ~TNoModalScope();
    TNoModalScope(const TNoModalScope &) = delete;
    TNoModalScope &operator=(const TNoModalScope &) = delete;

private:
    const char *FOuter;
};

// What runs where no modal window may open (the innermost scope on this
// thread), or nullptr.
const char *NoModalScope();

// Reports a modal window asked for inside a scope: what names the window.
void ReportModalInScope(const QString &what);

// Where such reports go; none (the program) writes a warning. The tests
// make each one a failure. Returns the report in force before.
std::function<void(const QString &)> SetModalInScopeReport(std::function<void(const QString &)> report);

// A notice found while drawing or loading: shown as a message box with OK
// once the event being handled has ended, once however often it was found
// before it is shown.
void NoticeAfterEvent(const QString &text, TMsgDlgType type = TMsgDlgType::mtInformation);
