#pragma once
// The question whether a database's search booster should be brought up to date.
#include "framework/base/sstring.h"

#include <functional>

// Answer bits of AskSearchBoosterUpdate.
constexpr int kBoosterUpdateChosen = 1;  // the user chose to build
constexpr int kBoosterUpdateChecked = 2; // the dialog's check box was checked at the end

// Answers the booster question (initially checked, title) with the bits above.
using SearchBoosterAnswerer = std::function<int(bool initiallyChecked, const SString& title)>;

// Asks under the title whether the booster should be built; bit 0 set when the user chose to
// build, bit 1 set when the check box is checked at the end. The installed answerer (the
// program's dialog) answers; without one the platform's question box asks, which has no check
// box: the box keeps the state it was given. Without a user interface the answer is the
// default button: build.
int AskSearchBoosterUpdate(bool initiallyChecked, const SString& title);
// Installs the answerer of the question (an empty one restores the question box).
void SetSearchBoosterAnswerer(SearchBoosterAnswerer answerer);
