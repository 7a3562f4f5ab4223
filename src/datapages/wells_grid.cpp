#include "datapages/wells_grid.h"

#include "controls/typed_number_check.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

#include "analysis/analysis_datalist.h"
#include "analysis/lugeon_test.h"
#include "analysis/pumptest.h"
#include "analysis/test_obj.h"
#include "canvas/canvas.h"
#include "datapages/data_page_logic.h"
#include "maps/coord_transform.h"
#include "maps/photo_gps.h"
#include "model/data_series.h"
#include "model/water_level.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/project.h"
#include "model/units.h"
#include "model/value_rules.h"
#include "platform/prompts.h"

namespace {


QString tr(const char *text)
{
    return QCoreApplication::translate("TWellsGrid", text);
}

// Reads a cell as a number; def for a text that is no number.
double ReadNumber(const QString &text, double def)
{
    double value;
    return TryStrToFloat(text, value) ? value : def;
}

} // namespace

// The choices of the type and penetration cells. They are written out with
// the context so that the translation tools find them outside the class;
// the cell's text is shown, the well keeps the choice's index.
QStringList WellTypeList()
{
    return {QCoreApplication::translate("TWellsGrid", "Pumping Well"),
            QCoreApplication::translate("TWellsGrid", "Observation Well"),
            QCoreApplication::translate("TWellsGrid", "Piezometer"),
            QCoreApplication::translate("TWellsGrid", "Not Used")};
}

QStringList SlugWellTypes()
{
    return {QCoreApplication::translate("TWellsGrid", "Test Well"),
            QCoreApplication::translate("TWellsGrid", "Not Used")};
}

QStringList PartialList()
{
    return {QCoreApplication::translate("TWellsGrid", "Fully"),
            QCoreApplication::translate("TWellsGrid", "Partially")};
}

// What a pumping test holds of each well, found in one pass over its
// series at a paste's first role, and the roles pasted so far. The series
// stay as they are until the paste's roles are given to the test.
struct TWellsGrid::TPastedRoles {
    struct TSeries {
        std::vector<const TTimeDischarge *> Rates;
        qint64 Levels = 0;
    };
    explicit TPastedRoles(const TPumptest &pt)
    {
        Series.reserve(pt.WaterlevelList()->Count());
        for (int i = 0; i < pt.DischargeList()->Count(); ++i)
            Series[pt.DischargeSeries(i)->Well()].Rates.push_back(pt.DischargeSeries(i));
        for (int i = 0; i < pt.WaterlevelList()->Count(); ++i)
            Series[pt.WaterlevelSeries(i)->Well()].Levels += pt.WaterlevelSeries(i)->Count();
    }
    QHash<const TWell *, TSeries> Series;
    std::vector<std::pair<TWell *, TWellType>> Roles;
};

TWellsGrid::TWellsGrid(TDataGridModel &grid) : FGrid(grid)
{
    FGrid.SetColCount(WellsCol::Count);
    FGrid.SetFixedRows(1);
    FGrid.SetRowCount(3);
}

TWellsGrid::~TWellsGrid() = default;

TTest *TWellsGrid::Test() const
{
    return FProject ? FProject->ActiveTest() : nullptr;
}

bool TWellsGrid::IsPumptest() const
{
    return FProject && FProject->ActivePT();
}

bool TWellsGrid::IsLugeon() const
{
    return FProject && FProject->ActiveLT();
}

int TWellsGrid::WellCount() const
{
    return FProject ? FProject->Wells()->Count() : 0;
}

TWell *TWellsGrid::WellOfRow(int row) const
{
    if (row < 1 || row >= FGrid.RowCountAll())
        return nullptr;
    return dynamic_cast<TWell *>(FGrid.Objects(WellsCol::Name, row));
}

int TWellsGrid::RowOfWell(const TWell *well) const
{
    for (int row = 1; row < FGrid.RowCountAll(); ++row)
        if (well && WellOfRow(row) == well)
            return row;
    return -1;
}

QString TWellsGrid::LengthText(double metres, bool map) const
{
    const TTest *test = Test();
    if (std::isnan(metres) || !test)
        return {};
    return FloatToStr(Convert(metres, Units::m, map ? test->Unit_LMap() : test->Unit_L()));
}

