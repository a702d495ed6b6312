// Dialogue text tables. (Placeholder.)
#include "core/loading_steps.h"
void BuildFieldTexts() {}
