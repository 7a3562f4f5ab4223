// The analysis dialogs and the multi-layer editor as windows, driven
// offscreen through the dialogs installed at start-up: what they show, what
// OK and Apply check and hand back, and the clicks and the well check list of
// the layer grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <cmath>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "analysis/analysis.h"
#include "analysispage/dlg_analysis_comment.h"
#include "analysispage/dlg_derivative.h"
#include "analysispage/dlg_exclude_data.h"
#include "analysispage/dlg_ml_params.h"
#include "analysispage/dlg_skin.h"
#include "analysispage/dlg_time_range.h"
#include "analysispage/qt_analysis_dialogs.h"
#include "model/well.h"
#include "support/scripted_prompts.h"

namespace {

// Saves the window at its size and at its minimum size as PNGs in
// RAVELIN_TEST_OUTPUT when that is set.
void Snapshot(QWidget &w, const QString &name)
{
    // Without the variable, or with it empty, no picture is written and the window keeps its size.
    const QByteArray dir = qgetenv("RAVELIN_TEST_OUTPUT");
    if (dir.isEmpty())
        return;
    const QSize size = w.size();
    w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
    // Takes the larger of the layout's hint and the set minimum in each direction, since either
    // may be the one that limits the window.
    w.resize(w.minimumSizeHint().expandedTo(w.minimumSize()));
    // Lets the layout settle at the new size before the second picture is taken.
    QApplication::processEvents();
    w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + "_min.png"));
    // Gives the window its size back, because the script goes on to use the same dialog after the
    // picture.
    w.resize(size);
}

// Runs Script on the modal dialog of type T once it is open.
template <class T>
void WhenOpen(std::function<void(T &)> Script, bool &Ran)
{
    // Executing a modal dialog blocks the test, so the script is queued first and runs from the
    // dialog's own event loop. WhenOpen must therefore be called before the Execute call. The
    // script is copied into the timer, but Ran is held by reference and has to outlive it.
    QTimer::singleShot(0, [Script, &Ran] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        // Returns from this lambda only, not from the test. Ran then stays false, which shows that
        // the script was not run.
        ASSERT_NE(dialog, nullptr);
        Ran = true;
        Script(*dialog);
    });
}

// Installs the real dialogs for the length of one test. The tests reach them through
// AnalysisDialogs() or the solution's Edit, and the questions and messages the dialogs raise end
// up in Prompts.
class AnalysisDialogWindows : public testing::Test {
protected:
    AnalysisDialogWindows()
    {
        // Hands out the address of a member, which is valid only while this fixture lives.
        SetAnalysisDialogs(&Dialogs);
        SetMultiLayerDialog(&Dialogs);
    }
    ~AnalysisDialogWindows() override
    {
        // The destructor body runs before the members are destroyed, so both pointers are
        // withdrawn while Dialogs still exists.
        SetMultiLayerDialog(nullptr);
        SetAnalysisDialogs(nullptr);
    }

    ScriptedPrompts Prompts;
    TQtAnalysisDialogs Dialogs;
    // Set by WhenOpen once the dialog was found, so a test can check that its script ran and its
    // expectations were not passed over.
    bool Ran = false;
};

