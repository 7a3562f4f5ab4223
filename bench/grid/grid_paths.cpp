// The grid paths over all rows, in the main window as the program builds it
// (offscreen): rows of time and level pasted into the water-level grid and
// into the discharge grid of the leaky example (100,000 and 1,000,000
// rows), and on a million pasted rows Delete All, Select All with Copy,
// leaving the water-level page and coming back to it; wells pasted onto the
// wells grid's "create a new well" link (10,000 and 100,000), Select All
// with Copy over them, leaving the test page with them, deleting them all
// by Edit > Delete and pasting a column of roles onto them; the discharge
// page left after a paste, its one question answered as a user would.
// Each figure runs from the user's act until the window has nothing left to
// do (the grid filled again, the charts drawn), as the user waits for it.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "app/command_line.h"
#include "app/form_main.h"
#include "app/main_frame.h"
#include "app/startup.h"
#include "controls/data_grid.h"
#include "controls/guarded_tabs.h"
#include "datapages/discharge_page.h"
#include "datapages/project_test_page.h"
#include "datapages/wells_grid.h"
#include "datapages/wells_grid_view.h"
#include "datapages/waterlevel_page.h"
#include "model/preferences.h"
#include "model/project.h"
#include "platform/prompts.h"

namespace {

void Idle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The main window with the leaky example open, built once.
TFormMain &Window()
{
    static QTemporaryDir folder;
    static std::unique_ptr<TMainWindowSession> session = [] {
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            qputenv(variable, QFile::encodeName(folder.filePath(QString::fromLatin1(variable))));
        SetUserSettingsFile(folder.filePath(QStringLiteral("settings.ini")));
        SetMachineSettingsFile(folder.filePath(QStringLiteral("machine.ini")));
        InitialiseUnits();
        InitPreferences();
        auto s = std::make_unique<TMainWindowSession>();
        s->Window().resize(1089, 739);
        s->Window().show();
        Idle();
        s->Window().Frame().RunCommand(EvaluateCommandLine(
            {QDir(QStringLiteral(RAVELIN_SOURCE_DIR "/resources/examples")).filePath("leaky_aquifer.rvn")}));
        Idle();
        if (!s->Window().Frame().ProjectOpen())
            std::fprintf(stderr, "the leaky example did not open\n");
        return s;
    }();
    return session->Window();
}

void ShowPage(TMainPage page)
{
    QTabBar *bar = Window().PageControlMain->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(static_cast<int>(page)).center());
    Idle();
}

// Rows of time and a falling level, as a logger's export gives them.
const QString &Rows(int count)
{
    static std::map<int, QString> made;
    QString &rows = made[count];
    if (rows.isEmpty()) {
        rows.reserve(static_cast<qsizetype>(count) * 24);
        for (int i = 0; i < count; ++i)
            rows += QString::number(0.001 * (i + 1), 'f', 3) + u'\t' +
                    QString::number(12.5 + 0.3 * std::log10(i + 1.0), 'f', 4) + u'\n';
    }
    return rows;
}

// The water-level page with its first series (OW 1) shown and emptied.
TDataGrid *EmptyWaterLevels()
{
    ShowPage(TMainPage::WL);
    TWaterlevelPage *page = Window().PageWL;
    page->LBWaterlevels->setCurrentRow(0);
    page->LBWaterlevelsClick();
    page->DeleteAll();
    Idle();
    return page->GridWaterlevels;
}

TDataGrid *EmptyDischarge()
{
    ShowPage(TMainPage::Discharge);
    TDischargePage *page = Window().PageDischarge;
    page->LBDischargeWells->setCurrentRow(0);
    page->RBVariableRate->click();
    Idle();
    page->DeleteAll();
    Idle();
    return page->GridDischarge;
}

void Paste(TDataGrid *grid, int rows)
{
    QApplication::clipboard()->setText(Rows(rows));
    grid->setFocus();
    grid->SetCurrent(1, 1);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    Idle();
}

