// The battle's globals: one set, valid while the battle scene runs, set up by InitBattle
// and put back to program-start values by ResetBattleState. Declared only; defined in
// battle/battle_state.cpp.
#pragma once

#include <array>
#include <cstdint>

constexpr int BattlePlaces = 4;         // party place p is actor slot p
constexpr int BattleEnemyMax = 4;       // enemy e is actor slot 10 + e
constexpr int BattleEnemySlotEnd = 18;  // enemy slots are 10..17
constexpr int ActionQueueLength = 8;
constexpr int TurnGaugeFull = 10000;
constexpr int EscapeGaugeFull = 240;

enum BattleResultValue : std::int32_t {
  BattleFighting = 0,
  BattleVictory = 1,
  BattleDefeat = 2,
  BattleEscaped = 3,
};

// The state of a party member's actor in battle.
enum BattleMemberState : std::int32_t {
  StateRunIn = 0,
  StateIdle = 1,
  StateAttackReady = 3,
  StateAttack = 4,
  StateHit = 5,
  StateCastReady = 6,
  StateSkill = 7,
  StateItemUse = 8,
  StateDefend = 10,
  StateVictory = 12,
  StateKnockedOut = 13,
  StateRunAway = 14,
  StateConfusedAttack = 100,
};

// Command menu screens.
enum CommandScreen : std::int32_t {
  ScreenClosed = -1,
  ScreenCross = 0,
  ScreenEnemyTarget = 1,
  ScreenSpellList = 2,
  ScreenAllyTarget = 3,
  ScreenGroupTarget = 4,
  ScreenItemTabs = 6,
  ScreenItemList = 7,
  ScreenSummonList = 20,
  ScreenDefend = 30,
};

enum MenuWindowValue : std::int32_t {
  MenuWindowClosed = 0,
  MenuWindowReady = 1,
  MenuWindowOpen = 2,
  MenuWindowClosing = 3,
};

// Sides of a queue entry.
enum QueueSide : std::int32_t { SideFree = -1, SideParty = 0, SideEnemy = 1 };

// Party actions and the group targets.
enum PartyAction : std::int32_t {
  ActionAttack = 0,
  ActionSpell = 1,
  ActionItem = 2,
  ActionConfusedAttack = 10
};
enum GroupTarget : std::int32_t {
  TargetAllAlliesGroup = 10,
  TargetAllEnemiesGroup = 11,
  TargetEveryoneGroup = 12
};

// A freed entry keeps its fields and is told apart from a never-used one, so a freed head
// is always timed out and the flag released is the one of the side that owned it.
enum class QueueEntryState : std::int32_t { Empty = 0, Live = 1, Dropped = 2 };

struct QueueEntry {
  std::int32_t side = SideFree;  // -1 free, 0 party, 1 enemy
  std::int32_t actor = 0;        // party place or enemy index
  std::int32_t action = 0;
  std::int32_t target = 0;
  QueueEntryState state = QueueEntryState::Empty;
  std::int32_t owner = SideFree;  // the side that made the entry; kept when it is dropped
};

// Status counters by index.
enum StatusIndex : int {
  StatusDoubleAction = 0,
  StatusPoison = 1,
  StatusSilence = 2,
  StatusAttackDown = 3,
  StatusAttackUp = 5,
  StatusDefenceDown = 6,
  StatusDefenceUp = 7,
  StatusEnemySlow = 8,
  StatusHaste = 9,
  StatusBlind = 10,
  StatusConfusion = 11,
  StatusSleep = 12,
  StatusRegen = 13,
  StatusSlow = 14,
};

