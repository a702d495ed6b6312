// The record of a game in progress: a flat array of int32 words written to disk whole,
// the six slots held in memory, and the small helpers every part of the game uses on
// the slot in play.
#pragma once

#include <array>
#include <cstdint>
#include <span>

constexpr int SaveHeaderWords = 32;
constexpr int SaveRowWords = 512;
constexpr int SaveRowCount = 192;
constexpr int SaveRecordWords = SaveHeaderWords + SaveRowWords * SaveRowCount;  // 98,336
constexpr int SaveRecordBytes = SaveRecordWords * 4;                            // 393,344
constexpr int SaveSlotCapacity = 16;                                            // room in memory
constexpr int SaveSlotsUsed = 6;                                                // slots 0..5 have files

// Header words, by word index.
enum SaveHeaderWord : int {
  WordMoney = 0,
  WordPlayTime = 1,
  WordTimesDamaged = 2,
  WordWipeoutCount = 3,
  WordWaitMode = 4,
  WordReturnFloor = 5,
  WordLevitationSteps = 6,
  WordRepelSteps = 7,
  WordInUse = 8,
  WordDeepestFloor = 9,
  WordCursorMemory = 10,
  WordWindowFillColour = 11,
  WordWindowTextColour = 12,
  WordWindowFrameColour = 13,
  WordWindowType = 14,
  WordSaveCount = 15,
  WordItemsUsed = 16,
  WordTotalDamageTaken = 17,
  WordTotalExp = 18,
  WordTotalMoney = 19,
  WordMaxDamageDealt = 20,
  WordMaxDamageTaken = 21,
  WordDifficulty = 22,
  WordMapDisplay = 23,
  WordCleared = 24,
  WordHiddenBossDefeated = 25,
};

// Rows, by row number (row r starts at word 32 + 512 r).
enum SaveRow : int {
  RowFirstMember = 0,  // rows 0..8: characters 0..8 (room for 16)
  RowPartyList = 32,
  RowItemCounts = 33,
  RowChestFlags = 34,
  RowMonsterCounts = 35,
  RowEventFlags = 36,
  RowItemOrderList = 37,
  RowStoneFlags = 38,
  RowItemObtainedTotals = 39,
  RowItemUsedTotals = 40,
  RowDropCounts = 41,
  RowMagicUseCounts = 42,
  RowSummonOwned = 43,
  RowAutomapFirst = 64,  // rows 64..191
};

// Words of a member's row.
enum MemberWord : int {
  MemberLevel = 0,
  MemberHp = 1,
  MemberMaxHp = 2,
  MemberSp = 3,
  MemberMaxSp = 4,
  MemberAttack = 5,
  MemberDefence = 6,
  MemberSpeed = 7,
  MemberUnused8 = 8,
  MemberExp = 9,
  MemberWeapon = 10,  // 10 + k: equipment of item kind k (0 weapon, 1 armour, 2 shoes)
  MemberArmour = 11,
  MemberShoes = 12,
  MemberPoisoned = 13,
  MemberLastCommand = 14,
  MemberLastSkillCursor = 15,
  MemberLastItemTab = 16,
  MemberLastItemCursor = 17,
};

constexpr int CharacterSlots = 16;     // member rows the record has room for
constexpr int PlayableCharacters = 9;  // characters 0..8
constexpr int PartyPlaces = 4;
constexpr int ItemOrderLength = 32;
constexpr int AutomapFloors = 32;
constexpr int AutomapColumns = 64;
constexpr int AutomapRows = 32;

// One member's row seen through its named words.
class MemberRecord {
 public:
  explicit MemberRecord(std::int32_t* row) : w_(row) {}
  std::int32_t& operator[](MemberWord word) const { return w_[word]; }
  std::int32_t& level() const { return w_[MemberLevel]; }
  std::int32_t& hp() const { return w_[MemberHp]; }
  std::int32_t& maxHp() const { return w_[MemberMaxHp]; }
  std::int32_t& sp() const { return w_[MemberSp]; }
  std::int32_t& maxSp() const { return w_[MemberMaxSp]; }
  std::int32_t& attack() const { return w_[MemberAttack]; }
  std::int32_t& defence() const { return w_[MemberDefence]; }
  std::int32_t& speed() const { return w_[MemberSpeed]; }
  std::int32_t& exp() const { return w_[MemberExp]; }
  std::int32_t& weapon() const { return w_[MemberWeapon]; }
  std::int32_t& armour() const { return w_[MemberArmour]; }
  std::int32_t& shoes() const { return w_[MemberShoes]; }
  std::int32_t& poisoned() const { return w_[MemberPoisoned]; }
  std::int32_t& lastCommand() const { return w_[MemberLastCommand]; }
  std::int32_t& lastSkillCursor() const { return w_[MemberLastSkillCursor]; }
  std::int32_t& lastItemTab() const { return w_[MemberLastItemTab]; }
  std::int32_t& lastItemCursor() const { return w_[MemberLastItemCursor]; }

 private:
  std::int32_t* w_;
};

using SaveRowSpan = std::span<std::int32_t, SaveRowWords>;

struct SaveRecord {
  std::array<std::int32_t, SaveRecordWords> words{};

