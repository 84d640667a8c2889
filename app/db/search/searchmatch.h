#pragma once
// The match value of the searches.

// The match value that means "no match" in a search.
constexpr int kNoMatch = 0x1fffffff;
