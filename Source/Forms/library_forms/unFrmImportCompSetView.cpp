/*
 * Shows the system library's classification as a tree, lists the sets under the chosen node with
 * check marks, and writes those marks into the sets' own selected flags. InitData or a changed
 * search text rebuilds the item tree under FRootItem, prunes branches no passing set uses, mirrors
 * it into the tree widget, and then fills the list. The widget nodes hold raw pointers to the
 * items, so both trees are rebuilt together. FListed runs parallel to the rows of the check list;
 * the handlers rely on row i being FListed[i].
 */
#include "Forms/library_forms/unFrmImportCompSetView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// AType must be 2, 3 or 4, because it indexes the code table as AType - 2. Type 3, for instance,
// takes codes[1], "构件大类", and is named after ACategory. The root, type 1, is made by the form's
// constructor instead.
std::unique_ptr<TCaImportTreeViewItem> NewNode(int AType, const QString& ASpec, const QString& ACategory,
                                               const QString& ASubClass)
{
    auto item = std::make_unique<TCaImportTreeViewItem>();
    item->FNodeType = AType;
    item->FSpec = ASpec;
    item->FCategory = ACategory;
    item->FSubClass = ASubClass;
    static const char* const codes[] = {"专业", "构件大类", "构件小类"};
    item->SetCode(QString::fromUtf8(codes[AType - 2]));
    item->SetName(AType == 2 ? ASpec : AType == 3 ? ACategory : ASubClass);
    return item;
}

// Finds or creates, so the type list and the sets can both walk the same path without making
// duplicate nodes. A found node keeps its FDelFlag. Comparing by name alone is enough because the
// children of one node are all of one type.
TCaImportTreeViewItem* ChildNamed(TCaImportTreeViewItem* AParent, int AType, const QString& ASpec,
                                  const QString& ACategory, const QString& ASubClass)
{
    const QString name = AType == 2 ? ASpec : AType == 3 ? ACategory : ASubClass;
    if (TCaImportTreeViewItem* found = AParent->GetItemByName(name))
        return found;
    // Ownership moves into the parent's list, so the node is read back through the index Add
    // returns.
    const int index = AParent->IOwningList::Add(NewNode(AType, ASpec, ACategory, ASubClass));
    return AParent->Child(index);
}

// Counts down so that a deletion does not shift the indexes still to be visited. A flagged node
// goes with its whole subtree, which is correct only because BuildTree clears the flag on every
// level above a used subclass.
void RemoveFlagged(TCaImportTreeViewItem* AItem)
{
    for (int i = AItem->Count() - 1; i >= 0; --i) {
        TCaImportTreeViewItem* child = AItem->Child(i);
        if (child->FDelFlag)
            AItem->Delete(i);
        else
            RemoveFlagged(child);
    }
}

// A set whose entries are all null counts as empty, just like one with no entries.
bool HasComponent(const TCaSysComponentSet* ASet)
{
    for (int i = 0; i < ASet->Count(); ++i)
        if (ASet->GetSysComp(i))
            return true;
    return false;
}

} // namespace

TCaImportTreeViewItem* TCaImportTreeViewItem::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Child(i)->GetName() == AName)
            return Child(i);
    return nullptr;
}

// The levels above are compared too, so a category or subclass name that occurs under two
// specialities does not mix their sets. AList is emptied even when there is no store. The search
// plays no part here; FillList applies it afterwards.
void TCaImportTreeViewItem::FetchCompSetList(QList<TCaSysComponentSet*>& AList, const TCaComponentStore* AStore) const
{
    AList.clear();
    if (!AStore)
        return;
    for (int i = 0; i < AStore->Count(); ++i) {
        TCaSysComponentSet* set = AStore->GetSet(i);
        if (!set)
            continue;
        bool match = false;
        switch (FNodeType) {
        case 1: match = true; break;
        case 2: match = set->GetCompSpec() == FSpec; break;
        case 3: match = set->GetCompSpec() == FSpec && set->GetCompCategory() == FCategory; break;
        case 4:
            match = set->GetCompSpec() == FSpec && set->GetCompCategory() == FCategory
                    && set->GetCompSubClass() == FSubClass;
            break;
        default: break;
        }
        if (match)
            AList.append(set);
    }
}

