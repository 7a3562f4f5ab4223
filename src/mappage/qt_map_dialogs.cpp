/*
 * Runs each map operation's edit record through its own modal dialog, parented to the active
 * window, and returns true only when the user accepts. Most dialogs are given the record on
 * construction and work on it themselves; the geo-reference dialog is instead filled from it and
 * read back.
 */
#include "mappage/qt_map_dialogs.h"

#include <QApplication>

#include "mappage/dlg_calculate_gradient.h"
#include "mappage/dlg_contour_lines.h"
#include "mappage/dlg_map_appear.h"
#include "mappage/dlg_regional_flow.h"
#include "mappage/dlg_seed_points.h"
#include "mappage/georef_dlg.h"

bool TQtMapDialogs::ExecuteGWS(TGWSEdit &edit)
{
    TGWSDialog dialog(edit, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool TQtMapDialogs::ExecuteCalculateGradient(TCalculateGradientEdit &edit)
{
    TDialogCalculateGradient dialog(edit, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool TQtMapDialogs::ExecuteGeoRef(TGeoRefEdit &edit)
{
    TGeoRefDlg dialog(QApplication::activeWindow());
    dialog.Load(edit);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A cancelled dialog has already returned, so Store copies nothing out of it; Load has to come
    // before exec, Store after it.
    dialog.Store(edit);
    return true;
}

bool TQtMapDialogs::ExecuteContourLines(TContourLinesEdit &edit)
{
    TDlgContourLines dialog(edit, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool TQtMapDialogs::ExecuteSeedPoints(TSeedPointsEdit &edit)
{
    TDialogSeedPoints dialog(edit, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool TQtMapDialogs::ExecuteMapAppearance(TMapAppearanceEdit &edit)
{
    TDlgMapAppear dialog(edit, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
