/*
 * Keeps the measured data of a pumping test, namely discharge series, water-level series,
 * step-test pairs and extrapolation steps, in line with the analyses that refer to it. Whether a
 * well is pumped, observed or unused follows from the series that name it, so changing a role adds
 * or deletes series. A water-level series that leaves its list is reported to the analyses by the
 * list itself, or by a bulk delete beforehand. Unit changes scale the stored values, call the base
 * class and then refresh what depends on them; reading fills the lists, binds the series and
 * refreshes in the same way.
 */
#include "analysis/pumptest.h"
#include <QCoreApplication>

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/analysis.h"
#include "model/data_correction.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/water_level.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"

namespace {

// Result for "no value" in the queries below. It compares unequal even to itself, so callers have
// to test it with std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Reads an object list into list and checks that every item is a C, so that
// a damaged file fails the load instead of a later cast.
template <class C> void ReadListOf(TStream &S, TMRVObjectlist &list, const char *what)
{
    list.ReadData(S);
    for (int i = 0; i < list.Count(); ++i)
        if (!dynamic_cast<C *>(list.Items(i)))
            throw EReadError(QStringLiteral("Pumping test: item %1 of the %2 is a %3.")
                                 .arg(i)
                                 .arg(QLatin1String(what), list.Items(i)->ClassName()));
}

// The validity of a discharge series' rates beyond what IsOK checks:
// −2 a row without a rate, −3 a negative rate, a constant rate not above 0,
// or no rate above 0 at all; else 1.
int RateCode(const TTimeDischarge &q)
{
    // A constant series is judged by its one rate and its rows are not looked at. A NaN rate is
    // not above 0 and so gives −3 as well.
    if (q.Constant())
        return q.ConstantRate() > 0 ? 1 : -3;
    bool pumping = false;
    for (TObject *item : q) {
        const double rate = static_cast<TDatapoint *>(item)->Y();
        // Tested before the sign, because NaN < 0 is false and the row would pass as a valid one.
        if (std::isnan(rate))
            return -2;
        if (rate < 0)
            return -3;
        pumping = pumping || rate > 0;
    }
    // Rows with the rates 0, 5, 0 give 1, since one of them pumps; rows 0, 0 give −3, and so does
    // a series without rows.
    return pumping ? 1 : -3;
}

} // namespace

// The water-level list of a pumping test: a series that leaves it is no
// longer the active one, and no analysis keeps a data set or values of it.
class TPumptest::TWaterlevelOwnerList : public TMRVObjectlist {
public:
    explicit TWaterlevelOwnerList(TPumptest &owner) : TMRVObjectlist(true), FOwner(owner) {}

protected:
    void Notify(TObject *item, TListNotification action) override
    {
        TMRVObjectlist::Notify(item, action);
        if (action == TListNotification::lnAdded)
            return;
        // Just the pointer is compared; the series is not read here.
        if (item == FOwner.FActiveWaterlevel)
            FOwner.FActiveWaterlevel = nullptr;
        // The analysis list is null once the destructor has released it. The flag is up during a
        // bulk delete whose series the analyses have already dropped, which spares one
        // ForgetDatalist call per series.
        if (FOwner.FAnalysisList && !FOwner.FAnalysesForgotSeries)
            FOwner.ForgetDatalist(static_cast<const TDatalist *>(item));
    }

private:
    TPumptest &FOwner;
};

// Makes the empty containers but no analysis. The water-level list merely stores the reference to
// this test, so handing out *this before construction has finished reads no member too early.
TPumptest::TPumptest(TNoAnalysis)
    : FDischargeWaterlevel(std::make_unique<TDischargeWaterlevel>()), FQWLTime(1), FQWLSteps(2),
      FQWLDatapoints(5), FDischargeList(std::make_unique<TMRVObjectlist>(true)),
      FWaterlevelList(std::make_unique<TWaterlevelOwnerList>(*this)),
      FQWLExtrapolate(std::make_unique<TMRVObjectlist>(true))
{
}

// Delegating first means that the containers exist before the analysis is made, which is given a
// pointer to this test.
TPumptest::TPumptest() : TPumptest(TNoAnalysis{}) { AddFirstAnalysis(); }

TPumptest::TPumptest(TWell *APumpwell) : TPumptest()
{
    AddPumpwell(APumpwell);
    FDischargeWaterlevel->SetWell(APumpwell);
    FCustomDischargeReportTitle.clear();
}

