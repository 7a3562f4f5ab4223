#include "report/report_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <cstdio>
#include <stdexcept>

#include "analysis/lugeon_test.h"
#include "analysis/test_obj.h"
#include "canvas/qpainter_canvas.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/well.h"
#include "pageelements/test_headers.h"
#include "platform/numeric_guards.h"
#include "report/print_info.h"
#include "report/report_preview.h"

namespace {

bool MultiPage(TReportPageKind kind)
{
    switch (kind) {
    case TReportPageKind::LugeonSummary:
    case TReportPageKind::LugeonTest:
    case TReportPageKind::Analysis:
    case TReportPageKind::Data:
    case TReportPageKind::Correction:
    case TReportPageKind::Wells:
    case TReportPageKind::AnalysisSummary:
        return true;
    default:
        return false;
    }
}

// Thrown between two pages when the user cancelled the print run; Print
// catches it.
struct TPrintCancelled {};

// A caption of the window's menus, commands and options as the user sees
// it, without its accelerator mark.
QString Caption(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text).remove(QLatin1Char('&'));
}

} // namespace

QString NoPrinterText(bool pdfCommandShown)
{
    const QString file = Caption("TFormMain", "&File"), pdf = Caption("TFormMain", "PDF"),
                  setup = Caption("TFormMain", "Printer Setup...");
    if (pdfCommandShown)
        return QCoreApplication::translate("TReportPrint",
                                           "No printer is installed. Create a PDF file with \"%1\" in the \"%2\" "
                                           "menu, or install a printer and choose it with \"%3\".")
            .arg(pdf, file, setup);
    // The PDF command shows only once PDF support is on in the options.
    return QCoreApplication::translate("TReportPrint",
                                       "No printer is installed. To create a PDF file, tick \"%1\" under \"%2\" on "
                                       "the \"%3\" page of \"%4\" > \"%5\"; then \"%6\" in the \"%7\" menu "
                                       "writes the report. Or install a printer and choose it with \"%8\".")
        .arg(Caption("TDlgOptions", "Enable"), Caption("TDlgOptions", "PDF support"),
             Caption("TDlgOptions", "Reports"), Caption("TFormMain", "&Tools"), Caption("TFormMain", "&Options..."),
             pdf, file, setup);
}

// ---------------------------------------------------------------------------
// Qt job

TQtPrintJob::TQtPrintJob(QPrinter &printer) : FPrinter(printer) {}

TQtPrintJob::~TQtPrintJob() = default;

TCanvas &TQtPrintJob::Begin(const QString &title)
{
    FPrinter.setDocName(title);
    FCanvas = std::make_unique<TQPainterCanvas>(&FPrinter);
    if (!FCanvas->IsActive()) {
        // Without an installed printer Qt's default printer writes a PDF
        // file whose name nobody chose.
        if (FPrinter.outputFormat() == QPrinter::PdfFormat && FPrinter.outputFileName().isEmpty())
            throw std::runtime_error(NoPrinterText(PDFEnabled).toStdString());
        throw std::runtime_error(
            QCoreApplication::translate("TReportPrint", "The printer could not be started.").toStdString());
    }
    return *FCanvas;
}

void TQtPrintJob::NewPage()
{
    if (!FPrinter.newPage())
        throw std::runtime_error(
            QCoreApplication::translate("TReportPrint", "The printer could not start a new page.").toStdString());
}

void TQtPrintJob::End()
{
    if (FCanvas)
        FCanvas->End();
    FCanvas.reset();
}

void TQtPrintJob::Abort()
{
    // A printer queue drops the job where its engine can; Qt's PDF engine
    // cannot, and the partial file is then removed by PrintIntoFile.
    if (FCanvas)
        FPrinter.abort();
    End();
}

// ---------------------------------------------------------------------------
// Rules

TCanvasMapping PrinterMapping(const TPrinterMetrics &metrics)
{
    TCanvasMapping m;
    const int W = metrics.PaperSizeHorz(), H = metrics.PaperSizeVert();
    m.WindowExt = QSize(std::max(W, 1), std::max(H, 1));
    // The paper in millimetres times the printable area's pixels per
    // millimetre.
    const double px = metrics.HorzSize > 0 ? W / 10.0 * metrics.HorzRes / metrics.HorzSize : 0;
    const double py = metrics.VertSize > 0 ? H / 10.0 * metrics.VertRes / metrics.VertSize : 0;
    m.ViewportExt = QSize(std::max(TruncSafe32(px), 1), std::max(TruncSafe32(py), 1));
    const TRect margin = metrics.PaperMargin();
    m.WindowOrg = QPoint(margin.Left, margin.Top);
    return m;
}

