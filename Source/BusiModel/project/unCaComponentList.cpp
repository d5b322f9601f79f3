/*
 * Manages the components of a project: their lifetime in the list, their reading from XML, the
 * messages about them and the searches through them. Reading accepts components written inside the
 * list's element (COMP) as well as references to files in the list's folder (Item), and both go
 * through AddNewComponent. FCurrentCaComponent is a plain pointer into the component tree, so the
 * methods that take components out reset it before the base class acts. Deletions and changes are
 * reported up the owner chain, and searches by name or ID go depth first through the
 * sub-components.
 */
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFileInfo>
#include <QStringBuilder>
#include <QScopeGuard>

namespace {
const QString ComponentClassName = QStringLiteral("TCaComponent");
const QString NamePrefix = QStringLiteral("构件列表\\");

// Keeps the order of first appearance, which a set would lose; texts differing only in case count
// as different.
void AddOnce(QStringList& AList, const QString& AText)
{
    if (!AList.contains(AText))
        AList.append(AText);
}
} // namespace

TCaComponentList::TCaComponentList() : FCompTypeExpandList(std::make_unique<TCaCompTypeExpandList>())
{
    SetName(ListName());
}

TCaComponentList::~TCaComponentList()
{
    // Reset before the items go, so that a call back into the list meanwhile finds no pointer to a
    // component already destroyed.
    FCurrentCaComponent = nullptr;
    // Components may still ask the list while they go.
    FItems.Items.clear();
}

// --- List ----------------------------------------------------------------------------------------------

void TCaComponentList::ForgetCurrentWithin(const TObject* AObj)
{
    // Climbs from the current component through its owners, so the pointer is dropped when AObj is
    // the current component or holds it at any depth. With C current inside B inside A, removing A
    // visits C, B and A and resets; removing a sibling of A changes nothing.
    for (const TCaBaseItem* item = FCurrentCaComponent; item && AObj;
         item = dynamic_cast<const TCaBaseItem*>(item->GetOwner()))
        if (item == AObj) {
            FCurrentCaComponent = nullptr;
            return;
        }
}

void TCaComponentList::Delete(int index)
{
    // Must come before the base call: once the component is destroyed, the owner chain from the
    // current one can no longer be followed.
    ForgetCurrentWithin(GetItem(index));
    TCaBaseComponentList::Delete(index);
}

int TCaComponentList::Remove(TObject* AObj)
{
    ForgetCurrentWithin(AObj);
    return TCaBaseComponentList::Remove(AObj);
}

TObject* TCaComponentList::Extract(TObject* AObj)
{
    // The extracted component lives on with the caller, but the list must not keep a current
    // component that is outside it.
    ForgetCurrentWithin(AObj);
    return TCaBaseComponentList::Extract(AObj);
}

void TCaComponentList::Clear()
{
    FCurrentCaComponent = nullptr;
    TCaBaseComponentList::Clear();
}

// --- Storage ---------------------------------------------------------------------------------------

QString TCaComponentList::GetStorageFileName() const { return GetGUID() + QStringLiteral(".xml"); }

int TCaComponentList::SaveToFilePath(const QString& AFilePath)
{
    return TCaBaseComponentList::SaveToFilePath(AFilePath);
}

int TCaComponentList::LoadFromFile(const QString& AFileName)
{
    // The closing slash is needed because ReadItemFile appends the GUID directly: "C:/prj/a.xml"
    // gives "C:/prj/", then "C:/prj/" + GUID + ".xml".
    SetLoadSavePath(QFileInfo(AFileName).absolutePath() + QLatin1Char('/'));
    // Cleared first, so the flag stays false when the read in pieces declines or raises.
    FLastReadInPieces = false;
    if (LoadInPieces(AFileName)) {
        FLastReadInPieces = true;
        return 0;
    }
    // Reached when LoadInPieces returns false; the storage operator then reads the file.
    return FStorageOper->LoadFromFile(AFileName);
}

