/*
 * Turns a project's page list into a flat run of rows and answers each row's properties from the
 * page or component set it wraps. DataViewBind adds a row for a page and, if that page is
 * expanded, lets AddSetRows append the rows of the sets drawn on it; both offer a row to
 * OnBeforeDataItemBind before adding it. Setters write through to the wrapped objects and add or
 * remove no rows, so a changed fold state shows in the row list only after the next bind. Rows
 * hold plain pointers to model objects, which must outlive them.
 */
#include "Shell/pages/unCaBluePrintPageView.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"

namespace {

// AddSetRows gives no row to a set with exactly this name.
const QString VirtualPipeName = QStringLiteral("虚拟管道");
// Parameter code under which GetDigitizerValue looks up both the length and its unit.
const QString VerticalLengthCode = QStringLiteral("垂直长度");
const QString Millimetre = QStringLiteral("mm");

} // namespace

// --- Page rows -------------------------------------------------------------------------------

TCaBluePrint* TCaBluePrintPageViewItem::BluePrint() const { return dynamic_cast<TCaBluePrint*>(FDataObj); }

QString TCaBluePrintPageViewItem::GetBluePrintID() const
{
    TCaBluePrint* page = BluePrint();
    return page ? page->GetID() : QString();
}

QString TCaBluePrintPageViewItem::GetBluePrintName() const
{
    TCaBluePrint* page = BluePrint();
    return page ? page->GetName() : QString();
}

QString TCaBluePrintPageViewItem::GetImageFile() const
{
    TCaBluePrint* page = BluePrint();
    return page ? page->GetImageFile() : QString();
}

bool TCaBluePrintPageViewItem::GetHasShape() const
{
    TCaBluePrint* page = BluePrint();
    return page && page->GetDigitizerShapeList() && page->GetDigitizerShapeList()->Count() > 0;
}

bool TCaBluePrintPageViewItem::GetHasNote() const
{
    TCaBluePrint* page = BluePrint();
    if (!page || !page->GetNoteList())
        return false;
    TCaNoteList* notes = page->GetNoteList();
    // Labels share the list with other notes but do not count: a page holding three labels and
    // nothing else answers false.
    for (int i = 0; i < notes->Count(); ++i)
        if (!dynamic_cast<TCaLabel*>(notes->GetItem(i)))
            return true;
    return false;
}

bool TCaBluePrintPageViewItem::GetExpanded() const
{
    TCaBluePrint* page = BluePrint();
    return page && page->GetExpanded();
}

void TCaBluePrintPageViewItem::SetExpanded(bool Value)
{
    TCaBluePrint* page = BluePrint();
    if (!page)
        return;
    if (Value)
        page->Expand(false);
    else
        page->Collapse(false);
}

bool TCaBluePrintPageViewItem::GetSelected() const
{
    TCaBluePrint* page = BluePrint();
    return page && page->GetSelected();
}

void TCaBluePrintPageViewItem::SetSelected(bool Value)
{
    TCaBluePrint* page = BluePrint();
    if (!page)
        return;
    // The clearing does not depend on Value, so passing false leaves no page of the list selected,
    // not just this one unselected.
    if (auto* list = dynamic_cast<TCaBluePrintList*>(page->GetOwner()))
        list->ClearSelectState();
    page->SetSelected(Value);
}

TScaleMode TCaBluePrintPageViewItem::GetScaleMode() const
{
    TCaBluePrint* page = BluePrint();
    if (!page)
        return mdNone;
    const bool horz = page->IsHorizontalScaleSetted();
    const bool vert = page->IsVerticalScaleSetted();
    if (horz && vert)
        return mdAll;
    if (horz)
        return mdHorz;
    return vert ? mdVert : mdNone;
}

bool TCaBluePrintPageViewItem::GetShowShape() const
{
    TCaBluePrint* page = BluePrint();
    return page && page->GetShowShape();
}

void TCaBluePrintPageViewItem::SetShowShape(bool Value)
{
    if (TCaBluePrint* page = BluePrint())
        page->SetShowShape(Value);
}

