#pragma once
// Texts that several report pages build alike from a test: dates, fixed
// numbers and the discharge line of a pumping test.
#include <QString>

#include "model/mrv_types.h"

class TPumptest;

// A date in the short date format of the chosen language (ShortDateText).
QString ReportShortDate(TDateTime value);

// A fixed-point number; empty for a missing one.
QString ReportFixedText(double value, int precision, int digits);

// The discharge line of a pumping test with exactly one discharge series:
// the rate of a constant-rate series, the average of a variable one; empty
// when the number is missing or the test has no or several series.
// userText receives the series' user text (placeholders replaced).
QString ReportDischargeLine(const TPumptest &test, QString &userText, const QString &projectFile);
