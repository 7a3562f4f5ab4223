/*
 * Connects the rows of FModel with the widgets of the controls bar, and runs every panel event and
 * menu command through the host's Guarded. BuildAnalysisControlsBar has to run first, because the
 * other methods look panels up by the tags it gives them. From then on SyncAnalysisBar fills the
 * model from the active analysis and the chart, and ShowPanel copies it into the widgets. An edit
 * takes the opposite path: ReadPanel fetches the widget values, FModel checks and writes them, and
 * the rows are filled again so that they show what is in force. Rows are matched by position, so
 * model and widgets must keep the same order.
 */
#include "analysispage/analysis_bar.h"
#include "controls/finish_editor.h"
#include "controls/qt_prompts.h"

#include "app/language.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>

#include "analysis/analysis.h"
#include "analysis/step_analyses.h"
#include "chart/vx_chart.h"
#include "controls/typed_number_check.h"
#include "controls/vx_controlsbar.h"
#include "model/format_float.h"
#include "model/stream_font.h"
#include "platform/prompts.h"
#include "solutions/typecurves.h"

namespace {

// Fonts of the chart the font buttons edit, by row tag; none for others.
TStreamFont *ButtonFont(TVXChart &Chart, int Tag)
{
    // The tags are those the model gives its font rows: 1 and 2 for title and values of the time
    // axis, 3 and 4 for the drawdown axis, 5 for the legend. With nullptr for another tag,
    // OnClickBtnAnalysisPanel does nothing.
    switch (Tag) {
    case 1: return &Chart.TopAxis().CaptionFont();
    case 2: return &Chart.TopAxis().Font();
    case 3: return &Chart.LeftAxis().CaptionFont();
    case 4: return &Chart.LeftAxis().Font();
    case 5: return &Chart.LegendFont();
    default: return nullptr;
    }
}

} // namespace

TAnalysisBarView::TAnalysisBarView(TVXControlsbar *Bar, TAnalysisBarHost Host, QObject *parent)
    : QObject(parent), FBar(Bar), FHost(std::move(Host))
{
    PopupMenuAnalysisBar = new QMenu(FBar);
    Delete4 = PopupMenuAnalysisBar->addAction(QString());
    ConnectCommand(Delete4, this, [this] { FHost.Guarded([this] { Delete4Click(); }); });
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
}

void TAnalysisBarView::RetranslateUi()
{
    Delete4->setText(tr("Delete"));
    // A new bar has the panels' captions and rows in the new language; the
    // analysis shown fills them again.
    FModel = TAnalysisBar();
    // Unlike the other handlers, this one also copes with a host whose ActiveAnalysis is unset.
    // Without an analysis the panels show the defaults of the new model.
    if (TAnalysis *A = FHost.ActiveAnalysis ? FHost.ActiveAnalysis() : nullptr)
        SyncAnalysisBar(A);
    else
        for (const TAnalysisBarPanel &p : FModel.Panels)
            ShowPanel(p, nullptr);
}

