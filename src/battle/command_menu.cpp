// The command menu: its screens, the hand-over between ready members.
#include "battle/command_menu.h"

#include "battle/battle_formulas.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/skill_seam.h"
#include "battle/turn_gauges.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/cursor_repeat.h"
#include "core/gifted_characters.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

// Sound numbers passed to PlaySoundEffect for cursor moves, backing out, going a screen deeper,
// confirming a command and a member's turn opening.
constexpr int SoundMove = 2;
constexpr int SoundCancel = 3;
constexpr int SoundForward = 4;
constexpr int SoundConfirm = 15;
constexpr int SoundTurn = 37;
// A member holding this weapon goes from Attack straight to the group-target screen instead of
// picking one enemy.
constexpr int GroupWeapon = 212;
// A summon is stored in ChosenSpell as its list position + 9. Any ChosenSpell of 9 or more is
// therefore read as a summon by ConfirmCommand and CancelToChoiceList.
constexpr int FirstSummon = 9;

std::int32_t Button(int b) { return LogicalButtons[b]; }
// A button value of 1 marks the first frame of a press. Larger values count how long it has been
// held.
bool Fresh(int b) { return Button(b) == 1; }

// Decide: a fresh press, or a held button repeating as the screen allows.
bool DecideOnCross() { return CursorRepeats(Button(ButtonDecide), 14, 4); }
// A held Decide fires on every frame once it passes 14, so list screens repeat much faster than
// the cross does.
bool DecideInList() { return Button(ButtonDecide) == 1 || Button(ButtonDecide) > 14; }

bool MemberSilenced(int p) { return ActorTable[p].statusCounters[StatusSilence] > 0; }

MemberRecord MemberOf(int p) { return CurrentRecord().Member(GetPartyMember(p)); }

// Checks both the place and the character number it maps to. Every screen can then index records
// and tables with it.
bool HasMember(int p) {
  return p >= 0 && p < CountPartyMembers() && GetPartyMember(p) >= 0 &&
         GetPartyMember(p) < PlayableCharacters;
}

void Refuse() { PlaySoundEffect(SoundCancel); }

// The screen a target type leads to, with its cursor; false for a type with no screen.
bool GoToTargetScreen(int target, int place) {
  // TargetNone opens the ally screen with the cursor on the member itself, which is a self-use.
  // Group types put the group code (10, 11 or 12) into TargetCursor, so ConfirmCommand enqueues
  // that code as the target. An enemy column shares the single-enemy screen.
  switch (target) {
    case TargetNone:
      CommandMenuState = ScreenAllyTarget;
      TargetCursor = place;
      return true;
    case TargetOneAlly:
      CommandMenuState = ScreenAllyTarget;
      TargetCursor = 0;
      return true;
    case TargetAllAllies:
      CommandMenuState = ScreenGroupTarget;
      TargetCursor = TargetAllAlliesGroup;
      return true;
    case TargetAllEnemies:
      CommandMenuState = ScreenGroupTarget;
      TargetCursor = TargetAllEnemiesGroup;
      return true;
    case TargetEveryone:
      CommandMenuState = ScreenGroupTarget;
      TargetCursor = TargetEveryoneGroup;
      return true;
    case TargetOneEnemy:
    case TargetEnemyColumn:
      CommandMenuState = ScreenEnemyTarget;
      TargetCursor = 0;
      return true;
    default: return false;
  }
}

// The target type of what the member has chosen: its item, else its spell.
int ChosenTargetType(int p) {
  // Both choices are stored as index + 1, with 0 or -1 meaning none. An item wins over a spell,
  // and -1 comes back when neither is set.
  const int c = GetPartyMember(p);
  if (ChosenItem[p] > 0 && IsItemId(ChosenItem[p] - 1)) return ItemTable.target[ChosenItem[p] - 1];
  if (ChosenSpell[p] > 0 && IsSkillIndex(c, ChosenSpell[p] - 1))
    return SkillTable.target[c][ChosenSpell[p] - 1];
  return -1;
}

