#include "core/draw_actors.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/screen_pixels.h"
#include "field/floor_state.h"
#include "platform/layout_marks.h"
#include "platform/platform.h"

namespace {

constexpr int RunningAwayState = 14;
constexpr int BattleStartWipeEffect = 34;
constexpr int ClosedChestTile = 105;
constexpr int OpenChestTile = 106;
constexpr int ChestsPerFloor = 10;
constexpr int ChestFloors = 32;

void ResetBlend() { SelectBlendMode(0, 0); }

// Steps the animation one check: the frame changes once it has been shown `limit` ticks.
// A frame number that has run past the motion (a motion changed without a reset of the
// frame, a frame count changed under it) starts the motion again.
void StepFrame(std::int32_t& frame, std::int32_t& tick, int limit, int count) {
  if (tick == limit) {
    frame += 1;
    tick = 0;
  }
  if (frame >= count || frame < 0) frame = 0;
}

// The frame centred on the actor's point; its offset is mirrored with the facing.
void DrawFrameImage(const AnimFrame& f, float screenX, float screenY, float bob, int facing, double scale,
                    double angle) {
  const float m = static_cast<float>(2 * facing - 1);
  const int x = ToScreenPixel(screenX - m * static_cast<float>(f.offsetX));
  const int y = ToScreenPixel(screenY + bob + static_cast<float>(f.offsetY));
  DrawImageRotated(x, y, scale, angle, f.image, 1, facing == 1 ? 1 : 0);
}

// A figure facing left is turned by 2 pi - angle, which for an unturned figure is a
// whole turn: passed as 0, so it takes the platform's straight copy.
double FacingAngle(int facing, double angle) {
  if (facing == 1) return angle;
  const double turned = TwoPi - angle;
  return turned == TwoPi ? 0.0 : turned;
}

int PositiveModulo(long long value, int modulus) {
  const long long r = value % modulus;
  return static_cast<int>(r < 0 ? r + modulus : r);
}

int BlockTilesInTable() {
  return BlockTileCount < 0 ? 0 : BlockTileCount > BlockTileCapacity ? BlockTileCapacity : BlockTileCount;
}

// The k-th chest tile is chest k of the floor; a floor has room for ten flags.
void ShowOpenedChests(int count) {
  int chest = 0;
  for (int i = 0; i < count; ++i) {
    BlockTile& t = BlockTileTable[i];
    if (t.type == ClosedChestTile || t.type == OpenChestTile) chest += 1;
    if (t.type == ClosedChestTile && chest <= ChestsPerFloor && CurrentFloor >= 0 &&
        CurrentFloor < ChestFloors &&
        CurrentRecord().ChestFlags()[CurrentFloor * ChestsPerFloor + chest - 1] == 1) {
      t.type = OpenChestTile;
    }
  }
}

void DrawTileInTable(int i) {
  const BlockTile& t = BlockTileTable[i];
  if (t.alpha < 255) SelectBlendMode(1, t.alpha);
  DrawBlockTile(i, t.type, t.x - CameraX, t.y - CameraY);
  ResetBlend();
}

void DrawActorInSlot(int s) {
  const Actor& a = ActorTable[s];
  DrawActor(a.number, a.kind, a.centerX - CameraX, a.centerY - CameraY, a.motion, s);
}

// Indices sorted by layer, stable, so each layer keeps table order: one counting pass
// in place of a scan of the whole table per layer.
struct LayerBuckets {
  std::vector<int> start;  // start[layer - first] .. start[layer - first + 1]
  std::vector<std::uint16_t> order;

  template <typename LayerOf>
  void Fill(int first, int last, int count, LayerOf layerOf) {
    const int layers = last - first + 1;
    start.assign(static_cast<std::size_t>(layers) + 1, 0);
    order.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      const int layer = layerOf(i);
      if (layer >= first && layer <= last) start[layer - first + 1] += 1;
    }
    for (int l = 0; l < layers; ++l) start[l + 1] += start[l];
    std::vector<int>& next = cursor;
    next.assign(start.begin(), start.end() - 1);
    for (int i = 0; i < count; ++i) {
      const int layer = layerOf(i);
      if (layer >= first && layer <= last) order[next[layer - first]++] = static_cast<std::uint16_t>(i);
    }
  }
  template <typename Draw>
  void ForEach(int layerIndex, Draw draw) const {
    for (int k = start[layerIndex]; k < start[layerIndex + 1]; ++k) draw(order[k]);
  }

 private:
  std::vector<int> cursor;
};

// Scratch for one pass of DrawWorldLayers; nothing in them outlives the pass.
LayerBuckets g_tileBuckets;
LayerBuckets g_actorBuckets;

