#pragma once
// Contour grids for the site-map tests: evenly spaced nodes and node values
// from a function of x and y.
#include "maps/contour_map.h"

// n values from `from` in steps of `step`.
inline TVec Range(double from, double step, int n)
{
    TVec v(n);
    for (int i = 0; i < n; ++i)
        v[i] = from + step * i;
    return v;
}

// Nodes at x and y with the values f(x, y); rows are the y nodes.
template <class F> void SetGrid(TContourMap &map, const TVec &x, const TVec &y, F f)
{
    map.X() = x;
    map.Y() = y;
    map.Data().resize(y.size(), x.size());
    for (Eigen::Index j = 0; j < y.size(); ++j)
        for (Eigen::Index i = 0; i < x.size(); ++i)
            map.Data()(j, i) = f(x[i], y[j]);
}
