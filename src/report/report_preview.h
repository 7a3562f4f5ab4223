#pragma once
// The logic of the report tab's preview: the page mapping of page units
// (0.1 mm) onto the screen at the chosen zoom, the paper and the page
// frame, page turning, the report font size and row height, the choice of
// page painter for the selected node and the dragging of user fields on the
// page. Plain class: the report tab's widgets forward to it, and tests drive
// it with a recording canvas.
#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "canvas/canvas.h"
#include "report/report_tree.h"

class TAnalysis;
class TAnalysisHeader;
class TAnalysisSumHeader;
class TAnalysisSumTable;
class TDataCorrection;
class TDataHeader;
class TDatalist;
class TDataTable;
class TLugeonTest;
class TMapHeader;
class TPageHeader;
class TPrintInfo;
class TUserField;
class TWell;
class TWellsTable;

// The screen as the mapping sees it: its size in pixels and millimetres.
struct TReportDevice {
    int HorzRes = 96;
    int VertRes = 96;
    int HorzSize = 25; // mm
    int VertSize = 25; // mm
};

// The page painters, one per page kind. Each draws in page units onto the
// canvas it is given; the multi-page painters draw page CurrentPage and set
// PagesCount. printing is true on the printer's canvas. A painter left
// empty draws nothing (the paper alone shows).
struct TReportPainters {
    std::function<void(TWell *, TCanvas &)> DrawLugeonSummaryPage;
    std::function<void(TLugeonTest *, TCanvas &)> DrawLugeonTestPage;
    std::function<void(TAnalysis *, TCanvas &)> DrawAnalysisPage;
    std::function<void(TTest *, TCanvas &)> DrawAnalysisSummaryPage;
    std::function<void(TDatalist *, TTest *, TCanvas &, bool printing)> DrawDataPage;
    std::function<void(TDataCorrection *, TTest *, TCanvas &, bool printing)> DrawCorrectionPage;
    std::function<void(TCanvas &, bool printing)> DrawSitePlanPage;
    std::function<void(TCanvas &, bool printing)> DrawWellsPage;
    // Runs before the site plan is drawn on the screen.
    std::function<void()> PrepareContourMap;
};

// The page elements every painter reuses; each painter sets their texts and
// geometry before drawing.
struct TReportElements {
    TReportElements();
    ~TReportElements();
    std::unique_ptr<TPageHeader> fPageHeader;
    std::unique_ptr<TDataHeader> fDataHeader;
    std::unique_ptr<TDataTable> fDataTable;
    std::unique_ptr<TAnalysisHeader> fAnalysisHeader;
    std::unique_ptr<TAnalysisSumHeader> fAnalysisSumHeader;
    std::unique_ptr<TAnalysisSumTable> fAnalysisSumTable;
    std::unique_ptr<TMapHeader> fMapHeader;
    std::unique_ptr<TWellsTable> fWellsTable;
};

// Replaces every "<FILENAME>" by the project file's name without its
// folder, then every "<FILEPATH>" by its full name (both empty for a
// project never saved).
QString UserFieldText(const QString &text, const QString &projectFile);

// The report font sizes the report tab offers, in points.
inline constexpr int MinReportFontSize = 6;
inline constexpr int MaxReportFontSize = 14;

class TReportPreview {
public:
    // The zoom menu's captions in menu order: seven percentages, then
    // "Page" and "Page width".
    static constexpr int ZoomItems = 9;
    static constexpr int ZoomPage = 7;
    static constexpr int ZoomPageWidth = 8;
    static const std::array<const char *, ZoomItems> ZoomCaptions;

    explicit TReportPreview(const TPrintInfo &printInfo);
    ~TReportPreview();
    TReportPreview(const TReportPreview &) = delete;
    TReportPreview &operator=(const TReportPreview &) = delete;

    // --- Zoom and mapping -------------------------------------------------
    bool fViewFullPage = true;
    bool fViewPageWidth = false;
    double fRatio = 100.0;
    // Computes the page mapping for the screen and the scroll box's size:
    // the fitted zooms recompute fRatio, a percentage stays. The paper of
    // W × H units is shown W + 22 by H + 22 units wide, so the page keeps its
    // aspect ratio. Sets Mapping and PaintBoxSize.
    void SetReportMapping(const TReportDevice &device, QSize scrollBox);
    const TCanvasMapping &Mapping() const { return FMapping; }
    QSize PaintBoxSize() const { return FPaintBoxSize; }
    // A paint-box pixel in page units, and a page rectangle in pixels.
    QPoint ReportToPagePoint(QPoint pixel) const { return FMapping.DPtoLP(pixel); }
    QRect PageRectToPixels(const TRect &r) const;
    // The zoom menu: item index into ZoomCaptions.
    void ChooseZoom(int index);
    // The index of the menu item that carries the check mark: the fitted
    // zoom, or the percentage equal to fRatio (-1 for none).
    int ZoomIndex() const;
    void ViewFullPage();
    void ViewPageWidth();

