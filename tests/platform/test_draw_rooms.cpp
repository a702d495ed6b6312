// Rooms for the pixels a draw carries: zeroed, apart, reused frame after frame, and what
// a huge frame took beyond what later frames need goes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/draw_rooms.h"

namespace {

constexpr std::size_t Block = plat::RoomArena::BlockWords;

TEST(RoomArena, RoomsAreZeroApartAndReusedAfterAReset) {
  plat::RoomArena arena;
  struct Room {
    std::uint32_t* words;
    std::size_t count;
  };
  // Rooms of a frame's text lines, one that fills most of a block, one larger than any.
  const std::size_t sizes[] = {1, 15, 16, 17, 700 * 30, Block - 100, 3, Block + 5, 640 * 24};
  std::vector<Room> first;
  for (int round = 0; round < 2; ++round) {
    std::vector<Room> rooms;
    for (std::size_t count : sizes) {
      std::uint32_t* words = arena.Take(count);
      ASSERT_NE(words, nullptr);
      EXPECT_TRUE(std::all_of(words, words + count, [](std::uint32_t w) { return w == 0; })) << count;
      std::fill(words, words + count, 0xA5A5A5A5u);  // the next round finds it zero again
      for (const Room& other : rooms)
        EXPECT_TRUE(words + count <= other.words || other.words + other.count <= words) << count;
      rooms.push_back({words, count});
    }
    EXPECT_GE(arena.WordsInUse(), Block * 2);
    if (round == 0) first = rooms;
    arena.Reset();
    EXPECT_EQ(arena.WordsInUse(), 0u);
  }
  // The second frame's rooms lie where the first's did: no new memory.
  EXPECT_EQ(arena.Take(1), first[0].words);
}

TEST(RoomArena, WhatLaterFramesDoNotUseGoesBack) {
  plat::RoomArena arena;
  // A frame of much text: ten blocks' worth of rooms.
  auto hugeFrame = [&arena] {
    for (int i = 0; i < 40; ++i) arena.Take(Block / 4);
    arena.Reset();
  };
  const std::size_t ten = 10 * Block;
  hugeFrame();
  arena.Trim(ten);
  EXPECT_EQ(arena.WordsHeld(), ten);
  hugeFrame();  // in the memory the frame before took
  EXPECT_EQ(arena.WordsHeld(), ten);
  arena.Trim(4 * Block);  // no more than is allowed is kept
  EXPECT_EQ(arena.WordsHeld(), 4 * Block);
  // A light frame keeps only what it used, and a frame without text nothing.
  arena.Take(100);
  arena.Reset();
  arena.Trim(ten);
  EXPECT_EQ(arena.WordsHeld(), Block);
  arena.Reset();
  arena.Trim(ten);
  EXPECT_EQ(arena.WordsHeld(), 0u);
}

}  // namespace
