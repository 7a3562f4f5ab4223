/*
 * Keeps an analysis's derivative and Binkhorst settings and takes snapshots of a data set's
 * parameters. The settings are streamed as bare fields without tags, so each Read must follow the
 * order and widths of its Write. A TOldParam copies the parameters on construction and can later
 * write them back by position.
 */
#include "analysis/analysis_settings.h"

#include "analysis/analysis_datalist.h"
#include "solutions/method_param.h"

TDerivSetting::TDerivSetting(TDerivMethod AMethod, double ALSpacing)
{
    SetMethod(AMethod);
    SetLSpacing(ALSpacing);
}

void TDerivSetting::Assign(const TDerivSetting *Source)
{
    if (!Source)
        return;
    SetMethod(Source->FMethod);
    SetLSpacing(Source->FLSpacing);
}

void TDerivSetting::SetLSpacing(double v)
{
    if (v >= 0 && v <= 0.5)
        FLSpacing = v;
}

void TDerivSetting::Read(TStream &S)
{
    FLSpacing = S.ReadDouble();
    // Only the low byte carries the method; an ordinal that names no method
    // (a damaged or foreign file) falls back to the standard derivative.
    const auto method = static_cast<std::uint8_t>(S.ReadInt32() & 0xFF);
    FMethod = method <= dmRegressive ? static_cast<TDerivMethod>(method) : dmStandard;
}

void TDerivSetting::Write(TStream &S) const
{
    S.WriteDouble(FLSpacing);
    S.WriteInt32(FMethod);
}

void TBinkhorstSettings::Read(TStream &S)
{
    FSlugVol = S.ReadDouble();
    FTimeMin = S.ReadDouble();
    FTimeMax = S.ReadDouble();
    FAX = S.ReadDouble();
    FBX = S.ReadDouble();
    FUseBoreholeRadius = S.ReadBool();
    FUseRadiusEffec = S.ReadBool();
    FShowInReport = S.ReadBool();
}

void TBinkhorstSettings::Write(TStream &S) const
{
    S.WriteDouble(FSlugVol);
    S.WriteDouble(FTimeMin);
    S.WriteDouble(FTimeMax);
    S.WriteDouble(FAX);
    S.WriteDouble(FBX);
    S.WriteBool(FUseBoreholeRadius);
    S.WriteBool(FUseRadiusEffec);
    S.WriteBool(FShowInReport);
}

TOldParam::TOldParam(const TAnalysisDatalist *ADatalist) : TMRVObjectlist(true)
{
    if (!ADatalist)
        return;
    FDatalist = ADatalist->Datalist();
    for (int i = 0; i < ADatalist->ParamCount(); ++i) {
        // Separate copies keep the snapshot intact when the data set's own parameters are changed
        // or deleted.
        auto copy = std::make_unique<TMethodParam>();
        copy->Assign(ADatalist->Param(i));
        Add(std::move(copy));
    }
}

void TOldParam::AssignToADL(TAnalysisDatalist *ADatalist) const
{
    if (!ADatalist)
        return;
    // The lengths may differ: with five saved and two present, the first two are restored;
    // parameters beyond the snapshot keep their values.
    const int n = std::min(ADatalist->ParamCount(), Count());
    for (int i = 0; i < n; ++i)
        ADatalist->Param(i)->Assign(ItemAs<TMethodParam>(i));
}
