#pragma once
// The "Type curve properties" dialog as the type curves see it. The analysis
// page installs the real dialog; tests install a scripted one. Without an
// installed dialog every edit answers as cancelled.
#include <QList>
#include <QString>
#include <functional>
#include <limits>

#include "model/stream_font.h"
#include "platform/color.h"

class TMethod;

// One item of the model list: the method's name as it stands in the
// catalogue ("&&" for an ampersand; the dialog shows "&") and the method.
struct TTypecurveModelItem {
    QString Name;
    TMethod *Method = nullptr;
};

// One row of the parameter grid below its header row: column 0 the name,
// column 1 the value as text, column 2 the description.
struct TTypecurveParamRow {
    QString Name;
    QString Value;
    QString Description;
    // The values the model's solution is defined for (TypecurveParamRange);
    // an infinite bound is open.
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool MinIncluded = true;
    bool MaxIncluded = true;
};

// The range of the dimensionless parameter `name` of the method: positive
// for ratios, factors and storage coefficients, above 1 for the storage
// ratio of the double-porosity models, from 0 to 1 for the relative depths,
// open for positions, a skin and the aquifer mark.
void TypecurveParamRange(const TMethod *method, TTypecurveParamRow &row);

// The dialog's controls as values.
struct TTypecurveDialogFields {
    // The model list and its selection (−1: none).
    QList<TTypecurveModelItem> Models;
    int ModelIndex = -1;
    TColor Color = clBlack;
    int LineWidth = 3;
    // The label text.
    QString Label;
    // The horizontal position (dimensionless time) of the label as text.
    QString HorzPos;
    // Indices of "above curve", "on curve", "below curve" and of "solid",
    // "dashed", "dotted", "dash-dot", "dash-dot-dot".
    int VertPos = 0;
    int LineStyle = 0;
    TStreamFont Font;
    // The parameter grid of the selected model (see TypecurveParamRows).
    QList<TTypecurveParamRow> Params;
};

// The grid of a model: one row per dimensionless parameter of the method
// with its name, its value as plain float text and its description; no rows
// without a method. The dialog refills its grid with it whenever the
// selection of the model list changes.
QList<TTypecurveParamRow> TypecurveParamRows(const TMethod *method);

// Checks the dialog's values and takes them over; false (after showing the
// reason) leaves everything as it was and keeps the dialog open.
using TTypecurveApply = std::function<bool(const TTypecurveDialogFields &)>;

class TTypecurveDialog {
public:
    virtual ~TTypecurveDialog() = default;
    // Shows the dialog modally, its controls filled from fields. Apply calls
    // apply with the controls' values and stays open; OK calls apply too and
    // closes only when it returns true; Cancel closes without calling it.
    // Returns true exactly when the dialog was closed with OK.
    virtual bool Execute(TTypecurveDialogFields &fields, const TTypecurveApply &apply) = 0;
};

// The dialog in force, or nullptr.
TTypecurveDialog *TypecurveDialog();
// Installs a dialog (not owned); nullptr removes it.
void SetTypecurveDialog(TTypecurveDialog *dialog);
