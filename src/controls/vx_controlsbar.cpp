#include "controls/vx_controlsbar.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "controls/caption_label.h"
#include "controls/dlg_edit_text.h"
#include "controls/gui_helpers.h"
#include "controls/vx_buttoned_edit.h"
#include "controls/wheel_guard.h"
#include "model/nonvis_module.h"
#include "model/preferences.h"
#include "platform/exceptions.h"
#include "platform/ini_file.h"
#include "platform/prompts.h"

namespace {

// The control has the focus of its window: also while a message that just
// closed leaves the window inactive, the user is typing in it.
bool HoldsFocus(const QWidget *control)
{
    return control->hasFocus() || control->window()->focusWidget() == control;
}

} // namespace

namespace {

// Header margins (the header is aligned to the top with margins).
constexpr int HeaderMarginLeft = 30; // at 96 dpi, room for the image
constexpr int HeaderMargin = 3;
constexpr int ButtonHeight = 21;
constexpr int LabelLeft = 8;
constexpr int ControlLeft = 4;
constexpr int LabelRightSpace = 6;   // at 96 dpi
constexpr int ControlRightSpace = 4; // at 96 dpi
constexpr int InitialPanelHeight = 250;

// Guards a row's own value writes so that they raise no event.
class TUpdating {
public:
    explicit TUpdating(int &counter) : FCounter(counter) { ++FCounter; }
    ~TUpdating() { --FCounter; }
    TUpdating(const TUpdating &) = delete;
    TUpdating &operator=(const TUpdating &) = delete;

private:
    int &FCounter;
};

} // namespace

// ---------------------------------------------------------------------------
// TVXEnterEdit

void TVXEnterEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Swallowed: neither the edit nor a dialog's default button sees it.
        event->accept();
        ReportEdited();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TVXEnterEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu that opens (a menu of the menu bar reached by Alt and its
    // letter, the edit's own menu) and the menu bar taking the keyboard
    // leave the text being typed: the user comes back to it when the menu
    // closes, and a command chosen there takes it first.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason)
        return;
    ReportEdited();
}

// Only a text the user changed is handed over: a row passed through
// shows a rounded text that must not overwrite the value it shows. A text
// set by code clears the modified flag.
void TVXEnterEdit::ReportEdited()
{
    if (!isModified())
        return;
    setModified(false);
    if (OnValueChanged)
        OnValueChanged(this);
}

// ---------------------------------------------------------------------------
// TVXColorBox

namespace {
constexpr int ColorNameRole = Qt::UserRole + 1;
} // namespace

TVXColorBox::TVXColorBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    for (const TNamedColor &c : StandardColorList())
        AddColor(c.Name, c.Color);
    for (const TNamedColor &c : WebColorList())
        AddColor(c.Name, c.Color);
}

void TVXColorBox::AddColor(const QString &name, TColor color)
{
    QPixmap swatch(16, 16);
    swatch.fill(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    {
        QPainter painter(&swatch);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, 15, 15);
    }
    addItem(QIcon(swatch), QCoreApplication::translate("TVXColorBox", name.toUtf8().constData()),
            QVariant::fromValue<int>(color));
    // The English name, to show the item again in another language.
    setItemData(count() - 1, name, ColorNameRole);
}

void TVXColorBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        for (int i = 0; i < count(); ++i)
            setItemText(i, QCoreApplication::translate(
                               "TVXColorBox", itemData(i, ColorNameRole).toString().toUtf8().constData()));
    QComboBox::changeEvent(event);
}

TColor TVXColorBox::Selected() const
{
    const int i = currentIndex();
    return i < 0 ? clNone : static_cast<TColor>(itemData(i).toInt());
}

