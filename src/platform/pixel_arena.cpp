// Picture memory: reserved in large pieces, handed out by bumping a pointer.
#include "platform/pixel_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_PICTURES_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_PICTURES_ON_HEAP 1
#endif
#endif

namespace plat {
namespace {

constexpr std::size_t Alignment = 64;  // pictures decoded side by side share no cache line
constexpr std::size_t HugePage = std::size_t{2} << 20;
// Address space only: a page costs memory when it is first written, so the unused end
// of the last piece costs nothing.
constexpr std::size_t PieceSize = std::size_t{64} << 20;
// What a lane takes from the shared pieces at a time.
constexpr std::size_t LaneStretch = std::size_t{16} << 20;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

struct Piece {
  void* mapping;
  std::size_t mappedSize;
};

struct Arena {
  std::mutex lock;
  std::vector<Piece> pieces;
  char* next = nullptr;
  char* end = nullptr;
  std::size_t inUse = 0;
  std::size_t reserved = 0;
  // Pictures live as long as the program, but the pieces are handed back when it ends,
  // so a leak check at exit sees nothing of ours.
  ~Arena();
};

Arena& PictureArena() {
  static Arena arena;
  return arena;
}

#if defined(VELMORA_PICTURES_ON_HEAP)
// Under the address sanitizer every picture is a heap block of its own, so a read past
// a picture's end is caught rather than landing in its neighbour.
char* TakeFromSystem(Arena& a, std::size_t bytes) {
  void* p = std::malloc(bytes);
  if (!p) return nullptr;
  a.pieces.push_back({p, bytes});
  a.reserved += bytes;
  return static_cast<char*>(p);
}

char* TakeLocked(Arena& a, std::size_t bytes) { return TakeFromSystem(a, bytes); }

void GiveBack(const Piece& piece) { std::free(piece.mapping); }
#else
// A new piece, aligned to huge pages and marked for them; nullptr when refused.
char* TakeFromSystem(Arena& a, std::size_t bytes) {
  const std::size_t size = RoundUp(std::max(bytes, PieceSize), HugePage);
  const std::size_t mapped = size + HugePage;
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  a.pieces.push_back({p, mapped});
  a.reserved += mapped;
  char* start = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(p), HugePage));
  madvise(start, size, MADV_HUGEPAGE);  // a hint: without huge pages it all still works
  a.next = start;
  a.end = start + size;
  return start;
}

char* TakeLocked(Arena& a, std::size_t bytes) {
  if (static_cast<std::size_t>(a.end - a.next) < bytes && !TakeFromSystem(a, bytes)) return nullptr;
  char* p = a.next;
  a.next += bytes;
  return p;
}

void GiveBack(const Piece& piece) { munmap(piece.mapping, piece.mappedSize); }
#endif

Arena::~Arena() {
  for (const Piece& piece : pieces) GiveBack(piece);
}

}  // namespace

std::uint32_t* TakePictureMemory(std::size_t count) {
  if (count == 0) count = 1;  // a distinct, valid pointer even for an empty picture
  if (count > (std::size_t{1} << 40) / sizeof(std::uint32_t)) return nullptr;
  const std::size_t bytes = RoundUp(count * sizeof(std::uint32_t), Alignment);
  Arena& a = PictureArena();
  std::lock_guard guard(a.lock);
  char* p = TakeLocked(a, bytes);
  if (!p) return nullptr;
  a.inUse += bytes;
  return reinterpret_cast<std::uint32_t*>(p);
}

void ReleaseAllPictureMemory() {
  Arena& a = PictureArena();
  std::lock_guard guard(a.lock);
  for (const Piece& piece : a.pieces) GiveBack(piece);
  a.pieces.clear();
  a.next = a.end = nullptr;
  a.inUse = a.reserved = 0;
  for (int i = 0; i < PictureLaneCount; ++i) PictureLaneAt(i).Forget();
}

std::uint32_t* PictureLane::Room(std::size_t count) {
  if (count == 0) count = 1;
  if (count > (std::size_t{1} << 40) / sizeof(std::uint32_t)) return nullptr;
  const std::size_t bytes = RoundUp(count * sizeof(std::uint32_t), Alignment);
#if defined(VELMORA_PICTURES_ON_HEAP)
  (void)bytes;
  heapRoom_.resize(count);
  return heapRoom_.data();
#else
  if (static_cast<std::size_t>(end_ - next_) < bytes) {
    // A new stretch for this lane: big enough for many pictures, so the lanes seldom
    // come back to the shared arena, and the unused end of the old one was never touched
    // past the last room.
    GiveBackFrom(next_, 4096);  // the lane leaves this stretch for good
    const std::size_t stretch = std::max(bytes, LaneStretch);
    auto* start = reinterpret_cast<char*>(TakePictureMemory(stretch / sizeof(std::uint32_t)));
    if (!start) return nullptr;
    Arena& a = PictureArena();
    std::lock_guard guard(a.lock);
    a.inUse -= stretch;  // counted when claimed
    next_ = start;
    end_ = start + stretch;
  }
  return reinterpret_cast<std::uint32_t*>(next_);
#endif
}

std::uint32_t* PictureLane::Claim(std::uint32_t* room, std::size_t count) {
#if defined(VELMORA_PICTURES_ON_HEAP)
  // Exactly as long as the picture, so the sanitizer sees a read past its end.
  std::uint32_t* kept = TakePictureMemory(count);
  if (kept && count) std::memcpy(kept, room, count * sizeof(std::uint32_t));
  return kept;
#else
  const std::size_t bytes = RoundUp(std::max<std::size_t>(count, 1) * sizeof(std::uint32_t), Alignment);
  next_ += bytes;
  Arena& a = PictureArena();
  std::lock_guard guard(a.lock);
  a.inUse += bytes;
  return room;
#endif
}

// Pages past the last claim, touched by the border of a picture that was cut away or
// never touched at all, from the first boundary of `page` on.
void PictureLane::GiveBackFrom(char* from, std::size_t page) {
#if !defined(VELMORA_PICTURES_ON_HEAP)
  auto* start = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(from), page));
  if (start < end_) madvise(start, static_cast<std::size_t>(end_ - start), MADV_DONTNEED);
#else
  (void)from;
  (void)page;
#endif
}

void PictureLane::Trim() {
  // Whole huge pages only: splitting the one the lane goes on filling would leave the
  // rest of it to be touched page by page, which costs more than it gives back.
  GiveBackFrom(next_, HugePage);
  std::vector<std::uint32_t>().swap(heapRoom_);
}

void PictureLane::Forget() {
  next_ = end_ = nullptr;
  std::vector<std::uint32_t>().swap(heapRoom_);
}

PictureLane& PictureLaneAt(int index) {
  static std::array<PictureLane, PictureLaneCount> lanes;
  return lanes[static_cast<std::size_t>(std::clamp(index, 0, PictureLaneCount - 1))];
}

std::size_t PictureMemoryInUse() {
  Arena& a = PictureArena();
  std::lock_guard guard(a.lock);
  return a.inUse;
}

std::size_t PictureMemoryReserved() {
  Arena& a = PictureArena();
  std::lock_guard guard(a.lock);
  return a.reserved;
}

}  // namespace plat
