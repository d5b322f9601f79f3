#include "Forms/reports/unReportForms.h"

