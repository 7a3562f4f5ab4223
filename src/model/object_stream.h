#pragma once
// The object stream: stream strings, the file header and the program-wide
// file version, the class registry that writes an object as its class name
// followed by its payload and reads it back by class name, and the owning
// object lists on which most model lists rest.
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "platform/binary_stream.h"

// ---------------------------------------------------------------------------
// Versions

// The format version that this program writes.
inline constexpr int ProgramVersionMajor = 8;
inline constexpr int ProgramVersionMinor = 1;

// Version of the file being read; the program version outside a file read.
// Read and written on the main thread only.
extern int FileVersionMajor;
extern int FileVersionMinor;

// The version gate of a field added in version major.minor: true when the
// file being read has that version or a later one.
bool FileVersionAtLeast(int major, int minor);

// Holds the file version of a read and restores the previous one on every
// exit from the read, also when the read throws.
class TFileVersionGuard {
public:
    TFileVersionGuard();
    TFileVersionGuard(int major, int minor);
    ~TFileVersionGuard();
    TFileVersionGuard(const TFileVersionGuard &) = delete;
    TFileVersionGuard &operator=(const TFileVersionGuard &) = delete;

private:
    int FSavedMajor;
    int FSavedMinor;
};

// ---------------------------------------------------------------------------
// Stream strings and the file header

// int32 count of UTF-16 code units, then the code units, little endian.
void WriteStreamString(TStream &stream, const QString &text);
QString ReadStreamString(TStream &stream);
// int32 byte count, then the bytes (8-bit strings of old files).
QByteArray ReadStreamAnsiString(TStream &stream);
// One length byte, then the bytes, decoded from Windows-1252.
QString ReadStreamShortString(TStream &stream);

// String fields of the model classes: always written in the UTF-16 form;
// read in the 8-bit form from files of major version 5.
void WriteProjectString(TStream &stream, const QString &text);
QString ReadProjectString(TStream &stream);
QString ReadProjectAnsiString(TStream &stream);

// The signature as a stream string, then major and minor as int32.
void WriteFileVersion(TStream *stream, const QString &signature, int major, int minor);
// Reads and judges a header; never throws. See the implementation for the rules.
bool CheckFileVersion(TStream *stream, const QString &signature, int programMajor, int programMinor,
                      int &major, int &minor, bool &signatureMatched, bool showMessage);

inline const QString ProjectFileSignature = QStringLiteral("Morvellanic");

// ---------------------------------------------------------------------------
// Persistent objects and the class registry

// Tag of the constructors that make a blank object for a loader: all fields
// zero, empty or NaN, no sub-objects; the loader creates what it owns.
struct TBlank {
    explicit TBlank() = default;
};
inline constexpr TBlank Blank{};

class TObject {
public:
    virtual ~TObject() = default;
    virtual QString ClassName() const = 0;
};

