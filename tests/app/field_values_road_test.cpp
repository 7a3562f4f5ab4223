// What a field shows and what its messages say, in the window as main()
// builds it, acting as a user does: a radius handed over from a ticked box,
// the row's own text dialog, a refusal over the window of its field, the
// text of a computed value in a side-bar row, a paste on the wells grid's
// link row, the discharge series' times.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/lugeon_test.h"
#include "analysis/step_analyses.h"
#include "analysispage/param_frame.h"
#include "app/form_main.h"
#include "app/language.h"
#include "controls/data_grid.h"
#include "controls/dlg_edit_text.h"
#include "controls/vx_controlsbar.h"
#include "datapages/discharge_page.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/well.h"
#include "support/analysis_page_road.h"
#include "support/grid_typing.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

// Step example, Analysis > Well Efficiency: the analysis shown.
TWellEfficiency *ShowWellEfficiency(RoadWindow &road)
{
    road.OpenExample(QStringLiteral("step_drawdown_test.rvn"));
    road.ShowPage(TMainPage::Ana);
    road.Trigger(QStringLiteral("AnalysisWellEfficiency"));
    return dynamic_cast<TWellEfficiency *>(ActiveAnalysis(road));
}

void ClickCheckBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    RoadWindow::Idle();
}

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

} // namespace

// Lugeon example, test page: unticking "Use Borehole Radius" or "Use Test
// Interval Length" hands the radius in use over to the Value field. The
// field shows it, the test holds it, and every conductivity stays as it
// was instead of going empty.
TEST(FieldValuesRoad, UntickingALugeonRadiusBoxKeepsTheRadiusInUseAndTheConductivity)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    auto *test = dynamic_cast<TLugeonTest *>(road.Frame().Project->ActiveTest());
    ASSERT_NE(test, nullptr);
    struct Case {
        const char *Box, *Edit;
        double (TLugeonTest::*Radius)() const;
    } cases[] = {{"CBoxUseBoreR", "EdtRTest", &TLugeonTest::RadiusTestSection},
                 {"CBoxUseLength", "EdtRInfluence", &TLugeonTest::RadiusOfInfluence}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Box);
        auto *box = road.Find<QCheckBox>(QString::fromLatin1(c.Box));
        auto *edit = road.Find<QLineEdit>(QString::fromLatin1(c.Edit));
        ASSERT_TRUE(box && edit);
        ASSERT_TRUE(box->isChecked()) << "the example uses the radius of its box";
        const double inUse = (test->*c.Radius)();
        ASSERT_GT(inUse, 0);
        std::vector<double> conductivities;
        for (int i = 0; i < test->NumPressureSteps(); ++i)
            conductivities.push_back(test->GetConductivity(i));
        ASSERT_TRUE(std::any_of(conductivities.begin(), conductivities.end(), [](double k) { return std::isfinite(k); }));
        const QString shown = edit->text();
        ASSERT_FALSE(shown.isEmpty());

        ASSERT_NO_FATAL_FAILURE(ClickCheckBox(box));
        ASSERT_FALSE(box->isChecked());
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_EQ(edit->text(), shown) << "the Value field no longer shows the radius in use";
        EXPECT_EQ((test->*c.Radius)(), inUse);
        for (int i = 0; i < test->NumPressureSteps(); ++i)
            EXPECT_TRUE(Same(test->GetConductivity(i), conductivities[static_cast<size_t>(i)])) << "step " << i;
        EXPECT_TRUE(road.Frame().IsChanged);
    }
}

