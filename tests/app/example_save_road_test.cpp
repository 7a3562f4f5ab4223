// The example projects installed with the program stay as installed: a
// changed example opened from the start page is saved under a name the user
// chooses, by Ctrl+S and by Yes to the question on closing, and the file
// of the example keeps its bytes (even where the file system would let the
// program write it).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "app/form_main.h"
#include "app/start_page.h"
#include "platform/ini_file.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

namespace {

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExampleSaveRoad : public ::testing::Test {
protected:
    // A writable example in a folder of its own, listed as an example of
    // the machine's settings; the window starts again to read the list.
    ExampleSaveRoad()
    {
        const QString folder = QDir(Road.Folder()).filePath(QStringLiteral("site examples"));
        QDir().mkpath(folder);
        Example = QDir(folder).filePath(QStringLiteral("slug_test.rvn"));
        EXPECT_TRUE(QFile::copy(QDir(RoadWindow::ExamplesFolder()).filePath(QStringLiteral("slug_test.rvn")), Example));
        QFile::setPermissions(Example, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Installed = ReadAll(Example);
        TIniFile machine(MachineSettingsFile());
        machine.WriteString(QStringLiteral("Examples\\Slug"), QStringLiteral("Filename"), Example);
        machine.WriteString(QStringLiteral("Examples\\Slug"), QStringLiteral("Projectname"), QStringLiteral("Slug"));
        machine.UpdateFile();
        Road.Restart();
    }

    // Opens the example from the start page, then types a project
    // number.
    void OpenAndChange()
    {
        TStartPage *start = Road.Window().PanelWelcome;
        // The list of examples shows after a click on its link.
        if (!start->ExamplesVisible())
            emit start->LblExampleslist->linkActivated(QStringLiteral("#"));
        RoadWindow::Idle();
        ASSERT_TRUE(start->ExamplesVisible());
        QListWidget *examples = start->ExamplesPolyList;
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < examples->count() && !item; ++i)
            if (examples->item(i)->data(Qt::UserRole).toString() == Example)
                item = examples->item(i);
        ASSERT_NE(item, nullptr) << "the example is not listed";
        examples->scrollToItem(item);
        // Chosen by a click and opened by Enter, as a double-click opens it.
        QTest::mouseClick(examples->viewport(), Qt::LeftButton, {}, examples->visualItemRect(item).center());
        QTest::keyClick(examples, Qt::Key_Return);
        RoadWindow::Idle();
        ASSERT_TRUE(Road.Frame().ProjectOpen());
        auto *number = Road.Find<QLineEdit>(QStringLiteral("EditProjectNo"));
        ASSERT_NE(number, nullptr);
        ASSERT_NO_FATAL_FAILURE(FocusOn(number));
        ASSERT_NO_FATAL_FAILURE(TypeKeys(QStringLiteral("R-7")));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
        ASSERT_TRUE(Road.Frame().IsChanged);
    }

    // The changes went into the file named, the example kept its bytes.
    void CheckSavedAs(const QString &saved)
    {
        EXPECT_TRUE(QFileInfo(saved).isFile()) << "nothing was saved under the name chosen";
        EXPECT_TRUE(ReadAll(saved) != Installed) << "the change was not saved";
        EXPECT_TRUE(ReadAll(Example) == Installed) << "the example file was written";
        const TSeenDialogs &dialogs = Road.Dialogs();
        ASSERT_FALSE(dialogs.empty());
        EXPECT_EQ(dialogs.back().ClassName, QStringLiteral("QFileDialog"));
    }
    using TSeenDialogs = std::vector<RoadWindow::TSeenDialog>;

    RoadWindow Road;
    QString Example;
    QByteArray Installed;
};

} // namespace

TEST_F(ExampleSaveRoad, CtrlSOnAChangedExampleAsksForANewName)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndChange());
    const QString saved = QDir(Road.Folder()).filePath(QStringLiteral("my slug test.rvn"));
    QString startFolder;
    Road.AnswerNextFileDialog(saved, &startFolder);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_S, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(CheckSavedAs(saved));
    EXPECT_NE(QDir(startFolder).canonicalPath(), QFileInfo(Example).canonicalPath())
        << "the dialog offered the folder of the examples";
    EXPECT_EQ(QFileInfo(Road.Frame().Filename).absoluteFilePath(), QFileInfo(saved).absoluteFilePath());
    EXPECT_FALSE(Road.Frame().IsChanged);
}

TEST_F(ExampleSaveRoad, YesToSavingAChangedExampleOnClosingAsksForANewName)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndChange());
    const QString saved = QDir(Road.Folder()).filePath(QStringLiteral("closed slug test.rvn"));
    Road.AnswerNextDialog(QStringLiteral("Yes"));
    Road.AnswerNextFileDialog(saved);
    ASSERT_NO_FATAL_FAILURE(Road.Trigger(QStringLiteral("FileClose")));
    EXPECT_EQ(Road.Dialogs().front().Title, QStringLiteral("Save Changes?"));
    ASSERT_NO_FATAL_FAILURE(CheckSavedAs(saved));
    EXPECT_FALSE(Road.Frame().ProjectOpen());
}
