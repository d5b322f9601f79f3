// What the drawing view asks of the controller once a run is drawn: vertical pipes at the run
// and system numbers along it.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"

using namespace cashapekinds;

// Refusal at any step returns false. The null tests have to come first because the lines below
// dereference the component.
bool TCaImageMediator::LineCanCreateLineVerticalPipe(TCaComponent* APipeComp, TCaBaseShape* ALineShape)
{
    if (!GetDrawSetting()->GetLineAutoCreatePipe() || !APipeComp || !ALineShape)
        return false;
    auto* set = dynamic_cast<TCaComponentSet*>(APipeComp->GetComponentSet());
    if (!set || !dynamic_cast<TCaDigitizerShape*>(ALineShape) || !dynamic_cast<TCaShapeLine*>(GraphicOf(ALineShape)))
        return false;
    const TCaCompDirection direct = set->GetDirection();
    // The set must be drawn as lines and run horizontally or at a slant; every other direction is
    // refused.
    if ((direct != cdHorizontal && direct != cdSlant) || set->GetDigitizerType() != tdtLines)
        return false;
    // Two kinds of run are excluded, one by component name and one by subclass. Both comparisons
    // are exact, so a name that merely contains the text is still accepted.
    return APipeComp->GetName() != QStringLiteral("虚拟管道") && APipeComp->GetCompSubClass() != QStringLiteral("管道沟槽");
}

