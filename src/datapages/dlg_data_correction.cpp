/*
 * Builds and runs the modal dialog that edits one data correction: its name, formula type,
 * coefficients and the wells it applies to. Execute copies a TDataCorrectionEdit into the widgets
 * with Load, runs the dialog, and lets Store copy the widgets back only after acceptance. Each
 * change of formula type goes through SetupControls, which swaps the formula, captions and visible
 * fields. Closing with OK depends on CheckInput, which tests the coefficients first by themselves
 * and then, through callbacks supplied with the edit, against the data.
 */
#include "datapages/dlg_data_correction.h"
#include "controls/typed_number_check.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/frames_ok_cancel.h"
#include "model/format_float.h"

TDlgDataCorrection::TDlgDataCorrection(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgDataCorrection"));
    setWindowTitle(tr("Data correction"));
    auto *layout = new QVBoxLayout(this);

    auto *description = new QGroupBox(tr("Description"), this);
    auto *descLayout = new QFormLayout(description);
    LblEditName = new QLineEdit(description);
    LblEditName->setObjectName(QStringLiteral("LblEditName"));
    descLayout->addRow(tr("Name"), LblEditName);
    layout->addWidget(description);

    auto *middle = new QHBoxLayout;
    auto *type = new QGroupBox(tr("Type of formula"), this);
    auto *typeLayout = new QVBoxLayout(type);
    RBsimple = new QRadioButton(tr("Simple Delta S"), type);
    RBlinear = new QRadioButton(tr("Linear time dependent"), type);
    RBlog = new QRadioButton(tr("Logarithmic time dependent"), type);
    RBperiodic = new QRadioButton(tr("Periodic time dependent"), type);
    for (QRadioButton *b : {RBsimple, RBlinear, RBlog, RBperiodic}) {
        typeLayout->addWidget(b);
        // toggled fires for the button going off as well as the one going on; reacting to the
        // latter alone refreshes the layout once per change.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetupControls();
        });
    }
    typeLayout->addStretch();
    middle->addWidget(type);

    auto *preview = new QGroupBox(this);
    auto *previewLayout = new QVBoxLayout(preview);
    LblFormulaPreview = new QLabel(tr("Formula used"), preview);
    Image1 = new QLabel(preview);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setTextFormat(Qt::RichText);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(220, 60);
    Image1->setStyleSheet(QStringLiteral("background: white; border: 1px solid #a0a0a0; font-size: 13pt;"));
    previewLayout->addWidget(LblFormulaPreview);
    previewLayout->addWidget(Image1, 1);
    middle->addWidget(preview, 1);
    layout->addLayout(middle);

    auto *coefficients = new QGroupBox(tr("Coefficients"), this);
    auto *coefLayout = new QGridLayout(coefficients);
    // The label comes in as a reference to a pointer, so the call also sets the member LblA, LblB
    // or LblC. Captions stay empty until SetupControls fills them.
    auto addEdit = [&](const char *name, QLabel *&label, int row) {
        auto *edit = new QLineEdit(coefficients);
        edit->setObjectName(QLatin1String(name));
        label = new QLabel(coefficients);
        label->setBuddy(edit);
        coefLayout->addWidget(label, row, 0);
        coefLayout->addWidget(edit, row, 1);
        return edit;
    };
    LabeledEditA = addEdit("LabeledEditA", LblA, 0);
    LabeledEditB = addEdit("LabeledEditB", LblB, 1);
    LabeledEditC = addEdit("LabeledEditC", LblC, 2);
    for (QLineEdit *coefficient : {LabeledEditA, LabeledEditB, LabeledEditC})
        SetFieldRule(coefficient, "correction.coefficient");
    AdvSpinEditD = new QSpinBox(coefficients);
    AdvSpinEditD->setObjectName(QStringLiteral("AdvSpinEditD"));
    SetSpinRule(AdvSpinEditD, "correction.exponent");
    AdvSpinEditD->setValue(1);
    LabelD = new QLabel(tr("D"), coefficients);
    LabelD->setBuddy(AdvSpinEditD);
    coefLayout->addWidget(LabelD, 3, 0);
    coefLayout->addWidget(AdvSpinEditD, 3, 1);
    coefLayout->setColumnStretch(1, 1);
    layout->addWidget(coefficients);

    auto *apply = new QGroupBox(tr("Apply to"), this);
    auto *applyLayout = new QHBoxLayout(apply);
    // Radio buttons exclude each other within one parent, so this pair in its own group box
    // doesn't disturb the formula type.
    RBThisWell = new QRadioButton(tr("Selected Well Only"), apply);
    RBAllWells = new QRadioButton(tr("All Wells"), apply);
    applyLayout->addWidget(RBThisWell);
    applyLayout->addWidget(RBAllWells);
    RBThisWell->setChecked(true);
    layout->addWidget(apply);

    Buttons = new TFrameOKCancel(this);
    Buttons->setMinimumHeight(40);
    layout->addWidget(Buttons);

    // This emits toggled and so runs SetupControls, which touches the labels, edits and spin box
    // above. It must stay after their creation.
    RBsimple->setChecked(true);
    SetupControls();
}

TCorrectionType TDlgDataCorrection::Kind() const
{
    if (RBsimple->isChecked())
        return ctSimple;
    if (RBlinear->isChecked())
        return ctLinear;
    if (RBlog->isChecked())
        return ctLogarithmic;
    // Periodic is the fallthrough: it is also the answer if no button is checked.
    return ctPeriodic;
}

