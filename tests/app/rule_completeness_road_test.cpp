// Every number a user can set has its rule in the rule table. In the window
// as main() builds it, the tests walk every page of every example, its
// side bars, the analysis page with every method and the parameters window,
// and the dialog of every command and "..." button, and find the number
// fields by kind: spin boxes, line edits and editable combo boxes that show
// a number, take only digits or are bound to a number, and the columns of
// data grids that show numbers. An empty edit of a page or side bar is a
// number field when it refuses a text that is no number and takes a number
// typed into it. Each must name its rule (SetFieldRule, SetColumnRule) and the
// rule must be in the table; a field added later without one fails here
// without a new test. And every number key of the settings files the
// program writes must have its rule, or be a switch.
#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QDialog>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTest>
#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <iostream>
#include <memory>

#include <set>

#include "app/form_main.h"
#include "controls/data_grid.h"
#include "controls/spin_range_guard.h"
#include "controls/typed_number_check.h"
#include "controls/vx_controlsbar.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/value_rules.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "support/temp_settings.h"
#include "support/analysis_page_road.h"
#include "support/map_page_road.h"

namespace {

// Closes a dialog or message as its Cancel or close button does.
void CloseWindow(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window); box && box->escapeButton())
        box->escapeButton()->click();
    else if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}


bool ReadsAsNumber(const QString &text)
{
    double value = 0;
    return !text.trimmed().isEmpty() && TryStrToFloat(text.trimmed(), value, FormatSettings()) && std::isfinite(value);
}

// Whether a line edit takes only numbers: its validator asks for them.
bool TakesOnlyNumbers(const QLineEdit *edit)
{
    const QValidator *validator = edit->validator();
    if (qobject_cast<const QIntValidator *>(validator) || qobject_cast<const QDoubleValidator *>(validator))
        return true;
    if (const auto *pattern = qobject_cast<const QRegularExpressionValidator *>(validator))
        return pattern->regularExpression().pattern().startsWith(QLatin1String("[0-9"));
    return false;
}

// The panels of the side bars under root (a panel is no child object of
// its bar: the bar lists them).
std::vector<TVXControlsPanel *> PanelsUnder(QWidget *root)
{
    std::vector<TVXControlsPanel *> panels;
    QList<TVXCustomControlsBar *> bars = root->findChildren<TVXCustomControlsBar *>();
    if (auto *bar = qobject_cast<TVXCustomControlsBar *>(root))
        bars.prepend(bar);
    for (TVXCustomControlsBar *bar : bars)
        for (int i = 0; i < bar->Panels().Count(); ++i)
            panels.push_back(bar->Panels().Items(i));
    return panels;
}

// Whether the program bound the edit to a number: it stores or checks
// what is typed as a number.
bool BoundToNumber(const QLineEdit *edit)
{
    return edit->findChild<QObject *>(QStringLiteral("NumberBinding"), Qt::FindDirectChildrenOnly) != nullptr;
}

// What a user would call the field: its window, its label or object name.
QString Named(const QWidget *field)
{
    QString name = field->objectName();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        name += QStringLiteral(" \"%1\"").arg(SpinFieldName(spin));
    // A row of a side bar is named by its caption.
    for (TVXControlsPanel *panel : PanelsUnder(field->window()))
        for (int i = 0; i < panel->CtrlRows().Count(); ++i)
            if (const TVXCtrlRow *row = panel->CtrlRows().Items(i); row->Control() == field && row->CtrlLabel())
                name += QStringLiteral(" \"%1\"").arg(row->CtrlLabel()->text());
    if (name.trimmed().isEmpty())
        name = QString::fromLatin1(field->metaObject()->className());
    return QStringLiteral("%1 in \"%2\"").arg(name, field->window()->windowTitle());
}

// A number field: the widget, its name, and for a grid the column (else
// -1).
struct TNumberFieldSeen {
    QWidget *Widget = nullptr;
    QString Name;
    int Column = -1;
};

