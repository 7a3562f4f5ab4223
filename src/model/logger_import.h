#pragma once
// The logger import services that the water-level series use: the import
// wizard with its driver, the reader of the wizard's named settings
// ("logwiz.ini") and the silent reader of time–value text files. They belong
// to the data pages; the model reaches them through this interface, which the
// program installs at start-up and tests replace by a fake. Until one is
// installed, the logger import answers that it is not available.
#include <QList>
#include <QString>

#include "model/logger_reader.h"
#include "model/mrv_types.h"
#include "model/units.h"
#include "platform/numeric.h"

// One named setting of the import wizard (a section of "logwiz.ini").
struct TImportSettings {
    bool BreakOnTab = true;
    bool BreakOnSemi = false;
    bool BreakOnComma = false;
    bool BreakOnSpace = false;
    // The further delimiter text, cut as one delimiter; empty: none.
    QString BreakOnOther;
    bool TreatConsecutive = true;
    // 1-based number of the first line read.
    int StartRow = 1;
    // 0-based field indices.
    int ColDate = 1;
    int ColTime = 2;
    int ColData = 3;
    // Length unit of the values in the file (the first unit the wizard offers
    // unless the setting names another).
    TConvType DataUnit = Units::m;
    // Reference of the values: csDefault (depths), csSealevel, csBenchmark.
    TCoordinateSystem CoordinateSystem = csDefault;
    // Thinning: 0 every row, 1 by change of time, 2 by change of value.
    int Filter = 0;
    // The smallest change that keeps a row: seconds for filter 1, the file's
    // value unit (DataUnit) for filter 2.
    double DeltaFilter = 0;
    // Date sequence, date and decimal separator used to read the file.
    TImportFormat InternalFormat;

    TRowLayout Layout() const;
};

// The date sequence and separator of the older "DateFormat" key; false (both
// unchanged) for values that name neither.
bool OldDateFormat(int value, int &sequence, char &separator);

// The named settings file in a folder (with trailing separator).
QString LoggerSettingsFileName(const QString &pathToSettings);

// The setting of one section of the settings file (defaults for missing keys;
// a missing file or section gives the defaults). `locale` is the format the
// setting starts from.
TImportSettings ReadLoggerSettings(const QString &iniFilename, const QString &section,
                                   const TImportFormat &locale = ImportFormat());

// Reads a logger file with a named setting, without thinning or conversion.
struct TTimeDataImport {
    // ResultTable becomes n × 2: absolute date-time and the value as written.
    // The result is n; 0 (table unchanged) when the file is missing, empty or
    // has no readable row. With leftOut, the lines from the start row on
    // that hold text but could not be read are counted and named there.
    static int Import(const QString &AFilename, const TImportSettings &Settings, TMtx &ResultTable,
                      TLinesLeftOut *leftOut = nullptr);
};

// What the series hands the interactive logger import (the wizard's driver),
// and the reference system it gets back.
struct TLoggerImportJob {
    // Name of the measured quantity shown in the wizard.
    QString DataLabel;
    // Units of the resulting times and values.
    TConvType TimeUnit = CIllegalConvType;
    TConvType DataUnit = CIllegalConvType;
    // The length units the wizard offers for the file's values, in order.
    QList<TConvType> Units;
    // Shows the choice of the reference system; values are then rebased.
    bool DisplayCoordinateSystem = false;
    // The well's altitude and benchmark altitude in DataUnit (0 when missing),
    // and the name of DataUnit for their label.
    double AmslDatum = 0;
    double BenchmarkDatum = 0;
    QString StrAltitudeUnit;
    // The file to import.
    QString Filename;
    // Out: the reference system chosen in the wizard.
    TCoordinateSystem CoordinateSystem = csDefault;
};

class TLoggerImportServices {
public:
    virtual ~TLoggerImportServices() = default;

    // False for the stand-in that is in force while no services are installed.
    virtual bool Available() const { return true; }

    // The driver's open dialog for logger files; true with job.Filename set
    // when the user chose a file.
    virtual bool OpenFile(TLoggerImportJob &job) = 0;
    // Runs the wizard on job.Filename with the named settings kept in the
    // folder PathToSettings. On OK: job.CoordinateSystem is the chosen
    // reference, TheData is n × 2 (time since t = 0 in job.TimeUnit, value in
    // job.DataUnit, rebased when job.DisplayCoordinateSystem), result true.
    // On Cancel: false, TheData as it was.
    virtual bool Execute(TLoggerImportJob &job, TMtx &TheData, const QString &PathToSettings) = 0;
    // Reads the section `Section` of the settings file into Settings (fields
    // the section lacks keep their values).
    virtual void ReadLoggerSettings(TImportSettings &Settings, const QString &IniFilename,
                                    const QString &Section) = 0;
    // Reads a time–value text file with a named setting. ResultTable becomes
    // n × 2: the date and time of each row (TDateTime) and its value as
    // written in the file. The result is n, 0 when no row was read. The lines
    // with text that could not be read are counted and named in leftOut.
    virtual int Import(const QString &AFilename, const TImportSettings &Settings, TMtx &ResultTable,
                       TLinesLeftOut *leftOut) = 0;
};

// The services in force: the installed ones, else the stand-in whose
// Available() is false.
TLoggerImportServices &LoggerImportServices();
// Installs services (not owned); nullptr restores the stand-in.
void SetLoggerImportServices(TLoggerImportServices *services);
