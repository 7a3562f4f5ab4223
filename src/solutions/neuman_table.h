#pragma once
// Neuman's two families of type curves for a water-table aquifer, computed
// once on a fixed grid of 1/u and β so that each later evaluation costs a few
// table lookups instead of the eigenvalue series of NeumanDimlessDrawdown.
// Built on the main thread before any other thread exists, read-only after.
#include <Eigen/Core>
#include <array>

#include "platform/exceptions.h"

// 1/u or β outside the table.
RAVELIN_EXCEPTION(ENeumanRangeError, EMathError)

// β = (Kv/Kh)·(r/b)², ascending.
inline constexpr std::array<double, 19> NeumanBetaAxis = {0.001, 0.004, 0.01, 0.03, 0.06, 0.1, 0.2,
                                                          0.4,   0.6,   0.8,  1,    1.5,  2,   2.5,
                                                          3,     4,     5,    6,    7};
// 1/u, ascending: 0.4, 0.8, 1.4, 2.4, 4, 8, 14, 24, … 4e7 (mantissas 4, 8,
// 14, 24 in each decade).
const std::array<double, 33> &NeumanInvUAxis();

class TNeumanTable {
public:
    using TMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

    // Computes both tables (a fraction of a second).
    TNeumanTable();

    // Early-time table A and late-time table B: row j is 1/u = NeumanInvUAxis()[j],
    // column k is β = NeumanBetaAxis[k]. Both hold the full Neuman drawdown of
    // a fully penetrating well with instantaneous drainage at tD = (1/u)/4
    // for σ = S/Sy = 1e-4; A carries the plateau of a flattened curve forward
    // to later rows, B carries it back to earlier rows.
    const TMatrix &UAMtx() const { return FUAMtx; }
    const TMatrix &UBMtx() const { return FUBMtx; }

    // Bilinear lookup in table A (useA) or B at 1/u = uvalue and β = betavalue.
    // Table B below the first 1/u gives its first row. Raises
    // ENeumanRangeError for a 1/u outside [0.4, 4e7] or a β outside
    // [0.001, 7] (NaN included).
    double TableValue(double uvalue, double betavalue, bool useA) const;

    // Dimensionless drawdown sD for 1/u_A = uvalue (u_A = r²S/(4Tt)), β and
    // the storage ratio ssy = Sy/S: the Theis value W(1/uvalue) for 1/u below
    // 0.4; else the early-time branch or, where it rises more steeply, the
    // late-time one. Raises ENeumanRangeError for β below 0.001 or above 7,
    // ssy below 50 (from 1/u = 0.4 on), and when a lookup leaves the table.
    double Interpolate(double uvalue, double betavalue, double ssy) const;

private:
    TMatrix FUAMtx;
    TMatrix FUBMtx;
};

// The program-wide table, built on first use. The program's start calls it
// once so that the table exists before any second thread.
const TNeumanTable &NeumanTableInstance();

// Drawdown of one rate step Q [m³/s] lasting t [s] in a water-table aquifer:
// T [m²/s], specific yield Sy, distance r, drainage coefficient alpha,
// sigma = S/Sy, kappaD = Kv/Kh, thickness b, observation screen from dObs to
// lObs and pumping screen from d to l (depths below the top of the aquifer).
// The table serves when the setting allows it, the pumping well is fully
// penetrating, the observation well fully screened and the drainage
// practically instantaneous (alpha >= 1e9); any refusal of the table falls
// back to the direct computation.
double NeumanStepDrawdown(double T, double Sy, double r, double Q, double t, double alpha, double sigma, double kappaD,
                          double b, double dObs, double l, double d, double lObs, int pumpPenetration, int obsKind);
