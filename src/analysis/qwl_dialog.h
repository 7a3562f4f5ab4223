#pragma once
// The step-test extrapolation dialog ("Extrapolate Discharge -  water level
// data") as the pumping test sees it. The pumping test fills a TQWLEdit,
// the dialog shows it modally and hands the grid back; the data pages
// install the Qt dialog at start-up and tests install a scripted one, so no
// model operation opens a modal loop in a test.
#include <QList>
#include <QString>
#include <QStringList>

class TTimeDischarge;
class TTimeWaterlevel;

struct TQWLEdit {
    // In: the pumping well's discharge series and its water-level series
    // (none allowed); the dialog only reads them.
    const TTimeDischarge *TimeQ = nullptr;
    const TTimeWaterlevel *TimeWL = nullptr;
    // In: captions of the chart's top (time) and left (drawdown) axes.
    QString TopAxisCaption;
    QString LeftAxisCaption;
    // In: width of grid column 0 in pixels.
    int Column0Width = 0;
    // In: range and position of the steps up-down control.
    int StepsMin = 0;
    int StepsMax = 0;
    int StepsPosition = 0;
    // Out: the text of the number-of-steps edit.
    QString StepsText;
    // In and out: the grid's cells by row, row 0 the header row, seven
    // columns each. Columns 4 (s(w)), 5 (Δt) and 6 (# data points) are read
    // back after OK.
    QList<QStringList> Grid;
};

class TQWLDialog {
public:
    virtual ~TQWLDialog() = default;
    // Shows the dialog modally; true when it closed with OK.
    virtual bool Execute(TQWLEdit &edit)
    {
        (void)edit;
        return false;
    }
};

// The dialog in force. Without an installed one it answers as cancelled.
TQWLDialog &QWLDialog();
// Installs a dialog (not owned); nullptr restores the default.
void SetQWLDialog(TQWLDialog *dialog);
