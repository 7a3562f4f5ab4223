// Graph templates in the shared template file: what a template stores, in
// which order, what an analysis with a partial template takes, replacing
// and deleting sections, and names the file cannot hold.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_appearance.h"
#include "analysis/analysis_init.h"
#include "analysis/test_obj.h"
#include "chart/vx_chart.h"
#include "model/model_init.h"
#include "model/project.h"
#include "platform/ini_file.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

// Gives each test its own temporary folder and template file path, plus one pumping-test and one
// slug-test project. GoogleTest builds a new fixture object per test, so no template carries over
// from one test to the next, and the file does not exist until a test writes or saves it.
class AnalysisAppearanceTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the process-wide set-up is done before
    // SetUp creates any project.
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on without a
        // folder to write to.
        ASSERT_TRUE(Dir.isValid());
        // The flags choose the kind of test the project starts with. The tests rely on Test(0) and
        // Analysis(0) being there straight after construction.
        Pumping = std::make_unique<TProject>(true);
        Slug = std::make_unique<TProject>(false, true);
    }

    QString FileText() const
    {
        QFile f(Appearance.FileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // A chart and analysis whose every template value differs from the defaults.
    static void Customise(TAnalysis &A, TVXChart &C)
    {
        A.SetViewData(false);
        A.SetViewTypecurve(false);
        A.SetViewDataDerivation(true);
        A.SetViewTypecurveDerivation(true);
        A.SetMarkerSize(33);
        A.SetLineWidth(7);
        A.SetLeftAxisText(QStringLiteral("Absenkung"));
        A.SetTopAxisText(QStringLiteral("Zeit"));
        C.SetChartWidth(1234);
        C.SetChartWidthAuto(false);
        C.SetChartHeight(876);
        C.SetChartHeightAuto(false);
        // The four margins differ from one another, so two keys swapped on saving or reading would
        // show up.
        C.SetMarginLeft(111);
        C.SetMarginTop(22);
        C.SetMarginRight(33);
        C.SetMarginBottom(144);
        C.SetLegendPosition(akRight);
        C.SetLegendVisible(false);
        C.LegendFont().SetSize(13);
        C.LegendFont().SetBold(true);
        // The two accessors return different axis types; the casts give the list one common
        // pointer type to loop over.
        for (TVXAxis *axis : {static_cast<TVXAxis *>(&C.LeftAxis()), static_cast<TVXAxis *>(&C.TopAxis())}) {
            axis->CaptionFont().SetFontName(QStringLiteral("Serif"));
            axis->SetLog(true);
            axis->SetMinAuto(false);
            // Both limits are positive because the scale is logarithmic: limits that cannot be
            // drawn would come back as automatic and spoil the round trip. Their fractions also
            // exercise the decimal separator.
            axis->SetMin(0.0125);
            axis->SetMaxAuto(false);
            axis->SetMax(1234.5);
            axis->SetShowLabels(false);
            axis->Font().SetItalic(true);
            axis->SetLabelFormat(QStringLiteral("0.000E+0"));
            axis->SetSegmentCount(7);
            axis->SetMainGrid(true);
        }
        // Only the left axis is inverted. The template has no such key for the top axis, and the
        // round trip checks that the top one stays as it was.
        C.LeftAxis().SetInvert(true);
    }

    // Must stay declared before Appearance, whose initialiser uses the path; members are built in
    // declaration order and destroyed in reverse, so the folder also outlives the object using it.
    QTemporaryDir Dir;
    TAnalysisAppearance Appearance{Dir.path() + QStringLiteral("/AnalysisAppearance.ini")};
    ScriptedPrompts Prompts;
    std::unique_ptr<TProject> Pumping, Slug;
};

// Checks the saved file first and then the values applied to another analysis, so a mistake made
// alike in writing and reading still shows in the raw keys.
TEST_F(AnalysisAppearanceTest, TemplateRoundTripsThroughTheFileInTableOrder)
{
    TAnalysis *source = Pumping->Test(0)->Analysis(0);
    TVXChart sourceChart;
    Customise(*source, sourceChart);
    ASSERT_TRUE(Appearance.SaveSettings(QStringLiteral("Report"), source, &sourceChart));

    // The keys in the order of the table, floats with ".", Booleans 1/0.
    const TIniFile ini(Appearance.FileName());
    const QStringList keys = ini.ReadSection(QStringLiteral("Report"));
    // The sum is 72: 23 keys before the axes, 25 for the left axis and 24 for the top axis, which
    // lacks the invert key. A new key in the template changes this count.
    ASSERT_EQ(keys.size(), 4 + 4 + 4 + 2 + 7 + 2 + (1 + 7 + 5 + 1 + 7 + 4) + (1 + 7 + 5 + 1 + 7 + 3));
    EXPECT_EQ(keys.mid(0, 5), QStringList({"ViewData", "ViewTypecurve", "ViewDataDerivation", "ViewTypecurveDerivation",
                                           "ChartWidth"}));
    // A font takes seven keys, so the marker size follows seven places after the font's first key.
    EXPECT_EQ(keys.indexOf("LegendFontName") + 7, keys.indexOf("MarkerSize"));
    EXPECT_EQ(keys.indexOf("LeftAxisCaption") + 1, keys.indexOf("LeftAxisCaptionName"));
    EXPECT_EQ(keys.last(), "TopAxisMainGrid");
    EXPECT_FALSE(keys.contains("TopAxisInvert"));
    // Only the start of the text is compared, since more digits may follow; the exact comparison
    // below then shows that the number survives the trip through text unchanged.
    EXPECT_TRUE(ini.ReadString("Report", "LeftAxisMin", {}).startsWith("0.0125"));
    EXPECT_EQ(ini.ReadFloat("Report", "LeftAxisMin", 0), 0.0125);
    EXPECT_EQ(ini.ReadString("Report", "ViewData", {}), "0");
    EXPECT_EQ(ini.ReadString("Report", "LeftAxisInvert", {}), "1");

    // A fresh pumping-test analysis (full template) takes every value.
    TAnalysis *target = Pumping->Test(0)->AnalysisList()->Add(std::make_unique<TAnalysis>(Pumping->Test(0)));
    TVXChart chart;
    // Saved as "Report" and read as "report": the name is found whatever its case.
    ASSERT_TRUE(Appearance.ReadSettings(QStringLiteral("report"), target, &chart));
    EXPECT_FALSE(target->ViewData());
    EXPECT_FALSE(target->ViewTypecurve());
    EXPECT_TRUE(target->ViewDataDerivation());
    EXPECT_TRUE(target->ViewTypecurveDerivation());
    EXPECT_EQ(target->MarkerSize(), 33);
    EXPECT_EQ(target->LineWidth(), 7);
    EXPECT_EQ(target->LeftAxisText(), "Absenkung");
    EXPECT_EQ(target->TopAxisText(), "Zeit");
    EXPECT_EQ(chart.ChartWidth(), 1234);
    EXPECT_FALSE(chart.ChartWidthAuto());
    EXPECT_EQ(chart.ChartHeight(), 876);
    EXPECT_EQ(chart.MarginLeft(), 111);
    EXPECT_EQ(chart.MarginBottom(), 144);
    EXPECT_EQ(chart.LegendPosition(), akRight);
    EXPECT_FALSE(chart.LegendVisible());
    EXPECT_EQ(chart.LegendFont().Size(), 13);
    EXPECT_TRUE(chart.LegendFont().Bold());
    for (TVXAxis *axis : {static_cast<TVXAxis *>(&chart.LeftAxis()), static_cast<TVXAxis *>(&chart.TopAxis())}) {
        EXPECT_EQ(axis->CaptionFont().FontName(), "Serif");
        EXPECT_TRUE(axis->Log());
        EXPECT_FALSE(axis->MinAuto());
        EXPECT_DOUBLE_EQ(axis->Min(), 0.0125);
        EXPECT_DOUBLE_EQ(axis->Max(), 1234.5);
        EXPECT_FALSE(axis->ShowLabels());
        EXPECT_TRUE(axis->Font().Italic());
        EXPECT_EQ(axis->LabelFormat(), "0.000E+0");
        EXPECT_EQ(axis->SegmentCount(), 7);
        EXPECT_TRUE(axis->MainGrid());
    }
    EXPECT_TRUE(chart.LeftAxis().Invert());
    EXPECT_FALSE(chart.TopAxis().Invert());
}

// The template is saved whole from a Theis analysis and read into a Hvorslev one. What is left out
// is therefore decided when reading, by the analysis that receives it.
TEST_F(AnalysisAppearanceTest, PartialTemplateLeavesScalesLimitsAndViewSwitches)
{
    TAnalysis *theis = Pumping->Test(0)->Analysis(0);
    TVXChart sourceChart;
    Customise(*theis, sourceChart);
    ASSERT_TRUE(Appearance.SaveSettings(QStringLiteral("T"), theis, &sourceChart));

    TAnalysis *hvorslev = Slug->Test(0)->Analysis(0);
    hvorslev->ChangeMethod(SlugMethod(SlugMethodIndex::Hvorslev));
    // The rest of the test makes sense only if this method takes a partial template, so a change
    // in that rule stops it here.
    ASSERT_FALSE(TAnalysisAppearance::IsFullTemplate(hvorslev));
    const bool typecurve = hvorslev->ViewTypecurve();
    TVXChart chart;
    ASSERT_TRUE(Appearance.ReadSettings(QStringLiteral("T"), hvorslev, &chart));
    // Applied: captions, fonts, sizes, margins, legend, marker size, line
    // width, label format, segments, main grid, direction, ViewData.
    EXPECT_FALSE(hvorslev->ViewData());
    EXPECT_EQ(hvorslev->LeftAxisText(), "Absenkung");
    EXPECT_EQ(chart.ChartWidth(), 1234);
    EXPECT_EQ(chart.LegendPosition(), akRight);
    EXPECT_EQ(hvorslev->MarkerSize(), 33);
    EXPECT_EQ(chart.LeftAxis().LabelFormat(), "0.000E+0");
    EXPECT_EQ(chart.TopAxis().SegmentCount(), 7);
    EXPECT_TRUE(chart.LeftAxis().MainGrid());
    EXPECT_TRUE(chart.LeftAxis().Invert());
    // Not applied: the scales, the limits and the other view switches.
    const TVXChart fresh;
    EXPECT_EQ(hvorslev->ViewTypecurve(), typecurve);
    // The template stores this switch as on, so finding it off shows that the key was skipped.
    EXPECT_FALSE(hvorslev->ViewDataDerivation());
    EXPECT_EQ(chart.LeftAxis().Log(), TVXChart().LeftAxis().Log());
    EXPECT_TRUE(chart.TopAxis().MinAuto());
    EXPECT_DOUBLE_EQ(chart.TopAxis().Max(), TVXChart().TopAxis().Max());

    // Which analyses take a full template.
    TAnalysis *cbp = Slug->Test(0)->AnalysisList()->Add(std::make_unique<TAnalysis>(Slug->Test(0)));
    // The answer follows the analysis's current method: the same object takes a full template with
    // this method and a partial one after the next change.
    cbp->ChangeMethod(SlugMethod(SlugMethodIndex::CooperSlug));
    EXPECT_TRUE(TAnalysisAppearance::IsFullTemplate(cbp));
    cbp->ChangeMethod(SlugMethod(SlugMethodIndex::BouwerRice));
    EXPECT_FALSE(TAnalysisAppearance::IsFullTemplate(cbp));
    EXPECT_TRUE(TAnalysisAppearance::IsFullTemplate(theis));
}

TEST_F(AnalysisAppearanceTest, SavingUnderAnExistingNameReplacesTheWholeSection)
{
    QFile f(Appearance.FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written by hand to get a key that no save produces and section names that are out of
    // alphabetical order.
    f.write("[Zeta]\nMarkerSize=5\n[Old]\nStaleKey=1\nMarkerSize=3\n[Alpha]\nLineWidth=2\n");
    f.close();
    Appearance.GetSettingsNames();
    // The names come in file order, not sorted. The test calls GetSettingsNames before each look
    // at the list, which reloads it from the file.
    EXPECT_EQ(Appearance.SettingName(), QStringList({"Zeta", "Old", "Alpha"}));

    TAnalysis *A = Pumping->Test(0)->Analysis(0);
    TVXChart chart;
    ASSERT_TRUE(Appearance.SaveSettings(QStringLiteral("Old"), A, &chart));
    // Opened after the save, so it sees the new contents.
    const TIniFile ini(Appearance.FileName());
    EXPECT_FALSE(ini.ValueExists("Old", "StaleKey"));
    // The section now holds the analysis's own marker size instead of the 3 written above, while
    // the neighbouring section below keeps its 5.
    EXPECT_EQ(ini.ReadInteger("Old", "MarkerSize", -1), A->MarkerSize());
    EXPECT_EQ(ini.ReadInteger("Zeta", "MarkerSize", -1), 5);

    EXPECT_TRUE(Appearance.DeleteSetting(QStringLiteral("Zeta")));
    // Deleting a template that does not exist counts as success, as the wanted state is already
    // reached.
    EXPECT_TRUE(Appearance.DeleteSetting(QStringLiteral("Missing")));
    Appearance.GetSettingsNames();
    // Three names less "Zeta" leave "Old" and "Alpha"; the missing name changed nothing.
    EXPECT_EQ(Appearance.SettingName().size(), 2);
    EXPECT_FALSE(Appearance.SettingName().contains("Zeta"));
}

TEST_F(AnalysisAppearanceTest, RefusedNamesNilArgumentsAndMissingTemplatesChangeNothing)
{
    TAnalysis *A = Pumping->Test(0)->Analysis(0);
    TVXChart chart;
    // Brackets and line breaks would break the "[name]" line of a section, and a blank name gives
    // nothing to find it by.
    for (const char *name : {"a[b", "x]", "two\nlines", "cr\rname", "   ", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Appearance.SaveSettings(QString::fromLatin1(name), A, &chart));
    }
    // The refusal comes before any writing: not even an empty file is left behind.
    EXPECT_FALSE(QFile::exists(Appearance.FileName()));
    EXPECT_FALSE(Appearance.SaveSettings(QStringLiteral("ok"), nullptr, &chart));
    EXPECT_FALSE(Appearance.SaveSettings(QStringLiteral("ok"), A, nullptr));
    Appearance.GetSettingsNames();
    EXPECT_TRUE(Appearance.SettingName().isEmpty());

    const int marker = A->MarkerSize();
    // A missing template is reported by the return value, and the analysis keeps the marker size
    // noted before the call.
    EXPECT_FALSE(Appearance.ReadSettings(QStringLiteral("nothing"), A, &chart));
    EXPECT_EQ(A->MarkerSize(), marker);
}

TEST_F(AnalysisAppearanceTest, FloatsReadWithEitherSeparatorAndMissingKeysKeepValues)
{
    QFile f(Appearance.FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The section holds just a few keys: one float with a comma, one with an exponent (1.5e3 is
    // 1500), a legend position out of range and a font size without its other font keys.
    f.write("[Comma]\nLeftAxisMin=0,25\nTopAxisMax=1.5e3\nChartLegendPosition=9\nLegendFontSize=11\n");
    f.close();
    TAnalysis *A = Pumping->Test(0)->Analysis(0);
    TVXChart chart;
    // Bold and the margin of 77 are set beforehand, so a missing key that wrote a default over
    // them would be noticed.
    chart.LegendFont().SetBold(true);
    chart.SetMarginLeft(77);
    const TAnchorKind legend = chart.LegendPosition();
    // The read succeeds despite the unusable legend position; that value alone is passed over.
    ASSERT_TRUE(Appearance.ReadSettings(QStringLiteral("Comma"), A, &chart));
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Min(), 0.25);
    EXPECT_DOUBLE_EQ(chart.TopAxis().Max(), 1500);
    // A position outside the four anchors is not taken.
    EXPECT_EQ(chart.LegendPosition(), legend);
    // Font keys one by one: the size changes, the style stays.
    EXPECT_EQ(chart.LegendFont().Size(), 11);
    EXPECT_TRUE(chart.LegendFont().Bold());
    EXPECT_EQ(chart.MarginLeft(), 77);
}

// A template file edited by hand may give limits an axis cannot draw; the
// chart then works the limits out, and a template whose limits can be drawn
// keeps them.
TEST_F(AnalysisAppearanceTest, LimitsAnAxisCannotDrawBecomeAutomatic)
{
    // Auto is the state expected of both limits after the read, although each case asks for fixed
    // ones.
    struct TCase {
        const char *Name, *Keys;
        bool Auto;
    };
    // In each refused case the upper limit of 10 could be drawn by itself, yet both limits turn
    // automatic together. The last case shows that -5 is fine on a linear axis, so the sign alone
    // is no reason to refuse it.
    const TCase cases[] = {
        {"NegativeOnLog", "LeftAxisLog=1\nLeftAxisMinAuto=0\nLeftAxisMin=-5\nLeftAxisMaxAuto=0\nLeftAxisMax=10\n", true},
        {"ZeroOnLog", "LeftAxisLog=1\nLeftAxisMinAuto=0\nLeftAxisMin=0\nLeftAxisMaxAuto=0\nLeftAxisMax=10\n", true},
        {"Reversed", "LeftAxisLog=0\nLeftAxisMinAuto=0\nLeftAxisMin=100\nLeftAxisMaxAuto=0\nLeftAxisMax=10\n", true},
        {"Drawable", "LeftAxisLog=0\nLeftAxisMinAuto=0\nLeftAxisMin=-5\nLeftAxisMaxAuto=0\nLeftAxisMax=10\n", false},
    };
    QFile f(Appearance.FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const TCase &c : cases)
        f.write(QByteArray("[") + c.Name + "]\n" + c.Keys);
    f.close();
    TAnalysis *A = Pumping->Test(0)->Analysis(0);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new chart for each case, so limits kept from one template cannot pass for the result
        // of the next.
        TVXChart chart;
        ASSERT_TRUE(Appearance.ReadSettings(QString::fromLatin1(c.Name), A, &chart));
        const TVXAxis &axis = chart.LeftAxis();
        EXPECT_EQ(axis.MinAuto(), c.Auto);
        EXPECT_EQ(axis.MaxAuto(), c.Auto);
        // Values are compared only when the limits are kept; automatic ones are worked out by the
        // chart.
        if (!c.Auto) {
            EXPECT_DOUBLE_EQ(axis.Min(), -5);
            EXPECT_DOUBLE_EQ(axis.Max(), 10);
        }
    }
}

// A template is text anyone may edit: a marker size, line width, margin or
// axis segment count its rule refuses keeps the chart's own value and is
// named; the values beside it are applied.
TEST_F(AnalysisAppearanceTest, NumbersTheirRulesRefuseKeepTheChartsOwnAndAreNamed)
{
    // Named is the key that the reported problem must mention.
    struct TCase {
        const char *Name, *Keys, *Named;
    };
    // Each section pairs one refused value with at least one valid value, which shows that a
    // refusal does not stop the keys beside it.
    const TCase cases[] = {
        {"HugeMarkers", "MarkerSize=500\nLineWidth=3\n", "MarkerSize"},
        {"NegativeMarkers", "MarkerSize=-20\nLineWidth=3\n", "MarkerSize"},
        {"NoLine", "MarkerSize=9\nLineWidth=0\n", "LineWidth"},
        {"WideMargin", "MarkerSize=9\nLineWidth=3\nChartMarginLeft=50000\n", "ChartMarginLeft"},
        {"NoSegments", "MarkerSize=9\nLineWidth=3\nLeftAxisSegments=0\n", "LeftAxisSegments"},
    };
    QFile f(Appearance.FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const TCase &c : cases)
        f.write(QByteArray("[") + c.Name + "]\n" + c.Keys);
    f.close();
    TAnalysis *A = Pumping->Test(0)->Analysis(0);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The analysis is shared by the cases, so its values are reset each time. 6 and 2 differ
        // from the valid 9 and 3 in the templates, which tells a kept value from an applied one.
        A->SetMarkerSize(6);
        A->SetLineWidth(2);
        TVXChart chart;
        const int margin = chart.MarginLeft(), segments = int(chart.LeftAxis().SegmentCount());
        QStringList problems;
        // A refused number does not fail the read; it is reported through the optional list.
        ASSERT_TRUE(Appearance.ReadSettings(QString::fromLatin1(c.Name), A, &chart, &problems));
        // Exactly one entry, so the valid values beside the refused one are not reported.
        ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(problems[0].contains(QLatin1String(c.Named))) << problems[0].toStdString();
        const QString named = QLatin1String(c.Named);
        // For "NoLine" the marker size becomes 9 and the line width stays 2; for "HugeMarkers" the
        // marker size stays 6 and the line width becomes 3.
        EXPECT_EQ(A->MarkerSize(), named == QLatin1String("MarkerSize") ? 6 : 9);
        EXPECT_EQ(A->LineWidth(), named == QLatin1String("LineWidth") ? 2 : 3);
        // Margin and segment count must match the new chart in every case: only "WideMargin" and
        // "NoSegments" give them, and both values are refused.
        EXPECT_EQ(chart.MarginLeft(), margin);
        EXPECT_EQ(int(chart.LeftAxis().SegmentCount()), segments);
    }
}

} // namespace