// Makes no series containers itself; Read creates them before it fills them.
TPumptest::TPumptest(TBlank b) : TTest(b) {}

TPumptest::~TPumptest()
{
    // The analyses go first: their data sets refer to the series.
    FActivAnalysis = nullptr;
    FAnalysisList.reset();
    FActiveWaterlevel = nullptr;
    FDischargeList.reset();
    FWaterlevelList.reset();
    FQWLExtrapolate.reset();
    FGlobalCorrections.reset();
    FDischargeWaterlevel.reset();
}

void TPumptest::AddFirstAnalysis()
{
    auto analysis = std::make_unique<TAnalysis>(this);
    // The number goes behind the name that the analysis gives itself, so "X" becomes "X 1".
    analysis->SetName(analysis->Name() + QStringLiteral(" 1"));
    FAnalysisList->Add(std::move(analysis));
}

TTimeDischarge *TPumptest::DischargeSeries(int index) const { return FDischargeList->ItemAs<TTimeDischarge>(index); }

TTimeWaterlevel *TPumptest::WaterlevelSeries(int index) const { return FWaterlevelList->ItemAs<TTimeWaterlevel>(index); }

// Ties a series to the units of this test. The filter asks for them through callbacks, so a later
// unit change reaches it without another call. The callbacks hold this, so a bound series must not
// outlive the test. Both ways into the list, AddObsWell and Read, have to come through here.
void TPumptest::BindWaterlevel(TTimeWaterlevel *WL)
{
    WL->Filter()->SetOnGetUnit_L([this] { return GetUnit_L(); });
    WL->Filter()->SetOnGetUnit_T([this] { return GetUnit_T(); });
    for (TObject *item : *WL->Corrections())
        BindCorrection(static_cast<TDataCorrection *>(item));
}

// ---------------------------------------------------------------------------
// Wells

void TPumptest::SetWellList(TVXObjectList *AWellList)
{
    TTest::SetWellList(AWellList);
    for (TObject *item : *FWaterlevelList)
        static_cast<TDatalist *>(item)->SetWellList(AWellList);
    for (TObject *item : *FDischargeList)
        static_cast<TDatalist *>(item)->SetWellList(AWellList);
    FDischargeWaterlevel->SetWellList(AWellList);
}

void TPumptest::InitWells(TVXObjectList *AWellList)
{
    TTest::InitWells(AWellList);
    FDischargeWaterlevel->InitWells(AWellList);
    for (TObject *item : *FWaterlevelList)
        static_cast<TDatalist *>(item)->InitWells(AWellList);
    for (TObject *item : *FDischargeList)
        static_cast<TDatalist *>(item)->InitWells(AWellList);
}

// A series in either list makes a well used. The well of the step-test pairs alone does not, and
// AddUsedWells leaves it out too.
bool TPumptest::WellIsUsed(const TWell *AWell) const
{
    return TTest::WellIsUsed(AWell) || FirstWaterlevelOf(AWell) || IsPumpwell(AWell);
}

// Collects for many wells at once what WellIsUsed answers for one. Series without a well are
// passed over, so they put no null into the set.
void TPumptest::AddUsedWells(TWellSet &AWells) const
{
    TTest::AddUsedWells(AWells);
    for (TObject *item : *FWaterlevelList)
        if (const TWell *well = static_cast<TDatalist *>(item)->Well())
            AWells.insert(well);
    for (TObject *item : *FDischargeList)
        if (const TWell *well = static_cast<TDatalist *>(item)->Well())
            AWells.insert(well);
}

void TPumptest::DeleteObjectsOfWells(const TWellSet &AWells)
{
    TTest::DeleteObjectsOfWells(AWells);
    const auto ofWells = [&AWells](const TObject *item) {
        return AWells.contains(static_cast<const TDatalist *>(item)->Well());
    };
    // The analyses dropped every data set and snapshot of the wells' series.
    FAnalysesForgotSeries = true;
    FWaterlevelList->DeleteIf(ofWells);
    // Lowered again straight away: if it stayed up, a later single delete would leave the analyses
    // holding a series that is gone.
    FAnalysesForgotSeries = false;
    FDischargeList->DeleteIf(ofWells);
    // The wells leave the project: the step-test pairs no longer point at them.
    if (FDischargeWaterlevel->Well() && AWells.contains(FDischargeWaterlevel->Well()))
        FDischargeWaterlevel->SetWell(nullptr);
}

