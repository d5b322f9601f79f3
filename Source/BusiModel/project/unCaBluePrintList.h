#pragma once
// The project's blueprint pages in display order: the current page and the one before it,
// lookups by name and ID path, unique page names, and the list's own sub-file, which names
// each page's sub-file in the same folder.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/project/unCaBluePrintListener.h"
#include <functional>
#include <memory>
#include <vector>

class TCaBluePrint;

namespace unCaBluePrintList {
// How a page compares with the pages of the list.
enum TBluePrintState : quint8 { bpSame, bpOnlyName, bpNew };
} // namespace unCaBluePrintList
using unCaBluePrintList::bpNew;
using unCaBluePrintList::bpOnlyName;
using unCaBluePrintList::bpSame;

// Fired before the current page changes; ALastBluePrint is the page current until now.
using TCurrentBluePrintChangeEvent = std::function<void(TObject* Sender, TCaBluePrint* ALastBluePrint)>;
using TCurBluePrintShapeBeforeDeleEvent = std::function<void(TCaBluePrint* ACurBluePrint, TObject* ABaseShape)>;

class TCaBluePrintList : public TCaPersistentBaseItem,
                         public ICaStorage,
                         public ICaBluePrintListener,
                         public ICaFrmObsSubject,
                         public IOwningList,
                         public ICaBluePrintList {
    Q_GADGET
    CA_CLASS(TCaBluePrintList, TCaPersistentBaseItem)
    Q_PROPERTY(QString GUID READ GetGUID)
    Q_PROPERTY(QString ParentID READ GetParentID WRITE SetParentID)
    Q_PROPERTY(QString CurrentID READ GetCurrentID WRITE SetCurrentID)
    Q_PROPERTY(QString LastViewID READ GetLastViewID WRITE SetLastViewID)

public:
    TCaBluePrintList();
    ~TCaBluePrintList() override;

    // --- List operations -------------------------------------------------------------------
    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for anything but a page; raises when the page's owner is not the list.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    // Hands the page to the caller.
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }
    bool HasChild() const override { return Count() > 0; }
    TCaBluePrint* GetBluePrint(int index) const;

    // --- Current page ----------------------------------------------------------------------
    QString GetCurrentID() const { return FCurrentID; }
    // Fires OnCurrentBluePrintChanged first (also for the same value), then the old ID
    // becomes LastViewID.
    void SetCurrentID(const QString& Value);
    QString GetLastViewID() const { return FLastViewID; }
    void SetLastViewID(const QString& Value) { FLastViewID = Value; }
    TCaBluePrint* GetCurrent();
    TCaBluePrint* GetLastView();
    TObject* GetCurBluePrint() const override;

    // --- Lookups and names -----------------------------------------------------------------
    TCaBluePrint* GetBluePrintByName(const QString& AName) const;
    TCaBluePrint* GetBluePrintByIdPath(const QString& AIDPath) const;
    void GetIDPathLst(QStringList* IDPathLst) const;
    bool IDPathLstToNameLst(const QStringList* IDPathlist, QStringList* NameLst) const;
    QStringList IDPathLstToNameLst(const QStringList& AIDPathLst) const override;
    bool NameLstToIDPathLst(const QStringList* NameLst, QStringList* IDPathlist) const;
    // The name, or the name followed by "[1]" as often as needed (case of A to Z ignored).
    QString CheckBluePrintName(const QString& AName) const;
    // The same, names compared exactly.
    QString getUniqueBluePrintName(const QString& AName) const;
    QString GetNewPageName() const;
    // Each page in order rebuilds its shadow shapes.
    void CreateShadowShape();
    // The first page's shape whose label has the path, or none.
    TObject* GetBaseShapeByLabelIdPath(const QString& ALabelIdPath) const;
    unCaBluePrintList::TBluePrintState CompareBluePrint(const TCaBluePrint* ACaBluePrint,
                                                        TCaBluePrint*& SameBluePrint) const;

    // --- Over all pages --------------------------------------------------------------------
    void ClearSelectState();
    void ClearFloorList();
    void SetRegionShapeVisible(bool Value);
    // A new current page of the image file (not copied); true.
    bool AddImageToProject(const QString& AFileName, const QString& AName);
    // "asc" or "desc" by name; anything else leaves the order.
    void Sorted(const QString& sortType);
    static void FileCopy(const QString& SourceFileName, const QString& TargetFileName);

    // --- ICaBluePrintListener and ICaFrmObsSubject -----------------------------------------
    void BaseShapeBeforeDelete(TObject* ABluePrint, TObject* ABaseShape) override;
    void Attach(ICaFrmObserver*) override { }
    void Detach(ICaFrmObserver*) override { }
    void NotifyObservers(ICaFrmObserver*) override { }

    // --- Storage ---------------------------------------------------------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return FStorageData->GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("BluePrintList"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    TCaStorageOper* GetStorageOper() const { return FStorageOper.get(); }
    void SetLoadSavePath(const QString& Value) { FLoadSavePath = Value; }
    QString GetLoadSavePath() const { return FLoadSavePath; }

    // <BluePrintList ID=".."><SData/><BluePrint GUID=".."/>...</BluePrintList>; each page
    // saves its own file beside it.
    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    // How many pages of the last read of the list file were taken as read ahead on threads.
    int PagesReadAhead() const { return FPagesReadAhead; }

    TCurrentBluePrintChangeEvent OnCurrentBluePrintChanged;
    TCurBluePrintShapeBeforeDeleEvent OnCurBluePrintShapeBeforeDele;

private:
    // Raises when the page's owner is not the list.
    TCaBluePrint* CheckNewPage(TObject* AObj) const;
    void ReadPageReference(const TCaSAXAttributes& Attrs);
    template <class F> QString UniqueName(const QString& AName, F&& ATaken) const;

    std::vector<std::unique_ptr<TCaBluePrint>> FItems;
    QString FCurrentID;
    QString FLastViewID;
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;

    // --- Pages read beside each other while a project opens (unCaBluePrintListRead.cpp) ---
    struct TPreRead;
    // The list file being read: its page references are read on threads when its root starts.
    QString FReadingFile;
    std::vector<std::unique_ptr<TPreRead>> FPreRead;
    int FPagesReadAhead = 0;
    void PreReadPages();
    // The page read ahead from AFile, now in the list and its index entries in the project's;
    // null when there is none or it must be read here.
    TCaBluePrint* AdoptPreRead(const QString& AFile);
    void DropPreRead();
};

// Page files of at least ABytes together are read on threads; returns the value before.
qsizetype SetBluePrintPagesInParallelFrom(qsizetype ABytes);
