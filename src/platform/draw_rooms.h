// Rooms for draws that carry their own pixels (a line of text is composed once and
// blended as one picture). Rooms are handed out one after another from a few large
// blocks kept from frame to frame: a fresh, zeroed heap block for every line cost the
// game's thread more in new pages than the band threads saved it. The blocks are mapped
// from the system, not taken from the heap: a block given back is unmapped and its memory
// is the system's again at once, where the heap would keep it behind blocks still held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

// Gives back words that were mapped from the system.
struct UnmapWords {
  std::size_t bytes = 0;
  void operator()(std::uint32_t* words) const;
};

class RoomArena {
 public:
  // What one block holds; a larger room has a block of its own.
  static constexpr std::size_t BlockWords = std::size_t{1} << 18;
  // How many frames (a second's) the blocks a frame used are kept for. Text that changes
  // from frame to frame needs a block more in one frame than in the next: given back at
  // once, the block would be taken and its pages faulted in afresh frame after frame.
  static constexpr int FramesRemembered = 60;

  // `count` words, zero, valid until the next Reset.
  std::uint32_t* Take(std::size_t count);
  // Every room handed out is free again (under the address sanitizer, unreadable too).
  void Reset();
  // Once a frame, after Reset: blocks that none of the last FramesRemembered frames used
  // go back to the system, as does everything past `keepWords`, so a frame that once drew
  // a huge amount of text does not hold its memory for good.
  void Trim(std::size_t keepWords);

  std::size_t WordsInUse() const { return inUse_; }
  std::size_t WordsHeld() const;

 private:
  struct Block {
    std::unique_ptr<std::uint32_t[], UnmapWords> words;
    std::size_t size = 0;
  };
  // A block of at least `count` words, whole pages of them.
  static Block Map(std::size_t count);
  std::vector<Block> blocks_;
  std::size_t block_ = 0;       // the block rooms are taken from
  std::size_t next_ = 0;        // its first free word
  std::size_t inUse_ = 0;       // words handed out since the last Reset, padding included
  std::size_t blocksUsed_ = 0;  // blocks rooms came from since the last Trim
  // The blocks each of the last frames used, the latest at `frame_`.
  std::array<std::size_t, FramesRemembered> framesBlocks_{};
  std::size_t frame_ = 0;
};

}  // namespace plat
