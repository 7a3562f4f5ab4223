#pragma once
// Our ini file: sections of "Key=Value" lines, kept in file order, with
// section and key names matched without regard to case. It holds the user's
// settings, the read-only machine settings, the logger import settings and
// the graph templates.
//
// Value encodings: integers as decimal text (hand-written hexadecimal "0x…"
// or "$…" is read too), Booleans as "1"/"0" (any non-zero integer reads as
// true), doubles as text that gives back the same double ("." written, "." or
// "," read), texts as they stand. A read whose value is missing or does not
// convert returns the default, so callers pass the value in force.
//
// The file is read once when the object is made; changes stay in memory
// until UpdateFile writes the whole file atomically. A malformed file never
// fails: lines that are neither a section header nor "Key=Value" are skipped.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TIniFile {
public:
    // Reads fileName when it exists; a missing or unreadable file gives an
    // empty ini file that UpdateFile creates.
    explicit TIniFile(QString fileName);
    virtual ~TIniFile() = default;
    TIniFile(const TIniFile &) = default;
    TIniFile &operator=(const TIniFile &) = default;

    const QString &FileName() const { return FFileName; }

    // Replaces the contents with the text of an ini file.
    void SetText(const QString &text);
    // The contents as the file holds them (line break "\n").
    QString Text() const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteFloat(const QString &section, const QString &key, double value);

    // The names of all sections, in file order.
    QStringList ReadSections() const;
    // The key names of a section, in file order (empty when it is absent).
    QStringList ReadSection(const QString &section) const;
    // The key/value pairs of a section, in file order.
    std::vector<std::pair<QString, QString>> ReadSectionValues(const QString &section) const;

    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);
    void Clear();

    bool Modified() const { return FModified; }

    // Writes the file through a temporary file that replaces it, creating its
    // folder when missing. Raises EWriteError when the file cannot be written;
    // the previous file is then left as it was.
    void UpdateFile();

    // Text forms of the encodings, shared with code that writes values elsewhere.
    static QString FloatToIniText(double value);
    static bool IniTextToFloat(const QString &text, double &value);
    static bool IniTextToInt(const QString &text, int &value);
    // Whether a name can be a section of the file: not blank, and without
    // "[", "]" or a line break, which would not read back as that section.
    static bool ValidSectionName(const QString &name);

protected:
    // The raw text of a value, or false when the value is missing. Every
    // typed read goes through here.
    virtual bool Lookup(const QString &section, const QString &key, QString &value) const;

private:
    struct Entry {
        QString Key;
        QString Value;
    };
    struct Section {
        QString Name;
        std::vector<Entry> Entries;
    };

    const Section *FindSection(const QString &section) const;
    Section *FindSection(const QString &section);
    Section &ProvideSection(const QString &section);

    QString FFileName;
    std::vector<Section> FSections;
    bool FModified = false;
};
