/*
 * Builds the options dialog page by page and moves the settings between a TOptionsState and the
 * controls. The constructor copies the state, creates the pages and fills them with ShowState;
 * State() reads the controls back into a copy of that state. Values without a readable control,
 * such as the fonts, are changed directly in FState and travel with the copy. On OK, accept()
 * checks State() and stays open on the first refused field. The dialog itself writes no settings,
 * apart from the report layout dialogs it opens, so the caller takes State() afterwards.
 */
#include "app/dlg_options.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/finish_editor.h"
#include "app/help_commands.h"
#include "app/shell_services.h"
#include "canvas/qpainter_canvas.h"
#include "chart/vx_chart.h"
#include "controls/frames_ok_cancel.h"
#include "controls/gui_helpers.h"
#include "controls/typed_number_check.h"
#include "controls/vx_buttoned_edit.h"
#include "controls/vx_controlsbar.h"
#include "controls/vx_edit_filename.h"
#include "maps/coord_transform.h"
#include "maps/tile_server.h"
#include "model/preferences.h"
#include "platform/chosen_folder.h"
#include "platform/ini_file.h"
#include "report/report_layout_dialogs.h"
#include "model/nonvis_module.h"

namespace {

// The caption is stored untranslated and goes through tr() when the navigation list is filled,
// because a static table is built before a translation can be relied on.
struct TPageInfo {
    const char *Caption;
    int HelpContext;
};
// The position in this table is the page number. It has to match the order in which the
// constructor creates the pages and the values of TOptionsPage, which accept() casts to a page
// number. A page added in one place only would pair a caption with the wrong page or help topic.
const TPageInfo Pages[OptionsPageCount] = {
    {QT_TRANSLATE_NOOP("TDlgOptions", "Reports"), 1040},
    {QT_TRANSLATE_NOOP("TDlgOptions", "General"), 1050},
    {QT_TRANSLATE_NOOP("TDlgOptions", "Constants"), 1100},
    {QT_TRANSLATE_NOOP("TDlgOptions", "Appearance"), 1110},
    {QT_TRANSLATE_NOOP("TDlgOptions", "User fields"), 1711},
    {QT_TRANSLATE_NOOP("TDlgOptions", "Surfer Script"), 1775},
    {QT_TRANSLATE_NOOP("TDlgOptions", "Tile Server"), 1800},
};

// The index is the TMarkerShape value: the shape list draws entry s by casting s to that type, and
// ShowState and State cast the list's line the same way. The order must follow the enumeration.
const char *const ShapeNames[] = {
    QT_TRANSLATE_NOOP("TDlgOptions", "Circle"),       QT_TRANSLATE_NOOP("TDlgOptions", "Square"),
    QT_TRANSLATE_NOOP("TDlgOptions", "Triangle"),     QT_TRANSLATE_NOOP("TDlgOptions", "DownTriangle"),
    QT_TRANSLATE_NOOP("TDlgOptions", "Cross"),        QT_TRANSLATE_NOOP("TDlgOptions", "Diagonal Cross"),
    QT_TRANSLATE_NOOP("TDlgOptions", "Star"),
};

// A place in central Europe whose tiles every map server has.
constexpr double TestLongitude = 8.68, TestLatitude = 50.11;
// One fixed zoom level, so that response times of different servers are measured on tiles of the
// same scale.
constexpr int TestZoom = 13;

// A page of the dialog in a scroll area: the dialog opens as large as its
// largest page asks for, and a user can still make it smaller (down to the
// main window's smallest size); the page then scrolls.
class TPageScroll : public QScrollArea {
public:
    explicit TPageScroll(QWidget *page)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The scroll area takes ownership of the page, which NewPage creates without a parent.
        setWidget(page);
    }
    // QScrollArea limits its own size hint to a modest size whatever it contains. Passing on the
    // page's hint lets the dialog ask for the room its largest page really needs.
    QSize sizeHint() const override { return widget()->sizeHint(); }
};

QWidget *NewPage(const char *name)
{
    // The page has no parent here. It gets one when the constructor wraps it in a TPageScroll, so
    // a page that is created must also be added there.
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    return page;
}

// A spin box whose range is the rule of its setting (held in the rule's
// units, shown divided by scale).
QSpinBox *NewSpin(QWidget *parent, std::string_view rule, int scale = 1)
{
    auto *spin = new QSpinBox(parent);
    // With a scale of 10, a rule bound of 500 appears in the box as 50. The value read from the
    // box is in the shown unit, not in the rule's.
    SetSpinRule(spin, rule, scale);
    return spin;
}

QDoubleSpinBox *NewFloatSpin(QWidget *parent, std::string_view rule, int decimals, double step)
{
    auto *spin = new QDoubleSpinBox(parent);
    SetSpinRule(spin, rule);
    // Qt rounds the range and the value to the number of decimals. With one decimal a value such
    // as 1.25 cannot be held, so the decimals have to suit the precision the setting needs.
    spin->setDecimals(decimals);
    spin->setSingleStep(step);
    return spin;
}

// A unit list: each line the unit's description with the unit as data.
void FillUnits(QComboBox *combo, const QList<TConvType> &units)
{
    // The unit goes into the item data, so selection and reading do not depend on the translated
    // description.
    for (TConvType unit : units)
        combo->addItem(ConvTypeToDescription(unit), unit);
}

void SelectData(QComboBox *combo, const QVariant &value)
{
    // findData gives -1 for a unit that is not in the list, and the list then shows no selection.
    // UnitOf covers that case when the value is read back.
    combo->setCurrentIndex(combo->findData(value));
}

TConvType UnitOf(const QComboBox *combo, TConvType fallback)
{
    // With no line selected the fallback is returned. State passes the stored unit as fallback, so
    // a unit the list does not offer survives opening the dialog and pressing OK.
    return combo->currentIndex() >= 0 ? combo->currentData().value<TConvType>() : fallback;
}

// A template list shows the stored name, or its first line when the name is
// not among the templates.
void SelectTemplate(QComboBox *combo, const QString &name)
{
    const int index = combo->findText(name);
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

// A font without a name gets an ellipsis, so its button never appears blank.
QString FontCaption(const TStreamFont &font) { return font.FontName().isEmpty() ? QStringLiteral("…") : font.FontName(); }

// True means the font dialog was confirmed; callers refresh their display only then.
bool ChooseStreamFont(TStreamFont &font) { return font.Edit() == mrOk; }

} // namespace

int TDlgOptions::HelpContext(int page)
{
    // A page number outside the table gives context 0 instead of reading past its end.
    return page >= 0 && page < OptionsPageCount ? Pages[page].HelpContext : 0;
}

