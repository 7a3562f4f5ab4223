// What an analysis gives never depends on the method chosen before it: a
// straight line keeps the method of the catalogue chosen before it only to
// go back to it. Every method of the list, chosen right after every other
// one, gives what it gives when chosen in a new analysis of the same data
// set: the report page, the results table, the site map's note and grid,
// the status lines and the alert, the axis captions and the commands, and
// the rows of the side bar and the parameters behind them with their start
// values.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>

#include "analysis/analysis.h"
#include "analysis/analysis_datalist.h"
#include "analysis/pumptest.h"
#include "analysispage/analysis_chart_view.h"
#include "analysispage/analysis_page.h"
#include "analysispage/param_panels.h"
#include "analysispage/dlg_ml_params.h"
#include "analysispage/fit_dialogs.h"
#include "app/alert_window.h"
#include "app/form_main.h"
#include "canvas/recording_canvas.h"
#include "chart/vx_chart.h"
#include "controls/vx_controlsbar.h"
#include "mappage/map_page.h"
#include "maps/contour_map.h"
#include "maps/map_dialogs.h"
#include "model/data_series.h"
#include "model/project.h"
#include "model/status.h"
#include "model/units.h"
#include "model/well.h"
#include "report/analysis_report_pages.h"
#include "solutions/method.h"
#include "solutions/method_param.h"
#include "support/analysis_page_road.h"
#include "support/map_page_road.h"
#include "support/road_window.h"
#include "support/translations_found.h"

namespace {

const QStringList StraightLines{"Cooper & Jacob I", "Cooper & Jacob II", "Cooper & Jacob III", "Theis Recovery"};

TAnalysis *Shown(RoadWindow &road) { return road.Window().TabSheetAna->Logic().ActiveAnalysis(); }

// Answers the dialogs a choice of method opens, as a user would: the
// multi-layer editor takes its model as it stands (OK), a message box is
// read and closed. The fit's progress window closes by itself.
class TDialogAnswers {
public:
    TDialogAnswers()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Look(); });
        FTimer.start();
    }
    QStringList Seen;
    bool Active = true;

private:
    void Look()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!Active || !dialog || !dialog->isVisible() || qobject_cast<TFormFitData *>(dialog) || dialog == FLast)
            return;
        FLast = dialog;
        QAbstractButton *button = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            Seen << box->text();
            button = box->escapeButton() ? box->escapeButton() : box->defaultButton();
        } else if (auto *noFit = qobject_cast<TDlgNoFit *>(dialog)) {
            Seen << noFit->AdvPanelHeader->text();
        } else if (qobject_cast<TDlgMLParams *>(dialog)) {
            if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
                button = buttons->button(QDialogButtonBox::Ok);
        } else {
            Seen << QString::fromLatin1(dialog->metaObject()->className());
        }
        QPointer<QWidget> shown = dialog;
        QTimer::singleShot(0, dialog, [shown, button] {
            if (button)
                button->click();
            else if (auto *modal = qobject_cast<QDialog *>(shown.data()))
                modal->reject();
        });
    }

    QTimer FTimer;
    QPointer<QWidget> FLast;
};

// Numbers of a text as one mark: a method of the catalogue starts from the
// values the method before it left (as intended), so its curve and values
// differ, never what is shown.
QString Masked(QString text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?\\d[\\d.,]*([Ee][-+]?\\d+)?"));
    return text.replace(number, QStringLiteral("#"));
}

QStringList Masked(const QStringList &texts)
{
    QStringList out;
    for (const QString &text : texts)
        out << Masked(text);
    return out;
}

// What the user is given by the analysis shown, for one data set.
struct TGiven {
    QStringList Page, Table, Status, Alert, Enabled, Dialogs;
    QString Method, Note, Grid, Top, Left;
    // The assumptions of a method of the catalogue: the isotropy and the
    // penetration stay as the method before left them where the method
    // names none, as intended; what follows from them is compared only
    // where they are those of the new analysis.
    QString Assumptions;
    // The values are compared.
    bool Exact = false;

