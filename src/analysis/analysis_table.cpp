// The printed results of an analysis on its report page: the table of the
// fitted parameters of every data set and the comment below it.
#include <QStringList>
#include <QCoreApplication>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysis_settings.h"
#include "analysis/pumptest.h"
#include "analysis/test_obj.h"
#include "canvas/canvas.h"
#include "model/data_series.h"
#include "model/format_float.h"
#include "model/preferences.h"
#include "model/well.h"
#include "pageelements/report_tables.h"
#include "pageelements/text_helpers.h"
#include "solutions/hemker_solution.h"
#include "solutions/leaky_methods.h"
#include "solutions/multilayer_methods.h"
#include "solutions/slug_methods.h"
#include "solutions/wellbore_methods.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The caption and the unit line of a column.
void AddColumn(QStringList &header, const QString &caption, const QString &unit)
{
    // Caption and unit are stored as neighbours, so column i of the header owns entries 2i and 2i
    // + 1. DrawTable relies on this pairing when it reads the unit at index 3 and inserts a column
    // at 4 and 5.
    header << caption << unit;
}

QString BracketedUnit(TConvType unit) { return Format("[%s]", {ConvTypeToDescription(unit)}); }

// The mean of the finite values of a column over rows 0 .. rows - 1; NaN when none.
double ColumnMean(const TMtx &m, Eigen::Index rows, Eigen::Index c)
{
    // The caller passes the number of rows to average because the matrix already contains the
    // average row itself, which is still NaN at that moment. Values 2, NaN and 4 give 3, as the
    // NaN counts neither in the sum nor in n.
    double sum = 0;
    int n = 0;
    for (Eigen::Index r = 0; r < rows; ++r)
        if (!std::isnan(m(r, c))) {
            sum += m(r, c);
            ++n;
        }
    return n > 0 ? sum / n : NaN;
}

// The values and masks of a results table as they are built, column by column.
struct TTableData {
    // NaN stands for a cell without a value. The matrix holds the numeric columns only; the row
    // labels go to the table's own list, so column 0 here is the second column of the header.
    TMtx Values;
    std::vector<QStringList> Masks; // per row; an empty mask keeps the table's default
};

} // namespace

