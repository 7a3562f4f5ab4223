#pragma once
// The controls bar: a vertical scroll box of collapsible panels. Each panel
// has a bold header with an open/closed picture and under it rows of a
// caption and one edit control (edit, edit that commits on Return, colour
// box, check box, combo box, drop-down list, button, edit with a button,
// edit with a text button). The owner fills the bar at run time, binds the
// rows to the objects they edit and listens to two events: a value changed
// and a button clicked. The bar knows nothing of the model.
//
// The widgets stay thin: control kinds, row lay-out, stored panel states
// and key navigation are the plain functions of vx_controlsbar_logic.h.
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controls/vx_controlsbar_logic.h"

class QLabel;
class QSplitter;
class TImageCollection;
class TIniFile;
class TVXControlsPanel;
class TVXCtrlRows;
class TVXCustomControlsBar;

// An edit that reports its value when Return is pressed or when it loses
// the focus, not at every key.
class TVXEnterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TVXEnterEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
    std::function<void(QObject *sender)> OnValueChanged;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Reports the value when the user changed the text since it was last
    // set or reported.
    void ReportEdited();
};

// A drop-down list of named colours with swatches: the standard and
// extended colours, then the web colours (see StandardColorList and
// WebColorList). A colour that is not in the list is added under its
// hexadecimal value so that it reads back unchanged. The names show in the
// language of the user interface and follow a switch of language.
class TVXColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TVXColorBox(QWidget *parent = nullptr);
    // The selected colour, clNone without a selection.
    TColor Selected() const;
    void SetSelected(TColor color);

protected:
    void changeEvent(QEvent *event) override;

private:
    void AddColor(const QString &name, TColor color);
};

// Item object of a row: the model object it edits (not owned).
using TItemObject = void *;

using TItemValueChangedEvent = std::function<void(TVXControlsPanel *panel, TItemObject changedObject)>;
using TItemButtonClicked = std::function<void(TItemObject changedObject, int tag)>;

class TVXCtrlRow {
public:
    explicit TVXCtrlRow(TVXCtrlRows *collection);
    virtual ~TVXCtrlRow();
    TVXCtrlRow(const TVXCtrlRow &) = delete;
    TVXCtrlRow &operator=(const TVXCtrlRow &) = delete;

    QLabel *CtrlLabel() const { return fCtrlLabel; }
    // The edit control; null until a control type is set.
    QWidget *Control() const { return fControl; }
    TVXControlsPanel *Panel() const;
    int Index() const;

    TControlType ControlType() const { return FControlType; }
    // Creates the control, or replaces it when its kind does not fit.
    void SetControlType(TControlType type);

    TItemObject ItemObject = nullptr;
    int Tag = 0;
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);

    // Values of the control; a control of another kind reads a neutral
    // value (false, clNone, -1, empty) and ignores writes.
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    TColor AsColor() const;
    void SetAsColor(TColor value);
    int AsItemIndex() const;
    void SetAsItemIndex(int value);
    QString AsString() const;
    void SetAsString(const QString &value);

    // Each makes the row visible, sets the control type, fills the value,
    // then sets the caption and gives label and control the hint.
    void SetupRow(TControlType type, const QString &caption, const QString &hint, bool value);
    void SetupRow(TControlType type, const QString &caption, const QString &hint, const QString &value);
    void SetupRow(TControlType type, const QString &caption, const QString &hint, const char *value)
    {
        SetupRow(type, caption, hint, QString::fromUtf8(value));
    }
    void SetupRow(TControlType type, const QString &caption, const QString &hint, TColor value);
    // Combo boxes: the items are replaced by itemList when one is given. A
    // drop-down list selects the text's index in the items, another combo
    // takes the text.
    void SetupRow(TControlType type, const QString &caption, const QString &hint, const QString &value,
                  const QStringList *itemList);
    // Combo boxes: the items become the strings in order.
    void SetupRow(TControlType type, const QString &caption, const QString &hint, const QString &value,
                  const std::vector<QString> &items);

    virtual void ItemValueChanged();
    virtual void ButtonClicked();

    // The user is typing into the row: its edit has the focus and took
    // keys since it got it (and since Return or a choice from the list).
    // Values the owner writes into such a row wait until the user leaves
    // it, so that the text, the cursor and the keys still to come stay as
    // typed; leaving the row shows the last value the owner wrote.
    bool Typing() const { return FTyping; }
    // The focus left the row's control (the bar tells it).
    void RowLeft();
    // Return or leaving the row: a text the user typed into an edit or an
    // editable combo box is handed over to the owner whole (an edit that
    // commits on Return does so itself). False when the row takes no typed
    // text this way.
    bool HandOverTyped();

