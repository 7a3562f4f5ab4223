#include "analysis/analysis_dialogs.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "model/format_float.h"

namespace {
// The context of the checks' messages in the translations.
struct TDialogInputCheck {
    Q_DECLARE_TR_FUNCTIONS(TDialogInputCheck)
};

TAnalysisDialogs cancelledDialogs;
TAnalysisDialogs *installedDialogs = nullptr;

QString NotANumber(const QString &text) { return Format(TDialogInputCheck::tr("%s is not a valid number."), {text}); }

// The name of the time-range dialog's edit `index` (1 to 4) in messages:
// the caption of its radio button, "Between … and" for the end time.
QString TimeEditName(int index)
{
    const auto caption = [](const char *text) { return QCoreApplication::translate("TDlgAnalysisTimeRange", text); };
    switch (index) {
    case 1: return caption("Before");
    case 2: return caption("After");
    case 3: return caption("Between");
    default: return caption("Between") + QStringLiteral(" \u2026 ") + caption("and");
    }
}

// A message about the time-range dialog's edit `index`, named by it.
QString AboutTimeEdit(int index, const QString &message) { return TimeEditName(index) + QStringLiteral(": ") + message; }

// A time of the time-range dialog: a finite number above 0. Empty when it is
// one (value set), else the message.
QString CheckTime(const QString &text, double &value)
{
    if (!TryStrToFloat(text, value) || !std::isfinite(value))
        return NotANumber(text);
    if (value <= 0)
        return Format(TDialogInputCheck::tr("The value %f must be greater than 0."), {value});
    return {};
}
} // namespace

TAnalysisDialogs &AnalysisDialogs() { return installedDialogs ? *installedDialogs : cancelledDialogs; }

void SetAnalysisDialogs(TAnalysisDialogs *dialogs) { installedDialogs = dialogs; }

QString CheckTimeRangeEdit(const TTimeRangeEdit &edit, int *BadEdit)
{
    int bad = 0;
    QString message;
    double start = 0, end = 0;
    auto check = [&](const QString &text, double &value, int index) {
        if (!message.isEmpty())
            return;
        message = CheckTime(text, value);
        if (!message.isEmpty()) {
            message = AboutTimeEdit(index, message);
            bad = index;
        }
    };
    switch (edit.Range) {
    case trAll:
        break;
    case trBefore:
        check(edit.Edit1, start, 1);
        break;
    case trAfter:
        check(edit.Edit2, start, 2);
        break;
    case trBetween:
        // Both texts are numbers before either value is judged.
        if (!TryStrToFloat(edit.Edit3, start) || !std::isfinite(start)) {
            message = AboutTimeEdit(3, NotANumber(edit.Edit3));
            bad = 3;
        } else if (!TryStrToFloat(edit.Edit4, end) || !std::isfinite(end)) {
            message = AboutTimeEdit(4, NotANumber(edit.Edit4));
            bad = 4;
        }
        check(edit.Edit3, start, 3);
        check(edit.Edit4, end, 4);
        if (message.isEmpty() && end <= start) {
            message = AboutTimeEdit(4, TDialogInputCheck::tr("The end time must be greater than the start time."));
            bad = 4;
        }
        break;
    }
    // A range that leaves no data: the chart would go blank and the fit
    // would have nothing to fit.
    if (message.isEmpty() && edit.Range != trAll && !edit.DataTimes.empty()) {
        const auto inRange = [&](double t) {
            switch (edit.Range) {
            case trBefore: return t <= start;
            case trAfter: return t >= start;
            case trBetween: return start <= t && t <= end;
            default: return true;
            }
        };
        if (std::none_of(edit.DataTimes.begin(), edit.DataTimes.end(), inRange)) {
            const auto [first, last] = std::minmax_element(edit.DataTimes.begin(), edit.DataTimes.end());
            // The times read in the unit the group's caption names ("[min]").
            const qsizetype open = edit.GroupCaption.lastIndexOf(u'['), close = edit.GroupCaption.lastIndexOf(u']');
            const QString unit = open >= 0 && close > open ? edit.GroupCaption.mid(open + 1, close - open - 1) : QString();
            const QString after = unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
            message = TDialogInputCheck::tr("No data remain in this time range: the data lie between %1 and %2.")
                          .arg(FloatToStr(*first) + after, FloatToStr(*last) + after);
            bad = edit.Range == trBefore ? 1 : edit.Range == trAfter ? 2 : 3;
        }
    }
    if (BadEdit)
        *BadEdit = bad;
    return message;
}

QString CheckFitSettingsEdit(const TFitSettingsEdit &edit)
{
    // Every refusal names its field, as the dialog's own check does.
    int iterations = 0;
    if (!TryStrToInt(edit.NumIterations.trimmed(), iterations) || iterations < 1)
        return TDialogInputCheck::tr("%1: \"%2\" is not a whole number greater than 0.")
            .arg(TDialogInputCheck::tr("Maximum number of iterations"), edit.NumIterations.trimmed());
    double tolerance = 0;
    if (!TryStrToFloat(edit.Tolerance, tolerance) || !std::isfinite(tolerance) || tolerance <= 0)
        return TDialogInputCheck::tr("%1: \"%2\" is not a number greater than 0.")
            .arg(TDialogInputCheck::tr("Error tolerance"), edit.Tolerance.trimmed());
    return {};
}
