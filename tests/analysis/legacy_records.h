#pragma once
// Records in the form of project files of major version 5, written field by
// field for the tests of the test kinds: 8-bit strings, short class names,
// the old chart layout, an analysis without data sets and the common test
// record in front of a test kind's own fields.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cstring>

#include "chart/vx_chart.h"
#include "model/aquifer_types.h"
#include "model/object_stream.h"
#include "model/units.h"
#include "platform/cp1252.h"

inline void WriteAnsi(TStream &s, const QString &text)
{
    const QByteArray b = EncodeWindows1252(text);
    s.WriteInt32(std::int32_t(b.size()));
    s.WriteBuffer(b.constData(), b.size());
}

inline void WriteShort(TStream &s, const char *text)
{
    s.WriteByte(std::uint8_t(strlen(text)));
    s.WriteBuffer(text, qint64(strlen(text)));
}

inline void WriteLegacyFont(TStream &s, int storedSize, bool bold)
{
    WriteShort(s, "Arial");
    s.WriteInt32(storedSize);
    s.WriteByte(bold);
    for (int i = 0; i < 3; ++i)
        s.WriteByte(0);
    s.WriteInt32(0);
}

// A chart layout in the form of version-5 files.
inline QByteArray LegacyChart(const QString &topCaption)
{
    TMemoryStream s;
    s.WriteInt32(900);
    s.WriteBool(false);
    s.WriteInt32(700);
    s.WriteBool(false);
    for (int m : {120, 80, 60, 110})
        s.WriteInt32(m);
    s.WriteInt32(0x00FFFFFF);
    s.WriteBool(true);
    s.WriteInt32(3);
    s.WriteInt32(8);
    s.WriteByte(0);
    WriteLegacyFont(s, 35, false);
    for (int axis = 0; axis < 3; ++axis) {
        s.WriteBool(true);
        s.WriteDouble(1);
        s.WriteDouble(100);
        s.WriteBool(false);
        s.WriteBool(true);
        s.WriteInt32(4);
        s.WriteInt32(20);
        for (int i = 0; i < 7; ++i)
            s.WriteBool(false);
        WriteLegacyFont(s, 31, false);
        WriteLegacyFont(s, 39, true);
        WriteAnsi(s, axis == 0 ? topCaption : QString());
        WriteAnsi(s, QStringLiteral("0.0"));
        if (axis != 1)
            s.WriteByte(0);
    }
    return s.Data();
}

// A version-5 analysis record (minor version 5 to 8) without data sets whose
// chart layout is chart, with method 0 of the pumping-test or the slug-test
// catalogue.
inline QByteArray LegacyAnalysis(int minor, const QByteArray &chart, bool pumping = true)
{
    TMemoryStream s;
    for (const char *text : {"old analysis", "user", "author", "comment", "encl"})
        WriteAnsi(s, QString::fromLatin1(text));
    if (minor >= 6)
        for (const char *text : {"left", "top", "q"})
            WriteAnsi(s, QString::fromLatin1(text));
    s.WriteDouble(40000);
    s.WriteByte(0); // time range: all
    s.WriteDouble(0);
    s.WriteDouble(0);
    for (int i = 0; i < 4; ++i)
        s.WriteBool(true);
    s.WriteInt32(5);
    s.WriteBool(false);
    if (minor >= 7)
        s.WriteInt32(0);
    s.WriteBool(pumping);
    s.WriteInt32(0);
    for (std::uint8_t b : {0, 1, 2, 0, 1})
        s.WriteByte(b);
    WriteShort(s, "Arial");
    s.WriteInt32(39);
    for (int i = 0; i < 4; ++i)
        s.WriteByte(0);
    s.WriteInt32(0);
    s.WriteInt32(std::int32_t(chart.size()));
    s.WriteBuffer(chart.constData(), chart.size());
    s.WriteBool(true);
    s.WriteByte(1);
    s.WriteInt32(0);
    for (int i = 0; i < 3; ++i)
        s.WriteBool(true);
    s.WriteInt32(0);
    s.WriteInt32(1);
    for (int i = 0; i < 3; ++i)
        s.WriteBool(true);
    s.WriteByte(1); // no data sets
    s.WriteInt32(0);
    return s.Data();
}

// The common test record of a version-5 file (from 5.4 with a user text)
// with one analysis whose chart layout is chart: name "Old test", thickness
// 20, units m, m, min, l/s, m²/s, mbar, a confined aquifer, an empty BE
// series with BE 0.2 and no global corrections.
inline QByteArray LegacyTestBase(int minor, const QByteArray &chart, bool pumping = true)
{
    TMemoryStream s;
    WriteAnsi(s, "Old test");
    if (minor >= 4)
        WriteAnsi(s, "user");
    WriteAnsi(s, "crew");
    s.WriteDouble(20);
    s.WriteDouble(36000);
    for (TConvType u : {Units::m, Units::m, Units::min, Units::l_s, Units::m2_s, Units::mbar}) {
        WriteAnsi(s, ConvFamilyToDescription(ConvTypeToFamily(u)));
        WriteAnsi(s, ConvTypeToDescription(u));
    }
    s.WriteByte(atConfined);
    s.WriteByte(1);
    s.WriteDouble(0.2); // BE series: BE, name, user text, well, no points
    WriteAnsi(s, "");
    if (minor >= 4)
        WriteAnsi(s, "");
    s.WriteInt32(-1);
    s.WriteByte(1);
    s.WriteInt32(0);
    s.WriteByte(1); // no global corrections
    s.WriteInt32(0);
    s.WriteByte(1); // one analysis
    s.WriteInt32(1);
    WriteShort(s, "TAnalysis");
    const QByteArray analysis = LegacyAnalysis(minor, chart, pumping);
    s.WriteBuffer(analysis.constData(), analysis.size());
    return s.Data();
}

// Expects a layout upgraded from LegacyChart(topCaption): the current chart
// form, and only that, with the old layout's width and caption.
inline void ExpectUpgradedChart(TMemoryStream &layout, const QString &topCaption)
{
    EXPECT_EQ(layout.Data().left(4), QByteArray::fromHex("FEFFFFFF"));
    TVXChart loaded;
    layout.SetPosition(0);
    loaded.LoadFromStream(layout);
    EXPECT_EQ(layout.BytesLeft(), 0);
    EXPECT_EQ(loaded.ChartWidth(), 900);
    EXPECT_EQ(loaded.TopAxis().Caption(), topCaption);
}
