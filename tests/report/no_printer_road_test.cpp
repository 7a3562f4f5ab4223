// Print on a machine without a printer, with the settings of a first start:
// the message says what the user can do in the program as it stands, and
// doing it gives the report as a PDF file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "app/dlg_options.h"
#include "controls/frames_ok_cancel.h"
#include "support/road_window.h"

TEST(NoPrinterRoad, PrintSaysHowToMakeAPdfAndFollowingItGivesOne)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("slug_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    // "PDF" is not offered until PDF support is on.
    QAction *pdf = road.Action(QStringLiteral("CreatePDF"));
    ASSERT_NE(pdf, nullptr);
    EXPECT_FALSE(pdf->isVisible());

    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FilePrint")));
    ASSERT_EQ(road.Dialogs().size(), 1u);
    const QString says = road.Dialogs().back().Text;
    for (const char *step : {"No printer is installed", "\"Enable\"", "\"PDF support\"", "\"Reports\" page",
                             "\"Tools\" > \"Options...\"", "\"PDF\" in the \"File\" menu"})
        EXPECT_TRUE(says.contains(QLatin1String(step))) << step << " is missing from: " << says.toStdString();

    // The user does as told: Tools > Options, the Reports page, Enable
    // under PDF support, OK ...
    road.AnswerNextDialog([](QWidget *dialog) {
        auto *options = qobject_cast<TDlgOptions *>(dialog);
        ASSERT_NE(options, nullptr);
        const QList<QListWidgetItem *> reports = options->ListBoxNav->findItems(QStringLiteral("Reports"), Qt::MatchExactly);
        ASSERT_EQ(reports.size(), 1);
        QTest::mouseClick(options->ListBoxNav->viewport(), Qt::LeftButton, {},
                          options->ListBoxNav->visualItemRect(reports.constFirst()).center());
        ASSERT_TRUE(options->CBoxPDFEnable->isVisible());
        EXPECT_EQ(options->CBoxPDFEnable->text(), QStringLiteral("Enable"));
        QTest::mouseClick(options->CBoxPDFEnable, Qt::LeftButton, {}, QPoint(8, options->CBoxPDFEnable->height() / 2));
        EXPECT_TRUE(options->CBoxPDFEnable->isChecked());
        QTest::mouseClick(options->FrameOKCancelHelp1->BtnOK, Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ToolsOptions")));

    // Print now points straight to "PDF" ...
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FilePrint")));
    ASSERT_EQ(road.Dialogs().size(), 3u);
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QLatin1String("Create a PDF file with \"PDF\" in the \"File\" menu")))
        << road.Dialogs().back().Text.toStdString();
    EXPECT_FALSE(road.Dialogs().back().Text.contains(QLatin1String("PDF support")));

    // ... which is in the File menu; it writes the file the user names.
    auto *file = road.Find<QMenu>(QStringLiteral("File1"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(pdf));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slug test report.pdf"));
    road.AnswerNextFileDialog(path);
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("CreatePDF")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_TRUE(written.readAll().startsWith("%PDF"));
    EXPECT_EQ(road.Dialogs().size(), 4u) << "no message after the PDF was written";
}
