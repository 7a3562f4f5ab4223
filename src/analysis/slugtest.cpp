/*
 * Evaluates a slug test: one water level series of one test well, and the analyses that turn the
 * fall of the head into a conductivity. The Hvorslev, Bouwer–Rice and Dagan methods work on a
 * straight line of log10 head against time: SearchFit gets it from LineFit, ApplyFit stores
 * conductivity and intercept as the first two parameters, and GetLineParams and SetLineParams
 * translate between these and the drawn line. PrepareDrawdowns builds the model that evaluates a
 * method from the initial change in head. The sand pack dialog stores its choices in the active
 * analysis, where WellGeometry reads them to replace the radii of the well.
 */
#include "analysis/slugtest.h"
#include <QCoreApplication>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/analysis_settings.h"
#include "analysis/opt_control.h"
#include "analysis/shape_factor.h"
#include "analysis/specific_yield.h"
#include "chart/draw_helpers.h"
#include "model/data_correction.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/value_rules.h"
#include "model/water_level.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"
#include "platform/prompts.h"
#include "solutions/method.h"
#include "solutions/slug_methods.h"

namespace {

// Translations are keyed by context, so texts marked here have to stay under the name TSlugtest;
// under another name the lookup falls back to the source text.
QString tr(const char *text)
{
    return QCoreApplication::translate("TSlugtest", text);
}

// The share of the initial head left after one basic time lag.
const double Log10Of037 = std::log10(0.37);

// This text lives in the context TTest, which is why it does not go through tr() above.
QString NotEnoughPoints() { return QCoreApplication::translate("TTest", "[Error] - not enough data points to fit"); }

// The cast of a null method is null, so an analysis without a method answers no to each of these
// tests, as does a null analysis.
bool IsHvorslev(const TAnalysis *A) { return A && dynamic_cast<const THvorslev *>(A->Method()); }
// Bouwer–Rice and Dagan, which derives from it.
bool IsBouwerRice(const TAnalysis *A) { return A && dynamic_cast<const TBouwerRice *>(A->Method()); }
// A Dagan method also answers yes to IsBouwerRice, so wherever the two need different formulas
// this test has to come first.
bool IsDagan(const TAnalysis *A) { return A && dynamic_cast<const TDagan *>(A->Method()); }

// An analysis without a method gives an empty name, but the analysis itself must not be null.
QString MethodName(const TAnalysis *A) { return A->Method() ? A->Method()->Name() : QString(); }

// The intake radius of a well: r(w) when the well uses it, else the screen radius.
double IntakeRadius(const TWell &W) { return W.UseRW() ? W.EffectiveRadius() : W.ScreenRadius(); }

// K [m/s] of a line with basic time lag T0 [s]: rc²·F / (2·L·T0).
double LineConductivity(double rc, double F, double L, double T0) { return rc * rc * F / (2 * L * T0); }

} // namespace

// Computes the Bouwer–Rice term ln(Re/rw) from the slenderness x = L/rw. All lengths must share
// one unit, since only their ratios count. A, B and C are filled in both cases so that the
// statistics can print them; D and b enter only for a partially penetrating well. There D must be
// greater than b, or the logarithm of (D - b)/rw is not finite. Nothing is checked here: the
// callers test the geometry first.
TBouwerRiceFactor BouwerRiceFactor(double L, double rw, double D, double b, bool FullyPenetrating)
{
    TBouwerRiceFactor f;
    const double x = L / rw;
    const double x2 = x * x, x3 = x2 * x, x4 = x3 * x;
    f.x = x;
    f.A = 1.5296 + 0.032561 * x - 3.5368e-6 * x2 + 4.9246e-8 * x3 - 1.7384e-11 * x4;
    f.B = 0.19596 + 0.005464 * x - 3.5368e-6 * x2 + 5.671e-10 * x3 + 1.5341e-13 * x4;
    f.C = 0.74177 + 0.040932 * x - 6.0677e-5 * x2 + 4.2266e-8 * x3 - 1.0946e-11 * x4;
    // The logarithm in the partial case is capped at 6: with D - b = 20 m and rw = 0.04 m the
    // ratio is 500 and its logarithm 6.21, so 6 is used.
    if (FullyPenetrating)
        f.Value = 1 / (1.1 / std::log(L / rw) + f.C / x);
    else
        f.Value = 1 / (1.1 / std::log(b / rw) + (f.A + f.B * std::min(std::log((D - b) / rw), 6.0)) / x);
    return f;
}

// ---------------------------------------------------------------------------
// Life cycle

TSlugtest::TSlugtest() : FWaterlevel(std::make_unique<TTimeWaterlevel>())
{
    // The units have to be bound and the series must exist before AddFirstAnalysis, which hands
    // the series to the new analysis.
    BindWaterlevel();
    AddFirstAnalysis();
    // Without a start level InitalChange gives 0, so a new test yields no model until a level is
    // set.
    FWLt0 = NaN;
}

// Creates neither series nor analysis here; Read builds the series, and methods that use
// FWaterlevel without a null test must not run before it.
TSlugtest::TSlugtest(TBlank b) : TTest(b) {}

TSlugtest::~TSlugtest()
{
    // The analyses go first: their data sets refer to the series.
    FActivAnalysis = nullptr;
    FAnalysisList.reset();
    FWaterlevel.reset();
    FGlobalCorrections.reset();
}

// The list takes ownership and the returned pointer only refers to the analysis. FActivAnalysis is
// not set here, so a caller that needs the new analysis active has to assign it, as Reset does.
TAnalysis *TSlugtest::AddFirstAnalysis()
{
    auto analysis = std::make_unique<TAnalysis>(this);
    analysis->SetName(analysis->Name() + QStringLiteral(" 1"));
    TAnalysis *added = FAnalysisList->Add(std::move(analysis));
    added->AddData(FWaterlevel.get());
    return added;
}

