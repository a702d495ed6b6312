// Drawing of the command window, the target markers, the spell, summon and item lists
// and the escape gauge.
#include <cstdio>

#include "battle/battle_draw.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/command_menu.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/gifted_characters.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

// The outline width is passed as the last argument of every DrawWindowBox call here, and it is
// subtracted from the windows' right edges (700 and 650) so that names stop inside the frame.
constexpr int WindowOutlines = 4;
constexpr int ListFont = 3;  // the lists' names, 28 pixels
// An index into UiImages. The same picture serves as the list pointer, the pointer on the command
// cross and the target marker.
constexpr int CursorImage = 7;

// A bounds-checked lookup that gives 0 for an index outside UiImages. Every caller treats 0 or
// less as "no picture" and draws nothing, so a missing image never reaches the draw calls.
int Ui(int i) { return i >= 0 && i < static_cast<int>(UiImages.size()) ? UiImages[i] : 0; }

void DrawUiAt(int i, int x, int y) {
  if (Ui(i) > 0) DrawImage(x, y, Ui(i), 1);
}

// The float centre is cut to whole pixels. Markers on enemies pass mirrored as 1 to
// DrawImageRotated so they point the other way from markers on members.
void DrawMarker(float x, float y, bool mirrored) {
  if (Ui(CursorImage) > 0) {
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y), 1.0, 0.0, Ui(CursorImage), 1,
                     mirrored ? 1 : 0);
  }
}

// True on two frames out of every four (FrameCounter % 4 of 0 or 1, off on 2 and 3), so any marker
// drawn behind it flashes.
bool Blink() { return FrameCounter % 4 < 2; }

// An index out of range, such as the -1 that ColumnPartner gives, or a slot that no longer holds
// an enemy draws nothing. The marker sits 60 pixels right of the enemy's centre, mirrored.
void MarkEnemy(int e) {
  if (e < 0 || e >= BattleEnemyMax) return;
  const Actor& a = ActorTable[FirstEnemySlot + e];
  if (a.kind != ActorKind::Enemy) return;
  DrawMarker(a.centerX + 60, a.centerY, true);
}

// There is no range check here, so callers must pass a valid party place. The marker sits 60
// pixels left of the member's centre.
void MarkMember(int p) {
  const Actor& a = ActorTable[p];
  DrawMarker(a.centerX - 60, a.centerY, false);
}

// With three enemies, 0 and 1 pair up and 2 has no partner. With four, XOR with 1 pairs 0 with 1
// and 2 with 3 (e = 3 gives 2). Any other count gives -1, which MarkEnemy ignores.
int ColumnPartner(int e) {
  if (EnemyCount == 3) return e == 0 ? 1 : e == 1 ? 0 : -1;
  if (EnemyCount == 4) return e ^ 1;
  return -1;
}

// What is marked depends on the screen. The single-enemy screen marks the cursor. The ally screen
// marks a cursor only within the party. The group screens blink as a whole: allied groups mark
// members with HP above 0, and enemy groups mark indices up to EnemyCount, leaving out those that
// MarkEnemy rejects.
void DrawTargetMarkers(int p) {
  const int c = GetPartyMember(p);
  switch (CommandMenuState) {
    case ScreenEnemyTarget: {
      MarkEnemy(TargetCursor);
      const int spell = ChosenSpell[p];
      // Only character 3, while choosing spell 2, 5 or 6, also gets a blinking marker on the enemy
      // that shares the cursor's column.
      if (c == 3 && (spell == 2 || spell == 5 || spell == 6) && Blink())
        MarkEnemy(ColumnPartner(TargetCursor));
      break;
    }
    case ScreenAllyTarget:
      if (TargetCursor >= 0 && TargetCursor < CountPartyMembers()) MarkMember(TargetCursor);
      break;
    case ScreenGroupTarget:
      if (!Blink()) break;
      if (TargetCursor == TargetAllAlliesGroup || TargetCursor == TargetEveryoneGroup) {
        for (int k = 0; k < CountPartyMembers(); ++k) {
          if (GetPartyMemberHp(k) > 0) MarkMember(k);
        }
      }
      if (TargetCursor == TargetAllEnemiesGroup || TargetCursor == TargetEveryoneGroup) {
        for (int e = 0; e < EnemyCount; ++e) MarkEnemy(e);
      }
      break;
    default: break;
  }
}

