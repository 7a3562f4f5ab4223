// The pages of the main window at its design size (1089 × 739) and at its
// minimum size (700 × 500), in English and German, with the example
// projects open: every chart keeps a plot area a user can read, and no
// label, button, group title or list text is cut off.
//
// With RAVELIN_SHOTS_DIR set, every page is also written there as a PNG.
//
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <vector>

#include "app/form_main.h"
#include "app/form_navigation.h"
#include "app/language.h"
#include "app/startup.h"
#include "chart/vx_chart.h"
#include "controls/data_grid.h"
#include "controls/vx_chart_view.h"
#include "model/project.h"
#include "support/road_window.h"

namespace {

const QString ExamplesFolder = QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples");

struct TPageCase {
    const char *Example;
    TMainPage Page;
    const char *Name;
    // The page's charts stand side by side and share the width as one row.
    bool ChartRow = false;
};

// The data pages, each with an example that fills it.
const std::vector<TPageCase> kPages = {
    {"pumping_test_recovery.rvn", TMainPage::PT, "test"},
    {"pumping_test_recovery.rvn", TMainPage::Discharge, "discharge"},
    {"pumping_test_recovery.rvn", TMainPage::WL, "waterlevels"},
    {"step_drawdown_test.rvn", TMainPage::Discharge, "discharge_steps"},
    {"slug_test.rvn", TMainPage::WL, "waterlevels_slug"},
    {"pumping_test_recovery.rvn", TMainPage::Ana, "analysis"},
    {"lugeon_test.rvn", TMainPage::PT, "test_lugeon"},
    {"lugeon_test.rvn", TMainPage::WDTest, "lugeon", true},
    {"pumping_test_recovery.rvn", TMainPage::Report, "report"},
};


struct TLayoutSize {
    int Width, Height;
    bool Minimum;
};
const TLayoutSize kDesignSize{1089, 739, false}, kMinimumSize{700, 500, true};

bool Shown(const QWidget *w, const QWidget *page)
{
    return w->isVisibleTo(page) && w->width() > 0 && w->height() > 0;
}

// A plain one-line text: rich text and wrapped labels lay themselves out.
bool PlainOneLine(const QString &text)
{
    return !text.isEmpty() && !text.contains(QLatin1Char('\n')) && !Qt::mightBeRichText(text);
}

// A plain text of one or more lines, as buttons show them.
bool PlainText(const QString &text)
{
    return !text.isEmpty() && !Qt::mightBeRichText(text);
}

QString WithoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The texts of the page that need more width than their widget gives them.
QStringList CutTexts(QWidget *page)
{
    QStringList cut;
    const auto report = [&](const QWidget *w, const QString &text, int need, int have) {
        if (need > have)
            cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(need).arg(have);
    };
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (!Shown(label, page) || label->wordWrap() || !PlainOneLine(label->text()) ||
            label->textFormat() == Qt::RichText)
            continue;
        const QString text = WithoutMnemonic(label->text());
        const QRect room = label->contentsRect();
        report(label, text, label->fontMetrics().horizontalAdvance(text) + 2 * label->margin(), room.width());
    }
    for (QAbstractButton *button : page->findChildren<QAbstractButton *>()) {
        const QString text = WithoutMnemonic(button->text());
        if (!Shown(button, page) || !PlainText(text))
            continue;
        // The widest line.
        const int advance = button->fontMetrics().size(0, text).width();
        if (auto *tool = qobject_cast<QToolButton *>(button)) {
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            // The size the button asks for holds its text; less cuts it.
            report(button, text, tool->sizeHint().width(), button->width());
        } else if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
            const int indicator = button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                  button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            report(button, text, advance + indicator, button->width());
        } else {
            report(button, text, button->sizeHint().width(), button->width());
        }
    }
    for (QGroupBox *box : page->findChildren<QGroupBox *>()) {
        const QString text = WithoutMnemonic(box->title());
        if (Shown(box, page) && PlainOneLine(text))
            report(box, text, box->fontMetrics().horizontalAdvance(text) + 16, box->width());
    }
    for (QComboBox *combo : page->findChildren<QComboBox *>()) {
        if (!Shown(combo, page) || combo->isEditable())
            continue;
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField,
                                                            combo);
        const QString text = combo->currentText();
        if (PlainOneLine(text))
            report(combo, text, combo->fontMetrics().horizontalAdvance(text) +
                                    (combo->iconSize().width() + 4) * !combo->itemIcon(combo->currentIndex()).isNull(),
                   field.width());
    }
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        // An edit that shows the end of its text hides where it starts.
        if (Shown(edit, page) && !edit->hasFocus() && !edit->text().isEmpty() && edit->cursorPosition() != 0 &&
            edit->fontMetrics().horizontalAdvance(edit->text()) > edit->contentsRect().width() - 8)
            cut << QStringLiteral("%1 shows the end of \"%2\"").arg(edit->objectName(), edit->text());
    }
    return cut;
}

