// Typed handles shared by every kind of platform object.
// A handle is positive: bits 0-15 the slot, bits 16-25 a check number that changes each
// time a slot is handed out, bits 26-30 the type. Anything else is invalid.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace plat {

enum class HandleType : int {
  Image = 1,
  Font = 2,
  Sound = 3,
  File = 17,
};

constexpr int HandleSlotBits = 16;
constexpr int HandleCheckMask = 0x3FF;  // 0..1022 used

inline int MakeHandle(HandleType type, int slot, int check) {
  return (static_cast<int>(type) << 26) | ((check & HandleCheckMask) << HandleSlotBits) | slot;
}
inline int HandleTypeOf(int handle) { return handle > 0 ? (handle >> 26) & 0x1F : -1; }
inline int HandleSlotOf(int handle) { return handle & 0xFFFF; }
inline int HandleCheckOf(int handle) { return (handle >> HandleSlotBits) & HandleCheckMask; }

// A fixed-capacity table of records of one handle type. Not thread-safe on its own:
// callers that share a table across threads hold their own lock.
template <typename Record>
class HandleTable {
 public:
  HandleTable(HandleType type, int capacity) : type_(type), capacity_(capacity) {}

  // Returns the new handle, or -1 when the table is full.
  int Create() {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
      if (!entries_[i].used) return Take(i);
    }
    if (static_cast<int>(entries_.size()) >= capacity_) return -1;
    entries_.emplace_back();
    return Take(static_cast<int>(entries_.size()) - 1);
  }

  // The record of a live handle of this table's type, else nullptr.
  Record* Get(int handle) {
    if (handle <= 0 || HandleTypeOf(handle) != static_cast<int>(type_)) return nullptr;
    int slot = HandleSlotOf(handle);
    if (slot >= static_cast<int>(entries_.size())) return nullptr;
    Entry& e = entries_[slot];
    if (!e.used || e.check != HandleCheckOf(handle)) return nullptr;
    return &e.record;
  }

  bool Release(int handle) {
    if (!Get(handle)) return false;
    Entry& e = entries_[HandleSlotOf(handle)];
    e.used = false;
    e.record = Record{};
    return true;
  }

  void Clear() { entries_.clear(); }
  int Capacity() const { return capacity_; }
  int LiveCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.used ? 1 : 0;
    return n;
  }
  template <typename F>
  void ForEach(F&& f) {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i)
      if (entries_[i].used) f(MakeHandle(type_, i, entries_[i].check), entries_[i].record);
  }

 private:
  struct Entry {
    bool used = false;
    int check = 0;
    Record record{};
  };
  int Take(int i) {
    Entry& e = entries_[i];
    e.used = true;
    e.check = (e.check + 1) % 1023;
    e.record = Record{};
    return MakeHandle(type_, i, e.check);
  }
  HandleType type_;
  int capacity_;
  std::vector<Entry> entries_;
};

}  // namespace plat
