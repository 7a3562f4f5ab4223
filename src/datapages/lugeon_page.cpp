#include "datapages/lugeon_page.h"
#include "controls/finish_editor.h"
#include "controls/typed_number_check.h"

#include "app/language.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/lugeon_test.h"
#include "chart/chart_export.h"
#include "controls/data_grid.h"
#include "controls/date_edit.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "datapages/data_grid_menu.h"
#include "datapages/data_page_logic.h"
#include "datapages/test_page_logic.h"
#include "model/project.h"
#include "platform/prompts.h"

namespace {

// A diagram that follows the size of its window.
class TLugeonChartView : public TVXChartView {
public:
    using TVXChartView::TVXChartView;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        TVXChartView::resizeEvent(event);
        AutoSize();
        PaintBox()->update();
    }
};

QSpinBox *MakeSpin(QWidget *parent, const char *name, int min, int max)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(min, max);
    // A typed count takes effect when its editing ends, so that typing "12"
    // never passes through 1 and an emptied field never drops data.
    spin->setKeyboardTracking(false);
    return spin;
}

std::size_t Index(TLugeonDiagram kind) { return static_cast<std::size_t>(kind); }

// The context of the page's texts.
const char *const Context = "TLugeonPage";
// The width that gives each of the three diagrams side by side a readable
// plot; a narrower page stacks them.
constexpr int StackedBelowWidth = 790;
// Stacked, the three diagrams and the grid take this height together.
constexpr int StackedHeight = 1100;

} // namespace