// The number fields under root, shown or not (a dialog's other pages
// count too), each with its name; the editors inside spin boxes and combo
// boxes are not fields of their own.
std::vector<TNumberFieldSeen> NumberFields(QWidget *root)
{
    std::vector<TNumberFieldSeen> fields;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (w->window() != root->window())
            continue;
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            if ((qobject_cast<QSpinBox *>(w) || qobject_cast<QDoubleSpinBox *>(w)) && !spin->isReadOnly())
                fields.push_back({w, Named(w)});
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            bool number = combo->isEditable() && ReadsAsNumber(combo->currentText());
            for (int i = 0; combo->isEditable() && i < combo->count(); ++i)
                number = number || ReadsAsNumber(combo->itemText(i)) ||
                         combo->itemText(i).compare(QLatin1String("Auto"), Qt::CaseInsensitive) == 0;
            if (number)
                fields.push_back({w, Named(w)});
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            const QWidget *parent = edit->parentWidget();
            if (qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent) ||
                edit->isReadOnly())
                continue;
            if (ReadsAsNumber(edit->text()) || TakesOnlyNumbers(edit) || BoundToNumber(edit))
                fields.push_back({w, Named(w)});
        } else if (auto *grid = qobject_cast<TDataGrid *>(w)) {
            // A grid's column of numbers: its rule is the column's, else
            // the grid's.
            const TDataGridModel &cells = grid->Grid();
            for (int col = 1; col < cells.ColCount(); ++col)
                for (int row = cells.FixedRows(); row < cells.RowCountAll(); ++row)
                    if (cells.IsEditable(col, row) && ReadsAsNumber(cells.Cells(col, row))) {
                        fields.push_back({w, Named(w) + QStringLiteral(" column %1 \"%2\"").arg(col).arg(cells.Cells(col, 0)), col});
                        break;
                    }
        }
    }
    return fields;
}

// The keys of the rule table.
std::set<QString> RuleIds()
{
    std::set<QString> ids;
    for (const TValueRule &rule : ValueRules())
        ids.insert(QString::fromLatin1(rule.Id.data(), qsizetype(rule.Id.size())));
    return ids;
}

// The fields under root that hold a number without a rule of the table.
QStringList Unruled(QWidget *root)
{
    const std::set<QString> ids = RuleIds();
    QStringList unruled;
    for (const TNumberFieldSeen &field : NumberFields(root))
        if (const QString rule = field.Column >= 0 ? ColumnRule(field.Widget, field.Column) : FieldRule(field.Widget);
            rule.isEmpty() || !ids.count(rule))
            unruled << field.Name;
    return unruled;
}

// Opens the dialog by `open` and walks it; a message that opens instead
// (no map image to georeference yet) is closed.
QStringList UnruledInDialog(RoadWindow &road, const std::function<void()> &open, int &walked)
{
    QStringList unruled;
    road.AnswerNextDialog([&](QWidget *dialog) {
        if (!qobject_cast<QMessageBox *>(dialog)) {
            unruled << Unruled(dialog);
            ++walked;
        }
        CloseWindow(dialog);
    });
    open();
    RoadWindow::Idle();
    if (road.PendingAnswers() > 0)
        road.DropPendingAnswers();
    return unruled;
}

} // namespace

// The site map's side bar and its dialogs, Tools > Options and the filter
// settings: no number field without a rule.
TEST(RuleCompletenessRoad, EveryNumberFieldOfTheSiteMapTheOptionsAndTheFilterHasItsRule)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TVXControlsbar *bar = SiteMap(road).BarMap;
    for (int i = 0; i < bar->Panels().Count(); ++i)
        if (TVXControlsPanel *panel = bar->Panels().Items(i); !panel->Expanded())
            QTest::mouseClick(panel->Header(), Qt::LeftButton);
    RoadWindow::Idle();

    QStringList unruled = Unruled(bar);
    int walked = 0;
    // Every button of the bar that asks for more opens a dialog.
    std::vector<QAbstractButton *> buttons;
    for (QAbstractButton *button : bar->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->isEnabled() && button->text().trimmed().endsWith(QLatin1String("...")))
            buttons.push_back(button);
    EXPECT_GE(buttons.size(), 4u) << "the bar's dialogs were not found";
    for (QAbstractButton *button : buttons)
        unruled << UnruledInDialog(road, [&] { QTest::mouseClick(button, Qt::LeftButton); }, walked);
    unruled << UnruledInDialog(road, [&] { road.Trigger(QStringLiteral("ToolsOptions")); }, walked);

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    QAbstractButton *filterSettings = nullptr;
    for (QAbstractButton *button : road.Window().findChildren<QAbstractButton *>())
        if (button->isVisible() && button->objectName() == QLatin1String("BtnFilterSettings"))
            filterSettings = button;
    ASSERT_NE(filterSettings, nullptr);
    unruled << UnruledInDialog(road, [&] { QTest::mouseClick(filterSettings, Qt::LeftButton); }, walked);

    EXPECT_GE(walked, 5) << "fewer dialogs opened than the bar, Options and the filter offer";
    EXPECT_TRUE(unruled.isEmpty()) << unruled.size() << " number fields without a rule:\n"
                                   << unruled.join(QLatin1Char('\n')).toStdString();
}

