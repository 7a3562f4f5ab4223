#pragma once
// The wells grid of the test page without widgets: it fills a data grid's
// cells from the project's wells and the active test's roles, and writes
// the user's edits, pastes, clicks and photo drops back into the model. The
// grid keeps no data of its own; every change of wells, roles or units
// builds it again.
//
// Rows: 0 titles, 1 .. N one well each (its column-1 object), N + 1 the
// link that creates a well, N + 2 the well-geometry picture.
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "controls/data_grid_model.h"
#include "datapages/data_page_logic.h"
#include "model/well.h"

class TProject;
class TTest;

// Columns of the grid.
namespace WellsCol {
enum : int {
    Number = 0, Name = 1, Type = 2, Distance = 3, X = 4, Y = 5, Elevation = 6, Benchmark = 7, Penetration = 8,
    R = 9, L = 10, B_ = 11, r = 12, BoreB = 13, Porosity = 14, UseRW = 15, HorzWell = 16, Direction = 17, Dip = 18,
    Count = 19
};
}

// Which columns the view hides and how it selects, by test kind.
struct TWellsLayout {
    std::set<int> HiddenColumns;
    bool RowSelect = true;
    bool PictureRowHidden = false;
    bool operator==(const TWellsLayout &) const = default;
};

// The role texts of the Type column and the Penetration column.
QStringList WellTypeList();     // pumping tests and predictions
QStringList SlugWellTypes();    // slug and Lugeon tests
QStringList PartialList();

class TWellsGrid {
public:
    explicit TWellsGrid(TDataGridModel &grid);
    ~TWellsGrid();

    void SetProject(TProject *project) { FProject = project; }
    TProject *Project() const { return FProject; }

    // The grid from the model: rows, texts, roles, colours, layout, titles.
    // Writes nothing back.
    void Build();
    // One well into one row.
    void FillRow(int row, TWell *well);
    // The unit-bearing titles of the site-plan and length columns.
    void SetHeaders();
    TWellsLayout Layout() const;
    int WellCount() const;
    // The well of a row, or none for the title, link and picture rows.
    TWell *WellOfRow(int row) const;
    int RowOfWell(const TWell *well) const;

    // --- The user's actions ------------------------------------------------------
    TGridEditor EditorType(int col, int row) const;
    // A drop-down item chosen in the Type or Penetration column.
    void ComboChange(int col, int row, int index);
    // Writes the row's cells back into its well (units into metres, the
    // documented defaults for texts that are no numbers).
    void EditingDone(int row);
    // After a paste or another change of cells: every changed row that holds
    // a well is written back.
    void CellsChanged(const TGridRect &rect);
    void CheckBoxClick(int col, int row, bool state);
    // A radio button of a Lugeon test's bore column: the row's well becomes
    // the test bore.
    void RadioButtonClick(int col, int row);
    // The paste rule of one cell; false refuses the cell. The roles pasted
    // into a pumping test's wells are gathered, with their questions asked,
    // and given to the test together by PasteCellsDone.
    bool BeforePasteCell(int col, int row, QString &text);
    void PasteCellsDone();
    QString Hint(int col) const;
    // A new well ("Well n") attached to the active test; returns its row.
    int AddWell();
    // count new wells at once, named and attached as AddWell does each,
    // with one rebuild of the grid; returns the first new well's row.
    int AddWells(int count);
    // The user's deletion of a row: only well rows; a well that a test uses
    // only after the user's Yes. True when the well was deleted.
    bool DeleteRow(int row);
    // A photo dropped on a row: its GPS position becomes the well's. False
    // when nothing was dropped on a well. A position outside the UTM bands is
    // refused with a message.
    bool DropPhoto(int row, const QString &fileName);

    // The window's answers: the project changed; the tests list's groups must
    // be built again; a warning for the alert window; the well names shown
    // elsewhere changed; the Lugeon test's bore changed.
    std::function<void()> OnChanged;
    std::function<void()> OnTestGroupsChanged;
    std::function<void(const QString &)> OnWellAlert;
    std::function<void()> OnWellNamesChanged;

    // The picture of the picture row; a null image leaves it empty.
    QImage Picture;

private:
    TTest *Test() const;
    struct TPastedRoles;
    // The question to ask before the well takes the role in the test, naming
    // the data the role change deletes; empty when it deletes none. A paste
    // passes what it found of the test's series once for all its rows.
    static QString RoleChangeQuestion(const TTest &test, const TWell &well, TWellType role,
                                      const TPastedRoles *pasted = nullptr);
    bool IsPumptest() const;
    bool IsLugeon() const;
    QString LengthText(double metres, bool map) const;
    // The text of a number column for a well.
    QString NumberText(int col, const TWell &well) const;
    // Why the borehole radius typed as text (metres) cannot be taken: a
    // Lugeon test of the well that uses it would get a section radius not
    // less than its radius of influence. Empty when it can.
    QString BoreholeRadiusProblem(const TWell &well, double metres, const QString &text) const;
    double ReadLength(int col, int row, double def, bool map) const;
    void SetRowRole(int row, TWellType role);
    // FillRow with the well's role in the pumping test given (Build looks
    // the roles of all wells up at once).
    void FillRow(int row, TWell *well, const TWellType *pumptestRole);
    // Writes one row's cells back into its well; refused cells are added to
    // refused and shown again as the well holds them. True when the well
    // was renamed.
    bool WriteRow(int row, std::vector<TRefusedCell> &refused);
    // One message naming the refused cells of the rows written back.
    void ShowRefused(const std::vector<TRefusedCell> &refused);
    void Changed();

    TDataGridModel &FGrid;
    TProject *FProject = nullptr;
    // The roles of the paste under way, if any.
    std::unique_ptr<TPastedRoles> FPastedRoles;
};
