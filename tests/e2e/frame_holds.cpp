#include "e2e/frame_holds.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "battle/battle_state.h"
#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/character_tables.h"
#include "core/draw_actors.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "platform/test_seams.h"

namespace holds {

namespace {

// An effect number without a routine of its own: it shows its image set and does nothing
// else, so the set plays as its table says.
constexpr int InertEffect = 200;
constexpr float PlayX = 640, PlayY = 360;

// The sets the game shows as someone standing: the characters, the fairy and the story's
// figures on the floors and in the scenes, the bosses' figures, and the summoned monsters
// (227 and 230 among them are a spell's glow and a dark cloud).
bool IsFigureSet(int set) {
  return (set >= 161 && set <= 168) || set == 182 || set == 184 || (set >= 203 && set <= 207) ||
         (set >= 221 && set <= 231 && set != 227 && set != 230) || set == 247;
}

int PictureDrawn(const std::vector<plat::DrawnImage>& drawn) {
  return drawn.empty() ? 0 : drawn.front().image;
}

const char* TableName(int kind) {
  switch (kind) {
    case ActorKind::Player: return "img/player/Player%02dAnime.csv";
    case ActorKind::Enemy: return "img/enemy/Enemy%02dAnime.csv";
    case ActorKind::Effect: return "img/effect/Effect%02dAnime.csv";
    default: return "img/block/BlockAnime.csv";
  }
}

const char* PaceName(Pace pace) {
  switch (pace) {
    case Pace::Stance: return "a stance";
    case Pace::Walk: return "a walk";
    case Pace::Action: return "an action";
    case Pace::Effect: return "an effect";
    case Pace::Tile: return "a tile";
  }
  return "";
}

// The holds of a run of pictures: each stretch of one picture between two changes. The
// first stretch began before the motion was seen from its start, the last is cut short.
std::vector<std::pair<int, int>> Stretches(const std::vector<int>& pictures) {
  std::vector<std::pair<int, int>> out;  // picture, frames
  for (const int p : pictures) {
    if (out.empty() || out.back().first != p) {
      out.push_back({p, 1});
    } else {
      ++out.back().second;
    }
  }
  return out;
}

// The longest a motion must be watched: every one of its frames held once whole, each at
// most one frame past the bound, and the stretches on either side.
int WatchFrames(int frameCount, const HoldBounds& b) { return (frameCount + 2) * (b.most + 1); }

// The frame of the motion a picture is, for the report.
int FrameOf(int kind, int number, int motion, int picture) {
  if (kind == 0) {
    for (int j = 0; j < BlockFrames; ++j)
      if (BlockAnimTable[number][j].image == picture) return j;
    return -1;
  }
  const AnimMotion* frames = FindAnimMotion(kind, number, motion);
  for (int j = 0; frames && j < AnimFrames; ++j)
    if ((*frames)[j].image == picture) return j;
  return -1;
}

// The first hold of a run outside its bounds, if any.
std::optional<std::string> Judge(int kind, int number, int motion, int frameCount,
                                 const std::vector<int>& pictures) {
  if (frameCount < 2) return std::nullopt;  // a still picture holds as long as the motion lasts
  const Pace pace = kind == 0 ? Pace::Tile : PaceOf(kind, number, motion);
  const HoldBounds b = BoundsOf(pace);
  const auto stretches = Stretches(pictures);
  char table[64];
  std::snprintf(table, sizeof table, TableName(kind), number);
  const std::string where = kind == 0 ? std::string(table) + ": tile type " + std::to_string(number)
                                      : std::string(table) + ": motion " + std::to_string(motion);
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const auto [picture, frames] = stretches[i];
    const bool whole = i > 0 && i + 1 < stretches.size();
    // A stretch past the bound is too long however it was cut.
    if (frames > b.most || (whole && frames < b.least))
      return where + " (" + PaceName(pace) + "): frame " +
             std::to_string(FrameOf(kind, number, motion, picture)) + " is held " +
             (frames > b.most ? "more than " + std::to_string(b.most) : std::to_string(frames)) +
             " frames; " + b.why + " (" + std::to_string(b.least) + " to " + std::to_string(b.most) +
             " frames)";
  }
  return std::nullopt;
}

// Whether a run of pictures has shown every frame of a motion of `count` frames whole: a
// change into each, and out of it again.
bool SeenWhole(const std::vector<int>& pictures, int count) {
  int changes = 0;
  for (std::size_t i = 1; i < pictures.size(); ++i) changes += pictures[i] != pictures[i - 1];
  return changes > count;
}

}  // namespace

Pace PaceOf(int kind, int number, int motion) {
  switch (kind) {
    case ActorKind::Player:
      // 0 the stance (standing on the field, waiting in battle); 4 the walk sideways and
      // the battle's run, 12 the dash, 15 and 16 the walk up and down.
      if (motion == 0) return Pace::Stance;
      if (motion == 4 || motion == 12 || motion == 15 || motion == 16) return Pace::Walk;
      return Pace::Action;
    case ActorKind::Enemy: return motion == 0 ? Pace::Stance : Pace::Action;
    case ActorKind::Effect: return IsFigureSet(number) ? Pace::Stance : Pace::Effect;
    default: return Pace::Tile;
  }
}

