// A number typed into a spin box with a decimal mark the box does not read
// (a comma where the separator is the point, the other way round, or any
// mark in a box of whole numbers) is refused when the typing ends, with the
// field and the whole text named; the box keeps its value. A plain box
// would read "12,5" as 125 or drop the point of "12.5".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "controls/spin_range_guard.h"
#include "support/scripted_prompts.h"

TEST(SpinDecimalMark, AMarkTheBoxDoesNotReadIsRefusedWithTheFieldNamed)
{
    InstallSpinRangeGuard();
    const struct {
        bool decimals;
        QLocale::Language language;
        const char *typed;
        double value; // the value after the typing; 10 when refused
        bool refused;
    } cases[] = {
        {false, QLocale::English, "12,5", 10, true}, {false, QLocale::English, "12.5", 10, true},
        {false, QLocale::German, "12,5", 10, true},  {false, QLocale::English, "25", 25, false},
        {true, QLocale::English, "12,5", 10, true},  {true, QLocale::English, "12.5", 12.5, false},
        {true, QLocale::German, "12.5", 10, true},   {true, QLocale::German, "12,5", 12.5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.decimals ? " decimals " : " whole ") +
                     QLocale::languageToString(c.language).toStdString());
        ScriptedPrompts prompts;
        QWidget window;
        window.setLocale(QLocale(c.language));
        auto *group = new QGroupBox(QStringLiteral("Page Margins [mm]"), &window);
        auto *grid = new QGridLayout(group);
        grid->addWidget(new QLabel(QStringLiteral("Left"), group), 0, 0);
        QAbstractSpinBox *spin = nullptr;
        if (c.decimals) {
            auto *box = new QDoubleSpinBox(group);
            box->setRange(0, 100);
            box->setDecimals(2);
            box->setValue(10);
            spin = box;
        } else {
            auto *box = new QSpinBox(group);
            box->setRange(0, 100);
            box->setValue(10);
            spin = box;
        }
        spin->setLocale(QLocale(c.language));
        grid->addWidget(spin, 1, 0);
        auto *after = new QLineEdit(&window);
        auto *layout = new QGridLayout(&window);
        layout->addWidget(group, 0, 0);
        layout->addWidget(after, 1, 0);
        window.show();
        QApplication::setActiveWindow(&window);
        spin->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([spin] { return spin->hasFocus(); }, 2000));
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
        QTest::keyClick(spin, Qt::Key_Return);
        const double value = c.decimals ? static_cast<QDoubleSpinBox *>(spin)->value()
                                        : static_cast<QSpinBox *>(spin)->value();
        EXPECT_DOUBLE_EQ(value, c.value);
        if (c.refused) {
            ASSERT_EQ(prompts.Messages.size(), 1u);
            EXPECT_EQ(prompts.Messages.front().Text,
                      QStringLiteral("Page Margins [mm], Left: \"%1\" is not a valid number.").arg(c.typed));
            EXPECT_EQ(spin->text(), c.decimals ? spin->locale().toString(10.0, 'f', 2) : QStringLiteral("10"))
                << "the box shows the value it held";
        } else {
            EXPECT_TRUE(prompts.Messages.empty()) << prompts.Messages.front().Text.toStdString();
        }
        // The focus leaving the box ends a typing too.
        if (c.refused) {
            spin->setFocus();
            spin->selectAll();
            QTest::keyClicks(spin, QString::fromLatin1(c.typed));
            after->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(prompts.Messages.size(), 2u);
            const double left = c.decimals ? static_cast<QDoubleSpinBox *>(spin)->value()
                                           : static_cast<QSpinBox *>(spin)->value();
            EXPECT_DOUBLE_EQ(left, 10);
        }
    }
}
