// Values that come into the window other than as a valid number typed and
// handed over: a row passed through with Tab, a number outside its field's
// range, a value entered through a row's own dialog. In the window as
// main() builds it, acting as a user does: what a field shows is what the
// project holds.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/lugeon_test.h"
#include "analysis/step_analyses.h"
#include "analysispage/analysis_bar_logic.h"
#include "app/form_main.h"
#include "datapages/lugeon_groups.h"
#include "datapages/lugeon_page.h"
#include "datapages/project_test_page.h"
#include "datapages/wells_grid.h"
#include "controls/data_grid.h"
#include "controls/dlg_edit_text.h"
#include "controls/vx_controlsbar.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "platform/binary_stream.h"
#include "support/analysis_page_road.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

namespace {

// The project as its file would hold it.
QByteArray ProjectBytes(RoadWindow &road)
{
    TMemoryStream stream;
    road.Frame().Project->WriteData(stream);
    return stream.Data();
}

// Each key of text pressed on the focused widget, with the window's work
// done after each.
void TypeKeysIdle(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, c.toLatin1());
        RoadWindow::Idle();
    }
}

// Clicks into the edit (its text all selected, as a double-click selects
// a number), types text key by key and leaves it with Tab.
void TypeInto(QWidget *edit, const QString &text)
{
    ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(TypeKeysIdle(text));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
}

// The side bar's row of a parameter of the analysis shown: the first row
// whose caption starts with caption in a panel of results.
TVXCtrlRow *ParamRow(RoadWindow &road, const QString &caption)
{
    auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
    if (!bar)
        return nullptr;
    for (int p = 0; p < bar->Panels().Count(); ++p) {
        TVXControlsPanel *panel = bar->Panels().Items(p);
        if (!panel->Visible())
            continue;
        for (int r = 0; r < panel->CtrlRows().Count(); ++r) {
            TVXCtrlRow *row = panel->CtrlRows().Items(r);
            if (row->Visible() && row->ItemObject && row->CtrlLabel()->text().startsWith(caption))
                return row;
        }
    }
    return nullptr;
}

// The parameter values of every data set of the analysis.
std::vector<double> AllValues(TAnalysis *A)
{
    std::vector<double> values;
    for (int d = 0; A && d < A->Count(); ++d)
        if (TAnalysisDatalist *list = A->Datalist(d))
            for (int i = 0; i < list->ParamCount(); ++i)
                values.push_back(list->Param(i)->Value());
    return values;
}

} // namespace

// Pumping example: the user clicks into the first results panel's T row and
// presses Tab three times, typing nothing. The rows show rounded texts; no
// fitted value may take them, and the project is not changed.
TEST(TypedRangesRoad, TabThroughTheResultsChangesNoFittedValue)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = ActiveAnalysis(road);
    ASSERT_NE(A, nullptr);
    const std::vector<double> fitted = AllValues(A);
    const QByteArray bytes = ProjectBytes(road);
    const bool changed = road.Frame().IsChanged;
    TVXCtrlRow *row = ParamRow(road, QStringLiteral("T ["));
    ASSERT_NE(row, nullptr);
    ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    EXPECT_EQ(AllValues(ActiveAnalysis(road)), fitted);
    EXPECT_TRUE(ProjectBytes(road) == bytes) << "passing through the rows changed the project";
    EXPECT_EQ(road.Frame().IsChanged, changed);
}