void BM_PasteWaterLevels(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    Rows(rows);
    for (auto _ : state) {
        state.PauseTiming();
        TDataGrid *grid = EmptyWaterLevels();
        state.ResumeTiming();
        Paste(grid, rows);
        state.PauseTiming();
        if (grid->Grid().Cells(2, rows).isEmpty())
            state.SkipWithError("the last row was not taken");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PasteWaterLevels)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The water-level grid holding rows pasted rows, outside the timing.
TDataGrid *Filled(benchmark::State &state, int rows)
{
    state.PauseTiming();
    TDataGrid *grid = EmptyWaterLevels();
    Paste(grid, rows);
    state.ResumeTiming();
    return grid;
}

void BM_DeleteAllWaterLevels(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Filled(state, rows);
        Window().PageWL->DeleteAll();
        Idle();
    }
}
BENCHMARK(BM_DeleteAllWaterLevels)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SelectAllCopyWaterLevels(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDataGrid *grid = Filled(state, rows);
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        Idle();
        benchmark::DoNotOptimize(QApplication::clipboard()->text().size());
    }
}
BENCHMARK(BM_SelectAllCopyWaterLevels)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The water-level page left for the analysis page, and opened again.
void BM_LeaveWaterLevelPage(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Filled(state, rows);
        ShowPage(TMainPage::PT);
    }
}
BENCHMARK(BM_LeaveWaterLevelPage)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReopenWaterLevelPage(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Filled(state, rows);
        state.PauseTiming();
        ShowPage(TMainPage::PT);
        state.ResumeTiming();
        ShowPage(TMainPage::WL);
    }
}
BENCHMARK(BM_ReopenWaterLevelPage)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A time and then a level typed into the first empty row below them.
void BM_TypeRowAtEndWaterLevels(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDataGrid *grid = Filled(state, rows);
        TDataGridModel &model = grid->Grid();
        model.setData(model.IndexOf(1, rows + 1), QString::number(0.001 * (rows + 1), 'f', 3));
        Idle();
        model.setData(model.IndexOf(2, rows + 1), QStringLiteral("14.5"));
        Idle();
        state.PauseTiming();
        if (model.Cells(2, rows + 1).isEmpty())
            state.SkipWithError("the typed row was not taken");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeRowAtEndWaterLevels)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The leaky example opened again, as saved: the wells pasted before are gone.
void ReopenExample()
{
    Window().Frame().IsChanged = false;
    Window().Frame().RunCommand(EvaluateCommandLine(
        {QDir(QStringLiteral(RAVELIN_SOURCE_DIR "/resources/examples")).filePath("leaky_aquifer.rvn")}));
    Idle();
}

int WellCount() { return Window().Frame().Project ? Window().Frame().Project->Wells()->Count() : 0; }

// Wells as a site list gives them: name, role, X, Y and elevation.
const QString &WellRows(int count)
{
    static std::map<int, QString> made;
    QString &rows = made[count];
    if (rows.isEmpty()) {
        rows.reserve(static_cast<qsizetype>(count) * 48);
        for (int i = 0; i < count; ++i)
            rows += QStringLiteral("BW %1\tObservation Well\t%2\t%3\t%4\n")
                        .arg(i + 1)
                        .arg(3500000.0 + (i % 1000) * 5.0, 0, 'f', 1)
                        .arg(5600000.0 + (i / 1000) * 5.0, 0, 'f', 1)
                        .arg(100.0 + (i % 37) * 0.25, 0, 'f', 2);
    }
    return rows;
}

// The test page of a freshly opened example; the wells grid's link row current.
TDataGrid *WellsGridOnLink()
{
    ReopenExample();
    ShowPage(TMainPage::PT);
    TDataGrid *grid = Window().PagePT->GridWells;
    grid->setFocus();
    grid->SetCurrent(1, WellCount() + 1);
    return grid;
}

