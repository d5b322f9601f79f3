// Items found by code and input-parameter conditions, and characteristics filled from the
// conditions and the concrete grade. The condition list belongs to the summary side, which this
// library reaches by class name only; a small list of named values stands in for it here.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "TestProject.h"
#include <gtest/gtest.h>

namespace {

class TTestCond : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TTestCond, TCaBaseItem)
    Q_PROPERTY(QString Value MEMBER FValue)
public:
    QString FValue;
};

class TCaInputParamCondList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaInputParamCondList, TCaBaseItemList)
public:
    void AddCond(const QString& AName, const QString& AValue)
    {
        auto cond = std::make_unique<TTestCond>();
        cond->SetName(AName);
        cond->FValue = AValue;
        cond->SetOwner(this);
        (void)IOwningList::Add(std::move(cond));
    }
    void Assign(const TObject* Src) override
    {
        auto* src = Supports<const TCaInputParamCondList>(Src);
        if (!src || src == this)
            return;
        Clear();
        for (int i = 0; i < src->Count(); ++i) {
            auto* cond = static_cast<TTestCond*>(src->GetItem(i));
            AddCond(cond->GetName(), cond->FValue);
        }
    }
    bool Equals(const TObject* Item) const override
    {
        auto* other = Supports<const TCaInputParamCondList>(Item);
        if (!other || other->Count() != Count())
            return false;
        for (int i = 0; i < Count(); ++i) {
            auto* a = static_cast<TTestCond*>(GetItem(i));
            auto* b = static_cast<TTestCond*>(other->GetItem(i));
            if (a->GetName() != b->GetName() || a->FValue != b->FValue)
                return false;
        }
        return true;
    }
    int WriteToStream(QIODevice* Stream) override
    {
        WriteText(Stream, u"<IPCL></IPCL>");
        return 0;
    }
};

class ConditionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterBillsClasses();
        BaseItemFactory().RegisterOwnClasses<TCaInputParamCondList>();
    }
    static void TearDownTestSuite() { BaseItemFactory().UnregisterClass<TCaInputParamCondList>(); }

    void SetUp() override { List = Project.AddNew(std::make_unique<TCaQDDEItemList>()); }

    TCaListing* NewListing(const QString& ACode, const TCaInputParamCondList& AConds)
    {
        auto item = std::make_unique<TCaListing>();
        item->SetCode(ACode);
        item->SetCompSumCondList(const_cast<TCaInputParamCondList*>(&AConds));
        TCaListing* raw = item.get();
        raw->SetOwner(List);
        EXPECT_GE(List->IOwningList::Add(std::move(item)), 0);
        return raw;
    }

    TTestProject Project;
    TCaQDDEItemList* List = nullptr;
};

TEST_F(ConditionsTest, FindsTheFirstItemOfTheCodeWithEqualConditions)
{
    TCaInputParamCondList small, large;
    small.AddCond(QStringLiteral("管径"), QStringLiteral("20"));
    large.AddCond(QStringLiteral("管径"), QStringLiteral("32"));
    NewListing(QStringLiteral("030411001"), small);
    TCaListing* wanted = NewListing(QStringLiteral("030411001"), large);
    NewListing(QStringLiteral("030411001"), large);

    EXPECT_EQ(List->FindItemByCond(QStringLiteral("030411001"), &large), wanted);
    EXPECT_EQ(List->FindItemByCond(QStringLiteral("030411001"), &small), List->GetItem(0));
    TCaInputParamCondList none;
    EXPECT_EQ(List->FindItemByCond(QStringLiteral("030411001"), &none), nullptr);
    EXPECT_EQ(List->FindItemByCond(QStringLiteral("030411002"), &large), nullptr);
    EXPECT_EQ(List->FindItemByCond(QStringLiteral("030411001"), nullptr), nullptr);
}

TEST_F(ConditionsTest, FindsTheItemWhoseCodeDiffersInCase)
{
    TCaInputParamCondList conds;
    conds.AddCond(QStringLiteral("材质"), QStringLiteral("PVC"));
    TCaListing* item = NewListing(QStringLiteral("x030411001"), conds);
    EXPECT_EQ(List->FindItemByCond(QStringLiteral("X030411001"), &conds), item);
    EXPECT_TRUE(item->CheckCond(QStringLiteral("X030411001"), &conds));
    EXPECT_FALSE(item->CheckCond(QStringLiteral("X030411001"), nullptr));
}

TEST_F(ConditionsTest, CharacteristicsTakeConditionValuesAndTheConcreteGrade)
{
    TCaListing item;
    for (const char* name : {"材质", "混凝土强度等级", "规格"})
        item.CharactorList()->AddCharactorItem(QString::fromUtf8(name));
    TCaInputParamCondList conds;
    conds.AddCond(QStringLiteral("材质"), QStringLiteral("PVC"));
    conds.AddCond(QStringLiteral("其他"), QStringLiteral("x"));
    item.SetCompSumCondList(&conds);
    item.SetConcrete(QStringLiteral("C30"));
    EXPECT_EQ(item.GetConcrete(), QStringLiteral("C30"));
    EXPECT_EQ(item.GetListingCharText(), QStringLiteral("1.材质:PVC 2.混凝土强度等级:C30"));

    // Without a new list the conditions the item has fill the characteristics again.
    item.CharactorList()->Item(0)->SetContent(QString());
    item.SetCompSumCondList(nullptr);
    EXPECT_EQ(item.CharactorList()->Item(0)->GetContent(), QStringLiteral("PVC"));

    // A copy brings the conditions along.
    TCaListing copy;
    copy.Assign(&item);
    EXPECT_TRUE(copy.CheckCond(QString(), &conds));
}

} // namespace

#include "ConditionsTest.moc"
