#include "unCaXMLDocFile.h"
#include "unCaXMLUtils.h"
#include "unSysUtils.h"
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>

// "GB2312" in a declaration means code page 936 (GBK) to the programs that write these
// files; Qt's own GB2312 decoder refuses the characters that only GBK has.
bool LoadXMLDocument(QDomDocument& doc, const QString& fileName)
{
    doc.clear();
    if (!LoadXMLDocument(fileName, doc)) {
        doc.clear();
        return false;
    }
    return true;
}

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
    QStringEncoder whole(encoding);
    QByteArray bytes = whole.encode(text);
    if (!whole.hasError())
        return bytes;
    bytes.clear();
    QStringEncoder enc(encoding);
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i).unicode() < 0x80) {
            bytes += char(text.at(i).unicode());
            ++i;
            continue;
        }
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QStringView one = QStringView(text).mid(i, len);
        const QByteArray b = enc.encode(one);
        if (enc.hasError()) {
            const char32_t cp = len == 2 ? QChar::surrogateToUcs4(one[0], one[1]) : one[0].unicode();
            bytes += "&#x" + QByteArray::number(quint32(cp), 16).toUpper() + ';';
            enc = QStringEncoder(encoding); // its error state stays set otherwise
        } else {
            bytes += b;
        }
        i += len;
    }
    return bytes;
}

QByteArray XMLDocumentBytes(const QDomDocument& doc, int indent)
{
    // The declaration is written here: Qt's document writer knows only the UTF encodings
    // and would put UTF-8 bytes under any other declaration.
    QString text;
    QDomDocument body = doc.cloneNode(true).toDocument();
    const QDomNode first = body.firstChild();
    if (first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml")) {
        text = QStringLiteral("<?xml ") + first.toProcessingInstruction().data() + QStringLiteral("?>\n");
        body.removeChild(first);
    }
    text += body.toString(indent);

    const QString declared = DeclaredEncoding(doc);
    QByteArray name = declared.toLatin1().toUpper();
    if (name == "GB2312" || name == "CP936")
        name = "GBK";
    if (name.isEmpty() || name == "UTF-8" || name == "UTF8" || !QStringEncoder(name.constData()).isValid())
        return text.toUtf8();
    return EncodeWithReferences(text, name.constData());
}

bool SaveXMLDocument(const QDomDocument& doc, const QString& fileName)
{
    QSaveFile file(NormalizePathSeparators(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = XMLDocumentBytes(doc);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
