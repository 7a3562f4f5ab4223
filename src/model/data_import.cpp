// Importing the points of data series from files: tables of two numeric
// columns (every series), logger exports through the import wizard and
// logger files read with a named wizard setting (water-level series).
//
// Every import builds the new points completely before it touches the series,
// so an import that fails for any reason leaves the points, the static level
// and the well as they were and says why.
#include <QFile>

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "model/data_series.h"
#include "model/format_float.h"
#include "model/logger_import.h"
#include "model/logger_reader.h"
#include "model/mrv_tools.h"
#include "model/preferences.h"
#include "platform/vector_state.h"
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "platform/numeric_guards.h"
#include "platform/prompts.h"
#include "platform/table_file.h"
#include "platform/text_table_reader.h"

namespace {

void ShowError(const QString &text)
{
    Prompts().MessageDlg(text, TMsgDlgType::mtError, mbOK);
}

// A datum given in metres (a well's altitude), in `unit`; 0 when missing.
double DatumOrZero(double metres, TConvType unit)
{
    return std::isnan(metres) ? 0.0 : Convert(metres, Units::m, unit);
}

// The datum of levels in `cs` for the series' well, in `unit`: its
// altitude (sea level) or benchmark altitude, asked for when it is missing,
// so that no level is rebased against a missing datum. `entered` is the
// answer (NaN when the well had the altitude), for the well once the import
// succeeds. False, after saying why, when there is no well, the user
// cancels or the answer is not a number.
bool DatumOfReference(const TWell *well, TCoordinateSystem cs, TConvType unit, const QString &fileName,
                      double &datum, double &entered)
{
    entered = NaN;
    if (!well) {
        ShowError(Format("Cannot import %s: the series has no well.", {fileName}));
        return false;
    }
    const double metres = cs == csSealevel ? well->Altitude() : well->BenchmarkAlt();
    if (!std::isnan(metres)) {
        datum = Convert(metres, Units::m, unit);
        return true;
    }
    const QString prompt = Format(cs == csSealevel ? "Enter MSL altitude for %s [%s]:" : "Enter altitude for %s [%s]:",
                                  {well->Name(), ConvTypeToDescription(unit)});
    QString answer;
    if (!Prompts().InputQuery(QStringLiteral("Missing value"), prompt, answer))
        return false;
    if (!TryStrToFloat(answer, datum, FormatSettings()) || !std::isfinite(datum)) {
        ShowError(Format("%s is not a valid number.", {answer}));
        return false;
    }
    entered = datum;
    return true;
}

// Stores an altitude entered for the import in the well, in metres.
void StoreEnteredDatum(TWell *well, TCoordinateSystem cs, TConvType unit, double entered)
{
    if (!well || std::isnan(entered))
        return;
    const double metres = Convert(entered, unit, Units::m);
    if (cs == csSealevel)
        well->SetAltitude(metres);
    else
        well->SetBenchmarkAlt(metres);
}

bool IsElevation(TCoordinateSystem cs) { return cs == csSealevel || cs == csBenchmark; }

using TRows = std::vector<std::pair<double, double>>;

// Reads the first two tab-separated numbers of each line straight from the
// bytes of a text file. Declines (false) for files that need the general
// reader: UTF-16, quoted fields, NUL bytes, files that cannot be opened or are
// too large, or a decimal separator outside ASCII.
bool ReadTabTextFast(const QString &fileName, const TFormatSettings &fs, TRows &rows)
{
    ClearUpperVectorState();
    if (fs.DecimalSeparator.unicode() >= 128)
        return false;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxTextTableFileSize)
        return false;
    // Mapped rather than read: the bytes are scanned once and never copied.
    const qint64 size = f.size();
    const uchar *mapped = size > 0 ? f.map(0, size) : nullptr;
    if (size > 0 && !mapped)
        return false;
    std::string_view text(reinterpret_cast<const char *>(mapped), static_cast<std::size_t>(size));
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") || text.find('"') != text.npos ||
        text.find('\0') != text.npos)
        return false;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const char decimal = static_cast<char>(fs.DecimalSeparator.unicode());
    rows.reserve(text.size() / 16);
    ForEachLine(text, [&](std::string_view line) {
        const std::size_t tab1 = line.find('\t');
        if (tab1 == line.npos)
            return;
        const std::size_t tab2 = line.find('\t', tab1 + 1);
        const std::string_view second = line.substr(tab1 + 1, tab2 == line.npos ? line.npos : tab2 - tab1 - 1);
        double x = 0;
        double y = 0;
        // "INF" and "NAN" read as numbers but are no measurement.
        if (ReadTableNumber(line.substr(0, tab1), decimal, x) && ReadTableNumber(second, decimal, y) &&
            std::isfinite(x) && std::isfinite(y))
            rows.emplace_back(x, y);
    });
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// TDatalist

