#pragma once
// A minimal JPEG (start marker, EXIF segment, end marker) whose EXIF data
// hold only the GPS tags a test asks for, written byte by byte so that a
// test can also write what a camera should not (a zero denominator).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct TGpsTags {
    using TRational = std::pair<std::uint32_t, std::uint32_t>;
    std::optional<char> LatitudeRef, LongitudeRef;
    std::vector<TRational> Latitude, Longitude; // degrees, minutes, seconds
    std::optional<std::uint8_t> AltitudeRef;
    std::optional<TRational> Altitude;
};

inline QByteArray JpegWithGps(const TGpsTags &tags)
{
    struct TEntry {
        std::uint16_t Tag, Type;
        std::uint32_t Count;
        QByteArray Inline;             // up to 4 bytes
        std::vector<TGpsTags::TRational> Rationals;
    };
    std::vector<TEntry> entries;
    auto ascii = [&](std::uint16_t tag, const std::optional<char> &ref) {
        if (ref)
            entries.push_back({tag, 2, 2, QByteArray(1, *ref) + QByteArray(1, '\0'), {}});
    };
    auto rationals = [&](std::uint16_t tag, const std::vector<TGpsTags::TRational> &values) {
        if (!values.empty())
            entries.push_back({tag, 5, std::uint32_t(values.size()), {}, values});
    };
    ascii(1, tags.LatitudeRef);
    rationals(2, tags.Latitude);
    ascii(3, tags.LongitudeRef);
    rationals(4, tags.Longitude);
    if (tags.AltitudeRef)
        entries.push_back({5, 1, 1, QByteArray(1, char(*tags.AltitudeRef)), {}});
    if (tags.Altitude)
        rationals(6, {*tags.Altitude});

    QByteArray tiff;
    auto u16 = [&](std::uint32_t v) { tiff.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    tiff.append("II*\0", 4);
    u32(8);
    // The first directory holds only the pointer to the GPS directory.
    u16(1);
    u16(0x8825), u16(4), u32(1), u32(26);
    u32(0);
    const std::uint32_t dataStart = 26 + 2 + 12 * std::uint32_t(entries.size()) + 4;
    std::uint32_t dataOffset = dataStart;
    u16(std::uint32_t(entries.size()));
    for (const TEntry &e : entries) {
        u16(e.Tag), u16(e.Type), u32(e.Count);
        if (e.Rationals.empty()) {
            QByteArray value = e.Inline;
            value.resize(4, '\0');
            tiff.append(value);
        } else {
            u32(dataOffset);
            dataOffset += 8 * std::uint32_t(e.Rationals.size());
        }
    }
    u32(0);
    for (const TEntry &e : entries)
        for (const auto &[num, den] : e.Rationals)
            u32(num), u32(den);

    QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(app1.size()) + 2;
    QByteArray jpeg("\xFF\xD8\xFF\xE1", 4);
    jpeg.append(char(length >> 8)).append(char(length & 0xFF));
    jpeg.append(app1);
    jpeg.append("\xFF\xD9", 2);
    return jpeg;
}

inline bool WriteFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
