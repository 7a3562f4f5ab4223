#pragma once
// What the statistics window does, without widgets: its information text
// with the two links, the actions of the links, the export to a chosen file,
// the text of copied cells and the document that is printed.
#include <QString>

#include "analysis/fit_statistics.h"

class TFormStatsLogic {
public:
    explicit TFormStatsLogic(TStatsReport Report);

    const TStatsReport &Report() const { return FReport; }

    // The link anchors of the information text.
    static inline const QString SaveAnchor = QStringLiteral("savedata");
    static inline const QString PrintAnchor = QStringLiteral("printdata");
    // The information text (HTML) with the links "savedata" and "printdata".
    static QString InfoHtml();

    enum class TAction { None, Save, Print };
    // The action of a link; any other anchor does nothing.
    static TAction ActionOf(const QString &Anchor);

    // The save dialog's filters; the first is the workbook, the second the text.
    static QString SaveFilter();
    enum TSaveKind { skWorkbook = 0, skText = 1 };
    // Exports the grid: as the sheet "Statistics" of a workbook to FileName
    // with the extension ".xls", or as Unicode text with ".txt". Returns the
    // name written. Raises EFOpenError or EWriteError when the file cannot
    // be written, EWriteError when the grid does not fit a sheet.
    QString Save(const QString &FileName, TSaveKind Kind) const;
    // The file name with its extension replaced (added when it has none).
    static QString WithExtension(const QString &FileName, const QString &Extension);
    // The link "savedata": asks for the file and its kind in a save dialog
    // (Prompts) and saves; an error is shown as a message. The name written,
    // empty when cancelled or failed.
    QString SaveData() const;

    // The cells of grid rows Top..Bottom and columns Left..Right (grid
    // coordinates: row 1 and column 1 are the first rows and columns after the
    // fixed ones), tab-separated, one line per row, for the clipboard.
    QString CellsText(int Top, int Left, int Bottom, int Right) const;

    // The grid as an HTML document for printing; the picture is the image
    // resource PictureName.
    static inline const QString PictureName = QStringLiteral("statistics-scatter");
    QString PrintHtml() const;

private:
    TStatsReport FReport;
};
