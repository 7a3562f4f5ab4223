#pragma once
// Parameter lists of the leaky and water-table methods as the method
// catalogue creates them (short name, default, bounds, unit, visibility), and
// a reader of the high-precision Laplace-inversion reference file.
#include <charconv>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/units.h"
#include "solutions/method.h"

namespace leaky_fixture {

struct TParamRow {
    const char *Name;
    const char *ShortName;
    double Default, Min, Max;
    TConvType Unit;
    bool Visible;
};

inline constexpr TParamRow TRow{"Transmissivity", "T", 0.001, 1e-12, 10, Units::m2_s, true};
inline constexpr TParamRow PRow{"P", "P", 100, 1, 1000000, CIllegalConvType, false};
inline constexpr TParamRow CRow{"Hydr. resistance", "c", 10000000, 1, 1e12, Units::s, true};
inline constexpr TParamRow SyRow{"Specific Yield", "SY", 0.1, 1e-20, 0.5, CIllegalConvType, true};
inline constexpr TParamRow SySRow{"Ratio Sy/S", "SY/S", 100, 10, 1000000, CIllegalConvType, true};

inline const std::vector<TParamRow> HantushRows = {
    TRow,
    {"Storage coefficient", "S", 0.0001, 1e-7, 0.5, CIllegalConvType, true},
    {"Ratio K(v)/K(h)", "KV/KH", 0.1, 0.001, 1, CIllegalConvType, false},
    PRow,
    CRow,
};
inline const std::vector<TParamRow> HantushStorageRows = {
    TRow,
    {"Storage coefficient", "S", 0.0001, 1e-30, 0.5, CIllegalConvType, true},
    {"Ratio K(v)/K(h)", "KV/KH", 0.1, 0.001, 1, CIllegalConvType, false},
    PRow,
    CRow,
    {"Storage coefficient of the aquitard", "S'", 0.00001, 1e-26, 0.5, CIllegalConvType, true},
};
inline const std::vector<TParamRow> BoultonRows = {
    TRow, SyRow, {"Drainage factor", "PHI", 0.01, 0.00001, 3, CIllegalConvType, true}, SySRow, PRow,
};
inline const std::vector<TParamRow> NeumanRows = {
    TRow, SyRow, {"Ratio K(v)/K(h)", "KV/KH", 0.01, 0.00001, 1, CIllegalConvType, true}, SySRow, PRow,
};

// A parameter list with the catalogue's defaults.
inline void AddParams(TVXObjectList &list, const std::vector<TParamRow> &rows)
{
    for (const TParamRow &r : rows) {
        auto p = std::make_unique<TMethodParam>(QString::fromUtf8(r.Name), QString::fromUtf8(r.ShortName), r.Default,
                                                r.Min, r.Max, r.Unit, r.Visible);
        p->SetDisplayMask(QStringLiteral("0.00E-0"));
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
