/*
 * Defines every battle global declared in battle/battle_state.h with its program-start value, and
 * ResetBattleState writes those same values back. The starting values here and the ones in
 * ResetBattleState match one for one, so a reset battle starts exactly like a fresh run. Most
 * fields start at 0. The fields that start at -1 use it to mean "none" or "hidden", so a new field
 * needs its value in both places. No other code lives here; the battle scene and InitBattle read
 * and write these fields directly.
 */
#include "battle/battle_state.h"

std::int32_t BattleFrame = 0;
std::int32_t BattleResult = 0;
std::int32_t EnemyCount = 0;
std::array<std::int32_t, 8> BattleEnemyTypes{};
std::array<std::int32_t, 8> AreaPool{};
std::int32_t AreaPoolSize = 0;
std::array<std::array<float, 2>, BattlePlaces> HomePos{};
std::int32_t CutInFrame = 0;
std::int32_t CutInImage = 0;
// -1 is the "no one" value. Zero would name actor slot 0, which is the first party place.
std::int32_t DarknessCaster = -1;
std::int32_t SkillBannerKind = -1;
std::int32_t SkillBannerIndex = 0;
std::int32_t SkillBannerChar = 0;
std::int32_t ItemBannerFlag = -1;
std::int32_t ItemBannerId = 0;
std::int32_t BannerKind = -1;
std::int32_t BannerFrames = 0;
std::int32_t StealResult = -1;
std::int32_t StealType = 0;

std::array<std::int32_t, BattlePlaces> PartyTurnGauges{};
std::array<std::int32_t, BattleEnemyMax> EnemyTurnGauges{};
std::int32_t TimeStop = 0;
std::array<std::int32_t, BattlePlaces> MemberQueued{};
std::array<std::int32_t, BattleEnemyMax> EnemyQueued{};
std::array<std::int32_t, BattlePlaces> MemberCmdState{};
std::array<std::int32_t, BattlePlaces> ChosenSpell{};
std::array<std::int32_t, BattlePlaces> ChosenItem{};
std::int32_t MenuMember = -1;
std::int32_t MenuWindowState = 0;
std::int32_t MenuSlide = 0;
std::int32_t CommandMenuState = 0;
std::int32_t CommandCursor = 0;
std::int32_t TargetCursor = 0;
std::int32_t ListCursor = 0;
std::int32_t ItemTab = 0;
std::int32_t DoubleActionPhase = 0;
std::int32_t SummonRoll = -1;
std::int32_t EscapeGauge = 0;

// A default QueueEntry has side and owner SideFree and state Empty. So a filled queue reads as
// never used, not as dropped.
std::array<QueueEntry, ActionQueueLength> ActionQueue{};
std::int32_t QueueFrame = 0;
std::int32_t QueueIdleFrames = 0;

std::int32_t BattleExp = 0;
std::int32_t BattleMoney = 0;
std::int32_t DropType = -1;
std::int32_t DropFlag = 0;
std::int32_t VictoryFlag = 0;
std::int32_t DefeatFlag = 0;
std::int32_t VictoryTimer = 0;
std::int32_t DefeatTimer = 0;
std::int32_t ResultStage = 0;
std::int32_t ResultFrames = 0;
std::int32_t MessageFrames = 0;
std::int32_t LevelUpFlag = 0;
std::int32_t LevelUpChar = 0;
std::int32_t LevelUpLevel = 0;
std::int32_t OfferingBoxUsed = 0;

std::int32_t BossTurnCounter = 0;
std::int32_t SpeechActive = 0;
std::int32_t SpeechPage = 0;
std::int32_t SpeechFrames = 0;

float CastLift = 0;
std::int32_t SkillNoSp = 0;
std::int32_t SkillCursor = 0;
std::int32_t SkillCursor2 = 0;
std::int32_t SlashStep = 0;
std::int32_t SummonFirstCast = 0;
std::array<float, BattlePlaces> AttackStartY{};
std::array<std::int32_t, BattlePlaces> MemberActionTarget{};

std::array<std::int32_t, 4> EnemySkillPicks{};
std::int32_t EnemySkillSavedLife = 0;

// Follows the same order and sections as the definitions above. A field added there needs a
// matching line here, or a second battle inherits the first one's value.
void ResetBattleState() {
  BattleFrame = 0;
  BattleResult = 0;
  EnemyCount = 0;
  BattleEnemyTypes.fill(0);
  AreaPool.fill(0);
  AreaPoolSize = 0;
  // Value-initialising the nested array zeroes both coordinates of every place.
  HomePos = {};
  CutInFrame = 0;
  CutInImage = 0;
  DarknessCaster = -1;
  SkillBannerKind = -1;
  SkillBannerIndex = 0;
  SkillBannerChar = 0;
  ItemBannerFlag = -1;
  ItemBannerId = 0;
  BannerKind = -1;
  BannerFrames = 0;
  StealResult = -1;
  StealType = 0;

  PartyTurnGauges.fill(0);
  EnemyTurnGauges.fill(0);
  TimeStop = 0;
  MemberQueued.fill(0);
  EnemyQueued.fill(0);
  MemberCmdState.fill(0);
  ChosenSpell.fill(0);
  ChosenItem.fill(0);
  MenuMember = -1;
  MenuWindowState = 0;
  MenuSlide = 0;
  CommandMenuState = 0;
  CommandCursor = 0;
  TargetCursor = 0;
  ListCursor = 0;
  ItemTab = 0;
  DoubleActionPhase = 0;
  SummonRoll = -1;
  EscapeGauge = 0;

  // Every entry goes back to a never-used entry, not a dropped one, so no side flag is released
  // for them later.
  ActionQueue.fill(QueueEntry{});
  QueueFrame = 0;
  QueueIdleFrames = 0;

  BattleExp = 0;
  BattleMoney = 0;
  DropType = -1;
  DropFlag = 0;
  VictoryFlag = 0;
  DefeatFlag = 0;
  VictoryTimer = 0;
  DefeatTimer = 0;
  ResultStage = 0;
  ResultFrames = 0;
  MessageFrames = 0;
  LevelUpFlag = 0;
  LevelUpChar = 0;
  LevelUpLevel = 0;
  OfferingBoxUsed = 0;

  BossTurnCounter = 0;
  SpeechActive = 0;
  SpeechPage = 0;
  SpeechFrames = 0;

  CastLift = 0;
  SkillNoSp = 0;
  SkillCursor = 0;
  SkillCursor2 = 0;
  SlashStep = 0;
  SummonFirstCast = 0;
  AttackStartY.fill(0);
  MemberActionTarget.fill(0);

  EnemySkillPicks.fill(0);
  EnemySkillSavedLife = 0;
}
