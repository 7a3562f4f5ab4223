#pragma once
// Reading time-stamped measurements from delimited logger exports: the
// formats of dates, times and numbers, the splitting of a line into fields,
// the thinning of rows and the fast readers that work on the file's bytes
// (UTF-8) without making a QString per field. The import wizard, the silent
// named-setting import and the logger driver all use these rules.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>
#include <string_view>
#include <vector>

#include "model/mrv_types.h"
#include "model/units.h"
#include "platform/numeric.h"

class QDate;
class QLocale;

// Date order of a date pattern: 0 Y/M/D, 1 Y/D/M, 2 D/M/Y, 3 M/D/Y, 4 D/Y/M,
// 5 M/Y/D.
inline constexpr int DateSequenceCount = 6;
extern const char *const DateSequencePatterns[DateSequenceCount];
// The date and decimal separators the wizard offers, by index.
inline constexpr char DateSeparatorChars[3] = {'/', '.', '-'};
inline constexpr char DecimalSeparatorChars[2] = {'.', ','};

// The sequence that matches a short date pattern ("dd.MM.yyyy" gives 2).
int DateSequenceOfPattern(const QString &pattern);

// The formats the import reads dates, times and numbers with: a copy of the
// user's locale in which the wizard sets the date sequence, the date separator
// and the decimal separator.
struct TImportFormat {
    // The locale's short date pattern (for the hint on the t = 0 page) and
    // its long time pattern, as QLocale patterns.
    QString ShortDatePattern = QStringLiteral("dd/MM/yyyy");
    QString LongTimePattern = QStringLiteral("HH:mm:ss");
    int DateSequence = 2;
    char DateSeparator = '/';
    char TimeSeparator = ':';
    char DecimalSeparator = '.';
    // Two-digit years lie within this many years before the current year and
    // the years after it up to a century.
    int TwoDigitYearCenturyWindow = 50;
    // The year of two-field dates and of the window; 0 takes today's.
    int CurrentYear = 0;
    // AM and PM markers (UTF-8), compared without regard to ASCII case.
    QByteArray TimeAMString = "AM";
    QByteArray TimePMString = "PM";

    static TImportFormat FromLocale(const QLocale &locale);
    // The pattern the t = 0 date is written and read in: the short date
    // pattern with "/" replaced by the date separator and a two-digit year
    // widened to four digits, so that no century has to be guessed.
    QString EditDatePattern() const;
    // The hint shown beside the t = 0 date: its pattern.
    QString DateHint() const { return EditDatePattern(); }
};

// A t = 0 date written in the format's EditDatePattern, month names (where
// the pattern has them) in the language shown (DateLocale).
QString EditDateText(const QDate &date, const TImportFormat &format);
// Reads a t = 0 date written in the format's EditDatePattern (day and month
// with or without a leading zero, blanks around allowed) or as an ISO date
// (2026-03-02), as a serial day; false for anything else, so that a date in
// another order is refused rather than read with day and month swapped.
bool ReadEditDate(const QString &text, const TImportFormat &format, double &date);

// The process-wide locale format: QLocale's default at first use, replaced by
// SetImportFormat (tests pin it).
TImportFormat ImportFormat();
void SetImportFormat(const TImportFormat &format);

// Serial day number (days since 30 December 1899) of a calendar date; false
// when the date does not exist.
bool EncodeSerialDate(int year, int month, int day, double &serial);
void DecodeSerialDate(double serial, int &year, int &month, int &day);

// Field readers: a date as a serial day, a time of day as a fraction of a day,
// a value as a double (finite). Blanks around the field are allowed.
bool ReadDateField(std::string_view text, const TImportFormat &format, double &date);
bool ReadTimeField(std::string_view text, const TImportFormat &format, double &time);
bool ReadValueField(std::string_view text, char decimalSeparator, double &value);

// A number written with `decimalSeparator` or '.', blanks around allowed, as
// TryStrToFloat reads it (INF and NAN included): for fast table reading.
bool ReadTableNumber(std::string_view text, char decimalSeparator, double &value);

// The delimiters of a setting. "Others" is one delimiter text (possibly more
// than one character), cut at every whole occurrence.
struct TDelimiters {
    bool Tab = true;
    bool Semicolon = false;
    bool Comma = false;
    bool Space = false;
    QByteArray Other;  // UTF-8; empty: none
    bool TreatConsecutive = true;
};

// Splits a line in passes (tab, ";", ",", " ", the Others text), keeping empty
// pieces, and drops the empty fields after each pass when TreatConsecutive is
// set. `fields` is replaced; `scratch` is reused between calls.
void SplitFields(std::string_view line, const TDelimiters &delimiters, std::vector<std::string_view> &fields,
                 std::vector<std::string_view> &scratch);

// Calls fn with each line of a text (ends CR LF, LF or CR; a line end after
// the last line adds no line), as a view into it.
template <typename Fn>
void ForEachLine(std::string_view text, Fn &&fn)
{
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        const char *e = p;
        while (e < end && *e != '\n' && *e != '\r')
            ++e;
        fn(std::string_view(p, static_cast<std::size_t>(e - p)));
        if (e == end)
            break;
        p = e + 1;
        if (*e == '\r' && p < end && *p == '\n')
            ++p;
    }
}

