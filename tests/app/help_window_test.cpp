// The manual: its topics, the help window that shows them at the context
// number a command asks for, and the PDF twin that Show Manual (PDF) opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QApplication>
#include <QStyle>
#include <set>

#include "app/dlg_options.h"
#include "app/form_main.h"
#include "app/help_commands.h"
#include "app/help_manual.h"
#include "app/help_window.h"
#include "app/language.h"
#include "app/startup.h"
#include "analysispage/dlg_calculate_sy.h"
#include "model/preferences.h"
#include "support/recording_shell.h"
#include "support/road_window.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

// The compiler joins this literal to RAVELIN_TEST_DATA_DIR, so the macro has to expand to a string
// literal. The path leads to the manuals in the source tree, while the window tests read the copy
// that pathToCHM names.
const QString ManualSources = QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../doc/manual");

// Gives an empty string both for a file that cannot be opened and for one without content, so
// callers test the result with isEmpty() or look for expected text in it.
QString ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A set drops the order and the repeats of the topics, so two manuals compare equal when they hold
// the same numbers, wherever the headings stand.
std::set<int> Contexts(const std::vector<THelpTopic> &topics)
{
    std::set<int> contexts;
    for (const THelpTopic &topic : topics)
        contexts.insert(topic.Context);
    return contexts;
}

// The members are built before a test's own TFormMain and destroyed after it, so the recorded
// prompts and shell calls can still be read while the form is alive.
class HelpWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    ~HelpWindowTest() override
    {
        // The help window is not owned by the test and can still exist when the test's form has
        // gone. It is deleted here so that the next test starts without one;
        // AMissingHelpFileIsNamed relies on that.
        if (THelpWindow *window = THelpWindow::Existing())
            delete window;
        // Language and folders belong to the whole process, not to the fixture. Without this reset
        // a test that ended in German would leave the following ones to start in German.
        Languages().Switch(QStringLiteral("en"));
        Languages().SetFolders({});
    }
    TempSettings Settings;
    ScriptedPrompts Prompts;
    RecordingShell Shell;
};

} // namespace

TEST(HelpTopics, HeadingsWithATopicAnchorAreTheTopics)
{
    // Five headings that differ in one respect each: an anchor inside the heading, an id on the
    // heading itself, no anchor, upper-case tags with a line break in the title, and a level below
    // h3.
    const QString html = QStringLiteral(
        "<h1><a name=\"topic-1020\"></a>Manual</h1><p>x</p>"
        "<h2 id=\"topic-1520\">Tutorial: <i>first</i> steps</h2>"
        "<h2>No anchor</h2>"
        "<H3><A NAME=\"topic-7\"></A>Small\n  heading</H3>"
        "<h4><a name=\"topic-9\"></a>Too deep</h4>");
    const std::vector<THelpTopic> topics = ParseHelpTopics(html);
    ASSERT_EQ(topics.size(), 3u);
    // Three of the five remain, in document order. Inner tags leave the title, so "Tutorial:
    // <i>first</i> steps" loses its italics, and the line break with its two spaces in "Small
    // heading" shrinks to one space. The heading without an anchor and the h4 with number 9 are
    // left out.
    const struct {
        int Context, Level;
        const char *Title;
    } expected[] = {{1020, 1, "Manual"}, {1520, 2, "Tutorial: first steps"}, {7, 3, "Small heading"}};
    for (size_t i = 0; i < topics.size(); ++i) {
        EXPECT_EQ(topics[i].Context, expected[i].Context);
        EXPECT_EQ(topics[i].Level, expected[i].Level);
        EXPECT_EQ(topics[i].Title, expected[i].Title);
        EXPECT_EQ(topics[i].Anchor, HelpAnchor(expected[i].Context));
    }
    // An unknown number shows the first topic; no topics, nothing.
    EXPECT_EQ(FindHelpTopic(topics, 1520)->Title, "Tutorial: first steps");
    // No heading carries 4711, so the lookup falls back to the first topic, 1020. Only an empty
    // list gives a null pointer, as the next check shows.
    EXPECT_EQ(FindHelpTopic(topics, 4711)->Context, 1020);
    EXPECT_EQ(FindHelpTopic({}, 1020), nullptr);
}

