#include "TestSupport.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <gtest/gtest.h>

namespace {

int g_alive = 0;

class TNode : public TBaseItem {
    Q_GADGET
    CA_CLASS(TNode, TBaseItem)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(double Weight READ GetWeight WRITE SetWeight)
    Q_PROPERTY(TColors Colors READ GetColors WRITE SetColors)
    Q_PROPERTY(TObject* Link READ GetLink WRITE SetLink)
    Q_PROPERTY(TKind Kind READ GetKind WRITE SetKind)
public:
    enum TColor : quint8 { clRed = 0, clGreen = 1 };
    Q_DECLARE_FLAGS(TColors, TColor)
    Q_FLAG(TColors)
    enum TKind : quint8 { nkPlain, nkGroup, nkLeaf };
    Q_ENUM(TKind)

    explicit TNode(QString name = QString(), qint32 tag = 0) : FName(std::move(name)) { FTag = tag; ++g_alive; }
    ~TNode() override { --g_alive; }
    bool Equals(const TObject* other) const override
    {
        auto* n = dynamic_cast<const TNode*>(other);
        return n && n->FName == FName;
    }
    QString GetName() const { return FName; }
    void SetName(const QString& v) { FName = v; }
    double GetWeight() const { return FWeight; }
    void SetWeight(double v) { FWeight = v; }
    TColors GetColors() const { return FColors; }
    void SetColors(TColors v) { FColors = v; }
    TObject* GetLink() const { return FLink; }
    void SetLink(TObject* v) { FLink = v; }
    TKind GetKind() const { return FKind; }
    void SetKind(TKind v) { FKind = v; }

    TNode* AddChild(const QString& name, qint32 tag = 0)
    {
        auto* c = new TNode(name, tag);
        c->SetOwner(this);
        Add(c);
        return c;
    }

private:
    QString FName;
    double FWeight = 0;
    TColors FColors;
    TObject* FLink = nullptr;
    TKind FKind = nkPlain;
};

QStringList NamesOf(const TBaseItem& item)
{
    QStringList out;
    for (int i = 0; i < item.Count(); ++i)
        out << static_cast<TNode*>(item.GetItem(i))->GetName();
    return out;
}

} // namespace

TEST(BaseItem, OwnerFreesItsChildrenAndListFollowsCount)
{
    {
        TNode root("root");
        TNode* a = root.AddChild("a");
        a->AddChild("a1");
        root.AddChild("b");
        EXPECT_EQ(g_alive, 4);
        EXPECT_TRUE(root.HasChild());
        EXPECT_EQ(a->GetLayer(), 1);
        EXPECT_EQ(static_cast<TNode*>(a->GetItem(0))->GetLayer(), 2);
        EXPECT_EQ(static_cast<TNode*>(a->GetItem(0))->GetRoot(), &root);

        root.Delete(1);
        EXPECT_EQ(g_alive, 3);
        root.Delete(0);
        EXPECT_EQ(g_alive, 1);
        EXPECT_FALSE(root.HasChild());
        EXPECT_EQ(root.Count(), 0);
        root.Delete(0);   // out of range: ignored
        EXPECT_EQ(root.GetItem(0), nullptr);
    }
    EXPECT_EQ(g_alive, 0);
}

TEST(BaseItem, InsertPositionsAndHooks)
{
    TNode root;
    root.AddChild("a");
    root.AddChild("b");
    for (int index : {-1, 5, 4}) {
        auto* c = new TNode(QString::number(index));
        c->SetOwner(&root);
        root.Insert(index, c);
        EXPECT_EQ(root.IndexOf(c), root.Count() - 1);
    }
    auto* first = new TNode("first");
    first->SetOwner(&root);
    root.Insert(0, first);
    EXPECT_EQ(NamesOf(root), (QStringList{"first", "a", "b", "-1", "5", "4"}));

    // The owner must be set before insertion; the list is unchanged when the hook fails.
    TNode other;
    auto stray = std::make_unique<TNode>("stray");
    try {
        other.Add(stray.get());
        FAIL() << "expected an assertion failure";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("插入操作的Sender不是对象的Owner"));
    }
    EXPECT_FALSE(other.HasChild());
    EXPECT_EQ(root.Add(nullptr), -1);
}

TEST(BaseItem, UniquePtrFormsHandOverOrFreeTheObject)
{
    const int alive = g_alive;
    {
        TNode root;
        auto a = std::make_unique<TNode>("a");
        a->SetOwner(&root);
        EXPECT_EQ(root.Add(std::move(a)), 0);
        auto b = std::make_unique<TNode>("b");
        b->SetOwner(&root);
        root.Insert(0, std::move(b));
        EXPECT_EQ(NamesOf(root), (QStringList{"b", "a"}));

        // Refused objects die with their unique_ptr: not an item, or a failing hook.
        EXPECT_EQ(root.Add(std::make_unique<TObject>()), -1);
        root.Insert(0, std::make_unique<TObject>());
        TNode other;
        EXPECT_THROW(other.Add(std::make_unique<TNode>("stray")), EAssertionFailed);
        EXPECT_THROW(other.Insert(0, std::make_unique<TNode>("stray")), EAssertionFailed);
        EXPECT_EQ(g_alive, alive + 4) << "root, other and the two children of root";
    }
    EXPECT_EQ(g_alive, alive);
}

