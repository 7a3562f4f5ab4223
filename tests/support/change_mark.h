#pragma once
// The invariant of the change mark, for any sweep to check after each of its
// acts: the bytes File > Save would write differ from the bytes of the
// project as last opened or saved exactly when the window marks the project
// changed. A change without the mark is lost on Close without a question; a
// mark without a change asks to save what the user did not change.
//
//   TChangeMarkWatch mark;
//   road.OpenExampleCopy("step_drawdown_test.rvn");
//   mark.Take(road);                       // the project as opened
//   ... an act: a typed field, a dialog confirmed, No to a question ...
//   mark.Check(road, "typed 13 into Discharge");
//
// A save made by an act is found by the file's time and size: the bytes are
// then those of the saved file, read as File > Open reads it.
#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "model/project.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "support/road_window.h"

// The project as its file would hold it.
inline QByteArray ProjectBytes(RoadWindow &road)
{
    TMemoryStream stream;
    road.Frame().Project->WriteData(stream);
    return stream.Data();
}

class TChangeMarkWatch {
public:
    // The project as it is now counts as opened or saved.
    void Take(RoadWindow &road)
    {
        RoadWindow::Idle();
        FSaved = ProjectBytes(road);
        FFile = QFileInfo(road.Frame().Filename);
        FFileTime = FFile.lastModified();
        FFileSize = FFile.size();
        FTaken = true;
    }

    // After an act: the mark follows the bytes. Returns whether it held.
    bool Check(RoadWindow &road, const std::string &act)
    {
        RoadWindow::Idle();
        if (!FTaken || !road.Frame().ProjectOpen() || !road.Frame().Project)
            return true;
        TakeSavedFile(road);
        const QByteArray now = ProjectBytes(road);
        const bool differs = now != FSaved;
        const bool marked = road.Frame().IsChanged;
        if (differs && !marked) {
            ADD_FAILURE() << act << ": the project changed (first differing byte at " << FirstDifference(now)
                          << " of " << now.size() << ") and is not marked changed: Close would drop it unasked";
            return false;
        }
        if (!differs && marked) {
            ADD_FAILURE() << act << ": the project is marked changed, yet Save would write the bytes it was opened "
                                    "or saved with";
            return false;
        }
        return true;
    }

    const QByteArray &Saved() const { return FSaved; }

private:
    // A file saved since: its bytes as read again.
    void TakeSavedFile(RoadWindow &road)
    {
        QFileInfo file(road.Frame().Filename);
        if (file.filePath().isEmpty() || !file.exists())
            return;
        if (file.absoluteFilePath() == FFile.absoluteFilePath() && file.lastModified() == FFileTime &&
            file.size() == FFileSize)
            return;
        TProject saved;
        saved.Clear();
        saved.Wells()->Clear();
        QString reason;
        if (!saved.LoadFromFile(file.absoluteFilePath(), &reason))
            return;
        TMemoryStream stream;
        saved.WriteData(stream);
        FSaved = stream.Data();
        FFile = file;
        FFileTime = file.lastModified();
        FFileSize = file.size();
    }

    qsizetype FirstDifference(const QByteArray &now) const
    {
        const qsizetype n = std::min(now.size(), FSaved.size());
        for (qsizetype i = 0; i < n; ++i)
            if (now[i] != FSaved[i])
                return i;
        return n;
    }

    QByteArray FSaved;
    QFileInfo FFile;
    QDateTime FFileTime;
    qint64 FFileSize = -1;
    bool FTaken = false;
};
