#pragma once
// The checks and texts of the parameter editors without their widgets: the
// range dialog's check, the value-format builder and its example, and the
// type-curve dialog's grid.
#include <QList>
#include <QString>
#include <QStringList>

class TMethod;

// The range dialog's check on OK: empty when both texts are numbers (or
// "INF", "-INF") and the maximum lies above the minimum, otherwise the
// message to show. NaN is refused: a parameter with a NaN bound would take
// any value unchecked. A text that is no number is named by its field.
QString CheckParamRange(const QString &MinText, const QString &MaxText, const QString &MinField, const QString &MaxField);

// The format the value-format dialog builds: "0" or "0." and one "0" per
// decimal, followed by "E-0" when scientific.
QString BuildValueFormat(int Decimals, bool Scientific);
// "Example display: " and the value in the format.
QString ValueFormatExample(const QString &Format, double Value);
// Why a value format cannot show a number: empty when it can (an empty
// format shows the general form), otherwise the message naming the field
// and what a format looks like. Every non-empty section of the format must
// hold a digit placeholder ('0' or '#') outside quoted text, and every
// quote must be closed; "abc" would show "abc" for every value.
QString ValueFormatProblem(const QString &Format);
// The decimals of a format: the placeholders after the decimal point of its
// first section, up to the exponent ("0.00E-0" has 2, "0" has 0).
int ValueFormatDecimals(const QString &Format);

// The rows of the type-curve dialog's grid for a method: a header row and a
// row per dimensionless parameter; a single message row without a method or
// without parameters. HasHeader tells whether the first row is the header.
struct TTypecurveGrid {
    QList<QStringList> Rows;
    bool HasHeader = false;
};
TTypecurveGrid TypecurveGrid(const TMethod *Method);

// A catalogue name as the model list shows it ("&&" as "&").
QString ModelListText(const QString &CatalogueName);
