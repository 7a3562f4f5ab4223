// Writes seed inputs of the fuzz targets from our own writers into the folder
// given as argument: one object record of every registered class, chart
// records and an ini file. The spreadsheet and text seeds are the test fixtures.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>

#include "chart/vx_chart.h"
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
