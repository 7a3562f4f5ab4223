// Writes Ravelin's example projects into a folder, with the index
// "examples.ini" that the start page reads. Every measured value is made
// here from Ravelin's own solutions with known aquifer parameters and a
// little noise, and each project says that its data are synthetic. The
// random numbers have a fixed seed, so the files come out the same on every
// run on one system.
//
//   ravelin_make_examples FOLDER
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysis_chart.h"
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_init.h"
#include "analysis/lugeon_test.h"
#include "analysis/opt_control.h"
#include "analysis/pumptest.h"
#include "analysis/slugtest.h"
#include "analysis/step_analyses.h"
#include "chart/vx_chart.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"
#include "solutions/method_catalogue.h"
#include "solutions/method_param.h"
#include "solutions/solutions_init.h"

namespace {

const QString Synthetic = QStringLiteral(
    "Example project of Ravelin. Its data are synthetic: made with Ravelin's own solutions from known "
    "aquifer parameters, with a little random noise added.");
const TDateTime TestDate = static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(QDate(2024, 5, 14)));

std::mt19937 Random(20240514);

// Normal noise of the given standard deviation.
double Noise(double sd)
{
    std::normal_distribution<double> normal(0.0, sd);
    return normal(Random);
}

// n times from a to b, evenly spaced on a logarithmic scale.
std::vector<double> LogTimes(double a, double b, int n)
{
    std::vector<double> t;
    for (int i = 0; i < n; ++i)
        t.push_back(a * std::pow(b / a, double(i) / (n - 1)));
    return t;
}

// A project without the well and test that a new project starts with.
std::unique_ptr<TProject> EmptyProject(const QString &name, const QString &location)
{
    auto project = std::make_unique<TProject>();
    project->Clear();
    project->Wells()->Clear();
    project->SetName(name);
    project->SetClient(QStringLiteral("Ravelin example (synthetic data)"));
    project->SetLocation(location);
    project->SetStrUser(Synthetic);
    return project;
}

TWell *AddWell(TProject &project, const QString &name, double x, double y, double screenRadius)
{
    TWell *well = project.CreateWell();
    well->SetName(name);
    well->SetX(x);
    well->SetY(y);
    well->SetFullyPenetrating(true);
    well->SetScreenRadius(screenRadius);
    well->SetCasingRadius(screenRadius);
    return well;
}

void Describe(TTest &test, const QString &name)
{
    test.SetName(name);
    test.SetDate(TestDate);
    test.SetPerformedBy(QStringLiteral("Ravelin example generator"));
    test.SetStrUser(Synthetic);
}

// Sets a parameter of the data set from a value in the given unit (none for
// a number without unit).
void SetParam(TAnalysisDatalist *AL, int index, double value, TConvType unit = CIllegalConvType)
{
    TMethodParam *param = AL->Param(index);
    param->SetValue(unit == CIllegalConvType ? value : Convert(value, unit, param->ValueUnit()));
}

// The series gets the model's water levels at its times (depth below the
// measuring point = static level + drawdown) with noise of sd metres, for
// the data set's present parameters.
void FillWithModel(TTest &test, TAnalysis *A, TAnalysisDatalist *AL, TTimeWaterlevel *series, double sd)
{
    TVec times(series->Count());
    for (int i = 0; i < series->Count(); ++i)
        times[i] = Convert(series->Point(i)->X(), test.Unit_T(), Units::s);
    TVec out;
    if (!test.CalcDrawdowns(A, AL, AL->MethodParams(), times, out, nullptr, nullptr))
        throw Exception(QStringLiteral("The model of %1 cannot compute.").arg(A->Name()));
    for (int i = 0; i < series->Count(); ++i) {
        const double s = out[i] + Noise(sd);
        series->Point(i)->SetY(series->StaticWaterlevel() + Convert(s, Units::m, test.Unit_L()));
    }
    series->RefreshMTX(test.GlobalCorrections());
    A->UpdateData(series);
}

void AddTimes(TTimeWaterlevel *series, const std::vector<double> &times)
{
    for (double t : times)
        series->AddDatapoint(t, series->StaticWaterlevel());
}

