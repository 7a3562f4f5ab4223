// Values typed into the data pages as a hydrogeologist types them in the
// real window: a value that does not read is refused with a message and
// never costs a measurement, Tab moves on to the next cell, the Lugeon
// page asks before fewer steps drop readings, and the test date takes a
// typed day.
#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

#include <cmath>
#include <utility>
#include <vector>

#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "app/language.h"
#include "chart/vx_chart.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "datapages/discharge_page.h"
#include "datapages/lugeon_page.h"
#include "datapages/project_test_page.h"
#include "datapages/test_page_logic.h"
#include "datapages/waterlevel_page.h"
#include "datapages/wells_grid.h"
#include "model/data_series.h"
#include "model/project.h"
#include "model/water_level.h"
#include "model/well.h"
#include "support/grid_typing.h"
#include "support/paint_counter.h"
#include "support/translations_found.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

Points SeriesPoints(const TDatalist &series)
{
    Points out;
    for (int i = 0; i < series.Count(); ++i)
        out.emplace_back(series.Point(i)->X(), series.Point(i)->Y());
    return out;
}

// The readings and pressures of a Lugeon test, step by step.
std::vector<std::vector<double>> LugeonValues(const TLugeonTest &test)
{
    std::vector<std::vector<double>> out;
    for (int i = 0; i < test.NumPressureSteps(); ++i) {
        const TPressureStepData *step = test.GetPressureStep(i);
        std::vector<double> values{step->Pressure()};
        for (int j = 0; j < step->NumberOfReadings(); ++j)
            values.push_back(step->GetFlowMeterValue(j));
        out.push_back(values);
    }
    return out;
}

// Equal, also where both are missing.
bool SameValues(const std::vector<std::vector<double>> &a, const std::vector<std::vector<double>> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (size_t j = 0; j < a[i].size(); ++j)
            if (a[i][j] != b[i][j] && !(std::isnan(a[i][j]) && std::isnan(b[i][j])))
                return false;
    }
    return true;
}

// The texts typed that are no number: letters, a letter before digits, a
// decimal comma where the decimal separator is a point, and a value too
// large to compute with.
const QString NoNumbers[] = {QStringLiteral("abc"), QStringLiteral("x1"), QStringLiteral("0,25"),
                             QStringLiteral("1e300")};

class TypedValuesRoad : public ::testing::Test {
protected:
    // The water-level page of the example pumping test in the view of
    // levels below the measuring point, its first series shown.
    void ShowLevels()
    {
        ASSERT_NO_FATAL_FAILURE(ShowFirstSeriesOfLevels(Road));
        ASSERT_NE(Series(), nullptr);
        ASSERT_FALSE(std::isnan(Series()->StaticWaterlevel()));
    }
    TTimeWaterlevel *Series() { return Road.Window().PageWL->ActiveWaterlevelList(); }

    // Leaves the page for the test page and comes back.
    void LeaveAndReturn(TMainPage page)
    {
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::PT));
        ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
    }

    // Types text into a cell, expecting a message that names it and the
    // field; the message is answered with OK.
    void TypeRefused(TDataGrid *grid, int col, int row, const QString &text, const QString &field)
    {
        const size_t seen = Road.Dialogs().size();
        Road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, col, row, text));
        ASSERT_EQ(Road.Dialogs().size(), seen + 1) << "no message refused " << text.toStdString();
        const QString said = Road.Dialogs().back().Text;
        EXPECT_TRUE(said.contains(text) && said.contains(field))
            << said.toStdString() << " names neither " << text.toStdString() << " nor " << field.toStdString();
    }

    void TearDown() override
    {
        if (Road.Frame().IsChanged)
            Road.AnswerNextDialog(QStringLiteral("No"));
    }

    RoadWindow Road;
};

} // namespace

