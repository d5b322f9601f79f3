/*
 * Shows a project's component sets as a class tree above a list, both narrowed by the same filter.
 * InitData builds the tree, selects a node and fills the list; later a change of node refills the
 * list, and a new search text rebuilds both. The speciality and line filters are only stored by
 * their setters, so they must be set before InitData or a new search to take effect.
 */
#include "BusiModel/systems/ui/unFrmPrjSelCompSetFrame.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/component_forms/unClassTree.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the address of the set behind a list entry. The entry does not own the set, so the list
// must be refilled when sets go away.
constexpr int RoleSet = Qt::UserRole + 8;

bool ContainsText(const QString& AText, const QString& ASearch)
{
    return UpperCaseAscii(AText).contains(UpperCaseAscii(ASearch));
}

} // namespace

TfrmPrjSelCompSetFrame::TfrmPrjSelCompSetFrame(QWidget* AParent)
    : QWidget(AParent), tvSpecType(new QTreeWidget(this)), lvCompSet(new QListWidget(this)),
      PrjCompSetSearchWord(new QLineEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("搜索："), this));
    search->addWidget(PrjCompSetSearchWord);
    layout->addLayout(search);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(tvSpecType);
    split->addWidget(lvCompSet);
    layout->addWidget(split, 1);
    tvSpecType->setHeaderHidden(true);
    connect(tvSpecType, &QTreeWidget::currentItemChanged, this, [this] { FillList(); });
    connect(PrjCompSetSearchWord, &QLineEdit::textChanged, this, [this](const QString& AText) { SetSearchStr(AText.trimmed()); });
    connect(lvCompSet, &QListWidget::itemDoubleClicked, this, [this] { emit CompSetDoubleClicked(); });
}

void TfrmPrjSelCompSetFrame::InitData(TCaProject* AProject, const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    if (!AProject)
        return;
    Fproject = AProject;
    BuildTree();
    LocateNode(ASpec, ACategory, ASubClass);
    // The list is filled explicitly because BuildTree blocks the tree's signals, and LocateNode
    // may leave the root selected without any signal.
    FillList();
}

bool TfrmPrjSelCompSetFrame::Passes(const TCaComponentSet* ASet) const
{
    // With the filter on, one line template is enough; with it off, one template that is not a
    // point rules the set out. A set with a point and a line template therefore passes only with
    // the filter on, and a set without templates only with it off.
    bool kind = !FHasFilter;
    for (int i = 0; i < ASet->GetTemplateCount(); ++i) {
        const TDigitizerType type = ASet->GetTemplateComponent(i)->GetDigitizerType();
        if (FHasFilter && type == tdtLines)
            kind = true;
        if (!FHasFilter && type != tdtPoint)
            kind = false;
    }
    if (!kind)
        return false;
    if (FFilterSpec != QStringLiteral("全部专业") && FFilterSpec != ASet->GetCompSpec())
        return false;
    // The search text may occur in any one of the four texts; letter case of A to Z does not
    // count.
    return FSearchStr.isEmpty() || ContainsText(ASet->GetCompSpec(), FSearchStr) || ContainsText(ASet->GetCompCategory(), FSearchStr)
        || ContainsText(ASet->GetCompSubClass(), FSearchStr) || ContainsText(ASet->GetName(), FSearchStr);
}

void TfrmPrjSelCompSetFrame::BuildTree()
{
    ++FTreeBuilds;
    // Clearing the tree and choosing the root would otherwise call FillList on a half-built tree.
    // Callers must therefore call FillList themselves afterwards.
    const QSignalBlocker blocker(tvSpecType);
    tvSpecType->clear();
    auto* root = new QTreeWidgetItem(tvSpecType, {QStringLiteral("当前工程")});
    SetClassRoot(root);
    auto* sets = Fproject ? dynamic_cast<TCaComponentSetList*>(Fproject->GetComponentSetList()) : nullptr;
    for (int i = 0; sets && i < sets->Count(); ++i) {
        const TCaComponentSet* set = sets->GetSet(i);
        if (!Passes(set))
            continue;
        // Only sets that pass add their path, so the tree shows no class whose list would be
        // empty.
        AddClassPath(tvSpecType, root, set->GetCompSpec(), set->GetCompCategory(), set->GetCompSubClass());
    }
    tvSpecType->expandAll();
    tvSpecType->setCurrentItem(root);
}

void TfrmPrjSelCompSetFrame::LocateNode(const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    if (ASpec.isEmpty())
        return;
    if (QTreeWidgetItem* node = FindClassNode(tvSpecType, ASpec, ACategory, ASubClass))
        tvSpecType->setCurrentItem(node);
}

void TfrmPrjSelCompSetFrame::FillList()
{
    lvCompSet->clear();
    QTreeWidgetItem* node = tvSpecType->currentItem();
    auto* sets = Fproject ? dynamic_cast<TCaComponentSetList*>(Fproject->GetComponentSetList()) : nullptr;
    if (!node || !sets)
        return;
    for (int i = 0; i < sets->Count(); ++i) {
        TCaComponentSet* set = sets->GetSet(i);
        // The list needs both tests: the node holds a class, while the filter and search still
        // decide on each set within it.
        if (!Passes(set) || !ClassNodeHolds(node, set->GetCompSpec(), set->GetCompCategory(), set->GetCompSubClass()))
            continue;
        auto* item = new QListWidgetItem(set->GetName(), lvCompSet);
        item->setData(RoleSet, QVariant::fromValue(quintptr(set)));
    }
}

TCaComponentSet* TfrmPrjSelCompSetFrame::GetCurSelCompSet() const
{
    QListWidgetItem* item = lvCompSet->currentItem();
    return item ? reinterpret_cast<TCaComponentSet*>(item->data(RoleSet).value<quintptr>()) : nullptr;
}

void TfrmPrjSelCompSetFrame::SetSearchStr(const QString& Value)
{
    // The search ignores the case of A to Z, so a text differing only in that would give the same
    // result and needs no rebuild.
    if (SameText(Value, FSearchStr))
        return;
    FSearchStr = Value;
    BuildTree();
    if (QTreeWidgetItem* first = tvSpecType->topLevelItem(0))
        tvSpecType->setCurrentItem(first);
    FillList();
}
