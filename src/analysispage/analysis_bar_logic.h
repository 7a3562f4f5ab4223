#pragma once
#include <string_view>
#include <optional>
// The rows of the analysis controls bar as plain data: how the seven fixed
// panels are built, how they are filled from the shown analysis and its
// chart, and how a changed panel is written back. The widgets of the bar
// mirror these rows (see TAnalysisPageView); tests drive this class alone.
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "controls/vx_controlsbar_logic.h"
#include "platform/color.h"

class TAnalysis;
class TTypecurve;
class TVXChart;

// Tags of the fixed panels.
namespace AnalysisBarPanel {
inline constexpr int Diagram = 1, TimeAxis = 2, DrawdownAxis = 3, Display = 4, ModelAssumptions = 5,
                     Typecurves = 6, DischargeAxis = 9;
}

struct TAnalysisBarRow {
    TControlType Type = TControlType::ctEdit;
    QString Caption, Hint;
    QString Text;               // edits, buttons, drop-down lists (the selected item)
    bool Checked = false;       // check boxes
    TColor Color = 0;           // colour boxes
    QStringList Items;          // drop-down lists
    bool Visible = true;
    int Tag = 0;
    void *Object = nullptr;     // the type curve of a type-curve row
    std::string_view Rule{};    // the rule of a row's number (ValueRules); empty for no number

    // The selected item of a drop-down list, -1 when the text is none.
    int ItemIndex() const { return Items.indexOf(Text); }
    void SetItemIndex(int Index) { Text = Index >= 0 && Index < Items.size() ? Items[Index] : QString(); }
};

struct TAnalysisBarPanel {
    QString Caption;
    int Tag = 0;
    bool Visible = true;
    int LabelWidth = 85; // at 96 dpi
    std::vector<TAnalysisBarRow> Rows;
};

// What the caller does after a change was written.
enum class TAnalysisBarResult {
    None,     // nothing changed (no analysis)
    Redraw,   // size the chart, repaint it and store it in the analysis
    Resync,   // the analysis changed shape: fill the page again
};

class TAnalysisBar {
public:
    // The seven panels in the bar's order with their default rows.
    TAnalysisBar();

    std::vector<TAnalysisBarPanel> Panels;
    // The panel with a tag; none when there is no such panel.
    TAnalysisBarPanel *Panel(int Tag);

    // Fills every panel from A and the chart. The drawdown-axis and diagram
    // rules may change the chart's left axis and A's marker drawing, as the
    // view they stand for requires.
    void Fill(TAnalysis *A, TVXChart &Chart);

    // Writes the rows of a panel of the axes, diagram or display into A and
    // the chart. Rows whose text does not convert are put back as the
    // values in force.
    TAnalysisBarResult ChangeAnalysisPanel(int Tag, TAnalysis *A, TVXChart &Chart);
    // Why the last ChangeAnalysisPanel refused a value (a number outside
    // its row's range; the row shows the value in force again, and nothing
    // of the panel was written); empty when it took the panel.
    QString Problem;
    // What the last ChangeAnalysisPanel changed beyond what was asked (a
    // manual axis limit that a logarithmic scale cannot draw turned
    // automatic), to be told once the panel is written; empty otherwise.
    QString Notice;
    // The room the paper in use gives a chart on the printed analysis page,
    // in 0.1 mm: a width or height set by hand must fit in it. Empty while
    // no paper is known (no limit but the rule's).
    QSize ChartRoom;
    // The user is still typing into the row that changed: a text of the
    // threshold discharge that cannot be taken (yet) is neither written nor
    // refused until the row is left.
    bool Typing = false;
    // The threshold discharge held when the user began typing into its row:
    // what is typed is taken key by key, and a text refused at the end puts
    // it back. The view forgets it when the row is left.
    std::optional<double> ThresholdBeforeTyping;
    // Writes the model-assumption rows into A. A partially penetrating well
    // that A's wells do not allow falls back to fully penetrating, with the
    // reason in Message.
    TAnalysisBarResult ChangeModelAssumptions(TAnalysis *A, QString &Message);

private:
    void FillModelAssumptions(TAnalysis *A);
    void FillAxis(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart, bool Drawdown);
    void FillDischargeAxis(TAnalysis *A, TVXChart &Chart);
    void FillDiagram(TAnalysis *A, TVXChart &Chart);
    void FillDisplay(TAnalysis *A);
    void FillTypecurves(TAnalysis *A);
    void ChangeAxis(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart, bool Drawdown);
    void ChangeDischargeAxis(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart);
    void ChangeDiagram(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart);
    TAnalysisBarResult ChangeDisplay(TAnalysisBarPanel &P, TAnalysis *A, TVXChart &Chart);
};

// The text of a number in a row of the side bar (see its definition).
QString ShortestText(double Value);

// The name of a row in messages: the panel's caption and the row's.
QString FieldName(const TAnalysisBarPanel &P, const TAnalysisBarRow &R);

// The row of a type curve: a button captioned with the curve's method.
TAnalysisBarRow TypecurveRow(TTypecurve *Curve);

// The axis minimum or maximum of a row: a number turns the automatic value
// off; any other text turns it on and the row reads "Auto".
struct TAxisLimitText {
    bool Auto = true;
    double Value = 0;
};
TAxisLimitText ParseAxisLimit(const QString &Text);
