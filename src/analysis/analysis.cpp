/*
 * Holds one analysis of a pumping or slug test: a list of data sets, each tying a measured series
 * to its own copy of the method's parameters and to a matrix of the values to plot or fit. Data
 * sets enter through AddData and leave through RemoveData or the Forget methods; RefreshMtx
 * rebuilds their matrices when limits, derivative settings or measurements change. The axis range
 * queries read these matrices or, in dimensionless mode, values computed from them. Unit
 * conversions run while the test still has its old units, because several of them read the old
 * unit from the test. One parameters window is shared by the analyses and is updated only while it
 * shows this one.
 */
#include "analysis/analysis.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/analysis_settings.h"
#include "analysis/test_obj.h"
#include "model/data_series.h"
#include "model/units.h"
#include "model/status.h"
#include "model/water_level.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"
#include "solutions/flow_regimes.h"
#include "solutions/fracture_methods.h"
#include "solutions/hemker_solution.h"
#include "solutions/leaky_methods.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/typecurves.h"
#include "solutions/unconfined_methods.h"

namespace {

// Not owned, and null until one is set, so each use checks it first. The destructor of an analysis
// detaches itself from it.
TAnalysisParamsWindow *ParamsWindow = nullptr;

// Today as a day number without the time of day.
TDateTime Today() { return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

} // namespace

TAnalysisParamsWindow *AnalysisParamsWindow() { return ParamsWindow; }
void SetAnalysisParamsWindow(TAnalysisParamsWindow *window) { ParamsWindow = window; }

// ---------------------------------------------------------------------------
// Construction

TAnalysis::TAnalysis(TTest *ATest) : TMRVObjectlist(true)
{
    FFlowRegimes = std::make_unique<TFlowRegimes>();
    FShowDefaultTypecurves = DefaultShowDefaultTypecurves;
    FDerivSetting = std::make_unique<TDerivSetting>();
    FSameDeriv = true;
    FBinkhorstSettings = std::make_unique<TBinkhorstSettings>();
    FLegayMethodID = 0;
    FName = ATest && ATest->IsPrediction() ? QCoreApplication::translate("TAnalysis", "New Scenario")
                                           : QCoreApplication::translate("TAnalysis", "New analysis");
    FDate = Today();
    FTimeRange = trAll;
    // Without a test the analysis is set up like one of a slug test: the first slug method, with
    // the time-drawdown view switched on.
    const bool pumping = ATest && ATest->IsPumptest();
    FMethod = pumping ? PumpingMethod(0) : SlugMethod(0);
    FTimeDrawdown = !pumping;
    FMethAssumption = std::make_unique<TMethAssumption>();
    // The analysis works with its own assumptions, which start out equal to those of the chosen
    // method.
    FMethAssumption->Assign(&FMethod->Assumption());
    FActiveList = nullptr;
    FChartStream = std::make_unique<TMemoryStream>();
    fTest = ATest;
    FViewDataDerivation = false;
    FViewTypecurve = true;
    FViewData = true;
    FViewTypecurveDerivation = false;
    FMarkerSize = 7;
    FCommentFont = std::make_unique<TStreamFont>();
    FRecoveryOnly = false;
    FTypecurveList = std::make_unique<TTypecurveList>();
    FViewDischarge = false;
    FFillQ = false;
    FFillQColor = 0x00FF0000;
    FLineWidth = 3;
    FDrawWaterlevelLine = true;
    FDrawDatapoints = true;
    FDrawMeasuredData = false;
    FLeftAxisText = QStringLiteral("Drawdown");
    FTopAxisText = QStringLiteral("Time");
    FQAxisText = QStringLiteral("Discharge");
    // Both setters look at FMethod to pass the value on, so they may run only after the method has
    // been set above.
    SetFlowState(fsTransient);
    SetBlockGeometry(bgSlab);
    FOldParamsList = std::make_unique<TMRVObjectlist>(true);
    FPapaShowInReport = true;
    FPapaCDA = 100;
    FPapaSF = 5;
    FPapaCalculate = pcWellboreOnly;
}

// Makes none of the parts that the other constructor creates. They stay null until a loader fills
// them or CreateMissingParts makes the rest, and most methods use them without a check.
TAnalysis::TAnalysis(TBlank) : TMRVObjectlist(Blank) {}

TAnalysis::~TAnalysis()
{
    // The parameters window must not keep showing a freed analysis.
    if (ParamsWindow && ParamsWindow->Analysis() == this)
        ParamsWindow->SetAnalysis(nullptr);
    // With no active data set, Notify finds no match while the list is emptied, and does not hand
    // the role on to data sets that are about to go as well.
    FActiveList = nullptr;
    // Emptied here and not left to the base class, so that the items leave while Notify of this
    // class and the members it uses still exist.
    Clear();
}

std::unique_ptr<TAnalysis> TAnalysis::CreateOfSameClass(TTest *ATest) const
{
    return std::make_unique<TAnalysis>(ATest);
}

// The value is kept in the analysis under any method, but passed on only if the method is
// Moench's. A null FMethod fails the cast and is passed over as well.
void TAnalysis::SetBlockGeometry(TBlockGeometry v)
{
    FBlockGeometry = v;
    if (auto *moench = dynamic_cast<TMoenchDoublePorosity *>(FMethod))
        moench->SetBlockGeometry(v);
}

void TAnalysis::SetFlowState(TFlowState v)
{
    FFlowState = v;
    if (auto *moench = dynamic_cast<TMoenchDoublePorosity *>(FMethod))
        moench->SetFlowState(v);
}

// Makes the solution on first use. Const queries therefore test FHS directly: asking about wells
// must not create a solution.
THemkerSolution *TAnalysis::HS()
{
    if (!FHS)
        FHS = THemkerSolution::CreateWithData();
    return FHS.get();
}

// ---------------------------------------------------------------------------
// Data sets

TAnalysisDatalist *TAnalysis::Datalist(int index) const { return ItemAs<TAnalysisDatalist>(index); }

// Keeps FActiveList from pointing at an item that has left the list. The item is only compared by
// address here, never read.
void TAnalysis::Notify(TObject *item, TListNotification action)
{
    TMRVObjectlist::Notify(item, action);
    // The item has already left the list: data set 0 (if any) takes over.
    if (action != TListNotification::lnAdded && item == FActiveList)
        FActiveList = Count() > 0 ? Datalist(0) : nullptr;
}

// Compares addresses, not contents, and gives -1 when nothing matches. A null argument finds the
// first data set that has no series linked.
int TAnalysis::IndexOfDatalist(const TDatalist *ADatalist) const
{
    for (int i = 0; i < Count(); ++i)
        if (Datalist(i)->Datalist() == ADatalist)
            return i;
    return -1;
}

void TAnalysis::ConvertMethodParamToTestUnit(TMethodParam *AParam) const
{
    if (!AParam || !fTest)
        return;
    AParam->ConvertUnit(fTest->Unit_L());
    AParam->ConvertUnit(fTest->Unit_T());
    AParam->ConvertUnit(fTest->Unit_Tra());
}

// Adds a series once and returns true only if it was new. The data set is completed before it
// joins the list: parameters are copied from the method and converted, kept values restored, then
// the matrix is brought up to date. A series already present changes nothing, but can still bring
// up the missing assignment warning at the end.
bool TAnalysis::AddData(TDatalist *ADatalist)
{
    bool added = false;
    if (IndexOfDatalist(ADatalist) < 0) {
        std::unique_ptr<TAnalysisDatalist> data =
            TAnalysisDatalist::CreateWithTimeLimits(ADatalist, FTimeRange, fTimeStart, fTimeEnd, FDerivSetting.get());
        TMRVObjectlist &params = data->MethodParams();
        // Without a method the data set starts with no parameters.
        const int count = FMethod ? FMethod->Count() : 0;
        for (int i = 0; i < count; ++i) {
            auto param = std::make_unique<TMethodParam>();
            param->Assign(FMethod->Param(i));
            ConvertMethodParamToTestUnit(param.get());
            TMethodParam *p = params.Add(std::move(param));
            // A straight-line analysis keeps transmissivity and storage
            // coefficient (and the time of Cooper–Jacob II), the shape to
            // which choosing the straight-line kind trims a data set.
            if (IsLegacy() && i == 1) {
                // In a Theis recovery the second parameter may take any value within a very wide
                // range and is hidden from the user.
                if (FLegayMethodID == LegacyMethod::TheisRecovery) {
                    p->SetMinValue(-1e30);
                    p->SetMaxValue(1e30);
                    p->SetVisible(false);
                } else if (FLegayMethodID == LegacyMethod::CooperJacob2) {
                    params.Add(std::make_unique<TMethodParam>(QStringLiteral("Time"), QStringLiteral("T"), 100, 1e-7,
                                                              1e30, fTest ? fTest->Unit_T() : Units::s, true));
                }
                // Ends the copy after the second parameter: of a method with five, a straight-line
                // analysis takes numbers 0 and 1, plus the added time for Cooper–Jacob II.
                break;
            }
        }
        // Values kept from an earlier data set of the series come back.
        for (int j = FOldParamsList->Count() - 1; j >= 0; --j) {
            // Runs backwards because Delete moves the later entries down. ConvertLength,
            // ConvertTime and ConvertTransmissivity empty this list, so a kept value is not
            // carried across such a change of units.
            const auto *old = FOldParamsList->ItemAs<TOldParam>(j);
            if (old && old->Datalist() == ADatalist) {
                old->AssignToADL(data.get());
                FOldParamsList->Delete(j);
            }
        }
        if (!IsLegacy() && FMethod) {
            // Comes after the kept values are restored, so that the parameters agree with the
            // present assumptions and not with those at the time of removal.
            FMethod->UpdateMethParams(params, *FMethAssumption);
            // The data set was created with time limits and derivative settings only. Recovery
            // data also need the discharge, and slug data may need h/h0, which RefreshMtx takes
            // care of.
            if (FRecoveryOnly || (fTest && fTest->IsSlugtest()))
                RefreshMtx(data.get());
        }
        // Ownership passes to the list and the local pointer is empty from here on, so all work on
        // the new data set has to come before.
        Add(std::move(data));
        added = true;
        if (MethodInForceIs<THemker>())
            SyncLayers();
        // The data sets of a prediction share one set of parameters, so the new one takes the
        // values of data set 0, even over values just restored.
        if (IsPrediction())
            SyncParams(0);
        RebuildParamsWindow();
    }
    // Only the multi-layer method in force places wells in aquifers.
    if (MethodInForceIs<THemker>() && ADatalist) {
        const TWell *well = ADatalist->Well();
        if (HS()->GetAquiferIndexOfWell(well) < 0)
            Prompts().MessageDlg(UnassignedWellText(well),
                                 TMsgDlgType::mtWarning, mbOK,
                                 QCoreApplication::translate("TAnalysis", "Missing assignment"));
    }
    return added;
}

// Also drops entries that are not parameter snapshots. The loop runs backwards so that a deletion
// does not make it skip an entry.
void TAnalysis::PurgeOldParams(const TDatalist *ADatalist)
{
    for (int j = FOldParamsList->Count() - 1; j >= 0; --j) {
        const auto *old = FOldParamsList->ItemAs<TOldParam>(j);
        if (!old || old->Datalist() == ADatalist)
            FOldParamsList->Delete(j);
    }
}

// Unlike RemoveData this keeps no snapshot, so that nothing here still points to the series
// afterwards.
void TAnalysis::ForgetDatalist(const TDatalist *ADatalist)
{
    const int index = IndexOfDatalist(ADatalist);
    if (index >= 0)
        Delete(index);
    PurgeOldParams(ADatalist);
}

// Takes a series out but remembers its parameter values, which AddData restores if the series
// returns.
bool TAnalysis::RemoveData(TDatalist *ADatalist)
{
    const int index = IndexOfDatalist(ADatalist);
    if (index < 0)
        return false;
    // Older snapshots of the series go first, so that it has one at most. The new one must be
    // taken before Delete, which destroys the data set it copies from.
    PurgeOldParams(ADatalist);
    FOldParamsList->Add(std::make_unique<TOldParam>(Datalist(index)));
    Delete(index);
    RebuildParamsWindow();
    return true;
}

// Removes many series in one pass, with their snapshots, and rebuilds the window once at the end
// instead of once per series. Returns the number of data sets removed; snapshots are not counted.
int TAnalysis::ForgetSeries(const QSet<const TDatalist *> &ASeries)
{
    const int removed = DeleteIf([&ASeries](const TObject *item) {
        const TDatalist *series = static_cast<const TAnalysisDatalist *>(item)->Datalist();
        return series && ASeries.contains(series);
    });
    FOldParamsList->DeleteIf([&ASeries](const TObject *item) {
        const auto *old = dynamic_cast<const TOldParam *>(item);
        return !old || ASeries.contains(old->Datalist());
    });
    if (removed > 0)
        RebuildParamsWindow();
    return removed;
}

// Links the data sets to the test's series again after a record was read. In a pumping test each
// one looks up its series in AList, and a null list leaves all as they are. In a slug test AList
// is ignored, as every data set belongs to the single series of the test.
void TAnalysis::InitWaterlevelData(TVXObjectList *AList)
{
    if (fTest && fTest->IsPumptest()) {
        if (!AList)
            return;
        for (int i = Count() - 1; i >= 0; --i) {
            try {
                Datalist(i)->RelinkDatalist(*AList);
            } catch (const EListError &) {
                // A data set whose series cannot be found is dropped, since it has nothing to
                // show. The backward loop keeps the remaining indices valid.
                Delete(i);
            }
        }
    } else if (fTest) {
        SetWaterlevelData(fTest->Waterlevel());
    }
}

void TAnalysis::SetWaterlevelData(TDatalist *ADatalist)
{
    for (int i = 0; i < Count(); ++i)
        Datalist(i)->SetDatalist(ADatalist);
}

void TAnalysis::UpdateData(TDatalist *ADatalist)
{
    const int index = IndexOfDatalist(ADatalist);
    if (index >= 0)
        RefreshMtx(Datalist(index));
}

void TAnalysis::UpdateDataForTimeLimits()
{
    for (int i = 0; i < Count(); ++i)
        RefreshMtx(Datalist(i));
}

// A series that is not in the analysis leaves no data set active, so users of FActiveList must
// expect null.
void TAnalysis::SetActiveByDatalist(const TDatalist *ADatalist)
{
    const int index = IndexOfDatalist(ADatalist);
    FActiveList = index >= 0 ? Datalist(index) : nullptr;
}

// Rebuilds the matrix of one data set in one of three ways: recovery data worked out with the
// discharge, plain pumping data with derivative settings, or slug data, which a line fit turns
// into h/h0. A null data set or a missing test is ignored.
void TAnalysis::RefreshMtx(TAnalysisDatalist *AList)
{
    if (!AList || !fTest)
        return;
    if (fTest->IsPumptest()) {
        if (FRecoveryOnly) {
            TDatalist *discharge = nullptr;
            if (TMRVObjectlist *q = fTest->DischargeList(); q && q->Count() > 0)
                discharge = q->ItemAs<TDatalist>(0);
            // The discharge matrix is handed on by address below, so it must be up to date first.
            // Only the first discharge series counts; without one, null is passed.
            if (discharge)
                discharge->RefreshMTX();
            AList->UpdateMtx(FTimeRange, fTimeStart, fTimeEnd, true, discharge ? &discharge->MTX() : nullptr, false,
                             false, nullptr);
        } else {
            AList->UpdateMtx(FTimeRange, fTimeStart, fTimeEnd, false, nullptr, false, FSameDeriv,
                             FDerivSetting.get());
        }
    } else if (fTest->IsSlugtest()) {
        // Hvorslev and Bouwer–Rice fit a line to relative heads, except in the time-drawdown view,
        // which shows the heads as measured.
        const bool lineFit = (MethodIs<THvorslev>() || MethodIs<TBouwerRice>()) && !FTimeDrawdown;
        AList->UpdateMtx(FTimeRange, fTimeStart, fTimeEnd, false, nullptr, lineFit, FSameDeriv, FDerivSetting.get());
        if (lineFit) {
            // The sign is dropped, so a falling and a rising head scale alike: with an initial
            // change of -0.5, a value of 0.25 becomes 0.5.
            const double h0 = std::fabs(fTest->InitalChange());
            if (h0 > 0) {
                // The head becomes h/h0.
                TMtx m = AList->Mtx();
                // Divides what UpdateMtx has just produced. Repeating this step without that call
                // would scale the heads by h0 a second time.
                if (m.rows() > 0 && m.cols() > 1)
                    m.col(1) /= h0;
                AList->SetMtx(m);
            } else {
                AddStatusLine(QStringLiteral("[Error] - Initial change of WL is 0"));
            }
        }
    }
}

// Copies the parameter values of one data set to all the others by way of a temporary snapshot. An
// index out of range, as any is in an empty list, does nothing.
void TAnalysis::SyncParams(int SourceIndex)
{
    if (SourceIndex < 0 || SourceIndex >= Count())
        return;
    const TOldParam snapshot(Datalist(SourceIndex));
    for (int i = 0; i < Count(); ++i)
        if (i != SourceIndex)
            snapshot.AssignToADL(Datalist(i));
}

// Only the multi-layer method derives its parameters from the test's concept model; for other
// methods this does nothing.
void TAnalysis::InitTestData()
{
    if (!fTest)
        return;
    if (auto *hemker = dynamic_cast<THemker *>(FMethod))
        hemker->CreateParamsFromConceptModel(hemker, fTest->Unit_Tra(), fTest->Unit_T());
}

// Copies the first two columns of the rows whose column 3 is above zero. With the flags 1, 0, 1,
// 1, 0 the target ends up as 3 x 2. A source of fewer than four columns gives no rows. Source and
// target must be different matrices, as the target is resized before the source is read.
void TAnalysis::ExtractUsedRows(const TMtx *Source, TMtx *Target) const
{
    if (!Source || !Target)
        return;
    Target->resize(Source->rows(), 2);
    Eigen::Index n = 0;
    for (Eigen::Index r = 0; r < Source->rows(); ++r)
        if (Source->cols() > 3 && (*Source)(r, 3) > 0) {
            (*Target)(n, 0) = (*Source)(r, 0);
            (*Target)(n, 1) = (*Source)(r, 1);
            ++n;
        }
    // Cuts off the unused tail and keeps the rows already copied, which a plain resize would not
    // guarantee.
    Target->conservativeResize(n, 2);
}

// ---------------------------------------------------------------------------
// Wells

bool TAnalysis::WellIsUsed(const TWell *AWell) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TDatalist *series = Datalist(i)->Datalist(); series && series->Well() == AWell)
            return true;
    // A well can also be in use without a data set, by having a position in the multi-layer
    // solution.
    if (MethodIs<THemker>() && FHS && FHS->UsedWells())
        for (int i = 0; i < FHS->UsedWells()->Count(); ++i)
            if (FHS->UsedWell(i) && FHS->UsedWell(i)->Well() == AWell)
                return true;
    return false;
}

