// Constants and small pure helpers of the data archive format, shared by the reader
// in the game and by the tool that builds archives. Header-only so the tool needs no
// part of the game to agree with it byte for byte.
//
// The scrambling is obfuscation, not protection: anyone with the program can read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kwbformat {

inline constexpr std::uint8_t MagicByte0 = 0x44;  // 'D'
inline constexpr std::uint8_t MagicByte1 = 0x58;  // 'X'
inline constexpr int OldestVersion = 1;
inline constexpr int NewestVersion = 5;

inline constexpr int HeaderSizeBeforeCodePage = 24;  // versions 1 to 3
inline constexpr int HeaderSizeWithCodePage = 28;    // versions 4 and 5
inline constexpr int FileEntrySizeV1 = 40;           // version 1 has no stored-size field
inline constexpr int FileEntrySize = 44;
inline constexpr int DirRecordSize = 16;
inline constexpr std::uint32_t DirectoryAttribute = 0x10;
inline constexpr std::uint32_t PlainFileAttribute = 0x20;
inline constexpr std::uint32_t StoredPlain = 0xFFFFFFFFu;
inline constexpr std::uint32_t NoParent = 0xFFFFFFFFu;
inline constexpr int CompressedHeaderSize = 9;
inline constexpr int KeySize = 12;
inline constexpr int MaxKeyChars = 12;

// The key's fill when no key string is set, and the byte of the fallback key that is
// tried when the magic does not come out right.
inline constexpr std::uint8_t NoKeyFill = 0xC5;
inline constexpr std::uint8_t FallbackKeyByte = 0x6B;

using WorkingKey = std::array<std::uint8_t, KeySize>;

constexpr int HeaderSize(int version) {
  return version >= 4 ? HeaderSizeWithCodePage : HeaderSizeBeforeCodePage;
}
constexpr int FileEntrySizeFor(int version) { return version == 1 ? FileEntrySizeV1 : FileEntrySize; }

constexpr std::uint8_t RotateLeft(std::uint8_t b, int n) {
  return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}
constexpr std::uint8_t RotateRight(std::uint8_t b, int n) {
  return static_cast<std::uint8_t>((b >> n) | (b << (8 - n)));
}
constexpr std::uint8_t Not(std::uint8_t b) { return static_cast<std::uint8_t>(~b); }

// Each byte of the working key passes through a transform of its own position.
constexpr std::uint8_t TransformKeyByte(int position, std::uint8_t b) {
  switch (position) {
    case 0: return static_cast<std::uint8_t>(RotateLeft(Not(b), 1) ^ 0x3A);
    case 1: return static_cast<std::uint8_t>(RotateLeft(b, 3) ^ 0xB4);
    case 2: return RotateRight(Not(static_cast<std::uint8_t>(b ^ 0x5F)), 2);
    case 3: return static_cast<std::uint8_t>(RotateRight(b, 5) ^ 0x21);
    case 4: return static_cast<std::uint8_t>(Not(b) ^ 0x9C);
    case 5: return static_cast<std::uint8_t>(Not(RotateLeft(b, 6)) ^ 0x47);
    case 6: return RotateLeft(static_cast<std::uint8_t>(b ^ 0xE2), 2);
    case 7: return static_cast<std::uint8_t>(RotateRight(Not(b), 3) ^ 0x18);
    case 8: return Not(static_cast<std::uint8_t>(RotateLeft(b, 4) ^ 0x7D));
    case 9: return static_cast<std::uint8_t>(RotateRight(b, 1) ^ 0xC3);
    case 10: return static_cast<std::uint8_t>(RotateLeft(Not(b), 5) ^ 0x66);
    case 11: return Not(RotateRight(static_cast<std::uint8_t>(b ^ 0x0F), 7));
    default: return b;
  }
}

