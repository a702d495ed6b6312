// Item and equipment tables. (Placeholder.)
#include "core/loading_steps.h"
void InitItemTable() {}
void InitEquipmentTable() {}