    // Field by field, so that a failure names what differs.
    void ExpectSame(const TGiven &fresh) const
    {
        const auto same = [](const QString &now, const QString &then, const char *what) {
            EXPECT_EQ(now.toStdString(), then.toStdString()) << what;
        };
        // Lists by their first difference, with the texts around it.
        const auto sameList = [](const QStringList &now, const QStringList &then, const char *what) {
            if (now == then)
                return;
            qsizetype i = 0;
            while (i < now.size() && i < then.size() && now[i] == then[i])
                ++i;
            const qsizetype from = std::max<qsizetype>(0, i - 2);
            ADD_FAILURE() << what << " differ at text " << i << ": now \""
                          << now.mid(from, 6).join(" | ").toStdString() << "\", in a new analysis \""
                          << then.mid(from, 6).join(" | ").toStdString() << "\"";
        };
        same(Method, fresh.Method, "the page's method text");
        if (Assumptions == fresh.Assumptions) {
            sameList(Table, fresh.Table, "the results table");
            sameList(Page, fresh.Page, "the report page");
            same(Grid, fresh.Grid, "the site map's grid");
        }
        same(Note, fresh.Note, "the site map's note");
        same(Status.join(" | "), fresh.Status.join(" | "), "the status lines");
        same(Alert.join(" | "), fresh.Alert.join(" | "), "the alert");
        same(Top, fresh.Top, "the time axis");
        same(Left, fresh.Left, "the drawdown axis");
        same(Enabled.join(" "), fresh.Enabled.join(" "), "the commands enabled");
        same(Dialogs.join(" | "), fresh.Dialogs.join(" | "), "the dialogs shown");
    }
};

// The drawdown of the site map's grid for the shown data set: three by
// three nodes around the pumping well at the last time measured. Values
// only where they must be equal (exact is true); else whether a map is
// drawn at all.
QString GridOf(TAnalysis &A, bool exact)
{
    auto *test = dynamic_cast<TPumptest *>(A.Test());
    TAnalysisDatalist *AL = A.ActiveList();
    if (!test || !AL || test->DischargeList()->Count() == 0)
        return QStringLiteral("no pumping test");
    const TWell *pump = test->DischargeSeries(0)->Well();
    TVec x(3), y(3);
    for (int i = 0; i < 3; ++i) {
        x[i] = pump->X() + 10.0 * (i + 1);
        y[i] = pump->Y() + 10.0 * (i + 1);
    }
    const TMtx &m = AL->Mtx();
    const double time = m.rows() > 0 ? m(m.rows() - 1, 0) : 100;
    TMtx grid;
    if (!test->GenerateDrawdownGrid(&grid, &x, &y, &A, AL, time))
        return QStringLiteral("refused");
    QStringList values;
    bool numbers = true;
    for (Eigen::Index r = 0; r < grid.rows(); ++r)
        for (Eigen::Index c = 0; c < grid.cols(); ++c) {
            numbers = numbers && std::isfinite(grid(r, c));
            values << QString::number(grid(r, c), 'g', 6);
        }
    if (!exact)
        return numbers ? QStringLiteral("drawn") : QStringLiteral("not a number");
    return values.join(' ');
}

// The parameters of every data set of A.
std::vector<double> AllValues(const TAnalysis &A)
{
    std::vector<double> out;
    for (int i = 0; i < A.Count(); ++i)
        for (int p = 0; p < A.Datalist(i)->ParamCount(); ++p)
            out.push_back(A.Datalist(i)->Param(p)->Value());
    return out;
}

// The name of the well of data set i of A.
QString WellName(const TAnalysis &A, int i)
{
    const TDatalist *series = A.Datalist(i)->Datalist();
    return series && series->Well() ? series->Well()->Name() : QString();
}

// A fit of each data set of the shown analysis, the first one active again;
// with settle, the window's queued repaints run after each.
void FitEveryDataSet(RoadWindow &road, bool settle = false)
{
    TAnalysis *A = Shown(road);
    for (int i = A->Count() - 1; i >= 0; --i) {
        ChooseDataSet(road, WellName(*A, i));
        road.Trigger("AnalysisFitData");
        EXPECT_TRUE(WaitForFitEnd(road));
        for (int k = 0; settle && k < 5; ++k) {
            QTest::qWait(5);
            road.Idle();
        }
    }
}

