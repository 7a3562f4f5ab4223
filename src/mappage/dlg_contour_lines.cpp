/*
 * Lets the user pick a pumping test, an analysis and a data set for the drawdown contours, with a
 * time and a grid density, in an edit the caller owns and the dialog holds by reference. A choice
 * in a list goes into the edit, FLogic works on that same edit, and ShowLists draws the outcome.
 * Apply and OK both go through CheckEntries, which takes the widgets into the edit before it
 * checks it. Only Apply calls OnApply; OK closes with the edit filled.
 */
#include "mappage/dlg_contour_lines.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/frames_ok_cancel.h"
#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"
#include "platform/prompts.h"

TDlgContourLines::TDlgContourLines(TContourLinesEdit &edit, QWidget *parent)
    : QDialog(parent), FEdit(edit), FLogic(edit)
{
    setObjectName(QStringLiteral("DlgContourLines"));
    setWindowTitle(tr("Contour lines"));
    resize(420, 470);
    setMinimumSize(340, 420);

    auto *layout = new QVBoxLayout(this);
    GroupBoxSource = new QGroupBox(tr("Calculate Contour Lines (Drawdown) of"), this);
    auto *source = new QGridLayout(GroupBoxSource);
    ComboPT = new QComboBox(GroupBoxSource);
    ComboPT->setObjectName(QStringLiteral("ComboPT"));
    source->addWidget(new QLabel(tr("Pumping Test"), GroupBoxSource), 0, 0, 1, 2);
    source->addWidget(ComboPT, 1, 0, 1, 2);
    LBAnalysis = new QListWidget(GroupBoxSource);
    LBAnalysis->setObjectName(QStringLiteral("LBAnalysis"));
    LBAnalysisDatalist = new QListWidget(GroupBoxSource);
    LBAnalysisDatalist->setObjectName(QStringLiteral("LBAnalysisDatalist"));
    source->addWidget(new QLabel(tr("Analysis"), GroupBoxSource), 2, 0);
    source->addWidget(new QLabel(tr("at Well"), GroupBoxSource), 2, 1);
    source->addWidget(LBAnalysis, 3, 0);
    source->addWidget(LBAnalysisDatalist, 3, 1);
    // The row with the two lists takes the spare height, so enlarging the dialog lengthens the
    // lists and not the gaps between the labels.
    source->setRowStretch(3, 1);
    Label10 = new QLabel(GroupBoxSource);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setWordWrap(true);
    Label9 = new QLabel(GroupBoxSource);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setWordWrap(true);
    LabelSourceNote = new QLabel(GroupBoxSource);
    LabelSourceNote->setObjectName(QStringLiteral("LabelSourceNote"));
    LabelSourceNote->setWordWrap(true);
    LabelSourceNote->setStyleSheet(QStringLiteral("color: #b00000;"));
    source->addWidget(Label10, 4, 0, 1, 2);
    source->addWidget(LabelSourceNote, 5, 0, 1, 2);
    source->addWidget(Label9, 6, 0, 1, 2);
    LabelTime = new QLabel(edit.TimeLabel, GroupBoxSource);
    LabeledEditTime = new QLineEdit(GroupBoxSource);
    LabeledEditTime->setObjectName(QStringLiteral("LabeledEditTime"));
    LabelTime->setBuddy(LabeledEditTime);
    SetFieldRule(LabeledEditTime, "map.contourTime");
    source->addWidget(LabelTime, 7, 0);
    source->addWidget(LabeledEditTime, 7, 1);
    layout->addWidget(GroupBoxSource, 1);

    GroupBoxGrid = new QGroupBox(tr("Grid Density"), this);
    auto *grid = new QFormLayout(GroupBoxGrid);
    const auto spin = [this](const char *name) {
        auto *s = new QSpinBox(GroupBoxGrid);
        s->setObjectName(QString::fromLatin1(name));
        // The rule has to come before the value. A new QSpinBox ends at 99 and setValue clamps to
        // the range in force, so 100 set first would be held as 99. The 100 itself gives way to
        // the edit's Rows and Cols further down.
        SetSpinRule(s, "map.contourGrid");
        s->setValue(100);
        return s;
    };
    AdvSpinEditRows = spin("AdvSpinEditRows");
    AdvSpinEditCols = spin("AdvSpinEditCols");
    grid->addRow(tr("Rows"), AdvSpinEditRows);
    grid->addRow(tr("Columns"), AdvSpinEditCols);
    layout->addWidget(GroupBoxGrid);

    FrameOKCancelHelp1 = new TFrameOKCancelHelp(this);
    FrameOKCancelHelp1->setMinimumHeight(40);
    FrameOKCancelHelp1->BtnHelp->setText(tr("Apply"));
    layout->addWidget(FrameOKCancelHelp1);

    // The test names are filled in only here; ShowLists merely moves the selection among them,
    // while it rebuilds the other two lists each time.
    ComboPT->addItems(edit.TestNames);
    ShowLists();
    LabeledEditTime->setText(edit.Time);
    FHeldTime = edit.Time;
    AdvSpinEditRows->setValue(edit.Rows);
    AdvSpinEditCols->setValue(edit.Cols);

    // Connected after the first fill: addItems on an empty combo box already selects an item and
    // signals it, which would run the cascade and write to the edit before the dialog is open.
    connect(ComboPT, &QComboBox::currentIndexChanged, this, [this] { ComboPTChange(); });
    connect(LBAnalysis, &QListWidget::currentRowChanged, this, [this] { LBAnalysisClick(); });
    connect(LBAnalysisDatalist, &QListWidget::currentRowChanged, this, [this] { LBAnalysisDatalistClick(); });
    connect(FrameOKCancelHelp1->BtnHelp, &QPushButton::clicked, this, [this] { Apply(); });
}

