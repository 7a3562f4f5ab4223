// The logger import wizard: its page rules, column choice, t = 0 proposal,
// import and named settings (driven through the plain logic), and the
// dialog's behaviour on showing and saving.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "app/startup.h"
#include "datapages/logger_import_dlg.h"
#include "datapages/logger_wizard_logic.h"
#include "datapages/wizard_dlg.h"
#include "model/date_text.h"
#include "platform/ini_file.h"
#include "support/scripted_prompts.h"

namespace {

TImportFormat GermanFormat()
{
    TImportFormat f;
    f.ShortDatePattern = QStringLiteral("dd.MM.yyyy");
    f.DateSequence = 2;
    f.DateSeparator = '.';
    f.DecimalSeparator = ',';
    f.CurrentYear = 2026;
    return f;
}

class LoggerWizard : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    QTemporaryDir Dir;
    QString Folder = Dir.path() + u'/';

    QString WriteFile(const char *name, const QByteArray &bytes)
    {
        const QString path = Dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // A logger export with a header line, a bad row and a blank-padded time.
    QString LoggerFile()
    {
        return WriteFile("log.txt", "Logger 7\r\n"
                                    "Date\tTime\tLevel\r\n"
                                    "01.02.2020\t10:00:00\t1,00\r\n"
                                    "01.02.2020\t10:00:30\t1,03\r\n"
                                    "01.02.2020\txx\t1,04\r\n"
                                    "01.02.2020\t10:01:00\t1,06\r\n"
                                    "01.02.2020\t10:01:30\t1,08\r\n"
                                    "01.02.2020\t10:02:00\t1,12\r\n");
    }

    // Walks a wizard to page 6 with the date, time and level columns chosen.
    void WalkToReadyPage(TLoggerWizardLogic &w)
    {
        w.LoadFile(LoggerFile());
        w.StartRowText = QStringLiteral("3");
        ASSERT_TRUE(w.Next());
        ASSERT_TRUE(w.Next());
        ASSERT_TRUE(w.ClickColumn(0));
        ASSERT_TRUE(w.Next());
        ASSERT_TRUE(w.ClickColumn(1));
        ASSERT_TRUE(w.Next());
        ASSERT_TRUE(w.ClickColumn(2));
        ASSERT_TRUE(w.Next());
        ASSERT_EQ(w.Page(), wpReady);
    }
};

TEST_F(LoggerWizard, PagesColumnsAndMarks)
{
    TLoggerWizardLogic w(Folder, GermanFormat());
    w.LoadFile(LoggerFile());
    EXPECT_EQ(w.LineCount(), 8);
    EXPECT_EQ(w.Caption(), QStringLiteral("Logger file Wizard - Step 1 of 6"));
    EXPECT_FALSE(w.PrevEnabled());
    ASSERT_TRUE(w.Next());
    // From row 1 the split grid has 3 columns (the first line has 1 field).
    EXPECT_EQ(w.ColumnCount(), 3);
    // Without tab no line has three fields: next stays disabled.
    // The wizard says why, naming the columns found.
    w.Tab = false;
    w.SplitPreview();
    EXPECT_FALSE(w.NextEnabled());
    EXPECT_TRUE(w.NextBlockedReason().startsWith(QStringLiteral("The lines split into 1 column(s).")))
        << w.NextBlockedReason().toStdString();
    w.Tab = true;
    w.SplitPreview();
    EXPECT_EQ(w.NextBlockedReason(), QString());
    ASSERT_TRUE(w.Next());
    EXPECT_FALSE(w.NextEnabled());  // no date column yet
    EXPECT_EQ(w.NextBlockedReason(), QStringLiteral("Click on the column with the date."));
    ASSERT_TRUE(w.ClickColumn(0));
    EXPECT_EQ(w.Header(0), QStringLiteral("Date"));
    // The two header lines do not read as dates and are marked; data rows are not.
    EXPECT_TRUE(w.CellMarked(0, 0));
    EXPECT_TRUE(w.CellMarked(1, 0));
    EXPECT_FALSE(w.CellMarked(2, 0));
    ASSERT_TRUE(w.Next());
    EXPECT_FALSE(w.ClickColumn(0));  // beep: the date column
    EXPECT_EQ(w.TimeCol(), -1);
    ASSERT_TRUE(w.ClickColumn(1));
    EXPECT_TRUE(w.CellMarked(4, 1));
    ASSERT_TRUE(w.Next());
    EXPECT_FALSE(w.ClickColumn(0));
    EXPECT_FALSE(w.ClickColumn(1));
    ASSERT_TRUE(w.ClickColumn(2));
    EXPECT_EQ(w.Header(2), QStringLiteral("Data"));
    // A decimal point instead of the file's comma marks every value.
    w.SetDecimalSeparatorIndex(0);
    EXPECT_TRUE(w.CellMarked(2, 2));
    w.SetDecimalSeparatorIndex(1);
    EXPECT_FALSE(w.CellMarked(2, 2));
    // Back to page 4, the level column as time: none of its cells is a
    // time of day, so page 4 is not left, and the hint names the column,
    // the form and the first text.
    ASSERT_TRUE(w.Prev());
    ASSERT_TRUE(w.ClickColumn(2));
    EXPECT_FALSE(w.Next());
    EXPECT_EQ(w.Page(), wpTime);
    for (const char *named : {"column 3", "hh:mm:ss", "\"Level\" in line 2"})
        EXPECT_TRUE(w.NextBlockedReason().contains(QString::fromUtf8(named)))
            << named << " not in: " << w.NextBlockedReason().toStdString();
    ASSERT_TRUE(w.ClickColumn(1));
    ASSERT_TRUE(w.Next());
    // Page 5 likewise with a decimal point for the file's commas.
    EXPECT_EQ(w.DataCol(), 2);
    w.SetDecimalSeparatorIndex(0);
    EXPECT_FALSE(w.NextEnabled());
    EXPECT_TRUE(w.NextBlockedReason().contains(QStringLiteral("\".\""))) << w.NextBlockedReason().toStdString();
    EXPECT_FALSE(w.Next());
    w.SetDecimalSeparatorIndex(1);
    EXPECT_EQ(w.NextBlockedReason(), QString());
    ASSERT_TRUE(w.Next());
}

TEST_F(LoggerWizard, ReadyPageProposesTimeZeroAndImportsThinned)
{
    TLoggerWizardLogic w(Folder, GermanFormat());
    WalkToReadyPage(w);
    EXPECT_EQ(w.ZeroDate, QStringLiteral("01.02.2020"));
    EXPECT_EQ(w.ZeroTime, QStringLiteral("10:00:00"));
    EXPECT_TRUE(w.ImportEnabled());
    EXPECT_TRUE(w.SaveVisible());

    struct Case {
        int thinning;
        QString change;
        bool enabled;
        std::vector<double> values;
        int filtered;
    };
    const Case cases[] = {
        {thAll, QString(), true, {1.00, 1.03, 1.06, 1.08, 1.12}, 0},
        {thValue, QStringLiteral("0,05"), true, {1.00, 1.06, 1.12}, 2},
        {thTime, QStringLiteral("45"), true, {1.00, 1.06, 1.12}, 2},
        {thTime, QStringLiteral("0"), false, {}, 0},
        {thValue, QStringLiteral("x"), false, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change.toStdString());
        w.Thinning = c.thinning;
        (c.thinning == thTime ? w.ChangeTime : w.ChangeData) = c.change;
        w.ValidateReadyPage();
        EXPECT_EQ(w.ImportEnabled(), c.enabled);
        if (!c.enabled)
            continue;
        w.ImportNow();
        std::vector<double> values;
        for (const TWizardPoint &p : w.ResultList())
            values.push_back(p.Data);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(w.FilteredLinesCount(), c.filtered);
        EXPECT_EQ(w.InvalidLinesCount(), 1);
        // Named by its line in the file, not in the rows from the start row.
        EXPECT_EQ(w.InvalidLines().Numbers(), QStringLiteral("5"));
    }
    // A t = 0 after the first rows skips them silently.
    w.Thinning = thAll;
    w.ZeroTime = QStringLiteral("10:01:00");
    w.ValidateReadyPage();
    w.ImportNow();
    ASSERT_EQ(w.ResultList().size(), 3u);
    EXPECT_EQ(w.ResultList()[0].Data, 1.06);
    EXPECT_EQ(w.ResultList()[0].Time, 0);
    EXPECT_EQ(w.InvalidLinesCount(), 1);
    w.ZeroDate = QStringLiteral("31.02.2020");
    w.ValidateReadyPage();
    EXPECT_FALSE(w.ImportEnabled());
}

TEST_F(LoggerWizard, TimeZeroDateReadsAsShownAndRefusesOtherOrders)
{
    // The file holds 1 February 2020 as "01.02.2020" in every case; the
    // locale decides how the t = 0 date is shown and hinted. It is read as
    // shown, as the date fields of the pages read a date (day.month.year,
    // year-month-day), and in the date form of the file.
    struct Case {
        const char *Pattern;
        char Separator;
        int Sequence;
        const char *Shown, *Hint;
        std::vector<const char *> Accepted, Refused;
    };
    const Case cases[] = {
        {"d MMM yyyy", '/', 2, "1 Feb 2020", "d MMM yyyy",
         {"1 Feb 2020", " 01 Feb 2020 ", "2020-02-01", "01.02.2020", "1.2.2020"}, {"2/1/2020", "1/2/2020", "1 Feb 20", "01.02.20", "1.2"}},
        {"M/d/yy", '/', 3, "2/1/2020", "M/d/yyyy", {"2/1/2020", "02/01/2020", "2020-2-1", "01.02.2020"},
         {"1 Feb 2020", "2/1/20", "13/1/2020", "31.02.2020", "01.02.20", "01.02"}},
        {"dd.MM.yy", '.', 2, "01.02.2020", "dd.MM.yyyy", {"01.02.2020", "1.2.2020"},
         {"02/01/2020", "1 Feb 2020", "01.02.20", "01.02", "2020-02-31"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Pattern);
        TImportFormat locale = GermanFormat();
        locale.ShortDatePattern = QString::fromLatin1(c.Pattern);
        locale.DateSeparator = c.Separator;
        locale.DateSequence = c.Sequence;
        TLoggerWizardLogic w(Folder, locale);
        w.LoadFile(LoggerFile());
        // The file's own dates are day.month.year whatever the locale.
        w.SetDateSequence(2);
        w.SetDateSeparatorIndex(1);
        WalkToReadyPage(w);
        EXPECT_EQ(w.LocaleDateHint(), QString::fromLatin1(c.Hint));
        EXPECT_EQ(w.ZeroDate, QString::fromLatin1(c.Shown));
        for (const char *text : c.Accepted) {
            w.ZeroDate = QString::fromLatin1(text);
            w.ValidateReadyPage();
            ASSERT_TRUE(w.ImportEnabled()) << text;
            w.ImportNow();
            ASSERT_FALSE(w.ResultList().empty()) << text;
            EXPECT_EQ(w.ResultList()[0].Time, 0) << text;
        }
        for (const char *text : c.Refused) {
            w.ZeroDate = QString::fromLatin1(text);
            w.ValidateReadyPage();
            EXPECT_FALSE(w.ImportEnabled()) << text;
        }
    }
}

// A t = 0 date whose pattern names the month names it in the language shown
// and reads back in it.
TEST_F(LoggerWizard, TimeZeroDateNamesItsMonthInTheLanguageShown)
{
    const auto english = qScopeGuard([] { SetDateLanguage(QStringLiteral("en")); });
    const struct {
        const char *Language, *Shown;
    } cases[] = {{"de", "1 Feb. 2020"}, {"en", "1 Feb 2020"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        SetDateLanguage(QString::fromLatin1(c.Language));
        TImportFormat locale = GermanFormat();
        locale.ShortDatePattern = QStringLiteral("d MMM yyyy");
        TLoggerWizardLogic w(Folder, locale);
        w.LoadFile(LoggerFile());
        w.SetDateSequence(2);
        w.SetDateSeparatorIndex(1);
        WalkToReadyPage(w);
        EXPECT_EQ(w.ZeroDate, QString::fromUtf8(c.Shown));
        w.ValidateReadyPage();
        ASSERT_TRUE(w.ImportEnabled());
        w.ImportNow();
        ASSERT_FALSE(w.ResultList().empty());
        EXPECT_EQ(w.ResultList()[0].Time, 0);
    }
}

TEST_F(LoggerWizard, SettingsRoundTripThroughTheFile)
{
    TLoggerWizardLogic w(Folder, GermanFormat());
    WalkToReadyPage(w);
    w.Thinning = thValue;
    w.ChangeData = QStringLiteral("0,05");
    w.Others = true;
    w.OtherText = QStringLiteral("|");
    w.CoordinateIndex = 1;
    w.UnitIndex = 3;
    for (const char *bad : {"a[b", "a]", "two\nlines", "", "  "})
        EXPECT_FALSE(w.WriteSettingsSection(QString::fromUtf8(bad))) << bad;
    ASSERT_TRUE(w.WriteSettingsSection(QStringLiteral("Diver")));
    ASSERT_TRUE(w.WriteSettingsSection(QStringLiteral("Other")));
    EXPECT_EQ(w.SettingNames(), (QStringList{QStringLiteral("Diver"), QStringLiteral("Other")}));

    const TIniFile ini(w.SettingsFileName());
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Diver")).first(), QStringLiteral("RowStart"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("diver"), QStringLiteral("DataChange"), {}), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("diver"), QStringLiteral("TimeChange"), {}), QStringLiteral("0"));

    // The silent reader sees the same setting.
    const TImportSettings s = ReadLoggerSettings(w.SettingsFileName(), QStringLiteral("DIVER"), GermanFormat());
    EXPECT_EQ(s.StartRow, 3);
    EXPECT_EQ(s.ColDate, 0);
    EXPECT_EQ(s.ColTime, 1);
    EXPECT_EQ(s.ColData, 2);
    EXPECT_EQ(s.BreakOnOther, QStringLiteral("|"));
    EXPECT_EQ(s.Filter, 2);
    EXPECT_EQ(s.DeltaFilter, 0.05);
    EXPECT_EQ(s.DataUnit, Units::ft);
    EXPECT_EQ(s.CoordinateSystem, csSealevel);
    EXPECT_EQ(s.InternalFormat.DecimalSeparator, ',');

    // A fresh wizard on page 1 loads it, keeps its page and waits for page 6.
    TLoggerWizardLogic fresh(Folder, GermanFormat());
    fresh.LoadFile(LoggerFile());
    fresh.ReadSettingsSection(QStringLiteral("Diver"));
    EXPECT_EQ(fresh.Page(), wpPreview);
    EXPECT_EQ(fresh.StartRowText, QStringLiteral("3"));
    EXPECT_EQ(fresh.DataCol(), 2);
    EXPECT_EQ(fresh.Thinning, thValue);
    EXPECT_FALSE(fresh.ImportEnabled());

    w.DeleteSettingsSection(QStringLiteral("diver"));
    EXPECT_EQ(w.SettingNames(), (QStringList{QStringLiteral("Other")}));
}

TEST_F(LoggerWizard, SaveDialogAsksBeforeReplacingAndRefusesBadNames)
{
    ScriptedPrompts prompts;
    const QStringList names = {QStringLiteral("Diver")};
    struct Case {
        const char *name;
        std::vector<int> answers;
        bool accepted;
        std::size_t messages;
    };
    const Case cases[] = {
        {"New", {}, true, 0},   {"Diver", {mrNo}, false, 1}, {"Diver", {mrYes}, true, 1},
        {"", {}, false, 1},     {"a[1]", {}, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.Messages.clear();
        prompts.MessageAnswers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(AcceptSettingName(QString::fromUtf8(c.name), names), c.accepted);
        EXPECT_EQ(prompts.Messages.size(), c.messages);
    }
    prompts.Messages.clear();
    prompts.MessageAnswers = {mrNo};
    AcceptSettingName(QStringLiteral("Diver"), names);
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Text, QStringLiteral("<Diver> already exists. Replace it?"));
}

// The dialog reads its file once: showing it again keeps the page reached.
TEST_F(LoggerWizard, DialogKeepsItsPageWhenShownAgain)
{
    TWizardDlg dlg(nullptr, Folder, GermanFormat());
    dlg.SetFilename(LoggerFile());
    dlg.show();
    EXPECT_EQ(dlg.Logic().LineCount(), 8);
    dlg.NextPage();
    EXPECT_EQ(dlg.Logic().Page(), wpSeparators);
    dlg.hide();
    dlg.show();
    EXPECT_EQ(dlg.Logic().Page(), wpSeparators);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Logger file Wizard - Step 2 of 6"));
}

// The first page is left only with a start row that is a row of the file:
// a word or a row past the end keeps the page, with a message naming the
// field and the text, and the edit keeps what was typed.
TEST_F(LoggerWizard, StartRowThatIsNoRowOfTheFileKeepsTheFirstPageWithAMessage)
{
    struct Case {
        const char *Typed;
        const char *Named; // empty: Next goes on
    };
    const Case cases[] = {
        {"abc", "\"abc\""}, {"0", "\"0\""}, {"2.5", "\"2.5\""}, {"99", "past the end of the file, which has 8"},
        {"8", ""},           {"3", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Typed);
        ScriptedPrompts prompts;
        TWizardDlg dlg(nullptr, Folder, GermanFormat());
        dlg.SetFilename(LoggerFile());
        dlg.show();
        auto *edit = dlg.findChild<QLineEdit *>(QStringLiteral("RowEdit"));
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.Typed));
        dlg.NextPage();
        if (!*c.Named) {
            EXPECT_EQ(dlg.Logic().Page(), wpSeparators);
            EXPECT_TRUE(prompts.Messages.empty());
            continue;
        }
        EXPECT_EQ(dlg.Logic().Page(), wpPreview) << "Next went on";
        ASSERT_EQ(prompts.Messages.size(), 1u);
        EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("Start Import at row")));
        EXPECT_TRUE(prompts.Messages[0].Text.contains(QString::fromLatin1(c.Named))) << prompts.Messages[0].Text.toStdString();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.Typed));
    }
}

