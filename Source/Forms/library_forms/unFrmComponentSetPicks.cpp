// The panel's actions that start a pick of CAD entities for a recognition.
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/library_forms/unFrmComponentSet.h"

void TfrmComponentSet::actMultiplePickExecute() { TCaImageMediator::GetInstance().SetPickupMetafileState(pmMultiPoint); }

void TfrmComponentSet::actIdentifyCircuitExecute()
{
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    if (mediator.SetBaseCADCommandEvent)
        (void)mediator.SetBaseCADCommandEvent(QStringLiteral("TCaIdentifyCircuitCommand"));
}

void TfrmComponentSet::actLinePickExecute() { TCaImageMediator::GetInstance().SetPickupMetafileState(pmLinePick); }

void TfrmComponentSet::actLinePickWithMarkerExecute()
{
    TCaImageMediator::GetInstance().SetPickupMetafileState(pmLinePickWithMarker);
}
