// A number typed into a spin box below its least value ("50" in a box from
// 100) is refused when the typing ends (Enter or Tab), with the field, the
// text and the range named; the box keeps the value it held. A plain box
// would bring that value back without a word. A text in range passes
// without a word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "controls/spin_range_guard.h"
#include "support/scripted_prompts.h"

TEST(SpinRangeBelow, ANumberBelowTheLeastIsRefusedWhenTheTypingEnds)
{
    InstallSpinRangeGuard();
    const struct {
        const char *typed;
        bool byTab;
        int value; // the value after the typing
        bool refused;
    } cases[] = {
        {"50", false, 500, true},  {"50", true, 500, true}, {"0", true, 500, true},
        {"5000", true, 5000, false}, {"100", false, 100, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.byTab ? " Tab" : " Enter"));
        ScriptedPrompts prompts;
        QWidget window;
        auto *form = new QFormLayout(&window);
        auto *spin = new QSpinBox(&window);
        spin->setRange(100, 100000);
        spin->setValue(500);
        form->addRow(QStringLiteral("Maximum Number of Iterations"), spin);
        auto *after = new QLineEdit(&window);
        form->addRow(QStringLiteral("Tolerance"), after);
        window.show();
        QApplication::setActiveWindow(&window);
        spin->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([spin] { return spin->hasFocus(); }, 2000));
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
        if (c.byTab)
            after->setFocus(Qt::TabFocusReason);
        else
            QTest::keyClick(spin, Qt::Key_Return);
        EXPECT_EQ(spin->value(), c.value);
        if (c.refused) {
            ASSERT_EQ(prompts.Messages.size(), 1u);
            const QString said = prompts.Messages.front().Text;
            EXPECT_TRUE(said.startsWith(QStringLiteral("Maximum Number of Iterations: ")) &&
                        said.contains(QString::fromLatin1(c.typed)) && said.contains(QStringLiteral("100000")))
                << said.toStdString();
        } else {
            EXPECT_TRUE(prompts.Messages.empty()) << prompts.Messages.front().Text.toStdString();
        }
    }
}
