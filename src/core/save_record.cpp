// The slots in memory and the helpers that every part of the game uses on the slot in play.
#include "core/save_record.h"

#include <algorithm>
#include <limits>

#include "core/character_tables.h"
#include "core/chest_table.h"
#include "core/game_hooks.h"
#include "core/item_table.h"
#include "core/logo.h"
#include "core/saturating.h"
#include "core/save_files.h"
#include "core/skill_table.h"
#include "core/table_clear.h"
#include "core/trophy.h"
#include "platform/platform.h"

// Sixteen records live in memory but only slots 0..5 have files; ResetSaveSlot accepts any of the
// sixteen, while CurrentRecord never reaches past slot 5.
std::array<SaveRecord, SaveSlotCapacity> SaveSlots{};
// Nothing clamps this when it is set; CurrentRecord clamps on each read, and CountPlayTimeFrame
// writes the clamped value back.
std::int32_t CurrentSlot = 0;

namespace {

// As a skill threshold this is at or below any level minus offset, because CountLearnedSkills
// subtracts in int64; it would exceed that difference only if the offset pushed it below the int32
// minimum.
constexpr std::int32_t Always = std::numeric_limits<std::int32_t>::min();

// The level from which each character knows skill slots 0..7.
constexpr std::array<std::array<std::int32_t, 8>, PlayableCharacters> SkillLevels = {{
    {3, 6, 7, 8, 10, 13, 15, 17},
    {3, 5, 7, 8, 9, 11, 13, 18},
    {3, 7, 10, 12, 13, 14, 16, 20},
    {3, 5, 7, 10, 12, 15, 17, 19},
    {3, 10, 15, 16, 19, 20, 22, 26},
    {3, 5, 8, 10, 15, 17, 18, 20},
    {Always, Always, Always, 7, 7, 15, 15, 15},
    {Always, Always, 5, 8, 12, 15, 17, 26},
    {5, 8, 12, 16, 20, 23, 26, 35},
}};

// Accepts all 16 member rows, not just the 9 playable characters, so the helpers below can read or
// change rows 9..15.
bool IsCharacter(int c) { return c >= 0 && c < CharacterSlots; }
bool IsPlace(int p) { return p >= 0 && p < PartyPlaces; }

}  // namespace

// Clamping picks the record without changing CurrentSlot: 9 gives slot 5, -1 gives slot 0.
SaveRecord& CurrentRecord() { return SaveSlots[std::clamp(CurrentSlot, 0, SaveSlotsUsed - 1)]; }

int GetSlotWord(int i) {
  // i runs across header and rows alike, so word w of row r is reached as 32 + 512 r + w.
  if (i < 0 || i >= SaveRecordWords) return 0;
  return CurrentRecord().words[i];
}

int GetCharacterWord(int c, int w) {
  if (!IsCharacter(c) || w < 0 || w >= SaveRowWords) return 0;
  // w is only checked against the row width of 512, so words past the named ones can be read as
  // well.
  return CurrentRecord().Member(c)[static_cast<MemberWord>(w)];
}

int GetPartyMember(int p) {
  // -1 is also the empty-place marker, so a bad place reads like an empty one; GetCharacterWord
  // then answers 0 for it.
  if (!IsPlace(p)) return -1;
  return CurrentRecord().PartyList()[p];
}

int CountPartyMembers() {
  const SaveRowSpan party = CurrentRecord().PartyList();
  // Place 0 is reported but still counted, so an empty party yields 1.
  if (party[0] == -1) PrintDebugText("パーティに誰もいねーぞ\n");
  // The party is taken as packed: {2, 5, -1, 7} gives 2 and character 7 is never counted.
  for (int p = 1; p < PartyPlaces; ++p)
    if (party[p] == -1) return p;
  return PartyPlaces;
}

int CountLivingPartyMembers() {
  const int members = CountPartyMembers();
  int living = 0;
  for (int p = 0; p < members; ++p)
    if (GetPartyMemberHp(p) > 0) ++living;
  return living;
}

int GetPartyMemberHp(int p) { return GetCharacterWord(GetPartyMember(p), MemberHp); }

// k shifts both words together: k = 1 reads defence (word 6) and armour (word 11); an equipment
// word IsItemId rejects adds nothing.
int GetEffectiveStat(int c, int k) {
  if (!IsCharacter(c) || k < 0 || k > 2) return 0;
  MemberRecord m = CurrentRecord().Member(c);
  int value = m[static_cast<MemberWord>(MemberAttack + k)];
  const int item = m[static_cast<MemberWord>(MemberWeapon + k)];
  if (IsItemId(item)) value = SaturatingAdd(value, ItemTable.bonus[item]);
  return value;
}

int GetNextLevelExp(int p) {
  const int c = GetPartyMember(p);
  return PlayerDataAtLevel(c, PlayerColNextLevelExp, GetCharacterWord(c, MemberLevel));
}

