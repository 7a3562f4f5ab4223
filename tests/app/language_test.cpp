// The language switch of the main window, offscreen, with the program's own
// translation files: menus, pages, start page, navigation and method names
// change, and switching back leaves no text in the other language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDockWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QSet>
#include <QFile>

#include "app/form_main.h"
#include "app/new_project_window.h"
#include "chart/vx_chart.h"
#include "controls/vx_chart_view.h"
#include "analysispage/analysis_page.h"
#include "app/form_navigation.h"
#include "datapages/discharge_page.h"
#include "datapages/lugeon_page.h"
#include "datapages/waterlevel_page.h"
#include "app/language.h"
#include "app/start_page.h"
#include "app/startup.h"
#include "model/project.h"
#include "maps/tile_server.h"
#include "platform/ini_file.h"
#include "platform/web_update.h"
#include "solutions/method_catalogue.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

class LanguageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }
    // The members exist before this body runs, so the folders are set with the temporary settings
    // already in place.
    LanguageTest() { Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)}); }
    ~LanguageTest() override
    {
        // A destructor body runs before the members are destroyed, so the switch back still
        // happens under the temporary settings.
        Languages().Switch(QStringLiteral("en"));
        Languages().SetFolders({});
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
};

// Every text the window shows: actions, menus, tabs, labels, buttons, the
// lists of the navigation panel and the method names.
QStringList WindowTexts(TFormMain &form)
{
    // The texts are gathered in a fixed order, so two lists taken from the same form can be
    // compared entry by entry.
    QStringList texts;
    for (const QAction *action : form.findChildren<QAction *>())
        texts << action->text();
    for (const QMenu *menu : form.findChildren<QMenu *>())
        texts << menu->title();
    for (int i = 0; i < form.PageControlMain->count(); ++i)
        texts << form.PageControlMain->tabText(i);
    for (const QLabel *label : form.findChildren<QLabel *>())
        texts << label->text();
    for (const QGroupBox *box : form.findChildren<QGroupBox *>())
        texts << box->title();
    for (const QComboBox *combo : form.findChildren<QComboBox *>())
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    for (const QAbstractButton *button : form.findChildren<QAbstractButton *>())
        texts << button->text();
    // Command links were already visited as buttons for their text; this adds the second, smaller
    // line that only they have.
    for (const QCommandLinkButton *button : form.findChildren<QCommandLinkButton *>())
        texts << button->description();
    for (QTreeWidget *list : {form.Navigation().ListViewTests(), form.Navigation().LVNav()})
        for (QTreeWidgetItemIterator it(list); *it; ++it)
            texts << (*it)->text(0);
    // The frame's lists and the method names below are not read from widgets, so the searches
    // above cannot find them.
    texts << form.PanelNav->windowTitle() << form.Frame().welltypelist << form.Frame().CS_Names;
    for (int i = 0; i < PumpingMethods().Count(); ++i)
        texts << PumpingMethod(i)->Name();
    return texts;
}

