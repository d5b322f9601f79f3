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

void TCaClipBoard::AddClipBoardMsg(const QString& Msg, const TClassRef* AClass)
{
    for (int i = 0; i < FClipBoardMsg.Count(); ++i)
        if (TCaBaseClipBoardMsg* msg = FClipBoardMsg.Items(i); msg->ClassType() == AClass)
            msg->Items().append(Msg);
}
