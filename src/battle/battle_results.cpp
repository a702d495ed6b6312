/*
 * Decides how a battle ends and carries out the consequences. Each frame, CheckAllEnemiesDown and
 * CheckPartyWiped raise VictoryFlag or DefeatFlag. TestBattleEnd then calls ResolveBattleEnd once,
 * when a flag's timer has reached 120 frames or the escape gauge is full; that call writes
 * experience, money, drops and counts into the current save record. The result input then steps
 * ResultStage through the victory pages, or through the single defeat or escape page, and
 * DrawResultMessages shows the page that stage names. A fade-out ends in LeaveBattle, which
 * returns to the field.
 */
#include "battle/battle_results.h"

#include <cstdio>

#include "battle/battle_draw.h"
#include "battle/battle_formulas.h"
#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/enemy_damage.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/cursor_repeat.h"
#include "core/gifted_characters.h"
#include "core/input.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/skill_table.h"
#include "core/sound.h"
#include "core/trophy.h"
#include "core/window_box.h"
#include "field/field_state.h"
#include "field/floor_requests.h"
#include "platform/platform.h"
#include "world/effect_numbers.h"

namespace {

constexpr int DecideFrames = 120;
constexpr int FanfareTrack = 0;
constexpr int VictoryLoopTrack = 1;
constexpr int DefeatTrack = 2;
constexpr int SoundDecide = 4;
constexpr int SoundJingle = 9;
constexpr int SoundEscape = 40;
constexpr int TrophyLevel30 = 5;
constexpr int TrophyMonsterBook = 2;

// The stage values are sparse. NextVictoryStage moves between them, and both the input and the
// drawing treat StageMoney as the last page, so StageFade stops both.
enum Stage : int {
  StageExp = 0,
  StageLevelUp = 10,
  StageNewSkill = 11,
  StageDrop = 80,
  StageMoney = 100,
  StageFade = 101
};

bool EnemyDown(int slot) {
  const Actor& a = ActorTable[slot];
  // An enemy counts as down at 0 life or below, or at 1 life while its dying mark is set.
  return a.life <= 0 || (a.life == 1 && a.dying != 0);
}

bool TrackPlaying(int track) {
  // A track index out of range, or one with no loaded handle, reads as not playing.
  return track >= 0 && track < BgmCount && BgmHandles[track] > 0 && IsSoundPlaying(BgmHandles[track]) == 1;
}

void PlayTrackOnce(int track) {
  StopAllBgm();
  if (track >= 0 && track < BgmCount && BgmHandles[track] > 0) StartSound(BgmHandles[track], PlayOnce, 1);
}

int LevelCapNow() { return LevelCap(CurrentRecord().cleared() == 1, CountTrophies()); }

void AccountVictory() {
  SaveRecord& rec = CurrentRecord();
  RemoveEffectsOfNumber(EffectTechniqueSign);
  PlayTrackOnce(FanfareTrack);
  const VictoryRewards r = ComputeVictoryRewards(BattleExp, BattleMoney, IsEasyMode(), OfferingBoxUsed != 0,
                                                 CountLivingPartyMembers());
  // The record gets the whole experience first; BattleExp is then replaced by the per-member share
  // that the first page shows.
  rec.totalExp() = SaturatingAdd(rec.totalExp(), r.totalExp);
  BattleExp = r.share;
  BattleMoney = r.money;
  for (int e = 0; e < EnemyCount && e < BattleEnemyMax; ++e) {
    const int type = BattleEnemyTypes[e];
    // Each fielded enemy's type adds one to its monster count, and types outside the table are
    // skipped.
    if (type >= 0 && type < EnemyTypes) SaturatingIncrement(rec.MonsterCounts()[type]);
  }
  const int cap = LevelCapNow();
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    const int c = GetPartyMember(p);
    if (c < 0 || c >= PlayableCharacters) continue;
    MemberRecord m = rec.Member(c);
    // Only members alive and below the cap gain. The levels themselves are applied later, one page
    // at a time, by NextVictoryStage.
    if (m.hp() >= 1 && m.level() < cap) m.exp() = SaturatingAdd(m.exp(), BattleExp);
  }
  rec.money() = SaturatingAdd(rec.money(), BattleMoney);
  rec.totalMoney() = SaturatingAdd(rec.totalMoney(), BattleMoney);
  // A battle won only by flight has no last kill, and so nothing to drop.
  if (RandomUpTo(99) < 4 && DropType >= 0 && DropType < EnemyTypes && StealResult == -1) {
    // Reached on draws 0..3 of 0..99, which is 4 in 100.
    const int item = EnemyTable[DropType].dropItem;
    if (IsItemId(item)) {
      SaturatingIncrement(rec.DropCounts()[DropType]);
      SaturatingIncrement(rec.ItemCounts()[item]);
      SaturatingIncrement(rec.ItemObtainedTotals()[item]);
      DropFlag = 1;
      AddToItemOrder(item);
    } else if (item >= 0) {
      PrintDebugText("Enemy type %d drops item %d, which is out of range\n", DropType, item);
    }
  }
  BattleResult = BattleVictory;
  for (int p = 0; p < n; ++p) {
    if (GetPartyMemberHp(p) > 0) SetActorState(p, StateVictory);
  }
}

