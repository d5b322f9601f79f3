/*
 * Gives the drawing recognition commands their common steps: a tolerant box test, the end points
 * of an entity, the selection matrix on demand and the creation of a component with its section
 * and shape. EnsureSelection reaches the drawing from the image proxy through the page image and
 * its graphic, and does nothing if a link is missing. NewComponentShape holds the new component
 * itself until the project's list takes it over.
 */
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"

bool TCaBaseCADCommand::IsPointInBox(double X, double Y, const TFRect& ABox) const
{
    const double w = (ABox.Right - ABox.Left) * 3 / 100;
    const double h = (ABox.Top - ABox.Bottom) * 3 / 100;
    // Each product is zero or negative only between its two widened borders. For a box 0..100 by
    // 0..50 that is X from -3 to 103 and Y from -1.5 to 51.5.
    return (X - ABox.Left + w) * (X - ABox.Right - w) <= 0 && (Y - ABox.Top - h) * (Y - ABox.Bottom + h) <= 0;
}

int TCaBaseCADCommand::GetLineEndPoints(const TsgDXFEntity* AEntity, TFPoint& AStart, TFPoint& AEnd)
{
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity)) {
        AStart = line->Point;
        AEnd = line->Point1;
        return 2;
    }
    if (const auto* poly = dynamic_cast<const TsgCADBasePolyline*>(AEntity)) {
        const int n = poly->PolyPointCount();
        if (n > 0) {
            AStart = poly->GetPolyPoint(0);
            AEnd = poly->GetPolyPoint(n - 1);
        }
        return n;
    }
    return 0;
}

void TCaBaseCADCommand::EnsureSelection()
{
    auto* page = FImageProxy ? dynamic_cast<TCaCadImage*>(FImageProxy->GetCaBaseImage()) : nullptr;
    TCaCadGraphic* graphic = page ? page->CadGraphic() : nullptr;
    TsgCADImage* image = graphic ? graphic->GetCadImg() : nullptr;
    if (image && !image->SelectionMatrix())
        graphic->StartSelection();
}

TCaDigitizerShape* TCaBaseCADCommand::NewComponentShape(TCaImageMediator* AMediator, TCaProject* AProject,
                                                        TCaBluePrint* APage, TCaComponentSet* ASet, TCaComponent*& AComp)
{
    AComp = nullptr;
    if (!AMediator || !AProject || !APage || !ASet)
        return nullptr;
    std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent();
    auto* comp = dynamic_cast<TCaComponent*>(item.get());
    // An item of another class is still held by the unique_ptr here and is freed with it.
    if (!comp)
        return nullptr;
    (void)item.release();
    std::unique_ptr<TCaComponent> owned(comp);
    TCaComponentList* comps = AProject->GetCaComponentList();
    comp->SetOwner(comps);
    TCaSectionShape* section = AMediator->CreateSectionShape(comp);
    TCaDigitizerShape* shape = AMediator->CreateDigitizerShape(APage, comp->GetDigitizerType());
    AMediator->SetRelationShapeWithSection(section, shape);
    comp->AddBluePrintIDPath(APage->GetIDPath());
    // Once the add succeeds the list owns the component and comp is a plain pointer to it; AComp
    // is set only then.
    if (comps->IOwningList::Add(std::move(owned)) < 0)
        return nullptr;
    AComp = comp;
    return shape;
}