std::vector<int> PlayMotion(int kind, int number, int motion, int frames) {
  const int count = AnimFrameCount(kind, kind == ActorKind::Effect ? motion : number,
                                   kind == ActorKind::Effect ? 0 : motion);
  ResetAllActors();
  const bool effect = kind == ActorKind::Effect;
  const int slot = SpawnActor(effect ? FirstEffectSlot : 0, kind, PlayX, PlayY, effect ? InertEffect : number,
                              motion, 0, 0, 0, 1);
  std::vector<int> pictures;
  if (slot < 0) return pictures;
  for (int f = 0; f < frames; ++f) {
    UpdateActors();
    const Actor& a = ActorTable[slot];
    if (a.life <= 0 || a.motion != motion) break;  // the game moved it on
    plat::StartRecordingImages();
    DrawActor(a.number, a.kind, a.centerX - CameraX, a.centerY - CameraY, a.motion, slot);
    pictures.push_back(PictureDrawn(plat::StopRecordingImages()));
    if (SeenWhole(pictures, count)) break;
  }
  ResetAllActors();
  return pictures;
}

std::vector<int> PlayTile(int type, int frames) {
  BlockTile& tile = BlockTileTable[0];
  const BlockTile kept = tile;
  tile = BlockTile{};
  tile.type = type;
  std::vector<int> pictures;
  for (int f = 0; f < frames; ++f) {
    plat::StartRecordingImages();
    DrawBlockTile(0, type, PlayX, PlayY);
    pictures.push_back(PictureDrawn(plat::StopRecordingImages()));
    if (SeenWhole(pictures, BlockFrameCount(type))) break;
  }
  tile = kept;
  return pictures;
}

std::vector<int> PlayMemberState(int character, int state, int frames, int& motion) {
  ResetAllActors();
  std::vector<int> pictures;
  const int slot = SpawnActor(0, ActorKind::Player, PlayX, PlayY, character, 0, 0, 0, 0, 1);
  motion = -1;
  if (slot < 0) return pictures;
  SetActorState(slot, state);
  for (int f = 0; f < frames; ++f) {
    UpdateActors();
    const Actor& a = ActorTable[slot];
    if (a.life <= 0 || a.state != state) break;  // the game moved her on
    if (a.stateFrame < 1) continue;              // the state has not begun
    if (motion < 0) motion = a.motion;           // the row the state chose
    if (a.motion != motion) break;
    plat::StartRecordingImages();
    DrawActor(a.number, a.kind, a.centerX - CameraX, a.centerY - CameraY, a.motion, slot);
    pictures.push_back(PictureDrawn(plat::StopRecordingImages()));
    if (SeenWhole(pictures, AnimFrameCount(ActorKind::Player, character, motion))) break;
  }
  ResetAllActors();
  return pictures;
}

std::vector<std::string> CheckFrameHolds() {
  const int scene = CurrentScene;
  const float cameraX = CameraX, cameraY = CameraY;
  CameraX = CameraY = 0;
  // Each line once, with the scenes it was found in.
  std::vector<std::pair<std::string, std::string>> found;
  const auto note = [&](const std::optional<std::string>& line, const char* where) {
    if (!line) return;
    for (auto& [known, scenes] : found)
      if (known == *line) {
        scenes += std::string(", ") + where;
        return;
      }
    found.emplace_back(*line, where);
  };
  struct Kind {
    int kind, numbers;
  };
  struct Scene {
    int scene;
    const char* where;
    std::vector<Kind> kinds;  // played as their tables say
  };
  // The field shows its leader and its effects and tiles; a battle its members (as their
  // states play them, below), its enemies and its effects. The boss tables (kind 3) are
  // loaded but never played.
  const Scene scenes[] = {
      {SceneField, "on the field", {{ActorKind::Player, 9}, {ActorKind::Effect, AnimNumbers}}},
      {SceneBattle, "in battle", {{ActorKind::Enemy, EnemyTypes}, {ActorKind::Effect, AnimNumbers}}},
  };
  for (const Scene& sc : scenes) {
    CurrentScene = sc.scene;
    for (const Kind k : sc.kinds) {
      for (int n = 0; n < k.numbers; ++n) {
        const int motions = k.kind == ActorKind::Effect ? 1 : AnimMotions;
        for (int m = 0; m < motions; ++m) {
          // An effect's image set is its motion; its own motion 0 is what plays.
          const int number = k.kind == ActorKind::Effect ? 0 : n;
          const int motion = k.kind == ActorKind::Effect ? n : m;
          const int count = AnimFrameCount(k.kind, n, m);
          if (count == 0) continue;
          const int frames = WatchFrames(count, BoundsOf(PaceOf(k.kind, n, motion)));
          note(Judge(k.kind, n, m, count, PlayMotion(k.kind, number, motion, frames)), sc.where);
        }
      }
    }
  }
  // A member in battle plays the rows her states choose, at the pace the state gives them
  // (a member running away runs at twice her step).
  CurrentScene = SceneBattle;
  for (int c = 0; c < 9; ++c)
    for (const int state : {StateIdle, StateAttackReady, StateCastReady, StateDefend, StateKnockedOut,
                            StateVictory, StateRunAway}) {
      int motion = -1;
      const int most = WatchFrames(AnimFrames, BoundsOf(Pace::Stance));
      const std::vector<int> pictures = PlayMemberState(c, state, most, motion);
      if (motion < 0) continue;
      note(Judge(ActorKind::Player, c, motion, AnimFrameCount(ActorKind::Player, c, motion), pictures),
           "in battle");
    }
  CurrentScene = SceneField;
  for (int type = 0; type < BlockTypes; ++type) {
    const int count = BlockFrameCount(type);
    if (count == 0) continue;
    note(Judge(0, type, 0, count, PlayTile(type, WatchFrames(count, BoundsOf(Pace::Tile)))), "on the field");
  }
  CurrentScene = scene;
  CameraX = cameraX;
  CameraY = cameraY;
  std::vector<std::string> out;
  for (const auto& [line, where] : found) out.push_back(line + ", " + where);
  return out;
}

}  // namespace holds
