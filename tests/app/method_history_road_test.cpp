// What an analysis gives never depends on the method chosen before it: a
// straight line keeps the method of the catalogue chosen before it only to
// go back to it. Every method of the list, chosen right after every other
// one, gives what it gives when chosen in a new analysis of the same data
// set: the report page, the results table, the site map's note and grid,
// the status lines and the alert, the axis captions and the commands, and
// the rows and start values of its parameters.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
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
#include "model/well.h"
#include "report/analysis_report_pages.h"
#include "support/analysis_page_road.h"
#include "support/road_window.h"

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
    if (line) {
        for (int i = A->Count() - 1; i >= 0; --i) {
            ChooseDataSet(road, WellName(*A, i));
            road.Trigger("AnalysisFitData");
            EXPECT_TRUE(WaitForFitEnd(road));
            for (int k = 0; k < 5; ++k) {
                QTest::qWait(5);
                road.Idle();
            }
        }
    }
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

// What a method starts with, for every data set of the shown analysis: the
// rows of the parameters shown, and the values of all parameters by short
// name.
struct TStart {
    QStringList Rows;
    std::vector<std::map<QString, double>> Values;
};

TStart StartOf(RoadWindow &road)
{
    TStart start;
    TAnalysis *A = Shown(road);
    if (!A)
        return start;
    for (int i = 0; i < A->Count(); ++i) {
        QStringList rows;
        std::map<QString, double> values;
        for (int p = 0; p < A->Datalist(i)->ParamCount(); ++p) {
            const TMethodParam *param = A->Datalist(i)->Param(p);
            if (param->Visible())
                rows << param->Name();
            values[param->ShortName()] = param->Value();
        }
        start.Rows << rows.join(QStringLiteral(", "));
        start.Values.push_back(values);
    }
    return start;
}

// A method chosen after others starts as in a new analysis: the same rows,
// and each value the one it starts with there, or the one the same
// parameter held before the choice (transmissivity and storage stay from
// method to method, and so does the leakage of the two Hantush methods).
void ExpectStartsFresh(const TStart &now, const TStart &held, const TStart &fresh)
{
    EXPECT_EQ(now.Rows.join(QStringLiteral(" | ")).toStdString(), fresh.Rows.join(QStringLiteral(" | ")).toStdString())
        << "the rows of the parameters";
    const auto same = [](double a, double b) { return a == b || std::fabs(a - b) <= 1e-9 * std::fabs(b); };
    for (size_t i = 0; i < now.Values.size() && i < fresh.Values.size(); ++i)
        for (const auto &[name, value] : now.Values[i]) {
            const auto started = fresh.Values[i].find(name);
            const bool asFresh = started != fresh.Values[i].end() && same(value, started->second);
            bool asHeld = false;
            if (i < held.Values.size())
                if (const auto before = held.Values[i].find(name); before != held.Values[i].end())
                    asHeld = same(value, before->second);
            EXPECT_TRUE(asFresh || asHeld)
                << "data set " << i << ", " << name.toStdString() << " starts at " << value << ", in a new analysis at "
                << (started != fresh.Values[i].end() ? started->second : NAN) << ", held before "
                << (i < held.Values.size() && held.Values[i].count(name) ? held.Values[i].at(name) : NAN);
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
                const TStart held = StartOf(road);
                ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, method));
                ASSERT_TRUE(WaitForFitEnd(road));
                ExpectStartsFresh(StartOf(road), held, freshStart[method]);
                Given(road, dialogs, method, fresh[method].Exact).ExpectSame(fresh[method]);
                ASSERT_FALSE(::testing::Test::HasFatalFailure());
            }

        // A straight line keeps the method before it only to go back to
        // it: a method chosen after the line (fitted) starts from the
        // line's values, whatever method the line kept.
        for (const QString &method : methods)
            for (const QString &kept : methods) {
                if (kept == method || StraightLines.contains(kept) || StraightLines.contains(method))
                    continue;
                SCOPED_TRACE((method + " after " + StraightLines[0] + " after " + kept).toStdString());
                ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, kept));
                ASSERT_TRUE(WaitForFitEnd(road));
                ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, StraightLines[0]));
                ASSERT_TRUE(WaitForFitEnd(road));
                ASSERT_NO_FATAL_FAILURE(road.Trigger("AnalysisFitData"));
                ASSERT_TRUE(WaitForFitEnd(road));
                const TStart held = StartOf(road);
                ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, method));
                ASSERT_TRUE(WaitForFitEnd(road));
                ExpectStartsFresh(StartOf(road), held, freshStart[method]);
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

TMapPageView &SiteMap(RoadWindow &road) { return *road.Find<TMapPageView>(QStringLiteral("TabSheetSiteplan")); }

// The site map with its "Groundwater surface" panel unfolded.
void ShowSurfacePanel(RoadWindow &road)
{
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Siteplan));
    TVXControlsPanel *surface = SiteMap(road).BarMap->GetTaggedPanel(MapBarPanel::Surface);
    if (!surface->Expanded())
        QTest::mouseClick(surface->Header(), Qt::LeftButton);
    RoadWindow::Idle();
    ASSERT_TRUE(surface->Expanded());
}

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
