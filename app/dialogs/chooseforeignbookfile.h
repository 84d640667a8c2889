#pragma once
// The open chooser for opening books of other programs: one filter that lists every foreign
// book pattern, then one filter per book family.
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

// Lets the user choose a foreign book over the parent (may be null); true with the chosen path
// in result, false when cancelled or when the chooser failed.
bool ChooseForeignBookFile(plat::HWND parent, SString& result);
