// The library of the options page: the game record, the monster book and the item book.
// They only show the slot's records; nothing on them changes the game.
#include <cstdio>

#include "core/character_tables.h"
#include "core/cursor_repeat.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/camp_pages.h"
#include "platform/platform.h"

namespace {

using enum camp_options::Step;
using enum camp_options::ItemBookStep;
// The row counts shared with camp_options bound both books' scrolls.
constexpr int MonsterRows = camp_options::MonsterBookRows;
constexpr int ItemRows = camp_options::ItemBookRows;
// Item book categories run 0 to 5.
constexpr int LastCategory = 5;

// The books step on a press, and from the 16th held frame on every third one.
constexpr int BookThreshold = 15;
constexpr int BookPhase = 1;
// Phase and threshold are passed with a step of 3.
bool BookRepeats(LogicalButton b) { return CursorRepeats(LogicalButtons[b], BookThreshold, 3, BookPhase); }

// The monster book ends at the first type whose name is empty.
bool HasName(int type) { return type >= 0 && type < EnemyTypes && EnemyName(type)[0] != '\0'; }

bool Defeated(int type) {
  return type >= 0 && type < EnemyTypes &&
         CurrentRecord().MonsterCounts()[static_cast<std::size_t>(type)] > 0;
}

// Returns -1 outside the category and row ranges. UpdateItemList also treats -1 as the list's end.
int ItemBookEntry(int category, int row) {
  if (category < 0 || category > LastCategory || row < 0 || row >= ItemListLength) return -1;
  return ItemLists[static_cast<std::size_t>(category)][static_cast<std::size_t>(row)];
}

// Each newly shown monster starts its animation from its first frame.
void RestartMonsterAnimation() {
  MonsterBookAnimFrame = 0;
  MonsterBookAnimTick = 0;
}

void UpdateGameRecord() {
  if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = LibraryMenu;
  }
}

void UpdateMonsterBook() {
  // Down only moves onto a named type. The scroll then puts the cursor on the last visible row.
  if (BookRepeats(ButtonDown) && HasName(CampUseCursor + 1)) {
    CampUseCursor += 1;
    if (CampUseCursor > MenuItemScroll + MonsterRows - 1) MenuItemScroll = CampUseCursor - (MonsterRows - 1);
    PlaySoundEffect(2);
    RestartMonsterAnimation();
  } else if (BookRepeats(ButtonUp) && CampUseCursor > 0) {
    CampUseCursor -= 1;
    if (CampUseCursor < MenuItemScroll) MenuItemScroll = CampUseCursor;
    PlaySoundEffect(2);
    RestartMonsterAnimation();
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = LibraryMenu;
    CampUseCursor = 0;
    MenuItemScroll = 0;
  }
}

void UpdateItemCategories() {
  // Left and right step through categories 0 to 5; on a step the other keys are not read.
  if (StepCampCursor(CampChoiceCursor, 0, LastCategory, ButtonLeft, ButtonRight, BookThreshold, BookPhase)) {
  } else if (CampPressed(ButtonDecide)) {
    PlaySoundEffect(4);
    // CampStep stays ItemBook; only the sub-step changes to browsing.
    CampSubStep = BrowseItems;
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = LibraryMenu;
    CampChoiceCursor = 0;
  }
}

void UpdateItemList() {
  // Down stops where the category's list holds -1 or at ItemListLength.
  if (BookRepeats(ButtonDown) && ItemBookEntry(CampChoiceCursor, CampUseCursor + 1) != -1) {
    CampUseCursor += 1;
    if (CampUseCursor > MenuItemScroll + ItemRows - 1) MenuItemScroll = CampUseCursor - (ItemRows - 1);
    PlaySoundEffect(2);
  } else if (BookRepeats(ButtonUp) && CampUseCursor > 0) {
    CampUseCursor -= 1;
    if (CampUseCursor < MenuItemScroll) MenuItemScroll = CampUseCursor;
    PlaySoundEffect(2);
  } else if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    // Leaving the list reopens it at its top next time.
    CampSubStep = ChooseCategory;
    CampUseCursor = 0;
    MenuItemScroll = 0;
  }
}

// ---- drawing ----

