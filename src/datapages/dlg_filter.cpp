/*
 * Lets the user choose how a data filter thins out water level observations: by time step, by
 * points per logarithmic decade, or by change in drawdown or corrected drawdown.
 * ShowDataFilterDialog builds the dialog and runs Execute, which loads the caller's record, shows
 * the window and stores the controls on OK. While the window is open, FEdit points at that record,
 * so Apply can store into it and run its callback, and the record can call SettingsOK back. Kind
 * turns the checked radio button into the filter type that Store and SettingsOK use.
 */
#include "datapages/dlg_filter.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/frames_ok_cancel.h"
#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"

TDlgFilter::TDlgFilter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgFilter"));
    setWindowTitle(tr("Data Filtering Options"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Filter time - water level data"), this);
    auto *grid = new QGridLayout(group);
    grid->addWidget(new QLabel(tr("A filter is used to reduce the number of data points"), group), 0, 0, 1, 3);
    auto edit = [group](const char *name) {
        auto *e = new QLineEdit(group);
        e->setObjectName(QLatin1String(name));
        e->setFixedWidth(90);
        return e;
    };
    RBByTime = new QRadioButton(tr("Time difference (linear)"), group);
    LblDeltaT = new QLabel(group);
    EdtDeltaT = edit("EdtDeltaT");
    RBByLogTime = new QRadioButton(tr("Time difference (logarithmic)"), group);
    auto *lblPoints = new QLabel(tr("Max. number of data points per decade"), group);
    EdtPointsPerDecade = edit("EdtPointsPerDecade");
    RBByDrawdown = new QRadioButton(tr("Change in drawdown"), group);
    RBByFinalDrawdown = new QRadioButton(tr("Change in corrected drawdown"), group);
    LblDeltaS = new QLabel(group);
    EdtDeltaS = edit("EdtDeltaS");
    CBoxDischargeChange = new QCheckBox(tr("Retain observations when discharge rate changes"), group);
    CBoxDischargeChange->setChecked(true);
    grid->addWidget(RBByTime, 1, 0);
    grid->addWidget(LblDeltaT, 1, 1, Qt::AlignRight);
    grid->addWidget(EdtDeltaT, 1, 2);
    grid->addWidget(RBByLogTime, 2, 0);
    grid->addWidget(lblPoints, 2, 1, Qt::AlignRight);
    grid->addWidget(EdtPointsPerDecade, 2, 2);
    grid->addWidget(RBByDrawdown, 3, 0);
    grid->addWidget(RBByFinalDrawdown, 4, 0);
    // The label and its edit span rows 3 and 4, because one step value serves both drawdown kinds.
    grid->addWidget(LblDeltaS, 3, 1, 2, 1, Qt::AlignRight);
    grid->addWidget(EdtDeltaS, 3, 2, 2, 1);
    grid->addWidget(CBoxDischargeChange, 5, 0, 1, 3);
    layout->addWidget(group);
    // Needed by eventFilter, which checks the radio button belonging to the clicked edit.
    for (QLineEdit *e : {EdtDeltaT, EdtPointsPerDecade, EdtDeltaS})
        e->installEventFilter(this);
    SetFieldRule(EdtDeltaT, "filter.timeStep");
    SetFieldRule(EdtDeltaS, "filter.drawdownStep");
    SetFieldRule(EdtPointsPerDecade, "filter.pointsPerDecade");

    FrameOKCancelHelp1 = new TFrameOKCancelHelp(this);
    FrameOKCancelHelp1->setMinimumHeight(40);
    FrameOKCancelHelp1->BtnHelp->setText(tr("Apply"));
    layout->addWidget(FrameOKCancelHelp1);
    connect(FrameOKCancelHelp1->BtnHelp, &QPushButton::clicked, this, [this] {
        // FEdit is set only while Execute runs. Store comes first, so that the callback finds the
        // current control values in the record.
        if (FEdit && FEdit->Apply) {
            Store(*FEdit);
            Guarded([this] { FEdit->Apply(); });
        }
    });
    RBByDrawdown->setChecked(true);
}

// A mouse press in an edit also chooses the kind it belongs to. The drawdown step serves two
// kinds, so KindAfterDeltaSClick decides from the present kind whether the choice moves to plain
// drawdown. The event then goes on to the base class, so the click still works as a normal click
// in the edit.
bool TDlgFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == EdtDeltaT)
            RBByTime->setChecked(true);
        else if (watched == EdtPointsPerDecade)
            RBByLogTime->setChecked(true);
        else if (watched == EdtDeltaS && KindAfterDeltaSClick(Kind()) != Kind())
            RBByDrawdown->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

