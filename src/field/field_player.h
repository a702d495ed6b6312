// The field's input handler of last resort: walking, sliding, floor hazards, and the
// windows the decide and menu keys open.
#pragma once

void UpdateFieldPlayer();