void DrawWhite(int x, int y, const char* text, int font = 3) {
  DrawCampTextIn(x, y, text, ColourWhite, font);
}

void DrawGameRecord() {
  SaveRecord& rec = CurrentRecord();
  DrawCampWindow(10, 10, 600, 650);
  DrawCampText(30, 27, "ゲームレコード", 4);
  const int frames = rec.playTime();
  char values[12][48];
  // playTime counts frames at 60 a second. Example: 223530 frames is 1 h, 62 % 60 = 2 min and 3725
  // % 60 = 5 s, giving "01:02:05". Hours do not wrap.
  std::snprintf(values[0], sizeof values[0], "%02d:%02d:%02d", frames / 216000, frames / 3600 % 60,
                frames / 60 % 60);
  std::snprintf(values[1], sizeof values[1], "%d匹", SumMonsterCounts());
  std::snprintf(values[2], sizeof values[2], "%d回", rec.timesDamaged());
  std::snprintf(values[3], sizeof values[3], "%d", rec.totalDamageTaken());
  std::snprintf(values[4], sizeof values[4], "%d回", rec.wipeoutCount());
  std::snprintf(values[5], sizeof values[5], "%d回", rec.saveCount());
  std::snprintf(values[6], sizeof values[6], "%d回", rec.itemsUsed());
  std::snprintf(values[7], sizeof values[7], "%d", rec.totalExp());
  std::snprintf(values[8], sizeof values[8], "%d", rec.totalMoney());
  std::snprintf(values[9], sizeof values[9], "%d", rec.maxDamageDealt());
  std::snprintf(values[10], sizeof values[10], "%d", rec.maxDamageTaken());
  // The rate is a fraction. Example: 0.4567 prints "45.67%".
  std::snprintf(values[11], sizeof values[11], "%.2f%%", static_cast<double>(ComputeChestRate()) * 100);
  static constexpr const char* Labels[12] = {
      "プレイ時間",       "撃破敵数",   "被ダメージ回数", "累計被ダメージ", "全滅回数",       "セーブ回数",
      "アイテム使用回数", "累計経験値", "累計シェガー",   "最高与ダメージ", "最高被ダメージ", "宝箱取得率"};
  for (int i = 0; i < 12; ++i) {
    DrawWhite(35, 95 + 45 * i, Labels[i]);
    DrawWhite(300, 95 + 45 * i, values[i]);
  }
}

// The enemy's standing animation. A motion without frames shows nothing.
void DrawMonsterFigure(int type) {
  const AnimMotion* motion = FindAnimMotion(2, type, 0);
  const int count = AnimFrameCount(2, type, 0);
  if (motion == nullptr || count <= 0) return;
  // A frame index outside the motion's frames falls back to 0.
  if (MonsterBookAnimFrame < 0 || MonsterBookAnimFrame >= count) MonsterBookAnimFrame = 0;
  const AnimFrame& frame = (*motion)[static_cast<std::size_t>(MonsterBookAnimFrame)];
  DrawImageRotated(830, 140, 1.5, 0.0, frame.image, 1, 0);
  // The tick advances once per draw, so frame.ticks counts drawn frames.
  MonsterBookAnimTick += 1;
  if (MonsterBookAnimTick >= frame.ticks) {
    MonsterBookAnimTick = 0;
    MonsterBookAnimFrame += 1;
    if (MonsterBookAnimFrame >= count) MonsterBookAnimFrame = 0;
  }
}

