// Rooms for the pixels a draw carries: zeroed, apart, reused frame after frame, kept
// while the last second's frames need them, and what a huge frame took beyond that goes
// back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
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

// A frame of text whose rooms come to `quarters` quarter blocks, shown.
void ShowFrame(plat::RoomArena& arena, int quarters, std::size_t keepWords) {
  for (int i = 0; i < quarters; ++i) arena.Take(Block / 4);
  arena.Reset();
  arena.Trim(keepWords);
}

TEST(RoomArena, FramesWhoseTextCrossesABlockBoundaryKeepTheirBlocks) {
  plat::RoomArena arena;
  // Text that changes from frame to frame: some frames need a second or a third block,
  // others fit in one. A block given back after a light frame would be taken, and its
  // pages faulted in afresh, by the next heavy one.
  constexpr int quarters[] = {5, 4, 5, 3, 6, 4, 4, 9, 2, 5, 1, 4, 5, 0, 6};
  constexpr int rounds = 3;  // all within a second
  static_assert(std::size(quarters) * rounds < plat::RoomArena::FramesRemembered);
  std::size_t most = 0;
  for (int round = 0; round < rounds; ++round)
    for (int q : quarters) {
      most = std::max<std::size_t>(most, (q + 3) / 4);
      ShowFrame(arena, q, 8 * Block);
      EXPECT_EQ(arena.WordsHeld(), most * Block) << "round " << round << ", " << q << " quarters";
    }
}

TEST(RoomArena, WhatLaterFramesDoNotUseGoesBack) {
  plat::RoomArena arena;
  const std::size_t ten = 10 * Block;
  // A frame of much text: ten blocks' worth of rooms.
  ShowFrame(arena, 40, ten);
  EXPECT_EQ(arena.WordsHeld(), ten);
  ShowFrame(arena, 40, ten);  // in the memory the frame before took
  EXPECT_EQ(arena.WordsHeld(), ten);
  ShowFrame(arena, 40, 4 * Block);  // no more than is allowed is kept, at once
  EXPECT_EQ(arena.WordsHeld(), 4 * Block);
  // Light frames keep what the heaviest of the last second used, then only their own.
  ShowFrame(arena, 40, ten);
  for (int frame = 1; frame < plat::RoomArena::FramesRemembered; ++frame) {
    ShowFrame(arena, 1, ten);
    ASSERT_EQ(arena.WordsHeld(), ten) << frame;
  }
  ShowFrame(arena, 1, ten);
  EXPECT_EQ(arena.WordsHeld(), Block);
  // Frames without text for as long: nothing.
  for (int frame = 0; frame < plat::RoomArena::FramesRemembered; ++frame) ShowFrame(arena, 0, ten);
  EXPECT_EQ(arena.WordsHeld(), 0u);
}

// The memory of this process in use now (resident), in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// What a frame of huge text took past what is kept is the system's again as soon as the
// frame is shown, not a second later, even when the program has asked for more memory
// since (here a small block taken after the burst, as the next frame's work would).
TEST(RoomArena, MemoryPastWhatIsKeptIsGivenBackAtOnce) {
  constexpr int burstBlocks = 64;
  constexpr std::size_t kept = 8 * Block;
  plat::RoomArena arena;
  std::vector<std::unique_ptr<char[]>> laterWork;
  for (int burst = 0; burst < 2; ++burst) {
    SCOPED_TRACE(burst == 0 ? "the first burst" : "a burst after a second of light frames");
    for (int frame = 0; frame < plat::RoomArena::FramesRemembered; ++frame) ShowFrame(arena, 1, kept);
    ASSERT_EQ(arena.WordsHeld(), Block);
    const std::size_t before = ResidentBytes();
    for (int i = 0; i < burstBlocks * 4; ++i) arena.Take(Block / 4);
    const std::size_t grown = ResidentBytes() - before;
    // The measure sees the burst: its rooms are all in memory.
    ASSERT_GE(grown, burstBlocks * Block * sizeof(std::uint32_t) * 9 / 10);
    laterWork.push_back(std::make_unique<char[]>(4096));
    laterWork.back()[0] = 1;
    arena.Reset();
    arena.Trim(kept);
    ASSERT_EQ(arena.WordsHeld(), kept);
    // An eighth of the burst is kept for the frames to come; what is held beyond that
    // (a sanitizer's own bookkeeping of the memory) stays well below the rest.
    const std::size_t after = ResidentBytes();
    const std::size_t held = after > before ? after - before : 0;
    EXPECT_LT(held, grown / 3) << "grown by " << (grown >> 20) << " MiB, " << (held >> 20)
                               << " MiB still held";
  }
}

}  // namespace
