/*
 * Shows the report pages as a tree with tick boxes beside a preview of the current one, under tool
 * bars for zoom, paging and layout. The view and layout commands run their handler and then
 * refresh the page, so mapping, paint box size and button states follow what the handler changed.
 * Zoom, page and drag state lives in FLogic; the widgets feed it events and read back sizes,
 * enabled states and the drawing. The paint box passes its paint and mouse events to the tab,
 * which turns pixels into page points. Tree items hold plain object addresses, so the tree must be
 * rebuilt or cleared when the project's objects change.
 */
#include "report/report_tab.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysis/pumptest.h"
#include "analysis/test_obj.h"
#include "app/hints.h"
#include "app/instance_bus.h"
#include "app/language.h"
#include "canvas/qpainter_canvas.h"
#include "controls/gui_helpers.h"
#include "controls/toolbar_overflow.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/user_fields.h"
#include "platform/prompts.h"
#include "report/print_info.h"
#include "report/lugeon_report_pages.h"
#include "report/report_layout_dialogs.h"
#include "controls/finish_editor.h"

namespace {

// The report tree, which also measures its nodes collapsed or not.
class TReportTreeWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    // The width of the widest node with its indentation, as the column
    // sizes itself to its contents.
    int ContentWidth()
    {
        // The option carries the view's own font and style settings, so the delegate's size hints
        // below match what the view draws.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        int widest = 0;
        // A std::function, because the lambda has to call itself. It walks the model and not the
        // visible rows, so that nodes inside collapsed branches count and expanding them later
        // needs no new width.
        const std::function<void(const QModelIndex &, int)> measure = [&](const QModelIndex &parent, int level) {
            for (int row = 0; row < model()->rowCount(parent); ++row) {
                const QModelIndex index = model()->index(row, 0, parent);
                // With a decorated root and an indentation of 20 pixels, a top-level node starts
                // at 20 and its child at 40; without the decoration they start at 0 and 20.
                const int indent = (level + (rootIsDecorated() ? 1 : 0)) * indentation();
                widest = std::max(widest, indent + itemDelegateForIndex(index)->sizeHint(option, index).width());
                measure(index, level + 1);
            }
        };
        measure({}, 0);
        return widest;
    }

    // Called with the item whose tick box a click has just changed.
    std::function<void(QTreeWidgetItem *)> Ticked;

protected:
    // The item view changes the tick on the button's release, without
    // making the item current.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Item and tick state are taken before the base class handles the release, as that call is
        // what flips the box. Comparing afterwards tells a click on the box from one on the
        // caption.
        QTreeWidgetItem *item = itemAt(event->position().toPoint());
        const Qt::CheckState before = item ? item->checkState(0) : Qt::Unchecked;
        QTreeWidget::mouseReleaseEvent(event);
        // Ticks set from the keyboard or by SetAllChecks do not pass through here, so they do not
        // call Ticked.
        if (item && item->checkState(0) != before && Ticked)
            Ticked(item);
    }
};

// The first page at or under the item in the tree's order: the item
// itself when it has no children.
QTreeWidgetItem *FirstPageAt(QTreeWidgetItem *item)
{
    // Null comes back as null, which SetAllChecks relies on when the tree is empty and has no
    // first top-level item.
    while (item && item->childCount() > 0)
        item = item->child(0);
    return item;
}


// Holds the address of the node's object as an integer, 0 for a node without one. NodeObject turns
// it back into a pointer; the item does not own the object.
constexpr int ObjectRole = Qt::UserRole;

// A tool-bar icon of the program's resources in both sizes; none for "".
QIcon Icon(const char *name)
{
    QIcon icon;
    if (*name) {
        icon.addFile(QStringLiteral(":/images/mrv/%1_16.png").arg(QLatin1String(name)));
        icon.addFile(QStringLiteral(":/images/mrv/%1_32.png").arg(QLatin1String(name)));
    }
    return icon;
}

} // namespace

// ---------------------------------------------------------------------------
// The paint box

