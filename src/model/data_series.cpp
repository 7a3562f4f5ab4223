/*
 * Keeps measured series as ordered lists of X/Y points and saves, sorts, thins, edits and
 * evaluates them. Sorting and removal choose the surviving points first and hand them to
 * ReplacePoints, which rebuilds the list and frees the rest. FMTX is a separate copy of the points
 * made by RefreshMTX, so after a change to the points it must be made again before the rate checks
 * or the drawdown maximum read it. A well is stored as an index, which InitWells turns into a
 * pointer once the well list is loaded. Derived series write their own values ahead of the common
 * list record and read them back in the same order.
 */
#include "model/data_series.h"


#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "model/format_float.h"
#include "model/status.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"
#include "platform/prompts.h"

namespace {

// Extreme of the values that are not missing: 0 without values, NaN when all are missing.
template <class Get, class Better> double Extreme(const TDatalist &list, Get get, Better better)
{
    if (list.Count() == 0)
        return 0;
    double result = NaN;
    for (int i = 0; i < list.Count(); ++i) {
        const double v = get(list.Point(i));
        // The first number is taken unconditionally because result is still NaN, and every
        // comparison with NaN is false. For the values NaN, 3, 5 and "greater", result goes NaN,
        // 3, 5.
        if (!std::isnan(v) && (std::isnan(result) || better(v, result)))
            result = v;
    }
    return result;
}

// Missing values show as empty cells.
QString CellText(double v) { return std::isnan(v) ? QString() : QLocale().toString(v, 'g', 15); }

// Reads with the same default locale that CellText writes with, so a decimal comma survives the
// trip through a grid. Empty text gives false, which is how a missing value is recognised.
bool CellValue(const QString &text, double &v)
{
    bool ok = false;
    v = QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

} // namespace

// ---------------------------------------------------------------------------
// TDatapoint

void TDatapoint::Read(TStream &S)
{
    // The record is X then Y without any tag, so this order must match Write.
    FX = S.ReadDouble();
    FY = S.ReadDouble();
}

void TDatapoint::Write(TStream &S) const
{
    S.WriteDouble(FX);
    S.WriteDouble(FY);
}

// ---------------------------------------------------------------------------
// TDatalist

TDatalist::TDatalist() : TMRVObjectlist(true) {}

TDatalist::TDatalist(TBlank b) : TMRVObjectlist(b) {}

void TDatalist::ReadData(TStream &S)
{
    FName = ReadProjectString(S);
    // Files older than 5.4 have no user string at this place; reading one there would shift
    // everything after it. WriteData always writes the string.
    if (FileVersionAtLeast(5, 4))
        FStrUser = ReadProjectString(S);
    // Only the number is known here. FWell is not set until InitWells is called with the well
    // list.
    FWellIndex = S.ReadInt32();
    // A series owns its points whatever the stored owns flag says, also when
    // the read fails halfway, so no point is ever leaked.
    try {
        TMRVObjectlist::ReadData(S);
    } catch (...) {
        SetOwnsObjects(true);
        throw;
    }
    SetOwnsObjects(true);
    // Every item must be a point: a list of another class is a corrupt record.
    for (int i = 0; i < Count(); ++i)
        if (!dynamic_cast<TDatapoint *>(Items(i)))
            throw EReadError(QStringLiteral("Data series \"%1\": item %2 is a %3, not a data point.")
                                 .arg(FName)
                                 .arg(i)
                                 .arg(Items(i)->ClassName()));
    // The matrix still describes the points from before the read. Emptying it makes a RefreshMTX
    // necessary before rows can be used.
    FMTX.resize(0, 0);
}

void TDatalist::WriteData(TStream &S) const
{
    // The index is taken afresh from the well's present position, since wells may have moved in
    // the list since loading. Without a well it is -1, so a reference that InitWells could not
    // resolve is saved as no well.
    FWellIndex = (FWellList && FWell) ? FWellList->IndexOf(FWell) : -1;
    WriteProjectString(S, FName);
    WriteProjectString(S, FStrUser);
    S.WriteInt32(FWellIndex);
    TMRVObjectlist::WriteData(S);
}

bool TDatalist::ExceDlg(TConvType, TConvType, QString &)
{
    throw Exception(QStringLiteral("Abstract Error: %1 has no data dialog.").arg(ClassName()));
}

TDatapoint *TDatalist::AddDatapoint(double AX, double AY)
{
    return Add(std::make_unique<TDatapoint>(AX, AY));
}

// The cast is unchecked for speed of access; it relies on the list holding nothing but TDatapoint,
// which ReadData verifies for loaded items.
TDatapoint *TDatalist::Point(int index) const { return static_cast<TDatapoint *>(Items(index)); }

// Makes the list hold exactly the points of keep, in that order. They must be points already in
// this list, each given once. With the list A, B, C and keep C, A, the list becomes C, A and B is
// deleted if the list owns its points.
void TDatalist::ReplacePoints(const std::vector<TDatapoint *> &keep)
{
    std::vector<TDatapoint *> drop;
    {
        std::vector<TDatapoint *> all;
        all.reserve(static_cast<size_t>(Count()));
        for (int i = 0; i < Count(); ++i)
            all.push_back(Point(i));
        std::vector<TDatapoint *> kept(keep);
        // set_difference needs both ranges sorted alike, here by address. The sorting is done on
        // copies because the order of keep is the new order of the series.
        std::sort(all.begin(), all.end());
        std::sort(kept.begin(), kept.end());
        std::set_difference(all.begin(), all.end(), kept.begin(), kept.end(), std::back_inserter(drop));
    }
    SetCapacity(std::max(Capacity(), static_cast<int>(keep.size())));
    // Empty the list without freeing, then add the kept points in their order.
    const bool owns = OwnsObjects();
    SetOwnsObjects(false);
    Clear();
    for (TDatapoint *p : keep)
        Add(p);
    SetOwnsObjects(owns);
    // Dropped points are freed only by an owning list, and only after the list no longer refers to
    // them.
    if (owns)
        for (TDatapoint *p : drop)
            delete p;
}

// Pointers that are not in the list are ignored. In an owning list the removed points are deleted,
// so the caller must not use the pointers in gone afterwards.
void TDatalist::RemovePoints(const std::vector<TDatapoint *> &gone)
{
    if (gone.empty())
        return;
    const std::unordered_set<const TDatapoint *> drop(gone.begin(), gone.end());
    std::vector<TDatapoint *> keep;
    keep.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        if (!drop.contains(Point(i)))
            keep.push_back(Point(i));
    // keep is a subset in unchanged order, so an equal count proves that nothing was removed and
    // the rebuild can be skipped.
    if (static_cast<int>(keep.size()) != Count())
        ReplacePoints(keep);
}

void TDatalist::SortX()
{
    // Strict weak ordering: ascending X, missing X after every number.
    const auto before = [](const TDatapoint *a, const TDatapoint *b) {
        // Both NaN tests must come before the comparison. With a plain "less than", NaN would seem
        // equal to both 1 and 2 while 1 is less than 2, which breaks the ordering that the sort
        // requires.
        if (std::isnan(a->X()))
            return false;
        if (std::isnan(b->X()))
            return true;
        return a->X() < b->X();
    };
    // A series in order already (the usual case: every data page sorts its
    // series when it is shown) stays as it is; a stable sort would not move
    // a point either, and a logger's million points are not copied twice.
    bool sorted = true;
    // Comparing neighbours is enough, and equal X count as being in order.
    for (int i = 1; i < Count() && sorted; ++i)
        sorted = !before(Point(i), Point(i - 1));
    if (sorted)
        return;
    std::vector<TDatapoint *> points;
    points.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        points.push_back(Point(i));
    // Stability matters: points with the same X keep their order, and DeleteDuplicates later
    // retains the last of them.
    std::stable_sort(points.begin(), points.end(), before);
    ReplacePoints(points);
}

// Keeps the last point of each run of equal X: (1, 5), (1, 6), (2, 7) becomes (1, 6), (2, 7). Only
// neighbours are compared, so the series must be sorted by X for all duplicates to be found. True
// means that points were removed.
bool TDatalist::DeleteDuplicates()
{
    // A point goes when its successor has exactly the same X (NaN never
    // equals NaN); deleting it brings the successor into its place, so the
    // same holds for the successor and its own successor.
    std::vector<TDatapoint *> keep;
    keep.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        if (i == Count() - 1 || !(Point(i)->X() == Point(i + 1)->X()))
            keep.push_back(Point(i));
    if (static_cast<int>(keep.size()) == Count())
        return false;
    ReplacePoints(keep);
    return true;
}

double TDatalist::MaxX() const
{
    return Extreme(*this, [](const TDatapoint *p) { return p->X(); }, std::greater<double>());
}

double TDatalist::MinX() const
{
    return Extreme(*this, [](const TDatapoint *p) { return p->X(); }, std::less<double>());
}

double TDatalist::MaxY() const
{
    return Extreme(*this, [](const TDatapoint *p) { return p->Y(); }, std::greater<double>());
}

double TDatalist::MinY() const
{
    return Extreme(*this, [](const TDatapoint *p) { return p->Y(); }, std::less<double>());
}

TVec &TDatalist::GetXVec(TVec &AVec) const
{
    AVec.resize(Count());
    for (int i = 0; i < Count(); ++i)
        AVec[i] = Point(i)->X();
    return AVec;
}

TVec &TDatalist::GetYVec(TVec &AVec) const
{
    AVec.resize(Count());
    for (int i = 0; i < Count(); ++i)
        AVec[i] = Point(i)->Y();
    return AVec;
}

void TDatalist::SetXVec(const TVec &AVec)
{
    // Checked before the first point is changed, so a vector that is too short leaves the series
    // as it was. Surplus values of a longer vector are ignored.
    if (AVec.size() < Count())
        throw EMathError(QStringLiteral("The vector holds %1 values for %2 points.").arg(AVec.size()).arg(Count()));
    for (int i = 0; i < Count(); ++i)
        Point(i)->SetX(AVec[i]);
}

void TDatalist::SetYVec(const TVec &AVec)
{
    if (AVec.size() < Count())
        throw EMathError(QStringLiteral("The vector holds %1 values for %2 points.").arg(AVec.size()).arg(Count()));
    for (int i = 0; i < Count(); ++i)
        Point(i)->SetY(AVec[i]);
}

void TDatalist::InitWells(TVXObjectList *AWellList)
{
    FWellList = AWellList;
    FWell = nullptr;
    // A negative index means that the series was saved without a well, which is no error and gives
    // no warning.
    if (FWellIndex < 0 || !FWellList)
        return;
    // An index past the end, or an item that is not a TWell, leaves FWell null and leads to the
    // warning below. The index counts from 0 and the message from 1, so index 2 is reported as
    // number 3.
    if (FWellIndex < FWellList->Count())
        FWell = dynamic_cast<TWell *>(FWellList->Items(FWellIndex));
    if (!FWell)
        AddStatusLine(QStringLiteral("[Warning] The data series %1 refers to well number %2, which the project "
                                     "does not have. The series has no well.")
                          .arg(FName)
                          .arg(static_cast<qint64>(FWellIndex) + 1));  // the stored index may be INT32_MAX
}

void TDatalist::RefreshMTX(const TVXObjectList *, const TVXObjectList *, bool)
{
    // Column 0 is X and column 1 is Y. This version needs none of its parameters.
    FMTX.resize(Count(), 2);
    for (int i = 0; i < Count(); ++i) {
        FMTX(i, 0) = Point(i)->X();
        FMTX(i, 1) = Point(i)->Y();
    }
}

// Returns the first point inside the rectangle whose lower corner is (AX, AY), edges included, or
// -1. X must be ascending: with AX = 10 and ADeltaX = 2, a point at 12.5 ends the search.
int TDatalist::FindDataPoint(double AX, double AY, double ADeltaX, double ADeltaY) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDatapoint *p = Point(i);
        if (p->X() > AX + ADeltaX)
            break;
        if (AX <= p->X() && p->X() <= AX + ADeltaX && AY <= p->Y() && p->Y() <= AY + ADeltaY)
            return i;
    }
    return -1;
}

