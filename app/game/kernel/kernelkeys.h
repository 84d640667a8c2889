#pragma once
// The key codes a game kernel reads: the key in the low 12 bits (its group in bits 8 to 11)
// and the modifier bits above them, as the window framework's key codes carry them.
#include <cstdint>

namespace KernelKey {

inline constexpr std::int32_t kDigit1 = 257;
inline constexpr std::int32_t kLetterA = 512;
inline constexpr std::int32_t kCursorGroup = 0x400;
inline constexpr std::int32_t kUp = 1025;
inline constexpr std::int32_t kLeft = 1026;
inline constexpr std::int32_t kRight = 1027;
inline constexpr std::int32_t kEscape = 1281;
inline constexpr std::int32_t kBackspace = 1283;
inline constexpr std::int32_t kDelete = 1286;
inline constexpr std::int32_t kKeyMask = 0xFFF;
inline constexpr std::int32_t kGroupMask = 0xF00;

inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kShift = 0x1000;
inline constexpr std::int32_t kCtrl = 0x2000;
inline constexpr std::int32_t kAlt = 0x4000;
inline constexpr std::int32_t kModifierMask = 0x7000;

} // namespace KernelKey
