#pragma once
// "主要设备导入导出": the component-class template exchange narrowed to main equipment, with its
// own template folder and folder history.
#include "Forms/library_forms/unFrmExImport.h"

class TfrmEquipmentExImport : public TFrmExImport {
    Q_OBJECT
public:
    explicit TfrmEquipmentExImport(QWidget* AParent = nullptr);
    QString GetSavePathKey() const override { return QStringLiteral("MAINCOMPTEMPSAVEPATH"); }
    QString GetDefaultSaveFolder() const override;
};