  std::int32_t& Word(SaveHeaderWord w) { return words[w]; }
  // Row r (0..191); callers pass the row constants above.
  SaveRowSpan Row(int r) {
    return SaveRowSpan(words.data() + SaveHeaderWords + SaveRowWords * r, SaveRowWords);
  }
  // Character c's row; c must be 0..15.
  MemberRecord Member(int c) { return MemberRecord(words.data() + SaveHeaderWords + SaveRowWords * c); }

  std::int32_t& money() { return words[WordMoney]; }
  std::int32_t& playTime() { return words[WordPlayTime]; }
  std::int32_t& timesDamaged() { return words[WordTimesDamaged]; }
  std::int32_t& wipeoutCount() { return words[WordWipeoutCount]; }
  std::int32_t& waitMode() { return words[WordWaitMode]; }
  std::int32_t& returnFloor() { return words[WordReturnFloor]; }
  std::int32_t& levitationSteps() { return words[WordLevitationSteps]; }
  std::int32_t& repelSteps() { return words[WordRepelSteps]; }
  std::int32_t& inUse() { return words[WordInUse]; }
  std::int32_t& deepestFloor() { return words[WordDeepestFloor]; }
  std::int32_t& cursorMemory() { return words[WordCursorMemory]; }
  std::int32_t& windowFillColour() { return words[WordWindowFillColour]; }
  std::int32_t& windowTextColour() { return words[WordWindowTextColour]; }
  std::int32_t& windowFrameColour() { return words[WordWindowFrameColour]; }
  std::int32_t& windowType() { return words[WordWindowType]; }
  std::int32_t& saveCount() { return words[WordSaveCount]; }
  std::int32_t& itemsUsed() { return words[WordItemsUsed]; }
  std::int32_t& totalDamageTaken() { return words[WordTotalDamageTaken]; }
  std::int32_t& totalExp() { return words[WordTotalExp]; }
  std::int32_t& totalMoney() { return words[WordTotalMoney]; }
  std::int32_t& maxDamageDealt() { return words[WordMaxDamageDealt]; }
  std::int32_t& maxDamageTaken() { return words[WordMaxDamageTaken]; }
  std::int32_t& difficulty() { return words[WordDifficulty]; }
  std::int32_t& mapDisplay() { return words[WordMapDisplay]; }
  std::int32_t& cleared() { return words[WordCleared]; }
  std::int32_t& hiddenBossDefeated() { return words[WordHiddenBossDefeated]; }

  SaveRowSpan PartyList() { return Row(RowPartyList); }
  SaveRowSpan ItemCounts() { return Row(RowItemCounts); }
  SaveRowSpan ChestFlags() { return Row(RowChestFlags); }
  SaveRowSpan MonsterCounts() { return Row(RowMonsterCounts); }
  SaveRowSpan EventFlags() { return Row(RowEventFlags); }
  SaveRowSpan ItemOrderList() { return Row(RowItemOrderList); }
  SaveRowSpan StoneFlags() { return Row(RowStoneFlags); }
  SaveRowSpan ItemObtainedTotals() { return Row(RowItemObtainedTotals); }
  SaveRowSpan ItemUsedTotals() { return Row(RowItemUsedTotals); }
  SaveRowSpan DropCounts() { return Row(RowDropCounts); }
  SaveRowSpan MagicUseCounts() { return Row(RowMagicUseCounts); }
  SaveRowSpan SummonOwned() { return Row(RowSummonOwned); }
  // The automap cell of a floor (0..31), column (0..63) and row (0..31); callers check ranges
  // with AutomapCellInRange when the numbers come from data.
  std::int32_t& AutomapFlag(int floor, int column, int row) {
    return words[SaveHeaderWords + SaveRowWords * RowAutomapFirst + floor * AutomapColumns * AutomapRows +
                 column * AutomapRows + row];
  }
};
static_assert(sizeof(SaveRecord) == SaveRecordBytes);

inline bool AutomapCellInRange(int floor, int column, int row) {
  return floor >= 0 && floor < AutomapFloors && column >= 0 && column < AutomapColumns && row >= 0 &&
         row < AutomapRows;
}

extern std::array<SaveRecord, SaveSlotCapacity> SaveSlots;
extern std::int32_t CurrentSlot;  // 0..5

// The record in play: SaveSlots[CurrentSlot], with CurrentSlot taken as 0..5.
SaveRecord& CurrentRecord();

// ---- helpers on the slot in play; every index is checked, out of range gives 0 / no effect ----
int GetSlotWord(int i);              // word i counted from the header's word 0
int GetCharacterWord(int c, int w);  // word w of character c's row
int GetPartyMember(int p);           // PartyList[p]; -1 for a place out of 0..3
int CountPartyMembers();             // first place 1..3 holding -1, else 4
int CountLivingPartyMembers();
int GetPartyMemberHp(int p);
int GetEffectiveStat(int c, int k);  // k: 0 attack, 1 defence, 2 speed, with equipment
int GetNextLevelExp(int p);
int CountLearnedSkills(int levelOffset, int c);
void AddHp(int c, int v);  // capped at maxHp, no lower bound
void AddSp(int c, int v);  // kept in 0..maxSp
void AddToItemOrder(int id);
void RemoveFromItemOrder(int id);
// v + RandomUpTo(w) - w / 2 with w = v / 10 + 1.
int RandomizeValue(int v);
// New-game contents of SaveSlots[s] (s 0..15; others do nothing).
void ResetSaveSlot(int s);

// Every slot cleared and slot 0 in play.
void ResetSavesState();