// Collects by the same two rules that WellIsUsed tests, so a change to one belongs in the other
// too.
void TAnalysis::AddUsedWells(TWellSet &AWells) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TDatalist *series = Datalist(i)->Datalist())
            AWells.insert(series->Well());
    if (MethodIs<THemker>() && FHS && FHS->UsedWells())
        for (int i = 0; i < FHS->UsedWells()->Count(); ++i)
            if (FHS->UsedWell(i))
                AWells.insert(FHS->UsedWell(i)->Well());
}

// Has to run while the wells' series still exist, because the well of each data set and snapshot
// is read through its series.
void TAnalysis::DeleteObjectsOfWells(const TWellSet &AWells)
{
    DeleteIf([&AWells](const TObject *item) {
        const TDatalist *series = static_cast<const TAnalysisDatalist *>(item)->Datalist();
        return series && AWells.contains(series->Well());
    });
    // Snapshots of the wells' series would outlive the series.
    FOldParamsList->DeleteIf([&AWells](const TObject *item) {
        const auto *old = dynamic_cast<const TOldParam *>(item);
        return !old || !old->Datalist() || AWells.contains(old->Datalist()->Well());
    });
    if (MethodIs<THemker>() && FHS && FHS->UsedWells())
        FHS->UsedWells()->DeleteIf([&AWells](const TObject *item) {
            const auto *position = dynamic_cast<const TWellPosition *>(item);
            return position && AWells.contains(position->Well());
        });
}

