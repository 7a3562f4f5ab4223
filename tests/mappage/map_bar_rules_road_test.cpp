// The site map's side bar and its data-series dialog keep the rules of the
// values they set, in the main window as the program builds it, typed as a
// hand types: a number outside its rule is refused once the row is left,
// with a message naming the field and its range, and the row shows the
// value held again; a note on a map without drawdown waits until the row
// typed into is left, so that no key is lost to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "controls/vx_controlsbar.h"
#include "mappage/map_page.h"
#include "maps/contour_map.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/value_rules.h"
#include "support/change_mark.h"
#include "support/grid_typing.h"
#include "support/map_page_road.h"
#include "support/road_window.h"

namespace {

// Each key with a pause after it, as a hand types.
void TypeSlowly(const QString &text)
{
    for (const QChar c : text) {
        ASSERT_NO_FATAL_FAILURE(TypeKeys(QString(c)));
        RoadWindow::Idle();
        QTest::qWait(5);
        RoadWindow::Idle();
    }
}

// Focuses the row's control, selects its text and types it anew, key by key.
void RetypeRow(RoadWindow &road, int panel, int row, const QString &text)
{
    QWidget *control = BarRow(road, panel, row)->Control();
    SiteMap(road).BarMap->ensureWidgetVisible(control);
    ASSERT_NO_FATAL_FAILURE(FocusOn(control));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_A, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(TypeSlowly(text));
}

void LeaveRow()
{
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Tab));
    RoadWindow::Idle();
    QTest::qWait(5);
    RoadWindow::Idle();
}

// "Data Series..." of the surface panel; answer handles the dialog.
void OpenDataSeries(RoadWindow &road, std::function<void(QWidget *)> answer)
{
    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Surface));
    road.AnswerNextDialog(std::move(answer));
    auto *series = qobject_cast<QPushButton *>(BarRow(road, MapBarPanel::Surface, 0)->Control());
    ASSERT_NE(series, nullptr);
    QTest::mouseClick(series, Qt::LeftButton);
    RoadWindow::Idle();
}

} // namespace

