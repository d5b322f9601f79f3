#pragma once
// One sprinkler main pipe chosen on a page: the handle of its CAD line and the page it lies on.
// The page's main-pipe list owns the items.
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QString>

class TCaCorePipeItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaCorePipeItem, TCaBaseItem)
    Q_PROPERTY(quint64 CorePipeHandle READ GetCorePipeHandle WRITE SetCorePipeHandle)
    Q_PROPERTY(QString BlueprintNameStr READ GetBlueprintNameStr WRITE SetBlueprintNameStr)
    Q_PROPERTY(QString BlueprintID READ GetBlueprintID WRITE SetBlueprintID)

public:
    TCaCorePipeItem() = default;
    TCaCorePipeItem(quint64 AHandle, const QString& ABlueprintID) : FCorePipeHandle(AHandle), FBlueprintID(ABlueprintID) { }

    quint64 GetCorePipeHandle() const { return FCorePipeHandle; }
    void SetCorePipeHandle(quint64 Value) { FCorePipeHandle = Value; }
    QString GetBlueprintNameStr() const { return FBlueprintNameStr; }
    void SetBlueprintNameStr(const QString& Value) { FBlueprintNameStr = Value; }
    QString GetBlueprintID() const { return FBlueprintID; }
    void SetBlueprintID(const QString& Value) { FBlueprintID = Value; }

    quint64 FCorePipeHandle = 0;
    QString FBlueprintNameStr;
    QString FBlueprintID;
};