// Charts whose plot area is smaller than the size asked for. Charts in a
// row share the third of the page's width at the default size.
QStringList SmallCharts(QWidget *page, const TLayoutSize &size, bool row)
{
    QStringList small;
    int rowWidth = 0;
    // The chart view has no meta-object of its own: every scroll area is
    // looked at.
    for (QAbstractScrollArea *area : page->findChildren<QAbstractScrollArea *>()) {
        auto *view = dynamic_cast<TVXChartView *>(area);
        if (!view || !Shown(view, page))
            continue;
        TVXChart &chart = view->Chart();
        QPoint topLeft, bottomRight;
        chart.GetPlotRect(&chart.LeftAxis(), topLeft, bottomRight);
        const int w = bottomRight.x() - topLeft.x(), h = bottomRight.y() - topLeft.y();
        rowWidth += w;
        const bool ok = size.Minimum ? w >= 150 && h >= 100 : (row || w >= page->width() / 3) && h >= 100;
        if (!ok)
            small << QStringLiteral("%1: plot %2 x %3 px in a page %4 px wide")
                         .arg(view->objectName())
                         .arg(w)
                         .arg(h)
                         .arg(page->width());
    }
    if (row && !size.Minimum && rowWidth < page->width() / 3)
        small << QStringLiteral("the row of charts: plots %1 px wide together in a page %2 px wide")
                     .arg(rowWidth)
                     .arg(page->width());
    return small;
}

// The program's translations are found from before the window is built,
// so that its language menu offers them.
struct TTranslationsFolder {
    TTranslationsFolder() { Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)}); }
    ~TTranslationsFolder()
    {
        Languages().Switch(QStringLiteral("en"));
        Languages().SetFolders({});
    }
};

class PageLayoutTest : public ::testing::Test {
protected:
    TTranslationsFolder Translations;

    // Chooses the language in the window's menu, as a user does.
    void ChooseLanguage(const QString &code)
    {
        for (QAction *item : Road.Window().Language1->actions())
            if (item->data().toString() == code) {
                item->trigger();
                RoadWindow::Idle();
                return;
            }
        ADD_FAILURE() << "no language " << code.toStdString();
    }

    // Shows each page at both sizes in English and German and checks it.
    void CheckPages(const std::vector<TPageCase> &pages, const std::vector<TLayoutSize> &sizes);

    RoadWindow Road;
};

} // namespace

TEST_F(PageLayoutTest, EveryDataPageFitsAtTheDesignAndTheMinimumSize)
{
    CheckPages(kPages, {kDesignSize, kMinimumSize});
}

// The pressure heading of the Lugeon page's grid, measured with the font
// the grid's header draws it in, fits its column.
TEST_F(PageLayoutTest, LugeonPressureHeadingFitsItsColumnInGerman)
{
    ASSERT_NO_FATAL_FAILURE(ChooseLanguage(QStringLiteral("de")));
    ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QStringLiteral("lugeon_test.rvn")));
    ASSERT_NO_FATAL_FAILURE(Road.ShowPage(TMainPage::WDTest));
    TFormMain &form = Road.Window();
    form.resize(kDesignSize.Width, kDesignSize.Height);
    for (int i = 0; i < 3; ++i) {
        RoadWindow::Idle();
        QTest::qWait(10);
    }
    auto *grid = form.PageControlMain->currentWidget()->findChild<TDataGrid *>(QStringLiteral("GridData"));
    ASSERT_NE(grid, nullptr);
    const QFontMetrics fm = grid->horizontalHeader()->fontMetrics();
    // The pressure heading wraps over both heading rows: each of its words
    // fits the column inside the header's margins of 3 px.
    const QString heading = grid->Grid().Cells(1, 0);
    ASSERT_TRUE(heading.startsWith(QStringLiteral("Manometerdruck"))) << heading.toStdString();
    for (const QString &word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_GE(grid->ColWidth(1), fm.horizontalAdvance(word) + 2 * 3) << word.toStdString();
}

void PageLayoutTest::CheckPages(const std::vector<TPageCase> &pages, const std::vector<TLayoutSize> &sizes)
{
    const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR");
    TFormMain &form = Road.Window();
    for (const char *language : {"en", "de"}) {
        ASSERT_NO_FATAL_FAILURE(ChooseLanguage(QString::fromLatin1(language)));
        QString opened;
        for (const TPageCase &c : pages) {
            if (opened != QLatin1String(c.Example)) {
                ASSERT_NO_FATAL_FAILURE(Road.OpenExample(QString::fromLatin1(c.Example)));
                opened = QLatin1String(c.Example);
            }
            ASSERT_NO_FATAL_FAILURE(Road.ShowPage(c.Page));
            for (const TLayoutSize &size : sizes) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3x%4")
                                 .arg(QLatin1String(language), QLatin1String(c.Name))
                                 .arg(size.Width)
                                 .arg(size.Height)
                                 .toStdString());
                form.resize(size.Width, size.Height);
                // The window's layout and the charts' own sizing run from
                // queued events.
                for (int i = 0; i < 3; ++i) {
                    RoadWindow::Idle();
                    QTest::qWait(10);
                }
                QWidget *page = form.PageControlMain->currentWidget();
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(form.size(), QSize(size.Width, size.Height));
                const QStringList cut = CutTexts(page), small = SmallCharts(page, size, c.ChartRow);
                EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(small.isEmpty()) << small.join(QLatin1Char('\n')).toStdString();
                if (!shots.isEmpty()) {
                    QDir().mkpath(shots);
                    form.grab().save(QStringLiteral("%1/%2_%3_%4x%5.png")
                                         .arg(shots, QLatin1String(c.Name), QLatin1String(language))
                                         .arg(size.Width)
                                         .arg(size.Height));
                }
            }
        }
    }
}
