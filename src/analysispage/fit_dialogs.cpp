/*
 * Keeps a modal window open for as long as a fit runs, and after a failed fit lets the user change
 * settings and try again. The progress side polls the shared TOptControl on a timer, under its
 * lock, and closes only once Finish has been called; cancelling sets a flag and leaves the window
 * up. FCancelling and FFinished decide what the button, Escape and a late show do. The failure
 * side leaves its texts and checks to TNoFitDialogLogic: Prepare fills it, BuildParamText copies
 * the texts into the panels, and OkClick hands the fields back before the dialog may close.
 */
#include "analysispage/fit_dialogs.h"
#include "controls/typed_number_check.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStyle>
#include <algorithm>
#include <mutex>

#include "analysis/opt_control.h"
#include "controls/gui_helpers.h"
#include "platform/prompts.h"

// ---------------------------------------------------------------------------
// Progress window

TFormFitData::TFormFitData(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormFitData"));
    setWindowTitle(tr("Fitting..."));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(this);
    // The window has no system frame, so the panel fills it to the edge and serves as its border.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    auto *top = new QHBoxLayout;
    auto *picture = new QLabel(frame);
    picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));
    top->addWidget(picture);
    LblFit = new QLabel(tr("Fitting..."), frame);
    LblFit->setObjectName(QStringLiteral("LblFit"));
    top->addWidget(LblFit, 1);
    layout->addLayout(top);
    FitProgress = new QProgressBar(frame);
    FitProgress->setObjectName(QStringLiteral("FitProgress"));
    FitProgress->setTextVisible(false);
    layout->addWidget(FitProgress);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    BtnCancel = new QPushButton(tr("Cancel"), frame);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    bottom->addWidget(BtnCancel);
    layout->addLayout(bottom);
    // The memo stays hidden and is in no layout; TimerUpdateTimer still writes the fit's status
    // lines into it on each tick.
    Memo1 = new QPlainTextEdit(frame);
    Memo1->setReadOnly(true);
    Memo1->hide();
    connect(BtnCancel, &QPushButton::clicked, this, &TFormFitData::BtnCancelClick);
    // Only the interval is set here: showEvent starts the timer and hideEvent stops it, so nothing
    // is polled while the window is hidden.
    TimerUpdate.setInterval(100);
    connect(&TimerUpdate, &QTimer::timeout, this, &TFormFitData::TimerUpdateTimer);
    setFixedSize(ScaleByScreenPPI(331), ScaleByScreenPPI(137));
}

void TFormFitData::Execute(int Length)
{
    // A range of 0 to 0 would turn the bar into a busy indicator, so a Length of 0 or less gives a
    // range of 0 to 1.
    FitProgress->setRange(0, std::max(1, Length));
    FitProgress->setValue(0);
    LblFit->setText(tr("Fitting..."));
    BtnCancel->setEnabled(true);
    // The same window serves one fit after another, so the state of the last run is cleared before
    // exec; a Finish counts only when it comes after this.
    FCancelling = false;
    FFinished = false;
    // The window stands over the middle of the main window, and follows it
    // when the main window is moved or resized while the fit runs.
    if (QWidget *owner = parentWidget()) {
        owner->window()->installEventFilter(this);
        CentreOnOwner();
    }
    // Blocks in a nested event loop until done is called. The filter is removed afterwards, so the
    // closed window no longer follows its owner.
    exec();
    if (QWidget *owner = parentWidget())
        owner->window()->removeEventFilter(this);
}

void TFormFitData::CentreOnOwner()
{
    // Both centres are needed because move sets the top left corner. With the owner's centre at
    // (800, 500) and a window of 331 by 137, whose own centre is (165, 68), the corner goes to
    // (635, 432). Without a parent the window is not moved.
    if (QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
}

bool TFormFitData::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && parentWidget() &&
        watched == parentWidget()->window())
        CentreOnOwner();
    return QDialog::eventFilter(watched, event);
}

void TFormFitData::Finish()
{
    // Set before done, because reject and BtnCancelClick test it, and showEvent needs it when the
    // fit ends before the window is visible.
    FFinished = true;
    done(QDialog::Accepted);
    hide();
}

// The late close is queued rather than called directly: exec shows the window before it enters its
// event loop, so a done from inside this event would find no loop to end and exec would keep
// waiting.
void TFormFitData::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A fit that ended before the window came up closes it at once.
    if (FFinished)
        QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
    TimerUpdate.start();
}

