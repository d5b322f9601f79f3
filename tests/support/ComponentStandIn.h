#pragma once
// Neutral answers to everything a component offers its parameters and shapes, for the test
// components to override what a test looks at.
#include "BusiModel/geometry/unCaShapeComponentIntf.h"

class TComponentStandIn : public ICaComponent {
public:
    double GetFloorHeight() override { return 0; }
    void CompSummaryParamChanged() override { }
    void NotifyHostCompDuctChange() override { }
    void NotifyCompDuctChange() override { }
    void NotifyShadowShapeCenterOffSet(double, double) override { }
    void NotifyShadowShapeMasterShapeMove(double, double) override { }
    void NotifyShadowShapeRotateSelf(double, double, double) override { }
    void NotifyShadowShapeMasterShapeRotateVer(double) override { }
    void NotifyShadowShapeMasterShapeRotateHor(double) override { }
    void NotifyShadowShapeRefreshPointList() override { }

    TColor GetDigitizerColor() const override { return 0; }
    QString GetDigitizerName() const override { return QString(); }
    bool GetVisible() const override { return true; }
    void SetVisible(bool) override { }
    bool IsParasitic() const override { return false; }
    QString GetDigitizerShapeClassName() const override { return QString(); }
    QString GetQtyCalcExprInLine() override { return QString(); }
    QString GetLabelText() override { return QString(); }
    bool HasSameOwnerComponentSet(TObject*) const override { return false; }
    qint32 GetStartPointIndex() const override { return -1; }
    void SetStartPointIndex(qint32) override { }

    void AddBluePrintIDPath(const QString&) override { }
    void ResetLocation() override { }
    void MoveToListLast() override { }
    void NotifyPointListChanged(TObject*, double, double, TOperator) override { }
    void DeleteNoteShape() override { }
    TObject* GetShadowShapeTemplet() const override { return nullptr; }
    void SetShadowShapeTemplet(TObject*) override { }
    TObject* CreateShadowSectionShape() override { return nullptr; }
    qint32 GetShadowCount() const override { return 0; }
    void ClearShadowShapeList() override { }
    TObject* GetFirstSectionDigitizerShape() override { return nullptr; }
    void UpdateCompRegionShapeList() override { }
    double GetRegionCoefficientCount() override { return 1; }
    bool GetRegionShapeIsSumQty() override { return false; }

    TBitmap32* GetIconFile() override { return nullptr; }
    bool HasVerticalSubItem() override { return false; }
    qint32 VerticalSubItemCount() override { return 0; }
    TBitmap32* GetVerticalIconFile() override { return nullptr; }
    bool GetHasSpreadComp() override { return false; }
    bool CanShowSpreadComp() override { return false; }
    bool IsnonSummaryQty() override { return false; }

    QString GetCompSpec() const override { return QString(); }
    QString GetCompCategory() const override { return QString(); }
    QString GetCompSubClass() const override { return QString(); }
    ICaParamExprList* FetchParamList() override { return nullptr; }
    bool GetIsShowLineHint() override { return false; }
    qint32 GetLineNums() override { return 0; }
    bool CanShowLineNums() override { return false; }
    bool GetIsWiderLine() override { return false; }
    double GetShapeLineWidth() override { return 0; }
    bool GetIsCrossingPipe() override { return false; }
    bool GetIsSlantComp() override { return false; }
    QString GetAngleFromSlantComp() override { return QString(); }
};