// The shown analysis as the user is given it, a straight line after a fit
// of each of its data sets (the first one active again). Its values are
// compared where exact is true; without exact, where the fit moved them (a
// line that cannot be fitted, Cooper & Jacob II of a single well, keeps the
// values it started from).
TGiven Given(RoadWindow &road, TDialogAnswers &dialogs, const QString &method, std::optional<bool> exact = {})
{
    TGiven g;
    TAnalysis *A = Shown(road);
    if (!A)
        return g;
    const bool line = StraightLines.contains(method);
    const qsizetype seen = dialogs.Seen.size();
    const std::vector<double> start = AllValues(*A);
    if (line)
        FitEveryDataSet(road, true);
    g.Exact = line && exact.value_or(AllValues(*A) != start);
    TAnalysisPageView *page = road.Window().TabSheetAna;
    if (!line && !A->TimeDrawdown()) {
        const TMethAssumption &as = *A->MethAssumption();
        g.Assumptions = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(int(as.AquiferType()))
                            .arg(int(as.AquiferExtent()))
                            .arg(int(as.AquiferIsotropy()))
                            .arg(int(as.Pumprate()))
                            .arg(int(as.WellPenetrating()));
    }
    g.Method = page->Logic().State().MethodHtml;
    g.Top = page->VXChartAnalysis->Chart().TopAxis().Caption();
    g.Left = page->VXChartAnalysis->Chart().LeftAxis().Caption();
    if (StatusList)
        g.Status = StatusList->Lines();
    TAlertWindow *alert = road.Window().AdvAlertWindow1;
    if (alert->isVisible())
        g.Alert = alert->Messages().Messages();
    for (QAction *action : road.Window().findChildren<QAction *>())
        if (action->objectName().startsWith(QLatin1String("Analysis")) && action->isEnabled())
            g.Enabled << action->objectName();
    g.Enabled.sort();
    g.Enabled.removeDuplicates();
    // The report page: the names of analyses differ, and a method of the
    // catalogue starts from the values before it.
    const QString name = A->Name();
    if (!A->TimeDrawdown()) {
        TRecordingCanvas table;
        A->DrawTable(table, 1000, 100, 1800);
        g.Table = g.Exact ? table.Texts() : Masked(table.Texts());
    }
    TRecordingCanvas report;
    road.Window().AnalysisReportPages().DrawAnalysisPage(A, report);
    // The chart's scale keeps the user's axis settings: a run of tick
    // labels counts as one.
    for (const QString &text : report.Texts()) {
        const QString masked = Masked(QString(text).replace(name, QStringLiteral("<analysis>")));
        if (masked != QLatin1String("#") || g.Page.isEmpty() || g.Page.last() != masked)
            g.Page << masked;
    }
    g.Note = ContourAnalysisNote(*A);
    g.Grid = GridOf(*A, g.Exact);
    for (qsizetype i = seen; i < dialogs.Seen.size(); ++i)
        g.Dialogs << dialogs.Seen[i];
    return g;
}

// What a method starts with right after its choice, before any fit: the
// parameter panels of the side bar as shown (header, and each row's caption,
// hint and kind; the texts of rows that are no parameter), and every
// parameter of every data set behind them.
struct TStart {
    QStringList Rows;
    struct TParam {
        QString Name, ShortName;
        TConvType Unit = CIllegalConvType;
        bool Visible = false, Locked = false;
        double Min = NAN, Max = NAN, Value = NAN;
        // All but the value, as one text.
        QString Row() const
        {
            return QStringLiteral("%1 (%2)%3%4%5 %6 .. %7")
                .arg(Name, ShortName,
                     Unit == CIllegalConvType ? QString() : QStringLiteral(" [%1]").arg(ConvTypeToDescription(Unit)),
                     Visible ? QString() : QStringLiteral(" hidden"),
                     Locked ? QStringLiteral(" fixed") : QString())
                .arg(Min, 0, 'g', 6)
                .arg(Max, 0, 'g', 6);
        }
    };
    // By data set.
    std::vector<std::vector<TParam>> Params;
    // The plain time view keeps the method chosen before it, unseen (no
    // parameter panel shows), to go back to: its parameters are not the
    // view's.
    bool TimeView = false;
    // The method of the catalogue the analysis holds, as the list names it.
    QString Kept;
};