double TWellsGrid::ReadLength(int col, int row, double def, bool map) const
{
    const double value = ReadNumber(FGrid.Cells(col, row), def);
    const TTest *test = Test();
    if (std::isnan(value) || !test)
        return value;
    return Convert(value, map ? test->Unit_LMap() : test->Unit_L(), Units::m);
}

void TWellsGrid::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TWellsGrid::Build()
{
    FGrid.BeginUpdate();
    FGrid.SplitAllCells();
    const int n = WellCount();
    FGrid.SetRowCount(n + 3);
    FGrid.ClearNormalCells();
    for (int row = 1; row < FGrid.RowCountAll(); ++row) {
        FGrid.RemoveControl(0, row);
        FGrid.SetCells(0, row, QString());
    }
    // The link and the picture span the data columns; column 0 is the
    // grid's row header.
    FGrid.MergeCells(1, n + 1, WellsCol::Count - 1, 1);
    FGrid.MergeCells(1, n + 2, WellsCol::Count - 1, 1);
    const bool lugeon = IsLugeon();
    FGrid.SetCells(1, n + 1,
                   lugeon ? QStringLiteral("<a href=\"createwell\">%1</a>").arg(tr("Click here to add a bore"))
                          : QStringLiteral("<a href=\"createwell\">%1</a>").arg(tr("Click here to create a new well")));
    if (!lugeon && !Picture.isNull()) {
        FGrid.SetImage(1, n + 2, Picture);
        FGrid.SetAlignment(1, n + 2, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The roles of a pumping test's wells in one pass over its series,
    // not one search of them per well.
    const TPumptest *pt = IsPumptest() ? FProject->ActivePT() : nullptr;
    const QHash<const TWell *, TWellType> roles = pt ? pt->WellTypes() : QHash<const TWell *, TWellType>();
    for (int i = 0; i < n; ++i) {
        FGrid.SetCells(0, i + 1, QString::number(i + 1));
        TWell *well = FProject->Well(i);
        const TWellType role = roles.value(well, wtNotUsed);
        FillRow(i + 1, well, pt ? &role : nullptr);
    }
    FGrid.SetCells(0, 0, lugeon ? tr("Test bore") : QString());
    if (lugeon) {
        const TWell *bore = FProject->ActiveLT()->Testwell();
        for (int i = 0; i < n; ++i)
            FGrid.AddRadioButton(0, i + 1, FProject->Well(i) == bore);
    }
    SetHeaders();
    FGrid.EndUpdate();
}

void TWellsGrid::SetRowRole(int row, TWellType role)
{
    QColor color;
    if (role == wtPumpwell)
        color = ColorToQColor(ColorPW);
    else if (role == wtObsWell || role == wtPiezometer)
        color = ColorToQColor(ColorOW);
    FGrid.SetRowColor(row, color, 1);
}

void TWellsGrid::FillRow(int row, TWell *well)
{
    FillRow(row, well, nullptr);
}

void TWellsGrid::FillRow(int row, TWell *well, const TWellType *pumptestRole)
{
    using namespace WellsCol;
    FGrid.SetCells(Name, row, well->Name());
    FGrid.SetObjects(Name, row, well);

    TTest *test = Test();
    TWellType role = wtNotUsed;
    QString roleText;
    if (IsLugeon()) {
        role = FProject->ActiveLT()->Testwell() == well ? wtPumpwell : wtNotUsed;
        roleText = SlugWellTypes().at(role == wtPumpwell ? 0 : 1);
    } else if (test) {
        role = pumptestRole ? *pumptestRole : test->GetWellType(well);
        if (IsPumptest()) {
            roleText = WellTypeList().value(role);
        } else {
            role = role == wtPumpwell ? wtPumpwell : wtNotUsed;
            roleText = SlugWellTypes().at(role == wtPumpwell ? 0 : 1);
        }
    }
    FGrid.SetCells(Type, row, roleText);
    SetRowRole(row, role);

    for (int col : {X, Y, Elevation, Benchmark})
        FGrid.SetCells(col, row, NumberText(col, *well));
    FGrid.SetCells(Penetration, row, PartialList().at(well->FullyPenetrating() ? 0 : 1));
    for (int col : {R, L, B_, r, BoreB, Porosity})
        FGrid.SetCells(col, row, NumberText(col, *well));
    FGrid.AddCheckBox(UseRW, row, well->UseRW());
    FGrid.AddCheckBox(HorzWell, row, well->HorzWell());
    for (int col : {Direction, Dip})
        FGrid.SetCells(col, row, NumberText(col, *well));
}

QString TWellsGrid::BoreholeRadiusProblem(const TWell &well, double metres, const QString &text) const
{
    // A Lugeon test that takes its section radius from the borehole keeps
    // the radius of influence beyond it: a radius at or past it would give
    // a negative conductivity. The test's own rule judges it.
    const QString problem = LugeonBoreholeRadiusProblem(*FProject, well, metres);
    if (problem.isEmpty())
        return {};
    return tr("%1, %2: %3 cannot be taken: %4.")
        .arg(well.Name(), FGrid.Cells(WellsCol::BoreB, 0), text.trimmed().isEmpty() ? tr("an empty cell") : text.trimmed(),
             problem);
}

QString TWellsGrid::NumberText(int col, const TWell &well) const
{
    using namespace WellsCol;
    // Geometry shows only values above 0; coordinates and angles show all
    // but missing ones.
    const auto positive = [this](double metres) { return metres > 0 ? LengthText(metres, false) : QString(); };
    const auto angle = [](double degrees) { return std::isnan(degrees) ? QString() : FloatToStr(degrees); };
    switch (col) {
    case X: return LengthText(well.X(), true);
    case Y: return LengthText(well.Y(), true);
    case Elevation: return LengthText(well.Altitude(), true);
    case Benchmark: return LengthText(well.BenchmarkAlt(), true);
    case R: return positive(well.ScreenRadius());
    case L: return positive(well.ScreenLength());
    case B_: return positive(well.BValue());
    case r: return positive(well.CasingRadius());
    case BoreB: return positive(well.BoringRadius());
    case Porosity: return well.GravelPorosity() > 0 ? FloatToStr(well.GravelPorosity() * 100) : QString();
    case Direction: return angle(well.Direction());
    case Dip: return angle(well.Dip());
    default: return {};
    }
}

void TWellsGrid::SetHeaders()
{
    using namespace WellsCol;
    const TTest *test = Test();
    const QString map = test ? ConvTypeToDescription(test->Unit_LMap()) : QStringLiteral("-");
    const QString len = test ? ConvTypeToDescription(test->Unit_L()) : QStringLiteral("-");
    FGrid.SetCells(Name, 0, tr("Name"));
    FGrid.SetCells(Type, 0, tr("Type"));
    FGrid.SetCells(Distance, 0, tr("Distance from Pumping Well"));
    FGrid.SetCells(X, 0, tr("X [%1]").arg(map));
    FGrid.SetCells(Y, 0, tr("Y [%1]").arg(map));
    FGrid.SetCells(Elevation, 0, tr("Elevation (amsl)") + QStringLiteral(" [%1]").arg(map));
    FGrid.SetCells(Benchmark, 0, tr("Benchmark") + QStringLiteral(" [%1]").arg(map));
    FGrid.SetCells(Penetration, 0, tr("Penetration"));
    const std::pair<int, const char *> lengths[] = {{R, "R"}, {L, "L"}, {B_, "b"}, {r, "r"}, {BoreB, "B"}};
    for (const auto &[col, symbol] : lengths)
        FGrid.SetCells(col, 0, QStringLiteral("%1 [%2]").arg(QLatin1String(symbol), len));
    FGrid.SetCells(Porosity, 0, tr("n [%]"));
    FGrid.SetCells(UseRW, 0, tr("Use r(w)"));
    FGrid.SetCells(HorzWell, 0, tr("Horizontal well"));
    FGrid.SetCells(Direction, 0, tr("Direction [°]"));
    FGrid.SetCells(Dip, 0, tr("Dip [°]"));
}

TWellsLayout TWellsGrid::Layout() const
{
    using namespace WellsCol;
    TWellsLayout layout;
    if (IsLugeon()) {
        layout.HiddenColumns = {Type, Distance, Penetration, R, L, B_, r, Porosity, UseRW, HorzWell, Direction};
        layout.RowSelect = false;
        layout.PictureRowHidden = true;
    } else {
        layout.HiddenColumns = {Distance, Dip};
    }
    return layout;
}

TGridEditor TWellsGrid::EditorType(int col, int /*row*/) const
{
    if (col == WellsCol::Type)
        return {TGridEditor::ComboList, IsPumptest() ? WellTypeList() : SlugWellTypes()};
    if (col == WellsCol::Penetration)
        return {TGridEditor::ComboList, PartialList()};
    return {};
}

void TWellsGrid::ComboChange(int col, int row, int index)
{
    TWell *well = WellOfRow(row);
    TTest *test = Test();
    if (!well || !test)
        return;
    if (col == WellsCol::Type) {
        const TWellType role = IsPumptest() ? static_cast<TWellType>(std::clamp(index, 0, 3))
                                            : (index <= 0 ? wtPumpwell : wtNotUsed);
        if (IsLugeon() && role == wtPumpwell)
            if (const QString problem = FProject->ActiveLT()->TestBoreProblem(well); !problem.isEmpty()) {
                Build();
                Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
                return;
            }
        // Data the new role drops are dropped only after the user's Yes;
        // Cancel keeps them and the role.
        if (const QString question = RoleChangeQuestion(*test, *well, role);
            !question.isEmpty()
            && Prompts().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes) {
            Build();
            return;
        }
        // The contour data set of a well that leaves the test goes with it.
        TAnalysisDatalist *contour = FProject->ContourAnalysisDatalist();
        if (role == wtNotUsed && contour && contour->Datalist() && contour->Datalist()->Well() == well)
            FProject->SetContourAnalysisDatalist(nullptr);
        test->SetWellType(well, role);
        if (IsLugeon() && OnTestGroupsChanged)
            OnTestGroupsChanged();
        Build();
    } else if (col == WellsCol::Penetration) {
        well->SetFullyPenetrating(index == 0);
    }
    Changed();
}

QString TWellsGrid::RoleChangeQuestion(const TTest &test, const TWell &well, TWellType role,
                                       const TPastedRoles *pasted)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("TWellsGrid", text); };
    QStringList lost;
    if (const auto *pt = dynamic_cast<const TPumptest *>(&test)) {
        // A pumping well that pumps no more loses its rates; a well not used
        // in the test loses its water levels too.
        TPastedRoles::TSeries own;
        if (pasted) {
            own = pasted->Series.value(&well);
        } else {
            for (int i = 0; i < pt->DischargeList()->Count(); ++i)
                if (pt->DischargeSeries(i)->Well() == &well)
                    own.Rates.push_back(pt->DischargeSeries(i));
            if (role == wtNotUsed)
                for (int i = 0; i < pt->WaterlevelList()->Count(); ++i)
                    if (pt->WaterlevelSeries(i)->Well() == &well)
                        own.Levels += pt->WaterlevelSeries(i)->Count();
        }
        if (role != wtPumpwell)
            for (const TTimeDischarge *rates : own.Rates) {
                if (rates->Count() > 0)
                    lost << tr("its %1 discharge values").arg(rates->Count());
                else if (rates->Constant() && !std::isnan(rates->ConstantRate()))
                    lost << tr("its constant pumping rate");
            }
        if (role == wtNotUsed && own.Levels > 0)
            lost << tr("its %1 water levels").arg(own.Levels);
    } else if (role == wtNotUsed && test.IsSlugtest() && test.Waterlevel() && test.Waterlevel()->Well() == &well
               && test.Waterlevel()->Count() > 0) {
        lost << tr("its %1 water levels").arg(test.Waterlevel()->Count());
    }
    if (lost.isEmpty())
        return {};
    const QStringList roles = dynamic_cast<const TPumptest *>(&test) ? WellTypeList() : SlugWellTypes();
    const QString roleText = roles.value(dynamic_cast<const TPumptest *>(&test) ? role : 1);
    return tr("Making %1 a well of the type \"%2\" deletes %3 in this test. Continue?")
        .arg(well.Name(), roleText, lost.join(tr(" and ")));
}