void TAnalysis::InitWells(const TVXObjectList *AWellList)
{
    if (MethodIs<THemker>())
        HS()->InitWells(AWellList);
}

// ---------------------------------------------------------------------------
// Ranges

namespace {

// The larger (or smaller) of two extremes; a NaN never wins over a number.
double Wider(double current, double v, bool largest)
{
    // NaN stands for "no value yet", and a NaN in v loses because comparisons with it are false.
    // Looking for the largest, NaN, 3, NaN, 5 gives 5.
    if (std::isnan(current))
        return v;
    return (largest ? v > current : v < current) ? v : current;
}

// The extreme of a value of every data set; NaN for no data sets.
template <class F> double DatalistExtreme(const TAnalysis &analysis, bool largest, F value)
{
    double result = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < analysis.Count(); ++i)
        result = Wider(result, value(*analysis.Datalist(i)), largest);
    return result;
}

} // namespace

// Only the requested one of the two vectors is computed. The zero for a data set without data
// takes part in the comparison: with values from 2 to 4 in one set and none in another, the
// smallest is 0 and the largest 4.
double TAnalysis::DimlessExtreme(bool time, bool largest) const
{
    double result = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < Count(); ++i) {
        TVec values;
        const bool has = time ? GetDimlessData(Datalist(i), &values, nullptr)
                              : GetDimlessData(Datalist(i), nullptr, &values);
        // A data set without dimensionless data counts as 0.
        double v = 0;
        if (has && values.size() > 0)
            v = largest ? values.maxCoeff() : values.minCoeff();
        result = Wider(result, v, largest);
    }
    return result;
}

