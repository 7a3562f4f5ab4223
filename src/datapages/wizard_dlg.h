#pragma once
// The logger import wizard (six pages) and the small dialog that asks for the
// name of a setting. The rules live in TLoggerWizardLogic; these widgets show
// its state and forward the user's actions.
#include <QDialog>

#include "datapages/logger_wizard_logic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class TWizardGridModel;

// Accepts a name typed into the save dialog: an existing name only after
// "<%s> already exists. Replace it?" is answered Yes; an empty name or one the
// settings file cannot keep is refused with a message.
bool AcceptSettingName(const QString &name, const QStringList &existing);

class TDlgSaveSettings : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSaveSettings(const QStringList &names, QWidget *parent = nullptr);
    QString Name() const;
    void done(int result) override;
    // The prompt above the name; its owner may set another text.
    QLabel *Label1 = nullptr;

private:
    QComboBox *CmbSettings;
    QStringList FNames;
};

class TWizardDlg : public QDialog {
    Q_OBJECT
public:
    TWizardDlg(QWidget *owner, const QString &pathToSettings, const TImportFormat &locale = ImportFormat());
    ~TWizardDlg() override;

    TLoggerWizardLogic &Logic() { return FLogic; }
    void SetFilename(const QString &fileName) { FFilename = fileName; }
    void SetDataLabel(const QString &label);
    void SetAmslDatum(double v) { FLogic.AmslDatum = v; }
    void SetBenchmarkDatum(double v) { FLogic.BenchmarkDatum = v; }
    void SetStrAltitudeUnit(const QString &s) { FLogic.StrAltitudeUnit = s; }
    // The unit list and the datum choice the driver fills and reads.
    QComboBox *UnitList() const { return CBoxDataUnit; }
    QComboBox *CoordinateList() const { return CBoxCoordinates; }
    void ShowCoordinateChoice(bool on);
    void ShowUnitChoice(bool on);
    void SetTOCLabel();

    // Loads the file and the first page; false (reported) when it cannot be
    // read. Called once when the wizard is first shown.
    bool LoadPreview();
    // Page buttons, as a click does them.
    void NextPage();
    void PrevPage();
    void ImportNow() { FLogic.ImportNow(); }
    // Shows the current page's state.
    void Refresh();

    static TImportSettings ReadLoggerSettings(const QString &AIniFilename, const QString &ASection)
    {
        return ::ReadLoggerSettings(AIniFilename, ASection);
    }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *BuildPreviewPage();
    QWidget *BuildSeparatorPage();
    QWidget *BuildColumnPage(QTableView *&grid, const QString &caption, QLabel **label);
    QWidget *BuildReadyPage();
    void GridClicked(int column);
    void ShowChosenColumn();
    void SeparatorsChanged();
    void ReadyChanged();
    void LoadSetting(int index);
    void SaveSetting();
    void DeleteSetting();
    void UpdateButtons();

    TLoggerWizardLogic FLogic;
    QString FFilename;
    bool FLoaded = false;
    TWizardGridModel *FPreviewModel;
    TWizardGridModel *FSplitModel;

    QStackedWidget *Pages;
    QPushButton *CancelBtn, *PrevBtn, *nextBtn, *ImportBtn;
    QToolButton *BtnSaveSettings;
    // Page 1
    QComboBox *CmbLoadSettings;
    QToolButton *BtnDeleteSettings;
    QLineEdit *RowEdit;
    QLabel *PreviewLabel;
    QTableView *SGPreview;
    // Page 2
    QCheckBox *TabCB, *SemicolonCB, *CommaCB, *SpaceCB, *OtherCB, *TreatCB;
    QLineEdit *OtherEdit;
    QTableView *SeperatorGrid;
    // Pages 3 to 5
    QTableView *DateGrid, *TimeStringGrid, *DataStringGrid;
    QComboBox *CBoxDateFormat, *CBoxDateSep, *CBoxDecimalSep, *CBoxDecimalSep2;
    QLabel *DataCaption;
    QComboBox *CBoxDataUnit, *CBoxCoordinates;
    QLabel *LblUnit, *LblCoordinates, *LblTOC;
    // Why "Next >" is disabled.
    QLabel *LblNextHint;
    // Page 6
    QLineEdit *ZeroDateEdit, *ZeroTimeEdit, *ChangeTimeEdit, *ChangeDataEdit;
    QLabel *LblDateFormat;
    QRadioButton *AllDataRB, *TimeChangeRB, *ChangeDataRB;
    bool FUpdating = false;
    // A refill after a click on a grid waits for the event loop.
    bool FRefreshPending = false;
};
