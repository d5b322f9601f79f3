/*
 * Tests how XML documents are written to text and to disk, how the event reader reads them, and
 * two neighbours: copying over a file and the folder settings. Documents are built with
 * NewXMLDocument, turned into text by XMLDocumentText or saved by SaveXMLDocument, then compared
 * byte for byte or read back through SAXReadFile and SAXReadBytes into a collector. Failure cases
 * look at the return value or exception and also at what is left on disk. The folder settings
 * outlast a test, so that test puts them back to empty.
 */
#include "TestSupport.h"
#include "unCaAppPaths.h"
#include "unCaDocumentIntf.h"
#include "unCaDomFile.h"
#include "unCaExceptions.h"
#include "unCaSAXHandler.h"
#include "unFileUtils.h"
#include "unSysUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Collects the element names, attributes and texts that the reader hands over.
class TCollector : public TObject, public IShSAXReader {
public:
    // One list holds all three kinds of event in the order they arrive, so a single comparison
    // also checks their nesting. A start is the bare name, an end begins with a slash and a text
    // stands in quotes.
    QStringList Events;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&) override
    {
        // Attributes are added in the order of their index: an element L with V set to x becomes
        // "L V=x".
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

} // namespace

TEST(DomFile, WritesAttributesInTheGivenOrderWithIndentation)
{
    QDomDocument doc = NewXMLDocument(QStringLiteral("GB2312"));
    QDomElement root = doc.createElement(QStringLiteral("Spec"));
    doc.appendChild(root);
    QDomElement rule = doc.createElement(QStringLiteral("RULE"));
    root.appendChild(rule);
    // Set in another order than written; the unlisted ones follow by name.
    for (const char* name : {"zeta", "SUM", "NAME", "alpha", "CODE", "MAX"})
        rule.setAttribute(QString::fromLatin1(name), QString::fromLatin1(name).toLower());
    // Holds the characters that need escaping in an attribute. Tab, line feed and carriage return
    // must become character references, because an XML parser turns the bare ones into blanks.
    rule.setAttribute(QStringLiteral("TEXT"), QStringLiteral("a&b<c>\"d\"\te\nf\rg"));
    QDomElement leaf = doc.createElement(QStringLiteral("DECIDE"));
    // The carriage return needs a reference in text too, as a parser would read a bare one as a
    // line feed. The blanks at both ends show that no indentation is put inside an element that
    // holds text.
    leaf.appendChild(doc.createTextNode(QStringLiteral(" x<y & z\r ")));
    rule.appendChild(leaf);
    rule.appendChild(doc.createElement(QStringLiteral("EMPTY")));
    root.appendChild(doc.createElement(QStringLiteral("ResvLenRuleList")));

    // TEXT, alpha and zeta are not listed, so they come last. Their order is by character code,
    // with capitals before small letters.
    const QStringList order = {QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("MAX"), QStringLiteral("SUM")};
    EXPECT_EQ(XMLDocumentText(doc, order),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
                             "<Spec>\n"
                             "  <RULE CODE=\"code\" NAME=\"name\" MAX=\"max\" SUM=\"sum\" TEXT=\"a&amp;b&lt;c&gt;&quot;d&quot;&#9;e&#10;f&#13;g\" alpha=\"alpha\" zeta=\"zeta\">\n"
                             "    <DECIDE> x&lt;y &amp; z&#13; </DECIDE>\n"
                             "    <EMPTY/>\n"
                             "  </RULE>\n"
                             "  <ResvLenRuleList/>\n"
                             "</Spec>\n"));
    EXPECT_EQ(XMLDocumentEncoding(doc), QStringLiteral("GB2312"));
    // A document without an XML declaration counts as UTF-8.
    EXPECT_EQ(XMLDocumentEncoding(QDomDocument()), QStringLiteral("UTF-8"));

    // Both readers give back exactly what was set.
    QDomDocument back;
    ASSERT_TRUE(back.setContent(XMLDocumentText(doc, order)));
    const QDomElement r = back.documentElement().firstChildElement();
    EXPECT_EQ(r.attribute(QStringLiteral("TEXT")), QStringLiteral("a&b<c>\"d\"\te\nf\rg"));
    EXPECT_EQ(r.firstChildElement().text(), QStringLiteral(" x<y & z\r "));
}

