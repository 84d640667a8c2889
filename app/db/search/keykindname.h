#pragma once
// The display name of a key-file kind, as the key lists and their menus show it.
#include "framework/base/sstring.h"

#include <cstdint>

// The catalog text of the key-file kind given as its 64-bit member bit: opening keys (cko),
// themes (ckn), strategy (ck1), tactics (ck2) and endgame keys (ck3); any other value names
// an unknown kind. With strip set, the menu accelerator marks ('&') are removed.
SString GetKeyKindName(std::uint64_t kind, bool strip);
