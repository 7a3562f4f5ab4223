/*
 * Holds the decisions of the controls bar that need no widget: which kind of control a row type
 * gets, where the rows of a panel stand, what a key press in a row does, how open and closed
 * panels are stored, and the colours and line ends the rows use. Each function works from its
 * arguments alone, so they can be called in any order, and a result reaches the caller as a return
 * value, apart from the panel states written to the ini object. Writing and reading those states
 * agree on one key format, and the two colour lists are constant tables built once.
 */
#include "controls/vx_controlsbar_logic.h"

#include <QCoreApplication>
#include <QtCore/qnamespace.h>
#include <algorithm>
#include <cmath>

#include "platform/ini_file.h"

// Several row types may share one kind of control, so the kind cannot be turned back into the
// type. Code that must tell such types apart has to look at the type itself.
TControlKind ControlKindOf(TControlType type)
{
    // There is no default branch, so a compiler that checks enum switches can warn when a new
    // control type is added without a kind here.
    switch (type) {
    case TControlType::ctEdit: return TControlKind::Edit;
    case TControlType::ctEditReturn: return TControlKind::EnterEdit;
    case TControlType::ctColorBox: return TControlKind::ColorBox;
    case TControlType::ctCheckBox: return TControlKind::CheckBox;
    case TControlType::ctCombo: return TControlKind::Combo;
    case TControlType::ctCombolist: return TControlKind::ComboList;
    case TControlType::ctButton: return TControlKind::Button;
    // Both types get the same kind of control, an edit with a button. RowKeyAction is told about
    // such edits by its isButtonedEdit argument.
    case TControlType::ctButtonedEdit:
    case TControlType::ctTextButton: return TControlKind::ButtonedEdit;
    }
    // Reached only by a value that is none of the cases above, such as a number cast to the enum;
    // such a row gets a plain edit instead of leaving the function without a result.
    return TControlKind::Edit;
}

// The match is exact and case-sensitive, and the first of several equal items wins: in the items
// a, b, a the text a gives 0, while A gives -1. An empty list gives -1 too, which a combo box
// takes as no selection.
int IndexOfText(const QStringList &items, const QString &text)
{
    // The list's index type is wider than int in Qt 6, hence the cast.
    return static_cast<int>(items.indexOf(text));
}

// Runs down the rows once with y as the top of the next free row, and returns the tops of each
// label and control together with the height of the open panel. The tops count from the upper edge
// of the row area, without the header; only ExpandedSize includes the header. All lengths must be
// in the same unit, since they are simply added.
TPanelLayout LayoutRows(const std::vector<TRowGeometryIn> &rows, int controlSpacing, int headerHeight,
                        int headerTop, int headerMarginsTopBottom, bool stacked)
{
    TPanelLayout result;
    // One output for each input, hidden rows included, so that the caller can match results to
    // rows by index.
    result.Rows.resize(rows.size());
    // Leaves one spacing above the first visible row.
    int y = controlSpacing;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TRowGeometryIn &row = rows[i];
        TRowGeometryOut &out = result.Rows[i];
        // Set before the test for visibility, so hidden rows keep their number too and the tab
        // order follows the row order whichever rows are shown.
        out.TabOrder = static_cast<int>(i);
        // A hidden row takes no height and no spacing, so the next visible row moves up into its
        // place. Its tops keep the defaults of the output type and do not describe a real
        // position.
        if (!row.Visible)
            continue;
        // The control begins directly under its caption with no spacing between. With spacing 4, a
        // label of 15 and a control of 21, the first row has its label at 4 and its control at 19,
        // and the next row starts at 44.
        if (stacked) {
            out.LabelTop = y;
            out.ControlTop = y + row.LabelHeight;
            // Without a control only the caption's height counts. ControlTop is still set in that
            // case, but no room is kept for it.
            y += row.LabelHeight + (row.HasControl ? row.ControlHeight : 0) + controlSpacing;
            continue;
        }
        // Starting values for a row without a control: the row is as high as its label, and a
        // difference of 0 puts the label at y.
        int h = row.LabelHeight;
        int d = 0;
        if (row.HasControl) {
            // Positive when the control is the taller one, negative when the caption is. The sign
            // decides below which of the two is moved down.
            d = row.ControlHeight - row.LabelHeight;
            h = std::max(h, row.ControlHeight);
        }
        // The shorter of label and control is centred on the taller one, and
        // both stay inside the row: a caption wrapped onto more lines than
        // its control is high does not reach up into the row above.
        const int half = static_cast<int>(std::floor(std::abs(d) / 2.0));
        // The absolute difference is halved, so both directions round down alike. At y 4, a label
        // of 15 and a control of 21 give a half of 3: label at 7, control at 4. A wrapped caption
        // of 45 beside the same control gives a half of 12: label at 4, control at 16. With an odd
        // difference the spare pixel falls below the shorter one.
        out.LabelTop = d >= 0 ? y + half : y;
        out.ControlTop = d >= 0 ? y : y + half;
        // Moves on by the taller of the two, so neither can reach into the next row. In the
        // examples above y goes from 4 to 29, or to 53 with the wrapped caption.
        y += h + controlSpacing;
    }
    // y already contains the spacing after the last visible row, so the panel ends with two
    // spacings. One row ending at y 29 with spacing 4, header height 20, header top 2 and margins
    // 6 gives 61. With no visible row y is still the first spacing, and the result is the header's
    // share plus two spacings.
    result.ExpandedSize = y + headerHeight + headerTop + headerMarginsTopBottom + controlSpacing;
    return result;
}

