#include "PersistTestItems.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unFoundationRegistry.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Records the positions its insertion hooks see.
class THookedItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(THookedItem, TCaBaseItem)
public:
    QList<int> before, after;
    bool* freed = nullptr;
    ~THookedItem() override
    {
        if (freed)
            *freed = true;
    }
    void BeforeInsert(TObject* Sender, int Index) override
    {
        TCaBaseItem::BeforeInsert(Sender, Index);
        before << Index;
    }
    void AfterInsert(TObject*, int Index) override { after << Index; }
};

struct ListInProject {
    TTestProject prj;
    TTestItemList* list;
    ListInProject() : list(prj.AddNew(std::make_unique<TTestItemList>())) { prj.SetDirty(false); }
    // runs the change and answers whether it marked the project modified
    template <class F> bool Marks(F&& change)
    {
        prj.SetDirty(false);
        change();
        return prj.Dirty();
    }
    THookedItem* Owned(const QString& code = QString())
    {
        auto* it = new THookedItem;
        it->SetOwner(list);
        it->SetCode(code);
        return it;
    }
};

QStringList Codes(const IList* l)
{
    QStringList r;
    for (int i = 0; i < l->Count(); ++i)
        r << dynamic_cast<TCaBaseItem*>(l->GetItem(i))->GetCode();
    return r;
}

} // namespace

#include "BaseItemListTest.moc"

TEST(BaseItemList, InsertPositionsRunTheHooks)
{
    ListInProject t;
    struct Case { int index; int pos; };
    for (const Case c : {Case{-1, 0}, Case{1, 1}, Case{0, 0}, Case{3, 3}, Case{99, 4}}) {
        THookedItem* it = t.Owned(QString::number(c.index));
        EXPECT_TRUE(t.Marks([&] { t.list->Insert(c.index, it); }));
        EXPECT_EQ(it->before, QList<int>{c.pos}) << c.index;
        EXPECT_EQ(it->after, QList<int>{c.pos}) << c.index;
        EXPECT_EQ(t.list->IndexOf(it), c.pos);
    }
    EXPECT_EQ(Codes(t.list), QStringList({"0", "-1", "1", "3", "99"}));

    // Add runs no hooks and does not check anything.
    THookedItem* added = t.Owned(QStringLiteral("add"));
    int at = -1;
    EXPECT_TRUE(t.Marks([&] { at = t.list->Add(added); }));
    EXPECT_EQ(at, 5);
    EXPECT_TRUE(added->before.isEmpty());
    EXPECT_TRUE(added->after.isEmpty());
}

TEST(BaseItemList, InsertRefusesBeforeChangingAnything)
{
    ListInProject t;
    TObject plain;
    EXPECT_THROW(t.list->Insert(0, &plain), EInvalidCast);
    THookedItem stranger;   // owner is not the list
    try {
        t.list->Insert(0, &stranger);
        FAIL() << "no error";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("插入操作的Sender不是对象的Owner"));
    }
    EXPECT_EQ(t.list->Count(), 0);
    EXPECT_FALSE(t.prj.Dirty());
}

TEST(BaseItemList, RemovalsFreeOwnedItemsAndMarkTheProject)
{
    ListInProject t;
    bool freed[4] = {};
    THookedItem* items[4];
    for (int i = 0; i < 4; ++i) {
        items[i] = t.Owned(QString::number(i));
        items[i]->freed = &freed[i];
        t.list->Insert(-1, items[i]);
    }
    EXPECT_TRUE(t.Marks([&] { t.list->Delete(0); }));
    EXPECT_TRUE(freed[0]);
    EXPECT_THROW(t.list->Delete(3), EListError);
    EXPECT_THROW(t.list->Delete(-1), EListError);

    EXPECT_TRUE(t.Marks([&] { EXPECT_EQ(t.list->Remove(items[2]), 1); }));
    EXPECT_TRUE(freed[2]);
    THookedItem outside;
    EXPECT_TRUE(t.Marks([&] { EXPECT_EQ(t.list->Remove(&outside), -1); }));

    TObject* got = nullptr;
    EXPECT_TRUE(t.Marks([&] { got = t.list->Extract(items[1]); }));
    EXPECT_EQ(got, items[1]);
    EXPECT_FALSE(freed[1]);
    EXPECT_EQ(t.list->Extract(items[1]), nullptr);
    std::unique_ptr<THookedItem> extracted(items[1]);
    extracted->SetOwner(nullptr);
    extracted->freed = nullptr;

    EXPECT_EQ(t.list->GetItem(-1), nullptr);
    EXPECT_EQ(t.list->GetItem(t.list->Count()), nullptr);
    EXPECT_EQ(t.list->IndexOf(&outside), -1);

    EXPECT_TRUE(t.Marks([&] { t.list->Clear(); }));
    EXPECT_TRUE(freed[3]);
    EXPECT_EQ(t.list->Count(), 0);
}

TEST(BaseItemList, MoveChecksBothIndices)
{
    ListInProject t;
    for (const char* c : {"a", "b", "c"})
        t.list->Insert(-1, t.Owned(QString::fromLatin1(c)));
    EXPECT_TRUE(t.Marks([&] { t.list->Move(0, 2); }));
    EXPECT_EQ(Codes(t.list), QStringList({"b", "c", "a"}));
    EXPECT_THROW(t.list->Move(0, 3), EListError);
    EXPECT_THROW(t.list->Move(-1, 0), EListError);
    EXPECT_EQ(Codes(t.list), QStringList({"b", "c", "a"}));
}

