// Values that some methods derive beside their fitted parameters (the
// wellbore storage of Papadopulos–Cooper and its split after Agarwal, the
// conductivity of the high-conductivity slug method, the effective casing
// radius of a drained sand pack), the b-value check of partially penetrating
// wells, and the advanced settings of single methods.
#include <QCoreApplication>
#include <cmath>
#include <limits>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/analysis_dialogs.h"
#include "analysis/analysis_settings.h"
#include "analysis/slugtest.h"
#include "analysis/specific_yield.h"
#include "analysis/test_obj.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/units.h"
#include "model/value_rules.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/prompts.h"
#include "solutions/hemker_solution.h"
#include "solutions/method.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/wellbore_methods.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A value that came out infinite or undefined counts as missing.
double FiniteOrNaN(double v) { return std::isfinite(v) ? v : NaN; }

// Gives null when the data set, its series or the series' well is absent, so callers need only one
// test.
const TWell *WellOfData(const TAnalysisDatalist *AL)
{
    return AL && AL->Datalist() ? AL->Datalist()->Well() : nullptr;
}

} // namespace

// Computes the dimensionless wellbore storage rc² / (2 rw² S) from the first data set, whose
// second parameter is read as the storage coefficient. With rc = rw = 0.1 and S = 0.001 the result
// is 0.01 / (2 · 0.01 · 0.001) = 500. A zero S or screen radius ends as NaN instead of infinity.
double TAnalysis::GetPapaCD() const
{
    if (!MethodIs<TPapadopulos>() || Count() == 0)
        return NaN;
    const TAnalysisDatalist *AL = Datalist(0);
    const TWell *well = WellOfData(AL);
    if (!well || AL->ParamCount() < 2)
        return NaN;
    const double rw = well->ScreenRadius();
    const double rc = well->CasingRadius();
    const double S = AL->Param(1)->Value();
    return FiniteOrNaN(rc * rc / (2 * rw * rw * S));
}

// Solves CDA = CD · exp(-2 sigma) for sigma, with CD from GetPapaCD. For CD = 500 and CDA = 50
// this gives ln(10) / 2, about 1.15. CDA must be positive for a finite result.
double TAnalysis::GetAgarwalSigma(double CDA) const
{
    const double cd = GetPapaCD();
    return std::isnan(cd) ? NaN : std::log(cd / CDA) / 2;
}

// The inverse of GetAgarwalSigma: CD = 500 and sigma = 1.15 lead back to about 50. The dialog uses
// the pair to derive either value from the other.
double TAnalysis::GetAgarwalCD(double Sigma) const
{
    const double cd = GetPapaCD();
    return std::isnan(cd) ? NaN : cd / std::exp(2 * Sigma);
}

// Works in metres and seconds throughout and converts only the finished conductivity to the test's
// unit. NaN stands for a different method, a test that is no slug test, or a missing well or
// parameter.
double TAnalysis::GetHighKValue() const
{
    const auto *slug = dynamic_cast<const TSlugtest *>(fTest);
    if (!MethodIs<THighK>() || !slug || Count() == 0)
        return NaN;
    const TAnalysisDatalist *AL = Datalist(0);
    const TWell *well = slug->Waterlevel() ? slug->Waterlevel()->Well() : nullptr;
    if (!well || AL->ParamCount() < 2)
        return NaN;
    const double tDt = AL->Param(0)->Value(); // per second
    const double CD = AL->Param(1)->Value();
    const double rc = well->CasingRadius();
    const double L = well->ScreenLength();
    const double rw = well->ScreenRadius();
    double F;
    if (FMethAssumption->AquiferType() == atConfined) {
        // This is the inverse hyperbolic sine of L / (2 rw). A screen of 2 m with a radius of 0.1
        // m gives x = 10 and F of about 3.0; with tDt = 0.5, rc = 0.05 and CD = 0.5, K is then
        // about 0.0019 m/s.
        const double x = L / (2 * rw);
        F = std::log(x + std::sqrt(x * x + 1));
    } else {
        F = slug->GetBouwerRiceValue();
    }
    const double K = tDt * rc * rc * F / (2 * L * CD);
    return FiniteOrNaN(Convert(K, Units::m_s, fTest->Unit_K()));
}

