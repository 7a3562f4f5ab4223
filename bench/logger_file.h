#pragma once
// A logger-sized tab-separated file for the import benchmarks: a header row
// and kLoggerRows rows of time and level.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

inline constexpr int kLoggerRows = 1000000;

inline QString MakeLoggerFile(const QTemporaryDir &dir)
{
    const QString name = dir.filePath(QStringLiteral("levels.txt"));
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "Time\tLevel\r\n";
    text.reserve(kLoggerRows * 20);
    for (int i = 0; i < kLoggerRows; ++i) {
        text += QByteArray::number(i * 0.5, 'f', 1);
        text += '\t';
        text += QByteArray::number(12.0 + (i % 1000) * 0.001, 'f', 3);
        text += "\r\n";
    }
    f.write(text);
    return name;
}
