#pragma once
// The arithmetic of the fit-settings dialog: the positions of a bound
// slider and the values they stand for, its texts, and what the dialog
// writes back into the analysis's record on OK.
#include <QString>
#include <utility>

struct TFitSettingsEdit;
struct TFitSettingsRow;

// One bound slider: positions 0 to Max. Position 0 stands for minus
// infinity and Max for plus infinity (unbounded); 1 and Max - 1 are the
// master's minimum and maximum, the positions between lie evenly on a
// decimal-log scale, or on a linear one when the range holds values <= 0.
class TBoundScale {
public:
    static constexpr int Max = 32;
    TBoundScale(double MasterMin, double MasterMax);

    double PosToValue(int Pos) const;
    // The position nearest to a finite value (halves to the even position),
    // kept within 1 .. Max - 1.
    int ValueToPos(double Value) const;
    // The thumb of a bound: the value's position, or the unbounded end (0
    // for the minimum, Max for the maximum) when the bound is not finite.
    int BoundToPos(double Value, bool Upper) const;
    bool Linear() const { return FLinear; }

    // "Min: %s   Max: %s" for the thumbs at Left and Right.
    QString TrackLabel(int Left, int Right) const;
    // "-∞" at position 0, "∞" at Max, nothing elsewhere.
    static QString TickText(int Pos);

private:
    double FMin, FMax;
    bool FLinear;
};

// The dialog's height in pixels at 96 dpi for Count sliders.
int FitSettingsDialogHeight(int Count);

// The thumbs of a row's slider at the start: the parameter's bounds,
// converted into the master's unit, on the master's scale.
std::pair<int, int> SliderStart(const TFitSettingsRow &Row);

// What OK writes into a row: each bound whose thumb moved away from where
// it started takes its position's value, converted from the master's unit
// into the parameter's; a bound whose thumb stayed keeps its value.
void ApplySliderBounds(TFitSettingsRow &Row, int StartLeft, int StartRight, int Left, int Right);