// Symbol Size -5, Streamline width -3 and a tile zoom level beyond the
// server's 19, typed key by key into the example's site map: each is
// refused when the row is left, named with its range, and the row and the
// map keep the value held (a zoom level of 25 does not leave the 2 typed
// first); a word typed after a refused number is refused the same way.
TEST(SiteMapBarRulesRoadTest, NumbersOutsideTheirRulesAreRefusedWhenTheRowIsLeft)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TProject &project = *road.Frame().Project;
    const struct {
        int Panel, Row;
        const char *Typed;
        const char *Range;
        int (TProject::*Held)() const;
    } cases[] = {
        {MapBarPanel::Appearance, 0, "-5", "between 1 and 1000", &TProject::MapSymbolSize},
        {MapBarPanel::Appearance, 0, "abc", "abc", &TProject::MapSymbolSize},
        {MapBarPanel::Appearance, 7, "-3", "between 1 and 1000", &TProject::StreamLineWidth},
        {MapBarPanel::MapImage, 3, "20", "between 0 and 19", &TProject::TilesDetailsLevel},
        {MapBarPanel::MapImage, 3, "25", "between 0 and 19", &TProject::TilesDetailsLevel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        ASSERT_NO_FATAL_FAILURE(ShowPanel(road, c.Panel));
        const int held = (project.*c.Held)();
        const QString shown = BarRow(road, c.Panel, c.Row)->AsString();
        const QString caption = BarRow(road, c.Panel, c.Row)->CtrlLabel()->text();
        const std::size_t seen = road.Dialogs().size();
        ASSERT_NO_FATAL_FAILURE(RetypeRow(road, c.Panel, c.Row, QString::fromLatin1(c.Typed)));
        EXPECT_EQ(road.Dialogs().size(), seen) << "a message took the keys";
        EXPECT_EQ(BarRow(road, c.Panel, c.Row)->AsString(), QString::fromLatin1(c.Typed)) << "keys were lost";
        road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(LeaveRow());
        ASSERT_EQ(road.Dialogs().size(), seen + 1) << "refused without a word";
        const QString message = road.Dialogs().back().Text;
        EXPECT_TRUE(message.contains(caption)) << message.toStdString();
        // The symbol's radius is bounded by the map's frame as well.
        const QString range = c.Held == &TProject::MapSymbolSize && c.Typed != std::string_view("abc")
                                  ? QStringLiteral("between 1 and %1").arg(std::min(1000, project.MapSymbolMost()))
                                  : QString::fromLatin1(c.Range);
        EXPECT_TRUE(message.contains(range)) << message.toStdString();
        EXPECT_EQ((project.*c.Held)(), held) << "the map does not keep the value held";
        EXPECT_EQ(BarRow(road, c.Panel, c.Row)->AsString(), shown) << "the row does not show the value held";
        EXPECT_EQ(ValueRuleViolations(project).join(QLatin1Char('\n')).toStdString(), "");
    }
    // Leaving the page and coming back shows the same.
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::PT));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    EXPECT_EQ(BarRow(road, MapBarPanel::Appearance, 0)->AsString(), QString::number(project.MapSymbolSize()));
    EXPECT_EQ(BarRow(road, MapBarPanel::MapImage, 3)->AsString(), QString::number(project.TilesDetailsLevel()));
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// A shaded map moved off the drawdown, saved and opened again: the note on
// the drawdown is due. The width typed key by key into "Width [mm]" lands
// whole; the note comes once, when the row is left.
TEST(SiteMapBarRulesRoadTest, TheWidthTypedKeyByKeyWithTheDrawdownNoteDue)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy("pumping_test_recovery.rvn"));
    const QString file = QDir(road.Folder()).filePath(QStringLiteral("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    ASSERT_NO_FATAL_FAILURE(OpenDataSeries(road, [](QWidget *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    }));
    ASSERT_NO_FATAL_FAILURE(ClickSurfaceBox(road, 2));
    ASSERT_TRUE(road.Frame().Project->ContourMap()->ShowColors());

    // The map moved off the drawdown (the note answered), then saved.
    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Coordinates));
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(
        RetypeRow(road, MapBarPanel::Coordinates, 1, QString::number(road.Frame().Project->MapXOrigin() + 5e7, 'f', 0)));
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_Return));
    ASSERT_FALSE(road.Frame().Project->ContourNote().isEmpty());
    road.DropPendingAnswers();
    road.AnswerNextDialog(QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("FileClose")));
    ASSERT_FALSE(road.Frame().ProjectOpen());

    ASSERT_NO_FATAL_FAILURE(road.Open(file));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TProject &project = *road.Frame().Project;
    ASSERT_TRUE(project.ContourMap()->ShowColors());
    ASSERT_NO_FATAL_FAILURE(ShowPanel(road, MapBarPanel::Dimensions));
    ASSERT_TRUE(BarRow(road, MapBarPanel::Dimensions, 0)->AsString().startsWith(QLatin1String("Auto")));
    const std::size_t seen = road.Dialogs().size();
    ASSERT_NO_FATAL_FAILURE(RetypeRow(road, MapBarPanel::Dimensions, 0, QStringLiteral("150")));
    EXPECT_EQ(road.Dialogs().size(), seen) << "a note took the keys";
    EXPECT_EQ(BarRow(road, MapBarPanel::Dimensions, 0)->AsString(), QStringLiteral("150"));
    road.AnswerNextDialog(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(LeaveRow());
    ASSERT_EQ(road.Dialogs().size(), seen + 1) << "the note on the drawdown did not come when the row was left";
    EXPECT_TRUE(road.Dialogs().back().Text.contains(QLatin1String("same drawdown everywhere")))
        << road.Dialogs().back().Text.toStdString();
    EXPECT_EQ(project.MapWidth(), 1500);
    EXPECT_FALSE(project.MapWidthAuto());
    EXPECT_EQ(BarRow(road, MapBarPanel::Dimensions, 0)->AsString(), QStringLiteral("150"));

    // The same note again: it is not told twice.
    ASSERT_NO_FATAL_FAILURE(RetypeRow(road, MapBarPanel::Dimensions, 0, QStringLiteral("160")));
    ASSERT_NO_FATAL_FAILURE(LeaveRow());
    EXPECT_EQ(road.Dialogs().size(), seen + 1);
    EXPECT_EQ(project.MapWidth(), 1600);
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// The data-series dialog of the contour map refuses a time duration of -5
// and 0, as it refuses a word: the message names the field and its range,
// the field shows the time held again, and the map keeps its time.
TEST(SiteMapBarRulesRoadTest, TheContourTimeKeepsItsRule)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TProject &project = *road.Frame().Project;
    const double held = project.ContourTime();
    std::vector<QString> shownAfter;
    ASSERT_NO_FATAL_FAILURE(OpenDataSeries(road, [&](QWidget *dialog) {
        auto *time = dialog->findChild<QLineEdit *>(QStringLiteral("LabeledEditTime"));
        ASSERT_NE(time, nullptr);
        const QString before = time->text();
        for (const char *typed : {"-5", "0", "abc"}) {
            ASSERT_NO_FATAL_FAILURE(FocusOn(time));
            time->selectAll();
            ASSERT_NO_FATAL_FAILURE(TypeKeys(QString::fromLatin1(typed)));
            road.AnswerNextDialog(QStringLiteral("OK"));
            dialog->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
            RoadWindow::Idle();
            ASSERT_TRUE(dialog->isVisible()) << typed << " was taken";
            shownAfter.push_back(time->text());
            EXPECT_EQ(time->text(), before) << typed << ": the field does not show the time held";
        }
        dialog->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
    }));
    ASSERT_EQ(shownAfter.size(), 3u);
    int ranged = 0, word = 0;
    for (const auto &d : road.Dialogs()) {
        if (d.Text.contains(QLatin1String("Time Duration")) && d.Text.contains(QLatin1String("greater than 0")))
            ++ranged;
        if (d.Text.contains(QLatin1String("Time Duration")) && d.Text.contains(QLatin1String("abc")))
            ++word;
    }
    EXPECT_EQ(ranged, 2) << "-5 and 0 are not refused by name and range";
    EXPECT_EQ(word, 1);
    EXPECT_EQ(project.ContourTime(), held);
    ASSERT_NO_FATAL_FAILURE(road.CloseProject());
}

