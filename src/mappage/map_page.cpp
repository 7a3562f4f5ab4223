/*
 * Puts the site-map page on the screen: the tests list and a side bar of rows at the left, the
 * tool bar and the scrolled map at the right. FLogic holds the state and decides; mouse events
 * reach it through FGuarded, and it reaches the widgets through the hooks that WithViewHooks fills
 * in. Row values travel both ways: ReadPanel copies the controls into FLogic's panels, ShowPanel
 * writes the panels into the controls. FitCaptionColumns measures the room the rows need, and
 * FitSideBar turns that into the splitter's sizes.
 */
#include "mappage/map_page.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QLocale>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/language.h"
#include "canvas/qpainter_canvas.h"
#include "controls/qt_prompts.h"
#include "controls/toolbar_overflow.h"
#include "controls/typed_number_check.h"
#include "controls/vx_controlsbar.h"
#include "maps/surfer_script.h"
#include "model/project.h"
#include "model/nonvis_module.h"
#include "controls/finish_editor.h"

// The paint box decides nothing itself: each event goes to its callback, and with no callback set
// nothing happens.
void TMapPaintBox::paintEvent(QPaintEvent *)
{
    if (OnPaint)
        OnPaint();
}

// The base handler is left out on purpose of the event's state: it would ignore the press and pass
// it on to the parent. The event stays accepted, so the moves and the release that follow come to
// this widget.
void TMapPaintBox::mousePressEvent(QMouseEvent *event)
{
    if (OnMouseDown)
        OnMouseDown(event);
}

void TMapPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove)
        OnMouseMove(event);
}

void TMapPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (OnMouseUp)
        OnMouseUp(event);
}

void TMapPaintBox::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave();
}