void DrawMonsterDetail(int type) {
  DrawCampWindow(610, 10, 1050, 690);
  constexpr int DetailRight = 1050 - CampWindowFrame;  // where the lines naming an item or a skill end
  if (!Defeated(type)) {
    DrawCampText(780, 320, "未撃破");
    return;
  }
  const EnemyRecord& e = EnemyTable[static_cast<std::size_t>(type)];
  SaveRecord& rec = CurrentRecord();
  DrawMonsterFigure(type);
  char text[320];
  const auto line = [&](int x, int y, const char* format, int value) {
    std::snprintf(text, sizeof text, format, value);
    DrawCampText(x, y, text);
  };
  line(630, 270, "撃破数：%d匹", rec.MonsterCounts()[static_cast<std::size_t>(type)]);
  // Life is shown as ten times the table value.
  line(630, 315, "ライフ：%d", e.life * 10);
  line(630, 360, "攻撃力：%d", e.attack);
  line(830, 360, "経験値：%d", e.exp);
  line(630, 405, "防御力：%d", e.defence);
  line(830, 405, "シェガー：%d", e.money);
  line(630, 450, "素早さ：%d", e.speed);
  // An item that drops is named only after a drop has been recorded for this type, and shows as
  // question marks before then.
  if (e.dropItem == -1) {
    DrawCampText(630, 500, "落とすアイテム：なし");
  } else if (rec.DropCounts()[static_cast<std::size_t>(type)] > 0) {
    std::snprintf(text, sizeof text, "落とすアイテム：%s", ItemName(e.dropItem));
    DrawFittedText(630, 500, text, 3, DetailRight, CampTextColour());
  } else {
    DrawCampText(630, 500, "落とすアイテム：？？？？？");
  }
  DrawCampText(630, 550, "＜特殊攻撃＞");
  DrawFittedText(650, 595, e.specialAttack1 == -1 ? "なし" : EnemySkillName(e.specialAttack1), 3, DetailRight,
                 CampTextColour());
  // The second special attack is drawn only when it is 0 or above.
  if (e.specialAttack2 >= 0)
    DrawFittedText(650, 635, EnemySkillName(e.specialAttack2), 3, DetailRight, CampTextColour());
}

void DrawMonsterBookRate() {
  char text[32];
  FormatMonsterBookRate(text, sizeof text);
  const int font = FontHandles[4];
  // The rate is right-aligned to MonsterRateRight, measured in font 4.
  DrawCampTextIn(MonsterRateRight - GetStringWidth(text, font), MonsterRateY, text, ColourWhite, 4);
}

constexpr int ScrollMarkX = 570;
bool MoreAbove() { return MenuItemScroll > 0; }
// True while the scroll is below 23, whatever the list's length.
bool MoreBelow() { return MenuItemScroll < 23; }

void DrawMonsterBook() {
  DrawCampWindow(10, 10, 600, 690);
  DrawCampText(30, 27, "モンスター図鑑", 4);
  DrawCampSeparator(10, 600, 73);
  DrawCampText(90, 93, "No", 2);
  DrawCampText(150, 93, "名称", 2);
  char number[16];
  for (int row = 0; row < MonsterRows; ++row) {
    const int type = MenuItemScroll + row;
    if (!HasName(type)) break;
    const int y = 138 + 45 * row;
    // Monster numbers shown are one-based.
    std::snprintf(number, sizeof number, "%d", type + 1);
    DrawCampTextCentred(101, y, number, CampTextColour());
    // The name keeps clear of a scroll mark on its line, or inside the window.
    const bool marked = (row == 0 && MoreAbove()) || (row == MonsterRows - 1 && MoreBelow());
    DrawFittedText(150, y, Defeated(type) ? EnemyName(type) : "？？？？？？？？？？", 3,
                   marked ? ScrollMarkX - NameGap : 600 - CampWindowFrame, CampTextColour());
  }
  // The pointer sits at the cursor's row relative to the scroll.
  DrawCampText(35, 138 + 45 * (CampUseCursor - MenuItemScroll), "→");
  if (MoreAbove()) DrawCampText(ScrollMarkX, 141, "▲");
  if (MoreBelow()) DrawCampText(ScrollMarkX, 645, "▼");
  // The detail window always shows the type under the cursor.
  DrawMonsterDetail(CampUseCursor);
  DrawWhite(MonsterRateLabelX, MonsterRateLabelY, MonsterRateLabel);
  DrawMonsterBookRate();
}

void DrawRateCentred(int y, const char* format, float rate) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<double>(rate) * 100);
  // Centred at x 925 in font 4.
  DrawCampTextCentred(925, y, text, CampTextColour(), 4);
}

