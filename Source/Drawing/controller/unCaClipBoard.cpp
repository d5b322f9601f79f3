#include "Drawing/controller/unCaClipBoard.h"
#include "BusiModel/foundation/unSysUtils.h"

std::unique_ptr<TCaClipBoard> AppClipBoard;

TCaClipBoardMsgList::TCaClipBoardMsgList() { FItems.push_back(std::make_unique<TParasiticCompMsg>()); }

TCaBaseClipBoardMsg* TCaClipBoardMsgList::Items(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)].get();
}

TCaClipBoard::TCaClipBoard(bool AOwnsObjects) : FCopyItemList(AOwnsObjects) {}
