#pragma once
// The value editor of one method parameter without its widgets: the value
// shown, the range of the track bar on a log10 or linear scale, the spin
// steps and the track bar's tool tip. TFrameParam shows it.
#include <QString>

#include "controls/typed_number_check.h"

class TMethodParam;

// Whether a parameter's frame may use a log10 track bar: only a positive
// value inside positive bounds (NaN bounds fail the test), so a skin factor
// or a range reaching zero or below gets a linear frame.
bool UseLogScale(const TMethodParam &P);

// The range a typed value of P must lie in: its bounds, a NaN bound open.
TNumberRange ParamRange(const TMethodParam &P);

// The short name, followed by " [unit]" when the parameter has a unit.
QString ParamCaption(const TMethodParam &P);

// A bound of the frame's range: the parameter's own bound when it is
// finite, otherwise a range around Value (× or ÷ 100 on a log scale, ± 10 on
// a linear one). A NaN bound is used as it stands.
double FrameBound(double Bound, double Value, bool IsLog, bool IsMax);

class TParamFrameModel {
public:
    // The factor of one spin step, on both scales.
    static constexpr double SpinFactor = 1.5;

    // Binds the frame to P: its range from the parameter's bounds, the
    // scale, and the value.
    void InitFrame(TMethodParam *P, bool IsLog);
    // Works the range out again from Item's bounds (after they were edited)
    // with the current scale; the value is kept.
    void ResetRange();

    TMethodParam *Item() const { return FItem; }
    void SetItem(TMethodParam *P) { FItem = P; }
    double NumValue() const { return FNumValue; }
    // False (and nothing stored) for a value ≤ 0 on a log scale.
    bool SetNumValue(double X);
    // The value typed into the edit; stored even when the track bar cannot
    // show it (then false).
    bool SetTypedValue(double X);
    // The value at a track-bar position.
    void SetTrackPosition(double Position);
    void SpinUp() { SetNumValue(FNumValue * SpinFactor); }
    void SpinDown() { SetNumValue(FNumValue / SpinFactor); }

    bool Log() const { return FLog; }
    void SetLog(bool Log) { FLog = Log; }
    double Min() const { return FMin; }
    void SetMin(double Min) { FMin = Min; }
    double Max() const { return FMax; }
    void SetMax(double Max) { FMax = Max; }

    // The track bar's range and position (log10 units on a log scale).
    double TrackMin() const;
    double TrackMax() const;
    double TrackPosition() const;
    // The track bar's tool tip at Position.
    QString TrackToolTip(double Position) const;

private:
    double FNumValue = 0;
    bool FLog = true;
    double FMin = 1e-8;
    double FMax = 1e6;
    TMethodParam *FItem = nullptr;
};
