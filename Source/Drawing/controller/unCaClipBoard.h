#pragma once
// The in-memory component clipboard: copies of the chosen items, the objects made by the
// pastes since it was last cleared, and the problems found while pasting.
#include "BusiModel/foundation/unObjectList.h"
#include "Drawing/controller/unCaClipProject.h"
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The names collected under one heading while pasting.
class TCaBaseClipBoardMsg : public TObject {
public:
    CA_CLASS(TCaBaseClipBoardMsg, TObject)
    QStringList& Items() { return FItems; }
    const QString& Prefix() const { return FPrefix; }
    // The heading and the distinct names, at most 22 of them; empty without names.
    QString GetMsg() const;

protected:
    QStringList FItems;
    QString FPrefix;
};

// Parasitic components that found no host where they were pasted.
class TParasiticCompMsg : public TCaBaseClipBoardMsg {
public:
    TParasiticCompMsg() { FPrefix = QStringLiteral("下列构件在粘贴位置没有找到宿主构件, 粘贴失败"); }
    CA_CLASS(TParasiticCompMsg, TCaBaseClipBoardMsg)
};

// One message object per kind of message; made holding the parasitic-component message.
class TCaClipBoardMsgList {
public:
    TCaClipBoardMsgList();
    int Count() const { return int(FItems.size()); }
    TCaBaseClipBoardMsg* Items(int index) const;
    // The texts of the message objects joined by line breaks.
    QString GetClipBoardMsg() const;

private:
    std::vector<std::unique_ptr<TCaBaseClipBoardMsg>> FItems;
};

class TCaClipBoard : public TObject {
public:
    using TCopyItemEvent = std::function<void(TCaClipBoard* Sender, TObject* ACopySrcItem, TObject* ACopyDestItem)>;
    using TPasteItemEvent =
        std::function<void(TCaClipBoard* Sender, TObject* ACopySrcItem, TObject* AOwnerItem, TObject* APasteItem)>;
    using TNotifyEvent = std::function<void(TCaClipBoard* Sender)>;
    using TItemListEvent = std::function<void(TCaClipBoard* Sender, TObjectList* ACopyItemList)>;

    // The copy list owns the copies only when AOwnsObjects is true; the pasting and
    // last-pasted lists never own.
    explicit TCaClipBoard(bool AOwnsObjects = false);
    ~TCaClipBoard() override;
    TCaClipBoard(const TCaClipBoard&) = delete;
    TCaClipBoard& operator=(const TCaClipBoard&) = delete;
    CA_CLASS(TCaClipBoard, TObject)

    // Copies the items into the scratch project: -1 for no list, else 0.
    int CopyItems(TObjectList* APasteItemList);
    // Copies the items, then takes the sources out of their owners: -1 for no list, else 0.
    int CutItems(TObjectList* APasteItemList);
    // Copies the clipboard's copies into ADstProject under AOwnerItem; nothing without an owner.
    void PasteItems(TObject* ADstProject, TObject* AOwnerItem, TObject* bItem = nullptr);
    // Forgets the contents, the scratch project's marks and the messages.
    void ClearInfo();
    TObject* GetSrcObj(TObject* DstObj) const { return FClipProject->GetSrcObj(DstObj); }
    TObject* Exists(TObject* SrcObj) const { return FClipProject->Exists(SrcObj); }
    QString GetClipBoardMsg() const { return FClipBoardMsg.GetClipBoardMsg(); }
    TCaClipProject* ClipProject() const { return FClipProject.get(); }

    TObjectList& CopyItemList() { return FCopyItemList; }
    TObjectList& PastingObjList() { return FPastingObjList; }
    TObjectList& LastPastedObjList() { return FLastPastedObjList; }
    TCaClipBoardMsgList& ClipBoardMsg() { return FClipBoardMsg; }
    // Adds the text to every message object of exactly that class.
    void AddClipBoardMsg(const QString& Msg, const TClassRef* AClass);
    // Empties every message object; the objects stay.
    void ClearClipBoardMsg()
    {
        for (int i = 0; i < FClipBoardMsg.Count(); ++i)
            FClipBoardMsg.Items(i)->Items().clear();
    }
    TObject* CopySrcRoot() const { return FCopySrcRoot; }
    TObject* GetPasteDestRoot() const { return FPasteDestRoot; }
    void SetPasteDestRoot(TObject* Value) { FPasteDestRoot = Value; }
    const QString& GetClipClassName() const { return FClipClassName; }
    void SetClipClassName(const QString& Value) { FClipClassName = Value; }
    const QString& GetClipOwnerClassName() const { return FClipOwnerClassName; }
    void SetClipOwnerClassName(const QString& Value) { FClipOwnerClassName = Value; }
    bool GetSelectionPaste() const { return FSelectionPaste; }
    void SetSelectionPaste(bool Value) { FSelectionPaste = Value; }
    bool IsCutItem() const { return FIsCutItem; }
    qint32 PastePos() const { return FPastePos; }

    TCopyItemEvent OnAfterCopyItemAssign;
    TCopyItemEvent OnAfterCopyItem;
    TPasteItemEvent OnAfterPasteItemAssign;
    TNotifyEvent OnAfterPaste;
    TItemListEvent OnAfterCopyAllItem;
    TItemListEvent OnAfterPasteAllItem;

private:
    TObject* FCopySrcRoot = nullptr;
    TObject* FPasteDestRoot = nullptr;
    QString FClipClassName;
    QString FClipOwnerClassName;
    TObjectList FCopyItemList;
    TObjectList FPastingObjList{false};
    TObjectList FLastPastedObjList{false};
    bool FSelectionPaste = true;
    bool FIsCutItem = false;
    qint32 FPastePos = -1;
    void ReleaseCopies();
    int DoCopyItems(TObjectList* APasteItemList, bool ACut);
    std::unique_ptr<TCaClipProject> FClipProject;
    TCaClipBoardMsgList FClipBoardMsg;
};

// The application-wide clipboard, whose copy list owns its copies: created by start-up and
// freed at shut-down; empty outside that time.
extern std::unique_ptr<TCaClipBoard> AppClipBoard;
