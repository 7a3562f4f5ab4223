// Every chart of every page of every example (each slug analysis under
// each of its methods), and charts of edge data typed in as a user types
// it, read back as the running window paints them, in English and in
// German with the decimal comma: every data marker stands whole inside its
// plot, every data line lies inside it and not along a frame that hides it
// (the frame at an axis's 0 aside), no two numbers of an axis touch or read
// alike ("0 0 0 1"), and every number of an axis reads as the value of the
// tick it stands at ("3" for 0.3 is wrong).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/analysis.h"
#include "analysis/step_analyses.h"
#include "analysispage/analysis_chart_view.h"
#include "analysis/test_obj.h"
#include "analysispage/analysis_page.h"
#include "analysispage/fit_dialogs.h"
#include "app/language.h"
#include "chart/vx_chart.h"
#include "controls/data_grid.h"
#include "controls/vx_chart_view.h"
#include "controls/vx_controlsbar.h"
#include "controls/vx_paintbox.h"
#include "model/format_float.h"
#include "model/project.h"
#include "datapages/discharge_page.h"
#include "datapages/lugeon_page.h"
#include "datapages/waterlevel_page.h"
#include "support/analysis_page_road.h"
#include "support/grid_typing.h"
#include "support/chart_read_back.h"
#include "support/road_window.h"