// A time or level that does not read is refused with a message naming it
// and its column; the cell shows the stored value again, and every point,
// its drawdown and its neighbours' are still there after the page was left.
TEST_F(TypedValuesRoad, TheWaterLevelGridRefusesWhatDoesNotReadAndKeepsEveryPoint)
{
    ASSERT_NO_FATAL_FAILURE(ShowLevels());
    TDataGrid *grid = Road.Window().PageWL->GridWaterlevels;
    const TDataGridModel &cells = grid->Grid();
    ASSERT_GE(Series()->Count(), 3);
    const Points before = SeriesPoints(*Series());
    const QStringList row2{cells.Cells(1, 2), cells.Cells(2, 2), cells.Cells(3, 2)};
    const QString drawdown3 = cells.Cells(3, 3);
    for (int col : {1, 2})
        for (const QString &typed : NoNumbers) {
            SCOPED_TRACE(typed.toStdString() + " in column " + std::to_string(col));
            ASSERT_NO_FATAL_FAILURE(TypeRefused(grid, col, 2, typed, cells.Cells(col, 0)));
            EXPECT_EQ(SeriesPoints(*Series()), before);
            EXPECT_EQ((QStringList{cells.Cells(1, 2), cells.Cells(2, 2), cells.Cells(3, 2)}), row2);
            EXPECT_EQ(cells.Cells(3, 3), drawdown3);
        }
    ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(TMainPage::WL));
    EXPECT_EQ(SeriesPoints(*Series()), before);
    EXPECT_EQ(grid->Grid().Cells(2, 2), row2[1]);
}

// "Time Tab level Enter" in the first empty row adds the measurement.
TEST_F(TypedValuesRoad, TabMovesFromTheTimeToTheLevelOfANewRow)
{
    ASSERT_NO_FATAL_FAILURE(ShowLevels());
    TDataGrid *grid = Road.Window().PageWL->GridWaterlevels;
    const int count = Series()->Count();
    const int empty = count + 1;
    ASSERT_EQ(grid->Grid().Objects(0, empty), nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 1, empty, QStringLiteral("5000"), Qt::Key_Tab));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), empty);
    ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("0.5")));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
    ASSERT_EQ(Series()->Count(), count + 1);
    EXPECT_EQ(Series()->Point(count)->X(), 5000);
    EXPECT_EQ(Series()->Point(count)->Y(), 0.5);
}

// The discharge grid of the step test: a rate that does not read is
// refused and the steps stay; Tab moves from a time to its rate.
TEST_F(TypedValuesRoad, TheDischargeGridRefusesWhatDoesNotReadAndTabMovesToTheRate)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Discharge));
    TDataGrid *grid = Road.Window().PageDischarge->GridDischarge;
    ASSERT_TRUE(grid->isEnabled()) << "the example pumps at a variable rate";
    TTimeDischarge *series = Road.Window().PageDischarge->ActiveDischargeList();
    ASSERT_NE(series, nullptr);
    ASSERT_GE(series->Count(), 2);
    const Points before = SeriesPoints(*series);
    for (const QString &typed : NoNumbers) {
        SCOPED_TRACE(typed.toStdString());
        ASSERT_NO_FATAL_FAILURE(TypeRefused(grid, 2, 1, typed, grid->Grid().Cells(2, 0)));
        EXPECT_EQ(SeriesPoints(*series), before);
    }
    ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(TMainPage::Discharge));
    series = Road.Window().PageDischarge->ActiveDischargeList();
    EXPECT_EQ(SeriesPoints(*series), before);

    const int empty = series->Count() + 1;
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 1, empty, QStringLiteral("100000"), Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("7")));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
    ASSERT_EQ(series->Count(), static_cast<int>(before.size()) + 1);
    EXPECT_EQ(series->Point(series->Count() - 1)->X(), 100000);
    EXPECT_EQ(series->Point(series->Count() - 1)->Y(), 7);
}

// The Lugeon grid: a reading or pressure that does not read is refused
// and the test keeps its values; an emptied reading is missing.
TEST_F(TypedValuesRoad, TheLugeonGridRefusesWhatDoesNotRead)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::WDTest));
    TLugeonTest *test = Road.Frame().Project->ActiveLT();
    ASSERT_NE(test, nullptr);
    TDataGrid *grid = Road.Window().PageWDTest->GridData;
    const auto before = LugeonValues(*test);
    const QString reading = grid->Grid().Cells(2, 2);
    ASSERT_FALSE(reading.isEmpty());
    for (const auto &[col, field] : {std::pair{2, QStringLiteral("Step 1, reading 1")},
                                     std::pair{1, QStringLiteral("Step 1, pressure")}})
        for (const QString &typed : NoNumbers) {
            SCOPED_TRACE(typed.toStdString() + " in column " + std::to_string(col));
            ASSERT_NO_FATAL_FAILURE(TypeRefused(grid, col, 2, typed, field));
            EXPECT_TRUE(SameValues(LugeonValues(*test), before));
        }
    EXPECT_EQ(grid->Grid().Cells(2, 2), reading);
    ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(TMainPage::WDTest));
    EXPECT_TRUE(SameValues(LugeonValues(*test), before));

    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(2, 2);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete));
    EXPECT_TRUE(std::isnan(test->GetPressureStep(0)->GetFlowMeterValue(0)));
}