bool TCaBluePrintPageViewItem::GetShowLabel() const
{
    TCaBluePrint* page = BluePrint();
    return page && page->GetShowLabel();
}

void TCaBluePrintPageViewItem::SetShowLabel(bool Value)
{
    if (TCaBluePrint* page = BluePrint())
        page->SetShowLabel(Value);
}

// --- Component-set rows ----------------------------------------------------------------------

TCaComponentSet* TCaComponentSetPageViewItem::GetComponentSet() const { return dynamic_cast<TCaComponentSet*>(FDataObj); }

QString TCaComponentSetPageViewItem::GetDigitizerName() const
{
    TCaComponentSet* set = GetComponentSet();
    return set ? set->GetName() : QString();
}

qint32 TCaComponentSetPageViewItem::GetDigitizerColor() const
{
    TCaComponentSet* set = GetComponentSet();
    return set ? set->GetCompColor() : 0;
}

void TCaComponentSetPageViewItem::SetDigitizerColor(qint32 Value)
{
    if (TCaComponentSet* set = GetComponentSet())
        set->SetCompColor(Value);
}

// Adds up the row's child section shapes, which AddSetRows has already limited to one page. For a
// section value of 1000, 2 shadows, 500 mm of vertical length and 2 regions, the share is (1000 *
// 3 + 500) * 2 = 7000. A region count of 0, or a section without an owner component, adds nothing.
double TCaComponentSetPageViewItem::GetDigitizerValue() const
{
    if (!GetComponentSet())
        return 0;
    double total = 0;
    TObject* project = nullptr;
    for (int i = 0; i < Count(); ++i) {
        auto* section = dynamic_cast<TCaSectionShape*>(GetItem(i));
        if (!section)
            continue;
        auto* comp = dynamic_cast<TCaComponent*>(section->GetOwnerComponent());
        double shadows = 0;
        double regions = 0;
        double vertical = 0;
        if (comp) {
            // The root is taken from the first component found and reused for the later ones, so
            // the components of a row are expected to share one project.
            if (!project)
                project = comp->GetRoot();
            shadows = comp->GetShadowCount();
            regions = comp->GetRegionCoefficientCount();
            auto* prj = dynamic_cast<TCaProject*>(project);
            // Vertical lengths are looked up for line components only; the others keep vertical at
            // 0.
            if (prj && comp->GetDigitizerType() == tdtLines) {
                for (const QString& path : comp->GetVerticalSubCompList()) {
                    auto* sub = dynamic_cast<TCaComponent*>(prj->FindItemByIDPath(path));
                    // Skips a path that no longer leads to a component, and a sub-component whose
                    // name differs from the owner's.
                    if (!sub || sub->GetName() != comp->GetName())
                        continue;
                    TCaCompParamList* params = sub->GetParamList();
                    double length = params->GetParamValueByCode(VerticalLengthCode);
                    const QString units = params->GetParamUnitByCode(VerticalLengthCode);
                    // The exchanger's result is used as a factor: a length of 2 with a factor of
                    // 1000 adds 2000. Lengths already in mm are left alone, and without an
                    // exchanger the number is added as it stands.
                    if (units != Millimetre && UnitExchanger)
                        length *= UnitExchanger->UnitsExchange(units, Millimetre);
                    vertical += length;
                }
            }
        }
        total += (section->GetDigitizerValue() * (shadows + 1) + vertical) * regions;
    }
    return total;
}

bool TCaComponentSetPageViewItem::GetVisible() const
{
    TCaComponentSet* set = GetComponentSet();
    // Visibility is kept per page under the page's ID path, so hiding a set on one page is a
    // separate setting from its visibility on another. A row without a page answers false.
    return set && FBluePrint && set->GetVisibleWithBluePrint(FBluePrint->GetIDPath());
}

void TCaComponentSetPageViewItem::SetVisible(bool Value)
{
    TCaComponentSet* set = GetComponentSet();
    if (set && FBluePrint)
        set->SetVisibleWithBluePrint(Value, FBluePrint->GetIDPath());
}

