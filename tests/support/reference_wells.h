#pragma once
// Independent reference values of the classical well functions for tests:
// Theis through Boost's exponential integral and Hantush's leaky well
// function by quadrature, never through the code under test.
#include <boost/math/quadrature/exp_sinh.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <cmath>
#include <limits>
#include <numbers>

// Hantush's leaky well function W(u, r/B) = ∫_u^∞ exp(−y − (r/B)²/(4y))/y dy.
inline double LeakyW(double u, double rB)
{
    boost::math::quadrature::exp_sinh<double> integrator;
    return integrator.integrate([=](double y) { return std::exp(-y - rB * rB / (4 * y)) / y; }, u,
                                std::numeric_limits<double>::infinity());
}

// Theis drawdown [m] of a constant rate Q [m³/s] after t [s] at distance r [m].
inline double ReferenceTheis(double Q, double T, double S, double r, double t)
{
    return Q / (4 * std::numbers::pi * T) * boost::math::expint(1, r * r * S / (4 * T * t));
}

// Hantush's leaky drawdown [m] with leakage factor B [m].
inline double ReferenceHantush(double Q, double T, double S, double B, double r, double t)
{
    return Q / (4 * std::numbers::pi * T) * LeakyW(r * r * S / (4 * T * t), r / B);
}