TEST_F(LoggerWizard, DialogChoosesTheColumnByItsHeaderAndKeepsItWhenTheFormatChanges)
{
    TWizardDlg dlg(nullptr, Folder, GermanFormat());
    dlg.SetFilename(LoggerFile());
    dlg.show();
    dlg.NextPage();
    dlg.NextPage();
    ASSERT_EQ(dlg.Logic().Page(), wpDate);
    auto *grid = dlg.findChild<QTableView *>(QStringLiteral("DateGrid"));
    auto *separator = dlg.findChild<QComboBox *>(QStringLiteral("CBoxDateSep"));
    ASSERT_TRUE(grid && separator);
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
    EXPECT_EQ(dlg.Logic().DateCol(), 0);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
    // Row 2 of the file holds "01.02.2020": with "/" it no longer reads, with
    // "." it reads again; the column stays chosen and marked throughout.
    struct Step {
        int Separator;
        bool Marked;
    };
    for (const Step step : {Step{0, true}, Step{1, false}}) {
        separator->setCurrentIndex(step.Separator);
        EXPECT_EQ(dlg.Logic().DateCol(), 0) << step.Separator;
        EXPECT_EQ(dlg.Logic().CellMarked(2, 0), step.Marked) << step.Separator;
        EXPECT_TRUE(grid->selectionModel()->isColumnSelected(0, QModelIndex())) << step.Separator;
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
    }
}

