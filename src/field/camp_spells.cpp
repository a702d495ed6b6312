// The camp menu's spell page: the skills that work outside battle, cast on the members of
// the slot in play, and the floor list of the flight spells.
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/character_tables.h"
#include "core/cursor_repeat.h"
#include "core/gifted_characters.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/saturating.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "core/window_box.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/camp_pages.h"
#include "field/field_loading.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

using enum camp_spells::Step;

enum class FieldSpell {
  CurePoison,
  MakeCookie,
  Levitate,
  FlyToFloor,
  Repel,
  Heal315,
  Heal615,
  HealParty,
  HealFull,
  HotSpring,
  Revive
};

struct FieldSpellEntry {
  int caster;
  int slot;
  FieldSpell effect;
  int sp;
};

// What each skill that works in the field does, by caster and skill slot.
constexpr std::array<FieldSpellEntry, 20> FieldSpells = {{
    {0, 0, FieldSpell::CurePoison, 2}, {0, 1, FieldSpell::MakeCookie, 2}, {0, 2, FieldSpell::Levitate, 3},
    {0, 4, FieldSpell::FlyToFloor, 8}, {0, 5, FieldSpell::Repel, 5},      {1, 0, FieldSpell::Heal315, 3},
    {1, 5, FieldSpell::FlyToFloor, 8}, {2, 0, FieldSpell::Heal315, 3},    {2, 1, FieldSpell::Levitate, 3},
    {2, 2, FieldSpell::Repel, 5},      {2, 4, FieldSpell::Heal615, 6},    {2, 6, FieldSpell::HealParty, 8},
    {2, 7, FieldSpell::HealFull, 10},  {4, 0, FieldSpell::Heal315, 3},    {4, 7, FieldSpell::HotSpring, 60},
    {5, 3, FieldSpell::Heal315, 3},    {5, 6, FieldSpell::Heal615, 6},    {8, 0, FieldSpell::HealParty, 8},
    {8, 3, FieldSpell::HealFull, 10},  {8, 7, FieldSpell::Revive, 30},
}};

constexpr int StepsOfEffect = 3600;
constexpr int PartyHealCost = 8;
constexpr int FloorRows = 12;
constexpr int SummonCaster = 5;
constexpr int TechniqueCaster = 6;
constexpr int HpDigits = 6;

const FieldSpellEntry* FindFieldSpell(int caster, int slot) {
  for (const FieldSpellEntry& e : FieldSpells)
    if (e.caster == caster && e.slot == slot) return &e;
  return nullptr;
}

int Caster() { return CampMemberAt(CampMemberCursor); }
int SkillCost(int c, int slot) { return IsSkillIndex(c, slot) ? SkillTable.cost[c][slot] : 0; }

void PaySp(int c, int sp) {
  std::int32_t& left = CurrentRecord().Member(c).sp();
  left = SaturatingSub(left, sp);
}

void Refuse() { PlaySoundEffect(3); }

void ToggleSummonList() {
  if (Caster() == SummonCaster && CampPressed(ButtonShop)) {
    SummonListShown = SummonListShown == 0 ? 1 : 0;
    PlaySoundEffect(2);
  }
}

// The hot spring closes the menu but leaves the world frozen for the story event.
void GoToHotSpring(int caster) {
  ActorTable[0].velocityX = 0;
  ActorTable[0].velocityY = 0;
  PaySp(caster, 60);
  CampMenuOpen = 0;
  CampListCursor = CampMemberCursor = CampTopCursor = CampStep = CampPage = 0;
  CurrentStoryEvent = 7;
  SetActorMotion(0, 0);
}

void RunSpellWithoutTarget(int caster, const FieldSpellEntry& spell) {
  SaveRecord& rec = CurrentRecord();
  switch (spell.effect) {
    case FieldSpell::MakeCookie:
      SaturatingIncrement(rec.ItemCounts()[1]);
      SaturatingIncrement(rec.ItemObtainedTotals()[1]);
      AddToItemOrder(1);
      break;
    case FieldSpell::Levitate: rec.levitationSteps() = StepsOfEffect; break;
    case FieldSpell::Repel: rec.repelSteps() = StepsOfEffect; break;
    case FieldSpell::HotSpring:
      PlaySoundEffect(15);
      GoToHotSpring(caster);
      return;
    default: return;  // the other skills wait for a target
  }
  PlaySoundEffect(15);
  PaySp(caster, spell.sp);
}

