#include "maps/georef.h"

#include <QCoreApplication>
#include <cmath>

#include "model/format_float.h"

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("TGeoRefDlg", text); }

} // namespace

TGeoRefProblem CheckGeoRef(const TGeoRefEdit &edit)
{
    const auto number = [](const QString &text, TGeoRefField field, double &value) {
        // "NAN" and "INF" read as numbers but place no corner.
        if (TryStrToFloat(text, value) && std::isfinite(value))
            return TGeoRefProblem{};
        return TGeoRefProblem{field, Tr(QT_TRANSLATE_NOOP("TGeoRefDlg", "%1 is not a valid number.")).arg(text)};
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
