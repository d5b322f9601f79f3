#pragma once
// Ini files as the desktop platform's profile routines read and write them: "[section]"
// lines, "key=value" lines, names compared ignoring the case of ASCII letters, values trimmed
// (one pair of enclosing quotes removed), the text in code page 936 with CR LF line ends.
// The file is held in memory; UpdateFile writes it back, keeping every line it did not
// change (comments, unknown lines, the order of keys) as it was.
#include <QString>
#include <QStringList>

class TCaIniFile {
public:
    // Reads the file when it exists; a missing file reads as empty.
    explicit TCaIniFile(const QString& fileName);

    const QString& FileName() const { return FFileName; }
    bool Modified() const { return FModified; }

    // The value of the key, or def when the section or the key is absent.
    QString ReadString(const QString& section, const QString& ident, const QString& def) const;
    // Decimal (or "$"/"0x" hexadecimal) integers; def when absent or not a number.
    qint32 ReadInteger(const QString& section, const QString& ident, qint32 def) const;
    qint64 ReadInt64(const QString& section, const QString& ident, qint64 def) const;
    // Numbers with "." as the decimal separator, "NAN", "INF", "-INF"; def otherwise.
    double ReadFloat(const QString& section, const QString& ident, double def) const;
    // An integer: any value but 0 is true; def when absent or not an integer.
    bool ReadBool(const QString& section, const QString& ident, bool def) const;

    // A value holding line breaks would split its line: they are written as blanks.
    // Characters that code page 936 cannot hold become "?", as the file will hold them.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, qint64 value);
    // 15 significant digits (FloatToStr).
    void WriteFloat(const QString& section, const QString& ident, double value);
    // "1" or "0".
    void WriteBool(const QString& section, const QString& ident, bool value);

    // Writes the file (through a temporary file and a rename) when something was changed
    // since it was read or last written. False when writing failed; the changes are kept
    // for the next attempt.
    [[nodiscard]] bool UpdateFile();

private:
    // Index of the section's header line, -1 when absent.
    qsizetype FindSection(const QString& section) const;
    // Index of the key's line inside the section that starts at header, -1 when absent.
    qsizetype FindKey(qsizetype header, const QString& ident) const;
    bool FindValue(const QString& section, const QString& ident, QString& value) const;

    QString FFileName;
    QStringList FLines;
    bool FModified = false;
};
