/*
 * Shows a chart of calculated against observed values in a small tool window that stays on top,
 * and copies it to the clipboard. The chart view paints itself and calls DrawTheLine after each
 * drawing; Copy1Click repeats that sequence on another canvas and adds the points through the
 * optional DrawthePoint. The window's size lives in ScatterFormWidth and ScatterFormHeight, read
 * when it is built and written on each resize.
 */
#include "analysispage/form_scatter_plot.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "chart/chart_export.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "app/language.h"
#include "model/preferences.h"
#include "platform/color.h"
#include "controls/finish_editor.h"

TFormScatterPlot::TFormScatterPlot(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormScatterPlot"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    VXChartScatter = new TVXChartView(this);
    VXChartScatter->setObjectName(QStringLiteral("VXChartScatter"));
    layout->addWidget(VXChartScatter);

    TVXChart &chart = VXChartScatter->Chart();
    chart.TopAxis().SetVisible(false);
    chart.BottomAxis().SetVisible(true);
    chart.BottomAxis().SetShowCaption(true);
    chart.LeftAxis().SetShowCaption(true);
    chart.LeftAxis().SetInvert(true);
    chart.SetChartWidthAuto(true);
    chart.SetChartHeightAuto(true);
    chart.SetMarginTop(40);
    chart.SetMarginRight(40);
    chart.SetMarginLeft(150);
    chart.SetMarginBottom(100);
    chart.SetAfterDrawChart([this](QObject *, TCanvas &canvas) { DrawTheLine(canvas); });

    PopupMenu1 = new QMenu(this);
    Copy1 = PopupMenu1->addAction(QString());
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Copy1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action must also belong to the form: its shortcut works while the form or one of its
    // children has the focus, not just through the menu.
    addAction(Copy1);
    ConnectCommand(Copy1, this, [this] { Copy1Click(); });
    VXChartScatter->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VXChartScatter, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(VXChartScatter->mapToGlobal(pos)); });
    // The action was made without a text and the axes without captions, so this call fills them
    // in; a language switch runs it again.
    RetranslateUi();
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
    resize(ScatterFormWidth, ScatterFormHeight);
}

void TFormScatterPlot::RetranslateUi()
{
    setWindowTitle(tr("Scatter diagram"));
    Copy1->setText(tr("Copy"));
    VXChartScatter->Chart().BottomAxis().SetCaption(tr("s (observed)"));
    VXChartScatter->Chart().LeftAxis().SetCaption(tr("s (calculated)"));
}

void TFormScatterPlot::DrawTheLine(TCanvas &Canvas)
{
    TVXChart &chart = VXChartScatter->Chart();
    chart.DrawStraightLine(Canvas, 1, 0, chart.BottomAxis(), chart.LeftAxis(), TColor(0xFF0000), 4);
}

void TFormScatterPlot::Copy1Click()
{
    TVXChart &chart = VXChartScatter->Chart();
    // The order sets what lies on top: chart, then line, then points. Without a DrawthePoint
    // callback the copy has no points drawn by this step.
    CopyChartToClipboard(chart, [this, &chart](TCanvas &canvas) {
        chart.Print(canvas);
        DrawTheLine(canvas);
        if (DrawthePoint)
            DrawthePoint(canvas);
    });
}

void TFormScatterPlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Stored on every resize, so a form built later opens at the last size.
    ScatterFormWidth = width();
    ScatterFormHeight = height();
    VXChartScatter->AutoSize();
    VXChartScatter->PaintBox()->update();
}

void TFormScatterPlot::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // The callback runs after the base class has handled the event, and may be left unset.
    if (OnClose)
        OnClose();
}

