/*
 * Chooses what Copy, Paste and Delete act on from the open project, the page shown and the focused
 * grid. The target functions only decide; the window carries the choice out, turning a grid target
 * back into its grid with TargetGrid. DeleteWells alone changes data, and asks all its questions
 * before it deletes anything.
 */
#include "app/edit_commands.h"

#include <QCoreApplication>

#include "model/project.h"
#include "model/well.h"
#include "platform/prompts.h"

namespace {

bool PageShown(const TEditContext &context, TMainPage page) { return context.ProjectOpen && context.Page == page; }

} // namespace

TEditTarget EditCopyTarget(const TEditContext &c)
{
    // On this page any focus other than its own grid, even a text edit, copies the chart.
    if (PageShown(c, TMainPage::Discharge))
        return c.Focus == TEditGrid::Discharge ? TEditTarget::GridDischarge : TEditTarget::DischargeChart;
    if (PageShown(c, TMainPage::WL))
        return c.Focus == TEditGrid::Waterlevels ? TEditTarget::GridWaterlevels : TEditTarget::WaterlevelChart;
    // Needs no particular page, and must precede the analysis and map tests, which would otherwise
    // win on their pages.
    if (c.Focus == TEditGrid::Wells)
        return TEditTarget::GridWells;
    if (PageShown(c, TMainPage::Ana))
        return TEditTarget::AnalysisChart;
    if (PageShown(c, TMainPage::Siteplan))
        return TEditTarget::SiteMap;
    if (c.Focus == TEditGrid::Data)
        return TEditTarget::GridData;
    return TEditTarget::Standard;
}

TEditTarget GridTarget(TEditGrid grid)
{
    switch (grid) {
    case TEditGrid::Discharge:
        return TEditTarget::GridDischarge;
    case TEditGrid::Waterlevels:
        return TEditTarget::GridWaterlevels;
    case TEditGrid::Wells:
        return TEditTarget::GridWells;
    case TEditGrid::Data:
        return TEditTarget::GridData;
    case TEditGrid::None:
        break;
    }
    return TEditTarget::Nothing;
}

TEditGrid TargetGrid(TEditTarget target)
{
    // Searching through GridTarget keeps the two mappings inverse: GridWells gives Wells, while
    // SiteMap matches no grid and ends as None.
    for (TEditGrid grid : {TEditGrid::Discharge, TEditGrid::Waterlevels, TEditGrid::Wells, TEditGrid::Data})
        if (GridTarget(grid) == target)
            return grid;
    return TEditGrid::None;
}

TEditTarget EditPasteTarget(const TEditContext &c)
{
    return c.Focus != TEditGrid::None ? GridTarget(c.Focus) : TEditTarget::Standard;
}

TEditTarget EditDeleteTarget(const TEditContext &c)
{
    // Focus outranks the page here: a focused grid is the target even on the analysis page.
    if (c.Focus != TEditGrid::None)
        return GridTarget(c.Focus);
    return PageShown(c, TMainPage::Ana) ? TEditTarget::Analysis : TEditTarget::Nothing;
}

int DeleteWells(TProject &project, const QList<TWell *> &wells)
{
    // The wells in use are found once and the chosen wells deleted together
    // after the questions: each well's question and its answer are those
    // of a deletion one after the other, whose series are the well's own.
    const TWellSet used = project.UsedWells();
    QList<TWell *> chosen;
    chosen.reserve(wells.size());
    for (TWell *well : wells) {
        if (!well)
            continue;
        if (used.contains(well)) {
            const QString question =
                QCoreApplication::translate("TFormMain", "Deleting well <%1> will also delete its assigned water "
                                                         "level measurements. Continue?")
                    .arg(well->Name());
            // Any answer but Yes skips only this well: of three wells with one in use, No still
            // passes on the other two.
            if (Prompts().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo, {}) != mrYes)
                continue;
        }
        chosen << well;
    }
    return project.DeleteWells(chosen);
}
