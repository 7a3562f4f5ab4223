// A sweep over the dialogs that the window's commands and buttons open, in
// the window as main() builds it, for every example and every page of it.
// The dialogs are found by walking: every enabled command of the window
// whose text ends in "..." (the mark of a command that asks for more), and
// every shown button of the page with such a text, is triggered once per
// number field of the dialog it opens. Into that field (a line edit or a
// grid cell that shows a number) a word is typed key by key, and the dialog
// is confirmed. Invariant: the word is refused with a message that names it
// (a dialog that takes numbers stays open), never taken or dropped without
// a word, and its keys are not swallowed without a reason. A dialog added
// later is covered without a new test.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>

#include <cmath>
#include <set>

#include "app/form_main.h"
#include "model/format_float.h"
#include "support/field_sweep.h"

namespace {

// Commands that leave the project or the program, write or read files, or
// show the help: not dialogs that take a project's numbers.
const std::set<QString> &SkippedCommands()
{
    static const std::set<QString> skipped{
        QStringLiteral("FileNew"),        QStringLiteral("FileOpen"),      QStringLiteral("FileSave"),
        QStringLiteral("FileSaveAs"),     QStringLiteral("FileClose"),     QStringLiteral("FileExit"),
        QStringLiteral("FilePrint"),      QStringLiteral("CreatePDF"),     QStringLiteral("FilePrintSetup"),
        QStringLiteral("FileDataImport"), QStringLiteral("FileDataLoggerImport"), QStringLiteral("ImportWells"),
        QStringLiteral("Webupdate"),      QStringLiteral("ShowManual"),    QStringLiteral("Content1"),
        QStringLiteral("Tutorial1"),      QStringLiteral("About")};
    return skipped;
}

bool AsksForMore(const QString &text)
{
    const QString plain = QString(text).remove(QLatin1Char('&')).trimmed();
    return plain.endsWith(QLatin1String("...")) || plain.endsWith(QChar(0x2026));
}

bool ReadsAsNumber(const QString &text)
{
    double value = 0;
    return !text.trimmed().isEmpty() && TryStrToFloat(text, value, FormatSettings()) && std::isfinite(value);
}

// The number fields of a dialog: line edits and grid cells that show a
// number.
std::vector<TSweptField> NumberFields(QWidget *dialog)
{
    std::vector<TSweptField> fields;
    for (const TSweptField &field : EditableFields(dialog, {}))
        if ((field.IsCell() || qobject_cast<QLineEdit *>(field.Widget.data())) && ReadsAsNumber(ShownText(field)))
            fields.push_back(field);
    return fields;
}

// The button that confirms the dialog.
QAbstractButton *ConfirmButton(QWidget *dialog)
{
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole && button->isVisible())
                return button;
    return nullptr;
}

void CloseDialog(QWidget *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog); box && box->escapeButton())
        box->escapeButton()->click();
    else if (auto *modal = qobject_cast<QDialog *>(dialog))
        modal->reject();
    else
        dialog->close();
}

