/*
 * Keeps an ordered list of pointer styles, each a colour, a size and a marker shape, that starts
 * from a built-in table and can be saved to or rebuilt from one ini section. A style's zero-based
 * position in the list numbers its three keys, so the third style uses Color2, Size2 and Style2.
 * Reading overlays stored values on styles already in the list, so a rebuild first creates
 * placeholders and then reads into them.
 */
#include "model/pointer_styles.h"

#include <algorithm>
#include <array>
#include <memory>

#include "model/preferences.h"
#include "model/value_rules.h"
#include "platform/ini_file.h"

namespace {

struct TBuiltInStyle {
    TColor Color;
    TMarkerShape Shape;
};

constexpr int BuiltInSize = 5;

// Row order fixes the list index and so the key numbers under which a style is saved.
const std::array<TBuiltInStyle, 15> BuiltInStyles{{
    {RGB(65, 105, 225), msRectangle},
    {RGB(220, 20, 60), msCircle},
    {RGB(46, 139, 87), msTriangle},
    {RGB(221, 160, 221), msInvertTriangle},
    {RGB(0, 128, 128), msStar},
    {RGB(255, 215, 0), msRectangle},
    {RGB(0, 0, 128), msCircle},
    {RGB(210, 105, 30), msTriangle},
    {RGB(65, 105, 225), msInvertTriangle},
    {RGB(220, 20, 60), msStar},
    {RGB(255, 218, 185), msRectangle},
    {RGB(0, 128, 128), msCircle},
    {RGB(128, 128, 0), msTriangle},
    {RGB(148, 0, 211), msInvertTriangle},
    {RGB(220, 20, 60), msStar},
}};

QString Key(const char *name, int index) { return QLatin1String(name) + QString::number(index); }

} // namespace

TPointerStyleList::TPointerStyleList()
{
    SetCapacity(20);
    SetBuiltInStyles();
}

void TPointerStyleList::SetBuiltInStyles()
{
    // Without this, a second call would give 30 styles instead of 15.
    Clear();
    for (const TBuiltInStyle &s : BuiltInStyles)
        Add(std::make_unique<TPointerStyle>(s.Color, BuiltInSize, s.Shape));
}

void TPointerStyleList::ReadFromRegistry(const TIniFile &ini)
{
    // The list's length sets how many styles are read; keys with higher indexes are ignored.
    for (int i = 0; i < Count(); ++i) {
        TPointerStyle *style = Items(i);
        // The current colour is passed as the default for the read.
        style->SetColor(ini.ReadInteger(PointersSection, Key("Color", i), style->Color()));
        // A size its rule refuses keeps the style's own.
        const int size = ini.ReadInteger(PointersSection, Key("Size", i), style->Size());
        if (SettingsKeyProblem(PointersSection, Key("Size", i), size).isEmpty())
            style->SetSize(size);
        const int shape = ini.ReadInteger(PointersSection, Key("Style", i), style->Style());
        // Clamping before the cast keeps the shape within the enum's range; unlike a refused size,
        // an out-of-range number becomes the nearest end.
        style->SetStyle(static_cast<TMarkerShape>(std::clamp<int>(shape, msCircle, msLineOnly)));
    }
}

bool TPointerStyleList::FillFromRegistry(const TIniFile &ini)
{
    // Fewer than three values hold no whole style; rebuilding from them
    // would leave an empty list, which every user divides by.
    const int styles = static_cast<int>(ini.ReadSection(PointersSection).size() / 3);
    // Integer division drops a remainder: 7 entries give 2 styles. Returning before Clear leaves
    // the current list untouched.
    if (styles == 0)
        return false;
    Clear();
    for (int i = 0; i < styles; ++i)
        Add(std::make_unique<TPointerStyle>(RGB(0, 0, 255), BuiltInSize, msRectangle));
    ReadFromRegistry(ini);
    return true;
}

void TPointerStyleList::WriteToRegistry(TIniFile &ini) const
{
    for (int i = 0; i < Count(); ++i) {
        const TPointerStyle *style = Items(i);
        ini.WriteInteger(PointersSection, Key("Color", i), style->Color());
        ini.WriteInteger(PointersSection, Key("Size", i), style->Size());
        ini.WriteInteger(PointersSection, Key("Style", i), style->Style());
    }
}

bool TPointerStyleList::FillFromRegistry()
{
    const TIniFile ini(UserSettingsFile());
    return FillFromRegistry(ini);
}

void TPointerStyleList::WriteToRegistry() const
{
    TIniFile ini(UserSettingsFile());
    WriteToRegistry(ini);
    // The overload taking an ini leaves this call to its caller.
    ini.UpdateFile();
}
