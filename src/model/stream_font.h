#pragma once
// TStreamFont: the program's own font description (face name, size in
// points, bold, italic, underline, strike-out and colour). It stores itself
// in project streams and ini files and is applied to drawing fonts and to
// canvases whose logical unit is 0.1 mm.
#include <QFont>
#include <QString>
#include <cstdint>

#include "platform/binary_stream.h"
#include "platform/color.h"
#include "platform/prompts.h"

class TIniFile;

// Style bits of a font.
enum TFontStyleBit : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;

class TStreamFont {
public:
    TStreamFont() = default;
    virtual ~TStreamFont() = default;
    TStreamFont(const TStreamFont &) = default;
    TStreamFont &operator=(const TStreamFont &) = default;

    const QString &FontName() const { return FFontName; }
    void SetFontName(const QString &name) { FFontName = name; }
    int Size() const { return FSize; }
    void SetSize(int size) { FSize = size; }
    TFontStyles Style() const { return FFontStyle; }
    void SetStyle(TFontStyles style) { FFontStyle = style & 0x0F; }
    bool Bold() const { return FFontStyle & fsBold; }
    void SetBold(bool on) { SetBit(fsBold, on); }
    bool Italic() const { return FFontStyle & fsItalic; }
    void SetItalic(bool on) { SetBit(fsItalic, on); }
    bool UnderLine() const { return FFontStyle & fsUnderline; }
    void SetUnderLine(bool on) { SetBit(fsUnderline, on); }
    bool StrikeOut() const { return FFontStyle & fsStrikeOut; }
    void SetStrikeOut(bool on) { SetBit(fsStrikeOut, on); }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }

    bool operator==(const TStreamFont &other) const = default;

    // Font record: face name as a UTF-16 stream string, int32 size, four
    // flag bytes (bold, italic, underline, strike-out), int32 colour.
    virtual void Store(TStream &stream) const;
    // Reads the record; the font is changed only when the whole record was read.
    virtual void Load(TStream &stream);
    // Reads the record of old files: an 8-bit short-string face name and a
    // size in a unit that converts to points as size × 254 / 1000.
    virtual void LoadShortString(TStream &stream);

    // Copies face name, size, style and colour from a drawing font and its colour.
    virtual void Assign(const QFont &font, TColor color);
    virtual void Assign(const TStreamFont &source);
    // Sets a drawing font's face name, size in points and style.
    virtual void AssignTo(QFont &font) const;
    // As AssignTo; nothing when font is null.
    virtual void SetFont(QFont *font) const;

    // Character height on a canvas whose logical unit is 1/logicalUnitsPerInch
    // inch (254: 0.1 mm), negative as the canvas takes a character height:
    // −(size × logicalUnitsPerInch / 72) rounded.
    int CanvasFontHeight(double logicalUnitsPerInch = 254.0) const;
    // Sets a font for such a canvas: face name, style, and the character
    // height as its pixel size in logical units; the colour goes to *color
    // when given. Nothing when font is null.
    virtual void SetCanvasFont(QFont *font, TColor *color = nullptr, double logicalUnitsPerInch = 254.0) const;

    // The seven values prefix + "Name", "Size", "Bold", "Italic",
    // "UnderLine", "StrikeOut", "Color" in a section; nothing when ini is null.
    virtual void WriteToIniFile(TIniFile *ini, const QString &section, const QString &prefix) const;
    // Reads the seven values, each with the current value as its default.
    virtual void ReadFromIniFile(const TIniFile *ini, const QString &section, const QString &prefix);

    // Asks for a font and its colour through Prompts().ChooseFont, preset
    // from this font; OK copies the choice, Cancel changes nothing.
    virtual TModalResult Edit();

private:
    void SetBit(TFontStyleBit bit, bool on)
    {
        FFontStyle = on ? (FFontStyle | bit) : (FFontStyle & ~bit);
    }

    QString FFontName = QStringLiteral("Arial");
    TFontStyles FFontStyle = 0;
    TColor FColor = 0;
    std::int32_t FSize = 8;
};
