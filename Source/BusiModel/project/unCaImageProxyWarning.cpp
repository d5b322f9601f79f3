/*
 * Passes a CAD picture's load warning to the handler and keeps the page's stored conversion
 * shortfall in step with the picture.
 */
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/unCaCadImage.h"

void TCaImageProxy::ReportLoadWarning(TCaBluePrint* APage)
{
    const auto* cad = dynamic_cast<const TCaCadImage*>(FCaBaseImage.get());
    if (OnLoadWarning)
        OnLoadWarning(cad ? cad->GetLoadWarning() : QString());
    if (!APage)
        return;
    const QString shortfall = cad ? cad->GetConvertShortfall() : QString();
    // An unchanged shortfall ends here, so loading again neither marks the page modified nor
    // notifies twice.
    if (shortfall == APage->GetConvertShortfall())
        return;
    APage->SetConvertShortfall(shortfall);
    APage->SetModified(true);
    // A shortfall that is not empty implies that cad is set.
    if (!shortfall.isEmpty() && OnConvertShortfall)
        OnConvertShortfall(APage, cad->GetConvertShortfallMessage());
}
