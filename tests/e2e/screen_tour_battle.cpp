// The tour's stops of the battle's words and the camp's books: the boss speeches, the
// enemy and party windows with every enemy and member, the banners with every name, the
// result messages with every drop and level-up, and the library's monster and item books
// at every entry.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_results.h"
#include "battle/battle_setup.h"
#include "battle/battle_state.h"
#include "battle/boss_speeches.h"
#include "core/actor.h"
#include "core/character_tables.h"
#include "core/item_table.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "e2e/screen_tour_parts.h"
#include "field/camp_menu_state.h"
#include "field/camp_page_numbers.h"
#include "field/field_windows.h"
#include "field/floor_state.h"

namespace e2e {
namespace {

constexpr int MostCount = 9999;  // the widest tally a book or a message shows in a long game

std::vector<int> NamedEnemies() {
  std::vector<int> out;
  for (int t = 0; t < EnemyTypes; ++t)
    if (EnemyName(t)[0] != '\0') out.push_back(t);
  return out;
}

// Enemies of these types in the battle's enemy slots, alive.
void PlaceEnemies(const std::vector<int>& types) {
  int e = 0;
  for (const int t : types) {
    Actor& a = ActorTable[FirstEnemySlot + e++];
    a.kind = ActorKind::Enemy;
    a.number = t;
    a.life = 1;
  }
  EnemyCount = e;
}

struct Speaker {
  const char* who;
  int floor;
  std::vector<int> enemies;
};

void AddBossSpeeches(std::vector<TourStop>& stops) {
  // The bosses that speak, in the order the game numbers their speeches, each on the floor
  // it is met on, through every page of its speech.
  static const Speaker speakers[BossSpeechCount] = {
      {"the floor boss 28", 4, {28}}, {"the floor boss 29", 9, {29}}, {"the trio", 11, {31, 32, 32}},
      {"the lone copy", 11, {32}},    {"the last boss", 13, {34}},
  };
  for (int speech = 0; speech < BossSpeechCount; ++speech)
    for (int page = 0; page < BossSpeechPages(speech); ++page)
      stops.push_back({std::string("the speech of ") + speakers[speech].who + Numbered(", page", page),
                       [&s = speakers[speech], page] {
                         CurrentFloor = s.floor;
                         PlaceEnemies(s.enemies);
                         SpeechActive = 1;
                         SpeechPage = page;
                         SpeechFrames = 60;  // the window open
                         DrawBossSpeech();
                       }});
}

// The first enemy type of each name: the window shows the name alone.
std::vector<int> EnemiesOfEachName() {
  std::vector<int> out;
  std::set<std::string> names;
  for (const int t : NamedEnemies())
    if (names.insert(EnemyName(t)).second) out.push_back(t);
  return out;
}

// The first enemy of each item it can be robbed of: the banner names the item alone.
std::vector<int> EnemiesOfEachDrop() {
  std::vector<int> out;
  std::set<int> items;
  for (const int t : NamedEnemies())
    if (EnemyTable[t].dropItem >= 0 && items.insert(EnemyTable[t].dropItem).second) out.push_back(t);
  return out;
}

void AddBattleWindows(std::vector<TourStop>& stops) {
  for (const int t : EnemiesOfEachName())
    stops.push_back({Numbered("the battle's enemy window, enemy", t), [t] {
                       PlaceEnemies({t, t, t, t});
                       DrawEnemyWindow();
                     }});
  for (const int c : PlayableCharacters())
    stops.push_back({Numbered("the battle's party window, character", c), [c] {
                       EveryoneSeasoned();
                       SetParty({c, c, c, c});
                       InitBattle();  // the turn gauges where a battle's start puts them
                       MenuMember = 0;
                       DrawPartyWindow();
                     }});
  for (const int item : NamedItems())
    stops.push_back({Numbered("the battle's item banner, item", item), [item] {
                       ItemBannerFlag = 0;
                       ItemBannerId = item;
                       SkillBannerKind = -1;
                       DrawNameBanners();
                     }});
  // A banner shows a skill's name alone: one stop for each name, enemies' and members'.
  std::set<std::string> skillNames;
  const auto newName = [&](const char* name) { return name[0] != '\0' && skillNames.insert(name).second; };
  for (int id = 0; id < EnemySkillNameCount; ++id)
    if (newName(EnemySkillName(id)))
      stops.push_back({Numbered("the battle's enemy skill banner, skill", id), [id] {
                         SkillBannerKind = 100;
                         SkillBannerIndex = id;
                         ItemBannerFlag = -1;
                         DrawNameBanners();
                       }});
  for (const int c : PlayableCharacters())
    for (int slot = 0; slot < SkillSlots; ++slot)
      if (newName(SkillName(c, slot)))
        stops.push_back(
            {Numbered("the battle's skill banner, character", c) + Numbered(", skill", slot), [c, slot] {
               SkillBannerKind = 0;
               SkillBannerChar = c;
               SkillBannerIndex = slot;
               ItemBannerFlag = -1;
               DrawNameBanners();
             }});
  for (const int type : {28, 29})
    stops.push_back({Numbered("the battle's power-up banner, boss", type), [type] {
                       CurrentFloor = 4;
                       PlaceEnemies({type});
                       BannerKind = 0;
                       BannerFrames = 1;
                       DrawTimedBanner();
                     }});
  for (int result = 0; result < 2; ++result)
    stops.push_back({Numbered("the battle's steal banner, result", result), [result] {
                       BannerKind = 1;
                       BannerFrames = 1;
                       StealResult = result;
                       DrawTimedBanner();
                     }});
  for (const int t : EnemiesOfEachDrop())
    stops.push_back({Numbered("the battle's steal banner, item", EnemyTable[t].dropItem), [t] {
                       BannerKind = 1;
                       BannerFrames = 1;
                       StealResult = 2;
                       StealType = t;
                       DrawTimedBanner();
                     }});
}

// The result window on a victory's stage, past the moment its message shows.
void ShowResult(int result, int stage) {
  BattleResult = result;
  ResultStage = stage;
  ResultFrames = 200;
  MessageFrames = 40;
  DrawResultMessages();
}

// The levels a character reaches by a level-up (from the second on) that bring a new
// spell; one for the technique user, whose message names none.
std::vector<int> LevelsOfNewSkills(int c) {
  std::vector<int> levels;
  CurrentRecord().Member(c).level() = 1;
  int known = CountLearnedSkills(0, c);
  for (int level = 2; level < 100 && !(c == TechniqueCharacter && !levels.empty()); ++level) {
    CurrentRecord().Member(c).level() = level;
    const int learned = CountLearnedSkills(0, c);
    if (learned > known) levels.push_back(level);
    known = learned;
  }
  CurrentRecord().Member(c).level() = 1;
  return levels;
}

void AddResults(std::vector<TourStop>& stops) {
  // The victory's stages, as the results number them.
  constexpr int Exp = 0, LevelUp = 10, NewSkill = 11, Drop = 80, Money = 100;
  stops.push_back({"the battle's result, experience", [] {
                     BattleExp = MostMoney;
                     ShowResult(BattleVictory, Exp);
                   }});
  stops.push_back({"the battle's result, money", [] {
                     BattleMoney = MostMoney;
                     ShowResult(BattleVictory, Money);
                   }});
  stops.push_back({"the battle's result, a defeat", [] { ShowResult(BattleDefeat, 0); }});
  stops.push_back({"the battle's result, an escape", [] { ShowResult(BattleEscaped, 0); }});
  for (const int c : PlayableCharacters()) {
    stops.push_back({Numbered("the battle's level-up, character", c), [c] {
                       LevelUpChar = c;
                       LevelUpLevel = 99;
                       ShowResult(BattleVictory, LevelUp);
                     }});
    for (const int level : LevelsOfNewSkills(c))
      stops.push_back(
          {Numbered("the battle's new spell, character", c) + Numbered(" at level", level), [c, level] {
             CurrentRecord().Member(c).level() = level;
             LevelUpChar = c;
             LevelUpLevel = level;
             ShowResult(BattleVictory, NewSkill);
           }});
  }
  for (const int t : NamedEnemies())
    if (EnemyTable[t].dropItem >= 0)
      stops.push_back({Numbered("the battle's drop, enemy", t), [t] {
                         DropType = t;
                         ShowResult(BattleVictory, Drop);
                       }});
}

// A long game's records: every monster beaten and its drop seen, every item had and used.
void EverythingRecorded(bool known) {
  SaveRecord& rec = CurrentRecord();
  for (int t = 0; t < EnemyTypes; ++t) {
    rec.MonsterCounts()[t] = known ? MostCount : 0;
    rec.DropCounts()[t] = known ? MostCount : 0;
  }
  for (int id = 0; id < ItemIdCount; ++id) {
    rec.ItemObtainedTotals()[id] = known ? MostCount : 0;
    rec.ItemUsedTotals()[id] = known ? MostCount : 0;
  }
}

}  // namespace

void AddBattleWords(std::vector<TourStop>& stops) {
  AddBossSpeeches(stops);
  AddBattleWindows(stops);
  AddResults(stops);
}

void AddBooks(std::vector<TourStop>& stops) {
  stops.push_back({"the game record", [] {
                     EverythingRecorded(true);
                     OpenCampPage(CampOptionsPage, camp_options::GameRecord);
                     DrawCampMenu();
                   }});
  // Unknown entries all read alike: one screen of each book shows them.
  stops.push_back({"the monster book, nothing known", [] {
                     EverythingRecorded(false);
                     OpenCampPage(CampOptionsPage, camp_options::MonsterBook);
                     DrawCampMenu();
                   }});
  for (const int t : NamedEnemies())
    stops.push_back({Numbered("the monster book, enemy", t), [t] {
                       EverythingRecorded(true);
                       OpenCampPage(CampOptionsPage, camp_options::MonsterBook);
                       CampUseCursor = t;
                       MenuItemScroll = std::max(0, t - (camp_options::MonsterBookRows - 1));
                       DrawCampMenu();
                     }});
  for (const bool known : {false, true})
    for (int category = 0; category < ItemListCount; ++category)
      for (int row = 0; row < ItemListLength && IsItemId(ItemLists[category][row]) && (known || row == 0);
           ++row)
        stops.push_back(
            {Numbered(known ? "the item book, kind" : "the item book, nothing known, kind", category) +
                 Numbered(", row", row),
             [category, row, known] {
               EverythingRecorded(known);
               OpenCampPage(CampOptionsPage, camp_options::ItemBook);
               CampSubStep = camp_options::BrowseItems;
               CampChoiceCursor = category;
               CampUseCursor = row;
               MenuItemScroll = std::max(0, row - (camp_options::ItemBookRows - 1));
               DrawCampMenu();
             }});
}

}  // namespace e2e
