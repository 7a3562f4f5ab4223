// The pages of the main window at its design size (1089 × 739) and at its
// minimum size (700 × 500), in English and German, with the example
// projects open: every chart keeps a plot area a user can read, and no
// label, button, group title, list text or value is cut off. On the pages
// that say so nothing runs off the page sideways or below it without a
// scroll bar, and every data grid shows some of its rows. The site map
// keeps about half of its page beside its side bar. The design size comes once more after the minimum size,
// as when a user makes the window small and then large again.
//
// With RAVELIN_SHOTS_DIR set, every page is also written there as a PNG.
//
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "app/dlg_options.h"
#include "canvas/recording_canvas.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "app/language.h"
#include "analysis/analysis.h"
#include "analysis/pumptest.h"
#include "analysis/fit_thread.h"
#include "analysispage/analysis_page.h"
#include "analysispage/param_panels.h"
#include "app/alert_window.h"
#include "app/startup.h"
#include "chart/vx_chart.h"
#include "controls/caption_label.h"
#include "controls/vx_paintbox.h"
#include "controls/data_grid.h"
#include "controls/frames_ok_cancel.h"
#include "controls/guarded_tabs.h"
#include "controls/vx_controlsbar.h"
#include "controls/vx_chart_view.h"
#include "datapages/waterlevel_page.h"
#include "mappage/map_page_logic.h"
#include "model/preferences.h"
#include "support/grid_typing.h"
#include "model/project.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

const QString ExamplesFolder = QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples");

struct TPageCase {
    const char *Example;
    TMainPage Page;
    const char *Name;
    // The page's charts stand side by side and share the width as one row.
    bool ChartRow = false;
    // Every control of the page is in sight or reached by scrolling down,
    // and its data grids show some of their rows.
    bool InSight = false;
    // At the minimum size the page scrolls sideways to controls it has no
    // room for; at the design size it shows them. No page does: the site
    // map's side bar stands its values under their captions instead.
    bool Sideways = false;
    // The analysis is fitted first (Fit on the analysis graph's tool bar):
    // its fitted values stand in view, not scrolled away nor covered.
    bool Fit = false;
    // After the fit the project is saved, closed and opened again: the
    // fitted values stand in view as the page first shows them.
    bool Reopen = false;
    // The analysis chosen in the navigation panel before the page shows;
    // none: the one the example opens with.
    const char *Analysis = nullptr;
    // The discharge page's view (its data-type list) chosen by keyboard
    // before the page is looked at: 1 is the discharge – water level pairs.
    int DischargeView = 0;
    // The least height of a chart's plot at the minimum size, where the
    // page gives its chart the room of a working chart (the analysis page
    // asks for more, see kAnalysisPlotHeight).
    int MinimumPlotHeight = 50;
    // A correction for all wells added on the water-level page (Add Data
    // Correction...) before the page is looked at: the grid shows its
    // correction column and the corrected drawdown beside the levels.
    bool Corrections = false;
    // The analysis page shows its diagnostic graph (its tab clicked), and
    // its analysis graph again afterwards.
    bool Diagnostic = false;
};

// The data pages, each with an example that fills it.
const std::vector<TPageCase> kPages = {
    {"pumping_test_recovery.rvn", TMainPage::PT, "test", false, true},
    {"pumping_test_recovery.rvn", TMainPage::Discharge, "discharge", false, true, false, false, false, nullptr, 0,
     150},
    {"new", TMainPage::Discharge, "discharge_new", false, true, false, false, false, nullptr, 0, 150},
    {"pumping_test_recovery.rvn", TMainPage::WL, "waterlevels", false, true},
    {"pumping_test_recovery.rvn", TMainPage::WL, "waterlevels_corrected", false, true, false, false, false, nullptr, 0,
     50, true},
    {"pumping_test_recovery.rvn", TMainPage::WL, "waterlevels_corrected_reopened", false, true, false, false, true,
     nullptr, 0, 50, true},
    {"pumping_test_recovery.rvn", TMainPage::Ana, "analysis", false, true},
    {"pumping_test_recovery.rvn", TMainPage::Ana, "analysis_fitted", false, true, false, true},
    {"pumping_test_recovery.rvn", TMainPage::Ana, "analysis_reopened", false, true, false, true, true},
    {"pumping_test_recovery.rvn", TMainPage::Ana, "diagnostic", false, true, false, false, false, nullptr, 0, 50, false,
     true},
    {"step_drawdown_test.rvn", TMainPage::Discharge, "discharge_steps", false, true, false, false, false, nullptr, 0,
     150},
    {"step_drawdown_test.rvn", TMainPage::Discharge, "discharge_steps_pairs", false, true, false, false, false,
     nullptr, 1, 150},
    {"step_drawdown_test.rvn", TMainPage::Ana, "analysis_steps", false, true},
    {"step_drawdown_test.rvn", TMainPage::Ana, "analysis_well_losses", false, true, false, false, false,
     "Well 2 - Well losses"},
    {"leaky_aquifer.rvn", TMainPage::Ana, "analysis_leaky", false, true},
    {"slug_test.rvn", TMainPage::WL, "waterlevels_slug", false, true},
    {"slug_test.rvn", TMainPage::Ana, "analysis_slug", false, true, false, true},
    {"lugeon_test.rvn", TMainPage::PT, "test_lugeon", false, true},
    {"lugeon_test.rvn", TMainPage::WDTest, "lugeon", true, true},
    {"pumping_test_recovery.rvn", TMainPage::Report, "report"},
    {"pumping_test_recovery.rvn", TMainPage::Siteplan, "sitemap", false, true},
};


// The least height of the analysis page's plot at the minimum size: the
// chart is the page's work, where a line is fitted to the points by eye and
// by hand. 160 px hold four or five labelled ticks of drawdown with the
// points between them apart; the page folds its header on a low window to
// give its chart that room.
constexpr int kAnalysisPlotHeight = 160;

struct TLayoutSize {
    int Width, Height;
    bool Minimum;
};
const TLayoutSize kDesignSize{1089, 739, false}, kMinimumSize{700, 500, true};

bool Shown(const QWidget *w, const QWidget *page)
{
    return w->isVisibleTo(page) && w->width() > 0 && w->height() > 0;
}

// A plain one-line text: rich text and wrapped labels lay themselves out.
bool PlainOneLine(const QString &text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('\n')) && !Qt::mightBeRichText(text);
}

// A plain text of one or more lines, as buttons show them.
bool PlainText(const QString &text)
{
    return !text.isEmpty() && !Qt::mightBeRichText(text);
}

