// Effect labels. (Placeholder.)
#include "core/loading_steps.h"
void InitEffectNameTable() {}
