/*
 * Keeps the state and the rules of the logger file wizard apart from its widgets. LoadFile comes
 * first; entering the separators page splits the lines from the start row on and finds the column
 * count. Validate then records for a chosen column which cells fail and whether any cell reads,
 * and NextEnabled and CellMarked look only at these records. The last page proposes t = 0 and
 * checks the typed fields, after which ImportNow passes the rows to ImportLoggerRows. Rows and
 * columns count from 0 inside, rows from the first split line; texts for the user count from 1,
 * rows as file lines.
 */
#include "datapages/logger_wizard_logic.h"

#include <QCoreApplication>

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cmath>

#include "model/format_float.h"
#include "platform/ini_file.h"

namespace {

// Cells validated when a column is chosen.
constexpr int MaxValidatedRows = 50;

// The view does not own the bytes, so the array must outlive it. That is why the readers below
// hold the result of toUtf8() in a local variable.
std::string_view ViewOf(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString Text(std::string_view v)
{
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

} // namespace

// Both formats start out equal. FFormat then follows the user's choices for the file's columns,
// while FLocale stays as given and serves the fields typed on the last page.
TLoggerWizardLogic::TLoggerWizardLogic(QString pathToSettings, const TImportFormat &locale)
    : FPathToSettings(std::move(pathToSettings)), FLocale(locale), FFormat(locale)
{
}

void TLoggerWizardLogic::LoadFile(const QString &fileName)
{
    // The lines are views, so FText has to stay unchanged for as long as FLines is used; the two
    // are replaced together. The remembered split row belongs to the old text and is forgotten.
    FText = ReadLoggerText(fileName);
    FLines = SplitLines(ViewOf(FText));
    FSplitRow = -1;
}

QString TLoggerWizardLogic::Line(int index) const
{
    return index >= 0 && index < LineCount() ? Text(FLines[static_cast<std::size_t>(index)]) : QString();
}

int TLoggerWizardLogic::GetStartRow() const
{
    int v = 0;
    // Only text that is no number falls back to 1. A typed 0 or -3 comes through as it is, and
    // SplitPreview raises it to 1.
    return TryStrToInt(StartRowText, v) ? v : 1;
}

QString TLoggerWizardLogic::Caption() const
{
    return Format(QCoreApplication::translate("TWizardDlg", "Logger file Wizard - Step %d of %d"),
                  {FPage + 1, static_cast<int>(wpCount)});
}

bool TLoggerWizardLogic::NextEnabled() const
{
    // Each column page asks for a chosen column that no earlier page uses and in which at least
    // one cell reads. The first page falls under default, as its start row is checked in Next; the
    // last page has no next one.
    switch (FPage) {
    case wpSeparators:
        return FColumnCount >= 3;
    case wpDate:
        return FDateCol >= 0 && DateColumnProblem().isEmpty();
    case wpTime:
        return FTimeCol >= 0 && FTimeCol != FDateCol && ColumnProblem(FTimeCol).isEmpty();
    case wpData:
        return FDataCol >= 0 && FDataCol != FDateCol && FDataCol != FTimeCol && ColumnProblem(FDataCol).isEmpty();
    case wpReady:
        return false;
    default:
        return true;
    }
}

QString TLoggerWizardLogic::NextBlockedReason() const
{
    if (NextEnabled())
        return {};
    // The lambda receives the text through a variable, which the translation tool cannot collect;
    // the QT_TRANSLATE_NOOP around each literal marks it for collection.
    const auto Tr = [](const char *text) { return QCoreApplication::translate("TWizardDlg", text); };
    switch (FPage) {
    case wpSeparators:
        return Format(Tr(QT_TRANSLATE_NOOP("TWizardDlg",
                                           "The lines split into %d column(s). A logger file needs a date, a time "
                                           "and a value column: choose the delimiters that separate them. Files "
                                           "of elapsed times and values are read with \"Import data...\" of the "
                                           "water-level page.")),
                      {FColumnCount});
    case wpDate:
        if (FDateCol >= 0)
            return DateColumnProblem();
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "Click on the column with the date."));
    case wpTime:
        if (FTimeCol >= 0 && FTimeCol != FDateCol)
            return ColumnProblem(FTimeCol);
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "Click on the column with the time of day (not the date column)."));
    case wpData:
        if (FDataCol >= 0 && FDataCol != FDateCol && FDataCol != FTimeCol)
            return ColumnProblem(FDataCol);
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "Click on the column with the values (not the date or time column)."));
    // NextEnabled is false on this page whatever its fields hold, so here the text tells why the
    // import is blocked and is empty when nothing blocks it.
    case wpReady:
        return ImportBlockedReason();
    default:
        return {};
    }
}

