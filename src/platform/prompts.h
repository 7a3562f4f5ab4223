#pragma once
// Message boxes and input boxes that model code asks for. Model code calls
// Prompts(); the program installs a Qt implementation at start-up and tests
// install a scripted one, so no model operation opens a modal loop in a test.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "platform/color.h"

class QFont;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message box (combine with |).
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};
using TMsgDlgButtons = unsigned;

// Results of a modal dialog, as the class library numbers them.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// The modal data dialogs of a series: a grid of points (column 1 and column 2
// as texts, one entry per grid row from row 1) with the series' units.
enum class TSeriesDataDialog {
    // "Calculate Barometric Efficiency (BE)": pressure and water level; the
    // dialog computes the barometric efficiency from its grid.
    BarometricEfficiency,
    // "Barometric Data": time and atmospheric pressure, and the place of measurement.
    AtmosphericPressure,
};

struct TSeriesDataEdit {
    TSeriesDataDialog Dialog = TSeriesDataDialog::BarometricEfficiency;
    // Unit codes of the two columns.
    std::uint16_t UnitX = 0;
    std::uint16_t UnitY = 0;
    // In and out: the "Measured at" text of the atmospheric-pressure dialog.
    QString Text;
    // In and out: the cells of the grid's columns 1 and 2.
    QStringList ColumnX;
    QStringList ColumnY;
    // Out: the barometric efficiency of the grid (BarometricEfficiency only).
    double BE = std::numeric_limits<double>::quiet_NaN();
};

// The "Data correction" dialog of a formula correction.
struct TDataCorrectionEdit {
    // In: the names of the test's length and time units for the unit labels.
    QString StrLength;
    QString StrTime;
    // In and out: the name edit.
    QString Name;
    // In and out: the chosen formula, 0 simple, 1 linear, 2 logarithmic, 3 periodic.
    std::uint8_t CorrectionType = 0;
    // In and out: the coefficient edits A, B, C as texts (empty for a missing
    // value) and the spin edit D.
    QString A;
    QString B;
    QString C;
    int D = 1;
    // In and out: "All Wells" on, else "Selected Well Only".
    bool AllWells = false;
    // In: why the logarithmic formula with B and C cannot apply to the
    // data of the wells chosen (all wells or the selected one), naming the
    // field fieldB or fieldC; empty when it can. None: no check.
    std::function<QString(bool allWells, double B, double C, const QString &fieldB, const QString &fieldC)>
        LogarithmProblem;
    // In: why the periodic formula with B, C and the power D cannot apply
    // to the data of the wells chosen, naming the field fieldD; empty when
    // it can. None: no check.
    std::function<QString(bool allWells, double B, double C, int D, const QString &fieldD)> PeriodicProblem;
};

// The "Calculate Trend" dialog of the trend correction.
struct TTrendEdit {
    // In: unit codes of the times and the water levels.
    std::uint16_t UnitL = 0;
    std::uint16_t UnitT = 0;
    // In and out: the cells of the grid's columns 1 (time) and 2 (water level).
    QStringList ColumnX;
    QStringList ColumnY;
    // In and out: "Begin of measurements".
    QString StartTime;
    // In: the wells offered as the place of observation; in and out: the text
    // of that choice.
    QStringList WellNames;
    QString ObservedAt;
};

// The "Data Filtering Options" dialog of a data filter.
struct TDataFilterEdit {
    // In: the labels of the time-step and level-change edits.
    QString DeltaTLabel;
    QString DeltaSLabel;
    // In: enables the final-drawdown choice and shows the rate-change check box.
    bool EnableCorrections = false;
    // In: caption of the level-change choice; empty keeps the dialog's own.
    QString DrawdownCaption;
    // In and out: the edit texts (empty for a missing value).
    QString DeltaT;
    QString DeltaS;
    QString PointsPerDecade;
    // In and out: the chosen kind, 0 time, 1 drawdown, 2 final drawdown, 3 log time.
    std::uint8_t FilterType = 1;
    // In and out: keep the points at rate changes.
    bool DischargeChange = true;
    // Set by the caller: what the dialog's "Apply" button does once the
    // dialog holds the current control values in this record.
    std::function<void()> Apply;
    // Set by the dialog: its check of the settings (shows the message and
    // focuses the edit on an error). Unset means the settings pass.
    std::function<bool()> SettingsOK;
};

// A task dialog with custom buttons only: each button a caption and the
// result it gives.
struct TTaskDialogEdit {
    QString Caption;
    QString Title;
    QString Text;
    std::vector<std::pair<QString, int>> Buttons;
};

// An open or save dialog for one file.
struct TFileChoice {
    // A save dialog (it asks before overwriting); else an open dialog for an
    // existing file.
    bool Save = false;
    QString Caption;
    // File types in Qt's form: "Project files (*.rvn *.RVN);;All files (*)".
    QString Filter;
    // Added to a typed name without a suffix in a save dialog ("rvn").
    QString DefaultSuffix;
    // In: the proposed file, or a folder to start in; out: the chosen file.
    QString FileName;
    // In: the filter shown first; out: the filter chosen (0 the first of Filter).
    int FilterIndex = 0;
};

class TPrompts {
public:
    virtual ~TPrompts() = default;
    // A message box; returns the TModalResult of the button chosen.
    virtual int MessageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons,
                           const QString &caption = QString()) = 0;
    // An input box; returns false on Cancel, true with value set on OK.
    virtual bool InputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // A data dialog of a series; true on OK with the edit's outputs set.
    // Without a dialog implementation it answers as cancelled.
    virtual bool EditSeriesData(TSeriesDataEdit &edit)
    {
        (void)edit;
        return false;
    }
    // The correction and filter dialogs; true on OK with the edit's outputs
    // set. Without a dialog implementation they answer as cancelled.
    virtual bool EditDataCorrection(TDataCorrectionEdit &edit)
    {
        (void)edit;
        return false;
    }
    virtual bool EditTrend(TTrendEdit &edit)
    {
        (void)edit;
        return false;
    }
    virtual bool EditDataFilter(TDataFilterEdit &edit)
    {
        (void)edit;
        return false;
    }
    // The font dialog (scalable fonts), preset from font and its text
    // colour; true on OK with font and color set to the choice. Without a
    // dialog implementation it answers as cancelled.
    virtual bool ChooseFont(QFont &font, TColor &color)
    {
        (void)font;
        (void)color;
        return false;
    }
    // An open or save dialog; true on OK with choice.FileName set to the
    // file chosen. Without a dialog implementation it answers as cancelled.
    virtual bool ChooseFile(TFileChoice &choice)
    {
        (void)choice;
        return false;
    }
    // Shows the task dialog; the result of the button chosen, 0 when it was
    // closed otherwise or without a dialog implementation.
    virtual int TaskDialog(const TTaskDialogEdit &edit)
    {
        (void)edit;
        return 0;
    }
};

// The prompts in force. Without an installed implementation, messages go to
// standard error and every question is answered as cancelled.
TPrompts &Prompts();
// Installs prompts (not owned); nullptr restores the default.
void SetPrompts(TPrompts *prompts);

// Shows an information message with an OK button.
void ShowMessage(const QString &text);
