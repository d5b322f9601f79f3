#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/unCaCadImage.h"

void TCaImageProxy::ReportLoadWarning()
{
    if (!OnLoadWarning)
        return;
    const auto* cad = dynamic_cast<const TCaCadImage*>(FCaBaseImage.get());
    OnLoadWarning(cad ? cad->GetLoadWarning() : QString());
}
