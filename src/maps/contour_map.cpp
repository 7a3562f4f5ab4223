#include "maps/contour_map.h"

#include "platform/exceptions.h"

TContourMap::TContourMap() : FData(0, 0), FY(TVec::Zero(100)), FX(TVec::Zero(100)), FZ(TVec::Zero(6)) {}

void TContourMap::WriteData(TStream &S) const
{
    S.WriteInt32(static_cast<std::int32_t>(FX.size()));
    S.WriteInt32(static_cast<std::int32_t>(FY.size()));
}

void TContourMap::ReadData(TStream &S)
{
    const std::int32_t nx = S.ReadInt32();
    const std::int32_t ny = S.ReadInt32();
    if (nx < 0 || ny < 0 || nx > MaxNodes || ny > MaxNodes)
        throw EReadError(QStringLiteral("The contour grid of %1 × %2 nodes is out of range.").arg(nx).arg(ny));
    FX = TVec::Zero(nx);
    FY = TVec::Zero(ny);
}

TVXContourMap::TVXContourMap()
{
    FLineLabelFont.SetFontName(QStringLiteral("Verdana"));
    FLineLabelFont.SetSize(14);
}

void TVXContourMap::WriteData(TStream &S) const
{
    S.WriteBool(FShowContours);
    S.WriteInt32(FLineColor);
    S.WriteInt32(FLineWidth);
    S.WriteBool(FLineLabels);
    S.WriteInt32(FLineLabelDist);
    WriteProjectString(S, FLineLabelFormat);
    FLineLabelFont.Store(S);
    S.WriteBool(FZAutoMin);
    S.WriteBool(FZAutoMax);
    S.WriteBool(FZAutoDist);
    S.WriteDouble(FZMin);
    S.WriteDouble(FZMax);
    S.WriteDouble(FZDist);
    S.WriteBool(FAxisLabels);
    S.WriteBool(FLineLabelDeleteBackground);
    TContourMap::WriteData(S);
}

void TVXContourMap::ReadData(TStream &S)
{
    FShowContours = S.ReadBool();
    FLineColor = S.ReadInt32();
    FLineWidth = S.ReadInt32();
    FLineLabels = S.ReadBool();
    FLineLabelDist = S.ReadInt32();
    FLineLabelFormat = ReadProjectString(S);
    if (FileVersionMajor > 5)
        FLineLabelFont.Load(S);
    else
        FLineLabelFont.LoadShortString(S);
    FZAutoMin = S.ReadBool();
    FZAutoMax = S.ReadBool();
    FZAutoDist = S.ReadBool();
    FZMin = S.ReadDouble();
    FZMax = S.ReadDouble();
    FZDist = S.ReadDouble();
    FAxisLabels = S.ReadBool();
    FLineLabelDeleteBackground = S.ReadBool();
    TContourMap::ReadData(S);
}

void TVXColorShadedContourMap::WriteData(TStream &S) const
{
    S.WriteInt32(FMinThresColor);
    S.WriteInt32(FMaxThresColor);
    S.WriteInt32(FMinColor);
    S.WriteInt32(FMaxColor);
    S.WriteDouble(FZColorMin);
    S.WriteDouble(FZColorMax);
    S.WriteBool(FZColorMinAuto);
    S.WriteBool(FZColorMaxAuto);
    S.WriteInt32(FTransparency);
    S.WriteBool(FShowColors);
    S.WriteByte(FLegendPos);
    TVXContourMap::WriteData(S);
}

void TVXColorShadedContourMap::ReadData(TStream &S)
{
    FMinThresColor = S.ReadInt32();
    FMaxThresColor = S.ReadInt32();
    FMinColor = S.ReadInt32();
    FMaxColor = S.ReadInt32();
    FZColorMin = S.ReadDouble();
    FZColorMax = S.ReadDouble();
    FZColorMinAuto = S.ReadBool();
    FZColorMaxAuto = S.ReadBool();
    FTransparency = S.ReadInt32();
    FShowColors = S.ReadBool();
    // A legend position outside the three is taken as no legend.
    const std::uint8_t pos = S.ReadByte();
    FLegendPos = pos <= lpTop ? static_cast<TLegendPos>(pos) : lpNone;
    TVXContourMap::ReadData(S);
}
