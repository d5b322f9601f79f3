#include "Shell/forms/fmNewProjectHistory.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unIniFile.h"
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

// The DOM parser recurses per level: a damaged file must not be able to exhaust the stack.
constexpr int MaxDepth = 64;

bool WithinDepth(const QByteArray& ABytes)
{
    QXmlStreamReader reader(ABytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > MaxDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return true;
}

bool LoadDoc(const QString& AFile, QDomDocument& ADoc)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return WithinDepth(bytes) && bool(ADoc.setContent(bytes));
}

// Written in the encoding the file declares (Qt's DOM writer only writes UTF-8 bytes).
bool SaveDoc(const QString& AFile, const QDomDocument& ADoc)
{
    return AtomicWriteFile(AFile, XMLDocumentBytes(ADoc, 1));
}

QDomElement ChildOf(const QDomElement& AParent, const QString& AName)
{
    for (QDomElement e = AParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName().compare(AName, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

void RemoveChildren(QDomElement& AElement)
{
    while (!AElement.firstChild().isNull())
        AElement.removeChild(AElement.firstChild());
}

QString DecodeText(const QByteArray& ABytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(ABytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GBK");
    return gbk(ABytes);
}

} // namespace

QString ReadHistoryLibValue(const QString& AFile, const QString& AKey)
{
    QDomDocument doc;
    if (!LoadDoc(AFile, doc))
        return {};
    return ChildOf(ChildOf(doc.documentElement(), QStringLiteral("Lib")), AKey).text().trimmed();
}

bool WriteHistoryLibValue(const QString& AFile, const QString& AKey, const QString& AValue)
{
    QDomDocument doc;
    if (!LoadDoc(AFile, doc) || doc.documentElement().isNull())
        return false;
    QDomElement root = doc.documentElement();
    QDomElement lib = ChildOf(root, QStringLiteral("Lib"));
    if (lib.isNull())
        lib = root.appendChild(doc.createElement(QStringLiteral("Lib"))).toElement();
    RemoveChildren(lib);
    lib.appendChild(doc.createElement(AKey)).appendChild(doc.createTextNode(AValue));
    return SaveDoc(AFile, doc);
}

bool ReadHistoryItems(const QString& AFile, const QString& AElement, QStringList& AItems, bool& AFound)
{
    AItems.clear();
    AFound = false;
    QDomDocument doc;
    if (!LoadDoc(AFile, doc))
        return false;
    const QDomElement list = ChildOf(doc.documentElement(), AElement);
    AFound = !list.isNull();
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        AItems << e.text().trimmed();
    return true;
}

bool WriteHistoryItems(const QString& AFile, const QString& AElement, const QStringList& AItems)
{
    QDomDocument doc;
    if (!LoadDoc(AFile, doc))
        return false;
    QDomElement list = ChildOf(doc.documentElement(), AElement);
    if (list.isNull())
        return false;
    RemoveChildren(list);
    for (const QString& item : AItems)
        list.appendChild(doc.createElement(QStringLiteral("ITEM"))).appendChild(doc.createTextNode(item));
    return SaveDoc(AFile, doc);
}

bool ReadSelectedRuleName(const QString& AFile, QString& AName)
{
    QDomDocument doc;
    if (!LoadDoc(AFile, doc) || doc.documentElement().isNull())
        return false;
    AName = doc.documentElement().text().trimmed();
    return true;
}

QString ReadIniText(const QString& AFile, const QString& ASection, const QString& AKey)
{
    return TCaIniFile(AFile).ReadString(ASection, AKey, QString());
}

std::vector<QHash<QString, QString>> ReadIniSections(const QString& AFile)
{
    std::vector<QHash<QString, QString>> sections;
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    const QStringList lines = DecodeText(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.emplace_back();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (sections.empty() || eq <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        sections.back().insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return sections;
}
