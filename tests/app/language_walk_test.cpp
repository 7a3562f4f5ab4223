// In German, every page of the main window for each example project (its
// grids and the printed report pages among them) and every dialog that the
// menus and pages open show no English text: neither a text that the German
// translation file translates nor an English word of a text put together at
// run time (a caption with a well's name, a unit or a number). In English
// the same walk shows no German text: no translation of the German file and
// no German word. The language is switched while the project is open and
// after every page has been shown in the other language, as a user switches.
#include <functional>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include <QToolButton>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>
#include <algorithm>

#include "analysis/analysis.h"
#include "analysis/fit_thread.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "analysispage/fit_command.h"
#include "analysispage/params_form.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "app/language.h"
#include "app/tests_navigation.h"
#include "canvas/recording_canvas.h"
#include "controls/vx_controlsbar.h"
#include "controls/vx_chart_view.h"
#include "datapages/waterlevel_page.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/status.h"
#include "report/print_info.h"
#include "report/report_print.h"
#include "report/report_tab.h"
#include "report/report_tree.h"
#include "support/road_window.h"
#include "support/translations_found.h"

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
        "March",    "May",      "June",     "July",       "October",    "December",
        // The analysis page's frames, dialogs and fit lines.
        "factor",   "Factor",   "evaluated", "format",    "Automatic",  "succeeded",   "iterations", "volume",
        "Mar",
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
    for (const QLineEdit *edit : window->findChildren<QLineEdit *>())
        if (shown(edit))
            AddText(texts, edit->placeholderText());
    for (const QDateTimeEdit *date : window->findChildren<QDateTimeEdit *>())
        if (shown(date))
            AddText(texts, date->text());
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
    // The grids and lists: the titles of their shown columns and the texts
    // of their cells (the first rows of a long data series are enough).
    for (const QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        if (!shown(view) || !model)
            continue;
        const auto *table = qobject_cast<const QTableView *>(view);
        const auto columnShown = [table](int col) { return !table || !table->isColumnHidden(col); };
        for (int col = 0; table && col < model->columnCount(); ++col)
            if (columnShown(col) && table->horizontalHeader()->isVisible())
                AddText(texts, model->headerData(col, Qt::Horizontal).toString());
        const std::function<void(const QModelIndex &)> addRows = [&](const QModelIndex &parent) {
            for (int row = 0; row < std::min(model->rowCount(parent), 50); ++row) {
                if (table && table->isRowHidden(row))
                    continue;
                for (int col = 0; col < model->columnCount(parent); ++col)
                    if (columnShown(col))
                        AddText(texts, model->index(row, col, parent).data().toString());
                if (const QModelIndex first = model->index(row, 0, parent); model->hasChildren(first))
                    addRows(first);
            }
        };
        addRows({});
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
// its own texts and the names and axis captions of its analyses, which the
// user edits and the project keeps as they are, in any language.
QStringList ProjectTexts(TMainFrame &frame)
{
    QStringList names;
    TProject &project = *frame.Project;
    names << project.Name() << project.Location() << project.Client() << project.StrUser();
    for (int i = 0; i < project.Count(); ++i) {
        const TTest *test = project.Test(i);
        names << test->Name();
        for (int a = 0; test->AnalysisList() && a < test->AnalysisList()->Count(); ++a)
            names << test->Analysis(a)->Name() << test->Analysis(a)->LeftAxisText()
                  << test->Analysis(a)->TopAxisText();
    }
    for (int i = 0; i < project.Wells()->Count(); ++i)
        names << project.Well(i)->Name();
    names.removeAll(QString());
    return names;
}

// Whether text is a piece of one of the project's own texts, as a page
// shows a text it wraps over lines or cuts with "…".
bool PieceOfOwnText(QString text, const QStringList &userTexts)
{
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    text = text.trimmed();
    return !text.isEmpty() && std::any_of(userTexts.begin(), userTexts.end(),
                                          [&text](const QString &name) { return name.contains(text); });
}

// Fails on each text of where that shows English.
void ExpectGerman(const QStringList &texts, const QStringList &userTexts, const QString &where)
{
    static const QSet<QString> translated = TranslatedTexts(false);
    static const QRegularExpression wordBreak(QStringLiteral("[^\\p{L}]+"));
    for (const QString &text : texts) {
        // A line of a project's own text that a page wraps between its
        // words may read as one of the program's words ("aquifer" of "... a
        // leaky aquifer"): it is the project's, in any language.
        const bool ownPiece = PieceOfOwnText(text, userTexts);
        EXPECT_FALSE(translated.contains(text) && !ownPiece)
            << where.toStdString() << ": still English: " << text.toStdString();
        if (ownPiece)
            continue;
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
        "Stufe",     "und",      "Verbindung", "Wasserstand", "Zeit",  "März",    "Mai",    "Juni",
        "Juli",      "Oktober",  "Dezember",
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

// The menu commands that open a dialog, and the examples where they do.
struct TDialogCommand {
    const char *Action;
    QStringList Examples; // empty: every example
};

// Draws every printed report page of the open project, as the print
// command draws it, and hands each page's drawing to `read`.
void ReadPrintedPages(RoadWindow &road, const std::function<void(const TRecordingCanvas &)> &read)
{
    TFormMain &window = road.Window();
    TProject &project = *road.Frame().Project;
    TReportPrint print(window.TabSheetReport->Logic(), *window.PrintInfo1);
    for (const TReportNode &node : BuildReportNodes(project)) {
        if (!ReportNodePrinted(node, true))
            continue;
        TRecordingCanvas canvas;
        canvas.SetMapping(PrinterMapping(window.PrintInfo1->Metrics()));
        print.PrintObject(node.Object, project, canvas);
        read(canvas);
    }
}

// The texts of every printed report page of the open project.
QStringList ReportTexts(RoadWindow &road)
{
    QStringList texts;
    ReadPrintedPages(road, [&texts](const TRecordingCanvas &canvas) {
        for (const TCanvasCall &call : canvas.Calls)
            AddText(texts, call.Text);
    });
    return texts;
}

// Closes a dialog as Escape does; a message box with a single button by
// that button.
void Dismiss(QWidget *dialog)
{
    auto *box = qobject_cast<QMessageBox *>(dialog);
    if (box && box->escapeButton()) {
        box->escapeButton()->click();
    } else if (box && box->buttons().size() == 1) {
        box->buttons().constFirst()->click();
    } else if (auto *modal = qobject_cast<QDialog *>(dialog)) {
        modal->reject();
    }
}

// Shows every page of the window that has a tab.
void ShowEveryPage(RoadWindow &road)
{
    QTabBar *tabs = road.Window().PageControlMain->tabBar();
    for (int page = 0; page < tabs->count(); ++page)
        if (tabs->isTabVisible(page)) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(static_cast<TMainPage>(page)));
        }
}

// Clicks the method of the analysis page's method list whose name begins
// with name.
void ChooseMethod(RoadWindow &road, const QString &name)
{
    TAnalysisPageView *ana = road.Window().TabSheetAna;
    if (!ana->LBMethod->isVisible())
        QTest::mouseClick(ana->LblAnalysisMethod, Qt::LeftButton);
    ASSERT_TRUE(ana->LBMethod->isVisible());
    const QList<QListWidgetItem *> found = ana->LBMethod->findItems(name, Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    ana->LBMethod->scrollToItem(found.constFirst());
    QTest::mouseClick(ana->LBMethod->viewport(), Qt::LeftButton, {},
                      ana->LBMethod->visualItemRect(found.constFirst()).center());
    RoadWindow::Idle();
}

// The analysis page's own windows and lines of the example open, which no
// menu command opens: the parameters window with its value frames, the
// lines of a fit, and the skin dialog of the Papadopulos & Cooper method
// with its result labels. Leaves the example changed.
void WalkAnalysisPageWindows(RoadWindow &road,
                             const std::function<void(const QStringList &, const QString &)> &expect)
{
    TFormMain &window = road.Window();
    // The example's own analysis, chosen in the navigation (the menu's
    // commands added others).
    const TTest *test = road.Frame().Project->ActiveTest();
    ASSERT_TRUE(test && test->AnalysisList() && test->AnalysisList()->Count() > 0);
    QTreeWidget *nav = window.Navigation().LVNav();
    const QList<QTreeWidgetItem *> found =
        nav->findItems(test->Analysis(0)->Name(), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << test->Analysis(0)->Name().toStdString();
    nav->scrollToItem(found.constFirst());
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, nav->visualItemRect(found.constFirst()).center());
    RoadWindow::Idle();
    ASSERT_EQ(window.ActivePage(), TMainPage::Ana);
    // The lines the user's acts add to the status list, which the alert
    // window shows.
    const auto newLines = [](const QStringList &before) {
        QStringList lines = StatusList->Lines();
        for (const QString &line : before)
            lines.removeAll(line);
        return lines;
    };
    const auto waitForFit = [&road] {
        EXPECT_TRUE(QTest::qWaitFor([&road] { return !road.Window().FitCommand().Running(); }, 60000));
        RoadWindow::Idle();
    };

    // The parameters window: a frame per parameter with its links.
    ASSERT_FALSE(road.Action(QStringLiteral("ViewParameters"))->isChecked());
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewParameters")));
    ASSERT_TRUE(window.FormAnalysisParams && window.FormAnalysisParams->isVisible());
    expect(VisibleTexts(window.FormAnalysisParams), QStringLiteral("parameters window"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewParameters")));

    // A fit of the active data set and what it reports.
    const QStringList before = StatusList->Lines();
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisFitData")));
    waitForFit();
    const QStringList fitted = newLines(before);
    EXPECT_FALSE(fitted.isEmpty()) << "the fit reported nothing";
    expect(fitted, QStringLiteral("fit status"));

    // Papadopulos & Cooper, and its skin dialog from the button of its
    // parameter panel.
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, QStringLiteral("Papadopulos")));
    QPushButton *more = nullptr;
    for (QPushButton *button : window.TabSheetAna->BarAnalysis->findChildren<QPushButton *>())
        if (button->isVisible() && button->text() == QLatin1String("..."))
            more = button;
    ASSERT_NE(more, nullptr) << "no button of the skin dialog";
    const size_t dialogs = road.Dialogs().size();
    road.AnswerNextDialog([&](QWidget *dialog) {
        // The results follow a CD(A) typed and a skin factor that is no
        // number.
        auto *cd = dialog->findChild<QLineEdit *>(QStringLiteral("EditCD"));
        auto *sf = dialog->findChild<QLineEdit *>(QStringLiteral("EditSF"));
        if (cd && sf) {
            cd->setText(FloatToStr(1000));
            sf->setText(QStringLiteral("x"));
        }
        expect(VisibleTexts(dialog), QStringLiteral("skin dialog"));
        Dismiss(dialog);
    });
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return road.Dialogs().size() > dialogs; }));
    RoadWindow::Idle();
    EXPECT_EQ(road.Dialogs().size(), dialogs + 1) << "the skin dialog did not open";
}

