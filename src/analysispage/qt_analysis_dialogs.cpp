#include "analysispage/qt_analysis_dialogs.h"

#include <QApplication>

#include "analysispage/form_stats.h"

void TQtAnalysisDialogs::ShowStatistics(const TStatsReport &report)
{
    TFormStats form(report, QApplication::activeWindow());
    form.exec();
}