void AccountDefeat() {
  PlayTrackOnce(DefeatTrack);
  SaveRecord& rec = CurrentRecord();
  rec.wipeoutCount() = SaturatingAdd(rec.wipeoutCount(), 1);
  BattleResult = BattleDefeat;
}

void AccountEscape() {
  ClearActionQueue();
  if (BattleResult != BattleEscaped) PlaySoundEffect(SoundEscape);
  BattleResult = BattleEscaped;
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    // Living members move off with velocity 10, while fallen ones stay where they are.
    if (GetPartyMemberHp(p) > 0) ActorTable[p].velocityX = 10;
  }
}

bool AnyMemberAtLevel(int level) {
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    if (GetCharacterWord(GetPartyMember(p), MemberLevel) == level) return true;
  }
  return false;
}

// Pages run in this order: experience, then a level-up page for the first member in place order
// who has earned one, followed by a new-skill page when CountLearnedSkills(0) exceeds
// CountLearnedSkills(1), then the drop page if an item dropped, then money, then the fade. Each
// call applies at most one level, so a member due two levels gets two pages.
void NextVictoryStage() {
  if (ResultStage == StageLevelUp) {
    if (CountLearnedSkills(0, LevelUpChar) > CountLearnedSkills(1, LevelUpChar)) {
      ResultStage = StageNewSkill;
      return;
    }
    // The stage is reset only so the code falls through to the level-up search below; the
    // experience page is not shown again.
    ResultStage = StageExp;
  }
  if (ResultStage == StageMoney) {
    ResultStage = StageFade;
    return;
  }
  if (ResultStage == StageDrop) {
    ResultStage = StageMoney;
    return;
  }
  // Stage 0 or 11: the next member who has earned a level, in place order.
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    ApplyLevelUp(p);
    if (LevelUpFlag == 1) {
      ResultStage = StageLevelUp;
      if (AnyMemberAtLevel(30)) UnlockTrophy(TrophyLevel30);
      return;
    }
  }
  ResultStage = DropFlag == 1 ? StageDrop : StageMoney;
}

void RunVictoryInput() {
  const std::int32_t held = LogicalButtons[ButtonDecide];
  if (!CursorRepeats(held, 14, 4)) return;
  // Presses are ignored until 181 result frames and 31 message frames have passed, so early
  // presses cannot skip a page before it is drawn.
  if (MessageFrames < 31 || ResultFrames < 181 || ResultStage > StageMoney) return;
  PlaySoundEffect(SoundDecide);
  NextVictoryStage();
  MessageFrames = 0;
  if (ResultStage == StageFade) {
    // RunBattleScene calls LeaveBattle once this 30-frame fade reaches 255.
    StartFade(FadeOut, 30);
    if (ComputeMonsterBookRate() >= 100.0f) UnlockTrophy(TrophyMonsterBook);
  }
}

void RunDefeatOrEscapeInput() {
  // A press needs a button value of exactly 1 and is taken only at stage 0 or 1. Only the step to
  // 1 starts the fade, and from stage 2 on nothing is drawn.
  if (LogicalButtons[ButtonDecide] != 1 || MessageFrames <= 30 || ResultFrames <= 180) return;
  if (ResultStage != 0 && ResultStage != 1) return;
  ++ResultStage;
  MessageFrames = 0;
  PlaySoundEffect(SoundDecide);
  if (ResultStage == 1) StartFade(FadeOut, 30);
}