// The hooks go to FLogic before a single widget exists. WithViewHooks may therefore only capture
// this; each hook looks its widget up when it runs, and must not run before the body below has
// made that widget.
TMapPageView::TMapPageView(TMapPageHooks hooks, std::function<void(const std::function<void()> &)> guarded,
                           QWidget *parent)
    : QWidget(parent), FLogic(WithViewHooks(std::move(hooks))), FGuarded(std::move(guarded))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    // The left column: the tests list under its caption, then the bar.
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 0, 4);
    AdvPanelTestsInMap = new QLabel(left);
    AdvPanelTestsInMap->setObjectName(QStringLiteral("AdvPanelTestsInMap"));
    AdvPanelTestsInMap->setTextFormat(Qt::RichText);
    leftLayout->addWidget(AdvPanelTestsInMap);
    CLBTestsInMap = new QListWidget(left);
    CLBTestsInMap->setObjectName(QStringLiteral("CLBTestsInMap"));
    FinishEditorBeforeSelecting(CLBTestsInMap);
    CLBTestsInMap->setMaximumHeight(100);
    leftLayout->addWidget(CLBTestsInMap);
    BarMap = new TVXControlsbar(left);
    BarMap->setObjectName(QStringLiteral("BarMap"));
    if (const TPanelIcons icons = PanelIcons(); icons.Images)
        BarMap->SetPanelImages(icons.Images, icons.Open, icons.Closed);
    leftLayout->addWidget(BarMap, 1);
    // On a small window the side bar gives way to the map: narrower than
    // its captions and values side by side, it stands each value under its
    // caption (see FitCaptionColumns).
    BarMap->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Also the lower bound FitSideBar keeps to.
    left->setMinimumWidth(150);
    FLeft = left;

    // The right side: the map's tool bar over the scroll box with the map.
    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    ToolbarMap = new QToolBar(right);
    ToolbarMap->setObjectName(QStringLiteral("ToolbarMap"));
    KeepCommandsInOverflow(ToolbarMap);
    rightLayout->addWidget(ToolbarMap);
    ScrollBoxMap = new QScrollArea(right);
    ScrollBoxMap->setObjectName(QStringLiteral("ScrollBoxMap"));
    ScrollBoxMap->setBackgroundRole(QPalette::Dark);
    PaintBoxMap = new TMapPaintBox;
    PaintBoxMap->setObjectName(QStringLiteral("PaintBoxMap"));
    PaintBoxMap->setContextMenuPolicy(Qt::CustomContextMenu);
    // Moves are reported without a pressed button too.
    PaintBoxMap->setMouseTracking(true);
    // The scroll area does not resize its widget by default, so the map's size is set here and
    // later through the SetPaintBoxSize hook.
    PaintBoxMap->resize(FLogic.PaintBoxSize());
    // The scroll area takes ownership of the paint box, which was made without a parent.
    ScrollBoxMap->setWidget(PaintBoxMap);
    // Drops on the map arrive here as well, because the paint box does not accept them itself;
    // eventFilter handles them.
    ScrollBoxMap->viewport()->setAcceptDrops(true);
    ScrollBoxMap->viewport()->installEventFilter(this);
    rightLayout->addWidget(ScrollBoxMap, 1);
    // As a child of the paint box, the rubber band takes its rectangle in map pixels and scrolls
    // along with the map.
    ZoomRect = new QRubberBand(QRubberBand::Rectangle, PaintBoxMap);
    // The canvas is made inside the callback because Qt allows painting on a widget only during
    // its paint event.
    PaintBoxMap->OnPaint = [this] {
        FGuarded([this] {
            TQPainterCanvas canvas(PaintBoxMap);
            FLogic.PaintBoxMapPaint(canvas);
        });
    };
    PaintBoxMap->OnMouseDown = [this](QMouseEvent *e) {
        FGuarded([&] { FLogic.PaintBoxMapMouseDown(e->button(), e->position().toPoint()); });
    };
    PaintBoxMap->OnMouseMove = [this](QMouseEvent *e) {
        FGuarded([&] { FLogic.PaintBoxMapMouseMove(e->position().toPoint()); });
    };
    PaintBoxMap->OnMouseUp = [this](QMouseEvent *e) {
        FGuarded([&] { FLogic.PaintBoxMapMouseUp(e->position().toPoint()); });
    };
    PaintBoxMap->OnMouseLeave = [this] { FGuarded([&] { FLogic.PaintBoxMapMouseLeave(); }); };
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    // Starting sizes only; FitSideBar sets its own once the page is shown.
    splitter->setSizes({260, 800});
    FSplitter = splitter;
    // A width the user drags the side bar to is kept when the page has room.
    connect(splitter, &QSplitter::splitterMoved, this, [this] {
        // The splitter emits this signal for a dragged handle and not for setSizes, so the widths
        // FitSideBar sets do not count as the user's.
        FSideBarUserSized = true;
        FSideBarWidth = FLeft->width();
    });

    PopupMenuMap = new QMenu(this);
    PopupMenuMap->setObjectName(QStringLiteral("PopupMenuMap"));
    ExportGrid = PopupMenuMap->addAction(QString());
    ExportGrid->setObjectName(QStringLiteral("ExportGrid"));
    connect(PopupMenuMap, &QMenu::aboutToShow, this, [this] { PopupMenuMapPopup(); });
    // Has to follow the creation of ExportGrid, which it connects to its command.
    CreateToolbar();
    connect(PaintBoxMap, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenuMap->popup(PaintBoxMap->mapToGlobal(pos)); });

    connect(CLBTestsInMap, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // FillTestsList sets the flags and the check marks, and these emit itemChanged as well;
        // only a click of the user may go on to FLogic.
        if (FFilling)
            return;
        FGuarded([&] { FLogic.CLBTestsInMapClickCheck(CLBTestsInMap->row(item), item->checkState() == Qt::Checked); });
    });

    // Makes the bar's panels once. RetranslateUi writes into them and into the actions of
    // CreateToolbar, so it comes after both.
    BuildMapControlsBar();
    RetranslateUi();
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