namespace {

// Commands that leave the project or the program, or reach outside it: no
// dialog of a project's numbers.
bool Skipped(const QAction *action)
{
    static const std::set<QString> skipped{
        QStringLiteral("FileNew"),    QStringLiteral("FileOpen"),   QStringLiteral("FileClose"),
        QStringLiteral("FileExit"),   QStringLiteral("Webupdate"),  QStringLiteral("ShowManual"),
        QStringLiteral("Content1"),   QStringLiteral("Tutorial1")};
    return skipped.count(action->objectName()) > 0;
}

bool AsksForMore(const QString &text)
{
    const QString plain = QString(text).remove(QLatin1Char('&')).trimmed();
    return plain.endsWith(QLatin1String("...")) || plain.endsWith(QChar(0x2026));
}

// Messages, progress windows and the system's choosers hold no number
// fields of the program.
bool IsDialogOfNumbers(const QWidget *dialog)
{
    for (const char *kind : {"QMessageBox", "QProgressDialog", "QFileDialog", "QAbstractPrintDialog",
                             "QPageSetupDialog", "QPrintPreviewDialog", "QColorDialog", "QFontDialog"})
        if (dialog->inherits(kind))
            return false;
    return true;
}

// Fields that may show a number but set no value, by the caption the
// field's name holds: each says why.
bool NoValue(const QString &name)
{
    static const QStringList whyNot{
        // An axis's value format is a pattern of digits ("0.00"), not a
        // number.
        QStringLiteral("\"Value format\""),
        // A project's number is its name in the client's files.
        QStringLiteral("EditProjectNo "),
    };
    return std::any_of(whyNot.begin(), whyNot.end(), [&](const QString &n) { return name.contains(n); });
}

// Walks a page of an example: its fields and side bars, and the dialog of
// every enabled command and shown button that asks for more ("...").
class TEveryFieldWalk {
public:
    explicit TEveryFieldWalk(RoadWindow &road) : Road(road) {}

    void WalkPage(TMainPage page)
    {
        QWidget *shown = Road.Window().PageControlMain->widget(static_cast<int>(page));
        // The side bars' panels open, so that their buttons are shown.
        for (TVXControlsPanel *panel : PanelsUnder(shown))
            if (panel->Visible() && panel->Header()->isVisible() && !panel->Expanded())
                QTest::mouseClick(panel->Header(), Qt::LeftButton);
        RoadWindow::Idle();
        Add(Unruled(shown));
        Add(EmptyNumberFieldsUnruled(shown));
        QList<QAction *> actions = Road.Window().findChildren<QAction *>();
        actions += Road.Window().Navigation().findChildren<QAction *>();
        for (QAction *action : actions) {
            if (!AsksForMore(action->text()) || Skipped(action) || !action->isEnabled() ||
                !Commands.insert(action->objectName() + action->text()).second)
                continue;
            Open([action] { action->trigger(); });
        }
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
            if (!AsksForMore(button->text()) || !button->isVisible() || !button->isEnabled())
                continue;
            QPointer<QAbstractButton> alive(button);
            Open([alive] {
                if (alive && alive->isVisible() && alive->isEnabled())
                    QTest::mouseClick(alive, Qt::LeftButton);
            });
        }
    }

    // Every method of the analysis page's method list chosen as a user
    // clicks it: the side bar's and the parameters window's fields of
    // each, and a dialog choosing it opens.
    void WalkMethods()
    {
        TAnalysisPageView *view = Road.Window().TabSheetAna;
        if (!Road.Action(QStringLiteral("ViewParameters"))->isChecked())
            Road.Trigger(QStringLiteral("ViewParameters"));
        RoadWindow::Idle();
        for (int row = 0; row < view->LBMethod->count(); ++row) {
            if (!view->LBMethod->isVisible())
                QTest::mouseClick(view->LblAnalysisMethod, Qt::LeftButton);
            QListWidgetItem *item = view->LBMethod->item(row);
            // A method is walked once, in the first example that offers it.
            if (!item || !(item->flags() & Qt::ItemIsEnabled) || !(item->flags() & Qt::ItemIsSelectable) ||
                item->isHidden() || !view->LBMethod->isVisible() || !Methods.insert(item->text()).second)
                continue;
            Open([&] {
                view->LBMethod->scrollToItem(item);
                QTest::mouseClick(view->LBMethod->viewport(), Qt::LeftButton, {},
                                  view->LBMethod->visualItemRect(item).center());
                RoadWindow::Idle();
                WaitForFitEnd(Road);
            });
            Add(Unruled(view));
            Add(EmptyNumberFieldsUnruled(view));
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != &Road.Window() && !top->findChildren<TFrameParam *>().isEmpty()) {
                    Add(Unruled(top));
                    Add(EmptyNumberFieldsUnruled(top));
                }
        }
    }

    std::set<QString> Found;
    std::set<QString> Dialogs;
    std::set<QString> Commands;
    std::set<QString> Methods;