int TDatalist::IsOK() const
{
    throw Exception(QStringLiteral("Abstract Error: %1 has no validity check.").arg(ClassName()));
}

void TDatalist::PointsToGrid(QStringList &ColumnX, QStringList &ColumnY) const
{
    ColumnX.clear();
    ColumnY.clear();
    for (int i = 0; i < Count(); ++i) {
        ColumnX << CellText(Point(i)->X());
        ColumnY << CellText(Point(i)->Y());
    }
}

// Replaces all points by the rows in which both cells read as numbers. A row with an empty or
// unreadable cell gives no point, and cells beyond the shorter column are ignored.
void TDatalist::PointsFromGrid(const QStringList &ColumnX, const QStringList &ColumnY)
{
    Clear();
    const qsizetype rows = std::min(ColumnX.size(), ColumnY.size());
    for (qsizetype r = 0; r < rows; ++r) {
        double x, y;
        if (CellValue(ColumnX[r], x) && CellValue(ColumnY[r], y))
            AddDatapoint(x, y);
    }
}

// Skips missing values as Extreme does, but a matrix without rows gives NaN here, not 0.
double TDatalist::ColumnExtreme(const TMtx &m, Eigen::Index col, bool largest)
{
    double result = NaN;
    for (Eigen::Index i = 0; i < m.rows(); ++i) {
        const double v = m(i, col);
        if (!std::isnan(v) && (std::isnan(result) || (largest ? v > result : v < result)))
            result = v;
    }
    return result;
}

