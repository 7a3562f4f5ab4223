#pragma once
// The line objects a chart carries and the user moves with the mouse:
// TVXLine, a straight line y' = A x' + B in the space of its two axes, and
// TVerticalLine, a vertical line at an x value.
//
// Axis space: a value is used unchanged on a linear axis and as its decimal
// logarithm on a logarithmic one. So the same A and B give a straight line
// on linear axes, an exponential on a semi-logarithmic chart and a power law
// on log-log axes, all drawn straight.
#include <cstdint>
#include <functional>
#include <limits>

#include "canvas/canvas.h"
#include "chart/vx_axis.h"

class TVXLine {
public:
    TVXLine();
    virtual ~TVXLine();
    TVXLine(const TVXLine &) = delete;
    TVXLine &operator=(const TVXLine &) = delete;

    // A * AX + B, argument and result in axis space.
    virtual double LineValue(double AX) const;
    // Where the line enters the plot on its left side (from XAxis.Min), or
    // where it leaves it on its right side (to XAxis.Max), in axis units. The
    // result says whether the point lies within both axes' ranges; it is
    // false when an axis is missing.
    virtual bool GetLeft(TDblPoint &P) const;
    virtual bool GetRight(TDblPoint &P) const;

    double A() const { return FA; }
    // Taken only when LineSlope allows the sign (lsPositive: > 0,
    // lsNegative: < 0); otherwise the slope stays.
    void SetA(double value);
    double B() const { return FB; }
    void SetB(double value) { FB = value; }
    std::int32_t Width() const { return FWidth; }
    void SetWidth(std::int32_t value) { FWidth = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    // The least x (in x-axis units) the line is drawn from, or NaN to draw
    // it from the x axis's minimum: a fitted line over time starts at time
    // 0, not in the margin before it. Not stored.
    double MinX() const { return FMinX; }
    void SetMinX(double value) { FMinX = value; }
    TLineSlope LineSlope() const { return FLineSlope; }
    void SetLineSlope(TLineSlope value) { FLineSlope = value; }

    // The axes whose units the line uses; references, owned by the chart.
    TVXHorzAxis *XAxis() const { return FXAxis; }
    void SetXAxis(TVXHorzAxis *value) { FXAxis = value; }
    TVXVertAxis *YAxis() const { return FYAxis; }
    void SetYAxis(TVXVertAxis *value) { FYAxis = value; }
    // Set and cleared by the chart's mouse handling.
    bool Dragging() const { return FDragging; }
    void SetDragging(bool value) { FDragging = value; }
    bool Rotating() const { return FRotating; }
    void SetRotating(bool value) { FRotating = value; }

protected:
    double FA = 1;
    double FB = 0;
    std::int32_t FWidth = 2;
    TColor FColor = clBlack;
    bool FVisible = false;
    TVXHorzAxis *FXAxis = nullptr;
    TVXVertAxis *FYAxis = nullptr;
    bool FDragging = false;
    bool FRotating = false;
    TLineSlope FLineSlope = lsDontCare;
    double FMinX = std::numeric_limits<double>::quiet_NaN();

private:
    bool Crossing(TDblPoint &P, bool right) const;
};

using TDblFunction = std::function<double()>;

class TVerticalLine : public TVXLine {
public:
    TVerticalLine();

    // x position in axis units (not logarithmic).
    double XValue() const { return FXValue; }
    void SetXValue(double value) { FXValue = value; }
    const TDblFunction &OnGetYMin() const { return FOnGetYMin; }
    void SetOnGetYMin(TDblFunction value) { FOnGetYMin = std::move(value); }
    const TDblFunction &OnGetYMax() const { return FOnGetYMax; }
    void SetOnGetYMax(TDblFunction value) { FOnGetYMax = std::move(value); }

    // The ends in y-axis units: the event's result when set, else the y
    // axis's limit, else 0 and 1.
    double YMin() const;
    double YMax() const;

protected:
    double FXValue = 0;
    TDblFunction FOnGetYMin;
    TDblFunction FOnGetYMax;
};
