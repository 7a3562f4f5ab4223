#pragma once
// The parts of the controls bar that need no widgets: the row control types
// and the kind of control each needs, the lay-out of a panel's rows, the
// expanded states of panels in the settings file, the row key navigation
// and the colour list of colour-box rows.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/color.h"

class TIniFile;

enum class TControlType {
    ctEdit,
    ctEditReturn,
    ctColorBox,
    ctCheckBox,
    ctCombo,
    ctCombolist,
    ctButton,
    ctButtonedEdit,
    ctTextButton,
};

// The widget class a control type needs. A row keeps its control when the
// new type needs the same kind.
enum class TControlKind { Edit, EnterEdit, ColorBox, CheckBox, Combo, ComboList, Button, ButtonedEdit };

TControlKind ControlKindOf(TControlType type);

// Index of text in items (exact, case-sensitive match), -1 when absent; the
// item a drop-down-list row selects for a text.
int IndexOfText(const QStringList &items, const QString &text);

// ---------------------------------------------------------------------------
// Row lay-out. Lengths are pixels at the screen's scale; the rules are given
// for 96 dpi and scaled by the caller.
struct TRowGeometryIn {
    bool Visible = true;
    bool HasControl = false;
    int LabelHeight = 0;
    int ControlHeight = 0;
};

struct TRowGeometryOut {
    int LabelTop = 0;
    int ControlTop = 0;
    int TabOrder = 0; // the row's index, for hidden rows too
};

struct TPanelLayout {
    std::vector<TRowGeometryOut> Rows;
    int ExpandedSize = 0;
};

// Rows stand one under the other with spacing above the first and between
// rows; each row is as high as the taller of label and control, and the
// label is centred on the control (rounded up). Stacked (a panel too narrow
// for caption and control side by side), the control stands under its
// caption and the row is as high as both. The expanded size adds the
// header's height, its top and its top and bottom margins and one more
// spacing.
TPanelLayout LayoutRows(const std::vector<TRowGeometryIn> &rows, int controlSpacing, int headerHeight,
                        int headerTop, int headerMarginsTopBottom, bool stacked = false);

// ---------------------------------------------------------------------------
// Expanded states of panels, one value per panel with a non-zero tag: the
// name is the tag in decimal, the value "1" (expanded) or "0" (collapsed).
struct TPanelState {
    int Tag = 0;
    bool Expanded = true;
};

void WritePanelStates(TIniFile &ini, const QString &section, const std::vector<TPanelState> &panels);

// The stored state of a panel: true for the value 1, false for any other
// integer, nothing when the panel has tag 0, has no value or its value is
// not an integer (a hand-edited file must not stop the window from opening).
std::optional<bool> ReadPanelState(const TIniFile &ini, const QString &section, int tag);

// ---------------------------------------------------------------------------
// Arrow keys and F4 in the row controls.
enum class TRowKeyAction { None, FocusPrevious, FocusNext, ClickRightButton };

// Up and Down without Shift, Ctrl or Alt move to the previous or next row
// unless a combo box's list is open; F4 in a buttoned edit clicks its right
// button.
TRowKeyAction RowKeyAction(int key, bool shift, bool ctrl, bool alt, bool comboListOpen, bool isButtonedEdit);

// ---------------------------------------------------------------------------
// Colours of colour-box rows.
struct TNamedColor {
    QString Name;
    TColor Color;
};

// The 16 standard colours and the 4 extended colours under their names
// without the "cl" prefix, in the class library's order, then the named web
// colours. The web colours are the SVG/CSS colour keywords in alphabetical
// order, written in CamelCase, without the "grey" spellings that repeat
// the "gray" ones (140 colours). The names are the English ones; the colour
// box shows them translated (context "TVXColorBox").
const std::vector<TNamedColor> &StandardColorList();
const std::vector<TNamedColor> &WebColorList();

// ---------------------------------------------------------------------------
// The text dialog's memo gives its lines joined by "\n"; the row receives
// them joined by CR LF.
QString MemoTextToRowText(const QString &memoText);
