#pragma once
// Callbacks through which data series, corrections and filters ask their test
// for its units and its barometric efficiency. They are not stored: the
// owning test sets them after loading and whenever it creates such an object.
#include <functional>

#include "model/units.h"

class TObject;

// Gives one of the test's units (length, time or pressure).
using TUnitFunction = std::function<TConvType()>;
// Gives the test's barometric efficiency, NaN when it has none.
using TGetBEFunction = std::function<double()>;
// An event with the sender as its only argument (the sender may be none).
using TNotifyEvent = std::function<void(TObject *Sender)>;
