#include "controls/vx_controlsbar_logic.h"

#include <QtCore/qnamespace.h>
#include <algorithm>
#include <cmath>

#include "platform/ini_file.h"

TControlKind ControlKindOf(TControlType type)
{
    switch (type) {
    case TControlType::ctEdit: return TControlKind::Edit;
    case TControlType::ctEditReturn: return TControlKind::EnterEdit;
    case TControlType::ctColorBox: return TControlKind::ColorBox;
    case TControlType::ctCheckBox: return TControlKind::CheckBox;
    case TControlType::ctCombo: return TControlKind::Combo;
    case TControlType::ctCombolist: return TControlKind::ComboList;
    case TControlType::ctButton: return TControlKind::Button;
    case TControlType::ctButtonedEdit:
    case TControlType::ctTextButton: return TControlKind::ButtonedEdit;
    }
    return TControlKind::Edit;
}

int IndexOfText(const QStringList &items, const QString &text)
{
    return static_cast<int>(items.indexOf(text));
}

TPanelLayout LayoutRows(const std::vector<TRowGeometryIn> &rows, int controlSpacing, int headerHeight,
                        int headerTop, int headerMarginsTopBottom)
{
    TPanelLayout result;
    result.Rows.resize(rows.size());
    int y = controlSpacing;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TRowGeometryIn &row = rows[i];
        TRowGeometryOut &out = result.Rows[i];
        out.TabOrder = static_cast<int>(i);
        if (!row.Visible)
            continue;
        int h = row.LabelHeight;
        int d = 0;
        if (row.HasControl) {
            d = row.ControlHeight - row.LabelHeight;
            h = std::max(h, row.ControlHeight);
        }
        // Floor, also for a label taller than its control.
        const int half = static_cast<int>(std::floor(d / 2.0));
        out.LabelTop = y + half;
        out.ControlTop = y;
        y += h + controlSpacing;
    }
    result.ExpandedSize = y + headerHeight + headerTop + headerMarginsTopBottom + controlSpacing;
    return result;
}

