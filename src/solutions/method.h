#pragma once
// The base of every analytical solution (a method): its parameter list with
// defaults, bounds and units, its default assumptions, the dimensionless
// parameters of its type curves, the superposition of pumping wells and rate
// steps, image wells for straight boundaries, and the step-drawdown functions
// that turn one rate step with physical parameters into a dimensionless call.
#include <QString>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "model/object_stream.h"
#include "platform/numeric.h"
#include "solutions/method_param.h"

// Columns of the well-data matrix. Row 0 is the observation well, rows 1..n
// the pumping wells (image wells appended as further rows).
namespace WellDataCol {
// Row 0: the observation well's own radius; row k: distance of pumping well k
// to the observation well [m].
inline constexpr Eigen::Index Distance = 0;
// Depth of the top of the screen below the top of the aquifer (d) [m].
inline constexpr Eigen::Index ScreenTop = 1;
// Depth of the bottom of the screen (b value) [m].
inline constexpr Eigen::Index ScreenBottom = 2;
// 1 when the well is fully penetrating, else 0.
inline constexpr Eigen::Index FullyPenetrating = 3;
// Effective or screen radius r_w [m].
inline constexpr Eigen::Index Radius = 4;
// Casing radius r_c [m].
inline constexpr Eigen::Index CasingRadius = 5;
// Screen length [m].
inline constexpr Eigen::Index ScreenLength = 6;
// Row 0: dimensionless positions xD, yD, zD, zwD, LD of the horizontal well.
inline constexpr Eigen::Index HorzXD = 7, HorzYD = 8, HorzZD = 9, HorzZwD = 10, HorzLD = 11;
inline constexpr Eigen::Index Count = 12;
} // namespace WellDataCol

// A matrix as an item of an object list: the rate steps of one pumping well,
// two columns, the time at which a step ends [s] and the rate of that step
// [m³/s]. Step i runs from the end of step i−1 (0 for the first) to its own end;
// the rate of the last row goes on after its time.
class TMtxObject : public TObject {
    RAVELIN_CLASS_NAME(TMtxObject)
public:
    TMtxObject() = default;
    explicit TMtxObject(TMtx m) : Mtx(std::move(m)) {}
    TMtx Mtx;
};

// The rate steps of the pumping well in row k (k ≥ 1) of the well data: entry
// k−1 of the discharge list. Raises EListError when the entry is missing or is
// not a matrix with two columns.
const TMtx &DischargeSteps(const TVXObjectList &discharge, Eigen::Index k);

// The superposition of the rate steps of one pumping well at time t [s].
// stepDrawdown(|ΔQ|, elapsed time) gives the drawdown of one step; it is added
// for a rise of the rate and subtracted for a fall. Steps whose rate does not
// change are skipped, and the loop stops at the first step that ends at or
// after t. A step whose elapsed time is 0 or less has not begun and
// contributes nothing (the well functions would give a drawdown there). A NaN
// time or rate gives NaN.
template <class TStepFn> double SuperposeSteps(double t, const TMtx &steps, TStepFn &&stepDrawdown)
{
    double s = 0;
    double tPrev = 0;
    double qPrev = 0;
    for (Eigen::Index i = 0; i < steps.rows(); ++i) {
        const double ti = steps(i, 0);
        const double qi = steps(i, 1);
        const double dQ = qi - qPrev;
        if (dQ != 0) {
            const double dt = t - tPrev;
            if (!(dt <= 0)) {
                const double si = stepDrawdown(std::fabs(dQ), dt);
                s += dQ > 0 ? si : -si;
            }
        }
        tPrev = ti;
        if (ti >= t)
            break;
        qPrev = qi;
    }
    return s;
}

// The method base class: an owning list of TMethodParam in the parameter
// order of the catalogue (index 0 the transmissivity, or the conductivity of
// the slug-test line fits; index 1 mostly the storage coefficient). A method
// is a stateless prototype shared by every analysis that uses it.
class TMethod : public TMRVObjectlist {
    RAVELIN_CLASS_NAME(TMethod)
public:
    // Stores the name, creates the default assumptions and an empty list of
    // dimensionless parameters; Weeks correction and predictable are on. The
    // catalogue adds the parameters afterwards.
    explicit TMethod(const QString &AName);
    ~TMethod() override;

