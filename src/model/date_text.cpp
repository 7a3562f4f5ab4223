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
    pattern.replace(twoDigitYear, QStringLiteral("yyyy"));
    return pattern;
}

QString ShortDateText(const QDate &date) { return DateLocale().toString(date, ShortDatePattern()); }

QString ShortDateTimeText(const QDateTime &dateTime)
{
    const QLocale locale = DateLocale();
    return locale.toString(dateTime, ShortDatePattern() + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat));
}
