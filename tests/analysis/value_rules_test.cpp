// The table of value rules: the shipped examples keep every rule, a value
// outside its rule is found wherever the project holds it, and walking a
// project that a damaged or old file left is safe.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>
#include <limits>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_init.h"
#include "analysis/shared_prototypes.h"
#include "analysis/step_analyses.h"
#include "analysis/test_obj.h"
#include "chart/vx_chart.h"
#include "model/data_correction.h"
#include "model/format_float.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/analysis_value_rules.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/method_param.h"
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

// A well's altitudes and direction: a value outside its rule is found under
// the rule's key, one inside is not. Direction folds into [0, 180) when
// set, so only what no folding reaches (an infinite one) lies outside.
TEST_F(ValueRulesTest, AWellsAltitudesAndDirectionKeepTheirRules)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *Rule;
        void (TWell::*Set)(double);
        double Value;
        bool Outside;
    };
    const Case cases[] = {
        {"well.elevation", &TWell::SetAltitude, 8848, false},   {"well.elevation", &TWell::SetAltitude, -10900, false},
        {"well.elevation", &TWell::SetAltitude, 9001, true},    {"well.elevation", &TWell::SetAltitude, -11001, true},
        {"well.benchmark", &TWell::SetBenchmarkAlt, 0, false},  {"well.benchmark", &TWell::SetBenchmarkAlt, 1e6, true},
        {"well.direction", &TWell::SetDirection, 370, false},   {"well.direction", &TWell::SetDirection, -30, false},
        {"well.direction", &TWell::SetDirection, inf, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Rule) + " = " + std::to_string(c.Value));
        TProject project;
        TWell *well = project.CreateWell();
        (well->*c.Set)(c.Value);
        const QStringList lines = ValueRuleViolations(project);
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                              [&](const QString &line) {
                                  return line.startsWith(QLatin1String(c.Rule)) && line.contains(well->Name());
                              }),
                  c.Outside)
            << lines.join(QLatin1Char('\n')).toStdString();
    }
}

// A settings key that a dialog's field writes has the field's rule: what
// the field takes, the settings file keeps.
TEST_F(ValueRulesTest, ASettingsKeyHasTheRuleOfTheFieldThatWritesIt)
{
    struct Case {
        const char *Section, *Key, *Rule;
    };
    const Case cases[] = {
        {"Report", "WDCol1", "report.lugeonColumn1"},
        {"Report", "WDCol3", "report.lugeonColumn3"},
        {"Report", "WDRowHeight", "report.lugeonRowHeight"},
        {"Fonts", "TitleSize", "font.size"},
        {"User\\Fonts", "Field1Size", "font.size"},
        {"Report", "MarginLeft", "settings.reportMargin"},
        {"Constants", "MaxIterations", "settings.storedIterations"},
        {"Constants", "FitTolerance", "settings.fitTolerance"},
        {"TileServer", "TileSize", "tileServer.tileSize"},
        {"User", "Field1PosX", "settings.userFieldPosition"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Section) + "/" + c.Key);
        const TValueRule *rule = SettingsKeyRule(QLatin1String(c.Section), QLatin1String(c.Key));
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->Id, c.Rule);
    }
}

