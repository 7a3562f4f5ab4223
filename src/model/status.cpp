/*
 * Keeps status lines in one sorted list and reports each change through OnChange. Add and IndexOf
 * find their place by binary search, which relies on Add being the only way in; the free functions
 * do nothing while there is no list.
 */
#include "model/status.h"

#include <algorithm>

TStatus *StatusList = nullptr;

namespace {
bool lessIgnoringCase(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; }
} // namespace

int TStatus::Add(const QString &line)
{
    auto it = std::lower_bound(FLines.begin(), FLines.end(), line, lessIgnoringCase);
    const int index = static_cast<int>(it - FLines.begin());
    if (it != FLines.end() && it->compare(line, Qt::CaseInsensitive) == 0)
        return index;
    FLines.insert(index, line);
    Changed();
    return index;
}

void TStatus::Clear()
{
    if (FLines.isEmpty())
        return;
    FLines.clear();
    Changed();
}

void TStatus::Delete(int index)
{
    if (index < 0 || index >= FLines.size())
        return;
    FLines.removeAt(index);
    Changed();
}

int TStatus::IndexOf(const QString &line) const
{
    auto it = std::lower_bound(FLines.begin(), FLines.end(), line, lessIgnoringCase);
    if (it != FLines.end() && it->compare(line, Qt::CaseInsensitive) == 0)
        return static_cast<int>(it - FLines.begin());
    return -1;
}

void TStatus::Changed()
{
    if (OnChange)
        OnChange();
}

void AddStatusLine(const QString &line)
{
    if (StatusList)
        StatusList->Add(line);
}

void AnnounceStatusLine(const QString &line)
{
    if (!StatusList)
        return;
    // For an absent line IndexOf gives -1, which Delete ignores. A present one causes two change
    // calls, one for removal and one for insertion.
    StatusList->Delete(StatusList->IndexOf(line));
    StatusList->Add(line);
}