QString TAnalysis::GetHighK() const
{
    const double K = GetHighKValue();
    // An empty text tells the caller that there is no value to show. Past this point fTest is
    // known to exist, since GetHighKValue needs it.
    if (std::isnan(K))
        return {};
    return Format("K [%s] = ", {ConvTypeToDescription(fTest->Unit_K())}) + FormatFloat("0.00E-0", K);
}

// Returns a radius in metres, or NaN when the test, well, settings or slug volume don't allow one.
// Sy is written only when the sand-pack estimate runs, so the caller must initialise it.
double TAnalysis::GetBinkhorstEffectiveRadius(double &Sy) const
{
    const TDatalist *series = fTest && fTest->IsSlugtest() ? fTest->Waterlevel() : nullptr;
    const TWell *well = series ? series->Well() : nullptr;
    if (!well || !FBinkhorstSettings)
        return NaN;
    const double rw = well->ScreenRadius();
    if (!FBinkhorstSettings->UseRadiusEffec())
        return rw;
    // The slug volume and the head intercept of the fitted line in SI; the
    // sand-pack estimate does the rest.
    // A volume outside its rule (a file may hold one) gives no estimate.
    const double volume = FBinkhorstSettings->SlugVol();
    if (std::isnan(volume) || !ValueRule("slug.volume").Range.Contains(volume))
        return NaN;
    const double V = Convert(volume, FlowVolumeUnit(fTest->Unit_Dis()), Units::m3);
    // BX is the base-10 logarithm of the head in the test's length unit: BX = -0.3 stands for a
    // head of about 0.5 before the conversion to metres.
    const double H = Convert(std::pow(10.0, FBinkhorstSettings->BX()), fTest->Unit_L(), Units::m);
    const TSandPackEstimate e = EstimateSandPack(V, rw, well->BoringRadius(), H);
    Sy = e.Sy;
    return e.Reff;
}

QString TAnalysis::GetBinkhorstComment() const
{
    double Sy = NaN;
    const double radius = GetBinkhorstEffectiveRadius(Sy);
    if (std::isnan(radius))
        return {};
    const TConvType unitL = fTest->Unit_L();
    const QString unitText = ConvTypeToDescription(unitL);
    QString text = Format("Effective casing radius: %.3g %s   Specific yield: %.2f %%",
                          {Convert(radius, Units::m, unitL), unitText, Sy * 100});
    if (FBinkhorstSettings->UseBoreholeRadius()) {
        // A radius that is not NaN already implies a test, a water level series and its well, so
        // they are not tested again here.
        const TWell *well = fTest->Waterlevel()->Well();
        text += Format("   Intake radius: %.3g %s", {Convert(well->BoringRadius(), Units::m, unitL), unitText});
    }
    return text;
}

// Returns true without touching Message when the data set has no well to check. A missing aquifer
// thickness is reported first, because the b value can't be judged without it.
bool TAnalysis::CheckWellBValues(const TAnalysisDatalist *AL, QString &Message) const
{
    const double thickness = fTest ? fTest->Thickness() : NaN;
    // The negated comparison also catches NaN, which stands for a missing test or thickness.
    if (!(thickness > 0)) {
        Message = QStringLiteral(
            "[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.");
        return false;
    }
    const TWell *well = WellOfData(AL);
    if (!well)
        return true;
    bool ok = true;
    if (!(well->BValue() > 0)) {
        Message = QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %1 is 0. "
                                 "Enter a b value in the <Pumping Test> tab.")
                      .arg(well->Name());
        ok = false;
    }
    // The thickness is taken in metres here to match the well's b value, whatever length unit the
    // test uses.
    if (fTest->ThicknessInMeter() < well->BValue()) {
        Message = QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %1 is "
                                 "greater than the aquifer thickness.")
                      .arg(well->Name());
        ok = false;
    }
    return ok;
}

// Stops at the first data set that fails, so Message describes that one. An analysis without data
// sets passes, and its thickness is not examined.
bool TAnalysis::CheckWellBValues(QString &Message) const
{
    for (int i = 0; i < Count(); ++i)
        if (!CheckWellBValues(Datalist(i), Message))
            return false;
    return true;
}

