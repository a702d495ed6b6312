// The loaded floor's map tiles and collision rectangles, and the camera. The floor
// loading fills them; the actor pool, the drawing and the collision read them.
#pragma once

#include <array>
#include <cstdint>

struct BlockTile {
  float x = 0, y = 0;
  std::int32_t type = 0;  // 0..255; 105 closed chest, 106 open chest
  std::int32_t alpha = 0;
  std::int32_t layer = 0;
  std::int32_t animTick = 0;
  std::int32_t animFrame = 0;
};

// Rectangle bounds are inclusive on both sides.
struct BlockCollision {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t CollisionId = 0;
};

enum CollisionIdValue : std::int32_t {
  CollisionNone = 0,
  CollisionSolid = 1000,  // walls and barrier boxes
  CollisionChest = 1001,  // solid too
  CollisionLava = 1002,
  CollisionIce = 1003,
  CollisionSwamp = 1004,
  CollisionPit = 1005,
};

constexpr int BlockTileCapacity = 16384;
constexpr int BlockCollisionCapacity = 4096;

extern std::array<BlockTile, BlockTileCapacity> BlockTileTable;
extern std::int32_t BlockTileCount;
extern std::array<BlockCollision, BlockCollisionCapacity> BlockCollisionTable;
extern std::int32_t BlockCollisionCount;

// World position of the top-left corner of the 1280 x 720 view.
extern float CameraX;
extern float CameraY;

void ResetBlockTables();
