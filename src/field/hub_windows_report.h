// The report keys of the hub's windows: the shop, the stone dialog, the party removal and
// the special powers.
#pragma once

#include "core/report.h"

void AppendHubWindowsReport(ReportLines& out);
