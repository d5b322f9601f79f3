/*
 * Owns a project's pages in FItems; adding, removing and reordering all work on that vector. The
 * current and the last viewed page are kept as IDs and looked up on each use, so no page pointer
 * is held for them. Saving writes one GUID reference per page, then has each page write its own
 * file in the same folder. Loading goes the other way: LoadFromFile records the folder,
 * StartElement receives the references, and ReadPageReference takes a page read ahead or reads it
 * on the spot. The folder in FLoadSavePath must therefore be set before the list is streamed.
 */
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaBluePrintListRead.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringBuilder>

namespace {

const QString NotOwnedMessage = QStringLiteral("该参数父项不是自身,链接有问题，无法新增!");
const QString NotAPageMessage = QStringLiteral("TCaBluePrintList的子项必须是TCaBluePrint或其派生类!");
const QString NotAnItemMessage = QStringLiteral("TCaBluePrintList的子项必须是TCaBaseItem或其派生类!");
// Serves both as the default name and as the prefix GetNewPageName recognises, so changing it
// stops existing pages from counting towards the next number.
const QString NewPageName = QStringLiteral("新图纸");

} // namespace

// A new list gets its own GUID at once, because GetStorageFileName builds the file name from it,
// and starts out modified.
TCaBluePrintList::TCaBluePrintList()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper->SetOwenr(this);
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaBluePrintList::~TCaBluePrintList()
{
    // Pages read ahead go first, while the rest of the list is still whole. The handlers are then
    // emptied before FItems is cleared, so a shape deleted along with its page can no longer reach
    // them through BaseShapeBeforeDelete. The storage objects outlive the pages.
    DropPreRead();
    FCurrentID.clear();
    OnCurrentBluePrintChanged = nullptr;
    OnCurBluePrintShapeBeforeDele = nullptr;
    FItems.clear();
    FStorageOper.reset();
    FStorageData.reset();
}

// --- List operations ----------------------------------------------------------------------------

TCaBluePrint* TCaBluePrintList::CheckNewPage(TObject* AObj) const
{
    // Anything that is not a page, null included, gives null without an error; only a page with
    // another owner throws. Callers must therefore call SetOwner on a page before adding it.
    auto* page = dynamic_cast<TCaBluePrint*>(AObj);
    if (page && page->GetOwner() != this)
        throw ECaException(NotOwnedMessage);
    return page;
}

int TCaBluePrintList::Add(TObject* AObj)
{
    TCaBluePrint* page = CheckNewPage(AObj);
    // Count() as the index appends behind the last page.
    return page ? InsertOwned(FItems, this, Count(), page) : -1;
}

void TCaBluePrintList::Insert(int index, TObject* AObj)
{
    if (TCaBluePrint* page = CheckNewPage(AObj))
        (void)InsertOwned(FItems, this, index, page);
}

void TCaBluePrintList::Delete(int index)
{
    // A bad index raises here, while GetBluePrint answers it with null.
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    // The page is out of the list before it is freed, so nothing finds it half gone.
    (void)TakeOwned(FItems, this, index);
}