namespace {

// The value an axis's number reads in the program's number format, and
// how far its digits may round the value of its tick; false for a text
// that is no number.
bool LabelValue(const QString &text, double &value, double &rounding)
{
    const TFormatSettings format = FormatSettings();
    QString t = text.trimmed();
    t.remove(format.ThousandSeparator);
    t.replace(format.DecimalSeparator, u'.');
    bool number = false;
    value = QLocale::c().toDouble(t, &number);
    if (!number)
        return false;
    const qsizetype e = t.indexOf(QRegularExpression(QStringLiteral("[eE]")));
    const QString mantissa = e < 0 ? t : t.left(e);
    const int exponent = e < 0 ? 0 : t.mid(e + 1).toInt();
    const qsizetype dot = mantissa.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(mantissa.size() - dot - 1);
    rounding = 0.5 * std::pow(10.0, exponent - decimals);
    return true;
}

bool IsNumber(const QString &text)
{
    double value = 0, rounding = 0;
    return LabelValue(text, value, rounding);
}

// An axis as the chart draws it: where on the screen its minimum and its
// maximum lie (x of a horizontal axis, y of a vertical one) and the plot
// it runs along.
struct TAxisSeen {
    const char *Name;
    const TVXAxis *Axis;
    bool Horizontal;
    QRect Plot;
    int AtMin, AtMax;
    const TVXAxis *Top; // the chart's top axis, whose numbers stand above the plot
};

QList<TAxisSeen> AxesSeen(TVXChart &chart)
{
    QList<TAxisSeen> axes;
    const auto rect = [&chart](const TVXVertAxis &v) {
        QPoint a, b;
        chart.GetPlotRect(&v, a, b);
        return QRect(a, b).normalized();
    };
    QList<std::pair<const char *, const TVXVertAxis *>> verticals{{"left axis", &chart.LeftAxis()}};
    if (chart.QDiagram() && chart.QAxis().Visible())
        verticals.push_back({"discharge axis", &chart.QAxis()});
    QList<std::pair<const char *, const TVXHorzAxis *>> horizontals;
    if (chart.TopAxis().Visible())
        horizontals.push_back({"top axis", &chart.TopAxis()});
    if (chart.BottomAxis().Visible())
        horizontals.push_back({"bottom axis", &chart.BottomAxis()});
    if (horizontals.isEmpty())
        return axes;
    const TVXHorzAxis &horz = *horizontals.constFirst().second;
    QRect plots;
    for (const auto &[name, v] : verticals) {
        if (!v->Visible())
            continue;
        bool a = false, b = false;
        const int from = chart.GetScreenPoint(horz.Min(), v->Min(), horz, *v, a).y();
        const int to = chart.GetScreenPoint(horz.Min(), v->Max(), horz, *v, b).y();
        if (a && b)
            axes.push_back({name, v, false, rect(*v), from, to, &chart.TopAxis()});
        plots |= rect(*v);
    }
    const TVXVertAxis &left = chart.LeftAxis();
    for (const auto &[name, h] : horizontals) {
        bool a = false, b = false;
        const int from = chart.GetScreenPoint(h->Min(), left.Min(), *h, left, a).x();
        const int to = chart.GetScreenPoint(h->Max(), left.Min(), *h, left, b).x();
        if (a && b)
            axes.push_back({name, h, true, plots, from, to, &chart.TopAxis()});
    }
    return axes;
}

// Whether the number drawn in box reads as the value of the axis at its
// middle (the tick it stands at), within two pixels and the rounding of
// its digits. Labels of no axis leave it empty.
QString WrongLabel(const QList<TAxisSeen> &axes, const QRect &box, const QString &text)
{
    double read = 0, rounding = 0;
    if (!LabelValue(text, read, rounding))
        return {};
    for (const TAxisSeen &a : axes) {
        const int lo = std::min(a.AtMin, a.AtMax), hi = std::max(a.AtMin, a.AtMax);
        if (hi - lo < 2)
            continue;
        double at = 0;
        if (a.Horizontal) {
            const bool above = box.bottom() < a.Plot.top(), below = box.top() > a.Plot.bottom();
            at = box.left() + box.width() / 2.0;
            if (!(a.Axis == a.Top ? above : below) || at < lo - 2 || at > hi + 2)
                continue;
        } else {
            at = box.top() + box.height() / 2.0;
            const bool beside = box.right() < a.Plot.left() || box.left() > a.Plot.right();
            if (!beside || at < lo - 2 || at > hi + 2 || box.bottom() > a.Plot.bottom() + box.height())
                continue;
        }
        const TVXAxis &axis = *a.Axis;
        const double f = (at - a.AtMin) / double(a.AtMax - a.AtMin);
        const double px = 2.0 / (hi - lo);
        double value = 0, slack = 0;
        if (axis.Log()) {
            const double l0 = std::log10(axis.Min()), l1 = std::log10(axis.Max());
            value = std::pow(10.0, l0 + f * (l1 - l0));
            slack = value * (std::pow(10.0, px * (l1 - l0)) - 1);
        } else {
            value = axis.Min() + f * (axis.Max() - axis.Min());
            slack = px * (axis.Max() - axis.Min());
        }
        if (std::abs(read - value) > slack + rounding)
            return QStringLiteral("the %1's number \"%2\" stands at %3").arg(QLatin1String(a.Name), text).arg(value);
        return {};
    }
    return {};
}

QString Where(const QRect &r)
{
    return QStringLiteral("(%1, %2) to (%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// Whether step is 1, 2, 2.5, 4 or 5 × 10ⁿ.
bool RoundStep(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return false;
    const double m = step / std::pow(10.0, std::floor(std::log10(step)));
    for (const double r : {1.0, 2.0, 2.5, 4.0, 5.0, 10.0})
        if (std::abs(m - r) < 1e-6 * r)
            return true;
    return false;
}

// The axes whose limits the program chose (both automatic) and that do not
// read round ticks: ticks a round step apart, 0 among them where the range
// holds 0. A logarithmic axis has its ticks at the decades whatever its
// limits; an axis whose numbers the page writes itself (the Lugeon steps)
// reads no values.
QStringList RoundTickFaults(const QList<TAxisSeen> &axes)
{
    QStringList faults;
    for (const TAxisSeen &a : axes) {
        const TVXAxis &axis = *a.Axis;
        const auto *vertical = dynamic_cast<const TVXVertAxis *>(&axis);
        if (axis.Log() || !axis.MinAuto() || !axis.MaxAuto() || (vertical && vertical->OnGetDepthString()))
            continue;
        const double step = (axis.Max() - axis.Min()) / axis.DrawnSegmentCount();
        const double toZero = -axis.Min() / step;
        const bool zeroInside = axis.Min() < 0 && axis.Max() > 0;
        if (!RoundStep(step) || (zeroInside && std::abs(toZero - std::nearbyint(toZero)) > 1e-6))
            faults << QStringLiteral("the %1 runs %2 … %3 in %4 steps of %5: its ticks do not read round values%6")
                          .arg(QLatin1String(a.Name))
                          .arg(axis.Min())
                          .arg(axis.Max())
                          .arg(axis.DrawnSegmentCount())
                          .arg(step)
                          .arg(zeroInside ? QStringLiteral(" with 0 among them") : QString());
    }
    return faults;
}

// The axes whose limits the program chose that run a step beyond their
// data: the axis ends at the first round tick beyond the largest value with
// its room (a twentieth of the axis, a marker's radius), so the data reach
// past the tick before its end, or within that room of it (2.6 m on 0 … 3,
// not on 0 … 5). The data are what a data page drew inside its plot: the
// centres of its markers, the far edges of its bars.
QStringList SpareStepFaults(TVXChart &chart, const QList<TReadBackCanvas::TShape> &shapes,
                            const QList<TAxisSeen> &axes)
{
    QStringList faults;
    const TVXVertAxis &left = chart.LeftAxis();
    const TVXHorzAxis &horz =
        chart.TopAxis().Visible() ? static_cast<const TVXHorzAxis &>(chart.TopAxis()) : chart.BottomAxis();
    for (const TAxisSeen &a : axes) {
        const TVXAxis &axis = *a.Axis;
        const bool vertical = &axis == &left;
        const auto *depth = dynamic_cast<const TVXVertAxis *>(&axis);
        if ((!vertical && &axis != &horz) || axis.Log() || !axis.MinAuto() || !axis.MaxAuto() || !(axis.Max() > 0) ||
            axis.DrawnSegmentCount() < 2 || (depth && depth->OnGetDepthString()))
            continue;
        bool valid = false;
        const auto at = [&](double v) {
            return vertical ? chart.GetScreenPoint(horz.Min(), v, horz, left, valid).y()
                            : chart.GetScreenPoint(v, left.Min(), horz, left, valid).x();
        };
        const int start = at(std::max(axis.Min(), 0.0)), end = at(axis.Max());
        const int toward = end >= start ? 1 : -1;
        const auto along = [&](int p) { return (p - start) * toward; };
        int farthest = std::numeric_limits<int>::min(), radius = 0;
        for (const TReadBackCanvas::TShape &s : shapes) {
            if (!s.Clip)
                continue;
            const bool marker = s.Box.width() <= 40 && s.Box.height() <= 40;
            const QPoint c = s.Box.center();
            if (marker) {
                farthest = std::max(farthest, along(vertical ? c.y() : c.x()));
                radius = std::max(radius, s.Box.width() / 2 + 1);
            } else {
                farthest = std::max({farthest, along(vertical ? s.Box.top() : s.Box.left()),
                                     along(vertical ? s.Box.bottom() : s.Box.right())});
            }
        }
        // Only data that reach beyond 0 along the axis tell where it ends.
        if (farthest <= 0)
            continue;
        const double step = (axis.Max() - axis.Min()) / axis.DrawnSegmentCount();
        const int lastButOne = along(at(axis.Max() - step)), length = std::abs(end - start);
        if (lastButOne - farthest > length / 20 + radius + 2)
            faults << QStringLiteral("the %1 runs to %2 in steps of %3, a step beyond its data: they end %4 px "
                                     "before the tick at %5")
                          .arg(QLatin1String(a.Name))
                          .arg(axis.Max())
                          .arg(step)
                          .arg(lastButOne - farthest)
                          .arg(axis.Max() - step);
    }
    return faults;
}

// What is wrong with the chart of view as the window paints it now. With
// dataLines the markers and lines drawn in the plot are the page's data
// (the data pages) and are checked; on an analysis graph the curves run on
// beyond the plot by design and are cut at its frame: each is drawn under
// a clip inside the plot. Every marker stands whole, also those at an
// axis's 0: the limits leave room for them, or the marker is drawn across
// the frame. With roundTicks every axis whose limits the program chose
// reads round ticks, 0 among them where its range holds 0, and with
// spareSteps too on a data page ends at the first tick beyond its data.
QStringList ChartFaults(TVXChartView *view, bool dataLines, bool roundTicks = true, bool spareSteps = true)
{
    TVXChart &chart = view->Chart();
    TChartReadBack drawn(view);
    TReadBackCanvas &canvas = drawn.Canvas;
    if (const QString shots = qEnvironmentVariable("RAVELIN_SHOTS_DIR"); !shots.isEmpty()) {
        static int n = 0;
        drawn.Pixmap.save(QStringLiteral("%1/sweep_%2.png").arg(shots).arg(++n));
    }

    QStringList faults;
    // Where the axes' 0 is drawn: an axis starting at 0 (time 0, no
    // drawdown, no rate) has its 0 on a frame, and the values at its start
    // (within a marker of 0) stand on that frame, as the axis's own 0 does.
    const TVXVertAxis &left = chart.LeftAxis();
    const TVXHorzAxis &horz = chart.TopAxis().Visible() ? static_cast<const TVXHorzAxis &>(chart.TopAxis())
                                                          : chart.BottomAxis();
    bool valid = false;
    const int zeroY = left.Min() == 0 ? chart.GetScreenPoint(horz.Min(), 0, horz, left, valid).y() : -100000;
    const int zeroX = horz.Min() == 0 ? chart.GetScreenPoint(0, left.Min(), horz, left, valid).x() : -100000;
    const auto near = [](int v, int edge, int reach = 1) { return std::abs(v - edge) <= reach; };
    // The curves of an analysis run on beyond the plot by design, cut at
    // its frame.
    if (!dataLines) {
        QPoint topLeft, bottomRight;
        chart.GetPlotRect(&left, topLeft, bottomRight);
        const QRect plot = QRect(topLeft, bottomRight).normalized().adjusted(-1, -1, 1, 1);
        for (const TReadBackCanvas::TShape &l : canvas.Lines)
            if (l.Clip && !plot.contains(*l.Clip))
                faults << QStringLiteral("a line %1 is cut at %2, not at the plot %3")
                              .arg(Where(l.Box), Where(*l.Clip), Where(plot));
        canvas.Lines.clear();
    }
    for (const TReadBackCanvas::TShape &s : canvas.Shapes) {
        if (!s.Clip || s.Clip->contains(s.Box))
            continue;
        faults << QStringLiteral("a marker %1 is cut at %2").arg(Where(s.Box), Where(*s.Clip));
    }
    for (const TReadBackCanvas::TShape &l : canvas.Lines) {
        if (!l.Clip)
            continue;
        const QRect plot = *l.Clip;
        const QPoint a = l.Box.topLeft(), b = l.Box.bottomRight();
        if (!plot.adjusted(-1, -1, 1, 1).contains(a) || !plot.adjusted(-1, -1, 1, 1).contains(b)) {
            faults << QStringLiteral("a line %1 runs outside the plot %2").arg(Where(l.Box), Where(plot));
            continue;
        }
        const bool along = std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) > 3;
        if (along && a.y() == b.y() && (near(a.y(), plot.top()) || near(a.y(), plot.bottom())) && !near(a.y(), zeroY))
            faults << QStringLiteral("a line %1 lies on the frame of the plot %2").arg(Where(l.Box), Where(plot));
        if (along && a.x() == b.x() && (near(a.x(), plot.left()) || near(a.x(), plot.right())) && !near(a.x(), zeroX))
            faults << QStringLiteral("a line %1 lies on the frame of the plot %2").arg(Where(l.Box), Where(plot));
    }
    // The axes' numbers: drawn outside the plot; those of one axis share
    // their top (a horizontal axis) or their right or left edge (a vertical
    // axis).
    QList<TReadBackCanvas::TShape> numbers;
    const QList<TAxisSeen> axes = AxesSeen(chart);
    if (roundTicks)
        faults << RoundTickFaults(axes);
    // An analysis graph draws more than its data (curves, a fit line).
    if (roundTicks && dataLines && spareSteps)
        faults << SpareStepFaults(chart, canvas.Shapes, axes);
    for (const TReadBackCanvas::TShape &t : canvas.Texts)
        if (!t.Clip && IsNumber(t.Text)) {
            numbers << t;
            if (const QString wrong = WrongLabel(axes, t.Box, t.Text); !wrong.isEmpty())
                faults << wrong;
        }
    for (qsizetype i = 0; i < numbers.size(); ++i)
        for (qsizetype j = i + 1; j < numbers.size(); ++j) {
            const TReadBackCanvas::TShape &p = numbers[i], &q = numbers[j];
            if (p.Box.intersects(q.Box))
                faults << QStringLiteral("the labels \"%1\" and \"%2\" touch").arg(p.Text, q.Text);
            const bool oneAxis =
                p.Box.top() == q.Box.top() || p.Box.right() == q.Box.right() || p.Box.left() == q.Box.left();
            if (oneAxis && p.Text == q.Text && p.Box != q.Box)
                faults << QStringLiteral("two labels read \"%1\"").arg(p.Text);
        }
    faults.removeDuplicates();
    return faults;
}

// Every chart the page shows now.
void ExpectWholeCharts(QWidget *page, const QString &where, bool dataLines = true, bool roundTicks = true,
                       bool spareSteps = true)
{
    RoadWindow::Idle();
    int charts = 0;
    for (QAbstractScrollArea *area : page->findChildren<QAbstractScrollArea *>()) {
        auto *view = dynamic_cast<TVXChartView *>(area);
        if (!view || !view->isVisibleTo(page) || view->PaintBox()->width() <= 0)
            continue;
        ++charts;
        const QStringList faults = ChartFaults(view, dataLines, roundTicks, spareSteps);
        EXPECT_TRUE(faults.isEmpty()) << where.toStdString() << ", " << view->objectName().toStdString() << ":\n  "
                                      << faults.mid(0, 8).join(QStringLiteral("\n  ")).toStdString();
    }
    EXPECT_GT(charts, 0) << where.toStdString() << " shows no chart";
}

void ClickRow(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    RoadWindow::Idle();
}

// The analyses of the project in the navigation tree.
QList<QTreeWidgetItem *> Analyses(QTreeWidget *tree, const TProject &project)
{
    QSet<QString> names;
    for (int i = 0; i < project.Count(); ++i)
        if (const TMRVObjectlist *list = project.Test(i)->AnalysisList())
            for (int k = 0; k < list->Count(); ++k)
                if (const auto *A = dynamic_cast<const TAnalysis *>(list->Items(k)))
                    names << A->Name();
    QList<QTreeWidgetItem *> found;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (names.contains((*it)->text(0)))
            found << *it;
    return found;
}

void PasteRows(TDataGrid *grid, const QString &rows)
{
    QApplication::clipboard()->setText(rows);
    ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
    grid->SetCurrent(1, 1);
    ASSERT_NO_FATAL_FAILURE(PressKey(Qt::Key_V, Qt::ControlModifier));
    RoadWindow::Idle();
}

} // namespace

// English, and German on a system whose numbers take the decimal comma.
class ChartSweepRoad : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        Languages().SetFolders({QStringLiteral(RAVELIN_QM_DIR)});
        Saved = FormatSettings();
        const QString language = QString::fromLatin1(GetParam());
        ASSERT_TRUE(Languages().Switch(language));
        if (language == QLatin1String("de"))
            SetFormatSettings({u',', u'.'});
    }
    void TearDown() override
    {
        SetFormatSettings(Saved);
        Languages().Switch(QStringLiteral("en"));
        Languages().SetFolders({});
    }
    TFormatSettings Saved;
};

