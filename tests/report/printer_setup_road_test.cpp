// File > Printer Setup... as a user goes through it: a PDF file chosen as
// the printer, Letter and Landscape under Properties, confirmed. The setup
// takes the printer and its paper and lays the pages out anew; it writes
// nothing, on whatever tab it is confirmed. The file is written by Print.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

#include "canvas/recording_canvas.h"
#include "controls/frames_ok_cancel.h"
#include "model/preferences.h"
#include "report/print_info.h"
#include "report/report_layout_dialogs.h"
#include "report/report_preview.h"
#include "report/report_tab.h"
#include "support/road_window.h"
#include "support/snapshot.h"

namespace {

// Clicks the dialog's button of the role, with the mouse.
bool ClickRole(QWidget *dialog, QDialogButtonBox::StandardButton role)
{
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        if (QPushButton *button = box->button(role); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    return false;
}

// The printer setup's answer: "Print to File (PDF)" with the file, then
// Properties, the paper and the orientation, OK, and OK. Records the text
// of the setup's confirming button.
void ChooseFileAndPaper(RoadWindow &road, const QString &file, const QString &paper, QString *confirm)
{
    road.AnswerNextDialog([&road, file, paper, confirm](QWidget *dialog) {
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *properties = dialog->findChild<QPushButton *>(QStringLiteral("properties"));
        if (!printers || !name || !properties) {
            ADD_FAILURE() << "the printer setup has no printer list, file name or Properties";
            qobject_cast<QDialog *>(dialog)->reject();
            return;
        }
        const int pdf = printers->findText(QStringLiteral("Print to File (PDF)"));
        ASSERT_GE(pdf, 0);
        printers->setCurrentIndex(pdf);
        name->setText(file);
        road.AnswerNextDialog([paper](QWidget *props) {
            auto *sizes = props->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
            auto *landscape = props->findChild<QRadioButton *>(QStringLiteral("landscape"));
            ASSERT_TRUE(sizes && landscape) << "Properties shows no paper size or orientation";
            const int index = sizes->findText(paper, Qt::MatchStartsWith);
            ASSERT_GE(index, 0) << paper.toStdString();
            sizes->setCurrentIndex(index);
            QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(6, landscape->height() / 2));
            EXPECT_TRUE(landscape->isChecked());
            EXPECT_TRUE(ClickRole(props, QDialogButtonBox::Ok));
        });
        QTest::mouseClick(properties, Qt::LeftButton);
        for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
            if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
                *confirm = ok->text().remove(QLatin1Char('&'));
        EXPECT_TRUE(ClickRole(dialog, QDialogButtonBox::Ok));
    });
}

} // namespace

TEST(PrinterSetupRoad, ConfirmingTheSetupTakesThePaperAndPrintsNothing)
{
    struct TCase {
        const char *Name;
        TMainPage Page;
    };
    for (const TCase &c : {TCase{"analysis tab", TMainPage::Ana}, TCase{"report tab", TMainPage::Report}}) {
        SCOPED_TRACE(c.Name);
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(c.Page));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("print.pdf"));
        QString confirm;
        ChooseFileAndPaper(road, file, QStringLiteral("Letter"), &confirm);
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FilePrintSetup")));
        EXPECT_EQ(confirm, QStringLiteral("OK")) << "the setup's button promises to print";

        // Nothing is written.
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        for (const RoadWindow::TSeenDialog &seen : road.Dialogs())
            EXPECT_NE(seen.ClassName, QStringLiteral("TPrintProgressDialog")) << "the setup printed";

        // The pages are laid out on landscape Letter (279.4 × 215.9 mm),
        // and the report tab names the printer chosen.
        TFormMain &window = road.Window();
        EXPECT_EQ(window.PrintInfo1->PaperSizeHorz(), 2794);
        EXPECT_EQ(window.PrintInfo1->PaperSizeVert(), 2159);
        EXPECT_EQ(window.TabSheetReport->Logic().PaperWidth(), 2794);
        EXPECT_EQ(window.TabSheetReport->LabelPrinter->text(), QStringLiteral("Print to File (PDF)"));

        // Print writes the file (the analysis tab prints its page; the
        // report tab, with no page ticked, nothing).
        if (c.Page == TMainPage::Ana) {
            ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FilePrint")));
            EXPECT_TRUE(QFile::exists(file));
        }
    }
}

