/*
 * Copies the pages of project S into project D and rebuilds the references among the copies. For
 * each page Execute copies the page with its shapes, then makes components for those shapes, then
 * copies the bookmarks. Copied shapes at first still hold ID paths of S, which serve to find the
 * source objects and are then replaced. CopyComponentData fills two maps between source and copy
 * paths, and RelinkComponents reads them after the last page, when every possible partner has been
 * made.
 */
#include "Shell/forms/unCaProjectMerge.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unCaImageMediator.h"
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

void ShowInfo(const QString& AText) { (void)MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

TCaBluePrintList* PagesOf(TCaProject* AProject) { return dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList()); }
TCaComponentSetList* SetsOf(TCaProject* AProject)
{
    return dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList());
}

// The shapes of a list as they are now: the loops below add to lists while they walk them.
template <class TShape>
std::vector<TShape*> ShapesOf(const IOwningList* AList)
{
    std::vector<TShape*> shapes;
    // A null list gives an empty vector, and items of another type are left out.
    for (int i = 0; AList && i < AList->Count(); ++i)
        if (auto* shape = dynamic_cast<TShape*>(AList->GetItem(i)))
            shapes.push_back(shape);
    return shapes;
}

} // namespace

// Both documents must be non-null, since their projects are fetched here. Nothing passed in is
// owned, so documents and mediator have to outlive the merge.
TCaProjectMerge::TCaProjectMerge(TCaDocument* ADstDoc, TCaDocument* ASrcDoc, TCaImageMediator* AMediator)
    : FDstDoc(ADstDoc), FSrcDoc(ASrcDoc), D(ADstDoc->GetDataObj()), S(ASrcDoc->GetDataObj()),
      FMediator(AMediator ? AMediator : &TCaImageMediator::GetInstance())
{
}

bool TCaProjectMerge::Execute()
{
    // Tested ahead of the scope guard, so a refusal causes neither a recalculation nor a change of
    // status.
    if (S->GetListLib() != D->GetListLib()) {
        ShowInfo(QStringLiteral("基于08清单的工程和基于13清单的工程不能合并！"));
        return false;
    }
    ShowBusyProgress(QStringLiteral("正在合并工程，请稍候...."), false, true);
    const TPrjStatus status = D->GetPrjStatus();
    D->SetPrjStatus(psBusy);
    TCaBluePrintList* pages = PagesOf(S);
    // With 4 pages the maximum is 5 but only four steps are taken, so the bar is not yet full
    // while the links are rebuilt and the project is recalculated.
    SetBusyProgressMax(pages->Count() + 1);
    // Stays false when a step throws: the guard then still restores the destination but does not
    // announce success.
    bool completed = false;
    // The destination is recalculated and handed back whatever happened to the copying.
    auto finish = qScopeGuard([&] {
        // Recalculation and notification run while the status is still psBusy; the former status
        // returns only after them.
        D->Notify(nullptr, TMsgType(1));
        (void)D->Calc();
        D->NotifyObservers(nullptr);
        D->SetPrjStatus(status);
        HideBusyProgress(true);
        if (completed)
            ShowInfo(QStringLiteral("合并完成，请根据需要对导入的图纸进行楼层设置。"));
    });
    // Done before the page loop, so the flags already agree when the first loop is looked up or
    // cloned.
    AlignLoopNoteFlags();
    for (int i = 0; i < pages->Count(); ++i) {
        TCaBluePrint* P = pages->GetBluePrint(i);
        StepBusyProgressBy(1);
        // A page whose copy fails is passed over together with its components and bookmarks, and
        // the remaining pages still go through.
        if (TCaBluePrint* copy = CopyBluePrint(P)) {
            CopyBluePrintComponents(P, copy);
            CopyBookmarks(P, copy);
            // Floor settings taken over from the source page are dropped; the closing message asks
            // the user to set them for the imported pages.
            copy->ClearFloorList();
        }
    }
    // Has to wait for all pages, because a component on the first page may be linked to one on the
    // third, whose copy does not exist earlier.
    RelinkComponents();
    completed = true;
    return true;
}

