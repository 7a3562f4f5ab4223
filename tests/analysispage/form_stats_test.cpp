// The statistics window: its logic without a display (links, export, copy,
// print document) and the window itself offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>

#include "analysispage/form_stats.h"
#include "analysispage/form_stats_logic.h"
#include "chart/vx_chart.h"
#include "platform/text_table_reader.h"
#include "platform/xls_reader.h"
#include "support/scripted_prompts.h"
#include "support/vectors.h"

namespace {

// Δs = 0.1, −0.1 at two times, one parameter, a picture of a chart.
TStatsReport Report(bool withPicture = true)
{
    // The residuals are 1.1 − 1.0 = 0.1, 0.9 − 1.0 = −0.1 and 0, which gives the sum of squares
    // 0.01 + 0.01 + 0 = 0.02 that the save test reads back. The derivative exists only at the
    // middle time; the NAN at both ends stands for no value and must leave its cell empty in the
    // window.
    TStatsInput in;
    in.WellName = QStringLiteral("PB 1");
    in.MethodName = QStringLiteral("Theis");
    in.Notes = {QStringLiteral("header"), QStringLiteral("note 1")};
    in.Params = {{QStringLiteral("Transmissivity"), QStringLiteral("m²/s"), 1.5e-3, QStringLiteral("0.00E-0")}};
    in.Time = vec({60, 600, 3600});
    in.Observed = vec({1.1, 0.9, 1.0});
    in.Calculated = vec({1.0, 1.0, 1.0});
    in.Derivative = vec({NAN, 0.4, NAN});
    TStatsReport report = *BuildStatsReport(in);
    // Without this step the report has no picture, which the print test uses to check that the
    // image tag is left out.
    if (withPicture) {
        // Axes from 0, as the scatter diagram has them.
        TVXChart chart;
        chart.BottomAxis().SetMin(0);
        chart.LeftAxis().SetMin(0);
        report.Picture = ScatterPictureSvg(chart, 1.1, QStringLiteral("m"), {});
    }
    return report;
}

}  // namespace

TEST(FormStatsLogic, LinksChooseSaveOrPrint)
{
    EXPECT_EQ(TFormStatsLogic::ActionOf(QStringLiteral("savedata")), TFormStatsLogic::TAction::Save);
    EXPECT_EQ(TFormStatsLogic::ActionOf(QStringLiteral("printdata")), TFormStatsLogic::TAction::Print);
    // An unknown link must map to None rather than to one of the two actions.
    EXPECT_EQ(TFormStatsLogic::ActionOf(QStringLiteral("other")), TFormStatsLogic::TAction::None);
    const QString info = TFormStatsLogic::InfoHtml();
    EXPECT_TRUE(info.contains(QStringLiteral("href=\"savedata\"")));
    EXPECT_TRUE(info.contains(QStringLiteral("href=\"printdata\"")));
}

