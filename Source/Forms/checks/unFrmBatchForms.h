#pragma once
// The batch editing dialogs the drawing view opens on its selection, and the wiring view of a
// run.
// "批量修改构件系统编号", completed in a unit of its own.
#include "Forms/checks/unFrmBathLoop.h"

// "批量修改布置参数", completed in a unit of its own.
#include "Forms/checks/unFrmBatchModifyParam.h"

// "批量设置垂直管线", completed in a unit of its own.
#include "Forms/checks/unFrmBatchVerticalPipeSetting.h"

// "配线状况", completed in a unit of its own.
#include "Forms/checks/unFrmShowLineComp.h"
