// Commands of the analysis page as the user gives them on the main window
// with an example project open: the tool bar's Refresh draws the diagnostic
// graph anew, and "Apply Graph Settings" opens its template menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "analysispage/analysis_page.h"
#include "app/form_main.h"
#include "app/startup.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_paintbox.h"
#include "support/scripted_prompts.h"
#include "support/temp_settings.h"

namespace {

const QString LeakyExample = QStringLiteral(RAVELIN_TEST_DATA_DIR "/../../resources/examples/leaky_aquifer.rvn");

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

class AnalysisPageCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitialiseUnits(); }

    void SetUp() override
    {
        Form.resize(1089, 739);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
        Form.Frame().Open(LeakyExample);
        QCoreApplication::processEvents();
        ASSERT_TRUE(Form.Frame().ProjectOpen());
        Form.PageControlMain->setCurrentIndex(static_cast<int>(TMainPage::Ana));
        QCoreApplication::processEvents();
        ASSERT_EQ(Form.ActivePage(), TMainPage::Ana);
    }

    TempSettings Settings;
    ScriptedPrompts Prompts;
    TFormMain Form;
};

} // namespace

TEST_F(AnalysisPageCommands, RefreshDrawsTheDiagnosticGraphAnew)
{
    auto *tabs = Form.TabSheetAna->findChild<QTabWidget *>(QStringLiteral("PageControlAnalysis"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(0);
    QTest::qWait(20);
    PaintCounter counter;
    Form.TabSheetAna->VXChartDiagnostic->PaintBox()->installEventFilter(&counter);
    Form.Actions().Refresh->trigger();
    QTest::qWait(20);
    EXPECT_GT(counter.Paints, 0);
}

TEST_F(AnalysisPageCommands, ApplyGraphSettingsOpensItsTemplateMenu)
{
    auto *button = Form.findChild<QToolButton *>(QStringLiteral("BtnGraphSettingsButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QWidget *opened = nullptr;
    QTimer::singleShot(50, [&opened] {
        opened = QApplication::activePopupWidget();
        if (opened)
            opened->close();
    });
    button->defaultAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(qobject_cast<QMenu *>(opened), nullptr) << "the template menu opened";
    EXPECT_TRUE(Prompts.Messages.empty()) << "no error box";
}