TEST(HelpTopics, BothManualsHoldEveryTopicTheProgramAsksFor)
{
    // The numbers the program can ask for: contents, tutorial, the Sy dialog and one for each
    // options page. A new options page is included through OptionsPageCount, but another dialog
    // with a help number has to be added here by hand.
    std::set<int> asked{HelpTopicContents, HelpTopicTutorial, TDlgCalculateSy::HelpContext};
    for (int page = 0; page < OptionsPageCount; ++page)
        asked.insert(TDlgOptions::HelpContext(page));
    // Filled on the first pass, with the English manual, and compared on the second. The
    // comparison is stricter than the loop over the asked numbers: a topic that only one manual
    // has fails even if no command asks for it.
    std::set<int> english;
    for (const char *language : {"en", "de"}) {
        const QString html = ReadFile(ManualSources + "/" + language + "/ravelin.html");
        // Stops here on an unreadable file, which would otherwise be reported once for every topic
        // it seems to lack.
        ASSERT_FALSE(html.isEmpty()) << language;
        const std::set<int> contexts = Contexts(ParseHelpTopics(html));
        for (int context : asked)
            EXPECT_TRUE(contexts.count(context)) << language << " lacks topic " << context;
        if (english.empty())
            english = contexts;
        else
            EXPECT_EQ(contexts, english) << "the two manuals have different topics";
    }
}

TEST_F(HelpWindowTest, HelpCommandsOpenTheManualAtTheirTopic)
{
    TFormMain form;
    ASSERT_TRUE(QFileInfo(form.Frame().pathToCHM).isFile()) << form.Frame().pathToCHM.toStdString();
    // The expected titles come from the same file the window loads, so rewording a heading in the
    // manual does not break this test.
    const std::vector<THelpTopic> topics = ParseHelpTopics(ReadFile(form.Frame().pathToCHM));
    const struct {
        QAction *Action;
        int Context;
    } cases[] = {{form.Actions().Content1, HelpTopicContents}, {form.Actions().Tutorial1, HelpTopicTutorial}};
    // The tutorial command runs while the window opened by the contents command is still there, so
    // the second pass also checks that the topic changes when help is already open.
    for (const auto &c : cases) {
        c.Action->trigger();
        THelpWindow *window = THelpWindow::Existing();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->CurrentContext(), c.Context);
        const QString title = FindHelpTopic(topics, c.Context)->Title;
        EXPECT_TRUE(window->windowTitle().endsWith(title)) << window->windowTitle().toStdString();
        // The contents list the topics with the shown one current.
        auto *contents = window->findChild<QTreeWidget *>("HelpContents");
        ASSERT_NE(contents, nullptr);
        ASSERT_NE(contents->currentItem(), nullptr);
        EXPECT_EQ(contents->currentItem()->text(0), title);
    }
    // A message would mean the manual could not be shown, and an entry in Opened that it was
    // handed to an outside program instead of the help window.
    EXPECT_TRUE(Prompts.Messages.empty());
    EXPECT_TRUE(Shell.Opened.empty());
}

TEST_F(HelpWindowTest, TheHelpWindowFollowsTheLanguage)
{
    // Switch("de") needs the folder of the compiled translations; the fixture leaves the folders
    // empty.
    Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)});
    TFormMain form;
    form.Actions().Tutorial1->trigger();
    THelpWindow *window = THelpWindow::Existing();
    ASSERT_NE(window, nullptr);
    // Copied before the switch, because the same window is then asked for its new title. The
    // window pointer is used again too, so the switch has to keep the window and not replace it.
    const QString english = window->windowTitle();
    ASSERT_TRUE(Languages().Switch(QStringLiteral("de")));
    EXPECT_TRUE(form.Frame().pathToCHM.contains("/manual/de/"));
    EXPECT_TRUE(window->HelpFile().contains("/manual/de/"));
    // The tutorial stays the topic shown: the German manual is opened at the same context number,
    // not at its first page.
    EXPECT_EQ(window->CurrentContext(), HelpTopicTutorial);
    EXPECT_NE(window->windowTitle().toStdString(), english.toStdString());
    EXPECT_TRUE(form.ManualPath.contains("/manual/de/")) << form.ManualPath.toStdString();
}

