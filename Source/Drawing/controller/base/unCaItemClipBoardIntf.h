#pragma once
// What the windows below the controller need of the application's component clipboard: the
// component forms copy and paste parameters through it without linking the controller, which
// owns the clipboard and installs the accessor when its classes are registered.
#include <functional>

class TObject;
class TObjectList;

struct ICaItemClipBoard {
    using TPasteItemEvent = std::function<void(TObject* ACopySrcItem, TObject* AOwnerItem, TObject* APasteItem)>;
    virtual ~ICaItemClipBoard() = default;
    // Copies of the items replace what the clipboard held: -1 for no list, else 0.
    virtual int CopyItems(TObjectList* AItems) = 0;
    // The copies held; none without a clipboard.
    virtual TObjectList* GetCopyItemList() = 0;
    // A copy of each held copy under AOwnerItem, each handed to the paste handler.
    virtual void PasteItems(TObject* ADstProject, TObject* AOwnerItem) = 0;
    // The per-item paste handler. AOwner names who set it, so that only it takes it back.
    virtual void SetPasteItemHandler(const void* AOwner, TPasteItemEvent AEvent) = 0;
    virtual void ReleasePasteItemHandler(const void* AOwner) = 0;
};

struct TCaItemClipBoardAccess {
    // The application's clipboard; none while start-up has not made it or shut-down freed it.
    static inline std::function<ICaItemClipBoard*()> AppItemClipBoard;
    static ICaItemClipBoard* Get() { return AppItemClipBoard ? AppItemClipBoard() : nullptr; }
};
