#pragma once
// Start-up of the solutions: registers their persistent classes with the
// object stream, computes the Stehfest weights and then the Neuman table,
// and builds the method catalogue, all before any second thread exists.
// Safe to call more than once.
void InitSolutionUnits();