// An empty analysis gives 1 here and 0 in MinTime, so that an axis still has a length.
double TAnalysis::MaxTime() const
{
    if (!FDimless)
        return MaxDiagnosticTime();
    return Count() == 0 ? 1 : DimlessExtreme(true, true);
}

double TAnalysis::MinTime() const
{
    if (!FDimless)
        return MinDiagnosticTime();
    return Count() == 0 ? 0 : DimlessExtreme(true, false);
}

double TAnalysis::MaxDrawdown() const
{
    if (Count() == 0)
        return 1;
    double result = FDimless ? DimlessExtreme(false, true)
                             : DatalistExtreme(*this, true, [](const TAnalysisDatalist &d) { return d.MaxDrawdown(); });
    if (fTest && fTest->IsSlugtest()) {
        const double h0 = fTest->InitalChange();
        // The axis of a slug test reaches at least the initial change: 0.4 with a change of 0.5
        // gives 0.5. The negated comparison is also true for a NaN result, which is then replaced.
        if (!(result >= h0) && !std::isnan(h0))
            result = h0;
    }
    return result;
}

// GreaterZero has no effect in dimensionless mode.
double TAnalysis::MinDrawdown(bool GreaterZero) const
{
    if (Count() == 0)
        return 0;
    if (FDimless)
        return DimlessExtreme(false, false);
    return DatalistExtreme(*this, false, [&](const TAnalysisDatalist &d) { return d.MinDrawdown(GreaterZero); });
}