TEST_F(AnalysisDialogWindows, TimeRangeOkAndApplyRefuseBadTimesAtTheEditAtFault)
{
    TTimeRangeEdit edit;
    edit.GroupCaption = "Time Limit - Data to Include [min]";
    edit.Range = trBetween;
    // Not a valid time on purpose: the first OK must stumble over it.
    edit.Edit3 = "0";
    edit.Edit4 = "100";
    int applied = 0;
    // Called while the dialog is still open. The dialog has to write its edits into the structure
    // before calling it, which the check for "10" verifies.
    edit.Apply = [&] {
        ++applied;
        EXPECT_EQ(edit.Edit3, "10");
    };
    WhenOpen<TDlgAnalysisTimeRange>(
        [&](TDlgAnalysisTimeRange &d) {
            EXPECT_EQ(d.RzGroupBox1->title(), edit.GroupCaption);
            EXPECT_TRUE(d.RBBetween->isChecked());
            // The first edit belongs to Before and the last two to Between, so just those two are
            // open for input here.
            const std::array<bool, 4> between = {false, false, true, true};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(d.Edits[i]->isEnabled(), between[i]);
            Snapshot(d, "time_range");

            // The start time 0 is refused: the dialog stays open, gives the first message and puts
            // the focus on the start edit.
            d.Buttons->button(QDialogButtonBox::Ok)->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), d.Edits[2]);
            // Both numbers are valid by themselves, but 50 to 20 runs backwards. The fault is put
            // on the end edit, which receives the focus.
            d.Edits[2]->setText("50");
            d.Edits[3]->setText("20");
            d.BtnApply->click();
            EXPECT_EQ(applied, 0) << "Apply checks like OK";
            EXPECT_EQ(d.focusWidget(), d.Edits[3]);
            // Now 10 to 20, so the same button goes through and the counter moves to 1.
            d.Edits[2]->setText("10");
            d.BtnApply->click();
            EXPECT_EQ(applied, 1);

            // After the switch to Before only its own edit is checked, so "abc" gives the third
            // message and "7.5" closes the dialog.
            d.RBBefore->click();
            EXPECT_TRUE(d.Edits[0]->isEnabled());
            EXPECT_FALSE(d.Edits[2]->isEnabled());
            d.Edits[0]->setText("abc");
            d.Buttons->button(QDialogButtonBox::Ok)->click();
            d.Edits[0]->setText("7.5");
            d.Buttons->button(QDialogButtonBox::Ok)->click();
        },
        Ran);
    EXPECT_TRUE(AnalysisDialogs().ExecuteTimeRange(edit));
    EXPECT_TRUE(Ran);
    // One message each for the zero start time, the reversed range and the word; the successful
    // Apply and the last OK add none.
    ASSERT_EQ(Prompts.Messages.size(), 3u);
    // Each message names the edit at fault by its caption.
    EXPECT_EQ(Prompts.Messages[0].Text, "Between: The value 0.00 must be greater than 0.");
    EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Prompts.Messages[1].Text,
              QString::fromUtf8("Between \u2026 and: The end time must be greater than the start time."));
    EXPECT_EQ(Prompts.Messages[2].Text, "Before: abc is not a valid number.");
    EXPECT_EQ(edit.Range, trBefore);
    EXPECT_EQ(edit.Edit1, "7.5");
}

TEST_F(AnalysisDialogWindows, ExcludeDataEditsTheRuleList)
{
    TExcludeDataEdit edit;
    edit.GroupCaption = "Time Range - PW1";
    edit.TimeString = "min";
    edit.StartLabel = "Start [min]";
    edit.EndLabel = "End [min]";
    edit.Rules = {TExcludeRule(1.5, 3)};
    std::vector<TExcludeRule> applied;
    // Copies the list as it stands at the moment of Apply, so the script can check it before OK is
    // pressed.
    edit.Apply = [&] { applied = edit.Rules; };
    WhenOpen<TDlgExcludeData>(
        [&](TDlgExcludeData &d) {
            ASSERT_EQ(d.LBRules->count(), 1);
            EXPECT_EQ(d.LBRules->item(0)->text(), "1.5 min to 3 min");
            EXPECT_EQ(d.LblStart->text(), "Start [min]");
            // No row is selected when the dialog opens, although the list has one.
            EXPECT_FALSE(d.BtnDelete->isEnabled());
            // Typed key by key, so the buttons have to follow the edits while they change. A range
            // from 20 to 10 leaves Add disabled.
            QTest::keyClicks(d.LEditStart, "20");
            QTest::keyClicks(d.LEditEnd, "10");
            EXPECT_FALSE(d.BtnAdd->isEnabled());
            // With 20 in both edits the range is accepted, since start and end may be equal.
            d.LEditEnd->clear();
            QTest::keyClicks(d.LEditEnd, "20");
            EXPECT_TRUE(d.BtnAdd->isEnabled());
            d.BtnAdd->click();
            Snapshot(d, "exclude_data");
            d.BtnApply->click();
            // The rule the dialog was opened with and the one just added.
            EXPECT_EQ(applied.size(), 2u);

            // Selecting a row loads its rule into the edits, here 1.5 to 3, and makes Replace
            // available.
            d.LBRules->setCurrentRow(0);
            EXPECT_EQ(d.LEditStart->text(), "1.5");
            EXPECT_TRUE(d.BtnReplace->isEnabled());
            // Removes the original rule, so what OK hands back is the rule added in the dialog.
            d.BtnDelete->click();
            ASSERT_EQ(d.LBRules->count(), 1);
            EXPECT_EQ(d.LBRules->item(0)->text(), "20 min to 20 min");
            d.Buttons->button(QDialogButtonBox::Ok)->click();
        },
        Ran);
    EXPECT_TRUE(AnalysisDialogs().ExecuteExcludeData(edit));
    ASSERT_EQ(edit.Rules.size(), 1u);
    EXPECT_EQ(edit.Rules[0].TimeStart(), 20);
}

