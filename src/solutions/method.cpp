/*
 * Supplies what the solutions have in common: checked access to rate steps and parameters, the
 * image well for a straight boundary, and the drawdown of a single rate step. Each step function
 * reduces time and lengths to dimensionless groups, calls a well function with them and scales the
 * answer by Q/(4πT); the slug head is scaled by H0 instead. The rate matrix that DischargeSteps
 * returns can go to SuperposeSteps, whose callback supplies the size of a rate change and its
 * elapsed time as Q and t.
 */
#include "solutions/method.h"

#include <numbers>
#include <utility>

#include "model/status.h"
#include "platform/exceptions.h"
#include "solutions/laplace_solutions.h"
#include "solutions/well_functions.h"

namespace {

constexpr double FourPi = 4 * std::numbers::pi;

} // namespace

const TMtx &DischargeSteps(const TVXObjectList &discharge, Eigen::Index k)
{
    // Row 0 of the well data is the observation well, so pumping well k = 1 has its steps in item
    // 0. The cast gives null for an item of another type, which then raises the same error as a
    // missing matrix.
    const auto *m = dynamic_cast<const TMtxObject *>(discharge.Items(static_cast<int>(k - 1)));
    // A matrix without rows passes whatever its column count: SuperposeSteps then runs no step and
    // returns 0.
    if (!m || (m->Mtx.rows() > 0 && m->Mtx.cols() < 2))
        throw EListError(QStringLiteral("The rate steps of pumping well %1 are not a matrix of two columns.").arg(k));
    // The reference points into the list's item, so it must not outlive that item.
    return m->Mtx;
}

const TMethodParam &MethodParamAt(const TVXObjectList &params, int i)
{
    const auto *p = dynamic_cast<const TMethodParam *>(params.Items(i));
    if (!p)
        throw EListError(QStringLiteral("Item %1 of the parameter list is not a method parameter.").arg(i));
    return *p;
}

TMethodParam &MethodParamAt(TVXObjectList &params, int i)
{
    // The const overload does the lookup and the type check. Without as_const this call would
    // choose the present overload again and never end.
    return const_cast<TMethodParam &>(MethodParamAt(std::as_const(params), i));
}

TMethod::TMethod(const QString &AName)
    : TMRVObjectlist(true), fName(AName), FAssumption(std::make_unique<TMethAssumption>())
{
}

TMethod::~TMethod() = default;

void TMethod::SetAssumption(std::unique_ptr<TMethAssumption> v)
{
    // Assumption() dereferences the pointer unchecked, so the object made in the constructor may
    // be replaced but not cleared.
    if (v)
        FAssumption = std::move(v);
}

TMethodParam *TMethod::Param(int i) const { return ItemAs<TMethodParam>(i); }

int TMethod::FindParamIndex(const QString &AIdentifier) const
{
    for (int i = 0; i < Count(); ++i) {
        const auto *p = ItemAs<TMethodParam>(i);
        if (p && p->ShortName() == AIdentifier)
            return i;
    }
    return -1;
}

bool TMethod::CreateImageWell(TMtx *WellData, TVXObjectList *Discharge, TAquiferExtent AquiferExtent,
                              double P) const
{
    const TMtxObject *first = nullptr;
    // Both arguments are checked before either is changed. A second call on the same data is
    // refused too, since the first leaves three rows and two rate matrices.
    if (WellData && Discharge && WellData->rows() == 2 && Discharge->Count() == 1)
        first = dynamic_cast<const TMtxObject *>(Discharge->Items(0));
    if (!first) {
        AddStatusLine(QStringLiteral("[Error] This calculation is not possible with multiple pumping wells."));
        return false;
    }
    // The conservative resize keeps rows 0 and 1; the new row holds no defined values until the
    // copy that follows.
    WellData->conservativeResize(3, Eigen::NoChange);
    // The image takes over screen, radius and the other columns; only the distance differs, so 50
    // m with P = 3 becomes 150 m.
    WellData->row(2) = WellData->row(1);
    (*WellData)(2, WellDataCol::Distance) *= P;
    // A copy of the matrix, so that negating the image's rates leaves those of the real well as
    // they are.
    auto image = std::make_unique<TMtxObject>(first->Mtx);
    // A rate of 0.01 becomes −0.01, which SuperposeSteps counts as a fall and subtracts. For other
    // extents the image pumps with the same sign.
    if (AquiferExtent == aeBoundedRecharge && image->Mtx.cols() >= 2)
        image->Mtx.col(1) = -image->Mtx.col(1);
    Discharge->Add(std::move(image));
    return true;
}