void TPumptest::DeleteDischarges(const TWell *AWell)
{
    // Runs backwards because a delete moves the later items down by one; going forwards would skip
    // the item after each deleted one. All series of the well go, not just the first.
    for (int i = FDischargeList->Count() - 1; i >= 0; --i)
        if (DischargeSeries(i)->Well() == AWell)
            FDischargeList->Delete(i);
}

TTimeWaterlevel *TPumptest::FirstWaterlevelOf(const TWell *AWell) const
{
    // Without this test a null well would match the first series that has no well. IsPumpwell
    // guards against the same case.
    if (!AWell)
        return nullptr;
    for (int i = 0; i < FWaterlevelList->Count(); ++i)
        if (WaterlevelSeries(i)->Well() == AWell)
            return WaterlevelSeries(i);
    return nullptr;
}

bool TPumptest::IsPumpwell(const TWell *AWell) const
{
    if (!AWell)
        return false;
    for (int i = 0; i < FDischargeList->Count(); ++i)
        if (DischargeSeries(i)->Well() == AWell)
            return true;
    return false;
}

TWellType TPumptest::GetWellType(const TWell *AWell) const
{
    if (!AWell)
        return wtNotUsed;
    // Pumping takes precedence: a pumped well usually has a water-level series as well, and the
    // type stored in that one is then not consulted.
    if (IsPumpwell(AWell))
        return wtPumpwell;
    const TTimeWaterlevel *WL = FirstWaterlevelOf(AWell);
    return WL ? WL->WellType() : wtNotUsed;
}

// Gives for all wells in one pass what GetWellType gives for one. The discharge series go first so
// that pumping takes precedence. A well without any series is absent from the result instead of
// being entered as wtNotUsed.
QHash<const TWell *, TWellType> TPumptest::WellTypes() const
{
    QHash<const TWell *, TWellType> types;
    types.reserve(FWaterlevelList->Count() + FDischargeList->Count());
    for (int i = 0; i < FDischargeList->Count(); ++i)
        if (const TWell *well = DischargeSeries(i)->Well())
            types.insert(well, wtPumpwell);
    // The first series of a well names its type: later ones do not replace it.
    for (int i = 0; i < FWaterlevelList->Count(); ++i)
        if (const TWell *well = WaterlevelSeries(i)->Well(); well && !types.contains(well))
            types.insert(well, WaterlevelSeries(i)->WellType());
    return types;
}

// Carries out a role change by adding and deleting series, so that GetWellType then returns the
// new role. Data that fits the new role stays: a well that becomes pumped keeps its water levels,
// and one that was pumped already keeps its rates.
void TPumptest::SetWellType(TWell *AWell, TWellType NewType)
{
    if (!AWell)
        return;
    switch (NewType) {
    case wtPumpwell:
        // AddPumpwell would add a water-level series in any case; adding the two separately avoids
        // a second one for a well that has levels already.
        if (!IsPumpwell(AWell))
            AddPumpwellOnly(AWell);
        if (!FirstWaterlevelOf(AWell))
            AddObsWell(AWell);
        break;
    case wtObsWell:
    case wtPiezometer: {
        // The rates have to go, since one remaining discharge series would still make GetWellType
        // report a pumped well.
        DeleteDischarges(AWell);
        TTimeWaterlevel *WL = FirstWaterlevelOf(AWell);
        if (!WL)
            WL = AddObsWell(AWell);
        // Just the first series of the well gets the type, which is the one GetWellType reads.
        WL->SetWellType(NewType);
        break;
    }
    case wtNotUsed:
        DeleteDischarges(AWell);
        for (int i = FWaterlevelList->Count() - 1; i >= 0; --i) {
            TTimeWaterlevel *WL = WaterlevelSeries(i);
            if (WL->Well() != AWell)
                continue;
            // The analyses let go of the series while it still exists; the delete that follows
            // destroys it.
            for (int a = 0; a < FAnalysisList->Count(); ++a)
                Analysis(a)->RemoveData(WL);
            FWaterlevelList->Delete(i);
        }
        break;
    }
}

