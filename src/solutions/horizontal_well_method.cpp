#include "solutions/horizontal_well_method.h"

#include <array>
#include <memory>
#include <utility>
#include <cmath>
#include <numbers>

#include "model/units.h"
#include "solutions/well_functions.h"

TClontsRamey::TClontsRamey(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = false;
    fIsPredictable = false;
    static constexpr std::array<std::pair<const char *, double>, 5> Defaults{
        {{"xD", 0}, {"yD", 0.0005}, {"zD", 0}, {"zwD", 0.5}, {"LD", 0.5}}};
    for (const auto &[name, value] : Defaults)
        DimLessParams.Add(std::make_unique<TDimLessParam>(QString::fromLatin1(name), QString::fromLatin1(name), value));
}

double TClontsRamey::Drawdown(double ATime, double /*AThickness*/, const TMtx &WellData,
                              const TVXObjectList &Discharge, const TVXObjectList &Params,
                              const TMethAssumption & /*TheAssumptions*/) const
{
    // The solution is for one horizontal well; with several pumping wells the
    // test writes no geometry, so there is nothing to evaluate.
    if (Discharge.Count() != 1)
        return 0;
    const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
    const double S = MethodParamAt(Params, 1).Value();
    const double KD = MethodParamAt(Params, 2).Value();
    if (!(T > 0) || !(S > 0) || !(KD > 0) || !std::isfinite(T) || !std::isfinite(S) || !std::isfinite(KD))
        return 0;
    // The model of the contour grid has no geometry columns, and a test
    // without a horizontal pumping well leaves them at 0: no well to evaluate,
    // rather than a call with a length of zero.
    if (WellData.rows() < 2 || WellData.cols() < WellDataCol::Count)
        return 0;
    const double L = WellData(1, WellDataCol::ScreenLength);
    // zD is stretched by √(KH/KV) and LD by √(KV/KH): the vertical distances of
    // the anisotropic aquifer in the frame of an isotropic one.
    const std::array<double, 5> geometry{
        WellData(0, WellDataCol::HorzXD), WellData(0, WellDataCol::HorzYD),
        WellData(0, WellDataCol::HorzZD) * std::sqrt(1 / KD), WellData(0, WellDataCol::HorzZwD),
        WellData(0, WellDataCol::HorzLD) * std::sqrt(KD)};
    if (!(L > 0) || !std::isfinite(L) || !(geometry[4] > 0))
        return 0;
    for (double v : geometry)
        if (!std::isfinite(v))
            return 0;

    const double timeScale = T / (S * L * L);
    const double rateScale = 1 / (4 * std::numbers::pi * T);
    const double s = SuperposeSteps(ATime, DischargeSteps(Discharge, 1), [&](double q, double dt) {
        return q * rateScale * DimLessDrawdown(timeScale * dt, geometry);
    });
    return std::isfinite(s) ? s : 0.0;
}

double TClontsRamey::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    if (Params.size() < 5)
        return 0;
    return 2 * ClontsRameyPD(TD, Params[0], Params[1], Params[2], Params[3], Params[4]);
}

void TClontsRamey::UpdateMethParams(TVXObjectList & /*Params*/, const TMethAssumption & /*TheAssumptions*/) const {}