// ---------------------------------------------------------------------------
// Step-drawdown functions

double TheisStepDrawdown(double T, double S, double r, double Q, double t)
{
    // Equal to 1/(4·tD): T = 0.001, t = 1000, S = 0.0001 and r = 10 give u = 0.01/4 = 0.0025,
    // where tD is 100.
    const double u = r * r * S / (4 * T * t);
    return Q / (FourPi * T) * TheisW(u);
}

double HantushStepDrawdown(double T, double S, double r, double Q, double t, double c)
{
    // For T = 0.001 and c = 1e7, √(T·c) is 100 m, so a well at r = 10 m has r/B = 0.1.
    const double tD = T * t / (S * r * r);
    return Q / (FourPi * T) * HantushDimlessDrawdown(tD, r / std::sqrt(T * c));
}

double HantushStorageStepDrawdown(double T, double S, double r, double Q, double t, double c, double SAquitard)
{
    const double tD = T * t / (S * r * r);
    const double beta = r / 4 * std::sqrt(SAquitard / (c * T * S));
    return Q / (FourPi * T) * HantushStorageDimlessDrawdown(tD, beta, r / std::sqrt(T * c));
}

double BoultonStepDrawdown(double T, double Sy, double r, double Q, double t, double sigma, double phi)
{
    const double tD = T * t / (r * r * Sy * sigma);
    return Q / (FourPi * T) * BoultonDimlessDrawdown(tD, sigma, phi);
}

double PapadopulosStepDrawdown(double T, double S, double rw, double rc, double Q, double t)
{
    const double tD = T * t / (S * rw * rw);
    // With equal casing and screen radius CD reduces to 1/(2S), for instance 5000 at S = 0.0001.
    const double CD = rc * rc / (2 * S * rw * rw);
    return Q / (FourPi * T) * PapadopulosDimlessDrawdown(tD, CD);
}

double AgarwalSkinStepDrawdown(double T, double S, double rw, double rc, double Q, double t, double SF)
{
    const double tD = T * t / (S * rw * rw);
    const double CD = rc * rc / (2 * S * rw * rw);
    return Q / (FourPi * T) * AgarwalSkinDimlessDrawdown(tD, CD, SF);
}

double DoublePorosityStepDrawdown(double T, double S, double r, double sigma, double Q, double t, double lambda,
                                  double /*b*/)
{
    const double tD = T * t / (S * r * r);
    return Q / (FourPi * T) * DoublePorosityDimlessDrawdown(tD, sigma, lambda);
}

double MoenchStepDrawdown(double T, double S, double r, double rw, double sigma, double Q, double t, double gamma,
                          double SF, double /*b*/, TFlowState flowState, TBlockGeometry blockGeometry)
{
    // Time is scaled by the well radius, not by r; the distance enters through rD alone.
    const double tD = T * t / (S * rw * rw);
    const double rD = r / rw;
    double sD;
    // Any flow state other than fsTransient takes the steady branch, and any geometry other than
    // bgSlab the sphere solution.
    if (flowState == fsTransient)
        sD = blockGeometry == bgSlab ? MoenchSlabTransientDimlessDrawdown(tD, rD, sigma, gamma, SF)
                                     : MoenchSphereTransientDimlessDrawdown(tD, rD, sigma, gamma, SF);
    else
        sD = blockGeometry == bgSlab ? MoenchSlabSteadyDimlessDrawdown(tD, rD, sigma, gamma, SF)
                                     : MoenchSphereSteadyDimlessDrawdown(tD, rD, sigma, gamma, SF);
    return Q / (FourPi * T) * sD;
}

double CooperSlugHead(double T, double S, double rw, double rc, double t, double H0)
{
    // At t = 0 the reduced time would be 0 as well, so the initial head is returned without
    // calling the solution.
    if (t == 0)
        return H0;
    const double tD = T * t / (S * rw * rw);
    const double CD = rc * rc / (2 * S * rw * rw);
    return H0 * CooperSlugDimlessHead(tD, CD);
}

// For b = 10 and s = 2 the result is 2 − 4/20 = 1.8. It peaks at b/2 when s = b and falls beyond
// that; b is a divisor and must not be 0.
double JacobCorrectedDrawdown(double b, double s) { return s - s * s / (2 * b); }
