#include "BusiModel/quantities/forms/unFilterFrames.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/systems/unCaLoop.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString OtherFloor = QStringLiteral("其它层");

// The frames' text lists ignore the case of every letter, as their filter conditions do.
bool SameListText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool ListHas(const QStringList& AList, const QString& AText) { return AList.contains(AText, Qt::CaseInsensitive); }

// The loop text of a component ("speciality/full loop code") lies in the loop of ACode or
// below it. A plain prefix would let WL1 stand for the components of WL10, and "电气" for
// those of "电气调整试验".
bool CoversCode(const QString& AEntry, const QString& ACode)
{
    return AEntry.size() >= ACode.size() && AEntry.startsWith(ACode, Qt::CaseInsensitive) &&
           (AEntry.size() == ACode.size() || AEntry.at(ACode.size()) == QLatin1Char('/'));
}

bool AnyCovers(const QStringList& AList, const QString& ACode)
{
    return std::any_of(AList.begin(), AList.end(), [&](const QString& e) { return CoversCode(e, ACode); });
}

bool AnyPrefixOf(const QStringList& AList, const QString& AName)
{
    return std::any_of(AList.begin(), AList.end(),
                       [&](const QString& e) { return AName.startsWith(e, Qt::CaseInsensitive); });
}

TTreeViewItem* DataChild(const TTreeViewItem* ANode, int AIndex)
{
    return dynamic_cast<TTreeViewItem*>(ANode->GetItem(AIndex));
}

// The node or some node below it is checked.
bool CheckedWithin(const TTreeViewItem* ANode)
{
    if (ANode->GetChecked())
        return true;
    for (int i = 0; i < ANode->Count(); ++i)
        if (TTreeViewItem* child = DataChild(ANode, i); child && CheckedWithin(child))
            return true;
    return false;
}

void ForEachTreeItem(QTreeWidgetItem* AItem, const std::function<void(QTreeWidgetItem*)>& AVisit)
{
    AVisit(AItem);
    for (int i = 0; i < AItem->childCount(); ++i)
        ForEachTreeItem(AItem->child(i), AVisit);
}

void ForEachTreeItem(const QTreeWidget* ATree, const std::function<void(QTreeWidgetItem*)>& AVisit)
{
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        ForEachTreeItem(ATree->topLevelItem(i), AVisit);
}

// Enter (key code 13) in a key-word box asks for a search.
class TEnterFilter : public QObject {
public:
    TEnterFilter(TfrmFilterFrame* AFrame) : QObject(AFrame), FFrame(AFrame) { }
    bool eventFilter(QObject* AObj, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(AEvent)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit FFrame->SearchRequested();
                return true;
            }
        }
        return QObject::eventFilter(AObj, AEvent);
    }

private:
    TfrmFilterFrame* FFrame;
};

} // namespace

// --- The common frame ------------------------------------------------------------------------

TfrmFilterFrame::TfrmFilterFrame(const QString& ACaption, TCondType ACondType, bool AWithSearch, QWidget* AParent)
    : QWidget(AParent), LastEditText(FilterPlaceholder), FCondType(ACondType),
      FDataRoot(std::make_unique<TTreeViewItem>()), FFilterCond(std::make_unique<TFilterCond>(false))
{
    FFilterCond->SetCondType(ACondType);
    grpBox = new QGroupBox(ACaption, this);
    CheckTree = new QTreeWidget(grpBox);
    CheckTree->setHeaderHidden(true);
    CheckTree->setColumnCount(1);
    auto* boxLayout = new QVBoxLayout(grpBox);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    boxLayout->addWidget(CheckTree);
    if (AWithSearch) {
        pnlBottom = new QWidget(grpBox);
        edtFastQuery = new QLineEdit(pnlBottom);
        edtFastQuery->setPlaceholderText(FilterPlaceholder);
        edtFastQuery->setToolTip(QStringLiteral("输入关键字搜索，空格区分多关键字"));
        btnFastQuery = new QPushButton(QStringLiteral("搜索"), pnlBottom);
        auto* row = new QHBoxLayout(pnlBottom);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(edtFastQuery, 1);
        row->addWidget(btnFastQuery);
        boxLayout->addWidget(pnlBottom);
        edtFastQuery->installEventFilter(new TEnterFilter(this));
        connect(btnFastQuery, &QPushButton::clicked, this, &TfrmFilterFrame::SearchRequested);
        connect(edtFastQuery, &QLineEdit::textChanged, this, &TfrmFilterFrame::EditTextChanged);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grpBox);
    connect(CheckTree, &QTreeWidget::itemChanged, this, &TfrmFilterFrame::ItemChanged);
}