// Lets the series and its corrections ask the test for its units at the time of use, so a later
// change of unit needs no new binding. The binding belongs to the series object, not to the test:
// whoever replaces FWaterlevel has to call this again, as Read does, after the corrections have
// been loaded.
void TSlugtest::BindWaterlevel()
{
    FWaterlevel->Filter()->SetOnGetUnit_L([this] { return GetUnit_L(); });
    FWaterlevel->Filter()->SetOnGetUnit_T([this] { return GetUnit_T(); });
    for (TObject *item : *FWaterlevel->Corrections())
        BindCorrection(static_cast<TDataCorrection *>(item));
}

// Empties the series but keeps the object, so the pointers the analyses hold to it stay valid. The
// matrix is rebuilt after the points are gone and the analyses are updated last; in another order
// they would still show old rows.
void TSlugtest::ClearWaterlevel()
{
    FWaterlevel->SetWell(nullptr);
    FWaterlevel->Clear();
    FWaterlevel->RefreshMTX(FGlobalCorrections.get());
    FWaterlevel->SetStaticWaterlevel(NaN);
    FWLt0 = NaN;
    // The analyses show no rows of the emptied series.
    UpdateData(FWaterlevel.get());
}

// The series is emptied while the analyses still exist, because ClearWaterlevel updates them. Only
// then are they deleted and replaced by one new analysis on the same series.
void TSlugtest::Reset()
{
    ClearWaterlevel();
    FAnalysisList->Clear();
    // The test never stays on a deleted analysis.
    FActivAnalysis = AddFirstAnalysis();
}

// The head H0 at the start, in the test's length unit and with its sign: a start level of 3.2 and
// a static level of 2.7 give 0.5. A missing level gives 0 instead of NaN, which PrepareDrawdowns
// reports as an error.
double TSlugtest::InitalChange() const
{
    const double level = FWaterlevel ? FWaterlevel->StaticWaterlevel() : NaN;
    if (std::isnan(FWLt0) || std::isnan(level))
        return 0;
    return FWLt0 - level;
}

// ---------------------------------------------------------------------------
// Wells

void TSlugtest::SetWellList(TVXObjectList *AWellList)
{
    TTest::SetWellList(AWellList);
    FWaterlevel->SetWellList(AWellList);
}

void TSlugtest::InitWells(TVXObjectList *AWellList)
{
    TTest::InitWells(AWellList);
    FWaterlevel->InitWells(AWellList);
}

// Wells are compared by address, so a copy of the test well does not count as used.
bool TSlugtest::WellIsUsed(const TWell *AWell) const { return AWell && FWaterlevel->Well() == AWell; }

void TSlugtest::AddUsedWells(TWellSet &AWells) const
{
    if (FWaterlevel->Well())
        AWells.insert(FWaterlevel->Well());
}

// A slug test cannot keep its data without its one well: if that well is among those deleted, the
// whole test returns to an empty series and a single new analysis.
void TSlugtest::DeleteObjectsOfWells(const TWellSet &AWells)
{
    TTest::DeleteObjectsOfWells(AWells);
    if (FWaterlevel->Well() && AWells.contains(FWaterlevel->Well()))
        Reset();
}

// The test well is reported as the pumping well, the only role besides "not used" that a well can
// have here.
TWellType TSlugtest::GetWellType(const TWell *AWell) const { return WellIsUsed(AWell) ? wtPumpwell : wtNotUsed; }

// Making a well the pumping well moves the existing series to it, points included. Any other type
// given to the present test well empties the series, while for a well not in use it changes
// nothing.
void TSlugtest::SetWellType(TWell *AWell, TWellType NewType)
{
    if (NewType == wtPumpwell)
        FWaterlevel->SetWell(AWell);
    else if (WellIsUsed(AWell))
        ClearWaterlevel();
}

// There is only one series, so this adds none: it assigns the well to the existing series and
// returns that. The test keeps ownership.
TTimeWaterlevel *TSlugtest::AddObsWell(TWell *AWell)
{
    FWaterlevel->SetWell(AWell);
    return FWaterlevel.get();
}

// Accepts a null data set and one without a series; both give a null well, which the geometry
// methods treat as missing data.
const TWell *TSlugtest::WellOf(const TAnalysisDatalist *AL)
{
    return AL && AL->Datalist() ? AL->Datalist()->Well() : nullptr;
}

// ---------------------------------------------------------------------------
// Model

namespace {

// The slug model of one data set: H0 [m] and the well data built once.
class TSlugDrawdownModel : public TDrawdownModel {
public:
    TSlugDrawdownModel(const TMethod *M, const TMethAssumption *Assumption, double H0, const TWell *W)
        : FMethod(M), FAssumption(Assumption), FH0(H0)
    {
        // Without a well the matrix keeps zero rows, and that is the sign by which Evaluate
        // refuses to calculate.
        if (!W)
            return;
        FWellData.setZero(1, WellDataCol::Count);
        FWellData(0, WellDataCol::ScreenTop) = W->DValue();
        FWellData(0, WellDataCol::ScreenBottom) = W->BValue();
        FWellData(0, WellDataCol::FullyPenetrating) = W->FullyPenetrating() ? 1 : 0;
        FWellData(0, WellDataCol::Radius) = IntakeRadius(*W);
        FWellData(0, WellDataCol::CasingRadius) = W->CasingRadius();
        FWellData(0, WellDataCol::ScreenLength) = W->ScreenLength();
    }
    // No model: every evaluation fails.
    TSlugDrawdownModel() = default;

    // Fills Out with one head per time. Out is set to NaN before the checks, so after a failure it
    // has the right size and holds no values of an earlier call.
    bool Evaluate(const TVXObjectList &Params, const TVec &Times, TVec &Out) override
    {
        if (Out.size() != Times.size())
            Out.resize(Times.size());
        Out.setConstant(NaN);
        if (!FMethod || !FAssumption || FWellData.rows() == 0)
            return false;
        // H0 takes the place of the thickness; a slug has no discharge.
        for (Eigen::Index i = 0; i < Times.size(); ++i)
            Out[i] = FMethod->Drawdown(Times[i], FH0, FWellData, FNoDischarge, Params, *FAssumption);
        return true;
    }

private:
    // Both pointers are borrowed from the analysis, so a prepared model must not be used after the
    // analysis has changed its method or has been deleted. The well data, in contrast, are a
    // snapshot: a later edit of the well needs a new model.
    const TMethod *FMethod = nullptr;
    const TMethAssumption *FAssumption = nullptr;
    double FH0 = 0;
    TMtx FWellData;
    const TVXObjectList FNoDischarge{false};
};

} // namespace