// -5 typed for T, in the side bar's row and in the parameters window: the
// number lies below T's range. It is refused with a message that names T
// and the range; the field shows the value held, which stays.
TEST(TypedRangesRoad, MinusFiveForTIsRefusedAndTheHeldValueShows)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = ActiveAnalysis(road);
    ASSERT_NE(A, nullptr);
    ASSERT_NE(A->ActiveList(), nullptr);
    TMethodParam *T = A->ActiveList()->Param(0);
    ASSERT_EQ(T->ShortName(), QStringLiteral("T"));
    const double held = T->Value();

    TVXCtrlRow *row = ParamRow(road, QStringLiteral("T ["));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->ItemObject, T);
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(row->Control(), QStringLiteral("-5")));
    ASSERT_FALSE(road.Dialogs().empty()) << "-5 was taken without a word";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("T [")) &&
                road.Dialogs().back().Text.contains(QStringLiteral("-5")))
        << road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(T->Value(), held);
    EXPECT_EQ(ParamRow(road, QStringLiteral("T ["))->AsString(), T->ValueAsFormattedString());

    if (!road.Action(QStringLiteral("ViewParameters"))->isChecked()) {
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewParameters")));
    }
    TFrameParam *frame = nullptr;
    for (TFrameParam *shown : Frames())
        if (shown->Item() == T)
            frame = shown;
    ASSERT_NE(frame, nullptr);
    const size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(frame->NumericEdit, QStringLiteral("-5")));
    ASSERT_GT(road.Dialogs().size(), seen) << "-5 was taken in the parameters window without a word";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("-5"))) << road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(T->Value(), held);
    EXPECT_EQ(frame->NumericEdit->text(), FormatFloat(T->DisplayMask(), held));
    EXPECT_EQ(ParamRow(road, QStringLiteral("T ["))->AsString(), T->ValueAsFormattedString());
}

// A word typed for T in the side bar's row is refused with a message that
// names T and the word on every path: Enter, leaving the row, a command
// (Fit, which then does not run, the word left typed for the user to
// correct). After Enter or leaving, the row shows the value held in its
// format; a number taken shows so too, not as it was typed.
TEST(TypedRangesRoad, TForTheRowIsRefusedByNameOrShownInItsFormatOnEveryPath)
{
    struct TCase {
        const char *Path;
        const char *Text;
        bool Taken;
    };
    const TCase cases[] = {
        {"Enter", "xyz", false}, {"Tab", "xyz", false}, {"Fit", "xyz", false},
        {"Enter", "0.005", true}, {"Tab", "0.005", true},
    };
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Path) + " " + c.Text);
        TAnalysis *A = ActiveAnalysis(road);
        ASSERT_NE(A, nullptr);
        TMethodParam *T = A->ActiveList()->Param(0);
        ASSERT_EQ(T->ShortName(), QStringLiteral("T"));
        const double held = T->Value();
        TVXCtrlRow *row = ParamRow(road, QStringLiteral("T ["));
        ASSERT_NE(row, nullptr);
        const QString text = QString::fromLatin1(c.Text);
        const size_t seen = road.Dialogs().size();
        if (!c.Taken)
            road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
        QTest::keyClick(row->Control(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeysIdle(text));
        const QString path = QString::fromLatin1(c.Path);
        if (path == QLatin1String("Fit"))
            road.Action(QStringLiteral("AnalysisFitData"))->trigger();
        else
            ASSERT_NO_FATAL_FAILURE(PressKey(path == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Tab));
        RoadWindow::Idle();
        ASSERT_TRUE(WaitForFitEnd(road));
        if (c.Taken) {
            EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
            EXPECT_EQ(T->Value(), 0.005);
        } else {
            ASSERT_EQ(road.Dialogs().size(), seen + 1) << "the word was dropped without a word";
            const QString message = road.Dialogs().back().Text;
            EXPECT_TRUE(message.contains(QStringLiteral("T [")) && message.contains(text)) << message.toStdString();
            EXPECT_EQ(T->Value(), held);
        }
        row = ParamRow(road, QStringLiteral("T ["));
        ASSERT_NE(row, nullptr);
        if (path == QLatin1String("Fit")) {
            EXPECT_EQ(row->AsString(), text) << "the word typed is gone";
            // The user comes back to the window, where the row has the focus.
            QWidget *control = row->Control();
            control->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }));
            // The user takes the held value back, leaving the row.
            QTest::keyClick(row->Control(), Qt::Key_A, Qt::ControlModifier);
            ASSERT_NO_FATAL_FAILURE(TypeKeysIdle(T->ValueAsFormattedString()));
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
        }
        EXPECT_EQ(row->AsString(), T->ValueAsFormattedString());
    }
}

