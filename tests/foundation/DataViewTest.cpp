/*
 * Checks how TCompDataView turns an item tree into a flat list of rows, and how such a view and
 * its provider hold on to each other. Binding walks the object given to SetDataObject and fills
 * the rows; the provider then answers a row number by fetching the row object from the view and
 * casting it to the interface it needs. The link has two halves, SetProvider on the view and
 * SetDataView on the provider, which may be made in either order but must not contradict each
 * other. Rows are borrowed pointers, so the tree keeps its items whatever happens to the view.
 */
#include "TestProject.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <gtest/gtest.h>

namespace {

// The whole message when the view's side refuses a link. The provider's side ends in the same
// sentence but starts with its owner name and name, so that test spells its text out.
const QString ViewLinkError = QStringLiteral("DataView报告:Provider和DataView的双向链接设置有问题");

// A provider as the grids have it, reduced to what concerns the view: rows come from the
// view, row flags from the row objects, and the link is checked in both directions.
class TTestProvider : public TObject, public IZephraDataProvider, public IZephraDataViewSupport {
public:
    TTestProvider(QString ownerName, QString name) : FOwnerName(std::move(ownerName)), FName(std::move(name)) { }

    int SetDataView(IZephraDataView* ItfDataView) override
    {
        // The check must come before the store: when it throws, FView keeps its former value, and
        // a refused provider goes on showing what it showed before.
        CheckProviderLink(this, ItfDataView, FOwnerName, FName);
        FView = ItfDataView;
        return 0;
    }
    IZephraDataView* GetDataView() const override { return FView; }

    int GetText(int ARow, const QString& FieldName, QString& Value) override
    {
        // A dynamic_cast of null gives null, so a provider without a view, a row out of range and
        // a row object without IObjOperate all end in -1, with Value left as the caller passed it.
        auto* obj = dynamic_cast<IObjOperate*>(GetRowDataObj(ARow));
        QVariant v;
        if (!obj || obj->GetProp(FieldName, v) != 0)
            return -1;
        Value = v.toString();
        return 0;
    }
    int GetEditText(int ARow, const QString& FieldName, QString& Value) override { return GetText(ARow, FieldName, Value); }
    int SetEditText(int ARow, const QString& FieldName, const QString& Value) override
    {
        auto* obj = dynamic_cast<IObjOperate*>(GetRowDataObj(ARow));
        // SetProp gets the text as a string variant, so any conversion to the property's own type
        // is left to it. Whatever nonzero status it returns becomes -1 here.
        return obj && obj->SetProp(FieldName, Value) == 0 ? 0 : -1;
    }
    int GetEditMask(int, const QString&, QString& Value) override
    {
        Value.clear();
        return 0;
    }
    int GetRowCount() override { return FView ? FView->Count() : 0; }
    int Add(int ARow, TObject* AObject) override { return FView ? FView->Add(ARow, AObject) : -1; }
    int Delete(int ARow) override { return FView ? FView->Delete(ARow) : -1; }
    TObject* GetRowDataObj(int ARow) override { return FView ? FView->GetItem(ARow) : nullptr; }
    // 0 has two meanings: the layer of a top item such as root, and the answer for a row that is
    // missing or is no item.
    int GetRowDataObjLayer(int ARow) override
    {
        auto* item = dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
        return item ? item->GetLayer() : 0;
    }
    bool GetSelected(int ARow) override
    {
        auto* item = dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
        return item && item->GetSelected();
    }
    int SetSelected(int ARow, bool ASelected) override
    {
        auto* item = dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
        if (!item)
            return -1;
        item->SetSelected(ASelected);
        return 0;
    }
    // -1: no expander (no child rows); else 1 expanded, 0 collapsed.
    int GetExpanded(int ARow) override
    {
        TObject* obj = GetRowDataObj(ARow);
        auto* list = dynamic_cast<IList*>(obj);
        auto* item = dynamic_cast<IBaseItem*>(obj);
        // The row object must be both a list and an item, and an empty list counts as a leaf. In
        // the test tree A, with two children, gives 1 or 0, while A1 gives -1.
        if (!list || !item || list->Count() == 0)
            return -1;
        return item->GetExpanded() ? 1 : 0;
    }
    int SetExpanded(int ARow, int AExpanded) override
    {
        auto* item = dynamic_cast<IBaseItem*>(GetRowDataObj(ARow));
        if (!item)
            return -1;
        // Any nonzero value expands, even the -1 with which GetExpanded reports a row without
        // expander.
        AExpanded ? item->Expand(false) : item->Collapse(false);
        // The flag alone changes no rows, since they are built during a bind. Rebinding here makes
        // the subtree appear or vanish at once, and the caller gets the status of that bind; row
        // numbers obtained earlier may now mean other objects.
        return DataBind();
    }
    int RefreshView() override { return 0; }
    int DataBind() override { return FView ? FView->DataViewBind() : -1; }
    int SetIZephraComponentView(IZephraComponentView*) override { return 0; }
    int LoadProviderData(const QString&) override { return -1; }
    int SaveProviderData(const QString&) override { return -1; }

private:
    QString FOwnerName;
    QString FName;
    // Borrowed, and null while unlinked. Destroying the linked view is expected to set it back to
    // null, otherwise later row calls would go through a dangling pointer.
    IZephraDataView* FView = nullptr;
};

// A type of its own that is not a TCaBaseItem, so RowNames can tell a creator row from an item and
// print it as a plus sign.
class TCreatorRow : public TObject { };

// A list that offers a creator row for new items.
class TCreatorList : public TTestItemList, public ICreatorSupport, public IItemCreator {
public:
    // The row is a member of the list, so a view may hold its address for as long as the list
    // lives. FOffer gates this method and GetCreator alike, which keeps the two answers
    // consistent.
    TObject* GetCreatorInstance() override { return FOffer ? &FRow : nullptr; }
    IItemCreator* GetCreator() override { return FOffer ? this : nullptr; }
    // Just whether a creator was passed is kept, not which one: GetCreator answers with this list
    // itself.
    void SetCreator(IItemCreator* AItemCreator) override { FOffer = AItemCreator != nullptr; }
    const TClassRef* GetSimuClass() const override { return nullptr; }
    void SetSimuClass(const TClassRef*) override { }