void TVXColorBox::SetSelected(TColor color)
{
    int i = findData(QVariant::fromValue<int>(color));
    if (i < 0 && color != clNone && color != clDefault) {
        AddColor(QStringLiteral("$%1").arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0')).toUpper(), color);
        i = count() - 1;
    }
    setCurrentIndex(i);
}

// ---------------------------------------------------------------------------
// TVXCtrlRow

TVXCtrlRow::TVXCtrlRow(TVXCtrlRows *collection) : FCollection(collection)
{
    fCtrlLabel = new TVXCaptionLabel(QStringLiteral("A Label"), Panel()->PanelLabels());
    fCtrlLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A caption longer than its column wraps onto more lines, and its row
    // grows to hold them (see TVXControlsPanel::SortControls).
    fCtrlLabel->setWordWrap(true);
    fCtrlLabel->move(LabelLeft, LabelLeft);
    fCtrlLabel->setVisible(true);
}

TVXCtrlRow::~TVXCtrlRow()
{
    delete fControl;
    delete fCtrlLabel;
}

TVXControlsPanel *TVXCtrlRow::Panel() const
{
    return FCollection->Panel();
}

int TVXCtrlRow::Index() const
{
    return FCollection->IndexOf(this);
}

void TVXCtrlRow::SetVisible(bool visible)
{
    FVisible = visible;
    fCtrlLabel->setVisible(visible);
    if (fControl != nullptr)
        fControl->setVisible(visible);
}

void TVXCtrlRow::SetControlType(TControlType type)
{
    const TControlType oldType = FControlType;
    auto *buttoned = qobject_cast<TVXButtonedEdit *>(fControl);
    if (buttoned != nullptr && FHasType) {
        if (oldType == TControlType::ctButtonedEdit && type == TControlType::ctTextButton) {
            TVXCustomControlsBar *bar = Panel()->Bar();
            buttoned->SetImages(bar->Images);
            buttoned->SetRightButtonImageIndex(bar->ImageIndexTextButton);
            buttoned->SetRightButtonVisible(true);
            buttoned->OnRightButtonClick = [this](QObject *) { Guarded([this] { EditText(); }); };
        } else if (oldType == TControlType::ctTextButton && type == TControlType::ctButtonedEdit) {
            buttoned->SetImages(nullptr);
            buttoned->SetRightButtonImageIndex(-1);
            buttoned->SetRightButtonVisible(false);
            buttoned->OnRightButtonClick = nullptr;
        }
    }

    const bool kindFits = FHasType && fControl != nullptr && ControlKindOf(oldType) == ControlKindOf(type);
    FControlType = type;
    FHasType = true;
    if (fControl != nullptr && !kindFits) {
        delete fControl;
        fControl = nullptr;
    }
    if (fControl == nullptr)
        CreateControl();
    Panel()->Bar()->update();
}

void TVXCtrlRow::CreateControl()
{
    TVXControlsPanel *panel = Panel();
    TVXCustomControlsBar *bar = panel->Bar();
    QWidget *column = panel->ControlColumn();
    auto changed = [this] {
        if (FUpdating == 0)
            Guarded([this] { ItemValueChanged(); });
    };
    // A change the user makes in the focused control: the row is being
    // typed into, and what the owner wrote before this key no longer holds.
    auto typed = [this] {
        if (FUpdating == 0 && fControl != nullptr && HoldsFocus(fControl)) {
            FTyping = true;
            FDeferredText.reset();
        }
    };

    switch (FControlType) {
    case TControlType::ctEdit: {
        // The typed text is handed over on Return or on leaving the row
        // (HandOverTyped), never a part of it key by key.
        auto *edit = new QLineEdit(column);
        QObject::connect(edit, &QLineEdit::textChanged, edit, typed);
        bar->InstallRowKeyHandler(edit);
        fControl = edit;
        break;
    }
    case TControlType::ctEditReturn: {
        auto *edit = new TVXEnterEdit(column);
        QObject::connect(edit, &QLineEdit::textChanged, edit, typed);
        // Return or leaving the edit hands the text over: the value the
        // owner then writes shows at once.
        edit->OnValueChanged = [this, changed](QObject *) {
            FTyping = false;
            FDeferredText.reset();
            changed();
        };
        bar->InstallRowKeyHandler(edit);
        fControl = edit;
        break;
    }
    case TControlType::ctColorBox: {
        auto *box = new TVXColorBox(column);
        QObject::connect(box, &QComboBox::currentIndexChanged, box, changed);
        bar->InstallRowKeyHandler(box);
        fControl = box;
        break;
    }
    case TControlType::ctCheckBox: {
        auto *check = new QCheckBox(column);
        QObject::connect(check, &QCheckBox::toggled, check, changed);
        fControl = check;
        break;
    }
    case TControlType::ctCombo:
    case TControlType::ctCombolist: {
        auto *combo = new QComboBox(column);
        if (FControlType == TControlType::ctCombo) {
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // Typed text is handed over on Return or on leaving the row; a
            // choice from the list at once. The choice ends the typing: the
            // row shows what the owner made of it.
            QObject::connect(combo, &QComboBox::currentTextChanged, combo, typed);
            QObject::connect(combo, &QComboBox::activated, combo, [this, combo, changed] {
                FTyping = false;
                FDeferredText.reset();
                if (combo->lineEdit() != nullptr)
                    combo->lineEdit()->setModified(false);
                changed();
                ApplyDeferredText();
            });
        } else {
            QObject::connect(combo, &QComboBox::currentIndexChanged, combo, changed);
        }
        bar->InstallRowKeyHandler(combo);
        fControl = combo;
        break;
    }
    case TControlType::ctButton: {
        auto *button = new QPushButton(column);
        button->setFixedHeight(ButtonHeight);
        QObject::connect(button, &QPushButton::clicked, button, [this] { Guarded([this] { ButtonClicked(); }); });
        fControl = button;
        break;
    }
    case TControlType::ctButtonedEdit:
    case TControlType::ctTextButton: {
        auto *edit = new TVXButtonedEdit(column);
        QObject::connect(edit, &QLineEdit::textChanged, edit, typed);
        bar->InstallRowKeyHandler(edit);
        if (FControlType == TControlType::ctTextButton) {
            edit->SetImages(bar->Images);
            edit->SetRightButtonImageIndex(bar->ImageIndexTextButton);
            edit->SetRightButtonVisible(true);
            edit->OnRightButtonClick = [this](QObject *) { Guarded([this] { EditText(); }); };
        }
        fControl = edit;
        break;
    }
    }
    fControl->move(ControlLeft, fControl->y());
    fControl->setVisible(FVisible);
}

bool TVXCtrlRow::AsBoolean() const
{
    const auto *check = qobject_cast<const QCheckBox *>(fControl);
    return check != nullptr && check->isChecked();
}

void TVXCtrlRow::SetAsBoolean(bool value)
{
    if (auto *check = qobject_cast<QCheckBox *>(fControl)) {
        TUpdating guard(FUpdating);
        check->setChecked(value);
    }
}

TColor TVXCtrlRow::AsColor() const
{
    const auto *box = qobject_cast<const TVXColorBox *>(fControl);
    return box != nullptr ? box->Selected() : clNone;
}

void TVXCtrlRow::SetAsColor(TColor value)
{
    if (auto *box = qobject_cast<TVXColorBox *>(fControl)) {
        TUpdating guard(FUpdating);
        box->SetSelected(value);
    }
}

int TVXCtrlRow::AsItemIndex() const
{
    if (qobject_cast<const TVXColorBox *>(fControl) != nullptr)
        return -1;
    const auto *combo = qobject_cast<const QComboBox *>(fControl);
    return combo != nullptr ? combo->currentIndex() : -1;
}

void TVXCtrlRow::SetAsItemIndex(int value)
{
    if (qobject_cast<TVXColorBox *>(fControl) != nullptr)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(fControl)) {
        TUpdating guard(FUpdating);
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
    }
}

