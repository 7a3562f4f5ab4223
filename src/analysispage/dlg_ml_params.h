#pragma once
// TDlgMLParams: the "Settings - Multilayer solution" dialog, the editor of a
// multi-layer aquifer system. A grid shows one row per layer (TMLParamsModel
// keeps the rows); a click on a layer's first cell steps its kind on, the
// wells column is edited with a check list of the test's wells, and OK
// closes only when the grid is valid.
#include <QDialog>
#include <memory>

#include "analysispage/ml_params_logic.h"
#include "solutions/multilayer_dialog.h"

class QDialogButtonBox;
class QLabel;
class QMenu;
class QSpinBox;
class QTableWidget;

class TDlgMLParams : public QDialog {
    Q_OBJECT
public:
    // Edits the working copy of Settings (which must outlive the dialog).
    explicit TDlgMLParams(const TMultiLayerDialogSettings &Settings, QWidget *parent = nullptr);
    ~TDlgMLParams() override;

    TMLParamsModel &Model() { return *FModel; }
    // Fills the grid from the working copy; with SetWellNames the wells too.
    void UpdateUI(bool SetWellNames);

    // The grid cell of a model cell (model row 0 is the grid's header).
    static int GridRow(int ModelRow) { return ModelRow - 1; }

    QLabel *InfoPanel = nullptr;
    QSpinBox *SpinEditNumAquifers = nullptr;
    QTableWidget *GridParams = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Lock1 = nullptr;
    QDialogButtonBox *Buttons = nullptr;

public slots:
    // OK: the grid is checked and written into the working copy first.
    void accept() override;

private:
    // Shows the model's rows in the grid.
    void ShowGrid();
    void GridParamsClickCell(int Row, int Col);

    std::unique_ptr<TMLParamsModel> FModel;
    bool FShowing = false;
};
