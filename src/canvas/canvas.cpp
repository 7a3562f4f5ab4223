/*
 * Holds the part of drawing that needs no particular device: it resolves colours, scales integers,
 * tracks the pen, maps between logical and device coordinates and wraps text. Output and text
 * measuring go through calls such as DoLine, TextOut and TextWidth. The single-value mapping
 * setters copy FMapping, change one field and hand the copy to SetMapping, which keeps the former
 * extent in place of a zero one, because LPtoDP and DPtoLP divide by the extents. MapModeMM10 uses
 * these setters to make a logical unit a tenth of a millimetre.
 */
#include "canvas/canvas.h"

#include "model/stream_font.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <cstdlib>
#include <limits>

#include "platform/numeric_guards.h"

// ---------------------------------------------------------------------------
// Colours

namespace {

// One row of the system colour table. Without HasRole the fallback is used and Group and Role are
// mere fillers. Rows are found by position, so inserting or removing one shifts the colours after
// it.
struct TSystemColorEntry {
    bool HasRole;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
    unsigned Fallback; // 0xRRGGBB, the classic desktop defaults
};

constexpr QPalette::ColorGroup A = QPalette::Active;
constexpr QPalette::ColorGroup D = QPalette::Disabled;
constexpr QPalette::ColorGroup I = QPalette::Inactive;

// Index = the system colour's number.
const TSystemColorEntry SystemColors[] = {
    {false, A, QPalette::Window, 0xC8C8C8},        // scroll bar
    {false, A, QPalette::Window, 0x000000},        // desktop background
    {true, A, QPalette::Highlight, 0x99B4D1},      // active caption
    {true, I, QPalette::Highlight, 0xBFCDDB},      // inactive caption
    {true, A, QPalette::Window, 0xF0F0F0},         // menu
    {true, A, QPalette::Base, 0xFFFFFF},           // window
    {true, A, QPalette::Shadow, 0x646464},         // window frame
    {true, A, QPalette::WindowText, 0x000000},     // menu text
    {true, A, QPalette::Text, 0x000000},           // window text
    {true, A, QPalette::HighlightedText, 0x000000}, // caption text
    {false, A, QPalette::Window, 0xB4B4B4},        // active border
    {false, A, QPalette::Window, 0xF4F7FC},        // inactive border
    {true, A, QPalette::Mid, 0xABABAB},            // application work space
    {true, A, QPalette::Highlight, 0x0078D7},      // highlight
    {true, A, QPalette::HighlightedText, 0xFFFFFF}, // highlight text
    {true, A, QPalette::Button, 0xF0F0F0},         // button face
    {true, A, QPalette::Dark, 0xA0A0A0},           // button shadow
    {true, D, QPalette::Text, 0x6D6D6D},           // grey text
    {true, A, QPalette::ButtonText, 0x000000},     // button text
    {true, I, QPalette::HighlightedText, 0x000000}, // inactive caption text
    {true, A, QPalette::Light, 0xFFFFFF},          // button highlight
    {true, A, QPalette::Shadow, 0x696969},         // 3-D dark shadow
    {true, A, QPalette::Midlight, 0xE3E3E3},       // 3-D light
    {true, A, QPalette::ToolTipText, 0x000000},    // tool-tip text
    {true, A, QPalette::ToolTipBase, 0xFFFFE1},    // tool-tip background
    {false, A, QPalette::Window, 0xB5B5B5},        // (unused number)
    {true, A, QPalette::Link, 0x0066CC},           // hot-tracked item
    {false, A, QPalette::Window, 0xB9D1EA},        // gradient of the active caption
    {false, A, QPalette::Window, 0xD7E4F2},        // gradient of the inactive caption
    {true, A, QPalette::Highlight, 0x3399FF},      // menu highlight
    {true, A, QPalette::Window, 0xF0F0F0},         // menu bar
};

// The table writes red in the high byte, while a TColor carries it in the low byte: 0x99B4D1
// becomes 0xD1B499.
TColor FromRgb(unsigned rgb)
{
    return RGB(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                      static_cast<int>(rgb & 0xFF));
}

} // namespace

