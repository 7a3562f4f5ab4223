#pragma once
// Hantush's late-time terms of flow to partially penetrating wells. a is the
// scaled distance (r/b)·√(Kv/Kh), b the aquifer thickness; every depth is
// measured down from the top of the aquifer; the pumping screen runs from d to
// l. Both sums take exactly 20 terms.

// Observation point at depth z:
// 4b/(π(l−d)) · Σ K0(nπa)·cos(nπz/b)·(sin(nπl/b) − sin(nπd/b))/n.
double PartialPenetrationPiezometer(double a, double z, double l, double d, double b);

// Observation screen from d′ (dObs) to l′ (lObs):
// 4b²/(π²(l−d)(l′−d′)) · Σ K0(nπa)·(sin(nπl′/b) − sin(nπd′/b))·(sin(nπl/b) − sin(nπd/b))/n².
double PartialPenetrationObsWell(double a, double dObs, double l, double d, double lObs, double b);
