/*
 * Builds the page that shows and edits the project's texts, the active test, its units and aquifer
 * data, with the wells grid below. It holds no copy of the test: handlers look up the active test
 * when they run, write straight into it and emit Changed. Data reaches the controls the other way
 * through SetProject and then SetProjectControls, which ends in ShowTestProperties. A unit change
 * runs through ChangeUnit and UnitsChanged to ShowUnitValues, and WellsChanged has the grid
 * rebuilt. ApplyLayout decides which groups and units show for the test's kind, while
 * ArrangeColumns fits them to the page's width and may call ApplyLayout again.
 */
#include "datapages/project_test_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "analysis/lugeon_test.h"
#include "analysis/test_obj.h"
#include "app/language.h"
#include "controls/data_grid.h"
#include "controls/gui_helpers.h"
#include "controls/date_edit.h"
#include "controls/typed_number_check.h"
#include "controls/wheel_guard.h"
#include "controls/vx_buttoned_edit.h"
#include "datapages/wells_grid_view.h"
#include "model/format_float.h"
#include "model/value_rules.h"
#include "model/project.h"
#include "model/user_fields.h"
#include "platform/prompts.h"
#include "report/user_field_gui.h"

namespace {

// AdjustToContents lets the size hint follow the items whenever they are filled again, where Qt's
// default policy would fix it at the first show.
QComboBox *makeCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QLineEdit *makeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// The widgets come first, then the layouts, the connections and at last a first ApplyLayout, which
// needs the units grid and its labels and combos to exist. Most captions are created empty here
// and get their texts in RetranslateUi, so a new caption belongs there too.
TProjectTestPage::TProjectTestPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetPT"));

    // Project information
    GBoxProject = new QGroupBox(this);
    EditProjectname = makeEdit(GBoxProject, "EditProjectname");
    EditProjectNo = makeEdit(GBoxProject, "EditProjectNo");
    EditProjectClient = makeEdit(GBoxProject, "EditProjectClient");
    EditProjectLocation = makeEdit(GBoxProject, "EditProjectLocation");
    for (QLineEdit *edit : {EditProjectname, EditProjectNo, EditProjectClient, EditProjectLocation})
        edit->setMinimumWidth(120);
    auto *projectForm = new QFormLayout(GBoxProject);
    // The row labels are not kept in members. RetranslateUi finds each one again through its edit,
    // so an edit must stay a direct field of its form.
    for (QLineEdit *edit : {EditProjectname, EditProjectNo, EditProjectClient, EditProjectLocation})
        projectForm->addRow(new QLabel(GBoxProject), edit);

    // The test
    GBoxPumptest = new QGroupBox(tr("Pumping Test"), this);
    EditPTName = makeEdit(GBoxPumptest, "EditPTName");
    EditPTPerformed = makeEdit(GBoxPumptest, "EditPTPerformed");
    DateTimePT = new TDateEdit(GBoxPumptest);
    DateTimePT->setObjectName(QStringLiteral("DateTimePT"));
    DateTimePT->setCalendarPopup(true);
    // The date in the format of the chosen language, as the drop zone
    // beside it shows the test's start.
    FollowDateLanguage(DateTimePT);
    TimePicker = new TTimeEdit(GBoxPumptest);
    TimePicker->setObjectName(QStringLiteral("TimePicker"));
    TimePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(DateTimePT, 1);
    dateRow->addWidget(TimePicker, 1);
    LblTestUser = new QLabel(GBoxPumptest);
    EditTestUser = makeEdit(GBoxPumptest, "EditTestUser");
    auto *testForm = new QFormLayout(GBoxPumptest);
    testForm->addRow(new QLabel(GBoxPumptest), EditPTName);
    testForm->addRow(new QLabel(GBoxPumptest), EditPTPerformed);
    // Kept in a member because the field of this row is a layout, not a widget, so the lookup by
    // widget in RetranslateUi cannot find its label.
    FLblDateTime = new QLabel(GBoxPumptest);
    testForm->addRow(FLblDateTime, dateRow);
    testForm->addRow(LblTestUser, EditTestUser);
    // The user field shows when the settings say so.
    LblTestUser->hide();
    EditTestUser->hide();

