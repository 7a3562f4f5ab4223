// The table of value rules: the shipped examples keep every rule, a value
// outside its rule is found wherever the project holds it, and walking a
// project that a damaged or old file left is safe.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

#include "analysis/analysis_init.h"
#include "analysis/shared_prototypes.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "solutions/solutions_init.h"
#include "support/rule_invariant.h"

namespace {

class ValueRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }
    void TearDown() override { RestoreSharedPrototypes(); }
};

QStringList ProjectFiles(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.rvn")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

} // namespace

TEST_F(ValueRulesTest, EveryRuleHasItsOwnKeyAndAnOrderedRange)
{
    QStringList ids;
    for (const TValueRule &rule : ValueRules()) {
        const QString id = QString::fromLatin1(rule.Id.data(), static_cast<qsizetype>(rule.Id.size()));
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        ids << id;
        EXPECT_LE(rule.Range.Min, rule.Range.Max) << id.toStdString();
        EXPECT_TRUE(rule.Each) << id.toStdString();
    }
}

TEST_F(ValueRulesTest, ShippedExamplesKeepEveryRule)
{
    const QStringList files = ProjectFiles(QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples"));
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        TProject project;
        QString reason;
        ASSERT_TRUE(project.LoadFromFile(file, &reason)) << reason.toStdString();
        EXPECT_EQ(ValueRuleViolations(project).join(QLatin1Char('\n')).toStdString(), "") << file.toStdString();
    }
}

TEST_F(ValueRulesTest, ValueOutsideItsRuleIsFoundWhereItIsHeld)
{
    TProject project;
    TWell *well = project.CreateWell();
    well->SetDip(200);
    const QStringList lines = ValueRuleViolations(project);
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.first().contains(QLatin1String("well.dip")));
    EXPECT_TRUE(lines.first().contains(well->Name()));
    well->SetDip(std::nan(""));
    EXPECT_TRUE(ValueRuleViolations(project).isEmpty()) << "a missing value keeps every rule";
}

// Files that once broke a reader: whatever loads of them can be walked.
TEST_F(ValueRulesTest, WalkOfDamagedFilesIsSafe)
{
    for (const QString &file : ProjectFiles(QStringLiteral(RAVELIN_TEST_DATA_DIR "/fuzz-regressions/project"))) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        TProject project;
        TMemoryStream in(f.readAll());
        try {
            if (!project.ReadFromStream(in))
                continue;
        } catch (const Exception &) {
            continue;
        }
        (void)ValueRuleViolations(project);
    }
}

// A value outside its rule, planted for every rule of the table into the
// examples as a damaged or hand-made file may hold it: the file still loads
// as it did (saved again it gives the same bytes), the walk finds the value
// where it is held, and every result computed from it is finite and
// physical or blank with the reason.
TEST_F(ValueRulesTest, AFileHoldingAValueOutsideEachRuleLoadsAsItDidAndItsResultsStaySound)
{
    const QStringList files = ProjectFiles(QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples"));
    for (const TValueRule &rule : ValueRules()) {
        const std::string id(rule.Id);
        SCOPED_TRACE(id);
        ASSERT_TRUE(rule.Plant) << "the rule has no way to plant a value outside it";
        // Below the least value, or above the largest where there is no least.
        const TValueRange &range = rule.Range;
        const double outside = std::isfinite(range.Min) ? range.Min - 1 : range.Max + 1;
        ASSERT_FALSE(range.Contains(outside));
        bool planted = false;
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            TProject project;
            ASSERT_TRUE(project.LoadFromFile(file, nullptr));
            if (!rule.Plant(project, outside))
                continue;
            planted = true;
            TMemoryStream saved;
            project.WriteData(saved);
            TProject loaded;
            TMemoryStream in(saved.Data());
            QString reason;
            ASSERT_TRUE(loaded.ReadFromStream(in, &reason)) << reason.toStdString();
            TMemoryStream again;
            loaded.WriteData(again);
            EXPECT_TRUE(again.Data() == saved.Data()) << "the file does not load as it was saved";
            const QStringList broken = ValueRuleViolations(loaded);
            EXPECT_TRUE(std::any_of(broken.begin(), broken.end(),
                                    [&](const QString &line) { return line.startsWith(QString::fromStdString(id)); }))
                << broken.join(QLatin1Char('\n')).toStdString();
            ExpectResultsSound(loaded, "loading " + id + " = " + std::to_string(outside));
        }
        EXPECT_TRUE(planted) << "no example holds a value of this kind";
    }
}
