#pragma once
// The project component: one drawn or recognised run, device, area or note of a project with
// its sub-components, its parts on the blueprints (section shapes), its quantity lines and its
// links to the blueprints it lies on, the loop, the component set and the summary line.
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <QStringList>
#include <atomic>
#include <memory>

class TCaSectionShapeList;
class TCaSectionShape;
class TCaShadowSectionShapeList;


class TCaComponent : public TCaBasePrjComp, public ICaComponent, public ICaPrjComponent {
    Q_GADGET
    CA_CLASS(TCaComponent, TCaBasePrjComp)
    Q_PROPERTY(bool IsMainEquipment READ GetIsMainEquipment WRITE SetIsMainEquipment)
    Q_PROPERTY(bool IsPrjBondVal READ GetIsPrjBondVal WRITE SetIsPrjBondVal)
    Q_PROPERTY(QString AxisDir READ GetAxisDir WRITE SetAxisDir)
    Q_PROPERTY(QString TieInType READ GetTieInType WRITE SetTieInType)
    Q_PROPERTY(QString DigitizerShapeClassName READ GetDigitizerShapeClassName)
    Q_PROPERTY(qint32 PointCount READ GetPointCount)
    Q_PROPERTY(qint32 SegmentCount READ GetSegmentCount)
    Q_PROPERTY(double LinearTotal READ GetLinearTotal)
    Q_PROPERTY(double Area READ GetArea)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(bool IsRelatePipeComp READ GetIsRelatePipeComp)
    Q_PROPERTY(QString BluePrintNameStr READ GetBluePrintNameStr)
    Q_PROPERTY(qint32 ShadowCount READ GetShadowCount)
    Q_PROPERTY(bool LocationModified READ GetLocationModified WRITE SetLocationModified)
    Q_PROPERTY(qint32 CompSetSoure READ GetCompSetSoureOrd)
    Q_PROPERTY(bool ShowLineHint READ GetShowLineHint WRITE SetShowLineHint)
    Q_PROPERTY(bool ShowPointHint READ GetShowPointHint WRITE SetShowPointHint)
    Q_PROPERTY(qint32 OldSummaryIndex READ GetOldSummaryIndex WRITE SetOldSummaryIndex)
    Q_PROPERTY(double ShapeLineWidth READ GetShapeLineWidth WRITE SetShapeLineWidth)
    Q_PROPERTY(bool ShowLingXingRemark READ GetShowLingXingRemark WRITE SetShowLingXingRemark)
    Q_PROPERTY(QString CompSummaryIDPath READ GetCompSummaryIDPath WRITE SetCompSummaryIDPath)
    Q_PROPERTY(QString ComponentSetIDPath READ GetComponentSetIDPath WRITE SetComponentSetIDPath)
    Q_PROPERTY(QString TempCompIdPath READ GetTempCompIdPath WRITE SetTempCompIdPath)
    Q_PROPERTY(QString PipeCompIDPath READ GetPipeCompIDPath WRITE SetPipeCompIDPath)

public:
    TCaComponent();
    ~TCaComponent() override;

    // Hands the owned lists and the sub-components to the component and, outside loading,
    // puts it into the current loop of the project's current speciality.
    void SetOwner(TObject* AOwner) override;
    // Sub-components, and the section shapes through the section list.
    TObject* FindItemByIDPath(const QString& vIDPath) override;

    // --- The project, cached on first use -------------------------------------------------------
    ICaProject* GetProjectIntf();
    ICaIDItem* GetFindIntf();
    // The nearest owner that is a component list; none when there is none.
    TObject* GetComponentList();
    // Empty without the project.
    QString GetPrjFileVer();