void TAnalysisBarView::BuildAnalysisControlsBar()
{
    // Each call adds a full set of panels, so a second call would leave two panels for every tag.
    for (TAnalysisBarPanel &p : FModel.Panels) {
        TVXControlsPanel *panel = FBar->Panels().Add();
        // Set before ShowPanel below, which finds the panel by this tag and returns silently when
        // there is none.
        panel->Tag = p.Tag;
        const int label = TVXControlsPanel::Scale96(p.LabelWidth);
        // The label column keeps its width; the controls take the rest.
        panel->Splitter()->setStretchFactor(0, 0);
        panel->Splitter()->setStretchFactor(1, 1);
        panel->Splitter()->setSizes({label, 1});
        switch (p.Tag) {
        case AnalysisBarPanel::ModelAssumptions:
            panel->OnValueChanged = [this](TVXControlsPanel *P, void *) {
                FHost.Guarded([&] { OnChangeModelAssPanel(P); });
            };
            break;
        case AnalysisBarPanel::Typecurves:
            panel->OnButtonClicked = [this](void *O, int Tag) {
                FHost.Guarded([&] { OnClickBtnTypecurvePanel(O, Tag); });
            };
            break;
        default:
            panel->OnValueChanged = [this](TVXControlsPanel *P, void *) {
                FHost.Guarded([&] { OnChangeAnalysisPanel(P); });
            };
            // The button of the Display panel has tag 1, like the title font button of the time
            // axis, so the two need separate handlers: one opens the derivative settings, the
            // other a font.
            if (p.Tag == AnalysisBarPanel::Display)
                panel->OnButtonClicked = [this](void *, int Tag) { FHost.Guarded([&] { OnClickBtnViewPanel(Tag); }); };
            else
                panel->OnButtonClicked = [this](void *, int Tag) {
                    FHost.Guarded([&] { OnClickBtnAnalysisPanel(Tag); });
                };
        }
        ShowPanel(p, nullptr);
        panel->SetExpanded(true);
    }
    FBar->OrderPanels();
}

void TAnalysisBarView::SetupTypecurveRow(int Index, TAnalysisBarRow &R)
{
    TVXControlsPanel *panel = FBar->GetTaggedPanel(AnalysisBarPanel::Typecurves);
    TVXCtrlRow *row = panel->CtrlRows().Items(Index);
    row->SetupRow(R.Type, R.Caption, R.Hint, R.Text);
    row->Tag = R.Tag;
    row->ItemObject = R.Object;
    QLabel *label = row->CtrlLabel();
    // ShowPanel reuses row widgets, so this runs again for the same label. The custom policy marks
    // a label that is already connected; without the check each refresh would add a connection and
    // one click would run the popup several times.
    if (R.Object && label->contextMenuPolicy() != Qt::CustomContextMenu) {
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        // Captures the label and not the curve: after a deletion the same row may stand for
        // another curve, so the curve is looked up when the menu opens.
        connect(label, &QWidget::customContextMenuRequested, this, [this, label](const QPoint &pos) {
            OnContextPopupTypeCurve(label);
            PopupMenuAnalysisBar->popup(label->mapToGlobal(pos));
        });
    } else if (!R.Object) {
        // A row without a curve, such as "Add type curve...", gets no Delete menu. Resetting the
        // policy also lets the branch above connect again if the row later holds a curve.
        label->setContextMenuPolicy(Qt::DefaultContextMenu);
        label->disconnect(this);
    }
}

void TAnalysisBarView::ShowPanel(const TAnalysisBarPanel &P, TAnalysis *A)
{
    TVXControlsPanel *panel = FBar->GetTaggedPanel(P.Tag);
    if (!panel)
        return;
    panel->Header()->setText(P.Caption);
    panel->SetVisible(P.Visible);
    panel->ConnectToObject(nullptr);
    TVXCtrlRows &rows = panel->CtrlRows();
    // Rows are added and removed at the end only, and the rest are set up anew in place. With
    // three curves there are four rows; deleting the first curve drops the fourth row and moves
    // the other two curves up by one.
    while (rows.Count() > int(P.Rows.size()))
        rows.Delete(rows.Count() - 1);
    while (rows.Count() < int(P.Rows.size()))
        rows.Add();
    for (int i = 0; i < rows.Count(); ++i) {
        const TAnalysisBarRow &r = P.Rows[size_t(i)];
        TVXCtrlRow *row = rows.Items(i);
        switch (r.Type) {
        case TControlType::ctCheckBox: row->SetupRow(r.Type, r.Caption, r.Hint, r.Checked); break;
        case TControlType::ctColorBox: row->SetupRow(r.Type, r.Caption, r.Hint, r.Color); break;
        case TControlType::ctCombolist: row->SetupRow(r.Type, r.Caption, r.Hint, r.Text, &r.Items); break;
        default:
            if (P.Tag == AnalysisBarPanel::Typecurves)
                SetupTypecurveRow(i, const_cast<TAnalysisBarRow &>(r));
            else
                row->SetupRow(r.Type, r.Caption, r.Hint, r.Text);
        }
        row->Tag = r.Tag;
        row->SetVisible(r.Visible);
        if (!r.Rule.empty() && row->Control())
            SetFieldRule(row->Control(), r.Rule);
        // Row 8 of the Display panel is the threshold discharge; the same index is used in the
        // model's Display rows and in OnChangeAnalysisPanel.
        if (P.Tag == AnalysisBarPanel::Display && i == 8)
            WatchThresholdRow(panel, row);
    }
    panel->SortControls();
    if (P.Tag != AnalysisBarPanel::Typecurves)
        panel->ConnectToObject(A);
}