// The analysis takes the default captions of its method (as the commands
// that make analyses give them) and a graph whose axes a hydrogeologist
// would choose: logarithmic or linear time and drawdown, limits following
// the data. The graph is stored with the analysis, as a graph template
// stores it.
void SetGraph(TAnalysis *A, bool logTime, bool logLeft)
{
    A->SetLeftAxisText(QString());
    A->SetLeftAxisText(MethodLeftAxisText(A));
    A->SetTopAxisText(A->DefaultTopAxisCaption());
    TVXChart chart;
    InitAnalysisChart(chart);
    chart.TopAxis().SetLog(logTime);
    chart.TopAxis().SetMinAuto(true);
    chart.TopAxis().SetMaxAuto(true);
    chart.LeftAxis().SetLog(logLeft);
    chart.LeftAxis().SetMinAuto(true);
    chart.LeftAxis().SetMaxAuto(true);
    chart.LeftAxis().SetLabelFormat(logLeft ? QStringLiteral("0.###") : QStringLiteral("0.00"));
    chart.TopAxis().SetCaption(A->TopAxisText() + A->TopAxisUnitText());
    chart.LeftAxis().SetCaption(A->LeftAxisText() + A->LeftAxisUnitText());
    chart.SetLegendVisible(true);
    UpdateAnalysisAxisLimits(chart, A);
    TMemoryStream &stream = A->ChartStream();
    stream.SetSize(0);
    stream.SetPosition(0);
    chart.WriteToStream(stream);
}

// The site map shows every well with a margin around them.
void FrameMap(TProject &project)
{
    project.SetMapWidth(1500);
    project.SetMapHeight(1000);
    project.AutoscaleMap();
}

// Fits every data set of every analysis of the project's tests, so that the
// example opens with fitted analyses.
void FitAll(TProject &project)
{
    for (int i = 0; i < project.Count(); ++i) {
        TTest *test = project.Test(i);
        for (int k = 0; k < test->AnalysisList()->Count(); ++k) {
            TAnalysis *A = test->Analysis(k);
            TOptControl control;
            if (A->Count() == 0) {
                if (!test->FitData(A, nullptr, &control))
                    throw Exception(QStringLiteral("%1 does not fit.").arg(A->Name()));
                continue;
            }
            for (int d = 0; d < A->Count(); ++d)
                if (!test->FitData(A, A->Datalist(d), &control))
                    throw Exception(QStringLiteral("%1 does not fit.").arg(A->Name()));
        }
    }
}

// Theis: a constant rate of 45 m³/h for 8 hours from PW 1, then recovery
// until 12 hours; two observation wells; T = 4e-3 m²/s, S = 2e-4.
std::unique_ptr<TProject> TheisRecovery()
{
    auto project = EmptyProject(QStringLiteral("Pumping test with recovery, confined aquifer (synthetic data)"),
                                QStringLiteral("Example well field"));
    TWell *pw = AddWell(*project, QStringLiteral("PW 1"), 0, 0, 0.15);
    TWell *ow1 = AddWell(*project, QStringLiteral("OW 1"), 25, 0, 0.05);
    TWell *ow2 = AddWell(*project, QStringLiteral("OW 2"), 0, 60, 0.05);
    TPumptest *test = project->CreatePumptest(false);
    project->SetActiveTest(test);
    Describe(*test, QStringLiteral("Constant-rate test PW 1 with recovery"));
    test->SetUnit_T(Units::min);
    test->SetUnit_L(Units::m);
    test->SetUnit_Dis(Units::m3_h);
    test->SetUnit_Tra(Units::m2_s);
    test->SetThickness(20);
    TTimeDischarge *q = test->AddPumpwellOnly(pw);
    q->SetConstant(false);
    q->AddDatapoint(480, 45);
    q->AddDatapoint(720, 0);
    TAnalysis *A = test->Analysis(0);
    A->SetName(QStringLiteral("Theis with recovery"));
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Theis));
    A->MethAssumption()->SetPumprate(prVariable);
    std::vector<double> times = LogTimes(0.5, 480, 30);
    for (double t : LogTimes(0.5, 240, 20))
        times.push_back(480 + t);
    const double statics[] = {12.41, 13.05};
    int i = 0;
    for (TWell *well : {ow1, ow2}) {
        TTimeWaterlevel *series = test->AddObsWell(well);
        series->SetStaticWaterlevel(statics[i++]);
        AddTimes(series, times);
        series->RefreshMTX(test->GlobalCorrections());
        A->AddData(series);
        TAnalysisDatalist *AL = A->Datalist(A->IndexOfDatalist(series));
        SetParam(AL, 0, 4e-3, Units::m2_s);
        SetParam(AL, 1, 2e-4);
        FillWithModel(*test, A, AL, series, 0.003);
    }
    A->SetActiveList(A->Datalist(0));
    SetGraph(A, true, false);
    FrameMap(*project);
    return project;
}

