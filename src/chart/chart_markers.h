#pragma once
// Marker styles of chart data: the shapes a data point is drawn with, how
// points are joined, the marker style object that wells and series carry,
// and the entries of a chart legend.
#include <QString>
#include <cstdint>

#include "model/object_stream.h"
#include "platform/color.h"

enum TMarkerShape : std::uint8_t {
    msCircle,
    msRectangle,
    msTriangle,
    msInvertTriangle,
    msCross,
    msDiagCross,
    msStar,
    msLineOnly
};

// How the points of a series are joined: not at all, by straight segments,
// by a spline (which the chart's data operations do not draw; settings may
// still hold it) or as a step curve.
enum TDataLineStyle : std::uint8_t { dlNone, dlLine, dlSpline, dlHistogram };

// A marker style: colour, half width in chart units (0 draws no marker) and
// shape. The colour fills the closed shapes and is the line colour of a
// legend entry.
class TPointerStyle : public TObject {
    RAVELIN_CLASS_NAME(TPointerStyle)
public:
    explicit TPointerStyle(TColor AColor = clBlack, std::int32_t ASize = 0, TMarkerShape AStyle = msCircle)
        : FSize(ASize), FColor(AColor), FStyle(AStyle)
    {
    }

    // Copies colour, size and shape from another marker style; any other
    // source, or none, changes nothing.
    virtual void Assign(const TObject *Source);

    std::int32_t Size() const { return FSize; }
    void SetSize(std::int32_t value) { FSize = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TMarkerShape Style() const { return FStyle; }
    void SetStyle(TMarkerShape value) { FStyle = value; }

private:
    std::int32_t FSize;
    TColor FColor;
    TMarkerShape FStyle;
};

// One legend entry: its text and the marker style it shows (not owned).
struct TLegendItem {
    QString Text;
    const TPointerStyle *Style = nullptr;
};

// What the layout of a legend takes of an entry: its text and the room of
// the mark before it (see TVXChart::DrawLegend).
struct TLegendEntry {
    QString Text;
    bool Mark = false;     // a marker or a sample line stands before the text
    bool Sampled = false;  // the mark is a sample line 40 units long
    std::int32_t Size = 0; // the marker's size
};