bool TCaComponentSetPageViewItem::GetSelected() const
{
    TCaComponentSet* set = GetComponentSet();
    return set && set->IsCurrent();
}

void TCaComponentSetPageViewItem::SetSelected(bool Value)
{
    if (TCaBaseShape* shape = GetBaseShape())
        shape->SetSelected(Value);
}

TCaBaseItem* TCaComponentSetPageViewItem::GetComponent() const
{
    if (!GetComponentSet())
        return nullptr;
    // Only the first section shape is asked: if its owner is missing the result is null, and later
    // sections are not tried. GetBaseShape differs here and goes on until a section has a drawn
    // shape.
    for (int i = 0; i < Count(); ++i)
        if (auto* section = dynamic_cast<TCaSectionShape*>(GetItem(i)))
            return dynamic_cast<TCaBaseItem*>(section->GetOwnerComponent());
    return nullptr;
}

QString TCaComponentSetPageViewItem::GetComponentID() const
{
    TCaBaseItem* comp = GetComponent();
    return comp ? comp->GetID() : QString();
}

TCaBaseShape* TCaComponentSetPageViewItem::GetBaseShape() const
{
    if (!GetComponentSet())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (auto* section = dynamic_cast<TCaSectionShape*>(GetItem(i)))
            if (TCaDigitizerShape* shape = section->GetDigitizerShape())
                return shape;
    return nullptr;
}

bool TCaComponentSetPageViewItem::GetIsCombin() const
{
    TCaComponentSet* set = GetComponentSet();
    return set && set->GetIsCombinedComp();
}

// Walks the whole component set rather than the row's children. Shapes are first gathered and
// recorded in the undo command, and are taken off the page only after both loops are done.
void TCaComponentSetPageViewItem::DeleteSectionShape()
{
    TCaComponentSet* set = GetComponentSet();
    if (!set || !FBluePrint)
        return;
    TCaShapeRefList deleting;
    std::unique_ptr<TCaDeleteComponentUndoCommand> command;
    const QString pagePath = FBluePrint->GetIDPath();
    TObject* pageShapes = FBluePrint->GetDigitizerShapeList();
    for (int i = set->Count() - 1; i >= 0; --i) {
        auto* comp = dynamic_cast<TCaComponent*>(set->GetItem(i));
        if (!comp)
            continue;
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        // A missing section list starts j at -1, so the inner loop is skipped but the page path is
        // still removed below.
        for (int j = sections ? sections->Count() - 1 : -1; j >= 0; --j) {
            TCaDigitizerShape* shape = sections->GetSection(j)->GetDigitizerShape();
            // Comparing the owner with this page's shape list leaves the component's shapes on
            // other pages untouched.
            if (!shape || shape->GetOwner() != pageShapes)
                continue;
            // Created at the first matching shape, so a set with nothing drawn on the page adds no
            // empty undo step. Later matches join the same command.
            if (!command) {
                command = std::make_unique<TCaDeleteComponentUndoCommand>();
                command->SetImageMediator(ImageMediator);
            }
            command->SetBaseShape(shape);
            command->AddBeforeDataObject(comp);
            deleting.push_back(shape);
        }
        // Comes after the inner loop, so a component is handed to the undo command before its page
        // path is removed.
        comp->RemoveBluePrintIDPath(pagePath);
    }
    // The command goes to the undo list while the shapes are still on the page; ownership moves
    // with it, so command must not be used afterwards.
    if (command)
        TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
    // The page gets the full list before the first shape is removed.
    FBluePrint->BeforeDeleteSelectedDigitizerShape(deleting);
    for (TCaBaseShape* shape : deleting)
        FBluePrint->RemoveShape(shape);
}

// --- The view --------------------------------------------------------------------------------

TCaBluePrintPageView::~TCaBluePrintPageView() { Clear(); }