// ---------------------------------------------------------------------------
// TTimeDischarge

TTimeDischarge::TTimeDischarge() : FConstant(true), FConstantRate(NaN) {}

void TTimeDischarge::ReadData(TStream &S)
{
    FConstant = S.ReadBool();
    FConstantRate = S.ReadDouble();
    TDatalist::ReadData(S);
}

void TTimeDischarge::WriteData(TStream &S) const
{
    S.WriteBool(FConstant);
    S.WriteDouble(FConstantRate);
    TDatalist::WriteData(S);
}

double TTimeDischarge::MaxY() const
{
    // A constant rate that is given takes precedence over the points; without one the points
    // decide even when FConstant is set.
    return (FConstant && !std::isnan(FConstantRate)) ? FConstantRate : TDatalist::MaxY();
}

double TTimeDischarge::MinY() const
{
    return (FConstant && !std::isnan(FConstantRate)) ? FConstantRate : TDatalist::MinY();
}

// Returns 1 when usable, -1 for a constant rate that is missing, -2 for a variable rate without
// points and -4 when two successive steps have the same rate. The last test reads FMTX, so
// RefreshMTX must have run since the points changed; Summarize merges such steps.
int TTimeDischarge::IsOK() const
{
    if (FConstant)
        return std::isnan(FConstantRate) ? -1 : 1;
    if (Count() == 0)
        return -2;
    if (FMTX.cols() >= 2)
        for (Eigen::Index i = 1; i < FMTX.rows(); ++i)
            if (FMTX(i, 1) == FMTX(i - 1, 1))
                return -4;
    return 1;
}

