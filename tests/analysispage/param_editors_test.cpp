// The parameter editors: the range check, the value-format builder and the
// type-curve dialog's grid and model list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <cmath>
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

// Checks the parameter dialogs on two levels: the free functions that judge a range, build or
// inspect a format and produce grid rows are called directly, then the dialogs are driven through
// their own widgets. A refusal shows up as a message in ScriptedPrompts, which the tests count and
// search, and as a dialog or cell that keeps its state. The type-curve tests share a fixture for
// the one-time initialisation and follow one path: fill the fields, Load them, edit cells or pick
// a model, then read the result back with Store.
TEST(ParamEditors, RangeCheck)
{
    // The bounds must be strictly increasing, so 1E-5 to 1E-5 fails just as 0.5 to 1E-7 does.
    // Infinities count as numbers, while NAN is refused in either letter case and on either side.
    struct Case {
        const char *Min, *Max;
        bool Ok;
    } cases[] = {
        {"1E-5", "1E-5", false}, {"-INF", "INF", true}, {"1E-7", "0.5", true},  {"0.5", "1E-7", false},
        {"NAN", "1", false},     {"0", "nan", false},   {"abc", "1", false},    {"0", "", false},
        {"-1", "INF", true},
    };
    // CheckParamRange returns the message itself, so an empty result means that the range is
    // accepted.
    for (const Case &c : cases)
        EXPECT_EQ(CheckParamRange(QString::fromLatin1(c.Min), QString::fromLatin1(c.Max), QStringLiteral("Min"),
                                  QStringLiteral("Max"))
                      .isEmpty(),
                  c.Ok)
            << c.Min << " " << c.Max;
    // A text that is no number names its field.
    EXPECT_EQ(CheckParamRange(QStringLiteral("0"), QStringLiteral("0,5"), QStringLiteral("Min [m]"),
                              QStringLiteral("Max [m]")),
              QStringLiteral("Max [m]: \"0,5\" is not a valid number."));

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

    // A refusal leaves the focus in the edit at fault, wherever it was.
    dialog.show();
    // A widget has the keyboard focus only inside the active window, so without this hasFocus()
    // would be false for both edits.
    QApplication::setActiveWindow(&dialog);
    // In the last row both texts are numbers but out of order; the maximum then counts as the edit
    // at fault.
    const struct {
        const char *Min, *Max;
        QLineEdit *Fault;
    } faults[] = {{"abc", "1", dialog.EdtMin}, {"0", "1,5", dialog.EdtMax}, {"2", "1", dialog.EdtMax}};
    for (const auto &c : faults) {
        dialog.EdtMin->setText(QString::fromLatin1(c.Min));
        dialog.EdtMax->setText(QString::fromLatin1(c.Max));
        // The second and third rows both expect EdtMax. Moving the focus away first keeps the
        // third from passing on focus left over from the second.
        dialog.Buttons->setFocus();
        EXPECT_FALSE(dialog.FormCloseQuery()) << c.Min;
        EXPECT_TRUE(c.Fault->hasFocus()) << c.Min << " " << c.Max;
    }
}

TEST(ParamEditors, ValueFormatBuilder)
{
    EXPECT_EQ(BuildValueFormat(3, false), QStringLiteral("0.000"));
    EXPECT_EQ(BuildValueFormat(0, true), QStringLiteral("0E-0"));
    EXPECT_EQ(BuildValueFormat(2, true), QStringLiteral("0.00E-0"));
    // A negative number of decimals gives the same format as zero: a lone digit without a decimal
    // point.
    EXPECT_EQ(BuildValueFormat(-1, false), QStringLiteral("0"));

    TDlgDisplayMask dialog;
    // Both samples below derive from this value: 1.2345E3 cut to two decimals reads 1.23E3, and
    // one decimal in plain notation shows it whole.
    dialog.SetExampleValue(1234.5);
    dialog.SpinEditDigits->setValue(2);
    dialog.BtnScientific->click();
    EXPECT_EQ(dialog.EdtValueFormat->text(), QStringLiteral("0.00E-0"));
    EXPECT_EQ(dialog.LblSample->text(), QStringLiteral("Example display: 1.23E3"));
    dialog.SpinEditDigits->setValue(1);
    dialog.BtnNumeric->click();
    EXPECT_EQ(dialog.LblSample->text(), QStringLiteral("Example display: 1234.5"));
}

