#pragma once
// The component editing windows other windows call: a component's layout parameters, its
// properties, and the expression editor.
#include "Forms/component_forms/unFrmCompInputParam.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unFrmZudProperties.h"
