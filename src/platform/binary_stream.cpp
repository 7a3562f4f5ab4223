/*
 * Moves fixed-size little-endian values between memory and a QIODevice and turns short reads and
 * failed writes into exceptions. The typed readers and writers funnel through ReadBuffer and
 * WriteBuffer, so bounds and error handling sit in those two. A memory stream sets FMemory, which
 * lets ReadBuffer copy from the array instead of asking the device; both ways advance the same
 * device position, so they can be mixed freely. Counted blocks pass CheckAvailable before memory
 * is allocated for them.
 */
#include "platform/binary_stream.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtEndian>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/exceptions.h"
#include "platform/write_failure.h"

namespace {

// Works on unaligned bytes and on any host: the bytes 34 12 give 0x1234.
template <typename T> T fromLittle(const unsigned char *p)
{
    return qFromLittleEndian<T>(p);
}

// Whether a failed write failed for want of space: the system said so, or
// the file's volume has (almost) nothing left.
bool OutOfSpace(const QIODevice &device, int error)
{
    // EDQUOT counts as full too: the user's quota can run out while the volume still has room.
    if (error == ENOSPC || error == EDQUOT)
        return true;
    // Only a file has a volume to ask about; for other devices the error number alone decides.
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    if (!file)
        return false;
    if (file->error() == QFileDevice::ResourceError)
        return true;
    // A guess from the state of the volume: with under 65536 bytes free, the failure is put down
    // to lack of space. A negative figure means the size is unknown and proves nothing.
    const QStorageInfo volume(QFileInfo(file->fileName()).absolutePath());
    return volume.isValid() && volume.isReady() && volume.bytesAvailable() >= 0 &&
           volume.bytesAvailable() < 64 * 1024;
}

} // namespace

// Does not return: both ways out are exceptions.
void ThrowWriteFailure(const QIODevice &device, int error)
{
    if (OutOfSpace(device, error))
        throw EDiskFull(QCoreApplication::translate("TStream", "The disk is full."));
    // The device's own text is preferred; the system's text for the error number steps in when
    // that is empty or says nothing.
    QString detail = device.errorString();
    if (error != 0 && (detail.isEmpty() || detail == QLatin1String("Unknown error")))
        detail = QString::fromLocal8Bit(std::strerror(error));
    throw EWriteError(QStringLiteral("Stream write error: %1").arg(detail));
}

TStream::TStream(QIODevice *device) : FDevice(device) {}

qint64 TStream::Position() const { return FDevice->pos(); }

void TStream::SetPosition(qint64 pos)
{
    if (!FDevice->seek(pos))
        throw EStreamError(QStringLiteral("Stream seek error (position %1)").arg(pos));
}

qint64 TStream::Size() const { return FDevice->size(); }

qint64 TStream::BytesLeft() const
{
    // A position beyond the end counts as nothing left, so callers never see a negative number.
    const qint64 left = FDevice->size() - FDevice->pos();
    return left > 0 ? left : 0;
}

void TStream::ReadBuffer(void *data, qint64 count)
{
    if (count <= 0)
        return;
    // Taken before the read, so the error message names where the failed item starts.
    const qint64 pos = Position();
    // A memory stream copies straight from its data: a project file holds
    // millions of small fields, and the device's read costs more than the copy.
    if (FMemory && count <= FMemory->size() - pos) {
        std::memcpy(data, FMemory->constData() + pos, static_cast<size_t>(count));
        // Keeps the device in step with the direct copy; without it the next read would return the
        // same bytes again.
        FDevice->seek(pos + count);
        return;
    }
    if (FDevice->read(static_cast<char *>(data), count) != count)
        throw EReadError(QStringLiteral("Stream read error: %1 bytes requested at position %2").arg(count).arg(pos));
}

void TStream::WriteBuffer(const void *data, qint64 count)
{
    if (count <= 0)
        return;
    // A successful call need not reset errno, so a stale ENOSPC from earlier work could pass for a
    // full disk.
    errno = 0;
    if (FDevice->write(static_cast<const char *>(data), count) != count)
        ThrowWriteFailure(*FDevice, errno);
}

QByteArray TStream::ReadBytes(qint64 count)
{
    // Must come before the array is made: it refuses negative counts and counts larger than the
    // rest of the stream.
    CheckAvailable(count, 1, "bytes of a block");
    QByteArray bytes(count, Qt::Uninitialized);
    ReadBuffer(bytes.data(), count);
    return bytes;
}

