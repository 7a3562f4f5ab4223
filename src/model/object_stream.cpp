/*
 * Stores objects as records, a class name followed by the data of that class, and lists as a flag,
 * a count and such records. A registry sorted by class name leads from the name to an entry that
 * creates a blank object and runs the loader or storer chosen at registration, so classes must be
 * registered before their records are read or written. Loaders may read further objects, and a
 * counter per thread limits how deep this goes. The file version is shared by the whole process
 * and decides how project strings and class names in a TMRVObjectlist are decoded; it has to be
 * set before reading.
 */
#include "model/object_stream.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <typeinfo>

#include "platform/cp1252.h"
#include "platform/exceptions.h"
#include "platform/prompts.h"
#include "platform/write_failure.h"

// Until a file's version is set here, readers treat a stream as one written by this program
// version.
int FileVersionMajor = ProgramVersionMajor;
int FileVersionMinor = ProgramVersionMinor;

bool FileVersionAtLeast(int major, int minor)
{
    // The minor number counts only when the majors are equal: a file of version 8.0 is at least
    // 7.5, one of 7.0 is not at least 7.1.
    return FileVersionMajor > major || (FileVersionMajor == major && FileVersionMinor >= minor);
}

TFileVersionGuard::TFileVersionGuard() : FSavedMajor(FileVersionMajor), FSavedMinor(FileVersionMinor) {}

// The delegated constructor saves the current version before the body replaces it. Guards must end
// in the reverse order of their creation, as local variables do, or an inner version would be put
// back last.
TFileVersionGuard::TFileVersionGuard(int major, int minor) : TFileVersionGuard()
{
    FileVersionMajor = major;
    FileVersionMinor = minor;
}

TFileVersionGuard::~TFileVersionGuard()
{
    FileVersionMajor = FSavedMajor;
    FileVersionMinor = FSavedMinor;
}

// ---------------------------------------------------------------------------
// Strings

void WriteStreamString(TStream &stream, const QString &text)
{
    // The length counts UTF-16 code units, not bytes or visible characters; a character outside
    // the basic plane counts as two.
    const qint32 n = static_cast<qint32>(text.size());
    stream.WriteInt32(n);
    if (n == 0)
        return;
    // On a little-endian machine the text in memory already has the byte order of the file and
    // goes out as one block; elsewhere each unit is written by itself.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        stream.WriteBuffer(text.utf16(), qint64(n) * 2);
    } else {
        for (QChar c : text)
            stream.WriteWord(c.unicode());
    }
}

QString ReadStreamString(TStream &stream)
{
    const qint32 n = stream.ReadInt32();
    // The length is checked against the stream before memory is taken for it, so a damaged file
    // cannot ask for a huge string.
    stream.CheckAvailable(n, 2, "characters of a string");
    if (n == 0)
        return QString();
    // The characters may start uninitialised because the read below fills each of them.
    QString text(n, Qt::Uninitialized);
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        stream.ReadBuffer(text.data(), qint64(n) * 2);
    } else {
        for (qint32 i = 0; i < n; ++i)
            text[i] = QChar(stream.ReadWord());
    }
    return text;
}

QByteArray ReadStreamAnsiString(TStream &stream)
{
    const qint32 n = stream.ReadInt32();
    stream.CheckAvailable(n, 1, "characters of an 8-bit string");
    return stream.ReadBytes(n);
}

QString ReadStreamShortString(TStream &stream)
{
    // The length is a single byte, so such a string has at most 255 characters.
    const int n = stream.ReadByte();
    return DecodeWindows1252(stream.ReadBytes(n));
}

void WriteProjectString(TStream &stream, const QString &text) { WriteStreamString(stream, text); }

QString ReadProjectAnsiString(TStream &stream) { return DecodeWindows1252(ReadStreamAnsiString(stream)); }

QString ReadProjectString(TStream &stream)
{
    // Only files of major version 5 hold 8-bit project strings. WriteProjectString writes UTF-16
    // whatever the version, so its output must be read back under another major version.
    return FileVersionMajor == 5 ? ReadProjectAnsiString(stream) : ReadStreamString(stream);
}

