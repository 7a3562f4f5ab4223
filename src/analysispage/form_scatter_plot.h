#pragma once
// The scatter diagram: a small stay-on-top tool window that plots, for the
// active data set of the shown analysis, the observed drawdown against the
// drawdown calculated with the current parameters, with the 1:1 line as
// reference. The main window gives it the drawing of the data; its size is
// a setting of its own, followed at each resize.
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class TCanvas;
class TVXChartView;

class TFormScatterPlot : public QWidget {
    Q_OBJECT
public:
    explicit TFormScatterPlot(QWidget *parent = nullptr);

    TVXChartView *VXChartScatter = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Copy1 = nullptr;
    // Draws the data onto a canvas; set by the main window.
    std::function<void(TCanvas &)> DrawthePoint;
    // The window was closed by the user.
    std::function<void()> OnClose;
    // The points the diagram painted last (observed, calculated, in the
    // test's length unit); none while it shows only its axes.
    std::vector<double> ShownObserved, ShownCalculated;

    // The 1:1 line on the chart's bottom and left axes.
    void DrawTheLine(TCanvas &Canvas);
    // Puts the diagram on the clipboard (SVG and PNG): the chart, the 1:1
    // line, then the data.
    void Copy1Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void RetranslateUi();
};