// Declares the class name of a persistent class.
#define RAVELIN_CLASS_NAME(Name)                                            \
public:                                                                     \
    static QString StaticClassName() { return QStringLiteral(#Name); }      \
    QString ClassName() const override { return StaticClassName(); }

using TStreamLoader = std::function<void(TObject &, TStream &)>;
using TStreamStorer = std::function<void(const TObject &, TStream &)>;

// A class as the registry knows it: its name, how to make a blank instance,
// and its stream operations by name ("Read"/"Write", "ReadData"/"WriteData").
struct TMetaClass {
    QString Name;
    std::function<std::unique_ptr<TObject>()> CreateBlank;
    std::vector<std::pair<QString, TStreamLoader>> Loaders;
    std::vector<std::pair<QString, TStreamStorer>> Storers;

    const TStreamLoader *FindLoader(const QString &name) const;
    const TStreamStorer *FindStorer(const QString &name) const;
};

// Builds the meta class of T from the stream operations it has.
template <class T> TMetaClass MetaClassOf(const QString &name)
{
    static_assert(std::is_base_of_v<TObject, T>);
    TMetaClass m;
    m.Name = name;
    m.CreateBlank = []() -> std::unique_ptr<TObject> {
        if constexpr (std::is_constructible_v<T, TBlank>)
            return std::make_unique<T>(Blank);
        else
            return std::make_unique<T>();
    };
    if constexpr (requires(T &t, TStream &s) { t.Read(s); })
        m.Loaders.emplace_back(QStringLiteral("Read"), [](TObject &o, TStream &s) { static_cast<T &>(o).Read(s); });
    if constexpr (requires(T &t, TStream &s) { t.ReadData(s); })
        m.Loaders.emplace_back(QStringLiteral("ReadData"),
                               [](TObject &o, TStream &s) { static_cast<T &>(o).ReadData(s); });
    if constexpr (requires(const T &t, TStream &s) { t.Write(s); })
        m.Storers.emplace_back(QStringLiteral("Write"),
                               [](const TObject &o, TStream &s) { static_cast<const T &>(o).Write(s); });
    if constexpr (requires(const T &t, TStream &s) { t.WriteData(s); })
        m.Storers.emplace_back(QStringLiteral("WriteData"),
                               [](const TObject &o, TStream &s) { static_cast<const T &>(o).WriteData(s); });
    return m;
}

// An entry of the class registry.
class TMyObjItem {
public:
    TMyObjItem(TMetaClass cls, QString loaderName, QString storerName);
    // Creates a blank instance of the class and calls its loader.
    std::unique_ptr<TObject> CreateAndLoad(TStream &stream) const;
    // Calls the object's storer.
    void WriteObject(const TObject &object, TStream &stream) const;

    TMetaClass Obj;
    QString FLoaderName;
    QString FStorerName;
};

// Adds a class; a name already present (ignoring case) keeps its first entry.
void RegisterStreamClass(TMetaClass cls, const QString &loaderName, const QString &storerName);
template <class T> void RegisterStreamClass(const QString &loaderName, const QString &storerName)
{
    RegisterStreamClass(MetaClassOf<T>(T::StaticClassName()), loaderName, storerName);
}
// The entry of a class name (ignoring case), or nullptr.
const TMyObjItem *FindStreamClass(const QString &className);
// The names of all registered classes, sorted ignoring case.
QStringList RegisteredStreamClassNames();

// Writes the class name as a stream string, then the object's payload.
void WriteStreamObject(const TObject *object, TStream &stream);
// Reads one object record; shortNames selects the 8-bit class name of old lists.
std::unique_ptr<TObject> ReadStreamObject(TStream &stream, bool shortNames);

// ---------------------------------------------------------------------------
// Object lists

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

// A list of objects that frees its items when it owns them. Stored as the
// owns flag (1 byte), an int32 count and the items as object records.
class TVXObjectList : public TObject {
    RAVELIN_CLASS_NAME(TVXObjectList)
public:
    explicit TVXObjectList(bool ownsObjects = true);
    explicit TVXObjectList(TBlank);
    ~TVXObjectList() override;
    TVXObjectList(const TVXObjectList &) = delete;
    TVXObjectList &operator=(const TVXObjectList &) = delete;

    // Creates an empty owning list and loads it from a file.
    static std::unique_ptr<TVXObjectList> CreateFromFile(const QString &fileName);

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TObject *Items(int index) const;
    template <class T> T *ItemAs(int index) const { return dynamic_cast<T *>(Items(index)); }
    TObject *First() const { return Items(0); }
    TObject *Last() const { return Items(Count() - 1); }

    int Add(TObject *item);
    template <class T> T *Add(std::unique_ptr<T> item)
    {
        T *raw = item.release();
        Add(raw);
        return raw;
    }
    void Insert(int index, TObject *item);
    // Removes the item at index and frees it when the list owns its items.
    void Delete(int index);
    // Removes an item without freeing it; returns it, or nullptr when absent.
    TObject *Extract(TObject *item);
    // Removes the item (freeing it when owned); returns its former index or -1.
    int Remove(TObject *item);
    // Removes every item the predicate picks, in one pass that keeps the
    // order of the others; each removed item is notified and freed as
    // Delete does it. Returns how many were removed.
    int DeleteIf(const std::function<bool(const TObject *)> &picked);
    // The index of the item, or -1. Lookups of the items one after the
    // other (a writer naming each series' well) take constant time each.
    int IndexOf(const TObject *item) const;
    void Move(int from, int to);
    void Exchange(int a, int b);
    void Clear();

    int Capacity() const { return static_cast<int>(FItems.capacity()); }
    void SetCapacity(int capacity);

    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool owns) { FOwnsObjects = owns; }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    virtual void LoadFromFile(const QString &fileName);
    virtual void SaveToFile(const QString &fileName) const;
    virtual void ReadData(TStream &stream);
    virtual void WriteData(TStream &stream) const;

protected:
    // Called after an item was added, and before it is extracted or deleted.
    virtual void Notify(TObject *item, TListNotification action);
    // Reads the list record with class names in the short 8-bit or the UTF-16 form.
    void ReadList(TStream &stream, bool shortNames);

private:
    // Whether the list frees the item: all items of an owning list, and the
    // items a non-owning list created itself while reading a stream.
    bool OwnsItem(const TObject *item) const { return FOwnsObjects || FCreated.contains(item); }

    std::vector<TObject *> FItems;
    std::unordered_set<const TObject *> FCreated;
    bool FOwnsObjects = true;
    // Where IndexOf last found an item. An owning list holds each item once,
    // so an item found at the hint or just after it is found at its only
    // index; the hint is only a guess and any change of the list may leave
    // it stale (it is checked against the items, never trusted).
    mutable std::atomic<int> FIndexHint{-1};
};

// The base of most model lists: reads class names in the short 8-bit form
// from files before major version 8.
class TMRVObjectlist : public TVXObjectList {
    RAVELIN_CLASS_NAME(TMRVObjectlist)
public:
    using TVXObjectList::TVXObjectList;
    void ReadData(TStream &stream) override;
};

// ---------------------------------------------------------------------------
// Helpers

// Appends the pieces of text between occurrences of delimiter to list and
// returns it; the piece after the last delimiter is always appended.
QStringList &SplitString(const QString &text, const QString &delimiter, QStringList &list);

// True when the 8-bit characters of text stand at position of the stream
// (and position + length < size); moves the stream past the compared bytes.
bool StreamHasSignature(TStream &stream, qint64 position, const QString &text);
