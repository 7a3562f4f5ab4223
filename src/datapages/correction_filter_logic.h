#pragma once
// The logic of the data-correction and data-filter dialogs without widgets:
// which coefficient edits a formula shows and how they are labelled, and the
// checks the dialogs run before they close with OK (or apply their settings).
// The widgets show the messages in order and focus the named field.
#include <QString>
#include <cstdint>
#include <vector>

#include "model/data_correction.h"
#include "model/data_filter.h"

// --- Data correction dialog --------------------------------------------------

enum class TCorrectionField { A, B, C, D };

// What the coefficient group shows for a formula kind.
struct TCorrectionLayout {
    QString Formula; // the formula as rich text
    QString LabelA, LabelB, LabelC;
    bool ShowB = false, ShowC = false, ShowD = false;
};
TCorrectionLayout CorrectionLayout(TCorrectionType kind, const QString &strLength, const QString &strTime);

struct TDialogProblem {
    QString Message;
    int Field = 0; // a TCorrectionField or TFilterField
};

// The texts of the coefficient edits as the dialog holds them; D is the text
// of its spin edit.
struct TCorrectionInput {
    TCorrectionType Kind = ctSimple;
    QString A, B, C, D;
};
// Every failing check, in the order the dialog shows them: A must be a
// number other than 0, and B, C and D numbers where the formula uses them.
std::vector<TDialogProblem> CheckCorrection(const TCorrectionInput &in);

// --- Data filter dialog ------------------------------------------------------

enum class TFilterField { DeltaT, DeltaS, PointsPerDecade };

struct TFilterInput {
    TFilterType Kind = ftDrawdown;
    QString DeltaT, DeltaS, PointsPerDecade;
    // The labels of the steps, with their units, as the dialog shows them.
    QString DeltaTLabel = QStringLiteral("\u0394t"), DeltaSLabel = QStringLiteral("\u0394s");
};
// The first failing check of the value the chosen kind uses, or none: a
// step above 0, or at least one point per decade.
std::vector<TDialogProblem> CheckFilter(const TFilterInput &in);
// The kind after a click into the Δs edit: the drawdown kinds stay, the
// time kinds switch to the change in drawdown.
TFilterType KindAfterDeltaSClick(TFilterType kind);
