#pragma once
// Manual curve matching: in the dimensionless view the user drags the
// measured points over the type curve, and the parameters follow the drag so
// that the curve drawn from them stays under the points. The dimensionless
// time grows with T/S and the dimensionless drawdown with T, so a move of the
// points by the factors x1/x0 and y1/y0 is a change of S and T.
#include "chart/vx_axis.h"

class TAnalysis;
class TAnalysisDatalist;

// The data set whose parameters a matching step changes: the first one for
// the multi-layer method, the active one otherwise; none without.
TAnalysisDatalist *MatchingDatalist(const TAnalysis &A);

// One matching step of the points from From to To (top-axis and left-axis
// values). With a = From.x / To.x and d = From.y / To.y the storage quantity
// is multiplied by a and divided by d, then the transmissivity divided by d,
// each through the parameter's clamping setter. For the multi-layer method
// the pair is the pumped aquifer's transmissivity and the parameter after
// it, on the first data set. A step whose factors are not both finite and
// above 0 (a zero coordinate or a change of sign on a linear axis) changes
// nothing. True when the parameters were changed.
bool MatchCurveStep(TAnalysis &A, TDblPoint From, TDblPoint To);
