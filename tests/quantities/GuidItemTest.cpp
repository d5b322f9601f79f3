// Guide items: filled from a real bill database made by the test, copied, and stored as
// "GILST"/"GI".
#include "../foundation/FirebirdTestDb.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/quantities/unCaGuidItem.h"
#include "CondTestSupport.h"
#include <QDir>
#include <QTemporaryDir>

using namespace condtest;

namespace {

// Runs the guide items against a real Firebird file below a temporary application path. SetUp
// redirects that path and the message box, so database paths lead into the test folder and message
// texts collect in Shown; TearDown undoes both. A test that needs rows calls MakeBillDatabase
// first, and GenGuidItem then looks a number up in the same library. The tree test needs no
// database and works on XML bytes alone.
class GuidItemTest : public CondTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The old path has to be read before it is replaced, or TearDown would have nothing to
        // restore.
        FOldAppPath = AppPath();
        SetAppPath(FDir.path());
        // The hook keeps only the text and drops title and icon. It captures this fixture, so it
        // must be taken out again before the fixture is destroyed.
        FPrevProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown.append(text); });
    }
    void TearDown() override
    {
        // The factory goes first, while messages still reach Shown and before FDir removes the
        // database files when the fixture is destroyed.
        TUniDACFactory::FreeInstance();
        SetMessageBoxProc(FPrevProc);
        SetAppPath(FOldAppPath);
    }

    // The bill database of the library, with the table "Listing" and its rows.
    void MakeBillDatabase(const QString& ALibrary)
    {
        const QString path = TCaGuidItemList::BillDatabasePath(ALibrary);
        // Nothing is created until the path is known to lie in the temporary folder, so a wrong
        // path cannot touch a real bill library. The ASSERT macros return from the function, which
        // is why this helper has to be void.
        ASSERT_TRUE(path.startsWith(FDir.path() + U("/清单定额库/清单库/"))) << path.toStdString();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        const QString err = CreateFirebirdDatabase(path);
        ASSERT_TRUE(err.isEmpty()) << err.toStdString();
        // The connection belongs to the factory that TearDown frees, so it is not deleted here.
        TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(path);
        ASSERT_NE(db, nullptr);
        // The rows cover three outcomes: a number found once, 030411001 found twice, and a number
        // with a quote, where O''1 in SQL is stored as O'1. The quoted table and column names are
        // case-sensitive in Firebird.
        for (const char* sql : {"create table \"Listing\" (\"No\" varchar(20), \"Name\" varchar(60), \"Unit\" varchar(10))",
                                "insert into \"Listing\" values ('030412001', '普通灯具', '套')",
                                "insert into \"Listing\" values ('030411001', '配管', 'm')",
                                "insert into \"Listing\" values ('030411001', '配管(旧)', 'km')",
                                "insert into \"Listing\" values ('O''1', '引号', '个')"})
            ASSERT_TRUE(db->ExecSql(U(sql))) << sql << db->LastError().toStdString();
    }

    QTemporaryDir FDir;
    QString FOldAppPath;
    TMessageBoxProc FPrevProc;
    QStringList Shown;
};

} // namespace

TEST_F(GuidItemTest, GuideItemsAreFilledFromTheBillDatabaseOfTheLibrary)
{
    const QString library = U("2013版建设工程工程量清单");
    MakeBillDatabase(library);
    TCaGuidItemList list;
    // An empty number gives null and adds no item, unlike a number that is merely not found.
    EXPECT_EQ(list.GenGuidItem(QString(), library), nullptr);
    EXPECT_EQ(list.Count(), 0);

    TCaGuidItem* lamp = list.GenGuidItem(U("030412001"), library);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetOwner(), &list);
    EXPECT_EQ(lamp->GetListCode(), U("030412001"));
    EXPECT_EQ(lamp->GetName(), U("普通灯具"));
    EXPECT_EQ(lamp->GetUnits(), U("套"));
    EXPECT_EQ(lamp->GetCode(), QString());

    // The item is still added to the list. Its number goes into the code and not into the list
    // code, so the search by list code below answers -1 for it.
    TCaGuidItem* missing = list.GenGuidItem(U("999"), library);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetCode(), U("999")) << "a number not found sets only the code";
    EXPECT_EQ(missing->GetListCode(), QString());
    EXPECT_EQ(missing->GetName(), QString());
    EXPECT_EQ(list.IndexOfListCode(U("999")), -1);
    EXPECT_FALSE(WriteXML(&list).contains("999")) << "the code is not stored";

    // With two rows neither is chosen, and the code stays empty too, which tells this case apart
    // from a number not found.
    TCaGuidItem* twice = list.GenGuidItem(U("030411001"), library);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->GetListCode(), QString()) << "two rows give nothing";
    EXPECT_EQ(twice->GetName(), QString());
    EXPECT_EQ(twice->GetCode(), QString());

    TCaGuidItem* quoted = list.GenGuidItem(U("O'1"), library);
    ASSERT_NE(quoted, nullptr);
    EXPECT_EQ(quoted->GetName(), U("引号")) << "the number is a bound value";
    // The four are the lamp, 999, the double number and the quoted one; the call with the empty
    // number added none.
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.IndexOfListCode(U("030412001")), 0);
    EXPECT_EQ(list.IndexOfListCode(U("o'1")), -1) << "numbers compare exactly";
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();

    TCaGuidItem direct;
    EXPECT_TRUE(direct.ReadDataFromDB(TCaGuidItemList::BillDatabasePath(library), U("030412001"), QString()));
    // Both reads go into the same item, so the line below can show that the second one, finding no
    // row, leaves the list code of the first in place.
    EXPECT_FALSE(direct.ReadDataFromDB(TCaGuidItemList::BillDatabasePath(library), U("999"), QString()));
    EXPECT_EQ(direct.GetListCode(), U("030412001")) << "a failed read keeps what was read before";
}

