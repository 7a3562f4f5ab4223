/*
 * Keeps the status messages sorted and without duplicates, both ignoring case, by finding each
 * message's place with a binary search.
 */
#include "analysis/opt_control.h"

#include <algorithm>

namespace {
bool LessIgnoringCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
} // namespace

bool TOptControl::AddStatusMessage(const QString &message)
{
    auto it = std::lower_bound(FStatusMessages.begin(), FStatusMessages.end(), message,
                               LessIgnoringCase);
    // lower_bound gives the first entry not below the message, so an equal one can only be here.
    if (it != FStatusMessages.end() && QString::compare(*it, message, Qt::CaseInsensitive) == 0)
        return false;
    FStatusMessages.insert(it, message);
    return true;
}

void TOptControl::SetStatusMessages(const QStringList &messages)
{
    FStatusMessages.clear();
    for (const QString &m : messages)
        AddStatusMessage(m);
}
