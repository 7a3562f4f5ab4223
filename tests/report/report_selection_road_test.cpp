// The report tree's ticks are the user's selection of pages: they stay
// while the user visits other pages or switches the language, and the
// printer setup's "Print" on a PDF file writes that file at once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/language.h"
#include "model/project.h"
#include "report/print_info.h"
#include "report/report_tab.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

// The nodes of the tree as (object, row) paths with their ticks, in
// tree order: what the user sees ticked, whatever the language.
std::vector<std::pair<QList<quintptr>, Qt::CheckState>> Ticks(QTreeWidget *tree)
{
    std::vector<std::pair<QList<quintptr>, Qt::CheckState>> ticks;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QList<quintptr> path;
        for (QTreeWidgetItem *item = *it; item; item = item->parent()) {
            path.prepend(reinterpret_cast<quintptr>(TReportTab::NodeObject(item)));
            path.prepend(static_cast<quintptr>(item->parent() ? item->parent()->indexOfChild(item)
                                                              : tree->indexOfTopLevelItem(item)));
        }
        ticks.emplace_back(path, (*it)->checkState(0));
    }
    return ticks;
}

QTreeWidgetItem *FirstLeafUnder(QTreeWidgetItem *item)
{
    while (item && item->childCount() > 0)
        item = item->child(item->childCount() - 1);
    return item;
}

void SwitchLanguage(RoadWindow &road, const char *language)
{
    for (QAction *item : road.Window().Language1->actions())
        if (item->data().toString() == QLatin1String(language))
            item->trigger();
    RoadWindow::Idle();
    ASSERT_EQ(Languages().Current(), QLatin1String(language));
}

// Answers the platform's print dialog as a user does: "Print to File
// (PDF)" as the printer, the file's name typed, then "Print".
void PrintToFile(QWidget *dialog, const QString &path)
{
    QComboBox *printers = nullptr;
    for (QComboBox *list : dialog->findChildren<QComboBox *>())
        for (int i = 0; i < list->count() && !printers; ++i)
            if (list->itemText(i).contains(QStringLiteral("PDF"))) {
                printers = list;
                list->setCurrentIndex(i);
            }
    ASSERT_NE(printers, nullptr) << "the dialog offers no PDF file";
    auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    ASSERT_NE(file, nullptr);
    file->setText(path);
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "the printer setup has no OK button";
}

// A click on an item's tick box, as a user gives it with the mouse.
void ClickTickBox(QTreeWidget *tree, QTreeWidgetItem *item)
{
    tree->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.rect = tree->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.text = item->text(0);
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    RoadWindow::Idle();
}

// The object of the page the preview shows once it has painted.
TObject *PreviewedObject(TReportTab &tab)
{
    tab.PBReport->grab();
    return tab.Logic().LastItemDisplayed;
}

} // namespace

// A tick alone shows a page: the page just ticked, or, when a branch is
// ticked, the first page of the branch; "Select all" shows the first page
// when none is shown.
TEST(ReportSelectionRoad, ATickShowsItsPageInThePreview)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    TReportTab &tab = *road.Window().TabSheetReport;
    QTreeWidget *tree = tab.ReportTree;
    tree->expandAll();
    RoadWindow::Idle();
    ASSERT_GT(tree->topLevelItemCount(), 2);
    ASSERT_EQ(tree->currentItem(), nullptr);
    ASSERT_EQ(PreviewedObject(tab), nullptr);

    // "Wells", the second page of the tree.
    QTreeWidgetItem *wells = tree->topLevelItem(1);
    ClickTickBox(tree, wells);
    ASSERT_EQ(wells->checkState(0), Qt::Checked);
    EXPECT_EQ(PreviewedObject(tab), TReportTab::NodeObject(wells));

    // A page deep in a test's branch, while another page is shown.
    QTreeWidgetItem *deep = FirstLeafUnder(tree->topLevelItem(2));
    ASSERT_NE(deep, nullptr);
    ASSERT_NE(deep->parent(), nullptr);
    ClickTickBox(tree, deep);
    ASSERT_EQ(deep->checkState(0), Qt::Checked);
    EXPECT_EQ(PreviewedObject(tab), TReportTab::NodeObject(deep));

    // A branch: its first page.
    QTreeWidgetItem *branch = tree->topLevelItem(2);
    QTreeWidgetItem *first = branch;
    while (first->childCount() > 0)
        first = first->child(0);
    ClickTickBox(tree, branch);
    ASSERT_EQ(branch->checkState(0), Qt::Checked);
    TObject *shown = PreviewedObject(tab);
    EXPECT_EQ(shown, TReportTab::NodeObject(first));
    EXPECT_EQ(tree->currentItem(), first);

    // Unticking leaves the page shown.
    ClickTickBox(tree, deep);
    EXPECT_EQ(PreviewedObject(tab), shown);
}