// Prefers a positive start time. For data sets starting at 0, 5 and 30 the smallest is 0, so the
// search goes down from 30 and ends at 5. If no start is positive, the largest one is returned.
double TAnalysis::MinDiagnosticTime() const
{
    if (Count() == 0)
        return 0;
    auto start = [](const TAnalysisDatalist &d) { return d.MinTime(true); };
    const double smallest = DatalistExtreme(*this, false, start);
    const double largest = DatalistExtreme(*this, true, start);
    if (smallest > 0)
        return smallest;
    // The smallest positive start, searched down from the largest one.
    double result = largest;
    for (int i = 0; i < Count(); ++i) {
        const double v = Datalist(i)->MinTime(true);
        if (v > 0 && v < result)
            result = v;
    }
    return result;
}

double TAnalysis::MaxDiagnosticTime() const
{
    if (Count() == 0)
        return 1;
    return DatalistExtreme(*this, true, [](const TAnalysisDatalist &d) { return d.MaxTime(); });
}

double TAnalysis::MinDiagnosticDrawdown() const
{
    if (Count() == 0)
        return 0;
    return DatalistExtreme(*this, false, [](const TAnalysisDatalist &d) { return d.MinDiagnosticDrawdown(); });
}

double TAnalysis::MaxDiagnosticDrawdown() const
{
    // Starting at 1 makes this the lower bound of the result, also for an empty analysis. NaN
    // entries fail the comparison and are skipped.
    double result = 1;
    for (int i = 0; i < Count(); ++i) {
        const TMtx &m = Datalist(i)->Mtx();
        for (Eigen::Index r = 0; r < m.rows(); ++r)
            for (Eigen::Index c = 1; c <= 2 && c < m.cols(); ++c)
                if (m(r, c) > result)
                    result = m(r, c);
    }
    return result;
}

