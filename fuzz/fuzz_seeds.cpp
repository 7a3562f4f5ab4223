// Writes seed inputs of the fuzz targets from our own writers into the folder
// given as argument: one object record of every registered class, chart
// records, projects (one with a map image of each format code) and an ini
// file. The spreadsheet and text seeds are the test fixtures.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include <cstdio>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "chart/vx_chart.h"
#include "maps/map_graphic.h"
#include "model/data_series.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/model_init.h"
#include "model/object_stream.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"
#include "solutions/solutions_init.h"

namespace {

bool Save(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

QByteArray Le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(v, b.data());
    return b;
}

// A Windows metafile with a placeable header that fills a rectangle.
QByteArray SeedWindowsMetafile()
{
    QByteArray records;
    records += Le32(7) + Le16(0x041B) + Le16(720) + Le16(1440) + Le16(0) + Le16(0); // rectangle
    records += Le32(3) + Le16(0);                                                    // end
    const QByteArray header = Le16(1) + Le16(9) + Le16(0x300) + Le32(quint32((18 + records.size()) / 2)) + Le16(0) +
                              Le32(7) + Le16(0);
    QByteArray placeable = Le32(0x9AC6CDD7u) + Le16(0) + Le16(0) + Le16(0) + Le16(1440) + Le16(720) + Le16(1440) +
                           Le32(0);
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + 2 * i);
    return placeable + Le16(checksum) + header + records;
}

// An enhanced metafile of its header and end record.
QByteArray SeedEnhancedMetafile()
{
    QByteArray header(88, '\0');
    qToLittleEndian<quint32>(1, header.data());
    qToLittleEndian<quint32>(88, header.data() + 4);
    qToLittleEndian<qint32>(5080, header.data() + 32);
    qToLittleEndian<qint32>(2540, header.data() + 36);
    header.replace(40, 4, " EMF");
    qToLittleEndian<quint32>(0x10000, header.data() + 44);
    qToLittleEndian<quint32>(88 + 20, header.data() + 48);
    qToLittleEndian<quint32>(2, header.data() + 52);
    return header + Le32(14) + Le32(20) + Le32(0) + Le32(16) + Le32(20);
}

// A map image of each format code of the project file.
std::unique_ptr<TMapGraphic> SeedMapImage(int format)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 60));
    std::unique_ptr<TMapGraphic> graphic = CreateMapGraphic(format);
    if (auto *bitmap = dynamic_cast<TMyBitmap *>(graphic.get())) {
        bitmap->Assign(image);
    } else if (format == 3) {
        graphic->LoadFromBytes(SeedWindowsMetafile());
    } else if (format == 4) {
        graphic->LoadFromBytes(SeedEnhancedMetafile());
    } else {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format == 1 ? "JPG" : "PNG");
        graphic->LoadFromBytes(bytes);
    }
    return graphic;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    InitModelUnits();
    InitSolutionUnits();
    // The analysis classes are left out here: their blank objects are made
    // for a loader to fill and cannot be written as they are. The fuzz target
    // registers them, and the fuzzer meets their names in its comparisons.
    int written = 0;
    for (const QString &name : RegisteredStreamClassNames()) {
        try {
            const std::unique_ptr<TObject> object = FindStreamClass(name)->Obj.CreateBlank();
            TMemoryStream stream;
            WriteStreamObject(object.get(), stream);
            written += Save(out.filePath(QStringLiteral("object_stream/") + name + QStringLiteral(".rec")), stream.Data());
        } catch (const Exception &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), e.what());
        }
    }

    // A new chart, and one with logarithmic axes, the Q diagram and a legend.
    for (int variant = 0; variant < 2; ++variant) {
        TVXChart chart;
        if (variant == 1) {
            chart.TopAxis().SetMin(0.1);
            chart.TopAxis().SetMax(1000);
            chart.TopAxis().SetLog(true);
            chart.LeftAxis().SetMin(0.01);
            chart.LeftAxis().SetMax(10);
            chart.LeftAxis().SetLog(true);
            chart.LeftAxis().SetCaption(QStringLiteral("Drawdown [m]"));
            chart.SetQDiagram(true);
            chart.SetLegendVisible(true);
        }
        TMemoryStream stream;
        chart.WriteToStream(stream);
        written += Save(out.filePath(QStringLiteral("chart_stream/chart%1.chart").arg(variant)), stream.Data());
    }

    // A new project, and one with two wells, a pumping test with a measured
    // series and an analysis that the contour map uses, a slug test and a
    // PNG map image.
    InitAnalysisUnits();
    SetUserSettingsFile(QDir::temp().filePath(QStringLiteral("ravelin-fuzz-settings.ini")));
    for (int variant = 0; variant < 2; ++variant) {
        TProject project;
        if (variant == 1) {
            TWell *well = project.CreateWell();
            TPumptest *pt = project.ActivePT();
            TTimeWaterlevel *levels = pt->AddObsWell(well);
            levels->AddDatapoint(1, 0.5);
            levels->AddDatapoint(10, 0.9);
            pt->AnalysisList()->Add(std::make_unique<TAnalysis>(pt))->AddData(levels);
            project.SetContourAnalysis(pt->Analysis(1));
            project.SetContourAnalysisDatalist(pt->Analysis(1)->Datalist(0));
            project.CreateSlugtest()->AddObsWell(project.Well(0))->AddDatapoint(1, 0.1);
            auto png = std::make_unique<TPngImage>();
            png->LoadFromBytes(QByteArray::fromBase64(
                "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAFklEQVR4nGNkYPjPwMDAxMDAwMDAAAAeHwEDlY8f1gAAAABJRU5ErkJggg=="));
            project.SetMapImage(std::move(png));
        }
        TMemoryStream stream;
        project.WriteData(stream);
        written += Save(out.filePath(QStringLiteral("project/project%1.rvn").arg(variant)), stream.Data());
    }
    // A project with one pumping test and a map image of each format code.
    for (int format = 1; format <= 7; ++format) {
        TProject project;
        project.SetMapImage(SeedMapImage(format));
        TMemoryStream stream;
        try {
            project.WriteData(stream);
        } catch (const Exception &e) {
            std::fprintf(stderr, "map image %d: %s\n", format, e.what());
            continue;
        }
        written += Save(out.filePath(QStringLiteral("project/map-image-format%1.rvn").arg(format)), stream.Data());
    }

    TIniFile ini{QString()};
    ini.WriteString(QStringLiteral("User"), QStringLiteral("Name"), QStringLiteral("Ravelin"));
    ini.WriteInteger(QStringLiteral("User"), QStringLiteral("Count"), 42);
    ini.WriteFloat(QStringLiteral("Chart"), QStringLiteral("Width"), 0.125);
    ini.WriteBool(QStringLiteral("Chart"), QStringLiteral("Grid"), true);
    ini.WriteString(QStringLiteral("User\\Fonts"), QStringLiteral("Axis"), QStringLiteral("\"Arial\""));
    written += Save(out.filePath(QStringLiteral("ini/settings.ini")), ini.Text().toUtf8());
    std::printf("%d seed files written\n", written);
    return 0;
}
