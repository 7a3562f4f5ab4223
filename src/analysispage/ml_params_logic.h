#pragma once
// The layer grid of the multi-layer system editor, without its widgets: one
// header row, then one row per layer of the working copy from the top down
// (aquifer k in row 2k + 2, separating layer j in row 2j + 1) with the layer's
// text, its values in the test's units and, for aquifers, the wells screened
// in it. Clicks on the first column step the layer's kind on; the number of
// aquifers grows or shrinks the stack; GridToSolution checks the grid and
// writes it into the working copy. Messages go through Prompts().
#include <QList>
#include <QString>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "model/units.h"
#include "platform/color.h"
#include "solutions/hemker_solution.h"

class TWell;

class TMLParamsModel {
public:
    static constexpr int ColCount = 5;
    enum TColumn { colLayer = 0, colT = 1, colS = 2, colC = 3, colWells = 4 };
    static constexpr int MinAquifers = 1;
    static constexpr int MaxAquifers = 100;

    // Edits HS (not owned) with resistances in UnitTime and transmissivities
    // in UnitTra; Wells are the test's wells that the wells column offers.
    // The grid stays empty until UpdateUI.
    TMLParamsModel(THemkerSolution &HS, TConvType UnitTime, TConvType UnitTra, QList<TWell *> Wells);

    // The text of a layer kind at a boundary or between aquifers.
    static QString LayerTypeDesc(TAquiferLayerType AType, TAquitardPosition Pos);
    // Light grey for aquicludes, ivory for aquitards, light blue for aquifers.
    static TColor LayerTypeColor(TAquiferLayerType AType);

    THemkerSolution &Solution() const { return FHS; }
    const QList<TWell *> &Wells() const { return FWells; }
    int NumAquifers() const { return FHS.NumAquifers(); }
    // The header row and one row per layer.
    int RowCount() const { return static_cast<int>(FRows.size()); }

    QString Cell(int Row, int Col) const;
    // Cells merged into one: the number of columns that the cell covers
    // (1 for a plain cell, 0 for a cell covered by the one on its left).
    int ColumnSpan(int Row, int Col) const;
    // The kind of the layer of a row (rows from 1).
    TAquiferLayerType LayerType(int Row) const;
    bool IsAquiferRow(int Row) const { return Row >= 2 && Row % 2 == 0; }
    // The colour of a layer row's kind (clNone for the header).
    TColor RowColor(int Row) const;
    // Aquifer rows: T, S and the wells; aquitards without storage: c;
    // other aquitards: S and c; nothing else.
    bool CellEditable(int Row, int Col) const;

    // The text of an editable number cell (columns T, S and c).
    void SetCell(int Row, int Col, const QString &Text);
    // A value typed into a T, S or c cell: why it cannot be taken (no
    // number, or negative), empty when it can. The message names the text
    // and the field.
    QString TypedCellProblem(int Row, int Col, const QString &Text) const;
    // The wells screened in the aquifer of a row; the cell shows their names.
    const QList<TWell *> &CellWells(int Row) const;
    void SetCellWells(int Row, const QList<TWell *> &Wells);

    // Fills the grid from the working copy (repairing a layer sequence whose
    // length does not fit the aquifers); with SetWellNames the wells column
    // from the working copy's well positions too, otherwise it keeps what the
    // user chose.
    void UpdateUI(bool SetWellNames);
    // A click on the layer column steps the row's kind on: aquifers pumped ↔
    // not pumped; boundary layers aquiclude → without storage → aquitard →
    // impervious outer face → aquiclude; middle layers without storage ↔
    // aquitard. Numbers typed into the grid are kept. False for other cells.
    bool ClickCell(int Row, int Col);
    // Changes the number of aquifers (1 to 100): new aquifers and layers at
    // the bottom get default values; numbers typed into the grid are kept.
    // Going back to a number of aquifers seen before in this dialog gives the
    // bottom boundary the kind and values it had then, so that adding and
    // removing a layer leaves the stack as it was.
    void SetNumAquifers(int N);

    // Checks the grid and writes it into the working copy: exactly one pumped
    // aquifer, numbers that are not negative, no well in two aquifers. On a
    // failure a message is shown, the bad number's cell is in ErrorCell and
    // the values read until then stay in the working copy.
    bool GridToSolution();
    // The cell of the last failed number check, (−1, −1) for none.
    std::pair<int, int> ErrorCell() const { return FErrorCell; }

    // The lock marker of a cell, which the grid shows and nothing reads.
    bool Locked(int Row, int Col) const { return FLocks.count({Row, Col}) > 0; }
    void ToggleLock(int Row, int Col);

    // Wells that appear in more than one aquifer row, first found first.
    QList<TWell *> DuplicatedWells() const;

private:
    struct TRow {
        std::array<QString, ColCount> Text;
        // The first merged column and how many columns it covers (0: none).
        int SpanStart = 0;
        int SpanCount = 0;
        QList<TWell *> Wells;
    };

    bool ValidCell(int Row, int Col) const;
    void RepairModel();
    // Writes every number typed into an editable cell that reads as a value
    // that is not negative into the working copy, without messages.
    void KeepTypedValues();
    bool ReadGridValue(int Col, int Row, const QString &FieldName, double &Value);
    QString WellsText(const QList<TWell *> &Wells) const;

    THemkerSolution &FHS;
    TConvType FUnitTime;
    TConvType FUnitTra;
    QList<TWell *> FWells;
    std::vector<TRow> FRows;
    std::set<std::pair<int, int>> FLocks;
    // Number cells the user has typed into since the grid was last filled.
    std::set<std::pair<int, int>> FTyped;
    std::pair<int, int> FErrorCell{-1, -1};
    // The bottom boundary layer as it was with a number of aquifers, noted
    // when that number is left for a larger one.
    struct TBoundary {
        TAquiferLayerType Kind;
        double Storage;
        double Resistance;
    };
    std::map<int, TBoundary> FBottomBefore;
};