// The destination's setting wins and is written into the source project's loop lists. A speciality
// that lacks a loop list on either side is left as it is.
void TCaProjectMerge::AlignLoopNoteFlags()
{
    TCaCompSpecList* specs = S->GetCompBusiType()->GetCompSpecListObj();
    for (int i = 0; i < specs->Count(); ++i) {
        const QString code = specs->GetSpec(i)->GetSpecCode();
        auto* dst = dynamic_cast<TCaLoopList*>(D->GetLoopList(code));
        auto* src = dynamic_cast<TCaLoopList*>(S->GetLoopList(code));
        if (dst && src)
            src->SetIsAddNotes(dst->GetIsAddNotes());
    }
}

TCaBluePrint* TCaProjectMerge::CopyBluePrint(TCaBluePrint* P)
{
    const QString fileName = P->GetBluePrintFileName();
    const QFileInfo info(fileName);
    const QString ext = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // The GUID of the source page list goes between name and extension, so plan.png with GUID G
    // becomes plan(G).png. This keeps it apart from a destination drawing that is also called
    // plan.png. A name without a suffix gets no trailing dot.
    const QString file = TrimFileExt(fileName) + QLatin1Char('(') + PagesOf(S)->GetGUID() + QLatin1Char(')') + ext;
    const QString folder = IncludeTrailingPathDelimiter(FDstDoc->GetSavePath()) + QStringLiteral("图纸/");
    QDir().mkpath(folder);
    const QString target = folder + file;
    // A file already at the target is used as it is, so pages that share a drawing file copy it
    // once.
    if (!QFileInfo::exists(target)) {
        QString source = P->GetImageFile();
        // When the page's own image path leads to no file, the drawing is looked for in the source
        // project's drawing folder.
        if (!QFileInfo(source).isFile())
            source = IncludeTrailingPathDelimiter(S->GetLoadSavePath()) + QStringLiteral("图纸/") + fileName;
        if (!CopyFileReplacing(source, target)) {
            ShowInfo(QStringLiteral("磁盘空间不足!"));
            return nullptr;
        }
    }
    TCaBluePrintList* pages = PagesOf(D);
    QString name = P->GetName();
    // The suffix is repeated until the name is free: if both 一层 and 一层(导入) exist, the copy becomes
    // 一层(导入)(导入).
    while (pages->GetBluePrintByName(name))
        name += QStringLiteral("(导入)");

    auto page = std::make_unique<TCaBluePrint>();
    // Kept because page is empty once it has been moved into the list, which owns the object from
    // then on.
    TCaBluePrint* copy = page.get();
    page->SetOwner(pages);
    if (pages->IOwningList::Add(std::move(page)) < 0)
        return nullptr;
    copy->Assign(P);
    // Name, image and file name are set after Assign, so that the values taken from P do not
    // replace them.
    copy->SetName(name);
    copy->SetImageFile(target);
    copy->SetBluePrintFileName(file);
    copy->GetNoteList()->Assign(P->GetNoteList());
    copy->GetRegionShapeList()->Assign(P->GetRegionShapeList());
    // Both calls need the shapes to be on the new page already, and need them still holding the ID
    // paths of S.
    RelinkExponentShapes(copy);
    RelinkParasiticPoints(copy);
    return copy;
}

// Finds each exponent shape's master in S, recognises the master's copy on the new page by the
// exponent ID path they share, and points the copied pair at each other. An exponent shape without
// a match keeps its path.
void TCaProjectMerge::RelinkExponentShapes(TCaBluePrint* ADstPage)
{
    const auto shapes = ShapesOf<TCaDigitizerShape>(ADstPage->GetDigitizerShapeList());
    for (TCaExponentShape* E : ShapesOf<TCaExponentShape>(ADstPage->GetExponentShapeList())) {
        auto* master = dynamic_cast<TCaDigitizerShape*>(S->FindItemByIDPath(E->GetMasterShapeIDPath()));
        if (!master)
            continue;
        for (TCaDigitizerShape* shape : shapes) {
            // The comparison works only while the copied shape still holds the source's value, so
            // it has to precede the new path set below.
            if (shape->GetExponentShapeIDPath() != master->GetExponentShapeIDPath())
                continue;
            shape->SetExponentShapeIDPath(E->GetIDPath());
            E->SetMasterShapeIDPath(shape->GetIDPath());
            break;
        }
    }
}

