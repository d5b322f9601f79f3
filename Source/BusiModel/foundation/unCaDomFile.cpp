#include "unCaDomFile.h"
#include "unCaExceptions.h"
#include "unCaXMLUtils.h"
#include "unSysUtils.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>
#include <algorithm>

QDomDocument NewXMLDocument(const QString& Encoding)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"%1\"").arg(Encoding)));
    return doc;
}

QString XMLDocumentEncoding(const QDomDocument& Doc)
{
    for (QDomNode n = Doc.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isProcessingInstruction() || n.nodeName() != QLatin1String("xml"))
            continue;
        static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
        const QRegularExpressionMatch m = re.match(n.toProcessingInstruction().data());
        if (m.hasMatch() && !m.captured(1).isEmpty())
            return m.captured(1);
    }
    return QStringLiteral("UTF-8");
}

namespace {

QString EscapeText(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default: out += c;
        }
    }
    return out;
}

class TDomTextWriter {
public:
    explicit TDomTextWriter(const QStringList& order) : FOrder(order) { }

    void Node(const QDomNode& n, int level, bool indent)
    {
        const QString pad = indent ? QString(level * 2, QLatin1Char(' ')) : QString();
        const QString nl = indent ? QStringLiteral("\n") : QString();
        if (n.isElement()) {
            Element(n.toElement(), level, indent);
        } else if (n.isCDATASection()) {
            FOut += pad + QLatin1String("<![CDATA[") + n.nodeValue() + QLatin1String("]]>") + nl;
        } else if (n.isText()) {
            FOut += EscapeText(n.nodeValue());
        } else if (n.isComment()) {
            FOut += pad + QLatin1String("<!--") + n.nodeValue() + QLatin1String("-->") + nl;
        } else if (n.isProcessingInstruction()) {
            const QDomProcessingInstruction pi = n.toProcessingInstruction();
            FOut += pad + QLatin1String("<?") + pi.target() + QLatin1Char(' ') + pi.data() + QLatin1String("?>") + nl;
        }
    }

    QString FOut;

private:
    void Element(const QDomElement& e, int level, bool indent)
    {
        const QString pad = indent ? QString(level * 2, QLatin1Char(' ')) : QString();
        FOut += pad + QLatin1Char('<') + e.tagName();
        Attributes(e);
        const QDomNodeList children = e.childNodes();
        if (children.isEmpty()) {
            FOut += QLatin1String("/>");
        } else {
            FOut += QLatin1Char('>');
            // Blanks added around text would become part of it: an element with text is
            // written as it stands.
            bool hasText = false;
            for (int i = 0; i < children.size() && !hasText; ++i)
                hasText = children.at(i).isText() || children.at(i).isCDATASection();
            const bool indentChildren = indent && !hasText;
            if (indentChildren)
                FOut += QLatin1Char('\n');
            for (int i = 0; i < children.size(); ++i)
                Node(children.at(i), level + 1, indentChildren);
            if (indentChildren)
                FOut += pad;
            FOut += QLatin1String("</") + e.tagName() + QLatin1Char('>');
        }
        if (indent)
            FOut += QLatin1Char('\n');
    }

    void Attributes(const QDomElement& e)
    {
        const QDomNamedNodeMap attrs = e.attributes();
        QList<QDomAttr> list;
        list.reserve(attrs.size());
        for (int i = 0; i < attrs.size(); ++i)
            list.append(attrs.item(i).toAttr());
        const auto rank = [this](const QString& name) {
            const qsizetype i = FOrder.indexOf(name);
            return i < 0 ? FOrder.size() : i;
        };
        std::sort(list.begin(), list.end(), [&](const QDomAttr& a, const QDomAttr& b) {
            const qsizetype ra = rank(a.name());
            const qsizetype rb = rank(b.name());
            return ra != rb ? ra < rb : a.name() < b.name();
        });
        for (const QDomAttr& a : list)
            FOut += QLatin1Char(' ') + a.name() + QLatin1String("=\"") + XMLEncodeStr(a.value()) + QLatin1Char('"');
    }

    const QStringList& FOrder;
};

bool IsCodePage936(const QString& encoding)
{
    for (const char* name : {"GB2312", "GBK", "CP936", "MS936", "WINDOWS-936"})
        if (SameText(encoding, QLatin1String(name)))
            return true;
    return false;
}

} // namespace

QString XMLDocumentText(const QDomDocument& Doc, const QStringList& AttrOrder)
{
    TDomTextWriter w(AttrOrder);
    for (QDomNode n = Doc.firstChild(); !n.isNull(); n = n.nextSibling())
        w.Node(n, 0, true);
    return w.FOut;
}

void SaveXMLDocument(const QDomDocument& Doc, const QString& FileName, const QStringList& AttrOrder)
{
    const QString text = XMLDocumentText(Doc, AttrOrder);
    const QString encoding = XMLDocumentEncoding(Doc);
    QByteArray bytes;
    if (IsCodePage936(encoding)) {
        bytes = StringToAnsi(text);
    } else if (SameText(encoding, QStringLiteral("UTF-8"))) {
        bytes = text.toUtf8();
    } else {
        QStringEncoder encoder(encoding.toLatin1().constData());
        if (!encoder.isValid())
            throw EWriteError(QStringLiteral("不支持的文件编码：%1").arg(encoding));
        bytes = encoder.encode(text);
    }
    const QString path = NormalizePathSeparators(FileName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(QStringLiteral("保存文件\"%1\"失败：%2").arg(FileName, file.errorString()));
}
