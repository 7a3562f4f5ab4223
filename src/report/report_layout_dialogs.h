#pragma once
// The report-layout dialogs and their openers. Each opener fills its dialog
// from the settings store, shows it modally and, on OK, writes the controls
// back into the store and saves all settings; Cancel changes nothing.
#include <QDialog>

#include "report/report_layouts.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class TFrameOKCancel;

// The wells report's column list, also shown recaptioned for the analyses
// results report.
class TDlgWellReportLayout : public QDialog {
    Q_OBJECT
public:
    explicit TDlgWellReportLayout(QWidget *parent = nullptr);

    void SetLayout(const TColumnsLayout &layout);
    TColumnsLayout Layout() const;

    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *CBoxPrintImage = nullptr;
    QListWidget *LBColumns = nullptr;
    TFrameOKCancel *FrameOKCancel1 = nullptr;

private:
    TColumnsLayout::TReport FReport = TColumnsLayout::Wells;
};

class TDlgAnalysisReportLayout : public QDialog {
    Q_OBJECT
public:
    explicit TDlgAnalysisReportLayout(QWidget *parent = nullptr);

    void SetLayout(const TAnalysisLayout &layout);
    TAnalysisLayout Layout() const;

    QCheckBox *CBoxPrintPWDistance = nullptr;
    QCheckBox *CBHideStorativity = nullptr;
    TFrameOKCancel *FrameOKCancel1 = nullptr;
};

// The trend analysis report, also shown recaptioned (without the t-test) for
// the barometric effects report.
class TDlgTrendReportLayout : public QDialog {
    Q_OBJECT
public:
    explicit TDlgTrendReportLayout(QWidget *parent = nullptr);

    void SetLayout(const TTrendLayout &layout);
    TTrendLayout Layout() const;

    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *CBoxPrinttTest = nullptr;
    QCheckBox *CBoxPrintDiagram = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *RBOneColumn = nullptr;
    QRadioButton *RBTwoColumns = nullptr;
    TFrameOKCancel *FrameOKCancel1 = nullptr;

private:
    TTrendLayout::TReport FReport = TTrendLayout::Trend;
};

class TLayoutWDSummaryReport : public QDialog {
    Q_OBJECT
public:
    explicit TLayoutWDSummaryReport(QWidget *parent = nullptr);

    // The controls show the layout as the page draws it on the paper in use
    // (TLugeonSummaryLayout::FittedTo), as does the factory layout
    // restored: the dialog offers only what its OK takes.
    void SetLayout(const TLugeonSummaryLayout &layout);
    // The layout to store: the given one, with the values of the controls
    // the user changed. Opened and confirmed untouched, it is the given
    // layout on any paper.
    TLugeonSummaryLayout Layout() const;
    // What the controls show.
    TLugeonSummaryLayout Shown() const;
    // The room of the page on the paper in use, which OK checks the shown
    // layout against.
    void SetRoom(const TLugeonSummaryRoom &room);

    QSpinBox *EdtCol1 = nullptr;
    QSpinBox *EdtCol3 = nullptr;
    QSpinBox *EdtRowHeight = nullptr;
    QCheckBox *CBoxLugeons = nullptr;
    QCheckBox *CBoxFlowP = nullptr;
    QCheckBox *CBoxP = nullptr;
    QLabel *Label6 = nullptr; // "Restore factory settings"
    TFrameOKCancel *FrameOKCancel1 = nullptr;

    // OK: a layout the page cannot hold on the paper in use is refused
    // with a message that names the field and the values it takes; the
    // dialog stays open on that field.
    void accept() override;

private:
    void Show(const TLugeonSummaryLayout &layout);

    TLugeonSummaryRoom FRoom;
    TLugeonSummaryLayout FGiven; // as given by SetLayout
    TLugeonSummaryLayout FShown; // as the controls showed it then
};

// The openers; each returns whether the dialog was confirmed and the
// settings saved. A failed save is shown as a message.
bool EditWellReportLayout();
bool EditAnalysesResultsLayout();
bool EditAnalysisReportLayout();
bool EditLugeonSummaryLayout(const TLugeonSummaryRoom &room = {});
bool EditTrendReportLayout();
bool EditBarometricReportLayout();
