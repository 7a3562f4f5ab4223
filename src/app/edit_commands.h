#pragma once
// The Edit commands of the main window (Copy, Paste, Delete) act on what the
// user works with: the focused data grid, the chart or map of the page shown,
// or the active analysis. The choice is made here from the page and the
// focused grid; the pages carry the work out through TEditHooks.
#include <QList>
#include <functional>

#include "app/main_frame.h"

class TProject;
class TWell;

// The data grids of the window that the Edit commands know.
enum class TEditGrid { None, Wells, Data, Discharge, Waterlevels };

// What a command works on.
enum class TEditTarget {
    Nothing,
    Standard, // the focused edit control's own copy or paste
    GridDischarge,
    GridWaterlevels,
    GridWells,
    GridData,
    DischargeChart,
    WaterlevelChart,
    AnalysisChart,
    SiteMap,
    Analysis, // the active analysis (Delete)
};

// The page shown: none while the start page shows.
struct TEditContext {
    bool ProjectOpen = false;
    TMainPage Page = TMainPage::PT;
    TEditGrid Focus = TEditGrid::None;
};

// The target of a grid, and the grid of a target (None for the others).
TEditTarget GridTarget(TEditGrid grid);
TEditGrid TargetGrid(TEditTarget target);

TEditTarget EditCopyTarget(const TEditContext &context);
TEditTarget EditPasteTarget(const TEditContext &context);
TEditTarget EditDeleteTarget(const TEditContext &context);

// The work of the targets, set by the pages that own them. A hook that is
// not set makes its target do nothing.
struct TEditHooks {
    // Per grid: its selection as text to the clipboard, the clipboard's text
    // at its selection, and clearing the selected cells (the page reads the
    // cells back into its data).
    std::function<void(TEditGrid)> CopyGrid, PasteGrid, ClearGrid;
    std::function<void()> CopyDischargeChart, CopyWaterlevelChart, CopyAnalysisChart, CopySiteMap;
    // The wells of the selected rows of the wells grid, top to bottom, and
    // the rebuild after some were deleted.
    std::function<QList<TWell *>()> SelectedWells;
    std::function<void()> WellsDeleted;
    // Deletes the active analysis after the page's own question.
    std::function<void()> DeleteAnalysis;
};

// Deletes the wells from the project: a well that a test uses is deleted
// only when the user confirms; the others without a question. Returns the
// number of wells deleted.
int DeleteWells(TProject &project, const QList<TWell *> &wells);
