#pragma once
// The project root: it owns every project-wide list, hands out the item identifiers, keeps
// the ID-path index, the settings written into the main file, the status and modified flag,
// the attached forms, the current speciality and the copy/paste map, and cleans up before
// components, component sets, CAD pictures and library summaries are deleted.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/expressions/unCaExprTransMaker.h"
#include "BusiModel/expressions/unCalcObj.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/project/unCaProjectIDs.h"
#include "Drawing/cad/unCaCadPictureListener.h"
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TCaBookmarkList;
class TCaSpecList;
class TAddObjectList;
class TCaBridgeStartPointRecorder;
class TCaCadBufferList;
class TCaCadPictureList;
class TCaCompBusiType;
class TCaComponentList;
class TCaCompSummaryList;
class TCaCrashRuleList;
class TCaItemIDPathHash;
class TCaPrecisionList;
class TCaPrjSetting;
class TCaPrjSurvey;
class TCaQDDEItemList;
class TCaSpecResvLenRuleList;
class TCaResvLenRuleList;
class TCaBluePrint;
class TCaComponent;
class QIODevice;

class TCaProject : public TCaPersistentBaseItem,
                   public ICaCadPictureListener,
                   public ICaComponentListener,
                   public ICaAddObject,
                   public ICaComponentSetListener,
                   public ICaExprTransControl,
                   public ICaExprTransHandler,
                   public IScript,
                   public ICaSummary,
                   public IMessage,
                   public ICaScriptExe,
                   public ICaFrmObsSubject,
                   public IIDGenerator,
                   public IPrecisionCtrl,
                   public ICaPrjSettingOwner,
                   public ICaProject {
    Q_GADGET
    CA_CLASS(TCaProject, TCaPersistentBaseItem)
    Q_PROPERTY(QString FileVersion READ GetFileVer WRITE SetPrjVersion)
    Q_PROPERTY(QString ExeVersion READ GetEXEVer WRITE SetExeVersion)
    Q_PROPERTY(QString CostPattern READ GetCostPattern WRITE SetCostPattern)
    Q_PROPERTY(QString PrjUnits READ GetPrjUnits WRITE SetPrjUnits)
    Q_PROPERTY(QString AutoQDDEFileName READ GetAutoQDDEFileName WRITE SetAutoQDDEFileName)
    Q_PROPERTY(QString PrjPrintZeroItem READ GetPrjPrintZeroItem WRITE SetPrjPrintZeroItem)
    Q_PROPERTY(double DesignElevation READ GetDesignElevation WRITE SetDesignElevation)
    Q_PROPERTY(double NaturalElevation READ GetNaturalElevation WRITE SetNaturalElevation)
    Q_PROPERTY(QString CurPrjSpec READ GetCurPrjSpec WRITE SetCurPrjSepc)

public:
    using TStepSysBarEvent = std::function<void(TObject* Sender, const QString& Caption, qint32 iStep)>;
    using TCaCheckDirtyEvent = std::function<void(bool Dirty)>;
    using TCheckPrjPassWordEvent = std::function<void(const QString& APsw, bool& Valid)>;
    using TPrjUnitChangeEvent = std::function<void(const QString& AUnit)>;
    using TLoopChangeEvent = std::function<void()>;
    using TRunScriptEvent = std::function<qint32(TObject* Sender, const QString& vScript)>;
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    TCaProject();
    ~TCaProject() override;

    // The project's own ID is the first number of its bit set.
    void InitID() override;

    // --- Status, modified flag, settings ---------------------------------------------------------
    TPrjStatus GetPrjStatus() const override { return FPrjStatus; }
    // Also writes "TmpData/PrjStatus.mf" and allows backups unless the status is psError.
    void SetPrjStatus(TPrjStatus Value) override;
    bool GetDirty() const { return FDirty; }
    void SetDirty(bool Value) override;
    bool GetCanBackup() const { return FCanBackup; }
    void SetCanBackup(bool Value) { FCanBackup = Value; }
    bool Calced() const override { return FCalced; }
    void SetCalced(bool Value) { FCalced = Value; }
    int Calc() override;
    void Notify(TObject* src, TMsgType msg) override;
    void AddToSummary(TObject*) { }
    qint32 ScriptExecute(TObject* Sender, const QString& vScript) override;
    int GetPrecision(TObject* Sender, const QString& PropName) override;
    bool KeepsParamPrecision() const override { return true; }
    void SetPrjUnits(const QString& Value);
    void SetPrjVersion(const QString& Version);
    void SetExeVersion(const QString& Value) { FExeVersion = Value; }
    void SetLoadSavePath(const QString& APath) { FLoadSavePath = APath; }
    QString GetLoadSavePath() const { return FLoadSavePath; }
    QString GetCurPrjSpec() const override { return FCurPrjSpec; }
    void SetCurPrjSepc(const QString& Value) override { FCurPrjSpec = Value; }
    bool GetExpandAllExpr() override { return FExpandAllExpr; }
    void SetExpandAllExpr(bool Value) { FExpandAllExpr = Value; }
    void NotifyLoopChange() override;
    // The settings file "工程设置.ini" of the load/save folder, copied from the program's
    // folder when the project has none.
    void SetSaveDirName(const QString& Value);
    QString GetSaveDirName() const { return FSaveDirName; }
    TCaPrjSetting* GetPrjSetting() const override { return FPrjSetting.get(); }
    // The current speciality becomes "电气" and every speciality makes its loop lists.
    void InitLoopList();
    // The stored working time plus the whole seconds since the count started.
    qint32 GetCostTime() const;
    void SetCostTime(qint32 Value) { FCostTime = Value; }
    // Made on first request.
    QString GetGUID();
    void SetGUID(const QString& Value) { FGUID = Value; }

    // --- Plain values ----------------------------------------------------------------------------
    QString GetPrjUnits() const override { return FPrjUnits; }
    QString GetFileVer() const override { return FFileVersion; }
    QString GetFileVersion() const override { return FFileVersion; }
    QString GetEXEVer() const override { return FExeVersion; }
    QString GetPrjPath() const override;
    QString GetPrjType() const override;
    bool PrjIsBudget() const override;
    bool IsOldPrjFile() const override { return FIsOldFile; }
    void SetIsOldFile(bool Value) { FIsOldFile = Value; }
    QString GetPrjName() const override { return GetName(); }
    void SetPrjName(const QString& Value) override { SetName(Value); }
    QString GetQuatoLib() const { return FResvLenLib; }
    QString GetResvLenRuleName() const { return FResvLenRuleName; }
    void SetResvLenRuleName(const QString& Value) { FResvLenRuleName = Value; }
    QString GetDefResvLenRuleName() const { return FDefResvLenRuleName; }
    void SetDefResvLenRuleName(const QString& Value) { FDefResvLenRuleName = Value; }
    QString GetAutoQDDEFileName() const { return FAutoQDDEFileName; }
    void SetAutoQDDEFileName(const QString& Value) { FAutoQDDEFileName = Value; }
    QString GetCostPattern() const override { return FCostPattern; }
    void SetCostPattern(const QString& Value) { FCostPattern = Value; }
    QString GetPrjPrintZeroItem() const { return FPrjPrintZeroItem; }
    void SetPrjPrintZeroItem(const QString& Value) { FPrjPrintZeroItem = Value; }
    double GetDesignElevation() const { return FDesignElevation; }
    void SetDesignElevation(double Value) { FDesignElevation = Value; }
    double GetNaturalElevation() const { return FNaturalElevation; }
    void SetNaturalElevation(double Value) { FNaturalElevation = Value; }
    QStringList& GetDefStatNotes() { return FDefStatNotes; }

    // The switches the project stores and copies for the parts that read them.
    struct TSwitches {
        bool IsSorting = true;
        bool NotifyExprClearScript = true;
        bool bBatchSpec = false;
        bool bBatchFloor = false;
        bool bBatchType = false;
        bool bBatchSubType = true;
        bool bCharactorName = true;
        bool bCharactorNo = true;
        bool AutoSysJZAndPrjListing = true;
        bool AutoUpdateNotes = true;
        bool AutoAdjustQuota = true;
        bool ShowZeroQtyStat = true;
        bool AutoGenLQ = true;
        bool CBNotesShowQty = true;
        bool HasImportCompSet = false;
    };
    TSwitches Switches;
    QString PrjPassword;
    QString PrintScheme;
    QString StoneType;
    QString VersionInfo;
    QString PrjArea;
    qint32 SpecGrade = 0;

    TStepSysBarEvent OnStepSysBar;
    TCaCheckDirtyEvent OnCheckDirty;
    TCheckPrjPassWordEvent OnCheckPrjPassWord;
    TPrjUnitChangeEvent OnPrjUnitChangeEvent;
    TLoopChangeEvent OnLoopChangeEvent;
    TRunScriptEvent OnRunScript;
    TNotifyEvent OnBeforeCadPictureDelete;

    // --- Owned lists -----------------------------------------------------------------------------
    TCaComponentList* GetCaComponentList() const { return FCaComponentList.get(); }
    TCaQDDEItemList* GetCaQDDEItemList() const { return FCaQDDEItemList.get(); }
    TCaCompSummaryList* GetCompSummaryListObj() const { return FCompSummaryList.get(); }
    TCaCompBusiType* GetCompBusiType() const { return FCompBusiType.get(); }
    TCaPrjSurvey* GetPrjSurvey() const { return FCaPrjSurvey.get(); }
    TCaCadPictureList* GetCadPictureList() const { return FCadPictureList.get(); }
    TCaCadBufferList* GetCadBufferListObj() const { return FCADBufferList.get(); }
    TCaBridgeStartPointRecorder* GetBridgeRecorder() const { return FBridgeRec.get(); }
    TCaPrecisionList* GetPrecList() const { return FPrecList.get(); }
    TCaSpecResvLenRuleList* GetSpecResvLenRuleList() const { return FSpecResvLenRuleList.get(); }
    TCaCrashRuleList* GetCrashRuleList() const { return FCrashRuleList.get(); }
    // The collision rules, read from the system file; made once.
    TCaCrashRuleList* CreateCrashRuleList();
    TCaItemIDPathHash* GetItemIDPathHashTable() const { return FHashTable.get(); }
    TCaProjectIDs& GetIDs() { return *FIDs; }

    // --- ICaProject ------------------------------------------------------------------------------
    TObject* GetCurrentComponent() const override;
    TObject* GetSameCompSubClass(const QString& ASpec, const QString& ACategory,
                                 const QString& ASubClass) const override;
    TObject* GetSameCompCategory(const QString& ASpec, const QString& ACategory) const override;
    TObject* GetSameCompSpec(const QString& ASpec) const override;
    TObject* GetSameCompSet(TObject* ACompSet) const override;
    TObject* GetSameLoop(TObject* ALoop) const override;
    TObject* GetCompTypeList() const override;
    void BeforeSysCompSummartDel() override;
    TObject* GetHashObject() override;
    TObject* NoteRootItemID(quint32 AID, TObject* AItem) override;
    TObject* GetBluePrintList() const override { return FCaBluePrintList.get(); }
    TObject* GetComponentList() const override;
    TObject* GetQDDEItemList() const override;
    TObject* GetCaPrjSurvey() const override;
    TObject* GetCADBufferList() const override;
    TObject* GetComponentSetList() const override { return FCaComponentSetList.get(); }
    TObject* GetCompSummaryList() const override;
    // --- Rules and library names (unCaProjectRules.cpp) ----------------------------------------
    // The reserved-length rules of the current speciality, or of ASpec; none without them.
    TCaResvLenRuleList* GetCurResvLenRuleList() const;
    TCaResvLenRuleList* GetSpecResvlenRuleList(const QString& ASpec) const;
    TObject* GetResvLenRuleListOf(const QString& ASpec) const override;
    QString GetRuleDuctAutoDecWindValue(const QString& HostCategory, const QString& Value) override;
    bool GetRuleGenTerminalsMinWireNorm(qint32& AMinWireNorm, const QString& ASpec) override;
    void GetRuleGenTerminalsNeedCalculateWireSize(QStringList& AWireSizes, const QString& ASpec) override;
    double GetRuleGenOverHeightStandard(TObject* AComponent) override;
    double GetRuleGenFirePipeLengthAdjustValue() const;
    bool GetRuleGenAdditionalCoefficientForCable(double& ACableCoef, const QString& ASpec) const;
    bool GetRuleGenAdditionalCoefficientForLightning(double& ALightningCoef, const QString& ASpec) const;
    // The over-height conditions of a speciality, tried in order; none outside the table.
    static QStringList OverHeightConditions(const QString& ASpec, bool AIsWaterComp);
    // The quota library as shown, and as given by its shown name.
    QString GetResvLenLib() const override;
    void SetResvLenLib(const QString& Value);
    QString GetListLib() const override;
    // Stores the bill library and chooses the bill/quota template from it and the quota code.
    void SetListLib(const QString& Value);
    // Every component drops AOldBluePrintIdPath for ANewBluePrintIdPath (pages merged).
    void SaveMergeBluePrintIDPath(const QString& AOldBluePrintIdPath, const QString& ANewBluePrintIdPath);
    // The parameter ASumParam of every component and of every set's templates becomes (or
    // stops being) a summary characteristic.
    void ModifiedSumCharacter(const QString& ASumParam, bool AIsCharacter);
    void SetRegionShapeVisible(bool Value);
    // Every component files its summary entry again (with sub-items, removing stale ones); the
    // second first re-evaluates its over-height setting.
    void RebuildCompSummary();
    // After opening: the system numbers and their components find each other again.
    void HandleLoopAndPrjCompRelation();
    void UpdateAllComponentSummary();
    // The reserved-length rules were edited: every component and set takes them again; with
    // AShowProgress the shared progress window counts the components and sets.
    void UpdateResvLenRule(bool AShowProgress = true);
    // A line got (optAdd) or lost (optDel) a point: a socket or an evacuation light picked there
    // on the current page gains or loses its vertical pipe of the page's default set.
    void NotifyCompVerticalPipeChange(TObject* Sender, double APointX, double APointY, quint8 AOperator) override;
    // Every component drops the page references that lead nowhere.
    void RemoveComponetWithoutUsefulBluePrintInfo();
    // After opening: every floor lists again the pages that name it.
    void HandleBluePrintAndFloorRelation();
    // Merged pages: the sections of the page's shapes from AIndex on name their shapes again.
    void UpdateMergeBaseShapeIDPath(TCaBluePrint* ACaBluePrint, int AIndex);
    // Merged pages: the shapes of the component's sections (and of its sub-components from
    // ASubIndex on) name their sections again.
    void UpdateComponentBaseShapeSectionId(TCaComponent* ACaComponent, int AIndex, int ASubIndex);
    // The component's shapes on the current page become the selection.
    void SelectBaseShape(TObject* AComponent);
    // Summaries whose first component has no calculated result are dropped.
    void RemoveNonCodeSummary();
    // Every component of every cable summary is filed again (removal allowed), summaries and
    // their components taken from the last to the first.
    void RebuildSpecialSummaryRelation();
    // Every quantity line of every summary is linked to the bill and quota items; 0.
    int SetLinkStatToQDDEItem();
    // The bill exchange exports: 0, or -1 when the exporter raised.
    int ExportSJQD(QIODevice* Stream, bool AAutoFB, const QString& AName);
    int ExportSJQDForBudget(QIODevice* Stream, bool AAutoFB, const QString& AName, const QString& APrjUnitType);
    int ExportSJQD_06(QIODevice* Stream, bool AAutoFB, const QString& AName);
    int ExportSJQD_06ForBudget(QIODevice* Stream, bool AAutoFB, const QString& AName, const QString& APrjUnitType);
    int ExportToValuation(QIODevice* Stream, bool AAutoFB, const QString& AName);
    int ExportToValuationForBudget(QIODevice* Stream, bool AAutoFB, const QString& AName, const QString& APrjUnitType);
    // The message of the exception that made the last of them answer -1; empty after a success.
    const QString& GetLastExportError() const { return FLastExportError; }
    // Operations kept for their callers that have nothing to do.
    void ExportZBList(TObject*) { }
    void FindListingInProject(const QString&, TObject*) { }
    void ReadQDDEHasConcrete() { }
    bool LinkQDDEItemsToComponents() { return true; }
    bool LinkQDDEItemsQtySet() { return true; }
    bool LinkQDDEItemsToJZQDDE() { return true; }
    double SumCompJZArea() { return 0; }
    // ---------------------------------------------------------------------------------------------
    TObject* GetLoopList(const QString& ASpec) const override;
    TObject* GetSpecLoopList(const QString& ASpec) const override { return GetLoopList(ASpec); }
    TObject* CurLoopList() const { return GetLoopList(FCurPrjSpec); }
    void NotifyStopUpdateFrm() override;
    void SetIDBit(qint64 id) override;

    // --- Identifiers -----------------------------------------------------------------------------
    qint64 GenUniqueID() override { return FIDs->GenUniqueID(); }
    bool IsReGeneratingID() const override { return FIDs->IsReGeneratingID(); }

    // --- Observers -------------------------------------------------------------------------------
    void Attach(ICaFrmObserver* Observer) override;
    void Detach(ICaFrmObserver* Observer) override;
    void NotifyObservers(ICaFrmObserver* Sender) override;
    void FreeObservers();
    int ObserverCount() const { return int(FFrmObsSubList.size()); }

    // --- Names of expressions --------------------------------------------------------------------
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Val) override;
    IScript* GetObjectByName(const QString& Name) override;
    QString GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool AExpandAllExpr,
                          TObject* Sender) override;

    // --- Lookups ---------------------------------------------------------------------------------
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    TObject* FindItemByID(const QString& AID) override;
    TObject* DeepFindItemByID(const QString& AID) override;
    bool FindItemByClassName(const QString& AClassName, QList<TObject*>& AItemList) override;
    // The first page's shape whose label has the path, or none.
    TObject* GetBaseShapeByLabelIdPath(const QString& ALabelIdPath) const;
    int GetProp(const QString& PropName, QVariant& value) const override;
    // "专业", "楼层", "构件大类" (of speciality PropValue), "构件小类" (of category PropValue).
    int GetHiberarchyStrLst(const QString& PropName, const QString& PropValue, QStringList& StrLst) const;

    // --- Hooks before deletion -------------------------------------------------------------------
    void ComponentBeforeDelete(TObject* AComponent) override;
    void ComponentSetBeforeDelete(TObject* AComponentSet) override;
    void CadPictureBeforeDelete(TObject* ACadPictureObj) override;

    // --- Copy and paste --------------------------------------------------------------------------
    void AddMark(TObject* SrcObj, TObject* DstObj) override;
    TObject* Exists(TObject* SrcObj) const override;
    void ClearMark() override;
    // Forgets the copy made of SrcObj (a paste that frees the copy again).
    void RemoveMark(TObject* SrcObj);
    TObject* GetSrcObj(TObject* DstObj) const override;
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    void ClipPrjClear();

    // --- Copy and comparison ---------------------------------------------------------------------
    void Assign(const TObject* Src) override;
    void AssignPrjEnv(const TObject* Src);
    bool Equals(const TObject* Item) const override;

