// The buttons a player starts with and the names the game shows for them, in one place:
// the game reads its defaults and its button screen's labels here, and the demo manual's
// key tables are drawn from the same lines, so the manual cannot name a key that does
// something else.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum LogicalButton : int {
  ButtonUp = 0,
  ButtonDown = 1,
  ButtonLeft = 2,
  ButtonRight = 3,
  ButtonDecide = 4,
  ButtonCancel = 5,
  ButtonShop = 6,
  ButtonMenu = 7,
  ButtonL = 8,
  ButtonR = 9,
  ButtonStart = 10,
  ButtonSelect = 11,
  ButtonSpare1 = 12,
  ButtonSpare2 = 13,
  LogicalButtonCount = 14,
};

// Default bindings, by logical button (entries 14..31 are 0): key codes, and pad bits
// (0 to 3 the stick's directions, 4 + i button i).
constexpr std::array<std::int32_t, 14> DefaultKeyBindings = {200, 208, 203, 205, 44, 45, 46,
                                                             47,  30,  31,  57,  28, 52, 53};
constexpr std::array<std::int32_t, 14> DefaultPadBindings = {3, 0, 1, 2, 5, 6, 7, 4, 10, 11, 12, 13, 8, 9};
constexpr int FirstPadButtonBit = 4;

// The symbols the screens name the first twelve buttons by, as the button screen lists them.
constexpr int RebindableButtons = 12;
constexpr std::array<const char*, RebindableButtons> ButtonLabels = {
    "↑", "↓", "←", "→", "○", "×", "□", "△", "Ｌ", "Ｒ", "START", "SELECT",
};

// The label of each key code the button screen can show.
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

// The label of a key code; "" for a code without one.
constexpr std::string_view KeyNameOfCode(int code) {
  for (const KeyName& k : KeyNames)
    if (k.code == code) return k.name;
  return "";
}

// The key a button starts on, by its label, and the pad button (numbered from 0) it starts
// on; -1 for a button on the stick.
constexpr std::string_view DefaultKeyName(LogicalButton b) { return KeyNameOfCode(DefaultKeyBindings[b]); }
constexpr int DefaultPadButton(LogicalButton b) {
  const int bit = DefaultPadBindings[b];
  return bit >= FirstPadButtonBit ? bit - FirstPadButtonBit : -1;
}