TReportPaintBox::TReportPaintBox(TReportTab &tab, QWidget *parent) : QWidget(parent), FTab(tab)
{
    setObjectName(QStringLiteral("PBReport"));
    // Without tracking, Qt sends move events only while a button is held, and the cursor could not
    // change when the mouse merely passes over something that can be dragged.
    setMouseTracking(true);
    // Qt then no longer clears the background before a paint, so PBReportPaint has to fill the
    // whole exposed rectangle itself, and does so before it draws the page.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TReportPaintBox::paintEvent(QPaintEvent *event)
{
    FTab.PBReportPaint(event);
}

void TReportPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    FTab.PBReportMouseMove(event->position().toPoint());
}

void TReportPaintBox::mousePressEvent(QMouseEvent *event)
{
    // Only the left button reaches the drag logic, here and on release, so a right click neither
    // starts nor ends a drag.
    if (event->button() == Qt::LeftButton)
        FTab.PBReportMouseDown(event->position().toPoint());
}

void TReportPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FTab.PBReportMouseUp(event->position().toPoint());
}

// ---------------------------------------------------------------------------
// The tab

TReportTab::TReportTab(TPrintInfo &printInfo, TReportTabHost host, QWidget *parent)
    : QWidget(parent), FPrintInfo(printInfo), FHost(std::move(host)), FLogic(printInfo)
{
    // PBReport does not exist yet at this point; the callback may only be called once
    // CreateControls has run.
    FLogic.InvalidateReportRect = [this](const TRect &r) {
        // A little more than the rectangle: the frame's pen lies on its edge.
        PBReport->update(FLogic.PageRectToPixels(r).adjusted(-3, -3, 3, 3));
    };
    // The actions come first because CreateControls puts them into menus and tool bars, and
    // RetranslateUi writes to both actions and widgets.
    CreateActions();
    CreateControls();
    OnLanguageSwitch(this, [this] {
        RetranslateUi();
        // The node captions follow the language too.
        if (ReportTree->topLevelItemCount() > 0)
            BuildReportTree();
    });
    UpdatePageButtons();
}

TReportTab::~TReportTab() = default;

// The refresh follows even a handler that changed nothing, such as a cancelled dialog, so handlers
// need not tell whether a repaint is due.
template <typename F> void TReportTab::RunAndRefresh(F &&handler)
{
    Guarded(handler);
    RefreshPage();
}