// Lines pasted onto the "create a new well" link: one new well each.
void BM_PasteWells(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    WellRows(rows);
    for (auto _ : state) {
        state.PauseTiming();
        TDataGrid *grid = WellsGridOnLink();
        const int before = WellCount();
        QApplication::clipboard()->setText(WellRows(rows));
        state.ResumeTiming();
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        Idle();
        state.PauseTiming();
        if (WellCount() != before + rows || grid->Grid().Cells(1, before + rows) != QStringLiteral("BW %1").arg(rows))
            state.SkipWithError("the pasted wells were not all taken");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PasteWells)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The wells grid holding rows pasted wells, outside the timing.
TDataGrid *FilledWells(benchmark::State &state, int rows)
{
    state.PauseTiming();
    TDataGrid *grid = WellsGridOnLink();
    QApplication::clipboard()->setText(WellRows(rows));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    Idle();
    state.ResumeTiming();
    return grid;
}

void BM_SelectAllCopyWells(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDataGrid *grid = FilledWells(state, rows);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        Idle();
        benchmark::DoNotOptimize(QApplication::clipboard()->text().size());
    }
}
BENCHMARK(BM_SelectAllCopyWells)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The test page left for the water-level page with the pasted wells, and
// opened again.
void BM_LeaveAndReopenWellsPage(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FilledWells(state, rows);
        ShowPage(TMainPage::WL);
        ShowPage(TMainPage::PT);
    }
}
BENCHMARK(BM_LeaveAndReopenWellsPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The user's Yes to every question while act runs, given at once: a
// hundred thousand questions answered through their windows would time the
// user, not the program. The questions are counted.
class TYesPrompts : public TPrompts {
public:
    TYesPrompts() : FBefore(&Prompts()) { SetPrompts(this); }
    ~TYesPrompts() override { SetPrompts(FBefore); }
    int MessageDlg(const QString &, TMsgDlgType, TMsgDlgButtons, const QString &) override
    {
        ++Asked;
        return mrYes;
    }
    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
    int Asked = 0;

private:
    TPrompts *FBefore;
};

// The pasted wells all selected and deleted by Edit > Delete, each well's
// question answered Yes: every pasted well has a water-level series of
// its own in the test, so each one asks.
void BM_DeleteSelectedWells(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDataGrid *grid = FilledWells(state, rows);
        state.PauseTiming();
        const int before = WellCount();
        grid->setFocus();
        grid->SetCurrent(1, before - rows + 1);
        grid->selectionModel()->select(QItemSelection(grid->Grid().IndexOf(1, before - rows + 1),
                                                      grid->Grid().IndexOf(WellsCol::Count - 1, before)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        state.ResumeTiming();
        int asked = 0;
        {
            TYesPrompts yes;
            Window().Actions().EditDelete->trigger();
            Idle();
            asked = yes.Asked;
        }
        state.PauseTiming();
        if (WellCount() != before - rows)
            state.SkipWithError("the selected wells were not all deleted");
        state.counters["questions"] = asked;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DeleteSelectedWells)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A column of roles pasted onto the Type cells of the pasted wells: each
// becomes a piezometer, then each is made "Not Used", which drops its series.
void BM_PasteRoles(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDataGrid *grid = FilledWells(state, rows);
        for (const char *role : {"Piezometer", "Not Used"}) {
            state.PauseTiming();
            const int before = WellCount();
            QString text;
            text.reserve(static_cast<qsizetype>(rows) * 12);
            for (int i = 0; i < rows; ++i)
                text += QLatin1String(role) + u'\n';
            QApplication::clipboard()->setText(text);
            grid->setFocus();
            grid->SetCurrent(WellsCol::Type, before - rows + 1);
            state.ResumeTiming();
            {
                TYesPrompts yes;
                QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
                Idle();
            }
            state.PauseTiming();
            if (grid->Grid().Cells(WellsCol::Type, before) != QLatin1String(role))
                state.SkipWithError("the pasted roles were not all taken");
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * rows * 2);
}
BENCHMARK(BM_PasteRoles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Last: the discharge page left with its rows asks about them.
void BM_PasteDischarge(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    Rows(rows);
    for (auto _ : state) {
        state.PauseTiming();
        TDataGrid *grid = EmptyDischarge();
        state.ResumeTiming();
        Paste(grid, rows);
        state.PauseTiming();
        if (grid->Grid().Cells(2, rows).isEmpty())
            state.SkipWithError("the last row was not taken");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PasteDischarge)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Answers the questions the window asks while act runs as a user who reads
// them would: Yes to removing repeated rates. Each question's text is kept.
QStringList AnswerQuestions(const std::function<void()> &act)
{
    QStringList asked;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&asked] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                asked << box->text();
                QAbstractButton *yes = box->button(QMessageBox::Yes);
                QAbstractButton *answer = yes ? yes : box->defaultButton();
                if (answer)
                    answer->click();
                else
                    box->reject();
            }
    });
    watcher.start();
    act();
    watcher.stop();
    return asked;
}

// The discharge page left with rows pasted rows (a falling rate whose last
// digits repeat from row to row, as a logger's do): the window asks once
// whether to remove the repeated rates; the user says Yes.
void BM_LeaveDischargePage(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    Rows(rows);
    for (auto _ : state) {
        state.PauseTiming();
        TDataGrid *grid = EmptyDischarge();
        Paste(grid, rows);
        state.ResumeTiming();
        const QStringList asked = AnswerQuestions([] { ShowPage(TMainPage::WL); });
        state.PauseTiming();
        if (Window().PageControlMain->currentIndex() != static_cast<int>(TMainPage::WL))
            state.SkipWithError("the discharge page was not left");
        state.counters["questions"] = static_cast<double>(asked.size());
        for (const QString &text : asked)
            std::fprintf(stderr, "asked: %s\n", qPrintable(text));
        ShowPage(TMainPage::Discharge);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaveDischargePage)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The project is changed: the window closes without asking.
    std::_Exit(0);
}
