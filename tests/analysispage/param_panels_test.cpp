// The parameter panels of the analysis bar: one per data set, rows that
// write only the edited value, the step-test coefficients, and the path
// from the parameters window's frames back into rows and model.
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/analysis_init.h"
#include "analysis/pumptest.h"
#include "model/format_float.h"
#include "analysis/step_analyses.h"
#include "analysispage/analysis_page.h"
#include "analysispage/param_frame.h"
#include "analysispage/page_test_helpers.h"
#include "analysispage/param_panels.h"
#include "controls/vx_controlsbar.h"
#include "model/model_init.h"
#include "model/project.h"
#include "model/units.h"
#include "model/water_level.h"
#include "model/well.h"
#include "solutions/method_param.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

namespace {

// Drives the analysis bar's parameter panels on a complete page and compares the text of their
// rows with the values in the model. Data sets are ticked through the page's logic,
// BuildParameterPanels then makes the bar match the analysis, and edits arrive either by typing
// into a row or from a frame through OnParamChanged. Panels are looked up again after each
// rebuild, because the set of panels may have changed. The fixture takes project, page and prompts
// from its base and adds a borrowed pointer to the page's panel object.
class ParamPanels : public AnalysisPageWidgets {
protected:
    void SetUp() override
    {
        // The base creates the page, so it has to run first; before it Page is still null.
        AnalysisPageWidgets::SetUp();
        Panels = Page->ParamPanels;
    }

    void CheckDataSets(int Count)
    {
        // Walks over both wells of the fixture and unticks those from Count on, so a later call
        // with a smaller Count also removes data sets.
        for (int i = 0; i < 2; ++i)
            Page->Logic().DataSetChecked(i, i < Count);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(A->Count(), Count);
    }

    // Keeps the order of the bar, which lets the tests match panels[0] with the first data set.
    std::vector<TVXControlsPanel *> ParameterPanels() const
    {
        std::vector<TVXControlsPanel *> panels;
        for (int i = 0; i < Page->BarAnalysis->Panels().Count(); ++i)
            if (TParamPanels::IsParameterPanel(Page->BarAnalysis->Panels().Items(i)))
                panels.push_back(Page->BarAnalysis->Panels().Items(i));
        return panels;
    }

    TParamPanels *Panels = nullptr;
};

} // namespace

TEST_F(ParamPanels, OnePanelPerDataSetAndTheFixedPanelsStay)
{
    // Parameter panels that may already exist are subtracted, so this is the number of fixed
    // panels whatever the page built on its own.
    const int fixed = Page->BarAnalysis->Panels().Count() - int(ParameterPanels().size());
    CheckDataSets(2);
    Panels->BuildParameterPanels(A);
    auto panels = ParameterPanels();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0]->Header()->text(), QStringLiteral("Results - O1"));
    EXPECT_EQ(panels[1]->Header()->text(), QStringLiteral("Results - O2"));
    EXPECT_EQ(Panels->PanelOfDataSet(A->Datalist(1)), panels[1]);
    // Theis: T with its unit, S without one.
    TVXCtrlRows &rows = panels[0]->CtrlRows();
    EXPECT_EQ(rows.Items(0)->CtrlLabel()->text(), QStringLiteral("T [m²/s]"));
    EXPECT_EQ(rows.Items(1)->CtrlLabel()->text(), QStringLiteral("S"));
    EXPECT_EQ(rows.Items(0)->AsString(), A->Datalist(0)->Param(0)->ValueAsFormattedString());

    CheckDataSets(1);
    Panels->BuildParameterPanels(A);
    EXPECT_EQ(ParameterPanels().size(), 1u);
    // The total shows that the second data set's panel has left the bar and that no fixed panel
    // went with it.
    EXPECT_EQ(Page->BarAnalysis->Panels().Count(), fixed + 1);
    EXPECT_EQ(Panels->PanelOfDataSet(A->Datalist(0)), ParameterPanels()[0]);
}

