#pragma once
// The system numbers (loops) of a speciality: a tree of loops with their member components,
// and the list of one speciality with its current loop and default loops. Elements "Loop" and
// "LoopList".
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class TCaLoopList;

class TCaLoop : public TCaBaseItemList, public ICaLoop {
    Q_GADGET
    CA_CLASS(TCaLoop, TCaBaseItemList)
    Q_PROPERTY(QString Notes READ GetNotes WRITE SetNotes)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(bool ShowSubVisible READ GetShowSubVisible WRITE SetShowSubVisible)
    Q_PROPERTY(QString MainMaterial READ GetMainMaterial)
    Q_PROPERTY(QString SubMaterial READ GetSubMaterial)
    Q_PROPERTY(QString HorLayType READ GetHorLayType WRITE SetHorLayType)
    Q_PROPERTY(QString VerLayType READ GetVerLayType WRITE SetVerLayType)
    Q_PROPERTY(QStringList CompIDPathList READ GetCompIDPathList)
    Q_PROPERTY(QString CombinName READ GetCombinName)

public:
    TCaLoop() = default;
    ~TCaLoop() override;

    // Sub-loops follow, so that their ID paths do.
    void SetOwner(TObject* AOwner) override;

    // Code and name hold the same text.
    void SetCode(const QString& Value) override;
    // In a list that shows notes the combined name, in a list the name, else the stored code.
    QString GetCode() const override;
    QString GetNotes() const { return FNotes; }
    void SetNotes(const QString& Value);
    // The trimmed name, with the trimmed notes in "(" ")" when there are any.
    QString GetCombinName() const { return FCombinName; }
    QString FullLoopCode() const override;
    QString FullLoopName() const;
    QString GetIDPath() const override { return TCaBaseItemList::GetIDPath(); }
    // "电气回路" for the electric speciality, "系统编号" for the others.
    static QString GetCaptionBySpec(const QString& ASpec);
    QString GetSpec() const override;
    QString GetDisplaySpec() const { return GetSpec(); }
    // The list that holds the loop, through its parent loops; none outside a list.
    TCaLoopList* GetLoopList() const;
    // The number of loops above.
    int GetLayer() const override;
    int GetIndex() const;
    // Three-digit indices from the top; a nested loop has its top-level index twice.
    QString GetIndexPath() const;
    // A sibling (or, failing that, a loop below) whose name or code meets this one's exactly;
    // ASameLoopName receives the full code of the loop that clashes.
    bool CheckHasSameName(QString& ASameLoopName) const;
    // A field by its column name (ASCII case ignored): laying methods are cut before "(".
    void SetValueByFieldName(const QString& sValue, const QString& sFieldName);

    // Sub-loops: Add takes only a loop whose name the siblings lack (ASCII case ignored);
    // Insert does not check.
    using TCaBaseItemList::Add;
    using TCaBaseItemList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int AddLoop(const QString& ALoopCode);
    int IndexOfCode(const QString& ACode) const;
    TCaLoop* GetLoopByCode(const QString& ACode) const;
    TCaLoop* GetLoop(int index) const { return static_cast<TCaLoop*>(GetItem(index)); }
    // Some loop below has members.
    bool SubLoopExistComp() const;
    bool CanBindMaterial() const { return Count() == 0; }

    // Members: components, each once.
    void AddComp(TObject* AComp) override;
    void RemoveComp(TObject* AComp) override;
    bool HasComp(TObject* AComp) const { return FCompSet.count(AComp) != 0; }
    int CompCount() const { return int(FCompList.size()); }
    TObject* GetComp(int index) const { return FCompList[size_t(index)]; }
    const QStringList& GetCompIDPathList() const { return FCompIDPathList; }
    // Relinks the members from the stored ID paths (in this loop and below).
    void CreateCompRelation();
    // The same, dropping stored paths of components that name another loop.
    void FixLoopCompIDPath();
    // Points every member's loop path at this loop.
    void RebulidCompRelation();

