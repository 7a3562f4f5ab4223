#!/usr/bin/env python3
"""Reference head ratios H/H0 of an instantaneous slug in a confined aquifer.

The solution of Cooper, Bredehoeft and Papadopulos (1967) in their variables
alpha = rw^2 S / rc^2 and beta = T t / rc^2 has the Laplace transform (in the
dimensionless time tD = beta / alpha)

    H/H0 (p) = K0(sqrt p) / (p K0(sqrt p) + 2 alpha sqrt p K1(sqrt p)),

inverted here at 30 significant digits with mpmath's Talbot contour, which is
independent of the eight-term Stehfest sum that the program uses. The output
is tests/data/cooper_slug_reference.csv:

    alpha,beta,head

Run from the repository root:  python3 tests/solutions/gen_cooper_slug_reference.py
"""
import csv
import os

import mpmath as mp

mp.mp.dps = 30


def head(alpha):
    def f(p):
        e = mp.sqrt(p)
        k0 = mp.besselk(0, e)
        return k0 / (p * k0 + 2 * alpha * e * mp.besselk(1, e))
    return f


def main():
    alphas = [mp.mpf(10) ** -k for k in range(1, 6)]
    betas = [m * mp.mpf(10) ** e for e in range(-3, 2) for m in (1, 2, 5)] + [mp.mpf(100)]
    rows = []
    for a in alphas:
        f = head(a)
        for b in betas:
            rows.append((a, b, mp.invertlaplace(f, b / a, method="talbot")))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "cooper_slug_reference.csv")
    with open(out, "w", newline="") as fh:
        w = csv.writer(fh, lineterminator="\n")
        w.writerow(["alpha", "beta", "head"])
        for a, b, v in rows:
            w.writerow([mp.nstr(a, 17), mp.nstr(b, 17), mp.nstr(v, 17)])
    print(f"{len(rows)} rows written to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
