// The command menu's screens driven by the logical buttons, and the hand-over of the
// menu between ready members.
#include <algorithm>

#include "battle/battle_hits.h"
#include "battle/command_menu.h"
#include "battle/turn_gauges.h"
#include "battle_fixture.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/skill_table.h"
#include "draw_script.h"

namespace battletest {
namespace {

// Fixture that puts characters 0, 1 and 2 at places 0 to 2 against enemy types 0, 1 and 2, with
// the item table built, the action queue empty and the window ready. The tests then set gauges,
// open a menu and press buttons one frame at a time.
struct CommandMenuTest : BattleUnitFixture {
  void SetUp() override {
    BattleUnitFixture::SetUp();
    InitItemTable();
    Party({0, 1, 2});
    Enemies({0, 1, 2});
    ClearActionQueue();
    // A Decide or Shop press moves the window to MenuWindowClosing, so tests that open a second
    // menu put it back to ready by hand.
    MenuWindowState = MenuWindowReady;
  }
  // One frame of the menu with a button freshly pressed.
  void Press(int button) {
    // Clearing before and after leaves exactly one button set during the single
    // RunCommandMenuInput call, so no press carries into a later frame or into code that reads the
    // buttons afterwards.
    LogicalButtons.fill(0);
    LogicalButtons[button] = 1;
    RunCommandMenuInput();
    LogicalButtons.fill(0);
  }
  // A full gauge is what OpenNextCommandMenu looks for when it picks a member to hand the menu to.
  void FillGauges(std::initializer_list<int> places) {
    for (int p : places) PartyTurnGauges[p] = TurnGaugeFull;
  }
};

// With all three gauges full, each pass opens a menu, records its owner and gives it up with the
// shop button; the owners go 0, 1, 2 and wrap back to 0.
TEST_F(CommandMenuTest, TheShopButtonHandsTheMenuOnInRoundRobin) {
  FillGauges({0, 1, 2});
  std::vector<int> owners;
  for (int i = 0; i < 4; ++i) {
    OpenNextCommandMenu();
    owners.push_back(MenuMember);
    Press(ButtonShop);
    EXPECT_EQ(MenuWindowState, MenuWindowClosing);
    // The window is set back to ready so that the next pass can open a menu.
    MenuWindowState = MenuWindowReady;
  }
  EXPECT_EQ(owners, (std::vector<int>{0, 1, 2, 0}));
  // The leader gets no menu between the two halves of a double action.
  MenuMember = -1;
  DoubleActionPhase = 1;
  OpenNextCommandMenu();
  EXPECT_EQ(MenuMember, 1);
}

// A lone member at place 0 (character 4): right after the shop button, one open gives nobody the
// menu (-1), and the open after that gives it back to place 0.
TEST_F(CommandMenuTest, AOneMemberPartyGetsItsMenuBackAfterTheShopButton) {
  ResetAllActors();
  Party({4});
  FillGauges({0});
  OpenNextCommandMenu();
  EXPECT_EQ(MenuMember, 0);
  Press(ButtonShop);
  OpenNextCommandMenu();
  EXPECT_EQ(MenuMember, -1);
  OpenNextCommandMenu();
  EXPECT_EQ(MenuMember, 0);
}

// One Right press moves the cursor to command 1, defend. Deciding sets both the actor state and
// MemberCmdState to StateDefend, empties the gauge and frees the menu, yet leaves the queue's head
// slot free.
TEST_F(CommandMenuTest, DefendingEmptiesTheGaugeWithoutAQueueEntry) {
  FillGauges({1});
  OpenNextCommandMenu();
  ASSERT_EQ(MenuMember, 1);
  Press(ButtonRight);
  EXPECT_EQ(CommandCursor, 1);
  Press(ButtonDecide);
  EXPECT_EQ(ActorTable[1].state, StateDefend);
  EXPECT_EQ(MemberCmdState[1], StateDefend);
  EXPECT_EQ(PartyTurnGauges[1], 0);
  EXPECT_EQ(MenuMember, -1);
  EXPECT_EQ(ActionQueue[0].side, SideFree);
}

// With enemy slot 0 down, the target cursor opens on 1. Double action queues the same attack
// twice, but MemberQueued still reads 1 for the member.
TEST_F(CommandMenuTest, AnAttackIsQueuedOnTheChosenEnemyAndTwiceForADoubleAction) {
  FillGauges({0});
  ActorTable[0].statusCounters[StatusDoubleAction] = 1;
  ActorTable[FirstEnemySlot].life = 0;  // the first standing enemy is offered
  OpenNextCommandMenu();
  Press(ButtonDecide);
  ASSERT_EQ(CommandMenuState, ScreenEnemyTarget);
  EXPECT_EQ(TargetCursor, 1);
  Press(ButtonLeft);  // three enemies: left goes to the one behind
  EXPECT_EQ(TargetCursor, 2);
  Press(ButtonDecide);
  EXPECT_EQ(ActorTable[0].state, StateAttackReady);
  for (int k : {0, 1}) {
    EXPECT_EQ(ActionQueue[k].side, SideParty);
    EXPECT_EQ(ActionQueue[k].action, ActionAttack);
    EXPECT_EQ(ActionQueue[k].target, 2);
  }
  EXPECT_EQ(MemberQueued[0], 1);
  EXPECT_EQ(MenuWindowState, MenuWindowClosing);
}

TEST_F(CommandMenuTest, TheGroupWeaponAimsAtTheFirstStandingEnemy) {
  // It strikes every enemy, but the member still runs at one of them.
  CurrentRecord().Member(0).weapon() = 212;
  FillGauges({0});
  // Slot 0 is down, so the group target screen opens on enemy 1, and that enemy becomes the queued
  // attack's target.
  ActorTable[FirstEnemySlot].life = 0;
  OpenNextCommandMenu();
  Press(ButtonDecide);
  ASSERT_EQ(CommandMenuState, ScreenGroupTarget);
  EXPECT_EQ(TargetCursor, 1);
  Press(ButtonDecide);
  EXPECT_EQ(ActionQueue[0].action, ActionAttack);
  EXPECT_EQ(ActionQueue[0].target, 1);
}

// Down then Decide on the cross opens the item tabs. With the wait option on, moving among the
// tabs sets TimeStop, and place 1's gauge stays still. Cancelling back to the cross clears it, and
// the gauge fills again.
TEST_F(CommandMenuTest, WithTheWaitOptionTheItemTabsStopEveryGauge) {
  CurrentRecord().waitMode() = 1;
  FillGauges({0});
  OpenNextCommandMenu();
  Press(ButtonDown);
  Press(ButtonDecide);
  ASSERT_EQ(CommandMenuState, ScreenItemTabs);
  Press(ButtonRight);
  EXPECT_EQ(TimeStop, 1);
  const int gauge = PartyTurnGauges[1];
  UpdatePartyGauges();
  EXPECT_EQ(PartyTurnGauges[1], gauge);
  Press(ButtonCancel);
  EXPECT_EQ(CommandMenuState, ScreenCross);
  EXPECT_EQ(TimeStop, 0);
  UpdatePartyGauges();
  EXPECT_GT(PartyTurnGauges[1], gauge);
}

TEST_F(CommandMenuTest, TheDownArrowShowsUntilTheItemListStopsScrolling) {
  // The furthest scroll that walking the cursor down reaches, by tab.
  const int lastScroll[] = {0, 4, 0, 0, 24, 14, 0};
  FillGauges({0});
  OpenNextCommandMenu();
  for (int tab = 0; tab < 7; ++tab) {
    CommandMenuState = ScreenItemList;
    ItemTab = tab;
    ListCursor = MenuItemScroll = 0;
    int furthest = 0;
    // Forty presses are more than any tab's entries need, so the cursor is sure to reach the
    // bottom and stop there.
    for (int i = 0; i < 40; ++i) {
      Press(ButtonDown);
      furthest = std::max(furthest, MenuItemScroll);
    }
    // The cursor ends on the left column's lowest entry, the even index at or below
    // ItemListLimit(tab); if that limit were 31, 31 / 2 * 2 = 30.
    EXPECT_EQ(ListCursor, ItemListLimit(tab) / 2 * 2) << tab;
    EXPECT_EQ(furthest, lastScroll[tab]) << tab;
    // The down arrow is shown while the scroll is below ItemListLastScroll, so that value must
    // match the furthest scroll that walking down actually reaches.
    EXPECT_EQ(ItemListLastScroll(tab), furthest) << tab;
  }
  // Down the right column the cursor reaches each tab's last entry.
  const int lastEntry[] = {7, 11, 7, 7, 31, 21, 7};
  for (int tab = 0; tab < 7; ++tab) {
    CommandMenuState = ScreenItemList;
    ItemTab = tab;
    ListCursor = 1;
    MenuItemScroll = 0;
    for (int i = 0; i < 40; ++i) Press(ButtonDown);
    EXPECT_EQ(ListCursor, lastEntry[tab]) << tab;
  }
}

// Left then Decide opens place 1's spell list. Silence falls while the list is open,
// DropSilencedSpellChoice sends the menu back to the cross, and deciding on the spells command
// again stays on the cross.
TEST_F(CommandMenuTest, ASilencedMemberCannotOpenItsSpellsAndLosesOneBeingChosen) {
  FillGauges({1});
  OpenNextCommandMenu();
  Press(ButtonLeft);
  Press(ButtonDecide);
  ASSERT_EQ(CommandMenuState, ScreenSpellList);
  ActorTable[1].statusCounters[StatusSilence] = 1;
  DropSilencedSpellChoice();
  EXPECT_EQ(CommandMenuState, ScreenCross);
  Press(ButtonDecide);
  EXPECT_EQ(CommandMenuState, ScreenCross);
}

// The screens the menu handles; any other number counts as unknown in the crash test below.
bool IsMenuScreen(int screen) {
  switch (screen) {
    case ScreenClosed:
    case ScreenCross:
    case ScreenEnemyTarget:
    case ScreenSpellList:
    case ScreenAllyTarget:
    case ScreenGroupTarget:
    case ScreenItemTabs:
    case ScreenItemList:
    case ScreenSummonList: return true;
    default: return false;
  }
}

TEST_F(CommandMenuTest, NoButtonCrashesAnyScreenOfAnyMember) {
  // Every screen number, with every button, for every place and a silly cursor: a screen
  // the menu knows leads only to another it knows, an unknown one and a place without a
  // member are left alone, and whatever is queued is the menu member's own.
  for (int screen : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 20, 30, 99}) {
    for (int button = 0; button < LogicalButtonCount; ++button) {
      for (int p = -1; p < 5; ++p) {
        SCOPED_TRACE(::testing::Message() << "screen " << screen << ", button " << button << ", place " << p);
        MenuMember = p;
        CommandMenuState = screen;
        ListCursor = 63;
        TargetCursor = 12;
        // In C++ a negative number modulo 7 is negative (-1 % 7 is -1), so screen -1 is given tab
        // 0; every other screen gives a tab from 0 to 6.
        ItemTab = screen % 7 < 0 ? 0 : screen % 7;
        Press(button);
        DropSilencedSpellChoice();
        // No member at the place, or an unknown screen: the press must leave the screen, both
        // cursors and the owner as they were.
        if (p < 0 || p >= CountPartyMembers() || !IsMenuScreen(screen)) {
          EXPECT_EQ(CommandMenuState, screen);
          EXPECT_EQ(ListCursor, 63);
          EXPECT_EQ(TargetCursor, 12);
          EXPECT_EQ(MenuMember, p);
        } else {
          EXPECT_TRUE(IsMenuScreen(CommandMenuState)) << CommandMenuState;
          EXPECT_TRUE(MenuMember == p || MenuMember == -1) << MenuMember;
          // A list takes a remembered cursor of any size back into its eight entries.
          if ((screen == ScreenSpellList || screen == ScreenSummonList) && CommandMenuState == screen) {
            EXPECT_GE(ListCursor, 0);
            EXPECT_LE(ListCursor, 7);
          }
        }
        EXPECT_GE(CommandCursor, 0);
        EXPECT_LE(CommandCursor, 3);
        EXPECT_GE(ItemTab, 0);
        EXPECT_LE(ItemTab, 6);
        EXPECT_GE(MenuItemScroll, 0);
        // Whatever the press queued must be a party entry from place p and from no other actor.
        for (const QueueEntry& q : ActionQueue) {
          if (q.side == SideFree) continue;
          EXPECT_EQ(q.side, SideParty);
          EXPECT_EQ(q.actor, p);
        }
        // The queue is emptied after each case, so the next case's check sees only that case's
        // entries.
        ClearActionQueue();
      }
    }
  }
}

// A spell is refused if its level is not yet reached, if the SP falls short of its cost, or if its
// usage is 2 (the field only). Usage 0 and 1 are both allowed. ChosenSpell holds the cursor plus
// one, so cursor 2 gives 3, and -1 when nothing is chosen.
TEST_F(CommandMenuTest, ASpellIsChosenOnlyWhenLearnedAffordableAndMeantForBattle) {
  struct Case {
    const char* what;
    int cursor, sp, cost, usage;
    bool chosen;
  };
  // Character 1 at level 7 knows her first three spells (levels 3, 5 and 7).
  const Case cases[] = {
      {"the last learned", 2, 20, 20, 0, true},      {"the first not yet learned", 3, 20, 20, 0, false},
      {"SP for exactly one", 0, 20, 20, 1, true},    {"one SP short", 0, 19, 20, 0, false},
      {"a spell for the field", 0, 20, 5, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllActors();
    Party({0, 1, 2});
    Enemies({0, 1, 2});
    ClearActionQueue();
    MenuMember = -1;
    MenuWindowState = MenuWindowReady;
    MemberRecord m = CurrentRecord().Member(1);
    m.level() = 7;
    m.sp() = c.sp;
    // Each case writes its own cost, usage and target into character 1's table entry at the cursor
    // being tested.
    SkillTable.cost[1][c.cursor] = c.cost;
    SkillTable.usage[1][c.cursor] = c.usage;
    SkillTable.target[1][c.cursor] = TargetOneEnemy;
    FillGauges({1});
    OpenNextCommandMenu();
    ASSERT_EQ(MenuMember, 1);
    Press(ButtonLeft);
    Press(ButtonDecide);
    ASSERT_EQ(CommandMenuState, ScreenSpellList);
    ListCursor = c.cursor;
    Press(ButtonDecide);
    EXPECT_EQ(CommandMenuState, c.chosen ? ScreenEnemyTarget : ScreenSpellList);
    EXPECT_EQ(ChosenSpell[1], c.chosen ? c.cursor + 1 : -1);
  }
}

// A summon must be marked owned in the save record, and the SP must cover the cost held in table
// slot 8 + cursor, so cursor 7 is priced from slot 15. Right on the cross opens the list for place
// 0 (character 5).
TEST_F(CommandMenuTest, ASummonIsChosenOnlyWhenOwnedAndAffordable) {
  struct Case {
    const char* what;
    int cursor;
    bool owned;
    int sp, cost;
    bool chosen;
  };
  const Case cases[] = {
      {"owned, SP for exactly one", 0, true, 30, 30, true},
      {"owned, one SP short", 0, true, 29, 30, false},
      {"not yet called", 0, false, 99, 30, false},
      {"the last summon", 7, true, 30, 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllActors();
    Party({5, 1});
    Enemies({0, 1});
    ClearActionQueue();
    MenuMember = -1;
    MenuWindowState = MenuWindowReady;
    SaveRecord& rec = CurrentRecord();
    rec.SummonOwned()[c.cursor] = c.owned ? 1 : 0;
    rec.Member(5).sp() = c.sp;
    // The slot beside it costs nothing, so a summon priced from the wrong slot is chosen.
    for (int slot = 0; slot < SkillSlots; ++slot) SkillTable.cost[5][slot] = 0;
    SkillTable.cost[5][8 + c.cursor] = c.cost;
    SkillTable.target[5][8 + c.cursor] = TargetAllEnemies;
    FillGauges({0});
    OpenNextCommandMenu();
    ASSERT_EQ(MenuMember, 0);
    Press(ButtonRight);
    Press(ButtonDecide);
    ASSERT_EQ(CommandMenuState, ScreenSummonList);
    ListCursor = c.cursor;
    Press(ButtonDecide);
    EXPECT_EQ(CommandMenuState, c.chosen ? ScreenGroupTarget : ScreenSummonList);
  }
}

// With double action, the leader at place 0 queues two entries, but place 1 with the same status
// queues only one.
TEST_F(CommandMenuTest, OnlyTheLeaderActsTwiceAndSitsOutTheSecondHalf) {
  struct Case {
    int place;  // in the party {0, 1, 2}: character = place
    int entries;
  };
  for (const Case c : {Case{0, 2}, Case{1, 1}}) {
    SCOPED_TRACE(c.place);
    ResetAllActors();
    Party({0, 1, 2});
    Enemies({0, 1, 2});
    ClearActionQueue();
    MemberQueued.fill(0);
    MenuMember = -1;
    ActorTable[c.place].statusCounters[StatusDoubleAction] = 1;
    PartyTurnGauges.fill(0);
    FillGauges({c.place});
    OpenNextCommandMenu();
    ASSERT_EQ(MenuMember, c.place);
    // The first Decide picks Attack on the cross, and the second picks the target the cursor
    // opened on.
    Press(ButtonDecide);
    Press(ButtonDecide);
    int queued = 0;
    for (const QueueEntry& e : ActionQueue) queued += e.side == SideParty ? 1 : 0;
    EXPECT_EQ(queued, c.entries);
  }
  // While the second half is pending the leader is passed over for the next menu.
  ClearActionQueue();
  MemberQueued.fill(0);
  MenuMember = -1;
  FillGauges({0, 1});
  DoubleActionPhase = 1;
  OpenNextCommandMenu();
  EXPECT_EQ(MenuMember, 1);
  DoubleActionPhase = 0;
  MenuMember = -1;
  OpenNextCommandMenu();
  EXPECT_EQ(MenuMember, 0);
}

TEST_F(CommandMenuTest, ASilencedMemberMayStillFightDefendAndUseItems) {
  FillGauges({1});
  ActorTable[1].statusCounters[StatusSilence] = 1;
  OpenNextCommandMenu();
  Press(ButtonDown);
  Press(ButtonDecide);
  EXPECT_EQ(CommandMenuState, ScreenItemTabs);
  Press(ButtonCancel);
  Press(ButtonUp);
  Press(ButtonDecide);
  EXPECT_EQ(CommandMenuState, ScreenEnemyTarget);
}

// At level 15, a draw of 98 gives technique 8; at level 14 it gives 4, and at level 6 it gives 2.
// At level 15, a draw of 49 gives no technique (-1).
TEST_F(CommandMenuTest, TheTechniqueRollFollowsItsOwnCharactersLevel) {
  struct Case {
    int level, draw, technique;
  };
  // Only character 6's level counts; the summoner beside her stays at level 1.
  const Case cases[] = {{15, 98, 8}, {14, 98, 4}, {6, 98, 2}, {15, 49, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " draw " << c.draw);
    CurrentRecord().Member(6).level() = c.level;
    CurrentRecord().Member(5).level() = 1;
    ASSERT_TRUE(ArrangeDraws({{99, c.draw}}));
    EXPECT_EQ(RollRandomTechnique(), c.technique);
  }
}

// Items with usage 0 or 1 can be chosen in battle, but usage 2 cannot. ChosenItem holds the item
// number plus one, so item 1 is stored as 2.
TEST_F(CommandMenuTest, AnItemIsChosenOnlyWhenMeantForBattle) {
  struct Case {
    int usage;
    bool chosen;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.usage);
    ResetSaveSlot(0);
    ResetAllActors();
    Party({0, 1, 2});
    Enemies({0, 1, 2});
    ClearActionQueue();
    InitItemTable();
    MenuMember = -1;
    MenuWindowState = MenuWindowReady;
    CurrentRecord().ItemCounts()[1] = 1;
    // One of item 1 is owned and put into the item order, and the case expects to find it at
    // cursor 0 of tab 0.
    AddToItemOrder(1);
    ItemTable.usage[1] = c.usage;
    ItemTable.target[1] = TargetOneAlly;
    FillGauges({1});
    OpenNextCommandMenu();
    ASSERT_EQ(MenuMember, 1);
    Press(ButtonDown);
    Press(ButtonDecide);
    ASSERT_EQ(CommandMenuState, ScreenItemTabs);
    ItemTab = 0;
    Press(ButtonDecide);
    ASSERT_EQ(CommandMenuState, ScreenItemList);
    ListCursor = 0;
    Press(ButtonDecide);
    EXPECT_EQ(CommandMenuState, c.chosen ? ScreenAllyTarget : ScreenItemList);
    EXPECT_EQ(ChosenItem[1], c.chosen ? 2 : -1);
  }
}

}  // namespace
}  // namespace battletest
