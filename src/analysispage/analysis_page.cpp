#include "analysispage/analysis_page.h"
#include "analysispage/param_panels.h"

#include "app/hints.h"
#include "app/language.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "analysis/analysis.h"
#include "analysis/analysis_chart.h"
#include "analysis/diagnostic_chart.h"
#include "analysispage/analysis_bar.h"
#include "analysispage/analysis_chart_view.h"
#include "analysispage/chart_matching.h"
#include "analysispage/dlg_select_method.h"
#include "canvas/qpainter_canvas.h"
#include "chart/vx_chart.h"
#include "controls/date_edit.h"
#include "controls/toolbar_overflow.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_controlsbar.h"
#include "controls/vx_paintbox.h"
#include "model/nonvis_module.h"
#include "model/pointer_styles.h"
#include "model/project.h"
#include "model/user_fields.h"
#include "platform/prompts.h"
#include "solutions/flow_regimes.h"
#include "controls/finish_editor.h"

namespace {

// The flow-regime menu: caption and hint per regime, in TFlowRegime order.
struct TRegimeItem {
    const char *Caption;
    const char *Hint;
};
constexpr TRegimeItem RegimeItems[FlowRegimeCount] = {
    {QT_TRANSLATE_NOOP("TAnalysisPageView", "None"), QT_TRANSLATE_NOOP("TAnalysisPageView", "display normal grid")},
    {QT_TRANSLATE_NOOP("TAnalysisPageView", "Radial"), QT_TRANSLATE_NOOP("TAnalysisPageView", "derivation slope 0")},
    {QT_TRANSLATE_NOOP("TAnalysisPageView", "Wellbore storage"),
     QT_TRANSLATE_NOOP("TAnalysisPageView", "derivation slope 1")},
    {QT_TRANSLATE_NOOP("TAnalysisPageView", "Linear"), QT_TRANSLATE_NOOP("TAnalysisPageView", "derivation slope 0.5")},
    {QT_TRANSLATE_NOOP("TAnalysisPageView", "Bilinear"),
     QT_TRANSLATE_NOOP("TAnalysisPageView", "derivation slope 0.25")},
    {QT_TRANSLATE_NOOP("TAnalysisPageView", "Spherical"),
     QT_TRANSLATE_NOOP("TAnalysisPageView", "derivation slope -0.5")},
    {QT_TRANSLATE_NOOP("TAnalysisPageView", "Custom..."), QT_TRANSLATE_NOOP("TAnalysisPageView", "set a custom slope")},
};

// A reference picture of a typical diagnostic plot: drawdown (dots) and
// its derivative (crosses) of one flow model, log-log or lin-log.
QPixmap DiagnosticPicture(int kind, bool logLog)
{
    constexpr int w = 96, h = 72;
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(200, 200, 200));
    p.drawRect(0, 0, w - 1, h - 1);
    // Derivative shape in decades, x from 0 to 1.
    auto derivative = [kind](double x) {
        switch (kind) {
        case 0: return 0.45;                                      // radial flow
        case 1: return x < 0.3 ? 0.1 + 1.2 * x : 0.46 - 0.05 * x; // wellbore storage hump
        case 2: return x < 0.6 ? 0.45 : 0.45 - 0.9 * (x - 0.6);   // leakage
        case 3: return x < 0.6 ? 0.45 : 0.45 + 0.7 * (x - 0.6);   // no-flow boundary
        default: return x < 0.3 ? 0.45 : x < 0.6 ? 0.45 - 0.6 * (x - 0.3) : 0.27 + 0.6 * (x - 0.6); // double porosity
        }
    };
    auto drawdown = [&](double x) { return 0.1 + 0.7 * x + 0.5 * derivative(x) * x; };
    auto py = [&](double v, bool log) { return h - 6 - (log || logLog ? v : v * 0.8) * (h - 12); };
    for (int i = 0; i <= 12; ++i) {
        const double x = i / 12.0;
        const double px = 6 + x * (w - 12);
        p.setPen(QPen(QColor(0, 0, 160), 1));
        p.setBrush(QColor(0, 0, 160));
        p.drawEllipse(QPointF(px, py(drawdown(x), true)), 2, 2);
        p.setPen(QPen(QColor(200, 0, 0), 1));
        const double dy = py(derivative(x), false);
        p.drawLine(QPointF(px - 2, dy - 2), QPointF(px + 2, dy + 2));
        p.drawLine(QPointF(px - 2, dy + 2), QPointF(px + 2, dy - 2));
    }
    return pixmap;
}

// The method list: 230 pixels high where there is room, less on a small
// window.
class TMethodListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    QSize sizeHint() const override { return QSize(QListWidget::sizeHint().width(), 230); }
    QSize minimumSizeHint() const override { return QSize(QListWidget::minimumSizeHint().width(), 60); }
};

// A scroll area that scrolls its page sideways only: the page is as high as
// the area shows (never lower than its smallest height) and at least as
// wide as its smallest width. A plain resizable scroll area makes a page
// with wrapped texts as high as those texts' preferred height for the
// width, so that it scrolls down too, with the scrolling side bar inside.
class TSidewaysScrollArea : public QScrollArea {
public:
    explicit TSidewaysScrollArea(QWidget *parent) : QScrollArea(parent)
    {
        setWidgetResizable(false);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    void SetPage(QWidget *page)
    {
        setWidget(page);
        page->installEventFilter(this);
        FitPage();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        FitPage();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, [this] { FitPage(); });
        return QScrollArea::eventFilter(watched, event);
    }

private:
    void FitPage()
    {
        QWidget *page = widget();
        if (!page)
            return;
        const QSize least = page->minimumSizeHint().expandedTo(page->minimumSize());
        const QSize room = maximumViewportSize();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        int height = room.height(), width = room.width();
        if (least.width() > width)
            height -= bar;
        if (least.height() > height)
            width -= bar;
        if (least.width() > width && height == room.height())
            height -= bar;
        const QSize size(std::max(width, least.width()), std::max(height, least.height()));
        if (page->size() != size)
            page->resize(size);
    }
};

// Day numbers count from 30 December 1899.
QDate DateTimeToDate(TDateTime value)
{
    return std::isfinite(value) ? QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(value))) : QDate();
}
TDateTime DateToDateTime(QDate date) { return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(date)); }

// The context of the page's texts.
const char *const Context = "TAnalysisPageView";

} // namespace