// Searches backwards for the last rate above 0, so a final recovery step is passed over: rates 5,
// 8, 0 give 8. Reads FMTX, and gives 0 when no rate is positive.
double TTimeDischarge::LastStep() const
{
    if (FMTX.cols() >= 2)
        for (Eigen::Index i = FMTX.rows() - 1; i >= 0; --i)
            if (FMTX(i, 1) > 0)
                return FMTX(i, 1);
    return 0;
}

void TTimeDischarge::Summarize()
{
    if (Count() < 2)
        return;
    // Walking down from the end, a point goes when its rate equals the current
    // rate, which is always the rate of its original successor.
    std::vector<TDatapoint *> keep;
    keep.reserve(static_cast<size_t>(Count()));
    // X is the end time of a step, so the last point of a run of equal rates covers the whole run:
    // (10, 5), (20, 5), (30, 8) becomes (20, 5), (30, 8) and the pumped volume is unchanged.
    for (int i = 0; i < Count(); ++i)
        if (i == Count() - 1 || !(Point(i)->Y() == Point(i + 1)->Y()))
            keep.push_back(Point(i));
    if (static_cast<int>(keep.size()) != Count())
        ReplacePoints(keep);
    // Brings the matrix in line with the merged steps, since IsOK and LastStep read it and not the
    // points.
    RefreshMTX();
}

