#pragma once
// Dimensionless drawdown (or head) of the solutions that are known in closed
// form only in the Laplace domain, brought back to time by the Stehfest
// algorithm. Plain C++, no Qt; every routine is a pure function and may run
// on several threads at once once the weights exist.
#include <array>

// Number of Stehfest terms in use (even, at most 20).
inline constexpr int StehfestTerms = 8;

using TStehfestWeights = std::array<double, 20>;

// The Stehfest weights V_1 .. V_N for an even N ≤ 20, at index 0 .. N−1, the
// other entries 0. They are computed in exact rational arithmetic and rounded
// once to double, so the weights for N = 8 are the nearest doubles to
// −1/3, 145/3, −906, 16394/3, −43130/3, 18730, −35840/3, 8960/3.
TStehfestWeights ComputeStehfestWeights(int n);

// The program-wide weights for N = StehfestTerms, computed on first use and
// read-only afterwards.
const TStehfestWeights &StehfestWeights();

// Builds the program-wide tables of the analytical solutions. The program's
// start calls it before any second thread exists.
void initAnalytics();

// Every routine returns (ln 2/tD)·Σ V_i·F(p_i) with p_i = i·ln 2/tD, and caps
// each Bessel argument at 708 so that K0 and K1 stay above 0. A tD of 0 or
// below gives a result that is not a number (see CooperSlugDimlessHead).

// Theis: F = 2·K0(√p)/p; equals W(1/(4·tD)).
double TheisDimlessDrawdown(double tD);
// Hantush leaky aquifer: F = 2·K0(√(p + (r/B)²))/p.
double HantushDimlessDrawdown(double tD, double rB);
// Hantush leaky aquifer with aquitard storage; beta = (r/4)·√(S'/(c·T·S)).
// beta = 0 gives the plain Hantush solution.
double HantushStorageDimlessDrawdown(double tD, double beta, double rB);
// Boulton delayed yield.
double BoultonDimlessDrawdown(double tD, double sigma, double phi);
// Double porosity.
double DoublePorosityDimlessDrawdown(double tD, double sigma, double lambda);
// Large-diameter well (well-bore storage CD).
double PapadopulosDimlessDrawdown(double tD, double CD);
// Well-bore storage CD and skin SF; a negative skin is taken as an effective
// well radius (tD and CD scaled by e^(2·SF), skin 0).
double AgarwalSkinDimlessDrawdown(double tD, double CD, double SF);
// Slug test head normalised by the initial head change; 0 for tD < 0 or NaN.
double CooperSlugDimlessHead(double tD, double CD);
// Fracture flow with matrix blocks (slabs or spheres), transient or
// pseudo-steady exchange with fracture skin SF, at the dimensionless distance rD.
double MoenchSlabTransientDimlessDrawdown(double tD, double rD, double sigma, double gamma, double SF);
double MoenchSphereTransientDimlessDrawdown(double tD, double rD, double sigma, double gamma, double SF);
double MoenchSlabSteadyDimlessDrawdown(double tD, double rD, double sigma, double gamma, double SF);
double MoenchSphereSteadyDimlessDrawdown(double tD, double rD, double sigma, double gamma, double SF);