void DecideSkill(int caster) {
  const int slot = CampListCursor;
  const bool refused = !IsPlayableCharacter(caster) || (caster == SummonCaster && SummonListShown == 1) ||
                       CountLearnedSkills(0, caster) <= slot ||
                       SkillTable.usage[caster][slot] == UsageBattleOnly ||
                       CurrentRecord().Member(caster).sp() < SkillCost(caster, slot) ||
                       // A member who was knocked out cannot cast, however the page reached them.
                       CurrentRecord().Member(caster).hp() < 1;
  if (refused) {
    Refuse();
    return;
  }
  switch (SkillTable.target[caster][slot]) {
    case TargetNone: {
      const FieldSpellEntry* spell = FindFieldSpell(caster, slot);
      if (spell != nullptr) RunSpellWithoutTarget(caster, *spell);
      break;
    }
    case TargetOneAlly:
      PlaySoundEffect(4);
      CampStep = ChooseMember;
      break;
    case TargetAllAllies:
      PlaySoundEffect(4);
      CampStep = ConfirmPartyHeal;
      break;
    case TargetFloor:
      PlaySoundEffect(4);
      CampStep = ChooseFloor;
      break;
    default: break;
  }
}

void UpdateChooseCaster() {
  const int size = CampPartySize();
  if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    ReturnToCampTop();
  } else if (StepCampCursor(CampMemberCursor, 0, size - 1, ButtonLeft, ButtonRight, PressOnly)) {
  } else if (CampPressed(ButtonDecide)) {
    // An empty place (a party list without a leader) has nobody to cast.
    if (!IsPlayableCharacter(Caster()) || CurrentRecord().Member(Caster()).hp() < 1) {
      Refuse();
    } else {
      PlaySoundEffect(4);
      CampStep = ChooseSkill;
    }
  }
}

void UpdateChooseSkill() {
  if (CampPressed(ButtonCancel)) {
    PlaySoundEffect(3);
    CampStep = ChooseCaster;
    CampListCursor = 0;
  } else if (StepCampCursor(CampListCursor, 0, 7, ButtonUp, ButtonDown, 20)) {
  } else if (CycleWithShoulderKeys(CampMemberCursor, CampPartySize())) {
    CampListCursor = 0;
    MenuItemScroll = 0;
  } else if (CampPressed(ButtonDecide)) {
    DecideSkill(Caster());
  }
}

// The amount a heal of the table gives, drawn afresh for each cast.
int HealAmount(FieldSpell effect, const MemberRecord& target) {
  switch (effect) {
    case FieldSpell::Heal315: return 315 - RandomUpTo(30);
    case FieldSpell::Heal615: return 615 - RandomUpTo(30);
    case FieldSpell::HealFull: return SaturatingSub(target.maxHp(), target.hp());
    default: return 0;
  }
}

void CastOnMember(int caster) {
  const int slot = CampListCursor;
  const int place = CampChoiceCursor;
  const int c = CampMemberAt(place);
  const FieldSpellEntry* spell = FindFieldSpell(caster, slot);
  if (!IsPlayableCharacter(c) || spell == nullptr) {
    Refuse();
    return;
  }
  MemberRecord target = CurrentRecord().Member(c);
  if (target.hp() < 1) {
    if (spell->effect != FieldSpell::Revive) {
      Refuse();
      return;
    }
    const int amount = target.maxHp() / 10;
    target.hp() = amount;
    SpawnCampPopup(place, amount, HpDigits);
  } else {
    switch (spell->effect) {
      case FieldSpell::CurePoison:
        if (target.poisoned() == 0) {
          Refuse();
          return;
        }
        target.poisoned() = 0;
        break;
      case FieldSpell::Heal315:
      case FieldSpell::Heal615:
      case FieldSpell::HealFull: {
        if (target.hp() == target.maxHp()) {
          Refuse();
          return;
        }
        const int amount = HealAmount(spell->effect, target);
        AddHp(c, amount);
        SpawnCampPopup(place, amount, HpDigits);
        break;
      }
      default:  // a revive only acts on a member who is down
        Refuse();
        return;
    }
  }
  PlaySoundEffect(15);
  PaySp(caster, spell->sp);
  if (CurrentRecord().Member(caster).sp() < SkillCost(caster, slot)) {
    CampStep = ChooseSkill;
    CampChoiceCursor = 0;
  }
}