// The hooks that drive this page's own widgets replace whatever the caller passed. Beep and
// AskShowContours are filled in only when empty, so a caller's own stay in force.
TMapPageHooks TMapPageView::WithViewHooks(TMapPageHooks h)
{
    h.ClientSize = [this] { return ScrollBoxMap->viewport()->size(); };
    h.ScrollPos = [this] {
        return QPoint(ScrollBoxMap->horizontalScrollBar()->value(), ScrollBoxMap->verticalScrollBar()->value());
    };
    h.SetPaintBoxSize = [this](QSize size) {
        if (PaintBoxMap->size() != size)
            PaintBoxMap->resize(size);
    };
    h.SetScrollPos = [this](QPoint pos) {
        // The ranges follow the paint box's new size at once.
        const QSize client = ScrollBoxMap->viewport()->size();
        QScrollBar *horz = ScrollBoxMap->horizontalScrollBar(), *vert = ScrollBoxMap->verticalScrollBar();
        // setValue clamps to the range, so the ranges come first. A paint box 1500 wide in a
        // viewport of 600 gives 0 to 900, and a wanted position of 1000 ends at 900.
        horz->setRange(0, std::max(0, PaintBoxMap->width() - client.width()));
        vert->setRange(0, std::max(0, PaintBoxMap->height() - client.height()));
        horz->setValue(pos.x());
        vert->setValue(pos.y());
    };
    h.ShowZoomRect = [this](const QRect &r) {
        // An empty rectangle takes the rubber band off the map.
        ZoomRect->setGeometry(r);
        ZoomRect->setVisible(!r.isEmpty());
    };
    h.SetDragCursor = [this](bool on) {
        if (on)
            PaintBoxMap->setCursor(Qt::ClosedHandCursor);
        else
            PaintBoxMap->unsetCursor();
    };
    // Qt stacks override cursors: each call with true needs one with false, or the wait cursor
    // stays.
    h.SetBusyCursor = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    h.PanelChanged = [this](int tag) { ShowPanel(tag); };
    if (!h.Beep)
        h.Beep = [] { QApplication::beep(); };
    if (!h.AskShowContours)
        h.AskShowContours = [this] {
            QMessageBox box(QMessageBox::Question, tr("Preparing Grid Export"), tr("Show Contours now?"),
                            QMessageBox::Cancel, this);
            box.setInformativeText(tr("Contours must be shown to use Surfer Scripting"));
            QPushButton *show = box.addButton(tr("Show Contours"), QMessageBox::AcceptRole);
            WidenForTitle(box);
            box.exec();
            // Only the button itself counts as a yes. Cancel and closing the box return false, on
            // which the Surfer command gives up.
            return box.clickedButton() == show;
        };
    return h;
}

void TMapPageView::CreateToolbar()
{
    // Makes a command that runs its handler guarded and then refreshes the actions, since a
    // handler may have loaded or cleared the map image.
    const auto add = [this](const char *name, auto handler) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        ConnectCommand(action, this, [this, handler] {
            FGuarded(handler);
            UpdateActions();
        });
        return action;
    };
    ToolbarMap->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BtnMapZoomIn = new QAction(this);
    BtnMapZoomIn->setObjectName(QStringLiteral("BtnMapZoomIn"));
    BtnMapZoomIn->setCheckable(true);
    // A mode and not a command: the button's state is copied to ZoomMode whenever it changes, by a
    // click or by setChecked.
    connect(BtnMapZoomIn, &QAction::toggled, this, [this](bool on) { FLogic.ZoomMode = on; });
    // The zoom mode follows the button's state, which a refused value
    // typed elsewhere turns back.
    ConnectCommand(BtnMapZoomIn, this, [] {});
    BtnMapZoomOut = add("BtnMapZoomOut", [this] {
        // Emits toggled, so the zoom mode is already off when the map zooms out.
        BtnMapZoomIn->setChecked(false);
        FLogic.BtnMapZoomOutClick();
    });
    FileImportMapImage = add("FileImportMapImage", [this] { FLogic.FileImportMapImageExecute(); });
    ActionDownloadMap = add("ActionDownloadMap", [this] {
        // Takes what stands in the coordinate rows now, even if the bar has not reported it yet;
        // the download checks and uses these rows. They are shown again afterwards with what
        // FLogic then holds.
        ReadPanel(MapBarPanel::Coordinates);
        FLogic.ActionDownloadMapExecute();
        ShowPanel(MapBarPanel::Coordinates);
    });
    ActionMapMoreDetails = add("ActionMapMoreDetails", [this] {
        ReadPanel(MapBarPanel::Coordinates);
        FLogic.ActionMapMoreDetailsExecute();
    });
    ActionMapMoreDetails->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_M),
                                        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))});
    ActionMapLessDetails = add("ActionMapLessDetails", [this] {
        ReadPanel(MapBarPanel::Coordinates);
        FLogic.ActionMapLessDetailsExecute();
    });
    ActionMapLessDetails->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    ActionDeleteMapImage = add("ActionDeleteMapImage", [this] { FLogic.ActionDeleteMapImageExecute(); });
    BtnMapRescale = add("BtnMapRescale", [this] { FLogic.BtnMapRescaleClick(); });
    ActionSaveMap = add("ActionSaveMap", [this] { FLogic.ActionSaveMapExecute(); });
    ActionSurferScript = add("ActionSurferScript", [this] { FLogic.ActionSurferScriptExecute(); });
    ActionSetupSurferScript = add("ActionSetupSurferScript", [this] { FLogic.ActionSetupSurferScriptExecute(); });
    ConnectCommand(ExportGrid, this, [this] { FGuarded([this] { FLogic.ExportGridExecute(); }); });

    PopupMenuMapDetails = new QMenu(this);
    PopupMenuMapDetails->addActions({ActionMapMoreDetails, ActionMapLessDetails});
    ActionDownloadMap->setMenu(PopupMenuMapDetails);
    PopupMenuSurferScript = new QMenu(this);
    PopupMenuSurferScript->addAction(ActionSetupSurferScript);
    ActionSurferScript->setMenu(PopupMenuSurferScript);
    ToolbarMap->addActions({BtnMapZoomIn, BtnMapZoomOut});
    ToolbarMap->addSeparator();
    ToolbarMap->addActions({FileImportMapImage, ActionDownloadMap, ActionDeleteMapImage, BtnMapRescale,
                            ActionSaveMap, ActionSurferScript});
    // The shortcuts work while the page has the focus.
    for (QAction *action : {ActionMapMoreDetails, ActionMapLessDetails}) {
        // This context asks for the focus in a widget that holds the action, or in a child of it.
        // Adding both actions to the page makes that the whole page, with list, side bar and map.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
}

