/*
 * Stores the report's user fields in the settings and draws them on a page, either where the
 * report places them or at a position of their own. Every drawing and measuring path first puts
 * the field's font on the canvas through TFieldFont, then measures the text, then lets OwnPos fit
 * the position to the shared paper size. CreateUserFields must run before the read and write
 * functions, which just walk the UserFields list.
 */
#include "model/user_fields.h"

#include <algorithm>
#include <limits>

#include "model/preferences.h"
#include "model/value_rules.h"
#include "pageelements/text_helpers.h"
#include "platform/ini_file.h"

namespace {

const QString SUser = QStringLiteral("User");
const QString SUserFonts = QStringLiteral("User\\Fonts");

// Millimetres to 0.1 mm; a position read from a hand-edited file saturates
// instead of overflowing.
int ToPageUnits(std::int32_t mm)
{
    // Widened before multiplying: 300000000 mm would give 3000000000, beyond a 32-bit int, and is
    // clamped to 2147483647.
    const std::int64_t v = std::int64_t(mm) * 10;
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The canvas font of a field while it is drawn; restored on leaving.
class TFieldFont {
public:
    // The default font is held by reference, so it must outlive this object and must not be
    // canvas.Font itself, which gets overwritten. With useDefault the canvas is left alone, so the
    // caller must already have set the default font on it.
    TFieldFont(TCanvas &canvas, const TStreamFont &font, bool useDefault, const TCanvasFont &defaultFont)
        : FCanvas(canvas), FDefault(defaultFont), FActive(!useDefault)
    {
        if (FActive)
            FCanvas.Font = ToCanvasFont(font);
    }
    ~TFieldFont()
    {
        if (FActive)
            FCanvas.Font = FDefault;
    }
    // A copy would reset the font a second time, at the end of its own life.
    TFieldFont(const TFieldFont &) = delete;
    TFieldFont &operator=(const TFieldFont &) = delete;

private:
    TCanvas &FCanvas;
    const TCanvasFont &FDefault;
    bool FActive;
};

} // namespace

TUserField::TUserField(QString name) : FName(std::move(name)) {}

void TUserField::WriteToReg(TIniFile &ini) const
{
    ini.WriteBool(SUser, FName + QLatin1String("Visible"), FVisible);
    ini.WriteString(SUser, FName + QLatin1String("Caption"), FCaption);
    ini.WriteBool(SUser, FName + QLatin1String("DefFont"), FDefaultFont);
    ini.WriteBool(SUser, FName + QLatin1String("DefPos"), FDefaultPos);
    ini.WriteInteger(SUser, FName + QLatin1String("PosX"), FX);
    ini.WriteInteger(SUser, FName + QLatin1String("PosY"), FY);
    FFont.WriteToIniFile(&ini, SUserFonts, FName);
}

void TUserField::ReadFromReg(const TIniFile &ini)
{
    FVisible = ini.ReadBool(SUser, FName + QLatin1String("Visible"), FVisible);
    FCaption = ini.ReadString(SUser, FName + QLatin1String("Caption"), FCaption);
    FDefaultFont = ini.ReadBool(SUser, FName + QLatin1String("DefFont"), FDefaultFont);
    FDefaultPos = ini.ReadBool(SUser, FName + QLatin1String("DefPos"), FDefaultPos);
    // A place its rule refuses (off the page) keeps the one in force.
    const auto place = [&](const QString &key, std::int32_t current) {
        return ReadRuledSetting(ini, SUser, key, current);
    };
    // The rule for keys ending in PosX or PosY in "User" spans -420 to 420 mm, so a stored 500
    // leaves FX as it was.
    FX = place(FName + QLatin1String("PosX"), FX);
    FY = place(FName + QLatin1String("PosY"), FY);
    FFont.ReadFromIniFile(&ini, SUserFonts, FName);
}

QString TUserField::DrawnText(const QString &text)
{
    // Only a leading separator goes: ": 12" becomes "12", while "Depth: 12" stays whole.
    return text.startsWith(QLatin1String(": ")) ? text.mid(2) : text;
}

QPoint TUserField::OwnPos(QSize text) const
{
    // Page coordinates start at the paper's corner: a place left of it or
    // above it (a negative position) is drawn at the paper's edge, and one
    // whose text would reach past the paper's right or lower edge (a place
    // set for a larger paper) is drawn against that edge, so that no field
    // leaves the paper.
    int x = ToPageUnits(FX), y = ToPageUnits(FY);
    if (!FPaper.isEmpty()) {
        // On paper 2100 wide, a field at 200 mm (2000) with a text 300 wide moves to 1800.
        x = std::min(x, FPaper.width() - text.width());
        y = std::min(y, FPaper.height() - text.height());
    }
    // The lower bound comes last, so a text larger than the paper starts at its edge and keeps its
    // beginning visible.
    return {std::max(x, 0), std::max(y, 0)};
}

void TUserField::Draw(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont, int x, int y) const
{
    if (!FVisible)
        return;
    // Must precede TextExtent, which has to measure in the font that is drawn.
    const TFieldFont font(canvas, FFont, FDefaultFont, defaultFont);
    const QPoint at = FDefaultPos ? QPoint(x, y) : OwnPos(canvas.TextExtent(DrawnText(text)));
    canvas.TextOut(at.x(), at.y(), DrawnText(text));
}

void TUserField::DrawFitted(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont, const TRect &cell,
                            int ownRight) const
{
    if (!FVisible)
        return;
    const TFieldFont font(canvas, FFont, FDefaultFont, defaultFont);
    if (FDefaultPos) {
        DrawFittedText(canvas, cell, DrawnText(text), taLeftJustify, TTextFit::Wrap, true);
        return;
    }
    const QPoint at = OwnPos(canvas.TextExtent(DrawnText(text)));
    // The right edge is never left of the start, so a field placed beyond ownRight gets a
    // rectangle of zero width, not an inverted one.
    DrawFittedText(canvas, TRect{at.x(), at.y(), std::max(ownRight, at.x()), at.y() + canvas.TextHeight(text)},
                   DrawnText(text), taLeftJustify);
}

// Draws nothing; the font is set only for measuring and is put back on return.
TRect TUserField::OwnRect(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont) const
{
    const TFieldFont font(canvas, FFont, FDefaultFont, defaultFont);
    const QSize size = canvas.TextExtent(DrawnText(text));
    const QPoint at = OwnPos(size);
    return {at.x(), at.y(), at.x() + size.width(), at.y() + size.height()};
}

void TUserField::DrawSelected(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont) const
{
    if (!FVisible || !FSelected || FDefaultPos)
        return;
    // The same rectangle GetDrawRect returns, so the frame encloses exactly the area that hit
    // tests use.
    const TRect r = OwnRect(canvas, text, defaultFont);
    const TCanvasPen saved = canvas.Pen;
    canvas.Pen.Color = clBlue;
    canvas.Pen.Style = psDash;
    canvas.Pen.Width = 0;
    canvas.Rectangle(r);
    canvas.Pen = saved;
}

TRect TUserField::GetDrawRect(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont) const
{
    // At the default position the caller supplies the place when drawing, so the field has no
    // rectangle of its own to report.
    if (!FVisible || FDefaultPos)
        return {};
    return OwnRect(canvas, text, defaultFont);
}

void CreateUserFields()
{
    // Destroys the previous fields, so pointers to them must not be kept across this call.
    UserFields.clear();
    // The names are the key prefixes in the settings; a renamed field would no longer find its
    // stored values.
    for (const char *name : {"TestField", "DischargeField", "WaterlevelField", "AnalysisField"})
        UserFields.push_back(std::make_unique<TUserField>(QLatin1String(name)));
}

void ReadUserFields(const TIniFile &ini)
{
    for (const auto &field : UserFields)
        field->ReadFromReg(ini);
}

void WriteUserFields(TIniFile &ini)
{
    for (const auto &field : UserFields)
        field->WriteToReg(ini);
}
