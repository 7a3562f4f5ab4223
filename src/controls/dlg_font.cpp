/*
 * Lets the user pick a font's face, style, size, effects and colour, with a live sample. FLogic
 * holds the choice and the widgets mirror it: Load fills FLogic, ShowState copies it to the
 * widgets, and from then on a user's action writes its value to FLogic and calls ShowSample.
 * Updates made by the code itself must not pass for user input, which is why the handlers rely on
 * FShowing, on blocked signals and on signals that only the user triggers. Closing with OK goes
 * through accept, which first has FLogic check the choice.
 */
#include "controls/dlg_font.h"
#include "controls/typed_number_check.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "canvas/canvas.h"
#include "controls/gui_helpers.h"
#include "controls/vx_controlsbar.h"
#include "platform/prompts.h"

namespace {

// The faces a font may be stored with: scalable ones, as every drawing of
// Ravelin scales its texts to the page or screen.
QStringList ScalableFamilies()
{
    QStringList families;
    // Private families, which a platform reserves for its own interface, are left out along with
    // the unscalable ones.
    for (const QString &family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family))
            families << family;
    return families;
}

// Selects the row without signals and brings it into view; −1 clears.
void SelectRow(QListWidget *list, int row)
{
    // This silences the list's own currentRowChanged; its selection model still updates the view.
    // The block ends when the function returns, so the user's next click is reported again.
    const QSignalBlocker block(list);
    list->setCurrentRow(row);
    if (row >= 0)
        list->scrollToItem(list->item(row));
    else
        list->clearSelection();
}

} // namespace

TDlgFont::TDlgFont(QWidget *parent) : QDialog(parent), FLogic(ScalableFamilies())
{
    setObjectName(QStringLiteral("DlgFont"));
    setWindowTitle(tr("Font"));

    EditFamily = new QLineEdit(this);
    EditFamily->setObjectName(QStringLiteral("EditFamily"));
    ListFamily = new QListWidget(this);
    ListFamily->setObjectName(QStringLiteral("ListFamily"));
    ListFamily->addItems(FLogic.Families());
    ListStyle = new QListWidget(this);
    ListStyle->setObjectName(QStringLiteral("ListStyle"));
    // The row number is later cast to TStyle, so the names must come in the order of that
    // enumeration.
    ListStyle->addItems(TFontDialogLogic::StyleNames());
    EditSize = new QLineEdit(this);
    EditSize->setObjectName(QStringLiteral("EditSize"));
    SetFieldRule(EditSize, "font.size");
    ListSize = new QListWidget(this);
    ListSize->setObjectName(QStringLiteral("ListSize"));
    // Row n shows element n of StandardSizes, which lets indexOf on that list give the row to
    // select.
    for (int size : TFontDialogLogic::StandardSizes())
        ListSize->addItem(QString::number(size));

    auto *labelFamily = new QLabel(tr("&Font:"), this);
    labelFamily->setBuddy(EditFamily);
    auto *labelStyle = new QLabel(tr("Font st&yle:"), this);
    labelStyle->setBuddy(ListStyle);
    auto *labelSize = new QLabel(tr("&Size:"), this);
    labelSize->setBuddy(EditSize);

    auto *lists = new QGridLayout;
    lists->addWidget(labelFamily, 0, 0);
    lists->addWidget(labelStyle, 0, 1);
    lists->addWidget(labelSize, 0, 2);
    lists->addWidget(EditFamily, 1, 0);
    lists->addWidget(EditSize, 1, 2);
    lists->addWidget(ListFamily, 2, 0);
    // The style has no edit field, so its list spans both the row of the fields and the row of the
    // lists.
    lists->addWidget(ListStyle, 1, 1, 2, 1);
    lists->addWidget(ListSize, 2, 2);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 1);
    ListStyle->setMinimumWidth(ListStyle->sizeHintForColumn(0) + 2 * ListStyle->frameWidth() + 8);
    ListSize->setMinimumWidth(ListSize->fontMetrics().horizontalAdvance(QStringLiteral("9999")) + 24);

    auto *effects = new QGroupBox(tr("Effects"), this);
    CBoxUnderline = new QCheckBox(tr("&Underline"), effects);
    CBoxUnderline->setObjectName(QStringLiteral("CBoxUnderline"));
    CBoxStrikeOut = new QCheckBox(tr("Stri&ke-out"), effects);
    CBoxStrikeOut->setObjectName(QStringLiteral("CBoxStrikeOut"));
    ColorBoxFont = new TVXColorBox(effects);
    ColorBoxFont->setObjectName(QStringLiteral("ColorBoxFont"));
    auto *labelColor = new QLabel(tr("&Color:"), effects);
    labelColor->setBuddy(ColorBoxFont);
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(CBoxUnderline);
    effectsLayout->addWidget(CBoxStrikeOut);
    effectsLayout->addWidget(labelColor);
    effectsLayout->addWidget(ColorBoxFont);
    effectsLayout->addStretch(1);

    auto *sample = new QGroupBox(tr("Sample"), this);
    LabelSample = new QLabel(tr("AaBbYyZz"), sample);
    LabelSample->setObjectName(QStringLiteral("LabelSample"));
    LabelSample->setAlignment(Qt::AlignCenter);
    LabelSample->setMinimumSize(ScaleByScreenPPI(150), ScaleByScreenPPI(60));
    // The label's size hint grows with the font shown. Ignoring it keeps a large font from pushing
    // the dialog wider or higher; the minimum set above still holds.
    LabelSample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(LabelSample);

    auto *lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sample, 1);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(lower);
    layout->addWidget(Buttons);

    // textEdited reports the user's typing only, so the setText calls elsewhere do not lead back
    // into FamilyTyped.
    connect(EditFamily, &QLineEdit::textEdited, this, &TDlgFont::FamilyTyped);
    connect(ListFamily, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of −1 means that no item is current, and item(row) would then be null.
        if (FShowing || row < 0)
            return;
        FLogic.Family = ListFamily->item(row)->text();
        const QSignalBlocker block(EditFamily);
        EditFamily->setText(FLogic.Family);
        ShowSample();
    });
    connect(ListStyle, &QListWidget::currentRowChanged, this, [this](int row) {
        if (FShowing || row < 0)
            return;
        FLogic.Style = static_cast<TFontDialogLogic::TStyle>(row);
        ShowSample();
    });
    connect(EditSize, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The list marks the typed size; none while the text is no size, so
        // that a click on any size of the list takes it.
        const bool valid = FLogic.SetSizeText(text);
        // A valid size that the list lacks also gives −1 from indexOf, so the size is kept while
        // no row is marked.
        SelectRow(ListSize, valid ? static_cast<int>(TFontDialogLogic::StandardSizes().indexOf(FLogic.Size)) : -1);
        ShowSample();
    });
    connect(ListSize, &QListWidget::currentRowChanged, this, [this](int row) {
        if (FShowing || row < 0)
            return;
        // A size picked from the list takes the same path into FLogic as a typed one.
        FLogic.SetSizeText(ListSize->item(row)->text());
        const QSignalBlocker block(EditSize);
        EditSize->setText(ListSize->item(row)->text());
        ShowSample();
    });
    connect(CBoxUnderline, &QCheckBox::toggled, this, [this](bool on) {
        FLogic.Underline = on;
        ShowSample();
    });
    connect(CBoxStrikeOut, &QCheckBox::toggled, this, [this](bool on) {
        FLogic.StrikeOut = on;
        ShowSample();
    });
    // Only a colour the user picks replaces the font's colour, so a system
    // colour the box has no entry for stays as it was.
    connect(ColorBoxFont, &QComboBox::activated, this, [this] {
        FLogic.Color = ColorBoxFont->Selected();
        ShowSample();
    });
    // Connected to this class's own accept, so that the check runs before the dialog can close.
    connect(Buttons, &QDialogButtonBox::accepted, this, &TDlgFont::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &TDlgFont::reject);

    // Shows the values FLogic starts with, so the widgets agree with it even before Load is
    // called.
    ShowState();
    resize(ScaleByScreenPPI(480), ScaleByScreenPPI(400));
}

