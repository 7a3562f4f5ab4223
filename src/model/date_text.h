#pragma once
// Dates that Ravelin shows and prints follow the language of the user
// interface: a German window writes "14.05.2024", not the format of a locale
// that speaks another language. Stored dates are day counts and do not change.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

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
