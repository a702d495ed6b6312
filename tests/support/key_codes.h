// Key codes the tests hold through the real input path, with what the default bindings
// make of them.
#pragma once

namespace testkeys {

constexpr int KeyEsc = 1;
constexpr int KeyEnter = 28;  // select
constexpr int KeyA = 30;      // L
constexpr int KeyS = 31;      // R
constexpr int KeyZ = 44;      // decide
constexpr int KeyX = 45;      // cancel
constexpr int KeyC = 46;      // shop; hands the battle menu on
constexpr int KeyV = 47;      // camp menu
constexpr int KeySpace = 57;  // start
constexpr int KeyUp = 200;
constexpr int KeyLeft = 203;
constexpr int KeyRight = 205;
constexpr int KeyDown = 208;

}  // namespace testkeys
