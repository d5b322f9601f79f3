/*
 * Shows a project's component sets as a classification tree with a list of the sets under the
 * current node. InitData stores the set list, RebuildTree turns it into items under FRootItem and
 * then into widget nodes, and RefreshCompSetListView goes through the set list again for the
 * current node. A change of node or of search text ends in that same refresh. The widget nodes
 * point at items FRootItem owns, so the widget is cleared before the items. Rows hold bare set
 * addresses and own nothing.
 */
#include "Forms/component_forms/unFrmSelCompSetFromProjectView.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Forms/component_forms/unFrmSysCompSetProperties.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace fmSelCompSetFromProjectView;

namespace {

// The cast gives null when the node's item is of another class, so callers test the result.
TTreeViewItem* NodeItem(const QTreeWidgetItem* ANode)
{
    return dynamic_cast<TTreeViewItem*>(unClassTree::ClassTreeNodeItem(ANode));
}

} // namespace

// --- Classification nodes --------------------------------------------------------------------

void TTreeViewItem::AddCompSet(TCaComponentSet* ACompSet)
{
    TTreeViewItem* item = this;
    // Each pass goes one level deeper. After a set A/B/C, a set A/B/D reuses the nodes A and B and
    // adds only D.
    for (const QString& text : {ACompSet->GetCompSpec(), ACompSet->GetCompCategory(), ACompSet->GetCompSubClass()}) {
        auto* found = dynamic_cast<TTreeViewItem*>(item->FindChildByName(text));
        if (!found) {
            auto child = std::make_unique<TTreeViewItem>();
            // The raw pointer is taken before the move, which leaves child empty.
            found = child.get();
            // Only the set that creates a node becomes its root set; later sets on the same path
            // do not replace it.
            found->SetRootSet(ACompSet);
            item->AppendChild(std::move(child), text);
        }
        item = found;
    }
}

bool TTreeViewItem::Matches(const TCaComponentSet* ACompSet) const
{
    return ACompSet && HoldsTexts(ACompSet->GetCompSpec(), ACompSet->GetCompCategory(), ACompSet->GetCompSubClass());
}

void TTreeViewItem::FetchCompSetList(const TCaComponentSetList* AList, QList<TCaComponentSet*>& ASets) const
{
    // A null list yields nothing, and null entries are turned down by Matches. ASets is added to,
    // not cleared.
    for (int i = 0; AList && i < AList->Count(); ++i)
        if (TCaComponentSet* set = AList->GetSet(i); Matches(set))
            ASets.append(set);
}

// --- The frame -------------------------------------------------------------------------------

