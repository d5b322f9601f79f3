#pragma once
// The owning component lists: the base of the project's component list, and the template
// components of one component set (element "TempCompList").
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/expressions/unCaCalcPool.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <functional>
#include <memory>
#include <vector>

class TCaBaseComponentList : public TCaPersistentBaseItem, public ICaStorage, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaBaseComponentList, TCaPersistentBaseItem)

public:
    TCaBaseComponentList();
    ~TCaBaseComponentList() override;

    // From another component list: plain base components assigned from its components.
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    // --- List (the owner is set before adding) -------------------------------------------------
    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for anything but a base component.
    int Add(TObject* AObj) override;
    // Anything but a base component is ignored; a position outside 0..Count appends.
    void Insert(int index, TObject* AObj) override;
    // A position outside the list does nothing.
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return FItems.Count(); }
    int IndexOf(const TObject* AObj) const override { return FItems.IndexOf(AObj); }
    TObject* GetItem(int index) const override { return FItems.At(index); }
    // By property values: texts ordinal and case-sensitive, numbers numerically, bit 0 of an
    // option word descending; a comparison that fails counts as equal.
    void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) override;
    TCaBaseComponent* GetComp(int index) const { return FItems.At(index); }

    // --- Lookups (ASCII case ignored) ----------------------------------------------------------
    int IndexOfCompCode(const QString& ACompCode) const;
    int IndexOfCode(const QString& ACode) const;
    int IndexOfName(const QString& AName) const;
    // Each component, then its direct sub-components, before the next component.
    TCaBaseComponent* GetComponentByCode(const QString& ACode) const;
    TCaBaseComponent* GetComponentByCompCode(const QString& ACompCode) const;
    TCaBaseComponent* GetComponentByName(const QString& AName) const;
    TCaBaseComponent* GetComponentByNamePath(const QString& ANamePath) const;
    // A top-level component by ID, else its sub-components by ID path.
    IScript* GetCompObjByID_Recusly(const QString& AID) const;

    // --- Calculation ---------------------------------------------------------------------------
    // Every uncalculated component, then the pool settled; the list ends calculated.
    int Calc();
    bool Calced() const { return FCalced; }
    virtual void SetCalced(bool Value) { FCalced = Value; }

    // --- Storage -------------------------------------------------------------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    // Raise "方法未实现！" unless a descendant answers them.
    QString GetStorageFileName() const override;
    QString GetStorageNodeName() const override;
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString&) override { }
    void RestoreFile(const QString&) override { }
    QString GetLoadSavePath() const { return FLoadSavePath; }
    void SetLoadSavePath(const QString& Value) { FLoadSavePath = Value; }
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    TCaStorageOper* GetStorageOper() const { return FStorageOper.get(); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }

protected:
    TCaComponentItems FItems;
    bool FCalced = false;
    TCaCompCalcPool FCalcPool;
    TCaCompCalcedPool FCalcedPool;
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;

private:
    // The first component, or direct sub-component, for which AMatch holds.
    TCaBaseComponent* FindTwoLevels(const std::function<bool(const TCaBaseComponent&)>& AMatch) const;
    int IndexWhere(const std::function<bool(const TCaBaseComponent&)>& AMatch) const;
};

// The template components of a component set. Templates are made by the class name
// "TCaTemplateComponent" through the item factory and recognised by ICaTemplateComponent.
class TCaTemplateComponentList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaTemplateComponentList, TCaBaseItemList)

public:
    TCaTemplateComponentList() = default;

    void SetOwner(TObject* AOwner) override;
    // Handed to the owner (a component set) through its ICaCopyPaste; none without one.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;

    using TCaBaseItemList::Add;
    using TCaBaseItemList::Insert;
    // -1 for anything but a template component; the hooks run as for components.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    // Raise "TCaTemplateComponentList的子项必须是TCaTemplateComponent或其派生类!" for anything but
    // a template component (for Delete also a position outside the list).
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Clear() override;

    // A template of the list equals AObj (false for anything but a template component).
    bool ExistEqualItem(const TObject* AObj) const;
    void FixedCompDirect();

    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("TempCompList"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

private:
    static bool IsTemplate(const TObject* AObj);
    [[noreturn]] static void RaiseNotTemplate();
};