QString TVXCtrlRow::AsString() const
{
    if (qobject_cast<const TVXColorBox *>(fControl) != nullptr)
        return QString();
    if (const auto *edit = qobject_cast<const QLineEdit *>(fControl))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(fControl))
        return combo->currentText();
    return QString();
}

void TVXCtrlRow::SetComboText(const QString &text)
{
    auto *combo = qobject_cast<QComboBox *>(fControl);
    if (combo == nullptr || qobject_cast<TVXColorBox *>(fControl) != nullptr)
        return;
    if (FControlType == TControlType::ctCombolist) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        combo->setCurrentIndex(IndexOfText(items, text));
    } else {
        combo->setEditText(text);
    }
}

void TVXCtrlRow::SetAsString(const QString &value)
{
    TUpdating guard(FUpdating);
    if (auto *button = qobject_cast<QPushButton *>(fControl))
        button->setText(value);
    else if (TakesTypedText())
        WriteText(value);
    else
        SetComboText(value);
}

bool TVXCtrlRow::TakesTypedText() const
{
    if (qobject_cast<const QLineEdit *>(fControl) != nullptr)
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(fControl);
    return combo != nullptr && combo->isEditable() && qobject_cast<const TVXColorBox *>(fControl) == nullptr;
}

bool TVXCtrlRow::WriteText(const QString &text)
{
    if (FTyping && fControl != nullptr && HoldsFocus(fControl)) {
        FDeferredText = text;
        return false;
    }
    FTyping = false;
    FDeferredText.reset();
    TUpdating guard(FUpdating);
    if (auto *edit = qobject_cast<QLineEdit *>(fControl)) {
        edit->setText(text);
        // A text longer than its field shows where it starts, not its end;
        // one that fits keeps the cursor at its end, where typing goes on.
        if (!edit->hasFocus() &&
            edit->fontMetrics().horizontalAdvance(text) > edit->contentsRect().width() - 8)
            edit->setCursorPosition(0);
    } else
        SetComboText(text);
    return true;
}

void TVXCtrlRow::ApplyDeferredText()
{
    if (FTyping || !FDeferredText)
        return;
    const QString text = *std::exchange(FDeferredText, std::nullopt);
    WriteText(text);
}

QLineEdit *TVXCtrlRow::TypedEdit() const
{
    // An edit that commits on Return hands its text over itself.
    if (FControlType == TControlType::ctEditReturn)
        return nullptr;
    if (auto *edit = qobject_cast<QLineEdit *>(fControl))
        return edit;
    auto *combo = qobject_cast<QComboBox *>(fControl);
    return combo != nullptr && qobject_cast<TVXColorBox *>(fControl) == nullptr ? combo->lineEdit() : nullptr;
}

bool TVXCtrlRow::HandOverTyped()
{
    QLineEdit *edit = TypedEdit();
    if (edit == nullptr)
        return false;
    // Only a text the user changed: a row passed through keeps the value
    // it shows, also where the text rounds it.
    const bool edited = edit->isModified();
    edit->setModified(false);
    FTyping = false;
    FDeferredText.reset();
    if (edited && FUpdating == 0)
        Guarded([this] { ItemValueChanged(); });
    return true;
}

void TVXCtrlRow::RowLeft()
{
    HandOverTyped();
    FTyping = false;
    // After the control's own handling of the focus loss: an edit that
    // hands its text over on leaving reports first, and what the owner
    // writes then shows at once.
    if (fControl != nullptr)
        QTimer::singleShot(0, fControl, [this] {
            ApplyDeferredText();
            if (TVXControlsPanel *panel = Panel(); panel && panel->OnRowLeft)
                Guarded([&] { panel->OnRowLeft(panel, Index()); });
        });
}

namespace {
bool SameItems(const QComboBox &combo, const QStringList &items)
{
    if (combo.count() != items.size())
        return false;
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i) != items[i])
            return false;
    return true;
}

// Replaces a combo box's items; a text being typed into its edit stays, and
// so does the cursor.
void ReplaceItems(QComboBox &combo, const QStringList &items, bool keepTyped)
{
    if (SameItems(combo, items))
        return;
    const QString typed = combo.currentText();
    const int cursor = combo.lineEdit() != nullptr ? combo.lineEdit()->cursorPosition() : 0;
    combo.clear();
    combo.addItems(items);
    if (keepTyped && combo.isEditable()) {
        combo.setEditText(typed);
        combo.lineEdit()->setCursorPosition(cursor);
    }
}
} // namespace

