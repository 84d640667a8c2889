#pragma once
// Window messages registered by name.
#include <cstdint>

namespace plat {

// The first number handed out for a registered message.
constexpr std::uint32_t FirstRegisteredMessage = 0xC000;

// The message number registered under the name (ASCII case does not matter): the same name
// always gives the same number, 0xC000 to 0xFFFF, within the process. 0 for a null or empty
// name, or when every number is taken.
std::uint32_t RegisterWindowMessage(const char* name);

} // namespace plat