    // Units
    GBoxUnits = new QGroupBox(this);
    ComboBoxLengthMap = makeCombo(GBoxUnits, "ComboBoxLengthMap");
    ComboBoxLength = makeCombo(GBoxUnits, "ComboBoxLength");
    ComboBoxTime = makeCombo(GBoxUnits, "ComboBoxTime");
    ComboBoxDischarge = makeCombo(GBoxUnits, "ComboBoxDischarge");
    ComboBoxTrans = makeCombo(GBoxUnits, "ComboBoxTrans");
    ComboBoxP = makeCombo(GBoxUnits, "ComboBoxP");
    ComboBoxVolume = makeCombo(GBoxUnits, "ComboBoxVolume");
    ComboBoxConduc = makeCombo(GBoxUnits, "ComboBoxConduc");
    ComboBoxConduc2 = makeCombo(GBoxUnits, "ComboBoxConduc2");
    // One table ties each combo to its unit kind. The same value chooses the items offered and
    // tells ChangeUnit what to change, so the two cannot drift apart.
    const std::pair<QComboBox *, TUnitCombo> combos[] = {
        {ComboBoxLengthMap, TUnitCombo::LengthMap}, {ComboBoxLength, TUnitCombo::Length},
        {ComboBoxTime, TUnitCombo::Time},           {ComboBoxDischarge, TUnitCombo::Discharge},
        {ComboBoxTrans, TUnitCombo::Trans},         {ComboBoxP, TUnitCombo::Pressure},
        {ComboBoxVolume, TUnitCombo::Volume},       {ComboBoxConduc, TUnitCombo::Conduc},
        {ComboBoxConduc2, TUnitCombo::Conduc2},
    };
    for (const auto &entry : combos) {
        QComboBox *combo = entry.first;
        const TUnitCombo which = entry.second;
        FillConvTypeItems(combo, UnitComboItems(which));
        // activated: the user's choice only, never a selection from code.
        connect(combo, &QComboBox::activated, this, [this, combo, which] { ChangeUnit(which, combo); });
    }
    // The loop runs over the addresses of the members, because it has to assign the new labels to
    // them.
    for (QLabel **label : {&LblUnitsTime, &LblUnitsDischarge, &LblUnitVolume, &LblUnitsTrans, &LblUnitsPressure,
                           &LblUnitConduc, &LblUnitConduc2, &FLblUnitsMap, &FLblUnitsLength})
        *label = new QLabel(GBoxUnits);
    CBoxConvertUnits = new QCheckBox(GBoxUnits);
    CBoxConvertUnits->setChecked(true);
    LblSetAsDefaultUnits = new QLabel(GBoxUnits);
    // The signal carries the link's href, which is "setdefault" here and "duplicate" for Label8.
    // Both links end in LinkActivated, so the href is what tells them apart.
    connect(LblSetAsDefaultUnits, &QLabel::linkActivated, this, &TProjectTestPage::LinkActivated);
    auto *units = new QGridLayout(GBoxUnits);
    // The pairs of label and combo are placed by the test's kind.
    units->setColumnStretch(4, 1);

    // Aquifer
    GBoxAquifer = new QGroupBox(this);
    LblAquiferThickness = new QLabel(GBoxAquifer);
    EditPTThickness = makeEdit(GBoxAquifer, "EditPTThickness");
    CBoxAquiferType = makeCombo(GBoxAquifer, "CBoxAquiferType");
    // Five empty items stand in for the aquifer types until RetranslateUi names them. An item's
    // index is cast to TAquiferType when it is chosen, so the items must keep the order of that
    // enum.
    CBoxAquiferType->addItems(QStringList(5, QString()));
    EditBtnBE = new TVXButtonedEdit(GBoxAquifer);
    EditBtnBE->setObjectName(QStringLiteral("EditBtnBE"));
    EditBtnBE->SetRightButtonVisible(true);
    EditBtnBE->OnRightButtonClick = [this](QObject *) { EditBtnBEClickBtn(); };
    auto *aquiferForm = new QFormLayout(GBoxAquifer);
    aquiferForm->addRow(LblAquiferThickness, EditPTThickness);
    aquiferForm->addRow(new QLabel(GBoxAquifer), CBoxAquiferType);
    aquiferForm->addRow(new QLabel(GBoxAquifer), EditBtnBE);

    // The Lugeon test's groups; their contents and handlers belong to the
    // Lugeon page.
    GroupBoxLugeonGeometry = new QGroupBox(this);
    // The empty layout is there for the Lugeon page to add its controls to.
    new QVBoxLayout(GroupBoxLugeonGeometry);
    GBoxFlowMeterType = new QGroupBox(this);
    RBfmFlux = new QRadioButton(GBoxFlowMeterType);
    RBfmVol = new QRadioButton(GBoxFlowMeterType);
    auto *flow = new QHBoxLayout(GBoxFlowMeterType);
    flow->addWidget(RBfmFlux);
    flow->addWidget(RBfmVol);
    flow->addStretch();
    GBoxLithology = new QGroupBox(this);
    EdtLithology = makeEdit(GBoxLithology, "EdtLithology");
    (new QVBoxLayout(GBoxLithology))->addWidget(EdtLithology);
    Label8 = new QLabel(this);
    connect(Label8, &QLabel::linkActivated, this, &TProjectTestPage::LinkActivated);

