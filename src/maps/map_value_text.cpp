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