void TReportTab::CreateActions()
{
    // The handler is captured by value because the connection outlives this function. The action
    // starts without text; RetranslateUi supplies it in the current language.
    auto make = [this](const char *icon, auto handler) {
        auto *action = new QAction(Icon(icon), QString(), this);
        ConnectCommand(action, this, [this, handler] { RunAndRefresh(handler); });
        return action;
    };
    PopupMenuZoom = new QMenu(this);
    // An action group is exclusive by default: checking one zoom entry unchecks the one before.
    // UpdatePageButtons counts on this and only ever checks.
    ZoomGroup = new QActionGroup(this);
    for (int i = 0; i < TReportPreview::ZoomItems; ++i) {
        QAction *item = PopupMenuZoom->addAction(QString());
        item->setCheckable(true);
        ZoomGroup->addAction(item);
        // The index i is the zoom's number throughout: ZoomActions, ZoomCaptions and ChooseZoom
        // must keep the same order.
        ZoomActions[i] = item;
        ConnectCommand(item, this, [this, i] { RunAndRefresh([this, i] { FLogic.ChooseZoom(i); }); });
    }
    ZoomActions[TReportPreview::ZoomPage]->setChecked(true);
    BtnViewFullPage = make("fit_to_size", [this] { FLogic.ViewFullPage(); });
    BtnViewZoomPageWidth = make("document_width", [this] { FLogic.ViewPageWidth(); });
    BtnPrevPage = make("nav_left", [this] { FLogic.PrevPage(); });
    BtnNextPage = make("nav_right", [this] { FLogic.NextPage(); });
    BtnFontSizeIncrease = make("font_up", [] { TReportPreview::ChangeFontSize(1); });
    BtnFontSizeDecrease = make("font_down", [] { TReportPreview::ChangeFontSize(-1); });
    // The two row-height buttons share one handler; the tag tells them apart.
    auto rowHeight = [](QAction *sender) { TReportPreview::ChangeRowHeight(sender->property("tag").toInt() > 0); };
    // Not built with make, since the shared handler needs the action itself to read its tag: 1
    // gives true (higher rows), 0 gives false (lower rows).
    BtnIncreaseRowHeight = new QAction(Icon("table_selection_row_up"), QString(), this);
    BtnIncreaseRowHeight->setProperty("tag", 1);
    BtnDecreaseRowHeight = new QAction(Icon("table_selection_row_down"), QString(), this);
    BtnDecreaseRowHeight->setProperty("tag", 0);
    // The outer lambda copies button and rowHeight, which are gone when the user clicks; the inner
    // one may use references, because RunAndRefresh calls it before returning.
    for (QAction *button : {BtnIncreaseRowHeight, BtnDecreaseRowHeight})
        ConnectCommand(button, this, [this, button, rowHeight] { RunAndRefresh([&] { rowHeight(button); }); });

    // The layout editors repaint the page whether confirmed or not.
    PageHeader1 = make("", [this] { FHost.ExecuteOptionsDialog(); });
    Wells1 = make("", [] { EditWellReportLayout(); });
    TrendAnalysis1 = make("", [] { EditTrendReportLayout(); });
    Barometriceffects1 = make("", [] { EditBarometricReportLayout(); });
    Analyses1 = make("", [] { EditAnalysesResultsLayout(); });
    Analysis3 = make("", [] { EditAnalysisReportLayout(); });
    LugeonTestsSummary1 = make("", [this] { EditLugeonSummaryLayout(LugeonSummaryRoom(FLogic)); });
    // The report titles: an OK changes the project.
    auto title = [this](auto edit) {
        // The project is asked for at each click and not when the menu is built, as another one
        // may be open by then. Without a project, or when the edit returns false, nothing is
        // marked as changed.
        return [this, edit] {
            TProject *project = FHost.Project();
            if (project && edit(*project))
                FHost.SetChanged();
        };
    };
    ChangeAnalysisReportTitle = make("", title([](TProject &p) {
        return p.ActiveTest() && p.ActiveTest()->EditAnalysisReportTitle();
    }));
    ChangeWLReportTitle = make("", title([](TProject &p) {
        return p.ActiveTest() && p.ActiveTest()->EditWLReportTitle();
    }));
    // This title goes through ActivePT, unlike the two above; when that gives null the edit counts
    // as not made and the project stays unchanged.
    ChangeDischargeReportTitle = make("", title([](TProject &p) {
        return p.ActivePT() && p.ActivePT()->EditDischargeReportTitle();
    }));

    // These four work on the tree alone, so they bypass make and its page refresh; CreateControls
    // connects them once ReportTree exists.
    Expandall1 = new QAction(this);
    Collapseall1 = new QAction(this);
    Selectall1 = new QAction(this);
    Selectnone1 = new QAction(this);
}

