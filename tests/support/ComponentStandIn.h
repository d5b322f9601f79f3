#pragma once
// Neutral answers to everything a component offers its parameters and shapes, for the test
// components to override what a test looks at.
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"

class TComponentStandIn : public ICaComponent {
public:
    void NotifyShadowShapeCenterOffSet(double, double) override { }
    void NotifyShadowShapeMasterShapeMove(double, double) override { }
    void NotifyShadowShapeRotateSelf(double, double, double) override { }
    void NotifyShadowShapeMasterShapeRotateVer(double) override { }
    void NotifyShadowShapeMasterShapeRotateHor(double) override { }
    void NotifyShadowShapeRefreshPointList() override { }

    TColor GetDigitizerColor() const override { return 0; }
    QString GetDigitizerName() const override { return QString(); }
    // The item's own identifier and name when the test component is an item.
    QString GetID() const override
    {
        auto* item = dynamic_cast<const TCaBaseItem*>(this);
        return item ? item->GetID() : QString();
    }
    TDigitizerType GetDigitizerType() const override { return tdtUnDefine; }
    bool GetVisible() const override { return true; }
    void SetVisible(bool) override { }
    void SetDigitizerColor(TColor) override { }
    bool IsCurrent() override { return false; }
    double GetFloorHeight() override { return 0; }
    TBitmap32* GetIconFile() override { return nullptr; }
    QString GetName() const override
    {
        auto* item = dynamic_cast<const TCaBaseItem*>(this);
        return item ? item->GetName() : QString();
    }
    bool IsCurrentCompSet() override { return false; }
    bool HasSameOwnerComponentSet(TObject*) const override { return false; }
    void CompSummaryParamChanged() override { }
    QString GetComponentInfo() override { return QString(); }
    bool HasVerticalSubItem() override { return false; }
    qint32 VerticalSubItemCount() override { return 0; }
    TBitmap32* GetPictureFile() override { return nullptr; }
    TBitmap32* GetVerticalIconFile() override { return nullptr; }
    void ClearShadowShapeList() override { }

    TObject* GetShadowShapeTemplet() const override { return nullptr; }
    qint32 GetShadowCount() const override { return 0; }
    bool GetIsParasitic() const override { return false; }
    void AddBluePrintIDPath(const QString&) override { }
    void ResetLocation() override { }
    QString GetCompSpec() const override { return QString(); }
    QString GetCompCategory() const override { return QString(); }
    QString GetCompSubClass() const override { return QString(); }
    void SetLoopVisible(bool) override { }
    ICaParamExprList* FetchParamList() override { return nullptr; }
    bool GetIsShowLineHint() override { return false; }
    bool GetHasSpreadComp() override { return false; }
    void NotifyVerticalPipeNeedChanged(const QString&, bool) override { }
    void UpdateVerSubCompParamExpr(TObject*, const QString&) override { }
    void GetShapeList(TObjectList*) override { }

    bool NotifyStdHeightChanged(const QString&) override { return true; }
    qint32 GetLineNums() override { return 0; }
    bool CanShowLineNums() override { return false; }
    void DeleteNoteShape() override { }
    void MoveToListLast() override { }
    bool IsnonSummaryQty() override { return false; }
    void NotifyHostCompDuctChange() override { }
    void NotifyCompDuctChange() override { }
    bool GetAllowShowShadowMemu() override { return false; }
    TObject* GetCompSummaryByIDPath() override { return nullptr; }
    bool GetIsWiderLine() override { return false; }
    double GetShapeLineWidth() override { return 0; }
    qint32 GetStartPointIndex() const override { return -1; }
    void SetStartPointIndex(qint32) override { }
    void NotifyRelationTerminalsNeedChanged(qint32) override { }
    void NotifyTerminateVerticalnameChange() override { }
    void NotifyTerminalsUpdateWireInfo() override { }
    void NotifyTerminalsDel() override { }
    void NotifyTerminalsLoopChange(const QString&) override { }
    bool GetIsCrossingPipe() override { return false; }
    void UpdateCompSummary(bool, bool) override { }
    void NotifySetIsOverHeight() override { }
    void NotifyPointListChanged(TObject*, double, double, TOperator) override { }
    bool GetIsSlantComp() override { return false; }
    QString GetAngleFromSlantComp() override { return QString(); }
    bool CanShowSpreadComp() override { return false; }
    QString GetFirstBluePrintIDPath() override { return QString(); }

    QString GetDigitizerShapeClassName() const override { return QString(); }
    QString GetQtyCalcExprInLine() override { return QString(); }
    QString GetLabelText() override { return QString(); }
    void SetShadowShapeTemplet(TObject*) override { }
    TObject* CreateShadowSectionShape() override { return nullptr; }
    void UpdateCompRegionShapeList() override { }
    double GetRegionCoefficientCount() override { return 1; }
    bool GetRegionShapeIsSumQty() override { return false; }
    TObject* GetFirstSectionDigitizerShape() override { return nullptr; }
};
