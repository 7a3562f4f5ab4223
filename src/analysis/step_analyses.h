#pragma once
// The step-test analyses of a pumping test with one pumping well. They work
// on the test's discharge–water-level pairs (one per discharge step) and keep
// two line coefficients of their own, a slope AX and an intercept BX:
// - specific capacity: drawdown against discharge, s = AX·Q + BX, and the
//   specific capacity C = Q/s from the slope;
// - well losses (Hantush–Bierschenk): specific drawdown against discharge,
//   s/Q = B + C·Q, with B = BX and C from AX;
// - well efficiency: E(Q) = B·Q / (B·Q + C·Q²) · 100 % for given B = BX and
//   C = AX, with an optional threshold discharge whose efficiency is reported.
// With L, T and D the test's length, time and discharge units, q is one D in
// L³/T.
#include <QString>
#include <memory>

#include "analysis/analysis.h"

class TPumptest;

class TSpecCap : public TAnalysis {
    RAVELIN_CLASS_NAME(TSpecCap)
public:
    // A new analysis (AX = BX = 0) or a blank one for the loader.
    using TAnalysis::TAnalysis;
    std::unique_ptr<TAnalysis> CreateOfSameClass(TTest *ATest) const override;

    // AX and BX, then the analysis record.
    void ReadData(TStream &S) override;
    void WriteData(TStream &S) const override;

    bool GetHasFitLine() const override { return true; }
    // The largest discharge and drawdown of the test's pairs; NaN for a test
    // that is not a pumping test.
    double MaxTime() const override;
    double MaxDrawdown() const override;
    // "C [L²/T]: " and C.
    int DrawTable(TCanvas &ACanvas, int Top, int Left, int Width) override;
    // The analysis's base conversion, then AX and BX as lengths.
    void ConvertLength(TConvType NewLength) override;
    // AX per new discharge unit.
    void ConvertDischarge(TConvType NewDischarge) override;
    bool CanRecovery() const override { return false; }
    bool HasTypecurves() const override { return false; }
    bool HasModels() const override { return false; }
    bool HasAssumptions() const override { return false; }
    bool HasAnalysisLine() const override { return true; }
    bool HasDerivation() const override { return false; }
    bool HasDiagnosticGraph() const override { return false; }
    bool HasDataExclude() const override { return false; }
    bool HasTimeRange() const override { return false; }
    bool HasDefaultLeftAxisCaption() const override { return true; }
    bool HasDefaultTopAxisCaption() const override { return true; }
    QString AnalysisLineText() const override;
    QString ChartXAxisName() const override;
    QString DefaultTopAxisCaption() const override;
    QString MethodDescription() const override;
    // " [D]"; empty while "UnitLabels" is off or without a test.
    QString TopAxisUnitText() const override;
    // The fit line may only rise.
    double GetLineSlope() const override;

    // The specific capacity C = q / AX in L²/T (0 for a slope of 0); the
    // setter stores the slope that gives C (0 for a C not above 0).
    virtual double GetC() const;
    virtual void SetC(double Value);

    double AX() const { return FAX; }
    void SetAX(double v) { FAX = v; }
    double BX() const { return FBX; }
    void SetBX(double v) { FBX = v; }

protected:
    // The test as a pumping test, or none.
    TPumptest *Pumptest() const;
    // One discharge unit in L³/T; NaN without a test.
    double DischargeFactor() const;
    // Unit texts of the test; empty without one.
    QString LengthText() const;
    QString TimeText() const;
    QString DischargeText() const;
    // The canvas font of the result blocks.
    static void SetTableFont(TCanvas &ACanvas);

    double FBX = 0;
    double FAX = 0;
};

class TWellLosses : public TSpecCap {
    RAVELIN_CLASS_NAME(TWellLosses)
public:
    using TSpecCap::TSpecCap;
    std::unique_ptr<TAnalysis> CreateOfSameClass(TTest *ATest) const override;

    // The largest and smallest specific drawdown of the test's well-loss
    // matrix; 1 and 0 without one.
    double MaxDrawdown() const override;
    double MinDrawdown(bool GreaterZero) const override;
    // "Calculation after Hantush & Bierschenk", B and C.
    int DrawTable(TCanvas &ACanvas, int Top, int Left, int Width) override;
    void ConvertLength(TConvType NewLength) override;
    void ConvertTime(TConvType NewTime) override;
    void ConvertDischarge(TConvType NewDischarge) override;
    QString DefaultLeftAxisCaption() const override;
    QString MethodDescription() const override;
    // " [T/L²]"; empty while "UnitLabels" is off or without a test.
    QString LeftAxisUnitText() const override;

    // C = AX / q in T²/L⁵.
    double GetC() const override;
    void SetC(double Value) override;
    // B in T/L², stored in BX.
    virtual double GetB() const { return FBX; }
    virtual void SetB(double Value) { FBX = Value; }

protected:
    // The test's well-loss matrix; false (and no rows) without one.
    bool WellLossesMtx(TMtx &AMtx) const;
    // The block of B and C; returns its height.
    int DrawLossesTable(TCanvas &ACanvas, int Top, int Left);
};

class TWellEfficiency : public TWellLosses {
    RAVELIN_CLASS_NAME(TWellEfficiency)
public:
    // A new analysis: no threshold shown, threshold discharge 1.
    explicit TWellEfficiency(TTest *ATest);
    explicit TWellEfficiency(TBlank);
    std::unique_ptr<TAnalysis> CreateOfSameClass(TTest *ATest) const override;

    // ShowThreshold and ThresholdQ, then the specific-capacity record.
    void ReadData(TStream &S) override;
    void WriteData(TStream &S) const override;

    bool GetHasFitLine() const override { return false; }
    double MaxDrawdown() const override { return 100; }
    double MinDrawdown(bool) const override { return 0; }
    // The well-loss block, then the threshold line while it is shown.
    int DrawTable(TCanvas &ACanvas, int Top, int Left, int Width) override;
    void ConvertLength(TConvType NewLength) override;
    void ConvertTime(TConvType NewTime) override;
    // B and C hold no discharge; the threshold discharge keeps its value.
    void ConvertDischarge(TConvType NewDischarge) override;
    bool HasAnalysisLine() const override { return false; }
    QString ChartYAxisName() const override;
    QString DefaultLeftAxisCaption() const override;
    QString MethodDescription() const override;
    // "[%]", whatever the settings say.
    QString LeftAxisUnitText() const override;

    // C itself, stored in AX (T²/L⁵).
    double GetC() const override { return FAX; }
    void SetC(double Value) override { FAX = Value; }

    // 300 rows of (discharge, efficiency) from one step above MinQ to MaxQ;
    // nothing for no matrix.
    virtual void MakeLineMtx(TMtx *AMtx, double MinQ, double MaxQ) const;
    // The efficiency in % at the discharge AQ (D); no guard against 0/0.
    virtual double GetEfficiency(double AQ) const;
    // The discharge (D) at which the efficiency is AEfficiency %.
    virtual double GetDischargeRate(double AEfficiency) const;

    bool ShowThreshold() const { return FShowThreshold; }
    void SetShowThreshold(bool v) { FShowThreshold = v; }
    double ThresholdQ() const { return FThresholdQ; }
    // Only finite values above 0 are taken.
    void SetThresholdQ(double v);

    // The rows of MakeLineMtx.
    static constexpr int LineRows = 300;

private:
    bool FShowThreshold = false;
    double FThresholdQ = 0;
};

// Registers the three analyses (loader "ReadData", storer "WriteData").
void RegisterStepAnalysisClasses();
