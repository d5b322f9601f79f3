/*
 * Loads DOM documents through the shared loader and writes them back with a text writer of its
 * own. Saving runs in three steps: the tree becomes text with a fixed attribute order, the text
 * becomes bytes in the declared encoding, and the finished bytes replace the file in one go.
 * Characters the encoding lacks are turned into references in the second step, after the markup
 * has been escaped.
 */
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFile>
#include <QRegularExpression>
#include "BusiModel/foundation/unAtomicWrite.h"
#include <QStringEncoder>
#include <optional>
#include <algorithm>

// "GB2312" in a declaration means code page 936 (GBK) to the programs that write these
// files; Qt's own GB2312 decoder refuses the characters that only GBK has.
bool LoadXMLDocument(QDomDocument& doc, const QString& fileName)
{
    doc.clear();
    // This is the overload with the arguments the other way round, which does the reading; its
    // error message is not asked for here.
    if (!LoadXMLDocument(fileName, doc)) {
        doc.clear();
        return false;
    }
    return true;
}

// The declaration appears in the DOM as a processing instruction named "xml". The result is empty
// when the document does not start with one or it names no encoding.
static QString DeclaredEncoding(const QDomDocument& doc)
{
    const QDomNode first = doc.firstChild();
    if (!first.isProcessingInstruction() || first.nodeName() != QLatin1String("xml"))
        return QString();
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch m = re.match(first.toProcessingInstruction().data());
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Encodes text; characters the encoder cannot represent become character references.
static QByteArray EncodeWithReferences(const QString& text, const char* encoding)
{
    // The whole text is tried in one call, and its bytes are used when nothing failed. The slow
    // walk below runs when at least one character has no code in the encoding.
    QStringEncoder whole(encoding);
    QByteArray bytes = whole.encode(text);
    if (!whole.hasError())
        return bytes;
    bytes.clear();
    // Made in place, never assigned: a moved encoder may keep reporting into the state of the
    // object it was moved from, so its next failure would go unseen and turn into "?".
    std::optional<QStringEncoder> enc(std::in_place, encoding);
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i).unicode() < 0x80) {
            bytes += char(text.at(i).unicode());
            ++i;
            continue;
        }
        // A surrogate pair is handled as one character, so that the reference names the real code
        // point: D83D DE00 becomes "&#x1F600;" and not two references to halves.
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QStringView one = QStringView(text).mid(i, len);
        const QByteArray b = enc->encode(one);
        if (enc->hasError()) {
            const char32_t cp = len == 2 ? QChar::surrogateToUcs4(one[0], one[1]) : one[0].unicode();
            bytes += "&#x" + QByteArray::number(quint32(cp), 16).toUpper() + ';';
            enc.emplace(encoding); // its error state stays set otherwise
        } else {
            bytes += b;
        }
        i += len;
    }
    return bytes;
}

namespace {

// Escapes as Qt's DOM writer does: in attributes quotes and the white-space characters that
// attribute normalisation would turn into blanks; in texts "<", "&", a carriage return and
// the ">" of "]]>".
QString EncodeXMLText(const QString& str, bool attribute)
{
    QString out;
    out.reserve(str.size());
    for (qsizetype i = 0; i < str.size(); ++i) {
        const QChar c = str.at(i);
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += attribute ? QLatin1String("&quot;") : QLatin1String("\""); break;
        case '>':
            // The two preceding characters decide: "a>b" keeps its ">", while "]]>" becomes
            // "]]&gt;", since that sequence may not stand in character data.
            out += (i >= 2 && str.at(i - 1) == QLatin1Char(']') && str.at(i - 2) == QLatin1Char(']'))
                       ? QLatin1String("&gt;") : QLatin1String(">");
            break;
        case '\r': out += QLatin1String("&#xd;"); break;
        case '\n': out += attribute ? QLatin1String("&#xa;") : QLatin1String("\n"); break;
        case '\t': out += attribute ? QLatin1String("&#x9;") : QLatin1String("\t"); break;
        default: out += c;
        }
    }
    return out;
}

// Walks the tree recursively and collects the text in Out. The attribute order is held by
// reference, so the list passed in must outlive the writer.
class TXMLTextWriter {
public:
    TXMLTextWriter(int indent, const QStringList& order) : FIndent(indent), FOrder(order) { }

    void Children(const QDomNode& parent, int depth)
    {
        for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
            Node(n, depth);
    }

    QString Out;

private:
    // An indent of 0 gives line breaks without blanks, whereas -1 gives neither, because EndLine
    // tests for -1 alone.
    QString Pad(int depth) const { return QString(FIndent < 1 ? 0 : depth * FIndent, QLatin1Char(' ')); }
    void EndLine()
    {
        if (FIndent != -1)
            Out += QLatin1Char('\n');
    }

