#pragma once
// What a command, menu item or portal item does while the part of the program it leads to
// is not built yet: it says so in a message box, never silently (the status line may be
// hidden, and a user cannot tell a missing part from a broken one).
#include "framework/base/sstring.h"

// The text that names the part (a plain label, without mnemonic marks) as not built yet:
// "Page Setup" is not built yet in this version of <product>.
SString NotBuiltText(const SString& what);
// Shows that text in an information box over the active window (nothing while the program
// runs quietly).
void ReportNotBuilt(const SString& what);
