/*
 * Collects the components behind the shapes selected on a blueprint and shows their quantities in
 * an embedded subtotal page. Each component found is filed twice: once into a private summary list
 * and once under a private copy of its component set. Both filings remember what they have taken,
 * so meeting a component again changes nothing. InitData drives this, first over the selected
 * shapes and then, in component-set mode, over point shapes whose sub-components match a set
 * already copied. The page is created last on top of both lists and has to go before they do.
 */
#include "BusiModel/quantities/forms/unFrmCustomShowSubtotal.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaSubTotalTreeViewEx.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include <QVBoxLayout>
#include <algorithm>

namespace {
bool Holds(const std::vector<TObject*>& AList, TObject* AItem)
{
    return std::find(AList.begin(), AList.end(), AItem) != AList.end();
}
} // namespace

TfrmCustomShowSubtotal::TfrmCustomShowSubtotal(QWidget* AParent)
    : QDialog(AParent), FCompSummaryList(std::make_unique<TCaCompSummaryList>()),
      FCompSetList(std::make_unique<TCaComponentSetList>())
{
    setObjectName(QStringLiteral("TfrmCustomShowSubtotal"));
    setWindowTitle(QStringLiteral("查看工程量"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    resize(900, 520);
    if (AParent)
        move(AParent->window()->geometry().center() - rect().center());
}

// Left to Qt's parent-child cleanup, the page would outlive the unique_ptr members, because the
// QWidget base destructor runs after they have freed the lists. The sets are emptied before
// FCompSetList is destroyed so that they no longer hold components that belong to the project.
TfrmCustomShowSubtotal::~TfrmCustomShowSubtotal()
{
    // The page goes first: its views show the private list.
    delete FPage;
    FPage = nullptr;
    // The set copies and summaries only reference the project's components.
    for (int i = 0; i < FCompSetList->Count(); ++i)
        if (auto* set = dynamic_cast<TCaComponentSet*>(FCompSetList->GetItem(i)))
            set->Clear();
}

// Yields nothing unless the selection was made by component set and AComp is a line component.
// Paths are resolved through FProject, which must be set by then; a path that finds no component,
// or one with another name, is dropped.
std::vector<TCaComponent*> TfrmCustomShowSubtotal::SameNamedVerticals(TCaComponent* AComp) const
{
    std::vector<TCaComponent*> found;
    if (!FByComponentSet || AComp->GetDigitizerType() != tdtLines)
        return found;
    for (const QString& path : AComp->GetVerticalSubCompList())
        if (auto* vertical = dynamic_cast<TCaComponent*>(FProject->FindItemByIDPath(path));
            vertical && vertical->GetName() == AComp->GetName())
            found.push_back(vertical);
    return found;
}

void TfrmCustomShowSubtotal::FileForSum(TCaComponent* AComp)
{
    if (!AComp || Holds(FComponentListForSum, AComp))
        return;
    // Recorded before the recursion below, so verticals that list each other end at the Holds
    // check instead of looping.
    FComponentListForSum.push_back(AComp);
    FCompSummaryList->UpdateDataSimple(AComp);
    // Direct children are summed one level deep; the verticals go through the full filing and so
    // bring their own children.
    for (int i = 0; i < AComp->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(AComp->GetItem(i)))
            FCompSummaryList->UpdateDataSimple(sub);
    for (TCaComponent* vertical : SameNamedVerticals(AComp))
        FileForSum(vertical);
}

void TfrmCustomShowSubtotal::FileIntoSets(TCaComponent* AComp)
{
    if (!AComp || Holds(FComponentListFSet, AComp))
        return;
    FComponentListFSet.push_back(AComp);
    // The component's own set counts when it carries the same name. Otherwise the project's sets
    // are searched by name and specification, and if that fails too the component is recorded but
    // joins no set.
    auto* own = dynamic_cast<TCaComponentSet*>(AComp->GetComponentSet());
    TCaComponentSet* set = own && own->GetName() == AComp->GetName() ? own : nullptr;
    if (!set)
        if (auto* sets = dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList()))
            set = sets->FindItemByNameAndSpec(AComp->GetName(), AComp->GetCompSpec());
    if (set) {
        // Copies are shared by components whose sets agree in name, specification, category and
        // subclass. Two sets that differ just in specification therefore give two copies.
        TCaComponentSet* copy = nullptr;
        for (int i = 0; i < FCompSetList->Count() && !copy; ++i)
            if (auto* c = dynamic_cast<TCaComponentSet*>(FCompSetList->GetItem(i));
                c && c->GetCompSpec() == set->GetCompSpec() && c->GetCompCategory() == set->GetCompCategory() &&
                c->GetCompSubClass() == set->GetCompSubClass() && c->GetName() == set->GetName())
                copy = c;
        if (!copy) {
            auto made = std::make_unique<TCaComponentSet>();
            made->Assign(set);
            // Emptied after Assign so that the copy lists the components filed here and not the
            // whole content of the project's set.
            made->Clear();
            made->SetOwner(FCompSetList.get());
            copy = made.get();
            // The list takes ownership when Add succeeds, hence the release. On a negative result
            // the unique_ptr frees the copy, and the null pointer keeps the component from being
            // added to it.
            if (FCompSetList->Add(copy) < 0)
                copy = nullptr;
            else
                (void)made.release();
        }
        if (copy)
            copy->Add(AComp);
    }
    for (TCaComponent* vertical : SameNamedVerticals(AComp))
        FileIntoSets(vertical);
}

void TfrmCustomShowSubtotal::InitData(TCaProject* AProject, TCaBluePrint* ABluePrint)
{
    FProject = nullptr;
    if (!AProject || !ABluePrint)
        return;
    FProject = AProject;
    // Must be set before the first filing, because SameNamedVerticals reads it.
    FByComponentSet = ABluePrint->GetShapeSelectedType() == sstComponentSet;
    const auto componentOf = [this](TCaBaseShape* AShape) -> TCaComponent* {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
        return shape ? dynamic_cast<TCaComponent*>(FProject->FindItemByIDPath(shape->GetComponentIdPath())) : nullptr;
    };
    const auto file = [this](TCaComponent* AComp) {
        FileForSum(AComp);
        FileIntoSets(AComp);
    };
    for (TCaBaseShape* shape : ABluePrint->CurSelectedShapeList())
        if (TCaComponent* comp = componentOf(shape))
            file(comp);
    // This pass follows the selection pass because it matches against the sets that pass has
    // copied. It walks the blueprint's shape list rather than the selection, and files a point
    // component's children by name and specification, not the point component itself.
    if (FByComponentSet)
        if (TCaDigitizerShapeList* shapes = ABluePrint->GetDigitizerShapeList())
            for (int i = 0; i < shapes->Count(); ++i) {
                auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
                if (!shape || !shape->ShapeGraphic() || shape->ShapeGraphic()->ClassName() != QLatin1String("TCaShapePoint"))
                    continue;
                TCaComponent* comp = componentOf(shape);
                for (int s = 0; comp && s < comp->Count(); ++s) {
                    auto* sub = dynamic_cast<TCaComponent*>(comp->GetItem(s));
                    if (sub && FCompSetList->FindItemByNameAndSpec(sub->GetName(), sub->GetCompSpec()))
                        file(sub);
                }
            }
    FCompSummaryList->SetOwner(FProject);
    // Sets each bit from 0 up to scExportExcel. If that were 3, 1 << 4 is 16, and 16 - 1 is 15,
    // which is bits 0 to 3. The detail grid's bit is then masked out.
    const TShowControl all = TShowControl((1u << (scExportExcel + 1)) - 1);
    FPage = TfrmCompSubtotal::CreateWithParent(this, TShowControl(all & ~ShowControlBit(scDetailGrid)), FCompSummaryList.get(),
                                               FProject);
    if (!FPage)
        return;
    FPage->SetCustomName(windowTitle());
    // The handler captures a raw pointer to the list, which stays valid because the destructor
    // deletes the page first.
    TCaComponentSetList* sets = FCompSetList.get();
    FPage->ViewCombined()->OnGetCustomData = [sets](TObject*& ACustomData) { ACustomData = sets; };
}
