#pragma once
// Small test kinds for the tests of the test base and the analyses: a
// pumping test with water-level and discharge series, a prediction and a
// slug test with its single series. They answer what analyses ask of a test
// and nothing more.
#include <memory>

#include "analysis/analysis.h"
#include "analysis/test_obj.h"
#include "model/data_series.h"
#include "model/water_level.h"

class FakePumptest : public TTest {
public:
    FakePumptest() : Levels(std::make_unique<TMRVObjectlist>(true)), Discharges(std::make_unique<TMRVObjectlist>(true)) {}

    TTestKind Kind() const override { return TTestKind::tkPumptest; }
    TMRVObjectlist *WaterlevelList() const override { return Levels.get(); }
    TMRVObjectlist *DischargeList() const override { return Discharges.get(); }

    // A water-level series of the well with points (t, s) and its matrix built.
    TTimeWaterlevel *AddSeries(TWell *well, std::initializer_list<std::pair<double, double>> points)
    {
        auto *series = Levels->Add(std::make_unique<TTimeWaterlevel>());
        series->SetWell(well);
        series->SetStaticWaterlevel(0);
        for (const auto &[t, s] : points)
            series->AddDatapoint(t, s);
        series->RefreshMTX();
        return series;
    }

    std::unique_ptr<TMRVObjectlist> Levels;
    std::unique_ptr<TMRVObjectlist> Discharges;
};

class FakePrediction : public FakePumptest {
public:
    TTestKind Kind() const override { return TTestKind::tkPrediction; }
};

class FakeSlugtest : public TTest {
public:
    FakeSlugtest() : Series(std::make_unique<TTimeWaterlevel>()) { Series->SetStaticWaterlevel(0); }

    TTestKind Kind() const override { return TTestKind::tkSlugtest; }
    TTimeWaterlevel *Waterlevel() const override { return Series.get(); }
    double InitalChange() const override { return H0; }

    std::unique_ptr<TTimeWaterlevel> Series;
    double H0 = 2;
};

// The analysis of a test appended to its list.
inline TAnalysis *AddAnalysis(TTest &test)
{
    return test.AnalysisList()->Add(std::make_unique<TAnalysis>(&test));
}
