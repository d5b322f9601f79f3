// The stored level combinations of the subtotal page: the file a first start makes, the
// older level names it reads, its failures and its round trip.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/quantities/unHiberarchySubTotalShow.h"
#include "TestSupport.h"
#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Checks how THiberarchySubTotalShow loads, repairs and saves its list of level combinations,
// using real files in a temporary folder. SetUp points the application path there and collects
// message texts in Shown, because several failures are told only by a message while the call
// answers 0. WriteGbFile prepares input files, and the results are read back either through the
// list or as raw bytes, since the encoding on disk is part of what is checked.
QString U(const char* AText) { return QString::fromUtf8(AText); }

class HiberarchyFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The old path is saved before it is replaced, so that TearDown can put it back.
        FPrevPath = AppPath();
        SetAppPath(FDir.path());
        // The lambda captures this fixture and would be left dangling if TearDown did not restore
        // the former procedure.
        FPrevProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown.append(text); });
    }
    void TearDown() override
    {
        SetMessageBoxProc(FPrevProc);
        SetAppPath(FPrevPath);
    }
    QString Path(const QString& AName) const { return FDir.path() + QLatin1Char('/') + AName; }
    // A file of hierarchies, declared GB2312 and written in code page 936.
    void WriteGbFile(const QString& AFile, const QString& ABody)
    {
        const QString text = U("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n") + ABody;
        // GBK contains the characters of GB2312 with the same bytes, so a file declared as GB2312
        // can be written with this encoder.
        WriteFileBytes(AFile, QByteArray(QStringEncoder("GBK").encode(text)));
    }

    QTemporaryDir FDir;
    QString FPrevPath;
    TMessageBoxProc FPrevProc;
    QStringList Shown;
};

