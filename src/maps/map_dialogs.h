#pragma once
// The dialogs of the site map that project operations open. Map code calls
// MapDialogs(); the site-map page installs its Qt dialogs at start-up and
// tests install a scripted fake, so no map operation opens a modal loop in a
// test.
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <vector>

#include "maps/georef.h"
#include "model/stream_font.h"
#include "model/units.h"
#include "platform/color.h"
#include "platform/numeric.h"
#include "platform/numeric_guards.h"

class TAnalysis;
class TAnalysisDatalist;
class TPumptest;

// The "Groundwater surface" dialog of the regional flow: the edit texts in
// the regional number format.
struct TGWSEdit {
    // In and out: the edits.
    QString Direction;
    QString Gradient;
    QString X;
    QString Y;
    QString HH;
    // In: the labels of the known location's edits.
    QString LabelX;
    QString LabelY;
    QString LabelHH;
    // Set by the caller: what the panel's "Calculate" link runs. It may
    // change the edits, which the dialog then shows. Unset: the link does
    // nothing.
    std::function<bool(TGWSEdit &)> OnClickCalculate;
};

// A well offered by the three-well dialog.
struct TGradientWell {
    QString Name;
    // The texts of the columns after the name: water level, x and y.
    QStringList SubItems;
    // x, y and head in metres.
    TVec Point = TVec::Zero(3);
    // In and out: ticked.
    bool Checked = false;
};

// The wells of one test, under the test's name.
struct TGradientGroup {
    QString Header;
    std::vector<TGradientWell> Wells;
};

// The "Calculate regional groundwater flow" dialog.
struct TCalculateGradientEdit {
    // In: the captions of the columns after "Name".
    QStringList Columns;
    // In and out: the wells by test, with their ticks.
    std::vector<TGradientGroup> Groups;
    // Out: the flow direction as an azimuth in degrees and the gradient.
    double Direction = NaN;
    double Inclination = NaN;
};

// The "Contour lines" dialog: where the contour map's drawdown comes from
// and how fine its grid is. The lists hold the project's objects (not owned)
// with their texts; an index of -1 selects nothing.
struct TContourLinesEdit {
    // ComboPT: the project's pumping tests.
    std::vector<TPumptest *> Tests;
    QStringList TestNames;
    int TestIndex = -1;
    // LBAnalysis: the selected test's analyses.
    std::vector<TAnalysis *> Analyses;
    QStringList AnalysisNames;
    int AnalysisIndex = -1;
    // LBAnalysisDatalist: the selected analysis's data sets by well name.
    std::vector<TAnalysisDatalist *> Datalists;
    QStringList DatalistNames;
    int DatalistIndex = -1;
    // Label10 ("Method: %s") and Label9 ("Aquifer Parameter: %s").
    QString MethodText;
    QString ParamText;
    // Why the selected analysis gives no drawdown over the map; empty when
    // it gives one.
    QString SourceNote;
    // LabeledEditTime: the time in TimeUnit, with its label.
    QString Time;
    QString TimeLabel;
    TConvType TimeUnit = Units::s;
    // The time as the dialog first showed it, rounded to the unit's display
    // mask, and the seconds it stands for: an unchanged text keeps those
    // seconds instead of the rounded value.
    QString ShownTime;
    double ShownSeconds = NaN;
    // Grid intervals in y and x.
    int Rows = 100;
    int Cols = 100;
    // Set by the caller: what the Apply button runs.
    std::function<void(TContourLinesEdit &)> OnApply;
};

// The dialog's cascade: a change of test lists its analyses, a change of
// analysis its data sets and method, a change of data set its parameters.
class TContourLinesLogic {
public:
    explicit TContourLinesLogic(TContourLinesEdit &edit) : FEdit(edit) {}
    // The analyses of the selected test; the first is selected.
    void ComboPTChange();
    // The data sets of the selected analysis; the first is selected.
    void LBAnalysisClick();
    // The parameter text of the selected data set.
    void LBAnalysisDatalistClick();

    // The grid intervals a side the dialog offers.
    static constexpr int MinIntervals = 10;
    static constexpr int MaxIntervals = 10000;

private:
    TContourLinesEdit &FEdit;
};

// The method an analysis of the contour source stands for: the kind of a
// step-test analysis, else the analysis's method name.
QString ContourMethodName(const TAnalysis &analysis);
// Why an analysis cannot give the contour map a drawdown (a step-test
// analysis, a method of the pumped well's own drawdown, no data sets), in
// the language in force; empty when it can.
QString ContourAnalysisNote(const TAnalysis &analysis);

