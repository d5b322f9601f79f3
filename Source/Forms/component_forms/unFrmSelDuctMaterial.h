#pragma once
// "选择风管材质和壁厚": a duct material and its wall thickness from the hardware handbook.
#include "Forms/component_forms/unFrmSelMaterialBase.h"

class TfrmSelDuctMaterial : public TfrmSelMaterialBase {
    Q_OBJECT
public:
    explicit TfrmSelDuctMaterial(QWidget* AOwner = nullptr);

    QString SelDuctMaterial() const { return SelectedMaterial(); }
    QString GetSelDuctBH() const { return FSelDuctBH; }
    QString SelDuctBH() const { return GetSelDuctBH(); }
    // Every wall thickness of the picked material, ascending.
    const QStringList& DuctBHLst() const { return FDuctBHLst; }

protected:
    void DoPick() override;

private:
    QStringList FDuctBHLst;
    QString FSelDuctBH;
};
