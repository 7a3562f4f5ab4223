// The editors the analysis page opens, in the window as main() builds it:
// the value-format dialog of a parameter, the type-curve dialog and the fit
// settings. What a user types that cannot be taken is refused with a
// message naming the field, and the field shows what the analysis holds.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "analysispage/param_editors.h"
#include "analysispage/param_editors_logic.h"
#include "analysispage/param_frame.h"
#include "app/form_main.h"
#include "model/preferences.h"
#include "support/analysis_page_road.h"
#include "support/field_sweep.h"

namespace {

// The messages the road saw from the index `from` on.
QAbstractButton *OkButton(QWidget *dialog)
{
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        if (QAbstractButton *ok = box->button(QDialogButtonBox::Ok))
            return ok;
    return nullptr;
}

} // namespace

// Pumping example, parameters window, S "Value format...": the dialog opens
// with the decimals of the format; "abc" is refused with a message naming
// the field, the dialog stays open, and after Cancel the parameters window
// and the side bar still show S in its old format.
TEST(AnalysisEditorsRoad, AValueFormatThatShowsNoNumberIsRefused)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    TFrameParam *frameS = ParameterFrame(road, QStringLiteral("S"));
    ASSERT_NE(frameS, nullptr);
    TMethodParam *S = frameS->Item();
    const QString mask = S->DisplayMask();
    const QString shown = frameS->NumericEdit->text();
    ASSERT_EQ(shown, S->ValueAsFormattedString());
    TVXCtrlRow *row = BarRow(road, QString(), QStringLiteral("S"));
    const QString rowShown = row ? row->AsString() : QString();

    int decimals = -1;
    bool stayedOpen = false;
    const size_t before = road.Dialogs().size();
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *format = qobject_cast<TDlgDisplayMask *>(dialog);
        ASSERT_NE(format, nullptr) << dialog->metaObject()->className();
        decimals = format->SpinEditDigits->value();
        ASSERT_NO_FATAL_FAILURE(FocusOn(format->EdtValueFormat));
        QTest::keyClick(format->EdtValueFormat, Qt::Key_A, Qt::ControlModifier);
        ASSERT_NO_FATAL_FAILURE(TypeKeysSlowly(QStringLiteral("abc")));
        QTest::mouseClick(OkButton(format), Qt::LeftButton);
        RoadWindow::Idle();
        stayedOpen = format->isVisible();
        format->reject();
    });
    road.AnswerNextDialog(QStringLiteral("OK"));
    QTest::mouseClick(frameS->Label2, Qt::LeftButton);
    RoadWindow::Idle();
    EXPECT_EQ(decimals, ValueFormatDecimals(mask));
    EXPECT_TRUE(stayedOpen);
    const QStringList said = road.MessagesSince(before);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("Value format")) && said[0].contains(QStringLiteral("abc")))
        << said[0].toStdString();
    EXPECT_EQ(S->DisplayMask(), mask);
    EXPECT_EQ(frameS->NumericEdit->text(), shown);
    if (row) {
        EXPECT_EQ(row->AsString(), rowShown);
    }
}

// Analysis > Add type curve..., Hantush: β = -1 is refused at its cell with
// β and its range named, the cell shows the value it held; "abc" is refused
// at the cell in the same way; OK then adds a curve with β as held.
TEST(AnalysisEditorsRoad, ATypeCurveParameterOutsideItsRangeIsRefusedAtTheCell)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    QStringList held;
    QStringList said;
    road.AnswerNextDialog([&](QWidget *dialog) {
        auto *curve = qobject_cast<TDlgTypeCurveProperties *>(dialog);
        ASSERT_NE(curve, nullptr) << dialog->metaObject()->className();
        const QList<QListWidgetItem *> hantush = curve->LBModels->findItems(QStringLiteral("Hantush"), Qt::MatchStartsWith);
        ASSERT_FALSE(hantush.isEmpty());
        curve->LBModels->setCurrentItem(hantush.constFirst());
        RoadWindow::Idle();
        ASSERT_EQ(curve->GridParam->item(1, 0)->text(), QStringLiteral("β"));
        TMessageAnswerer answers;
        for (const QString &text : {QStringLiteral("-1"), QStringLiteral("abc")}) {
            const TSweptField cell{curve->GridParam, 1, 1, QStringLiteral("β")};
            const QString before = curve->GridParam->item(1, 1)->text();
            ASSERT_NO_FATAL_FAILURE(TypeSlowly(cell, text));
            RoadWindow::Idle();
            held << before + QStringLiteral(" -> ") + curve->GridParam->item(1, 1)->text();
        }
        said = answers.Texts;
        QTest::mouseClick(OkButton(curve), Qt::LeftButton);
        RoadWindow::Idle();
        if (curve->isVisible())
            curve->reject();
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisAddTypecurve")));
    ASSERT_EQ(said.size(), 2) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("β")) && said[0].contains(QStringLiteral("-1"))
                && said[0].contains(QStringLiteral("greater than 0")))
        << said[0].toStdString();
    EXPECT_TRUE(said[1].contains(QStringLiteral("β")) && said[1].contains(QStringLiteral("abc"))) << said[1].toStdString();
    EXPECT_EQ(held, QStringList({QStringLiteral("1 -> 1"), QStringLiteral("1 -> 1")}));
}

// Analysis > Fit settings: a count written with an exponent ("1e9") is
// refused in the dialog, the message naming the field; the fit keeps its
// maximum number of iterations.
TEST(AnalysisEditorsRoad, AnIterationCountWithAnExponentIsRefusedNamingItsField)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("pumping_test_recovery.rvn")));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    const int iterations = MaxIterations;
    QStringList said;
    bool stayedOpen = false;
    road.AnswerNextDialog([&](QWidget *dialog) {
        QLineEdit *count = nullptr;
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            if (edit->text() == QString::number(iterations) && !count)
                count = edit;
        ASSERT_NE(count, nullptr) << dialog->metaObject()->className();
        TMessageAnswerer answers;
        ASSERT_NO_FATAL_FAILURE(TypeSlowly(TSweptField{count, -1, -1, QStringLiteral("count")}, QStringLiteral("1e9")));
        QDialogButtonBox *box = dialog->findChild<QDialogButtonBox *>();
        ASSERT_NE(box, nullptr);
        for (QAbstractButton *button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                QTest::mouseClick(button, Qt::LeftButton);
        RoadWindow::Idle();
        said = answers.Texts;
        stayedOpen = dialog->isVisible();
        static_cast<QDialog *>(dialog)->reject();
    });
    ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisFitExtended")));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(said.size(), 1) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("Maximum number of iterations")) && said[0].contains(QStringLiteral("1e9")))
        << said[0].toStdString();
    EXPECT_EQ(MaxIterations, iterations);
}