// The same paths in the parameters window: a word typed for T is refused
// naming T and the word on Enter, on leaving the edit (Tab) and on a
// command (Fit, which then does not run, the word left typed in the edit
// with the focus there); after Enter or leaving, the edit shows the value
// held in its format, and a number taken shows in its format too, not as
// it was typed.
TEST(TypedRangesRoad, TInTheParametersWindowIsRefusedByNameOrShownInItsFormatOnEveryPath)
{
    struct TCase {
        const char *Path;
        const char *Text;
        bool Taken;
    };
    const TCase cases[] = {
        {"Enter", "xyz", false}, {"Tab", "xyz", false}, {"Fit", "xyz", false},
        {"Enter", "0.005", true}, {"Tab", "0.004", true},
    };
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Path) + " " + c.Text);
        TAnalysis *A = ActiveAnalysis(road);
        ASSERT_NE(A, nullptr);
        TMethodParam *T = A->ActiveList()->Param(0);
        ASSERT_EQ(T->ShortName(), QStringLiteral("T"));
        const double held = T->Value();
        TFrameParam *frame = ParameterFrame(road, QStringLiteral("T"));
        ASSERT_NE(frame, nullptr);
        QLineEdit *edit = frame->NumericEdit;
        const QString text = QString::fromLatin1(c.Text);
        const size_t seen = road.Dialogs().size();
        if (!c.Taken)
            road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeysIdle(text));
        const QString path = QString::fromLatin1(c.Path);
        if (path == QLatin1String("Fit"))
            road.Action(QStringLiteral("AnalysisFitData"))->trigger();
        else
            ASSERT_NO_FATAL_FAILURE(PressKey(path == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Tab));
        RoadWindow::Idle();
        ASSERT_TRUE(WaitForFitEnd(road));
        if (c.Taken) {
            EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
            EXPECT_EQ(T->Value(), text.toDouble());
        } else {
            ASSERT_EQ(road.Dialogs().size(), seen + 1) << "the word was dropped without a word";
            const QString message = road.Dialogs().back().Text;
            EXPECT_TRUE(message.contains(QStringLiteral("T")) && message.contains(text)) << message.toStdString();
            EXPECT_EQ(T->Value(), held);
        }
        if (path == QLatin1String("Fit")) {
            EXPECT_EQ(edit->text(), text) << "the word typed is gone";
            edit->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
            // The user takes the held value back, leaving the edit.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            ASSERT_NO_FATAL_FAILURE(TypeKeysIdle(FormatFloat(T->DisplayMask(), T->Value())));
            ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
        }
        EXPECT_EQ(edit->text(), FormatFloat(T->DisplayMask(), T->Value()));
    }
}

// Step example, Well Efficiency: the discharge of the threshold entered
// through its row's own dialog ("…", here F4) reaches the analysis, so it
// still shows after leaving the page and coming back.
TEST(TypedRangesRoad, TheWellEfficiencyDischargeFromItsDialogStaysAfterLeavingThePage)
{
    RoadWindow road;
    TWellEfficiency *efficiency = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWellEfficiency(road, efficiency));
    TVXCtrlRow *row = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
    ASSERT_NE(row, nullptr);
    ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
    road.AnswerNextDialog([](QWidget *dialog) {
        auto *edit = qobject_cast<TDlgEditText *>(dialog);
        ASSERT_NE(edit, nullptr) << dialog->metaObject()->className();
        // Typed over the selected value and ended with Enter, which the
        // memo takes as a line break.
        QTest::keyClicks(edit->MemoText, QStringLiteral("12.5"));
        QTest::keyClick(edit->MemoText, Qt::Key_Return);
        edit->accept();
    });
    const size_t seen = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_F4));
    ASSERT_EQ(road.Dialogs().size(), seen + 1) << "F4 opened no dialog, or a message followed it";
    EXPECT_EQ(efficiency->ThresholdQ(), 12.5);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    row = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->AsString(), QStringLiteral("12.5"));
}