private:
    void CopyCommon(const TCaProject& ASrc);

    // In declared order; the destructor frees them in its own order.
    QString FGUID;
    QString FLoadSavePath;
    QString FSaveDirName;
    std::unique_ptr<TAddObjectList> FAddObject;
    QString FCurPrjSpec;
    std::unique_ptr<TCaBaseItem> FCaComponentSetList;
    std::unique_ptr<TCaCadPictureList> FCadPictureList;
    qint32 FCostTime = 0;
    std::unique_ptr<TCaSpecResvLenRuleList> FSpecResvLenRuleList;
    std::unique_ptr<TCaItemIDPathHash> FHashTable;
    bool FIsOldFile = false;
    QString FListlib;
    QString FResvLenLib;
    QString FResvLenRuleName;
    QString FDefResvLenRuleName;
    QString FAutoQDDEFileName = QStringLiteral("Default1312");
    std::unique_ptr<TCaCadBufferList> FCADBufferList;
    std::unique_ptr<TCaCrashRuleList> FCrashRuleList;
    std::unique_ptr<TCaBridgeStartPointRecorder> FBridgeRec;
    std::unique_ptr<TCaPrjSetting> FPrjSetting;
    std::unique_ptr<TCaBaseItem> FCaBluePrintList;
    QString FFileVersion;
    QString FExeVersion;
    std::vector<ICaFrmObserver*> FFrmObsSubList;
    double FDesignElevation = 0;
    double FNaturalElevation = 0;
    std::unique_ptr<TCaCompSummaryList> FCompSummaryList;
    std::unique_ptr<TCaPrecisionList> FPrecList;
    std::unique_ptr<TCaProjectIDs> FIDs;
    bool FDirty = false;
    TPrjStatus FPrjStatus = psRunning;
    QString FLastExportError;
    bool FCalced = false;
    std::unique_ptr<TCaPrjSurvey> FCaPrjSurvey;
    std::unique_ptr<TCaComponentList> FCaComponentList;
    std::unique_ptr<TCaQDDEItemList> FCaQDDEItemList;
    QString FPrjPrintZeroItem = QStringLiteral("是");
    QStringList FDefStatNotes;
    bool FExpandAllExpr = false;
    bool FCanBackup = false;
    QString FCostPattern = QStringLiteral("清单");
    std::unique_ptr<TCaCompBusiType> FCompBusiType;
    QString FPrjUnits = QStringLiteral("毫米");
    QDateTime FStartTime;

    // --- Bookmarks, pipe sizes and the input history ---------------------------------------------
    // Made and owned by the project; the process-wide input history is made with the first
    // project and freed by every project's destructor.
