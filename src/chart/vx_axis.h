#pragma once
// The axes of the chart: the abstract TVXAxis with range, linear or decimal
// logarithmic scale, ticks, labels, grid flags and caption, and its
// horizontal and vertical forms. An axis does not know its chart: the chart
// tells it where to draw and maps world values itself.
#include <Eigen/Core>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "canvas/canvas.h"
#include "model/stream_font.h"
#include "platform/binary_stream.h"

// A point in axis units.
struct TDblPoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TDblPoint &, const TDblPoint &) = default;
};

// The allowed sign of a line's slope.
enum TLineSlope : std::uint8_t { lsDontCare, lsPositive, lsNegative };

// Where a horizontal axis puts its ticks and labels: above (axis at the top
// edge of a plot) or below (axis at the bottom edge).
enum THorzLabelPos : std::uint8_t { lpUp, lpdown };

// Makes the label text of a linear vertical axis from the label format and
// the tick value.
using TOnGetDepthString = std::function<QString(const QString &mask, double depth)>;

class TVXAxis {
public:
    TVXAxis();
    virtual ~TVXAxis();
    TVXAxis(const TVXAxis &) = delete;
    TVXAxis &operator=(const TVXAxis &) = delete;

    // Draws ticks, labels, grid and caption in chart units. (X, Y) is the
    // start of the axis (left end of a horizontal axis, top end of a vertical
    // one), Length its extent along the axis, Width the plot's extent across
    // it (the length of a grid line). With DrawLast false a linear vertical
    // axis leaves out the tick at its end.
    virtual void Draw(TCanvas &ACanvas, int X, int Y, int Length, int Width, bool DrawLast) = 0;

    // The axis record of the chart stream: the flags, limits, counts and
    // fonts, then caption and label format as stream strings.
    virtual void WriteToStream(TStream &S) const;
    // Reads the record into the fields as stored (no range checks: a stored
    // SegmentCount of 0 or below is kept for the round trip and drawn as one
    // segment). A stream
    // that ends inside the record raises EReadError; the fields read before
    // keep their new values.
    virtual void LoadFromStream(TStream &S);
    // The record of old files: short-string font records and 8-bit
    // (Windows-1252) caption and label format.
    virtual void LoadLegacy(TStream &S);

    // The x values at which owners evaluate curves across the axis:
    // Length / Accuracy + 1 values from Min to Max, evenly spaced on the
    // axis's scale. Nothing happens for a missing vector or Length or
    // Accuracy <= 0. A logarithmic axis whose limits are not both positive
    // gives NaN values.
    virtual void RangeValues(Eigen::VectorXd *TheValues, int Length, int Accuracy) const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    double Min() const { return FMin; }
    void SetMin(double value) { FMin = value; }
    bool MinAuto() const { return FMinAuto; }
    // A limit set by hand ends the segments of automatic limits.
    void SetMinAuto(bool value)
    {
        FMinAuto = value;
        if (!value)
            FAutoSegmentCount = 0;
    }
    double Max() const { return FMax; }
    void SetMax(double value) { FMax = value; }
    bool MaxAuto() const { return FMaxAuto; }
    void SetMaxAuto(bool value)
    {
        FMaxAuto = value;
        if (!value)
            FAutoSegmentCount = 0;
    }
    std::int32_t SegmentCount() const { return FSegmentCount; }
    // The count the user chose: a stored count of 0 or below is one segment.
    std::int32_t ChosenSegmentCount() const { return FSegmentCount > 0 ? FSegmentCount : 1; }
    // The count used for drawing: the one automatic limits divided the axis
    // into, else the chosen count.
    std::int32_t DrawnSegmentCount() const { return FAutoSegmentCount > 0 ? FAutoSegmentCount : ChosenSegmentCount(); }
    // The segments automatic limits divided the axis into (at most the
    // chosen count, so that the axis ends at the first round tick beyond the
    // data); 0 draws the chosen count. Not stored: the owner sets it
    // whenever it sets automatic limits.
    void SetAutoSegmentCount(std::int32_t value) { FAutoSegmentCount = std::max<std::int32_t>(value, 0); }
    // Values <= 0 are ignored.
    void SetSegmentCount(std::int32_t value);
    std::int32_t TickLen() const { return FTickLen; }
    void SetTickLen(std::int32_t value) { FTickLen = value; }
    bool ShowLabels() const { return FShowLabels; }
    void SetShowLabels(bool value) { FShowLabels = value; }
    bool LabelsMinMaxOnly() const { return FLabelsMinMaxOnly; }
    void SetLabelsMinMaxOnly(bool value) { FLabelsMinMaxOnly = value; }
    const QString &LabelFormat() const { return FLabelFormat; }
    void SetLabelFormat(const QString &value) { FLabelFormat = value; }
    // The label font, owned by the axis; owners change it in place.
    TStreamFont &Font() { return FFont; }
    const TStreamFont &Font() const { return FFont; }
    bool Log() const { return FLog; }
    // Switching to logarithmic repairs a range that a logarithmic scale
    // cannot show; switching to linear changes only the flag.
    void SetLog(bool value);
    bool MainGrid() const { return FMainGrid; }
    void SetMainGrid(bool value) { FMainGrid = value; }
    bool MinGrid() const { return FMinGrid; }
    void SetMinGrid(bool value) { FMinGrid = value; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &value) { FCaption = value; }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool value) { FShowCaption = value; }
    TStreamFont &CaptionFont() { return FCaptionFont; }
    const TStreamFont &CaptionFont() const { return FCaptionFont; }
    bool Invert() const { return FInvert; }
    void SetInvert(bool value) { FInvert = value; }

    // The text of a tick label for a value, in LabelFormat.
    QString LabelText(double value) const;
    // The label of the decade 10^decade on a logarithmic axis: LabelText,
    // with the decimals the decade needs where the format has fewer.
    QString DecadeLabelText(double decade) const;

