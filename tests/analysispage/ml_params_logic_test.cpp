// The layer grid of the multi-layer system editor without a window: what the
// grid shows of a layer model, the cycling of layer kinds by clicks, the
// change of the number of aquifers, the editable cells and the check that
// writes the grid back, with its messages.
#include <gtest/gtest.h>

#include <memory>

#include "analysispage/ml_params_logic.h"
#include "model/well.h"
#include "support/scripted_prompts.h"

namespace {

constexpr double Day = 86400.0;

class MLParams : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMultiLayerClasses(); }

    MLParams()
    {
        for (const char *name : {"PW", "OW1", "OW1"}) {
            auto well = std::make_unique<TWell>();
            well->SetName(name);
            Wells << well.get();
            OwnedWells.push_back(std::move(well));
        }
        // The pumping well in the pumped (second) aquifer.
        HS->UsedWells()->Add(std::make_unique<TWellPosition>(Wells[0], 3));
    }

    // A grid over HS in days and m²/d, filled with the wells.
    std::unique_ptr<TMLParamsModel> Grid()
    {
        auto grid = std::make_unique<TMLParamsModel>(*HS, Units::d, Units::m2_d, Wells);
        grid->UpdateUI(true);
        return grid;
    }

    std::unique_ptr<THemkerSolution> HS = THemkerSolution::CreateWithData();
    std::vector<std::unique_ptr<TWell>> OwnedWells;
    QList<TWell *> Wells;
    ScriptedPrompts Prompts;
};

TEST_F(MLParams, DefaultModelShowsTwoAquifersBetweenAquicludes)
{
    auto grid = Grid();
    ASSERT_EQ(grid->RowCount(), 6);
    const QStringList header = {"Layers\n(Click layer to toggle)", "T [m²/d]", "S", "c [d]", "Wells"};
    for (int c = 0; c < TMLParamsModel::ColCount; ++c)
        EXPECT_EQ(grid->Cell(0, c), header[c]);

    struct Row {
        QStringList Cells;
        int SpanOfT;
        TColor Color;
    };
    const TColor grey = RGB(211, 211, 211), ivory = RGB(255, 255, 240), blue = RGB(173, 216, 230);
    const Row rows[] = {
        {{"Aquiclude", "impermeable", "", "", ""}, 3, grey},
        {{"Aquifer", "100", "0.0001", "", ""}, 1, blue},
        {{"Aquitard", "", "0.001", "100", ""}, 1, ivory},
        {{"Aquifer (pumped)", "100", "0.0001", "", "PW"}, 1, blue},
        {{"Aquiclude", "impermeable", "", "", ""}, 3, grey},
    };
    for (int r = 1; r < grid->RowCount(); ++r) {
        SCOPED_TRACE(r);
        for (int c = 0; c < TMLParamsModel::ColCount; ++c)
            EXPECT_EQ(grid->Cell(r, c), rows[r - 1].Cells[c]) << c;
        EXPECT_EQ(grid->ColumnSpan(r, 1), rows[r - 1].SpanOfT);
        EXPECT_EQ(grid->RowColor(r), rows[r - 1].Color);
    }
    EXPECT_EQ(grid->ColumnSpan(1, 2), 0);
    EXPECT_EQ(grid->ColumnSpan(1, 3), 0);
    EXPECT_EQ(grid->ColumnSpan(1, 4), 1);
}