bool TWellsGrid::WriteRow(int row, std::vector<TRefusedCell> &refused)
{
    using namespace WellsCol;
    TWell *well = WellOfRow(row);
    if (!FProject || !well)
        return false;
    const bool renamed = well->Name() != FGrid.Cells(Name, row);
    well->SetName(FGrid.Cells(Name, row));
    {
        // A typed text that is no usable number is refused: the well keeps
        // its value and the cell shows it again. An emptied cell stores the
        // column's default (missing, or 0 for the geometry).
        const size_t firstRefused = refused.size();
        // Only cells whose text differs from what the well shows are read:
        // reading a shown value back could change its last digits.
        // A number outside its column's range is refused the same way,
        // with a message that names the range.
        // The range of a column is the rule of the well's value; the
        // porosity shows in percent of its fraction.
        const auto rule = [](std::string_view id, double scale = 1) {
            TValueRange range = ValueRule(id).Range;
            range.Min *= scale;
            range.Max *= scale;
            return range;
        };
        const auto typed = [&](int col, const TNumberRange &range = {}) {
            const QString text = FGrid.Cells(col, row);
            if (text == NumberText(col, *well))
                return false;
            double v = 0;
            if (text.trimmed().isEmpty())
                return true;
            if (ReadGridNumber(text, v)) {
                const QString problem =
                    RangeProblem(well->Name() + QStringLiteral(", ") + FGrid.Cells(col, 0), text, v, range);
                if (problem.isEmpty())
                    return true;
                refused.push_back({col, row, text, problem});
                return false;
            }
            refused.push_back({col, row, text});
            return false;
        };
        // The places and altitudes show in the map's length unit: an
        // altitude's range, held in metres, is given in that unit too.
        const auto inMapUnit = [&](std::string_view id) {
            TValueRange range = ValueRule(id).Range;
            if (const TTest *test = Test()) {
                range.Min = Convert(range.Min, Units::m, test->Unit_LMap());
                range.Max = Convert(range.Max, Units::m, test->Unit_LMap());
            }
            return range;
        };
        struct TPlaceColumn {
            int Col;
            std::string_view Rule;
            void (TWell::*Setter)(double);
        };
        const TPlaceColumn places[] = {{X, "map.coordinate", &TWell::SetX},
                                       {Y, "map.coordinate", &TWell::SetY},
                                       {Elevation, "well.elevation", &TWell::SetAltitude},
                                       {Benchmark, "well.benchmark", &TWell::SetBenchmarkAlt}};
        for (const auto &[col, id, setter] : places)
            if (typed(col, inMapUnit(id)))
                (well->*setter)(ReadLength(col, row, NaN, true));
        struct TGeometryColumn {
            int Col;
            std::string_view Rule;
            void (TWell::*Setter)(double);
        };
        const TGeometryColumn geometry[] = {{R, "well.screenRadius", &TWell::SetScreenRadius},
                                            {L, "well.screenLength", &TWell::SetScreenLength},
                                            {r, "well.casingRadius", &TWell::SetCasingRadius},
                                            {B_, "well.bValue", &TWell::SetBValue},
                                            {BoreB, "well.boreholeRadius", &TWell::SetBoringRadius}};
        // Radii and lengths are positive; the distance from the top of the
        // aquifer to the bottom of the screen may be 0. An emptied cell
        // stores 0, which the well holds as "not given".
        for (const auto &[col, id, setter] : geometry)
            if (typed(col, rule(id))) {
                const double metres = ReadLength(col, row, 0, false);
                if (col == BoreB)
                    if (QString problem = BoreholeRadiusProblem(*well, metres, FGrid.Cells(col, row));
                        !problem.isEmpty()) {
                        refused.push_back({col, row, FGrid.Cells(col, row), problem});
                        continue;
                    }
                (well->*setter)(metres);
            }
        if (typed(Porosity, rule("well.gravelPorosity", 100)))
            well->SetGravelPorosity(ReadNumber(FGrid.Cells(Porosity, row), 0) / 100);
        // Any finite direction is taken: the well folds it into its rule's
        // range [0, 180), and the cell shows the folded line.
        if (typed(Direction)) {
            well->SetDirection(ReadNumber(FGrid.Cells(Direction, row), NaN));
            if (!std::isnan(well->Direction()))
                FGrid.SetCells(Direction, row, FloatToStr(well->Direction()));
        }
        // An emptied dip is a vertical bore, as a new well's.
        if (typed(Dip, rule("well.dip")))
            well->SetDip(ReadNumber(FGrid.Cells(Dip, row), 0));
        for (size_t i = firstRefused; i < refused.size(); ++i)
            FGrid.SetCells(refused[i].Col, row, NumberText(refused[i].Col, *well));
    }
    return renamed;
}