// Builds header, row labels, values and masks in parallel and then lets TResultsTable draw them.
// The multi-layer method gets one row per layer, every other method one row per data set. Columns
// must be added to header, values and masks in the same order. Returns the result of the table's
// Draw, or 0 when there are no data sets or no test.
int TAnalysis::DrawTable(TCanvas &ACanvas, int Top, int Left, int Width)
{
    if (Count() == 0 || !fTest)
        return 0;
    TResultsTable table;
    table.SetTop(Top);
    table.SetLeft(Left);
    table.SetWidth(Width);
    table.SetHeaderRows(2);
    table.SetAutosizeColWidth(true);
    TTableData data;

    // The table of the method in force: a straight line chosen after the
    // multi-layer method lists its data sets, not the layers it keeps.
    if (MethodInForceIs<THemker>()) {
        const THemkerSolution &hs = *HS();
        const TConceptModel &model = hs.ConcepModel();
        const int layers = static_cast<int>(model.size());
        AddColumn(table.Header(), QCoreApplication::translate("TAnalysis", "Layer"), QString());
        AddColumn(table.Header(), QCoreApplication::translate("TAnalysis", "Transmissivity"), BracketedUnit(fTest->Unit_Tra()));
        AddColumn(table.Header(), QCoreApplication::translate("TAnalysis", "Storage coefficient"), QString());
        AddColumn(table.Header(), QCoreApplication::translate("TAnalysis", "Hydr. resistance"), BracketedUnit(fTest->Unit_T()));
        AddColumn(table.Header(), QCoreApplication::translate("TAnalysis", "Wells"), QString());
        enum { colT = 0, colS = 1, colC = 2 };
        data.Values = TMtx::Constant(layers, 3, NaN);
        // Every row starts with three empty masks because the parameter walk below assigns masks
        // by column index, which needs existing entries.
        data.Masks.assign(static_cast<size_t>(layers), QStringList{QString(), QString(), QString()});
        for (int k = 0; k < layers; ++k) {
            const TAquitardPosition pos = k == 0 ? apTop : (k == layers - 1 ? apBottom : apInterjacent);
            table.Data() << LayerTypeDesc(model[static_cast<size_t>(k)], pos);
            // Layers alternate: odd k are aquifers, even k the layers above, between and below
            // them, and both use index k / 2 into their own arrays. With five layers, k = 1 and 3
            // read transmissivities 0 and 1, while k = 0, 2 and 4 read resistances 0, 1 and 2.
            if (k % 2 == 1) {
                const int i = k / 2;
                if (i < hs.Transmissivity().size())
                    data.Values(k, colT) = Convert(hs.Transmissivity()[i], Units::m2_s, fTest->Unit_Tra());
                if (i < hs.Storage().size())
                    data.Values(k, colS) = hs.Storage()[i];
            } else {
                const int i = k / 2;
                const TAquiferLayerType type = model[static_cast<size_t>(k)];
                // An aquiclude has neither resistance nor storage, and an aquitard of type
                // alAquitardNoS has no storage, so those cells stay NaN. The size checks do the
                // same for solution arrays shorter than the model.
                if (type != alAquiclude && i < hs.AqtResistance().size())
                    data.Values(k, colC) = Convert(hs.AqtResistance()[i], Units::s, fTest->Unit_T());
                if (type != alAquiclude && type != alAquitardNoS && i < hs.AqtStorage().size())
                    data.Values(k, colS) = hs.AqtStorage()[i];
            }
        }
        // The display masks of data set 0's parameters (all but the last, the
        // aquifer index), walking the layers from the top.
        const TAnalysisDatalist *AL = Datalist(0);
        // p runs over the parameters across all layers and is never reset per layer. It is correct
        // only while the parameters are ordered from the top layer down, with the unit-bearing one
        // told apart from the storage by its unit.
        int p = 0;
        for (int k = 0; k < layers && p < AL->ParamCount() - 1; ++k) {
            const TAquiferLayerType type = model[static_cast<size_t>(k)];
            // The number of parameters a layer owns. For aquiclude, aquifer, alAquitardNoS,
            // aquifer, aquiclude the counts are 0, 2, 1, 2, 0, so the second aquifer starts at p =
            // 3 and p = 5 is the aquifer index left out.
            const int n = type == alAquiclude ? 0 : (type == alAquitardNoS ? 1 : 2);
            for (int j = 0; j < n && p < AL->ParamCount() - 1; ++j, ++p) {
                const TMethodParam *param = AL->Param(p);
                const int col = param->ValueUnit() != 0 ? (k % 2 == 1 ? colT : colC) : colS;
                data.Masks[static_cast<size_t>(k)][col] = param->DisplayMask();
            }
        }
        // The wells of each aquifer with their distance from the pumping well.
        const TWell *pumpwell = FirstPumpwell(*fTest);
        const QString mapUnit = ConvTypeToDescription(fTest->Unit_LMap());
        for (int k = 0; k < layers; ++k) {
            QStringList wells;
            const TAquiferLayerType type = model[static_cast<size_t>(k)];
            // A well is listed at the layer whose index equals its ConceptIndex, and only if that
            // layer is an aquifer. Positions without a well are skipped.
            if ((type == alAquifer || type == alPumpedAquifer) && hs.UsedWells())
                for (int w = 0; w < hs.UsedWells()->Count(); ++w) {
                    const TWellPosition *pos = hs.UsedWell(w);
                    if (!pos || pos->ConceptIndex() != k || !pos->Well())
                        continue;
                    const double r = Convert(DistanceOf(pumpwell, pos->Well(), nullptr), Units::m, fTest->Unit_LMap());
                    wells << pos->Well()->Name() + Format(" (r=%.1f %s)", {r, mapUnit});
                }
            // Added for every layer, even with an empty list, so that the texts stay in step with
            // the rows.
            table.LastColText() << wells.join(QLatin1Char(','));
        }
    } else {
        const bool cj2 = FLegayMethodID == LegacyMethod::CooperJacob2;
        const TAnalysisDatalist *AL0 = Datalist(0);
        AddColumn(table.Header(), cj2 ? QString() : QCoreApplication::translate("TAnalysis", "Observation Well"), QString());
        // The parameter columns (for Cooper–Jacob II only among the first two).
        std::vector<int> params;
        // Data set 0 decides which parameters become columns for all rows. The list keeps
        // parameter indices, which differ from column numbers as soon as a parameter is hidden.
        for (int p = 0; p < AL0->ParamCount() && (!cj2 || p < 2); ++p)
            if (AL0->Param(p)->Visible()) {
                params.push_back(p);
                const TMethodParam *param = AL0->Param(p);
                // A parameter named in English when the analysis was made
                // shows in the language in force.
                AddColumn(table.Header(), QCoreApplication::translate("Methods", param->Name().toUtf8().constData()),
                          param->ValueUnit() != 0 ? BracketedUnit(param->ValueUnit()) : QString());
            }
        // The two wellbore columns appear only when a skin factor or CD(A) is part of the
        // calculation, not for wellbore storage alone.
        const bool papa = MethodInForceIs<TPapadopulos>() && FPapaShowInReport && FPapaCalculate != pcWellboreOnly;
        const bool hantush = MethodInForceIs<THantush>() || MethodInForceIs<THantushStorage>();
        const bool pumptest = fTest->IsPumptest();
        const TMRVObjectlist *discharges = fTest->DischargeList();
        // The distance column needs a pumping test with exactly one entry in the discharge list;
        // Cooper–Jacob II has no row per well to attach a distance to.
        const bool distance = pumptest && !cj2 && discharges && discharges->Count() == 1;
        // Conductivity is transmissivity divided by thickness, so the thickness must be positive.
        // Hvorslev and Bouwer–Rice yield a conductivity directly. At least one parameter column
        // must exist, because the code below reads its unit from the header and its value from
        // column 0.
        const bool conductivity = fTest->Thickness() > 0 && !MethodInForceIs<THvorslev>() && !MethodInForceIs<TBouwerRice>() &&
                                  !params.empty();
        const bool highK = MethodInForceIs<THighK>();
        const TConvType lengthOfTra = LengthUnitOfTransmissivity(fTest->Unit_Tra());
        if (conductivity) {
            const QString unit = highK ? ConvTypeToDescription(ConductivityUnitOfTransmissivity(fTest->Unit_Tra()))
                                       : ToggleSquaredUnit(table.Header()[3]);
            // Index 4 is right behind the label column and the first parameter, two entries each.
            // The matching value column is inserted later, once the averages are known.
            table.Header().insert(4, QCoreApplication::translate("TAnalysis", "Hydraulic Conductivity"));
            table.Header().insert(5, unit);
        }
        if (papa) {
            AddColumn(table.Header(), QCoreApplication::translate("TAnalysis", "Skin factor"), QString());
            AddColumn(table.Header(), QStringLiteral("CD(A)"), QString());
        }
        if (hantush)
            AddColumn(table.Header(), QCoreApplication::translate("TAnalysis", "Leakage factor"),
                      QStringLiteral("[") + ConvTypeToDescription(lengthOfTra) + QStringLiteral("]"));
        if (distance)
            AddColumn(table.Header(), QCoreApplication::translate("TAnalysis", "Radial Distance to PW"),
                      QStringLiteral("[") + ConvTypeToDescription(fTest->Unit_LMap()) + QStringLiteral("]"));

        const int dataSets = cj2 ? 1 : Count();
        // An average needs at least two data sets and is left out for predictions. Its row follows
        // the data sets, at index dataSets.
        const bool average = !cj2 && Count() >= 2 && !fTest->IsPrediction();
        const int rows = dataSets + (average ? 1 : 0);
        const int extra = (papa ? 2 : 0) + (hantush ? 1 : 0);
        const int cols = static_cast<int>(params.size()) + extra;
        data.Values = TMtx::Constant(rows, cols, NaN);
        data.Masks.assign(static_cast<size_t>(rows), QStringList());
        // The single Cooper–Jacob II row is labelled with the time of evaluation, parameter 2,
        // instead of a well name. The parameter is not a column because only the first two are
        // considered above.
        if (cj2 && AL0->ParamCount() > 2)
            table.Data() << QCoreApplication::translate("TAnalysis", "Point of time") + QStringLiteral(" [") +
                                ConvTypeToDescription(fTest->Unit_T()) + QStringLiteral("]: ") +
                                FloatToStrF(AL0->Param(2)->Value(), ffGeneral, 8, 0);
        else if (cj2)
            table.Data() << QCoreApplication::translate("TAnalysis", "Point of time");
        const auto *pump = dynamic_cast<const TPumptest *>(fTest);
        for (int r = 0; r < dataSets; ++r) {
            const TAnalysisDatalist *AL = Datalist(r);
            const TWell *well = AL->Datalist() ? AL->Datalist()->Well() : nullptr;
            if (!cj2)
                table.Data() << (well ? well->Name() : QString());
            // For a data set measured in the pumping well the storativity can be suppressed by the
            // HideStorativity preference. Papadopulos and Agarwal skin are exempt, so they show it
            // there too.
            const bool hideS = pumptest && pump && well && pump->IsPumpwell(well) && HideStorativity &&
                               !MethodInForceIs<TPapadopulos>() && !MethodInForceIs<TAgarwalSkin>();
            QStringList &masks = data.Masks[static_cast<size_t>(r)];
            int c = 0;
            for (const int p : params) {
                const TMethodParam *param = p < AL->ParamCount() ? AL->Param(p) : nullptr;
                // The test is on parameter index 1, not on the column. A suppressed or absent
                // parameter becomes NaN and therefore also drops out of the average, but c still
                // advances so the next values stay under their captions.
                data.Values(r, c++) = param && !(hideS && p == 1) ? param->Value() : NaN;
                masks << (param ? param->DisplayMask() : QString());
            }
            if (papa) {
                // One of skin factor and CD(A) is the input and the other is derived from it, in
                // either direction. Both are settings of the analysis, so every row shows the same
                // pair.
                if (FPapaCalculate == pcCalcSkin) {
                    data.Values(r, c++) = GetAgarwalSigma(FPapaCDA);
                    data.Values(r, c++) = FPapaCDA;
                } else {
                    data.Values(r, c++) = FPapaSF;
                    data.Values(r, c++) = GetAgarwalCD(FPapaSF);
                }
                masks << QString() << QString();
            }
            if (hantush && AL->ParamCount() > 4) {
                // The leakage factor is the root of transmissivity times hydraulic resistance,
                // computed in SI units. With T = 0.01 m²/s and a resistance of 1000000 s the
                // product is 10000 m², giving 100 m before conversion to the length unit of the
                // transmissivity.
                const double T = AL->Param(0)->ValueAs(Units::m2_s), cs = AL->Param(4)->ValueAs(Units::s);
                data.Values(r, c++) = Convert(std::sqrt(T * cs), Units::m, lengthOfTra);
                masks << QStringLiteral("0.00E-0");
            }
        }
        if (average) {
            table.Data() << QCoreApplication::translate("TAnalysis", "Average");
            for (int c = 0; c < cols; ++c)
                data.Values(dataSets, c) = ColumnMean(data.Values, dataSets, c);
            // The average row borrows the number formats of the last data set.
            data.Masks[static_cast<size_t>(dataSets)] = data.Masks[static_cast<size_t>(dataSets - 1)];
        }
        if (conductivity) {
            // The conductivity becomes the second column.
            TMtx values(rows, cols + 1);
            // Column 0 stays, column 1 is left free for the conductivity and the rest moves one to
            // the right: T, S, leakage becomes T, K, S, leakage. This runs after averaging, so the
            // average row's conductivity comes from the mean transmissivity.
            values.col(0) = data.Values.col(0);
            values.rightCols(cols - 1) = data.Values.rightCols(cols - 1);
            for (int r = 0; r < rows; ++r) {
                values(r, 1) = highK ? GetHighKValue()
                                     : ConductivityFromTransmissivity(data.Values(r, 0), fTest->Unit_Tra(),
                                                                      fTest->Thickness(), fTest->Unit_L());
                QStringList &masks = data.Masks[static_cast<size_t>(r)];
                // The conductivity is shown in the format of the transmissivity; value(0) yields
                // an empty mask if the row has none.
                masks.insert(1, masks.value(0));
            }
            data.Values = std::move(values);
        }
        if (distance) {
            const TWell *pumpwell = FirstPumpwell(*fTest);
            const Eigen::Index c = data.Values.cols();
            // Appended after the conductivity so that it really is the last column, as
            // SetLastColIsDistance tells the table. The resize keeps the old values but leaves the
            // new column uninitialised, hence the fill with NaN, which remains in the average row.
            data.Values.conservativeResize(Eigen::NoChange, c + 1);
            data.Values.col(c).setConstant(NaN);
            for (int r = 0; r < dataSets; ++r) {
                const TDatalist *series = Datalist(r)->Datalist();
                const TWell *well = series ? series->Well() : nullptr;
                // The pumping well's own row gets the marker -1 instead of a distance unless
                // AnalysisPWDist is set.
                if (well && well == pumpwell && !AnalysisPWDist)
                    data.Values(r, c) = -1;
                else
                    data.Values(r, c) = Convert(DistanceOf(pumpwell, well, nullptr), Units::m, fTest->Unit_LMap());
            }
        }
        table.SetLastRowIsAverage(average);
        table.SetLastColIsDistance(distance);
    }

    QString method;
    // The range test covers the three Cooper–Jacob variants and depends on their being consecutive
    // in LegacyMethod.
    if (FLegayMethodID >= LegacyMethod::CooperJacob1 && FLegayMethodID <= LegacyMethod::CooperJacob3)
        method = QStringLiteral("COOPER & JACOB");
    else if (FLegayMethodID == LegacyMethod::TheisRecovery)
        method = QStringLiteral("THEIS & JACOB");
    else
        method = AnalysisMethodName();
    table.SetMethodDescription(ReplaceAllText(Format(QCoreApplication::translate("TAnalysis", "Calculation using %s"), {method}), "&&", "&"));
    // The table receives the address of the local matrix, so data must stay alive and complete
    // until Draw has returned.
    table.SetDataMtx(&data.Values);
    table.DisplayMasks = data.Masks;
    return table.Draw(ACanvas);
}

