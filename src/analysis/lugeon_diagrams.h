#pragma once
// The three diagrams of a Lugeon test: the pattern diagram (the Lugeon value
// of each pressure step as a horizontal bar), the flow-versus-pressure
// diagram (the average flow of each step over its pressure, as a closed path
// from the origin through the steps and back, with arrows) and the pressure
// diagram (the pressure of each step as a horizontal bar). They are plain
// charts: the page shows them in windows, a copy draws them on the
// clipboard, and the same drawing serves any canvas.
#include <QString>
#include <functional>

class TCanvas;
class TLugeonTest;
class TVXChart;

enum class TLugeonDiagram { Pattern, FlowPressure, Pressure };

// Drawing of the flow-versus-pressure path, in chart units.
inline constexpr int LugeonPathArrowSize = 30;
inline constexpr int LugeonPathMarkerSize = 13;
inline constexpr int LugeonPathLineWidth = 7;
// Outline width of the bars.
inline constexpr int LugeonBarOutlineWidth = 2;

// The tick label of the step axes: the step number for the ticks 1 .. S of a
// test of S steps; empty for 0, above S and without a test.
QString LugeonStepLabel(const TLugeonTest *test, double value);
// "Flow [<volume unit>/min]" for volume readings, "Flow [<discharge unit>]"
// for flow-rate readings.
QString LugeonFlowCaption(const TLugeonTest &test);

// The fixed settings of a diagram: axes, captions, margins, no legend, size
// following its window. activeTest gives the test whose steps the step
// labels count (may return none).
void SetupLugeonDiagram(TVXChart &chart, TLugeonDiagram kind, std::function<const TLugeonTest *()> activeTest);

// The axes of each diagram for a test.
void SetLugeonPatternAxes(TVXChart &chart, const TLugeonTest &test);
void SetLugeonPQAxes(TVXChart &chart, const TLugeonTest &test);
void SetLugeonStepAxes(TVXChart &chart, const TLugeonTest &test);
void SetLugeonDiagramAxes(TVXChart &chart, TLugeonDiagram kind, const TLugeonTest &test);

// The data of each diagram on a canvas mapped to the chart's units; nothing
// without a test. Steps whose value is missing get no bar, and the path
// breaks at them.
void DrawLugeonPatternBars(TVXChart &chart, const TLugeonTest *test, TCanvas &ACanvas);
void DrawLugeonPQData(TVXChart &chart, const TLugeonTest *test, TCanvas &ACanvas, int ArrowSize, int MarkerSize,
                      int LineWidth);
void DrawLugeonStepBars(TVXChart &chart, const TLugeonTest *test, TCanvas &ACanvas);
// The data of a diagram of the given kind, the path with the sizes above.
void DrawLugeonDiagramData(TVXChart &chart, TLugeonDiagram kind, const TLugeonTest *test, TCanvas &ACanvas);