void TFormFitData::hideEvent(QHideEvent *event)
{
    TimerUpdate.stop();
    QDialog::hideEvent(event);
}

void TFormFitData::TimerUpdateTimer()
{
    if (!OptControl)
        return;
    int count = 0;
    QStringList messages;
    {
        // The lock covers just the copying of the count and the messages. The widgets are updated
        // after it is released, so the fit is not held up by drawing.
        std::lock_guard guard(*OptControl);
        count = OptControl->IterationCount;
        messages = OptControl->StatusMessages();
    }
    Memo1->setPlainText(messages.join(QLatin1Char('\n')));
    // The bar stops at its maximum while the label goes on counting: with a range of 0 to 50 and a
    // count of 60 the bar shows 50 and the label 60.
    FitProgress->setValue(std::clamp(count, FitProgress->minimum(), FitProgress->maximum()));
    if (!FCancelling)
        LblFit->setText(tr("Iteration %1").arg(count));
}

// Reached from the button and, through reject, from Escape. The first call does the work; later
// ones, and those after Finish, return at once, so OnCancel is called at most once per fit.
void TFormFitData::BtnCancelClick()
{
    if (FCancelling || FFinished)
        return;
    FCancelling = true;
    if (OptControl)
        OptControl->Cancel = true;
    if (OnCancel)
        OnCancel();
    // The window stays, so nothing the fit uses can change before the
    // thread has ended.
    LblFit->setText(tr("Cancelling…"));
    BtnCancel->setEnabled(false);
}

// QDialog sends Escape here, and its own version would close the window. Until Finish has run, the
// request becomes a cancel instead.
void TFormFitData::reject()
{
    if (FFinished)
        QDialog::reject();
    else
        BtnCancelClick();
}

// ---------------------------------------------------------------------------
// Fit-failed dialog

namespace {
// A panel with a caption line and rich text whose links call back.
QLabel *AddPanel(QVBoxLayout *layout, QWidget *parent, const QString &caption)
{
    // The label's parent is the group box and the box's layout is a QVBoxLayout. AddEdit and
    // BuildParamText rely on both when they go from a label to its box.
    auto *box = new QGroupBox(caption, parent);
    auto *inner = new QVBoxLayout(box);
    auto *label = new QLabel(box);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    inner->addWidget(label);
    layout->addWidget(box);
    return label;
}

QLineEdit *AddEdit(QLabel *panel, const QString &caption)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, panel->parentWidget()));
    auto *edit = new QLineEdit(panel->parentWidget());
    edit->setMaximumWidth(ScaleByScreenPPI(120));
    row->addWidget(edit);
    row->addStretch(1);
    // The cast is unchecked, so the panel must be a label made by AddPanel.
    static_cast<QVBoxLayout *>(panel->parentWidget()->layout())->addLayout(row);
    return edit;
}
} // namespace