void TReportTab::CreateControls()
{
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    FSplitter = splitter;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 0, 4);
    LabelPrinter = new QLabel(left);
    LabelPrinter->setObjectName(QStringLiteral("LabelPrinter"));
    LabelPrinter->setCursor(Qt::PointingHandCursor);
    QFont underlined = LabelPrinter->font();
    underlined.setUnderline(true);
    LabelPrinter->setFont(underlined);
    leftLayout->addWidget(LabelPrinter);
    ReportTree = new TReportTreeWidget(left);
    ReportTree->setObjectName(QStringLiteral("ReportTree"));
    FinishEditorBeforeSelecting(ReportTree);
    ReportTree->setHeaderHidden(true);
    // Names are never cut short: the column is as wide as its widest name.
    ReportTree->header()->setStretchLastSection(false);
    ReportTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ReportTree->setContextMenuPolicy(Qt::CustomContextMenu);
    leftLayout->addWidget(ReportTree);
    // The signal comes from clicks, keys and setCurrentItem alike, so every way of changing the
    // current node leads to the same page change and refresh.
    connect(ReportTree, &QTreeWidget::currentItemChanged, this, [this] { RunAndRefresh([this] { ReportTreeChange(); }); });
    // A tick shows its page at once: the page ticked, or a ticked branch's
    // first page.
    static_cast<TReportTreeWidget *>(ReportTree)->Ticked = [this](QTreeWidgetItem *item) {
        // Making the item current is enough, since currentItemChanged then shows the page.
        // Clearing a tick leaves the preview as it is.
        if (item->checkState(0) == Qt::Checked)
            ReportTree->setCurrentItem(FirstPageAt(item));
    };
    PopupMenuReportTree = new QMenu(this);
    PopupMenuReportTree->addAction(Expandall1);
    PopupMenuReportTree->addAction(Collapseall1);
    PopupMenuReportTree->addSeparator();
    PopupMenuReportTree->addAction(Selectall1);
    PopupMenuReportTree->addAction(Selectnone1);
    // A scroll area reports the menu position in its viewport's coordinates, so the viewport, not
    // the tree, has to map it to the screen.
    connect(ReportTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenuReportTree->popup(ReportTree->viewport()->mapToGlobal(pos)); });
    ConnectCommand(Expandall1, ReportTree, [this] { ReportTree->expandAll(); });
    ConnectCommand(Collapseall1, ReportTree, [this] { ReportTree->collapseAll(); });
    ConnectCommand(Selectall1, this, [this] { SetAllChecks(Qt::Checked); });
    ConnectCommand(Selectnone1, this, [this] { SetAllChecks(Qt::Unchecked); });

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    // The small buttons show their icons only, the drop-down buttons their
    // captions too.
    auto newBar = [right, rightLayout](const char *name) {
        auto *bar = new QToolBar(right);
        bar->setObjectName(QLatin1String(name));
        bar->setIconSize(QSize(16, 16));
        KeepCommandsInOverflow(bar);
        rightLayout->addWidget(bar);
        return bar;
    };
    // A click on the button itself opens its menu too.
    auto newDropDown = [this](QToolBar *bar, const char *name, const char *icon, QMenu *menu) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setIcon(Icon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // In MenuButtonPopup mode Qt opens the menu from the arrow only; a click on the rest of
        // the button just emits clicked, which is used here to drop the menu down.
        connect(button, &QToolButton::clicked, this, [button] { ShowToolButtonDropDown(button); });
        bar->addWidget(button);
        return button;
    };
    ToolBarZoom = newBar("ToolBarZoom");
    BtnZoomReport = newDropDown(ToolBarZoom, "BtnZoomReport", "magnifying_glass", PopupMenuZoom);
    ToolBarZoom->addActions({BtnViewFullPage, BtnViewZoomPageWidth});
    ToolBarZoom->addSeparator();
    ToolBarZoom->addActions({BtnPrevPage, BtnNextPage});

    PopupMenuLayout = new QMenu(this);
    PopupMenuLayout->addAction(PageHeader1);
    PopupMenuLayout->addSeparator();
    PopupMenuLayout->addActions({Wells1, TrendAnalysis1, Barometriceffects1, Analyses1, Analysis3, LugeonTestsSummary1});
    PopupMenuLayout->addSeparator();
    ReportTitles = PopupMenuLayout->addMenu(QString());
    ReportTitles->addActions({ChangeAnalysisReportTitle, ChangeWLReportTitle, ChangeDischargeReportTitle});
    ToolBarLayout = newBar("ToolBarLayout");
    BtnLayout = newDropDown(ToolBarLayout, "BtnLayout", "layout", PopupMenuLayout);
    ToolBarLayout->addSeparator();
    ToolBarLayout->addActions({BtnFontSizeIncrease, BtnFontSizeDecrease, BtnIncreaseRowHeight, BtnDecreaseRowHeight});

    ScrollBoxReport = new QScrollArea(right);
    ScrollBoxReport->setObjectName(QStringLiteral("ScrollBoxReport"));
    // The same palette colour that PBReportPaint fills with, so the paint box shows no edge
    // against the area around it.
    ScrollBoxReport->setBackgroundRole(QPalette::Dark);
    ScrollBoxReport->setAlignment(Qt::AlignCenter);
    PBReport = new TReportPaintBox(*this, ScrollBoxReport);
    // The scroll area does not resize its widget by default: PBReport keeps the size RefreshPage
    // gives it, and scroll bars appear when that exceeds the viewport.
    ScrollBoxReport->setWidget(PBReport);
    ScrollBoxReport->installEventFilter(this);
    rightLayout->addWidget(ScrollBoxReport, 1);

    splitter->addWidget(left);
    splitter->addWidget(right);
    // A smaller window takes its width from the page and the tree alike.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    // In a splitter of another width these act as weights for sharing out the difference.
    // FitTreeWidth later widens the tree's part when its names need more.
    splitter->setSizes({180, 820});
}

