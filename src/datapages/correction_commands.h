#pragma once
// The commands that edit, move and delete the corrections shown as columns
// of the water-level grid, without widgets. A correction belongs to its
// test's global list or to one series' own list; these commands find it by
// the list that holds it.
class TObject;
class TDataCorrection;
class TTest;
class TTimeWaterlevel;

// The correction a grid column's header object is, or none.
TDataCorrection *CorrectionOf(TObject *headerObject);

// Asks "Delete the Data Correction %s?"; on Yes removes the correction from
// the test's global list or the series' own list and frees it. True when it
// was deleted.
bool DeleteCorrection(TTest &test, TTimeWaterlevel *series, TDataCorrection *correction);

// Opens the correction's dialog. When its scope changed, the correction
// moves, unfreed, to the end of the other list (the series' own list, or the
// test's global list); without a series to move it to it keeps its scope.
// False when the dialog was cancelled.
bool EditCorrection(TTest &test, TTimeWaterlevel *series, TDataCorrection *correction);