bool TAnalysis::MethodHoldsFor(const TAnalysisDatalist *AL) const
{
    // The rule is the method's: a straight-line analysis or the time-drawdown
    // view keeps the method of the catalogue chosen before, but does not use
    // it, and holds for every well.
    if (!FMethod || !FMethod->PumpedWellOnly() || !fTest || !fTest->IsPumptest() || IsLegacy() || FTimeDrawdown)
        return true;
    // The solutions of the pumped well's own drawdown read the first pumping
    // well's rates and the radii of the data set's well.
    const TMRVObjectlist *discharge = fTest->DischargeList();
    // Only the first discharge series counts. Wells are compared by address, so a different well
    // with the same name doesn't qualify; without a first pumping well no data set does.
    const auto *first =
        discharge && discharge->Count() > 0 ? static_cast<const TDatalist *>(discharge->Items(0)) : nullptr;
    const TWell *pumped = first ? first->Well() : nullptr;
    return pumped && WellOfData(AL) == pumped;
}

// An analysis without data sets passes.
bool TAnalysis::MethodHoldsForAll() const
{
    for (int i = 0; i < Count(); ++i)
        if (!MethodHoldsFor(Datalist(i)))
            return false;
    return true;
}

QString TAnalysis::PumpedWellOnlyText()
{
    return QCoreApplication::translate("TAnalysis", "This analysis method is available for a single pumping well only.");
}

bool TAnalysis::ShowMoreParams()
{
    if (MethodIs<TPapadopulos>()) {
        TSkinEdit dlg;
        dlg.PapaCDLabel = QStringLiteral("CD(PC): ") + FormatFloat("0.00E-0", GetPapaCD());
        dlg.Calculate = FPapaCalculate;
        dlg.CD = FloatToStr(FPapaCDA);
        dlg.SF = FloatToStr(FPapaSF);
        dlg.ShowInReport = FPapaShowInReport;
        // The two functions let the dialog recompute one value while the user edits the other,
        // without changing the analysis.
        dlg.GetSigmaValue = [this](double CDA) { return GetAgarwalSigma(CDA); };
        dlg.GetCDValue = [this](double Sigma) { return GetAgarwalCD(Sigma); };
        if (!AnalysisDialogs().ExecuteSkin(dlg))
            return false;
        // A choice beyond the last known mode is ignored and the stored one kept.
        if (dlg.Calculate <= pcCalcWellbore)
            FPapaCalculate = dlg.Calculate;
        double v;
        // Text that is not a finite number leaves the stored value in place; the other fields are
        // still taken over.
        if (TryStrToFloat(dlg.CD, v) && std::isfinite(v))
            FPapaCDA = v;
        if (TryStrToFloat(dlg.SF, v) && std::isfinite(v))
            FPapaSF = v;
        FPapaShowInReport = dlg.ShowInReport;
        return true;
    }
    if (auto *hemker = dynamic_cast<THemker *>(FMethod)) {
        if (!FActiveList || !fTest)
            return false;
        QList<TWell *> wells;
        if (const TVXObjectList *list = fTest->WellList())
            for (int i = 0; i < list->Count(); ++i)
                if (auto *well = list->ItemAs<TWell>(i))
                    wells.append(well);
        // The shared prototype first takes this analysis's layers, so that
        // the data set's parameters fit them, then its values.
        SyncMLMethod(false);
        hemker->SetConceptModelFromParamslist(&FActiveList->MethodParams());
        // The dialog works on the analysis's own settings object, which receives a copy of the
        // shared model. The copy must come after the two steps above, or it would carry layers or
        // values from elsewhere.
        hemker->ReadModel([this](const THemkerSolution &model) { HS()->Assign(&model); });
        FHS->SetOnApply([this](TObject *Sender) { OnApplyMLSettings(Sender); });
        const bool ok = FHS->Edit(fTest->Unit_Tra(), fTest->Unit_T(), wells);
        // The layers are synchronised in the other direction only after confirmation; Apply goes
        // through OnApplyMLSettings instead.
        if (ok)
            SyncMLMethod(true);
        return ok;
    }
    Prompts().MessageDlg(QCoreApplication::translate("TAnalysis", "For this method no advanced settings available"),
                         TMsgDlgType::mtInformation, mbOK);
    return false;
}
