#pragma once
// The Oude Korendijk pumping test: Q = 788 m³/d, a confined aquifer 7 m
// thick, piezometers at 30 m and 90 m; times in minutes, heads in metres
// (negative: drawdown).
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <utility>
#include <vector>

inline QString OudeKorendijkFolder()
{
    const QByteArray env = qgetenv("RAVELIN_OUDE_KORENDIJK");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // Beside the checkout, or beside the folder of worktrees.
    const QDir data(QStringLiteral(RAVELIN_TEST_DATA_DIR));
    for (const char *relative : {"../../../shared/data/oude-korendijk", "../../../../shared/data/oude-korendijk"})
        if (QDir(data.absoluteFilePath(QLatin1String(relative))).exists())
            return QDir::cleanPath(data.absoluteFilePath(QLatin1String(relative)));
    return data.absoluteFilePath(QStringLiteral("../../../shared/data/oude-korendijk"));
}

// The points (t [min], s [m]) of a piezometer's file; none when it is missing.
inline std::vector<std::pair<double, double>> ReadPiezometer(const QString &name)
{
    std::vector<std::pair<double, double>> points;
    QFile file(QDir(OudeKorendijkFolder()).absoluteFilePath(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return points;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() >= 2)
            points.emplace_back(fields[0].toDouble(), -fields[1].toDouble());
    }
    return points;
}