// A shape whose single point is parasitic depends on two points of a host shape. Those points are
// found in S, the host through the first point's owners, the host's copy through the section ID
// path, and the copied points through their coordinates. If a link of this chain is missing, the
// shape is skipped.
void TCaProjectMerge::RelinkParasiticPoints(TCaBluePrint* ADstPage)
{
    const auto shapes = ShapesOf<TCaDigitizerShape>(ADstPage->GetDigitizerShapeList());
    for (TCaDigitizerShape* shape : shapes) {
        TCaPointList* points = shape->GetPointList();
        auto* point = points && points->Count() == 1 ? dynamic_cast<TCaParasiticPoint*>(points->GetItem(0)) : nullptr;
        if (!point || point->GetFirstPointIdPath().isEmpty())
            continue;
        auto* first = dynamic_cast<TCaPoint*>(S->FindItemByIDPath(point->GetFirstPointIdPath()));
        auto* second = dynamic_cast<TCaPoint*>(S->FindItemByIDPath(point->GetSecondPointIdPath()));
        // The point list lies in the shape's data, which lies in the shape.
        TCaDigitizerShape* host = nullptr;
        // Climbs the owners until a digitizer shape turns up. With no first point the loop does
        // not run and host stays null, so the test after it covers that case too.
        for (TObject* up = first ? first->GetOwner() : nullptr; up && !host;) {
            host = dynamic_cast<TCaDigitizerShape*>(up);
            auto* item = dynamic_cast<TCaBaseItem*>(up);
            up = item ? item->GetOwner() : nullptr;
        }
        if (!second || !host)
            continue;
        TCaDigitizerShape* hostCopy = nullptr;
        // In Execute the sections of the copies are made only later, in CopyBluePrintComponents.
        // Until then host and copy hold the same section path, which makes it usable as a key.
        for (TCaDigitizerShape* other : shapes)
            if (other != shape && other->GetSectionShapeIdPath() == host->GetSectionShapeIdPath()) {
                hostCopy = other;
                break;
            }
        if (!hostCopy)
            continue;
        const auto pointAt = [hostCopy](const TCaPoint* AWhere) -> TCaDigitizerPoint* {
            TCaPointList* list = hostCopy->GetPointList();
            for (int i = 0; i < list->Count(); ++i) {
                auto* p = dynamic_cast<TCaDigitizerPoint*>(list->GetItem(i));
                // Position stands in for identity here: the first point equal in X and Y within
                // the tolerance is taken.
                if (p && SameValueEps(p->GetX(), AWhere->GetX()) && SameValueEps(p->GetY(), AWhere->GetY()))
                    return p;
            }
            return nullptr;
        };
        TCaDigitizerPoint* newFirst = pointAt(first);
        TCaDigitizerPoint* newSecond = pointAt(second);
        // Both ends must be found before anything is changed, so that a point does not end up with
        // one end in each project.
        if (!newFirst || !newSecond)
            continue;
        (void)hostCopy->GetParasiticPointList()->Add(point);
        point->SetFirstPoint(newFirst);
        point->SetSecondPoint(newSecond);
    }
}

TCaComponentSet* TCaProjectMerge::FindOrAddCompSet(TCaComponentSetList* AList, TCaComponentSet* ASrcSet)
{
    // Name and speciality form the key together. A set already in the destination is used without
    // taking over anything from the source set.
    if (TCaComponentSet* set = AList->FindItemByNameAndSpec(ASrcSet->GetName(), ASrcSet->GetCompSpec()))
        return set;
    auto set = std::make_unique<TCaComponentSet>();
    set->SetOwner(AList);
    set->AssignWithoutItem(ASrcSet);
    TCaComponentSet* raw = set.get();
    // The unique_ptr keeps the set until the list has accepted it. A refused set is freed on
    // return, and releasing earlier would leak it.
    if (AList->Add(raw) < 0)
        return nullptr;
    (void)set.release();
    return raw;
}

