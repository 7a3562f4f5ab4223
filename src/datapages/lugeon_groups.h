#pragma once
// The Lugeon groups of the test page: the flow-meter type, the geometry of
// the test section (gauge or transducer, interval, groundwater, gauge
// position, both radii and a picture of the set-up), the lithology and the
// "Set as default" link of the units. The test page places the groups; this
// class fills the geometry group, shows the active Lugeon test in them and
// writes the user's edits into it, reporting the page's Changed.
#include <QObject>
#include <functional>

#include "controls/typed_number_check.h"

#include "datapages/lugeon_page_logic.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class TProjectTestPage;

class TLugeonGroups : public QObject {
    Q_OBJECT
public:
    explicit TLugeonGroups(TProjectTestPage &page);

    // All groups from the active Lugeon test (silently); nothing without one.
    void ShowLugeonGroups();
    void ShowLugeonFlowMeterType();
    void ShowLugeonGaugePosition();
    void ShowLugeonTestRadius();
    void ShowLugeonRadiusOfInfluence();
    void ShowLugeonIntervalLength();

    QRadioButton *RBTransducer, *RBGauge;
    QLabel *LblTop, *LblBottom, *LblGW, *LblGauge, *LblIntervalLength, *ImageWDGeometry;
    QLineEdit *EdtTop, *EdtBottom, *EdtGW, *EdtGauge, *EdtRTest, *EdtRInfluence;
    QGroupBox *GBoxRTest, *GBoxRInfluence;
    QCheckBox *CBoxUseBoreR, *CBoxUseLength;

private:
    void RetranslateUi();
    TLugeonTest *Test() const { return FLogic.Test(); }
    // A numeric edit of the geometry, named by its label or group: the
    // text, converted, becomes the value as it is typed; a text that is no
    // usable number, or one problem() refuses, is refused when the edit is
    // left, and the value from before the typing stays. Then the test page
    // reports the change.
    void BindNumeric(QLineEdit *edit, const QWidget *label, void (TLugeonTest::*setter)(double),
                     double (TLugeonTest::*getter)() const, void (TLugeonGroups::*then)(),
                     std::function<QString(double)> problem = {}, TNumberRange range = {});
    static QString FieldName(const QWidget *label);
    void Changed();

    TProjectTestPage &FPage;
    TLugeonPageLogic FLogic;
};
