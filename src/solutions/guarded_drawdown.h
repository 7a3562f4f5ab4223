#pragma once
// Helpers of the solutions that answer 0 rather than fail: a bounds-checked
// read of the well data and a guard that turns any exception or a result that
// is not finite into a drawdown of 0.
#include <QString>
#include <cmath>

#include "platform/exceptions.h"
#include "solutions/method.h"

// WellData(row, col); raises EListError when the matrix has no such cell.
inline double WellDataAt(const TMtx &WellData, Eigen::Index row, Eigen::Index col)
{
    if (row < 0 || col < 0 || row >= WellData.rows() || col >= WellData.cols())
        throw EListError(QStringLiteral("The well data have no value in row %1, column %2.").arg(row).arg(col));
    return WellData(row, col);
}

// Evaluates body(); an exception (a missing parameter, well row or rate
// matrix) or a result that is infinite or not a number gives 0. Floating-point
// faults raise nothing, so the result itself is checked.
template <class TBody> double GuardedDrawdown(TBody &&body) noexcept
{
    try {
        const double s = body();
        return std::isfinite(s) ? s : 0.0;
    } catch (...) {
        return 0.0;
    }
}