TEST(DomFile, SavesInCodePage936AndTheEventReaderReadsIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(U("规则/子目录/默认.rul"));   // folders are made
    QDomDocument doc = NewXMLDocument(QStringLiteral("GB2312"));
    QDomElement root = doc.createElement(QStringLiteral("L"));
    doc.appendChild(root);
    // 中 and 、 are in GB2312; 喆 only in GBK; ☃ in neither and is written as "?".
    root.setAttribute(QStringLiteral("V"), U("中、喆☃€"));
    root.appendChild(doc.createTextNode(U("电气配线")));
    SaveXMLDocument(doc, file);

    const QByteArray bytes = testsupport::ReadFileBytes(file);
    // The euro sign is the single byte 0x80 in code page 936. The header goes on naming GB2312
    // although 喆 needs the larger GBK set, so a reader has to treat that name as code page 936. An
    // element that holds just text stays on one line.
    EXPECT_EQ(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<L V=\"") + StringToAnsi(U("中、喆")) + "?\x80\">"
                         + StringToAnsi(U("电气配线")) + "</L>\n");

    TCollector c;
    SAXReadFile(file, &c);
    // The snowman was lost on writing and comes back as a question mark; the other characters
    // return unchanged.
    EXPECT_EQ(c.Events, QStringList({U("L V=中、喆?€"), U("\"电气配线\""), QStringLiteral("/L")}));

    // The same names in other spellings; a byte that is no character is malformed XML.
    for (const char* name : {"gbk", "GB2312", "cp936"}) {
        // A new collector for each spelling, since Events keeps growing and the check looks at its
        // first entry.
        TCollector again;
        SAXReadBytes(QByteArray("<?xml version=\"1.0\" encoding=\"") + name + "\"?><L V=\"" + StringToAnsi(U("喆")) + "\"/>", &again);
        EXPECT_EQ(again.Events.value(0), U("L V=喆")) << name;
    }
    TCollector bad;
    // 0x81 opens a two-byte character, but 0x7F cannot be its second byte.
    EXPECT_THROW(SAXReadBytes(QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?><L V=\"\x81\x7f\"/>"), &bad), EXMLError);
    // An encoding name the reader does not support raises the same exception as malformed content.
    EXPECT_THROW(SAXReadBytes(QByteArray("<?xml version=\"1.0\" encoding=\"KOI8-R\"?><L/>"), &bad), EXMLError);

    // UTF-8 documents stay UTF-8.
    QDomDocument utf = NewXMLDocument(QStringLiteral("UTF-8"));
    utf.appendChild(utf.createElement(U("名")));
    // Saves over the file written above, so this also covers replacing an existing document.
    SaveXMLDocument(utf, file);
    EXPECT_EQ(testsupport::ReadFileBytes(file), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + U("<名/>\n").toUtf8());
}

TEST(DomFile, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.rul"));
    testsupport::WriteFileBytes(file, "old");
    QDomDocument doc = NewXMLDocument(QStringLiteral("GB2312"));
    doc.appendChild(doc.createElement(QStringLiteral("L")));
    // A folder in place of the file cannot be replaced.
    QDir().mkpath(dir.filePath(QStringLiteral("b.rul")));
    EXPECT_THROW(SaveXMLDocument(doc, dir.filePath(QStringLiteral("b.rul")), {}), EWriteError);
    // A file in place of the folder.
    EXPECT_THROW(SaveXMLDocument(doc, dir.filePath(QStringLiteral("a.rul/c.rul")), {}), EWriteError);
    // Both failed saves must leave a.rul with its old bytes, including the one that needed a
    // folder of that name.
    EXPECT_EQ(testsupport::ReadFileBytes(file), QByteArray("old"));
    // The folder b.rul is not listed here, as the filter takes files alone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("a.rul")}));
}

TEST(FileUtils, CopyFileReplaceOverwritesThroughATemporaryFile)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("src.rul"));
    const QString dst = dir.filePath(QStringLiteral("dst.rul"));
    testsupport::WriteFileBytes(src, "new");
    EXPECT_TRUE(CopyFileReplace(src, dst));
    EXPECT_EQ(testsupport::ReadFileBytes(dst), QByteArray("new"));
    testsupport::WriteFileBytes(src, "newer");
    // A read-only target must still be replaced, and with the new content.
    QFile::setPermissions(dst, QFile::ReadOwner);
    EXPECT_TRUE(CopyFileReplace(src, dst));
    EXPECT_EQ(testsupport::ReadFileBytes(dst), QByteArray("newer"));

    // The three refusals are a missing source, a target folder that does not exist and a target
    // that is itself a folder. Unlike SaveXMLDocument, the copy does not make folders.
    EXPECT_FALSE(CopyFileReplace(dir.filePath(QStringLiteral("missing")), dst));
    EXPECT_FALSE(CopyFileReplace(src, dir.filePath(QStringLiteral("no/such/folder/x"))));
    EXPECT_FALSE(CopyFileReplace(src, dir.path()));
    EXPECT_EQ(testsupport::ReadFileBytes(dst), QByteArray("newer"));
    // Just src.rul and dst.rul may be listed after the successful and the failed copies.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(AppPaths, DocumentSaveFolderAndSystemDataFolder)
{
    // An empty path means that no document is open; DocumentOpen follows the path alone, and the
    // folder need not exist.
    SetDocSavePath(QString());
    EXPECT_FALSE(DocumentOpen());
    EXPECT_EQ(GetDocSavePath(), QString());
    SetDocSavePath(QStringLiteral("C:\\prj\\a"));
    EXPECT_TRUE(DocumentOpen());
    // The path is stored with forward slashes and one at the end, so callers can append a file
    // name directly.
    EXPECT_EQ(GetDocSavePath(), QStringLiteral("C:/prj/a/"));
    SetDocSavePath(QString());
    EXPECT_FALSE(DocumentOpen());

    // An empty path selects the data folder beside the program instead of giving an empty result.
    SetSysDataPath(QString());
    EXPECT_EQ(GetSysDataPath(), QCoreApplication::applicationDirPath() + QStringLiteral("/data/"));
    SetSysDataPath(QStringLiteral("/tmp/x"));
    EXPECT_EQ(GetSysDataPath(), QStringLiteral("/tmp/x/"));
    // Brings back the default, because the setting would otherwise reach later tests in the same
    // process.
    SetSysDataPath(QString());
}
