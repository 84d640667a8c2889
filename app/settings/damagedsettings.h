#pragma once
// The damaged settings files found before the program could tell the user: a settings file is
// read before the feedback manager exists, so its message waits until the program runs.
#include "framework/base/sstring.h"

#include <vector>

// The messages about damaged settings files kept for later; the list is emptied.
std::vector<SString> TakeUntoldSettingsDamage();