// The threshold discharge is handed over on Return or on leaving the row;
// a text that cannot be taken is refused then, with a message, and the row
// shows the discharge held again.
void TAnalysisBarView::WatchThresholdRow(TVXControlsPanel *Panel, TVXCtrlRow *Row)
{
    auto *edit = qobject_cast<QLineEdit *>(Row->Control());
    // The property marks an edit that is already watched, since ShowPanel comes here at each
    // refresh and a second connection would handle every editingFinished twice.
    if (!edit || edit->property("ravelinThresholdWatched").toBool())
        return;
    edit->setProperty("ravelinThresholdWatched", true);
    connect(edit, &QLineEdit::editingFinished, this, [this, Panel, edit] {
        auto *efficiency = dynamic_cast<TWellEfficiency *>(FHost.ActiveAnalysis());
        // Compared with the same ShortestText that fills the row, so leaving an unedited row
        // writes nothing. After a refusal the row shows the held value again, and a further
        // editingFinished does not repeat the message.
        if (efficiency && edit->isVisible() && edit->text() != ShortestText(efficiency->ThresholdQ()))
            FHost.Guarded([&] { OnChangeAnalysisPanel(Panel); });
        // Leaving the row ends the typing, whether or not a value was taken; the next typing then
        // remembers the discharge in force at its own start.
        FModel.ThresholdBeforeTyping.reset();
    });
}

void TAnalysisBarView::ReadPanel(TAnalysisBarPanel &P)
{
    TVXControlsPanel *panel = FBar->GetTaggedPanel(P.Tag);
    if (!panel)
        return;
    const TVXCtrlRows &rows = panel->CtrlRows();
    // Bounded by both counts, so a panel whose widgets and model rows differ in number is read
    // only as far as they match.
    for (int i = 0; i < rows.Count() && i < int(P.Rows.size()); ++i) {
        TAnalysisBarRow &r = P.Rows[size_t(i)];
        const TVXCtrlRow *row = rows.Items(i);
        switch (r.Type) {
        case TControlType::ctCheckBox: r.Checked = row->AsBoolean(); break;
        case TControlType::ctColorBox: r.Color = row->AsColor(); break;
        case TControlType::ctCombolist: r.SetItemIndex(row->AsItemIndex()); break;
        default: r.Text = row->AsString();
        }
    }
}

void TAnalysisBarView::SyncAnalysisBar(TAnalysis *A)
{
    if (!A)
        return;
    // No repaint while the rows change, also when filling fails.
    FBar->setUpdatesEnabled(false);
    struct TRelease {
        TVXControlsbar *Bar;
        ~TRelease() { Bar->setUpdatesEnabled(true); }
    } release{FBar};
    FModel.Fill(A, FHost.Chart());
    for (int tag : {AnalysisBarPanel::TimeAxis, AnalysisBarPanel::ModelAssumptions, AnalysisBarPanel::DrawdownAxis,
                    AnalysisBarPanel::Diagram, AnalysisBarPanel::DischargeAxis, AnalysisBarPanel::Display,
                    AnalysisBarPanel::Typecurves}) {
        const TAnalysisBarPanel *p = FModel.Panel(tag);
        TVXControlsPanel *panel = FBar->GetTaggedPanel(tag);
        if (!p || !panel)
            continue;
        // For a hidden panel the model may skip filling the rows, as it does for the discharge
        // axis, so they may belong to an earlier analysis and are not copied.
        if (p->Visible)
            ShowPanel(*p, A);
        else
            panel->SetVisible(false);
    }
}

