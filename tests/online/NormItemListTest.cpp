// The indicator list file: its exact bytes, the reading of what others write, keys and the
// first of a key, loading that appends, and the errors of missing and damaged files.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "Forms/online/unCaNormItem.h"
#include "TestSupport.h"
#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

const QByteArray OneItem =
    "<NormItemList><NormItem  Spec=\"\xe7\x94\xb5\xe6\xb0\x94\" Code=\"\xe4\xbf\x9d\xe6\x8a\xa4\xe7\xae\xa1\" Units=\"m\" "
    "Character=\"\xe4\xbd\x8f\xe5\xae\x85\xe6\xa5\xbc-\xe9\xab\x98\xe5\xb1\x82\" Value=\"120\"></NormItem></NormItemList>";

class NormItemListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOldApp = AppPath();
        SetAppPath(FDir.path());
        QDir().mkpath(SysDataPath());
        TCaNormItemList::GetInstance()->Clear();
    }
    void TearDown() override
    {
        TCaNormItemList::GetInstance()->Clear();
        SetAppPath(FOldApp);
    }
    QString ListFile() const { return TCaNormItemList::GetFilePath(); }
    // What the list writes to its file.
    QByteArray Saved(TCaNormItemList& AList)
    {
        EXPECT_EQ(AList.SaveFile(), 0);
        return testsupport::ReadFileBytes(ListFile());
    }

    QTemporaryDir FDir;
    QString FOldApp;
};

} // namespace

TEST_F(NormItemListTest, WritesReadsAndWritesTheSameBytes)
{
    EXPECT_EQ(ListFile(), SysDataPath() + U("NormList.xml"));
    testsupport::WriteFileBytes(ListFile(), OneItem);
    TCaNormItemList* list = TCaNormItemList::GetInstance();
    ASSERT_EQ(list->LoadFile(), 0);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->GetItem(0)->GetKey(), U("电气-保护管-住宅楼-高层"));
    EXPECT_EQ(list->GetItem(0)->GetUnits(), U("m"));
    EXPECT_EQ(list->GetItem(0)->GetValue(), U("120"));
    QFile::remove(ListFile());
    EXPECT_EQ(Saved(*list), OneItem);
    list->Clear();
    ASSERT_EQ(list->LoadFile(), 0);
    EXPECT_EQ(Saved(*list), OneItem);
}

TEST_F(NormItemListTest, EscapesValuesAndKeepsOrderAndDuplicates)
{
    TCaNormItemList* list = TCaNormItemList::GetInstance();
    const char* const rows[][5] = {{"消防", "探头", "个", "", "3.5"},
                                   {"电气", "灯具", "套", "办公楼-多层", "a<&\"b"},
                                   {"消防", "探头", "只", "", "9"}};
    for (const auto& row : rows) {
        auto item = std::make_unique<TCaNormItem>();
        item->SetSpec(U(row[0]));
        item->SetCode(U(row[1]));
        item->SetUnits(U(row[2]));
        item->SetCharacter(U(row[3]));
        item->SetValue(U(row[4]));
        list->AddItem(std::move(item));
    }
    const QByteArray first = Saved(*list);
    EXPECT_FALSE(first.contains('\n'));
    EXPECT_FALSE(first.startsWith("<?xml"));
    list->Clear();
    ASSERT_EQ(list->LoadFile(), 0);
    ASSERT_EQ(list->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->GetItem(i)->GetUnits(), U(rows[i][2])) << i;
        EXPECT_EQ(list->GetItem(i)->GetValue(), U(rows[i][4])) << i;
    }
    // An empty character ends the key in "-"; the first of two equal keys answers for both.
    EXPECT_EQ(list->GetItem(0)->GetKey(), U("消防-探头-"));
    ASSERT_NE(list->GetItemByKey(U("消防-探头-")), nullptr);
    EXPECT_EQ(list->GetItemByKey(U("消防-探头-"))->GetUnits(), U("个"));
    EXPECT_EQ(list->GetItemByKey(U("消防-探头")), nullptr);
    EXPECT_EQ(list->GetItemByKey(QString()), nullptr);
    EXPECT_EQ(list->GetItemByKey(U("  ")), nullptr);
    EXPECT_EQ(Saved(*list), first);
}