    void Node(const QDomNode& n, int depth)
    {
        if (n.isElement()) {
            // An element writes its own children through Children, one level deeper. CDATA is
            // tested before text because a CDATA section also counts as text in Qt's DOM and would
            // otherwise be escaped.
            Element(n.toElement(), depth);
        } else if (n.isCDATASection()) {
            Out += QLatin1String("<![CDATA[") + n.nodeValue() + QLatin1String("]]>");
        } else if (n.isText()) {
            Out += EncodeXMLText(n.nodeValue(), false);
        } else if (n.isComment()) {
            Out += Pad(depth) + QLatin1String("<!--") + n.nodeValue() + QLatin1String("-->");
            EndLine();
        } else if (n.isProcessingInstruction()) {
            const QDomProcessingInstruction pi = n.toProcessingInstruction();
            Out += QLatin1String("<?") + pi.target() + QLatin1Char(' ') + pi.data() + QLatin1String("?>\n");
        }
    }

    void Element(const QDomElement& e, int depth)
    {
        const QDomNode prev = e.previousSibling();
        const QDomNode next = e.nextSibling();
        // Blanks or line breaks beside a text node would become part of that text when read back.
        // So "<a>x<b/>y</a>" stays on one line, and the tests on the first and last child below
        // serve the same end.
        if (!(!prev.isNull() && prev.isText()))
            Out += Pad(depth);
        Out += QLatin1Char('<') + e.tagName();
        Attributes(e);
        if (e.hasChildNodes()) {
            Out += QLatin1Char('>');
            if (!e.firstChild().isText())
                EndLine();
            Children(e, depth + 1);
            if (!e.lastChild().isText())
                Out += Pad(depth);
            Out += QLatin1String("</") + e.tagName() + QLatin1Char('>');
        } else {
            Out += QLatin1String("/>");
        }
        if (!(!next.isNull() && next.isText()))
            EndLine();
    }

    void Attributes(const QDomElement& e)
    {
        const QDomNamedNodeMap map = e.attributes();
        QList<QDomAttr> attrs;
        attrs.reserve(map.size());
        for (int i = 0; i < map.size(); ++i)
            attrs.append(map.item(i).toAttr());
        // Names missing from the order share the rank after its last entry and are then sorted by
        // name. With the order "B", the attributes C, A, B come out as B, A, C.
        const auto rank = [this](const QString& name) {
            const qsizetype i = FOrder.indexOf(name);
            return i < 0 ? FOrder.size() : i;
        };
        std::sort(attrs.begin(), attrs.end(), [&](const QDomAttr& a, const QDomAttr& b) {
            const qsizetype ra = rank(a.name());
            const qsizetype rb = rank(b.name());
            return ra != rb ? ra < rb : a.name() < b.name();
        });
        for (const QDomAttr& a : attrs)
            Out += QLatin1Char(' ') + a.name() + QLatin1String("=\"") + EncodeXMLText(a.value(), true) + QLatin1Char('"');
    }

    int FIndent;
    const QStringList& FOrder;
};

} // namespace

QString XMLDocumentText(const QDomDocument& doc, int indent, const QStringList& attrOrder)
{
    TXMLTextWriter writer(indent, attrOrder);
    writer.Children(doc, 0);
    return writer.Out;
}

QByteArray XMLDocumentBytes(const QDomDocument& doc, int indent, const QStringList& attrOrder)
{
    // The declaration is written as it stands: Qt's document writer knows only the UTF
    // encodings and would put UTF-8 bytes under any other declaration.
    const QString text = XMLDocumentText(doc, indent, attrOrder);

    const QString declared = DeclaredEncoding(doc);
    QByteArray name = declared.toLatin1().toUpper();
    // Both names are mapped to the superset, so characters that exist in GBK but not in GB2312 are
    // written as bytes and not as references.
    if (name == "GB2312" || name == "CP936")
        name = "GBK";
    if (name.isEmpty() || name == "UTF-8" || name == "UTF8" || !QStringEncoder(name.constData()).isValid())
        return text.toUtf8();
    return EncodeWithReferences(text, name.constData());
}

bool SaveXMLDocument(const QDomDocument& doc, const QString& fileName, const QStringList& attrOrder)
{
    // The bytes are complete before the file is touched.
    const QByteArray bytes = XMLDocumentBytes(doc, 1, attrOrder);
    return AtomicWriteFile(NormalizePathSeparators(fileName), bytes);
}
