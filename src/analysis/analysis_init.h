#pragma once
// Start-up of the analyses: registers their persistent classes with the
// object stream. Safe to call more than once.
void InitAnalysisUnits();
