#pragma once
// The project component: one drawn or recognised run, device, area or note of a project with
// its sub-components, its parts on the blueprints (section shapes), its quantity lines and its
// links to the blueprints it lies on, the loop, the component set and the summary line.
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompKeptLinks.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <QHash>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

class TCaSectionShapeList;
class TCaSectionShape;
class TCaShadowSectionShapeList;


// A pipe change passed along the crossing components on the pipe and the pipes at their
// other ends.
struct TDataType {
    double OldDiameter = 0;
    double NewDiameter = 0;
    QString OldTextures;
    QString NewTextures;
    // The new expression of "构件名称".
    QString DefExpr;
    QString CompName;
    QString OldCompName;
    QString ConnectMode;
    // Every matching pipe is updated without asking.
    bool AllChange = false;
};

class TCaComponent : public TCaBasePrjComp, public ICaComponent, public ICaPrjComponent, public ICaExprTransHandler,
                     public ICaStorage {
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
    TIndexKind IndexKind() const override { return ikComponent; }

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
    void RemoveVerticalSubComp(const QString& AIDPath) { FVerticalSubCompList.removeAll(AIDPath); }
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
    void SetCompSummaryIDPath(const QString& Value) override
    {
        FCompSummaryIDPath = Value;
        FKeptSummary = nullptr;
    }
    QString GetTempCompIdPath() const { return FTempCompIdPath; }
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

    void DeleteNoteShape() override;
    bool IsnonSummaryQty() override;
    TObject* GetCompSummaryByIDPath() override;
    // Both are asked while shapes draw in bands: neither fills a cache, and the width is
    // read and written whole.
    bool GetIsWiderLine() override;
    double GetShapeLineWidth() override;
    qint32 GetStartPointIndex() const override { return FStartPointIndex; }
    void SetStartPointIndex(qint32 Value) override { FStartPointIndex = Value; }

    QString GetQtyCalcExprInLine() override { return QString(); }
    // The regions the first section lies in.
    void UpdateCompRegionShapeList() override;
    // Each section's shape finds its host again.
    void ReBuildHostShapeRelation();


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
    QString GetLocation() const override;
    void SetLocation(const QString& Value) override;
    void ResetLocation() override;
    TObject* GetLoopObj() override;
    QString GetLoop() override;
    // GetLoop, taking and keeping the texts of loops the memo's read has already met.
    QString GetLoopWith(TCaLoopTextMemo* AMemo);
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

    // --- Crossing components, fittings and slant runs --------------------------------------------
public:
    // Passes a pipe change to the crossing components on this pipe (but CrossingPipeIdPath);
    // the question is asked at most once for the whole call.
    void NotifySpanCompChange(const QString& SenderIDPath, TDataType& AData, bool CanShowMessage,
                              const QString& CrossingPipeIdPath);
    void UpdateCrossingPipeSpanComps(const QString& SenderIDPath, TCaComponent* ACrossing, TDataType& AData,
                                     bool& CanShowMessage);
    void UpdateCrossingPipeOtherEnd(TCaComponent* ACrossing, TCaComponent* APipe, TDataType& AData);
    void NotifyCrossingPipeUpdateForModifiedCompSet(const TDataType& AData);
    // The crossing component takes the new material, diameter and connection; its run, elbows
    // and clamps follow.
    void UpdateMixComp(TCaComponent* AMixComp, const TDataType& AData);
    // The pipes and crossing components linked with AComp forget it (AComp is being deleted).
    void ClearSpanCompRelation(TCaComponent* AComp);
    // The vertical pipes of a slant run take its heights again.
    void NotifyVerticalPipeUpadateAfterModifySlantComp();
    // Keeps start height, end height and angle of a slant run consistent after AParamCode changed.
    void UpdateSlantCompAngleAndEndHeight(const QString& AParamCode);
    // False when the user declined the new height for the laying method.
    bool NotifyStdHeightChanged(const QString& ANewValue) override;
    bool GetNeedToModify() const { return FNeedToModify; }
    // The project's fitting sets of the name and speciality, made from the system library's
    // when missing; none without either.
    TObject* CheckElbowCompSet(const QString& AName, const QString& ASpec, const QString& AMaterial,
                               const QString& ADiameter);
    TObject* GetClampCompSet(const QString& AName, const QString& ASpec, const QString& AMaterial,
                             const QString& ADiameter);
    TObject* CreateFittingCompSet(const QString& AName, const QString& ASpec, const QString& AFittingType,
                                  const QString& AMaterial, const QString& ADiameter);
    static QString ElbowName(const QString& AMaterial, double ADiameter);
    static QString ClampName(const QString& AMaterial, double ADiameter);
private:
    TCaComponent* ComponentAt(const QString& AIDPath);
    double NominalDiameter();
    TCaComponent* SubCompNamed(const QString& AName) const;
public:

    // --- Dependent updates, permissions and kinds by parameters ------------------------------------
public:
    // The base update, then the terminal blocks and an air outlet's vertical pipes follow.
    void UpdateAllSysInputParam(ICaTemplateParamList* AParamList) override;
    // A new name leaves the summary line and is filed again under it.
    void UpdateCompName(const QString& Value) override;
    bool HasHostCategory() const { return !FHostCategoryList.isEmpty(); }
    bool HasDisposeParam(const QString& ACode, QString& AParamExpr) const { return FParamList->HasDisposeParam(ACode, AParamExpr); }
    void ModifyParam(const QString& ACode, const QString& AExpr) { FParamList->SetParamExpr(ACode, AExpr); }
    // Not "虚拟管道" nor a root crossing pipe; a sub-component only with a root template.
    bool CanEditCompName() const override;
    bool CanEditCompLoop() const override;
    bool CanEditLocation() const override { return IsRootComp(); }
    bool GetIsWire() const;
    // The template is a vertical one among several templates of its list.
    bool IsVerLineComp();
    bool GetIsSlantComp() override { return GetCompDirect() == cdSlant; }
    // The result of "水平夹角" of a slant run; empty otherwise.
    QString GetAngleFromSlantComp() override;
    // Copies the template's parameters of the group "计算结果" that the component lacks;
    // false when there was nothing to copy.
    bool RestorepgCalcResParam();
    // A list replaces (and frees) the parameter list; none is ignored.
    void SetParamList(std::unique_ptr<TCaCompParamList> Value);
    // Hands the parameter list to the caller; the component goes on with an empty one.
    std::unique_ptr<TCaCompParamList> DisconParamList();
private:
    bool HasParam(const QString& ACode) const { return FParamList->IndexOfCode(ACode) >= 0; }
public:

    // --- Terminal blocks of a wire in a cabinet ---------------------------------------------------
public:
    // One terminal block in the cabinet for the wire and for each sub-component whose size
    // reaches the project's minimum wire norm (and whose model, when it has one, needs one).
    void ReGenRelationTerminals(TObject* ADeviceComp);
    // A horizontal wire ending in a cabinet without a vertical run between them gets the
    // cabinet's terminal blocks.
    void ReGenHorRelationTerminals();
    // The cabinet loses the terminal blocks the wire made in it.
    void ClearRelationTerminals(TObject* ADeviceComp);
    void NotifyTerminalsDel() override;
    void NotifyTerminalsLoopChange(const QString& Value) override;
    void NotifyTerminalsUpdateWireInfo() override;
    void NotifyTerminateCabinetsNameChange();
    void NotifyTerminateVerticalnameChange() override;
private:
    void ClearTerminalsIn(TCaComponent* ACabinet, bool AOnlyOwnedByCabinet);
public:

    // --- Copying into another project ------------------------------------------------------------
public:
    // The counterpart in DstProject, made through this component's owner list when there is
    // none yet (nothing is left when the list refuses it); a section shape given as AddObj
    // moves under the counterpart's sections.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // Records the pair, and each sub-component with the counterpart's sub-component.
    void AddMarkProject(TObject* DstProject, TObject* ANewObj) override;

    // --- Relations: set, template, summary line and loop -----------------------------------------
public:
    // A root component joins its set; sub-components are not visited.
    void AddToComponentSet(bool AWithSubItem);
    void RemoveFromComponentSet(bool AWithSubItem);
    // Only a root template keeps its project components.
    void AddToTemplateComponent(bool AWithSubItem);
    void RemoveFromTemplateComponent(bool AWithSubItem);
    void RebuildCompSummary(bool AWithSubItem, bool ACanRemoveSummary) { UpdateCompSummary(AWithSubItem, ACanRemoveSummary); }
    void ClearCompSummaryUniqueKey(bool AWithSubItem);
    void AddToLoop(bool AWithSubItem);
    void RemoveFromLoop(bool AWithSubItem);
    // Moves from the loop of the old full code to the loop of the new one (current speciality).
    void LoopChanged(const QString& AOldLoop, const QString& ANewLoop) override;
    // One unit: what ClearAllRelation undoes, BuildAllRelation makes again.
    void ClearAllRelation(bool AWithSubItem, bool ACanRemoveSummary);
    void BuildAllRelation(bool AWithSubItem, bool ACanRemoveSummary);
    // A set, a template (carried by this component or a sub-component) or a loop takes the
    // component; anything else does nothing.
    void SetRelation(TObject* RelativeObj) override;
    // The object after ALastObj in the chain of related objects; none at the end.
    TObject* QueryRelativeObject(TObject* ALastObj) override;
    // This component or, depth first, the first sub-component made from the template GUID.
    TCaComponent* GetCompByTempGuid(const QString& ATemplateGuid);
private:
    // The template when it is a root template; none otherwise.
    TCaBasePrjComp* RootTempComp();
    TObject* NextRootTemplateSub(TObject* ALastObj);
public:

    // --- Links, lookups and re-filing -------------------------------------------------------------
public:
    // A sub-component answers its root's path: only a root's own stored path counts.
    QString GetComponentSetIDPath() const override;
    // Stores the path and finds the set again at once.
    void SetComponentSetIDPath(const QString& Value) override;
    // The component set at the path (found once, then kept); none without a project.
    TObject* GetComponentSet();
    TObject* FindComponentSetByIDPath() const;
    // The kept set, else the one at the path without keeping it: colours and the set's
    // source are read while shapes draw in bands.
    TObject* ComponentSetForReading() const
    {
        TObject* kept = FComponentSetPointer.load(std::memory_order_acquire);
        return kept ? kept : FindComponentSetByIDPath();
    }
    // Asks for the memory that the set's source is read from (GetCompSetSoure), for a caller
    // that will ask it soon of a component it has just found.
    void PrefetchSetSource() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&FComponentSetPointer);
        __builtin_prefetch(&FComponentSetIDPath);
    }
    // The template component at the path (kept once found); none when there is none.
    TCaBasePrjComp* GetTempComp() override;
    // The cached template, else the one TempCompIdPath names, without filling the cache: the
    // classification and the labels are read while shapes draw in bands.
    TCaBasePrjComp* FindTempComp() const;
    // Stores a different path; always forgets the kept template.
    void SetTempCompIdPath(const QString& Value);
    // "xm"/"项目", "构件列表\...", "gj"/"构件", "sz"/"宿主", "关联管", else the base lookup.
    ICaTextScript* GetTextScriptIntfByName(const QString& AName) override;
    // The quantity-line list, else the first sub-component with that ID.
    TObject* FindItemByID(const QString& AID) override;
    // The base collection; only when it finds nothing the parameters, the sections, the
    // quantity lines.
    bool FindItemByClassName(const QString& AClassName, QList<TObject*>& AItemList) override;
    // False without a component set.
    bool UpdateCompSet(const QString& ANewName);
    // Always true.
    bool DataChange(bool AIsNameChange, const QString& ANewName);
    // A vertical sub-component's reserved length from the rules of its speciality.
    void ReGetResvlen();