TEST_F(AnalysisDialogWindows, CommentKeepsItsLineBreaksAndTakesTheChosenFont)
{
    TCommentEdit edit;
    // The text holds CR LF line ends while the memo works with LF. The dialog converts in both
    // directions, and the line appended below must come back with CR LF as well.
    edit.Text = "First line\r\nSecond line";
    // Queued before the dialog opens: the click on Button1 takes the font and the colour from
    // these answers without opening a font window.
    Prompts.FontAnswers.push_back(QFont("DejaVu Serif", 14));
    Prompts.FontColorAnswers.push_back(clTeal);
    WhenOpen<TDlgAnalysisComment>(
        [&](TDlgAnalysisComment &d) {
            EXPECT_EQ(d.Memo1->toPlainText(), "First line\nSecond line");
            d.Button1->click();
            d.Memo1->appendPlainText("Third");
            Snapshot(d, "comment");
            d.Buttons->button(QDialogButtonBox::Ok)->click();
        },
        Ran);
    EXPECT_TRUE(AnalysisDialogs().ExecuteComment(edit));
    EXPECT_EQ(edit.Text, "First line\r\nSecond line\r\nThird");
    EXPECT_EQ(edit.Font.FontName(), "DejaVu Serif");
    EXPECT_EQ(edit.Font.Size(), 14);
    EXPECT_EQ(edit.Font.Color(), clTeal);
}