QString WithoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The texts of the page that need more width than their widget gives them.
QStringList CutTexts(QWidget *page)
{
    QStringList cut;
    const auto report = [&](const QWidget *w, const QString &text, int need, int have) {
        if (need > have)
            cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(need).arg(have);
    };
    for (QLabel *label : page->findChildren<QLabel *>()) {
        // A wrapped plain text is as high as its lines at the label's width.
        if (Shown(label, page) && label->wordWrap() && PlainText(label->text()) &&
            label->textFormat() != Qt::RichText) {
            const QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(),
                                                                             label->margin(), label->margin()));
            QRect need = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap,
                                                           label->text());
            // A side-bar caption breaks a word too long for its column
            // itself: its lines as drawn.
            if (const auto *caption = qobject_cast<const TVXCaptionLabel *>(label)) {
                const QStringList lines = caption->Lines(room.width());
                int widest = 0;
                for (const QString &line : lines)
                    widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
                need = QRect(0, 0, widest,
                             label->fontMetrics().height() +
                                 (static_cast<int>(lines.size()) - 1) * label->fontMetrics().lineSpacing());
            }
            // A word wider than the label runs past its edge and is cut.
            if (need.width() > room.width())
                cut << QStringLiteral("%1 \"%2\" cuts a word: needs %3 px, has %4")
                           .arg(label->objectName(), label->text())
                           .arg(need.width())
                           .arg(room.width());
            if (need.height() > room.height())
                cut << QStringLiteral("%1 \"%2\" needs %3 px in height, has %4")
                           .arg(label->objectName(), label->text())
                           .arg(need.height())
                           .arg(room.height());
        }
        if (!Shown(label, page) || label->wordWrap() || !PlainOneLine(label->text()) ||
            label->textFormat() == Qt::RichText)
            continue;
        const QString text = WithoutMnemonic(label->text());
        const QRect room = label->contentsRect();
        report(label, text, label->fontMetrics().horizontalAdvance(text) + 2 * label->margin(), room.width());
    }
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        const QString text = WithoutMnemonic(button->text());
        if (!Shown(button, page) || !PlainText(text))
            continue;
        // The widest line.
        const int advance = button->fontMetrics().size(0, text).width();
        if (auto *tool = qobject_cast<QToolButton *>(button)) {
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            // The size the button asks for holds its text; less cuts it.
            report(button, text, tool->sizeHint().width(), button->width());
        } else if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
            const int indicator = button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                  button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            report(button, text, advance + indicator, button->width());
        } else {
            report(button, text, button->sizeHint().width(), button->width());
        }
    }
    for (QGroupBox *box : page->findChildren<QGroupBox *>()) {
        const QString text = WithoutMnemonic(box->title());
        if (Shown(box, page) && PlainOneLine(text))
            report(box, text, box->fontMetrics().horizontalAdvance(text) + 16, box->width());
    }
    for (QComboBox *combo : page->findChildren<QComboBox *>()) {
        if (!Shown(combo, page) || combo->isEditable())
            continue;
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField,
                                                            combo);
        const QString text = combo->currentText();
        if (PlainOneLine(text))
            report(combo, text, combo->fontMetrics().horizontalAdvance(text) +
                                    (combo->iconSize().width() + 4) * !combo->itemIcon(combo->currentIndex()).isNull(),
                   field.width());
    }
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        const QString text = edit->text();
        // The text's room: inside the frame, 2 px from either side.
        const int room = edit->contentsRect().width() - (edit->hasFrame() ? 8 : 4);
        if (!Shown(edit, page) || text.isEmpty() || edit->fontMetrics().horizontalAdvance(text) <= room)
            continue;
        // A number, date or time shows whole: a part of it reads as another
        // value. A longer free text shows at least where it starts.
        bool number = false;
        QLocale().toDouble(text, &number);
        if (number || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            cut << QStringLiteral("%1 shows a part of \"%2\"").arg(edit->objectName(), text);
        else if (!edit->hasFocus() && edit->cursorPosition() != 0)
            cut << QStringLiteral("%1 shows the end of \"%2\"").arg(edit->objectName(), text);
    }
    for (TDataGrid *grid : page->findChildren<TDataGrid *>()) {
        if (!Shown(grid, page))
            continue;
        // The title over the row numbers, and the cells of the rows in
        // view, inside the cell's margins of 3 px.
        const QString corner = grid->Grid().Cells(0, 0);
        if (PlainOneLine(corner))
            report(grid, corner, grid->horizontalHeader()->fontMetrics().horizontalAdvance(corner) + 2 * 3,
                   grid->ColWidth(0));
        const QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount() && grid->rowViewportPosition(row) < grid->viewport()->height();
             ++row)
            for (int col = 0; col < model->columnCount(); ++col) {
                const QString text = model->index(row, col).data(Qt::DisplayRole).toString();
                if (grid->isColumnHidden(col) || grid->isRowHidden(row) || !PlainOneLine(text) || IsGridHtml(text))
                    continue;
                report(grid, QStringLiteral("%1, row %2").arg(text).arg(row),
                       grid->fontMetrics().horizontalAdvance(text) + 2 * 3, grid->columnWidth(col));
            }
    }
    return cut;
}

// Whether w lies inside an item view (a cell's editor or check box) or is a
// part of a combo box or spin box: those scroll with their owner.
bool PartOfOwner(const QWidget *w, const QWidget *page)
{
    for (const QWidget *a = w->parentWidget(); a && a != page; a = a->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(a) || qobject_cast<const QComboBox *>(a) ||
            qobject_cast<const QAbstractSpinBox *>(a))
            return true;
    return false;
}

// The controls of the page that stand partly or wholly outside what the
// page shows of them: below the visible part only where a scroll bar leads
// there, sideways only where the page may scroll sideways and does.
QStringList OutOfSight(QWidget *page, bool sideways)
{
    QStringList hidden;
    QList<QWidget *> controls;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
            qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QGroupBox *>(w) ||
            qobject_cast<TDataGrid *>(w))
            controls << w;
    for (QWidget *w : controls) {
        if (!Shown(w, page) || PartOfOwner(w, page))
            continue;
        // The part in sight, across and down, through every ancestor.
        const QRect whole(w->mapTo(page, QPoint(0, 0)), w->size());
        int left = std::max(whole.left(), 0), right = std::min(whole.right(), page->width() - 1);
        int top = std::max(whole.top(), 0), bottom = std::min(whole.bottom(), page->height() - 1);
        bool scrolls = false, scrollsSideways = false;
        for (const QWidget *a = w->parentWidget(); a && a != page; a = a->parentWidget()) {
            const QRect r(a->mapTo(page, QPoint(0, 0)), a->size());
            left = std::max(left, r.left());
            right = std::min(right, r.right());
            top = std::max(top, r.top());
            bottom = std::min(bottom, r.bottom());
            if (auto *area = qobject_cast<const QAbstractScrollArea *>(a)) {
                scrolls = scrolls || area->verticalScrollBar()->isVisible();
                scrollsSideways = scrollsSideways || area->horizontalScrollBar()->isVisible();
            }
        }
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            text = box->title();
        const QString name = QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(w->metaObject()->className()),
                                                                 w->objectName(), WithoutMnemonic(text));
        if ((left > whole.left() || right < whole.right()) && !(sideways && scrollsSideways))
            hidden << QStringLiteral("%1 shows %2 of its %3 px width")
                          .arg(name)
                          .arg(std::max(right - left + 1, 0))
                          .arg(whole.width());
        else if ((top > whole.top() || bottom < whole.bottom()) && !scrolls)
            hidden << QStringLiteral("%1 shows %2 of its %3 px height, with no scroll bar")
                          .arg(name)
                          .arg(std::max(bottom - top + 1, 0))
                          .arg(whole.height());
    }
    // A page that needs no sideways scrolling shows no sideways scroll bar
    // of its own; a grid, list or chart scrolls through its contents.
    if (!sideways)
        for (QAbstractScrollArea *area : page->findChildren<QAbstractScrollArea *>())
            if (Shown(area, page) && area->horizontalScrollBar()->isVisible() &&
                !qobject_cast<QAbstractItemView *>(area) && !dynamic_cast<TVXChartView *>(area))
                hidden << QStringLiteral("%1 scrolls sideways").arg(area->objectName());
    return hidden;
}

// The tabs of the main window's pages whose captions the bar cuts. A bar
// too narrow for all of them whole may shorten the others with "…", never
// the current tab, so that every caption shows whole once its page is
// chosen; a bar that scrolls its tabs with arrows shows the current tab and
// the first one in view whole.
QStringList CutTabs(QTabBar *bar)
{
    QStringList cut;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QString text = WithoutMnemonic(bar->tabText(i));
        const QRect r = bar->tabRect(i);
        QStyleOptionTab opt;
        opt.initFrom(bar);
        opt.text = bar->tabText(i);
        opt.rect = r;
        const int need = bar->fontMetrics().horizontalAdvance(text);
        const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar);
        // A bar too narrow for its tabs whole may shorten the captions of
        // the pages not shown with "…", which reads as shortened, not cut.
        const bool elided =
            bar->elideMode() == Qt::ElideRight && !bar->usesScrollButtons() && i != bar->currentIndex();
        if (need > room.width() && !elided)
            cut << QStringLiteral("the tab \"%1\" needs %2 px, has %3 px").arg(text).arg(need).arg(room.width());
        // A scrolled bar shows its first tab whole at its left edge, and the
        // current tab whole before its arrows.
        const QWidget *arrow = nullptr;
        for (const QWidget *button : bar->findChildren<QToolButton *>())
            if (button->isVisible() && (!arrow || button->x() < arrow->x()))
                arrow = button;
        const int end = arrow ? arrow->x() : bar->width();
        // Where the tabs in view begin: 0, or on a scrolled bar after the
        // style's tear mark (a few pixels), under which the tabs before them
        // lie.
        auto *guarded = qobject_cast<TGuardedTabBar *>(bar);
        const int edge = guarded ? guarded->LeftEdge() : 0;
        if (edge > 16)
            cut << QStringLiteral("the bar's tabs begin %1 px from its left edge").arg(edge);
        if (r.left() < edge && r.right() >= edge)
            cut << QStringLiteral("the tab \"%1\" stands %2 px out of view on the left").arg(text).arg(edge - r.left());
        // A tab partly under the scroll arrows shows a cut caption.
        if (r.left() < end && r.right() >= end)
            cut << QStringLiteral("the tab \"%1\" (%2 to %3 px) runs under the scroll arrows at %4 px")
                       .arg(text)
                       .arg(r.left())
                       .arg(r.right())
                       .arg(end);
        if (i == bar->currentIndex() && (r.left() < edge || r.right() >= end))
            cut << QStringLiteral("the current tab \"%1\" (%2 to %3 px) is not whole in the bar's %4 px")
                       .arg(text)
                       .arg(r.left())
                       .arg(r.right())
                       .arg(end);
    }
    return cut;
}