QString TLoggerWizardLogic::ImportBlockedReason() const
{
    if (FPage != wpReady)
        return {};
    const auto Tr = [](const char *text) { return QCoreApplication::translate("TWizardDlg", text); };
    // The checks follow the same conditions as ValidateReadyPage, which decides whether the import
    // is enabled. A condition changed in one must be changed in the other, or the import would be
    // blocked without a reason.
    if (FFirstReadable < 0) {
        const int first = FSplitFirst + 1;
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "No line from row %1 on reads as date, time and value in the "
                                                  "chosen columns and formats: nothing can be imported. Line %1 "
                                                  "reads \"%2\"."))
            .arg(first)
            .arg(Line(first - 1));
    }
    double d = 0, t = 0, change = 0;
    if (!ReadLocaleDate(ZeroDate, d))
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "Date at t=0: \"%1\" is not a date of the form %2."))
            .arg(ZeroDate, LocaleDateHint());
    if (!ReadLocaleTime(ZeroTime, t))
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "Time at t=0: \"%1\" is not a time of day.")).arg(ZeroTime);
    if (Thinning != thAll) {
        const QString &text = Thinning == thTime ? ChangeTime : ChangeData;
        // Written as !(change > 0), so that a NaN would be refused along with 0 and negative
        // numbers.
        if (!ReadLocaleNumber(text, change) || !(change > 0))
            return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "Import by change: \"%1\" is not a number above 0.")).arg(text);
    }
    return {};
}

QString TLoggerWizardLogic::StartRowProblem() const
{
    const auto Tr = [](const char *text) { return QCoreApplication::translate("TWizardDlg", text); };
    const QString field = Tr(QT_TRANSLATE_NOOP("TWizardDlg", "Start Import at row"));
    int row = 0;
    // Both texts go into one arg() call, which fills them in a single pass: a "%2" typed by the
    // user stays as typed.
    if (!TryStrToInt(StartRowText.trimmed(), row) || row < 1)
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "%1: \"%2\" is not a row number; enter a whole number of at least 1."))
            .arg(field, StartRowText);
    // A file of 120 lines takes start rows 1 to 120. An empty file has no valid start row, so Next
    // does not leave the first page.
    if (row > LineCount())
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "%1: row %2 lies past the end of the file, which has %3 line(s)."))
            .arg(field)
            .arg(row)
            .arg(LineCount());
    return {};
}

bool TLoggerWizardLogic::Next()
{
    if (!NextEnabled())
        return false;
    if (FPage == wpPreview && !StartRowProblem().isEmpty())
        return false;
    // The page changes first because EnterPage prepares whatever page FPage names.
    ++FPage;
    EnterPage();
    return true;
}

bool TLoggerWizardLogic::Prev()
{
    if (!PrevEnabled())
        return false;
    --FPage;
    // Going back prepares the page anew as well: the marks are worked out again with the present
    // formats, while the chosen columns are kept.
    EnterPage();
    return true;
}

