/*
 * Shows a component's name, the tree of its sub-components and its parameters in one dialog.
 * InitData fills all three parts and can be called again for another component, because it clears
 * the tree before rebuilding it.
 */
#include "Forms/component_forms/unFrmComponentDialogs.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "CommForm/unDialogButtons.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

TfrmZudProperties::TfrmZudProperties(QWidget* AParent)
    : QDialog(AParent), FName(new QLabel(this)), FTree(new QTreeWidget(this)), FParams(new TfrmCompInputParam(this))
{
    setWindowTitle(QStringLiteral("构件属性"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FName);
    auto* body = new QHBoxLayout;
    body->addWidget(FTree, 1);
    body->addWidget(FParams, 2);
    layout->addLayout(body, 1);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    FTree->setHeaderHidden(true);
    // Every parameter, not only the layout ones the frame shows by default.
    FParams->SetBeforeItemBind(nullptr);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfrmZudProperties::InitData(TObject* AComponent)
{
    // Null or an object of another class fails the cast, and the dialog keeps what it showed.
    auto* comp = dynamic_cast<TCaComponent*>(AComponent);
    if (!comp)
        return false;
    FName->setText(comp->GetName());
    FParams->InitData(comp);
    FTree->clear();
    // The function captures itself by reference so that it can recurse. A child that is not a
    // TCaComponent is skipped together with everything below it; each new item belongs to its
    // parent item.
    const std::function<void(TCaComponent*, QTreeWidgetItem*)> add = [&add](TCaComponent* AComp, QTreeWidgetItem* AItem) {
        for (int i = 0; i < AComp->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(AComp->GetItem(i)))
                add(sub, new QTreeWidgetItem(AItem, {sub->GetName()}));
    };
    // A component without children gets no root node: the tree is hidden and the width is 700
    // instead of 900.
    const bool hasChildren = comp->Count() > 0;
    if (hasChildren) {
        auto* root = new QTreeWidgetItem(FTree, {comp->GetName()});
        add(comp, root);
        FTree->expandAll();
    }
    FTree->setVisible(hasChildren);
    resize(hasChildren ? 900 : 700, 480);
    return true;
}
