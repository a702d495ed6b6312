// Where decoded pictures live. Pictures are kept until the platform is reset and never
// freed one by one, so their pixels are handed out from a few large pieces of memory,
// which the system can back with huge pages: first-touching thousands of small heap
// blocks page by page was most of what start-up cost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// `count` pixel words, uninitialised, valid until ReleaseAllPictureMemory; nullptr when
// the system refuses. Safe to call from several threads at once.
std::uint32_t* TakePictureMemory(std::size_t count);

// Every piece handed out so far goes back at once (platform reset).
void ReleaseAllPictureMemory();

// Picture memory that one decoding thread fills on its own. A picture is decoded whole
// where the lane's free room starts and only the part of it that is kept is then
// claimed, so the rest of the room, already touched, serves the next picture: no decode
// room of its own, nor a copy of it, outlives the picture.
class PictureLane {
 public:
  // Room for `count` words at the lane's free start; nullptr when refused.
  std::uint32_t* Room(std::size_t count);
  // The first `count` words of the last room are kept for good; where they now live.
  std::uint32_t* Claim(std::uint32_t* room, std::size_t count);
  // Memory past the last claim goes back to the system: a step's decoding is over.
  void Trim();
  void Forget();  // the lane's room went back with everything else

 private:
  void GiveBackFrom(char* from, std::size_t page);
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::vector<std::uint32_t> heapRoom_;  // under the address sanitizer only
};

// Each lane ends the loading inside a huge page it has only partly filled, the rest of
// which is memory held for good (about 1 MiB a lane, with the helper thread's own
// heap). Past four lanes the loading to the title hardly got faster, while every
// further lane added over a megabyte to the peak.
constexpr int PictureLaneCount = 4;
// Lane `index` (0 to PictureLaneCount - 1), each used by one thread at a time.
PictureLane& PictureLaneAt(int index);

// Bytes handed out and bytes taken from the system, for tests and measurements.
std::size_t PictureMemoryInUse();
std::size_t PictureMemoryReserved();

}  // namespace plat
