// The names, captions and unit texts that the analysis page and the reports
// ask of an analysis.
#include "analysis/analysis.h"

#include <QCoreApplication>
#include "analysis/test_obj.h"
#include "model/preferences.h"
#include "solutions/method.h"
#include "solutions/slug_methods.h"

// The straight-line methods are told apart by the legacy ID alone, so their names take precedence
// over that of FMethod. Without a method object the result is "unspecified", even if a legacy ID
// is set.
QString TAnalysis::GetAnalysisMethodName() const
{
    if (!FMethod)
        return QStringLiteral("unspecified");
    QString name;
    switch (FLegayMethodID) {
    case LegacyMethod::CooperJacob1: name = QStringLiteral("Cooper && Jacob I"); break;
    case LegacyMethod::CooperJacob2: name = QStringLiteral("Cooper && Jacob II"); break;
    case LegacyMethod::CooperJacob3: name = QStringLiteral("Cooper && Jacob III"); break;
    case LegacyMethod::TheisRecovery: name = QCoreApplication::translate("TAnalysisPage", "Theis Recovery"); break;
    default:
        // An analysis of recovery data only is named after its method with a prefix, so a method
        // called Theis gives "AGARWAL + Theis".
        name = FRecoveryOnly ? QStringLiteral("AGARWAL + %1").arg(FMethod->Name()) : FMethod->Name();
        break;
    }
    // "&&" is the menu escape of a single "&".
    return name.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The order of the tests matters: a prediction is described as such even in the time-drawdown
// view, and that view hides the method name. The last text, for slug tests and for an analysis
// without a test, offers no link to choose another method.
QString TAnalysis::MethodDescription() const
{
    if (IsPrediction())
        return QCoreApplication::translate("TAnalysis", "<FONT face=\"Tahoma\">Prediction is based on assumptions from <B>%1</B>.<BR>Use the "
                              "Assumptions panel to modify the assumptions, or <A href=\"method\">click here</A> to "
                              "select a different method.</FONT>")
            .arg(AnalysisMethodName());
    if (FTimeDrawdown)
        return QCoreApplication::translate("TAnalysis", "<FONT face=\"Tahoma\">This is a <B>Time-Drawdown-Plot</B> without calculations.<BR>Use "
                              "the Analysis panel or <A href=\"method\">click here</A> to select a new method.</FONT>");
    if (fTest && fTest->IsPumptest())
        return QCoreApplication::translate("TAnalysis", "<FONT face=\"Tahoma\">Analysis is based on assumptions from <B>%1</B>.<BR>Use the "
                              "Analysis panel to modify the assumptions, or <A href=\"method\">click here</A> to "
                              "select a new method.</FONT>")
            .arg(AnalysisMethodName());
    return QCoreApplication::translate("TAnalysis", "<FONT face=\"Tahoma\">Analysis is based on assumptions from <B>%1</B>.</FONT>")
        .arg(AnalysisMethodName());
}

// Returns the English source text; QT_TRANSLATE_NOOP only marks it for the translation files, so
// translating is left to whoever displays it. The same holds for the two axis names below.
QString TAnalysis::AnalysisLineText() const
{
    if (((MethodIs<THvorslev>() || MethodIs<TBouwerRice>()) && !FTimeDrawdown) || IsLegacy())
        return QStringLiteral(QT_TRANSLATE_NOOP("TAnalysisBar", "Fitted straight line"));
    return QStringLiteral(QT_TRANSLATE_NOOP("TAnalysisBar", "Type Curve"));
}

QString TAnalysis::ChartXAxisName() const
{
    // Cooper–Jacob II plots drawdown against distance at one time, so its horizontal axis is not a
    // time axis.
    return FLegayMethodID == LegacyMethod::CooperJacob2 ? QStringLiteral(QT_TRANSLATE_NOOP("TAnalysisBar", "Distance axis"))
                                                         : QStringLiteral(QT_TRANSLATE_NOOP("TAnalysisBar", "Time axis"));
}

QString TAnalysis::ChartYAxisName() const { return QStringLiteral(QT_TRANSLATE_NOOP("TAnalysisBar", "Drawdown axis")); }

QString TAnalysis::DefaultTopAxisCaption() const
{
    // Each straight-line method has its own abscissa. The formula captions are the same in all
    // languages and are not translated.
    switch (FLegayMethodID) {
    case LegacyMethod::CooperJacob2: return QCoreApplication::translate("TAnalysis", "Distance");
    case LegacyMethod::CooperJacob3: return QStringLiteral("t/r²");
    case LegacyMethod::TheisRecovery: return QStringLiteral("t/t'");
    default: return QCoreApplication::translate("TAnalysis", "Time");
    }
}

// Translates an axis text on display if it still equals one of the English defaults, and returns a
// text typed by the user unchanged. The comparison is exact and case-sensitive: "Time" is
// translated, "time" or "Time (h)" is not.
QString TAnalysis::ShownAxisText(const QString &stored)
{
    static const char *const defaults[] = {
        QT_TRANSLATE_NOOP("TAnalysis", "Time"),
        QT_TRANSLATE_NOOP("TAnalysis", "Drawdown"),
        QT_TRANSLATE_NOOP("TAnalysis", "Change in water level"),
        QT_TRANSLATE_NOOP("TAnalysis", "residual drawdown"),
        QT_TRANSLATE_NOOP("TAnalysis", "Distance"),
        QT_TRANSLATE_NOOP("TAnalysis", "Discharge"),
        QT_TRANSLATE_NOOP("TAnalysis", "Specific drawdown"),
        QT_TRANSLATE_NOOP("TAnalysis", "Well Efficiency"),
    };
    for (const char *text : defaults)
        if (stored == QLatin1String(text))
            return QCoreApplication::translate("TAnalysis", text);
    return stored;
}

QString TAnalysis::DefaultLeftAxisCaption() const
{
    // An empty result means that there is no default caption to offer.
    if (!HasDefaultLeftAxisCaption())
        return {};
    const bool pumping = fTest && fTest->IsPumptest();
    if (FTimeDrawdown)
        return pumping ? QCoreApplication::translate("TAnalysis", "Drawdown") : QCoreApplication::translate("TAnalysis", "Change in water level");
    // The time-drawdown view has been handled above, so what remains here is a slug test's
    // relative head. An analysis without a test also ends up here.
    if (!pumping)
        return QStringLiteral("h/h0");
    return FLegayMethodID == LegacyMethod::TheisRecovery ? QCoreApplication::translate("TAnalysis", "residual drawdown") : QCoreApplication::translate("TAnalysis", "Drawdown");
}

namespace {

// " [text]".
QString Bracketed(const QString &text) { return QStringLiteral(" [%1]").arg(text); }

} // namespace

QString TAnalysis::TopAxisUnitText() const
{
    // The ratio t/t' of the recovery method has no unit, and neither have dimensionless axes.
    if (!UnitLabels || !fTest || FDimless || FLegayMethodID == LegacyMethod::TheisRecovery)
        return {};
    if (FLegayMethodID == LegacyMethod::CooperJacob2)
        return Bracketed(fTest->StrLengthMap());
    // The abscissa is time over distance squared, so with seconds and metres the text reads "
    // [s/m²]".
    if (FLegayMethodID == LegacyMethod::CooperJacob3)
        return Bracketed(fTest->StrTime() + QLatin1Char('/') + fTest->StrLengthMap() + QStringLiteral("²"));
    return Bracketed(fTest->StrTime());
}

QString TAnalysis::LeftAxisUnitText() const
{
    // h/h0 of a slug test's straight line has no unit; the time-drawdown
    // view shows the change in water level.
    const bool lineOfHeads = (MethodIs<THvorslev>() || MethodIs<TBouwerRice>()) && !FTimeDrawdown;
    if (!UnitLabels || !fTest || lineOfHeads || FDimless)
        return {};
    return Bracketed(fTest->StrLength());
}

// Depends only on the label preference and the test; unlike the other two axes it keeps its unit
// in the dimensionless view.
QString TAnalysis::QAxisUnitText() const
{
    if (!UnitLabels || !fTest)
        return {};
    return Bracketed(fTest->StrDischarge());
}