void TReportTab::RetranslateUi()
{
    for (int i = 0; i < TReportPreview::ZoomItems; ++i)
        ZoomActions[i]->setText(tr(TReportPreview::ZoomCaptions[static_cast<size_t>(i)]));
    BtnZoomReport->setText(tr("Print Preview Zoom"));
    BtnLayout->setText(tr("Layout"));
    // Built anew on each call, so that tr looks up every text in the language now in force.
    const std::pair<QAction *, QString> texts[] = {
        {BtnViewFullPage, tr("Page")},
        {BtnViewZoomPageWidth, tr("Page width")},
        {BtnPrevPage, tr("Previous page")},
        {BtnNextPage, tr("Next page")},
        {BtnFontSizeIncrease, tr("Increase font size")},
        {BtnFontSizeDecrease, tr("Decrease font size")},
        {BtnIncreaseRowHeight, tr("Increase row height")},
        {BtnDecreaseRowHeight, tr("Decrease row height")},
        {PageHeader1, tr("Page Header...")},
        {Wells1, tr("Wells...")},
        {TrendAnalysis1, tr("Trend Analysis...")},
        {Barometriceffects1, tr("Barometric effects...")},
        {Analyses1, tr("Analyses Results...")},
        {Analysis3, tr("Analysis...")},
        {LugeonTestsSummary1, tr("Lugeon Tests Summary...")},
        {ChangeAnalysisReportTitle, tr("Analysis...")},
        {ChangeWLReportTitle, tr("Water Level Data...")},
        {ChangeDischargeReportTitle, tr("Discharge Data...")},
        {Expandall1, tr("Expand all")},
        {Collapseall1, tr("Collapse all")},
        {Selectall1, tr("Select all")},
        {Selectnone1, tr("Select none")},
    };
    for (const auto &[action, text] : texts)
        action->setText(text);
    SetHint(*BtnViewFullPage, tr("Zoom|Show full page"));
    SetHint(*BtnViewZoomPageWidth, tr("Zoom|Zoom to page width"));
    SetHint(*PageHeader1, tr("Set company name and page margins"));
    ReportTitles->setTitle(tr("Report Titles"));
    // A printer name shown on the label is not translated and stays; the placeholder is set anew
    // when the label is empty or no printer is known.
    if (LabelPrinter->text().isEmpty() || FPrintInfo.PrinterName().isEmpty())
        LabelPrinter->setText(tr("Select printouts"));
}

