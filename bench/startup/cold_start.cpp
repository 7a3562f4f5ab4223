// Cold start to the start page, timed as a whole process from outside: the
// program's start sequence up to the first paint of the start page, then
// the process ends. Run it on a display (or a virtual X server).
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/form_main.h"
#include "app/start_page.h"
#include "app/startup.h"

namespace {

// Ends the event loop after the first paint of the watched widget.
class QuitOnPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    InitialiseUnits();
    QApplication app(argc, argv);
    QuitOnPaint quit;
    return RunMainWindow(app, [&quit](TFormMain &form) { form.PanelWelcome->installEventFilter(&quit); });
}