constexpr int CountingPopup = 0;
constexpr int FadingPopup = 23;

bool IsNumberPopup(const Actor& a) {
  return a.kind == ActorKind::Effect && (a.number == CountingPopup || a.number == FadingPopup);
}

// The pop-ups a layer pass came across, in slot order, so the pop-up drawing need not
// read every record of the pool again. It is only trusted while it is whole: the pass
// saw every live slot (no spawn since the high water was counted) and nothing has
// been spawned since the pass. Records that stopped being pop-ups are skipped when drawn.
struct PopupList {
  std::vector<std::uint16_t> slots;
  std::uint32_t spawnsAtPass = 0;
  bool whole = false;
};
PopupList g_popups;

void StartPopupList() {
  g_popups.slots.clear();
  g_popups.spawnsAtPass = ActorSpawnCount;
  g_popups.whole = ActorSpawnCount == ActorSpawnCountAtHighWater;
}

void NotePopup(int s) {
  if (IsNumberPopup(ActorTable[s])) g_popups.slots.push_back(static_cast<std::uint16_t>(s));
}

// The slots to draw pop-ups from: the last pass's list when it can be trusted, else
// the whole pool. The list is used once; the next pop-up drawing needs a new pass.
const std::vector<std::uint16_t>& PopupSlotsToDraw() {
  const bool trusted = g_popups.whole && g_popups.spawnsAtPass == ActorSpawnCount;
  g_popups.whole = false;
  if (trusted) return g_popups.slots;
  g_popups.slots.clear();
  for (int s = 0; s < ActorCapacity && s < ActorTableSize; ++s) NotePopup(s);
  return g_popups.slots;
}

}  // namespace

void ForgetNumberPopupList() {
  g_popups.slots.clear();
  g_popups.whole = false;
}

void DrawWorldLayers(int firstLayer, int lastLayer, void (*afterTiles)(int layer)) {
  if (lastLayer < firstLayer) return;
  const int tiles = BlockTilesInTable();
  ShowOpenedChests(tiles);
  g_tileBuckets.Fill(firstLayer, lastLayer, tiles, [](int i) { return BlockTileTable[i].layer; });
  const int actors = ActorHighWater < ActorTableSize ? ActorHighWater : ActorTableSize;
  StartPopupList();
  g_actorBuckets.Fill(firstLayer, lastLayer, actors, [](int s) {
    const Actor& a = ActorTable[s];
    return a.life > 0 ? a.layer : INT32_MIN;
  });
  for (int s = 0; s < actors; ++s) NotePopup(s);
  for (int layer = firstLayer; layer <= lastLayer; ++layer) {
    const int index = layer - firstLayer;
    g_tileBuckets.ForEach(index, DrawTileInTable);
    if (afterTiles) afterTiles(layer);
    g_actorBuckets.ForEach(index, DrawActorInSlot);
  }
}

void DrawActorsOfLayer(int layer) {
  StartPopupList();
  for (int s = 0; s < ActorHighWater && s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    NotePopup(s);
    if (a.life <= 0 || a.layer != layer) continue;
    DrawActorInSlot(s);
  }
}

void DrawActor(int number, int kind, float screenX, float screenY, int motion, int slot) {
  if (!IsActorSlot(slot)) return;
  const plat::DrawingFor actorsFrame(plat::DrawnFor::ActorFrame);
  Actor& a = ActorTable[slot];
  const int facing = a.facing != 0 ? 1 : 0;

  int animNumber = number;
  int animMotion = motion;
  if (kind == ActorKind::Effect) {
    if (number == BattleStartWipeEffect) {
      if (facing == 0) {
        SetClipRect(0, 0, 640, 720);
      } else {
        SetClipRect(640, 0, 1280, 720);
      }
    }
    // An effect shows row 0 of the image set named by its motion.
    animNumber = motion;
    animMotion = 0;
  }

  const AnimMotion* frames = FindAnimMotion(kind, animNumber, animMotion);
  const int count = AnimFrameCount(kind, animNumber, animMotion);
  if (frames == nullptr || count == 0) {
    // An empty motion neither steps nor draws.
    ResetClipRect();
    return;
  }

  if (a.animFrame >= count || a.animFrame < 0) a.animFrame = 0;
  StepFrame(a.animFrame, a.animTick, (*frames)[a.animFrame].ticks, count);
  if (slot < 4 && kind == ActorKind::Player && a.state == RunningAwayState) {
    StepFrame(a.animFrame, a.animTick, (*frames)[a.animFrame].ticks / 2, count);
  }
  const AnimFrame& f = (*frames)[a.animFrame];

  // The afterimage of double action: plain alpha, before the actor's own tint and blend.
  if (slot == 0 && a.statusCounters[0] > 0) {
    SelectBlendMode(1, 128);
    DrawFrameImage(f, screenX + 30, screenY, 0, facing, a.scale, FacingAngle(facing, a.angle));
    ResetBlend();
  }

  SelectBlendMode(a.blendMode, a.alpha);
  SetDrawTint(a.tintR, a.tintG, a.tintB);

  float bob = 0;
  if (CurrentScene == SceneField && slot == 0) {
    SaveRecord& rec = CurrentRecord();
    if (rec.repelSteps() > 0 && PositiveModulo(FrameCounter, 4) < 2) SelectBlendMode(1, 64);
    if (rec.levitationSteps() > 0) {
      // Reduced before multiplying, so a long run never overflows into a negative index.
      bob = SinTable[PositiveModulo(FrameCounter, 36) * 10] * 10 - 20;
    }
  }

  DrawFrameImage(f, screenX, screenY, bob, facing, a.scale, FacingAngle(facing, a.angle));

  if (number == 28 && slot == FirstEnemySlot && ActorTable[FirstEnemySlot].poweredUp > 0) {
    const float wave = SinTable[PositiveModulo(a.liveFrames, 12) * 30];
    SelectBlendMode(1, static_cast<int>(wave * 128));
    SetDrawTint(255, 128, 128);
    const double pulse = (static_cast<double>(wave) + 1) * 0.1 + a.scale;
    DrawFrameImage(f, screenX, screenY, bob, facing, pulse, TwoPi - a.angle);
  }

  SetDrawTint(255, 255, 255);
  ResetClipRect();
  ResetBlend();
}

