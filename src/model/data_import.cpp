// Importing the points of data series from files: tables of two numeric
// columns (every series), logger exports through the import wizard and
// logger files read with a named wizard setting (water-level series).
//
// Every import builds the new points completely before it touches the series,
// so an import that fails for any reason leaves the points, the static level
// and the well as they were and says why.
#include <QCoreApplication>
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
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "platform/exceptions.h"
#include "platform/vector_state.h"
#include "platform/numeric_guards.h"
#include "platform/prompts.h"
#include "platform/table_file.h"
#include "platform/text_table_reader.h"

namespace {

// The context of the import's messages in the translations.
struct TDataImport {
    Q_DECLARE_TR_FUNCTIONS(TDataImport)
};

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
        ShowError(Format(TDataImport::tr("Cannot import %s: the series has no well."), {fileName}));
        return false;
    }
    const double metres = cs == csSealevel ? well->Altitude() : well->BenchmarkAlt();
    if (!std::isnan(metres)) {
        datum = Convert(metres, Units::m, unit);
        return true;
    }
    const QString prompt = Format(cs == csSealevel ? TDataImport::tr("Enter MSL altitude for %s [%s]:")
                                                   : TDataImport::tr("Enter altitude for %s [%s]:"),
                                  {well->Name(), ConvTypeToDescription(unit)});
    QString answer;
    if (!Prompts().InputQuery(TDataImport::tr("Missing value"), prompt, answer))
        return false;
    if (!TryStrToFloat(answer, datum, FormatSettings()) || !std::isfinite(datum)) {
        ShowError(Format(TDataImport::tr("%s is not a valid number."), {answer}));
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

// The delimiters a plain text table may use between its columns.
enum class TTextDelimiter { Tab, Semicolon, Comma, Blanks };

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimField(std::string_view f)
{
    while (!f.empty() && IsBlank(f.front()))
        f.remove_prefix(1);
    while (!f.empty() && IsBlank(f.back()))
        f.remove_suffix(1);
    // A quoted number ("1.5") reads as the number.
    if (f.size() >= 2 && f.front() == '"' && f.back() == '"')
        f = f.substr(1, f.size() - 2);
    return f;
}

// The first two fields of a line at the delimiter; runs of blanks count as
// one delimiter and blanks at the start of the line as none.
bool FirstTwoFields(std::string_view line, TTextDelimiter d, std::string_view &a, std::string_view &b)
{
    if (d == TTextDelimiter::Blanks) {
        std::size_t i = 0;
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        std::size_t j = i;
        while (j < line.size() && !IsBlank(line[j]))
            ++j;
        std::size_t k = j;
        while (k < line.size() && IsBlank(line[k]))
            ++k;
        std::size_t l = k;
        while (l < line.size() && !IsBlank(line[l]))
            ++l;
        if (j == i || l == k)
            return false;
        a = line.substr(i, j - i);
        b = line.substr(k, l - k);
        return true;
    }
    const char c = d == TTextDelimiter::Tab ? '\t' : d == TTextDelimiter::Semicolon ? ';' : ',';
    const std::size_t p1 = line.find(c);
    if (p1 == line.npos)
        return false;
    const std::size_t p2 = line.find(c, p1 + 1);
    a = line.substr(0, p1);
    b = line.substr(p1 + 1, p2 == line.npos ? line.npos : p2 - p1 - 1);
    return true;
}

// The decimal separator of the numbers between the delimiters ('.' is read
// as well): a semicolon table may write a decimal comma, a comma table can
// only write a point; tabs and blanks follow the user's separator.
char DecimalFor(TTextDelimiter d, char userDecimal)
{
    switch (d) {
    case TTextDelimiter::Semicolon:
        return ',';
    case TTextDelimiter::Comma:
        return '.';
    default:
        return userDecimal;
    }
}

// A line's first two fields as two finite numbers ("INF" and "NAN" read as
// numbers but are no measurement).
bool ReadTextRow(std::string_view line, TTextDelimiter d, char decimal, double &x, double &y)
{
    std::string_view a, b;
    return FirstTwoFields(line, d, a, b) && ReadTableNumber(TrimField(a), decimal, x) &&
           ReadTableNumber(TrimField(b), decimal, y) && std::isfinite(x) && std::isfinite(y);
}

// The text of a table file as UTF-8 (a byte order mark selects UTF-8 or
// UTF-16; bytes that are no UTF-8 are read as Windows-1252). Raises
// ETableReadError "Cannot read text file %s: <reason>".
QByteArray ReadTextFileUtf8(const QString &fileName)
{
    try {
        QFile f(fileName);
        if (!f.open(QIODevice::ReadOnly))
            throw ETableReadError(f.errorString());
        if (f.size() > MaxTextTableFileSize)
            throw ETableReadError(QStringLiteral("the file is too large"));
        QByteArray bytes = f.readAll();
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        if (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") && QByteArrayView(bytes).isValidUtf8() &&
            !bytes.contains('\0')) {
            if (bom)
                bytes.remove(0, 3);
            return bytes;
        }
        return DecodeTableText(bytes).toUtf8();
    } catch (const ETableReadError &e) {
        throw ETableReadError(QStringLiteral("Cannot read text file %1: %2").arg(fileName, e.Message()));
    } catch (const std::bad_alloc &) {
        throw ETableReadError(QStringLiteral("Cannot read text file %1: not enough memory").arg(fileName));
    }
}

// Lines looked at to recognise the delimiter.
constexpr int kDelimiterSampleLines = 1000;

// Whether the field reads as a finite number.
bool IsNumberField(std::string_view field, char decimal)
{
    double v = 0;
    return ReadTableNumber(TrimField(field), decimal, v) && std::isfinite(v);
}

// Whether a line that does not give two numbers holds one of them: a row of
// measurements with a gap, not a header or a note.
bool IsHalfRow(std::string_view line, TTextDelimiter d, char decimal)
{
    std::string_view a, b;
    if (!FirstTwoFields(line, d, a, b))
        return IsNumberField(line, decimal);
    return IsNumberField(a, decimal) != IsNumberField(b, decimal);
}

// Reads the first two numbers of each line of a text table. The delimiter is
// the one of tab, semicolon, comma and runs of blanks under which most of
// the first lines hold two numbers (in that order when two do equally well).
// Lines that do not give two numbers are left out: above the first row of
// numbers those without any number are the table's header and left out
// without a word; the others (a row with a gap, a note among the rows) are
// counted in leftOut.
TRows ReadTextRows(std::string_view text, char userDecimal, TLinesLeftOut &leftOut)
{
    leftOut = {};
    // Numbers are converted in a loop of SSE-encoded library calls.
    ClearUpperVectorState();
    constexpr TTextDelimiter kOrder[] = {TTextDelimiter::Tab, TTextDelimiter::Semicolon, TTextDelimiter::Comma,
                                         TTextDelimiter::Blanks};
    int score[4] = {0, 0, 0, 0};
    int lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        if (lines++ >= kDelimiterSampleLines)
            return;
        double x = 0, y = 0;
        for (int i = 0; i < 4; ++i)
            if (ReadTextRow(line, kOrder[i], DecimalFor(kOrder[i], userDecimal), x, y))
                ++score[i];
    });
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (score[i] > score[best])
            best = i;
    TRows rows;
    if (score[best] == 0)
        return rows;
    const TTextDelimiter d = kOrder[best];
    const char decimal = DecimalFor(d, userDecimal);
    rows.reserve(text.size() / 16);
    int number = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++number;
        double x = 0, y = 0;
        if (ReadTextRow(line, d, decimal, x, y))
            rows.emplace_back(x, y);
        else if (rows.empty() ? IsHalfRow(line, d, decimal)
                              : line.find_first_not_of(" \t\r") != std::string_view::npos)
            leftOut.Add(number);
    });
    return rows;
}

} // namespace

