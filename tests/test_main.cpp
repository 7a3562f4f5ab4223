// Shared main of the test executables, on the offscreen platform so that
// painting and window tests run without a display, with a pinned locale so
// that number formatting is reproducible. Tests of the core run under a
// QGuiApplication, which refuses to create a widget; tests of windows
// (RAVELIN_TEST_WIDGETS) run under a QApplication.
#ifdef RAVELIN_TEST_WIDGETS
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#endif
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QLocale::setDefault(QLocale::c());
    TTestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