// A line naming an item or a skill is held inside the window, the names being the game's own.
void ResultWindow(const char* text) {
  constexpr int Outlines = 4, LineFont = 5;  // 36 pixels
  DrawWindowBox(20, 5, 1260, 75, -1, -1, Outlines);
  DrawFittedText(40, 21, text, LineFont, 1260 - Outlines,
                 static_cast<unsigned>(CurrentRecord().windowTextColour()));
}

}  // namespace

// Runs every frame. When all enemies are down while fighting, it raises VictoryFlag, empties the
// escape gauge and clears the queue. A raised DefeatFlag always clears VictoryFlag.
void CheckAllEnemiesDown() {
  bool allDown = true;
  for (int e = 0; e < EnemyCount && e < BattleEnemyMax; ++e) {
    if (!EnemyDown(FirstEnemySlot + e)) allDown = false;
  }
  if (allDown && BattleResult == BattleFighting) {
    VictoryFlag = 1;
    EscapeGauge = 0;
    ClearActionQueue();
  }
  if (DefeatFlag != 0) VictoryFlag = 0;
}

void CheckPartyWiped() {
  // Acts only while fighting: raises DefeatFlag, switches the command menu to ScreenCross and
  // empties the queue.
  if (CountLivingPartyMembers() > 0 || BattleResult != BattleFighting) return;
  DefeatFlag = 1;
  CommandMenuState = ScreenCross;
  ClearActionQueue();
}

void TestBattleEnd() {
  // Decided once: a wipe-out in the frame the victory falls due is a defeat.
  if (BattleResult != BattleFighting) return;
  // CheckPartyWiped runs after CheckAllEnemiesDown in the same frame, so a defeat raised there is
  // checked again here.
  if (DefeatFlag != 0) VictoryFlag = 0;
  const bool victory = VictoryFlag != 0 && VictoryTimer >= DecideFrames;
  const bool defeat = DefeatFlag != 0 && DefeatTimer >= DecideFrames;
  // A full escape gauge resolves at once, while victory and defeat wait for their timers to reach
  // 120.
  if (victory || defeat || EscapeGauge >= EscapeGaugeFull) ResolveBattleEnd();
}

void ResolveBattleEnd() {
  // The priority is defeat, then victory, then escape; the gauge is emptied whichever is taken.
  if (DefeatFlag != 0) {
    AccountDefeat();
  } else if (VictoryFlag != 0) {
    AccountVictory();
  } else if (EscapeGauge >= EscapeGaugeFull) {
    AccountEscape();
  }
  EscapeGauge = 0;
}

void UpdateVictoryMusic() {
  // After the decide wait, and only with background music on, the loop track starts once neither
  // the fanfare nor the loop is playing.
  if (VictoryFlag != 1 || VictoryTimer <= DecideFrames || BgmEnabled == 0) return;
  if (TrackPlaying(FanfareTrack) || TrackPlaying(VictoryLoopTrack)) return;
  StopAllBgm();
  PlayBgm(VictoryLoopTrack);
}

// Raises a member one level when its experience reaches the table's next-level value for its
// current level and the cap allows it. Max HP comes from a column in tens, so 12 gives 120. HP and
// SP refill, and attack, defence and speed add the next level's gains. LevelUpFlag, LevelUpLevel
// and LevelUpChar tell NextVictoryStage and the level-up page what happened.
void ApplyLevelUp(int place) {
  // Cleared first so that every early return reads as no level-up.
  LevelUpFlag = 0;
  if (place < 0 || place >= CountPartyMembers()) return;
  const int c = GetPartyMember(place);
  if (c < 0 || c >= PlayableCharacters) return;
  MemberRecord m = CurrentRecord().Member(c);
  const int level = m.level();
  // Levels outside 1..PlayerDataRows-1 are reported and the member is left unchanged.
  if (level < 1 || level >= PlayerDataRows) {
    PrintDebugText("Character %d has level %d, out of the level table\n", c, level);
    return;
  }
  if (m.exp() < PlayerDataAtLevel(c, PlayerColNextLevelExp, level) || level >= LevelCapNow()) return;
  m.maxHp() = PlayerDataAtLevel(c, PlayerColMaxHpTens, level + 1) * 10;
  m.hp() = m.maxHp();
  m.maxSp() = PlayerDataAtLevel(c, PlayerColMaxSp, level + 1);
  m.sp() = m.maxSp();
  // The stats come from a save slot, which may hold anything: they stop at the int's ends.
  m.attack() = SaturatingAdd(m.attack(), PlayerDataAtLevel(c, PlayerColAttackGain, level + 1));
  m.defence() = SaturatingAdd(m.defence(), PlayerDataAtLevel(c, PlayerColDefenceGain, level + 1));
  m.speed() = SaturatingAdd(m.speed(), PlayerDataAtLevel(c, PlayerColSpeedGain, level + 1));
  m.level() = level + 1;
  LevelUpFlag = 1;
  LevelUpLevel = level + 1;
  LevelUpChar = c;
}