// The time-weighted mean rate between the leading and trailing zero steps; zero steps in between
// do count. For (10, 0), (20, 6), (40, 3), (50, 0) it is (10 · 6 + 20 · 3) / 30 = 4.
double TTimeDischarge::AverageRate()
{
    if (FConstant)
        return FConstantRate;
    RefreshMTX();
    const Eigen::Index n = FMTX.rows();
    Eigen::Index first = 0;
    double ts = 0;
    // ts ends up as the end of the last leading zero step, which is when pumping starts; it stays
    // 0 when the first rate is not 0.
    while (first < n && FMTX(first, 1) == 0) {
        ts = FMTX(first, 0);
        ++first;
    }
    Eigen::Index last = n - 1;
    // The bound on first stops the search when all rates are 0 or there are no rows; last is then
    // below first.
    while (last >= first && FMTX(last, 1) == 0)
        --last;
    // No points, or no rate other than 0: the mean rate is missing.
    if (last < first)
        return NaN;
    // The first step runs from ts, not from a previous row, so it is added outside the loop.
    double sum = (FMTX(first, 0) - ts) * FMTX(first, 1);
    for (Eigen::Index i = first + 1; i <= last; ++i)
        sum += (FMTX(i, 0) - FMTX(i - 1, 0)) * FMTX(i, 1);
    const double span = FMTX(last, 0) - ts;
    // Steps that span no time have no mean.
    if (span == 0)
        return NaN;
    return sum / span;
}

// ---------------------------------------------------------------------------
// TDischargeWaterlevel

TDischargeWaterlevel::TDischargeWaterlevel() : FStaticWaterlevel(NaN) {}

void TDischargeWaterlevel::ReadData(TStream &S)
{
    FStaticWaterlevel = S.ReadDouble();
    TDatalist::ReadData(S);
}

void TDischargeWaterlevel::WriteData(TStream &S) const
{
    S.WriteDouble(FStaticWaterlevel);
    TDatalist::WriteData(S);
}

double TDischargeWaterlevel::MaxY() const
{
    // The last column is the drawdown once RefreshMTX has run, so the maximum is then one of
    // drawdown, not of level. It is NaN while the static level is missing. Without a matrix the
    // levels themselves are used.
    if (FMTX.rows() > 0 && FMTX.cols() > 0)
        return ColumnExtreme(FMTX, FMTX.cols() - 1, true);
    return TDatalist::MaxY();
}

void TDischargeWaterlevel::RefreshMTX(const TVXObjectList *, const TVXObjectList *, bool)
{
    if (Count() == 0) {
        // An empty matrix sends MaxY back to the base class, which gives 0 for a series without
        // points.
        FMTX.resize(0, 0);
        return;
    }
    FMTX.resize(Count(), 3);
    for (int i = 0; i < Count(); ++i) {
        FMTX(i, 0) = Point(i)->X();
        FMTX(i, 1) = Point(i)->Y();
        // Level minus static level: 3.5 with a static level of 2 gives 1.5. A missing static level
        // makes the whole column NaN.
        FMTX(i, 2) = Point(i)->Y() - FStaticWaterlevel;
    }
}