TEST_F(AnalysisDialogWindows, DerivativeEnablingAndSpacingCheck)
{
    TDerivativeEdit edit;
    edit.AllSame = true;
    edit.Method = dmBourdet;
    edit.LSpacing = "0.2";
    edit.Entries = {{"PW1", TDerivSetting(dmStandard, 0)}, {"OW2", TDerivSetting(dmRegressive, 0.3)}};
    QStringList calls;
    edit.SameClick = [&] { calls << "same"; };
    // The dialog must set Selected before this call, because the callback looks up the entry by
    // it. It must then read Method and LSpacingEnabled back to refresh its controls.
    edit.ListClick = [&] {
        calls << "list";
        edit.Method = edit.Entries[edit.Selected].Setting.Method();
        edit.LSpacingEnabled = edit.Method != dmStandard;
    };
    edit.MethodChange = [&] { calls << "method"; };
    edit.SpacingChange = [&] { calls << "spacing"; };
    edit.Apply = [&] { calls << "apply"; };
    WhenOpen<TDerivativeDlg>(
        [&](TDerivativeDlg &d) {
            EXPECT_TRUE(d.RBAllSame->isChecked());
            EXPECT_FALSE(d.ListBoxWells->isEnabled());
            // The position in the combo box is the method constant itself, so the order of its
            // items must match the constants.
            EXPECT_EQ(d.ComboMethod->currentIndex(), dmBourdet);
            EXPECT_TRUE(d.EditLSpacing->isEnabled()) << "Bourdet smooths with a spacing";
            // The standard method uses no spacing, so its edit is disabled; it comes back with the
            // regressive method below.
            d.ComboMethod->setCurrentIndex(dmStandard);
            EXPECT_FALSE(d.EditLSpacing->isEnabled());
            d.ComboMethod->setCurrentIndex(dmRegressive);
            d.EditLSpacing->clear();
            // Typing reaches the edited structure at once and does not wait for OK or Apply.
            QTest::keyClicks(d.EditLSpacing, "0.7");
            EXPECT_EQ(edit.LSpacing, "0.7");
            // Apply and OK run the same check and each gives a message for 0.7, which makes the
            // two messages counted after the dialog. The Apply callback is not called.
            d.BtnApply->click();
            d.Buttons->button(QDialogButtonBox::Ok)->click();
            EXPECT_TRUE(d.isVisible()) << "0.7 is beyond 0.5";
            d.EditLSpacing->clear();
            QTest::keyClicks(d.EditLSpacing, "0.4");
            // Choosing single wells opens the list, which was disabled while one setting applied
            // to all.
            d.RBSelect->click();
            EXPECT_TRUE(d.ListBoxWells->isEnabled());
            Snapshot(d, "derivative");
            // Row 1 is OW2, whose entry is regressive. The combo box shows it because ListClick
            // wrote that method into the structure.
            d.ListBoxWells->setCurrentRow(1);
            EXPECT_EQ(d.ComboMethod->currentIndex(), dmRegressive);
            d.Buttons->button(QDialogButtonBox::Ok)->click();
        },
        Ran);
    EXPECT_TRUE(AnalysisDialogs().ExecuteDerivative(edit));
    ASSERT_EQ(Prompts.Messages.size(), 2u);
    EXPECT_EQ(Prompts.Messages[0].Text, "0.7 is not a valid L-spacing. Enter a number from 0 to 0.5.");
    // The only press of Apply was the refused one, so the callback must not appear among the
    // calls.
    EXPECT_FALSE(calls.contains("apply"));
    EXPECT_FALSE(edit.AllSame);
    EXPECT_EQ(edit.Selected, 1);
    EXPECT_TRUE(calls.contains("method") && calls.contains("spacing") && calls.contains("same"));
}

TEST_F(AnalysisDialogWindows, SkinResultsFollowTheEdits)
{
    TSkinEdit edit;
    edit.PapaCDLabel = "CD(PC): 2.00E4";
    edit.Calculate = pcCalcSkin;
    edit.CD = "";
    edit.SF = "2";
    // Only this handler is set. GetCDValue stays empty, which is why the other result reads
    // "Error, no handler" although SF holds a valid 2.
    edit.GetSigmaValue = [](double cd) { return cd / 10; };
    WhenOpen<TSkinDlg>(
        [&](TSkinDlg &d) {
            EXPECT_EQ(d.LblPapaCD->text(), "CD(PC): 2.00E4");
            // The section through the well and its skin zone.
            ASSERT_NE(d.Picture, nullptr);
            EXPECT_TRUE(d.Picture->isVisible());
            EXPECT_FALSE(d.Picture->pixmap().isNull());
            // The second button stands for pcCalcSkin, the value the dialog was opened with; the
            // third, clicked below, hands back pcCalcWellbore.
            EXPECT_TRUE(d.RadioButton2->isChecked());
            EXPECT_EQ(d.LblSkinFactor->text(), "Skin Factor: not evaluated");
            EXPECT_EQ(d.LblCD->text(), "CD(A): Error, no handler");
            // The result is computed anew as the text changes: 45 / 10 is shown as 4.50.
            QTest::keyClicks(d.EditCD, "45");
            EXPECT_EQ(d.LblSkinFactor->text(), "Skin factor: 4.50");
            Snapshot(d, "skin");
            d.RadioButton3->click();
            d.CBoxShowinReport->setChecked(true);
            d.Buttons->button(QDialogButtonBox::Ok)->click();
        },
        Ran);
    EXPECT_TRUE(AnalysisDialogs().ExecuteSkin(edit));
    EXPECT_EQ(edit.Calculate, pcCalcWellbore);
    EXPECT_EQ(edit.CD, "45");
    EXPECT_TRUE(edit.ShowInReport);
}

