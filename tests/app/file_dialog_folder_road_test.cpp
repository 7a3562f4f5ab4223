// File dialogs that propose no file start in the folder where the user
// chose a file last, not in the folder the program was started from.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "analysispage/form_stats_logic.h"
#include "support/road_window.h"

namespace {

QString Canonical(const QString &folder) { return QFileInfo(folder).canonicalFilePath(); }

// The folder the next file dialog opens in; the dialog is cancelled.
void NoteFolderAndCancel(RoadWindow &road, QString &folder)
{
    road.AnswerNextDialog([&folder](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr) << dialog->metaObject()->className();
        folder = files->directory().absolutePath();
        files->reject();
    });
}

} // namespace

TEST(FileDialogFolderRoad, ImportAndStatisticsDialogsStartInTheFolderUsedLast)
{
    QTemporaryDir projects, results;
    const QString project = projects.filePath(QStringLiteral("pumping test.rvn"));
    ASSERT_TRUE(QFile::copy(QDir(RoadWindow::ExamplesFolder()).filePath(QStringLiteral("pumping_test_recovery.rvn")),
                            project));
    QFile::setPermissions(project, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenWithFileOpen(project));

    // File > Import > Import data... starts where the project was opened.
    QString folder;
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    NoteFolderAndCancel(road, folder);
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileDataImport")));
    EXPECT_EQ(Canonical(folder), Canonical(projects.path()));

    // So does the statistics window's "Save data..."; the file is saved
    // elsewhere ...
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    road.AnswerNextDialog([](QWidget *dialog) {
        QLabel *head = nullptr;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->text().contains(TFormStatsLogic::SaveAnchor))
                head = label;
        ASSERT_NE(head, nullptr);
        // The file dialog opens (and is answered) inside the link's handler.
        emit head->linkActivated(TFormStatsLogic::SaveAnchor);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    road.AnswerNextFileDialog(results.filePath(QStringLiteral("statistics.xls")), &folder);
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisShowStats")));
    EXPECT_EQ(Canonical(folder), Canonical(projects.path()));
    EXPECT_FALSE(QDir(results.path()).isEmpty()) << "nothing was saved";

    // ... and the import starts there next.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    NoteFolderAndCancel(road, folder);
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileDataImport")));
    EXPECT_EQ(Canonical(folder), Canonical(results.path()));
}
