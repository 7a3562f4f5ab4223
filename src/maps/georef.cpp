#include "maps/georef.h"

#include <QCoreApplication>
#include <cmath>

#include "model/format_float.h"

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("TGeoRefDlg", text); }

} // namespace

TGeoRefProblem CheckGeoRef(const TGeoRefEdit &edit)
{
    // A refusal names its edit as the dialog shows it: the corner's box and
    // the edit's label ("Lower left corner, X [m]").
    const auto name = [&edit](TGeoRefField field) {
        const bool lower = field == TGeoRefField::llx || field == TGeoRefField::lly;
        const bool x = field == TGeoRefField::llx || field == TGeoRefField::urx;
        return QStringLiteral("%1, %2").arg(lower ? Tr(QT_TRANSLATE_NOOP("TGeoRefDlg", "Lower left corner"))
                                                  : Tr(QT_TRANSLATE_NOOP("TGeoRefDlg", "Upper right corner")),
                                            x ? edit.XLabel : edit.YLabel);
    };
    const auto number = [&name](const QString &text, TGeoRefField field, double &value) {
        // "NAN" and "INF" read as numbers but place no corner; a decimal
        // comma where the separator is the point is no number either.
        if (TryStrToFloat(text, value) && std::isfinite(value))
            return TGeoRefProblem{};
        return TGeoRefProblem{
            field, QCoreApplication::translate("TypedNumber", "%1: \"%2\" is not a valid number.").arg(name(field), text)};
    };
    double llx = 0, urx = 0, lly = 0, ury = 0;
    if (auto p = number(edit.llx, TGeoRefField::llx, llx))
        return p;
    if (auto p = number(edit.urx, TGeoRefField::urx, urx))
        return p;
    if (!(urx > llx))
        return {TGeoRefField::llx, Tr(QT_TRANSLATE_NOOP("TGeoRefDlg", "The X-value for the right corner must be greater than for the left corner"))};
    if (auto p = number(edit.lly, TGeoRefField::lly, lly))
        return p;
    if (auto p = number(edit.ury, TGeoRefField::ury, ury))
        return p;
    if (!(ury > lly))
        return {TGeoRefField::ury, Tr(QT_TRANSLATE_NOOP("TGeoRefDlg", "The Y-value for the upper corner must be greater than for the lower corner"))};
    return {};
}
