/*
 * Moves a font description between its own fields and project streams, ini files, drawing fonts
 * and the font dialog. Store and Load share one fixed record order, while LoadShortString reads
 * the older record and converts its size to points. Sizes from streams are taken unchecked, so the
 * methods that set a drawing font skip a size of zero or below; the ini reader instead tests the
 * size against its rule and notes a refusal. Edit passes through a drawing font, using AssignTo on
 * the way out and Assign on the way back.
 */
#include "model/stream_font.h"

#include <algorithm>
#include <limits>

#include "model/object_stream.h"
#include "model/preferences.h"
#include "model/settings_notice.h"
#include "model/value_rules.h"
#include "platform/ini_file.h"
#include "platform/numeric_guards.h"

namespace {

// Any nonzero byte switches its style on, not just the 1 that Store writes.
TFontStyles StyleFromBytes(std::uint8_t bold, std::uint8_t italic, std::uint8_t underline, std::uint8_t strikeOut)
{
    TFontStyles style = 0;
    if (bold != 0)
        style |= fsBold;
    if (italic != 0)
        style |= fsItalic;
    if (underline != 0)
        style |= fsUnderline;
    if (strikeOut != 0)
        style |= fsStrikeOut;
    return style;
}

} // namespace

void TStreamFont::Store(TStream &stream) const
{
    // This order is the file format: Load reads the same fields in the same sequence, so change
    // both together.
    WriteStreamString(stream, FFontName);
    stream.WriteInt32(FSize);
    stream.WriteByte(Bold() ? 1 : 0);
    stream.WriteByte(Italic() ? 1 : 0);
    stream.WriteByte(UnderLine() ? 1 : 0);
    stream.WriteByte(StrikeOut() ? 1 : 0);
    stream.WriteInt32(FColor);
}

void TStreamFont::Load(TStream &stream)
{
    // Everything is read into locals first; a read that throws leaves before any member is
    // assigned.
    const QString name = ReadStreamString(stream);
    const std::int32_t size = stream.ReadInt32();
    const std::uint8_t bold = stream.ReadByte();
    const std::uint8_t italic = stream.ReadByte();
    const std::uint8_t underline = stream.ReadByte();
    const std::uint8_t strikeOut = stream.ReadByte();
    const std::int32_t color = stream.ReadInt32();
    FFontName = name;
    FSize = size;
    FFontStyle = StyleFromBytes(bold, italic, underline, strikeOut);
    FColor = color;
}

void TStreamFont::LoadShortString(TStream &stream)
{
    const QString name = ReadStreamShortString(stream);
    // Held in 64 bits because the product with 254 can exceed 32 bits.
    const std::int64_t stored = stream.ReadInt32();
    const std::uint8_t bold = stream.ReadByte();
    const std::uint8_t italic = stream.ReadByte();
    const std::uint8_t underline = stream.ReadByte();
    const std::uint8_t strikeOut = stream.ReadByte();
    const std::int32_t color = stream.ReadInt32();
    // size × 254 / 1000 to the nearest integer, halves away from zero, in
    // integers so that halves are exact.
    const std::int64_t scaled = stored * 254;
    // Integer division cuts toward zero, so a negative size is negated, rounded and negated back.
    // A stored 250 gives 63500, then 64000 / 1000 = 64; -250 gives -64.
    const std::int64_t points = scaled >= 0 ? (scaled + 500) / 1000 : -((-scaled + 500) / 1000);
    FFontName = name;
    FSize = static_cast<std::int32_t>(points);
    FFontStyle = StyleFromBytes(bold, italic, underline, strikeOut);
    FColor = color;
}

void TStreamFont::Assign(const QFont &font, TColor color)
{
    FFontName = font.family();
    // A font sized in pixels reports -1 for both point sizes; FSize then keeps its present value.
    if (font.pointSize() > 0)
        FSize = font.pointSize();
    else if (font.pointSizeF() > 0)
        FSize = RoundHalfEven32(font.pointSizeF());
    FFontStyle = StyleFromBytes(font.bold(), font.italic(), font.underline(), font.strikeOut());
    FColor = color;
}

