// The check of a partially penetrating well's b value that the model and the
// fit command make before they compute.
#include "analysis/analysis.h"
#include "analysis/test_obj.h"
#include "model/data_series.h"

// Returns false with the reason in Message, which stays untouched when the check passes or there
// is no well to check.
bool TAnalysis::CheckWellBValues(const TAnalysisDatalist *AL, QString &Message) const
{
    const double thickness = fTest ? fTest->Thickness() : std::numeric_limits<double>::quiet_NaN();
    // Without a test the thickness is NaN, which fails this comparison just as zero does, so fTest
    // is not null past this block.
    if (!(thickness > 0)) {
        Message = QStringLiteral(
            "[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.");
        return false;
    }
    const TWell *well = AL && AL->Datalist() ? AL->Datalist()->Well() : nullptr;
    if (!well)
        return true;
    bool ok = true;
    // The negated comparison refuses NaN as well as zero and negative values.
    if (!(well->BValue() > 0)) {
        Message = QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %1 is 0. "
                                 "Enter a b value in the <Pumping Test> tab.")
                      .arg(well->Name());
        ok = false;
    }
    // A b value equal to the thickness passes: the screen may reach the aquifer's bottom.
    if (fTest->ThicknessInMeter() < well->BValue()) {
        Message = QStringLiteral("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %1 is "
                                 "greater than the aquifer thickness.")
                      .arg(well->Name());
        ok = false;
    }
    return ok;
}