// The English texts of the German translation file that German writes
// otherwise.
QSet<QString> TranslatedEnglishTexts()
{
    QFile file(QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../translations/ravelin_de.ts"));
    // A fatal assertion cannot be used in a function that returns a value. If the file does not
    // open, the set stays empty, and the caller asserts that it is not.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QSet<QString> texts;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            // In each message the source stands before its translation, so the last one read
            // belongs to the next translation element.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Reads plain text only: a child element, such as a plural form, is an error to the
            // reader and shows up in the hasError() check below.
            const QString translation = xml.readElementText();
            // Unfinished entries and words that are the same in both languages are left out, as
            // they may rightly appear in a German window. "Report" with the translation "Bericht"
            // is added.
            if (!translation.isEmpty() && translation != source)
                texts << source;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The texts of the data pages that name the units and series of the test
// shown.
QStringList DataTexts(TFormMain &form)
{
    // The order matters to the caller: entry 0 is the bottom axis of the discharge chart, which
    // must begin with "Zeit" in German.
    TVXChart &discharge = form.PageDischarge->VXChartDischarge->Chart();
    TVXChart &levels = form.PageWL->VXChartWaterlevel->Chart();
    return {discharge.BottomAxis().Caption(), discharge.LeftAxis().Caption(), levels.BottomAxis().Caption(),
            levels.LeftAxis().Caption(), form.PageDischarge->GBoxDischargeType->title()};
}

// Finds the menu entry by the language code in its data, so the caption does not matter. Gives a
// null pointer if the menu has no entry for the code.
QAction *LanguageItem(TFormMain &form, const QString &code)
{
    for (QAction *item : form.Language1->actions())
        if (item->data().toString() == code)
            return item;
    return nullptr;
}

} // namespace

TEST_F(LanguageTest, TheMenuListsTheTranslationsFound)
{
    const std::vector<TLanguage> languages = Languages().Available();
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].Code, "en");
    EXPECT_EQ(languages[0].EnglishName, "English");
    EXPECT_EQ(languages[1].Code, "de");
    EXPECT_EQ(languages[1].EnglishName, "German");

    TFormMain form;
    QStringList captions;
    // A star marks the checked entry, so one comparison covers the order, the captions and the
    // choice.
    for (const QAction *item : form.Language1->actions())
        captions << item->text() + (item->isChecked() ? "*" : "");
    EXPECT_EQ(captions, (QStringList{"English*", "German"}));

    // An unknown language and a damaged file leave the language as it is.
    EXPECT_FALSE(Languages().Switch(QStringLiteral("xx")));
    // The name follows the pattern of a translation file for "fr", so the switch can fail only
    // because of the content.
    QFile bad(Settings.Dir.filePath("ravelin_fr.qm"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a translation");
    bad.close();
    // Replaces the folder of the real translations by the one with the damaged file.
    Languages().SetFolders({Settings.Dir.path()});
    EXPECT_FALSE(Languages().Switch(QStringLiteral("fr")));
    EXPECT_EQ(Languages().Current(), "en");
}

TEST_F(LanguageTest, SwitchingToGermanAndBackLeavesNothingInTheOtherLanguage)
{
    TFormMain form;
    ASSERT_NO_FATAL_FAILURE(ShowWithNewProject(form));
    // The pages hold the project from its start: a switch writes their
    // texts with its units. The English texts compared are those of a
    // window that went through one switch.
    LanguageItem(form, "de")->trigger();
    // Back to English before the first list is taken, so that both lists compared at the end come
    // from a window that has just been switched to English.
    LanguageItem(form, "en")->trigger();
    const QStringList before = WindowTexts(form);

    LanguageItem(form, "de")->trigger();
    EXPECT_EQ(Languages().Current(), "de");
    EXPECT_TRUE(LanguageItem(form, "de")->isChecked());
    EXPECT_FALSE(LanguageItem(form, "en")->isChecked());
    // Samples from different owners of text: commands, tabs, start page, navigation, method
    // catalogue and the frame's lists. The loop further down covers the rest without naming texts.
    EXPECT_EQ(form.Actions().FileOpen->text(), QString::fromUtf8("Öffnen..."));
    EXPECT_EQ(form.Actions().EditCopy->text(), "&Kopieren");
    EXPECT_EQ(form.PageControlMain->tabText(static_cast<int>(TMainPage::Siteplan)).toStdString(), "5 - Lageplan");
    EXPECT_EQ(form.PanelWelcome->BtnCreateNewProject->text(), "Neues Ravelin-Projekt anlegen");
    EXPECT_EQ(form.PanelWelcome->BtnOpenOtherProject->description(), "Eine Datei auf Ihrem Computer suchen");
    EXPECT_EQ(form.Navigation().ListViewTests()->topLevelItem(0)->text(0), "Pumpversuche");
    EXPECT_EQ(form.Navigation().Actions().CreateSlugtest->text(), "Slug-Test anlegen");
    EXPECT_EQ(PumpingMethod(PumpingMethodIndex::JacobCorrection)->Name(), "Theis mit Jacob-Korrektur");
    EXPECT_EQ(form.Frame().welltypelist.value(0), QString::fromUtf8("Förderbrunnen"));
    // The names of the coordinate systems are fixed.
    EXPECT_EQ(form.Frame().CS_Names, (QStringList{"Keines", "UTM", QString::fromUtf8("Gauss-Krüger")}));
    // No text of the window stays English where German has its own.
    const QSet<QString> english = TranslatedEnglishTexts();
    // With an empty set the loop below would pass without checking anything.
    ASSERT_FALSE(english.isEmpty());
    // Only whole texts are compared. A caption put together from a translated word and a number or
    // name is not recognised here.
    for (const QString &text : WindowTexts(form))
        EXPECT_FALSE(english.contains(text)) << "still English: " << text.toStdString();
    // The choice is kept for the next start.
    EXPECT_EQ(TIniFile(Settings.UserFile).ReadString("Localizer", "Language", ""), "de");

    LanguageItem(form, "en")->trigger();
    const QStringList back = WindowTexts(form);
    // Fatal, because the loop uses the same index in both lists.
    ASSERT_EQ(back.size(), before.size());
    for (int i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].toStdString(), before[i].toStdString()) << "text " << i;
}