void RunResultInput() {
  if (BattleResult == BattleVictory) {
    RunVictoryInput();
  } else {
    RunDefeatOrEscapeInput();
  }
}

void DrawResultMessages() {
  char text[512];
  if (BattleResult == BattleVictory) {
    if ((ResultStage == StageLevelUp || ResultStage == StageNewSkill) && MessageFrames == 10) {
      // The jingle plays on the tenth message frame of a level-up or skill page, one frame before
      // its text appears at frame 11.
      PlaySoundEffect(SoundJingle);
    }
    if (ResultFrames < 181 || MessageFrames < 11 || ResultStage > StageMoney) return;
    switch (ResultStage) {
      case StageExp: std::snprintf(text, sizeof text, "経験値%dポイントを獲得", BattleExp); break;
      case StageLevelUp:
        std::snprintf(text, sizeof text, "%sのレベルが%dになった", CharacterName(LevelUpChar), LevelUpLevel);
        break;
      case StageNewSkill:
        if (LevelUpChar == TechniqueCharacter) {
          std::snprintf(text, sizeof text, "ゾベンナは新しい技を習得した");
        } else {
          std::snprintf(text, sizeof text, "%sは新しいスペル【%s】を覚えた", CharacterName(LevelUpChar),
                        SkillName(LevelUpChar, CountLearnedSkills(0, LevelUpChar) - 1));
        }
        break;
      case StageDrop: {
        // A drop type outside the table passes item -1 to ItemName.
        const int item = DropType >= 0 && DropType < EnemyTypes ? EnemyTable[DropType].dropItem : -1;
        std::snprintf(text, sizeof text, "%sは%sを落とした", EnemyName(DropType), ItemName(item));
        break;
      }
      case StageMoney: std::snprintf(text, sizeof text, "シェガーを%d獲得", BattleMoney); break;
      default: return;
    }
    ResultWindow(text);
    return;
  }
  // Defeat and escape show their line only at stages 0 and 1. The escape line appears after 61
  // result frames and 11 message frames, the defeat line after 181 and 31.
  if (ResultStage != 0 && ResultStage != 1) return;
  if (BattleResult == BattleDefeat && ResultFrames >= 181 && MessageFrames >= 31) ResultWindow("全滅した");
  if (BattleResult == BattleEscaped && ResultFrames > 60 && MessageFrames > 10) ResultWindow("敵前逃亡した");
}

void LeaveBattle() {
  // BattleResult is read before anything is reset. A defeat refills every member's HP and SP,
  // clears poison, sends the party to the record's return floor and halves money, rounding down.
  // Any other end restores the camera saved on entry.
  const int result = BattleResult;
  BattleFrame = 0;
  ResetAllActors();
  if (result == BattleDefeat) {
    SaveRecord& rec = CurrentRecord();
    const int n = CountPartyMembers();
    for (int p = 0; p < n; ++p) {
      const int c = GetPartyMember(p);
      if (c < 0 || c >= PlayableCharacters) continue;
      MemberRecord m = rec.Member(c);
      m.hp() = m.maxHp();
      m.sp() = m.maxSp();
      m.poisoned() = 0;
    }
    ReturnToFieldAfterDefeat(rec.returnFloor());
    rec.money() = rec.money() / 2;
  } else {
    CameraX = SavedCameraX;
    CameraY = SavedCameraY;
  }
  StartFade(FadeIn, 30);
  CurrentScene = SceneField;
}