// The row's own text dialog ("…", F4) is titled in the language shown.
TEST(FieldValuesRoad, TheRowsTextDialogIsTitledInTheLanguageShown)
{
    TTranslationsFound translations;
    RoadWindow road;
    TWellEfficiency *efficiency = nullptr;
    ASSERT_NO_FATAL_FAILURE(efficiency = ShowWellEfficiency(road));
    ASSERT_NE(efficiency, nullptr);
    for (const auto &[language, title] : {std::pair{"en", "Enter Text"}, std::pair{"de", "Text eingeben"}}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Languages().Switch(QString::fromLatin1(language)));
        RoadWindow::Idle();
        auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
        ASSERT_NE(bar, nullptr);
        TVXCtrlRow *row = nullptr;
        for (int p = 0; p < bar->Panels().Count() && !row; ++p)
            for (int r = 0; r < bar->Panels().Items(p)->CtrlRows().Count() && !row; ++r)
                if (TVXCtrlRow *candidate = bar->Panels().Items(p)->CtrlRows().Items(r);
                    candidate->Visible() && candidate->Control() && candidate->Control()->isVisible() &&
                    candidate->CtrlLabel()->text().contains(QStringLiteral("[l/s]")))
                    row = candidate;
        ASSERT_NE(row, nullptr) << "no discharge row";
        ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
        QString seen;
        road.AnswerNextDialog([&seen](QWidget *dialog) {
            seen = dialog->windowTitle();
            qobject_cast<QDialog *>(dialog)->reject();
        });
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_F4));
        EXPECT_EQ(seen.toStdString(), title);
    }
    // English again before the window closes (its question reads in English).
    ASSERT_TRUE(Languages().Switch(QStringLiteral("en")));
}

// A refused value stands over the window that holds its field: -5 for T in
// the parameters window (a tool window above the main window) opens its
// message over the parameters window, not under it; in the side bar, over
// the main window.
TEST(FieldValuesRoad, ARefusalStandsOverTheWindowOfItsField)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = ActiveAnalysis(road);
    ASSERT_TRUE(A && A->ActiveList());
    TMethodParam *T = A->ActiveList()->Param(0);
    if (!road.Action(QStringLiteral("ViewParameters"))->isChecked()) {
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewParameters")));
    }
    TFrameParam *frame = nullptr;
    for (TFrameParam *shown : road.Window().findChildren<TFrameParam *>())
        if (shown->Item() == T && shown->isVisible())
            frame = shown;
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->window(), &road.Window()) << "the parameters window is a window of its own";

    const auto typeMinusFive = [&](QWidget *edit) -> QWidget * {
        QWidget *over = nullptr;
        bool box = false;
        road.AnswerNextDialog([&](QWidget *dialog) {
            box = qobject_cast<QMessageBox *>(dialog) != nullptr;
            over = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
            qobject_cast<QDialog *>(dialog)->accept();
        });
        FocusOn(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        TypeKeys(QStringLiteral("-5"));
        // The user clicks into the main window: the edit loses the focus
        // to a window below the parameters window.
        QWidget *elsewhere = road.Window().PageControlMain->tabBar();
        road.Window().activateWindow();
        elsewhere->setFocus(Qt::MouseFocusReason);
        RoadWindow::Idle();
        EXPECT_TRUE(box) << "no message box";
        return over;
    };
    EXPECT_EQ(typeMinusFive(frame->NumericEdit), frame->window());
    TVXCtrlRow *row = BarRow(road, QString(), QStringLiteral("T ["));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(typeMinusFive(row->Control()), &road.Window());
}