// Fewer pressure steps drop the readings of the last steps only after the
// user's Yes: Cancel keeps steps and count; Yes drops them, and the
// interpretation chosen with a button is written from the steps that remain.
TEST_F(TypedValuesRoad, FewerLugeonStepsAskFirstAndTheInterpretationFollows)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::WDTest));
    TLugeonTest *test = Road.Frame().Project->ActiveLT();
    TLugeonPage *page = Road.Window().PageWDTest;
    ASSERT_EQ(test->NumPressureSteps(), 5);
    const auto before = LugeonValues(*test);
    ASSERT_FALSE(std::isnan(before[4][1])) << "the last step holds readings";
    // "Void Filling" quotes the last step.
    QToolButton *voidFilling = nullptr;
    for (auto *button : page->findChildren<QToolButton *>(QStringLiteral("BtnLugeonInterpretation")))
        if (button->text() == QStringLiteral("Void Filling") && button->isVisible())
            voidFilling = button;
    ASSERT_NE(voidFilling, nullptr);
    QTest::mouseClick(voidFilling, Qt::LeftButton);
    RoadWindow::Idle();
    const QString quotedStep5 = test->Comment();
    ASSERT_FALSE(quotedStep5.isEmpty());

    const auto typeSteps = [&](const QString &answer) {
        Road.AnswerNextDialog(answer);
        FocusOn(page->SpinEditNumSteps);
        page->SpinEditNumSteps->selectAll();
        TypeKeys(QStringLiteral("3"));
        PressKey(Qt::Key_Return);
    };
    ASSERT_NO_FATAL_FAILURE(typeSteps(QStringLiteral("Cancel")));
    ASSERT_FALSE(Road.Dialogs().empty());
    EXPECT_TRUE(Road.Dialogs().back().Text.contains(QStringLiteral("steps 4 to 5")))
        << Road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(test->NumPressureSteps(), 5);
    EXPECT_EQ(page->SpinEditNumSteps->value(), 5);
    EXPECT_TRUE(SameValues(LugeonValues(*test), before));
    EXPECT_EQ(test->Comment(), quotedStep5);

    ASSERT_NO_FATAL_FAILURE(typeSteps(QStringLiteral("Yes")));
    EXPECT_EQ(test->NumPressureSteps(), 3);
    EXPECT_EQ(page->GridData->Grid().RowCountAll(), 3 + 3);
    EXPECT_NE(test->Comment(), quotedStep5);
    EXPECT_EQ(test->Comment(), test->GetInterpretationString(4));
    EXPECT_EQ(page->MemoLugeonTestInterpretation->toPlainText(),
              QString(test->Comment()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Letters typed as a well's X are refused with a message naming the well
// and the column, and the well keeps its X; an emptied X is missing.
TEST_F(TypedValuesRoad, TheWellsGridRefusesLettersAsCoordinates)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    auto *grid = Road.Find<TDataGrid>(QStringLiteral("GridWells"));
    ASSERT_NE(grid, nullptr);
    TWell *well = Road.Frame().Project->Well(0);
    ASSERT_EQ(grid->Grid().Cells(WellsCol::Name, 1), well->Name());
    const double x = well->X();
    const QString shown = grid->Grid().Cells(WellsCol::X, 1);
    ASSERT_FALSE(std::isnan(x));
    ASSERT_NO_FATAL_FAILURE(TypeRefused(grid, WellsCol::X, 1, QStringLiteral("abc"), well->Name()));
    EXPECT_TRUE(Road.Dialogs().back().Text.contains(grid->Grid().Cells(WellsCol::X, 0)))
        << Road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(well->X(), x);
    EXPECT_EQ(grid->Grid().Cells(WellsCol::X, 1), shown);

    // The cell's editor emptied: X becomes missing, without a message.
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(WellsCol::X, 1);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_F2));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_A, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Backspace));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
    EXPECT_TRUE(std::isnan(well->X()));
    EXPECT_EQ(Road.Dialogs().size(), 1u);
}

