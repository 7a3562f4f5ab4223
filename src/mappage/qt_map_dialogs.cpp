#include "mappage/qt_map_dialogs.h"

#include <QApplication>

#include "mappage/dlg_calculate_gradient.h"
#include "mappage/dlg_regional_flow.h"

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
