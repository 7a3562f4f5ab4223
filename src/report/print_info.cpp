#include "report/print_info.h"

#include <QPrinter>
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
    m.PaperHorzRes = RoundHalfEven32(paper.width());
    m.PaperVertRes = RoundHalfEven32(paper.height());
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

bool TPrintInfo::GetInfo()
{
    if (!PrinterInstalled() || FPrinter->outputFormat() != QPrinter::NativeFormat) {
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
    return PrinterInstalled() ? FPrinter->printerName() : QString();
}
