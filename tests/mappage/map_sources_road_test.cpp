// What the site map is given to draw and to hand out, in the main window as
// the program builds it, worked as a user works it: a source without
// drawdown away from the pumped well is named as such and leaves the map
// unshaded; the contour source dialog takes the analysis it shows and names
// each analysis by what it is; stream lines without the hydraulic head are
// explained instead of saved as an empty file; "Send to Surfer" marks the
// contours it switches on as a change and writes nothing it then refuses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "analysis/analysis.h"
#include "canvas/recording_canvas.h"
#include "controls/vx_controlsbar.h"
#include "mappage/map_page.h"
#include "maps/contour_map.h"
#include "maps/surfer_script.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "support/analysis_page_road.h"
#include "support/map_page_road.h"
#include "support/road_window.h"

namespace {

TVXCtrlRow *SurfaceRow(RoadWindow &road, int row)
{
    return SiteMap(road).BarMap->GetTaggedPanel(MapBarPanel::Surface)->CtrlRows().Items(row);
}

void ClickSurfaceButton(RoadWindow &road, int row)
{
    auto *button = qobject_cast<QPushButton *>(SurfaceRow(road, row)->Control());
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    RoadWindow::Idle();
}

void ClickButton(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The site map drawn on the recording canvas, as the paint box draws it.
QStringList MapTexts(RoadWindow &road)
{
    TRecordingCanvas canvas;
    road.Frame().Project->DrawMap(canvas);
    return canvas.Texts();
}

// The example copied into the test's folder, so that whatever is written
// beside the project lands there.
QString CopiedExample(RoadWindow &road, const QString &name)
{
    const QString copy = QDir(road.Folder()).filePath(name);
    EXPECT_TRUE(QFile::copy(QDir(RoadWindow::ExamplesFolder()).filePath(name), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

} // namespace

// The pumping example's analysis switched to Papadopulos & Cooper, a method
// of the pumped well's own drawdown: "Data Series..." names that in the
// dialog, ticking "Color shading" says why the map stays empty, and the map
// shows no shading and no legend of a grid of zeros ("0.0 – 0.0 – 0.0").
TEST(SiteMapSourcesRoadTest, AMethodOfThePumpedWellAloneLeavesTheMapUnshadedAndSaysWhy)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, "Papadopulos & Cooper"));
    ASSERT_NO_FATAL_FAILURE(ShowSurfacePanel(road));

    QString method, note;
    road.AnswerNextDialog([&](QWidget *dialog) {
        method = dialog->findChild<QLabel *>(QStringLiteral("Label10"))->text();
        const auto *label = dialog->findChild<QLabel *>(QStringLiteral("LabelSourceNote"));
        note = label && label->isVisible() ? label->text() : QString();
        ClickButton(dialog, "BtnOK");
    });
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceButton(road, 0));
    EXPECT_EQ(method, "Method: Papadopulos & Cooper");
    EXPECT_TRUE(note.contains("pumped well only")) << note.toStdString();

    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 2));
    TProject &project = *road.Frame().Project;
    ASSERT_TRUE(project.ContourMap()->ShowColors());
    ASSERT_EQ(road.Dialogs().size(), 2u);
    EXPECT_TRUE(road.Dialogs()[1].Text.contains("no drawdown away from the pumped well"))
        << road.Dialogs()[1].Text.toStdString();
    const QStringList texts = MapTexts(road);
    EXPECT_FALSE(texts.contains("Drawdown [m]")) << "no legend: " << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains("0.0")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(project.ContourMap()->Colors.empty()) << "no shaded cells";
    road.AnswerNextDialog(QStringLiteral("No"));
}

// OK in the contour source dialog without a click in its lists takes the
// analysis and well the dialog shows, and its drawdown is shaded.
TEST(SiteMapSourcesRoadTest, OkInTheSourceDialogTakesTheAnalysisItShows)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(ShowSurfacePanel(road));
    QString shownAnalysis, shownWell;
    road.AnswerNextDialog([&](QWidget *dialog) {
        const auto *analyses = dialog->findChild<QListWidget *>(QStringLiteral("LBAnalysis"));
        const auto *wells = dialog->findChild<QListWidget *>(QStringLiteral("LBAnalysisDatalist"));
        if (analyses->currentItem())
            shownAnalysis = analyses->currentItem()->text();
        if (wells->currentItem())
            shownWell = wells->currentItem()->text();
        ClickButton(dialog, "BtnOK");
    });
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceButton(road, 0));
    TProject &project = *road.Frame().Project;
    ASSERT_FALSE(shownAnalysis.isEmpty()) << "an analysis is selected";
    ASSERT_NE(project.ContourAnalysis(), nullptr);
    EXPECT_EQ(project.ContourAnalysis()->Name(), shownAnalysis);
    ASSERT_NE(project.ContourAnalysisDatalist(), nullptr);
    EXPECT_FALSE(shownWell.isEmpty());

    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 2));
    EXPECT_EQ(road.Dialogs().size(), 1u) << "nothing to explain";
    EXPECT_FALSE(project.ContourMap()->Colors.empty());
    EXPECT_TRUE(MapTexts(road).contains("Drawdown [m]")) << "the legend";
    road.AnswerNextDialog(QStringLiteral("No"));
}

