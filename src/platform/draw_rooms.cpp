#include "platform/draw_rooms.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_POISON_ROOMS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_POISON_ROOMS 1
#endif
#endif

#if defined(VELMORA_POISON_ROOMS)
#include <sanitizer/asan_interface.h>
#endif

namespace plat {
namespace {

// Rooms start on a cache line of their own, so no two rooms share one.
constexpr std::size_t AlignWords = 16;

// Under the address sanitizer a room that is free is unreadable, so a band that drew a
// room after it went back is reported as surely as if it had been freed.
void Poison([[maybe_unused]] const std::uint32_t* words, [[maybe_unused]] std::size_t count) {
#if defined(VELMORA_POISON_ROOMS)
  ASAN_POISON_MEMORY_REGION(words, count * sizeof(std::uint32_t));
#endif
}

void Unpoison([[maybe_unused]] const std::uint32_t* words, [[maybe_unused]] std::size_t count) {
#if defined(VELMORA_POISON_ROOMS)
  ASAN_UNPOISON_MEMORY_REGION(words, count * sizeof(std::uint32_t));
#endif
}

}  // namespace

RoomArena::Block RoomArena::Map(std::size_t count) {
  static const std::size_t pageWords =
      static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / sizeof(std::uint32_t);
  Block block;
  block.size = (count + pageWords - 1) / pageWords * pageWords;
  const std::size_t bytes = block.size * sizeof(std::uint32_t);
  void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  block.words =
      std::unique_ptr<std::uint32_t[], UnmapWords>(static_cast<std::uint32_t*>(mapped), UnmapWords{bytes});
  return block;
}

void UnmapWords::operator()(std::uint32_t* words) const {
  // The sanitizer's marks go with the memory: whatever is mapped here next starts readable.
  Unpoison(words, bytes / sizeof(std::uint32_t));
  ::munmap(words, bytes);
}

std::uint32_t* RoomArena::Take(std::size_t count) {
  const std::size_t padded =
      std::max<std::size_t>((count + AlignWords - 1) / AlignWords * AlignWords, AlignWords);
  while (block_ < blocks_.size() && blocks_[block_].size - next_ < padded) {
    inUse_ += blocks_[block_].size - next_;
    ++block_;
    next_ = 0;
  }
  if (block_ == blocks_.size()) {
    Block fresh = Map(std::max(padded, BlockWords));
    Poison(fresh.words.get(), fresh.size);
    blocks_.push_back(std::move(fresh));
  }
  std::uint32_t* room = blocks_[block_].words.get() + next_;
  next_ += padded;
  inUse_ += padded;
  blocksUsed_ = std::max(blocksUsed_, block_ + 1);
  Unpoison(room, count);
  std::memset(room, 0, count * sizeof(std::uint32_t));
  return room;
}

void RoomArena::Reset() {
  for (std::size_t i = 0; i < blocks_.size() && i <= block_; ++i)
    Poison(blocks_[i].words.get(), blocks_[i].size);
  block_ = 0;
  next_ = 0;
  inUse_ = 0;
}

void RoomArena::Trim(std::size_t keepWords) {
  frame_ = (frame_ + 1) % framesBlocks_.size();
  framesBlocks_[frame_] = blocksUsed_;
  blocksUsed_ = 0;
  const std::size_t wanted = *std::max_element(framesBlocks_.begin(), framesBlocks_.end());
  std::size_t kept = 0, held = 0;
  while (kept < wanted && kept < blocks_.size() && held + blocks_[kept].size <= keepWords)
    held += blocks_[kept++].size;
  // Only blocks past those in use now may go.
  blocks_.resize(std::max(kept, inUse_ > 0 ? block_ + 1 : std::size_t{0}));
}

std::size_t RoomArena::WordsHeld() const {
  std::size_t held = 0;
  for (const Block& b : blocks_) held += b.size;
  return held;
}

}  // namespace plat
