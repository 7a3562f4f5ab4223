/*
 * Remembers which marked scope is running on the current thread and keeps notices back until the
 * event loop can show them. Scopes nest: each constructor saves the outer scope's text and its
 * destructor puts it back, so they must end in reverse order of creation. NoticeAfterEvent fills
 * one queue, and ShowPending, posted to the event loop, empties it through Prompts().
 */
#include "platform/modal_guard.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace {

// Holds the caller's pointer and no copy, so the text must outlive the scope, as a string literal
// does.
thread_local const char *gScope = nullptr;

std::function<void(const QString &)> &Report()
{
    static std::function<void(const QString &)> report;
    return report;
}

struct TNotice {
    QString Text;
    TMsgDlgType Type;
};

std::vector<TNotice> &Pending()
{
    static std::vector<TNotice> pending;
    return pending;
}

void ShowPending()
{
    // The queue is emptied before the first box opens. A notice that arrives while a box is up
    // then finds an empty queue and posts a new call.
    std::vector<TNotice> notices;
    notices.swap(Pending());
    for (const TNotice &notice : notices)
        Prompts().MessageDlg(notice.Text, notice.Type, mbOK);
}

} // namespace

TNoModalScope::TNoModalScope(const char *where) : FOuter(gScope) { gScope = where; }

TNoModalScope::~TNoModalScope() { gScope = FOuter; }

const char *NoModalScope() { return gScope; }

void ReportModalInScope(const QString &what)
{
    const QString text = QStringLiteral("%1 was asked for inside %2, where no modal window may open")
                             .arg(what, QString::fromLatin1(gScope ? gScope : "an event"));
    if (Report())
        Report()(text);
    else
        qWarning("%s", qPrintable(text));
}

std::function<void(const QString &)> SetModalInScopeReport(std::function<void(const QString &)> report)
{
    return std::exchange(Report(), std::move(report));
}

void NoticeAfterEvent(const QString &text, TMsgDlgType type)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an event loop on this thread there is no "after": the
    // notice goes to the prompts in force now.
    if (!app || QThread::currentThread() != app->thread()) {
        Prompts().MessageDlg(text, type, mbOK);
        return;
    }
    std::vector<TNotice> &pending = Pending();
    for (const TNotice &notice : pending)
        if (notice.Text == text && notice.Type == type)
            return;
    pending.push_back({text, type});
    // Only the first notice posts the call; later ones join the queue it will show.
    if (pending.size() == 1)
        QMetaObject::invokeMethod(app, &ShowPending, Qt::QueuedConnection);
}