TfrmFilterFrame::~TfrmFilterFrame()
{
    // The tree's items point at the data nodes: let them go first.
    FUpdating = true;
    CheckTree->clear();
}

void TfrmFilterFrame::EditTextChanged(const QString& AText)
{
    if (!AText.isEmpty()) {
        LastEditText = AText;
        return;
    }
    if (LastEditText == FilterPlaceholder)
        return;
    // The box shows its placeholder again; emptying it once more asks for nothing.
    LastEditText = FilterPlaceholder;
    emit SearchCleared();
}

bool TfrmFilterFrame::KeyWordsTyped() const
{
    if (!edtFastQuery)
        return false;
    const QString text = edtFastQuery->text();
    return !text.isEmpty() && text != FilterPlaceholder;
}

QStringList TfrmFilterFrame::KeyWords() const
{
    QStringList keys;
    if (!KeyWordsTyped())
        return keys;
    const QStringList pieces = UpperCaseAscii(edtFastQuery->text()).trimmed().split(QLatin1Char(' '));
    for (const QString& piece : pieces)
        if (const QString key = piece.trimmed(); !key.isEmpty())
            keys << key;
    return keys;
}

bool TfrmFilterFrame::MatchesKeyWord(const QString& AName, const QStringList& AKeyWords)
{
    const QString name = UpperCaseAscii(AName);
    return std::any_of(AKeyWords.begin(), AKeyWords.end(), [&](const QString& k) { return name.contains(k); });
}

TTreeViewItem* TfrmFilterFrame::DataOf(const QTreeWidgetItem* AItem)
{
    return AItem ? reinterpret_cast<TTreeViewItem*>(AItem->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* TfrmFilterFrame::RootItem() const
{
    return CheckTree->topLevelItemCount() ? CheckTree->topLevelItem(0) : nullptr;
}

TTreeViewItem* TfrmFilterFrame::NewDataNode(TTreeViewItem* AParent)
{
    TTreeViewItem* parent = AParent ? AParent : FDataRoot.get();
    auto node = std::make_unique<TTreeViewItem>();
    TTreeViewItem* raw = node.get();
    node->SetOwner(parent);
    parent->IOwningList::Add(std::move(node));
    return raw;
}

QTreeWidgetItem* TfrmFilterFrame::AddTreeNode(QTreeWidgetItem* AParent, const QString& AText, TTreeViewItem* AData)
{
    auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(CheckTree);
    item->setText(0, AText);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(AData)));
    item->setCheckState(0, AData && AData->GetChecked() ? Qt::Checked : Qt::Unchecked);
    return item;
}

void TfrmFilterFrame::ClearTree() { CheckTree->clear(); }

bool TfrmFilterFrame::SameNode(const TTreeViewItem* ANode, const TTreeViewItem* AEntry) const
{
    return SameListText(ANode->GetName(), AEntry->GetName());
}

bool TfrmFilterFrame::AcceptsInCond(const TTreeViewItem*) const { return true; }

void TfrmFilterFrame::ApplyFilterCond()
{
    const std::function<void(TTreeViewItem*)> apply = [&](TTreeViewItem* ANode) {
        for (int i = 0; i < ANode->Count(); ++i) {
            TTreeViewItem* node = DataChild(ANode, i);
            if (!node)
                continue;
            bool checked = false;
            for (int e = 0; e < FFilterCond->Count() && !checked; ++e)
                if (TTreeViewItem* entry = FFilterCond->GetEntry(e))
                    checked = SameNode(node, entry);
            node->SetChecked(checked);
            apply(node);
        }
    };
    apply(FDataRoot.get());
}

TFilterCond* TfrmFilterFrame::GetFilterCond()
{
    FFilterCond->Clear();
    ForEachTreeItem(CheckTree, [&](QTreeWidgetItem* AItem) {
        TTreeViewItem* data = DataOf(AItem);
        if (!data || AItem->checkState(0) != Qt::Checked)
            return;
        data->SetChecked(true);
        if (AcceptsInCond(data) && FFilterCond->IndexOf(data) < 0)
            (void)FFilterCond->Add(data);
    });
    return FFilterCond.get();
}

void TfrmFilterFrame::SetFilterCond(const TFilterCond* AFilterCond)
{
    FFilterCond->Clear();
    if (AFilterCond)
        FFilterCond->Assign(AFilterCond);
    FFilterCond->SetCondType(FCondType);
}

