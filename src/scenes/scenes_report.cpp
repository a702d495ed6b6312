#include "core/report.h"
void AppendScenesReport(ReportLines&) {}