private:
public:

    // --- Quantities and quantity expressions ------------------------------------------------------
    Q_PROPERTY(QString Qty READ GetQty)
    Q_PROPERTY(QString DisPlayQty READ GetDisPlayQty)
    Q_PROPERTY(QString TotalQty READ GetTotalQty)
    Q_PROPERTY(QString DisPlayTotalQty READ GetDisPlayTotalQty)
    Q_PROPERTY(QString QtyCalcExpr READ GetQtyCalcExpr)
    Q_PROPERTY(QString ResvLen READ GetResvLen)
    Q_PROPERTY(QString ResvLenNoUnit READ GetResvLenNoUnit)
    Q_PROPERTY(QString DispName READ GetDispName)
    Q_PROPERTY(bool IsSummaryQty READ GetIsSummaryQty)
public:
    // Over the checked numbers of the group "计算结果", each "name:number unit", joined by "/";
    // "0" without any. A result that is no number shows "错误" (DisPlayQty: the result text).
    QString GetQty();
    QString GetDisPlayQty();
    QString GetTotalQty();
    // As TotalQty; an error total carries no unit, and a failure ends the text where it is.
    QString GetDisPlayTotalQty();
    // One parameter's total with the shadow, region and (unless IsSummaryQty) floor factors.
    QString GetTotalCalcResult(const QString& AParamCode);
    QString GetTotalQuotaCalcResult(const QString& AParamCode);
    QString GetTotalCalcResultErr(const QString& AParamCode);
    // Without the floor factor.
    QString GetEathFloorCalcResult(const QString& AParamCode);
    // The numbers TryStrToFloat reads from GetTotalCalcResult and GetEathFloorCalcResult,
    // without the texts; false for "错误" (or a total too large to be a number).
    bool GetTotalCalcValue(const QString& AParamCode, double& AValue);
    bool GetEathFloorCalcValue(const QString& AParamCode, double& AValue);
    // Both, reading the parameter once; a value that is no number is 0.
    struct TTotalValues {
        bool TotalIsNumber = false;
        double Total = 0;
        bool EachFloorIsNumber = false;
        double EachFloor = 0;
    };
    TTotalValues GetTotalCalcValues(const QString& AParamCode);
    // Totals of one code read already, answered by GetTotalCalcValue on the thread that made
    // the object for as long as it lives: a summary view reads each component's totals for
    // its records, and the summary's sums would read them all again. Nothing may change the
    // components meanwhile.
    class TKnownTotals {
    public:
        explicit TKnownTotals(const QString& AParamCode);
        ~TKnownTotals();
        TKnownTotals(const TKnownTotals&) = delete;
        TKnownTotals& operator=(const TKnownTotals&) = delete;
        // Only number totals are kept; the others are read again when asked for.
        void Add(const TCaComponent* AComp, const TTotalValues& ATotals);
        // The total kept for the component and code; false when none is.
        bool Find(const TCaComponent* AComp, const QString& AParamCode, double& AValue);

    private:
        QString FParamCode;
        std::vector<std::pair<const TCaComponent*, double>> FTotals;
        // The components are mostly asked for in the order they were added.
        size_t FNext = 0;
        // Made at the first component asked for out of order; the first position of each.
        QHash<const TCaComponent*, size_t> FByComp;
        TKnownTotals* FOuter = nullptr;
    };
    QString GetParamUnit(const QString& AParamCode) const;
    QString GetResvLen() const;
    QString GetResvLenNoUnit() const;
    // The floor factor does not apply: a note's child not linked to the floor count, or a
    // root lying in region shapes that say so.
    bool GetIsSummaryQty();
    // The like floors of the component's floor; 1 without a floor or when IsSummaryQty.
    qint32 GetFloorNum();
    // Any parameter of the group "计算结果".
    bool CanSummary() const;
    QString GetQtyCalcExpr();
    QString GetQtyCalcExprByCode(const QString& ACode);
    // What GetQtyCalcExprByCode gives, told from the expression without building the text
    // where its first character allows: no text, a text other than "错误", or not known.
    enum class TQtyExprShape : quint8 { None, Text, Unknown };
    TQtyExprShape GetQtyCalcExprShape(const QString& ACode);
    QString GetQtyCalcExprBySumCode(const QString& ASumCode) { return GetQtyCalcExprByCode(ASumCode); }
    QString GetQtyCalcExprInLine(const QString& ASumCode);
    QString GetReversedLenQtyCalcExprBySumCode(const QString& ASumCode);
    // Floor, loop and location joined by "-", the shadow factor in parentheses behind.
    QString GetDispName();
