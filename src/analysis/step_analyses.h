#pragma once
// The step-test analyses: specific capacity, well losses and well
// efficiency. They are fitted on the pumping test's discharge–water-level
// pairs and keep their fitted line as a slope AX and an intercept BX.
//
// Only what the pumping test's fit and line operations need is here: the
// class chain and the two coefficients.
#include <memory>

#include "analysis/analysis.h"

// Specific capacity: drawdown against discharge, s = AX·Q + BX.
class TSpecCap : public TAnalysis {
    RAVELIN_CLASS_NAME(TSpecCap)
public:
    using TAnalysis::TAnalysis;
    std::unique_ptr<TAnalysis> CreateOfSameClass(TTest *ATest) const override
    {
        return std::make_unique<TSpecCap>(ATest);
    }

    double AX() const { return FAX; }
    void SetAX(double v) { FAX = v; }
    double BX() const { return FBX; }
    void SetBX(double v) { FBX = v; }

protected:
    double FAX = 0;
    double FBX = 0;
};

// Well losses: specific drawdown against discharge, s/Q = AX·Q + BX.
class TWellLosses : public TSpecCap {
    RAVELIN_CLASS_NAME(TWellLosses)
public:
    using TSpecCap::TSpecCap;
    std::unique_ptr<TAnalysis> CreateOfSameClass(TTest *ATest) const override
    {
        return std::make_unique<TWellLosses>(ATest);
    }
};

// Well efficiency from the coefficients of a well-loss analysis; not fitted.
class TWellEfficiency : public TWellLosses {
    RAVELIN_CLASS_NAME(TWellEfficiency)
public:
    using TWellLosses::TWellLosses;
    std::unique_ptr<TAnalysis> CreateOfSameClass(TTest *ATest) const override
    {
        return std::make_unique<TWellEfficiency>(ATest);
    }
};
