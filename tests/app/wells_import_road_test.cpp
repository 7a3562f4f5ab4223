// New wells in the real window: "Import Wells from file..." with a table
// whose titles name the well fields comes up with every such column mapped,
// and a row whose well the project has already is named in a question that
// lets the user leave it out; a well created in the wells grid gets a name
// no other well has.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "analysis/test_obj.h"
#include "controls/data_grid.h"
#include "controls/frames_ok_cancel.h"
#include "datapages/dlg_import_wells.h"
#include "model/project.h"
#include "model/well.h"
#include "support/road_window.h"

namespace {

QString WriteTable(const RoadWindow &road, const QString &text)
{
    const QString path = QDir(road.Folder()).filePath(QStringLiteral("wells.csv"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
}

int WellsNamed(const TProject &project, const QString &name)
{
    int count = 0;
    for (int i = 0; i < project.Wells()->Count(); ++i)
        count += project.Well(i)->Name() == name ? 1 : 0;
    return count;
}

} // namespace

TEST(WellsImportRoad, TitlesPresetTheMappingAndExistingWellsMayBeSkipped)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    TProject &project = *road.Frame().Project;
    const QString existing = project.Well(0)->Name();
    const int before = project.Wells()->Count();

    // What each answer leaves in the project: Cancel goes back to the
    // dialog, Yes leaves the known well out, No imports it once more.
    const struct {
        const char *Answer, *NewWell;
        int Added;
    } cases[] = {{"Yes", "North well", 1}, {"No", "South well", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer);
        const QString newWell = QString::fromLatin1(c.NewWell);
        const QString table =
            WriteTable(road, QStringLiteral("Name,X,Y,Elevation\n%1,10,20,30\n%2,40,50,60\n").arg(existing, newWell));
        const int wells = project.Wells()->Count();
        const int known = WellsNamed(project, existing);
        QStringList mapped;
        road.AnswerNextFileDialog(table);
        road.AnswerNextDialog([&](QWidget *dialog) {
            auto *import = qobject_cast<TDlgImportWells *>(dialog);
            ASSERT_NE(import, nullptr);
            for (int row = 1; row <= 4; ++row)
                mapped << import->GridMapping->Grid().Cells(1, row);
            QTest::mouseClick(import->FrameOKCancel1->BtnOK, Qt::LeftButton);
            // Cancel kept the dialog open: Import again.
            ASSERT_TRUE(import->isVisible());
            QTest::mouseClick(import->FrameOKCancel1->BtnOK, Qt::LeftButton);
        });
        road.AnswerNextDialog(QStringLiteral("Cancel"));
        road.AnswerNextDialog(QString::fromLatin1(c.Answer));
        road.Trigger(QStringLiteral("ImportWells"));

        EXPECT_EQ(mapped, (QStringList{"A", "B", "C", "D"})) << "Name, X, Y and Elevation";
        ASSERT_GE(road.Dialogs().size(), 4u);
        const RoadWindow::TSeenDialog &question = road.Dialogs().back();
        EXPECT_TRUE(question.Text.contains(existing)) << question.Text.toStdString();
        EXPECT_FALSE(question.Text.contains(newWell)) << question.Text.toStdString();
        EXPECT_EQ(project.Wells()->Count(), wells + c.Added);
        EXPECT_EQ(WellsNamed(project, existing), known + c.Added - 1);
        const TWell *added = project.Well(project.Wells()->Count() - 1);
        EXPECT_EQ(added->Name(), newWell);
        EXPECT_DOUBLE_EQ(added->Altitude(), 60);
    }
    EXPECT_EQ(project.Wells()->Count(), before + 3);
}

// The step example's only well is "Well 2": a second well, created with the
// wells grid's link in a prediction, is not named "Well 2" too.
TEST(WellsImportRoad, AWellCreatedInAPredictionGetsANameOfItsOwn)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("step_drawdown_test.rvn")));
    TProject &project = *road.Frame().Project;
    ASSERT_EQ(project.Wells()->Count(), 1);
    ASSERT_EQ(project.Well(0)->Name(), QStringLiteral("Well 2"));
    road.Trigger(QStringLiteral("CreatePredictedPumptest"));
    ASSERT_TRUE(project.ActiveTest()->IsPrediction());
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));

    auto *grid = road.Find<TDataGrid>(QStringLiteral("GridWells"));
    ASSERT_NE(grid, nullptr);
    int linkRow = -1;
    for (int row = 1; row < grid->Grid().RowCountAll() && linkRow < 0; ++row)
        if (grid->Grid().Cells(1, row).contains(QLatin1String("createwell")))
            linkRow = row;
    ASSERT_GT(linkRow, 0);
    const QModelIndex link = grid->Grid().IndexOf(1, linkRow);
    grid->scrollTo(link);
    const QRect cell = grid->visualRect(link);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 12, cell.center().y()));
    RoadWindow::Idle();

    ASSERT_EQ(project.Wells()->Count(), 2);
    EXPECT_EQ(project.Well(1)->Name(), QStringLiteral("Well 3"));
}
