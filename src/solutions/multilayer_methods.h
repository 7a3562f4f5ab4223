#pragma once
// The two pumping-test methods that compute with the multi-layer solution:
// Neuman–Witherspoon (two aquifers separated by a storing aquitard, a fixed
// layer model whose values come from the parameters) and the general
// multi-layer method, whose parameter list is generated from a layer model
// that the user builds and read back into it.
//
// Each evaluation computes on its own working copy of the layer model, so a
// prototype may be evaluated by several threads at once (the fit thread and
// a chart): the working copy takes the layer values from the Params given to
// Drawdown, and the prototype's own model is only read, under a lock, to copy
// its layer types.
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <span>

#include "solutions/hemker_solution.h"
#include "solutions/method.h"

class TWell;

// Parameters (added by the catalogue): 0 "T(p)" and 1 "S(p)" of the lower,
// pumped aquifer, 2 "KV/KH" (unused here), 3 "P" distance factor of the image
// well, 4 "c" resistance of the aquitard, 5 "S(a)" its storage coefficient,
// 6 "T(up)" and 7 "S(up)" of the upper aquifer, 8 "A": 1 for the drawdown of
// the pumped aquifer, any other value for the upper one.
class TNeumanWitherspoon : public TMethod {
    RAVELIN_CLASS_NAME(TNeumanWitherspoon)
public:
    // The five dimensionless parameters of the type curves and the fixed
    // layer model: aquiclude, upper aquifer, storing aquitard, pumped lower
    // aquifer, aquiclude.
    explicit TNeumanWitherspoon(const QString &AName);
    ~TNeumanWitherspoon() override;

    // The drawdown [m] of the aquifer chosen by "A", summed over the pumping
    // wells and their rate steps. The assumptions and the thickness are not
    // read.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // With no values: 4π·T·s/Q of the method's own parameters at r = 10 m.
    // With values x1..x5 (leakage of the pumped aquifer r/√(T_p·c), leakage of
    // the upper aquifer r/√(T_u·c), S_u/S_p, S_a/S_p, aquifer choice): the
    // same for T_p = 10 m²/s, S_p = 0.001, r = 10 m. One to four values give
    // 0.
    double DimLessDrawdown(double TD, std::span<const double> Values) const override;
    // The parameters' visibility does not depend on the assumptions.
    void UpdateMethParams(TVXObjectList &, const TMethAssumption &) const override {}

    // The fixed layer model; evaluations work on copies of it.
    const THemkerSolution &HS() const { return *FHS; }

private:
    // A copy of the fixed model holding the given layer values (m²/s, s).
    std::unique_ptr<THemkerSolution> WorkingModel(double TUp, double TPumped, double SUp, double SPumped,
                                                  double SAquitard, double cAquitard) const;
    // A copy of the fixed model holding the values of a parameter list.
    std::unique_ptr<THemkerSolution> WorkingModel(const TVXObjectList &Params) const;

    std::unique_ptr<THemkerSolution> FHS;
};

// The general multi-layer method. Its parameter list mirrors the layer model
// from the top: per aquitard without storage "c"; per other aquitard
// "S (Aquitard)" and "c"; per aquifer "T" and "S"; aquicludes none; last the
// hidden "A", the (0-based) aquifer of the observation well. In such a list
// the parameter with a unit is the resistance or transmissivity, the one
// without the storage coefficient.
class THemker : public TMethod {
    RAVELIN_CLASS_NAME(THemker)
public:
    // The default two-aquifer model, and the method's own parameter list built
    // from it in m²/s and seconds. No dimensionless parameters.
    explicit THemker(const QString &AName);
    ~THemker() override;

    // The drawdown [m] in aquifer "A" (the last parameter, rounded half to
    // even) of the layer model with the values of Params, summed over the
    // pumping wells and their rate steps. A negative A (a well in no aquifer)
    // gives 0. Raises EMathError for an A that is not a number or lies beyond
    // the model's aquifers, and EListError when Params does not fit the layer
    // model.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                    const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const override;
    // Values r [m] and the aquifer number (rounded half to even): 4π·T·s/Q of
    // the model's pumped aquifer at dimensionless time TD, with the model's
    // own values. Fewer than two values give 0; an aquifer number that is not
    // one of the model's aquifers raises EMathError.
    double DimLessDrawdown(double TD, std::span<const double> Values) const override;
    // The parameters' visibility does not depend on the assumptions.
    void UpdateMethParams(TVXObjectList &, const TMethAssumption &) const override {}

    // Replaces the content of Params by the parameter list of the layer
    // model, transmissivities in Unit_Tra and resistances in Unit_Time. Does
    // nothing for no list. Raises EMathError when the layer values do not fit
    // the layer model.
    virtual void CreateParamsFromConceptModel(TVXObjectList *Params, TConvType Unit_Tra, TConvType Unit_Time) const;
    // Writes the values of such a list into the layer model. Fewer than two
    // parameters change nothing. A list that does not fit the layer model
    // raises EListError (a unit that does not convert EConvertError) and
    // leaves the model as it was.
    virtual void SetConceptModelFromParamslist(const TVXObjectList *Params);
    // MP's value := the aquifer of AWell in the layer model, through the
    // clamping setter (a well in no aquifer, −1, becomes 0 for "A"). Nothing
    // happens unless both are given.
    virtual void UpdateWellParam(TMethodParam *MP, const TWell *AWell) const;

    // The layer model is shared by every analysis of this method, which loads
    // its own model into it; these two take the model's lock, so a change
    // never meets an evaluation half way.
    template <class F> decltype(auto) ReadModel(F &&f) const
    {
        std::shared_lock lock(FModelLock);
        return f(static_cast<const THemkerSolution &>(*FHS));
    }
    template <class F> decltype(auto) ChangeModel(F &&f)
    {
        std::unique_lock lock(FModelLock);
        return f(*FHS);
    }

private:
    // A copy of the layer model (values, layer types, discharges).
    std::unique_ptr<THemkerSolution> CopyModel() const;

    std::unique_ptr<THemkerSolution> FHS;
    mutable std::shared_mutex FModelLock;
};

// Writes the values of a multi-layer parameter list into a layer model (see
// THemker::SetConceptModelFromParamslist), leaving it unchanged on an error.
void SetLayerValuesFromParams(THemkerSolution &HS, const TVXObjectList &Params);

// The aquifer index that a value of "A" names: rounded half to even, checked
// against the n aquifers of the model. Raises EMathError for NaN and for an
// index outside 0..n−1.
int CheckedAquiferIndex(double A, int n);