void TCaComponentList::BackUpFile(const QString& AFilePath)
{
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaComponentList::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaComponentList::ClearOldPrjFile()
{
    // Without a folder nothing is deleted (never the working folder's files).
    if (FLoadSavePath.isEmpty() || GetGUID().isEmpty())
        return;
    // The list's own GUID is passed as the exception, which is why an empty one returns above.
    DeleteFilesExcept(FLoadSavePath, QStringLiteral(".xml"), GetGUID());
}

TCaComponent* TCaComponentList::AddNewComponent()
{
    std::unique_ptr<TCaBaseItem> item = BaseItemFactory().CreateCaBaseItemByName(ComponentClassName);
    auto* comp = dynamic_cast<TCaComponent*>(item.get());
    // The smart pointer still owns the object here, so an object of the wrong class is freed by
    // the raise.
    if (!comp)
        throw ECaException(QStringLiteral("未注册构件类 ") + ComponentClassName);
    comp->SetOwner(this);
    // Add takes a plain pointer, so ownership is let go first. If the list refuses the component,
    // it is taken back and destroyed, and the caller gets null.
    item.release();
    if (Add(comp) < 0) {
        std::unique_ptr<TCaComponent> refused(comp);
        return nullptr;
    }
    return comp;
}

void TCaComponentList::ReadItemFile(const TCaSAXAttributes& Attrs)
{
    const QString guid = Attrs.GetValueFromName("GUID");
    // A GUID is a plain file name: anything that leaves the folder is no component file, and
    // a list read without a folder has no component files.
    if (FLoadSavePath.isEmpty() || !CheckFileNameValid(guid))
        return;
    const QString file = FLoadSavePath + guid + QStringLiteral(".xml");
    // A reference whose file is missing is skipped without an error and adds no component, unlike
    // a file that is there but cannot be read.
    if (!QFileInfo(file).isFile())
        return;
    TCaComponent* comp = AddNewComponent();
    // Starts as a failure, so a component refused by the list, where comp is null and neither
    // branch runs, ends in the error below.
    int result = -1;
    try {
        if (auto* storage = dynamic_cast<ICaStorage*>(comp))
            result = storage->LoadFromFile(file);
        else if (comp)
            result = comp->GetStorageOper()->LoadFromFile(file);
    } catch (const EAbort&) {
        // Caught ahead of ECaException so that an abort goes up unchanged instead of becoming a
        // read error.
        throw;
    } catch (const ECaException&) {
        // The first error's text is dropped; what the caller sees is the message naming the file.
        // The component was added before the read and stays in the list.
        result = -1;
    }
    if (result != 0)
        throw ECaException(file + QStringLiteral(" Read COMP Error!"));
    if (OnAfterReadComponent)
        OnAfterReadComponent(this, 0);
}

int TCaComponentList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // Takes any child the component's own StartElement would report, so that it cannot overwrite
    // Child.
    TObject* none = nullptr;
    // The marker stands for the list's own element, so its attributes take the same branch as the
    // named tag.
    const QString name = Name == SelfAttrMarker ? GetStorageNodeName() : Name;
    if (SameText(name, GetStorageNodeName())) {
        ReadStoredID(Attrs);
        const QString calced = Attrs.ValueFromNameDef("CA", QString());
        // A file without the CA attribute reads as not calculated, since the default is empty.
        FCalced = SameText(calced, QStringLiteral("T")) || SameText(calced, QStringLiteral("TRUE"));
    } else if (SameText(name, QStringLiteral("SData"))) {
        StartOwnedChild(FStorageData.get(), Attrs, Child);
    } else if (SameText(name, QStringLiteral("CPTEList"))) {
        // Emptied first, so that entries from an earlier read do not mix with those of this file.
        FCompTypeExpandList->Clear();
        StartOwnedChild(FCompTypeExpandList.get(), Attrs, Child);
    } else if (SameText(name, QStringLiteral("COMP"))) {
        if (OnBeforeReadComponent)
            OnBeforeReadComponent(this, 0);
        TCaComponent* comp = AddNewComponent();
        if (!comp)
            return 0;
        (void)comp->StartElement(SelfAttrMarker, Attrs, none);
        Child = comp;
        // Called when the component has its own attributes but before its nested elements arrive,
        // so a handler cannot yet count on its content.
        if (OnAfterReadComponent)
            OnAfterReadComponent(this, 0);
    } else if (SameText(name, QStringLiteral("Item"))) {
        // Called even if the reference is then skipped, so a handler may see this call without the
        // matching one after the read.
        if (OnBeforeReadComponent)
            OnBeforeReadComponent(this, 0);
        ReadItemFile(Attrs);
    }
    return 0;
}

