#include "BusiModel/systems/ui/unFrmPrjSelCompSetFrame.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum : int { RoleSpec = Qt::UserRole, RoleCategory, RoleSubClass, RoleLevel, RoleSet };

bool ContainsText(const QString& AText, const QString& ASearch)
{
    return UpperCaseAscii(AText).contains(UpperCaseAscii(ASearch));
}

QTreeWidgetItem* ChildNamed(QTreeWidgetItem* AParent, const QString& AName)
{
    for (int i = 0; i < AParent->childCount(); ++i)
        if (AParent->child(i)->text(0) == AName)
            return AParent->child(i);
    return nullptr;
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
    FillList();
}

bool TfrmPrjSelCompSetFrame::Passes(const TCaComponentSet* ASet) const
{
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
    return FSearchStr.isEmpty() || ContainsText(ASet->GetCompSpec(), FSearchStr) || ContainsText(ASet->GetCompCategory(), FSearchStr)
        || ContainsText(ASet->GetCompSubClass(), FSearchStr) || ContainsText(ASet->GetName(), FSearchStr);
}

void TfrmPrjSelCompSetFrame::BuildTree()
{
    ++FTreeBuilds;
    const QSignalBlocker blocker(tvSpecType);
    tvSpecType->clear();
    auto* root = new QTreeWidgetItem(tvSpecType, {QStringLiteral("当前工程")});
    root->setData(0, RoleLevel, 0);
    auto* sets = Fproject ? dynamic_cast<TCaComponentSetList*>(Fproject->GetComponentSetList()) : nullptr;
    for (int i = 0; sets && i < sets->Count(); ++i) {
        const TCaComponentSet* set = sets->GetSet(i);
        if (!Passes(set))
            continue;
        const QString texts[] = {set->GetCompSpec(), set->GetCompCategory(), set->GetCompSubClass()};
        QTreeWidgetItem* parent = root;
        for (int level = 0; level < 3 && !texts[level].isEmpty(); ++level) {
            QTreeWidgetItem* node = ChildNamed(parent, texts[level]);
            if (!node) {
                node = new QTreeWidgetItem(parent, {texts[level]});
                node->setData(0, RoleLevel, level + 1);
                node->setData(0, RoleSpec, texts[0]);
                node->setData(0, RoleCategory, level >= 1 ? texts[1] : QString());
                node->setData(0, RoleSubClass, level >= 2 ? texts[2] : QString());
            }
            parent = node;
        }
    }
    tvSpecType->expandAll();
    tvSpecType->setCurrentItem(root);
}

void TfrmPrjSelCompSetFrame::LocateNode(const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    if (ASpec.isEmpty())
        return;
    for (QTreeWidgetItemIterator it(tvSpecType); *it; ++it)
        if ((*it)->data(0, RoleLevel).toInt() > 0 && (*it)->data(0, RoleSpec).toString() == ASpec
            && (*it)->data(0, RoleCategory).toString() == ACategory && (*it)->data(0, RoleSubClass).toString() == ASubClass) {
            tvSpecType->setCurrentItem(*it);
            return;
        }
}

void TfrmPrjSelCompSetFrame::FillList()
{
    lvCompSet->clear();
    QTreeWidgetItem* node = tvSpecType->currentItem();
    auto* sets = Fproject ? dynamic_cast<TCaComponentSetList*>(Fproject->GetComponentSetList()) : nullptr;
    if (!node || !sets)
        return;
    const int level = node->data(0, RoleLevel).toInt();
    for (int i = 0; i < sets->Count(); ++i) {
        TCaComponentSet* set = sets->GetSet(i);
        if (!Passes(set))
            continue;
        if (level >= 1 && set->GetCompSpec() != node->data(0, RoleSpec).toString())
            continue;
        if (level >= 2 && set->GetCompCategory() != node->data(0, RoleCategory).toString())
            continue;
        if (level >= 3 && set->GetCompSubClass() != node->data(0, RoleSubClass).toString())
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
    if (SameText(Value, FSearchStr))
        return;
    FSearchStr = Value;
    BuildTree();
    if (QTreeWidgetItem* first = tvSpecType->topLevelItem(0))
        tvSpecType->setCurrentItem(first);
    FillList();
}
