#pragma once
// Dimensionless drawdown of a water-table aquifer with delayed drainage
// (Neuman; Moench's drainage coefficient α) from its Laplace-domain
// eigenfunction series, brought back to time by the Stehfest algorithm.
// Plain C++, no Qt; pure functions once the Stehfest weights exist.

// Observation kinds of NeumanDrainageDimlessDrawdown.
inline constexpr int NeumanObsFullyScreened = 0;
inline constexpr int NeumanObsScreenedInterval = 1;
inline constexpr int NeumanObsPiezometer = 2;

// Dimensionless drawdown at tD for drainage coefficient alpha (1e9 is
// practically instantaneous drainage), beta = (Kv/Kh)·(r/b)² and
// sigma = S/Sy. Depths are fractions of the aquifer thickness: dD and lD the
// top and bottom of the pumping screen below the top of the aquifer, z1 and z2
// the observation interval as heights above the base (z1 = z2 a piezometer,
// |z1 − z2| = 1 a fully screened well). A fully penetrating pumping well is
// dD = 0, lD = 1. Returns 0 when an eigenvalue search fails to converge.
double NeumanDimlessDrawdown(double tD, double alpha, double beta, double sigma, double z1, double z2, double dD,
                             double lD);

// Dimensionless drawdown of a pumping test in a confined (aquiferKind 1,
// Theis with the Hantush partial-penetration series) or water-table
// (aquiferKind 2, Neuman) aquifer at the time tDy = T·t/(r²·Sy).
// pumpPenetration: 0 fully, 1 partially penetrating; obsKind one of the
// Neuman observation kinds above. Lengths: r the distance, zObs the depth of
// the bottom of the observation screen below the top of the aquifer, b the
// thickness, obsLen the observation screen length, l the depth of the bottom
// of the pumping screen, pumpLen its length. kappaD = Kv/Kh.
// Returns 0 for another aquifer kind or observation kind, a piezometer as
// pumping well (pumpPenetration 2), sigma not above 0, an eigenvalue search
// that fails to converge, and in place of a negative result.
double NeumanDrainageDimlessDrawdown(double tDy, int aquiferKind, int pumpPenetration, int obsKind, double alpha,
                                     double sigma, double kappaD, double r, double zObs, double b, double obsLen,
                                     double l, double pumpLen);

namespace neuman_detail {
// The n-th positive root of ε·sin ε − q·cos ε = 0 (ε·tan ε = q), in
// ((n−1)π, (n−½)π) for q > 0, by Halley's method kept inside that branch, to
// a relative step of 1e-10. Returns false after 100 steps without convergence.
bool EigenRoot(int n, double q, double &root);
} // namespace neuman_detail
