// The water-level page as a hydrogeologist uses it in the real window:
// measured data imported with the page's import command, from the
// published Oude Korendijk file and from tab-, comma- and semicolon-
// separated copies of it.
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>

#include <cmath>
#include <utility>
#include <vector>

#include "analysis/oude_korendijk.h"
#include "controls/data_grid.h"
#include "datapages/waterlevel_page.h"
#include "model/water_level.h"
#include "support/grid_typing.h"
#include "support/road_window.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// The numbers of the published file as written there: minutes and head
// change in metres.
Points FilePoints(const QString &path)
{
    Points points;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return points;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        points.emplace_back(f[0].toDouble(), f[1].toDouble());
    }
    return points;
}

Points SeriesPoints(const TDatalist &series)
{
    Points out;
    for (int i = 0; i < series.Count(); ++i)
        out.emplace_back(series.Point(i)->X(), series.Point(i)->Y());
    return out;
}

// The file's lines rewritten with another delimiter and decimal separator,
// under a header of the same kind.
QString WriteTwin(const QTemporaryDir &dir, const QString &name, const QString &original, QChar delimiter,
                  QChar decimal)
{
    QFile in(original);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text));
    QString text = QStringLiteral("time (min)%1head (m)\r\n").arg(delimiter);
    for (const QString &line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        const QStringList f = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 2 || line.startsWith(QLatin1Char('#')))
            continue;
        text += QString(f[0]).replace(QLatin1Char('.'), decimal) + delimiter +
                QString(f[1]).replace(QLatin1Char('.'), decimal) + QStringLiteral("\r\n");
    }
    const QString path = dir.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    return path;
}

class DataEntryRoad : public ::testing::Test {
protected:
    // The water-level page of the example pumping test, in the view of
    // levels below the measuring point, with its first series shown.
    void ShowLevels()
    {
        ASSERT_NO_FATAL_FAILURE(ShowFirstSeriesOfLevels(Road));
        Page = Road.Window().PageWL;
        Series = Page->ActiveWaterlevelList();
        ASSERT_NE(Series, nullptr);
        // The drawdowns need a static level; the user types one when the
        // series has none.
        if (std::isnan(Series->StaticWaterlevel())) {
            Page->EditStaticWL->setFocus();
            QTest::keyClicks(Page->EditStaticWL, QStringLiteral("0"));
            QTest::keyClick(Page->EditStaticWL, Qt::Key_Return);
            RoadWindow::Idle();
        }
        ASSERT_FALSE(std::isnan(Series->StaticWaterlevel()));
    }

    // Clicks the page's import button and names the file in its dialog;
    // then the message the import may show is answered with OK.
    void Import(const QString &path, bool message = false)
    {
        Road.AnswerNextFileDialog(path);
        if (message)
            Road.AnswerNextDialog(QStringLiteral("OK"));
        auto *button = Road.Find<QToolButton>(QStringLiteral("BtnDataImport"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        // A click on the button's face (not its menu arrow).
        button->click();
        RoadWindow::Idle();
    }

    // Closing the window asks whether to save the changed example: no.
    void TearDown() override
    {
        if (Road.Frame().IsChanged)
            Road.AnswerNextDialog(QStringLiteral("No"));
    }

    RoadWindow Road;
    TWaterlevelPage *Page = nullptr;
    TTimeWaterlevel *Series = nullptr;
};

} // namespace

// The published file (blanks between the columns, a header line with a
// comma) and its tab-, comma- and semicolon-separated twins (the last with
// decimal commas) import the same numbers, unchanged. One window per file.
class OudeKorendijkRoad : public DataEntryRoad, public ::testing::WithParamInterface<int> {};

TEST_P(OudeKorendijkRoad, TheFileAndItsTwinsImportTheSameNumbers)
{
    const QString original = QDir(OudeKorendijkFolder()).filePath(QStringLiteral("piezometer_h30.txt"));
    if (!QFile::exists(original))
        GTEST_SKIP() << "the Oude Korendijk data are not at " << original.toStdString();
    const Points expected = FilePoints(original);
    ASSERT_GT(expected.size(), 20u);
    QTemporaryDir dir;
    const QString files[] = {
        original,
        WriteTwin(dir, QStringLiteral("h30_tab.txt"), original, QLatin1Char('\t'), QLatin1Char('.')),
        WriteTwin(dir, QStringLiteral("h30_comma.csv"), original, QLatin1Char(','), QLatin1Char('.')),
        WriteTwin(dir, QStringLiteral("h30_semicolon.csv"), original, QLatin1Char(';'), QLatin1Char(',')),
    };
    ASSERT_NO_FATAL_FAILURE(ShowLevels());
    ASSERT_NO_FATAL_FAILURE(Import(files[GetParam()]));
    EXPECT_EQ(SeriesPoints(*Series), expected);
    // The grid shows them from its first row.
    EXPECT_EQ(Page->GridWaterlevels->Grid().Cells(1, 1), QStringLiteral("0.1"));
    EXPECT_EQ(Page->GridWaterlevels->Grid().Cells(2, 1), QStringLiteral("-0.04"));
}

INSTANTIATE_TEST_SUITE_P(PublishedTabCommaSemicolon, OudeKorendijkRoad, ::testing::Values(0, 1, 2, 3));

// Without a static level the drawdowns cannot be computed: the import says
// so and names it.
TEST_F(DataEntryRoad, AnImportWithoutStaticLevelNamesIt)
{
    const QString original = QDir(OudeKorendijkFolder()).filePath(QStringLiteral("piezometer_h30.txt"));
    if (!QFile::exists(original))
        GTEST_SKIP() << "the Oude Korendijk data are not at " << original.toStdString();
    ASSERT_NO_FATAL_FAILURE(ShowLevels());
    Page->EditStaticWL->setFocus();
    Page->EditStaticWL->selectAll();
    QTest::keyClick(Page->EditStaticWL, Qt::Key_Delete);
    ASSERT_TRUE(std::isnan(Series->StaticWaterlevel()));
    ASSERT_NO_FATAL_FAILURE(Import(original, true));
    ASSERT_EQ(Road.Dialogs().size(), 2u);
    EXPECT_TRUE(Road.Dialogs().back().Text.contains(QStringLiteral("static water level")))
        << Road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(SeriesPoints(*Series), FilePoints(original));
}
