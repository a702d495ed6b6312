// The dialogue text tables of the talk spots, the recruiting and the story events. They
// come with those windows; until then there is nothing to build.
#include "core/loading_steps.h"

void BuildFieldTexts() {}
