#include "mappage/map_page.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/language.h"
#include "controls/vx_controlsbar.h"
#include "model/project.h"

TMapPageView::TMapPageView(TMapPageHooks hooks, std::function<void(const std::function<void()> &)> guarded,
                           QWidget *parent)
    : QWidget(parent), FLogic(std::move(hooks)), FGuarded(std::move(guarded))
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
    CLBTestsInMap->setMaximumHeight(100);
    leftLayout->addWidget(CLBTestsInMap);
    BarMap = new TVXControlsbar(left);
    BarMap->setObjectName(QStringLiteral("BarMap"));
    leftLayout->addWidget(BarMap, 1);
    left->setMinimumWidth(230);

    // The right side: the map's tool bar over the scroll box with the map.
    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    ToolbarMap = new QToolBar(right);
    ToolbarMap->setObjectName(QStringLiteral("ToolbarMap"));
    rightLayout->addWidget(ToolbarMap);
    ScrollBoxMap = new QScrollArea(right);
    ScrollBoxMap->setObjectName(QStringLiteral("ScrollBoxMap"));
    ScrollBoxMap->setBackgroundRole(QPalette::Dark);
    PaintBoxMap = new QWidget;
    PaintBoxMap->setObjectName(QStringLiteral("PaintBoxMap"));
    PaintBoxMap->setContextMenuPolicy(Qt::CustomContextMenu);
    ScrollBoxMap->setWidget(PaintBoxMap);
    rightLayout->addWidget(ScrollBoxMap, 1);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 800});

    PopupMenuMap = new QMenu(this);
    PopupMenuMap->setObjectName(QStringLiteral("PopupMenuMap"));
    ExportGrid = PopupMenuMap->addAction(QString());
    ExportGrid->setObjectName(QStringLiteral("ExportGrid"));
    connect(PopupMenuMap, &QMenu::aboutToShow, this, [this] { PopupMenuMapPopup(); });
    connect(PaintBoxMap, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenuMap->popup(PaintBoxMap->mapToGlobal(pos)); });

    connect(CLBTestsInMap, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (FFilling)
            return;
        FGuarded([&] { FLogic.CLBTestsInMapClickCheck(CLBTestsInMap->row(item), item->checkState() == Qt::Checked); });
    });

    BuildMapControlsBar();
    RetranslateUi();
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TMapPageView::RetranslateUi()
{
    AdvPanelTestsInMap->setText(QStringLiteral("<b>%1</b>").arg(tr("Display wells from").toHtmlEscaped()));
    PaintBoxMap->setToolTip(tr("Drag map using the mouse wheel to set origin"));
    ExportGrid->setText(tr("Export Grid..."));
    // The rows in the new language, with the project's values again.
    FLogic.BuildPanels();
    if (FLogic.Project())
        FLogic.ShowMapSettings();
    for (const TMapBarPanel &p : FLogic.Panels)
        ShowPanel(p.Tag);
}

void TMapPageView::BuildMapControlsBar()
{
    for (const TMapBarPanel &p : FLogic.Panels) {
        TVXControlsPanel *panel = BarMap->Panels().Add();
        panel->Tag = p.Tag;
        // The label column keeps its width; the controls take the rest.
        panel->Splitter()->setStretchFactor(0, 0);
        panel->Splitter()->setStretchFactor(1, 1);
        panel->OnValueChanged = [this](TVXControlsPanel *changed, void *) { OnChangeMapPanel(changed); };
        if (p.Tag >= MapBarPanel::Appearance)
            panel->OnButtonClicked = [this](void *, int tag) { OnClickBtnMapPanel(tag); };
        ShowPanel(p.Tag);
        // The design width, or more where a caption would be cut off in the
        // font in use.
        int label = TVXControlsPanel::Scale96(p.LabelWidth);
        for (int i = 0; i < panel->CtrlRows().Count(); ++i)
            label = std::max(label, panel->CtrlRows().Items(i)->CtrlLabel()->sizeHint().width() + 20);
        panel->Splitter()->setSizes({label, 1});
        panel->SetExpanded(p.Expanded);
    }
    BarMap->OrderPanels();
}

void TMapPageView::ShowPanel(int tag)
{
    TVXControlsPanel *panel = BarMap->GetTaggedPanel(tag);
    if (!panel)
        return;
    const TMapBarPanel &p = FLogic.Panel(tag);
    panel->Header()->setText(p.Caption);
    panel->ConnectToObject(nullptr);
    TVXCtrlRows &rows = panel->CtrlRows();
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
    }
    panel->SortControls();
    // Connected only to a project: without one the rows report nothing.
    panel->ConnectToObject(FLogic.Project());
}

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
        case TControlType::ctButton: break;
        default: r.Text = row->AsString();
        }
    }
}

void TMapPageView::ShowMapSettings()
{
    FGuarded([this] {
        FLogic.ShowMapSettings();
        FillTestsList();
        for (const TMapBarPanel &p : FLogic.Panels)
            ShowPanel(p.Tag);
    });
}

void TMapPageView::ShowMapOrigin(double dx, double dy)
{
    FLogic.ShowMapOrigin(dx, dy);
    ShowPanel(MapBarPanel::Coordinates);
}

void TMapPageView::Clear()
{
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
        ReadPanel(tag);
        FLogic.OnChangeMapPanel(tag);
        // The rows are written while the row's own event runs: later, once
        // the control has finished reporting.
        QMetaObject::invokeMethod(this, [this, tag] { ShowPanel(tag); }, Qt::QueuedConnection);
    });
}

void TMapPageView::OnClickBtnMapPanel(int tag)
{
    FGuarded([&] {
        FLogic.OnClickBtnMapPanel(tag);
        if (tag == MapBarButton::Font)
            ShowPanel(MapBarPanel::Appearance);
    });
}

void TMapPageView::FillTestsList()
{
    FFilling = true;
    CLBTestsInMap->clear();
    for (const TMapPage::TTestItem &t : FLogic.TestItems) {
        auto *item = new QListWidgetItem(t.Name, CLBTestsInMap);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(t.Checked ? Qt::Checked : Qt::Unchecked);
    }
    FFilling = false;
}

void TMapPageView::PopupMenuMapPopup() { ExportGrid->setEnabled(FLogic.ExportGridEnabled()); }
