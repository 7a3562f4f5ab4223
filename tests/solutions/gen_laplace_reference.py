#!/usr/bin/env python3
"""Reference values for the Laplace-domain solutions.

Each Laplace-domain function is inverted at 30 significant digits with
mpmath's Talbot contour, which is independent of the eight-term Stehfest sum
that the program uses. The output is tests/data/laplace_reference.csv:

    routine,tD,a1,a2,a3,a4,value

with the routine's arguments after tD in their order (unused ones empty).

Run from the repository root:  python3 tests/solutions/gen_laplace_reference.py
"""
import csv
import os
import sys

import mpmath as mp

mp.mp.dps = 30


def k0(z):
    return mp.besselk(0, z)


def k1(z):
    return mp.besselk(1, z)


def theis(p):
    return 2 * k0(mp.sqrt(p)) / p


def hantush_storage(beta, rb):
    def f(p):
        a = 4 * beta * mp.sqrt(p)
        return 2 * k0(mp.sqrt(p + a * mp.coth(a / rb**2))) / p
    return f


def boulton(sigma, phi):
    return lambda p: 2 * k0(mp.sqrt(p + phi * p / (sigma * (p + phi)))) / p


def double_porosity(sigma, lam):
    return lambda p: 2 * k0(mp.sqrt(p + lam * sigma * p / (sigma * p + lam))) / p


def papadopulos(cd):
    def f(p):
        e = mp.sqrt(p)
        return 2 * k0(e) / (p * (e * k1(e) + p * cd * k0(e)))
    return f


def agarwal(cd, sf):
    def f(p):
        e = mp.sqrt(p)
        return 2 * (k0(e) + sf * e * k1(e)) / (p * ((p * cd * sf + 1) * e * k1(e) + p * cd * k0(e)))
    return f


def cooper_slug(cd):
    def f(p):
        e = mp.sqrt(p)
        return cd * k0(e) / (p * cd * k0(e) + e * k1(e))
    return f


def moench(kind, rd, sigma, gamma, sf):
    def f(p):
        x = mp.sqrt(sigma * p) / gamma
        h = sigma * p / gamma**2
        if kind == "MoenchSlabTransient":
            m = x * mp.tanh(x)
            q = gamma**2 * m / (sf * m + 1)
        elif kind == "MoenchSphereTransient":
            m = x * mp.coth(x) - 1
            q = 3 * gamma**2 * m / (sf * m + 1)
        elif kind == "MoenchSlabSteady":
            q = gamma**2 * h / (sf * h + 1)
        else:
            q = 3 * gamma**2 * h / (sf * h + 3)
        return 2 * k0(rd * mp.sqrt(p + q)) / p
    return f


def invert(f, t):
    return mp.invertlaplace(f, t, method="talbot")


def times(lo, hi, per_decade=2):
    """Dimensionless times from 10^lo to 10^hi, per_decade per decade."""
    n = (hi - lo) * per_decade
    return [mp.mpf(10) ** (lo + mp.mpf(k) / per_decade) for k in range(n + 1)]


def main():
    # The inversion itself is checked against the exact Theis solution first.
    for t in times(-1, 6):
        exact = mp.e1(1 / (4 * t))
        got = invert(theis, t)
        if abs(got - exact) > mp.mpf("1e-20") * abs(exact):
            sys.exit(f"Talbot inversion disagrees with E1 at tD={t}")

    rows = []

    def add(name, args, f, ts):
        for t in ts:
            rows.append((name, t, args, invert(f, t)))

    for beta, rb in [(0.01, 0.1), (0.1, 0.05), (1.0, 0.5)]:
        add("HantushStorage", [beta, rb], hantush_storage(beta, rb), times(-1, 5))
    for sigma, phi in [(0.01, 0.01), (0.1, 1.0)]:
        add("Boulton", [sigma, phi], boulton(sigma, phi), times(-1, 5))
    for sigma, lam in [(100.0, 1e-4), (10.0, 0.01)]:
        add("DoublePorosity", [sigma, lam], double_porosity(sigma, lam), times(-1, 6))
    for cd in [10.0, 1000.0]:
        add("Papadopulos", [cd], papadopulos(cd), times(0, 7))
    for cd, sf in [(100.0, 5.0), (1000.0, 0.0)]:
        add("AgarwalSkin", [cd, sf], agarwal(cd, sf), times(0, 7))
    # A negative skin is an effective well radius: the reference inverts the
    # zero-skin form at the scaled time and storage.
    cd, sf = 100.0, -1.0
    f = mp.exp(2 * sf)
    for t in times(0, 7):
        rows.append(("AgarwalSkin", t, [cd, sf], invert(agarwal(cd * f, 0), t * f)))
    for cd in [1.0, 100.0, 1e4]:
        add("CooperSlug", [cd], cooper_slug(cd), times(-2, 6))
    for kind in ["MoenchSlabTransient", "MoenchSphereTransient", "MoenchSlabSteady", "MoenchSphereSteady"]:
        for rd, sigma, gamma, sf in [(1.0, 10.0, 0.01, 0.0), (10.0, 100.0, 0.1, 1.0)]:
            add(kind, [rd, sigma, gamma, sf], moench(kind, rd, sigma, gamma, sf), times(0, 8))

    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "laplace_reference.csv")
    with open(out, "w", newline="") as fh:
        w = csv.writer(fh, lineterminator="\n")
        w.writerow(["routine", "tD", "a1", "a2", "a3", "a4", "value"])
        for name, t, args, v in rows:
            cells = [mp.nstr(a, 17) for a in args] + [""] * (4 - len(args))
            w.writerow([name, mp.nstr(t, 17)] + cells + [mp.nstr(v, 17)])
    print(f"{len(rows)} rows written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