TLugeonPage::TLugeonPage(QWidget *parent)
    : QWidget(parent), FLogic([this] { return ActiveTest(); })
{
    // Top: counts, analyst and date, and the digits panel.
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("PanelLugeonTestTop"));
    SpinEditNumSteps = MakeSpin(top, "SpinEditNumSteps", LugeonMinSteps, LugeonMaxSteps);
    SpinEditNumFlow = MakeSpin(top, "SpinEditNumFlow", LugeonMinReadings, LugeonMaxReadings);
    SetFieldRule(SpinEditNumSteps, "lugeon.steps");
    SetFieldRule(SpinEditNumFlow, "lugeon.readings");
    EdtWDAnaylsisPerf = new QLineEdit(top);
    EdtWDAnaylsisPerf->setObjectName(QStringLiteral("EdtWDAnaylsisPerf"));
    WdAnalysisDate = new TDateEdit(top);
    WdAnalysisDate->setObjectName(QStringLiteral("WdAnalysisDate"));
    WdAnalysisDate->setCalendarPopup(true);
    FollowDateLanguage(WdAnalysisDate);
    auto label = [](const char *text, QWidget *parent) { return Translated(new QLabel(parent), Context, text); };
    // Two rows: the counts, then the analyst and the date.
    auto *counts = new QGridLayout;
    FCountLabels = {label(QT_TR_NOOP("# of pressure steps"), top), label(QT_TR_NOOP("# of flow readings"), top),
                    label(QT_TR_NOOP("Analysis performed by"), top), label(QT_TR_NOOP("Analysis Date"), top)};
    FCountFields = {SpinEditNumSteps, SpinEditNumFlow, EdtWDAnaylsisPerf, WdAnalysisDate};
    FCounts = counts;
    counts->addWidget(FCountLabels[0], 0, 0);
    counts->addWidget(SpinEditNumSteps, 0, 1);
    counts->addWidget(FCountLabels[1], 0, 3);
    counts->addWidget(SpinEditNumFlow, 0, 4, Qt::AlignLeft);
    counts->addWidget(FCountLabels[2], 1, 0);
    counts->addWidget(EdtWDAnaylsisPerf, 1, 1);
    counts->addWidget(FCountLabels[3], 1, 3);
    counts->addWidget(WdAnalysisDate, 1, 4, Qt::AlignLeft);
    counts->setColumnMinimumWidth(2, 24);
    counts->setColumnStretch(5, 1);

    AdvPanelDigitsCaption = new QToolButton(top);
    Translated(AdvPanelDigitsCaption, Context, QT_TR_NOOP("Digits and Display Format"));
    AdvPanelDigitsCaption->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    AdvPanelDigitsCaption->setArrowType(Qt::RightArrow);
    AdvPanelDigitsCaption->setCheckable(true);
    AdvPanelDigitsCaption->setAutoRaise(true);
    AdvPanelDigits = new QFrame(top);
    AdvPanelDigits->setObjectName(QStringLiteral("AdvPanelDigits"));
    AdvPanelDigits->setFrameShape(QFrame::StyledPanel);
    SEditDigitsPressure = MakeSpin(AdvPanelDigits, "SEditDigitsPressure", 0, LugeonMaxDisplayDigits);
    SEditDigitsVolume = MakeSpin(AdvPanelDigits, "SEditDigitsVolume", 0, LugeonMaxDisplayDigits);
    SEditDigitsConduc1 = MakeSpin(AdvPanelDigits, "SEditDigitsConduc1", 0, LugeonMaxDisplayDigits);
    SEditDigitsCondu2 = MakeSpin(AdvPanelDigits, "SEditDigitsCondu2", 0, LugeonMaxDisplayDigits);
    SEditDigitsLugeon = MakeSpin(AdvPanelDigits, "SEditDigitsLugeon", 0, LugeonMaxDisplayDigits);
    SEditDigitsLength = MakeSpin(AdvPanelDigits, "SEditDigitsLength", 0, LugeonMaxDisplayDigits);
    for (QSpinBox *digits : {SEditDigitsPressure, SEditDigitsVolume, SEditDigitsConduc1, SEditDigitsCondu2,
                             SEditDigitsLugeon, SEditDigitsLength})
        SetFieldRule(digits, "lugeon.digits");
    LabelVolumeDigits = new QLabel(AdvPanelDigits);
    CBoxSFconduc1 = Translated(new QCheckBox(AdvPanelDigits), Context, QT_TR_NOOP("scientific format"));
    CBoxSFconduc2 = Translated(new QCheckBox(AdvPanelDigits), Context, QT_TR_NOOP("scientific format"));
    auto *digits = new QGridLayout(AdvPanelDigits);
    digits->setContentsMargins(6, 4, 6, 4);
    // The fields two to a row, each with its check box under it: the panel
    // opened makes no page wider than the smallest window.
    int field = 0;
    auto addDigits = [&](QWidget *label, QSpinBox *spin, QCheckBox *check) {
        const int row = 2 * (field / 2), col = 2 * (field % 2);
        digits->addWidget(label, row, col);
        digits->addWidget(spin, row, col + 1);
        if (check)
            digits->addWidget(check, row + 1, col, 1, 2);
        ++field;
    };
    addDigits(label(QT_TR_NOOP("Pressure"), AdvPanelDigits), SEditDigitsPressure, nullptr);
    addDigits(LabelVolumeDigits, SEditDigitsVolume, nullptr);
    addDigits(label(QT_TR_NOOP("Conductivity"), AdvPanelDigits), SEditDigitsConduc1, CBoxSFconduc1);
    addDigits(label(QT_TR_NOOP("Conductivity 2nd column"), AdvPanelDigits), SEditDigitsCondu2, CBoxSFconduc2);
    addDigits(label(QT_TR_NOOP("Lugeon"), AdvPanelDigits), SEditDigitsLugeon, nullptr);
    addDigits(label(QT_TR_NOOP("Dimensions"), AdvPanelDigits), SEditDigitsLength, nullptr);
    digits->setColumnStretch(4, 1);
    AdvPanelDigits->setVisible(false); // collapsed at start
    connect(AdvPanelDigitsCaption, &QToolButton::toggled, this, [this](bool expanded) {
        AdvPanelDigits->setVisible(expanded);
        AdvPanelDigitsCaption->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    });
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addLayout(counts);
    auto *caption = new QHBoxLayout;
    caption->addWidget(AdvPanelDigitsCaption, 0, Qt::AlignRight);
    FDigitsCaption = caption;
    topLayout->addLayout(caption);
    topLayout->addWidget(AdvPanelDigits);

    // The grid.
    GridData = new TDataGrid(this);
    GridData->setObjectName(QStringLiteral("GridData"));
    GridData->AdvanceOnEnter = true;
    GridData->Grid().CanEditCell = [this](int c, int r) { return FLogic.IsEditableCell(c, r); };
    SetColumnRule(GridData, 1, "lugeon.pressure");
    for (int col = 2; col <= LugeonMaxReadings + 1; ++col)
        SetColumnRule(GridData, col, "lugeon.flowReading");
    connect(&GridData->Grid(), &TDataGridModel::CellsChanged, this, &TLugeonPage::GridDataCellsChanged);
    GridData->viewport()->installEventFilter(this);
    LblResultsProblem = new QLabel(this);
    LblResultsProblem->setObjectName(QStringLiteral("LblResultsProblem"));
    LblResultsProblem->setWordWrap(true);
    LblResultsProblem->setTextFormat(Qt::PlainText);
    LblResultsProblem->setVisible(false);

    // The diagrams side by side, the interpretation below them.
    auto *diagrams = new QWidget(this);
    auto *diagramRow = new QGridLayout(diagrams);
    diagramRow->setContentsMargins(0, 0, 0, 0);
    diagramRow->addWidget(MakeDiagramPanel(TLugeonDiagram::Pattern, QT_TR_NOOP("Lugeon Diagram"), true), 0, 0);
    diagramRow->addWidget(MakeDiagramPanel(TLugeonDiagram::FlowPressure, QT_TR_NOOP("Flow vs. Pressure Diagram"), true), 0, 1);
    diagramRow->addWidget(MakeDiagramPanel(TLugeonDiagram::Pressure, QT_TR_NOOP("Pressure Diagram"), false), 0, 2);
    for (int i = 0; i < 3; ++i) {
        diagramRow->setColumnStretch(i, 1);
        diagramRow->setRowStretch(i, i == 0 ? 1 : 0);
    }
    FDiagrams = diagramRow;
    MemoLugeonTestInterpretation = new QPlainTextEdit(this);
    MemoLugeonTestInterpretation->setObjectName(QStringLiteral("MemoLugeonTestInterpretation"));
    MemoLugeonTestInterpretation->setMaximumHeight(100);

    auto *lower = new QWidget(this);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(diagrams, 1);
    lowerLayout->addWidget(label(QT_TR_NOOP("Test result interpretation"), lower));
    lowerLayout->addWidget(MemoLugeonTestInterpretation);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(GridData);
    split->addWidget(lower);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    // The three diagrams stand side by side: below the size that gives
    // each a readable plot, the page scrolls instead of squeezing them.
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("PanelLugeonTestBody"));
    body->setMinimumSize(StackedBelowWidth, 600);
    FBody = body;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(top);
    bodyLayout->addWidget(LblResultsProblem);
    bodyLayout->addWidget(split, 1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollLugeonTest"));
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    FScroll = scroll;
    auto *page = new QVBoxLayout(this);
    page->addWidget(scroll);

    // Handlers: each writes into the active test and reports Changed.
    connect(SpinEditNumSteps, &QSpinBox::valueChanged, this, &TLugeonPage::CountChanged);
    connect(SpinEditNumFlow, &QSpinBox::valueChanged, this, &TLugeonPage::CountChanged);
    for (QSpinBox *spin : {SEditDigitsPressure, SEditDigitsVolume, SEditDigitsConduc1, SEditDigitsCondu2,
                           SEditDigitsLugeon, SEditDigitsLength})
        connect(spin, &QSpinBox::valueChanged, this, &TLugeonPage::DigitsChanged);
    for (QCheckBox *check : {CBoxSFconduc1, CBoxSFconduc2})
        connect(check, &QCheckBox::toggled, this, &TLugeonPage::DigitsChanged);
    connect(EdtWDAnaylsisPerf, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TLugeonTest *test = ActiveTest()) {
            test->SetProcessedBy(text);
            emit Changed();
        }
    });
    connect(WdAnalysisDate, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        TLugeonTest *test = ActiveTest();
        if (FFilling || !test)
            return;
        test->SetProcessedDate(DateTimeOf(date, QTime(0, 0)));
        emit Changed();
    });
    connect(MemoLugeonTestInterpretation, &QPlainTextEdit::textChanged, this, [this] {
        TLugeonTest *test = ActiveTest();
        if (FFilling || !test)
            return;
        test->SetComment(MemoLugeonTestInterpretation->toPlainText());
        emit Changed();
    });
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TLugeonPage::RetranslateUi()
{
    for (TLugeonDiagram kind : {TLugeonDiagram::Pattern, TLugeonDiagram::FlowPressure, TLugeonDiagram::Pressure})
        SetupLugeonDiagram(FCharts[Index(kind)]->Chart(), kind, [this] { return ActiveTest(); });
    LabelVolumeDigits->setText(tr("Volume"));
    // The grid, its units and the axes are filled again from the test shown.
    if (ActiveTest())
        FillLugeonGrid();
    else
        RepaintDiagrams();
}