// Frees the page, so the caller's pointer is invalid after a result of 0 or more. A page that is
// not in the list gives -1; null or another type throws, unlike in Add.
int TCaBluePrintList::Remove(TObject* AObj)
{
    if (!dynamic_cast<TCaBluePrint*>(AObj))
        throw ECaException(NotAPageMessage);
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

TObject* TCaBluePrintList::Extract(TObject* AObj)
{
    // The type test is wider than in Remove: another kind of item is accepted and simply not
    // found, which gives null.
    if (!dynamic_cast<TCaBaseItem*>(AObj))
        throw ECaException(NotAnItemMessage);
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    // release() gives up ownership without freeing, so the caller must delete the page or hand it
    // to another owner.
    return TakeOwned(FItems, this, index).release();
}

void TCaBluePrintList::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaBluePrintList::Clear()
{
    // Going from the back keeps the remaining indexes valid as the list shrinks.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i);
}

int TCaBluePrintList::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TObject* TCaBluePrintList::GetItem(int index) const { return GetBluePrint(index); }

TCaBluePrint* TCaBluePrintList::GetBluePrint(int index) const
{
    return index < 0 || index >= Count() ? nullptr : FItems[size_t(index)].get();
}

// --- Current page ----------------------------------------------------------------------------

void TCaBluePrintList::SetCurrentID(const QString& Value)
{
    // Must run while FCurrentID still holds the old ID, since GetCurrent resolves it to the page
    // being left. With an empty ID, or one that matches no page, the handler is not called, but
    // the IDs below still change.
    if (OnCurrentBluePrintChanged && !FCurrentID.isEmpty())
        if (TCaBluePrint* current = GetCurrent())
            OnCurrentBluePrintChanged(this, current);
    // With current 5 and last 3, setting 8 gives last 5 and current 8. Setting 8 once more makes
    // both 8, so the way back to 5 is lost.
    FLastViewID = FCurrentID;
    FCurrentID = Value;
}

TCaBluePrint* TCaBluePrintList::GetCurrent() { return dynamic_cast<TCaBluePrint*>(FindItemByID(FCurrentID)); }

TCaBluePrint* TCaBluePrintList::GetLastView() { return dynamic_cast<TCaBluePrint*>(FindItemByID(FLastViewID)); }

// The cast is needed because GetCurrent is not const; the lookup itself is the same.
TObject* TCaBluePrintList::GetCurBluePrint() const { return const_cast<TCaBluePrintList*>(this)->GetCurrent(); }

// --- Lookups and names -------------------------------------------------------------------------

TCaBluePrint* TCaBluePrintList::GetBluePrintByName(const QString& AName) const
{
    // The match is exact, and with duplicate names the first page in display order wins.
    for (const auto& page : FItems)
        if (page->GetName() == AName)
            return page.get();
    return nullptr;
}

TCaBluePrint* TCaBluePrintList::GetBluePrintByIdPath(const QString& AIDPath) const
{
    for (const auto& page : FItems)
        if (page->GetIDPath() == AIDPath)
            return page.get();
    return nullptr;
}

void TCaBluePrintList::GetIDPathLst(QStringList* IDPathLst) const
{
    if (!IDPathLst)
        return;
    IDPathLst->clear();
    for (const auto& page : FItems)
        *IDPathLst << page->GetIDPath();
}

bool TCaBluePrintList::IDPathLstToNameLst(const QStringList* IDPathlist, QStringList* NameLst) const
{
    // Paths are resolved through the owner, which must be a project that can look up items by ID
    // path. Otherwise the result is false and NameLst keeps its old content.
    TObject* owner = GetOwner();
    auto* ids = Supports<ICaIDItem>(owner);
    if (!owner || !Supports<ICaProject>(owner) || !ids || !IDPathlist || !NameLst)
        return false;
    NameLst->clear();
    // Paths that lead to no page are skipped, so the names can be fewer than the paths and
    // positions need not match. The two lists must be different objects, as the output is cleared
    // before the input is read.
    for (const QString& path : *IDPathlist)
        if (auto* page = dynamic_cast<TCaBluePrint*>(ids->FindItemByIDPath(path)))
            *NameLst << page->GetName();
    return true;
}

QStringList TCaBluePrintList::IDPathLstToNameLst(const QStringList& AIDPathLst) const
{
    QStringList names;
    (void)IDPathLstToNameLst(&AIDPathLst, &names);
    return names;
}

bool TCaBluePrintList::NameLstToIDPathLst(const QStringList* NameLst, QStringList* IDPathlist) const
{
    if (!NameLst || !IDPathlist)
        return false;
    IDPathlist->clear();
    // Unknown names are skipped, and a name shared by several pages yields the path of the first
    // one.
    for (const QString& name : *NameLst)
        if (TCaBluePrint* page = GetBluePrintByName(name))
            *IDPathlist << page->GetIDPath();
    return true;
}

// ATaken decides whether a page name and the candidate count as equal. After each clash the longer
// candidate is checked against all pages again: with "A" and "A[1]" present, "A" becomes "A[1]"
// and then "A[1][1]". The loop ends because the candidate grows each round while the page names
// stay fixed.
template <class F> QString TCaBluePrintList::UniqueName(const QString& AName, F&& ATaken) const
{
    QString name = AName;
    for (;;) {
        bool taken = false;
        for (const auto& page : FItems)
            if (ATaken(page->GetName(), name)) {
                taken = true;
                break;
            }
        if (!taken)
            return name;
        name += QStringLiteral("[1]");
    }
}

QString TCaBluePrintList::CheckBluePrintName(const QString& AName) const
{
    return UniqueName(AName, [](const QString& A, const QString& B) { return SameText(A, B); });
}

QString TCaBluePrintList::getUniqueBluePrintName(const QString& AName) const
{
    return UniqueName(AName, [](const QString& A, const QString& B) { return A == B; });
}

void TCaBluePrintList::CreateShadowShape()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaBluePrint* page = GetBluePrint(i))
            page->CreateShadowShape();
}

