#!/usr/bin/env python3
"""Reference values for the horizontal-well pressure ClontsRameyPD.

A uniform-flux line source of full length L in a layer of thickness h with
impermeable top and bottom. With the program's full-length variables
tD = T*t/(S*L^2), xD = dx/L, yD = dy/L, zD = dz/L, LD = L/h, the drawdown is
Q/(2*pi*T) * pD, where (product of instantaneous source functions)

  pD = (sqrt(pi)/2) * Int_0^tD [erf((1/2 + xD)/(2 sqrt(tau)))
                               + erf((1/2 - xD)/(2 sqrt(tau)))]
          * exp(-yD^2/(4 tau)) * V(tau) * tau^(-1/2) dtau,
  V(tau) = 1 + 2 sum_n exp(-n^2 pi^2 LD^2 tau) cos(n pi z) cos(n pi zwD),
  z = zwD + zD*LD.

This script evaluates that integral directly at 30 significant digits: V
through mpmath's Jacobi theta function,
  V = (theta3(pi(z-zw)/2, q) + theta3(pi(z+zw)/2, q))/2,  q = exp(-pi^2 LD^2 tau),
and, where q is too close to 1 for the theta series, through its image-source
form (checked against theta3 where both apply); the time integral with
tanh-sinh quadrature in ln(tau) on short pieces. It uses neither the program's
half-length form nor its splitting of the series.

Output: tests/data/clonts_ramey_reference.csv with the columns
    tD,xD,yD,zD,zwD,LD,pD

Run from the repository root:  python3 tests/solutions/gen_clonts_ramey_reference.py
"""
import csv
import os

import mpmath as mp

mp.mp.dps = 30

THETA_LIMIT = mp.mpf("1e-3")  # below this LD^2*tau the image form is used


def layer_factor(tau, z, zw, ld):
    s = ld**2 * tau
    if s >= THETA_LIMIT:
        q = mp.exp(-mp.pi**2 * s)
        return (mp.jtheta(3, mp.pi * (z - zw) / 2, q) + mp.jtheta(3, mp.pi * (z + zw) / 2, q)) / 2
    return layer_factor_images(s, z, zw)


def layer_factor_images(s, z, zw):
    total = mp.mpf(0)
    for u in (z - zw, z + zw):
        # images at u + 2k, taken outwards from the nearest one; they fall
        # off as exp(-j^2/s) with the distance j from it
        k0 = int(mp.nint(-u / 2))
        j = 0
        while True:
            term = mp.exp(-(u + 2 * (k0 + j)) ** 2 / (4 * s))
            if j:
                term += mp.exp(-(u + 2 * (k0 - j)) ** 2 / (4 * s))
            total += term
            if j > 2 and term < mp.mpf("1e-40") * total:
                break
            j += 1
    return total / (2 * mp.sqrt(mp.pi * s))


def pd(td, xd, yd, zd, zwd, ld):
    td, xd, yd, zd, zwd, ld = (mp.mpf(v) for v in (td, xd, yd, zd, zwd, ld))
    z = zwd + zd * ld

    def f(s):
        tau = mp.exp(s)
        rt = mp.sqrt(tau)
        along = mp.erf((mp.mpf(1) / 2 + xd) / (2 * rt)) + mp.erf((mp.mpf(1) / 2 - xd) / (2 * rt))
        return along * mp.exp(-yd**2 / (4 * tau)) * layer_factor(tau, z, zwd, ld) * rt

    # nearest source point or image (in L): the integrand is below exp(-100) before r2/400
    dz = min(abs(u - 2 * mp.nint(u / 2)) for u in (z - zwd, z + zwd)) / ld
    dx = max(abs(xd) - mp.mpf(1) / 2, 0)
    r2 = yd**2 + dz**2 + dx**2
    s_lo = mp.log(r2 / 400)
    s_hi = mp.log(td)
    if s_lo >= s_hi:
        return mp.mpf(0)
    n = int(mp.ceil((s_hi - s_lo) / 1.5))
    pts = [s_lo + (s_hi - s_lo) * i / n for i in range(n + 1)]
    return mp.sqrt(mp.pi) / 2 * mp.quad(f, pts)


