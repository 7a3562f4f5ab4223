#pragma once
// The drawing surface of charts, report pages and maps.
//
// TCanvas is an abstract canvas with the state the drawing code works with
// (pen, brush, font, pen position, mapping of logical units to device units,
// device capabilities) and the primitives it calls. Two implementations
// exist: TQPainterCanvas draws on any QPaintDevice (screen, image, printer,
// PDF, SVG) and TRecordingCanvas records the calls with fixed font metrics so
// that layouts can be checked to the unit in tests.
//
// All coordinates passed to a canvas are logical units. Charts and report
// pages use 0.1 mm (see MapModeMM10); the canvas maps them to device units
// with an anisotropic mapping: device = (logical - window origin) *
// viewport extent / window extent + viewport origin, per axis.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <cstdint>
#include <span>

#include "platform/color.h"

// The plain 0x00BBGGRR value of a colour: system colours resolved through
// the table (the application's palette when one exists), clDefault black,
// clNone white.
TColor ColorToRGB(TColor color);
// clNone gives a transparent colour, everything else an opaque one.
QColor ColorToQColor(TColor color);
// A fully transparent colour gives clNone; otherwise the colour's RGB.
TColor QColorToColor(const QColor &color);

// a * b / c with a 64-bit intermediate, rounded to the nearest integer with
// halves away from zero. A divisor of 0 or a result outside the int32 range
// gives -1 (the operating system's contract, which callers test for).
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// ---------------------------------------------------------------------------
// Small value types

// A rectangle by its edges; Right and Bottom lie just outside the area.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// How the pen combines with what is already on the surface. The inverting
// modes work on raster surfaces (images, the screen's back buffer); vector
// outputs draw them as pmCopy.
enum TPenMode : std::uint8_t { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor, pmNotXor };
enum TBrushStyle : std::uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

struct TCanvasPen {
    TColor Color = clBlack;
    int Width = 1; // logical units; the drawn line is at least one device pixel wide
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    friend bool operator==(const TCanvasPen &, const TCanvasPen &) = default;
};

struct TCanvasBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    friend bool operator==(const TCanvasBrush &, const TCanvasBrush &) = default;
};

// The font of a canvas. Height is in logical units: negative for the
// character height (what a point size gives), positive for the cell height
// (ascent plus descent). Orientation is in tenths of a degree,
// counter-clockwise on the screen.
struct TCanvasFont {
    QString Name = QStringLiteral("Arial");
    int Height = -28; // 8 pt in 0.1 mm
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clBlack;
    int Orientation = 0;
    friend bool operator==(const TCanvasFont &, const TCanvasFont &) = default;
};

class TStreamFont;

// The canvas font of a stored font on a canvas in 0.1 mm: face name, style,
// colour, and the character height -(size * 254 / 72), rounded.
TCanvasFont ToCanvasFont(const TStreamFont &font);

// Window and viewport of the anisotropic mapping.
struct TCanvasMapping {
    QPoint WindowOrg{0, 0};
    QSize WindowExt{1, 1};
    QPoint ViewportOrg{0, 0};
    QSize ViewportExt{1, 1};
    // A logical point in device units and back, rounded.
    QPoint LPtoDP(QPoint p) const;
    QPoint DPtoLP(QPoint p) const;
    friend bool operator==(const TCanvasMapping &, const TCanvasMapping &) = default;
};

// ---------------------------------------------------------------------------
// The canvas

class TCanvas {
public:
    virtual ~TCanvas();

    // Drawing state, read by every primitive when it draws.
    TCanvasPen Pen;
    TCanvasBrush Brush;
    TCanvasFont Font;

    // Lines from the pen position.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return FPenPos; }

    // Filled with the brush and outlined with the pen.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    void Rectangle(const TRect &r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void Polygon(std::span<const QPoint> points) = 0;
    // Outlined with the pen, not filled.
    virtual void Polyline(std::span<const QPoint> points) = 0;
    // Filled with the brush, no outline.
    virtual void FillRect(const TRect &r) = 0;
    // The image stretched into the rectangle.
    virtual void StretchDraw(const TRect &r, const QImage &image) = 0;

    // Text with its top-left corner at (x, y), in Font, turned about that
    // corner by Font.Orientation. A brush other than bsClear fills the text's
    // cell with the brush colour first.
    virtual void TextOut(int x, int y, const QString &text) = 0;
    // Width and cell height of the text in Font, in logical units, unrotated.
    virtual QSize TextExtent(const QString &text) = 0;
    int TextWidth(const QString &text) { return TextExtent(text).width(); }
    int TextHeight(const QString &text) { return TextExtent(text).height(); }
    // Text broken into lines between words to fit the rectangle's width
    // (explicit line breaks are kept; a word wider than the rectangle stands
    // alone on its line), each line aligned within the rectangle, clipped to
    // it unless clip is off. Draws nothing when calcOnly is set. Returns the
    // height of the lines.
    int TextRectWrapped(const TRect &r, const QString &text, TAlignment alignment, bool calcOnly = false,
                        bool clip = true);

    // Clipping: each push intersects the clip with the rectangle (logical
    // units, converted with the mapping in force); pop restores the clip of
    // before the matching push.
    virtual void PushClipRect(const TRect &r) = 0;
    virtual void PopClipRect() = 0;

    // Mapping of logical units to device units.
    const TCanvasMapping &Mapping() const { return FMapping; }
    virtual void SetMapping(const TCanvasMapping &mapping);
    void SetWindowOrg(int x, int y);
    // Extents with a zero component are refused, as the operating system does.
    void SetWindowExt(int cx, int cy);
    void SetViewportOrg(int x, int y);
    void SetViewportExt(int cx, int cy);
    QPoint LPtoDP(QPoint p) const;
    QPoint DPtoLP(QPoint p) const;

    // Device capabilities: size in millimetres, size in device pixels,
    // resolution in pixels per inch.
    virtual int HorzSize() const = 0;
    virtual int VertSize() const = 0;
    virtual int HorzRes() const = 0;
    virtual int VertRes() const = 0;
    virtual int LogPixelsX() const = 0;
    virtual int LogPixelsY() const = 0;

protected:
    virtual void DoLine(QPoint from, QPoint to) = 0;

private:
    QPoint FPenPos{0, 0};
    TCanvasMapping FMapping;
};

// Sets the mapping so that one logical unit is 0.1 mm on the canvas's device
// (at its resolution in pixels per inch); the origins are not changed.
void MapModeMM10(TCanvas &canvas);
