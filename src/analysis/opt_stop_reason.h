#pragma once
// Why an optimisation ended. The bounded simplex sets OptResNotFound (the run
// broke down on undefined values), OptResMaxIter (iteration limit or cancel)
// and OptResConverged; the other values belong to other optimisers.
#include <cstdint>

enum TOptStopReason : std::int32_t {
    OptResNotFound = 0,
    OptResSmallGrad,
    OptResSingular,
    OptResSmallStep,
    OptResZeroStep,
    OptResBigLambda,
    OptResSmallLambda,
    OptResMaxIter,
    OptResConverged,
    optResSmallJacobian,
    optNANValue,
    optStopped
};