// Every value the program's own descriptions name for a setting (its
// default, the bounds of its dialog field, values an earlier version
// wrote) is taken by the rule of its field and by the settings file; what
// no fit or page can use is refused by both.
TEST_F(ValueRulesTest, EveryValueNamedForASettingIsTakenByItsFieldAndItsKey)
{
    struct Case {
        const char *Section, *Key, *FieldRule; // FieldRule: "" when no dialog field writes the key
        double Value;
        bool Taken;
    };
    const Case cases[] = {
        // The iteration limit: the options spin's 100 to 100000 and the
        // default 500; a settings file of an earlier version may hold any
        // count, 50 among them.
        {"Constants", "MaxIterations", "settings.maxIterations", 100, true},
        {"Constants", "MaxIterations", "settings.maxIterations", 500, true},
        {"Constants", "MaxIterations", "settings.maxIterations", 100000, true},
        {"Constants", "MaxIterations", "", 50, true},
        {"Constants", "MaxIterations", "", 250000, true},
        {"Constants", "MaxIterations", "", 0, false},
        // The tolerance: the default 1e-8 and any number above 0 (0.5, 1).
        {"Constants", "FitTolerance", "settings.fitTolerance", 1e-8, true},
        {"Constants", "FitTolerance", "settings.fitTolerance", 0.5, true},
        {"Constants", "FitTolerance", "settings.fitTolerance", 1, true},
        {"Constants", "FitTolerance", "settings.fitTolerance", 1e-30, true},
        {"Constants", "FitTolerance", "settings.fitTolerance", 0, false},
        {"Constants", "FitTolerance", "settings.fitTolerance", -1e-8, false},
        {"Constants", "CJCondition", "settings.cjCondition", 0.01, true},
        {"Constants", "CJCondition", "settings.cjCondition", 0.1, true},
        {"Environment", "ParamFactor", "settings.paramFactor", 1.01, true},
        {"Environment", "ParamFactor", "settings.paramFactor", 1.5, true},
        {"Environment", "ParamFactor", "settings.paramFactor", 2, true},
        {"Environment", "AutoSaveTimer", "settings.autoSaveMinutes", 10, true},
        {"Environment", "ScatterFormWidth", "settings.windowSize", 340, true},
        // The report: font 6 to 14 (default 9), the row factor from 0.9 with
        // no upper bound of its own (default 1), margins 200, 200, 100, 200.
        {"Report", "Fontsize", "settings.reportFontSize", 6, true},
        {"Report", "Fontsize", "settings.reportFontSize", 9, true},
        {"Report", "Fontsize", "settings.reportFontSize", 14, true},
        {"Report", "RowHeight", "settings.reportRowHeight", 0.9, true},
        {"Report", "RowHeight", "settings.reportRowHeight", 1, true},
        {"Report", "RowHeight", "settings.reportRowHeight", 10, true},
        {"Report", "RowHeight", "settings.reportRowHeight", 12.5, true},
        {"Report", "MarginLeft", "settings.reportMargin", 200, true},
        {"Report", "MarginRight", "settings.reportMargin", 100, true},
        {"Report", "LogoStyle", "settings.logoStyle", 1, true},
        {"Report", "WellColumns", "settings.reportColumns", 1407, true},
        {"Report", "AnalysesColumns", "settings.reportColumns", 63, true},
        {"Report", "TrendDataColumns", "settings.dataColumns", 2, true},
        // The Lugeon summary: the factory 20, 30 and 45 mm and the most its
        // dialog takes, 100, 200 and 250 mm (held in 0.1 mm).
        {"Report", "WDCol1", "report.lugeonColumn1", 200, true},
        {"Report", "WDCol1", "report.lugeonColumn1", 1000, true},
        {"Report", "WDCol3", "report.lugeonColumn3", 300, true},
        {"Report", "WDCol3", "report.lugeonColumn3", 2000, true},
        {"Report", "WDRowHeight", "report.lugeonRowHeight", 450, true},
        {"Report", "WDRowHeight", "report.lugeonRowHeight", 2500, true},
        // The machine-wide cache limit: the default 50 and any whole number
        // of MiB, 0 among them.
        {"TileServers", "TileServerBufferSize", "", 50, true},
        {"TileServers", "TileServerBufferSize", "", 0, true},
        {"TileServers", "TileServerBufferSize", "", -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Section << "/" << c.Key << " = " << c.Value);
        EXPECT_EQ(SettingsKeyProblem(QLatin1String(c.Section), QLatin1String(c.Key), c.Value).isEmpty(), c.Taken)
            << SettingsKeyProblem(QLatin1String(c.Section), QLatin1String(c.Key), c.Value).toStdString();
        if (*c.FieldRule) {
            EXPECT_EQ(ValueRuleProblem(c.FieldRule, QStringLiteral("field"), FloatToStr(c.Value), c.Value).isEmpty(),
                      c.Taken);
        }
    }
}

