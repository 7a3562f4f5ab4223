/*
 * Tests report printing at two levels: the print logic against a recording canvas and painters
 * that only log, and the main window's commands against real PDF files. In the first fixture a
 * list of nodes and ticks goes to the print logic, and the log, the job's counters and the
 * progress steps show what was painted, in which order and how the job closed. The second fixture
 * ticks the real report tree and queues a file name before each PDF command, then reads the PDF
 * back with external tools. Several tests first put the preview page, active test or chart into a
 * recognisable state, because printing has to give it back unchanged on success, cancel and
 * failure.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <stdexcept>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysispage/analysis_page.h"
#include "app/form_main.h"
#include "app/startup.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "chart/vx_line.h"
#include "controls/vx_chart_view.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/well.h"
#include "report/print_info.h"
#include "report/report_preview.h"
#include "report/report_print.h"
#include "report/report_tab.h"
#include "solutions/method_param.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// A print job that counts its pages on a recording canvas.
class FakeJob : public TPrintJob {
public:
    // The count starts at 1 because beginning a job already opens its first page. Pages is
    // therefore one more than the number of NewPage calls, and a job that paints nothing still
    // counts 1.
    TCanvas &Begin(const QString &title) override
    {
        Title = title;
        Pages = 1;
        return Canvas;
    }
    void NewPage() override { ++Pages; }
    // Ends and Aborts are counted apart so that a test can tell a job closed normally from one
    // cancelled by the progress.
    void End() override { ++Ends; }
    void Abort() override { ++Aborts; }

    TRecordingCanvas Canvas;
    QString Title;
    int Pages = 0;
    int Ends = 0;
    int Aborts = 0;
};

// A progress that notes each step and cancels at the step given.
class FakeProgress : public TPrintProgress {
public:
    // The step is noted before the answer is worked out, so the cancelling step is in the list
    // too. With CancelAt = 4 the first three calls return true and the fourth returns false.
    bool Step(int done, int total) override
    {
        Steps << QStringLiteral("%1/%2").arg(done).arg(total);
        return Steps.size() != CancelAt;
    }
    QStringList Steps;
    // The size compared with this is at least 1, so -1 matches no step and the job runs through.
    qsizetype CancelAt = -1;
};

// Members are built in the order declared: Settings come first, and Info must exist before Preview
// and Print, which are constructed from it. The painters capture this fixture, so they write to
// the Log and read the page settings of the running test.
class ReportPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    ReportPrintTest()
    {
        Info.SetMetrics(TPrinterMetrics::A4Fallback());
        // The project must start with a pumping test at index 0. Any other kind would give a null
        // pointer here and crash on the next line.
        TPumptest *pt = dynamic_cast<TPumptest *>(Project.Test(0));
        pt->SetName(QStringLiteral("PT1"));
        pt->Analysis(0)->SetName(QStringLiteral("A1"));
        pt->AnalysisList()->Add(std::make_unique<TAnalysis>(pt))->SetName(QStringLiteral("A2"));
        Other = Project.CreatePumptest(false);
        // The second test is the active one, so printing anything of PT1 has to switch tests, and
        // a missing switch back shows in the checks.
        Project.SetActiveTest(Other);
        // The painters write what they draw into the log.
        Preview.Painters.DrawAnalysisPage = [this](TAnalysis *A, TCanvas &) {
            // The suffix appears only when an analysis is painted while its test is not active. An
            // expected log of plain names thus also proves the switch.
            Log << A->Name() + (Project.ActiveTest() == A->Test() ? "" : " (test not active)");
        };
        Preview.Painters.DrawAnalysisSummaryPage = [this](TTest *test, TCanvas &) {
            // The page count becomes known only while a table page is painted, so the printing
            // code has to read it after the first page. The log entry is written before the throw,
            // which keeps the failing page visible in the log.
            Preview.PagesCount = SummaryPages;
            Log << QStringLiteral("%1 table %2").arg(test->Name()).arg(Preview.CurrentPage);
            if (Preview.CurrentPage == FailOnPage)
                throw std::runtime_error("painter failed");
        };
        Preview.Painters.DrawSitePlanPage = [this](TCanvas &, bool printing) {
            Log << QStringLiteral("site plan %1").arg(printing);
        };
        Preview.Painters.DrawWellsPage = [this](TCanvas &, bool) {
            Preview.PagesCount = 1;
            Log << QStringLiteral("wells");
        };
        // A finished print leaves the pair true, false; a lone true would mean the busy cursor
        // stayed on.
        Print.ShowBusy = [this](bool busy) { Busy << busy; };
    }

    // The tree with the nodes of the given captions ticked, of the second
    // test only its root.
    void Tick(const QStringList &captions)
    {
        // The tree's index order: each node followed by its children.
        const TReportNodes built = BuildReportNodes(Project);
        // The nodes are rebuilt depth first, because the built list need not have children right
        // after their parents. Parent holds an index into the list, so each one is translated to
        // the node's new position.
        Nodes.clear();
        std::function<void(int, int)> visit = [&](int parent, int newParent) {
            for (size_t i = 0; i < built.size(); ++i)
                if (built[i].Parent == parent) {
                    // The node is added before its children are visited, so the new size minus one
                    // is its own index and becomes their parent. If it lands at index 4, its
                    // children get Parent 4.
                    Nodes.push_back({built[i].Caption, built[i].Object, newParent});
                    visit(static_cast<int>(i), static_cast<int>(Nodes.size()) - 1);
                }
        };
        // Roots carry the parent -1 in both lists.
        visit(-1, -1);
        // Ticked runs parallel to Nodes: entry i belongs to node i, so both must be refilled
        // together.
        Ticked.assign(Nodes.size(), false);
        for (size_t i = 0; i < Nodes.size(); ++i) {
            // Climbs to the root to learn which branch the node is in. Captions can repeat between
            // the two tests, so everything under Other stays unticked, its root included.
            int root = static_cast<int>(i);
            while (Nodes[static_cast<size_t>(root)].Parent >= 0)
                root = Nodes[static_cast<size_t>(root)].Parent;
            Ticked[i] = captions.contains(Nodes[i].Caption) && Nodes[static_cast<size_t>(root)].Object != Other;
        }
    }

    // Prints without a progress, so nothing can cancel the job.
    void PrintTree(FakeJob &job)
    {
        Print.Print(job, [this](TCanvas &canvas) { Print.PrintReportTree(Nodes, Ticked, Project, canvas); });
    }

    TempSettings Settings;
    TPrintInfo Info;
    TReportPreview Preview{Info};
    TReportPrint Print{Preview, Info};
    TProject Project;
    TTest *Other = nullptr;
    TReportNodes Nodes;
    std::vector<bool> Ticked;
    QStringList Log;
    QList<bool> Busy;
    // Read by the table painter on each call, so a test may change it between prints.
    int SummaryPages = 1;
    // Table pages count from 1, so 0 lets every page succeed.
    int FailOnPage = 0;
};

} // namespace

TEST(PrinterMapping, PaperUnitsOntoThePrintableArea)
{
    const TCanvasMapping a4 = PrinterMapping(TPrinterMetrics::A4Fallback());
    EXPECT_EQ(a4.WindowExt, QSize(2100, 2970));
    EXPECT_EQ(a4.ViewportExt, QSize(2480, 3508)); // 210 mm × 2480 px / 210 mm
    EXPECT_EQ(a4.WindowOrg, QPoint(0, 0));

    // 600 dpi with strips of 100 px at the left and 50 px at the top: the
    // page's corner lies 42 and 21 units before the device's origin.
    TPrinterMetrics m;
    // At 600 dpi a strip of 100 px is 100 × 25.4 / 600 = 4.23 mm, or 42 units of a tenth of a
    // millimetre; 50 px gives 21.
    m.DPIX = m.DPIY = 600;
    m.PaperHorzRes = 4960;
    m.PaperVertRes = 7016;
    m.HorzPaperMargin = 100;
    m.VertPaperMargin = 50;
    m.HorzRes = 4860;
    m.VertRes = 6846;
    m.HorzSize = 206;
    m.VertSize = 290;
    const TCanvasMapping mapped = PrinterMapping(m);
    EXPECT_EQ(mapped.WindowExt, QSize(2100, 2970));
    EXPECT_EQ(mapped.ViewportExt, QSize(4954, 7011)); // trunc(210 × 4860 / 206), trunc(297 × 6846 / 290)
    EXPECT_EQ(mapped.WindowOrg, QPoint(42, 21));
    // One millimetre of paper is 600 / 25.4 pixels, give or take the
    // rounding of the printable size to whole millimetres.
    EXPECT_NEAR(mapped.LPtoDP({1042, 21}).x(), 2362, 15);
}

TEST(PrintRules, WhichNodesPrintAndWhenPrintIsEnabled)
{
    TProject project(false, false, true);
    TWell well;
    TLugeonTest *lugeon = project.ActiveLT();
    TTest *test = project.Test(0);
    // Each row gives object, parent index, tick and expected result. An unticked node or one
    // without an object does not print, a Lugeon test prints as a root or as a child, and a well
    // prints only below a parent. The row for test 0 expects a print only if that test is the
    // Lugeon test.
    struct Case {
        TObject *Object;
        int Parent;
        bool Ticked, Printed;
    } cases[] = {
        {&project, -1, true, true},     {&project, -1, false, false}, {nullptr, 0, true, false},
        {test, -1, true, lugeon == test}, {lugeon, 3, true, true},      {&well, -1, true, false},
        {&well, 5, true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportNodePrinted({QString(), c.Object, c.Parent}, c.Ticked), c.Printed)
            << c.Parent << " " << c.Ticked;

    // The third flag counts only when the second is set: with the second off, the first alone
    // enables printing; with both on, the third decides.
    EXPECT_FALSE(PrintEnabled(false, false, false));
    EXPECT_TRUE(PrintEnabled(true, false, false));
    EXPECT_FALSE(PrintEnabled(true, true, false));
    EXPECT_TRUE(PrintEnabled(true, true, true));
}

TEST_F(ReportPrintTest, TickedNodesPrintInTreeOrderWithTheirTestActive)
{
    // The captions are given out of tree order on purpose; the expected log follows the tree.
    Tick({"Wells", "Site Plan", "PT1", "A1", "A2", "Analysis Table"});
    SummaryPages = 3;
    // A page other than 1 shows two things: the table still prints from its first page, and the
    // preview gets its own page back.
    Preview.CurrentPage = 2;
    FakeJob job;
    PrintTree(job);
    // The test node prints nothing; the table prints all its pages.
    EXPECT_EQ(Log, (QStringList{"site plan 1", "wells", "A1", "A2", "PT1 table 1", "PT1 table 2", "PT1 table 3"}));
    // Site plan, wells, two analyses and three table pages make seven: one from Begin and six from
    // NewPage.
    EXPECT_EQ(job.Pages, 7);
    EXPECT_EQ(job.Ends, 1);
    EXPECT_TRUE(job.Title.endsWith(QStringLiteral(" report")));
    EXPECT_EQ(job.Canvas.Mapping(), PrinterMapping(Info.Metrics()));
    EXPECT_EQ(Preview.CurrentPage, 2);
    EXPECT_EQ(Project.ActiveTest(), Other);
    EXPECT_EQ(Busy, (QList<bool>{true, false}));

    // A test node alone prints nothing.
    Log.clear();
    Tick({"PT1"});
    FakeJob empty;
    PrintTree(empty);
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_EQ(empty.Pages, 1);
}

TEST_F(ReportPrintTest, AFailingPainterEndsTheJobAndRestoresPageTestAndCursor)
{
    Tick({"Analysis Table"});
    // Three pages with a failure on the second prove that the third is not attempted.
    SummaryPages = 3;
    FailOnPage = 2;
    Preview.CurrentPage = 5;
    FakeJob job;
    EXPECT_THROW(PrintTree(job), std::runtime_error);
    EXPECT_EQ(Log, (QStringList{"PT1 table 1", "PT1 table 2"}));
    // The exception passes through to the caller, yet the job must be closed first, exactly once.
    EXPECT_EQ(job.Ends, 1);
    EXPECT_EQ(Preview.CurrentPage, 5);
    EXPECT_EQ(Project.ActiveTest(), Other);
    EXPECT_EQ(Busy, (QList<bool>{true, false}));
}

TEST_F(ReportPrintTest, EveryPageIsAStepAndCancelStopsBeforeTheNextPage)
{
    Tick({"Wells", "A1", "Analysis Table"});
    // Wells reaches 100 and A1 reaches 200 of 300. The table's 100 steps are split over four pages
    // of 25, giving 225, 250, 275 and 300.
    SummaryPages = 4;
    Preview.CurrentPage = 2;
    // Three nodes of 100 steps each; the table's four pages a quarter each.
    FakeProgress all;
    FakeJob job;
    EXPECT_TRUE(Print.Print(
        job, [this](TCanvas &canvas) { Print.PrintReportTree(Nodes, Ticked, Project, canvas); }, &all));
    EXPECT_EQ(all.Steps, (QStringList{"100/300", "200/300", "225/300", "250/300", "275/300", "300/300"}));
    EXPECT_EQ(job.Ends, 1);
    EXPECT_EQ(job.Aborts, 0);

    // Cancel during the table's second page: no third page, the job
    // aborted and not ended as complete, page and test as before.
    Log.clear();
    FakeProgress cancel;
    // The fourth step is 250/300, reported after the table's second page has been painted. That
    // page is therefore in the log, and the count is wells, A1 and two table pages.
    cancel.CancelAt = 4;
    FakeJob cancelled;
    EXPECT_FALSE(Print.Print(
        cancelled, [this](TCanvas &canvas) { Print.PrintReportTree(Nodes, Ticked, Project, canvas); }, &cancel));
    EXPECT_EQ(Log, (QStringList{"wells", "A1", "PT1 table 1", "PT1 table 2"}));
    EXPECT_EQ(cancelled.Pages, 4);
    EXPECT_EQ(cancelled.Aborts, 1);
    EXPECT_EQ(cancelled.Ends, 0);
    EXPECT_EQ(Preview.CurrentPage, 2);
    EXPECT_EQ(Project.ActiveTest(), Other);
    // Busy still holds the entries of the first print, so only the last two belong to the
    // cancelled one.
    EXPECT_EQ(Busy.mid(Busy.size() - 2), (QList<bool>{true, false}));
}

// Both roads to a file: the PDF command, and a file chosen as the printer
// in the printer setup (a PDF printer with its file name), whose print
// goes through PrintIntoFile.
TEST_F(ReportPrintTest, AFileTakesItsNameOnlyWhenComplete)
{
    for (const bool pdfCommand : {true, false}) {
        SCOPED_TRACE(pdfCommand ? "PDF command" : "a file as the printer");
        Tick({"Wells", "A1"});
        FailOnPage = 0;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        {
            // The inner block closes the file, and so flushes it, before any print starts. Its
            // known content shows whether an unfinished print touched it.
            QFile older(path);
            ASSERT_TRUE(older.open(QIODevice::WriteOnly));
            older.write("older");
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // fail the check.
        const auto files = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
        const auto run = [&](qsizetype cancelAt) {
            FakeProgress progress;
            progress.CancelAt = cancelAt;
            // Both roads run this same callback, so their results differ only by how the file is
            // written.
            const auto print = [&](TPrintJob &job) {
                return Print.Print(
                    job, [this](TCanvas &canvas) { Print.PrintReportTree(Nodes, Ticked, Project, canvas); },
                    &progress);
            };
            if (pdfCommand)
                return CreatePDF(Info, QString(), [&path] { return path; }, print);
            // The return type is spelled out because a lambda would otherwise return by value, and
            // a QPrinter cannot be copied. The job is local to the inner callback and is gone
            // before PrintIntoFile returns.
            return PrintIntoFile([&printer]() -> QPrinter & { return printer; }, path, [&] {
                TQtPrintJob job(printer);
                return print(job);
            });
        };
        // A file that cannot be opened gives an empty array, which differs from the older content,
        // so a lost file fails the comparison.
        const auto contents = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // Cancelled after the first page: the older file as it was, nothing
        // else.
        EXPECT_FALSE(run(1));
        EXPECT_EQ(contents(), QByteArray("older"));
        EXPECT_EQ(files(), QStringList{"report.pdf"});
        // A painter that fails: the same.
        FailOnPage = 1;
        // Only the table painter can throw, so the selection changes to a table here. It stays
        // ticked for the complete run below.
        Tick({"Analysis Table"});
        EXPECT_THROW(run(-1), std::runtime_error);
        EXPECT_EQ(contents(), QByteArray("older"));
        EXPECT_EQ(files(), QStringList{"report.pdf"});
        // Complete: the PDF in its place; the printer still names the file.
        FailOnPage = 0;
        EXPECT_TRUE(run(-1));
        EXPECT_TRUE(contents().startsWith("%PDF"));
        EXPECT_EQ(files(), QStringList{"report.pdf"});
        EXPECT_EQ(printer.outputFileName(), path);
    }
    // A folder that cannot be written to: a message that names the file.
    try {
        // Folders cannot be created under /proc on Linux, even by root, so writing fails whatever
        // account runs the tests.
        CreatePDF(Info, QString(), [] { return QStringLiteral("/proc/no such folder/report.pdf"); },
                  [](TPrintJob &) { return true; });
        ADD_FAILURE() << "no message";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("report.pdf"))) << e.what();
    }
}

// ---------------------------------------------------------------------------
// The main window's commands

namespace {

// Runs the whole main window on an example project. Settings and Prompts are declared before Form,
// so they are in place when the window is constructed and outlive it.
class PrintCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    // A failed assertion here keeps the test body from running, so the tests may take an open
    // project for granted.
    void SetUp() override
    {
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        Form.Frame().Open(QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples/pumping_test_recovery.rvn"));
        QCoreApplication::processEvents();
        ASSERT_TRUE(Form.Frame().ProjectOpen());
    }

    void ShowReport()
    {
        Form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Report));
        Form.TabSheetReport->BuildReportTree();
    }

    void Tick(const QStringList &captions)
    {
        // Only the roots are unticked, so clearing earlier ticks deeper down relies on the tree
        // passing a root's state on to its branch. The second loop then ticks each node whose
        // caption is listed, at whatever depth.
        QTreeWidget *tree = Form.TabSheetReport->ReportTree;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (captions.contains((*it)->text(0)))
                (*it)->setCheckState(0, Qt::Checked);
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    TFormMain Form;
};

// Waits up to a minute and returns standard output only. A program that does not start gives an
// empty string, which the callers' checks then turn into a failure.
QString RunProgram(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST_F(PrintCommandTest, TwoAnalysesAndTheirTableMakeAThreePagePdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    TProject &project = *Form.Frame().Project;
    TTest *test = project.Test(0);
    TAnalysis *first = test->Analysis(0);
    TAnalysis *second = test->AnalysisList()->Add(std::make_unique<TAnalysis>(test));
    // The method is set before the values are copied, because parameters are matched by index and
    // both analyses must list the same ones.
    second->ChangeMethod(first->Method());
    second->SetTimeDrawdown(false);
    second->SetName(QStringLiteral("Second look"));
    for (int i = 0; i < first->Count(); ++i) {
        // The data set just added is addressed as number i on the next lines, so the new analysis
        // must start without data sets of its own.
        second->AddData(first->Datalist(i)->Datalist());
        for (int p = 0; p < first->Datalist(i)->ParamCount(); ++p)
            second->Datalist(i)->Param(p)->SetValue(first->Datalist(i)->Param(p)->Value());
    }
    ShowReport();
    Tick({test->Analysis(0)->Name(), second->Name(), QStringLiteral("Analysis Table")});
    // The action's enabled state is recomputed here, so it has to follow the ticks.
    Form.FilePrintUpdate();
    ASSERT_TRUE(Form.Actions().FilePrint->isEnabled());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    // The PDF file's name, as the file dialog gives it.
    Prompts.FileAnswers.push_back(file);
    // The company lines of the settings head the pages.
    CompanyLines = {QStringLiteral("Hydro Consult Ltd.")};
    Form.ApplyOptions();
    const TPrinterMetrics before = Form.PrintInfo1->Metrics();
    Form.CreatePDFExecute();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(Form.PrintInfo1->Metrics(), before);

    const QString text = RunProgram(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so the number of form feeds is the number of
    // pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 3) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Pumping Test Analysis Report")), 3);
    EXPECT_TRUE(text.contains(second->Name()));
    EXPECT_EQ(text.count(QStringLiteral("Hydro Consult Ltd.")), 3);
    // The transmissivity of the first data set, as the results table and
    // the summary print it.
    const double t = test->Analysis(0)->Datalist(0)->Param(0)->Value();
    // Only the digits before the E are compared, so the way the page sets the exponent does not
    // matter. A value of 0.00123 is looked up as 1.23.
    const QString mantissa = FormatFloat("0.00E-0", t).section(QLatin1Char('E'), 0, 0);
    EXPECT_TRUE(text.contains(mantissa)) << mantissa.toStdString();
    // QFile::copy does not overwrite, so a kept PDF from an earlier run stays as it is.
    if (!qEnvironmentVariableIsEmpty("RAVELIN_KEEP_PDF"))
        QFile::copy(file, qEnvironmentVariable("RAVELIN_KEEP_PDF"));
}

TEST_F(PrintCommandTest, PrintLeavesTheAnalysisChartAndPagesAsTheyWere)
{
    TProject &project = *Form.Frame().Project;
    TTest *active = project.ActiveTest();
    // A Cooper-Jacob straight line: its chart shows the fitted line.
    ASSERT_NE(active, nullptr);
    TAnalysis *A = active->ActivAnalysis() ? active->ActivAnalysis() : active->Analysis(0);
    ASSERT_NE(A, nullptr);
    active->SetActivAnalysis(A);
    A->SetTimeDrawdown(false);
    A->SetLegayMethodID(LegacyMethod::CooperJacob1);
    ASSERT_TRUE(A->HasFitLine());
    Form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Ana));
    TVXChart &chart = Form.TabSheetAna->VXChartAnalysis->Chart();
    // Both states are tried, since a print that always left the line shown, or always hidden,
    // would pass with one of them.
    for (bool visible : {true, false}) {
        chart.FitLine().SetVisible(visible);
        QTemporaryDir dir;
        Prompts.FileAnswers.push_back(dir.filePath(QStringLiteral("a.pdf")));
        Form.CreatePDFExecute();
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.pdf"))));
        EXPECT_EQ(chart.FitLine().Visible(), visible);
        EXPECT_EQ(project.ActiveTest(), active);
    }

    // The report tab: "Print" needs a tick; the preview's page survives.
    ShowReport();
    Tick({});
    Form.FilePrintUpdate();
    EXPECT_FALSE(Form.Actions().FilePrint->isEnabled());
    Tick({QStringLiteral("Analysis Table")});
    Form.FilePrintUpdate();
    EXPECT_TRUE(Form.Actions().FilePrint->isEnabled());
    // Set after the ticks and right before the command, so that a changed value can only come from
    // printing.
    Form.TabSheetReport->Logic().CurrentPage = 3;
    QTemporaryDir dir;
    Prompts.FileAnswers.push_back(dir.filePath(QStringLiteral("t.pdf")));
    Form.CreatePDFExecute();
    EXPECT_EQ(Form.TabSheetReport->Logic().CurrentPage, 3);
    // "PDF" shows by the setting.
    EXPECT_FALSE(Form.Actions().CreatePDF->isVisible());
    // The setting alone does not change the action; the update call on the next line brings it
    // into the menu.
    PDFEnabled = true;
    Form.FilePrintUpdate();
    EXPECT_TRUE(Form.Actions().CreatePDF->isVisible());
}

namespace {

// The width and left edge, in points, of the first word of a PDF's text.
struct TWordBox {
    // Negative values mean that the word was not found.
    double Left = -1;
    double Width = -1;
};

TWordBox WordBox(const QString &pdftotext, const QString &file, const QString &word)
{
    const QString xhtml = RunProgram(pdftotext, {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // The two groups capture the word's left and right edges; the rest of the tag is skipped up to
    // its closing bracket. The word must follow at once and be followed by a tag, so a longer word
    // that begins with it does not match.
    const QRegularExpression box(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>") +
                                 QRegularExpression::escape(word) + QStringLiteral("<"));
    const QRegularExpressionMatch match = box.match(xhtml);
    if (!match.hasMatch())
        return {};
    const double left = match.captured(1).toDouble();
    // The width is the right edge minus the left: edges at 56.7 and 77.7 give 21 points.
    return {left, match.captured(2).toDouble() - left};
}

// Runs of blanks are reduced to one, so that two lines can be compared as text. Without such a
// line the result is empty.
QString PageSize(const QString &pdfinfo, const QString &file)
{
    for (const QString &line : RunProgram(pdfinfo, {file}).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.simplified();
    return {};
}

} // namespace

TEST_F(PrintCommandTest, APdfFileChosenInThePrinterSetupPrintsThePagesOfThePdfCommand)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "pdftotext or pdfinfo is not installed";
    CompanyLines = {QStringLiteral("Hydro Consult Ltd.")};
    Form.ApplyOptions();
    Form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Siteplan));
    Form.FilePrintUpdate();
    ASSERT_TRUE(Form.Actions().FilePrint->isEnabled());
    QTemporaryDir dir;
    const QString viaPdf = dir.filePath(QStringLiteral("command.pdf"));
    Prompts.FileAnswers.push_back(viaPdf);
    Form.CreatePDFExecute();
    ASSERT_TRUE(QFile::exists(viaPdf));

    // Printer Setup: Qt's "Print to File (PDF)" with a file name, on a
    // printer with unprintable strips at its edges.
    const QString viaPrinter = dir.filePath(QStringLiteral("printer.pdf"));
    QPrinter &printer = Form.PrintInfo1->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(viaPrinter);
    // The wide strips make the printable area differ from that of the PDF command, so the
    // comparison below shows whether the pages still land at the same place on the paper.
    printer.setPageMargins(QMarginsF(6, 8, 6, 8), QPageLayout::Millimeter);
    Form.FilePrintSetupAccept();
    EXPECT_EQ(Form.TabSheetReport->LabelPrinter->text(), QStringLiteral("Print to File (PDF)"));
    Form.Actions().FilePrint->trigger();
    // The streamed text is evaluated only if the check fails, that is when there is a message, so
    // front() is not called on an empty list.
    EXPECT_TRUE(Prompts.Messages.empty()) << Prompts.Messages.front().Text.toStdString();
    ASSERT_TRUE(QFile::exists(viaPrinter));

    // Two empty answers would compare equal, so one is checked for content first.
    EXPECT_FALSE(PageSize(pdfinfo, viaPdf).isEmpty());
    EXPECT_EQ(PageSize(pdfinfo, viaPrinter), PageSize(pdfinfo, viaPdf));
    // The same word at the same place and size on the paper.
    const TWordBox command = WordBox(pdftotext, viaPdf, QStringLiteral("Hydro"));
    const TWordBox printed = WordBox(pdftotext, viaPrinter, QStringLiteral("Hydro"));
    ASSERT_GT(command.Width, 10) << "about 21 pt at the report font size";
    // The tolerances are in points: 0.2 is about 0.07 mm and 0.5 about 0.18 mm.
    EXPECT_NEAR(printed.Width, command.Width, 0.2);
    EXPECT_NEAR(printed.Left, command.Left, 0.5);
}

TEST_F(PrintCommandTest, AFailedPrintSaysWhyAndPrintingWorksOnceAPrinterIsChosen)
{
    Form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Siteplan));
    Form.FilePrintUpdate();
    ASSERT_TRUE(Form.Actions().FilePrint->isEnabled());
    QTemporaryDir dir;
    struct TCase {
        const char *Name;
        QString OutputFile; // empty: the printer of a machine without printers
        const char *Says;
    };
    const TCase cases[] = {
        {"no printer installed", QString(), "No printer is installed"},
        // A file in a folder that is not there: the message names the file.
        {"a printer that cannot start", dir.filePath(QStringLiteral("missing/folder/x.pdf")),
         "folder/x.pdf\" could not be written"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A machine with printers cannot show the message about having none, so that case is left
        // out there.
        if (c.OutputFile.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
            continue;
        // The later checks count messages exactly, so those of the case before must go.
        Prompts.Messages.clear();
        Form.PrintInfo1->Printer().setOutputFormat(QPrinter::PdfFormat);
        // The name is set after the format because it can change it: Qt turns printing to a file
        // off when the name is empty.
        Form.PrintInfo1->Printer().setOutputFileName(c.OutputFile);
        Form.FilePrintSetupAccept();
        Form.Actions().FilePrint->trigger();
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_TRUE(Prompts.Messages[0].Text.contains(QLatin1String(c.Says))) << Prompts.Messages[0].Text.toStdString();
        if (c.OutputFile.isEmpty()) {
            EXPECT_TRUE(Prompts.Messages[0].Text.contains(QStringLiteral("\"PDF\" in the \"File\" menu")));
        }

        // The user chooses a PDF file in the printer setup and prints again.
        const QString file = dir.filePath(QStringLiteral("%1.pdf").arg(&c - cases));
        QPrinter &printer = Form.PrintInfo1->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // The name is read back because a printer still active from the failed job would not take
        // a new one.
        EXPECT_EQ(printer.outputFileName(), file) << "the failed job left the printer active";
        Form.FilePrintSetupAccept();
        Form.Actions().FilePrint->trigger();
        // Still the one message of the failed print: the second print adds none.
        EXPECT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_TRUE(QFile::exists(file));
    }
}