// Data grids that show fewer than three of their rows, or not all of their
// columns side by side.
QStringList ShortGrids(QWidget *page, bool minimum)
{
    QStringList shortGrids;
    for (TDataGrid *grid : page->findChildren<TDataGrid *>()) {
        if (!Shown(grid, page))
            continue;
        const int rows = std::min(grid->model()->rowCount(), 3);
        int need = 0;
        for (int row = 0; row < rows; ++row)
            need += grid->rowHeight(row);
        if (grid->viewport()->height() < need)
            shortGrids << QStringLiteral("%1 is %2 px high below its header, %3 rows need %4")
                              .arg(grid->objectName())
                              .arg(grid->viewport()->height())
                              .arg(rows)
                              .arg(need);
        // The wells grid has more columns than any window shows: it scrolls
        // sideways, and Tab and Enter bring its columns into view. The Lugeon
        // grid's columns at their least widths are wider than the smallest
        // window leaves beside the navigation: there it scrolls them beside
        // its step numbers, the page does not; so does the water-level grid
        // with correction columns beside the levels. Every other grid shows
        // its columns side by side.
        if (grid->horizontalScrollBar()->isVisible() && grid->objectName() != QLatin1String("GridWells") &&
            !(minimum && (grid->objectName() == QLatin1String("GridData") ||
                          grid->objectName() == QLatin1String("GridWaterlevels"))))
            shortGrids << QStringLiteral("%1 scrolls sideways to its columns").arg(grid->objectName());
        // A grid that scrolls sideways and shows some of its cells shows its
        // scroll bar whole too, without the page scrolled down to it: a
        // column cut at the grid's edge reads as a whole value otherwise.
        const auto inSight = [page](const QWidget *w) {
            const QRect whole(w->mapTo(page, QPoint(0, 0)), w->size());
            QRect seen = whole & page->rect();
            for (const QWidget *a = w->parentWidget(); a && a != page; a = a->parentWidget())
                seen &= QRect(a->mapTo(page, QPoint(0, 0)), a->size());
            return std::pair{whole, seen};
        };
        if (const QScrollBar *bar = grid->horizontalScrollBar();
            bar->isVisible() && !inSight(grid->viewport()).second.isEmpty()) {
            const auto [whole, seen] = inSight(bar);
            if (seen != whole)
                shortGrids << QStringLiteral("%1 scrolls sideways, its scroll bar shows %2 of %3 px in height")
                                  .arg(grid->objectName())
                                  .arg(std::max(seen.height(), 0))
                                  .arg(whole.height());
        }
    }
    return shortGrids;
}

// Scroll areas that scroll down inside another one that scrolls down too:
// a user has two bars to drag for one page, and the inner one's content
// (a chart, the fitted values) can stand below the page's bottom edge. A
// data grid or list scrolls through its rows wherever it stands.
QStringList NestedScrolling(QWidget *page)
{
    QStringList nested;
    const auto scrollsDown = [page](const QAbstractScrollArea *area) {
        return Shown(area, page) && area->verticalScrollBar()->isVisible();
    };
    for (QAbstractScrollArea *area : page->findChildren<QAbstractScrollArea *>()) {
        if (!scrollsDown(area) || qobject_cast<QAbstractItemView *>(area))
            continue;
        for (QWidget *a = area->parentWidget(); a && a != page->parentWidget(); a = a->parentWidget())
            if (auto *outer = qobject_cast<QAbstractScrollArea *>(a); outer && scrollsDown(outer))
                nested << QStringLiteral("%1 scrolls down inside %2, which scrolls down too")
                              .arg(area->objectName(), outer->objectName());
    }
    return nested;
}

// Strips of fields that scroll (a header over a page's charts, lower than
// a third of the page) whose edge cuts a field, a label or a button in
// half at the place they show: the strip ends under the last row it shows
// whole, or shows all of them. A page's own scrolling and the rows of
// grids, lists and side bars are not such strips.
QStringList RowsCutInHalf(QWidget *page)
{
    QStringList cut;
    for (QAbstractScrollArea *area : page->findChildren<QAbstractScrollArea *>()) {
        if (!Shown(area, page) || qobject_cast<QAbstractItemView *>(area) || dynamic_cast<TVXChartView *>(area) ||
            dynamic_cast<TVXControlsbar *>(area) || area->height() * 3 >= page->height())
            continue;
        const QWidget *viewport = area->viewport();
        for (QWidget *w : viewport->findChildren<QWidget *>()) {
            if (!(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                  qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) ||
                !w->isVisibleTo(page) || PartOfOwner(w, viewport) || w->height() <= 0)
                continue;
            const int top = w->mapTo(viewport, QPoint(0, 0)).y(), bottom = top + w->height();
            if ((top < 0 && bottom > 0) || (top < viewport->height() && bottom > viewport->height()))
                cut << QStringLiteral("%1 shows %2 of the %3 px height of %4 \"%5\"")
                           .arg(area->objectName())
                           .arg(std::min(bottom, viewport->height()) - std::max(top, 0))
                           .arg(w->height())
                           .arg(QLatin1String(w->metaObject()->className()),
                                qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text() : w->objectName());
        }
    }
    return cut;
}

// The fitted values of the analysis page: every row of the fitted data
// set's parameter panel stands whole inside what the controls bar shows,
// under no message. With rowsRequired, a page without such rows fails too.
QStringList FittedValuesOutOfView(TFormMain &form, bool rowsRequired = true)
{
    QStringList hidden;
    TVXControlsbar *bar = form.TabSheetAna->BarAnalysis;
    QWidget *viewport = bar->viewport();
    const QRect shown(QPoint(0, 0), viewport->size());
    const QWidget *alert = form.AdvAlertWindow1;
    int rows = 0;
    const TAnalysis *A = form.TabSheetAna->Logic().ActiveAnalysis();
    if (const TVXControlsPanel *panel = A ? form.TabSheetAna->ParamPanels->PanelOfDataSet(A->ActiveList()) : nullptr) {
        for (int j = 0; j < panel->CtrlRows().Count(); ++j) {
            const TVXCtrlRow *row = panel->CtrlRows().GetItem(j);
            if (!row->Visible() || !row->Control())
                continue;
            ++rows;
            const QWidget *control = row->Control();
            const QString name = row->CtrlLabel()->text();
            const QRect r(control->mapTo(viewport, QPoint(0, 0)), control->size());
            // The part of the bar in sight on the page, through every ancestor.
            QRect inPage(viewport->mapTo(&form, QPoint(0, 0)), viewport->size());
            for (const QWidget *a = viewport->parentWidget(); a; a = a->parentWidget())
                inPage &= QRect(a->mapTo(&form, QPoint(0, 0)), a->size());
            const QRect rInPage(control->mapTo(&form, QPoint(0, 0)), control->size());
            if (!panel->Visible() || !panel->Expanded() || !control->isVisibleTo(bar) || !shown.contains(r) ||
                !inPage.contains(rInPage))
                hidden << QStringLiteral("the row \"%1\" stands outside the bar's %2 x %3 px in view")
                              .arg(name)
                              .arg(inPage.width())
                              .arg(inPage.height());
            else if (alert->isVisible() &&
                     QRect(alert->mapTo(&form, QPoint(0, 0)), alert->size())
                         .intersects(QRect(control->mapTo(&form, QPoint(0, 0)), control->size())))
                hidden << QStringLiteral("the row \"%1\" lies under the message \"%2\"")
                              .arg(name, alert->findChild<QLabel *>() ? alert->findChild<QLabel *>()->text() : QString());
        }
    }
    if (rows == 0 && rowsRequired)
        hidden << QStringLiteral("no parameter rows are shown");
    return hidden;
}