// Values of a project that the descriptions name: a σ of the catalogue's
// range 1 to 100000 and its default 100, a Lugeon gauge pressure of 0 (a
// step fed by gravity with the gauge at the surface).
TEST_F(ValueRulesTest, EveryValueNamedForAProjectValueIsTaken)
{
    struct Case {
        const char *Rule;
        double Value;
        bool Taken;
    };
    const Case cases[] = {
        {"param.storageRatio", 1, true},      {"param.storageRatio", 100, true}, {"param.storageRatio", 100000, true},
        {"param.storageRatio", 0.999, false}, {"lugeon.pressure", 0, true},      {"lugeon.pressure", 2.5, true},
        {"lugeon.pressure", -0.1, false},     {"lugeon.flowReading", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Rule << " = " << c.Value);
        EXPECT_EQ(ValueRule(c.Rule).Range.Contains(c.Value), c.Taken);
    }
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
        // The analyses' values are planted case by case below.
        if (!rule.Plant)
            continue;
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

namespace {

// An example project, loaded.
std::unique_ptr<TProject> Example(const char *file)
{
    auto project = std::make_unique<TProject>();
    QString reason;
    EXPECT_TRUE(project->LoadFromFile(
        QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples/") + QString::fromLatin1(file), &reason))
        << reason.toStdString();
    return project;
}

// The first analysis of the active test of the project whose class is T.
template <typename T> T *FirstAnalysis(const TProject &project)
{
    const TTest *test = project.ActiveTest();
    for (int i = 0; test && i < test->AnalysisList()->Count(); ++i)
        if (auto *found = dynamic_cast<T *>(test->Analysis(i)))
            return found;
    return nullptr;
}

// The first method parameter with the short name in the analyses of the
// active test.
TMethodParam *FirstParam(const TProject &project, const QString &shortName)
{
    const TTest *test = project.ActiveTest();
    for (int i = 0; test && i < test->AnalysisList()->Count(); ++i)
        for (int d = 0; d < test->Analysis(i)->Count(); ++d)
            for (int p = 0; p < test->Analysis(i)->Datalist(d)->ParamCount(); ++p)
                if (TMethodParam *param = test->Analysis(i)->Datalist(d)->Param(p); param->ShortName() == shortName)
                    return param;
    return nullptr;
}

} // namespace

// Each value of the analyses planted outside its rule in an example is
// found, under its rule's key, wherever the project holds it.
TEST_F(ValueRulesTest, AnalysisValuesOutsideTheirRulesAreFound)
{
    struct TCase {
        const char *What, *File, *Rule;
        std::function<void(TProject &)> Plant;
    };
    const TCase cases[] = {
        {"a transmissivity range reaching below 0", "pumping_test_recovery.rvn", "param.transmissivity",
         [](TProject &p) { FirstParam(p, QStringLiteral("T"))->SetMinValue(-1); }},
        {"a negative transmissivity", "pumping_test_recovery.rvn", "param.transmissivity",
         [](TProject &p) {
             TMethodParam *T = FirstParam(p, QStringLiteral("T"));
             T->SetMinValue(-1);
             T->SetValue(-0.5);
         }},
        {"a storage coefficient of 0", "pumping_test_recovery.rvn", "param.storage",
         [](TProject &p) {
             TMethodParam *S = FirstParam(p, QStringLiteral("S"));
             S->SetMinValue(0);
             S->SetValue(0);
         }},
        {"a barometric efficiency of 2", "pumping_test_recovery.rvn", "test.barometricEfficiency",
         [](TProject &p) { p.ActiveTest()->SetBE(2); }},
        {"a negative well-loss coefficient C", "step_drawdown_test.rvn", "wellLosses.C",
         [](TProject &p) { FirstAnalysis<TWellLosses>(p)->SetC(-0.2); }},
        {"a negative linear loss B", "step_drawdown_test.rvn", "wellLosses.B",
         [](TProject &p) { FirstAnalysis<TWellLosses>(p)->SetB(-1); }},
        {"a logarithmic time axis from -5", "pumping_test_recovery.rvn", "axis.limits",
         [](TProject &p) {
             TAnalysis *A = p.ActiveTest()->Analysis(0);
             TVXChart chart;
             A->ChartStream().SetPosition(0);
             chart.LoadFromStream(A->ChartStream());
             chart.TopAxis().SetLog(true);
             chart.TopAxis().SetMinAuto(false);
             chart.TopAxis().SetMin(-5);
             A->ChartStream().SetPosition(0);
             chart.WriteToStream(A->ChartStream());
         }},
        {"a transmissivity left outside its range", "pumping_test_recovery.rvn", "param.insideRange",
         [](TProject &p) {
             TMethodParam *T = FirstParam(p, QStringLiteral("T"));
             T->SetMinValue(T->Value() * 2);
             T->SetMaxValue(T->Value() * 4);
         }},
        {"a logarithmic correction of all wells with B + C·t below 0", "pumping_test_recovery.rvn",
         "correction.logArgument",
         [](TProject &p) {
             auto correction = std::make_unique<TDataCorrection>();
             correction->SetCorrectionType(ctLogarithmic);
             correction->SetA(0.1);
             correction->SetB(0);
             correction->SetC(-1);
             p.ActiveTest()->GlobalCorrections()->Add(std::move(correction));
         }},
        {"a time axis from 100 to 10", "pumping_test_recovery.rvn", "axis.limits",
         [](TProject &p) {
             TAnalysis *A = p.ActiveTest()->Analysis(0);
             TVXChart chart;
             A->ChartStream().SetPosition(0);
             chart.LoadFromStream(A->ChartStream());
             chart.TopAxis().SetMinAuto(false);
             chart.TopAxis().SetMaxAuto(false);
             chart.TopAxis().SetMin(100);
             chart.TopAxis().SetMax(10);
             A->ChartStream().SetPosition(0);
             chart.WriteToStream(A->ChartStream());
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        std::unique_ptr<TProject> project = Example(c.File);
        ASSERT_TRUE(ValueRuleViolations(*project).isEmpty());
        ASSERT_NO_FATAL_FAILURE(c.Plant(*project));
        const QStringList lines = ValueRuleViolations(*project);
        ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines.first().startsWith(QLatin1String(c.Rule))) << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(project->ActiveTest()->Name())) << lines.first().toStdString();
    }
}

// The ranges the method catalogue gives its parameters lie inside the
// parameters' own limits, and the limits are those of the quantities:
// written out here, not read from the table.
TEST_F(ValueRulesTest, TheCatalogueRangesLieInsideTheParametersLimits)
{
    CreateMethodCatalogue();
    int ruled = 0;
    for (const TMRVObjectlist *list : {&PumpingMethods(), &SlugMethods()})
        for (int m = 0; m < list->Count(); ++m) {
            const auto *method = list->ItemAs<TMethod>(m);
            for (int i = 0; method && i < method->Count(); ++i) {
                const TMethodParam *p = method->Param(i);
                const TValueRule *rule = p ? MethodParamRule(p->ShortName()) : nullptr;
                if (!rule)
                    continue;
                ++ruled;
                SCOPED_TRACE((method->Name() + QStringLiteral(" ") + p->ShortName()).toStdString());
                EXPECT_TRUE(rule->Range.Contains(p->MinValue()));
                EXPECT_TRUE(rule->Range.Contains(p->MaxValue()));
                EXPECT_TRUE(rule->Range.Contains(p->Value()));
            }
        }
    EXPECT_GT(ruled, 0);
    struct TLimit {
        const char *ShortName;
        double Refused, Taken;
    };
    const TLimit limits[] = {{"T", 0, 1e-12},  {"T(up)", -1, 1},   {"K", 0, 1e-9},    {"S", 0, 1e-30},
                             {"SD", -1, 0.1},  {"S'", 0, 1e-26},   {"SY", 0, 1},      {"SY", 1.01, 0.2},
                             {"c", 0, 1},      {"σ", 0.999, 1},    {"λ", 0, 1e-15},   {"KV/KH", 0, 0.001},
                             {"CD", -1, 0.1}};
    for (const TLimit &l : limits) {
        SCOPED_TRACE(l.ShortName);
        const TValueRule *rule = MethodParamRule(QString::fromUtf8(l.ShortName));
        ASSERT_NE(rule, nullptr);
        EXPECT_FALSE(rule->Range.Contains(l.Refused));
        EXPECT_TRUE(rule->Range.Contains(l.Taken));
    }
    // A skin may be negative (a stimulated well); a position any number.
    EXPECT_EQ(MethodParamRule(QStringLiteral("SF")), nullptr);
    EXPECT_EQ(MethodParamRule(QStringLiteral("BX")), nullptr);
}

// The rule of an axis: a manual limit above 0 on a logarithmic axis, the
// minimum below the maximum; an automatic limit is never refused, and the
// message names the row the user changed.
TEST_F(ValueRulesTest, AnAxisDrawsOnlyLimitsInOrderAndAboveZeroWhenLogarithmic)
{
    const double Unknown = std::nan("");
    struct TCase {
        bool Log, MinAuto;
        double Min;
        bool MaxAuto;
        double Max;
        bool MaxChanged;
        const char *Names; // the field the message names; "" when taken
    };
    const TCase cases[] = {
        {false, false, -5, false, 10, false, ""},        {true, false, -5, false, 10, false, "Minimum"},
        {true, false, 0, true, 10, false, "Minimum"},     {true, true, -5, false, 10, false, ""},
        {true, false, 1, false, 0, true, "Maximum"},      {false, false, 100, false, 10, false, "Minimum"},
        {false, false, 100, false, 10, true, "Maximum"},  {false, false, 10, false, 10, false, "Minimum"},
        {false, false, 100, true, 10, false, "Minimum"},  {false, false, 100, true, Unknown, false, ""},
        {false, true, 100, false, 10, true, "Maximum"},   {false, true, 5, true, 1, false, ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Log << ' ' << c.MinAuto << ' ' << c.Min << ' ' << c.MaxAuto << ' '
                                          << c.Max << ' ' << c.MaxChanged);
        const QString problem =
            AxisLimitsProblem(c.Log, c.MinAuto, c.Min, c.MaxAuto, c.Max, QStringLiteral("Minimum"),
                              QStringLiteral("Maximum"), FloatToStr(c.Min), FloatToStr(c.Max), c.MaxChanged);
        if (*c.Names == 0) {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.startsWith(QLatin1String(c.Names))) << problem.toStdString();
        }
    }
}

// A logarithmic correction A·log10(B + C·t) is defined where B + C·t > 0:
// over the data's times (0 left out, where the correction is 0) or it is
// refused, naming the field and the times where it has no value.
TEST_F(ValueRulesTest, ALogarithmicCorrectionIsDefinedOverTheDataTimes)
{
    TCorrectionTimes times;
    for (double t : {0.0, 5.0, std::nan(""), 0.5, 120.0, 30.0})
        times.Add(t);
    ASSERT_EQ(times.First, 0.5);
    ASSERT_EQ(times.Last, 120);
    struct TCase {
        double B, C;
        const char *Says; // "" when taken
    };
    const TCase cases[] = {
        {0, -1, "from 0.5 to 120 min"},         // the correction: below 0 at every time
        {1, 0.01, ""},                          // rising from 1
        {1, -0.01, "from 100 to 120 min"},      // falls to 0 at t = 100
        {-1, 1, "from 0.5 to 1 min"},           // rises through 0 at t = 1
        {0.5, 1, ""},                           // 1 at the first time
        {-0.5, 1, "from 0.5 to 0.5 min"},       // 0 at the first time
        {0, 0, "from 0.5 to 120 min"},          // log10(0) everywhere
        {2, 0, ""},                             // a constant correction
        {std::nan(""), 1, ""},                  // missing: the dialog says so itself
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "B " << c.B << ", C " << c.C);
        const QString problem = LogCorrectionProblem(QStringLiteral("C [1/min]"), c.B, c.C, times, QStringLiteral("min"));
        if (*c.Says == 0) {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.startsWith(QLatin1String("C [1/min]: "))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(QLatin1String(c.Says))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(QLatin1String("(0.5 to 120 min)"))) << problem.toStdString();
        }
    }
    EXPECT_TRUE(LogCorrectionProblem(QStringLiteral("C"), 0, -1, TCorrectionTimes{}, QStringLiteral("min")).isEmpty())
        << "without data there is nothing to correct";
}

