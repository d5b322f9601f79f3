#pragma once
// "移除原理图": the schematic drawings listed; OK with none checked says so and stays open.
#include "Drawing/view/fmAddPrinciple.h"

class TfrmRemovePrinciple : public TfrmPrincipleCheckList {
    Q_OBJECT
public:
    explicit TfrmRemovePrinciple(QWidget* AParent = nullptr) : TfrmPrincipleCheckList(false, AParent) { }
};
