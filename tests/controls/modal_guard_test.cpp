// What runs by itself (a paint, a resize) opens no modal window: a notice
// asked for there is shown once the event has ended, a question is answered
// as cancelled, and each such call is reported, so that a new one fails the
// tests. A modal window shown while a tool window of the program stays on
// top stays on top too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls/guarded_application.h"
#include "platform/modal_guard.h"
#include "support/scripted_prompts.h"

namespace {

// Collects the reports of modal windows asked for where none may open,
// for the test's life.
class ReportsSeen {
public:
    ReportsSeen()
        : FBefore(SetModalInScopeReport([this](const QString &text) { Texts << text; }))
    {
    }
    ~ReportsSeen() { SetModalInScopeReport(FBefore); }
    QStringList Texts;

private:
    std::function<void(const QString &)> FBefore;
};

// A widget that runs an act in its paint or in its resize.
class ActingWidget : public QWidget {
public:
    std::function<void()> OnPaint, OnResize;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (OnPaint)
            OnPaint();
    }
    void resizeEvent(QResizeEvent *) override
    {
        if (OnResize)
            OnResize();
    }
};

struct ScopedAct {
    const char *Name;
    const char *Scope; // as the report names it
    // Sets the act up to run inside that event, then makes the event come.
    std::function<void(ActingWidget &, const std::function<void()> &)> Run;
};

const ScopedAct Acts[] = {
    {"paint", "a paint",
     [](ActingWidget &w, const std::function<void()> &act) {
         w.OnPaint = act;
         w.grab();
         w.OnPaint = nullptr;
     }},
    {"resize", "a resize",
     [](ActingWidget &w, const std::function<void()> &act) {
         w.OnResize = act;
         w.resize(w.width() + 10, w.height() + 10);
         w.OnResize = nullptr;
     }},
};

} // namespace

TEST(ModalGuard, TheProgramRunsUnderTheGuardedApplication)
{
    EXPECT_NE(dynamic_cast<TGuardedApplication *>(QCoreApplication::instance()), nullptr);
}

TEST(ModalGuard, ANoticeInsideAnEventComesAfterItOnceAndIsReported)
{
    for (const ScopedAct &act : Acts) {
        SCOPED_TRACE(act.Name);
        ScriptedPrompts prompts;
        ReportsSeen reports;
        ActingWidget widget;
        widget.resize(100, 80);
        widget.show();
        size_t seenInside = 99;
        // Twice in the same event, and again in a second event before the
        // first has ended for the program: one notice.
        act.Run(widget, [&] {
            Prompts().MessageDlg(QStringLiteral("Limits reset"), TMsgDlgType::mtInformation, mbOK);
            Prompts().MessageDlg(QStringLiteral("Limits reset"), TMsgDlgType::mtInformation, mbOK);
            seenInside = prompts.Messages.size();
        });
        act.Run(widget, [&] { NoticeAfterEvent(QStringLiteral("Limits reset")); });
        EXPECT_EQ(seenInside, 0u) << "a message came up inside the event";
        ASSERT_EQ(reports.Texts.size(), 2);
        EXPECT_TRUE(reports.Texts[0].contains(QLatin1String(act.Scope))) << reports.Texts[0].toStdString();
        EXPECT_TRUE(reports.Texts[0].contains(QLatin1String("Limits reset")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.Messages.empty(); }));
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Messages.size(), 1u);
        EXPECT_EQ(prompts.Messages[0].Text, QStringLiteral("Limits reset"));
        EXPECT_EQ(prompts.Messages[0].Type, TMsgDlgType::mtInformation);
        // Once shown, the same notice found again comes again.
        act.Run(widget, [] { NoticeAfterEvent(QStringLiteral("Limits reset")); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return prompts.Messages.size() == 2; }));
    }
}

TEST(ModalGuard, AQuestionOrADialogInsideAnEventIsReportedAndNothingOpens)
{
    struct Asked {
        const char *Name;
        std::function<int()> Ask; // the answer it got
        int Answer;
    };
    const Asked asks[] = {
        {"Yes/No/Cancel",
         [] { return Prompts().MessageDlg(QStringLiteral("Save?"), TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel); },
         mrCancel},
        {"Yes/No",
         [] { return Prompts().MessageDlg(QStringLiteral("Save?"), TMsgDlgType::mtConfirmation, mbYes | mbNo); },
         mrNo},
        {"input box",
         [] {
             QString value = QStringLiteral("1");
             return Prompts().InputQuery(QStringLiteral("Value"), QStringLiteral("Value"), value) ? 1 : 0;
         },
         0},
        {"file dialog",
         [] {
             TFileChoice choice;
             return Prompts().ChooseFile(choice) ? 1 : 0;
         },
         0},
        {"a modal dialog shown without the prompts",
         [] {
             QDialog dialog;
             dialog.setModal(true);
             dialog.show();
             dialog.hide();
             return 0;
         },
         0},
    };
    for (const ScopedAct &act : Acts) {
        for (const Asked &ask : asks) {
            SCOPED_TRACE(std::string(act.Name) + ", " + ask.Name);
            ScriptedPrompts prompts;
            ReportsSeen reports;
            ActingWidget widget;
            widget.resize(100, 80);
            widget.show();
            int answer = -1;
            act.Run(widget, [&] { answer = ask.Ask(); });
            EXPECT_EQ(answer, ask.Answer);
            ASSERT_EQ(reports.Texts.size(), 1);
            EXPECT_TRUE(reports.Texts[0].contains(QLatin1String(act.Scope))) << reports.Texts[0].toStdString();
            QCoreApplication::processEvents();
            EXPECT_TRUE(prompts.Messages.empty());
            EXPECT_TRUE(prompts.FileChoices.empty());
            EXPECT_TRUE(prompts.InputPrompts.empty());
        }
    }
    // Outside an event the same questions are asked as ever.
    ScriptedPrompts prompts;
    ReportsSeen reports;
    EXPECT_EQ(asks[0].Ask(), mrCancel);
    EXPECT_EQ(prompts.Messages.size(), 1u);
    EXPECT_TRUE(reports.Texts.empty());
}

// A modal box opened while a tool window stays on top stands above it;
// without such a window it keeps its flags.
TEST(ModalGuard, AModalBoxStaysAboveAToolWindowThatStaysOnTop)
{
    for (const bool toolShown : {true, false}) {
        SCOPED_TRACE(toolShown ? "a tool window on top" : "no tool window");
        QWidget main;
        main.resize(300, 200);
        main.show();
        QWidget tool(&main, Qt::Tool | Qt::WindowStaysOnTopHint);
        tool.resize(100, 100);
        if (toolShown)
            tool.show();
        QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), QStringLiteral("Range set"),
                        QMessageBox::Ok, &main);
        bool onTop = !toolShown;
        bool above = false;
        QTimer::singleShot(0, &box, [&] {
            onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            above = StandsAboveEveryWindow(&box) && box.isVisible();
            box.accept();
        });
        box.exec();
        EXPECT_EQ(onTop, toolShown);
        EXPECT_TRUE(above);
    }
}
