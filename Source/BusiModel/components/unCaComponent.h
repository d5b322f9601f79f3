#pragma once
// The project component: one drawn or recognised run, device, area or note of a project with
// its sub-components, its parts on the blueprints (section shapes), its quantity lines and its
// links to the blueprints it lies on, the loop, the component set and the summary line.
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <QStringList>
#include <atomic>
#include <memory>

class TCaSectionShapeList;
class TCaSectionShape;
class TCaShadowSectionShapeList;


class TCaComponent : public TCaBasePrjComp, public ICaComponent, public ICaPrjComponent, public ICaExprTransHandler {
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
    void SetTempCompIdPath(const QString& Value)
    {
        FTempCompIdPath = Value;
        FTempCompPointer = nullptr;
    }
    QString GetPipeCompIDPath() const { return FPipeCompIDPath; }
    void SetPipeCompIDPath(const QString& Value) { FPipeCompIDPath = Value; }
    bool GetIsShadowMasterComp() const { return FIsShadowMasterComp; }
    bool GetIsVerSubComp() const { return FIsVerSubComp; }
    void SetIsVerSubComp(bool Value) { FIsVerSubComp = Value; }
    // The key that files the component into its summary line with components of its name.
    void SetSummaryUniqueKey(const QString& Value) { FSummaryUniqueKey = Value; }
    bool GetIsParamListSetted() const { return FIsParamListSetted; }
    void SetIsParamListSetted(bool Value) { FIsParamListSetted = Value; }

    // --- ICaComponent -------------------------------------------------------------------------
    // Those that the component's later parts (calculation, kinds, relations, quantities)
    // fill give neutral answers until then.
    QString GetDigitizerName() const override;
    QString GetID() const override { return TCaBasePrjComp::GetID(); }
    bool GetVisible() const override { return FVisible; }
    void SetVisible(bool Value) override { FVisible = Value; }
    bool IsCurrent() override;

    bool GetIsParasitic() const override { return TCaBasePrjComp::GetIsParasitic(); }
    void SetLoopVisible(bool Value) override;
    ICaParamExprList* FetchParamList() override;
    bool GetIsShowLineHint() override { return FShowLineHint; }
    void GetShapeList(TObjectList* AShapeList) override;

    bool NotifyStdHeightChanged(const QString&) override { return true; }
    void DeleteNoteShape() override { }
    bool IsnonSummaryQty() override { return false; }
    TObject* GetCompSummaryByIDPath() override;
    bool GetIsWiderLine() override { return false; }
    double GetShapeLineWidth() override { return FShapeLineWidth; }
    qint32 GetStartPointIndex() const override { return FStartPointIndex; }
    void SetStartPointIndex(qint32 Value) override { FStartPointIndex = Value; }
    void NotifyTerminateVerticalnameChange() override { }
    void NotifyTerminalsUpdateWireInfo() override { }
    void NotifyTerminalsDel() override { }
    void NotifyTerminalsLoopChange(const QString&) override { }
    bool GetIsSlantComp() override { return false; }
    QString GetAngleFromSlantComp() override { return QString(); }

    QString GetQtyCalcExprInLine() override { return QString(); }
    void UpdateCompRegionShapeList() override { }