TEST_F(MLParams, LayerTexts)
{
    struct Case {
        TAquiferLayerType Type;
        TAquitardPosition Pos;
        QString Text;
    };
    const Case cases[] = {
        {alAquiclude, apTop, "Aquiclude"},
        {alAquitardNoS, apTop, "Aquitard w/o storage\r\nbounded top s=0"},
        {alAquitard, apTop, "Aquitard\r\nbounded top s=0"},
        {alAquitardBounded, apTop, "Aquitard\r\nbounded top impervious"},
        {alAquitard, apBottom, "Aquitard\r\nbounded bottom s=0"},
        {alAquitardBounded, apBottom, "Aquitard\r\nbounded bottom impervious"},
        {alAquitardNoS, apInterjacent, "Aquitard w/o storage"},
        {alAquitardBounded, apInterjacent, "Aquitard Error: impossible!"},
        {alAquifer, apInterjacent, "Aquifer"},
        {alPumpedAquifer, apInterjacent, "Aquifer (pumped)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TMLParamsModel::LayerTypeDesc(c.Type, c.Pos), c.Text) << c.Text.toStdString();
}

TEST_F(MLParams, ClicksCycleTheLayerKinds)
{
    auto grid = Grid();
    HS->ConcepModel()[2] = alAquitardBounded; // only from a damaged file
    grid->UpdateUI(false);
    struct Case {
        int Row;
        std::vector<TAquiferLayerType> Walk;
    };
    const Case cases[] = {
        {1, {alAquitardNoS, alAquitard, alAquitardBounded, alAquiclude}},
        {5, {alAquitardNoS, alAquitard, alAquitardBounded, alAquiclude}},
        {3, {alAquitardNoS, alAquitard, alAquitardNoS}},
        {2, {alPumpedAquifer, alAquifer}},
    };
    for (const Case &c : cases)
        for (TAquiferLayerType expected : c.Walk) {
            ASSERT_TRUE(grid->ClickCell(c.Row, 0));
            EXPECT_EQ(grid->LayerType(c.Row), expected) << "row " << c.Row;
        }
    EXPECT_FALSE(grid->ClickCell(0, 0));
    EXPECT_FALSE(grid->ClickCell(2, 1));
    EXPECT_EQ(grid->Cell(1, 0), "Aquiclude");

    // The top layer's texts along the walk.
    const QStringList texts = {"Aquitard w/o storage\r\nbounded top s=0", "Aquitard\r\nbounded top s=0",
                               "Aquitard\r\nbounded top impervious", "Aquiclude"};
    for (const QString &text : texts) {
        grid->ClickCell(1, 0);
        EXPECT_EQ(grid->Cell(1, 0), text);
    }
}

TEST_F(MLParams, EditableCellsFollowTheLayerKind)
{
    HS->ConcepModel() = {alAquitardNoS, alAquifer, alAquitard, alPumpedAquifer, alAquiclude};
    auto grid = Grid();
    struct Case {
        int Row;
        std::array<bool, 5> Editable;
    };
    const Case cases[] = {
        {0, {false, false, false, false, false}}, {1, {false, false, false, true, false}},
        {2, {false, true, true, false, true}},    {3, {false, false, true, true, false}},
        {5, {false, false, false, false, false}},
    };
    for (const Case &c : cases)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(grid->CellEditable(c.Row, col), c.Editable[col]) << c.Row << "," << col;
    EXPECT_EQ(grid->Cell(1, 3), "1E0012") << "10¹² days, at least four exponent digits";
    EXPECT_EQ(grid->ColumnSpan(1, 1), 2);
}

// A new aquifer goes in above the bottom boundary, below an aquitard of its
// own: both with the defaults of a new layer (not the storage 0 and the
// resistance of the boundary they replace), and the bottom aquiclude stays
// an aquiclude with its values.
TEST_F(MLParams, MoreAquifersAppendDefaultLayersAboveTheBottomBoundary)
{
    auto grid = Grid();
    grid->SetNumAquifers(3);
    ASSERT_EQ(HS->NumAquifers(), 3);
    EXPECT_EQ(HS->ConcepModel(), TConceptModel({alAquiclude, alAquifer, alAquitard, alPumpedAquifer, alAquitard,
                                                alAquifer, alAquiclude}));
    EXPECT_EQ(HS->Transmissivity()[2], 0.001);
    EXPECT_EQ(HS->Storage()[2], 0.0001);
    EXPECT_EQ(HS->Discharge()[2], 0);
    EXPECT_EQ(HS->AqtStorage()[2], 0.0001);
    EXPECT_EQ(HS->AqtResistance()[2], 8640000.0);
    EXPECT_EQ(HS->AqtStorage()[3], 0);
    EXPECT_EQ(HS->AqtResistance()[3], 1e12 * Day);
    ASSERT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(grid->Cell(5, 0), "Aquitard");
    EXPECT_EQ(grid->Cell(5, 3), "100");
    EXPECT_EQ(grid->Cell(6, 1), "86.4") << "0.001 m²/s in m²/d";
    EXPECT_EQ(grid->Cell(7, 0), "Aquiclude");
    EXPECT_EQ(grid->Cell(4, 4), "PW") << "the wells column keeps its choice";

    grid->SetNumAquifers(1);
    EXPECT_EQ(HS->ConcepModel(), TConceptModel({alAquiclude, alAquifer, alAquitard}));
    EXPECT_EQ(HS->AqtResistance().size(), 2);
    EXPECT_EQ(grid->RowCount(), 4);
    grid->SetNumAquifers(0);
    EXPECT_EQ(HS->NumAquifers(), 1);
}

TEST_F(MLParams, AddingAndRemovingAquifersLeavesTheStackAsItWas)
{
    // Each path starts and ends at two aquifers; the bottom aquiclude, the
    // layers above it and their values come back unchanged.
    const std::vector<int> paths[] = {{3, 2}, {4, 2}, {3, 4, 3, 2}, {5, 3, 2}};
    for (const std::vector<int> &path : paths) {
        SCOPED_TRACE(testing::PrintToString(path));
        HS = THemkerSolution::CreateWithData();
        HS->UsedWells()->Add(std::make_unique<TWellPosition>(Wells[0], 3));
        auto grid = Grid();
        const TConceptModel layers = HS->ConcepModel();
        const TVec aqtStorage = HS->AqtStorage(), aqtResistance = HS->AqtResistance();
        std::vector<QStringList> cells;
        for (int r = 0; r < grid->RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < TMLParamsModel::ColCount; ++c)
                row << grid->Cell(r, c);
            cells.push_back(row);
        }
        for (int n : path)
            grid->SetNumAquifers(n);
        EXPECT_EQ(HS->ConcepModel(), layers);
        EXPECT_EQ(HS->AqtStorage(), aqtStorage);
        EXPECT_EQ(HS->AqtResistance(), aqtResistance);
        ASSERT_EQ(grid->RowCount(), int(cells.size()));
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < TMLParamsModel::ColCount; ++c)
                EXPECT_EQ(grid->Cell(r, c), cells[std::size_t(r)][c]) << r << ',' << c;
    }
}