    // Page layout: the groups in two columns (the project and the units,
    // the test and its properties) over the wells grid. A page too narrow
    // for both columns stacks them; a page too low for the groups and a
    // few rows of the grid scrolls down. Nothing scrolls sideways.
    FLeftColumn = new QVBoxLayout;
    FLeftColumn->addWidget(GBoxProject);
    FLeftColumn->addWidget(GBoxUnits);
    // The stretch takes the spare height, so the groups keep to the top when the other column is
    // taller.
    FLeftColumn->addStretch();
    FRightColumn = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(GBoxPumptest), static_cast<QWidget *>(GBoxFlowMeterType),
                       static_cast<QWidget *>(GBoxLithology), static_cast<QWidget *>(GBoxAquifer),
                       static_cast<QWidget *>(GroupBoxLugeonGeometry), static_cast<QWidget *>(Label8)})
        FRightColumn->addWidget(w);
    FRightColumn->addStretch();
    // A grid rather than a row of two columns, so that ArrangeColumns can move the right column
    // from cell (0, 1) to cell (1, 0) and back.
    FColumns = new QGridLayout;
    FColumns->setContentsMargins(0, 0, 0, 0);
    FColumns->addLayout(FLeftColumn, 0, 0);
    FColumns->addLayout(FRightColumn, 0, 1);
    FColumns->setColumnStretch(0, 2);
    FColumns->setColumnStretch(1, 3);
    // Created without a parent; adding it to the panel's layout below makes it a child of the
    // panel.
    GridWells = new TDataGrid;
    GridWells->setObjectName(QStringLiteral("GridWells"));
    WellsView = new TWellsGridView(GridWells, this);
    connect(WellsView, &TWellsGridView::Changed, this, &TProjectTestPage::Changed);
    // Whoever asks for the wells grid again gets it rebuilt here too.
    connect(this, &TProjectTestPage::WellsChanged, WellsView, &TWellsGridView::BuildWellsGrid);
    // ShowUnitValues emits WellsChanged in turn, so a unit change also rebuilds the wells grid
    // through the connection above.
    connect(this, &TProjectTestPage::UnitsChanged, this, &TProjectTestPage::ShowUnitValues);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *content = new QVBoxLayout(panel);
    content->setContentsMargins(0, 0, 0, 0);
    content->addLayout(FColumns);
    content->addWidget(GridWells, 1);
    FPanelScroll = new QScrollArea(this);
    InstallScrollWheelGuard();
    FPanelScroll->setWidget(panel);
    FPanelScroll->setWidgetResizable(true);
    FPanelScroll->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling, contents wider than the viewport would be cut off.
    // ArrangeColumns therefore has to stack the columns and narrow the units.
    FPanelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns follow the width the page gives them.
    FPanelScroll->viewport()->installEventFilter(this);
    // The viewport reports a new width by its resize. The panel reports a layout request when
    // groups are shown or hidden or a caption grows, which changes the smallest widths without any
    // resize.
    panel->installEventFilter(this);
    auto *page = new QVBoxLayout(this);
    page->addWidget(FPanelScroll);

    // The user's edits. textEdited and activated come from the user only,
    // so filling the controls writes nothing back.
    EditProjectText(EditProjectname, &TProject::SetName);
    EditProjectText(EditProjectNo, &TProject::SetProjectNo);
    EditProjectText(EditProjectClient, &TProject::SetClient);
    EditProjectText(EditProjectLocation, &TProject::SetLocation);
    connect(EditPTName, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TTest *test = ActiveTest()) {
            // The name has a signal of its own besides Changed, for listeners that show the test's
            // name.
            test->SetName(text);
            emit Changed();
            emit TestNameChanged();
        }
    });
    connect(EditPTPerformed, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TTest *test = ActiveTest()) {
            test->SetPerformedBy(text);
            emit Changed();
        }
    });
    connect(EditTestUser, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TTest *test = ActiveTest()) {
            test->SetStrUser(text);
            emit Changed();
        }
    });
    // Unlike textEdited, these two signals also come when code sets a new value. Code that fills
    // the date or the time must block them, as ShowTestProperties does.
    connect(DateTimePT, &QDateEdit::dateChanged, this, &TProjectTestPage::DateTimePTChange);
    connect(TimePicker, &QTimeEdit::timeChanged, this, &TProjectTestPage::DateTimePTChange);
    // The thickness and the barometric efficiency are stored as they are
    // typed; a text that is no usable number is refused when the edit is
    // left, and the value from before the typing stays.
    // A number outside the field's range is refused there, as every ranged
    // field refuses it: the thickness is positive, the barometric
    // efficiency lies between 0.1 and 0.9 (the page cannot be left with
    // another value either).
    const auto bindNumber = [this, aquiferForm](QLineEdit *edit, double (TTest::*getter)() const,
                                                void (TTest::*setter)(double), QString (*text)(double),
                                                TNumberRange range) {
        // The field's name is read from its label each time it is asked for, so it follows the
        // language and the unit in force. The "&" that marks a shortcut key is taken out, since it
        // would show up in running text.
        const auto field = [this, aquiferForm, edit] {
            QString name = edit == EditPTThickness ? LblAquiferThickness->text() : QString();
            if (auto *label = qobject_cast<QLabel *>(aquiferForm->labelForField(edit)); label && name.isEmpty())
                name = label->text();
            return name.remove(QLatin1Char('&'));
        };
        // Getter and setter look up the active test on each call, so one binding serves whichever
        // test is active. Without a test there is no value to read and a write does nothing.
        TNumberField number{field,
                               [this, getter]() -> std::optional<double> {
                                   const TTest *test = ActiveTest();
                                   if (!test)
                                       return std::nullopt;
                                   return (test->*getter)();
                               },
                               [this, setter](double v) {
                                   if (TTest *test = ActiveTest()) {
                                       (test->*setter)(v);
                                       emit Changed();
                                   }
                               },
                               text, {}};
        // The range comes from the value rule of the same name that SetFieldRule is given below,
        // so both work from one rule.
        number.Range = range;
        BindNumberField(edit, std::move(number));
    };
    bindNumber(EditPTThickness, &TTest::Thickness, &TTest::SetThickness, &ThicknessText, ValueRule("test.thickness").Range);
    bindNumber(EditBtnBE, &TTest::BE, &TTest::SetBE, &BEText, ValueRule("test.barometricEfficiency").Range);
    SetFieldRule(EditBtnBE, "test.barometricEfficiency");
    SetFieldRule(EditPTThickness, "test.thickness");
    connect(CBoxAquiferType, &QComboBox::activated, this, [this](int index) {
        if (!FProject)
            return;
        if (TTest *test = ActiveTest(); test && index >= 0)
            test->SetAquiferType(static_cast<TAquiferType>(index));
        emit Changed();
    });
    OnLanguageSwitch(this, [this] { RetranslateUi(); });
    // Places the units and sets what is visible before any test is shown. ShowTestProperties
    // returns early without a test, so this default layout then stays in force.
    ApplyLayout(TTestPageLayout{});
}

