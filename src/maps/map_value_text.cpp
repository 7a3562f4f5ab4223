#include "maps/map_value_text.h"

#include <algorithm>
#include <cmath>

#include "maps/contour_map.h"
#include "model/format_float.h"

QString MapDistinctMask(const QString &format, const std::vector<double> &values)
{
    QString mask = format;
    for (int more = 0;; ++more) {
        bool alike = false;
        QString before;
        for (std::size_t i = 0; i < values.size() && !alike; ++i) {
            QString text = FormatFloat(QStringView(mask), values[i]);
            // A value that is not 0 but prints without a digit other than 0
            // ("0.0" for 0.003) reads like the level 0.
            const bool readsAsZero = values[i] != 0 && std::isfinite(values[i]) &&
                                     std::none_of(text.cbegin(), text.cend(),
                                                  [](QChar c) { return c >= u'1' && c <= u'9'; });
            alike = readsAsZero || (i > 0 && text == before && values[i] != values[i - 1]);
            before = std::move(text);
        }
        if (!alike || more == 6 || mask.contains(u'E', Qt::CaseInsensitive) || mask.contains(u';'))
            return mask;
        // One more decimal after the last digit placeholder of the mask, of
        // its kind (an optional digit after an optional one), or a first
        // one after a point.
        const qsizetype last = std::max(mask.lastIndexOf(u'0'), mask.lastIndexOf(u'#'));
        if (last < 0)
            return mask;
        const QChar digit = mask[last];
        mask.insert(last + 1, mask.indexOf(u'.') < 0 ? QStringLiteral(".0") : QString(digit));
    }
}

std::array<QString, 3> MapLegendTexts(const QString &format, const std::array<double, 3> &values)
{
    const QString mask = MapDistinctMask(format, std::vector<double>(values.begin(), values.end()));
    std::array<QString, 3> texts;
    for (std::size_t i = 0; i < values.size(); ++i)
        texts[i] = FormatFloat(QStringView(mask), values[i]);
    return texts;
}