TEST_F(MLParams, LayerSequenceOfTheWrongLengthIsRepaired)
{
    HS->ConcepModel().resize(2);
    auto grid = Grid();
    EXPECT_EQ(HS->ConcepModel(), TConceptModel({alAquiclude, alAquifer, alAquitard, alAquifer, alAquiclude}));
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(grid->Cell(4, 0), "Aquifer");

    HS->ConcepModel().resize(9, alAquifer);
    grid->UpdateUI(false);
    EXPECT_EQ(HS->ConcepModel().size(), 5u);
}

TEST_F(MLParams, PumpedAquiferMustBeSingle)
{
    struct Case {
        TAquiferLayerType Upper, Lower;
        QString Message;
    };
    const Case cases[] = {
        {alPumpedAquifer, alPumpedAquifer, R"(Select only a single aquifer as "pumped aquifer")"},
        {alAquifer, alAquifer, R"(Select at least one aquifer as "pumped aquifer")"},
    };
    for (const Case &c : cases) {
        HS->ConcepModel()[1] = c.Upper;
        HS->ConcepModel()[3] = c.Lower;
        auto grid = Grid();
        grid->SetCell(2, 1, "-1"); // not read: the count comes first
        Prompts.Messages.clear();
        EXPECT_FALSE(grid->GridToSolution());
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_EQ(Prompts.Messages[0].Text, c.Message);
        EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtInformation);
        EXPECT_EQ(HS->Transmissivity()[0], 100.0 / Day);
    }
}

TEST_F(MLParams, BadNumbersSelectTheirCell)
{
    struct Case {
        int Row, Col;
        QString Text;
        QString Caption, Message;
    };
    const Case cases[] = {
        {2, 1, "-1", "Range error, negative value", R"("-1" is not a valid transmissivity)"},
        {4, 2, "abc", "Conversion error", R"("abc" is not a valid storage)"},
        {3, 2, "", "Conversion error", R"("" is not a valid storage)"},
        {3, 3, "-0.5", "Range error, negative value", R"("-0.5" is not a valid hydraulic resistance)"},
    };
    for (const Case &c : cases) {
        auto grid = Grid();
        grid->SetCell(c.Row, c.Col, c.Text);
        Prompts.Messages.clear();
        EXPECT_FALSE(grid->GridToSolution());
        ASSERT_EQ(Prompts.Messages.size(), 1u);
        EXPECT_EQ(Prompts.Messages[0].Text, c.Message);
        EXPECT_EQ(Prompts.Messages[0].Caption, c.Caption);
        EXPECT_EQ(Prompts.Messages[0].Type, TMsgDlgType::mtError);
        EXPECT_EQ(grid->ErrorCell(), std::make_pair(c.Row, c.Col));
    }
}

