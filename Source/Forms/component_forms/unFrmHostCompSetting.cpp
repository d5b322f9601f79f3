/*
 * Lets the user tick the categories, grouped by speciality, that may host a component. InitData
 * builds the tree from the system and user stores and ticks what the component already lists, and
 * the OK button writes the ticked entries back. Both directions use one flat string list in which
 * a speciality is followed by its category. The component is borrowed, so it has to outlive the
 * dialog's use, and it stays unchanged on Cancel.
 */
#include "Forms/component_forms/unFrmHostCompSetting.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unTreeViewItem.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Code and name get the same text, so the searches by name in BuildTree find the node again. The
// raw pointer is taken before the move, which hands ownership to the parent's list and empties
// node.
TTreeViewItem* AddNode(TTreeViewItem* AParent, const QString& ACode)
{
    auto node = std::make_unique<TTreeViewItem>();
    node->SetCode(ACode);
    node->SetName(ACode);
    node->SetOwner(AParent);
    TTreeViewItem* raw = node.get();
    (void)AParent->IOwningList::Add(std::move(node));
    return raw;
}

} // namespace

TfrmHostCompSetting::TfrmHostCompSetting(QWidget* AParent)
    : QDialog(AParent), FTreeDataList(std::make_unique<TTreeViewItem>())
{
    setObjectName(QStringLiteral("frmHostCompSetting"));
    setWindowTitle(QStringLiteral("选择宿主构件大类"));
    resize(605, 435);
    pnlTop = new QLabel(QStringLiteral("  构件大类"), this);
    pnlTop->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pnlTop->setFixedHeight(25);
    rzchcktrSubClass = new QTreeWidget(this);
    rzchcktrSubClass->setObjectName(QStringLiteral("rzchcktrSubClass"));
    rzchcktrSubClass->setHeaderHidden(true);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlTop);
    layout->addWidget(rzchcktrSubClass, 1);
    layout->addLayout(bottom);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmHostCompSetting::~TfrmHostCompSetting() = default;

// Merges both stores by name before any widget item is made. If one store has "土建" with "柱" and
// "梁" and the other has "土建" with "梁" and "板", the result is one "土建" node with three children. A
// missing store or list is passed over.
void TfrmHostCompSetting::BuildTree()
{
    FTreeDataList->Clear();
    for (TCaComponentStore* store : {CurSysCompStore(), CurUserCompStore()}) {
        TCaCompBusiType* types = store ? store->GetCompTypeList() : nullptr;
        TCaCompSpecList* specs = types ? types->GetCompSpecListObj() : nullptr;
        for (int i = 0; specs && i < specs->Count(); ++i) {
            const QString spec = specs->GetSpec(i)->GetCode();
            TTreeViewItem* specNode = FTreeDataList->FindItemByName(spec);
            if (!specNode)
                specNode = AddNode(FTreeDataList.get(), spec);
            QStringList categories;
            types->GetCompCategoryList(spec, categories);
            for (const QString& category : categories)
                if (!specNode->FindItemByName(category))
                    (void)AddNode(specNode, category);
        }
    }
    rzchcktrSubClass->clear();
    for (int i = 0; i < FTreeDataList->Count(); ++i) {
        auto* specNode = dynamic_cast<TTreeViewItem*>(FTreeDataList->GetItem(i));
        auto* top = new QTreeWidgetItem(rzchcktrSubClass, QStringList{specNode->GetName()});
        // Auto-tristate ties the speciality to its children: ticking it ticks them all, and a mix
        // of ticked and unticked children shows as partly checked.
        top->setFlags(top->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        top->setCheckState(0, Qt::Unchecked);
        for (int j = 0; j < specNode->Count(); ++j) {
            auto* child = new QTreeWidgetItem(top, QStringList{dynamic_cast<TTreeViewItem*>(specNode->GetItem(j))->GetName()});
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            // An item shows a check box only once it has a check state, so the unticked state is
            // set explicitly.
            child->setCheckState(0, Qt::Unchecked);
        }
    }
    rzchcktrSubClass->expandAll();
    if (rzchcktrSubClass->topLevelItemCount() > 0)
        rzchcktrSubClass->setCurrentItem(rzchcktrSubClass->topLevelItem(0));
}

// Returns false without a component or when the tree came out empty, so the caller can tell that
// there is nothing to choose.
bool TfrmHostCompSetting::InitData(TCaSysComponent* AComp)
{
    FComp = AComp;
    if (!AComp)
        return false;
    BuildTree();
    const QStringList& pairs = AComp->GetHostCategoryList();
    // Steps through the list two entries at a time: four strings give pairs at 0 and 2, and a
    // single string left at the end is ignored. A pair with no match in the tree ticks nothing, so
    // it is absent from the list written on OK.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        bool found = false;
        for (int t = 0; t < rzchcktrSubClass->topLevelItemCount() && !found; ++t) {
            QTreeWidgetItem* top = rzchcktrSubClass->topLevelItem(t);
            if (top->text(0) != pairs[i])
                continue;
            for (int c = 0; c < top->childCount() && !found; ++c)
                if (top->child(c)->text(0) == pairs[i + 1]) {
                    top->child(c)->setCheckState(0, Qt::Checked);
                    found = true;
                }
        }
    }
    return rzchcktrSubClass->topLevelItemCount() > 0;
}

// Replaces the whole host list with the ticked children in tree order, and no ticks give an empty
// list. The state of the speciality items is not read, as it only follows from their children.
void TfrmHostCompSetting::btnOkClick()
{
    if (FComp) {
        QStringList pairs;
        for (int t = 0; t < rzchcktrSubClass->topLevelItemCount(); ++t) {
            QTreeWidgetItem* top = rzchcktrSubClass->topLevelItem(t);
            for (int c = 0; c < top->childCount(); ++c)
                if (top->child(c)->checkState(0) == Qt::Checked)
                    pairs << top->text(0) << top->child(c)->text(0);
        }
        FComp->SetHostCategoryList(pairs);
    }
    done(mrOk);
}

// The Cancel button and the Escape key both arrive at this virtual method, so each closes the
// dialog with mrCancel.
void TfrmHostCompSetting::reject() { done(mrCancel); }
