#pragma once
// The program-wide status list: message lines of pages, data objects, wells
// and the fit, each beginning with its kind ("[Error]", "[Message]",
// "[Warning]"). Sorted, case-insensitive, duplicates ignored, so lines of one
// kind group together.
#include <QString>
#include <QStringList>
#include <functional>

class TStatus {
public:
    TStatus() = default;

    // Adds a line unless it is present (ignoring case); returns its index.
    int Add(const QString &line);
    void Clear();
    void Delete(int index);
    int IndexOf(const QString &line) const;
    int Count() const { return static_cast<int>(FLines.size()); }
    const QString &operator[](int index) const { return FLines.at(index); }
    const QStringList &Lines() const { return FLines; }
    QString Text() const { return FLines.join(QLatin1Char('\n')); }

    // Called after every change of the lines.
    std::function<void()> OnChange;

private:
    void Changed();
    QStringList FLines;
};

// The one status list of the process; the main window creates it at
// start-up. Null until then.
extern TStatus *StatusList;

// Adds a line to the process's status list when there is one.
void AddStatusLine(const QString &line);
// The same for the answer to a command the user gave: a line already present
// is taken out and added again, so that the status display shows it anew.
void AnnounceStatusLine(const QString &line);