// Step example, Well Efficiency: the threshold discharge is a positive
// number. A word, 0 or a negative rate, entered through the row's dialog or
// typed into the row and left with Tab, is refused with a message naming
// the field and the text; the row shows the discharge held.
TEST(TypedRangesRoad, TheWellEfficiencyDischargeRefusesWhatItCannotTakeWithAMessage)
{
    RoadWindow road;
    TWellEfficiency *efficiency = nullptr;
    ASSERT_NO_FATAL_FAILURE(AddWellEfficiency(road, efficiency));
    const double held = efficiency->ThresholdQ();
    const TVXCtrlRow *shownRow = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
    ASSERT_NE(shownRow, nullptr);
    const QString shown = shownRow->AsString();
    for (const bool throughDialog : {true, false})
        for (const QString &text :
             {QStringLiteral("xyz"), QStringLiteral("-5"), QStringLiteral("0"), QStringLiteral("2,5")}) {
            SCOPED_TRACE(text.toStdString() + (throughDialog ? " through the dialog" : " typed"));
            TVXCtrlRow *row = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
            ASSERT_NE(row, nullptr);
            const size_t seen = road.Dialogs().size();
            ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
            if (throughDialog) {
                road.AnswerNextDialog([text](QWidget *dialog) {
                    auto *edit = qobject_cast<TDlgEditText *>(dialog);
                    ASSERT_NE(edit, nullptr) << dialog->metaObject()->className();
                    edit->MemoText->setPlainText(text);
                    edit->accept();
                });
                road.AnswerNextDialog(QStringLiteral("OK"));
                ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_F4));
            } else {
                road.AnswerNextDialog(QStringLiteral("OK"));
                QTest::keyClick(row->Control(), Qt::Key_A, Qt::ControlModifier);
                ASSERT_NO_FATAL_FAILURE(TypeKeys(text));
                ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
            }
            road.DropPendingAnswers();
            ASSERT_GT(road.Dialogs().size(), seen + (throughDialog ? 1 : 0)) << "refused without a word";
            const QString message = road.Dialogs().back().Text;
            EXPECT_TRUE(message.contains(text) && message.contains(QStringLiteral("Discharge")))
                << message.toStdString();
            EXPECT_EQ(efficiency->ThresholdQ(), held);
            row = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->AsString(), shown);
        }
}

// Lugeon example, test page: a radius of influence below the radius of the
// test section would make every conductivity negative. It is refused with
// a message, and the field shows the radius held.
TEST(TypedRangesRoad, ARadiusOfInfluenceBelowTheSectionRadiusIsRefused)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    auto *test = dynamic_cast<TLugeonTest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(test, nullptr);
    auto *useBore = road.Find<QCheckBox>(QStringLiteral("CBoxUseBoreR"));
    auto *useLength = road.Find<QCheckBox>(QStringLiteral("CBoxUseLength"));
    auto *rTest = road.Find<QLineEdit>(QStringLiteral("EdtRTest"));
    auto *rInfluence = road.Find<QLineEdit>(QStringLiteral("EdtRInfluence"));
    ASSERT_TRUE(useBore && useLength && rTest && rInfluence);
    if (useBore->isChecked())
        QTest::mouseClick(useBore, Qt::LeftButton, {}, QPoint(4, useBore->height() / 2));
    if (useLength->isChecked())
        QTest::mouseClick(useLength, Qt::LeftButton, {}, QPoint(4, useLength->height() / 2));
    road.Idle();
    ASSERT_FALSE(test->UseBoreholeRadius());
    ASSERT_FALSE(test->UseLAsRadius());

    // A negative radius of the section is refused as well.
    ASSERT_NO_FATAL_FAILURE(TypeInto(rTest, QStringLiteral("0.05")));
    ASSERT_EQ(test->RadiusTestSection(), 0.05);
    const double section = test->RadiusTestSection();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(rTest, QStringLiteral("-1")));
    ASSERT_FALSE(road.Dialogs().empty()) << "a radius of -1 was taken without a word";
    EXPECT_EQ(test->RadiusTestSection(), section);
    EXPECT_DOUBLE_EQ(StrToFloat(rTest->text()), section) << rTest->text().toStdString();

    const double influence = test->RadiusOfInfluence();
    const QString shown = rInfluence->text();
    const size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(rInfluence, QStringLiteral("0.01")));
    ASSERT_GT(road.Dialogs().size(), seen) << "a radius of influence below the section radius was taken";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("0.01"))) << road.Dialogs().back().Text.toStdString();
    EXPECT_TRUE(test->RadiusOfInfluence() == influence || (std::isnan(influence) && std::isnan(test->RadiusOfInfluence())));
    EXPECT_EQ(rInfluence->text(), shown);
}