// Hantush: a leaky aquifer below an aquitard with the hydraulic resistance
// c = 1e6 s; 30 m³/h for 2 days; T = 1.5e-3 m²/s, S = 5e-4.
std::unique_ptr<TProject> LeakyAquifer()
{
    auto project = EmptyProject(QStringLiteral("Pumping test in a leaky aquifer (synthetic data)"),
                                QStringLiteral("Example river plain"));
    TWell *pw = AddWell(*project, QStringLiteral("B 7"), 100, 200, 0.2);
    TWell *ow = AddWell(*project, QStringLiteral("B 7a"), 140, 200, 0.05);
    TPumptest *test = project->CreatePumptest(false);
    project->SetActiveTest(test);
    Describe(*test, QStringLiteral("Constant-rate test B 7"));
    test->SetUnit_T(Units::min);
    test->SetUnit_L(Units::m);
    test->SetUnit_Dis(Units::m3_h);
    test->SetUnit_Tra(Units::m2_d);
    test->SetThickness(15);
    TTimeDischarge *q = test->AddPumpwellOnly(pw);
    q->SetConstant(true);
    q->SetConstantRate(30);
    TAnalysis *A = test->Analysis(0);
    A->SetName(QStringLiteral("Hantush, leaky aquifer"));
    A->ChangeMethod(PumpingMethod(PumpingMethodIndex::Hantush));
    TTimeWaterlevel *series = test->AddObsWell(ow);
    series->SetStaticWaterlevel(4.87);
    AddTimes(series, LogTimes(1, 2880, 40));
    series->RefreshMTX(test->GlobalCorrections());
    A->AddData(series);
    TAnalysisDatalist *AL = A->Datalist(A->IndexOfDatalist(series));
    SetParam(AL, 0, 1.5e-3, Units::m2_s);
    SetParam(AL, 1, 5e-4);
    SetParam(AL, 4, 1e6, Units::s);
    FillWithModel(*test, A, AL, series, 0.002);
    A->SetActiveList(AL);
    SetGraph(A, true, false);
    FrameMap(*project);
    return project;
}

// Cooper, Bredehoeft and Papadopulos: a slug of 0.5 m in a well of 0.1 m
// radius; T = 2e-4 m²/s, S = 1e-3. A second analysis draws the straight line
// of Hvorslev through the same recovery.
std::unique_ptr<TProject> SlugTest()
{
    auto project = EmptyProject(QStringLiteral("Slug test (synthetic data)"), QStringLiteral("Example landfill"));
    TWell *well = AddWell(*project, QStringLiteral("GWM 3"), 0, 0, 0.1);
    well->SetScreenLength(3);
    well->SetBoringRadius(0.15);
    TSlugtest *test = project->CreateSlugtest();
    project->SetActiveTest(test);
    Describe(*test, QStringLiteral("Slug test GWM 3"));
    test->SetUnit_T(Units::s);
    test->SetUnit_L(Units::m);
    test->SetUnit_Tra(Units::m2_s);
    test->SetThickness(6);
    test->SetWellType(well, wtPumpwell);
    TTimeWaterlevel *series = test->Waterlevel();
    series->SetStaticWaterlevel(7.32);
    test->SetWLt0(7.32 + 0.5);
    AddTimes(series, LogTimes(1, 1200, 40));
    series->RefreshMTX(test->GlobalCorrections());
    TAnalysis *A = test->Analysis(0);
    A->SetName(QStringLiteral("Cooper, Bredehoeft and Papadopulos"));
    A->ChangeMethod(SlugMethod(SlugMethodIndex::CooperSlug));
    // The analysis opens in its method's view, not in the plain time view
    // that a new slug analysis starts in.
    A->SetTimeDrawdown(false);
    A->UpdateDataForTimeLimits();
    TAnalysisDatalist *AL = A->Datalist(0);
    SetParam(AL, 0, 2e-4, Units::m2_s);
    SetParam(AL, 1, 1e-3);
    FillWithModel(*test, A, AL, series, 0.002);

    test->SetActivAnalysis(A);
    TAnalysis *line = test->DuplicateAnalysis();
    line->SetName(QStringLiteral("Hvorslev"));
    line->ChangeMethod(SlugMethod(SlugMethodIndex::Hvorslev));
    line->SetTimeDrawdown(false);
    line->UpdateDataForTimeLimits();
    line->SetActiveList(line->Datalist(0));
    SetGraph(line, false, true);
    A->SetActiveList(AL);
    SetGraph(A, true, false);
    test->SetActivAnalysis(A);
    FrameMap(*project);
    return project;
}

