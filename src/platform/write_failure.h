#pragma once
// Failed writes and what they tell the user: a full disk is named as such,
// since the system's own text for it says little to a user.
#include <QIODevice>

#include "platform/exceptions.h"

// A write that failed because the disk (or the user's quota) is full.
RAVELIN_EXCEPTION(EDiskFull, EWriteError)

// Raises the error of a write to device that failed; error is the system's
// error number of the failure (0 when unknown). EDiskFull when the disk or
// the quota is full, else EWriteError with the device's reason.
[[noreturn]] void ThrowWriteFailure(const QIODevice &device, int error);
