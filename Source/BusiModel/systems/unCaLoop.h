#pragma once
// The system numbers (loops) of a speciality: a tree of loops with their member components,
// and the list of one speciality with its current loop and default loops. Elements "Loop" and
// "LoopList".
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <functional>
#include <memory>
#include <vector>

class TCaLoopList;

class TCaLoop : public TCaBaseItemList, public ICaLoop {
    Q_GADGET
    CA_CLASS(TCaLoop, TCaBaseItemList)
    Q_PROPERTY(QString Notes READ GetNotes WRITE SetNotes)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(bool ShowSubVisible READ GetShowSubVisible WRITE SetShowSubVisible)
    Q_PROPERTY(QString HorLayType READ GetHorLayType WRITE SetHorLayType)
    Q_PROPERTY(QString VerLayType READ GetVerLayType WRITE SetVerLayType)
    Q_PROPERTY(QStringList CompIDPathList READ GetCompIDPathList)

public:
    TCaLoop() = default;
    ~TCaLoop() override;

    // Code and name hold the same text.
    void SetCode(const QString& Value) override;
    // In a list that shows notes the combined name, in a list the name, else the stored code.
    QString GetCode() const override;
    QString GetNotes() const { return FNotes; }
    void SetNotes(const QString& Value);
    // The trimmed name, with the trimmed notes in "(" ")" when there are any.
    QString GetCombinName() const { return FCombinName; }
    QString FullLoopCode() const override;
    QString GetIDPath() const override { return TCaBaseItemList::GetIDPath(); }
    QString GetSpec() const override;
    // The list that holds the loop, through its parent loops; none outside a list.
    TCaLoopList* GetLoopList() const;

    // Sub-loops: Add takes only a loop whose name the siblings lack (ASCII case ignored);
    // Insert does not check.
    using TCaBaseItemList::Add;
    int Add(TObject* AObj) override;
    void Delete(int index) override;
    int AddLoop(const QString& ALoopCode);
    int IndexOfCode(const QString& ACode) const;
    TCaLoop* GetLoopByCode(const QString& ACode) const;
    TCaLoop* GetLoop(int index) const { return static_cast<TCaLoop*>(GetItem(index)); }

    // Members: components, each once.
    void AddComp(TObject* AComp) override;
    void RemoveComp(TObject* AComp) override;
    int CompCount() const { return int(FCompList.size()); }
    TObject* GetComp(int index) const { return FCompList[size_t(index)]; }
    const QStringList& GetCompIDPathList() const { return FCompIDPathList; }
    // Relinks the members from the stored ID paths (in this loop and below).
    void CreateCompRelation();
    // The same, dropping stored paths of components that name another loop.
    void FixLoopCompIDPath();

    // False without members, whatever the flag.
    bool GetVisible() const override;
    void SetVisible(bool Value) override;
    bool GetShowSubVisible() const { return FShowSubVisible; }
    void SetShowSubVisible(bool Value);
    void SetMainMaterial(TObject* ACompSet) override;
    QString GetMainMaterialIDPath() const { return FMainMaterialIDPath; }
    QString GetHorLayType() const { return FHorLayType; }
    void SetHorLayType(const QString& Value) { FHorLayType = Value; }
    QString GetVerLayType() const { return FVerLayType; }
    void SetVerLayType(const QString& Value) { FVerLayType = Value; }

    // From another loop: code, notes, main material, laying methods and sub-loops.
    void Assign(const TObject* Src) override;

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("Loop"); }
    // "Code" and "Notes" are required.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    int EndElement(const QString& Name, int& PopAction) override;
    // A "Loop" element below a loop or list: a new loop that reads the element and is added.
    static void ReadLoopElement(TCaBaseItemList& AHolder, std::vector<std::unique_ptr<TCaLoop>>& ADropped,
                                const TCaSAXAttributes& Attrs, TObject*& Child);

private:
    void UpdateCombinName();
    // Loops read with a name a sibling has; freed at the end tag.
    std::vector<std::unique_ptr<TCaLoop>> FDropped;

    QString FNotes;
    std::vector<TObject*> FCompList;
    QStringList FCompIDPathList;
    bool FVisible = true;
    QString FMainMaterialIDPath;
    QString FSubMaterialIDPath;
    QString FHorLayType;
    QString FVerLayType;
    bool FShowSubVisible = true;
    QString FCombinName;
};

class TCaLoopList : public TCaBaseItemList, public ICaLoopList, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaLoopList, TCaBaseItemList)
    Q_PROPERTY(QString LoopSpecCode READ GetLoopSpecCode WRITE SetLoopSpecCode)
    Q_PROPERTY(bool IsAddNotes READ GetIsAddNotes WRITE SetIsAddNotes)

public:
    TCaLoopList();
    ~TCaLoopList() override;

    using TCaBaseItemList::Add;
    using TCaBaseItemList::Insert;
    // Only a loop whose name the list lacks (ASCII case ignored); -1 otherwise.
    int Add(TObject* AObj) override;
    // Only an object the list does not hold yet; no name check.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Clear() override;
    int AddLoop(const QString& ACode);
    int IndexOfCode(const QString& ACode) const;
    TCaLoop* GetLoopByCode(const QString& ACode) const;
    TCaLoop* GetLoop(int index) const { return static_cast<TCaLoop*>(GetItem(index)); }
    // Loops, notes, materials and sub-loops; not the current loop, options or members.
    void Assign(const TObject* Src) override;

    TObject* GetCurLoop() const override { return FCurLoop; }
    void SetCurLoop(TObject* Value) override;
    QString GetSpec() const override;
    TObject* GetLoopByFullLoopCode(const QString& AFullName) const override;
    TObject* GetSameLoop(TObject* ALoop) const override;
    void GetRecordList(QStringList& ACodeList, QStringList& AIDPathList) const override;
    void CreateCompRelation() override;
    void FixLoopCompIDPath() override;
    void InitElectricLoopList() override;
    void InitWaterLoopList() override;
    void InitFireControlLoopList() override;
    void InitAirConditionLoopList() override;
    void InitWeakElectricLoopList() override;
    void InitOtherLoopList() override;

    QString GetLoopSpecCode() const { return FLoopSpecCode; }
    void SetLoopSpecCode(const QString& Value) { FLoopSpecCode = Value; }
    bool GetIsAddNotes() const { return FIsAddNotes; }
    void SetIsAddNotes(bool Value) { FIsAddNotes = Value; }

    // --- Storage: a list in a project is saved inside its speciality ---------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return FStorageData->GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("LoopList"); }
    [[nodiscard]] int SaveToFilePath(const QString&) override { return 0; }
    // The list as the whole file (a template of loops); 0 on success.
    [[nodiscard]] int SaveToFile(const QString& AFileName) { return FStorageOper->SaveToFile(AFileName); }
    // Appends the loops of the file; -1 for a missing file.
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override { return FStorageOper->LoadFromFile(AFileName); }
    void BackUpFile(const QString&) override { }
    void RestoreFile(const QString&) override { }

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("LoopList"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    void InitLoops(std::initializer_list<const char*> ACodes);
    // The current loop leaves with the loop that holds it.
    void ForgetCurLoopIn(const TObject* ALoop);

    TObject* FCurLoop = nullptr;
    QString FCurLoopCode;
    QString FLoopSpecCode;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    bool FIsAddNotes = false;
    std::vector<std::unique_ptr<TCaLoop>> FDropped;
};
