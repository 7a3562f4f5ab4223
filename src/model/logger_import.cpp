/*
 * Reads named import settings from an ini section and turns a logger's text file into a two-column
 * matrix of times and values. ReadLoggerSettings fills a TImportSettings, Layout() converts that
 * into the form the row reader takes, and TTimeDataImport::Import runs the reader over the lines.
 * Callers can reach both steps through LoggerImportServices(), which returns the installed object
 * or a built-in fallback. The fallback reads settings and imports by itself, but declines to open
 * a file or execute a job. The installed pointer is state shared by the whole process.
 */
#include "model/logger_import.h"

#include <QFileInfo>

#include "platform/ini_file.h"
#include "platform/table.h"
#include "platform/vector_state.h"

namespace {

// In force while nothing is installed: every operation declines.
class TUnavailableLoggerImport final : public TLoggerImportServices {
public:
    bool Available() const override { return false; }
    bool OpenFile(TLoggerImportJob &) override { return false; }
    bool Execute(TLoggerImportJob &, TMtx &, const QString &) override { return false; }
    void ReadLoggerSettings(TImportSettings &Settings, const QString &IniFilename, const QString &Section) override
    {
        // The leading :: is needed: inside the class the member of the same name hides the free
        // function.
        Settings = ::ReadLoggerSettings(IniFilename, Section);
    }
    int Import(const QString &AFilename, const TImportSettings &Settings, TMtx &ResultTable,
               TLinesLeftOut *leftOut) override
    {
        return TTimeDataImport::Import(AFilename, Settings, ResultTable, leftOut);
    }
};

TUnavailableLoggerImport Unavailable;
// Borrowed, not owned: nothing here deletes the object, so it must stay alive for as long as it is
// installed.
TLoggerImportServices *Installed = nullptr;

} // namespace

TLoggerImportServices &LoggerImportServices()
{
    return Installed ? *Installed : Unavailable;
}

void SetLoggerImportServices(TLoggerImportServices *services)
{
    // Passing null brings the fallback back into force.
    Installed = services;
}

// ---------------------------------------------------------------------------
// Named settings and the silent import

TRowLayout TImportSettings::Layout() const
{
    TRowLayout l;
    l.Delimiters.Tab = BreakOnTab;
    l.Delimiters.Semicolon = BreakOnSemi;
    l.Delimiters.Comma = BreakOnComma;
    l.Delimiters.Space = BreakOnSpace;
    // Converted to UTF-8 because rows are split as byte strings.
    l.Delimiters.Other = BreakOnOther.toUtf8();
    l.Delimiters.TreatConsecutive = TreatConsecutive;
    l.ColDate = ColDate;
    l.ColTime = ColTime;
    l.ColData = ColData;
    l.Format = InternalFormat;
    return l;
}

QString LoggerSettingsFileName(const QString &pathToSettings)
{
    return pathToSettings + QStringLiteral("logwiz.ini");
}

// Splits one combined code into a sequence number and a separator; code 4, for instance, gives 2
// and '.'. An unknown code returns false and leaves both outputs untouched.
bool OldDateFormat(int value, int &sequence, char &separator)
{
    switch (value) {
    case 0:
    case 1:
        sequence = 2, separator = '/';
        return true;
    case 2:
    case 3:
        sequence = 3, separator = '/';
        return true;
    case 4:
        sequence = 2, separator = '.';
        return true;
    case 5:
        sequence = 3, separator = '.';
        return true;
    case 6:
        sequence = 0, separator = '/';
        return true;
    default:
        return false;
    }
}

namespace {

double LocaleNumber(const QString &text, const TImportFormat &format, double fallback)
{
    double v = 0;
    // Kept in a named variable because the string_view below points into its buffer.
    const QByteArray b = text.toUtf8();
    return ReadValueField(std::string_view(b.constData(), static_cast<std::size_t>(b.size())),
                          format.DecimalSeparator, v)
               ? v
               : fallback;
}

} // namespace