QWidget *TLugeonPage::MakeDiagramPanel(TLugeonDiagram kind, const char *caption, bool withButtons)
{
    static const char *const names[] = {"PanelLugeonDiagram", "PanelPQdiagram", "PanelStepPdiagram"};
    static const char *const charts[] = {"ChartLugeonPattern", "ChartPQ", "ChartStepQ"};
    auto *panel = new QFrame(this);
    panel->setObjectName(QString::fromLatin1(names[Index(kind)]));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *captionLabel = Translated(new QLabel(panel), Context, caption);
    QFont bold = captionLabel->font();
    bold.setBold(true);
    captionLabel->setFont(bold);
    auto *close = new QToolButton(panel);
    close->setText(QStringLiteral("\u00D7"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, panel, &QWidget::hide);
    auto *head = new QHBoxLayout;
    head->addWidget(captionLabel, 1);
    head->addWidget(close);

    auto *view = new TLugeonChartView(panel);
    view->setObjectName(QString::fromLatin1(charts[Index(kind)]));
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setMinimumSize(120, 120);
    TVXChart &chart = view->Chart();
    SetupLugeonDiagram(chart, kind, [this] { return ActiveTest(); });
    chart.SetAfterDrawChart([this, kind, &chart](QObject *, TCanvas &canvas) {
        DrawLugeonDiagramData(chart, kind, ActiveTest(), canvas);
    });
    view->PaintBox()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view->PaintBox(), &QWidget::customContextMenuRequested, this, [this, kind, view](const QPoint &pos) {
        QMenu menu;
        ConnectCommand(menu.addAction(tr("Copy")), this, [this, kind] { CopyDiagram(kind); });
        menu.exec(view->PaintBox()->mapToGlobal(pos));
    });
    FCharts[Index(kind)] = view;
    FPanels[Index(kind)] = panel;

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(head);
    layout->addWidget(view, 1);
    if (withButtons) {
        // Three buttons to a row, so that a third of a narrow page holds
        // their texts whole.
        auto *buttons = new QGridLayout;
        buttons->setSpacing(2);
        static const char *const texts[] = {QT_TR_NOOP("Laminar"), QT_TR_NOOP("Turbulent"), QT_TR_NOOP("Dilation"),
                                            QT_TR_NOOP("Wash-out"), QT_TR_NOOP("Void Filling")};
        for (int tag = 0; tag < 5; ++tag) {
            // Tool buttons fit their texts, so that the three panels can
            // share the width evenly; they share their row's width.
            auto *button = new QToolButton(panel);
            Translated(button, Context, texts[tag]);
            button->setObjectName(QStringLiteral("BtnLugeonInterpretation"));
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            connect(button, &QToolButton::clicked, this, [this, tag] { Interpret(tag); });
            buttons->addWidget(button, tag / 3, tag % 3);
        }
        layout->addLayout(buttons);
    }
    return panel;
}

