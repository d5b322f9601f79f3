/*
 * Runs the registration function of each shape module in turn and registers a few classes
 * directly, so that the factories can create them by class. A new shape module needs its call
 * added here.
 */
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeOrthogonalAxis.h"
#include "BusiModel/shapes/unCaShadowShape.h"

void RegisterShapeClasses()
{
    // The digitised shape goes to the shape factory, whereas the segment graphic, for one,
    // registers with the graphic factory.
    TCaShapeFactory::GetInstance().RegisterOwnClasses<TCaDigitizerShape>();
    RegisterLineGraphicClasses();
    RegisterSegmentGraphicClasses();
    RegisterPointGraphicClasses();
    RegisterAreaGraphicClasses();
    RegisterNoteComponentClasses();
    RegisterDimensionGraphicClasses();
    RegisterOrthogonalAxisGraphicClasses();
    RegisterExponentShapeClasses();
    RegisterRegionShapeClasses();
    // These two go to the base item factory instead.
    BaseItemFactory().RegisterOwnClasses<TCaNote, TCaLabel>();
    RegisterShadowShapeClasses();
}