// A step-drawdown test: four steps of 2 hours; the drawdowns at the end of
// each step follow s = B·Q + C·Q² with B = 250 s/m² and C = 1.5e4 s²/m⁵,
// from 1.6 m at 5 l/s to 11 m at 20 l/s.
std::unique_ptr<TProject> StepTest()
{
    auto project = EmptyProject(QStringLiteral("Step-drawdown test (synthetic data)"),
                                QStringLiteral("Example waterworks"));
    TWell *pw = AddWell(*project, QStringLiteral("Well 2"), 0, 0, 0.2);
    TPumptest *test = project->CreatePumptest(false);
    project->SetActiveTest(test);
    Describe(*test, QStringLiteral("Step-drawdown test Well 2"));
    test->SetUnit_T(Units::min);
    test->SetUnit_L(Units::m);
    test->SetUnit_Dis(Units::l_s);
    test->SetUnit_Tra(Units::m2_s);
    test->SetThickness(25);
    TTimeDischarge *q = test->AddPumpwellOnly(pw);
    q->SetConstant(false);
    TDischargeWaterlevel *pairs = test->DischargeWaterlevel();
    pairs->SetStaticWaterlevel(9.6);
    const double rates[] = {5, 10, 15, 20}; // l/s
    for (int i = 0; i < 4; ++i) {
        q->AddDatapoint(120.0 * (i + 1), rates[i]);
        const double Q = rates[i] / 1000;
        const double s = 250 * Q + 1.5e4 * Q * Q + Noise(0.005);
        pairs->AddDatapoint(rates[i], 9.6 + s);
    }
    pairs->RefreshMTX();
    // The analyses of the step test replace the new test's analysis.
    test->AnalysisList()->Clear();
    auto *capacity = test->AnalysisList()->Add(std::make_unique<TSpecCap>(test));
    capacity->SetName(QStringLiteral("Well 2 - Specific capacity"));
    SetGraph(capacity, false, false);
    auto *losses = test->AnalysisList()->Add(std::make_unique<TWellLosses>(test));
    losses->SetName(QStringLiteral("Well 2 - Well losses"));
    SetGraph(losses, false, false);
    test->SetActivAnalysis(losses);
    FrameMap(*project);
    return project;
}

// A Lugeon test of five pressure steps (2, 4, 6, 4, 2 bar) in a 5 m
// section, with flows of 5 Lugeons (l/min per metre at 10 bar).
std::unique_ptr<TProject> LugeonTest()
{
    auto project = EmptyProject(QStringLiteral("Lugeon test (synthetic data)"), QStringLiteral("Example dam site"));
    TWell *well = AddWell(*project, QStringLiteral("KB 12"), 0, 0, 0.05);
    well->SetBoringRadius(0.05);
    TLugeonTest *test = project->CreateLugeonTest();
    project->SetActiveTest(test);
    Describe(*test, QStringLiteral("Lugeon test KB 12, 20 to 25 m"));
    test->SetTestwell(well);
    test->SetUnit_L(Units::m);
    test->SetUnit_P(Units::bar);
    test->SetUnit_Dis(Units::l_s);
    test->SetUnit_Vol(Units::l);
    test->SetFluxMeasurement(fmFlux);
    test->SetIntervalTop(20);
    test->SetIntervalBottom(25);
    const double pressures[] = {2, 4, 6, 4, 2}; // bar
    test->SetNumPressureSteps(5);
    test->SetNumFlowReading(4);
    for (int i = 0; i < 5; ++i) {
        TPressureStepData *step = test->GetPressureStep(i);
        step->SetPressure(pressures[i]);
        // 5 l/min per metre at 10 bar, in l/s.
        const double flow = 5.0 * 5.0 * pressures[i] / 10.0 / 60.0;
        for (int k = 0; k < 4; ++k)
            step->SetFlowMeterValue(k, flow * (1 + Noise(0.01)));
    }
    FrameMap(*project);
    return project;
}

struct TExample {
    const char *File;
    std::unique_ptr<TProject> (*Make)();
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ravelin_make_examples FOLDER\n");
        return 2;
    }
    // New projects read and write their marker styles in the settings: a
    // settings file of its own keeps the user's out of it.
    QTemporaryDir settings;
    SetUserSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    SetMachineSettingsFile(settings.filePath(QStringLiteral("machine.ini")));
    InitSolutionUnits();
    InitPreferences();
    InitModelUnits();
    InitAnalysisUnits();

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    const TExample examples[] = {
        {"pumping_test_recovery.rvn", TheisRecovery},
        {"leaky_aquifer.rvn", LeakyAquifer},
        {"slug_test.rvn", SlugTest},
        {"step_drawdown_test.rvn", StepTest},
        {"lugeon_test.rvn", LugeonTest},
    };
    try {
        TIniFile index(folder.filePath(QStringLiteral("examples.ini")));
        index.Clear();
        int n = 0;
        for (const TExample &example : examples) {
            std::unique_ptr<TProject> project = example.Make();
            FitAll(*project);
            const QString file = QString::fromLatin1(example.File);
            project->SaveToFile(folder.filePath(file));
            const QString key = QStringLiteral("Examples\\Example%1").arg(++n, 2, 10, QLatin1Char('0'));
            index.WriteString(key, QStringLiteral("Filename"), file);
            index.WriteString(key, QStringLiteral("Projectname"), project->Name());
        }
        index.UpdateFile();
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