// The result is never null: where no model is possible, the caller gets one whose Evaluate returns
// false and fills the output with NaN. H0 is converted to metres once here, not at each
// evaluation.
std::unique_ptr<TDrawdownModel> TSlugtest::PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL,
                                                            TOptControl *OptControl, QStringList *Log)
{
    if (!A || !AL || !A->Method())
        return std::make_unique<TSlugDrawdownModel>();
    const double H0 = Convert(InitalChange(), FUnit_L, Units::m);
    if (H0 == 0) {
        const QString message = QStringLiteral("[Error] - Initial change of WL is 0");
        if (Log)
            Log->append(message);
        if (OptControl) {
            // The control object is locked while the message is added, and the lock is held no
            // longer than that.
            std::lock_guard lock(*OptControl);
            OptControl->AddStatusMessage(message);
        }
        return std::make_unique<TSlugDrawdownModel>();
    }
    return std::make_unique<TSlugDrawdownModel>(A->Method(), A->MethAssumption(), H0, WellOf(AL));
}

// The one-off form: it prepares a model and evaluates it once. For repeated evaluation with
// changing parameters, keep the model from PrepareDrawdowns, which saves building the well data
// each time.
bool TSlugtest::CalcDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TVXObjectList &Params, const TVec &Times,
                              TVec &Out, TOptControl *OptControl, QStringList *Log)
{
    if (!A || !AL || Times.size() == 0)
        return false;
    return PrepareDrawdowns(A, AL, OptControl, Log)->Evaluate(Params, Times, Out);
}

// ---------------------------------------------------------------------------
// Geometry

bool TSlugtest::WellGeometry(const TWell *AWell, double &rc, double &rw, double &L, const TAnalysis *A) const
{
    rc = rw = L = NaN;
    if (!AWell)
        return false;
    rc = AWell->CasingRadius();
    rw = IntakeRadius(*AWell);
    L = AWell->ScreenLength();
    bool result = rc > 0 && rw > 0 && L > 0;
    if (const TBinkhorstSettings *b = A ? A->BinkhorstSettings() : nullptr) {
        if (b->UseBoreholeRadius())
            rw = AWell->BoringRadius();
        if (b->UseRadiusEffec()) {
            // Only the radius is wanted here; the specific yield is an additional output and is
            // dropped.
            double sy = NaN;
            rc = A->GetBinkhorstEffectiveRadius(sy);
        }
    }
    // An effective radius that cannot be computed counts as missing.
    if (!std::isfinite(rw) || !std::isfinite(rc))
        result = false;
    return result;
}

// The same geometry, with the radius also written to the statistics. Because of that entry the
// const methods such as LineFit call WellGeometry instead.
bool TSlugtest::GetWellGeometry(const TWell *AWell, double &rc, double &rw, double &L, const TAnalysis *A)
{
    const bool result = WellGeometry(AWell, rc, rw, L, A);
    Stats.append(Format("r(w) [m]=%.3f", {rw}));
    return result;
}

// The factor F in K = rc²·F / (2·L·T0) for Bouwer–Rice and Dagan. Dagan is tested first since it
// derives from Bouwer–Rice and would otherwise get the wrong formula. Other methods get NaN,
// Hvorslev included, whose factor ln(L/rw) its callers compute themselves.
double TSlugtest::LineFactor(const TAnalysis *A, const TAnalysisDatalist *AL, double L, double rw) const
{
    const TWell *W = WellOf(AL);
    if (!W)
        return NaN;
    const bool fully = W->FullyPenetrating();
    if (IsDagan(A))
        return 1 / ShapeFactor(rw / L, fully ? 1.0 : W->BValue() / L, L / ThicknessInMeter());
    if (IsBouwerRice(A))
        return BouwerRiceFactor(L, rw, ThicknessInMeter(), W->BValue(), fully).Value;
    return NaN;
}

// Returns the dimensionless factor F of LineFactor, not a conductivity. With WriteStats it also
// lists the intermediate values behind F; the returned number is the same either way.
double TSlugtest::LineFitConductivity(const TAnalysis *A, const TAnalysisDatalist *AL, double L, double rw,
                                      bool WriteStats)
{
    const double F = LineFactor(A, AL, L, rw);
    const TWell *W = WellOf(AL);
    if (!WriteStats || !W)
        return F;
    const bool fully = W->FullyPenetrating();
    if (IsDagan(A)) {
        const double x = L / rw;
        Stats.append(x < 50 ? Format("L/r=%f Warning: Solution not in range of application. This value should "
                                     "be >50",
                                     {x})
                            : Format("L/r=%f", {x}));
        // F was formed as the reciprocal of the shape factor, so 1/F gives back the shape factor
        // itself.
        Stats.append(Format("P=%f", {1 / F}));
    } else if (IsBouwerRice(A)) {
        const TBouwerRiceFactor f = BouwerRiceFactor(L, rw, ThicknessInMeter(), W->BValue(), fully);
        Stats.append(QStringLiteral("Well Penetration") + QStringLiteral(" ") +
                     (fully ? QStringLiteral("Fully") : QStringLiteral("Partially")));
        Stats.append(Format("L/r=%f", {f.x}));
        if (fully) {
            Stats.append(Format("C=%f", {f.C}));
        } else {
            Stats.append(Format("A=%f", {f.A}));
            Stats.append(Format("B=%f", {f.B}));
        }
    }
    return F;
}