void TLugeonPage::SetProject(TProject *project)
{
    FProject = project;
    FillLugeonGrid();
}

TLugeonTest *TLugeonPage::ActiveTest() const { return FProject ? FProject->ActiveLT() : nullptr; }

QWidget *TLugeonPage::DiagramPanel(TLugeonDiagram kind) const { return FPanels[Index(kind)]; }

TVXChartView *TLugeonPage::Diagram(TLugeonDiagram kind) const { return FCharts[Index(kind)]; }

void TLugeonPage::ToggleDiagram(TLugeonDiagram kind)
{
    QWidget *panel = DiagramPanel(kind);
    panel->setVisible(panel->isHidden());
}

void TLugeonPage::DeleteAllData()
{
    TLugeonTest *test = ActiveTest();
    if (!test)
        return;
    test->ClearData();
    emit Changed();
    FillLugeonGrid();
}

void TLugeonPage::CopyDiagram(TLugeonDiagram kind)
{
    CopyChartToClipboard(Diagram(kind)->Chart());
}

void TLugeonPage::FillLugeonGrid()
{
    // The grid's writes from code are silent: filling does not write back.
    FFilling = true;
    if (const TLugeonTest *test = ActiveTest()) {
        const QList<QWidget *> controls{SpinEditNumSteps,   SpinEditNumFlow,   EdtWDAnaylsisPerf, WdAnalysisDate,
                                        SEditDigitsPressure, SEditDigitsVolume, SEditDigitsConduc1, SEditDigitsCondu2,
                                        SEditDigitsLugeon,  SEditDigitsLength, CBoxSFconduc1,     CBoxSFconduc2};
        std::vector<std::unique_ptr<QSignalBlocker>> blocks;
        for (QWidget *w : controls)
            blocks.push_back(std::make_unique<QSignalBlocker>(w));
        SEditDigitsPressure->setValue(test->DigitsPressure());
        SEditDigitsVolume->setValue(test->DigitsFlow());
        SEditDigitsConduc1->setValue(test->DigitsPerm1());
        SEditDigitsCondu2->setValue(test->DigitsPerm2());
        SEditDigitsLugeon->setValue(test->DigitsLugeon());
        SEditDigitsLength->setValue(test->DigitsLength());
        CBoxSFconduc1->setChecked(test->Perm1Scientific());
        CBoxSFconduc2->setChecked(test->Perm2Scientific());
        SpinEditNumSteps->setValue(test->NumPressureSteps());
        SpinEditNumFlow->setValue(test->NumFlowReading());
        EdtWDAnaylsisPerf->setText(test->ProcessedBy());
        WdAnalysisDate->setDate(DateOfDateTime(test->ProcessedDate()));
        MemoLugeonTestInterpretation->setPlainText(test->Comment());
        LabelVolumeDigits->setText(test->FluxMeasurement() == fmVolume ? tr("Volume") : tr("Discharge"));
    }
    FLogic.FillGrid(GridData->Grid());
    ShowResultsProblem();
    FFilling = false;
    SetColumnWidths();
    RepaintDiagrams();
}

