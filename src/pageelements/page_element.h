#pragma once
// TAbstractHeader: the base of the printed page elements (page header, the
// test and map headers, the report tables). Each element is a rectangle on
// a report page that draws itself onto a canvas whose logical unit is
// 0.1 mm; the caller positions it by Left, Top, Width and Height, fills in
// its texts and calls Draw. Coordinates are page coordinates, y downwards.
#include <QString>

#include "canvas/canvas.h"
#include "model/stream_font.h"

// The grid lines of the page elements: a horizontal line at y from x1 to
// x2, a vertical one at x from y1 to y2, and the pen they are drawn with
// (solid, black, of the given width).
void HLine(TCanvas &ACanvas, int x1, int x2, int y);
void VLine(TCanvas &ACanvas, int x, int y1, int y2);
void SetGridPen(TCanvas &ACanvas, int Width = 2);

class TAbstractHeader {
public:
    // Visible, at (0, 0), 1800 wide and 250 high, insets 15 and 10, the
    // default font at the report font size.
    TAbstractHeader();
    virtual ~TAbstractHeader() = default;
    TAbstractHeader(const TAbstractHeader &) = delete;
    TAbstractHeader &operator=(const TAbstractHeader &) = delete;

    // Draws the element and returns a height in page units; nothing here.
    virtual int Draw(TCanvas &ACanvas);

    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    int Top() const { return FTop; }
    void SetTop(int v) { FTop = v; }
    int Height() const { return FHeight; }
    void SetHeight(int v) { FHeight = v; }
    int Left() const { return FLeft; }
    void SetLeft(int v) { FLeft = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    TStreamFont &DefaultFont() { return FDefaultFont; }
    const TStreamFont &DefaultFont() const { return FDefaultFont; }

    // Text insets in page units; some Draw operations recompute ty.
    int tx = 15;
    int ty = 10;

protected:
    // Sets the default font to the report font size plus SizeDelta and puts
    // it on the canvas.
    void ApplyDefaultFont(TCanvas &ACanvas, int SizeDelta = 0);

    bool FVisible = true;
    int FTop = 0;
    int FHeight = 250;
    int FLeft = 0;
    int FWidth = 1800;
    TStreamFont FDefaultFont;
};
