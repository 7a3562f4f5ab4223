#pragma once
// What the report-layout dialogs edit, as plain values: each layout is read
// from the settings store, changed by its dialog and written back into the
// store when the dialog is confirmed. Kept apart from the widgets so that
// the mapping between settings and controls is tested without a display.
#include <QString>
#include <QStringList>
#include <vector>

// A column list with one option: the wells report (the well image and the
// printed columns) or the analyses results report (the average value and
// its columns). Column i is printed when bit i of the settings mask is set.
struct TColumnsLayout {
    enum TReport { Wells, AnalysesResults };

    TReport Report = Wells;
    bool Option = false;
    std::vector<bool> Checked; // one per item of Items()

    static TColumnsLayout FromSettings(TReport report);
    void ToSettings() const;

    QString Caption() const;
    QString GroupCaption() const;
    QString OptionCaption() const;
    QStringList Items() const;

    // Bit i of mask for each of count items; and back, the sum of 2^i over
    // the checked items.
    static std::vector<bool> ChecksFromMask(int mask, int count);
    static int MaskFromChecks(const std::vector<bool> &checked);
};

// The analysis report: radius as radial distance and hidden storativity for
// the pumping well.
struct TAnalysisLayout {
    bool PrintPWDistance = true;
    bool HideStorativity = false;

    static TAnalysisLayout FromSettings();
    void ToSettings() const;
};

// The trend analysis report (t-test, diagram, data columns) or the
// barometric effects report (diagram and data columns; no t-test).
struct TTrendLayout {
    enum TReport { Trend, Barometric };

    TReport Report = Trend;
    bool TTest = true;
    bool Diagram = true;
    int DataColumns = 2; // 1 or 2

    static TTrendLayout FromSettings(TReport report);
    void ToSettings() const;

    QString Caption() const;
    QString GroupCaption() const;
    bool ShowsTTest() const { return Report == Trend; }

    // A stored count other than 1 shows as 2.
    static int DataColumnsShown(int stored) { return stored == 1 ? 1 : 2; }
};

// The Lugeon tests summary report: two column widths and the row height in
// whole millimetres (the settings hold 0.1 mm) and the graphs drawn.
struct TLugeonSummaryLayout {
    static constexpr int MaxCol1 = 100;
    static constexpr int MaxCol3 = 200;
    static constexpr int MaxRowHeight = 250;

    int Col1 = 20;
    int Col3 = 30;
    int RowHeight = 45;
    bool Lugeons = true;
    bool FlowP = true;
    bool Pressure = true;

    // Widths shown as value / 10, within 0 and the edit's maximum.
    static TLugeonSummaryLayout FromSettings();
    // Widths stored as value × 10.
    void ToSettings() const;
    // The factory values: 20, 30 and 45 mm with all three graphs.
    void RestoreFactory() { *this = TLugeonSummaryLayout(); }
};