void TLugeonPage::ShowResultsProblem()
{
    const QString problem = FLogic.ResultsProblem();
    LblResultsProblem->setText(problem);
    LblResultsProblem->setVisible(!problem.isEmpty());
}

void TLugeonPage::FillLugeonResults()
{
    FLogic.FillResults(GridData->Grid());
    ShowResultsProblem();
    // The results change the widths their columns need.
    SetColumnWidths();
    RepaintDiagrams();
}

void TLugeonPage::RepaintDiagrams()
{
    const TLugeonTest *test = ActiveTest();
    for (TLugeonDiagram kind : {TLugeonDiagram::Pattern, TLugeonDiagram::FlowPressure, TLugeonDiagram::Pressure}) {
        TVXChartView *view = Diagram(kind);
        if (test)
            SetLugeonDiagramAxes(view->Chart(), kind, *test);
        view->PaintBox()->update();
    }
}

void TLugeonPage::SetColumnWidths()
{
    const TLugeonTest *test = ActiveTest();
    if (!test)
        return;
    const TLugeonGridColumns c{test->NumFlowReading()};
    // Data columns fitted to their numbers with a margin of 4.
    GridData->FitColumnsToContents(4);
    // A heading that stands over both heading rows wraps between its words:
    // its column is as wide as its longest word (3 px margin each side as
    // the header draws it) where the numbers need less. The German
    // "Manometerdruck" sets the pressure column's width so.
    const QFontMetrics fm = GridData->horizontalHeader()->fontMetrics();
    const auto longestWord = [&](int col) {
        int word = 0;
        for (const QString &w : GridData->Grid().Cells(col, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            word = std::max(word, fm.horizontalAdvance(w));
        return word + 2 * 3 + 2;
    };
    for (int col : {1, c.AverageFlow()})
        GridData->SetColWidth(col, std::max(GridData->ColWidth(col), longestWord(col)));
    int others = GridData->ColWidth(0) + GridData->ColWidth(1) + GridData->ColWidth(c.AverageFlow());
    // The results, their averages in the bold of the last row, and their
    // units in the header's bold font.
    QFont boldFont = GridData->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    const int averages = GridData->Grid().RowCountAll() - 1;
    for (int col : {c.Conduc1(), c.Conduc2(), c.Lugeon()}) {
        GridData->SetColWidth(col, std::max({GridData->ColWidth(col) + 6,
                                             bold.horizontalAdvance(GridData->Grid().Cells(col, averages)) + 2 * 4,
                                             fm.horizontalAdvance(GridData->Grid().Cells(col, 1)) + 2 * 3 + 2}));
        others += GridData->ColWidth(col);
    }
    // The step numbers under their heading, with a margin of 10.
    GridData->SetColWidth(0, std::max(GridData->ColWidth(0), fm.horizontalAdvance(GridData->Grid().Cells(0, 0)) + 2 * 10));
    // The readings' heading spans their columns: together they hold its
    // longest word, and each holds its readings; a wide page shares its
    // room among them, and the heading wraps where they are narrow.
    const int heading = longestWord(c.FirstReading());
    int leastReading = (heading + c.Readings - 1) / std::max(c.Readings, 1);
    for (int j = 0; j < c.Readings; ++j)
        leastReading = std::max(leastReading, GridData->ColWidth(c.FirstReading() + j));
    const int reading = LugeonReadingColumnWidth(GridData->viewport()->width(), others, c.Readings, leastReading);
    for (int j = 0; j < c.Readings; ++j)
        GridData->SetColWidth(c.FirstReading() + j, reading);
    // The headings wrapped at their columns' widths, over at least three
    // rows of steps.
    GridData->FitHeaderToContents();
    GridData->setMinimumHeight(2 * GridData->frameWidth() + GridData->horizontalHeader()->sizeHint().height() +
                               3 * GridData->verticalHeader()->defaultSectionSize() +
                               GridData->horizontalScrollBar()->sizeHint().height());
    // The grid asks for the step and pressure columns and its vertical
    // scroll bar: the page never scrolls sideways for it. A window too
    // narrow even for the columns at their least widths scrolls the grid's
    // columns beside its step numbers.
    const int least = 2 * GridData->frameWidth() + GridData->verticalScrollBar()->sizeHint().width() +
                      GridData->ColWidth(0) + GridData->ColWidth(1);
    if (GridData->minimumWidth() != least)
        GridData->setMinimumWidth(least);
    FitGridHeight();
}

void TLugeonPage::FitGridHeight()
{
    int rows = 0;
    for (int row = 0; row < GridData->model()->rowCount(); ++row)
        rows += GridData->rowHeight(row);
    const bool sideways = GridData->horizontalHeader()->length() > GridData->viewport()->width();
    const int content = 2 * GridData->frameWidth() + GridData->horizontalHeader()->sizeHint().height() + rows +
                        (sideways ? GridData->horizontalScrollBar()->sizeHint().height() : 0);
    // The room below the grid's top edge as the page first shows it.
    const int room = static_cast<QScrollArea *>(FScroll)->viewport()->height() - GridData->mapTo(FBody, QPoint(0, 0)).y();
    const int most = std::max(GridData->minimumHeight(), std::min(content, room));
    if (GridData->maximumHeight() != most)
        GridData->setMaximumHeight(most);
}

void TLugeonPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page's layout has already given the scroll area its new size.
    ArrangeForWidth(FScroll->width());
    // Once the fields above the grid have their new rows.
    QTimer::singleShot(0, this, [this] { FitGridHeight(); });
}

void TLugeonPage::ArrangeForWidth(int room)
{
    const bool stacked = room < StackedBelowWidth;
    if (stacked == FStacked)
        return;
    FStacked = stacked;
    for (int i = 0; i < 4; ++i) {
        FCounts->removeWidget(FCountLabels[i]);
        FCounts->removeWidget(FCountFields[i]);
        // Stacked: one field under the other; else two to a row.
        const int row = stacked ? i : i / 2, col = stacked ? 0 : (i % 2) * 3;
        // The short counts and the date keep their own widths.
        const Qt::Alignment align = (i == 1 || i == 3) ? Qt::AlignLeft : Qt::Alignment();
        FCounts->addWidget(FCountLabels[i], row, col);
        FCounts->addWidget(FCountFields[i], row, col + 1, align);
    }
    for (int i = 0; i < 3; ++i) {
        FDiagrams->removeWidget(FPanels[i]);
        FDiagrams->addWidget(FPanels[i], stacked ? i : 0, stacked ? 0 : i);
        FDiagrams->setColumnStretch(i, stacked && i > 0 ? 0 : 1);
        FDiagrams->setRowStretch(i, !stacked && i > 0 ? 0 : 1);
    }
    if (stacked)
        FBody->setMinimumSize(0, StackedHeight);
    else
        FBody->setMinimumSize(StackedBelowWidth, 600);
}

bool TLugeonPage::eventFilter(QObject *watched, QEvent *event)
{
    // The reading columns share the grid's width.
    if (watched == GridData->viewport() && event->type() == QEvent::Resize)
        SetColumnWidths();
    return QWidget::eventFilter(watched, event);
}

void TLugeonPage::GridDataCellsChanged(const TGridRect &rect)
{
    try {
        std::vector<TRefusedCell> refused;
        if (FLogic.StoreCells(GridData->Grid(), rect, &refused)) {
            FillLugeonResults();
            emit Changed();
        }
        RefuseCells(GridData, refused, [this](int col, int row) { return FLogic.CellField(col, row); });
    } catch (const std::exception &) {
        // The test refused a cell (an index outside its steps): the grid is
        // rebuilt from the test as it stands.
        FillLugeonGrid();
    }
}

void TLugeonPage::CountChanged()
{
    TLugeonTest *test = ActiveTest();
    if (!test)
        return;
    // Typed pressures and readings are dropped only after the user's Yes;
    // Cancel shows the counts kept.
    const QString question = FLogic.CountsQuestion(SpinEditNumSteps->value(), SpinEditNumFlow->value());
    if (!question.isEmpty()
        && Prompts().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes) {
        const QSignalBlocker b1(SpinEditNumSteps), b2(SpinEditNumFlow);
        SpinEditNumSteps->setValue(test->NumPressureSteps());
        SpinEditNumFlow->setValue(test->NumFlowReading());
        return;
    }
    // An interpretation chosen with a button quotes the steps: it is
    // written again from the data that remain.
    const int behaviour = FLogic.InterpretedBehaviour();
    const bool steps = FLogic.SetNumPressureSteps(SpinEditNumSteps->value());
    const bool readings = FLogic.SetNumFlowReading(SpinEditNumFlow->value());
    if (!steps && !readings)
        return;
    if (behaviour >= 0)
        FLogic.Interpret(behaviour);
    emit Changed();
    FillLugeonGrid();
}

void TLugeonPage::DigitsChanged()
{
    bool changed = false;
    changed |= FLogic.SetDigits(TLugeonDigits::Pressure, SEditDigitsPressure->value());
    changed |= FLogic.SetDigits(TLugeonDigits::Flow, SEditDigitsVolume->value());
    changed |= FLogic.SetDigits(TLugeonDigits::Perm1, SEditDigitsConduc1->value());
    changed |= FLogic.SetDigits(TLugeonDigits::Perm2, SEditDigitsCondu2->value());
    changed |= FLogic.SetDigits(TLugeonDigits::Lugeon, SEditDigitsLugeon->value());
    changed |= FLogic.SetDigits(TLugeonDigits::Length, SEditDigitsLength->value());
    changed |= FLogic.SetScientific(1, CBoxSFconduc1->isChecked());
    changed |= FLogic.SetScientific(2, CBoxSFconduc2->isChecked());
    if (!changed)
        return;
    emit Changed();
    FillLugeonGrid();
}

void TLugeonPage::Interpret(int behaviour)
{
    if (!ActiveTest())
        return;
    const QString comment = FLogic.Interpret(behaviour);
    {
        const QSignalBlocker block(MemoLugeonTestInterpretation);
        MemoLugeonTestInterpretation->setPlainText(comment);
    }
    emit Changed();
}
