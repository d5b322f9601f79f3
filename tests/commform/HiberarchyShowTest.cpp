// The component tree's level file: the file a first start makes, its entries through both
// readers, its failures and its round trip.
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "CommForm/data/unCaHiberachy.h"
#include "TestSupport.h"
#include <QDir>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

// Each test gets a folder of its own and a message box handler that collects the texts in Shown,
// so a test can demand silence or one exact message and no box waits for a click.
class HiberarchyShowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FPrevProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown.append(text); });
    }
    void TearDown() override { SetMessageBoxProc(FPrevProc); }
    QString Path(const QString& AName) const { return FDir.path() + QLatin1Char('/') + AName; }
    // Puts the GB2312 declaration before the body and encodes both as GBK, of which GB2312 is a
    // subset, so declaration and bytes agree and the Chinese attribute values can be decoded.
    void WriteGbFile(const QString& AFile, const QString& ABody)
    {
        const QString text = U("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n") + ABody;
        WriteFileBytes(AFile, QByteArray(QStringEncoder("GBK").encode(text)));
    }

    QTemporaryDir FDir;
    TMessageBoxProc FPrevProc;
    QStringList Shown;
};

TEST_F(HiberarchyShowTest, AMissingFileAndFolderAreMadeWithTheFourDefaultLevels)
{
    // Neither folder on this path exists, and their names are not ASCII, so the load has to make
    // two levels before it can write the file.
    const QString file = Path(U("新目录/下一层/CompShow.xml"));
    THiberarchyShow show;
    EXPECT_EQ(show.LoadFromFile(file), 0);
    // The defaults are one entry holding four names joined by commas, not four entries.
    EXPECT_EQ(show.HiberarchyList(), QStringList{U("楼层,专业,构件大类,构件小类")});
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(U("|")).toStdString();
    const QByteArray bytes = ReadFileBytes(file);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>")) << bytes.constData();
    EXPECT_TRUE(bytes.contains(QByteArray(QStringEncoder("GBK").encode(U("HL=\"楼层,专业,构件大类,构件小类\"")))));
    // A file written as UTF-8 under a GB2312 declaration would still pass the check of its first
    // line; the missing UTF-8 bytes rule that out.
    EXPECT_FALSE(bytes.contains(U("楼层").toUtf8()));
    const QString text = QStringDecoder("GBK").decode(bytes);
    EXPECT_EQ(text.count(U("<Hiberarchy ")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(U("<CompShow>"))) << text.toStdString();

    // The event-driven reader reads the same file alike, and a second load writes nothing.
    THiberarchyShow events;
    EXPECT_EQ(events.LoadHiberarchyFromFile(file), 0);
    EXPECT_EQ(events.HiberarchyList(), show.HiberarchyList());
    THiberarchyShow again;
    EXPECT_EQ(again.LoadFromFile(file), 0);
    EXPECT_EQ(again.HiberarchyList(), show.HiberarchyList());
    EXPECT_EQ(ReadFileBytes(file), bytes);
}

TEST_F(HiberarchyShowTest, EachChildIsOneEntryForBothReaders)
{
    const QString file = Path(U("h.xml"));
    WriteGbFile(file, U("<CompShow><Hiberarchy HL=\"专业,楼层\"/>\n<Hiberarchy HL=\"构件大类\"/>"
                        "<Hiberarchy/></CompShow>"));
    THiberarchyShow show;
    EXPECT_EQ(show.LoadFromFile(file), 0);
    // Three children give two entries, since the last one has no HL attribute.
    EXPECT_EQ(show.HiberarchyList(), (QStringList{U("专业,楼层"), U("构件大类")}));
    EXPECT_EQ(show.GetItem(0), U("专业,楼层"));
    EXPECT_EQ(show.GetItem(-1), QString());
    // Two entries have the indexes 0 and 1, so 2 is the first one past the end; like -1 it gives
    // an empty string instead of failing.
    EXPECT_EQ(show.GetItem(2), QString());
    EXPECT_EQ(show.AddItem(U("楼层")), 0);
    // AddItem answers 0 here but the list stays at two entries, on which the comparison with the
    // event reader below depends.
    EXPECT_EQ(show.HiberarchyList().size(), 2);
    THiberarchyShow events;
    EXPECT_EQ(events.LoadHiberarchyFromFile(file), 0);
    EXPECT_EQ(events.HiberarchyList(), show.HiberarchyList());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(U("|")).toStdString();

    // The DOM reader takes any child's name; the event reader only "Hiberarchy" in any case,
    // at any depth; a nested root does not end the read early.
    WriteGbFile(file, U("<compshow><Level HL=\"楼层\"/><HIBERARCHY HL=\"专业\"><CompShow/>"
                        "<hiberarchy HL=\"构件小类\"/></HIBERARCHY></compshow>"));
    THiberarchyShow dom;
    EXPECT_EQ(dom.LoadFromFile(file), 0);
    // The DOM reader stops at the root's direct children, so the nested 构件小类 is not in the list.
    EXPECT_EQ(dom.HiberarchyList(), (QStringList{U("楼层"), U("专业")}));
    THiberarchyShow sax;
    EXPECT_EQ(sax.LoadHiberarchyFromFile(file), 0);
    EXPECT_EQ(sax.HiberarchyList(), (QStringList{U("专业"), U("构件小类")}));

    // A root without children gives an empty list.
    WriteGbFile(file, U("<CompShow/>"));
    THiberarchyShow empty;
    EXPECT_EQ(empty.LoadFromFile(file), 0);
    EXPECT_TRUE(empty.HiberarchyList().isEmpty());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(U("|")).toStdString();
}

TEST_F(HiberarchyShowTest, ADamagedFileIsShownOnceAndKeepsTheEntries)
{
    const QString nested = QString(U("<a>")).repeated(MaxXMLElementDepth + 5);
    const QString bodies[] = {
        U("<CompShow><Hiberarchy HL=\"楼层\"/>"),              // cut off
        U("<CompShow><Hiberarchy HL=\"楼层\"></CompShow>"),    // mismatched
        U("<CompShow>") + nested,                               // nests too deep
        QString(),                                              // no root at all
    };
    // Text inside the file is no entry: the event reader refuses it.
    {
        const QString file = Path(U("text.xml"));
        WriteGbFile(file, U("<CompShow> <Hiberarchy HL=\"楼层\"/>文字</CompShow>"));
        THiberarchyShow events;
        EXPECT_THROW((void)events.LoadHiberarchyFromFile(file), ECaException);
        // The blank before the first child is accepted; the error comes at 文字, after one entry was
        // read, and that entry stays.
        EXPECT_EQ(events.HiberarchyList(), QStringList{U("楼层")});
    }
    for (const QString& body : bodies) {
        Shown.clear();
        const QString file = Path(U("bad.xml"));
        WriteGbFile(file, body);
        THiberarchyShow show;
        // HiberarchyList gives the list itself to change, so this entry is in place before the
        // load and shows whether a failed load touches it.
        show.HiberarchyList() << U("专业");
        // The answer is 0 as after a good load; what tells the failure is the message checked
        // next.
        EXPECT_EQ(show.LoadFromFile(file), 0);
        EXPECT_EQ(Shown, QStringList{U("层次展示文件出错！")}) << body.left(80).toStdString();
        EXPECT_EQ(show.HiberarchyList(), QStringList{U("专业")});
        // The event reader lets its error through and keeps what it read before it.
        THiberarchyShow events;
        EXPECT_THROW((void)events.LoadHiberarchyFromFile(file), ECaException) << body.left(80).toStdString();
        // Just the first two bodies hold an entry before the point of failure.
        if (body.startsWith(U("<CompShow><Hiberarchy"))) {
            EXPECT_EQ(events.HiberarchyList(), QStringList{U("楼层")});
        }
    }
}

TEST_F(HiberarchyShowTest, ASaveThatFailsIsShownAndKeepsTheList)
{
    // A plain file stands where the save needs a folder, so the folder cannot be made and the
    // write must fail.
    WriteFileBytes(Path(U("blocker")), "x");
    THiberarchyShow show;
    show.HiberarchyList() << U("楼层,专业");
    EXPECT_EQ(show.SaveToFile(Path(U("blocker/CompShow.xml"))), 0);
    EXPECT_EQ(Shown, QStringList{U("保存层次展示文件出错！")});
    EXPECT_EQ(show.HiberarchyList(), QStringList{U("楼层,专业")});
    EXPECT_EQ(show.WriteToStream(nullptr), -1);
    EXPECT_EQ(show.ReadFromXMLNode(QDomElement()), -1);
}

TEST_F(HiberarchyShowTest, WriteReadWriteGivesTheSameBytes)
{
    // The fourth list is the hard one: markup characters and both quotes, a tab and a line break
    // that an XML reader turns into blanks unless they are written as character references, an
    // emoji that GBK cannot hold, and an entry of blanks around a comma.
    const QStringList lists[] = {
        {},
        {U("楼层,专业,构件大类,构件小类")},
        {U("构件小类,楼层"), U("专业")},
        {U("a&b<\"c\">'d'"), U("tab\there\nline"), U("😀 €"), U("  ,  ")},
        {U("䂬x䂬,€€")},
    };
    for (const QStringList& items : lists) {
        const QString first = Path(U("first.xml"));
        const QString second = Path(U("second.xml"));
        THiberarchyShow show;
        show.HiberarchyList() = items;
        EXPECT_EQ(show.SaveToFile(first), 0);
        THiberarchyShow read;
        EXPECT_EQ(read.LoadFromFile(first), 0);
        EXPECT_EQ(read.HiberarchyList(), items);
        THiberarchyShow events;
        EXPECT_EQ(events.LoadHiberarchyFromFile(first), 0);
        EXPECT_EQ(events.HiberarchyList(), items);
        EXPECT_EQ(read.SaveToFile(second), 0);
        // The second file is written from what was read back from the first, so anything lost or
        // escaped differently on the way shows as a difference in bytes.
        EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second)) << items.join(U("|")).toStdString();
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join(U("|")).toStdString();
    }
}

} // namespace