// Makes sure the whole chain of owners exists. For source loop B inside A with neither present,
// the call for B first calls itself for A, adds A to the list and then adds B to A. A loop found
// by its full code ends the recursion.
TCaLoop* TCaProjectMerge::FindOrCloneLoop(TCaLoopList* AList, TCaLoop* L)
{
    if (auto* same = dynamic_cast<TCaLoop*>(AList->GetLoopByFullLoopCode(L->FullLoopName())))
        return same;
    auto loop = std::make_unique<TCaLoop>();
    TObject* parent = AList;
    if (auto* ownerLoop = dynamic_cast<TCaLoop*>(L->GetOwner())) {
        parent = FindOrCloneLoop(AList, ownerLoop);
        if (!parent)
            return nullptr;
    }
    loop->SetOwner(parent);
    loop->Assign(L);
    // Clear follows Assign so that the clone starts without child items; sub-loops that are needed
    // arrive through calls of their own.
    loop->Clear();
    TCaLoop* raw = loop.get();
    // The cast holds because parent is either AList itself or a TCaLoop returned by the recursive
    // call.
    const int added = parent == AList ? AList->Add(raw) : static_cast<TCaLoop*>(parent)->Add(raw);
    if (added < 0)
        return nullptr;
    (void)loop.release();
    // The main material refers to a component set of S, so it is exchanged for the matching set of
    // D, and the loop is registered there as well.
    if (auto* material = dynamic_cast<TCaComponentSet*>(L->GetMainMaterialCompSet())) {
        if (TCaComponentSet* set = FindOrAddCompSet(SetsOf(D), material)) {
            raw->SetMainMaterial(set);
            set->AddLoop(raw);
        }
    }
    return raw;
}

// Gives the copy the matching loop of D. If the component has no loop, or the list or clone is not
// to be had, the copy's loop path stays untouched.
void TCaProjectMerge::MapComponentLoop(TCaComponent* C, TCaComponent* ACopy)
{
    auto* L = dynamic_cast<TCaLoop*>(C->GetLoopObj());
    if (!L)
        return;
    auto* list = dynamic_cast<TCaLoopList*>(D->GetLoopList(C->GetLoopSpecName()));
    if (!list)
        return;
    TCaLoop* copy = FindOrCloneLoop(list, L);
    if (!copy)
        return;
    list->SetCurLoop(copy);
    ACopy->SetLoopIDPath(copy->GetIDPath());
}

