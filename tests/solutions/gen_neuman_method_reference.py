#!/usr/bin/env python3
"""High-precision drawdowns of a water-table aquifer (Neuman, instantaneous
drainage) for tests/solutions/unconfined_methods_test.cpp.

The Laplace-domain eigenfunction series, with tD = T*t/(S*r^2),
beta = (Kv/Kh)*(r/b)^2 and sigma = S/Sy,

    s(p) = 2/p * sum_n K0(sqrt(p + beta*e_n^2)) * P(e_n) * O(e_n)
                 / (1/2 + sin(2 e_n)/(4 e_n)),   e_n*tan(e_n) = p/(sigma*beta),

(P and O the means of the mode cos(e_n*z) over the pumping and the
observation screen) is inverted by the Gaver-Stehfest algorithm with 18
terms at 30 digits (the program uses 8 in double precision); 16 and 18 terms
agree to 1e-5 relative on the body of these curves and 1e-4 at tD = 0.1.
The output is printed as C++ table rows.

Run by hand (about five minutes):  python3 tests/solutions/gen_neuman_method_reference.py
"""
import mpmath as mp

mp.mp.dps = 30
N_TERMS = 18


def root(n, q):
    """n-th root (n >= 0) of e*tan(e) = q, in (n*pi, (n+1/2)*pi)."""
    lo = n * mp.pi
    hi = (n + mp.mpf(1) / 2) * mp.pi
    f = lambda e: e * mp.sin(e) - q * mp.cos(e)
    for _ in range(50):
        mid = (lo + hi) / 2
        if f(lo) * f(mid) <= 0:
            hi = mid
        else:
            lo = mid
    return mp.findroot(f, (lo + hi) / 2)


def drawdown(tD, beta, sigma, pump_top, pump_bottom, obs_top, obs_bottom):
    """Depths as fractions of b below the top of the aquifer."""
    beta, sigma = mp.mpf(beta), mp.mpf(sigma)
    d, l = mp.mpf(pump_top), mp.mpf(pump_bottom)
    z2, z1 = 1 - mp.mpf(obs_top), 1 - mp.mpf(obs_bottom)  # heights above the base

    def pump(e):
        return (mp.sin(e * (1 - d)) - mp.sin(e * (1 - l))) / (e * (l - d))

    def obs(e):
        if z1 == z2:
            return mp.cos(e * z1)
        return (mp.sin(e * z2) - mp.sin(e * z1)) / (e * (z2 - z1))

    def F(p):
        q = p / (sigma * beta)
        s = mp.mpf(0)
        n = 0
        while True:
            e = root(n, q)
            term = mp.besselk(0, mp.sqrt(p + beta * e * e)) * pump(e) * obs(e) / (
                mp.mpf(1) / 2 + mp.sin(2 * e) / (4 * e))
            s += term
            n += 1
            if abs(term) < mp.mpf(10) ** -25 * abs(s) or n > 3000:
                break
        return 2 * s / p

    return stehfest(F, mp.mpf(tD), N_TERMS)


def stehfest(F, t, N):
    """(ln 2/t) * sum V_i F(i ln 2/t) with the exact Stehfest weights."""
    h = N // 2
    a = mp.log(2) / t
    total = mp.mpf(0)
    for i in range(1, N + 1):
        v = mp.mpf(0)
        for k in range((i + 1) // 2, min(i, h) + 1):
            v += mp.mpf(k) ** h * mp.fac(2 * k) / (
                mp.fac(h - k) * mp.fac(k) * mp.fac(k - 1) * mp.fac(i - k) * mp.fac(2 * k - i))
        total += (-1) ** (i + h) * v * F(i * a)
    return a * total


CASES = [
    # beta, sigma, pump top, pump bottom, obs top, obs bottom
    (0.1, 0.01, 0, 1, 0, 1),
    (0.5, 0.001, 0, 1, 0, 1),
    (0.1, 0.01, 0, 0.5, 0.75, 0.75),
    (0.1, 0.01, 0, 0.5, 0.2, 0.8),
]

if __name__ == "__main__":
    for case in CASES:
        for tD in [0.1, 1, 10, 100, 1e4, 1e6]:
            v = drawdown(tD, *case)
            print("{%s, %s, %s, %s, %s, %s, %s, %s}," % (
                case[0], case[1], case[2], case[3], case[4], case[5], repr(float(tD)), mp.nstr(v, 17)),
                flush=True)
