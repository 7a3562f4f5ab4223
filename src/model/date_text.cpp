/*
 * Holds the locale chosen for the language of the user interface, writes dates with it and reads
 * typed dates back. The formatting functions ask DateLocale for each text, so a switch of language
 * shows in the next date written. An empty LanguageLocale stands for the default QLocale, fetched
 * anew at each call. Guard protects that one shared value.
 */
#include "model/date_text.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <optional>

namespace {

QMutex Guard;
std::optional<QLocale> LanguageLocale;

} // namespace

QLocale DateLocale()
{
    QMutexLocker lock(&Guard);
    return LanguageLocale ? *LanguageLocale : QLocale();
}

void SetDateLanguage(const QString &code)
{
    const QLocale language(code);
    QMutexLocker lock(&Guard);
    // QLocale answers a code it does not know with the C locale, so such a code also falls back to
    // the default locale.
    if (code.isEmpty() || code == QLatin1String("en") || language.language() == QLocale::C)
        LanguageLocale.reset();
    else if (QLocale().language() == language.language())
        LanguageLocale = QLocale();
    else
        LanguageLocale = language;
}

QString ShortDatePattern()
{
    QString pattern = DateLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year ("dd.MM.yy") is ambiguous on a report that outlives
    // the century's turn: it is written with all four digits.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    // The lookarounds leave a four-digit year alone: "dd.MM.yy" becomes "dd.MM.yyyy", and
    // "dd.MM.yyyy" stays as it is.
    pattern.replace(twoDigitYear, QStringLiteral("yyyy"));
    return pattern;
}

QString ShortDateText(const QDate &date) { return DateLocale().toString(date, ShortDatePattern()); }

QString ShortDateTimeText(const QDateTime &dateTime)
{
    const QLocale locale = DateLocale();
    return locale.toString(dateTime, ShortDatePattern() + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat));
}

QDate ReadTypedDate(const QString &text, const QStringList &ownFormats, const QLocale &locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Day and month numbers are taken with or without their leading zero.
    static const QRegularExpression twoDays(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression twoMonths(QStringLiteral("(?<!M)MM(?!M)"));
    QStringList formats;
    for (const QString &format : ownFormats) {
        QString single = format;
        single.replace(twoDays, QStringLiteral("d")).replace(twoMonths, QStringLiteral("M"));
        // The single-digit form follows its own format, so "dd.MM.yyyy" is tried first and then
        // "d.M.yyyy", which takes "2.3.2026".
        formats << format << single;
    }
    formats << QStringLiteral("d.M.yyyy");
    for (const QString &format : formats)
        if (const QDate date = locale.toDate(t, format); date.isValid())
            return date;
    // ISO 8601 only with its four-digit year first.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}$"));
    return iso.match(t).hasMatch() ? QDate::fromString(t, QStringLiteral("yyyy-M-d")) : QDate();
}
