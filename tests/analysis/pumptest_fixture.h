#pragma once
// A pumping test built for the model and fit tests: a pumping well at the
// origin with a constant rate, piezometers on the x axis, minutes, metres,
// m³/d and m²/d as the test's units, and the test's first analysis set to a
// method of the pumping catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "model/data_series.h"
#include "model/model_init.h"
#include "model/water_level.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"

class PumptestFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
        InitAnalysisUnits();
    }

    // The test with the pumping well "P" at (0, 0) pumping Q [m³/d] from t = 0.
    void MakeTest(double Q, double thickness, int methodIndex)
    {
        Test = std::make_unique<TPumptest>();
        Test->SetWellList(&Wells);
        Test->SetUnit_T(Units::min);
        Test->SetUnit_L(Units::m);
        Test->SetUnit_Dis(Units::m3_d);
        Test->SetUnit_Tra(Units::m2_d);
        Test->SetThickness(thickness);
        TTimeDischarge *q = Test->AddPumpwellOnly(NewWell("P", 0, 0));
        q->SetConstant(true);
        q->SetConstantRate(Q);
        A = Test->Analysis(0);
        A->ChangeMethod(PumpingMethod(methodIndex));
    }

    TWell *NewWell(const char *name, double x, double y)
    {
        auto well = std::make_unique<TWell>();
        well->SetName(QString::fromLatin1(name));
        well->SetX(x);
        well->SetY(y);
        well->SetFullyPenetrating(true);
        well->SetScreenRadius(0.1);
        return Wells.Add(std::move(well));
    }

    // A piezometer at distance r on the x axis with the drawdowns (t [min],
    // s [m]) and its data set in the analysis.
    TAnalysisDatalist *AddPiezometer(const char *name, double r, const std::vector<std::pair<double, double>> &points)
    {
        TTimeWaterlevel *series = Test->AddObsWell(NewWell(name, r, 0));
        series->SetStaticWaterlevel(0);
        for (const auto &[t, s] : points)
            series->AddDatapoint(t, s);
        series->RefreshMTX();
        A->AddData(series);
        return A->Datalist(A->IndexOfDatalist(series));
    }

    TMethodParam &Param(TAnalysisDatalist *AL, int i) { return *AL->Param(i); }

    TVXObjectList Wells{true};
    std::unique_ptr<TPumptest> Test;
    TAnalysis *A = nullptr;
};
