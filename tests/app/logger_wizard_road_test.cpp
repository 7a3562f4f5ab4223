// The logger import wizard on the water-level page of a new project, driven
// as a user drives it: a start row typed wrong and then right, the
// delimiter ticked, columns chosen with clicks on the grids, every format
// list changed after a click, and the pages walked back and forth. After
// every act the chosen column of the page is the one marked in its grid,
// the grids show the file's rows, and the import takes every reading.
#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QRadioButton>
#include <QTest>

#include "analysis/pumptest.h"
#include "app/form_main.h"
#include "app/start_page.h"
#include "controls/data_grid.h"
#include "datapages/discharge_page.h"
#include "datapages/project_test_page.h"
#include "model/data_series.h"
#include "model/project.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

#include <QCommandLinkButton>

namespace {

// A logger's export: a title line, then date;time;value lines 17 s apart.
QString WriteLoggerFile(const QString &folder, int readings)
{
    const QString path = folder + QStringLiteral("/logger.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("Date;Time;Level\r\n");
    for (int i = 0; i < readings; ++i) {
        const int s = i * 17;
        file.write(QStringLiteral("01.02.2020;%1:%2:%3;%4\r\n")
                       .arg(10 + s / 3600, 2, 10, QLatin1Char('0'))
                       .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(s % 60, 2, 10, QLatin1Char('0'))
                       .arg(1.0 + i / 1000.0, 0, 'f', 3)
                       .toUtf8());
    }
    return path;
}

void Pause()
{
    RoadWindow::Idle();
    QTest::qWait(5);
    RoadWindow::Idle();
}

// The wizard's widgets a user sees on its pages.
struct TWizardHands {
    QDialog *Wizard = nullptr;
    QTableView *Grid(const char *name) const { return Wizard->findChild<QTableView *>(QLatin1String(name)); }
    QComboBox *List(const char *name) const { return Wizard->findChild<QComboBox *>(QLatin1String(name)); }
    QPushButton *Button(const QString &text) const
    {
        for (QPushButton *b : Wizard->findChildren<QPushButton *>())
            if (QString(b->text()).remove(QLatin1Char('&')) == text)
                return b;
        return nullptr;
    }
    int Page() const { return Wizard->findChild<QStackedWidget *>()->currentIndex(); }

    void Click(const QString &button) const
    {
        QPushButton *b = Button(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        ASSERT_TRUE(b->isEnabled()) << button.toStdString() << " is grey on page " << Page();
        QTest::mouseClick(b, Qt::LeftButton);
        Pause();
    }
    // A click on a cell of the column, in a row of the grid's visible part.
    static void ClickCell(QTableView *grid, int column, int row)
    {
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        Pause();
    }
    static void DoubleClickCell(QTableView *grid, int column, int row)
    {
        const QModelIndex index = grid->model()->index(row, column);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        Pause();
    }
    static void ClickHeader(QTableView *grid, int column)
    {
        QHeaderView *header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        Pause();
    }
    // Chooses every entry of the list in turn with the keyboard, as a user
    // steps through it, and then the one it showed before.
    static void StepThrough(QComboBox *list, const std::function<void()> &check)
    {
        const int before = list->currentIndex();
        ASSERT_NO_FATAL_FAILURE(FocusOn(list));
        QTest::keyClick(list, Qt::Key_Home);
        Pause();
        check();
        for (int i = 1; i < list->count(); ++i) {
            QTest::keyClick(list, Qt::Key_Down);
            Pause();
            check();
        }
        list->setCurrentIndex(before);
        Pause();
    }
    // Chooses the entry with the keyboard, as a user does.
    static void Choose(QComboBox *list, const QString &entry)
    {
        ASSERT_NO_FATAL_FAILURE(FocusOn(list));
        QTest::keyClick(list, Qt::Key_Home);
        Pause();
        for (int i = 0; i < list->count() && list->currentText() != entry; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
            Pause();
        }
        ASSERT_EQ(list->currentText(), entry);
    }
};

// The grid marks exactly its chosen column, and its header names it.
void ExpectMarked(QTableView *grid, int column, const QString &header)
{
    ASSERT_GT(grid->model()->rowCount(), 0) << grid->objectName().toStdString() << " shows no rows";
    const QModelIndexList selected = grid->selectionModel()->selectedColumns();
    ASSERT_EQ(selected.size(), 1) << grid->objectName().toStdString();
    EXPECT_EQ(selected.front().column(), column) << grid->objectName().toStdString();
    EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(), header);
}

} // namespace

// The walk of a user who found the wizard crashing: a new project with two
// pasted wells and a discharge series with refused cells, then the logger
// wizard with a start row typed wrong three times, the semicolon ticked,
// the date column clicked and the date separator changed; then every list
// of the column pages changed after a click, clicks on cells, headers and
// double-clicks, and Back and Next after a click.
TEST(LoggerWizardRoad, ColumnsClickedAndFormatsChangedOnEveryPageKeepTheChosenColumnsAndImportEveryReading)
{
    RoadWindow road;
    QTest::mouseClick(road.Window().PanelWelcome->BtnCreateNewProject, Qt::LeftButton);
    Pause();
    ASSERT_TRUE(road.Frame().ProjectOpen());

    // Two wells pasted on the row of the link that makes a new well.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    TDataGrid *wells = road.Window().PagePT->GridWells;
    const int linkRow = wells->Grid().RowCountAll() - 2;
    ASSERT_TRUE(wells->Grid().Cells(1, linkRow).contains(QLatin1String("createwell")));
    ASSERT_NO_FATAL_FAILURE(FocusOn(wells));
    wells->SetCurrent(1, linkRow);
    QApplication::clipboard()->setText(QStringLiteral("h61\tPiezometer\t61\t5\nh62\tPiezometer\t62\t6\n"));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));

    // The discharge series: a row typed, a negative time refused, two lines
    // pasted, the second refused.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    TDataGrid *rates = road.Window().PageDischarge->GridDischarge;
    // Rates that vary: the grid takes them.
    QTest::mouseClick(road.Window().PageDischarge->RBVariableRate, Qt::LeftButton, {}, QPoint(4, road.Window().PageDischarge->RBVariableRate->height() / 2));
    Pause();
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(rates, 1, 1, QStringLiteral("0"), Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(rates, 2, 1, QStringLiteral("0.01")));
    Pause();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(rates, 1, 2, QStringLiteral("-0.01")));
    Pause();
    ASSERT_NO_FATAL_FAILURE(FocusOn(rates));
    rates->SetCurrent(1, 2);
    QApplication::clipboard()->setText(QStringLiteral("60\t0.02"));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    Pause();
    rates->SetCurrent(1, 3);
    road.AnswerNextDialog(QStringLiteral("OK"));
    QApplication::clipboard()->setText(QStringLiteral("120\tabc"));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    Pause();

    // The logger import on the water-level page.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    const int readings = 200;
    const QString logger = WriteLoggerFile(road.Folder(), readings);
    ASSERT_FALSE(logger.isEmpty());
    road.AnswerNextFileDialog(logger);
    bool walked = false;
    road.AnswerNextDialog([&](QWidget *dialog) {
        TWizardHands w{qobject_cast<QDialog *>(dialog)};
        ASSERT_NE(w.Wizard, nullptr);
        const auto walk = [&] {
            // Page 1: the start row typed wrong three times, each refused.
            auto *row = w.Wizard->findChild<QLineEdit *>(QStringLiteral("RowEdit"));
            ASSERT_NE(row, nullptr);
            for (const char *wrong : {"abc", "500", "0"}) {
                ASSERT_NO_FATAL_FAILURE(FocusOn(row));
                QTest::keyClick(row, Qt::Key_A, Qt::ControlModifier);
                ASSERT_NO_FATAL_FAILURE(TypeKeys(QString::fromLatin1(wrong)));
                road.AnswerNextDialog(QStringLiteral("OK"));
                ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
                ASSERT_EQ(w.Page(), 0) << "the start row " << wrong << " was taken";
            }
            ASSERT_NO_FATAL_FAILURE(FocusOn(row));
            QTest::keyClick(row, Qt::Key_A, Qt::ControlModifier);
            ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("2")));
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_EQ(w.Page(), 1);

            // Page 2: the semicolon ticked, as a click does.
            QCheckBox *semicolon = nullptr;
            for (QCheckBox *box : w.Wizard->findChildren<QCheckBox *>())
                if (box->text() == QLatin1String("Semicolon"))
                    semicolon = box;
            ASSERT_NE(semicolon, nullptr);
            QTest::mouseClick(semicolon, Qt::LeftButton, {}, QPoint(5, semicolon->height() / 2));
            Pause();
            ASSERT_TRUE(semicolon->isChecked());
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_EQ(w.Page(), 2);

            // Page 3: the date column clicked, then the date's separator
            // and sequence stepped through.
            QTableView *dates = w.Grid("DateGrid");
            ASSERT_NE(dates, nullptr);
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(dates, 0, 3));
            ASSERT_NO_FATAL_FAILURE(ExpectMarked(dates, 0, QStringLiteral("Date")));
            const auto datesMarked = [&] { ExpectMarked(dates, 0, QStringLiteral("Date")); };
            ASSERT_NO_FATAL_FAILURE(TWizardHands::StepThrough(w.List("CBoxDateSep"), datesMarked));
            ASSERT_NO_FATAL_FAILURE(TWizardHands::StepThrough(w.List("CBoxDateFormat"), datesMarked));
            // The file's dates: day, month, year with points.
            ASSERT_NO_FATAL_FAILURE(TWizardHands::Choose(w.List("CBoxDateSep"), QStringLiteral(".")));
            ASSERT_NO_FATAL_FAILURE(TWizardHands::Choose(w.List("CBoxDateFormat"), QStringLiteral("Day Month Year")));
            ASSERT_NO_FATAL_FAILURE(datesMarked());
            // Another column and back, by cell, header and double-click,
            // the last one far down the grid.
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickHeader(dates, 2));
            ASSERT_NO_FATAL_FAILURE(ExpectMarked(dates, 2, QStringLiteral("Date")));
            ASSERT_NO_FATAL_FAILURE(TWizardHands::DoubleClickCell(dates, 1, readings - 2));
            ASSERT_NO_FATAL_FAILURE(ExpectMarked(dates, 1, QStringLiteral("Date")));
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(dates, 0, readings - 1));
            ASSERT_NO_FATAL_FAILURE(datesMarked());
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_EQ(w.Page(), 3);

            // Page 4: the time column, a click on the date column (refused
            // with a beep), the decimal separator stepped through, then
            // back to the date page and forth again.
            QTableView *times = w.Grid("TimeStringGrid");
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(times, 1, 5));
            ASSERT_NO_FATAL_FAILURE(ExpectMarked(times, 1, QStringLiteral("Time")));
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(times, 0, 5));
            ASSERT_NO_FATAL_FAILURE(ExpectMarked(times, 1, QStringLiteral("Time")));
            const auto timesMarked = [&] { ExpectMarked(times, 1, QStringLiteral("Time")); };
            for (QComboBox *list : w.Wizard->findChildren<QComboBox *>()) {
                if (list->isVisible()) {
                    ASSERT_NO_FATAL_FAILURE(TWizardHands::StepThrough(list, timesMarked));
                }
            }
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("< Previous")));
            ASSERT_EQ(w.Page(), 2);
            ASSERT_NO_FATAL_FAILURE(datesMarked());
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(dates, 0, 0));
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_EQ(w.Page(), 3);
            ASSERT_NO_FATAL_FAILURE(timesMarked());
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_EQ(w.Page(), 4);

            // Page 5: the value column and every list of the page.
            QTableView *values = w.Grid("DataStringGrid");
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickHeader(values, 2));
            const QString label = values->model()->headerData(2, Qt::Horizontal).toString();
            EXPECT_NE(label, QStringLiteral("3"));
            const auto valuesMarked = [&] { ExpectMarked(values, 2, label); };
            ASSERT_NO_FATAL_FAILURE(valuesMarked());
            for (QComboBox *list : w.Wizard->findChildren<QComboBox *>()) {
                if (list->isVisible()) {
                    ASSERT_NO_FATAL_FAILURE(TWizardHands::StepThrough(list, valuesMarked));
                }
            }
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("< Previous")));
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_NO_FATAL_FAILURE(valuesMarked());
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_EQ(w.Page(), 5);
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Import")));
            walked = true;
        };
        walk();
        if (w.Wizard->isVisible())
            w.Wizard->reject();
    });
    // The count of the points read, then the water levels taken.
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.AnswerNextDialog(QStringLiteral("OK"));
    const size_t before = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileDataLoggerImport")));
    Pause();
    const auto &seen = road.Dialogs();
    EXPECT_TRUE(std::any_of(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end(), [&](const auto &d) {
        return d.Text.contains(QStringLiteral("%1 Data points imported").arg(readings));
    })) << "the import did not say it read every reading";
    ASSERT_TRUE(walked);
    // Every reading imported, 17 s apart.
    const TTest *test = road.Frame().Project->ActiveTest();
    ASSERT_NE(test, nullptr);
    int imported = 0;
    for (int i = 0; i < test->WaterlevelList()->Count(); ++i)
        if (const auto *series = test->WaterlevelList()->ItemAs<TDatalist>(i))
            imported = std::max(imported, series->Count());
    EXPECT_EQ(imported, readings);
}