// Closes the menu, lifts the time stop, sets the actor's ready state and enqueues the action.
// Random rolls happen only when confirming from the enemy screen. The technique character
// attacking without an item gets a random technique as its spell, with a sign shown if one came
// up. The summon character making a plain attack may have it turned into a summon.
void ConfirmCommand(int p, bool fromEnemyScreen) {
  const int c = GetPartyMember(p);
  Actor& a = ActorTable[p];
  MenuItemScroll = 0;
  SetBattleTimeStop(0);
  CommandMenuState = ScreenCross;
  MenuWindowState = MenuWindowClosing;
  int summon = -1;
  if (fromEnemyScreen) {
    if (c == TechniqueCharacter && ChosenItem[p] <= 0) {
      ChosenSpell[p] = RollRandomTechnique();
      if (ChosenSpell[p] > 0) {
        SpawnActor(FirstEffectSlot, ActorKind::Effect, a.centerX - 100, a.centerY - 60, EffectTechniqueSign,
                   0, ChosenSpell[p] - 1, 0, 0, 1);
      }
    } else if (c == SummonCharacter && ChosenSpell[p] <= 0 && ChosenItem[p] <= 0) {
      // The roll counts only for the attack it was made for.
      summon = RollSummonAppearance();
    }
  }
  // Cleared on every confirm, so a roll never carries over to a later command.
  SummonRoll = -1;
  int action = ActionAttack;
  // Holds an enemy index, an ally place or a group code, depending on the screen that confirmed.
  int target = TargetCursor;
  if (summon >= FirstSummon) {
    ChosenSpell[p] = summon;
    a.state = StateCastReady;
    MemberCmdState[p] = StateCastReady;
    action = ActionSpell;
    // A summon replaces an attack aimed at one enemy, so the enemy cursor no longer applies.
    target = 0;
  } else if (ChosenItem[p] > 0) {
    a.state = StateAttackReady;
    MemberCmdState[p] = StateAttackReady;
    action = ActionItem;
  } else if (ChosenSpell[p] > 0) {
    a.state = StateCastReady;
    MemberCmdState[p] = StateCastReady;
    action = ActionSpell;
  } else {
    a.state = StateAttackReady;
    MemberCmdState[p] = StateAttackReady;
  }
  a.stateFrame = -1;
  EnqueueAction(SideParty, p, action, target);
  // Character 0 under double action gets a second, identical entry queued behind the first.
  if (c == 0 && a.statusCounters[StatusDoubleAction] > 0) EnqueueAction(SideParty, p, action, target);
  PlaySoundEffect(SoundConfirm);
}

// Emptying the gauge makes the member refill it before its next turn. Clearing MenuMember makes
// OpenNextCommandMenu scan again from place 0.
void Defend(int p) {
  PartyTurnGauges[p] = 0;
  CommandMenuState = ScreenCross;
  MenuWindowState = MenuWindowClosing;
  SetActorState(p, StateDefend);
  MemberCmdState[p] = StateDefend;
  MenuMember = -1;
}

// The cross positions are 0 up, 1 right, 2 down and 3 left. The magic character cannot take 0 and
// the technique character cannot take 3. Directions are checked in order, so if two are pressed
// together the later one wins. A change is saved as the member's last command.
void MoveCross(int p, int c) {
  int& cur = CommandCursor;
  const int before = cur;
  if (Fresh(ButtonUp) && cur != 0 && c != MagicCharacter) cur = 0;
  if (Fresh(ButtonDown) && cur != 2) cur = 2;
  if (Fresh(ButtonLeft) && cur != 3 && c != TechniqueCharacter) cur = 3;
  if (Fresh(ButtonRight) && cur != 1) cur = 1;
  if (cur != before) {
    MemberOf(p).lastCommand() = cur;
    PlaySoundEffect(SoundMove);
  }
}