TEST_F(LoggerWizard, DialogImportsTheDateItShowsAndRefusesOtherOrders)
{
    // A locale that shows dates as "1 Feb 2020"; the file's own dates are
    // day.month.year, chosen on page 3.
    TImportFormat locale = GermanFormat();
    locale.ShortDatePattern = QStringLiteral("d MMM yyyy");
    locale.DateSeparator = '/';
    locale.DateSequence = 2;
    TWizardDlg dlg(nullptr, Folder, locale);
    dlg.SetFilename(LoggerFile());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    auto *next = dlg.findChild<QPushButton *>(QStringLiteral("NextBtn"));
    auto *import = dlg.findChild<QPushButton *>(QStringLiteral("ImportBtn"));
    auto *row = dlg.findChild<QLineEdit *>(QStringLiteral("RowEdit"));
    ASSERT_TRUE(next && import && row);
    row->selectAll();
    QTest::keyClicks(row, QStringLiteral("3"));
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(dlg.Logic().Page(), wpDate);
    dlg.findChild<QComboBox *>(QStringLiteral("CBoxDateFormat"))->setCurrentIndex(2);
    dlg.findChild<QComboBox *>(QStringLiteral("CBoxDateSep"))->setCurrentIndex(1);
    // The date, time and level columns, each by a click on its header.
    const std::pair<const char *, int> columns[] = {{"DateGrid", 0}, {"TimeStringGrid", 1}, {"DataStringGrid", 2}};
    for (const auto &[name, column] : columns) {
        auto *grid = dlg.findChild<QTableView *>(QString::fromLatin1(name));
        ASSERT_NE(grid, nullptr) << name;
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
        ASSERT_TRUE(next->isEnabled()) << name;
        QTest::mouseClick(next, Qt::LeftButton);
    }
    ASSERT_EQ(dlg.Logic().Page(), wpReady);
    auto *date = dlg.findChild<QLineEdit *>(QStringLiteral("ZeroDateEdit"));
    auto *hint = dlg.findChild<QLabel *>(QStringLiteral("LblDateFormat"));
    ASSERT_TRUE(date && hint);
    EXPECT_EQ(date->text(), QStringLiteral("1 Feb 2020"));
    EXPECT_EQ(hint->text(), QStringLiteral("d MMM yyyy"));
    EXPECT_TRUE(import->isEnabled()) << "the date as shown imports";

    // What the user types: the shown pattern, the ISO date and the file's
    // own day.month.year read, orders that can be mistaken are refused.
    const std::pair<const char *, bool> typed[] = {
        {"2/1/2020", false}, {"1/2/2020", false}, {"01.02.2020", true}, {"2020-02-01", true}, {"1 Feb 2020", true}};
    for (const auto &[text, accepted] : typed) {
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, QString::fromLatin1(text));
        EXPECT_EQ(import->isEnabled(), accepted) << text;
    }
    QTest::mouseClick(import, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    dlg.ImportNow();
    ASSERT_FALSE(dlg.Logic().ResultList().empty());
    EXPECT_EQ(dlg.Logic().ResultList()[0].Time, 0) << "t = 0 is the file's first reading";
}