// FState has to be filled before the pages are created. The appearance page makes one row for each
// of its markers, the user field page keeps pointers to its user fields, and the tile server page
// builds a menu from its presets.
TDlgOptions::TDlgOptions(const TOptionsState &state, QString helpFile, QWidget *parent)
    : QDialog(parent), FState(state), FHelpFile(std::move(helpFile))
{
    setObjectName(QStringLiteral("DlgOptions"));
    setWindowTitle(tr("Options"));
    ListBoxNav = new QListWidget(this);
    ListBoxNav->setObjectName(QStringLiteral("ListBoxNav"));
    ListBoxNav->setFixedWidth(ScaleByScreenPPI(130));
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The list gets its lines before its row signal is connected further down, so filling it
    // cannot switch pages.
    for (const TPageInfo &page : Pages)
        ListBoxNav->addItem(tr(page.Caption));
    // The stack index follows this order, which must be that of the Pages table. The wrapper is
    // passed straight to the stack, which owns it from then on.
    for (QWidget *page : {CreateReportsPage(), CreateGeneralPage(), CreateConstantsPage(), CreateAppearancePage(),
                          CreateUserFieldsPage(), CreateScriptPage(), CreateTileServerPage()})
        PageControl1->addWidget(new TPageScroll(page));
    // The list reports row -1 when it has no current line; the stack then keeps the page it shows.
    connect(ListBoxNav, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            PageControl1->setCurrentIndex(row);
    });
    FrameOKCancelHelp1 = new TFrameOKCancelHelp(this);
    connect(FrameOKCancelHelp1->BtnHelp, &QPushButton::clicked, this, [this] { Guarded([this] { BtnHelpOnClick(); }); });

    auto *top = new QHBoxLayout;
    top->addWidget(ListBoxNav);
    top->addWidget(PageControl1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(FrameOKCancelHelp1);
    // The controls must exist before ShowState writes to them. The size is worked out after that,
    // so the hints take the filled lists and texts into account.
    ShowState();
    ShowPage(0);
    // It opens as large as its largest page asks for, as far as the screen
    // allows (Qt alone would give a dialog at most two thirds of the
    // screen, cutting the marker grid of the Appearance page).
    if (const QScreen *screen = parent ? parent->screen() : this->screen()) {
        // The 40 by 80 pixels leave room for the window frame and title bar. On a free area of
        // 1920 by 1040 the limit is 1880 by 960, so a hint of 900 by 1000 opens at 900 by 960. The
        // minimum size is applied last and wins over the limit on a very small screen.
        const QSize room = screen->availableGeometry().size() - QSize(40, 80);
        resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
    }
}

void TDlgOptions::ShowPage(int index)
{
    // An unknown page number falls back to the first page.
    if (index < 0 || index >= OptionsPageCount)
        index = 0;
    // A changed row already switches the stack through the signal. Setting the stack as well keeps
    // both in step when the row was current before and no signal is sent.
    ListBoxNav->setCurrentRow(index);
    PageControl1->setCurrentIndex(index);
}

int TDlgOptions::PageIndex() const { return PageControl1->currentIndex(); }

// --- Pages ---------------------------------------------------------------------------

QWidget *TDlgOptions::CreateReportsPage()
{
    QWidget *page = NewPage("TabSheetReport");
    auto *margins = new QGroupBox(tr("Page Margins [mm]"), page);
    auto *marginGrid = new QGridLayout(margins);
    // The four margins share one rule, so they accept the same range. The boxes work in whole
    // millimetres, the unit in which ShowState and State exchange them.
    PMLeft = NewSpin(margins, "settings.reportMargin", 10);
    PMTop = NewSpin(margins, "settings.reportMargin", 10);
    PMRight = NewSpin(margins, "settings.reportMargin", 10);
    PMBottom = NewSpin(margins, "settings.reportMargin", 10);
    const std::pair<const char *, QSpinBox *> marginEdits[] = {{QT_TR_NOOP("Left"), PMLeft},
                                                               {QT_TR_NOOP("Top"), PMTop},
                                                               {QT_TR_NOOP("Right"), PMRight},
                                                               {QT_TR_NOOP("Bottom"), PMBottom}};
    // Column i holds the caption in row 0 and its box in row 1, so the order of the array is the
    // order on screen.
    for (int i = 0; i < 4; ++i) {
        marginGrid->addWidget(new QLabel(tr(marginEdits[i].first), margins), 0, i);
        marginGrid->addWidget(marginEdits[i].second, 1, i);
    }
    CBDrawFrame = new QCheckBox(tr("Draw frame"), page);
    CBDrawTitleblock = new QCheckBox(tr("Display title block in reports"), page);

    auto *company = new QGroupBox(tr("Company Info"), page);
    auto *companyLayout = new QVBoxLayout(company);
    REdtCompany = new QPlainTextEdit(company);
    REdtCompany->setObjectName(QStringLiteral("REdtCompany"));
    REdtCompany->setLineWrapMode(QPlainTextEdit::NoWrap);
    BtnFont = new QPushButton(tr("Font..."), company);
    connect(BtnFont, &QPushButton::clicked, this, [this] { Guarded([this] { BtnFontClick(); }); });
    companyLayout->addWidget(REdtCompany);
    companyLayout->addWidget(BtnFont, 0, Qt::AlignLeft);

    auto *logo = new QGroupBox(tr("Logo"), page);
    auto *logoLayout = new QGridLayout(logo);
    const char *logoStyles[] = {QT_TR_NOOP("None"), QT_TR_NOOP("Small"), QT_TR_NOOP("Large")};
    // The button index is the stored logo style: 0 for none, 1 for small, 2 for large. The buttons
    // share the group box as parent, and Qt therefore lets one of them be checked at a time.
    for (int i = 0; i < 3; ++i) {
        RGLogo[static_cast<size_t>(i)] = new QRadioButton(tr(logoStyles[i]), logo);
        logoLayout->addWidget(RGLogo[static_cast<size_t>(i)], 0, i);
    }
    logoLayout->addWidget(new QLabel(tr("File name"), logo), 1, 0);
    EdtLogoFile = new TVXEditFilename(logo);
    EdtLogoFile->setObjectName(QStringLiteral("EdtLogoFile"));
    EdtLogoFile->OpenDialog->Filter = tr("Graphic file") + QStringLiteral("|*.bmp;*.png;*.jpg;*.tif;*.wmf;*.emf");
    EdtLogoFile->OpenDialog->Options |= TOpenDialog::ofFileMustExist;
    // A file picked in the open dialog and a name typed by hand both end in EdtLogoFileExit, so
    // the preview follows either way.
    EdtLogoFile->AfterFileSelected = [this](QObject *) { EdtLogoFileExit(); };
    connect(EdtLogoFile, &QLineEdit::editingFinished, this, [this] { EdtLogoFileExit(); });
    logoLayout->addWidget(EdtLogoFile, 1, 1, 1, 2);
    ImageLogo = new QLabel(logo);
    ImageLogo->setFixedSize(ScaleByScreenPPI(120), ScaleByScreenPPI(60));
    ImageLogo->setAlignment(Qt::AlignCenter);
    logoLayout->addWidget(ImageLogo, 2, 1, 1, 2);

    auto *pdf = new QGroupBox(tr("PDF support"), page);
    auto *pdfLayout = new QFormLayout(pdf);
    CBoxPDFEnable = new QCheckBox(tr("Enable"), pdf);
    ComboPDF = new QComboBox(pdf);
    ComboPDF->setObjectName(QStringLiteral("ComboPDF"));
    pdfLayout->addRow(CBoxPDFEnable);
    pdfLayout->addRow(tr("PDF printer driver"), ComboPDF);

    // The report layouts; each dialog stores its settings itself on OK.
    MenuButtonReports = new QToolButton(page);
    MenuButtonReports->setObjectName(QStringLiteral("MenuButtonReports"));
    MenuButtonReports->setText(tr("Advanced..."));
    MenuButtonReports->setPopupMode(QToolButton::InstantPopup);
    auto *layouts = new QMenu(MenuButtonReports);
    // The table pairs a caption with the function that opens the layout dialog. These dialogs save
    // on their own, so Cancel in the options dialog does not undo a layout that was confirmed
    // there.
    const std::pair<const char *, bool (*)()> layoutCommands[] = {
        {QT_TR_NOOP("Wells..."), EditWellReportLayout},
        {QT_TR_NOOP("Trend Analysis..."), EditTrendReportLayout},
        {QT_TR_NOOP("Barometric Effects Report..."), EditBarometricReportLayout},
        {QT_TR_NOOP("Analyses Report..."), EditAnalysesResultsLayout},
        {QT_TR_NOOP("Analysis..."), EditAnalysisReportLayout},
    };
    for (const auto &entry : layoutCommands) {
        // The function pointer is copied into a local variable and captured by value. The table is
        // local to this method, so a reference to its entry would be dangling by the time the menu
        // is used.
        bool (*command)() = entry.second;
        ConnectCommand(layouts->addAction(tr(entry.first)), this, [command] { Guarded([command] { command(); }); });
    }
    MenuButtonReports->setMenu(layouts);

    auto *layout = new QGridLayout(page);
    layout->addWidget(margins, 0, 0);
    layout->addWidget(CBDrawFrame, 1, 0);
    layout->addWidget(CBDrawTitleblock, 2, 0);
    layout->addWidget(logo, 3, 0);
    layout->addWidget(pdf, 4, 0);
    // The company box spans the five rows that the groups on the left take, so the text edit gets
    // their combined height.
    layout->addWidget(company, 0, 1, 5, 1);
    layout->addWidget(MenuButtonReports, 5, 0, Qt::AlignLeft);
    layout->setRowStretch(6, 1);
    return page;
}

