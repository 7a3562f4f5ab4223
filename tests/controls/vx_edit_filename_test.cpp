/*
 * Tests the file name edit with its browse button, and the translation of "label|patterns" filters
 * into Qt's syntax. ExecuteHook plays the user's part in the dialog, so triggering the button runs
 * the whole path from the edit's text to the dialog and back.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "controls/vx_edit_filename.h"

TEST(VXEditFilename, BrowseGivesTheTextToTheDialogAndCancelChangesNothing)
{
    struct Case {
        bool confirm;
        QString expectedText;
        int expectedEvents;
    };
    for (const Case &c : {Case{true, QStringLiteral("/data/new.png"), 1}, Case{false, QStringLiteral("/data/old.png"), 0}}) {
        TVXEditFilename edit;
        EXPECT_EQ(edit.OpenDialog->objectName(), QStringLiteral("OpenDlg"));
        EXPECT_TRUE(edit.OpenDialog->Options & TOpenDialog::ofFileMustExist);
        EXPECT_TRUE(edit.RightButtonVisible());

        edit.setText(QStringLiteral("/data/old.png"));
        QString given;
        edit.OpenDialog->ExecuteHook = [&](TOpenDialog &d) {
            given = d.FileName;
            // The name changes even in the cancelled case, so that run proves the edit takes the
            // dialog's name only after a confirmation.
            d.FileName = QStringLiteral("/data/new.png");
            return c.confirm;
        };
        int events = 0;
        edit.AfterFileSelected = [&](QObject *sender) {
            EXPECT_EQ(sender, &edit);
            EXPECT_EQ(edit.text(), QStringLiteral("/data/new.png")); // set before the event
            ++events;
        };
        edit.RightButton()->trigger();
        EXPECT_EQ(given, QStringLiteral("/data/old.png"));
        EXPECT_EQ(edit.text(), c.expectedText);
        EXPECT_EQ(events, c.expectedEvents);
    }
}

TEST(VXEditFilename, FilterTranslation)
{
    EXPECT_EQ(FileFilterToQt(QStringLiteral("Graphic file|*.bmp;*.png;*.jpg;*.tif;*.wmf;*.emf")),
              QStringLiteral("Graphic file (*.bmp *.png *.jpg *.tif *.wmf *.emf)"));
    // A mask already in the label stays, and the pattern is still appended; each further label and
    // pattern pair follows ";;".
    EXPECT_EQ(FileFilterToQt(QStringLiteral("Text files (*.txt)|*.TXT|All|*.*")),
              QStringLiteral("Text files (*.txt) (*.TXT);;All (*.*)"));
    EXPECT_EQ(FileFilterToQt(QString()), QString());
}