    // --- Paper ------------------------------------------------------------
    // Paper size in page units from the printer metrics.
    int PaperWidth() const;
    int PaperHeight() const;
    // The report margins from the settings ("MarginLeft" ...), each the
    // distance of the report area from its paper edge.
    TRect Margin() const;
    // Silver paper with the printable area in white.
    void DrawPaper(TCanvas &canvas) const;
    // The frame at the margins, when the setting "DrawFrame" is on.
    void DrawPageFrame(TCanvas &canvas) const;
    // The width of every block of a page: paper width minus the left and
    // right margins.
    int ReportWidth() const;
    // The page header for a page: title, the project's name, number and
    // client, the enclosure text, at the top and left margins across the
    // report width. The page text stays empty.
    // Its title row grows where the title does not fit it (see
    // TPageHeader::FitHeight).
    void SetPageHeader(const TProject *project, const QString &title, const QString &enclosure = QString());
    // The page header's height fitted again to its texts (after its page
    // text changed).
    void FitPageHeader();

    // --- Pages and settings -----------------------------------------------
    int CurrentPage = 1;
    int PagesCount = 1;
    // Another node selected: fields deselected, page 1.
    void ReportTreeChange();
    void NextPage() { ++CurrentPage; }
    void PrevPage() { --CurrentPage; }
    bool PrevPageEnabled() const { return CurrentPage > 1; }
    bool NextPageEnabled() const { return CurrentPage < PagesCount; }
    // "Fontsize" one up or down, "RowHeight" 0.1 up or down, each within
    // the rule of its setting (6 to 14 points, 0.9 to 10), and stores it.
    static void ChangeFontSize(int delta);
    static void ChangeRowHeight(bool increase);

    // --- Painting ---------------------------------------------------------
    TReportPainters Painters;
    TReportElements Elements;
    // The object painted last; kept across rebuilds of the tree.
    TObject *LastItemDisplayed = nullptr;
    // The tree was rebuilt: LastItemDisplayed is forgotten when no node
    // holds it any more (its object may be gone).
    void TreeRebuilt(const TReportNodes &nodes);
    // Draws the paper and, when a node is selected, its page with the
    // selection marks of the user fields. The object's test is active while
    // the painter runs. Returns the kind of page drawn.
    TReportPageKind Paint(TCanvas &canvas, TProject *project, bool nodeSelected, TObject *object,
                          const QString &projectFile);
    // "Increase/Decrease row height" apply to analysis pages only.
    bool RowHeightEnabled() const { return FShownKind == TReportPageKind::Analysis; }
    // Runs the painter of a kind (also used by the print command).
    void DrawPage(TReportPageKind kind, TObject *object, TProject &project, TCanvas &canvas, bool printing);

    // --- User fields ------------------------------------------------------
    // The field under the mouse, and the drag state in page units.
    TUserField *DraggedUserField = nullptr;
    bool DraggingField = false;
    QPoint DraggingSource;
    TRect DraggingSourceRect;
    TRect DraggingRect;
    // Asked to repaint a page rectangle.
    std::function<void(const TRect &)> InvalidateReportRect;
    // The mouse over the page (page units); measure gives the text extents.
    // True when the mouse is over a field (the move cursor).
    bool MouseMove(TCanvas &measure, QPoint page);
    // Starts a drag when a field is under the mouse.
    void MouseDown(QPoint page);
    // Ends a drag: the field moves by whole millimetres. Returns the field
    // moved (none when no drag was in progress).
    TUserField *MouseUp(QPoint page);
    // The four fields lose their selection.
    static void DeselectAll();
    // The rectangle of the drag, drawn over the page during a drag.
    void DrawDragRect(TCanvas &canvas) const;

private:
    // The field's text on the page shown, and whether the page shows it.
    QString FieldText(int index) const;
    TRect FieldRect(TCanvas &measure, int index) const;
    int FieldIndex(const TUserField *field) const;

    const TPrintInfo &FPrintInfo;
    TCanvasMapping FMapping;
    QSize FPaintBoxSize;
    TReportPageKind FShownKind = TReportPageKind::None;
    // The composed texts (caption, ": ", value) of the four fields on the
    // page painted last, and which of them the page shows.
    std::array<QString, 4> FShownTexts;
    std::array<bool, 4> FOnPage{};
};
