#pragma once
// The owner of blueprint pages hears before a shape of a page is deleted.
#include "BusiModel/foundation/unObject.h"

struct ICaBluePrintListener {
    virtual ~ICaBluePrintListener() = default;
    virtual void BaseShapeBeforeDelete(TObject* ABluePrint, TObject* ABaseShape) = 0;
};