// Charts whose plot area is smaller than the size asked for (at the
// minimum size at least 100 px wide and minimumHeight high), or that draw a
// text along an axis smaller than 8 pt on the screen (10 px at 96 dpi), which
// does not read. Charts in a row share the third of the page's width at the
// default size.
QStringList SmallCharts(QWidget *page, const TLayoutSize &size, bool row, int minimumHeight = 50,
                        bool cutCheck = true)
{
    QStringList small;
    int rowWidth = 0;
    // The chart view has no meta-object of its own: every scroll area is
    // looked at.
    for (QAbstractScrollArea *area : page->findChildren<QAbstractScrollArea *>()) {
        auto *view = dynamic_cast<TVXChartView *>(area);
        if (!view || !Shown(view, page))
            continue;
        TVXChart &chart = view->Chart();
        // The plot on the screen: the chart lays out in tenths of a
        // millimetre.
        QPoint topLeft, bottomRight;
        chart.GetPlotRect(&chart.LeftAxis(), topLeft, bottomRight);
        const TCanvasMapping mapping = chart.ScreenMapping();
        const QRect plot = QRect(mapping.LPtoDP(topLeft), mapping.LPtoDP(bottomRight)).normalized();
        const int w = plot.width(), h = plot.height();
        rowWidth += w;
        const bool ok = size.Minimum ? w >= 100 && h >= minimumHeight : (row || w >= page->width() / 4) && h >= 100;
        if (!ok)
            small << QStringLiteral("%1: plot %2 x %3 px in a page %4 px wide")
                         .arg(view->objectName())
                         .arg(w)
                         .arg(h)
                         .arg(page->width());
        // The chart drawn as the screen shows it: the texts turned along
        // its vertical axes, their height on the screen.
        TRecordingCanvas canvas;
        canvas.PrintedFontMetrics = true;
        canvas.SetMapping(mapping);
        chart.Draw(canvas);
        for (const TCanvasCall &text : canvas.CallsOf(TCanvasOp::Text))
            if (text.Font.Orientation != 0 && !text.Text.trimmed().isEmpty() &&
                std::abs(text.Font.Height) * mapping.ViewportExt.height() < 10 * mapping.WindowExt.height())
                small << QStringLiteral("%1: \"%2\" is %3 px high on the screen")
                             .arg(view->objectName(), text.Text)
                             .arg(std::abs(text.Font.Height) * double(mapping.ViewportExt.height()) /
                                      mapping.WindowExt.height(),
                                  0, 'f', 1);
        // The texts along the axes stand whole: an axis caption too long
        // for its axis breaks into lines rather than losing letters.
        for (const TCanvasCall &text : canvas.CallsOf(TCanvasOp::Text))
            if (text.Text.contains(QChar(0x2026)))
                small << QStringLiteral("%1: \"%2\" is shortened").arg(view->objectName(), text.Text);
        // Each axis keeps some of its numbers: the texts left of the plot
        // and the texts below it, as the screen shows them.
        int leftLabels = 0, bottomLabels = 0;
        for (const TCanvasCall &text : canvas.CallsOf(TCanvasOp::Text)) {
            if (text.Font.Orientation != 0 || text.Text.trimmed().isEmpty())
                continue;
            const TRect &box = text.DeviceBox;
            if (box.Right <= plot.left() + 2 && box.Bottom >= plot.top() && box.Top <= plot.bottom())
                ++leftLabels;
            else if (box.Top >= plot.bottom() - 2 && box.Right >= plot.left() && box.Left <= plot.right())
                ++bottomLabels;
        }
        // Every text stands whole where the window shows the chart: not cut
        // at the chart's edge, nor below the part of a scrolled page in view
        // (a chart wholly out of view, on a page that scrolls by design, is
        // not cut). The discharge-water level pairs, whose bar holds the
        // static level too, still scroll their chart at the smallest size.
        const QRect seen = view->PaintBox()->visibleRegion().boundingRect();
        for (const TCanvasCall &text : canvas.CallsOf(TCanvasOp::Text)) {
            if (seen.isEmpty() || !cutCheck)
                break;
            const TRect &b = text.DeviceBox;
            const QRect box(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1));
            if (!text.Text.trimmed().isEmpty() && !seen.contains(box))
                small << QStringLiteral("%1: \"%2\" at (%3, %4) to (%5, %6) is cut: the window shows the chart's "
                                        "(%7, %8) to (%9, %10)")
                             .arg(view->objectName(), text.Text)
                             .arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())
                             .arg(seen.left()).arg(seen.top()).arg(seen.right()).arg(seen.bottom());
        }
        // The numbers of the bottom axis stand apart by more than a digit
        // and a half: a digit's width is a number's width by its characters.
        QList<std::pair<QRect, double>> numbers;
        for (const TCanvasCall &text : canvas.CallsOf(TCanvasOp::Text)) {
            const TRect &b = text.DeviceBox;
            bool number = false;
            text.Text.trimmed().toDouble(&number);
            if (number && text.Font.Orientation == 0 && b.Top >= plot.bottom() - 2)
                numbers.push_back({QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1)),
                                   double(b.Right - b.Left) / std::max<qsizetype>(text.Text.trimmed().size(), 1)});
        }
        std::sort(numbers.begin(), numbers.end(),
                  [](const auto &a, const auto &b) { return a.first.left() < b.first.left(); });
        for (qsizetype i = 1; i < numbers.size(); ++i) {
            const QRect &a = numbers[i - 1].first, &b = numbers[i].first;
            if (a.top() == b.top() && b.left() - a.right() < 1.5 * std::max(numbers[i - 1].second, numbers[i].second))
                small << QStringLiteral("%1: the bottom axis's numbers at x %2 and %3 stand %4 px apart")
                             .arg(view->objectName())
                             .arg(a.left())
                             .arg(b.left())
                             .arg(b.left() - a.right());
        }
        if (chart.LeftAxis().Visible() && leftLabels == 0)
            small << QStringLiteral("%1: the left axis shows no number").arg(view->objectName());
        if (chart.BottomAxis().Visible() && bottomLabels == 0)
            small << QStringLiteral("%1: the bottom axis shows no number").arg(view->objectName());
    }
    if (row && !size.Minimum && rowWidth < page->width() / 3)
        small << QStringLiteral("the row of charts: plots %1 px wide together in a page %2 px wide")
                     .arg(rowWidth)
                     .arg(page->width());
    return small;
}

// The site map beside its side bar: the map keeps about half of the page's
// width (the splitter's handle aside), at every size and in every
// language; the side bar gives way (its rows scroll).
QStringList NarrowMap(QWidget *page)
{
    auto *map = page->findChild<QScrollArea *>(QStringLiteral("ScrollBoxMap"));
    if (!map || !Shown(map, page) || map->width() * 100 >= page->width() * 45)
        return {};
    return {QStringLiteral("the map is %1 px wide in a page %2 px wide").arg(map->width()).arg(page->width())};
}

class PageLayoutTest : public ::testing::Test {
protected:
    TTranslationsFound Translations;

    // Chooses the language in the window's menu, as a user does.
    void ChooseLanguage(const QString &code)
    {
        for (QAction *item : Road.Window().Language1->actions())
            if (item->data().toString() == code) {
                item->trigger();
                RoadWindow::Idle();
                return;
            }
        ADD_FAILURE() << "no language " << code.toStdString();
    }

    // On the water-level page, with the first series of levels clicked:
    // Add Data Correction... and a shift of 0.5 for all wells, named as a
    // user names it, confirmed with OK.
    void AddCorrectionForAllWells()
    {
        TWaterlevelPage *page = Road.Window().PageWL;
        ASSERT_EQ(Road.Window().PageControlMain->currentWidget(), page);
        QListWidget *wells = page->LBWaterlevels;
        ASSERT_GT(wells->count(), 0);
        QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, wells->visualItemRect(wells->item(0)).center());
        RoadWindow::Idle();
        bool answered = false;
        Road.AnswerNextDialog([&](QWidget *dialog) {
            answered = true;
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("LblEditName"));
            auto *a = dialog->findChild<QLineEdit *>(QStringLiteral("LabeledEditA"));
            auto *all = dialog->findChild<QRadioButton *>();
            for (QRadioButton *radio : dialog->findChildren<QRadioButton *>())
                if (WithoutMnemonic(radio->text()) == QCoreApplication::translate("TDlgDataCorrection", "All Wells"))
                    all = radio;
            auto *frame = dialog->findChild<TFrameOKCancel *>();
            ASSERT_TRUE(name && a && all && frame);
            for (QLineEdit *edit : {name, a}) {
                ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
                edit->selectAll();
                QTest::keyClicks(edit, edit == name ? QStringLiteral("Luftdruck") : QStringLiteral("1"));
            }
            QTest::mouseClick(all, Qt::LeftButton);
            QTest::mouseClick(frame->BtnOK, Qt::LeftButton);
        });
        page->AddDataCorrection->trigger();
        RoadWindow::Idle();
        ASSERT_TRUE(answered) << "Add Data Correction... opened no dialog";
        QString said;
        for (const RoadWindow::TSeenDialog &seen : Road.Dialogs())
            said += seen.ClassName + QStringLiteral(" \"") + seen.Title + QStringLiteral("\": ") + seen.Text + QLatin1Char('\n');
        bool column = false;
        for (int col = 1; col < page->GridWaterlevels->Grid().ColCount(); ++col)
            column = column || page->GridWaterlevels->Grid().Objects(col, 0) != nullptr;
        ASSERT_TRUE(column) << "no correction column; dialogs: " << said.toStdString();
    }

    // Shows each page at both sizes in German and English and checks it.
    void CheckPages(const std::vector<TPageCase> &pages, const std::vector<TLayoutSize> &sizes);

    RoadWindow Road;
};

} // namespace