// The test's start in the German interface: the date shown as
// "14.05.2024", every part of date and time typeable after a click into it,
// and an impossible date refused with a message.
TEST(TypedDateRoad, TheTestDateTakesATypedDayAndRefusesAnImpossibleDate)
{
        TTranslationsFound found;
    RoadWindow Road;
    for (QAction *item : Road.Window().Language1->actions())
        if (item->data().toString() == QStringLiteral("de"))
            item->trigger();
    ASSERT_EQ(Languages().Current(), QStringLiteral("de"));
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    TTest *test = Road.Frame().Project->ActiveTest();
    QDateEdit *date = Road.Window().PagePT->DateTimePT;
    EXPECT_EQ(date->displayFormat(), QStringLiteral("dd.MM.yyyy"));

    // A click into the day, then the whole date, as a German user types it.
    const auto typeDate = [&](const QString &text, bool selectAll = false, Qt::Key finish = Qt::Key_Return) {
        FocusOn(date);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QLineEdit *field = date->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        const int x = field->contentsRect().left() + 2 + field->fontMetrics().horizontalAdvance(QStringLiteral("1"));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
        RoadWindow::Idle();
        if (selectAll)
            PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeKeys(text);
        PressKey(finish);
        RoadWindow::Idle();
    };
    ASSERT_NO_FATAL_FAILURE(typeDate(QStringLiteral("14.05.2024")));
    EXPECT_EQ(DateOfDateTime(test->Date()), QDate(2024, 5, 14));
    EXPECT_EQ(date->text(), QStringLiteral("14.05.2024"));

    // The day alone: its digits replace the day.
    ASSERT_NO_FATAL_FAILURE(typeDate(QStringLiteral("21")));
    EXPECT_EQ(DateOfDateTime(test->Date()), QDate(2024, 5, 21));
    EXPECT_EQ(date->text(), QStringLiteral("21.05.2024"));

    Road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(typeDate(QStringLiteral("31.02.2020")));
    ASSERT_FALSE(Road.Dialogs().empty());
    EXPECT_TRUE(Road.Dialogs().back().Text.contains(QStringLiteral("31.02.2020")))
        << Road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(DateOfDateTime(test->Date()), QDate(2024, 5, 21));
    EXPECT_EQ(date->text(), QStringLiteral("21.05.2024"));

    // The same over the whole text and Tab: the month and year the edit
    // takes part by part on the way are not held either, and the message
    // names the date from before the typing.
    for (const Qt::Key finish : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(finish == Qt::Key_Tab ? "Tab" : "Return");
        const size_t dialogs = Road.Dialogs().size();
        Road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(typeDate(QStringLiteral("31.02.2020"), true, finish));
        ASSERT_EQ(Road.Dialogs().size(), dialogs + 1);
        EXPECT_TRUE(Road.Dialogs().back().Text.contains(QStringLiteral("21.05.2024")))
            << Road.Dialogs().back().Text.toStdString();
        EXPECT_EQ(DateOfDateTime(test->Date()), QDate(2024, 5, 21));
        EXPECT_EQ(date->text(), QStringLiteral("21.05.2024"));
    }

    // The hour of the start, typed after a click into it.
    QTimeEdit *time = Road.Window().PagePT->TimePicker;
    ASSERT_NO_FATAL_FAILURE(FocusOn(time));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QLineEdit *hours = time->findChild<QLineEdit *>();
    ASSERT_NE(hours, nullptr);
    QTest::mouseClick(hours, Qt::LeftButton, {},
                      QPoint(hours->contentsRect().left() + 2 + hours->fontMetrics().horizontalAdvance(QStringLiteral("1")),
                             hours->height() / 2));
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("07")));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
    EXPECT_EQ(TimeOfDateTime(test->Date()).hour(), 7);
    EXPECT_EQ(DateOfDateTime(test->Date()), QDate(2024, 5, 21));
    Road.AnswerNextDialog(QStringLiteral("Nein"));
}

