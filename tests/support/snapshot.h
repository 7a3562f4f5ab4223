#pragma once
// Pictures of windows that tests take for a look at them; no check depends
// on them. They go to the folder named by RAVELIN_TEST_OUTPUT when it is
// set, else into a temporary folder of the test program that is removed
// when the program ends, so that a run leaves no files behind.
#include <QByteArray>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

inline QString SnapshotPath(const QString &name)
{
    const QByteArray out = qgetenv("RAVELIN_TEST_OUTPUT");
    if (!out.isEmpty())
        return QDir(QString::fromLocal8Bit(out)).filePath(name);
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// Saves what the widget shows as a PNG file of that name.
inline void SaveSnapshot(QWidget &widget, const QString &name) { widget.grab().save(SnapshotPath(name)); }