    // False without members, whatever the flag. Setting it shows or hides the members.
    bool GetVisible() const override;
    void SetVisible(bool Value) override;
    bool GetShowSubVisible() const { return FShowSubVisible; }
    void SetShowSubVisible(bool Value);
    // Shows or hides the whole tree below.
    void SetSubVisible(bool Visible);

    // Materials are component sets of the project, found by their ID paths.
    void SetMainMaterial(TObject* ACompSet) override;
    void SetSubMaterial(TObject* ACompSet);
    TObject* GetMainMaterialCompSet() const { return FindCompSet(FMainMaterialIDPath); }
    TObject* GetSubMaterialCompSet() const { return FindCompSet(FSubMaterialIDPath); }
    QString GetMainMaterialIDPath() const { return FMainMaterialIDPath; }
    QString GetSubMaterialIDPath() const { return FSubMaterialIDPath; }
    // The names of the sets; empty without one.
    QString GetMainMaterial() const;
    QString GetSubMaterial() const;
    // Empty without main material; else the stored method, or the "敷设方式" of the set's
    // template (horizontal: template 0, vertical: template 1), which is then stored.
    QString GetHorLayType() const;
    void SetHorLayType(const QString& Value) { FHorLayType = Value; }
    QString GetVerLayType() const;
    void SetVerLayType(const QString& Value) { FVerLayType = Value; }
    QString GetStoredHorLayType() const { return FHorLayType; }
    QString GetStoredVerLayType() const { return FVerLayType; }
    // Takes the loop off its main material's list of loops (the loop keeps its link).
    void ClearRelationWithCompSet();
    void BeforeDele(TObject* Sender) override;
    // Drops, in this tree, main materials of another speciality than ASpec.
    void ClearLoopTreeDiffSpecCompSet(const QString& ASpec);

    // From another loop: code, notes, main material, laying methods and sub-loops.
    void Assign(const TObject* Src) override;
    // The same with the members, which are pointed at this loop.
    void AssignWithCompIDPathList(const TCaLoop* Src);

    // Copies between projects: the loop of the same full code in the destination, or a new one.
    TObject* ExistsProject(TObject* DstProject) override;
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    void AddMarkProject(TObject* DstProject, TObject* ANewObj) override;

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
    // Tells the project (not while it loads) that the loop tree changed.
    void DoLoopChange();
    void LoopTreeChanged();
    TObject* FindCompSet(const QString& AIDPath) const;
    QString TemplateLayType(int AIndex) const;
    // Steps 1 to 4 of Assign: base data, code, notes, main material, laying methods.
    void AssignBase(const TCaLoop* Src, bool ALayTypes);
    // The list's current loop leaves with a sub-loop that leaves.
    void ForgetCurLoopIn(const TObject* ALoop) const;
    // Loops read with a name a sibling has; freed at the end tag.
    std::vector<std::unique_ptr<TCaLoop>> FDropped;

    QString FNotes;
    std::vector<TObject*> FCompList;
    std::unordered_set<TObject*> FCompSet;
    QStringList FCompIDPathList;
    bool FVisible = true;
    QString FMainMaterialIDPath;
    QString FSubMaterialIDPath;
    mutable QString FHorLayType;
    mutable QString FVerLayType;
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
    // The first top-level loop (in order) whose tree holds names that meet exactly.
    bool CheckHasSameName(QString& ASameLoopName) const;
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

    // The current loop leaves with the loop that holds it.
    void ForgetCurLoopIn(const TObject* ALoop);

private:
    void InitLoops(std::initializer_list<const char*> ACodes);

    TObject* FCurLoop = nullptr;
    QString FCurLoopCode;
    QString FLoopSpecCode;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    bool FIsAddNotes = false;
    std::vector<std::unique_ptr<TCaLoop>> FDropped;
};
