#pragma once
// A component library: its library sets, the classification tree of what occurs in it and
// its system summaries with the suggested bill items. The system library ships with the
// program, the user library is the user's; each exists in three editions that differ only in
// their file name, and one pair is current. Element "ComponentStore" ("TypeList", the sets,
// "SYSCOMPSUMLIST" naming the summaries' own file).
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <functional>
#include <memory>

class TCaCompBusiType;
class TCaComponentSet;

using TOnBeforeSysCompSummaryDeleteEvent = std::function<void(TObject* Sender)>;

class TCaComponentStore : public TCaBaseItemList,
                          public ICaSysCompSummaryListener,
                          public ICaImagePath,
                          public ICaComponentStore,
                          public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaComponentStore, TCaBaseItemList)

public:
    TCaComponentStore();
    ~TCaComponentStore() override;

    TCaSysComponentSet* GetSet(int AIndex) const { return dynamic_cast<TCaSysComponentSet*>(GetItem(AIndex)); }
    // Library sets only (-1 for others).
    using IOwningList::Add;
    using IOwningList::Insert;
    int Add(TObject* AObj) override;
    // The set and its components get a name unique in its speciality.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    // The classification tree stays.
    void Clear() override;
    void AddToTypeList(TObject* AObj);

    // Exact name.
    int IndexOfName(const QString& AName) const;
    // Exact name and speciality; "全部专业" stands for every speciality.
    int IndexOfNameAndSpec(const QString& AName, const QString& ASpec) const;
    // Name and speciality ignoring the case of A to Z.
    int IndexByNameSpec(const QString& AName, const QString& ASpec) const;
    // "[1]" appended while the trimmed name is taken in the speciality.
    QString GetUniqueCompSetName(const QString& AName, const QString& ASpec) const;
    // A new user set filled from the project set; its summaries take the suggested bill items
    // of the system library's summaries of the components it was made from.
    TCaSysComponentSet* AddFromCompSet(const TCaComponentSet* Src);
    // Replaces the set of Src's name. The new set is made first: when that fails the library
    // stays as it was.
    TCaSysComponentSet* OverloadFromCompSet(const TCaComponentSet* Src);

    void SetRootPath(const QString& APath);
    QString GetRootPath() override { return FRootPath; }
    QString GetLoadSavePath() const { return FLoadSavePath; }
    QString GetPictureFilePath() const { return FPictureFilePath; }
    void SetPictureFilePath(const QString& Value) { FPictureFilePath = Value; }
    [[nodiscard]] int LoadSysComponentStore(const QString& AComponentStoreName);
    [[nodiscard]] int LoadUserComponentStore(const QString& AComponentStoreName);
    [[nodiscard]] int Save();

    TCaCompBusiType* GetCompTypeList() const { return FCompBusiType.get(); }
    // Made by the class name "TCaSysCompSummaryList"; none while that class is not registered.
    TCaBaseItem* GetSysCompSummaryList() const { return FSysCompSummaryList.get(); }
    // Files every library component of every set, in order, in the system summaries.
    void GenSummaryItems();
    TObject* GetSysCompSummaryListObj() const override { return FSysCompSummaryList.get(); }
    TCompStoreStatus GetStoreStatus() const override { return FStoreStatus; }
    void SetStoreStatus(TCompStoreStatus Value) { FStoreStatus = Value; }
    bool GetIsReadOnly() const { return IsReadOnly; }
    void SetIsReadOnly(bool Value) { IsReadOnly = Value; }
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }
    TOnBeforeSysCompSummaryDeleteEvent OnBeforeSysCompSummaryDeleteEvent;
    void SysCompSummaryBeforeDelete(TObject* ASysCompSummary) override;

    // The edition's file name this store was loaded with (or is given); a store of no
    // edition answers the current pair's.
    QString GetStorageFileName() const override;
    void SetStorageFileName(const QString& Value) { FStorageFileName = Value; }
    QString GetStorageNodeName() const override { return QStringLiteral("ComponentStore"); }
    // A save always writes the file.
    bool IsModified() const override { return true; }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString&) override { }
    void RestoreFile(const QString&) override { }

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("ComponentStore"); }
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    int EndElement(const QString& Name, int& PopAction) override;

    bool IsReadOnly = false;

private:
    [[nodiscard]] int LoadStore(const QString& ARootPath, const QString& AComponentStoreName);
    std::unique_ptr<TCaSysComponentSet> NewSet();
    // A new set filled from Src, not in the library yet; none when Src is not a project set.
    std::unique_ptr<TCaSysComponentSet> MakeFromCompSet(const TCaComponentSet* Src);
    TCaSysComponentSet* PlaceFromCompSet(std::unique_ptr<TCaSysComponentSet> ASet, const TCaComponentSet* Src);
    void CopySourceGuidItems(const TCaComponentSet* Src, TCaSysComponentSet* ANew);
    QString SummaryFolder() const;

    QString FRootPath;
    QString FLoadSavePath;
    std::unique_ptr<TCaCompBusiType> FCompBusiType;
    QString FPictureFilePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    std::unique_ptr<TCaBaseItem> FSysCompSummaryList;
    TCompStoreStatus FStoreStatus = ssRunning;
    QString FStorageFileName;
};

// The library editions: "08", "13-17" and the plain one.
enum TCompStoreEdition : quint8 { seEdition08, seEdition1317, seEditionPlain };

// The edition the open project's bill and quota libraries ask for.
TCompStoreEdition CompStoreEditionFor(const QString& AListLib, const QString& AResvLenLib);
QString CompStoreFileName(TCompStoreEdition AEdition);

// The library pair of the edition, made and loaded once on first use and then made current.
// A library that could not be read is reported through AReport (its file and why) and the
// pair goes on with what was read. The pairs live until FreeComponentStores.
void UseComponentStores(TCompStoreEdition AEdition, const std::function<void(const QString&)>& AReport = {});
// The pair for the open project's bill and quota libraries.
void UseComponentStoresFor(const QString& AListLib, const QString& AResvLenLib,
                           const std::function<void(const QString&)>& AReport = {});
void FreeComponentStores();
