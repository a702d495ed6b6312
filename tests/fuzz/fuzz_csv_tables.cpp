// libFuzzer target: the first byte picks a table loader, the rest is its CSV file. What
// the loader read is then used as the game uses it: every character levelled up through
// the whole level table, every enemy type spawned, animations and tile animations drawn
// at the screen's middle and edges, facing both ways, for a few frames each.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/battle_results.h"
#include "core/actor.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/draw_actors.h"
#include "core/resources.h"
#include "core/save_files.h"
#include "core/save_record.h"
#include "fuzz/fuzz_support.h"

namespace {

struct Table {
  const char* path;
  int animKind;  // 0: not an animation table
};

constexpr std::array<Table, 7> Tables = {{
    {"img/script/PlayerData.csv", 0},
    {"img/script/EnemyData.csv", 0},
    {"img/player/Player00Anime.csv", ActorKind::Player},
    {"img/enemy/Enemy00Anime.csv", ActorKind::Enemy},
    {"img/boss/boss00Anime.csv", ActorKind::Boss},
    {"img/effect/Effect00Anime.csv", ActorKind::Effect},
    {"img/block/BlockAnime.csv", 0},
}};

constexpr std::array<std::array<float, 2>, 3> Places = {{{640, 360}, {-200, -200}, {1500, 900}}};

void LevelEveryone() {
  ResetSaveSlot(0);
  CurrentSlot = 0;
  SaveRecord& rec = CurrentRecord();
  // A cleared game with trophies: the level cap at its highest.
  rec.cleared() = 1;
  for (int t = 0; t < 3; ++t) TrophyData[t] = 1;
  for (int p = 1; p < PartyPlaces; ++p) rec.PartyList()[p] = -1;
  for (int c = 0; c < PlayableCharacters; ++c) {
    rec.PartyList()[0] = c;
    MemberRecord m = rec.Member(c);
    m.exp() = 0x7FFFFFFF;
    for (int level = 1; level < PlayerDataRows; ++level) ApplyLevelUp(0);
  }
}

void SpawnEveryEnemy() {
  ActorCapacity = ActorTableSize;
  for (int type = 0; type < EnemyTypes; ++type) {
    SpawnActor(FirstEnemySlot, ActorKind::Enemy, 300, 300, type, 0, 0, 0, 0, 1);
    ActorTable[FirstEnemySlot] = Actor{};
  }
}

void DrawAnimations(int kind) {
  LoadAnimImages();
  Actor& a = ActorTable[FirstEffectSlot];
  a.life = 1;
  a.scale = 1;
  // An effect shows row 0 of the image set its motion names; the others their number's.
  const int motions = kind == ActorKind::Effect ? 1 : AnimMotions;
  for (int motion = 0; motion < motions; ++motion) {
    if (AnimFrameCount(kind, 0, motion) == 0) continue;
    for (int facing = 0; facing < 2; ++facing) {
      a.facing = facing;
      a.animFrame = 0;
      a.animTick = 0;
      for (const auto& place : Places) {
        DrawActor(kind == ActorKind::Effect ? 1 : 0, kind, place[0], place[1], motion, FirstEffectSlot);
      }
    }
  }
}

void DrawTiles() {
  LoadBlockImages();
  for (int type = 0; type < BlockTypes; ++type) {
    if (BlockFrameCount(type) == 0) continue;
    for (const auto& place : Places) {
      for (int tick = 0; tick < 3; ++tick) DrawBlockTile(0, type, place[0], place[1]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Table& table = Tables[data[0] % Tables.size()];
  fuzz::StartGame(fuzz::Scope::Tables);
  fuzz::ServeAnyPicture();
  fuzz::ServeFile(table.path, data + 1, size - 1);
  switch (data[0] % Tables.size()) {
    case 0:
      LoadPlayerDataCsv();
      LevelEveryone();
      break;
    case 1:
      LoadEnemyDataCsv();
      SpawnEveryEnemy();
      break;
    case 6:
      LoadBlockAnimCsv();
      DrawTiles();
      break;
    default:
      LoadAnimCsv(table.animKind, 0);
      DrawAnimations(table.animKind);
      break;
  }
  fuzz::EndGame();
  return 0;
}
