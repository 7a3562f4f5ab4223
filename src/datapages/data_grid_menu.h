#pragma once
// The context menu that the data grids share, and the refill of a grid
// after its rows were read back.
#include <QMenu>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QString;
class TDataGrid;
struct TRefusedCell;
struct TRowWords;

// The context menu of the data grids: Copy, Paste, Delete..., Delete All and
// the water-level actions. Each grid attaches with its own "Delete All".
class TDataGridMenu : public QMenu {
    Q_OBJECT
public:
    explicit TDataGridMenu(QWidget *parent = nullptr);
    // The grid opens the menu on a right click; deleteAll empties its data.
    void Attach(TDataGrid *grid, std::function<void()> deleteAll);
    // Puts the import commands after "Delete All", under a separator.
    void AddImportActions(QAction *dataImport, QAction *loggerImport);
    // The grid the menu was last opened on.
    TDataGrid *Grid() const { return FGrid; }

    QAction *EditCopy, *EditPaste, *EditDelete, *DeleteAll1, *N8, *DeleteCorrection, *N9, *DataWLSetStaticWl,
        *DataWLSetAst0, *DataWLTimeOffset;
    // Runs before the menu shows, for the grid it opens on.
    std::function<void(TDataGrid *)> OnPopup;

private:
    TDataGrid *FGrid = nullptr;
    std::vector<std::pair<TDataGrid *, std::function<void()>>> FDeleteAll;
};

// Runs fill once the grid has finished the edit that is being read back,
// keeping the grid's current cell; calls made before it runs are one.
// pending belongs to the caller and must outlive context.
void RefillGridLater(TDataGrid *grid, QObject *context, bool &pending, std::function<void()> fill);

// Says which typed cells of the grid were not stored, each named by
// field(col, row), by default its column's header; nothing when none were.
// With more (what else an edit or paste could not take), one message says
// both.
void RefuseCells(TDataGrid *grid, const std::vector<TRefusedCell> &cells,
                 const std::function<QString(int, int)> &field = {}, const QString &more = {});

// A row the grid shows with a value typed but no point (see
// FirstIncompleteRow) is a value not yet taken: it is refused as a value
// its rule refuses. The message (none when quiet) names the row and what it
// lacks; the grid's current cell is the empty cell of that row, with the
// focus, and the text typed stays. False then; true without such a row.
bool RefuseIncompleteRow(TDataGrid *grid, const TRowWords &words, bool quiet);
// Whether the grid shows such a row.
bool ShowsIncompleteRow(const TDataGrid *grid);