// The step example's analyses are named by their kind in the dialog, each
// with the note that it gives no drawdown over the map; contouring one says
// so on the map as well.
TEST(SiteMapSourcesRoadTest, TheStepExamplesAnalysesShowTheirOwnKindAndSayTheyGiveNoGrid)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("step_drawdown_test.rvn"));
    ASSERT_NO_FATAL_FAILURE(ShowSurfacePanel(road));
    QStringList methods, notes;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *analyses = dialog->findChild<QListWidget *>(QStringLiteral("LBAnalysis"));
        const auto *method = dialog->findChild<QLabel *>(QStringLiteral("Label10"));
        const auto *note = dialog->findChild<QLabel *>(QStringLiteral("LabelSourceNote"));
        for (int i = 0; i < analyses->count(); ++i) {
            QTest::mouseClick(analyses->viewport(), Qt::LeftButton, {},
                              analyses->visualItemRect(analyses->item(i)).center());
            methods << method->text();
            notes << (note && note->isVisible() ? note->text() : QString());
        }
        ClickButton(dialog, "BtnOK");
    });
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceButton(road, 0));
    EXPECT_EQ(methods.join(" | "), "Method: Specific capacity | Method: Well losses");
    ASSERT_EQ(notes.size(), 2);
    for (const QString &note : notes)
        EXPECT_TRUE(note.contains("gives no drawdown over the map")) << note.toStdString();

    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 1));
    ASSERT_EQ(road.Dialogs().size(), 2u);
    EXPECT_TRUE(road.Dialogs()[1].Text.contains("step-test analysis")) << road.Dialogs()[1].Text.toStdString();
    EXPECT_TRUE(road.Frame().Project->ContourMap()->TheLines.empty());
    road.AnswerNextDialog(QStringLiteral("No"));
}

// Stream lines follow the hydraulic head. With "Hydraulic head" off, OK in
// "Seed points..." says so, and "Save Map..." as "Streamlines Shape" says
// why there is nothing to save and writes no file.
TEST(SiteMapSourcesRoadTest, StreamLinesWithoutTheHeadAreExplainedNotSavedEmpty)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(ShowSurfacePanel(road));
    ASSERT_FALSE(road.Frame().Project->Show_GWS());

    road.AnswerNextDialog(QStringLiteral("BtnOK"));
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceButton(road, 6));
    ASSERT_EQ(road.Dialogs().size(), 2u);
    EXPECT_EQ(road.Dialogs()[0].Title, "Seed points");
    EXPECT_TRUE(road.Dialogs()[1].Text.contains("Hydraulic head")) << road.Dialogs()[1].Text.toStdString();

    // Save Map...: the file type "Streamlines Shape" chosen in the dialog's
    // list, then the name typed.
    const QString file = QDir(road.Folder()).filePath("streamlines.shp");
    road.AnswerNextDialog([file](QWidget *dialog) {
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(types && name);
        types->setFocus(Qt::OtherFocusReason);
        while (types->currentIndex() < 3)
            QTest::keyClick(types, Qt::Key_Down);
        ASSERT_TRUE(types->currentText().startsWith("Streamlines Shape"));
        dialog->activateWindow();
        name->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }));
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("ActionSaveMap"));
    ASSERT_EQ(road.Dialogs().size(), 4u);
    EXPECT_TRUE(road.Dialogs()[3].Text.contains("no stream lines")) << road.Dialogs()[3].Text.toStdString();
    EXPECT_TRUE(road.Dialogs()[3].Text.contains("Hydraulic head"));
    EXPECT_FALSE(QFile::exists(file));
    // The seed points confirmed as they were and a look at the map changed
    // nothing Save writes.
    EXPECT_FALSE(road.Frame().UpdateChangeMark());
}

// "Send to Surfer" on a map without contours asks first; "Show Contours"
// switches them on as a change of the project (kept by the save question on
// Close). Without the script program it says so and writes no data file
// beside the project, nor a script.
TEST(SiteMapSourcesRoadTest, SendToSurferMarksTheShownContoursAndWritesNothingWithoutTheProgram)
{
    RoadWindow road;
    TSurferScript settings;
    settings.ShowButton = true;
    settings.ScripterEXE = QDir(road.Folder()).filePath("no-such-program");
    settings.WriteToRegistry();
    ASSERT_NO_FATAL_FAILURE(road.Open(CopiedExample(road, "pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TProject &project = *road.Frame().Project;
    ASSERT_FALSE(project.ContourMap()->ShowContours());
    ASSERT_FALSE(road.Frame().IsChanged);
    const QStringList before = QDir(road.Folder()).entryList(QDir::Files);

    int titleRoom = 0, titleWidth = 0;
    road.AnswerNextDialog([&](QWidget *dialog) {
        QFont bold = dialog->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle());
        titleRoom = dialog->width();
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->text() == "Show Contours")
                QTest::mouseClick(button, Qt::LeftButton);
    });
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("ActionSurferScript"));
    ASSERT_EQ(road.Dialogs().size(), 2u);
    EXPECT_EQ(road.Dialogs()[0].Title, "Preparing Grid Export");
    EXPECT_GT(titleRoom, titleWidth + 100) << "the title is not cut";
    EXPECT_TRUE(project.ContourMap()->ShowContours());
    EXPECT_TRUE(road.Frame().IsChanged) << "the shown contours are a change";
    EXPECT_TRUE(road.Dialogs()[1].Text.contains("no-such-program")) << road.Dialogs()[1].Text.toStdString();
    EXPECT_EQ(QDir(road.Folder()).entryList(QDir::Files).join(" | "), before.join(" | "))
        << "nothing written beside the project";
    EXPECT_FALSE(QFile::exists(SurferScriptFilename(AppPaths::DataFolder())));
    road.AnswerNextDialog(QStringLiteral("No"));
}
