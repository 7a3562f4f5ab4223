// A damaged project file is refused with a message in the language shown
// that says in a user's words what was found: never the reader's own detail
// (a class name read from the file, a field's name, a German sentence in
// the English program). The variants are the shipped examples cut short at
// many lengths and with single bytes turned over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "app/language.h"
#include "app/startup.h"
#include "model/object_stream.h"
#include "model/project.h"
#include "model/status.h"
#include "support/road_window.h"
#include "support/temp_settings.h"

namespace {

struct TVariant {
    QString Name;
    QByteArray Bytes;
};

// Every example cut after every step-th byte and with every step-th byte
// (from an offset that differs from the cuts) turned over.
std::vector<TVariant> DamagedExamples(int step)
{
    std::vector<TVariant> variants;
    for (const QString &example : RoadWindow::ExampleFiles()) {
        QFile file(QDir(RoadWindow::ExamplesFolder()).filePath(example));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << example.toStdString();
        const QByteArray whole = file.readAll();
        for (int size = 0; size < whole.size(); size += step)
            variants.push_back({QStringLiteral("%1 cut after %2 bytes").arg(example).arg(size), whole.left(size)});
        for (int at = step / 2; at < whole.size(); at += step) {
            QByteArray flipped = whole;
            flipped[at] = static_cast<char>(~flipped[at]);
            variants.push_back({QStringLiteral("%1 byte %2 turned over").arg(example).arg(at), flipped});
        }
    }
    return variants;
}

// The words of one language that the other language's messages never hold.
struct TLanguageCase {
    const char *Code;
    const char *Damaged; // the first line of every message of a damaged file
    QSet<QString> ForeignWords;
};

} // namespace

TEST(DamagedFiles, AreRefusedInTheLanguageShownWithoutTheReadersDetail)
{
    const TempSettings settings;
    InitialiseUnits();
    Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)});
    TStatus status;
    StatusList = &status;
    const TLanguageCase languages[] = {
        {"en", "The file is damaged or cut short.",
         {"Die", "Datei", "ist", "beschädigt", "Klasse", "nicht", "registriert", "Bei", "enthält", "endet", "Wert"}},
        {"de", "Die Datei ist beschädigt oder unvollständig.",
         {"The", "file", "is", "damaged", "cut", "short", "bytes", "of", "entry", "kind", "value", "ends", "Class",
          "registered", "Stream", "read", "error", "position", "requested", "exceed", "left", "list", "items"}},
    };
    // What the reader knows and the user need not: the names of the classes
    // the file stores, escapes of unprintable bytes, the reader's terms.
    const QStringList classes = RegisteredStreamClassNames();
    ASSERT_FALSE(classes.isEmpty());
    const QRegularExpression readerTerms(QStringLiteral("<|>|\\\\x|Stream read|capacity|TDatapoint"));
    const QRegularExpression wordBreak(QStringLiteral("[^\\p{L}]+"));
    const std::vector<TVariant> variants = DamagedExamples(31);
    const QDir folder(settings.Dir.path());
    for (const TLanguageCase &language : languages) {
        SCOPED_TRACE(language.Code);
        ASSERT_TRUE(Languages().Switch(QString::fromLatin1(language.Code)));
        int refused = 0;
        for (const TVariant &variant : variants) {
            const QString path = folder.filePath(QStringLiteral("variant.rvn"));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(variant.Bytes);
            out.close();
            TProject project;
            project.Clear();
            project.Wells()->Clear();
            QString reason;
            if (project.LoadFromFile(path, &reason))
                continue; // a byte turned over in a text or a number
            ++refused;
            const std::string where = variant.Name.toStdString() + ": " + reason.toStdString();
            EXPECT_FALSE(reason.isEmpty()) << where;
            EXPECT_FALSE(reason.contains(readerTerms)) << where;
            for (const QString &word : reason.split(wordBreak, Qt::SkipEmptyParts)) {
                EXPECT_FALSE(language.ForeignWords.contains(word)) << where;
                EXPECT_FALSE(classes.contains(word)) << where;
            }
            // A file whose header reads says it is damaged, and where.
            if (reason.startsWith(QString::fromUtf8(language.Damaged))) {
                EXPECT_EQ(reason.count(QLatin1Char('\n')), 1) << where;
            }
        }
        EXPECT_GT(refused, int(variants.size()) / 2);
    }
    Languages().Switch(QStringLiteral("en"));
    Languages().SetFolders({});
    StatusList = nullptr;
}