TObject* TCaBluePrintList::GetBaseShapeByLabelIdPath(const QString& ALabelIdPath) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaBluePrint* page = GetBluePrint(i))
            if (TObject* found = page->GetBaseShapeByLabelIdPath(ALabelIdPath))
                return found;
    return nullptr;
}

QString TCaBluePrintList::GetNewPageName() const
{
    bool any = false;
    // Wider than the parsed number, so adding 1 to the largest qint32 cannot overflow.
    qint64 next = 1;
    for (const auto& page : FItems) {
        const QString name = page->GetName();
        if (!SameText(name.left(NewPageName.size()), NewPageName))
            continue;
        any = true;
        qint32 n = 0;
        // Takes one more than the highest number and does not fill gaps: "新图纸" and "新图纸3" lead to
        // "新图纸4". A suffix that is not a number leaves next alone, so "新图纸" by itself leads to
        // "新图纸1".
        if (TryStrToInt(name.mid(NewPageName.size()), n))
            next = std::max(next, qint64(n) + 1);
    }
    return any ? NewPageName + QString::number(next) : NewPageName;
}

unCaBluePrintList::TBluePrintState TCaBluePrintList::CompareBluePrint(const TCaBluePrint* ACaBluePrint,
                                                                      TCaBluePrint*& SameBluePrint) const
{
    SameBluePrint = nullptr;
    if (!ACaBluePrint)
        return bpNew;
    // The first page with the same file name decides, even if a later one would have the same
    // image. SameBluePrint is set for bpSame and bpOnlyName and stays null for bpNew.
    for (const auto& page : FItems)
        if (page->GetBluePrintFileName() == ACaBluePrint->GetBluePrintFileName()) {
            SameBluePrint = page.get();
            return FilesEqual(page->GetImageFile(), ACaBluePrint->GetImageFile()) ? bpSame : bpOnlyName;
        }
    return bpNew;
}

// --- Over all pages ----------------------------------------------------------------------------

void TCaBluePrintList::ClearSelectState()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[size_t(i)]->GetSelected())
            FItems[size_t(i)]->SetSelected(false);
}

void TCaBluePrintList::ClearFloorList()
{
    for (int i = Count() - 1; i >= 0; --i)
        FItems[size_t(i)]->ClearFloorList();
}

void TCaBluePrintList::SetRegionShapeVisible(bool Value)
{
    for (const auto& page : FItems)
        page->SetRegionShapeVisible(Value);
}

