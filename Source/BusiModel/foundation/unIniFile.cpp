#include "BusiModel/foundation/unIniFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>
#include "BusiModel/foundation/unAtomicWrite.h"
#include <cmath>
#include <limits>

namespace {

bool IsSectionLine(const QString& trimmed) { return trimmed.startsWith(QLatin1Char('[')); }

QString SectionName(const QString& trimmed)
{
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

// Key lines are the lines with "=" that are neither headers nor comments.
bool SplitKeyLine(const QString& trimmed, QString& key, QString& value)
{
    if (trimmed.isEmpty() || IsSectionLine(trimmed) || trimmed.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = trimmed.left(eq).trimmed();
    value = trimmed.mid(eq + 1).trimmed();
    return true;
}

QString Unquote(const QString& value)
{
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

TCaIniFile::TCaIniFile(const QString& fileName) : FFileName(NormalizePathSeparators(fileName))
{
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = AnsiToString(file.readAll());
    FLines = text.split(QLatin1Char('\n'));
    for (QString& line : FLines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // The text's last line break leaves an empty last entry that is no line of its own.
    if (!FLines.isEmpty() && FLines.back().isEmpty())
        FLines.removeLast();
}

qsizetype TCaIniFile::FindSection(const QString& section) const
{
    const QString name = ToAnsiText(section.trimmed());
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        const QString t = FLines[i].trimmed();
        if (IsSectionLine(t) && SameText(SectionName(t), name))
            return i;
    }
    return -1;
}

qsizetype TCaIniFile::FindKey(qsizetype header, const QString& ident) const
{
    const QString name = ToAnsiText(ident.trimmed());
    for (qsizetype i = header + 1; i < FLines.size(); ++i) {
        const QString t = FLines[i].trimmed();
        if (IsSectionLine(t))
            break;
        QString key, value;
        if (SplitKeyLine(t, key, value) && SameText(key, name))
            return i;
    }
    return -1;
}

bool TCaIniFile::FindValue(const QString& section, const QString& ident, QString& value) const
{
    const qsizetype header = FindSection(section);
    if (header < 0)
        return false;
    const qsizetype line = FindKey(header, ident);
    if (line < 0)
        return false;
    QString key;
    SplitKeyLine(FLines[line].trimmed(), key, value);
    value = Unquote(value);
    return true;
}

QString TCaIniFile::ReadString(const QString& section, const QString& ident, const QString& def) const
{
    QString value;
    return FindValue(section, ident, value) ? value : def;
}

qint32 TCaIniFile::ReadInteger(const QString& section, const QString& ident, qint32 def) const
{
    QString value;
    qint32 v;
    return FindValue(section, ident, value) && TryStrToInt(value, v) ? v : def;
}

qint64 TCaIniFile::ReadInt64(const QString& section, const QString& ident, qint64 def) const
{
    QString value;
    qint64 v;
    return FindValue(section, ident, value) && TryStrToInt64(value, v) ? v : def;
}

double TCaIniFile::ReadFloat(const QString& section, const QString& ident, double def) const
{
    QString value;
    if (!FindValue(section, ident, value))
        return def;
    if (SameText(value, QStringLiteral("NAN")))
        return std::numeric_limits<double>::quiet_NaN();
    if (SameText(value, QStringLiteral("INF")))
        return std::numeric_limits<double>::infinity();
    if (SameText(value, QStringLiteral("-INF")))
        return -std::numeric_limits<double>::infinity();
    return StrToFloatDef(value, def);
}

bool TCaIniFile::ReadBool(const QString& section, const QString& ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCaIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The file holds code page 936 text: keep in memory what a reload would give.
    const QString line = ToAnsiText(ident.trimmed() + QLatin1Char('=') + v);

    const qsizetype header = FindSection(section);
    if (header < 0) {
        FLines << ToAnsiText(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')) << line;
        FModified = true;
        return;
    }
    const qsizetype at = FindKey(header, ident);
    if (at >= 0) {
        if (FLines[at] != line) {
            FLines[at] = line;
            FModified = true;
        }
        return;
    }
    // A new key goes after the section's last non-blank line.
    qsizetype end = header + 1;
    while (end < FLines.size() && !IsSectionLine(FLines[end].trimmed()))
        ++end;
    while (end > header + 1 && FLines[end - 1].trimmed().isEmpty())
        --end;
    FLines.insert(end, line);
    FModified = true;
}

void TCaIniFile::WriteInteger(const QString& section, const QString& ident, qint64 value)
{
    WriteString(section, ident, IntToStr(value));
}

void TCaIniFile::WriteFloat(const QString& section, const QString& ident, double value)
{
    WriteString(section, ident, FloatToStr(value));
}

void TCaIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TCaIniFile::UpdateFile()
{
    if (!FModified)
        return true;
    QString text;
    for (const QString& line : FLines)
        text += line + QLatin1String("\r\n");
    if (!AtomicWriteFile(FFileName, StringToAnsi(text)))
        return false;
    FModified = false;
    return true;
}
