// Trophies, their banner, and the completion rates that award three of them.
#include "core/trophy.h"

#include <algorithm>
#include <limits>

#include "core/chest_table.h"
#include "core/game_hooks.h"
#include "core/item_table.h"
#include "core/resources.h"
#include "core/saturating.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "platform/platform.h"

// Pending marks trophies awarded whose banner has not finished; Queue marks the trophy whose
// banner is being drawn; the timer counts that banner's frames.
std::array<std::int32_t, TrophyCount> TrophyBannerPending{};
std::array<std::int32_t, TrophyCount> TrophyBannerQueue{};
std::int32_t TrophyBannerTimer = 0;

namespace {

constexpr int MonsterBookTypes = 43;
constexpr int MonsterSumTypes = 35;
constexpr int BannerX = 1124;
constexpr int BannerY = 33;
constexpr int BannerHeight = 100;
constexpr int BannerSound = 9;

// A total of 0 gives 0 rather than dividing by zero.
float Rate(int seen, int total) {
  return total > 0 ? static_cast<float>(seen) / static_cast<float>(total) : 0.0f;
}

// A rate at 100 % awards its trophy once.
void AwardWhenComplete(int seen, int total, int trophy) {
  if (total > 0 && seen >= total) UnlockTrophy(trophy);
}

}  // namespace

void UnlockTrophy(int t) {
  // A held or out-of-range trophy does nothing, so it gets no second banner and no second save.
  if (t < 0 || t >= TrophyCount || TrophyData[t] != 0) return;
  TrophyData[t] = 1;
  TrophyBannerPending[t] = 1;
  SaveTrophies();
  CheckAllTrophies();
}

void CheckAllTrophies() {
  // Every one of words 0..8 must be nonzero before word 9 is set.
  if (std::all_of(TrophyData.begin(), TrophyData.begin() + TrophyAll,
                  [](std::int32_t w) { return w != 0; })) {
    TrophyData[TrophyAll] = 1;
    TrophyBannerPending[TrophyAll] = 1;
  }
  SaveTrophies();
}

int CountTrophies() {
  return static_cast<int>(
      std::count_if(TrophyData.begin(), TrophyData.begin() + 16, [](std::int32_t w) { return w > 0; }));
}

float ComputeItemBookRate(int list) {
  // Any list outside -1..ItemListCount-1 gives 0 and awards nothing.
  if (list < -1 || list >= ItemListCount) return 0.0f;
  const SaveRowSpan obtained = CurrentRecord().ItemObtainedTotals();
  int seen = 0;
  int total = 0;
  const int first = list < 0 ? 0 : list;
  const int last = list < 0 ? ItemListCount - 1 : list;
  for (int l = first; l <= last; ++l) {
    for (const std::int32_t id : ItemLists[l]) {
      // A -1 entry ends a list.
      if (id == -1) break;
      ++total;
      // An entry that is not a valid item id counts toward the total but can never count as seen.
      if (IsItemId(id) && obtained[id] > 0) ++seen;
    }
  }
  if (list == -1) AwardWhenComplete(seen, total, TrophyItemBook);
  return Rate(seen, total);
}

float ComputeMonsterBookRate() {
  const SaveRowSpan counts = CurrentRecord().MonsterCounts();
  const int seen = static_cast<int>(
      std::count_if(counts.begin(), counts.begin() + MonsterBookTypes, [](std::int32_t n) { return n > 0; }));
  AwardWhenComplete(seen, MonsterBookTypes, TrophyMonsterBook);
  return Rate(seen, MonsterBookTypes);
}

float ComputeChestRate() {
  const SaveRowSpan flags = CurrentRecord().ChestFlags();
  int seen = 0;
  int total = 0;
  for (int f = 0; f < ChestFloors; ++f) {
    // A zero entry ends a floor's chests; a chest counts as seen only when its flag is exactly 1.
    for (int k = 0; k < ChestsPerFloor && ChestTable[f][k] != 0; ++k) {
      ++total;
      if (flags[f * ChestsPerFloor + k] == 1) ++seen;
    }
  }
  AwardWhenComplete(seen, total, TrophyChests);
  return Rate(seen, total);
}

int SumMonsterCounts() {
  const SaveRowSpan counts = CurrentRecord().MonsterCounts();
  // Summed in 64 bits, then clamped to an int.
  std::int64_t sum = 0;
  for (int t = 0; t < MonsterSumTypes; ++t) sum += counts[t];
  return ClampToInt(sum);
}

void DrawTrophyBanner() {
  // Only the lowest pending trophy joins the queue, so banners come out in trophy order.
  for (int i = 0; i < TrophyCount; ++i) {
    if (std::any_of(TrophyBannerQueue.begin(), TrophyBannerQueue.begin() + i,
                    [](std::int32_t q) { return q != 0; }))
      break;
    if (TrophyBannerPending[i] != 0) TrophyBannerQueue[i] = 1;
  }
  // The lowest trophy in the queue is the one drawn.
  const auto shown =
      std::find_if(TrophyBannerQueue.begin(), TrophyBannerQueue.end(), [](std::int32_t q) { return q != 0; });
  if (shown == TrophyBannerQueue.end()) return;
  const int trophy = static_cast<int>(shown - TrophyBannerQueue.begin());

  if (TrophyBannerTimer < TrophyBannerFrames) {
    const int t = TrophyBannerTimer;
    // The banner sound plays on frame 1 only.
    if (t == 1) PlaySoundEffect(BannerSound);
    if (t < 10) {
      // The clip opens by 20 pixels on each side per frame: zero wide at t = 0, and 1104..1144 at
      // t = 9.
      SetClipRect(BannerX - 20 * t, 0, BannerX + 20 * t, BannerHeight);
    } else if (t >= 130) {
      // The clip closes again: 924..1324 at t = 130, down to 1104..1144 at t = 139; frames 10..129
      // are drawn unclipped.
      SetClipRect(20 * t - 1676, 0, 3924 - 20 * t, BannerHeight);
    }
    // Image 22 is used for the all-trophies banner, image 21 for every other trophy.
    const int image = UiImages[trophy == TrophyAll ? 22 : 21];
    DrawImageRotated(BannerX, BannerY, 1.0, 0.0, image, 1, 0);
    ResetClipRect();
    ++TrophyBannerTimer;
    SelectBlendMode(0, 0);
  }
  // After 140 frames the trophy leaves both arrays, which lets the next pending trophy be queued
  // on a later frame.
  if (TrophyBannerTimer >= TrophyBannerFrames) {
    TrophyBannerTimer = 0;
    TrophyBannerPending[trophy] = 0;
    TrophyBannerQueue[trophy] = 0;
  }
}

void ResetTrophyState() {
  TrophyBannerPending.fill(0);
  TrophyBannerQueue.fill(0);
  TrophyBannerTimer = 0;
}