TEST_F(PageLayoutTest, EveryDataPageFitsAtTheDesignAndTheMinimumSize)
{
    CheckPages(kPages, {kDesignSize, kMinimumSize, kDesignSize});
}

namespace {

bool AsksForMore(const QString &text)
{
    const QString plain = WithoutMnemonic(text).trimmed();
    return plain.endsWith(QLatin1String("...")) || plain.endsWith(QChar(0x2026));
}

// Messages, progress windows and the system's choosers lay themselves out.
bool OwnDialog(const QWidget *dialog)
{
    for (const char *kind : {"QMessageBox", "QProgressDialog", "QFileDialog", "QAbstractPrintDialog",
                             "QPageSetupDialog", "QPrintPreviewDialog", "QColorDialog", "QFontDialog"})
        if (dialog->inherits(kind))
            return false;
    return true;
}

void CloseDialog(QWidget *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog); box && box->escapeButton())
        box->escapeButton()->click();
    else if (auto *modal = qobject_cast<QDialog *>(dialog))
        modal->reject();
    else
        dialog->close();
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        RoadWindow::Idle();
        QTest::qWait(10);
    }
}

} // namespace

// Every dialog that the window's commands and the pages' buttons whose
// texts end in "..." open, on every page of every example, in German and
// English: as it opens beside the window at its design size, and made as
// small as the window's minimum size (700 x 500, or the dialog's own least
// size, which must fit inside it), its title stands whole in its title bar
// (a bold title and the bar's icon and buttons), no text of it is cut, its
// grids show three rows, its controls stand in sight or are reached by
// scrolling down, and a strip that scrolls cuts no row in half. The
// system's choosers and the messages are closed unlooked at; commands that
// leave the project or reach outside it are not given.
TEST_F(PageLayoutTest, EveryDialogFitsAtTheDesignAndTheMinimumSize)
{
    static const QStringList skipped{QStringLiteral("FileNew"),  QStringLiteral("FileOpen"),
                                     QStringLiteral("FileClose"), QStringLiteral("FileExit"),
                                     QStringLiteral("Webupdate"), QStringLiteral("ShowManual"),
                                     QStringLiteral("Content1"),  QStringLiteral("Tutorial1")};
    const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR");
    TFormMain &form = Road.Window();
    std::set<QString> looked;
    int dialogs = 0;
    const auto check = [&](QWidget *dialog, const QString &opener, const QString &language) {
        SCOPED_TRACE(QStringLiteral("%1: %2 (%3) in %4")
                         .arg(opener, dialog->windowTitle(), QLatin1String(dialog->metaObject()->className()), language)
                         .toStdString());
        ++dialogs;
        for (const TLayoutSize &size : {kDesignSize, kMinimumSize}) {
            SCOPED_TRACE(size.Minimum ? "made as small as 700 x 500 allows" : "as it opens");
            if (size.Minimum) {
                dialog->resize(std::min(dialog->width(), size.Width), std::min(dialog->height(), size.Height));
                Settle();
                EXPECT_LE(dialog->width(), size.Width) << "the dialog does not shrink";
                EXPECT_LE(dialog->height(), size.Height) << "the dialog does not shrink";
            }
            // The charts' plots come from their last drawing.
            for (TVXChartView *view : dialog->findChildren<TVXChartView *>())
                view->grab();
            QFont bold = dialog->font();
            bold.setBold(true);
            const int title = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()) + 100;
            EXPECT_GE(dialog->width(), title) << "the title \"" << dialog->windowTitle().toStdString()
                                              << "\" needs " << title << " px";
            QStringList grids = ShortGrids(dialog, true);
            // A dialog's grid of imported columns scrolls to them.
            grids.erase(std::remove_if(grids.begin(), grids.end(),
                                       [](const QString &g) { return g.endsWith(QLatin1String("sideways to its columns")); }),
                        grids.end());
            const QStringList cut = CutTexts(dialog), hidden = OutOfSight(dialog, false),
                              halves = RowsCutInHalf(dialog);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString() << "\nin a dialog of "
                                       << dialog->width() << " x " << dialog->height() << " px, at least "
                                       << dialog->minimumWidth() << " x " << dialog->minimumHeight() << ", asking for "
                                       << dialog->sizeHint().width() << " x " << dialog->sizeHint().height();
            EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(grids.isEmpty()) << grids.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(halves.isEmpty()) << halves.join(QLatin1Char('\n')).toStdString();
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                dialog->grab().save(QStringLiteral("%1/dialog_%2_%3_%4x%5.png")
                                        .arg(shots, dialog->objectName().isEmpty()
                                                        ? QLatin1String(dialog->metaObject()->className())
                                                        : dialog->objectName(),
                                             language)
                                        .arg(dialog->width())
                                        .arg(dialog->height()));
            }
        }
    };
    // Opens what open opens and looks at it once per language; a dialog
    // that follows it (a message after the chooser) is closed.
    const auto look = [&](const QString &key, const QString &opener, const QString &language,
                          const std::function<void()> &open) {
        if (!looked.insert(language + QLatin1Char(' ') + key).second)
            return;
        std::function<void(QWidget *)> later = [&](QWidget *dialog) {
            Road.AnswerNextDialog(later);
            CloseDialog(dialog);
        };
        Road.AnswerNextDialog([&](QWidget *dialog) {
            Road.AnswerNextDialog(later);
            Settle();
            if (OwnDialog(dialog) && dialog->isVisible())
                check(dialog, opener, language);
            if (dialog->isVisible())
                CloseDialog(dialog);
        });
        open();
        RoadWindow::Idle();
        Road.DropPendingAnswers();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 2000))
            << "a dialog stayed open after " << opener.toStdString();
        QTest::qWait(30);
    };
    form.resize(kDesignSize.Width, kDesignSize.Height);
    for (const char *code : {"de", "en"}) {
        const QString language = QString::fromLatin1(code);
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(language));
        for (const QString &example : RoadWindow::ExampleFiles()) {
            SCOPED_TRACE(example.toStdString());
            ASSERT_NO_FATAL_FAILURE(Road.OpenExampleCopy(example));
            QTabBar *bar = form.PageControlMain->tabBar();
            for (int index = 0; index < bar->count(); ++index) {
                const auto page = static_cast<TMainPage>(index);
                if (!bar->isTabVisible(index))
                    continue;
                ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
                QList<QAction *> actions = form.findChildren<QAction *>();
                actions += form.Navigation().findChildren<QAction *>();
                for (QAction *action : actions) {
                    RoadWindow::Idle();
                    if (!AsksForMore(action->text()) || skipped.contains(action->objectName()) ||
                        !action->isEnabled())
                        continue;
                    QPointer<QAction> alive(action);
                    look(action->objectName() + QLatin1Char(' ') + WithoutMnemonic(action->text()),
                         WithoutMnemonic(action->text()), language, [alive] {
                             if (alive && alive->isEnabled())
                                 alive->trigger();
                         });
                }
                QWidget *shown = form.PageControlMain->currentWidget();
                for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
                    if (!AsksForMore(button->text()) || !button->isVisible() || !button->isEnabled())
                        continue;
                    QPointer<QAbstractButton> alive(button);
                    look(example + button->objectName() + QLatin1Char(' ') + WithoutMnemonic(button->text()),
                         WithoutMnemonic(button->text()), language, [alive] {
                             if (alive && alive->isVisible() && alive->isEnabled())
                                 QTest::mouseClick(alive, Qt::LeftButton);
                         });
                }
            }
            ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        }
    }
    EXPECT_GT(dialogs, 0) << "no dialog opened";
}