// "Select all" from the tree's menu on a project whose preview shows
// nothing yet: the first page.
TEST(ReportSelectionRoad, SelectAllShowsTheFirstPage)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    TReportTab &tab = *road.Window().TabSheetReport;
    ASSERT_EQ(PreviewedObject(tab), nullptr);
    tab.Selectall1->trigger();
    RoadWindow::Idle();
    EXPECT_EQ(tab.ReportTree->currentItem(), tab.ReportTree->topLevelItem(0));
    EXPECT_NE(PreviewedObject(tab), nullptr);
}

TEST(ReportSelectionRoad, TicksStayAcrossOtherPagesAndALanguageSwitch)
{
    TTranslationsFound englishAgain;
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    QTreeWidget *tree = road.Window().TabSheetReport->ReportTree;
    ASSERT_GT(tree->topLevelItemCount(), 2);
    // "Site Plan" and a page deep in a test's branch.
    tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTreeWidgetItem *deep = FirstLeafUnder(tree->topLevelItem(2));
    ASSERT_NE(deep, nullptr);
    ASSERT_NE(deep->parent(), nullptr);
    deep->setCheckState(0, Qt::Checked);
    const auto ticked = Ticks(tree);

    struct TVisit {
        const char *Name;
        std::function<void()> Act;
    };
    const TVisit visits[] = {
        {"the discharge page and back", [&] { road.ShowPage(TMainPage::Discharge); }},
        {"the pumping test page and back", [&] { road.ShowPage(TMainPage::PT); }},
        {"German", [&] { SwitchLanguage(road, "de"); }},
        {"English again", [&] { SwitchLanguage(road, "en"); }},
    };
    for (const TVisit &visit : visits) {
        SCOPED_TRACE(visit.Name);
        ASSERT_NO_FATAL_FAILURE(visit.Act());
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
        EXPECT_EQ(Ticks(road.Window().TabSheetReport->ReportTree), ticked);
        road.Window().FilePrintUpdate();
        EXPECT_TRUE(road.Action(QStringLiteral("FilePrint"))->isEnabled());
    }

    // Another project starts with nothing ticked.
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    for (QTreeWidgetItemIterator it(road.Window().TabSheetReport->ReportTree); *it; ++it)
        EXPECT_EQ((*it)->checkState(0), Qt::Unchecked) << (*it)->text(0).toStdString();
}

TEST(ReportSelectionRoad, ThePrinterSetupChoosesThePdfFileAndPrintWritesIt)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Report));
    TReportTab &tab = *road.Window().TabSheetReport;
    QTemporaryDir dir;

    // The label opens the printer setup; its OK takes the file and writes
    // nothing, with or without a ticked page, and says nothing.
    const QString path = dir.filePath(QStringLiteral("site plan.pdf"));
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "a page ticked" : "nothing ticked");
        tab.ReportTree->topLevelItem(0)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
        road.AnswerNextDialog([&path](QWidget *dialog) { PrintToFile(dialog, path); });
        const size_t seen = road.Dialogs().size();
        QTest::mouseClick(tab.LabelPrinter, Qt::LeftButton);
        RoadWindow::Idle();
        EXPECT_EQ(road.Dialogs().size(), seen + 1) << "a message after the setup: "
                                                   << road.Dialogs().back().Text.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << "the printer setup printed";
        EXPECT_EQ(tab.LabelPrinter->text(), road.Window().PrintInfo1->PrinterName());
    }

    // "Site Plan" ticked: Print writes the file.
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FilePrint")));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "no PDF file after Print";
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}