// A whole date typed into the English test date in another form, over the
// day after a click into it or over the whole text, and Tab: the date is
// taken whole (year-month-day reads) or refused with a message that names
// it, never a different date and never nothing without a word.
TEST(TypedDateRoad, ADateTypedInAnotherFormIsTakenWholeOrRefusedWithAMessage)
{
    RoadWindow Road;
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    TTest *test = Road.Frame().Project->ActiveTest();
    QDateEdit *date = Road.Window().PagePT->DateTimePT;
    const struct {
        const char *Text;
        bool SelectAll;
        QDate Taken; // null: refused
    } cases[] = {
        {"2024-05-14", false, QDate(2024, 5, 14)},
        {"2023-06-15", true, QDate(2023, 6, 15)},
        {"31.02.2020", true, QDate()},
        {"31.02.2020", false, QDate()},
        {"16.07.2022", true, QDate(2022, 7, 16)},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.Text);
        SCOPED_TRACE(text.toStdString() + (c.SelectAll ? " over all" : " over the day"));
        const QDate before = DateOfDateTime(test->Date());
        ASSERT_NO_FATAL_FAILURE(FocusOn(date));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QLineEdit *field = date->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        const int x = field->contentsRect().left() + 2 + field->fontMetrics().horizontalAdvance(QStringLiteral("1"));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
        RoadWindow::Idle();
        if (c.SelectAll) {
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_A, Qt::ControlModifier));
        }
        const size_t dialogs = Road.Dialogs().size();
        if (!c.Taken.isValid())
            Road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(TypeKeys(text));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
        RoadWindow::Idle();
        if (c.Taken.isValid()) {
            EXPECT_EQ(Road.Dialogs().size(), dialogs) << Road.Dialogs().back().Text.toStdString();
            EXPECT_EQ(DateOfDateTime(test->Date()), c.Taken);
        } else {
            ASSERT_EQ(Road.Dialogs().size(), dialogs + 1) << "refused without a word";
            EXPECT_TRUE(Road.Dialogs().back().Text.contains(text)) << Road.Dialogs().back().Text.toStdString();
            EXPECT_EQ(DateOfDateTime(test->Date()), before);
        }
        EXPECT_EQ(date->date(), DateOfDateTime(test->Date())) << date->text().toStdString();
    }
}

// A constant rate too large to compute with says so when the page is left.
TEST_F(TypedValuesRoad, AConstantRateOutOfRangeSaysItIsOutOfRange)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Discharge));
    TDischargePage *page = Road.Window().PageDischarge;
    QTest::mouseClick(page->RBConstantRate, Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_TRUE(page->EditConstantRate->isEnabled());
    ASSERT_NO_FATAL_FAILURE(FocusOn(page->EditConstantRate));
    page->EditConstantRate->selectAll();
    ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("1e300")));
    const size_t seen = Road.Dialogs().size();
    Road.AnswerNextDialog(QStringLiteral("OK"));
    QTabBar *bar = Road.Window().PageControlMain->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(static_cast<int>(TMainPage::WL)).center());
    RoadWindow::Idle();
    ASSERT_GT(Road.Dialogs().size(), seen);
    const QString said = Road.Dialogs()[seen].Text;
    EXPECT_TRUE(said.contains(QStringLiteral("1e300")) && said.contains(QStringLiteral("too large")))
        << said.toStdString();
}

namespace {

// Selects the cell's text and types text key by key, then Tab.
void RetypeField(QLineEdit *edit, const QString &text)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeys(text));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
}

// Opens the list of a cell with a double click and picks the item.
void ChooseInCell(TDataGrid *grid, int col, int row, const QString &item)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->scrollTo(grid->Grid().IndexOf(col, row));
    const QPoint centre = grid->visualRect(grid->Grid().IndexOf(col, row)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    RoadWindow::Idle();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    RoadWindow::Idle();
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr) << "no list opened in " << col << "," << row << ": "
                              << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                              : "no focus");
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
    QTest::keyClick(combo, Qt::Key_Return);
    RoadWindow::Idle();
}

} // namespace

