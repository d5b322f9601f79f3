// Files the program writes are files it can read. The one atomic-write helper, the
// table file's damaged inputs (each refused with the file, line, column and cause, the file
// left as it was), strict decoding of the DOM readers and the depth limit of the readers.
#include "TestFileSizeLimit.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Gives the bytes that a file declared as GB2312 should hold, so that a test can set correctly
// encoded Chinese text beside the same text in UTF-8.
QByteArray Gbk(const QString& text)
{
    QStringEncoder enc("GBK");
    return enc.encode(text);
}

// Hidden entries are listed too, so a temporary file whose name starts with a dot would also show
// up. Comparing the result with a single name therefore proves that nothing was left beside the
// target.
QStringList FilesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

} // namespace

// --- TAtomicFileWriter -------------------------------------------------------------------

TEST(AtomicWrite, ReplacesTheFileOnlyWhenComplete)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("a.txt");
    WriteFileBytes(file, "old");
    QString error;
    ASSERT_TRUE(AtomicWriteFile(file, "new", &error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(file), QByteArray("new"));
    EXPECT_EQ(FilesIn(tmp.path()), QStringList{"a.txt"});

    {
        // The block ends the writer's life before the folder is listed below, because the
        // temporary file may stay until the destructor has run.
        TAtomicFileWriter w(file);
        ASSERT_TRUE(w.Open());
        EXPECT_TRUE(w.Write("half"));
        EXPECT_EQ(ReadFileBytes(file), QByteArray("new")) << "nothing shows before the commit";
        // Fail puts the writer into a failed state: the next Write and the Commit both answer
        // false, and ErrorString keeps the text given here instead of a later cause.
        w.Fail(QStringLiteral("磁盘已满"));
        EXPECT_FALSE(w.Write("more"));
        EXPECT_FALSE(w.Commit());
        EXPECT_EQ(w.ErrorString(), QStringLiteral("磁盘已满"));
    }
    EXPECT_EQ(ReadFileBytes(file), QByteArray("new"));
    EXPECT_EQ(FilesIn(tmp.path()), QStringList{"a.txt"}) << "the temporary file went";

    {
        TAtomicFileWriter w(file);
        ASSERT_TRUE(w.Open());
        EXPECT_TRUE(w.Write("dropped"));
        // Leaving without a commit cancels.
    }
    EXPECT_EQ(ReadFileBytes(file), QByteArray("new"));
    EXPECT_EQ(FilesIn(tmp.path()), QStringList{"a.txt"});
}

TEST(AtomicWrite, AFullDiskLeavesTheOldFile)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("a.txt");
    WriteFileBytes(file, "old");
    // Small and large writes: the small one stays in the write buffer until the commit.
    for (const qsizetype size : {qsizetype(10), qsizetype(100000)}) {
        QString error;
        bool written = true;
        {
            // The limit lives in this inner block alone, so the checks below, and any output they
            // print, run after it has gone out of scope.
            TFileSizeLimit full(1);
            ASSERT_TRUE(full.Active());
            written = AtomicWriteFile(file, QByteArray(size, 'x'), &error);
        }
        EXPECT_FALSE(written) << size;
        EXPECT_FALSE(error.isEmpty()) << size;
        EXPECT_EQ(ReadFileBytes(file), QByteArray("old")) << size;
        EXPECT_EQ(FilesIn(tmp.path()), QStringList{"a.txt"}) << size;
    }
}

namespace {

// Bytes that differ at every place of every part, so that a part or piece out of place shows.
QByteArray PartBytes(int APart, qsizetype ASize)
{
    // The buffer may start uninitialized because the loop below writes all ASize bytes.
    QByteArray bytes(ASize, Qt::Uninitialized);
    // The term i * 7 alone repeats after 256 bytes; i / 251 shifts the pattern as the part goes
    // on, and APart * 31 sets the parts apart. In part 0, byte 0 is 0 and byte 256 is (1792 + 1) &
    // 0xFF = 1, while part 1 starts with 31.
    for (qsizetype i = 0; i < ASize; ++i)
        bytes[i] = char((i * 7 + i / 251 + APart * 31) & 0xFF);
    return bytes;
}

} // namespace