void TMapPageView::UpdateActions()
{
    const TProject *project = FLogic.Project();
    // Without a project, or with a map file format of 0, there is no image to clear.
    ActionDeleteMapImage->setEnabled(project && project->MapFileFormat() > 0);
    bool script = false;
    try {
        script = TSurferScript::ButtonVisibleReg();
    } catch (const std::exception &) {
        // Unreadable settings hide the command.
    }
    ActionSurferScript->setVisible(script);
}

// Watches the scroll area's viewport for dragged files. Both events handled here return true and
// so do not reach the viewport itself; everything else goes on to the base class.
bool TMapPageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ScrollBoxMap->viewport()) {
        if (event->type() == QEvent::DragEnter) {
            auto *drag = static_cast<QDragEnterEvent *>(event);
            // Having URLs is enough at this point; whether they are local files is sorted out at
            // the drop.
            if (drag->mimeData()->hasUrls())
                drag->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            // URLs that are not local files are left out. A file dropped together with a web link
            // thus counts as a single file; links alone give an empty list, which FLogic ignores.
            QStringList files;
            for (const QUrl &url : drop->mimeData()->urls())
                if (url.isLocalFile())
                    files << url.toLocalFile();
            drop->acceptProposedAction();
            FGuarded([&] { FLogic.DropFileTargetMapDrop(files); });
            UpdateActions();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMapPageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitSideBar();
}

// FitSideBar does nothing while the page is hidden, so resizes and new captions from that time
// take effect here.
void TMapPageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FitSideBar();
}

void TMapPageView::FitSideBar()
{
    if (!isVisible() || !FLeft)
        return;
    const QMargins margins = FLeft->layout()->contentsMargins();
    // Until the user drags the splitter, the wanted width is the one at which captions and values
    // fit side by side, plus the scroll bar, both frame edges and the column's margins.
    if (!FSideBarUserSized)
        FSideBarWidth = BarMap->StackBelowWidth + BarMap->verticalScrollBar()->sizeHint().width() +
                        2 * BarMap->frameWidth() + margins.left() + margins.right();
    // The map keeps at least half of the page: on a narrow one the side
    // bar is narrower than its rows side by side, which then stack.
    const int most = width() / 2;
    // With a wanted width of 420, a page of 1000 gives 420 and a page of 600 gives 300. On a page
    // of 200 the half, 100, is below the minimum, so the upper bound is raised to 150 and
    // std::clamp gets bounds in order. FSideBarWidth itself is not cut, so the bar regains its
    // width when the page grows.
    const int side = std::clamp(FSideBarWidth, FLeft->minimumWidth(), std::max(FLeft->minimumWidth(), most));
    if (FLeft->width() != side)
        FSplitter->setSizes({side, std::max(1, width() - side)});
}

