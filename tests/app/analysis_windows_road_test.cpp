// The windows beside the analysis graph, driven on the main window as a
// user drives them: the scatter diagram follows the data set chosen on the
// analysis page, the statistics window saves the digits it shows, and the
// multi-layer editor gives a removed layer's boundary back.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysispage/analysis_page.h"
#include "analysispage/form_scatter_plot.h"
#include "analysispage/form_stats_logic.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "support/analysis_page_road.h"
#include "support/road_window.h"

namespace {

// Lets a shown tool window paint what it was asked to.
void LetPaint()
{
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(20);
        RoadWindow::Idle();
    }
}

} // namespace

TEST(AnalysisWindowsRoad, TheScatterDiagramNamesTheDataSetChosen)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
    ASSERT_NE(A, nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, QStringLiteral("OW 1")));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewScatterPlot")));
    auto *scatter = road.Find<TFormScatterPlot>(QStringLiteral("FormScatterPlot"));
    ASSERT_NE(scatter, nullptr);
    ASSERT_TRUE(scatter->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scatter));
    LetPaint();
    EXPECT_EQ(scatter->windowTitle(), QStringLiteral("Scatter diagram: OW 1"));

    // Each choice of the page's list is the diagram's data set and caption.
    for (const QString &well : {QStringLiteral("OW 2"), QStringLiteral("OW 1"), QStringLiteral("OW 2")}) {
        SCOPED_TRACE(well.toStdString());
        ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, well));
        LetPaint();
        ASSERT_NE(A->ActiveList(), nullptr);
        EXPECT_EQ(scatter->windowTitle(), QStringLiteral("Scatter diagram: ") + well);
    }
}

TEST(AnalysisWindowsRoad, TheStatisticsTextFileHoldsTheDigitsTheWindowShows)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, QStringLiteral("OW 1")));
    const QString file = QDir(road.Folder()).filePath(QStringLiteral("statistics.txt"));

    // The window's lines by their label in the first column.
    QMap<QString, QString> shown;
    // The statistics window and its file dialog are answered here: the file
    // dialog opens in the window's own loop, the window closes after it.
    road.AnswerNextDialog([&shown, file](QWidget *dialog) {
        auto *grid = dialog->findChild<QTableWidget *>();
        ASSERT_NE(grid, nullptr);
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 1))
                shown.insert(grid->item(r, 0)->text(), grid->item(r, 1)->text());
        QLabel *head = nullptr;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->text().contains(TFormStatsLogic::SaveAnchor))
                head = label;
        ASSERT_NE(head, nullptr);
        auto *files = new QTimer(dialog);
        files->setInterval(10);
        QObject::connect(files, &QTimer::timeout, dialog, [files, dialog, file] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *chooser = qobject_cast<QFileDialog *>(top);
                if (!chooser || !chooser->isVisible())
                    continue;
                files->stop();
                const QStringList filters = chooser->nameFilters();
                for (const QString &filter : filters)
                    if (filter.contains(QStringLiteral("*.txt")))
                        chooser->selectNameFilter(filter);
                chooser->selectFile(file);
                // The name typed, as the folder's listing may still be loading.
                if (auto *name = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(file);
                QMetaObject::invokeMethod(chooser, "accept");
                QTimer::singleShot(0, dialog, [dialog] {
                    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                });
                return;
            }
        });
        files->start();
        // "Save data..." in the window's head line.
        QTimer::singleShot(0, head, [head] { emit head->linkActivated(TFormStatsLogic::SaveAnchor); });
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisShowStats")));
    ASSERT_EQ(road.Dialogs().size(), 1u);

    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << file.toStdString();
    const QByteArray bytes = saved.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text = QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    QMap<QString, QString> written;
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() >= 2)
            written.insert(fields[0], fields[1]);
    }
    for (const char *label : {"Mean Δs [m]", "Sum of squared errors [m²]", "Variance [m²]", "Standard Deviation [m]"}) {
        SCOPED_TRACE(label);
        const QString key = QString::fromUtf8(label);
        ASSERT_TRUE(shown.contains(key));
        bool ok = false;
        const double value = shown.value(key).toDouble(&ok);
        EXPECT_TRUE(ok && value != 0) << "the window shows " << shown.value(key).toStdString();
        EXPECT_EQ(written.value(key), shown.value(key));
    }
}

TEST(AnalysisWindowsRoad, TheMultiLayerEditorGivesARemovedLayersBoundaryBack)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));

    // The editor opens on the method's choice: one aquifer more and one
    // less again leave every layer, value and boundary of the stack as it was.
    const auto cells = [](QTableWidget *grid) {
        QStringList all;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                all << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return all;
    };
    QStringList opened;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("SpinEditNumAquifers"));
        auto *grid = dialog->findChild<QTableWidget *>(QStringLiteral("GridParams"));
        ASSERT_TRUE(spin && grid);
        opened = cells(grid);
        const int aquifers = spin->value();
        const int rows = grid->rowCount();
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        ASSERT_EQ(spin->value(), aquifers + 1);
        EXPECT_GT(grid->rowCount(), rows);
        QTest::keyClick(spin, Qt::Key_Down);
        ASSERT_EQ(spin->value(), aquifers);
        EXPECT_EQ(cells(grid), opened);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, QStringLiteral("Multilayer")));
    EXPECT_TRUE(QTest::qWaitFor([&road] { return !road.Dialogs().empty(); }));
    ASSERT_EQ(road.Dialogs().size(), 1u);
    EXPECT_EQ(road.Dialogs().back().ClassName, QStringLiteral("TDlgMLParams"));
    ASSERT_FALSE(opened.isEmpty());
}

// The parameters window opens on the middle of the screen and never over the
// main window's menu bar, where clicks meant for the Analysis menu would move
// its sliders.
TEST(AnalysisWindowsRoad, TheParametersWindowOpensBelowTheMenuBar)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TFormMain &window = road.Window();
    // The window manager put the main window at the top left of the screen.
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.topLeft());
    road.Idle();
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("ViewParameters")));
    auto *params = road.Find<QWidget>(QStringLiteral("FormAnalysisParams"));
    ASSERT_NE(params, nullptr);
    ASSERT_TRUE(params->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(params));
    QMenuBar *menu = window.menuBar();
    const int menuBottom = menu->mapToGlobal(QPoint(0, menu->height())).y();
    const QRect frame = params->frameGeometry();
    EXPECT_GE(frame.top(), menuBottom);
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
}
