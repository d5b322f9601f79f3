#pragma once
// Library components and library sets: the library's counterparts of a project's template
// components and component sets. A library component with a parameter of the group
// "计算结果" keeps itself filed in the library's system summaries by its GUID, so that the
// suggested bill items of its summary follow it through renames and parameter changes.
// Elements "SysComponentSet" (also "SysCompSet", a set's own file), "SysComp" and "Item".
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/geometry/unCaComponentImageFile.h"
#include <memory>
#include <vector>

class TCaSysComponentSet;
class TCaTemplateComponent;
class TCaComponentSet;
class TCaCompParamList;

class TCaSysComponent : public TCaBaseComponent,
                        public ICaImagePath,
                        public ICaSysComponent,
                        public ICaSysSummaryComponent {
    Q_GADGET
    CA_CLASS(TCaSysComponent, TCaBaseComponent)
    Q_PROPERTY(QString CompModel READ GetCompModel WRITE SetCompModel)
    Q_PROPERTY(QString Description READ GetDescription WRITE SetDescription)
    Q_PROPERTY(QString CompCategory READ GetCompCategory WRITE SetCompCategory)
    Q_PROPERTY(QString CompSubClass READ GetCompSubClass WRITE SetCompSubClass)
    Q_PROPERTY(qint32 DigitizerColor READ GetDigitizerColor WRITE SetDigitizerColor)
    Q_PROPERTY(QString Notes READ GetNotes WRITE SetNotes)
    Q_PROPERTY(QString GUID READ GetGUID)
    Q_PROPERTY(qint32 CompSetSoure READ GetCompSetSoureOrd)

public:
    TCaSysComponent();
    ~TCaSysComponent() override;

    TCaSysComponentSet* GetOwnerSet() const;
    TCaSysComponentSet* GetRootCompSet() const;

    // The owning set's name; a sub-component its own.
    QString GetName() const override;
    // With an owning set the set is renamed; a sub-component re-files itself.
    void SetName(const QString& Value) override;
    void SetFName(const QString& Value);
    QString GetCompSpec() const override;
    QString GetCompCategory() const;
    QString GetCompSubClass() const;
    void SetCompSpec(const QString& Value);
    void SetCompCategory(const QString& Value);
    void SetCompSubClass(const QString& Value);
    TCompSetSoure GetCompSetSoure() const;
    TCaCompDirection GetCompDirect() const override;
    QString GetDescription() const;
    void SetDescription(const QString& Value);
    qint32 GetDigitizerColor() const;
    void SetDigitizerColor(qint32 Value);
    QString GetCompModel() const { return FCompModel; }
    void SetCompModel(const QString& Value) { FCompModel = Value; }
    QString GetNotes() const { return FNotes; }
    void SetNotes(const QString& Value) { FNotes = Value; }
    // Made once, on first request.
    QString GetGUID() const override;
    // For libraries built by the program itself, whose files must come out the same each time.
    void SetGUID(const QString& Value) { FGUID = Value; }
    QString GetLoop() override { return QString(); }
    QString GetRootPath() override;
    TCaComponentImage* GetComponentImage() const override;
    // "层高" is 1 in the library.
    bool GetValueByName(const QString& Name, double& Value) override;

    // --- System summaries -------------------------------------------------------------------
    // A parameter of the group "计算结果" makes the component one to file.
    bool IsSummaryComp() const;
    TObject* GetSysSummary() const;
    void UpdateToSysCompSummary(bool WithSubItem);
    void CompSummaryParamChanged() override;

    void CopyInputParam(const TCaSysComponent* Src);
    void SynCompInputParam();
    void SetDirty(bool Value);
    void Assign(const TObject* Src) override;
    void AssignFromTempComp(const TCaTemplateComponent* Src);
    void Notify(TObject* Src, TMsgType Msg) override;
    void AfterInsert(TObject* Sender, int Index) override;
    void BeforeDele(TObject* Sender) override;

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    friend class TCaSysComponentMemenTo;
    qint32 GetCompSetSoureOrd() const { return GetCompSetSoure(); }
    TCaSysComponent* OwnerSysComp() const;
    TCaSysComponent* AppendSub();
    // The library the component lies in; none outside one.
    ICaComponentStore* Store() const;
    // The summary list the component files into: its library's, or the current user
    // library's for a component tree not placed in a library yet.
    ICaSysCompSummaryList* FilingList() const;
    // Takes the GUID out of its summary; a summary left without GUIDs leaves its list.
    void DetachFromSummary();
    void DetachDeep();

    QString FCompModel;
    QString FNotes;
    mutable QString FGUID;
};

