// The main window as the program builds it (offscreen by default) opens a
// project file whose pumping test holds a 1,000,000-point logger series,
// given on the command line as a user does; then the water-level tab is
// clicked and the time from the click to the painted chart is printed.
// Repeated switches between the test page and the water-level page give the
// minimum; a file name as the argument receives a picture of the window. A
// whole program: run it by hand, it is not a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "analysis/pumptest.h"
#include "app/command_line.h"
#include "app/form_main.h"
#include "app/main_frame.h"
#include "app/startup.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/water_level.h"

namespace {

constexpr int kPoints = 1000000;

// A logger's record: a level every second over 11.6 days, a slow drawdown
// with noise-like ripples.
QString WriteProject(const QTemporaryDir &dir)
{
    TProject project;
    TPumptest *test = project.ActivePT();
    TTimeWaterlevel *levels = test->AddObsWell(project.CreateWell());
    levels->SetStaticWaterlevel(0); // drawdowns are the levels themselves
    for (int i = 1; i <= kPoints; ++i) {
        const double t = i / 60.0;
        levels->AddDatapoint(t, 2 + 0.3 * std::log(t) + 0.01 * std::sin(i * 0.01));
    }
    levels->RefreshMTX();
    const QString name = dir.filePath(QStringLiteral("logger.rvn"));
    const bool backup = LocalBackup;
    LocalBackup = false;
    project.SaveToStream(name);
    LocalBackup = backup;
    return name;
}

// Notes the paints of one widget.
class TPaintWatch : public QObject {
public:
    bool Painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void ClickTab(QTabWidget *tabs, const char *pageName)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->objectName() == QLatin1String(pageName)) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            return;
        }
    std::fprintf(stderr, "no page %s\n", pageName);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and backups of the run stay in a temporary folder.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    InitialiseUnits();
    QApplication app(argc, argv);
    const QString file = WriteProject(dir);
    TPaintWatch watch;
    return RunMainWindow(app, [&](TFormMain &form) {
        form.Frame().RunCommand(EvaluateCommandLine({file}));
        QTimer::singleShot(0, &form, [&] {
            auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("PageControlMain"));
            auto *chart = form.findChild<TVXChartView *>(QStringLiteral("VXChartWaterlevel"));
            if (!tabs || !chart) {
                std::fprintf(stderr, "window parts not found\n");
                QCoreApplication::exit(1);
                return;
            }
            chart->PaintBox()->installEventFilter(&watch);
            // The logger's well is picked in the page's list of series, as a user does.
            ClickTab(tabs, "TabSheetWL");
            QCoreApplication::processEvents();
            auto *series = form.findChild<QListWidget *>(QStringLiteral("LBWaterlevels"));
            const QList<QListWidgetItem *> found =
                series ? series->findItems(QStringLiteral("Well 2"), Qt::MatchStartsWith) : QList<QListWidgetItem *>();
            if (found.isEmpty()) {
                std::fprintf(stderr, "the logger's series is not listed\n");
                QCoreApplication::exit(1);
                return;
            }
            QTest::mouseClick(series->viewport(), Qt::LeftButton, {},
                              series->visualItemRect(found.first()).center());
            QCoreApplication::processEvents();
            double best = 1e9;
            for (int run = 0; run < 5; ++run) {
                ClickTab(tabs, "TabSheetPT");
                QCoreApplication::processEvents();
                watch.Painted = false;
                QElapsedTimer timer;
                timer.start();
                ClickTab(tabs, "TabSheetWL");
                while (!watch.Painted && timer.elapsed() < 30000)
                    QCoreApplication::processEvents();
                const double ms = timer.nsecsElapsed() / 1e6;
                best = std::min(best, ms);
                std::printf("switch to the water-level page, painted chart: %.1f ms\n", ms);
            }
            std::printf("minimum: %.1f ms\n", best);
            // A picture of the page to look at, when a file name is given.
            const QStringList args = QCoreApplication::arguments();
            if (args.size() > 1)
                form.grab().save(args[1]);
            QCoreApplication::exit(watch.Painted ? 0 : 1);
        });
    });
}
