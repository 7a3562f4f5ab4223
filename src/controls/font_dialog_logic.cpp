/*
 * Holds the choice a font dialog edits and converts it from and to a QFont. Load fills the fields,
 * the dialog changes them directly or through SetSizeText, Check says whether they can be taken,
 * and Font builds the result. Size always comes from a valid entry or a clamped preset, while
 * SizeValid tells whether the last typed text was usable.
 */
#include "controls/font_dialog_logic.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "model/value_rules.h"

// Rounds inwards, as MaxSize does, so that a whole size never leaves the rule's range: a minimum
// of 6.5 would give 7.
int TFontDialogLogic::MinSize() { return int(std::ceil(ValueRule("font.size").Range.Min)); }

int TFontDialogLogic::MaxSize() { return int(std::floor(ValueRule("font.size").Range.Max)); }

TFontDialogLogic::TFontDialogLogic(QStringList families) : FFamilies(std::move(families)) {}

void TFontDialogLogic::Load(const QFont &font, TColor color)
{
    Family = font.family();
    const int at = static_cast<int>(FFamilies.indexOf(Family, 0));
    if (at < 0 && !Family.isEmpty()) {
        // The face keeps its place in the alphabetical list.
        const auto before = std::find_if(FFamilies.begin(), FFamilies.end(), [this](const QString &f) {
            // Finds the first face sorting after Family: Georgia goes before Times in Arial,
            // Courier, Times. When none does, the insertion is at the end.
            return QString::compare(f, Family, Qt::CaseInsensitive) > 0;
        });
        FFamilies.insert(before, Family);
    }
    Style = font.bold() ? (font.italic() ? BoldItalic : Bold) : (font.italic() ? Italic : Regular);
    int size = font.pointSize();
    if (size <= 0 && font.pointSizeF() > 0)
        size = static_cast<int>(std::lround(font.pointSizeF()));
    // A font sized in pixels reports −1 for both point sizes and so starts from 8.
    Size = std::clamp(size > 0 ? size : 8, MinSize(), MaxSize());
    SizeValid = true;
    Underline = font.underline();
    StrikeOut = font.strikeOut();
    Color = color;
}

QFont TFontDialogLogic::Font() const
{
    QFont font(Family);
    font.setPointSize(Size);
    font.setBold(Style == Bold || Style == BoldItalic);
    font.setItalic(Style == Italic || Style == BoldItalic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

int TFontDialogLogic::MatchFamily(const QString &typed) const
{
    // Every name starts with an empty string, so without this case empty text would pick the first
    // face.
    if (typed.isEmpty())
        return static_cast<int>(FFamilies.indexOf(Family));
    for (int i = 0; i < FFamilies.size(); ++i)
        if (FFamilies[i].startsWith(typed, Qt::CaseInsensitive))
            return i;
    return -1;
}

QStringList TFontDialogLogic::StyleNames()
{
    return {QCoreApplication::translate("TDlgFont", "Regular"), QCoreApplication::translate("TDlgFont", "Italic"),
            QCoreApplication::translate("TDlgFont", "Bold"), QCoreApplication::translate("TDlgFont", "Bold Italic")};
}

QList<int> TFontDialogLogic::StandardSizes()
{
    return {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
}

bool TFontDialogLogic::SetSizeText(const QString &text)
{
    bool ok = false;
    // Spaces around the number are accepted; "10.5" or blank text leaves ok false.
    const int size = text.trimmed().toInt(&ok);
    SizeValid = ok && size >= MinSize() && size <= MaxSize();
    if (SizeValid)
        Size = size;
    return SizeValid;
}

QString TFontDialogLogic::Check() const
{
    if (Family.isEmpty())
        return QCoreApplication::translate("TDlgFont", "Choose a font from the list.");
    if (!SizeValid)
        return QCoreApplication::translate("TDlgFont", "Size: enter a whole number of points from %1 to %2.")
            .arg(MinSize())
            .arg(MaxSize());
    return {};
}