int TCaComponentList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, GetStorageNodeName()))
        PopAction = 1;
    return 0;
}

// --- Listeners -------------------------------------------------------------------------------------

void TCaComponentList::ComponentBeforeDelete(TObject* AComponent)
{
    auto* comp = dynamic_cast<TCaComponent*>(AComponent);
    if (!comp)
        return;
    // The root is compared too, because deleting it takes the current component along.
    if (FCurrentCaComponent &&
        (comp == FCurrentCaComponent || static_cast<TCaBaseComponent*>(comp) == FCurrentCaComponent->GetRootComp()))
        FCurrentCaComponent = nullptr;
    // Climbs to the nearest owner that listens and tells that one alone; passing the news further
    // up is left to it.
    for (TObject* owner = FOwner; owner; owner = static_cast<TCaBaseItem*>(owner)->GetOwner()) {
        if (auto* listener = dynamic_cast<ICaComponentListener*>(owner)) {
            listener->ComponentBeforeDelete(AComponent);
            return;
        }
        // The loop step casts without a check, so an owner that is no base item has to end the
        // climb here.
        if (!dynamic_cast<TCaBaseItem*>(owner))
            return;
    }
}

void TCaComponentList::AfterComponentDeleteSectionShape(TObject* AComponent)
{
    auto* comp = dynamic_cast<TCaComponent*>(AComponent);
    // A component without a shape list is left alone; only one whose list exists and has become
    // empty is removed.
    if (!comp || !comp->GetSectionShapeList() || comp->GetSectionShapeList()->Count() != 0)
        return;
    TObject* owner = comp->GetOwner();
    // The owner may be a list or another component. After the removal the caller must not use
    // AComponent any more.
    if (auto* list = dynamic_cast<TCaComponentList*>(owner)) {
        (void)list->Remove(comp);
    } else if (auto* parent = dynamic_cast<TCaComponent*>(owner)) {
        // The parent's Remove does not pass through this list's Remove, so the current component
        // has to be dropped here.
        ForgetCurrentWithin(comp);
        (void)parent->Remove(comp);
    }
}

void TCaComponentList::Notify(TObject*, TMsgType Msg)
{
    // Any message, in either direction, makes the stored calculation out of date.
    FCalced = false;
    if (Msg == downMsg) {
        for (const auto& comp : FItems.Items)
            comp->Notify(this, downMsg);
    } else {
        // A message other than downMsg goes to the owner as upMsg, and only if the owner takes
        // part in the summary as well as in messages.
        auto* message = Supports<IMessage>(FOwner);
        if (message && Supports<ICaSummary>(FOwner))
            message->Notify(this, upMsg);
    }
}

IScript* TCaComponentList::GetObjectByName(const QString& Name)
{
    // "构件列表\A" is looked up here as "A". When no component has that path, the owner is asked with
    // the full name, prefix included.
    if (Name.startsWith(NamePrefix))
        if (TCaBaseComponent* comp = GetComponentByNamePath(Name.mid(NamePrefix.size())))
            return comp;
    auto* owner = Supports<IScript>(FOwner);
    return owner ? owner->GetObjectByName(Name) : nullptr;
}

// --- Lookups ---------------------------------------------------------------------------------------

bool TCaComponentList::WalkTree(TCaBaseComponent* AComp, const std::function<bool(TCaComponent*)>& AVisit)
{
    // Visits a component before its sub-components, and a true from the visitor stops the whole
    // walk. An item of another class is not visited itself, but its sub-components still are.
    if (auto* comp = dynamic_cast<TCaComponent*>(AComp))
        if (AVisit(comp))
            return true;
    for (int i = 0; i < AComp->Count(); ++i)
        if (WalkTree(AComp->GetSubComp(i), AVisit))
            return true;
    return false;
}

bool TCaComponentList::Walk(const std::function<bool(TCaComponent*)>& AVisit) const
{
    for (const auto& comp : FItems.Items)
        if (WalkTree(comp.get(), AVisit))
            return true;
    return false;
}

