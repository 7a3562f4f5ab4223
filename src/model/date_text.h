#pragma once
// Dates that Ravelin shows and prints follow the language of the user
// interface: a German window writes "14.05.2024", not the format of a locale
// that speaks another language. Stored dates are day counts and do not change.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

// The locale whose date formats the program uses. Until a language other than
// English is chosen it is the default QLocale; English keeps it.
QLocale DateLocale();
// Called on a switch of the language (its code, e.g. "de"): the default
// locale when it speaks that language (keeping its regional forms), else the
// language's own locale; English goes back to the default locale.
void SetDateLanguage(const QString &code);

// The short date pattern of DateLocale with the year in four digits.
QString ShortDatePattern();
// A date, or a date and time of day, in the short format of DateLocale.
QString ShortDateText(const QDate &date);
QString ShortDateTimeText(const QDateTime &dateTime);

// A date typed by the user: read in the field's own formats (in order),
// else in the two numeric forms that cannot be mistaken for each other,
// day.month.year ("02.03.2026") and the year-month-day of ISO 8601
// ("2026-03-02"); days and months with or without a leading zero, blanks
// around allowed. An invalid date when none reads (a date in another
// order is refused rather than read with day and month swapped).
QDate ReadTypedDate(const QString &text, const QStringList &ownFormats, const QLocale &locale);
