/*
 * Holds an INI file in memory as ordered sections of key and value texts and writes it back whole.
 * Loading goes through SetText; the typed readers go through Lookup and return the caller's
 * default when the key is absent or its text does not convert; the typed writers end in
 * WriteString. Names of sections and keys match without regard to case. Changes stay in memory,
 * marked by FModified, until UpdateFile is called. Comments and malformed lines are not kept, so
 * they vanish from the file at the next UpdateFile.
 */
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>
#include <cstdint>

#include "platform/exceptions.h"

namespace {

// A value is written in double quotes when reading would otherwise change
// it: surrounding blanks are trimmed on reading and one pair of surrounding
// quotes is taken off.
bool NeedsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    // A value that is itself quoted gets a second pair, of which reading takes off the outer one.
    // A lone quote character needs none, as reading strips only pairs.
    return value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"');
}

// Line breaks would end the line and let the rest be read as a key or a
// section header of its own, so they become blanks.
QString OneLine(QString text)
{
    // The pair goes first, so that it becomes one blank and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName))
{
    // Without a name the object works in memory only; UpdateFile then throws.
    if (FFileName.isEmpty())
        return;
    QFile file(FFileName);
    // No settings file is anywhere near this size: a larger file is treated
    // as unreadable rather than read into memory whole.
    constexpr qint64 kMaxIniFileSize = 64LL * 1024 * 1024;
    // A missing or unreadable file is no error: the object stays without sections and readers give
    // their defaults.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxIniFileSize)
        return;
    const QByteArray bytes = file.read(file.size());
    QStringDecoder decoder(QStringDecoder::Utf8); // a leading BOM is skipped
    SetText(decoder(bytes));
    // SetText marks the contents as changed, but text just loaded matches the file.
    FModified = false;
}

void TIniFile::SetText(const QString &text)
{
    FSections.clear();
    FModified = true;
    // Set anew at each header, so a pointer from before ProvideSection added a section, which may
    // move the others, is not used again.
    Section *current = nullptr;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // Comment signs count only at the start of a line; a ';' further on belongs to the value.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The last bracket closes the header, so "[a]b]" names the section "a]b"; text after
            // it is ignored.
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            if (close < 1) {
                current = nullptr; // a broken header: its lines belong to no section
                continue;
            }
            const QString name = line.mid(1, close - 1).trimmed();
            // A repeated header continues the earlier section. An empty name leaves no current
            // section, so the lines below it are skipped.
            current = name.isEmpty() ? nullptr : &ProvideSection(name);
            continue;
        }
        // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". A line without '=' or
        // with nothing before it is skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (current == nullptr || eq < 1)
            continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // Blanks inside the quotes survive, because trimming came before the quotes are taken off.
        if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"'))
            value = value.mid(1, value.size() - 2);
        if (key.isEmpty())
            continue;
        // The first of several equal keys is the one in force.
        bool present = false;
        for (const Entry &e : current->Entries)
            if (e.Key.compare(key, Qt::CaseInsensitive) == 0) {
                present = true;
                break;
            }
        if (!present)
            current->Entries.push_back(Entry{key, value});
    }
}

QString TIniFile::Text() const
{
    QString out;
    bool first = true;
    for (const Section &s : FSections) {
        if (!first)
            out += QLatin1Char('\n');
        first = false;
        out += QLatin1Char('[') + s.Name + QLatin1String("]\n");
        for (const Entry &e : s.Entries) {
            out += e.Key + QLatin1Char('=');
            if (NeedsQuotes(e.Value))
                out += QLatin1Char('"') + e.Value + QLatin1Char('"');
            else
                out += e.Value;
            out += QLatin1Char('\n');
        }
    }
    return out;
}

const TIniFile::Section *TIniFile::FindSection(const QString &section) const
{
    for (const Section &s : FSections)
        if (s.Name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

TIniFile::Section *TIniFile::FindSection(const QString &section)
{
    // Shares the search of the const version; casting const away is valid because this object is
    // not const.
    return const_cast<Section *>(std::as_const(*this).FindSection(section));
}

TIniFile::Section &TIniFile::ProvideSection(const QString &section)
{
    if (Section *s = FindSection(section))
        return *s;
    FSections.push_back(Section{section, {}});
    return FSections.back();
}

bool TIniFile::SectionExists(const QString &section) const { return FindSection(section) != nullptr; }

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    QString unused;
    // The qualified name keeps the question to this class's own entries, even if a derived class
    // were to override Lookup.
    return TIniFile::Lookup(section, key, unused);
}

// Leaves value untouched when nothing is found.
bool TIniFile::Lookup(const QString &section, const QString &key, QString &value) const
{
    const Section *s = FindSection(section);
    if (s == nullptr)
        return false;
    for (const Entry &e : s->Entries)
        if (e.Key.compare(key, Qt::CaseInsensitive) == 0) {
            value = e.Value;
            return true;
        }
    return false;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QString value;
    return Lookup(section, key, value) ? value : defaultValue;
}

// Takes an optional sign, then decimal digits or hexadecimal after "0x" or "$". The whole text
// must convert; on failure value is left as it was.
bool TIniFile::IniTextToInt(const QString &text, int &value)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    } else if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    }
    // The sign has been taken off already, so a second one, as in "--5" or "0x-1", is refused.
    if (t.isEmpty() || t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+'))
        return false;
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return false;
    if (base == 16) {
        // Hexadecimal is a 32-bit pattern (colours such as 0x80000005).
        if (magnitude > 0xFFFFFFFFull)
            return false;
        // The pattern is reread as signed: 0x80000005 gives -2147483643, the form in which system
        // colours are negative.
        const auto bits = static_cast<std::uint32_t>(magnitude);
        const auto pattern = static_cast<std::int32_t>(bits);
        // The smallest int has no positive counterpart, so negating it would overflow.
        if (negative && pattern == INT32_MIN)
            return false;
        value = negative ? -pattern : pattern;
        return true;
    }
    const qlonglong signedValue = negative ? -static_cast<qlonglong>(magnitude) : static_cast<qlonglong>(magnitude);
    // The magnitude needs its own test: 18446744073709551615 turns into -1 when made signed and
    // would pass the range check. The limit 0x80000000 admits -2147483648, while the same number
    // without a sign fails against INT32_MAX.
    if (magnitude > 0x80000000ull || signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    QString text;
    int value = 0;
    if (Lookup(section, key, text) && IniTextToInt(text, value))
        return value;
    return defaultValue;
}

// Goes by number, so any non-zero integer is true, while words such as "true" do not convert and
// give the default.
bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    QString text;
    int value = 0;
    if (Lookup(section, key, text) && IniTextToInt(text, value))
        return value != 0;
    return defaultValue;
}

