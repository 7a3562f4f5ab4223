#pragma once
// The main window as the program builds it (TMainWindowSession, the same
// object main() runs), shown offscreen over folders of its own, and driven
// only as a user drives it.
//
//   RoadWindow road;                                    // start page shown
//   road.OpenExample("pumping_test_recovery.rvn");      // as the command line opens it
//   road.ShowPage(TMainPage::Ana);                      // clicks the page's tab
//   road.AnswerNextDialog("Yes");                       // the next modal dialog: click "Yes"
//   road.Trigger("EditDelete");                         // the QAction of that objectName
//   EXPECT_TRUE(road.Dialogs().back().Text.contains(...)); // what the dialog said
//
// Settings, data, cache and runtime folders (XDG_*) and the settings files
// point into a temporary folder for the fixture's life, so nothing of the
// user's own setup is read or written. Restart() closes the window and
// builds a new one over the same folders, as a second run of the program.
// Closing answers "No" to saving a changed project unless the test has
// set up its own answer.
//
// Dialogs: a modal dialog opens inside the command that shows it, so its
// answer is given before: AnswerNextDialog(button) clicks the button whose
// objectName or text (without '&') is button once the dialog is the active
// modal widget; AnswerNextDialog(function) hands the dialog to a function
// (fill a file dialog, read a dialog, then accept or reject it). Every
// dialog answered is recorded in Dialogs. A modal dialog nobody answers is
// a test failure: it is closed after a few seconds and the test goes on.
// The fit's progress window is no dialog a test answers: it closes by
// itself when the fit ends, and however long a busy machine shows it, the
// answer waits for the dialog that follows it.
//
// Call the helpers that check something through ASSERT_NO_FATAL_FAILURE
// where the test cannot go on without them.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "app/form_main.h"
#include "app/form_navigation.h"
#include "app/main_frame.h"
#include "app/startup.h"
#include "controls/guarded_tabs.h"
#include "model/preferences.h"

class RoadWindow {
public:
    // What a dialog showed when it was answered.
    struct TSeenDialog {
        QString ClassName;
        QString Title;
        QString Text; // a message box's text and informative text
        QString Clicked;
        bool Answered = false; // false: nobody answered, it was closed
    };