// Connects an edit to one of the project's setters. The lambda reads FProject at each edit instead
// of capturing the project, so a single connection goes on working after SetProject changes it;
// without a project the typing is ignored.
void TProjectTestPage::EditProjectText(QLineEdit *edit, void (TProject::*setter)(QString))
{
    connect(edit, &QLineEdit::textEdited, this, [this, setter](const QString &text) {
        if (FProject) {
            std::invoke(setter, *FProject, text);
            emit Changed();
        }
    });
}

// Stores the project and hands it to the wells view, but fills no controls; that takes a call of
// SetProjectControls. The grid is rebuilt here only when the project goes away, because
// ShowTestProperties stops before it emits WellsChanged when there is no active test.
void TProjectTestPage::SetProject(TProject *project)
{
    FProject = project;
    WellsView->Logic().SetProject(project);
    if (!project)
        WellsView->BuildWellsGrid();
}

// Null without a project and also when the project has no active test, so callers check the result
// before they use it.
TTest *TProjectTestPage::ActiveTest() const
{
    return FProject ? FProject->ActiveTest() : nullptr;
}

// Each item carries its unit as an int in the item data. Choosing and finding a unit go by that
// number and never by the shown text, which may be translated. Refilling loses the selection, so
// SelectUnitInCombo has to follow.
void TProjectTestPage::FillConvTypeItems(QComboBox *combo, const QList<TConvType> &units)
{
    const QSignalBlocker block(combo);
    combo->clear();
    for (TConvType unit : units)
        combo->addItem(ConvTypeToDescription(unit), QVariant::fromValue<int>(unit));
}

// Looks the unit up by the int stored in the item data, which must have the type FillConvTypeItems
// used. A unit the combo does not offer leaves the old selection in place.
void TProjectTestPage::SelectUnitInCombo(QComboBox *combo, TConvType unit)
{
    const int index = combo->findData(QVariant::fromValue<int>(unit));
    if (index >= 0) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    }
}

// Empty without an active test, so a caption built from it would end in "[]". RetranslateUi checks
// for the test first for that reason.
QString TProjectTestPage::LengthUnitName() const
{
    return ActiveTest() ? ConvTypeToDescription(ActiveTest()->Unit_L()) : QString();
}

QString TProjectTestPage::MapLengthUnitName() const
{
    return ActiveTest() ? ConvTypeToDescription(ActiveTest()->Unit_LMap()) : QString();
}

QString TProjectTestPage::TimeUnitName() const
{
    return ActiveTest() ? ConvTypeToDescription(ActiveTest()->Unit_T()) : QString();
}