// The Bouwer–Rice term for the test well, independent of any analysis: it takes the well's own
// intake radius, so the Binkhorst settings have no influence here. The comparisons are written as
// !(x > 0) so that NaN fails them too. D has to be greater than b for a partially penetrating
// well, as the logarithm in BouwerRiceFactor requires.
double TSlugtest::GetBouwerRiceValue() const
{
    const TWell *W = FWaterlevel->Well();
    if (!W || std::isnan(W->CasingRadius()))
        return NaN;
    const double rw = IntakeRadius(*W);
    const double L = W->ScreenLength();
    const double D = ThicknessInMeter();
    const double b = W->BValue();
    if (!(rw > 0) || !(L > 0) || !(D > 0))
        return NaN;
    if (!W->FullyPenetrating() && (!(b > 0) || D <= b))
        return NaN;
    return BouwerRiceFactor(L, rw, D, b, W->FullyPenetrating()).Value;
}

bool TSlugtest::LineGeometryUsable(const TAnalysis *A, const TAnalysisDatalist *AL, double &rc, double &rw,
                                   double &L)
{
    const TWell *W = WellOf(AL);
    if (!GetWellGeometry(W, rc, rw, L, A) || !W)
        return false;
    const double D = ThicknessInMeter();
    if (!(rc > 0) || !(rw > 0) || !(L > 0) || !(D > 0))
        return false;
    if (!W->FullyPenetrating() && !(W->BValue() > 0 && W->BValue() < D))
        return false;
    return !IsDagan(A) || L / rw >= 50;
}

// ---------------------------------------------------------------------------
// Straight-line fits

bool TSlugtest::LineFit(const TAnalysis *A, const TAnalysisDatalist *AL, QStringList &Messages, double &K,
                        double &Intercept) const
{
    const TMtx &m = AL->Mtx();
    if (m.rows() == 0 || m.cols() < 4 || AL->ParamCount() < 2) {
        Messages.append(NotEnoughPoints());
        return false;
    }

    // log10 of the head against time in seconds, for the used rows that have both.
    TVec t(m.rows()), h(m.rows());
    Eigen::Index n = 0;
    for (Eigen::Index i = 0; i < m.rows(); ++i) {
        // Column 3 marks a row as used. A row at time 0 is left out as well, and NaN fails each
        // comparison. The rows kept are packed at the front of t and h, so only the first n
        // entries are filled and passed to the fit.
        if (m(i, 0) > 0 && m(i, 1) > 0 && m(i, 3) > 0) {
            t[n] = Convert(m(i, 0), FUnit_T, Units::s);
            h[n] = std::log10(m(i, 1));
            ++n;
        }
    }
    // Too few points do not end the method at once: the line stays NaN and the well is still
    // checked, so that the user sees all the missing data in one run.
    TLineFit line{NaN, NaN, NaN};
    if (n > 1)
        line = FitLine(t.head(n), h.head(n));
    else
        Messages.append(NotEnoughPoints());

    const TWell *W = WellOf(AL);
    double rc, rw, L;
    WellGeometry(W, rc, rw, L, A);
    if (!(rc > 0))
        Messages.append(QStringLiteral("[Error] - Enter a casing radius for the well"));
    if (!(rw > 0))
        Messages.append(W && W->UseRW()
                            ? QStringLiteral("Error - the effective well radius is 0.")
                            : QStringLiteral("[Error] - missing well installation parameter: Screen radius"));
    if (!(L > 0))
        Messages.append(QStringLiteral("[Error] - Enter a screen length for the well"));
    // Hvorslev needs neither the aquifer thickness nor the position of the screen, so these are
    // checked only for the other methods.
    if (IsHvorslev(A)) {
        if (rw > 0 && L > 0 && L / rw < 8)
            Messages.append(QStringLiteral(
                "[Warning] - the ratio screen length/screen radius is below 8 and not in range of validity"));
    } else {
        const double D = ThicknessInMeter();
        if (!(D > 0)) {
            Messages.append(QStringLiteral("[Error] Missing Parameter: Aquifer Thickness. Enter a value in the "
                                           "Pumping Test (or Slug Test) tab."));
        } else if (W && !W->FullyPenetrating()) {
            if (!(W->BValue() > 0))
                Messages.append(QStringLiteral("[Error] - missing the distance bottom well screen - top of aquifer - "
                                               "enter on tab <Slug test>"));
            else if (D <= W->BValue())
                Messages.append(Format("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at "
                                       "%s is greater than the aquifer thickness.",
                                       {W->Name()}));
        }
        // Asked only when nothing else is wrong, since only then are L and rw known to be positive
        // and the ratio meaningful.
        if (Messages.isEmpty() && IsDagan(A) && L / rw < 50)
            Messages.append(QStringLiteral("[Error] - Method applicable if L/R>50"));
    }
    // Any message stops the fit, including the one worded as a warning: a Hvorslev well with L = 2
    // m and rw = 0.3 m has a ratio of 6.7, below 8, and gets no conductivity.
    if (!Messages.isEmpty())
        return false;

    // A head that does not fall gives no time lag, and a conductivity that
    // is not a positive number is no result.
    const double T0 = Log10Of037 / line.Slope;
    const double F = IsHvorslev(A) ? std::log(L / rw) : LineFactor(A, AL, L, rw);
    // An example for Hvorslev: a slope of -0.004318 per second gives T0 = -0.4318 / -0.004318 =
    // 100 s. With rc = 0.05 m, rw = 0.1 m and L = 2 m, F is ln 20, about 3, and K = 0.0025·3 /
    // (2·2·100), about 1.9e-5 m/s.
    K = LineConductivity(rc, F, L, T0);
    Intercept = line.Intercept;
    if (!(line.Slope < 0) || !std::isfinite(K) || !(K > 0)) {
        Messages.append(QCoreApplication::translate(
                            "TTest", "[Warning] Automatic Fit for %1 did not succeed. Adjust starting parameters.")
                            .arg(A->Name()));
        return false;
    }
    return true;
}