void TCaBluePrintPageView::Clear()
{
    // The base class clears first, while the rows it may still point to are alive; freeing them
    // earlier would leave it with dangling pointers.
    TBaseDataView::Clear();
    FOwnedItems.clear();
}

bool TCaBluePrintPageView::Accept(TCaPageViewItem* AItem) const
{
    // Without a handler every row is accepted. A handler sees the row with its data object set
    // and, for a set row, with its page and section shapes filled in.
    bool accept = true;
    if (OnBeforeDataItemBind)
        OnBeforeDataItemBind(AItem, accept);
    return accept;
}

void TCaBluePrintPageView::AddRow(std::unique_ptr<TCaPageViewItem> AItem)
{
    // The view list gets a plain pointer and FOwnedItems keeps the row alive. The pointer has to
    // be taken before the move, which leaves AItem empty.
    FObjectViewList.append(AItem.get());
    FOwnedItems.push_back(std::move(AItem));
}

void TCaBluePrintPageView::AddSetRows(TCaBluePrint* APage, TObject* ASetList)
{
    auto* sets = dynamic_cast<TCaComponentSetList*>(ASetList);
    if (!sets)
        return;
    // The closing backslash keeps pages with similar paths apart: the prefix "P\1\" matches
    // "P\1\7" but not "P\10\7", which "P\1" alone would match.
    const QString prefix = APage->GetIDPath() + QLatin1Char('\\');
    // All set rows of the page are built before the first is offered to the handler, so no handler
    // code runs while the sets are being walked.
    std::vector<std::unique_ptr<TCaPageViewItem>> kept;
    for (int i = 0; i < sets->Count(); ++i) {
        auto* set = dynamic_cast<TCaComponentSet*>(sets->GetItem(i));
        if (!set || set->GetName() == VirtualPipeName || set->Count() == 0)
            continue;
        auto item = std::make_unique<TCaComponentSetPageViewItem>();
        item->SetDataObj(set);
        item->SetBluePrint(APage);
        for (int c = 0; c < set->Count(); ++c) {
            auto* comp = dynamic_cast<TCaComponent*>(set->GetItem(c));
            // A component of type tdtNone contributes no sections, even if it has some on this
            // page.
            if (!comp || comp->GetDigitizerType() == tdtNone)
                continue;
            TCaSectionShapeList* sections = comp->GetSectionShapeList();
            for (int s = 0; sections && s < sections->Count(); ++s) {
                TCaSectionShape* section = sections->GetSection(s);
                if (section && section->GetDrawShapeIdPath().startsWith(prefix))
                    item->Add(section);
            }
        }
        // A set drawn only on other pages ends up without children and gets no row here.
        if (item->Count() > 0)
            kept.push_back(std::move(item));
    }
    // Accepted rows move to the view in set order; refused ones are freed with kept on return.
    for (auto& item : kept)
        if (Accept(item.get()))
            AddRow(std::move(item));
}

// Rebuilds all rows from scratch, so row pointers from an earlier bind become invalid. With page A
// expanded and showing two sets, and page B folded, the order is A, set, set, B.
int TCaBluePrintPageView::DataViewBind()
{
    Clear();
    auto* pages = dynamic_cast<TCaBluePrintList*>(FDataObject);
    auto* prj = pages ? dynamic_cast<TCaProject*>(pages->GetOwner()) : nullptr;
    if (!prj)
        return -1;
    try {
        for (int i = 0; i < pages->Count(); ++i) {
            auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i));
            if (!page)
                continue;
            auto item = std::make_unique<TCaBluePrintPageViewItem>();
            item->SetDataObj(page);
            // Refusing a page also drops its set rows, even when the page is expanded.
            if (!Accept(item.get()))
                continue;
            AddRow(std::move(item));
            // Uses page, not item, because the row has just been moved away.
            if (page->GetExpanded())
                AddSetRows(page, prj->GetComponentSetList());
        }
    } catch (...) {
        // Drops the rows added before the exception, so a failed bind never leaves a partial list.
        Clear();
        return -1;
    }
    return 0;
}
