#include "BusiModel/bills/unCaBusiItemInfo.h"
#include "BusiModel/bills/unCaCharactorList.h"
#include "BusiModel/bills/unCaItemCreator.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QByteArray Write(TCaPersistentBaseItem& AItem)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(&AItem, &buf), 0);
    return buf.data();
}

// 材质 = PVC, 规格 = (empty), 连接方式 = 粘接.
void FillExample(TCaCharactorList& AList)
{
    AList.AddCharactorItem(QStringLiteral("材质"))->SetContent(QStringLiteral("PVC"));
    AList.AddCharactorItem(QStringLiteral("规格"));
    AList.AddCharactorItem(QStringLiteral("连接方式"))->SetContent(QStringLiteral("粘接"));
}

} // namespace

TEST(CharactorList, TextsNumberOnlyTheCharacteristicsWithAContent)
{
    TCaCharactorList list;
    FillExample(list);
    EXPECT_EQ(list.GetCharactorText(QStringLiteral(" ")), QStringLiteral("1.材质:PVC 2.连接方式:粘接"));
    EXPECT_EQ(list.GetExportXMlCharactorCommaText(), QStringLiteral("1.材质:PVC//2.连接方式:粘接"));
    EXPECT_EQ(list.GetCharactorTextForValuation(), QStringLiteral("材质=PVC;连接方式=粘接"));
    EXPECT_EQ(list.GetCharactorName(), QStringLiteral("材质\r\n规格\r\n连接方式\r\n"));
    EXPECT_EQ(list.Item(1)->GetNameContent(), QString()) << "a name without content shows nothing";
    EXPECT_FALSE(list.Item(1)->CanDisplayed());

    TCaCharactorList blank;
    blank.AddCharactorItem(QStringLiteral("材质"));
    blank.AddCharactorItem(QStringLiteral("规格"));
    EXPECT_EQ(blank.GetCharactorText(QStringLiteral(" ")), QString());
    EXPECT_EQ(blank.GetExportXMlCharactorCommaText(), QString());
    EXPECT_EQ(blank.GetCharactorTextForValuation(), QString());
}

TEST(CharactorList, TheNamesFollowAddRemoveExtractClearAndAssign)
{
    TCaCharactorList list;
    EXPECT_EQ(list.AddCharactorItem(QString()), nullptr);
    TCaCharactorItem* pvc = list.AddCharactorItem(QStringLiteral("Pipe"));
    list.AddCharactorItem(QStringLiteral("size"));
    list.AddCharactorItem(QStringLiteral("PIPE"));
    EXPECT_EQ(list.FindItemByName(QStringLiteral("pipe")), pvc) << "ASCII case ignored, the first of equal names";
    EXPECT_EQ(list.FindItemByName(QStringLiteral("none")), nullptr);

    // Remove drops the first name equal to the removed one's.
    EXPECT_EQ(list.Remove(list.Item(2)), 2);
    EXPECT_EQ(list.NameList(), QStringList({"size", "PIPE"}));
    EXPECT_EQ(list.Count(), 2);

    std::unique_ptr<TObject> taken(list.Extract(pvc));
    EXPECT_EQ(taken.get(), pvc);
    EXPECT_EQ(list.NameList(), QStringList({"size"}));
    EXPECT_EQ(list.Extract(pvc), nullptr);

    // Objects of another class are refused by every operation.
    TTestItem notACharacteristic;
    EXPECT_EQ(list.Add(&notACharacteristic), -1);
    EXPECT_EQ(list.Add(nullptr), -1);
    list.Insert(0, &notACharacteristic);
    EXPECT_EQ(list.Remove(&notACharacteristic), -1);
    EXPECT_EQ(list.Extract(&notACharacteristic), nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(1), nullptr);
    EXPECT_THROW(list.Delete(1), EListError);
    EXPECT_THROW(list.Move(0, 1), EListError);

    // Insert, Delete and Move leave the names as they are.
    auto inserted = std::make_unique<TCaCharactorItem>();
    inserted->SetName(QStringLiteral("inserted"));
    list.Insert(99, std::move(inserted));
    list.Move(1, 0);
    EXPECT_EQ(list.Item(0)->GetName(), "inserted");
    EXPECT_EQ(list.NameList(), QStringList({"size"}));

    list.Clear();
    list.AddCharactorItem(QStringLiteral("a"));
    list.AddCharactorItem(QStringLiteral("b"));
    EXPECT_EQ(list.GetCharactorName(), QStringLiteral("a\r\nb\r\n"));

    TCaCharactorList source;
    FillExample(source);
    source.Item(0)->ContentList() << QStringLiteral("PVC") << QStringLiteral("PE");
    list.Assign(&source);
    EXPECT_EQ(list.GetCharactorName(), source.GetCharactorName());
    EXPECT_TRUE(list.Equals(&source));
    EXPECT_NE(list.Item(0), source.Item(0));
    list.Item(0)->ContentList().append(QStringLiteral("PP"));
    EXPECT_FALSE(list.Equals(&source));
}