// Starts from the shapes on the new page: the section path each one carries leads into S to the
// section, its component and that component's set. A shape for which one of these is missing gets
// no component.
void TCaProjectMerge::CopyBluePrintComponents(TCaBluePrint*, TCaBluePrint* ADstPage)
{
    TCaComponentList* comps = D->GetCaComponentList();
    for (TCaDigitizerShape* G : ShapesOf<TCaDigitizerShape>(ADstPage->GetDigitizerShapeList())) {
        auto* section = dynamic_cast<TCaSectionShape*>(S->FindItemByIDPath(G->GetSectionShapeIdPath()));
        TCaComponent* C = section ? section->GetOwnerComp() : nullptr;
        auto* srcSet = C ? dynamic_cast<TCaComponentSet*>(C->GetComponentSet()) : nullptr;
        if (!srcSet)
            continue;
        D->SetCurPrjSepc(C->GetLoopSpecName());
        TCaComponentSet* set = FindOrAddCompSet(SetsOf(D), srcSet);
        if (!set)
            continue;
        std::unique_ptr<TCaBaseItem> made = set->CreateComponent(C->GetCompDirect(), true);
        auto* copy = dynamic_cast<TCaComponent*>(made.get());
        if (!copy)
            continue;
        // Comes before the section is created, because the section takes its loop path from the
        // copy.
        MapComponentLoop(C, copy);
        copy->SetOwner(comps);
        // Ownership passes to the list here. After a refusal copy may point to a freed object, so
        // the loop goes on without touching it.
        if (comps->IOwningList::Add(std::unique_ptr<TObject>(made.release())) < 0)
            continue;
        TCaSectionShape* ownSection = FMediator->CreateSectionShape(copy);
        if (ownSection) {
            // The section carries the system number of its component.
            ownSection->SetLoop(copy->GetLoopIDPath());
            FMediator->SetRelationShapeWithSection(ownSection, G);
        }
        CopyComponentData(C, copy);
        // CopyComponentData has just taken over page paths that belong to S. They are removed
        // through a copy of the list, since removing changes the list being walked, and the new
        // page's path takes their place.
        for (const QString& path : QStringList(copy->GetBluePrintIDPathList()))
            copy->RemoveBluePrintIDPath(path);
        copy->AddBluePrintIDPath(ADstPage->GetIDPath());
        if (C->GetIsShadowMasterComp())
            CopyShadowShapes(C, copy, ADstPage);
        copy->UpdateCompRegionShapeList();
        // Lists only components made for a shape; sub-components are reached from these by
        // recursion. Paths are stored, and the objects are looked up again when linking.
        FTopCopies.push_back(copy->GetIDPath());
    }
}

void TCaProjectMerge::CopyShadowShapes(TCaComponent* C, TCaComponent* ACopy, TCaBluePrint* ADstPage)
{
    TCaSectionShapeList* sections = ACopy->GetSectionShapeList();
    TCaBaseShape* templet = nullptr;
    // Only a single section determines the template shape; with none or several, templet stays
    // null. The section must already be tied to its drawn shape, because the path is looked up in
    // D.
    if (sections->Count() == 1)
        if (auto* section = dynamic_cast<TCaSectionShape*>(sections->GetItem(0)))
            templet = dynamic_cast<TCaBaseShape*>(D->FindItemByIDPath(section->GetDrawShapeIdPath()));
    TCaShadowShapeList* shadows = ADstPage->GetShadowShapeList();
    TCaShadowSectionShapeList* from = C->GetShadowSectionShapeList();
    for (int i = 0; i < from->Count(); ++i) {
        auto* source = dynamic_cast<TCaShadowSectionShape*>(from->GetItem(i));
        TCaShadowShape* sourceShape = source ? source->GetShadowShape() : nullptr;
        if (!sourceShape)
            continue;
        auto* section = dynamic_cast<TCaShadowSectionShape*>(ACopy->CreateShadowSectionShape());
        auto shape = std::make_unique<TCaShadowShape>();
        TCaShadowShape* raw = shape.get();
        shape->SetOwner(shadows);
        if (!section || shadows->IOwningList::Add(std::move(shape)) < 0)
            continue;
        raw->Assign(sourceShape);
        // Set after Assign, so that shape and section refer to each other and not to their source
        // counterparts.
        section->SetShadowShapeIdPath(raw->GetIDPath());
        raw->SetShadowSectionShapeIdPath(section->GetIDPath());
        raw->SetTempleteShape(templet);
    }
    ACopy->GetShadowSectionShapeList()->SetShadowShapeTemplet(templet);
}