protected:
    // The text button's dialog: edits AsString in a multi-line memo.
    virtual void EditText();

private:
    void CreateControl();
    void SetComboText(const QString &text);
    // Writes a text into the edit or combo box, or keeps it for later while
    // the user types into the row; true when written.
    bool WriteText(const QString &text);
    void ApplyDeferredText();
    // The control takes typed text (edits and editable combo boxes).
    bool TakesTypedText() const;
    // The edit whose typed text HandOverTyped hands over, or null.
    QLineEdit *TypedEdit() const;

    TVXCtrlRows *FCollection;
    QLabel *fCtrlLabel = nullptr;
    QWidget *fControl = nullptr;
    TControlType FControlType = TControlType::ctEdit;
    bool FHasType = false;
    bool FVisible = true;
    int FUpdating = 0; // values written by the row raise no event
    bool FTyping = false;
    std::optional<QString> FDeferredText; // written by the owner while typing
};

class TVXCtrlRows {
public:
    explicit TVXCtrlRows(TVXControlsPanel *panel) : FPanel(panel) {}
    TVXCtrlRow *Add();
    TVXCtrlRow *Insert(int index);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    TVXCtrlRow *GetItem(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
    TVXCtrlRow *Items(int index) const { return GetItem(index); }
    int IndexOf(const TVXCtrlRow *row) const;
    // Hides every row from firstIndex to the end.
    void HideAfter(int firstIndex);
    TVXControlsPanel *Panel() const { return FPanel; }

private:
    void Changed();
    TVXControlsPanel *FPanel;
    std::vector<std::unique_ptr<TVXCtrlRow>> FItems;
};

class TVXControlsPanel : public QObject {
    Q_OBJECT
public:
    explicit TVXControlsPanel(TVXCustomControlsBar *bar);
    ~TVXControlsPanel() override;

    TVXCustomControlsBar *Bar() const { return FBar; }
    QWidget *PanelBar() const { return fPanelBar; }
    QLabel *Header() const { return fHeader; }
    QLabel *OpenCloseImage() const { return fOpenCloseImage; }
    QWidget *PanelLabels() const { return fPanelLabels; }
    QWidget *PanelControls() const { return fPanelControls; }
    // The column the rows' controls stand in: the label column while the
    // rows are stacked, else the control column.
    QWidget *ControlColumn() const { return FStacked ? fPanelLabels : fPanelControls; }
    // Each control stands under its caption, across the whole panel: the
    // panel is narrower than the bar's StackBelowWidth.
    bool Stacked() const { return FStacked; }
    QSplitter *Splitter() const { return fSplitter; }

    TVXCtrlRows &CtrlRows() { return FCtrlRows; }
    const TVXCtrlRows &CtrlRows() const { return FCtrlRows; }
    int Tag = 0;
    bool Visible() const;
    void SetVisible(bool visible);
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool expanded);
    int ExpandedSize() const { return fExpandedSize; }
    // The header image index in force (open or closed), -1 when cleared.
    int ShownImageIndex() const { return FShownImage; }

    TItemValueChangedEvent OnValueChanged;
    TItemButtonClicked OnButtonClicked;
    // The focus left row `row` of the panel; called once the row shows the
    // owner's last value again (and after an edit that hands its text over
    // on leaving has reported). Unset, nothing is called.
    std::function<void(TVXControlsPanel *panel, int row)> OnRowLeft;

    void Toggle() { SetExpanded(!FExpanded); }
    virtual void SortControls();
    virtual void ConnectToObject(TItemObject object);
    virtual void ValueChanged(TItemObject object);
    virtual void ButtonClicked(TItemObject object, int tag);
    virtual TVXCtrlRow *GetRowOfObject(TItemObject object) const;
    virtual TVXCtrlRow *GetRowOfControl(const QWidget *control) const;

