/*
 * Solves a dense linear system for the flux of a well screen. ShapeFactorMatrix fills the
 * coefficients from logarithms of image-source terms, and ShapeFactor passes it lengths scaled to
 * a screen of 1, solves for the fluxes and sums them. No state is kept between calls.
 */
#include "analysis/shape_factor.h"

#include <Eigen/LU>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int Segments = 20;     // line-source segments along the screen
constexpr int ImagePairs = 20;   // image sums run over k = -20 … 20
constexpr double SingleImageRatio = 1.2; // Dp/Bp above this: only the upper image

} // namespace

void ShapeFactorMatrix(TShapeMatrix *M, int N, double Ls, double Dp, double Bp, double Rw)
{
    if (!M || N <= 0)
        return;
    M->setZero(N, N);
    const double dz = Ls / N;
    // For negative x the first two terms cancel exactly and leave Rw²/(2|x|), a small positive
    // value that the logarithm can still use.
    const double halfRw2 = Rw * Rw / 2.0;
    // x + sqrt(x² + Rw²) in its form for |x| large against Rw.
    auto F = [halfRw2](double x) { return x + std::fabs(x) + halfRw2 / std::fabs(x); };
    constexpr double FourPi = 4.0 * std::numbers::pi;
    const bool singleImage = Dp / Bp > SingleImageRatio;

    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j) {
            double coefficient;
            if (singleImage) {
                // The half-segment offset keeps z1 and z1 - dz away from 0, where F would divide
                // by zero. With dz = 0.05 and i = j they are 0.025 and -0.025.
                const double z1 = (j - i + 0.5) * dz;
                const double z3 = (i + j - 0.5) * dz - 2.0 * Bp;
                coefficient = std::log(F(z1) * F(z3 - dz) / (F(z1 - dz) * F(z3))) / FourPi;
            } else {
                // Multiplying the ratios first needs one logarithm per coefficient instead of one
                // per image.
                double product = 1.0;
                for (int k = -ImagePairs; k <= ImagePairs; ++k) {
                    const double z1 = (j - i + 0.5) * dz - 4.0 * k * Dp;
                    const double z2 = (i + j - 0.5) * dz - 2.0 * Bp + (4.0 * k + 2.0) * Dp;
                    const double z3 = z2 - 2.0 * Dp;
                    const double z4 = z1 + 2.0 * Dp;
                    product *= F(z1) / F(z1 - dz) * (F(z2) / F(z2 - dz)) * (F(z3 - dz) / F(z3)) *
                               (F(z4 - dz) / F(z4));
                }
                coefficient = std::log(product) / FourPi;
            }
            (*M)(i - 1, j - 1) = coefficient;
        }
    }
}

double ShapeFactor(double a, double b, double c)
{
    const int N = Segments;
    const double screenLength = 1.0;
    TShapeMatrix M;
    // 1/c is the thickness in screen lengths: c = 0.5 gives Dp = 2, and with b = 1 the ratio 2
    // selects the single image.
    ShapeFactorMatrix(&M, N, screenLength, 1.0 / c, b, a);
    if (!M.allFinite())
        return std::numeric_limits<double>::quiet_NaN();
    const Eigen::VectorXd rhs = Eigen::VectorXd::Ones(N);
    // partialPivLu doesn't report a singular matrix, so the finiteness test on P has to catch it.
    Eigen::VectorXd q = M.partialPivLu().solve(rhs);
    q *= 1.0 / (2.0 * std::numbers::pi);
    const double P = q.sum() * screenLength / N;
    return std::isfinite(P) ? P : std::numeric_limits<double>::quiet_NaN();
}