void WritePanelStates(TIniFile &ini, const QString &section, const std::vector<TPanelState> &panels)
{
    for (const TPanelState &p : panels) {
        if (p.Tag == 0)
            continue;
        ini.WriteString(section, QString::number(p.Tag), p.Expanded ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

std::optional<bool> ReadPanelState(const TIniFile &ini, const QString &section, int tag)
{
    if (tag == 0)
        return std::nullopt;
    const QString key = QString::number(tag);
    if (!ini.ValueExists(section, key))
        return std::nullopt;
    int value = 0;
    if (!TIniFile::IniTextToInt(ini.ReadString(section, key, QString()), value))
        return std::nullopt;
    return value == 1;
}

TRowKeyAction RowKeyAction(int key, bool shift, bool ctrl, bool alt, bool comboListOpen, bool isButtonedEdit)
{
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !shift && !ctrl && !alt && !comboListOpen)
        return key == Qt::Key_Down ? TRowKeyAction::FocusNext : TRowKeyAction::FocusPrevious;
    if (key == Qt::Key_F4 && isButtonedEdit)
        return TRowKeyAction::ClickRightButton;
    return TRowKeyAction::None;
}

const std::vector<TNamedColor> &StandardColorList()
{
    static const std::vector<TNamedColor> list = {
        {u"Black"_qs, clBlack},         {u"Maroon"_qs, clMaroon},     {u"Green"_qs, clGreen},
        {u"Olive"_qs, clOlive},         {u"Navy"_qs, clNavy},         {u"Purple"_qs, clPurple},
        {u"Teal"_qs, clTeal},           {u"Gray"_qs, clGray},         {u"Silver"_qs, clSilver},
        {u"Red"_qs, clRed},             {u"Lime"_qs, clLime},         {u"Yellow"_qs, clYellow},
        {u"Blue"_qs, clBlue},           {u"Fuchsia"_qs, clFuchsia},   {u"Aqua"_qs, clAqua},
        {u"White"_qs, clWhite},         {u"MoneyGreen"_qs, clMoneyGreen}, {u"SkyBlue"_qs, clSkyBlue},
        {u"Cream"_qs, clCream},         {u"MedGray"_qs, clMedGray},
    };
    return list;
}

const std::vector<TNamedColor> &WebColorList()
{
    static const std::vector<TNamedColor> list = {
    {u"AliceBlue"_qs, RGB(240, 248, 255)},
    {u"AntiqueWhite"_qs, RGB(250, 235, 215)},
    {u"Aqua"_qs, RGB(0, 255, 255)},
    {u"Aquamarine"_qs, RGB(127, 255, 212)},
    {u"Azure"_qs, RGB(240, 255, 255)},
    {u"Beige"_qs, RGB(245, 245, 220)},
    {u"Bisque"_qs, RGB(255, 228, 196)},
    {u"Black"_qs, RGB(0, 0, 0)},
    {u"BlanchedAlmond"_qs, RGB(255, 235, 205)},
    {u"Blue"_qs, RGB(0, 0, 255)},
    {u"BlueViolet"_qs, RGB(138, 43, 226)},
    {u"Brown"_qs, RGB(165, 42, 42)},
    {u"BurlyWood"_qs, RGB(222, 184, 135)},
    {u"CadetBlue"_qs, RGB(95, 158, 160)},
    {u"Chartreuse"_qs, RGB(127, 255, 0)},
    {u"Chocolate"_qs, RGB(210, 105, 30)},
    {u"Coral"_qs, RGB(255, 127, 80)},
    {u"CornflowerBlue"_qs, RGB(100, 149, 237)},
    {u"Cornsilk"_qs, RGB(255, 248, 220)},
    {u"Crimson"_qs, RGB(220, 20, 60)},
    {u"Cyan"_qs, RGB(0, 255, 255)},
    {u"DarkBlue"_qs, RGB(0, 0, 139)},
    {u"DarkCyan"_qs, RGB(0, 139, 139)},
    {u"DarkGoldenrod"_qs, RGB(184, 134, 11)},
    {u"DarkGray"_qs, RGB(169, 169, 169)},
    {u"DarkGreen"_qs, RGB(0, 100, 0)},
    {u"DarkKhaki"_qs, RGB(189, 183, 107)},
    {u"DarkMagenta"_qs, RGB(139, 0, 139)},
    {u"DarkOliveGreen"_qs, RGB(85, 107, 47)},
    {u"DarkOrange"_qs, RGB(255, 140, 0)},
    {u"DarkOrchid"_qs, RGB(153, 50, 204)},
    {u"DarkRed"_qs, RGB(139, 0, 0)},
    {u"DarkSalmon"_qs, RGB(233, 150, 122)},
    {u"DarkSeaGreen"_qs, RGB(143, 188, 143)},
    {u"DarkSlateBlue"_qs, RGB(72, 61, 139)},
    {u"DarkSlateGray"_qs, RGB(47, 79, 79)},
    {u"DarkTurquoise"_qs, RGB(0, 206, 209)},
    {u"DarkViolet"_qs, RGB(148, 0, 211)},
    {u"DeepPink"_qs, RGB(255, 20, 147)},
    {u"DeepSkyBlue"_qs, RGB(0, 191, 255)},
    {u"DimGray"_qs, RGB(105, 105, 105)},
    {u"DodgerBlue"_qs, RGB(30, 144, 255)},
    {u"FireBrick"_qs, RGB(178, 34, 34)},
    {u"FloralWhite"_qs, RGB(255, 250, 240)},
    {u"ForestGreen"_qs, RGB(34, 139, 34)},
    {u"Fuchsia"_qs, RGB(255, 0, 255)},
    {u"Gainsboro"_qs, RGB(220, 220, 220)},
    {u"GhostWhite"_qs, RGB(248, 248, 255)},
    {u"Gold"_qs, RGB(255, 215, 0)},
    {u"Goldenrod"_qs, RGB(218, 165, 32)},
    {u"Gray"_qs, RGB(128, 128, 128)},
    {u"Green"_qs, RGB(0, 128, 0)},
    {u"GreenYellow"_qs, RGB(173, 255, 47)},
    {u"Honeydew"_qs, RGB(240, 255, 240)},
    {u"HotPink"_qs, RGB(255, 105, 180)},
    {u"IndianRed"_qs, RGB(205, 92, 92)},
    {u"Indigo"_qs, RGB(75, 0, 130)},
    {u"Ivory"_qs, RGB(255, 255, 240)},
    {u"Khaki"_qs, RGB(240, 230, 140)},
    {u"Lavender"_qs, RGB(230, 230, 250)},
    {u"LavenderBlush"_qs, RGB(255, 240, 245)},
    {u"LawnGreen"_qs, RGB(124, 252, 0)},
    {u"LemonChiffon"_qs, RGB(255, 250, 205)},
    {u"LightBlue"_qs, RGB(173, 216, 230)},
    {u"LightCoral"_qs, RGB(240, 128, 128)},
    {u"LightCyan"_qs, RGB(224, 255, 255)},
    {u"LightGoldenrodYellow"_qs, RGB(250, 250, 210)},
    {u"LightGray"_qs, RGB(211, 211, 211)},
    {u"LightGreen"_qs, RGB(144, 238, 144)},
    {u"LightPink"_qs, RGB(255, 182, 193)},
    {u"LightSalmon"_qs, RGB(255, 160, 122)},
    {u"LightSeaGreen"_qs, RGB(32, 178, 170)},
    {u"LightSkyBlue"_qs, RGB(135, 206, 250)},
    {u"LightSlateGray"_qs, RGB(119, 136, 153)},
    {u"LightSteelBlue"_qs, RGB(176, 196, 222)},
    {u"LightYellow"_qs, RGB(255, 255, 224)},
    {u"Lime"_qs, RGB(0, 255, 0)},
    {u"LimeGreen"_qs, RGB(50, 205, 50)},
    {u"Linen"_qs, RGB(250, 240, 230)},
    {u"Magenta"_qs, RGB(255, 0, 255)},
    {u"Maroon"_qs, RGB(128, 0, 0)},
    {u"MediumAquamarine"_qs, RGB(102, 205, 170)},
    {u"MediumBlue"_qs, RGB(0, 0, 205)},
    {u"MediumOrchid"_qs, RGB(186, 85, 211)},
    {u"MediumPurple"_qs, RGB(147, 112, 219)},
    {u"MediumSeaGreen"_qs, RGB(60, 179, 113)},
    {u"MediumSlateBlue"_qs, RGB(123, 104, 238)},
    {u"MediumSpringGreen"_qs, RGB(0, 250, 154)},
    {u"MediumTurquoise"_qs, RGB(72, 209, 204)},
    {u"MediumVioletRed"_qs, RGB(199, 21, 133)},
    {u"MidnightBlue"_qs, RGB(25, 25, 112)},
    {u"MintCream"_qs, RGB(245, 255, 250)},
    {u"MistyRose"_qs, RGB(255, 228, 225)},
    {u"Moccasin"_qs, RGB(255, 228, 181)},
    {u"NavajoWhite"_qs, RGB(255, 222, 173)},
    {u"Navy"_qs, RGB(0, 0, 128)},
    {u"OldLace"_qs, RGB(253, 245, 230)},
    {u"Olive"_qs, RGB(128, 128, 0)},
    {u"OliveDrab"_qs, RGB(107, 142, 35)},
    {u"Orange"_qs, RGB(255, 165, 0)},
    {u"OrangeRed"_qs, RGB(255, 69, 0)},
    {u"Orchid"_qs, RGB(218, 112, 214)},
    {u"PaleGoldenrod"_qs, RGB(238, 232, 170)},
    {u"PaleGreen"_qs, RGB(152, 251, 152)},
    {u"PaleTurquoise"_qs, RGB(175, 238, 238)},
    {u"PaleVioletRed"_qs, RGB(219, 112, 147)},
    {u"PapayaWhip"_qs, RGB(255, 239, 213)},
    {u"PeachPuff"_qs, RGB(255, 218, 185)},
    {u"Peru"_qs, RGB(205, 133, 63)},
    {u"Pink"_qs, RGB(255, 192, 203)},
    {u"Plum"_qs, RGB(221, 160, 221)},
    {u"PowderBlue"_qs, RGB(176, 224, 230)},
    {u"Purple"_qs, RGB(128, 0, 128)},
    {u"Red"_qs, RGB(255, 0, 0)},
    {u"RosyBrown"_qs, RGB(188, 143, 143)},
    {u"RoyalBlue"_qs, RGB(65, 105, 225)},
    {u"SaddleBrown"_qs, RGB(139, 69, 19)},
    {u"Salmon"_qs, RGB(250, 128, 114)},
    {u"SandyBrown"_qs, RGB(244, 164, 96)},
    {u"SeaGreen"_qs, RGB(46, 139, 87)},
    {u"Seashell"_qs, RGB(255, 245, 238)},
    {u"Sienna"_qs, RGB(160, 82, 45)},
    {u"Silver"_qs, RGB(192, 192, 192)},
    {u"SkyBlue"_qs, RGB(135, 206, 235)},
    {u"SlateBlue"_qs, RGB(106, 90, 205)},
    {u"SlateGray"_qs, RGB(112, 128, 144)},
    {u"Snow"_qs, RGB(255, 250, 250)},
    {u"SpringGreen"_qs, RGB(0, 255, 127)},
    {u"SteelBlue"_qs, RGB(70, 130, 180)},
    {u"Tan"_qs, RGB(210, 180, 140)},
    {u"Teal"_qs, RGB(0, 128, 128)},
    {u"Thistle"_qs, RGB(216, 191, 216)},
    {u"Tomato"_qs, RGB(255, 99, 71)},
    {u"Turquoise"_qs, RGB(64, 224, 208)},
    {u"Violet"_qs, RGB(238, 130, 238)},
    {u"Wheat"_qs, RGB(245, 222, 179)},
    {u"White"_qs, RGB(255, 255, 255)},
    {u"WhiteSmoke"_qs, RGB(245, 245, 245)},
    {u"Yellow"_qs, RGB(255, 255, 0)},
    {u"YellowGreen"_qs, RGB(154, 205, 50)},
    };
    return list;
}

QString MemoTextToRowText(const QString &memoText)
{
    QString text = memoText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}