TEST(AtomicWrite, PartsCopiedOnThreadsAreTheBytesOfOneWriteAfterAnother)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("parts.xml");
    // This is 4 MiB, or 4194304 bytes. The second part of the first case is two of these and 5
    // bytes, 8388613 in all, so it does not divide evenly.
    const qsizetype piece = qsizetype(4) << 20;
    struct TCase {
        const char* What;
        qsizetype Before;  // written by Write before the parts
        std::vector<qsizetype> Sizes;
    };
    // The sizes place the end of the parts around a 4096-byte boundary, counted from the start of
    // the file and including Before: 100 + 50 + 0 + 60 = 210 stays below it, 96 + 4000 = 4096 ends
    // on it, and one more byte gives 4097. Empty parts and an empty list must be accepted as well.
    // The first case writes 17388864 bytes before the tail.
    const TCase cases[] = {
        {"head, large runs, tail", 118, {118, piece * 2 + 5, 0, 9'000'001, 3, 11}},
        {"from a page boundary", 0, {4096, piece, 1}},
        {"all before the next page boundary", 100, {50, 0, 60}},
        {"ending on the page boundary", 96, {4000}},
        {"one byte past it", 96, {4000, 1}},
        {"only empty parts", 10, {0, 0}},
        {"no parts", 0, {}},
    };
    for (const TCase& c : cases) {
        std::vector<QByteArray> parts;
        // The leading block takes part number -1, so it starts with 225 (-31 & 0xFF) and cannot be
        // mistaken for part 0, which starts with 0.
        QByteArray expected = PartBytes(-1, c.Before);
        for (size_t p = 0; p < c.Sizes.size(); ++p) {
            parts.push_back(PartBytes(int(p), c.Sizes[p]));
            expected += parts.back();
        }
        expected += "</TAIL>";
        for (const int threads : {1, 6}) {
            // The previous round committed its result over the file, so the old content has to be
            // put back for the check made before the commit.
            WriteFileBytes(file, "old");
            TAtomicFileWriter w(file);
            ASSERT_TRUE(w.Open()) << c.What;
            ASSERT_TRUE(w.Write(expected.left(c.Before))) << c.What;
            ASSERT_TRUE(w.WriteParts(parts, threads)) << c.What << ", threads " << threads;
            // Later writes go after the parts.
            ASSERT_TRUE(w.Write("</TAIL>")) << c.What;
            EXPECT_EQ(ReadFileBytes(file), QByteArray("old")) << c.What << ": nothing shows before the commit";
            ASSERT_TRUE(w.Sync()) << c.What;
            ASSERT_TRUE(w.Commit()) << c.What << ": " << w.ErrorString().toStdString();
            const QByteArray written = ReadFileBytes(file);
            // Size and content are checked apart, and the content through a plain bool, so a
            // failure prints two numbers and not megabytes of bytes.
            EXPECT_EQ(written.size(), expected.size()) << c.What << ", threads " << threads;
            EXPECT_TRUE(written == expected) << c.What << ", threads " << threads;
            EXPECT_EQ(FilesIn(tmp.path()), QStringList{"parts.xml"}) << c.What;
        }
    }
}

TEST(AtomicWrite, PartsWithoutRoomOnTheDiskFailAndLeaveTheOldFile)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("a.xml");
    WriteFileBytes(file, "old");
    // Under the limit of 100'000 set below, the 300 bytes of the first part fit and the 3'000'000
    // of the second do not, so the failure comes in the middle of the parts.
    const std::vector<QByteArray> parts = {PartBytes(0, 300), PartBytes(1, 3'000'000), PartBytes(2, 5)};
    for (const int threads : {1, 6}) {
        QString error;
        bool written = true, committed = true;
        {
            TFileSizeLimit full(100'000);
            ASSERT_TRUE(full.Active());
            // The writer is declared after the limit and so is destroyed before it: its cleanup
            // has to work while the disk still counts as full.
            TAtomicFileWriter w(file);
            ASSERT_TRUE(w.Open());
            written = w.WriteParts(parts, threads);
            // Commit is called although WriteParts has failed. It must refuse, or a partly written
            // file would replace the old one.
            committed = w.Commit();
            error = w.ErrorString();
        }
        EXPECT_FALSE(written) << threads;
        EXPECT_FALSE(committed) << threads;
        EXPECT_FALSE(error.isEmpty()) << threads;
        EXPECT_EQ(ReadFileBytes(file), QByteArray("old")) << threads;
        EXPECT_EQ(FilesIn(tmp.path()), QStringList{"a.xml"}) << threads;
    }
}

