#!/usr/bin/env python3
"""Reference drawdowns of a three-aquifer system for the multi-layer tests.

The Laplace-domain system is set up here from the leakage of each layer
(an aquitard of resistance c and storage S' between heads s_a and s_b takes
(w/c)(coth(w)·s_a − s_b/sinh(w)) out of the aquifer at s_a, w = sqrt(c·S'·p);
with an impervious outer face (w/c)·tanh(w)·s_a; without storage
(s_a − s_b)/c). The drawdown vector is K0(r·sqrt(A))·(Q/T)/(2πp) with the
matrix function taken from the eigen-decomposition of the non-symmetric A, in
30-digit arithmetic, and is inverted with mpmath's Talbot contour. This is a
different route from the program's (symmetrised matrix, eight Stehfest terms).

Prints the rows of the table in hemker_solution_test.cpp.
Run from the repository root: python3 tests/solutions/gen_multilayer_reference.py
"""
import mpmath as mp

mp.mp.dps = 30

# Layers from the top: bounded top aquitard, aquifer 0, aquitard, aquifer 1
# (pumped), aquitard without storage, aquifer 2, aquitard to a constant head.
T = [mp.mpf('5e-4'), mp.mpf('2e-3'), mp.mpf('1e-3')]
S = [mp.mpf('1e-4'), mp.mpf('2e-4'), mp.mpf('5e-5')]
C = [mp.mpf('5e6'), mp.mpf('1e6'), mp.mpf('2e6'), mp.mpf('1e7')]
SP = [mp.mpf('1e-3'), mp.mpf('5e-4'), mp.mpf(0), mp.mpf('2e-4')]
Q = [0, mp.mpf('0.01'), 0]
R = mp.mpf(30)
TIMES = [1, 10, 100, 1000, 10000, 100000, 1000000]


def outflow(j, p, bounded=False):
    """Coefficients (own, other) of the leakage out of an aquifer through layer j."""
    w = mp.sqrt(C[j] * SP[j] * p)
    if w == 0:
        return 1 / C[j], -1 / C[j]
    if bounded:
        return w * mp.tanh(w) / C[j], 0
    return w * mp.coth(w) / C[j], -w / (C[j] * mp.sinh(w))


def laplace_vector(p):
    n = 3
    A = mp.matrix(n, n)
    for i in range(n):
        A[i, i] = S[i] * p / T[i]
        own, other = outflow(i, p, bounded=(i == 0))
        A[i, i] += own / T[i]
        if i > 0:
            A[i, i - 1] = other / T[i]
        own, other = outflow(i + 1, p)
        A[i, i] += own / T[i]
        if i < n - 1:
            A[i, i + 1] = other / T[i]
    ev, V = mp.eig(A)
    D = mp.diag([mp.besselk(0, R * mp.sqrt(e)) for e in ev])
    K = V * D * mp.inverse(V)
    rhs = mp.matrix([Q[i] / T[i] for i in range(n)])
    return K * rhs / (2 * mp.pi * p)


def main():
    for t in TIMES:
        vals = [mp.re(mp.invertlaplace(lambda p, k=k: laplace_vector(p)[k], t, method='talbot')) for k in range(3)]
        print('    {%g, {%s}},' % (t, ', '.join(mp.nstr(v, 12) for v in vals)))


if __name__ == '__main__':
    main()