TEST(CharactorList, WritesAndReadsContentsWithBlanksQuoted)
{
    TCaCharactorList list;
    list.SetNodeName(QStringLiteral("CHARACTORLIST"));
    TCaCharactorItem* item = list.AddCharactorItem(QStringLiteral("连接方式"));
    item->SetContent(QStringLiteral("粘接"));
    item->ContentList() << QStringLiteral("粘接") << QStringLiteral("热熔 连接");
    const QByteArray text = QStringLiteral("<CHARACTORLIST><CHA NM=\"连接方式\" CT=\"粘接\" CTL=\"粘接,&quot;热熔 连接&quot;\">"
                                           "</CHA></CHARACTORLIST>")
                                .toUtf8();
    EXPECT_EQ(Write(list), text);

    TCaCharactorList read;
    SAXReadBytes(text, &read);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Item(0)->GetContentList(), QStringList({"粘接", "热熔 连接"}));
    EXPECT_TRUE(read.Equals(&list));
    EXPECT_EQ(read.NameList(), QStringList({"连接方式"}));
    EXPECT_EQ(Write(read), text);

    // Without the quotes the entry with a blank reads as two.
    TCaCharactorList unquoted;
    SAXReadBytes(QStringLiteral("<CHARACTORLIST><CHA NM=\"a\" CT=\"\" CTL=\"粘接,热熔 连接\"><X/></CHA><Y/></CHARACTORLIST>")
                     .toUtf8(),
                 &unquoted);
    ASSERT_EQ(unquoted.Count(), 1) << "other elements are passed over";
    EXPECT_EQ(unquoted.Item(0)->GetContentList(), QStringList({"粘接", "热熔", "连接"}));

    // Every attribute of a characteristic is required.
    for (const char* text : {"<CHARACTORLIST><CHA CT=\"\" CTL=\"\"></CHA></CHARACTORLIST>",
                             "<CHARACTORLIST><CHA NM=\"a\" CTL=\"\"></CHA></CHARACTORLIST>",
                             "<CHARACTORLIST><CHA NM=\"a\" CT=\"\"></CHA></CHARACTORLIST>"}) {
        TCaCharactorList damaged;
        EXPECT_THROW(SAXReadBytes(text, &damaged), EXMLError) << text;
        EXPECT_EQ(damaged.Count(), 0) << text;
    }
}