// The contents list shows every title whole, in both languages and at the
// window's first size and a narrow one: a long title wraps onto more lines
// in its row rather than being cut.
TEST_F(HelpWindowTest, TheContentsShowEveryTitleWhole)
{
    Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)});
    TFormMain form;
    form.Actions().Content1->trigger();
    THelpWindow *window = THelpWindow::Existing();
    ASSERT_NE(window, nullptr);
    auto *contents = window->findChild<QTreeWidget *>("HelpContents");
    ASSERT_NE(contents, nullptr);
    for (const char *language : {"en", "de"}) {
        ASSERT_TRUE(Languages().Switch(QString::fromLatin1(language)));
        for (const int width : {900, 500}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 px").arg(QLatin1String(language)).arg(width).toStdString());
            window->resize(width, 640);
            // Items below a collapsed one have no row and would be skipped by the loop, so
            // everything is opened first.
            contents->expandAll();
            // The pending resize has to be handled before the rows are laid out again. In the
            // other order the row heights would still be those for the old width.
            QApplication::processEvents();
            contents->doItemsLayout();
            int items = 0;
            for (QTreeWidgetItemIterator it(contents); *it; ++it) {
                const QRect row = contents->visualItemRect(*it);
                // An item without a visible row has an empty rectangle and nothing to measure.
                if (row.isEmpty())
                    continue;
                ++items;
                const QString title = (*it)->text(0);
                // The text's room in its row: the row less the item's margins.
                const int room = row.width() - 2 * (contents->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
                // A height of 10000 puts no limit on the lines, so the result is the full height
                // of the wrapped title. Wrapping happens between words only: a single word wider
                // than the room makes the rectangle wider than it, which is why the width is
                // checked as well. With a margin of 2 px, a row of 206 px leaves a room of 200.
                const QRect need = contents->fontMetrics().boundingRect(QRect(0, 0, room, 10000),
                                                                        Qt::TextWordWrap, title);
                EXPECT_TRUE(need.width() <= room && need.height() <= row.height())
                    << "\"" << title.toStdString() << "\" needs " << need.width() << " x " << need.height()
                    << " px, its row is " << row.width() << " x " << row.height();
            }
            // Guards against a pass without any measurement, for example if all rows were skipped
            // as empty. At least six titles must have been checked.
            EXPECT_GT(items, 5);
            // Pictures are written only when the environment variable names a folder, one for each
            // language and width, such as help_de_500.png.
            if (const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR"); !shots.isEmpty())
                window->grab().save(QStringLiteral("%1/help_%2_%3.png").arg(shots, QLatin1String(language)).arg(width));
        }
    }
}

TEST_F(HelpWindowTest, AMissingHelpFileIsNamed)
{
    TFormMain form;
    // Changed after the form is built, so that the command itself meets the missing file. The
    // folder "missing" is not created in the temporary directory.
    form.Frame().pathToCHM = Settings.Dir.filePath("missing/ravelin.html");
    form.Actions().Content1->trigger();
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    // The message shows the path with the platform's separators, so the path is converted before
    // it is looked for.
    EXPECT_TRUE(Prompts.Messages[0].Text.contains(QDir::toNativeSeparators(form.Frame().pathToCHM)));
    EXPECT_EQ(THelpWindow::Existing(), nullptr);
}

// Each language's manual is named in its language, and Show Manual (PDF)
// opens the one of the language shown.
TEST_F(HelpWindowTest, ShowManualOpensThePdfOfTheLanguage)
{
    Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)});
    TFormMain form;
    const struct {
        const char *Language;
        const char *Manual;
    } cases[] = {{"en", "/manual/en/manual.pdf"}, {"de", "/manual/de/handbuch.pdf"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        // The form is already built, so ManualPath has to follow each switch. The first pass
        // chooses English while English is current, which must also count as a success.
        ASSERT_TRUE(Languages().Switch(QString::fromLatin1(c.Language)));
        ASSERT_TRUE(form.Actions().ShowManual->isEnabled());
        EXPECT_TRUE(form.ManualPath.endsWith(QLatin1String(c.Manual))) << form.ManualPath.toStdString();
        // A PDF file, made at build time.
        EXPECT_TRUE(ReadFile(form.ManualPath).startsWith("%PDF"));
        // The recorder keeps the calls of the pass before; without clearing, the second pass would
        // count two.
        Shell.Opened.clear();
        form.Actions().ShowManual->trigger();
        ASSERT_EQ(Shell.Opened.size(), 1u);
        EXPECT_EQ(Shell.Opened[0].toLocalFile(), form.ManualPath);
    }
}

