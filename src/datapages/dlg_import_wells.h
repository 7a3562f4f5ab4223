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
    // With a project, Import asks about rows whose wells the project has.
    explicit TDlgImportWells(QWidget *parent = nullptr, const TProject *project = nullptr);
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
    // The user chose to leave out the rows of wells the project has.
    bool SkipExisting() const { return FSkipExisting; }

private:
    void FitMapping();
    // Names the rows whose wells the project has already; false when the
    // user goes back to the dialog.
    bool AskAboutExistingWells();
    std::unique_ptr<TWellsImport> FImport;
    const TProject *FProject;
    bool FSkipExisting = false;
};

// The command: asks for a table file, shows the dialog and creates the
// wells on Import. lengthUnits are the units the Unit column offers. True
// when wells were created.
bool ImportWellsExecute(QWidget *parent, TProject &project, const QList<TConvType> &lengthUnits);