// ---------------------------------------------------------------------------
// TDatalist

bool TDatalist::ImportFile(const QString &AFilename)
{
    if (TableFileKind(AFilename) == TTableFileKind::tfUnsupported) {
        Prompts().MessageDlg(Format(TDataImport::tr("The file format of %s is not supported."), {AFilename}),
                             TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    const TFormatSettings fs = FormatSettings();
    TRows rows;
    TLinesLeftOut leftOut; // lines (rows) with text but without two numbers
    try {
        if (TableFileKind(AFilename) == TTableFileKind::tfText) {
            const char16_t decimal = fs.DecimalSeparator.unicode();
            const QByteArray text = ReadTextFileUtf8(AFilename);
            rows = ReadTextRows(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                decimal < 128 ? static_cast<char>(decimal) : '.', leftOut);
        } else {
            // The rows of a workbook by the rule of the text's lines: a
            // number cell holds a value as a text cell that reads as one.
            const TTable table = ReadTableFile(AFilename);
            rows.reserve(static_cast<std::size_t>(table.RowCount()));
            for (int r = 0; r < table.RowCount(); ++r) {
                double x = 0;
                double y = 0;
                // "INF" and "NAN" read as numbers but are no measurement.
                const bool hasX = table.CellFloat(r, 0, x, fs) && std::isfinite(x);
                const bool hasY = table.CellFloat(r, 1, y, fs) && std::isfinite(y);
                const auto filled = [&](int c) { return table.IsNumber(r, c) || !table.CellText(r, c).trimmed().isEmpty(); };
                if (hasX && hasY)
                    rows.emplace_back(x, y);
                else if (rows.empty() ? hasX != hasY : filled(0) || filled(1))
                    leftOut.Add(r + 1);
            }
        }
    } catch (const ETableReadError &e) {
        // The reader's message names the file and the reason.
        ShowError(e.Message());
        return false;
    }
    if (rows.empty()) {
        ShowError(Format(TDataImport::tr("No row of %s holds a number in each of its first two columns. "
                                         "The columns must be separated by tabs, semicolons, commas or blanks."),
                         {AFilename}));
        return false;
    }

    Clear();
    SetCapacity(static_cast<int>(rows.size()));
    for (const auto &[x, y] : rows)
        AddDatapoint(x, y);
    // Lines left out below the first row of numbers (notes, a value that
    // does not read) are counted, so that no measurement is lost without a
    // word; the lines above it are the table's header.
    if (leftOut.Count > 0) {
        Prompts().MessageDlg(Format(TDataImport::tr("Rows imported from %s: %d. Lines left out because they do "
                                                    "not hold two numbers (notes, values that do not read): %d."),
                                    {AFilename, static_cast<int>(rows.size()), leftOut.Count}) +
                                 QLatin1Char(' ') +
                                 Format(TDataImport::tr("Lines left out: %s."), {leftOut.Numbers()}),
                             TMsgDlgType::mtInformation, mbOK);
    }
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
        ShowError(TDataImport::tr("The logger import is not available."));
        return false;
    }

    TLoggerImportJob job;
    job.DataLabel = QCoreApplication::translate("TLoggerImport", "Water Level");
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
        ShowError(Format(TDataImport::tr("No data point was imported from %s."), {job.Filename}));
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
        ShowError(TDataImport::tr("The logger import is not available."));
        return false;
    }

    TImportSettings settings;
    services.ReadLoggerSettings(settings, LoggerSettingsFile, Settingsname);

    TMtx m;
    TLinesLeftOut leftOut;
    const int n = services.Import(AFilename, settings, m, &leftOut);
    if (n <= 0 || m.rows() == 0 || m.cols() < 2) {
        ShowError(Format(TDataImport::tr("No row of %s could be read with the import setting \"%s\"."),
                         {AFilename, Settingsname}));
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
        ShowError(Format(TDataImport::tr("Cannot import %s: %s"), {AFilename, e.Message()}));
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
        ShowError(Format(TDataImport::tr("No row of %s lies at or after the start of the test."), {AFilename}));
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
    // Lines the setting could not read are said at the import, with the
    // first few named, so that no measurement is lost without a word.
    if (leftOut.Count > 0)
        Prompts().MessageDlg(Format(TDataImport::tr("Rows imported from %s: %d. Lines left out because they could "
                                                    "not be read with the import setting \"%s\": %d."),
                                    {AFilename, Count(), Settingsname, leftOut.Count}) +
                                 QLatin1Char(' ') + Format(TDataImport::tr("Lines left out: %s."), {leftOut.Numbers()}),
                             TMsgDlgType::mtInformation, mbOK);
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