// The lines of a text as views into it (see ForEachLine).
std::vector<std::string_view> SplitLines(std::string_view text);

// A logger file's text as UTF-8: a byte order mark selects UTF-8 or UTF-16,
// other bytes that are no UTF-8 are read as Windows-1252. Raises
// ETableReadError when the file cannot be read or holds no text.
QByteArray ReadLoggerText(const QString &fileName);

// One parsed row of the import wizard.
struct TWizardPoint {
    double Time = 0;        // days since t = 0
    double Data = 0;        // the value as read
    TDateTime TimePoint = 0; // absolute date and time
    // Seconds since t = 0 without decimals, "s", a tab, the value.
    QString GetDescription() const;
};

// Thinning: 0 every row, 1 by change of time, 2 by change of value.
enum TThinning : int { thAll = 0, thTime = 1, thValue = 2 };

// Picks rows in order: the first row at or after t = 0 always, then by the
// minimum change (in days for time, in value units for values; equal counts
// as enough). The reference moves only with the rows taken.
class TRowThinner {
public:
    TRowThinner(int filter, double minChange) : FFilter(filter), FMinChange(minChange) {}
    bool Take(double delta, double value)
    {
        if (!FStarted) {
            FStarted = true;
            FReference = FFilter == thValue ? value : delta;
            return true;
        }
        if (FFilter == thValue) {
            if (std::abs(FReference - value) >= FMinChange) {
                FReference = value;
                return true;
            }
            return false;
        }
        if (FFilter == thTime) {
            // Times are days since t = 0, read from dates of some 45000
            // days: a change of exactly the minimum (a minute after the row
            // taken) may come out a hair short. Half a millisecond decides.
            if (delta - FReference >= FMinChange - 0.5 / 86400000.0) {
                FReference = delta;
                return true;
            }
            return false;
        }
        return true;
    }

private:
    int FFilter;
    double FMinChange;
    double FReference = 0;
    bool FStarted = false;
};

// What reading the rows needs: how to split, which fields and how to read them.
struct TRowLayout {
    TDelimiters Delimiters;
    int ColDate = 0;
    int ColTime = 1;
    int ColData = 2;
    TImportFormat Format;
};

// Reads the date-time and value of one row; false when a field is missing or
// does not read.
class TRowReader {
public:
    explicit TRowReader(const TRowLayout &layout) : FLayout(layout) {}
    bool Read(std::string_view line, double &dateTime, double &value);

private:
    const TRowLayout &FLayout;
    std::vector<std::string_view> FFields;
    std::vector<std::string_view> FScratch;
};

// The lines of a file an import could not read: how many, and the numbers
// (from 1) of the first few, for the message that names them.
struct TLinesLeftOut {
    static constexpr std::size_t Shown = 5;
    int Count = 0;
    std::vector<int> First;
    void Add(int line)
    {
        ++Count;
        if (First.size() < Shown)
            First.push_back(line);
    }
    // "3, 7, 9", with "…" after them where more lines were left out.
    QString Numbers() const;
};

// The wizard's import over the lines from the start row: rows before t0 are
// skipped silently, unreadable ones counted and named by their line number
// in the file (the first of `lines` is line firstLine), the rest thinned.
struct TWizardImportResult {
    std::vector<TWizardPoint> Points;
    int FilteredLinesCount = 0;
    int InvalidLinesCount = 0;
    TLinesLeftOut InvalidLines;
};
TWizardImportResult ImportLoggerRows(std::span<const std::string_view> lines, const TRowLayout &layout,
                                     TDateTime t0, int filter, double minChange, int firstLine = 1);

// Converting the wizard's rows into the driver's matrix (time since t = 0 in
// timeUnit rounded to a tenth of a second, value × valueFactor, rebased to the
// top of casing when `rebase`), reporting the progress bar's advances.
class TImportProgress {
public:
    virtual ~TImportProgress() = default;
    // The bar advances by 5 (the caller keeps it at most 100).
    virtual void Advance() = 0;
    // "Insert Data point %d of %d".
    virtual void Row(int k, int n) = 0;
};

// One value referred to the top of casing: sea level → amsl − v, benchmark →
// benchmark − v, else unchanged.
double RebaseValue(double value, TCoordinateSystem cs, double amslDatum, double benchmarkDatum);

// Factor from days to the time unit: seconds 86400, minutes 1440, hours 24,
// anything else 1.
double DayFactor(TConvType timeUnit);

struct TRowConversion {
    TConvType TimeUnit = Units::s;
    double ValueFactor = 1;
    bool Rebase = false;
    TCoordinateSystem CoordinateSystem = csDefault;
    double AmslDatum = 0;
    double BenchmarkDatum = 0;
};
void ConvertLoggerRows(const std::vector<TWizardPoint> &points, const TRowConversion &conversion, TMtx &out,
                       TImportProgress *progress);
