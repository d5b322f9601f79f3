/*
 * Checks that XML documents keep their characters when they are read from and written to disk in
 * the encoding their declaration names. LoadXMLDocument fills a QDomDocument from a file,
 * XMLDocumentBytes turns it into encoded bytes, and SaveXMLDocument puts it on disk. The tests
 * compare raw bytes as well as parsed text, so a wrong encoding cannot hide behind a reader and a
 * writer that share the same mistake.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

TEST(XMLDocFile, DocumentsAreReadAndWrittenInTheEncodingTheirDeclarationNames)
{
    struct Case { const char* declaration; const char* encoder; };
    // A declaration of GB2312 is paired with the GBK encoder, because such files are treated as
    // code page 936. Without a declared encoding the bytes are UTF-8.
    const Case cases[] = {
        {"", "UTF-8"},
        {"<?xml version='1.0' encoding='UTF-8'?>\n", "UTF-8"},
        {"<?xml version='1.0' encoding='GB2312'?>\n", "GBK"},
        {"<?xml version='1.0' encoding='gbk'?>\n", "GBK"},
        {"<?xml version='1.0'?>\n", "UTF-8"},
    };
    // "镕" and "€" are in code page 936 but not in GB2312 proper; U+20000 is in neither.
    const QString body = U("<R a=\"甲&amp;\"><T>安装 &#x20000; € 镕</T></R>\n");
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/doc.xml";
    for (const Case& c : cases) {
        WriteFileBytes(file, QStringEncoder(c.encoder).encode(U(c.declaration) + body));
        QDomDocument doc;
        ASSERT_TRUE(LoadXMLDocument(doc, file)) << c.declaration;
        EXPECT_EQ(doc.documentElement().attribute("a"), U("甲&"));
        EXPECT_EQ(doc.documentElement().text(), U("安装 \U00020000 € 镕")) << c.declaration;

        const QByteArray bytes = XMLDocumentBytes(doc, -1);
        // The body names U+20000 by reference, and parsing turns that into the character. Written
        // as UTF-8 it comes out directly; written for code page 936 it has to become &#x20000;
        // again, while 镕 and € stay as they are.
        const QString written = U("安装 \U00020000 € 镕").replace(U("\U00020000"), "&#x20000;");
        const QString expected = U(c.declaration) + U("<R a=\"甲&amp;\"><T>") +
                                 (QByteArray(c.encoder) == "GBK" ? written : U("安装 \U00020000 € 镕")) +
                                 U("</T></R>");
        EXPECT_EQ(QString(QStringDecoder(c.encoder).decode(bytes)).toStdString(), expected.toStdString()) << c.declaration;
        EXPECT_EQ(bytes, QByteArray(QStringEncoder(c.encoder).encode(expected))) << c.declaration;
    }
}

TEST(XMLDocFile, LoadingFailsOnMissingOrDamagedFilesAndSavingReplacesWholeFiles)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + U("/设置.xml");
    QDomDocument doc;
    EXPECT_FALSE(LoadXMLDocument(doc, file));
    WriteFileBytes(file, "<R><unclosed></R>");
    EXPECT_FALSE(LoadXMLDocument(doc, file));
    EXPECT_TRUE(doc.documentElement().isNull());

    WriteFileBytes(file, "<R>old</R>");
    ASSERT_TRUE(LoadXMLDocument(doc, file));
    // QDom handles share the node they point to, so the change made through this temporary reaches
    // doc.
    doc.documentElement().firstChild().setNodeValue("new");
    ASSERT_TRUE(SaveXMLDocument(doc, file));
    EXPECT_EQ(ReadFileBytes(file), "<R>new</R>\n");
    // Hidden files are listed too, so a leftover with a leading dot would show up.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{U("设置.xml")})
        << "no temporary file is left";
    EXPECT_FALSE(SaveXMLDocument(doc, tmp.path() + "/missing/folder.xml"));
}

TEST(XMLDocFile, EveryCharacterTheDeclaredEncodingLacksIsWrittenAsAReference)
{
    QDomDocument doc;
    // U+20000 stands here twice with another unencodable character between, so replacing just the
    // first one, or one kind, would fail.
    doc.setContent(U("<?xml version='1.0' encoding='GB2312'?><R>\U00020000甲\U00020001乙\U00020000</R>"));
    const QByteArray bytes = XMLDocumentBytes(doc, -1);
    EXPECT_EQ(QString(QStringDecoder("GBK").decode(bytes)).toStdString(),
              U("<?xml version='1.0' encoding='GB2312'?>\n<R>&#x20000;甲&#x20001;乙&#x20000;</R>").toStdString());
    EXPECT_FALSE(bytes.contains('?' + QByteArray("乙")));

    QTemporaryDir tmp;
    WriteFileBytes(tmp.path() + "/doc.xml", bytes);
    QDomDocument back;
    ASSERT_TRUE(LoadXMLDocument(back, tmp.path() + "/doc.xml"));
    EXPECT_EQ(back.documentElement().text(), U("\U00020000甲\U00020001乙\U00020000"));
}