void TLoggerWizardLogic::EnterPage()
{
    switch (FPage) {
    case wpSeparators:
        SplitPreview();
        break;
    case wpDate:
        // Marks from an earlier pass through the pages are dropped for the whole table; only the
        // date column, if one is chosen, is judged again.
        FMarks.assign(static_cast<std::size_t>(FColumnCount), {});
        FColumnReads.assign(static_cast<std::size_t>(FColumnCount), false);
        Validate(FDateCol);
        break;
    case wpTime:
        Validate(FTimeCol);
        break;
    case wpData:
        // After Back the user may have given this column to the date or the time. The data column
        // is then unset and has to be chosen again.
        if (FDataCol == FDateCol || FDataCol == FTimeCol)
            FDataCol = -1;
        Validate(FDataCol);
        break;
    case wpReady:
    {
        FFirstReadable = FirstReadableRow();
        // t = 0 is proposed again whenever the line it comes from, or the
        // date and time read from it, changed since the last proposal
        // (other columns or formats chosen after Back), and when a field
        // is empty; t = 0 typed on this page stays while they did not.
        const int row = std::max(0, FFirstReadable);
        // The cell texts alone would not show every change: "03.04.2024" is 3 April or 4 March
        // depending on the sequence, so the sequence and the separators are part of the compared
        // text.
        const QString source = SplitRowCount() > 0
            ? QStringList{QString::number(FFirstReadable), Cell(row, FDateCol), Cell(row, FTimeCol),
                          QString::number(FFormat.DateSequence), QString(QLatin1Char(FFormat.DateSeparator)),
                          QString(QLatin1Char(FFormat.TimeSeparator))}
                  .join(QLatin1Char('\n'))
            : QString();
        if (FFirstTime || source != FZeroSource || ZeroDate.trimmed().isEmpty() || ZeroTime.trimmed().isEmpty()) {
            FFirstTime = false;
            FZeroSource = source;
            // t = 0 from the first row that reads whole, so that a title
            // line at the start row does not leave it empty; without such
            // a row from the first data row, each part only when it reads.
            if (SplitRowCount() > 0) {
                double d = 0;
                double t = 0;
                const QByteArray date = Cell(row, FDateCol).toUtf8();
                const QByteArray time = Cell(row, FTimeCol).toUtf8();
                // Date and time are filled in separately. A part that does not read leaves its
                // field as it was.
                if (ReadDateField(ViewOf(date), FFormat, d)) {
                    int y = 0, m = 0, day = 0;
                    DecodeSerialDate(d, y, m, day);
                    // Written in the form of FLocale, which is the form ReadLocaleDate tries first
                    // when the field is read back.
                    ZeroDate = EditDateText(QDate(y, m, day), FLocale);
                }
                if (ReadTimeField(ViewOf(time), FFormat, t)) {
                    const QChar sep = QLatin1Char(FLocale.TimeSeparator);
                    // t is a fraction of a day: 0.5 * 86400000 = 43200000 ms is 12:00:00. Rounding
                    // matters because most times have no exact binary fraction, and cutting off
                    // could show the second before.
                    const QTime qt = QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::lround(t * 86400000.0)));
                    ZeroTime = qt.toString(QStringLiteral("HH") + sep + QStringLiteral("mm") + sep +
                                           QStringLiteral("ss"));
                }
            }
        }
        // Comes after the proposal, because it judges the t = 0 fields just filled.
        ValidateReadyPage();
        break;
    }
    default:
        break;
    }
}

void TLoggerWizardLogic::SplitPreview()
{
    const int start = std::max(1, GetStartRow());
    // Start row 5 gives index 4. A start row past the end is held at the line count, which leaves
    // no rows and no columns.
    FSplitFirst = std::min(start - 1, LineCount());
    const TDelimiters d = Layout().Delimiters;
    std::size_t columns = 0;
    // All remaining lines are split, since title lines may have fewer fields than the data; the
    // widest line sets the column count.
    for (std::size_t i = static_cast<std::size_t>(FSplitFirst); i < FLines.size(); ++i) {
        SplitFields(FLines[i], d, FFields, FScratch);
        columns = std::max(columns, FFields.size());
    }
    FColumnCount = static_cast<int>(columns);
    // FFields now holds the last line split by the loop, so no row may count as remembered;
    // SplitRow would otherwise hand out the wrong fields.
    FSplitRow = -1;
    FMarks.assign(columns, {});
    FColumnReads.assign(columns, false);
}

int TLoggerWizardLogic::SplitRowCount() const
{
    return LineCount() - FSplitFirst;
}

void TLoggerWizardLogic::SplitRow(int row) const
{
    // Remembers one split row, so that reading a row cell by cell splits its line once. The
    // delimiters and the start row are not compared: after a change to them SplitPreview must run,
    // or old fields are returned. The caller has checked that the row exists.
    if (row == FSplitRow)
        return;
    SplitFields(FLines[static_cast<std::size_t>(FSplitFirst + row)], Layout().Delimiters, FFields, FScratch);
    FSplitRow = row;
}

QString TLoggerWizardLogic::Cell(int row, int column) const
{
    if (row < 0 || row >= SplitRowCount() || column < 0)
        return {};
    SplitRow(row);
    // Lines may be shorter than the widest one; their absent cells read as empty text.
    return column < static_cast<int>(FFields.size()) ? Text(FFields[static_cast<std::size_t>(column)]) : QString();
}