TfrmSelCompSetFromProjectView::TfrmSelCompSetFromProjectView(QWidget* AParent)
    : QWidget(AParent), tvStoreView(new QTreeWidget(this)), lvCompSet(new QListWidget(this)),
      pnlParam(new QGroupBox(QStringLiteral(" 构件输入参数"), this)), SysCmpProp(new TfrmSysCompSetProperties(pnlParam)),
      actSearchWords(new QLineEdit(this)), FRootItem(std::make_unique<TTreeViewItem>())
{
    // Members are initialised in the order the class declares them, so pnlParam must stay declared
    // ahead of SysCmpProp, which takes it as its parent.
    setObjectName(QStringLiteral("frmSelCompSetFromProjectView"));
    tvStoreView->setObjectName(QStringLiteral("tvStoreView"));
    lvCompSet->setObjectName(QStringLiteral("lvCompSet"));
    pnlParam->setObjectName(QStringLiteral("pnlParam"));
    actSearchWords->setObjectName(QStringLiteral("actSearchWords"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(tvStoreView);
    auto* right = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(lvCompSet, 1);
    auto* paramLayout = new QVBoxLayout(pnlParam);
    paramLayout->setContentsMargins(0, 0, 0, 0);
    paramLayout->addWidget(SysCmpProp);
    rightLayout->addWidget(pnlParam, 1);
    pnlParam->hide();
    split->addWidget(right);
    layout->addWidget(split, 1);
    layout->addLayout(unClassTree::NewSearchRow(this, actSearchWords));
    unClassTree::SetUpClassTreeView(tvStoreView);
    connect(tvStoreView, &QTreeWidget::currentItemChanged, this, [this] { tvStoreViewChange(); });
    connect(actSearchWords, &QLineEdit::textChanged, this, [this] { actSearchWordsChange(); });
}

// FRootItem is destroyed with the members, before the base class deletes the child widgets, so
// without the clear the tree would outlive its items. The blocker keeps the clear from refilling
// the list during destruction.
TfrmSelCompSetFromProjectView::~TfrmSelCompSetFromProjectView()
{
    // The nodes point at the items: they go first.
    const QSignalBlocker blocker(tvStoreView);
    tvStoreView->clear();
}

bool TfrmSelCompSetFromProjectView::InitData(TCaComponentSetList* ACaComponentSetList,
                                             unCaCompSetPageView::TCaBasePageViewItem* ASelItem, TCaProject*)
{
    // Nothing has been changed yet at this point, so a refused call keeps the earlier content.
    if (!ACaComponentSetList)
        return false;
    FCaComponentSetList = ACaComponentSetList;
    RebuildTree();
    LocateNode(ASelItem);
    // Selecting a node usually refills the list by signal, but no signal comes when the current
    // node stays null, as with an empty tree.
    RefreshCompSetListView();
    return true;
}

void TfrmSelCompSetFromProjectView::RebuildTree()
{
    // While signals are blocked the list keeps its old rows, so the caller has to select a node or
    // refresh afterwards.
    const QSignalBlocker blocker(tvStoreView);
    tvStoreView->clear();
    FRootItem->Clear();
    const QString search = UpperCaseAscii(FSearchStr);
    bool matched = false;
    for (int i = 0; FCaComponentSetList && i < FCaComponentSetList->Count(); ++i) {
        TCaComponentSet* set = FCaComponentSetList->GetSet(i);
        if (!set)
            continue;
        if (!search.isEmpty()) {
            // Both sides are upper-cased: the search "pump" finds "Pump-2" because "PUMP-2"
            // contains "PUMP".
            if (!UpperCaseAscii(set->GetName()).contains(search))
                continue;
            // Only the first hit leaves its subclass, which SetSearchStr reads to choose a node.
            if (!matched) {
                matched = true;
                FSearchStoreViewStr = set->GetCompSubClass();
            }
        }
        FRootItem->AddCompSet(set);
    }
    for (int i = 0; i < FRootItem->Count(); ++i)
        unClassTree::AddClassTreeNodes(tvStoreView, nullptr, FRootItem->GetChild(i));
    tvStoreView->expandAll();
}

void TfrmSelCompSetFromProjectView::SelectNode(QTreeWidgetItem* ANode)
{
    // A node already current is selected again, so its list is refilled all the same.
    if (ANode && ANode == tvStoreView->currentItem())
        tvStoreViewChange();
    // Raises currentItemChanged only if the node differs from the current one; null clears the
    // current node.
    tvStoreView->setCurrentItem(ANode);
}

void TfrmSelCompSetFromProjectView::LocateNode(unCaCompSetPageView::TCaBasePageViewItem* ASelItem)
{
    if (!ASelItem) {
        SelectNode(tvStoreView->topLevelItem(0));
        return;
    }
    SelectNode(unClassTree::FindClassTreeNode(tvStoreView, ASelItem->GetSpec(), ASelItem->GetCategory(), ASelItem->GetSubClass()));
}

void TfrmSelCompSetFromProjectView::RefreshCompSetListView()
{
    lvCompSet->clear();
    const TTreeViewItem* item = NodeItem(tvStoreView->currentItem());
    if (!item)
        return;
    QList<TCaComponentSet*> sets;
    item->FetchCompSetList(FCaComponentSetList, sets);
    // The node fetches from the whole set list, so the search has to be applied again: a subclass
    // holding "Pump A" and "Fan B" lists only the first for "pump".
    const QString search = UpperCaseAscii(FSearchStr);
    for (TCaComponentSet* set : sets) {
        if (!search.isEmpty() && !UpperCaseAscii(set->GetName()).contains(search))
            continue;
        auto* row = new QListWidgetItem(set->GetName(), lvCompSet);
        row->setData(Qt::UserRole, QVariant::fromValue(quintptr(set)));
    }
    // A search preselects its first hit; without one the user has to pick a row.
    if (!FSearchStr.isEmpty() && lvCompSet->count() > 0)
        lvCompSet->setCurrentRow(0);
}

TCaComponentSet* TfrmSelCompSetFromProjectView::GetSelectCompSet() const
{
    QListWidgetItem* row = lvCompSet->currentItem();
    // The current row may be deselected, so being current is not enough to count as the choice.
    return row && row->isSelected() ? reinterpret_cast<TCaComponentSet*>(row->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

void TfrmSelCompSetFromProjectView::SetSearchStr(const QString& Value)
{
    if (Value == FSearchStr)
        return;
    FSearchStr = Value;
    RebuildTree();
    const QString wanted = UpperCaseAscii(FSearchStoreViewStr);
    QTreeWidgetItem* found = nullptr;
    // Parents come before their children, and a node is taken as soon as one of its texts contains
    // the word: for "FAN", a category "Fans" wins over a subclass "Fan" below it. The break leaves
    // only the inner loop; the test of found ends the outer one.
    for (QTreeWidgetItemIterator it(tvStoreView); *it && !found && !wanted.isEmpty(); ++it)
        if (const TTreeViewItem* item = NodeItem(*it))
            for (const QString& text : {item->GetSpec(), item->GetCategory(), item->GetSubClass()})
                if (UpperCaseAscii(text).contains(wanted)) {
                    found = *it;
                    break;
                }
    // Emptied so that a later search without hits falls back to the first node.
    FSearchStoreViewStr.clear();
    SelectNode(found ? found : tvStoreView->topLevelItem(0));
    // When nothing matches, the current node is null before and after the selection and no signal
    // is raised; this call then removes the rows of the previous search.
    RefreshCompSetListView();
}

void TfrmSelCompSetFromProjectView::tvStoreViewChange() { RefreshCompSetListView(); }

void TfrmSelCompSetFromProjectView::actSearchWordsChange() { SetSearchStr(actSearchWords->text().trimmed()); }