    RoadWindow()
    {
        EXPECT_TRUE(FDir.isValid());
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            FOldEnvironment.emplace_back(variable, qEnvironmentVariableIsSet(variable)
                                                       ? std::optional<QByteArray>(qgetenv(variable))
                                                       : std::nullopt);
            const QString folder = FDir.filePath(QString::fromLatin1(variable).toLower());
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv(variable, QFile::encodeName(folder));
        }
        SetUserSettingsFile(FDir.filePath(QStringLiteral("settings.ini")));
        SetMachineSettingsFile(FDir.filePath(QStringLiteral("machine.ini")));
        InitialiseUnits();
        InitPreferences();
        FWatch = std::make_unique<QTimer>();
        FWatch->setInterval(10);
        QObject::connect(FWatch.get(), &QTimer::timeout, [this] { WatchDialogs(); });
        FWatch->start();
        Start();
    }

    ~RoadWindow()
    {
        Stop();
        FWatch.reset();
        InitPreferences();
        SetUserSettingsFile(QString());
        SetMachineSettingsFile(QString());
        for (const auto &[variable, value] : FOldEnvironment) {
            if (value)
                qputenv(variable, *value);
            else
                qunsetenv(variable);
        }
        EXPECT_TRUE(FAnswers.empty()) << "a dialog answer was left unused";
    }

    RoadWindow(const RoadWindow &) = delete;
    RoadWindow &operator=(const RoadWindow &) = delete;

    TFormMain &Window() { return FSession->Window(); }
    TMainFrame &Frame() { return Window().Frame(); }
    // The temporary folder of the settings and data.
    QString Folder() const { return FDir.path(); }

    // The window closes (any question it asks answered as set up before)
    // and a new one starts over the same settings and data.
    void Restart()
    {
        Stop();
        InitPreferences();
        Start();
    }

    // The shipped example projects.
    static QString ExamplesFolder()
    {
        return QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples");
    }
    static QStringList ExampleFiles()
    {
        return QDir(ExamplesFolder()).entryList({QStringLiteral("*.rvn")}, QDir::Files, QDir::Name);
    }

    // Opens a project file as the program does for a file named on its
    // command line (and for a double-click on a project file).
    void Open(const QString &path)
    {
        Frame().RunCommand(EvaluateCommandLine({path}));
        Idle();
        ASSERT_TRUE(Frame().ProjectOpen()) << path.toStdString();
    }
    void OpenExample(const QString &fileName) { Open(QDir(ExamplesFolder()).filePath(fileName)); }
    // Opens a writable copy of an example in the road's folder, so that
    // nothing a test types or saves reaches the shipped file.
    void OpenExampleCopy(const QString &fileName)
    {
        const QString copy = QDir(Folder()).filePath(fileName);
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(QDir(ExamplesFolder()).filePath(fileName), copy)) << fileName.toStdString();
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Open(copy);
    }
    // Opens a project through File > Open, answering the file dialog. Only
    // from the start page: with a project open, File > Open starts a second
    // program for the file.
    void OpenWithFileOpen(const QString &path)
    {
        ASSERT_FALSE(Frame().ProjectOpen()) << "File > Open would start a second program";
        AnswerNextFileDialog(path);
        Trigger("FileOpen");
        Idle();
        ASSERT_TRUE(Frame().ProjectOpen()) << path.toStdString();
    }

    // File > Close, saying No to saving the changes the test made (a mere
    // visit makes none, and then nothing is asked).
    void CloseProject()
    {
        Idle();
        if (Frame().UpdateChangeMark() || Window().IncompleteRowShown())
            AnswerNo();
        Trigger(QStringLiteral("FileClose"));
        ASSERT_FALSE(Frame().ProjectOpen());
    }

    // An action of the window by its objectName (menus, tool bars, pages,
    // the navigation's commands).
    QAction *Action(const QString &name)
    {
        QList<QAction *> found = Window().findChildren<QAction *>(name);
        found += Window().Navigation().findChildren<QAction *>(name);
        if (found.isEmpty()) {
            ADD_FAILURE() << "no action " << name.toStdString();
            return nullptr;
        }
        return found.constFirst();
    }
    // Triggers an action as a user can: only while it is visible and enabled
    // after the idle-time states.
    void Trigger(const QString &name)
    {
        Idle();
        QAction *action = Action(name);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << name.toStdString() << " is disabled";
        ASSERT_TRUE(action->isVisible()) << name.toStdString() << " is hidden";
        action->trigger();
        Idle();
    }

    // Clicks the tab of a page.
    void ShowPage(TMainPage page)
    {
        Idle();
        QTabBar *bar = Window().PageControlMain->tabBar();
        const int index = static_cast<int>(page);
        ASSERT_TRUE(bar->isTabVisible(index)) << "page " << index << " has no tab";
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        Idle();
        ASSERT_EQ(Window().ActivePage(), page);
    }

    // Clicks the entry of the tests list with this caption.
    void SelectTest(const QString &caption)
    {
        QTreeWidget *tests = Window().Navigation().ListViewTests();
        const QList<QTreeWidgetItem *> found = tests->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        tests->scrollToItem(found.constFirst());
        QTest::mouseClick(tests->viewport(), Qt::LeftButton, {}, tests->visualItemRect(found.constFirst()).center());
        Idle();
    }

    // A widget of the window (or of one of its dialogs) by objectName.
    template <typename T = QWidget> T *Find(const QString &name)
    {
        if (T *found = Window().findChild<T *>(name))
            return found;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (T *found = top->findChild<T *>(name))
                return found;
        ADD_FAILURE() << "no widget " << name.toStdString();
        return nullptr;
    }

    // The next modal dialog: the button named (objectName or text without
    // '&') is clicked.
    void AnswerNextDialog(const QString &button)
    {
        FAnswers.push_back([this, button](QWidget *dialog) {
            const QString clicked = ClickButton(dialog, button);
            if (!clicked.isEmpty())
                FDialogs.back().Clicked = clicked;
            else {
                ADD_FAILURE() << "the dialog \"" << dialog->windowTitle().toStdString() << "\" has no button "
                              << button.toStdString();
                Close(dialog);
            }
        });
    }
    // The next modal dialog, the question whether to save the changes, is
    // answered No in whatever language it asks.
    void AnswerNo()
    {
        AnswerNextDialog([this](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QAbstractButton *no = box ? box->button(QMessageBox::No) : nullptr;
            if (!no) {
                ADD_FAILURE() << "the dialog \"" << dialog->windowTitle().toStdString() << "\" has no button No";
                Close(dialog);
                return;
            }
            FDialogs.back().Clicked = Plain(no->text());
            QTest::mouseClick(no, Qt::LeftButton);
        });
    }
    // The next modal dialog is handed to answer, which must close it.
    void AnswerNextDialog(std::function<void(QWidget *)> answer) { FAnswers.push_back(std::move(answer)); }
    // The answers given that no dialog has taken yet, and their removal: a
    // sweep that does not know whether a command opens a dialog takes back
    // the answer it gave when none opened.
    size_t PendingAnswers() const { return FAnswers.size(); }
    void DropPendingAnswers() { FAnswers.clear(); }
    // The next modal dialog is a file dialog (open or save): the path is
    // written into its file name field and Enter pressed, as a user names
    // the file. The dialog is active and the field has the focus first, as
    // under a user's hands: only then does text typed into the field
    // deselect the file the dialog proposed (which would otherwise be
    // taken in place of the typed one). (selectFile() does not help: with
    // the field focused it leaves the field as it was, and Open does
    // nothing.)
    // With startFolder, the folder the dialog opened in is written there.
    void AnswerNextFileDialog(const QString &path, QString *startFolder = nullptr)
    {
        AnswerNextDialog([path, startFolder](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (files && startFolder)
                *startFolder = files->directory().absolutePath();
            auto *name = files ? files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name) {
                ADD_FAILURE() << "expected a file dialog with a file name field, got "
                              << dialog->metaObject()->className() << " \"" << dialog->windowTitle().toStdString()
                              << "\"";
                Close(dialog);
                return;
            }
            files->activateWindow();
            name->setFocus(Qt::OtherFocusReason);
            if (!QTest::qWaitFor([&] { return files->isActiveWindow() && name->hasFocus(); })) {
                ADD_FAILURE() << "the file dialog's file name field did not get the focus";
                Close(dialog);
                return;
            }
            // Written in one piece (as pasted): no completion list opens
            // over the field to take the Enter key.
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }
    // The dialogs shown so far, oldest first.
    const std::vector<TSeenDialog> &Dialogs() const { return FDialogs; }
    // The texts of the message boxes seen since the first `from` dialogs.
    QStringList MessagesSince(size_t from) const
    {
        QStringList texts;
        for (size_t i = from; i < FDialogs.size(); ++i)
            if (FDialogs[i].ClassName == QLatin1String("QMessageBox"))
                texts << FDialogs[i].Text;
        return texts;
    }

    // Lets the event loop run until nothing is pending: queued messages,
    // the idle-time command states, paint events.
    static void Idle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

private:
    void Start()
    {
        FSession = std::make_unique<TMainWindowSession>();
        Window().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window()));
        Idle();
    }

    void Stop()
    {
        if (!FSession)
            return;
        // Changes of the project (and a row shown that it does not hold)
        // are not saved, unless the test answered the question itself.
        if (FAnswers.empty() && (Frame().UpdateChangeMark() || Window().IncompleteRowShown()))
            AnswerNo();
        Window().close();
        Idle();
        FSession.reset();
    }

    static QString Plain(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

    // Clicks the button; returns its plain text, empty when there is none.
    // A message's standard button is also found by its English name ("No"),
    // whatever language its text is in.
    static QString ClickButton(QWidget *dialog, const QString &button)
    {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        const QMetaObject &meta = QMessageBox::staticMetaObject;
        const QMetaEnum standard = meta.enumerator(meta.indexOfEnumerator("StandardButtons"));
        for (QAbstractButton *candidate : dialog->findChildren<QAbstractButton *>()) {
            const int role = box ? int(box->standardButton(candidate)) : 0;
            const char *key = role != 0 && standard.isValid() ? standard.valueToKey(role) : nullptr;
            if (candidate->objectName() == button || Plain(candidate->text()) == Plain(button) ||
                (key && QString::fromLatin1(key).compare(Plain(button), Qt::CaseInsensitive) == 0)) {
                const QString text = Plain(candidate->text());
                QTest::mouseClick(candidate, Qt::LeftButton);
                return text.isEmpty() ? candidate->objectName() : text;
            }
        }
        return {};
    }

    static void Close(QWidget *dialog)
    {
        if (auto *box = qobject_cast<QMessageBox *>(dialog); box && box->escapeButton())
            box->escapeButton()->click();
        else if (auto *modal = qobject_cast<QDialog *>(dialog))
            modal->reject();
        else
            dialog->close();
    }

    void WatchDialogs()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            FLastDialog = nullptr;
        if (!dialog || !dialog->isVisible()) {
            FWatched = nullptr;
            return;
        }
        // A dialog whose answer is still running (it waits for a question
        // it asked, and is the active one again while its answer goes on)
        // is not given the next answer: that belongs to a dialog to come.
        if (FAnswering.contains(dialog))
            return;
        const bool closesItself = dialog->inherits("TFormFitData");
        // How long this dialog has been the active modal one.
        if (dialog != FWatched) {
            FWatched = dialog;
            FWaiting.start();
        }
        if (dialog == FLastDialog) {
            // An answer closes its dialog. One still open after a while
            // (a button that did nothing) would hold the test in the
            // dialog's modal loop until its time-out: fail and close it.
            if (FWaiting.elapsed() < 5000 || FStuckClosed == dialog)
                return;
            FStuckClosed = dialog;
            ADD_FAILURE() << "the dialog " << dialog->metaObject()->className() << " \""
                          << dialog->windowTitle().toStdString() << "\" stayed open after its answer";
            Close(dialog);
            return;
        }
        TSeenDialog seen;
        seen.ClassName = QString::fromLatin1(dialog->metaObject()->className());
        seen.Title = dialog->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            seen.Text = box->text() + (box->informativeText().isEmpty() ? QString() : "\n" + box->informativeText());
        if (!FAnswers.empty() && !closesItself) {
            FLastDialog = dialog;
            FWaiting.start();
            seen.Answered = true;
            FDialogs.push_back(seen);
            // Answered from the event loop, not inside this timer's
            // signal: a dialog the answer opens in turn runs its own modal
            // loop, and this timer must fire in that loop to answer it.
            QTimer::singleShot(0, dialog, [this, dialog, answer = std::move(FAnswers.front())] {
                QPointer<QWidget> alive(dialog);
                FAnswering.insert(dialog);
                answer(dialog);
                FAnswering.remove(dialog);
                // Still open after its answer: timed from here as stuck.
                if (alive && alive->isVisible() && QApplication::activeModalWidget() == alive) {
                    FLastDialog = alive;
                    FWatched = alive;
                    FWaiting.start();
                }
            });
            FAnswers.pop_front();
            return;
        }
        // Nobody answers: the test fails instead of hanging. The fit's
        // progress window closes by itself when the fit ends, which takes
        // longer in a slow (sanitizer) build.
        if (FWaiting.elapsed() < (closesItself ? 60000 : 3000))
            return;
        FLastDialog = dialog;
        FWaiting.start();
        FDialogs.push_back(seen);
        ADD_FAILURE() << "unanswered dialog " << seen.ClassName.toStdString() << " \"" << seen.Title.toStdString()
                      << "\": " << seen.Text.toStdString();
        Close(dialog);
    }

    QTemporaryDir FDir;
    std::vector<std::pair<const char *, std::optional<QByteArray>>> FOldEnvironment;
    std::unique_ptr<TMainWindowSession> FSession;
    std::unique_ptr<QTimer> FWatch;
    std::deque<std::function<void(QWidget *)>> FAnswers;
    std::vector<TSeenDialog> FDialogs;
    QPointer<QWidget> FLastDialog;
    QPointer<QWidget> FStuckClosed; // an answered dialog closed by force
    QPointer<QWidget> FWatched;     // the active modal dialog, timed by FWaiting
    QSet<QWidget *> FAnswering;     // dialogs whose answer function runs
    QElapsedTimer FWaiting;
};
