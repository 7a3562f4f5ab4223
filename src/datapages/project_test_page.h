#pragma once
// The project and test page: the project's texts, the active test's
// properties and units, and below them the wells grid. The page keeps no
// data: ShowTestProperties fills the controls from the model without
// writing anything back, and each of the user's edits writes into the
// project or the test and reports Changed.
#include <QWidget>

#include "datapages/test_page_logic.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QTimeEdit;
class QVBoxLayout;
class TDataGrid;
class TProject;
class TVXButtonedEdit;
class TWellsGridView;

class TProjectTestPage : public QWidget {
    Q_OBJECT
public:
    explicit TProjectTestPage(QWidget *parent = nullptr);

    // The open project; none closes it. Not owned.
    void SetProject(TProject *project);
    TProject *Project() const { return FProject; }

    // The project's texts, then ShowTestProperties.
    void SetProjectControls();
    // The active test's values, units and the layout of its kind. Silent.
    void ShowTestProperties();

    // Appends one item per unit: its description, with the unit as data.
    static void FillConvTypeItems(QComboBox *combo, const QList<TConvType> &units);
    // Selects the first item that carries the unit; without one the
    // selection stays. Silent.
    static void SelectUnitInCombo(QComboBox *combo, TConvType unit);

    // The active test's unit descriptions; empty without project or test.
    QString LengthUnitName() const;
    QString MapLengthUnitName() const;
    QString TimeUnitName() const;
    QString DischargeUnitName() const;

    QGroupBox *GBoxProject, *GBoxPumptest, *GBoxUnits, *GBoxAquifer;
    QLineEdit *EditProjectname, *EditProjectNo, *EditProjectClient, *EditProjectLocation;
    QLineEdit *EditPTName, *EditPTPerformed, *EditTestUser;
    QLabel *LblTestUser;
    QDateEdit *DateTimePT;
    QTimeEdit *TimePicker;
    QComboBox *ComboBoxLengthMap, *ComboBoxLength, *ComboBoxTime, *ComboBoxDischarge, *ComboBoxTrans, *ComboBoxP,
        *ComboBoxVolume, *ComboBoxConduc, *ComboBoxConduc2;
    QLabel *LblUnitsTime, *LblUnitsDischarge, *LblUnitsPressure, *LblUnitVolume, *LblUnitsTrans, *LblUnitConduc, *LblUnitConduc2;
    QCheckBox *CBoxConvertUnits;
    QLabel *LblSetAsDefaultUnits;
    QLabel *LblAquiferThickness;
    QLineEdit *EditPTThickness;
    QComboBox *CBoxAquiferType;
    TVXButtonedEdit *EditBtnBE;
    QGroupBox *GroupBoxLugeonGeometry, *GBoxFlowMeterType, *GBoxLithology;
    QRadioButton *RBfmFlux, *RBfmVol;
    QLineEdit *EdtLithology;
    QLabel *Label8;
    TDataGrid *GridWells;
    // The wells grid's logic and its binding to GridWells.
    TWellsGridView *WellsView;

    // Shows the active test's barometric efficiency, as after its dialog.
    void ShowBE();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The project or the test changed (the window's IsChanged).
    void Changed();
    // The test's name changed: its entry in the tests list follows.
    void TestNameChanged();
    // The wells grid must be built again (other units or numbers).
    void WellsChanged();
    // The test's start changed: the logger drop zone shows it.
    void TestStartChanged();
    // A test was shown with this layout: the window shows the navigation
    // of the test's kind.
    void TestShown(const TTestPageLayout &layout);
    // The Lugeon page's links.
    void LinkActivated(const QString &link);
    // A unit of the active test was chosen (converting its values or not):
    // every page, bar and field that shows a value shows it again in the
    // units now in force.
    void UnitsChanged();

private:
    TTest *ActiveTest() const;
    void ChangeUnit(TUnitCombo which, QComboBox *combo);
    // This page's share of a unit change: captions, number fields, wells.
    void ShowUnitValues();
    void EditProjectText(QLineEdit *edit, void (TProject::*setter)(QString));
    void ApplyLayout(const TTestPageLayout &layout);
    void DateTimePTChange();
    void EditBtnBEClickBtn();

    // Side by side or stacked columns by the page's width; the wells grid's
    // smallest height.
    void ArrangeColumns();
    // The texts in the current language; run again after a language switch.
    void RetranslateUi();
    // "Thickness [<length unit>]".
    void SetThicknessCaption();

    TProject *FProject = nullptr;
    QScrollArea *FPanelScroll = nullptr;
    QGridLayout *FColumns = nullptr;
    QVBoxLayout *FLeftColumn = nullptr, *FRightColumn = nullptr;
    TTestPageLayout FLayout;
    // The units one pair a row, until the page is as wide as two a row need.
    bool FNarrowUnits = false;
    int FWideUnitsWidth = 0;
    QLabel *FLblDateTime = nullptr, *FLblUnitsMap = nullptr, *FLblUnitsLength = nullptr;
};
