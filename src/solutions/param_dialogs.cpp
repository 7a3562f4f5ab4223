/*
 * Keeps the installed parameter dialogs and a fallback whose two dialogs return false and leave
 * the texts untouched, so ParamDialogs() has an object to return before SetParamDialogs is called
 * or after it gets nullptr.
 */
#include "solutions/param_dialogs.h"

namespace {

class TCancelledParamDialogs final : public TParamDialogs {
public:
    bool ExecuteParamRange(const QString &, const QString &, const QString &, QString &, QString &,
                           const TParamRangeCheck &) override
    {
        return false;
    }
    bool ExecuteDisplayMask(double, QString &) override { return false; }
};

TCancelledParamDialogs cancelledDialogs;
TParamDialogs *installedDialogs = nullptr;

} // namespace

TParamDialogs &ParamDialogs() { return installedDialogs ? *installedDialogs : cancelledDialogs; }

void SetParamDialogs(TParamDialogs *dialogs) { installedDialogs = dialogs; }