// While a field holds a number its rule refuses, the result computed from
// it shows none and the reason stands under the field; a number the rule
// takes brings the result back and the reason goes.
TEST_F(AnalysisDialogWindows, SkinResultsShowNoneForARefusedFieldAndSayWhy)
{
    TSkinEdit edit;
    edit.PapaCDLabel = "CD(PC): 2.00E4";
    edit.Calculate = pcCalcSkin;
    edit.GetSigmaValue = [](double cd) { return std::log(cd + 10); };
    // Would give 4.00 for -6, so the missing result in the first case is due to the range check
    // and not to the handler.
    edit.GetCDValue = [](double sf) { return sf + 10; };
    WhenOpen<TSkinDlg>(
        [&](TSkinDlg &d) {
            struct Case {
                QLineEdit *field;
                QLabel *result, *reason;
                const char *text, *shown, *says; // says: "" when no reason shows
            };
            // The cases run in order on one dialog, so an accepted number after a refused one also
            // shows that the reason disappears. An empty field gives no result but no reason
            // either. For 90 the handler returns ln 100, about 4.61.
            const Case cases[] = {
                {d.EditSF, d.LblCD, d.LblSFProblem, "-6", "CD(A): not evaluated", "Skin factor (-5 - 20): -6"},
                {d.EditSF, d.LblCD, d.LblSFProblem, "-5", "CD(A): 5.00", ""},
                {d.EditCD, d.LblSkinFactor, d.LblCDProblem, "-1", "Skin Factor: not evaluated",
                 "Dimensionless Wellbore Storage CD(A): -1"},
                {d.EditCD, d.LblSkinFactor, d.LblCDProblem, "", "Skin Factor: not evaluated", ""},
                {d.EditCD, d.LblSkinFactor, d.LblCDProblem, "90", "Skin factor: 4.61", ""},
            };
            for (const Case &c : cases) {
                SCOPED_TRACE(c.text);
                c.field->selectAll();
                c.field->setFocus();
                // Clears the selected text through the keyboard. The case with an empty text
                // depends on this, since keyClicks then types nothing.
                QTest::keyClick(c.field, Qt::Key_Backspace);
                QTest::keyClicks(c.field, QString::fromLatin1(c.text));
                EXPECT_EQ(c.result->text(), QString::fromLatin1(c.shown));
                EXPECT_EQ(c.reason->isVisible(), *c.says != 0);
                if (*c.says == 0) {
                    EXPECT_TRUE(c.reason->text().isEmpty()) << c.reason->text().toStdString();
                } else {
                    EXPECT_TRUE(c.reason->text().startsWith(QString::fromLatin1(c.says)))
                        << c.reason->text().toStdString();
                }
            }
            Snapshot(d, "skin-refused");
            // Cancel closes the dialog without the checks of OK, and ExecuteSkin must then return
            // false.
            d.Buttons->button(QDialogButtonBox::Cancel)->click();
        },
        Ran);
    EXPECT_FALSE(AnalysisDialogs().ExecuteSkin(edit));
}

