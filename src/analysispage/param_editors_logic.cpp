/*
 * Checks the typed range, builds and examines value formats, and lays out the type-curve grid, all
 * as plain functions without widgets or kept state. The two checks answer with an empty string for
 * good input and a translated message otherwise, so a caller tests the result for emptiness.
 * ValueFormatProblem and ValueFormatDecimals scan a format the same way, stepping over quoted
 * text, but only the first looks past the first section.
 */
#include "analysispage/param_editors_logic.h"

#include <QCoreApplication>
#include <cmath>

#include "model/format_float.h"
#include "solutions/method.h"
#include "solutions/typecurve_dialog.h"

namespace {
// The translation tools cannot see literals behind this wrapper, hence the QT_TRANSLATE_NOOP
// around the texts passed to it.
QString Tr(const char *text) { return QCoreApplication::translate("TParamEditors", text); }
} // namespace

QString CheckParamRange(const QString &MinText, const QString &MaxText, const QString &MinField, const QString &MaxField)
{
    double bounds[2] = {0, 0};
    const QString *texts[2] = {&MinText, &MaxText};
    const QString *fields[2] = {&MinField, &MaxField};
    // The minimum is read first, so with two bad texts the message names the minimum's field.
    for (int i = 0; i < 2; ++i)
        if (!TryStrToFloat(*texts[i], bounds[i]) || std::isnan(bounds[i]))
            return QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.")
                .arg(*fields[i], texts[i]->trimmed());
    // Equal bounds are refused too: 5 and 5 leave no range.
    if (!(bounds[1] > bounds[0]))
        return Tr(QT_TRANSLATE_NOOP("TParamEditors", "The maximum must be greater than the minimum."));
    return {};
}

QString BuildValueFormat(int Decimals, bool Scientific)
{
    // Three decimals give "0.000", or "0.000E-0" when scientific; zero and negative counts give
    // "0".
    QString format = Decimals <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(Decimals, QLatin1Char('0'));
    if (Scientific)
        format += QStringLiteral("E-0");
    return format;
}

QString ValueFormatExample(const QString &Format, double Value)
{
    return Tr(QT_TRANSLATE_NOOP("TParamEditors", "Example display: ")) + FormatFloat(Format, Value);
}

QString ValueFormatProblem(const QString &Format)
{
    if (Format.isEmpty())
        return {};
    bool sectionHasDigit = false, sectionEmpty = true, ok = true;
    int sections = 0;
    // An empty first section fails, so ";0" is refused while "0;;" passes.
    auto endSection = [&] {
        ++sections;
        // Sections after the first may be left empty: the first serves then.
        if (!sectionHasDigit && !(sectionEmpty && sections > 1))
            ok = false;
        sectionHasDigit = false;
        sectionEmpty = true;
    };
    for (qsizetype i = 0; i < Format.size(); ++i) {
        const QChar c = Format[i];
        // Only the first two semicolons split the format into its three sections; a later one
        // counts as ordinary text of the third.
        if (c == u';' && sections < 2) {
            endSection();
            continue;
        }
        sectionEmpty = false;
        if (c == u'0' || c == u'#')
            sectionHasDigit = true;
        else if (c == u'\'' || c == u'"') {
            const qsizetype close = Format.indexOf(c, i + 1);
            if (close < 0)
                ok = false;
            // Jumping to the closing quote hides quoted digits and semicolons from the scan;
            // without a closing quote the scan ends here.
            i = close < 0 ? Format.size() : close;
        }
    }
    endSection();
    if (ok)
        return {};
    return Tr(QT_TRANSLATE_NOOP("TParamEditors",
                                "Value format: \"%1\" cannot show a number. A value format holds 0 or # for the digits, "
                                "for example 0.000 or 0.00E-0."))
        .arg(Format);
}

int ValueFormatDecimals(const QString &Format)
{
    int decimals = 0;
    bool afterPoint = false;
    // "0.0##;0.0000" gives 3: # counts like 0, and the semicolon ends the scan.
    for (qsizetype i = 0; i < Format.size(); ++i) {
        const QChar c = Format[i];
        if (c == u';' || c == u'E' || c == u'e')
            break;
        if (c == u'\'' || c == u'"') {
            const qsizetype close = Format.indexOf(c, i + 1);
            if (close < 0)
                break;
            i = close;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (afterPoint && (c == u'0' || c == u'#')) {
            ++decimals;
        }
    }
    return decimals;
}

TTypecurveGrid TypecurveGrid(const TMethod *Method)
{
    TTypecurveGrid grid;
    if (!Method) {
        grid.Rows.append({Tr(QT_TRANSLATE_NOOP("TParamEditors", "No model selected"))});
        return grid;
    }
    const QList<TTypecurveParamRow> params = TypecurveParamRows(Method);
    if (params.isEmpty()) {
        grid.Rows.append({Tr(QT_TRANSLATE_NOOP("TParamEditors", "There are no dimensionless parameters for that model"))});
        return grid;
    }
    grid.HasHeader = true;
    grid.Rows.append({Tr(QT_TRANSLATE_NOOP("TParamEditors", "Parameter")), Tr(QT_TRANSLATE_NOOP("TParamEditors", "Value")), Tr(QT_TRANSLATE_NOOP("TParamEditors", "Description"))});
    for (const TTypecurveParamRow &row : params)
        grid.Rows.append({row.Name, row.Value, row.Description});
    return grid;
}

QString ModelListText(const QString &CatalogueName)
{
    QString text = CatalogueName;
    // Pairs are replaced in one pass, so "&&&&" becomes "&&" and a single "&" stays.
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
