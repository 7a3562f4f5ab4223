// The stored record of an analysis inside its test's record: texts, view
// settings, the method by its catalogue index with the blocks of single
// methods, the assumption, the comment font, the chart layout, the derivative
// and type-curve settings and the data sets, each field gated by the file
// version that introduced it.
#include "analysis/analysis.h"

#include "analysis/analysis_settings.h"
#include "analysis/test_obj.h"
#include "platform/exceptions.h"
#include "solutions/fracture_methods.h"
#include "solutions/hemker_solution.h"
#include "solutions/method_catalogue.h"
#include "solutions/multilayer_methods.h"
#include "solutions/typecurves.h"
#include "solutions/wellbore_methods.h"

namespace {

const TMRVObjectlist &Catalogue(bool pumping) { return pumping ? PumpingMethods() : SlugMethods(); }

QString CatalogueName(bool pumping)
{
    return pumping ? QStringLiteral("pumping-test") : QStringLiteral("slug-test");
}

// An enumeration stored as a byte or as the low byte of an int32; a value
// outside 0..last fails the read.
int CheckedOrdinal(int value, int last, const QString &analysis, const char *what)
{
    if (value < 0 || value > last)
        throw EReadError(QStringLiteral("Analysis \"%1\": %2 %3 is out of range")
                             .arg(analysis, QString::fromLatin1(what))
                             .arg(value));
    return value;
}

} // namespace

void TAnalysis::WriteData(TStream &S) const
{
    if (fTest && fTest->IsPumptest())
        FWLDataList = fTest->WaterlevelList();

    WriteProjectString(S, FName);
    WriteProjectString(S, FStrUser);
    WriteProjectString(S, FMadeBy);
    WriteProjectString(S, FComment);
    WriteProjectString(S, FEnclosure);
    WriteProjectString(S, FLeftAxisText);
    WriteProjectString(S, FTopAxisText);
    WriteProjectString(S, FQAxisText);
    S.WriteDouble(FDate);
    S.WriteByte(FTimeRange);
    S.WriteDouble(fTimeStart);
    S.WriteDouble(fTimeEnd);
    S.WriteBool(FViewData);
    S.WriteBool(FViewTypecurve);
    S.WriteBool(FViewDataDerivation);
    S.WriteBool(FViewTypecurveDerivation);
    S.WriteInt32(FMarkerSize);
    S.WriteBool(FRecoveryOnly);
    S.WriteInt32(FLegayMethodID);

    // The method by its index in its catalogue: the flag names the catalogue
    // that holds the method, which for a method chosen for the test is the
    // catalogue of the test's kind. A method in neither would not load again,
    // so it is not written.
    const bool pumping = PumpingMethods().IndexOf(FMethod) >= 0;
    const int index = Catalogue(pumping).IndexOf(FMethod);
    if (index < 0)
        throw EWriteError(QStringLiteral("Analysis \"%1\": its method is in no method list").arg(FName));
    S.WriteByte(pumping ? 1 : 0);
    S.WriteInt32(index);

    if (MethodIs<TMoenchDoublePorosity>()) {
        S.WriteInt32(FBlockGeometry);
        S.WriteInt32(FFlowState);
    }
    if (MethodIs<TPapadopulos>()) {
        S.WriteInt32(FPapaCalculate);
        S.WriteDouble(FPapaCDA);
        S.WriteDouble(FPapaSF);
        S.WriteBool(FPapaShowInReport);
    }
    if (MethodIs<THemker>()) {
        // The record of a multi-layer analysis always holds a model; one that
        // was never asked for is the default model.
        THemkerSolution *hs = const_cast<TAnalysis *>(this)->HS();
        hs->UpdateWellIndex(fTest ? fTest->WellList() : nullptr);
        hs->Write(S);
    }

    FMethAssumption->Write(S);
    FCommentFont->Store(S);
    const QByteArray &layout = FChartStream->Data();
    S.WriteInt32(static_cast<std::int32_t>(layout.size()));
    S.WriteBuffer(layout.constData(), layout.size());
    S.WriteBool(FSameDeriv);
    FDerivSetting->Write(S);
    S.WriteBool(FShowDefaultTypecurves);
    S.WriteBool(FDimless);
    FTypecurveList->WriteData(S);

    StoreDatalistIndices();
    S.WriteBool(FTimeDrawdown);
    S.WriteBool(FViewDischarge);
    S.WriteBool(FFillQ);
    S.WriteInt32(static_cast<std::int32_t>(FFillQColor));
    S.WriteInt32(FLineWidth);
    S.WriteBool(FDrawWaterlevelLine);
    S.WriteBool(FDrawDatapoints);
    S.WriteBool(FDrawMeasuredData);
    FBinkhorstSettings->Write(S);
    TMRVObjectlist::WriteData(S);
}