TEST(BusiItemInfo, TheTableHoldsTheNineRowsInOrder)
{
    TCaSysBusiItemInfo table;
    table.InitSysData();
    table.InitSysData();
    const QStringList rows = {
        "TCaComponentList||构件列表|TCaComponent", "TCaComponent||构件|TCaComponent",
        "TCaQDDEItemList||清单定额列表|TCaListing", "TCaListing|L|清单|TCaQuota", "TCaQuota|Q|定额|",
        "TCaCompQtyStat||构件统计量|TCaCompQtyStat", "TCaCompQtyStatList||构件统计量列表|TCaCompQtyStat",
        "TCaSteelItem||钢筋|", "TCaCompParam||构件参数|",
    };
    ASSERT_EQ(table.Count(), rows.size());
    for (int i = 0; i < table.Count(); ++i) {
        const TCaBusiItemInfo* info = table.GetItem(i);
        EXPECT_EQ(QStringList({info->GetClsName(), info->GetPrefixCode(), info->GetChineseName(), info->GetChildClsName()})
                      .join('|'),
                  rows[i]);
        EXPECT_EQ(info->GetBasePriceCode(), QString());
    }
    EXPECT_EQ(table.GetItem(9), nullptr);
    EXPECT_EQ(table.GetItem(-1), nullptr);

    EXPECT_EQ(table.IndexOf(QStringLiteral("tcalisting")), table.GetItem(3));
    EXPECT_EQ(table.GetChildBusiInfo(QStringLiteral("TCaListing")), table.GetItem(4));
    EXPECT_EQ(table.GetChildBusiInfo(QStringLiteral("TCaQuota")), nullptr);
    EXPECT_EQ(table.GetChildBusiInfo(QStringLiteral("TCaNothing")), nullptr);
    EXPECT_EQ(table.IndexOf(QString()), nullptr);

    // Properties by name, as the precision grids read them.
    QString name;
    EXPECT_TRUE(GetStrPropByName(table.GetItem(3), QStringLiteral("ChineseName"), name));
    EXPECT_EQ(name, QStringLiteral("清单"));
}

namespace standin {
// Classes of the names the table holds, which other libraries bring.
class TCaListing : public TCaBaseItem {
    CA_CLASS(TCaListing, TCaBaseItem)
};
class TCaQuota : public TCaBaseItem {
    CA_CLASS(TCaQuota, TCaBaseItem)
};
} // namespace standin

TEST(ItemCreator, AHolderGetsTheChildClassOfItsRow)
{
    TCaSysBusiItemInfo table;
    table.InitSysData();
    TCaBaseItemFactory factory;
    factory.RegisterOwnClasses<standin::TCaQuota>();

    TTestProject project;
    auto* holder = project.AddNew(std::make_unique<standin::TCaListing>());
    std::unique_ptr<TCaItemCreator> creator = NewItemCreatorFor(holder, factory, &table);
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->GetSimuClass(), standin::TCaQuota::StaticClass());
    EXPECT_EQ(creator->GetOwner(), holder);

    // No row, a child class nobody registered, a row without child class, or no table.
    standin::TCaQuota quota;
    TTestItem plain;
    EXPECT_EQ(NewItemCreatorFor(&plain, factory, &table), nullptr);
    EXPECT_EQ(NewItemCreatorFor(holder, TCaBaseItemFactory(), &table), nullptr);
    EXPECT_EQ(NewItemCreatorFor(&quota, factory, &table), nullptr);
    EXPECT_EQ(NewItemCreatorFor(holder, factory, nullptr), nullptr);
}

TEST(ItemCreator, HasNoCodeOrNameAndComparesByClass)
{
    TCaItemCreator creator;
    creator.SetCode(QStringLiteral("L1"));
    creator.SetName(QStringLiteral("清单"));
    creator.Expand(false);
    EXPECT_EQ(creator.GetCode(), QString());
    EXPECT_EQ(creator.GetName(), QString());
    EXPECT_FALSE(creator.GetExpanded());
    QVariant code;
    creator.GetProp(QStringLiteral("Code"), code);
    EXPECT_EQ(code.toString(), QString());

    TCaItemCreator other;
    EXPECT_TRUE(creator.Equals(&other)) << "two creators without class";
    creator.SetSimuClass(standin::TCaQuota::StaticClass());
    EXPECT_FALSE(creator.Equals(&other));
    other.SetSimuClass(standin::TCaQuota::StaticClass());
    EXPECT_TRUE(creator.Equals(&other));
    TTestItem notACreator;
    EXPECT_FALSE(creator.Equals(&notACreator));
}