void RunCrossScreen(int p) {
  const int c = GetPartyMember(p);
  // Moves the magic character off the position it cannot use and onto 3.
  if (c == MagicCharacter && CommandCursor == 0) CommandCursor = 3;
  MoveCross(p, c);
  if (Fresh(ButtonShop)) {
    MenuWindowState = MenuWindowClosing;
    return;
  }
  if (!DecideOnCross()) return;
  // Position 3 opens spells, which a silenced member is refused.
  if (CommandCursor == 3 && MemberSilenced(p)) {
    Refuse();
    return;
  }
  if (MemberQueued[p] != 0) return;
  MemberRecord m = MemberOf(p);
  const bool memory = CurrentRecord().cursorMemory() == 1;
  // Both choices are set to -1 so the next screen starts with nothing chosen.
  // DropSilencedSpellChoice relies on this -1 to leave attacks and items alone.
  ChosenItem[p] = -1;
  ChosenSpell[p] = -1;
  switch (CommandCursor) {
    case 3:
      CommandMenuState = ScreenSpellList;
      if (memory) ListCursor = m.lastSkillCursor();
      break;
    case 1:
      if (c == SummonCharacter) {
        CommandMenuState = ScreenSummonList;
        if (memory) ListCursor = CurrentRecord().Member(SummonCharacter).lastSkillCursor();
      } else {
        Defend(p);
        PlaySoundEffect(SoundForward);
        return;
      }
      break;
    case 2: CommandMenuState = ScreenItemTabs; break;
    default: CommandMenuState = m.weapon() == GroupWeapon ? ScreenGroupTarget : ScreenEnemyTarget; break;
  }
  // A remembered cursor read from the save may be outside the eight list entries.
  if (ListCursor < 0 || ListCursor > 7) ListCursor = 0;
  FindFirstLivingEnemy();
  PlaySoundEffect(SoundForward);
}

bool Standing(int e) { return e >= 0 && e < EnemyCount && IsStandingEnemy(FirstEnemySlot + e); }

// Where a direction leads from enemy `from` in the battle's layout: the first standing
// enemy of the choices, -1 when it leads nowhere.
int EnemyTargetMove(int from, int button) {
  struct Choice {
    int a, b;
  };
  Choice ch{-1, -1};
  switch (EnemyCount) {
    case 2:
      if (button == ButtonLeft && from == 0) ch = {1, -1};
      if (button == ButtonRight && from == 1) ch = {0, -1};
      break;
    case 3:
      if (button == ButtonUp && from == 1) ch = {0, -1};
      if (button == ButtonDown && from == 0) ch = {1, -1};
      if (button == ButtonLeft && (from == 0 || from == 1)) ch = {2, -1};
      if (button == ButtonRight && from == 2) ch = {0, 1};
      break;
    case 4:
      if (button == ButtonUp) ch = from == 1 ? Choice{0, 2} : from == 3 ? Choice{2, 0} : Choice{-1, -1};
      if (button == ButtonDown) ch = from == 0 ? Choice{1, 3} : from == 2 ? Choice{3, 1} : Choice{-1, -1};
      if (button == ButtonLeft) ch = from == 0 ? Choice{2, 3} : from == 1 ? Choice{3, 2} : Choice{-1, -1};
      if (button == ButtonRight) ch = from == 2 ? Choice{0, 1} : from == 3 ? Choice{1, 0} : Choice{-1, -1};
      break;
    default: break;
  }
  if (Standing(ch.a)) return ch.a;
  if (Standing(ch.b)) return ch.b;
  return -1;
}

// Backs out to where the choice was made: the item list, the summon list (group screen only), the
// spell list, or the cross for a plain attack. Both choices are zeroed.
void CancelToChoiceList(int p, bool groupScreen) {
  if (ChosenItem[p] > 0) {
    CommandMenuState = ScreenItemList;
  } else if (groupScreen && ChosenSpell[p] >= FirstSummon) {
    CommandMenuState = ScreenSummonList;
  } else {
    CommandMenuState = ChosenSpell[p] > 0 ? ScreenSpellList : ScreenCross;
  }
  ChosenSpell[p] = 0;
  ChosenItem[p] = 0;
  PlaySoundEffect(SoundCancel);
}

void RunEnemyTargetScreen(int p) {
  // If the targeted enemy is down and none is left standing, there is nothing to aim at.
  if (!Standing(TargetCursor) && FindFirstLivingEnemy() < 0) {
    CommandMenuState = ScreenCross;
    return;
  }
  // All four directions are handled in the same frame, one after another.
  for (int b : {ButtonUp, ButtonDown, ButtonLeft, ButtonRight}) {
    if (!Fresh(b)) continue;
    const int to = EnemyTargetMove(TargetCursor, b);
    if (to >= 0 && to != TargetCursor) {
      TargetCursor = to;
      PlaySoundEffect(SoundMove);
    }
  }
  if (Fresh(ButtonCancel)) {
    CancelToChoiceList(p, false);
    return;
  }
  if (DecideOnCross()) ConfirmCommand(p, true);
}