// Logger files whose first line is a title, imported from row 1 as a user
// leaves the start row: the date page keeps Next grey with its reason while
// no date of the column reads in the chosen format; t = 0 is the first line
// that reads; a t = 0 that does not read, or a file of which no line reads
// whole, keeps Import grey with its reason shown.
TEST(LoggerWizardRoad, TitleLinesAndTextsThatDoNotReadAreNamedBeforeImport)
{
    struct Case {
        const char *Name;
        QByteArray Lines;     // after the title line
        int Readings;         // lines that read whole; 0: nothing imports
        const char *ReadyHint; // the reason shown on the last page
    };
    QByteArray readable;
    for (int i = 0; i < 50; ++i)
        readable += QStringLiteral("01.02.2020;10:%1:00;%2\r\n")
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(1.0 + i / 100.0, 0, 'f', 2)
                        .toUtf8();
    const Case cases[] = {
        {"readable", readable, 50, ""},
        {"no line whole", "01.02.2020;x;1.0\r\ny;10:00:00;1.1\r\n", 0, "No line from row 1 on reads"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        RoadWindow road;
        QTest::mouseClick(road.Window().PanelWelcome->BtnCreateNewProject, Qt::LeftButton);
        Pause();
        ASSERT_TRUE(road.Frame().ProjectOpen());
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
        const QString path = road.Folder() + QStringLiteral("/title.csv");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("date;time;value\r\n" + c.Lines);
        }
        road.AnswerNextFileDialog(path);
        bool walked = false;
        road.AnswerNextDialog([&](QWidget *dialog) {
            TWizardHands w{qobject_cast<QDialog *>(dialog)};
            ASSERT_NE(w.Wizard, nullptr);
            auto *hint = w.Wizard->findChild<QLabel *>(QStringLiteral("LblNextHint"));
            ASSERT_NE(hint, nullptr);
            const auto walk = [&] {
                // Row 1, the title line, is left as the start row.
                ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
                QCheckBox *semicolon = nullptr;
                for (QCheckBox *box : w.Wizard->findChildren<QCheckBox *>())
                    if (box->text() == QLatin1String("Semicolon"))
                        semicolon = box;
                ASSERT_NE(semicolon, nullptr);
                QTest::mouseClick(semicolon, Qt::LeftButton, {}, QPoint(5, semicolon->height() / 2));
                Pause();
                ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
                ASSERT_EQ(w.Page(), 2);

                // The date column with a separator that is not the file's:
                // no date reads, Next stays grey, and the hint says why.
                QTableView *dates = w.Grid("DateGrid");
                ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(dates, 0, 2));
                ASSERT_NO_FATAL_FAILURE(TWizardHands::Choose(w.List("CBoxDateSep"), QStringLiteral("-")));
                Pause();
                EXPECT_FALSE(w.Button(QStringLiteral("Next >"))->isEnabled()) << "no date reads, yet Next goes on";
                EXPECT_TRUE(hint->isVisible());
                for (const char *named : {"column 1", "\"-\"", "\"date\""})
                    EXPECT_TRUE(hint->text().contains(QString::fromUtf8(named)))
                        << named << " not in: " << hint->text().toStdString();
                ASSERT_NO_FATAL_FAILURE(TWizardHands::Choose(w.List("CBoxDateSep"), QStringLiteral(".")));
                ASSERT_NO_FATAL_FAILURE(
                    TWizardHands::Choose(w.List("CBoxDateFormat"), QStringLiteral("Day Month Year")));
                Pause();
                EXPECT_FALSE(hint->isVisible()) << hint->text().toStdString();
                ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
                ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(w.Grid("TimeStringGrid"), 1, 2));
                ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
                ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(w.Grid("DataStringGrid"), 2, 1));
                ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
                ASSERT_EQ(w.Page(), 5);

                QPushButton *import = w.Button(QStringLiteral("Import"));
                auto *zeroDate = w.Wizard->findChild<QLineEdit *>(QStringLiteral("ZeroDateEdit"));
                ASSERT_TRUE(import && zeroDate);
                if (c.Readings == 0) {
                    EXPECT_FALSE(import->isEnabled()) << "nothing reads, yet Import is offered";
                    EXPECT_TRUE(hint->isVisible());
                    EXPECT_TRUE(hint->text().contains(QString::fromUtf8(c.ReadyHint))) << hint->text().toStdString();
                    return;
                }
                // t = 0 from the first line that reads, not the title.
                const QString shown = zeroDate->text();
                EXPECT_FALSE(shown.isEmpty()) << "the t = 0 date is empty";
                ASSERT_TRUE(import->isEnabled()) << hint->text().toStdString();

                // Tab through the t = 0 fields changes nothing.
                auto *zeroTime = w.Wizard->findChild<QLineEdit *>(QStringLiteral("ZeroTimeEdit"));
                ASSERT_NE(zeroTime, nullptr);
                const QString shownTime = zeroTime->text();
                EXPECT_EQ(shownTime, QStringLiteral("10:00:00"));
                ASSERT_NO_FATAL_FAILURE(FocusOn(zeroDate));
                ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
                ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
                Pause();
                EXPECT_EQ(zeroDate->text(), shown);
                EXPECT_EQ(zeroTime->text(), shownTime);
                EXPECT_TRUE(import->isEnabled());

                // Texts that are no date or time keep Import grey, with the
                // reason; the text shown before reads again.
                const struct {
                    QLineEdit *Field;
                    const char *Typed;
                    QString Shown;
                } typings[] = {
                    {zeroDate, "abc", shown},       {zeroDate, "31.02.2020", shown},
                    {zeroDate, "2020-02-01", shown}, {zeroTime, "abc", shownTime},
                    {zeroTime, "25:00:00", shownTime},
                };
                for (const auto &t : typings) {
                    SCOPED_TRACE(t.Typed);
                    const bool reads = QByteArray(t.Typed) == "2020-02-01";
                    ASSERT_NO_FATAL_FAILURE(FocusOn(t.Field));
                    QTest::keyClick(t.Field, Qt::Key_A, Qt::ControlModifier);
                    ASSERT_NO_FATAL_FAILURE(TypeKeys(QString::fromLatin1(t.Typed)));
                    Pause();
                    EXPECT_EQ(import->isEnabled(), reads);
                    EXPECT_EQ(hint->isVisible(), !reads) << "Import grey without a reason";
                    if (!reads) {
                        EXPECT_TRUE(hint->text().contains(QString::fromLatin1(t.Typed))) << hint->text().toStdString();
                    }
                    ASSERT_NO_FATAL_FAILURE(FocusOn(t.Field));
                    QTest::keyClick(t.Field, Qt::Key_A, Qt::ControlModifier);
                    ASSERT_NO_FATAL_FAILURE(TypeKeys(t.Shown));
                    Pause();
                    EXPECT_FALSE(hint->isVisible()) << hint->text().toStdString();
                    EXPECT_TRUE(import->isEnabled());
                }
                ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Import")));
                walked = true;
            };
            walk();
            if (w.Wizard->isVisible())
                w.Wizard->reject();
        });
        if (c.Readings > 0) {
            road.AnswerNextDialog(QStringLiteral("OK"));
            road.AnswerNextDialog(QStringLiteral("OK"));
        }
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileDataLoggerImport")));
        Pause();
        const TTest *test = road.Frame().Project->ActiveTest();
        ASSERT_NE(test, nullptr);
        int imported = 0;
        for (int i = 0; i < test->WaterlevelList()->Count(); ++i)
            if (const auto *series = test->WaterlevelList()->ItemAs<TDatalist>(i))
                imported = std::max(imported, series->Count());
        EXPECT_EQ(imported, c.Readings);
        EXPECT_EQ(walked, c.Readings > 0);
    }
}

