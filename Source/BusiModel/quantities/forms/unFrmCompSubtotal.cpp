#include "BusiModel/quantities/forms/unFrmCompSubtotal.h"

TfrmCompSubtotal::TfrmCompSubtotal(QWidget* AParent)
    : TCaObserverPanel(QStringLiteral("TfrmCompSubtotal"), QStringLiteral("构件小计"), AParent)
{
}