    // === Calculation, labels, kinds, notifications and sub-components ===========================
    // --- Calculation (unCaComponentCalc.cpp) ----------------------------------------------------
    // Parameters, sections and quantity lines, then the sub-components not yet calculated.
    int Calc() override;
    void CalculateValue() { UpdateParmValue(); }
    // A project component keeps no calculation pool of its own and calculates its parts in Calc.
    void CalcParamsAndSubItems() { }
    void CalcSubComps() { }
    void SetInSubCalc(bool) { }
    bool IsInCalc() const { return false; }
    bool IsInSubCalc() const { return false; }
    qint32 RemoveFromCalcPool(TObject*) { return -1; }
    // The digitised totals into "面积", "总线长", "顶点数", "区域个数" and "线段数".
    void UpdateParmValue();
    QString GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool AExpandAllExpr,
                          TObject* Sender) override;
    bool GetValueByName(const QString& Name, double& Value) override;
    QString GetDigitalResult();
    QString GetDigitalResultUnit();
    // Name, digitised total with its unit symbol and the remark; labels of the sub-components
    // made from root templates on the lines below.
    QString GetLabelText() override;
    QString GetLabelRemark();
    QString GetVerticalLengthRemark();
    QString GetResvLenRemark();
    QString GetAddLengthRemark();
    QString GetCoefficientRemark();
    bool CanShowSpreadComp() override { return FShowLingXRemark; }
    bool CanShowSummaryQtyFunc() { return GetIsPointEquipment(); }
    qint32 GetLineNums() override;
    bool CanShowLineNums() override;
    QString GetComponentInfo() override;
    // Sorted comma texts, so the order of the parameters does not matter.
    QString GetSumCondKeyValue();
    QString GetInputCondKeyValue();
    // Cached until a change of a parameter of the key empties it.
    QString GetSummaryUniqueKey();
    void UpdateDuctValveDeductLength();
    // The (negative) length a valve placed on ADuct deducts from it; 0 when no rule applies.
    double GetValveDeductLength(TCaComponent* ADuct);
    // The reserved length with its unit; empty when the result is empty.
    QString GetResvLen();

    // --- Kinds, classification, dimensions, floor, loop (unCaComponentKinds.cpp) -----------------
    // The component set the component was made from, found by its ID path and kept.
    TObject* ComponentSet();
    void SetCompSpec(const QString& Value) override;
    void SetCompCategory(const QString& Value) override;
    void SetCompSubClass(const QString& Value) override;
    TCompSetSoure GetCompSetSoure() const;
    // The parameters that characterise the component in the summaries.
    int GetCompCharacterList(std::vector<std::unique_ptr<TCaSimpleParam>>& AList) const
    {
        return FParamList->GetCompCharacterList(AList);
    }
    // The classification the bill and quota items are matched by.
    void DefinedFindPath(QString& ASpec, QString& ACategory, QString& ASubClass);
    QString GetName() const override;
    void SetName(const QString& Value) override;
    QString GetSpecialName();
    TColor GetDigitizerColor() const override;
    void SetDigitizerColor(TColor Value) override;
    TBitmap32* GetIconFile() override;
    TBitmap32* GetPictureFile() override;
    // One picture shared by every component; none while the file is missing.
    TBitmap32* GetVerticalIconFile() override;
    QString GetCompHeight() const;
    void SetCompHeight(const QString& Value);
    QString GetCompWidth() const;
    void SetCompWidth(const QString& Value);
    QString GetCompThick() const;
    void SetCompThick(const QString& Value);
    QString GetCompHeightUnit() const;
    QString GetCompWidthUnit() const;
    QString GetCompThickUnit() const;
    bool IsMeasurementExist() const;
    bool IsCompModelExist() const;
    // The floor of the first blueprint of the root's list that has one.
    ICaFloor* GetCompFloor();
    QString GetFloor() const override;
    double GetFloorHeight() override;
    qint32 FloorNum();
    QString GetLocation() const override;
    void SetLocation(const QString& Value) override;
    void ResetLocation() override;
    TObject* GetLoopObj() override;
    QString GetLoop() override;
    static QString GetLoopListSpec(TObject* ALoop);
    QString GetLoopSpecName();
    QString GetLoopSpecNameWithoutNotes();
    TObject* GetHostComponent() const override;
    bool GetIsCable() const;
    bool GetIsPipe() const;
    bool GetIsLeadWire() const;
    bool GetIsDrainPlug();
    bool GetIsFloorDrain();
    bool IsHasTrap();
    bool CableIsVertChannels();
    bool IsOverHeight();
    bool GetIsHorizontalDarkLay() const;
    bool GetIsBranchWaterPipe();
    bool IsNoteChildComp() const;
    bool GetIsCrossingPipe() override;
    bool GetAllowShowShadowMemu() override;
    bool GetHasSpreadComp() override;
    bool GetIsPointEquipment();
    bool GetIsFireWater();
    bool GetIsAirConditionWater();
    bool IsCabinets();
    // Kinds the relations are built on.
    bool IsAirHoseComp() const;
    bool GetIsSupport() const;
    bool GetIsSlotCrane() const;
    bool GetIsWaterPipe() const;

    // --- Duct size classes (unCaComponentKinds.cpp, tables in unCaDuctSize) ------------------------
    QString GetDuctSizeClass();
    QString GetDuctSpecName();

    // --- Sub-components and notifications (unCaComponentNotify.cpp) ------------------------------
    // The storage data's GUID and parent ID.
    QString GetGUID() const override { return FStorageData->GetGUID(); }
    QString GetParentID() const override { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) override { FStorageData->SetParentID(Value); }
    using IOwningList::Add;
    using IOwningList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void AfterInsert(TObject* Sender, int Index) override;
    void MoveToListLast() override;
    int IndexOfCompCode(const QString& ACompCode) const;
    TCaComponent* GetItemByName(const QString& ACompName) const;
    TCaComponent* GetItemByNameAndSpec(const QString& ACompName, const QString& ASpec) const;
    bool IsCompNameExistInBrothers(const QString& ACompName) const;
    IScript* GetObjectByName(const QString& Name) override;
    TCaBasePrjComp* GetRelationPipeComponent();
    bool IsCurrentCompSet() override;
    bool HasSameOwnerComponentSet(TObject* AComp) const override;
    // The sub-components drawn vertically from root templates.
    void GetVerSubCompList(QList<TCaComponent*>& AList) const;
    // Those of them with a quantity above 0.
    bool HasVerticalSubItem() override;
    qint32 VerticalSubItemCount() override;
    // The product of the factors of the regions the root lies in; 1 without any.
    double GetRegionCoefficientCount() override;
    // The first region is not tied to the floor and no later one differs.
    bool GetRegionShapeIsSumQty() override;
    // The bill and quota items of the component's summary line.
    void GenQDEList(QList<TObject*>* AList);
    // Sections and quantity lines are told, then the component listener above.
    void BeforeDele(TObject* Sender) override;
    // A component on no blueprint leaves its owner (and is freed); otherwise its parts are
    // tested, from the last.
    void RemoveComponetWithoutUsefulBluePrintInfo();
    // The minimum conductor size that needs terminal blocks changed.
    void NotifyRelationTerminalsNeedChanged(qint32 ANewMinNorm) override;
    // The terminal blocks take the component's wire size and count.
    void NotifyRelationTerminalsUpdateWireInfo(bool IncludeSubComp);
    void Notify(TObject* Src, TMsgType Msg) override;
    void NotifyParasiticComponent(TObject* Src, TMsgType Msg);
    void NotifyRelationVertPipe(TObject* Src, TMsgType Msg);
    void NotifyPointListChanged(TObject* Sender, double APointX, double APointY, TOperator AOperator) override;
    void NotifyCompDuctChange() override;
    void NotifyHostCompDuctChange() override;
    void NotifyCableAdditionalCoefficientChange(double ACoefficient);
    void NotifyLightningAdditionalCoefficientChange(double ACoefficient);
    void NotifyVerticalPipeNeedChanged(const QString& ANewLayType, bool ASelfChange) override;
    void UpdateVerSubCompParamExpr(TObject* Sender, const QString& ANewLayType) override;
    void ChangeVerSubCompParamExprToNumber(const QString& APipeLengthFieldName);
    void NotifyFireVertPipeUpdateLengthAdjustValue(double AValue);
    void NotifySetIsOverHeight() override;
    void AddToCompSummaryList(bool WithSubItem);
    void CompSummaryParamChanged() override;
    void UpdateParasiticSummaries();
    // The parasitic components of the section shapes.
    QList<TCaComponent*> GetParasiticComponents() const;
    bool GetIsLayTypeChanged() const { return FIsLayTypeChanged; }
    bool GetIsStdHeightChanged() const { return FIsStdHeightChanged; }
    // The parameter of that code; none when the list has none (or only a deleted one).
    TCaCompParam* ParamByCode(const QString& ACode) const;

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
    // Set while an upMsg notification of this component runs.
    bool FInUpNotify = false;
};