    static int Scale96(int length);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowImage(int index);
    void ApplyWidths();
    // The label column as wide as its widest shown label, leaving the
    // controls at least two fifths of the panel; a width the user dragged
    // stays. Stacks the rows, or puts them side by side again, as the
    // panel's width asks; true when that changed.
    bool FitLabelColumn();
    void SetStacked(bool stacked);
    // The width the captions have in the label column.
    int LabelTextWidth() const;
    // Whether every shown caption is as high as its lines in the label
    // column need.
    bool CaptionHeightsHold() const;
    int CollapsedHeight() const;

    TVXCustomControlsBar *FBar;
    QWidget *fPanelBar = nullptr;
    QLabel *fHeader = nullptr;
    QLabel *fOpenCloseImage = nullptr;
    QSplitter *fSplitter = nullptr;
    QWidget *fPanelLabels = nullptr;
    QWidget *fPanelControls = nullptr;
    TVXCtrlRows FCtrlRows;
    bool FExpanded = true;
    int fExpandedSize = 250;
    int FShownImage = -1;
    bool FUserSizedColumns = false;
    bool FRelayoutQueued = false;
    bool FStacked = false;
};

class TVXControlPanels {
public:
    explicit TVXControlPanels(TVXCustomControlsBar *bar) : FBar(bar) {}
    TVXControlsPanel *Add();
    TVXControlsPanel *Insert(int index);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    TVXControlsPanel *GetItem(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
    TVXControlsPanel *Items(int index) const { return GetItem(index); }

private:
    void Changed();
    TVXCustomControlsBar *FBar;
    std::vector<std::unique_ptr<TVXControlsPanel>> FItems;
};

class TVXCustomControlsBar : public QScrollArea {
    Q_OBJECT
public:
    explicit TVXCustomControlsBar(QWidget *parent = nullptr);
    ~TVXCustomControlsBar() override;

    TVXControlPanels &Panels() { return FPanels; }
    const TVXControlPanels &Panels() const { return FPanels; }
    // The widget inside the scroll area that holds the panel bars.
    QWidget *Content() const { return FContent; }

    // Not owned; the collection must outlive the bar. Set before the
    // panels are made (SetPanelImages): each panel shows the open or the
    // closed image left of its header.
    const TImageCollection *Images = nullptr;
    int ImageIndexOpen = -1;
    int ImageIndexClose = -1;
    int ImageIndexTextButton = -1;
    void SetPanelImages(const TImageCollection *images, int open, int closed)
    {
        Images = images;
        ImageIndexOpen = open;
        ImageIndexClose = closed;
    }
    int ControlSpacing;
    // The width the panels leave their controls when the labels take the
    // width they need; -1: the labels take at most three fifths of a panel.
    int ControlsMinWidth = -1;
    // Panels narrower than this stand each control under its caption, so
    // that a narrow bar cuts nothing and needs no sideways scrolling; 0:
    // caption and control always side by side.
    int StackBelowWidth = 0;

    virtual void ConnectToObject(TItemObject object);
    // Panel i is visible exactly when i < firstHidden.
    virtual void HideShowPanels(int firstHidden);
    // Stacks the panel bars in collection order.
    virtual void OrderPanels();
    virtual TVXControlsPanel *GetTaggedPanel(int tag) const;
    virtual TVXCtrlRow *GetRowOfObject(TItemObject object) const;
    virtual TVXCtrlRow *GetRowOfControl(const QWidget *control) const;

    // Expanded states of the panels with a non-zero tag in a section of a
    // settings file. The forms without a file use the user settings file;
    // saving writes it and raises EWriteError when it cannot.
    virtual void SaveToReg(TIniFile &ini, const QString &section) const;
    virtual void ReadFromReg(const TIniFile &ini, const QString &section);
    void SaveToReg(const QString &section) const;
    void ReadFromReg(const QString &section);

    static int Scale96(int length);

    // Used by rows and panels.
    void AttachPanelBar(QWidget *panelBar);
    void InstallRowKeyHandler(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool MoveFocus(QWidget *from, bool forward);
    // The row of a control in any panel, shown or not.
    TVXCtrlRow *RowOfControl(const QWidget *control) const;

    QWidget *FContent = nullptr;
    TVXControlPanels FPanels;
};

class TVXControlsbar : public TVXCustomControlsBar {
    Q_OBJECT
public:
    explicit TVXControlsbar(QWidget *parent = nullptr) : TVXCustomControlsBar(parent) {}
};