// The line methods need no iteration, so their fit is computed directly; all other methods take
// the search of the base class. The parameters of the data set are not changed here: the values
// travel in the result until ApplyFit stores them.
TFitResult TSlugtest::SearchFit(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    if (!IsHvorslev(A) && !IsBouwerRice(A))
        return TTest::SearchFit(A, AL, OptControl);
    TFitResult result;
    result.Analysis = A;
    result.Datalist = AL;
    QStringList messages;
    double K = NaN, intercept = NaN;
    if (AL && LineFit(A, AL, messages, K, intercept)) {
        const TMethodParam *k = AL->Param(0);
        result.Searched = true;
        result.FreeParams = {0, 1};
        // K is converted to the parameter's own unit here, so ApplyFit can store X without any
        // conversion. The intercept is a log10 value and is passed on as it is.
        result.X = {Convert(K, Units::m_s, k->ValueUnit()), intercept};
        result.StopReason = OptResConverged;
    }
    if (OptControl) {
        std::lock_guard lock(*OptControl);
        // The messages of an earlier run are removed first, so the list describes this fit alone.
        OptControl->SetStatusMessages({});
        for (const QString &message : messages)
            OptControl->AddStatusMessage(message);
        // Only a line that gave a conductivity counts as converged.
        OptControl->StopReason = result.StopReason;
    }
    return result;
}

// Stores the conductivity and the intercept that SearchFit put in X, in this order. The sizes are
// checked before either value is set, so a result that does not fit leaves both parameters as they
// were.
bool TSlugtest::ApplyFit(const TFitResult &Result, TOptControl *OptControl)
{
    if (!IsHvorslev(Result.Analysis) && !IsBouwerRice(Result.Analysis))
        return TTest::ApplyFit(Result, OptControl);
    // A failed line has given its messages already.
    if (!Result.Converged() || !Result.Datalist || Result.Datalist->ParamCount() < 2 || Result.X.size() < 2)
        return false;
    Result.Datalist->Param(0)->SetValue(Result.X[0]);
    Result.Datalist->Param(1)->SetValue(Result.X[1]);
    return true;
}

// The shared first half of GetLineParams and SetLineParams for Bouwer–Rice and Dagan: it checks
// the geometry, writes the statistics and returns what the conductivity formula needs. If it
// returns false, F has not been set.
bool TSlugtest::BouwerRiceLine(const TAnalysis *A, const TAnalysisDatalist *AL, double &rc, double &L, double &F)
{
    Stats.append(MethodName(A));
    double rw;
    if (!LineGeometryUsable(A, AL, rc, rw, L))
        return false;
    F = LineFitConductivity(A, AL, L, rw, true);
    Stats.append(Format("r(w) [m]=%.3f", {rw}));
    return true;
}

// Turns the stored parameters back into the line the chart draws: log10 head = ax · time + bx,
// with time in the test's unit. The statistics are started anew on each call, even if it then
// fails.
bool TSlugtest::GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx)
{
    Stats.clear();
    if (!A || !AL || A->TimeDrawdown() || AL->Mtx().rows() <= 1 || AL->ParamCount() < 2)
        return false;
    // A slope per second becomes one per test time unit.
    const double perTestTime = Convert(1.0, FUnit_T, Units::s);
    // Only the straight-line methods hold a conductivity as their first
    // parameter; the type-curve methods hold a transmissivity there.
    if (!IsHvorslev(A) && !IsBouwerRice(A))
        return false;
    const double K = AL->Param(0)->ValueAs(Units::m_s);
    double rc, rw, L;
    if (IsHvorslev(A)) {
        Stats.append(MethodName(A));
        // For Hvorslev ax and bx are written even when the geometry is incomplete, so a caller
        // must look at the result before using them; GetTimeDrawdowns replaces them by NaN in that
        // case.
        const bool result = GetWellGeometry(WellOf(AL), rc, rw, L, A);
        const double T0 = LineConductivity(rc, std::log(L / rw), L, K);
        // With T0 = 100 s and a test in minutes the slope is -0.4318 / 100 · 60 = -0.259 per
        // minute.
        ax = Log10Of037 / T0 * perTestTime;
        bx = AL->Param(1)->Value();
        return result;
    }
    double F;
    if (IsBouwerRice(A)) {
        if (!BouwerRiceLine(A, AL, rc, L, F))
            return false;
        // T0 = rc²·F / (2·L·K) has the form of the conductivity formula.
        const double T0 = LineConductivity(rc, F, L, K);
        ax = Log10Of037 / T0 * perTestTime;
        bx = AL->Param(1)->Value();
        return true;
    }
    return false;
}

// The reverse of GetLineParams, for a line given by slope and intercept. Both parameters are set
// only after slope and geometry have passed, so a refused line leaves the earlier values in place.
bool TSlugtest::SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx)
{
    if (!A || !AL || AL->ParamCount() < 2)
        return false;
    // The slope is per test time unit, so the time lag comes out in that unit and is converted
    // afterwards: -0.259 per minute gives 1.667 min, which is 100 s. A slope of 0 gives an
    // infinite time lag and is refused below.
    const double T0 = Convert(Log10Of037 / ax, FUnit_T, Units::s);
    // A line that does not fall has no time lag; it would give a negative or
    // infinite conductivity.
    if (!(T0 > 0) || !std::isfinite(T0))
        return false;
    double rc, rw, L;
    double F;
    if (IsBouwerRice(A)) {
        if (!BouwerRiceLine(A, AL, rc, L, F))
            return false;
        TMethodParam *k = AL->Param(0);
        k->SetValue(Convert(LineConductivity(rc, F, L, T0), Units::m_s, k->ValueUnit()));
        AL->Param(1)->SetValue(bx);
        return true;
    }
    if (IsHvorslev(A)) {
        if (!GetWellGeometry(WellOf(AL), rc, rw, L, A))
            return false;
        TMethodParam *k = AL->Param(0);
        k->SetValue(Convert(LineConductivity(rc, std::log(L / rw), L, T0), Units::m_s, k->ValueUnit()));
        AL->Param(1)->SetValue(bx);
        return true;
    }
    return false;
}

