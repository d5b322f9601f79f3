#pragma once
#include "BusiModel/foundation/unObject.h"

// Told before a loaded CAD picture leaves its list (the project implements it).
struct ICaCadPictureListener {
    virtual ~ICaCadPictureListener() = default;
    virtual void CadPictureBeforeDelete(TObject* ACadPictureObj) = 0;
};
