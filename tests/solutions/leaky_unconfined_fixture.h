#pragma once
// Parameter lists of the leaky and water-table methods copied from the
// method catalogue, and a reader of the high-precision Laplace-inversion
// reference file.
#include <charconv>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/units.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"

namespace leaky_fixture {

// A parameter list with the defaults of the catalogue's prototype at index.
inline void AddParams(TVXObjectList &list, int catalogueIndex)
{
    InitSolutionUnits();
    const TMethod *method = PumpingMethod(catalogueIndex);
    for (int i = 0; i < method->Count(); ++i) {
        auto p = std::make_unique<TMethodParam>();
        p->Assign(method->Param(i));
        list.Add(std::move(p));
    }
}

// Sets parameter i of a list; the value must lie inside its bounds.
inline void Set(TVXObjectList &list, int i, double value) { MethodParamAt(list, i).SetValue(value); }

// One row of tests/data/laplace_reference.csv: routine, tD, up to four
// arguments (NaN where unused) and the high-precision value.
struct TReferenceRow {
    std::string Routine;
    double tD;
    double A[4];
    double Value;
};

inline double ParseCell(const std::string &cell)
{
    double v = std::numeric_limits<double>::quiet_NaN();
    if (!cell.empty())
        std::from_chars(cell.data(), cell.data() + cell.size(), v);
    return v;
}

// The rows of one routine.
inline std::vector<TReferenceRow> ReadLaplaceReference(const std::string &routine)
{
    std::ifstream in(std::string(RAVELIN_TEST_DATA_DIR) + "/laplace_reference.csv");
    std::vector<TReferenceRow> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::string cell[7];
        for (std::string &c : cell)
            std::getline(ss, c, ',');
        if (cell[0] != routine)
            continue;
        TReferenceRow r{cell[0], ParseCell(cell[1]), {}, ParseCell(cell[6])};
        for (int i = 0; i < 4; ++i)
            r.A[i] = ParseCell(cell[2 + i]);
        rows.push_back(r);
    }
    return rows;
}

// Eight Stehfest terms give about three significant digits: relative 1.5e-3
// on the body of a curve (sD ≥ 1), absolute 1e-3 on its early rise.
inline double StehfestTolerance(double sD)
{
    const double a = std::fabs(sD);
    return a >= 1 ? 1.5e-3 * a : 1e-3;
}

} // namespace leaky_fixture