bool TSlugtest::GetTimeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TVec &thetime, TVec &sobs, TVec &scals,
                                 QStringList *Log)
{
    // The line methods carry no model heads: their model is the line the
    // chart draws through the normalised heads (the data set then holds
    // h/h0), so the model values are read from it at the data's times.
    if (!A || !AL || A->TimeDrawdown() || (!IsHvorslev(A) && !IsBouwerRice(A)))
        return TTest::GetTimeDrawdowns(A, AL, thetime, sobs, scals, Log);
    if (CountRowsInUse(AL) < 2)
        return false;
    RowsInUse(*AL, thetime, sobs);
    // The observed values come in the test's length unit times its factor
    // to metres; the line's values take the same factor, so that both read
    // alike wherever they are shown.
    const double fT = Convert(1.0, FUnit_T, Units::s);
    const double fL = Convert(1.0, FUnit_L, Units::m);
    double ax = NaN, bx = NaN;
    // Without a usable line the model values become NaN, yet the call still succeeds and delivers
    // the observed values.
    if (!GetLineParams(A, AL, ax, bx))
        ax = bx = NaN;
    scals.resize(thetime.size());
    // The times are in seconds while ax is per test time unit, hence the division by fT. For a
    // test in minutes with ax = -0.01 and bx = 0, a time of 600 s counts as 10 and gives 10^-0.1 =
    // 0.794, before the length factor.
    for (Eigen::Index i = 0; i < thetime.size(); ++i)
        scals[i] = std::pow(10.0, ax * (thetime[i] / fT) + bx) * fL;
    return true;
}

// ---------------------------------------------------------------------------
// Unit changes

void TSlugtest::RefreshAfterConversion()
{
    FWaterlevel->RefreshMTX(FGlobalCorrections.get());
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->UpdateDataForTimeLimits();
}

// The factor is taken from FUnit_T while that still holds the old unit, so it has to come before
// the call of the base class. From minutes to seconds it is 60, and a point at 10 moves to 600.
void TSlugtest::ConvertTime(TConvType NewTime)
{
    const double f = Convert(1.0, FUnit_T, NewTime);
    FWaterlevel->Filter()->ConvertTime(NewTime);
    ScaleDatapoints(*FWaterlevel, f, true);
    for (TObject *c : *FWaterlevel->Corrections())
        static_cast<TDataCorrection *>(c)->ConvertTime(NewTime);
    TTest::ConvertTime(NewTime);
    // The analyses' matrices hold times too: they follow the new unit as the
    // series does.
    RefreshAfterConversion();
}

void TSlugtest::ConvertLength(TConvType NewLength)
{
    const double f = Convert(1.0, FUnit_L, NewLength);
    FWaterlevel->Filter()->ConvertLength(NewLength);
    ScaleDatapoints(*FWaterlevel, f, false);
    // Static level and start level take the same factor, so the initial change keeps its physical
    // size: 3.2 m and 2.7 m become 320 cm and 270 cm, and 0.5 m becomes 50 cm. A missing level is
    // NaN and stays so.
    FWaterlevel->SetStaticWaterlevel(FWaterlevel->StaticWaterlevel() * f);
    FWLt0 *= f;
    for (TObject *c : *FWaterlevel->Corrections())
        static_cast<TDataCorrection *>(c)->ConvertLength(NewLength);
    TTest::ConvertLength(NewLength);
    RefreshAfterConversion();
}

QString TSlugtest::StandardWLReportTitle() const
{
    return QCoreApplication::translate("TSlugtest", "Slug Test - Water Level Data");
}

bool TSlugtest::ContainsObject(const TObject *AObject) const
{
    return TTest::ContainsObject(AObject) || (AObject && AObject == FWaterlevel.get());
}

// ---------------------------------------------------------------------------
// Record

void TSlugtest::Write(TStream &S) const
{
    TTest::Write(S);
    S.WriteDouble(FWLt0);
    FWaterlevel->WriteData(S);
}

void TSlugtest::Read(TStream &S)
{
    TTest::Read(S);
    FWLt0 = S.ReadDouble();
    // The series is a new object, so it has to be bound and its matrix built before the analyses
    // are pointed to it and filter their rows.
    FWaterlevel = std::make_unique<TTimeWaterlevel>(Blank);
    FWaterlevel->ReadData(S);
    BindWaterlevel();
    FWaterlevel->RefreshMTX(FGlobalCorrections.get());
    for (int i = 0; i < FAnalysisList->Count(); ++i) {
        Analysis(i)->SetWaterlevelData(FWaterlevel.get());
        Analysis(i)->UpdateDataForTimeLimits();
    }
    // Comes last, when the series and the analyses are complete.
    if (FileVersionMajor == 5)
        UpgradeLegacyCharts();
}

// ---------------------------------------------------------------------------
// Specific yield of the sand pack

void TSlugtest::UpdateSyDialog(TSyDialogData &Data)
{
    const QString none = QStringLiteral("-");
    Data.HeadInitalChange = Data.Hl = Data.SY = Data.Reff = none;
    Data.Reason.clear();
    // A volume its rule refuses gives no results (the dialog says why
    // beside the field).
    double typed = NaN;
    if (!TryStrToFloat(Data.SlugVolText, typed) || std::isnan(typed) || !ValueRule("slug.volume").Range.Contains(typed))
        return;
    const TWell *W = FWaterlevel->Well();
    if (!W) {
        Data.Reason = tr("Please set the Test Well for the Slug Test!");
        return;
    }
    const QString check = tr("Please check slug volume, line fit and well geometry.");
    const double V = Convert(typed, FlowVolumeUnit(FUnit_Dis), Units::m3);
    // The height of the fit line at time 0, in the test's length unit: an intercept of -0.301
    // gives 0.5. It is converted to metres only for the estimate.
    const double Hl = std::pow(10.0, Data.FitIntercept);
    const TSandPackEstimate e =
        EstimateSandPack(V, W->ScreenRadius(), W->BoringRadius(), Convert(Hl, FUnit_L, Units::m));
    const double H0 = Convert(e.H0, Units::m, FUnit_L);
    const double Reff = Convert(e.Reff, Units::m, FUnit_L);
    if (!std::isfinite(H0) || !std::isfinite(Hl) || !std::isfinite(e.Sy)) {
        Data.Reason = tr("The specific yield cannot be computed from the slug volume, the fit line and the radii of "
                         "the screen and the borehole.") +
                      QLatin1Char(' ') + check;
        return;
    }
    const QString unit = QStringLiteral(" ") + StrLength();
    Data.HeadInitalChange = FormatFloat("0.###", H0) + unit;
    Data.Hl = FormatFloat("0.###", Hl) + unit;
    // A specific yield outside 0 to 100 % and the radius it would give are
    // not shown as results; the reason is: a desaturated length above the
    // head change the volume gives (a small volume) or a yield above 100 %.
    if (SpecificYieldPossible(e.Sy) && std::isfinite(Reff)) {
        Data.SY = FormatFloat("0.##", e.Sy * 100) + QStringLiteral(" %");
        Data.Reff = FormatFloat("0.###", Reff) + unit;
    } else if (Hl >= H0) {
        Data.Reason = tr("The length of the desaturated sand pack exceeds the theoretical head change.") +
                      QLatin1Char(' ') + check;
    } else {
        Data.Reason = tr("The specific yield of the sand pack (%1 %) does not lie between 0 and 100 %.")
                          .arg(FormatFloat("0.##", e.Sy * 100)) +
                      QLatin1Char(' ') + check;
    }
}

