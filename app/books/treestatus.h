#pragma once
// The codes every operation of a position tree's files answers, and the plain text of an open
// error shown to the user.
#include <cstdint>

namespace TreeStatus {

constexpr int kOk = 0;            // success
constexpr int kNotApplicable = 1; // trie too deep, other variant, position not stored
constexpr int kCreated = 3;       // open state of a file that was just created
constexpr int kNoMemory = 6;      // no memory for a buffer, or a file object cannot be made
constexpr int kInsertFailed = 7;  // a step of an insertion failed
constexpr int kWriteFailed = 12;  // a write failed
constexpr int kReadFailed = 13;   // a read failed (no page is current afterwards)
constexpr int kBelowBase = 14;    // a node below the base node
constexpr int kPageFull = 15;     // a page is full, or a visit bit index is above 127
constexpr int kBeyondEnd = 16;    // a page or node number beyond the end, or a damaged page
constexpr int kDamaged = 17;      // a file's header or sizes are not those of a book file
constexpr int kMissing = 10;      // a file that should exist is missing
constexpr int kCannotOpen = 11;   // a file cannot be opened or created

// The message for a book that cannot be used because of the open error code.
const char* DescribeOpenError(int code);

} // namespace TreeStatus
