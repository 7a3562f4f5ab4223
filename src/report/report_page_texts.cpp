/*
 * Builds short texts for report pages from dates, numbers and a pumping test's discharge data. The
 * functions keep no state, and a missing number gives an empty string instead of a printed "nan".
 */
#include "report/report_page_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

#include "analysis/pumptest.h"
#include "datapages/test_page_logic.h"
#include "model/data_series.h"
#include "model/date_text.h"
#include "model/format_float.h"
#include "report/report_preview.h"

QString ReportShortDate(TDateTime value)
{
    return ShortDateText(DateOfDateTime(value));
}

QString ReportFixedText(double value, int precision, int digits)
{
    // Infinite values are left out as well as NaN.
    return std::isfinite(value) ? FloatToStrF(value, ffFixed, precision, digits) : QString();
}

QString ReportDischargeLine(const TPumptest &test, QString &userText, const QString &projectFile)
{
    const TMRVObjectlist *list = test.DischargeList();
    if (!list || list->Count() != 1)
        return {};
    const auto *series = list->ItemAs<TTimeDischarge>(0);
    if (!series)
        return {};
    // Set only once the single series is found; on the earlier returns the caller's text stays as
    // it was. It is filled even if the line itself then comes out empty.
    userText = UserFieldText(series->StrUser(), projectFile);
    const QString unit = test.StrDischarge();
    if (series->Constant()) {
        if (!std::isnan(series->ConstantRate()))
            return Format(QCoreApplication::translate("TAnalysisReportPages", "Discharge Rate: %g [%s]"),
                          {series->ConstantRate(), unit});
        // A constant series without a rate gives no line; it does not fall back to the average.
        return {};
    }
    const double average = test.GetAverageDischarge(0);
    if (!std::isnan(average))
        return Format(
            QCoreApplication::translate("TAnalysisReportPages", "Discharge: variable, average rate %.5g [%s]"),
            {average, unit});
    return {};
}
