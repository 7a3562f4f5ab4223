/*
 * Deletes and edits corrections, asking the lists which of them holds the object instead of
 * relying on its own global flag. Both commands return false for a null correction or when the
 * user declines. After a confirmed edit the flag is compared with the list found beforehand, and
 * either the object moves or the flag is put back, so that the two agree.
 */
#include "datapages/correction_commands.h"

#include <QCoreApplication>

#include "analysis/test_obj.h"
#include "model/data_correction.h"
#include "model/format_float.h"
#include "model/water_level.h"
#include "platform/prompts.h"

TDataCorrection *CorrectionOf(TObject *headerObject) { return dynamic_cast<TDataCorrection *>(headerObject); }

bool DeleteCorrection(TTest &test, TTimeWaterlevel *series, TDataCorrection *correction)
{
    if (!correction)
        return false;
    const QString question =
        Format(QCoreApplication::translate("TFormMain", "Delete the Data Correction %s?"), {correction->Name()});
    if (Prompts().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // A negative result means the global list does not hold the correction; only then is the
    // series' list tried.
    if (test.GlobalCorrections()->Remove(correction) >= 0)
        return true;
    return series && series->Corrections()->Remove(correction) >= 0;
}

bool EditCorrection(TTest &test, TTimeWaterlevel *series, TDataCorrection *correction)
{
    if (!correction)
        return false;
    TMRVObjectlist *global = test.GlobalCorrections();
    const bool wasGlobal = global->IndexOf(correction) >= 0;
    TCorrectionTimes own, all;
    CorrectionTimesOf(test, series, own, all);
    correction->SetDataTimes(own, all);
    if (!correction->Edit())
        return false;
    if (correction->Global() != wasGlobal) {
        TMRVObjectlist *own = series ? series->Corrections() : nullptr;
        if (!own || (!wasGlobal && own->IndexOf(correction) < 0)) {
            // Nowhere to move it: the list that holds it keeps deciding.
            correction->SetGlobal(wasGlobal);
        } else if (wasGlobal) {
            // Extract hands the object over without freeing it, so one list owns it at a time.
            global->Extract(correction);
            own->Add(correction);
        } else {
            own->Extract(correction);
            global->Add(correction);
        }
    }
    return true;
}