void WriteFileVersion(TStream *stream, const QString &signature, int major, int minor)
{
    if (!stream)
        return;
    // CheckFileVersion reads these three items back in the same order.
    WriteStreamString(*stream, signature);
    stream->WriteInt32(major);
    stream->WriteInt32(minor);
}

// The stored character count is read and discarded: exactly as many UTF-16
// code units as the signature has are compared, case-sensitively. A file of
// the same major and an equal or older minor, or of an older major, is
// accepted; a newer one is refused, with a message when asked for. Any read
// error gives false without a message.
bool CheckFileVersion(TStream *stream, const QString &signature, int programMajor, int programMinor,
                      int &major, int &minor, bool &signatureMatched, bool showMessage)
{
    if (!stream)
        return false;
    try {
        stream->ReadInt32();
        QString text(signature.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < signature.size(); ++i)
            text[i] = QChar(stream->ReadWord());
        // If the stream ends before this point, the catch below returns false and signatureMatched
        // keeps the value the caller gave it.
        signatureMatched = (text == signature);
        if (!signatureMatched)
            return false;
        // Both numbers are handed out even when the version is then refused, so a caller can tell
        // a newer file from a foreign one.
        major = stream->ReadInt32();
        minor = stream->ReadInt32();
        // Program version 8.2 accepts files of 8.1 and 7.9 and refuses 8.3 and 9.0.
        if ((major == programMajor && minor <= programMinor) || major < programMajor)
            return true;
        if (showMessage) {
            Prompts().MessageDlg(QStringLiteral("Die Versionen stimmen nicht überein:\n\rProgrammversion: %1.%2\n\r"
                                                "Datei wurde erstellt mit V. %3.%4")
                                     .arg(programMajor)
                                     .arg(programMinor)
                                     .arg(major)
                                     .arg(minor),
                                 TMsgDlgType::mtError, mbOK);
        }
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

// ---------------------------------------------------------------------------
// Registry

const TStreamLoader *TMetaClass::FindLoader(const QString &name) const
{
    // The pointer returned leads into Loaders and holds only while that container is unchanged.
    for (const auto &[n, f] : Loaders)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const TStreamStorer *TMetaClass::FindStorer(const QString &name) const
{
    for (const auto &[n, f] : Storers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

TMyObjItem::TMyObjItem(TMetaClass cls, QString loaderName, QString storerName)
    : Obj(std::move(cls)), FLoaderName(std::move(loaderName)), FStorerName(std::move(storerName))
{
}

std::unique_ptr<TObject> TMyObjItem::CreateAndLoad(TStream &stream) const
{
    // Loader names are resolved at each use, not at registration, so a wrong name shows up only
    // when a record of the class is read.
    const TStreamLoader *loader = Obj.FindLoader(FLoaderName);
    if (!loader)
        throw EClassNotFound(
            QCoreApplication::translate("ObjectStream", "The load method <%1> was not found").arg(FLoaderName));
    // The object is held by a unique_ptr while its loader runs, so a loader that throws leaves no
    // half-read object behind.
    std::unique_ptr<TObject> object = Obj.CreateBlank();
    (*loader)(*object, stream);
    return object;
}

void TMyObjItem::WriteObject(const TObject &object, TStream &stream) const
{
    const TStreamStorer *storer = Obj.FindStorer(FStorerName);
    if (!storer)
        throw EClassNotFound(
            QCoreApplication::translate("ObjectStream", "The store method <%1> was not found").arg(FStorerName));
    (*storer)(object, stream);
}

namespace {

// Sorted by class name, compared ignoring case.
std::vector<std::unique_ptr<TMyObjItem>> &Registry()
{
    // Created at first use, so registration does not depend on the order in which static objects
    // are set up. The entries are held by pointer: an insertion moves the pointers, not the
    // entries, and results of FindStreamClass stay valid.
    static std::vector<std::unique_ptr<TMyObjItem>> registry;
    return registry;
}

auto LowerBound(const QString &name)
{
    auto &reg = Registry();
    // Gives the first entry not below the name, which may be the end or a different class; callers
    // have to check both.
    return std::lower_bound(reg.begin(), reg.end(), name, [](const std::unique_ptr<TMyObjItem> &item, const QString &n) {
        return item->Obj.Name.compare(n, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

void RegisterStreamClass(TMetaClass cls, const QString &loaderName, const QString &storerName)
{
    auto it = LowerBound(cls.Name);
    // The first registration of a name wins; a later one, even in other letter case, is ignored.
    if (it != Registry().end() && (*it)->Obj.Name.compare(cls.Name, Qt::CaseInsensitive) == 0)
        return;
    // Inserting at the lower bound keeps the order that the binary search relies on.
    Registry().insert(it, std::make_unique<TMyObjItem>(std::move(cls), loaderName, storerName));
}

const TMyObjItem *FindStreamClass(const QString &className)
{
    auto it = LowerBound(className);
    if (it != Registry().end() && (*it)->Obj.Name.compare(className, Qt::CaseInsensitive) == 0)
        return it->get();
    return nullptr;
}

QStringList RegisteredStreamClassNames()
{
    QStringList names;
    for (const auto &item : Registry())
        names.append(item->Obj.Name);
    return names;
}

namespace {

QString ClassNotRegistered(const QString &name)
{
    return QCoreApplication::translate("ObjectStream", "Class <%1> is not registered").arg(name);
}

// A class name read from a damaged file, fit for a message: letters, digits
// and underscores stand as they are, any other character as its code in
// hexadecimal, and a long name is cut after 40 characters.
QString PrintableName(const QString &name)
{
    constexpr int Shown = 40;
    QString text;
    for (int i = 0; i < name.size() && i < Shown; ++i) {
        const QChar c = name[i];
        // The ASCII test comes first because isLetterOrNumber also accepts letters of other
        // scripts. "ä" becomes \xe4, and a character above 255 gets four digits.
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_'))
            text += c;
        else
            text += QStringLiteral("\\x%1").arg(c.unicode(), c.unicode() < 256 ? 2 : 4, 16, QLatin1Char('0'));
    }
    if (name.size() > Shown)
        text += QChar(0x2026);
    return text;
}

} // namespace

void WriteStreamObject(const TObject *object, TStream &stream)
{
    if (!object)
        throw EClassNotFound(QCoreApplication::translate("ObjectStream", "Source object: pointer not initialised"));
    const QString name = object->ClassName();
    // The class is looked up before the first byte goes out, so an unregistered class leaves the
    // stream untouched.
    const TMyObjItem *item = FindStreamClass(name);
    if (!item)
        throw EClassNotFound(ClassNotRegistered(name));
    WriteStreamString(stream, name);
    item->WriteObject(*object, stream);
}

namespace {

// Object records nest (a list's items may be lists), and every level of
// nesting is a level of recursion: a crafted file of a few hundred
// kilobytes could otherwise exhaust the stack. Real files nest a few
// levels deep.
constexpr int MaxObjectNesting = 256;
// Each thread counts its own nesting, so loads running side by side do not use up each other's
// limit.
thread_local int ObjectNesting = 0;

struct TNestingLevel {
    explicit TNestingLevel(const TStream &stream)
    {
        // The check comes before the increment: when the constructor throws, the destructor does
        // not run, and the count still balances.
        if (ObjectNesting >= MaxObjectNesting)
            throw EReadError(QStringLiteral("Stream read error: objects nested deeper than %1 levels at position %2")
                                 .arg(MaxObjectNesting)
                                 .arg(stream.Position()));
        ++ObjectNesting;
    }
    ~TNestingLevel() { --ObjectNesting; }
    // A copy would count down a second time for one step up.
    TNestingLevel(const TNestingLevel &) = delete;
    TNestingLevel &operator=(const TNestingLevel &) = delete;
};

} // namespace

std::unique_ptr<TObject> ReadStreamObject(TStream &stream, bool shortNames)
{
    // Stays alive until the record is loaded, so objects its loader reads are counted one level
    // deeper.
    const TNestingLevel level(stream);
    const QString name = shortNames ? ReadStreamShortString(stream) : ReadStreamString(stream);
    const TMyObjItem *item = FindStreamClass(name);
    if (!item)
        throw EClassNotFound(ClassNotRegistered(PrintableName(name)));
    return item->CreateAndLoad(stream);
}

// ---------------------------------------------------------------------------
// Object lists

TVXObjectList::TVXObjectList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}

TVXObjectList::TVXObjectList(TBlank) : FOwnsObjects(false) {}

TVXObjectList::~TVXObjectList()
{
    // The items go without Notify, unlike in Clear, which deletes them one by one through Delete.
    for (TObject *item : FItems)
        if (OwnsItem(item))
            delete item;
}

std::unique_ptr<TVXObjectList> TVXObjectList::CreateFromFile(const QString &fileName)
{
    // If loading throws, the unique_ptr frees the list together with the items read so far.
    auto list = std::make_unique<TVXObjectList>(true);
    list->LoadFromFile(fileName);
    return list;
}

TObject *TVXObjectList::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[static_cast<size_t>(index)];
}

int TVXObjectList::Add(TObject *item)
{
    FItems.push_back(item);
    Notify(item, TListNotification::lnAdded);
    return Count() - 1;
}

void TVXObjectList::Insert(int index, TObject *item)
{
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    FItems.insert(FItems.begin() + index, item);
    Notify(item, TListNotification::lnAdded);
}

void TVXObjectList::Delete(int index)
{
    TObject *item = Items(index);
    // Ownership is asked before the item leaves FCreated, the record of items that a non-owning
    // list created itself and must free.
    const bool owned = OwnsItem(item);
    FItems.erase(FItems.begin() + index);
    FCreated.erase(item);
    // At this moment the item is out of the list but not yet deleted, so the notified code can
    // still look at it.
    Notify(item, TListNotification::lnDeleted);
    if (owned)
        delete item;
}

TObject *TVXObjectList::Extract(TObject *item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    FItems.erase(FItems.begin() + index);
    // The caller takes over the item, so the list forgets that it had created it.
    FCreated.erase(item);
    Notify(item, TListNotification::lnExtracted);
    return item;
}

int TVXObjectList::Remove(TObject *item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

int TVXObjectList::DeleteIf(const std::function<bool(const TObject *)> &picked)
{
    // The survivors move up first; the removed items are notified once the
    // list holds only the survivors, as each is after its own Delete.
    std::vector<TObject *> removed;
    // With items A, B, C, D and B and C picked, D moves into slot 1 and the list is cut to two.
    // The front of the list is overwritten while the loop runs, so picked should judge the item it
    // is given and not look into the list.
    auto kept = FItems.begin();
    for (TObject *item : FItems) {
        if (picked(item))
            removed.push_back(item);
        else
            *kept++ = item;
    }
    FItems.erase(kept, FItems.end());
    for (TObject *item : removed) {
        const bool owned = OwnsItem(item);
        FCreated.erase(item);
        Notify(item, TListNotification::lnDeleted);
        if (owned)
            delete item;
    }
    return static_cast<int>(removed.size());
}

int TVXObjectList::IndexOf(const TObject *item) const
{
    const int count = static_cast<int>(FItems.size());
    // Asking for the items one after another hits the last position found or the one after it,
    // which spares a search from the start. Lists that do not own their items skip this: a pointer
    // standing there twice could be reported at its second place instead of its first.
    if (FOwnsObjects && item) {
        // The hint is only a guess, compared with the list before it is used, so relaxed ordering
        // and an outdated value do no harm.
        const int hint = FIndexHint.load(std::memory_order_relaxed);
        for (const int at : {hint, hint + 1})
            if (at >= 0 && at < count && FItems[static_cast<size_t>(at)] == item) {
                FIndexHint.store(at, std::memory_order_relaxed);
                return at;
            }
    }
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end())
        return -1;
    const int index = static_cast<int>(it - FItems.begin());
    FIndexHint.store(index, std::memory_order_relaxed);
    return index;
}

void TVXObjectList::Move(int from, int to)
{
    // With equal positions the function returns before the bounds are checked.
    if (from == to)
        return;
    TObject *item = Items(from);
    if (to < 0 || to >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(to));
    FItems.erase(FItems.begin() + from);
    // The target is the position after the removal: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    // Ownership does not change, and no notification is sent.
    FItems.insert(FItems.begin() + to, item);
}

void TVXObjectList::Exchange(int a, int b)
{
    // These two calls only check the bounds; Items throws for a bad index before anything is
    // swapped.
    Items(a);
    Items(b);
    std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
}

void TVXObjectList::Clear()
{
    // Deleting from the back spares shifting the remaining items each time.
    while (!FItems.empty())
        Delete(Count() - 1);
}

void TVXObjectList::SetCapacity(int capacity)
{
    if (capacity < Count())
        throw EListError(QStringLiteral("List capacity out of bounds (%1)").arg(capacity));
    FItems.reserve(static_cast<size_t>(capacity));
}

void TVXObjectList::Notify(TObject *, TListNotification) {}

void TVXObjectList::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    TStream stream(&file);
    ReadData(stream);
}

void TVXObjectList::SaveToFile(const QString &fileName) const
{
    // Written to a temporary file that replaces the target only when complete,
    // so a failed save never destroys the previous file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFOpenError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    // The disk can fill up while writing or only at the commit; both cases give this message.
    auto diskFull = [&] {
        return EDiskFull(QCoreApplication::translate("ObjectStream",
                                                     "The disk is full: \"%1\" was not written, and the previous "
                                                     "file is unchanged.")
                             .arg(fileName));
    };
    TStream stream(&file);
    // An exception here leaves the function without a commit, and QSaveFile then discards the
    // temporary file.
    try {
        WriteData(stream);
    } catch (const EDiskFull &) {
        throw diskFull();
    }
    // The last bytes reach the disk only now.
    errno = 0;
    // errno was cleared just before, so the value read after a failure stems from this commit and
    // not from an earlier call.
    if (!file.commit()) {
        try {
            ThrowWriteFailure(file, errno);
        } catch (const EDiskFull &) {
            throw diskFull();
        } catch (const EWriteError &e) {
            throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, e.Message()));
        }
    }
}

void TVXObjectList::ReadList(TStream &stream, bool shortNames)
{
    // The stored owns flag is read but not applied. The items created here
    // have no other owner, so the list frees them: an empty list becomes an
    // owning list (a blank list read from a file owns what it holds), while
    // the items a non-owning list held before stay with their owner.
    stream.ReadByte();
    if (FItems.empty())
        FOwnsObjects = true;
    const qint32 count = stream.ReadInt32();
    // Count() is at least 0, so a negative count is refused here too, before it is used as a size.
    if (count < Count())
        throw EListError(QStringLiteral("List capacity out of bounds (%1)").arg(count));
    // Every object record takes at least its class name's length field.
    stream.CheckAvailable(count, shortNames ? 1 : 4, "list items");
    FItems.reserve(FItems.size() + static_cast<size_t>(count));
    // A list holds long runs of one class (the points of a series). Read
    // from memory, a record whose name bytes repeat those of the record
    // before is of the same class: its entry is taken without decoding and
    // looking up the name again.
    const auto *memory = dynamic_cast<const TMemoryStream *>(&stream);
    // Stays null for streams that are not in memory, so their records take the long way below.
    const TMyObjItem *runItem = nullptr;
    QByteArray runHeader;
    for (qint32 i = 0; i < count; ++i) {
        std::unique_ptr<TObject> item;
        const qint64 start = stream.Position();
        // The header includes the length field, so a longer class name that begins with the same
        // letters does not match. The size test keeps the comparison within the data.
        if (runItem && memory && memory->Data().size() - start >= runHeader.size() &&
            std::memcmp(memory->Data().constData() + start, runHeader.constData(),
                        static_cast<size_t>(runHeader.size())) == 0) {
            stream.SetPosition(start + runHeader.size());
            // Counts the nesting as ReadStreamObject does, since this path does not go through it.
            const TNestingLevel level(stream);
            item = runItem->CreateAndLoad(stream);
        } else {
            const TNestingLevel level(stream);
            const QString name = shortNames ? ReadStreamShortString(stream) : ReadStreamString(stream);
            const TMyObjItem *entry = FindStreamClass(name);
            if (!entry)
                throw EClassNotFound(ClassNotRegistered(PrintableName(name)));
            if (memory) {
                runItem = entry;
                // Keeps the bytes from the length field to the end of the name as they stand in
                // the stream, in whichever of the two name formats it uses.
                runHeader = memory->Data().mid(start, stream.Position() - start);
            }
            item = entry->CreateAndLoad(stream);
        }
        // Only a non-owning list that already held items gets here; it has to remember which ones
        // it must free itself.
        if (!FOwnsObjects)
            FCreated.insert(item.get());
        Add(item.release());
    }
}

void TVXObjectList::ReadData(TStream &stream) { ReadList(stream, false); }

void TVXObjectList::WriteData(TStream &stream) const
{
    // The flag, the count and the records follow in the order in which ReadList takes them.
    stream.WriteByte(FOwnsObjects ? 1 : 0);
    stream.WriteInt32(Count());
    // A list holds long runs of one class (the points of a series): the
    // class's entry, storer and encoded name are found once per run and the
    // records of the run's further items written with them, byte for byte
    // what WriteStreamObject writes.
    const std::type_info *runType = nullptr;
    const TStreamStorer *runStorer = nullptr;
    QByteArray runHeader;
    for (const TObject *item : FItems) {
        // Compares the actual class of the object, so a derived class starts a new run. A null
        // item fails the first test and ends in the exception of WriteStreamObject.
        if (item && runType && typeid(*item) == *runType) {
            stream.WriteBuffer(runHeader.constData(), runHeader.size());
            (*runStorer)(*item, stream);
            continue;
        }
        WriteStreamObject(item, stream);
        // Ends the old run first. runType is set again only when storer and header are both ready,
        // so a set runType means that the other two are valid.
        runType = nullptr;
        const QString name = item->ClassName();
        if (const TMyObjItem *entry = FindStreamClass(name))
            if ((runStorer = entry->Obj.FindStorer(entry->FStorerName)) != nullptr) {
                // The name is encoded by the same function into memory, which makes the repeated
                // header identical to the one WriteStreamObject wrote.
                TMemoryStream header;
                WriteStreamString(header, name);
                runHeader = header.Data();
                runType = &typeid(*item);
            }
    }
}

// Files before major version 8 store class names with a length byte in Windows-1252, later ones in
// UTF-16. FileVersionMajor must therefore hold the file's version before the list is read.
void TMRVObjectlist::ReadData(TStream &stream) { ReadList(stream, FileVersionMajor < 8); }

// ---------------------------------------------------------------------------
// Helpers

QStringList &SplitString(const QString &text, const QString &delimiter, QStringList &list)
{
    // An empty delimiter would be found at each position without moving start forward, and the
    // loop below would not end.
    if (delimiter.isEmpty()) {
        list << text;
        return list;
    }
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = text.indexOf(delimiter, start);
        if (at < 0)
            break;
        list << text.mid(start, at - start);
        start = at + delimiter.size();
    }
    // The rest is added even when empty: "a;;b;" cut at ";" gives "a", "", "b" and "". The pieces
    // are appended to what the list already holds.
    list << text.mid(start);
    return list;
}

bool StreamHasSignature(TStream &stream, qint64 position, const QString &text)
{
    try {
        // At least one byte must follow the signature: four characters at position 0 need a stream
        // of five bytes or more.
        if (position < 0 || position + text.size() >= stream.Size())
            return false;
        // The position is not put back afterwards, so callers must set it before they read on.
        stream.SetPosition(position);
        // Windows-1252 takes one byte per character, which is why the size test above can count
        // characters.
        const QByteArray expected = EncodeWindows1252(text);
        return stream.ReadBytes(expected.size()) == expected;
    } catch (const std::exception &) {
        return false;
    }
}
