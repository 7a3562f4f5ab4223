/*
 * Exercises how objects are stored in project streams and read back: strings in several encodings,
 * the file header, the class registry, and lists that may hold further lists. A record is a class
 * name followed by the object's own fields; reading looks that name up in the registry and lets
 * the new object load itself, so the classes must be registered before a test runs. The file
 * version is global state that decides the string format, which is why tests change it through
 * TFileVersionGuard, whose destructor restores it. Damaged input is fed in as well and must end in
 * an exception or in false.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "model/object_stream.h"
#include "platform/exceptions.h"
#include "support/scripted_prompts.h"

namespace {

// A small persistent class: an int32, a double and a string field.
class TProbe : public TObject {
    RAVELIN_CLASS_NAME(TProbe)
public:
    TProbe() = default;
    explicit TProbe(TBlank) {}
    TProbe(int n, double x, QString s) : N(n), X(x), S(std::move(s)) {}

    // Takes the fields in the order in which Write puts them. Nothing in the record marks where a
    // field begins, so a change to one side alone would shift everything after it.
    void Read(TStream &stream)
    {
        N = stream.ReadInt32();
        X = stream.ReadDouble();
        S = ReadProjectString(stream);
    }
    void Write(TStream &stream) const
    {
        stream.WriteInt32(N);
        stream.WriteDouble(X);
        WriteProjectString(stream, S);
    }

    int N = 0;
    double X = 0;
    QString S;
};

// A class registered with a storer name that it does not have.
class TNoStorer : public TObject {
    // The class is registered with ReadData and WriteData but has only Read, so the lookup must
    // fail for loading as well as for storing.
    RAVELIN_CLASS_NAME(TNoStorer)
public:
    void Read(TStream &) {}
};

// A list that can hold lists, as the model's lists can by their records.
class TNestedList : public TMRVObjectlist {
    RAVELIN_CLASS_NAME(TNestedList)
public:
    using TMRVObjectlist::TMRVObjectlist;
};

// The constructor fills the class registry. The constant below runs it during static
// initialisation, before main starts the tests, so no test depends on another one having
// registered a class.
struct Registration {
    Registration()
    {
        // These are the names of the methods that load and store a record, and they must match
        // what the class really has: TProbe offers Read and Write, the lists ReadData and
        // WriteData.
        RegisterStreamClass<TProbe>(QStringLiteral("Read"), QStringLiteral("Write"));
        RegisterStreamClass<TNestedList>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
        RegisterStreamClass<TNoStorer>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
    }
};
const Registration registration;

// Takes int so that values above 127, such as 0xE4, can be listed without a narrowing error; the
// cast then keeps the low byte.
QByteArray bytesOf(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

QByteArray headerBytes(int major, int minor, const QString &signature = ProjectFileSignature)
{
    TMemoryStream s;
    WriteFileVersion(&s, signature, major, minor);
    return s.Data();
}

} // namespace

TEST(StreamStrings, Utf16FormRoundTripsAndEmptyIsCountOnly)
{
    TMemoryStream s;
    WriteStreamString(s, QString());
    WriteStreamString(s, QStringLiteral("Brunnen ä €"));
    // The empty string is just its 32-bit count of 0, so the next one begins at offset 4. Its
    // count is 11 characters, not bytes, and 'B' follows as two bytes, low byte first.
    EXPECT_EQ(s.Data().left(4), bytesOf({0, 0, 0, 0}));
    EXPECT_EQ(s.Data().mid(4, 6), bytesOf({11, 0, 0, 0, 'B', 0}));
    s.SetPosition(0);
    EXPECT_EQ(ReadStreamString(s), QString());
    EXPECT_EQ(ReadStreamString(s), QStringLiteral("Brunnen ä €"));
}

TEST(StreamStrings, EightBitFormsDecodeWindows1252)
{
    // 0x80 is the euro sign and 0xE4 'ä' in Windows-1252.
    TMemoryStream shortForm(bytesOf({3, 'a', 0xE4, 0x80}));
    EXPECT_EQ(ReadStreamShortString(shortForm), QStringLiteral("aä€"));

    const QByteArray ansi = bytesOf({2, 0, 0, 0, 0x96, 'x'});
    {
        // The guard lives only in this block, so the second read of the same bytes happens under
        // the current version again.
        TFileVersionGuard v5(5, 3);
        TMemoryStream s(ansi);
        EXPECT_EQ(ReadProjectString(s), QStringLiteral("–x")); // 0x96 is the en dash
    }
    // Outside a version-5 read the same bytes are a UTF-16 count of 2 that the stream cannot satisfy.
    TMemoryStream s(ansi);
    EXPECT_THROW(ReadProjectString(s), EReadError);
}

TEST(FileHeader, CurrentHeaderIsThirtyFourBytes)
{
    // The 34 bytes are a 4-byte count, 11 characters of 2 bytes each and two 4-byte version
    // numbers: 4 + 22 + 8.
    const QByteArray h = headerBytes(ProgramVersionMajor, ProgramVersionMinor);
    ASSERT_EQ(h.size(), 34);
    EXPECT_EQ(h.left(4), bytesOf({0x0B, 0, 0, 0}));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(h.constData() + 4), 11), ProjectFileSignature);
    EXPECT_EQ(h.right(8), bytesOf({8, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(FileHeader, AcceptsOlderVersionsAndRefusesNewerOnes)
{
    struct Case {
        int major, minor;
        bool accepted;
    } cases[] = {{8, 1, true}, {8, 0, true}, {7, 9, true}, {5, 0, true}, {8, 2, false}, {9, 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        for (bool showMessage : {false, true}) {
            // Created anew in each pass, so the message count below starts from zero.
            ScriptedPrompts prompts;
            TMemoryStream s(headerBytes(c.major, c.minor));
            int major = -1, minor = -1;
            bool matched = false;
            EXPECT_EQ(CheckFileVersion(&s, ProjectFileSignature, 8, 1, major, minor, matched, showMessage), c.accepted);
            // The signature is judged apart from the version: a file that is too new still
            // matches, and its version is still reported.
            EXPECT_TRUE(matched);
            EXPECT_EQ(major, c.major);
            EXPECT_EQ(minor, c.minor);
            const bool expectMessage = showMessage && !c.accepted;
            ASSERT_EQ(prompts.Messages.size(), expectMessage ? 1u : 0u);
            if (expectMessage) {
                EXPECT_EQ(prompts.Messages[0].Text,
                          QStringLiteral("Die Versionen stimmen nicht überein:\n\rProgrammversion: 8.1\n\r"
                                         "Datei wurde erstellt mit V. %1.%2")
                              .arg(c.major)
                              .arg(c.minor));
            }
        }
    }
}

TEST(FileHeader, SignatureIsJudgedByItsOwnLengthAndFailuresGiveFalse)
{
    int major = 0, minor = 0;
    bool matched = true;
    // A stored count other than 11 is ignored: the 22 bytes after it decide.
    QByteArray h = headerBytes(8, 0);
    h[0] = 99;
    TMemoryStream odd(h);
    EXPECT_TRUE(CheckFileVersion(&odd, ProjectFileSignature, 8, 1, major, minor, matched, false));

    // This signature also has 11 characters, so only its content can make the check fail.
    TMemoryStream other(headerBytes(8, 0, QStringLiteral("Morvellanix")));
    major = minor = -7;
    EXPECT_FALSE(CheckFileVersion(&other, ProjectFileSignature, 8, 1, major, minor, matched, true));
    EXPECT_FALSE(matched);
    EXPECT_EQ(major, -7); // untouched

    // Covers every cut through the count, the signature and both version numbers. A header that
    // ends early must give false instead of letting a read error out.
    for (int cut = 0; cut < 34; ++cut) {
        TMemoryStream truncated(headerBytes(8, 1).left(cut));
        EXPECT_FALSE(CheckFileVersion(&truncated, ProjectFileSignature, 8, 1, major, minor, matched, true));
    }
    EXPECT_FALSE(CheckFileVersion(nullptr, ProjectFileSignature, 8, 1, major, minor, matched, true));
}

TEST(FileVersion, GateAndGuardRestoreTheVersionAlsoOnThrow)
{
    ASSERT_EQ(FileVersionMajor, 8);
    ASSERT_EQ(FileVersionMinor, 1);
    try {
        TFileVersionGuard guard(6, 2);
        EXPECT_TRUE(FileVersionAtLeast(6, 2));
        EXPECT_TRUE(FileVersionAtLeast(5, 9));
        EXPECT_FALSE(FileVersionAtLeast(6, 3));
        EXPECT_FALSE(FileVersionAtLeast(7, 0));
        // Leaving the block by an exception runs the guard's destructor before the handler is
        // entered, so 8.1 must be back afterwards.
        throw EReadError(QStringLiteral("boom"));
    } catch (const EReadError &) {
    }
    EXPECT_EQ(FileVersionMajor, 8);
    EXPECT_EQ(FileVersionMinor, 1);
}

TEST(ClassRegistry, FindsCaseInsensitivelyAndKeepsFirstRegistration)
{
    const TMyObjItem *item = FindStreamClass(QStringLiteral("tprobe"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Obj.Name, QStringLiteral("TProbe"));
    // The registry is shared by all tests. If this second registration replaced the first, TProbe
    // would be looked up under ReadData, a method it does not have, and later tests would fail.
    RegisterStreamClass<TProbe>(QStringLiteral("ReadData"), QStringLiteral("WriteData"));
    EXPECT_EQ(FindStreamClass(QStringLiteral("TPROBE"))->FLoaderName, QStringLiteral("Read"));
    EXPECT_EQ(FindStreamClass(QStringLiteral("TUnknown")), nullptr);
}

TEST(ClassRegistry, ObjectsRoundTripByClassName)
{
    TMemoryStream s;
    TProbe probe(42, -1.5, QStringLiteral("P1"));
    WriteStreamObject(&probe, s);
    s.SetPosition(0);
    EXPECT_EQ(ReadStreamString(s), QStringLiteral("TProbe"));

    // A record naming the class in other case still finds it.
    TMemoryStream lower;
    WriteStreamString(lower, QStringLiteral("tprobe"));
    // Builds the record by hand, name first and fields after it, because WriteStreamObject would
    // store the class name in its proper letters.
    probe.Write(lower);
    lower.SetPosition(0);
    auto object = ReadStreamObject(lower, false);
    auto *read = dynamic_cast<TProbe *>(object.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->N, 42);
    EXPECT_EQ(read->X, -1.5);
    EXPECT_EQ(read->S, QStringLiteral("P1"));
    // Nothing left over means the loader consumed exactly what the storer wrote.
    EXPECT_EQ(lower.BytesLeft(), 0);
}

TEST(ClassRegistry, ErrorsCarryTheGermanTexts)
{
    // Catches EClassNotFound only. Any other exception passes through and fails the test, and a
    // call that throws nothing yields a text that matches no expectation.
    auto messageOf = [](auto &&f) -> QString {
        try {
            f();
        } catch (const EClassNotFound &e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    };
    TMemoryStream s;
    EXPECT_EQ(messageOf([&] { WriteStreamObject(nullptr, s); }),
              QStringLiteral("Source object: pointer not initialised"));
    // The plain list type is missing from the registry on purpose, so storing it as a record must
    // be refused.
    TVXObjectList unregistered;
    EXPECT_EQ(messageOf([&] { WriteStreamObject(&unregistered, s); }),
              QStringLiteral("Class <TVXObjectList> is not registered"));
    TNoStorer noStorer;
    EXPECT_EQ(messageOf([&] { WriteStreamObject(&noStorer, s); }),
              QStringLiteral("The store method <WriteData> was not found"));

    TMemoryStream unknown;
    WriteStreamString(unknown, QStringLiteral("TGhost"));
    unknown.SetPosition(0);
    EXPECT_EQ(messageOf([&] { ReadStreamObject(unknown, false); }),
              QStringLiteral("Class <TGhost> is not registered"));
    TMemoryStream noLoader;
    WriteStreamString(noLoader, QStringLiteral("TNoStorer"));
    noLoader.SetPosition(0);
    EXPECT_EQ(messageOf([&] { ReadStreamObject(noLoader, false); }),
              QStringLiteral("The load method <ReadData> was not found"));

    // A name read from a damaged file shows its odd characters by their
    // codes and is cut after 40 characters.
    TMemoryStream damaged;
    // One length byte of 13 introduces the short form of a name: 5 letters, 3 odd bytes and 5
    // letters. The argument true below selects this form.
    damaged.WriteByte(13);
    damaged.WriteBuffer("TData\x01\x0a\xfcpoint", 13);
    damaged.SetPosition(0);
    EXPECT_EQ(messageOf([&] { ReadStreamObject(damaged, true); }),
              QStringLiteral("Class <TData\\x01\\x0a\\xfcpoint> is not registered"));
    TMemoryStream longName;
    WriteStreamString(longName, QString(50, u'A'));
    longName.SetPosition(0);
    EXPECT_EQ(messageOf([&] { ReadStreamObject(longName, false); }),
              QStringLiteral("Class <") + QString(40, u'A') + QChar(0x2026) + QStringLiteral("> is not registered"));
}

TEST(ObjectList, EmptyListIsFiveBytes)
{
    TVXObjectList list;
    TMemoryStream s;
    list.WriteData(s);
    // The bytes are the owns flag, 1, and a 32-bit item count of 0.
    EXPECT_EQ(s.Data(), bytesOf({1, 0, 0, 0, 0}));
    s.SetPosition(0);
    TVXObjectList back(Blank);
    back.ReadData(s);
    EXPECT_EQ(back.Count(), 0);
    EXPECT_TRUE(back.OwnsObjects());
}

namespace {
// The second item holds NaN and an empty string, two values that a careless round trip could
// change.
QByteArray twoProbeList()
{
    TVXObjectList list;
    list.Add(new TProbe(1, 0.25, QStringLiteral("a")));
    list.Add(new TProbe(2, NAN, QString()));
    TMemoryStream s;
    list.WriteData(s);
    return s.Data();
}
} // namespace

TEST(ObjectList, ItemsRoundTripAndAreAppendedAfterExistingOnes)
{
    const QByteArray data = twoProbeList();
    TVXObjectList list;
    TMemoryStream s(data);
    list.ReadData(s);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.ItemAs<TProbe>(0)->S, QStringLiteral("a"));
    EXPECT_TRUE(std::isnan(list.ItemAs<TProbe>(1)->X));
    TMemoryStream again;
    list.WriteData(again);
    // Comparing bytes also covers the NaN, which would not equal itself in a comparison of values.
    EXPECT_EQ(again.Data(), data);

    // A list holding one item reads two more after it; one holding three refuses a count of 2.
    TVXObjectList holdingOne;
    holdingOne.Add(new TProbe);
    TMemoryStream s1(data);
    holdingOne.ReadData(s1);
    EXPECT_EQ(holdingOne.Count(), 3);
    TMemoryStream s2(data);
    try {
        // The list now holds three items. The stored count of 2 is applied as its capacity, which
        // cannot lie below what it already holds, so the read stops with EListError.
        holdingOne.ReadData(s2);
        FAIL() << "expected a capacity error";
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("List capacity out of bounds (2)"));
    }
}

TEST(ObjectList, ShortClassNamesInOldFiles)
{
    // Builds a list by hand: owns flag, one item, then the class name with a single length byte
    // and 8-bit letters.
    TMemoryStream s;
    s.WriteByte(1);
    s.WriteInt32(1);
    s.WriteByte(6);
    s.WriteBuffer("TProbe", 6);
    TProbe(7, 2.0, QString()).Write(s);
    const QByteArray old = s.Data();

    TFileVersionGuard v7(7, 9);
    TMRVObjectlist list;
    TMemoryStream in(old);
    list.ReadData(in);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ItemAs<TProbe>(0)->N, 7);
    // The plain list always expects UTF-16 names.
    TVXObjectList plain;
    // Read as UTF-16, the length byte 6 and the letters T, P, r merge into one 32-bit count of
    // about 1.9 billion, far more than the stream holds.
    TMemoryStream in2(old);
    EXPECT_THROW(plain.ReadData(in2), Exception);
}

TEST(ObjectList, TruncatedOrCorruptStreamsRaiseReadErrors)
{
    const QByteArray data = twoProbeList();
    // Cuts the data after every possible byte, so the end falls inside each kind of field in turn.
    // Each cut must raise EReadError and not return a shorter list.
    for (int cut = 0; cut < data.size(); ++cut) {
        SCOPED_TRACE(cut);
        TVXObjectList list;
        TMemoryStream s(data.left(cut));
        EXPECT_THROW(list.ReadData(s), EReadError);
    }
    // Huge counts are refused before anything is reserved.
    for (int offset : {1, 5}) { // the item count, the first class name's length
        QByteArray bad = data;
        // Stored low byte first, the four bytes make 0x7FFFFFFF, the largest positive 32-bit
        // count. It passes a test for negative numbers and has to be checked against the bytes
        // left.
        bad[offset] = '\xFF';
        bad[offset + 1] = '\xFF';
        bad[offset + 2] = '\xFF';
        bad[offset + 3] = '\x7F';
        TVXObjectList list;
        TMemoryStream s(bad);
        EXPECT_THROW(list.ReadData(s), EReadError);
    }
    TMemoryStream s(bytesOf({0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_THROW(ReadStreamString(s), EReadError);
}

// A string whose count exceeds what is left says what it counts: 10
// characters take 20 bytes, more than the 18 left (a count of bytes would
// read as "10 exceeds 18").
TEST(ObjectStream, ATooLongStringSaysItsCharactersTakeTwoBytes)
{
    TMemoryStream s;
    s.WriteInt32(10);
    s.WriteBuffer(QByteArray(18, 'x').constData(), 18);
    s.SetPosition(0);
    try {
        ReadStreamString(s);
        FAIL() << "read a string longer than the stream";
    } catch (const EReadError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Stream read error: 10 characters of a string, 2 bytes each (20 bytes), exceed the "
                                 "18 bytes left at position 4"));
    }
}

// Each level: the owns byte, a count of 1 and the class name of the next list.
QByteArray nestedLists(int depth)
{
    TMemoryStream s;
    for (int i = 0; i < depth; ++i) {
        s.WriteByte(1);
        s.WriteInt32(1);
        WriteStreamString(s, TNestedList::StaticClassName());
    }
    s.WriteByte(1);
    s.WriteInt32(0);
    return s.Data();
}

TEST(ObjectList, NestingIsBoundedSoACraftedFileCannotExhaustTheStack)
{
    {
        TNestedList list(true);
        TMemoryStream s(nestedLists(40));
        ASSERT_NO_THROW(list.ReadData(s));
        EXPECT_EQ(s.BytesLeft(), 0);
        TNestedList *inner = &list;
        // Goes down one list per level and must arrive at the empty one written last.
        for (int i = 0; i < 40; ++i)
            inner = inner->ItemAs<TNestedList>(0);
        EXPECT_TRUE(inner->IsEmpty());
    }
    TNestedList list(true);
    // About 31 MB of data. Each level is read by a call inside the one above, so without a limit a
    // million of them would use up the stack.
    TMemoryStream s(nestedLists(1000000));
    EXPECT_THROW(list.ReadData(s), EReadError);
    // A later read starts at depth zero again.
    TNestedList again(true);
    // The refused read was left by an exception, so its depth count must have been undone on the
    // way out; otherwise even three levels could be too many.
    TMemoryStream s2(nestedLists(3));
    EXPECT_NO_THROW(again.ReadData(s2));
}

TEST(ObjectList, FilesAreSavedAndLoaded)
{
    // The directory and the file in it are removed when the test ends.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("list.bin"));
    TVXObjectList list;
    list.Add(new TProbe(3, 1.0, QStringLiteral("x")));
    list.SaveToFile(name);
    auto back = TVXObjectList::CreateFromFile(name);
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->ItemAs<TProbe>(0)->S, QStringLiteral("x"));
    EXPECT_THROW(TVXObjectList::CreateFromFile(dir.filePath(QStringLiteral("missing.bin"))), EFOpenError);
}

TEST(Helpers, SplitString)
{
    struct Case {
        QString text, delimiter;
        QStringList expected;
    } cases[] = {
        {"a;b;", ";", {"a", "b", ""}},
        {"", ";", {""}},
        {"a;b", "", {"a;b"}},
        {"a--b--c", "--", {"a", "b", "c"}},
    };
    for (const Case &c : cases) {
        QStringList list{QStringLiteral("kept")};
        SplitString(c.text, c.delimiter, list);
        EXPECT_EQ(list, QStringList{QStringLiteral("kept")} + c.expected) << c.text.toStdString();
    }
}

TEST(Helpers, StreamHasSignature)
{
    TMemoryStream s(QByteArray("xxTWellyy"));
    EXPECT_TRUE(StreamHasSignature(s, 2, QStringLiteral("TWell")));
    // A match leaves the position just behind the signature, 2 + 5 = 7. The calls after it name
    // their own start, so they do not depend on this.
    EXPECT_EQ(s.Position(), 7);
    EXPECT_FALSE(StreamHasSignature(s, 3, QStringLiteral("TWell")));
    // position + length must stay below the size
    EXPECT_FALSE(StreamHasSignature(s, 4, QStringLiteral("Wellyy")));
    EXPECT_FALSE(StreamHasSignature(s, -1, QStringLiteral("x")));
}

TEST(ObjectList, ANonOwningListFreesOnlyTheItemsItRead)
{
    // A stored owns flag of 0 would leave the items read with no owner; the
    // item the list held before the read stays its owner's (freeing it here
    // would free it twice). The sanitizer build sees a leak or a double free.
    TMemoryStream s;
    s.WriteByte(0);
    s.WriteInt32(1);
    // The temporary object lives until the end of this statement, long enough to be written.
    WriteStreamObject(std::make_unique<TProbe>(5, 1.0, QString()).get(), s);
    s.SetPosition(0);
    // Declared outside the block so that it outlives the list, and the check after the block reads
    // memory that is still owned.
    auto held = std::make_unique<TProbe>(7, 2.0, QString());
    {
        TVXObjectList list(false);
        list.Add(held.get());
        list.ReadData(s);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_FALSE(list.OwnsObjects());
        EXPECT_EQ(list.Items(0), held.get());
    }
    EXPECT_EQ(held->N, 7);  // still alive after the list went
}

// A list writes and reads runs of one class record by record: the bytes are
// those of each item written alone, and a record inside a run that names
// another class (or the same one in other letters, or none registered) is
// read by its own name, from memory as from a file.
TEST(ObjectList, RunsOfOneClassAreRecordsOfTheirOwn)
{
    // The six items form runs of three probes, one nested list and two probes, so a run both ends
    // at another class and starts again after it.
    TVXObjectList list;
    for (int i = 0; i < 3; ++i)
        list.Add(new TProbe(i, i * 0.5, QStringLiteral("p%1").arg(i)));
    auto *nested = new TNestedList(true);
    nested->Add(new TProbe(9, 9.5, QString()));
    list.Add(nested);
    list.Add(new TProbe(4, 4.5, QString()));
    list.Add(new TProbe(5, 5.5, QString()));

    // The reference bytes come from writing each item as a record of its own, after the flag and
    // the count that every list starts with.
    TMemoryStream expected;
    expected.WriteByte(1);
    expected.WriteInt32(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        WriteStreamObject(list.Items(i), expected);
    TMemoryStream written;
    list.WriteData(written);
    ASSERT_EQ(written.Data(), expected.Data());

    auto readBack = [](const QByteArray &data, bool fromFile) {
        auto read = std::make_unique<TVXObjectList>();
        if (!fromFile) {
            TMemoryStream s(data);
            read->ReadData(s);
            return read;
        }
        // The directory is declared before the file and the stream, so it is destroyed last, once
        // the file is closed. The list returned does not depend on them.
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("list.bin")));
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(data);
        f.seek(0);
        TStream s(&f);
        read->ReadData(s);
        return read;
    };
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile);
        const auto read = readBack(written.Data(), fromFile);
        ASSERT_EQ(read->Count(), 6);
        EXPECT_EQ(read->ItemAs<TProbe>(2)->S, QStringLiteral("p2"));
        ASSERT_NE(dynamic_cast<TNestedList *>(read->Items(3)), nullptr);
        EXPECT_EQ(read->ItemAs<TNestedList>(3)->ItemAs<TProbe>(0)->N, 9);
        EXPECT_EQ(read->ItemAs<TProbe>(5)->X, 5.5);

        // The second record's name in other letters still names the class.
        auto nameBytes = [](const QString &name) {
            TMemoryStream m;
            WriteStreamString(m, name);
            return m.Data();
        };
        QByteArray renamed = written.Data();
        // The search resumes one byte after the first match and so finds the name of the second
        // record, which lies inside the first run.
        const qsizetype second = renamed.indexOf(nameBytes(QStringLiteral("TProbe")),
                                                 renamed.indexOf(nameBytes(QStringLiteral("TProbe"))) + 1);
        ASSERT_GT(second, 0);
        // The stored name takes 4 + 6 · 2 = 16 bytes. The replacement is equally long, so the
        // fields after it keep their places.
        renamed.replace(second, 16, nameBytes(QStringLiteral("TPROBE")));
        EXPECT_EQ(readBack(renamed, fromFile)->ItemAs<TProbe>(1)->N, 1);
        // A name no class has stops the read.
        QByteArray unknown = renamed;
        unknown.replace(second, 16, nameBytes(QStringLiteral("TPROBX")));
        EXPECT_THROW(readBack(unknown, fromFile), EClassNotFound);
    }
}
