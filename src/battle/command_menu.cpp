// The command menu: its screens, the hand-over between ready members, and its drawing.
#include "battle/battle_hits.h"
#include "battle/battle_state.h"

void CloseMemberMenu(int place) {
  if (place != MenuMember || place < 0) return;
  MenuMember = -1;
  TimeStop = 0;
  CommandMenuState = ScreenClosed;
  MenuWindowState = MenuWindowClosing;
}
