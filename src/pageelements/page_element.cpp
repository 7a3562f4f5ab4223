/*
 * Supplies the base of the printed page elements and their line helpers. HLine and VLine use the
 * canvas's current pen, so SetGridPen has to come first.
 */
#include "pageelements/page_element.h"

#include "model/preferences.h"

TAbstractHeader::TAbstractHeader() { FDefaultFont.SetSize(ReportFontSize); }

int TAbstractHeader::Draw(TCanvas &) { return 0; }

void TAbstractHeader::ApplyDefaultFont(TCanvas &ACanvas, int SizeDelta)
{
    // Starts from ReportFontSize on each call, so size deltas do not add up.
    FDefaultFont.SetSize(ReportFontSize + SizeDelta);
    ACanvas.Font = ToCanvasFont(FDefaultFont);
}

void HLine(TCanvas &ACanvas, int x1, int x2, int y)
{
    ACanvas.MoveTo(x1, y);
    ACanvas.LineTo(x2, y);
}

void VLine(TCanvas &ACanvas, int x, int y1, int y2)
{
    ACanvas.MoveTo(x, y1);
    ACanvas.LineTo(x, y2);
}

void SetGridPen(TCanvas &ACanvas, int Width)
{
    ACanvas.Pen.Style = psSolid;
    ACanvas.Pen.Color = clBlack;
    ACanvas.Pen.Width = Width;
}
