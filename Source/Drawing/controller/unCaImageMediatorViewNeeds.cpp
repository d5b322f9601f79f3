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

// The vertical-pipe rules of the specialities are not consulted yet: no run asks for pipes.
bool TCaImageMediator::LineCanCreateVerticalPipe(TCaComponent*, TCaBaseShape*) { return false; }

void TCaImageMediator::CreateAllVerticalPipe(TCaBaseShape*, TObject*) { }

bool TCaImageMediator::LineCanCreateLineVerticalPipe(TCaComponent* APipeComp, TCaBaseShape* ALineShape)
{
    if (!GetDrawSetting()->GetLineAutoCreatePipe() || !APipeComp || !ALineShape)
        return false;
    auto* set = dynamic_cast<TCaComponentSet*>(APipeComp->GetComponentSet());
    if (!set || !dynamic_cast<TCaDigitizerShape*>(ALineShape) || !dynamic_cast<TCaShapeLine*>(GraphicOf(ALineShape)))
        return false;
    const TCaCompDirection direct = set->GetDirection();
    if ((direct != cdHorizontal && direct != cdSlant) || set->GetDigitizerType() != tdtLines)
        return false;
    return APipeComp->GetName() != QStringLiteral("虚拟管道") && APipeComp->GetCompSubClass() != QStringLiteral("管道沟槽");
}

// Asking for the connection component and the elevations belongs to the vertical-pipe work.
void TCaImageMediator::CreateAllLineVerticalPipe(TCaBaseShape*, TCaComponentSet*) { }

bool TCaImageMediator::ModifyPointLoopByLine(TCaBaseShape*, TObject*)
{
    // Line loops are off in the view until the loop work wires them; nothing changes then.
    return true;
}