namespace {
void GiveHint(QLabel *label, QWidget *control, const QString &caption, const QString &hint)
{
    label->setText(caption);
    label->setToolTip(hint);
    if (control != nullptr)
        control->setToolTip(hint);
}
} // namespace

void TVXCtrlRow::SetupRow(TControlType type, const QString &caption, const QString &hint, bool value)
{
    SetVisible(true);
    SetControlType(type);
    SetAsBoolean(value);
    GiveHint(fCtrlLabel, fControl, caption, hint);
}

void TVXCtrlRow::SetupRow(TControlType type, const QString &caption, const QString &hint, const QString &value)
{
    SetVisible(true);
    SetControlType(type);
    // A drop-down list keeps its selection.
    if (type != TControlType::ctCombolist)
        SetAsString(value);
    GiveHint(fCtrlLabel, fControl, caption, hint);
}

void TVXCtrlRow::SetupRow(TControlType type, const QString &caption, const QString &hint, TColor value)
{
    SetVisible(true);
    SetControlType(type);
    SetAsColor(value);
    GiveHint(fCtrlLabel, fControl, caption, hint);
}

void TVXCtrlRow::SetupRow(TControlType type, const QString &caption, const QString &hint, const QString &value,
                          const QStringList *itemList)
{
    SetVisible(true);
    SetControlType(type);
    auto *combo = qobject_cast<QComboBox *>(fControl);
    if (combo != nullptr && qobject_cast<TVXColorBox *>(fControl) == nullptr) {
        TUpdating guard(FUpdating);
        if (itemList != nullptr)
            ReplaceItems(*combo, *itemList, FTyping);
        // Without a list the text is looked up in the items the combo has.
        if (TakesTypedText())
            WriteText(value);
        else
            SetComboText(value);
    }
    GiveHint(fCtrlLabel, fControl, caption, hint);
}

void TVXCtrlRow::SetupRow(TControlType type, const QString &caption, const QString &hint, const QString &value,
                          const std::vector<QString> &items)
{
    SetVisible(true);
    SetControlType(type);
    auto *combo = qobject_cast<QComboBox *>(fControl);
    if (combo != nullptr && qobject_cast<TVXColorBox *>(fControl) == nullptr) {
        TUpdating guard(FUpdating);
        ReplaceItems(*combo, QStringList(items.begin(), items.end()), FTyping);
        if (TakesTypedText())
            WriteText(value);
        else
            SetComboText(value);
    }
    GiveHint(fCtrlLabel, fControl, caption, hint);
}

void TVXCtrlRow::ItemValueChanged()
{
    if (ItemObject != nullptr)
        Panel()->ValueChanged(ItemObject);
}

void TVXCtrlRow::ButtonClicked()
{
    Panel()->ButtonClicked(ItemObject, Tag);
}

void TVXCtrlRow::EditText()
{
    QWidget *owner = fControl != nullptr ? fControl->window() : nullptr;
    TDlgEditText dialog(owner);
    dialog.MemoText->setPlainText(AsString());
    dialog.MemoText->selectAll();
    QPointer<QWidget> control = fControl;
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The owner may have rebuilt the bar while the dialog was open; the
    // row's control goes with the row.
    if (!ok || control.isNull())
        return;
    // The dialog's text is the user's value: it replaces what the row
    // showed, also a text being typed, and the owner hears of it as of a
    // typed value.
    const QString text = MemoTextToRowText(dialog.MemoText->toPlainText());
    FTyping = false;
    FDeferredText.reset();
    if (text == AsString())
        return;
    SetAsString(text);
    ItemValueChanged();
}

// ---------------------------------------------------------------------------
// TVXCtrlRows

TVXCtrlRow *TVXCtrlRows::Add()
{
    return Insert(Count());
}

TVXCtrlRow *TVXCtrlRows::Insert(int index)
{
    index = std::clamp(index, 0, Count());
    auto it = FItems.insert(FItems.begin() + index, std::make_unique<TVXCtrlRow>(this));
    Changed();
    return it->get();
}

// A row is taken out of the list before it is destroyed: its control may
// have the focus, and the focus event its destruction sends makes the bar
// look the control up among the rows.
void TVXCtrlRows::Delete(int index)
{
    std::unique_ptr<TVXCtrlRow> gone = std::move(FItems[index]);
    FItems.erase(FItems.begin() + index);
    gone.reset();
    Changed();
}

void TVXCtrlRows::Clear()
{
    std::vector<std::unique_ptr<TVXCtrlRow>> gone = std::move(FItems);
    FItems.clear();
    gone.clear();
    Changed();
}

int TVXCtrlRows::IndexOf(const TVXCtrlRow *row) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == row)
            return static_cast<int>(i);
    return -1;
}

void TVXCtrlRows::HideAfter(int firstIndex)
{
    for (int i = std::max(firstIndex, 0); i < Count(); ++i)
        GetItem(i)->SetVisible(false);
    Changed();
}

void TVXCtrlRows::Changed()
{
    FPanel->Bar()->update();
}

// ---------------------------------------------------------------------------
// TVXControlsPanel

int TVXControlsPanel::Scale96(int length)
{
    return ScaleByScreenPPI(length);
}

