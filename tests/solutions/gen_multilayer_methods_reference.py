#!/usr/bin/env python3
"""Reference drawdowns of two aquifers separated by a storing aquitard
(Neuman-Witherspoon) for the multi-layer method tests.

Both aquifers lie between impervious layers; the lower one is pumped. An
aquitard of resistance c and storage S' takes (w/c)(coth(w)*s_a - s_b/sinh(w))
out of the aquifer at s_a, w = sqrt(c*S'*p).

Case "equal": two aquifers of the same T and S. The sum and the difference of
the two drawdowns decouple:
    s_lower + s_upper = Q/(2 pi T) L^-1[K0(r sqrt(S p/T + w tanh(w/2)/(c T)))/p]
    s_lower - s_upper = Q/(2 pi T) L^-1[K0(r sqrt(S p/T + w coth(w/2)/(c T)))/p]
Case "unequal": the 2x2 matrix function K0(r sqrt(A)) by Sylvester's formula
with the two eigenvalues in closed form.

Both are inverted with mpmath's Talbot contour in 30-digit arithmetic, a route
independent of the program's (symmetrised eigen-decomposition, eight Stehfest
terms). Prints the rows of the tables in multilayer_methods_test.cpp.
Run from the repository root:
    python3 tests/solutions/gen_multilayer_methods_reference.py
"""
import mpmath as mp

mp.mp.dps = 30


def equal_case(T, S, c, SP, Q, r, t):
    def part(kind):
        def f(p):
            w = mp.sqrt(c * SP * p)
            leak = w * (mp.tanh(w / 2) if kind == '+' else mp.coth(w / 2)) / (c * T)
            return mp.besselk(0, r * mp.sqrt(S * p / T + leak)) / p
        return Q / (2 * mp.pi * T) * mp.invertlaplace(f, t, method='talbot')
    plus, minus = part('+'), part('-')
    return (plus - minus) / 2, (plus + minus) / 2  # upper, lower


def unequal_case(Tu, Tp, Su, Sp, c, SP, Q, r, t):
    def vec(p):
        w = mp.sqrt(c * SP * p)
        own = w * mp.coth(w) / c
        other = w / (c * mp.sinh(w))
        a11, a12 = Su * p / Tu + own / Tu, -other / Tu
        a21, a22 = -other / Tp, Sp * p / Tp + own / Tp
        tr, det = a11 + a22, a11 * a22 - a12 * a21
        root = mp.sqrt(tr * tr / 4 - det)
        l1, l2 = tr / 2 + root, tr / 2 - root
        f1, f2 = mp.besselk(0, r * mp.sqrt(l1)), mp.besselk(0, r * mp.sqrt(l2))
        # f(A) = f1 (A - l2 I)/(l1 - l2) + f2 (A - l1 I)/(l2 - l1), applied to (0, Q/Tp).
        q = Q / Tp
        upper = (f1 - f2) / (l1 - l2) * a12 * q
        lower = (f1 * (a22 - l2) - f2 * (a22 - l1)) / (l1 - l2) * q
        return upper / (2 * mp.pi * p), lower / (2 * mp.pi * p)
    upper = mp.invertlaplace(lambda p: vec(p)[0], t, method='talbot')
    lower = mp.invertlaplace(lambda p: vec(p)[1], t, method='talbot')
    return upper, lower


def main():
    print('// equal: T = 1e-3, S = 1e-4, c = 1e6 s, S\' = 1e-3, Q = 0.01, r = 30')
    for t in [100, 1000, 10000, 100000]:
        u, l = equal_case(mp.mpf('1e-3'), mp.mpf('1e-4'), mp.mpf('1e6'), mp.mpf('1e-3'), mp.mpf('0.01'),
                          mp.mpf(30), mp.mpf(t))
        print('        {%g, %s, %s},' % (t, mp.nstr(u, 15), mp.nstr(l, 15)))
    print('// unequal: T_u = 5e-4, T_p = 2e-3, S_u = 2e-4, S_p = 5e-5, c = 2e6 s, S\' = 5e-4, Q = 0.01, r = 20')
    for t in [10, 100, 1000, 10000, 100000]:
        u, l = unequal_case(mp.mpf('5e-4'), mp.mpf('2e-3'), mp.mpf('2e-4'), mp.mpf('5e-5'), mp.mpf('2e6'),
                            mp.mpf('5e-4'), mp.mpf('0.01'), mp.mpf(20), mp.mpf(t))
        print('        {%g, %s, %s},' % (t, mp.nstr(u, 15), mp.nstr(l, 15)))


if __name__ == '__main__':
    main()