bool ReportNodePrinted(const TReportNode &node, bool ticked)
{
    if (!ticked || !node.Object)
        return false;
    if (dynamic_cast<const TTest *>(node.Object) && !dynamic_cast<const TLugeonTest *>(node.Object))
        return false;
    return !(dynamic_cast<const TWell *>(node.Object) && node.Parent < 0);
}

bool PrintEnabled(bool projectOpen, bool reportTab, bool anyNodeTicked)
{
    return projectOpen && (!reportTab || anyNodeTicked);
}

// ---------------------------------------------------------------------------
// Printing

TReportPrint::TReportPrint(TReportPreview &preview, const TPrintInfo &printInfo)
    : FPreview(preview), FPrintInfo(printInfo)
{
}

QString PaperRefusal(int paperWidth, int paperHeight, const TRect &margins)
{
    const int width = paperWidth - margins.Left - margins.Right;
    const int height = paperHeight - margins.Top - margins.Bottom;
    if (width >= MinReportFrameWidth && height >= MinReportFrameHeight)
        return {};
    const auto mm = [](int tenths) { return QString::number(std::max(tenths, 0) / 10); };
    return QCoreApplication::translate("TReportPrint",
                                       "The paper of %1 × %2 mm leaves the pages %3 × %4 mm inside the margins: too "
                                       "small for the report's tables and charts, which need %5 × %6 mm. Choose "
                                       "larger paper under \"Printer Setup...\" in the \"File\" menu, or smaller "
                                       "page margins under \"Tools\" > \"Options...\".")
        .arg(mm(paperWidth), mm(paperHeight), mm(width), mm(height), mm(MinReportFrameWidth),
             mm(MinReportFrameHeight));
}

bool TReportPrint::Print(TPrintJob &job, const std::function<void(TCanvas &)> &print, TPrintProgress *progress)
{
    const QString title = QGuiApplication::applicationDisplayName() + QLatin1Char(' ') +
                          QCoreApplication::translate("TReportPrint", "report");
    FJob = &job;
    FProgress = progress;
    FNode = 0;
    FNodes = 1;
    bool aborted = false;
    const auto end = qScopeGuard([&] {
        FJob = nullptr;
        FProgress = nullptr;
        if (!aborted)
            job.End();
    });
    try {
        TCanvas &canvas = job.Begin(title);
        canvas.SetMapping(PrinterMapping(FPrintInfo.Metrics()));
        print(canvas);
    } catch (const TPrintCancelled &) {
        aborted = true;
        job.Abort();
        return false;
    }
    return true;
}

void TReportPrint::PageDone(int page, int pages)
{
    if (!FProgress)
        return;
    constexpr int StepsPerNode = 100;
    const int done = FNode * StepsPerNode + StepsPerNode * page / std::max(pages, 1);
    // The window's events run in the step, a repaint of the report preview
    // among them, which draws its own page: the print run's page and page
    // count are kept.
    const int current = FPreview.CurrentPage, count = FPreview.PagesCount;
    const bool go = FProgress->Step(done, std::max(FNodes, 1) * StepsPerNode);
    FPreview.CurrentPage = current;
    FPreview.PagesCount = count;
    if (!go)
        throw TPrintCancelled{};
}

bool TReportPrint::PrintObject(TObject *object, TProject &project, TCanvas &canvas)
{
    const TActiveTestGuard active(project, object);
    FPreview.Elements.fAnalysisHeader->ShowLithology = project.ActiveLT() != nullptr;
    const TReportPageKind kind = ReportPageKind(project, object, project.ActiveTest());
    if (kind == TReportPageKind::None)
        return false;
    if (!MultiPage(kind)) {
        FPreview.DrawPage(kind, object, project, canvas, true);
        PageDone(1, 1);
        return true;
    }
    // The preview's page comes back also when a painter fails.
    const auto restorePage = qScopeGuard([this, saved = FPreview.CurrentPage] { FPreview.CurrentPage = saved; });
    FPreview.CurrentPage = 1;
    FPreview.DrawPage(kind, object, project, canvas, true);
    PageDone(FPreview.CurrentPage, FPreview.PagesCount);
    while (FPreview.CurrentPage < FPreview.PagesCount) {
        if (FJob)
            FJob->NewPage();
        ++FPreview.CurrentPage;
        FPreview.DrawPage(kind, object, project, canvas, true);
        PageDone(FPreview.CurrentPage, FPreview.PagesCount);
    }
    return true;
}

