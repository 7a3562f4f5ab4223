// The specific-yield dialog: its logic on a range chart without a window
// (chart settings, loading, the fit between the range lines, the points drawn
// after the chart, the check on OK), and the window itself driven offscreen
// through a slug test from opening to OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/analysis_settings.h"
#include "analysis/slugtest.h"
#include "analysispage/dlg_calculate_sy.h"
#include "analysispage/sy_dialog_logic.h"
#include "canvas/recording_canvas.h"
#include "chart/range_chart.h"
#include "controls/frames_ok_cancel.h"
#include "controls/vx_chart_range.h"
#include "model/model_init.h"
#include "model/water_level.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Points of log10(Δh) = −0.2 − 0.05·t at t = 0 … 20 and the data around them.
TSyDialogData LineData()
{
    TSyDialogData D;
    for (int t = 0; t <= 20; ++t)
        D.Points.push_back({double(t), std::pow(10.0, -0.2 - 0.05 * t)});
    D.LeftAxisCaption = QStringLiteral("Change in WL [m]");
    D.LeftAxisMin = 0.01;
    D.LeftAxisMax = 1;
    D.TopAxisCaption = QStringLiteral("Time [min]");
    D.TopAxisMax = 20;
    D.MinLine = 4;
    D.MaxLine = 12;
    return D;
}

TEST(SyDialogLogic, NewDialogSetsUpTheRangeChart)
{
    TVXRangeChart chart;
    TSyDialogLogic logic(chart);
    logic.SetupChart();
    EXPECT_TRUE(chart.RangeView());
    EXPECT_FALSE(chart.BottomAxis().Visible());
    EXPECT_TRUE(chart.LeftAxis().Log());
    EXPECT_TRUE(chart.LeftAxis().Invert());
    EXPECT_EQ(chart.LeftAxis().Min(), 0.01);
    EXPECT_EQ(chart.LeftAxis().Max(), 1);
    EXPECT_TRUE(chart.LeftAxis().LabelFormat().isEmpty());
    EXPECT_EQ(chart.TopAxis().Max(), 80);
    EXPECT_EQ(chart.MinLine().XValue(), 10);
    EXPECT_EQ(chart.MaxLine().XValue(), 60);
    ASSERT_EQ(chart.TimeRanges.size(), 2u);
    EXPECT_EQ(chart.TimeRanges[0].Endtime, 10);
    EXPECT_EQ(chart.TimeRanges[1].Starttime, 60);
    EXPECT_TRUE(chart.FitLine().Visible());
    EXPECT_EQ(chart.FitLine().A(), -0.15);
    EXPECT_EQ(chart.FitLine().B(), -0.4);
}

TEST(SyDialogLogic, LoadFitDrawAndCloseWorkOnTheData)
{
    TVXRangeChart chart;
    TSyDialogLogic logic(chart);
    logic.SetupChart();
    TSyDialogData D = LineData();
    int changes = 0;
    double interceptSeen = NaN;
    D.OnChange = [&](TSyDialogData &d) {
        ++changes;
        interceptSeen = d.FitIntercept;
    };

    // Without a stored line the chart keeps its own, and the results follow it.
    logic.Load(D);
    EXPECT_EQ(chart.LeftAxis().Caption(), "Change in WL [m]");
    EXPECT_EQ(chart.TopAxis().Caption(), "Time [min]");
    EXPECT_EQ(chart.TopAxis().Max(), 20);
    EXPECT_EQ(chart.MinLine().XValue(), 4);
    EXPECT_EQ(chart.MaxLine().XValue(), 12);
    EXPECT_EQ(chart.TimeRanges[1].Starttime, 12);
    EXPECT_EQ(chart.FitLine().B(), -0.4);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(interceptSeen, -0.4);

    // The fit takes the points between the lines (placed in either order).
    chart.MinLine().SetXValue(15);
    chart.MaxLine().SetXValue(5);
    EXPECT_TRUE(logic.Fit());
    EXPECT_NEAR(chart.FitLine().A(), -0.05, 1e-12);
    EXPECT_NEAR(chart.FitLine().B(), -0.2, 1e-12);
    EXPECT_EQ(changes, 2);
    EXPECT_NEAR(interceptSeen, -0.2, 1e-12);

    // One point between the lines: the line stays, the results still follow.
    chart.MinLine().SetXValue(7.5);
    chart.MaxLine().SetXValue(8.5);
    chart.FitLine().SetB(-0.3);
    EXPECT_FALSE(logic.Fit());
    EXPECT_EQ(chart.FitLine().B(), -0.3);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(interceptSeen, -0.3);

    // After the chart: one blue circle of size 10 per point, no line.
    TRecordingCanvas canvas;
    logic.AfterDraw(canvas);
    const QList<TCanvasCall> markers = canvas.CallsOf(TCanvasOp::Ellipse);
    ASSERT_EQ(markers.size(), 21);
    EXPECT_EQ(markers[0].Brush.Color, TColor(0x00FF0000));
    EXPECT_EQ(markers[0].Rect.Width(), 20);
    EXPECT_TRUE(canvas.CallsOf(TCanvasOp::Line).isEmpty());
    EXPECT_EQ(changes, 4);
    D.Points.resize(1);
    canvas.Clear();
    logic.AfterDraw(canvas);
    EXPECT_TRUE(canvas.CallsOf(TCanvasOp::Ellipse).isEmpty());

    // OK hands the chart's state to the close check, which decides.
    bool allow = false;
    D.OnCloseQuery = [&](TSyDialogData &d) {
        EXPECT_EQ(d.MinLine, 7.5);
        EXPECT_EQ(d.MaxLine, 8.5);
        EXPECT_EQ(d.FitIntercept, -0.3);
        return allow;
    };
    EXPECT_FALSE(logic.CanClose());
    allow = true;
    EXPECT_TRUE(logic.CanClose());
}