TEST(BaseItem, RemoveExtractMoveClear)
{
    TNode root;
    TNode* a = root.AddChild("a");
    TNode* b = root.AddChild("b");
    root.AddChild("c");
    TNode outsider;
    EXPECT_EQ(root.Remove(&outsider), -1);
    EXPECT_EQ(root.Remove(a), 0);
    std::unique_ptr<TObject> extracted(root.Extract(b));
    EXPECT_EQ(extracted.get(), b);
    EXPECT_EQ(root.Extract(&outsider), nullptr);
    EXPECT_EQ(NamesOf(root), QStringList{"c"});
    root.AddChild("d");
    root.Move(0, 1);
    EXPECT_EQ(NamesOf(root), (QStringList{"d", "c"}));
    root.Move(0, 9);
    EXPECT_EQ(NamesOf(root), (QStringList{"d", "c"}));
    root.Clear();
    EXPECT_FALSE(root.HasChild());
}

TEST(BaseItem, SetOwnerAcceptsOnlyItems)
{
    TNode item;
    TObject plain;
    EXPECT_THROW(item.SetOwner(&plain), ECaException);
    EXPECT_EQ(item.GetOwner(), nullptr);
    TNode owner;
    item.SetOwner(&owner);
    EXPECT_EQ(item.GetOwner(), &owner);
    item.SetOwner(nullptr);
    EXPECT_EQ(item.GetOwner(), nullptr);
}

TEST(BaseItem, ExpandAndCollapseRecurse)
{
    TNode root;
    TNode* a = root.AddChild("a");
    TNode* a1 = a->AddChild("a1");
    root.Expand(false);
    EXPECT_TRUE(root.GetExpanded());
    EXPECT_FALSE(a->GetExpanded());
    root.Expand(true);
    EXPECT_TRUE(a1->GetExpanded());
    root.Collapse(true);
    EXPECT_FALSE(a1->GetExpanded());
}

TEST(BaseItem, AssignCopiesFlagsOnly)
{
    TNode src("src", 7);
    src.SetSelected(true);
    src.Expand(false);
    TNode dst("dst");
    dst.Assign(&src);
    EXPECT_EQ(dst.GetTag(), 7);
    EXPECT_TRUE(dst.GetSelected());
    EXPECT_TRUE(dst.GetExpanded());
    EXPECT_EQ(dst.GetName(), "dst");
}

TEST(BaseItemProps, InfoKindsAndCaseInsensitiveNames)
{
    TNode n;
    struct Case { const char* name; TPropKind kind; const char* type; bool readOnly; };
    const Case cases[] = {
        {"tag", pkInteger, "Integer", false},   {"SELECTED", pkEnumeration, "Boolean", false},
        {"Expanded", pkEnumeration, "Boolean", true}, {"name", pkUString, "string", false},
        {"Weight", pkFloat, "Double", false},   {"Colors", pkSet, "TColors", false},
        {"Link", pkClass, "TObject", false},    {"Kind", pkEnumeration, "TKind", false},
    };
    for (const Case& c : cases) {
        const TFieldInfo info = n.GetPropInfo(c.name);
        EXPECT_EQ(info.PropName.toUpper(), QString(c.name).toUpper()) << c.name;
        EXPECT_EQ(info.DataType, c.kind) << c.name;
        EXPECT_EQ(info.DataTypeName, c.type) << c.name;
        EXPECT_EQ(info.ReadOnly, c.readOnly) << c.name;
    }
    EXPECT_TRUE(n.GetPropInfo("Missing").PropName.isEmpty());
    EXPECT_FALSE(n.HasProperty(""));
    EXPECT_TRUE(n.HasProperty("wEiGhT"));
}