    // --- Owned lists --------------------------------------------------------------------------
    TCaSectionShapeList* GetSectionShapeList() const { return FSectionShapeList.get(); }
    // The quantity lines, made by class name; none while the summaries are not registered.
    TCaBaseItem* GetCompQtyStatList() const { return FCompQtyStatList.get(); }
    TCaStorageOper* GetStorageOper() const { return FStorageOper.get(); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }
    QStringList& GetSpanCompIDPathList() { return FSpanCompIDPathList; }
    QStringList& GetRegionShapeIDPathList() { return FRegionShapeIDPathList; }
    // Sorted, each path once.
    const QStringList& GetVerticalSubCompList() const { return FVerticalSubCompList; }
    const QStringList& GetRelationTerminalsLst() const { return FRelationTerminalsLst; }
    void AddVerticalSubComp(const QString& AIDPath) { AddSortedOnce(FVerticalSubCompList, AIDPath); }
    void AddRelationTerminal(const QString& AIDPath) { AddSortedOnce(FRelationTerminalsLst, AIDPath); }
    bool GetIsRelatePipeComp() const { return !FVerticalSubCompList.isEmpty(); }

    // --- Totals of the section shapes -----------------------------------------------------------
    qint32 GetPointCount() const;
    qint32 GetSegmentCount() const;
    double GetLinearTotal() const;
    double GetArea() const;

    // --- Blueprints -----------------------------------------------------------------------------
    void AddBluePrintIDPath(const QString& AIDPath) override;
    void RemoveBluePrintIDPath(const QString& AIDPath);
    // The root component's list: sub-components share the blueprints of their root.
    const QStringList& GetBluePrintIDPathList() const;
    QString GetFirstBluePrintIDPath() override;
    // The names of those blueprints run together; empty without root or project.
    QString GetBluePrintNameStr();
    // Appends this component and then each sub-component (depth first) that lies on AIDPath.
    void CheckInBluePrint(const QString& AIDPath, QList<TObject*>& AComponentList);
    // Blueprints merged: the old path is dropped and the new one kept for ReplaceBluePrintIDPath.
    void SaveMergeBluePrintIDPath(const QString& AOldIdPath, const QString& ANewIDPath);
    void ReplaceBluePrintIDPath();
    void GetBPIDPathLstAllNameLoopLst(const QStringList* ABPIdPathLst, QStringList* NameLst, QStringList* LoopLst);
    void GetLoopLstNameLst(const QStringList& ALoopLst, QStringList& NameLst);
    void GetPrjLoopLstNameLst(QStringList& ALoopLst, QStringList& ANameLst);

    // --- Loop -----------------------------------------------------------------------------------
    // With the loop list of the project's current speciality: its current loop takes the
    // component, which takes the loop's ID path; a hidden loop is shown.
    void JoinCurrentLoop();

    // --- Kind -----------------------------------------------------------------------------------
    // Cached: read from "数字化类型" while undefined.
    TDigitizerType GetDigitizerType() const override;
    void SetDigitizerType(TDigitizerType Value) override;
    QString GetDigitizerShapeClassName() const override;

