#include "report/print_info.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPageLayout>
#include <QPrinterInfo>

#include "platform/numeric_guards.h"

namespace {

// pixels / dpi × 254, rounded: a length in 0.1 mm.
int PixelsTo01mm(int pixels, int dpi)
{
    return dpi > 0 ? RoundHalfEven32(static_cast<double>(pixels) / dpi * 254.0) : 0;
}

bool PrinterInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace

TPrinterMetrics TPrinterMetrics::A4Fallback()
{
    TPrinterMetrics m;
    m.HorzSize = 210;
    m.VertSize = 297;
    m.HorzRes = 2480;
    m.VertRes = 3508;
    m.DPIX = 300;
    m.DPIY = 300;
    m.PaperHorzRes = 2480;
    m.PaperVertRes = 3508;
    return m;
}

bool TPrinterMetrics::FromPrinter(const QPrinter &printer, TPrinterMetrics &metrics)
{
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QRectF pageMm = printer.pageRect(QPrinter::Millimeter);
    const int dpi = printer.resolution();
    if (dpi <= 0 || paper.width() < 1 || paper.height() < 1 || page.width() < 1 || page.height() < 1)
        return false;
    TPrinterMetrics m;
    m.HorzSize = RoundHalfEven32(pageMm.width());
    m.VertSize = RoundHalfEven32(pageMm.height());
    m.HorzRes = RoundHalfEven32(page.width());
    m.VertRes = RoundHalfEven32(page.height());
    m.DPIX = dpi;
    m.DPIY = dpi;
    // The paper as its size is defined (A4 is 210 × 297 mm), not as a PDF
    // page measures it in whole points (595 pt, 209.9 mm): every device
    // gives one paper the same size, so that pages laid out on it (the site
    // plan's map of automatic size) are the same on each.
    const QSizeF paperMm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const auto pixels = [dpi](double mm, double devicePixels) {
        return RoundHalfEven32(mm > 0 ? mm / 25.4 * dpi : devicePixels);
    };
    m.PaperHorzRes = pixels(paperMm.width(), paper.width());
    m.PaperVertRes = pixels(paperMm.height(), paper.height());
    m.HorzPaperMargin = RoundHalfEven32(page.left() - paper.left());
    m.VertPaperMargin = RoundHalfEven32(page.top() - paper.top());
    metrics = m;
    return true;
}

int TPrinterMetrics::PaperSizeHorz() const
{
    return PixelsTo01mm(PaperHorzRes, DPIX);
}

int TPrinterMetrics::PaperSizeVert() const
{
    return PixelsTo01mm(PaperVertRes, DPIY);
}

TRect TPrinterMetrics::PaperMargin() const
{
    return {PixelsTo01mm(HorzPaperMargin, DPIX), PixelsTo01mm(VertPaperMargin, DPIY),
            PixelsTo01mm(PaperHorzRes - HorzRes - HorzPaperMargin, DPIX),
            PixelsTo01mm(PaperVertRes - VertRes - VertPaperMargin, DPIY)};
}

TPrintInfo::TPrintInfo(QObject *owner)
    : QObject(owner), FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // A default-constructed printer is the system's default printer; with
    // none installed it prints to PDF.
    GetInfo();
}

TPrintInfo::~TPrintInfo() = default;

bool TPrintInfo::CanPrint() const
{
    if (FPrinter->outputFormat() == QPrinter::PdfFormat)
        return !FPrinter->outputFileName().isEmpty();
    return PrinterInstalled();
}

bool TPrintInfo::GetInfo()
{
    // The printer's own resolution and paper, also for a PDF file chosen
    // in the printer setup: pages map onto the device they print on.
    if (!CanPrint()) {
        FMetrics = TPrinterMetrics::A4Fallback();
        return false;
    }
    return GetInfo(*FPrinter);
}

bool TPrintInfo::GetInfo(const QPrinter &printer)
{
    if (TPrinterMetrics::FromPrinter(printer, FMetrics))
        return true;
    FMetrics = TPrinterMetrics::A4Fallback();
    return false;
}

QString TPrintInfo::PrinterName() const
{
    if (!CanPrint())
        return {};
    if (FPrinter->outputFormat() == QPrinter::PdfFormat)
        return QCoreApplication::translate("TPrintInfo", "Print to File (PDF)");
    return FPrinter->printerName();
}

void TPrintInfo::EndJob()
{
    // A job that could not start leaves a Qt printer active for good:
    // neither another job nor the printer setup could use it again. A fresh
    // printer with the same settings takes its place.
    if (FPrinter->printerState() != QPrinter::Active && FPrinter->printerState() != QPrinter::Error)
        return;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (FPrinter->outputFormat() == QPrinter::NativeFormat && PrinterInstalled()) {
        fresh->setPrinterName(FPrinter->printerName());
    } else {
        fresh->setOutputFormat(QPrinter::PdfFormat);
        fresh->setOutputFileName(FPrinter->outputFileName());
    }
    fresh->setPageLayout(FPrinter->pageLayout());
    fresh->setCopyCount(FPrinter->copyCount());
    fresh->setColorMode(FPrinter->colorMode());
    fresh->setDuplex(FPrinter->duplex());
    FPrinter = std::move(fresh);
}