// Does for a list of wells what SetWellType does for one, without searching the series again for
// each well. Additions happen at once, deletions are marked and carried out together by drop.
// Entries without a well are skipped.
void TPumptest::SetWellTypes(const std::vector<std::pair<TWell *, TWellType>> &ARoles)
{
    // Where each well stands in the series, found once. A well whose role
    // drops series is marked, and its series go in one pass at the end, in
    // the order SetWellType would drop them. A well named a second time
    // sees the first change done.
    QHash<const TWell *, TTimeWaterlevel *> firstLevels;
    TWellSet pumped, dropRates, dropLevels;
    // Rebuilds the two lookups from the lists. The contains test keeps the first series of each
    // well, as FirstWaterlevelOf does; a plain insert would replace it with the last.
    const auto index = [&] {
        firstLevels.clear();
        pumped.clear();
        firstLevels.reserve(FWaterlevelList->Count());
        for (int i = 0; i < FWaterlevelList->Count(); ++i)
            if (!firstLevels.contains(WaterlevelSeries(i)->Well()))
                firstLevels.insert(WaterlevelSeries(i)->Well(), WaterlevelSeries(i));
        for (int i = 0; i < FDischargeList->Count(); ++i)
            pumped.insert(DischargeSeries(i)->Well());
    };
    const auto drop = [&] {
        if (!dropRates.isEmpty())
            FDischargeList->DeleteIf(
                [&](const TObject *item) { return dropRates.contains(static_cast<const TDatalist *>(item)->Well()); });
        if (!dropLevels.isEmpty()) {
            // The leaving series go out of every analysis, data set and kept
            // values alike, as SetWellType's RemoveData and the list's
            // ForgetDatalist take them one after the other; then the test.
            QSet<const TDatalist *> series;
            // The pointers are collected before anything is deleted, because the analyses identify
            // the leaving series by them.
            for (int i = 0; i < FWaterlevelList->Count(); ++i)
                if (dropLevels.contains(WaterlevelSeries(i)->Well()))
                    series.insert(WaterlevelSeries(i));
            for (int a = 0; a < FAnalysisList->Count(); ++a)
                Analysis(a)->ForgetSeries(series);
            FAnalysesForgotSeries = true;
            FWaterlevelList->DeleteIf(
                [&](const TObject *item) { return dropLevels.contains(static_cast<const TDatalist *>(item)->Well()); });
            FAnalysesForgotSeries = false;
        }
        // The marks are spent. If they stayed, the next drop would also delete series added for
        // the same wells in the meantime.
        dropRates.clear();
        dropLevels.clear();
    };
    index();
    TWellSet seen;
    for (const auto &[well, role] : ARoles) {
        if (!well)
            continue;
        // Example: a pumped well is listed as wtNotUsed and later as wtPumpwell. The first entry
        // marks its series, and the second adds new ones. As drop selects by well, a single drop
        // at the end would delete the new series too, so the marks are carried out and the lookups
        // rebuilt before the second entry is handled.
        if (seen.contains(well)) {
            drop();
            index();
            seen.clear();
        }
        seen.insert(well);
        switch (role) {
        case wtPumpwell:
            // The lookups are updated along with the lists, so they stay true without a new index
            // call for each well.
            if (!pumped.contains(well)) {
                AddPumpwellOnly(well);
                pumped.insert(well);
            }
            if (!firstLevels.contains(well))
                firstLevels.insert(well, AddObsWell(well));
            break;
        case wtObsWell:
        case wtPiezometer: {
            // remove returns true just when the well was in the set, so a well without rates is
            // not marked.
            if (pumped.remove(well))
                dropRates.insert(well);
            // value returns null for a well that has no series, which leads to a new one.
            TTimeWaterlevel *WL = firstLevels.value(well);
            if (!WL)
                WL = firstLevels.insert(well, AddObsWell(well)).value();
            WL->SetWellType(role);
            break;
        }
        case wtNotUsed:
            if (pumped.remove(well))
                dropRates.insert(well);
            if (firstLevels.remove(well))
                dropLevels.insert(well);
            break;
        }
    }
    // Carries out the marks made since the last drop; until here those series are still in the
    // lists.
    drop();
}