    // --- Plain fields ---------------------------------------------------------------------------
    bool GetIsMainEquipment() const { return FIsMainEquipment; }
    void SetIsMainEquipment(bool Value) { FIsMainEquipment = Value; }
    bool GetIsPrjBondVal() const { return FIsPrjBondVal; }
    void SetIsPrjBondVal(bool Value) { FIsPrjBondVal = Value; }
    QString GetAxisDir() const { return FAxisDir; }
    void SetAxisDir(const QString&) { }
    QString GetTieInType() const { return FTieInType; }
    void SetTieInType(const QString& Value) { FTieInType = Value; }
    bool GetLocationModified() const { return FLocationModified; }
    void SetLocationModified(bool Value) { FLocationModified = Value; }
    TCompSetSoure GetCompSetSoure() const { return ctProject; }
    bool GetShowLineHint() const { return FShowLineHint; }
    void SetShowLineHint(bool Value) { FShowLineHint = Value; }
    bool GetShowPointHint() const { return FShowPointHint; }
    void SetShowPointHint(bool Value) { FShowPointHint = Value; }
    qint32 GetOldSummaryIndex() const { return FOldSummaryIndex; }
    void SetOldSummaryIndex(qint32 Value) { FOldSummaryIndex = Value; }
    // A duct's band width: the shape lists measure its extent again.
    void SetShapeLineWidth(double Value) override;
    bool GetShowLingXingRemark() const { return FShowLingXRemark; }
    void SetShowLingXingRemark(bool Value) { FShowLingXRemark = Value; }
    QString GetCompSummaryIDPath() const override { return FCompSummaryIDPath; }
    void SetCompSummaryIDPath(const QString& Value) override { FCompSummaryIDPath = Value; }
    QString GetComponentSetIDPath() const override { return FComponentSetIDPath; }
    void SetComponentSetIDPath(const QString& Value) override { FComponentSetIDPath = Value; }
    QString GetTempCompIdPath() const { return FTempCompIdPath; }
    void SetTempCompIdPath(const QString& Value) { FTempCompIdPath = Value; }
    QString GetPipeCompIDPath() const { return FPipeCompIDPath; }
    void SetPipeCompIDPath(const QString& Value) { FPipeCompIDPath = Value; }
    bool GetIsShadowMasterComp() const { return FIsShadowMasterComp; }
    bool GetIsVerSubComp() const { return FIsVerSubComp; }
    void SetIsVerSubComp(bool Value) { FIsVerSubComp = Value; }
    // The key that files the component into its summary line with components of its name.
    QString GetSummaryUniqueKey() const { return FSummaryUniqueKey; }
    void SetSummaryUniqueKey(const QString& Value) { FSummaryUniqueKey = Value; }
    bool GetIsParamListSetted() const { return FIsParamListSetted; }
    void SetIsParamListSetted(bool Value) { FIsParamListSetted = Value; }

    // --- ICaComponent -------------------------------------------------------------------------
    // Those that the component's later parts (calculation, kinds, relations, quantities)
    // fill give neutral answers until then.
    TColor GetDigitizerColor() const override { return TCaBasePrjComp::GetDigitizerColor(); }
    QString GetDigitizerName() const override;
    QString GetID() const override { return TCaBasePrjComp::GetID(); }
    bool GetVisible() const override { return FVisible; }
    void SetVisible(bool Value) override { FVisible = Value; }
    void SetDigitizerColor(TColor Value) override { TCaBasePrjComp::SetDigitizerColor(Value); }
    bool IsCurrent() override;
    double GetFloorHeight() override { return 0; }
    TBitmap32* GetIconFile() override;
    QString GetName() const override { return TCaBasePrjComp::GetName(); }
    bool IsCurrentCompSet() override { return false; }
    bool HasSameOwnerComponentSet(TObject*) const override { return false; }
    void CompSummaryParamChanged() override { }
    QString GetComponentInfo() override { return QString(); }
    bool HasVerticalSubItem() override { return false; }
    qint32 VerticalSubItemCount() override { return 0; }
    TBitmap32* GetPictureFile() override;
    TBitmap32* GetVerticalIconFile() override { return nullptr; }

    bool GetIsParasitic() const override { return TCaBasePrjComp::GetIsParasitic(); }
    void ResetLocation() override { }
    void SetLoopVisible(bool Value) override;
    ICaParamExprList* FetchParamList() override;
    bool GetIsShowLineHint() override { return FShowLineHint; }
    bool GetHasSpreadComp() override { return false; }
    void NotifyVerticalPipeNeedChanged(const QString&, bool) override { }
    void UpdateVerSubCompParamExpr(TObject*, const QString&) override { }
    void GetShapeList(TObjectList* AShapeList) override;