TEST_F(MLParams, OkWritesTheGridInSIUnitsAndTheWellsByIdentity)
{
    auto grid = Grid();
    grid->SetCell(2, 1, "8.64"); // m²/d
    grid->SetCell(3, 3, "2");    // d
    grid->ClickCell(1, 0);       // top: aquitard without storage, resistance shown
    grid->SetCell(1, 3, "50");
    // The second "OW1" is another well of the same name.
    grid->SetCellWells(2, {Wells[2]});
    grid->SetCellWells(4, {Wells[0], Wells[1]});
    EXPECT_EQ(grid->Cell(4, 4), "PW,OW1");
    ASSERT_TRUE(grid->GridToSolution());
    EXPECT_TRUE(Prompts.Messages.empty());
    EXPECT_DOUBLE_EQ(HS->Transmissivity()[0], 1e-4);
    EXPECT_DOUBLE_EQ(HS->AqtResistance()[1], 2 * Day);
    EXPECT_DOUBLE_EQ(HS->AqtResistance()[0], 50 * Day);
    EXPECT_EQ(HS->AqtStorage()[0], 0);
    // Values not typed over keep every digit, not the four the grid shows.
    EXPECT_EQ(HS->Transmissivity()[1], 100.0 / Day);
    ASSERT_EQ(HS->UsedWells()->Count(), 3);
    EXPECT_EQ(HS->UsedWell(0)->Well(), Wells[2]);
    EXPECT_EQ(HS->UsedWell(0)->ConceptIndex(), 1);
    EXPECT_EQ(HS->UsedWell(1)->Well(), Wells[0]);
    EXPECT_EQ(HS->UsedWell(2)->Well(), Wells[1]);
    EXPECT_EQ(HS->UsedWell(2)->ConceptIndex(), 3);

    // Reopened, the grid shows each well in its own aquifer.
    auto again = Grid();
    EXPECT_EQ(again->CellWells(2), QList<TWell *>({Wells[2]}));
    EXPECT_EQ(again->CellWells(4), QList<TWell *>({Wells[0], Wells[1]}));
}

TEST_F(MLParams, WellInTwoAquifersIsRefused)
{
    auto grid = Grid();
    grid->SetCellWells(2, {Wells[1], Wells[0]});
    EXPECT_FALSE(grid->GridToSolution());
    ASSERT_EQ(Prompts.Messages.size(), 1u);
    EXPECT_EQ(Prompts.Messages[0].Text, R"(The well "PW" is assigned to more than one aquifer.)");
    EXPECT_EQ(Prompts.Messages[0].Caption, "Duplicated well assignment");
}

TEST_F(MLParams, TypedNumbersSurviveClicksAndNewAquifers)
{
    auto grid = Grid();
    grid->SetCell(2, 1, "43.2");
    grid->SetCell(3, 2, "abc"); // not a number: the stored value shows again
    grid->ClickCell(1, 0);
    EXPECT_EQ(grid->Cell(2, 1), "43.2");
    EXPECT_EQ(grid->Cell(3, 2), "0.001");
    grid->SetCell(4, 2, "0.002");
    grid->SetNumAquifers(3);
    EXPECT_EQ(grid->Cell(2, 1), "43.2");
    EXPECT_EQ(grid->Cell(4, 2), "0.002");
    EXPECT_DOUBLE_EQ(HS->Transmissivity()[0], 43.2 / Day);
}

TEST_F(MLParams, LockMarkerToggles)
{
    auto grid = Grid();
    grid->ToggleLock(2, 1);
    EXPECT_TRUE(grid->Locked(2, 1));
    grid->ToggleLock(2, 1);
    EXPECT_FALSE(grid->Locked(2, 1));
}

} // namespace