bool TReportTab::eventFilter(QObject *watched, QEvent *event)
{
    // A fitted zoom follows the scroll box's size.
    if (watched == ScrollBoxReport && event->type() == QEvent::Resize &&
        (FLogic.fViewFullPage || FLogic.fViewPageWidth))
        RefreshPage();
    // The resize is watched, not swallowed: the scroll box still has to lay out its viewport and
    // scroll bars.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Tree

TObject *TReportTab::NodeObject(const QTreeWidgetItem *item)
{
    // A null item and a node without an object both give null, so callers that must tell them
    // apart, as the paint does, check the current item too. The pointer is good only while the
    // tree matches the project.
    return item ? reinterpret_cast<TObject *>(item->data(0, ObjectRole).value<quintptr>()) : nullptr;
}

TObject *TReportTab::SelectedObject() const
{
    return NodeObject(ReportTree->currentItem());
}

// Works in a fixed order: collect the ticks from the old items, refill the tree, restore the
// ticks, fit the width, then bring back the page shown last. Without a project the node list is
// empty and so is the tree.
void TReportTab::BuildReportTree()
{
    const QString printer = FPrintInfo.PrinterName();
    LabelPrinter->setText(printer.isEmpty() ? tr("Select printouts") : printer);
    TProject *project = FHost.Project();
    const TReportNodes nodes = project ? BuildReportNodes(*project) : TReportNodes();
    // The user's ticks stay across a rebuild (a visit to another tab, a
    // language switch) for the pages the tree still holds. A node is known
    // by the objects on its way from the root; a node without an object by
    // its row under its parent ("Measurements", "Analysis Graphs").
    const auto nodeKey = [](QTreeWidgetItem *item) {
        QList<quintptr> key;
        for (; item; item = item->parent()) {
            const quintptr object = item->data(0, ObjectRole).value<quintptr>();
            const int row = item->parent() ? item->parent()->indexOfChild(item)
                                           : item->treeWidget()->indexOfTopLevelItem(item);
            // A node without an object in row 0 under object A gets the key {A, ~0}. The
            // complement moves row numbers to the top of the value range, away from object
            // addresses. The whole path counts, so one object under two branches would still give
            // two keys.
            key.prepend(object ? object : ~static_cast<quintptr>(row));
        }
        return key;
    };
    // Leaves only: a parent's tick follows its children.
    QSet<QList<quintptr>> ticked;
    // Ticks carry over only within the same project; keys made of addresses mean nothing in
    // another one.
    if (project == FTreeProject)
        for (QTreeWidgetItemIterator it(ReportTree); *it; ++it)
            if ((*it)->childCount() == 0 && (*it)->checkState(0) == Qt::Checked)
                ticked.insert(nodeKey(*it));
    FTreeProject = project;
    {
        // Keeps currentItemChanged from running ReportTreeChange on a half-filled tree. The block
        // ends before setCurrentItem below, whose signal is needed.
        const QSignalBlocker blocker(ReportTree);
        ReportTree->setUpdatesEnabled(false);
        ReportTree->clear();
        std::vector<QTreeWidgetItem *> items;
        items.reserve(nodes.size());
        for (const TReportNode &node : nodes) {
            // Parent is an index into nodes, negative at the top level. A parent must come before
            // its children in the list, because its item is looked up here while the vector is
            // still being filled.
            auto *item = node.Parent < 0 ? new QTreeWidgetItem(ReportTree)
                                         : new QTreeWidgetItem(items[static_cast<size_t>(node.Parent)]);
            item->setText(0, node.Caption);
            item->setData(0, ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(node.Object)));
            // With auto-tristate, ticking a branch ticks its children, and a branch with only some
            // children ticked shows as partly ticked.
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            // Qt draws a tick box only once an item has a check state, so even the unticked state
            // has to be set.
            item->setCheckState(0, Qt::Unchecked);
            items.push_back(item);
        }
        // Waits until every item exists: keys use row numbers, and whether an item is a leaf is
        // known only when its children are in.
        if (!ticked.isEmpty())
            for (QTreeWidgetItem *item : items)
                if (item->childCount() == 0 && ticked.contains(nodeKey(item)))
                    item->setCheckState(0, Qt::Checked);
        ReportTree->setUpdatesEnabled(true);
    }
    FitTreeWidth();
    // The page shown last is shown again when the tree still holds it.
    FLogic.TreeRebuilt(nodes);
    if (FLogic.LastItemDisplayed)
        for (QTreeWidgetItemIterator it(ReportTree); *it; ++it)
            if (NodeObject(*it) == FLogic.LastItemDisplayed) {
                // The signal this emits runs ReportTreeChange and the refresh, hence the return
                // without RefreshPage. When several nodes hold the object, the first in tree order
                // is chosen.
                ReportTree->setCurrentItem(*it);
                return;
            }
    RefreshPage();
}

