#include "Forms/library_forms/unFrmSelCompSetView.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/library_forms/unClassTree.h"
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>


TfrmSelCompSetView::TfrmSelCompSetView(QWidget* AParent)
    : QWidget(AParent), cbbSpec(new QComboBox(this)), edtSearch(new QLineEdit(this)), tvStore(new QTreeWidget(this)),
      lvCompSet(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cbbSpec);
    layout->addWidget(edtSearch);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(tvStore);
    split->addWidget(lvCompSet);
    layout->addWidget(split, 1);
    tvStore->setHeaderHidden(true);
    edtSearch->setPlaceholderText(QStringLiteral("搜索"));
    connect(cbbSpec, &QComboBox::currentTextChanged, this, [this] {
        BuildTree();
        RefreshCompSetListView();
    });
    connect(edtSearch, &QLineEdit::textChanged, this, [this] {
        BuildTree();
        RefreshCompSetListView();
    });
    connect(tvStore, &QTreeWidget::currentItemChanged, this, [this] { RefreshCompSetListView(); });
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
    const QString search = edtSearch->text().trimmed();
    if (!search.isEmpty() && !UpperCaseAscii(ASet->GetName()).contains(UpperCaseAscii(search)))
        return false;
    return !FFilter || FFilter(ASet);
}

void TfrmSelCompSetView::InitData(TCaComponentStore* ASysStore, TCaComponentStore* AUserStore, const QString& ASpec,
                                  const QString& ACategory, const QString& ASubClass, TObject* AProject, bool AHasFilter)
{
    FSysStore = ASysStore;
    FUserStore = AUserStore;
    {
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
    }
    BuildTree();
    LocateNode(ASpec, ACategory, ASubClass);
    RefreshCompSetListView();
}

void TfrmSelCompSetView::BuildTree()
{
    const QSignalBlocker blocker(tvStore);
    tvStore->clear();
    for (TCaComponentStore* store : {FSysStore, FUserStore})
        for (int i = 0; store && i < store->Count(); ++i) {
            TCaSysComponentSet* set = store->GetSet(i);
            if (!Passes(set))
                continue;
            AddClassPath(tvStore, nullptr, set->GetCompSpec(), set->GetCompCategory(), set->GetCompSubClass());
        }
    tvStore->expandAll();
    if (tvStore->topLevelItemCount() > 0)
        tvStore->setCurrentItem(tvStore->topLevelItem(0));
}

void TfrmSelCompSetView::LocateNode(const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    if (QTreeWidgetItem* node = FindClassNode(tvStore, ASpec, ACategory, ASubClass)) {
        tvStore->setCurrentItem(node);
        return;
    }
    if (tvStore->topLevelItemCount() > 0)
        tvStore->setCurrentItem(tvStore->topLevelItem(0));
}

void TfrmSelCompSetView::RefreshCompSetListView()
{
    lvCompSet->clear();
    const QTreeWidgetItem* node = tvStore->currentItem();
    for (TCaComponentStore* store : {FSysStore, FUserStore})
        for (int i = 0; store && i < store->Count(); ++i) {
            TCaSysComponentSet* set = store->GetSet(i);
            if (!Passes(set) || !ClassNodeHolds(node, set->GetCompSpec(), set->GetCompCategory(), set->GetCompSubClass()))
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
