#pragma once
// The scratch project in which the component clipboard keeps its copies.
#include "BusiModel/project/unCaProject.h"

class TCaClipProject : public TCaProject {
    Q_GADGET
    CA_CLASS(TCaClipProject, TCaProject)
};
