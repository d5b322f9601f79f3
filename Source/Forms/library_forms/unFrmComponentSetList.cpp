/*
 * Builds the panel's list of component sets and makes a clicked row the project's current set.
 * InitData stores the project and adds a row per set, in the order of the project's list. The
 * click handler turns the row number back into a set, so rows and sets must keep the same order.
 */
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QListWidget>
#include <QVBoxLayout>

TfrmComponentSet::TfrmComponentSet(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("TfrmComponentSet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FSetList = new QListWidget(this);
    FSetList->setObjectName(QStringLiteral("lvCompSet"));
    layout->addWidget(FSetList);
    connect(FSetList, &QListWidget::itemClicked, this, [this](QListWidgetItem* AItem) {
        auto* sets = FProject ? dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList()) : nullptr;
        const int row = FSetList->row(AItem);
        // The widget holds names alone, so the row is checked against the project's present count:
        // with 3 sets left, row 3 is ignored.
        if (!sets || row < 0 || row >= sets->Count())
            return;
        sets->SetCurrentCompSet(sets->GetSet(row));
        SetCurCompSet(sets->GetSet(row));
    });
}

void TfrmComponentSet::InitData(TCaProject* AProject)
{
    SetProject(AProject);
    FSetList->clear();
    auto* sets = AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
    if (!sets)
        return;
    for (int i = 0; i < sets->Count(); ++i)
        FSetList->addItem(sets->GetSet(i)->GetName());
}

void TfrmComponentSet::Clear()
{
    FSetList->clear();
    SetProject(nullptr);
    SetCurCompSet(nullptr);
}
