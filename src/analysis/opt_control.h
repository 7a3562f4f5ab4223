#pragma once
// The fit control: the one object that the fit thread and the main thread
// share during an automatic fit. The fit thread writes the iteration count,
// the stop reason and its status messages under the lock; the progress window
// takes the same lock to read them. Cancel is a flag that the progress window
// sets without the lock and the simplex reads between iterations.
#include "analysis/opt_stop_reason.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <mutex>

class TOptControl {
public:
    TOptControl() = default;
    TOptControl(const TOptControl &) = delete;
    TOptControl &operator=(const TOptControl &) = delete;

    // Enter and leave the lock. It is re-entrant, so a holder may call code
    // that locks again on the same thread.
    void Lock() { cs.lock(); }
    void UnLock() { cs.unlock(); }
    // The same under the standard names, for std::lock_guard and friends.
    void lock() { Lock(); }
    void unlock() { UnLock(); }

    // Status messages: kept sorted ignoring case, a message that is already
    // there (ignoring case) is not added again. Call under the lock.
    const QStringList &StatusMessages() const { return FStatusMessages; }
    void SetStatusMessages(const QStringList &messages);
    // Adds one message in its sorted place; returns false when an equal
    // message (ignoring case) is already in the list.
    bool AddStatusMessage(const QString &message);

    std::atomic<bool> Cancel{false};
    std::int32_t IterationCount = 0;          // written under the lock
    TOptStopReason StopReason = OptResNotFound; // written under the lock

private:
    std::recursive_mutex cs;
    QStringList FStatusMessages;
};