// Step example, Well Efficiency: the "Discharge" row shows the computed
// threshold without float noise, and passing through it keeps the exact
// value; a value typed there shows as typed.
TEST(FieldValuesRoad, TheThresholdRowShowsAComputedDischargeWithoutNoise)
{
    RoadWindow road;
    TWellEfficiency *efficiency = nullptr;
    ASSERT_NO_FATAL_FAILURE(efficiency = ShowWellEfficiency(road));
    ASSERT_NE(efficiency, nullptr);
    const double held = efficiency->ThresholdQ();
    TVXCtrlRow *row = BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["));
    ASSERT_NE(row, nullptr);
    const QString shown = row->AsString();
    EXPECT_LE(shown.size(), 10) << shown.toStdString();
    double read = 0;
    ASSERT_TRUE(TryStrToFloat(shown, read)) << shown.toStdString();
    EXPECT_NEAR(read, held, 1e-6 * std::fabs(held));
    ASSERT_NO_FATAL_FAILURE(FocusOn(row->Control()));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    EXPECT_EQ(efficiency->ThresholdQ(), held);
    EXPECT_EQ(BarRow(road, QStringLiteral("Display"), QStringLiteral("Discharge ["))->AsString(), shown);
}

// A paste on the wells grid's link row makes a well for each pasted line,
// as the link makes one, with every column pasted; the link stays and
// still makes wells.
TEST(FieldValuesRoad, APasteOnTheLinkRowMakesTheWellsPasted)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    auto *grid = road.Find<TDataGrid>(QStringLiteral("GridWells"));
    ASSERT_NE(grid, nullptr);
    TProject &project = *road.Frame().Project;
    const int wells = project.Wells()->Count();
    const int link = wells + 1;
    ASSERT_TRUE(grid->Grid().Cells(1, link).contains(QStringLiteral("createwell")));
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, link);
    QApplication::clipboard()->setText(QStringLiteral("h61\tPiezometer\t61\t5\nh62\tPiezometer\t62\t6\n"));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    RoadWindow::Idle();
    ASSERT_EQ(project.Wells()->Count(), wells + 2) << "the paste made no wells";
    for (int i = 0; i < 2; ++i) {
        TWell *well = project.Well(wells + i);
        EXPECT_EQ(well->Name(), QStringLiteral("h6%1").arg(i + 1));
        EXPECT_DOUBLE_EQ(well->X(), 61 + i);
        EXPECT_DOUBLE_EQ(well->Y(), 5 + i);
        EXPECT_EQ(project.ActiveTest()->GetWellType(well), wtPiezometer);
    }
    EXPECT_TRUE(grid->Grid().Cells(1, link + 2).contains(QStringLiteral("createwell")))
        << grid->Grid().Cells(1, link + 2).toStdString();
    EXPECT_TRUE(road.Frame().IsChanged);
}

// Discharge page of the step example, time–discharge view: a time before
// the start of pumping and a negative rate, which the test's check would
// refuse only when the page is left, are refused in their cell with a
// message that names the row, the text and the range; the series keeps its
// points. A rate of 0 (a pause) is taken, and the page can be left.
TEST(FieldValuesRoad, TheDischargeSeriesRefusesANegativeTimeOrRateInItsCell)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *page = road.Window().PageDischarge;
    ASSERT_EQ(road.Find<QComboBox>(QStringLiteral("ComboDischargeDataType"))->currentIndex(), 0);
    TTimeDischarge *series = page->ActiveDischargeList();
    ASSERT_NE(series, nullptr);
    ASSERT_GT(series->Count(), 1);
    const int row = page->GridDischarge->Grid().FixedRows();

    for (const int col : {1, 2}) {
        SCOPED_TRACE(col);
        const double held = col == 1 ? series->Point(0)->X() : series->Point(0)->Y();
        const size_t seen = road.Dialogs().size();
        road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(page->GridDischarge, col, row, QStringLiteral("-5")));
        ASSERT_GT(road.Dialogs().size(), seen) << "-5 was taken without a word";
        const QString message = road.Dialogs().back().Text;
        EXPECT_TRUE(message.contains(QStringLiteral("-5")) && message.contains(QStringLiteral("Row 1")))
            << message.toStdString();
        EXPECT_EQ(col == 1 ? series->Point(0)->X() : series->Point(0)->Y(), held);
        double shown = 0;
        EXPECT_TRUE(TryStrToFloat(page->GridDischarge->Grid().Cells(col, row), shown) && shown == held)
            << page->GridDischarge->Grid().Cells(col, row).toStdString();
    }

    const size_t seen = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(page->GridDischarge, 2, row, QStringLiteral("0")));
    EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
    bool pause = false;
    for (int i = 0; i < series->Count(); ++i)
        pause = pause || series->Point(i)->Y() == 0;
    EXPECT_TRUE(pause) << "the rate 0 was not taken";
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    EXPECT_EQ(road.Dialogs().size(), seen) << road.Dialogs().back().Text.toStdString();
}