// Numbers outside the range of a field of another kind: a log time axis's
// minimum in the side bar, the count of pressure steps (1 to 30). Each is
// refused with a message that names the range, and the field shows what
// is held.
TEST(TypedRangesRoad, ANumberOutsideItsRangeIsRefusedInTheBarAndInASpinBox)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TVXCtrlRow *logRow = nullptr;
    TVXCtrlRow *minRow = nullptr;
    auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
    ASSERT_NE(bar, nullptr);
    TVXControlsPanel *axis = bar->GetTaggedPanel(AnalysisBarPanel::TimeAxis);
    ASSERT_NE(axis, nullptr);
    logRow = axis->CtrlRows().Items(2);
    minRow = axis->CtrlRows().Items(3);
    ASSERT_TRUE(logRow->AsBoolean()) << "the example's time axis is logarithmic";
    const QString before = minRow->AsString();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(minRow->Control(), QStringLiteral("-5")));
    ASSERT_FALSE(road.Dialogs().empty()) << "-5 was taken as the minimum of a log axis";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("-5")));
    EXPECT_EQ(axis->CtrlRows().Items(3)->AsString(), before);
    // The refusal shows the whole panel as held: the font buttons keep
    // their fonts' names.
    for (int i = 0; i < axis->CtrlRows().Count(); ++i) {
        const TVXCtrlRow *row = axis->CtrlRows().Items(i);
        if (auto *button = qobject_cast<const QAbstractButton *>(row->Control());
            button && row->Visible() && !qobject_cast<const QCheckBox *>(button)) {
            EXPECT_FALSE(button->text().isEmpty()) << row->CtrlLabel()->text().toStdString() << " went blank";
        }
    }
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());

    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WDTest));
    auto *steps = road.Find<QSpinBox>(QStringLiteral("SpinEditNumSteps"));
    ASSERT_NE(steps, nullptr);
    auto *test = dynamic_cast<TLugeonTest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(test, nullptr);
    const int held = test->NumPressureSteps();
    const size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(steps, QStringLiteral("99")));
    ASSERT_GT(road.Dialogs().size(), seen) << "99 pressure steps were cut to 9 without a word";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("99")) &&
                road.Dialogs().back().Text.contains(QStringLiteral("30")))
        << road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(test->NumPressureSteps(), held);
    EXPECT_EQ(steps->value(), held);
}