// The step example's extrapolation dialog ("Extrapolate...", discharge page,
// "Discharge - Water Level" view) opened from the window at the design and
// the minimum size, in English and German: the dialog fits the screen, no
// text of it is cut, and its chart keeps a plot area a user can read that
// holds the drawdown axis' title whole beside it.
TEST_F(PageLayoutTest, TheExtrapolationDialogFitsAndKeepsItsChart)
{
    const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR");
    TFormMain &form = Road.Window();
    for (const char *language : {"en", "de"}) {
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(QString::fromLatin1(language)));
        ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Discharge));
        auto *view = Road.Find<QComboBox>("ComboDischargeDataType");
        ASSERT_NE(view, nullptr);
        if (view->currentIndex() != 1) {
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Down); // "Discharge - Water Level"
            RoadWindow::Idle();
        }
        for (const TLayoutSize &size : {kDesignSize, kMinimumSize}) {
            SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(QLatin1String(language)).arg(size.Width).arg(size.Height).toStdString());
            form.resize(size.Width, size.Height);
            for (int i = 0; i < 3; ++i) {
                RoadWindow::Idle();
                QTest::qWait(10);
            }
            auto *extrapolate = Road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
            ASSERT_TRUE(extrapolate && extrapolate->isVisible());
            bool answered = false;
            Road.AnswerNextDialog([&](QWidget *dialog) {
                answered = true;
                for (int i = 0; i < 3; ++i) {
                    RoadWindow::Idle();
                    QTest::qWait(10);
                }
                // As it opens, and made as small as the main window is at
                // its minimum size.
                for (const bool shrunk : {false, true}) {
                    SCOPED_TRACE(shrunk ? "dialog at 700 x 500" : "dialog as opened");
                    if (shrunk) {
                        dialog->resize(kMinimumSize.Width, kMinimumSize.Height);
                        for (int i = 0; i < 3; ++i) {
                            RoadWindow::Idle();
                            QTest::qWait(10);
                        }
                        EXPECT_LE(dialog->height(), kMinimumSize.Height) << "the dialog does not shrink";
                    }
                    const QRect screen = dialog->screen()->availableGeometry();
                    EXPECT_LE(dialog->frameGeometry().width(), screen.width());
                    EXPECT_LE(dialog->frameGeometry().height(), screen.height());
                    // The plot's place comes from the chart's last drawing.
                    for (TVXChartView *view : dialog->findChildren<TVXChartView *>())
                        view->grab();
                    const QStringList cut = CutTexts(dialog);
                    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
                    auto *chart = dialog->findChild<TVXChartView *>(QStringLiteral("VXChart"));
                    ASSERT_NE(chart, nullptr);
                    // The drawdown axis' title stands along the plot's height,
                    // centred on it.
                    const TVXVertAxis &axis = chart->Chart().LeftAxis();
                    QFont font(axis.CaptionFont().FontName());
                    font.setPointSize(axis.CaptionFont().Size());
                    font.setBold(axis.CaptionFont().Bold());
                    // The plot on the screen: the chart lays out in tenths
                    // of a millimetre.
                    QPoint topLeft, bottomRight;
                    chart->Chart().GetPlotRect(&chart->Chart().LeftAxis(), topLeft, bottomRight);
                    const TCanvasMapping mapping = chart->Chart().ScreenMapping();
                    const QRect plot = QRect(mapping.LPtoDP(topLeft), mapping.LPtoDP(bottomRight)).normalized();
                    EXPECT_GE(plot.width(), 300) << "plot " << plot.width() << " x " << plot.height() << " px";
                    EXPECT_GE(plot.height(), 120) << "plot " << plot.width() << " x " << plot.height() << " px";
                    EXPECT_GE(plot.height(), QFontMetrics(font).horizontalAdvance(axis.Caption()))
                        << "the title \"" << axis.Caption().toStdString() << "\" is longer than the plot ("
                        << plot.height() << " px) is high";
                    if (!shots.isEmpty()) {
                        QDir().mkpath(shots);
                        dialog->grab().save(QStringLiteral("%1/extrapolation_%2_%3x%4%5.png")
                                                .arg(shots, QLatin1String(language))
                                                .arg(size.Width)
                                                .arg(size.Height)
                                                .arg(shrunk ? QStringLiteral("_small") : QString()));
                    }
                }
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
            });
            QTest::mouseClick(extrapolate, Qt::LeftButton);
            RoadWindow::Idle();
            EXPECT_TRUE(answered) << "no dialog opened";
        }
    }
}

// The headings of the Lugeon page's grid, measured with the font the
// grid's header draws them in, fit their columns, on a wide and on a narrow
// window: the pressure heading and the flow readings' heading over the
// readings' columns word by word, in a header row high enough for their
// lines.
TEST_F(PageLayoutTest, LugeonHeadingsFitTheirColumnsInGerman)
{
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage(QStringLiteral("de")));
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::WDTest));
    TFormMain &form = Road.Window();
    for (const TLayoutSize &size : {kDesignSize, kMinimumSize}) {
        SCOPED_TRACE(size.Width);
        form.resize(size.Width, size.Height);
        for (int i = 0; i < 3; ++i) {
            RoadWindow::Idle();
            QTest::qWait(10);
        }
        auto *grid = form.PageControlMain->currentWidget()->findChild<TDataGrid *>(QStringLiteral("GridData"));
        ASSERT_NE(grid, nullptr);
        const QFontMetrics fm = grid->horizontalHeader()->fontMetrics();
        // The pressure heading wraps over both heading rows: each of its
        // words fits the column inside the header's margins of 3 px.
        const QString heading = grid->Grid().Cells(1, 0);
        ASSERT_TRUE(heading.startsWith(QStringLiteral("Manometerdruck"))) << heading.toStdString();
        for (const QString &word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_GE(grid->ColWidth(1), fm.horizontalAdvance(word) + 2 * 3) << word.toStdString();
        // The example has four readings, in columns 2 to 5.
        const QString readings = grid->Grid().Cells(2, 0);
        ASSERT_TRUE(readings.startsWith(QStringLiteral("Ablesungen"))) << readings.toStdString();
        int span = 0;
        for (int col = 2; col < 6; ++col)
            span += grid->ColWidth(col);
        for (const QString &word : readings.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_GE(span, fm.horizontalAdvance(word) + 2 * 3) << word.toStdString();
        // The readings' heading wrapped at their width, above the row of
        // their numbers, which stands under it in the header.
        const QRect lines = fm.boundingRect(QRect(0, 0, span - 2 * 3, 10000), Qt::TextWordWrap, readings);
        EXPECT_GE(grid->horizontalHeader()->height(), lines.height() + fm.height())
            << readings.toStdString() << " in " << span << " px";
    }
}

// The options dialog asks for the room of its largest page and can be made
// smaller than the smallest main window; its pages then scroll.
TEST_F(PageLayoutTest, TheOptionsDialogAsksForItsPagesAndShrinks)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR");
    for (const char *language : {"en", "de"}) {
        SCOPED_TRACE(language);
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(QString::fromLatin1(language)));
        bool shown = false;
        Road.AnswerNextDialog([&](QWidget *shownDialog) {
            auto *dialog = qobject_cast<TDlgOptions *>(shownDialog);
            ASSERT_NE(dialog, nullptr);
            shown = true;
            // It opens at the size it asks for, as far as the screen allows.
            const QSize screen = dialog->screen()->availableGeometry().size();
            const QSize opened = dialog->size(), asks = dialog->sizeHint();
            EXPECT_TRUE(opened.width() >= std::min(asks.width(), screen.width() - 40) &&
                        opened.height() >= std::min(asks.height(), screen.height() - 80))
                << "opened at " << opened.width() << " x " << opened.height() << ", asks for " << asks.width()
                << " x " << asks.height() << " on a screen of " << screen.width() << " x " << screen.height();
            // It asks for the size of its largest page (the screen may
            // grant less).
            for (int page = 0; page < dialog->ListBoxNav->count(); ++page) {
                auto *scroll = qobject_cast<QScrollArea *>(dialog->PageControl1->widget(page));
                ASSERT_NE(scroll, nullptr);
                const QSize need = scroll->widget()->sizeHint(), asked = dialog->PageControl1->sizeHint();
                EXPECT_TRUE(asked.width() >= need.width() && asked.height() >= need.height())
                    << "page " << page << " needs " << need.width() << " x " << need.height() << ", the dialog asks "
                    << asked.width() << " x " << asked.height();
            }
            // A marker colour with a long name shows it whole.
            dialog->ListBoxNav->setCurrentRow(static_cast<int>(TOptionsPage::Appearance));
            auto *color = dialog->findChild<QComboBox *>(QStringLiteral("ColorOnTheFly0"));
            ASSERT_NE(color, nullptr);
            color->setCurrentIndex(color->findText(QCoreApplication::translate("TVXColorBox", "MediumAquamarine")));
            RoadWindow::Idle();
            auto *markers = dialog->findChild<QWidget *>(QStringLiteral("PanelWellList"));
            ASSERT_NE(markers, nullptr);
            const QStringList cut = CutTexts(markers);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
            if (!shots.isEmpty()) {
                // As large as it asks to be, which a small screen may refuse.
                dialog->resize(dialog->sizeHint());
                RoadWindow::Idle();
                dialog->grab().save(QStringLiteral("%1/options_%2_asked.png").arg(shots, QLatin1String(language)));
            }
            const QSize small(600, 400);
            dialog->resize(small);
            RoadWindow::Idle();
            EXPECT_EQ(dialog->size(), small);
            if (!shots.isEmpty())
                dialog->grab().save(QStringLiteral("%1/options_%2_600x400.png").arg(shots, QLatin1String(language)));
            QTest::mouseClick(dialog->FrameOKCancelHelp1->BtnCancel, Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("ToolsOptions")));
        EXPECT_TRUE(shown);
    }
}

