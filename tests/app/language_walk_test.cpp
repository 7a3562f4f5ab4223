// In German, every page of the main window for each example project and
// every dialog that the menus open show no English text: neither a text that
// the German translation file translates nor an English word of a text put
// together at run time (a caption with a well's name, a unit or a number).
// In English the same walk shows no German text: no translation of the
// German file and no German word.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

#include "analysis/analysis.h"
#include "analysis/test_obj.h"
#include "app/form_main.h"
#include "app/language.h"
#include "app/tests_navigation.h"
#include "controls/vx_chart_view.h"
#include "model/project.h"
#include "support/road_window.h"

namespace {

// The source texts that the German file translates into something else
// (translations false), or those German translations (translations true).
QSet<QString> TranslatedTexts(bool translations)
{
    QFile file(QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../translations/ravelin_de.ts"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QSet<QString> texts, sources;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            if (!translation.isEmpty() && translation != source)
                texts << (translations ? translation : source);
            if (translations)
                sources << source;
        }
    }
    // A German translation that is also an English source text (a name, a
    // unit) shows in both languages.
    return translations ? texts - sources : texts;
}

// English words that no German text of the program contains. They catch
// the texts built at run time ("Results - OW 1", "Flow [l/min]") that the
// translation file cannot list whole.
const QSet<QString> &EnglishWords()
{
    static const QSet<QString> words = {
        "Analysis", "Black",    "Cancel",   "Change",     "Close",      "Data",        "Derivative", "Discharge",
        "Display",  "Drawdown", "Edit",     "File",       "Flow",       "Help",        "Level",      "Lugeons",
        "Open",     "Options",  "Parameters", "Pressure", "Pumping",    "Range",       "Recovery",   "Results",
        "Save",     "Settings", "Show",     "Step",       "Steps",      "Time",        "Tools",      "Water",
        "Well",     "Wells",    "White",    "Yellow",     "the",        "of",          "and",        "with",
    };
    return words;
}

void AddText(QStringList &texts, const QString &text)
{
    if (!text.trimmed().isEmpty())
        texts << (Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text);
}

// The texts a user sees in a window: its title, labels, buttons, group
// boxes, the items of its lists, its tabs and the axis captions of its
// charts; for the main window also its menus and commands.
QStringList VisibleTexts(QWidget *window)
{
    QStringList texts;
    AddText(texts, window->windowTitle());
    const auto shown = [window](const QWidget *widget) { return widget->isVisibleTo(window); };
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (shown(label))
            AddText(texts, label->text());
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (shown(button))
            AddText(texts, button->text());
    for (const QGroupBox *box : window->findChildren<QGroupBox *>())
        if (shown(box))
            AddText(texts, box->title());
    for (const QComboBox *combo : window->findChildren<QComboBox *>())
        if (shown(combo))
            for (int i = 0; i < combo->count(); ++i)
                AddText(texts, combo->itemText(i));
    for (const QTabBar *bar : window->findChildren<QTabBar *>())
        if (shown(bar))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    AddText(texts, bar->tabText(i));
    // The chart view has no meta-object of its own: found by its C++ type.
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (auto *view = dynamic_cast<TVXChartView *>(widget); view && shown(view)) {
            TVXChart &chart = view->Chart();
            const TVXAxis *axes[] = {&chart.TopAxis(), &chart.LeftAxis(), &chart.BottomAxis(), &chart.QAxis()};
            for (const TVXAxis *axis : axes)
                if (axis->Visible() && axis->ShowCaption())
                    AddText(texts, axis->Caption());
        }
    if (auto *form = qobject_cast<TFormMain *>(window)) {
        for (const QAction *action : form->findChildren<QAction *>())
            AddText(texts, action->text());
        for (const QMenu *menu : form->findChildren<QMenu *>())
            AddText(texts, menu->title());
    }
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        AddText(texts, box->text());
        AddText(texts, box->informativeText());
    }
    return texts;
}

// The texts the example project holds: the names of its tests and wells,
// its own texts and the axis captions of its analyses, which the user edits
// and the project keeps as they are, in any language.
QStringList ProjectTexts(TMainFrame &frame)
{
    QStringList names;
    TProject &project = *frame.Project;
    names << project.Name() << project.Location() << project.Client() << project.StrUser();
    for (int i = 0; i < project.Count(); ++i) {
        const TTest *test = project.Test(i);
        names << test->Name();
        for (int a = 0; test->AnalysisList() && a < test->AnalysisList()->Count(); ++a)
            names << test->Analysis(a)->LeftAxisText() << test->Analysis(a)->TopAxisText();
    }
    for (int i = 0; i < project.Wells()->Count(); ++i)
        names << project.Well(i)->Name();
    names.removeAll(QString());
    return names;
}

