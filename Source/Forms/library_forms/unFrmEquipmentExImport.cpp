#include "Forms/library_forms/unFrmEquipmentExImport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/foundation/unCaConsts.h"
#include <QTreeWidget>

TfrmEquipmentExImport::TfrmEquipmentExImport(QWidget* AParent) : TFrmExImport(AParent, true)
{
    setObjectName(QStringLiteral("TfrmEquipmentExImport"));
    setWindowTitle(QStringLiteral("主要设备导入导出"));
    ctPrjCompSet->setHeaderLabel(QStringLiteral("本工程主要设备"));
    ctSysTemplate->setHeaderLabel(QStringLiteral("主要设备模板"));
    ctSysTemplate->setColumnWidth(0, 455);
    FormCreate();
    FBeforeAddComponentSetToTree = [](TObject* ASender, bool& CanBind) {
        if (auto* set = dynamic_cast<TCaComponentSet*>(ASender))
            CanBind = set->GetIsMainEquipment();
    };
}

QString TfrmEquipmentExImport::GetDefaultSaveFolder() const { return CaConsts::MainEquipmentDir; }