// A number or word refused in a row of the site map's side bar while Ctrl+S
// is pressed, the row not left: the message names the row, nothing is
// written, the map keeps the value held, and the text typed stands in the
// row with the focus there, as in every other editor, also once the window
// has done its pending work. The user corrects it there.
TEST(SiteMapBarRulesRoadTest, CtrlSKeepsARefusedValueTypedInItsRow)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExampleCopy("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TProject &project = *road.Frame().Project;
    QFile file(road.Frame().Filename);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    const struct {
        int Panel, Row;
        const char *Typed;
        int (TProject::*Held)() const;
    } cases[] = {
        {MapBarPanel::Appearance, 0, "-5", &TProject::MapSymbolSize},
        {MapBarPanel::Appearance, 0, "abc", &TProject::MapSymbolSize},
        {MapBarPanel::MapImage, 3, "25", &TProject::TilesDetailsLevel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        ASSERT_NO_FATAL_FAILURE(ShowPanel(road, c.Panel));
        const int held = (project.*c.Held)();
        const QString shown = BarRow(road, c.Panel, c.Row)->AsString();
        const QString caption = BarRow(road, c.Panel, c.Row)->CtrlLabel()->text();
        const QString typed = QString::fromLatin1(c.Typed);
        ASSERT_NO_FATAL_FAILURE(RetypeRow(road, c.Panel, c.Row, typed));
        const std::size_t seen = road.Dialogs().size();
        road.AnswerNextDialog(QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_S, Qt::ControlModifier));
        ASSERT_EQ(road.Dialogs().size(), seen + 1) << "Ctrl+S took the value without a word";
        EXPECT_TRUE(road.Dialogs().back().Text.contains(caption)) << road.Dialogs().back().Text.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == saved) << "the file was written";
        file.close();
        EXPECT_EQ((project.*c.Held)(), held);
        QWidget *control = BarRow(road, c.Panel, c.Row)->Control();
        control->window()->activateWindow();
        RoadWindow::Idle();
        QTest::qWait(20);
        RoadWindow::Idle();
        EXPECT_EQ(BarRow(road, c.Panel, c.Row)->AsString(), typed) << "the text typed went back to the value held";
        EXPECT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); })) << "the row lost the focus";
        // The user puts the value held back and leaves the row: no word.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeSlowly(shown));
        ASSERT_NO_FATAL_FAILURE(LeaveRow());
        EXPECT_EQ(road.Dialogs().size(), seen + 1) << road.Dialogs().back().Text.toStdString();
        EXPECT_EQ((project.*c.Held)(), held);
    }
}

