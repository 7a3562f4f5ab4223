// The parameter frame: its range on a log10 or linear scale, the spin
// steps, the track bar and that refreshing it never reports a change.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <limits>

#include "analysispage/param_frame.h"
#include "solutions/method_param.h"
#include "support/scripted_prompts.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(ParamFrame, InfiniteBoundsGiveARangeAroundTheValue)
{
    TMethodParam p(QStringLiteral("Transmissivity"), QStringLiteral("T"), 2, -Inf, Inf, 0, true);
    TFrameParam frame;
    frame.InitFrame(&p, true);
    EXPECT_DOUBLE_EQ(frame.Min(), 0.02);
    EXPECT_DOUBLE_EQ(frame.Max(), 200);
    EXPECT_NEAR(frame.TrackBar->MinimumF(), -1.69897, 1e-5);
    EXPECT_NEAR(frame.TrackBar->MaximumF(), 2.30103, 1e-5);
    EXPECT_NEAR(frame.TrackBar->PositionF(), std::log10(2.0), 0.004 / 2);

    frame.InitFrame(&p, false);
    EXPECT_DOUBLE_EQ(frame.Min(), -8);
    EXPECT_DOUBLE_EQ(frame.Max(), 12);
    EXPECT_DOUBLE_EQ(frame.TrackBar->MinimumF(), -8);
    EXPECT_DOUBLE_EQ(frame.TrackBar->MaximumF(), 12);

    // Finite bounds are the parameter's own.
    TMethodParam s(QStringLiteral("Storage"), QStringLiteral("S"), 1e-4, 1e-7, 0.5, 0, true);
    frame.InitFrame(&s, true);
    EXPECT_DOUBLE_EQ(frame.Min(), 1e-7);
    EXPECT_DOUBLE_EQ(frame.Max(), 0.5);
}

TEST(ParamFrame, SpinsMultiplyByOneAndAHalfOnBothScales)
{
    for (bool log : {true, false}) {
        TMethodParam p(QStringLiteral("Storage"), QStringLiteral("S"), 1, 1e-3, 1e3, 0, true);
        TFrameParam frame;
        frame.InitFrame(&p, log);
        int changes = 0;
        frame.ParamChanged = [&](QObject *sender) {
            EXPECT_EQ(sender, &frame);
            ++changes;
        };
        for (int i = 0; i < 3; ++i)
            frame.SpinUp->click();
        EXPECT_DOUBLE_EQ(frame.NumValue(), 3.375) << log;
        QTest::keyClick(frame.NumericEdit, Qt::Key_Down);
        EXPECT_DOUBLE_EQ(frame.NumValue(), 2.25) << log;
        EXPECT_EQ(changes, 4);
        // The frame never writes the model itself.
        EXPECT_EQ(p.Value(), 1);
    }
}

TEST(ParamFrame, SettingTheValueMovesEditAndTrackBarSilently)
{
    TMethodParam p(QStringLiteral("Transmissivity"), QStringLiteral("T"), 1e-3, 1e-8, 1e4, 0, true);
    p.SetDisplayMask(QStringLiteral("0.00E-0"));
    TFrameParam frame;
    frame.InitFrame(&p, true);
    int changes = 0;
    frame.ParamChanged = [&](QObject *) { ++changes; };
    frame.SetNumValue(100);
    EXPECT_EQ(frame.NumericEdit->text(), QStringLiteral("1.00E2"));
    EXPECT_NEAR(frame.TrackBar->PositionF(), 2, 0.02);
    // A value the log scale cannot show is ignored.
    frame.SetNumValue(-1);
    EXPECT_EQ(frame.NumValue(), 100);
    EXPECT_EQ(changes, 0);

    // Typing reports; a text that is no number keeps the value.
    frame.NumericEdit->setText(QStringLiteral("10"));
    EXPECT_EQ(frame.NumValue(), 10);
    EXPECT_NEAR(frame.TrackBar->PositionF(), 1, 0.02);
    frame.NumericEdit->setText(QStringLiteral("abc"));
    EXPECT_EQ(frame.NumValue(), 10);
    EXPECT_EQ(changes, 2);
    // Leaving the edit then says so, naming the parameter, and the value
    // from before the typing holds and shows again: a refused text stores
    // nothing, not even the part of it that read as a number. A value whose
    // use overflows is refused the same way.
    {
        ScriptedPrompts prompts;
        emit frame.NumericEdit->editingFinished();
        EXPECT_EQ(frame.NumValue(), 100);
        EXPECT_EQ(changes, 3);
        frame.NumericEdit->setText(QStringLiteral("1e300"));
        EXPECT_EQ(frame.NumValue(), 100);
        emit frame.NumericEdit->editingFinished();
        ASSERT_EQ(prompts.Messages.size(), 2u);
        EXPECT_TRUE(prompts.Messages[0].Text.startsWith(QStringLiteral("T"))) << prompts.Messages[0].Text.toStdString();
        EXPECT_TRUE(prompts.Messages[0].Text.contains(QStringLiteral("\"abc\" is not a valid number")));
        EXPECT_TRUE(prompts.Messages[1].Text.contains(QStringLiteral("1e300")));
        EXPECT_EQ(frame.NumericEdit->text(), QStringLiteral("1.00E2"));
    }
    changes = 2;

    // The track bar gives 10^position and its tool tip shows it.
    frame.TrackBar->SetPositionF(1);
    EXPECT_NEAR(frame.NumValue(), 10, 0.2);
    EXPECT_EQ(changes, 3);
    TParamFrameModel model;
    model.InitFrame(&p, true);
    EXPECT_EQ(model.TrackToolTip(2), QStringLiteral("100"));
    model.SetLog(false);
    EXPECT_EQ(model.TrackToolTip(2), QStringLiteral("2.00"));
}

TEST(ParamFrame, LogScaleOnlyForPositiveValueAndBounds)
{
    struct Case {
        double Value, Min, Max;
        bool Log;
    } cases[] = {
        {2, 1e-5, 10, true},       {2, 0, 10, false},        {-1, -10, 10, false},
        {2, -Inf, Inf, false},     {2, 1e-5, Inf, true},     {2, std::nan(""), 10, false},
    };
    for (const Case &c : cases) {
        TMethodParam p(QStringLiteral("x"), QStringLiteral("x"), c.Value, c.Min, c.Max, 0, true);
        EXPECT_EQ(UseLogScale(p), c.Log) << c.Value << " " << c.Min << " " << c.Max;
    }
}

} // namespace