// Lugeon example, test page, the radius of influence following the
// interval's length and a section radius of 0.05: a top or bottom that
// makes the interval no longer than that radius would turn every
// conductivity negative. It is refused with a message naming the field,
// and the field shows the held depth; a depth taken shows in the field's
// own format. Ticking "Use Test Interval Length" on too short an interval,
// or "Use Borehole Radius" on a borehole wider than the radius of influence,
// is refused the same way.
TEST(TypedRangesRoad, AnIntervalNoLongerThanTheSectionRadiusIsRefusedWhileTheRadiusFollowsIt)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    auto *test = dynamic_cast<TLugeonTest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(test, nullptr);
    auto *useBore = road.Find<QCheckBox>(QStringLiteral("CBoxUseBoreR"));
    auto *useLength = road.Find<QCheckBox>(QStringLiteral("CBoxUseLength"));
    auto *rTest = road.Find<QLineEdit>(QStringLiteral("EdtRTest"));
    auto *top = road.Find<QLineEdit>(QStringLiteral("EdtTop"));
    auto *bottom = road.Find<QLineEdit>(QStringLiteral("EdtBottom"));
    ASSERT_TRUE(useBore && useLength && rTest && top && bottom);
    const auto click = [&road](QCheckBox *box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        road.Idle();
    };
    if (useBore->isChecked())
        click(useBore);
    ASSERT_NO_FATAL_FAILURE(TypeInto(rTest, QStringLiteral("0.05")));
    ASSERT_EQ(test->RadiusTestSection(), 0.05);
    if (!useLength->isChecked())
        click(useLength);
    ASSERT_TRUE(test->UseLAsRadius());

    struct Case {
        QLineEdit *Edit;
        QString Typed;
    };
    const double heldTop = test->IntervalTop();
    const double heldBottom = test->IntervalBottom();
    const QString shownTop = top->text();
    const QString shownBottom = bottom->text();
    for (const Case &c : {Case{bottom, FloatToStr(heldTop + 0.01)}, Case{top, FloatToStr(heldBottom - 0.04)}}) {
        SCOPED_TRACE(c.Edit->objectName().toStdString() + " " + c.Typed.toStdString());
        const size_t seen = road.Dialogs().size();
        road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(TypeInto(c.Edit, c.Typed));
        ASSERT_GT(road.Dialogs().size(), seen) << "an interval no longer than the section radius was taken";
        EXPECT_TRUE(road.Dialogs().back().Text.contains(c.Typed)) << road.Dialogs().back().Text.toStdString();
        EXPECT_EQ(test->IntervalTop(), heldTop);
        EXPECT_EQ(test->IntervalBottom(), heldBottom);
        EXPECT_GT(test->RadiusOfInfluence(), test->RadiusTestSection());
        EXPECT_EQ(top->text(), shownTop);
        EXPECT_EQ(bottom->text(), shownBottom);
    }

    // A bottom that can be taken shows in the format of the top.
    const QString longer = FloatToStr(heldTop + 1.01);
    ASSERT_NO_FATAL_FAILURE(TypeInto(bottom, longer));
    EXPECT_DOUBLE_EQ(test->IntervalBottom(), heldTop + 1.01);
    EXPECT_EQ(bottom->text(), FloatToDisplayText(test->IntervalBottom(), test->DigitsLength(), false));

    // Unticked, the interval may be short; ticking the box again on it is
    // refused.
    click(useLength);
    ASSERT_FALSE(test->UseLAsRadius());
    ASSERT_NO_FATAL_FAILURE(TypeInto(bottom, FloatToStr(heldTop + 0.01)));
    ASSERT_NEAR(test->IntervalLength(), 0.01, 1e-9);
    size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    click(useLength);
    ASSERT_GT(road.Dialogs().size(), seen) << "the radius of influence took an interval shorter than the radius";
    EXPECT_FALSE(test->UseLAsRadius());
    EXPECT_FALSE(useLength->isChecked());

    // A radius of influence below the borehole's radius: ticking "Use
    // Borehole Radius" is refused.
    // The borehole's radius in the test's length unit, as the test reads it.
    test->SetUseBoreholeRadius(true);
    const double bore = test->RadiusTestSection();
    test->SetUseBoreholeRadius(false);
    ASSERT_GT(bore, 0);
    auto *rInfluence = road.Find<QLineEdit>(QStringLiteral("EdtRInfluence"));
    ASSERT_NE(rInfluence, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeInto(rTest, FloatToStr(bore / 4)));
    ASSERT_NO_FATAL_FAILURE(TypeInto(rInfluence, FloatToStr(bore / 2)));
    ASSERT_DOUBLE_EQ(test->RadiusOfInfluence(), bore / 2);
    seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    click(useBore);
    ASSERT_GT(road.Dialogs().size(), seen) << "a borehole radius beyond the radius of influence was taken";
    EXPECT_FALSE(test->UseBoreholeRadius());
    EXPECT_FALSE(useBore->isChecked());
    EXPECT_GT(test->RadiusOfInfluence(), test->RadiusTestSection());
}