// Cancel on a target goes back to the skill list.
bool BackToSkillList() {
  if (!CampPressed(ButtonCancel)) return false;
  PlaySoundEffect(3);
  CampStep = ChooseSkill;
  CampChoiceCursor = 0;
  return true;
}

void UpdateChooseMember() {
  if (BackToSkillList()) {
  } else if (StepCampCursor(CampChoiceCursor, 0, CampPartySize() - 1, ButtonUp, ButtonDown, PressOnly)) {
  } else if (CampPressed(ButtonDecide)) {
    CastOnMember(Caster());
  }
}

void HealParty(int caster) {
  const int size = CampPartySize();
  bool anyoneHurt = false;
  for (int place = 0; place < size; ++place) {
    const int c = CampMemberAt(place);
    if (IsPlayableCharacter(c) && GetCharacterWord(c, MemberHp) != GetCharacterWord(c, MemberMaxHp))
      anyoneHurt = true;
  }
  if (!anyoneHurt) {
    Refuse();
    return;
  }
  PlaySoundEffect(15);
  for (int place = 0; place < size; ++place) {
    const int c = CampMemberAt(place);
    if (!IsPlayableCharacter(c) || GetCharacterWord(c, MemberHp) <= 0) continue;
    const int amount = 302 - RandomUpTo(4);
    AddHp(c, amount);
    SpawnCampPopup(place, amount, HpDigits);
  }
  PaySp(caster, PartyHealCost);
  if (CurrentRecord().Member(caster).sp() < PartyHealCost) {
    CampStep = ChooseSkill;
    CampChoiceCursor = 0;
  }
}

void UpdateConfirmPartyHeal() {
  if (BackToSkillList()) {
  } else if (CampPressed(ButtonDecide)) {
    HealParty(Caster());
  }
}

void MoveFloorCursor() {
  const int deepest = std::max(0, CurrentRecord().deepestFloor());
  const std::int32_t up = LogicalButtons[ButtonUp];
  const std::int32_t down = LogicalButtons[ButtonDown];
  if (MenuRepeat(up)) {
    if (CampChoiceCursor > 0) {
      CampChoiceCursor -= 1;
      if (CampChoiceCursor < MenuItemScroll) MenuItemScroll = CampChoiceCursor;
    } else if (up == 1) {
      CampChoiceCursor = deepest;
      MenuItemScroll = std::max(0, deepest - (FloorRows - 1));
    } else {
      return;
    }
    PlaySoundEffect(2);
  } else if (MenuRepeat(down)) {
    if (CampChoiceCursor < deepest) {
      CampChoiceCursor += 1;
      if (CampChoiceCursor > MenuItemScroll + FloorRows - 1)
        MenuItemScroll = CampChoiceCursor - (FloorRows - 1);
    } else if (down == 1) {
      CampChoiceCursor = 0;
      MenuItemScroll = 0;
    } else {
      return;
    }
    PlaySoundEffect(2);
  }
}

void UpdateChooseFloor() {
  if (CampPressed(ButtonDecide)) {
    PlaySoundEffect(15);
    PaySp(Caster(), PartyHealCost);
    const int floor = CampChoiceCursor;
    CurrentFloor = -1;
    LoadFieldBlock(floor, 0);
    CampChoiceCursor = 0;
    CampStep = 0;
    MenuItemScroll = 0;
  } else if (BackToSkillList()) {
    MenuItemScroll = 0;
  } else {
    MoveFloorCursor();
  }
}

// ---- drawing ----

// Learned skills show in the list; a summon shows once it has appeared by itself.
bool ListsSkill(int caster, int slot) {
  if (slot >= 8) return CurrentRecord().SummonOwned()[slot - 8] > 0;
  return slot < CountLearnedSkills(0, caster);
}

void DrawCostCentred(int caster, int slot, int y) {
  int cost = SkillCost(caster, slot);
  // Character 3's spells cost three times as much while she carries the amplifier.
  if (caster == 3 && CurrentRecord().ItemCounts()[25] > 0) cost = SaturatingMul(cost, 3);
  char text[16];
  std::snprintf(text, sizeof text, "%d", cost);
  const unsigned colour = CurrentRecord().Member(caster).sp() < cost ? ColourRed : CampTextColour();
  DrawCampTextCentred(95, y, text, colour);
}