// Stops the dialog from closing on a volume and line that give no possible effective radius; if
// that radius is not to be used, nothing is checked. CanClose is only ever set to false here, so
// the caller has to start it as true.
void TSlugtest::CheckSandPackDesaturation(TSyDialogData &Data, bool &CanClose)
{
    if (!Data.UseREffec)
        return;
    const QString title = tr("Invalid Result");
    // Missing or incomputable data are thrown so that they share one exit: the handler below shows
    // the text and keeps the dialog open.
    try {
        double V = NaN;
        if (!TryStrToFloat(Data.SlugVolText, V)) {
            Prompts().MessageDlg(tr("The slug volume is not valid."), TMsgDlgType::mtWarning, mbOK, title);
            CanClose = false;
            return;
        }
        const TWell *W = FWaterlevel->Well();
        if (!W)
            throw EMathError(QStringLiteral("The slug test has no test well."));
        const double rs = W->ScreenRadius();
        // The theoretical head change is the slug volume over the cross-section of the screen:
        // 0.002 m³ in a screen of 0.05 m radius gives 0.002 / 0.00785 = 0.255 m. A radius of 0
        // gives no finite height and is refused below.
        const double H0 = Convert(Convert(V, FlowVolumeUnit(FUnit_Dis), Units::m3) / (std::numbers::pi * rs * rs),
                                  Units::m, FUnit_L);
        const double Hl = std::pow(10.0, Data.FitIntercept);
        if (!std::isfinite(H0) || !std::isfinite(Hl))
            throw EMathError(QStringLiteral("The head changes cannot be computed from the slug volume, the fit "
                                            "line and the screen radius."));
        if (Hl >= H0) {
            Prompts().MessageDlg(tr("The length of the desaturated sand pack exceeds the theoretical head change.") +
                                     LineBreak + tr("Please check slug volume, line fit and well geometry."),
                                 TMsgDlgType::mtWarning, mbOK, title);
            CanClose = false;
            return;
        }
        const TSandPackEstimate e = EstimateSandPack(Convert(V, FlowVolumeUnit(FUnit_Dis), Units::m3), rs,
                                                     W->BoringRadius(), Convert(Hl, FUnit_L, Units::m));
        if (!std::isfinite(e.Sy))
            throw EMathError(QStringLiteral("The specific yield cannot be computed from the slug volume, the fit "
                                            "line and the radii of the screen and the borehole."));
        if (!SpecificYieldPossible(e.Sy) || !std::isfinite(e.Reff)) {
            Prompts().MessageDlg(
                tr("The specific yield of the sand pack (%1 %) does not lie between 0 and 100 %.")
                        .arg(FormatFloat("0.##", e.Sy * 100)) +
                    LineBreak + tr("Please check slug volume, line fit and well geometry."),
                TMsgDlgType::mtWarning, mbOK, title);
            CanClose = false;
        }
    } catch (const std::exception &e) {
        Prompts().MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtWarning, mbOK, title);
        CanClose = false;
    }
}

