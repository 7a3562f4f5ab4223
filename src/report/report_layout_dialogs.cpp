/*
 * Lets the user edit the stored layouts of the printed reports in modal dialogs. An Edit function
 * reads a layout from the settings and hands it to RunLayoutDialog, which fills the dialog with
 * SetLayout, runs it, and on OK takes Layout() back, writes it to the settings and saves them. The
 * dialogs thus work on copies, and a cancel leaves the settings as they were. Two of the dialog
 * classes serve two reports each and carry the report's identity through from SetLayout to Layout.
 * The Lugeon dialog also knows the room on the paper: it shows values fitted to it but hands back
 * the unfitted ones the user did not touch.
 */
#include "report/report_layout_dialogs.h"
#include "controls/typed_number_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>
#include <functional>

#include "controls/frames_ok_cancel.h"
#include "model/preferences.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"

namespace {

// The dialog's contents above the OK/Cancel frame.
QVBoxLayout *MainLayout(QDialog *dialog, TFrameOKCancel *&frame)
{
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *contents = new QVBoxLayout;
    contents->setContentsMargins(11, 11, 11, 11);
    // The stretch gives the contents all extra height, so the button frame stays at its own height
    // at the bottom edge.
    outer->addLayout(contents, 1);
    frame = new TFrameOKCancel(dialog);
    outer->addWidget(frame);
    return contents;
}

// The box is created without a parent; the layout gives it to the widget it is installed on, which
// then owns and deletes it. The pointer returned is for access only.
QCheckBox *AddCheckBox(QLayout *layout, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}

// Shows the dialog filled from layout; on OK writes its controls into the
// settings and saves them.
template <class TDialog, class TLayout> bool RunLayoutDialog(const TLayout &layout,
                                                              const std::function<void(TDialog &)> &prepare = {})
{
    TDialog dialog(QApplication::activeWindow());
    // Replaces what the dialog's constructor loaded. The layout given here is also the one a later
    // SetRoom in prepare fits to the paper.
    dialog.SetLayout(layout);
    if (prepare)
        prepare(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Runs before the save, so the settings in memory already hold the new layout when
    // SavePreferences throws. A false result therefore means either a cancel or a failed save, and
    // only the latter shows a message.
    dialog.Layout().ToSettings();
    try {
        SavePreferences();
        return true;
    } catch (const Exception &e) {
        ShowMessage(e.Message());
    } catch (const std::exception &e) {
        ShowMessage(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------

TDlgWellReportLayout::TDlgWellReportLayout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgWellReportLayout"));
    auto *contents = MainLayout(this, FrameOKCancel1);
    GroupBox1 = new QGroupBox(this);
    auto *group = new QVBoxLayout(GroupBox1);
    // The caption depends on the report, so SetLayout sets it.
    CBoxPrintImage = AddCheckBox(group, "CBoxPrintImage", QString());
    group->addSpacing(6);
    group->addWidget(new QLabel(tr("Columns")));
    LBColumns = new QListWidget;
    LBColumns->setObjectName(QStringLiteral("LBColumns"));
    // Not needed, as SetLayout makes the list at least as wide as its widest item.
    LBColumns->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    group->addWidget(LBColumns, 1);
    contents->addWidget(GroupBox1);
    resize(340, 400);
    // Must come last, since it writes into the controls created above. RunLayoutDialog calls
    // SetLayout again with the layout of the report wanted.
    SetLayout(TColumnsLayout::FromSettings(TColumnsLayout::Wells));
}

void TDlgWellReportLayout::SetLayout(const TColumnsLayout &layout)
{
    // No control shows which report is edited. It is kept here so that Layout() returns it and the
    // values go back to the same report's settings.
    FReport = layout.Report;
    setWindowTitle(layout.Caption());
    GroupBox1->setTitle(layout.GroupCaption());
    CBoxPrintImage->setText(layout.OptionCaption());
    CBoxPrintImage->setChecked(layout.Option);
    // SetLayout runs more than once on a dialog; without this the items would be appended a second
    // time.
    LBColumns->clear();
    const QStringList items = layout.Items();
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QListWidgetItem(items.at(i), LBColumns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Checked may be shorter than the list of items: with 5 items and 3 flags, items 3 and 4
        // (counted from 0) start unchecked.
        const bool checked = i < int(layout.Checked.size()) && layout.Checked[i];
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // The few columns stay visible without scrolling at the smallest size.
    const int frame = 2 * LBColumns->frameWidth();
    // The height takes the first row's height for each row: 12 rows of 18 pixels and a frame of 1
    // pixel give 12 × 18 + 2 = 218.
    LBColumns->setMinimumSize(LBColumns->sizeHintForColumn(0) + frame,
                              LBColumns->count() * LBColumns->sizeHintForRow(0) + frame);
}

// Checked gets one flag per list row in the order of Items(), so an index means the same column in
// both directions, and a list of flags that came in too short goes back at full length.
TColumnsLayout TDlgWellReportLayout::Layout() const
{
    TColumnsLayout layout;
    layout.Report = FReport;
    layout.Option = CBoxPrintImage->isChecked();
    for (int i = 0; i < LBColumns->count(); ++i)
        layout.Checked.push_back(LBColumns->item(i)->checkState() == Qt::Checked);
    return layout;
}

// ---------------------------------------------------------------------------

TDlgAnalysisReportLayout::TDlgAnalysisReportLayout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgAnalysisReportLayout"));
    setWindowTitle(tr("Analysis report settings"));
    auto *contents = MainLayout(this, FrameOKCancel1);
    auto *groupBox = new QGroupBox(tr("Customize analysis report layout"), this);
    auto *group = new QVBoxLayout(groupBox);
    CBoxPrintPWDistance =
        AddCheckBox(group, "CBoxPrintPWDistance", tr("Print radius as radial distance for pumping well"));
    CBHideStorativity = AddCheckBox(group, "CBHideStorativity", tr("Hide storativity for pumping well"));
    contents->addWidget(groupBox);
    contents->addStretch(1);
    SetLayout(TAnalysisLayout::FromSettings());
}

void TDlgAnalysisReportLayout::SetLayout(const TAnalysisLayout &layout)
{
    CBoxPrintPWDistance->setChecked(layout.PrintPWDistance);
    CBHideStorativity->setChecked(layout.HideStorativity);
}

TAnalysisLayout TDlgAnalysisReportLayout::Layout() const
{
    // The values are matched by position. Their order must follow the members of TAnalysisLayout,
    // because two swapped bools would still compile.
    return {CBoxPrintPWDistance->isChecked(), CBHideStorativity->isChecked()};
}

// ---------------------------------------------------------------------------

TDlgTrendReportLayout::TDlgTrendReportLayout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgTrendReportLayout"));
    auto *contents = MainLayout(this, FrameOKCancel1);
    GroupBox1 = new QGroupBox(this);
    auto *group = new QVBoxLayout(GroupBox1);
    CBoxPrinttTest = AddCheckBox(group, "CBoxPrinttTest", tr("Print t-Test results"));
    CBoxPrintDiagram = AddCheckBox(group, "CBoxPrintDiagram", tr("Print diagram"));
    RadioGroup1 = new QGroupBox(tr("Data columns"));
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radios = new QVBoxLayout(RadioGroup1);
    // The two buttons exclude each other because they end up with the same parent, RadioGroup1.
    RBOneColumn = new QRadioButton(QStringLiteral("1"));
    RBTwoColumns = new QRadioButton(QStringLiteral("2"));
    radios->addWidget(RBOneColumn);
    radios->addWidget(RBTwoColumns);
    group->addWidget(RadioGroup1);
    contents->addWidget(GroupBox1);
    contents->addStretch(1);
    SetLayout(TTrendLayout::FromSettings(TTrendLayout::Trend));
}

void TDlgTrendReportLayout::SetLayout(const TTrendLayout &layout)
{
    FReport = layout.Report;
    setWindowTitle(layout.Caption());
    GroupBox1->setTitle(layout.GroupCaption());
    // The box is hidden, not left out, for a report without a t-test: it still holds the value set
    // below, so Layout() returns it unchanged.
    CBoxPrinttTest->setVisible(layout.ShowsTTest());
    CBoxPrinttTest->setChecked(layout.TTest);
    CBoxPrintDiagram->setChecked(layout.Diagram);
    (layout.DataColumns == 1 ? RBOneColumn : RBTwoColumns)->setChecked(true);
}

TTrendLayout TDlgTrendReportLayout::Layout() const
{
    TTrendLayout layout;
    layout.Report = FReport;
    layout.TTest = CBoxPrinttTest->isChecked();
    layout.Diagram = CBoxPrintDiagram->isChecked();
    // Only 1 and 2 can come back. SetLayout shows a value other than 1 as two columns, so a 3
    // would return as 2.
    layout.DataColumns = RBOneColumn->isChecked() ? 1 : 2;
    return layout;
}

// ---------------------------------------------------------------------------

TLayoutWDSummaryReport::TLayoutWDSummaryReport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LayoutWDSummaryReport"));
    setWindowTitle(tr("Lugeon Tests Summary Report"));
    auto *contents = MainLayout(this, FrameOKCancel1);
    auto *form = new QFormLayout;
    // Each field takes the range of the settings key it writes (held in
    // 0.1 mm, shown in mm): what the dialog takes the settings take.
    const auto addSpin = [&](const char *name, const QString &label, std::string_view rule) {
        auto *spin = new QSpinBox;
        spin->setObjectName(QLatin1String(name));
        SetSpinRule(spin, rule, 10);
        form->addRow(label, spin);
        return spin;
    };
    EdtCol1 = addSpin("EdtCol1", tr("Width of column \"Test Interval\" [mm]"), "report.lugeonColumn1");
    EdtCol3 = addSpin("EdtCol3", tr("Width of column \"Result\" [mm]"), "report.lugeonColumn3");
    EdtRowHeight = addSpin("EdtRowHeight", tr("Row height [mm]"), "report.lugeonRowHeight");
    contents->addLayout(form);
    contents->addSpacing(4);
    contents->addWidget(new QLabel(tr("The remaining space is used by the graphs.")));
    contents->addSpacing(8);
    contents->addWidget(new QLabel(tr("Check the graphs that should appear:")));
    CBoxLugeons = AddCheckBox(contents, "CBoxLugeons", tr("Lugeons"));
    CBoxFlowP = AddCheckBox(contents, "CBoxFlowP", tr("Flow vs. Pressure"));
    CBoxP = AddCheckBox(contents, "CBoxP", tr("Pressure"));
    contents->addSpacing(8);
    // The translated text is escaped because the label reads it as rich text, where a character
    // such as & or < would be taken for markup.
    Label6 = new QLabel(QStringLiteral("<a href=\"restore\">%1</a>").arg(tr("Restore factory settings").toHtmlEscaped()));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    contents->addWidget(Label6);
    contents->addStretch(1);
    // Calls Show and not SetLayout, so FGiven and FShown stay and Layout() treats the restored
    // values like typed ones. FRoom is read at the click, and nothing is stored before OK.
    connect(Label6, &QLabel::linkActivated, this, [this] { Show(TLugeonSummaryLayout().FittedTo(FRoom)); });
    SetLayout(TLugeonSummaryLayout::FromSettings());
}

// Writes the controls alone. FGiven and FShown, against which Layout() compares, are the business
// of SetLayout.
void TLayoutWDSummaryReport::Show(const TLugeonSummaryLayout &layout)
{
    EdtCol1->setValue(layout.Col1);
    EdtCol3->setValue(layout.Col3);
    EdtRowHeight->setValue(layout.RowHeight);
    CBoxLugeons->setChecked(layout.Lugeons);
    CBoxFlowP->setChecked(layout.FlowP);
    CBoxP->setChecked(layout.Pressure);
}

void TLayoutWDSummaryReport::SetLayout(const TLugeonSummaryLayout &layout)
{
    FGiven = layout;
    FShown = layout.FittedTo(FRoom);
    Show(FShown);
}

// Fits again from FGiven, not from the values on show, so a narrow room followed by a wider one
// loses nothing. It overwrites edits already made in the controls, hence the call before the
// dialog is run.
void TLayoutWDSummaryReport::SetRoom(const TLugeonSummaryRoom &room)
{
    FRoom = room;
    SetLayout(FGiven);
}

void TLayoutWDSummaryReport::accept()
{
    // What the controls show is what the page draws on this paper.
    const TLugeonSummaryLayout layout = Shown();
    // A layout that is refused keeps the dialog open; QDialog::accept, which ends it, is reached
    // only with an empty refusal.
    const QString refusal = layout.Refusal(FRoom);
    if (refusal.isEmpty()) {
        QDialog::accept();
        return;
    }
    ShowMessage(refusal);
    // The field the refusal names first.
    using L = TLugeonSummaryLayout;
    // Row height is the field unless a column is at fault. A Col1 out of its range wins over Col3.
    // The width test adds up millimetres and compares in 0.1 mm: with columns of 40 and 50 and
    // three graphs of, say, at least 40, (40 + 50 + 120) × 10 = 2100 exceeds a room of 1800, and
    // Col1 is chosen.
    QSpinBox *field = EdtRowHeight;
    if (layout.Col3 < L::MinColumn || layout.Col3 > L::MaxCol3)
        field = EdtCol3;
    if (layout.Col1 < L::MinColumn || layout.Col1 > L::MaxCol1 ||
        (field == EdtRowHeight && (layout.Col1 + layout.Col3 + layout.Graphs() * L::MinGraphWidth) * 10 > FRoom.Width))
        field = EdtCol1;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

TLugeonSummaryLayout TLayoutWDSummaryReport::Shown() const
{
    TLugeonSummaryLayout layout;
    layout.Col1 = EdtCol1->value();
    layout.Col3 = EdtCol3->value();
    layout.RowHeight = EdtRowHeight->value();
    layout.Lugeons = CBoxLugeons->isChecked();
    layout.FlowP = CBoxFlowP->isChecked();
    layout.Pressure = CBoxP->isChecked();
    return layout;
}

TLugeonSummaryLayout TLayoutWDSummaryReport::Layout() const
{
    // A control still showing what the dialog put there keeps the value it
    // was given: the fitting to the paper in use is the page's drawing, not
    // a change of the stored layout.
    const TLugeonSummaryLayout shown = Shown();
    TLugeonSummaryLayout layout = FGiven;
    // Example: a stored width of 80 is shown as 60 on a narrow paper. Left at 60, it stays stored
    // as 80; changed to 55, it becomes 55.
    const auto take = [](auto &stored, auto now, auto before) {
        if (now != before)
            stored = now;
    };
    // Each field is judged by itself, so a new row height leaves the stored columns alone. A field
    // added to the layout needs a line here as well as in Show and Shown, or its edits are
    // dropped.
    take(layout.Col1, shown.Col1, FShown.Col1);
    take(layout.Col3, shown.Col3, FShown.Col3);
    take(layout.RowHeight, shown.RowHeight, FShown.RowHeight);
    take(layout.Lugeons, shown.Lugeons, FShown.Lugeons);
    take(layout.FlowP, shown.FlowP, FShown.FlowP);
    take(layout.Pressure, shown.Pressure, FShown.Pressure);
    return layout;
}

// ---------------------------------------------------------------------------

bool EditWellReportLayout()
{
    return RunLayoutDialog<TDlgWellReportLayout>(TColumnsLayout::FromSettings(TColumnsLayout::Wells));
}

bool EditAnalysesResultsLayout()
{
    // The wells dialog again; the layout's Report supplies the other captions and items.
    return RunLayoutDialog<TDlgWellReportLayout>(TColumnsLayout::FromSettings(TColumnsLayout::AnalysesResults));
}

bool EditAnalysisReportLayout()
{
    return RunLayoutDialog<TDlgAnalysisReportLayout>(TAnalysisLayout::FromSettings());
}

bool EditLugeonSummaryLayout(const TLugeonSummaryRoom &room)
{
    // The room is captured by reference, which holds because the callback runs before this call
    // returns.
    return RunLayoutDialog<TLayoutWDSummaryReport>(TLugeonSummaryLayout::FromSettings(),
                                                   std::function<void(TLayoutWDSummaryReport &)>(
                                                       [&room](TLayoutWDSummaryReport &dialog) { dialog.SetRoom(room); }));
}

bool EditTrendReportLayout()
{
    return RunLayoutDialog<TDlgTrendReportLayout>(TTrendLayout::FromSettings(TTrendLayout::Trend));
}

bool EditBarometricReportLayout()
{
    // Shares the trend dialog; the layout decides through ShowsTTest whether the t-test box is
    // seen.
    return RunLayoutDialog<TDlgTrendReportLayout>(TTrendLayout::FromSettings(TTrendLayout::Barometric));
}