void TAnalysis::ReadData(TStream &S)
{
    CreateMissingParts();

    FName = ReadProjectString(S);
    FStrUser.clear();
    if (FileVersionAtLeast(5, 4))
        FStrUser = ReadProjectString(S);
    FMadeBy = ReadProjectString(S);
    FComment = ReadProjectString(S);
    FEnclosure = ReadProjectString(S);
    if (FileVersionAtLeast(5, 6)) {
        FLeftAxisText = ReadProjectString(S);
        FTopAxisText = ReadProjectString(S);
        FQAxisText = ReadProjectString(S);
    }

    FDate = S.ReadDouble();
    FTimeRange = static_cast<TAnalysisTimeRange>(CheckedOrdinal(S.ReadByte(), trBetween, FName, "time range"));
    fTimeStart = S.ReadDouble();
    fTimeEnd = S.ReadDouble();
    FViewData = S.ReadBool();
    FViewTypecurve = S.ReadBool();
    FViewDataDerivation = S.ReadBool();
    FViewTypecurveDerivation = S.ReadBool();
    FMarkerSize = S.ReadInt32();
    FRecoveryOnly = S.ReadBool();
    FLegayMethodID = 0;
    if (FileVersionAtLeast(5, 7)) {
        const std::int32_t id = S.ReadInt32();
        if (id != 0 && (id < LegacyMethod::CooperJacob1 || id > LegacyMethod::TheisRecovery))
            throw EReadError(QStringLiteral("Analysis \"%1\": straight-line analysis %2 is unknown").arg(FName).arg(id));
        FLegayMethodID = id;
    }

    const bool pumping = FileVersionAtLeast(5, 1) ? S.ReadBool() : true;
    const std::int32_t index = S.ReadInt32();
    const TMRVObjectlist &catalogue = Catalogue(pumping);
    if (index < 0 || index >= catalogue.Count())
        throw EReadError(QStringLiteral("Analysis \"%1\": method %2 is not in the %3 method list (0 to %4)")
                             .arg(FName)
                             .arg(index)
                             .arg(CatalogueName(pumping))
                             .arg(catalogue.Count() - 1));
    FMethod = catalogue.ItemAs<TMethod>(index);

    if (MethodIs<TMoenchDoublePorosity>()) {
        const int geometry = CheckedOrdinal(S.ReadInt32() & 0xFF, bgSphere, FName, "block geometry");
        const int flow = CheckedOrdinal(S.ReadInt32() & 0xFF, fsTransient, FName, "flow state");
        SetBlockGeometry(static_cast<TBlockGeometry>(geometry));
        SetFlowState(static_cast<TFlowState>(flow));
    }

    FPapaCalculate = pcWellboreOnly;
    FPapaCDA = 100;
    FPapaSF = 5;
    FPapaShowInReport = true;

    if (auto *hemker = dynamic_cast<THemker *>(FMethod)) {
        auto model = std::make_unique<THemkerSolution>();
        model->Read(S);
        FHS = std::move(model);
        hemker->ChangeModel([this](THemkerSolution &shared) { shared.Assign(FHS.get()); });
    }

    if (FileVersionAtLeast(5, 9) && MethodIs<TPapadopulos>()) {
        FPapaCalculate =
            static_cast<TPapaCalculate>(CheckedOrdinal(S.ReadInt32() & 0xFF, pcCalcWellbore, FName, "Papadopulos choice"));
        FPapaCDA = S.ReadDouble();
        FPapaSF = S.ReadDouble();
        FPapaShowInReport = S.ReadBool();
    }

    FMethAssumption->Read(S);
    if (FileVersionMajor > 5)
        FCommentFont->Load(S);
    else
        FCommentFont->LoadShortString(S);

    // The chart layout is copied as it stands; its size must fit the bytes
    // that are left before anything is allocated for it.
    FChartStream->SetPosition(0);
    const std::int32_t layoutSize = S.ReadInt32();
    if (layoutSize < 0 || layoutSize > S.BytesLeft())
        throw EReadError(QStringLiteral("Analysis \"%1\": chart layout of %2 bytes does not fit the %3 bytes left")
                             .arg(FName)
                             .arg(layoutSize)
                             .arg(S.BytesLeft()));
    FChartStream->SetSize(layoutSize);
    const QByteArray layout = S.ReadBytes(layoutSize);
    FChartStream->WriteBuffer(layout.constData(), layout.size());

    // A read replaces the type curves (an analysis copied into keeps none of its own).
    FTypecurveList->Clear();
    FSameDeriv = true;
    if (FileVersionAtLeast(5, 9)) {
        FSameDeriv = S.ReadBool();
        FDerivSetting->Read(S);
        FShowDefaultTypecurves = S.ReadBool();
    }
    if (FileVersionAtLeast(5, 1)) {
        FDimless = S.ReadBool();
        FTypecurveList->ReadData(S);
    }

    if (FileVersionAtLeast(5, 3)) {
        FTimeDrawdown = S.ReadBool();
        FViewDischarge = S.ReadBool();
        FFillQ = S.ReadBool();
        FFillQColor = static_cast<TColor>(S.ReadInt32());
        FLineWidth = S.ReadInt32();
        FDrawWaterlevelLine = S.ReadBool();
        FDrawDatapoints = S.ReadBool();
        FDrawMeasuredData = S.ReadBool();
    } else {
        FTimeDrawdown = false;
        FViewDischarge = false;
        FFillQ = false;
        FFillQColor = 0x00FF0000;
        FLineWidth = 4;
        FDrawWaterlevelLine = true;
        FDrawDatapoints = true;
        FDrawMeasuredData = false;
    }

    if (FileVersionAtLeast(7, 6))
        FBinkhorstSettings->Read(S);

    TMRVObjectlist::ReadData(S);
    for (TObject *item : *this)
        if (!dynamic_cast<TAnalysisDatalist *>(item))
            throw EReadError(QStringLiteral("Analysis \"%1\": %2 is no data set").arg(FName, item->ClassName()));
}

void RegisterAnalysisClasses()
{
    RegisterStreamClass<TAnalysis>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
}