// Runs the dialog for the specific yield and stores its result in the active analysis. The dialog
// works on the copy D; the settings are written only after it has been accepted, so cancelling
// changes nothing.
bool TSlugtest::CalculateEffectiveRadius()
{
    // Returns false itself, so that a refusal is a single return statement.
    auto refuse = [](const QString &title, const QString &text) {
        Prompts().MessageDlg(text, TMsgDlgType::mtWarning, mbOK, title);
        return false;
    };
    const TWell *W = FWaterlevel->Well();
    if (!W)
        return refuse(tr("Please set the Test Well for the Slug Test!"),
                      tr("Select the test well in the wells table on the slug test tab."));
    const QString enterValue = tr("Please enter the value in the wells table on the slug test tab.");
    if (std::isnan(W->BoringRadius()) || W->BoringRadius() == 0)
        return refuse(Format(tr("Borehole radius of \"%s\" missing"), {W->Name()}), enterValue);
    if (std::isnan(W->ScreenRadius()) || W->ScreenRadius() == 0)
        return refuse(Format(tr("Screen radius of \"%s\" missing"), {W->Name()}), enterValue);
    TAnalysis *A = FActivAnalysis;
    if (!A || !A->BinkhorstSettings())
        return false;
    TBinkhorstSettings &settings = *A->BinkhorstSettings();

    TSyDialogData D;
    D.SlugVolText = std::isnan(settings.SlugVol()) ? QString() : FloatToStr(settings.SlugVol());
    D.UseREffec = settings.UseRadiusEffec();
    D.UseBoreholeR = settings.UseBoreholeRadius();
    D.ShowInReport = settings.ShowInReport();

    // The first point is the initial change at time 0, then (time, change of
    // the water level) of every row of the series.
    const TMtx &m = FWaterlevel->MTX();
    // This point is added even without data, so the list of points is never empty; its change may
    // then be 0, which the logarithmic axis skips.
    D.Points.push_back({0, InitalChange()});
    for (Eigen::Index i = 0; i < m.rows() && m.cols() > 2; ++i)
        D.Points.push_back({m(i, 0), m(i, 2)});
    D.LeftAxisCaption = QCoreApplication::translate("TDlgCalculateSy", "Change in WL [%1]").arg(StrLength());
    // The logarithmic axis shows the positive changes only.
    double smallest = NaN, largest = NaN;
    for (const TDblPoint &p : D.Points) {
        if (p.Y > 0 && std::isfinite(p.Y)) {
            smallest = std::isnan(smallest) ? p.Y : std::min(smallest, p.Y);
            largest = std::isnan(largest) ? p.Y : std::max(largest, p.Y);
        }
    }
    if (!std::isnan(smallest)) {
        D.LeftAxisMin = DecadeFloor(smallest);
        D.LeftAxisMax = DecadeCeil(largest);
    }
    D.TopAxisCaption = QCoreApplication::translate("TDlgCalculateSy", "Time [%1]").arg(StrTime());
    if (m.rows() > 0 && std::isfinite(m(m.rows() - 1, 0)) && m(m.rows() - 1, 0) > 0) {
        static constexpr std::array<double, 5> Mantissas{1, 2, 3, 5, 7};
        D.TopAxisMax = RoundUpToMantissa(m(m.rows() - 1, 0), Mantissas);
    }
    // If no limits are stored, the two lines start at 10 % and 90 % of the time axis: 5 and 45 on
    // an axis that ends at 50.
    D.MinLine = std::isnan(settings.TimeMin()) ? 0.1 * D.TopAxisMax : settings.TimeMin();
    D.MaxLine = std::isnan(settings.TimeMax()) ? 0.9 * D.TopAxisMax : settings.TimeMax();
    D.FitSlope = settings.AX();
    D.FitIntercept = settings.BX();
    D.SlugVolLabel = QCoreApplication::translate("TDlgCalculateSy", "Slug volume [%1]")
                         .arg(ConvTypeToDescription(FlowVolumeUnit(FUnit_Dis)));
    D.OnChange = [this](TSyDialogData &data) { UpdateSyDialog(data); };
    // The held text is captured by value, because the field in the dialog data changes as the user
    // types. The rule for the volume is checked first and applies even if the effective radius is
    // not used.
    D.OnCloseQuery = [this, held = D.SlugVolText](TSyDialogData &data) {
        // A slug volume outside its rule is refused by name and range, and
        // the field shows the volume held again.
        double typed = NaN;
        if (TryStrToFloat(data.SlugVolText.trimmed(), typed)) {
            const QString problem = ValueRuleProblem("slug.volume", data.SlugVolLabel, data.SlugVolText, typed);
            if (!problem.isEmpty()) {
                data.SlugVolText = held;
                Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
                return false;
            }
        }
        bool canClose = true;
        CheckSandPackDesaturation(data, canClose);
        return canClose;
    };
    // Called once by hand, so that the results already match the stored values when the dialog
    // opens.
    UpdateSyDialog(D);

    TCalculateSyDialog *dialog = CalculateSyDialog();
    if (!dialog || !dialog->Execute(D))
        return false;

    double volume = NaN;
    if (!TryStrToFloat(D.SlugVolText, volume))
        volume = NaN;
    if (ValueRule("slug.volume").Range.Contains(volume))
        settings.SetSlugVol(volume);
    settings.SetTimeMin(D.MinLine);
    settings.SetTimeMax(D.MaxLine);
    settings.SetAX(D.FitSlope);
    settings.SetBX(D.FitIntercept);
    settings.SetUseRadiusEffec(D.UseREffec);
    settings.SetUseBoreholeRadius(D.UseBoreholeR);
    settings.SetShowInReport(D.ShowInReport);

    // The range between the two lines becomes the data range of the analysis: the times before and
    // after it are excluded. The rules the data set had before are discarded.
    if (D.TimeRange && A->ActiveList()) {
        double lo = D.MinLine, hi = D.MaxLine;
        if (FUnit_T == Units::s) {
            // In seconds the limits are rounded to hundredths: 12.3456 becomes 1235 / 100 = 12.35.
            // Other units keep the exact position, since a hundredth is a much coarser step there.
            lo = RoundHalfEven(lo * 100) / 100.0;
            hi = RoundHalfEven(hi * 100) / 100.0;
        }
        TMRVObjectlist &rules = A->ActiveList()->Rules();
        rules.Clear();
        rules.Add(std::make_unique<TExcludeRule>(0, lo));
        rules.Add(std::make_unique<TExcludeRule>(hi, D.TopAxisMax));
        // The new rules show in the rows only after the matrix has been rebuilt.
        A->RefreshMtx(A->ActiveList());
    }
    return true;
}

void RegisterSlugtestClasses()
{
    RegisterStreamClass<TSlugtest>(QStringLiteral("Read"), QStringLiteral("Write"));
}

// Takes the start level from imported data: the first point at time 0 supplies FWLt0 if its level
// passes the check against the static level. The static level is set in any case, even if the
// start level is then refused. An empty text means no objection, but also that there was no usable
// point at time 0; FWLt0 then keeps its former value.
QString TSlugtest::TakeImportedLevelAtStart(double staticBefore, const QString &field)
{
    FWaterlevel->SetStaticWaterlevel(staticBefore);
    const TDatapoint *start = nullptr;
    for (int i = 0; i < FWaterlevel->Count() && !start; ++i)
        if (const TDatapoint *point = FWaterlevel->Point(i); point && point->X() == 0)
            start = point;
    if (!start || std::isnan(start->Y()))
        return {};
    const QString problem = SlugStartLevelProblem(field, FloatToStr(start->Y()), start->Y(), staticBefore);
    if (problem.isEmpty())
        FWLt0 = start->Y();
    return problem;
}
