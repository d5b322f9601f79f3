#pragma once
// What every provider-bound edit control of a form panel answers.
#include "BusiModel/foundation/unBaseDataView.h"

struct IZephdFrmComponent {
    virtual ~IZephdFrmComponent() = default;
    // The provider of the nearest form panel above the control; nullptr when there is none or
    // it has no provider.
    virtual IZephraDataProvider* GetProvider() const = 0;
    // Loads the control from the provider's row 0: 0 when loaded, -1 otherwise.
    virtual int GetProp() = 0;
};