QString TLoggerWizardLogic::Header(int column) const
{
    // A column gets its name once its page is reached. Until then, and for columns not chosen, the
    // heading is the number counted from 1, so column 2 shows "3".
    if (FPage >= wpDate && column == FDateCol)
        return QCoreApplication::translate("TWizardDlg", "Date");
    if (FPage >= wpTime && column == FTimeCol)
        return QCoreApplication::translate("TWizardDlg", "Time");
    if (FPage >= wpData && column == FDataCol)
        return DataLabel();
    return QString::number(column + 1);
}

bool TLoggerWizardLogic::ClickColumn(int column)
{
    // False is returned only when an earlier page already uses the column. A click outside the
    // table, or on a page without a column choice, changes nothing and still returns true.
    if (column < 0 || column >= FColumnCount)
        return true;
    int *target = nullptr;
    switch (FPage) {
    case wpDate:
        // The date page refuses no column, not even one chosen for time or data. NextEnabled
        // catches a clash with the time column on its page, and EnterPage unsets a clashing data
        // column.
        target = &FDateCol;
        break;
    case wpTime:
        if (column == FDateCol)
            return false;
        target = &FTimeCol;
        break;
    case wpData:
        if (column == FDateCol || column == FTimeCol)
            return false;
        target = &FDataCol;
        break;
    default:
        return true;
    }
    if (*target == column)
        return true;
    // The column given up has no role any more, so its marks must not stay on the screen.
    if (*target >= 0 && *target < static_cast<int>(FMarks.size()))
        FMarks[static_cast<std::size_t>(*target)].clear();
    *target = column;
    // Must follow the assignment: CellReads picks the date, time or number reader by comparing the
    // column with the chosen ones.
    Validate(column);
    return true;
}

void TLoggerWizardLogic::Validate(int column)
{
    if (column < 0 || column >= FColumnCount)
        return;
    if (FMarks.size() < static_cast<std::size_t>(FColumnCount))
        FMarks.resize(static_cast<std::size_t>(FColumnCount));
    if (FColumnReads.size() < static_cast<std::size_t>(FColumnCount))
        FColumnReads.resize(static_cast<std::size_t>(FColumnCount));
    std::vector<bool> &marks = FMarks[static_cast<std::size_t>(column)];
    // A table of 30 rows gets 30 marks, one of 1000 rows gets 50; CellMarked reports later rows as
    // not marked.
    const int rows = std::min(MaxValidatedRows, SplitRowCount());
    marks.assign(static_cast<std::size_t>(rows), false);
    bool reads = false;
    for (int r = 0; r < rows; ++r) {
        const bool ok = CellReads(r, column);
        // A mark stands for a cell that does not read.
        marks[static_cast<std::size_t>(r)] = !ok;
        reads = reads || ok;
    }
    // A chosen column is read past the marked rows until one cell reads:
    // pages 3 to 5 are not left with a column none of whose cells reads.
    for (int r = rows; !reads && r < SplitRowCount(); ++r)
        reads = CellReads(r, column);
    // One readable cell is enough for the column to pass, so that title lines above the data do
    // not block the wizard.
    FColumnReads[static_cast<std::size_t>(column)] = reads;
}

bool TLoggerWizardLogic::CellReads(int row, int column) const
{
    const QByteArray cell = Cell(row, column).toUtf8();
    double v = 0;
    // The role is tested in the order date, time, value; a column in neither of the first two
    // roles is read as a number.
    if (column == FDateCol)
        return ReadDateField(ViewOf(cell), FFormat, v);
    if (column == FTimeCol)
        return ReadTimeField(ViewOf(cell), FFormat, v);
    return ReadValueField(ViewOf(cell), FFormat.DecimalSeparator, v);
}

int TLoggerWizardLogic::FirstReadableRow() const
{
    // Without all three columns no row can read whole. The result is a row of the split table, not
    // a line of the file, and -1 stands for none.
    if (FDateCol < 0 || FTimeCol < 0 || FDataCol < 0)
        return -1;
    for (int r = 0; r < SplitRowCount(); ++r)
        if (CellReads(r, FDateCol) && CellReads(r, FTimeCol) && CellReads(r, FDataCol))
            return r;
    return -1;
}

QString TLoggerWizardLogic::DateColumnProblem() const
{
    return ColumnProblem(FDateCol);
}