// Fails on each text of where that shows English.
void ExpectGerman(const QStringList &texts, const QStringList &userTexts, const QString &where)
{
    static const QSet<QString> translated = TranslatedTexts(false);
    static const QRegularExpression wordBreak(QStringLiteral("[^\\p{L}]+"));
    for (const QString &text : texts) {
        EXPECT_FALSE(translated.contains(text)) << where.toStdString() << ": still English: " << text.toStdString();
        QString own = text;
        for (const QString &name : userTexts)
            own.replace(name, QStringLiteral(" "));
        for (const QString &word : own.split(wordBreak, Qt::SkipEmptyParts))
            EXPECT_FALSE(EnglishWords().contains(word))
                << where.toStdString() << ": English word \"" << word.toStdString() << "\" in " << text.toStdString();
    }
}

// German words that no English text of the program contains.
const QSet<QString> &GermanWords()
{
    static const QSet<QString> words = {
        "Absenkung", "Abstand",  "Auswertung", "Brunnen", "Datei",   "der",      "die",     "Druck",
        "Durchfluss", "fehlgeschlagen", "Förderrate", "hergestellt", "Karte", "Keine", "mit", "nicht",
        "Stufe",     "und",      "Verbindung", "Wasserstand", "Zeit",
    };
    return words;
}

// Fails on each text of where that shows German; a German text that is also
// an English source text (a unit, a name) is no fault.
void ExpectEnglish(const QStringList &texts, const QString &where)
{
    static const QSet<QString> german = TranslatedTexts(true);
    static const QRegularExpression wordBreak(QStringLiteral("[^\\p{L}]+"));
    for (const QString &text : texts) {
        EXPECT_FALSE(german.contains(text)) << where.toStdString() << ": German in English: " << text.toStdString();
        for (const QString &word : text.split(wordBreak, Qt::SkipEmptyParts))
            EXPECT_FALSE(GermanWords().contains(word))
                << where.toStdString() << ": German word \"" << word.toStdString() << "\" in " << text.toStdString();
    }
}

QAction *LanguageItem(TFormMain &form, const QString &code)
{
    for (QAction *item : form.Language1->actions())
        if (item->data().toString() == code)
            return item;
    return nullptr;
}

// The program's translations for the life of a window; English and the
// default folders again afterwards, also when a check stops the walk.
struct TTranslationsFound {
    TTranslationsFound() { Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)}); }
    ~TTranslationsFound()
    {
        Languages().Switch(QStringLiteral("en"));
        Languages().SetFolders({});
    }
};

// The menu commands that open a dialog, and the examples where they do.
struct TDialogCommand {
    const char *Action;
    QStringList Examples; // empty: every example
};