void TfrmFilterFrame::Rebuild()
{
    // The working condition may refer to the data nodes about to go: it refers to copies of
    // them while the new ones are marked.
    TFilterCond keep;
    keep.Assign(FFilterCond.get());
    SetFilterCond(&keep);
    FUpdating = true;
    // The tree's items point at the data nodes that are about to go.
    ClearTree();
    FDataRoot = std::make_unique<TTreeViewItem>();
    FillTreeData();
    ApplyFilterCond();
    BuildTreeNodes();
    CheckTree->expandAll();
    FUpdating = false;
    // From here on the working condition refers to this frame's own nodes, not to those of a
    // condition the caller may discard.
    (void)GetFilterCond();
}

void TfrmFilterFrame::FltGenTreeView()
{
    if (HasSource())
        Rebuild();
}

void TfrmFilterFrame::SetBelow(QTreeWidgetItem* AItem, Qt::CheckState AState)
{
    for (int i = 0; i < AItem->childCount(); ++i) {
        AItem->child(i)->setCheckState(0, AState);
        SetBelow(AItem->child(i), AState);
    }
}

void TfrmFilterFrame::UpdateAbove(QTreeWidgetItem* AItem)
{
    for (QTreeWidgetItem* parent = AItem->parent(); parent; parent = parent->parent()) {
        int checked = 0;
        int unchecked = 0;
        for (int i = 0; i < parent->childCount(); ++i) {
            const Qt::CheckState s = parent->child(i)->checkState(0);
            checked += s == Qt::Checked;
            unchecked += s == Qt::Unchecked;
        }
        parent->setCheckState(0, unchecked == parent->childCount() ? Qt::Unchecked
                                 : checked == parent->childCount() ? Qt::Checked
                                                                   : Qt::PartiallyChecked);
    }
}

void TfrmFilterFrame::Cascade(QTreeWidgetItem* AItem)
{
    const Qt::CheckState state = AItem->checkState(0);
    if (state != Qt::PartiallyChecked)
        SetBelow(AItem, state);
    UpdateAbove(AItem);
}

void TfrmFilterFrame::ItemChanged(QTreeWidgetItem* AItem, int AColumn)
{
    if (FUpdating || AColumn != 0)
        return;
    FUpdating = true;
    Cascade(AItem);
    FUpdating = false;
    emit CascadeComplete();
}

// --- System numbers ----------------------------------------------------------------------------

TfrmLoopFilter::TfrmLoopFilter(QWidget* AParent) : TfrmFilterFrame(QStringLiteral("系统编号"), ctLoop, true, AParent)
{
    CheckTree->setObjectName(QStringLiteral("CTVLoop"));
    edtFastQuery->setObjectName(QStringLiteral("edtLoopFastQuery"));
}

void TfrmLoopFilter::InitData(TCaCompSpecList* ACompSpecList, const TFilterCond* AFilterCond)
{
    InitSource(FCompSpecList, ACompSpecList, AFilterCond);
}

void TfrmLoopFilter::InitSelectedLoopList(const QStringList& ASpecList, const QStringList& ALoopList)
{
    FSpecList = ASpecList;
    FSelectedLoopList = ALoopList;
}

void TfrmLoopFilter::AddLoopNodes(TTreeViewItem* AParent, TObject* ALoopOwner, const QString& ASpec,
                                  const QStringList& AKeys)
{
    auto* list = dynamic_cast<TCaBaseItemList*>(ALoopOwner);
    if (!list)
        return;
    const bool typed = KeyWordsTyped();
    for (int i = 0; i < list->Count(); ++i) {
        auto* loop = dynamic_cast<TCaLoop*>(list->GetItem(i));
        if (!loop)
            continue;
        const QString code = ASpec + QLatin1Char('/') + loop->FullLoopCode();
        if (!FFloorFltLoopList.isEmpty() && !AnyCovers(FFloorFltLoopList, code))
            continue;
        TTreeViewItem* node = NewDataNode(AParent);
        node->SetNodeType(ntLoop);
        node->SetName(loop->GetCode());
        node->SetSpec(ASpec);
        node->SetCode(code);
        node->SetDataObject(loop);
        if (typed) {
            if (MatchesKeyWord(node->GetName(), AKeys)) {
                node->SetTag(0);
                if (AnyCovers(FPrjFltLoopList, code))
                    for (auto* above = dynamic_cast<TTreeViewItem*>(node->GetOwner()); above && above != FDataRoot.get();
                         above = dynamic_cast<TTreeViewItem*>(above->GetOwner()))
                        above->SetTag(0);
            } else {
                node->SetTag(1);
            }
        }
        AddLoopNodes(node, loop, ASpec, AKeys);
    }
}

