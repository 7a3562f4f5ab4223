/*
 * Shows the parameters of one analysis as small editing frames that wrap under a tab bar, in one
 * of two views: frames per parameter with tabs for the data sets, or frames per data set with tabs
 * for the parameters. BuildForm throws the old frames and tabs away and makes new ones;
 * ShowDataSet and ShowParameter then bind the frames to the parameters of the current tab.
 * FCtrlList holds the frames in display order and FTabObjects the object behind each tab, so both
 * must be refilled whenever the analysis or the view changes. Edits leave through the ParamChanged
 * callback, while ValueChanged, UpdateUnits and UpdateWellName bring outside changes in.
 */
#include "analysispage/params_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/finish_editor.h"
#include "analysis/analysis_datalist.h"
#include "analysispage/param_frame.h"
#include "app/language.h"
#include "controls/gui_helpers.h"
#include "model/data_series.h"
#include "model/well.h"
#include "solutions/method_param.h"
#include "solutions/multilayer_methods.h"
#include "solutions/wellbore_methods.h"

// ---------------------------------------------------------------------------
// TFlowLayout

TFlowLayout::~TFlowLayout()
{
    // The layout owns its items but not the widgets in them; those belong to their parent widget.
    for (QLayoutItem *item : FItems)
        delete item;
}

QLayoutItem *TFlowLayout::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index past the end must
    // give null and not fail.
    return index >= 0 && index < count() ? FItems[size_t(index)] : nullptr;
}

QLayoutItem *TFlowLayout::takeAt(int index)
{
    // Null on an empty layout ends the usual loop that calls takeAt(0) until nothing is left.
    // Otherwise the caller owns the returned item and must delete it.
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *item = FItems[size_t(index)];
    FItems.erase(FItems.begin() + index);
    return item;
}

