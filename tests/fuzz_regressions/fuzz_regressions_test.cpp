// Every input that once broke a reader (crash, undefined behaviour, a hang or
// a huge allocation under the sanitizers) is read again on every run, the way
// the fuzz targets read it. Each must end in a clear error or a result.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "../../fuzz/fuzz_inputs.h"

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
        {"chart_stream", FuzzChartStream, "Stream read error"},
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