TEST(FormStatsLogic, SaveReplacesTheExtensionByTheChosenKind)
{
    struct Case {
        const char *In, *Ext, *Out;
    };
    // Only a dot in the file name counts as the start of an extension. The folder "/d.v" has one
    // too, and "/d.v/stats" must become "/d.v/stats.xls", not lose everything after "/d". The
    // upper-case ".XLS" is replaced like any other.
    for (const Case c : {Case{"/d/stats.dat", ".xls", "/d/stats.xls"}, Case{"/d/stats", ".txt", "/d/stats.txt"},
                         Case{"/d.v/stats.XLS", ".txt", "/d.v/stats.txt"}, Case{"/d.v/stats", ".xls", "/d.v/stats.xls"}})
        EXPECT_EQ(TFormStatsLogic::WithExtension(QString::fromUtf8(c.In), QString::fromUtf8(c.Ext)),
                  QString::fromUtf8(c.Out));

    const TFormStatsLogic logic(Report());
    QTemporaryDir dir;
    // The kind decides the extension, not the name passed in: "a.txt" saved as a workbook lands in
    // "a.xls". Save returns the path it really wrote, so the reader below opens that one.
    const QString xls = logic.Save(dir.filePath(QStringLiteral("a.txt")), TFormStatsLogic::skWorkbook);
    EXPECT_EQ(xls, dir.filePath(QStringLiteral("a.xls")));
    const TTable sheet = ReadXlsFile(xls);
    EXPECT_EQ(sheet.CellText(0, 1), QStringLiteral("PB 1"));
    EXPECT_EQ(sheet.CellText(6, 0), QStringLiteral("Sum of squared errors [m²]"));
    // The workbook holds a number, and 1.1 − 1.0 is not exactly 0.1 in binary, hence the small
    // tolerance. The text file holds the rounded figure and can be compared as a string.
    EXPECT_NEAR(sheet.Cell(6, 1).Number, 0.02, 1e-15);

    const QString txt = logic.Save(dir.filePath(QStringLiteral("a")), TFormStatsLogic::skText);
    EXPECT_EQ(txt, dir.filePath(QStringLiteral("a.txt")));
    const TTable text = ReadTextTableFile(txt, u'\t');
    EXPECT_EQ(text.CellText(6, 1), QStringLiteral("0.02"));
    // Δs = 0.1, −0.1, 0: standard deviation √(0.02 / 3).
    EXPECT_EQ(text.CellText(8, 1), QStringLiteral("0.08165"));
}

TEST(FormStatsLogic, SaveDataAsksForTheFileAndItsKind)
{
    const TFormStatsLogic logic(Report());
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    // One answer for each of the four SaveData calls, in order: a name with a foreign extension, a
    // name without one, a cancelled dialog (nullopt) and a path in a folder that is never created.
    prompts.FileAnswers = {dir.filePath(QStringLiteral("a.dat")), dir.filePath(QStringLiteral("b")), std::nullopt,
                           dir.filePath(QStringLiteral("missing/c.xls"))};
    // The index picks an entry of the filter string checked below: 1 is the text file, so "a.dat"
    // becomes "a.txt", and 0 is the workbook, so "b" becomes "b.xls".
    prompts.FilterAnswers = {1, 0};
    EXPECT_EQ(logic.SaveData(), dir.filePath(QStringLiteral("a.txt")));
    ASSERT_EQ(prompts.FileChoices.size(), 1u);
    EXPECT_TRUE(prompts.FileChoices[0].Save);
    EXPECT_EQ(prompts.FileChoices[0].Filter, QStringLiteral("MS Excel file (*.XLS *.xls);;Text file (*.TXT *.txt)"));
    EXPECT_EQ(ReadTextTableFile(dir.filePath(QStringLiteral("a.txt")), u'\t').CellText(0, 1), QStringLiteral("PB 1"));
    EXPECT_EQ(logic.SaveData(), dir.filePath(QStringLiteral("b.xls")));
    EXPECT_EQ(ReadXlsFile(dir.filePath(QStringLiteral("b.xls"))).CellText(0, 1), QStringLiteral("PB 1"));
    // Cancel writes nothing; a folder that does not exist gives an error message.
    EXPECT_EQ(logic.SaveData(), QString());
    // Checked between the two calls because both return an empty string: only the message tells a
    // failed write from a cancelled dialog.
    EXPECT_TRUE(prompts.Messages.empty());
    EXPECT_EQ(logic.SaveData(), QString());
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("c.xls")));
}

TEST(FormStatsLogic, CopiedCellsAndPrintedDocument)
{
    const TFormStatsLogic logic(Report());
    // Cells are joined by tabs and each row ends in a line feed, the last one included. Index 0 is
    // the fixed row or column, so the data starts at 1.
    EXPECT_EQ(logic.CellsText(1, 1, 2, 2), QStringLiteral("Observation Well:\tPB 1\nCalculation Method:\tTheis\n"));
    // Ranges are clipped to the cells behind the fixed row and column.
    EXPECT_EQ(logic.CellsText(0, 0, 1, 1), QStringLiteral("Observation Well:\n"));
    const QString html = logic.PrintHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Statistics of the Fit</b>")));
    // The parameter's own format "0.00E-0" shapes the value: 1.5e-3 is printed as 1.50E-3.
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Transmissivity [m²/s]</td><td align=\"right\">1.50E-3</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"statistics-scatter\"")));
    EXPECT_FALSE(TFormStatsLogic(Report(false)).PrintHtml().contains(QStringLiteral("<img")));
}

