// The alert window shows the status lines one at a time with their
// position, View > Analysis Status shows them with the wells' warnings, and
// the View menu shows and hides the navigation panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "app/alert_window.h"
#include "analysispage/analysis_page.h"
#include "app/form_main.h"
#include "app/new_project_window.h"
#include "app/hints.h"
#include "app/start_page.h"
#include "app/startup.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/status.h"
#include "model/well.h"
#include "solutions/method_catalogue.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// Units are set up once for the suite, while gtest builds a new fixture object for each test, so
// settings and prompts start afresh every time. Settings is declared first and is therefore
// destroyed after Prompts.
class StatusAlerts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    TempSettings Settings;
    ScriptedPrompts Prompts;
};

} // namespace

TEST(AlertMessages, StepThroughTheMessagesWithTheirPosition)
{
    TAlertMessages messages;
    // With no messages the position is empty text, not "0 of 0", and there is nothing to step to.
    EXPECT_EQ(messages.Position(), "");
    EXPECT_EQ(messages.Current(), "");
    EXPECT_FALSE(messages.Next());
    for (const char *text : {"a", "b", "c"})
        messages.Add(text);
    // Adding does not move the position: after three additions the first message is still the
    // current one. Index counts from 0, the text from 1.
    EXPECT_EQ(messages.Position(), "1 of 3");
    EXPECT_FALSE(messages.Previous());
    EXPECT_TRUE(messages.Next());
    EXPECT_TRUE(messages.Next());
    // Stepping stops at either end and does not wrap around; the refused step leaves "c" current
    // at "3 of 3".
    EXPECT_FALSE(messages.Next());
    EXPECT_EQ(messages.Current(), "c");
    EXPECT_EQ(messages.Position(), "3 of 3");
    // Clearing also takes the index back from 2 to 0, so it cannot point past the messages added
    // next.
    messages.Clear();
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(messages.Index(), 0);
}

// A message of several lines (a fit naming the limits it ended on) makes the
// alert taller until every line shows, in a main window of 700 x 500; a short
// one keeps the design size.
TEST(AlertMessages, ALongMessageShowsAllItsLines)
{
    QWidget parent;
    parent.resize(700, 500);
    TAlertWindow alert(&parent);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    const QString longMessage = QStringLiteral("[Warning] Automatic Fit for OW 1 ended on a limit after 113 iterations: "
                                         "T = 5.00E-1 m²/s, its lower limit; S = 1.00E-7, its lower limit. The curve "
                                         "is the best the limits allow, not a fit to the data: widen the range (Edit "
                                         "range...) or choose another method.");
    // The long message comes first and the same window is used again, so the short one also shows
    // that the alert shrinks back.
    for (const QString &message : {longMessage, QStringLiteral("Short.")}) {
        SCOPED_TRACE(message.toStdString());
        alert.Messages().Clear();
        alert.Messages().Add(message);
        alert.ShowMessages();
        QLabel *text = nullptr;
        // The label is found by the text it shows, so the test does not depend on its name or its
        // place in the window.
        for (QLabel *label : alert.findChildren<QLabel *>())
            if (label->text() == message)
                text = label;
        ASSERT_NE(text, nullptr);
        // Lets the event loop run briefly, so that pending layout events are handled before the
        // sizes are read.
        QTest::qWait(1);
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // lower label would cut off lines.
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        EXPECT_GE(alert.height(), TAlertWindow::DesignHeight);
        // Growing must not push the alert out of the main window, neither below its bottom edge
        // nor above its top.
        EXPECT_LE(alert.geometry().bottom(), parent.height());
        EXPECT_GE(alert.geometry().top(), 0);
        if (message == QLatin1String("Short.")) {
            EXPECT_EQ(alert.height(), TAlertWindow::DesignHeight);
        }
    }
}

// The second argument of StatusAlertMessages switches the alert: with false, two held lines still
// give an empty list. A null status and one without lines are treated alike.
TEST(AlertMessages, StatusAndAnalysisStatusMessages)
{
    TStatus status;
    EXPECT_TRUE(StatusAlertMessages(&status, true).isEmpty());
    EXPECT_TRUE(StatusAlertMessages(nullptr, true).isEmpty());
    status.Add("[Warning] w");
    status.Add("[Error] e");
    EXPECT_EQ(StatusAlertMessages(&status, true), status.Lines());
    EXPECT_TRUE(StatusAlertMessages(&status, false).isEmpty());

    // Unlike the alert, this list is not left empty: with no lines to show, one sentence takes
    // their place.
    EXPECT_EQ(AnalysisStatusMessages(nullptr, nullptr), QStringList{"There are currently no messages"});
    TStatus empty;
    EXPECT_EQ(AnalysisStatusMessages(nullptr, &empty), QStringList{"There are currently no messages"});
    EXPECT_EQ(AnalysisStatusMessages(nullptr, &status), status.Lines());
}