TFilterType TDlgFilter::Kind() const
{
    if (RBByTime->isChecked())
        return ftTime;
    if (RBByDrawdown->isChecked())
        return ftDrawdown;
    if (RBByFinalDrawdown->isChecked())
        return ftFinalDrawdown;
    // Logarithmic time is the fall-through, so it is also the answer when no button is checked.
    return ftLogTime;
}

void TDlgFilter::Load(const TDataFilterEdit &edit)
{
    LblDeltaT->setText(edit.DeltaTLabel);
    LblDeltaS->setText(edit.DeltaSLabel);
    RBByFinalDrawdown->setEnabled(edit.EnableCorrections);
    CBoxDischargeChange->setVisible(edit.EnableCorrections);
    // An empty caption leaves the button's present text.
    if (!edit.DrawdownCaption.isEmpty())
        RBByDrawdown->setText(edit.DrawdownCaption);
    EdtDeltaT->setText(edit.DeltaT);
    EdtDeltaS->setText(edit.DeltaS);
    EdtPointsPerDecade->setText(edit.PointsPerDecade);
    const std::array<QRadioButton *, 4> kinds = {RBByTime, RBByDrawdown, RBByFinalDrawdown, RBByLogTime};
    // The type's numeric value is the index, so the array must follow the enum's order. A value
    // beyond ftLogTime falls back to index 1, by drawdown.
    kinds[edit.FilterType <= ftLogTime ? edit.FilterType : 1]->setChecked(true);
    CBoxDischargeChange->setChecked(edit.DischargeChange);
}

void TDlgFilter::Store(TDataFilterEdit &edit) const
{
    edit.DeltaT = EdtDeltaT->text();
    edit.DeltaS = EdtDeltaS->text();
    edit.PointsPerDecade = EdtPointsPerDecade->text();
    edit.FilterType = Kind();
    edit.DischargeChange = CBoxDischargeChange->isChecked();
}

bool TDlgFilter::SettingsOK()
{
    const std::vector<TDialogProblem> problems =
        CheckFilter({Kind(), EdtDeltaT->text(), EdtDeltaS->text(), EdtPointsPerDecade->text(), LblDeltaT->text(),
                     LblDeltaS->text()});
    if (problems.empty())
        return true;
    Prompts().MessageDlg(problems.front().Message, TMsgDlgType::mtError, mbOK, QString());
    // Field is an index in the order time step, drawdown step, points per decade, so this array
    // must keep that order.
    const std::array<QLineEdit *, 3> fields = {EdtDeltaT, EdtDeltaS, EdtPointsPerDecade};
    fields[problems.front().Field]->setFocus();
    return false;
}

void TDlgFilter::accept()
{
    if (SettingsOK())
        QDialog::accept();
}

bool TDlgFilter::Execute(TDataFilterEdit &edit)
{
    Load(edit);
    // The dialog opens as wide as its texts ask, the ones just loaded
    // included (the units, the drawdown's caption), as far as the screen
    // allows: a window's own fitting stops at two thirds of a small screen
    // and would cut the captions.
    QSize size = sizeHint();
    if (const QScreen *where = screen())
        size = size.boundedTo(where->availableGeometry().size());
    resize(size);
    FEdit = &edit;
    edit.SettingsOK = [this] { return SettingsOK(); };
    const bool ok = exec() == QDialog::Accepted;
    // Both links are cut once the window closes: the callback captures this dialog, which
    // ShowDataFilterDialog destroys on return, while the record lives on.
    edit.SettingsOK = nullptr;
    FEdit = nullptr;
    // After Cancel the record still holds whatever the last Apply stored.
    if (ok)
        Store(edit);
    return ok;
}

bool ShowDataFilterDialog(TDataFilterEdit &edit, QWidget *parent)
{
    TDlgFilter dlg(parent ? parent : QApplication::activeWindow());
    return dlg.Execute(edit);
}