// The digits can look longer than what was entered: 0.1 becomes 0.10000000000000001. Negative zero
// compares equal to zero, so only its sign bit tells it apart.
QString TIniFile::FloatToIniText(double value)
{
    // 17 significant digits give back the same double; the C locale writes ".".
    if (value == 0 && std::signbit(value))
        return QStringLiteral("-0");
    return QLocale::c().toString(value, 'g', 17);
}

// Refuses an unsuitable name outright, whereas WriteString turns line breaks in a section name
// into blanks.
bool TIniFile::ValidSectionName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    for (const QChar c : name)
        if (c == u'[' || c == u']' || c == u'\n' || c == u'\r')
            return false;
    return true;
}

bool TIniFile::IniTextToFloat(const QString &text, double &value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // A single comma with no point is taken as a decimal comma: "2,5" is 2.5, and "1,234" is
    // 1.234, not a thousand.
    if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

double TIniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    QString text;
    double value = 0;
    if (Lookup(section, key, text) && IniTextToFloat(text, value))
        return value;
    return defaultValue;
}

// An existing key keeps its place and its spelling and gets the new value; a new key goes to the
// end of its section. A refused key returns before the section is created or FModified is set.
void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = OneLine(section).trimmed();
    const QString keyName = key.trimmed();
    // A key that would read back as a section header, a comment or another
    // line, or not as this key, is not written.
    if (sectionName.isEmpty() || keyName.isEmpty() || keyName.contains(QLatin1Char('=')) ||
        keyName.contains(QLatin1Char('\n')) || keyName.contains(QLatin1Char('\r')) ||
        keyName.startsWith(QLatin1Char('[')) || keyName.startsWith(QLatin1Char(';')) ||
        keyName.startsWith(QLatin1Char('#')))
        return;
    const QString text = OneLine(value);
    Section &s = ProvideSection(sectionName);
    FModified = true;
    for (Entry &e : s.Entries)
        if (e.Key.compare(keyName, Qt::CaseInsensitive) == 0) {
            e.Value = text;
            return;
        }
    s.Entries.push_back(Entry{keyName, text});
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    // Written as digits because ReadBool understands only numbers.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, FloatToIniText(value));
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const Section &s : FSections)
        names << s.Name;
    return names;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList names;
    if (const Section *s = FindSection(section))
        for (const Entry &e : s->Entries)
            names << e.Key;
    return names;
}

std::vector<std::pair<QString, QString>> TIniFile::ReadSectionValues(const QString &section) const
{
    std::vector<std::pair<QString, QString>> pairs;
    if (const Section *s = FindSection(section))
        for (const Entry &e : s->Entries)
            pairs.emplace_back(e.Key, e.Value);
    return pairs;
}

void TIniFile::EraseSection(const QString &section)
{
    // Stopping at the first match is enough, since ProvideSection never adds a name twice. The
    // loop must end here, as erasing invalidates the iterator.
    for (auto it = FSections.begin(); it != FSections.end(); ++it)
        if (it->Name.compare(section, Qt::CaseInsensitive) == 0) {
            FSections.erase(it);
            FModified = true;
            return;
        }
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    Section *s = FindSection(section);
    if (s == nullptr)
        return;
    // The section itself stays, even when its last key goes.
    for (auto it = s->Entries.begin(); it != s->Entries.end(); ++it)
        if (it->Key.compare(key, Qt::CaseInsensitive) == 0) {
            s->Entries.erase(it);
            FModified = true;
            return;
        }
}

void TIniFile::Clear()
{
    FSections.clear();
    FModified = true;
}

// Writes whether or not FModified is set; callers who want to skip needless writes test that
// themselves.
void TIniFile::UpdateFile()
{
    const QFileInfo info(FFileName);
    if (FFileName.isEmpty() || !QDir().mkpath(info.absolutePath()))
        throw EWriteError(QStringLiteral("Cannot create the folder of \"%1\".").arg(FFileName));
    // QSaveFile writes to a temporary file that replaces the old one at commit, so a failed write
    // leaves the previous settings in place.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(QStringLiteral("Cannot write \"%1\": %2").arg(FFileName, file.errorString()));
    const QByteArray bytes = Text().toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(QStringLiteral("Cannot write \"%1\": %2").arg(FFileName, file.errorString()));
    // Reached only after a successful commit, so after a failure the contents still count as
    // unsaved.
    FModified = false;
}
