#include "core/report.h"
void AppendFieldReport(ReportLines&) {}
