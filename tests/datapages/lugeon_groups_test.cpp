// The Lugeon groups of the test page: geometry edits write the test and
// keep the derived texts in step, a text that does not convert keeps the
// value, and the flow-meter type, gauge position and radius choices show
// their controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "analysis/lugeon_test.h"
#include "app/startup.h"
#include "datapages/lugeon_groups.h"
#include "datapages/project_test_page.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/well.h"
#include "support/temp_settings.h"

namespace {

class LugeonGroups : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    void SetUp() override
    {
        Project.Well(0)->SetBoringRadius(0.05);
        Test.SetUnit_L(Units::m);
        Page.SetProject(&Project);
        Page.ShowTestProperties();
        Page.show();
    }

    static void Type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    TempSettings Settings;
    TProject Project{false, false, true};
    TLugeonTest &Test = *Project.ActiveLT();
    TProjectTestPage Page;
    TLugeonGroups &Groups = *new TLugeonGroups(Page);
};

} // namespace

TEST_F(LugeonGroups, IntervalEditsKeepTheLengthAndRadiusTextsInStep)
{
    QSignalSpy changed(&Page, &TProjectTestPage::Changed);
    Page.ShowTestProperties();
    EXPECT_EQ(Groups.LblTop->text(), QStringLiteral("Top [m]"));
    Type(Groups.EdtTop, QStringLiteral("10"));
    EXPECT_EQ(Test.IntervalTop(), 10);
    EXPECT_EQ(Groups.LblIntervalLength->text(), QStringLiteral("Test Interval Length [m]: -"));
    EXPECT_EQ(Groups.EdtRInfluence->text(), QString());
    Type(Groups.EdtBottom, QStringLiteral("15"));
    EXPECT_EQ(Groups.LblIntervalLength->text(), QStringLiteral("Test Interval Length [m]: 5.00"));
    EXPECT_EQ(Groups.EdtRInfluence->text(), QStringLiteral("5.000"));
    EXPECT_FALSE(changed.isEmpty());

    // A text that does not convert keeps the value; an empty one is missing.
    Type(Groups.EdtGW, QStringLiteral("12"));
    Type(Groups.EdtGW, QStringLiteral("x"));
    EXPECT_EQ(Test.DepthToGW(), 12);
    EXPECT_EQ(Groups.EdtGW->text(), QStringLiteral("x"));
    Type(Groups.EdtGW, QString());
    EXPECT_TRUE(std::isnan(Test.DepthToGW()));
}

TEST_F(LugeonGroups, ChoicesShowTheirControls)
{
    // The well's boring radius shows while it is used; the own value after.
    EXPECT_EQ(Groups.EdtRTest->text(), QStringLiteral("0.050"));
    EXPECT_FALSE(Groups.EdtRTest->isEnabled());
    Groups.CBoxUseBoreR->click();
    EXPECT_FALSE(Test.UseBoreholeRadius());
    EXPECT_TRUE(Groups.EdtRTest->isEnabled());
    Type(Groups.EdtRTest, QStringLiteral("0.1"));
    EXPECT_EQ(Test.RadiusTestSection(), 0.1);

    // Gauge at the surface: its position and label show.
    Groups.RBGauge->click();
    EXPECT_EQ(Test.MeasurementPosition(), mpSurface);
    EXPECT_TRUE(Groups.EdtGauge->isVisible());
    EXPECT_EQ(Groups.LblGauge->text(), QStringLiteral("Gauge Position [m]"));
    Groups.RBTransducer->click();
    EXPECT_FALSE(Groups.EdtGauge->isVisible());

    // Volume readings: the volume unit shows in place of the discharge unit.
    Page.RBfmVol->click();
    EXPECT_EQ(Test.FluxMeasurement(), fmVolume);
    EXPECT_TRUE(Page.ComboBoxVolume->isVisible());
    EXPECT_FALSE(Page.ComboBoxDischarge->isVisible());
    Page.RBfmFlux->click();
    EXPECT_EQ(Test.FluxMeasurement(), fmFlux);
    EXPECT_TRUE(Page.ComboBoxDischarge->isVisible());

    Type(Page.EdtLithology, QStringLiteral("granite"));
    EXPECT_EQ(Test.Lithology(), QStringLiteral("granite"));
}

TEST_F(LugeonGroups, SetAsDefaultMakesTheTestsUnitsTheDefaults)
{
    const TConvType saved = LugeonUnitVolume;
    Test.SetUnit_Vol(Units::USgal);
    emit Page.LinkActivated(QStringLiteral("setdefault"));
    EXPECT_EQ(LugeonUnitVolume, Units::USgal);
    LugeonUnitVolume = saved;
}