bool TDatalist::ImportFile(const QString &AFilename)
{
    if (TableFileKind(AFilename) == TTableFileKind::tfUnsupported) {
        Prompts().MessageDlg(Format("The file format of %s is not supported.", {AFilename}),
                             TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    const TFormatSettings fs = FormatSettings();
    TRows rows;
    if (TableFileKind(AFilename) != TTableFileKind::tfText || !ReadTabTextFast(AFilename, fs, rows)) {
        TTable table;
        try {
            // Text files have the tab as their only delimiter.
            table = ReadTableFile(AFilename, QChar(u'\t'));
        } catch (const ETableReadError &e) {
            // The reader's message names the file and the reason.
            ShowError(e.Message());
            return false;
        }
        rows.reserve(static_cast<std::size_t>(table.RowCount()));
        for (int r = 0; r < table.RowCount(); ++r) {
            double x = 0;
            double y = 0;
            // "INF" and "NAN" read as numbers but are no measurement.
            if (table.CellFloat(r, 0, x, fs) && table.CellFloat(r, 1, y, fs) && std::isfinite(x) &&
                std::isfinite(y))
                rows.emplace_back(x, y);
        }
    }
    if (rows.empty()) {
        ShowError(Format("No row of %s holds a number in each of its first two columns. "
                         "The columns of a text file must be separated by tabs.",
                         {AFilename}));
        return false;
    }

    Clear();
    SetCapacity(static_cast<int>(rows.size()));
    for (const auto &[x, y] : rows)
        AddDatapoint(x, y);
    return true;
}

bool TDatalist::ImportLogger(TConvType, TConvType, TCoordinateSystem &, bool, const QString &)
{
    return false;
}

// ---------------------------------------------------------------------------
// TTimeWaterlevel

bool TTimeWaterlevel::ImportLogger(TConvType Unit_X, TConvType Unit_Y, TCoordinateSystem &CoordinateSystem,
                                   bool ShowOpenDialog, const QString &AFilename)
{
    TLoggerImportServices &services = LoggerImportServices();
    if (!services.Available()) {
        ShowError(QStringLiteral("The logger import is not available."));
        return false;
    }

    TLoggerImportJob job;
    job.DataLabel = QStringLiteral("Water Level");
    job.TimeUnit = Unit_X;
    job.DataUnit = Unit_Y;
    job.Units = {Units::m, Units::cm, Units::mm, Units::ft, Units::in, Units::yd};
    job.DisplayCoordinateSystem = true;
    if (FWell) {
        job.AmslDatum = DatumOrZero(FWell->Altitude(), Unit_Y);
        job.BenchmarkDatum = DatumOrZero(FWell->BenchmarkAlt(), Unit_Y);
    }
    job.StrAltitudeUnit = ConvTypeToDescription(Unit_Y);

    if (ShowOpenDialog) {
        if (!services.OpenFile(job))
            return false;
    } else {
        job.Filename = AFilename;
    }

    TMtx data;
    if (!services.Execute(job, data, DataFolder))
        return false;
    if (data.rows() == 0 || data.cols() < 2) {
        // The wizard reports its own summary; the series keeps its points.
        ShowError(Format("No data point was imported from %s.", {job.Filename}));
        return false;
    }

    // The wizard rebased the levels against 0 where the well lacks the
    // altitude, which gives negated values: the altitude is asked for now
    // and added, or the import stops.
    const TCoordinateSystem cs = job.CoordinateSystem;
    double entered = NaN;
    if (IsElevation(cs) && (!FWell || std::isnan(cs == csSealevel ? FWell->Altitude() : FWell->BenchmarkAlt()))) {
        double datum = 0;
        if (!DatumOfReference(FWell, cs, Unit_Y, job.Filename, datum, entered))
            return false;
        data.col(1).array() += datum;
    }
    StoreEnteredDatum(FWell, cs, Unit_Y, entered);
    CoordinateSystem = cs;
    Clear();
    SetCapacity(static_cast<int>(data.rows()));
    for (Eigen::Index i = 0; i < data.rows(); ++i)
        AddDatapoint(data(i, 0), data(i, 1));
    return true;
}

bool TTimeWaterlevel::ImportLoggerData(const QString &AFilename, const QString &Settingsname,
                                       TConvType Unit_Time, TConvType Unit_Data,
                                       TCoordinateSystem &CoordinateSystem, TDateTime StartTime)
{
    TLoggerImportServices &services = LoggerImportServices();
    if (!services.Available()) {
        ShowError(QStringLiteral("The logger import is not available."));
        return false;
    }

    TImportSettings settings;
    services.ReadLoggerSettings(settings, LoggerSettingsFile, Settingsname);

    TMtx m;
    const int n = services.Import(AFilename, settings, m);
    if (n <= 0 || m.rows() == 0 || m.cols() < 2) {
        ShowError(Format("No row of %s could be read with the import setting \"%s\".", {AFilename, Settingsname}));
        return false;
    }
    if (m.rows() > n)
        m.conservativeResize(n, Eigen::NoChange);
    if (m.cols() > 2)
        m.conservativeResize(Eigen::NoChange, 2);

    double dayInTimeUnit = 0;
    double deltaTime = 0;
    double deltaValue = 0;
    try {
        dayInTimeUnit = Convert(86400, Units::s, Unit_Time);
        // The setting states its tolerance in seconds (time) or in the file's
        // value unit; the rows are compared after conversion to the test's units.
        deltaTime = Convert(settings.DeltaFilter, Units::s, Unit_Time);
        deltaValue = Convert(settings.DeltaFilter, settings.DataUnit, Unit_Data);
    } catch (const EConvertError &e) {
        ShowError(Format("Cannot import %s: %s", {AFilename, e.Message()}));
        return false;
    }

    // Time since the origin, rounded to a tenth of a second as the wizard
    // does: the test start and a logger row at the same moment may differ in
    // the last bits of their day numbers, and must both give t = 0.
    const TDateTime t0 = UseTestTime ? StartTime : m(0, 0);
    for (Eigen::Index i = 0; i < m.rows(); ++i) {
        const double tenths = std::nearbyint((m(i, 0) - t0) * 864000.0);
        m(i, 0) = tenths * dayInTimeUnit / 864000.0;
        m(i, 1) = Convert(m(i, 1), settings.DataUnit, Unit_Data);
    }

    // Elevations: datum − depth. A missing altitude is asked for; it is stored
    // in the well only when the import succeeds.
    const TCoordinateSystem cs = settings.CoordinateSystem;
    double enteredAltitude = NaN;  // in Unit_Data, for the well
    if (IsElevation(cs)) {
        double datum = 0;
        if (!DatumOfReference(FWell, cs, Unit_Data, AFilename, datum, enteredAltitude))
            return false;
        for (Eigen::Index i = 0; i < m.rows(); ++i)
            m(i, 1) = datum - m(i, 1);
    }

    if (!KeepNonNegativeTimeRows(m)) {
        ShowError(Format("No row of %s lies at or after the start of the test.", {AFilename}));
        return false;
    }
    if (settings.Filter == 1)
        RemoveRepeatedRows(m, 0, deltaTime);
    else if (settings.Filter == 2)
        RemoveRepeatedRows(m, 1, deltaValue);

    // Success from here on.
    StoreEnteredDatum(FWell, cs, Unit_Data, enteredAltitude);
    CoordinateSystem = cs;
    Clear();
    SetCapacity(static_cast<int>(m.rows()));
    for (Eigen::Index i = 0; i < m.rows(); ++i) {
        const double t = m(i, 0);
        if (t > 0) {
            AddDatapoint(t, m(i, 1));
        } else if (t == 0) {
            AddDatapoint(t, m(i, 1));
            FStaticWaterlevel = m(i, 1);
        }
    }
    return true;
}

bool TTimeWaterlevel::ImportFileInReference(const QString &AFilename, TCoordinateSystem CoordinateSystem,
                                            TConvType Unit_L)
{
    // The datum is settled before the file is read, so that a cancelled
    // question leaves the series as it was.
    double datum = 0;
    double entered = NaN;
    if (IsElevation(CoordinateSystem) && !DatumOfReference(FWell, CoordinateSystem, Unit_L, AFilename, datum, entered))
        return false;
    if (!ImportFile(AFilename))
        return false;
    if (IsElevation(CoordinateSystem)) {
        for (int i = 0; i < Count(); ++i)
            Point(i)->SetY(datum - Point(i)->Y());
        StoreEnteredDatum(FWell, CoordinateSystem, Unit_L, entered);
    }
    return true;
}