void TReportTab::FitTreeWidth()
{
    const int widest = static_cast<TReportTreeWidget *>(ReportTree)->ContentWidth();
    const QWidget *pane = ReportTree->parentWidget();
    const int margins = pane->layout()->contentsMargins().left() + pane->layout()->contentsMargins().right();
    // Room for the vertical scroll bar is reserved even when none is shown, so that expanding
    // branches does not cover the ends of long names.
    const int needed = widest + 2 * ReportTree->frameWidth() +
                       ReportTree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ReportTree) + margins;
    QList<int> sizes = FSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The tree may claim at most two fifths: of 1000 pixels, a need of 300 is met in full, while
    // 500 is cut to 400. While the splitter has no width yet, total is 0 and the need is taken
    // uncut.
    const int wanted = total > 0 ? std::min(needed, total * 2 / 5) : needed;
    // Only ever widens the tree, so a wider pane set by the user stays. The count is tested first,
    // which guards the indexing after it.
    if (sizes.size() != 2 || sizes[0] >= wanted)
        return;
    sizes[1] = std::max(total - wanted, 0);
    sizes[0] = wanted;
    FSplitter->setSizes(sizes);
}

void TReportTab::ClearReportTree()
{
    // Blocked until the function returns, so clearing starts no page change; the refresh at the
    // end is therefore called directly.
    const QSignalBlocker blocker(ReportTree);
    ReportTree->clear();
    // Forgetting the project along with the items and the last object leaves no address behind
    // that a later BuildReportTree could match.
    FTreeProject = nullptr;
    FLogic.LastItemDisplayed = nullptr;
    FLogic.TreeRebuilt({});
    RefreshPage();
}

void TReportTab::ReportTreeChange()
{
    FLogic.ReportTreeChange();
}

void TReportTab::SetAllChecks(Qt::CheckState state)
{
    // The iterator also visits items in collapsed branches. Parents come before their children and
    // pass the state down, so setting the children again changes nothing.
    for (QTreeWidgetItemIterator it(ReportTree); *it; ++it)
        (*it)->setCheckState(0, state);
    // With every page ticked the preview shows the first one, when it
    // shows none yet.
    if (state == Qt::Checked && !ReportTree->currentItem())
        ReportTree->setCurrentItem(FirstPageAt(ReportTree->topLevelItem(0)));
}

// ---------------------------------------------------------------------------
// Page

TReportDevice TReportTab::ScreenDevice() const
{
    // The paint box's resolution as pixels per 254 mm (ten inches), so the
    // mapping's ratio of pixels to millimetres is exact.
    return {PBReport->logicalDpiX() * 10, PBReport->logicalDpiY() * 10, 254, 254};
}

void TReportTab::RefreshPage()
{
    // The mapping comes first, since PaintBoxSize depends on it. A screen of 96 dpi is passed as
    // 960 pixels per 254 mm, without rounding.
    FLogic.SetReportMapping(ScreenDevice(), ScrollBoxReport->size());
    if (PBReport->size() != FLogic.PaintBoxSize())
        PBReport->resize(FLogic.PaintBoxSize());
    // Asked for explicitly, because an unchanged size causes no repaint although the page's
    // content may have changed.
    PBReport->update();
    UpdatePageButtons();
}

void TReportTab::PrinterChanged()
{
    // The printer's data is read again before anything else, as the label and FLogic both take
    // theirs from this same FPrintInfo.
    FPrintInfo.GetInfo();
    const QString printer = FPrintInfo.PrinterName();
    LabelPrinter->setText(printer.isEmpty() ? tr("Select printouts") : printer);
    RefreshPage();
}

