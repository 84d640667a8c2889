#pragma once
// The result record a test position keeps in the text after its game: one entry per engine
// title that was ever run on the position, with its time, its solution depth and whether it
// solved the position. Entries are written as
//   'Alpha-64MB/Host'   12.05s / 10     BEST
//   'Beta-32MB'   >600s
// joined by ",\n" and ended by "\n". A record holds at most kMaxEntries entries; a longer one
// read from a game keeps its first kMaxEntries.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

// One engine's result on one test position.
struct TestResultEntry {
    SString name;           // the engine title (apostrophes replaced by back-quotes)
    std::int32_t time = 0;  // hundredths of a second; an unsolved entry holds the time limit
    std::int16_t depth = 0; // the solution depth, 0 when unknown
    bool unsolved = true;   // a fresh entry is unsolved
};

using TestResultEntries = std::vector<TestResultEntry>;

namespace TestResultRecord {

// The most entries a record holds.
constexpr std::size_t kMaxEntries = 500;
// The tokenizer's codes of the record's symbols.
constexpr std::int32_t kSymbolComma = 101;
constexpr std::int32_t kSymbolUnsolved = 103;
constexpr std::int32_t kSymbolSlash = 104;
constexpr std::int32_t kSymbolBest = 105;
constexpr std::int32_t kSymbolSeconds = 106;

// Hundredths of a second as "12s" or "12.05s" (the fraction only when not zero).
SString FormatHundredths(std::int32_t hundredths);
// The entries of a record text; broken tokens leave an entry at its defaults, entries past
// kMaxEntries are dropped.
TestResultEntries ParseResultRecord(const SString& text);
// The record text of the entries. "BEST" marks the solved entry with the smallest time below
// (testTimeSeconds + 1) × 100 when the record holds more than one entry.
SString FormatResultRecord(const TestResultEntries& entries, std::int32_t testTimeSeconds);
// The index of the entry that earns "BEST", or -1.
int BestEntry(const TestResultEntries& entries, std::int32_t testTimeSeconds);
// A title as the record stores it: every apostrophe becomes a back-quote.
SString MakeEntryName(const SString& title);

// Merges one engine's result into a record: the entry of the same name is replaced in place
// or appended (while the record has room); an unsolved result takes the time limit. Unless
// replaceResults, the old record is parsed first; otherwise it is rebuilt from this entry
// alone. solvedByAny: some entry is solved (with replaceResults: this engine solved).
SString UpdateResultRecord(const SString& record, const TestResultEntry& entry,
                           std::int32_t testTimeSeconds, bool replaceResults, bool& solvedByAny);

// The running summary of a test-suite run: positions run, solved, the sum of the solution
// times (hundredths) and of the solution depths, e.g. "Solved: 12 of 20 = 60.0%. Average = 5s
// / 12.50" in the user's words; empty for no positions.
SString FormatSummary(std::int32_t positions, std::int32_t solved, std::int32_t solvedTimeSum,
                      std::int32_t depthSum);

} // namespace TestResultRecord