namespace {

// True when a data set holds rows (a prediction's sets hold none).
bool HasMeasuredRows(const TAnalysis &A)
{
    for (int i = 0; i < A.Count(); ++i)
        if (A.Datalist(i)->Mtx().rows() > 0)
            return true;
    return false;
}

// A prediction has no measurements: its curves run from one second to the
// end of the planned pumping, or over one day when the pumping gives no end
// (a constant rate); in the test's time unit.
void PredictionTimeSpan(const TTest &Test, double &AMin, double &AMax)
{
    // In a test kept in minutes this is 1/60, which makes the day 1440. A pumping plan ending at
    // 120 minutes replaces that by 120.
    const double second = Convert(1.0, Units::s, Test.Unit_T());
    AMin = second;
    AMax = 86400 * second;
    if (TMRVObjectlist *q = Test.DischargeList(); q && q->Count() > 0)
        if (auto *series = q->ItemAs<TDatalist>(0)) {
            series->RefreshMTX();
            const TMtx &m = series->MTX();
            if (m.rows() > 0 && m.cols() > 0) {
                const double end = m.col(0).maxCoeff();
                // An end that is infinite or within ten seconds is not used, and the curve keeps
                // its one day.
                if (std::isfinite(end) && end > 10 * second)
                    AMax = end;
            }
        }
}

} // namespace

// Picks the x range in one of three ways: from the transformed data of a straight-line method,
// from the planned pumping of a prediction without measurements, or from the times of the data
// sets.
void TAnalysis::MinMaxXAxis(double &AMin, double &AMax) const
{
    if (FLegayMethodID == LegacyMethod::CooperJacob2 || FLegayMethodID == LegacyMethod::CooperJacob3 ||
        FLegayMethodID == LegacyMethod::TheisRecovery) {
        AMin = 0.1;
        AMax = 10;
        for (int i = 0; i < Count(); ++i) {
            TMtx m;
            if (FLegayMethodID == LegacyMethod::CooperJacob2)
                MakeCJ2MTX(&m, i);
            else if (FLegayMethodID == LegacyMethod::CooperJacob3)
                MakeCJ3MTX(&m, i, true);
            else
                MakeRecoveryMTX(&m, i);
            if (m.rows() == 0 || m.cols() == 0) {
                AMin = 0.1;
                AMax = 10;
            } else if (i == 0) {
                AMin = m.col(0).minCoeff();
                AMax = m.col(0).maxCoeff();
            } else {
                AMin = std::min(AMin, m.col(0).minCoeff());
                AMax = std::max(AMax, m.col(0).maxCoeff());
            }
        }
    } else if (IsPrediction() && !FDimless && !HasMeasuredRows(*this)) {
        // The test can be used without a check, because IsPrediction is false when there is none.
        PredictionTimeSpan(*fTest, AMin, AMax);
    } else {
        AMin = MinTime();
        AMax = MaxTime();
    }
    // A single time would give an axis of no length, so 5 to 5 becomes 5 to 6.
    if (AMin == AMax)
        AMax = AMin + 1;
}

