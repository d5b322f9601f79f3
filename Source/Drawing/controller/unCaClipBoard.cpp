/*
 * Copies items into a scratch project and pastes from those copies, so the clipboard does not
 * depend on the sources once copying is done. Copying clears the old contents first; pasting
 * leaves the copies in place and can be repeated. A copy can be reachable from both the copy list
 * and the scratch project, so ReleaseCopies settles who frees it before the project is cleared.
 */
#include "Drawing/controller/unCaClipBoard.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unCaBaseItem.h"

std::unique_ptr<TCaClipBoard> AppClipBoard;

TCaClipBoardMsgList::TCaClipBoardMsgList() { FItems.push_back(std::make_unique<TParasiticCompMsg>()); }

TCaBaseClipBoardMsg* TCaClipBoardMsgList::Items(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FItems[size_t(index)].get();
}

TCaClipBoard::TCaClipBoard(bool AOwnsObjects)
    : FCopyItemList(AOwnsObjects), FClipProject(std::make_unique<TCaClipProject>())
{
}

TCaClipBoard::~TCaClipBoard()
{
    // Done here because members are destroyed in reverse order of declaration: FClipProject would
    // go before FCopyItemList, and the ownership questions in ReleaseCopies need the project's
    // objects alive.
    FLastPastedObjList.Clear();
    FPastingObjList.Clear();
    ReleaseCopies();
    FClipProject->ClearMark();
    FClipProject->ClipPrjClear();
}

void TCaClipBoard::ReleaseCopies()
{
    // An owning copy list must not free a copy that the scratch project holds: the project
    // frees those itself, together with what hangs on them. Asked before anything is freed.
    if (FCopyItemList.OwnsObjects()) {
        // Gathered in a separate list because Extract shortens FCopyItemList and would shift the
        // indexes of the loop. A copy whose owner is no list, or does not contain it, stays behind
        // for Clear to free.
        QList<TObject*> held;
        for (int i = 0; i < FCopyItemList.Count(); ++i) {
            TObject* copy = FCopyItemList.Items(i);
            auto* item = Supports<ICaBaseItem>(copy);
            auto* owner = item ? Supports<IList>(item->GetOwner()) : nullptr;
            if (owner && owner->IndexOf(copy) >= 0)
                held.append(copy);
        }
        for (TObject* copy : held)
            FCopyItemList.Extract(copy);
    }
    FCopyItemList.Clear();
}

void TCaClipBoard::AddClipBoardMsg(const QString& Msg, const TClassRef* AClass)
{
    // Text for a class that has no message object is dropped; the list's constructor creates only
    // TParasiticCompMsg.
    for (int i = 0; i < FClipBoardMsg.Count(); ++i)
        if (TCaBaseClipBoardMsg* msg = FClipBoardMsg.Items(i); msg->ClassType() == AClass)
            msg->Items().append(Msg);
}

namespace {
// A message lists at most this many names after the first one.
constexpr int MaxMsgNamesAfterFirst = 21;
}

QString TCaBaseClipBoardMsg::GetMsg() const
{
    QString names;
    int appended = 0;
    for (int i = 0; i < FItems.size(); ++i) {
        const QString& name = FItems[i];
        if (i == 0) {
            names = name;
            continue;
        }
        // With 30 names, none contained in another, the first and 21 more are listed; the next one
        // makes the closing "and so on" line and ends the loop.
        if (appended >= MaxMsgNamesAfterFirst) {
            names += QStringLiteral("\r\n等等");
            break;
        }
        if (names.contains(name))
            continue;
        names += QStringLiteral("\r\n") + name;
        ++appended;
    }
    if (names.isEmpty())
        return {};
    return FPrefix + QStringLiteral("\r\n") + names;
}

QString TCaClipBoardMsgList::GetClipBoardMsg() const
{
    QStringList texts;
    for (const auto& msg : FItems)
        texts.append(msg->GetMsg());
    return texts.join(QStringLiteral("\r\n"));
}

void TCaClipBoard::ClearInfo()
{
    FClipClassName.clear();
    FClipOwnerClassName.clear();
    FPastePos = -1;
    // Must come before ClipPrjClear, since it asks the copies for their owners. FPasteDestRoot,
    // FSelectionPaste and FIsCutItem keep their values.
    ReleaseCopies();
    FLastPastedObjList.Clear();
    FCopySrcRoot = nullptr;
    FClipProject->ClearMark();
    FClipProject->ClipPrjClear();
    ClearClipBoardMsg();
}

int TCaClipBoard::DoCopyItems(TObjectList* APasteItemList, bool ACut)
{
    // Tested before ClearInfo, so a null list leaves the clipboard contents alone, while an empty
    // list clears them and answers 0.
    if (!APasteItemList)
        return -1;
    // APasteItemList must not be the clipboard's own copy or last-pasted list, because both are
    // emptied here.
    ClearInfo();
    for (int i = 0; i < APasteItemList->Count(); ++i) {
        TObject* item = APasteItemList->Items(i);
        auto* copyPaste = Supports<ICaCopyPaste>(item);
        if (!copyPaste)
            continue;
        TObject* copy = copyPaste->AddToProject(FClipProject.get(), nullptr, nullptr);
        // Also called when AddToProject gave no copy, so implementations have to accept a null
        // one.
        copyPaste->AddRelativeToProject(FClipProject.get(), nullptr, item, copy, item);
        if (!copy)
            continue;
        FCopyItemList.Add(copy);
        if (OnAfterCopyItem)
            OnAfterCopyItem(this, item, copy);
    }
    if (OnAfterCopyAllItem)
        OnAfterCopyAllItem(this, &FCopyItemList);
    // Sources leave their owners only after every copy and both copy events are done, since those
    // still use them.
    if (ACut) {
        // Collected first: taking an item out of an owning list frees it, and the caller's
        // list may be one of those owners.
        QList<TObject*> sources;
        for (int i = 0; i < APasteItemList->Count(); ++i)
            sources.append(APasteItemList->Items(i));
        for (TObject* item : sources) {
            auto* baseItem = Supports<ICaBaseItem>(item);
            if (!baseItem)
                continue;
            if (auto* owner = Supports<IList>(baseItem->GetOwner()))
                owner->Remove(item);
        }
    }
    FIsCutItem = ACut;
    return 0;
}

int TCaClipBoard::CopyItems(TObjectList* APasteItemList) { return DoCopyItems(APasteItemList, false); }

int TCaClipBoard::CutItems(TObjectList* APasteItemList) { return DoCopyItems(APasteItemList, true); }

void TCaClipBoard::PasteItems(TObject* ADstProject, TObject* AOwnerItem, TObject* /*bItem*/)
{
    if (!AOwnerItem)
        return;
    for (int i = 0; i < FCopyItemList.Count(); ++i) {
        TObject* copy = FCopyItemList.Items(i);
        auto* copyPaste = Supports<ICaCopyPaste>(copy);
        if (!copyPaste)
            continue;
        TObject* pasted = copyPaste->AddToProject(ADstProject, AOwnerItem, nullptr);
        copyPaste->AddRelativeToProject(ADstProject, AOwnerItem, copy, pasted, copy);
        // Results add up over repeated pastes: three copies pasted twice give six entries, and
        // OnAfterPasteAllItem then receives all six.
        if (pasted)
            FLastPastedObjList.Add(pasted);
        // Fires for a failed paste too, with a null pasted object.
        if (OnAfterPasteItemAssign)
            OnAfterPasteItemAssign(this, copy, AOwnerItem, pasted);
    }
    if (OnAfterPasteAllItem)
        OnAfterPasteAllItem(this, &FLastPastedObjList);
}
