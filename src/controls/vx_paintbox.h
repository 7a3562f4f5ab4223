#pragma once
// The drawing surface of a chart: a widget of the chart's size at the screen
// zoom, held in the chart's scroll area. It paints the chart in its paint
// event and hands its mouse events to the chart before its own handlers.
//
// Scrolling moves the whole widget inside the scroll area's viewport, so the
// widget's own coordinates never change with the scroll position: the
// canvas's window origin stays 0 and mouse positions are taken as they come.
//
// No exception leaves its event handlers: a failed mouse handler ends the
// chart's drag and shows the error; a failed paint shows it after the paint.
#include <QWidget>

class TCanvas;
class TVXChart;

class TVXPaintBox : public QWidget {
public:
    explicit TVXPaintBox(TVXChart *chart);

    TVXChart *Chart() const { return FChart; }
    // The canvas the paint box paints on while its paint event runs, mapped
    // to chart units; nullptr at other times.
    TCanvas *PaintCanvas() const { return FPaintCanvas; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    template <typename F>
    void Guarded(F &&handler);

    TVXChart *FChart;
    bool FPaintErrorPending = false;
    TCanvas *FPaintCanvas = nullptr;
};
