#include "report/report_layouts.h"

#include <QCoreApplication>
#include <algorithm>

#include "model/preferences.h"

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("TReportLayouts", text); }

int Millimetres(int tenths, int max) { return std::clamp(tenths / 10, 0, max); }

} // namespace

// ---------------------------------------------------------------------------
// Column lists

std::vector<bool> TColumnsLayout::ChecksFromMask(int mask, int count)
{
    std::vector<bool> checked(std::max(count, 0));
    for (int i = 0; i < int(checked.size()) && i < 32; ++i)
        checked[i] = (static_cast<unsigned>(mask) >> i) & 1u;
    return checked;
}

int TColumnsLayout::MaskFromChecks(const std::vector<bool> &checked)
{
    unsigned mask = 0;
    for (int i = 0; i < int(checked.size()) && i < 32; ++i)
        if (checked[i])
            mask |= 1u << i;
    return static_cast<int>(mask);
}

TColumnsLayout TColumnsLayout::FromSettings(TReport report)
{
    TColumnsLayout layout;
    layout.Report = report;
    layout.Option = report == Wells ? WellImage : AnalysesAverage;
    layout.Checked = ChecksFromMask(report == Wells ? WellColumns : AnalysesColumns, int(layout.Items().size()));
    return layout;
}

void TColumnsLayout::ToSettings() const
{
    if (Report == Wells) {
        WellImage = Option;
        WellColumns = MaskFromChecks(Checked);
    } else {
        AnalysesAverage = Option;
        AnalysesColumns = MaskFromChecks(Checked);
    }
}

QString TColumnsLayout::Caption() const
{
    return Report == Wells ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Wells report settings")) : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Analyses Results Report"));
}

QString TColumnsLayout::GroupCaption() const
{
    return Report == Wells ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Customize the well report layout")) : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Customize the analyses report layout"));
}

QString TColumnsLayout::OptionCaption() const
{
    return Report == Wells ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Print well image with legend")) : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Print average value"));
}

QStringList TColumnsLayout::Items() const
{
    if (Report == Wells)
        return {Tr(QT_TRANSLATE_NOOP("TReportLayouts", "consecutive number")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "name")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "x")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "y")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "altitude (amsl)")),
                Tr(QT_TRANSLATE_NOOP("TReportLayouts", "altitude (benchmark)")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "penetration")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "screen radius")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "screen length")),
                Tr(QT_TRANSLATE_NOOP("TReportLayouts", "casing radius")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "boring radius")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "bottom of casing - top of aquifer"))};
    return {Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Consecutive number")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Analysis Name")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Analysis Performed by")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Analysis Date")),
            Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Method name")), Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Well"))};
}

// ---------------------------------------------------------------------------
// Analysis report

TAnalysisLayout TAnalysisLayout::FromSettings() { return {AnalysisPWDist, ::HideStorativity}; }

void TAnalysisLayout::ToSettings() const
{
    AnalysisPWDist = PrintPWDistance;
    ::HideStorativity = HideStorativity;
}

// ---------------------------------------------------------------------------
// Trend and barometric reports

TTrendLayout TTrendLayout::FromSettings(TReport report)
{
    TTrendLayout layout;
    layout.Report = report;
    if (report == Trend) {
        layout.TTest = TrendTTest;
        layout.Diagram = TrendGraph;
        layout.DataColumns = DataColumnsShown(TrendDataColumns);
    } else {
        layout.Diagram = AtmGraph;
        layout.DataColumns = DataColumnsShown(AtmDataColumns);
    }
    return layout;
}

void TTrendLayout::ToSettings() const
{
    const int columns = DataColumns == 1 ? 1 : 2;
    if (Report == Trend) {
        TrendTTest = TTest;
        TrendGraph = Diagram;
        TrendDataColumns = columns;
    } else {
        AtmGraph = Diagram;
        AtmDataColumns = columns;
    }
}

QString TTrendLayout::Caption() const
{
    return Report == Trend ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Trend Analysis Report")) : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Barometric Effects Report"));
}

QString TTrendLayout::GroupCaption() const
{
    return Report == Trend ? Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Customize the Trend Analysis report layout"))
                           : Tr(QT_TRANSLATE_NOOP("TReportLayouts", "Customize the Barometric Effects report layout"));
}

// ---------------------------------------------------------------------------
// Lugeon tests summary report

TLugeonSummaryLayout TLugeonSummaryLayout::FromSettings()
{
    TLugeonSummaryLayout layout;
    layout.Col1 = Millimetres(WDCol1, MaxCol1);
    layout.Col3 = Millimetres(WDCol3, MaxCol3);
    layout.RowHeight = Millimetres(WDRowHeight, MaxRowHeight);
    layout.Lugeons = WDLugeonChart;
    layout.FlowP = WDFlowPChart;
    layout.Pressure = WDPressureChart;
    return layout;
}

void TLugeonSummaryLayout::ToSettings() const
{
    WDCol1 = Col1 * 10;
    WDCol3 = Col3 * 10;
    WDRowHeight = RowHeight * 10;
    WDLugeonChart = Lugeons;
    WDFlowPChart = FlowP;
    WDPressureChart = Pressure;
}
