#include "Forms/library_forms/unFrmSysCompSetView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString OtherText = QStringLiteral("其它");

// The classification of the last pick, shared by every frame of the run.
struct TSysCompSetFilter {
    QString Spec;
    QString Category;
    QString SubClass;
};

TSysCompSetFilter& RememberedFilter()
{
    static TSysCompSetFilter filter;
    return filter;
}

// Fills the list and selects its first item, or the second when the first is "其它" and
// another follows.
void FillAndSelect(QComboBox* ABox, const QStringList& AItems)
{
    const QSignalBlocker block(ABox);
    ABox->clear();
    ABox->addItems(AItems);
    if (AItems.isEmpty())
        return;
    ABox->setCurrentIndex(AItems.first() == OtherText && AItems.size() >= 2 ? 1 : 0);
}

// Selects the item AText; false, the selection kept, when the list has no such item.
bool SelectItem(QComboBox* ABox, const QString& AText)
{
    if (AText.isEmpty())
        return false;
    const int index = ABox->findText(AText, Qt::MatchExactly);
    if (index < 0)
        return false;
    const QSignalBlocker block(ABox);
    ABox->setCurrentIndex(index);
    return true;
}

QString OrOther(const QString& AText)
{
    const QString text = AText.trimmed();
    return text.isEmpty() ? OtherText : text;
}

} // namespace

void ClearSysCompSetFilter() { RememberedFilter() = TSysCompSetFilter(); }

TfrmSysCompSetView::TfrmSysCompSetView(QWidget* AParent)
    : QWidget(AParent), cbbSpec(new QComboBox(this)), cbbCategory(new QComboBox(this)), cbbSubClass(new QComboBox(this)),
      lbComponent(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmSysCompSetView"));
    cbbSpec->setObjectName(QStringLiteral("cbbSpec"));
    cbbCategory->setObjectName(QStringLiteral("cbbCategory"));
    cbbSubClass->setObjectName(QStringLiteral("cbbSubClass"));
    lbComponent->setObjectName(QStringLiteral("lbComponent"));
    for (QComboBox* box : {cbbSpec, cbbCategory, cbbSubClass}) {
        box->setEditable(false);
        box->setMaxVisibleItems(20);
    }
    lbComponent->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("专业"), cbbSpec);
    boxes->addRow(QStringLiteral("大类"), cbbCategory);
    boxes->addRow(QStringLiteral("小类"), cbbSubClass);
    layout->addLayout(boxes);
    layout->addWidget(lbComponent, 1);
    connect(cbbSpec, &QComboBox::currentIndexChanged, this, [this] { FillCategory(); });
    connect(cbbCategory, &QComboBox::currentIndexChanged, this, [this] { FillSubClass(); });
    connect(cbbSubClass, &QComboBox::currentIndexChanged, this, [this] { FillCompSet(); });
}

TfrmSysCompSetView::~TfrmSysCompSetView() = default;

int TfrmSysCompSetView::InitData(TCaProject* AProject, bool AFromSystem, bool ANeedFilter, TDigitizerType ADigitizerType)
{
    FFromSystem = AFromSystem;
    FNeedFilter = ANeedFilter;
    FDigitizerType = ADigitizerType;
    if (RememberedFilter().Spec.isEmpty() && AProject)
        RememberedFilter().Spec = AProject->GetCurPrjSpec();
    if (FFromSystem) {
        FProject = nullptr;
        TCaComponentStore* store = CurSysCompStore();
        FCompBusiType = store ? store->GetCompTypeList() : nullptr;
    } else {
        FProject = AProject;
        if (AProject)
            FCompBusiType = dynamic_cast<TCaCompBusiType*>(AProject->GetCompTypeList());
    }
    FillSpec();
    return 1;
}

void TfrmSysCompSetView::FillSpec()
{
    QStringList specs;
    if (FCompBusiType)
        FCompBusiType->GetCompSpecList(specs);
    FillAndSelect(cbbSpec, specs);
    FillCategory();
    RestoreFilter();
}

void TfrmSysCompSetView::FillCategory()
{
    if (!FCompBusiType)
        return;
    QStringList categories;
    FCompBusiType->GetCompCategoryList(cbbSpec->currentText().trimmed(), categories);
    FillAndSelect(cbbCategory, categories);
    FillSubClass();
}

void TfrmSysCompSetView::FillSubClass()
{
    QStringList subClasses;
    if (FCompBusiType)
        FCompBusiType->GetCompSubClassList(cbbSpec->currentText().trimmed(), cbbCategory->currentText().trimmed(), subClasses);
    FillAndSelect(cbbSubClass, subClasses);
    FillCompSet();
}

void TfrmSysCompSetView::OfferSet(TObject* ASet, const QString& AName, const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                                  bool AHasDigitizerType)
{
    if (!SameText(OrOther(ASpec), cbbSpec->currentText().trimmed())
        || !SameText(OrOther(ACategory), cbbCategory->currentText().trimmed())
        || !SameText(OrOther(ASubClass), cbbSubClass->currentText().trimmed()))
        return;
    if (FNeedFilter && !AHasDigitizerType)
        return;
    auto* row = new QListWidgetItem(AName, lbComponent);
    row->setSizeHint(QSize(0, 18));
    FRowSets.push_back(ASet);
}

void TfrmSysCompSetView::FillCompSet()
{
    if (FFromSystem) {
        lbComponent->clear();
        FRowSets.clear();
        TCaComponentStore* store = CurSysCompStore();
        for (int i = 0; store && i < store->Count(); ++i)
            if (TCaSysComponentSet* set = store->GetSet(i))
                OfferSet(set, set->GetName(), set->GetCompSpec(), set->GetCompCategory(), set->GetCompSubClass(),
                         set->IsIncludeDigitizerType(FDigitizerType));
        return;
    }
    if (!FProject)
        return;
    lbComponent->clear();
    FRowSets.clear();
    auto* sets = dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList());
    for (int i = 0; sets && i < sets->Count(); ++i)
        if (TCaComponentSet* set = sets->GetSet(i))
            OfferSet(set, set->GetName(), set->GetCompSpec(), set->GetCompCategory(), set->GetCompSubClass(),
                     set->IsIncludeDigitizerType(FDigitizerType));
}

void TfrmSysCompSetView::RestoreFilter()
{
    const TSysCompSetFilter& filter = RememberedFilter();
    if (SelectItem(cbbSpec, filter.Spec))
        FillCategory();
    if (SelectItem(cbbCategory, filter.Category))
        FillSubClass();
    if (SelectItem(cbbSubClass, filter.SubClass))
        FillCompSet();
}

TObject* TfrmSysCompSetView::GetSelectCompSet() const
{
    QListWidgetItem* row = lbComponent->currentItem();
    const int index = row && row->isSelected() ? lbComponent->row(row) : -1;
    if (index < 0 || index >= int(FRowSets.size()))
        return nullptr;
    RememberedFilter() = {cbbSpec->currentText(), cbbCategory->currentText(), cbbSubClass->currentText()};
    return FRowSets[std::size_t(index)];
}