// Eight entries sit in two columns: even indices on the left, odd on the right, two per row. For
// example, from 5, Down gives 7, and from 6 or 7 Down does nothing.
void MoveListCursor(bool allowDown) {
  const int before = ListCursor;
  if (Fresh(ButtonUp) && ListCursor > 1) ListCursor -= 2;
  if (Fresh(ButtonDown) && ListCursor < 6 && allowDown) ListCursor += 2;
  if (Fresh(ButtonLeft) && ListCursor % 2 == 1) ListCursor -= 1;
  if (Fresh(ButtonRight) && ListCursor % 2 == 0) ListCursor += 1;
  if (ListCursor != before) PlaySoundEffect(SoundMove);
}

// spell is the value stored in ChosenSpell, while slot indexes SkillTable. A target type with no
// screen undoes the choice with the refuse sound.
void ChooseSpell(int p, int spell, int slot) {
  const int c = GetPartyMember(p);
  ChosenSpell[p] = spell;
  if (GoToTargetScreen(SkillTable.target[c][slot], p)) {
    PlaySoundEffect(SoundForward);
  } else {
    ChosenSpell[p] = -1;
    Refuse();
  }
}

// Time stays stopped while the list is open. The cursor is saved to the member's record every
// frame, not only on a choice.
void RunSpellListScreen(int p, bool summons) {
  const int c = GetPartyMember(p);
  MemberRecord m = MemberOf(p);
  SetBattleTimeStop(1);
  // The remembered cursor comes from the save file: eight entries only.
  if (ListCursor < 0 || ListCursor > 7) ListCursor = 0;
  MoveListCursor(true);
  m.lastSkillCursor() = ListCursor;
  if (Fresh(ButtonCancel)) {
    CommandMenuState = ScreenCross;
    ChosenSpell[p] = 0;
    ListCursor = 0;
    SetBattleTimeStop(0);
    PlaySoundEffect(SoundCancel);
    return;
  }
  if (!DecideInList()) return;
  const int v = ListCursor;
  if (summons) {
    // Summons use skill slots 8 to 15. For example, position 2 reads slot 10 for its cost and
    // target and stores 11 in ChosenSpell.
    const int slot = 8 + v;
    if (CurrentRecord().SummonOwned()[v] != 1 || m.sp() < SkillTable.cost[c][slot]) return Refuse();
    ChooseSpell(p, v + FirstSummon, slot);
    return;
  }
  // Refused when the position is past the learned skills, SP is short, or the skill's usage value
  // is above 1.
  if (v >= CountLearnedSkills(0, c) || m.sp() < SkillTable.cost[c][v] || SkillTable.usage[c][v] > 1)
    return Refuse();
  ChooseSpell(p, v + 1, v);
}

void RunAllyTargetScreen(int p) {
  // Only a single-ally target moves the cursor. A self-use keeps it on the member.
  if (ChosenTargetType(p) == TargetOneAlly) {
    const int before = TargetCursor;
    if (Fresh(ButtonUp) && TargetCursor > 0) --TargetCursor;
    if (Fresh(ButtonDown) && TargetCursor < CountPartyMembers() - 1) ++TargetCursor;
    if (TargetCursor != before) PlaySoundEffect(SoundMove);
  }
  if (Fresh(ButtonCancel)) {
    CommandMenuState = ChosenItem[p] > 0 ? ScreenItemList : ScreenSpellList;
    ChosenSpell[p] = 0;
    ChosenItem[p] = 0;
    TargetCursor = 0;
    PlaySoundEffect(SoundCancel);
    return;
  }
  if (DecideInList()) ConfirmCommand(p, false);
}

// The cursor already holds the group code, so this screen only confirms or backs out.
void RunGroupTargetScreen(int p) {
  if (Fresh(ButtonCancel)) {
    CancelToChoiceList(p, true);
    TargetCursor = 0;
    return;
  }
  if (DecideInList()) ConfirmCommand(p, false);
}

