#pragma once
// The second block of a report page, below the page header: a grid of text
// cells separated by lines. TDataHeader describes the test and its wells on
// data and correction pages, TAnalysisHeader the test and the analysis on
// analysis and Lugeon pages, TAnalysisSumHeader the test on the analysis
// summary page, and TMapHeader the location, scale and origin of the site
// plan (or the location and a well sketch on the wells page). The test
// headers also show the report user fields in a row of their own.
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <vector>

#include "pageelements/page_element.h"

// What each row of a test header grew by for the lines of its texts, and
// the header's height with that growth (a height set since makes it void).
struct TRowGrowth {
    std::vector<int> Rows;
    int Height = -1;
};

class TDataHeader : public TAbstractHeader {
public:
    // Three rows (six with the significance test), one more with a visible
    // test, discharge or water-level user field; returns Height.
    int Draw(TCanvas &ACanvas) override;
    // Makes the rows high enough for a text that would be set below 6 pt
    // on one line to break between words (as TAnalysisHeader does); the
    // page lays out what follows the header after this. Returns Height.
    int FitHeight(TCanvas &ACanvas);

    QString Location, PerformedBy, DistancePW, WellName, Date, PumpwellName, StaticWaterlevel, Testname,
        LengthMapStr, LengthStr, Discharge;
    bool ShowTTest = false;
    QString TTestText, UserStrTest, UserStrDischarge, UserStrWaterlevel;

private:
    TRowGrowth FGrowth;
};

class TAnalysisHeader : public TAbstractHeader {
public:
    // Four rows, one more with a visible test, analysis or discharge user
    // field; returns Height.
    int Draw(TCanvas &ACanvas) override;

    QString Testname, AnalysisCreatedBy, Date, AnalysisDate, Location, PumpwellName, LengthMapStr, DistancePW,
        AnalysisName, PerformedBy, LengthStr, Thickness, Discharge, UserStrDischarge, UserStrTest,
        UserStrAnalysis, Lithology;
    bool ShowLithology = false;
    bool IsPrediction = false;
    // Whether Draw makes the rows high enough for a text that would be set
    // below 6 pt on one line to break between words, each row as high as
    // its own texts need (the page below the header follows its height);
    // otherwise such a text is set smaller.
    bool GrowRows = true;

protected:
    // "Aquifer Thickness: <thickness> <length unit>", or the caption alone.
    QString ThicknessText() const;
    // Rows 0 and 1 of a grid of the given rows (location, test, pumping
    // well; performer and date).
    void DrawTestRows(TCanvas &ACanvas, int rows) const;

    TRowGrowth FGrowth;
};

class TAnalysisSumHeader : public TAnalysisHeader {
public:
    // Three rows, one more with a visible test or discharge user field.
    int Draw(TCanvas &ACanvas) override;
};

class TMapHeader : public TAbstractHeader {
public:
    // The location (and, unless DrawLocationOnly, the scale and origin at
    // the right) in a row 50 high, the frame, and on the wells page the
    // well sketch where the header is high enough for it; returns Height.
    int Draw(TCanvas &ACanvas) override;
    // The height of the location's row: 50, or as high as the lines of a
    // location too long for one line need (up to three), measured with the
    // printer's metrics; the painters set LocationRow to it.
    int MeasureLocationRow() const;
    // Sets LocationRow as measured and returns the height the header needs:
    // the location's row, and on the site plan, where a long location
    // stands above the scale and origin, their row of 50 below it.
    int MeasureHeight();
    // Whether the location stands in rows of its own above the scale and
    // origin (the site plan's location too long to stand beside them).
    bool LocationAbove() const;

    QString Scale, Location, LengthMapStr, Y1, X1;
    bool DrawLocationOnly = false;
    // The height of the location's row (the scale and origin stand in it).
    int LocationRow = 50;

private:
    // The right end of the location's text: before the scale and origin,
    // or at the frame's right edge when only the location is shown.
    int LocationRight(TCanvas &ACanvas, int *xs1 = nullptr, int *xs2 = nullptr, bool above = false) const;
    void ApplyRowFont(TCanvas &ACanvas) const;
};

// A sketch of the well-geometry collection ("VerticalWell",
// "PrnWDGeometryGauge", ...): the picture at its source size, with an alpha
// channel and without its words, and the words with the places and sizes
// the picture gives them, so that a page prints them as its own texts in
// the language of the program. Null when the collection has none of that
// name.
struct TWellSketchLabel {
    double X = 0, Baseline = 0, Size = 0; // in the picture's own units
    QString Text;                         // English, as the picture has it
};
struct TWellSketch {
    QImage Picture;
    QSizeF Extent; // the picture's own units (its view box)
    QList<TWellSketchLabel> Labels;
    bool IsNull() const { return Picture.isNull(); }
};
TWellSketch WellSketch(const QString &name);
// Draws the sketch stretched into R, then its words translated, each at its
// place and in the canvas font scaled with the picture (not below 6 pt),
// set smaller, down to 6 pt, where a word would run past LabelRight (the
// picture's right edge when not given).
void DrawWellSketch(TCanvas &Canvas, const TWellSketch &Sketch, const TRect &R, int LabelRight = -1);