// A message whose title is longer than its text is wide enough for the
// title bar to show the title whole, with the bar's icon and buttons.
TEST_F(PageLayoutTest, AFailedUpdateCheckShowsItsWholeTitle)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    const QString savedURL = UpdateFeedURL;
    // Nothing listens there: the check fails at once.
    UpdateFeedURL = QStringLiteral("http://127.0.0.1:1/webinfo.xml");
    for (const char *language : {"en", "de"}) {
        SCOPED_TRACE(language);
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(QString::fromLatin1(language)));
        QString title;
        int width = 0, need = 0;
        Road.AnswerNextDialog([&](QWidget *box) {
            title = box->windowTitle();
            width = box->width();
            QFont bold = box->font();
            bold.setBold(true);
            need = QFontMetrics(bold).horizontalAdvance(title) + 100;
            auto *message = qobject_cast<QMessageBox *>(box);
            ASSERT_NE(message, nullptr);
            QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("Webupdate")));
        EXPECT_EQ(title, QCoreApplication::translate("TWebUpdate", "Download of the update information failed"));
        EXPECT_GE(width, need) << title.toStdString();
    }
    UpdateFeedURL = savedURL;
}

void PageLayoutTest::CheckPages(const std::vector<TPageCase> &pages, const std::vector<TLayoutSize> &sizes)
{
    const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR");
    TFormMain &form = Road.Window();
    // German first: its longer texts meet the layout the window was built
    // with.
    for (const char *language : {"de", "en"}) {
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(QString::fromLatin1(language)));
        QString opened;
        for (const TPageCase &c : pages) {
            if (opened != QLatin1String(c.Example)) {
                if (QLatin1String(c.Example) == QLatin1String("new")) {
                    // A new project, as File > New makes it.
                    ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
                    ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileNew")));
                } else {
                    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QString::fromLatin1(c.Example)));
                }
                opened = QLatin1String(c.Example);
            }
            if (c.Analysis) {
                auto *analyses = Road.Find<QTreeWidget>(QStringLiteral("LVNav"));
                ASSERT_NE(analyses, nullptr);
                const QList<QTreeWidgetItem *> found = analyses->findItems(
                    QString::fromUtf8(c.Analysis), Qt::MatchExactly | Qt::MatchRecursive);
                ASSERT_EQ(found.size(), 1) << c.Analysis;
                analyses->scrollToItem(found.constFirst());
                QTest::mouseClick(analyses->viewport(), Qt::LeftButton, {},
                                  analyses->visualItemRect(found.constFirst()).center());
                RoadWindow::Idle();
            }
            ASSERT_NO_FATAL_FAILURE(Road.ShowPage(c.Page));
            if (c.DischargeView > 0) {
                auto *view = Road.Find<QComboBox>(QStringLiteral("ComboDischargeDataType"));
                ASSERT_NE(view, nullptr);
                view->setFocus();
                for (int i = view->currentIndex(); i < c.DischargeView; ++i)
                    QTest::keyClick(view, Qt::Key_Down);
                RoadWindow::Idle();
                ASSERT_EQ(view->currentIndex(), c.DischargeView);
            }
            if (c.Corrections) {
                ASSERT_NO_FATAL_FAILURE(AddCorrectionForAllWells());
            }
            const auto showDiagnostic = [&](bool diagnostic) {
                auto *tabs = Road.Find<QTabWidget>(QStringLiteral("PageControlAnalysis"));
                ASSERT_NE(tabs, nullptr);
                QTabBar *bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(diagnostic ? 0 : 1).center());
                RoadWindow::Idle();
                ASSERT_EQ(form.TabSheetAna->DiagnosticTabShown(), diagnostic);
            };
            if (c.Diagnostic) {
                ASSERT_NO_FATAL_FAILURE(showDiagnostic(true));
            }
            // Every panel of the site map's side bar opened, as a user opens
            // them (a click on its header): its rows are looked at too.
            if (c.Page == TMainPage::Siteplan) {
                auto *bar = Road.Find<TVXControlsbar>(QStringLiteral("BarMap"));
                ASSERT_NE(bar, nullptr);
                for (int p = 0; p < bar->Panels().Count(); ++p)
                    if (TVXControlsPanel *panel = bar->Panels().Items(p); panel->Visible() && !panel->Expanded()) {
                        QTest::mouseClick(panel->Header(), Qt::LeftButton);
                        RoadWindow::Idle();
                        EXPECT_TRUE(panel->Expanded()) << panel->Header()->text().toStdString();
                    }
            }
            if (c.Fit) {
                ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("AnalysisFitData")));
                EXPECT_TRUE(QTest::qWaitFor([] { return !FitThreadRunning(); }, 20000));
                RoadWindow::Idle();
            }
            if (c.Reopen) {
                const QString file = QDir(Road.Folder()).filePath(QStringLiteral("%1_%2.rvn").arg(QLatin1String(c.Name), QLatin1String(language)));
                Road.AnswerNextFileDialog(file);
                ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileSaveAs")));
                ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
                ASSERT_NO_FATAL_FAILURE(Road.Open(file));
                ASSERT_NO_FATAL_FAILURE(Road.ShowPage(c.Page));
            }
            for (size_t step = 0; step < sizes.size(); ++step) {
                const TLayoutSize &size = sizes[step];
                // The second time at a size, after another one.
                const QString again = std::find_if(sizes.begin(), sizes.begin() + step, [&](const TLayoutSize &s) {
                    return s.Width == size.Width && s.Height == size.Height;
                }) != sizes.begin() + step ? QStringLiteral("_again") : QString();
                SCOPED_TRACE(QStringLiteral("%1 %2 %3x%4%5")
                                 .arg(QLatin1String(language), QLatin1String(c.Name))
                                 .arg(size.Width)
                                 .arg(size.Height)
                                 .arg(again)
                                 .toStdString());
                form.resize(size.Width, size.Height);
                // The window's layout and the charts' own sizing run from
                // queued events.
                for (int i = 0; i < 3; ++i) {
                    RoadWindow::Idle();
                    QTest::qWait(10);
                }
                QWidget *page = form.PageControlMain->currentWidget();
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(form.size(), QSize(size.Width, size.Height));
                const int plotHeight =
                    c.Page == TMainPage::Ana ? std::max(c.MinimumPlotHeight, kAnalysisPlotHeight) : c.MinimumPlotHeight;
                const QStringList cut = CutTexts(page), small = SmallCharts(page, size, c.ChartRow, plotHeight,
                                                                   !(size.Minimum && QLatin1String(c.Name) ==
                                                                                         QLatin1String("discharge_steps_pairs"))),
                                  hidden = c.InSight ? OutOfSight(page, c.Sideways && size.Minimum) : QStringList(),
                                  grids = c.InSight ? ShortGrids(page, size.Minimum) : QStringList(),
                                  map = NarrowMap(page),
                                  fitted = (c.Fit || c.Page == TMainPage::Ana) && !c.Diagnostic
                                               ? FittedValuesOutOfView(form, c.Fit)
                                               : QStringList(),
                                  tabs = CutTabs(form.PageControlMain->tabBar()),
                                  nested = NestedScrolling(page), halves = RowsCutInHalf(page);
                EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(small.isEmpty()) << small.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(grids.isEmpty()) << grids.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(map.isEmpty()) << map.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(fitted.isEmpty()) << fitted.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(tabs.isEmpty()) << tabs.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(nested.isEmpty()) << nested.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(halves.isEmpty()) << halves.join(QLatin1Char('\n')).toStdString();
                if (!shots.isEmpty()) {
                    QDir().mkpath(shots);
                    form.grab().save(QStringLiteral("%1/%2_%3_%4x%5%6.png")
                                         .arg(shots, QLatin1String(c.Name), QLatin1String(language))
                                         .arg(size.Width)
                                         .arg(size.Height)
                                         .arg(again));
                }
            }
            if (c.Diagnostic) {
                ASSERT_NO_FATAL_FAILURE(showDiagnostic(false));
            }
            if ((c.Fit || c.Corrections) && !c.Reopen) {
                // The fit or the correction changed the project (a fitted
                // example fitted again may give the values it holds): it is
                // closed unsaved.
                if (Road.Frame().UpdateChangeMark())
                    Road.AnswerNextDialog([](QWidget *dialog) {
                        auto *box = qobject_cast<QMessageBox *>(dialog);
                        ASSERT_NE(box, nullptr);
                        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
                    });
                ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileClose")));
                opened.clear();
            }
        }
    }
}

