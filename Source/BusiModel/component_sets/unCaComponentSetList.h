#pragma once
// The project's list of component sets: the sets in their order, the current set that drawing
// uses (announced before and after it changes, without veto), the set last clicked in the
// component table, the lookups by name and speciality, unique names, moving a renamed
// component into the set of its new name, the terminal-block set of a speciality, and the
// list's own file ("COMPSETLIST") in the project's "构件分类库/" folder.
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetIntf.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <functional>
#include <memory>
#include <vector>

using TBeforeCurrentComponentSetChangeEvent = std::function<void(TObject* Sender)>;
using TAfterCurrentComponentSetChangeEvent = std::function<void(TObject* Sender)>;
using TBeforeReadComponentSetEvent = std::function<void(TObject* Sender, qint32 AReadCount)>;
using TAfterReadComponentSetEvent = std::function<void(TObject* Sender, qint32 AReadCount)>;

class TCaComponentSetList : public TCaPersistentBaseItem,
                            public ICaLoadSavePath,
                            public ICaStorage,
                            public IOwningList,
                            public ICaComponentSetListProject,
                            public ICaComponentSetList {
    Q_GADGET
    CA_CLASS(TCaComponentSetList, TCaPersistentBaseItem)

public:
    TCaComponentSetList();
    explicit TCaComponentSetList(bool OwnObjects);
    ~TCaComponentSetList() override;

    // Copies the sets (new sets owned by this list); the current set, the click set, the
    // expand states and the storage identity stay.
    void Assign(const TObject* Src) override;

    // --- The list (only component sets) -----------------------------------------------------
    using IOwningList::Add;
    using IOwningList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    TCaComponentSet* GetSet(int index) const { return static_cast<TCaComponentSet*>(GetItem(index)); }
    void Sort(const QStringList&, const QList<quint32>&) override { }
    bool GetOwnObjects() const { return FOwnObjects; }
    void SetOwnObjects(bool Value) { FOwnObjects = Value; }

    // --- Lookups (the first match in list order) --------------------------------------------
    // Trimmed name and speciality, both ignoring the case of A to Z.
    TCaComponentSet* FindItemByNameAndSpec(const QString& AName, const QString& ASpec) const override;
    bool IsExistsCompName(const TCaComponentSet* AComponentSet, const QString& AName, const QString& ASpec) const;
    bool HasCompName(int CurIndex, const QString& AEditName, const QString& ASpec) const;
    bool HasCompName(const QString& AEditName, const QString& ASpec) const;
    bool CanChangeCompName(const QString& AEditName, const QString& ASpec, const QStringList* APickList) const;
    TCaComponentSet* GetSameCompSet(const TObject* ACompSet) const;
    // The names of the sets the object may be moved into.
    void GetOption(QStringList& APickList, TObject* AObj) const;
    // The sets of ACompSet's subclass with a template of the direction, beside their names.
    void GetOption(QStringList& APickList, QList<TCaComponentSet*>& AObjects, const TCaComponentSet* ACompSet,
                   TCaCompDirection ACompDirect) const;
    void GetCompSetIdList(QStringList* AList) const;
    int NextMainEquipCompSet(int AIndex) const;
    int PriorMainEquipCompSet(int AIndex) const;
    // The distinct specialities in list order as a comma text ('"' quotes).
    QString GetSpecCode() const;
    QString GetListLibVersison() const;

    // --- Names, new sets, renaming ---------------------------------------------------------
    QString GetUniqueCompName(const QString& AName, const QString& ASpec) const;
    QString GetUniqueName(const QString& AName, const QString& ASpec) const;
    TCaComponentSet* CreateComponentSet(const TCaComponentSet* AComponentSet, const QString& AName);
    TCaComponentSet* CopyPasteComponentSet(const TCaComponentSet* AComponentSet);
    // A set handed over by one-key identification: a set of the same name and speciality
    // (trimmed, case of A to Z aside) takes its one-key attributes and ASet is discarded;
    // otherwise ASet gets a random colour and its current template's sub-items sorted, and is
    // appended. The set that stands for it; none for no set.
    TCaComponentSet* AddOrMergeCompSet(std::unique_ptr<TCaComponentSet> ASet);
    // Moves the component into the set named ANewName (made when missing); false, the
    // component where it was, when that set cannot take it.
    bool UpdateData(TObject* AComponent, const QString& ANewName) override;
    TCaComponentSet* GetTerminalsCompSet(const QString& ACompSpec) override;
    // From the library set of that name and speciality, else from the fitting type's default
    // library set, renamed and given the type, diameter and material; none without either.
    TCaComponentSet* CreateFittingCompSet(const QString& AName, const QString& ASpec, const QString& AFittingType,
                                          const QString& AMaterial, const QString& ADiameter) override;
    bool DeleteExpandItem(const QString& AId);

    // --- What the project asks of its set list -------------------------------------------------
    TObject* GetSameCompSet(TObject* ACompSet) const override { return GetSameCompSet(static_cast<const TObject*>(ACompSet)); }
    void ComponentSetLeaves(TObject* ACompSet) override;

    // --- Current sets ----------------------------------------------------------------------
    TCaComponentSet* GetCurrentCompSet();
    void SetCurrentCompSet(TCaComponentSet* Value);
    TCaComponentSet* GetCurrentClickCompSet() const { return FCurrentClickCompSet; }
    void SetCurrentClickCompSet(TCaComponentSet* Value) { FCurrentClickCompSet = Value; }

    TBeforeCurrentComponentSetChangeEvent OnBeforeCurrentComponentSetChange;
    TAfterCurrentComponentSetChangeEvent OnAfterCurrentComponentSetChange;
    TBeforeReadComponentSetEvent OnBeforeReadComponentSet;
    TAfterReadComponentSetEvent OnAfterReadComponentSet;

    TCaCompTypeExpandList* GetCompTypeExpandList() const { return FCompTypeExpandList.get(); }
    TCaHashTableObject* GetMainEquipHashTableList() const { return FMainEquipHashTableList.get(); }
    TCaStorageOper* GetStorageOper() const { return FStorageOper.get(); }
    QString GetPrjVersion() const { return FPrjVersion; }
    QString GetListLibVersion() const { return FListLibVersion; }
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }

    // --- Upgrades of older projects ------------------------------------------------------
    void FixedCompDirect();
    void FixupPassingBoxParam();
    void UpgradeFor3_0_0();
    // "电气工程" becomes "电气".
    void FixedCompSpec();

    // --- Files -----------------------------------------------------------------------------
    QString GetLoadSavePath() override;
    void SetLoadSavePath(const QString& Value);
    void SetExportLoadSavePath(const QString& Value);
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("COMPSETLIST"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int SaveToFile(const QString& AFileName);
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;
    // Deletes the ".xml" files of the folder that are not this list's.
    void ClearOldPrjFile();

    // --- Element ---------------------------------------------------------------------------
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("COMPSETLIST"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    // Checks the class and calls the set's BeforeDele; the set at the index.
    TCaComponentSet* CheckedForDelete(TObject* AObj);
    // Takes the item out of the list; frees it when the list owns its sets.
    void Discard(size_t AIndex);
    // A new set owned by this list (not added yet).
    std::unique_ptr<TCaComponentSet> NewSet();
    // Appends a set read from the file and files it under its related-insert name.
    void AddReadSet(std::unique_ptr<TCaComponentSet> ASet, TCaComponentSet*& AAdded);
    // The terminal-block set made from the current system library; none when it has none.
    TCaComponentSet* TerminalsFromLibrary(const QString& ACompSpec);
    // A new set copying the library set, coloured at random, its template's sub-items sorted;
    // not added yet.
    std::unique_ptr<TCaComponentSet> SetFromLibrary(const TObject* ALibrarySet);
    bool MoveRootComponent(TCaBasePrjComp* AComp, const QString& ANewName);
    bool MoveSubComponent(TCaBasePrjComp* AComp, const QString& ANewName);
    // The component out of AFrom and into ATo; put back into AFrom on failure.
    static bool Rebind(TCaBasePrjComp* AComp, TCaComponentSet* AFrom, TCaComponentSet* ATo);

    QString FCurrentCompSetID;
    TCaComponentSet* FCurrentCompSet = nullptr;
    TCaComponentSet* FCurrentClickCompSet = nullptr;
    std::unique_ptr<TCaCompTypeExpandList> FCompTypeExpandList;
    QString FLoadSavePath;
    QString FSpecCode;
    QString FPrjVersion;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    std::unique_ptr<TCaHashTableObject> FMainEquipHashTableList;
    QString FListLibVersion;
    bool FOwnObjects = true;
    std::vector<TObject*> FItems;
};

// The format version the list writes.
inline const QString CompSetListPrjVersion = QStringLiteral("1.00.0022");