// A slug test whose test well has a sand pack: rs = 0.05 m, rb = 0.1 m,
// readings in minutes, slug volumes in litres.
class CalculateSyWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        Wells = std::make_unique<TMRVObjectlist>(true);
        TWell *well = Wells->Add(std::make_unique<TWell>());
        well->SetName(QStringLiteral("B1"));
        well->SetScreenRadius(0.05);
        well->SetBoringRadius(0.1);
        well->SetCasingRadius(0.05);
        well->SetScreenLength(2);
        Test = std::make_unique<TSlugtest>();
        Test->SetWellList(Wells.get());
        Test->SetWellType(well, wtPumpwell);
        Test->SetUnit_T(Units::min);
        Test->SetUnit_Dis(Units::l_s);
        TTimeWaterlevel *series = Test->Waterlevel();
        series->SetStaticWaterlevel(5);
        Test->SetWLt0(5.25);
        // Sand pack drained first, then log10(Δh) = −0.7 − 0.02·t.
        for (int t = 1; t <= 40; ++t)
            series->AddDatapoint(t, 5 + (t < 4 ? 0.25 - 0.02 * t : std::pow(10.0, -0.7 - 0.02 * t)));
        series->RefreshMTX();
        Test->SetActivAnalysis(Test->Analysis(0));
        Test->Analysis(0)->SetActiveList(Test->Analysis(0)->Datalist(0));
    }

    // Saves the window as a PNG in RAVELIN_TEST_OUTPUT when that is set.
    static void Snapshot(QWidget &w, const QString &name)
    {
        const QByteArray dir = qgetenv("RAVELIN_TEST_OUTPUT");
        if (!dir.isEmpty())
            w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }

    std::unique_ptr<TMRVObjectlist> Wells;
    std::unique_ptr<TSlugtest> Test;
    ScriptedPrompts Script;
};

TEST_F(CalculateSyWindow, FitAndOkStoreTheEstimate)
{
    TDlgCalculateSy dialog([](int) {});
    SetCalculateSyDialog(&dialog);
    bool acted = false;
    QTimer::singleShot(0, &dialog, [&] {
        acted = true;
        EXPECT_EQ(dialog.LblSlugVol->text(), "Slug volume [l]");
        EXPECT_EQ(dialog.LblSY->text(), "-");
        dialog.EdtSlugVol->setText(QStringLiteral("2"));
        dialog.CheckBoxUseREffec->setChecked(true);
        dialog.CheckBoxTimeRange->setChecked(true);
        dialog.RangeChart->Chart().MinLine().SetXValue(10);
        dialog.RangeChart->Chart().MaxLine().SetXValue(30);
        dialog.RangeChart->Chart().MakeTimeRangesFromLines();
        dialog.BtnFit->click();
        // Hl = 10^−0.7 = 0.1995 m against H0 = V/(π·rs²) = 0.2546 m.
        EXPECT_EQ(dialog.LblHl->text(), "0.2 m");
        EXPECT_EQ(dialog.LblHeadInitalChange->text(), "0.255 m");
        EXPECT_EQ(dialog.LblSY->text(), "9.21 %");
        Snapshot(dialog, QStringLiteral("dlg_calculate_sy.png"));
        dialog.resize(dialog.minimumSize());
        QApplication::processEvents();
        Snapshot(dialog, QStringLiteral("dlg_calculate_sy_min.png"));
        dialog.FrameOKCancelHelp1->BtnOK->click();
    });
    EXPECT_TRUE(Test->CalculateEffectiveRadius());
    SetCalculateSyDialog(nullptr);
    EXPECT_TRUE(acted);
    EXPECT_TRUE(Script.Messages.empty());

    const TBinkhorstSettings &s = *Test->Analysis(0)->BinkhorstSettings();
    EXPECT_EQ(s.SlugVol(), 2);
    EXPECT_EQ(s.TimeMin(), 10);
    EXPECT_EQ(s.TimeMax(), 30);
    EXPECT_NEAR(s.AX(), -0.02, 1e-12);
    EXPECT_NEAR(s.BX(), -0.7, 1e-12);
    EXPECT_TRUE(s.UseRadiusEffec());
    EXPECT_EQ(Test->Analysis(0)->Datalist(0)->Rules().Count(), 2);
}

