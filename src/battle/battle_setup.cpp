// InitBattle: the battle's words back to their start, the party at its home points, the
// enemies chosen from the floor or the hand-over and sliding in from the left.
#include "battle/battle_setup.h"

#include "battle/battle_hits.h"
#include "battle/battle_state.h"
#include "battle/turn_gauges.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/item_table.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

// Only the first size entries of types are read.
struct FloorPool {
  int floor;
  int size;
  std::array<int, 7> types;
};

// Enemy types each floor can field.
constexpr std::array<FloorPool, 15> AreaPools = {{
    {0, 1, {0}},
    {2, 3, {0, 1, 2}},
    {3, 4, {3, 4, 5, 1}},
    {4, 4, {4, 5, 6, 7}},
    {5, 4, {8, 9, 10, 2}},
    {6, 4, {11, 12, 13, 1}},
    {8, 4, {14, 15, 16, 12}},
    {9, 5, {17, 18, 19, 3, 6}},
    {10, 5, {18, 19, 20, 21, 22}},
    {11, 5, {22, 23, 24, 16, 20}},
    {12, 3, {25, 26, 27}},
    {20, 3, {35, 36, 37}},
    {21, 3, {36, 37, 38}},
    {22, 4, {37, 38, 39, 40}},
    {23, 7, {35, 36, 37, 38, 39, 40, 41}},
}};

// The arena's opponent by round 1..9.
constexpr std::array<int, 9> ArenaOpponents = {0, 2, 4, 8, 13, 16, 15, 20, 34};

struct EnemyPlace {
  float x, y;
};
// Spawn points, 3000 pixels left of where the enemies stop, by enemy count.
constexpr std::array<std::array<EnemyPlace, 4>, 4> EnemySpawnPoints = {{
    {{{-2670, 320}}},
    {{{-2550, 290}, {-2750, 350}}},
    {{{-2550, 230}, {-2600, 330}, {-2800, 410}}},
    {{{-2550, 210}, {-2600, 390}, {-2800, 230}, {-2850, 410}}},
}};

// Track indices for PlayBgm and StartLoopedTrack; SelectBattleEnemies reports its choice as one of
// them.
constexpr int BossMusic = 4;
constexpr int BattleMusic = 5;
constexpr int LastArenaMusic = 14;

// A track that is already playing keeps running instead of restarting; otherwise every track is
// stopped and this one starts. Nothing happens with background music off.
void StartLoopedTrack(int track) {
  if (BgmEnabled == 0) return;
  if (track >= 0 && track < BgmCount && BgmHandles[track] > 0 && IsSoundPlaying(BgmHandles[track]) == 1)
    return;
  StopAllBgm();
  PlayBgm(track);
}

// Resets the battle's shared words before anything is placed. The words set to -1 mark that
// nothing is chosen yet, and ClearActionQueue frees every queue entry.
void ResetBattleWords() {
  DoubleActionPhase = DropFlag = CutInFrame = EscapeGauge = TimeStop = 0;
  SpeechPage = SpeechActive = SpeechFrames = 0;
  BattleMoney = BattleExp = BattleResult = OfferingBoxUsed = 0;
  MenuSlide = MenuWindowState = CommandMenuState = ItemTab = 0;
  CommandCursor = TargetCursor = ListCursor = MessageFrames = 0;
  ResultStage = ResultFrames = DefeatFlag = VictoryFlag = DefeatTimer = VictoryTimer = 0;
  BossTurnCounter = LevelUpFlag = LevelUpLevel = LevelUpChar = 0;
  BannerFrames = SkillBannerChar = SkillBannerIndex = ItemBannerId = 0;
  // No summon has been rolled; 0 would read as one.
  SummonRoll = -1;
  DropType = MenuMember = DarknessCaster = StealResult = SkillBannerKind = ItemBannerFlag = BannerKind = -1;
  MenuItemScroll = 0;
  // The queue's clocks would otherwise carry the last battle's idle count into this one.
  QueueFrame = 0;
  QueueIdleFrames = 0;
  CastLift = 0;
  SkillNoSp = SummonFirstCast = 0;
  ResetPartyBattleFlags();
  ClearActionQueue();
}

