#pragma once
// The question whether a database's search booster should be brought up to date.
#include "framework/base/sstring.h"

// Answer bits of AskSearchBoosterUpdate.
constexpr int kBoosterUpdateChosen = 1;  // the user chose to build
constexpr int kBoosterUpdateChecked = 2; // the dialog's check box was checked at the end

// Asks under the title whether the booster should be built; bit 0 set when the user chose to
// build, bit 1 set when the check box is checked at the end. The platform's question box has
// no check box: the box keeps the state it was given. Without a user interface the answer
// is the default button: build.
int AskSearchBoosterUpdate(bool initiallyChecked, const SString& title);
