#pragma once
// The marker styles with which the data series of wells are marked on
// charts. The list starts with fifteen built-in styles and is kept in the
// settings section "Pointers": three integer values per style i, "Color" + i
// (0x00BBGGRR), "Size" + i and "Style" + i (the shape's ordinal). The number
// of styles is not stored; it is the number of values in the section divided
// by 3. The project owns one list and the options dialog another.
#include <QString>

#include "chart/chart_markers.h"
#include "model/object_stream.h"

class TIniFile;

// The settings section of the marker styles.
inline const QString PointersSection = QStringLiteral("Pointers");

class TPointerStyleList : public TVXObjectList {
    RAVELIN_CLASS_NAME(TPointerStyleList)
public:
    // The fifteen built-in styles.
    TPointerStyleList();

    TPointerStyle *Items(int index) const { return ItemAs<TPointerStyle>(index); }

    // Colour, size and shape of each style present, each keeping the current
    // value where the section lacks it. A shape ordinal outside the shapes is
    // clamped to the nearest shape.
    virtual void ReadFromRegistry(const TIniFile &ini);
    // Rebuilds the list from the section: n values give n / 3 styles, each
    // starting as a blue rectangle of size 5, then read. Returns whether the
    // section gave any style; a section that is missing or holds fewer than
    // three values leaves the list as it was.
    virtual bool FillFromRegistry(const TIniFile &ini);
    // Writes the three values of every style.
    virtual void WriteToRegistry(TIniFile &ini) const;

    // The same on the user's settings file (the settings root key). Writing
    // raises EWriteError when the file cannot be written.
    bool FillFromRegistry();
    void WriteToRegistry() const;

    // Empties the list and adds the fifteen built-in styles.
    void SetBuiltInStyles();
};
