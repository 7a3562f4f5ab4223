#include "maps/map_value_text.h"

#include <algorithm>

#include "maps/contour_map.h"
#include "model/format_float.h"

bool MapValuesReadAlike(const TVXContourMap &map, double lo, double hi)
{
    const auto read = [&map](double v) {
        QString text = FormatFloat(QStringView(map.LineLabelFormat()), v * map.LabelFactor());
        // A value that reads as zero reads so with either sign.
        if (text.startsWith(u'-') &&
            std::none_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
            text.remove(0, 1);
        return text;
    };
    return read(lo) == read(hi);
}

std::array<QString, 3> MapLegendTexts(const QString &format, const std::array<double, 3> &values)
{
    QString mask = format;
    std::array<QString, 3> texts;
    for (int more = 0;; ++more) {
        for (std::size_t i = 0; i < values.size(); ++i)
            texts[i] = FormatFloat(QStringView(mask), values[i]);
        bool alike = false;
        for (std::size_t i = 0; i + 1 < values.size(); ++i)
            alike = alike || (texts[i] == texts[i + 1] && values[i] != values[i + 1]);
        if (!alike || more == 6 || mask.contains(u'E', Qt::CaseInsensitive) || mask.contains(u';'))
            return texts;
        // One more decimal after the last digit placeholder of the mask, of
        // its kind (an optional digit after an optional one), or a first
        // one after a point.
        const qsizetype last = std::max(mask.lastIndexOf(u'0'), mask.lastIndexOf(u'#'));
        if (last < 0)
            return texts;
        const QChar digit = mask[last];
        mask.insert(last + 1, mask.indexOf(u'.') < 0 ? QStringLiteral(".0") : QString(digit));
    }
}