void DrawBlockTilesOfLayer(int layer) {
  const int count = BlockTilesInTable();
  ShowOpenedChests(count);
  for (int i = 0; i < count; ++i)
    if (BlockTileTable[i].layer == layer) DrawTileInTable(i);
}

void DrawBlockTile(int tileIndex, int type, float screenX, float screenY) {
  if (tileIndex < 0 || tileIndex >= BlockTileCapacity) return;
  const int count = BlockFrameCount(type);
  if (count == 0) return;
  BlockTile& t = BlockTileTable[tileIndex];
  const auto& frames = BlockAnimTable[type];

  t.animTick += 1;
  if (t.animFrame >= count || t.animFrame < 0) t.animFrame = 0;
  StepFrame(t.animFrame, t.animTick, frames[t.animFrame].ticks, count);

  const BlockAnimFrame& f = frames[t.animFrame];
  const float left = screenX + static_cast<float>(f.offsetX);
  const float top = screenY + static_cast<float>(f.offsetY);
  const int w = frames[0].imageWidth;
  const int h = frames[0].imageHeight;
  if (left + static_cast<float>(w) > -96 && left < 1376 && top + static_cast<float>(h) >= 0 && top <= 720) {
    DrawImage(ToScreenPixel(left), ToScreenPixel(top), f.image, 1);
  }
  ResetBlend();
  SetDrawTint(255, 255, 255);
}

int GetTopDigitIndex(int n) {
  int power = 10000000;
  for (int i = 7; i >= 1; --i, power /= 10) {
    if (n / power != 0) return i;
  }
  return 0;
}

int GetDigit(int n, int position) {
  const int top = GetTopDigitIndex(n);
  if (position > top || position < 0) return 16;
  int remainder = n;
  int power = 10000000;
  for (int k = 7; k >= 0; --k, power /= 10) {
    const int digit = remainder / power;
    remainder -= digit * power;
    if (k == position) return digit;
  }
  return 16;
}

void DrawNumberPopups() {
  const plat::DrawingFor popups(plat::DrawnFor::NumberPopup);
  for (const int s : PopupSlotsToDraw()) {
    const Actor& a = ActorTable[s];
    if (s >= ActorCapacity || !IsNumberPopup(a)) continue;
    if (a.number == FadingPopup) {
      const long long fade = (45LL - a.stateFrame) * 20;
      SelectBlendMode(1, fade > 255 ? 255 : fade < 0 ? 0 : static_cast<int>(fade));
    }
    const int set = a.param3;
    if (set < 0 || set >= static_cast<int>(NumberFontImages.size())) continue;
    const int value = a.param1;
    const int digits = GetTopDigitIndex(value) + 1;
    const int x = ToScreenPixel(a.centerX - CameraX);
    const int y = ToScreenPixel(a.centerY - CameraY) - 15;
    for (int j = 0; j < digits; ++j) {
      const int digit = GetDigit(value, j);
      // Negative values and values past the glyph table have no picture.
      if (digit < 0 || digit >= 16) continue;
      DrawImage(x + 9 * digits - 18 * j, y, NumberFontImages[set][digit], 1);
    }
  }
  ResetBlend();
}