QWidget *TDlgOptions::CreateGeneralPage()
{
    QWidget *page = NewPage("TabSheetEnvironment");
    auto *form = new QFormLayout;
    EdtWorkDir = new TVXButtonedEdit(page);
    EdtWorkDir->setObjectName(QStringLiteral("EdtWorkDir"));
    EdtWorkDir->SetRightButtonVisible(true);
    EdtWorkDir->OnRightButtonClick = [this](QObject *) {
        // The folder dialog starts in the folder shown in the edit, or in the last folder used
        // while the edit is empty.
        const QString folder = QFileDialog::getExistingDirectory(
            this, tr("File Location"), EdtWorkDir->text().isEmpty() ? LastFileFolder() : EdtWorkDir->text());
        NoteChosenFile(folder);
        // Cancelling gives an empty folder, and the edit then keeps its text.
        if (!folder.isEmpty())
            EdtWorkDir->setText(QDir::toNativeSeparators(folder));
    };
    form->addRow(tr("File Location"), EdtWorkDir);
    CBFullScreen = new QCheckBox(tr("Full Screen on start up"), page);
    CBCreateBackup = new QCheckBox(tr("Create Backup files (*.BAK)"), page);
    CBAutosave = new QCheckBox(tr("Auto Save every"), page);
    EdtAutosaveTime = NewSpin(page, "settings.autoSaveMinutes");
    // The box stands after its tick box, which names it in a refusal.
    EdtAutosaveTime->setAccessibleName(CBAutosave->text());
    auto *autosave = new QHBoxLayout;
    autosave->addWidget(CBAutosave);
    autosave->addWidget(EdtAutosaveTime);
    autosave->addWidget(new QLabel(tr("Minutes"), page));
    autosave->addStretch();
    CBLocalBackup = new QCheckBox(tr("Local Backup"), page);
    SpinEditMaxFiles = NewSpin(page, "settings.backupFiles");
    // The address is a placeholder that makes the text a link. The label reports a click through
    // linkActivated rather than opening the address, and escaping keeps special characters in a
    // translation from being read as markup.
    LblShowBackupLoc = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(tr("Show backup location").toHtmlEscaped()), page);
    connect(LblShowBackupLoc, &QLabel::linkActivated, this, [this] { Guarded([this] { LblShowBackupLocClick(); }); });
    auto *backup = new QHBoxLayout;
    backup->addWidget(CBLocalBackup);
    backup->addWidget(new QLabel(tr("Max. file number"), page));
    backup->addWidget(SpinEditMaxFiles);
    backup->addWidget(LblShowBackupLoc);
    backup->addStretch();
    CBNotifications = new QCheckBox(tr("Display Notifications"), page);
    CBAddUnitText = new QCheckBox(tr("Add unit text to axis label"), page);
    CBCreateDimensionless = new QCheckBox(tr("Load Dimensionless View when creating new analysis"), page);
    for (QWidget *w : {static_cast<QWidget *>(CBFullScreen), static_cast<QWidget *>(CBCreateBackup)})
        form->addRow(w);
    // The two composed lines are added between the two loops because the rows appear in the order
    // they are added.
    form->addRow(autosave);
    form->addRow(backup);
    for (QWidget *w : {CBNotifications, CBAddUnitText, CBCreateDimensionless})
        form->addRow(w);

    auto *templates = new QGroupBox(tr("Load display settings on switiching to"), page);
    auto *templateForm = new QFormLayout(templates);
    ComboDimlessTemplate = new QComboBox(templates);
    ComboRecoveryTemplate = new QComboBox(templates);
    ComboCBPTemplate = new QComboBox(templates);
    templateForm->addRow(tr("dimensionless view"), ComboDimlessTemplate);
    templateForm->addRow(tr("recovery analysis"), ComboRecoveryTemplate);
    templateForm->addRow(tr("dimensionless view C-B-P Slug Test"), ComboCBPTemplate);

    ComboUnconfinedMethod = new QComboBox(page);
    ComboUnconfinedMethod->addItems({QStringLiteral("NEUMAN"), QStringLiteral("BOULTON")});
    CBNeumanTable = new QCheckBox(tr("Use NEUMAN table interpolation (much faster, slightly less accurate)"), page);
    auto *unconfined = new QFormLayout;
    unconfined->addRow(tr("Default method for unconfined, anisotropic aquifer"), ComboUnconfinedMethod);
    unconfined->addRow(CBNeumanTable);

    auto *units = new QGroupBox(tr("Default Units"), page);
    auto *unitForm = new QFormLayout(units);
    ComboBoxLengthMap = new QComboBox(units);
    ComboBoxLength = new QComboBox(units);
    ComboBoxTime = new QComboBox(units);
    ComboBoxDischarge = new QComboBox(units);
    ComboBoxTrans = new QComboBox(units);
    ComboBoxP = new QComboBox(units);
    // The site plan and the dimensions offer the same length units but are stored separately, so a
    // map can use another unit than the wells.
    FillUnits(ComboBoxLengthMap, TOptionsLogic::LengthUnits());
    FillUnits(ComboBoxLength, TOptionsLogic::LengthUnits());
    FillUnits(ComboBoxTime, TOptionsLogic::TimeUnits());
    FillUnits(ComboBoxDischarge, ConvTypesOfFamily(UnitFamilies::Flow));
    FillUnits(ComboBoxTrans, ConvTypesOfFamily(UnitFamilies::Transmissivity));
    FillUnits(ComboBoxP, ConvTypesOfFamily(UnitFamilies::Pressure));
    unitForm->addRow(tr("Site plan"), ComboBoxLengthMap);
    unitForm->addRow(tr("Dimensions"), ComboBoxLength);
    unitForm->addRow(tr("Time"), ComboBoxTime);
    unitForm->addRow(tr("Discharge"), ComboBoxDischarge);
    unitForm->addRow(tr("Transmissivity"), ComboBoxTrans);
    unitForm->addRow(tr("Pressure"), ComboBoxP);

    auto *layout = new QGridLayout(page);
    layout->addLayout(form, 0, 0, 1, 2);
    layout->addWidget(templates, 1, 0);
    // The unit group spans two rows, beside the templates and the unconfined settings, and the
    // empty row 3 takes the spare height.
    layout->addWidget(units, 1, 1, 2, 1);
    layout->addLayout(unconfined, 2, 0);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget *TDlgOptions::CreateConstantsPage()
{
    QWidget *page = NewPage("TabSheetConstants");
    auto *form = new QFormLayout;
    // The constants are plain text edits, so their numbers stay text in the state until accept()
    // has TOptionsLogic check them. That allows an unfinished or wrong entry to stand while the
    // user moves between pages.
    EdtDensWater = new QLineEdit(page);
    EdtDensWater->setObjectName(QStringLiteral("EdtDensWater"));
    EdtGravity = new QLineEdit(page);
    EdtGravity->setObjectName(QStringLiteral("EdtGravity"));
    EdtTTest = new QLineEdit(page);
    EdtTTest->setObjectName(QStringLiteral("EdtTTest"));
    EditMxIter = NewSpin(page, "settings.maxIterations");
    EdtTolerance = new QLineEdit(page);
    // The rule names tie the edits to the limits of their settings, so a limit is not repeated
    // here as a number.
    SetFieldRule(EdtDensWater, "settings.waterDensity");
    SetFieldRule(EdtGravity, "settings.gravity");
    SetFieldRule(EdtTTest, "settings.confidence");
    SetFieldRule(EdtTolerance, "settings.fitTolerance");
    CBoxNotFitDlg = new QCheckBox(tr("Show options dialog if fit failed"), page);
    form->addRow(tr("Density of Water [kg/m³]"), EdtDensWater);
    form->addRow(tr("Gravitational Acceleration [m/s²]"), EdtGravity);
    form->addRow(tr("Confidence interval for t-Test [%]"), EdtTTest);
    form->addRow(tr("Maximum Number of Iterations"), EditMxIter);
    form->addRow(tr("Tolerance (Default=1E-8)"), EdtTolerance);
    form->addRow(CBoxNotFitDlg);

    auto *factor = new QGroupBox(tr("Parameter Factor"), page);
    auto *factorForm = new QFormLayout(factor);
    // One decimal with a step of 0.1 means a click changes a factor of 1.5 to 1.6.
    EditPFactor = NewFloatSpin(factor, "settings.paramFactor", 1, 0.1);
    factorForm->addRow(tr("Multiply/divide by"), EditPFactor);

    auto *cj = new QGroupBox(tr("Distance-Drawdown, nearest point"), page);
    auto *cjForm = new QFormLayout(cj);
    // Two decimals match the smallest value named in the caption, 0.01; with one decimal the box
    // could not show it.
    EditCJu = NewFloatSpin(cj, "settings.cjCondition", 2, 0.01);
    // Both buttons have the group box as parent, which makes them exclude each other. State
    // therefore needs to read the logarithm button alone.
    RBLinear = new QRadioButton(tr("Linear"), cj);
    RBLog = new QRadioButton(tr("Logarithm"), cj);
    auto *rb = new QHBoxLayout;
    rb->addWidget(RBLinear);
    rb->addWidget(RBLog);
    rb->addStretch();
    cjForm->addRow(tr("Validity line u (Range 0.01-0.1)"), EditCJu);
    cjForm->addRow(rb);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(factor);
    layout->addWidget(cj);
    layout->addStretch();
    return page;
}

