#pragma once
// The program's application object. Every paint, resize, layout and
// deferred deletion it delivers runs inside a TNoModalScope, so that no
// modal window opens there (platform/modal_guard.h); and a modal window
// shown while a tool window of the program stays on top stays on top too,
// so that the question it asks is never hidden behind that tool window.
#include <QApplication>

class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Whether a modal window about to show stands over every window of the
// program: true when no other visible window stays on top, or when it
// stays on top itself.
bool StandsAboveEveryWindow(const QWidget *window);
