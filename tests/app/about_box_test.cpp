/*
 * Builds the about box from a TVXAppInfo and checks its window flags, size, texts and colour, then
 * clicks it as a user would. The last test reaches the box through ApplicationInfo().AboutDlg,
 * which blocks, so its click is queued beforehand.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "app/about_box.h"
#include "app/app_info.h"

TEST(AboutBox, ShowsTheNoticeAndVersionFramelessAndWithoutButtons)
{
    TVXAppInfo info;
    info.LabelsColor = 0x00FF8000; // blue 255, green 128, red 0
    TBmpAboutForm box(info);
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(box.size(), QSize(350, 250));
    EXPECT_TRUE(box.findChildren<QAbstractButton *>().isEmpty());
    EXPECT_EQ(box.Label1->text(), info.Publisher);
    EXPECT_EQ(box.Label3->text(), info.Website);
    EXPECT_EQ(box.LblVersion->text(), QStringLiteral("V. 8.1.0.0"));
    // LabelsColor keeps blue in the high byte: 0x00FF8000 splits into FF, 80, 00 and becomes
    // QColor(0, 128, 255). Read as red-green-blue it would give (255, 128, 0) and fail here.
    EXPECT_EQ(box.LblVersion->palette().color(QPalette::WindowText), QColor(0, 128, 255));
    EXPECT_FALSE(box.Image1->pixmap().isNull());
}

TEST(AboutBox, ClickOnThePictureClosesIt)
{
    TVXAppInfo info;
    TBmpAboutForm box(info);
    box.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // A click on the notice reaches the picture beneath it as well.
    QTest::mouseClick(box.Label1, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(AboutBox, AboutDlgReturnsOnceThePictureIsClicked)
{
    bool clicked = false;
    // Queued before AboutDlg, since nothing after that call runs until the box closes; the timer
    // fires in the box's own event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<TBmpAboutForm *>(w); box && box->isVisible()) {
                QTest::mouseClick(box->Image1, Qt::LeftButton, {}, QPoint(175, 40));
                clicked = true;
            }
        }
    });
    ApplicationInfo().AboutDlg(nullptr);
    EXPECT_TRUE(clicked);
}