QWidget *TDlgOptions::CreateAppearancePage()
{
    QWidget *page = NewPage("TabSheetAppearance");
    auto *wells = new QGroupBox(tr("Colors for Wells Table"), page);
    auto *wellsForm = new QFormLayout(wells);
    ColorBoxPWs = new TVXColorBox(wells);
    ColorBoxOWs = new TVXColorBox(wells);
    wellsForm->addRow(tr("Pumping Wells"), ColorBoxPWs);
    wellsForm->addRow(tr("Observation Wells + Piezometer"), ColorBoxOWs);

    // One row per marker style: its number, colour and shape.
    auto *markers = new QGroupBox(tr("Marker Symbols"), page);
    auto *markersLayout = new QVBoxLayout(markers);
    auto *scroll = new QScrollArea(markers);
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("PanelWellList"));
    auto *grid = new QGridLayout(rows);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(tr("Well #"), rows), 0, 0);
    grid->addWidget(new QLabel(tr("Color"), rows), 0, 1);
    grid->addWidget(new QLabel(tr("Shape"), rows), 0, 2);
    const int icon = ScaleByScreenPPI(14);
    // The number of rows comes from the state, not from a constant. Object names count from 0 and
    // the number shown counts from 1, so ColorOnTheFly0 belongs to well number 1.
    for (size_t i = 0; i < FState.Markers.size(); ++i) {
        auto *number = new QLineEdit(QString::number(i + 1), rows);
        number->setObjectName(QStringLiteral("EditOnTheFly%1").arg(i));
        number->setReadOnly(true);
        number->setFixedWidth(ScaleByScreenPPI(50));
        auto *color = new TVXColorBox(rows);
        color->setObjectName(QStringLiteral("ColorOnTheFly%1").arg(i));
        // As wide as the longest colour name of its list.
        color->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        auto *shape = new QComboBox(rows);
        shape->setObjectName(QStringLiteral("ShapeOnTheFly%1").arg(i));
        shape->setIconSize(QSize(icon, icon));
        shape->setMinimumWidth(ScaleByScreenPPI(60));
        // The entries are drawn with the chart's own marker routine, so the list shows the shapes
        // as the charts draw them.
        for (int s = 0; s < static_cast<int>(std::size(ShapeNames)); ++s) {
            QPixmap pixmap(icon, icon);
            // A new QPixmap has undefined content; filling it gives the icon a transparent
            // background.
            pixmap.fill(Qt::transparent);
            {
                // The canvas lives in its own block so that painting has ended before the pixmap
                // is copied into an icon.
                TQPainterCanvas canvas(&pixmap);
                // With an icon of 14 pixels the centre is at 7 and the size argument is 7 - 2 = 5,
                // which leaves a margin so that the outline is not cut off at the edge.
                TVXChart::DrawMarker(canvas, icon / 2, icon / 2, icon / 2 - 2, clBlack, static_cast<TMarkerShape>(s));
            }
            shape->addItem(QIcon(pixmap), QString());
            // The entry has no text, so the translated name appears as a tool tip.
            shape->setItemData(s, tr(ShapeNames[s]), Qt::ToolTipRole);
        }
        grid->addWidget(number, static_cast<int>(i) + 1, 0);
        grid->addWidget(color, static_cast<int>(i) + 1, 1);
        grid->addWidget(shape, static_cast<int>(i) + 1, 2);
        // Both vectors grow once per marker row. Index i therefore means the same marker here, in
        // ShowState and in State, and a row must add to both.
        MarkerColors.push_back(color);
        MarkerShapes.push_back(shape);
    }
    grid->setColumnStretch(3, 1);
    // The empty row below the last marker takes the spare height, so the marker rows stay close
    // together.
    grid->setRowStretch(static_cast<int>(FState.Markers.size()) + 1, 1);
    scroll->setWidget(rows);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal scroll bar is off, so the area must be wide enough for a whole row, the
    // vertical scroll bar and the frame on both sides. A narrower minimum would hide part of the
    // shape column with no way to scroll to it.
    scroll->setMinimumWidth(rows->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() +
                            2 * scroll->frameWidth());
    markersLayout->addWidget(scroll);

    CBoxSameColor = new QCheckBox(tr("Type curves use same color as markers"), page);
    CBoxSymbolsBehind = new QCheckBox(tr("Draw marker symbols behind type curve"), page);
    auto *drop = new QGroupBox(tr("Drop zone for Logger files"), page);
    auto *dropLayout = new QVBoxLayout(drop);
    CBDropZone = new QCheckBox(tr("Display Drop zone"), drop);
    CBUseTestDate = new QCheckBox(tr("Use Test date/time as import starting point"), drop);
    dropLayout->addWidget(CBDropZone);
    dropLayout->addWidget(CBUseTestDate);

    auto *layout = new QGridLayout(page);
    layout->addWidget(wells, 0, 0);
    layout->addWidget(CBoxSameColor, 1, 0);
    layout->addWidget(CBoxSymbolsBehind, 2, 0);
    layout->addWidget(drop, 3, 0);
    layout->addWidget(markers, 0, 1, 5, 1);
    layout->setRowStretch(4, 1);
    return page;
}

