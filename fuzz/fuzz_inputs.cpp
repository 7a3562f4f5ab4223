#include "fuzz_inputs.h"

#include "analysis/analysis_init.h"
#include "canvas/qpainter_canvas.h"
#include "chart/chart_export.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/object_stream.h"
#include "model/preferences.h"
#include "model/project.h"
#include "platform/ini_file.h"
#include "platform/text_table_reader.h"
#include "platform/xls_reader.h"
#include "platform/xlsx_reader.h"
#include "solutions/solutions_init.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSvgGenerator>

#include <QStringDecoder>

#include <algorithm>

namespace {

template <class F> QString Run(F &&read)
{
    try {
        read();
        return {};
    } catch (const Exception &e) {
        return e.Message().isEmpty() ? QStringLiteral("(an error without text)") : e.Message();
    }
}

} // namespace

QString FuzzObjectRecord(const QByteArray &data)
{
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    return Run([&] {
        const TFileVersionGuard version(ProgramVersionMajor, ProgramVersionMinor);
        TMemoryStream stream(data);
        const std::unique_ptr<TObject> object = ReadStreamObject(stream, false);
        if (auto *series = dynamic_cast<TDatalist *>(object.get())) {
            TVXObjectList wells(true);
            series->InitWells(&wells);
        }
        TMemoryStream out;
        WriteStreamObject(object.get(), out);
    });
}

QString FuzzProjectFile(const QByteArray &data)
{
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    // One project for the process: each read replaces all it holds, and a
    // new project would read and write the marker-style settings each time.
    static TProject *project = [] {
        SetUserSettingsFile(QDir::temp().filePath(QStringLiteral("ravelin-fuzz-settings.ini")));
        auto *p = new TProject;
        p->SetActiveTest(nullptr);
        return p;
    }();
    return Run([&] {
        TMemoryStream stream(data);
        if (!project->ReadFromStream(stream))
            return;
        TMemoryStream first;
        project->WriteData(first);
        first.SetPosition(0);
        if (!project->ReadFromStream(first))
            __builtin_trap();
        TMemoryStream second;
        project->WriteData(second);
        if (second.Data() != first.Data())
            __builtin_trap();
    });
}

QString FuzzIniText(const QByteArray &data)
{
    return Run([&] {
        TIniFile ini{QString()};
        QStringDecoder decoder(QStringDecoder::Utf8);
        ini.SetText(decoder(data));
        for (const QString &section : ini.ReadSections())
            for (const QString &key : ini.ReadSection(section)) {
                ini.ReadInteger(section, key, 0);
                ini.ReadFloat(section, key, 0);
                ini.WriteString(section, key + QStringLiteral("2"), ini.ReadString(section, key, QString()));
            }
        // What is written reads back as the same sections and keys.
        TIniFile back{QString()};
        back.SetText(ini.Text());
        if (back.ReadSections() != ini.ReadSections())
            __builtin_trap();
    });
}

QString FuzzTextTable(const QByteArray &data)
{
    return Run([&] {
        const QString text = DecodeTableText(data);
        ParseDelimitedText(text, DetectDelimiter(text));
    });
}

QString FuzzXlsx(const QByteArray &data)
{
    return Run([&] { ReadXlsxData(data, QStringLiteral("fuzz.xlsx")); });
}

QString FuzzXls(const QByteArray &data)
{
    return Run([&] { ReadXlsData(data, QStringLiteral("fuzz.xls")); });
}

namespace {

// The size and resolution checks of every copy: no copy of any chart size
// may have more pixels than the bound of images.
void CheckCopySizes(const TVXChart &chart)
{
    const QSize vector = ChartImageSize(chart.ChartWidth(), chart.ChartHeight(), 254).Pixels;
    const QSize image = ChartImageSize(chart.ChartWidth(), chart.ChartHeight(), ChartClipboardDpi).Pixels;
    for (const QSize pixels : {vector, image})
        if (qint64(pixels.width()) * pixels.height() > ChartImageMaxPixels)
            __builtin_trap();
}

// The chart fills `size` device units at most, at the clipboard's resolution
// or, for a larger chart, at the lower one that fits (as the copies of large
// charts are drawn), keeping its aspect ratio.
void MapChartInto(const TVXChart &chart, TCanvas &canvas, QSize size)
{
    const double w = std::max(chart.ChartWidth(), 1), h = std::max(chart.ChartHeight(), 1);
    const double scale = std::min({ChartClipboardDpi / 254.0, size.width() / w, size.height() / h});
    canvas.SetWindowOrg(0, 0);
    canvas.SetViewportOrg(0, 0);
    canvas.SetWindowExt(chart.ChartWidth(), chart.ChartHeight());
    canvas.SetViewportExt(std::max(1, int(w * scale)), std::max(1, int(h * scale)));
}

// The size of the fuzzer's drawing device: an ordinary chart (20 x 15 cm)
// is drawn at 0.3 pixels a chart unit, where its labels of 8 points are
// 8 pixels high and drawn. The work of a draw is bounded by this size.
constexpr QSize FuzzDeviceSize(600, 600);

// Draws the chart on one image kept for the process (an image a draw saves
// nothing of), and, where the chart has a line that the canvas clips itself
// on an SVG device, an SVG copy of the same size. A clipped line is the only
// drawing that an SVG device takes another path for.
void DrawOnSmallDevices(TVXChart &chart)
{
    if (chart.ChartWidth() <= 0 || chart.ChartHeight() <= 0)
        return;
    static QImage *image = new QImage(FuzzDeviceSize, QImage::Format_ARGB32_Premultiplied);
    {
        const auto canvas = TQPainterCanvas::CreateMM10(image);
        MapChartInto(chart, *canvas, FuzzDeviceSize);
        DrawChartWithData(chart, *canvas);
    }
    if (!chart.FitLine().Visible() && !chart.VertLine().Visible())
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(FuzzDeviceSize);
    const auto canvas = TQPainterCanvas::CreateMM10(&generator);
    MapChartInto(chart, *canvas, FuzzDeviceSize);
    DrawChartWithData(chart, *canvas);
}

} // namespace

QString FuzzChartStream(const QByteArray &data)
{
    return Run([&] {
        TVXChart chart;
        TMemoryStream stream(data);
        chart.LoadFromStream(stream);
        CheckCopySizes(chart);
        DrawOnSmallDevices(chart);
    });
}

QString FuzzChartStreamEverySize(const QByteArray &data)
{
    return Run([&] {
        TVXChart chart;
        TMemoryStream stream(data);
        chart.LoadFromStream(stream);
        CheckCopySizes(chart);
        ChartToSvg(chart);
        // Images beyond a million pixels take long to fill and say no more.
        const QSize image = ChartImageSize(chart.ChartWidth(), chart.ChartHeight(), ChartClipboardDpi).Pixels;
        if (qint64(image.width()) * image.height() <= 1'000'000)
            ChartToImage(chart, ChartClipboardDpi);
    });
}