// While "Use Borehole Radius" is ticked the well's borehole radius, typed
// into the wells grid, is the section radius: one not less than the radius
// of influence is refused there too (it gave a negative conductivity), and
// the test page's radius field shows the radius in use.
TEST(TypedRangesRoad, ABoreholeRadiusInTheWellsGridIsKeptBelowTheRadiusOfInfluence)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    auto *test = dynamic_cast<TLugeonTest *>(road.Frame().Project->ActiveTest());
    ASSERT_TRUE(test && test->Testwell());
    auto *useBore = road.Find<QCheckBox>(QStringLiteral("CBoxUseBoreR"));
    auto *rTest = road.Find<QLineEdit>(QStringLiteral("EdtRTest"));
    ASSERT_TRUE(useBore && rTest);
    if (!useBore->isChecked()) {
        QTest::mouseClick(useBore, Qt::LeftButton, {}, QPoint(4, useBore->height() / 2));
        road.Idle();
    }
    ASSERT_TRUE(test->UseBoreholeRadius());
    const double influence = test->RadiusOfInfluence();
    const double held = test->Testwell()->BoringRadius();
    ASSERT_GT(influence, test->RadiusTestSection());

    TDataGrid *grid = road.Window().PagePT->GridWells;
    int row = -1;
    for (int r = 1; r < grid->Grid().rowCount(); ++r)
        if (grid->Grid().Cells(WellsCol::Name, r) == test->Testwell()->Name())
            row = r;
    ASSERT_GT(row, 0);
    const auto typeRadius = [&](const QString &text) {
        grid->SetCurrent(WellsCol::BoreB, row);
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        ASSERT_NO_FATAL_FAILURE(TypeKeysIdle(text));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    };
    const size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(typeRadius(FloatToStr(influence * 2)));
    ASSERT_GT(road.Dialogs().size(), seen) << "a borehole radius beyond the radius of influence was taken";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(test->Name())) << road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(test->Testwell()->BoringRadius(), held);
    EXPECT_GT(test->RadiusOfInfluence(), test->RadiusTestSection());

    // A radius that keeps the order is taken, and the test page shows it.
    ASSERT_NO_FATAL_FAILURE(typeRadius(FloatToStr(influence / 2)));
    EXPECT_DOUBLE_EQ(test->RadiusTestSection(), influence / 2);
    EXPECT_NEAR(rTest->text().toDouble(), influence / 2, 1e-3 * influence) << rTest->text().toStdString();
}

