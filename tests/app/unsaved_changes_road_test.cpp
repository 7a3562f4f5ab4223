// File > Close asks "Save Changes?" exactly when an act changed what Save
// writes, in the window as main() builds it: a value of the analysis page's
// side bar or another method chosen is asked for; a question answered No
// leaves nothing to ask for. And a number typed key by key into a side-bar
// row is the number typed.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <limits>

#include "analysis/step_analyses.h"
#include "analysispage/analysis_bar_logic.h"
#include "analysispage/analysis_page.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "model/format_float.h"
#include "app/form_main.h"
#include "controls/data_grid.h"
#include "datapages/project_test_page.h"
#include "support/analysis_page_road.h"
#include "support/change_mark.h"
#include "support/field_sweep.h"
#include "support/grid_typing.h"

namespace {

// A writable copy of an example on the analysis page; with action, an
// analysis added through that command of the Analysis menu first. The
// project is then saved, so that what follows is the only change.
void OpenAndSave(RoadWindow &road, const char *example, const char *action = nullptr)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QString::fromLatin1(example)));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    if (action) {
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QString::fromLatin1(action)));
    }
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileSave")));
    ASSERT_FALSE(road.Frame().IsChanged);
}

// Types text into the side-bar row key by key and leaves it with Tab;
// returns what the row showed after each key.
QStringList TypeIntoRow(RoadWindow &road, const QString &panel, const QString &caption, const QString &text)
{
    QStringList shown;
    TVXCtrlRow *row = BarRow(road, panel, caption);
    EXPECT_NE(row, nullptr) << caption.toStdString();
    if (!row)
        return shown;
    auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
    bar->ensureWidgetVisible(row->Control());
    FocusOn(row->Control());
    QTest::keyClick(row->Control(), Qt::Key_A, Qt::ControlModifier);
    TypeKeysSlowly(text, [&] {
        if (TVXCtrlRow *now = BarRow(road, panel, caption))
            shown << now->AsString();
    });
    PressKey(Qt::Key_Tab);
    return shown;
}

// File > Close; true when it asked to save the changes (answered No).
bool CloseAsks(RoadWindow &road)
{
    const size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("No"));
    road.Trigger(QStringLiteral("FileClose"));
    const bool asked = road.PendingAnswers() == 0;
    road.DropPendingAnswers();
    EXPECT_FALSE(road.Frame().ProjectOpen());
    if (asked) {
        EXPECT_GT(road.Dialogs().size(), seen);
        EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("has been modified")))
            << road.Dialogs().back().Text.toStdString();
    }
    return asked;
}

// Hands the events of a widget to a function, before the widget gets them.
class TEventSpy : public QObject {
public:
    TEventSpy(QObject *watched, std::function<void(QEvent *)> seen) : FSeen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        FSeen(event);
        return false;
    }

private:
    std::function<void(QEvent *)> FSeen;
};

struct TChangeCase {
    const char *Name;
    const char *Example;
    const char *Action; // an analysis added (and saved) first, or none
    std::function<void(RoadWindow &)> Act;
};

} // namespace

