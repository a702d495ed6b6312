#include "core/input.h"

#include <cstring>

#include "platform/platform.h"

std::array<std::int32_t, 256> KeyCounters{};
std::array<std::int32_t, 16> PadBitCounters{};
std::int32_t ActivePad = -1;
std::array<std::int32_t, 32> PadBindings{};
std::array<std::int32_t, 32> KeyBindings{};
std::array<std::int32_t, LogicalButtonCount> LogicalButtons{};
char KeyNameTable[256][64] = {};

void ResetInputState() {
  KeyCounters.fill(0);
  PadBitCounters.fill(0);
  ActivePad = -1;
  PadBindings.fill(0);
  KeyBindings.fill(0);
  LogicalButtons.fill(0);
  std::memset(KeyNameTable, 0, sizeof KeyNameTable);
}

void ReadKeyboardCounters() {
  std::uint8_t keys[256] = {};
  GetKeyboardSnapshot(keys);
  for (int c = 0; c < 256; ++c) KeyCounters[c] = keys[c] ? KeyCounters[c] + 1 : 0;
}

int MapInputToButtons() {
  std::uint32_t pads[4] = {0, GetPadButtons(1), GetPadButtons(2), GetPadButtons(3)};
  if (ActivePad == -1) {
    for (int p = 1; p <= 3; ++p)
      if (pads[p] != 0) ActivePad = p;
  }
  if (ActivePad >= 1 && ActivePad <= 3) {
    for (int b = 0; b < 14; ++b) PadBitCounters[b] = (pads[ActivePad] >> b) & 1u ? PadBitCounters[b] + 1 : 0;
  }
  const std::array<std::int32_t, 256> keys = KeyCounters;
  const bool padSource = (pads[1] | pads[2] | pads[3]) != 0;
  for (int k = 0; k < LogicalButtonCount; ++k) {
    // A binding that names nothing readable counts as not held, so a stale count can
    // never keep a menu repeating.
    if (padSource) {
      int b = PadBindings[k];
      LogicalButtons[k] = (b >= 0 && b < 16) ? PadBitCounters[b] : 0;
    } else {
      int c = KeyBindings[k];
      LogicalButtons[k] = (c >= 0 && c < 256) ? keys[c] : 0;
    }
  }
  return 1;
}

namespace {
struct KeyName {
  int code;
  const char* name;
};
constexpr KeyName KeyNames[] = {
    {1, "ESC"},     {2, "1"},     {3, "2"},       {4, "3"},       {5, "4"},      {6, "5"},
    {7, "6"},       {8, "7"},     {9, "8"},       {10, "9"},      {11, "0"},     {12, "-"},
    {14, "BS"},     {15, "TAB"},  {16, "Q"},      {17, "W"},      {18, "E"},     {19, "R"},
    {20, "T"},      {21, "Y"},    {22, "U"},      {23, "I"},      {24, "O"},     {25, "P"},
    {26, "["},      {27, "]"},    {28, "Enter"},  {29, "L_CTR"},  {30, "A"},     {31, "S"},
    {32, "D"},      {33, "F"},    {34, "G"},      {35, "H"},      {36, "J"},     {37, "K"},
    {38, "L"},      {39, ";"},    {42, "L_SFT"},  {43, "＼"},     {44, "Z"},     {45, "X"},
    {46, "C"},      {47, "V"},    {48, "B"},      {49, "N"},      {50, "M"},     {51, "."},
    {52, "."},      {53, "/"},    {54, "R_SFT"},  {55, "*"},      {56, "L_ALT"}, {57, "SPACE"},
    {59, "F1"},     {60, "F2"},   {61, "F3"},     {62, "F4"},     {63, "F5"},    {64, "F6"},
    {65, "F7"},     {66, "F8"},   {67, "F9"},     {68, "F10"},    {70, "SCRL"},  {71, "NUM7"},
    {72, "NUM8"},   {73, "NUM9"}, {74, "-"},      {75, "NUM4"},   {76, "NUM5"},  {77, "NUM6"},
    {78, "+"},      {79, "NUM1"}, {80, "NUM2"},   {81, "NUM3"},   {82, "NUM0"},  {83, "."},
    {87, "F11"},    {88, "F12"},  {125, "\\"},    {144, "～"},    {145, "@"},    {146, ":"},
    {157, "R_CTR"}, {181, "/"},   {184, "R_ALT"}, {197, "PAUSE"}, {199, "HOME"}, {200, "↑"},
    {201, "PGUP"},  {203, "←"},   {205, "→"},     {207, "END"},   {208, "↓"},    {209, "PGDN"},
    {210, "INS"},   {211, "DEL"},
};
}  // namespace

void InitKeyNameTable() {
  for (const KeyName& k : KeyNames) {
    std::strncpy(KeyNameTable[k.code], k.name, sizeof KeyNameTable[k.code] - 1);
  }
}

const char* KeyNameOf(int code) { return code >= 0 && code < 256 ? KeyNameTable[code] : ""; }