// Lugeon example, Lugeon page: a gauge pressure of 0 with the gauge at the
// surface is a step fed by gravity, the column of water down to the water
// table its head. Typed into the grid it is taken without a word; a
// negative pressure is refused naming the cell.
TEST(TypedRangesRoad, AGaugePressureOfZeroAtTheSurfaceIsAStepFedByGravity)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WDTest));
    auto *test = dynamic_cast<TLugeonTest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(test, nullptr);
    // The gauge is put at the surface on the test's page, as the user does.
    if (test->MeasurementPosition() != mpSurface) {
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
        auto *groups = road.Window().PagePT->findChild<TLugeonGroups *>();
        ASSERT_NE(groups, nullptr);
        groups->RBGauge->click();
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WDTest));
    }
    ASSERT_EQ(test->MeasurementPosition(), mpSurface);
    ASSERT_GT(test->NumPressureSteps(), 0);
    TDataGrid *grid = road.Window().PageWDTest->GridData;
    const auto typePressure = [&](const QString &text) {
        grid->SetCurrent(1, 2);
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        ASSERT_NO_FATAL_FAILURE(TypeKeysIdle(text));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    };
    const double held = test->GetPressureStep(0)->Pressure();
    size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(typePressure(QStringLiteral("-1")));
    ASSERT_EQ(road.Dialogs().size(), seen + 1) << "a negative gauge pressure was taken";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QStringLiteral("-1"))) << road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(test->GetPressureStep(0)->Pressure(), held);

    seen = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(typePressure(QStringLiteral("0")));
    road.DropPendingAnswers();
    EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(test->GetPressureStep(0)->Pressure(), 0);
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// Lugeon example, the gauge at the surface 1 m above ground, the water
// table 10 m deep, and a gauge pressure of 0 typed for the first step: the
// step is fed by gravity, the column of water from the gauge down to the
// water table its whole head. The example's section is 5 m long, its radius
// 0.05 m, the radius of influence the section's length (5 m), and the
// step's mean flow 5.0007 l/min (8.33452E-5 m³/s). By hand:
//   head      H  = 10 m + 1 m                                  = 11 m
//   pressure  p  = ρ g H = 999.7 kg/m³ × 9.81 m/s² × 11 m        = 107878 Pa
//   Lugeon    Lu = 5.0007 l/min / 5 m / (107878 Pa / 1E6 Pa)     = 9.271
//   Thiem     K  = 8.33452E-5 m³/s × ln(5 / 0.05) / (2π × 5 m × 11 m)
//                = 8.33452E-5 × 4.60517 / 345.575              = 1.111E-6 m/s
TEST(TypedRangesRoad, AGravityFedStepHasTheLugeonValueOfItsColumnOfWater)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    auto *test = dynamic_cast<TLugeonTest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(test, nullptr);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    auto *groups = road.Window().PagePT->findChild<TLugeonGroups *>();
    ASSERT_NE(groups, nullptr);
    if (test->MeasurementPosition() != mpSurface)
        groups->RBGauge->click();
    ASSERT_EQ(test->MeasurementPosition(), mpSurface);
    ASSERT_EQ(test->Unit_L(), Units::m);
    const auto typeInto = [](QLineEdit *edit, const QString &text) {
        ASSERT_NE(edit, nullptr);
        ASSERT_NO_FATAL_FAILURE(FocusOn(edit));
        edit->selectAll();
        ASSERT_NO_FATAL_FAILURE(TypeKeysIdle(text));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    };
    ASSERT_NO_FATAL_FAILURE(typeInto(groups->EdtGW, QStringLiteral("10")));
    ASSERT_NO_FATAL_FAILURE(typeInto(groups->EdtGauge, QStringLiteral("1")));
    ASSERT_EQ(test->DepthToGW(), 10);
    ASSERT_EQ(test->GaugePosition(), 1);

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WDTest));
    TDataGrid *grid = road.Window().PageWDTest->GridData;
    grid->SetCurrent(1, 2);
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    const size_t seen = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(TypeKeysIdle(QStringLiteral("0")));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
    ASSERT_EQ(test->GetPressureStep(0)->Pressure(), 0);

    // The figures the hand computation starts from.
    ASSERT_DOUBLE_EQ(Convert(test->IntervalLength(), test->Unit_L(), Units::m), 5);
    ASSERT_NEAR(Convert(test->GetAverageFlowRate(0), test->Unit_Dis(), Units::m3_s), 8.33452e-5, 0.00001e-5);
    ASSERT_DOUBLE_EQ(test->RadiusOfInfluence(), 5);
    ASSERT_DOUBLE_EQ(test->RadiusTestSection(), 0.05);
    EXPECT_NEAR(test->GetLugeons(0), 9.271, 0.0005);
    EXPECT_NEAR(test->GetConductivity(0), 1.111e-6, 0.0005e-6);
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}