void DrawSkillName(int caster, int slot, int x, int y) {
  const bool battleOnly = SkillTable.usage[caster][slot] == UsageBattleOnly;
  if (battleOnly) SelectBlendMode(1, 128);
  DrawFittedText(x, y, SkillName(caster, slot), 3, 400 - CampWindowFrame, CampTextColour());
  if (battleOnly) SelectBlendMode(0, 255);
}

void DrawUsualSkillList(int caster) {
  const bool summons = caster == SummonCaster && SummonListShown == 1;
  const int headingX = summons ? 256 : 228;
  DrawCampWindow(10, 200, 400, 650);
  // The name keeps clear of character 5's list heading beside it, or inside the window.
  const int nameRight = caster == SummonCaster ? headingX - NameGap : 400 - CampWindowFrame;
  const LineFit name = FitOnLine(CharacterName(caster), 3, 217, nameRight - 28);
  DrawCampText(28, name.y, CharacterName(caster), name.font);
  DrawCampSeparator(10, 400, 258);
  DrawCampTextCentred(95, 275, "SP", CampTextColour(), 2);
  DrawCampText(130, 275, "名称", 2);
  for (int k = 0; k < 8; ++k) {
    const int slot = summons ? k + 8 : k;
    if (!ListsSkill(caster, slot)) continue;
    DrawSkillName(caster, slot, 130, 320 + 40 * k);
    DrawCostCentred(caster, slot, 320 + 40 * k);
  }
  if (caster == SummonCaster) {
    DrawCampWindow(405, 597, 665, 650);
    DrawCampText(420, 610, "□：スペル⇔召喚");
    DrawCampText(headingX, 217, summons ? "召喚一覧" : "スペル一覧");
  }
}

void DrawTechniqueList(int caster) {
  DrawCampWindow(10, 200, 590, 650);
  // The two notes are longer than their windows are wide in the menu's usual size.
  DrawCampText(100, 220, "※ランダムで以下の特殊攻撃を発動します", 2);
  const int learned = CountLearnedSkills(0, caster);
  for (int k = 0; k < 8 && k < learned; ++k)
    DrawFittedText(85, 320 + 40 * k, SkillName(caster, k), 3, 590 - CampWindowFrame, CampTextColour());
}

void DrawMasteryBar(int y, int filled) {
  DrawRect(415, y, 555, y + 25, CampTextColour(), 0);
  DrawRect(415, y, 415 + filled, y + 25, MakeColor(220, 192, 0), 1);
}

void DrawMasteryMax(int y) {
  constexpr int Width = 140, Height = 25;
  DrawPlainBox(415, y, 415 + Width, y + Height, MakeColor(220, 192, 0));
  // In the page's font where it fits the gold bar, centred in it.
  const int font = FittingFont("MAX", 3, Width, Height);
  DrawCampTextCentred(415 + Width / 2, y + (Height - FontSize(font)) / 2, "MAX", ColourWhite, font);
}

// Character 7's magic grows with use: a level every 20 casts, five levels, or six with the
// ultimate spell book, whose fifth level takes three bars.
void DrawMagicMastery(int caster) {
  DrawCampWindow(10, 200, 580, 650);
  DrawCampText(130, 220, "※戦闘中に使用することで、成長します", 2);
  DrawCampText(85, 275, "名称");
  constexpr int LevelX = 285;  // the level column, beside each name
  DrawCampText(LevelX, 275, "修練レベル");
  SaveRecord& rec = CurrentRecord();
  const bool bookOwned = rec.ItemCounts()[UltimateSpellBook] > 0;
  const int learned = CountLearnedSkills(0, caster);
  char text[32];
  for (int k = 0; k < 8 && k < learned; ++k) {
    const int y = 320 + 40 * k;
    const int uses = rec.MagicUseCounts()[k];
    DrawFittedText(85, y, SkillName(caster, k), 3, LevelX - NameGap, CampTextColour());
    const bool max = bookOwned ? uses >= 140 : uses == 80;
    if (max) {
      DrawCampText(LevelX, y, bookOwned ? "レベル6" : "レベル5");
      DrawMasteryMax(y + 1);
    } else {
      std::snprintf(text, sizeof text, "レベル%d", std::min(uses / 20 + 1, 5));
      DrawCampText(LevelX, y, text);
      DrawMasteryBar(y + 1, (uses % 20) * 7);
    }
  }
}

