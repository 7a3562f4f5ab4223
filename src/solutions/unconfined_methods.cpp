/*
 * Computes drawdown in an unconfined aquifer by two methods, each in a field form that sums
 * pumping wells and rate steps and a dimensionless form for type curves. The field forms read
 * their parameters by position, so the indices must agree with the order in which the catalogue
 * adds them. The dimensionless forms depend in the same way on the order set up in the
 * constructors. Both field forms invert the stored ratio Sy/S, because the solution routines take
 * σ = S/Sy.
 */
#include "solutions/unconfined_methods.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>

#include "model/preferences.h"
#include "model/units.h"
#include "solutions/laplace_solutions.h"
#include "solutions/leaky_methods.h"
#include "solutions/neuman.h"
#include "solutions/neuman_table.h"

namespace {

// Descriptions of the dimensionless parameters, translated at run time.
const char *const TrContext = "Methods";
// Shared by σ of both methods, so a change of wording shows in both. The macro only marks the text
// for translation; Tr does the lookup.
const char *const TxtSigma = QT_TRANSLATE_NOOP("Methods", "Ratio of S/Sy, typical range 0.1-0.0001");
const char *const TxtPhi = QT_TRANSLATE_NOOP("Methods", "φ, typical range between 0.01 and 3");
// Indexed together with the names and defaults in TNeuman's constructor: a new parameter needs an
// entry in all three, and the loop bound 7 raised there and in TranslateDimlessParams.
const char *const TxtNeumanText[] = {
    QT_TRANSLATE_NOOP("Methods", "Empirical coefficient, set it at 1E9 for instant release of water from aquitard."),
    QT_TRANSLATE_NOOP("Methods", "Typical range 0.001-6"),
    TxtSigma,
    QT_TRANSLATE_NOOP("Methods", "Bottom of OW Well, use 0 for fully penetrating"),
    QT_TRANSLATE_NOOP("Methods", "Top of OW Well, use 1 for fully penetrating"),
    QT_TRANSLATE_NOOP("Methods", "Distance Static WL-Top of Screen for the PW, use 0 for fully penetrating"),
    QT_TRANSLATE_NOOP("Methods", "Screenlength of PW, use 1 for fully penetrating"),
};
// Drainage coefficient of instantaneous release from the water table.
constexpr double InstantDrainage = 1e9;

QString Tr(const char *text) { return QCoreApplication::translate(TrContext, text); }

// Does nothing when ItemAs yields null for item i.
void SetDescription(TMRVObjectlist &dimless, int i, const char *text)
{
    if (auto *p = dimless.ItemAs<TDimLessParam>(i))
        p->SetDescription(Tr(text));
}

} // namespace

// ---------------------------------------------------------------------------
// TBoulton

TBoulton::TBoulton(const QString &AName) : TMethod(AName)
{
    // σ goes in before φ because DimLessDrawdown and TranslateDimlessParams address them as 0 and
    // 1.
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("σ"), Tr(TxtSigma), 0.01));
    DimLessParams.Add(std::make_unique<TDimLessParam>(QStringLiteral("φ"), Tr(TxtPhi), 0.01));
}

double TBoulton::Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                          const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
    const double Sy = MethodParamAt(Params, 1).Value();
    const double phi = MethodParamAt(Params, 2).Value();
    // The parameter holds Sy/S: an entry of 100 gives σ = 0.01.
    const double sigma = 1 / MethodParamAt(Params, 3).Value();
    const bool partial = TheAssumptions.WellPenetrating() != wpFully;
    // The lambda yields the drawdown of one well at distance r for one rate q acting over dt; the
    // helper does the summing.
    return SumWellsWithHantushTerm(ATime, AThickness, WellData, Discharge, partial, T, 1.0,
                                   [&](double r, double q, double dt) {
                                       return BoultonStepDrawdown(T, Sy, r, q, dt, sigma, phi);
                                   });
}

double TBoulton::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    if (Params.size() < 2)
        return 0;
    return BoultonDimlessDrawdown(TD, Params[0], Params[1]);
}

void TBoulton::TranslateDimlessParams()
{
    // The constructor stored text already translated, which does not follow a later change of
    // language by itself.
    SetDescription(DimLessParams, 0, TxtSigma);
    SetDescription(DimLessParams, 1, TxtPhi);
}

void TBoulton::UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    MethodParamAt(Params, 4).SetVisible(TheAssumptions.AquiferExtent() != aeInfinite);
}

// ---------------------------------------------------------------------------
// TNeuman

