#include "solutions/well_functions.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/cos_pi.hpp>

namespace {

// Underflow returns 0 and subnormal results are kept (K0(708) ≈ 1.6e-309).
// Overflow and failed evaluations throw here and are caught in BesselK, so
// that no exception leaves it: ignoring an overflow inside Boost's recurrence
// would carry ∞ − ∞ = NaN into the result. Double precision throughout keeps
// the Bessel calls fast; their accuracy stays at a few ulp.
using KPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::throw_on_error>,
    boost::math::policies::pole_error<boost::math::policies::throw_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::throw_on_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::denorm_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::throw_on_error>,
    boost::math::policies::promote_double<false>>;

} // namespace

double TheisW(double u)
{
    if (u > 10.0)
        return 0.00000001;
    if (u <= 0.0)
        return 1.0;
    if (u > 1.0) {
        // Rational approximation for 1 < u ≤ 10.
        const double n = (((u + 8.573328740100012) * u + 18.059016973) * u + 8.6347608925) * u
                         + 0.2677737343000006;
        const double d = (((u + 9.573322345400008) * u + 25.6329561486) * u + 21.0996530827) * u
                         + 3.958496922800006;
        return n / d / (u * std::exp(u));
    }
    // Polynomial for 0 < u ≤ 1; NaN also ends here and stays NaN.
    const double poly =
        u * (-0.9999919300000008 + u * (0.24991055 + u * (-0.0551997 + u * (0.00976004 - 0.00107857 * u))));
    return -0.5772156600000006 - (std::log(u) + poly);
}

double TheisWOfInverse(double x)
{
    return TheisW(1.0 / x);
}

double BesselK(double order, double x)
{
    if (std::isnan(x) || std::isnan(order))
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0)
        return std::numeric_limits<double>::infinity();
    const double nu = std::fabs(order);
    if (x < 0.0) {
        // K_ν(−x + 0i) = e^(−iπν)·K_ν(x) − iπ·I_ν(x): only the first term is real.
        return boost::math::cos_pi(nu, KPolicy()) * BesselK(nu, -x);
    }
    if (std::isinf(x))
        return 0.0;
    try {
        return boost::math::cyl_bessel_k(nu, x, KPolicy());
    } catch (const std::overflow_error &) {
        return std::numeric_limits<double>::infinity();
    } catch (...) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

double BesselK0(double x)
{
    if (!(x > 0.0 && x < std::numeric_limits<double>::infinity()))
        return BesselK(0.0, x);
    return boost::math::cyl_bessel_k(0, x, KPolicy());
}

double SlugOscillation(double tD, double CD)
{
    if (std::isnan(CD))
        return std::numeric_limits<double>::quiet_NaN();
    const double half = CD / 2.0;
    const double w = std::sqrt(std::fabs(1.0 - half * half));
    if (CD < 2.0)
        return std::exp(-half * tD) * (std::cos(w * tD) + half / w * std::sin(w * tD));
    if (CD > 2.0) {
        const double pPlus = -half + w;
        const double pMinus = -half - w;
        return (pMinus * std::exp(pPlus * tD) - pPlus * std::exp(pMinus * tD)) / (pMinus - pPlus);
    }
    return std::exp(-tD) * (1.0 + tD);
}
