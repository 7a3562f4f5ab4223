#pragma once
// A prediction: the drawdown expected from planned pumping, computed from
// assumed aquifer parameters without measured water levels. The planned
// pumping is the discharge series of the pumping wells; every other well of
// the project is an observation point whose curve the model computes.
#include "analysis/pumptest.h"

class TPumptestPrediction : public TPumptest {
    RAVELIN_CLASS_NAME(TPumptestPrediction)
public:
    // A new prediction with the defaults of a new pumping test; its first
    // analysis is named as a new analysis of a prediction is.
    TPumptestPrediction();
    // A new prediction with the well as its pumping well.
    explicit TPumptestPrediction(TWell *APumpwell);
    explicit TPumptestPrediction(TBlank b) : TPumptest(b) {}

    TTestKind Kind() const override { return TTestKind::tkPrediction; }

    // A water-level series for every well of the well list, in list order;
    // nothing without a well list. Run once, when a prediction is created new.
    void InitDatalists();
};

// Registers the prediction with the object stream (loader "Read", storer "Write").
void RegisterPredictionClasses();