// Adds a series without checking whether the well has one; callers that want no second one look
// first. Units and well list are set before the series enters the list, which takes it over and
// hands back a plain pointer.
TTimeWaterlevel *TPumptest::AddObsWell(TWell *AWell)
{
    auto WL = std::make_unique<TTimeWaterlevel>();
    WL->SetWell(AWell);
    BindWaterlevel(WL.get());
    WL->SetWellList(FWellList);
    return FWaterlevelList->Add(std::move(WL));
}

TTimeDischarge *TPumptest::AddPumpwell(TWell *APumpwell)
{
    TTimeDischarge *Q = AddPumpwellOnly(APumpwell);
    AddObsWell(APumpwell);
    return Q;
}

// Also moves the step-test pairs to this well, so the pumped well added last has them: after
// adding A and then B they belong to B.
TTimeDischarge *TPumptest::AddPumpwellOnly(TWell *APumpwell)
{
    auto Q = std::make_unique<TTimeDischarge>();
    Q->SetWell(APumpwell);
    Q->SetWellList(FWellList);
    FDischargeWaterlevel->SetWell(APumpwell);
    return FDischargeList->Add(std::move(Q));
}

// Goes by series, not by well: a well with two discharge series is named twice, and a series
// without a well is left out.
QString TPumptest::PumpwellNames() const
{
    QStringList names;
    for (int i = 0; i < FDischargeList->Count(); ++i)
        if (const TWell *well = DischargeSeries(i)->Well())
            names << well->Name();
    return names.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------------------
// Discharges

double TPumptest::CurrentDischargeRate(const TWell *AWell, double ATime) const
{
    // Just the first discharge series of the well is used, and a well without one gives NaN.
    const TTimeDischarge *Q = nullptr;
    for (int i = 0; i < FDischargeList->Count() && !Q; ++i)
        if (DischargeSeries(i)->Well() == AWell)
            Q = DischargeSeries(i);
    if (!Q)
        return NaN;
    if (Q->Constant())
        return Q->ConstantRate();
    for (TObject *item : *Q) {
        const auto *p = static_cast<const TDatapoint *>(item);
        // A row holds the end time of its rate. With the rows (10, 5) and (20, 3), time 10 gives
        // 5, time 12 gives 3 and time 25 is past the last row and gives NaN. This needs rows in
        // ascending order of time.
        if (p->X() >= ATime)
            return p->Y();
    }
    return NaN;
}

double TPumptest::GetAverageDischarge(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FDischargeList->Count())
        return NaN;
    return DischargeSeries(AIndex)->AverageRate();
}

double TPumptest::GetMaxDischarge() const
{
    if (FDischargeList->IsEmpty())
        return 0;
    // fmax ignores a NaN when the other value is a number, so the first real rate replaces the
    // start value. If no series has one the result stays NaN, whereas a test without any series
    // gives 0.
    double result = NaN;
    for (int i = 0; i < FDischargeList->Count(); ++i)
        result = std::fmax(result, DischargeSeries(i)->MaxY());
    return result;
}

double TPumptest::GetMinDischarge() const
{
    if (FDischargeList->IsEmpty())
        return 0;
    // Starting from 0 would be wrong here: for the rates 3 and 5 the minimum would come out as 0.
    // fmin passes over the NaN instead.
    double result = NaN;
    for (int i = 0; i < FDischargeList->Count(); ++i)
        result = std::fmin(result, DischargeSeries(i)->MinY());
    return result;
}

