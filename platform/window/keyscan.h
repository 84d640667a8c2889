#pragma once
// The keyboard layout's answer to "which key makes this character".
#include <cstdint>

namespace plat {

// The virtual-key code (low byte) and shift state (high byte: 1 shift, 2 Ctrl, 4 Alt) of the
// key that types the character on the keyboard layout (a US layout here); 0xFFFF when no key
// types it.
std::uint16_t VkKeyScanA(char character);

} // namespace plat