void TCaComponentList::GetBluePrintAllComponent(const QString& ABluePrintIdPath, QList<TObject*>& AComponentList)
{
    AComponentList.clear();
    // The component's own walk adds it and its sub-components on the page.
    for (const auto& item : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(item.get()))
            comp->CheckInBluePrint(ABluePrintIdPath, AComponentList);
}

void TCaComponentList::GetSpecStrList(QStringList& AList) const
{
    AList.clear();
    // Takes the items of the list itself; sub-components do not contribute their own.
    for (const auto& comp : FItems.Items)
        AddOnce(AList, comp->GetCompSpec());
}

bool TCaComponentList::GetBPIDPathLstAllNameLoopLst(const QStringList* ABPIdPathLst, QStringList* NameLst,
                                                    QStringList* LoopLst)
{
    // False means a missing argument, and the lists are then left untouched; finding nothing still
    // returns true.
    if (!ABPIdPathLst || !NameLst || !LoopLst)
        return false;
    // Cleared once here, as the components then add to the same two lists in turn.
    NameLst->clear();
    LoopLst->clear();
    for (const auto& item : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(item.get()))
            comp->GetBPIDPathLstAllNameLoopLst(ABPIdPathLst, NameLst, LoopLst);
    return true;
}

bool TCaComponentList::GetLoopLstNameLst(const QStringList* ALoopLst, QStringList* NameLst)
{
    if (!ALoopLst || !NameLst)
        return false;
    NameLst->clear();
    for (const auto& item : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(item.get()))
            comp->GetLoopLstNameLst(*ALoopLst, *NameLst);
    return true;
}

void TCaComponentList::GetPrjLoopLstNameLst(QStringList* ALoopLst, QStringList* ANameLst)
{
    if (!ALoopLst || !ANameLst)
        return;
    ALoopLst->clear();
    ANameLst->clear();
    for (const auto& item : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(item.get()))
            comp->GetPrjLoopLstNameLst(*ALoopLst, *ANameLst);
}

TCaComponentState TCaComponentList::CompareComponent(const TCaComponent* ACaComponent,
                                                     TCaComponent*& SameComponent) const
{
    // Set first, so that the caller gets null on every path without a match.
    SameComponent = nullptr;
    if (!ACaComponent)
        return cpNew;
    const QString name = ACaComponent->GetName();
    // Equality here means the exact name and nothing else, sub-components included; with several
    // of that name the first in walk order is returned.
    Walk([&](TCaComponent* comp) {
        if (comp->GetName() != name)
            return false;
        SameComponent = comp;
        return true;
    });
    return SameComponent ? cpSame : cpNew;
}

TCaComponent* TCaComponentList::FindComponent(TObject* AObj, const QString& AID)
{
    // Searches the tree under AObj, with AObj itself included, and not the list's own items.
    auto* root = dynamic_cast<TCaComponent*>(AObj);
    if (!root)
        return nullptr;
    TCaComponent* found = nullptr;
    WalkTree(root, [&](TCaComponent* comp) {
        if (comp->GetID() != AID)
            return false;
        found = comp;
        return true;
    });
    return found;
}

void TCaComponentList::MoveToListLast(TObject* AComponent)
{
    const int index = IndexOf(AComponent);
    // With five items, index 1 moves to 4. A sub-component is not in the list itself, so it gives
    // -1 and stays where it is.
    if (index >= 0)
        Move(index, Count() - 1);
}

void TCaComponentList::ProcessOldPrjLoop()
{
    for (const auto& item : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(item.get()))
            comp->ProcessOldPrjLoop();
}

void TCaComponentList::ProcessOldPrjNoteComp()
{
    // Notes alone are converted, and only those standing directly in the list.
    for (const auto& item : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(item.get()))
            if (comp->GetDigitizerType() == tdtNote)
                comp->ProcessOldPrjNoteComp();
}

void TCaComponentList::SetShowLineHint(bool Value)
{
    // The opposite choice: notes are passed over and keep the setting they have.
    for (const auto& item : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(item.get()))
            if (comp->GetDigitizerType() != tdtNote)
                comp->SetShowLineHint(Value);
}
