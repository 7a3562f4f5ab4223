#pragma once
// The step-test extrapolation dialog ("Extrapolate Discharge -  water level
// data") as the pumping test sees it. The pumping test fills a TQWLEdit,
// the dialog shows it modally and hands the grid back; the data pages
// install the Qt dialog at start-up and tests install a scripted one, so no
// model operation opens a modal loop in a test.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

class TTimeDischarge;
class TTimeWaterlevel;

struct TQWLEdit {
    // In: the pumping well's discharge series and its water-level series
    // (none allowed); the dialog only reads them.
    const TTimeDischarge *TimeQ = nullptr;
    const TTimeWaterlevel *TimeWL = nullptr;
    // In: why the chart has nothing to show and where the missing data are
    // entered (the pumping well has no water levels); empty when it has.
    QString Notice;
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
    // In: asked on OK with the table as computed; a message it returns is
    // shown and the dialog stays open with what the user entered. Unset
    // takes every table.
    std::function<QString(const QList<QStringList> &grid)> Check;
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

// ---------------------------------------------------------------------------
// The extrapolation itself, apart from the dialog that shows it.

// A step's straight line s = Slope · log10(t) + Intercept, fitted to points
// whose earliest time is EarliestTime.
struct TStepLine {
    double Slope = 0;
    double Intercept = 0;
    double EarliestTime = 0;
    double At(double t) const;
};

// Fits the line of the step that runs from tStart to tEnd to the last
// `points` water levels (times t, drawdowns s, ascending in time) of the
// step: a row exactly at tEnd is the first point, then earlier rows back to
// and including the first one at or before tStart. Rows at t <= 0 or with a
// missing drawdown are left out, as log10 has no value there. False (line
// unchanged) when fewer than two distinct times remain or the water levels
// end before the step starts.
bool FitStepLine(std::span<const double> t, std::span<const double> s, double tStart, double tEnd, int points,
                 TStepLine &line);

// How many water levels the line of the step from tStart to tEnd can take
// at most: those FitStepLine takes when it is given every point.
int StepPointCount(std::span<const double> t, std::span<const double> s, double tStart, double tEnd);

// What one step of the table draws.
struct TQWLStep {
    bool HasLine = false;
    TStepLine Line;
    double Interval = 0;  // Δt of the step
    double EvalTime = 0;  // T: the evaluation time
    double Drawdown = 0;  // s(T) on the step's line
    double Increment = 0; // Δs
    double LineEnd = 0;   // the time up to which the line is drawn
};

// The extrapolation's inputs: the step ends and rates of the discharge
// series, and the times and drawdowns of the water levels.
struct TQWLData {
    std::vector<double> StepEnds, Rates;
    std::vector<double> Times, Drawdowns;
    // Read from the series' computation matrices; none gives empty lists.
    static TQWLData FromSeries(const TTimeDischarge *q, const TTimeWaterlevel *wl);
};

// Recomputes the table for the number of steps in stepsText (held within
// the discharge rows; not a number gives none): the grid gets one row per
// step after the header, columns 0 to 4 are rewritten for steps with a line
// (steps without one keep columns 3 and 4), a point count below 2 is written
// back as "2". Δt that does not read as a number above 0 counts as half the
// first step's end time; a point count that is not an integer as 5.
std::vector<TQWLStep> ComputeQWLSteps(const TQWLData &data, const QString &stepsText, QList<QStringList> &grid);
