// Every number a user can set has its rule in the rule table. In the window
// as main() builds it, with the pumping example open, the test walks the
// fields of the site map's side bar, of every dialog its "..." buttons
// open, of Tools > Options (every page) and of the water levels' filter
// settings, and finds the number fields by kind: spin boxes, line edits
// and editable combo boxes that show a number or take only digits, and the
// columns of data grids that show numbers. Each must name its rule
// (SetFieldRule) and the rule must be in the table; a field added later
// without one fails here without a new test. And every number key of the
// settings files the program writes must have its rule, or be a switch.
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
#include <QTest>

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

// What a user would call the field: its window, its label or object name.
QString Named(const QWidget *field)
{
    QString name = field->objectName();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        name += QStringLiteral(" \"%1\"").arg(SpinFieldName(spin));
    // A row of a side bar is named by its caption.
    for (TVXControlsPanel *panel : field->window()->findChildren<TVXControlsPanel *>())
        for (int i = 0; i < panel->CtrlRows().Count(); ++i)
            if (const TVXCtrlRow *row = panel->CtrlRows().Items(i); row->Control() == field && row->CtrlLabel())
                name += QStringLiteral(" \"%1\"").arg(row->CtrlLabel()->text());
    if (name.trimmed().isEmpty())
        name = QString::fromLatin1(field->metaObject()->className());
    return QStringLiteral("%1 in \"%2\"").arg(name, field->window()->windowTitle());
}

// The number fields under root, shown or not (a dialog's other pages
// count too), each with its name; the editors inside spin boxes and combo
// boxes are not fields of their own.
std::vector<std::pair<QWidget *, QString>> NumberFields(QWidget *root)
{
    std::vector<std::pair<QWidget *, QString>> fields;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (w->window() != root->window())
            continue;
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            if ((qobject_cast<QSpinBox *>(w) || qobject_cast<QDoubleSpinBox *>(w)) && !spin->isReadOnly())
                fields.emplace_back(w, Named(w));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            bool number = combo->isEditable() && ReadsAsNumber(combo->currentText());
            for (int i = 0; combo->isEditable() && i < combo->count(); ++i)
                number = number || ReadsAsNumber(combo->itemText(i)) ||
                         combo->itemText(i).compare(QLatin1String("Auto"), Qt::CaseInsensitive) == 0;
            if (number)
                fields.emplace_back(w, Named(w));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            const QWidget *parent = edit->parentWidget();
            if (qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent) ||
                edit->isReadOnly())
                continue;
            if (ReadsAsNumber(edit->text()) || TakesOnlyNumbers(edit))
                fields.emplace_back(w, Named(w));
        } else if (auto *grid = qobject_cast<TDataGrid *>(w)) {
            // A grid's column of numbers: its rule is the grid's, named for
            // the column ("ravelinValueRule" + column).
            const TDataGridModel &cells = grid->Grid();
            for (int col = 1; col < cells.ColCount(); ++col)
                for (int row = cells.FixedRows(); row < cells.RowCountAll(); ++row)
                    if (cells.IsEditable(col, row) && ReadsAsNumber(cells.Cells(col, row))) {
                        fields.emplace_back(w, Named(w) + QStringLiteral(" column %1").arg(col));
                        break;
                    }
        }
    }
    return fields;
}

// The fields under root that hold a number without a rule of the table.
QStringList Unruled(QWidget *root)
{
    std::set<QString> ids;
    for (const TValueRule &rule : ValueRules())
        ids.insert(QString::fromLatin1(rule.Id.data(), qsizetype(rule.Id.size())));
    QStringList unruled;
    for (const auto &[field, name] : NumberFields(root))
        if (const QString rule = FieldRule(field); rule.isEmpty() || !ids.count(rule))
            unruled << name;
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
        {"Report", "MarginLeft", "-50"},     {"Constants", "MaxIterations", "5"},
        {"Environment", "ParamFactor", "7"}, {"Constants", "CJCondition", "0.5"},
    };
    for (const Case &c : cases) {
        InitPreferences();
        const int fontSize = ReportFontSize, margin = ReportMargins.left(), iterations = MaxIterations;
        const double factor = ParamFactor, cj = CJCondition;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.ini"));
        {
            TIniFile ini(file);
            ini.WriteString(QLatin1String(c.Section), QLatin1String(c.Key), QLatin1String(c.Value));
            ini.UpdateFile();
        }
        LoadPreferences(TIniFile(file));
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