TEST(FormStats, WindowShowsTheGridWithBoldCellsAndThePicture)
{
    const TStatsReport report = Report();
    TFormStats form(report);
    form.show();
    QTableWidget *grid = form.Grid();
    // The report counts its fixed row among its rows, while the table widget keeps it as a header
    // outside the row count. A report row r is therefore widget row r − 1, as for the header and
    // picture rows below.
    ASSERT_EQ(grid->rowCount(), int(report.Rows.size()) - 1);
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->verticalHeaderItem(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Observation Well:"));
    EXPECT_TRUE(grid->item(0, 0)->font().bold());
    EXPECT_FALSE(grid->item(2, 0)->font().bold());
    const int header = report.HeaderRow - 1;
    EXPECT_EQ(grid->item(header, 4)->text(), QStringLiteral("Derivation of data points"));
    EXPECT_EQ(grid->item(header + 1, 0)->text(), QStringLiteral(" 60"));
    // The NAN derivative at 60 s creates no item at all, so the pointer is null rather than an
    // item with empty text. The next row, at 600 s, has the value 0.4.
    EXPECT_EQ(grid->item(header + 1, 4), nullptr);
    EXPECT_EQ(grid->item(header + 2, 4)->text(), QStringLiteral(" 0.4"));
    const int picture = report.PictureRow - 1;
    EXPECT_EQ(picture, grid->rowCount() - 1);
    // The picture takes the whole last row: its first cell spans all five columns and holds a
    // widget instead of text.
    EXPECT_EQ(grid->columnSpan(picture, 0), 5);
    EXPECT_EQ(grid->rowHeight(picture), 450);
    EXPECT_NE(grid->cellWidget(picture, 0), nullptr);

    // The link "savedata" of the information text saves through the logic.
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        // There is a single scripted answer, for the one dialog that "savedata" opens. The unknown
        // link must open none, so the count of file choices stays at 1 afterwards.
        prompts.FileAnswers = {dir.filePath(QStringLiteral("s.xls"))};
        form.AdvPanel1AnchorClick(QStringLiteral("savedata"));
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("s.xls"))));
        form.AdvPanel1AnchorClick(QStringLiteral("unknown"));
        EXPECT_EQ(prompts.FileChoices.size(), 1u);
    }

    // Printed: here into a PDF file.
    {
        QTemporaryDir dir;
        QPrinter printer;
        // With PDF output the pages go to the file named next, so the test needs no printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("stats.pdf")));
        form.PrintTo(printer);
        QFile pdf(printer.outputFileName());
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with this signature; the size check after it rules out a file that has
        // little more than the bare frame.
        EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
        EXPECT_GT(pdf.size(), 2000);
    }

    // Widget rows and columns 0 to 1 are report cells 1 to 2, so the clipboard must get the same
    // text as CellsText(1, 1, 2, 2) in the logic test.
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    form.CopySelection();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Observation Well:\tPB 1\nCalculation Method:\tTheis\n"));

    // Pictures of the window at its design and its minimum size.
    const QByteArray out = qgetenv("RAVELIN_TEST_OUTPUT");
    // Runs only when the variable names a folder, and checks nothing: the images are for looking
    // at. The selection made above is cleared first so that its highlight does not show in them.
    if (!out.isEmpty()) {
        grid->clearSelection();
        form.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/form_stats.png"));
        // The picture is in the last row, so the grid has to be scrolled down before it can be
        // grabbed.
        grid->scrollToBottom();
        form.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/form_stats_picture.png"));
        form.resize(form.minimumSize());
        form.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/form_stats_min.png"));
    }
}