// A typed cell is refused by the rule of every number field: the message
// names the layer, the column and the text, and gives the range the
// multi-layer method fits the layer's parameter in (in the grid's units).
TEST_F(MLParams, TypedCellsOutsideTheLayersRangeAreRefusedNamingLayerAndRange)
{
    HS->ConcepModel() = {alAquitardNoS, alAquifer, alAquitard, alPumpedAquifer, alAquiclude};
    auto grid = Grid();
    struct Case {
        int Row, Col;
        QString Text;
        QStringList Named; // empty: taken
    };
    const Case cases[] = {
        {2, 2, "0", {"Layer 2", "Aquifer", "S", "\"0\"", "0.5"}},  // an aquifer's S of 0
        {2, 2, "0.6", {"Layer 2", "S", "0.6", "between"}},
        {2, 2, "1E-4", {}},
        {2, 1, "-5", {"Layer 2", "T [", "-5"}},
        {2, 1, "abc", {"Layer 2", "T [", "abc"}},
        {2, 1, "86.4", {}},
        {3, 2, "0", {"Layer 3", "S", "0"}},                       // an aquitard's S of 0
        {1, 3, "0", {"Layer 1", "c [", "0"}},                     // c below 1 s
        {1, 3, "100", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        const QString problem = grid->TypedCellProblem(c.Row, c.Col, c.Text);
        if (c.Named.isEmpty()) {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
            continue;
        }
        for (const QString &part : c.Named)
            EXPECT_TRUE(problem.contains(QString(part).remove(QLatin1Char('"')))) << problem.toStdString() << " lacks " << part.toStdString();
    }
}

// The refusal of a resistance or transmissivity gives its range in the unit
// the grid's column shows, whichever time and transmissivity unit the test
// holds: the column's caption with its unit, then the limits rounded to four
// digits towards the inside, so that each limit as shown is taken by the
// cell and a number just beyond is refused.
TEST_F(MLParams, ARefusalGivesTheRangeInTheUnitTheColumnShows)
{
    HS->ConcepModel() = {alAquitardNoS, alAquifer, alAquitard, alPumpedAquifer, alAquiclude};
    struct Case {
        TConvType Time, Tra;
        int Col;
        const char *Caption, *Range;
    };
    const Case cases[] = {
        {Units::s, Units::m2_s, TMLParamsModel::colC, "c [s]", "between 1 and 1E16"},
        {Units::min, Units::m2_s, TMLParamsModel::colC, "c [min]", "between 0.01667 and 1.666E14"},
        {Units::h, Units::m2_s, TMLParamsModel::colC, "c [h]", "between 0.0002778 and 2.777E12"},
        {Units::d, Units::m2_d, TMLParamsModel::colC, "c [d]", "between 1.158E-5 and 1.157E11"},
        {Units::d, Units::m2_d, TMLParamsModel::colT, "T [m\u00B2/d]", "between 8.64E-8 and 864000"},
        {Units::min, Units::m2_min, TMLParamsModel::colT, "T [m\u00B2/min]", "between 6E-11 and 600"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Caption);
        TMLParamsModel grid(*HS, c.Time, c.Tra, Wells);
        grid.UpdateUI(true);
        const int row = c.Col == TMLParamsModel::colT ? 2 : 1;
        ASSERT_EQ(grid.Cell(0, c.Col), QString::fromUtf8(c.Caption));
        const QString problem = grid.TypedCellProblem(row, c.Col, QStringLiteral("-1"));
        EXPECT_TRUE(problem.contains(QStringLiteral(", ") + QString::fromUtf8(c.Caption) + QStringLiteral(": -1 is out of range")))
            << problem.toStdString();
        EXPECT_TRUE(problem.endsWith(QLatin1String(c.Range) + QLatin1Char('.'))) << problem.toStdString();
        const QStringList limits = QString::fromLatin1(c.Range).mid(8).split(QStringLiteral(" and "));
        ASSERT_EQ(limits.size(), 2);
        for (const QString &limit : limits)
            EXPECT_TRUE(grid.TypedCellProblem(row, c.Col, limit).isEmpty()) << limit.toStdString();
    }
}