TEST_F(NormItemListTest, ReadsWhatOthersWrite)
{
    struct TCase {
        const char* Text;
        int Count;
        const char* FirstKey;
        const char* FirstValue;
    };
    const TCase cases[] = {
        // Element names in any case, a declaration, line breaks, other elements around.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NORMITEMLIST>\n  <NORMITEM Spec=\"消防\" Code=\"探头\" Value=\"2\"/>\n"
         "</NORMITEMLIST>",
         1, "消防-探头-", "2"},
        {"<normitemlist><Other Spec=\"x\"/><normitem Value=\"7\" Code=\"风口\" Spec=\"通风空调\" Character=\"办公楼\"></normitem>"
         "</normitemlist>",
         1, "通风空调-风口-办公楼", "7"},
        // A missing attribute is empty; attribute names are exact.
        {"<NormItemList><NormItem spec=\"电气\" Code=\"灯具\"/></NormItemList>", 1, "-灯具-", ""},
        // A nested element of the same name is no indicator of its own.
        {"<NormItemList><NormItem Spec=\"电气\" Code=\"灯具\"><NormItem Spec=\"x\"/></NormItem>"
         "<NormItem Spec=\"电气\" Code=\"阀门\"/></NormItemList>",
         2, "电气-灯具-", ""},
        {"<NormItemList/>", 0, "", ""},
    };
    for (const TCase& c : cases) {
        TCaNormItemList* list = TCaNormItemList::GetInstance();
        list->Clear();
        const QString path = FDir.filePath(QStringLiteral("other.xml"));
        testsupport::WriteFileBytes(path, QByteArray(c.Text));
        ASSERT_EQ(list->LoadFile(path), 0) << c.Text;
        ASSERT_EQ(list->Count(), c.Count) << c.Text;
        if (c.Count == 0)
            continue;
        EXPECT_EQ(list->GetItem(0)->GetKey(), U(c.FirstKey)) << c.Text;
        EXPECT_EQ(list->GetItem(0)->GetValue(), U(c.FirstValue)) << c.Text;
        EXPECT_EQ(list->GetItemByKey(U(c.FirstKey)), list->GetItem(0)) << c.Text;
    }
}

TEST_F(NormItemListTest, LoadingAppendsAndRebuildingFollowsEdits)
{
    testsupport::WriteFileBytes(ListFile(), OneItem);
    TCaNormItemList* list = TCaNormItemList::GetInstance();
    ASSERT_EQ(list->LoadFile(), 0);
    ASSERT_EQ(list->LoadFile(), 0);
    EXPECT_EQ(list->Count(), 2);
    list->GetItem(0)->SetCharacter(U("办公楼-多层"));
    EXPECT_EQ(list->GetItemByKey(U("电气-保护管-办公楼-多层")), nullptr);
    list->RebuildHashTable();
    EXPECT_EQ(list->GetItemByKey(U("电气-保护管-办公楼-多层")), list->GetItem(0));
    EXPECT_EQ(list->GetItemByKey(U("电气-保护管-住宅楼-高层")), list->GetItem(1));
}

TEST_F(NormItemListTest, MissingAndDamagedFiles)
{
    TCaNormItemList* list = TCaNormItemList::GetInstance();
    EXPECT_EQ(list->LoadFile(), -1);
    EXPECT_EQ(list->LoadFile(FDir.filePath(QStringLiteral("none.xml"))), -1);
    EXPECT_EQ(list->Count(), 0);

    const QByteArray damaged = OneItem.left(OneItem.size() - 10) + "<NormItem Spec=\"";
    testsupport::WriteFileBytes(ListFile(), damaged);
    // The fixed file lets the reader's error through; another file answers -1.
    EXPECT_THROW((void)list->LoadFile(), EXMLError);
    list->Clear();
    EXPECT_EQ(list->LoadFile(ListFile()), -1);

    // Deeper than the reader allows.
    QByteArray deep = "<NormItemList>";
    for (int i = 0; i < 3000; ++i)
        deep += "<a>";
    testsupport::WriteFileBytes(ListFile(), deep);
    list->Clear();
    EXPECT_THROW((void)list->LoadFile(), ECaException);

    // A save writes the folder too, and a list without indicators is the root alone.
    list->Clear();
    QDir(SysDataPath()).removeRecursively();
    EXPECT_EQ(list->SaveFile(), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(ListFile()), QByteArray("<NormItemList></NormItemList>"));
}

TEST_F(NormItemListTest, StorageOperationsAreRefusedAndTheDomPairMatches)
{
    TCaNormItemList* list = TCaNormItemList::GetInstance();
    EXPECT_EQ(list->GetStorageFileName(), U("NormList.xml"));
    EXPECT_EQ(list->GetStorageNodeName(), U("NormItemList"));
    const std::function<void()> refused[] = {
        [list] { (void)list->IsModified(); },
        [list] { list->SetModified(true); },
        [list] { (void)list->SaveToFilePath(QStringLiteral("/tmp")); },
        [list] { (void)list->LoadFromFile(QStringLiteral("/tmp/x.xml")); },
        [list] { list->BackUpFile(QStringLiteral("/tmp")); },
        [list] { list->RestoreFile(QStringLiteral("/tmp")); },
    };
    for (const auto& call : refused) {
        try {
            call();
            ADD_FAILURE() << "not refused";
        } catch (const ECaException& e) {
            EXPECT_EQ(e.Message(), U("方法未实现！"));
        }
    }

    QDomDocument doc;
    QDomElement node = doc.createElement(QStringLiteral("NormItem"));
    TCaNormItem item;
    item.SetSpec(U("给排水"));
    item.SetCode(U("阀门"));
    item.SetUnits(U("个"));
    item.SetCharacter(U("办公楼-高层"));
    item.SetValue(U("4"));
    EXPECT_EQ(item.SaveToXMLSysNode(node), 0);
    TCaNormItem back;
    EXPECT_EQ(back.ReadFromXMLSysNode(node), 0);
    EXPECT_EQ(back.GetKey(), item.GetKey());
    EXPECT_EQ(back.GetUnits(), U("个"));
    EXPECT_EQ(back.GetValue(), U("4"));
}