// Tabs run from 0 to 6 and the last tab is remembered per member. Time stays stopped, as in the
// spell list.
void RunItemTabScreen(int p) {
  MemberRecord m = MemberOf(p);
  SetBattleTimeStop(1);
  const int before = ItemTab;
  if (Fresh(ButtonLeft) && ItemTab > 0) --ItemTab;
  if (Fresh(ButtonRight) && ItemTab < 6) ++ItemTab;
  if (ItemTab != before) PlaySoundEffect(SoundMove);
  m.lastItemTab() = ItemTab;
  if (Fresh(ButtonCancel)) {
    ItemTab = 0;
    CommandMenuState = ScreenCross;
    SetBattleTimeStop(0);
    PlaySoundEffect(SoundCancel);
    return;
  }
  // Only a fresh Decide opens the list, so a held button does not fall through into it.
  if (!Fresh(ButtonDecide)) return;
  CommandMenuState = ScreenItemList;
  ListCursor = CurrentRecord().cursorMemory() == 1 ? m.lastItemCursor() : 0;
  if (ListCursor < 0 || ListCursor >= MenuItemCapacity) ListCursor = 0;
  PlaySoundEffect(SoundForward);
}

// The list is rebuilt from the tab every frame. MenuItemScroll is the first visible index and
// moves by a whole row to keep the cursor among the eight shown. For example, with scroll 0 and
// the cursor on 6, Down gives 8, which is past 0 + 7, so scroll becomes 2.
void RunItemListScreen(int p) {
  MemberRecord m = MemberOf(p);
  BuildItemList(ItemTab, -1);
  const int before = ListCursor;
  if (Fresh(ButtonLeft) && ListCursor % 2 == 1) --ListCursor;
  if (Fresh(ButtonRight) && ListCursor % 2 == 0) ++ListCursor;
  if (CursorRepeats(Button(ButtonUp), 15) && ListCursor > 1) {
    ListCursor -= 2;
    if (ListCursor < MenuItemScroll) MenuItemScroll -= 2;
  }
  if (CursorRepeats(Button(ButtonDown), 15) && ListCursor + 2 <= ItemListLimit(ItemTab)) {
    ListCursor += 2;
    if (ListCursor > MenuItemScroll + 7) MenuItemScroll += 2;
  }
  if (MenuItemScroll < 0) MenuItemScroll = 0;
  if (ListCursor != before) PlaySoundEffect(SoundMove);
  m.lastItemCursor() = ListCursor;
  if (Fresh(ButtonCancel)) {
    CommandMenuState = ScreenItemTabs;
    ListCursor = 0;
    MenuItemScroll = 0;
    PlaySoundEffect(SoundCancel);
    return;
  }
  if (!DecideInList()) return;
  const int v = ListCursor;
  const int id = v >= 0 && v < MenuItemCapacity ? MenuItemList.ids[v] : -1;
  // Tabs 4 and up are refused outright, as are empty entries and items whose usage value is above
  // 1.
  if (ItemTab >= 4 || id < 0 || id > 127 || ItemTable.usage[id] > 1) return Refuse();
  ChosenItem[p] = id + 1;
  if (GoToTargetScreen(ItemTable.target[id], p)) {
    PlaySoundEffect(SoundForward);
  } else {
    ChosenItem[p] = -1;
  }
}

}  // namespace

// The highest list index Down can reach on each tab. Down needs cursor + 2 ≤ limit, so a limit of
// 7 gives eight entries and 31 gives thirty-two.
int ItemListLimit(int tab) {
  switch (tab) {
    case 4: return 31;
    case 5: return 21;
    case 1: return 11;
    default: return 7;
  }
}

// Eight entries show at a time and the list scrolls by whole rows of two.
int ItemListLastScroll(int tab) { return ItemListLimit(tab) / 2 * 2 - 6; }

// Acts only for the member whose menu is open, so closing another place leaves the menu and time
// stop alone.
void CloseMemberMenu(int place) {
  if (place != MenuMember || place < 0) return;
  MenuMember = -1;
  TimeStop = 0;
  CommandMenuState = ScreenClosed;
  MenuWindowState = MenuWindowClosing;
}

