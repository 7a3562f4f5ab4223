/*
 * Checks the list of marker styles: its built-in entries, how an ini section replaces them or
 * leaves them, and that a written list reads back equal. Lists are compared by value, through
 * snapshots that ValuesOf takes. The section and round-trip tests use ini objects in memory, while
 * the last test goes through the user settings file, whose path is shared state that it sets first
 * and clears at the end.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "model/pointer_styles.h"
#include "model/preferences.h"
#include "platform/ini_file.h"

namespace {

TIniFile IniWith(const QString &text)
{
    TIniFile ini{QString()};
    ini.SetText(text);
    return ini;
}

struct StyleValues {
    TColor Color;
    int Size;
    TMarkerShape Shape;
    friend bool operator==(const StyleValues &, const StyleValues &) = default;
};

std::vector<StyleValues> ValuesOf(const TPointerStyleList &list)
{
    // The values are copied out, so a snapshot taken before FillFromRegistry still shows the old
    // list afterwards.
    std::vector<StyleValues> v;
    for (int i = 0; i < list.Count(); ++i)
        v.push_back({list.Items(i)->Color(), list.Items(i)->Size(), list.Items(i)->Style()});
    return v;
}

} // namespace

TEST(PointerStyles, FifteenBuiltInStyles)
{
    const TPointerStyleList list;
    ASSERT_EQ(list.Count(), 15);
    const TMarkerShape cycle[] = {msRectangle, msCircle, msTriangle, msInvertTriangle, msStar};
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(list.Items(i)->Size(), 5) << i;
        // The five shapes repeat: entry 7 gives 7 % 5 = 2, a triangle.
        EXPECT_EQ(list.Items(i)->Style(), cycle[i % 5]) << i;
    }
    // Royal blue, navy, peach puff and dark violet, stored as 0x00BBGGRR.
    EXPECT_EQ(list.Items(0)->Color(), 0xE16941);
    // Only the highest of the three colour bytes is set, and that is blue: navy, not dark red.
    EXPECT_EQ(list.Items(6)->Color(), 0x800000);
    EXPECT_EQ(list.Items(10)->Color(), 0xB9DAFF);
    EXPECT_EQ(list.Items(13)->Color(), 0xD30094);
}

TEST(PointerStyles, FillFromSection)
{
    struct Case {
        const char *name;
        const char *section; // the values of [Pointers]
        bool filled;
        int count;           // -1: the built-in list is kept
        std::vector<StyleValues> first;
    };
    // A style takes three values, and the expected count is the number of values in the section
    // divided by three, rounded down, whatever their keys: seven give 2, six give 2, two give
    // none. So Style2=4 in the last case has no effect.
    const Case cases[] = {
        {"seven values give two styles, missing values blue/5/rectangle",
         "Color0=255\nSize0=7\nStyle0=6\nColor1=65280\nFoo=1\nBar=2\nBaz=3\n", true, 2,
         {{255, 7, msStar}, {65280, 5, msRectangle}}},
        {"no section keeps the list", "", false, -1, {}},
        {"fewer than three values keep the built-in styles", "Color0=255\nSize0=3\n", false, -1, {}},
        {"shape ordinals outside the shapes are clamped",
         "Style0=9\nStyle1=-3\nStyle2=4\nColor0=1\nColor1=2\nColor2=3\n", true, 2,
         {{1, 5, msLineOnly}, {2, 5, msCircle}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPointerStyleList list;
        const auto builtIn = ValuesOf(list);
        const QString text = *c.section ? QStringLiteral("[Pointers]\n") + QLatin1String(c.section) : QString();
        EXPECT_EQ(list.FillFromRegistry(IniWith(text)), c.filled);
        if (c.count < 0) {
            EXPECT_EQ(ValuesOf(list), builtIn);
            continue;
        }
        ASSERT_EQ(list.Count(), c.count);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(ValuesOf(list)[i], c.first[i]) << i;
    }
}

TEST(PointerStyles, MoreStylesThanBuiltInAndRoundTrip)
{
    TPointerStyleList written;
    written.Add(std::make_unique<TPointerStyle>(RGB(1, 2, 3), 9, msDiagCross));
    TIniFile ini{QString()};
    written.WriteToRegistry(ini);
    // 16 styles with three values each.
    EXPECT_EQ(ini.ReadSection(PointersSection).size(), 48);
    // Colours are written in decimal: 14772545 is 0xE16941, the first built-in colour.
    EXPECT_EQ(ini.Text().section(QLatin1Char('\n'), 0, 3),
              QStringLiteral("[Pointers]\nColor0=14772545\nSize0=5\nStyle0=1"));

    TPointerStyleList read;
    EXPECT_TRUE(read.FillFromRegistry(ini));
    EXPECT_EQ(ValuesOf(read), ValuesOf(written));
}

TEST(PointerStyles, FirstProjectOfAFreshProfileWritesTheBuiltInStyles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    SetUserSettingsFile(file);
    TPointerStyleList list;
    // The fresh folder has no settings file, so the read returns false and the 15 × 3 = 45 values
    // get written.
    if (!list.FillFromRegistry())
        list.WriteToRegistry();
    EXPECT_EQ(TIniFile(file).ReadSection(PointersSection).size(), 45);
    TPointerStyleList second;
    EXPECT_TRUE(second.FillFromRegistry());
    EXPECT_EQ(ValuesOf(second), ValuesOf(list));
    SetUserSettingsFile(QString());
}
