/*
 * Reads and writes small settings files: XML histories with named elements below the root, and ini
 * files read section by section. The XML readers load the file anew on every call and keep no
 * state between calls, so each write works on what is on disk at that moment. Two ways of writing
 * exist: the Lib and item writers change a DOM and save it whole, while WriteHistoryElementText
 * splices one element into the file's text. Both end in AtomicWriteFile, and a failed check
 * returns before it, leaving the file as it was.
 */
#include "Shell/forms/fmNewProjectHistory.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unIniFile.h"
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

namespace {

// The DOM parser recurses per level: a damaged file must not be able to exhaust the stack.
constexpr int MaxDepth = 64;

// Walks the tokens without recursion, so it can run ahead of the DOM parser. The root counts as
// level 1, so level 64 passes and level 65 fails. Malformed XML merely ends the loop and yields
// true; setContent is what rejects it.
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

// False when the file cannot be opened, is nested too deeply or is not well-formed XML.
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

// Looks at direct children only, ignores case and returns the first match. A null parent gives a
// null element, so calls can be nested without checking each step.
QDomElement ChildOf(const QDomElement& AParent, const QString& AName)
{
    for (QDomElement e = AParent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName().compare(AName, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

// Removes text and comments as well as elements, but leaves the attributes of AElement in place.
void RemoveChildren(QDomElement& AElement)
{
    while (!AElement.firstChild().isNull())
        AElement.removeChild(AElement.firstChild());
}

QString DecodeText(const QByteArray& ABytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts lazily: storing the result in a QString does the work, so hasError
    // means something only afterwards.
    QString text = utf8(ABytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GBK");
    return gbk(ABytes);
}

} // namespace

// A missing file, Lib element or key all give the same empty text.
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
    // Lib holds one key at a time: whatever it contained before goes, not just an older AKey.
    RemoveChildren(lib);
    lib.appendChild(doc.createElement(AKey)).appendChild(doc.createTextNode(AValue));
    return SaveDoc(AFile, doc);
}

// The result tells whether the file could be read, AFound whether the element exists. An existing
// but empty list gives true, AFound true and no items. The tag names of the items are not looked
// at.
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

// Unlike WriteHistoryLibValue, this does not create a missing element; it returns false and writes
// nothing.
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

// AName is left unchanged on failure. On success it is the text of the whole root element, which
// may be empty.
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

// Section names are dropped, so sections are told apart by their order alone. Keys are stored in
// lower case, and a repeated key keeps its last value.
std::vector<QHash<QString, QString>> ReadIniSections(const QString& AFile)
{
    std::vector<QHash<QString, QString>> sections;
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    const QStringList lines = DecodeText(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        // Trimming also takes off the "\r" that splitting at "\n" leaves behind.
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.emplace_back();
            continue;
        }
        // The first "=" divides the line: "Name = A=B" gives key "name" and value "A=B". A line
        // without "=" (-1) or with nothing before it (0) is skipped, as are lines ahead of the
        // first section.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (sections.empty() || eq <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        sections.back().insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return sections;
}

// --- One element's text, spliced into the file --------------------------------------------------

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// The encoding the declaration names; UTF-8 without one.
QByteArray DeclaredEncoding(const QByteArray& ABytes)
{
    // Expects the bytes without a byte order mark, since the declaration has to be the very first
    // thing.
    const QByteArray head = ABytes.left(200);
    if (!head.startsWith("<?xml"))
        return "UTF-8";
    const qsizetype end = head.indexOf("?>");
    const QByteArray decl = head.left(end < 0 ? head.size() : end);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return "UTF-8";
    const qsizetype open = decl.indexOf('=', at);
    qsizetype first = open + 1;
    // Steps over the opening quote; the next loop stops at the closing one, so encoding="gb2312"
    // yields GB2312.
    while (first < decl.size() && (decl[first] == ' ' || decl[first] == '\'' || decl[first] == '"'))
        ++first;
    qsizetype last = first;
    while (last < decl.size() && decl[last] != '\'' && decl[last] != '"' && decl[last] != ' ')
        ++last;
    const QByteArray name = decl.mid(first, last - first).toUpper();
    return name.isEmpty() ? QByteArray("UTF-8") : name;
}

bool IsUtf8(const QByteArray& AEncoding) { return AEncoding == "UTF-8" || AEncoding == "UTF8"; }

// Element text as the file's encoding can hold it: what it cannot hold becomes a character
// reference.
QString EscapedText(const QString& AValue, const QByteArray& AEncoding)
{
    // Markup is escaped first. Done after the loop, it would turn the "&" of the character
    // references into "&amp;".
    QString text = AValue.toHtmlEscaped();
    if (IsUtf8(AEncoding))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is handled as one character, because neither half can be encoded alone.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        const QString one = text.mid(i, pair ? 2 : 1);
        QStringEncoder encoder(AEncoding.constData());
        QStringDecoder decoder(AEncoding.constData());
        const QByteArray bytes = encoder(one);
        // The character must also survive the way back, which catches a codec that substitutes
        // another one silently. One that fails, such as U+00E9, is written as "&#xe9;".
        if (!encoder.hasError() && QString(decoder(bytes)) == one) {
            out += one;
        } else {
            const char32_t code = pair ? QChar::surrogateToUcs4(one[0], one[1]) : char32_t(one[0].unicode());
            out += QStringLiteral("&#x%1;").arg(quint32(code), 0, 16);
        }
        if (pair)
            ++i;
    }
    return out;
}

} // namespace

QString ReadHistoryElementText(const QString& AFile, const QString& AElement)
{
    QDomDocument doc;
    if (!LoadDoc(AFile, doc))
        return {};
    return ChildOf(doc.documentElement(), AElement).text();
}

// Replaces the whole element, including its attributes and children, or adds it as the root's last
// child. Text outside the element keeps its layout, which saving through the DOM would not
// guarantee.
bool WriteHistoryElementText(const QString& AFile, const QString& AElement, const QString& AValue)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    QDomDocument check;
    if (!WithinDepth(bytes) || !check.setContent(bytes) || check.documentElement().isNull())
        return false;
    // The mark is taken off so that DeclaredEncoding sees the declaration first, and is put back
    // before writing.
    const bool bom = bytes.startsWith(Utf8Bom);
    if (bom)
        bytes.remove(0, Utf8Bom.size());
    const QByteArray encoding = DeclaredEncoding(bytes);
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return false;
    QString text = decoder(bytes);
    if (decoder.hasError())
        return false;

