// Writing a long report as a PDF file shows its progress with a Cancel
// button; Cancel stops it and leaves no file behind, and a file of the same
// name written before stays as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "analysis/test_obj.h"
#include "model/data_series.h"
#include "model/project.h"
#include "report/print_info.h"
#include "report/report_tab.h"
#include "support/road_window.h"

namespace {

// The report tab of the recovery example with every node ticked and a long
// water-level series: its data pages take the report well past half a
// second, so that the progress dialog shows.
void OpenLongReport(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    TTest *test = road.Frame().Project->ActiveTest();
    ASSERT_NE(test, nullptr);
    TDatalist *levels = test->WaterlevelList()->ItemAs<TDatalist>(0);
    ASSERT_NE(levels, nullptr);
    const double last = levels->Count() > 0 ? levels->MaxX() : 0;
    for (int i = 1; i <= 20000; ++i)
        levels->AddDatapoint(last + i, 1.0 + 1e-5 * i);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    for (QTreeWidgetItemIterator it(road.Window().TabSheetReport->ReportTree); *it; ++it)
        (*it)->setCheckState(0, Qt::Checked);
}

// The next modal dialog is the print's progress: its Cancel is clicked.
void CancelTheProgress(RoadWindow &road, bool &shown)
{
    road.AnswerNextDialog([&shown](QWidget *dialog) {
        auto *progress = qobject_cast<QProgressDialog *>(dialog);
        ASSERT_NE(progress, nullptr) << dialog->metaObject()->className();
        shown = true;
        EXPECT_LT(progress->value(), progress->maximum()) << "shown once the work is done";
        EXPECT_EQ(progress->windowTitle(), QStringLiteral("Printing"));
        QPushButton *cancel = progress->findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// File > Printer Setup..., "Print to File (PDF)" into print.pdf; Print, and
// Cancel in its progress: print.pdf is what it was before, byte for byte,
// and no part of the cancelled print lies beside it. A print run to its end
// then replaces it, and the printer still writes to print.pdf.
TEST(PdfProgressRoad, CancelledPrintToAFileKeepsThePreviousFile)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(OpenLongReport(road));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("print.pdf"));
    road.AnswerNextDialog([&path](QWidget *dialog) {
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (!printers || !name || !buttons) {
            ADD_FAILURE() << "the printer setup has no printer list or file name";
            qobject_cast<QDialog *>(dialog)->reject();
            return;
        }
        printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
        name->setText(path);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FilePrintSetup")));
    ASSERT_EQ(road.Window().PrintInfo1->Printer().outputFileName(), path);
    {
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("%PDF the report printed last week");
    }
    bool progressShown = false;
    CancelTheProgress(road, progressShown);
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FilePrint")));
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(Contents(path), QByteArray("%PDF the report printed last week"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"print.pdf"})
        << "a part of the cancelled print was left";

    // A print of one page runs to its end and takes the file's place.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FilePrint")));
    const QByteArray printed = Contents(path);
    EXPECT_TRUE(printed.startsWith("%PDF-")) << printed.left(40).toStdString();
    EXPECT_TRUE(printed.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"print.pdf"});
    EXPECT_EQ(road.Window().PrintInfo1->Printer().outputFileName(), path);
}

TEST(PdfProgressRoad, CancelInTheProgressDialogLeavesNoFileAndKeepsTheOlderOne)
{
    RoadWindow road;
    // PDF support on, as the options dialog stores it, and the program
    // started again.
    {
        QFile settings(QDir(road.Folder()).filePath(QStringLiteral("settings.ini")));
        ASSERT_TRUE(settings.open(QIODevice::Append));
        settings.write("\n[Report]\nPDFEnabled=1\n");
    }
    road.Restart();
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    // A long water-level series: its data pages take the report well past
    // half a second.
    TTest *test = road.Frame().Project->ActiveTest();
    ASSERT_NE(test, nullptr);
    TDatalist *levels = test->WaterlevelList()->ItemAs<TDatalist>(0);
    ASSERT_NE(levels, nullptr);
    const double last = levels->Count() > 0 ? levels->MaxX() : 0;
    for (int i = 1; i <= 20000; ++i)
        levels->AddDatapoint(last + i, 1.0 + 1e-5 * i);
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    for (QTreeWidgetItemIterator it(road.Window().TabSheetReport->ReportTree); *it; ++it)
        (*it)->setCheckState(0, Qt::Checked);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    {
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("the report of last week");
    }
    road.AnswerNextFileDialog(path);
    road.AnswerNextDialog(QStringLiteral("Yes")); // replace the file
    bool progressShown = false;
    road.AnswerNextDialog([&progressShown](QWidget *dialog) {
        auto *progress = qobject_cast<QProgressDialog *>(dialog);
        ASSERT_NE(progress, nullptr) << dialog->metaObject()->className();
        progressShown = true;
        EXPECT_LT(progress->value(), progress->maximum()) << "shown once the work is done";
        QPushButton *cancel = progress->findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        // It says what is being made: a file, not a print.
        EXPECT_EQ(progress->windowTitle(), QStringLiteral("Create PDF file"));
        EXPECT_EQ(progress->labelText(), QStringLiteral("Writing the PDF file..."));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("CreatePDF")));
    EXPECT_TRUE(progressShown);

    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), QByteArray("the report of last week"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"})
        << "a part of the cancelled PDF was left";
    // The window is usable afterwards: the report tab shows its page.
    EXPECT_TRUE(road.Action(QStringLiteral("CreatePDF"))->isEnabled());
}
