#pragma once
// Stateless drawing helpers shared by the charts, report pages and maps:
// nice axis steps and ranges, decade helpers for logarithmic axes, aligned,
// decimal-aligned and rotated text, mapping between world and canvas
// coordinates, an arrow head, 2D vectors and a hit test for segments.
//
// Canvas coordinates are integers in the canvas's logical units; world
// values are doubles. Every conversion from double to integer rounds to the
// nearest integer with halves to even and saturates at the int32 range.
#include <Eigen/Core>
#include <QPoint>
#include <QString>
#include <cmath>
#include <span>

#include "canvas/canvas.h"

// ---------------------------------------------------------------------------
// Steps and ranges

// 10^e rounded to single precision and widened back to double, as the step
// helpers use it (10^-1 is 0.100000001490116...).
double SinglePrecisionPow10(double e);

// 1, 2, 5 or 10 times a power of ten near x: the smallest one not below |x|
// when upward is set, the nearest one otherwise. For negative x the sense of
// upward is inverted and the result is negative; 0 and NaN give 1. The power
// of ten is taken in single precision, so steps below 1 carry its rounding.
double NiceStep(double x, bool upward);
// A range around [min, max] whose limits are multiples of a nice step for
// about `segments` intervals; returns the upper limit. With fewer than two
// segments, or when no finite step results, the limits are min and max.
double NiceAxisRange(double min, double max, int segments, double &lower, double &upper);
// (max - min) / segments.
double AxisSegmentStep(double min, double max, int segments);
// The decade at or below x (single-precision power), 1e-5 for x <= 0.
double DecadeFloor(double x);
// The decade at or above x, 1 for x <= 0.
double DecadeCeil(double x);
// |x| rounded up to the next value with one of the mantissas (ascending, in
// [1, 10)), with the sign of x; 0 stays 0. An empty list returns x.
double RoundUpToMantissa(double x, std::span<const double> mantissas);

// ---------------------------------------------------------------------------
// Text

// Text with its top at y, starting at x (taLeftJustify), ending at x
// (taRightJustify) or centred on x (taCenter).
void AlignedTextOut(TCanvas &canvas, const QString &text, int x, int y, TAlignment alignment);
// Text whose first decimal separator stands at x; without one the text ends at x.
void DecimalAlignedTextOut(TCanvas &canvas, const QString &text, int x, int y);
// The decimal separator of the shared number formatter.
QChar CurrentDecimalSeparator();

// Text in the face, height and style of `font`, turned by angle degrees
// counter-clockwise about its top-left corner (x, y). Colour and background
// are those the canvas holds. An empty text draws nothing.
void RotatedTextOut(TCanvas &canvas, const TCanvasFont &font, int x, int y, int angle, const QString &text);
// The direction from P1 to P2 in radians in [0, 2pi); with y down the angle
// grows clockwise on the screen.
double SegmentAngle(QPoint P1, QPoint P2);
// A label centred along the segment P1-P2, reading from P1 to P2: centred on
// the line, or below it (on the text's lower side) when below is set. Puts
// `font` on the canvas.
void TextOutAlongLine(TCanvas &canvas, QPoint P1, QPoint P2, const TCanvasFont &font, const QString &text,
                      bool below);
// The rectangle in canvas units that the text of TextOutAlongLine with the
// same arguments covers, turned as it is drawn. Puts `font` on the canvas.
QRect TextAlongLineBounds(TCanvas &canvas, QPoint P1, QPoint P2, const TCanvasFont &font, const QString &text,
                          bool below);

// ---------------------------------------------------------------------------
// Mapping between world and canvas coordinates (y is not reversed: world
// ymin maps to the rectangle's top). An empty world range maps to the
// rectangle's left or top edge; an empty rectangle side maps to the world
// minimum.

QPoint WorldToPixel(const TRect &rect, double xmin, double ymin, double xmax, double ymax, double x, double y);
// True when P lies in the rectangle (left and top edges inside, right and
// bottom edges outside).
bool PixelToWorld(const TRect &rect, double xmin, double ymin, double xmax, double ymax, QPoint P, double &x,
                  double &y);
// a + b - c: mirrors c within a..b (saturating at the int32 range).
int FlipCoordinate(int a, int b, int c);

// ---------------------------------------------------------------------------
// Rotation and arrow head

// Rotates each row (x, y) of an N x 2 matrix by angle radians about
// (cx, cy): counter-clockwise with y up, clockwise on a y-down canvas.
template <typename Derived>
void RotatePoints(Eigen::MatrixBase<Derived> &points, double angle, double cx, double cy)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // The homogeneous matrix (c, s, 0), (-s, c, 0), (tx, ty, 1), applied to
    // the row vector (x, y, 1).
    const double tx = cx * (1 - c) + cy * s;
    const double ty = -cx * s + cy * (1 - c);
    for (Eigen::Index i = 0; i < points.rows(); ++i) {
        const double x = points(i, 0), y = points(i, 1);
        points(i, 0) = x * c + y * -s + tx;
        points(i, 1) = x * s + y * c + ty;
    }
}

// A filled triangle of the given size at the middle of P1-P2, pointing
// towards P2, outlined with a solid black pen of width 1 (left on the
// canvas) and filled with the canvas's brush. Nothing for P1 = P2.
void DrawArrowHead(TCanvas &canvas, QPoint P1, QPoint P2, int size);

// ---------------------------------------------------------------------------
// 2D vectors

struct TVector2 {
    double x = 0;
    double y = 0;
};

struct TVectorSplit {
    TVector2 Projection;
    TVector2 Perpendicular;
    double ProjectionLength = 0;
    double PerpendicularLength = 0;
};

void VectorBetween(QPoint P1, QPoint P2, TVector2 &v);
double DotProduct(const TVector2 &a, const TVector2 &b);
void VectorSubtract(const TVector2 &a, const TVector2 &b, TVector2 &d);
double VectorLengthSquared(const TVector2 &v);
double VectorLength(const TVector2 &v);
// Splits w into its part along v and the part perpendicular to v. For a zero
// v the projection is zero and w is wholly perpendicular.
void ProjectVector(const TVector2 &w, const TVector2 &v, TVectorSplit &s);
// Distance of P from the infinite line through P1 and P2; for P1 = P2 the
// distance from P1.
double DistanceToLine(QPoint P1, QPoint P2, QPoint P);
// Swaps the edges so that Left <= Right and Top <= Bottom.
void NormalizeRect(TRect &rect);
// True when P lies within half the tolerance (at least 1) of the segment.
bool PointNearSegment(QPoint P1, QPoint P2, QPoint P, int tolerance);
