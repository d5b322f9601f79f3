/*
 * Fills a tree with the components of a project and hands back the one the user accepts. Each Init
 * call clears the tree and rebuilds it; the lines carry raw object pointers, which are not owned
 * here, so the project must outlive the dialog. Moving the current line updates FComponent and the
 * OK button, and btnOkClick() checks the choice again before accepting. GetCurSelect() can be null
 * after an accepted dialog, because double-clicking a line without a component accepts too.
 */
#include "Drawing/view/fmContinueWith.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Null comes back for a null line and also for a line that never had SetData() called, such as the
// top group line.
TObject* DataOf(QTreeWidgetItem* ANode)
{
    return ANode ? static_cast<TObject*>(ANode->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

void SetData(QTreeWidgetItem* ANode, TObject* AData)
{
    // The pointer becomes a TObject* before it becomes a void*, and DataOf() casts back to that
    // same type. Storing a derived pointer directly could give a wrong address under multiple
    // inheritance.
    ANode->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(AData)));
}

} // namespace

TfrmContinueWith::TfrmContinueWith(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("继续数字化"));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setDefault(true);
    // Stays disabled until TreeView1Change() sees a component that can be digitized.
    btnOk->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1);
    layout->addLayout(buttons);
    resize(360, 480);
    connect(btnOk, &QPushButton::clicked, this, &TfrmContinueWith::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* ANode, QTreeWidgetItem*) { TreeView1Change(ANode); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* ANode, int) { TreeView1DblClick(ANode); });
}

bool TfrmContinueWith::InitData(TCaProject* AProject)
{
    TreeView1->clear();
    if (!AddExistNode(AProject))
        return false;
    AddLibraryNode();
    return true;
}

bool TfrmContinueWith::InitDataFromCompStore()
{
    TreeView1->clear();
    AddLibraryNode();
    return true;
}

bool TfrmContinueWith::InitDataFromExist(TCaProject* AProject)
{
    TreeView1->clear();
    return AddExistNode(AProject);
}

void TfrmContinueWith::AddLibraryNode()
{
    // The library itself is not reachable from here: its node carries no component.
    auto* node = new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("构件库")});
    SetData(node, nullptr);
}

bool TfrmContinueWith::AddExistNode(TCaProject* AProject)
{
    // Tested before any line is added, so a failed call leaves the tree empty.
    if (!AProject || !AProject->GetCaComponentList())
        return false;
    TCaComponentList* comps = AProject->GetCaComponentList();
    auto* top = new QTreeWidgetItem(TreeView1, QStringList{QStringLiteral("已存在的图形元件")});
    auto* listNode = new QTreeWidgetItem(top, QStringList{comps->GetName()});
    SetData(listNode, comps);
    for (int i = 0; i < comps->Count(); ++i)
        AddComponentNode(listNode, comps->GetItem(i), comps->GetCurrentCaComponent());
    top->setExpanded(true);
    listNode->setExpanded(true);
    return true;
}

// Recurses depth first. An item that is not a TCaComponent is skipped together with whatever lies
// below it.
void TfrmContinueWith::AddComponentNode(QTreeWidgetItem* AParent, TObject* AComponent, TCaComponent* ACurrent)
{
    auto* comp = dynamic_cast<TCaComponent*>(AComponent);
    if (!comp)
        return;
    auto* node = new QTreeWidgetItem(AParent, QStringList{comp->GetName()});
    SetData(node, comp);
    // setCurrentItem() runs TreeView1Change() at once, which reads the line's data, so SetData()
    // has to come first.
    if (comp == ACurrent)
        TreeView1->setCurrentItem(node);
    if (auto* children = dynamic_cast<IList*>(comp))
        for (int i = 0; i < children->Count(); ++i)
            AddComponentNode(node, children->GetItem(i), ACurrent);
}

void TfrmContinueWith::TreeView1Change(QTreeWidgetItem* ANode)
{
    FComponent = dynamic_cast<TCaComponent*>(DataOf(ANode));
    btnOk->setEnabled(FComponent && FComponent->GetDigitizerType() != tdtNone);
}

void TfrmContinueWith::btnOkClick()
{
    // Double-clicks arrive here whatever the state of the OK button, so both conditions are tested
    // again.
    if (!FComponent) {
        MessageDlg(QStringLiteral("请先选择构件！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    if (FComponent->GetDigitizerType() == tdtNone) {
        MessageDlg(QStringLiteral("该构件不能继续数字化！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    accept();
}

void TfrmContinueWith::TreeView1DblClick(QTreeWidgetItem* ANode)
{
    if (auto* comp = dynamic_cast<TCaComponent*>(DataOf(ANode))) {
        FComponent = comp;
        btnOkClick();
        return;
    }
    FComponent = nullptr;
    accept();
}