TfrmImportCompSetView::TfrmImportCompSetView(QWidget* AParent)
    : QWidget(AParent), FRootItem(std::make_unique<TCaImportTreeViewItem>())
{
    tvStoreView = new QTreeWidget(this);
    tvStoreView->setObjectName(QStringLiteral("tvStoreView"));
    tvStoreView->setHeaderHidden(true);
    tvStoreView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvStoreView->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstCompSet = new QListWidget(this);
    lstCompSet->setObjectName(QStringLiteral("lstCompSet"));
    lstCompSet->setUniformItemSizes(true);
    chkSelect = new QCheckBox(QStringLiteral("全选/全不选"), this);
    chkSelect->setObjectName(QStringLiteral("chkSelect"));
    actSearchWords = new QLineEdit(this);
    actSearchWords->setObjectName(QStringLiteral("actSearchWords"));

    auto* right = new QVBoxLayout;
    right->addWidget(lstCompSet, 1);
    right->addWidget(chkSelect);
    auto* halves = new QHBoxLayout;
    halves->addWidget(tvStoreView, 1);
    halves->addLayout(right, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("搜索："), this));
    search->addWidget(actSearchWords, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(halves, 1);
    layout->addLayout(search);

    // itemClicked answers only the user's click; setCurrentItem does not raise it, so code that
    // moves the current node has to call FillList itself.
    connect(tvStoreView, &QTreeWidget::itemClicked, this, [this] { tvStoreViewClick(); });
    connect(lstCompSet, &QListWidget::itemChanged, this, &TfrmImportCompSetView::lstCompSetItemChanged);
    connect(chkSelect, &QCheckBox::clicked, this, [this] { chkSelectClick(); });
    connect(actSearchWords, &QLineEdit::textChanged, this, &TfrmImportCompSetView::SearchChanged);
}

TfrmImportCompSetView::~TfrmImportCompSetView() = default;

// The box must be ticked before FillList, which copies its state to every listed set. Without a
// store the tree and the list stay empty and the answer is still true.
bool TfrmImportCompSetView::InitData(TCaComponentStore* AStore)
{
    FSysCompStore = AStore;
    BuildTree();
    if (tvStoreView->topLevelItemCount() > 0)
        tvStoreView->setCurrentItem(tvStoreView->topLevelItem(0));
    // Marks every set in the store, including those the tree leaves out for want of a component.
    if (FSysCompStore)
        for (int i = 0; i < FSysCompStore->Count(); ++i)
            if (TCaSysComponentSet* set = FSysCompStore->GetSet(i))
                set->SetSelected(true);
    chkSelect->setChecked(true);
    FillList();
    return true;
}

// A case-insensitive substring test over the name and the three classification texts. Typing a
// speciality's name therefore keeps all of its sets, whatever they are called.
bool TfrmImportCompSetView::PassesSearch(const TCaSysComponentSet* ASet) const
{
    if (FSearchStr.isEmpty())
        return true;
    for (const QString& text : {ASet->GetName(), ASet->GetCompSpec(), ASet->GetCompCategory(), ASet->GetCompSubClass()})
        if (text.contains(FSearchStr, Qt::CaseInsensitive))
            return true;
    return false;
}

void TfrmImportCompSetView::BuildTree()
{
    // The widget is emptied before the items, since its nodes point at them.
    tvStoreView->clear();
    FRootItem->Clear();
    if (!FSysCompStore)
        return;
    // The type list comes first so that nodes follow its order; a classification known only from a
    // set is appended behind. Everything added here still carries FDelFlag and disappears unless a
    // set claims it below.
    if (TCaCompBusiType* types = FSysCompStore->GetCompTypeList()) {
        QStringList specs;
        types->GetCompSpecList(specs);
        for (const QString& spec : specs) {
            TCaImportTreeViewItem* specItem = ChildNamed(FRootItem.get(), 2, spec, {}, {});
            QStringList categories;
            types->GetCompCategoryList(spec, categories);
            for (const QString& category : categories) {
                TCaImportTreeViewItem* categoryItem = ChildNamed(specItem, 3, spec, category, {});
                QStringList subClasses;
                types->GetCompSubClassList(spec, category, subClasses);
                for (const QString& subClass : subClasses)
                    (void)ChildNamed(categoryItem, 4, spec, category, subClass);
            }
        }
    }
    for (int i = 0; i < FSysCompStore->Count(); ++i) {
        TCaSysComponentSet* set = FSysCompStore->GetSet(i);
        if (!set || !HasComponent(set) || !PassesSearch(set))
            continue;
        // Keeps the first non-empty subclass among the hits. SearchChanged only asks whether it is
        // empty.
        if (!FSearchStr.isEmpty() && FSearchStoreViewStr.isEmpty())
            FSearchStoreViewStr = set->GetCompSubClass();
        const QString spec = set->GetCompSpec();
        const QString category = set->GetCompCategory();
        TCaImportTreeViewItem* specItem = ChildNamed(FRootItem.get(), 2, spec, {}, {});
        TCaImportTreeViewItem* categoryItem = ChildNamed(specItem, 3, spec, category, {});
        TCaImportTreeViewItem* subItem = ChildNamed(categoryItem, 4, spec, category, set->GetCompSubClass());
        // The whole path is released, not just the subclass: a flag left on the speciality would
        // remove the used subclass along with it.
        specItem->FDelFlag = categoryItem->FDelFlag = subItem->FDelFlag = false;
    }
    RemoveFlagged(FRootItem.get());
    // A std::function, because the lambda calls itself. The pointer stored under Qt::UserRole is
    // valid until the next FRootItem->Clear().
    std::function<void(TCaImportTreeViewItem*, QTreeWidgetItem*)> show = [&](TCaImportTreeViewItem* AItem, QTreeWidgetItem* AParent) {
        for (int i = 0; i < AItem->Count(); ++i) {
            TCaImportTreeViewItem* child = AItem->Child(i);
            auto* node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(tvStoreView);
            node->setText(0, child->GetName());
            node->setData(0, Qt::UserRole, QVariant::fromValue<void*>(child));
            show(child, node);
        }
    };
    show(FRootItem.get(), nullptr);
    tvStoreView->expandAll();
}

