#pragma once
// Numbers typed into the clock dialogs' edits.
#include <string>

// The leading decimal integer of a text (an optional sign, then digits); 0 when there is none.
// Values beyond the int range are held at its ends.
int LeadingInteger(const std::string& text);
// The leading digits of a text as a number; 0 when it does not start with a digit.
int LeadingDigits(const std::string& text);
