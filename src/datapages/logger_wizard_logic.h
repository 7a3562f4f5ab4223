#pragma once
// The state and rules of the logger import wizard without any widget: the
// file's lines, the delimiters and the split grid, the chosen date, time and
// data columns with their cell marks, the formats, the t = 0 page, the named
// settings of "logwiz.ini" and the import. The dialog shows this state and
// forwards the user's actions; tests drive it directly.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

#include "model/logger_import.h"
#include "model/logger_reader.h"

enum TWizardPage : int { wpPreview = 0, wpSeparators, wpDate, wpTime, wpData, wpReady, wpCount };

class TLoggerWizardLogic {
public:
    explicit TLoggerWizardLogic(QString pathToSettings, const TImportFormat &locale = ImportFormat());

    // --- The file
    // Reads the file's lines; raises ETableReadError when it cannot be read.
    void LoadFile(const QString &fileName);
    int LineCount() const { return static_cast<int>(FLines.size()); }
    QString Line(int index) const;

    // --- Pages and buttons
    int Page() const { return FPage; }
    // Enters the page and does what entering it does; false when the page
    // cannot be left (next disabled) or does not exist.
    bool Next();
    bool Prev();
    bool NextEnabled() const;
    // Why "Next >" is disabled on this page; empty while it is enabled.
    QString NextBlockedReason() const;
    // Why Import is grey on the last page: the t=0 date or time, or the
    // change to import by, that does not read; empty when it can import.
    QString ImportBlockedReason() const;
    bool PrevEnabled() const { return FPage > wpPreview; }
    bool ImportEnabled() const { return FImportEnabled; }
    bool SaveVisible() const { return FPage == wpReady; }
    QString Caption() const;

    // --- Page 1
    QString StartRowText = QStringLiteral("1");
    int GetStartRow() const;
    // Why the first page cannot be left with the start row typed: not a
    // whole number of at least 1, or a row past the end of the file;
    // empty when it can (Next then goes on).
    QString StartRowProblem() const;

    // --- Page 2: delimiters (call SplitPreview after a change)
    bool Tab = true;
    bool Semicolon = false;
    bool Comma = false;
    bool Space = false;
    bool Others = false;
    QString OtherText;
    bool TreatConsecutive = true;
    void SplitPreview();
    // The split rows: the file's lines from the start row on.
    int SplitRowCount() const;
    int ColumnCount() const { return FColumnCount; }
    QString Cell(int row, int column) const;
    // The header text of a column: "Date", "Time", the data label or its number.
    QString Header(int column) const;

    // --- Pages 3 to 5: columns and formats
    int DateCol() const { return FDateCol; }
    int TimeCol() const { return FTimeCol; }
    int DataCol() const { return FDataCol; }
    // A click on a column of the current page; false asks for a beep.
    bool ClickColumn(int column);
    int DateSequence() const { return FFormat.DateSequence; }
    void SetDateSequence(int sequence);
    int DateSeparatorIndex() const;
    void SetDateSeparatorIndex(int index);
    int DecimalSeparatorIndex() const;
    void SetDecimalSeparatorIndex(int index);
    // True for a cell of the chosen columns (first 50 rows) that does not read.
    bool CellMarked(int row, int column) const;
    // Why the date column cannot be read at all: no cell of it reads as a
    // date in the chosen sequence and separator. Names the column, the
    // format and the first text; empty when a cell reads (cells that do
    // not read are only marked) or no column is chosen. Next waits for it.
    QString DateColumnProblem() const;
    // The same for a chosen column of any of pages 3 to 5: a time column
    // none of whose cells reads as a time of day, a value column none of
    // whose cells reads as a number with the decimal separator.
    QString ColumnProblem(int column) const;
    const TImportFormat &InternalFormat() const { return FFormat; }

    // --- Page 5: the value's unit and datum
    QString DataLabel() const;
    void SetDataLabel(const QString &label) { FDataLabel = label; }
    int UnitIndex = -1;
    int CoordinateIndex = 0;
    double AmslDatum = 0;
    double BenchmarkDatum = 0;
    QString StrAltitudeUnit;
    // "TOC = %f %s" for the chosen datum.
    QString TOCLabel() const;

    // --- Page 6
    QString ZeroDate;
    QString ZeroTime;
    int Thinning = thAll;
    QString ChangeTime = QStringLiteral("1");
    QString ChangeData = QStringLiteral("1");
    // Enables import when t = 0 and the chosen minimum change read.
    void ValidateReadyPage();
    QString LocaleDateHint() const { return FLocale.DateHint(); }

    // --- Named settings
    QString SettingsFileName() const { return LoggerSettingsFileName(FPathToSettings); }
    QStringList SettingNames() const;
    // False (nothing written) for a name that is empty or holds "[", "]" or a
    // line break, which the settings file cannot keep.
    static bool ValidSettingName(const QString &name);
    bool WriteSettingsSection(const QString &name) const;
    void ReadSettingsSection(const QString &name);
    void DeleteSettingsSection(const QString &name) const;

    // --- Import
    void ImportNow();
    const std::vector<TWizardPoint> &ResultList() const { return FResult.Points; }
    int FilteredLinesCount() const { return FResult.FilteredLinesCount; }
    int InvalidLinesCount() const { return FResult.InvalidLinesCount; }
    const TLinesLeftOut &InvalidLines() const { return FResult.InvalidLines; }

private:
    TRowLayout Layout() const;
    void SplitRow(int row) const;
    void EnterPage();
    void Validate(int column);
    bool ReadLocaleDate(const QString &text, double &date) const;
    bool ReadLocaleTime(const QString &text, double &time) const;
    bool ReadLocaleNumber(const QString &text, double &value) const;
    // Whether the cell reads as what the column holds: a date, a time, a value.
    bool CellReads(int row, int column) const;
    // The first split row whose date, time and value all read; -1 for none.
    int FirstReadableRow() const;

    QString FPathToSettings;
    TImportFormat FLocale;
    TImportFormat FFormat;
    QByteArray FText;
    std::vector<std::string_view> FLines;
    int FPage = wpPreview;
    bool FFirstTime = true;
    bool FImportEnabled = false;
    int FColumnCount = 0;
    int FSplitFirst = 0;
    int FDateCol = -1;
    int FTimeCol = -1;
    int FDataCol = -1;
    QString FDataLabel;
    std::vector<std::vector<bool>> FMarks;  // per column, first 50 rows
    // Per column: whether any of its cells reads (found by Validate).
    std::vector<bool> FColumnReads;
    // The first row that reads whole, found on entering page 6.
    int FFirstReadable = -1;
    // The line, its date and time texts and the formats t = 0 was last
    // proposed from.
    QString FZeroSource;
    TWizardImportResult FResult;
    // The fields of the last row split, reused.
    mutable int FSplitRow = -1;
    mutable std::vector<std::string_view> FFields;
    mutable std::vector<std::string_view> FScratch;
};