int CountLearnedSkills(int levelOffset, int c) {
  if (c < 0 || c >= PlayableCharacters) return 0;
  // Worked in int64 so a large offset cannot overflow. Character 0 at level 8 with offset 0 gives
  // d = 8 and thresholds 3, 6, 7, 8 pass, so 4; with offset 1 it gives 3.
  const std::int64_t d = static_cast<std::int64_t>(CurrentRecord().Member(c).level()) - levelOffset;
  return static_cast<int>(
      std::count_if(SkillLevels[c].begin(), SkillLevels[c].end(), [d](std::int32_t t) { return t <= d; }));
}

void AddHp(int c, int v) {
  if (!IsCharacter(c)) return;
  MemberRecord m = CurrentRecord().Member(c);
  m.hp() = SaturatingAdd(m.hp(), v);
  // Only an upper cap, so a negative v can leave hp below 0.
  if (m.hp() > m.maxHp()) m.hp() = m.maxHp();
}

void AddSp(int c, int v) {
  if (!IsCharacter(c)) return;
  MemberRecord m = CurrentRecord().Member(c);
  m.sp() = SaturatingAdd(m.sp(), v);
  if (m.sp() > m.maxSp()) m.sp() = m.maxSp();
  // The lower bound is applied last, so a negative maxSp still ends with sp 0.
  if (m.sp() < 0) m.sp() = 0;
}

void AddToItemOrder(int id) {
  if (!IsItemId(id)) return;
  const SaveRowSpan order = CurrentRecord().ItemOrderList();
  const auto end = order.begin() + ItemOrderLength;
  if (std::find(order.begin(), end, id) == end) {
    std::copy_backward(order.begin(), end - 1, end);
    order[0] = id;
  }
  // Gaining an item may complete the item book; the rate awards its own trophy.
  ComputeItemBookRate(-1);
}

void RemoveFromItemOrder(int id) {
  if (!IsItemId(id)) return;
  SaveRecord& rec = CurrentRecord();
  // Removal happens only once none are held, so a partial use keeps the item listed.
  if (rec.ItemCounts()[id] > 0) return;
  const SaveRowSpan order = rec.ItemOrderList();
  const auto end = order.begin() + ItemOrderLength;
  const auto at = std::find(order.begin(), end, id);
  if (at == end) return;
  // Closes the gap by moving later entries up one place, then marks the freed last entry empty.
  std::copy(at + 1, end, at);
  order[ItemOrderLength - 1] = -1;
}

int RandomizeValue(int v) {
  const int w = v / 10 + 1;
  // For v = 57, w = 6, so the result is 57 + RandomUpTo(6) - 3, saturated at the int range.
  return SaturatingAdd(v, RandomUpTo(w) - w / 2);
}

void ResetSaveSlot(int s) {
  if (s < 0 || s >= SaveSlotCapacity) return;
  SaveRecord& rec = SaveSlots[s];
  // Zeroing first means every word not set below, counters and flags included, starts at 0;
  // WriteStartingMembers runs last so its member rows are not overwritten.
  rec.words.fill(0);
  rec.windowFillColour() = static_cast<std::int32_t>(MakeColor(0, 0, 0));
  rec.windowTextColour() = static_cast<std::int32_t>(MakeColor(255, 255, 255));
  rec.windowFrameColour() = static_cast<std::int32_t>(MakeColor(255, 255, 255));
  rec.windowType() = 0;
  rec.waitMode() = 1;
  const SaveRowSpan party = rec.PartyList();
  // A new game starts with character 0 alone in place 0.
  party[0] = 0;
  party[1] = party[2] = party[3] = -1;
  const SaveRowSpan order = rec.ItemOrderList();
  // The first 256 words of the order row become -1, the empty marker the order helpers look for.
  std::fill(order.begin(), order.begin() + 256, -1);
  WriteStartingMembers(rec);
}

void AddToCounter(std::int32_t& word, std::int64_t amount) {
  // Both terms are within int64 for any amount a caller can reach from int32 values.
  word = ClampToInt(static_cast<std::int64_t>(word) + amount);
}

void CountPlayTimeFrame() {
  // Written back so later reads agree with the slot this frame is counted in.
  CurrentSlot = std::clamp(CurrentSlot, 0, SaveSlotsUsed - 1);
  AddToCounter(SaveSlots[CurrentSlot].playTime(), 1);
}

void ResetSavesState() {
  // Clears the slots and the states of the other core modules this one depends on, so everything
  // starts again from zero.
  ClearTable(SaveSlots);
  CurrentSlot = 0;
  ResetCharacterTables();
  ResetItemTable();
  ResetSkillTable();
  ResetChestTable();
  ResetSaveFilesState();
  ResetTrophyState();
  ResetLogoState();
}