// A slug volume that is no number, or one its rule refuses, gives no
// results; the reason stands under the field until the volume is one the
// rule takes. A volume the rule takes that gives no specific yield (too
// small for the drained sand pack) says why under the results.
TEST_F(CalculateSyWindow, ARefusedVolumeShowsNoResultsAndSaysWhy)
{
    TDlgCalculateSy dialog([](int) {});
    SetCalculateSyDialog(&dialog);
    bool acted = false;
    QTimer::singleShot(0, &dialog, [&] {
        acted = true;
        dialog.RangeChart->Chart().MinLine().SetXValue(10);
        dialog.RangeChart->Chart().MaxLine().SetXValue(30);
        dialog.BtnFit->click(); // Hl = 0.2 m
        struct Case {
            const char *text, *headChange, *sy;
            const char *says; // under the field; "" when no reason shows
            const char *why;  // under the results; "" when none shows
        };
        const Case cases[] = {
            {"-1", "-", "-", "Slug volume [l]: -1 is out of range", ""},
            {"0", "-", "-", "Slug volume [l]: 0 is out of range", ""},
            {"two", "-", "-", "Slug volume [l]", ""},
            {"2", "0.255 m", "9.21 %", "", ""},
            {"0.001", "0 m", "-", "", "The length of the desaturated sand pack exceeds the theoretical head change."},
            {"10", "1.273 m", "-", "", "The specific yield of the sand pack (179"},
            {"", "-", "-", "", ""},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.text);
            dialog.EdtSlugVol->setText(QString::fromLatin1(c.text));
            EXPECT_EQ(dialog.LblHeadInitalChange->text(), QString::fromLatin1(c.headChange));
            EXPECT_EQ(dialog.LblSY->text(), QString::fromLatin1(c.sy));
            for (const auto &[label, says] : {std::pair{dialog.LblSlugVolProblem, c.says},
                                              std::pair{dialog.LblResultReason, c.why}}) {
                EXPECT_EQ(label->isVisibleTo(&dialog), *says != 0) << label->text().toStdString();
                if (*says != 0) {
                    EXPECT_TRUE(label->text().startsWith(QString::fromLatin1(says))) << label->text().toStdString();
                }
            }
        }
        dialog.FrameOKCancelHelp1->BtnCancel->click();
    });
    EXPECT_FALSE(Test->CalculateEffectiveRadius());
    SetCalculateSyDialog(nullptr);
    EXPECT_TRUE(acted);
}

TEST_F(CalculateSyWindow, OkIsRefusedWhileTheSandPackExceedsTheSlug)
{
    TDlgCalculateSy dialog([](int) {});
    SetCalculateSyDialog(&dialog);
    int attempts = 0;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.EdtSlugVol->setText(QStringLiteral("1")); // H0 = 0.127 m below Hl
        dialog.CheckBoxUseREffec->setChecked(true);
        dialog.RangeChart->Chart().MinLine().SetXValue(10);
        dialog.RangeChart->Chart().MaxLine().SetXValue(30);
        dialog.BtnFit->click();
        dialog.FrameOKCancelHelp1->BtnOK->click();
        ++attempts;
        EXPECT_TRUE(dialog.isVisible());
        // Without the effective radius the estimate need not hold.
        dialog.CheckBoxUseREffec->setChecked(false);
        dialog.FrameOKCancelHelp1->BtnOK->click();
    });
    EXPECT_TRUE(Test->CalculateEffectiveRadius());
    SetCalculateSyDialog(nullptr);
    EXPECT_EQ(attempts, 1);
    ASSERT_EQ(Script.Messages.size(), 1u);
    EXPECT_EQ(Script.Messages[0].Caption, "Invalid Result");
    EXPECT_FALSE(Test->Analysis(0)->BinkhorstSettings()->UseRadiusEffec());
}

} // namespace