// The commands are laid out as a cross. Attack is on top (absent for MagicCharacter), guard or
// summon on the right, item at the bottom, and spell or magic on the left (absent for
// TechniqueCharacter). UI image 11 is drawn over the left entry while the member is silenced, and
// the character's face sits in the middle at 1.5 times its size.
void DrawCommandWindow(int p) {
  const int c = GetPartyMember(p);
  // UI image 2 is drawn 60 pixels above the member's home position.
  DrawUiAt(2, static_cast<int>(HomePos[p][0]), static_cast<int>(HomePos[p][1] - 60));
  DrawWindowBox(70, 490, 480, 687, -1, -1, WindowOutlines);
  const unsigned ink = WindowTextColour();
  // Each label's y is its row minus 16, half of the 32-pixel text size.
  if (c != MagicCharacter) DrawBattleTextCentred(275, 512 - 16, "攻撃", 32, ink);
  DrawBattleTextCentred(415, 572 - 16, c == SummonCharacter ? "召喚" : "防御", 32, ink);
  DrawBattleTextCentred(275, 635 - 16, "アイテム", 32, ink);
  if (c != TechniqueCharacter)
    DrawBattleTextCentred(145, 572 - 16, c == MagicCharacter ? "魔法" : "スペル", 32, ink);
  if (ActorTable[p].statusCounters[StatusSilence] > 0 && c != TechniqueCharacter && Ui(11) > 0) {
    DrawImageRotated(150, 584, 0.7, 0.0, Ui(11), 1, 0);
  }
  if (c >= 0 && c < static_cast<int>(FaceDotImages.size()) && FaceDotImages[c] > 0) {
    DrawImageRotated(275, 588, 1.5, 0.0, FaceDotImages[c], 1, 0);
  }
  // Xs and Ys are indexed by CommandCursor: 0 is top, 1 right, 2 bottom and 3 left, matching the
  // label positions above. Any value outside 0..3 falls back to the top entry.
  if (CommandMenuState == ScreenCross && Ui(CursorImage) > 0) {
    static constexpr int Xs[4] = {210, 350, 180, 65};
    static constexpr int Ys[4] = {527, 588, 650, 588};
    const int k = CommandCursor >= 0 && CommandCursor < 4 ? CommandCursor : 0;
    DrawImageRotated(Xs[k], Ys[k], 1.0, 0.0, Ui(CursorImage), 1, 0);
  }
}

void DrawListCursor(int x, int y) {
  if (Ui(CursorImage) > 0) DrawImageRotated(x, y, 1.0, 0.0, Ui(CursorImage), 1, 0);
}

// The list pointer's points: the cells' columns of the spell and summon lists, and of the
// item list.
int SpellCursorX(int column) { return 50 + 300 * column; }
// Item cells start at x 50 and 300; spell and summon cells at 50 and 350.
int ItemCursorX(int column) { return 50 + 250 * column; }

// Where the list pointer centred on x begins on the left, as DrawListCursor puts it; a
// left cell's name keeps clear of the pointer of the cell to its right.
int ListCursorLeft(int x) {
  // When the pointer picture is missing or its size query returns nonzero, x itself is used.
  // Otherwise half the width is taken off, so a 40-pixel pointer centred at 350 begins at 330.
  int width = 0, height = 0;
  if (Ui(CursorImage) <= 0 || GetImageDimensions(Ui(CursorImage), &width, &height) != 0) return x;
  return x - width / 2;
}

// The table cost applies only to a valid skill slot; otherwise the cost is 0. For character 3 the
// cost is tripled while the record holds at least one of item 25, so a cost of 12 shows as 36.
int ShownCost(int c, int slot) {
  const int cost = IsSkillIndex(c, slot) ? SkillTable.cost[c][slot] : 0;
  return c == 3 && CurrentRecord().ItemCounts()[25] >= 1 ? cost * 3 : cost;
}

