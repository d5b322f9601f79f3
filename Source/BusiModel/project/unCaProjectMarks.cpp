/*
 * Forwards the removal of an object's mark to FAddObject.
 */
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/base/unAddObjectList.h"

void TCaProject::RemoveMark(TObject* SrcObj) { FAddObject->Remove(SrcObj); }