// A6, which the printer setup offers, leaves the report pages too little
// room: the preview says so in the words Print says it with, instead of
// drawing pages whose texts are cut short.
TEST(PrinterSetupRoad, APaperTooSmallIsSaidInThePreviewAsPrintSaysIt)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    TFormMain &window = road.Window();
    QTemporaryDir dir;
    QPrinter &printer = window.PrintInfo1->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A6));
    printer.setPageOrientation(QPageLayout::Portrait);
    window.FilePrintSetupAccept();
    ASSERT_EQ(window.TabSheetReport->Logic().PaperWidth(), 1050);

    // The site plan, ticked and shown.
    QTreeWidget *tree = window.TabSheetReport->ReportTree;
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem *sitePlan = tree->topLevelItem(0);
    sitePlan->setCheckState(0, Qt::Checked);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(sitePlan).center());
    ASSERT_EQ(tree->currentItem(), sitePlan);

    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FilePrint")));
    ASSERT_FALSE(road.Dialogs().empty());
    const QString printSays = road.Dialogs().back().Text;
    ASSERT_TRUE(printSays.contains(QStringLiteral("too small"))) << printSays.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("print.pdf"))));

    // The preview, painted as the report tab paints the page shown.
    TRecordingCanvas canvas;
    canvas.PrintedFontMetrics = true;
    window.TabSheetReport->Logic().Paint(canvas, window.Frame().Project.get(), true,
                                         TReportTab::NodeObject(sitePlan), {});
    const QStringList texts = canvas.Texts();
    EXPECT_EQ(texts.join(QLatin1Char(' ')).simplified(), printSays.simplified());
    for (const QString &text : texts)
        EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString() << " is cut short";
    for (const QSize size : {QSize(1089, 739), QSize(700, 500)}) {
        window.resize(size);
        RoadWindow::Idle();
        SaveSnapshot(window, QStringLiteral("report_a6_%1x%2.png").arg(size.width()).arg(size.height()));
    }
}

// The Lugeon summary's layout dialog shows the layout as the paper chosen
// draws it (narrower columns on A5, fewer graphs on A6), but what it stores
// is what the user changed: opened and confirmed untouched on every paper,
// the stored layout stays byte for byte; a change stores that field alone.
TEST(PrinterSetupRoad, TheLugeonSummaryDialogStoresOnlyWhatTheUserChanged)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    TFormMain &window = road.Window();
    QTemporaryDir dir;
    const auto choosePaper = [&window, &dir](QPageSize::PageSizeId size) {
        QPrinter &printer = window.PrintInfo1->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
        printer.setPageSize(QPageSize(size));
        printer.setPageOrientation(QPageLayout::Portrait);
        window.FilePrintSetupAccept();
    };
    const auto storedLayout = [] {
        QStringList values;
        for (const int value : {WDCol1, WDCol3, WDRowHeight, int(WDLugeonChart), int(WDFlowPChart),
                                int(WDPressureChart)})
            values << QString::number(value);
        return values.join(QLatin1Char(' '));
    };
    const QString factory = storedLayout();
    ASSERT_EQ(factory, QStringLiteral("200 300 450 1 1 1"));

    // Opens the dialog from the report's layout menu, records what it
    // shows, lets act change it and confirms.
    const auto openAndConfirm = [&road, &window](const std::function<void(TLayoutWDSummaryReport &)> &act) {
        TLugeonSummaryLayout shown;
        bool opened = false;
        road.AnswerNextDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<TLayoutWDSummaryReport *>(widget);
            ASSERT_NE(dialog, nullptr);
            opened = true;
            shown = dialog->Shown();
            if (act)
                act(*dialog);
            QTest::mouseClick(dialog->FrameOKCancel1->BtnOK, Qt::LeftButton);
        });
        window.TabSheetReport->LugeonTestsSummary1->trigger();
        RoadWindow::Idle();
        EXPECT_TRUE(opened);
        return shown;
    };

    struct Case {
        const char *name;
        QPageSize::PageSizeId size;
        int shownCol3, shownGraphs;
    };
    const Case cases[] = {
        {"A4", QPageSize::A4, 30, 3},
        {"A5", QPageSize::A5, 23, 3},
        {"A6", QPageSize::A6, 0, 1},
        {"A4 again", QPageSize::A4, 30, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        choosePaper(c.size);
        const TLugeonSummaryLayout shown = openAndConfirm({});
        // The dialog fitted what it shows to the paper...
        if (c.shownCol3 > 0) {
            EXPECT_EQ(shown.Col3, c.shownCol3);
        }
        EXPECT_EQ(shown.Graphs(), c.shownGraphs);
        // ...and stored nothing of that fitting.
        EXPECT_EQ(storedLayout(), factory);
        // The file holds the layout as before, byte for byte.
        QFile file(road.Folder() + QStringLiteral("/settings.ini"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray saved;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith("WD"))
                saved += line + '\n';
        EXPECT_EQ(saved, QByteArray("WDCol1=200\nWDCol3=300\nWDRowHeight=450\nWDLugeonChart=1\nWDFlowPChart=1\n"
                                    "WDPressureChart=1\n"));
    }

    // On A5 the user unticks "Pressure": that is stored, the fitted widths
    // are not.
    choosePaper(QPageSize::A5);
    openAndConfirm([](TLayoutWDSummaryReport &dialog) { dialog.CBoxP->click(); });
    EXPECT_EQ(storedLayout(), QStringLiteral("200 300 450 1 1 0"));
}