QString TLoggerWizardLogic::ColumnProblem(int column) const
{
    // No text is given for a column outside the table. That no column has been chosen yet is
    // handled by the callers, which have their own text for it.
    if (column < 0 || column >= FColumnCount ||
        (column < static_cast<int>(FColumnReads.size()) && FColumnReads[static_cast<std::size_t>(column)]))
        return {};
    const auto Tr = [](const char *text) { return QCoreApplication::translate("TWizardDlg", text); };
    // The first text of the column, past lines too short to have a cell in
    // it (a title line of one field).
    int first = 0;
    // Stops at the last row at the latest, so a column of blanks quotes that row. Without rows,
    // first stays 0 and Cell returns empty text.
    while (first + 1 < SplitRowCount() && Cell(first, column).trimmed().isEmpty())
        ++first;
    const QString firstText = Cell(first, column);
    const int firstLine = FSplitFirst + first + 1;
    if (column == FTimeCol) {
        const QString sep(QLatin1Char(FFormat.TimeSeparator));
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "No cell of column %1 reads as a time of day of the form %2: the "
                                                  "first, \"%3\" in line %4, does not. Choose the column with the "
                                                  "time of day."))
            .arg(column + 1)
            .arg(QStringLiteral("hh") + sep + QStringLiteral("mm") + sep + QStringLiteral("ss"), firstText)
            .arg(firstLine);
    }
    if (column == FDataCol)
        return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "No cell of column %1 reads as a number with the decimal "
                                                  "separator \"%2\": the first, \"%3\" in line %4, does not. "
                                                  "Choose the column with the values and its decimal separator."))
            .arg(column + 1)
            .arg(QString(QLatin1Char(FFormat.DecimalSeparator)), firstText)
            .arg(firstLine);
    // The sequence number picks the entry, so the order of these texts has to match the numbering
    // of DateSequence.
    static const char *const sequences[] = {
        QT_TRANSLATE_NOOP("TWizardDlg", "Year Month Day"), QT_TRANSLATE_NOOP("TWizardDlg", "Year Day Month"),
        QT_TRANSLATE_NOOP("TWizardDlg", "Day Month Year"), QT_TRANSLATE_NOOP("TWizardDlg", "Month Day Year"),
        QT_TRANSLATE_NOOP("TWizardDlg", "Day Year Month"), QT_TRANSLATE_NOOP("TWizardDlg", "Month Year Day")};
    const int sequence = std::clamp(FFormat.DateSequence, 0, DateSequenceCount - 1);
    return Tr(QT_TRANSLATE_NOOP("TWizardDlg", "No cell of column %1 reads as a date of the form %2 with the "
                                              "separator \"%3\": the first, \"%4\" in line %5, does not. "
                                              "Choose the date column, its sequence and its separator."))
        .arg(column + 1)
        .arg(Tr(sequences[sequence]), QString(QLatin1Char(FFormat.DateSeparator)), firstText)
        .arg(firstLine);
}

bool TLoggerWizardLogic::CellMarked(int row, int column) const
{
    // Columns not yet validated and rows past the checked ones count as unmarked.
    if (column < 0 || column >= static_cast<int>(FMarks.size()))
        return false;
    const std::vector<bool> &marks = FMarks[static_cast<std::size_t>(column)];
    return row >= 0 && row < static_cast<int>(marks.size()) && marks[static_cast<std::size_t>(row)];
}

void TLoggerWizardLogic::SetDateSequence(int sequence)
{
    if (sequence < 0 || sequence >= DateSequenceCount)
        return;
    FFormat.DateSequence = sequence;
    // The sequence matters to the date column alone, so no other column is read again. With no
    // date column chosen, Validate returns at once.
    Validate(FDateCol);
}

int TLoggerWizardLogic::DateSeparatorIndex() const
{
    const auto *p = std::find(std::begin(DateSeparatorChars), std::end(DateSeparatorChars), FFormat.DateSeparator);
    // A separator taken from the locale need not be in the table; -1 then means that no entry is
    // selected.
    return p == std::end(DateSeparatorChars) ? -1 : static_cast<int>(p - std::begin(DateSeparatorChars));
}

void TLoggerWizardLogic::SetDateSeparatorIndex(int index)
{
    if (index < 0 || index >= 3)
        return;
    FFormat.DateSeparator = DateSeparatorChars[index];
    Validate(FDateCol);
}