TEST(BaseItemProps, ReadAndWriteByName)
{
    TNode n("x", 3);
    QVariant v;
    EXPECT_EQ(n.GetProp("Selected", v), 0);
    EXPECT_EQ(v.typeId(), QMetaType::Bool);
    EXPECT_EQ(n.GetProp("Colors", v), 1);   // sets are not read
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(n.GetProp("nothing", v), 1);

    EXPECT_EQ(n.SetProp("Tag", QVariant(QStringLiteral("12"))), 0);
    EXPECT_EQ(n.GetTag(), 12);
    EXPECT_THROW(n.SetProp("Tag", QVariant(QStringLiteral("x"))), EConvertError);
    EXPECT_EQ(n.GetTag(), 12);
    EXPECT_EQ(n.SetProp("Expanded", QVariant(true)), 1);   // read-only
    EXPECT_EQ(n.SetProp("Weight", QVariant(QStringLiteral("2.5"))), 0);
    EXPECT_DOUBLE_EQ(n.GetWeight(), 2.5);
    EXPECT_EQ(n.SetProp("Selected", QVariant(QStringLiteral("true"))), 0);
    EXPECT_TRUE(n.GetSelected());
    EXPECT_EQ(n.SetProp("Name", QVariant(1.5)), 0);
    EXPECT_EQ(n.GetName(), "1.5");
    EXPECT_EQ(n.SetProp("Kind", QVariant(2)), 0);
    EXPECT_EQ(n.GetKind(), TNode::nkLeaf);

    TNode target;
    EXPECT_EQ(n.SetProp("Link", QVariant::fromValue<TObject*>(&target)), 0);
    EXPECT_EQ(n.GetLink(), &target);
    EXPECT_EQ(n.SetProp("Link", QVariant()), 0);
    EXPECT_EQ(n.GetLink(), nullptr);

    qint32 i = -1;
    EXPECT_TRUE(GetIntPropByName(&n, "TAG", i));
    EXPECT_EQ(i, 12);
    QString s;
    EXPECT_FALSE(GetStrPropByName(&n, "none", s));
    EXPECT_TRUE(SetBoolPropByName(&n, "Selected", 0x100));   // only the low byte counts
    EXPECT_FALSE(n.GetSelected());
    EXPECT_FALSE(GetPropInfoByName(nullptr, "Tag", *std::make_unique<TFieldInfo>()));
}

TEST(BaseItemProps, EnumPropertiesListsTheListedKindsSorted)
{
    TNode n("n", 5);
    n.SetWeight(0.1);
    TEPropertyList list;
    const int count = n.EnumProperties(&list);
    QStringList names;
    for (const auto& e : list)
        names << e.Name;
    // Unicode text properties (Name) are not listed.
    EXPECT_EQ(names, (QStringList{"Colors", "Expanded", "Kind", "Link", "Selected", "Tag", "Weight"}));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(list[5].Prop->EType, 2);
    EXPECT_EQ(list[5].Prop->PValue, "5");
    EXPECT_EQ(list[5].Prop->MaxChars, 11);
    EXPECT_EQ(list[4].Prop->EType, 4);
    EXPECT_EQ(list[4].Prop->PValue, "False");
    EXPECT_EQ(list[6].Prop->EType, 3);
    EXPECT_EQ(list[6].Prop->PValue, "0.1");
    EXPECT_EQ(list[0].Prop->PValue, "[]");
    EXPECT_EQ(list[3].Prop->EType, 0);   // no object set
    EXPECT_EQ(list[3].Prop->PValue, "*TObject*");
    EXPECT_EQ(list[2].Prop->PValue, "nkPlain");
    EXPECT_EQ(n.EnumProperties(nullptr), 0);
}

TEST(BaseItemSort, SeveralKeysWithDescendingFlag)
{
    TNode root;
    root.AddChild("b", 1);
    root.AddChild("a", 1);
    root.AddChild("b", 3);
    root.AddChild("a", 2);
    root.Sort({"Name", "Tag"}, {0, 1});
    QStringList got;
    for (int i = 0; i < root.Count(); ++i) {
        auto* n = static_cast<TNode*>(root.GetItem(i));
        got << n->GetName() + QString::number(n->GetTag());
    }
    EXPECT_EQ(got, (QStringList{"a2", "a1", "b3", "b1"}));

    // An unknown key counts as equal; the next key decides.
    root.Sort({"Missing", "Tag"}, {0, 0});
    EXPECT_EQ(static_cast<TNode*>(root.GetItem(0))->GetTag(), 1);
    EXPECT_EQ(static_cast<TNode*>(root.GetItem(3))->GetTag(), 3);
}

namespace gadgets {
// A published class inside a namespace: its meta name is qualified, its properties still read by name.
class TScoped : public TBaseItem {
    Q_GADGET
    CA_CLASS(TScoped, TBaseItem)
    Q_PROPERTY(QString Label READ GetLabel WRITE SetLabel)
public:
    QString GetLabel() const { return FLabel; }
    void SetLabel(const QString& v) { FLabel = v; }

private:
    QString FLabel;
};
} // namespace gadgets

TEST(BaseItemProps, AGadgetInsideANamespaceReadsAndWritesItsOwnProperties)
{
    gadgets::TScoped item;
    EXPECT_EQ(item.SetProp("label", QVariant(QStringLiteral("WL1"))), 0);
    QVariant v;
    EXPECT_EQ(item.GetProp("LABEL", v), 0);
    EXPECT_EQ(v.toString(), "WL1");
    EXPECT_TRUE(item.HasProperty("Label"));
    // A class without its own gadget keeps its parent's properties only.
    EXPECT_FALSE(TNode().HasProperty("Label"));
}

#include "BaseItemTest.moc"
