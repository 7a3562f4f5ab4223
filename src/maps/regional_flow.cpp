/*
 * Moves the regional flow between the project and its dialog, and works out direction and gradient
 * from three wells. Edit_GWS turns the stored values into text in the active test's units, runs
 * the dialog, lets ReadGWSEdit parse and check the texts, and writes back only when all five pass.
 * The project side is in metres, so each conversion on the way out has its inverse on the way in.
 * TCalculateGradientLogic writes its result straight into the edit it was given by reference.
 */
#include "maps/regional_flow.h"

#include <QCoreApplication>
#include <cmath>
#include <numbers>

#include "analysis/test_obj.h"
#include "maps/analytical_geometry.h"
#include "model/format_float.h"
#include "model/project.h"
#include "model/units.h"
#include "model/value_rules.h"
#include "platform/prompts.h"

// Each number is stored as soon as it parses, so after a failure values may already hold some of
// the edits. Use it only when the result is true.
bool ReadGWSEdit(const TGWSEdit &edit, TGWSValues &values, QString &message, int &badField)
{
    struct Field {
        const QString &Text;
        const char *Name;
        double &Value;
    };
    // The order of this table is the numbering that badField reports.
    const Field fields[] = {
        {edit.Direction, QT_TRANSLATE_NOOP("TGWSDialog", "Direction"), values.Direction},
        {edit.Gradient, QT_TRANSLATE_NOOP("TGWSDialog", "Gradient"), values.Gradient},
        {edit.X, QT_TRANSLATE_NOOP("TGWSDialog", "X"), values.X},
        {edit.Y, QT_TRANSLATE_NOOP("TGWSDialog", "Y"), values.Y},
        {edit.HH, QT_TRANSLATE_NOOP("TGWSDialog", "Hydraulic head"), values.HH},
    };
    for (int i = 0; i < 5; ++i) {
        double v = NaN;
        if (!TryStrToFloat(fields[i].Text.trimmed(), v) || !std::isfinite(v)) {
            badField = i;
            message = QCoreApplication::translate("TGWSDialog", "%1: '%2' is not a number.")
                          .arg(QCoreApplication::translate("TGWSDialog", fields[i].Name), fields[i].Text);
            return false;
        }
        fields[i].Value = v;
    }
    // The direction is an azimuth below a full turn, the gradient not below
    // 0 (its opposite is the other direction): each as its label shows it.
    const struct {
        const char *Rule;
        const char *Caption;
        const QString &Text;
        double Value;
    } ruled[] = {
        {"map.flowDirection", QT_TRANSLATE_NOOP("TGWSDialog", "Direction [°]"), edit.Direction, values.Direction},
        {"map.flowGradient", QT_TRANSLATE_NOOP("TGWSDialog", "Gradient"), edit.Gradient, values.Gradient},
    };
    // The index i serves as badField too, because direction and gradient are also the first two
    // edits. A rule for another edit would need its own index.
    for (int i = 0; i < 2; ++i)
        if (QString problem = ValueRuleProblem(ruled[i].Rule, QCoreApplication::translate("TGWSDialog", ruled[i].Caption),
                                               ruled[i].Text, ruled[i].Value);
            !problem.isEmpty()) {
            badField = i;
            message = problem;
            return false;
        }
    return true;
}

bool TCalculateGradientLogic::ShowResults()
{
    std::vector<const TVec *> points;
    for (const TGradientGroup &group : FEdit.Groups)
        for (const TGradientWell &well : group.Wells)
            if (well.Checked)
                points.push_back(&well.Point);
    if (points.size() != 3) {
        FResultText = Format("%d Wells selected. Please select exactly 3 wells from the list.", {int(points.size())});
        return false;
    }
    double direction = 0, dip = 0;
    if (!PlaneDipDirection(*points[0], *points[1], *points[2], direction, dip)) {
        FResultText = QCoreApplication::translate("TDialogCalculateGradient",
                                                  "The wells are collinear. Unable to calculate the surface.");
        return false;
    }
    // Both angles are in radians. The azimuth is scaled to degrees, and the gradient is the
    // tangent of the dip, so a dip of 45° would give a gradient of 1.
    FEdit.Direction = AngleToAzimuth(direction) * 180 / std::numbers::pi;
    FEdit.Inclination = std::tan(dip);
    FResultText = Format("Flow Direction: %.1f° (%s)    Gradient: %.4g",
                         {FEdit.Direction, CompassDirection(FEdit.Direction), FEdit.Inclination});
    return true;
}

int TCalculateGradientLogic::CloseQuery()
{
    // The calculation runs again on the present ticks, so mrOk cannot rest on a result from an
    // earlier selection.
    if (ShowResults())
        return mrOk;
    const int answer = Prompts().MessageDlg(
        QCoreApplication::translate("TDialogCalculateGradient", "Direction and/or Gradient are not calculated"),
        TMsgDlgType::mtWarning, mbOK | mbIgnore,
        QCoreApplication::translate("TDialogCalculateGradient", "Calculation not successful"));
    return answer == mrIgnore ? mrCancel : mrNone;
}

bool TProject::Edit_GWS()
{
    TTest *test = ActiveTest();
    if (!test)
        return false;
    // The units are fetched once, before the dialog runs, so the texts are read back in the same
    // units they were written in.
    const TConvType unitMap = test->Unit_LMap(), unitL = test->Unit_L();
    // The panel's "Calculate" link fills the edits from three wells.
    TGWSEdit edit;
    edit.OnClickCalculate = [this](TGWSEdit &e) { return Edit_CalculateSurface(&e); };
    edit.Direction = FloatToStr(GWS_Direction());
    edit.Gradient = FloatToStr(GWS_Gradient());
    edit.X = FloatToStr(Convert(GWS_X(), Units::m, unitMap));
    edit.Y = FloatToStr(Convert(GWS_Y(), Units::m, unitMap));
    edit.HH = FloatToStr(Convert(GWS_HH(), Units::m, unitL));
    edit.LabelX = QStringLiteral("X [%1]").arg(ConvTypeToDescription(unitMap));
    edit.LabelY = QStringLiteral("Y [%1]").arg(ConvTypeToDescription(unitMap));
    edit.LabelHH = QCoreApplication::translate("TGWSDialog", "Hydraulic head [%1]").arg(ConvTypeToDescription(unitL));
    if (!MapDialogs().ExecuteGWS(edit))
        return false;
    // The dialog stays open until every edit holds a number; should one
    // still not, nothing is taken over.
    TGWSValues v;
    QString message;
    int bad = 0;
    if (!ReadGWSEdit(edit, v, message, bad)) {
        Prompts().MessageDlg(message, TMsgDlgType::mtError, mbOK);
        return false;
    }
    // Reached only when every edit has passed, so the project never takes over part of an input.
    // Direction and gradient go over without conversion.
    SetGWS_Direction(v.Direction);
    SetGWS_Gradient(v.Gradient);
    SetGWS_X(Convert(v.X, unitMap, Units::m));
    SetGWS_Y(Convert(v.Y, unitMap, Units::m));
    SetGWS_HH(Convert(v.HH, unitL, Units::m));
    return true;
}