TEST_F(HiberarchyFileTest, FirstLoadMakesTheFolderAndAFileWithTheDefaultHierarchy)
{
    THiberarchySubTotalShow show;
    const QString file = show.DefaultFileName();
    EXPECT_EQ(file, SysDataPath() + U("HiberarchySubTotalShow.xml"));
    EXPECT_EQ(THiberarchySubTotalShowEx().DefaultFileName(), SysDataPath() + U("HiberarchySubTotalShowEx.xml"));
    // The folder must be absent at this point; otherwise the load below would not show that it
    // makes the folder itself.
    ASSERT_FALSE(QDir(SysDataPath()).exists());

    // An absent file is no error: the default combination is written to it and is also what the
    // list holds afterwards.
    EXPECT_EQ(show.LoadFromFile(file), 0);
    EXPECT_EQ(show.HiberarchySubTotalList(), QStringList{U("楼层,回路,构件")});
    EXPECT_TRUE(Shown.isEmpty());
    const QByteArray bytes = ReadFileBytes(file);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>")) << bytes.constData();
    // The level names are stored in code page 936, not in UTF-8.
    EXPECT_TRUE(bytes.contains(QByteArray(QStringEncoder("GBK").encode(U("HL=\"楼层,回路,构件\"")))));
    EXPECT_FALSE(bytes.contains(U("楼层").toUtf8()));
    // The bytes are decoded first, so that the elements can be counted as text; exactly one
    // combination is expected.
    const QString text = QStringDecoder("GBK").decode(bytes);
    EXPECT_EQ(text.count(U("<HiberarchySub ")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(U("<CompSubTotal>"))) << text.toStdString();

    // A second load reads the file and writes nothing.
    THiberarchySubTotalShow again;
    EXPECT_EQ(again.LoadFromFile(file), 0);
    EXPECT_EQ(again.HiberarchySubTotalList(), QStringList{U("楼层,回路,构件")});
    EXPECT_EQ(ReadFileBytes(file), bytes);
}

TEST_F(HiberarchyFileTest, StoredHierarchiesReadWithTheComponentLevelLast)
{
    struct Case {
        const char* stored;
        const char* read;
    };
    // Two rules show in these pairs. The older name 构件名称 becomes 构件 wherever it stands, and 构件 is
    // appended when no level is the component level, so 楼层,回路 gains a third level. A component
    // level that is not last stays where it is, as in 构件,楼层. An absent or empty HL counts as an
    // empty text and becomes ",构件".
    const Case cases[] = {
        {"HL=\"楼层,构件名称\"", "楼层,构件"},
        {"HL=\"楼层,回路\"", "楼层,回路,构件"},
        {"HL=\"构件,楼层\"", "构件,楼层"},
        {"HL=\"按回路分级统计,构件名称\"", "按回路分级统计,构件"},
        {"", ",构件"},
        {"HL=\"\"", ",构件"},
        {"HL=\"构件名称,构件名称\"", "构件,构件"},
    };
    QString body = U("<CompSubTotal>");
    for (const Case& c : cases)
        body += U("<HiberarchySub ") + U(c.stored) + U("/>");
    // Any element name counts, and text between the children is no child.
    body += U("\n<Other HL=\"回路\"/></CompSubTotal>");
    const QString file = Path(U("h.xml"));
    WriteGbFile(file, body);

    THiberarchySubTotalShow show;
    EXPECT_EQ(show.LoadFromFile(file), 0);
    QStringList expected;
    for (const Case& c : cases)
        expected << U(c.read);
    // The Other element comes last in the file and is read like the rest, so the list holds eight
    // entries: seven cases and this one.
    expected << U("回路,构件");
    EXPECT_EQ(show.HiberarchySubTotalList(), expected);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(U("|")).toStdString();
    EXPECT_EQ(show.GetItem(0), U("楼层,构件"));
    // Indexes just outside both ends, -1 and 8, give an empty string instead of failing.
    EXPECT_EQ(show.GetItem(-1), QString());
    EXPECT_EQ(show.GetItem(int(expected.size())), QString());
    // The call answers false and leaves the eight entries as they were.
    EXPECT_FALSE(show.AddItem(U("楼层")));
    EXPECT_EQ(show.HiberarchySubTotalList().size(), expected.size());
}

TEST_F(HiberarchyFileTest, ADamagedFileIsReportedAndKeepsWhatTheListHeld)
{
    // The elements are opened five deeper than the allowed depth and never closed.
    const QString nested = QString(U("<a>")).repeated(MaxXMLElementDepth + 5);
    // The first body holds a complete 楼层 element before it breaks off. That combination must not
    // reach the list, so the list may change only after the whole file has been read.
    const QString bodies[] = {
        U("<CompSubTotal><HiberarchySub HL=\"楼层\"/>"),               // cut off
        U("<CompSubTotal><HiberarchySub HL=\"楼层\"></CompSubTotal>"), // mismatched
        U("<CompSubTotal>") + nested,                                   // nests too deep
        QString(),                                                      // no root at all
    };
    for (const QString& body : bodies) {
        Shown.clear();
        const QString file = Path(U("bad.xml"));
        WriteGbFile(file, body);
        THiberarchySubTotalShow show;
        // The accessor gives the list itself, not a copy, so this entry is in place before the
        // load and can be compared after it.
        show.HiberarchySubTotalList() << U("回路,构件");
        // A damaged file also answers 0, so a caller learns of the damage only from the message.
        EXPECT_EQ(show.LoadFromFile(file), 0);
        EXPECT_EQ(Shown, QStringList{U("层次展示文件出错！")}) << body.left(80).toStdString();
        EXPECT_EQ(show.HiberarchySubTotalList(), QStringList{U("回路,构件")});
    }
    // Bytes that are not code page 936 under the GB2312 declaration.
    Shown.clear();
    // In code page 936 the byte 0x81 opens a two-byte character whose second byte starts at 0x40,
    // so 0x20 cannot complete it. The XML itself is well formed, which leaves the bytes as the
    // only cause of the message.
    WriteFileBytes(Path(U("bytes.xml")), QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<CompSubTotal "
                                                    "><HiberarchySub HL=\"\x81\x20\"/></CompSubTotal>"));
    THiberarchySubTotalShow show;
    EXPECT_EQ(show.LoadFromFile(Path(U("bytes.xml"))), 0);
    EXPECT_EQ(Shown, QStringList{U("层次展示文件出错！")});
    EXPECT_TRUE(show.HiberarchySubTotalList().isEmpty());
}