    // Where the element starts and ends in the text, or where the root's end tag starts. The
    // reader's offset may stand a character past a tag, so each tag is found from its last ">":
    // no "<" can stand inside a tag.
    QXmlStreamReader reader(text);
    // In "<r><a>x</a></r>" the reader stands at 6 or 7 after the start of a; the last ">" before
    // that is at 5 and its "<" at 3. The end tag gives 11, so the range 3 to 11 is replaced.
    const auto tagStart = [&text](qsizetype AAfter) {
        return text.lastIndexOf(QLatin1Char('<'), text.lastIndexOf(QLatin1Char('>'), AAfter - 1));
    };
    const auto tagEnd = [&text](qsizetype AAfter) { return text.lastIndexOf(QLatin1Char('>'), AAfter - 1) + 1; };
    qsizetype start = -1;
    qsizetype end = -1;
    qsizetype rootEnd = -1;
    QString tag;
    int depth = 0;
    while (!reader.atEnd() && end < 0) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Depth 2 means a direct child of the root; deeper elements of the same name are
            // ignored. The first match wins, and its spelling in the file is kept in tag.
            if (depth == 2 && start < 0 && reader.qualifiedName().compare(AElement, Qt::CaseInsensitive) == 0) {
                start = tagStart(reader.characterOffset());
                tag = reader.qualifiedName().toString();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Tested before depth is lowered, so an end tag is seen at the same depth as its start
            // tag. For "<a/>" both ends are found from the same ">".
            if (depth == 2 && start >= 0)
                end = tagEnd(reader.characterOffset());
            else if (depth == 1)
                rootEnd = tagStart(reader.characterOffset());
            --depth;
        }
    }
    if (reader.hasError() && end < 0)
        return false;
    if (start < 0) {
        tag = AElement;
        // A root written as one empty tag has no end tag to put the element before.
        if (rootEnd < 0 || text.mid(rootEnd, 2) != QStringLiteral("</"))
            return false;
        // An empty range turns the replacement below into an insertion just before the root's end
        // tag.
        start = end = rootEnd;
    }
    if (start < 0 || end < start)
        return false;
    const QString element = QLatin1Char('<') + tag + QLatin1Char('>') + EscapedText(AValue, encoding) +
                            QStringLiteral("</") + tag + QLatin1Char('>');
    text.replace(start, end - start, element);
    QStringEncoder encoder(encoding.constData());
    QByteArray out = encoder(text);
    if (encoder.hasError())
        return false;
    if (bom)
        out.prepend(Utf8Bom);
    return AtomicWriteFile(AFile, out);
}