private:
    // Closes the messages and dialogs a step brought up, each as its Cancel
    // does, and drops the answers they left unasked; true when one came.
    bool CloseMessages()
    {
        bool came = false;
        for (int i = 0; i < 3 && QApplication::activeModalWidget(); ++i) {
            came = true;
            CloseWindow(QApplication::activeModalWidget());
            RoadWindow::Idle();
        }
        if (Road.PendingAnswers() > 0)
            Road.DropPendingAnswers();
        return came;
    }

    // Types text over what the edit shows, as a user does, and hands it
    // over with Enter; true when a message answered it (and was closed).
    bool TypeAndEnter(const QPointer<QLineEdit> &edit, const QString &text)
    {
        auto said = std::make_shared<bool>(false);
        for (int i = 0; i < 3; ++i)
            Road.AnswerNextDialog([said](QWidget *dialog) {
                *said = true;
                CloseWindow(dialog);
            });
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        if (edit)
            QTest::keyClick(edit, Qt::Key_Return);
        RoadWindow::Idle();
        if (CloseMessages())
            *said = true;
        return *said;
    }

    // The empty edits under root (shown, to be typed into) that no kind
    // marks as number fields and that name no rule: each is a number field
    // when it refuses a text that is no number and takes a number, typed as
    // a user types them. It is emptied again after each.
    QStringList EmptyNumberFieldsUnruled(QWidget *root)
    {
        const std::set<QString> ids = RuleIds();
        std::vector<QPointer<QLineEdit>> empty;
        for (QLineEdit *edit : root->findChildren<QLineEdit *>())
            if (edit->window() == root->window() && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() &&
                edit->text().isEmpty() && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) &&
                !qobject_cast<QComboBox *>(edit->parentWidget()) && !ids.count(FieldRule(edit)))
                empty.emplace_back(edit);
        QStringList unruled;
        for (const QPointer<QLineEdit> &edit : empty) {
            if (!edit || !edit->isVisible() || !edit->isEnabled() || !edit->text().isEmpty())
                continue;
            const QString name = Named(edit);
            const bool refusesText = TypeAndEnter(edit, QStringLiteral("x")) || (edit && edit->text() != QLatin1String("x"));
            if (edit && !edit->text().isEmpty())
                TypeAndEnter(edit, {});
            if (!edit || !refusesText)
                continue;
            const bool takesNumber = !TypeAndEnter(edit, QStringLiteral("7")) && edit && ReadsAsNumber(edit->text());
            if (edit && !edit->text().isEmpty())
                TypeAndEnter(edit, {});
            if (takesNumber)
                unruled << name + QStringLiteral(" (opens empty)");
        }
        return unruled;
    }

    void Add(const QStringList &names)
    {
        for (const QString &name : names)
            if (!NoValue(name))
                Found.insert(name);
    }
    void Open(const std::function<void()> &open)
    {
        // The dialog, and what its closing may bring in turn (a question,
        // a message, the next dialog of the command): each is walked when
        // it holds fields, and closed.
        for (int i = 0; i < 3; ++i)
            Road.AnswerNextDialog([this](QWidget *dialog) {
                if (IsDialogOfNumbers(dialog)) {
                    Dialogs.insert(QString::fromLatin1(dialog->metaObject()->className()));
                    Add(Unruled(dialog));
                }
                CloseWindow(dialog);
            });
        open();
        RoadWindow::Idle();
        // A message the closing brought (a question whether to keep what
        // was typed) is answered by its escape.
        CloseMessages();
    }

    RoadWindow &Road;
};

} // namespace