// The test interval's top lies above its bottom: a top at or below the
// bottom, a bottom at or above the top and letters are refused with a
// message naming the field, the test keeps its interval and the edits show
// it; a top within the interval is taken.
TEST_F(TypedValuesRoad, TheLugeonIntervalKeepsItsTopAboveItsBottom)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::PT));
    TLugeonTest *test = Road.Frame().Project->ActiveLT();
    ASSERT_NE(test, nullptr);
    auto *top = Road.Find<QLineEdit>(QStringLiteral("EdtTop"));
    auto *bottom = Road.Find<QLineEdit>(QStringLiteral("EdtBottom"));
    ASSERT_TRUE(top && bottom);
    const double topValue = test->IntervalTop(), bottomValue = test->IntervalBottom();
    ASSERT_LT(topValue, bottomValue);
    const QString topText = top->text(), bottomText = bottom->text();
    const struct {
        QLineEdit *Edit;
        QString Typed;
        QString Field;
    } refused[] = {{top, QString::number(bottomValue + 5), QStringLiteral("Top")},
                   {top, QString::number(bottomValue), QStringLiteral("Top")},
                   {top, QStringLiteral("abc"), QStringLiteral("Top")},
                   {bottom, QString::number(topValue - 1), QStringLiteral("Bottom")}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.Field.toStdString() + " " + c.Typed.toStdString());
        const size_t seen = Road.Dialogs().size();
        Road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(RetypeField(c.Edit, c.Typed));
        ASSERT_EQ(Road.Dialogs().size(), seen + 1) << "no message";
        const QString said = Road.Dialogs().back().Text;
        EXPECT_TRUE(said.contains(c.Field) && said.contains(c.Typed)) << said.toStdString();
        EXPECT_EQ(test->IntervalTop(), topValue);
        EXPECT_EQ(test->IntervalBottom(), bottomValue);
        EXPECT_EQ(top->text(), topText);
        EXPECT_EQ(bottom->text(), bottomText);
        EXPECT_GT(test->IntervalLength(), 0);
    }
    ASSERT_NO_FATAL_FAILURE(RetypeField(top, QString::number(topValue + 1)));
    EXPECT_EQ(test->IntervalTop(), topValue + 1);
    ASSERT_NO_FATAL_FAILURE(LeaveAndReturn(TMainPage::PT));
    EXPECT_EQ(top->text().toDouble(), topValue + 1);
}

// The step test's pumping well made an observation well: the question
// names the well and its discharge values; Cancel keeps well type and
// steps, Yes drops the steps.
TEST_F(TypedValuesRoad, APumpingWellLosesItsStepsOnlyAfterTheQuestion)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::PT));
    auto *pt = dynamic_cast<TPumptest *>(Road.Frame().Project->ActiveTest());
    ASSERT_NE(pt, nullptr);
    auto *grid = Road.Find<TDataGrid>(QStringLiteral("GridWells"));
    ASSERT_NE(grid, nullptr);
    int row = -1;
    for (int r = 1; r < grid->Grid().RowCountAll() && row < 0; ++r)
        if (grid->Grid().Cells(WellsCol::Type, r) == QStringLiteral("Pumping Well"))
            row = r;
    ASSERT_GT(row, 0);
    const QString well = grid->Grid().Cells(WellsCol::Name, row);
    ASSERT_EQ(pt->DischargeList()->Count(), 1);
    const int steps = pt->DischargeSeries(0)->Count();
    ASSERT_GT(steps, 0);

    Road.AnswerNextDialog(QStringLiteral("Cancel"));
    ASSERT_NO_FATAL_FAILURE(ChooseInCell(grid, WellsCol::Type, row, QStringLiteral("Observation Well")));
    ASSERT_FALSE(Road.Dialogs().empty()) << "no question";
    const QString asked = Road.Dialogs().back().Text;
    EXPECT_TRUE(asked.contains(well) && asked.contains(QString::number(steps))) << asked.toStdString();
    ASSERT_EQ(pt->DischargeList()->Count(), 1);
    EXPECT_EQ(pt->DischargeSeries(0)->Count(), steps);
    EXPECT_EQ(grid->Grid().Cells(WellsCol::Type, row), QStringLiteral("Pumping Well"));

    Road.AnswerNextDialog(QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(ChooseInCell(grid, WellsCol::Type, row, QStringLiteral("Observation Well")));
    EXPECT_EQ(pt->DischargeList()->Count(), 0);
    EXPECT_EQ(grid->Grid().Cells(WellsCol::Type, row), QStringLiteral("Observation Well"));
}