// The same page's discharge – water level view: a negative discharge,
// typed or pasted, is refused in its cell with the row, the text and the
// range, as in the time–discharge view; the pairs keep their points.
TEST(FieldValuesRoad, TheDischargeWaterLevelPairsRefuseANegativeDischargeTypedOrPasted)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    auto *page = road.Window().PageDischarge;
    auto *kind = road.Find<QComboBox>(QStringLiteral("ComboDischargeDataType"));
    ASSERT_NE(kind, nullptr);
    ASSERT_NO_FATAL_FAILURE(FocusOn(kind));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Down));
    ASSERT_EQ(kind->currentIndex(), 1);
    TDatalist *series = page->ActiveDischargeWaterlevel();
    ASSERT_NE(series, nullptr);
    ASSERT_EQ(dynamic_cast<TTimeDischarge *>(series), nullptr) << "the view still shows the time–discharge series";
    TDataGrid *grid = page->GridDischarge;
    const int first = grid->Grid().FixedRows();
    const int points = series->Count();
    ASSERT_GT(points, 0);
    const double held = series->Point(0)->X();

    const auto refused = [&road](size_t seen, const QString &text) {
        ASSERT_GT(road.Dialogs().size(), seen) << text.toStdString() << " was taken without a word";
        const QString message = road.Dialogs().back().Text;
        EXPECT_TRUE(message.contains(text) && message.contains(QStringLiteral("Row "))) << message.toStdString();
    };
    size_t seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(grid, 1, first, QStringLiteral("-7")));
    ASSERT_NO_FATAL_FAILURE(refused(seen, QStringLiteral("-7")));
    EXPECT_EQ(series->Point(0)->X(), held);
    double shown = 0;
    EXPECT_TRUE(TryStrToFloat(grid->Grid().Cells(1, first), shown) && shown == held)
        << grid->Grid().Cells(1, first).toStdString();

    // A pasted pair on the row after the points makes no point.
    seen = road.Dialogs().size();
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, first + points);
    QApplication::clipboard()->setText(QStringLiteral("-5\t-0.6\n"));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(refused(seen, QStringLiteral("-5")));
    EXPECT_EQ(series->Count(), points);
    for (int i = 0; i < series->Count(); ++i)
        EXPECT_GE(series->Point(i)->X(), 0) << i;
}

// The multi-layer editor, opened by choosing the method on the pumping
// example, offers a stack it accepts itself: exactly one pumped aquifer,
// and OK closes it with no message.
TEST(FieldValuesRoad, TheMultiLayerEditorOffersAStackWithOnePumpedAquiferAndTakesIt)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    QStringList layers;
    bool closed = false;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *grid = dialog->findChild<QTableWidget *>(QStringLiteral("GridParams"));
        ASSERT_NE(grid, nullptr);
        for (int r = 0; r < grid->rowCount(); ++r)
            layers << (grid->item(r, 0) ? grid->item(r, 0)->text() : QString());
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        closed = !dialog->isVisible();
        if (!closed)
            qobject_cast<QDialog *>(dialog)->reject();
    });
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, QStringLiteral("Multilayer")));
    for (int i = 0; i < 50 && road.Dialogs().empty(); ++i)
        QTest::qWait(20);
    ASSERT_FALSE(road.Dialogs().empty());
    EXPECT_EQ(layers.count(QStringLiteral("Aquifer (pumped)")), 1) << layers.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(closed) << "OK refused the editor's own stack";
}