TEST_F(HiberarchyFileTest, AFolderThatCannotBeMadeAnswersMinusOneWithAnEmptyList)
{
    // A plain file where the folder should be: nothing can be made below it.
    WriteFileBytes(Path(U("blocker")), "x");
    const QString file = Path(U("blocker/系统数据/HiberarchySubTotalShow.xml"));
    THiberarchySubTotalShow show;
    // The file does not exist, so the load tries to make the default one and fails at that. This
    // is why the message is the one for saving, and why not even the default combination is in the
    // list.
    EXPECT_EQ(show.LoadFromFile(file), -1);
    EXPECT_EQ(Shown, QStringList{U("保存层次展示文件出错！")});
    EXPECT_TRUE(show.HiberarchySubTotalList().isEmpty());

    // Saving there reports the failure, answers 0 and keeps the list.
    Shown.clear();
    show.HiberarchySubTotalList() << U("楼层,构件");
    // Unlike the load, a failed save answers 0, so only the message tells that nothing was stored.
    EXPECT_EQ(show.SaveToFile(file), 0);
    EXPECT_EQ(Shown, QStringList{U("保存层次展示文件出错！")});
    EXPECT_EQ(show.HiberarchySubTotalList(), QStringList{U("楼层,构件")});
}

TEST_F(HiberarchyFileTest, WriteReadWriteGivesTheSameBytes)
{
    // Each text contains 构件, since a load would otherwise append it and the lists would differ.
    // Tab and line break need character references, because an XML parser turns the plain
    // characters in an attribute into spaces. The blanks around the last text of the fourth list
    // must come back untrimmed.
    const QStringList lists[] = {
        {},
        {U("楼层,回路,构件")},
        {U("构件,楼层,回路"), U("按回路根节点统计,构件"), U("楼层,构件")},
        // Texts the file must escape or that code page 936 cannot hold.
        {U("a&b<\"c\">'d',构件"), U("tab\there\nline,构件"), U("😀 €,构件"), U("  ,构件  ")},
        // A character the encoding lacks, more than once in one value.
        {U("䂬x䂬,€€,构件")},
    };
    for (const QStringList& items : lists) {
        const QString first = Path(U("first.xml"));
        const QString second = Path(U("second.xml"));
        THiberarchySubTotalShow show;
        show.HiberarchySubTotalList() = items;
        EXPECT_EQ(show.SaveToFile(first), 0);
        // A fresh object reads the file, so what it holds can only come from there. Comparing the
        // list and then the bytes of a second save catches a loss in reading as well as an
        // unstable way of writing.
        THiberarchySubTotalShow read;
        EXPECT_EQ(read.LoadFromFile(first), 0);
        EXPECT_EQ(read.HiberarchySubTotalList(), items);
        EXPECT_EQ(read.SaveToFile(second), 0);
        EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second)) << items.join(U("|")).toStdString();
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join(U("|")).toStdString();
        // An empty list is stored as a root without children and is read back as empty. The
        // default combination belongs to an absent file, not to an empty one.
        if (items.isEmpty()) {
            const QByteArray bytes = ReadFileBytes(first);
            EXPECT_FALSE(bytes.contains("HiberarchySub")) << bytes.constData();
            EXPECT_TRUE(bytes.contains("CompSubTotal")) << bytes.constData();
        }
    }
}

} // namespace
