#pragma once
// Small text and canvas helpers of the printed page elements and of other
// drawings in 0.1 mm: splitting and replacing text, text with a raised part,
// numbers in scientific form drawn as "1.23 × 10" with the exponent raised,
// the squared-unit toggle and horizontally centred text.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "canvas/canvas.h"

// Appends the pieces of Text between occurrences of Delimiter to List (which
// is not cleared): n occurrences give n + 1 pieces, empty ones included. An
// empty text gives one empty piece; an empty delimiter the whole text.
QStringList &SplitTextLines(const QString &Text, const QString &Delimiter, QStringList &List);
// Text with every occurrence of Old replaced by New (New may be empty).
QString ReplaceAllText(const QString &Text, const QString &Old, const QString &New);
// Draws Text at (X, Y) with the Count characters from position Index
// (counted from 1) in a font two thirds as high, raised above the line or,
// with Lowered, below it. Returns the width of the three parts together; a
// part beyond the text is empty.
int DrawRaisedText(TCanvas &Canvas, int X, int Y, const QString &Text, int Index, int Count, bool Lowered);
// Formats Value with the FormatFloat mask; a result with an exponent is
// drawn as " × 10" with the exponent raised. Returns the width drawn.
int DrawScientificNumber(TCanvas &Canvas, int X, int Y, double Value, const QString &Mask);
// A unit text with "²" removed when it has one, else with "²" inserted
// before its last character ("[m]" becomes "[m²]", "" becomes "²").
QString ToggleSquaredUnit(const QString &Unit);
// Text centred horizontally on X, its top at Y.
void DrawCenteredText(TCanvas &Canvas, int X, int Y, const QString &Text);

// ---------------------------------------------------------------------------
// Texts fitted into a box
//
// A printed text that is wider than its cell or frame must neither run into
// its neighbours nor leave the page. The fitted drawing below first sets the
// text in a smaller font, down to two thirds of its size, then, as suits
// the element, broken into lines within the box's height, and then smaller
// still, down to half its size; only what even then does not fit is cut
// short with an ellipsis. Numbers are never cut: they only get smaller, so
// that they keep every digit; a text with numbers in it ("Discharge:
// 45 m³/h") is cut only in its other words, never in a word with a digit. The text is drawn under a clip of its box, so that nothing
// drawn spills out of it on any device.

enum class TTextFit : std::uint8_t {
    // One line: smaller, then the end elided.
    Line,
    // Smaller, then broken between words into the lines that the box's
    // height holds, the last of them elided.
    Wrap,
    // One line, only smaller (to half its size, and below that only when
    // even half its size is too wide): all digits stay.
    Number,
    // Broken between words at the font's own size when the box's height
    // holds the lines (the headings of tables, whose rows are made high
    // enough for them); otherwise as Wrap.
    Lines,
};

// Draws Text (explicit line breaks start new lines) in the box R with the
// canvas font, aligned horizontally; the first line's top at R.Top, a
// smaller font centred on the line the canvas font would take; with
// CentreVertically the lines are centred in the box's height instead. The
// box's height counts for wrapping only: a box lower than one line still
// shows the line. A text that reads as a number is fitted as a number. The
// canvas font is the same afterwards. Returns the height used.
int DrawFittedText(TCanvas &Canvas, const TRect &R, const QString &Text, TAlignment Alignment,
                   TTextFit Fit = TTextFit::Line, bool CentreVertically = false);
// The font height DrawFittedText would draw Text with in the box (the
// canvas font's, or a smaller one); draws nothing.
int FittedFontHeight(TCanvas &Canvas, const TRect &R, const QString &Text, TTextFit Fit);
// The lines Text takes in a box Width wide in the canvas font: broken
// between words and, where a word is wider than the box, between letters.
int FittedLineCount(TCanvas &Canvas, const QString &Text, int Width);
// The width DrawScientificNumber takes for the value.
int ScientificNumberWidth(TCanvas &Canvas, double Value, const QString &Mask);
// DrawScientificNumber within the box R, aligned, its raised exponent
// included, centred in the box's height; set smaller (never cut) when it is
// wider or higher than the box.
void DrawFittedScientificNumber(TCanvas &Canvas, const TRect &R, double Value, const QString &Mask,
                                TAlignment Alignment);

// ---------------------------------------------------------------------------
// Table columns

// The widest word (parted by white space) of the first count texts, in the
// canvas font.
int WidestWord(TCanvas &c, const QStringList &texts, qsizetype count);
// The widths of a table's columns within total: as given where each is at
// least its least width; otherwise the columns below their least widths
// get them, taken from the others in proportion to what they have beyond
// theirs, so that narrow paper breaks texts between words, never inside
// one. Where even the least widths do not fit, each column gets its share
// of total in proportion to its least width.
std::vector<int> FitColumns(std::vector<int> widths, const std::vector<int> &least, int total);
