#pragma once
// Stand-in of the subtotal panel "构件小计", to be completed in place.
#include "BusiModel/foundation/ui/unCaObserverPanel.h"

class TfrmCompSubtotal : public TCaObserverPanel {
    Q_OBJECT
public:
    explicit TfrmCompSubtotal(QWidget* AParent = nullptr);
};
