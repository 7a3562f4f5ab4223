#pragma once
// The program's picture collections: toolbar and menu icons, well-geometry
// pictures and diagnostic-plot pictures. Each item has a name and one or
// more source images (the same picture in several sizes, smallest first).
#include <QIcon>
#include <QString>
#include <QStringList>
#include <vector>

class TImageCollection {
public:
    struct TItem {
        QString Name;
        QStringList SourceImages; // resource paths
    };

    void Add(const QString &name, const QStringList &sourceImages);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TItem &Item(int index) const { return FItems.at(static_cast<size_t>(index)); }
    // Index of the item with that name (ignoring case), or -1.
    int IndexOf(const QString &name) const;
    // All sizes of an item as one icon; a null icon for a bad index.
    QIcon Icon(int index) const;
    QIcon Icon(const QString &name) const { return Icon(IndexOf(name)); }

private:
    std::vector<TItem> FItems;
};

class TNonVisModul {
public:
    TNonVisModul();

    TImageCollection ImageCollectionMRV;        // 99 toolbar and menu icons
    TImageCollection ImageCollWellGeometry;     // 7 well-geometry pictures
    TImageCollection ImageCollectionDiagnostic; // 13 diagnostic-plot pictures

    // Size of the item's first source image; false when the collection is
    // missing, the index is outside it or the image cannot be read.
    static bool GetSourceImageSize(const TImageCollection *collection, int index, int &width, int &height);
    // The same by item name; a name that is not found gives false.
    static bool GetSourceImageSize(const TImageCollection *collection, const QString &name, int &width, int &height);
};

// Created at start-up before the main window; null until then.
extern TNonVisModul *NonVisModul;

// The icons of an open and of a closed panel of the side bars: the
// collection (null before start-up) and the two indexes in it.
struct TPanelIcons {
    const TImageCollection *Images = nullptr;
    int Open = -1, Closed = -1;
};
TPanelIcons PanelIcons();