void TDlgDataCorrection::SetupControls()
{
    // The layout depends on the units as well as the kind, so a change of str_length or str_time
    // needs another call. Hidden fields keep their contents, and Store still copies them.
    const TCorrectionLayout l = CorrectionLayout(Kind(), str_length, str_time);
    Image1->setText(l.Formula);
    LblA->setText(l.LabelA);
    LblB->setText(l.LabelB);
    LblC->setText(l.LabelC);
    LblB->setVisible(l.ShowB);
    LabeledEditB->setVisible(l.ShowB);
    LblC->setVisible(l.ShowC);
    LabeledEditC->setVisible(l.ShowC);
    LabelD->setVisible(l.ShowD);
    AdvSpinEditD->setVisible(l.ShowD);
}

void TDlgDataCorrection::Load(const TDataCorrectionEdit &edit)
{
    LblEditName->setText(edit.Name);
    str_length = edit.StrLength;
    str_time = edit.StrTime;
    const std::array<QRadioButton *, 4> kinds = {RBsimple, RBlinear, RBlog, RBperiodic};
    // The enum value is the index, so the array must keep the order of TCorrectionType. A value
    // above ctPeriodic selects entry 0, RBsimple.
    kinds[edit.CorrectionType <= ctPeriodic ? edit.CorrectionType : 0]->setChecked(true);
    // Checking a button that is already checked emits no toggled. Loading a simple correction into
    // a new dialog would otherwise leave the captions without the units just set.
    SetupControls();
    LabeledEditA->setText(edit.A);
    LabeledEditB->setText(edit.B);
    LabeledEditC->setText(edit.C);
    // QSpinBox clamps to its range, so a D outside it is shown, and later stored, as the nearest
    // limit.
    AdvSpinEditD->setValue(edit.D);
    (edit.AllWells ? RBAllWells : RBThisWell)->setChecked(true);
    FLogarithmProblem = edit.LogarithmProblem;
    FPeriodicProblem = edit.PeriodicProblem;
}

// A, B and C go back as the text typed, D as a number. The units and the two callbacks in edit are
// left as they were.
void TDlgDataCorrection::Store(TDataCorrectionEdit &edit) const
{
    edit.Name = LblEditName->text();
    edit.AllWells = RBAllWells->isChecked();
    edit.CorrectionType = Kind();
    edit.A = LabeledEditA->text();
    edit.B = LabeledEditB->text();
    edit.C = LabeledEditC->text();
    edit.D = AdvSpinEditD->value();
}

bool TDlgDataCorrection::CheckInput()
{
    const std::vector<TDialogProblem> problems = CheckCorrection(
        {Kind(), LabeledEditA->text(), LabeledEditB->text(), LabeledEditC->text(), AdvSpinEditD->text()});
    // Indexed by the problem's Field: 0 is A, 1 is B, 2 is C and 3 is D.
    const std::array<QWidget *, 4> fields = {LabeledEditA, LabeledEditB, LabeledEditC, AdvSpinEditD};
    // Each problem gets its own message, and the focus ends on the last one: with problems in A
    // and then C, two messages appear and C has the focus.
    for (const TDialogProblem &p : problems) {
        Prompts().MessageDlg(p.Message, TMsgDlgType::mtError, mbOK, QString());
        fields[p.Field]->setFocus();
    }
    if (!problems.empty())
        return false;
    // The logarithm must have a value at every time of the data the
    // correction applies to.
    double B = 0, C = 0;
    // The conversions fill B and C as part of the condition. An unset callback or a text that
    // doesn't convert skips this test.
    if (Kind() == ctLogarithmic && FLogarithmProblem && TryStrToFloat(LabeledEditB->text(), B) &&
        TryStrToFloat(LabeledEditC->text(), C)) {
        const QString problem = FLogarithmProblem(RBAllWells->isChecked(), B, C, LblB->text(), LblC->text());
        if (!problem.isEmpty()) {
            // The field to focus is found from the start of the message: the caption of C leads to
            // C, anything else to B. The callback's wording must keep that order.
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK, QString());
            (problem.startsWith(LblC->text()) ? LabeledEditC : LabeledEditB)->setFocus();
            return false;
        }
    }
    // So must the power of the sine: a negative D divides by it.
    if (Kind() == ctPeriodic && FPeriodicProblem && TryStrToFloat(LabeledEditB->text(), B) &&
        TryStrToFloat(LabeledEditC->text(), C)) {
        const QString problem = FPeriodicProblem(RBAllWells->isChecked(), B, C, AdvSpinEditD->value(),
                                                 LabelD->text());
        if (!problem.isEmpty()) {
            Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK, QString());
            AdvSpinEditD->setFocus();
            return false;
        }
    }
    return true;
}

// On failure the base accept isn't called, so the dialog stays open with the input intact.
void TDlgDataCorrection::accept()
{
    if (CheckInput())
        QDialog::accept();
}

// Returns false on cancel, with edit unchanged.
bool TDlgDataCorrection::Execute(TDataCorrectionEdit &edit)
{
    Load(edit);
    if (exec() != QDialog::Accepted)
        return false;
    Store(edit);
    return true;
}

bool ShowDataCorrectionDialog(TDataCorrectionEdit &edit, QWidget *parent)
{
    // Without a parent the dialog attaches to the active window, which may itself be null.
    TDlgDataCorrection dlg(parent ? parent : QApplication::activeWindow());
    return dlg.Execute(edit);
}
