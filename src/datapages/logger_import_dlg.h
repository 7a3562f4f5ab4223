#pragma once
// The interactive logger import: the driver that runs the wizard preset for
// the test's well and units, the progress window of the conversion, and the
// services the water-level series reach through the model's interface.
#include <QDialog>
#include <QList>

#include "model/logger_import.h"

class QLabel;
class QProgressBar;

// A small stay-on-top window with a state text and a progress bar (0..100).
class TFormStatus : public QDialog {
    Q_OBJECT
public:
    explicit TFormStatus(QWidget *owner);
    QLabel *LblStatus;
    QProgressBar *ProgressBar1;
};

// The text of the import summary's detail: thinned and unreadable rows,
// with the numbers of the first unreadable lines (invalidLines) when given.
QString LoggerImportDetail(int filtered, int invalid, const QString &invalidLines = {});

class TLoggerImport {
public:
    TLoggerImport() = default;
    virtual ~TLoggerImport() = default;

    QString DataLabel;
    QString Filename;
    TConvType Timeunit = CIllegalConvType;
    TConvType Dataunit = CIllegalConvType;
    bool DisplayCoordinateSystem = false;
    double AmslDatum = 0;
    double BenchmarkDatum = 0;
    QString StrAltitudeUnit;
    TCoordinateSystem CoordinateSystem = csDefault;

    void ClearUnits() { FUnits.clear(); }
    void AddUnitItem(TConvType unit) { FUnits.append(unit); }
    // One value referred to the top of casing by the chosen datum.
    virtual double RebaseValue(double value) const;
    // Asks for a logger file; true with Filename set.
    virtual bool OpenFile();
    // Runs the wizard and converts its rows into TheData (time since t = 0 in
    // Timeunit, value in Dataunit). False on cancel.
    virtual bool Execute(TMtx *TheData, const QString &PathToSettings);

private:
    QList<TConvType> FUnits;
};

// The services installed at start-up.
class TQtLoggerImportServices final : public TLoggerImportServices {
public:
    bool OpenFile(TLoggerImportJob &job) override;
    bool Execute(TLoggerImportJob &job, TMtx &TheData, const QString &PathToSettings) override;
    void ReadLoggerSettings(TImportSettings &Settings, const QString &IniFilename, const QString &Section) override;
    int Import(const QString &AFilename, const TImportSettings &Settings, TMtx &ResultTable,
               TLinesLeftOut *leftOut) override;
};