// The skin factor keeps to −5 … 20 and CD(A) to numbers above 0: OK with a
// number outside refuses it with a message naming the field and the text,
// and the dialog stays open; the limits themselves are taken.
TEST_F(AnalysisDialogWindows, SkinDialogRefusesNumbersOutsideTheirRange)
{
    struct Case {
        const char *CD, *SF;
        bool Taken;
        const char *Named; // the field the message names
    };
    for (const Case &c : {Case{"100", "-5.5", false, "Skin factor (-5 - 20)"}, Case{"100", "21", false, "Skin factor (-5 - 20)"},
                          Case{"0", "5", false, "Dimensionless Wellbore Storage CD(A)"},
                          Case{"-1", "5", false, "Dimensionless Wellbore Storage CD(A)"}, Case{"100", "-5", true, ""},
                          Case{"100", "20", true, ""}}) {
        SCOPED_TRACE(std::string(c.CD) + " | " + c.SF);
        // All cases share one Prompts object, so messages of the case before would spoil the
        // count.
        Prompts.Messages.clear();
        TSkinEdit edit;
        // The start values 100 and 5 are both valid. The comparison at the end can then tell an
        // untouched structure from one that took over the refused text.
        edit.Calculate = pcCalcWellbore;
        edit.CD = "100";
        edit.SF = "5";
        bool stayedOpen = false;
        WhenOpen<TSkinDlg>(
            [&](TSkinDlg &d) {
                d.EditCD->setText(c.CD);
                d.EditSF->setText(c.SF);
                d.Buttons->button(QDialogButtonBox::Ok)->click();
                // Read straight after the click, while the script still runs inside the dialog's
                // event loop.
                stayedOpen = d.isVisible();
                // A refused OK leaves the dialog running; without closing it here ExecuteSkin
                // would not return and the loop would stop at this case.
                if (stayedOpen)
                    d.reject();
            },
            Ran);
        EXPECT_EQ(AnalysisDialogs().ExecuteSkin(edit), c.Taken);
        EXPECT_EQ(stayedOpen, !c.Taken);
        if (c.Taken) {
            EXPECT_TRUE(Prompts.Messages.empty());
            EXPECT_EQ(edit.SF, c.SF);
        } else {
            ASSERT_EQ(Prompts.Messages.size(), 1u);
            const QString &said = Prompts.Messages[0].Text;
            EXPECT_TRUE(said.contains(c.Named)) << said.toStdString();
            // In the cases with CD "100" the skin factor is at fault, otherwise CD is. For "0" and
            // "5", for example, the message has to contain "0".
            EXPECT_TRUE(said.contains(QString(c.CD) == "100" ? c.SF : c.CD)) << said.toStdString();
            // The refused texts must not reach the caller: the structure keeps what it held before
            // the dialog.
            EXPECT_EQ(edit.CD, "100");
            EXPECT_EQ(edit.SF, "5");
        }
    }
}

// Adds a multi-layer solution with its default data and two wells to the dialog fixture. The tests
// open the editor through HS->Edit and compare the solution afterwards with what was done in the
// grid.
class MultiLayerEditor : public AnalysisDialogWindows {
protected:
    // Done once for the suite, before the first fixture object creates its solution in the member
    // HS.
    static void SetUpTestSuite() { RegisterMultiLayerClasses(); }

    MultiLayerEditor()
    {
        PW.SetName("PW");
        OW.SetName("OW");
    }