bool TCaBluePrintList::AddImageToProject(const QString& AFileName, const QString& AName)
{
    auto page = std::make_unique<TCaBluePrint>();
    page->SetImageFile(AFileName);
    page->SetName(AName);
    page->SetBluePrintFileName(ExtractFileName(AFileName));
    // The owner comes before Add, which rejects a page owned by anything else.
    page->SetOwner(this);
    // Kept because page is empty once it has been moved into the list.
    TCaBluePrint* raw = page.get();
    (void)Add(std::move(page));
    SetCurrentID(raw->GetID());
    return true;
}

void TCaBluePrintList::Sorted(const QString& sortType)
{
    const bool asc = sortType == QLatin1String("asc");
    if (!asc && sortType != QLatin1String("desc"))
        return;
    const int n = Count();
    // Each outer pass carries the smallest remaining name (the largest for "desc") down to
    // position i by swapping neighbours. Only strict differences swap, so pages with equal names
    // keep their relative order.
    for (int i = 0; i < n - 1; ++i)
        for (int j = n - 1; j > i; --j) {
            const int order = CompareStr(FItems[size_t(j)]->GetName(), FItems[size_t(j - 1)]->GetName());
            if (asc ? order < 0 : order > 0)
                std::swap(FItems[size_t(j)], FItems[size_t(j - 1)]);
        }
}

void TCaBluePrintList::FileCopy(const QString& SourceFileName, const QString& TargetFileName)
{
    // The source is opened first, so a missing source leaves an existing target untouched. Once
    // the target is open its old content is gone, even if the copy fails later.
    QFile source(NormalizePathSeparators(SourceFileName));
    if (!source.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("无法打开文件: ") + SourceFileName);
    QFile target(NormalizePathSeparators(TargetFileName));
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("无法创建文件: ") + TargetFileName);
    while (!source.atEnd()) {
        // Reads at most 1 MiB at a time to bound memory: a file of 2.5 MiB takes blocks of 1, 1
        // and 0.5 MiB. An empty source skips the loop and leaves an empty target.
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            throw EInOutError(QStringLiteral("读取文件失败: ") + SourceFileName);
        if (target.write(block) != block.size())
            throw EInOutError(QStringLiteral("写入文件失败: ") + TargetFileName);
    }
}

// --- Listener ----------------------------------------------------------------------------------

void TCaBluePrintList::BaseShapeBeforeDelete(TObject* ABluePrint, TObject* ABaseShape)
{
    auto* page = dynamic_cast<TCaBluePrint*>(ABluePrint);
    if (!page || !dynamic_cast<TCaBaseShape*>(ABaseShape) || !OnCurBluePrintShapeBeforeDele)
        return;
    // Deletions on pages other than the current one are not passed on.
    if (page == GetCurrent())
        OnCurBluePrintShapeBeforeDele(page, ABaseShape);
}

// --- Storage -----------------------------------------------------------------------------------

int TCaBluePrintList::SaveToFilePath(const QString& AFilePath)
{
    // Set before saving, because WriteToStream takes the folder for the page files from it.
    SetLoadSavePath(AFilePath);
    // A save already under way is not started a second time.
    if (FStorageOper->GetStatus() != sosDoing)
        (void)FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
    return 0;
}

int TCaBluePrintList::LoadFromFile(const QString& AFileName)
{
    SetLoadSavePath(ExtractFilePath(NormalizePathSeparators(AFileName)));
    FReadingFile = AFileName;
    // Runs on every way out, exceptions included, so the file name does not linger and pages read
    // ahead but never adopted are dropped.
    const auto done = qScopeGuard([this] {
        FReadingFile.clear();
        DropPreRead();
    });
    return FStorageOper->LoadFromFile(AFileName);
}

void TCaBluePrintList::BackUpFile(const QString& AFilePath)
{
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
    for (const auto& page : FItems)
        page->BackUpFile(AFilePath);
}