    bool NotifyStdHeightChanged(const QString&) override { return true; }
    qint32 GetLineNums() override { return 0; }
    bool CanShowLineNums() override { return false; }
    void DeleteNoteShape() override { }
    void MoveToListLast() override { }
    bool IsnonSummaryQty() override { return false; }
    void NotifyHostCompDuctChange() override { }
    void NotifyCompDuctChange() override { }
    bool GetAllowShowShadowMemu() override { return false; }
    TObject* GetCompSummaryByIDPath() override;
    bool GetIsWiderLine() override { return false; }
    double GetShapeLineWidth() override { return FShapeLineWidth; }
    qint32 GetStartPointIndex() const override { return FStartPointIndex; }
    void SetStartPointIndex(qint32 Value) override { FStartPointIndex = Value; }
    void NotifyRelationTerminalsNeedChanged(qint32) override { }
    void NotifyTerminateVerticalnameChange() override { }
    void NotifyTerminalsUpdateWireInfo() override { }
    void NotifyTerminalsDel() override { }
    void NotifyTerminalsLoopChange(const QString&) override { }
    bool GetIsCrossingPipe() override { return false; }
    void NotifySetIsOverHeight() override { }
    void NotifyPointListChanged(TObject*, double, double, TOperator) override { }
    bool GetIsSlantComp() override { return false; }
    QString GetAngleFromSlantComp() override { return QString(); }
    bool CanShowSpreadComp() override { return false; }

    QString GetQtyCalcExprInLine() override { return QString(); }
    QString GetLabelText() override { return QString(); }
    void UpdateCompRegionShapeList() override { }
    double GetRegionCoefficientCount() override { return 1; }
    bool GetRegionShapeIsSumQty() override { return false; }

    // --- Shadow sections ------------------------------------------------------------------------
    // The template's notices pass unchanged to the shadow section list.
    void NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY) override;
    void NotifyShadowShapeMasterShapeMove(double DX, double DY) override;
    void NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle) override;
    void NotifyShadowShapeMasterShapeRotateVer(double CenterY) override;
    void NotifyShadowShapeMasterShapeRotateHor(double CenterX) override;
    void NotifyShadowShapeRefreshPointList() override;
    TObject* GetShadowShapeTemplet() const override;
    // Sets the list's template and makes the component a shadow master.
    void SetShadowShapeTemplet(TObject* AShape) override;
    // A new section owned by the shadow list; makes the component a shadow master.
    TObject* CreateShadowSectionShape() override;
    // A master's shadow count; otherwise the owner component's, 0 for a root.
    qint32 GetShadowCount() const override;
    // Drops the template and deletes every shadow section, and so every shadow shape.
    void ClearShadowShapeList() override;
    TObject* GetFirstSectionDigitizerShape() override;
    TCaShadowSectionShapeList* GetShadowSectionShapeList() const { return FShadowSectionShapeList.get(); }

    // --- Copies, comparison, merging and what a component set asks of the component --------------
    // Each copy keeps the sub-components made from root templates and rebuilds the others from
    // the source; a source of another class changes nothing.
    void Assign(const TObject* Src) override;
    // Neither section shapes, shadow shapes nor quantity lines.
    void AssignWithoutSectionShape(const TObject* Src);
    void AssignTemplateComponent(TObject* ATemplate) override;
    // Quantity lines, section shapes, parameters, blueprints, and copies of the sub-components.
    void MergeProperties(const TObject* Src);
    // Copies of the source's sub-components made from root templates.
    void RestoreRootTempSubItem(const TObject* Src);
    bool Equals(const TObject* Item) const override;
    // The component itself when the names are equal, else the first sub-component that
    // matches, depth first; false and none when nothing matches.
    bool CompareComponent(TObject* ACaComponent, TObject*& SameComponent);
    void ResetCompImageLoadFileName(TObject* ACompImage, TObject* ACompSet) override;
    // A support, clamp or joint that a template brings along a run: counts by the parent's
    // length and spacing, or named after the parent's pipe.
    void InitSpreadSubItemParams(TCaComponent* AItem, const QString& ASpec, const QString& ACategory);
    // Drops "工程量" from AComp's parameters and files it again; always false.
    bool RemoveCompSummaryQty(TCaComponent* AComp);
    // The code of the only parameter of group "结果"; empty unless there is exactly one.
    QString GetSingleResultParamName() const;

    // The template component found by TempCompIdPath (kept once found); none when none.
    TCaBasePrjComp* GetTempComp() override;
    void ClearTempCompPointer() override;
    // The classification of the template component; empty without one.
    QString GetCompSpec() const override;
    QString GetCompCategory() const override;
    QString GetCompSubClass() const override;
    // Files the component (and with WithSubItem its sub-components) again in the project's
    // summary lines.
    void UpdateCompSummary(bool WithSubItem, bool CanRemoveSummary) override;
    void ClearSummaryCompRelation(bool WithSubItem, bool CanRemoveSummary) override;
    void FixupPassingBoxParam() override;
    // Sub-components take the running direction; one made from a root template sets it.
    void FixedCompDirect() override;

    // --- Registrations with the component set, template, summary line and loop -----------------
    // Undone and made again as one unit by undo (unCaComponentMemenTo.cpp).
    void AddToComponentSet(bool WithSubItem);
    void RemoveFromComponentSet(bool WithSubItem);
    void AddToTemplateComponent(bool WithSubItem);
    void RemoveFromTemplateComponent(bool WithSubItem);
    void AddToLoop(bool WithSubItem);
    void RemoveFromLoop(bool WithSubItem);
    void ClearAllRelation(bool WithSubItem, bool CanRemoveSummary);
    void BuildAllRelation(bool WithSubItem, bool CanRemoveSummary);
    friend class TCaComponentMemenTo;