int TLoggerWizardLogic::DecimalSeparatorIndex() const
{
    return FFormat.DecimalSeparator == '.' ? 0 : FFormat.DecimalSeparator == ',' ? 1 : -1;
}

void TLoggerWizardLogic::SetDecimalSeparatorIndex(int index)
{
    if (index < 0 || index >= 2)
        return;
    FFormat.DecimalSeparator = DecimalSeparatorChars[index];
    // The time reader is given the whole FFormat, decimal separator included, so the time column
    // is judged again along with the values.
    Validate(FTimeCol);
    Validate(FDataCol);
}

QString TLoggerWizardLogic::DataLabel() const
{
    return FDataLabel.isEmpty() ? QCoreApplication::translate("TWizardDlg", "Data") : FDataLabel;
}

QString TLoggerWizardLogic::TOCLabel() const
{
    // Index 1 shows the AMSL datum and index 2 the benchmark datum; any other index shows 0.
    const double datum = CoordinateIndex == 1 ? AmslDatum : CoordinateIndex == 2 ? BenchmarkDatum : 0;
    return Format(QCoreApplication::translate("TWizardDlg", "TOC = %f %s"), {datum, StrAltitudeUnit});
}

bool TLoggerWizardLogic::ReadLocaleDate(const QString &text, double &date) const
{
    // As the date fields of the pages read a date, or in the date form of
    // the file's own date column, there with day, month and a four-digit
    // year: a column may leave the year out or give two digits of it, a
    // typed t = 0 names its date in full.
    if (ReadEditDate(text, FLocale, date))
        return true;
    const QString own = text.trimmed();
    const QStringList parts = own.split(QLatin1Char(FFormat.DateSeparator));
    // For a file with the form day, month, year and the separator ".", "3.4.2024" passes with two
    // short parts and one of four characters. "03.04.24" has three short parts and is refused, and
    // "04.2024" has too few parts.
    if (parts.size() != 3)
        return false;
    int shortParts = 0;
    int years = 0;
    for (const QString &part : parts) {
        shortParts += part.size() <= 2 ? 1 : 0;
        years += part.size() == 4 ? 1 : 0;
    }
    if (shortParts != 2 || years != 1)
        return false;
    const QByteArray bytes = own.toUtf8();
    return ReadDateField(ViewOf(bytes), FFormat, date);
}

bool TLoggerWizardLogic::ReadLocaleTime(const QString &text, double &time) const
{
    const QByteArray b = text.toUtf8();
    // Typed times follow FLocale and not the file's format. The proposal is written with the same
    // separator, so it reads back.
    return ReadTimeField(ViewOf(b), FLocale, time);
}

bool TLoggerWizardLogic::ReadLocaleNumber(const QString &text, double &value) const
{
    const QByteArray b = text.toUtf8();
    return ReadValueField(ViewOf(b), FLocale.DecimalSeparator, value);
}

void TLoggerWizardLogic::ValidateReadyPage()
{
    double d = 0;
    double t = 0;
    // The result is stored, not worked out on demand: after a change to t = 0, the thinning or its
    // amounts this must run again.
    bool ok = FFirstReadable >= 0 && ReadLocaleDate(ZeroDate, d) && ReadLocaleTime(ZeroTime, t);
    if (ok && Thinning != thAll) {
        double change = 0;
        ok = ReadLocaleNumber(Thinning == thTime ? ChangeTime : ChangeData, change) && change > 0;
    }
    FImportEnabled = ok;
}

TRowLayout TLoggerWizardLogic::Layout() const
{
    TRowLayout l;
    l.Delimiters.Tab = Tab;
    l.Delimiters.Semicolon = Semicolon;
    l.Delimiters.Comma = Comma;
    l.Delimiters.Space = Space;
    // Switching Others off leaves OtherText in place, so it is there again when switched on;
    // meanwhile no extra delimiter applies.
    l.Delimiters.Other = Others ? OtherText.toUtf8() : QByteArray();
    l.Delimiters.TreatConsecutive = TreatConsecutive;
    l.ColDate = FDateCol;
    l.ColTime = FTimeCol;
    l.ColData = FDataCol;
    l.Format = FFormat;
    return l;
}

