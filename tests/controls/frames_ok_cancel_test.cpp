/*
 * Checks the OK/Cancel button row, with and without Help, by putting it in real dialogs. One test
 * recomputes the expected button rectangles from the screen's dpi and compares them exactly with
 * what the layout produced. The other clicks the buttons of a dialog that can refuse to accept,
 * and follows its visibility and result.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "controls/frames_ok_cancel.h"

namespace {

// A dialog that refuses OK until it is allowed, as dialogs that check their
// input do.
class CheckingDialog : public QDialog {
public:
    bool Allow = false;
    int AcceptCalls = 0;
    void accept() override
    {
        // Counted before the check, so a refused OK still shows that the click got here.
        ++AcceptCalls;
        if (Allow)
            QDialog::accept();
    }
};

// Rounds to the nearest pixel, with halves going to even in the default rounding mode: at a factor
// of 1.5, 75 gives 112 (from 112.5) and 25 gives 38 (from 37.5).
int Scaled(double f, int v) { return static_cast<int>(std::nearbyint(v * f)); }

} // namespace

TEST(FramesOKCancel, GeometryScaledToTheScreen)
{
    struct Case {
        bool help;
        int width;
    };
    for (const Case c : {Case{false, 400}, Case{true, 400}, Case{true, 600}}) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        // Without margins the frame spans the full dialog width, and the stretch below pushes it
        // to the bottom edge; the position checks rely on both.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        TFrameOKCancel *frame = c.help ? new TFrameOKCancelHelp(&dialog) : new TFrameOKCancel(&dialog);
        layout->addWidget(frame);
        dialog.resize(c.width, 200);
        dialog.show();
        ASSERT_TRUE(frame->isVisible());

        const double f = frame->logicalDpiY() / 96.0;
        EXPECT_DOUBLE_EQ(frame->ScaleFactor(), f);
        EXPECT_EQ(frame->height(), Scaled(f, 41));
        EXPECT_EQ(frame->width(), c.width);
        EXPECT_EQ(frame->y() + frame->height(), dialog.height()); // at the bottom edge

        const int h = Scaled(f, 25), m = Scaled(f, 8);
        std::vector<QPushButton *> fromRight;
        if (c.help)
            fromRight.push_back(static_cast<TFrameOKCancelHelp *>(frame)->BtnHelp);
        fromRight.push_back(frame->BtnCancel);
        fromRight.push_back(frame->BtnOK);
        // The design width, or the style's width of the widest caption: the
        // buttons share one width.
        int w = Scaled(f, 75);
        for (const QPushButton *b : fromRight)
            w = std::max(w, b->sizeHint().width());
        // At 96 dpi, width 400 and captions that fit in 75, Help starts at 317, Cancel at 234 and
        // OK at 151.
        int right = c.width - m;
        for (QPushButton *b : fromRight) {
            EXPECT_EQ(b->geometry(), QRect(right - w, m, w, h)) << b->objectName().toStdString();
            right -= w + m;
        }
        EXPECT_EQ(frame->BtnOK->text(), QStringLiteral("OK"));
        EXPECT_EQ(frame->BtnCancel->text(), QStringLiteral("Cancel"));
        EXPECT_TRUE(frame->BtnOK->isDefault());
        EXPECT_EQ(TFrameOKCancel::ModalResultOf(frame->BtnOK), mrOk);
        EXPECT_EQ(TFrameOKCancel::ModalResultOf(frame->BtnCancel), mrCancel);
        if (c.help) {
            auto *help = static_cast<TFrameOKCancelHelp *>(frame)->BtnHelp;
            EXPECT_EQ(help->text(), QStringLiteral("Help"));
            EXPECT_EQ(TFrameOKCancel::ModalResultOf(help), mrNone);
        }
    }
}

TEST(FramesOKCancel, ButtonsEndTheDialogThroughItsChecks)
{
    CheckingDialog dialog;
    auto *frame = new TFrameOKCancelHelp(&dialog);
    dialog.show();

    frame->BtnOK->click(); // refused by the dialog's check
    EXPECT_EQ(dialog.AcceptCalls, 1);
    EXPECT_TRUE(dialog.isVisible());

    frame->BtnHelp->click(); // no modal result
    EXPECT_TRUE(dialog.isVisible());

    dialog.Allow = true;
    frame->BtnOK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Accepting only hid the dialog, so the same object can be shown again to try Cancel.
    dialog.show();
    frame->BtnCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
