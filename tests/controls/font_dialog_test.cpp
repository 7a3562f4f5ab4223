// The font dialog: its state (face list, styles, typed sizes) and the
// dialog as the prompts show it, choosing face, style, size, effects and
// colour as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "canvas/canvas.h"
#include "controls/dlg_font.h"
#include "controls/font_dialog_logic.h"
#include "controls/qt_prompts.h"
#include "controls/vx_controlsbar.h"
#include "model/value_rules.h"
#include "support/pick_color.h"
#include "support/scripted_prompts.h"
#include "support/snapshot.h"

namespace {

const QStringList Faces{"DejaVu Sans", "DejaVu Serif", "Liberation Mono", "Liberation Sans"};

// Runs answer on the font dialog once it is shown modally.
void OnFontDialog(std::function<void(TDlgFont &)> answer)
{
    QTimer::singleShot(0, [answer] {
        if (auto *dialog = qobject_cast<TDlgFont *>(QApplication::activeModalWidget()))
            answer(*dialog);
    });
}

} // namespace

TEST(FontDialogLogic, LoadKeepsWhatTheStoredFontHolds)
{
    TFontDialogLogic logic(Faces);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(11);
    font.setBold(true);
    font.setItalic(true);
    font.setStrikeOut(true);
    logic.Load(font, RGB(10, 20, 30));
    // A face that is not installed joins the list in its place, so OK
    // without another choice keeps it.
    EXPECT_EQ(logic.Families(), (QStringList{"Arial", "DejaVu Sans", "DejaVu Serif", "Liberation Mono", "Liberation Sans"}));
    EXPECT_EQ(logic.MatchFamily(QString()), 0);
    EXPECT_EQ(logic.Style, TFontDialogLogic::BoldItalic);
    const QFont back = logic.Font();
    EXPECT_EQ(back.family(), "Arial");
    EXPECT_EQ(back.pointSize(), 11);
    EXPECT_TRUE(back.bold() && back.italic() && back.strikeOut());
    EXPECT_FALSE(back.underline());
    EXPECT_EQ(logic.Color, RGB(10, 20, 30));

    // A font with a size in pixels only gets the default size.
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(20);
    logic.Load(pixels, clBlack);
    EXPECT_EQ(logic.Size, 8);
    EXPECT_EQ(logic.Families().size(), 5) << "an installed face is not added twice";
}

TEST(FontDialogLogic, TypedFacesAndSizes)
{
    TFontDialogLogic logic(Faces);
    logic.Load(QFont(QStringLiteral("DejaVu Sans"), 9), clBlack);
    EXPECT_EQ(logic.MatchFamily(QStringLiteral("lib")), 2);
    EXPECT_EQ(logic.MatchFamily(QStringLiteral("DejaVu Se")), 1);
    EXPECT_EQ(logic.MatchFamily(QStringLiteral("Times")), -1);

    struct Case {
        const char *Typed;
        bool Valid;
        int Size; // after the text
    };
    const Case cases[] = {
        // The sizes of the rule the settings file keeps a font's size by,
        // 4 to 96 points.
        {"12", true, 12},   {" 14 ", true, 14}, {"4", true, 4},      {"96", true, 96},   {"3", false, 96},
        {"97", false, 96},  {"999", false, 96}, {"0", false, 96},    {"-5", false, 96},  {"10.5", false, 96},
        {"", false, 96},    {"abc", false, 96},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(logic.SetSizeText(QString::fromLatin1(c.Typed)), c.Valid);
        EXPECT_EQ(logic.Size, c.Size);
        EXPECT_EQ(logic.Check().isEmpty(), c.Valid);
    }
    EXPECT_TRUE(logic.SetSizeText(QStringLiteral("10")));
    logic.Family.clear();
    EXPECT_FALSE(logic.Check().isEmpty());
}

// One rule for a font's size: a size the dialog takes is one the settings
// file keeps, and the other way round.
TEST(FontDialogLogic, TakesTheSizesTheSettingsFileKeeps)
{
    TFontDialogLogic logic(Faces);
    for (const int size : {0, 1, 3, 4, 9, 96, 97, 200, 999}) {
        SCOPED_TRACE(size);
        for (const char *key : {"TitleSize", "AxisSize"})
            EXPECT_EQ(logic.SetSizeText(QString::number(size)),
                      SettingsKeyProblem(QStringLiteral("Fonts"), QLatin1String(key), size).isEmpty());
    }
}

TEST(FontDialog, PromptsChooseFaceStyleSizeEffectsAndColour)
{
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    TQtPrompts prompts;
    QFont font(installed.constFirst(), 10);
    TColor color = clBlack;

    // Cancel changes nothing.
    OnFontDialog([](TDlgFont &d) {
        QTest::keyClick(d.EditFamily, Qt::Key_Z);
        d.reject();
    });
    EXPECT_FALSE(prompts.ChooseFont(font, color));
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_EQ(color, clBlack);

    QString typed;
    QString sampleFace;
    QColor sampleColor;
    OnFontDialog([&](TDlgFont &d) {
        // Typing the start of a face selects it in the list.
        const QString face = d.ListFamily->item(d.ListFamily->count() - 1)->text();
        typed = face.left(face.size() - 1);
        d.EditFamily->selectAll();
        QTest::keyClicks(d.EditFamily, typed);
        EXPECT_NE(d.ListFamily->currentItem(), nullptr);
        QListWidget *styles = d.ListStyle;
        QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                          styles->visualItemRect(styles->item(TFontDialogLogic::Bold)).center());
        d.EditSize->selectAll();
        QTest::keyClicks(d.EditSize, QStringLiteral("14"));
        QTest::mouseClick(d.CBoxUnderline, Qt::LeftButton, {}, QPoint(6, d.CBoxUnderline->height() / 2));
        PickColor(d.ColorBoxFont, clFuchsia);
        sampleFace = d.LabelSample->font().family();
        sampleColor = d.LabelSample->palette().color(QPalette::WindowText);
        SaveSnapshot(d, QStringLiteral("font_dialog.png"));
        d.Buttons->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(prompts.ChooseFont(font, color));
    const QString chosenFace = font.family();
    EXPECT_FALSE(typed.isEmpty());
    EXPECT_TRUE(chosenFace.startsWith(typed, Qt::CaseInsensitive)) << chosenFace.toStdString();
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(color, clFuchsia);
    // The sample shows the choice as it will be drawn.
    EXPECT_EQ(sampleFace, chosenFace);
    EXPECT_EQ(sampleColor, ColorToQColor(clFuchsia));
}

TEST(FontDialog, OkWithAnUnusableSizeSaysSoAndStaysOpen)
{
    ScriptedPrompts messages;
    TDlgFont dialog;
    dialog.Load(QFont(QStringLiteral("DejaVu Sans"), 9), clNavy);
    dialog.show();
    dialog.EditSize->selectAll();
    QTest::keyClicks(dialog.EditSize, QStringLiteral("0"));
    dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_TRUE(messages.Messages[0].Text.contains(QStringLiteral("Size")));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
    // A size from the list mends it; the colour the user did not touch stays.
    QTest::mouseClick(dialog.ListSize->viewport(), Qt::LeftButton, {},
                      dialog.ListSize->visualItemRect(dialog.ListSize->item(3)).center());
    EXPECT_EQ(dialog.EditSize->text(), dialog.ListSize->item(3)->text());
    dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenFont().pointSize(), dialog.ListSize->item(3)->text().toInt());
    EXPECT_EQ(dialog.ChosenColor(), clNavy);
}