TEST_F(ParamPanels, EditingOneRowWritesOnlyThatParameter)
{
    CheckDataSets(1);
    TAnalysisDatalist *set = A->Datalist(0);
    TMethodParam *T = set->Param(0), *S = set->Param(1);
    S->SetDisplayMask(QStringLiteral("0.00E-0"));
    // The value has more digits than its mask shows. If editing the other row also read this one
    // back, 0.0012345 would become 0.00123 and the exact comparison below would fail.
    S->SetValue(0.0012345);
    Panels->BuildParameterPanels(A);
    TVXCtrlRows &rows = Panels->PanelOfDataSet(set)->CtrlRows();
    EXPECT_EQ(rows.Items(1)->AsString(), QStringLiteral("1.23E-3"));
    const int changedBefore = Changed;
    TypeInto(rows.Items(0), QStringLiteral("0.002"));
    EXPECT_DOUBLE_EQ(T->Value(), 0.002);
    EXPECT_DOUBLE_EQ(S->Value(), 0.0012345);
    // Compared as greater and not as one more, so the test does not depend on how many reports a
    // single commit makes.
    EXPECT_GT(Changed, changedBefore);

    // A text that is no number leaves the parameter, and the row shows it
    // again.
    TypeInto(rows.Items(0), QStringLiteral("x1"));
    EXPECT_DOUBLE_EQ(T->Value(), 0.002);
    EXPECT_EQ(rows.Items(0)->AsString(), T->ValueAsFormattedString());
    // A number outside the parameter's range is refused with a message
    // that names the range, and the row shows the value held (setting it
    // would hold the bound while the row showed the number).
    const size_t messages = Prompts.Messages.size();
    TypeInto(rows.Items(1), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(S->Value(), 0.0012345);
    EXPECT_EQ(rows.Items(1)->AsString(), QStringLiteral("1.23E-3"));
    // Counted from just before the typing, since earlier steps may have left messages in the list.
    ASSERT_EQ(Prompts.Messages.size(), messages + 1);
    EXPECT_TRUE(Prompts.Messages.back().Text.contains(QStringLiteral("7")) &&
                Prompts.Messages.back().Text.contains(FloatToStr(S->MaxValue())))
        << Prompts.Messages.back().Text.toStdString();
}

TEST_F(ParamPanels, FrameChangesReachModelAndRowWithoutFeedback)
{
    CheckDataSets(1);
    TMethodParam *T = A->Datalist(0)->Param(0);
    T->SetDisplayMask(QStringLiteral("0.000E-0"));
    Panels->BuildParameterPanels(A);
    TVXControlsPanel *panel = Panels->PanelOfDataSet(A->Datalist(0));
    int reported = 0;
    // Counts what the panel reports as a value edited in a row. Text written into the row from the
    // frame must not count, or the change would travel round in a circle.
    panel->OnValueChanged = [&](TVXControlsPanel *, TItemObject) { ++reported; };

    TFrameParam frame;
    frame.InitFrame(T, true);
    // The frame does not write the model itself; this connection stands for the parameters window
    // and hands the changed frame to the panels.
    frame.ParamChanged = [&](QObject *) { Panels->OnParamChanged(&frame); };
    frame.SetNumValue(0.5);
    frame.BtnLock->setChecked(true);
    // SetNumValue is silent, so 0.5 has not been reported to the panels yet. The click multiplies
    // it by 1.5 and reports 0.75, which the mask shows as 7.500E-1.
    frame.SpinUp->click();
    EXPECT_DOUBLE_EQ(T->Value(), 0.75);
    EXPECT_TRUE(T->Locked());
    EXPECT_EQ(panel->CtrlRows().Items(0)->AsString(), QStringLiteral("7.500E-1"));
    EXPECT_EQ(reported, 0);
    // Above the maximum the parameter keeps its maximum.
    frame.SetNumValue(1e6);
    frame.SpinUp->click();
    EXPECT_DOUBLE_EQ(T->Value(), T->MaxValue());
}

TEST_F(ParamPanels, StepTestPanelShowsAndWritesOnlyTheEditedCoefficient)
{
    Test->SetUnit_L(Units::m);
    Test->SetUnit_T(Units::s);
    // The list takes ownership; the returned pointer is only borrowed.
    auto *losses = Test->AnalysisList()->Add(std::make_unique<TWellLosses>(Test));
    // Shown as 1.23E+0, so writing the row's text back while the other row is edited would lose
    // the digits after 1.23.
    losses->SetB(1.23456);
    losses->SetC(0.0456789);
    Test->SetActivAnalysis(losses);
    Panels->BuildParameterPanels(losses);
    ASSERT_EQ(ParameterPanels().size(), 1u);
    // This panel belongs to the analysis and not to a data set, so it has its own lookup instead
    // of PanelOfDataSet.
    TVXControlsPanel *panel = Panels->StepTestPanel();
    ASSERT_NE(panel, nullptr);
    TVXCtrlRows &rows = panel->CtrlRows();
    // The units follow from metres and seconds: m divided by m³/s is s/m², and m divided by the
    // square of m³/s is s²/m⁵.
    EXPECT_EQ(rows.Items(0)->CtrlLabel()->text(), QStringLiteral("B [s/m²]"));
    EXPECT_EQ(rows.Items(1)->CtrlLabel()->text(), QStringLiteral("C [s²/m⁵]"));
    EXPECT_EQ(rows.Items(0)->AsString(), QStringLiteral("1.23E+0"));

    TypeInto(rows.Items(1), QStringLiteral("0.05"));
    EXPECT_DOUBLE_EQ(losses->GetC(), 0.05);
    EXPECT_DOUBLE_EQ(losses->GetB(), 1.23456);
    TypeInto(rows.Items(0), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(losses->GetB(), 2);
    EXPECT_DOUBLE_EQ(losses->GetC(), 0.05);

    auto *specCap = Test->AnalysisList()->Add(std::make_unique<TSpecCap>(Test));
    Test->SetActivAnalysis(specCap);
    Panels->BuildParameterPanels(specCap);
    EXPECT_EQ(Panels->StepTestPanel()->CtrlRows().Items(0)->CtrlLabel()->text(), QStringLiteral("C [m²/s]"));
    // The second row still exists for an analysis with a single coefficient; it is hidden, so
    // Items(1) stays valid.
    EXPECT_FALSE(Panels->StepTestPanel()->CtrlRows().Items(1)->Visible());
}

TEST_F(ParamPanels, ContextMenuActsOnTheRowsParameter)
{
    CheckDataSets(1);
    Panels->BuildParameterPanels(A);
    TVXCtrlRow *row = Panels->PanelOfDataSet(A->Datalist(0))->CtrlRows().Items(1);
    // The parameter is found from the control the menu was opened on and kept in TheMethParam.
    Panels->OnContextPopupMethParam(row->Control());
    EXPECT_EQ(Panels->TheMethParam, A->Datalist(0)->Param(1));
    EXPECT_TRUE(Panels->Range2->isEnabled());
    // Without a control the parameter from the previous popup must be dropped and the menu entry
    // disabled, or it would act on a row no longer meant.
    Panels->OnContextPopupMethParam(nullptr);
    EXPECT_EQ(Panels->TheMethParam, nullptr);
    EXPECT_FALSE(Panels->Displayformat2->isEnabled());
}
