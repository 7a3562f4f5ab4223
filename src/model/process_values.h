#pragma once
// Process-wide values that the options dialog sets for the running process
// and that the settings do not keep. Read and written on the main thread only
// (the fit thread never changes them while it runs).
#include "platform/color.h"

// Confidence level of the trend t-test, a fraction.
inline double ConfidenceLevel = 0.95;
// Water density in kg/m³ and gravity in m/s²; their product is RhoG().
inline double WaterDensity = 999.7;
inline double Gravity = 9.81;

// ρ·g in Pa per metre of water, from the values in force.
inline double RhoG() { return WaterDensity * Gravity; }

// Colours of the Lugeon diagrams: the bars of the pattern diagram, the bars
// of the pressure diagram, and the markers and the line of the flow-versus-
// pressure path.
inline TColor LugeonPatternBarColor = RGB(70, 130, 180);
inline TColor LugeonPressureBarColor = RGB(189, 183, 107);
inline TColor LugeonPathMarkerColor = RGB(255, 140, 0);
inline TColor LugeonPathLineColor = RGB(112, 128, 144);