def check_images():
    # The image form and the theta series agree where both converge.
    for s in (mp.mpf("0.002"), mp.mpf("0.05")):
        for z, zw in ((0.3, 0.5), (0.9, 0.1), (0.5, 0.5), (7.3, 0.2)):
            z, zw = mp.mpf(z), mp.mpf(zw)
            q = mp.exp(-mp.pi**2 * s)
            a = (mp.jtheta(3, mp.pi * (z - zw) / 2, q) + mp.jtheta(3, mp.pi * (z + zw) / 2, q)) / 2
            b = layer_factor_images(s, z, zw)
            assert abs(a - b) < mp.mpf("1e-25") * max(1, abs(a)), (s, z, zw, a, b)


# (tD, xD, yD, zD, zwD, LD): times from 1e-3 to 1e4, LD from 0.05 to 10,
# on the well (yD = rw/L), off its axis, beyond its end, above and below it.
CASES = [
    # observation on the well surface, well at mid-height
    (1e-3, 0, 5e-4, 0, 0.5, 0.5),
    (1e-2, 0, 5e-4, 0, 0.5, 0.5),
    (1, 0, 5e-4, 0, 0.5, 0.5),
    (100, 0, 5e-4, 0, 0.5, 0.5),
    (1e4, 0, 5e-4, 0, 0.5, 0.5),
    (1e-3, 0, 1e-3, 0, 0.5, 10),
    (0.1, 0, 1e-3, 0, 0.5, 10),
    (10, 0, 1e-3, 0, 0.5, 10),
    (1e4, 0, 1e-3, 0, 0.5, 10),
    (1e-2, 0, 1e-2, 0, 0.5, 0.05),
    (1, 0, 1e-2, 0, 0.5, 0.05),
    (1e3, 0, 1e-2, 0, 0.5, 0.05),
    # well near the bottom, observation above it
    (1e-3, 0, 1e-3, 0.02, 0.1, 2),
    (0.1, 0, 1e-3, 0.02, 0.1, 2),
    (1, 0.2, 1e-3, 0.2, 0.1, 2),
    (100, 0.2, 1e-3, 0.2, 0.1, 2),
    (1e4, 0.2, 1e-3, 0.2, 0.1, 2),
    (0.5, 0, 0, 0.4, 0.25, 1),
    (50, 0.4, 0.05, 0.6, 0.25, 1),
    # well on the bottom, observation on the top
    (1, 0, 0, 0.2, 0, 5),
    (100, 0.3, 0.1, 0.2, 0, 5),
    # off the axis and beyond the end
    (1e-2, 0.5, 1e-3, 0, 0.5, 0.5),
    (1, 0.5, 1e-3, 0, 0.5, 0.5),
    (1e-2, 0.7, 0, 0, 0.5, 0.5),
    (1, 0.7, 0, 0, 0.5, 0.5),
    (1e3, 0.7, 0, 0, 0.5, 0.5),
    (0.1, 0.3, 0.3, 0, 0.5, 1),
    (10, 0.3, 0.3, 0, 0.5, 1),
    (1e4, 0.3, 0.3, 0, 0.5, 1),
    (1, 1.5, 0.5, 0.1, 0.3, 3),
    (100, 1.5, 0.5, 0.1, 0.3, 3),
    (1e-3, 0, 0.05, 0, 0.5, 0.2),
    (10, 2, 2, 0.3, 0.5, 0.2),
    (1e4, 2, 2, 0.3, 0.5, 0.2),
    # a thick layer: the well sees the top and bottom late
    (1e-3, 0.1, 2e-3, 0.001, 0.5, 0.05),
    (10, 0.1, 2e-3, 0.001, 0.5, 0.05),
    (1e4, 0.1, 2e-3, 0.001, 0.5, 0.05),
    # a thin layer, where many reflections arrive one after another, and an
    # observation point far above the well that stands for a mirror image
    (60, 0.01, 0.007, 0.09, 0.06, 30),
    (700, 0, 2e-4, 1e-3, 0.02, 350),
    (20, 0.07, 7e-4, 0.07, 0.4, 170),
    (0.05, 0.2, 1e-3, 0.9, 0.3, 2),
]


def main():
    check_images()
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "data", "clonts_ramey_reference.csv")
    with open(out, "w", newline="") as fh:
        w = csv.writer(fh, lineterminator="\n")
        w.writerow(["tD", "xD", "yD", "zD", "zwD", "LD", "pD"])
        for case in CASES:
            value = pd(*case)
            w.writerow([repr(float(v)) for v in case] + [mp.nstr(value, 17)])
            print(case, mp.nstr(value, 12), flush=True)


if __name__ == "__main__":
    main()
