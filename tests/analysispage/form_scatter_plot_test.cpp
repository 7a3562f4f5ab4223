// The scatter-diagram window: its chart set-up, its size settings and its
// copy, which holds the frame, the 1:1 line and then the data.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "analysispage/form_scatter_plot.h"
#include "canvas/canvas.h"
#include "controls/vx_chart_view.h"
#include "model/model_init.h"
#include "model/preferences.h"

namespace {

class FormScatterPlotTest : public ::testing::Test {
protected:
    // gtest runs this once, ahead of the first test of the suite.
    static void SetUpTestSuite() { InitModelUnits(); }
    void TearDown() override
    {
        // The window reads these globals when it is built and writes them when it is resized, so a
        // test's values would reach the next test unless they are put back here. TearDown also
        // runs after a failed ASSERT.
        ScatterFormWidth = 340;
        ScatterFormHeight = 340;
    }
};

TEST_F(FormScatterPlotTest, SizeComesFromAndGoesToTheSettings)
{
    // Set before the form is constructed, and unequal, so that swapped width and height would
    // show.
    ScatterFormWidth = 410;
    ScatterFormHeight = 290;
    TFormScatterPlot form;
    EXPECT_EQ(form.size(), QSize(410, 290));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt::Tool shares bits with other window types, so the type is masked out and compared whole
    // instead of tested as a flag.
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(form.windowTitle(), "Scatter diagram");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(500, 360);
    QCoreApplication::processEvents();
    EXPECT_EQ(ScatterFormWidth, 500);
    EXPECT_EQ(ScatterFormHeight, 360);

    TVXChart &chart = form.VXChartScatter->Chart();
    EXPECT_FALSE(chart.TopAxis().Visible());
    EXPECT_EQ(chart.BottomAxis().Caption(), "s (observed)");
    EXPECT_EQ(chart.LeftAxis().Caption(), "s (calculated)");
    EXPECT_TRUE(chart.LeftAxis().Invert());
    EXPECT_EQ(chart.MarginLeft(), 150);
    EXPECT_EQ(chart.MarginBottom(), 100);
}

TEST_F(FormScatterPlotTest, CopyHoldsSvgAndPngWithTheLineBeforeTheData)
{
    TFormScatterPlot form;
    TVXChart &chart = form.VXChartScatter->Chart();
    chart.SetChartWidthAuto(false);
    chart.SetChartHeightAuto(false);
    chart.SetChartWidth(800);
    chart.SetChartHeight(800);
    int drawn = 0;
    form.DrawthePoint = [&](TCanvas &canvas) {
        ++drawn;
        // TColor keeps red in the lowest byte, whereas SVG writes it first: this pen appears as
        // "#ff0000" below, and "#0000ff" is the blue of the 1:1 line.
        canvas.Pen.Color = TColor(0x0000FF); // red
        canvas.Pen.Width = 3;
        canvas.MoveTo(300, 300);
        canvas.LineTo(500, 300);
    };
    form.Copy1Click();
    EXPECT_EQ(drawn, 2); // once for the SVG, once for the PNG
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/svg+xml"));
    EXPECT_TRUE(data->hasFormat("image/png"));
    const QString svg = QString::fromUtf8(data->data("image/svg+xml"));
    const qsizetype line = svg.indexOf("#0000ff", 0, Qt::CaseInsensitive);
    const qsizetype point = svg.indexOf("#ff0000", 0, Qt::CaseInsensitive);
    // indexOf gives -1 for a missing colour, and -1 would pass the order check below, so both must
    // be found first.
    ASSERT_GE(line, 0);
    ASSERT_GE(point, 0);
    EXPECT_LT(line, point);
}

} // namespace
