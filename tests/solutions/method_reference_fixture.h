#pragma once
// Shared by the tests of the well-bore, fracture and slug methods: parameter
// lists as the method catalogue builds them, a reader of the committed
// high-precision reference tables, and the tolerances that eight Stehfest
// terms allow.
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/units.h"
#include "solutions/method.h"

namespace method_reference {

// One parameter as the catalogue creates it.
inline void AddParam(TVXObjectList &list, const char *name, const char *shortName, double value, double min,
                     double max, TConvType unit = CIllegalConvType, bool visible = true)
{
    list.Add(std::make_unique<TMethodParam>(QString::fromUtf8(name), QString::fromUtf8(shortName), value, min, max,
                                            unit, visible));
}

// Drawdown tolerance of eight Stehfest terms: relative 1.5e-3 on the body of
// a curve (sD ≥ 1), absolute 1e-3 below.
inline double DrawdownTolerance(double reference)
{
    const double r = std::fabs(reference);
    return r >= 1.0 ? 1.5e-3 * r : 1e-3;
}

// A row of a reference table: the numbers of a line, in column order; an
// empty cell is NaN.
struct TRow {
    std::string Name;
    std::vector<double> Values;
};

// The rows of tests/data/<file>, header and blank lines skipped; with
// firstColumnIsName the first cell is the row's name, not a value.
inline std::vector<TRow> ReadReference(const std::string &file, bool firstColumnIsName)
{
    std::ifstream in(std::string(RAVELIN_TEST_DATA_DIR) + "/" + file);
    std::vector<TRow> rows;
    std::string line;
    if (!std::getline(in, line))
        return rows;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        std::stringstream ss(line);
        std::string cell;
        TRow row;
        bool first = true;
        while (std::getline(ss, cell, ',')) {
            if (first && firstColumnIsName)
                row.Name = cell;
            else
                row.Values.push_back(cell.empty() ? std::nan("") : std::stod(cell));
            first = false;
        }
        if (line.back() == ',')
            row.Values.push_back(std::nan(""));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Rows of laplace_reference.csv for one routine: tD, a1 .. a4, value.
inline std::vector<std::vector<double>> LaplaceReference(const std::string &routine)
{
    std::vector<std::vector<double>> out;
    for (TRow &r : ReadReference("laplace_reference.csv", true))
        if (r.Name == routine)
            out.push_back(std::move(r.Values));
    return out;
}

// Rate steps (end time [s], rate [m³/s]) of a constant rate.
inline TMtx ConstantRate(double q)
{
    TMtx m(1, 2);
    m << 1e15, q;
    return m;
}

} // namespace method_reference
