#pragma once
// How messages name a cell of a data grid.
#include <QString>

class TDataGridModel;

// The cell's row number and its column's header ("Row 3, Discharge [l/s]"),
// as the grid shows them.
QString GridCellField(const TDataGridModel &grid, int col, int row);