void TfrmLoopFilter::FillTreeData()
{
    const QStringList keys = KeyWords();
    for (int i = 0; i < FCompSpecList->Count(); ++i) {
        auto* spec = dynamic_cast<TCaCompSpec*>(FCompSpecList->GetItem(i));
        if (!spec)
            continue;
        TTreeViewItem* node = NewDataNode();
        node->SetNodeType(ntSpec);
        node->SetName(spec->GetCode());
        node->SetSpec(spec->GetCode());
        node->SetCode(spec->GetCode());
        node->SetTag(KeyWordsTyped() ? 1 : 0);
        AddLoopNodes(node, spec->Looplist(), spec->GetCode(), keys);
    }
}

bool TfrmLoopFilter::ShowItem(const TTreeViewItem* ANode)
{
    if (!FSpecList.isEmpty() && !ListHas(FSpecList, ANode->GetSpec()))
        return false;
    const auto passes = [&](bool AUse, QStringList& AList) {
        if (!AUse) {
            AList.clear();
            return true;
        }
        switch (ANode->GetNodeType()) {
        case ntSpec: return AnyCovers(AList, ANode->GetSpec());
        case ntLoop: return AnyCovers(AList, ANode->GetCode());
        default: return false;
        }
    };
    if (!passes(UseFloorFltLoopLst, FFloorFltLoopList) || !passes(UsePrjFltLoopLst, FPrjFltLoopList))
        return false;
    return ANode->GetTag() != 1 || CheckedWithin(ANode);
}

void TfrmLoopFilter::AddShownNodes(QTreeWidgetItem* AParent, TTreeViewItem* ANode)
{
    for (int i = 0; i < ANode->Count(); ++i) {
        TTreeViewItem* child = DataChild(ANode, i);
        if (!child || !ShowItem(child))
            continue;
        if (!FSelectedLoopList.isEmpty() && !AnyCovers(FSelectedLoopList, child->GetCode()))
            continue;
        AddShownNodes(AddTreeNode(AParent, child->GetName(), child), child);
    }
}

void TfrmLoopFilter::BuildTreeNodes()
{
    ClearTree();
    QTreeWidgetItem* root = AddTreeNode(nullptr, QStringLiteral("系统编号"), nullptr);
    for (int i = 0; i < FDataRoot->Count(); ++i) {
        TTreeViewItem* spec = DataChild(FDataRoot.get(), i);
        if (spec && ShowItem(spec))
            AddShownNodes(AddTreeNode(root, spec->GetName(), spec), spec);
    }
}

bool TfrmLoopFilter::SameNode(const TTreeViewItem* ANode, const TTreeViewItem* AEntry) const
{
    return SameListText(ANode->GetSpec(), AEntry->GetSpec()) && SameListText(ANode->GetCode(), AEntry->GetCode());
}

bool TfrmLoopFilter::AcceptsInCond(const TTreeViewItem* ANode) const { return ANode->GetNodeType() != ntSpec; }

