#include "Forms/library_forms/unFrmComponentSet.h"