TStart StartOf(RoadWindow &road)
{
    TStart start;
    auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
    for (int p = 0; bar && p < bar->Panels().Count(); ++p) {
        TVXControlsPanel *panel = bar->Panels().Items(p);
        if (!TParamPanels::IsParameterPanel(panel) || !panel->Visible())
            continue;
        QStringList rows{panel->Header()->text()};
        for (int r = 0; r < panel->CtrlRows().Count(); ++r) {
            const TVXCtrlRow *row = panel->CtrlRows().Items(r);
            if (!row->Visible())
                continue;
            QString text = QStringLiteral("%1 (%2) %3")
                               .arg(row->CtrlLabel()->text(), row->CtrlLabel()->toolTip())
                               .arg(int(row->ControlType()));
            if (row->ControlType() != TControlType::ctEditReturn)
                text += QStringLiteral(": ") + row->AsString();
            rows << text;
        }
        start.Rows << rows.join(QStringLiteral(", "));
    }
    TAnalysis *A = Shown(road);
    if (!A)
        return start;
    start.TimeView = A->TimeDrawdown();
    if (A->Method())
        start.Kept = QString(A->Method()->Name()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    for (int i = 0; i < A->Count(); ++i) {
        std::vector<TStart::TParam> params;
        for (int k = 0; k < A->Datalist(i)->ParamCount(); ++k) {
            const TMethodParam &p = *A->Datalist(i)->Param(k);
            params.push_back({p.Name(), p.ShortName(), p.ValueUnit(), p.Visible(), p.Locked(), p.MinValue(),
                              p.MaxValue(), p.Value()});
        }
        start.Params.push_back(params);
    }
    return start;
}

// The parameters whose values a method chosen after another takes from the
// one before, by index: transmissivity and storage are the aquifer's,
// whatever the method, so a method of the pumping-test catalogue keeps the
// first two (double porosity, which has no storage coefficient of its own
// place, keeps only transmissivity; the multi-layer method takes the values
// of its layer model). The two Hantush methods share their leakage as well.
// A straight line keeps a transmissivity and a storage coefficient where the
// method before held them as such. A method taken up again after the plain
// time view is the one kept there, with its values.
bool Carries(const QString &method, const QString &before, const QString &kept, size_t index,
             const TStart::TParam &held, const TStart::TParam &fresh, bool slug)
{
    if (method == kept)
        return true;
    // The recovery line gives no storage coefficient: its second value is
    // the intercept of t/t'.
    if (slug || method == QLatin1String("Multilayer") || (index == 1 && before == StraightLines[3]))
        return false;
    if (StraightLines.contains(method))
        return index < 2 && held.Name == fresh.Name && held.Unit == fresh.Unit;
    const auto hantush = [](const QString &m) { return m.startsWith(QLatin1String("Hantush")); };
    if (index == 4 && hantush(method) && hantush(before))
        return true;
    if (method == QLatin1String("Double Porosity"))
        return index == 0;
    return index < 2;
}

// A method chosen after another starts as in a new analysis: the same rows
// and parameters, each value the one it starts with there or, where it
// carries over, the one held before the choice.
void ExpectStartsFresh(const TStart &now, const TStart &held, const TStart &fresh, const QString &method,
                       const QString &before, bool slug)
{
    EXPECT_EQ(now.Rows.join(QStringLiteral(" | ")).toStdString(), fresh.Rows.join(QStringLiteral(" | ")).toStdString())
        << "the rows of the side bar";
    if (fresh.TimeView)
        return;
    ASSERT_EQ(now.Params.size(), fresh.Params.size()) << "data sets with parameters";
    const auto same = [](double a, double b) {
        return a == b || (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) <= 1e-9 * std::fabs(b);
    };
    for (size_t i = 0; i < now.Params.size(); ++i) {
        EXPECT_EQ(now.Params[i].size(), fresh.Params[i].size()) << "the parameters of data set " << i;
        for (size_t k = 0; k < now.Params[i].size() && k < fresh.Params[i].size(); ++k)
            EXPECT_EQ(now.Params[i][k].Row().toStdString(), fresh.Params[i][k].Row().toStdString())
                << "data set " << i << ", parameter " << k;
        for (size_t k = 0; k < now.Params[i].size() && k < fresh.Params[i].size(); ++k) {
            const TStart::TParam &p = now.Params[i][k];
            if (same(p.Value, fresh.Params[i][k].Value))
                continue;
            const bool carried = i < held.Params.size() && k < held.Params[i].size() &&
                                 Carries(method, before, held.TimeView ? held.Kept : QString(), k, held.Params[i][k], fresh.Params[i][k], slug) &&
                                 same(p.Value, held.Params[i][k].Value);
            EXPECT_TRUE(carried) << "data set " << i << ", " << p.Name.toStdString() << " starts at " << p.Value
                                 << ", in a new analysis at " << fresh.Params[i][k].Value;
        }
    }
}

// The first data set of the shown analysis made active by a click.
void ChooseFirstDataSet(RoadWindow &road)
{
    TAnalysis *A = Shown(road);
    ASSERT_TRUE(A && A->Count() > 0);
    const TDatalist *series = A->Datalist(0)->Datalist();
    ASSERT_TRUE(series && series->Well());
    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, series->Well()->Name()));
}

} // namespace

