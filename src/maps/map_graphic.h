#pragma once
// The graphics of the site map's background image and their forms in the
// project file. A JPEG image is stored with its byte count in front, a
// metafile with a count that includes itself, a bitmap and a PNG image as
// the complete file, whose own headers tell where it ends. The bytes are
// kept as they were loaded, so a project writes back the image it read.
#include <QByteArray>
#include <QImage>
#include <memory>

#include "platform/binary_stream.h"

class TMapGraphic {
public:
    virtual ~TMapGraphic() = default;
    // The format code of the project file (1 JPEG, 2/5/7 bitmap, 3/4
    // metafile, 6 PNG).
    virtual int Format() const = 0;
    // The file bytes of the image; empty for an empty graphic.
    const QByteArray &Bytes() const { return FBytes; }
    bool Empty() const { return FBytes.isEmpty(); }
    // Takes the file bytes of an image; false when they do not decode.
    virtual bool LoadFromBytes(const QByteArray &bytes);
    // The decoded image (null when it cannot be drawn).
    virtual QImage ToImage() const;
    // The image in the project file and back; the reader consumes exactly
    // what the writer wrote and raises EReadError on a damaged record.
    virtual void WriteData(TStream &S) const = 0;
    virtual void ReadData(TStream &S) = 0;

protected:
    QByteArray FBytes;
};

// Format 1: int32 byte count, then the JPEG file.
class TMyJPEG : public TMapGraphic {
public:
    int Format() const override { return 1; }
    void WriteData(TStream &S) const override;
    void ReadData(TStream &S) override;
};

// Formats 2, 5 and 7: a BMP file (file header, info header, colour table and
// exactly the pixel bytes that the info header describes).
class TMyBitmap : public TMapGraphic {
public:
    explicit TMyBitmap(int format = 2) : FFormat(format) {}
    int Format() const override { return FFormat; }
    // Stores the image as a BMP file.
    void Assign(const QImage &image);
    void WriteData(TStream &S) const override;
    void ReadData(TStream &S) override;

private:
    int FFormat;
};

// Format 6: a PNG file up to and including its IEND chunk.
class TPngImage : public TMapGraphic {
public:
    int Format() const override { return 6; }
    void WriteData(TStream &S) const override;
    void ReadData(TStream &S) override;
};

// Formats 3 (Windows metafile) and 4 (enhanced metafile): kept as the bytes
// they were loaded from. int32 count of itself and the metafile bytes, then
// the metafile. A Windows metafile is drawn through libwmf, an enhanced one
// through libemf2svg, both by way of SVG.
class TMyMetafile : public TMapGraphic {
public:
    explicit TMyMetafile(bool enhanced) : FEnhanced(enhanced) {}
    int Format() const override { return FEnhanced ? 4 : 3; }
    bool Enhanced() const { return FEnhanced; }
    bool LoadFromBytes(const QByteArray &bytes) override;
    QImage ToImage() const override;
    void WriteData(TStream &S) const override;
    void ReadData(TStream &S) override;

private:
    bool FEnhanced;
};

// The size in pixels at 96 pixels per inch of an enhanced metafile's frame;
// empty when the bytes are no enhanced metafile or its header gives none.
QSize EnhancedMetafileSize(const QByteArray &bytes);

// A new, empty graphic for a format code, or none for a code without one.
std::unique_ptr<TMapGraphic> CreateMapGraphic(int format);