// Walks every page and the menus' dialogs of every example in the language
// given (de or en), checking each window's texts.
void WalkInLanguage(const QString &language)
{
    const bool german = language == QLatin1String("de");
    const QStringList all;
    const QStringList slug{"slug_test.rvn"}, recovery{"pumping_test_recovery.rvn"};
    const TDialogCommand commands[] = {
        {"ToolsOptions", all},
        {"About", all},
        // Edit > Delete Object: the questions before deleting.
        {"est1", all},
        {"Analysis2", all},
        {"Charttemplate1", all},
        {"AnalysisEditComment", {"leaky_aquifer.rvn", "pumping_test_recovery.rvn", "slug_test.rvn"}},
        {"AnalysisAddTypecurve", {"leaky_aquifer.rvn", "pumping_test_recovery.rvn", "slug_test.rvn"}},
        {"AnalysisSaveSettings", {"leaky_aquifer.rvn", "pumping_test_recovery.rvn", "slug_test.rvn"}},
        {"AnalysisWellLosses", recovery},
        {"AnalysisWellEfficiency", recovery},
        {"AnalysisFitExtended", slug},
        {"AnalysisTimeRange", slug},
        {"AnalysisExcludeData", slug},
        {"AnalysisDerivative", slug},
        {"AnalysisShowStats", slug},
        {"AnalysisCalculateRe", slug},
    };

    for (const QString &example : RoadWindow::ExampleFiles()) {
        SCOPED_TRACE(example.toStdString());
        TTranslationsFound translations;
        RoadWindow road;
        if (german) {
            LanguageItem(road.Window(), "de")->trigger();
        }
        ASSERT_EQ(Languages().Current(), language);
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        const QStringList userTexts = ProjectTexts(road.Frame());

        QTabBar *tabs = road.Window().PageControlMain->tabBar();
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->isTabVisible(page))
                continue;
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(static_cast<TMainPage>(page)));
            const QStringList texts = VisibleTexts(&road.Window());
            if (german) {
                ExpectGerman(texts, userTexts, tabs->tabText(page));
            } else {
                ExpectEnglish(texts, tabs->tabText(page));
            }
        }

        // The analysis menu's dialogs belong to the analysis shown.
        if (tabs->isTabVisible(static_cast<int>(TMainPage::Ana))) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        }
        for (const TDialogCommand &command : commands) {
            if (!command.Examples.isEmpty() && !command.Examples.contains(example))
                continue;
            const size_t before = road.Dialogs().size();
            road.AnswerNextDialog([&](QWidget *dialog) {
                const QString where = QString::fromLatin1(command.Action);
                if (german) {
                    ExpectGerman(VisibleTexts(dialog), userTexts, where);
                } else {
                    ExpectEnglish(VisibleTexts(dialog), where);
                }
                if (auto *box = qobject_cast<QMessageBox *>(dialog); box && box->escapeButton()) {
                    box->escapeButton()->click();
                } else if (auto *modal = qobject_cast<QDialog *>(dialog)) {
                    modal->reject();
                }
            });
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QString::fromLatin1(command.Action)));
            EXPECT_EQ(road.Dialogs().size(), before + 1) << command.Action << " opened no dialog";
        }
        // The logger import wizard, opened from the menu on the water-level
        // page as a user does: the file dialog is answered with a small
        // logger file and the wizard's first page is checked.
        if (example == QLatin1String("pumping_test_recovery.rvn")) {
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString logger = dir.filePath(QStringLiteral("logger.txt"));
            QFile file(logger);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("01.02.2020\t10:15:00\t3,25\n01.02.2020\t10:16:00\t3,40\n");
            file.close();
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
            const size_t before = road.Dialogs().size();
            road.AnswerNextFileDialog(logger);
            QString title;
            road.AnswerNextDialog([&](QWidget *wizard) {
                title = wizard->windowTitle();
                if (german) {
                    ExpectGerman(VisibleTexts(wizard), userTexts, QStringLiteral("logger wizard"));
                } else {
                    ExpectEnglish(VisibleTexts(wizard), QStringLiteral("logger wizard"));
                }
                qobject_cast<QDialog *>(wizard)->reject();
            });
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileDataLoggerImport")));
            EXPECT_EQ(road.Dialogs().size(), before + 2) << "the logger import opened no wizard";
            EXPECT_EQ(title, german ? QStringLiteral("Logger-Datei-Assistent - Schritt 1 von 6")
                                    : QStringLiteral("Logger file Wizard - Step 1 of 6"));
        }
        // A new prediction is named in the language shown.
        if (example == QLatin1String("pumping_test_recovery.rvn")) {
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("CreatePredictedPumptest")));
            const TTest *created = road.Frame().Project->ActiveTest();
            ASSERT_TRUE(created && created->IsPrediction());
            const QString caption = TTestsNavigation::TestCaption(created);
            if (german) {
                ExpectGerman({caption}, {}, QStringLiteral("new prediction"));
                EXPECT_TRUE(caption.startsWith(QStringLiteral("Pumpversuch "))) << caption.toStdString();
            } else {
                ExpectEnglish({caption}, QStringLiteral("new prediction"));
            }
        }
        // Back in English, the window's closing question ("Save changes?")
        // is answered "No" as ever.
        LanguageItem(road.Window(), "en")->trigger();
    }
}

} // namespace

TEST(LanguageWalk, EveryPageAndMenuDialogOfTheExamplesShowsGermanInGerman) { WalkInLanguage(QStringLiteral("de")); }

TEST(LanguageWalk, EveryPageAndMenuDialogOfTheExamplesShowsEnglishInEnglish) { WalkInLanguage(QStringLiteral("en")); }