QString TProjectTestPage::DischargeUnitName() const
{
    return ActiveTest() ? ConvTypeToDescription(ActiveTest()->Unit_Dis()) : QString();
}

// Fills the whole page from the project and its active test. setText does not emit textEdited, so
// the project texts need no blocking. The cursors are moved last, since each setText leaves the
// cursor at the end; an edit with the focus is skipped so that the user's place in it is kept.
void TProjectTestPage::SetProjectControls()
{
    // The test's user field: its caption and whether it shows.
    if (!UserFields.empty())
        SetUserFieldGUI(*UserFields.front(), EditTestUser, LblTestUser);
    if (FProject) {
        EditProjectname->setText(FProject->Name());
        EditProjectNo->setText(FProject->ProjectNo());
        EditProjectClient->setText(FProject->Client());
        EditProjectLocation->setText(FProject->Location());
    }
    ShowTestProperties();
    // A text longer than its edit shows from its start, not its end.
    for (QLineEdit *edit : {EditProjectname, EditProjectNo, EditProjectClient, EditProjectLocation, EditPTName,
                            EditTestUser, EditPTPerformed, EdtLithology})
        if (edit && !edit->hasFocus())
            edit->setCursorPosition(0);
}

// Places the unit controls and shows what the layout asks for. It may run again and again: adding
// a widget that already sits in the grid moves it to the new cell. The layout is remembered so
// that ArrangeColumns can apply it again when only the width has changed.
void TProjectTestPage::ApplyLayout(const TTestPageLayout &l)
{
    FLayout = l;
    auto *units = static_cast<QGridLayout *>(GBoxUnits->layout());
    // The units as pairs of label and combo, two pairs a row, or one on a
    // narrow page. The volume of volume readings takes the discharge's place.
    std::vector<std::array<QWidget *, 4>> pairs{{FLblUnitsMap, ComboBoxLengthMap, nullptr, nullptr},
                                                {FLblUnitsLength, ComboBoxLength, nullptr, nullptr}};
    // Either branch adds four entries to the two above, so there are six cells to place. The
    // discharge and the volume form one entry because they share a cell.
    if (l.Lugeon)
        pairs.insert(pairs.end(), {{LblUnitsDischarge, ComboBoxDischarge, LblUnitVolume, ComboBoxVolume},
                                   {LblUnitsPressure, ComboBoxP, nullptr, nullptr},
                                   {LblUnitConduc, ComboBoxConduc, nullptr, nullptr},
                                   {LblUnitConduc2, ComboBoxConduc2, nullptr, nullptr}});
    else
        pairs.insert(pairs.end(), {{LblUnitsTime, ComboBoxTime, nullptr, nullptr},
                                   {LblUnitsTrans, ComboBoxTrans, nullptr, nullptr},
                                   {LblUnitsPressure, ComboBoxP, nullptr, nullptr},
                                   {LblUnitsDischarge, ComboBoxDischarge, nullptr, nullptr}});
    const int perRow = FNarrowUnits ? 1 : 2;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // With two pairs a row, entry 3 goes to row 1, columns 2 and 3; with one a row, to row 3,
        // columns 0 and 1.
        const int row = int(i) / perRow, col = int(i) % perRow * 2;
        // The inner loop takes label and combo together. A null third widget ends the entry after
        // one pair, and an entry with two pairs puts both into the same cell.
        for (size_t k = 0; k < 4 && pairs[i][k]; k += 2) {
            units->addWidget(pairs[i][k], row, col);
            units->addWidget(pairs[i][k + 1], row, col + 1);
        }
    }
    // The first free row, by division rounded up: six entries give (6 + 2 - 1) / 2 = 3 with two a
    // row and 6 with one a row. The check box goes there, and so does the link on a wide page; on
    // a narrow one the link takes the row after it.
    const int last = (int(pairs.size()) + perRow - 1) / perRow;
    units->addWidget(CBoxConvertUnits, last, 0, 1, FNarrowUnits ? 2 : 3);
    if (FNarrowUnits)
        units->addWidget(LblSetAsDefaultUnits, last + 1, 0, 1, 2, Qt::AlignRight);
    else
        units->addWidget(LblSetAsDefaultUnits, last, 3, Qt::AlignRight);
    auto show = [](std::initializer_list<QWidget *> widgets, bool visible) {
        for (QWidget *w : widgets)
            w->setVisible(visible);
    };
    // The time and transmissivity controls are not placed for a Lugeon test and may still sit in
    // cells now given to others, so they have to be hidden.
    show({LblUnitsTime, ComboBoxTime, GBoxAquifer, LblUnitsTrans, ComboBoxTrans}, !l.Lugeon);
    show({GroupBoxLugeonGeometry}, l.LugeonGeometry);
    show({GBoxFlowMeterType}, l.FlowMeterType);
    show({GBoxLithology}, l.Lithology);
    show({LblSetAsDefaultUnits}, l.SetAsDefaultUnits);
    show({ComboBoxConduc, ComboBoxConduc2, LblUnitConduc, LblUnitConduc2}, l.Conduc);
    show({Label8}, l.Lugeon);
    const auto *lugeon = l.Lugeon ? dynamic_cast<const TLugeonTest *>(ActiveTest()) : nullptr;
    // This depends on the test's flow meter type and not on the layout alone, so ApplyLayout has
    // to run again when that type changes. Without a Lugeon test it is false and the discharge
    // shows.
    const bool volume = lugeon && lugeon->FluxMeasurement() == fmVolume;
    // The two visibilities must stay opposite, since both pairs stand in one cell and would
    // otherwise cover each other.
    show({LblUnitVolume, ComboBoxVolume}, volume);
    show({LblUnitsDischarge, ComboBoxDischarge}, !volume);
}