QWidget *TDlgOptions::CreateUserFieldsPage()
{
    QWidget *page = NewPage("TabSheetUserFields");
    const char *headers[] = {QT_TR_NOOP("Pumping/Slug Test"), QT_TR_NOOP("Discharge"), QT_TR_NOOP("Water Level"),
                             QT_TR_NOOP("Analysis")};
    BarFields = new TVXControlsbar(page);
    BarFields->setObjectName(QStringLiteral("BarFields"));
    // Without images the bar keeps its own panel symbols.
    if (const TPanelIcons icons = PanelIcons(); icons.Images)
        BarFields->SetPanelImages(icons.Images, icons.Open, icons.Closed);
    for (int i = 0; i < 4; ++i) {
        TVXControlsPanel *panel = BarFields->Panels().Add();
        // Tags run from 1 to 4 while the user fields count from 0. Code that looks up a panel adds
        // 1 to the field number, and the font handler subtracts it again.
        panel->Tag = i + 1;
        panel->Header()->setText(tr(headers[i]));
        // 130 pixels at 96 dpi, wider where the font needs it.
        const int label = std::max(TVXControlsPanel::Scale96(130),
                                   fontMetrics().horizontalAdvance(tr("Use default position")) +
                                       TVXControlsPanel::Scale96(12));
        panel->Splitter()->setStretchFactor(0, 0);
        panel->Splitter()->setStretchFactor(1, 1);
        // The label side gets its computed width and does not stretch, while the control side
        // takes the rest when the bar is resized.
        panel->Splitter()->setSizes({label, 1});
        // The rows are inserted in the order of TUserFieldRow, from ufVisible up to ufY, because
        // UserFieldRow uses the enumeration value as row index. ItemObject points into FState,
        // which must not be replaced by another array while the panels exist.
        for (int r = 0; r <= ufY; ++r)
            panel->CtrlRows().Insert(r)->ItemObject = &FState.UserFields[static_cast<size_t>(i)];
        // The font row carries the panel's tag, so that the click handler learns which of the four
        // fields it belongs to.
        panel->CtrlRows().Items(ufFont)->Tag = panel->Tag;
        panel->OnButtonClicked = [this](void *, int tag) { Guarded([this, tag] { UserFieldFontClick(tag); }); };
        panel->SetExpanded(true);
    }
    BarFields->OrderPanels();
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BarFields);
    return page;
}

TVXCtrlRow *TDlgOptions::UserFieldRow(int field, TUserFieldRow row) const
{
    // Field 2 is looked up under tag 3, as the tags start at 1.
    return BarFields->GetTaggedPanel(field + 1)->CtrlRows().Items(row);
}

QWidget *TDlgOptions::UserFieldControl(int field, TUserFieldRow row) const
{
    // The result can be null, and callers have to check it before use.
    return UserFieldRow(field, row)->Control();
}

QWidget *TDlgOptions::CreateScriptPage()
{
    QWidget *page = NewPage("SurferSetup");
    auto *form = new QFormLayout(page);
    const auto check = [page](const char *name, const QString &caption) {
        auto *box = new QCheckBox(caption, page);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    // The helper sets a name filter, but unlike the logo edit these do not ask the open dialog for
    // an existing file.
    const auto fileEdit = [page](const char *name, const QString &filter) {
        auto *edit = new TVXEditFilename(page);
        edit->setObjectName(QLatin1String(name));
        edit->OpenDialog->Filter = filter;
        return edit;
    };
    CboxShowSurferBtn = check("CboxShowSurferBtn", tr("Show Button"));
    EdtScripterEXE = fileEdit("EdtScripterEXE", tr("Application") + QStringLiteral("|*.exe"));
    ComboGriddingMethod = new QComboBox(page);
    ComboGriddingMethod->setObjectName(QStringLiteral("ComboGriddingMethod"));
    // The line number itself is stored as GriddingLine, 0 for triangulation and 1 for kriging, so
    // lines may be added at the end but not reordered.
    ComboGriddingMethod->addItems({tr("Triangulation with Linear Interpolation"), tr("Kriging")});
    ComboMapType = new QComboBox(page);
    ComboMapType->setObjectName(QStringLiteral("ComboMapType"));
    // This line number is stored too, as MapType from 0 to 2.
    ComboMapType->addItems({tr("Contour Plot"), tr("3D Wireframe"), tr("3D Surface")});
    CBoxAddTimestamp = check("CBoxAddTimestamp", tr("Add Timestamp to data and grid file"));
    CBoxContourFillColor = check("CBoxContourFillColor", tr("Fill Contours"));
    CBoxAxesLabels = check("CBoxAxesLabels", tr("Axes labels with units"));
    CBoxUseCustomScript = check("CBoxUseCustomScript", tr("Use Custom Script"));
    EdtCustomScriptfilename = fileEdit("EdtCustomScriptfilename", tr("Script") + QStringLiteral("|*.bas"));
    form->addRow(CboxShowSurferBtn);
    form->addRow(tr("Scripter executable"), EdtScripterEXE);
    form->addRow(tr("Gridding Method"), ComboGriddingMethod);
    form->addRow(tr("Map type"), ComboMapType);
    form->addRow(CBoxAddTimestamp);
    form->addRow(CBoxContourFillColor);
    form->addRow(CBoxAxesLabels);
    form->addRow(CBoxUseCustomScript);
    form->addRow(tr("Script File name"), EdtCustomScriptfilename);
    return page;
}

QWidget *TDlgOptions::CreateTileServerPage()
{
    QWidget *page = NewPage("TabSheet1");
    auto *group = new QGroupBox(tr("Tile server settings"), page);
    auto *form = new QFormLayout(group);
    // The pattern also accepts an empty text, so a field can be cleared while typing; whether the
    // number is acceptable is checked on OK. One validator serves the three number edits and
    // belongs to the dialog.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // The helper captures local variables by reference, which is fine because it is called only
    // inside this method.
    auto edit = [&](const char *name, bool digitsOnly = false) {
        auto *e = new QLineEdit(group);
        e->setObjectName(QLatin1String(name));
        if (digitsOnly)
            e->setValidator(digits);
        return e;
    };
    EdtTSURL = edit("EdtTSURL");
    EdtTSFieldOrder = edit("EdtTSFieldOrder");
    EdtTSFormat = edit("EdtTSFormat");
    EdtTSAPIkey = edit("EdtTSAPIkey");
    EdtTSCopyright = edit("EdtTSCopyright");
    EdtTSTileSize = edit("EdtTSTileSize", true);
    EdtTSZoomMin = edit("EdtTSZoomMin", true);
    EdtTSZoomMax = edit("EdtTSZoomMax", true);
    // Both zoom edits follow the same rule. They are separate fields for accept(), which marks the
    // one that was refused.
    SetFieldRule(EdtTSTileSize, "tileServer.tileSize");
    SetFieldRule(EdtTSZoomMin, "tileServer.zoom");
    SetFieldRule(EdtTSZoomMax, "tileServer.zoom");
    CBoxUpscale = new QCheckBox(tr("Upscale tiles"), group);
    form->addRow(tr("URL (include protocol)"), EdtTSURL);
    form->addRow(tr("Field order (x, y, z)"), EdtTSFieldOrder);
    form->addRow(tr("Tile format"), EdtTSFormat);
    form->addRow(tr("API key (optional)"), EdtTSAPIkey);
    form->addRow(tr("Copyright annotation"), EdtTSCopyright);
    form->addRow(tr("Tile size"), EdtTSTileSize);
    form->addRow(tr("Min Details"), EdtTSZoomMin);
    form->addRow(tr("Max Details"), EdtTSZoomMax);
    form->addRow(CBoxUpscale);

    BtnTilePresets = new QToolButton(page);
    BtnTilePresets->setObjectName(QStringLiteral("BtnTilePresets"));
    BtnTilePresets->setText(tr("Load presets"));
    BtnTilePresets->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(BtnTilePresets);
    menu->setObjectName(QStringLiteral("PopupMenuTileServer"));
    for (const QString &name : FState.TileServerPresets) {
        // The names are shown as they stand, without hot keys.
        QString caption = name;
        // Qt reads a single ampersand in a menu text as a shortcut mark. Doubling it turns A & B
        // into A && B, which is displayed as A & B.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The outer function keeps its own copy of the name, the key for loading the preset, while
        // the caption with doubled ampersands is for display only.
        ConnectCommand(menu->addAction(caption), this, [this, name] { Guarded([&] { LoadTileServerPreset(name); }); });
    }
    BtnTilePresets->setMenu(menu);
    // Without presets the button is disabled rather than opening an empty menu.
    BtnTilePresets->setEnabled(!FState.TileServerPresets.isEmpty());
    BtnTestTileSettings = new QPushButton(tr("Test settings"), page);
    connect(BtnTestTileSettings, &QPushButton::clicked, this, [this] { Guarded([this] { BtnTestTileSettingsClick(); }); });
    LblResponseTime = new QLabel(page);
    ImageTilePreview = new QLabel(page);
    ImageTilePreview->setMinimumHeight(ScaleByScreenPPI(100));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnTilePresets);
    buttons->addWidget(BtnTestTileSettings);
    buttons->addWidget(LblResponseTime);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addWidget(ImageTilePreview, 1);
    return page;
}

