/*
 * Flattens a project into a vector of nodes linked by parent index, and maps a node's object back
 * to the page it stands for. BuildReportNodes appends the project-wide roots, lets
 * AddTestReportNodes append each test's subtree, then adds the Lugeon groups per well.
 * ReportPageKind later works from the object pointer alone, so the object put on a node decides
 * its page. The analysis list is recognised only through the active test, so a TActiveTestGuard
 * has to be in place before the kind is asked for.
 */
#include "report/report_tree.h"

#include <QCoreApplication>

#include "analysis/analysis.h"
#include "analysis/lugeon_test.h"
#include "analysis/test_obj.h"
#include "model/data_correction.h"
#include "model/data_series.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"

namespace {

// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup misses and the
// English source text is shown.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TReportTree", text);
}

// Returns an index, not a reference, because a later push_back may reallocate the vector; the
// index stays valid as a parent.
int Add(TReportNodes &nodes, const QString &caption, TObject *object, int parent = -1)
{
    nodes.push_back({caption, object, parent});
    return static_cast<int>(nodes.size()) - 1;
}

bool HasPoints(const TVXObjectList *series)
{
    return series && series->Count() > 0;
}

} // namespace

void AddTestReportNodes(TReportNodes &nodes, TTest &test)
{
    // Lugeon tests are listed under their well by BuildReportNodes instead.
    if (dynamic_cast<TLugeonTest *>(&test))
        return;
    const int testNode = Add(nodes, test.Name(), &test);
    // Only a slug test puts its water level series here; for other tests the object is null, which
    // ReportPageKind turns into None.
    const int measurements =
        Add(nodes, Tr(QT_TRANSLATE_NOOP("TReportTree", "Measurements")), test.IsSlugtest() ? test.Waterlevel() : nullptr,
            testNode);
    const int graphs = Add(nodes, Tr(QT_TRANSLATE_NOOP("TReportTree", "Analysis Graphs")), nullptr, testNode);
    // The list itself is the object, since ReportPageKind compares this pointer with the active
    // test's list.
    Add(nodes, Tr(QT_TRANSLATE_NOOP("TReportTree", "Analysis Table")), test.AnalysisList(), testNode);
    if (test.IsPumptest()) {
        if (const TMRVObjectlist *list = test.WaterlevelList())
            for (int i = 0; i < list->Count(); ++i) {
                auto *series = list->ItemAs<TDatalist>(i);
                // Also filters a null series, so the calls on it below are safe from a null
                // pointer.
                if (!HasPoints(series))
                    continue;
                QString caption = series->Well() ? series->Well()->Name() : QString();
                if (series->Well() && test.GetWellType(series->Well()) == wtPumpwell)
                    caption += QStringLiteral(" (") + Tr(QT_TRANSLATE_NOOP("TReportTree", "Pumping Well")) +
                               QLatin1Char(')');
                Add(nodes, caption, series, measurements);
            }
        if (const TMRVObjectlist *list = test.DischargeList())
            for (int i = 0; i < list->Count(); ++i) {
                auto *series = list->ItemAs<TTimeDischarge>(i);
                // A constant discharge gets no node even when it holds points.
                if (!HasPoints(series) || series->Constant())
                    continue;
                const QString well = series->Well() ? series->Well()->Name() : QString();
                Add(nodes, well + QStringLiteral(" (") + Tr(QT_TRANSLATE_NOOP("TReportTree", "Discharge")) +
                               QLatin1Char(')'),
                    series, measurements);
            }
    }
    // A single reading is not enough: the node appears from two points on, and it carries the
    // correction rather than its data.
    if (TTrendCorrection *trend = test.TrendCorrection(); trend && trend->TrendData() && trend->TrendData()->Count() > 1)
        Add(nodes, Tr(QT_TRANSLATE_NOOP("TReportTree", "Trend Analysis")), trend, measurements);
    if (TBarometricCorrection *baro = test.BarometricCorrection(); baro && baro->AtmData() && baro->AtmData()->Count() > 1)
        Add(nodes, Tr(QT_TRANSLATE_NOOP("TReportTree", "Barometric Data")), baro, measurements);
    if (const TMRVObjectlist *analyses = test.AnalysisList())
        for (int i = 0; i < analyses->Count(); ++i)
            if (auto *analysis = analyses->ItemAs<TAnalysis>(i))
                Add(nodes, analysis->Name(), analysis, graphs);
}

