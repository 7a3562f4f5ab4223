// Every input that once broke a reader (crash, undefined behaviour, a hang or
// a huge allocation under the sanitizers) is read again on every run, the way
// the fuzz targets read it. Each must end in a clear error or a result.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "../../fuzz/fuzz_inputs.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest_prediction.h"
#include "model/model_init.h"
#include "model/project.h"
#include "solutions/solutions_init.h"
#include "support/temp_settings.h"

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

TEST(FuzzRegressions, EveryStoredFindingEndsInAClearErrorOrAResult)
{
    struct Reader {
        const char *folder;
        std::function<QString(const QByteArray &)> read;
        const char *errorStart;  // what an error of this reader starts with; nullptr: no error expected
    };
    const Reader readers[] = {
        {"object_stream", FuzzObjectRecord, nullptr},
        {"chart_stream", FuzzChartStreamEverySize, "Stream read error"},
        {"ini", FuzzIniText, nullptr},
        {"text_table", FuzzTextTable, "Cannot read"},
        {"xlsx", FuzzXlsx, "Cannot read spreadsheet file fuzz.xlsx: "},
        {"xls", FuzzXls, "Cannot read spreadsheet file fuzz.xls: "},
        {"project", FuzzProjectFile, ""},
    };
    const QDir root(QStringLiteral(RAVELIN_TEST_DATA_DIR "/fuzz-regressions"));
    int files = 0;
    for (const Reader &r : readers) {
        const QDir dir(root.filePath(QString::fromUtf8(r.folder)));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE((QString::fromUtf8(r.folder) + u'/' + name).toStdString());
            const QByteArray bytes = FileBytes(dir.filePath(name));
            ASSERT_FALSE(bytes.isEmpty());
            const QString error = r.read(bytes);
            if (!error.isEmpty()) {
                ASSERT_NE(r.errorStart, nullptr) << error.toStdString();
                EXPECT_TRUE(error.startsWith(QString::fromUtf8(r.errorStart))) << error.toStdString();
            }
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

// The project files among the findings, opened as the window opens them:
// a damaged file is refused with a message that says so first, a whole one
// loads with every test it holds, and a metafile image that would make its
// library allocate gigabytes is not drawn.
TEST(FuzzRegressions, ProjectFilesAreRefusedAsDamagedOrLoadWithTheirTests)
{
    InitModelUnits();
    InitSolutionUnits();
    InitAnalysisUnits();
    const TempSettings settings;
    struct Case {
        const char *file;
        bool loads;
        const char *firstTestClass; // when it loads; nullptr: a project without tests
    };
    const Case cases[] = {
        {"old52-jpeg-cut-loads-without-tests.rvn", false, nullptr},
        {"old52-jpeg-intact.rvn", true, "TPumptest"},
        {"old52-jpeg-prediction-first.rvn", true, "TPumptestPrediction"},
        {"oom-wmf-scan-3c2b1b432d", false, nullptr},
        {"wmf-map-image-huge-alloc-v81.rvn", true, nullptr},
    };
    const QDir dir(QStringLiteral(RAVELIN_TEST_DATA_DIR "/fuzz-regressions/project"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        TProject p;
        p.Clear();
        p.Wells()->Clear();
        QString reason;
        const bool loaded = p.LoadFromFile(dir.filePath(QString::fromUtf8(c.file)), &reason);
        ASSERT_EQ(loaded, c.loads) << reason.toStdString();
        if (!loaded) {
            EXPECT_TRUE(reason.startsWith(QStringLiteral("The file is damaged or cut short.\n"))) << reason.toStdString();
            EXPECT_EQ(p.Count(), 0);
            continue;
        }
        if (p.MapFileFormat() == 3) {
            EXPECT_TRUE(p.MapBMP().isNull());
        }
        if (!c.firstTestClass) {
            EXPECT_EQ(p.Count(), 0);
            continue;
        }
        ASSERT_EQ(p.Count(), 1);
        EXPECT_EQ(p.Test(0)->ClassName(), QString::fromUtf8(c.firstTestClass));
        EXPECT_TRUE(p.Test(0)->IsPumptest());
    }
}