private:
    bool IsQtyParam(const TCaCompParam* AParam) const;
    // A result that is no number: its own text, or "错误".
    QString QtyText(bool ARawResult);
    // Shadow and region factors together.
    double QtyFactor();
    qint32 LikeFloorCount();
    QString TotalOf(TCaCompParam* AParam, bool AWithFloor);
    // The number a total is written from (before its 15 digits); false for "错误".
    bool TotalNumber(TCaCompParam* AParam, bool AWithFloor, double& AValue);
    // The same for the parameter of the code: 0 without it (or, with ACheckedOnly, when it
    // is not checked), false when it is no number.
    bool CodeTotalNumber(const QString& AParamCode, bool ACheckedOnly, bool AWithFloor, double& AValue);
    // The shadow, region and, with AWithFloor, floor factors written onto the expression.
    QString WithExprFactors(QString AExpr, bool AWithFloor, bool AParenShadow = true);
public:

    // --- Storage: the element "COMP" and the component's own file --------------------------------
    Q_PROPERTY(QString GUID READ GetGUID)
    Q_PROPERTY(QString ParentID READ GetParentID WRITE SetParentID)
public:
    // The element with every sub-component as "SUBCOMP"; the pictures are saved after it.
    int WriteToStream(QIODevice* Stream) override;
    // "COMP" and the marker read the component's own attributes; "SData", "CPLIST", "SSLIST",
    // "ShadowSList" and "SUBCOMP" are read by their objects; anything else is passed over.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    QString GetGUID() const override;
    QString GetParentID() const override;
    void SetParentID(const QString& Value) override;
    bool IsModified() const override;
    void SetModified(bool Value) override;
    QString GetStorageFileName() const override;
    QString GetStorageNodeName() const override { return QStringLiteral("COMP"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    // The folder of the file becomes the component's load/save path.
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString&) override { }
    QString GetNotesText() const { return FNotes; }
    void SetNotesText(const QString& Value) { FNotes = Value; }
    QString GetFloorText() const { return FFloor; }
    void SetFloorText(const QString& Value) { FFloor = Value; }
    // The full code of the loop an old project file named; empty otherwise.
    QString GetOldLoop() const { return FOldLoop; }
    // Old projects: the loop named by the old full code becomes the component's loop.
    void ProcessOldPrjLoop();
    // Old projects: a note's box gets its default size of 100 by 100.
    void ProcessOldPrjNoteComp();
    // Deeper nesting of sub-components is a damaged file.
    static constexpr int MaxSubCompDepth = 64;
private:
    void ReadOwnAttributes(const TCaSAXAttributes& Attrs);
    int SubCompDepth() const;
public:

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

    void ClearTempCompPointer() override;
    // The classification of the template component; a component never bound to a template
    // (no template path) keeps its own.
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

    friend class TCaComponentMemenTo;

private:
    // Frees the sub-components that were not made from a root template, last first.
    void ClearNonRootTempSubItems();
    // A new sub-component, owned and appended.
    TCaComponent* AppendNewSubComp();
    void MergeCompQtyStatList(const TCaComponent* Src);
    TObject* AddQuotaCopy(TObject* AQuota, TObject* AListing, TObject* AStatLine);
    void FixedCompDirect(TCaCompDirection& ADirect);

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
    ICaIDItem* FIFind = nullptr;
    QString FAxisDir;
    QString FTieInType;
    QString FNotes;
    QString FFloor;
    std::unique_ptr<TCaSectionShapeList> FSectionShapeList;
    std::unique_ptr<TCaShadowSectionShapeList> FShadowSectionShapeList;
    QStringList FBluePrintIDPathList;
    QStringList FNewBluePrintIDPathList;
    TObject* FFloorPointer = nullptr;
    std::unique_ptr<TCaBaseItem> FCompQtyStatList;
    // The set and the template found at their paths. Shapes drawn in bands ask for them on
    // several threads at once, and the first to ask keeps what it found: every thread finds
    // the same item, so the caches are atomic and need no lock.
    mutable std::atomic<TObject*> FComponentSetPointer{nullptr};
    QString FComponentSetIDPath;
    QString FOldLoop;
    QString FCompSummaryIDPath;
    QString FTempCompIdPath;
    mutable std::atomic<TObject*> FTempCompPointer{nullptr};
    // Speciality, category and subclass of a component without template path.
    QString FOwnSpec;
    QString FOwnCategory;
    QString FOwnSubClass;
    bool FShowLineHint = false;
    bool FShowPointHint = false;
    bool FIsShadowMasterComp = false;
    bool FIsVerSubComp = false;
    // The one-byte fields in two runs, so that the object has no holes.
    bool FLocationModified = false;
    bool FIsPrjBondVal = true;
    bool FIsMainEquipment = false;
    bool FVisible = true;
    QString FPipeCompIDPath;
    QStringList FVerticalSubCompList;
    QStringList FRelationTerminalsLst;
    bool FIsLayTypeChanged = false;
    bool FNeedToModify = false;
    bool FIsStdHeightChanged = false;
    bool FShowLingXRemark = false;
    bool FIsParamListSetted = false;
    // Set while an upMsg notification of this component runs.
    bool FInUpNotify = false;
    // Filled on the first read; shapes drawn in bands may read it at once.
    mutable std::atomic<TDigitizerType> FDigitizerType{tdtUnDefine};
    std::atomic<double> FShapeLineWidth{0};
    qint32 FOldSummaryIndex = -1;
    qint32 FStartPointIndex = -1;
    QStringList FRegionShapeIDPathList;
    QString FSummaryUniqueKey;
    QString FSumCondKeyValue;
    QString FInputCondKeyValue;
    QString FSrcCompIdPath;
    QString FDstCompIdPath;
    ICaProject* FIPrj = nullptr;

    // --- The summary link kept for report reads ----------------------------------------------
public:
    // Set by the summary the component is filed into; any new summary path clears it.
    void KeepSummaryLink(TObject* ASummary);
    // The summary last kept; none once the component left it, its path changed, or a summary
    // with members was freed, moved or renumbered since.
    TObject* KeptSummaryLink() const;
    // Clears the link when it names the summary.
    void ForgetSummaryLink(const TObject* ASummary);
    // Asks for the memory that the report reads take of a component (its kept link, what
    // GetLoopWith reads and the fields its totals start from), for a read of many components
    // that lie scattered over memory.
    void PrefetchReportReading() const
    {
        __builtin_prefetch(&FOwner);
        __builtin_prefetch(&FName);
        __builtin_prefetch(&FParamList);
        __builtin_prefetch(&FLoopObj);
        __builtin_prefetch(&FComponentSetPointer);
        __builtin_prefetch(&FIsShadowMasterComp);
        __builtin_prefetch(&FRegionShapeIDPathList);
        __builtin_prefetch(&FKeptSummary);
    }
    // GetTotalCalcResultErr as the number its text reads as (0 for a text of no number, and
    // for a parameter that is missing or no number); false where the text is "错误".
    bool GetTotalCalcResultErrValue(const QString& AParamCode, double& AValue);

private:
    TObject* FKeptSummary = nullptr;
    quint64 FKeptSummaryGeneration = 0;
};