// --- State ---------------------------------------------------------------------------

void TDlgOptions::ShowState()
{
    // The controls are filled from FState alone, so a value changed there beforehand shows up
    // here. Text edits take their stored text unchanged, and spin boxes limit a value to their
    // range.
    const TOptionsState &s = FState;
    PMLeft->setValue(s.MarginLeftMM);
    PMTop->setValue(s.MarginTopMM);
    PMRight->setValue(s.MarginRightMM);
    PMBottom->setValue(s.MarginBottomMM);
    CBDrawFrame->setChecked(s.DrawFrame);
    CBDrawTitleblock->setChecked(s.DrawTitleblock);
    REdtCompany->setPlainText(s.CompanyLines.join(QLatin1Char('\n')));
    QFont companyFont;
    s.CompanyFont.AssignTo(companyFont);
    REdtCompany->setFont(companyFont);
    // A stored style outside 0 to 2 checks no button. State then finds none checked and keeps the
    // stored number.
    if (s.LogoStyle >= 0 && s.LogoStyle < 3)
        RGLogo[static_cast<size_t>(s.LogoStyle)]->setChecked(true);
    EdtLogoFile->setText(s.LogoFile);
    // Setting the text by code does not send editingFinished, so the preview is loaded by a direct
    // call.
    EdtLogoFileExit();
    CBoxPDFEnable->setChecked(s.PDFEnabled);
    ComboPDF->clear();
    // A printer list given in the state takes precedence; the printers of the system are asked for
    // only when it is empty.
    ComboPDF->addItems(s.Printers.isEmpty() ? QPrinterInfo::availablePrinterNames() : s.Printers);
    // A driver that is not in the list leaves the box without a selection, and State then gives an
    // empty driver name.
    ComboPDF->setCurrentIndex(ComboPDF->findText(s.PDFDriver));

    EdtWorkDir->setText(s.WorkDir);
    CBFullScreen->setChecked(s.FullScreen);
    CBCreateBackup->setChecked(s.CreateBackup);
    CBAutosave->setChecked(s.AutoSave);
    EdtAutosaveTime->setValue(s.AutoSaveTimer);
    CBLocalBackup->setChecked(s.LocalBackup);
    SpinEditMaxFiles->setValue(s.LocalBackupFiles);
    CBNotifications->setChecked(s.Notification);
    CBAddUnitText->setChecked(s.UnitLabels);
    CBCreateDimensionless->setChecked(s.CreateDimless);
    // The three lists offer the same templates. They are cleared first, so calling ShowState again
    // does not double the entries.
    for (QComboBox *combo : {ComboDimlessTemplate, ComboRecoveryTemplate, ComboCBPTemplate}) {
        combo->clear();
        combo->addItems(s.TemplateNames);
    }
    SelectTemplate(ComboDimlessTemplate, s.DimlessTemplate);
    SelectTemplate(ComboRecoveryTemplate, s.RecoveryTemplate);
    SelectTemplate(ComboCBPTemplate, s.CBPTemplate);
    ComboUnconfinedMethod->setCurrentIndex(s.PreferNeuman ? 0 : 1);
    CBNeumanTable->setChecked(s.NeumanTable);
    SelectData(ComboBoxLengthMap, s.UnitMap);
    SelectData(ComboBoxLength, s.UnitLength);
    SelectData(ComboBoxTime, s.UnitTime);
    SelectData(ComboBoxDischarge, s.UnitFlow);
    SelectData(ComboBoxTrans, s.UnitTrans);
    SelectData(ComboBoxP, s.UnitPressure);

    EdtDensWater->setText(s.Density);
    EdtGravity->setText(s.Gravity);
    EdtTTest->setText(s.Confidence);
    // The box limits what it is given. If its maximum were 1000, a stored 5000 would show as 1000;
    // State compares against the same limited value, keeps 5000 if nothing changed and takes 500
    // if the user entered that.
    EditMxIter->setValue(s.MaxIterations);
    EdtTolerance->setText(s.Tolerance);
    CBoxNotFitDlg->setChecked(s.ShowNoFitDialog);
    EditPFactor->setValue(s.ParamFactor);
    EditCJu->setValue(s.CJCondition);
    (s.CJ2NearestPoint ? RBLog : RBLinear)->setChecked(true);

    ColorBoxPWs->SetSelected(s.ColorPW);
    ColorBoxOWs->SetSelected(s.ColorOW);
    // The loop stops at the shorter of the two lists, so a state with another number of markers
    // than the page has rows cannot be read past its end.
    for (size_t i = 0; i < s.Markers.size() && i < MarkerColors.size(); ++i) {
        MarkerColors[i]->SetSelected(s.Markers[i].Color);
        MarkerShapes[i]->setCurrentIndex(static_cast<int>(s.Markers[i].Shape));
    }
    CBoxSameColor->setChecked(s.TypecurveColor);
    CBoxSymbolsBehind->setChecked(s.SymbolsBehind);
    CBDropZone->setChecked(s.ShowDropZone);
    CBUseTestDate->setChecked(s.UseTestTime);

    for (int i = 0; i < 4; ++i) {
        const TUserFieldOptions &f = s.UserFields[static_cast<size_t>(i)];
        // SetupRow gives the row its kind of control, caption and value, so a row's control is
        // asked for only after this call.
        UserFieldRow(i, ufVisible)->SetupRow(TControlType::ctCheckBox, tr("Visible"), QString(), f.Visible);
        UserFieldRow(i, ufCaption)->SetupRow(TControlType::ctEdit, tr("Caption"), QString(), f.Caption);
        UserFieldRow(i, ufDefaultFont)->SetupRow(TControlType::ctCheckBox, tr("Use default font"), QString(),
                                                 f.DefaultFont);
        // The font row is a button whose text is the font's name; UserFieldFontClick updates that
        // text after a new choice.
        UserFieldRow(i, ufFont)->SetupRow(TControlType::ctButton, tr("Font"), QString(), FontCaption(f.Font));
        UserFieldRow(i, ufDefaultPos)->SetupRow(TControlType::ctCheckBox, tr("Use default position"), QString(),
                                                f.DefaultPos);
        UserFieldRow(i, ufX)->SetupRow(TControlType::ctEdit, tr("Left [mm]"), QString(), f.X);
        UserFieldRow(i, ufY)->SetupRow(TControlType::ctEdit, tr("Top [mm]"), QString(), f.Y);
        for (TUserFieldRow place : {ufX, ufY})
            if (QWidget *control = UserFieldControl(i, place))
                SetFieldRule(control, "settings.userFieldPosition");
        // The controls are sorted once the panel's seven rows are set up.
        BarFields->GetTaggedPanel(i + 1)->SortControls();
    }

    const TSurferOptions &surfer = s.Surfer;
    CboxShowSurferBtn->setChecked(surfer.ShowButton);
    EdtScripterEXE->setText(surfer.ScripterEXE);
    ComboGriddingMethod->setCurrentIndex(surfer.GriddingLine);
    ComboMapType->setCurrentIndex(surfer.MapType);
    CBoxAddTimestamp->setChecked(surfer.AddTimestamp);
    CBoxContourFillColor->setChecked(surfer.FillContours);
    CBoxAxesLabels->setChecked(surfer.AxesLabels);
    CBoxUseCustomScript->setChecked(surfer.UseCustomScript);
    EdtCustomScriptfilename->setText(surfer.CustomScriptname);

    // The tile server edits have a method of their own because loading a preset refreshes them
    // without touching the other pages.
    ShowTileServer(s.TileServer);
    CBoxUpscale->setChecked(s.Upscale);
}