    bool FOffer = false;
    TCreatorRow FRow;
};

// The list takes ownership through the unique_ptr; the returned pointer is borrowed and valid
// while the owner keeps the item.
template <class T> T* AddItem(TTestItemList* owner, const char* name)
{
    T* item = owner->AddNew(std::make_unique<T>());
    item->SetName(QString::fromLatin1(name));
    return item;
}

// root(A(A1, A2, creator?), B), root with an optional creator row.
struct Tree {
    // The one member held by value. The four pointers below refer to items owned, directly or
    // through A, by this list, so they end with it.
    TCreatorList root;
    TCreatorList* a;
    TTestItem* a1;
    TTestItem* a2;
    TTestItem* b;
    Tree()
    {
        root.SetName(QStringLiteral("root"));
        // The tests count on the row order that follows from this nesting: fully expanded, root is
        // row 0, A 1, A1 2, A2 3 and B 4.
        a = AddItem<TCreatorList>(&root, "A");
        a1 = AddItem<TTestItem>(a, "A1");
        a2 = AddItem<TTestItem>(a, "A2");
        b = AddItem<TTestItem>(&root, "B");
    }
};

QStringList RowNames(const IZephraDataView& view)
{
    QStringList names;
    for (int i = 0; i < view.Count(); ++i) {
        TObject* row = view.GetItem(i);
        // Items are tried first, then creator rows; anything else, null included, becomes a
        // question mark, so an unexpected row shows up as a readable mismatch instead of a crash.
        if (auto* item = dynamic_cast<TCaBaseItem*>(row))
            names << item->GetName();
        else if (dynamic_cast<TCreatorRow*>(row))
            names << QStringLiteral("+");
        else
            names << QStringLiteral("?");
    }
    return names;
}

// Returns a marker text when nothing is thrown, so a missing exception fails the comparison
// visibly. Exceptions outside ECaException pass through to the test framework.
template <class F> QString MessageOf(F&& f)
{
    try {
        f();
    } catch (const ECaException& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST(CompDataView, BindsTheItemTreeDepthFirstHonouringCollapseFilterAndCreators)
{
    struct Case {
        const char* what;
        bool rootExpanded, aExpanded;
        const char* rejected;   // name the event rejects, or nullptr
        bool rootCreator, aCreator;
        QStringList rows;
    };
    // Depth-first order, a parent ahead of its children. The cases below leave names out of this
    // list or add creator rows to it.
    const QStringList all{"root", "A", "A1", "A2", "B"};
    // Rejection outweighs collapse: a rejected item loses its own row, but its children and
    // creator row are bound as if it were expanded. A collapsed item that is accepted keeps its
    // row and hides both.
    const Case cases[] = {
        {"all expanded", true, true, nullptr, false, false, all},
        {"collapsed root binds only the root", false, true, nullptr, false, false, {"root"}},
        {"rejected root shows its children", true, true, "root", false, false, {"A", "A1", "A2", "B"}},
        {"rejected root shows its children even when collapsed", false, true, "root", false, false,
         {"A", "A1", "A2", "B"}},
        {"collapsed item hides its subtree", true, false, nullptr, false, false, {"root", "A", "B"}},
        {"rejected item does not hide its subtree", true, false, "A", false, false, {"root", "A1", "A2", "B"}},
        {"creator row after the last visible descendant", true, true, nullptr, true, false,
         {"root", "A", "A1", "A2", "B", "+"}},
        {"creator row of an inner list", true, true, nullptr, false, true, {"root", "A", "A1", "A2", "+", "B"}},
        {"creator row follows a collapsed subtree", true, false, nullptr, true, true, {"root", "A", "B", "+"}},
        {"collapsed root hides its creator row", false, true, nullptr, true, true, {"root"}},
        {"rejected collapsed item still offers its creator", true, false, "A", false, true,
         {"root", "A1", "A2", "+", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case, because the expand flags and creator offers set below live
        // in the items and would carry over.
        Tree t;
        c.rootExpanded ? t.root.Expand(false) : t.root.Collapse(false);
        c.aExpanded ? t.a->Expand(false) : t.a->Collapse(false);
        t.root.FOffer = c.rootCreator;
        t.a->FOffer = c.aCreator;

        TCompDataView view;
        QList<TObject*> asked;
        view.OnBeforeDataItemBind = [&](TObject* item, bool& canBind) {
            EXPECT_TRUE(canBind);
            // Creator rows are asked about as well, but hidden items are not. With root's creator
            // offered there are six calls for six rows; with root rejected, five calls for four
            // rows; with root collapsed, a single call.
            asked << item;
            // Null for a creator row, which therefore cannot be rejected by name.
            auto* named = dynamic_cast<TCaBaseItem*>(item);
            if (c.rejected && named && named->GetName() == QLatin1String(c.rejected))
                canBind = false;
        };
        EXPECT_EQ(view.SetDataObject(&t.root), 0);
        EXPECT_EQ(view.Count(), 0);   // rows wait for the bind
        EXPECT_EQ(view.DataViewBind(), 0);
        EXPECT_EQ(RowNames(view), c.rows);
        // The event saw every candidate, also the rejected one.
        EXPECT_EQ(asked.size(), c.rows.size() + (c.rejected ? 1 : 0));
    }
}

TEST(CompDataView, BindWithoutDataObjectOrOfAPlainObject)
{
    TCompDataView view;
    TObject other;
    view.Add(-1, &other);
    // A bind with nothing to show reports -1 and still drops the row added by hand, so no stale
    // rows remain.
    EXPECT_EQ(view.DataViewBind(), -1);
    EXPECT_EQ(view.Count(), 0);

    // An object that is no item is a single row.
    TObject plain;
    view.SetDataObject(&plain);
    EXPECT_EQ(view.DataViewBind(), 0);
    ASSERT_EQ(view.Count(), 1);
    EXPECT_EQ(view.GetItem(0), &plain);

    // Binding again rebuilds from scratch.
    Tree t;
    view.SetDataObject(&t.root);
    EXPECT_EQ(view.DataViewBind(), 0);
    // The second bind must replace the rows: appending would give ten instead of five.
    EXPECT_EQ(view.DataViewBind(), 0);
    EXPECT_EQ(RowNames(view), QStringList({"root", "A", "A1", "A2", "B"}));
    EXPECT_EQ(view.GetDataObject(), &t.root);
}

TEST(CompDataView, NamesAndViewTextOfTheTreeView)
{
    struct TMyTreeView : TCompDataView {
        CA_CLASS(TMyTreeView, TCompDataView)
    };
    TCompDataView view;
    TMyTreeView mine;
    EXPECT_EQ(view.GetDataViewName(), "TCompDataView");
    // Asked through the interface, the name must be that of the object's actual class, not of the
    // base it inherits from.
    EXPECT_EQ(static_cast<IZephraDataView&>(mine).GetDataViewName(), "TMyTreeView");
    EXPECT_EQ(view.GetViewDataString(), "");
    EXPECT_EQ(view.SetViewDataString(QStringLiteral("anything")), 0);
    EXPECT_EQ(view.GetObject(), &view);
}

TEST(BaseDataView, RowOperationsReportIndexProblemsByStatus)
{
    TObject x, y, z, extra;
    auto threeRows = [&](TCompDataView& v) {
        v.Clear();
        // Index -1 appends, so x, y and z land in rows 0, 1 and 2.
        for (TObject* o : {&x, &y, &z})
            v.Add(-1, o);
    };
    auto rows = [](const TCompDataView& v) {
        QList<TObject*> r;
        for (int i = 0; i < v.Count(); ++i)
            r << v.GetItem(i);
        return r;
    };
    TCompDataView v;
    IZephraDataView& view = v;

    threeRows(v);
    // The status tells which index was wrong: -1 for the source row, -2 for the destination. A
    // refused move or delete leaves the rows as they were.
    EXPECT_EQ(view.Move(0, 5), -2);
    EXPECT_EQ(view.Move(3, 0), -1);
    EXPECT_EQ(view.Move(-1, 0), -1);
    EXPECT_EQ(view.Move(0, -1), -2);
    EXPECT_EQ(view.Delete(3), -1);
    EXPECT_EQ(view.Delete(-1), -1);
    EXPECT_EQ(rows(v), QList<TObject*>({&x, &y, &z}));

    // The destination is the index the row has afterwards: x leaves row 0, y and z move up, and x
    // ends in row 2.
    EXPECT_EQ(view.Move(0, 2), 0);
    EXPECT_EQ(rows(v), QList<TObject*>({&y, &z, &x}));

    struct AddCase {
        int index;
        QList<TObject*> expected;
    };
    // Unlike Move, Add accepts an index out of range: 99, 3 and -1 all append to three rows, while
    // 0 and 2 insert before the row now there.
    for (const AddCase& c : {AddCase{99, {&x, &y, &z, &extra}}, AddCase{3, {&x, &y, &z, &extra}},
                             AddCase{-1, {&x, &y, &z, &extra}}, AddCase{0, {&extra, &x, &y, &z}},
                             AddCase{2, {&x, &y, &extra, &z}}}) {
        SCOPED_TRACE(c.index);
        threeRows(v);
        EXPECT_EQ(view.Add(c.index, &extra), 0);
        EXPECT_EQ(rows(v), c.expected);
    }
    threeRows(v);
    // Null is refused, which keeps a null from GetItem meaning that there is no such row.
    EXPECT_EQ(view.Add(0, nullptr), -1);
    EXPECT_EQ(view.Count(), 3);

    EXPECT_EQ(view.IndexOf(&y), 1);
    EXPECT_EQ(view.IndexOf(&extra), -1);
    EXPECT_EQ(view.GetItem(3), nullptr);
    EXPECT_EQ(view.GetItem(-1), nullptr);
    // Remove returns the row the object had, here 1, or -1 when absent. Delete returns a status,
    // so its 0 means success and not row 0.
    EXPECT_EQ(view.Remove(&y), 1);
    EXPECT_EQ(view.Remove(&y), -1);
    EXPECT_EQ(rows(v), QList<TObject*>({&x, &z}));
    EXPECT_EQ(view.Delete(0), 0);
    EXPECT_EQ(rows(v), QList<TObject*>({&z}));
    view.Clear();
    EXPECT_EQ(view.Count(), 0);
}

TEST(BaseDataView, RowsAreNotOwned)
{
    // Declared outside the inner block so that the tree outlives the view and can be inspected
    // after it.
    Tree t;
    {
        TCompDataView view;
        view.SetDataObject(&t.root);
        view.DataViewBind();
        view.Delete(1);
        view.Remove(t.b);
        view.Clear();
        // Binds once more so that the view is destroyed while it still holds rows, which puts its
        // destructor to the test along with Delete, Remove and Clear.
        view.DataViewBind();
    }
    // Every row object is still alive and in its tree (the sanitizer catches a free).
    EXPECT_EQ(t.root.Count(), 2);
    EXPECT_EQ(t.a->GetItem(0), t.a1);
    EXPECT_EQ(t.b->GetName(), "B");
}

TEST(BaseDataView, ViewAndProviderLinkInEitherOrder)
{
    // Providers outlive the views linked to them.
    TTestProvider prov(QStringLiteral("frmMain"), QStringLiteral("prov1"));
    TTestProvider prov2(QStringLiteral("frmMain"), QStringLiteral("prov2"));
    TTestProvider prov3(QStringLiteral("frmOther"), QStringLiteral("prov3"));
    TCompDataView view;
    EXPECT_EQ(view.GetProvider(), nullptr);

    // View first, then provider.
    EXPECT_EQ(view.SetProvider(&prov), 0);
    EXPECT_EQ(prov.SetDataView(&view), 0);
    EXPECT_EQ(view.GetProvider(), &prov);
    EXPECT_EQ(prov.GetDataView(), &view);
    // Linking the same pair again is fine.
    EXPECT_EQ(view.SetProvider(&prov), 0);
    EXPECT_EQ(prov.SetDataView(&view), 0);

    // Provider first, then view.
    TCompDataView view2;
    // At this point view2 names no provider, and that must count as agreement, otherwise neither
    // side could be linked first.
    EXPECT_EQ(prov2.SetDataView(&view2), 0);
    EXPECT_EQ(view2.SetProvider(&prov2), 0);

    // Dropping the link, then linking another provider.
    EXPECT_EQ(view2.SetProvider(nullptr), 0);
    EXPECT_EQ(view2.GetProvider(), nullptr);
    // The provider's half is cleared by a call of its own, after the view has let go of it.
    prov2.SetDataView(nullptr);
    EXPECT_EQ(view2.SetProvider(&prov3), 0);
    EXPECT_EQ(view2.GetProvider(), &prov3);
}

TEST(BaseDataView, LinkingAProviderThatShowsAnotherViewRaises)
{
    TTestProvider prov(QStringLiteral("frmMain"), QStringLiteral("prov1"));
    TTestProvider other(QStringLiteral("frmMain"), QStringLiteral("prov2"));
    TCompDataView view, view2;
    view.SetProvider(&prov);
    prov.SetDataView(&view);

    // The view side: the provider already shows another view; nothing changes.
    view2.SetProvider(&other);
    // The provider shows view while view2 asks for it, so the call must throw before view2
    // replaces its present provider, other.
    EXPECT_EQ(MessageOf([&] { view2.SetProvider(&prov); }), ViewLinkError);
    EXPECT_EQ(view2.GetProvider(), &other);
    EXPECT_EQ(prov.GetDataView(), &view);

    // The provider side: the view already names another provider; nothing is stored.
    EXPECT_EQ(MessageOf([&] { other.SetDataView(&view); }),
              QStringLiteral("Provider控件[frmMainprov2]报告:Provider和DataView的双向链接设置有问题"));
    // Still null although view2 names this provider: its own half was never set, and the refused
    // call must not set it.
    EXPECT_EQ(other.GetDataView(), nullptr);
    EXPECT_EQ(view.GetProvider(), &prov);

    // A provider without the view-support side cannot tell: the link is taken.
    struct TNoSupport : TObject, IZephraDataProvider {
        int GetText(int, const QString&, QString&) override { return 0; }
        int GetEditText(int, const QString&, QString&) override { return 0; }
        int SetEditText(int, const QString&, const QString&) override { return 0; }
        int GetEditMask(int, const QString&, QString&) override { return 0; }
        int GetRowCount() override { return 0; }
        int Add(int, TObject*) override { return 0; }
        int Delete(int) override { return 0; }
        TObject* GetRowDataObj(int) override { return nullptr; }
        int GetRowDataObjLayer(int) override { return 0; }
        bool GetSelected(int) override { return false; }
        int SetSelected(int, bool) override { return 0; }
        int GetExpanded(int) override { return 0; }
        int SetExpanded(int, int) override { return 0; }
        int RefreshView() override { return 0; }
        int DataBind() override { return 0; }
        int SetIZephraComponentView(IZephraComponentView*) override { return 0; }
        int LoadProviderData(const QString&) override { return 0; }
        int SaveProviderData(const QString&) override { return 0; }
    } bare;
    TCompDataView view3;
    EXPECT_EQ(view3.SetProvider(&bare), 0);
    EXPECT_EQ(view3.GetProvider(), &bare);
}

TEST(BaseDataView, FreeingTheViewUnlinksItsProvider)
{
    TTestProvider prov(QStringLiteral("frmMain"), QStringLiteral("prov1"));
    {
        TCompDataView view;
        view.SetProvider(&prov);
        prov.SetDataView(&view);
    }
    EXPECT_EQ(prov.GetDataView(), nullptr);

    // Once unlinked, the provider takes a new view.
    TCompDataView next;
    EXPECT_EQ(prov.SetDataView(&next), 0);
    EXPECT_EQ(next.SetProvider(&prov), 0);

    // A view whose provider went on to show another view leaves that link alone.
    TTestProvider shared(QStringLiteral("frmMain"), QStringLiteral("prov2"));
    // Never given a provider, so shared can take it without contradiction while stale still names
    // shared.
    TCompDataView shown;
    {
        TCompDataView stale;
        stale.SetProvider(&shared);
        shared.SetDataView(&shown);
    }
    // On destruction a view may clear the provider's link just when that link points to itself;
    // clearing it blindly would cut off shown here.
    EXPECT_EQ(shared.GetDataView(), &shown);
}

TEST(BaseDataView, ProviderReadsRowsAndRowFlagsThroughTheView)
{
    Tree t;
    TTestProvider prov(QStringLiteral("frmMain"), QStringLiteral("prov1"));
    TCompDataView view;
    view.SetProvider(&prov);
    prov.SetDataView(&view);
    view.SetDataObject(&t.root);
    // Set before the bind, and read back below through row 2, which leads to this same object and
    // not to a copied text.
    t.a1->SetValue(2.5);

    EXPECT_EQ(prov.DataBind(), 0);
    ASSERT_EQ(prov.GetRowCount(), 5);
    EXPECT_EQ(prov.GetRowDataObj(2), t.a1);
    EXPECT_EQ(prov.GetRowDataObj(5), nullptr);
    EXPECT_EQ(prov.GetRowDataObjLayer(0), 0);
    EXPECT_EQ(prov.GetRowDataObjLayer(2), 2);
    QString text;
    EXPECT_EQ(prov.GetText(2, QStringLiteral("Value"), text), 0);
    EXPECT_EQ(text, "2.5");
    // Property names are matched without regard to case: lower-case name finds the same property
    // as Name.
    EXPECT_EQ(prov.GetText(2, QStringLiteral("name"), text), 0);
    EXPECT_EQ(text, "A1");

    // Selection goes to the row object.
    EXPECT_EQ(prov.SetSelected(4, true), 0);
    EXPECT_TRUE(t.b->GetSelected());
    EXPECT_TRUE(prov.GetSelected(4));

    // Expanders: rows with child rows only; closing one rebinds without its subtree.
    EXPECT_EQ(prov.GetExpanded(1), 1);
    EXPECT_EQ(prov.GetExpanded(2), -1);
    // Closing A takes A1 and A2 out, so five rows become three and B moves from row 4 to row 2.
    EXPECT_EQ(prov.SetExpanded(1, 0), 0);
    EXPECT_EQ(RowNames(view), QStringList({"root", "A", "B"}));

    // The provider's Add and Delete edit the view's rows.
    TObject extra;
    // Inserts a row before A in the view alone; the tree does not get the object. Deleting row 1
    // then restores the three rows, and row 7 lies past their end.
    EXPECT_EQ(prov.Add(1, &extra), 0);
    EXPECT_EQ(view.GetItem(1), &extra);
    EXPECT_EQ(prov.Delete(1), 0);
    EXPECT_EQ(prov.Delete(7), -1);
    EXPECT_EQ(RowNames(view), QStringList({"root", "A", "B"}));
}