void DrawItemBook() {
  SaveRecord& rec = CurrentRecord();
  const int category = CampChoiceCursor;
  // Categories 0 to 2 add the used column and widen the window from 460 to 600.
  const bool consumables = category <= 2;
  const int right = consumables ? 600 : 460;
  DrawCampWindow(10, 10, right, 650);
  DrawCampText(30, 27, "アイテム図鑑", 4);
  DrawCampSeparator(10, right, 73);
  DrawCampSeparator(10, right, 133);
  // The same label as the item page's tab of that kind (tab 0 there is the recent list).
  for (int c = 0; c <= LastCategory; ++c) DrawItemTab(45 + 60 * c, 105, c == category, c + 1);
  DrawCampText(80, 151, "名称", 2);
  DrawCampText(300, 151, "累計入手数", 2);
  if (consumables) DrawCampText(450, 151, "累計使用数", 2);
  char text[16];
  for (int row = 0; row < ItemRows; ++row) {
    const int id = ItemBookEntry(category, MenuItemScroll + row);
    if (!IsItemId(id)) break;
    const int y = 191 + 45 * row;
    const int obtained = rec.ItemObtainedTotals()[static_cast<std::size_t>(id)];
    std::snprintf(text, sizeof text, "%d", obtained);
    // The name keeps clear of the count centred beside it.
    const int countLeft = 360 - GetStringWidth(text, FontHandles[3]) / 2;
    // Items never obtained hide their names.
    DrawFittedText(80, y, obtained == 0 ? "？？？？？？？" : ItemName(id), 3, countLeft - NameGap,
                   CampTextColour());
    DrawCampTextCentred(360, y, text, CampTextColour());
    if (consumables) {
      std::snprintf(text, sizeof text, "%d", rec.ItemUsedTotals()[static_cast<std::size_t>(id)]);
      DrawCampTextCentred(510, y, text, CampTextColour());
    }
  }
  if (MenuItemScroll > 0) DrawCampText(430, 191, "▲");
  // The "▼" shows when an entry exists just past the last visible row.
  if (IsItemId(ItemBookEntry(category, MenuItemScroll + ItemRows))) DrawCampText(430, 605, "▼");

  // The pointer and help line appear only while browsing. An item never obtained keeps its
  // description hidden.
  if (CampSubStep == BrowseItems) {
    DrawCampText(35, 191 + 45 * (CampUseCursor - MenuItemScroll), "→");
    const int id = ItemBookEntry(category, CampUseCursor);
    const bool known = IsItemId(id) && rec.ItemObtainedTotals()[static_cast<std::size_t>(id)] != 0;
    DrawCampHelp(known ? ItemDescription(id) : "？？？？？？？？？？");
  }
  DrawCampWindow(605, 505, 1010, 575);
  DrawCampText(630, 523, "種類コンプ率");
  // "%.02f" prints the same as "%.2f": two decimals.
  DrawRateCentred(521, "%.02f%%", ComputeItemBookRate(category));
  DrawCampWindow(605, 580, 1010, 650);
  DrawCampText(630, 598, "全体コンプ率");
  // With -1, the rate is drawn beside the overall label rather than one category's.
  DrawRateCentred(596, "%.2f%%", ComputeItemBookRate(-1));
}

}  // namespace

void FormatMonsterBookRate(char* out, std::size_t size) {
  // Prints the monster book rate as a percentage with two decimals, for example 0.5 as "50.00%".
  std::snprintf(out, size, "%.02f%%", static_cast<double>(ComputeMonsterBookRate()) * 100);
}

void UpdateCampLibrary() {
  // Steps other than the three books do nothing here.
  switch (CampStep) {
    case GameRecord: UpdateGameRecord(); break;
    case MonsterBook: UpdateMonsterBook(); break;
    case ItemBook:
      if (CampSubStep == BrowseItems) {
        UpdateItemList();
      } else {
        UpdateItemCategories();
      }
      break;
    default: break;
  }
}

void DrawCampLibrary() {
  // A half-transparent black layer dims the whole 1280×720 screen under the books, then blending
  // returns to opaque.
  SelectBlendMode(1, 128);
  DrawRect(0, 0, 1280, 720, ColourBlack, 1);
  SelectBlendMode(0, 255);
  switch (CampStep) {
    case GameRecord: DrawGameRecord(); break;
    case MonsterBook: DrawMonsterBook(); break;
    case ItemBook: DrawItemBook(); break;
    default: break;
  }
}