void TLoggerWizardLogic::ImportNow()
{
    // Emptied first, so that an unreadable t = 0 leaves no rows instead of those of an earlier
    // import.
    FResult = {};
    double d = 0;
    double t = 0;
    if (!ReadLocaleDate(ZeroDate, d) || !ReadLocaleTime(ZeroTime, t))
        return;
    double change = 0;
    // A change in value is passed on as typed. A change in time is typed in seconds and becomes
    // days, the unit of the serial times: 3600 / 86400 is one hour, about 0.0417.
    if (Thinning == thValue)
        ReadLocaleNumber(ChangeData, change);
    else if (Thinning == thTime && ReadLocaleNumber(ChangeTime, change))
        change /= 86400;
    const std::span<const std::string_view> rows(FLines);
    // subspan must not start past the end. A start equal to the line count is allowed and gives no
    // rows.
    const int first = std::clamp(FSplitFirst, 0, LineCount());
    // d + t is the serial date plus the fraction of the day, so noon adds 0.5. The last argument
    // is the file line, counted from 1, of the first row passed.
    FResult = ImportLoggerRows(rows.subspan(static_cast<std::size_t>(first)), Layout(), d + t, Thinning, change,
                               first + 1);
}

// --- Named settings

QStringList TLoggerWizardLogic::SettingNames() const
{
    return TIniFile(SettingsFileName()).ReadSections();
}

bool TLoggerWizardLogic::ValidSettingName(const QString &name)
{
    return TIniFile::ValidSectionName(name);
}

bool TLoggerWizardLogic::WriteSettingsSection(const QString &name) const
{
    if (!ValidSettingName(name))
        return false;
    TIniFile ini(SettingsFileName());
    // Erased first so that no old key survives. A DateFormat left behind would make
    // ReadSettingsSection skip the sequence and separators written below.
    ini.EraseSection(name);
    int row = 0;
    // A start row that is no number is left out; reading the section then gives 1.
    if (TryStrToInt(StartRowText, row))
        ini.WriteInteger(name, QStringLiteral("RowStart"), row);
    ini.WriteBool(name, QStringLiteral("Tab"), Tab);
    ini.WriteBool(name, QStringLiteral("Semicolon"), Semicolon);
    ini.WriteBool(name, QStringLiteral("Comma"), Comma);
    ini.WriteBool(name, QStringLiteral("Space"), Space);
    ini.WriteBool(name, QStringLiteral("Others"), Others);
    ini.WriteString(name, QStringLiteral("OtherText"), OtherText);
    ini.WriteBool(name, QStringLiteral("OneDel"), TreatConsecutive);
    ini.WriteInteger(name, QStringLiteral("DateColumn"), FDateCol);
    ini.WriteInteger(name, QStringLiteral("DateSequence"), FFormat.DateSequence);
    // Both separators are stored as positions in their lists. A separator outside its list is
    // stored as -1, which reading ignores.
    ini.WriteInteger(name, QStringLiteral("DateSeparator"), DateSeparatorIndex());
    ini.WriteInteger(name, QStringLiteral("DecimalSeparator"), DecimalSeparatorIndex());
    ini.WriteInteger(name, QStringLiteral("TimeColumn"), FTimeCol);
    ini.WriteInteger(name, QStringLiteral("DataColumn"), FDataCol);
    ini.WriteInteger(name, QStringLiteral("DataUnit"), UnitIndex);
    ini.WriteInteger(name, QStringLiteral("DataDatum"), CoordinateIndex);
    ini.WriteString(name, QStringLiteral("T0Date"), ZeroDate);
    ini.WriteString(name, QStringLiteral("T0Time"), ZeroTime);
    // The thinning is spread over three flags, TimeChange, DataChange and AllData, each true for
    // its own mode.
    ini.WriteBool(name, QStringLiteral("AllData"), Thinning == thAll);
    ini.WriteBool(name, QStringLiteral("TimeChange"), Thinning == thTime);
    ini.WriteString(name, QStringLiteral("DeltaTime"), ChangeTime);
    ini.WriteBool(name, QStringLiteral("DataChange"), Thinning == thValue);
    ini.WriteString(name, QStringLiteral("DeltaData"), ChangeData);
    ini.UpdateFile();
    return true;
}