void TDlgOptions::ShowTileServer(const TTileServerOptions &t)
{
    EdtTSURL->setText(t.Server);
    EdtTSFieldOrder->setText(t.FieldOrder);
    EdtTSFormat->setText(t.TileExtension);
    EdtTSAPIkey->setText(t.APIKey);
    EdtTSCopyright->setText(t.Copyright);
    EdtTSTileSize->setText(t.TileSize);
    EdtTSZoomMin->setText(t.ZoomMin);
    EdtTSZoomMax->setText(t.ZoomMax);
}

TOptionsState TDlgOptions::State() const
{
    // Starting from a copy of FState keeps what no control returns: the company font, the user
    // field fonts, the printer list, the template names and the presets. The method changes
    // nothing in the dialog, so accept() and the handlers can call it at any time.
    TOptionsState s = FState;
    s.MarginLeftMM = PMLeft->value();
    s.MarginTopMM = PMTop->value();
    s.MarginRightMM = PMRight->value();
    s.MarginBottomMM = PMBottom->value();
    s.DrawFrame = CBDrawFrame->isChecked();
    s.DrawTitleblock = CBDrawTitleblock->isChecked();
    s.CompanyLines = REdtCompany->toPlainText().split(QLatin1Char('\n'));
    // Splitting an empty text gives a list with one empty line. It is turned into an empty list,
    // so an empty box means no company lines.
    if (s.CompanyLines == QStringList{QString()})
        s.CompanyLines.clear();
    // At most one button is checked. If none is, LogoStyle keeps the value copied from FState.
    for (int i = 0; i < 3; ++i)
        if (RGLogo[static_cast<size_t>(i)]->isChecked())
            s.LogoStyle = i;
    s.LogoFile = EdtLogoFile->text();
    s.PDFEnabled = CBoxPDFEnable->isChecked();
    s.PDFDriver = ComboPDF->currentIndex() >= 0 ? ComboPDF->currentText() : QString();

    s.WorkDir = EdtWorkDir->text();
    s.FullScreen = CBFullScreen->isChecked();
    s.CreateBackup = CBCreateBackup->isChecked();
    s.AutoSave = CBAutosave->isChecked();
    s.AutoSaveTimer = EdtAutosaveTime->value();
    s.LocalBackup = CBLocalBackup->isChecked();
    s.LocalBackupFiles = SpinEditMaxFiles->value();
    s.Notification = CBNotifications->isChecked();
    s.UnitLabels = CBAddUnitText->isChecked();
    s.CreateDimless = CBCreateDimensionless->isChecked();
    s.DimlessTemplate = ComboDimlessTemplate->currentText();
    s.RecoveryTemplate = ComboRecoveryTemplate->currentText();
    s.CBPTemplate = ComboCBPTemplate->currentText();
    s.PreferNeuman = ComboUnconfinedMethod->currentIndex() == 0;
    s.NeumanTable = CBNeumanTable->isChecked();
    // The copied unit is both fallback and target, so a list without a selection changes nothing.
    s.UnitMap = UnitOf(ComboBoxLengthMap, s.UnitMap);
    s.UnitLength = UnitOf(ComboBoxLength, s.UnitLength);
    s.UnitTime = UnitOf(ComboBoxTime, s.UnitTime);
    s.UnitFlow = UnitOf(ComboBoxDischarge, s.UnitFlow);
    s.UnitTrans = UnitOf(ComboBoxTrans, s.UnitTrans);
    s.UnitPressure = UnitOf(ComboBoxP, s.UnitPressure);

    s.Density = EdtDensWater->text();
    s.Gravity = EdtGravity->text();
    s.Confidence = EdtTTest->text();
    // An iteration count stored outside the box's range (an earlier
    // settings file may hold any count) shows at the nearest bound; it is
    // kept as stored unless the user changed the box.
    if (EditMxIter->value() != std::clamp(FState.MaxIterations, EditMxIter->minimum(), EditMxIter->maximum()))
        s.MaxIterations = EditMxIter->value();
    s.Tolerance = EdtTolerance->text();
    s.ShowNoFitDialog = CBoxNotFitDlg->isChecked();
    s.ParamFactor = EditPFactor->value();
    s.CJCondition = EditCJu->value();
    s.CJ2NearestPoint = RBLog->isChecked();

    s.ColorPW = ColorBoxPWs->Selected();
    s.ColorOW = ColorBoxOWs->Selected();
    // The bounds mirror those in ShowState. Markers without a row on the page keep their stored
    // colour and shape.
    for (size_t i = 0; i < s.Markers.size() && i < MarkerColors.size(); ++i) {
        s.Markers[i].Color = MarkerColors[i]->Selected();
        // A list without a selection returns -1, which is no marker shape, so the stored shape
        // stays.
        if (MarkerShapes[i]->currentIndex() >= 0)
            s.Markers[i].Shape = static_cast<TMarkerShape>(MarkerShapes[i]->currentIndex());
    }
    s.TypecurveColor = CBoxSameColor->isChecked();
    s.SymbolsBehind = CBoxSymbolsBehind->isChecked();
    s.ShowDropZone = CBDropZone->isChecked();
    s.UseTestTime = CBUseTestDate->isChecked();

    for (int i = 0; i < 4; ++i) {
        // The font is not read here, because UserFieldFontClick has already put it into FState and
        // the copy carries it.
        TUserFieldOptions &f = s.UserFields[static_cast<size_t>(i)];
        f.Visible = UserFieldRow(i, ufVisible)->AsBoolean();
        f.Caption = UserFieldRow(i, ufCaption)->AsString();
        f.DefaultFont = UserFieldRow(i, ufDefaultFont)->AsBoolean();
        f.DefaultPos = UserFieldRow(i, ufDefaultPos)->AsBoolean();
        f.X = UserFieldRow(i, ufX)->AsString();
        f.Y = UserFieldRow(i, ufY)->AsString();
    }

    // The values are assigned by position, so their order has to follow the members of the Surfer
    // options. Two neighbouring check boxes could be swapped without an error from the compiler.
    s.Surfer = {CboxShowSurferBtn->isChecked(),  EdtScripterEXE->text(),          ComboGriddingMethod->currentIndex(),
                ComboMapType->currentIndex(),      CBoxAddTimestamp->isChecked(),   CBoxContourFillColor->isChecked(),
                CBoxAxesLabels->isChecked(),       CBoxUseCustomScript->isChecked(), EdtCustomScriptfilename->text()};
    // Here too the position decides, and as the values are texts throughout, a changed order would
    // compile and store them in the wrong settings.
    s.TileServer = {EdtTSURL->text(),      EdtTSFieldOrder->text(), EdtTSFormat->text(),
                    EdtTSAPIkey->text(),   EdtTSCopyright->text(),  EdtTSTileSize->text(),
                    EdtTSZoomMin->text(),  EdtTSZoomMax->text()};
    s.Upscale = CBoxUpscale->isChecked();
    return s;
}