// This draws the SP box to the right of the list and the description strip below it. With showCost
// false only the labels and an empty strip appear. The cost turns red when it is more than the
// member's current SP.
void DrawSpOverview(int c, int slot, bool showCost) {
  MemberRecord m = CurrentRecord().Member(c);
  char text[64];
  DrawWindowBox(705, 475, 880, 652, -1, -1, WindowOutlines);
  DrawBattleText(725, 490, "現在のSP", 32, WindowTextColour());
  std::snprintf(text, sizeof text, "%d/%d", m.sp(), m.maxSp());
  DrawBattleText(735, 530, text, 28, WindowTextColour());
  DrawBattleText(725, 570, "消費SP", 32, WindowTextColour());
  DrawWindowBox(30, 655, 1200, 715, -1, -1, WindowOutlines);
  if (!showCost) return;
  const int cost = ShownCost(c, slot);
  std::snprintf(text, sizeof text, "%d", cost);
  DrawBattleText(735, 610, text, 28, m.sp() < cost ? ColourRed : WindowTextColour());
  DrawBattleText(50, 670, SkillDescription(c, slot), 28, WindowTextColour());
}

// The list has eight cells in two columns and four rows. Spells show only the first
// CountLearnedSkills slots. Summons use skill slots 8..15 and show only owned entries (value 1).
// Spells whose usage is above 1 are drawn in half-transparent white; the others turn red when the
// member's SP is short of their shown cost.
void DrawSpellList(int p, bool summons) {
  const int c = GetPartyMember(p);
  MemberRecord m = CurrentRecord().Member(c);
  DrawWindowBox(30, 475, 700, 652, -1, -1, WindowOutlines);
  const int v = ListCursor >= 0 && ListCursor <= 7 ? ListCursor : 0;
  // The cursor is kept to 0..7. Its row centre lies 15 pixels below the name's top, so v = 5 puts
  // it at x 350, y 585.
  DrawListCursor(SpellCursorX(v % 2), 505 + 40 * (v / 2));
  const int learned = CountLearnedSkills(0, c);
  for (int i = 0; i < 8; ++i) {
    const int slot = summons ? 8 + i : i;
    if (summons ? CurrentRecord().SummonOwned()[i] != 1 : i >= learned) continue;
    const int x = i % 2 == 0 ? 90 : 390;
    const int y = 490 + 40 * (i / 2);
    // A left cell's name stops NameGap before the right column's pointer; a right cell's name
    // stops at the window frame.
    const int right = i % 2 == 0 ? ListCursorLeft(SpellCursorX(1)) - NameGap : 700 - WindowOutlines;
    if (!summons && SkillTable.usage[c][slot] > 1) {
      SelectBlendMode(1, 128);
      DrawFittedText(x, y, SkillName(c, slot), ListFont, right, ColourWhite);
      SelectBlendMode(0, 0);
      continue;
    }
    DrawFittedText(x, y, SkillName(c, slot), ListFont, right,
                   m.sp() < ShownCost(c, slot) ? ColourRed : WindowTextColour());
  }
  // For summons the cost and description appear only when the cell under the cursor is owned. For
  // spells they always appear, even on an empty cell.
  const bool showCost = summons ? CurrentRecord().SummonOwned()[v] == 1 : true;
  DrawSpOverview(c, summons ? 8 + v : v, showCost);
}

// Where an item's name ends: before the pointer of the cell to its right, or the window's
// frame, or the scroll mark that shares the first or the last row's line.
int ItemNameRight(int column, int line) {
  // The ▲ and ▼ marks are drawn at x 610 on the first and last lines, so right-column names on
  // those lines end NameGap before 610 while the mark shows. Left-column names always end before
  // the right column's pointer.
  constexpr int ScrollMarkX = 610, LastLine = 3;
  if (column == 0) return ListCursorLeft(ItemCursorX(1)) - NameGap;
  if ((line == 0 && MenuItemScroll > 0) || (line == LastLine && MenuItemScroll < ItemListLastScroll(ItemTab)))
    return ScrollMarkX - NameGap;
  return 650 - WindowOutlines;
}

