#pragma once
// "选择管道材质": a pipe material and one of its standard sizes (nominal diameter, outer
// diameter, wall thickness, inner diameter) from the hardware handbook.
#include "Forms/component_forms/unFrmSelMaterialBase.h"

class TfrmSelPipeMaterial : public TfrmSelMaterialBase {
    Q_OBJECT
public:
    explicit TfrmSelPipeMaterial(QWidget* AOwner = nullptr);

    // Selects the material when it is listed and makes the first size whose nominal diameter
    // lies within 0.001 of the diameter current (else the first size).
    void InitPos(const QString& APipeMaterial, double APipeDiameter);

    QString GetSelPipeMaterial() const { return SelectedMaterial(); }
    QString SelPipeMaterial() const { return GetSelPipeMaterial(); }
    QString SelPipeDiameter() const { return FSelPipeDiameter; }
    QString GetSelPipeBH() const { return FSelDuctBH; }
    QString SelPipeBH() const { return GetSelPipeBH(); }
    QString GetSelPipeWJ() const { return FSelDuctWJ; }
    QString SelPipeWJ() const { return GetSelPipeWJ(); }
    QString GetSelPipeNJ() const { return FSelDuctNJ; }
    QString SelPipeNJ() const { return GetSelPipeNJ(); }

protected:
    void DoPick() override;
    void showEvent(QShowEvent* AEvent) override;

private:
    QString FSelDuctBH;
    QString FSelDuctWJ;
    QString FSelDuctNJ;
    QString FSelPipeDiameter;
};