void TStreamFont::Assign(const TStreamFont &source) { *this = source; }

void TStreamFont::AssignTo(QFont &font) const
{
    font.setFamily(FFontName);
    if (FSize > 0) // a drawing font has no size of zero or below
        font.setPointSize(FSize);
    font.setBold(Bold());
    font.setItalic(Italic());
    font.setUnderline(UnderLine());
    font.setStrikeOut(StrikeOut());
}

void TStreamFont::SetFont(QFont *font) const
{
    if (font != nullptr)
        AssignTo(*font);
}

// Size 8 at 254 units per inch is 28.2, so the result is -28.
int TStreamFont::CanvasFontHeight(double logicalUnitsPerInch) const
{
    // Bounded by ±INT32_MAX, so that negating the height (here and in the
    // callers) stays in range for any size read from a file.
    const std::int32_t height = RoundHalfEven32(FSize * logicalUnitsPerInch / 72.0);
    return -std::max(height, -std::numeric_limits<std::int32_t>::max());
}

void TStreamFont::SetCanvasFont(QFont *font, TColor *color, double logicalUnitsPerInch) const
{
    if (font == nullptr)
        return;
    font->setFamily(FFontName);
    font->setBold(Bold());
    font->setItalic(Italic());
    font->setUnderline(UnderLine());
    font->setStrikeOut(StrikeOut());
    // Turns the height positive again for setPixelSize. A font size of zero or below gives no
    // positive height, and the font keeps the size it came with.
    const int height = -CanvasFontHeight(logicalUnitsPerInch);
    if (height > 0)
        font->setPixelSize(height);
    if (color != nullptr)
        *color = FColor;
}

void TStreamFont::WriteToIniFile(TIniFile *ini, const QString &section, const QString &prefix) const
{
    if (ini == nullptr)
        return;
    // ReadFromIniFile builds the same key names from the prefix; a name changed on one side only
    // would make the stored value go unread.
    ini->WriteString(section, prefix + QLatin1String("Name"), FFontName);
    ini->WriteInteger(section, prefix + QLatin1String("Size"), FSize);
    ini->WriteBool(section, prefix + QLatin1String("Bold"), Bold());
    ini->WriteBool(section, prefix + QLatin1String("Italic"), Italic());
    ini->WriteBool(section, prefix + QLatin1String("UnderLine"), UnderLine());
    ini->WriteBool(section, prefix + QLatin1String("StrikeOut"), StrikeOut());
    ini->WriteInteger(section, prefix + QLatin1String("Color"), FColor);
}

void TStreamFont::ReadFromIniFile(const TIniFile *ini, const QString &section, const QString &prefix)
{
    if (ini == nullptr)
        return;
    FFontName = ini->ReadString(section, prefix + QLatin1String("Name"), FFontName);
    // A size its rule refuses (a font of 0 points) keeps the one in force.
    const QString sizeKey = prefix + QLatin1String("Size");
    // Read with the present size as default, so a missing key leaves the size as it is.
    const int size = ini->ReadInteger(section, sizeKey, FSize);
    if (ValueRule("font.size").Range.Contains(size))
        FSize = size;
    else
        NoteRefusedSetting({ini->FileName(), section, sizeKey, double(size), {}});
    // The style bits are set one by one, so a missing key leaves just its own bit unchanged.
    SetBold(ini->ReadBool(section, prefix + QLatin1String("Bold"), Bold()));
    SetItalic(ini->ReadBool(section, prefix + QLatin1String("Italic"), Italic()));
    SetUnderLine(ini->ReadBool(section, prefix + QLatin1String("UnderLine"), UnderLine()));
    SetStrikeOut(ini->ReadBool(section, prefix + QLatin1String("StrikeOut"), StrikeOut()));
    FColor = ini->ReadInteger(section, prefix + QLatin1String("Color"), FColor);
}

TModalResult TStreamFont::Edit()
{
    // The dialog works on copies, so Cancel has nothing to undo.
    QFont chosen;
    AssignTo(chosen);
    TColor color = FColor;
    if (!Prompts().ChooseFont(chosen, color))
        return mrCancel;
    Assign(chosen, color);
    return mrOk;
}