void TDlgContourLines::ShowLists()
{
    // Clearing, filling and selecting all emit change signals. Unblocked, they would call the
    // click handlers from in here, and these would write passing indexes such as -1 into the edit
    // and call ShowLists again. The blockers hold until the method returns.
    const QSignalBlocker b1(ComboPT), b2(LBAnalysis), b3(LBAnalysisDatalist);
    ComboPT->setCurrentIndex(FEdit.TestIndex);
    LBAnalysis->clear();
    LBAnalysis->addItems(FEdit.AnalysisNames);
    LBAnalysis->setCurrentRow(FEdit.AnalysisIndex);
    LBAnalysisDatalist->clear();
    LBAnalysisDatalist->addItems(FEdit.DatalistNames);
    LBAnalysisDatalist->setCurrentRow(FEdit.DatalistIndex);
    Label10->setText(FEdit.MethodText);
    Label9->setText(FEdit.ParamText);
    LabelSourceNote->setText(FEdit.SourceNote);
    LabelSourceNote->setVisible(!FEdit.SourceNote.isEmpty());
}

void TDlgContourLines::ComboPTChange()
{
    // The index must be in the edit before the logic runs: FLogic gets no argument and was built
    // with nothing but the edit, so it can't see the widget.
    FEdit.TestIndex = ComboPT->currentIndex();
    FLogic.ComboPTChange();
    ShowLists();
}

void TDlgContourLines::LBAnalysisClick()
{
    FEdit.AnalysisIndex = LBAnalysis->currentRow();
    FLogic.LBAnalysisClick();
    ShowLists();
}

// The last step of the cascade follows the same order as the other two: index into the edit,
// logic, then ShowLists for the labels.
void TDlgContourLines::LBAnalysisDatalistClick()
{
    FEdit.DatalistIndex = LBAnalysisDatalist->currentRow();
    FLogic.LBAnalysisDatalistClick();
    ShowLists();
}

void TDlgContourLines::TakeEdit()
{
    FEdit.TestIndex = ComboPT->currentIndex();
    FEdit.AnalysisIndex = LBAnalysis->currentRow();
    FEdit.DatalistIndex = LBAnalysisDatalist->currentRow();
    FEdit.Time = LabeledEditTime->text();
    FEdit.Rows = AdvSpinEditRows->value();
    FEdit.Cols = AdvSpinEditCols->value();
}

bool TDlgContourLines::CheckEntries()
{
    TakeEdit();
    // A list that offers a choice must have one: the map would otherwise get
    // no drawdown without a word.
    const auto unchosen = [](const QListWidget *list) { return list->count() > 0 && list->currentRow() < 0; };
    // currentRow() is -1 when nothing is selected. Three analyses with row -1 are refused, but an
    // empty list passes, since it offers nothing to choose.
    if (unchosen(LBAnalysis) || unchosen(LBAnalysisDatalist)) {
        // With both lists unchosen the analysis gets the focus, as the wells listed depend on it.
        QListWidget *list = unchosen(LBAnalysis) ? LBAnalysis : LBAnalysisDatalist;
        Prompts().MessageDlg(tr("Choose the analysis and the well whose drawdown the map shows."),
                             TMsgDlgType::mtInformation, mbOK);
        list->setFocus();
        return false;
    }
    double seconds = 0;
    QString message;
    int bad = 0;
    if (ReadContourLinesEdit(FEdit, seconds, message, bad))
        return true;
    // bad tells which entry was refused: 0 is the time, 1 the rows, any other value the columns.
    // Only the time is put back; the spin boxes keep their values.
    if (bad == 0) {
        // The time held shows again; the message names what was refused.
        LabeledEditTime->setText(FHeldTime);
        FEdit.Time = FHeldTime;
    }
    Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK);
    if (bad == 0) {
        // With "10" held and "abc" refused, the field now reads "10", all selected, so typing
        // replaces it.
        LabeledEditTime->setFocus();
        LabeledEditTime->selectAll();
    } else {
        (bad == 1 ? AdvSpinEditRows : AdvSpinEditCols)->setFocus();
    }
    return false;
}

bool TDlgContourLines::Apply()
{
    if (!CheckEntries())
        return false;
    if (FEdit.OnApply)
        Guarded([this] { FEdit.OnApply(FEdit); });
    // Moves on only after the checks have passed, so a time refused later falls back to the one
    // taken here and not to the one the dialog opened with.
    FHeldTime = FEdit.Time;
    return true;
}

void TDlgContourLines::accept()
{
    // When the check fails the base accept isn't reached, and the dialog stays open.
    if (CheckEntries())
        QDialog::accept();
}