TEST_P(ChartSweepRoad, EveryChartOfEveryExampleHoldsItsData)
{
    for (const QString &example : RoadWindow::ExampleFiles()) {
        SCOPED_TRACE(example.toStdString());
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(example));
        TFormMain &form = road.Window();
        QTabBar *tabs = form.PageControlMain->tabBar();
        const auto shown = [&](TMainPage page) { return tabs->isTabVisible(static_cast<int>(page)); };
        if (shown(TMainPage::WL)) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
            QListWidget *list = form.PageWL->LBWaterlevels;
            for (int row = 0; row < list->count(); ++row) {
                ClickRow(list, row);
                ExpectWholeCharts(form.PageWL, QStringLiteral("water levels of ") + list->item(row)->text());
            }
        }
        if (shown(TMainPage::Discharge)) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
            QListWidget *list = form.PageDischarge->LBDischargeWells;
            QComboBox *kind = form.PageDischarge->ComboDischargeDataType;
            for (int row = 0; row < list->count(); ++row) {
                ClickRow(list, row);
                for (int k = 0; k < kind->count(); ++k) {
                    kind->setCurrentIndex(k);
                    RoadWindow::Idle();
                    ExpectWholeCharts(form.PageDischarge,
                                      QStringLiteral("discharge of %1, %2").arg(list->item(row)->text(), kind->itemText(k)),
                                      true);
                }
                kind->setCurrentIndex(0);
            }
        }
        if (shown(TMainPage::WDTest)) {
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WDTest));
            ExpectWholeCharts(form.PageWDTest, QStringLiteral("Lugeon data"));
        }
        if (shown(TMainPage::Ana)) {
            QTreeWidget *tree = road.Find<QTreeWidget>(QStringLiteral("LVNav"));
            ASSERT_NE(tree, nullptr);
            const QList<QTreeWidgetItem *> analyses = Analyses(tree, *road.Frame().Project);
            for (QTreeWidgetItem *item : analyses) {
                const QString name = item->text(0);
                tree->scrollToItem(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
                RoadWindow::Idle();
                if (!shown(TMainPage::Ana))
                    continue;
                ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
                ExpectWholeCharts(form.TabSheetAna, QStringLiteral("analysis ") + name, false);
                // A slug test's few methods, each as the user chooses it
                // and with the axes it sets.
                const TAnalysis *A = form.TabSheetAna->Logic().ActiveAnalysis();
                if (!A || !A->Test() || !A->Test()->IsSlugtest())
                    continue;
                QStringList methods;
                if (!form.TabSheetAna->LBMethod->isVisible())
                    QTest::mouseClick(form.TabSheetAna->LblAnalysisMethod, Qt::LeftButton);
                for (int m = 0; m < form.TabSheetAna->LBMethod->count(); ++m)
                    methods << form.TabSheetAna->LBMethod->item(m)->text();
                EXPECT_GT(methods.size(), 1);
                for (const QString &method : methods) {
                    // A method that cannot fit these data says so: closed.
                    std::function<void(QWidget *)> noFit = [&](QWidget *dialog) {
                        if (auto *shown = qobject_cast<TDlgNoFit *>(dialog))
                            shown->reject();
                        else
                            road.AnswerNextDialog(noFit);
                    };
                    road.AnswerNextDialog(noFit);
                    ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, method));
                    ASSERT_TRUE(WaitForFitEnd(road));
                    road.DropPendingAnswers();
                    ExpectWholeCharts(form.TabSheetAna, QStringLiteral("analysis %1 by %2").arg(name, method), false);
                }
            }
        }
    }
}