// Walks every page, grid and report page and the dialogs of every example
// in the language given (de or en), which the user chose while the project
// was open, after the pages had been shown in the other language.
void WalkInLanguage(const QString &language)
{
    const bool german = language == QLatin1String("de");
    const QString other = german ? QStringLiteral("en") : QStringLiteral("de");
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
        // The other language (German chosen on the start page), every page
        // shown in it, then the language of the walk chosen while the
        // project is open.
        if (!german) {
            LanguageItem(road.Window(), other)->trigger();
        }
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        ASSERT_NO_FATAL_FAILURE(ShowEveryPage(road));
        // The last page shown is the report; the analysis page is hidden.
        LanguageItem(road.Window(), language)->trigger();
        RoadWindow::Idle();
        ASSERT_EQ(Languages().Current(), language);
        QStringList userTexts = ProjectTexts(road.Frame());
        userTexts << QFileInfo(road.Frame().Filename).fileName();
        const auto expect = [&](const QStringList &texts, const QString &where) {
            if (german) {
                ExpectGerman(texts, userTexts, where);
            } else {
                ExpectEnglish(texts, where);
            }
        };

        QTabBar *tabs = road.Window().PageControlMain->tabBar();
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->isTabVisible(page))
                continue;
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(static_cast<TMainPage>(page)));
            expect(VisibleTexts(&road.Window()), tabs->tabText(page));
            // The graph tabs of the analysis page, hidden at the switch, are
            // laid out for their new captions at once: a resize of the
            // window, which lays them out anew, changes nothing.
            if (page == static_cast<int>(TMainPage::Ana)) {
                QTabBar *graphs = road.Window().TabSheetAna->PageControlAnalysis->tabBar();
                const auto widths = [graphs] {
                    QStringList all;
                    for (int i = 0; i < graphs->count(); ++i)
                        all << QStringLiteral("%1 %2").arg(graphs->tabText(i)).arg(graphs->tabRect(i).width());
                    return all.join(QStringLiteral(", ")).toStdString();
                };
                const std::string shown = widths();
                const QSize size = road.Window().size();
                road.Window().resize(size + QSize(1, 0));
                RoadWindow::Idle();
                road.Window().resize(size);
                RoadWindow::Idle();
                EXPECT_EQ(shown, widths());
            }
        }

        // The analysis menu's dialogs belong to the analysis shown.
        for (const TDialogCommand &command : commands) {
            if (!command.Examples.isEmpty() && !command.Examples.contains(example))
                continue;
            const size_t before = road.Dialogs().size();
            road.AnswerNextDialog([&](QWidget *dialog) {
                expect(VisibleTexts(dialog), QString::fromLatin1(command.Action));
                Dismiss(dialog);
            });
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QString::fromLatin1(command.Action)));
            EXPECT_EQ(road.Dialogs().size(), before + 1) << command.Action << " opened no dialog";
        }
        // The multi-layer editor, chosen for the example's analysis, and its
        // message about a value that is no number.
        if (example == QLatin1String("leaky_aquifer.rvn")) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
            const size_t before = road.Dialogs().size();
            road.AnswerNextDialog([&](QWidget *dialog) {
                expect(VisibleTexts(dialog), QStringLiteral("multi-layer editor"));
                auto *grid = dialog->findChild<QTableWidget *>(QStringLiteral("GridParams"));
                ASSERT_NE(grid, nullptr);
                // The first aquifer's T, typed over with a letter.
                grid->setCurrentCell(1, 1);
                grid->editItem(grid->item(1, 1));
                auto *editor = grid->viewport()->findChild<QLineEdit *>();
                ASSERT_NE(editor, nullptr);
                editor->selectAll();
                QTest::keyClicks(editor, QStringLiteral("x"));
                QTest::keyClick(editor, Qt::Key_Return);
                QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
                qobject_cast<QDialog *>(dialog)->reject();
            });
            road.AnswerNextDialog([&](QWidget *dialog) {
                expect(VisibleTexts(dialog), QStringLiteral("multi-layer error"));
                Dismiss(dialog);
            });
            ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, QStringLiteral("Multilayer")));
            EXPECT_TRUE(QTest::qWaitFor([&] { return road.Dialogs().size() >= before + 2; }));
            EXPECT_EQ(road.Dialogs().size(), before + 2);
        }
        // Extrapolate on the discharge page's pairs of discharge and water
        // level: the dialog of the steps, or the message why there is none.
        // The pairs are shown where the test has a single pumping well.
        if (example != QLatin1String("leaky_aquifer.rvn") &&
            tabs->isTabVisible(static_cast<int>(TMainPage::Discharge))) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
            auto *view = road.Find<QComboBox>(QStringLiteral("ComboDischargeDataType"));
            ASSERT_NE(view, nullptr);
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Down);
            RoadWindow::Idle();
            auto *extrapolate = road.Find<QToolButton>(QStringLiteral("BtnInterpolateQWL"));
            ASSERT_TRUE(extrapolate && extrapolate->isVisible());
            const size_t before = road.Dialogs().size();
            road.AnswerNextDialog([&](QWidget *dialog) {
                expect(VisibleTexts(dialog), QStringLiteral("extrapolation"));
                Dismiss(dialog);
            });
            QTest::mouseClick(extrapolate, Qt::LeftButton);
            RoadWindow::Idle();
            EXPECT_EQ(road.Dialogs().size(), before + 1) << "extrapolating showed nothing";
        }
        // A barometric correction added on the water-level page: its
        // dialog, the questions about BE and the input box of BE, whose
        // title is not cut; the correction's column then shows in the
        // water-level grid and the report.
        if (example == QLatin1String("pumping_test_recovery.rvn")) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
            const size_t before = road.Dialogs().size();
            road.AnswerNextDialog([&](QWidget *dialog) {
                expect(VisibleTexts(dialog), QStringLiteral("barometric correction"));
                qobject_cast<QDialog *>(dialog)->accept();
            });
            for (const char *question : {"BE missing", "BE known"}) {
                road.AnswerNextDialog([&, question](QWidget *dialog) {
                    expect(VisibleTexts(dialog), QString::fromLatin1(question));
                    auto *box = qobject_cast<QMessageBox *>(dialog);
                    ASSERT_NE(box, nullptr);
                    box->button(QMessageBox::Yes)->click();
                });
            }
            road.AnswerNextDialog([&](QWidget *dialog) {
                expect(VisibleTexts(dialog), QStringLiteral("BE input"));
                EXPECT_GE(dialog->width(), dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 100)
                    << "the title \"" << dialog->windowTitle().toStdString() << "\" is cut";
                auto *input = qobject_cast<QInputDialog *>(dialog);
                ASSERT_NE(input, nullptr);
                input->setTextValue(FloatToStr(0.5));
                input->accept();
            });
            road.Window().PageWL->AddBarometricCorrection->trigger();
            RoadWindow::Idle();
            EXPECT_EQ(road.Dialogs().size(), before + 4);
            EXPECT_EQ(road.Frame().Project->ActiveTest()->GetBE(), 0.5);
            expect(VisibleTexts(&road.Window()), QStringLiteral("water levels with a correction"));
        }
        // The report's pages as they are printed.
        expect(ReportTexts(road), QStringLiteral("report"));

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
                expect(VisibleTexts(wizard), QStringLiteral("logger wizard"));
                qobject_cast<QDialog *>(wizard)->reject();
            });
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileDataLoggerImport")));
            EXPECT_EQ(road.Dialogs().size(), before + 2) << "the logger import opened no wizard";
            EXPECT_EQ(title, german ? QStringLiteral("Logger-Datei-Assistent - Schritt 1 von 6")
                                    : QStringLiteral("Logger file Wizard - Step 1 of 6"));
        }
        // The analysis page's own windows and lines.
        if (example == QLatin1String("pumping_test_recovery.rvn")) {
            ASSERT_NO_FATAL_FAILURE(WalkAnalysisPageWindows(road, expect));
        }
        // A new prediction is named in the language shown.
        if (example == QLatin1String("pumping_test_recovery.rvn")) {
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("CreatePredictedPumptest")));
            const TTest *created = road.Frame().Project->ActiveTest();
            ASSERT_TRUE(created && created->IsPrediction());
            const QString caption = TTestsNavigation::TestCaption(created);
            expect({caption}, QStringLiteral("new prediction"));
            if (german) {
                EXPECT_TRUE(caption.startsWith(QStringLiteral("Pumpversuch "))) << caption.toStdString();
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

// ---------------------------------------------------------------------------
// The drawings of the printed report pages (the well sketch of the Wells
// page and the test geometry of the Lugeon page) print their words as texts
// of the page, which the walk reads: in the language chosen, also when the
// program was started in it.

namespace {

// The texts printed over each picture of the report pages of the open
// project, one list per picture.
QList<QStringList> DrawingTexts(RoadWindow &road)
{
    QList<QStringList> drawings;
    ReadPrintedPages(road, [&drawings](const TRecordingCanvas &canvas) {
        for (const TCanvasCall &image : canvas.CallsOf(TCanvasOp::Image)) {
            const QRect picture = QRect(image.Mapping.LPtoDP(QPoint(image.Rect.Left, image.Rect.Top)),
                                        image.Mapping.LPtoDP(QPoint(image.Rect.Right, image.Rect.Bottom)))
                                      .normalized();
            QStringList words;
            for (const TCanvasCall &text : canvas.CallsOf(TCanvasOp::Text)) {
                const QRect box(QPoint(text.DeviceBox.Left, text.DeviceBox.Top),
                                QPoint(text.DeviceBox.Right, text.DeviceBox.Bottom));
                if (picture.contains(box.center()))
                    AddText(words, text.Text);
            }
            drawings << words;
        }
    });
    return drawings;
}

void ExpectDrawingsInLanguage(const QString &language)
{
    const bool german = language == QLatin1String("de");
    TTranslationsFound translations;
    RoadWindow road;
    // Chosen on the start page, then the program started again.
    LanguageItem(road.Window(), language)->trigger();
    road.Restart();
    ASSERT_EQ(Languages().Current(), language);
    int drawings = 0;
    for (const QString &example : RoadWindow::ExampleFiles()) {
        SCOPED_TRACE(example.toStdString());
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
        for (const QStringList &words : DrawingTexts(road)) {
            ++drawings;
            EXPECT_FALSE(words.isEmpty()) << "a drawing of the report prints no words of its own";
            if (german) {
                ExpectGerman(words, ProjectTexts(road.Frame()), QStringLiteral("report drawing"));
            } else {
                ExpectEnglish(words, QStringLiteral("report drawing"));
            }
        }
        ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    }
    // The Wells page of every example, the Lugeon test's own page.
    EXPECT_GE(drawings, 2);
}

} // namespace

TEST(LanguageWalk, TheReportDrawingsPrintTheirWordsInGermanAfterAStartInGerman)
{
    ExpectDrawingsInLanguage(QStringLiteral("de"));
}

TEST(LanguageWalk, TheReportDrawingsPrintTheirWordsInEnglishAfterAStartInEnglish)
{
    ExpectDrawingsInLanguage(QStringLiteral("en"));
}

// ---------------------------------------------------------------------------
// Texts that the program builds at run time from a project's data follow a
// switch of the language while the window is open: the georeference
// dialog's size of the image, and the start page's recent projects with the
// word and the form of their date.
TEST(LanguageWalk, TextsBuiltAtRunTimeFollowASwitchOfTheLanguage)
{
    TTranslationsFound translations;
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("plan.png"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture));

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    for (const char *language : {"de", "en"}) {
        SCOPED_TRACE(language);
        LanguageItem(road.Window(), QString::fromLatin1(language))->trigger();
        RoadWindow::Idle();
        const bool german = QLatin1String(language) == QLatin1String("de");
        QStringList texts;
        road.AnswerNextFileDialog(picture);
        road.AnswerNextDialog([&](QWidget *dialog) {
            texts = VisibleTexts(dialog);
            qobject_cast<QDialog *>(dialog)->reject();
        });
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileImportMapImage")));
        EXPECT_TRUE(texts.contains(german ? QStringLiteral("Das Bild ist 400 x 300 Pixel groß.")
                                          : QStringLiteral("The image size is 400 x 300 pixels.")))
            << texts.join(QStringLiteral(" | ")).toStdString();
        if (german)
            ExpectGerman(texts, {}, QStringLiteral("georeference dialog"));
        else
            ExpectEnglish(texts, QStringLiteral("georeference dialog"));
    }

    // The example, closed, stands in the recent list of the start page. A
    // look at the map in two languages and a dialog cancelled changed
    // nothing: Close asks nothing.
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileClose")));
    ASSERT_FALSE(road.Frame().ProjectOpen()) << "Close asked to save after a mere look";
    QListWidget *recent = road.Find<QListWidget>(QStringLiteral("FilesPolyList"));
    ASSERT_NE(recent, nullptr);
    ASSERT_GT(recent->count(), 0);
    for (const char *language : {"de", "en"}) {
        SCOPED_TRACE(language);
        LanguageItem(road.Window(), QString::fromLatin1(language))->trigger();
        RoadWindow::Idle();
        const bool german = QLatin1String(language) == QLatin1String("de");
        const QString caption = recent->item(0)->text();
        // The date as the language writes it: 13.12.2026 in German.
        static const QRegularExpression germanDate(QStringLiteral(" \\(geändert \\d\\d\\.\\d\\d\\.\\d{4}\\)$"));
        EXPECT_TRUE(german ? germanDate.match(caption).hasMatch() : caption.contains(QStringLiteral(" (modified ")))
            << caption.toStdString();
        // The project's own name before it is the user's text.
        const QString added = caption.mid(caption.lastIndexOf(QStringLiteral(" (")));
        if (german)
            ExpectGerman({added}, {}, QStringLiteral("start page"));
        else
            ExpectEnglish({added}, QStringLiteral("start page"));
    }
}

