#pragma once
// Undo snapshots: one records the state of an object and can write it back later.
#include "BusiModel/foundation/unObject.h"
#include <QString>

class TCaMemenTo : public TObject {
public:
    TCaMemenTo() = default;
    virtual void MemenTo(TObject* ADataItem) = 0;
    virtual void RestoreTo(TObject* ADataItem) = 0;
    virtual bool EqualsDataItem(TObject* ADataItem) = 0;
};

// The state every business item has. Subclasses call the inherited MemenTo and RestoreTo
// first and add their own fields.
class TCaBaseItemMemoTo : public TCaMemenTo {
public:
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject* ADataItem) override;
    virtual TObject* GetOwner() const { return FOwner; }

    void SetOwner(TObject* AOwner) { FOwner = AOwner; }
    QString ID() const { return QString::number(FID); }
    quint32 IDValue() const { return FID; }
    QString IDPath() const { return FIDPath; }

protected:
    quint32 FID = 0;
    QString FIDPath;
    TObject* FOwner = nullptr;
    QString FCode;
    QString FName;
    bool FExpanded = false;
    bool FSelected = false;
    qint32 FTag = 0;
};
