#pragma once
// The paper of the current printer in report page units (0.1 mm): its size
// and the unprintable strips at its edges, read once from the printer's
// device metrics. The main window holds one instance; the report preview,
// the page painters and the print command lay out their pages with it.
#include <QObject>
#include <memory>

#include "canvas/canvas.h"

class QPrinter;

// The device metrics of a printer, in the printer's pixels and millimetres.
struct TPrinterMetrics {
    int HorzSize = 0;        // printable width, mm
    int VertSize = 0;        // printable height, mm
    int VertRes = 0;         // printable height, pixels
    int HorzRes = 0;         // printable width, pixels
    int DPIY = 0;            // pixels per inch, vertical
    int PaperVertRes = 0;    // paper height, pixels
    int PaperHorzRes = 0;    // paper width, pixels
    int DPIX = 0;            // pixels per inch, horizontal
    int VertPaperMargin = 0; // unprintable top strip, pixels
    int HorzPaperMargin = 0; // unprintable left strip, pixels

    // A4 at 300 dpi, printable to the edges: the paper when no printer can
    // be read.
    static TPrinterMetrics A4Fallback();
    // The metrics of a printer's current page layout; false (and nothing
    // set) when it gives no usable paper.
    static bool FromPrinter(const QPrinter &printer, TPrinterMetrics &metrics);

    // Paper width and height in 0.1 mm, rounded half to even; 0 while the
    // resolution is unknown.
    int PaperSizeHorz() const;
    int PaperSizeVert() const;
    // Widths of the unprintable strips at the left, top, right and bottom
    // edge in 0.1 mm (not coordinates).
    TRect PaperMargin() const;

    friend bool operator==(const TPrinterMetrics &, const TPrinterMetrics &) = default;
};

class TPrintInfo : public QObject {
    Q_OBJECT
public:
    // Selects the system's default printer and reads its metrics.
    explicit TPrintInfo(QObject *owner = nullptr);
    ~TPrintInfo() override;

    // Reads the metrics of the current printer; true when they were read.
    // Without an installed printer, or when the printer gives no usable
    // paper, the metrics become the A4 fallback and the result is false, so
    // that the pages are always laid out on a paper.
    virtual bool GetInfo();
    // The same for a given printer (a PDF printer always has a paper).
    bool GetInfo(const QPrinter &printer);

    // The printer the reports go to: the system's default printer, or a
    // PDF printer when none is installed.
    QPrinter &Printer() { return *FPrinter; }
    // The current printer's name ("Print to File (PDF)" for a PDF file);
    // empty while no printer was chosen that can print.
    QString PrinterName() const;
    // Whether the current printer can print: an installed printer, or a
    // PDF file with its name chosen.
    bool CanPrint() const;
    // After a print job on Printer(): a printer that the job left active
    // (a job that could not start) is replaced by an idle one with the
    // same settings, so that printing and the printer setup work again.
    void EndJob();

    const TPrinterMetrics &Metrics() const { return FMetrics; }
    // Puts back metrics read before (a job on another device has ended).
    void SetMetrics(const TPrinterMetrics &metrics) { FMetrics = metrics; }
    int HorzSize() const { return FMetrics.HorzSize; }
    int VertSize() const { return FMetrics.VertSize; }
    int HorzRes() const { return FMetrics.HorzRes; }
    int VertRes() const { return FMetrics.VertRes; }
    int DPIX() const { return FMetrics.DPIX; }
    int DPIY() const { return FMetrics.DPIY; }
    int PaperHorzRes() const { return FMetrics.PaperHorzRes; }
    int PaperVertRes() const { return FMetrics.PaperVertRes; }
    int HorzPaperMargin() const { return FMetrics.HorzPaperMargin; }
    int VertPaperMargin() const { return FMetrics.VertPaperMargin; }
    int PaperSizeHorz() const { return FMetrics.PaperSizeHorz(); }
    int PaperSizeVert() const { return FMetrics.PaperSizeVert(); }
    TRect PaperMargin() const { return FMetrics.PaperMargin(); }

private:
    std::unique_ptr<QPrinter> FPrinter;
    TPrinterMetrics FMetrics;
};