TEST(UnsavedChangesRoad, ASideBarValueOrAMethodChosenIsAskedForOnClose)
{
    const TChangeCase cases[] = {
        {"a threshold discharge typed into the well efficiency's side bar", "step_drawdown_test.rvn",
         "AnalysisWellEfficiency",
         [](RoadWindow &road) { TypeIntoRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["), QStringLiteral("13")); }},
        {"the time axis maximum", "pumping_test_recovery.rvn", nullptr,
         [](RoadWindow &road) { TypeIntoRow(road, QStringLiteral("Time axis"), QStringLiteral("Maximum"), QStringLiteral("500")); }},
        {"the marker size", "pumping_test_recovery.rvn", nullptr,
         [](RoadWindow &road) { TypeIntoRow(road, QStringLiteral("Diagram"), QStringLiteral("Marker Size"), QStringLiteral("10")); }},
        {"Hantush chosen after Theis", "pumping_test_recovery.rvn", nullptr,
         [](RoadWindow &road) {
             ChooseMethod(road, QStringLiteral("Theis"));
             road.Trigger(QStringLiteral("FileSave"));
             EXPECT_FALSE(road.Frame().IsChanged);
             ChooseMethod(road, QStringLiteral("Hantush"));
         }},
    };
    for (const TChangeCase &c : cases) {
        SCOPED_TRACE(c.Name);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(OpenAndSave(road, c.Example, c.Action));
        TChangeMarkWatch mark;
        mark.Take(road);
        ASSERT_NO_FATAL_FAILURE(c.Act(road));
        mark.Check(road, c.Name);
        EXPECT_TRUE(CloseAsks(road)) << "File > Close dropped the change without asking";
    }
}

TEST(UnsavedChangesRoad, AThresholdDischargeTypedKeyByKeyIsTheNumberTyped)
{
    // The row's text replaced (selected), or emptied key by key first; in
    // a project just saved, or with the analysis just added.
    struct TWay {
        const char *Name;
        bool Empty, Save;
    };
    for (const TWay way : {TWay{"selected", false, false}, TWay{"emptied", true, false}, TWay{"saved, selected", false, true},
                           TWay{"saved, emptied", true, true}}) {
        SCOPED_TRACE(way.Name);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(OpenAndSave(road, "step_drawdown_test.rvn", "AnalysisWellEfficiency"));
        auto *efficiency = dynamic_cast<TWellEfficiency *>(ActiveAnalysis(road));
        ASSERT_NE(efficiency, nullptr);
        if (!way.Save) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        }
        TVXCtrlRow *row = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
        ASSERT_NE(row, nullptr);
        auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
        bar->ensureWidgetVisible(row->Control());
        ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
        QTest::keyClick(row->Control(), Qt::Key_End);
        if (way.Empty) {
            for (int i = 0; i < 12; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                QTest::qWait(KeyPauseMs);
            }
        } else {
            QTest::keyClick(row->Control(), Qt::Key_A, Qt::ControlModifier);
        }
        QStringList shown;
        ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(QStringLiteral("12.5"), [&] {
            if (TVXCtrlRow *now = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge [")))
                shown << now->AsString();
        }));
        EXPECT_EQ(shown, (QStringList{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("12."),
                                      QStringLiteral("12.5")}));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
        EXPECT_DOUBLE_EQ(efficiency->ThresholdQ(), 12.5);
        row = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->AsString(), QStringLiteral("12.5"));
    }
}

// A question answered No changes nothing, and nothing is asked for on
// Close: deleting a well that has water levels, the test, the analysis.
TEST(UnsavedChangesRoad, NoToADeleteQuestionLeavesNothingToSave)
{
    struct TNoCase {
        const char *Name;
        TMainPage Page;
        const char *Action; // none: Ctrl+Del (Edit > Delete's key) in the wells grid
        const char *Question; // the start of the question asked
    };
    const TNoCase cases[] = {
        {"a well with water levels", TMainPage::PT, "EditDelete", "Deleting well"},
        {"a well with water levels, by Ctrl+Del", TMainPage::PT, nullptr, "Deleting well"},
        {"the test", TMainPage::PT, "Delete5", "Do you want to delete the test"},
        {"the analysis", TMainPage::Ana, "EditDelete", "Do you want to delete this analysis"},
    };
    for (const TNoCase &c : cases) {
        SCOPED_TRACE(c.Name);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("pumping_test_recovery.rvn")));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(c.Page));
        TChangeMarkWatch mark;
        mark.Take(road);
        ASSERT_FALSE(road.Frame().IsChanged);
        if (c.Page == TMainPage::PT && (!c.Action || QLatin1String(c.Action) == QLatin1String("EditDelete"))) {
            // The first well of the grid, which has water levels of the test.
            TDataGrid *grid = road.Window().PagePT->GridWells;
            ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
            grid->SetCurrent(1, grid->Grid().FixedRows());
        }
        RoadWindow::Idle();
        const size_t seen = road.Dialogs().size();
        const int wells = road.Frame().Project->Wells()->Count();
        const QString shown = road.Window().PagePT->GridWells->Grid().Cells(1, road.Window().PagePT->GridWells->Grid().FixedRows());
        road.AnswerNextDialog(QStringLiteral("No"));
        if (c.Action) {
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QString::fromLatin1(c.Action)));
        } else {
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Delete, Qt::ControlModifier));
        }
        ASSERT_GT(road.Dialogs().size(), seen) << "no question was asked";
        EXPECT_EQ(road.Frame().Project->Wells()->Count(), wells);
        EXPECT_EQ(road.Window().PagePT->GridWells->Grid().Cells(1, road.Window().PagePT->GridWells->Grid().FixedRows()),
                  shown)
            << "the well's row was emptied";
        EXPECT_TRUE(road.Dialogs().back().Text.startsWith(QLatin1String(c.Question)))
            << road.Dialogs().back().Text.toStdString();
        mark.Check(road, std::string("No to deleting ") + c.Name);
        EXPECT_FALSE(road.Frame().IsChanged);
        EXPECT_FALSE(CloseAsks(road)) << "File > Close asked to save what No left unchanged";
    }
}