// A date column none of whose cells reads in the chosen format keeps page 3:
// Next is grey and the wizard names the column, the format and the first
// text. A column of which some cells read still goes on, its other cells
// only marked.
TEST_F(LoggerWizard, DateColumnThatNeverReadsKeepsItsPageAndIsNamed)
{
    struct Case {
        int Column;
        int Separator; // index: "/", ".", "-"
        int Sequence;
        bool Goes;
        std::vector<const char *> Named;
    };
    const Case cases[] = {
        {0, 1, 2, true, {}},
        {0, 0, 2, false, {"column 1", "Day Month Year", "\"/\"", "\"01.02.2020\"", "line 3"}},
        {0, 1, 0, false, {"column 1", "Year Month Day", "\".\""}},
        {2, 1, 2, false, {"column 3", "\"1,00\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.Column << " separator " << c.Separator << " sequence "
                                        << c.Sequence);
        TLoggerWizardLogic w(Folder, GermanFormat());
        w.LoadFile(LoggerFile());
        w.StartRowText = QStringLiteral("3");
        ASSERT_TRUE(w.Next());
        ASSERT_TRUE(w.Next());
        ASSERT_TRUE(w.ClickColumn(c.Column));
        w.SetDateSeparatorIndex(c.Separator);
        w.SetDateSequence(c.Sequence);
        EXPECT_EQ(w.NextEnabled(), c.Goes);
        EXPECT_EQ(w.NextBlockedReason().isEmpty(), c.Goes) << w.NextBlockedReason().toStdString();
        for (const char *part : c.Named)
            EXPECT_TRUE(w.NextBlockedReason().contains(QString::fromUtf8(part)))
                << part << " not in: " << w.NextBlockedReason().toStdString();
        EXPECT_EQ(w.Next(), c.Goes);
    }
}

// Title lines at the start row: t = 0 comes from the first line that reads
// whole, and those lines are counted as invalid, not imported.
TEST_F(LoggerWizard, TitleLinesAtTheStartRowLeaveTimeZeroAtTheFirstLineThatReads)
{
    TLoggerWizardLogic w(Folder, GermanFormat());
    w.LoadFile(LoggerFile());
    w.StartRowText = QStringLiteral("1");
    ASSERT_TRUE(w.Next());
    ASSERT_TRUE(w.Next());
    for (int column = 0; column < 3; ++column) {
        ASSERT_TRUE(w.ClickColumn(column));
        ASSERT_TRUE(w.Next()) << w.NextBlockedReason().toStdString();
    }
    ASSERT_EQ(w.Page(), wpReady);
    EXPECT_EQ(w.ZeroDate, QStringLiteral("01.02.2020"));
    EXPECT_EQ(w.ZeroTime, QStringLiteral("10:00:00"));
    EXPECT_TRUE(w.ImportEnabled()) << w.ImportBlockedReason().toStdString();
    w.ImportNow();
    ASSERT_EQ(w.ResultList().size(), 5u);
    EXPECT_EQ(w.ResultList()[0].Time, 0);
    EXPECT_EQ(w.ResultList()[0].Data, 1.00);
    EXPECT_EQ(w.InvalidLinesCount(), 3);
    EXPECT_EQ(w.InvalidLines().Numbers(), QStringLiteral("1, 2, 5"));
}

// Columns each of which reads somewhere, but no line that reads whole:
// Import stays grey and the wizard says that nothing can be imported and
// from which line on.
TEST_F(LoggerWizard, NoLineThatReadsWholeKeepsImportGreyWithTheReason)
{
    TLoggerWizardLogic w(Folder, GermanFormat());
    w.LoadFile(WriteFile("split.txt", "01.02.2020\tx\t1,0\r\n"
                                      "y\t10:00:00\t1,0\r\n"
                                      "z\t10:00:10\tw\r\n"));
    ASSERT_TRUE(w.Next());
    ASSERT_TRUE(w.Next());
    for (int column = 0; column < 3; ++column) {
        ASSERT_TRUE(w.ClickColumn(column));
        ASSERT_TRUE(w.Next()) << w.NextBlockedReason().toStdString();
    }
    ASSERT_EQ(w.Page(), wpReady);
    // Whatever t = 0 the user types, nothing can be imported.
    w.ZeroDate = QStringLiteral("01.02.2020");
    w.ZeroTime = QStringLiteral("10:00:00");
    w.ValidateReadyPage();
    EXPECT_FALSE(w.ImportEnabled());
    EXPECT_TRUE(w.ImportBlockedReason().startsWith(QStringLiteral("No line from row 1 on reads")))
        << w.ImportBlockedReason().toStdString();
    EXPECT_TRUE(w.ImportBlockedReason().contains(QStringLiteral("\"01.02.2020\tx\t1,0\"")))
        << w.ImportBlockedReason().toStdString();
}

TEST(LoggerImportSummary, DetailText)
{
    EXPECT_EQ(LoggerImportDetail(3, 2), QStringLiteral("Data points filtered out: 3\nLines with invalid format: 2"));
    EXPECT_EQ(LoggerImportDetail(0, 2), QStringLiteral("Lines with invalid format: 2"));
    EXPECT_EQ(LoggerImportDetail(0, 0), QString());
    EXPECT_EQ(LoggerImportDetail(0, 7, QStringLiteral("3, 9, 10, 11, 12, …")),
              QStringLiteral("Lines with invalid format: 7\nLines left out: 3, 9, 10, 11, 12, …."));
}

} // namespace