// A format that cannot show a number ("abc" shows "abc" for every value) is
// refused on OK with a message naming the field, and the dialog stays open;
// the builder opens on the decimals of the format it is given.
TEST(ParamEditors, ValueFormatThatShowsNoNumberIsRefused)
{
    // Decimals counts required and optional places together, so 0.00####E-00 gives 2 + 4 = 6. Only
    // the first section counts, which is why 0.0;abc still gives 1 although its text-only negative
    // section makes it refused. Digits inside quotes are literal text, also when the closing quote
    // is absent.
    const struct {
        const char *Format;
        bool Ok;
        int Decimals;
    } cases[] = {
        {"0.00E-0", true, 2},  {"0.00####E-00", true, 6}, {"0", true, 0},        {"", true, 0},
        {"#,##0.000", true, 3}, {"0.0;-0.0", true, 1},     {"0.0;;", true, 1},     {"'T = '0.00", true, 2},
        {"abc", false, 0},      {"'0.00'", false, 0},      {"0.0;abc", false, 1},  {"'0.00", false, 0},
        {"E-", false, 0},
    };
    ScriptedPrompts prompts;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Format);
        const QString format = QString::fromUtf8(c.Format);
        EXPECT_EQ(ValueFormatProblem(format).isEmpty(), c.Ok);
        EXPECT_EQ(ValueFormatDecimals(format), c.Decimals);

        TDlgDisplayMask dialog;
        dialog.SetExampleValue(0.000123);
        dialog.SetValueFormat(format);
        // Setting the spin edit to the decimals must not rebuild the text: 0.00####E-00 gives 6,
        // and building from 6 would turn its optional places into fixed zeros.
        EXPECT_EQ(dialog.EdtValueFormat->text(), format);
        EXPECT_EQ(dialog.SpinEditDigits->value(), c.Decimals);
        // One prompts object serves all cases, so it is emptied to make the counts below belong to
        // this case alone.
        prompts.Messages.clear();
        // The dialog has to be visible before the click, since isVisible() afterwards tells
        // refusal from acceptance; one never shown would look accepted.
        dialog.show();
        dialog.Buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.isVisible(), !c.Ok);
        if (c.Ok) {
            EXPECT_TRUE(prompts.Messages.empty());
        } else {
            ASSERT_EQ(prompts.Messages.size(), 1u);
            EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("Value format")));
            EXPECT_TRUE(prompts.Messages[0].Text.contains(format));
            // Besides the field and the refused text, the message offers a format that works.
            EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("0.00E-0")));
        }
    }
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
    // A null method is valid input and still yields one row, so the grid has something to show
    // before a model is chosen.
    const TTypecurveGrid none = TypecurveGrid(nullptr);
    ASSERT_EQ(none.Rows.size(), 1);
    EXPECT_EQ(none.Rows[0][0], QStringLiteral("No model selected"));
    // In Qt captions a doubled ampersand stands for a literal one; the list shows its text as it
    // is and needs just one.
    EXPECT_EQ(ModelListText(QStringLiteral("Cooper && Jacob")), QStringLiteral("Cooper & Jacob"));

    // Every method of the catalogue: a header and its parameters, or the
    // single message row.
    TTypecurveDialogFields fields;
    CreateMethodCatalogue();
    for (int i = 0; i < PumpingMethodIndex::Count; ++i)
        fields.Models.append({PumpingMethod(i)->Name(), PumpingMethod(i)});
    // The loop keeps the last index of each kind. The -1 marks a kind not found, and the
    // assertions below stop the test before it could be used as an index.
    int withParams = -1, without = -1;
    for (int i = 0; i < fields.Models.size(); ++i)
        (TypecurveParamRows(fields.Models[i].Method).isEmpty() ? without : withParams) = i;
    ASSERT_GE(withParams, 0);
    ASSERT_GE(without, 0);

    fields.ModelIndex = withParams;
    const int count = TypecurveParamRows(fields.Models[withParams].Method).size();
    fields.Params = TypecurveParamRows(fields.Models[withParams].Method);
    // The value is changed in the fields and not in the method, so finding 0.25 in the grid shows
    // that Load takes it from Params.
    fields.Params[0].Value = QStringLiteral("0.25");
    TDlgTypeCurveProperties dialog;
    dialog.Load(fields);
    // Row 0 is the header, so parameter i sits in grid row i + 1.
    ASSERT_EQ(dialog.GridParam->rowCount(), count + 1);
    EXPECT_EQ(dialog.GridParam->item(0, 1)->text(), QStringLiteral("Value"));
    EXPECT_EQ(dialog.GridParam->item(1, 1)->text(), QStringLiteral("0.25"));
    dialog.GridParam->item(1, 1)->setText(QStringLiteral("0.5"));
    EXPECT_EQ(dialog.Store().Params[0].Value, QStringLiteral("0.5"));

    // Choosing a model rebuilds the grid at once; Store must then return the new model's empty
    // list and not the 0.5 typed for the previous one.
    dialog.LBModels->setCurrentRow(without);
    ASSERT_EQ(dialog.GridParam->rowCount(), 1);
    EXPECT_EQ(dialog.GridParam->item(0, 0)->text(), QStringLiteral("There are no dimensionless parameters for that model"));
    EXPECT_TRUE(dialog.Store().Params.isEmpty());
    EXPECT_EQ(dialog.Store().ModelIndex, without);
}

