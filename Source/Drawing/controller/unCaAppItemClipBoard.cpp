/*
 * Passes the clipboard calls of the lower layers on to AppClipBoard, and does nothing or returns
 * -1 or nullptr while there is none.
 */
#include "Drawing/controller/unCaAppItemClipBoard.h"
#include "Drawing/controller/unCaClipBoard.h"

namespace {

class TCaAppItemClipBoard final : public ICaItemClipBoard {
public:
    int CopyItems(TObjectList* AItems) override { return AppClipBoard ? AppClipBoard->CopyItems(AItems) : -1; }
    TObjectList* GetCopyItemList() override { return AppClipBoard ? &AppClipBoard->CopyItemList() : nullptr; }
    void PasteItems(TObject* ADstProject, TObject* AOwnerItem) override
    {
        if (AppClipBoard)
            AppClipBoard->PasteItems(ADstProject, AOwnerItem);
    }
    void SetPasteItemHandler(const void* AOwner, TPasteItemEvent AEvent) override
    {
        if (!AppClipBoard)
            return;
        // Remembered so that only the window that set the handler last can release it; a late
        // release by an earlier window leaves the newer handler in place.
        FHandlerOwner = AOwner;
        AppClipBoard->OnAfterPasteItemAssign = [AEvent](TCaClipBoard*, TObject* ASrc, TObject* AOwnerItem, TObject* APasted) {
            if (AEvent)
                AEvent(ASrc, AOwnerItem, APasted);
        };
    }
    // A window that goes must not stay the handler of a clipboard that outlives it.
    void ReleasePasteItemHandler(const void* AOwner) override
    {
        if (!AppClipBoard || !AOwner || FHandlerOwner != AOwner)
            return;
        AppClipBoard->OnAfterPasteItemAssign = nullptr;
        FHandlerOwner = nullptr;
    }

private:
    const void* FHandlerOwner = nullptr;
};

} // namespace

void InstallAppItemClipBoard()
{
    static TCaAppItemClipBoard access;
    // AppClipBoard is tested at each call, not at installation, so a clipboard created later is
    // found and one that has gone is no longer offered.
    TCaItemClipBoardAccess::AppItemClipBoard = []() -> ICaItemClipBoard* { return AppClipBoard ? &access : nullptr; };
}
