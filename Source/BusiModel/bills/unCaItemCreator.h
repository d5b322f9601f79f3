#pragma once
// The extra row of a tree grid that stands for a new child of its holder: a placeholder item
// naming the class of child the holder makes.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <memory>

class TCaBaseItemFactory;
class TCaSysBusiItemInfo;

class TCaItemCreator : public TCaBaseItem, public IItemCreator {
    Q_GADGET
    CA_CLASS(TCaItemCreator, TCaBaseItem)

public:
    TCaItemCreator() = default;

    const TClassRef* GetSimuClass() const override { return FCreatorClass; }
    void SetSimuClass(const TClassRef* CreatorClass) override { FCreatorClass = CreatorClass; }

    // A creator has no code and no name, and is never expanded.
    QString GetCode() const override { return QString(); }
    void SetCode(const QString&) override { }
    QString GetName() const override { return QString(); }
    void SetName(const QString&) override { }
    bool GetExpanded() const override { return false; }
    // Another creator whose class has the same name (a creator without class has the name "").
    bool Equals(const TObject* Item) const override;

private:
    const TClassRef* FCreatorClass = nullptr;
};

// The creator a holder gives itself when it is made: the child class of the holder's row of
// the business-item table, as the item factory registers it, owned by the holder. None when
// there is no table, the holder's class has no row, or its child class is not registered.
std::unique_ptr<TCaItemCreator> NewItemCreatorFor(TCaBaseItem* AHolder, const TCaBaseItemFactory& AFactory,
                                                  const TCaSysBusiItemInfo* AInfos);
std::unique_ptr<TCaItemCreator> NewItemCreatorFor(TCaBaseItem* AHolder);
