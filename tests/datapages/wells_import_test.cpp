#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/test_obj.h"
#include "app/startup.h"
#include "controls/data_grid_model.h"
#include "datapages/wells_grid.h"
#include "controls/data_grid.h"
#include "datapages/dlg_import_wells.h"
#include "datapages/wells_import.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "model/well.h"
#include "support/exif_jpeg.h"
#include "support/temp_settings.h"

namespace {

using namespace ImportField;

class WellsImport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    TempSettings Settings;
    QTemporaryDir Dir;
    TDataGridModel Data, Mapping;
    TWellsImport Import{Data, Mapping};
    TProject Project{true};

    QString Csv(const QByteArray &text)
    {
        const QString file = Dir.filePath(QStringLiteral("wells.csv"));
        EXPECT_TRUE(WriteFile(file, text));
        return file;
    }
    void Map(int field, const char *column, const char *unit = nullptr)
    {
        Mapping.SetCells(1, field, QString::fromUtf8(column));
        if (unit)
            Mapping.SetCells(2, field, QString::fromUtf8(unit));
    }
};

} // namespace

TEST_F(WellsImport, CsvWithTitlesPresetsAndImportsInMetres)
{
    QString error;
    ASSERT_TRUE(Import.OpenFile(Csv("Name;X;Y;n\nP1;100;200;0.25\n;110;abc;\nP3;120;220;0.3\n"), error)) << error.toStdString();
    EXPECT_EQ(Import.ColHeaders, (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(Data.FixedRows(), 2);
    EXPECT_EQ(Data.Cells(1, 1), QStringLiteral("Name"));
    EXPECT_EQ(Data.Control(1, 1), TCellControl::None);
    EXPECT_EQ(Mapping.Cells(1, X), QStringLiteral("B"));
    EXPECT_EQ(Mapping.Cells(1, Y), QStringLiteral("C"));
    EXPECT_EQ(Mapping.Cells(1, Name), QStringLiteral("A"));
    EXPECT_EQ(Mapping.Cells(1, Porosity), QString()) << "\"n\" names no field";
    EXPECT_EQ(Mapping.Cells(2, Benchmark), QStringLiteral("m"));
    EXPECT_EQ(Mapping.Cells(2, Porosity), QString());

    Map(Name, "a");
    Map(X, "B", "ft");
    Map(Porosity, "D");
    Data.SetChecked(1, 4, false); // P3 stays out
    const int before = Project.Wells()->Count();
    EXPECT_EQ(Import.ImportWellRows(Project), 2);
    ASSERT_EQ(Project.Wells()->Count(), before + 2);
    const TWell &p1 = *Project.Well(before);
    const TWell &unnamed = *Project.Well(before + 1);
    EXPECT_EQ(p1.Name(), QStringLiteral("P1"));
    EXPECT_NEAR(p1.X(), 30.48, 1e-12);
    EXPECT_DOUBLE_EQ(p1.Y(), 200);
    EXPECT_DOUBLE_EQ(p1.GravelPorosity(), 0.25);
    EXPECT_TRUE(std::isnan(p1.Altitude()));
    EXPECT_EQ(p1.ScreenRadius(), 0);
    EXPECT_EQ(unnamed.Name(), QStringLiteral("Imported well 2"));
    EXPECT_TRUE(std::isnan(unnamed.Y()));
    EXPECT_EQ(unnamed.GravelPorosity(), 0);

    // The wells grid shows 100 again in feet.
    Project.ActiveTest()->SetUnit_LMap(Units::ft);
    TDataGridModel gridModel;
    TWellsGrid grid(gridModel);
    grid.SetProject(&Project);
    grid.Build();
    EXPECT_EQ(gridModel.Cells(WellsCol::X, before + 1), QStringLiteral("100"));
}

// Each column whose title names a field is mapped to it, the title's unit
// or remark in brackets and the letter case aside; without any such title
// X and Y take columns B and C.
TEST_F(WellsImport, TitlesThatNameFieldsPresetTheirColumns)
{
    const struct {
        const char *Titles;
        std::vector<std::pair<int, const char *>> Mapped; // every other field unmapped
    } cases[] = {
        {"Name;X;Y;Elevation", {{Name, "A"}, {X, "B"}, {Y, "C"}, {Elevation, "D"}}},
        {"Y [m];x-coordinate;elevation (amsl);Screen Radius;Gravel pack porosity",
         {{Y, "A"}, {X, "B"}, {Elevation, "C"}, {ScreenRadius, "D"}, {Porosity, "E"}}},
        {"Well;Easting;Northing", {{X, "B"}, {Y, "C"}}},
        {"X;X;Benchmark", {{X, "A"}, {Benchmark, "C"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Titles);
        QString error;
        ASSERT_TRUE(Import.OpenFile(Csv(QByteArray(c.Titles) + "\n1;2;3;4;5\n"), error)) << error.toStdString();
        for (int field = Name; field < Count; ++field) {
            QString expected;
            for (const auto &[mappedField, column] : c.Mapped)
                if (mappedField == field)
                    expected = QString::fromLatin1(column);
            EXPECT_EQ(Mapping.Cells(1, field), expected) << Mapping.Cells(0, field).toStdString();
        }
        QString message;
        EXPECT_TRUE(Import.CheckMapping(message));
    }
}

// Rows whose name a well of the project or an earlier row has are named
// before the import, and left out when the user says so; names compare
// without letter case, and unnamed rows count by their place.
TEST_F(WellsImport, RowsOfExistingWellsAreNamedAndCanBeSkipped)
{
    Project.Well(0)->SetName(QStringLiteral("P1"));
    Project.CreateWell()->SetName(QStringLiteral("Imported well 4"));
    QString error;
    ASSERT_TRUE(Import.OpenFile(Csv("Name;X\np1;1\nP2;2\nP2;3\n;4\nP3;5\n"), error));
    Data.SetChecked(1, 6, false); // P3 stays out
    EXPECT_EQ(Import.ExistingNames(Project), (QStringList{"p1", "P2", "Imported well 4"}));

    const int before = Project.Wells()->Count();
    EXPECT_EQ(Import.ImportWellRows(Project, true), 1);
    ASSERT_EQ(Project.Wells()->Count(), before + 1);
    EXPECT_EQ(Project.Well(before)->Name(), QStringLiteral("P2"));
    EXPECT_DOUBLE_EQ(Project.Well(before)->X(), 2);
    // Without skipping every checked row is a well, as before.
    EXPECT_EQ(Import.ImportWellRows(Project), 4);
}

TEST_F(WellsImport, FirstRowSwitchesBetweenTitlesAndData)
{
    QString error;
    ASSERT_TRUE(Import.OpenFile(Csv("Name,X\nP1,1\nP2,2\n"), error));
    Import.SetFirstRowHeaders(false);
    EXPECT_EQ(Data.FixedRows(), 1);
    EXPECT_EQ(Data.Control(1, 1), TCellControl::CheckBox);
    EXPECT_TRUE(Data.Checked(1, 1));
    EXPECT_EQ(Data.Cells(0, 1), QStringLiteral("1"));
    EXPECT_EQ(Data.Cells(0, 3), QStringLiteral("3"));
    Import.SetFirstRowHeaders(true);
    EXPECT_EQ(Data.FixedRows(), 2);
    EXPECT_EQ(Data.Control(1, 1), TCellControl::None);
    EXPECT_EQ(Data.Cells(0, 2), QStringLiteral("1"));
    Import.SelectAll(false);
    EXPECT_EQ(Import.ImportWellRows(Project), 0);
}

TEST_F(WellsImport, DuplicateColumnsKeepTheDialogOpen)
{
    QString error;
    ASSERT_TRUE(Import.OpenFile(Csv("p,q,r\n1,2,3\n"), error));
    QString message;
    EXPECT_TRUE(Import.CheckMapping(message));
    const struct {
        const char *X, *Y;
        bool Ok;
    } cases[] = {{"B", "B", false}, {"b", "B", false}, {"B", "C", true}, {"", "", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.X) + "/" + c.Y);
        Map(X, c.X);
        Map(Y, c.Y);
        message.clear();
        EXPECT_EQ(Import.CheckMapping(message), c.Ok);
        EXPECT_EQ(message.isEmpty(), c.Ok);
    }
}

TEST_F(WellsImport, WideTablesAndUnreadableFiles)
{
    QByteArray line;
    for (int c = 0; c < 28; ++c)
        line += QByteArray::number(c) + ';';
    QString error;
    ASSERT_TRUE(Import.OpenFile(Csv(line + '\n' + line + '\n'), error));
    EXPECT_EQ(Import.ColHeaders.at(25), QStringLiteral("Z"));
    EXPECT_EQ(Import.ColHeaders.at(26), QStringLiteral("["));

    EXPECT_FALSE(Import.OpenFile(Dir.filePath(QStringLiteral("missing.csv")), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot read text file"))) << error.toStdString();
    const QString shp = Dir.filePath(QStringLiteral("wells.shp"));
    ASSERT_TRUE(WriteFile(shp, "x"));
    error.clear();
    EXPECT_FALSE(Import.OpenFile(shp, error));
    EXPECT_FALSE(error.isEmpty());
    const QString xlsx = Dir.filePath(QStringLiteral("broken.xlsx"));
    ASSERT_TRUE(WriteFile(xlsx, "not a workbook"));
    EXPECT_FALSE(Import.OpenFile(xlsx, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot read spreadsheet file"))) << error.toStdString();
}

// The dialog's mapping keeps the units to their pick list, also when text
// is pasted, and writes pasted columns as the list writes them.
TEST_F(WellsImport, PastedMappingKeepsToThePickLists)
{
    TDlgImportWells dialog;
    ASSERT_TRUE(dialog.OpenFile(Csv("Name;X;Y;Altitude\nPW1;1;2;3\n")));
    TDataGridModel &mapping = dialog.GridMapping->Grid();
    mapping.SetCells(2, 2, QString());
    mapping.Paste(QStringLiteral("b\tfurlongs"), 1, 2);
    EXPECT_EQ(mapping.Cells(1, 2), QStringLiteral("B"));
    EXPECT_EQ(mapping.Cells(2, 2), QString());
    mapping.Paste(QStringLiteral(" FT "), 2, 2);
    EXPECT_EQ(mapping.Cells(2, 2), ConvTypeToDescription(Units::ft));
}

// Numbers outside the rules of the well's values (a negative radius, a
// porosity above 1 as a fraction, a negative b, an altitude above every
// summit) are not imported: the
// well keeps what a new well has, each refusal names the well, the field
// and the range, and the project keeps every rule. Numbers inside their
// rules are taken in the same row.
TEST_F(WellsImport, NumbersOutsideTheRulesOfTheWellsValuesAreLeftOut)
{
    QString error;
    ASSERT_TRUE(Import.OpenFile(Csv("Name;R;B;b;n;Elev;BM\nP1;-0.1;0.2;-3;25;9500;120\nP2;0.1;-0.2;4;0.3;118;-12000\n"), error))
        << error.toStdString();
    Map(Name, "A");
    Map(ScreenRadius, "B", "m");
    Map(BoringRadius, "C", "m");
    Map(BValue, "D", "m");
    Map(Porosity, "E");
    Map(Elevation, "F", "m");
    Map(Benchmark, "G", "m");
    const int before = Project.Wells()->Count();
    QStringList refused;
    EXPECT_EQ(Import.ImportWellRows(Project, false, &refused), 2);
    ASSERT_EQ(Project.Wells()->Count(), before + 2);
    const TWell &p1 = *Project.Well(before);
    const TWell &p2 = *Project.Well(before + 1);
    const TWell fresh;
    EXPECT_EQ(p1.ScreenRadius(), fresh.ScreenRadius());
    EXPECT_DOUBLE_EQ(p1.BoringRadius(), 0.2);
    EXPECT_TRUE(std::isnan(p1.BValue()) == std::isnan(fresh.BValue()));
    EXPECT_EQ(p1.GravelPorosity(), fresh.GravelPorosity());
    EXPECT_DOUBLE_EQ(p2.ScreenRadius(), 0.1);
    EXPECT_EQ(p2.BoringRadius(), fresh.BoringRadius());
    EXPECT_DOUBLE_EQ(p2.BValue(), 4);
    EXPECT_DOUBLE_EQ(p2.GravelPorosity(), 0.3);
    EXPECT_TRUE(std::isnan(p1.Altitude()));
    EXPECT_DOUBLE_EQ(p1.BenchmarkAlt(), 120);
    EXPECT_DOUBLE_EQ(p2.Altitude(), 118);
    EXPECT_TRUE(std::isnan(p2.BenchmarkAlt()));
    const struct {
        const char *well, *field, *text;
    } expected[] = {{"P1", "Screen radius", "-0.1"}, {"P1", "b", "-3"}, {"P1", "Gravel Pack Porosity", "25"},
                    {"P2", "Boring radius", "-0.2"}, {"P1", "Elevation (amsl)", "9500"},
                    {"P2", "Benchmark", "-12000"}};
    ASSERT_EQ(refused.size(), static_cast<qsizetype>(std::size(expected))) << refused.join('\n').toStdString();
    for (const auto &e : expected)
        EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [&](const QString &line) {
            return line.startsWith(QStringLiteral("%1, %2: %3 ").arg(QLatin1String(e.well), QLatin1String(e.field),
                                                                    QLatin1String(e.text)))
                   && line.contains(QLatin1String("range"));
        })) << e.well << " " << e.field << "\n" << refused.join('\n').toStdString();
    EXPECT_TRUE(ValueRuleViolations(Project).isEmpty()) << ValueRuleViolations(Project).join('\n').toStdString();
}

// A number written with the other decimal mark than the one in force: a
// comma where the separator is the point is no number and is refused with
// the well and the field named (never left empty without a word, never read
// as another number); where the separator is the comma, a point reads as
// the same number.
TEST_F(WellsImport, DecimalMarksAreReadOrRefusedByName)
{
    const TFormatSettings held = FormatSettings();
    const struct {
        QChar separator;
        const char *csv;
        double x; // NaN: refused
        qsizetype refused;
    } cases[] = {{u'.', "Name;X;Y;Elev\nP1;100,5;200,25;12,5\nP2;101;201;13\n", NAN, 3},
                 {u',', "Name;X;Y;Elev\nP1;100.5;200.25;12.5\nP2;101;201;13\n", 100.5, 0},
                 {u',', "Name;X;Y;Elev\nP1;100,5;200,25;12,5\nP2;101;201;13\n", 100.5, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.csv);
        SetFormatSettings({c.separator, c.separator == u'.' ? u',' : u'.'});
        QString error;
        ASSERT_TRUE(Import.OpenFile(Csv(c.csv), error)) << error.toStdString();
        Map(Name, "A");
        Map(X, "B", "m");
        Map(Y, "C", "m");
        Map(Elevation, "D", "m");
        const int before = Project.Wells()->Count();
        QStringList refused;
        EXPECT_EQ(Import.ImportWellRows(Project, false, &refused), 2);
        ASSERT_EQ(Project.Wells()->Count(), before + 2);
        const TWell &p1 = *Project.Well(before), &p2 = *Project.Well(before + 1);
        EXPECT_DOUBLE_EQ(p2.X(), 101);
        EXPECT_DOUBLE_EQ(p2.Altitude(), 13);
        ASSERT_EQ(refused.size(), c.refused) << refused.join('\n').toStdString();
        if (std::isnan(c.x)) {
            EXPECT_TRUE(std::isnan(p1.X()) && std::isnan(p1.Y()) && std::isnan(p1.Altitude()));
            for (const char *field : {"X-Coordinate: \"100,5\"", "Y-Coordinate: \"200,25\"", "Elevation (amsl): \"12,5\""})
                EXPECT_TRUE(refused.join('\n').contains(QStringLiteral("P1, %1 is not a valid number.").arg(field)))
                    << field << "\n" << refused.join('\n').toStdString();
        } else {
            EXPECT_DOUBLE_EQ(p1.X(), c.x);
            EXPECT_DOUBLE_EQ(p1.Y(), 200.25);
            EXPECT_DOUBLE_EQ(p1.Altitude(), 12.5);
        }
    }
    SetFormatSettings(held);
}