class TCaSysComponentSet : public TCaBaseItemList,
                           public ICaImagePath,
                           public ICaStorage,
                           public ICaSummary,
                           public IMessage {
    Q_GADGET
    CA_CLASS(TCaSysComponentSet, TCaBaseItemList)
    Q_PROPERTY(QString CompSpec READ GetCompSpec WRITE SetCompSpec)
    Q_PROPERTY(QString CompCategory READ GetCompCategory WRITE SetCompCategory)
    Q_PROPERTY(QString CompSubClass READ GetCompSubClass WRITE SetCompSubClass)
    Q_PROPERTY(qint32 CompColor READ GetCompColor)
    Q_PROPERTY(QString ComponentNamePath READ GetComponentNamePath)
    Q_PROPERTY(qint32 CompSetSoure READ GetCompSetSoureOrd WRITE SetCompSetSoureOrd)

public:
    TCaSysComponentSet();
    ~TCaSysComponentSet() override;

    TCaSysComponent* GetSysComp(int AIndex) const { return dynamic_cast<TCaSysComponent*>(GetItem(AIndex)); }
    using IOwningList::Add;
    int Add(TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    void BeforeDele(TObject* Sender) override;
    // Every component re-files itself: the name is part of a summary's key.
    void SetName(const QString& Value) override;
    void Assign(const TObject* Src) override;
    // From a project set: one library component per template, in template order.
    void AssignFromCompSet(const TCaComponentSet* Src);

    void Notify(TObject* Src, TMsgType Msg) override;
    bool Calced() const override { return FCalced; }
    int Calc() override;
    void SynCompInputParam(const TCaSysComponent* Sender);
    bool IsAllDigitizerType(TDigitizerType ADigitizerType) const;
    bool IsIncludeDigitizerType(TDigitizerType ADigitizerType) const;

    QString GetCompSpec() const { return FCompSpec; }
    void SetCompSpec(const QString& Value) { FCompSpec = Value; }
    QString GetCompCategory() const { return FCompCategory; }
    void SetCompCategory(const QString& Value) { FCompCategory = Value; }
    QString GetCompSubClass() const { return FCompSubClass; }
    void SetCompSubClass(const QString& Value) { FCompSubClass = Value; }
    // The first component's drawing colour; 0 for an empty set.
    qint32 GetCompColor() const;
    qint32 GetStoredCompColor() const { return FCompColor; }
    QString GetComponentNamePath() const { return GetName(); }
    TCompSetSoure GetCompSetSoure() const { return FCompSetSoure; }
    void SetCompSetSoure(TCompSetSoure Value) { FCompSetSoure = Value; }
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }

    TCaComponentImage* GetComponentImage();
    TBitmap32* GetPictureFile() { return GetComponentImage()->GetPictureFile(); }
    TBitmap32* GetThumbnailFile() { return GetComponentImage()->GetThumbnailFile(); }
    TBitmap32* GetIconFile() { return GetComponentImage()->GetIconFile(); }
    QString GetDefaultPictureFileName() const;
    QString GetDefaultThumbnailFileName() const;
    QString GetDefaultIconFileName() const;
    QString GetRootPath() override;

    QString GetLoadSavePath() const { return FLoadSavePath; }
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("SysCompSet"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString&) override { }
    void RestoreFile(const QString&) override { }

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("SysComponentSet"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    qint32 GetCompSetSoureOrd() const { return FCompSetSoure; }
    void SetCompSetSoureOrd(qint32 Value) { FCompSetSoure = TCompSetSoure(Value); }
    // Takes every component out of the system summaries.
    void DetachComponents();

    bool FCalced = false;
    QString FCompSpec;
    QString FCompCategory;
    QString FCompSubClass;
    qint32 FCompColor = 0;
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    std::unique_ptr<TCaComponentImage> FComponentImage;
    TCompSetSoure FCompSetSoure = ctSysStore;
};

// The undo snapshot of a library component with its sub-components. The model, the
// location and the GUID are not part of it.
class TCaSysComponentMemenTo : public TCaBaseItemMemoTo, public TCaMemenToList<TCaSysComponentMemenTo> {
public:
    TCaSysComponentMemenTo();
    ~TCaSysComponentMemenTo() override;

    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }

private:
    bool FCalced = false;
    std::unique_ptr<TCaComponentImageMemoTo> FComponentImageMemTo;
    QString FKeptName;
    QString FCompCode;
    QString FNotes;
    std::unique_ptr<TCaCompParamList> FParamList;
    bool FInCalc = false;
    TCaCompDirection FCompDirect = cdHorizontal;
    quint32 FCopySrcID = 0;
    QString FLoopIDPath;
    bool FIsParasitic = false;
    QString FHostCategory;
};