namespace {

// Every "Logarithm" box of the analysis bar's axis panels shown now.
QList<QAbstractButton *> LogarithmBoxes(RoadWindow &road)
{
    QList<QAbstractButton *> boxes;
    auto *bar = road.Find<TVXControlsbar>(QStringLiteral("BarAnalysis"));
    if (!bar)
        return boxes;
    const QString caption = QCoreApplication::translate("TAnalysisBar", "Logarithm");
    for (int p = 0; p < bar->Panels().Count(); ++p) {
        TVXControlsPanel *panel = bar->Panels().Items(p);
        if (!panel->Visible())
            continue;
        for (int r = 0; r < panel->CtrlRows().Count(); ++r)
            if (TVXCtrlRow *row = panel->CtrlRows().Items(r); row->Visible() && row->CtrlLabel()->text().startsWith(caption))
                if (auto *box = qobject_cast<QAbstractButton *>(row->Control()))
                    boxes << box;
    }
    return boxes;
}

} // namespace

// Edge data typed into the leaky example's first series and its pumping
// well's rate: drawdowns all below 0 (above the static level), of both
// signs (a logger's levels from -1 to 0.3), constant, a single point, a
// logger series of a million levels above the static level; a single
// step, a constant rate. Each shown on the water-level page and on the
// analysis page with its axes linear and logarithmic, as the user sets them
// in the analysis bar.
TEST_P(ChartSweepRoad, ChartsOfEdgeDataHoldTheirData)
{
    RoadWindow road;
    ASSERT_NO_FATAL_FAILURE(road.OpenExample(QStringLiteral("leaky_aquifer.rvn")));
    TFormMain &form = road.Window();
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
    QListWidget *wells = form.PageWL->LBWaterlevels;
    ASSERT_GT(wells->count(), 0);
    ClickRow(wells, 0);
    TDataGrid *grid = form.PageWL->GridWaterlevels;

    struct Case {
        const char *What;
        QString Rows;
    };
    constexpr int million = 1000000;
    QString many;
    many.reserve(million * 22);
    for (int i = 0; i < million; ++i)
        many += QString::number(0.001 * (i + 1), 'f', 3) + u'\t' +
                QString::number(-0.05 - 0.3 * std::log10(i + 1.0), 'f', 4) + u'\n';
    const Case cases[] = {
        {"two points", QStringLiteral("0.5\t-0.12\n1\t-0.02\n")},
        {"levels all above the static level", QStringLiteral("1\t-1\n10\t-0.8\n100\t-0.55\n800\t-0.3\n")},
        {"levels of both signs", QStringLiteral("0.5\t-1\n2\t-0.74\n10\t-0.48\n60\t-0.22\n300\t0.04\n800\t0.3\n")},
        {"a constant level", QStringLiteral("1\t0.3\n2\t0.3\n5\t0.3\n10\t0.3\n")},
        {"a single point", QStringLiteral("3\t0.7\n")},
        {"a million levels", many},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.What);
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::WL));
        // The grid emptied first: its rows replaced by the case's.
        ASSERT_NO_FATAL_FAILURE(FocusOn(grid));
        form.PageWL->DeleteAll();
        RoadWindow::Idle();
        ASSERT_NO_FATAL_FAILURE(PasteRows(grid, k.Rows));
        ExpectWholeCharts(form.PageWL, QStringLiteral("water levels"));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        ExpectWholeCharts(form.TabSheetAna, QStringLiteral("analysis"), false);
        // Each axis turned to the other scale, then back.
        for (QAbstractButton *box : LogarithmBoxes(road)) {
            const QString scale = box->isChecked() ? QStringLiteral("linear") : QStringLiteral("logarithmic");
            box->click();
            RoadWindow::Idle();
            ExpectWholeCharts(form.TabSheetAna, QStringLiteral("analysis with an axis made ") + scale, false);
            box->click();
            RoadWindow::Idle();
        }
        ExpectWholeCharts(form.TabSheetAna, QStringLiteral("analysis with its axes as before"), false);
    }

    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Discharge));
    TDischargePage *page = form.PageDischarge;
    ClickRow(page->LBDischargeWells, 0);
    page->RBVariableRate->click();
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(FocusOn(page->GridDischarge));
    page->DeleteAll();
    RoadWindow::Idle();
    ASSERT_NO_FATAL_FAILURE(PasteRows(page->GridDischarge, QStringLiteral("0\t20\n")));
    ExpectWholeCharts(page, QStringLiteral("a single step"));
    page->RBConstantRate->click();
    RoadWindow::Idle();
    page->EditConstantRate->setFocus();
    page->EditConstantRate->selectAll();
    QTest::keyClicks(page->EditConstantRate, QStringLiteral("30"));
    QTest::keyClick(page->EditConstantRate, Qt::Key_Return);
    RoadWindow::Idle();
    ExpectWholeCharts(page, QStringLiteral("a constant rate"));
    ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
    ExpectWholeCharts(form.TabSheetAna, QStringLiteral("analysis of a constant rate"), false);
}