// A side-bar value changed and typed back as it was leaves the project as
// it was: nothing is marked, Close asks nothing.
TEST(UnsavedChangesRoad, ASideBarValueChangedAndSetBackLeavesNothingToSave)
{
    struct TBackCase {
        const char *Panel, *Caption, *Other;
    };
    const TBackCase cases[] = {
        {"Diagram", "Marker Size", "10"},
        {"Diagram", "Left margin", "25"},
        {"Diagram", "Line width", "4"},
        {"Drawdown axis", "Value format", "2.5"},
    };
    for (const TBackCase &c : cases) {
        SCOPED_TRACE(std::string(c.Caption) + " " + c.Other + " and back");
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(OpenAndSave(road, "pumping_test_recovery.rvn"));
        TChangeMarkWatch mark;
        mark.Take(road);
        TVXCtrlRow *row = BarRow(road, QString::fromLatin1(c.Panel), QString::fromLatin1(c.Caption));
        ASSERT_NE(row, nullptr);
        const QString shown = row->AsString();
        ASSERT_NE(shown, QString::fromLatin1(c.Other));
        TypeIntoRow(road, QString::fromLatin1(c.Panel), QString::fromLatin1(c.Caption), QString::fromLatin1(c.Other));
        RoadWindow::Idle();
        EXPECT_TRUE(road.Frame().IsChanged) << "the change is not marked";
        TypeIntoRow(road, QString::fromLatin1(c.Panel), QString::fromLatin1(c.Caption), shown);
        mark.Check(road, "set back");
        EXPECT_TRUE(ProjectBytes(road) == mark.Saved()) << "the project differs from before";
        EXPECT_FALSE(CloseAsks(road)) << "File > Close asked to save a change that was undone";
    }
}

// A threshold discharge refused when the row is left ("8,5" with a decimal
// point in force): after every key and after the refusal, the chart was
// last drawn with the discharge the project holds, so the efficiency line
// does not stay at the "8" typed on the way.
TEST(UnsavedChangesRoad, ARefusedThresholdDischargeLeavesTheChartAtTheValueHeld)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(OpenAndSave(road, "step_drawdown_test.rvn", "AnalysisWellEfficiency"));
    auto *efficiency = dynamic_cast<TWellEfficiency *>(ActiveAnalysis(road));
    ASSERT_NE(efficiency, nullptr);
    ASSERT_EQ(FormatSettings().DecimalSeparator, u'.');
    // The discharge of the chart's last drawing.
    QWidget *paintBox = road.Window().TabSheetAna->VXChartAnalysis->PaintBox();
    double drawn = std::numeric_limits<double>::quiet_NaN();
    TEventSpy spy(paintBox, [&](QEvent *event) {
        if (event->type() == QEvent::Paint)
            drawn = efficiency->ThresholdQ();
    });
    const double held = efficiency->ThresholdQ();
    // The chart as it stands before the keys: a row being typed hands
    // nothing over, so it may well not be drawn again until it is left.
    paintBox->repaint();
    ASSERT_EQ(drawn, held);
    TMessageAnswerer answers;
    QStringList drawnAfterKeys, heldAfterKeys;
    TVXCtrlRow *row = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
    ASSERT_NE(row, nullptr);
    road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"))->ensureWidgetVisible(row->Control());
    ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
    QTest::keyClick(row->Control(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(QStringLiteral("8,5"), [&] {
        RoadWindow::Idle();
        drawnAfterKeys << QString::number(drawn);
        heldAfterKeys << QString::number(efficiency->ThresholdQ());
    }));
    EXPECT_EQ(drawnAfterKeys, heldAfterKeys) << "the chart lags the discharge held while typing";
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    RoadWindow::Idle();
    QTest::qWait(50);
    RoadWindow::Idle();
    ASSERT_FALSE(answers.Texts.isEmpty()) << "\"8,5\" was not refused";
    EXPECT_EQ(efficiency->ThresholdQ(), held);
    EXPECT_EQ(drawn, held) << "the chart still shows the discharge typed on the way";
    row = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->AsString(), ShortestText(held));
}
