/*
 * Tests how XML text is laid out, how the SAX reader decodes files in code page 936, and how the
 * open document's save folder is kept. Documents built in memory go through XMLDocumentText or
 * SaveXMLDocument, and the results are compared with literal text, with Qt's own writer or with
 * what a reader gives back. The SAX tests pass a collector to the reader and compare the list of
 * events it gathered.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Collects the element names, attributes and texts that the reader hands over.
class TCollector : public TObject, public IShSAXReader {
public:
    // An element L with attribute V="x" is stored as L V=x, its end as /L and a text in double
    // quotes, so one list shows the kind and the order of the events.
    QStringList Events;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&) override
    {
        QString e = Name;
        for (int i = 0; i < Attrs.GetLength(); ++i)
            e += QLatin1Char(' ') + Attrs.GetLocalName(i) + QLatin1Char('=') + Attrs.GetValue(i);
        Events << e;
        return 0;
    }
    int EndElement(const QString& Name, int&) override
    {
        Events << QLatin1Char('/') + Name;
        return 0;
    }
    int Characters(const QString&, const QString& Text) override
    {
        Events << QLatin1Char('"') + Text + QLatin1Char('"');
        return 0;
    }
};

// The declaration is appended while the document is still empty, which makes it the first child.
// The layout test relies on that when it removes the first child to drop the declaration.
QDomDocument Declared(const char* encoding)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"%1\"").arg(QLatin1String(encoding))));
    return doc;
}

} // namespace

TEST(XMLDocFile, AttributesComeInTheGivenOrderAndTheLayoutIsQtsOwn)
{
    QDomDocument doc = Declared("GB2312");
    QDomElement root = doc.createElement(QStringLiteral("Spec"));
    doc.appendChild(root);
    QDomElement rule = doc.createElement(QStringLiteral("RULE"));
    root.appendChild(rule);
    // Set in another order than written; the unlisted ones follow by name.
    for (const char* name : {"zeta", "SUM", "NAME", "alpha", "CODE", "MAX"})
        rule.setAttribute(QString::fromLatin1(name), QString::fromLatin1(name).toLower());
    // A parser turns a raw tab or line break inside an attribute value into a blank, so these must
    // be written as references to survive.
    rule.setAttribute(QStringLiteral("TEXT"), QStringLiteral("a&b<c>\"d\"\te\nf\rg"));
    QDomElement leaf = doc.createElement(QStringLiteral("DECIDE"));
    // A raw carriage return in a text would be read back as a line feed, and the sequence ]]> may
    // not stand unescaped in a text.
    leaf.appendChild(doc.createTextNode(QStringLiteral(" x<y & \"z\"\r ]]> ")));
    rule.appendChild(leaf);
    rule.appendChild(doc.createElement(QStringLiteral("EMPTY")));
    root.appendChild(doc.createElement(QStringLiteral("ResvLenRuleList")));

    const QStringList order = {QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("MAX"), QStringLiteral("SUM")};
    const QString text = XMLDocumentText(doc, 1, order);
    // CODE, NAME, MAX and SUM follow the given order. The rest go by character code, which puts
    // the capitals of TEXT before alpha and zeta.
    EXPECT_EQ(text, QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
                                   "<Spec>\n"
                                   " <RULE CODE=\"code\" NAME=\"name\" MAX=\"max\" SUM=\"sum\" TEXT=\"a&amp;b&lt;c>&quot;d&quot;&#x9;e&#xa;f&#xd;g\" alpha=\"alpha\" zeta=\"zeta\">\n"
                                   "  <DECIDE> x&lt;y &amp; \"z\"&#xd; ]]&gt; </DECIDE>\n"
                                   "  <EMPTY/>\n"
                                   " </RULE>\n"
                                   " <ResvLenRuleList/>\n"
                                   "</Spec>\n"));
    // Without attributes to order, the text is what Qt's writer gives.
    rule.removeAttribute(QStringLiteral("zeta"));
    for (const char* name : {"SUM", "NAME", "alpha", "CODE", "MAX", "TEXT"})
        rule.removeAttribute(QString::fromLatin1(name));
    for (int indent : {-1, 0, 1, 4}) {
        // The deep copy lets each round drop the declaration without changing doc for the next
        // indent.
        QDomDocument body = doc.cloneNode(true).toDocument();
        body.removeChild(body.firstChild());
        EXPECT_EQ(XMLDocumentText(body, indent), body.toString(indent)) << indent;
    }

    // Both readers give back exactly what was set.
    QDomDocument back;
    // The text was made before the attributes were removed from rule, so all seven are still in
    // it.
    ASSERT_TRUE(back.setContent(text));
    const QDomElement r = back.documentElement().firstChildElement();
    EXPECT_EQ(r.attribute(QStringLiteral("TEXT")), QStringLiteral("a&b<c>\"d\"\te\nf\rg"));
    EXPECT_EQ(r.firstChildElement().text(), QStringLiteral(" x<y & \"z\"\r ]]> "));
    EXPECT_EQ(r.attributes().size(), 7);
}

TEST(SAXReader, ReadsFilesInCodePage936)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(U("默认.rul"));
    QDomDocument doc = Declared("GB2312");
    QDomElement root = doc.createElement(QStringLiteral("L"));
    doc.appendChild(root);
    // 中 and 、 are in GB2312; 喆 and € only in code page 936.
    root.setAttribute(QStringLiteral("V"), U("中、喆€"));
    root.appendChild(doc.createTextNode(U("电气配线")));
    ASSERT_TRUE(SaveXMLDocument(doc, file));
    // Looks for the encoded bytes in the file itself; reading it back would not show whether the
    // characters were stored directly or as references.
    EXPECT_TRUE(testsupport::ReadFileBytes(file).contains(StringToAnsi(U("电气配线"))));

    TCollector c;
    SAXReadFile(file, &c);
    EXPECT_EQ(c.Events, QStringList({U("L V=中、喆€"), U("\"电气配线\""), QStringLiteral("/L")}));

    // Other names of the same code page; a pair of bytes that is no character, or an
    // encoding the reader does not know, is malformed XML.
    for (const char* name : {"gbk", "GB2312", "cp936"}) {
        TCollector again;
        SAXReadBytes(QByteArray("<?xml version=\"1.0\" encoding=\"") + name + "\"?><L V=\"" + StringToAnsi(U("喆a")) + "\"/>", &again);
        EXPECT_EQ(again.Events.value(0), U("L V=喆a")) << name;
    }
    TCollector bad;
    // 0x81 may begin a two-byte character in code page 936, but 0x7F may not be its second byte.
    EXPECT_THROW(SAXReadBytes(QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?><L V=\"\x81\x7f\"/>"), &bad), EXMLError);
    EXPECT_THROW(SAXReadBytes(QByteArray("<?xml version=\"1.0\" encoding=\"KOI8-R\"?><L/>"), &bad), EXMLError);
}

TEST(DocumentIntf, TheOpenDocumentsSaveFolder)
{
    // The save folder is shared state that outlives the test, so it is emptied at the start and
    // again at the end. DocumentOpen follows it: an empty path means that no document is open.
    SetDocSavePath(QString());
    EXPECT_FALSE(DocumentOpen());
    EXPECT_EQ(GetDocSavePath(), QString());
    SetDocSavePath(QStringLiteral("C:\\prj\\a"));
    EXPECT_TRUE(DocumentOpen());
    // The path comes back with forward slashes and a closing slash, so a file name can be appended
    // directly.
    EXPECT_EQ(GetDocSavePath(), QStringLiteral("C:/prj/a/"));
    SetDocSavePath(QString());
    EXPECT_FALSE(DocumentOpen());
}
