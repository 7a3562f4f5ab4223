// The parameter editors: the range check, the value-format builder and the
// type-curve dialog's grid and model list.
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QPushButton>
#include <QTableWidget>

#include "analysispage/param_editors.h"
#include "analysispage/param_editors_logic.h"
#include "model/model_init.h"
#include "solutions/method.h"
#include "solutions/method_catalogue.h"
#include "solutions/solutions_init.h"
#include "support/scripted_prompts.h"

TEST(ParamEditors, RangeCheck)
{
    struct Case {
        const char *Min, *Max;
        bool Ok;
    } cases[] = {
        {"1E-5", "1E-5", false}, {"-INF", "INF", true}, {"1E-7", "0.5", true},  {"0.5", "1E-7", false},
        {"NAN", "1", false},     {"0", "nan", false},   {"abc", "1", false},    {"0", "", false},
        {"-1", "INF", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckParamRange(QString::fromLatin1(c.Min), QString::fromLatin1(c.Max)).isEmpty(), c.Ok)
            << c.Min << " " << c.Max;

    ScriptedPrompts prompts;
    TDlgParamRange dialog;
    dialog.EdtMin->setText(QStringLiteral("1E-5"));
    dialog.EdtMax->setText(QStringLiteral("1E-5"));
    EXPECT_FALSE(dialog.FormCloseQuery());
    // The user's texts stay.
    EXPECT_EQ(dialog.EdtMin->text(), QStringLiteral("1E-5"));
    dialog.EdtMin->setText(QStringLiteral("-INF"));
    dialog.EdtMax->setText(QStringLiteral("INF"));
    EXPECT_TRUE(dialog.FormCloseQuery());
}

TEST(ParamEditors, ValueFormatBuilder)
{
    EXPECT_EQ(BuildValueFormat(3, false), QStringLiteral("0.000"));
    EXPECT_EQ(BuildValueFormat(0, true), QStringLiteral("0E-0"));
    EXPECT_EQ(BuildValueFormat(2, true), QStringLiteral("0.00E-0"));
    EXPECT_EQ(BuildValueFormat(-1, false), QStringLiteral("0"));

    TDlgDisplayMask dialog;
    dialog.SetExampleValue(1234.5);
    dialog.SpinEditDigits->setValue(2);
    dialog.BtnScientific->click();
    EXPECT_EQ(dialog.EdtValueFormat->text(), QStringLiteral("0.00E-0"));
    EXPECT_EQ(dialog.LblSample->text(), QStringLiteral("Example display: 1.23E3"));
    dialog.SpinEditDigits->setValue(1);
    dialog.BtnNumeric->click();
    EXPECT_EQ(dialog.LblSample->text(), QStringLiteral("Example display: 1234.5"));
}

class TypeCurveDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitModelUnits();
        InitSolutionUnits();
    }
};

TEST_F(TypeCurveDialog, GridFollowsTheChosenModel)
{
    const TTypecurveGrid none = TypecurveGrid(nullptr);
    ASSERT_EQ(none.Rows.size(), 1);
    EXPECT_EQ(none.Rows[0][0], QStringLiteral("No model selected"));
    EXPECT_EQ(ModelListText(QStringLiteral("Cooper && Jacob")), QStringLiteral("Cooper & Jacob"));

    // Every method of the catalogue: a header and its parameters, or the
    // single message row.
    TTypecurveDialogFields fields;
    CreateMethodCatalogue();
    for (int i = 0; i < PumpingMethodIndex::Count; ++i)
        fields.Models.append({PumpingMethod(i)->Name(), PumpingMethod(i)});
    int withParams = -1, without = -1;
    for (int i = 0; i < fields.Models.size(); ++i)
        (TypecurveParamRows(fields.Models[i].Method).isEmpty() ? without : withParams) = i;
    ASSERT_GE(withParams, 0);
    ASSERT_GE(without, 0);

    fields.ModelIndex = withParams;
    const int count = TypecurveParamRows(fields.Models[withParams].Method).size();
    fields.Params = TypecurveParamRows(fields.Models[withParams].Method);
    fields.Params[0].Value = QStringLiteral("0.25");
    TDlgTypeCurveProperties dialog;
    dialog.Load(fields);
    ASSERT_EQ(dialog.GridParam->rowCount(), count + 1);
    EXPECT_EQ(dialog.GridParam->item(0, 1)->text(), QStringLiteral("Value"));
    EXPECT_EQ(dialog.GridParam->item(1, 1)->text(), QStringLiteral("0.25"));
    dialog.GridParam->item(1, 1)->setText(QStringLiteral("0.5"));
    EXPECT_EQ(dialog.Store().Params[0].Value, QStringLiteral("0.5"));

    dialog.LBModels->setCurrentRow(without);
    ASSERT_EQ(dialog.GridParam->rowCount(), 1);
    EXPECT_EQ(dialog.GridParam->item(0, 0)->text(), QStringLiteral("There are no dimensionless parameters for that model"));
    EXPECT_TRUE(dialog.Store().Params.isEmpty());
    EXPECT_EQ(dialog.Store().ModelIndex, without);
}
