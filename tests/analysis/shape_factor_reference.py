#!/usr/bin/env python3
"""Reference values of the slug-test shape factor, computed independently of
the C++ code at 40 significant digits with mpmath.

Usage: python3 shape_factor_reference.py
Prints, for each case (a = rw/L, b = b/L, c = L/D), the shape factor from the
single-image form and from the full image sum, and which form the case uses.
"""
from mpmath import mp, mpf, log, pi, matrix, lu_solve, fabs, sqrt

mp.dps = 40
N = 20
K = 20


def F(x, rw):
    return x + fabs(x) + (rw * rw / 2) / fabs(x)


def coefficient(i, j, dz, Dp, Bp, rw, single):
    if single:
        z1 = (j - i + mpf('0.5')) * dz
        z3 = (i + j - mpf('0.5')) * dz - 2 * Bp
        return log(F(z1, rw) * F(z3 - dz, rw) / (F(z1 - dz, rw) * F(z3, rw))) / (4 * pi)
    prod = mpf(1)
    for k in range(-K, K + 1):
        z1 = (j - i + mpf('0.5')) * dz - 4 * k * Dp
        z2 = (i + j - mpf('0.5')) * dz - 2 * Bp + (4 * k + 2) * Dp
        z3 = z2 - 2 * Dp
        z4 = z1 + 2 * Dp
        prod *= (F(z1, rw) / F(z1 - dz, rw) * F(z2, rw) / F(z2 - dz, rw)
                 * F(z3 - dz, rw) / F(z3, rw) * F(z4 - dz, rw) / F(z4, rw))
    return log(prod) / (4 * pi)


def shape_factor(a, b, c, single):
    # The inputs and D' = 1/c are taken as the doubles that the C++ code
    # sees, then computed exactly from there.
    Dp, Bp, rw = mpf(1.0 / c), mpf(b), mpf(a)
    dz = mpf(1) / N
    M = matrix(N, N)
    for i in range(1, N + 1):
        for j in range(1, N + 1):
            M[i - 1, j - 1] = coefficient(i, j, dz, Dp, Bp, rw, single)
    q = lu_solve(M, matrix([1] * N))
    return sum(q) / (2 * pi) / N


cases = [
    (0.01, 1.0, 0.1),       # fully penetrating top screen, thick aquifer
    (0.005, 3.0, 0.25),     # D'/b' = 4/3
    (0.02, 2.0, 0.5),       # D'/b' = 1
    (0.01, 1.0, 0.5),       # D'/b' = 2
    (0.01, 1.0, 1 / 1.2),   # D'/b' = 1.2 exactly (1/c is 1.2 in doubles)
    (0.01, 5.0, 0.125),     # screen far from both boundaries, D'/b' = 1.6
    (0.01, 4.0, 0.25),      # screen reaching the aquifer bottom, D'/b' = 1
]
for a, b, c in cases:
    s = shape_factor(a, b, c, True)
    f = shape_factor(a, b, c, False)
    ratio = (1.0 / c) / b
    form = "single" if ratio > 1.2 else "full"
    print(f"a={a!r} b={b!r} c={c!r} D'/b'={ratio!r} uses {form}: "
          f"single={mp.nstr(s, 17)} full={mp.nstr(f, 17)}")
