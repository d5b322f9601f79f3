// The item-tree view that may hide its root and the creator rows.
#include "BusiModel/bills/unCaCompDataViewRootSwitch.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <gtest/gtest.h>

namespace {

class TCreatorRow : public TObject { };

class TCreatorList : public TCaBaseItemList, public ICreatorSupport {
public:
    TObject* GetCreatorInstance() override { return &FRow; }
    IItemCreator* GetCreator() override { return nullptr; }
    void SetCreator(IItemCreator*) override { }
    TCreatorRow FRow;
};

TCaBaseItem* AddTo(TCaBaseItemList* AOwner, std::unique_ptr<TCaBaseItem> AItem, const char* AName)
{
    AItem->SetName(QString::fromLatin1(AName));
    AItem->SetOwner(AOwner);
    TCaBaseItem* raw = AItem.get();
    AOwner->IOwningList::Insert(-1, std::move(AItem));
    return raw;
}

// root(A(A1, A2, creator), B), the root with a creator too.
struct Tree {
    TCreatorList root;
    TCreatorList* a;
    Tree()
    {
        root.SetName(QStringLiteral("root"));
        a = static_cast<TCreatorList*>(AddTo(&root, std::make_unique<TCreatorList>(), "A"));
        AddTo(a, std::make_unique<TCaBaseItem>(), "A1");
        AddTo(a, std::make_unique<TCaBaseItem>(), "A2");
        AddTo(&root, std::make_unique<TCaBaseItem>(), "B");
    }
};

QStringList Rows(const TBaseDataView& AView)
{
    QStringList names;
    for (int i = 0; i < AView.Count(); ++i) {
        auto* item = dynamic_cast<TCaBaseItem*>(AView.GetItem(i));
        names << (item ? item->GetName() : QStringLiteral("+"));
    }
    return names;
}

} // namespace

TEST(CompDataViewRootSwitch, RootCreatorAndHiddenItems)
{
    struct Case {
        const char* what;
        bool showRoot, showCreator, childWhenInvisible, aExpanded;
        const char* vetoed;
        QStringList rows;
    };
    const Case cases[] = {
        {"defaults list all, creators after the children", true, true, false, true, nullptr,
         {"root", "A", "A1", "A2", "+", "B", "+"}},
        {"hidden root still shows its children", false, true, false, true, nullptr, {"A", "A1", "A2", "+", "B", "+"}},
        {"no creators", false, false, false, true, nullptr, {"A", "A1", "A2", "B"}},
        {"collapsed item hides its children", false, false, false, false, nullptr, {"A", "B"}},
        {"vetoed item hides its children by default", true, false, false, true, "A", {"root", "B"}},
        {"vetoed item shows them when asked", true, false, true, false, "A", {"root", "A1", "A2", "B"}},
        {"vetoed root is walked all the same", true, false, false, true, "root", {"A", "A1", "A2", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        c.aExpanded ? t.a->Expand(false) : t.a->Collapse(false);
        TCaCompDataViewRootSwitch view;
        view.ShowRoot = c.showRoot;
        view.ShowCreator = c.showCreator;
        view.ShowChildWhenInvisble = c.childWhenInvisible;
        const QString vetoed = c.vetoed ? QString::fromLatin1(c.vetoed) : QString();
        view.OnBeforeDataItemBind = [&](TObject* AItem, bool& CanBind) {
            auto* item = dynamic_cast<TCaBaseItem*>(AItem);
            CanBind = !item || item->GetName() != vetoed;
        };
        (void)view.SetDataObject(&t.root);
        EXPECT_EQ(view.DataViewBind(), 0);
        EXPECT_EQ(Rows(view), c.rows);
    }
}

TEST(CompDataViewRootSwitch, NoDataObject)
{
    TCaCompDataViewRootSwitch view;
    EXPECT_TRUE(view.ShowRoot);
    EXPECT_TRUE(view.ShowCreator);
    EXPECT_FALSE(view.ShowChildWhenInvisble);
    EXPECT_EQ(view.DataViewBind(), -1);
    EXPECT_EQ(view.Count(), 0);
}