private:
    // Frees the sub-components that were not made from a root template, last first.
    void ClearNonRootTempSubItems();
    // A new sub-component, owned and appended.
    TCaComponent* AppendNewSubComp();
    void MergeCompQtyStatList(const TCaComponent* Src);
    TObject* AddQuotaCopy(TObject* AQuota, TObject* AListing, TObject* AStatLine);
    void FixedCompDirect(TCaCompDirection& ADirect);
    // The cached template, else the one TempCompIdPath names, without filling the cache: the
    // classification is read while shapes draw in bands.
    TCaBasePrjComp* FindTempComp() const;

private:
    static void AddSortedOnce(QStringList& AList, const QString& AText);
    qint32 GetCompSetSoureOrd() const { return GetCompSetSoure(); }
    TCaComponent* RootComponent();
    const TCaComponent* RootComponent() const;
    // The display name of the filter lists.
    QString FilterName() const { return GetName(); }

    TCaBaseItem* FCaComponentList = nullptr;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    QStringList FSpanCompIDPathList;
    bool FLocationModified = false;
    ICaIDItem* FIFind = nullptr;
    QString FAxisDir;
    bool FIsPrjBondVal = true;
    QString FTieInType;
    QString FNotes;
    bool FIsMainEquipment = false;
    QString FFloor;
    std::unique_ptr<TCaSectionShapeList> FSectionShapeList;
    std::unique_ptr<TCaShadowSectionShapeList> FShadowSectionShapeList;
    QStringList FBluePrintIDPathList;
    QStringList FNewBluePrintIDPathList;
    bool FVisible = true;
    TObject* FFloorPointer = nullptr;
    std::unique_ptr<TCaBaseItem> FCompQtyStatList;
    TObject* FComponentSetPointer = nullptr;
    QString FComponentSetIDPath;
    QString FOldLoop;
    QString FCompSummaryIDPath;
    QString FTempCompIdPath;
    TObject* FTempCompPointer = nullptr;
    bool FShowLineHint = false;
    bool FShowPointHint = false;
    bool FIsShadowMasterComp = false;
    bool FIsVerSubComp = false;
    QString FPipeCompIDPath;
    QStringList FVerticalSubCompList;
    QStringList FRelationTerminalsLst;
    bool FIsLayTypeChanged = false;
    bool FNeedToModify = false;
    bool FIsStdHeightChanged = false;
    bool FShowLingXRemark = false;
    double FShapeLineWidth = 0;
    qint32 FOldSummaryIndex = -1;
    qint32 FStartPointIndex = -1;
    // Filled on the first read; shapes drawn in bands may read it at once.
    mutable std::atomic<TDigitizerType> FDigitizerType{tdtUnDefine};
    QStringList FRegionShapeIDPathList;
    bool FIsParamListSetted = false;
    QString FSummaryUniqueKey;
    QString FSumCondKeyValue;
    QString FInputCondKeyValue;
    QString FSrcCompIdPath;
    QString FDstCompIdPath;
    ICaProject* FIPrj = nullptr;
};