class DialogFieldsSweep : public ::testing::Test {
protected:
    // One opening of a dialog: the word into its field number index, then
    // the dialog confirmed. fieldCount gets the number of its fields.
    void Act(QWidget *dialog, const QString &opener, size_t index, size_t &fieldCount)
    {
        fieldCount = 0;
        if (qobject_cast<QMessageBox *>(dialog) || qobject_cast<QFileDialog *>(dialog) ||
            qobject_cast<QProgressDialog *>(dialog)) {
            CloseDialog(dialog);
            return;
        }
        const std::vector<TSweptField> fields = NumberFields(dialog);
        fieldCount = fields.size();
        QAbstractButton *confirm = ConfirmButton(dialog);
        if (index >= fields.size() || !confirm) {
            CloseDialog(dialog);
            return;
        }
        const TSweptField &field = fields[index];
        const QString where = QStringLiteral("%1 > %2 (%3): %4")
                                  .arg(opener, dialog->windowTitle(), QString::fromLatin1(dialog->metaObject()->className()),
                                       field.Name);
        SCOPED_TRACE(where.toStdString());
        const QString word = QStringLiteral("abc");
        const qsizetype messages = Answers.Texts.size();
        QString typed;
        TypeSlowly(field, word, &typed);
        const bool swallowed = typed.trimmed() != word;
        if (dialog->isVisible() && Answers.Texts.size() == messages) {
            QTest::mouseClick(confirm, Qt::LeftButton);
            RoadWindow::Idle();
        }
        const QStringList said = Answers.Texts.mid(messages);
        const bool named = std::any_of(said.begin(), said.end(), [&](const QString &text) { return text.contains(word); });
        if (swallowed)
            EXPECT_FALSE(said.isEmpty()) << "the keys of a word were swallowed without a reason";
        else
            EXPECT_TRUE(named) << "a word in a number field was not refused with a message naming it"
                               << (dialog->isVisible() ? "" : "; the dialog closed")
                               << (said.isEmpty() ? std::string() : ": " + said.join(QStringLiteral(" | ")).toStdString());
        if (dialog->isVisible())
            CloseDialog(dialog);
        ++Acts;
    }

    // Triggers open (an action or a button) once per number field of the
    // dialog it opens.
    void Sweep(const QString &opener, const std::function<void()> &open)
    {
        size_t fieldCount = 1;
        for (size_t index = 0; index < fieldCount; ++index) {
            bool answered = false;
            Road.AnswerNextDialog([&, index](QWidget *dialog) {
                answered = true;
                Act(dialog, opener, index, fieldCount);
            });
            open();
            RoadWindow::Idle();
            if (!answered) {
                Road.DropPendingAnswers();
                return;
            }
        }
    }

    void SweepExample(const QString &file)
    {
        SCOPED_TRACE(file.toStdString());
        const QString copy = QDir(Road.Folder()).filePath(file);
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(QDir(RoadWindow::ExamplesFolder()).filePath(file), copy));
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_NO_FATAL_FAILURE(Road.Open(copy));
        QTabBar *bar = Road.Window().PageControlMain->tabBar();
        for (TMainPage page : {TMainPage::PT, TMainPage::Discharge, TMainPage::WL, TMainPage::WDTest, TMainPage::Ana}) {
            if (!bar->isTabVisible(static_cast<int>(page)))
                continue;
            SCOPED_TRACE("page " + std::to_string(static_cast<int>(page)));
            ASSERT_NO_FATAL_FAILURE(Road.ShowPage(page));
            QList<QAction *> actions = Road.Window().findChildren<QAction *>();
            actions += Road.Window().Navigation().findChildren<QAction *>();
            std::set<QAction *> seen;
            for (QAction *action : actions) {
                if (!seen.insert(action).second || !AsksForMore(action->text()) ||
                    SkippedCommands().count(action->objectName()) || !action->isEnabled())
                    continue;
                Sweep(action->objectName() + QLatin1Char(' ') + action->text(), [action] { action->trigger(); });
            }
            QWidget *shown = Road.Window().PageControlMain->widget(static_cast<int>(page));
            for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
                if (!AsksForMore(button->text()) || !button->isVisible() || !button->isEnabled())
                    continue;
                QPointer<QAbstractButton> alive(button);
                Sweep(button->objectName() + QLatin1Char(' ') + button->text(), [alive] {
                    if (alive && alive->isVisible() && alive->isEnabled())
                        QTest::mouseClick(alive, Qt::LeftButton);
                });
            }
        }
        Answers.Enabled = false;
        ASSERT_NO_FATAL_FAILURE(Road.CloseProject());
        Answers.Enabled = true;
    }

    RoadWindow Road;
    TMessageAnswerer Answers;
    size_t Acts = 0;
};

} // namespace

TEST_F(DialogFieldsSweep, AWordInANumberFieldOfAnyDialogIsRefusedWithAMessageNamingIt)
{
    for (const QString &file : RoadWindow::ExampleFiles())
        ASSERT_NO_FATAL_FAILURE(SweepExample(file));
    EXPECT_GT(Acts, 0u) << "no dialog with a number field found";
}