TAnalysisPageView::TAnalysisPageView(TAnalysisPageWindow window, QWidget *parent)
    : QWidget(parent), FWindow(std::move(window))
{
    setObjectName(QStringLiteral("TabSheetAna"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(CreateHeader());

    PageControlAnalysis = new QTabWidget(this);
    PageControlAnalysis->setObjectName(QStringLiteral("PageControlAnalysis"));
    PageControlAnalysis->setDocumentMode(true);
    PageControlAnalysis->addTab(CreateDiagnosticTab(), QString());
    PageControlAnalysis->addTab(CreateAnalysisTab(), QString());
    PageControlAnalysis->setCurrentIndex(1);
    layout->addWidget(PageControlAnalysis, 1);
    // The page's size sets the header's height and the bar's width (see
    // eventFilter).
    installEventFilter(this);

    FLogic = std::make_unique<TAnalysisPage>(*this, VXChartAnalysis->Chart(), VXChartDiagnostic->Chart());
    FLogic->BuildMethodLists();
    InitAnalysisChart(VXChartAnalysis->Chart());
    InitDiagnosticChart(VXChartDiagnostic->Chart());
    VXChartAnalysis->Chart().SetAfterDrawChart([this](QObject *, TCanvas &canvas) {
        DrawAnalysisChart(VXChartAnalysis->Chart(), Project(), FLogic->ActiveAnalysis(), canvas, false);
    });
    // The legend below the plot takes the rows its entries need from it.
    VXChartAnalysis->Chart().SetLegendSource(
        [this] { return AnalysisLegend(VXChartAnalysis->Chart(), Project(), FLogic->ActiveAnalysis()); });
    VXChartDiagnostic->Chart().SetAfterDrawChart([this](QObject *, TCanvas &canvas) {
        TVXChart &chart = VXChartDiagnostic->Chart();
        TAnalysis *A = FLogic->ActiveAnalysis();
        if (DrawDiagnosticChart(chart, Project(), A, canvas, FLogic->DiagnosticView()))
            QTimer::singleShot(0, this, [this] { LayoutDiagnosticChart(); });
        DrawFlowRegimeGrid(chart, A, canvas);
    });
    VXChartAnalysis->installEventFilter(this);
    VXChartDiagnostic->installEventFilter(this);
    PanelAnalysisControls->installEventFilter(this);
    BuildAnalysisBar();
    BuildAnalysisToolBar();
    connect(PageControlAnalysis, &QTabWidget::currentChanged, this, [this] { Guarded([this] { FLogic->TabChanged(); }); });
    ShowState();
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TAnalysisPageView::RetranslateHeaderLabels()
{
    LblAnaName->setText(FPrediction ? tr("Scenario Name") : tr("Analysis Name"));
    LblAnaEvalBy->setText(FPrediction ? tr("Scenario Performed by") : tr("Analysis Performed by"));
    LblAnaDate->setText(FPrediction ? tr("Scenario Date") : tr("Analysis Date"));
    LblAnaData->setText(FPrediction ? tr("Show") : tr("Data from"));
}

void TAnalysisPageView::ShowPredictionControls(bool prediction)
{
    FPrediction = prediction;
    RetranslateHeaderLabels();
    // A prediction has no measured data to fit or to show in a diagnostic
    // graph: its page is the analysis graph alone.
    ShowGraphTabs();
    if (prediction)
        PageControlAnalysis->setCurrentWidget(TabSheetAnalysis);
    CBoxRecoveryOnly->setVisible(!prediction);
    AnalysisFitData->setVisible(!prediction);
    AnalysisFitExtended->setVisible(!prediction);
    // The tool bar shows its widget through the widget's own action.
    for (QAction *action : FFitButtons)
        action->setVisible(!prediction);
}

void TAnalysisPageView::RetranslateTabs()
{
    PageControlAnalysis->setTabText(PageControlAnalysis->indexOf(TabSheetDiagnostic), tr("Diagnostic Graph"));
    PageControlAnalysis->setTabText(PageControlAnalysis->indexOf(TabSheetAnalysis), tr("Analysis Graph"));
}

void TAnalysisPageView::RetranslateUi()
{
    RetranslateHeaderLabels();
    RetranslateTabs();
    AdvPanelMethod->setTitle(tr("Model for calculation"));
    BtnFlowRegime->setText(tr("Flow state grid"));
    BtnFlowRegime->setToolTip(tr("show auxiliary lines for a flow state"));
    BtnVariableQ->setText(tr("Variable Discharge"));
    BtnVariableQ->setToolTip(tr("Plots adjusted time vs. specific drawdown"));
    LblAnalysisMethod->setToolTip(tr("Click to expand/collapse"));
    AnalysisFitData->setText(tr("Fit"));
    SetHint(*AnalysisFitData, tr("Fit|Fit the selected data to the model function"));
    AnalysisFitExtended->setText(tr("Fit settings..."));
    AnalysisChartStdView->setText(tr("Analyze"));
    AnalysisChartStdView->setToolTip(tr("Set to analyzing mode"));
    AnalysisChartZoomView->setText(tr("Zoom"));
    AnalysisChartZoomView->setToolTip(tr("Set to zooming mode"));
    AnalysisChartPanView->setText(tr("Pan"));
    AnalysisChartPanView->setToolTip(tr("Set to panning mode"));
    SetHeaderExpanded(PanelAnaTop->isVisibleTo(this));
    // The method names, the method panel, the axes and the analysis bar
    // are set again from the analysis shown.
    const bool fitted = FFittedPanel;
    Guarded([this] {
        FLogic->BuildMethodLists();
        if (TAnalysis *A = FLogic->ActiveAnalysis())
            FLogic->SyncAnalysisControls(A, true);
        else
            ShowState();
    });
    // The new captions may be longer and wrap: fitted values shown before
    // the switch are brought into view again once the bar has its new
    // width and rows, as after the fit.
    if (fitted)
        QTimer::singleShot(0, this, [this] {
            if (TAnalysis *A = FLogic->ActiveAnalysis())
                ShowFittedValues(A->ActiveList());
        });
}

TAnalysisPageView::~TAnalysisPageView() = default;

void TAnalysisPageView::BuildAnalysisBar()
{
    TAnalysisBarHost host;
    host.ActiveAnalysis = [this] { return FLogic->ActiveAnalysis(); };
    host.Chart = [this]() -> TVXChart & { return VXChartAnalysis->Chart(); };
    host.LayoutChart = [this] { LayoutAnalysisChart(); };
    host.StoreChart = [this](TAnalysis *A) { FLogic->StoreChart(A); };
    host.SyncAnalysisControls = [this](TAnalysis *A) { FLogic->SyncAnalysisControls(A, true); };
    host.SetChanged = [this] { SetChanged(); };
    host.ChartRoom = [this] { return FWindow.ChartRoom ? FWindow.ChartRoom() : QSize(); };
    host.Guarded = [this](const std::function<void()> &action) { Guarded(action); };
    host.AnalysisDerivative = [this] { FWindow.AnalysisDerivative(); };
    host.AddTypecurve = [this] { FWindow.AddTypecurve(); };
    AnalysisBar = new TAnalysisBarView(BarAnalysis, std::move(host), this);
    AnalysisBar->BuildAnalysisControlsBar();
    FLogic->Hooks.SyncAnalysisBar = [this](TAnalysis *A) { AnalysisBar->SyncAnalysisBar(A); };
    // The analysis shown anew may have changed which panels the bar has.
    FLogic->Hooks.OrderPanels = [this] { BarAnalysis->OrderPanels(); };

    TParamPanelsHost params;
    params.ActiveAnalysis = [this] { return FLogic->ActiveAnalysis(); };
    params.Chart = [this]() -> TVXChart & { return VXChartAnalysis->Chart(); };
    params.RefreshChart = [this] {
        RepaintAnalysisChart();
        SetChanged();
    };
    params.StoreChart = [this](TAnalysis *A) { FLogic->StoreChart(A); };
    params.RepaintScatter = [this] { NotifyAnalysisChanged(); };
    params.ShowMoreParams = [this] { FLogic->Hooks.ShowExtraParams(); };
    params.Guarded = [this](const std::function<void()> &action) { Guarded(action); };
    ParamPanels = new TParamPanels(BarAnalysis, std::move(params), this);
    FLogic->Hooks.BuildParameterPanels = [this](TAnalysis *A) {
        // The analysis asks for new panels when its data sets or method change.
        A->SetOnRebuildPanels([this](TObject *) { ParamPanels->RebuildParameterPanels(); });
        ParamPanels->BuildParameterPanels(A);
    };
}

void TAnalysisPageView::BuildAnalysisToolBar()
{
    auto icon = [](const char *name) {
        return NonVisModul ? NonVisModul->ImageCollectionMRV.Icon(QString::fromLatin1(name)) : QIcon();
    };
    // The fit command and its settings; the window runs them.
    AnalysisFitData = new QAction(icon("gearwheel_play"), QString(), this);
    AnalysisFitData->setObjectName(QStringLiteral("AnalysisFitData"));
    AnalysisFitExtended = new QAction(QString(), this);
    AnalysisFitExtended->setObjectName(QStringLiteral("AnalysisFitExtended"));
    BtnFit = new QToolButton(ToolBarAnalysis);
    BtnFit->setObjectName(QStringLiteral("BtnFit"));
    BtnFit->setDefaultAction(AnalysisFitData);
    BtnFit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtnFit->setPopupMode(QToolButton::MenuButtonPopup);
    auto *fitMenu = new QMenu(BtnFit);
    fitMenu->addAction(AnalysisFitExtended);
    BtnFit->setMenu(fitMenu);
    FFitButtons = {ToolBarAnalysis->addWidget(BtnFit), ToolBarAnalysis->addSeparator()};

    // The chart's mouse modes: one radio group of check buttons.
    auto *modes = new QActionGroup(this);
    auto mode = [&](const char *name, const char *iconName, TChartState state) {
        auto *action = new QAction(icon(iconName), QString(), modes);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        ConnectCommand(action, this, [this, action, state] {
            VXChartAnalysis->SetState(state);
            action->setChecked(true);
        });
        ToolBarAnalysis->addAction(action);
        return action;
    };
    AnalysisChartStdView = mode("AnalysisChartStdView", "mouse_pointer", csStandard);
    AnalysisChartZoomView = mode("AnalysisChartZoomView", "zoom_in", csZooming);
    AnalysisChartPanView = mode("AnalysisChartPanView", "navigate_right", csPanning);
    ToolBarAnalysis->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AnalysisChartStdView->setChecked(true);
    FLogic->Hooks.ChartStdView = [this] { AnalysisChartStdViewExecute(); };

    // Manual curve matching after the chart window's own mouse work.
    TChartMatchingHost host;
    host.ActiveAnalysis = [this] { return FLogic->ActiveAnalysis(); };
    host.SetCursor = [this](TChartCursor cursor) { VXChartAnalysis->ShowCursor(cursor); };
    host.Repaint = [this] { RepaintAnalysisChart(); };
    host.ClearStatusPanel = [this] { FWindow.ClearStatusPanel(); };
    host.ChartRefresh = [this] { AnalysisChartRefresh(); };
    // A moved fit line or matched curve changes the calculated drawdowns of
    // the scatter diagram too.
    host.ShowMethodParams = [this](TAnalysisDatalist *AL) {
        ParamPanels->ShowMethodParams(AL);
        NotifyAnalysisChanged();
    };
    host.ShowWellLossParams = [this] {
        ParamPanels->ShowWellLossParams();
        NotifyAnalysisChanged();
    };
    FMatching = std::make_unique<TChartMatching>(VXChartAnalysis->Chart(), std::move(host));
    VXChartAnalysis->AfterMouseDown = [this](TMouseButton button, int x, int y) {
        FMatching->MouseDown(VXChartAnalysis->State(), button, x, y);
    };
    VXChartAnalysis->AfterMouseMove = [this](int x, int y) { FMatching->MouseMove(VXChartAnalysis->State(), x, y); };
    VXChartAnalysis->AfterMouseUp = [this](int x, int y) { FMatching->MouseUp(VXChartAnalysis->State(), x, y); };
}

void TAnalysisPageView::AnalysisChartStdViewExecute()
{
    VXChartAnalysis->SetState(csStandard);
    AnalysisChartStdView->setChecked(true);
}

void TAnalysisPageView::RefreshView()
{
    if (DiagnosticTabShown())
        FLogic->SetDiagnosticAxes();
    NotifyAnalysisChanged();
}

void TAnalysisPageView::AnalysisChartRefresh()
{
    RepaintAnalysisChart();
    SetChanged();
}

QWidget *TAnalysisPageView::CreateHeader()
{
    auto *box = new QWidget(this);
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    PanelAnaTopCaption = new QToolButton(box);
    PanelAnaTopCaption->setObjectName(QStringLiteral("PanelAnaTopCaption"));
    PanelAnaTopCaption->setAutoRaise(true);
    PanelAnaTopCaption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    PanelAnaTopCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    outer->addWidget(PanelAnaTopCaption);

    // On a small window the header scrolls rather than squeezing the charts.
    PanelAnaTop = new QScrollArea(box);
    PanelAnaTop->setObjectName(QStringLiteral("PanelAnaTop"));
    PanelAnaTop->setWidgetResizable(true);
    PanelAnaTop->setFrameShape(QFrame::NoFrame);
    PanelAnaTop->setMinimumHeight(60);
    // It scrolls down only: a narrow page puts the method's panel under the
    // fields (see ArrangeHeader).
    PanelAnaTop->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *fields = new QWidget(PanelAnaTop);
    PanelAnaTop->setWidget(fields);
    auto *row = new QGridLayout(fields);
    FHeaderGrid = row;
    row->setContentsMargins(0, 0, 0, 0);

    auto *form = new QFormLayout;
    FHeaderForm = form;
    auto label = [fields](const char *text) { return Translated(new QLabel(fields), Context, text); };
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    EditAnaName = new QLineEdit(fields);
    EditAnaEvalBy = new QLineEdit(fields);
    DTAna = new TDateEdit(fields);
    DTAna->setObjectName(QStringLiteral("DTAna"));
    DTAna->setCalendarPopup(true);
    FollowDateLanguage(DTAna);
    EditAnaEnc = new QLineEdit(fields);
    LabeledEditAnalysisUser = new QLineEdit(fields);
    LabelAnalysisUser = new QLabel(fields);
    CBoxRecoveryOnly = Translated(new QCheckBox(fields), Context, QT_TR_NOOP("Recovery period only"));
    LblAnaName = new QLabel(fields);
    LblAnaEvalBy = new QLabel(fields);
    LblAnaDate = new QLabel(fields);
    form->addRow(LblAnaName, EditAnaName);
    form->addRow(LblAnaEvalBy, EditAnaEvalBy);
    form->addRow(LblAnaDate, DTAna);
    form->addRow(label(QT_TR_NOOP("Appendix")), EditAnaEnc);
    form->addRow(LabelAnalysisUser, LabeledEditAnalysisUser);
    form->addRow(QString(), CBoxRecoveryOnly);
    row->addLayout(form, 0, 0);
    row->setColumnStretch(0, 3);

    auto *data = new QVBoxLayout;
    data->setContentsMargins(0, 0, 0, 0);
    data->setSpacing(2);
    LblAnaData = new QLabel(fields);
    LblAnaData->setObjectName(QStringLiteral("LblAnaData"));
    data->addWidget(LblAnaData);
    LVAnaData = new QTreeWidget(fields);
    LVAnaData->setObjectName(QStringLiteral("LVAnaData"));
    FinishEditorBeforeSelecting(LVAnaData);
    LVAnaData->setHeaderHidden(true);
    LVAnaData->setColumnCount(1);
    LVAnaData->setRootIsDecorated(false);
    LVAnaData->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVAnaData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LVAnaData->setIconSize(QSize(16, 16));
    LVAnaData->setMinimumWidth(120);
    data->addWidget(LVAnaData, 1);
    FHeaderData = data;
    row->addLayout(data, 0, 1);
    row->setColumnStretch(1, 2);

    AdvPanelMethod = new QGroupBox(fields);
    AdvPanelMethod->setObjectName(QStringLiteral("AdvPanelMethod"));
    auto *methodLayout = new QVBoxLayout(AdvPanelMethod);
    LabelMethod = new QLabel(AdvPanelMethod);
    LabelMethod->setTextFormat(Qt::RichText);
    LabelMethod->setWordWrap(true);
    LabelMethod->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelMethod->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    methodLayout->addWidget(LabelMethod);
    methodLayout->addStretch();
    AdvPanelMethod->setMinimumWidth(200);
    row->addWidget(AdvPanelMethod, 0, 2);
    row->setColumnStretch(2, 3);
    outer->addWidget(PanelAnaTop);

    connect(PanelAnaTopCaption, &QToolButton::clicked, this, [this] {
        const bool open = !PanelAnaTop->isVisible();
        FHeaderFoldedByUser = !open;
        SetHeaderExpanded(open);
    });
    SetHeaderExpanded(true);
    auto text = [this](QLineEdit *edit, void (TAnalysisPage::*set)(const QString &)) {
        connect(edit, &QLineEdit::textEdited, this, [this, set](const QString &v) {
            if (!FShowing)
                Guarded([&] { (FLogic.get()->*set)(v); });
        });
    };
    text(EditAnaName, &TAnalysisPage::SetName);
    text(EditAnaEvalBy, &TAnalysisPage::SetMadeBy);
    text(EditAnaEnc, &TAnalysisPage::SetEnclosure);
    text(LabeledEditAnalysisUser, &TAnalysisPage::SetUser);
    connect(DTAna, &QDateEdit::dateChanged, this, [this](QDate d) {
        if (!FShowing)
            Guarded([&] { FLogic->SetDate(DateToDateTime(d)); });
    });
    connect(LabelMethod, &QLabel::linkActivated, this,
            [this](const QString &link) { Guarded([&] { FLogic->MethodLinkActivated(link); }); });
    connect(LVAnaData, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (!FShowing)
            Guarded([&] {
                FLogic->DataSetChecked(LVAnaData->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
            });
    });
    connect(LVAnaData, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (!FShowing)
            Guarded([&] { FLogic->DataSetSelected(current ? LVAnaData->indexOfTopLevelItem(current) : -1, current); });
    });
    return box;
}

QWidget *TAnalysisPageView::CreateDiagnosticTab()
{
    TabSheetDiagnostic = new QWidget(this);
    TabSheetDiagnostic->setObjectName(QStringLiteral("TabSheetDiagnostic"));
    auto *layout = new QVBoxLayout(TabSheetDiagnostic);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBarDiagnostic = new QToolBar(TabSheetDiagnostic);
    KeepCommandsInOverflow(ToolBarDiagnostic);
    ToolBarDiagnostic->setToolButtonStyle(Qt::ToolButtonTextOnly);

    IsometricLayout = Translated(ToolBarDiagnostic->addAction(QString()), Context, QT_TR_NOOP("Isometric Layout"));
    IsometricLayout->setObjectName(QStringLiteral("IsometricLayout"));
    IsometricLayout->setCheckable(true);
    ConnectCommand(IsometricLayout, this,
                   [this] { Guarded([this] { FLogic->SetIsometric(IsometricLayout->isChecked()); }); });

    PopupMenuFlowState = new QMenu(this);
    auto *group = new QActionGroup(PopupMenuFlowState);
    for (int i = 0; i < FlowRegimeCount; ++i) {
        QAction *a = PopupMenuFlowState->addAction(QString());
        OnLanguageSwitch(a, [a, i] {
            a->setText(tr(RegimeItems[i].Caption));
            a->setStatusTip(tr(RegimeItems[i].Hint));
            a->setToolTip(tr(RegimeItems[i].Hint));
        });
        a->setCheckable(true);
        a->setData(i);
        group->addAction(a);
        ConnectCommand(a, this, [this, i] { Guarded([&] { FLogic->ChooseFlowRegime(i); }); });
    }
    PopupMenuFlowState->setToolTipsVisible(true);
    connect(PopupMenuFlowState, &QMenu::aboutToShow, this, [this] {
        if (!FLogic->ActiveAnalysis())
            return;
        const int regime = FLogic->FlowRegime();
        for (QAction *a : PopupMenuFlowState->actions())
            a->setChecked(a->data().toInt() == regime);
    });
    BtnFlowRegime = new QToolButton(ToolBarDiagnostic);
    BtnFlowRegime->setMenu(PopupMenuFlowState);
    BtnFlowRegime->setPopupMode(QToolButton::InstantPopup);
    ToolBarDiagnostic->addWidget(BtnFlowRegime);

    BtnVariableQ = new QToolButton(ToolBarDiagnostic);
    BtnVariableQ->setCheckable(true);
    ToolBarDiagnostic->addWidget(BtnVariableQ);
    connect(BtnVariableQ, &QToolButton::clicked, this, [this](bool down) {
        Guarded([&] { FLogic->SetVariableQ(down); });
        const QSignalBlocker block(BtnVariableQ);
        BtnVariableQ->setChecked(FLogic->DiagnosticView().VariableQ);
    });
    BtnIncludeRecovery = new QToolButton(ToolBarDiagnostic);
    Translated(BtnIncludeRecovery, Context, QT_TR_NOOP("Include recovery"));
    BtnIncludeRecovery->setCheckable(true);
    ToolBarDiagnostic->addWidget(BtnIncludeRecovery);
    connect(BtnIncludeRecovery, &QToolButton::clicked, this,
            [this](bool down) { Guarded([&] { FLogic->SetIncludeRecovery(down); }); });
    layout->addWidget(ToolBarDiagnostic);

    auto *body = new QHBoxLayout;
    VXChartDiagnostic = new TVXChartView(TabSheetDiagnostic);
    VXChartDiagnostic->setObjectName(QStringLiteral("VXChartDiagnostic"));
    body->addWidget(VXChartDiagnostic, 1);

    auto *side = new QVBoxLayout;
    RBDiagLogLog = Translated(new QRadioButton(TabSheetDiagnostic), Context, QT_TR_NOOP("log-log"));
    RBDiagLinLog = Translated(new QRadioButton(TabSheetDiagnostic), Context, QT_TR_NOOP("lin-log"));
    RBDiagLogLog->setChecked(true);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RBDiagLogLog);
    radios->addWidget(RBDiagLinLog);
    side->addLayout(radios);
    connect(RBDiagLogLog, &QRadioButton::toggled, this, [this](bool logLog) {
        Guarded([&] {
            ShowDiagnosticPictures();
            FLogic->SetDiagnosticLog(logLog);
        });
    });
    ListViewDiag = new QListWidget(TabSheetDiagnostic);
    ListViewDiag->setObjectName(QStringLiteral("ListViewDiag"));
    FinishEditorBeforeSelecting(ListViewDiag);
    ListViewDiag->setViewMode(QListView::IconMode);
    ListViewDiag->setIconSize(QSize(96, 72));
    ListViewDiag->setFlow(QListView::TopToBottom);
    ListViewDiag->setWrapping(false);
    ListViewDiag->setMovement(QListView::Static);
    ListViewDiag->setSelectionMode(QAbstractItemView::NoSelection);
    ListViewDiag->setFixedWidth(96 + 2 * ListViewDiag->frameWidth() + 24);
    side->addWidget(ListViewDiag, 1);
    auto *legend = new QLabel(TabSheetDiagnostic);
    OnLanguageSwitch(legend, [legend] {
        legend->setText(QStringLiteral("<span style=\"color:#0000a0\">&#9679;</span> %1<br>"
                                       "<span style=\"color:#c80000\">&#10005;</span> %2")
                            .arg(tr("Type curve").toHtmlEscaped(), tr("Derivative of type curve").toHtmlEscaped()));
    });
    legend->setWordWrap(true);
    legend->setMaximumWidth(ListViewDiag->width());
    side->addWidget(legend);
    body->addLayout(side);
    layout->addLayout(body, 1);
    ShowDiagnosticPictures();
    return TabSheetDiagnostic;
}

void TAnalysisPageView::ShowDiagnosticPictures()
{
    ListViewDiag->clear();
    const bool logLog = RBDiagLogLog->isChecked();
    for (int i = 0; i < 5; ++i)
        ListViewDiag->addItem(new QListWidgetItem(QIcon(DiagnosticPicture(i, logLog)), QString()));
}

QWidget *TAnalysisPageView::CreateAnalysisTab()
{
    // Chart and bar side by side; a window too narrow for both scrolls the
    // tab sideways rather than cutting the bar's labels or the chart.
    auto *scroll = new TSidewaysScrollArea(this);
    TabSheetAnalysis = scroll;
    TabSheetAnalysis->setObjectName(QStringLiteral("TabSheetAnalysis"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("PanelAnalysisGraph"));
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *left = new QVBoxLayout;
    ToolBarAnalysis = new QToolBar(TabSheetAnalysis);
    ToolBarAnalysis->setObjectName(QStringLiteral("ToolBarAnalysis"));
    KeepCommandsInOverflow(ToolBarAnalysis);
    left->addWidget(ToolBarAnalysis);
    VXChartAnalysis = new TAnalysisChartView(TabSheetAnalysis);
    VXChartAnalysis->setObjectName(QStringLiteral("VXChartAnalysis"));
    left->addWidget(VXChartAnalysis, 1);
    PanelUserHint = new QWidget(TabSheetAnalysis);
    auto *hint = new QHBoxLayout(PanelUserHint);
    hint->setContentsMargins(4, 0, 4, 0);
    // The hints share the row and wrap on a narrow window instead of
    // widening the graph's column beyond it.
    auto *hint1 = Translated(new QLabel(PanelUserHint), Context, QT_TR_NOOP("Left Mouse Button: Shift line"));
    LabelHint2 = Translated(new QLabel(PanelUserHint), Context, QT_TR_NOOP("Right Mouse Button: Rotate line"));
    for (QLabel *label : {hint1, LabelHint2}) {
        label->setWordWrap(true);
        hint->addWidget(label, 1);
    }
    left->addWidget(PanelUserHint);
    layout->addLayout(left, 1);

    PanelAnalysisControls = new QWidget(TabSheetAnalysis);
    PanelAnalysisControls->setObjectName(QStringLiteral("PanelAnalysisControls"));
    // At least this wide; wider for long labels (see FitAnalysisBar).
    PanelAnalysisControls->setFixedWidth(250);
    auto *controls = new QVBoxLayout(PanelAnalysisControls);
    controls->setContentsMargins(0, 0, 0, 0);
    LblAnalysisMethod = new QToolButton(PanelAnalysisControls);
    LblAnalysisMethod->setObjectName(QStringLiteral("LblAnalysisMethod"));
    LblAnalysisMethod->setAutoRaise(true);
    LblAnalysisMethod->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    LblAnalysisMethod->setArrowType(Qt::DownArrow);
    LblAnalysisMethod->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    controls->addWidget(LblAnalysisMethod);
    connect(LblAnalysisMethod, &QToolButton::clicked, this, [this] { ToggleMethodList(); });
    LBMethod = new TMethodListBox(PanelAnalysisControls);
    LBMethod->setObjectName(QStringLiteral("LBMethod"));
    LBMethod->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBMethod->setTextElideMode(Qt::ElideRight);
    LBMethod->viewport()->installEventFilter(this);
    controls->addWidget(LBMethod);
    LBMethod->installEventFilter(this);
    // The list's highlight is the method in force: moving it, by the mouse
    // or by the keys (arrows, Home, End, a letter), chooses that method. A
    // click on the method in force chooses it again. The keys only choose:
    // a method's own editor (the multi-layer model) opens on a click, Enter
    // or Space, so that arrowing through the list never stops in a dialog.
    connect(LBMethod, &QListWidget::currentRowChanged, this, [this](int row) {
        if (FShowing || row < 0 || row == FLogic->State().MethodIndex)
            return;
        FMethodChosenByPress = FMethodListPressed;
        const bool openEditor = FMethodListPressed;
        Guarded([&] { FLogic->MethodClicked(row, openEditor); });
    });
    connect(LBMethod, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (FShowing || std::exchange(FMethodChosenByPress, false))
            return;
        Guarded([&] { FLogic->MethodClicked(LBMethod->row(item)); });
    });
    BarAnalysis = new TVXControlsbar(PanelAnalysisControls);
    BarAnalysis->setObjectName(QStringLiteral("BarAnalysis"));
    if (const TPanelIcons icons = PanelIcons(); icons.Images)
        BarAnalysis->SetPanelImages(icons.Images, icons.Open, icons.Closed);
    controls->addWidget(BarAnalysis, 1);
    layout->addWidget(PanelAnalysisControls);
    // The chart's smallest width still shows a plot a user can read.
    VXChartAnalysis->setMinimumWidth(200);
    scroll->SetPage(content);
    return TabSheetAnalysis;
}

void TAnalysisPageView::SetHeaderExpanded(bool expanded)
{
    const bool opened = expanded && !PanelAnaTop->isVisibleTo(this);
    PanelAnaTop->setVisible(expanded);
    // Opened, its strip ends under the last row it shows whole, once its
    // fields are laid out again.
    if (opened)
        QTimer::singleShot(0, this, [this] { ArrangeHeader(); });
    PanelAnaTopCaption->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
    PanelAnaTopCaption->setText(expanded ? tr("Click here to hide properties view")
                                         : tr("Click here to expand properties view"));
    if (expanded && UserFields.size() > 3) {
        LabelAnalysisUser->setText(UserFields[3]->Caption());
        LabelAnalysisUser->setVisible(UserFields[3]->Visible());
        LabeledEditAnalysisUser->setVisible(UserFields[3]->Visible());
    } else if (expanded) {
        LabelAnalysisUser->hide();
        LabeledEditAnalysisUser->hide();
    }
}

void TAnalysisPageView::ShowGraphTabs()
{
    // A lone tab (the analysis graph of a prediction, or of an analysis
    // without a diagnostic graph) chooses nothing: its bar gives its height
    // to the chart.
    const bool diagnostic = PageControlAnalysis->isTabVisible(PageControlAnalysis->indexOf(TabSheetDiagnostic));
    PageControlAnalysis->tabBar()->setVisible(!FPrediction && diagnostic);
}

void TAnalysisPageView::ToggleMethodList()
{
    FMethodListOpen = LBMethod->isHidden();
    LBMethod->setHidden(!FMethodListOpen);
    ShowMethodListState();
}

void TAnalysisPageView::ShowMethodListState()
{
    // The label's arrow says whether the list is open, also after an
    // analysis without a method list (specific capacity) hid it.
    LblAnalysisMethod->setArrowType(LBMethod->isHidden() ? Qt::RightArrow : Qt::DownArrow);
}

int TAnalysisPageView::BuildMarkerImages()
{
    FMarkerImages.clear();
    const int w = 16;
    const TProject *project = Project();
    if (!project || !project->PointerStyleList())
        return 0;
    const TPointerStyleList &styles = *project->PointerStyleList();
    for (int i = 0; i < styles.Count(); ++i) {
        const TPointerStyle *style = styles.Items(i);
        QPixmap pixmap(w, w);
        pixmap.fill(Qt::transparent);
        {
            TQPainterCanvas canvas(&pixmap);
            TVXChart::DrawMarker(canvas, w / 2 - 1, w / 2 - 1, w / 2 - 2, style->Color(), style->Style());
        }
        FMarkerImages.emplace_back(pixmap);
    }
    return static_cast<int>(FMarkerImages.size());
}

// --- Host ---------------------------------------------------------------------------

TProject *TAnalysisPageView::Project() const { return FWindow.Project(); }

void TAnalysisPageView::SetChanged() { FWindow.SetChanged(); }

void TAnalysisPageView::UpdateActionStates() { FWindow.UpdateActionStates(); }

void TAnalysisPageView::UpdateNavCaption(TAnalysis *A) { FWindow.UpdateNavCaption(A); }

bool TAnalysisPageView::AnalysisPageShown() const { return FWindow.PageShown(); }

bool TAnalysisPageView::DiagnosticTabShown() const
{
    return PageControlAnalysis->currentWidget() == TabSheetDiagnostic;
}

void TAnalysisPageView::ShowAnalysisTab()
{
    const QSignalBlocker block(PageControlAnalysis);
    PageControlAnalysis->setCurrentWidget(TabSheetAnalysis);
}

void TAnalysisPageView::LayoutAnalysisChart()
{
    VXChartAnalysis->AutoSize();
    VXChartAnalysis->PaintBox()->update();
}

void TAnalysisPageView::LayoutDiagnosticChart()
{
    VXChartDiagnostic->AutoSize();
    FinishDiagnosticLayout(VXChartDiagnostic->Chart(), FLogic->DiagnosticView());
    VXChartDiagnostic->PaintBox()->update();
}

void TAnalysisPageView::NotifyAnalysisChanged()
{
    VXChartAnalysis->PaintBox()->update();
    emit AnalysisChanged();
}

void TAnalysisPageView::RepaintAnalysisChart() { NotifyAnalysisChanged(); }

void TAnalysisPageView::RepaintScatterDiagram() { NotifyAnalysisChanged(); }

int TAnalysisPageView::SelectMethod(const TMethodList &Entries) { return ExecuteSelectMethod(Entries, this); }

void TAnalysisPageView::ShowState()
{
    const TAnalysisPageState &s = FLogic->State();
    FShowing = true;
    struct TDone {
        bool &Flag;
        ~TDone() { Flag = false; }
    } done{FShowing};

    PanelAnaTop->setEnabled(s.HasAnalysis);
    EditAnaName->setText(s.Name);
    EditAnaEvalBy->setText(s.MadeBy);
    EditAnaEnc->setText(s.Enclosure);
    LabeledEditAnalysisUser->setText(s.User);
    // Long texts show from their beginning.
    for (QLineEdit *edit : {EditAnaName, EditAnaEvalBy, EditAnaEnc, LabeledEditAnalysisUser})
        if (!edit->hasFocus())
            edit->setCursorPosition(0);
    DTAna->setDate(DateTimeToDate(s.Date));
    CBoxRecoveryOnly->setChecked(s.RecoveryOnly);
    CBoxRecoveryOnly->setEnabled(s.RecoveryEnabled);

    // Items are updated in place where they can be: a check of an item
    // comes back here while its own signal runs.
    if (LVAnaData->topLevelItemCount() != int(s.DataSets.size()))
        LVAnaData->clear();
    for (int i = 0; i < int(s.DataSets.size()); ++i) {
        const TDataSetItem &item = s.DataSets[i];
        QTreeWidgetItem *it = LVAnaData->topLevelItem(i);
        if (!it) {
            it = new QTreeWidgetItem(LVAnaData);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
        it->setText(0, item.Caption);
        it->setCheckState(0, item.Checked ? Qt::Checked : Qt::Unchecked);
        const bool image = item.Image >= 0 && item.Image < int(FMarkerImages.size());
        it->setIcon(0, image ? FMarkerImages[item.Image] : QIcon());
    }
    LVAnaData->setEnabled(s.DataSetsEnabled);
    const bool selected = s.SelectedDataSet >= 0 && s.SelectedDataSet < LVAnaData->topLevelItemCount();
    LVAnaData->setCurrentItem(selected ? LVAnaData->topLevelItem(s.SelectedDataSet) : nullptr);

    AdvPanelMethod->setVisible(s.MethodPanelVisible);
    LabelMethod->setText(s.MethodHtml);
    LblAnalysisMethod->setVisible(s.MethodLabelVisible);
    LblAnalysisMethod->setText(s.MethodCaption);
    if (!s.MethodListVisible)
        LBMethod->hide();
    else if (!s.MethodLabelVisible)
        LBMethod->show();
    else
        LBMethod->setHidden(!FMethodListOpen); // as the user left it
    ShowMethodListState();
    if (s.Methods && LBMethod->count() != int(s.Methods->size()))
        LBMethod->clear();
    if (s.Methods) {
        if (LBMethod->count() == 0)
            for (const TMethodEntry &e : *s.Methods)
                LBMethod->addItem(e.Text);
        else
            for (int i = 0; i < LBMethod->count(); ++i)
                LBMethod->item(i)->setText((*s.Methods)[i].Text);
    }
    LBMethod->setCurrentRow(s.MethodIndex);

    PageControlAnalysis->setTabVisible(PageControlAnalysis->indexOf(TabSheetDiagnostic), s.DiagnosticTabVisible);
    ShowGraphTabs();
    PanelUserHint->setVisible(s.UserHintVisible);
    LabelHint2->setVisible(s.UserHintVisible);
    // With a fit line, the right button turns it and the mouse must move
    // farther before a drag starts.
    VXChartAnalysis->SetRotateButton(s.UserHintVisible ? mbRight : mbMiddle);
    VXChartAnalysis->SetMouseThreshold(s.UserHintVisible ? 30 : 10);
    VXChartDiagnostic->PaintBox()->update();
    NotifyAnalysisChanged();
    // The bar's rows and the method's panel of this analysis are set once
    // the state is applied: the bar's width and the header follow them.
    QTimer::singleShot(0, this, [this] {
        ArrangeHeader();
        FitAnalysisBar();
    });
}

QString TAnalysisPageView::MethodListHint(const QPoint &pos) const
{
    const TMethod *method = nullptr;
    const TMethodList *methods = FLogic->State().Methods;
    if (const QListWidgetItem *item = LBMethod->itemAt(pos); item && methods) {
        const int row = LBMethod->row(item);
        if (row >= 0 && row < int(methods->size()))
            method = (*methods)[row].Method;
    }
    return MethodHint(method);
}

bool TAnalysisPageView::eventFilter(QObject *watched, QEvent *event)
{
    if (LBMethod && watched == LBMethod->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            FMethodChosenByPress = false;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            FMethodListPressed = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            FMethodListPressed = false;
    }
    // Enter or Space on the method list chooses the highlighted method as a
    // click does, its editor included.
    if (event->type() == QEvent::KeyPress && LBMethod && watched == LBMethod && !FShowing) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && LBMethod->currentRow() >= 0) {
            const int row = LBMethod->currentRow();
            Guarded([&] { FLogic->MethodClicked(row); });
            return true;
        }
    }
    // Hovering over the method list names the method under the mouse.
    if (event->type() == QEvent::ToolTip && LBMethod && watched == LBMethod->viewport()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), MethodListHint(help->pos()), LBMethod->viewport());
        return true;
    }
    // The charts follow their windows' sizes.
    // Tab texts set while the page was hidden (a switch of language on
    // another page) keep the widths of the old texts in the tab bar: they
    // are set again once the tabs show, which measures them anew.
    if (event->type() == QEvent::Show && watched == this)
        RetranslateTabs();
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && watched == this) {
        // The properties header folds or scrolls in a low window, so that
        // the tabs below keep room for a chart.
        FoldHeaderForHeight();
        ArrangeHeader();
        FitAnalysisBar();
    }
    if (event->type() == QEvent::Resize && watched == PanelAnalysisControls)
        QTimer::singleShot(0, this, [this] { LayoutControlsColumn(); });
    if (event->type() == QEvent::Resize) {
        if (watched == VXChartAnalysis)
            LayoutAnalysisChart();
        else if (watched == VXChartDiagnostic)
            Guarded([this] { FLogic->SetDiagnosticAxes(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TAnalysisPageView::FoldHeaderForHeight()
{
    // The tabs need about 330 px for a chart that reads beside the side
    // bar's method list and fitted values; the header shows at least about
    // two rows under its caption.
    const auto *layout = static_cast<const QBoxLayout *>(this->layout());
    const int header = PanelAnaTopCaption->sizeHint().height() + 60 + 2 * std::max(layout->spacing(), 0);
    const bool low = height() - layout->contentsMargins().top() - layout->contentsMargins().bottom() - header < 330;
    if (low == FHeaderLow)
        return;
    FHeaderLow = low;
    const bool open = !FHeaderFoldedByUser && !low;
    if (open != PanelAnaTop->isVisibleTo(this))
        SetHeaderExpanded(open);
}

void TAnalysisPageView::ArrangeHeader()
{
    // The fields, the data sets and the method's panel side by side when the
    // page is wide enough for all three; else the panel under the other two,
    // and on a page too narrow for the fields beside the data sets, each
    // under the one before.
    const int spacing = std::max(FHeaderGrid->horizontalSpacing(), 0);
    const int scrollBar = PanelAnaTop->verticalScrollBar()->sizeHint().width();
    const int pair = FHeaderForm->minimumSize().width() + LVAnaData->minimumWidth() + spacing + scrollBar;
    const int need = pair + AdvPanelMethod->minimumWidth() + spacing;
    const THeaderArrangement arrangement = width() - 8 >= need   ? THeaderArrangement::Row
                                           : width() - 8 >= pair ? THeaderArrangement::MethodBelow
                                                                 : THeaderArrangement::Column;
    const bool wide = arrangement == THeaderArrangement::Row;
    if (arrangement != FHeaderArrangement) {
        FHeaderArrangement = arrangement;
        FHeaderGrid->removeWidget(AdvPanelMethod);
        // Out of the grid and free to be added again.
        FHeaderGrid->removeItem(FHeaderData);
        FHeaderData->setParent(nullptr);
        if (arrangement == THeaderArrangement::Column) {
            FHeaderGrid->addLayout(FHeaderData, 1, 0);
            FHeaderGrid->addWidget(AdvPanelMethod, 2, 0);
        } else {
            FHeaderGrid->addLayout(FHeaderData, 0, 1);
            if (wide)
                FHeaderGrid->addWidget(AdvPanelMethod, 0, 2);
            else
                FHeaderGrid->addWidget(AdvPanelMethod, 1, 0, 1, 2);
        }
        FHeaderGrid->setColumnStretch(1, arrangement == THeaderArrangement::Column ? 0 : 2);
        FHeaderGrid->setColumnStretch(2, wide ? 3 : 0);
    }
    // As high as the fields need, never higher; in a low window lower, so
    // that the tabs below keep room for a chart (the header scrolls then).
    // The method's text wraps: its panel's height follows its width.
    int method = 0;
    if (AdvPanelMethod->isVisibleTo(this)) {
        const QMargins m = AdvPanelMethod->layout()->contentsMargins();
        const QRect inner = AdvPanelMethod->contentsRect();
        method = LabelMethod->heightForWidth(std::max(LabelMethod->width(), 1)) + m.top() + m.bottom() + inner.top() +
                 AdvPanelMethod->height() - inner.bottom() - 1;
    }
    int content = std::max(FHeaderForm->sizeHint().height(), PanelAnaTop->widget()->minimumSizeHint().height());
    if (arrangement == THeaderArrangement::Row)
        content = std::max(content, method);
    else if (arrangement == THeaderArrangement::MethodBelow)
        content = FHeaderForm->sizeHint().height() + FHeaderGrid->verticalSpacing() + method;
    else
        content = FHeaderForm->sizeHint().height() + FHeaderData->sizeHint().height() +
                  2 * FHeaderGrid->verticalSpacing() + method;
    const int frame = 2 * PanelAnaTop->frameWidth();
    int most = height() - 330;
    // At least about two rows; a header that scrolls, its whole rows only.
    int least = 60;
    const int rowSpacing = std::max(FHeaderForm->verticalSpacing(), 0);
    if (content + frame > most) {
        // The header scrolls: it ends under the last field row it shows
        // whole, so that no row is cut through its text.
        int whole = 0;
        for (int r = 0; r < FHeaderForm->rowCount(); ++r) {
            const QLayoutItem *field = FHeaderForm->itemAt(r, QFormLayout::FieldRole);
            const QLayoutItem *label = FHeaderForm->itemAt(r, QFormLayout::LabelRole);
            int bottom = 0;
            for (const QLayoutItem *item : {field, label})
                if (item && item->widget() && item->widget()->isVisibleTo(this))
                    bottom = std::max(bottom, item->widget()->mapTo(PanelAnaTop->widget(), QPoint(0, item->widget()->height())).y());
            // The first row always, the rows after it while they fit.
            if (bottom > 0 && (whole == 0 || bottom + rowSpacing + frame <= std::max(most, least)))
                whole = bottom + rowSpacing;
        }
        if (whole > 0) {
            // Exactly as high as its whole rows, however low the page:
            // never a part of the row below them.
            PanelAnaTop->setMinimumHeight(whole + frame);
            PanelAnaTop->setMaximumHeight(whole + frame);
            return;
        }
    }
    PanelAnaTop->setMinimumHeight(std::min(least, content + frame));
    PanelAnaTop->setMaximumHeight(std::max(least, std::min(content + frame, most)));
}

void TAnalysisPageView::LayoutControlsColumn()
{
    // The method list is at most 230 px high and at least three entries;
    // the bar below keeps the room of the fitted values' panel after a fit,
    // else a third of the column.
    if (LBMethod->count() == 0)
        return;
    const auto *controls = static_cast<QBoxLayout *>(PanelAnalysisControls->layout());
    const int avail = PanelAnalysisControls->height() - LblAnalysisMethod->sizeHint().height() - 2 * controls->spacing();
    const int entries = 3 * LBMethod->sizeHintForRow(0) + 2 * LBMethod->frameWidth();
    int bar = avail / 3;
    if (FFittedPanel)
        bar = std::max(bar, FFittedPanel->height() + 2 * BarAnalysis->frameWidth());
    LBMethod->setMaximumHeight(std::clamp(avail - bar, entries, 230));
    if (FFittedPanel)
        QTimer::singleShot(0, this, [this] {
            if (!FFittedPanel)
                return;
            BarAnalysis->ensureWidgetVisible(FFittedPanel, 0, 0);
            // A narrow page scrolls the tab sideways to the bar.
            if (auto *tab = qobject_cast<QScrollArea *>(TabSheetAnalysis))
                tab->ensureWidgetVisible(PanelAnalysisControls, 0, 0);
        });
}

void TAnalysisPageView::ShowFittedValues(TAnalysisDatalist *DataSet)
{
    TVXControlsPanel *panel = ParamPanels ? ParamPanels->PanelOfDataSet(DataSet) : nullptr;
    if (!panel)
        return;
    if (!panel->Expanded())
        panel->SetExpanded(true);
    FFittedPanel = panel->PanelBar();
    // After the bar has laid out the panel: a column too low for three
    // entries of the method list and the fitted values folds the list away
    // (its label opens it again).
    QTimer::singleShot(0, this, [this] {
        if (!FFittedPanel)
            return;
        const auto *controls = static_cast<QBoxLayout *>(PanelAnalysisControls->layout());
        const int avail =
            PanelAnalysisControls->height() - LblAnalysisMethod->sizeHint().height() - 2 * controls->spacing();
        const int entries = 3 * LBMethod->sizeHintForRow(0) + 2 * LBMethod->frameWidth();
        if (!LBMethod->isHidden() && avail - entries < FFittedPanel->height() + 2 * BarAnalysis->frameWidth()) {
            FMethodListOpen = false;
            LBMethod->hide();
            ShowMethodListState();
        }
        LayoutControlsColumn();
    });
}

// The bar as wide as its longest label needs (the labels take at most three
// fifths of a panel), but no wider than two fifths of the page: the chart
// keeps the rest, and longer captions wrap in their column.
void TAnalysisPageView::FitAnalysisBar()
{
    int label = 0;
    for (int i = 0; i < BarAnalysis->Panels().Count(); ++i) {
        TVXControlsPanel *panel = BarAnalysis->Panels().Items(i);
        for (int j = 0; j < panel->CtrlRows().Count(); ++j)
            if (const TVXCtrlRow *row = panel->CtrlRows().GetItem(j); row->Visible())
                label = std::max(label, row->CtrlLabel()->fontMetrics().horizontalAdvance(row->CtrlLabel()->text()));
    }
    const int need = (label + 20) * 5 / 3 + BarAnalysis->verticalScrollBar()->sizeHint().width() + 8;
    // At least 250 px, less on a page too narrow to leave the chart 260.
    const int least = std::clamp(width() - 260, 210, 250);
    const int most = std::max(least, width() * 2 / 5);
    const int width = std::clamp(need, least, most);
    if (PanelAnalysisControls->width() != width)
        PanelAnalysisControls->setFixedWidth(width);
}

void TAnalysisPageView::Guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}