void TCaProjectMerge::CopyComponentData(TCaComponent* C, TCaComponent* ACopy)
{
    // If source X is drawn twice and copied as Y1 and Y2, FSrcOfCopy holds an entry for both,
    // while FCopyOfSrc ends with Y2, because inserting an existing key replaces its value.
    FSrcOfCopy.insert(ACopy->GetIDPath(), C->GetIDPath());
    FCopyOfSrc.insert(C->GetIDPath(), ACopy->GetIDPath());
    ACopy->SetCode(C->GetCode());
    ACopy->SetName(C->GetName());
    ACopy->SetIsParasitic(C->GetIsParasitic());
    ACopy->SetCompCode(C->GetCompCode());
    ACopy->SetCompDirect(C->GetCompDirect());
    ACopy->SetTieInType(C->GetTieInType());
    ACopy->SetNotesText(C->GetNotesText());
    ACopy->SetIsPrjBondVal(C->GetIsPrjBondVal());
    ACopy->GetParamList()->Assign(C->GetParamList());
    ACopy->SetIsMainEquipment(C->GetIsMainEquipment());
    ACopy->SetShowLineHint(C->GetShowLineHint());
    ACopy->GetComponentImage()->Assign(C->GetComponentImage());
    for (const QString& path : C->GetBluePrintIDPathList())
        ACopy->AddBluePrintIDPath(path);

    // Equal counts mean children are paired by position, and a pair with different names is left
    // as created. An empty copy gets its children built below. With 3 children in the source and 2
    // in the copy neither branch runs, and the copy keeps its own.
    if (C->Count() == ACopy->Count()) {
        for (int i = 0; i < C->Count(); ++i) {
            auto* from = dynamic_cast<TCaComponent*>(C->GetSubComp(i));
            auto* to = dynamic_cast<TCaComponent*>(ACopy->GetSubComp(i));
            if (from && to && from->GetName() == to->GetName())
                CopyComponentData(from, to);
        }
    } else if (ACopy->Count() == 0) {
        for (int i = 0; i < C->Count(); ++i) {
            auto* sub = dynamic_cast<TCaComponent*>(C->GetSubComp(i));
            TCaBasePrjComp* temp = sub ? sub->GetTempComp() : nullptr;
            // A child without a template, or one that is its own template, gives no set to look up
            // and is skipped.
            if (!temp || temp == sub)
                continue;
            TCaComponentSet* srcSet = SetsOf(S)->FindItemByNameAndSpec(temp->GetName(), temp->GetCompSpec());
            if (!srcSet || srcSet->GetTemplateCount() == 0)
                continue;
            const bool drawn = srcSet->GetTemplateComponent(0)->GetDigitizerType() != tdtNone;
            // Children whose set is not drawn are left out, except under a component named 便签构件,
            // which takes them as well.
            if (ACopy->GetName() != QStringLiteral("便签构件") && !drawn)
                continue;
            TCaComponentSet* set = FindOrAddCompSet(SetsOf(D), srcSet);
            if (!set)
                continue;
            std::unique_ptr<TCaBaseItem> made =
                set->CreateComponent(sub->GetCompDirect(), temp->GetDigitizerType() == tdtNone);
            auto* child = dynamic_cast<TCaComponent*>(made.get());
            if (!child)
                continue;
            MapComponentLoop(sub, child);
            child->SetOwner(ACopy);
            if (ACopy->Add(child) < 0)
                continue;
            (void)made.release();
            // Runs once the child has its place in ACopy, because the child's ID path is recorded
            // in the maps.
            CopyComponentData(sub, child);
        }
    }
    ACopy->GetComponentImage()->Assign(C->GetComponentImage());
}

