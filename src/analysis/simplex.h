#pragma once
// Bounded Nelder–Mead simplex used by the automatic fit.
//
// SimplexBnd maps every bounded parameter to an unbounded coordinate (square
// root for one bound, arcsine for two), drops parameters whose two bounds are
// equal, runs the simplex core SimplexMinimize on the remaining coordinates
// and maps the best vertex back to the full parameter vector.
//
// Plain C++ and Eigen; the fit control is only forward-declared here.
#include "analysis/opt_stop_reason.h"

#include <Eigen/Core>
#include <functional>
#include <string>
#include <vector>

class TOptControl;

// Cost function of the simplex: takes the full parameter vector and returns
// the cost. Context that the caller needs (data, model, constants) is captured
// by the callable. A NaN cost marks a point where the cost is undefined.
using TSimplexCost = std::function<double(const Eigen::VectorXd &)>;

// Bound classes of one parameter.
enum TSimplexBoundClass : int {
    bcFree = 0,  // no bound
    bcLower = 1, // lower bound only
    bcUpper = 2, // upper bound only
    bcBoth = 3,  // both bounds
    bcFixed = 4  // both bounds equal: the parameter keeps that value
};

// The record of one bounded run: bounds, their classes, the forward and back
// maps, and the work vector that receives the full parameter set of the point
// being evaluated.
class TSimplexParams {
public:
    explicit TSimplexParams(Eigen::Index n);

    Eigen::VectorXd Pars;         // start parameters
    TSimplexCost Func;            // the caller's cost function
    Eigen::VectorXd LB, UB;       // lower and upper bounds
    std::vector<int> BoundClass;  // TSimplexBoundClass of each parameter
    Eigen::VectorXd dynarr;       // full parameter set of the point being evaluated

    // Sets BoundClass from LB and UB. A bound is present unless it is ±∞
    // (a NaN bound counts as present); equal bounds fix the parameter.
    void ClassifyBounds();
    // Number of parameters that take a simplex coordinate (classes 0 to 3).
    Eigen::Index FreeCount() const;
    // Forward map: full parameters to free coordinates.
    Eigen::VectorXd ToFree(const Eigen::VectorXd &pars) const;
    // Back map: free coordinates to the full parameter vector `out` (sized n).
    void FromFree(const Eigen::VectorXd &z, Eigen::VectorXd &out) const;
    // Back-maps z into dynarr and returns the caller's cost there.
    double Cost(const Eigen::VectorXd &z);
};

// Bounded minimisation. `pars` holds the start values on entry and the result
// on return (whatever the stop reason is). `LB` and `UB` must have the length
// of `pars` (std::invalid_argument otherwise, before anything is computed).
// Returns the number of iterations; only OptResConverged marks a usable
// result. `log` (optional) receives a line per iteration; `control`
// (optional) receives the iteration count and the stop reason under its lock
// and can cancel the run.
int SimplexBnd(const TSimplexCost &func, Eigen::VectorXd &pars, const Eigen::VectorXd &LB,
               const Eigen::VectorXd &UB, double &minCost, TOptStopReason &stopReason,
               int maxIterations, double tolerance, std::vector<std::string> *log = nullptr,
               TOptControl *control = nullptr);

// Relative lowering of the cost by a restart below which a converged run is
// taken as the minimum. The fit's cost is a sum of squares whose rounding
// noise lies near 1e-12 of its value; a restart that gains less than 1e-6
// of the cost changes the fitted parameters by far less than their
// uncertainty, while a simplex stuck on a plateau gains several per cent.
constexpr double SimplexRestartGain = 1e-6;

// The simplex core on unbounded coordinates; same conventions as SimplexBnd.
// A run that converges is restarted from its best vertex until a restart
// lowers the cost by less than SimplexRestartGain (relative); the returned
// count sums the iterations of all runs and the limit holds for their sum.
// A restart never runs beyond the limit. One that meets the limit (not a
// cancel) without lowering the cost by that much still confirms the minimum:
// the result stays converged, and the count is the limit. A converged result
// therefore never counts more iterations than the limit allows.
int SimplexMinimize(const TSimplexCost &func, Eigen::VectorXd &pars, double &minCost,
                    TOptStopReason &stopReason, int maxIterations, double tolerance,
                    std::vector<std::string> *log = nullptr, TOptControl *control = nullptr);
