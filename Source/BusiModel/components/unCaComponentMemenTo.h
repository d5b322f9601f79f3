#pragma once
// The undo snapshot of a project component with all its sub-components. Undo commands take it
// before a change (some without the parameter list, which they keep apart) and write it back
// on undo, which rebuilds the sub-component tree and files the component again with its
// component set, template, summary line and loop.
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/foundation/unCaMemento.h"
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TCaComponent;
class TCaComponentImageMemoTo;
class TCaSectionShapeListMemenTo;
class TCaStorageData;
class TCaBaseItem;

class TCaComponentMemenTo : public TCaBaseItemMemoTo {
public:
    TCaComponentMemenTo();
    ~TCaComponentMemenTo() override;

    // Both with the parameter list.
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    // Nothing for anything but a component.
    void MemenToWithParamList(TObject* ADataItem, bool WithParamList);
    // A root component leaves its set, template, summary line and loop first and joins them
    // again at the end (its summary line only when the parameters come back too).
    void RestoreToWithParamList(TObject* ADataItem, bool WithParamList);
    bool EqualsDataItem(TObject*) override { return false; }

    TCaCompParamList* GetParamList() const { return FParamList.get(); }
    // Takes AList over and frees the old one; nullptr forgets the list without freeing it
    // (whoever handed it over keeps it then).
    void SetParamList(TCaCompParamList* AList);
    // The position of AComp in its summary line; -1 without one.
    static qint32 GetSummaryIndex(TCaComponent* AComp);

    // The sub-snapshots take component snapshots only: Add answers -1 and Insert does
    // nothing for any other object, which the caller keeps. A position outside 0..Count
    // appends; Delete outside the list does nothing, Move raises a list index error.
    int Add(TCaMemenTo* AItem) { return FItems.Add(AItem); }
    void Insert(int AIndex, TCaMemenTo* AItem) { FItems.Insert(AIndex, AItem); }
    void Delete(int AIndex) { FItems.Delete(AIndex); }
    int Remove(const TCaMemenTo* AItem) { return FItems.Remove(AItem); }
    std::unique_ptr<TCaComponentMemenTo> Extract(const TCaMemenTo* AItem) { return FItems.Extract(AItem); }
    void Move(int CurIndex, int NewIndex) { FItems.Move(CurIndex, NewIndex); }
    void Clear() { FItems.Clear(); }
    int Count() const { return FItems.Count(); }
    int IndexOf(const TCaMemenTo* AItem) const { return FItems.IndexOf(AItem); }
    TCaComponentMemenTo* GetItem(int AIndex) const { return FItems.GetItem(AIndex); }
    void Sort() { }

    // Snapshots of related devices that undo commands keep with this one; the snapshot itself
    // leaves them alone.
    std::vector<std::unique_ptr<TCaMemenTo>>& DeviceObjectListBefore() { return FDeviceObjectList_Before; }
    std::vector<std::unique_ptr<TCaMemenTo>>& DeviceObjectListAfter() { return FDeviceObjectList_After; }
    // The quantity lines and listings undo commands may keep here; none are taken.
    TCaBaseItem* GetQtyStatList() const { return FQtyStatList.get(); }
    // Texts with the objects they own.
    std::vector<std::pair<QString, std::unique_ptr<TObject>>>& GetListingList() { return FListingList; }

    // The vertical pipes a line made after the snapshot was taken, written back on restore.
    QString GetPipeCompIDPath() const { return FPipeCompIDPath; }
    void SetPipeCompIDPath(const QString& Value) { FPipeCompIDPath = Value; }
    QStringList& VerticalSubCompList() { return FVerticalSubCompList; }

    QString GetComponentSetIDPath() const { return FComponentSetIDPath; }
    QString GetLoopIDPath() const { return FLoopIDPath; }
    qint32 GetOldSummaryIndex() const { return FOldSummaryIndex; }

private:
    TCaMemenToList<TCaComponentMemenTo> FItems;
    bool FCalced = false;
    std::unique_ptr<TCaComponentImageMemoTo> FComponentImageMemTo;
    QString FCompCode;
    QString FTieInType;
    QString FNotes;
    bool FIsPrjBondVal = false;
    QString FFloor;
    std::unique_ptr<TCaSectionShapeListMemenTo> FSectionShapeListMemenTo;
    std::unique_ptr<TCaCompParamList> FParamList;
    QStringList FBluePrintIDPathList;
    bool FInCalc = false;
    QString FComponentSetIDPath;
    TCaCompDirection FCompDirect = cdHorizontal;
    QString FCompSummaryIDPath;
    QString FTemplateGUID;
    QString FTempCompIdPath;
    bool FIsMainEquipment = false;
    std::unique_ptr<TCaStorageData> FStorageData;
    quint32 FCopySrcID = 0;
    QString FLoopIDPath;
    bool FIsParasitic = false;
    QString FHostCategory;
    std::unique_ptr<TCaBaseItem> FQtyStatList;
    std::vector<std::pair<QString, std::unique_ptr<TObject>>> FListingList;
    QString FPipeCompIDPath;
    QStringList FVerticalSubCompList;
    QStringList FRelationTerminalsLst;
    QString FCompSpec;
    QString FCompCategory;
    QString FCompSubClass;
    qint32 FOldSummaryIndex = -1;
    std::vector<std::unique_ptr<TCaMemenTo>> FDeviceObjectList_Before;
    std::vector<std::unique_ptr<TCaMemenTo>> FDeviceObjectList_After;
};