// A first pass with the wrong columns: on page 4 a temperature column, on
// page 5 the levels with a decimal point for their commas. Next stays grey
// on both with a hint that names the column, the form and the first text.
// A column whose time reads only on a line without a date lets the pass
// reach page 6 with no t = 0; Back, the right time column, and page 6
// proposes t = 0 from the first line that reads, as a first pass does.
TEST(LoggerWizardRoad, ColumnsThatDoNotReadHoldNextAndTimeZeroFollowsTheColumnsChosenAfterBack)
{
    RoadWindow road;
    QTest::mouseClick(road.Window().PanelWelcome->BtnCreateNewProject, Qt::LeftButton);
    Pause();
    ASSERT_TRUE(road.Frame().ProjectOpen());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    const QString path = road.Folder() + QStringLiteral("/temperature.csv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("date;time;temp;note;level\r\n"
                   "01.02.2020;10:00:00;25,50 C;x;1,25\r\n"
                   "01.02.2020;10:00:17;25,75 C;x;1,50\r\n"
                   "restart;-;26,00 C;11:00:00;1,75\r\n"
                   "01.02.2020;10:00:34;26,25 C;x;2,00\r\n");
    }
    road.AnswerNextFileDialog(path);
    bool walked = false;
    road.AnswerNextDialog([&](QWidget *dialog) {
        TWizardHands w{qobject_cast<QDialog *>(dialog)};
        ASSERT_NE(w.Wizard, nullptr);
        auto *hint = w.Wizard->findChild<QLabel *>(QStringLiteral("LblNextHint"));
        ASSERT_NE(hint, nullptr);
        QPushButton *next = w.Button(QStringLiteral("Next >"));
        ASSERT_NE(next, nullptr);
        const auto expectHeld = [&](std::initializer_list<const char *> named) {
            EXPECT_FALSE(next->isEnabled()) << "no cell reads, yet Next goes on (page " << w.Page() << ")";
            EXPECT_TRUE(hint->isVisible()) << "Next grey without a reason";
            for (const char *n : named)
                EXPECT_TRUE(hint->text().contains(QString::fromUtf8(n))) << n << " not in: " << hint->text().toStdString();
        };
        const auto walk = [&] {
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            for (QCheckBox *box : w.Wizard->findChildren<QCheckBox *>())
                if (box->text() == QLatin1String("Semicolon"))
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            Pause();
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(w.Grid("DateGrid"), 0, 1));
            ASSERT_NO_FATAL_FAILURE(TWizardHands::Choose(w.List("CBoxDateFormat"), QStringLiteral("Day Month Year")));
            ASSERT_NO_FATAL_FAILURE(TWizardHands::Choose(w.List("CBoxDateSep"), QStringLiteral(".")));
            Pause();
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_EQ(w.Page(), 3);

            // Page 4: the temperature column is no time of day.
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(w.Grid("TimeStringGrid"), 2, 1));
            expectHeld({"column 3", "hh", "\"temp\""});
            QTest::mouseClick(next, Qt::LeftButton);
            Pause();
            ASSERT_EQ(w.Page(), 3);
            // The note column reads as a time on one line only, one whose
            // date does not read: Next goes on.
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(w.Grid("TimeStringGrid"), 3, 1));
            EXPECT_FALSE(hint->isVisible()) << hint->text().toStdString();
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));

            // Page 5: the levels with a decimal point for their commas.
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(w.Grid("DataStringGrid"), 4, 1));
            ASSERT_NO_FATAL_FAILURE(TWizardHands::Choose(w.List("CBoxDecimalSep2"), QStringLiteral(".")));
            Pause();
            expectHeld({"column 5", "\".\"", "\"level\""});
            ASSERT_NO_FATAL_FAILURE(TWizardHands::Choose(w.List("CBoxDecimalSep2"), QStringLiteral(",")));
            Pause();
            EXPECT_FALSE(hint->isVisible()) << hint->text().toStdString();
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_EQ(w.Page(), 5);

            // No line reads whole: no t = 0, Import grey.
            auto *zeroDate = w.Wizard->findChild<QLineEdit *>(QStringLiteral("ZeroDateEdit"));
            auto *zeroTime = w.Wizard->findChild<QLineEdit *>(QStringLiteral("ZeroTimeEdit"));
            QPushButton *import = w.Button(QStringLiteral("Import"));
            ASSERT_TRUE(zeroDate && zeroTime && import);
            EXPECT_FALSE(import->isEnabled());

            // Back to page 4, the time column, and on to page 6 again.
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("< Previous")));
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("< Previous")));
            ASSERT_EQ(w.Page(), 3);
            ASSERT_NO_FATAL_FAILURE(TWizardHands::ClickCell(w.Grid("TimeStringGrid"), 1, 1));
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Next >")));
            ASSERT_EQ(w.Page(), 5);
            EXPECT_EQ(zeroTime->text(), QStringLiteral("10:00:00"));
            EXPECT_TRUE(zeroDate->text().contains(QStringLiteral("2020"))) << zeroDate->text().toStdString();
            ASSERT_TRUE(import->isEnabled()) << hint->text().toStdString();
            ASSERT_NO_FATAL_FAILURE(w.Click(QStringLiteral("Import")));
            walked = true;
        };
        walk();
        if (w.Wizard->isVisible())
            w.Wizard->reject();
    });
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileDataLoggerImport")));
    Pause();
    EXPECT_TRUE(walked);
    const TTest *test = road.Frame().Project->ActiveTest();
    ASSERT_NE(test, nullptr);
    int imported = 0;
    for (int i = 0; i < test->WaterlevelList()->Count(); ++i)
        if (const auto *series = test->WaterlevelList()->ItemAs<TDatalist>(i))
            imported = std::max(imported, series->Count());
    EXPECT_EQ(imported, 3);
}
