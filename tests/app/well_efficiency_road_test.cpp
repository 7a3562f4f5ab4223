// The step example's Well Efficiency page in the window as main() builds
// it: its automatic discharge axis follows the data alone, whatever marker
// size the diagram is given and however often the page is left and shown
// again.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "analysis/step_analyses.h"
#include "analysispage/analysis_page.h"
#include "chart/vx_chart.h"
#include "controls/vx_chart_view.h"
#include "support/analysis_page_road.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

struct TAxisRange {
    double Min, Max;
};

// Looks the axis up anew and returns its ends by value, so a range taken earlier stays as it was
// while the axis itself may change.
TAxisRange DischargeAxis(RoadWindow &road)
{
    const TVXHorzAxis &axis = road.Window().TabSheetAna->VXChartAnalysis->Chart().TopAxis();
    return {axis.Min(), axis.Max()};
}

} // namespace

TEST(WellEfficiencyRoad, TheAutomaticDischargeAxisKeepsItsRangeWhateverTheMarkerSize)
{
    RoadWindow road;
    TWellEfficiency *efficiency = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWellEfficiency(road, efficiency));
    const TVXHorzAxis &axis = road.Window().TabSheetAna->VXChartAnalysis->Chart().TopAxis();
    // With a fixed end the range could not move, and the checks below would prove nothing.
    ASSERT_TRUE(axis.MinAuto() && axis.MaxAuto());
    const TAxisRange first = DischargeAxis(road);
    ASSERT_LT(first.Min, first.Max);

    // Every size is compared with the range from before the first change, not with the previous
    // one, so small shifts cannot add up unseen.
    for (const char *size : {"0", "20", "1", "8"}) {
        SCOPED_TRACE(size);
        TVXCtrlRow *row = BarRow(road, QStringLiteral("Diagram"), QStringLiteral("Marker Size"));
        ASSERT_NE(row, nullptr);
        ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
        // Selects the old text so that the typed size replaces it: after 20, typing 1 must give 1
        // and not digits joined to 20.
        QTest::keyClick(row->Control(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeys(QString::fromLatin1(size)));
        // Tab leaves the field, and the size is read back only after that.
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
        ASSERT_EQ(ActiveAnalysis(road)->MarkerSize(), QByteArray(size).toInt());
        // Compared without tolerance: the data is the same, so both ends must come out exactly
        // equal.
        EXPECT_EQ(DischargeAxis(road).Min, first.Min);
        EXPECT_EQ(DischargeAxis(road).Max, first.Max) << "as the marker size changed";
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        EXPECT_EQ(DischargeAxis(road).Min, first.Min);
        EXPECT_EQ(DischargeAxis(road).Max, first.Max) << "after the page was shown again";
    }
}

// The well losses' coefficient C writes its unit with superscripts alone
// ("C [min²/m⁵]", not "m^5"), in English and German.
TEST(WellEfficiencyRoad, TheWellLossCoefficientWritesItsUnitWithSuperscripts)
{
    TTranslationsFound englishAgain;
    for (const char *language : {"en", "de"}) {
        SCOPED_TRACE(language);
        RoadWindow road;
        for (QAction *item : road.Window().Language1->actions())
            if (item->data().toString() == QLatin1String(language))
                item->trigger();
        RoadWindow::Idle();
        // If no menu item carried the language code, nothing was triggered above; this stops the
        // test before it checks the wrong language.
        ASSERT_EQ(Languages().Current(), QLatin1String(language));
        TWellEfficiency *efficiency = nullptr;
        ASSERT_NO_FATAL_FAILURE(AddWellEfficiency(road, efficiency));

        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisWellLosses")));
        ASSERT_NE(dynamic_cast<TWellLosses *>(ActiveAnalysis(road)), nullptr);
        TVXCtrlRow *coefficient = nullptr;
        auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
        ASSERT_NE(bar, nullptr);
        // Goes through the rows of every panel for a visible one whose label starts with "C [".
        // Only this start is matched, so a label with a wrongly written unit is still found and
        // the comparison below reports its text.
        for (int p = 0; p < bar->Panels().Count(); ++p)
            for (int r = 0; r < bar->Panels().Items(p)->CtrlRows().Count(); ++r)
                if (TVXCtrlRow *row = bar->Panels().Items(p)->CtrlRows().Items(r);
                    row->Visible() && row->CtrlLabel()->text().startsWith(QStringLiteral("C [")))
                    coefficient = row;
        ASSERT_NE(coefficient, nullptr);
        EXPECT_EQ(coefficient->CtrlLabel()->text(), QStringLiteral("C [min²/m⁵]"));
        // English again before the window closes and asks about the changes.
        Languages().Switch(QStringLiteral("en"));
    }
}
