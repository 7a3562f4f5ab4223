#pragma once
// Little-endian binary reader/writer over a QIODevice: the stream on which
// every persistent object of the project file is written and read.
//
// Reads request an exact number of bytes and raise EReadError when fewer are
// left; counts read from a file are checked with CheckAvailable before
// anything is allocated, so a corrupt file never causes a huge allocation.
#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>

class TStream {
public:
    explicit TStream(QIODevice *device);
    virtual ~TStream() = default;
    TStream(const TStream &) = delete;
    TStream &operator=(const TStream &) = delete;

    QIODevice *Device() const { return FDevice; }
    qint64 Position() const;
    void SetPosition(qint64 pos);
    qint64 Size() const;
    qint64 BytesLeft() const;

    void ReadBuffer(void *data, qint64 count);
    void WriteBuffer(const void *data, qint64 count);
    QByteArray ReadBytes(qint64 count);

    // Raises EReadError unless count elements of elementSize bytes each can
    // still be read (a negative count is refused too). what names what is
    // counted, in the plural ("characters of a string"), for the message.
    void CheckAvailable(qint64 count, qint64 elementSize, const char *what) const;

    std::uint8_t ReadByte();
    bool ReadBool();
    std::int16_t ReadInt16();
    std::uint16_t ReadWord();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    float ReadSingle();
    double ReadDouble();

    void WriteByte(std::uint8_t v);
    void WriteBool(bool v);
    void WriteInt16(std::int16_t v);
    void WriteWord(std::uint16_t v);
    void WriteInt32(std::int32_t v);
    void WriteUInt32(std::uint32_t v);
    void WriteInt64(std::int64_t v);
    void WriteSingle(float v);
    void WriteDouble(double v);

protected:
    // The data of a memory stream, read without the device.
    const QByteArray *FMemory = nullptr;

private:
    QIODevice *FDevice;
};

// A stream over an in-memory byte array that it owns.
class TMemoryStream : public TStream {
public:
    TMemoryStream();
    explicit TMemoryStream(const QByteArray &data);
    const QByteArray &Data() const { return FBuffer->data(); }
    // Cuts the data to size bytes or pads it with zero bytes; a position
    // beyond the new end moves to the end.
    void SetSize(qint64 size);

private:
    std::unique_ptr<QBuffer> FBuffer;
    TMemoryStream(std::unique_ptr<QBuffer> buffer, const QByteArray &data);
};
