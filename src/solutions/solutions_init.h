#pragma once
// Start-up of the solutions: registers their persistent classes with the
// object stream. Safe to call more than once.
void InitSolutionUnits();
