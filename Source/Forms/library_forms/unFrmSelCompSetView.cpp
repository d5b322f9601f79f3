#include "Forms/library_forms/unFrmSelCompSetView.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/project/unCaProject.h"
#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>

TfrmSelCompSetView::TfrmSelCompSetView(QWidget* AParent)
    : QWidget(AParent), cbbSpec(new QComboBox(this)), lvCompSet(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cbbSpec);
    layout->addWidget(lvCompSet, 1);
    connect(cbbSpec, &QComboBox::currentTextChanged, this, [this] { RefreshCompSetListView(); });
    connect(lvCompSet, &QListWidget::itemClicked, this, [this](QListWidgetItem* AItem) {
        FLastClicked = reinterpret_cast<TCaSysComponentSet*>(AItem->data(Qt::UserRole).value<quintptr>());
    });
    connect(lvCompSet, &QListWidget::itemDoubleClicked, this, [this] { emit CompSetDoubleClicked(); });
}

void TfrmSelCompSetView::SetFilter(TCaComponentStore* ASysStore, TCaComponentStore* AUserStore, bool IsDtLines,
                                   TSysCompSetFilter AFilter)
{
    FSysStore = ASysStore;
    FUserStore = AUserStore;
    FIsDtLines = IsDtLines;
    FFilter = std::move(AFilter);
}

bool TfrmSelCompSetView::Passes(const TCaSysComponentSet* ASet) const
{
    if (!ASet)
        return false;
    if (FIsDtLines ? !ASet->IsIncludeDigitizerType(tdtLines) : !ASet->IsAllDigitizerType(tdtPoint))
        return false;
    const QString spec = cbbSpec->currentText();
    if (!spec.isEmpty() && spec != QStringLiteral("全部专业") && ASet->GetCompSpec() != spec)
        return false;
    return !FFilter || FFilter(ASet);
}

void TfrmSelCompSetView::InitData(TCaComponentStore* ASysStore, TCaComponentStore* AUserStore, const QString& ASpec,
                                  TObject* AProject, bool AHasFilter)
{
    FSysStore = ASysStore;
    FUserStore = AUserStore;
    const QSignalBlocker blocker(cbbSpec);
    cbbSpec->clear();
    QStringList specs{QStringLiteral("全部专业"), QStringLiteral("电气"), QStringLiteral("弱电"), QStringLiteral("消防"),
                      QStringLiteral("给排水"), QStringLiteral("通风空调")};
    for (TCaComponentStore* store : {ASysStore, AUserStore})
        for (int i = 0; store && i < store->Count(); ++i)
            if (TCaSysComponentSet* set = store->GetSet(i); set && !specs.contains(set->GetCompSpec()))
                specs << set->GetCompSpec();
    cbbSpec->addItems(specs);
    QString chosen = ASpec;
    if (chosen.isEmpty() && AHasFilter)
        if (auto* project = dynamic_cast<TCaProject*>(AProject))
            chosen = project->GetCurPrjSpec();
    cbbSpec->setCurrentIndex(qMax(0, specs.indexOf(chosen)));
    RefreshCompSetListView();
}

void TfrmSelCompSetView::RefreshCompSetListView()
{
    lvCompSet->clear();
    for (TCaComponentStore* store : {FSysStore, FUserStore})
        for (int i = 0; store && i < store->Count(); ++i) {
            TCaSysComponentSet* set = store->GetSet(i);
            if (!Passes(set))
                continue;
            auto* item = new QListWidgetItem(store == FUserStore ? set->GetName() + QStringLiteral("[自定义]") : set->GetName(), lvCompSet);
            item->setData(Qt::UserRole, QVariant::fromValue(quintptr(set)));
        }
}

TCaSysComponentSet* TfrmSelCompSetView::GetSelectCompSet() const
{
    if (QListWidgetItem* item = lvCompSet->currentItem())
        return reinterpret_cast<TCaSysComponentSet*>(item->data(Qt::UserRole).value<quintptr>());
    return FLastClicked;
}
