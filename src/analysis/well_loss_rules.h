#pragma once
// The rule of the well-loss coefficients B and C of s/Q = B + C·Q, as the
// rows, the fit and a dragged line ask it.
#include <QString>

class TWellLosses;

// The captions of the rows of B and C with their units ("B [s/m²]",
// "C [s²/m⁵]").
QString WellLossBCaption(const TWellLosses &A);
QString WellLossCCaption(const TWellLosses &A);
// Why the coefficients B (T/L²) and C (T²/L⁵), written as BText and CText,
// cannot be held: one of them below 0, which is not physical (a drawdown
// that falls as the discharge rises); the message names the row. Empty
// when they can.
QString WellLossCoefficientsProblem(const TWellLosses &A, double B, double C, const QString &BText,
                                    const QString &CText);