TEST_F(LanguageTest, TheLastChoiceIsRestoredAtTheNextStart)
{
    TIniFile ini(Settings.UserFile);
    ini.WriteString("Localizer", "Language", "de");
    // Writes the choice out, so that RestoreChoice() finds it in the user's file.
    ini.UpdateFile();
    Languages().RestoreChoice();
    EXPECT_EQ(Languages().Current(), "de");
    // Built after the language was restored, so its texts must be German from the start, without
    // any switch while it is open.
    TFormMain form;
    EXPECT_EQ(form.PanelWelcome->LblWelcome->text(), "Willkommen bei Ravelin");
    EXPECT_TRUE(LanguageItem(form, "de")->isChecked());

    // A language whose file has gone starts in English.
    Languages().Switch("en");
    // The folder of the tests holds no file for "fr", as after a translation was removed.
    ini.WriteString("Localizer", "Language", "fr");
    ini.UpdateFile();
    Languages().RestoreChoice();
    EXPECT_EQ(Languages().Current(), "en");
}

TEST_F(LanguageTest, APageHookRunsNowAndAfterEverySwitchWhileItsOwnerLives)
{
    // Declared outside the block because the hook writes to it by reference and it is read after
    // the page has gone.
    QStringList seen;
    {
        QObject page;
        // Registering runs the hook at once and gives "Report"; the two switches add "Bericht" and
        // "Report". The page is then destroyed, and with it the hook, so the third switch adds
        // nothing.
        OnLanguageSwitch(&page, [&] { seen << QCoreApplication::translate("TFormMain", "Report"); });
        Languages().Switch("de");
        Languages().Switch("en");
    }
    Languages().Switch("de");
    EXPECT_EQ(seen, (QStringList{"Report", "Bericht", "Report"}));
}

TEST_F(LanguageTest, DataPagesShowingATestFollowTheSwitchWithoutChangingTheProject)
{
    TFormMain form;
    ASSERT_NO_FATAL_FAILURE(ShowWithNewProject(form));
    // Each page is made active and the handler of a page change is run, so all three have shown
    // the test before the switch.
    for (TMainPage page : {TMainPage::Ana, TMainPage::WL, TMainPage::Discharge}) {
        form.Navigation().SetActivePage(page);
        form.Navigation().Logic().PageControlMainChange();
    }
    // Cleared after the visits, so that a true value later can come only from a switch of
    // language.
    form.Frame().IsChanged = false;
    const QStringList english = DataTexts(form);

    LanguageItem(form, "de")->trigger();
    const QStringList german = DataTexts(form);
    ASSERT_EQ(german.size(), english.size());
    // Every entry must differ, which catches a caption that was not written again. Strings are
    // converted so that a failure prints readable text.
    for (int i = 0; i < german.size(); ++i)
        EXPECT_NE(german[i].toStdString(), english[i].toStdString()) << "text " << i;
    EXPECT_TRUE(german[0].startsWith("Zeit")) << german[0].toStdString();
    // A switch of language is no edit of the project.
    EXPECT_FALSE(form.Frame().IsChanged);

    LanguageItem(form, "en")->trigger();
    EXPECT_EQ(DataTexts(form), english);
    EXPECT_FALSE(form.Frame().IsChanged);
}

TEST_F(LanguageTest, TheProgramsOwnGermanTextsAreEnglishInEnglish)
{
    TIniFile ini(Settings.UserFile);
    // The German notice stands for settings saved while German was current. It is not written to
    // disk first; ReadFromReg gets the same ini object.
    ini.WriteString("TileServer", "Copyright", QString::fromUtf8("Karte hergestellt aus OpenStreetMap-Daten"));
    const struct {
        const char *Language, *Copyright, *NoConnection, *Caption;
    } cases[] = {
        {"en", "Map made from OpenStreetMap data", "No connection to the Internet server.",
         "Download of the update information failed"},
        {"de", "Karte hergestellt aus OpenStreetMap-Daten", "Keine Verbindung zum Internet-Server.",
         "Download der Updateinformationen fehlgeschlagen"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Languages().Switch(c.Language));
        // Both are created after the switch: "fresh" shows the default notice, "stored" the one
        // read from the settings. In English both must read "Map made from OpenStreetMap data",
        // although the stored text is German.
        TVXTileServer fresh, stored;
        stored.ReadFromReg(ini, "TileServer");
        EXPECT_EQ(fresh.CopyrightNotice().toStdString(), c.Copyright);
        // A notice stored as the default of either language shows in the current one.
        EXPECT_EQ(stored.CopyrightNotice().toStdString(), c.Copyright);
        TWebUpdate update(QStringLiteral("http://127.0.0.1:9/feed.xml"));
        // The prompts are collected over both passes; without clearing, the second would find two
        // messages.
        Prompts.Messages.clear();
        // The result is handed in directly, so the message is checked without a request to a
        // server.
        update.ReportCheck(TCheckResult::NoConnection);
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_EQ(Prompts.Messages[0].Text.toStdString(), c.NoConnection);
        EXPECT_EQ(Prompts.Messages[0].Caption.toStdString(), c.Caption);
    }
}
