#pragma once
// The options dialog: a list of page captions on the left that selects the
// page shown on the right, and OK, Cancel and Help below. It shows an
// TOptionsState and gives back what its controls hold; OK closes only when
// the density, gravity and confidence edits hold valid numbers.
#include <QDialog>
#include <array>
#include <vector>

#include "app/options_logic.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TFrameOKCancelHelp;
class TVXButtonedEdit;
class TVXColorBox;
class TVXControlsbar;
class TVXCtrlRow;
class TVXEditFilename;

class TDlgOptions : public QDialog {
    Q_OBJECT
public:
    // helpFile: the help file that Help opens at the page's topic.
    explicit TDlgOptions(const TOptionsState &state, QString helpFile = QString(), QWidget *parent = nullptr);

    // What the controls hold.
    TOptionsState State() const;
    // Shows a page and selects its line in the list.
    void ShowPage(int index);
    int PageIndex() const;
    // The help topics of the pages, in page order.
    static int HelpContext(int page);

    // Controls the tests reach.
    QListWidget *ListBoxNav = nullptr;
    QStackedWidget *PageControl1 = nullptr;
    TFrameOKCancelHelp *FrameOKCancelHelp1 = nullptr;
    // Reports
    QSpinBox *PMLeft = nullptr, *PMTop = nullptr, *PMRight = nullptr, *PMBottom = nullptr;
    QCheckBox *CBDrawFrame = nullptr, *CBDrawTitleblock = nullptr;
    QPlainTextEdit *REdtCompany = nullptr;
    QPushButton *BtnFont = nullptr;
    std::array<QRadioButton *, 3> RGLogo{};
    TVXEditFilename *EdtLogoFile = nullptr;
    QLabel *ImageLogo = nullptr;
    QCheckBox *CBoxPDFEnable = nullptr;
    QComboBox *ComboPDF = nullptr;
    QToolButton *MenuButtonReports = nullptr; // the report layout commands
    // General
    TVXButtonedEdit *EdtWorkDir = nullptr;
    QCheckBox *CBFullScreen = nullptr, *CBCreateBackup = nullptr, *CBAutosave = nullptr, *CBLocalBackup = nullptr;
    QSpinBox *EdtAutosaveTime = nullptr, *SpinEditMaxFiles = nullptr;
    QLabel *LblShowBackupLoc = nullptr;
    QCheckBox *CBNotifications = nullptr, *CBAddUnitText = nullptr, *CBCreateDimensionless = nullptr;
    QComboBox *ComboDimlessTemplate = nullptr, *ComboRecoveryTemplate = nullptr, *ComboCBPTemplate = nullptr;
    QComboBox *ComboUnconfinedMethod = nullptr;
    QCheckBox *CBNeumanTable = nullptr;
    QComboBox *ComboBoxLengthMap = nullptr, *ComboBoxLength = nullptr, *ComboBoxTime = nullptr,
              *ComboBoxDischarge = nullptr, *ComboBoxTrans = nullptr, *ComboBoxP = nullptr;
    // Constants
    QLineEdit *EdtDensWater = nullptr, *EdtGravity = nullptr, *EdtTTest = nullptr, *EdtTolerance = nullptr;
    QSpinBox *EditMxIter = nullptr;
    QCheckBox *CBoxNotFitDlg = nullptr;
    QDoubleSpinBox *EditPFactor = nullptr, *EditCJu = nullptr;
    QRadioButton *RBLinear = nullptr, *RBLog = nullptr;
    // Appearance
    TVXColorBox *ColorBoxPWs = nullptr, *ColorBoxOWs = nullptr;
    std::vector<TVXColorBox *> MarkerColors;
    std::vector<QComboBox *> MarkerShapes;
    QCheckBox *CBoxSameColor = nullptr, *CBoxSymbolsBehind = nullptr, *CBDropZone = nullptr, *CBUseTestDate = nullptr;
    // User fields: one panel per field (tags 1 to 4), rows as in
    // TUserFieldRow.
    TVXControlsbar *BarFields = nullptr;
    enum TUserFieldRow { ufVisible, ufCaption, ufDefaultFont, ufFont, ufDefaultPos, ufX, ufY };
    // The control of a row of the panel of field 0 to 3.
    QWidget *UserFieldControl(int field, TUserFieldRow row) const;
    // Tile server
    QLineEdit *EdtTSURL = nullptr, *EdtTSFieldOrder = nullptr, *EdtTSFormat = nullptr, *EdtTSAPIkey = nullptr,
              *EdtTSCopyright = nullptr, *EdtTSTileSize = nullptr, *EdtTSZoomMin = nullptr, *EdtTSZoomMax = nullptr;
    QCheckBox *CBoxUpscale = nullptr;
    // Contouring script
    QCheckBox *CboxShowSurferBtn = nullptr, *CBoxAddTimestamp = nullptr, *CBoxContourFillColor = nullptr,
              *CBoxAxesLabels = nullptr, *CBoxUseCustomScript = nullptr;
    TVXEditFilename *EdtScripterEXE = nullptr, *EdtCustomScriptfilename = nullptr;
    QComboBox *ComboGriddingMethod = nullptr, *ComboMapType = nullptr;
    QToolButton *BtnTilePresets = nullptr;
    QPushButton *BtnTestTileSettings = nullptr;
    QLabel *LblResponseTime = nullptr, *ImageTilePreview = nullptr;

    // Loads a machine-wide preset into the tile-server page.
    void LoadTileServerPreset(const QString &name);

public slots:
    void accept() override;

private:
    QWidget *CreateReportsPage();
    QWidget *CreateGeneralPage();
    QWidget *CreateConstantsPage();
    QWidget *CreateAppearancePage();
    QWidget *CreateUserFieldsPage();
    QWidget *CreateScriptPage();
    QWidget *CreateTileServerPage();
    void ShowState();
    void ShowTileServer(const TTileServerOptions &t);
    TVXCtrlRow *UserFieldRow(int field, TUserFieldRow row) const;
    void EdtLogoFileExit();
    void BtnFontClick();
    void UserFieldFontClick(int tag);
    void LblShowBackupLocClick();
    void BtnTestTileSettingsClick();
    void BtnHelpOnClick();

    // The values the dialog keeps beside its controls: the fonts and what
    // the controls do not show.
    TOptionsState FState;
    QString FHelpFile;
};