void TAnalysisBarView::Redraw(TAnalysis *A)
{
    FHost.LayoutChart();
    FHost.StoreChart(A);
}

void TAnalysisBarView::OnChangeAnalysisPanel(TVXControlsPanel *Panel)
{
    TAnalysis *A = FHost.ActiveAnalysis();
    TAnalysisBarPanel *p = FModel.Panel(Panel->Tag);
    if (!A || !p)
        return;
    ReadPanel(*p);
    // A row still typed into (the threshold row) waits with its refusal
    // until it is left.
    const TVXCtrlRows &rows = Panel->CtrlRows();
    // While this is set, ChangeDisplay keeps an unfinished text such as "0." without a message. It
    // is cleared right after the call so that later changes are checked in full.
    FModel.Typing = Panel->Tag == AnalysisBarPanel::Display && rows.Count() > 8 && rows.Items(8)->Typing();
    FModel.ChartRoom = FHost.ChartRoom ? FHost.ChartRoom() : QSize();
    const TAnalysisBarResult result = FModel.ChangeAnalysisPanel(Panel->Tag, A, FHost.Chart());
    FModel.Typing = false;
    if (!FModel.Problem.isEmpty()) {
        // Refused: nothing was written, and every row shows the value in
        // force again, read from the analysis (the rows as read from the
        // panel do not hold the font buttons' names).
        const QString problem = FModel.Problem;
        FModel.Fill(A, FHost.Chart());
        ShowPanel(*p, A);
        // The chart shows the value held again, not one typed on the way
        // ("8" of a refused "8,5").
        FHost.LayoutChart();
        const TMessageOwner owner(Panel->Header());
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // Refusals have returned above, so None here means a panel that ChangeAnalysisPanel does not
    // handle.
    if (result == TAnalysisBarResult::None)
        return;
    if (result == TAnalysisBarResult::Resync) {
        // The discharge diagram came or went.
        FHost.StoreChart(A);
        // Comes after StoreChart, so the analysis already holds the chart settings ChangeDisplay
        // made, such as the split ratio of 0.7 when the discharge diagram is switched on.
        FHost.SyncAnalysisControls(A);
    } else {
        // The rows show the values in force: a text that did not convert
        // gives way to the value kept (or to "Auto"). The row being typed
        // into keeps the typed text until the user leaves it.
        FModel.Fill(A, FHost.Chart());
        ShowPanel(*p, A);
    }
    if (TAnalysisBarPanel *q = FModel.Panel(AnalysisBarPanel::DischargeAxis))
        if (TVXControlsPanel *panel = FBar->GetTaggedPanel(q->Tag))
            panel->SetVisible(q->Visible);
    Redraw(A);
    if (!FModel.Notice.isEmpty()) {
        const QString notice = FModel.Notice;
        FModel.Notice.clear();
        const TMessageOwner owner(Panel->Header());
        Prompts().MessageDlg(notice, TMsgDlgType::mtInformation, TMsgDlgButtons(mbOK));
    }
}

void TAnalysisBarView::OnChangeModelAssPanel(TVXControlsPanel *Panel)
{
    TAnalysis *A = FHost.ActiveAnalysis();
    TAnalysisBarPanel *p = FModel.Panel(Panel->Tag);
    if (!A || !p)
        return;
    ReadPanel(*p);
    QString message;
    if (FModel.ChangeModelAssumptions(A, message) == TAnalysisBarResult::None)
        return;
    // A message is no refusal here: when the well data do not allow partial penetration, the model
    // has already written the assumptions with full penetration. The sync below then brings the
    // rows in line.
    if (!message.isEmpty())
        Prompts().MessageDlg(message, TMsgDlgType::mtError, TMsgDlgButtons(mbOK));
    FHost.SyncAnalysisControls(A);
}

void TAnalysisBarView::OnClickBtnAnalysisPanel(int Tag)
{
    TAnalysis *A = FHost.ActiveAnalysis();
    TStreamFont *font = A ? ButtonFont(FHost.Chart(), Tag) : nullptr;
    if (!font)
        return;
    if (font->Edit() != mrOk)
        return;
    // The button of the font shows its new name.
    for (TAnalysisBarPanel &p : FModel.Panels)
        for (TAnalysisBarRow &r : p.Rows)
            if (r.Type == TControlType::ctButton && r.Tag == Tag && p.Tag != AnalysisBarPanel::Display &&
                p.Tag != AnalysisBarPanel::Typecurves) {
                // Display and Typecurves are left out because their buttons also use tag 1; a new
                // title font for the time axis would otherwise put its name on "Derivative..." and
                // "Add type curve...".
                r.Text = font->FontName();
                ShowPanel(p, A);
            }
    Redraw(A);
}

void TAnalysisBarView::OnClickBtnViewPanel(int Tag)
{
    if (Tag == 1)
        FHost.AnalysisDerivative();
}

void TAnalysisBarView::OnClickBtnTypecurvePanel(void *ChangedObject, int Tag)
{
    if (Tag == 1) {
        FHost.AddTypecurve();
        return;
    }
    // A static_cast from void checks nothing, so the row's ItemObject must be a TTypecurve or
    // null.
    if (auto *curve = static_cast<TTypecurve *>(ChangedObject))
        curve->Edit([this](TObject *Sender) { FHost.Guarded([&] { TypeCurveUpdateAdd(Sender); }); });
}

void TAnalysisBarView::OnContextPopupTypeCurve(QLabel *Label)
{
    // Cleared first, so that a label found in no row leaves Delete disabled instead of acting on
    // the curve of an earlier popup.
    ItemToDelete = nullptr;
    if (TVXControlsPanel *panel = FBar->GetTaggedPanel(AnalysisBarPanel::Typecurves))
        for (int i = 0; i < panel->CtrlRows().Count(); ++i)
            if (panel->CtrlRows().Items(i)->CtrlLabel() == Label)
                ItemToDelete = static_cast<TTypecurve *>(panel->CtrlRows().Items(i)->ItemObject);
    Delete4->setEnabled(ItemToDelete != nullptr);
}

void TAnalysisBarView::Delete4Click()
{
    TAnalysis *A = FHost.ActiveAnalysis();
    TTypecurve *curve = std::exchange(ItemToDelete, nullptr);
    // The list or the active analysis may have changed since the menu opened, so the curve must
    // still be in the current list. The exchange above makes sure the pointer is not used a second
    // time.
    if (!A || !curve || !A->TypecurveList() || A->TypecurveList()->IndexOf(curve) < 0)
        return;
    FHost.SetChanged();
    A->TypecurveList()->Remove(curve);
    FHost.SyncAnalysisControls(A);
}

void TAnalysisBarView::TypeCurveUpdateAdd(TObject *Sender)
{
    TAnalysisBarPanel *p = FModel.Panel(AnalysisBarPanel::Typecurves);
    if (auto *curve = dynamic_cast<TTypecurve *>(Sender); curve && p) {
        // The search starts after row 0, the "Add type curve..." row, which the model always
        // keeps. A curve that is already listed has its row replaced; a new one is appended.
        auto it = std::find_if(p->Rows.begin() + 1, p->Rows.end(), [&](const auto &r) { return r.Object == curve; });
        if (it == p->Rows.end())
            it = p->Rows.insert(p->Rows.end(), TAnalysisBarRow{});
        *it = TypecurveRow(curve);
        ShowPanel(*p, nullptr);
    }
    // Runs for any sender, so the chart is redrawn even when no row changed.
    FHost.LayoutChart();
}