// Twelve rows 40 px apart do not fit between the title and the help line: the list starts
// just under its title and its window runs down to the screen's edge, over the help
// window, whose line then keeps to the room left of it.
constexpr int FloorWindowLeft = 410, FloorWindowRight = 700, FloorWindowTop = 200;
constexpr int FloorFirstRowY = 248;  // the title's line (217, 28 px tall) ends at 245
constexpr int FloorRowPitch = 40;
constexpr int FloorWindowPadding = 12;  // below the last row, where the screen leaves room
constexpr int ScreenBottom = 720;

int FloorRowsShown() { return std::clamp(CurrentRecord().deepestFloor() - MenuItemScroll + 1, 1, FloorRows); }

// The window is as tall as the rows it shows, so that a short list leaves the help line clear.
int FloorWindowBottom() {
  const int lastRowBottom = FloorFirstRowY + FloorRowPitch * (FloorRowsShown() - 1) + FontSize(3);
  return std::min(ScreenBottom, lastRowBottom + FloorWindowPadding + CampWindowFrame);
}

// Where the help line ends: inside its window, or before the floor list's window over it.
int HelpLineRight() {
  if (CampStep == ChooseFloor && FloorWindowBottom() > CampHelpTop) return FloorWindowLeft - NameGap;
  return CampHelpRight - CampWindowFrame;
}

void DrawFloorList() {
  const int deepest = CurrentRecord().deepestFloor();
  DrawCampWindow(FloorWindowLeft, FloorWindowTop, FloorWindowRight, FloorWindowBottom());
  DrawCampText(428, 217, "フロア選択");
  char text[32];
  for (int row = 0; row < FloorRows; ++row) {
    const int floor = MenuItemScroll + row;
    if (floor > deepest) break;
    const int y = FloorFirstRowY + FloorRowPitch * row;
    const bool star = floor == 1 || floor == 7;
    std::snprintf(text, sizeof text, star ? "フロア%d★" : "フロア%d", floor + 1);
    DrawCampText(476, y, text);  // a starred row ends clear of the marks' column
    if (floor == CampChoiceCursor) DrawCampText(436, y, "→");
  }
  if (MenuItemScroll > 0) DrawCampText(610, 275, "▲");
  if (MenuItemScroll + FloorRows <= deepest) DrawCampText(610, 615, "▼");
}

}  // namespace

void UpdateCampSpells() {
  if (Caster() != SummonCaster) SummonListShown = 0;
  if (CampStep == ChooseCaster || CampStep == ChooseSkill) ToggleSummonList();
  switch (CampStep) {
    case ChooseCaster: UpdateChooseCaster(); break;
    case ChooseSkill: UpdateChooseSkill(); break;
    case ChooseMember: UpdateChooseMember(); break;
    case ConfirmPartyHeal: UpdateConfirmPartyHeal(); break;
    case ChooseFloor: UpdateChooseFloor(); break;
    default: break;
  }
}

void DrawCampSpells() {
  const int caster = Caster();
  if (!IsPlayableCharacter(caster)) return;
  DrawCampMemberPointer(CampMemberCursor);
  switch (caster) {
    case TechniqueCaster: DrawTechniqueList(caster); break;
    case MagicCharacter: DrawMagicMastery(caster); break;
    default: DrawUsualSkillList(caster); break;
  }
  if (CampStep >= ChooseSkill) {
    const int slot = caster == SummonCaster && SummonListShown == 1 ? CampListCursor + 8 : CampListCursor;
    DrawCampHelp(ListsSkill(caster, slot) ? SkillDescription(caster, slot) : "", HelpLineRight());
    DrawCampText(40, 320 + 40 * CampListCursor, "→");
  }
  switch (CampStep) {
    case ChooseMember: DrawCampMemberChoice(410, 200, "誰に使いますか？", CampChoiceCursor, false); break;
    case ConfirmPartyHeal: DrawCampMemberChoice(410, 200, "みんななかよく回復", -1, true); break;
    case ChooseFloor: DrawFloorList(); break;
    default: break;
  }
}
