#!/usr/bin/env python3
"""Reference values of tests/solutions/neuman_test.cpp, computed with mpmath.

Eigenvalue roots, the eight-term Stehfest sums of the water-table series at
30 digits, a high-order Gaver-Stehfest inversion of the same Laplace-domain
function, and the time-domain Hantush series of a partially penetrating well.
Slow (minutes): run by hand, not by the tests."""
import mpmath as mp
mp.mp.dps = 30

def root(n, q):
    # n-th root of e*tan(e) = q in ((n-1)pi, (n-1/2)pi), bisection then Newton
    lo = (n-1)*mp.pi; hi = (n-mp.mpf(0.5))*mp.pi
    f = lambda e: e*mp.sin(e) - q*mp.cos(e)
    for _ in range(60):
        mid = (lo+hi)/2
        if f(lo)*f(mid) <= 0: hi = mid
        else: lo = mid
    return mp.findroot(f, (lo+hi)/2)

def laplace(p, alpha, beta, sigma, pump, obs, divisor, nmax=4000, tol=None):
    q = p/(sigma*beta + p/alpha)
    s = 0
    for n in range(1, nmax):
        e = root(n, q)
        t = mp.besselk(0, mp.sqrt(beta*e*e + p))*pump(e)*obs(e)/(e/2 + mp.sin(2*e)/4)
        s += t
        if abs(t) < (tol or mp.eps)*abs(s): break
    return 2*s/(p*divisor)

def stehfest8(F, t):
    V = [mp.mpf(-1)/3, mp.mpf(145)/3, -906, mp.mpf(16394)/3, mp.mpf(-43130)/3, 18730, mp.mpf(-35840)/3, mp.mpf(8960)/3]
    a = mp.log(2)/t
    return a*sum(V[i]*F((i+1)*a) for i in range(8))

full_pump = lambda e: mp.sin(e)
full_obs = lambda e: mp.sin(e)/e

def neuman(tD, alpha, beta, sigma, z1, z2, dD, lD):
    tD, alpha, beta, sigma, z1, z2, dD, lD = map(mp.mpf, (tD, alpha, beta, sigma, z1, z2, dD, lD))
    pump = lambda e: mp.sin(e*(1-dD)) - mp.sin(e*(1-lD))
    if z1 == z2: obs = lambda e: mp.cos(e*z1)
    elif abs(z1-z2) == 1: obs = lambda e: mp.sin(e)/e
    else: obs = lambda e: (mp.sin(e*z2)-mp.sin(e*z1))/(e*(z2-z1))
    return stehfest8(lambda p: laplace(p, alpha, beta, sigma, pump, obs, lD-dD), tD)

def Wleaky(u, x):
    return mp.quad(lambda y: mp.exp(-y - x*x/(4*y))/y, [u, u*10, mp.inf])
def hantush_piezo(tD, beta, dD, lD, zdepth, nmax=400):
    u = 1/(4*mp.mpf(tD))
    s = mp.e1(u)
    c = 2/(mp.pi*(lD-dD))
    acc = 0
    for n in range(1, nmax+1):
        g = (mp.sin(n*mp.pi*lD) - mp.sin(n*mp.pi*dD))*mp.cos(n*mp.pi*zdepth)/n
        if g == 0: continue
        x = n*mp.pi*mp.sqrt(beta)
        if x > 60: break
        acc += g*Wleaky(u, x)
    return s + c*acc

if __name__ == '__main__':
    for n, q in [(1, '1e-6'), (1, '1'), (2, '1'), (3, '0.5'), (7, '30'), (50, '1e9')]:
        print('root', n, q, mp.nstr(root(n, mp.mpf(q)), 20))
    for c in [(1, 1e9, 0.1, 1e-4, 0, 1, 0, 1), (5, 10, 0.5, 0.01, 0.3, 0.3, 0.2, 0.6),
              (20, 1e9, 0.05, 0.1, 0.2, 0.7, 0, 1), (0.5, 100, 2, 0.001, 0, 1, 0.5, 1),
              (1000, 1e9, 0.01, 1e-3, 0, 1, 0, 1), (19, 1e9, 2.9e-3, 0.1, 0, 1, 0, 1),
              (5, 1e9, 1e-3, 0.05, 0.3, 0.3, 0.2, 0.6)]:
        print('stehfest8', c, mp.nstr(neuman(*c), 17), flush=True)
    mp.mp.dps = 15
    F = lambda p: laplace(p, 1e9, mp.mpf('0.1'), mp.mpf('1e-4'), full_pump, full_obs, 1)
    for tD in [0.1, 1, 100, 1e5]:
        print('inverse', tD, mp.nstr(mp.invertlaplace(F, tD, method='stehfest'), 10), flush=True)
    mp.mp.dps = 20
    for (tD, beta, dD, lD, z) in [(10, 0.01, 0.25, 0.75, 0.5), (10, 0.01, 0.25, 0.75, 0.3),
                                  (10, 0.01, 0.0, 0.5, 0.25), (10, 1.0, 0.25, 0.75, 0.5)]:
        print('hantush', tD, beta, dD, lD, z,
              mp.nstr(hantush_piezo(tD, beta, mp.mpf(dD), mp.mpf(lD), mp.mpf(z)), 12), flush=True)
    print('W(0.025)', mp.nstr(mp.e1(mp.mpf('0.025')), 17), 'W(2.5e-4)', mp.nstr(mp.e1(mp.mpf(1) / 4000), 17))
