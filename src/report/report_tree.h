#pragma once
// The pages a project can print, as the nodes of the report tree, and the
// page kind each node's object stands for. Plain logic: the report tab
// fills its check tree from these nodes, and the preview and the print
// command choose their page painter by the kind.
#include <QString>
#include <vector>

class TObject;
class TProject;
class TTest;

// One node of the report tree in index order (each parent before its
// children). Object is the model object whose page the node shows (none
// for the grouping nodes); Parent is the index of the parent node, -1 for a
// root node.
struct TReportNode {
    QString Caption;
    TObject *Object = nullptr;
    int Parent = -1;
};
using TReportNodes = std::vector<TReportNode>;

// The whole tree of the project: "Site Plan", "Wells", the nodes of each
// test that is not a Lugeon test, then one group per well with Lugeon tests
// ("Lugeon Test - <well>", its "Summary" and its tests by interval top).
TReportNodes BuildReportNodes(const TProject &project);
// The nodes of one test, appended to nodes; a Lugeon test adds none.
void AddTestReportNodes(TReportNodes &nodes, TTest &test);

// The page drawn for a node's object.
enum class TReportPageKind {
    None,            // no page: only the paper
    LugeonSummary,   // a well
    LugeonTest,      // a Lugeon test
    Analysis,        // an analysis
    Data,            // a data series
    SitePlan,        // the project
    Wells,           // the project's well list
    AnalysisSummary, // the analysis list of the active test
    Correction,      // a data correction
};
// The first rule that matches; activeTest is the test made active for the
// page (its analysis list gives the analysis summary).
TReportPageKind ReportPageKind(const TProject &project, const TObject *object, const TTest *activeTest);
// Whether the page shows the user fields of its test (analysis, data,
// analysis summary and correction pages).
bool PageShowsUserFields(TReportPageKind kind);

// Makes the test that contains the object the project's active test for
// the life of the guard (nothing changes when no test contains it); the
// active test of before is restored whatever happens.
class TActiveTestGuard {
public:
    TActiveTestGuard(TProject &project, const TObject *object);
    ~TActiveTestGuard();
    TActiveTestGuard(const TActiveTestGuard &) = delete;
    TActiveTestGuard &operator=(const TActiveTestGuard &) = delete;

private:
    TProject &FProject;
    TTest *FSaved;
};
