// "转到其他图纸": the other pages that hold components of the selection's component set,
// offered in the context menu; choosing one opens it with those components selected.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include <QAction>
#include <QMenu>
#include <algorithm>

namespace {

// Scans the project's components for those in the same set as the first selected shape and turns
// the pages they lie on into menu items. FillOtherPageList has to run before BuildOtherPageMenu,
// since it fills FBluePrintList and FCurShapeComp. A click finds its page in that list by name and
// loads it, after which SelectCompSetShapes uses FCurShapeComp to select the matching components
// there. The click also empties the list, so it must be filled again before another one can find a
// page.
TCaComponentSet* SetOf(TCaComponent* AComp)
{
    return AComp ? dynamic_cast<TCaComponentSet*>(AComp->GetComponentSet()) : nullptr;
}

TCaComponent* ComponentOfShape(TCaDigitizerShape* AShape)
{
    return AShape ? dynamic_cast<TCaComponent*>(AShape->GetOwnerComponent()) : nullptr;
}

// Two null sets count as the same, so callers that need a real set test for null themselves.
bool SameSet(TCaComponentSet* A, TCaComponentSet* B) { return A == B || (A && B && A->Equals(B)); }

} // namespace

QMenu* TfrmImage::OtherPageMenu()
{
    QAction* item = MenuItem(QStringLiteral("CutPicture"));
    return item ? item->menu() : nullptr;
}

// One digitizer shape is enough, with or without a component set. Several must all be digitizer
// shapes and share the set of the first.
bool TfrmImage::CanGoToOtherPage(const TCaShapeRefList& AShapes)
{
    if (AShapes.empty())
        return false;
    TCaComponentSet* first = nullptr;
    for (size_t i = 0; i < AShapes.size(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(AShapes[i]);
        if (!shape)
            return false;
        if (AShapes.size() == 1)
            return true;
        TCaComponentSet* set = SetOf(ComponentOfShape(shape));
        if (i == 0)
            first = set;
        else if (!SameSet(first, set))
            return false;
    }
    return true;
}

void TfrmImage::FillOtherPageList(const TCaShapeRefList& AShapes)
{
    // Both results are reset before the early returns, so a failed call leaves an empty list and
    // not the pages of an earlier selection.
    FBluePrintList.clear();
    FCurShapeComp = nullptr;
    TCaProject* prj = CaImageMediator().GetDataObj();
    auto* shape = AShapes.empty() ? nullptr : dynamic_cast<TCaDigitizerShape*>(AShapes.front());
    if (!prj || !shape)
        return;
    FCurShapeComp = dynamic_cast<TCaComponent*>(prj->FindItemByIDPath(shape->GetComponentIdPath()));
    TCaComponentSet* set = SetOf(FCurShapeComp);
    TCaComponentList* comps = prj->GetCaComponentList();
    if (!set || !comps)
        return;
    TCaBluePrint* current = CaImageMediator().GetCurBluePrint();
    for (int i = 0; i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetComp(i));
        // The empty test comes before the first page path is asked for below.
        if (!comp || !SameSet(SetOf(comp), set) || comp->GetBluePrintIDPathList().isEmpty())
            continue;
        auto* page = dynamic_cast<TCaBluePrint*>(prj->FindItemByIDPath(comp->GetFirstBluePrintIDPath()));
        // The current page is left out, and two components on one page give a single entry.
        if (page && page != current && std::find(FBluePrintList.begin(), FBluePrintList.end(), page) == FBluePrintList.end())
            FBluePrintList.push_back(page);
    }
}

void TfrmImage::BuildOtherPageMenu()
{
    QMenu* menu = OtherPageMenu();
    if (!menu)
        return;
    menu->clear();
    for (TCaBluePrint* page : FBluePrintList) {
        QAction* item = menu->addAction(page->GetName());
        const QString caption = page->GetName();
        // The lambda holds a copy of the name and no page pointer, so a click after the list has
        // changed finds the page by name or finds nothing.
        connect(item, &QAction::triggered, this, [this, caption] { GoToOtherPageClick(caption); });
    }
}

void TfrmImage::GoToOtherPageClick(const QString& ACaption)
{
    TCaProject* prj = CaImageMediator().GetDataObj();
    if (!prj)
        return;
    auto* pages = dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList());
    for (TCaBluePrint* page : FBluePrintList) {
        if (page->GetName() != ACaption)
            continue;
        page->ClearSelectState();
        if (pages) {
            pages->ClearSelectState();
            pages->SetCurrentID(page->GetID());
        }
        LoadBluePrint(page);
        SelectCompSetShapes(page);
        break;
    }
    // Reached also when no name matched: the list is emptied and the observers are told either
    // way.
    FBluePrintList.clear();
    prj->NotifyObservers(this);
}

void TfrmImage::SelectCompSetShapes(TCaBluePrint* APage)
{
    TCaImageMediator& m = CaImageMediator();
    // Cleared before the checks, so the shape and component of the page just left do not stay
    // current when nothing is found here.
    m.SetCurBaseShape(nullptr);
    m.SetCurComponent(nullptr);
    TCaProject* prj = m.GetDataObj();
    TCaComponentSet* set = SetOf(FCurShapeComp);
    TCaComponentList* comps = prj ? prj->GetCaComponentList() : nullptr;
    if (!APage || !set || !comps)
        return;
    const QString pagePath = APage->GetIDPath();
    bool first = true;
    for (int i = 0; i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetComp(i));
        // Any of the component's pages counts here, while FillOtherPageList looks at the first one
        // only.
        if (!comp || !SameSet(SetOf(comp), set) || !comp->GetBluePrintIDPathList().contains(pagePath))
            continue;
        TCaDigitizerShape* shape = LocateShape(comp, true);
        // LocateShape runs for each match, but only the first shape it returns becomes the current
        // one.
        if (shape && first) {
            m.SetCurBaseShape(shape);
            m.SetCurComponent(shape);
            first = false;
        }
    }
}