int TPumptest::CheckDischarges(QString &BuggyWell)
{
    // Every series is looked at: one with equal consecutive rates must not
    // hide a later series that has no usable rate. A series that is refused
    // is refused before the question that removes rates is asked, so that
    // nothing is removed when the page is not left anyway.
    int result = 1;
    std::vector<TTimeDischarge *> repeating;
    for (int i = 0; i < FDischargeList->Count(); ++i) {
        TTimeDischarge *Q = DischargeSeries(i);
        Q->RefreshMTX();
        int code = Q->IsOK();
        // Equal consecutive rates are no refusal: the series is put aside for the question below
        // and goes on to the rate check. The well name set here is provisional, as a series
        // refused later replaces it, and it may be set although the result is 1.
        if (code == -4) {
            if (result == 1 && Q->Well())
                BuggyWell = Q->Well()->Name();
            repeating.push_back(Q);
            code = 1;
        }
        if (code > 0)
            code = RateCode(*Q);
        // The first refusal decides both the code and the well; later ones change neither.
        if (code < 1 && result == 1) {
            result = code;
            if (Q->Well())
                BuggyWell = Q->Well()->Name();
        }
    }
    if (result < 1)
        return result;
    // Reached just when no series was refused. The result is 1 whether the user agrees to the
    // removal or not.
    for (TTimeDischarge *Q : repeating) {
        const QString name = Q->Well() ? Q->Well()->Name() : QString();
        if (Prompts().MessageDlg(
                Format(u"The program has identified consecutive measurements with the same discharge rate in "
                       u"Well %s. This will increase computing time substantial without increasing the "
                       u"accuracy of the results. Remove that values?",
                       {name}),
                TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes)
            Q->Summarize();
    }
    return result;
}

// The time of the last row that has both a rate and a time above 0, taken from the first discharge
// series. Rows at the end without pumping are passed over: (100, 5) and (200, 0) give 100.
double TPumptest::XPressPumptime() const
{
    if (FDischargeList->IsEmpty())
        return NaN;
    const TTimeDischarge *Q = DischargeSeries(0);
    for (int i = Q->Count() - 1; i >= 0; --i) {
        const TDatapoint *p = Q->Point(i);
        if (p->Y() > 0 && p->X() > 0)
            return p->X();
    }
    return NaN;
}

void TPumptest::SetXPressPumptime(double x)
{
    if (FDischargeList->IsEmpty())
        return;
    TTimeDischarge *Q = DischargeSeries(0);
    int i = Q->Count() - 1;
    // The negated comparison also passes over rows whose rate is NaN, which Y() <= 0 would not do.
    while (i >= 0 && !(Q->Point(i)->Y() > 0))
        --i;
    // Moves the end of the last pumped row: setting 150 turns (100, 5), (200, 0) into (150, 5),
    // (200, 0). A series with no such row gets a new one with its constant rate.
    if (i >= 0)
        Q->Point(i)->SetX(x);
    else
        Q->AddDatapoint(x, Q->ConstantRate());
    Q->RefreshMTX();
}

double TPumptest::XPressR() const { return NaN; }

QString TPumptest::GetDischargeUserTest() const
{
    QString text;
    for (int i = 0; i < FDischargeList->Count(); ++i)
        text += QLatin1Char(' ') + DischargeSeries(i)->StrUser();
    // Each series puts a space before its text, even an empty one, so several can lead: "" and "b"
    // give two spaces and b, and b is returned.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == QLatin1Char(' '))
        ++lead;
    return text.mid(lead);
}

// ---------------------------------------------------------------------------
// Corrections, titles, queries

bool TPumptest::AddCorrection(TTimeWaterlevel *WL)
{
    // The correction belongs to this method until the dialog is accepted; after a cancel it is
    // destroyed on return and no list has seen it.
    auto correction = std::make_unique<TDataCorrection>();
    BindCorrection(correction.get());
    TCorrectionTimes own, all;
    CorrectionTimesOf(*this, WL, own, all);
    correction->SetDataTimes(own, all);
    const bool result = correction->Edit();
    if (result) {
        if (correction->Global())
            FGlobalCorrections->Add(std::move(correction));
        else if (WL)
            WL->Corrections()->Add(std::move(correction));
    }
    return result;
}

bool TPumptest::EditDischargeReportTitle()
{
    // Edited as a copy, so that a cancelled prompt leaves the title as it was. An empty title
    // brings back the standard text.
    QString value = FCustomDischargeReportTitle;
    // The prompt is the one of the test's other report titles.
    if (!Prompts().InputQuery(QCoreApplication::translate("TPumptest", "Discharge Data Report Title"),
                              QCoreApplication::translate(
                                  "TTest", "Enter a custom title or leave the field blank to use the standard text"),
                              value))
        return false;
    FCustomDischargeReportTitle = value;
    return true;
}

QString TPumptest::DischargeReportTile() const
{
    return FCustomDischargeReportTitle.isEmpty() ? QCoreApplication::translate("TPumptest", "Pumping Test - Discharge Data")
                                                 : FCustomDischargeReportTitle;
}

QString TPumptest::StandardWLReportTitle() const
{
    return QCoreApplication::translate("TPumptest", "Pumping Test - Water Level Data");
}

TAnalysis *TPumptest::FirstWellLosses() const
{
    // By exact class name: the well-efficiency analysis derives from the
    // well-loss analysis but does not count.
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        if (Analysis(i)->ClassName() == QLatin1String("TWellLosses"))
            return Analysis(i);
    return nullptr;
}

// The two list objects count as contained as well as their series; the rows within a series are
// not searched.
bool TPumptest::ContainsObject(const TObject *AObject) const
{
    if (TTest::ContainsObject(AObject))
        return true;
    if (!AObject)
        return false;
    return AObject == FDischargeList.get() || AObject == FWaterlevelList.get() ||
           FDischargeList->IndexOf(AObject) >= 0 || FWaterlevelList->IndexOf(AObject) >= 0;
}

// ---------------------------------------------------------------------------
// Unit changes

void TPumptest::RefreshAfterConversion()
{
    for (TObject *item : *FWaterlevelList)
        static_cast<TTimeWaterlevel *>(item)->RefreshMTX(FGlobalCorrections.get(), FDischargeList.get(), false);
    for (TObject *item : *FDischargeList)
        static_cast<TTimeDischarge *>(item)->RefreshMTX();
    FDischargeWaterlevel->RefreshMTX();
    // The analyses come after the series, whose values have been refreshed by then.
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->UpdateDataForTimeLimits();
}

void TPumptest::ConvertTime(TConvType NewTime)
{
    // One old unit expressed in the new one, taken while FUnit_T still names the old: from minutes
    // to hours it is 1/60, and a time of 90 becomes 1.5.
    const double f = Convert(1.0, FUnit_T, NewTime);
    for (TObject *item : *FWaterlevelList) {
        auto *WL = static_cast<TTimeWaterlevel *>(item);
        WL->Filter()->ConvertTime(NewTime);
        // The last argument picks the column: true scales the times here, false the levels in
        // ConvertLength. The step-test pairs hold a rate and a level but no time, so this method
        // leaves them alone.
        ScaleDatapoints(*WL, f, true);
        for (TObject *c : *WL->Corrections())
            static_cast<TDataCorrection *>(c)->ConvertTime(NewTime);
    }
    for (TObject *item : *FDischargeList)
        ScaleDatapoints(*static_cast<TTimeDischarge *>(item), f, true);
    FQWLTime *= f;
    // The extrapolation intervals are times of the test as well.
    ScaleDatapoints(*FQWLExtrapolate, f, true);
    // Called after the loops so that the test keeps its old unit while filters and corrections
    // convert; the filters get their units from the test through the callbacks of BindWaterlevel.
    TTest::ConvertTime(NewTime);
    RefreshAfterConversion();
}

void TPumptest::ConvertLength(TConvType NewLength)
{
    const double f = Convert(1.0, FUnit_L, NewLength);
    for (TObject *item : *FWaterlevelList) {
        auto *WL = static_cast<TTimeWaterlevel *>(item);
        WL->Filter()->ConvertLength(NewLength);
        ScaleDatapoints(*WL, f, false);
        // The static level and the well position are kept beside the rows, so scaling the rows
        // does not reach them.
        WL->SetStaticWaterlevel(WL->StaticWaterlevel() * f);
        WL->SetHorzWellPosition(WL->HorzWellPosition() * f);
        for (TObject *c : *WL->Corrections())
            static_cast<TDataCorrection *>(c)->ConvertLength(NewLength);
    }
    FDischargeWaterlevel->SetStaticWaterlevel(FDischargeWaterlevel->StaticWaterlevel() * f);
    ScaleDatapoints(*FDischargeWaterlevel, f, false);
    TTest::ConvertLength(NewLength);
    RefreshAfterConversion();
}

void TPumptest::ConvertDischarge(TConvType NewDischarge)
{
    const double f = Convert(1.0, FUnit_Dis, NewDischarge);
    for (TObject *item : *FDischargeList) {
        auto *Q = static_cast<TTimeDischarge *>(item);
        ScaleDatapoints(*Q, f, false);
        // The constant rate is held apart from the rows and needs its own scaling, or a constant
        // series would keep its old number under the new unit.
        Q->SetConstantRate(Q->ConstantRate() * f);
        Q->RefreshMTX();
    }
    // The rate is the first column of the step-test pairs, hence true; their levels are scaled in
    // ConvertLength.
    ScaleDatapoints(*FDischargeWaterlevel, f, true);
    FDischargeWaterlevel->RefreshMTX();
    TTest::ConvertDischarge(NewDischarge);
}

// ---------------------------------------------------------------------------
// Record

void TPumptest::Write(TStream &S) const
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->SetWLDataList(FWaterlevelList.get());
    TTest::Write(S);
    // The order from here on is the file format: title, discharges, water levels, step-test pairs,
    // extrapolation steps. Read takes them in the same order, so a change has to be made in both,
    // with a version check for older files.
    WriteProjectString(S, FCustomDischargeReportTitle);
    FDischargeList->WriteData(S);
    FWaterlevelList->WriteData(S);
    FDischargeWaterlevel->WriteData(S);
    FQWLExtrapolate->WriteData(S);
}