// ---------------------------------------------------------------------------
// In German, the analysis page's side bar of every method a user can choose
// for the example's test (its assumptions, its parameter rows with their
// lists, the K of a slug test's methods) shows no English text.
TEST(LanguageWalk, EveryAnalysisMethodsSideBarShowsGermanInGerman)
{
    for (const char *example : {"slug_test.rvn", "pumping_test_recovery.rvn"}) {
        SCOPED_TRACE(example);
        TTranslationsFound translations;
        RoadWindow road;
        // A method chosen fits its data; one whose fit does not converge
        // says so in a message, which is not looked at here.
        const bool noFitDialog = ShowNoFitDialog;
        ShowNoFitDialog = false;
        LanguageItem(road.Window(), QStringLiteral("de"))->trigger();
        RoadWindow::Idle();
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QString::fromLatin1(example)));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        const QStringList userTexts = ProjectTexts(road.Frame());
        TAnalysisPageView *ana = road.Window().TabSheetAna;
        if (!ana->LBMethod->isVisible())
            QTest::mouseClick(ana->LblAnalysisMethod, Qt::LeftButton);
        ASSERT_TRUE(ana->LBMethod->isVisible());
        for (int i = 0; i < ana->LBMethod->count(); ++i) {
            QListWidgetItem *item = ana->LBMethod->item(i);
            if (item->isHidden() || !(item->flags() & Qt::ItemIsEnabled))
                continue;
            const QString method = item->text();
            // The multi-layer method asks for its layers first.
            if (method.startsWith(QStringLiteral("Multilayer")))
                road.AnswerNextDialog([](QWidget *dialog) { Dismiss(dialog); });
            if (!ana->LBMethod->isVisible())
                QTest::mouseClick(ana->LblAnalysisMethod, Qt::LeftButton);
            ASSERT_TRUE(ana->LBMethod->isVisible());
            ana->LBMethod->scrollToItem(item);
            QTest::mouseClick(ana->LBMethod->viewport(), Qt::LeftButton, {}, ana->LBMethod->visualItemRect(item).center());
            RoadWindow::Idle();
            EXPECT_TRUE(QTest::qWaitFor([] { return !FitThreadRunning(); }, 20000));
            RoadWindow::Idle();
            ExpectGerman(VisibleTexts(ana->BarAnalysis), userTexts, method);
        }
        // Back in English, the window's closing question is answered "No".
        LanguageItem(road.Window(), QStringLiteral("en"))->trigger();
        ShowNoFitDialog = noFitDialog;
    }
}