// ---------------------------------------------------------------------------
// Queries

bool TAnalysis::IsPrediction() const { return fTest && fTest->IsPrediction(); }

bool TAnalysis::HasDiagnosticGraph() const { return fTest && fTest->IsPumptest(); }

bool TAnalysis::HasTypecurves() const
{
    if (FTimeDrawdown || MethodIs<THvorslev>() || MethodIs<TBouwerRice>() || MethodIs<THighK>())
        return false;
    return !IsLegacy();
}

bool TAnalysis::HasAssumptions() const
{
    if (!fTest || !fTest->IsPumptest())
        return false;
    if (FTimeDrawdown || MethodIs<THvorslev>() || MethodIs<TBouwerRice>())
        return false;
    return !IsLegacy();
}

bool TAnalysis::HasDerivation() const
{
    if ((MethodIs<THvorslev>() || MethodIs<TBouwerRice>() || MethodIs<THighK>()) && !FTimeDrawdown)
        return false;
    return !IsLegacy();
}

bool TAnalysis::HasDefaultLeftAxisCaption() const
{
    return MethodIs<THvorslev>() || MethodIs<TBouwerRice>() || FTimeDrawdown || IsLegacy();
}

bool TAnalysis::HasDefaultTypecurves() const
{
    return MethodInForceIs<TNeuman>() || MethodInForceIs<THantush>() || MethodInForceIs<TCooperSlug>();
}

bool TAnalysis::GetHasFitLine() const { return IsLegacy() || MethodIs<THvorslev>() || MethodIs<TBouwerRice>(); }

double TAnalysis::GetLineSlope() const
{
    // The conditional applies to the whole chain of conditions: any one of the three gives 2,
    // everything else 1.
    return FLegayMethodID == LegacyMethod::CooperJacob2 || MethodIs<THvorslev>() || MethodIs<TBouwerRice>() ? 2 : 1;
}

// Exactly one discharge series is required, which fits RefreshMtx: it works out recovery data from
// the first series alone.
bool TAnalysis::CanRecovery() const
{
    if (!fTest || !fTest->IsPumptest() || IsLegacy())
        return false;
    const TMRVObjectlist *discharges = fTest->DischargeList();
    return discharges && discharges->Count() == 1 && FMethAssumption->AquiferExtent() == aeInfinite &&
           FMethAssumption->WellPenetrating() == wpFully;
}

// ---------------------------------------------------------------------------
// Unit conversions

void TAnalysis::ConvertLength(TConvType NewLength)
{
    // The data sets are converted first, then the window shows the new units. The kept snapshots
    // are still in the old unit and are dropped rather than converted.
    for (int i = 0; i < Count(); ++i)
        Datalist(i)->ConvertLength(NewLength);
    UpdateParamsFormUnits();
    FOldParamsList->Clear();
    // BX is the logarithm of a length, so it is converted as a length and turned back: 0 stands
    // for 1 m, which is 100 cm and gives 2. NaN is left alone. The test must still report its old
    // length unit here.
    if (fTest && !std::isnan(FBinkhorstSettings->BX()))
        FBinkhorstSettings->SetBX(
            std::log10(Convert(std::pow(10.0, FBinkhorstSettings->BX()), fTest->Unit_L(), NewLength)));
}

void TAnalysis::ConvertTime(TConvType NewTime)
{
    if (fTest) {
        // Read from the test, so the test may change its own unit only after this call. Without a
        // test the times stay as they are.
        const TConvType oldTime = fTest->Unit_T();
        fTimeStart = Convert(fTimeStart, oldTime, NewTime);
        fTimeEnd = Convert(fTimeEnd, oldTime, NewTime);
        for (int i = 0; i < Count(); ++i)
            Datalist(i)->ConvertTime(NewTime, oldTime);
        // AX goes through its reciprocal, which is a time: 0.1 per second is 10 s, or 1/6 min, and
        // becomes 6 per minute.
        TBinkhorstSettings &b = *FBinkhorstSettings;
        b.SetTimeMin(Convert(b.TimeMin(), oldTime, NewTime));
        b.SetTimeMax(Convert(b.TimeMax(), oldTime, NewTime));
        // AX is a rate per time unit.
        b.SetAX(1.0 / Convert(1.0 / b.AX(), oldTime, NewTime));
    }
    UpdateParamsFormUnits();
    FOldParamsList->Clear();
}

