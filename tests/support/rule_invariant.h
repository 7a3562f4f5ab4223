#pragma once
// The invariant of the value rules, for a test to check after any act of a
// user, whatever road the act took (a typed field, a grid cell, a paste, a
// dialog, a radio button, a link, a file opened):
//
//   - every value the project holds keeps its rule: ValueRuleViolations is
//     empty (the rules come from the table, no field is named here);
//   - every result the project shows is finite and physical, or blank with
//     the reason: a Lugeon test's conductivities and Lugeon values are
//     finite and not negative, and one left blank although its step has
//     its readings and pressure comes with the reason the page shows;
//   - no text the window shows reads as an infinite or not-a-number value
//     ("INF", "NAN"), in labels, fields and grid cells.
//
//   ExpectRuleInvariant(road.Window(), *road.Frame().Project, "typed 99 into ...");
//
// ExpectRulesKept and ExpectResultsSound need only the project: the tests
// of the core (without widgets) can call them as well.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "analysis/lugeon_test.h"
#include "model/project.h"
#include "model/value_rules.h"

// Every value of the project keeps its rule.
inline void ExpectRulesKept(const TProject &project, const std::string &after)
{
    const QStringList broken = ValueRuleViolations(project);
    EXPECT_TRUE(broken.isEmpty()) << "after " << after << ", values break their rules:\n"
                                  << broken.join(QLatin1Char('\n')).toStdString();
}

// Every result of the project is finite and physical, or blank with the
// reason the program gives.
inline void ExpectResultsSound(const TProject &project, const std::string &after)
{
    for (TObject *item : project) {
        const auto *test = dynamic_cast<const TLugeonTest *>(item);
        if (!test)
            continue;
        const std::string where = "after " + after + ", Lugeon test " + test->Name().toStdString();
        const auto sound = [&](double value, const char *what, int step) {
            EXPECT_TRUE(std::isnan(value) || (std::isfinite(value) && value >= 0))
                << where << ", step " << step << ": the " << what << " is " << value;
        };
        for (int i = 0; i < test->NumPressureSteps(); ++i) {
            const double k = test->GetConductivity(i);
            const double lugeon = test->GetLugeons(i);
            sound(k, "conductivity", i + 1);
            sound(lugeon, "Lugeon value", i + 1);
            // A step with a flow and a pressure has results, or the program
            // says why not.
            const bool measured = std::isfinite(test->GetAverageFlowRate(i))
                                  && std::isfinite(test->GetPressureStep(i)->Pressure());
            if (measured && std::isnan(k)) {
                EXPECT_FALSE(test->ConductivityProblem().isEmpty())
                    << where << ", step " << i + 1 << ": the conductivity is blank and nothing says why";
            }
            if (measured && std::isnan(lugeon)) {
                EXPECT_FALSE(test->LugeonProblem().isEmpty())
                    << where << ", step " << i + 1 << ": the Lugeon value is blank and nothing says why";
            }
        }
        sound(test->AverageConductivity(), "average conductivity", 0);
        sound(test->AverageLugeons(), "average Lugeon value", 0);
    }
}

#ifdef RAVELIN_TEST_WIDGETS
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QWidget>

#include "controls/data_grid.h"

// No text shown under root reads as an infinite or not-a-number value.
inline void ExpectNoNonNumberShown(QWidget *root, const std::string &after)
{
    static const QRegularExpression nonNumber(QStringLiteral("(^|[^\\w])[-+]?(INF|NAN|INFINITY)($|[^\\w])"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto check = [&](const QString &text, const QString &where) {
        EXPECT_FALSE(nonNumber.match(text).hasMatch())
            << "after " << after << ", " << where.toStdString() << " shows \"" << text.toStdString() << "\"";
    };
    const QString place = QStringLiteral("%1 \"%2\"");
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root))
            continue;
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (auto *label = qobject_cast<QLabel *>(w))
            check(label->text(), place.arg(name, w->objectName()));
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            check(edit->text(), place.arg(name, w->objectName()));
        else if (auto *grid = qobject_cast<TDataGrid *>(w)) {
            const TDataGridModel &cells = grid->Grid();
            for (int col = 0; col < cells.ColCount(); ++col) {
                if (grid->isColumnHidden(col))
                    continue;
                for (int row = 0; row < cells.RowCountAll(); ++row)
                    check(cells.Cells(col, row),
                          place.arg(name, w->objectName()) + QStringLiteral(" cell %1/%2").arg(col).arg(row));
            }
        } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
            for (int row = 0; row < table->rowCount(); ++row)
                for (int col = 0; col < table->columnCount(); ++col)
                    if (const QTableWidgetItem *cell = table->item(row, col))
                        check(cell->text(),
                              place.arg(name, w->objectName()) + QStringLiteral(" cell %1/%2").arg(col).arg(row));
        }
    }
}

// The whole invariant: the project's values and results, and what the
// window shows.
inline void ExpectRuleInvariant(QWidget *window, const TProject *project, const std::string &after)
{
    if (project) {
        ExpectRulesKept(*project, after);
        ExpectResultsSound(*project, after);
    }
    if (window)
        ExpectNoNonNumberShown(window, after);
}
#endif
