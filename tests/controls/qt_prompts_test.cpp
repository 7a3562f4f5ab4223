/*
 * Runs ChooseFile against a live QFileDialog, once to open, once to save and once cancelled. Each
 * answer is queued before the call, because ChooseFile returns only after the dialog has closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "controls/qt_prompts.h"

namespace {

// Runs answer on the file dialog once it is shown modally.
void OnFileDialog(std::function<void(QFileDialog &)> answer)
{
    // The timer fires inside the dialog's own event loop. The answer is captured by copy because
    // this function has returned by then.
    QTimer::singleShot(0, [answer] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            answer(*dialog);
    });
}

} // namespace

TEST(QtPrompts, FileDialogsAreSetUpFromTheChoiceAndReportTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("Well 3.rvn"));
    QFile(existing).open(QIODevice::WriteOnly);
    TQtPrompts prompts;

    TFileChoice open{false, QStringLiteral("Open"), QStringLiteral("Projects (*.rvn)"), QString(), existing};
    // Starts at the opposite mode, so the check below also proves that the answer ran.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
    QString directory;
    OnFileDialog([&](QFileDialog &d) {
        mode = d.acceptMode();
        directory = d.directory().absolutePath();
        // accept is protected in QFileDialog but public in QDialog; the virtual call still reaches
        // the file dialog's version.
        static_cast<QDialog &>(d).accept();
    });
    ASSERT_TRUE(prompts.ChooseFile(open));
    EXPECT_EQ(mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(directory, QDir(dir.path()).absolutePath());
    EXPECT_EQ(open.FileName, existing);

    TFileChoice save{true, QStringLiteral("Save as"), QStringLiteral("Projects (*.rvn)"), QStringLiteral("rvn"),
                     dir.path()};
    OnFileDialog([&](QFileDialog &d) {
        mode = d.acceptMode();
        d.selectFile(QStringLiteral("Pumping test"));
        static_cast<QDialog &>(d).accept();
    });
    ASSERT_TRUE(prompts.ChooseFile(save));
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(save.FileName, dir.filePath(QStringLiteral("Pumping test.rvn")));

    OnFileDialog([](QFileDialog &d) { d.reject(); });
    // A cancelled dialog leaves the earlier FileName as it was.
    EXPECT_FALSE(prompts.ChooseFile(save));
    EXPECT_EQ(save.FileName, dir.filePath(QStringLiteral("Pumping test.rvn")));
}