// A periodic correction A·(sin(B + C·t))^D with a negative D divides by the
// sine: it is defined at the data's times where the sine is not 0 at any of
// them, though it may pass 0 between two, nor at the time 0 that every
// corrected drawdown is counted from, held by the data or not; refused
// naming the field D and the time 0, else the first time where the sine is
// 0. D of 0 or more is defined everywhere.
TEST_F(ValueRulesTest, APeriodicCorrectionWithANegativePowerIsDefinedOverTheDataTimes)
{
    TCorrectionTimes times;
    for (double t : {1.0, 2.0, 3.0})
        times.Add(t);
    TCorrectionTimes fromZero = times;
    fromZero.Add(0);
    ASSERT_TRUE(fromZero.AtZero);
    constexpr double pi = std::numbers::pi;
    struct TCase {
        double B, C, D;
        const TCorrectionTimes *Times;
        const char *Says; // "" when taken
    };
    const TCase cases[] = {
        {0, 0, -1, &times, "at the time 0"},       // sin(0) = 0 at every time
        {0, 0.01, -1, &times, "at the time 0"},    // finite at every reading, but not at t = 0
        {0.1, 1, -1, &times, ""},                 // 0.1 to 3.1 rad: the sine stays above 0
        {0, 1, -1, &fromZero, "time 0 min"},       // ... but the data start at t = 0
        {0.1, 1.5, -2, &times, ""},               // 1.6 to 4.6 rad passes π between the readings 2 and 3
        {pi + 1.5, -1, -1, &times, ""},           // falling from π + 0.5 rad passes π between 1 and 2
        {pi / 2, pi / 4, -1, &times, "time 2 min"}, // π at the reading 2 (its sine 1.2E-16 in doubles)
        {pi + 1, -1, -3, &times, "time 1 min"},    // π at the first reading
        {-3 * pi, pi, -1, &times, "at the time 0"}, // -3π at t = 0, then -2π, -π and 0 at the readings
        {-3 * pi + 0.5, pi, -1, &times, ""},      // passes -3π, -2π, -π between t = 0 and the readings
        {0, 1.5, 2, &times, ""},                  // a whole power of 0 or more has a value everywhere
        {0, 0, 0, &times, ""},
        {0, 1.5, -0.4, &times, ""},               // D as the correction uses it: 0
        {std::nan(""), 1, -1, &times, ""},        // missing: the dialog says so itself
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "B " << c.B << ", C " << c.C << ", D " << c.D);
        const QString problem = PeriodicCorrectionProblem(QStringLiteral("D"), c.B, c.C, c.D, *c.Times, QStringLiteral("min"));
        if (*c.Says == 0) {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.startsWith(QLatin1String("D: "))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(QLatin1String(c.Says))) << problem.toStdString();
        }
    }
    EXPECT_TRUE(PeriodicCorrectionProblem(QStringLiteral("D"), 0, 0, -1, TCorrectionTimes{}, QStringLiteral("min"))
                    .isEmpty())
        << "without data there is nothing to correct";
}

// A refusal gives its range rounded to what a user reads: four significant
// digits towards the inside of the range, so that the limit shown is one the
// field takes; whole limits as they are.
TEST_F(ValueRulesTest, ARangeIsWordedWithItsLimitsRounded)
{
    struct Case {
        TValueRange Range;
        const char *Text;
    };
    const Case cases[] = {
        {TValueRange::Between(1.0 / 60, 1e16 / 60), "between 0.01667 and 1.666E14"},
        {TValueRange::Between(2, std::numeric_limits<int>::max()), "between 2 and 2147483647"},
        {TValueRange::Between(0.1, 0.9), "between 0.1 and 0.9"},
        {TValueRange::Positive(), "greater than 0"},
        {{0, 360, true, false}, "at least 0 and less than 360"},
        {TValueRange::Below(-2.0 / 3), "less than -0.6667"},
        {TValueRange::Above(-2.0 / 3), "greater than -0.6666"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RangeText(c.Range).toStdString(), c.Text);
}