TEST(BaseItemList, ANonOwningListLeavesItsItems)
{
    bool freed = false;
    THookedItem item;
    item.freed = &freed;
    {
        TCaBaseItemList view(false);
        item.SetOwner(&view);
        view.Insert(-1, &item);
        view.Add(&item);
        view.Delete(1);
        EXPECT_EQ(view.Remove(&item), 0);
        view.Add(&item);
        item.SetOwner(nullptr);
    }
    EXPECT_FALSE(freed);
    item.freed = nullptr;
}

TEST(BaseItemList, SortByCodeThenNameDescending)
{
    ListInProject t;
    const char* rows[][2] = {{"b", "x"}, {"a", "m"}, {"b", "z"}, {"a", "n"}, {"B", "y"}};
    for (auto& r : rows) {
        auto* it = t.list->AddNew(std::make_unique<TPersistItem>());
        it->SetCode(QString::fromLatin1(r[0]));
        it->SetName(QString::fromLatin1(r[1]));
    }
    EXPECT_TRUE(t.Marks([&] { t.list->Sort({"Code", "Name"}, {0, 1}); }));
    QStringList got;
    for (int i = 0; i < t.list->Count(); ++i) {
        auto* it = dynamic_cast<TCaBaseItem*>(t.list->GetItem(i));
        got << it->GetCode() + it->GetName();
    }
    EXPECT_EQ(got, QStringList({"By", "an", "am", "bz", "bx"}));

    // Numbers compare as numbers; NaN and unknown keys count as equal without harm.
    const double values[] = {10, 9, std::nan(""), -1, 100, std::nan(""), 2};
    t.list->Clear();
    for (double v : values)
        t.list->AddNew(std::make_unique<TPersistItem>())->SetValue(v);
    t.list->Sort({"Value", "NoSuchProp"}, {1, 0});
    EXPECT_EQ(t.list->Count(), 7);
    t.list->Clear();
    for (double v : {10.0, 9.0, -1.0, 100.0, 2.0})
        t.list->AddNew(std::make_unique<TPersistItem>())->SetValue(v);
    t.list->Sort({"Value"}, {1});
    QList<double> sorted;
    for (int i = 0; i < t.list->Count(); ++i)
        sorted << dynamic_cast<TPersistItem*>(t.list->GetItem(i))->GetValue();
    EXPECT_EQ(sorted, QList<double>({100, 10, 9, 2, -1}));
}

TEST(BaseItemList, UniqueNamesAndAssign)
{
    ListInProject t;
    EXPECT_EQ(t.list->GetUniqueName("A"), "A");
    t.list->AddNew(std::make_unique<TPersistItem>())->SetName("A[1]");
    EXPECT_EQ(t.list->GetUniqueName("A"), "A");
    t.list->AddNew(std::make_unique<TPersistItem>())->SetName("A");
    EXPECT_EQ(t.list->GetUniqueName("A"), "A[1][1]");
    EXPECT_EQ(t.list->GetUniqueName("a"), "a");

    TTestItemList src;
    src.SetCode("c");
    src.SetName("n");
    src.SetSelected(true);
    EXPECT_TRUE(t.Marks([&] { t.list->Assign(&src); }));
    EXPECT_EQ(t.list->GetCode(), "c");
    EXPECT_EQ(t.list->GetName(), "n");
    EXPECT_TRUE(t.list->GetSelected());
    EXPECT_EQ(t.list->Count(), 2);   // items are not copied
}

TEST(BaseItemFactory, RegistryByClassName)
{
    TCaBaseItemFactory f;
    EXPECT_EQ(f.RegisterClass<TPersistList>(), 0);
    EXPECT_EQ(f.RegisterClass<TPersistItem>(), 0);   // sorted by upper-cased name
    EXPECT_EQ(f.RegisterClass<THookedItem>(), 0);
    EXPECT_EQ(f.RegisterClass<TPersistItem>(), -1);
    EXPECT_EQ(f.Count(), 3);
    EXPECT_EQ(f.GetClass(0)->ClassName(), "THookedItem");
    EXPECT_EQ(f.GetClass(2)->ClassName(), "TPersistList");
    EXPECT_EQ(f.GetClass(3), nullptr);
    EXPECT_EQ(f.IndexOf("tpersistitem"), 1);
    EXPECT_EQ(f.IndexOf("TNothing"), -1);
    EXPECT_EQ(f.GetClassByName("TPERSISTLIST"), TPersistList::StaticClass());
    EXPECT_EQ(f.GetClassKey("TCaComponent"), "TCACOMPONENT");

    // a new item of the registered class, without owner and with ID 0
    std::unique_ptr<TCaBaseItem> made = f.CreateCaBaseItemByName("tpersistitem");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->ClassName(), "TPersistItem");
    EXPECT_NE(dynamic_cast<TPersistItem*>(made.get()), nullptr);
    EXPECT_EQ(made->GetOwner(), nullptr);
    EXPECT_EQ(made->GetIDValue(), 0u);
    EXPECT_EQ(f.CreateCaBaseItemByName("TNothing"), nullptr);

    f.UnregisterClass<TPersistItem>();
    EXPECT_EQ(f.IndexOf("TPersistItem"), -1);
    EXPECT_EQ(f.Count(), 2);
    f.UnregisterClass<TPersistItem>();
    EXPECT_EQ(f.Count(), 2);
}

TEST(BaseItemFactory, FoundationRegistrationIsIdempotent)
{
    RegisterFoundationClasses();
    const int n = BaseItemFactory().Count();
    RegisterFoundationClasses();
    EXPECT_EQ(BaseItemFactory().Count(), n);
    std::unique_ptr<TCaBaseItem> list = BaseItemFactory().CreateCaBaseItemByName("TCaBaseItemList");
    ASSERT_TRUE(list);
    EXPECT_NE(dynamic_cast<TCaBaseItemList*>(list.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<TCaBaseItemList*>(list.get())->OwnsObjects());
}
