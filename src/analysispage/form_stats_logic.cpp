/*
 * Turns a statistics report into its output forms: a workbook or text file, tab-separated text for
 * the clipboard, and HTML for the printer. The report is stored once at construction and only read
 * afterwards, so the methods can be called in any order. A link's anchor is mapped to an action by
 * ActionOf; for saving, SaveData asks for a file and passes it to Save, which settles the
 * extension and writes. Row 0 and column 0 of the report are left out of the copied and the
 * printed cells.
 */
#include "analysispage/form_stats_logic.h"

#include <QCoreApplication>

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/chosen_folder.h"
#include "platform/prompts.h"
#include "platform/text_table_writer.h"
#include "platform/xls_writer.h"

TFormStatsLogic::TFormStatsLogic(TStatsReport Report) : FReport(std::move(Report)) {}

QString TFormStatsLogic::InfoHtml()
{
    // The anchors are filled in from the same constants that ActionOf compares with, so a
    // translation has to keep both %1 and %2.
    return QCoreApplication::translate(
               "TFormStats",
               "<p>The table shows the parameters of the data set, the statistics of the differences "
               "Δs between observed and calculated drawdowns, and every data point that takes part in the "
               "fit. All values are in seconds and metres. The column \"s [m]\" holds the drawdown after all "
               "corrections; a recovery analysis shows the equivalent time.</p>"
               "<p><a href=\"%1\">Save data...</a>&nbsp;&nbsp;&nbsp;<a href=\"%2\">Print data</a></p>")
        .arg(SaveAnchor, PrintAnchor);
}

TFormStatsLogic::TAction TFormStatsLogic::ActionOf(const QString &Anchor)
{
    if (Anchor == SaveAnchor)
        return TAction::Save;
    if (Anchor == PrintAnchor)
        return TAction::Print;
    return TAction::None;
}

QString TFormStatsLogic::SaveFilter()
{
    return QCoreApplication::translate("TFormStats", "MS Excel file (*.XLS *.xls);;Text file (*.TXT *.txt)");
}

QString TFormStatsLogic::WithExtension(const QString &FileName, const QString &Extension)
{
    const QFileInfo info(FileName);
    const QString suffix = info.suffix();
    // The suffix is what follows the last dot of the file name, and one more character is cut for
    // the dot itself: "run.v2.txt" becomes "run.v2", and ".xls" then gives "run.v2.xls".
    const QString base = suffix.isEmpty() ? FileName : FileName.left(FileName.size() - suffix.size() - 1);
    return base + Extension;
}

QString TFormStatsLogic::Save(const QString &FileName, TSaveKind Kind) const
{
    // The kind decides the extension, not the name typed: "a.txt" saved as a workbook is written
    // to "a.xls". The caller therefore gets back the name really used.
    if (Kind == skWorkbook) {
        const QString name = WithExtension(FileName, QStringLiteral(".xls"));
        SaveXlsFile(name, StatsXlsSheet(FReport));
        return name;
    }
    const QString name = WithExtension(FileName, QStringLiteral(".txt"));
    SaveUnicodeTextFile(name, StatsTextTable(FReport));
    return name;
}

QString TFormStatsLogic::SaveData() const
{
    TFileChoice choice;
    choice.Save = true;
    choice.Caption = QCoreApplication::translate("TFormStats", "Save Statistics");
    choice.Filter = SaveFilter();
    // Cancelling and failing both return an empty name; only a failure has shown a message.
    if (!AskForFile(choice) || choice.FileName.isEmpty())
        return {};
    try {
        // Any filter index other than that of the text filter saves a workbook.
        return Save(choice.FileName, choice.FilterIndex == skText ? skText : skWorkbook);
    } catch (const std::exception &e) {
        Prompts().MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
        return {};
    }
}

QString TFormStatsLogic::CellsText(int Top, int Left, int Bottom, int Right) const
{
    const int rows = static_cast<int>(FReport.Rows.size());
    // The limits are clipped to the cells behind the fixed row and column. In a report of 20 rows,
    // Top 0 and Bottom 99 become 1 and 19. Limits that end up reversed give an empty text.
    Top = std::max(Top, 1);
    Left = std::max(Left, 1);
    Bottom = std::min(Bottom, rows - 1);
    Right = std::min(Right, TStatsReport::ColCount - 1);
    QStringList lines;
    for (int r = Top; r <= Bottom; ++r) {
        QStringList fields;
        for (int c = Left; c <= Right; ++c)
            fields << FReport.Rows[std::size_t(r)][std::size_t(c)].Text;
        lines << fields.join(u'\t');
    }
    // The last line ends with a line break too, so two rows give two breaks; an empty block gives
    // none.
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

QString TFormStatsLogic::PrintHtml() const
{
    QString html = QStringLiteral("<html><body><table cellspacing=\"0\" cellpadding=\"2\">");
    // Both loops start at 1, which keeps the header row and the column of row numbers off the
    // paper.
    for (std::size_t r = 1; r < FReport.Rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        // The picture takes one cell across all printed columns. Without a picture the row is
        // printed empty.
        if (int(r) == FReport.PictureRow) {
            if (!FReport.Picture.isEmpty())
                html += QStringLiteral("<td colspan=\"%1\" align=\"center\"><img src=\"%2\" width=\"400\" "
                                       "height=\"400\"></td>")
                            .arg(TStatsReport::ColCount - 1)
                            .arg(PictureName);
        } else {
            for (int c = 1; c < TStatsReport::ColCount; ++c) {
                const TStatsCell &cell = FReport.Rows[r][std::size_t(c)];
                // Cell texts are escaped, so a "<" in a name prints as such and does not open a
                // tag.
                const QString text = cell.Bold ? QStringLiteral("<b>%1</b>").arg(cell.Text.toHtmlEscaped())
                                               : cell.Text.toHtmlEscaped();
                // Numbers stand to the right, as in the grid.
                html += std::isnan(cell.Number) ? QStringLiteral("<td>%1</td>").arg(text)
                                                : QStringLiteral("<td align=\"right\">%1</td>").arg(text);
            }
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}