void TStream::CheckAvailable(qint64 count, qint64 elementSize, const char *what) const
{
    if (count < 0)
        throw EReadError(QStringLiteral("Stream read error: invalid number %1 of %2 at position %3")
                             .arg(count)
                             .arg(QLatin1String(what))
                             .arg(Position()));
    // Divides instead of multiplying so that a huge count cannot overflow. With 10 bytes left and
    // 4-byte elements, 10 / 4 is 2: a count of 2 passes and 3 is refused. An element size of zero
    // or less skips the check.
    if (elementSize <= 0 || count <= BytesLeft() / elementSize)
        return;
    // Says what is counted and, when an item takes more than one byte, how
    // many bytes the count stands for.
    if (elementSize == 1)
        throw EReadError(QStringLiteral("Stream read error: %1 %2 exceed the %3 bytes left at position %4")
                             .arg(count)
                             .arg(QLatin1String(what))
                             .arg(BytesLeft())
                             .arg(Position()));
    // The product is formed only if it fits in 64 bits; otherwise the message gives the limit.
    const QString needed = count > std::numeric_limits<qint64>::max() / elementSize
                               ? QStringLiteral("more than %1").arg(std::numeric_limits<qint64>::max())
                               : QString::number(count * elementSize);
    throw EReadError(QStringLiteral("Stream read error: %1 %2, %3 bytes each (%4 bytes), exceed the %5 bytes left at "
                                    "position %6")
                         .arg(count)
                         .arg(QLatin1String(what))
                         .arg(elementSize)
                         .arg(needed)
                         .arg(BytesLeft())
                         .arg(Position()));
}

std::uint8_t TStream::ReadByte()
{
    std::uint8_t v;
    ReadBuffer(&v, 1);
    return v;
}

bool TStream::ReadBool() { return ReadByte() != 0; }

#define RAVELIN_READ_LE(Type, Name)          \
    Type TStream::Name()                     \
    {                                        \
        unsigned char b[sizeof(Type)];       \
        ReadBuffer(b, sizeof(Type));         \
        return fromLittle<Type>(b);          \
    }
RAVELIN_READ_LE(std::int16_t, ReadInt16)
RAVELIN_READ_LE(std::uint16_t, ReadWord)
RAVELIN_READ_LE(std::int32_t, ReadInt32)
RAVELIN_READ_LE(std::uint32_t, ReadUInt32)
RAVELIN_READ_LE(std::int64_t, ReadInt64)
#undef RAVELIN_READ_LE

float TStream::ReadSingle() { return std::bit_cast<float>(ReadUInt32()); }

// Carries the bit pattern over unchanged, through the signed reader because there is no unsigned
// 64-bit one.
double TStream::ReadDouble() { return std::bit_cast<double>(static_cast<std::uint64_t>(ReadInt64())); }

void TStream::WriteByte(std::uint8_t v) { WriteBuffer(&v, 1); }

void TStream::WriteBool(bool v) { WriteByte(v ? 1 : 0); }

#define RAVELIN_WRITE_LE(Type, Name)         \
    void TStream::Name(Type v)               \
    {                                        \
        unsigned char b[sizeof(Type)];       \
        qToLittleEndian<Type>(v, b);         \
        WriteBuffer(b, sizeof(Type));        \
    }
RAVELIN_WRITE_LE(std::int16_t, WriteInt16)
RAVELIN_WRITE_LE(std::uint16_t, WriteWord)
RAVELIN_WRITE_LE(std::int32_t, WriteInt32)
RAVELIN_WRITE_LE(std::uint32_t, WriteUInt32)
RAVELIN_WRITE_LE(std::int64_t, WriteInt64)
#undef RAVELIN_WRITE_LE

void TStream::WriteSingle(float v) { WriteUInt32(std::bit_cast<std::uint32_t>(v)); }

void TStream::WriteDouble(double v) { WriteInt64(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(v))); }

TMemoryStream::TMemoryStream() : TMemoryStream(std::make_unique<QBuffer>(), QByteArray()) {}

TMemoryStream::TMemoryStream(const QByteArray &data) : TMemoryStream(std::make_unique<QBuffer>(), data) {}

// The base class is built before FBuffer, so it takes the raw pointer while the parameter still
// owns the buffer; the move afterwards does not change that address.
TMemoryStream::TMemoryStream(std::unique_ptr<QBuffer> buffer, const QByteArray &data)
    : TStream(buffer.get()), FBuffer(std::move(buffer))
{
    // The data has to be set before opening, since QBuffer refuses setData while it is open.
    FBuffer->setData(data);
    FBuffer->open(QIODevice::ReadWrite);
    FMemory = &FBuffer->data();
}

void TMemoryStream::SetSize(qint64 size)
{
    if (size < 0)
        throw EStreamError(QStringLiteral("Stream size %1 is negative").arg(size));
    // Read before the resize and limited to the new size: position 10 in data cut to 4 bytes
    // becomes 4.
    const qint64 position = std::min(FBuffer->pos(), size);
    FBuffer->buffer().resize(size, '\0');
    FBuffer->seek(position);
}