// Every typed row of the site map's side bar that shows a number, in the
// pumping example, with the point and with the comma as the user's decimal
// separator: a word, and where the point is the separator a number written
// with a decimal comma ("12,5"), are refused when the row is left, by one
// message naming the row and the text; the project keeps the bytes it held
// and the row shows its value again. A number read as another (12,5 as
// 125) or a text dropped for the value held without a word fails here.
// (The program reads a point as the decimal mark in every format.)
TEST(SiteMapBarRulesRoadTest, EveryNumberRowRefusesAWordAndADecimalCommaItCannotReadByName)
{
    struct TFormatRestore {
        TFormatSettings Saved = FormatSettings();
        ~TFormatRestore() { SetFormatSettings(Saved); }
    } restore;
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        SCOPED_TRACE(std::string("decimal separator ") + char(separator.unicode()));
        SetFormatSettings({separator, separator == u'.' ? u',' : u'.'});
        QStringList typings{QStringLiteral("abc")};
        if (separator == u'.')
            typings << QStringLiteral("12,5");
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
        int swept = 0;
        for (int panel : {MapBarPanel::Dimensions, MapBarPanel::Coordinates, MapBarPanel::Appearance,
                          MapBarPanel::MapImage, MapBarPanel::Surface}) {
            const int rows = SiteMap(road).BarMap->GetTaggedPanel(panel)->CtrlRows().Count();
            for (int row = 0; row < rows; ++row) {
                ASSERT_NO_FATAL_FAILURE(ShowPanel(road, panel));
                auto *edit = qobject_cast<QLineEdit *>(BarRow(road, panel, row)->Control());
                double number = 0;
                if (!edit || edit->isReadOnly() || !edit->isEnabled() ||
                    !TryStrToFloat(edit->text(), number, FormatSettings()))
                    continue;
                const QString caption = BarRow(road, panel, row)->CtrlLabel()->text();
                for (const QString &typed : typings) {
                    SCOPED_TRACE(caption.toStdString() + ": typed " + typed.toStdString());
                    const QString shown = BarRow(road, panel, row)->AsString();
                    const QByteArray before = ProjectBytes(road);
                    const std::size_t seen = road.Dialogs().size();
                    ASSERT_NO_FATAL_FAILURE(RetypeRow(road, panel, row, typed));
                    road.AnswerNextDialog(QStringLiteral("OK"));
                    ASSERT_NO_FATAL_FAILURE(LeaveRow());
                    ASSERT_TRUE(QTest::qWaitFor([&] { return road.PendingAnswers() == 0; }, 2000))
                        << "the text was taken or dropped without a word";
                    const QStringList said = road.MessagesSince(seen);
                    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
                    EXPECT_TRUE(said[0].contains(caption) && said[0].contains(typed)) << said[0].toStdString();
                    EXPECT_TRUE(ProjectBytes(road) == before) << "the refused text changed the project";
                    RoadWindow::Idle();
                    EXPECT_EQ(BarRow(road, panel, row)->AsString(), shown) << "the row does not show the value held";
                    ++swept;
                }
            }
        }
        EXPECT_GT(swept, 0) << "no number row found";
        ASSERT_NO_FATAL_FAILURE(road.CloseProject());
    }
}
