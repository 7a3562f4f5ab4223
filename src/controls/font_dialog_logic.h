#pragma once
// The state behind the font dialog: face, style, size, underline,
// strike-out and text colour, with the lists the dialog offers. The style
// is one of the four a stored font can hold (regular, italic, bold, bold
// italic), so what the dialog shows is what the font keeps.
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/color.h"

class TFontDialogLogic {
public:
    enum TStyle { Regular, Italic, Bold, BoldItalic };
    // Sizes a font may have, in points: the range of the rule of a font's
    // size, which the settings file keeps too.
    static int MinSize();
    static int MaxSize();

    // The faces offered, as the font database lists them.
    explicit TFontDialogLogic(QStringList families);

    // Presets the choice from a font and its colour. A face that is not
    // installed joins the list, so OK without another choice keeps it.
    void Load(const QFont &font, TColor color);
    // The choice as a drawing font (face, size in points, style, underline,
    // strike-out); the colour is Color.
    QFont Font() const;

    const QStringList &Families() const { return FFamilies; }
    // The position in Families of the first face that starts with typed
    // (case ignored), or of the chosen face when typed is empty; −1 when none.
    int MatchFamily(const QString &typed) const;
    // The names of the four styles, in TStyle order, in the user's language.
    static QStringList StyleNames();
    // The sizes the list offers.
    static QList<int> StandardSizes();

    // Takes a typed size: true and Size set for a whole number from MinSize
    // to MaxSize; false otherwise, Size unchanged and SizeValid false until
    // a valid size is given.
    bool SetSizeText(const QString &text);
    // Empty when the choice can be taken; else the message that names what
    // to mend.
    QString Check() const;

    QString Family;
    TStyle Style = Regular;
    int Size = 8;
    bool SizeValid = true;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clBlack;

private:
    QStringList FFamilies;
};