protected:
    void ReadRecord(TStream &S, bool legacy);

    // True when a logarithmic scale can be drawn: both limits finite and
    // positive, Min < Max.
    bool LogRangeUsable() const;

    // Fields with their defaults; the axis record stores all of them.
    bool FVisible = false;
    double FMin = 0;
    double FMax = 10;
    std::int32_t FSegmentCount = 5;
    std::int32_t FAutoSegmentCount = 0;
    std::int32_t FTickLen = 15;
    bool FShowLabels = false;
    TStreamFont FFont;
    bool FLog = false;
    bool FMinGrid = false;
    bool FMainGrid = false;
    QString FCaption;
    bool FShowCaption = true;
    TStreamFont FCaptionFont;
    bool FInvert = false;
    bool FLabelsMinMaxOnly = false;
    QString FLabelFormat = QStringLiteral("0.#");
    bool FMinAuto = true;
    bool FMaxAuto = true;
};

class TVXHorzAxis : public TVXAxis {
public:
    TVXHorzAxis();

    // Invert plays no part for a horizontal axis.
    void Draw(TCanvas &ACanvas, int X, int Y, int Length, int Width, bool DrawLast) override;
    // The axis record followed by LabelPos (one byte; other values than 0
    // and 1 raise EReadError).
    void WriteToStream(TStream &S) const override;
    void LoadFromStream(TStream &S) override;
    void LoadLegacy(TStream &S) override;

    // How far the axis draws outside its plot edge in chart units: ticks,
    // labels and caption as Draw places them.
    int OuterHeight(TCanvas &ACanvas) const;

    THorzLabelPos LabelPos() const { return FLabelPos; }
    void SetLabelPos(THorzLabelPos value) { FLabelPos = value; }

protected:
    THorzLabelPos FLabelPos = lpUp;
};

class TVXVertAxis : public TVXAxis {
public:
    TVXVertAxis();

    void Draw(TCanvas &ACanvas, int X, int Y, int Length, int Width, bool DrawLast) override;

    // How far the axis draws outside its plot edge in chart units: ticks,
    // the widest label that Draw(ACanvas, X, Y, Length, Width, DrawLast)
    // shows and the caption, as Draw places them. Only the labels that Draw
    // shows are measured, so the work is bounded by the device's size.
    int OuterWidth(TCanvas &ACanvas, int Y, int Length, bool DrawLast) const;

    bool Leftside() const { return FLeftside; }
    void SetLeftside(bool value) { FLeftside = value; }
    const TOnGetDepthString &OnGetDepthString() const { return FOnGetDepthString; }
    void SetOnGetDepthString(TOnGetDepthString value) { FOnGetDepthString = std::move(value); }

protected:
    bool FLeftside = true;
    TOnGetDepthString FOnGetDepthString;

private:
    // The ticks first..last (none when first > last) of a linear axis that a
    // draw at Y with Length shows on the canvas, and whether their labels,
    // labelHeight high, stand apart. Labels higher than their ticks'
    // spacing are thinned: every Stride-th tick from Anchor, the first tick
    // with a text, is labelled.
    struct TLinearTicks {
        std::int64_t First, Last;
        bool LabelsApart;
        std::int64_t Stride = 1, Anchor = 0;
    };
    TLinearTicks LinearTicks(const TCanvas &ACanvas, int Y, int Length, bool DrawLast, int labelHeight) const;
    // The decades from..to (from > to for none) of a logarithmic axis drawn
    // at Y with Length whose ticks, or their labels reach chart units either
    // side of them, lie on the canvas, with the decade before, whose minor
    // ticks may.
    std::pair<double, double> LogDecades(const TCanvas &ACanvas, int Y, int Length, double reach) const;
    // Whether the label of tick i of a linear axis is shown.
    bool LinearLabelShown(std::int64_t i, const TLinearTicks &ticks) const;
};
