#pragma once
// The Edit commands of the main window (Copy, Paste, Delete) act on what the
// user works with: the focused data grid, the chart or map of the page shown,
// or the active analysis. The choice is made here from the page and the
// focused grid; the pages carry the work out through TEditHooks.
#include <QList>
#include <functional>

#include "app/main_frame.h"
#include "platform/required_hook.h"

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

// The work of the targets. The window sets every hook where it builds its
// pages; a hook left unset is a wiring fault (TRequiredHook).
struct TEditHooks {
    // Per grid: its selection as text to the clipboard, the clipboard's text
    // at its selection, and clearing the selected cells (the page reads the
    // cells back into its data).
    TRequiredHook<void(TEditGrid)> CopyGrid{"TEditHooks::CopyGrid"};
    TRequiredHook<void(TEditGrid)> PasteGrid{"TEditHooks::PasteGrid"};
    TRequiredHook<void(TEditGrid)> ClearGrid{"TEditHooks::ClearGrid"};
    // The chart or map of the page shown, as an image on the clipboard.
    TRequiredHook<void()> CopyDischargeChart{"TEditHooks::CopyDischargeChart"};
    TRequiredHook<void()> CopyWaterlevelChart{"TEditHooks::CopyWaterlevelChart"};
    TRequiredHook<void()> CopyAnalysisChart{"TEditHooks::CopyAnalysisChart"};
    TRequiredHook<void()> CopySiteMap{"TEditHooks::CopySiteMap"};
    // The wells of the selected rows of the wells grid, top to bottom, and
    // the rebuild after some were deleted.
    TRequiredHook<QList<TWell *>()> SelectedWells{"TEditHooks::SelectedWells"};
    TRequiredHook<void()> WellsDeleted{"TEditHooks::WellsDeleted"};
    // Deletes the active analysis after the page's own question.
    TRequiredHook<void()> DeleteAnalysis{"TEditHooks::DeleteAnalysis"};
};

// Deletes the wells from the project: a well that a test uses is deleted
// only when the user confirms; the others without a question. Returns the
// number of wells deleted.
int DeleteWells(TProject &project, const QList<TWell *> &wells);
