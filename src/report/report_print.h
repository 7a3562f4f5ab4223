#pragma once
// The print command of the main window: the page shown on the active tab,
// or every ticked page of the report tree, drawn by the report painters
// onto the printer's canvas under a mapping of 0.1 mm per logical unit,
// multi-page kinds page after page; and PDF output through Qt's own PDF
// engine. Plain logic: the job is an interface, so that tests print onto a
// recording canvas and count the pages.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "canvas/canvas.h"
#include "report/report_tree.h"

class QPrinter;
class TPrintInfo;
struct TPrinterMetrics;
class TReportPreview;
class TQPainterCanvas;

// One print job as the print command sees it.
class TPrintJob {
public:
    virtual ~TPrintJob() = default;
    // Begins the job under the title; the canvas of its first page.
    virtual TCanvas &Begin(const QString &title) = 0;
    virtual void NewPage() = 0;
    // Ends the job; safe to call after a failure, and twice.
    virtual void End() = 0;
    // Ends a job the user cancelled: what the device can still take back
    // is dropped.
    virtual void Abort() { End(); }
};

// The progress of a print run, shown to the user with a Cancel button.
class TPrintProgress {
public:
    virtual ~TPrintProgress() = default;
    // done of total steps are printed; false when the user cancelled, and
    // the run stops before its next page.
    virtual bool Step(int done, int total) = 0;
};

// What Print says when no printer is installed: how to make a PDF file
// instead, through "PDF" when that command is shown, else by turning on PDF
// support in the options first.
QString NoPrinterText(bool pdfCommandShown);

// A job on a Qt printer (a printer queue or a PDF file).
class TQtPrintJob : public TPrintJob {
public:
    explicit TQtPrintJob(QPrinter &printer);
    ~TQtPrintJob() override;
    TCanvas &Begin(const QString &title) override;
    void NewPage() override;
    void End() override;
    void Abort() override;

private:
    QPrinter &FPrinter;
    std::unique_ptr<TQPainterCanvas> FCanvas;
};

// The mapping of page units (0.1 mm from the paper's corner) onto a
// printer's device, whose pixels count from the printable area's corner.
TCanvasMapping PrinterMapping(const TPrinterMetrics &metrics);

// Whether a node of the report tree prints: fully ticked, with an object
// that is no test but a Lugeon test, and no well at the top level (the
// Lugeon group's "Summary" child prints the summary).
bool ReportNodePrinted(const TReportNode &node, bool ticked);

// The least page inside the margins that every report page holds whole
// (its tables' words and its charts' numbers), in 0.1 mm: that of A5 with
// the factory margins, portrait and landscape.
constexpr int MinReportFrameWidth = 1180;
constexpr int MinReportFrameHeight = 1080;
// Why the paper (its width and height, 0.1 mm) with the report margins is
// too small for the report pages: what does not fit and what to do; empty
// when it is not.
QString PaperRefusal(int paperWidth, int paperHeight, const TRect &margins);

// Whether "Print" (and "PDF") is enabled.
bool PrintEnabled(bool projectOpen, bool reportTab, bool anyNodeTicked);

// PDF output. When driver names an installed printer the job goes to that
// printer queue; otherwise to a PDF file of Qt's own engine, named by
// askFileName (empty: cancelled, nothing printed), on the paper of the
// current printer. print runs the job and returns false when the user
// cancelled it. The file is written under a temporary name beside it and
// takes its name only when complete, so that a cancelled or failed run
// leaves no file of that name (and an older file of that name as it was).
// While the job runs, printInfo holds the metrics of the device printed
// on; afterwards the printer and metrics of before are back. False when
// cancelled.
bool CreatePDF(TPrintInfo &printInfo, const QString &driver, const std::function<QString()> &askFileName,
               const std::function<bool(TPrintJob &)> &print);

// Runs print (false: cancelled) with the printer writing under a temporary
// name in the folder of fileName; the file takes its name only when print
// completed, so that a cancelled or failed run leaves no partial file and an
// older file of that name byte for byte as it was. The printer (asked for
// through printer, which may hand another one after a failed job) writes to
// the file it was given again afterwards. False when cancelled; throws,
// naming the file, when it cannot be written.
bool PrintIntoFile(const std::function<QPrinter &()> &printer, const QString &fileName,
                   const std::function<bool()> &print);

class TReportPrint {
public:
    TReportPrint(TReportPreview &preview, const TPrintInfo &printInfo);

    // The wait cursor and the status text "Printing..." while the tree
    // prints (busy true), and their end (false).
    std::function<void(bool busy)> ShowBusy;

    // Runs a print job: title, begin, the printer mapping, print (which
    // draws onto the canvas), end, also when print fails. With a progress,
    // every page printed is a step of it; when the user cancels there, the
    // job is aborted before the next page and Print returns false.
    bool Print(TPrintJob &job, const std::function<void(TCanvas &)> &print, TPrintProgress *progress = nullptr);

    // Prints one object of the project, with the test that contains it
    // active while it prints; multi-page kinds print all their pages, and
    // CurrentPage is restored whatever happens. False when the object has
    // no page.
    bool PrintObject(TObject *object, TProject &project, TCanvas &canvas);
    // Prints the printed nodes in index order, a new page before each but
    // the first. ticked[i]: node i is fully ticked.
    void PrintReportTree(const TReportNodes &nodes, const std::vector<bool> &ticked, TProject &project,
                         TCanvas &canvas);

private:
    // A page of the object printed as step node of nodes is done; stops
    // the run when the user cancelled.
    void PageDone(int page, int pages);

    TReportPreview &FPreview;
    const TPrintInfo &FPrintInfo;
    TPrintJob *FJob = nullptr;
    TPrintProgress *FProgress = nullptr;
    int FNode = 0, FNodes = 1;
};