TImportSettings ReadLoggerSettings(const QString &iniFilename, const QString &section, const TImportFormat &locale)
{
    const TIniFile ini(iniFilename);
    TImportSettings s;
    // The locale's format is the starting point; the keys below replace single parts of it.
    s.InternalFormat = locale;
    s.StartRow = ini.ReadInteger(section, QStringLiteral("RowStart"), 1);
    s.BreakOnTab = ini.ReadBool(section, QStringLiteral("Tab"), true);
    s.BreakOnSemi = ini.ReadBool(section, QStringLiteral("Semicolon"), false);
    s.BreakOnComma = ini.ReadBool(section, QStringLiteral("Comma"), false);
    s.BreakOnSpace = ini.ReadBool(section, QStringLiteral("Space"), false);
    if (ini.ReadBool(section, QStringLiteral("Others"), false))
        s.BreakOnOther = ini.ReadString(section, QStringLiteral("OtherText"), QString());
    s.TreatConsecutive = ini.ReadBool(section, QStringLiteral("OneDel"), true);
    s.ColDate = ini.ReadInteger(section, QStringLiteral("DateColumn"), 1);
    s.ColTime = ini.ReadInteger(section, QStringLiteral("TimeColumn"), 2);
    s.ColData = ini.ReadInteger(section, QStringLiteral("DataColumn"), 3);
    // A DateFormat key takes precedence: the three separate keys are then not read, and the
    // decimal separator stays that of the locale.
    if (ini.ValueExists(section, QStringLiteral("DateFormat"))) {
        int seq = 0;
        char sep = '/';
        if (OldDateFormat(ini.ReadInteger(section, QStringLiteral("DateFormat"), -1), seq, sep)) {
            s.InternalFormat.DateSequence = seq;
            s.InternalFormat.DateSeparator = sep;
        }
    } else {
        // The default of -1 fails the range check, so a missing key keeps the locale's value, as
        // does a number out of range.
        const int seq = ini.ReadInteger(section, QStringLiteral("DateSequence"), -1);
        if (seq >= 0 && seq < DateSequenceCount)
            s.InternalFormat.DateSequence = seq;
        const int sep = ini.ReadInteger(section, QStringLiteral("DateSeparator"), -1);
        if (sep >= 0 && sep < 3)
            s.InternalFormat.DateSeparator = DateSeparatorChars[sep];
        const int dec = ini.ReadInteger(section, QStringLiteral("DecimalSeparator"), -1);
        if (dec == 0 || dec == 1)
            s.InternalFormat.DecimalSeparator = DecimalSeparatorChars[dec];
    }
    static constexpr TConvType units[] = {Units::m, Units::cm, Units::mm, Units::ft, Units::in, Units::yd};
    const int unit = ini.ReadInteger(section, QStringLiteral("DataUnit"), 0);
    // Zero and numbers out of range mean metres; 3 selects feet.
    s.DataUnit = unit >= 1 && unit <= 5 ? units[unit] : Units::m;
    const int datum = ini.ReadInteger(section, QStringLiteral("DataDatum"), 0);
    s.CoordinateSystem = datum == 1 ? csSealevel : datum == 2 ? csBenchmark : csDefault;
    s.Filter = 0;
    s.DeltaFilter = 0;
    // The time filter wins when both switches are set.
    if (ini.ReadBool(section, QStringLiteral("TimeChange"), false)) {
        s.Filter = 1;
        // Parsed with the locale's decimal separator, not with the one this section sets for the
        // log file.
        s.DeltaFilter = LocaleNumber(ini.ReadString(section, QStringLiteral("DeltaTime"), QStringLiteral("1")),
                                     locale, 1);
    } else if (ini.ReadBool(section, QStringLiteral("DataChange"), false)) {
        s.Filter = 2;
        // A missing key supplies the text "1"; 0.01 applies only to text that cannot be read as a
        // number.
        s.DeltaFilter = LocaleNumber(ini.ReadString(section, QStringLiteral("DeltaData"), QStringLiteral("1")),
                                     locale, 0.01);
    }
    return s;
}

// Returns the number of rows read. On 0 neither ResultTable nor leftOut has been changed, so
// skipped lines are reported only when at least one row was read.
int TTimeDataImport::Import(const QString &AFilename, const TImportSettings &Settings, TMtx &ResultTable,
                            TLinesLeftOut *leftOut)
{
    TLinesLeftOut lost;
    ClearUpperVectorState();
    if (!QFileInfo(AFilename).isFile())
        return 0;
    QByteArray text;
    try {
        text = ReadLoggerText(AFilename);
    } catch (const ETableReadError &) {
        return 0;
    }
    // The lines are views into text, which must stay alive and unmodified until the loop ends.
    const std::vector<std::string_view> lines =
        SplitLines(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    // StartRow counts from 1, so 3 skips two lines; 1, 0 and negative values start at the first
    // line.
    const std::size_t first = Settings.StartRow > 1 ? static_cast<std::size_t>(Settings.StartRow - 1) : 0;
    if (first >= lines.size())
        return 0;
    const TRowLayout layout = Settings.Layout();
    TRowReader reader(layout);
    // Sized for the case that every remaining line is a data row: 10 lines with StartRow 3 reserve
    // 8 rows.
    TMtx m(static_cast<Eigen::Index>(lines.size() - first), 2);
    Eigen::Index n = 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        double t = 0;
        double v = 0;
        if (reader.Read(lines[i], t, v)) {
            m(n, 0) = t;
            m(n, 1) = v;
            // Advances only after a successful read, so skipped lines leave no gaps in the matrix.
            ++n;
        } else if (lines[i].find_first_not_of(" \t\r") != std::string_view::npos) {
            // Blank lines are not counted as lost. The number is the line's place in the whole
            // file, counted from 1, whatever StartRow is.
            lost.Add(static_cast<int>(i) + 1);
        }
    }
    if (n == 0)
        return 0;
    // Cuts off the unused rows; a plain resize would not preserve the values already stored.
    m.conservativeResize(n, 2);
    ResultTable = std::move(m);
    if (leftOut)
        *leftOut = std::move(lost);
    return static_cast<int>(n);
}
