// Shapefiles of the site map: the wells as points, the contour lines and the
// stream lines as polylines, written with shapelib (.shp, .shx and the .dbf
// attribute table with a .cpg naming its UTF-8 encoding).
#include <QCoreApplication>
#include <QFile>
#include <cmath>
#include <shapefil.h>
#include <vector>

#include "analysis/test_obj.h"
#include "model/project.h"
#include "model/units.h"
#include "model/well.h"
#include "platform/exceptions.h"

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TProject", text); }

// shapelib reports its errors through a hook without context: the last
// message of this thread, added to the error the export raises.
thread_local QString LastShapeError;
void KeepShapeError(const char *message) { LastShapeError = QString::fromUtf8(message); }

QString WithReason(const QString &text)
{
    return LastShapeError.isEmpty() ? text : text + QLatin1Char('\n') + LastShapeError;
}

struct TShapeField {
    const char *Name;
    DBFFieldType Type;
    int Width;
    int Decimals;
};

// One shapefile with its attribute table, open from construction to
// destruction, so that an error on the way still closes both files.
class TShapeWriter {
public:
    TShapeWriter(const QString &fileName, int shapeType, const std::vector<TShapeField> &fields)
        : FFileName(fileName)
    {
        const QByteArray name = QFile::encodeName(fileName);
        SASetupDefaultHooks(&FHooks);
        FHooks.Error = KeepShapeError;
        LastShapeError.clear();
        FShp = SHPCreateLL(name.constData(), shapeType, &FHooks);
        if (!FShp)
            throw EFOpenError(WithReason(tr("Cannot create the shapefile \"%1\".").arg(fileName)));
        FDbf = DBFCreateLL(name.constData(), "UTF-8", &FHooks);
        if (!FDbf)
            throw EFOpenError(WithReason(tr("Cannot create the attribute table of \"%1\".").arg(fileName)));
        for (const TShapeField &field : fields)
            if (DBFAddField(FDbf, field.Name, field.Type, field.Width, field.Decimals) < 0)
                throw EWriteError(tr("Cannot write the attribute table of \"%1\".").arg(fileName));
    }
    ~TShapeWriter()
    {
        if (FDbf)
            DBFClose(FDbf);
        if (FShp)
            SHPClose(FShp);
    }
    TShapeWriter(const TShapeWriter &) = delete;
    TShapeWriter &operator=(const TShapeWriter &) = delete;

    // Appends a shape (none: a null shape) and returns its record index.
    int Add(int shapeType, const std::vector<double> &xs, const std::vector<double> &ys)
    {
        SHPObject *object = SHPCreateSimpleObject(shapeType, static_cast<int>(xs.size()), xs.data(), ys.data(), nullptr);
        const int record = object ? SHPWriteObject(FShp, -1, object) : -1;
        SHPDestroyObject(object);
        if (record < 0)
            throw EWriteError(WithReason(tr("Cannot write the shapefile \"%1\".").arg(FFileName)));
        return record;
    }
    void SetInteger(int record, int field, int value) { DBFWriteIntegerAttribute(FDbf, record, field, value); }
    // NaN is written as an empty value.
    void SetDouble(int record, int field, double value)
    {
        if (std::isfinite(value))
            DBFWriteDoubleAttribute(FDbf, record, field, value);
        else
            DBFWriteNULLAttribute(FDbf, record, field);
    }
    // A text longer than the field is cut at the field's width.
    void SetString(int record, int field, const QString &value)
    {
        DBFWriteStringAttribute(FDbf, record, field, value.toUtf8().constData());
    }

private:
    QString FFileName;
    SAHooks FHooks{};
    SHPHandle FShp = nullptr;
    DBFHandle FDbf = nullptr;
};

constexpr int DoubleWidth = 24, DoubleDecimals = 6;

// The map length unit and the length unit of the active test; metres
// without one.
TConvType MapUnit(const TProject &project)
{
    return project.ActiveTest() ? project.ActiveTest()->Unit_LMap() : Units::m;
}

TConvType LengthUnit(const TProject &project)
{
    return project.ActiveTest() ? project.ActiveTest()->Unit_L() : Units::m;
}

// Lines with points as polylines in the map unit, numbered from 1; level
// gives the LEVEL attribute of a line, or none for lines without one.
template <class TLine, class TLevel>
void ExportLines(const TProject &project, const QString &fileName,
                 const std::vector<std::unique_ptr<TLine>> &lines, TLevel level, bool withLevel)
{
    std::vector<TShapeField> fields{{"RECORD", FTInteger, 10, 0}};
    if (withLevel)
        fields.push_back({"LEVEL", FTDouble, DoubleWidth, DoubleDecimals});
    TShapeWriter writer(fileName, SHPT_ARC, fields);
    const double factor = Convert(1, Units::m, MapUnit(project));
    std::vector<double> xs, ys;
    int n = 0;
    for (const auto &line : lines) {
        if (line->PtArray.empty())
            continue;
        xs.clear();
        ys.clear();
        for (const QPoint &p : line->PtArray) {
            double wx = 0, wy = 0;
            project.GetMapCoordinates(p, wx, wy);
            xs.push_back(wx * factor);
            ys.push_back(wy * factor);
        }
        const int record = writer.Add(SHPT_ARC, xs, ys);
        writer.SetInteger(record, 0, ++n);
        if (withLevel)
            writer.SetDouble(record, 1, level(*line));
    }
}

} // namespace

bool TProject::ExportSHP(const QString &fileName)
{
    TShapeWriter writer(fileName, SHPT_POINT,
                        {{"NAME", FTString, 254, 0},
                         {"RECORD", FTInteger, 10, 0},
                         {"ALTITUDE", FTDouble, DoubleWidth, DoubleDecimals}});
    const double factor = Convert(1, Units::m, MapUnit(*this));
    for (int i = 0; i < F.Wells->Count(); ++i) {
        const TWell &well = *Well(i);
        // A well without coordinates keeps its record as a null shape: a
        // point at NaN would break the readers of the file.
        const bool located = std::isfinite(well.X()) && std::isfinite(well.Y());
        const int record = located ? writer.Add(SHPT_POINT, {well.X() * factor}, {well.Y() * factor})
                                   : writer.Add(SHPT_NULL, {}, {});
        writer.SetString(record, 0, well.Name());
        writer.SetInteger(record, 1, i + 1);
        writer.SetDouble(record, 2, well.Altitude() * factor);
    }
    return true;
}

bool TProject::ExportContourSHP(const QString &fileName)
{
    const double factor = Convert(1, Units::m, LengthUnit(*this));
    ExportLines(*this, fileName, F.ContourMap->TheLines,
                [factor](const TContourLine &line) { return line.ZLevel() * factor; }, true);
    return true;
}

bool TProject::ExportStreamlinesSHP(const QString &fileName)
{
    ExportLines(*this, fileName, F.ContourMap->Streamlines, [](const TStreamline &) { return 0.0; }, false);
    return true;
}