TNeuman::TNeuman(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = false;
    const char *const names[] = {"γ", "β", "σ", "ZD1", "ZD2", "DD", "LD"};
    const double defaults[] = {InstantDrainage, 1, 0.01, 0, 1, 0, 1};
    for (int i = 0; i < 7; ++i)
        DimLessParams.Add(
            std::make_unique<TDimLessParam>(QString::fromUtf8(names[i]), Tr(TxtNeumanText[i]), defaults[i]));
    // The values span the typical range given in the description of β, 0.001 to 6.
    DefaultTypecurveParams = {0.001, 0.01, 0.1, 0.4, 1, 2, 4, 6};
}

double TNeuman::Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                         const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    const double T = MethodParamAt(Params, 0).ValueAs(Units::m2_s);
    const double Sy = MethodParamAt(Params, 1).Value();
    const double KD = AnisotropyRatio(Params, 2, TheAssumptions);
    const double sigma = 1 / MethodParamAt(Params, 3).Value();
    const double b = AThickness;
    const bool partial = TheAssumptions.WellPenetrating() != wpFully;

    double s = 0;
    // Row 0 is the observation well, so pumping wells start at row 1. The same k selects the
    // discharge steps, which must therefore line up with the rows.
    for (Eigen::Index k = 1; k < WellData.rows(); ++k) {
        const TMtx &steps = DischargeSteps(Discharge, k);
        const double r = WellData(k, WellDataCol::Distance);
        // These initial values stand for full penetration; without partial penetration the screen
        // columns of WellData are not read.
        double dObs = 0, lObs = 0, d = 0, l = 0;
        int pumpFlag = 0, obsFlag = NeumanObsFullyScreened;
        if (partial) {
            dObs = WellData(0, WellDataCol::ScreenTop);
            lObs = WellData(0, WellDataCol::ScreenBottom);
            d = WellData(k, WellDataCol::ScreenTop);
            l = WellData(k, WellDataCol::ScreenBottom);
            // Equality is tested first, since a screen of zero length would also pass the next
            // test. With b = 10, a screen from 2 to 6 counts as an interval (10 > 4), while one
            // from 0 to 10 stays fully screened.
            if (dObs == lObs)
                obsFlag = NeumanObsPiezometer;
            else if (b > lObs - dObs)
                obsFlag = NeumanObsScreenedInterval;
            pumpFlag = b > l - d ? 1 : 0;
        }
        s += SuperposeSteps(ATime, steps, [&](double q, double dt) {
            return NeumanStepDrawdown(T, Sy, r, q, dt, InstantDrainage, sigma, KD, b, dObs, l, d, lObs, pumpFlag,
                                      obsFlag);
        });
    }
    return s;
}

double TNeuman::DimLessDrawdown(double TD, std::span<const double> Params) const
{
    if (Params.size() < 7)
        return 0;
    const double gamma = Params[0], beta = Params[1], sigma = Params[2];
    const double ZD1 = Params[3], ZD2 = Params[4], DD = Params[5], LD = Params[6];
    // The comparisons are exact: the defaults 0 and 1 qualify, but LD = 0.999 goes to the direct
    // solution.
    if (NeumanTable && gamma >= InstantDrainage && ZD1 == 0 && ZD2 == 1 && DD == 0 && LD == 1) {
        try {
            // With TD = T·t/(S·r²), 4·TD is 1/u of the Theis solution, and 1/σ turns S/Sy back
            // into Sy/S: TD = 0.25 and σ = 0.01 look up 1 and 100.
            const double sD = NeumanTableInstance().Interpolate(4 * TD, beta, 1 / sigma);
            // A result that is NaN or infinite also falls through to the direct solution.
            if (std::isfinite(sD))
                return sD;
        } catch (const std::exception &) {
            // Outside the table: the direct solution below.
        }
    }
    return NeumanDimlessDrawdown(TD, gamma, beta, sigma, ZD1, ZD2, DD, LD);
}

void TNeuman::TranslateDimlessParams()
{
    for (int i = 0; i < 7; ++i)
        SetDescription(DimLessParams, i, TxtNeumanText[i]);
}

void TNeuman::UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const
{
    // Same condition under which the ratio takes part in Drawdown; otherwise 1 is used.
    MethodParamAt(Params, 2).SetVisible(TheAssumptions.AquiferIsotropy() == aiAnisotropicVertical);
    MethodParamAt(Params, 4).SetVisible(TheAssumptions.AquiferExtent() != aeInfinite);
}