// ---------------------------------------------------------------------------
// TPressureWaterlevel

TPressureWaterlevel::TPressureWaterlevel() : FBE(NaN) {}

void TPressureWaterlevel::ReadData(TStream &S)
{
    FBE = S.ReadDouble();
    TDatalist::ReadData(S);
}

void TPressureWaterlevel::WriteData(TStream &S) const
{
    S.WriteDouble(FBE);
    TDatalist::WriteData(S);
}

bool TPressureWaterlevel::ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &)
{
    TSeriesDataEdit edit;
    edit.Dialog = TSeriesDataDialog::BarometricEfficiency;
    edit.UnitX = Unit_X;
    edit.UnitY = Unit_Y;
    PointsToGrid(edit.ColumnX, edit.ColumnY);
    // The dialog works on text copies of the points, so cancelling leaves the series untouched.
    if (!Prompts().EditSeriesData(edit))
        return false;
    // The points are taken before the efficiency is judged, so they are kept whatever becomes of
    // edit.BE.
    PointsFromGrid(edit.ColumnX, edit.ColumnY);
    // Points that define no line give no barometric efficiency: the stored
    // one stays rather than becoming undefined.
    if (std::isnan(edit.BE))
        Prompts().MessageDlg(QCoreApplication::translate("TPressureWaterlevel",
                                                         "The barometric efficiency needs at least two points with "
                                                         "different atmospheric pressures. The stored value stays "
                                                         "unchanged."),
                             TMsgDlgType::mtInformation, mbOK);
    else if (const QString problem =
                 ValueRuleProblem("test.barometricEfficiency",
                                  QCoreApplication::translate("TPressureWaterlevel", "Barometric Efficiency"),
                                  FloatToStrF(std::fabs(edit.BE), ffGeneral, 6, 0), std::fabs(edit.BE));
             !problem.isEmpty())
        // A result outside the rule of BE is not taken: the points are
        // kept for another look, and the stored value stays.
        Prompts().MessageDlg(problem + QLatin1Char(' ') +
                                 QCoreApplication::translate("TPressureWaterlevel", "The stored value stays unchanged."),
                             TMsgDlgType::mtError, mbOK);
    else
        FBE = std::fabs(edit.BE);
    // True says that the points were accepted, not that FBE has changed.
    return true;
}

// ---------------------------------------------------------------------------
// TTimePressure

bool TTimePressure::ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &AText)
{
    TSeriesDataEdit edit;
    edit.Dialog = TSeriesDataDialog::AtmosphericPressure;
    edit.UnitX = Unit_X;
    edit.UnitY = Unit_Y;
    edit.Text = AText;
    PointsToGrid(edit.ColumnX, edit.ColumnY);
    if (!Prompts().EditSeriesData(edit))
        return false;
    // The caller's text is replaced only after OK.
    AText = edit.Text;
    PointsFromGrid(edit.ColumnX, edit.ColumnY);
    RefreshMTX();
    return true;
}

double TTimePressure::GetPValue(double ATime, bool InterpolateLinear) const
{
    if (Count() == 0)
        return 0;
    TVec t, p;
    GetXVec(t);
    GetYVec(p);
    // The parameter hides the function of the same name, so the leading :: is needed to reach it.
    if (InterpolateLinear)
        return ::InterpolateLinear(t, p, ATime);
    // The vectors and the spline are built anew on each call, so the cost of one lookup grows with
    // the length of the series.
    return TCubicSpline(t, p).Evaluate(ATime);
}

// ---------------------------------------------------------------------------

void RegisterDataSeriesClasses()
{
    // A point is stored through Read and Write, the lists through ReadData and WriteData, which
    // derived series extend with their own leading values.
    RegisterStreamClass<TDatapoint>(QStringLiteral("Read"), QStringLiteral("Write"));
    RegisterStreamClass<TDatalist>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
    RegisterStreamClass<TTimeDischarge>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
    RegisterStreamClass<TDischargeWaterlevel>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
}