void TDlgFont::Load(const QFont &font, TColor color)
{
    FLogic.Load(font, color);
    // A different count means that loading changed the faces. The list is then refilled, because
    // FamilyTyped uses one row number for both FLogic.Families() and ListFamily. Signals stay
    // blocked meanwhile; ShowState selects the row afterwards.
    if (ListFamily->count() != FLogic.Families().size()) {
        const QSignalBlocker block(ListFamily);
        ListFamily->clear();
        ListFamily->addItems(FLogic.Families());
    }
    ShowState();
}

void TDlgFont::ShowState()
{
    // While this is set, the row handlers return at once and cannot overwrite FLogic with a
    // half-filled dialog. The check boxes do still signal, but their handlers only write back the
    // value just read from FLogic.
    FShowing = true;
    EditFamily->setText(FLogic.Family);
    SelectRow(ListFamily, FLogic.MatchFamily(QString()));
    SelectRow(ListStyle, FLogic.Style);
    EditSize->setText(QString::number(FLogic.Size));
    SelectRow(ListSize, static_cast<int>(TFontDialogLogic::StandardSizes().indexOf(FLogic.Size)));
    CBoxUnderline->setChecked(FLogic.Underline);
    CBoxStrikeOut->setChecked(FLogic.StrikeOut);
    ColorBoxFont->SetSelected(FLogic.Color);
    FShowing = false;
    // Called explicitly, since setting a widget to the value it already has emits no signal that
    // would refresh the sample.
    ShowSample();
}

void TDlgFont::ShowSample()
{
    LabelSample->setFont(FLogic.Font());
    QPalette palette = LabelSample->palette();
    // WindowText is the role a label draws its text in. The palette is changed as a copy and set
    // again, which keeps its other colours.
    palette.setColor(QPalette::WindowText, ColorToQColor(FLogic.Color));
    LabelSample->setPalette(palette);
}

void TDlgFont::FamilyTyped(const QString &text)
{
    // The first face that starts with the typed text becomes the choice, as
    // the list follows the typing; a text that matches no face changes nothing.
    const int row = FLogic.MatchFamily(text);
    if (row < 0)
        return;
    FLogic.Family = FLogic.Families()[row];
    // SelectRow is silent, so the list's handler does not replace the typed letters with the full
    // name: if "Ar" matches "Arial", the row of Arial is marked while the field still reads "Ar".
    SelectRow(ListFamily, row);
    ShowSample();
}

void TDlgFont::accept()
{
    // An empty result means that the choice can be taken. Otherwise the text is shown as the error
    // and the dialog stays open, as QDialog::accept is not reached. The focus then goes to the
    // face field if no face is chosen, and to the size field for any other problem.
    const QString problem = FLogic.Check();
    if (!problem.isEmpty()) {
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        (FLogic.Family.isEmpty() ? EditFamily : EditSize)->setFocus();
        return;
    }
    QDialog::accept();
}
