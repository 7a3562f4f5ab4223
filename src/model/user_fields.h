#pragma once
// The report user fields: four free texts (the test's, the discharge's, the
// water-level series' and the analysis' user text) that report page headers
// show with a caption, optionally at a position and in a font of their own.
// Each field keeps its values in the settings sections "User" and
// "User\Fonts" under its name as key prefix; the settings store creates,
// reads and writes the four fields.
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/canvas.h"
#include "model/stream_font.h"

class TIniFile;

class TUserField {
public:
    explicit TUserField(QString name);
    virtual ~TUserField() = default;
    TUserField(const TUserField &) = delete;
    TUserField &operator=(const TUserField &) = delete;

    const QString &Name() const { return FName; }
    void SetName(const QString &value) { FName = value; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &value) { FCaption = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(bool value) { FDefaultFont = value; }
    bool DefaultPos() const { return FDefaultPos; }
    void SetDefaultPos(bool value) { FDefaultPos = value; }
    // Position on the page in millimetres from its origin.
    std::int32_t X() const { return FX; }
    void SetX(std::int32_t value) { FX = value; }
    std::int32_t Y() const { return FY; }
    void SetY(std::int32_t value) { FY = value; }
    TStreamFont &Font() { return FFont; }
    const TStreamFont &Font() const { return FFont; }
    // Selected for moving on the report preview; not stored.
    bool Selected() const { return FSelected; }
    void SetSelected(bool value) { FSelected = value; }

    // The keys N + "Visible", "Caption", "DefFont", "DefPos", "PosX", "PosY"
    // in "User", then the font under prefix N in "User\Fonts". A read keeps
    // the current value of every missing key.
    virtual void WriteToReg(TIniFile &ini) const;
    virtual void ReadFromReg(const TIniFile &ini);

    // The operations below take the text the report composed as caption,
    // ": " and value, the report's font, and page coordinates in 0.1 mm.
    //
    // Draws the text (without a leading ": " left by an empty caption) when
    // the field is visible: at (x, y) at the default position, else at the
    // field's own; in the field's font unless the default font is used.
    virtual void Draw(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont, int x, int y) const;
    // Draws the text as Draw does, fitted: at the default position into the
    // cell (wrapped within its height, set smaller or cut short), at its own
    // position on one line that ends at ownRight, the page frame's inside.
    void DrawFitted(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont, const TRect &cell,
                    int ownRight) const;
    // The dashed blue frame round a visible, selected field at its own
    // position, drawn with the canvas's brush.
    virtual void DrawSelected(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont) const;
    // The rectangle of a visible field at its own position, for hit tests on
    // the preview; the empty rectangle otherwise.
    virtual TRect GetDrawRect(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont) const;

    // The paper the report pages are drawn on, in 0.1 mm (empty while none
    // is known): a field at its own position keeps its whole text on it.
    static void SetPaper(QSize paper) { FPaper = paper; }

private:
    // The text as drawn: a leading ": " (an empty caption) is dropped.
    static QString DrawnText(const QString &text);
    // The rectangle the drawn text takes at the field's own position.
    TRect OwnRect(TCanvas &canvas, const QString &text, const TCanvasFont &defaultFont) const;
    // The field's own position in 0.1 mm for a text of the size `text`:
    // inside the paper.
    QPoint OwnPos(QSize text) const;

    static inline QSize FPaper;

    bool FVisible = false;
    QString FCaption;
    QString FName;
    bool FDefaultFont = true;
    bool FDefaultPos = true;
    std::int32_t FY = 0;
    std::int32_t FX = 0;
    TStreamFont FFont;
    bool FSelected = false;
};

// The four fields in the order TestField, DischargeField, WaterlevelField,
// AnalysisField, owned; the settings store creates them at start-up.
inline std::vector<std::unique_ptr<TUserField>> UserFields;

// Replaces UserFields by four fresh fields.
void CreateUserFields();
// Every field reads or writes its keys, in list order.
void ReadUserFields(const TIniFile &ini);
void WriteUserFields(TIniFile &ini);