// Draws the estimate text and the user's comment inside margins of 20 and returns the height used.
// The result includes the upper and lower margin: a text 60 high gives 100.
int TAnalysis::DrawComment(TCanvas &ACanvas, int Top, int Left, int Width)
{
    ACanvas.Font = ToCanvasFont(*FCommentFont);
    ACanvas.Brush.Style = bsClear;
    QString text = FComment;
    // The slug-test estimate is printed only when its radius is in use and reporting is on. It
    // precedes the user's comment, with a line break only if there is one.
    if (FBinkhorstSettings && FBinkhorstSettings->UseRadiusEffec() && FBinkhorstSettings->ShowInReport()) {
        const QString binkhorst = GetBinkhorstComment();
        text = FComment.isEmpty() ? binkhorst : binkhorst + QStringLiteral("\r\n") + FComment;
    }
    const TRect r{Left + 20, Top + 20, Left + Width - 20, Top + 300};
    // The font must be set before this, as it determines the wrapped height. That height, not the
    // provisional 300, bounds the rectangle drawn into.
    const int height = ACanvas.TextRectWrapped(r, text, taLeftJustify, true);
    // Lines broken between words; a word wider than the page is set smaller.
    DrawFittedText(ACanvas, TRect{r.Left, r.Top, r.Right, r.Top + height}, text, taLeftJustify, TTextFit::Wrap);
    return height + 40;
}