void TPumptest::ReadLegacyExtrapolation(TStream &S)
{
    FQWLDatapoints = S.ReadInt32();
    FQWLSteps = S.ReadInt32();
    FQWLTime = S.ReadDouble();
    // Checked before the loop, so that a damaged count ends the load instead of filling the list
    // with that many points.
    if (FQWLSteps < 0 || FQWLSteps > MaxLegacyQWLSteps)
        throw EReadError(QStringLiteral("Pumping test: %1 extrapolation steps is no valid number of steps.")
                             .arg(FQWLSteps));
    // The older form has one interval and one count for all steps; the list has an entry per step.
    // Three steps with time 10 and 5 points become three equal entries (10, 5).
    for (int i = 0; i < FQWLSteps; ++i)
        FQWLExtrapolate->Add(std::make_unique<TDatapoint>(FQWLTime, FQWLDatapoints));
}

void TPumptest::Read(TStream &S)
{
    TTest::Read(S);
    // The lists are replaced below, so a pointer into the old one must not survive.
    FActiveWaterlevel = nullptr;
    FCustomDischargeReportTitle.clear();
    if (FileVersionAtLeast(6, 0))
        FCustomDischargeReportTitle = ReadProjectString(S);

    FDischargeList = std::make_unique<TMRVObjectlist>(true);
    FWaterlevelList = std::make_unique<TWaterlevelOwnerList>(*this);
    FQWLExtrapolate = std::make_unique<TMRVObjectlist>(true);
    ReadListOf<TTimeDischarge>(S, *FDischargeList, "discharge series");
    ReadListOf<TTimeWaterlevel>(S, *FWaterlevelList, "water-level series");

    // A new series, as a new test has it (no static level) when the file has none.
    FDischargeWaterlevel = std::make_unique<TDischargeWaterlevel>();
    if (FileVersionAtLeast(5, 6))
        FDischargeWaterlevel->ReadData(S);

    // The starting values of a new test do not outlast a load: the three stay 0 unless
    // ReadLegacyExtrapolation sets them.
    FQWLDatapoints = 0;
    FQWLSteps = 0;
    FQWLTime = 0;
    // Files from 8.1 on hold the list as Write stores it, and those from 5.8 up to 8.1 the three
    // numbers. Older ones have neither, and the list stays empty.
    if (FileVersionAtLeast(8, 1))
        ReadListOf<TDatapoint>(S, *FQWLExtrapolate, "extrapolation steps");
    else if (FileVersionAtLeast(5, 8))
        ReadLegacyExtrapolation(S);

    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->InitWaterlevelData(FWaterlevelList.get());
    // The discharges are refreshed before the water levels, because the refresh of a water-level
    // series is passed the discharge list.
    for (TObject *item : *FDischargeList)
        static_cast<TTimeDischarge *>(item)->RefreshMTX();
    FDischargeWaterlevel->RefreshMTX();
    for (TObject *item : *FWaterlevelList) {
        auto *WL = static_cast<TTimeWaterlevel *>(item);
        // Bound before the refresh, so that filter and corrections are already connected to this
        // test when the values are worked out.
        BindWaterlevel(WL);
        WL->RefreshMTX(FGlobalCorrections.get(), FDischargeList.get(), false);
    }
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        Analysis(i)->UpdateDataForTimeLimits();

    // Comes last, when series and analyses have their refreshed data, and applies to files of
    // major version 5 alone.
    if (FileVersionMajor == 5)
        UpgradeLegacyCharts();
}

void RegisterPumptestClasses()
{
    RegisterStreamClass<TPumptest>(QStringLiteral("Read"), QStringLiteral("Write"));
}
