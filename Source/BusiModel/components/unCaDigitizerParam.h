#pragma once
// The parameter whose value comes from the component's drawn shape. Stored as a CP element
// with "ParamType" "TCaDigitizerParam"; so far it behaves as any parameter.
#include "BusiModel/components/unCaCompParam.h"

class TCaDigitizerParam : public TCaCompParam {
    Q_GADGET
    CA_CLASS(TCaDigitizerParam, TCaCompParam)
};
