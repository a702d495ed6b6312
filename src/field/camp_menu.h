// What the rest of the field asks of the camp menu besides its two frame functions
// (field_windows.h): closing it from outside, its reset and its report keys.
#pragma once

#include "core/report.h"

// Closes the menu and sets every page, cursor and the list scroll back to 0, as a floor
// load and a return to the title do. The actors are left as they are.
void CloseCampMenu();
void ResetCampMenuState();
void AppendCampMenuReport(ReportLines& out);