// Every method of the list (and the time-drawdown view) of the examples'
// tests, chosen right after every other one, gives what it gives when
// chosen in a new analysis of the same data sets.
TEST(MethodHistoryRoad, EveryMethodGivesWhatItGivesInANewAnalysisWhateverWasChosenBefore)
{
    const auto started = std::chrono::steady_clock::now();
    RoadWindow road;
    TDialogAnswers dialogs;
    int pairs = 0;
    for (const QString example : {"pumping_test_recovery.rvn", "leaky_aquifer.rvn", "slug_test.rvn"}) {
        SCOPED_TRACE(example.toStdString());
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        TAnalysisPageView *page = road.Window().TabSheetAna;
        ASSERT_NO_FATAL_FAILURE(road.Trigger("CreateAnalysis"));
        QStringList methods;
        for (int i = 0; i < page->LBMethod->count(); ++i)
            methods << page->LBMethod->item(i)->text();
        ASSERT_GT(methods.size(), 2);
        const bool slug = !methods.contains(StraightLines[0]);

        // Each method in a new analysis of its own.
        std::map<QString, TGiven> fresh;
        std::map<QString, TStart> freshStart;
        for (const QString &method : methods) {
            SCOPED_TRACE(method.toStdString());
            ASSERT_NO_FATAL_FAILURE(road.Trigger("CreateAnalysis"));
            ASSERT_NO_FATAL_FAILURE(ChooseFirstDataSet(road));
            ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, method));
            ASSERT_TRUE(WaitForFitEnd(road));
            freshStart[method] = StartOf(road);
            fresh[method] = Given(road, dialogs, method);
        }

        // One analysis going through them all, each after every other one.
        ASSERT_NO_FATAL_FAILURE(road.Trigger("CreateAnalysis"));
        ASSERT_NO_FATAL_FAILURE(ChooseFirstDataSet(road));
        for (const QString &method : methods)
            for (const QString &before : methods) {
                if (before == method)
                    continue;
                SCOPED_TRACE((method + " after " + before).toStdString());
                ++pairs;
                ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, before));
                ASSERT_TRUE(WaitForFitEnd(road));
                // A straight line is drawn to be fitted: the next method
                // comes after its result.
                if (StraightLines.contains(before))
                    FitEveryDataSet(road);
                const TStart held = StartOf(road);
                ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, method));
                ASSERT_TRUE(WaitForFitEnd(road));
                ExpectStartsFresh(StartOf(road), held, freshStart[method], method, before, slug);
                Given(road, dialogs, method, fresh[method].Exact).ExpectSame(fresh[method]);
                ASSERT_FALSE(::testing::Test::HasFatalFailure());
            }

        // A straight line keeps the method chosen before it only to go back
        // to it: a method chosen after the fitted line starts from the
        // line's values, whatever method the line kept.
        for (const QString &method : methods)
            for (const QString &kept : methods) {
                if (slug || kept == method || StraightLines.contains(kept) || StraightLines.contains(method) ||
                    kept == methods.first())
                    continue;
                SCOPED_TRACE((method + " after " + StraightLines[0] + " after " + kept).toStdString());
                ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, kept));
                ASSERT_TRUE(WaitForFitEnd(road));
                ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, StraightLines[0]));
                FitEveryDataSet(road);
                const TStart held = StartOf(road);
                ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, method));
                ASSERT_TRUE(WaitForFitEnd(road));
                ExpectStartsFresh(StartOf(road), held, freshStart[method], method, StraightLines[0], slug);
                ASSERT_FALSE(::testing::Test::HasFatalFailure());
            }
        dialogs.Active = false;
        ASSERT_NO_FATAL_FAILURE(road.CloseProject());
        dialogs.Active = true;
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::cout << pairs << " pairs of methods in " << seconds << " s\n";
}

