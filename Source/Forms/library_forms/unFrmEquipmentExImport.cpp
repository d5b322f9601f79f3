/*
 * Turns the template exchange dialog it derives from into one for main equipment, with its own
 * titles, template folder and filter on component sets.
 */
#include "Forms/library_forms/unFrmEquipmentExImport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/foundation/unCaConsts.h"
#include <QListWidget>
#include <QTreeWidget>

TfrmEquipmentExImport::TfrmEquipmentExImport(QWidget* AParent) : TFrmExImport(AParent, true)
{
    setObjectName(QStringLiteral("TfrmEquipmentExImport"));
    setWindowTitle(QStringLiteral("主要设备导入导出"));
    ctPrjCompSet->setHeaderLabel(QStringLiteral("本工程主要设备"));
    // The landed template list has no column header to take "主要设备模板"; its tool tip names it.
    lv1->setToolTip(QStringLiteral("主要设备模板"));
    FormCreate();
    // Answers through CanBind whether the set is main equipment; for an object of another type
    // CanBind keeps the caller's value.
    FBeforeAddComponentSetToTree = [](TObject* ASender, bool& CanBind) {
        if (auto* set = dynamic_cast<TCaComponentSet*>(ASender))
            CanBind = set->GetIsMainEquipment();
    };
}

QString TfrmEquipmentExImport::GetDefaultSaveFolder() const { return CaConsts::MainEquipmentDir; }
