/*
 * Writes and reads a vector of doubles as a self-describing stream record. Both functions must
 * keep the same field order, as nothing but position identifies a header entry. The reader checks
 * the header before it allocates or reads values, so a rejected record yields an exception and no
 * partial vector.
 */
#include "solutions/vector_record.h"

#include <array>

#include "platform/exceptions.h"
#include "platform/numeric_guards.h"

namespace {
constexpr int HeaderSize = 11;
}

void WriteVectorRecord(TStream &stream, const TVec &v)
{
    // Singles hold integers exactly up to 16,777,216, so the version and the mark come back
    // unchanged.
    const std::array<float, HeaderSize> header = {
        0.0f, static_cast<float>(v.size()), 0.0f, 0.0f, 0.0f, static_cast<float>(VectorRecordVersion), 8.0f, 0.0f,
        static_cast<float>(VectorRecordMark), 0.0f, 0.0f};
    for (float h : header)
        stream.WriteSingle(h);
    stream.WriteInt32(0); // empty caption
    for (Eigen::Index i = 0; i < v.size(); ++i)
        stream.WriteDouble(v[i]);
}

TVec ReadVectorRecord(TStream &stream)
{
    if (stream.BytesLeft() < HeaderSize * 4)
        throw EReadError(QStringLiteral("Error reading stream!"));
    std::array<std::int64_t, HeaderSize> h{};
    for (auto &value : h)
        value = RoundHalfEven(static_cast<double>(stream.ReadSingle()), -1);

    const std::int64_t version = h[5];
    // In older records the values follow the header directly; reading a caption there would
    // consume the first of them.
    if (version > 104) {
        if (h[8] != VectorRecordMark)
            throw EReadError(QStringLiteral("Wrong file format!"));
        // The caption is not kept: the program's vectors have none.
        const qint32 captionLength = stream.ReadInt32();
        stream.CheckAvailable(captionLength, 1, "bytes of a vector caption");
        stream.ReadBytes(captionLength);
    }
    const bool isComplex = h[0] != 0;
    const std::int64_t n = h[1];
    const std::int64_t encoding = h[4];
    if (isComplex)
        throw EReadError(QStringLiteral("Wrong file format: a complex vector where real values are expected"));
    if (encoding != 0)
        throw EReadError(QStringLiteral("Wrong file format: unsupported vector value encoding (%1)").arg(encoding));
    // Dividing the bytes left avoids the overflow that n * 8 could cause. With 20 bytes left, n =
    // 2 passes and n = 3 throws; n = 0 gives an empty vector.
    if (n < 0 || n > stream.BytesLeft() / 8)
        throw EReadError(QStringLiteral("Wrong file format: vector length %1 exceeds the data").arg(n));

    TVec v(n);
    for (std::int64_t i = 0; i < n; ++i)
        v[i] = stream.ReadDouble();
    return v;
}
