#pragma once
// Texts with a raised (or lowered) part, and numbers in scientific form drawn
// as "1.23 × 10" with the exponent raised, as the report tables print them.
#include <QString>

#include "canvas/canvas.h"

// Draws Text at (X, Y) with the Count characters from position Index
// (counted from 1) in a font two thirds as high, raised above the line or,
// with Lowered, below it. Returns the width of the three parts together; a
// part beyond the text is empty.
int DrawRaisedText(TCanvas &Canvas, int X, int Y, const QString &Text, int Index, int Count, bool Lowered);
// Formats Value with the FormatFloat mask; a result with an exponent is
// drawn as " × 10" with the exponent raised. Returns the width drawn.
int DrawScientificNumber(TCanvas &Canvas, int X, int Y, double Value, const QString &Mask);