// hasKey false, or an empty key string, gives the no-key working key.
constexpr WorkingKey DeriveArchiveKey(bool hasKey, std::string_view keyString) {
  WorkingKey key{};
  if (hasKey && !keyString.empty()) {
    if (keyString.size() > static_cast<std::size_t>(MaxKeyChars))
      keyString = keyString.substr(0, MaxKeyChars);
    for (int i = 0; i < KeySize; ++i)
      key[i] = static_cast<std::uint8_t>(keyString[static_cast<std::size_t>(i) % keyString.size()]);
  } else {
    key.fill(NoKeyFill);
  }
  for (int i = 0; i < KeySize; ++i) key[i] = TransformKeyByte(i, key[i]);
  return key;
}

constexpr WorkingKey FallbackArchiveKey() {
  WorkingKey key{};
  key.fill(FallbackKeyByte);
  return key;
}

// Exclusive-or with the key starting at keyPosition; the same call scrambles and unscrambles.
// Works through 24 bytes (two turns of the key) as three 64-bit words at a time.
inline void ScrambleBytes(std::uint8_t* data, std::size_t count, std::uint64_t keyPosition,
                          const WorkingKey& key) {
  std::size_t k = static_cast<std::size_t>(keyPosition % KeySize);
  std::size_t i = 0;
  if (count >= 48) {
    std::uint8_t pattern[24];
    for (std::size_t j = 0; j < 24; ++j) pattern[j] = key[(k + j) % KeySize];
    std::uint64_t w[3];
    std::memcpy(w, pattern, sizeof w);
    for (; i + 24 <= count; i += 24) {
      std::uint64_t d[3];
      std::memcpy(d, data + i, sizeof d);
      d[0] ^= w[0];
      d[1] ^= w[1];
      d[2] ^= w[2];
      std::memcpy(data + i, d, sizeof d);
    }
  }
  for (; i < count; ++i) {
    data[i] ^= key[(k + i) % KeySize];
  }
}

// Which bytes start a double-byte character in names.
enum class LeadByteRule { ShiftJis, AnyHigh };

constexpr LeadByteRule LeadByteRuleForCodePage(std::uint32_t codePage) {
  switch (codePage) {
    case 936:
    case 949:
    case 950: return LeadByteRule::AnyHigh;
    default: return LeadByteRule::ShiftJis;  // 932 and "none"
  }
}

constexpr bool IsLeadByte(std::uint8_t b, LeadByteRule rule) {
  if (rule == LeadByteRule::AnyHigh) return b >= 0x80;
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The key of one path component: single-byte a-z upper-cased, double-byte characters
// kept as pairs, then 1 to 4 NULs up to a multiple of 4. A name longer than the buffer
// is refused (length 0 units).
inline constexpr int MaxNameKeyBytes = 1024;
struct NameKey {
  std::uint16_t units = 0;   // L: length in 4-byte units
  std::uint16_t parity = 0;  // wrapping sum of the key bytes
  std::array<std::uint8_t, MaxNameKeyBytes> bytes{};
  int length = 0;  // bytes of the name before the padding
};

inline bool MakeArchiveNameKey(std::string_view component, LeadByteRule rule, NameKey& out) {
  out = NameKey{};
  int n = 0;
  std::uint16_t parity = 0;
  for (std::size_t i = 0; i < component.size(); ++i) {
    std::uint8_t b = static_cast<std::uint8_t>(component[i]);
    if (b == 0 || b == '\\' || b == '/') break;
    if (IsLeadByte(b, rule) && i + 1 < component.size() && component[i + 1] != 0) {
      if (n + 2 + 4 > MaxNameKeyBytes) return false;
      std::uint8_t t = static_cast<std::uint8_t>(component[i + 1]);
      out.bytes[n++] = b;
      out.bytes[n++] = t;
      parity = static_cast<std::uint16_t>(parity + b + t);
      ++i;
      continue;
    }
    if (b >= 'a' && b <= 'z') b = static_cast<std::uint8_t>(b - 'a' + 'A');
    if (n + 1 + 4 > MaxNameKeyBytes) return false;
    out.bytes[n++] = b;
    parity = static_cast<std::uint16_t>(parity + b);
  }
  out.length = n;
  out.units = static_cast<std::uint16_t>((n + 4) / 4);
  out.parity = parity;
  return true;
}

// ---- little-endian fields ----
inline std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void WriteU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void WriteU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace kwbformat
