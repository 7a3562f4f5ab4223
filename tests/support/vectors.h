#pragma once
// A vector from a list of values, for test fixtures.
#include <initializer_list>

#include "platform/numeric.h"

inline TVec vec(std::initializer_list<double> v)
{
    TVec out(static_cast<Eigen::Index>(v.size()));
    Eigen::Index i = 0;
    for (double x : v)
        out[i++] = x;
    return out;
}
