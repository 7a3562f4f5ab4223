// The manual's tutorial, followed on a fresh start of the real window as a
// user follows it: a new project with a pumping test, the wells, the
// discharge, the import of the published Oude Korendijk piezometer file at
// 30 m, the Theis analysis and its automatic fit, which must give the
// published least-squares values for that piezometer.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/oude_korendijk.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "app/start_page.h"
#include "controls/data_grid.h"
#include "datapages/discharge_page.h"
#include "datapages/project_test_page.h"
#include "datapages/waterlevel_page.h"
#include "datapages/wells_grid.h"
#include "model/project.h"
#include "model/water_level.h"
#include "solutions/method_param.h"
#include "analysispage/fit_command.h"
#include "support/road_window.h"

namespace {

void Click(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << widget->objectName().toStdString();
    QTest::mouseClick(widget, Qt::LeftButton);
    RoadWindow::Idle();
}

// Types text into an edit and leaves it with Tab, as a user fills a field.
void TypeInto(QLineEdit *edit, const QString &text)
{
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible() && edit->isEnabled()) << edit->objectName().toStdString();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    RoadWindow::Idle();
}

// Picks the item of a combo box with this text, as a click in its list does.
void Choose(QComboBox *combo, const QString &text)
{
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible() && combo->isEnabled()) << combo->objectName().toStdString();
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << combo->objectName().toStdString() << " has no " << text.toStdString();
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->currentIndex()).center());
    RoadWindow::Idle();
    ASSERT_EQ(combo->currentText(), text);
}

void ClickCell(TDataGrid *grid, int col, int row)
{
    grid->scrollTo(grid->Grid().IndexOf(col, row));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Grid().IndexOf(col, row)).center());
    RoadWindow::Idle();
}

// Types into a cell: the first key opens the cell's editor, the rest goes
// into it, Return commits.
void TypeIntoCell(TDataGrid *grid, int col, int row, const QString &text)
{
    ClickCell(grid, col, row);
    grid->setFocus();
    QTest::keyClick(grid, text.at(0).toLatin1());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid) << "no editor opened in " << col << "," << row;
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    RoadWindow::Idle();
}

// Opens the list of a cell with a double click and picks the item.
void ChooseInCell(TDataGrid *grid, int col, int row, const QString &item)
{
    ClickCell(grid, col, row);
    const QPoint centre = grid->visualRect(grid->Grid().IndexOf(col, row)).center();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    RoadWindow::Idle();
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr) << "no list opened in " << col << "," << row;
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
    QTest::keyClick(combo, Qt::Key_Return);
    RoadWindow::Idle();
}

} // namespace