// Every parameter of every model in the type-curve dialog: a word and a
// number outside the parameter's range are refused at the cell with a
// message naming the parameter (and the range), the cell shows the value it
// held, and Apply/OK take nothing; a number inside the range is taken.
TEST_F(TypeCurveDialog, ParameterOutsideItsRangeIsRefusedAtTheCell)
{
    CreateMethodCatalogue();
    TTypecurveDialogFields fields;
    for (int i = 0; i < PumpingMethodIndex::Count; ++i)
        fields.Models.append({PumpingMethod(i)->Name(), PumpingMethod(i)});
    fields.ModelIndex = 0;
    ScriptedPrompts prompts;
    TDlgTypeCurveProperties dialog;
    dialog.Load(fields);
    // Counts the parameters with a finite bound, so that the test cannot pass with nothing but the
    // word "abc" tried.
    int ranged = 0;
    for (int m = 0; m < fields.Models.size(); ++m) {
        dialog.LBModels->setCurrentRow(m);
        const QList<TTypecurveParamRow> rows = TypecurveParamRows(fields.Models[m].Method);
        for (int r = 0; r < rows.size(); ++r) {
            const TTypecurveParamRow &row = rows[r];
            SCOPED_TRACE((fields.Models[m].Name + QStringLiteral(" ") + row.Name).toStdString());
            // Fetched anew for each parameter, after the model was chosen, because the choice
            // replaces the grid's contents.
            QTableWidgetItem *cell = dialog.GridParam->item(r + 1, 1);
            ASSERT_NE(cell, nullptr);
            const QString held = cell->text();
            QStringList refused{QStringLiteral("abc")};
            // An excluded minimum is itself out of range, so it is tried as it stands; an included
            // one needs a step below. A minimum of 0 gives "0" when excluded and "-1" when
            // included.
            if (std::isfinite(row.Min))
                refused << QString::number(row.MinIncluded ? row.Min - 1 : row.Min);
            if (std::isfinite(row.Max))
                refused << QString::number(row.Max + 1);
            ranged += refused.size() > 1;
            for (const QString &text : refused) {
                prompts.Messages.clear();
                // The check runs inside setText, so the message is there on the next line. Exactly
                // one is expected: putting the held value back must not raise a second.
                cell->setText(text);
                ASSERT_EQ(prompts.Messages.size(), 1u) << text.toStdString();
                EXPECT_TRUE(prompts.Messages[0].Text.contains(row.Name)) << prompts.Messages[0].Text.toStdString();
                EXPECT_TRUE(prompts.Messages[0].Text.contains(text)) << prompts.Messages[0].Text.toStdString();
                EXPECT_EQ(cell->text(), held);
            }
            // A value inside the range is taken as typed.
            double inside = std::isfinite(row.Min) ? row.Min + (std::isfinite(row.Max) ? (row.Max - row.Min) / 2 : 1) : 0.5;
            // The number tried is the middle of two finite bounds, the minimum plus 1 if only that
            // is finite, and 0.5 otherwise; a range of 0 to 10 gives 5.
            prompts.Messages.clear();
            cell->setText(QString::number(inside));
            EXPECT_TRUE(prompts.Messages.empty());
            EXPECT_EQ(dialog.Store().Params[r].Value, QString::number(inside));
        }
    }
    EXPECT_GT(ranged, 10);

    // Hantush β = -1: refused with its range named, the curve keeps β.
    const int hantush = PumpingMethodIndex::Hantush;
    dialog.LBModels->setCurrentRow(hantush);
    prompts.Messages.clear();
    dialog.GridParam->item(1, 1)->setText(QStringLiteral("-1"));
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("β")));
    EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("greater than 0"))) << prompts.Messages[0].Text.toStdString();
    EXPECT_EQ(dialog.GridParam->item(1, 1)->text(), QStringLiteral("1"));
}