// BuildItemList refills MenuItemList for the current tab on every draw. The list ends at the first
// negative id or at MenuItemCapacity. Rows are counted from MenuItemScroll, and only eight entries
// (four lines of two) are drawn.
void DrawItemMenu() {
  DrawWindowBox(30, 415, 650, 652, -1, -1, WindowOutlines);
  DrawRect(30, 473, 650, 475, static_cast<unsigned>(CurrentRecord().windowFrameColour()), 1);
  for (int i = 0; i < 7; ++i) DrawItemTab(70 + 60 * i, 446, i == ItemTab, i);
  BuildItemList(ItemTab, -1);
  char text[32];
  for (int j = 0; j < MenuItemCapacity && MenuItemList.ids[j] >= 0; ++j) {
    const int row = j - MenuItemScroll;
    if (row < 0 || row >= 8) continue;
    const int id = MenuItemList.ids[j];
    const int y = 490 + 40 * (row / 2);
    // An entry is dimmed to half alpha when its id is above 127, when the tab is 4 or higher, or
    // when the item table's usage for it is above 1.
    const bool dim = id > 127 || ItemTab >= 4 || (IsItemId(id) && ItemTable.usage[id] > 1);
    if (dim) SelectBlendMode(1, 128);
    std::snprintf(text, sizeof text, "%d", MenuItemList.counts[j]);
    // The count is centred at 100 or 350, and the name starts 20 pixels to its right.
    DrawBattleTextCentred(j % 2 == 0 ? 100 : 350, y, text, 28, WindowTextColour());
    DrawFittedText(j % 2 == 0 ? 120 : 370, y, ItemName(id), ListFont, ItemNameRight(j % 2, row / 2),
                   WindowTextColour());
    if (dim) SelectBlendMode(0, 0);
  }
  if (MenuItemScroll > 0) DrawBattleText(610, 480, "▲", 16, WindowTextColour());
  // Shown while the list still scrolls further down.
  if (MenuItemScroll < ItemListLastScroll(ItemTab)) DrawBattleText(610, 620, "▼", 16, WindowTextColour());
  DrawWindowBox(30, 655, 1200, 715, -1, -1, WindowOutlines);
  // The description and the pointer appear only on the list screen; the tab screen shows the list
  // alone.
  if (CommandMenuState != ScreenItemList) return;
  const int v = ListCursor;
  if (v >= 0 && v < MenuItemCapacity && MenuItemList.ids[v] >= 0) {
    DrawBattleText(50, 670, ItemDescription(MenuItemList.ids[v]), 28, WindowTextColour());
  }
  // The pointer's line is counted from the scroll. With ListCursor 7 and scroll 2 it lands at x
  // 300, y 505 + 40·2 = 585. A cursor outside the visible eight would draw the pointer outside the
  // list.
  DrawListCursor(ItemCursorX(v % 2), 505 + 40 * ((v - MenuItemScroll) / 2));
}

}  // namespace

// Nothing is drawn unless the menu member is a valid party place and the battle is still being
// fought.
void DrawCommandMenu() {
  const int p = MenuMember;
  if (p < 0 || p >= CountPartyMembers() || BattleResult != BattleFighting) return;
  // While MenuSlide is below 10, the window is clipped to a band around y 588 that is 20·MenuSlide
  // pixels on each side; MenuSlide 3 shows 528..648.
  if (MenuSlide < 10) SetClipRect(0, 588 - 20 * MenuSlide, 1280, 588 + 20 * MenuSlide);
  DrawCommandWindow(p);
  // The clip is reset before the markers and lists, so only the command window slides.
  ResetClipRect();
  DrawTargetMarkers(p);
  switch (CommandMenuState) {
    case ScreenSpellList: DrawSpellList(p, false); break;
    case ScreenSummonList: DrawSpellList(p, true); break;
    case ScreenItemTabs:
    case ScreenItemList: DrawItemMenu(); break;
    default: break;
  }
}

// The gauge shows only when it is positive and the battle is being fought or has been escaped. The
// red bar is EscapeGauge pixels wide, starting at x 950.
void DrawEscapeGauge() {
  if (EscapeGauge <= 0 || (BattleResult != BattleFighting && BattleResult != BattleEscaped)) return;
  DrawWindowBox(946, 96, 1194, 124, -1, -1, WindowOutlines);
  // The angle steps 10 degrees per battle frame, so the bar's alpha swings around 224 once every
  // 36 frames.
  SelectBlendMode(1, static_cast<int>(224 + 32 * SinTable[NormaliseDegrees(BattleFrame % 36 * 10)]));
  DrawRect(950, 100, 950 + EscapeGauge, 120, ColourRed, 1);
  SelectBlendMode(0, 0);
  DrawBattleText(1035, 101, "ESCAPE!!", 20, ColourWhite);
  if (BossBattleCode > 0 && Ui(11) > 0) {
    // During a boss battle, UI image 11 pulses twice as fast, once every 18 frames, and with a
    // wider swing of 128.
    SelectBlendMode(1, static_cast<int>(224 + 128 * SinTable[NormaliseDegrees(BattleFrame % 18 * 20)]));
    DrawImage(1080, 105, Ui(11), 1);
    SelectBlendMode(0, 0);
  }
}