// Every page of every example, its side bars and the dialog of every
// command and "..." button: no number field without a rule.
TEST(RuleCompletenessRoad, EveryNumberFieldOfEveryPageSideBarAndDialogHasItsRule)
{
    RoadWindow road;
    TEveryFieldWalk walk(road);
    for (const QString &file : RoadWindow::ExampleFiles()) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy(file));
        QTabBar *bar = road.Window().PageControlMain->tabBar();
        walk.Commands.clear();
        for (TMainPage page : {TMainPage::PT, TMainPage::WDTest, TMainPage::Discharge, TMainPage::WL, TMainPage::Ana,
                               TMainPage::Siteplan, TMainPage::Report}) {
            if (!bar->isTabVisible(static_cast<int>(page)))
                continue;
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(page));
            walk.WalkPage(page);
            if (page == TMainPage::Ana)
                walk.WalkMethods();
        }
        ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    }
    EXPECT_GE(walk.Dialogs.size(), 10u) << "fewer dialogs opened than the window offers";
    for (const QString &kind : walk.Dialogs)
        std::cout << "walked: " << kind.toStdString() << '\n';
    QStringList unruled(walk.Found.begin(), walk.Found.end());
    EXPECT_TRUE(unruled.isEmpty()) << unruled.size() << " number fields without a rule:\n"
                                   << unruled.join(QLatin1Char('\n')).toStdString();
}

// Every number key of the settings file, as the program writes it after
// Tools > Options, OK: it has its rule, or it is a switch (0 or 1, read as
// yes or no). A key is found to be a switch by writing 2 into it: a switch
// reads it as yes and writes 1 back.
TEST(RuleCompletenessRoad, EveryNumberKeyOfTheSettingsFileHasItsRule)
{
    RoadWindow road;
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.Trigger(QStringLiteral("ToolsOptions"));
    RoadWindow::Idle();
    // With the keys that are written alone.
    const auto saveAll = [] {
        SavePreferences();
        SaveReportFontSize();
        SaveReportRowHeight();
        SaveScatterFormSize();
    };
    saveAll();

    const QString path = UserSettingsFile();
    const TIniFile written(path);
    std::vector<std::pair<QString, QString>> numbers;
    for (const QString &section : written.ReadSections())
        for (const auto &[key, value] : written.ReadSectionValues(section))
            if (ReadsAsNumber(value))
                numbers.emplace_back(section, key);
    ASSERT_GT(numbers.size(), 20u) << "the settings file holds too few numbers";

    // Every number key at once set to 2, read by the program and written
    // again.
    {
        TIniFile twos(path);
        for (const auto &[section, key] : numbers)
            twos.WriteString(section, key, QStringLiteral("2"));
        twos.UpdateFile();
    }
    // The program says at its start which settings it could not use.
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.Restart();
    road.AnswerNextDialog(QStringLiteral("OK"));
    road.Trigger(QStringLiteral("ToolsOptions"));
    RoadWindow::Idle();
    saveAll();
    const TIniFile again(path);

    QStringList unruled;
    for (const auto &[section, key] : numbers) {
        if (SettingsKeyRule(section, key))
            continue;
        if (again.ReadString(section, key, QString()) == QLatin1String("1"))
            continue; // a switch
        unruled << QStringLiteral("[%1] %2").arg(section, key);
    }
    EXPECT_TRUE(unruled.isEmpty()) << unruled.size() << " number keys without a rule:\n"
                                   << unruled.join(QLatin1Char('\n')).toStdString();
}

// A key whose value its rule refuses is not taken: the setting in force
// stays, and the reason names the key, the value and the range.
TEST(RuleCompletenessRoad, ASettingsValueItsRuleRefusesLeavesTheSettingInForce)
{
    struct Case {
        const char *Section, *Key, *Value;
    };
    const Case cases[] = {
        {"Report", "Fontsize", "0"},         {"Report", "Fontsize", "40"},
        {"Report", "MarginLeft", "-50"},     {"Constants", "MaxIterations", "0"},
        {"Environment", "ParamFactor", "7"}, {"Constants", "CJCondition", "0.5"},
    };
    for (const Case &c : cases) {
        InitPreferences();
        const int fontSize = ReportFontSize, margin = ReportMargins.left(), iterations = MaxIterations;
        const double factor = ParamFactor, cj = CJCondition;
        LoadSettingsWithKey(c.Section, c.Key, c.Value);
        EXPECT_EQ(ReportFontSize, fontSize) << c.Key << "=" << c.Value;
        EXPECT_EQ(ReportMargins.left(), margin) << c.Key << "=" << c.Value;
        EXPECT_EQ(MaxIterations, iterations) << c.Key << "=" << c.Value;
        EXPECT_EQ(ParamFactor, factor) << c.Key << "=" << c.Value;
        EXPECT_EQ(CJCondition, cj) << c.Key << "=" << c.Value;
        const QStringList problems = SettingsFileProblems();
        ASSERT_EQ(problems.size(), 1) << c.Key << "=" << c.Value;
        EXPECT_TRUE(problems[0].contains(QLatin1String(c.Key)) && problems[0].contains(QLatin1String(c.Value)))
            << problems[0].toStdString();
    }
    InitPreferences();
}