// Places members from place 0 until the first negative character. Each home point steps 25 right
// and 77 down, so place 2 stands at (1130, 359).
void PlaceParty() {
  SaveRecord& rec = CurrentRecord();
  for (int p = 0; p < BattlePlaces; ++p) {
    const int c = GetPartyMember(p);
    if (c < 0) break;
    const float homeX = 1080.0f + 25.0f * p;
    const float homeY = 205.0f + 77.0f * p;
    HomePos[p] = {homeX, homeY};
    // A character out of range keeps its home point but gets no actor.
    if (c >= PlayableCharacters) {
      PrintDebugText("Party place %d holds character %d\n", p, c);
      continue;
    }
    MemberRecord m = rec.Member(c);
    const bool knockedOut = m.hp() <= 0;
    // A knocked-out member starts lying at home; the others start RunInOffset to the right and run
    // in.
    const float x = knockedOut ? homeX : homeX + static_cast<float>(RunInOffset(c));
    const int slot = SpawnActor(p, ActorKind::Player, x, homeY, c, 0, 0, 0, 0, 1);
    // Actor slot p stands for place p throughout the battle, so any other slot SpawnActor returns
    // is released and the member is skipped.
    if (slot != p) {
      if (slot >= 0) ResetActor(slot);
      continue;
    }
    Actor& a = ActorTable[p];
    if (knockedOut) {
      a.state = StateKnockedOut;
      a.stateFrame = -1;
    } else {
      a.state = StateRunIn;
      // Only characters below 8 get stateFrame -1; the others keep the value SpawnActor gave them.
      if (c < 8) a.stateFrame = -1;
    }
    // Party gauges start at 3000..8000, and enemy gauges at 1000..4000.
    PartyTurnGauges[p] = 3000 + RandomUpTo(5000);
    // A knocked-out member keeps its poison word but takes no poison while it lies down.
    if (m.poisoned() == 1 && !knockedOut) a.statusCounters[StatusPoison] = 1;
  }
}

void PlaceEnemies() {
  // EnemyCount must be 1..4, because the spawn table has one row per count.
  const auto& points = EnemySpawnPoints[EnemyCount - 1];
  for (int e = 0; e < EnemyCount; ++e) {
    const int slot = SpawnActor(FirstEnemySlot + e, ActorKind::Enemy, points[e].x, points[e].y,
                                BattleEnemyTypes[e], 0, 0, 0, 0, 1);
    if (slot != FirstEnemySlot + e) {
      if (slot >= 0) ResetActor(slot);
      PrintDebugText("Enemy %d of type %d could not be placed\n", e, BattleEnemyTypes[e]);
      continue;
    }
    // Velocity 50 carries each enemy right until StopSlideIn zeroes it at frame 60.
    ActorTable[slot].velocityX = 50;
    EnemyTurnGauges[e] = 1000 + RandomUpTo(3000);
  }
}

}  // namespace

// Floors not listed, such as 7, have no background and give -1.
int BattleBackgroundIndex(int floor) {
  switch (floor) {
    case 0:
    case 12:
    case 13:
    case 24: return 5;
    case 1:
    case 2: return 0;
    case 3:
    case 4:
    case 20: return 1;
    case 5:
    case 6:
    case 21: return 2;
    case 8:
    case 9:
    case 22: return 3;
    case 10:
    case 11:
    case 23: return 4;
    default: return -1;
  }
}

int RunInOffset(int character) {
  switch (character) {
    case 0:
    case 3:
    case 7: return 440;
    case 5: return 220;
    case 6: return 100;
    default: return 0;
  }
}

