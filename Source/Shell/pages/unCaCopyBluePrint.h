#pragma once
// Carries the shapes of one page over to another page of the same project through a clipboard
// of its own: each copied and pasted shape is re-linked to its host and fitted to the scales
// of the page it lands on.
#include "BusiModel/foundation/unCaBaseItem.h"
#include <memory>

class TCaClipBoard;
class TCaImageMediator;
class TObjectList;

class TCaCopyBluePrint : public TObject {
public:
    CA_CLASS(TCaCopyBluePrint, TObject)
    explicit TCaCopyBluePrint(TCaImageMediator* AMediator);
    ~TCaCopyBluePrint() override;
    TCaCopyBluePrint(const TCaCopyBluePrint&) = delete;
    TCaCopyBluePrint& operator=(const TCaCopyBluePrint&) = delete;

    TCaClipBoard* ClipBoard() const { return FCaClipBoard.get(); }

private:
    void AfterCopyItem(TObject* ACopySrcItem, TObject* ACopyDestItem);
    void AfterCopyAllItem(TObjectList* ACopyItemList);
    void AfterPasteItemAssign(TObject* ACopySrcItem, TObject* AOwnerItem, TObject* APasteItem);
    void AfterPasteAllItem(TObjectList* APasteItemList);

    TCaImageMediator* FCaImageMediator;
    std::unique_ptr<TCaClipBoard> FCaClipBoard;
};