QSize TFlowLayout::minimumSize() const
{
    QSize size;
    // The largest single item counts, not the sum, because the others can wrap onto further lines.
    // Items of 100 x 50 and 80 x 60 give 100 x 60 plus the margins.
    for (const QLayoutItem *item : FItems)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

// Fills lines from left to right and returns the height used, both margins included. With place
// false it only measures and moves nothing.
int TFlowLayout::Arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), lineHeight = 0;
    for (QLayoutItem *item : FItems) {
        const QSize hint = item->sizeHint();
        // right() is the last pixel inside the area, hence the + 1. In an area from x = 4 and 470
        // wide the limit is 474: two items of 232 end at 468 and fit, a third would end at 700 and
        // wraps. The test on lineHeight keeps an item wider than the whole area on the line it
        // starts, instead of leaving an empty line above it.
        if (x + hint.width() > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight;
            lineHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width();
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

// ---------------------------------------------------------------------------
// Placing the window

QPoint ParamsWindowPlace(const QRect &Screen, const QSize &Frame, const QRect &Bars)
{
    // Starts centred, then drops below the bars if it would cover them. The sideways clamp takes
    // the larger of both limits as its upper bound, so a frame wider than the screen sits at the
    // left edge and the bounds never cross.
    QRect r(QPoint(0, 0), Frame);
    r.moveCenter(Screen.center());
    if (r.intersects(Bars))
        r.moveTop(Bars.bottom() + 1);
    // Inside the screen sideways; at its foot only as far as the bars allow.
    r.moveLeft(std::clamp(r.left(), Screen.left(), std::max(Screen.left(), Screen.right() + 1 - r.width())));
    // Example: on a screen 1080 high with bars down to y = 99, a frame 1040 high moved under the
    // bars starts at 100 and ends at 1139. Fitting its foot would need a top of 40, but the bars
    // win and it stays at 100. Without bars the top edge of the screen is the limit.
    if (r.bottom() > Screen.bottom()) {
        const int lowest = Bars.isValid() ? Bars.bottom() + 1 : Screen.top();
        r.moveTop(std::max(Screen.bottom() + 1 - r.height(), std::max(lowest, Screen.top())));
    }
    return r.topLeft();
}

// ---------------------------------------------------------------------------
// TFormAnalysisParams

namespace {
constexpr int FrameWidth = 232, FrameHeight = 143; // the frame's design size
// Room added by SizeFor around the frames, so that the layout's margins do not push the last
// column onto a new line.
constexpr int ExtraWidth = 20, ExtraHeight = 35;
// The skin factor of the Agarwal method may be negative.
constexpr int AgarwalSkinParam = 2;

QString WellName(const TAnalysisDatalist *DataSet)
{
    const TDatalist *series = DataSet ? DataSet->Datalist() : nullptr;
    return series && series->Well() ? series->Well()->Name() : QString();
}
const TWell *WellOf(const TAnalysisDatalist *DataSet)
{
    return DataSet && DataSet->Datalist() ? DataSet->Datalist()->Well() : nullptr;
}
} // namespace

TFormAnalysisParams::TFormAnalysisParams(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormAnalysisParams"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TabControl1 = new QTabBar(this);
    TabControl1->setExpanding(false);
    // The tab bar does not handle the context menu event itself, so it passes on to the form and
    // opens the same menu there.
    TabControl1->setContextMenuPolicy(Qt::DefaultContextMenu);
    layout->addWidget(TabControl1);
    FlowPanel1 = new QWidget(this);
    new TFlowLayout(FlowPanel1);
    FlowPanel1->layout()->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FlowPanel1, 1);

    PopupMenu1 = new QMenu(this);
    auto *group = new QActionGroup(this);
    ViewbyWells1 = PopupMenu1->addAction(QString());
    ViewbyParameter1 = PopupMenu1->addAction(QString());
    for (QAction *action : {ViewbyWells1, ViewbyParameter1}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    ConnectCommand(ViewbyWells1, this, [this] { Guarded([this] { SetViewStyle(TViewStyle::vsByWells); }); });
    ConnectCommand(ViewbyParameter1, this, [this] { Guarded([this] { SetViewStyle(TViewStyle::vsByParams); }); });
    // Fires on tab changes made by code too, which is why the methods that rebuild the tabs block
    // the signals of the tab bar.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { Guarded([this] { TabControl1Change(); }); });
    resize(470, 270);
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
    SetAnalysisParamsWindow(this);
}

TFormAnalysisParams::~TFormAnalysisParams()
{
    // Another window may have registered itself in the meantime; its registration must stay.
    if (AnalysisParamsWindow() == this)
        SetAnalysisParamsWindow(nullptr);
}

void TFormAnalysisParams::RetranslateUi()
{
    setWindowTitle(tr("Parameter"));
    ViewbyWells1->setText(tr("View by Wells"));
    ViewbyParameter1->setText(tr("View by Parameter"));
}

void TFormAnalysisParams::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (OnClose)
        OnClose();
}

void TFormAnalysisParams::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show made by the program places the window. Later shows, and those coming
    // from the window system such as a restore, leave it where the user put it.
    if (FPlaced || event->spontaneous())
        return;
    FPlaced = true;
    // The menu bar and the top tool bars of the main window, on the screen.
    QRect bars;
    // With a parent outside a main window bars stays invalid, and ParamsWindowPlace then falls
    // back to the top of the screen.
    if (auto *main = qobject_cast<QMainWindow *>(parentWidget() ? parentWidget()->window() : nullptr)) {
        QList<QWidget *> tops{main->menuBar()};
        for (QToolBar *bar : main->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
            if (main->toolBarArea(bar) == Qt::TopToolBarArea)
                tops << bar;
        for (QWidget *w : tops)
            if (w && w->isVisible())
                bars |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    // Before the first show the frame is not known yet: a title bar is
    // reckoned above the client area.
    const int title = isWindow() && frameGeometry() == geometry() ? style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    const QSize frame = frameGeometry().size() + QSize(0, title);
    const QPoint place = ParamsWindowPlace(screen->availableGeometry(), frame, bars);
    // For a window move() sets the corner of the frame, title bar included, which matches the
    // frame size passed to the placing above.
    move(place);
}

void TFormAnalysisParams::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1Popup();
    PopupMenu1->popup(event->globalPos());
}

void TFormAnalysisParams::PopupMenu1Popup()
{
    // The menu state is worked out at each opening because BuildForm can change the view by
    // itself. The multi-layer method allows the view by wells only.
    ViewbyParameter1->setEnabled(!(FAnalysis && !FAnalysis->IsLegacy() && dynamic_cast<THemker *>(FAnalysis->Method())));
    ViewbyWells1->setChecked(FViewStyle == TViewStyle::vsByWells);
    ViewbyParameter1->setChecked(FViewStyle == TViewStyle::vsByParams);
}

void TFormAnalysisParams::SetViewStyle(TViewStyle Style)
{
    if (Style == FViewStyle)
        return;
    FViewStyle = Style;
    BuildForm();
}

// The panel owns the new frame; FCtrlList only points to it. The order of creation is the order in
// which ShowDataSet and ShowParameter hand out parameters.
TFrameParam *TFormAnalysisParams::NewFrame(const QString &Name)
{
    auto *frame = new TFrameParam(FlowPanel1);
    frame->setObjectName(Name);
    FlowPanel1->layout()->addWidget(frame);
    FCtrlList.push_back(frame);
    frame->BtnLock->setToolTip(tr("lock parameter, so it will not be modified on automatic fit"));
    // The callback is looked up at the time of the edit, so it may be set after the frames were
    // built.
    frame->ParamChanged = [this, frame](QObject *) {
        if (ParamChanged)
            ParamChanged(frame);
    };
    frame->show();
    return frame;
}

void TFormAnalysisParams::AddTab(const QString &Caption, void *Object)
{
    // Entry i must belong to tab i. The object goes in first because adding the first tab already
    // makes it current. It is a TAnalysisDatalist in the view by wells and a TMethodParam in the
    // view by parameter, and readers cast it back by FViewStyle.
    FTabObjects.push_back(Object);
    TabControl1->addTab(Caption);
}

void *TFormAnalysisParams::TabObject(int Index) const
{
    return Index >= 0 && Index < int(FTabObjects.size()) ? FTabObjects[size_t(Index)] : nullptr;
}

void TFormAnalysisParams::SizeFor(int Columns, int Rows)
{
    resize(Columns * FrameWidth + ExtraWidth, Rows * FrameHeight + TabControl1->sizeHint().height() + ExtraHeight);
}

void TFormAnalysisParams::ForgetAnalysis()
{
    // Frames and tabs hold plain pointers into the analysis, so all of them go together with it.
    FAnalysis = nullptr;
    FCtrlList.clear();
    for (TFrameParam *frame : FlowPanel1->findChildren<TFrameParam *>(Qt::FindDirectChildrenOnly))
        delete frame;
    const QSignalBlocker block(TabControl1);
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    FTabObjects.clear();
}

void TFormAnalysisParams::BuildForm()
{
    FCtrlList.clear();
    if (!FAnalysis)
        return;
    for (TFrameParam *frame : FlowPanel1->findChildren<TFrameParam *>(Qt::FindDirectChildrenOnly))
        delete frame;
    // A straight line keeps the multi-layer method chosen before without
    // using it: its data sets show each on its own.
    const bool multiLayer = !FAnalysis->IsLegacy() && dynamic_cast<THemker *>(FAnalysis->Method()) != nullptr;
    // The choice is overwritten, not just ignored: the view by wells stays on for the analyses
    // shown afterwards.
    if (multiLayer)
        FViewStyle = TViewStyle::vsByWells;
    // Holds until the end of the method, so adding or selecting tabs cannot trigger a display
    // while the frames are incomplete. The contents are therefore shown by explicit calls below.
    const QSignalBlocker block(TabControl1);
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    FTabObjects.clear();
    if (FAnalysis->Count() == 0)
        return;

    TAnalysisDatalist *first = FAnalysis->Datalist(0);
    if (FViewStyle == TViewStyle::vsByWells) {
        // This method gets a single tab for the active data set, or the first if none is active,
        // and at most its first two parameters.
        const bool straightLine2 = FAnalysis->LegayMethodID() == LegacyMethod::CooperJacob2;
        TAnalysisDatalist *shown = first;
        int frames = 0;
        if (straightLine2) {
            if (FAnalysis->ActiveList())
                shown = FAnalysis->ActiveList();
            AddTab(tr("Results"), shown);
        } else if (multiLayer)
            AddTab(tr("Multilayer Solution"), first);
        else
            for (int i = 0; i < FAnalysis->Count(); ++i)
                AddTab(WellName(FAnalysis->Datalist(i)), FAnalysis->Datalist(i));
        // The frames are modelled on the first data set and bound to the selected one later. With
        // a single visible parameter there is nothing to choose between, so its lock is disabled.
        const bool lockable = first->NumberOfVisibleParams() > 1;
        for (int i = 0; i < first->ParamCount() && (!straightLine2 || i < 2); ++i) {
            TMethodParam *P = first->Param(i);
            if (!P->Visible())
                continue;
            TFrameParam *frame = NewFrame(QStringLiteral("Param%1").arg(i));
            frame->RzGroupBox->setTitle(ParamCaption(*P));
            frame->BtnLock->setChecked(P->Locked());
            if (!straightLine2)
                frame->BtnLock->setEnabled(lockable);
            ++frames;
        }
        if (straightLine2) {
            SizeFor(frames, 1);
            ShowDataSet(shown);
        } else {
            // At most three columns, with the rows rounded up: 5 frames give 3 columns and (5 + 2)
            // / 3 = 2 rows, so the window is 3 * 232 + 20 = 716 wide.
            SizeFor(std::min(frames, 3), (frames + 2) / 3);
            int selected = 0;
            if (!multiLayer)
                for (int i = 0; i < int(FTabObjects.size()); ++i)
                    if (FTabObjects[size_t(i)] == FAnalysis->ActiveList())
                        selected = i;
            // Opens on the active data set, or on the first tab when none matches.
            TabControl1->setCurrentIndex(selected);
            TabControl1Change();
        }
    } else {
        // Tab numbers count visible parameters only, and ShowParameter expects that same count.
        for (int i = 0; i < first->ParamCount(); ++i)
            if (TMethodParam *P = first->Param(i); P->Visible())
                AddTab(ParamCaption(*P), P);
        for (int i = 0; i < FAnalysis->Count(); ++i) {
            TFrameParam *frame = NewFrame(QStringLiteral("ParamWell%1").arg(i));
            frame->RzGroupBox->setTitle(WellName(FAnalysis->Datalist(i)));
            frame->BtnLock->setEnabled(TabControl1->count() > 1);
        }
        SizeFor(FAnalysis->Count(), 1);
        TabControl1->setCurrentIndex(0);
        ShowParameter(0);
    }
}

void TFormAnalysisParams::TabControl1Change()
{
    const int tab = TabControl1->currentIndex();
    // The current index is -1 while there are no tabs.
    if (FCtrlList.empty() || tab < 0 || !FAnalysis)
        return;
    if (FViewStyle == TViewStyle::vsByWells)
        ShowDataSet(static_cast<TAnalysisDatalist *>(TabObject(tab)));
    else
        ShowParameter(tab);
}

bool TFormAnalysisParams::IsLogParam(const TAnalysisDatalist *DataSet, int Index) const
{
    // A logarithmic scale cannot show zero or negative values, so this parameter gets a linear one
    // whatever UseLogScale says.
    if (Index == AgarwalSkinParam && dynamic_cast<TAgarwalSkin *>(FAnalysis->MethodInForce()))
        return false;
    return UseLogScale(*DataSet->Param(Index));
}

void TFormAnalysisParams::ShowDataSet(TAnalysisDatalist *DataSet)
{
    if (!DataSet || !FAnalysis)
        return;
    const bool straightLine2 = FAnalysis->LegayMethodID() == LegacyMethod::CooperJacob2;
    const bool lockable = !FAnalysis->IsLegacy() && DataSet->NumberOfVisibleParams() > 1;
    size_t next = 0;
    // i counts all parameters, next only the visible ones: with the second of three hidden,
    // parameters 0 and 2 go to frames 0 and 1. The size test stops when a data set has more
    // visible parameters than there are frames.
    for (int i = 0; i < DataSet->ParamCount() && (!straightLine2 || i < 2) && next < FCtrlList.size(); ++i) {
        TMethodParam *P = DataSet->Param(i);
        if (!P->Visible())
            continue;
        TFrameParam *frame = FCtrlList[next++];
        frame->BtnLock->setEnabled(lockable);
        frame->InitFrame(P, IsLogParam(DataSet, i));
    }
}

void TFormAnalysisParams::ShowParameter(int Index)
{
    if (!FAnalysis)
        return;
    for (int d = 0; d < FAnalysis->Count() && d < int(FCtrlList.size()); ++d) {
        TAnalysisDatalist *DataSet = FAnalysis->Datalist(d);
        int position = 0;
        for (int i = 0; i < DataSet->ParamCount(); ++i) {
            if (!DataSet->Param(i)->Visible())
                continue;
            // Index is a position among the visible parameters. With parameter 1 hidden, Index 1
            // finds parameter 2.
            if (position++ == Index) {
                // Scale and range follow the parameter as in the other view.
                FCtrlList[size_t(d)]->InitFrame(DataSet->Param(i), IsLogParam(DataSet, i));
                break;
            }
        }
    }
}

void TFormAnalysisParams::ValueChanged(TMethodParam *MethodParam)
{
    if (!MethodParam)
        return;
    // A parameter that is not on the current tab matches no frame, and nothing is done.
    for (TFrameParam *frame : FCtrlList)
        if (frame->Item() == MethodParam) {
            frame->SetNumValue(MethodParam->Value());
            return;
        }
}

void TFormAnalysisParams::UpdateUnits()
{
    // Range, track bar and value are worked out again in the new units.
    for (TFrameParam *frame : FCtrlList) {
        TMethodParam *P = frame->Item();
        // Frames not bound to a parameter, and parameters without a convertible unit, have nothing
        // to work out again.
        if (!P || P->ValueUnit() == CIllegalConvType)
            continue;
        // A frame that was linear stays linear. This keeps the exception made in IsLogParam
        // without needing the data set and index here.
        frame->InitFrame(P, frame->Log() && UseLogScale(*P));
        if (FViewStyle == TViewStyle::vsByWells)
            frame->RzGroupBox->setTitle(ParamCaption(*P));
    }
    // In this view the tabs carry the parameter captions and the frame titles carry well names, so
    // only the tabs are renamed.
    if (FViewStyle == TViewStyle::vsByParams)
        for (int i = 0; i < TabControl1->count(); ++i)
            TabControl1->setTabText(i, ParamCaption(*static_cast<TMethodParam *>(TabObject(i))));
}

void TFormAnalysisParams::UpdateWellName(TWell *AWell)
{
    // WellOf gives null for a data set without a well; refusing a null well here keeps the two
    // from matching.
    if (!FAnalysis || !AWell)
        return;
    if (FViewStyle == TViewStyle::vsByWells) {
        for (int i = 0; i < TabControl1->count(); ++i)
            if (WellOf(static_cast<TAnalysisDatalist *>(TabObject(i))) == AWell) {
                TabControl1->setTabText(i, AWell->Name());
                return;
            }
    } else {
        // In this view frame d always belongs to data set d, whichever tab is selected.
        for (int d = 0; d < FAnalysis->Count() && d < int(FCtrlList.size()); ++d)
            if (WellOf(FAnalysis->Datalist(d)) == AWell) {
                FCtrlList[size_t(d)]->RzGroupBox->setTitle(AWell->Name());
                return;
            }
    }
}
