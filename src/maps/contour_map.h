#pragma once
// The site map's contour objects as the project file stores them: the
// grid (its size only), the contour-line settings, the colour-shaded
// settings and the stream-line map that the project owns. Each class
// writes its own fields first and then calls its base's record, so the
// record of the stream-line map is the colour-shaded record, then the
// contour-line record, then the grid's size.
#include <QString>
#include <cstdint>
#include <memory>

#include "model/object_stream.h"
#include "model/stream_font.h"
#include "platform/color.h"
#include "platform/numeric.h"

// A rectangular grid of node values and a list of contour levels. Only the
// node counts are stored; the values are refilled before every use.
class TContourMap {
public:
    TContourMap();
    virtual ~TContourMap() = default;
    TContourMap(const TContourMap &) = delete;
    TContourMap &operator=(const TContourMap &) = delete;

    // Node values: row = y node index, column = x node index.
    const TMtx &Data() const { return FData; }
    const TVec &X() const { return FX; }
    const TVec &Y() const { return FY; }
    const TVec &Z() const { return FZ; }

    // int32 number of x nodes, int32 number of y nodes.
    virtual void WriteData(TStream &S) const;
    // Reads the two counts and sets the lengths of X and Y (zero-filled).
    virtual void ReadData(TStream &S);

    // Largest node count in x or y that a file may give: a grid of this size
    // already takes 800 MB of values, so larger counts can only be damage.
    static constexpr std::int32_t MaxNodes = 10000;

protected:
    TMtx FData;
    TVec FY;
    TVec FX;
    TVec FZ;
};

// The settings of the labelled contour lines.
class TVXContourMap : public TContourMap {
public:
    TVXContourMap();

    bool ZAutoMin() const { return FZAutoMin; }
    void SetZAutoMin(bool v) { FZAutoMin = v; }
    int LineLabelDist() const { return FLineLabelDist; }
    void SetLineLabelDist(int v) { FLineLabelDist = v; }
    bool LineLabels() const { return FLineLabels; }
    void SetLineLabels(bool v) { FLineLabels = v; }
    bool ZAutoDist() const { return FZAutoDist; }
    void SetZAutoDist(bool v) { FZAutoDist = v; }
    bool ZAutoMax() const { return FZAutoMax; }
    void SetZAutoMax(bool v) { FZAutoMax = v; }
    int LineWidth() const { return FLineWidth; }
    void SetLineWidth(int v) { FLineWidth = v; }
    const QString &LineLabelFormat() const { return FLineLabelFormat; }
    void SetLineLabelFormat(const QString &v) { FLineLabelFormat = v; }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor v) { FLineColor = v; }
    TStreamFont &LineLabelFont() { return FLineLabelFont; }
    const TStreamFont &LineLabelFont() const { return FLineLabelFont; }
    double ZDist() const { return FZDist; }
    void SetZDist(double v) { FZDist = v; }
    double ZMin() const { return FZMin; }
    void SetZMin(double v) { FZMin = v; }
    double ZMax() const { return FZMax; }
    void SetZMax(double v) { FZMax = v; }
    bool ShowContours() const { return FShowContours; }
    void SetShowContours(bool v) { FShowContours = v; }
    bool AxisLabels() const { return FAxisLabels; }
    void SetAxisLabels(bool v) { FAxisLabels = v; }
    bool LineLabelDeleteBackground() const { return FLineLabelDeleteBackground; }
    void SetLineLabelDeleteBackground(bool v) { FLineLabelDeleteBackground = v; }
    double LabelFactor() const { return FLabelFactor; }
    virtual void SetLabelFactor(double v) { FLabelFactor = v; }

    // The line settings, then the grid's record. The label font is the
    // legacy short-string record in files of major version 5 and older.
    void WriteData(TStream &S) const override;
    void ReadData(TStream &S) override;

private:
    bool FZAutoMin = true;
    int FLineLabelDist = 500;
    bool FLineLabels = true;
    bool FZAutoDist = true;
    bool FZAutoMax = true;
    int FLineWidth = 3;
    QString FLineLabelFormat = QStringLiteral("##0.0#");
    TColor FLineColor = 0xFF0000;
    TStreamFont FLineLabelFont;
    double FZDist = 0;
    double FZMin = 0;
    double FZMax = 0;
    bool FShowContours = false;
    bool FAxisLabels = false;
    bool FLineLabelDeleteBackground = true;
    double FLabelFactor = 1;
};

enum TLegendPos : std::uint8_t { lpNone = 0, lpBottom = 1, lpTop = 2 };

// The settings of the colour-shaded cells and their legend.
class TVXColorShadedContourMap : public TVXContourMap {
public:
    TVXColorShadedContourMap() = default;

    bool ZColorMinAuto() const { return FZColorMinAuto; }
    void SetZColorMinAuto(bool v) { FZColorMinAuto = v; }
    bool ZColorMaxAuto() const { return FZColorMaxAuto; }
    void SetZColorMaxAuto(bool v) { FZColorMaxAuto = v; }
    double ZColorMax() const { return FZColorMax; }
    void SetZColorMax(double v) { FZColorMax = v; }
    double ZColorMin() const { return FZColorMin; }
    void SetZColorMin(double v) { FZColorMin = v; }
    int Transparency() const { return FTransparency; }
    void SetTransparency(int v) { FTransparency = v; }
    TColor MaxThresColor() const { return FMaxThresColor; }
    void SetMaxThresColor(TColor v) { FMaxThresColor = v; }
    TColor MinThresColor() const { return FMinThresColor; }
    void SetMinThresColor(TColor v) { FMinThresColor = v; }
    TColor MinColor() const { return FMinColor; }
    void SetMinColor(TColor v) { FMinColor = v; }
    TColor MaxColor() const { return FMaxColor; }
    void SetMaxColor(TColor v) { FMaxColor = v; }
    bool ShowColors() const { return FShowColors; }
    void SetShowColors(bool v) { FShowColors = v; }
    TLegendPos LegendPos() const { return FLegendPos; }
    void SetLegendPos(TLegendPos v) { FLegendPos = v; }

    // The colour settings, then the contour-line record.
    void WriteData(TStream &S) const override;
    void ReadData(TStream &S) override;

private:
    bool FZColorMinAuto = true;
    bool FZColorMaxAuto = true;
    double FZColorMax = 0;
    double FZColorMin = 0;
    int FTransparency = 60;
    TColor FMaxThresColor = 0x800000;
    TColor FMinThresColor = 0xFFFFFF;
    TColor FMinColor = 0xFFFFFF;
    TColor FMaxColor = 0xFF0000;
    bool FShowColors = false;
    TLegendPos FLegendPos = lpBottom;
};

// The project's contour map: the colour-shaded map plus stream lines. Its
// stream-line colour and width are stored by the project, the lines
// themselves never, so its record is that of the colour-shaded map.
class TVXMapWithStreamLines : public TVXColorShadedContourMap {
public:
    TVXMapWithStreamLines() = default;

    TColor StreamLineColor() const { return FStreamLineColor; }
    void SetStreamLineColor(TColor v) { FStreamLineColor = v; }
    int StreamLineWidth() const { return FStreamLineWidth; }
    void SetStreamLineWidth(int v) { FStreamLineWidth = v; }

private:
    TColor FStreamLineColor = 255;
    int FStreamLineWidth = 3;
};