TEST(AtomicWrite, AFileThatCannotBeMadeAnswersFalseWithTheReason)
{
    QTemporaryDir tmp;
    QString error;
    // The helper does not create missing parent folders; it answers false and fills in the reason.
    EXPECT_FALSE(AtomicWriteFile(tmp.filePath("missing/folder/a.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    QDir().mkpath(tmp.filePath("dir"));
    // A folder under the target name must be neither replaced nor removed. CanReplaceFile answers
    // the same question beforehand: false for the folder, true for a name that is still free in an
    // existing folder.
    EXPECT_FALSE(AtomicWriteFile(tmp.filePath("dir"), "x", &error));
    EXPECT_TRUE(QFileInfo(tmp.filePath("dir")).isDir());
    EXPECT_FALSE(CanReplaceFile(tmp.filePath("dir")));
    EXPECT_TRUE(CanReplaceFile(tmp.filePath("new.txt")));
}

TEST(AtomicWrite, NoHandWrittenSaveFileIsLeftInTheSources)
{
    // Every replacing write goes through the one helper.
    QStringList found;
    const QString root = testsupport::DataDir() + QStringLiteral("/../Source");
    // The list serves as a stack of folders still to visit, which walks the tree without
    // recursion.
    QStringList stack{root};
    while (!stack.isEmpty()) {
        const QDir dir(stack.takeLast());
        for (const QFileInfo& fi : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
            if (fi.isDir()) {
                stack << fi.filePath();
                continue;
            }
            if (fi.fileName().startsWith(QLatin1String("unAtomicWrite")))
                continue;
            // This is a plain search of the bytes, so an include line or a comment that mentions
            // the class counts as a find too. Files whose names start with unAtomicWrite are
            // passed over above, since the helper is the one place where the name may stand.
            if (ReadFileBytes(fi.filePath()).contains("QSaveFile"))
                found << fi.filePath();
        }
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(' ').toStdString();
}

// --- Table files ---------------------------------------------------------------------------

namespace {

// The smallest useful table: one field A and one record. It is pure ASCII, so its bytes are the
// same in GB2312 and in UTF-8.
const char* const GoodTable = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n"
                              "<SYS><T CAPTION=\"c\" VISIBLE=\"T\" INVERTED=\"F\"><FIELD>"
                              "<F NAME=\"A\" UNIQUE=\"F\" NULL=\"T\"/></FIELD><DATA><R A=\"1\"/></DATA></T></SYS>";

// Makes exactly depth elements, each inside the one before: Nested(2) gives <a><a></a></a> after
// the declaration. Callers can thus hit a depth limit exactly or pass it by one.
QByteArray Nested(int depth)
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n";
    for (int i = 0; i < depth; ++i)
        b += "<a>";
    for (int i = 0; i < depth; ++i)
        b += "</a>";
    return b;
}

} // namespace

TEST(StbFileFaults, DamagedTableFilesAreRefusedWithFileLineColumnAndCause)
{
    QTemporaryDir tmp;
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* cause;   // a part of the message
    };
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n";
    const QByteArray utf8Chinese = decl + QString::fromUtf8("<SYS><T CAPTION=\"电气\" VISIBLE=\"T\" INVERTED=\"F\"><FIELD>"
                                                            "<F NAME=\"A\" UNIQUE=\"F\" NULL=\"T\"/></FIELD><DATA/></T></SYS>")
                                                 .toUtf8();
    const QList<Case> cases = {
        {"empty", QByteArray(), "文件是空的"},
        {"text", "just some words\n", "XML格式错误"},
        {"binary", QByteArray("\x00\x01\x02\xff\xfe\x80", 6), "第"},
        {"html", "<!DOCTYPE html><html><body><p>hi<br></body></html>", "XML格式错误"},
        {"truncated", QByteArray(GoodTable).left(120), "XML格式错误"},
        {"duplicate field", decl + "<SYS><T CAPTION=\"c\" VISIBLE=\"T\" INVERTED=\"F\"><FIELD>"
                                   "<F NAME=\"A\" UNIQUE=\"F\" NULL=\"T\"/><F NAME=\"A\" UNIQUE=\"F\" NULL=\"T\"/>"
                                   "</FIELD><DATA><R A=\"1\"/></DATA></T></SYS>",
         "字段\"A\"重复"},
        {"record without a field", decl + "<SYS><T CAPTION=\"c\" VISIBLE=\"T\" INVERTED=\"F\"><FIELD>"
                                          "<F NAME=\"A\" UNIQUE=\"F\" NULL=\"T\"/></FIELD><DATA><R B=\"1\"/></DATA></T></SYS>",
         "缺少字段\"A\""},
        {"utf-8 under gb2312", utf8Chinese, "UTF-8"},
        {"invalid gbk pair", decl + "<SYS><T CAPTION=\"\x81\x20\" VISIBLE=\"T\" INVERTED=\"F\"/></SYS>", "第2行第18列"},
        {"deep nesting", Nested(50000), "嵌套超过"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = tmp.filePath(QString::fromUtf8(c.name) + ".stb");
        WriteFileBytes(file, c.bytes);
        TCaStbFile stb;
        // ReadFromXMLFile reports damage through its result and ErrorMessage, whereas
        // SaveToXMLFile throws, as the next test shows.
        EXPECT_EQ(stb.ReadFromXMLFile(file), -1);
        const QString message = stb.ErrorMessage();
        // The message shows the path with the separators of the platform, so the expected path is
        // converted before the comparison.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(file))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("行"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("列"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.cause))) << message.toStdString();
        EXPECT_EQ(ReadFileBytes(file), c.bytes) << "the file is left as it was";
    }
}

TEST(StbFileFaults, ATableThatNamesAFieldTwiceIsNotSaved)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("a.stb");
    WriteFileBytes(file, GoodTable);
    TCaStbFile stb;
    ASSERT_EQ(stb.ReadFromXMLFile(file), 0) << stb.ErrorMessage().toStdString();
    EXPECT_TRUE(stb.ErrorMessage().isEmpty());
    // The table already has the field A. AddField lets the second name in, and the save is what
    // refuses it, by throwing before the good file is touched.
    stb.GetTable(0)->AddField(QStringLiteral("a"), false, true);   // the same name, ignoring case
    EXPECT_THROW(stb.SaveToXMLFile(file), EWriteError);
    EXPECT_EQ(ReadFileBytes(file), QByteArray(GoodTable));
    EXPECT_EQ(FilesIn(tmp.path()), QStringList{"a.stb"});
}

TEST(StbFileFaults, WhatIsSavedReadsBackToTheSameBytes)
{
    QTemporaryDir tmp;
    for (const char* name : {"SysData.stb", "KOVAST2009.stb"}) {
        SCOPED_TRACE(name);
        TCaStbFile first;
        ASSERT_EQ(first.ReadFromXMLFile(testsupport::DataDir() + QStringLiteral("/系统数据/") + name), 0)
            << first.ErrorMessage().toStdString();
        ASSERT_EQ(first.SaveToXMLFile(tmp.filePath("1.stb")), 0);
        TCaStbFile second;
        ASSERT_EQ(second.ReadFromXMLFile(tmp.filePath("1.stb")), 0) << second.ErrorMessage().toStdString();
        ASSERT_EQ(second.SaveToXMLFile(tmp.filePath("2.stb")), 0);
        // The two saves are compared with each other and not with the source file, so the test
        // asks for a stable save, not for a copy of the source file's layout.
        EXPECT_EQ(ReadFileBytes(tmp.filePath("1.stb")), ReadFileBytes(tmp.filePath("2.stb")));
    }
}

// --- The DOM reader -----------------------------------------------------------------------

TEST(XMLReadFaults, BytesThatDoNotFitTheDeclaredEncodingAreRefused)
{
    // The document and the error text are shared by all the steps below, so what one load leaves
    // behind is there when the next one starts.
    QTemporaryDir tmp;
    const QString file = tmp.filePath("p.xml");
    QDomDocument doc;
    QString error;

    // Code page 936 as declared: read.
    WriteFileBytes(file, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<R N=\"" + Gbk(QStringLiteral("电气")) + "\"/>");
    ASSERT_TRUE(LoadXMLDocument(file, doc, &error)) << error.toStdString();
    EXPECT_EQ(doc.documentElement().attribute("N"), QStringLiteral("电气"));

    // UTF-8 bytes under the same declaration would read as "鐢垫皵": refused.
    WriteFileBytes(file, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<R N=\"" + QStringLiteral("电气").toUtf8() + "\"/>");
    EXPECT_FALSE(LoadXMLDocument(file, doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("UTF-8"))) << error.toStdString();
    // The previous load had filled the document. A refused load must leave it empty, or a caller
    // could go on working with the content of another file.
    EXPECT_TRUE(doc.documentElement().isNull());

    // A pair that code page 936 does not hold, at line 2 column 7.
    WriteFileBytes(file, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<R N=\"\xA1\x20\"/>");
    // The place is that of the first byte of the bad pair: <R N=" takes columns 1 to 6, so 0xA1
    // stands in column 7.
    EXPECT_FALSE(LoadXMLDocument(file, doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("第2行第7列"))) << error.toStdString();

    // Invalid UTF-8 under a UTF-8 declaration (or none).
    WriteFileBytes(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R N=\"\xC3\x28\"/>");
    // 0xC3 opens a two-byte UTF-8 sequence, and 0x28 is not a continuation byte.
    EXPECT_FALSE(LoadXMLDocument(file, doc, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("第2行第7列"))) << error.toStdString();
    // Without a declaration XML is read as UTF-8, where the byte 0xFF cannot occur.
    WriteFileBytes(file, "<R N=\"\xFF\"/>");
    EXPECT_FALSE(LoadXMLDocument(file, doc, &error));

    // Not XML: the parser's cause with the place.
    WriteFileBytes(file, "not xml");
    EXPECT_FALSE(LoadXMLDocument(file, doc, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(file))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("第1行"))) << error.toStdString();
}

TEST(XMLReadFaults, TheReadersRefuseNestingDeeperThanTheLimit)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath("deep.xml");
    QDomDocument doc;
    QString error;
    // The limit itself is still allowed, and one level more is refused. Testing both sides catches
    // a comparison that is off by one.
    WriteFileBytes(file, Nested(MaxXMLElementDepth));
    EXPECT_TRUE(LoadXMLDocument(file, doc, &error)) << error.toStdString();
    WriteFileBytes(file, Nested(MaxXMLElementDepth + 1));
    EXPECT_FALSE(LoadXMLDocument(file, doc, &error));
    EXPECT_TRUE(error.contains(XMLTooDeepMessage())) << error.toStdString();

    // The event reader: the same limit, the same message, with the place.
    TCaStbFile root;   // takes any element
    // The file still holds the document that is one level too deep. SAXReadFile reports by
    // exception, so reaching the line after it is a failure, and an ECaException caught by the
    // second handler fails the test with its text.
    try {
        SAXReadFile(file, &root);
        ADD_FAILURE() << "no error";
    } catch (const EXMLError& e) {
        EXPECT_TRUE(e.Message().contains(XMLTooDeepMessage())) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("行"))) << e.Message().toStdString();
    } catch (const ECaException& e) {
        ADD_FAILURE() << e.Message().toStdString();
    }
}
