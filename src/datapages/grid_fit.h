#pragma once

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>

#include "controls/data_grid.h"

// A data page's grid too narrow for its columns side by side narrows the
// plain captions of its columns to their longest word (the header wraps
// them over more lines), though never onto more than three lines, so that a
// long caption leaves the grid the height of its rows; the values keep
// their whole width. Columns whose captions are links keep their width.
inline void NarrowCaptionsToFit(TDataGrid *view)
{
    TDataGridModel &grid = view->Grid();
    int total = 0;
    for (int col = 0; col < grid.ColCount(); ++col)
        total += view->isColumnHidden(col) ? 0 : view->ColWidth(col);
    const int room = view->width() - 2 * view->frameWidth() - view->verticalScrollBar()->sizeHint().width();
    if (total <= room)
        return;
    const QFontMetrics values = view->fontMetrics(), header = view->horizontalHeader()->fontMetrics();
    const int rows = grid.RowCountAll();
    for (int col = 1; col < grid.ColCount(); ++col) {
        const QString caption = grid.Cells(col, 0);
        if (grid.Objects(col, 0) || IsGridHtml(caption))
            continue;
        int width = 40;
        for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            width = std::max(width, header.horizontalAdvance(word) + 2 * 4);
        width = std::max(width, (header.horizontalAdvance(caption) + 2) / 3 + 2 * 4 + 8);
        // Only the rows near the top and the bottom, as the columns were
        // fitted.
        for (int row = 1; row < rows; row = (row == 200 && rows > 400) ? rows - 200 : row + 1)
            width = std::max(width, values.horizontalAdvance(grid.Cells(col, row)) + 2 * 4);
        view->SetColWidth(col, std::min(view->ColWidth(col), width));
    }
}