public:
    TCaBookmarkList* GetBookmarkList() const { return FBookmarkList.get(); }
    TCaSpecList* GetSpecList() const { return FSpecList.get(); }

    // --- The main file's element TCAPROJECT (unCaPrjMainFile.cpp) --------------------------------
    // Also saves the lists' sub-files into their folders of the load/save path.
    int WriteToStream(QIODevice* Stream) override;
    // -1 when the password check refuses the project.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // The end of CALCEXPRDOC finishes reading: the upgrades by file version run.
    int EndElement(const QString& Name, int& PopAction) override;
    int SaveToFile(const QString&) { return 0; }
    // The instant from which the working time counts (a save moves it to the save's instant).
    void SetWorkStart(const QDateTime& AStart) { FStartTime = AStart; }
    // The folders of the sub-files in the load/save path, in the order of their backups:
    // pages, components, summaries, survey, bookmarks, sets, pipe sizes.
    static const QStringList& SubFileFolders();
    // The ".xml" files of those folders, relative to the load/save path.
    QStringList SubFilesOnDisk() const;
    // Copies every sub-file to its ".bak" and answers their relative names; raises EInOutError
    // when a copy fails (the document then marks nothing complete and replaces nothing).
    QStringList BackUpAllFile();
    // Puts back the last complete backup set (TCaBackupSet) of the load/save path; false with
    // the reason, changing nothing, when there is none or a copy is missing or damaged.
    bool RestoreAllFile(const QString& AMainFileName, QString& AReason);
    // Marks the ID of every item in the ID-path index as used, so no new item gets one.
    void MarkReadIDsUsed();
    // The files the last reading referred to but could not read (missing, unreadable or named
    // by an invalid GUID); their data is not in the project, so a save would lose it for good.
    const QStringList& GetUnreadFiles() const { return FUnreadFiles; }
    void NoteUnreadFile(const QString& AFile);
    void ClearUnreadFiles() { FUnreadFiles.clear(); }
    // The own-file marker: the installation's marker word enciphered under the component
    // list's GUID and the project name.
    QString MakeVersionInfo() const;

private:
    void ReadProjectAttributes(const TCaSAXAttributes& Attrs, int& Result);
    void UpgradeReadProject();
    void ReplaceOldRuleFiles() const;
    void Step(const QString& ACaption, qint32 AStep);

    std::unique_ptr<TCaBookmarkList> FBookmarkList;
    std::unique_ptr<TCaSpecList> FSpecList;
    QStringList FUnreadFiles;
    // The IDs the project's own lists read in the read under way.
    QHash<quint32, TObject*> FRootItemIDs;
};

// The program's version text: the version number, then the build tag in parentheses.
QString CurrentExeVersionText();