TDlgNoFit::TDlgNoFit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgNoFit"));
    setWindowTitle(tr("Data fit"));
    auto *layout = new QVBoxLayout(this);
    AdvPanelHeader = new QLabel(this);
    AdvPanelHeader->setObjectName(QStringLiteral("AdvPanelHeader"));
    AdvPanelHeader->setTextFormat(Qt::RichText);
    AdvPanelHeader->setWordWrap(true);
    layout->addWidget(AdvPanelHeader);
    AdvPanelParams = AddPanel(layout, this, tr("Change the start parameters"));
    AdvPanelParams->setObjectName(QStringLiteral("AdvPanelParams"));
    AdvPanelLocked = AddPanel(layout, this, tr("Lock one or more parameters"));
    AdvPanelLocked->setObjectName(QStringLiteral("AdvPanelLocked"));
    AdvPanelIterations = AddPanel(layout, this, tr("Increase the number of iterations"));
    LblEditNumIterations = AddEdit(AdvPanelIterations, tr("New number of iterations"));
    LblEditNumIterations->setObjectName(QStringLiteral("LblEditNumIterations"));
    AdvPanelTolerance = AddPanel(layout, this, tr("Increase the tolerance"));
    LblEditTolerance = AddEdit(AdvPanelTolerance, tr("New tolerance"));
    LblEditTolerance->setObjectName(QStringLiteral("LblEditTolerance"));
    SetFieldRule(LblEditNumIterations, "settings.maxIterations");
    SetFieldRule(LblEditTolerance, "settings.fitTolerance");
    QLabel *wrong = AddPanel(layout, this, tr("Inappropriate Solution Method"));
    wrong->setText(tr("Please verify that your data set meets the assumptions of the selected solution method. Check "
                      "the curve characteristics in the Diagnostic Graph, and if  necessary, select a different "
                      "solution and fit again."));
    CBoxShowDialog = new QCheckBox(tr("Show this window if fit is not successful"), this);
    CBoxShowDialog->setObjectName(QStringLiteral("CBoxShowDialog"));
    layout->addWidget(CBoxShowDialog);
    Buttons = new QDialogButtonBox(this);
    Buttons->addButton(tr("Fit again"), QDialogButtonBox::AcceptRole)->setDefault(true);
    Buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(Buttons);
    // The accept button goes to OkClick and not straight to accept, so that bad input can keep the
    // dialog open. Cancel goes to reject, which copies neither the fields nor the check box into
    // FLogic.
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDlgNoFit::OkClick);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TDlgNoFit::reject);
    connect(AdvPanelParams, &QLabel::linkActivated, this, &TDlgNoFit::AdvPanelParamsAnchorClick);
    connect(AdvPanelLocked, &QLabel::linkActivated, this, &TDlgNoFit::AdvPanelLockedAnchorClick);
    setMinimumWidth(ScaleByScreenPPI(460));
}

void TDlgNoFit::BuildParamText()
{
    AdvPanelHeader->setText(FLogic.HeaderText);
    AdvPanelParams->setText(FLogic.ParamsText);
    AdvPanelLocked->setText(FLogic.LockedText);
    AdvPanelIterations->setText(FLogic.IterationsText);
    AdvPanelTolerance->setText(FLogic.ToleranceText);
    // The panels without lines shrink to their caption.
    AdvPanelParams->parentWidget()->setVisible(FLogic.ParamLines > 0);
    // The parent of each label is its group box, so with ParamLines at 0 both boxes disappear,
    // caption included.
    AdvPanelLocked->parentWidget()->setVisible(FLogic.ParamLines > 0);
    // The wrapped texts get the height they need at the dialog's width.
    const int w = std::max(width(), minimumWidth());
    // The layout must take in the new texts and visibility before it is measured. The minimum
    // height is the lower limit for the result of totalHeightForWidth.
    layout()->activate();
    resize(w, std::max(layout()->totalHeightForWidth(w), layout()->totalMinimumSize().height()));
}

// Prepare has to run before the check box and the panels are filled, since both read FLogic. The
// two edits start empty each time, and the result is true only when OkClick has accepted.
bool TDlgNoFit::Execute(TAnalysisDatalist *Data, const QString &WellName)
{
    FLogic.Prepare(Data, WellName);
    CBoxShowDialog->setChecked(FLogic.ShowDialog);
    LblEditNumIterations->clear();
    LblEditTolerance->clear();
    BuildParamText();
    return exec() == QDialog::Accepted;
}

void TDlgNoFit::AdvPanelParamsAnchorClick(const QString &Anchor)
{
    // The logic decides whether the link changed something; the panel's text is set again only
    // when it returns true.
    Guarded([&] {
        if (FLogic.ParamsAnchorClick(Anchor))
            AdvPanelParams->setText(FLogic.ParamsText);
    });
}

void TDlgNoFit::AdvPanelLockedAnchorClick(const QString &Anchor)
{
    Guarded([&] {
        if (FLogic.LockedAnchorClick(Anchor))
            AdvPanelLocked->setText(FLogic.LockedText);
    });
}

// The fields go into FLogic first because CheckClose judges them there. A problem is shown and the
// dialog stays open with the input kept; otherwise Close runs before accept, so its work is done
// when Execute returns true.
void TDlgNoFit::OkClick()
{
    FLogic.ShowDialog = CBoxShowDialog->isChecked();
    FLogic.NumIterations = LblEditNumIterations->text();
    FLogic.Tolerance = LblEditTolerance->text();
    const QString problem = FLogic.CheckClose();
    if (!problem.isEmpty()) {
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        return;
    }
    FLogic.Close();
    accept();
}