// Stores one entry per panel, with the tag in decimal as key and 1 for open or 0 for closed. The
// tag is the only link between a panel and its entry, so tags must be unique within a section and
// stay the same from run to run; the order of the panels does not matter.
void WritePanelStates(TIniFile &ini, const QString &section, const std::vector<TPanelState> &panels)
{
    for (const TPanelState &p : panels) {
        // Tag 0 is the default of a panel and means that it has no identity of its own. All such
        // panels would share the key 0, so they are not stored.
        if (p.Tag == 0)
            continue;
        ini.WriteString(section, QString::number(p.Tag), p.Expanded ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// An empty result means that nothing usable is stored, which is different from a stored closed
// state. The caller can then leave the panel as it is instead of closing it.
std::optional<bool> ReadPanelState(const TIniFile &ini, const QString &section, int tag)
{
    // Mirrors WritePanelStates, which stores nothing for tag 0; an entry with the key 0 in the
    // file is ignored.
    if (tag == 0)
        return std::nullopt;
    const QString key = QString::number(tag);
    // Asks for the key first, so that a missing entry is not mixed up with one that has an empty
    // text.
    if (!ini.ValueExists(section, key))
        return std::nullopt;
    int value = 0;
    // Text that does not convert to a number counts as no stored state rather than as closed.
    if (!TIniFile::IniTextToInt(ini.ReadString(section, key, QString()), value))
        return std::nullopt;
    // Only 1 means open. Any other number, such as 0, 2 or -1, reads as closed.
    return value == 1;
}

// Only decides; the caller moves the focus or clicks the button. None means that the row has no
// use for the key, so the control can handle it as usual.
TRowKeyAction RowKeyAction(int key, bool shift, bool ctrl, bool alt, bool comboListOpen, bool isButtonedEdit)
{
    // Arrow keys move between rows only when pressed alone. With Shift, Ctrl or Alt they stay with
    // the control, which may use them itself, as a combo box does with Alt and Down to open its
    // list. While that list is open the arrows must move within it, or the user could not choose
    // an item by keyboard.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !shift && !ctrl && !alt && !comboListOpen)
        return key == Qt::Key_Down ? TRowKeyAction::FocusNext : TRowKeyAction::FocusPrevious;
    // Applies only to edits with a button. In other controls F4 keeps its own meaning, such as
    // opening the list of a combo box.
    if (key == Qt::Key_F4 && isButtonedEdit)
        return TRowKeyAction::ClickRightButton;
    return TRowKeyAction::None;
}

// The names are stored in English and serve as source texts for translation. Whoever shows one
// must translate it in the context TVXColorBox, as the entries are marked under that context.
const std::vector<TNamedColor> &StandardColorList()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. QT_TRANSLATE_NOOP only marks the name for the translation tools and gives back the
    // same literal, so a later change of language needs no new list.
    static const std::vector<TNamedColor> list = {
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Black")), clBlack},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Maroon")), clMaroon},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Green")), clGreen},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Olive")), clOlive},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Navy")), clNavy},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Purple")), clPurple},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Teal")), clTeal},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Gray")), clGray},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Silver")), clSilver},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Red")), clRed},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Lime")), clLime},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Yellow")), clYellow},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Blue")), clBlue},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Fuchsia")), clFuchsia},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Aqua")), clAqua},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "White")), clWhite},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MoneyGreen")), clMoneyGreen},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "SkyBlue")), clSkyBlue},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Cream")), clCream},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MedGray")), clMedGray},
    };
    return list;
}

