#pragma once
// The statistics window: the information text with its links "savedata" and
// "printdata", the grid of the statistics with the scatter picture in its
// last row, and OK. It shows a TFormStatsLogic; the links save the grid as a
// workbook or as text and print it on the default printer.
#include <QDialog>

#include "analysispage/form_stats_logic.h"

class QLabel;
class QPrinter;
class QTableWidget;

class TFormStats : public QDialog {
    Q_OBJECT
public:
    explicit TFormStats(TStatsReport Report, QWidget *parent = nullptr);

    const TFormStatsLogic &Logic() const { return FLogic; }
    QTableWidget *Grid() const { return FGrid; }
    QLabel *InfoPanel() const { return FInfo; }

    // The links of the information text.
    void AdvPanel1AnchorClick(const QString &Anchor);
    // Copies the selected cells as tab-separated text to the clipboard.
    void CopySelection();
    // Prints the grid with its picture on the printer.
    void PrintTo(QPrinter &printer) const;

private:
    void FillGrid();
    void PrintData();

    TFormStatsLogic FLogic;
    QLabel *FInfo = nullptr;
    QTableWidget *FGrid = nullptr;
};
