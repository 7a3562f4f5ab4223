#pragma once
// The drawing surface of a chart view: a widget of the chart's size at the
// screen zoom, held in the view's scroll area. It paints the chart in its
// paint event (the chart's ScreenCanvas meanwhile) and hands its mouse
// events to the view before its own handlers.
//
// Scrolling moves the whole widget inside the scroll area's viewport, so the
// widget's own coordinates never change with the scroll position: the
// canvas's window origin stays 0 and mouse positions are taken as they come.
//
// No exception leaves its event handlers: a failed mouse handler ends the
// view's drag and shows the error; a failed paint shows it after the paint.
#include <QWidget>

class TCanvas;
class TVXChartView;

class TVXPaintBox : public QWidget {
public:
    explicit TVXPaintBox(TVXChartView *view);

    TVXChartView *View() const { return FView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    template <typename F>
    void Guarded(F &&handler);

    TVXChartView *FView;
    bool FPaintErrorPending = false;
};
