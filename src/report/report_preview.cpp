/*
 * Turns page units of 0.1 mm into screen pixels and lays the paper, the report page and the marks
 * of the user fields on a canvas. SetReportMapping must run before Paint, which uses the stored
 * mapping, picks the page kind for the selected object and hands over to DrawPage. DrawPage calls
 * the painter registered for that kind and is shared with printing. Paint also records which user
 * fields the page shows and with what text; the mouse methods test the pointer against these
 * records. The fields live in the shared UserFields list, so their selection and position are not
 * held by the preview.
 */
#include "report/report_preview.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "model/data_correction.h"
#include "model/data_series.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/stream_font.h"
#include "model/user_fields.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "pageelements/page_header.h"
#include "pageelements/report_tables.h"
#include "pageelements/test_headers.h"
#include "pageelements/text_helpers.h"
#include "platform/numeric_guards.h"
#include "report/print_info.h"
#include "report/report_print.h"

namespace {

enum TFieldIndex { ufTest = 0, ufDischarge = 1, ufWaterlevel = 2, ufAnalysis = 3 };

// The extra border round the paper in the preview, page units.
constexpr int PaperBorder = 22;

// The right and bottom edges are outside, so a rectangle with equal edges holds no point.
// MouseMove relies on this for fields that the page does not show.
bool Contains(const TRect &r, QPoint p)
{
    return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom;
}

TRect Shifted(const TRect &r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// Gives null past the end of the list, so callers must check the result. The index must not be
// negative.
TUserField *Field(int index)
{
    return index < static_cast<int>(UserFields.size()) ? UserFields[static_cast<size_t>(index)].get() : nullptr;
}

} // namespace

TReportElements::TReportElements()
    : fPageHeader(std::make_unique<TPageHeader>()), fDataHeader(std::make_unique<TDataHeader>()),
      fDataTable(std::make_unique<TDataTable>()), fAnalysisHeader(std::make_unique<TAnalysisHeader>()),
      fAnalysisSumHeader(std::make_unique<TAnalysisSumHeader>()),
      fAnalysisSumTable(std::make_unique<TAnalysisSumTable>()), fMapHeader(std::make_unique<TMapHeader>()),
      fWellsTable(std::make_unique<TWellsTable>())
{
}

// Defined here because the unique_ptr members need the complete element types, which the header
// only declares.
TReportElements::~TReportElements() = default;

QString UserFieldText(const QString &text, const QString &projectFile)
{
    // For "/work/site.prj", "<FILENAME>" becomes "site.prj" and "<FILEPATH>" the whole path.
    const QString name = projectFile.isEmpty() ? QString() : QFileInfo(projectFile).fileName();
    return ReplaceAllText(ReplaceAllText(text, QStringLiteral("<FILENAME>"), name), QStringLiteral("<FILEPATH>"),
                          projectFile);
}

// The order must agree with ZoomPage and ZoomPageWidth. The first seven captions are also parsed
// as numbers by ChooseZoom and ZoomIndex, so each must stay a whole number followed by a percent
// sign.
const std::array<const char *, TReportPreview::ZoomItems> TReportPreview::ZoomCaptions = {
    QT_TRANSLATE_NOOP("TReportTab", "200 %"), QT_TRANSLATE_NOOP("TReportTab", "150 %"),
    QT_TRANSLATE_NOOP("TReportTab", "125 %"), QT_TRANSLATE_NOOP("TReportTab", "100 %"),
    QT_TRANSLATE_NOOP("TReportTab", "75 %"),  QT_TRANSLATE_NOOP("TReportTab", "50 %"),
    QT_TRANSLATE_NOOP("TReportTab", "25 %"),  QT_TRANSLATE_NOOP("TReportTab", "Page"),
    QT_TRANSLATE_NOOP("TReportTab", "Page width"),
};

// Only the reference is kept, so printInfo must outlive the preview. Paper sizes are read from it
// at each call, so changed metrics take effect without being passed in again.
TReportPreview::TReportPreview(const TPrintInfo &printInfo) : FPrintInfo(printInfo) {}

TReportPreview::~TReportPreview() = default;

// ---------------------------------------------------------------------------
// Zoom and mapping

void TReportPreview::SetReportMapping(const TReportDevice &device, QSize scrollBox)
{
    const int W = PaperWidth(), H = PaperHeight();
    // Ten page units make 1 mm, so both values are whole millimetres: A4 with 2100 × 2970 units
    // gives 2122 / 10 = 212 and 2992 / 10 = 299.
    const int wCm = (W + PaperBorder) / 10, hCm = (H + PaperBorder) / 10;
    const double hres = std::max(device.HorzRes, 1), vres = std::max(device.VertRes, 1);
    if ((fViewFullPage || fViewPageWidth) && wCm > 0 && hCm > 0) {
        // Leaves 20 pixels of the scroll box free, and never fits to fewer than 20 pixels when the
        // box is tiny or not yet laid out.
        const int w = std::max(scrollBox.width() - 20, 20);
        // The percentage at which the paper and its border fill w pixels. With 96 pixels on 25 mm,
        // w = 814 and 212 mm this is 99.99, cut to 99, so that rounding cannot make the page wider
        // than the space.
        const double rw = TruncSafe32(device.HorzSize * double(w) * 100 / wCm / hres);
        if (fViewFullPage) {
            const int h = std::max(scrollBox.height() - 20, 20);
            const double rh = TruncSafe32(device.VertSize * double(h) * 100 / hCm / vres);
            // The smaller ratio lets both the width and the height fit.
            fRatio = std::min(rw, rh);
        } else
            fRatio = rw;
    }
    // At 100 % one page unit is drawn at its true size of 0.1 mm.
    const int vx = TruncSafe32(hres * wCm * fRatio / 100 / std::max(device.HorzSize, 1));
    // With 96 pixels on 25 mm, 299 mm at 100 % give 1148 pixels. The lower limit of 1 keeps a
    // screen that reports no size from dividing by zero.
    const int vy = TruncSafe32(vres * hCm * fRatio / 100 / std::max(device.VertSize, 1));
    FMapping = TCanvasMapping();
    // No extent may drop to 0, since the mapping scales by the ratio of window to viewport.
    FMapping.WindowExt = QSize(std::max(W + PaperBorder, 1), std::max(H + PaperBorder, 1));
    FMapping.ViewportExt = QSize(std::max(vx, 1), std::max(vy, 1));
    FPaintBoxSize = QSize(std::max(vx, 1), std::max(vy, 1));
}

QRect TReportPreview::PageRectToPixels(const TRect &r) const
{
    const QPoint a = FMapping.LPtoDP({r.Left, r.Top});
    const QPoint b = FMapping.LPtoDP({r.Right, r.Bottom});
    // A QRect made from two points includes both of them, so the pixels at the right and bottom
    // edges are covered too. Normalizing puts the corners in order.
    return QRect(a, b).normalized();
}

// An index outside the menu changes nothing. The two fitted zooms only set their flag here; fRatio
// follows at the next SetReportMapping. A percentage is read from its caption, so index 1, "150
// %", sets 150.
void TReportPreview::ChooseZoom(int index)
{
    if (index < 0 || index >= ZoomItems)
        return;
    fViewFullPage = index == ZoomPage;
    fViewPageWidth = index == ZoomPageWidth;
    if (!fViewFullPage && !fViewPageWidth) {
        QString caption = QString::fromLatin1(ZoomCaptions[static_cast<size_t>(index)]);
        caption.remove(QLatin1Char('&')).remove(QLatin1Char('%'));
        fRatio = caption.trimmed().toInt();
    }
}

int TReportPreview::ZoomIndex() const
{
    // The flags are tested before fRatio because a fitted zoom can happen to compute a ratio such
    // as 75, which would otherwise mark the "75 %" item.
    if (fViewFullPage)
        return ZoomPage;
    if (fViewPageWidth)
        return ZoomPageWidth;
    for (int i = 0; i < ZoomPage; ++i) {
        QString caption = QString::fromLatin1(ZoomCaptions[static_cast<size_t>(i)]);
        if (caption.remove(QLatin1Char('%')).trimmed().toInt() == fRatio)
            return i;
    }
    return -1;
}

void TReportPreview::ViewFullPage()
{
    fViewFullPage = true;
    fViewPageWidth = false;
}

void TReportPreview::ViewPageWidth()
{
    fViewFullPage = false;
    fViewPageWidth = true;
}

// ---------------------------------------------------------------------------
// Paper

int TReportPreview::PaperWidth() const
{
    return FPrintInfo.PaperSizeHorz();
}

int TReportPreview::PaperHeight() const
{
    return FPrintInfo.PaperSizeVert();
}

TRect TReportPreview::Margin() const
{
    return {ReportMargins.left(), ReportMargins.top(), ReportMargins.right(), ReportMargins.bottom()};
}

void TReportPreview::DrawPaper(TCanvas &canvas) const
{
    const int W = PaperWidth(), H = PaperHeight();
    canvas.Pen = TCanvasPen();
    canvas.Pen.Width = 2;
    canvas.Brush = {RGB(192, 192, 192), bsSolid};
    canvas.Rectangle(0, 0, W, H);
    // This is the border the printer cannot reach, not the report margins of Margin(). Right and
    // Bottom are distances from the far edges, hence the subtraction below.
    const TRect m = FPrintInfo.PaperMargin();
    canvas.Brush = {clWhite, bsSolid};
    canvas.Rectangle(m.Left, m.Top, W - m.Right, H - m.Bottom);
}

void TReportPreview::DrawPageFrame(TCanvas &canvas) const
{
    if (!DrawFrame)
        return;
    const int W = PaperWidth(), H = PaperHeight();
    const TRect m = Margin();
    canvas.Pen = TCanvasPen();
    canvas.Pen.Width = 4;
    // Without a fill the frame leaves whatever is already drawn inside it visible.
    canvas.Brush.Style = bsClear;
    const QPoint corners[] = {{m.Left, m.Top}, {W - m.Right, m.Top}, {W - m.Right, H - m.Bottom}, {m.Left, H - m.Bottom}};
    canvas.Polygon(corners);
}

int TReportPreview::ReportWidth() const
{
    const TRect m = Margin();
    // Paper 2100 units wide with margins of 200 and 100 leaves 1800.
    return PaperWidth() - m.Left - m.Right;
}

void TReportPreview::SetPageHeader(const TProject *project, const QString &title, const QString &enclosure)
{
    TPageHeader &header = *Elements.fPageHeader;
    const TRect margin = Margin();
    header.SetTitle(title);
    // Without a project its three texts are set to empty, so nothing of an earlier page stays in
    // the shared header.
    header.SetProject(project ? project->Name() : QString());
    header.SetProjectNo(project ? project->ProjectNo() : QString());
    header.SetClient(project ? project->Client() : QString());
    header.SetTop(margin.Top);
    header.SetLeft(margin.Left);
    header.SetWidth(ReportWidth());
    header.SetEnclosure(enclosure);
    header.SetPageText(QString());
    // Comes last, since the height depends on the texts and the width set above. A painter that
    // sets a page text afterwards has to call FitPageHeader again.
    FitPageHeader();
}

void TReportPreview::FitPageHeader()
{
    // Measured as the printer sets the texts, so that the screen shows the
    // page as it prints.
    Elements.fPageHeader->FitHeight(PrinterMapping(FPrintInfo.Metrics()));
}

// ---------------------------------------------------------------------------
// Pages and settings

void TReportPreview::ReportTreeChange()
{
    DeselectAll();
    // The new node may have fewer pages than the page number reached so far.
    CurrentPage = 1;
}

void TReportPreview::ChangeFontSize(int delta)
{
    // Within the rule of the setting, so that the size stored is one the
    // settings file takes back.
    const TValueRange &range = ValueRule("settings.reportFontSize").Range;
    // The size is a whole number while the range has fractional type, so the limits are rounded
    // inwards: a minimum of 6.5 would allow 7, not 6. At a maximum of 14, one step up stays at 14.
    ReportFontSize = std::clamp(ReportFontSize + delta, int(std::ceil(range.Min)), int(std::floor(range.Max)));
    SaveReportFontSize();
}

void TReportPreview::ChangeRowHeight(bool increase)
{
    const TValueRange &range = ValueRule("settings.reportRowHeight").Range;
    // A step that would pass a limit ends on it: from 0.95 down, 0.85 becomes 0.9 where that is
    // the minimum.
    ReportRowHeight = std::clamp(ReportRowHeight + (increase ? 0.1 : -0.1), range.Min, range.Max);
    SaveReportRowHeight();
}

// ---------------------------------------------------------------------------
// Painting

void TReportPreview::TreeRebuilt(const TReportNodes &nodes)
{
    if (!LastItemDisplayed)
        return;
    // Compares addresses only and does not look into LastItemDisplayed, because the object may
    // already be deleted.
    const bool held = std::any_of(nodes.begin(), nodes.end(),
                                  [this](const TReportNode &node) { return node.Object == LastItemDisplayed; });
    if (!held)
        LastItemDisplayed = nullptr;
}

// The object is cast by kind without a check, so kind must be the result of ReportPageKind for
// this same object. The caller must also have made the object's test active, as Paint and
// PrintObject do with TActiveTestGuard.
void TReportPreview::DrawPage(TReportPageKind kind, TObject *object, TProject &project, TCanvas &canvas, bool printing)
{
    // The user fields at places of their own keep on this paper.
    TUserField::SetPaper(QSize(PaperWidth(), PaperHeight()));
    TTest *test = project.ActiveTest();
    auto run = [](const auto &painter, auto &&...args) {
        // Calling an empty std::function would throw, so a painter that was not set is skipped.
        if (painter)
            painter(std::forward<decltype(args)>(args)...);
    };
    switch (kind) {
    case TReportPageKind::LugeonSummary:
        run(Painters.DrawLugeonSummaryPage, static_cast<TWell *>(object), canvas);
        break;
    case TReportPageKind::LugeonTest:
        run(Painters.DrawLugeonTestPage, static_cast<TLugeonTest *>(object), canvas);
        break;
    case TReportPageKind::Analysis:
        run(Painters.DrawAnalysisPage, static_cast<TAnalysis *>(object), canvas);
        break;
    case TReportPageKind::Data:
        run(Painters.DrawDataPage, static_cast<TDatalist *>(object), test, canvas, printing);
        break;
    case TReportPageKind::SitePlan:
        if (!printing)
            run(Painters.PrepareContourMap);
        run(Painters.DrawSitePlanPage, canvas, printing);
        break;
    case TReportPageKind::Wells:
        run(Painters.DrawWellsPage, canvas, printing);
        break;
    case TReportPageKind::AnalysisSummary:
        run(Painters.DrawAnalysisSummaryPage, test, canvas);
        break;
    case TReportPageKind::Correction:
        run(Painters.DrawCorrectionPage, static_cast<TDataCorrection *>(object), test, canvas, printing);
        break;
    case TReportPageKind::None:
        break;
    }
}

TReportPageKind TReportPreview::Paint(TCanvas &canvas, TProject *project, bool nodeSelected, TObject *object,
                                      const QString &projectFile)
{
    canvas.SetMapping(FMapping);
    DrawPaper(canvas);
    // Cleared before the early returns, so that a blank paper or a refusal leaves no field for the
    // mouse to hit and RowHeightEnabled false.
    FShownKind = TReportPageKind::None;
    FOnPage.fill(false);
    if (!nodeSelected || !project)
        return FShownKind;
    // A paper too small for the report pages shows why, in the words Print
    // and PDF refuse it with, instead of pages cut short.
    if (const QString refusal = PaperRefusal(PaperWidth(), PaperHeight(), Margin()); !refusal.isEmpty()) {
        const TRect m = FPrintInfo.PaperMargin();
        TStreamFont font = Elements.fPageHeader->DefaultFont();
        font.SetSize(10);
        canvas.Font = ToCanvasFont(font);
        canvas.Brush.Style = bsClear;
        // The text wraps within the printable area, 50 units (5 mm) in from each side.
        DrawFittedText(canvas, TRect{m.Left + 50, m.Top + 50, PaperWidth() - m.Right - 50, PaperHeight() - m.Bottom - 50},
                       refusal, taLeftJustify, TTextFit::Wrap);
        return FShownKind;
    }
    // Must precede the reads of ActiveTest and ActiveLT below, which depend on the object's test
    // being the active one. It holds until Paint returns, so the field texts are gathered under it
    // as well.
    const TActiveTestGuard active(*project, object);
    TTest *test = project->ActiveTest();
    Elements.fAnalysisHeader->ShowLithology = project->ActiveLT() != nullptr;
    LastItemDisplayed = object;
    FShownKind = ReportPageKind(*project, object, test);
    DrawPage(FShownKind, object, *project, canvas, false);
    if (!PageShowsUserFields(FShownKind))
        return FShownKind;
    // The texts of the fields as the page composed them.
    auto *pumptest = dynamic_cast<TPumptest *>(test);
    // The order is that of UserFields: test, discharge, water level, analysis. The casts of object
    // are valid only because the kind is checked first.
    const std::array<QString, 4> values = {
        test ? test->StrUser() : QString(),
        pumptest ? pumptest->GetDischargeUserTest() : QString(),
        FShownKind == TReportPageKind::Data ? static_cast<TDatalist *>(object)->StrUser() : QString(),
        FShownKind == TReportPageKind::Analysis ? static_cast<TAnalysis *>(object)->StrUser() : QString(),
    };
    // A data page of a pumping test thus shows fields 0, 1 and 2; an analysis page of one shows 0,
    // 1 and 3.
    FOnPage = {true, pumptest != nullptr, FShownKind == TReportPageKind::Data,
               FShownKind == TReportPageKind::Analysis};
    const TCanvasFont font = ToCanvasFont(Elements.fPageHeader->DefaultFont());
    for (int i = 0; i < 4; ++i) {
        const TUserField *field = Field(i);
        if (!field || !FOnPage[static_cast<size_t>(i)])
            continue;
        // Kept after painting so that FieldRect measures exactly the text drawn here and the area
        // under the mouse matches the mark on the page.
        FShownTexts[static_cast<size_t>(i)] =
            field->Caption() + QStringLiteral(": ") + UserFieldText(values[static_cast<size_t>(i)], projectFile);
        canvas.Brush.Style = bsClear;
        field->DrawSelected(canvas, FShownTexts[static_cast<size_t>(i)], font);
    }
    // Drawn last so that the moving rectangle lies on top of the page and the field marks.
    if (DraggingField)
        DrawDragRect(canvas);
    return FShownKind;
}

// ---------------------------------------------------------------------------
// User fields

QString TReportPreview::FieldText(int index) const
{
    return FShownTexts[static_cast<size_t>(index)];
}

TRect TReportPreview::FieldRect(TCanvas &measure, int index) const
{
    const TUserField *field = Field(index);
    // The index must be 0 to 3, the size of the arrays of shown fields. A field absent from the
    // page gets an empty rectangle, which no point can hit.
    if (!field || !FOnPage[static_cast<size_t>(index)])
        return {};
    return field->GetDrawRect(measure, FieldText(index), ToCanvasFont(Elements.fPageHeader->DefaultFont()));
}

int TReportPreview::FieldIndex(const TUserField *field) const
{
    for (int i = 0; i < static_cast<int>(UserFields.size()); ++i)
        if (UserFields[static_cast<size_t>(i)].get() == field)
            return i;
    return -1;
}

// During a drag this only moves the rectangle. Otherwise it first drops the selection the pointer
// has left, then selects the field under the pointer and prepares the values MouseDown starts
// from.
bool TReportPreview::MouseMove(TCanvas &measure, QPoint page)
{
    auto invalidate = [this](const TRect &r) {
        if (InvalidateReportRect)
            InvalidateReportRect(r);
    };
    if (DraggingField) {
        // The old place is repainted as well as the new one, or the former outline would remain on
        // the screen.
        invalidate(DraggingRect);
        // Always shifted from the start rectangle, so no error adds up between moves: grabbed at
        // (500, 300) with the mouse now at (530, 290), it lies 30 right and 10 up.
        DraggingRect = Shifted(DraggingSourceRect, page.x() - DraggingSource.x(), page.y() - DraggingSource.y());
        invalidate(DraggingRect);
        return true;
    }
    TUserField *selected = nullptr;
    for (const auto &field : UserFields)
        if (field->Selected()) {
            selected = field.get();
            break;
        }
    if (selected) {
        const TRect r = FieldRect(measure, FieldIndex(selected));
        if (!Contains(r, page)) {
            selected->SetSelected(false);
            invalidate(r);
        }
    }
    TUserField *hit = nullptr;
    for (int i = 0; i < static_cast<int>(UserFields.size()); ++i) {
        const TRect r = FieldRect(measure, i);
        if (!Contains(r, page))
            continue;
        TUserField *field = Field(i);
        field->SetSelected(true);
        // A field that was already selected looks the same as before and needs no repaint.
        if (field != selected)
            invalidate(r);
        // The loop runs on after a hit, so where fields overlap the last one in the list is the
        // one dragged.
        DraggingSourceRect = r;
        hit = field;
    }
    DraggedUserField = hit;
    return hit != nullptr;
}

void TReportPreview::MouseDown(QPoint page)
{
    // Uses the field found by the latest MouseMove; the press itself does no hit test.
    DraggingField = DraggedUserField != nullptr;
    if (!DraggingField)
        return;
    DraggingSource = page;
    DraggingRect = DraggingSourceRect;
    if (InvalidateReportRect)
        InvalidateReportRect(DraggingRect);
}

TUserField *TReportPreview::MouseUp(QPoint page)
{
    if (!DraggingField || !DraggedUserField)
        return nullptr;
    // Whole millimetres only: a move shorter than 1 mm is dropped.
    const int dx = DraggingSource.x() - page.x();
    const int dy = DraggingSource.y() - page.y();
    // The differences run from pointer to start, hence the minus. From x = 500 to 537, dx is -37,
    // the division cuts towards zero to -3, and X grows by 3.
    DraggedUserField->SetX(DraggedUserField->X() - dx / 10);
    DraggedUserField->SetY(DraggedUserField->Y() - dy / 10);
    DraggingField = false;
    return DraggedUserField;
}

void TReportPreview::DeselectAll()
{
    // Changes the shared list only and asks for no repaint.
    for (const auto &field : UserFields)
        field->SetSelected(false);
}

void TReportPreview::DrawDragRect(TCanvas &canvas) const
{
    canvas.Pen = TCanvasPen();
    canvas.Pen.Color = clBlue;
    canvas.Pen.Width = 2;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(DraggingRect);
}