TReportNodes BuildReportNodes(const TProject &project)
{
    TReportNodes nodes;
    // The cast only fits the node's non-const pointer; nothing is modified here.
    Add(nodes, Tr(QT_TRANSLATE_NOOP("TReportTree", "Site Plan")), const_cast<TProject *>(&project));
    Add(nodes, Tr(QT_TRANSLATE_NOOP("TReportTree", "Wells")), project.Wells());
    for (int i = 0; i < project.Count(); ++i)
        if (TTest *test = project.Test(i))
            AddTestReportNodes(nodes, *test);
    // The Lugeon tests of each well, by the top of their test interval, in
    // a list that does not own them.
    TVXObjectList lugeonTests(false);
    const TMRVObjectlist *wells = project.Wells();
    for (int i = 0; wells && i < wells->Count(); ++i) {
        auto *well = wells->ItemAs<TWell>(i);
        if (!well)
            continue;
        // The list is reused, so it is emptied lest the previous well's tests show up in this
        // group.
        lugeonTests.Clear();
        project.FillWDList(&lugeonTests, well);
        if (lugeonTests.IsEmpty())
            continue;
        // Group and Summary both carry the well, so both open the Lugeon summary; a well with two
        // tests adds four nodes.
        const int group = Add(nodes,
                              Tr(QT_TRANSLATE_NOOP("TReportTree", "Lugeon Test")) + QStringLiteral(" - ") + well->Name(),
                              well);
        Add(nodes, Tr(QT_TRANSLATE_NOOP("TReportTree", "Summary")), well, group);
        for (int j = 0; j < lugeonTests.Count(); ++j)
            if (auto *test = lugeonTests.ItemAs<TLugeonTest>(j))
                Add(nodes, test->Name(), test, group);
    }
    return nodes;
}

TReportPageKind ReportPageKind(const TProject &project, const TObject *object, const TTest *activeTest)
{
    if (!object)
        return TReportPageKind::None;
    if (dynamic_cast<const TWell *>(object))
        return TReportPageKind::LugeonSummary;
    if (dynamic_cast<const TLugeonTest *>(object))
        return TReportPageKind::LugeonTest;
    if (dynamic_cast<const TAnalysis *>(object))
        return TReportPageKind::Analysis;
    if (dynamic_cast<const TDatalist *>(object))
        return TReportPageKind::Data;
    if (object == &project)
        return TReportPageKind::SitePlan;
    if (object == project.Wells())
        return TReportPageKind::Wells;
    // With another test active, or none, the same list does not match here.
    if (activeTest && object == activeTest->AnalysisList())
        return TReportPageKind::AnalysisSummary;
    if (dynamic_cast<const TDataCorrection *>(object))
        return TReportPageKind::Correction;
    return TReportPageKind::None;
}

// A kind added to the enumeration counts as having no user fields until it is listed here.
bool PageShowsUserFields(TReportPageKind kind)
{
    return kind == TReportPageKind::Analysis || kind == TReportPageKind::Data ||
           kind == TReportPageKind::AnalysisSummary || kind == TReportPageKind::Correction;
}

TActiveTestGuard::TActiveTestGuard(TProject &project, const TObject *object)
    : FProject(project), FSaved(project.ActiveTest())
{
    if (TTest *test = project.GetTestForObject(object))
        project.SetActiveTest(test);
}

// Also undoes any other change of the active test made during the guard's life; the project must
// outlive the guard.
TActiveTestGuard::~TActiveTestGuard()
{
    FProject.SetActiveTest(FSaved);
}