void TWellsGrid::ShowRefused(const std::vector<TRefusedCell> &refused)
{
    if (refused.empty())
        return;
    Prompts().MessageDlg(RefusedCellsMessage(refused,
                                             [this](int col, int row) {
                                                 const TWell *well = WellOfRow(row);
                                                 return (well ? well->Name() : QString()) + QStringLiteral(", ") +
                                                        FGrid.Cells(col, 0);
                                             }),
                         TMsgDlgType::mtError, mbOK);
}

void TWellsGrid::EditingDone(int row)
{
    if (!FProject)
        return;
    std::vector<TRefusedCell> refused;
    const bool renamed = WriteRow(row, refused);
    if (renamed && OnWellNamesChanged)
        OnWellNamesChanged();
    ShowRefused(refused);
    Changed();
}

void TWellsGrid::CellsChanged(const TGridRect &rect)
{
    if (!FProject)
        return;
    // Every pasted row reaches its well, not only the current one. The
    // rows are written back first; the names shown elsewhere follow once,
    // and one message names the cells refused in all of them.
    std::vector<TRefusedCell> refused;
    bool renamed = false;
    const int bottom = std::min(rect.Bottom, FGrid.RowCountAll() - 1);
    for (int row = std::max(rect.Top, 1); row <= bottom; ++row)
        if (WellOfRow(row))
            renamed = WriteRow(row, refused) || renamed;
    if (renamed && OnWellNamesChanged)
        OnWellNamesChanged();
    ShowRefused(refused);
    Changed();
}

