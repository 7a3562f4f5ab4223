// The georeference dialog driven offscreen: its close check keeps it open
// with the message and the focus on the bad edit; good corners close it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/frames_ok_cancel.h"
#include "mappage/georef_dlg.h"
#include "support/scripted_prompts.h"
#include "support/snapshot.h"

namespace {

// The corners span exactly the image's 300 x 150 pixels and pass the close check as they stand, so
// a refusal in the test comes from the one edit it changes.
TGeoRefEdit SampleEdit()
{
    TGeoRefEdit edit;
    edit.Image = QImage(300, 150, QImage::Format_RGB32);
    edit.Image.fill(QColor(90, 160, 90));
    edit.ImageSizeText = QStringLiteral("The image size is 300 x 150 pixels.");
    edit.XLabel = QStringLiteral("X [m]");
    edit.YLabel = QStringLiteral("Y [m]");
    edit.llx = QStringLiteral("0");
    edit.lly = QStringLiteral("0");
    edit.urx = QStringLiteral("300");
    edit.ury = QStringLiteral("150");
    return edit;
}

} // namespace

TEST(GeoRefDlg, OkRunsTheCloseCheckAndFocusesTheBadEdit)
{
    ScriptedPrompts prompts;
    TGeoRefDlg dialog;
    dialog.Load(SampleEdit());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.LblLLX->text(), QStringLiteral("X [m]"));
    EXPECT_EQ(dialog.edturx->text(), QStringLiteral("300"));

    // The edit that gets the text and the edit expected to hold the focus are kept apart, because
    // a corner pair can be refused at its other edit.
    struct Case {
        QLineEdit *edit;
        const char *text;
        QLineEdit *focus;
    };
    // In the second case the right X becomes 0 while the left X is 0 too: the pair is not
    // increasing, and the focus goes to the left edit, not the one changed.
    const Case cases[] = {
        {dialog.edtllx, "12a", dialog.edtllx},
        {dialog.edturx, "0", dialog.edtllx},
        {dialog.edtury, "-1", dialog.edtury},
    };
    for (const Case &c : cases) {
        const QString good = c.edit->text();
        c.edit->setText(QString::fromLatin1(c.text));
        // Cleared before the click, so that the count of one below belongs to this case alone.
        prompts.Messages.clear();
        QTest::mouseClick(dialog.FrameOKCancel1->BtnOK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << c.text;
        ASSERT_EQ(prompts.Messages.size(), 1u) << c.text;
        EXPECT_EQ(prompts.Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.text;
        // Without the good text back, the next case would start with two bad edits.
        c.edit->setText(good);
    }
    // This reads the message left by the last case, -1 against a lower Y of 0, so a case appended
    // to the table changes what is checked here.
    EXPECT_EQ(prompts.Messages[0].Text,
              QStringLiteral("The Y-value for the upper corner must be greater than for the lower corner"));
    // A text that is no number is named by the edit's corner and label.
    prompts.Messages.clear();
    dialog.edtury->setText(QStringLiteral("109,75"));
    QTest::mouseClick(dialog.FrameOKCancel1->BtnOK, Qt::LeftButton);
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("Upper right corner, Y [m]: \"109,75\"")))
        << prompts.Messages[0].Text.toStdString();
    dialog.edtury->setText(QStringLiteral("150"));

    // 100.5 is still below the right X of 300, so the corners stay in order.
    dialog.edtllx->setText(QStringLiteral("100.5"));
    prompts.Messages.clear();
    QTest::mouseClick(dialog.FrameOKCancel1->BtnOK, Qt::LeftButton);
    EXPECT_TRUE(prompts.Messages.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    TGeoRefEdit stored;
    dialog.Store(stored);
    EXPECT_EQ(stored.llx, QStringLiteral("100.5"));
    EXPECT_EQ(stored.ury, QStringLiteral("150"));

    // Accepting hid the dialog, so it is shown again for the pictures.
    dialog.show();
    SaveSnapshot(dialog, "georef.png");
    dialog.resize(dialog.minimumSizeHint());
    SaveSnapshot(dialog, "georef_min.png");
}