    // Clicks the grid cell of a model row and column.
    static void ClickCell(TDlgMLParams &d, int Row, int Col)
    {
        QTableWidget *grid = d.GridParams;
        // The model's row 1 is the top row of the grid, so GridRow converts it first. The
        // rectangle is in viewport coordinates, which is why the click goes to the viewport and
        // not to the table widget.
        const QRect rect = grid->visualRect(grid->model()->index(TDlgMLParams::GridRow(Row), Col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    std::unique_ptr<THemkerSolution> HS = THemkerSolution::CreateWithData();
    // Passed to the editor by address and compared by address afterwards.
    TWell PW, OW;
};

TEST_F(MultiLayerEditor, ClicksChecksAndWellsThroughTheLayerModel)
{
    WhenOpen<TDlgMLParams>(
        [&](TDlgMLParams &d) {
            EXPECT_EQ(d.windowTitle(), "Settings - Multilayer solution ");
            QTableWidget *grid = d.GridParams;
            // Aquifer rows alternate with the layers above and below them, which makes 2n + 1
            // rows: 5 for two aquifers and 7 once the number is set to three.
            ASSERT_EQ(grid->rowCount(), 5);
            EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "T [m²/d]");
            // An impermeable top layer has no values to enter, so one text spans the three
            // columns.
            EXPECT_EQ(grid->columnSpan(0, 1), 3);
            EXPECT_EQ(grid->item(0, 1)->text(), "impermeable");
            EXPECT_EQ(grid->item(1, 0)->background().color(), QColor(173, 216, 230));

            ClickCell(d, 1, 0);
            EXPECT_EQ(grid->item(0, 0)->text(), "Aquitard w/o storage\nbounded top s=0");
            // Each click moves the layer to its next kind. Together with the click above these
            // make four, which ends at the aquiclude.
            for (int click = 1; click < 4; ++click)
                ClickCell(d, 1, 0);
            EXPECT_EQ(grid->item(0, 0)->text(), "Aquiclude");

            // Two aquifers are now marked as pumped, so OK gives its message and stays open. The
            // second click on the same cell takes the mark away again.
            ClickCell(d, 2, 0); // the upper aquifer pumped too
            d.Buttons->button(QDialogButtonBox::Ok)->click();
            EXPECT_TRUE(d.isVisible());
            ClickCell(d, 2, 0);

            // The wells of the upper aquifer through the check list.
            grid->setCurrentCell(1, 4);
            // Opens the cell's editor, a check list of the wells in the order they were given to
            // Edit: PW, then OW.
            grid->editItem(grid->item(1, 4));
            auto *list = grid->findChild<QListWidget *>("CheckEditLinkWells");
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->count(), 2);
            list->item(1)->setCheckState(Qt::Checked);
            // The ticks live in the editor until the cell is left; the cell's text and the model
            // follow after that.
            grid->setCurrentCell(1, 1); // leaving the cell commits the list
            QApplication::processEvents();
            EXPECT_EQ(grid->item(1, 4)->text(), "OW");

            // Adding an aquifer rebuilds the grid with two more rows, and the well chosen for the
            // upper aquifer must survive it.
            d.SpinEditNumAquifers->setValue(3);
            EXPECT_EQ(grid->rowCount(), 7);
            EXPECT_EQ(grid->item(1, 4)->text(), "OW");
            Snapshot(d, "multilayer");
            d.Buttons->button(QDialogButtonBox::Ok)->click();
        },
        Ran);
    EXPECT_TRUE(HS->Edit(Units::m2_d, Units::d, {&PW, &OW}));
    EXPECT_TRUE(Ran);
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, R"(Select only a single aquifer as "pumped aquifer")");
    EXPECT_EQ(HS->NumAquifers(), 3);
    ASSERT_EQ(HS->UsedWells()->Count(), 1);
    // The solution has to refer to the very well that was passed in, not to a copy of the same
    // name.
    EXPECT_EQ(HS->UsedWell(0)->Well(), &OW);
    EXPECT_EQ(HS->UsedWell(0)->ConceptIndex(), 1);
}

// A value that cannot be taken (negative, or a word) is refused at its
// cell: the cell shows what it held again, a message names the text, and
// Cancel keeps the model.
TEST_F(MultiLayerEditor, AValueThatCannotBeTakenIsRefusedAtItsCellAndCancelKeepsTheModel)
{
    for (const char *text : {"-1", "abc"}) {
        SCOPED_TRACE(text);
        Prompts.Messages.clear();
        WhenOpen<TDlgMLParams>(
            [&](TDlgMLParams &d) {
                QTableWidget *grid = d.GridParams;
                // Kept so that the check does not depend on how the default value is formatted.
                const QString held = grid->item(1, 1)->text();
                grid->item(1, 1)->setText(QString::fromLatin1(text));
                // The message comes once the cell's edit has ended.
                QCoreApplication::processEvents();
                EXPECT_EQ(grid->item(1, 1)->text(), held);
                d.Buttons->button(QDialogButtonBox::Cancel)->click();
            },
            Ran);
        EXPECT_FALSE(HS->Edit(Units::m2_d, Units::d, {&PW}));
        // Putting the old text back changes the cell once more, and that must not raise a second
        // message.
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_TRUE(Prompts.Messages[0].Text.contains(QString::fromLatin1(text))) << Prompts.Messages[0].Text.toStdString();
        // The grid shows m²/d while the model holds m²/s: 100 m²/d divided by 86400 seconds is
        // about 0.00116. The exact comparison is intended, as Cancel must leave the stored number
        // untouched.
        EXPECT_EQ(HS->Transmissivity()[0], 100.0 / 86400.0);
    }
}

} // namespace