namespace {

// The report page of the shown analysis as the window draws it.
QStringList ReportTexts(RoadWindow &road)
{
    TRecordingCanvas canvas;
    road.Window().AnalysisReportPages().DrawAnalysisPage(Shown(road), canvas);
    return canvas.Texts();
}

} // namespace

// Multilayer, then Cooper & Jacob I: the report prints the straight line's
// table with a row for OW 1, not the layers the multi-layer method keeps.
TEST(MethodHistoryRoad, TheTableOfAStraightLineAfterTheMultiLayerMethodListsItsDataSets)
{
    RoadWindow road;
    TDialogAnswers dialogs;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, "Multilayer"));
    ASSERT_TRUE(ReportTexts(road).contains("Hydr. resistance")) << "the layer table of the multi-layer method";
    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, StraightLines[0]));
    ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, "OW 1"));
    ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
    ASSERT_TRUE(WaitForFitEnd(road));
    const QStringList texts = ReportTexts(road);
    const QString all = texts.join(" | ");
    EXPECT_TRUE(texts.contains("Calculation using COOPER & JACOB")) << all.toStdString();
    EXPECT_TRUE(texts.contains("Observation Well")) << all.toStdString();
    EXPECT_TRUE(texts.contains("OW 1")) << all.toStdString();
    for (const char *layerTable : {"Layer", "Hydr. resistance", "Wells"})
        EXPECT_FALSE(texts.contains(layerTable)) << layerTable << ": " << all.toStdString();
    EXPECT_TRUE(dialogs.Seen.isEmpty()) << dialogs.Seen.join(" | ").toStdString();
}

namespace {

QWidget *SurfaceControl(RoadWindow &road, int row)
{
    return SiteMap(road).BarMap->GetTaggedPanel(MapBarPanel::Surface)->CtrlRows().Items(row)->Control();
}

} // namespace

