// Fuzz target of the test-position result records: the input is the text after a game, read
// into entries, written back, and merged with one more engine's result.
#include "app/autoplay/testresultrecord.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SString record(text.c_str());
    const TestResultEntries entries = TestResultRecord::ParseResultRecord(record);
    if (entries.size() > TestResultRecord::kMaxEntries)
        __builtin_trap();
    TestResultRecord::FormatResultRecord(entries, 600);
    bool solvedByAny = false;
    TestResultEntry entry;
    entry.name = SString("Fuzz-16MB");
    entry.time = 1205;
    entry.depth = 9;
    entry.unsolved = false;
    TestResultRecord::UpdateResultRecord(record, entry, 600, false, solvedByAny);
    return 0;
}