void TMapPageView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FLogic.PageHidden();
}

// Runs at the end of the constructor and at each language switch. The order matters: BuildPanels
// makes the rows anew, ShowMapSettings puts the project's values in, and only then does ShowPanel
// write them to the bar.
void TMapPageView::RetranslateUi()
{
    BtnMapZoomIn->setText(tr("Zoom in"));
    BtnMapZoomOut->setText(tr("Zoom out"));
    FileImportMapImage->setText(tr("Map Image..."));
    ActionDownloadMap->setText(tr("Download map"));
    ActionMapMoreDetails->setText(tr("More details"));
    ActionMapLessDetails->setText(tr("Less details"));
    ActionDeleteMapImage->setText(tr("Clear Image"));
    BtnMapRescale->setText(tr("Re-scale"));
    ActionSaveMap->setText(tr("Save Map..."));
    ActionSurferScript->setText(tr("Send to Surfer"));
    ActionSetupSurferScript->setText(tr("Configure Surfer Script..."));
    AdvPanelTestsInMap->setText(QStringLiteral("<b>%1</b>").arg(tr("Display wells from").toHtmlEscaped()));
    PaintBoxMap->setToolTip(tr("Drag map using the mouse wheel to set origin"));
    ExportGrid->setText(tr("Export Grid..."));
    // The rows in the new language, with the project's values again.
    FLogic.BuildPanels();
    if (FLogic.Project())
        FLogic.ShowMapSettings();
    for (const TMapBarPanel &p : FLogic.Panels)
        ShowPanel(p.Tag);
    FitCaptionColumns();
}

void TMapPageView::BuildMapControlsBar()
{
    for (const TMapBarPanel &p : FLogic.Panels) {
        TVXControlsPanel *panel = BarMap->Panels().Add();
        // The tag ties this panel to the one in FLogic. ShowPanel finds the panel by it, so it is
        // set before the call below.
        panel->Tag = p.Tag;
        // The label column keeps its width; the controls take the rest.
        panel->Splitter()->setStretchFactor(0, 0);
        panel->Splitter()->setStretchFactor(1, 1);
        panel->OnValueChanged = [this](TVXControlsPanel *changed, void *) { OnChangeMapPanel(changed); };
        // Reported when the user leaves a row, apart from OnValueChanged, so that FLogic can
        // follow up on a row it let wait during typing.
        panel->OnRowLeft = [this](TVXControlsPanel *left, int row) {
            FGuarded([&] { FLogic.RowLeft(left->Tag, row); });
        };
        if (p.Tag >= MapBarPanel::Appearance)
            panel->OnButtonClicked = [this](void *, int tag) { OnClickBtnMapPanel(tag); };
        // Creates the rows of the new panel as well as filling them.
        ShowPanel(p.Tag);
        panel->SetExpanded(p.Expanded);
    }
    BarMap->OrderPanels();
    FitCaptionColumns();
}

namespace {

// The width a row's control needs to show its value whole.
int ValueWidth(const QWidget *control)
{
    // Measures the current entry and not the longest one, as the combo's own size hint may do, so
    // a long entry nobody chose does not widen the bar.
    if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        const bool icon = !combo->itemIcon(combo->currentIndex()).isNull();
        // An icon adds its width and a gap of 4 pixels; the style then adds the frame and the
        // arrow.
        const QSize text(combo->fontMetrics().horizontalAdvance(combo->currentText()) +
                             (icon ? combo->iconSize().width() + 4 : 0),
                         combo->fontMetrics().height());
        return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, combo).width();
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
        // The text, both frame edges and 12 pixels of slack, so that the last digit is not cut
        // off.
        const int whole = edit->fontMetrics().horizontalAdvance(edit->text()) + 8 +
                          2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) + 4;
        // A number shows whole; a free text (a copyright note) shows its
        // start in the field and does not widen the bar and narrow the map.
        bool number = false;
        // Read in the application's default locale, so a decimal comma counts as a number where
        // that locale uses one.
        QLocale().toDouble(edit->text(), &number);
        return number ? whole : std::min(whole, TVXControlsPanel::Scale96(120));
    }
    return control ? control->sizeHint().width() : 0;
}

} // namespace

