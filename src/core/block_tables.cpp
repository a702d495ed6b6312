/*
 * Holds the loaded floor's tile and collision tables with their counts, and the camera position;
 * ResetBlockTables sets all of them back to default values.
 */
#include "core/block_tables.h"

std::array<BlockTile, BlockTileCapacity> BlockTileTable;
std::int32_t BlockTileCount = 0;
std::array<BlockCollision, BlockCollisionCapacity> BlockCollisionTable;
std::int32_t BlockCollisionCount = 0;
float CameraX = 0;
float CameraY = 0;

void ResetBlockTables() {
  BlockTileTable.fill(BlockTile{});
  BlockTileCount = 0;
  BlockCollisionTable.fill(BlockCollision{});
  BlockCollisionCount = 0;
  CameraX = 0;
  CameraY = 0;
}
