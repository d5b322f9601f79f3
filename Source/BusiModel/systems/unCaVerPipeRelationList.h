#pragma once
// The vertical sub-components that a pipe about to be deleted leaves behind: which go at once,
// which the user decides on, which need nothing.
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <memory>
#include <vector>

enum TCaVerPipeProcessMode : quint8 { ppmDel, ppmList, ppmNone };

class TCaVerPipeRelation : public TObject {
    CA_CLASS(TCaVerPipeRelation, TObject)
public:
    QString GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    QString GetDeviceName() const { return FDeviceName; }
    void SetDeviceName(const QString& Value) { FDeviceName = Value; }
    QString GetIDPath() const { return FIDPath; }
    void SetIDPath(const QString& Value) { FIDPath = Value; }
    bool GetIsHorRelated() const { return FIsHorRelated; }
    void SetIsHorRelated(bool Value) { FIsHorRelated = Value; }
    bool GetIsOnHorLine() const { return FIsOnHorLine; }
    void SetIsOnHorLine(bool Value) { FIsOnHorLine = Value; }
    bool GetIsSameCompSet() const { return FIsSameCompSet; }
    void SetIsSameCompSet(bool Value) { FIsSameCompSet = Value; }
    bool GetIsOtherRelated() const { return FIsOtherRelated; }
    void SetIsOtherRelated(bool Value) { FIsOtherRelated = Value; }
    TObject* GetCompObj() const { return FCompObj; }
    void SetCompObj(TObject* Value) { FCompObj = Value; }
    bool GetIsSelected() const { return FIsSelected; }
    void SetIsSelected(bool Value) { FIsSelected = Value; }
    // "Name(DeviceName)".
    QString DispName() const;
    TCaVerPipeProcessMode GetProcessMode() const;

private:
    TObject* FCompObj = nullptr;
    QString FName;
    QString FDeviceName;
    QString FIDPath;
    bool FIsHorRelated = false;
    bool FIsOnHorLine = false;
    bool FIsSameCompSet = false;
    bool FIsOtherRelated = false;
    bool FIsSelected = true;
};

class TCaVerPipeRelationList : public TObject {
    CA_CLASS(TCaVerPipeRelationList, TObject)
public:
    TCaVerPipeRelationList();
    ~TCaVerPipeRelationList() override;

    void AddItem(std::unique_ptr<TCaVerPipeRelation> AVerPipeRelation);
    int Count() const { return int(FItems.size()); }
    // None outside the list.
    TCaVerPipeRelation* GetItem(int AIndex) const;
    // Nothing outside the list.
    void Delete(int AIndex);
    // The first relation with exactly that ID path.
    TCaVerPipeRelation* FindItemByIDPath(const QString& AIDPath) const;
    // The last relation with exactly that ID path goes.
    void DeleteItemByIDPath(const QString& AIDPath);
    // A relation of the vertical sub-component at the device (may be none) for the pipe
    // component; the caller sets IsOnHorLine or IsHorRelated.
    TCaVerPipeRelation* CreateItem(TObject* ADeviceComp, TObject* AVerSubComp, TObject* APipeComp);
    // Every relation of the same vertical sub-component takes its selection.
    void ChangeSameVerSubCompSelectedState(const TCaVerPipeRelation* AVerPipeRelation);
    // Deletes the vertical sub-components of the ppmDel relations, then those relations.
    void ClearToDel();
    // Drops the relations that need nothing.
    void ClearNoProcess();

    QString GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    bool GetHasChanged() const { return FHasChanged; }
    void SetHasChanged(bool Value) { FHasChanged = Value; }

private:
    QString FName;
    std::vector<std::unique_ptr<TCaVerPipeRelation>> FItems;
    bool FHasChanged = false;
};