void TMapPageView::FitCaptionColumns()
{
    // Gathers two maxima over all panels: the widest label column with its splitter handle, and
    // the widest visible value. The values start from a least width, so short numbers do not make
    // the fields tiny.
    int widest = 0, values = TVXControlsPanel::Scale96(80);
    for (const TMapBarPanel &p : FLogic.Panels) {
        TVXControlsPanel *panel = BarMap->GetTaggedPanel(p.Tag);
        // While BuildMapControlsBar is at work, the panels after the current one are not in the
        // bar yet.
        if (!panel)
            continue;
        // The design width, or more where a caption would be cut off in the
        // font in use.
        int label = TVXControlsPanel::Scale96(p.LabelWidth);
        for (int i = 0; i < panel->CtrlRows().Count(); ++i) {
            const TVXCtrlRow *row = panel->CtrlRows().Items(i);
            // Captions of hidden rows count too, while values count only when visible: a row that
            // appears later does not shift the label column.
            label = std::max(label, row->CtrlLabel()->sizeHint().width() + 20);
            if (row->Visible())
                values = std::max(values, ValueWidth(row->Control()) + TVXControlsPanel::Scale96(8));
        }
        panel->Splitter()->setSizes({label, std::max(1, panel->Splitter()->width() - label)});
        widest = std::max(widest, label + panel->Splitter()->handleWidth());
    }
    // The rows keep room for their captions and their values side by side;
    // the bar is made that wide where the page has room. Narrower, each
    // value stands under its caption, and only the values' width is needed.
    BarMap->ControlsMinWidth = values;
    // Labels of 150 with a handle of 5 and values of 95 give 250: a narrower bar stacks its rows.
    BarMap->StackBelowWidth = widest + values;
    BarMap->Content()->setMinimumWidth(values + TVXControlsPanel::Scale96(16));
    // The wanted width depends on StackBelowWidth, so the side bar is fitted after it is set.
    FitSideBar();
}

// Writes one panel of FLogic into the bar and does nothing when the bar has no panel with that
// tag. It can be called again at any time, as existing rows are set up anew in place.
void TMapPageView::ShowPanel(int tag)
{
    TVXControlsPanel *panel = BarMap->GetTaggedPanel(tag);
    if (!panel)
        return;
    const TMapBarPanel &p = FLogic.Panel(tag);
    panel->Header()->setText(p.Caption);
    // Disconnected while the rows are filled, so that the values written here are not reported as
    // changes by the user.
    panel->ConnectToObject(nullptr);
    TVXCtrlRows &rows = panel->CtrlRows();
    // Rows are added but not removed, and the loop below indexes p.Rows by the bar's count. The
    // number of rows in a panel of FLogic must therefore not shrink between two calls.
    while (rows.Count() < int(p.Rows.size()))
        rows.Add();
    for (int i = 0; i < rows.Count(); ++i) {
        const TMapBarRow &r = p.Rows[size_t(i)];
        TVXCtrlRow *row = rows.Items(i);
        switch (r.Type) {
        case TControlType::ctCheckBox: row->SetupRow(r.Type, r.Caption, r.Hint, r.Checked); break;
        case TControlType::ctColorBox: row->SetupRow(r.Type, r.Caption, r.Hint, r.Color); break;
        case TControlType::ctCombo: row->SetupRow(r.Type, r.Caption, r.Hint, r.Text, &r.Items); break;
        default: row->SetupRow(r.Type, r.Caption, r.Hint, r.Text);
        }
        row->Tag = r.Tag;
        if (!r.Rule.empty() && row->Control())
            SetFieldRule(row->Control(), r.Rule);
    }
    panel->SortControls();
    // Connected only to a project: without one the rows report nothing.
    panel->ConnectToObject(FLogic.Project());
    // New values may need more room.
    FitCaptionColumns();
}

