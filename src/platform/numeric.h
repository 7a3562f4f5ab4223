#pragma once
// The numeric layer of the model: dense vectors and matrices of doubles, the
// least-squares line, quantiles of Student's t and the F distribution, and
// linear and natural cubic interpolation.
#include <Eigen/Dense>

// A vector of doubles.
using TVec = Eigen::VectorXd;
// A matrix of doubles, stored row by row (the model indexes rows).
using TMtx = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// The least-squares line y = Intercept + Slope·x.
struct TLineFit {
    double Slope;
    double Intercept;
    // Coefficient of determination 1 − SSres/SStot; NaN when y is constant.
    double R2;
};

// Fits the line with intercept to the first n = min(x.size(), y.size())
// pairs. Fewer than two points, or x all equal, give NaN coefficients.
TLineFit FitLine(const Eigen::Ref<const TVec> &x, const Eigen::Ref<const TVec> &y);

// Quantile p of Student's t distribution with df degrees of freedom; NaN for
// df ≤ 0 or p outside (0, 1).
double StudentTQuantile(double p, double df);
// Quantile p of the F distribution with (df1, df2) degrees of freedom; NaN
// for degrees of freedom ≤ 0 or p outside [0, 1).
double FQuantile(double p, double df1, double df2);

// Piecewise linear interpolation over the points (x, y), x ascending. Outside
// the range of x the value of the nearest end point is returned. A single
// point gives its y for every xi; no points or xi NaN give NaN.
double InterpolateLinear(const Eigen::Ref<const TVec> &x, const Eigen::Ref<const TVec> &y, double xi);

// Natural cubic spline through the points (x, y). Raises EMathError for
// fewer than three points or x not strictly ascending.
class TCubicSpline {
public:
    TCubicSpline(const Eigen::Ref<const TVec> &x, const Eigen::Ref<const TVec> &y);
    // The spline's value; outside the range of x the value of the nearest end
    // point; NaN for xi NaN.
    double Evaluate(double xi) const;

private:
    TVec FX, FY, FM; // knots, values and second derivatives
};