void TReportTab::UpdatePageButtons()
{
    BtnPrevPage->setEnabled(FLogic.PrevPageEnabled());
    BtnNextPage->setEnabled(FLogic.NextPageEnabled());
    BtnIncreaseRowHeight->setEnabled(FLogic.RowHeightEnabled());
    BtnDecreaseRowHeight->setEnabled(BtnIncreaseRowHeight->isEnabled());
    // The zoom menu's check mark follows the zoom in force.
    if (const int zoom = FLogic.ZoomIndex(); zoom >= 0)
        ZoomActions[zoom]->setChecked(true);
}

void TReportTab::PBReportPaint(QPaintEvent *event)
{
    try {
        // The mapping follows the screen and the scroll box at every paint;
        // a paint box of another size is resized once this paint is done.
        FLogic.SetReportMapping(ScreenDevice(), ScrollBoxReport->size());
        // Resizing within the paint would call for another one. The timer has the tab as its
        // context, so the refresh is dropped if the tab is destroyed first.
        if (PBReport->size() != FLogic.PaintBoxSize())
            QTimer::singleShot(0, this, [this] { RefreshPage(); });
        // Lives inside the try block, so the painter has already ended when the catch block below
        // runs.
        TQPainterCanvas canvas(PBReport);
        canvas.Painter().fillRect(event->rect(), palette().color(QPalette::Dark));
        canvas.Painter().setRenderHint(QPainter::Antialiasing);
        canvas.Painter().setRenderHint(QPainter::TextAntialiasing);
        TProject *project = FHost.Project();
        // Reset before each paint, so that the page count of an object shown earlier does not
        // carry over to this one.
        FLogic.PagesCount = 1;
        // Whether a node is current is passed apart from its object, because a group node is
        // current yet has a null object.
        FLogic.Paint(canvas, project, ReportTree->currentItem() != nullptr, SelectedObject(),
                     FHost.ProjectFile());
    } catch (...) {
        // No message box inside a paint: it follows once, after the paint.
        if (!FPaintErrorPending) {
            // Stays set until the message is closed: the box itself can make the page repaint and
            // fail again, and each failure would otherwise queue another box.
            FPaintErrorPending = true;
            // The text is taken now, as the current exception is available only inside the catch
            // block and not when the timer fires.
            const QString text = MessageOf(std::current_exception());
            QTimer::singleShot(0, this, [this, text] {
                Prompts().MessageDlg(text, TMsgDlgType::mtError, mbOK);
                FPaintErrorPending = false;
            });
        }
    }
    // Painting sets the page count afresh, so the page buttons are updated after it, also when it
    // failed.
    UpdatePageButtons();
}

void TReportTab::PBReportMouseMove(QPoint pixel)
{
    if (!FHost.Project())
        return;
    Guarded([&] {
        // No painter can be opened on the widget outside a paint, so a tiny image that is never
        // shown backs the canvas for MouseMove. It is declared before the canvas and thus outlives
        // it, as a painter's device must.
        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        const auto measure = TQPainterCanvas::CreateMM10(&image);
        const bool over = FLogic.MouseMove(*measure, FLogic.ReportToPagePoint(pixel));
        PBReport->setCursor(over ? Qt::SizeAllCursor : Qt::ArrowCursor);
    });
}

void TReportTab::PBReportMouseDown(QPoint pixel)
{
    if (!FHost.Project())
        return;
    FLogic.MouseDown(FLogic.ReportToPagePoint(pixel));
}

void TReportTab::PBReportMouseUp(QPoint pixel)
{
    if (!FHost.Project())
        return;
    // Null means that no field was moved, so an ordinary click saves nothing and sends no message.
    TUserField *moved = FLogic.MouseUp(FLogic.ReportToPagePoint(pixel));
    if (!moved)
        return;
    // The page is redrawn before saving, so the field shows at its new place even if writing the
    // setting fails.
    RefreshPage();
    PBReport->setCursor(Qt::ArrowCursor);
    // The new position is kept and every other instance shows it.
    Guarded([&] {
        // Saved before the broadcast, so that an instance reading the settings on the message
        // finds the new position. If saving throws, no message goes out; without a bus the
        // position is only saved.
        SaveUserField(*moved);
        if (FHost.Bus)
            FHost.Bus->broadcast(MsgSettingsChanged);
    });
}