// The roll comes from RandomUpTo(99), and the technique character's level picks the table it is
// read against.
int RollRandomTechnique() {
  const int r = RandomUpTo(99);
  return TechniqueForRoll(GetCharacterWord(TechniqueCharacter, MemberLevel), r);
}

// A candidate is present, has a full gauge, has nothing queued, and is not character 0 in a
// double-action phase. With no open member the scan starts at place 0. Otherwise it checks the n -
// 1 places after the current one, wrapping around: with four members and MenuMember 2, it checks
// 3, 0 and 1. With no candidate, MenuMember becomes -1 and nothing opens.
void OpenNextCommandMenu() {
  const int n = CountPartyMembers();
  auto candidate = [](int p) {
    if (!HasMember(p) || PartyTurnGauges[p] < TurnGaugeFull || MemberQueued[p] != 0) return false;
    return !(GetPartyMember(p) == 0 && DoubleActionPhase >= 1);
  };
  int chosen = -1;
  if (MenuMember < 0 || MenuMember >= n) {
    for (int p = 0; p < n && chosen < 0; ++p) {
      if (candidate(p)) chosen = p;
    }
  } else {
    for (int k = 0; k <= n - 2 && chosen < 0; ++k) {
      const int p = (MenuMember + k + 1) % n;
      if (candidate(p)) chosen = p;
    }
  }
  MenuMember = chosen;
  if (chosen < 0) return;
  MenuSlide = 0;
  MenuWindowState = MenuWindowOpen;
  CommandMenuState = ScreenCross;
  CommandCursor = CurrentRecord().cursorMemory() == 1 ? MemberOf(chosen).lastCommand() : 0;
  if (CommandCursor < 0 || CommandCursor > 3) CommandCursor = 0;
  ListCursor = 0;
  // Only the spell choice is cleared here. The cross screen clears both choices once Decide is
  // pressed.
  ChosenSpell[chosen] = 0;
  PlaySoundEffect(SoundTurn);
}

// The closed and defend screens take no input.
void RunCommandMenuInput() {
  const int p = MenuMember;
  if (!HasMember(p)) return;
  switch (CommandMenuState) {
    case ScreenCross: RunCrossScreen(p); break;
    case ScreenEnemyTarget: RunEnemyTargetScreen(p); break;
    case ScreenSpellList: RunSpellListScreen(p, false); break;
    case ScreenSummonList: RunSpellListScreen(p, true); break;
    case ScreenAllyTarget: RunAllyTargetScreen(p); break;
    case ScreenGroupTarget: RunGroupTargetScreen(p); break;
    case ScreenItemTabs: RunItemTabScreen(p); break;
    case ScreenItemList: RunItemListScreen(p); break;
    default: break;
  }
}

// Silence landing mid-choice sends the menu back to the cross. On a target screen only a spell
// choice is dropped: choosing at the cross sets ChosenSpell to -1, so attacks and items stay. With
// wait mode 1, time starts again.
void DropSilencedSpellChoice() {
  const int p = MenuMember;
  if (!HasMember(p) || !MemberSilenced(p)) return;
  const bool targetScreen = CommandMenuState == ScreenEnemyTarget || CommandMenuState == ScreenAllyTarget ||
                            CommandMenuState == ScreenGroupTarget;
  bool dropped = false;
  if (targetScreen && ChosenSpell[p] >= 0) {
    ChosenSpell[p] = -1;
    dropped = true;
  } else if (CommandMenuState == ScreenSpellList) {
    dropped = true;
  }
  if (!dropped) return;
  CommandMenuState = ScreenCross;
  if (CurrentRecord().waitMode() == 1) TimeStop = 0;
}

// MenuSlide steps one unit a frame between 0 and 10. A victory forces the window closed. After any
// result, the state stays Closing at slide 0 rather than becoming Closed.
void SlideCommandWindow() {
  if (BattleResult == BattleVictory) MenuWindowState = MenuWindowClosing;
  if (MenuWindowState == MenuWindowReady || MenuWindowState == MenuWindowOpen) {
    if (MenuSlide < 10) ++MenuSlide;
  } else if (MenuWindowState == MenuWindowClosing) {
    --MenuSlide;
    if (MenuSlide <= 0) {
      MenuSlide = 0;
      if (BattleResult == BattleFighting) MenuWindowState = MenuWindowClosed;
    }
  }
}