// A straight line chosen after another method is the site map's source on
// its own terms: after a method of the pumped well's own drawdown or the
// multi-layer method it shades the drawdown its transmissivity and storage
// coefficient give; the recovery line, which gives no storage coefficient,
// says so and shades nothing.
TEST(MethodHistoryRoad, AStraightLineIsTheSiteMapsSourceOnItsOwnTerms)
{
    struct TCase {
        QString Before, Line;
        bool Shaded;
    };
    const std::vector<TCase> cases{
        {"Papadopulos & Cooper", StraightLines[0], true},
        {"Agarwal skin", StraightLines[1], true},
        {"Multilayer", StraightLines[2], true},
        {"Theis", StraightLines[3], false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.Line + " after " + c.Before).toStdString());
        RoadWindow road;
        TDialogAnswers dialogs;
        dialogs.Active = false;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        dialogs.Active = true;
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, c.Before));
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, c.Line));
        ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, "OW 1"));
        ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
        ASSERT_TRUE(WaitForFitEnd(road));
        dialogs.Active = false;
        ASSERT_NO_FATAL_FAILURE(ShowSurfacePanel(road));

        // "Data Series...": the analysis shown, with its note.
        QString method, note;
        road.AnswerNextDialog([&](QWidget *dialog) {
            method = dialog->findChild<QLabel *>(QStringLiteral("Label10"))->text();
            const auto *label = dialog->findChild<QLabel *>(QStringLiteral("LabelSourceNote"));
            note = label && label->isVisible() ? label->text() : QString();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
        });
        QTest::mouseClick(qobject_cast<QPushButton *>(SurfaceControl(road, 0)), Qt::LeftButton);
        RoadWindow::Idle();
        EXPECT_EQ(method, "Method: " + c.Line);
        EXPECT_FALSE(note.contains("pumped well only")) << note.toStdString();

        // "Color shading" ticked.
        if (!c.Shaded)
            road.AnswerNextDialog(QStringLiteral("OK"));
        auto *box = qobject_cast<QCheckBox *>(SurfaceControl(road, 2));
        ASSERT_NE(box, nullptr);
        QStyleOptionButton option;
        option.initFrom(box);
        QTest::mouseClick(box, Qt::LeftButton, {},
                          box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
        RoadWindow::Idle();
        TProject &project = *road.Frame().Project;
        ASSERT_TRUE(project.ContourMap()->ShowColors());
        EXPECT_EQ(!project.ContourMap()->Colors.empty(), c.Shaded);
        if (c.Shaded) {
            EXPECT_TRUE(note.isEmpty()) << note.toStdString();
            EXPECT_EQ(road.Dialogs().size(), 1u) << "nothing to explain";
        } else {
            EXPECT_TRUE(note.contains("no storage coefficient")) << note.toStdString();
            ASSERT_EQ(road.Dialogs().size(), 2u);
            EXPECT_TRUE(road.Dialogs()[1].Text.contains("no storage coefficient")) << road.Dialogs()[1].Text.toStdString();
        }
        for (const auto &seen : road.Dialogs())
            EXPECT_FALSE(seen.Text.contains("layer model")) << seen.Text.toStdString();
        EXPECT_TRUE(dialogs.Seen.isEmpty()) << dialogs.Seen.join(" | ").toStdString();
        road.AnswerNextDialog(QStringLiteral("No"));
    }
}

// A straight line chosen after a fitted method keeps its transmissivity and
// storage coefficient, in the line's own rows, whatever language the window
// speaks (the storage coefficient is known by its name, which is shown
// translated).
TEST(MethodHistoryRoad, AStraightLineKeepsTheFittedStorageCoefficientInEveryLanguage)
{
    TTranslationsFound translations;
    for (const QString language : {"de", "en"}) {
        SCOPED_TRACE(language.toStdString());
        RoadWindow road;
        TDialogAnswers dialogs;
        dialogs.Active = false;
        bool switched = false;
        for (QAction *item : road.Window().Language1->actions())
            if (item->data().toString() == language) {
                item->trigger();
                road.Idle();
                switched = true;
            }
        ASSERT_TRUE(switched);
        ASSERT_NO_FATAL_FAILURE(road.OpenExample("pumping_test_recovery.rvn"));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        dialogs.Active = true;
        QListWidget *list = road.Window().TabSheetAna->LBMethod;
        // Theis, the first method of the list after the plain time view;
        // the first straight line, four entries from the end.
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, list->item(1)->text()));
        ASSERT_NO_FATAL_FAILURE(ChooseDataSet(road, "OW 1"));
        ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
        ASSERT_TRUE(WaitForFitEnd(road));
        const std::vector<double> fitted = Values(Shown(road));
        ASSERT_GE(fitted.size(), 2u);
        ASSERT_NE(fitted[1], 0.0001) << "the fit moved the storage coefficient";
        ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, list->item(list->count() - 4)->text()));
        const std::vector<double> line = Values(Shown(road));
        ASSERT_EQ(line.size(), 2u);
        EXPECT_EQ(line[0], fitted[0]);
        EXPECT_EQ(line[1], fitted[1]);
        EXPECT_EQ(Shown(road)->ActiveList()->Param(1)->ShortName(), QStringLiteral("S"));
        dialogs.Active = false;
        road.AnswerNextDialog([](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            ASSERT_TRUE(box && box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
        ASSERT_NO_FATAL_FAILURE(road.Trigger("FileClose"));
    }
}
