#pragma once
// The component library window's clipboard: independent copies of library sets or library
// components, pasted into the same store. One per window, so nothing passes between windows.
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TCaBaseItem;
class TCaCompStoreClipBoard;
class TObject;

using TCSAfterCopyItemAssignEvent = std::function<void(TCaCompStoreClipBoard* Sender, TObject* ASrcItem, TObject* ACopy)>;
using TCSAfterItemAssignEvent =
    std::function<void(TCaCompStoreClipBoard* Sender, TObject* ACopy, TObject* APasteOwner, TObject* ANewItem)>;
using TCSAfterPasteEvent = std::function<void(TCaCompStoreClipBoard* Sender)>;

class TCaCompStoreClipBoard {
public:
    TCaCompStoreClipBoard();
    ~TCaCompStoreClipBoard();

    void ClearInfo();
    // 0, or -1 for an empty list or a first item that is no business item. Items of another
    // class than the first raise "不能复制多个不同类别的对象。".
    int CopyItems(const QList<TObject*>& AItems);
    // Copies placed into APasteOwner's child list in front of ARefItem (appended without it):
    // 0, or -1 when nothing could be placed.
    int PasteItems(TObject* APasteOwner, bool ASelectionPaste, TObject* ARefItem);

    QString GetClipClassName() const { return FClipClassName; }
    QString GetClipOwnerClassName() const { return FClipOwnerClassName; }
    int CopyCount() const { return int(FCopyItemList.size()); }
    TCaBaseItem* CopyItem(int AIndex) const { return FCopyItemList[size_t(AIndex)].get(); }
    const QList<TObject*>& GetLastPastedObjList() const { return FLastPastedObjList; }
    TObject* GetPasteDestRoot() const { return FPasteDestRoot; }
    int GetPastePos() const { return FPastePos; }
    bool GetSelectionPaste() const { return FSelectionPaste; }
    bool GetIsCutItem() const { return FIsCutItem; }

    TCSAfterCopyItemAssignEvent OnAfterCopyItemAssign;
    TCSAfterItemAssignEvent OnAfterPasteItemAssign;
    TCSAfterPasteEvent OnAfterPasteEvent;

private:
    // A new library component under a component takes "[1]" while a sibling has its name.
    static void NameSysComponent(TObject* ANew);

    std::vector<std::unique_ptr<TCaBaseItem>> FCopyItemList;
    QString FClipClassName;
    QString FClipOwnerClassName;
    int FPastePos = -1;
    TObject* FPasteDestRoot = nullptr;
    bool FSelectionPaste = false;
    QList<TObject*> FPastingObjList;
    QList<TObject*> FPastingCopies;
    QList<TObject*> FLastPastedObjList;
    bool FIsCutItem = false;
};