void TWellsGrid::CheckBoxClick(int col, int row, bool state)
{
    TWell *well = WellOfRow(row);
    if (!well)
        return;
    if (col == WellsCol::UseRW) {
        well->SetUseRW(state);
        Changed();
        const QString message = well->RW_Message();
        if (Notification && !message.isEmpty() && OnWellAlert)
            OnWellAlert(message);
    } else if (col == WellsCol::HorzWell) {
        well->SetHorzWell(state);
        Changed();
    }
}

void TWellsGrid::RadioButtonClick(int col, int row)
{
    TWell *well = WellOfRow(row);
    if (col != 0 || !IsLugeon() || !well)
        return;
    // The bore's radius must keep the test's geometry within its rule;
    // refused, the radio button shows the test bore held.
    if (const QString problem = FProject->ActiveLT()->TestBoreProblem(well); !problem.isEmpty()) {
        Build();
        Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
        return;
    }
    FProject->ActiveLT()->SetWellType(well, wtPumpwell);
    Build();
    if (OnTestGroupsChanged)
        OnTestGroupsChanged();
    Changed();
}

bool TWellsGrid::BeforePasteCell(int col, int row, QString &text)
{
    using namespace WellsCol;
    switch (col) {
    case Type: {
        TWell *well = WellOfRow(row);
        TTest *test = Test();
        if (!well || !test)
            return false;
        const QStringList items = IsPumptest() ? WellTypeList() : SlugWellTypes();
        int index = -1;
        for (int i = 0; i < items.size() && index < 0; ++i)
            if (items.at(i).compare(text.trimmed(), Qt::CaseInsensitive) == 0)
                index = i;
        if (index < 0)
            return false;
        const TWellType role = IsPumptest() ? static_cast<TWellType>(index) : (index == 0 ? wtPumpwell : wtNotUsed);
        // A pasted test bore keeps the Lugeon test's rule, as a chosen one.
        if (IsLugeon() && role == wtPumpwell)
            if (const QString problem = FProject->ActiveLT()->TestBoreProblem(well); !problem.isEmpty()) {
                Prompts().MessageDlg(problem, TMsgDlgType::mtError, mbOK);
                return false;
            }
        // A pasted role asks before it drops data, as a chosen one does.
        // A pumping test takes the paste's roles together at its end.
        const TPumptest *pt = IsPumptest() ? FProject->ActivePT() : nullptr;
        if (pt && !FPastedRoles)
            FPastedRoles = std::make_unique<TPastedRoles>(*pt);
        if (const QString question = RoleChangeQuestion(*test, *well, role, pt ? FPastedRoles.get() : nullptr);
            !question.isEmpty()
            && Prompts().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
            return false;
        if (pt)
            FPastedRoles->Roles.emplace_back(well, role);
        else
            test->SetWellType(well, role);
        SetRowRole(row, role);
        text = items.at(index);
        return true;
    }
    default:
        return true;
    }
}

void TWellsGrid::PasteCellsDone()
{
    const std::unique_ptr<TPastedRoles> pasted = std::move(FPastedRoles);
    if (pasted && !pasted->Roles.empty())
        if (TPumptest *pt = IsPumptest() ? FProject->ActivePT() : nullptr) {
            pt->SetWellTypes(pasted->Roles);
            // The roles add and remove series: the navigation lists them
            // anew, as after a role chosen from the list.
            if (OnTestGroupsChanged)
                OnTestGroupsChanged();
            Changed();
        }
}

QString TWellsGrid::Hint(int col) const
{
    using namespace WellsCol;
    const TTest *test = Test();
    if (!test)
        return {};
    const QString map = ConvTypeToDescription(test->Unit_LMap());
    const QString len = ConvTypeToDescription(test->Unit_L());
    switch (col) {
    case X: return tr("X [%1]").arg(map);
    case Y: return tr("Y [%1]").arg(map);
    case Elevation: return tr("Elevation (amsl)") + QStringLiteral(" [%1]").arg(map);
    case Benchmark: return tr("Benchmark") + QStringLiteral(" [%1]").arg(map);
    case R: return tr("Screen radius [%1]").arg(len);
    case L: return tr("Screen length [%1]").arg(len);
    case B_: return tr("Distance Top of Aquifer - Bottom Screen [%1]").arg(len);
    case r: return tr("Casing radius [%1]").arg(len);
    case BoreB: return tr("Borehole radius [%1]").arg(len);
    case Porosity: return tr("Gravel Pack Porosity [%]");
    case UseRW: return tr("Use effective radius");
    case HorzWell: return tr("Horizontal well");
    case Direction: return tr("for horizontal well only, 0°=North");
    case Dip: return IsLugeon() ? tr("Dip of borehole, 0°=vertical") : QString();
    default: return {};
    }
}

int TWellsGrid::AddWell()
{
    return AddWells(1);
}

int TWellsGrid::AddWells(int count)
{
    if (!FProject || count < 1)
        return -1;
    const int first = WellCount() + 1;
    TTest *test = Test();
    for (TWell *well : FProject->CreateWells(count))
        if (test)
            test->AddObsWell(well);
    if (OnTestGroupsChanged)
        OnTestGroupsChanged();
    Build();
    Changed();
    return first;
}

bool TWellsGrid::DeleteRow(int row)
{
    TWell *well = WellOfRow(row);
    if (!FProject || !well || row > FGrid.RowCountAll() - 3)
        return false;
    if (FProject->WellIsUsed(well) &&
        Prompts().MessageDlg(tr("Deleting well <%1> will also delete its assigned water level measurements. "
                                "Continue?").arg(well->Name()),
                             TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    FProject->DeleteWell(well);
    if (OnTestGroupsChanged)
        OnTestGroupsChanged();
    Build();
    Changed();
    return true;
}

bool TWellsGrid::DropPhoto(int row, const QString &fileName)
{
    TWell *well = WellOfRow(row);
    if (!FProject || !well)
        return false;
    TPhotoGPS gps;
    if (ReadPhotoGPS(fileName, gps)) {
        if (!InUTMBands(gps.Longitude, gps.Latitude)) {
            Prompts().MessageDlg(tr("The position of the photo (latitude %1°, longitude %2°) lies outside the UTM "
                                    "zones. The well keeps its position.")
                                     .arg(FloatToStr(gps.Latitude), FloatToStr(gps.Longitude)),
                                 TMsgDlgType::mtWarning, mbOK);
            return true;
        }
        if (!std::isnan(gps.Altitude))
            well->SetAltitude(gps.Altitude);
        FProject->SetNorthernHemisphere(gps.North);
        QString zone;
        double easting, northing;
        LatLonToUTM(gps.Longitude, gps.Latitude, zone, easting, northing);
        FProject->SetUTMZone(zone.left(2).toInt());
        well->SetX(easting);
        well->SetY(northing);
    }
    Changed();
    FillRow(row, well);
    return true;
}