// The water-level chart follows a typed static level at once, and a
// series without levels is drawn on a new chart's axes, not on those of
// the project shown before.
TEST_F(TypedValuesRoad, TheWaterLevelChartFollowsTheStaticLevelAndTheProjectShown)
{
    ASSERT_NO_FATAL_FAILURE(ShowLevels());
    TWaterlevelPage *page = Road.Window().PageWL;
    const double level = Series()->StaticWaterlevel() + 1;
    PaintCounter paints(page->VXChartWaterlevel->PaintBox());
    ASSERT_NO_FATAL_FAILURE(RetypeField(page->EditStaticWL, QString::number(level)));
    EXPECT_EQ(Series()->StaticWaterlevel(), level);
    EXPECT_GT(paints.Paints, 0) << "the chart still draws the drawdowns of the old level";
    EXPECT_EQ(Series()->MTX()(0, 2), Series()->Point(0)->Y() - level);
    EXPECT_GT(page->VXChartWaterlevel->Chart().BottomAxis().Max(), 10);

    // Another project, whose test has no water levels (the step test keeps
    // its levels with the discharge): its pumping well is listed without a
    // series, and the chart shows no levels.
    ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::WL));
    ASSERT_EQ(Series(), nullptr);
    ASSERT_EQ(page->LBWaterlevels->count(), 1);
    TVXChart &chart = page->VXChartWaterlevel->Chart();
    EXPECT_EQ(chart.BottomAxis().Min(), 0);
    EXPECT_EQ(chart.BottomAxis().Max(), 10);
    EXPECT_EQ(chart.LeftAxis().Max(), 10);
}

// A constant rate of 788 typed key by key is taken; letters are refused and
// leave it. Rates typed while the rate was variable leave it stored: back
// to "Constant", the field, the chart and the average show it at once.
TEST_F(TypedValuesRoad, TheConstantRateIsKeptAndShowsAgainAfterVariableRates)
{
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::Discharge));
    TDischargePage *page = Road.Window().PageDischarge;
    TTimeDischarge *series = page->ActiveDischargeList();
    ASSERT_NE(series, nullptr);
    QTest::mouseClick(page->RBConstantRate, Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(RetypeField(page->EditConstantRate, QStringLiteral("788")));
    EXPECT_EQ(series->ConstantRate(), 788);
    Road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(RetypeField(page->EditConstantRate, QStringLiteral("abc")));
    EXPECT_EQ(series->ConstantRate(), 788);
    EXPECT_EQ(page->EditConstantRate->text(), QStringLiteral("788"));

    // On the button's circle: the button spans the group's width.
    QTest::mouseClick(page->RBVariableRate, Qt::LeftButton, {}, QPoint(8, page->RBVariableRate->height() / 2));
    RoadWindow::Idle();
    ASSERT_GT(series->Count(), 0);
    ASSERT_FALSE(series->Constant());
    ASSERT_TRUE(page->GridDischarge->isEnabled());
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(page->GridDischarge, 2, 1, QStringLiteral("25")));
    ASSERT_EQ(series->Point(0)->Y(), 25);
    PaintCounter paints(page->VXChartDischarge->PaintBox());
    QTest::mouseClick(page->RBConstantRate, Qt::LeftButton);
    RoadWindow::Idle();
    EXPECT_EQ(series->ConstantRate(), 788);
    EXPECT_EQ(page->EditConstantRate->text(), QStringLiteral("788"));
    EXPECT_GT(paints.Paints, 0);
    EXPECT_GE(page->VXChartDischarge->Chart().LeftAxis().Max(), 788);
    EXPECT_FALSE(page->LblAverageRate->text().contains(QStringLiteral("N/A")))
        << page->LblAverageRate->text().toStdString();
}