TEST_F(GuidItemTest, AMissingDatabaseGivesAnEmptyItemAndTheConnectionMessage)
{
    TCaGuidItemList list;
    TCaGuidItem* item = list.GenGuidItem(U("030412001"), U("无此库"));
    ASSERT_NE(item, nullptr);
    // A failed connection still adds an item. Both of its codes are empty, whereas a number not
    // found in an open database would be kept as the code.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(item->GetListCode(), QString());
    EXPECT_EQ(item->GetCode(), QString());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].startsWith(U("uniDAC连接失败:"))) << Shown[0].toStdString();
    TCaGuidItem direct;
    EXPECT_FALSE(direct.ReadDataFromDB(FDir.filePath(U("none.FDB")), U("1"), QString()));

    // A library name that is no folder name reads nothing outside the bill libraries.
    Shown.clear();
    // The library name becomes part of a path, so ../x would lead out of the bill folder; it gives
    // an empty path instead.
    EXPECT_EQ(TCaGuidItemList::BillDatabasePath(U("../x")), QString());
    TCaGuidItem* outside = list.GenGuidItem(U("1"), U("../x"));
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->GetCode(), QString());
    // No message appears here, while the library without a file gave a connection message above.
    // The empty path ends the read before a connection is reported as failed.
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(GuidItemTest, GuideTreesAreCopiedWrittenAndReadBack)
{
    // The tree is compared byte for byte with what is written, so the attribute order, the empty
    // attributes and the separate closing tags are part of the format. It nests three levels deep
    // and holds an escaped name, <q>, to show that both survive.
    const QByteArray tree = U("<GILST><GI LCODE=\"030412001\" NM=\"普通灯具\" Units=\"套\" SCODE=\"工程量\" DBV=\"1\" "
                              "Spec=\"清单\"><GI LCODE=\"\" NM=\"定额\" Units=\"\" SCODE=\"定额工程量\" DBV=\"\" Spec=\"\">"
                              "<GI LCODE=\"2-1\" NM=\"&lt;q&gt;\" Units=\"\" SCODE=\"\" DBV=\"\" Spec=\"\"></GI></GI></GI>"
                              "<GI LCODE=\"2\" NM=\"\" Units=\"\" SCODE=\"\" DBV=\"\" Spec=\"\"></GI></GILST>")
                                .toUtf8();
    EXPECT_EQ(ReadWrite<TCaGuidItemList>(tree), tree);
    EXPECT_EQ(ReadWrite<TCaGuidItemList>("<GILST></GILST>"), "<GILST></GILST>");

    TCaGuidItemList list;
    SAXReadBytes(tree, &list);
    ASSERT_EQ(list.Count(), 2);
    TCaGuidItem* group = list.GetGuidItem(0)->GetGuidItem(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetOwner(), list.GetGuidItem(0));
    EXPECT_EQ(group->GetSumCode(), U("定额工程量"));
    EXPECT_EQ(list.GetGuidItem(0)->GetDBVersion(), "1");

    TCaGuidItemList copy;
    // The copy starts with an item of its own, which Assign must replace rather than extend. The
    // item has no Spec attribute and is still read.
    SAXReadBytes("<GILST><GI LCODE=\"x\" NM=\"\" Units=\"\" SCODE=\"\" DBV=\"\"></GI></GILST>", &copy);
    copy.Assign(&list);
    EXPECT_EQ(WriteXML(&copy), tree);
    EXPECT_EQ(copy.GetGuidItem(0)->GetGuidItem(0)->GetOwner(), copy.GetGuidItem(0));
    TCaGuidItem single;
    single.Assign(list.GetGuidItem(0));
    // Assigning one item brings its children along: the first guide item has one child, 定额.
    EXPECT_EQ(single.Count(), 1);
    EXPECT_EQ(single.GetSpec(), U("清单"));

    for (const char* attr : {"LCODE", "NM", "Units", "SCODE", "DBV"}) {
        SCOPED_TRACE(attr);
        QByteArray damaged = "<GILST><GI LCODE=\"1\" NM=\"\" Units=\"\" SCODE=\"\" DBV=\"\"></GI></GILST>";
        // Renaming LCODE= to XLCODE= takes the attribute away but keeps the XML well formed, so
        // the exception comes from the absent attribute and not from the parser. Spec is not in
        // the list because items are read without it.
        damaged.replace(QByteArray(attr) + "=", "X" + QByteArray(attr) + "=");
        TCaGuidItemList read;
        EXPECT_THROW(SAXReadBytes(damaged, &read), ECaException);
    }
}
