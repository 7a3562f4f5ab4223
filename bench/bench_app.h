#pragma once
// The setting every benchmark of the program's hot paths runs in: the
// application object the program makes, after the first paint, as in the
// running program; and the processor the figures belong to, printed once.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

inline QGuiApplication &BenchApplication()
{
    static int argc = 1;
    static char name[] = "ravelin_bench";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *a = new QGuiApplication(argc, argv);
        // The program paints its window before any work starts; a solid fill
        // leaves the vector unit in the state that painting leaves it in.
        QImage window(640, 480, QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::white);
        // The files of /proc report no size: read them whole.
        QString model = QStringLiteral("unknown");
        QFile info(QStringLiteral("/proc/cpuinfo"));
        if (info.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QByteArray &line : info.readAll().split('\n'))
                if (line.startsWith("model name")) {
                    model = QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
                    break;
                }
        std::fprintf(stderr, "CPU: %s\n", qPrintable(model));
        return a;
    }();
    return *app;
}
