#include "fuzz_inputs.h"

#include "analysis/analysis_init.h"
#include "chart/chart_export.h"
#include "chart/vx_chart.h"
#include "analysis/analysis_init.h"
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

#include <QDir>
#include <QStringDecoder>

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

QString ReadAndDrawChart(const QByteArray &data, bool everySize)
{
    return Run([&] {
        TVXChart chart;
        TMemoryStream stream(data);
        chart.LoadFromStream(stream);
        // The SVG copy has a device unit per chart unit (0.1 mm), up to the
        // bound of images; the clipboard's image 150 pixels an inch, up to
        // the same bound. A draw is bounded by the device's size, which for
        // a damaged layout's chart of metres still takes a second an input:
        // the fuzzer draws ordinary sizes (20 x 20 cm, a million pixels) and
        // checks the bound of the larger ones.
        const QSize vector = ChartImageSize(chart.ChartWidth(), chart.ChartHeight(), 254).Pixels;
        const TChartImageSize size = ChartImageSize(chart.ChartWidth(), chart.ChartHeight(), ChartClipboardDpi);
        for (const QSize pixels : {vector, size.Pixels})
            if (qint64(pixels.width()) * pixels.height() > ChartImageMaxPixels)
                __builtin_trap();
        if (everySize || qint64(vector.width()) * vector.height() <= 4'000'000)
            ChartToSvg(chart);
        if (qint64(size.Pixels.width()) * size.Pixels.height() <= 1'000'000)
            ChartToImage(chart, ChartClipboardDpi);
    });
}

} // namespace

QString FuzzChartStream(const QByteArray &data) { return ReadAndDrawChart(data, false); }

QString FuzzChartStreamEverySize(const QByteArray &data) { return ReadAndDrawChart(data, true); }