TColor ColorToRGB(TColor color)
{
    // Both special values are tested first, since the code below would read them as a system
    // colour or as plain RGB.
    if (color == clNone)
        return clWhite;
    if (color == clDefault)
        return clBlack;
    // A negative value names a system colour by its low byte: 0x0F picks row 15, the button face.
    // Numbers past the table's end, from 31 on, give black.
    if (color < 0) {
        const unsigned index = static_cast<unsigned>(color) & 0xFFu;
        if (index >= std::size(SystemColors))
            return clBlack;
        const TSystemColorEntry &e = SystemColors[index];
        // The palette belongs to QGuiApplication. With no application object, or only a
        // QCoreApplication, the cast yields null and the fixed colour is used.
        if (e.HasRole && qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
            return QColorToColor(QGuiApplication::palette().color(e.Group, e.Role));
        return FromRgb(e.Fallback);
    }
    return color & 0x00FFFFFF;
}

QColor ColorToQColor(TColor color)
{
    // Has to precede ColorToRGB, which would turn clNone into opaque white.
    if (color == clNone)
        return QColor(Qt::transparent);
    const TColor c = ColorToRGB(color);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TColor QColorToColor(const QColor &color)
{
    // Only full transparency survives as clNone; a partly transparent colour loses its alpha and
    // becomes opaque.
    if (!color.isValid() || color.alpha() == 0)
        return clNone;
    return RGB(color.red(), color.green(), color.blue());
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0)
        return -1;
    // The 64-bit product of two 32-bit values can't overflow, even after half the divisor is
    // added.
    std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t den = c;
    // Moves the divisor's sign to the numerator, so rounding needs to look at one sign only. For 5
    // * 1 / -2 this gives -5 and 2, then (-5 - 1) / 2 = -3.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Halves away from zero: move the numerator by half the divisor towards
    // the sign of the result before the truncating division.
    const std::int64_t half = den / 2;
    const std::int64_t q = (num >= 0 ? num + half : num - half) / den;
    // The range is symmetric, so -2147483648 counts as overflow too. As -1 can also be a true
    // quotient, the result alone doesn't tell a caller that the call failed.
    if (q > std::numeric_limits<std::int32_t>::max() || q < -std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(q);
}

TCanvasFont ToCanvasFont(const TStreamFont &font)
{
    TCanvasFont f;
    f.Name = font.FontName();
    f.Height = font.CanvasFontHeight();
    f.Bold = font.Bold();
    f.Italic = font.Italic();
    f.Underline = font.UnderLine();
    f.StrikeOut = font.StrikeOut();
    f.Color = font.Color();
    // Nothing is read from the stream font for this, so the result starts out unrotated.
    f.Orientation = 0;
    return f;
}

// ---------------------------------------------------------------------------
// TCanvas

TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int x, int y)
{
    FPenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    // Draws from the stored position before moving it, so successive calls after one MoveTo form a
    // connected line.
    DoLine(FPenPos, to);
    FPenPos = to;
}

void TCanvas::SetMapping(const TCanvasMapping &mapping)
{
    TCanvasMapping m = mapping;
    // A zero in either dimension rejects the whole size: (0, 500) keeps the former width and
    // height. The origins are taken over regardless.
    if (m.WindowExt.width() == 0 || m.WindowExt.height() == 0)
        m.WindowExt = FMapping.WindowExt;
    if (m.ViewportExt.width() == 0 || m.ViewportExt.height() == 0)
        m.ViewportExt = FMapping.ViewportExt;
    FMapping = m;
}

void TCanvas::SetWindowOrg(int x, int y)
{
    TCanvasMapping m = FMapping;
    m.WindowOrg = QPoint(x, y);
    SetMapping(m);
}

void TCanvas::SetWindowExt(int cx, int cy)
{
    TCanvasMapping m = FMapping;
    m.WindowExt = QSize(cx, cy);
    SetMapping(m);
}

void TCanvas::SetViewportOrg(int x, int y)
{
    TCanvasMapping m = FMapping;
    m.ViewportOrg = QPoint(x, y);
    SetMapping(m);
}

void TCanvas::SetViewportExt(int cx, int cy)
{
    TCanvasMapping m = FMapping;
    m.ViewportExt = QSize(cx, cy);
    SetMapping(m);
}

QPoint TCanvasMapping::LPtoDP(QPoint p) const
{
    // Shifts to the window origin, scales, then adds the viewport origin. With extents 2100 to 800
    // and viewport origin 10, x = 525 gives 200 + 10 = 210. The product is formed in double, so it
    // can't overflow an int.
    const double x = double(p.x() - WindowOrg.x()) * ViewportExt.width() / WindowExt.width() + ViewportOrg.x();
    const double y = double(p.y() - WindowOrg.y()) * ViewportExt.height() / WindowExt.height() + ViewportOrg.y();
    return QPoint(RoundHalfEven32(x), RoundHalfEven32(y));
}

QPoint TCanvasMapping::DPtoLP(QPoint p) const
{
    // Inverse of LPtoDP except for rounding: where several logical units share a device pixel, a
    // round trip need not return the starting point.
    const double x = double(p.x() - ViewportOrg.x()) * WindowExt.width() / ViewportExt.width() + WindowOrg.x();
    const double y = double(p.y() - ViewportOrg.y()) * WindowExt.height() / ViewportExt.height() + WindowOrg.y();
    return QPoint(RoundHalfEven32(x), RoundHalfEven32(y));
}

QPoint TCanvas::LPtoDP(QPoint p) const
{
    return FMapping.LPtoDP(p);
}

QPoint TCanvas::DPtoLP(QPoint p) const
{
    return FMapping.DPtoLP(p);
}

int TCanvas::TextRectWrapped(const TRect &r, const QString &text, TAlignment alignment, bool calcOnly, bool clip)
{
    const int width = r.Width();
    // One height serves all lines, taken from a sample with both an ascender and a descender.
    const int lineHeight = TextHeight(QStringLiteral("Hg"));
    QStringList lines;
    QString normalized = text;
    // Pairs are replaced before single carriage returns; otherwise each pair would count as two
    // line breaks.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : normalized.split(QLatin1Char('\n'))) {
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A paragraph that is empty or holds only spaces still takes up a line, so empty text has
        // the height of one line.
        if (words.isEmpty()) {
            lines << QString();
            continue;
        }
        QString line;
        for (const QString &word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The first word is accepted unmeasured, so a word wider than the rectangle stays
            // whole on its own line. If "ab cd" measures 45 and "ab cd ef" 70, a width of 50 gives
            // the lines "ab cd" and "ef". Runs of spaces shrink to one.
            if (line.isEmpty() || TextWidth(candidate) <= width) {
                line = candidate;
            } else {
                lines << line;
                line = word;
            }
        }
        lines << line;
    }
    const int height = static_cast<int>(lines.size()) * lineHeight;
    // Measuring ends here, before the clip rectangle is pushed or anything is drawn.
    if (calcOnly)
        return height;
    if (clip)
        PushClipRect(r);
    int y = r.Top;
    for (const QString &line : lines) {
        // A line too wide for the rectangle gets an x left of it: centred, a line of 60 in a width
        // of 50 starts 5 units before Left.
        int x = r.Left;
        if (alignment == taRightJustify)
            x = r.Right - TextWidth(line);
        else if (alignment == taCenter)
            x = r.Left + (width - TextWidth(line)) / 2;
        if (!line.isEmpty())
            TextOut(x, y, line);
        y += lineHeight;
    }
    if (clip)
        PopClipRect();
    return height;
}

void MapModeMM10(TCanvas &canvas)
{
    // Resolutions or sizes that aren't positive fall back to 96 dpi and 1 pixel, which avoids a
    // zero divisor in MulDiv and a zero viewport extent.
    const int dpiX = canvas.LogPixelsX() > 0 ? canvas.LogPixelsX() : 96;
    const int dpiY = canvas.LogPixelsY() > 0 ? canvas.LogPixelsY() : 96;
    // 254 tenths of a millimetre per inch.
    const int resX = canvas.HorzRes() > 0 ? canvas.HorzRes() : 1;
    const int resY = canvas.VertRes() > 0 ? canvas.VertRes() : 1;
    // For 1920 pixels at 96 dpi the window is 1920 * 254 / 96 = 5080 units wide, which is 508 mm.
    // Both extents are positive, so y grows in the device's direction; the origins stay as they
    // were.
    canvas.SetWindowExt(MulDiv(resX, 254, dpiX), MulDiv(resY, 254, dpiY));
    canvas.SetViewportExt(resX, resY);
}