// Picks the count first. A boss code or floor 13 or 24 gives 1 enemy, or 3 when the code is above
// 100, with boss music; otherwise a draw gives 1..4, capped at 3 on floors 20 and 21. The floor's
// pool is then copied, and each enemy draws from it before the floor's boss rules overwrite the
// choice. Floor 24 replaces everything at the end.
EnemySelection SelectBattleEnemies(int floor, int bossCode, int arenaRound,
                                   const std::function<int(int)>& draw) {
  EnemySelection s;
  s.bossCode = bossCode;
  if (bossCode > 0 || floor == 13 || floor == 24) {
    s.count = bossCode > 100 ? 3 : 1;
    s.music = BossMusic;
  } else {
    s.count = 1 + draw(3);
    if ((floor == 20 || floor == 21) && s.count == 4) s.count = 3;
    s.music = BattleMusic;
  }

  s.pool.fill(-1);
  s.poolSize = 1;
  bool found = false;
  for (const FloorPool& fp : AreaPools) {
    if (fp.floor != floor) continue;
    for (int i = 0; i < fp.size; ++i) s.pool[i] = fp.types[i];
    s.poolSize = fp.size;
    // Floor 0 forces one enemy whatever count was drawn.
    if (floor == 0) s.count = 1;
    found = true;
  }
  // A floor with no pool fields type 0 rather than a type the table does not have.
  if (!found && floor != 13 && floor != 24) s.poolMissing = true;
  // Floors 13 and 24 have no pool entry, so pool[0] becomes type 0 there, and their own rules then
  // set the types.
  if (s.pool[0] < 0) s.pool[0] = 0;

  for (int e = 0; e < s.count; ++e) {
    // draw(poolSize - 1) picks an index 0..size-1: with floor 3's pool of 4, a draw of 2 gives
    // type 5.
    s.types[e] = s.pool[draw(s.poolSize - 1)];
    switch (floor) {
      case 2:
      case 4:
      case 6:
      case 9:
        // With a boss code, floors 2, 4, 6 and 9 turn every enemy into that floor's boss type: 28,
        // 29, 30 or 33.
        if (s.bossCode != 0) s.types[e] = floor == 2 ? 28 : floor == 4 ? 29 : floor == 6 ? 30 : 33;
        break;
      case 11:
        // Above code 100, all three become 32 and one drawn place becomes 31. This runs for each
        // of the three enemies, taking three draws, and the last draw decides which place is 31.
        if (s.bossCode > 100) {
          s.types[0] = s.types[1] = s.types[2] = 32;
          s.types[draw(2)] = 31;
          s.poolSize = 3;
        } else if (s.bossCode > 0) {
          s.types[e] = 32;
        }
        break;
      case 13: {
        s.bossCode = 1;
        s.count = 1;
        int round = arenaRound;
        // Rounds outside 1..9 fight round 1, and the flag tells InitBattle to report it.
        if (round < 1 || round > 9) {
          s.roundOutOfRange = true;
          round = 1;
        }
        s.types[0] = ArenaOpponents[round - 1];
        // Round 9's opponent is type 34, which InitBattle also treats specially.
        if (round == 9) s.music = LastArenaMusic;
        break;
      }
      default: break;
    }
  }
  // Floor 24 always fields three enemies: two types drawn from 35..41, then type 42.
  if (floor == 24) {
    s.bossCode = 1;
    s.count = 3;
    s.types[0] = 35 + draw(6);
    s.types[1] = 35 + draw(6);
    s.types[2] = 42;
    s.types[3] = -1;
  }
  return s;
}

void InitBattle() {
  // Actors are reset and the party is placed first. The selection is written into the shared words
  // before PlaceEnemies reads EnemyCount and BattleEnemyTypes.
  ResetAllActors();
  CameraX = 0;
  CameraY = 0;
  ResetBattleWords();
  PlaceParty();

  const EnemySelection s = SelectBattleEnemies(CurrentFloor, BossBattleCode, ArenaRound, RandomUpTo);
  if (s.poolMissing) PrintDebugText("Floor %d has no enemies of its own; type 0 fights\n", CurrentFloor);
  if (s.roundOutOfRange) PrintDebugText("Arena round %d is out of range; round 1 fights\n", ArenaRound);
  // Ordinary battles call PlayBgm directly. Boss music goes through StartLoopedTrack, and the last
  // arena round starts the boss track and then replaces it with track 14.
  if (s.music == BattleMusic) {
    PlayBgm(BattleMusic);
  } else {
    StartLoopedTrack(BossMusic);
    if (s.music == LastArenaMusic) StartLoopedTrack(LastArenaMusic);
  }
  BossBattleCode = s.bossCode;
  EnemyCount = s.count;
  AreaPool = s.pool;
  AreaPoolSize = s.poolSize;
  BattleEnemyTypes = s.types;
  for (int e = 0; e < EnemyCount; ++e) {
    // Any type outside the enemy table is reported and fought as type 0.
    if (BattleEnemyTypes[e] < 0 || BattleEnemyTypes[e] >= EnemyTypes) {
      PrintDebugText("Enemy type %d is out of range; type 0 fights\n", BattleEnemyTypes[e]);
      BattleEnemyTypes[e] = 0;
    }
  }
  PlaceEnemies();

  // Floor 6's boss gauge starts at 8000 instead of its drawn value.
  if (CurrentFloor == 6 && BossBattleCode > 0) EnemyTurnGauges[0] = 8000;
  // When the first enemy is type 34, both first gauges start at 0, overriding the drawn values.
  if (ActorTable[FirstEnemySlot].number == 34 && ActorTable[FirstEnemySlot].kind == ActorKind::Enemy) {
    PartyTurnGauges[0] = 0;
    EnemyTurnGauges[0] = 0;
  }
}