// Without a current node this gives null, and FillList then shows an empty list.
TCaImportTreeViewItem* TfrmImportCompSetView::NodeItem(const QTreeWidgetItem* ANode) const
{
    return ANode ? static_cast<TCaImportTreeViewItem*>(ANode->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

void TfrmImportCompSetView::FillList()
{
    // Setting a check state raises itemChanged; unblocked, it would run lstCompSetItemChanged
    // while the rows are still being built.
    const QSignalBlocker blocker(lstCompSet);
    lstCompSet->clear();
    FListed.clear();
    if (TCaImportTreeViewItem* item = NodeItem(tvStoreView->currentItem()))
        item->FetchCompSetList(FListed, FSysCompStore);
    // Filtering has to happen before the rows are made, or row numbers and FListed indexes would
    // drift apart.
    if (!FSearchStr.isEmpty())
        FListed.removeIf([this](const TCaSysComponentSet* set) { return !PassesSearch(set); });
    for (TCaSysComponentSet* set : FListed) {
        auto* row = new QListWidgetItem(set->GetName(), lstCompSet);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setSizeHint(QSize(lstCompSet->viewport()->width(), ItemHeight));
        row->setCheckState(set->GetSelected() ? Qt::Checked : Qt::Unchecked);
    }
    // The marks then follow the box; the flags follow the marks, so that what is returned is
    // what is shown checked.
    for (int i = 0; i < lstCompSet->count(); ++i) {
        lstCompSet->item(i)->setCheckState(chkSelect->isChecked() ? Qt::Checked : Qt::Unchecked);
        FListed[i]->SetSelected(chkSelect->isChecked());
    }
}

void TfrmImportCompSetView::tvStoreViewClick()
{
    FillList();
    for (TCaSysComponentSet* set : FListed)
        set->SetSelected(chkSelect->isChecked());
    FillList();
}

// The box follows the rows: with three sets listed, unticking one clears it, and ticking that one
// again sets it. setChecked does not raise clicked, so chkSelectClick does not run and the other
// rows keep their marks.
void TfrmImportCompSetView::lstCompSetItemChanged(QListWidgetItem* AItem)
{
    const int row = lstCompSet->row(AItem);
    if (row < 0 || row >= FListed.size())
        return;
    FListed[row]->SetSelected(AItem->checkState() == Qt::Checked);
    bool all = true;
    for (const TCaSysComponentSet* set : FListed)
        all = all && set->GetSelected();
    const QSignalBlocker blocker(chkSelect);
    chkSelect->setChecked(all);
}

void TfrmImportCompSetView::chkSelectClick()
{
    const bool on = chkSelect->isChecked();
    // Without the blocker each changed row would pass through lstCompSetItemChanged, which would
    // recompute the box from a half-changed list.
    const QSignalBlocker blocker(lstCompSet);
    for (int i = 0; i < FListed.size(); ++i) {
        FListed[i]->SetSelected(on);
        lstCompSet->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmImportCompSetView::SearchChanged(const QString& AText)
{
    // Trimmed, so typing only blanks is the same as no search.
    const QString text = AText.trimmed();
    if (text != FSearchStr)
        FSearchStr = text;
    BuildTree();
    QTreeWidgetItem* node = tvStoreView->topLevelItemCount() > 0 ? tvStoreView->topLevelItem(0) : nullptr;
    // After a hit the first leaf is chosen, going down from speciality through category to
    // subclass; otherwise the first speciality stays current. With nothing found, node is null and
    // the list becomes empty.
    if (!FSearchStoreViewStr.isEmpty())
        while (node && node->childCount() > 0)
            node = node->child(0);
    tvStoreView->setCurrentItem(node);
    // Cleared so that the next BuildTree records its own first hit.
    FSearchStoreViewStr.clear();
    FillList();
    FSearchChange = !FSearchStr.isEmpty();
}

// Looks only at the sets listed under the current node. After InitData every set in the store is
// flagged, yet only those of the first speciality are returned. The pointers refer to the store's
// own sets.
void TfrmImportCompSetView::GetSelectedCompSetList(QList<TCaSysComponentSet*>& AList) const
{
    AList.clear();
    for (const TCaSysComponentSet* set : FListed)
        if (set->GetSelected())
            AList.append(const_cast<TCaSysComponentSet*>(set));
}

// Counts the marks rather than the flags; the two agree because the handlers change them together.
int TfrmImportCompSetView::GetSeletedCount() const
{
    int count = 0;
    for (int i = 0; i < lstCompSet->count(); ++i)
        if (lstCompSet->item(i)->checkState() == Qt::Checked)
            ++count;
    return count;
}