void TAnalysis::ConvertTransmissivity(TConvType NewTransmissivity)
{
    for (int i = 0; i < Count(); ++i)
        Datalist(i)->ConvertTransmissivity(NewTransmissivity);
    UpdateParamsFormUnits();
    FOldParamsList->Clear();
}

void TAnalysis::ConvertDischarge(TConvType NewDischarge)
{
    if (!fTest)
        return;
    // The slug volume follows the volume part of the discharge unit, so a change that affects only
    // the time part should leave it as it is.
    FBinkhorstSettings->SetSlugVol(
        Convert(FBinkhorstSettings->SlugVol(), FlowVolumeUnit(fTest->Unit_Dis()), FlowVolumeUnit(NewDischarge)));
}

// ---------------------------------------------------------------------------
// Parameters window

void TAnalysis::ShowParams()
{
    if (!ParamsWindow)
        return;
    // The analysis is set before the form is built, so that the form is made for this one and not
    // for the one shown before.
    ParamsWindow->SetAnalysis(this);
    ParamsWindow->BuildForm();
    ParamsWindow->Show();
}

void TAnalysis::HideParams()
{
    if (ParamsWindow)
        ParamsWindow->Hide();
}

// Refreshes only the units. The window is left alone while hidden or while it shows another
// analysis.
void TAnalysis::UpdateParamsFormUnits()
{
    if (ParamsWindow && ParamsWindow->Visible() && ParamsWindow->Analysis() == this)
        ParamsWindow->UpdateUnits();
}

// Builds the whole form anew, which is needed when data sets come or go and not just their units.
void TAnalysis::RebuildParamsWindow()
{
    if (ParamsWindow && ParamsWindow->Visible() && ParamsWindow->Analysis() == this)
        ParamsWindow->BuildForm();
}

// ---------------------------------------------------------------------------
// Record and copies

void TAnalysis::StoreDatalistIndices() const
{
    // Notes the position of each series in the test's water level list, as a pointer would mean
    // nothing in a record. A test without that list gives -1, and -2 marks data sets outside a
    // pumping test. The method is const because only the items change, not the list.
    TMRVObjectlist *levels = fTest && fTest->IsPumptest() ? fTest->WaterlevelList() : nullptr;
    for (int i = 0; i < Count(); ++i) {
        TAnalysisDatalist *data = Datalist(i);
        if (fTest && fTest->IsPumptest())
            data->SetDataListIndex(levels ? levels->IndexOf(data->Datalist()) : -1);
        else
            data->SetDataListIndex(-2);
    }
}

namespace {

template <class T, class... Args> void CreateIfMissing(std::unique_ptr<T> &part, Args &&...args)
{
    if (!part)
        part = std::make_unique<T>(std::forward<Args>(args)...);
}

} // namespace

// Parts that already exist keep their contents, so this can be called at any time after a blank
// construction. The method and the test are not among them.
void TAnalysis::CreateMissingParts()
{
    CreateIfMissing(FFlowRegimes);
    CreateIfMissing(FMethAssumption);
    CreateIfMissing(FCommentFont);
    CreateIfMissing(FChartStream);
    CreateIfMissing(FTypecurveList);
    CreateIfMissing(FDerivSetting);
    CreateIfMissing(FBinkhorstSettings);
    CreateIfMissing(FOldParamsList, true);
}

// Copies by writing the source to memory and reading it back, so the copy shares no parts with it.
// Links to series and wells do not survive that and are set up again afterwards.
void TAnalysis::Assign(const TAnalysis *Source)
{
    if (!Source)
        return;
    TMemoryStream stream;
    Source->WriteData(stream);
    // Writing leaves the position at the end, from where there would be nothing to read.
    stream.SetPosition(0);
    // The source is already written out by now, so emptying this list cannot lose data even if
    // both are the same object.
    Clear();
    ReadData(stream);
    // Links to the series of this analysis's own test, which need not be the source's. The
    // matrices can be rebuilt only after this, since they are made from the linked series.
    InitWaterlevelData(fTest && fTest->IsPumptest() ? fTest->WaterlevelList() : nullptr);
    UpdateDataForTimeLimits();
    if (Source->Test() && Source->Test()->IsPumptest())
        InitWells(Source->Test()->WellList());
}

void TAnalysis::ExcludeRangeChanged(TObject *Sender)
{
    // The data are refreshed before the handler is called, so that it sees the new selection.
    // Having no active data set is allowed, as RefreshMtx ignores null.
    RefreshMtx(FActiveList);
    if (FOnExcludeRange)
        FOnExcludeRange(Sender);
}