void TCaBluePrintList::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaBluePrintList::WriteToStream(QIODevice* Stream)
{
    QString nodeName = FStorageOper->GetOwnerNodeName();
    if (nodeName.isEmpty())
        nodeName = GetStorageNodeName();
    WriteText(Stream, QString(QLatin1Char('<') % nodeName % XMLAttrText("ID", GetID()) % QLatin1Char('>')));
    // Writes the closing tag when the function is left, so everything written to Stream below ends
    // up inside the element.
    auto endTag = qScopeGuard([&] { WriteText(Stream, QString(QStringLiteral("</") % nodeName % QLatin1Char('>'))); });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    QString references;
    for (const auto& page : FItems)
        references += QStringLiteral("<BluePrint") % XMLAttrText("GUID", page->GetGUID()) % QStringLiteral("/>");
    WriteText(Stream, references);
    // Without a folder (the element written alone) no page file is written anywhere.
    if (!FLoadSavePath.isEmpty())
        for (const auto& page : FItems)
            (void)page->SaveToFilePath(FLoadSavePath);
    return 0;
}

void TCaBluePrintList::ReadPageReference(const TCaSAXAttributes& Attrs)
{
    const QString guid = Attrs.ValueFromNameDef("GUID", QString());
    // The reference names a file of this folder only; a page that cannot be read is told.
    auto* prj = dynamic_cast<TCaProject*>(GetProject());
    // The GUID becomes part of a file path, so it is checked before the path is built. Problems
    // with a reference are noted on the project instead of thrown, which lets the remaining pages
    // load.
    if (!IsPlainStorageName(guid)) {
        if (prj)
            prj->NoteUnreadFile(FLoadSavePath + QStringLiteral("（图纸的 GUID “") + guid + QStringLiteral("” 无效）"));
        return;
    }
    const QString file = FLoadSavePath + guid + QStringLiteral(".xml");
    if (!QFileInfo(file).isFile()) {
        if (prj)
            prj->NoteUnreadFile(file);
        return;
    }
    // A page returned here is already in the list, so only a page created below needs Add.
    TCaBluePrint* page = AdoptPreRead(file);
    if (!page) {
        auto created = std::make_unique<TCaBluePrint>();
        created->SetOwner(this);
        page = created.get();
        (void)Add(std::move(created));
        // The page is in the list before its file is read and stays there if reading fails; a
        // missing file, by contrast, adds no page.
        if (page->LoadFromFile(file) != 0 && prj)
            prj->NoteUnreadFile(file);
    }
    // From here on, adopted pages and pages read just now are treated alike.
    page->Collapse(false);
    if (page->IsCAD() && page->IsOldCADVerFile(QStringLiteral("V2.4.0")))
        page->SetLayout(QStringLiteral("模型"));
}

int TCaBluePrintList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // The list's own attributes can arrive under its element name or under SelfAttrMarker; both
    // take the same path.
    if (SameText(Name, QStringLiteral("BluePrintList")) || Name == SelfAttrMarker) {
        QString id;
        qint64 value = 0;
        // The parsed number only proves that the ID is numeric; ReadStoredID then takes the ID
        // from the attributes itself.
        if (!Attrs.TryGetValueFromName("ID", id) || !TryStrToInt64(id, value))
            throw EXMLError(QStringLiteral("图纸列表的属性 ID 缺失或不是数字: ") + id);
        ReadStoredID(Attrs);
        PreReadPages();
        return 0;
    }
    if (SameText(Name, QStringLiteral("SData"))) {
        // The storage data gets the attributes of its element by a direct call, under the marker,
        // before it is handed out as Child.
        TObject* none = nullptr;
        (void)FStorageData->StartElement(SelfAttrMarker, Attrs, none);
        Child = FStorageData.get();
        return 0;
    }
    if (SameText(Name, QStringLiteral("BluePrint")))
        ReadPageReference(Attrs);
    return 0;
}

int TCaBluePrintList::EndElement(const QString& Name, int& PopAction)
{
    // Other end tags, such as that of a page reference, leave PopAction as the caller set it.
    if (SameText(Name, QStringLiteral("BluePrintList")))
        PopAction = 1;
    return 0;
}
