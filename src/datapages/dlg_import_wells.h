#pragma once
// The "Import Wells" dialog: the loaded table on the left, the field mapping
// on the right, and the command that runs it.
#include <QDialog>
#include <memory>

#include "datapages/wells_import.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TDataGrid;
class TFrameOKCancel;
class TProject;

class TDlgImportWells : public QDialog {
    Q_OBJECT
public:
    explicit TDlgImportWells(QWidget *parent = nullptr);
    ~TDlgImportWells() override;

    TWellsImport &Import() { return *FImport; }
    // Loads the table; false with a message shown when it cannot be read.
    bool OpenFile(const QString &fileName);

    TDataGrid *GridData;
    TDataGrid *GridMapping;
    QCheckBox *CBoxFirstRow;
    QLabel *LblMapping;
    QPushButton *BtnAll, *BtnNone;
    TFrameOKCancel *FrameOKCancel1;

    void accept() override;

private:
    void FitMapping();
    std::unique_ptr<TWellsImport> FImport;
};

// The command: asks for a table file, shows the dialog and creates the
// wells on Import. lengthUnits are the units the Unit column offers. True
// when wells were created.
bool ImportWellsExecute(QWidget *parent, TProject &project, const QList<TConvType> &lengthUnits);
