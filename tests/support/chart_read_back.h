#pragma once
// A chart view's chart painted as the window paints it now, onto a white
// pixmap of its paint box's size, through a canvas that keeps what was
// drawn (see TReadBackCanvas).
#include <QPixmap>

#include "chart/vx_chart.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "support/read_back_canvas.h"

struct TChartReadBack {
    explicit TChartReadBack(TVXChartView *view)
        : Pixmap(view->PaintBox()->size()), Canvas((Pixmap.fill(Qt::white), &Pixmap))
    {
        TVXChart &chart = view->Chart();
        chart.SetScreenCanvas(&Canvas);
        chart.PaintScreen(view->PaintBox(), Canvas);
        chart.SetScreenCanvas(nullptr);
        Canvas.End();
    }
    TChartReadBack(const TChartReadBack &) = delete;
    TChartReadBack &operator=(const TChartReadBack &) = delete;

    QPixmap Pixmap;
    TReadBackCanvas Canvas;
};