TEST_F(StatusAlerts, ThreeStatusLinesShowOneAlertAtOneOfThree)
{
    TFormMain form;
    form.resize(1089, 739);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TAlertWindow &alert = *form.AdvAlertWindow1;
    EXPECT_FALSE(alert.isVisible());
    ASSERT_NE(StatusList, nullptr);
    StatusList->Add("[Message] one");
    StatusList->Add("[Warning] two");
    StatusList->Add("[Error] three");
    // Adding to StatusList is enough to bring up the alert; the test makes no call to the window
    // itself. The two later lines raise the count but leave the first one on show.
    ASSERT_TRUE(alert.isVisible());
    EXPECT_EQ(alert.PositionText(), "1 of 3");
    EXPECT_EQ(alert.Messages().Count(), 3);
    // Bottom right of the pages' area, 2 pixels in.
    const QRect area = form.centralWidget()->geometry();
    // QRect counts its right and bottom edges as the last pixel inside, on both sides of the
    // comparison, so the difference is exactly 2.
    EXPECT_EQ(alert.geometry().right(), area.right() - 2);
    EXPECT_EQ(alert.geometry().bottom(), area.bottom() - 2);
    alert.BtnNext->click();
    EXPECT_EQ(alert.PositionText(), "2 of 3");
    EXPECT_EQ(alert.MessageText(), StatusList->Lines().value(1));
    alert.BtnClose->click();
    EXPECT_FALSE(alert.isVisible());

    // Notification off: a new line shows nothing; Analysis Status still
    // shows the lines.
    Notification = false;
    StatusList->Add("[Message] four");
    EXPECT_FALSE(alert.isVisible());
    // Closing the alert discarded no lines: the three earlier ones and the silent fourth are all
    // there, and the position starts again at the first although it last stood at the second.
    form.Actions().Status1->trigger();
    EXPECT_TRUE(alert.isVisible());
    EXPECT_EQ(alert.PositionText(), "1 of 4");
    StatusList->Clear();
}

TEST_F(StatusAlerts, AnalysisStatusWithoutMessagesSaysSo)
{
    TFormMain form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Actions().Status1->trigger();
    EXPECT_TRUE(form.AdvAlertWindow1->isVisible());
    EXPECT_EQ(form.AdvAlertWindow1->MessageText(), "There are currently no messages");
    // The substitute sentence counts as a message like any other, hence one of one.
    EXPECT_EQ(form.AdvAlertWindow1->PositionText(), "1 of 1");
    EXPECT_EQ(TAlertWindow::DisplayTime, 7000);
}

TEST_F(StatusAlerts, TheViewMenuShowsAndHidesTheNavigationPanel)
{
    TFormMain form;
    ASSERT_NO_FATAL_FAILURE(ShowWithNewProject(form));
    // The check marks are read only after View1Click, here and again below once the panel is
    // hidden, since that call brings them in line with the panel.
    form.View1Click();
    EXPECT_TRUE(form.Actions().Navigator1->isChecked());
    // The analysis entry shows and hides the analysis page's controls.
    EXPECT_TRUE(form.Actions().AnalysisPanel1->isEnabled());
    // The starting state is noted, not assumed: one trigger must reverse it and a second must
    // bring it back.
    const bool controlsHidden = form.TabSheetAna->PanelAnalysisControls->isHidden();
    form.Actions().AnalysisPanel1->trigger();
    EXPECT_NE(form.TabSheetAna->PanelAnalysisControls->isHidden(), controlsHidden);
    form.Actions().AnalysisPanel1->trigger();
    EXPECT_EQ(form.TabSheetAna->PanelAnalysisControls->isHidden(), controlsHidden);
    form.Actions().Navigator1->trigger();
    EXPECT_TRUE(form.PanelNav->isHidden());
    form.View1Click();
    EXPECT_FALSE(form.Actions().Navigator1->isChecked());
    // The choice holds for the next project.
    form.Actions().FileClose->trigger();
    // The next project is made from the welcome page after the first is closed; the panel must
    // still be hidden then, until its own entry is triggered again.
    QTest::mouseClick(form.PanelWelcome->BtnCreateNewProject, Qt::LeftButton);
    EXPECT_TRUE(form.PanelNav->isHidden());
    form.Actions().Navigator1->trigger();
    EXPECT_FALSE(form.PanelNav->isHidden());
}

TEST(Hints, ShortAndLongPartsAndMethodNames)
{
    // The split is at the first bar only, so "a|b|c" gives "a" and "b|c". Without a bar the whole
    // text serves as both parts, and a leading bar leaves the short part empty.
    const struct {
        const char *Hint, *Short, *Long;
    } cases[] = {
        {"Open|Opens a project", "Open", "Opens a project"},
        {"Just one text", "Just one text", "Just one text"},
        {"|long only", "", "long only"},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HintShortPart(c.Hint), c.Short) << c.Hint;
        EXPECT_EQ(HintLongPart(c.Hint), c.Long) << c.Hint;
    }
    // Without a method the hint asks the user to select one; with a method it is that method's
    // name.
    EXPECT_EQ(MethodHint(nullptr), "Select an Anaylsis method");
    EXPECT_EQ(MethodHint(SlugMethod(SlugMethodIndex::BouwerRice)), "Bouwer & Rice");
}
