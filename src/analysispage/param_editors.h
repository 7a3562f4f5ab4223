#pragma once
// The three editors of a method parameter and a type curve: the parameter
// range dialog, the value-format dialog and the type-curve dialog, and the
// object that opens them for the model (TParamDialogs, TTypecurveDialog).
#include <QDialog>
#include <functional>

#include "solutions/param_dialogs.h"
#include "solutions/typecurve_dialog.h"

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TVXColorBox;

// "Parameter range": OK only with two numbers (±INF allowed, NaN not) and
// the maximum above the minimum; otherwise a message and the dialog stays.
class TDlgParamRange : public QDialog {
    Q_OBJECT
public:
    explicit TDlgParamRange(QWidget *parent = nullptr);
    QLabel *LblMin = nullptr, *LblMax = nullptr;
    QLineEdit *EdtMin = nullptr, *EdtMax = nullptr;
    QDialogButtonBox *Buttons = nullptr;
    // The parameter's own check of the bounds (its limit), asked on OK
    // after the texts were found to be numbers in order.
    TParamRangeCheck Check;
    // The check on OK; true lets the dialog close.
    bool FormCloseQuery();
};

// "Edit value format": the mask with an example and a builder; OK only with
// a format that shows a number.
class TDlgDisplayMask : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDisplayMask(QWidget *parent = nullptr);
    void SetExampleValue(double Value);
    double ExampleValue() const { return FExampleValue; }
    // Shows the format and its number of decimals in the builder.
    void SetValueFormat(const QString &Format);
    // The check on OK: a format that cannot show a number is refused with a
    // message and the dialog stays open (Cancel keeps the old format).
    bool FormCloseQuery();
    void BtnNumericClick();
    void BtnScientificClick();
    void ShowExample();

    QLineEdit *EdtValueFormat = nullptr;
    QLabel *LblSample = nullptr;
    QSpinBox *SpinEditDigits = nullptr;
    QPushButton *BtnScientific = nullptr, *BtnNumeric = nullptr;
    QDialogButtonBox *Buttons = nullptr;

private:
    double FExampleValue = 0;
};

// "Type curve properties": model, dimensionless values and appearance.
class TDlgTypeCurveProperties : public QDialog {
    Q_OBJECT
public:
    explicit TDlgTypeCurveProperties(QWidget *parent = nullptr);
    // Fills the controls from Fields.
    void Load(const TTypecurveDialogFields &Fields);
    // The controls' values.
    TTypecurveDialogFields Store() const;
    // Runs the dialog; Apply and OK hand the values to Apply, OK closes
    // only when it accepts them.
    bool Execute(TTypecurveDialogFields &Fields, const TTypecurveApply &Apply);
    void UpdateUIforModel();
    void LBModelsClick();
    void BtnFontClick();

    QListWidget *LBModels = nullptr;
    TVXColorBox *ColorBox1 = nullptr;
    QSpinBox *AdvSpinEditLineWidth = nullptr;
    QLineEdit *Edit1 = nullptr, *EditHorzPos = nullptr;
    QPushButton *BtnFont = nullptr;
    QComboBox *ComboBoxVertPos = nullptr, *ComboBoxLineStyle = nullptr;
    QTableWidget *GridParam = nullptr;
    QDialogButtonBox *Buttons = nullptr;
    QPushButton *BtnApply = nullptr;

private:
    TTypecurveDialogFields FFields; // models and font of the opening
    bool FGridHasHeader = false;
    // The rows of the shown model with their ranges, and the value each
    // row holds: a refused text is replaced by it.
    QList<TTypecurveParamRow> FRows;
    QStringList FHeld;
    bool FRestoring = false;
    // Why the text of value row `Row` (0 = first parameter) cannot be taken;
    // empty when it can.
    QString ParamProblem(int Row, const QString &Text) const;
    void GridParamItemChanged(int Row, int Col);
    // Checks every value row; at the first refused one a message names the
    // parameter, its text and its range, and the result is false.
    bool CheckParams();
};

// The dialogs as the model opens them, installed at start-up.
class TQtParamDialogs : public TParamDialogs, public TTypecurveDialog {
public:
    bool ExecuteParamRange(const QString &caption, const QString &minLabel, const QString &maxLabel,
                           QString &minText, QString &maxText, const TParamRangeCheck &check) override;
    bool ExecuteDisplayMask(double exampleValue, QString &mask) override;
    bool Execute(TTypecurveDialogFields &fields, const TTypecurveApply &apply) override;
};