void TDlgOptions::accept()
{
    // The constants are read only to find out whether they are valid; the local result is dropped.
    // The caller gets the values from State().
    TOptionsConstants constants;
    int field = 0;
    QString message;
    if (!TOptionsLogic::ReadConstants(State(), constants, field, message)) {
        // The dialog stays open on the bad edit; nothing is taken over.
        ShowPage(static_cast<int>(TOptionsPage::Constants));
        // The number reported by ReadConstants is used as index, so this order must match its
        // numbering: 0 density, 1 gravity, 2 confidence.
        QLineEdit *edits[] = {EdtDensWater, EdtGravity, EdtTTest};
        // The page is shown before the edit gets the focus, since a widget on a hidden page cannot
        // take it. After the message closes, the user can type over the selected text.
        edits[field]->setFocus();
        edits[field]->selectAll();
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK, {});
        return;
    }
    // Despite its name the check also covers the tolerance and the user field positions. Numbers 0
    // to 2 mean tile size and the two zoom limits, 3 the tolerance, and from 4 on the positions,
    // two for each user field.
    if (!TOptionsLogic::CheckTileServer(State(), field, message)) {
        QWidget *edit = nullptr;
        if (field >= 4) {
            ShowPage(static_cast<int>(TOptionsPage::UserFields));
            // Even numbers are the left position and odd ones the top. Number 7 gives (7 - 4) / 2
            // = 1, the second user field, and its ufY row.
            edit = UserFieldControl((field - 4) / 2, field % 2 == 0 ? ufX : ufY);
        } else {
            ShowPage(static_cast<int>(field == 3 ? TOptionsPage::Constants : TOptionsPage::TileServer));
            // The tolerance sits at index 3 although it is on the constants page, which is why the
            // page is chosen by the number as well.
            QLineEdit *edits[] = {EdtTSTileSize, EdtTSZoomMin, EdtTSZoomMax, EdtTolerance};
            edits[field]->selectAll();
            edit = edits[field];
        }
        // The control of a user field row may be missing; the message is shown even then.
        if (edit)
            edit->setFocus();
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK, {});
        return;
    }
    // Reached only when both checks pass, so a dialog closed with OK holds values that can be
    // stored.
    QDialog::accept();
}

// --- Handlers ------------------------------------------------------------------------

void TDlgOptions::EdtLogoFileExit()
{
    // A file that does not load leaves the preview as it was.
    const QPixmap logo(EdtLogoFile->text());
    // The picture keeps its proportions inside the label: a logo of 240 by 60 in a label of 120 by
    // 60 becomes 120 by 30.
    if (!logo.isNull())
        ImageLogo->setPixmap(logo.scaled(ImageLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TDlgOptions::BtnFontClick()
{
    // The choice holds for the dialog; the settings take it on OK.
    if (!ChooseStreamFont(FState.CompanyFont))
        return;
    // The stored font is applied to a default QFont, the same way as in ShowState, so the edit
    // looks alike before and after the dialog is reopened.
    QFont font;
    FState.CompanyFont.AssignTo(font);
    REdtCompany->setFont(font);
}

void TDlgOptions::UserFieldFontClick(int tag)
{
    // The tag minus 1 is used as array index, so a tag outside 1 to 4 is ignored.
    if (tag < 1 || tag > 4)
        return;
    TUserFieldOptions &f = FState.UserFields[static_cast<size_t>(tag - 1)];
    // The font is changed inside FState, and the button text is renewed only after a confirmed
    // choice.
    if (ChooseStreamFont(f.Font))
        UserFieldRow(tag - 1, ufFont)->SetAsString(FontCaption(f.Font));
}

void TDlgOptions::LblShowBackupLocClick()
{
    const QString folder = LocalDataFolder;
    // The folder has to exist as a directory before it is opened. An empty path or a path to a
    // file leads to the message instead.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        OpenOrSay(QUrl::fromLocalFile(folder));
    else
        Prompts().MessageDlg(tr("Folder %1 does not exist").arg(QDir::toNativeSeparators(folder)),
                             TMsgDlgType::mtError, mbOK, {});
}

void TDlgOptions::LoadTileServerPreset(const QString &name)
{
    // The values now in the edits are handed over with the preset's name, including changes that
    // have not been confirmed with OK.
    const TTileServerOptions t =
        TOptionsLogic::LoadTileServerPreset(TIniFile(MachineSettingsFile()), name, State().TileServer);
    // FState is updated together with the edits, so a later ShowState would show the preset. The
    // settings themselves change only when the caller stores the state after OK.
    FState.TileServer = t;
    ShowTileServer(t);
}

void TDlgOptions::BtnTestTileSettingsClick()
{
    TMyCursor cursor(Qt::WaitCursor);
    TVXTileServer server;
    // The test uses the edits as they stand, so a server can be tried before OK and without
    // passing the checks of accept().
    TOptionsLogic::ToTileServer(State().TileServer, server);
    // The place is turned into tile numbers at the test zoom. In the common web map grid zoom 13
    // has 8192 columns, and 8.68 degrees east falls into (188.68 / 360) * 8192, column 4293.
    const int column = LonToTileX(TestLongitude, TestZoom);
    const int row = LatToTileY(TestLatitude, TestZoom);
    QElapsedTimer watch;
    watch.start();
    // Columns from column to column + 2 in a single row make three tiles, so the request returns a
    // strip for the preview. The call runs in the GUI thread, and the dialog does not respond
    // until it returns.
    const std::optional<QImage> mosaic = server.LoadTiles(TestZoom, column, column + 2, row, row);
    // The elapsed time is divided by the three tiles: 450 ms in total is shown as 150 ms. The
    // division is in whole numbers, so 2 ms appears as 0. The time is also shown when no picture
    // came back.
    LblResponseTime->setText(tr("Server response time: %1 ms").arg(watch.elapsed() / 3));
    // Without a picture the preview keeps what it showed before.
    if (mosaic)
        ImageTilePreview->setPixmap(QPixmap::fromImage(*mosaic));
}

// The topic follows the page on view: with the first page open, context 1040 is passed on.
void TDlgOptions::BtnHelpOnClick() { ShowHelpTopic(FHelpFile, HelpContext(PageIndex())); }
