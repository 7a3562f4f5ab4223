/*
 * Moves the type curve by rescaling two neighbouring parameters, transmissivity and storage, of
 * the matching data set, which for the multi-layer method is the first one and not the active one.
 */
#include "analysis/curve_matching.h"

#include <cmath>

#include "analysis/analysis.h"
#include "solutions/hemker_solution.h"
#include "solutions/multilayer_methods.h"

TAnalysisDatalist *MatchingDatalist(const TAnalysis &A)
{
    if (dynamic_cast<const THemker *>(A.MethodInForce()))
        return A.Count() > 0 ? A.Datalist(0) : nullptr;
    return A.ActiveList();
}

bool MatchCurveStep(TAnalysis &A, TDblPoint From, TDblPoint To)
{
    const double a = From.X / To.X;
    const double d = From.Y / To.Y;
    if (!(std::isfinite(a) && a > 0 && std::isfinite(d) && d > 0))
        return false;
    TAnalysisDatalist *AL = MatchingDatalist(A);
    if (!AL)
        return false;
    int t = 0;
    if (auto *hemker = dynamic_cast<THemker *>(A.MethodInForce()))
        t = hemker->ReadModel([](const THemkerSolution &hs) { return hs.GetParamIndexOfTransPumped(); });
    if (t < 0 || t + 1 >= AL->ParamCount())
        return false;
    TMethodParam &T = *AL->Param(t);
    TMethodParam &S = *AL->Param(t + 1);
    // Moving from (10, 2) to (5, 4) gives a = 2 and d = 0.5, so S becomes four times and T twice
    // as large.
    S.SetValue(S.Value() * a);
    S.SetValue(S.Value() / d);
    T.SetValue(T.Value() / d);
    return true;
}