// Sorted by English name. Neither names nor values are unique: Aqua and Cyan are both 0, 255, 255,
// as Fuchsia and Magenta are both 255, 0, 255, and names such as Black or SkyBlue are in the
// standard list as well. A search by value therefore finds the first of several names, and a name
// alone does not say which list it came from.
const std::vector<TNamedColor> &WebColorList()
{
    // The three numbers are red, green and blue, each from 0 to 255. A new entry needs the same
    // translation context as the others, or its name will not be found among the translations of
    // the colour box.
    static const std::vector<TNamedColor> list = {
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "AliceBlue")), RGB(240, 248, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "AntiqueWhite")), RGB(250, 235, 215)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Aqua")), RGB(0, 255, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Aquamarine")), RGB(127, 255, 212)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Azure")), RGB(240, 255, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Beige")), RGB(245, 245, 220)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Bisque")), RGB(255, 228, 196)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Black")), RGB(0, 0, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "BlanchedAlmond")), RGB(255, 235, 205)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Blue")), RGB(0, 0, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "BlueViolet")), RGB(138, 43, 226)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Brown")), RGB(165, 42, 42)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "BurlyWood")), RGB(222, 184, 135)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "CadetBlue")), RGB(95, 158, 160)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Chartreuse")), RGB(127, 255, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Chocolate")), RGB(210, 105, 30)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Coral")), RGB(255, 127, 80)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "CornflowerBlue")), RGB(100, 149, 237)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Cornsilk")), RGB(255, 248, 220)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Crimson")), RGB(220, 20, 60)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Cyan")), RGB(0, 255, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkBlue")), RGB(0, 0, 139)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkCyan")), RGB(0, 139, 139)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkGoldenrod")), RGB(184, 134, 11)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkGray")), RGB(169, 169, 169)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkGreen")), RGB(0, 100, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkKhaki")), RGB(189, 183, 107)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkMagenta")), RGB(139, 0, 139)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkOliveGreen")), RGB(85, 107, 47)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkOrange")), RGB(255, 140, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkOrchid")), RGB(153, 50, 204)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkRed")), RGB(139, 0, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkSalmon")), RGB(233, 150, 122)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkSeaGreen")), RGB(143, 188, 143)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkSlateBlue")), RGB(72, 61, 139)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkSlateGray")), RGB(47, 79, 79)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkTurquoise")), RGB(0, 206, 209)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DarkViolet")), RGB(148, 0, 211)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DeepPink")), RGB(255, 20, 147)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DeepSkyBlue")), RGB(0, 191, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DimGray")), RGB(105, 105, 105)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "DodgerBlue")), RGB(30, 144, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "FireBrick")), RGB(178, 34, 34)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "FloralWhite")), RGB(255, 250, 240)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "ForestGreen")), RGB(34, 139, 34)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Fuchsia")), RGB(255, 0, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Gainsboro")), RGB(220, 220, 220)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "GhostWhite")), RGB(248, 248, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Gold")), RGB(255, 215, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Goldenrod")), RGB(218, 165, 32)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Gray")), RGB(128, 128, 128)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Green")), RGB(0, 128, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "GreenYellow")), RGB(173, 255, 47)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Honeydew")), RGB(240, 255, 240)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "HotPink")), RGB(255, 105, 180)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "IndianRed")), RGB(205, 92, 92)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Indigo")), RGB(75, 0, 130)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Ivory")), RGB(255, 255, 240)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Khaki")), RGB(240, 230, 140)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Lavender")), RGB(230, 230, 250)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LavenderBlush")), RGB(255, 240, 245)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LawnGreen")), RGB(124, 252, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LemonChiffon")), RGB(255, 250, 205)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightBlue")), RGB(173, 216, 230)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightCoral")), RGB(240, 128, 128)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightCyan")), RGB(224, 255, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightGoldenrodYellow")), RGB(250, 250, 210)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightGray")), RGB(211, 211, 211)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightGreen")), RGB(144, 238, 144)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightPink")), RGB(255, 182, 193)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightSalmon")), RGB(255, 160, 122)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightSeaGreen")), RGB(32, 178, 170)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightSkyBlue")), RGB(135, 206, 250)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightSlateGray")), RGB(119, 136, 153)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightSteelBlue")), RGB(176, 196, 222)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LightYellow")), RGB(255, 255, 224)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Lime")), RGB(0, 255, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "LimeGreen")), RGB(50, 205, 50)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Linen")), RGB(250, 240, 230)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Magenta")), RGB(255, 0, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Maroon")), RGB(128, 0, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MediumAquamarine")), RGB(102, 205, 170)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MediumBlue")), RGB(0, 0, 205)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MediumOrchid")), RGB(186, 85, 211)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MediumPurple")), RGB(147, 112, 219)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MediumSeaGreen")), RGB(60, 179, 113)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MediumSlateBlue")), RGB(123, 104, 238)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MediumSpringGreen")), RGB(0, 250, 154)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MediumTurquoise")), RGB(72, 209, 204)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MediumVioletRed")), RGB(199, 21, 133)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MidnightBlue")), RGB(25, 25, 112)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MintCream")), RGB(245, 255, 250)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "MistyRose")), RGB(255, 228, 225)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Moccasin")), RGB(255, 228, 181)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "NavajoWhite")), RGB(255, 222, 173)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Navy")), RGB(0, 0, 128)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "OldLace")), RGB(253, 245, 230)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Olive")), RGB(128, 128, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "OliveDrab")), RGB(107, 142, 35)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Orange")), RGB(255, 165, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "OrangeRed")), RGB(255, 69, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Orchid")), RGB(218, 112, 214)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "PaleGoldenrod")), RGB(238, 232, 170)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "PaleGreen")), RGB(152, 251, 152)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "PaleTurquoise")), RGB(175, 238, 238)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "PaleVioletRed")), RGB(219, 112, 147)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "PapayaWhip")), RGB(255, 239, 213)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "PeachPuff")), RGB(255, 218, 185)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Peru")), RGB(205, 133, 63)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Pink")), RGB(255, 192, 203)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Plum")), RGB(221, 160, 221)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "PowderBlue")), RGB(176, 224, 230)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Purple")), RGB(128, 0, 128)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Red")), RGB(255, 0, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "RosyBrown")), RGB(188, 143, 143)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "RoyalBlue")), RGB(65, 105, 225)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "SaddleBrown")), RGB(139, 69, 19)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Salmon")), RGB(250, 128, 114)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "SandyBrown")), RGB(244, 164, 96)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "SeaGreen")), RGB(46, 139, 87)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Seashell")), RGB(255, 245, 238)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Sienna")), RGB(160, 82, 45)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Silver")), RGB(192, 192, 192)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "SkyBlue")), RGB(135, 206, 235)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "SlateBlue")), RGB(106, 90, 205)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "SlateGray")), RGB(112, 128, 144)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Snow")), RGB(255, 250, 250)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "SpringGreen")), RGB(0, 255, 127)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "SteelBlue")), RGB(70, 130, 180)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Tan")), RGB(210, 180, 140)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Teal")), RGB(0, 128, 128)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Thistle")), RGB(216, 191, 216)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Tomato")), RGB(255, 99, 71)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Turquoise")), RGB(64, 224, 208)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Violet")), RGB(238, 130, 238)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Wheat")), RGB(245, 222, 179)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "White")), RGB(255, 255, 255)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "WhiteSmoke")), RGB(245, 245, 245)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "Yellow")), RGB(255, 255, 0)},
        {QStringLiteral(QT_TRANSLATE_NOOP("TVXColorBox", "YellowGreen")), RGB(154, 205, 50)},
    };
    return list;
}

// Gives every line feed a carriage return, whether the memo text had plain line feeds, pairs or a
// mixture. Text that already has only pairs comes back unchanged, so converting twice does no
// harm; empty text stays empty. A carriage return without a line feed after it is left alone.
QString MemoTextToRowText(const QString &memoText)
{
    QString text = memoText;
    // Existing pairs are reduced to single line feeds first. Without this step the next one would
    // turn a pair into two carriage returns and a line feed.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // By now no line feed belongs to a pair, so each can be expanded. A text of a, pair, b, line
    // feed, c has become a, line feed, b, line feed, c and ends up with a pair in both places.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}