void TfrmLoopFilter::Cascade(QTreeWidgetItem* AItem)
{
    // No automatic cascade: a node's mark goes down to the nodes below it only.
    SetBelow(AItem, AItem->checkState(0) == Qt::Checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmLoopFilter::CollectLoops(QStringList& AList, bool AOnlyChecked) const
{
    AList.clear();
    ForEachTreeItem(CheckTree, [&](QTreeWidgetItem* AItem) {
        TTreeViewItem* data = DataOf(AItem);
        if (!data || data->GetNodeType() != ntLoop || (AOnlyChecked && AItem->checkState(0) != Qt::Checked))
            return;
        if (!AList.contains(data->GetCode()))
            AList << data->GetCode();
    });
}

void TfrmLoopFilter::GetCurSelLoopList(QStringList& CurSelLoopList) const { CollectLoops(CurSelLoopList, true); }

void TfrmLoopFilter::GetCurAllLoopList(QStringList& CurSelLoopList) const { CollectLoops(CurSelLoopList, false); }

// --- Floors -----------------------------------------------------------------------------------

TfrmFloorFilter::TfrmFloorFilter(QWidget* AParent) : TfrmFilterFrame(QStringLiteral("楼层"), ctFloor, true, AParent)
{
    CheckTree->setObjectName(QStringLiteral("CTVFloor"));
    edtFastQuery->setObjectName(QStringLiteral("edtFloorFastQuery"));
}

void TfrmFloorFilter::InitData(TCaFloorList* AFloorList, const TFilterCond* AFilterCond)
{
    InitSource(FFloorList, AFloorList, AFilterCond);
}

void TfrmFloorFilter::FillTreeData()
{
    for (int i = 0; i < FFloorList->Count(); ++i)
        if (TCaFloor* floor = FFloorList->GetFloor(i))
            NewDataNode()->SetName(TCaFloor::FloorNameOf(floor));
    NewDataNode()->SetName(OtherFloor);
}

void TfrmFloorFilter::BuildTreeNodes()
{
    ClearTree();
    const QStringList keys = KeyWords();
    QTreeWidgetItem* root = AddTreeNode(nullptr, QStringLiteral("楼层"), nullptr);
    for (int i = 0; i < FDataRoot->Count(); ++i) {
        TTreeViewItem* node = DataChild(FDataRoot.get(), i);
        if (node && (node->GetChecked() || keys.isEmpty() || MatchesKeyWord(node->GetName(), keys)))
            AddTreeNode(root, node->GetName(), node);
    }
    UpdateAbove(root->childCount() ? root->child(0) : root);
}

bool TfrmFloorFilter::BluePrintsOf(QStringList& AList, bool& AHasOther, bool AOnlyChecked) const
{
    AList.clear();
    AHasOther = false;
    QTreeWidgetItem* root = RootItem();
    if (!root || !FFloorList)
        return false;
    bool met = false;
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* item = root->child(i);
        if (AOnlyChecked && item->checkState(0) != Qt::Checked)
            continue;
        met = true;
        const QString name = item->text(0);
        if (SameListText(name, OtherFloor)) {
            AHasOther = true;
            break;
        }
        for (int f = 0; f < FFloorList->Count(); ++f) {
            TCaFloor* floor = FFloorList->GetFloor(f);
            if (!floor || !SameListText(TCaFloor::FloorNameOf(floor), name))
                continue;
            for (const QString& path : floor->GetBluePrintIDpathList())
                if (!AList.contains(path))
                    AList << path;
        }
    }
    return met;
}

bool TfrmFloorFilter::GetSelBluePrintList(QStringList& BluePrintList, bool& HasOtherFloor) const
{
    return BluePrintsOf(BluePrintList, HasOtherFloor, true);
}

bool TfrmFloorFilter::GetCurAllBluePrintList(QStringList& BluePrintList, bool& HasOtherFloor) const
{
    return BluePrintsOf(BluePrintList, HasOtherFloor, false);
}

void TfrmFloorFilter::GetAddOtherBluePrintList(const QStringList& BluePrintIDPathList,
                                               QStringList& AddBluePrintList) const
{
    for (const QString& path : BluePrintIDPathList) {
        bool listed = false;
        for (int f = 0; FFloorList && f < FFloorList->Count() && !listed; ++f)
            if (TCaFloor* floor = FFloorList->GetFloor(f))
                listed = floor->GetBluePrintIDpathList().contains(path);
        if (!listed)
            AddBluePrintList << path;
    }
}

// --- Component names ---------------------------------------------------------------------------

TfrmCompSummaryFilter::TfrmCompSummaryFilter(QWidget* AParent)
    : TfrmFilterFrame(QStringLiteral("构件名称"), ctCompSummary, true, AParent)
{
    CheckTree->setObjectName(QStringLiteral("CTVCompSummary"));
    edtFastQuery->setObjectName(QStringLiteral("edtCompSummaryFastQuery"));
}

void TfrmCompSummaryFilter::InitData(TCaCompSummaryList* ACompSummaryList, const TFilterCond* AFilterCond)
{
    InitSource(FCompSummaryList, ACompSummaryList, AFilterCond);
}

void TfrmCompSummaryFilter::FillTreeData()
{
    for (int i = 0; i < FCompSummaryList->Count(); ++i)
        if (TCaCompSummary* summary = FCompSummaryList->GetSummary(i))
            NewDataNode()->SetName(summary->GetDisplayName());
}

void TfrmCompSummaryFilter::BuildTreeNodes()
{
    ClearTree();
    const QStringList keys = KeyWords();
    QTreeWidgetItem* root = AddTreeNode(nullptr, QStringLiteral("构件名称"), nullptr);
    QSet<QString> shown{root->text(0)};
    const auto passes = [](bool AUse, QStringList& AList, const QString& AName) {
        if (!AUse) {
            AList.clear();
            return true;
        }
        return AnyPrefixOf(AList, AName);
    };
    for (int i = 0; i < FDataRoot->Count(); ++i) {
        TTreeViewItem* node = DataChild(FDataRoot.get(), i);
        if (!node)
            continue;
        const QString name = node->GetName();
        if (shown.contains(name) || !passes(UseLoopFltCompLst, FLoopFltCompLst, name) ||
            !passes(UseFloorFltCompLst, FFloorFltCompLst, name) || !passes(UsePrjFltCompLst, FPrjFltCompLst, name))
            continue;
        if (!node->GetChecked() && !keys.isEmpty() && !MatchesKeyWord(name, keys))
            continue;
        AddTreeNode(root, name, node);
        shown.insert(name);
    }
    UpdateAbove(root->childCount() ? root->child(0) : root);
}

// --- Component sets ----------------------------------------------------------------------------

TfrmCompSetFilter::TfrmCompSetFilter(QWidget* AParent) : TfrmFilterFrame(QStringLiteral("构件类"), ctCompSet, false, AParent)
{
    CheckTree->setObjectName(QStringLiteral("CTV1"));
}

void TfrmCompSetFilter::InitData(TCaComponentSetList* ACompSetList, const TFilterCond* AFilterCond)
{
    InitSource(FCompSetList, ACompSetList, AFilterCond);
}

void TfrmCompSetFilter::FillTreeData()
{
    const auto childOf = [this](TTreeViewItem* AParent, const QString& AName, TNodeType AType) {
        TTreeViewItem* node = AParent->FindItemByName(AName);
        if (!node) {
            node = NewDataNode(AParent);
            node->SetName(AName);
            node->SetNodeType(AType);
        }
        return node;
    };
    for (int i = 0; i < FCompSetList->Count(); ++i) {
        TCaComponentSet* set = FCompSetList->GetSet(i);
        if (!set)
            continue;
        TTreeViewItem* spec = childOf(FDataRoot.get(), set->GetCompSpec(), ntSpec);
        spec->SetSpec(set->GetCompSpec());
        TTreeViewItem* category = childOf(spec, set->GetCompCategory(), ntCategory);
        category->SetSpec(set->GetCompSpec());
        category->SetCategory(set->GetCompCategory());
        TTreeViewItem* subClass = childOf(category, set->GetCompSubClass(), ntSubClass);
        subClass->SetData(set);
        subClass->SetNodeType(ntSubClass);
        if (subClass->FindItemByName(set->GetName()))
            continue;
        TTreeViewItem* node = NewDataNode(subClass);
        node->SetData(set);
        node->SetName(set->GetName());
        node->SetNodeType(ntCompSet);
        node->SetDataObject(set);
    }
}

void TfrmCompSetFilter::AddShownNodes(QTreeWidgetItem* AParent, TTreeViewItem* ANode)
{
    for (int i = 0; i < ANode->Count(); ++i)
        if (TTreeViewItem* child = DataChild(ANode, i))
            AddShownNodes(AddTreeNode(AParent, child->GetName(), child), child);
}

void TfrmCompSetFilter::BuildTreeNodes()
{
    ClearTree();
    AddShownNodes(nullptr, FDataRoot.get());
}

bool TfrmCompSetFilter::SameNode(const TTreeViewItem* ANode, const TTreeViewItem* AEntry) const
{
    const bool spec = SameListText(ANode->GetSpec(), AEntry->GetSpec());
    switch (AEntry->GetNodeType()) {
    case ntSpec: return spec;
    case ntCategory: return spec && SameListText(ANode->GetCategory(), AEntry->GetCategory());
    case ntSubClass:
        return spec && SameListText(ANode->GetCategory(), AEntry->GetCategory()) &&
               SameListText(ANode->GetSubClass(), AEntry->GetSubClass());
    case ntCompSet:
        return spec && SameListText(ANode->GetCategory(), AEntry->GetCategory()) &&
               SameListText(ANode->GetSubClass(), AEntry->GetSubClass()) &&
               SameListText(ANode->GetName(), AEntry->GetName());
    default: return false;
    }
}

bool TfrmCompSetFilter::AcceptsInCond(const TTreeViewItem* ANode) const { return ANode->GetNodeType() == ntCompSet; }