// Reads the time (into seconds) and checks the grid size. False when an
// entry is wrong: message then names it and badField is its index (0 time,
// 1 rows, 2 columns).
bool ReadContourLinesEdit(const TContourLinesEdit &edit, double &seconds, QString &message, int &badField);

// The "Seed points" dialog.
struct TSeedPointsEdit {
    bool Upstream = true;
    // The distance in the map unit, in the user's number format, and the
    // label "Distance [%s]".
    QString Distance;
    QString DistanceLabel;
    TConvType DistanceUnit = Units::m;
    bool InjectionWells = true;
    int NumPts = 12;
};

// Reads the distance into metres and checks the number of points. False
// when an entry is wrong: message names it and badField is its index (0
// distance, 1 number of points).
bool ReadSeedPointsEdit(const TSeedPointsEdit &edit, double &metres, QString &message, int &badField);

// The "Map Appearance" dialog: the contour map's looks. Levels and bounds
// are texts in the active test's length unit; one that is no number means
// automatic.
struct TMapAppearanceEdit {
    // "Intervals [%s]" of both pages.
    QString IntervalsCaption;
    // Contour lines.
    bool ShowLine = false;
    TColor LineColor = clBlue;
    int LineWidth = 0;
    bool ShowLabels = false;
    // In mm: LineLabelDist / 10.
    int LblDistance = 1;
    QString LblFormat = QStringLiteral("##0.0#");
    TStreamFont Font;
    bool DeleteLabelBackground = false;
    QString Min, Max, Interval;
    // Colour shading.
    bool ShowColors = false;
    int Transparency = 60;
    QString ColorMin, ColorMax;
    TColor MinThresColor = clBlue;
    TColor MinColor = clSkyBlue;
    TColor MaxColor = clBlue;
    TColor MaxThresColor = clRed;
    int Legend = 0;
    // The length unit of the levels.
    TConvType LengthUnit = Units::m;
    // The lowest and highest value of the map's grid in that unit (NaN
    // without one): the automatic levels run between them.
    double DataMin = std::numeric_limits<double>::quiet_NaN();
    double DataMax = std::numeric_limits<double>::quiet_NaN();
    // Set by the caller: what the Apply button runs.
    std::function<void(TMapAppearanceEdit &)> OnApply;
};

// The most contour levels a map draws; a tiny spacing over a wide range of
// values would otherwise ask for millions of contour passes.
inline constexpr double MaxContourLevels = 1000;

// Why the levels of the "Map Appearance" dialog cannot be taken: a distance
// that is a number but not above 0 or that gives more levels than the map
// draws between its minimum and maximum, or a minimum set by hand above the
// maximum set by hand (contour levels and colour bounds alike).
// The message names the field with its unit; badField is the field (0
// minimum, 1 maximum, 2 distance, 3 colour minimum, 4 colour maximum).
// Empty when every level can be taken ("Auto" and any text that is no
// number mean automatic).
QString MapAppearanceProblem(const TMapAppearanceEdit &edit, int &badField);

// The least contour distance that gives no more than MaxContourLevels
// levels from min to max, rounded up to four significant digits.
double MinContourDistance(double min, double max);

class TMapDialogs {
public:
    virtual ~TMapDialogs() = default;
    // Shows the regional-flow dialog modally; true on OK, with every edit
    // holding a number.
    virtual bool ExecuteGWS(TGWSEdit &edit)
    {
        (void)edit;
        return false;
    }
    // Shows the three-well dialog modally; true on OK, with the result set.
    virtual bool ExecuteCalculateGradient(TCalculateGradientEdit &edit)
    {
        (void)edit;
        return false;
    }
    // Shows the contour-source dialog modally; true on OK with every entry
    // valid.
    virtual bool ExecuteContourLines(TContourLinesEdit &edit)
    {
        (void)edit;
        return false;
    }
    // Shows the seed-point dialog modally; true on OK with every entry valid.
    virtual bool ExecuteSeedPoints(TSeedPointsEdit &edit)
    {
        (void)edit;
        return false;
    }
    // Shows the map-appearance dialog modally; true on OK.
    virtual bool ExecuteMapAppearance(TMapAppearanceEdit &edit)
    {
        (void)edit;
        return false;
    }
    // Shows the georeference dialog modally; true on OK (after its close
    // check passed) with the edit texts set, false on Cancel.
    virtual bool ExecuteGeoRef(TGeoRefEdit &edit)
    {
        (void)edit;
        return false;
    }
};

// The dialogs in force. Without an installed implementation every dialog
// answers as cancelled.
TMapDialogs &MapDialogs();
// Installs dialogs (not owned); nullptr restores the default.
void SetMapDialogs(TMapDialogs *dialogs);
