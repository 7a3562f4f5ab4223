#include "chart/vx_line.h"

#include <cmath>

TVXLine::TVXLine()
{
    FLineSlope = lsDontCare;
    SetA(1);
    FB = 0;
    FColor = clBlack;
    FWidth = 2;
    FVisible = false;
    FDragging = false;
}

TVXLine::~TVXLine() = default;

void TVXLine::SetA(double value)
{
    switch (FLineSlope) {
    case lsDontCare:
        FA = value;
        break;
    case lsPositive:
        if (value > 0)
            FA = value;
        break;
    case lsNegative:
        if (value < 0)
            FA = value;
        break;
    }
}

double TVXLine::LineValue(double AX) const
{
    return FA * AX + FB;
}

bool TVXLine::GetLeft(TDblPoint &P) const
{
    return Crossing(P, false);
}

bool TVXLine::GetRight(TDblPoint &P) const
{
    return Crossing(P, true);
}

// The left crossing starts from XAxis.Min, the right one from XAxis.Max;
// when the line is outside the y range there, it meets the plot's top or
// bottom limit first.
bool TVXLine::Crossing(TDblPoint &P, bool right) const
{
    if (FXAxis == nullptr || FYAxis == nullptr)
        return false;
    const TVXHorzAxis &xa = *FXAxis;
    const TVXVertAxis &ya = *FYAxis;
    // The line's own start, when it lies inside the axis, stands for the
    // axis's minimum.
    const double xLow = FMinX > xa.Min() ? FMinX : xa.Min();
    if (!(xLow < xa.Max()))
        return false;
    const double xStart = right ? xa.Max() : xLow;
    if (FA == 0) {
        const double y = ya.Log() ? std::pow(10.0, FB) : FB;
        P = TDblPoint{xStart, y};
        return ya.Min() <= y && y <= ya.Max();
    }
    P.X = xStart;
    P.Y = LineValue(xa.Log() ? std::log10(P.X) : P.X);
    if (ya.Log())
        P.Y = std::pow(10.0, P.Y);
    if (ya.Min() <= P.Y && P.Y <= ya.Max())
        return true;
    // Rising lines enter at the lower limit and leave at the upper one.
    const bool atMax = right ? FA > 0 : !(FA > 0);
    P.Y = atMax ? ya.Max() : ya.Min();
    const double yAxisSpace = ya.Log() ? std::log10(P.Y) : P.Y;
    P.X = (yAxisSpace - FB) / FA;
    if (xa.Log())
        P.X = std::pow(10.0, P.X);
    return xLow <= P.X && P.X <= xa.Max();
}

TVerticalLine::TVerticalLine()
{
    FXValue = 0;
}

double TVerticalLine::YMin() const
{
    if (FOnGetYMin)
        return FOnGetYMin();
    if (FYAxis != nullptr)
        return FYAxis->Min();
    return 0;
}

double TVerticalLine::YMax() const
{
    if (FOnGetYMax)
        return FOnGetYMax();
    if (FYAxis != nullptr)
        return FYAxis->Max();
    return 1;
}