TVXControlsPanel::TVXControlsPanel(TVXCustomControlsBar *bar) : FBar(bar), FCtrlRows(this)
{
    fPanelBar = new QWidget(bar->Content());
    fPanelBar->setObjectName(QStringLiteral("PanelBar"));
    fPanelBar->setFixedHeight(InitialPanelHeight);

    auto *layout = new QVBoxLayout(fPanelBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    fHeader = new QLabel(QStringLiteral("Header"), fPanelBar);
    QFont bold = fHeader->font();
    bold.setBold(true);
    fHeader->setFont(bold);
    fHeader->setCursor(Qt::PointingHandCursor);
    fHeader->installEventFilter(this);
    auto *headerRow = new QHBoxLayout();
    headerRow->setContentsMargins(Scale96(HeaderMarginLeft), HeaderMargin, HeaderMargin, HeaderMargin);
    headerRow->addWidget(fHeader);
    layout->addLayout(headerRow);

    fOpenCloseImage = new QLabel(fPanelBar);
    fOpenCloseImage->setScaledContents(false);
    fOpenCloseImage->move(4, 2);
    fOpenCloseImage->installEventFilter(this);
    ShowImage(bar->ImageIndexOpen);

    fSplitter = new QSplitter(Qt::Horizontal, fPanelBar);
    fSplitter->setHandleWidth(Scale96(3));
    fSplitter->setChildrenCollapsible(false);
    auto makeColumn = [this](const char *name) {
        auto *column = new QWidget(fSplitter);
        column->setObjectName(QString::fromLatin1(name));
        column->setAutoFillBackground(true);
        column->setBackgroundRole(QPalette::Base); // window colour
        column->installEventFilter(this);
        return column;
    };
    fPanelLabels = makeColumn("PanelLabels");
    fPanelControls = makeColumn("PanelControls");
    fSplitter->addWidget(fPanelLabels);
    fSplitter->addWidget(fPanelControls);
    const int third = std::max(bar->viewport()->width() / 3, 1);
    fSplitter->setSizes({third, std::max(bar->viewport()->width() - third, 1)});
    layout->addWidget(fSplitter, 1);
    fSplitter->installEventFilter(this);
    connect(fSplitter, &QSplitter::splitterMoved, this, [this] { FUserSizedColumns = true; });

    fOpenCloseImage->raise();
    bar->AttachPanelBar(fPanelBar);
}

TVXControlsPanel::~TVXControlsPanel()
{
    // Rows first: their widgets live in the panel bar.
    FCtrlRows.Clear();
    delete fPanelBar;
}

bool TVXControlsPanel::Visible() const
{
    return !fPanelBar->isHidden();
}

void TVXControlsPanel::SetVisible(bool visible)
{
    fPanelBar->setVisible(visible);
}

int TVXControlsPanel::CollapsedHeight() const
{
    return fHeader->sizeHint().height() + 2 * HeaderMargin;
}

void TVXControlsPanel::SetExpanded(bool expanded)
{
    FExpanded = expanded;
    fSplitter->setVisible(expanded);
    if (expanded) {
        fPanelBar->setFixedHeight(fExpandedSize);
        ShowImage(FBar->ImageIndexOpen);
    } else {
        fPanelBar->setFixedHeight(CollapsedHeight());
        ShowImage(FBar->ImageIndexClose);
    }
}

void TVXControlsPanel::ShowImage(int index)
{
    const TImageCollection *images = FBar->Images;
    if (images != nullptr && index >= 0 && index < images->Count()) {
        const int size = Scale96(16);
        fOpenCloseImage->setPixmap(images->Icon(index).pixmap(size, size));
        fOpenCloseImage->adjustSize();
        FShownImage = index;
    } else {
        fOpenCloseImage->clear();
        FShownImage = -1;
    }
}

namespace {
// The width of a caption on one line, measured as the label lays out its
// wrapped text.
int OneLineWidth(const QLabel *label)
{
    return label->fontMetrics().boundingRect(QRect(0, 0, 100000, 1000), Qt::TextWordWrap, label->text()).width() +
           2 * label->margin() + 1;
}

// The height of a caption in a column of the given width: one line when it
// fits, else as many lines as it wraps onto.
int CaptionHeight(const QLabel *label, int width)
{
    // Not the size hint: a wrapping label's hint may already break a long
    // text onto more lines.
    const int oneLine = label->fontMetrics().height() + 2 * label->margin();
    if (width <= 0)
        return std::max(oneLine, label->heightForWidth(OneLineWidth(label)));
    return std::max(oneLine, label->heightForWidth(width));
}
} // namespace

int TVXControlsPanel::LabelTextWidth() const
{
    // Before the panel is shown its columns have no geometry: the sizes the
    // splitter was given stand for them. Stacked rows take the whole panel.
    const int column = FStacked ? fSplitter->width() : fSplitter->sizes().value(0);
    return column - LabelLeft - Scale96(LabelRightSpace);
}

void TVXControlsPanel::SortControls()
{
    // The label column first: the captions wrap to its width.
    FitLabelColumn();
    const int labelWidth = LabelTextWidth();
    std::vector<TRowGeometryIn> in;
    in.reserve(static_cast<size_t>(FCtrlRows.Count()));
    for (int i = 0; i < FCtrlRows.Count(); ++i) {
        const TVXCtrlRow *row = FCtrlRows.GetItem(i);
        TRowGeometryIn g;
        g.Visible = row->Visible();
        g.HasControl = row->Control() != nullptr;
        g.LabelHeight = CaptionHeight(row->CtrlLabel(), labelWidth);
        if (g.HasControl) {
            const QWidget *c = row->Control();
            g.ControlHeight = c->minimumHeight() == c->maximumHeight() ? c->maximumHeight() : c->sizeHint().height();
        }
        in.push_back(g);
    }
    const int spacing = FBar->ControlSpacing;
    const TPanelLayout layout =
        LayoutRows(in, spacing, fHeader->sizeHint().height(), HeaderMargin, 2 * HeaderMargin, FStacked);

    QWidget *previous = nullptr;
    for (int i = 0; i < FCtrlRows.Count(); ++i) {
        TVXCtrlRow *row = FCtrlRows.GetItem(i);
        QWidget *control = row->Control();
        // Tab order follows the rows, hidden ones included.
        if (control != nullptr) {
            if (previous != nullptr)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
        if (!row->Visible())
            continue;
        const TRowGeometryOut &g = layout.Rows[static_cast<size_t>(i)];
        row->CtrlLabel()->setGeometry(LabelLeft, g.LabelTop, 1, in[static_cast<size_t>(i)].LabelHeight);
        if (control != nullptr)
            control->setGeometry(FStacked ? LabelLeft : ControlLeft, g.ControlTop, 1,
                                 in[static_cast<size_t>(i)].ControlHeight);
    }
    ApplyWidths();
    fExpandedSize = layout.ExpandedSize;
    if (FExpanded)
        fPanelBar->setFixedHeight(fExpandedSize);
}

bool TVXControlsPanel::CaptionHeightsHold() const
{
    const int width = LabelTextWidth();
    for (int i = 0; i < FCtrlRows.Count(); ++i)
        if (const TVXCtrlRow *row = FCtrlRows.GetItem(i);
            row->Visible() && row->CtrlLabel()->height() != CaptionHeight(row->CtrlLabel(), width))
            return false;
    return true;
}

void TVXControlsPanel::ApplyWidths()
{
    const int labelWidth = fPanelLabels->width() - LabelLeft - Scale96(LabelRightSpace);
    const int controlWidth = FStacked ? fPanelLabels->width() - LabelLeft - Scale96(ControlRightSpace)
                                      : fPanelControls->width() - ControlLeft - Scale96(ControlRightSpace);
    for (int i = 0; i < FCtrlRows.Count(); ++i) {
        TVXCtrlRow *row = FCtrlRows.GetItem(i);
        row->CtrlLabel()->resize(std::max(labelWidth, 1), row->CtrlLabel()->height());
        if (row->Control() != nullptr)
            row->Control()->resize(std::max(controlWidth, 1), row->Control()->height());
        // A text that no longer fits its narrower field shows where it
        // starts, as when it was written.
        if (auto *edit = qobject_cast<QLineEdit *>(row->Control());
            edit && !edit->hasFocus() &&
            edit->fontMetrics().horizontalAdvance(edit->text()) > edit->contentsRect().width() - 8)
            edit->setCursorPosition(0);
    }
}

void TVXControlsPanel::SetStacked(bool stacked)
{
    FStacked = stacked;
    // The controls move into the column that holds them now; the one that
    // had the focus keeps it.
    QWidget *column = ControlColumn();
    for (int i = 0; i < FCtrlRows.Count(); ++i) {
        const TVXCtrlRow *row = FCtrlRows.GetItem(i);
        QWidget *control = row->Control();
        if (control == nullptr || control->parentWidget() == column)
            continue;
        const bool focused = control->hasFocus();
        control->setParent(column);
        control->setVisible(row->Visible());
        if (focused)
            control->setFocus();
    }
    fPanelControls->setVisible(!stacked);
}

bool TVXControlsPanel::FitLabelColumn()
{
    const int whole = fSplitter->width();
    if (whole < 20)
        return false;
    const bool stack = FBar->StackBelowWidth > 0 && whole < FBar->StackBelowWidth;
    const bool changed = stack != FStacked;
    if (changed)
        SetStacked(stack);
    const int total = whole - fSplitter->handleWidth();
    if (FUserSizedColumns || FStacked)
        return changed;
    int need = 0;
    for (int i = 0; i < FCtrlRows.Count(); ++i)
        if (const TVXCtrlRow *row = FCtrlRows.GetItem(i); row->Visible())
            need = std::max(need, OneLineWidth(row->CtrlLabel()));
    if (need == 0)
        return changed;
    need += LabelLeft + Scale96(LabelRightSpace);
    int most = FBar->ControlsMinWidth < 0 ? total * 3 / 5 : std::max(total * 3 / 5, total - FBar->ControlsMinWidth);
    // Buttons and drop-down lists keep the width their texts need where the
    // labels can give it up: their captions wrap instead, down to two fifths
    // of the panel.
    int controls = 0;
    for (int i = 0; i < FCtrlRows.Count(); ++i) {
        const TVXCtrlRow *row = FCtrlRows.GetItem(i);
        const QWidget *c = row->Control();
        if (row->Visible() && c != nullptr &&
            (qobject_cast<const QPushButton *>(c) ||
             (qobject_cast<const QComboBox *>(c) && !qobject_cast<const TVXColorBox *>(c))))
            controls = std::max(controls, c->sizeHint().width());
    }
    if (controls > 0)
        most = std::min(most, std::max(total * 2 / 5, total - controls - ControlLeft - Scale96(ControlRightSpace)));
    const int labels = std::min(need, most);
    if (fSplitter->sizes().value(0) != labels)
        fSplitter->setSizes({labels, total - labels});
    return changed;
}

bool TVXControlsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // After the splitter's own resize, which shares the new width out in
    // the old proportions.
    if (watched == fSplitter && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (FitLabelColumn())
                    SortControls();
            },
            Qt::QueuedConnection);
    if ((watched == fHeader || watched == fOpenCloseImage) && event->type() == QEvent::MouseButtonRelease) {
        Toggle();
        return true;
    }
    // A label whose text changed asks its column for a new layout: the
    // column is made as wide as the new text needs.
    if (watched == fPanelLabels && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) &&
        FitLabelColumn())
        SortControls();
    if ((watched == fPanelLabels || watched == fPanelControls) && event->type() == QEvent::Resize)
        ApplyWidths();
    // A label column of another width, or a caption of another text, may
    // wrap onto another number of lines: the rows are laid out again once
    // the column has its size.
    if (watched == fPanelLabels && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) &&
        !FRelayoutQueued) {
        FRelayoutQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                FRelayoutQueued = false;
                if (!CaptionHeightsHold())
                    SortControls();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TVXControlsPanel::ConnectToObject(TItemObject object)
{
    for (int i = 0; i < FCtrlRows.Count(); ++i)
        FCtrlRows.GetItem(i)->ItemObject = object;
}

void TVXControlsPanel::ValueChanged(TItemObject object)
{
    if (OnValueChanged)
        OnValueChanged(this, object);
}

void TVXControlsPanel::ButtonClicked(TItemObject object, int tag)
{
    if (OnButtonClicked)
        OnButtonClicked(object, tag);
}

TVXCtrlRow *TVXControlsPanel::GetRowOfObject(TItemObject object) const
{
    for (int i = 0; i < FCtrlRows.Count(); ++i) {
        TVXCtrlRow *row = FCtrlRows.GetItem(i);
        if (row->Visible() && row->ItemObject == object)
            return row;
    }
    return nullptr;
}

TVXCtrlRow *TVXControlsPanel::GetRowOfControl(const QWidget *control) const
{
    for (int i = 0; i < FCtrlRows.Count(); ++i) {
        TVXCtrlRow *row = FCtrlRows.GetItem(i);
        if (row->Visible() && row->Control() == control)
            return row;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// TVXControlPanels

TVXControlsPanel *TVXControlPanels::Add()
{
    return Insert(Count());
}

TVXControlsPanel *TVXControlPanels::Insert(int index)
{
    index = std::clamp(index, 0, Count());
    auto it = FItems.insert(FItems.begin() + index, std::make_unique<TVXControlsPanel>(FBar));
    Changed();
    return it->get();
}

// Out of the list before destroyed, as the rows above.
void TVXControlPanels::Delete(int index)
{
    std::unique_ptr<TVXControlsPanel> gone = std::move(FItems[index]);
    FItems.erase(FItems.begin() + index);
    gone.reset();
    Changed();
}

void TVXControlPanels::Clear()
{
    std::vector<std::unique_ptr<TVXControlsPanel>> gone = std::move(FItems);
    FItems.clear();
    gone.clear();
}

void TVXControlPanels::Changed()
{
    FBar->OrderPanels();
    FBar->update();
}

// ---------------------------------------------------------------------------
// TVXCustomControlsBar

int TVXCustomControlsBar::Scale96(int length)
{
    return ScaleByScreenPPI(length);
}

TVXCustomControlsBar::TVXCustomControlsBar(QWidget *parent)
    : QScrollArea(parent), ControlSpacing(Scale96(2)), FPanels(this)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InstallScrollWheelGuard();
    FContent = new QWidget();
    auto *layout = new QVBoxLayout(FContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    setWidget(FContent);
}

TVXCustomControlsBar::~TVXCustomControlsBar()
{
    // Panels before the content widget that holds their bars.
    FPanels.Clear();
}

void TVXCustomControlsBar::AttachPanelBar(QWidget *panelBar)
{
    auto *layout = static_cast<QVBoxLayout *>(FContent->layout());
    layout->insertWidget(layout->count() - 1, panelBar);
}

void TVXCustomControlsBar::OrderPanels()
{
    setUpdatesEnabled(false);
    auto *layout = static_cast<QVBoxLayout *>(FContent->layout());
    for (int i = 0; i < FPanels.Count(); ++i)
        layout->removeWidget(FPanels.GetItem(i)->PanelBar());
    for (int i = 0; i < FPanels.Count(); ++i)
        layout->insertWidget(i, FPanels.GetItem(i)->PanelBar());
    setUpdatesEnabled(true);
}

void TVXCustomControlsBar::ConnectToObject(TItemObject object)
{
    for (int i = 0; i < FPanels.Count(); ++i)
        FPanels.GetItem(i)->ConnectToObject(object);
}

void TVXCustomControlsBar::HideShowPanels(int firstHidden)
{
    for (int i = 0; i < FPanels.Count(); ++i)
        FPanels.GetItem(i)->SetVisible(i < firstHidden);
}

TVXControlsPanel *TVXCustomControlsBar::GetTaggedPanel(int tag) const
{
    for (int i = 0; i < FPanels.Count(); ++i)
        if (FPanels.GetItem(i)->Tag == tag)
            return FPanels.GetItem(i);
    return nullptr;
}

TVXCtrlRow *TVXCustomControlsBar::GetRowOfObject(TItemObject object) const
{
    for (int i = 0; i < FPanels.Count(); ++i) {
        const TVXControlsPanel *panel = FPanels.GetItem(i);
        if (!panel->Visible())
            continue;
        if (TVXCtrlRow *row = panel->GetRowOfObject(object))
            return row;
    }
    return nullptr;
}

TVXCtrlRow *TVXCustomControlsBar::GetRowOfControl(const QWidget *control) const
{
    for (int i = 0; i < FPanels.Count(); ++i) {
        const TVXControlsPanel *panel = FPanels.GetItem(i);
        if (!panel->Visible())
            continue;
        if (TVXCtrlRow *row = panel->GetRowOfControl(control))
            return row;
    }
    return nullptr;
}

void TVXCustomControlsBar::SaveToReg(TIniFile &ini, const QString &section) const
{
    std::vector<TPanelState> states;
    for (int i = 0; i < FPanels.Count(); ++i)
        states.push_back({FPanels.GetItem(i)->Tag, FPanels.GetItem(i)->Expanded()});
    WritePanelStates(ini, section, states);
}

void TVXCustomControlsBar::ReadFromReg(const TIniFile &ini, const QString &section)
{
    for (int i = 0; i < FPanels.Count(); ++i) {
        TVXControlsPanel *panel = FPanels.GetItem(i);
        if (const std::optional<bool> expanded = ReadPanelState(ini, section, panel->Tag))
            panel->SetExpanded(*expanded);
    }
}

void TVXCustomControlsBar::SaveToReg(const QString &section) const
{
    TIniFile ini(UserSettingsFile());
    SaveToReg(ini, section);
    ini.UpdateFile();
}

void TVXCustomControlsBar::ReadFromReg(const QString &section)
{
    const TIniFile ini(UserSettingsFile());
    ReadFromReg(ini, section);
}

void TVXCustomControlsBar::InstallRowKeyHandler(QWidget *control)
{
    control->installEventFilter(this);
}

TVXCtrlRow *TVXCustomControlsBar::RowOfControl(const QWidget *control) const
{
    for (int p = 0; p < FPanels.Count(); ++p) {
        const TVXCtrlRows &rows = FPanels.GetItem(p)->CtrlRows();
        for (int r = 0; r < rows.Count(); ++r)
            if (rows.GetItem(r)->Control() == control)
                return rows.GetItem(r);
    }
    return nullptr;
}

bool TVXCustomControlsBar::eventFilter(QObject *watched, QEvent *event)
{
    // The user leaves a row (a popup of its own, such as the combo box's
    // list or the edit's menu, keeps the user in it, and so does Alt, which
    // lends the keyboard to the menu bar until a menu closes).
    if (event->type() == QEvent::FocusOut && watched->isWidgetType() &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::MenuBarFocusReason)
        if (TVXCtrlRow *row = RowOfControl(static_cast<QWidget *>(watched)))
            row->RowLeft();
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QScrollArea::eventFilter(watched, event);
    auto *control = static_cast<QWidget *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    const auto *combo = qobject_cast<QComboBox *>(control);
    const bool listOpen = combo != nullptr && combo->view() != nullptr && combo->view()->isVisible();
    // Return hands the typed text over as leaving the row does, and goes
    // no further (no dialog's default button takes it).
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !listOpen)
        if (TVXCtrlRow *row = RowOfControl(control); row && row->HandOverTyped())
            return true;
    auto *buttoned = qobject_cast<TVXButtonedEdit *>(control);
    const Qt::KeyboardModifiers mods = key->modifiers();
    switch (RowKeyAction(key->key(), mods & Qt::ShiftModifier, mods & Qt::ControlModifier, mods & Qt::AltModifier,
                         listOpen, buttoned != nullptr)) {
    case TRowKeyAction::FocusNext:
        MoveFocus(control, true);
        return true;
    case TRowKeyAction::FocusPrevious:
        MoveFocus(control, false);
        return true;
    case TRowKeyAction::ClickRightButton:
        buttoned->ClickRightButton();
        return true;
    case TRowKeyAction::None:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

bool TVXCustomControlsBar::MoveFocus(QWidget *from, bool forward)
{
    // The tab stops of the bar: the controls of the visible rows of the
    // visible panels, in panel and row order.
    std::vector<QWidget *> stops;
    int current = -1;
    for (int p = 0; p < FPanels.Count(); ++p) {
        const TVXControlsPanel *panel = FPanels.GetItem(p);
        if (!panel->Visible() || !panel->Expanded())
            continue;
        for (int r = 0; r < panel->CtrlRows().Count(); ++r) {
            QWidget *c = panel->CtrlRows().GetItem(r)->Control();
            if (c == nullptr || !panel->CtrlRows().GetItem(r)->Visible() || !c->isEnabled() ||
                !(c->focusPolicy() & Qt::TabFocus))
                continue;
            if (c == from)
                current = static_cast<int>(stops.size());
            stops.push_back(c);
        }
    }
    if (stops.empty() || current < 0)
        return false;
    const int n = static_cast<int>(stops.size());
    const int next = forward ? (current + 1) % n : (current - 1 + n) % n;
    stops[static_cast<size_t>(next)]->setFocus(Qt::TabFocusReason);
    return true;
}
