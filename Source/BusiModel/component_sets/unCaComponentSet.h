#pragma once
// The component set: one component type of the project. It holds the templates of the type,
// one per drawing direction as a rule, makes every project component of the type from the
// template of the wanted direction, keeps the type's classification, colour and descriptive
// texts, hands their changes on to its templates and knows the project components made from
// it. Element "COMPSET", also as a file of its own named by its storage GUID.
#include "BusiModel/component_sets/unCaComponentSetIntf.h"
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <QStringList>
#include <memory>
#include <vector>

class TCaTemplateComponent;
class TCaBasePrjComp;
struct ICaTemplateParamList;


// Bit n stands for direction n.
using TCaCompDirectionSet = quint8;

class TCaComponentSetList;

class TCaComponentSet : public TCaPersistentBaseItem,
                        public ICaLoadSavePath,
                        public ICaStorage,
                        public IList,
                        public ICaComponentSetClass,
                        public ICaPrjCompSet,
                        public ICaComponentMaker,
                        public ICaLoopCompSet {
    Q_GADGET
    CA_CLASS(TCaComponentSet, TCaPersistentBaseItem)
    Q_PROPERTY(QString CompModel READ GetCompModel WRITE SetCompModel)
    Q_PROPERTY(QString InstallHeight READ GetInstallHeight WRITE SetInstallHeight)
    Q_PROPERTY(QString InstallPosition READ GetInstallPosition WRITE SetInstallPosition)
    Q_PROPERTY(QString RelatedInsertName READ GetRelatedInsertName WRITE SetRelatedInsertName)
    Q_PROPERTY(QString Notes READ GetNotes WRITE SetNotes)
    Q_PROPERTY(qint32 CompSetSoure READ GetCompSetSoureOrd WRITE SetCompSetSoureOrd)
    Q_PROPERTY(QStringList CompIdPathList READ GetCompIdPathList)
    Q_PROPERTY(bool IsCompSetShow READ IsCompSetShow)
    Q_PROPERTY(double ShapeLineWidth READ ShapeLineWidth)
    Q_PROPERTY(bool IsCrossingPipe READ GetIsCrossingPipe WRITE SetIsCrossingPipe)
    Q_PROPERTY(QString DefaultIconFileName READ GetDefaultIconFileName WRITE SetDefaultIconFileName)
    Q_PROPERTY(QString DefaultThumbnailFileName READ GetDefaultThumbnailFileName WRITE SetDefaultThumbnailFileName)
    Q_PROPERTY(QString DefaultPictureFileNmae READ GetDefaultPictureFileName WRITE SetDefaultPictureFileName)
    Q_PROPERTY(bool CanSetIsVertChannels READ GetCanSetIsVertChannels WRITE SetCanSetIsVertChannels)

public:
    TCaComponentSet();
    ~TCaComponentSet() override;

    // --- Templates ------------------------------------------------------------------------
    // None outside the list.
    TCaTemplateComponent* GetTemplateComponent(int AIndex) const;
    // The first template of the direction; none when none.
    TCaTemplateComponent* GetTemplateComponentByDirect(TCaCompDirection ADirect) const;
    // The first template with the template GUID (exact); none when none.
    TCaTemplateComponent* GetTemplateComponentByGUID(const QString& ATemplateGUID) const;
    TCaTemplateComponent* GetCurrentTemplate() const;
    int GetTemplateCount() const { return FTemplateComponentList->Count(); }
    TCaTemplateComponentList* GetTemplateComponentList() const { return FTemplateComponentList.get(); }
    qint32 GetTemplateIndex() const { return FTemplateIndex; }
    // Raises for anything but a template; the template list takes it.
    void AddTemplateComponent(std::unique_ptr<TCaBaseItem> ATemplate);
    void ClearTemplateComponent();
    TDigitizerType GetDigitizerType() const;
    TCaCompDirection GetDirection() const;
    void SetDirection(TCaCompDirection Value);
    void SetDigitizerType(TDigitizerType Value);
    bool ContainDirection(TCaCompDirection ADirect) const;
    bool HasVerticalTemplate() const { return ContainDirection(cdVertical); }
    TCaCompDirectionSet GetCompDirectionSet() const { return FCompDirectionSet; }
    bool CanSwitchDirect() const;
    void SwitchDirect();
    bool IsIncludeDigitizerType(TDigitizerType AType) const;
    bool IsAllDigitizerType(TDigitizerType AType) const;
    bool GetIsCombinedComp() const;
    bool IsHasInstallPosition() const;

    // --- Making project components (by the class name "TCaComponent") ----------------------
    // The caller places a new component in the project's component list; the set keeps a
    // plain pointer to it.
    // From the current template, added to the set; none without one.
    std::unique_ptr<TCaBaseItem> CreateComponent();
    // From the template of the direction; none when the set has none.
    std::unique_ptr<TCaBaseItem> CreateComponent(TCaCompDirection ADirect, bool AAddToSet) override;
    // The component re-made from the template of its direction, keeping its system number,
    // its summary path and its parameter values; none, the component untouched, when the set
    // has no template of its direction.
    TCaBasePrjComp* CreateComponent(TCaBasePrjComp* AComp, bool AAddToSet);

    // --- Attributes -----------------------------------------------------------------------
    void SetName(const QString& Value) override;
    QString GetCompModel() const;
    void SetCompModel(const QString& Value);
    QString GetInstallHeight() const;
    void SetInstallHeight(const QString& Value);
    QString GetInstallPosition() const;
    void SetInstallPosition(const QString& Value);
    QString GetNotes() const { return FNotes; }
    void SetNotes(const QString& Value);
    QString GetOriCompSpec() const override { return FOriCompSpec; }
    void SetOriCompSpec(const QString& Value) { FOriCompSpec = Value; }
    QString GetCompSpec() const override { return FCompSpec; }
    void SetCompSpec(const QString& Value);
    QString GetCompCategory() const override { return FCompCategory; }
    void SetCompCategory(const QString& Value);
    QString GetCompSubClass() const override { return FCompSubClass; }
    void SetCompSubClass(const QString& Value);
    qint32 GetCompColor() const override { return FCompColor; }
    void SetCompColor(qint32 Value) override;
    bool GetIsMainEquipment() const { return FIsMainEquipment; }
    void SetIsMainEquipment(bool Value) { FIsMainEquipment = Value; }
    bool GetIsCrossingPipe() const override { return FIsCrossingPipe; }
    void SetIsCrossingPipe(bool Value) { FIsCrossingPipe = Value; }
    TCompSetSoure GetCompSetSoure() const override { return FCompSetSoure; }
    void SetCompSetSoure(TCompSetSoure Value) { FCompSetSoure = Value; }
    QString GetRelatedInsertName() const { return FRelatedInsertName; }
    void SetRelatedInsertName(const QString& Value) { FRelatedInsertName = Value; }
    QString GetDefaultIconFileName() const { return FDefaultIconFileName; }
    void SetDefaultIconFileName(const QString& Value) { FDefaultIconFileName = Value; }
    QString GetDefaultThumbnailFileName() const { return FDefaultThumbnailFileName; }
    void SetDefaultThumbnailFileName(const QString& Value) { FDefaultThumbnailFileName = Value; }
    QString GetDefaultPictureFileName() const { return FDefaultPictureFileName; }
    void SetDefaultPictureFileName(const QString& Value) { FDefaultPictureFileName = Value; }
    bool GetCanSetIsVertChannels() const { return FCanSetIsVertChannels; }
    void SetCanSetIsVertChannels(bool Value) { FCanSetIsVertChannels = Value; }
    QString GetOneKeyIdentifyIDpath() const { return FOneKeyIdentifyIDpath; }
    void SetOneKeyIdentifyIDpath(const QString& Value) { FOneKeyIdentifyIDpath = Value; }
    const QStringList& GetCompIdPathList() const { return FCompIdPathList; }
    const QStringList& GetLoopIDPathList() const { return FLoopIDPathList; }
    bool GetVisible() const { return FVisible; }
    // Also every project component of the set.
    void SetVisible(bool Value);
    bool GetVisibleWithBluePrint(const QString& ABluePrintIDPath);
    void SetVisibleWithBluePrint(bool Value, const QString& ABluePrintIDPath);
    // The size before the set's name: "DN25", "φ25", "500*320"...; empty when none applies.
    QString GetBeforeName() const;
    bool IsWiderLine() const override;
    double ShapeLineWidth() const;
    bool IsCompSetShow() const;
    // "吸顶" and "吊顶" set the install height from the current blueprint's floor.
    void NotifyUpdateInstallPosHeight();
    bool CanDelete();
    TObject* GetCompSpecObj();
    TObject* GetCompCategoryObj();
    TObject* GetCompSubClassObj();

    // --- Comparisons ----------------------------------------------------------------------
    bool Equals(const TObject* Item) const override;
    bool IsSameTemp(const TCaComponentSet* AOther) const;
    bool IsSameSubClass(const TObject* AObj) const;
    bool CanEditName(TObject* AObj) const;
    bool HasMatchingTemplate(const TCaBasePrjComp* AComp) const;

    // --- Copies ---------------------------------------------------------------------------
    void Assign(const TObject* Src) override;
    void AssignWithoutItem(const TObject* Src);
    // From a library set (a TCaSysComponentSet): one template per library component, the
    // horizontal one first and current. Raises for a library set without components.
    void AssignSysCompSet(const TObject* Src);
    void AssignAttributeAsOneKey(const TCaComponentSet* ASource);

    // --- Updates handed to templates and components ---------------------------------------
    void UpdateAllSysInputParam(ICaTemplateParamList* AParamList);
    void UpdateParamList(const QList<TObject*>& AParams);
    void UpdateAdditionalCoefficient(double ACoefficient);
    void SetIsOverHeight() override;
    void ModifyWireNumberAndSortPipe(bool ASuspendedCeiling);
    void FixupPassingBoxParam();
    void FixedCompDirect();
    // The classification of older projects replaced by today's; the speciality stays.
    void UpgradeFor3_0_0();

    // --- System numbers using the set as main material ------------------------------------
    void AddLoop(TObject* ALoop) override;
    void RemoveLoop(TObject* ALoop) override;
    ICaParamExprList* GetTemplateParamList(int AIndex) override;

    // --- Project components of the set (not owned) ----------------------------------------
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    // Also the paths not looked up yet.
    int Count() const override;
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

    // --- Files and paths ------------------------------------------------------------------
    // The project folder + "构件分类库/", else the owner's; kept once found.
    QString GetLoadSavePath() override;
    void SetLoadSavePath(const QString& Value);
    void SetExportLoadSavePath(const QString& Value) { SetLoadSavePath(Value); }
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }
    TCaComponentImage* GetComponentImage();
    TBitmap32* GetIconFile() { return GetComponentImage()->GetIconFile(); }
    TBitmap32* GetPictureFile() { return GetComponentImage()->GetPictureFile(); }
    TBitmap32* GetThumbnailFile() { return GetComponentImage()->GetThumbnailFile(); }
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("COMPSET"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString&) override { }
    void RestoreFile(const QString&) override { }

    // --- Identity and copying between projects --------------------------------------------
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    void SetOwner(TObject* AOwner) override;
    // The component-set list that holds the set, through any lists between; none when none.
    TCaComponentSetList* GetOwnerSetList() const;
    void BeforeDele(TObject* Sender) override;
    // Makes sure the set's classification is in the project's classification tree.
    void AfterInsert(TObject* Sender, int Index) override;
    // The set is its owning list's current set.
    bool IsCurrent() const;
    TObject* QueryRelativeObject(TObject* ALastObj) override;
    TObject* ExistsProject(TObject* DstProject) override;
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    void SetRelation(TObject* RelativeObj) override;

    // --- Element --------------------------------------------------------------------------
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("COMPSET"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    qint32 GetCompSetSoureOrd() const { return FCompSetSoure; }
    void SetCompSetSoureOrd(qint32 Value) { FCompSetSoure = TCompSetSoure(Value); }
    void ResolveCompIdPathList() const;
    void RebuildDirectionSet();
    // Every template and, depth first, every sub-template.
    void ForEachTemplateDeep(const std::function<void(TCaTemplateComponent&)>& AProc) const;
    void CopyFrom(const TCaComponentSet& ASource, bool AWithItems);
    std::unique_ptr<TCaBaseItem> NewPrjComponent() const;
    void RemoveFromTemplates(TObject* AComp);
    // The template texts read back through the getters, handed to every template.
    void HandTemplatesText(QString (TCaComponentSet::*AGet)() const, void (TCaBasePrjComp::*ASet)(const QString&));

    QString FOriCompSpec;
    QString FCompSpec;
    QString FCompCategory;
    QString FCompSubClass;
    qint32 FCompColor = 0;
    bool FVisible = true;
    qint32 FTemplateIndex = -1;
    TCaCompDirectionSet FCompDirectionSet = 0;
    std::unique_ptr<TCaTemplateComponentList> FTemplateComponentList;
    // Pending paths are looked up by const readers (Count, GetItem).
    mutable std::vector<TObject*> FItems;
    mutable QStringList FCompIdPathList;
    bool FIsMainEquipment = false;
    QString FLoadSavePath;
    std::unique_ptr<TCaComponentImage> FComponentImage;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    QString FNotes;
    QString FCompModel;
    QString FInstallHeight;
    QString FInstallPosition;
    double FShapeLineWidth = 0;
    bool FIsCrossingPipe = false;
    TCompSetSoure FCompSetSoure = ctProject;
    QStringList FLoopIDPathList;
    QString FDefaultIconFileName;
    QString FDefaultThumbnailFileName;
    QString FDefaultPictureFileName;
    bool FCanSetIsVertChannels = false;
    QString FRelatedInsertName;
    QString FOneKeyIdentifyIDpath;
};

// The class name of the project component the sets make.
inline const QString PrjComponentClassName = QStringLiteral("TCaComponent");