namespace {

// What is wrong with the axes and curves of the analysis chart shown: a
// linear axis reaching before 0 when its values start at 0 by more than one
// tick, or with ticks that do not read round values (0 a tick, a round
// step), a fitted straight
// line drawn before time 0, a step analysis's axes that do not run from
// 0 in round steps, a fitted curve thinner than the analysis's curves or
// hidden under the markers.
QStringList AnalysisAxisFaults(RoadWindow &road, bool steps)
{
    QStringList faults;
    TAnalysisChartView *view = road.Window().TabSheetAna->VXChartAnalysis;
    TVXChart &chart = view->Chart();
    const TAnalysis *A = road.Window().TabSheetAna->Logic().ActiveAnalysis();
    if (!A)
        return {QStringLiteral("no analysis")};
    for (const auto &[name, axis] : {std::pair<const char *, const TVXAxis *>{"time axis", &chart.TopAxis()},
                                     std::pair<const char *, const TVXAxis *>{"drawdown axis", &chart.LeftAxis()}}) {
        if (axis->Log())
            continue;
        const double span = axis->Max() - axis->Min();
        const QString limits = QStringLiteral("%1 … %2").arg(axis->Min()).arg(axis->Max());
        if (steps) {
            if (axis->Min() != 0)
                faults << QStringLiteral("the %1 starts at %2").arg(QLatin1String(name)).arg(axis->Min());
            if (!RoundStep(span / axis->DrawnSegmentCount()))
                faults << QStringLiteral("the %1 runs %2 in steps of %3")
                              .arg(QLatin1String(name), limits)
                              .arg(span / axis->DrawnSegmentCount());
        } else if (axis->Min() < 0 && axis->Max() > 0 && -axis->Min() < axis->Max()) {
            const double step = span / axis->DrawnSegmentCount();
            const double ticksBefore = -axis->Min() / step;
            if (!RoundStep(step) || std::abs(ticksBefore - std::round(ticksBefore)) > 1e-6 || ticksBefore > 1 + 1e-6)
                faults << QStringLiteral("the %1 runs %2 in steps of %3: its ticks do not read round values from 0, "
                                         "or it reaches before 0 by more than a tick")
                              .arg(QLatin1String(name), limits)
                              .arg(step);
        }
    }
    TChartReadBack drawn(view);
    QPoint topLeft, bottomRight;
    chart.GetPlotRect(&chart.LeftAxis(), topLeft, bottomRight);
    const QRect plot = QRect(topLeft, bottomRight).normalized();
    // The fitted straight line of a slug test starts at time 0.
    if (!steps && chart.FitLine().Visible() && !chart.TopAxis().Log() && chart.TopAxis().Min() < 0) {
        bool valid = false;
        const int zero = chart.GetScreenPoint(0, chart.LeftAxis().Min(), chart.TopAxis(), chart.LeftAxis(), valid).x();
        for (const TReadBackCanvas::TShape &l : drawn.Canvas.Lines)
            if (l.Clip && plot.adjusted(-1, -1, 1, 1).contains(*l.Clip) &&
                std::min(l.Box.left(), l.Box.right()) < zero - 1)
                faults << QStringLiteral("a line %1 is drawn before time 0 (at x %2)").arg(Where(l.Box)).arg(zero);
    }
    // A fitted type curve: the analysis's pen, drawn over the markers.
    if (!steps && !chart.FitLine().Visible() && !A->TimeDrawdown()) {
        int lastMarker = 0, curves = 0, thin = 0, under = 0;
        for (const TReadBackCanvas::TShape &m : drawn.Canvas.Shapes)
            if (m.Clip && plot.adjusted(-1, -1, 1, 1).contains(*m.Clip))
                lastMarker = std::max(lastMarker, m.Order);
        for (const TReadBackCanvas::TShape &l : drawn.Canvas.Lines)
            if (l.Clip && plot.adjusted(-1, -1, 1, 1).contains(*l.Clip) && l.Box.topLeft() != l.Box.bottomRight()) {
                ++curves;
                thin += l.PenWidth < 2;
                under += l.Order < lastMarker;
            }
        if (curves > 0 && thin > 0)
            faults << QStringLiteral("%1 of %2 pieces of the fitted curve are drawn thinner than 2 px")
                          .arg(thin)
                          .arg(curves);
        if (curves > 0 && under > 0)
            faults << QStringLiteral("%1 of %2 pieces of the fitted curve lie under the markers")
                          .arg(under)
                          .arg(curves);
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace

// The slug example under each straight-line method and the
// Cooper-Bredehoeft-Papadopulos curve, and the step example's analyses (a
// Well Efficiency added as a user adds it): the axes give the data the
// plot, the fitted line and curve are drawn where and as they hold.
TEST_P(ChartSweepRoad, SlugAndStepAnalysesGiveTheirDataThePlot)
{
    struct Case {
        const char *Example;
        const char *Method; // chosen on the slug analysis; nullptr: every analysis as stored
    };
    const Case cases[] = {
        {"slug_test.rvn", "Hvorslev"},
        {"slug_test.rvn", "Bouwer && Rice"},
        {"slug_test.rvn", "Cooper-Bredehoeft-Papadopulos"},
        {"step_drawdown_test.rvn", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.Example), QLatin1String(c.Method ? c.Method : ""))
                         .toStdString());
        RoadWindow road;
        ASSERT_NO_FATAL_FAILURE(road.OpenExample(QString::fromLatin1(c.Example)));
        ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
        TFormMain &form = road.Window();
        if (c.Method) {
            // The entry of the method list, in the language shown.
            const auto plain = [](QString t) { return t.remove(u'&').simplified(); };
            const QString wanted = plain(QCoreApplication::translate("Methods", c.Method));
            QListWidget *methods = form.TabSheetAna->LBMethod;
            QString method;
            for (int m = 0; m < methods->count(); ++m)
                if (plain(methods->item(m)->text()) == wanted)
                    method = methods->item(m)->text();
            ASSERT_FALSE(method.isEmpty()) << wanted.toStdString();
            std::function<void(QWidget *)> noFit = [&](QWidget *dialog) {
                if (auto *shown = qobject_cast<TDlgNoFit *>(dialog))
                    shown->reject();
                else
                    road.AnswerNextDialog(noFit);
            };
            road.AnswerNextDialog(noFit);
            ASSERT_NO_FATAL_FAILURE(ChooseMethod(road, method));
            ASSERT_TRUE(WaitForFitEnd(road));
            road.DropPendingAnswers();
            RoadWindow::Idle();
            const QStringList faults = AnalysisAxisFaults(road, false);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n  ")).toStdString();
            continue;
        }
        TWellEfficiency *efficiency = nullptr;
        ASSERT_NO_FATAL_FAILURE(road.Trigger(QStringLiteral("AnalysisWellEfficiency")));
        efficiency = dynamic_cast<TWellEfficiency *>(ActiveAnalysis(road));
        ASSERT_NE(efficiency, nullptr);
        QTreeWidget *tree = road.Find<QTreeWidget>(QStringLiteral("LVNav"));
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem *> analyses = Analyses(tree, *road.Frame().Project);
        ASSERT_GE(analyses.size(), 3);
        for (QTreeWidgetItem *item : analyses) {
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            RoadWindow::Idle();
            ASSERT_NO_FATAL_FAILURE(road.ShowPage(TMainPage::Ana));
            const QStringList faults = AnalysisAxisFaults(road, true);
            EXPECT_TRUE(faults.isEmpty()) << item->text(0).toStdString() << ":\n  "
                                          << faults.join(QStringLiteral("\n  ")).toStdString();
        }
        ExpectWholeCharts(form.TabSheetAna, QStringLiteral("step analyses"), false);
        road.AnswerNextDialog(QStringLiteral("No"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ChartSweepRoad, ::testing::Values("en", "de"));