// Only watches: the event is passed on to its receiver, which handles it after the columns have
// been arranged.
bool TProjectTestPage::eventFilter(QObject *watched, QEvent *event)
{
    if (FPanelScroll && (watched == FPanelScroll->viewport() || watched == FPanelScroll->widget()) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        ArrangeColumns();
    return QWidget::eventFilter(watched, event);
}

// Fits the columns, the units and the grid's height to the viewport. Its changes can cause new
// layout requests that lead back here through eventFilter, so each step acts only when something
// differs; without those checks it could keep calling itself forth.
void TProjectTestPage::ArrangeColumns()
{
    // Two columns side by side where both fit their smallest width, else
    // the test's column under the project's.
    const int width = FPanelScroll->viewport()->width();
    // The spacing can be negative when the style names no single value, hence the max. With
    // columns of at least 400 and 500 pixels and a spacing of 6, they stand side by side from a
    // width of 906.
    const bool sideBySide =
        FLeftColumn->minimumSize().width() + std::max(FColumns->horizontalSpacing(), 0) +
            FRightColumn->minimumSize().width() <=
        width;
    // Whether cell (0, 1) is taken tells the present arrangement, so no separate flag has to be
    // kept in step with the grid.
    if (sideBySide != (FColumns->itemAtPosition(0, 1) != nullptr)) {
        FColumns->removeItem(FRightColumn);
        // addLayout accepts only a layout that has no parent, so the old tie must be cut before
        // the column is placed again.
        FRightColumn->setParent(nullptr);
        if (sideBySide)
            FColumns->addLayout(FRightColumn, 0, 1);
        else
            FColumns->addLayout(FRightColumn, 1, 0);
        // Side by side the columns share spare width 2 to 3. Stacked, the empty second column gets
        // no stretch, so the first takes the full width.
        FColumns->setColumnStretch(0, sideBySide ? 2 : 1);
        FColumns->setColumnStretch(1, sideBySide ? 3 : 0);
    }
    // On a page too narrow even for one column the units stand one pair a
    // row; they stand two a row again once their width fits.
    const bool narrowUnits = FNarrowUnits ? width < FWideUnitsWidth : FLeftColumn->minimumSize().width() > width;
    if (narrowUnits != FNarrowUnits) {
        // The width has to be taken now, before ApplyLayout makes the column narrower. Suppose the
        // column needs 420 and the page gives 400: the units go narrow and the need drops, yet
        // they return to two a row only at 420. Comparing with the smaller need would switch them
        // back and forth at 400.
        if (narrowUnits)
            FWideUnitsWidth = FLeftColumn->minimumSize().width();
        // Must be set before the call, because ApplyLayout reads it to choose the number of pairs
        // per row.
        FNarrowUnits = narrowUnits;
        ApplyLayout(FLayout);
    }
    // The grid keeps its header, a few rows and its own scroll bar in view:
    // rows just pasted or entered, with the link below them.
    const int rows = 5;
    // Header, five rows, scroll bar and the frame at top and bottom. With a header of 24, rows of
    // 30, a bar of 16 and a frame of 1, that is 24 + 150 + 16 + 2 = 192 pixels.
    const int height = GridWells->horizontalHeader()->sizeHint().height() +
                       rows * GridWells->verticalHeader()->defaultSectionSize() +
                       GridWells->horizontalScrollBar()->sizeHint().height() + 2 * GridWells->frameWidth();
    if (GridWells->minimumHeight() != height)
        GridWells->setMinimumHeight(height);
}

// Shows the active test: first the layout for its kind, then the values with the controls' signals
// blocked, and the page's own signals last, when all the controls hold the new test's values.
// Without an active test nothing is touched and the controls keep what they showed.
void TProjectTestPage::ShowTestProperties()
{
    TTest *test = ActiveTest();
    if (!test)
        return;
    const TTestPageLayout layout = TestPageLayout(*test);
    ApplyLayout(layout);

    // Filling is not an edit: no control reports it.
    const QList<QWidget *> filled{EditPTName, EditTestUser, EditPTPerformed, DateTimePT, TimePicker, EditPTThickness,
                                  EditBtnBE,  CBoxAquiferType, EdtLithology, RBfmFlux, RBfmVol};
    // The vector keeps the blockers alive until it is cleared below. The unit combos are not in
    // the list because SelectUnitInCombo blocks each one itself.
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    for (QWidget *w : filled)
        blocks.push_back(std::make_unique<QSignalBlocker>(w));

    EditPTName->setText(test->Name());
    EditTestUser->setText(test->StrUser());
    EditPTPerformed->setText(test->PerformedBy());
    // The test holds date and time as one value, split here over two edits. Unblocked, setting the
    // date would run DateTimePTChange while the time edit still showed the previous test's time,
    // and that mixture would be stored in this test.
    DateTimePT->setDate(DateOfDateTime(test->Date()));
    TimePicker->setTime(TimeOfDateTime(test->Date()));
    EditPTThickness->setText(ThicknessText(test->Thickness()));
    EditBtnBE->setText(BEText(test->BE()));
    SelectUnitInCombo(ComboBoxLengthMap, test->Unit_LMap());
    SelectUnitInCombo(ComboBoxLength, test->Unit_L());
    SelectUnitInCombo(ComboBoxP, test->Unit_P());
    SelectUnitInCombo(ComboBoxDischarge, test->Unit_Dis());
    if (auto *lugeon = dynamic_cast<TLugeonTest *>(test)) {
        EdtLithology->setText(lugeon->Lithology());
        SelectUnitInCombo(ComboBoxVolume, lugeon->Unit_Vol());
        SelectUnitInCombo(ComboBoxConduc, lugeon->Unit_Conduc());
        SelectUnitInCombo(ComboBoxConduc2, lugeon->Unit_Conduc2());
        // Both calls are needed. The buttons exclude each other, and Qt does not let the checked
        // one of such a pair be unchecked directly. Going from volume to flux, the first call does
        // nothing and the second makes the switch.
        RBfmVol->setChecked(lugeon->FluxMeasurement() == fmVolume);
        RBfmFlux->setChecked(lugeon->FluxMeasurement() == fmFlux);
    } else {
        SelectUnitInCombo(ComboBoxTime, test->Unit_T());
        SelectUnitInCombo(ComboBoxTrans, test->Unit_Tra());
        // atFractureSkin has no item: no selection.
        const int type = static_cast<int>(test->AquiferType());
        // The combo has five items, so a type of 5 or more gives -1, which clears the selection
        // instead of leaving the previous test's type on show.
        CBoxAquiferType->setCurrentIndex(type < CBoxAquiferType->count() ? type : -1);
    }
    // Ends the blocking before the page's signals go out, so that the controls report as usual
    // while listeners respond.
    blocks.clear();
    SetThicknessCaption();
    emit TestStartChanged();
    emit TestShown(layout);
    emit WellsChanged();
}

// A change of either edit stores both parts together as the test's date. It also runs for values
// set by code unless their signals are blocked.
void TProjectTestPage::DateTimePTChange()
{
    if (TTest *test = ActiveTest()) {
        test->SetDate(DateTimeOf(DateTimePT->date(), TimePicker->time()));
        emit TestStartChanged();
        emit Changed();
    }
}

// Shows the stored barometric efficiency again without refilling the rest of the page. setText
// emits textChanged, and the blocker keeps that from being taken for an edit.
void TProjectTestPage::ShowBE()
{
    if (const TTest *test = ActiveTest()) {
        const QSignalBlocker block(EditBtnBE);
        EditBtnBE->setText(BEText(test->BE()));
    }
}

void TProjectTestPage::EditBtnBEClickBtn()
{
    TTest *test = ActiveTest();
    if (!test)
        return;
    // An exception must not leave a handler that Qt's event loop has called, so it ends here as a
    // message.
    try {
        if (test->EditBEDlg()) {
            // The new value shown as it is stored; showing it writes nothing.
            const QSignalBlocker block(EditBtnBE);
            EditBtnBE->setText(BEText(test->BE()));
            emit Changed();
        }
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
}

// Handles a unit chosen by the user. Changed goes out before the change is tried and UnitsChanged
// after it, so both are sent even when ChangeTestUnit throws; the values shown then still match
// the units the test ended up with. The check box state is passed along to say whether existing
// values are converted.
void TProjectTestPage::ChangeUnit(TUnitCombo which, QComboBox *combo)
{
    TTest *test = ActiveTest();
    if (!FProject || !test || combo->currentIndex() < 0)
        return;
    emit Changed();
    // The int that FillConvTypeItems stored with the item. The check for a negative index above
    // makes sure that there is an item to read.
    const auto unit = static_cast<TConvType>(combo->currentData().toInt());
    try {
        ChangeTestUnit(*FProject, *test, which, unit, CBoxConvertUnits->isChecked());
    } catch (const std::exception &e) {
        ShowMessage(QString::fromUtf8(e.what()));
    }
    // Whatever the change did, every value shown anywhere is shown again in
    // the units now in force.
    emit UnitsChanged();
}

// Runs on UnitsChanged. The wells grid is reached by emitting WellsChanged instead of calling the
// view, so other listeners of that signal are told as well.
void TProjectTestPage::ShowUnitValues()
{
    SetThicknessCaption();
    ShowHeldNumbers(this);
    emit WellsChanged();
}

// Gives "Thickness [m]" for a test in metres. The unit is added outside tr, so the translated text
// is the same "Thickness" that RetranslateUi uses. This caption also names the field for the
// number check bound to the edit.
void TProjectTestPage::SetThicknessCaption()
{
    LblAquiferThickness->setText(tr("Thickness") + QStringLiteral(" [%1]").arg(LengthUnitName()));
}

// Writes the page's fixed texts in the current language and leaves the values alone, so it can run
// at any time after the controls exist.
void TProjectTestPage::RetranslateUi()
{
    // Each field's row label in its form.
    auto setRowLabel = [](QWidget *field, const QString &text) {
        // Works only for a field whose parent widget has the form as its own layout. For other
        // fields no label is found and the text is dropped without notice.
        auto *form = qobject_cast<QFormLayout *>(field->parentWidget()->layout());
        if (auto *label = form ? qobject_cast<QLabel *>(form->labelForField(field)) : nullptr)
            label->setText(text);
    };
    GBoxProject->setTitle(tr("Project information"));
    setRowLabel(EditProjectname, tr("Project Name"));
    setRowLabel(EditProjectNo, tr("Project No."));
    setRowLabel(EditProjectClient, tr("Client"));
    setRowLabel(EditProjectLocation, tr("Location"));
    setRowLabel(EditPTName, tr("Name"));
    setRowLabel(EditPTPerformed, tr("Performed by"));
    FLblDateTime->setText(tr("Date/Time"));
    for (QWidget *w : {static_cast<QWidget *>(DateTimePT), static_cast<QWidget *>(TimePicker)})
        w->setToolTip(tr("Date/Time should be beginning of pumping"));
    GBoxUnits->setTitle(tr("Units"));
    // Not static, because each tr must be evaluated again for the language now chosen.
    const std::pair<QLabel *, QString> unitLabels[] = {
        {LblUnitsTime, tr("Time")},           {LblUnitsDischarge, tr("Discharge")},
        {LblUnitVolume, tr("Volume")},        {LblUnitsTrans, tr("Transmissivity")},
        {LblUnitsPressure, tr("Pressure")},   {LblUnitConduc, tr("Conductivity")},
        {LblUnitConduc2, tr("Conductivity\n2nd column")}, {FLblUnitsMap, tr("Site Plan")},
        {FLblUnitsLength, tr("Dimensions")},
    };
    for (const auto &[label, text] : unitLabels)
        label->setText(text);
    CBoxConvertUnits->setText(tr("Convert existing values"));
    // Only the visible words are translated. The href stays fixed, since LinkActivated hands it on
    // as the link's name.
    LblSetAsDefaultUnits->setText(QStringLiteral("<a href=\"setdefault\">%1</a>").arg(tr("Set as default")));
    GBoxAquifer->setTitle(tr("Aquifer Properties"));
    if (FProject && FProject->ActiveTest())
        SetThicknessCaption();
    else
        LblAquiferThickness->setText(tr("Thickness"));
    const QString aquiferTypes[] = {tr("Unknown"), tr("Confined"), tr("Unconfined"), tr("Leaky"), tr("Fracture")};
    // Renaming the items in place keeps the selected index, which clearing and filling them again
    // would lose. The count of 5 must agree with the array above and with the empty items the
    // constructor adds.
    for (int i = 0; i < 5; ++i)
        CBoxAquiferType->setItemText(i, aquiferTypes[i]);
    setRowLabel(CBoxAquiferType, tr("Aquifer Type"));
    setRowLabel(EditBtnBE, tr("Bar. Eff. (BE)"));
    GroupBoxLugeonGeometry->setTitle(tr("Geometry"));
    GBoxFlowMeterType->setTitle(tr("Flow meter type"));
    RBfmFlux->setText(tr("Flux"));
    RBfmVol->setText(tr("Volume"));
    GBoxLithology->setTitle(tr("Lithology"));
    Label8->setText(QStringLiteral("<a href=\"duplicate\">%1</a>").arg(tr("Duplicate this test")));
}