void TLoggerWizardLogic::ReadSettingsSection(const QString &name)
{
    const TIniFile ini(SettingsFileName());
    // The start row falls back to 1, but the keys below fall back to the present values: a section
    // with few keys changes only what it names.
    StartRowText = QString::number(ini.ReadInteger(name, QStringLiteral("RowStart"), 1));
    Tab = ini.ReadBool(name, QStringLiteral("Tab"), Tab);
    Semicolon = ini.ReadBool(name, QStringLiteral("Semicolon"), Semicolon);
    Comma = ini.ReadBool(name, QStringLiteral("Comma"), Comma);
    Space = ini.ReadBool(name, QStringLiteral("Space"), Space);
    Others = ini.ReadBool(name, QStringLiteral("Others"), Others);
    OtherText = ini.ReadString(name, QStringLiteral("OtherText"), OtherText);
    TreatConsecutive = ini.ReadBool(name, QStringLiteral("OneDel"), TreatConsecutive);
    FDateCol = ini.ReadInteger(name, QStringLiteral("DateColumn"), FDateCol);
    // DateFormat is one number that sets both the sequence and the separator of the date. A
    // section that has it is not asked for the three newer keys, so the decimal separator stays as
    // it is.
    if (ini.ValueExists(name, QStringLiteral("DateFormat"))) {
        OldDateFormat(ini.ReadInteger(name, QStringLiteral("DateFormat"), -1), FFormat.DateSequence,
                      FFormat.DateSeparator);
    } else {
        const int seq = ini.ReadInteger(name, QStringLiteral("DateSequence"), FFormat.DateSequence);
        // A number outside the list, such as -1, keeps the present sequence; the two separators
        // are treated the same way.
        if (seq >= 0 && seq < DateSequenceCount)
            FFormat.DateSequence = seq;
        const int sep = ini.ReadInteger(name, QStringLiteral("DateSeparator"), DateSeparatorIndex());
        if (sep >= 0 && sep < 3)
            FFormat.DateSeparator = DateSeparatorChars[sep];
        const int dec = ini.ReadInteger(name, QStringLiteral("DecimalSeparator"), DecimalSeparatorIndex());
        if (dec == 0 || dec == 1)
            FFormat.DecimalSeparator = DecimalSeparatorChars[dec];
    }
    FTimeCol = ini.ReadInteger(name, QStringLiteral("TimeColumn"), FTimeCol);
    FDataCol = ini.ReadInteger(name, QStringLiteral("DataColumn"), FDataCol);
    UnitIndex = ini.ReadInteger(name, QStringLiteral("DataUnit"), UnitIndex);
    // Kept within the three choices: a stored 5 becomes 2.
    CoordinateIndex = std::clamp(ini.ReadInteger(name, QStringLiteral("DataDatum"), CoordinateIndex), 0, 2);
    ZeroDate = ini.ReadString(name, QStringLiteral("T0Date"), ZeroDate);
    ZeroTime = ini.ReadString(name, QStringLiteral("T0Time"), ZeroTime);
    // The first flag found true wins, in the order time, value, all. Each missing key stands for
    // the present mode, so a section without these keys keeps it, as does one with all three
    // false.
    if (ini.ReadBool(name, QStringLiteral("TimeChange"), Thinning == thTime))
        Thinning = thTime;
    else if (ini.ReadBool(name, QStringLiteral("DataChange"), Thinning == thValue))
        Thinning = thValue;
    else if (ini.ReadBool(name, QStringLiteral("AllData"), Thinning == thAll))
        Thinning = thAll;
    ChangeTime = ini.ReadString(name, QStringLiteral("DeltaTime"), ChangeTime);
    ChangeData = ini.ReadString(name, QStringLiteral("DeltaData"), ChangeData);
    // Loading keeps the page; import waits until page 6 is validated again.
    FImportEnabled = false;
    // Delimiters and start row may have changed, so the table is split anew before any column is
    // read again below.
    if (FPage >= wpSeparators)
        SplitPreview();
    if (FPage >= wpDate && FPage < wpReady)
        EnterPage();
    // EnterPage is not used here, since it could propose t = 0 again and overwrite the T0Date and
    // T0Time just loaded. The columns are read again directly; the import stays off until
    // ValidateReadyPage runs.
    if (FPage == wpReady) {
        Validate(FDateCol);
        Validate(FTimeCol);
        Validate(FDataCol);
        FFirstReadable = FirstReadableRow();
    }
}

void TLoggerWizardLogic::DeleteSettingsSection(const QString &name) const
{
    TIniFile ini(SettingsFileName());
    ini.EraseSection(name);
    ini.UpdateFile();
}