void TReportPrint::PrintReportTree(const TReportNodes &nodes, const std::vector<bool> &ticked, TProject &project,
                                   TCanvas &canvas)
{
    if (ShowBusy)
        ShowBusy(true);
    const auto idle = qScopeGuard([this] {
        if (ShowBusy)
            ShowBusy(false);
    });
    // Each printed node is an equal share of the progress.
    const auto printed = [&](size_t i) { return ReportNodePrinted(nodes[i], i < ticked.size() && ticked[i]); };
    FNodes = 0;
    for (size_t i = 0; i < nodes.size(); ++i)
        FNodes += printed(i) ? 1 : 0;
    FNode = 0;
    const auto single = qScopeGuard([this] {
        FNode = 0;
        FNodes = 1;
    });
    bool first = true;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!printed(i))
            continue;
        if (!first && FJob)
            FJob->NewPage();
        first = false;
        PrintObject(nodes[i].Object, project, canvas);
        ++FNode;
    }
}

// ---------------------------------------------------------------------------
// PDF

bool CreatePDF(TPrintInfo &printInfo, const QString &driver, const std::function<QString()> &askFileName,
               const std::function<bool(TPrintJob &)> &print)
{
    QPrinter &current = printInfo.Printer();
    const auto restoreMetrics = qScopeGuard([&printInfo, metrics = printInfo.Metrics()] {
        printInfo.SetMetrics(metrics);
    });
    if (!driver.isEmpty() && QPrinterInfo::availablePrinterNames().contains(driver)) {
        // A PDF printer queue the user chose in the options.
        const auto restorePrinter = qScopeGuard([&printInfo, name = current.printerName()] {
            printInfo.EndJob();
            printInfo.Printer().setPrinterName(name);
        });
        current.setPrinterName(driver);
        printInfo.GetInfo(current);
        TQtPrintJob job(current);
        return print(job);
    }
    const QString fileName = askFileName ? askFileName() : QString();
    if (fileName.isEmpty())
        return false;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(current.pageLayout().pageSize());
    pdf.setPageOrientation(current.pageLayout().orientation());
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The PDF page is laid out on the PDF device's own paper and resolution.
    printInfo.GetInfo(pdf);
    return PrintIntoFile([&pdf]() -> QPrinter & { return pdf; }, fileName, [&pdf, &print] {
        TQtPrintJob job(pdf);
        return print(job);
    });
}

bool PrintIntoFile(const std::function<QPrinter &()> &printer, const QString &fileName,
                   const std::function<bool()> &print)
{
    const auto notWritten = [&fileName] {
        return std::runtime_error(QCoreApplication::translate("TReportPrint", "The PDF file \"%1\" could not be written.")
                                      .arg(QDir::toNativeSeparators(fileName))
                                      .toStdString());
    };
    // A free name beside the file for the pages while they are written:
    // the same folder, so that the finished file takes its name at once.
    QString partial;
    {
        const QFileInfo info(fileName);
        QTemporaryFile reserve(info.absoluteDir().filePath(QLatin1Char('.') + info.fileName() +
                                                          QStringLiteral(".XXXXXX")));
        if (!reserve.open())
            throw notWritten();
        partial = reserve.fileName();
    }
    const auto removePartial = qScopeGuard([&partial] { QFile::remove(partial); });
    // The printer writes to the file it was given again afterwards.
    // (The printer is asked for anew: a failed job may have replaced it.)
    const QPrinter::OutputFormat format = printer().outputFormat();
    const QString given = printer().outputFileName();
    const auto restore = qScopeGuard([&printer, format, given] {
        if (!given.isEmpty())
            printer().setOutputFileName(given);
        if (printer().outputFormat() != format)
            printer().setOutputFormat(format);
    });
    printer().setOutputFileName(partial);
    if (printer().outputFormat() != format)
        printer().setOutputFormat(format);
    if (!print())
        return false;
    // A run that ends without its file (the device could not write it) is
    // a failure, and the older file stays.
    if (!QFileInfo(partial).isFile() || QFileInfo(partial).size() == 0)
        throw notWritten();
    // Complete: the file takes its name, replacing one of that name.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(fileName).constData()) != 0)
        throw notWritten();
    return true;
}