TEST(TutorialRoad, OudeKorendijkFromANewProjectToTheFittedTheisCurve)
{
    const QString file = QDir(OudeKorendijkFolder()).filePath(QStringLiteral("piezometer_h30.txt"));
    if (!QFile::exists(file))
        GTEST_SKIP() << "the Oude Korendijk data are not at " << file.toStdString();
    RoadWindow road;
    TFormMain &window = road.Window();

    // 1. A new project with a pumping test.
    TStartPage *start = window.PanelWelcome;
    ASSERT_TRUE(start->CBoxCreatePT->isChecked());
    ASSERT_NO_FATAL_FAILURE(Click(start->BtnCreateNewProject));
    ASSERT_TRUE(road.Frame().ProjectOpen());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    TProjectTestPage *page = window.PagePT;
    ASSERT_NO_FATAL_FAILURE(TypeInto(page->EditProjectname, QStringLiteral("Oude Korendijk")));
    TProject &project = *road.Frame().Project;
    EXPECT_EQ(project.Name(), "Oude Korendijk");
    // The wells: the first one of the new project becomes PW, the pumping
    // well; a second one, h30, the piezometer at 30 m.
    TDataGrid *wells = page->GridWells;
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(wells, WellsCol::Name, 1, QStringLiteral("PW")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(wells, WellsCol::X, 1, QStringLiteral("0")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(wells, WellsCol::Y, 1, QStringLiteral("0")));
    // A click on the link "Click here to create a new well" under the rows.
    const QRect link = wells->visualRect(wells->Grid().IndexOf(1, 2));
    QTest::mouseClick(wells->viewport(), Qt::LeftButton, {}, link.topLeft() + QPoint(20, link.height() / 2));
    RoadWindow::Idle();
    ASSERT_EQ(project.Wells()->Count(), 2);
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(wells, WellsCol::Name, 2, QStringLiteral("h30")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(wells, WellsCol::X, 2, QStringLiteral("30")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(wells, WellsCol::Y, 2, QStringLiteral("0")));
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell(wells, WellsCol::Elevation, 2, QStringLiteral("0")));
    ASSERT_NO_FATAL_FAILURE(ChooseInCell(wells, WellsCol::Type, 2, QStringLiteral("Piezometer")));
    EXPECT_EQ(wells->Grid().Cells(WellsCol::Type, 1), "Pumping Well");
    EXPECT_EQ(wells->Grid().Cells(WellsCol::Penetration, 2), "Fully");
    // The units, the thickness and the kind of the aquifer.
    ASSERT_NO_FATAL_FAILURE(Choose(page->ComboBoxTime, QStringLiteral("min")));
    ASSERT_NO_FATAL_FAILURE(Choose(page->ComboBoxDischarge, QStringLiteral("m³/d")));
    ASSERT_NO_FATAL_FAILURE(TypeInto(page->EditPTThickness, QStringLiteral("7")));
    ASSERT_NO_FATAL_FAILURE(Choose(page->CBoxAquiferType, QStringLiteral("Confined")));

    // 2. The discharge: a constant rate of 788 m³/d.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    TDischargePage *discharge = window.PageDischarge;
    ASSERT_TRUE(discharge->RBConstantRate->isChecked());
    ASSERT_NO_FATAL_FAILURE(TypeInto(discharge->EditConstantRate, QStringLiteral("788")));

    // 3. The measured heads of h30: water levels as elevations against a
    // static level of 0 m, so that a fall of the head is a drawdown.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    TWaterlevelPage *levels = window.PageWL;
    const QList<QListWidgetItem *> h30 = levels->LBWaterlevels->findItems(QStringLiteral("h30"), Qt::MatchExactly);
    ASSERT_EQ(h30.size(), 1);
    QTest::mouseClick(levels->LBWaterlevels->viewport(), Qt::LeftButton, {},
                      levels->LBWaterlevels->visualItemRect(h30.constFirst()).center());
    RoadWindow::Idle();
    QAction *amsl = nullptr;
    for (QAction *item : levels->BtnReferenceSystem->menu()->actions())
        if (item->text() == QStringLiteral("Time - Water Level (AMSL)"))
            amsl = item;
    ASSERT_NE(amsl, nullptr);
    amsl->trigger();
    RoadWindow::Idle();
    levels->EditStaticWL->setFocus();
    QTest::keyClicks(levels->EditStaticWL, QStringLiteral("0"));
    QTest::keyClick(levels->EditStaticWL, Qt::Key_Return);
    RoadWindow::Idle();
    road.AnswerNextFileDialog(file);
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileDataImport")));
    TTimeWaterlevel *series = levels->ActiveWaterlevelList();
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->Count(), 34);
    // The grid shows them from 0.1 min to 830 min, the fall of the head as
    // a positive drawdown.
    TDataGridModel &grid = levels->GridWaterlevels->Grid();
    EXPECT_EQ(grid.Cells(1, 1), "0.1");
    EXPECT_EQ(grid.Cells(1, 34), "830");
    EXPECT_EQ(grid.Cells(3, 1), "0.04");

    // 4. The Theis analysis of h30 and its automatic fit.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysisPageView *analysisPage = window.TabSheetAna;
    QListWidget *methods = analysisPage->LBMethod;
    ASSERT_NE(methods->currentItem(), nullptr);
    EXPECT_EQ(methods->currentItem()->text(), "Theis");
    QTreeWidget *data = analysisPage->LVAnaData;
    const QList<QTreeWidgetItem *> sets = data->findItems(QStringLiteral("h30"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(sets.size(), 1);
    const QRect row = data->visualItemRect(sets.constFirst());
    QTest::mouseClick(data->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    RoadWindow::Idle();
    EXPECT_EQ(sets.constFirst()->checkState(0), Qt::Checked);
    QTest::mouseClick(data->viewport(), Qt::LeftButton, {}, row.center());
    RoadWindow::Idle();
    TAnalysis *A = analysisPage->Logic().ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    TAnalysisDatalist *set = A->ActiveList();
    ASSERT_NE(set, nullptr);
    ASSERT_GE(set->ParamCount(), 2);
    TMethodParam *T = set->Param(0), *S = set->Param(1);
    ASSERT_EQ(T->ShortName(), "T");
    ASSERT_EQ(S->ShortName(), "S");
    const double startT = T->Value();
    ASSERT_NO_FATAL_FAILURE(Click(analysisPage->BtnFit));
    // The fit runs in its own thread; its result is shown when it ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return T->Value() != startT && !road.Window().FitCommand().Running(); }, 20000));
    RoadWindow::Idle();

    // 5. The published least-squares values for the 30 m piezometer alone:
    // k = T/b = 68.64 m/d and S = Ss·b = 1.607e-5 1/m · 7 m.
    const double b = 7, secondsPerDay = 86400;
    EXPECT_NEAR(T->Value() / b * secondsPerDay, 68.64, 0.001 * 68.64) << "T = " << T->Value() << " m²/s";
    EXPECT_NEAR(S->Value(), 1.607e-5 * b, 0.001 * 1.607e-5 * b);
}