// The language switched at run time while a page shows, on a large and on a
// small window: the page tabs measure their new captions, and the fitted
// values stay in view, as after a fresh start in that language.
TEST_F(PageLayoutTest, ALanguageSwitchOnAPageKeepsItWhole)
{
    struct TSwitchCase {
        const char *Example;
        TMainPage Page;
        bool Fit;
    };
    const TSwitchCase cases[] = {
        {"pumping_test_recovery.rvn", TMainPage::Siteplan, false},
        {"pumping_test_recovery.rvn", TMainPage::Ana, true},
        {"slug_test.rvn", TMainPage::Ana, true},
        {"step_drawdown_test.rvn", TMainPage::Ana, false},
    };
    TFormMain &form = Road.Window();
    const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR");
    for (const TLayoutSize &size : {kDesignSize, kMinimumSize})
        for (const TSwitchCase &c : cases) {
            ASSERT_NO_FATAL_FAILURE(ChooseLanguage(QStringLiteral("en")));
            ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QString::fromLatin1(c.Example)));
            ASSERT_NO_FATAL_FAILURE(Road.ShowPage(c.Page));
            form.resize(size.Width, size.Height);
            RoadWindow::Idle();
            if (c.Fit) {
                ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("AnalysisFitData")));
                EXPECT_TRUE(QTest::qWaitFor([] { return !FitThreadRunning(); }, 20000));
            }
            // As the page first shows, then switched to German and back.
            for (const char *language : {"", "de", "en"}) {
                SCOPED_TRACE(QStringLiteral("%1 page %2 %3x%4")
                                 .arg(QLatin1String(c.Example))
                                 .arg(static_cast<int>(c.Page))
                                 .arg(size.Width)
                                 .arg(size.Height)
                                 .toStdString() +
                             " switched to " + language);
                if (*language) {
                    ASSERT_NO_FATAL_FAILURE(ChooseLanguage(QString::fromLatin1(language)));
                }
                for (int i = 0; i < 3; ++i) {
                    RoadWindow::Idle();
                    QTest::qWait(10);
                }
                QWidget *page = form.PageControlMain->currentWidget();
                const QStringList tabs = CutTabs(form.PageControlMain->tabBar()),
                                  fitted = c.Fit || c.Page == TMainPage::Ana ? FittedValuesOutOfView(form, c.Fit)
                                                                             : QStringList(),
                                  nested = NestedScrolling(page), cut = CutTexts(page);
                EXPECT_TRUE(tabs.isEmpty()) << tabs.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(fitted.isEmpty()) << fitted.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(nested.isEmpty()) << nested.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
                if (!shots.isEmpty())
                    form.grab().save(QStringLiteral("%1/switched_%2_%3_%4_%5x%6.png")
                                         .arg(shots, QLatin1String(c.Example))
                                         .arg(static_cast<int>(c.Page))
                                         .arg(QLatin1String(language))
                                         .arg(size.Width)
                                         .arg(size.Height));
            }
        }
}

// A long copyright note typed into the site map's side bar shows its start
// in its field: the side bar keeps its width, needs no sideways scroll bar,
// and the map keeps its share of the page, at both sizes.
TEST_F(PageLayoutTest, ALongCopyrightNoteLeavesTheSideBarItsWidth)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Siteplan));
    TFormMain &form = Road.Window();
    const auto settle = [&](const TLayoutSize &size) {
        form.resize(size.Width, size.Height);
        for (int i = 0; i < 3; ++i) {
            RoadWindow::Idle();
            QTest::qWait(10);
        }
    };
    QWidget *page = form.PageControlMain->currentWidget();
    auto *bar = page->findChild<TVXControlsbar *>(QStringLiteral("BarMap"));
    ASSERT_NE(bar, nullptr);
    // The bar's width and whether it scrolls sideways (on the smallest
    // window it may), before the note.
    std::map<int, std::pair<int, bool>> before;
    for (const TLayoutSize &size : {kDesignSize, kMinimumSize}) {
        settle(size);
        before[size.Width] = {bar->width(), bar->horizontalScrollBar()->isVisible()};
    }
    TVXControlsPanel *image = bar->GetTaggedPanel(MapBarPanel::MapImage);
    ASSERT_NE(image, nullptr);
    // The panel of the map image opened, as a click on its header does.
    image->SetExpanded(true);
    RoadWindow::Idle();
    // Its row of the copyright note.
    auto *edit = qobject_cast<QLineEdit *>(image->CtrlRows().Items(4)->Control());
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("(c) Vermessungsamt Musterstadt 2024, Geobasisdaten Landesvermessung"));
    QTest::keyClick(edit, Qt::Key_Tab);
    RoadWindow::Idle();
    for (const TLayoutSize &size : {kDesignSize, kMinimumSize}) {
        SCOPED_TRACE(size.Width);
        settle(size);
        EXPECT_LE(bar->width(), before[size.Width].first + 2) << "the side bar grew from " << before[size.Width].first;
        EXPECT_EQ(bar->horizontalScrollBar()->isVisible(), before[size.Width].second);
        const QStringList map = NarrowMap(page), cut = CutTexts(page);
        EXPECT_TRUE(map.isEmpty()) << map.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
}

// A new project's discharge page at the design size: the constant rate's
// field stands whole beside its choice, and the group stays where it is
// when a typed rate changes the average shown below.
TEST_F(PageLayoutTest, TheConstantRateFieldKeepsItsPlaceAsTheAverageChanges)
{
    ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileNew")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Discharge));
    TFormMain &form = Road.Window();
    form.resize(kDesignSize.Width, kDesignSize.Height);
    for (int i = 0; i < 3; ++i) {
        RoadWindow::Idle();
        QTest::qWait(10);
    }
    QWidget *page = form.PageControlMain->currentWidget();
    auto *field = page->findChild<QLineEdit *>(QStringLiteral("EditConstantRate"));
    ASSERT_NE(field, nullptr);
    QWidget *group = field->parentWidget();
    const QRect before(group->mapTo(page, QPoint(0, 0)), group->size());
    ASSERT_NO_FATAL_FAILURE(FocusOn(field));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("12345.678"));
    QTest::keyClick(field, Qt::Key_Tab);
    for (int i = 0; i < 3; ++i) {
        RoadWindow::Idle();
        QTest::qWait(10);
    }
    const QRect after(group->mapTo(page, QPoint(0, 0)), group->size());
    EXPECT_EQ(after, before);
    const QStringList hidden = OutOfSight(page, false), cut = CutTexts(page);
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

// The analysis page's header on a window made low and high again, as a
// user meets it: a low window folds it to its caption, which opens it with
// a click (its rows whole in its strip); a high window opens it again
// unless the user folded it, which holds at every height.
TEST_F(PageLayoutTest, TheAnalysisHeaderFoldsOnALowWindowAndTheUsersChoiceHolds)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Ana));
    TFormMain &form = Road.Window();
    TAnalysisPageView *ana = form.TabSheetAna;
    const auto settle = [&](const TLayoutSize &size) {
        form.resize(size.Width, size.Height);
        for (int i = 0; i < 3; ++i) {
            RoadWindow::Idle();
            QTest::qWait(10);
        }
    };
    const auto click = [&] {
        QTest::mouseClick(ana->PanelAnaTopCaption, Qt::LeftButton);
        RoadWindow::Idle();
    };
    const auto open = [&] { return ana->PanelAnaTop->isVisible(); };
    settle(kDesignSize);
    EXPECT_TRUE(open()) << "the header is folded on a high window";
    settle(kMinimumSize);
    EXPECT_FALSE(open()) << "the header stays open on a low window";
    // Opened by the user on the low window: it stays open there, its rows
    // whole, and the page keeps every text whole.
    click();
    settle(kMinimumSize);
    EXPECT_TRUE(open());
    QWidget *page = form.PageControlMain->currentWidget();
    const QStringList halves = RowsCutInHalf(page), cut = CutTexts(page);
    EXPECT_TRUE(halves.isEmpty()) << halves.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    if (const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        form.grab().save(QStringLiteral("%1/analysis_header_opened_700x500.png").arg(shots));
    }
    settle(kDesignSize);
    EXPECT_TRUE(open());
    // Folded by the user on the high window: folded at every height.
    click();
    EXPECT_FALSE(open());
    for (const TLayoutSize &size : {kMinimumSize, kDesignSize}) {
        settle(size);
        EXPECT_FALSE(open()) << size.Width << " x " << size.Height;
    }
    // Opened again by the user: a high window shows it, a low one folds it.
    click();
    EXPECT_TRUE(open());
    settle(kMinimumSize);
    EXPECT_FALSE(open());
    settle(kDesignSize);
    EXPECT_TRUE(open());
}