void TCaProjectMerge::CopyBookmarks(TCaBluePrint* P, TCaBluePrint* ADstPage)
{
    TCaBookmarkList* from = S->GetBookmarkList();
    TCaBookmarkList* to = D->GetBookmarkList();
    for (int i = 0; i < from->Count(); ++i) {
        auto* mark = dynamic_cast<TCaBookmark*>(from->GetBookmark(i));
        // The bookmarks of all pages share one list. The number is turned into text to compare it
        // with the page's ID, so 12 matches "12".
        if (!mark || QString::number(mark->BluePrintID) != P->GetID())
            continue;
        std::unique_ptr<TCaPersistentBaseItem> made = to->NewBookmark();
        auto* copy = dynamic_cast<TCaBookmark*>(made.get());
        if (!copy)
            continue;
        copy->SetOwner(to);
        if (to->Add(copy) < 0)
            continue;
        (void)made.release();
        copy->BluePrintID = ADstPage->GetID().toInt();
        copy->SetName(mark->GetName());
        copy->Title = mark->Title;
        copy->OffsetHorz = mark->OffsetHorz;
        copy->OffsetVert = mark->OffsetVert;
        copy->Zoom = mark->Zoom;
        copy->IsGoogleDrawCAD = mark->IsGoogleDrawCAD;
        QString image = mark->ImageFile;
        // A relative picture path is resolved against the source project's folder, not the working
        // directory.
        if (!image.isEmpty() && QFileInfo(image).isRelative())
            image = IncludeTrailingPathDelimiter(S->GetLoadSavePath()) + image;
        // The copy is already in the list at this point, so a bookmark without a usable picture is
        // still imported, only without its snapshot.
        if (!mark->HasSnap || image.isEmpty() || !QFileInfo(image).isFile())
            continue;
        const QString folder = IncludeTrailingPathDelimiter(FDstDoc->GetSavePath()) + QStringLiteral("书签/");
        QDir().mkpath(folder);
        // The new bookmark's own GUID names the picture, which keeps the pictures of different
        // bookmarks apart.
        const QString target = folder + copy->GetGUID() + QStringLiteral(".jpg");
        if (CopyFileReplacing(image, target)) {
            copy->HasSnap = true;
            copy->ImageFile = target;
        }
    }
}

TCaComponent* TCaProjectMerge::CopyOf(const QString& ASrcIDPath) const
{
    const auto it = FCopyOfSrc.constFind(ASrcIDPath);
    // The path is resolved in D at each call, so the result is also null when it no longer leads
    // to a component.
    return it == FCopyOfSrc.constEnd() ? nullptr : dynamic_cast<TCaComponent*>(D->FindItemByIDPath(it.value()));
}

// Terminals that were not imported are dropped. Children are matched through the map, not by
// position, so a child without a copy is skipped with everything below it.
void TCaProjectMerge::RelinkTerminals(TCaComponent* C, TCaComponent* ACopy)
{
    for (const QString& path : C->GetRelationTerminalsLst())
        if (TCaComponent* terminal = CopyOf(path))
            ACopy->AddRelationTerminal(terminal->GetIDPath());
    for (int i = 0; i < C->Count(); ++i) {
        auto* sub = dynamic_cast<TCaComponent*>(C->GetSubComp(i));
        if (TCaComponent* subCopy = sub ? CopyOf(sub->GetIDPath()) : nullptr)
            RelinkTerminals(sub, subCopy);
    }
}

void TCaProjectMerge::RelinkComponents()
{
    // Walking the copies gives each copy of a source drawn twice its own links, while a partner
    // resolves to its latest copy.
    for (const QString& copyPath : FTopCopies) {
        auto* copy = dynamic_cast<TCaComponent*>(D->FindItemByIDPath(copyPath));
        auto* C = copy ? dynamic_cast<TCaComponent*>(S->FindItemByIDPath(FSrcOfCopy.value(copyPath))) : nullptr;
        if (!C)
            continue;
        if (copy->GetIsCrossingPipe()) {
            for (const QString& path : QStringList(C->GetSpanCompIDPathList())) {
                TCaComponent* span = CopyOf(path);
                if (!span)
                    continue;
                // The link is entered on both sides. If pipes A and B cross, the turn of A writes
                // both entries, and these tests keep the turn of B from adding them again.
                if (!copy->GetSpanCompIDPathList().contains(span->GetIDPath()))
                    copy->GetSpanCompIDPathList().append(span->GetIDPath());
                if (!span->GetSpanCompIDPathList().contains(copy->GetIDPath()))
                    span->GetSpanCompIDPathList().append(copy->GetIDPath());
            }
        }
        RelinkTerminals(C, copy);
        for (const QString& path : C->GetVerticalSubCompList()) {
            TCaComponent* sub = CopyOf(path);
            if (!sub)
                continue;
            // The relation has two ends: the pipe lists the sub-component, and the sub-component
            // names its pipe.
            copy->AddVerticalSubComp(sub->GetIDPath());
            sub->SetPipeCompIDPath(copy->GetIDPath());
        }
    }
}
