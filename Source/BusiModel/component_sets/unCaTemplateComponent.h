#pragma once
// The template component of a component set: the pattern from which the set makes its
// project components, one per drawing direction as a rule, with its sub-templates, the
// project components made from it and its undo snapshot. Element "Comp" (sub-templates
// "SUBCOMP").
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/foundation/unCaMemento.h"
#include <QStringList>
#include <memory>
#include <vector>

class TCaComponentSet;
class TCaComponentImageMemoTo;

class TCaTemplateComponent : public TCaBasePrjComp, public ICaTemplateComponent {
    Q_GADGET
    CA_CLASS(TCaTemplateComponent, TCaBasePrjComp)
    Q_PROPERTY(qint32 State READ GetStateOrd WRITE SetStateOrd)

public:
    TCaTemplateComponent();
    ~TCaTemplateComponent() override;

    void SetOwner(TObject* AOwner) override;
    // From another template: the base data, parameters, deep copies of the sub-templates, the
    // same project components and the pictures; the GUID and the state stay.
    void Assign(const TObject* Src) override;
    // As Assign, also the state; no project components of its own.
    void AssignWithoutItem(const TObject* Src);
    // From a library component (a TCaSysComponent) with its sub-components.
    void AssignSysComponent(const TObject* Src);
    // The base data, state, parameters and pictures; no sub-templates, no project components.
    void AssignWithoutItems(const TObject* Src);

    // --- Classification and colour, from the set --------------------------------------------
    TCaComponentSet* GetComponentSet() const;
    QString GetCompSpec() const override;
    QString GetCompCategory() const override;
    QString GetCompSubClass() const override;
    // A root template hands these to its set; a sub-template ignores them.
    void SetCompSpec(const QString& Value) override;
    void SetCompCategory(const QString& Value) override;
    void SetCompSubClass(const QString& Value) override;
    qint32 GetDigitizerColor() const override;
    void SetDigitizerColor(qint32 Value) override;

    // --- Names and identity -----------------------------------------------------------------
    bool CanEditCompName() const override { return true; }
    // The template's own GUID; a new one (not kept) when it has none.
    QString GetGUID() const override;
    void SetGUID(const QString& Value) { FGUID = Value; }
    QString GetOldName() const { return FOldName; }
    void UpdateOldName();
    // Sub-templates by name or old name, ASCII case ignored; none when none.
    TCaTemplateComponent* GetItemByName(const QString& AName) const;
    TCaTemplateComponent* GetItemByOldName(const QString& AName) const;
    TCaTemplateComponent* GetSubTemplate(int AIndex) const;
    // Same template GUIDs down the sub-templates; parameters do not count.
    bool IsSame(const TCaTemplateComponent* AOther) const;
    TStateType GetState() const { return FState; }
    void SetState(TStateType Value) { FState = Value; }

    // --- Project components made from the template ------------------------------------------
    // Pending ID paths are looked up first; those not found are dropped.
    const std::vector<TObject*>& GetPrjCompList();
    void AddPrjComp(TObject* AComp) override;
    void RemovePrjComp(TObject* AComp) override;
    void ClearPrjComp();
    int PrjCompCount();
    TCaBasePrjComp* GetPrjComp(int AIndex);
    const QStringList& GetCompIdPathList() const { return FCompIdPathList; }

    // --- Parameter updates ------------------------------------------------------------------
    void UpdateAllSysInputParam(ICaTemplateParamList* AParamList) override;
    void UpdateParamList(const QList<TObject*>& AParams) override;
    void FixedCompDirect() override;
    // Adds "过路盒" where a conduit, pipe or hose material is given, down the sub-templates.
    void FixupPassingBoxParam();
    // Devices in a suspended ceiling get a metal hose: the first part, depth first, that has
    // "导管材质" and bears the name converted first becomes "金属软管-15".
    void ModifyWireNumberAndSortPipe(bool ASuspendedCeiling, bool& ACanChange, QString& AModifiedName);

    // --- Pictures and folders ---------------------------------------------------------------
    // The folder of the first owner that keeps files (the set, as a rule), kept once found.
    QString GetLoadSavePath() override;
    void SetExportLoadSavePath(const QString& AFolder);
    // The pictures under the template's GUID, the set's standing in for missing ones.
    TCaComponentImage* GetComponentImage() const override;
    TBitmap32* GetIconFile();
    bool IsInOldPrjFile();

    // --- Copying between projects -----------------------------------------------------------
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    void AddMarkProject(TObject* DstProject, TObject* ANewObj) override;

    // --- Element ----------------------------------------------------------------------------
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    friend class TCaTemplateComponentMemenTo;
    qint32 GetStateOrd() const { return FState; }
    void SetStateOrd(qint32 Value) { FState = TStateType(Value); }
    void ResolveCompIdPathList();
    // The sub-templates replaced by copies of the source's, each made by ACopy.
    void CopySubTemplates(const TCaTemplateComponent& ASource,
                          void (TCaTemplateComponent::*ACopy)(const TObject*));
    // New sub-template owned by this one and appended.
    TCaTemplateComponent* AppendSubTemplate();
    void CopyOldIconFile();

    QString FGUID;
    TStateType FState = stNone;
    QString FOldName;
    QStringList FCompIdPathList;
    std::vector<TObject*> FPrjCompList;
    ICaProject* FPrjIntf = nullptr;
};

// The undo snapshot of a template with its sub-templates.
class TCaTemplateComponentMemenTo : public TCaBaseItemMemoTo, public TCaMemenToList<TCaTemplateComponentMemenTo> {
public:
    TCaTemplateComponentMemenTo();
    ~TCaTemplateComponentMemenTo() override;

    void MemenTo(TObject* ADataItem) override;
    // The project components and pending paths the template has stay.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }

    // The list of sub-snapshots takes template snapshots only (Add: -1, and Insert: nothing,
    // for any other, which the caller keeps); a position outside 0..Count appends.
    int Add(TCaMemenTo* AItem) { return FItems.Add(AItem); }
    void Insert(int AIndex, TCaMemenTo* AItem) { FItems.Insert(AIndex, AItem); }
    // A position outside the list does nothing.
    void Delete(int AIndex) { FItems.Delete(AIndex); }
    int Remove(const TCaMemenTo* AItem) { return FItems.Remove(AItem); }
    // The snapshot taken out of the list; none when it is not there.
    std::unique_ptr<TCaTemplateComponentMemenTo> Extract(const TCaMemenTo* AItem) { return FItems.Extract(AItem); }
    // A list index error for a position outside the list.
    void Move(int CurIndex, int NewIndex) { FItems.Move(CurIndex, NewIndex); }
    int IndexOf(const TCaMemenTo* AItem) const { return FItems.IndexOf(AItem); }
    int Count() const { return FItems.Count(); }
    // None outside the list.
    TCaTemplateComponentMemenTo* GetItem(int AIndex) const { return FItems.GetItem(AIndex); }
    void Clear() { FItems.Clear(); }

private:
    TCaMemenToList<TCaTemplateComponentMemenTo> FItems;
    bool FCalced = false;
    std::unique_ptr<TCaComponentImageMemoTo> FCaComponentImageMemenTo;
    TStateType FState = stNone;
    QStringList FCompIdPathList;
    std::vector<TObject*> FPrjCompList;
    QString FTemplateGUID;
    QString FGUID;
    bool FFromSysComp = false;
    QString FLoadSavePath;
    std::unique_ptr<TCaCompParamList> FParamList;
    quint32 FCopySrcID = 0;
    TCaCompDirection FCompDirect = cdHorizontal;
    bool FIsParasitic = false;
    QStringList FHostCategoryList;
};