// ---- the frame and set-up ----
extern std::int32_t BattleFrame;   // 0 sets the battle up; +1 every battle frame
extern std::int32_t BattleResult;  // BattleResultValue
extern std::int32_t EnemyCount;    // 1..4
extern std::array<std::int32_t, 8> BattleEnemyTypes;
extern std::array<std::int32_t, 8> AreaPool;  // -1 for no entry
extern std::int32_t AreaPoolSize;
extern std::array<std::array<float, 2>, BattlePlaces> HomePos;
extern std::int32_t CutInFrame;  // 0 none
extern std::int32_t CutInImage;
extern std::int32_t DarknessCaster;   // actor slot of the enemy hiding the party panel, -1 none
extern std::int32_t SkillBannerKind;  // -1 none, 0 party skill, 100 enemy skill
extern std::int32_t SkillBannerIndex;
extern std::int32_t SkillBannerChar;
extern std::int32_t ItemBannerFlag;  // 0 shown, -1 hidden
extern std::int32_t ItemBannerId;
extern std::int32_t BannerKind;  // -1 none, 0 boss power-up, 1 steal result
extern std::int32_t BannerFrames;
extern std::int32_t StealResult;  // -1 none tried, 0 failed, 1 nothing, 2 stolen
extern std::int32_t StealType;

// ---- gauges and the command menu ----
extern std::array<std::int32_t, BattlePlaces> PartyTurnGauges;
extern std::array<std::int32_t, BattleEnemyMax> EnemyTurnGauges;
extern std::int32_t TimeStop;
extern std::array<std::int32_t, BattlePlaces> MemberQueued;
extern std::array<std::int32_t, BattleEnemyMax> EnemyQueued;
extern std::array<std::int32_t, BattlePlaces> MemberCmdState;
extern std::array<std::int32_t, BattlePlaces> ChosenSpell;  // skill slot + 1; 0 or -1 none
extern std::array<std::int32_t, BattlePlaces> ChosenItem;   // item id + 1; 0 or -1 none
extern std::int32_t MenuMember;                             // -1 none
extern std::int32_t MenuWindowState;                        // MenuWindowValue
extern std::int32_t MenuSlide;                              // 0..10
extern std::int32_t CommandMenuState;                       // CommandScreen
extern std::int32_t CommandCursor;
extern std::int32_t TargetCursor;
extern std::int32_t ListCursor;
extern std::int32_t ItemTab;
extern std::int32_t DoubleActionPhase;
extern std::int32_t SummonRoll;  // -1 none
extern std::int32_t EscapeGauge;

// ---- the action queue ----
extern std::array<QueueEntry, ActionQueueLength> ActionQueue;
extern std::int32_t QueueFrame;       // frames since the head began; 0 while it is free
extern std::int32_t QueueIdleFrames;  // frames the head has been free in a row

// ---- results ----
extern std::int32_t BattleExp;
extern std::int32_t BattleMoney;
extern std::int32_t DropType;  // -1 none
extern std::int32_t DropFlag;
extern std::int32_t VictoryFlag;
extern std::int32_t DefeatFlag;
extern std::int32_t VictoryTimer;
extern std::int32_t DefeatTimer;
extern std::int32_t ResultStage;
extern std::int32_t ResultFrames;
extern std::int32_t MessageFrames;
extern std::int32_t LevelUpFlag;
extern std::int32_t LevelUpChar;
extern std::int32_t LevelUpLevel;
extern std::int32_t OfferingBoxUsed;

// ---- enemy choice and boss speeches ----
extern std::int32_t BossTurnCounter;
extern std::int32_t SpeechActive;  // 0 none yet, 1 showing, -1 done
extern std::int32_t SpeechPage;
extern std::int32_t SpeechFrames;

// ---- member actions and skills ----
extern float CastLift;
extern std::int32_t SkillNoSp;
// Scratch cursors of the skill scripts' paced steps; every user sets them before reading.
extern std::int32_t SkillCursor;
extern std::int32_t SkillCursor2;
extern std::int32_t SlashStep;  // the slash's own sub-step counter
extern std::int32_t SummonFirstCast;
extern std::array<float, BattlePlaces> AttackStartY;  // where a leap began, per place
// The target of the action a member is playing, taken from its queue entry when the
// action starts, so the action ends on its own target even if the queue is emptied.
extern std::array<std::int32_t, BattlePlaces> MemberActionTarget;

// ---- enemy skills that remember across frames ----
extern std::array<std::int32_t, 4> EnemySkillPicks;  // the four members of the doll stream
extern std::int32_t EnemySkillSavedLife;             // the real boss's life across the reshuffle

// The battle back to program-start values (called by the full reset).
void ResetBattleState();
