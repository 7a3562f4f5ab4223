// Shared main of the test executables, on the offscreen platform so that
// painting and window tests run without a display, with a pinned locale so
// that number formatting is reproducible. Tests of the core run under a
// QGuiApplication, which refuses to create a widget; tests of windows
// (RAVELIN_TEST_WIDGETS) run under a QApplication.
// Window tests run under the program's own application object. A modal
// window asked for where none may open (platform/modal_guard.h) fails the
// test that asked for it.
#ifdef RAVELIN_TEST_WIDGETS
#include "controls/guarded_application.h"
using TTestApplication = TGuardedApplication;
#else
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#endif
#include <QLocale>
#include <gtest/gtest.h>

#include "platform/modal_guard.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QLocale::setDefault(QLocale::c());
    TTestApplication app(argc, argv);
    SetModalInScopeReport([](const QString &text) { ADD_FAILURE() << text.toStdString(); });
    return RUN_ALL_TESTS();
}
