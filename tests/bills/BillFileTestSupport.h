/*
 * Turns exported bytes into a flat list of elements, in document order, that a test can query.
 * ReadBack runs a short Python script in a child process; the script decodes and parses the bytes
 * and prints JSON rows of depth, tag and attributes, which are then copied into a TParsed. Nesting
 * survives only as the depth number, so a subtree is the run of deeper elements behind its root.
 * FixtureOutline loads the expected text that an Outline result is compared with.
 */
#pragma once
// Reading the exported bill files back as their receivers do: Python's XML parser after a
// strict decoding of the bytes.
#include "TestSupport.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace billfile {

struct TElement {
    int Depth = 0;
    QString Tag;
    QList<std::pair<QString, QString>> Attrs;
    // An absent attribute gives a marker text instead of an empty string, so a comparison can tell
    // it from an attribute that is present but empty.
    QString Attr(const QString& AName) const
    {
        for (const auto& [k, v] : Attrs)
            if (k == AName)
                return v;
        return QStringLiteral("<missing>");
    }
    bool Has(const QString& AName) const { return Attr(AName) != QStringLiteral("<missing>"); }
};

struct TParsed {
    bool Ok = false;
    QString Error;
    std::vector<TElement> Elements;

    // One line per element: the depth as leading blanks, the tag and the attribute names.
    QString Outline(size_t AFrom = 0) const
    {
        QString text;
        const int base = AFrom < Elements.size() ? Elements[AFrom].Depth : 0;
        for (size_t i = AFrom; i < Elements.size(); ++i) {
            const TElement& e = Elements[i];
            // An element as shallow as the first one ends the subtree. Depths 2, 3, 4, 3, 2 give
            // four lines, indented by 0, 1, 2 and 1 blanks.
            if (i > AFrom && e.Depth <= base)
                break;
            text += QString(e.Depth - base, QLatin1Char(' ')) + e.Tag;
            for (const auto& attr : e.Attrs)
                text += QLatin1Char(' ') + attr.first;
            text += QLatin1Char('\n');
        }
        return text;
    }
    std::vector<const TElement*> All(const QString& ATag) const
    {
        std::vector<const TElement*> found;
        for (const TElement& e : Elements)
            if (e.Tag == ATag)
                found.push_back(&e);
        return found;
    }
    // Gives Elements.size() when the tag does not occur, so compare with that before using the
    // result as an index.
    size_t IndexOf(const QString& ATag, size_t AFrom = 0) const
    {
        for (size_t i = AFrom; i < Elements.size(); ++i)
            if (Elements[i].Tag == ATag)
                return i;
        return Elements.size();
    }
};

// The XML declaration is cut after decoding, so the encoding argument alone decides how the bytes
// are read. json.dumps escapes non-ASCII characters, which keeps the output independent of the
// console encoding.
inline const char* const ReadBackScript = R"PY(
import json, re, sys
import xml.etree.ElementTree as ET
data = open(sys.argv[1], 'rb').read()
text = data.decode(sys.argv[2], 'strict')
text = re.sub(r'^<\?xml[^>]*\?>', '', text)
root = ET.fromstring(text)
out = []
def walk(e, d):
    out.append([d, e.tag, [[k, v] for k, v in e.attrib.items()]])
    for c in e:
        walk(c, d + 1)
walk(root, 0)
print(json.dumps(out))
)PY";

// Decodes the bytes strictly in the encoding ("gb2312", "utf-8") and parses them.
inline TParsed ReadBack(const QByteArray& ABytes, const char* AEncoding)
{
    TParsed parsed;
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("readback.py"));
    const QString data = dir.filePath(QStringLiteral("data.xml"));
    testsupport::WriteFileBytes(script, ReadBackScript);
    testsupport::WriteFileBytes(data, ABytes);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {script, data, QString::fromLatin1(AEncoding)});
    p.waitForFinished(60000);
    parsed.Error = QString::fromUtf8(p.readAllStandardError());
    // An uncaught Python exception ends the script with a nonzero code. The result then keeps Ok
    // false and no elements, with the traceback in Error.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return parsed;
    const QJsonArray all = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    for (const auto& v : all) {
        const QJsonArray row = v.toArray();
        TElement e;
        e.Depth = row.at(0).toInt();
        e.Tag = row.at(1).toString();
        for (const auto& a : row.at(2).toArray())
            e.Attrs.append({a.toArray().at(0).toString(), a.toArray().at(1).toString()});
        parsed.Elements.push_back(e);
    }
    parsed.Ok = true;
    return parsed;
}

inline QString FixtureOutline(const char* AName)
{
    return QString::fromUtf8(testsupport::ReadFileBytes(testsupport::FixtureDir() + QStringLiteral("/bills/") +
                                                        QString::fromLatin1(AName)));
}

} // namespace billfile