TEST_F(HelpWindowTest, AMissingManualLeavesItsCommandDisabled)
{
    // Set before the form is built, because the form has looked for the manual by the end of its
    // constructor.
    ManualFile = QStringLiteral("no-such-manual.pdf");
    TFormMain form;
    // The command stays in the menu and is greyed out, so disabled and hidden are checked apart.
    EXPECT_TRUE(form.Actions().ShowManual->isVisible());
    EXPECT_FALSE(form.Actions().ShowManual->isEnabled());
    EXPECT_TRUE(form.ManualPath.isEmpty());
}

TEST_F(HelpWindowTest, TheManualIsFoundInTheConfiguredFolderOrTheDocumentsSubFolder)
{
    QDir dir(Settings.Dir.path());
    // Three places: "program" with a German subfolder, the documents folder with its "Ravelin
    // Pumpversuche" subfolder, and a folder that holds nothing.
    ASSERT_TRUE(dir.mkpath("program/manual/de") && dir.mkpath("docs/Ravelin Pumpversuche") && dir.mkpath("empty"));
    const QString program = dir.filePath("program"), docs = dir.filePath("docs");
    // Creates an empty file and tells whether that worked. Its content plays no part in the
    // search.
    auto touch = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    };
    ASSERT_TRUE(touch(program + "/handbuch.pdf"));
    ASSERT_TRUE(touch(program + "/manual/de/handbuch.pdf"));
    ASSERT_TRUE(touch(docs + "/Ravelin Pumpversuche/manual.pdf"));
    // The first entry ends in a slash on purpose: the path expected from it has a single slash
    // before the file name.
    const QStringList programOnly{program}, german{program + "/manual/de/", program};
    // An absolute path that exists wins even when the only folder given is empty. An absolute path
    // that does not exist is reduced to its file name, so "/nowhere/manual.pdf" leads to the copy
    // in the documents folder. A name found nowhere and an empty name both give an empty path.
    const struct {
        QString Manual;
        QStringList Folders;
        QString Expected;
    } cases[] = {
        {"handbuch.pdf", programOnly, program + "/handbuch.pdf"},
        // The first folder that holds it.
        {"handbuch.pdf", german, program + "/manual/de/handbuch.pdf"},
        {program + "/handbuch.pdf", {dir.filePath("empty")}, program + "/handbuch.pdf"},
        // Missing where configured: the documents folder's copy of that name.
        {"/nowhere/manual.pdf", programOnly, docs + "/Ravelin Pumpversuche/manual.pdf"},
        {"manual.pdf", german, docs + "/Ravelin Pumpversuche/manual.pdf"},
        {"other.pdf", programOnly, ""},
        {"", programOnly, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindManual(c.Manual, c.Folders, docs), c.Expected) << c.Manual.toStdString();
}


// Closing the main window ends the program, also while the help window is
// open: the message loop returns at once.
TEST(HelpWindowRoad, ClosingTheMainWindowWithTheHelpOpenEndsTheProgram)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("Content1")));
    THelpWindow *help = THelpWindow::Existing();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());

    bool timedOut = false;
    // The close has to happen inside the running loop, as with a user. A timer of 0 ms fires only
    // after exec() has started, and with the window as its context it is dropped if the window
    // goes first.
    QTimer::singleShot(0, &road.Window(), [&road] { road.Window().close(); });
    // A loop that does not end by itself is ended here, the help window
    // closed as a user would have to.
    QTimer watchdog;
    // Keeps a failing run from hanging: after 5 seconds it sets timedOut, closes the help window
    // and quits the loop, and the test fails at the check of timedOut.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        if (THelpWindow *open = THelpWindow::Existing())
            open->close();
        QCoreApplication::quit();
    });
    watchdog.start(5000);
    QApplication::exec();
    // Stopped before events are processed again in Idle(), so a late timeout cannot change the
    // result.
    watchdog.stop();
    EXPECT_FALSE(timedOut) << "the program kept running after its main window closed";
    EXPECT_FALSE(road.Window().isVisible());
    RoadWindow::Idle();
    // This test has no fixture to remove the help window. Deleting a null pointer does nothing, so
    // it does not matter whether the window still exists.
    delete THelpWindow::Existing();
}