// The counterpart of ShowPanel: copies the controls' values into FLogic's rows without checking or
// applying them, which is left to the FLogic call that follows. The tag must belong to a panel
// already in the bar.
void TMapPageView::ReadPanel(int tag)
{
    TVXControlsPanel *panel = BarMap->GetTaggedPanel(tag);
    TMapBarPanel &p = FLogic.Panel(tag);
    const TVXCtrlRows &rows = panel->CtrlRows();
    for (int i = 0; i < rows.Count() && i < int(p.Rows.size()); ++i) {
        TMapBarRow &r = p.Rows[size_t(i)];
        const TVXCtrlRow *row = rows.Items(i);
        switch (r.Type) {
        case TControlType::ctCheckBox: r.Checked = row->AsBoolean(); break;
        case TControlType::ctColorBox: r.Color = row->AsColor(); break;
        // A button has no value to read, so its row keeps its text.
        case TControlType::ctButton: break;
        default: r.Text = row->AsString();
        }
    }
}

void TMapPageView::ShowMapSettings()
{
    FGuarded([this] {
        // Goes first, because the list, the panels and the actions below are all written from what
        // FLogic holds.
        FLogic.ShowMapSettings();
        FillTestsList();
        for (const TMapBarPanel &p : FLogic.Panels)
            ShowPanel(p.Tag);
        UpdateActions();
    });
}

void TMapPageView::ShowMapOrigin(double dx, double dy)
{
    FLogic.ShowMapOrigin(dx, dy);
    ShowPanel(MapBarPanel::Coordinates);
}

void TMapPageView::RepaintMap()
{
    // The size is settled first; update then only schedules the paint, which finds the box at its
    // new size.
    FGuarded([this] { FLogic.UpdatePaintBoxSize(); });
    PaintBoxMap->update();
}

void TMapPageView::Clear()
{
    // The project goes before the panels are shown, so that ShowPanel leaves their rows connected
    // to nothing.
    FLogic.SetProject(nullptr);
    FLogic.TestItems.clear();
    FillTestsList();
    for (const TMapBarPanel &p : FLogic.Panels)
        ShowPanel(p.Tag);
}

void TMapPageView::OnChangeMapPanel(TVXControlsPanel *panel)
{
    FGuarded([&] {
        const int tag = panel->Tag;
        // The values have to be in FLogic's rows before it is told of the change, as it gets only
        // the tag and the row being typed into.
        ReadPanel(tag);
        // A typed row hands its text over whole, on Return or on leaving
        // it (the bar ends its typing first); a row still marked as typed
        // into waits with what the page has to say until it is left.
        int typingRow = -1;
        // Stays -1 when no row is being typed into.
        for (int i = 0; i < panel->CtrlRows().Count(); ++i)
            if (panel->CtrlRows().Items(i)->Typing())
                typingRow = i;
        FLogic.OnChangeMapPanel(tag, typingRow);
        // The rows are written while the row's own event runs: later, once
        // the control has finished reporting.
        QMetaObject::invokeMethod(this, [this, tag] { ShowPanel(tag); }, Qt::QueuedConnection);
    });
}

void TMapPageView::OnClickBtnMapPanel(int tag)
{
    FGuarded([&] {
        FLogic.OnClickBtnMapPanel(tag);
        // The font chosen is shown in a row of this panel, so the panel is written again.
        if (tag == MapBarButton::Font)
            ShowPanel(MapBarPanel::Appearance);
    });
}

// Rebuilds the list in the order of TestItems, so that a row number passed to
// CLBTestsInMapClickCheck is also the index of its test.
void TMapPageView::FillTestsList()
{
    // Holds back itemChanged until the list is complete; see the handler in the constructor.
    FFilling = true;
    CLBTestsInMap->clear();
    for (const TMapPage::TTestItem &t : FLogic.TestItems) {
        auto *item = new QListWidgetItem(t.Name, CLBTestsInMap);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(t.Checked ? Qt::Checked : Qt::Unchecked);
    }
    FFilling = false;
}

// Asked each time the menu opens, so UpdateActions need not keep this action current.
void TMapPageView::PopupMenuMapPopup() { ExportGrid->setEnabled(FLogic.ExportGridEnabled()); }
