#pragma once
// Small text and canvas helpers of the printed page elements and of other
// drawings in 0.1 mm: splitting and replacing text, text with a raised part,
// numbers in scientific form drawn as "1.23 × 10" with the exponent raised,
// the squared-unit toggle and horizontally centred text.
#include <QString>
#include <QStringList>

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