    // The drawdown [m] at ATime [s] (for slug tests the head). AThickness is
    // the aquifer thickness b [m], 0 when not entered (slug tests: the initial
    // head change H0). WellData and Discharge as built by the test's model;
    // Params in the units of the test (each solution converts what it needs);
    // TheAssumptions are the analysis's assumptions.
    virtual double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TVXObjectList &Discharge,
                            const TVXObjectList &Params, const TMethAssumption &TheAssumptions) const = 0;
    // The dimensionless drawdown at dimensionless time TD, with the values of
    // the dimensionless parameters in the order of DimLessParams.
    virtual double DimLessDrawdown(double TD, std::span<const double> Params) const = 0;
    // Appends an image well for a straight boundary: row 2 of WellData becomes
    // row 1 with its distance multiplied by P, and a copy of the first rate
    // matrix is appended to Discharge, its rates negated for a recharge
    // boundary. Refuses with an error line in the status list, and changes
    // nothing, unless there is exactly one pumping well.
    virtual bool CreateImageWell(TMtx *WellData, TVXObjectList *Discharge, TAquiferExtent AquiferExtent,
                                 double P) const;
    // Reloads the translated descriptions of the dimensionless parameters.
    virtual void TranslateDimlessParams() {}
    // Sets the Visible flags of a parameter list to suit the assumptions.
    virtual void UpdateMethParams(TVXObjectList &Params, const TMethAssumption &TheAssumptions) const = 0;
    // True for a solution that gives the drawdown inside the pumped well
    // itself, whatever the distance: it describes only the data of the
    // (first) pumping well, never those of an observation well.
    virtual bool PumpedWellOnly() const { return false; }
    // Index of the first parameter whose short name equals AIdentifier
    // (case-sensitive); −1 when there is none.
    virtual int FindParamIndex(const QString &AIdentifier) const;

    // Parameter i of the method's own list.
    TMethodParam *Param(int i) const;

    const QString &Name() const { return fName; }
    void SetName(const QString &v) { fName = v; }
    const TMethAssumption &Assumption() const { return *FAssumption; }
    TMethAssumption &Assumption() { return *FAssumption; }
    // Takes ownership of the given assumption; a null one is ignored.
    void SetAssumption(std::unique_ptr<TMethAssumption> v);
    bool UsesWeeksCorrection() const { return FUsesWeeksCorrection; }
    void SetUsesWeeksCorrection(bool v) { FUsesWeeksCorrection = v; }
    bool IsPredictable() const { return fIsPredictable; }
    void SetIsPredictable(bool v) { fIsPredictable = v; }

    // Dimensionless parameters of the type curves (owning list of
    // TDimLessParam), in the order DimLessDrawdown expects their values.
    TMRVObjectlist DimLessParams{true};
    // Values of the default family of type curves, one curve per value.
    std::vector<double> DefaultTypecurveParams;

protected:
    QString fName;
    std::unique_ptr<TMethAssumption> FAssumption;
    bool FUsesWeeksCorrection = true;
    bool fIsPredictable = true;
};

// Parameter i of a parameter list; raises EListError when the index is out of
// range or the item is not a method parameter.
const TMethodParam &MethodParamAt(const TVXObjectList &params, int i);
TMethodParam &MethodParamAt(TVXObjectList &params, int i);

// ---------------------------------------------------------------------------
// Step-drawdown functions: the drawdown [m] of one rate step of size Q [m³/s]
// that has lasted t [s], with T in m²/s and lengths in metres. Unless said
// otherwise tD = T·t/(S·r²) and the result is Q/(4πT) times the dimensionless
// drawdown.

// Q/(4πT)·W(u), u = r²·S/(4·T·t).
double TheisStepDrawdown(double T, double S, double r, double Q, double t);
// Leaky aquifer, c the resistance of the aquitard [s]; r/B = r/√(T·c).
double HantushStepDrawdown(double T, double S, double r, double Q, double t, double c);
// Leaky aquifer with aquitard storage S′; β = (r/4)·√(S′/(c·T·S)).
double HantushStorageStepDrawdown(double T, double S, double r, double Q, double t, double c, double SAquitard);
// Delayed yield; tD = T·t/(r²·Sy·σ).
double BoultonStepDrawdown(double T, double Sy, double r, double Q, double t, double sigma, double phi);
// Large-diameter well; tD = T·t/(S·r_w²), CD = r_c²/(2·S·r_w²).
double PapadopulosStepDrawdown(double T, double S, double rw, double rc, double Q, double t);
// Large-diameter well with skin factor SF; tD and CD as for Papadopulos.
double AgarwalSkinStepDrawdown(double T, double S, double rw, double rc, double Q, double t, double SF);
// Double porosity; b cancels out of tD.
double DoublePorosityStepDrawdown(double T, double S, double r, double sigma, double Q, double t, double lambda,
                                  double b);
// Fracture flow with fracture skin; tD = T·t/(S·r_w²), rD = r/r_w; the flow
// state and block geometry choose the solution; b cancels.
double MoenchStepDrawdown(double T, double S, double r, double rw, double sigma, double Q, double t, double gamma,
                          double SF, double b, TFlowState flowState, TBlockGeometry blockGeometry);
// Slug test head: H0 at t = 0, else H0·hD(tD, CD) with tD and CD as for
// Papadopulos.
double CooperSlugHead(double T, double S, double rw, double rc, double t, double H0);

// Jacob's correction for the reduced saturated thickness b of an unconfined
// aquifer in its forward direction: s − s²/(2b).
double JacobCorrectedDrawdown(double b, double s);
