// The plug-in's side of the host records: the options table byte for byte, taking the host's
// option values, the reply, current-move and depth records a task fills, and the report calls.
#include "mateplugin/mateplugin.h"
#include "mateplugin/tests/matetesthelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace matetest {
namespace {

using mate::GetI16;
using mate::GetU32;
using mate::MatePlugin;

// A handle table of the test's own: ids count from 1.
std::vector<void*> handles;
// The id is the table's size after the push, so the first address gets 1 and 0 names no entry.
// Slots are not reused, which lets a test predict ids from the order of registration alone.
std::uint32_t RegisterHandle(void* address) {
    handles.push_back(address);
    return static_cast<std::uint32_t>(handles.size());
}
// The range is tested before the subtraction: id 0 would otherwise wrap round to a huge index. A
// released id is still in range and gives null, as an unknown one does.
void* LookupHandle(std::uint32_t id) {
    return id >= 1 && id <= handles.size() ? handles[id - 1] : nullptr;
}
// The slot is emptied, not erased. Erasing it would move the later addresses down by one and make
// their ids name the wrong records.
void ReleaseHandle(std::uint32_t id) {
    if (id >= 1 && id <= handles.size()) {
        handles[id - 1] = nullptr;
    }
}

// Every report call: code, thread id, engine id, record, and the record's i16 at 20 then.
struct ReportCall {
    std::int32_t code;
    std::uint32_t thread;
    std::uint32_t engine;
    // The address is kept only to tell which record was reported. Its contents go on changing as
    // the task runs.
    void* record;
    // Copied during the call, because a task fills the same record again for later reports. Read
    // afterwards through the pointer, the depths 2, 62 and 64 of one task would all appear as 64.
    int wordAt20;
};
std::vector<ReportCall> reports;
// Reads two bytes at offset 20 whatever the code, so a reported record must be at least 22 bytes
// long. In the reply record these are the low half of a 32-bit word.
void RecordReport(std::int32_t code, std::uint32_t thread, std::uint32_t engine,
                  std::uint8_t* record) {
    reports.push_back({code, thread, engine, record, GetI16(record, 20)});
}

// Lays each word out in little-endian order, lowest byte first: 0x1234 becomes 34 12 00 00. The
// expected table is so built byte by byte and does not depend on the byte order of the machine.
std::vector<std::uint8_t> Bytes(std::initializer_list<std::uint32_t> words) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : words) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
        }
    }
    return bytes;
}

// The user's language for the option names, restored afterwards.
class LanguageScope {
public:
    // LC_ALL overrides LANG and the other LC_ variables, so setting it alone decides the language.
    // The old value is copied into a string first, since setenv may make the pointer from getenv
    // invalid.
    explicit LanguageScope(const char* language) {
        if (const char* old = std::getenv("LC_ALL")) {
            previous = old;
            hadPrevious = true;
        }
        ::setenv("LC_ALL", language, 1);
    }
    // Declared before the plug-in in a test, the scope is destroyed after it, so the language
    // holds for the plug-in's whole life.
    ~LanguageScope() {
        if (hadPrevious) {
            ::setenv("LC_ALL", previous.c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }

private:
    std::string previous;
    // Tells an unset variable from one set to the empty string, which must be restored as empty
    // and not removed.
    bool hadPrevious = false;
};

class MatePluginRecords : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, but the handle and report tables are globals.
    // Without clearing them, ids would carry on from the test before and the ids 1 to 5 in the
    // expected options table would be wrong.
    void SetUp() override {
        handles.clear();
        reports.clear();
        mate::PutU32(reply.data(), 8, 0x1234);  // engine id
        mate::PutU32(reply.data(), 12, 0x55);   // loader argument
        mate::PutU32(reply.data(), 16, 0xBEEF); // host thread id
        // The two smaller records hold the engine id and thread id at the same offsets as the
        // reply record, so a report gives the same ids whichever record it carries.
        for (auto* record : {currentMove.data(), depth.data()}) {
            mate::PutU32(record, 8, 0x1234);
            mate::PutU32(record, 16, 0xBEEF);
        }
        // A filler that is not zero makes each byte Initialise writes visible, even where it
        // writes zeros.
        status.fill(0xAA);
    }

    std::unique_ptr<MatePlugin> MakePlugin() {
        return std::make_unique<MatePlugin>(
            mate::HostCalls{&RecordReport, &RegisterHandle, &LookupHandle, &ReleaseHandle});
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so a test goes on
    // after a failed initialisation.
    void Initialise(MatePlugin& plugin) {
        ASSERT_EQ(
            plugin.Initialise(reply.data(), currentMove.data(), depth.data(), 7, status.data()), 0);
    }
    // Finds the name through its id in the table: entry 3 has its id at 28 + 120 + 16 = 164. The
    // test must set tableAddress first, and the id must be a live one, since a string cannot be
    // built from the null a missing handle gives.
    std::string Name(int entry) const {
        const auto* table = static_cast<const std::uint8_t*>(tableAddress);
        const std::uint32_t id = GetU32(table, 28 + 40 * entry + 16);
        return static_cast<const char*>(LookupHandle(id));
    }

    // RunTask writes to the addresses given to Initialise, so these buffers must keep their size
    // and place as long as the plug-in is in use. The current-move record ends with a four-byte
    // move at 24, the depth record with two 16-bit words at 20 and 22.
    std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(mate::kReplyRecordSize, 0);
    std::vector<std::uint8_t> currentMove = std::vector<std::uint8_t>(28, 0);
    std::vector<std::uint8_t> depth = std::vector<std::uint8_t>(24, 0);
    std::array<std::uint8_t, 32> status{};
    const void* tableAddress = nullptr;
};

// Read before Initialise, so the names are the built-in ones and the header words copied from the
// reply record are still 0. The ids also fix the order of registration: the entries first as 1,
// then the four names as 2 to 5.
TEST_F(MatePluginRecords, OptionsTableGoldenBytesWithTheBuiltInNames) {
    auto plugin = MakePlugin();
    const std::uint8_t* table = plugin->OptionsTable();
    tableAddress = table;
    // Header: size, 0, the reply header words (none yet), entry count, first entry's id.
    // Entries: size, changed, type, name length, name id, value size, default, value, min, max.
    const std::vector<std::uint8_t> golden = Bytes({
        28, 0, 0, 0,  0, 4, 1,          //
        40, 0, 1, 16, 2, 4, 0, 0, 0, 1, // "Heuristic search"
        40, 0, 2, 12, 3, 4, 2, 2, 0, 8, // "King squares"
        40, 0, 2, 17, 4, 4, 2, 2, 0, 9, // "Mate threat depth"
        40, 0, 1, 17, 5, 4, 0, 0, 0, 1, // "Threat with check"
    });
    // Seven header words and four entries of ten words make 47 words, or 188 bytes. The vectors
    // are equal only if kOptionTableSize is 188 too.
    EXPECT_EQ(std::vector<std::uint8_t>(table, table + mate::kOptionTableSize), golden);
    EXPECT_EQ(LookupHandle(1), table + 28);
    EXPECT_EQ(Name(0), "Heuristic search");
    EXPECT_EQ(Name(1), "King squares");
    EXPECT_EQ(Name(2), "Mate threat depth");
    EXPECT_EQ(Name(3), "Threat with check");
}

struct NameCase {
    const char* name;
    const char* language;
    const char* names[4];
    // Lengths in characters without the closing zero: "King squares" is 12.
    std::uint32_t lengths[4];
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside that of MatePluginRecords.
class MatePluginNames : public MatePluginRecords, public ::testing::WithParamInterface<NameCase> {};

TEST_P(MatePluginNames, InitialisationLoadsTheNamesOfTheUsersLanguage) {
    // The language must be set before Initialise, which is when the names are loaded.
    const LanguageScope language(GetParam().language);
    auto plugin = MakePlugin();
    Initialise(*plugin);
    const std::uint8_t* table = plugin->OptionsTable();
    tableAddress = table;
    for (int entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(Name(entry), GetParam().names[entry]);
        EXPECT_EQ(GetU32(table, 28 + 40 * entry + 12), GetParam().lengths[entry]);
    }
    // The header carries the reply record's words at 8, 12 and 16.
    EXPECT_EQ(GetU32(table, 8), 0x1234u);
    EXPECT_EQ(GetU32(table, 12), 0x55u);
    EXPECT_EQ(GetU32(table, 16), 0xBEEFu);
    // Initialise clears the two words at 20 and 24. The bytes on either side, 19 and 28, must
    // still hold the filler, which shows that the write covers 20 to 27 and does not spill over.
    EXPECT_EQ(GetU32(status.data(), 20), 0u);
    EXPECT_EQ(GetU32(status.data(), 24), 0u);
    EXPECT_EQ(status[19], 0xAA);
    EXPECT_EQ(status[28], 0xAA);
}

// The English names differ from the built-in ones in the last two entries ("Threat depth" for
// "Mate threat depth"), so even the English case fails if Initialise leaves the built-in names in
// place.
const NameCase kNameCases[] = {
    {"English",
     "C",
     {"Heuristic search", "King squares", "Threat depth", "Threats with check"},
     {16, 12, 12, 18}},
    {"German",
     "de_DE.UTF-8",
     {"Heuristische Suche", "Fluchtfelder", "Drohtiefe", "Drohung mit Schach"},
     {18, 12, 9, 18}},
};

// The case's name becomes part of the test's name, where googletest takes only letters, digits and
// underscores. The name fields of the case tables here keep to that and must be unique within a
// table.
INSTANTIATE_TEST_SUITE_P(Languages, MatePluginNames, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatePluginRecords, ASecondInitialisationIsRefusedAndShutdownAllowsAnother) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    EXPECT_EQ(plugin->IsInitialised(), 1);
    // The refusal is the answer 1, given here with a null status record. Shutdown must come in
    // between before Initialise answers 0 again.
    EXPECT_EQ(plugin->Initialise(reply.data(), currentMove.data(), depth.data(), 0, nullptr), 1);
    EXPECT_EQ(plugin->Shutdown(), 0);
    EXPECT_EQ(plugin->IsInitialised(), 0);
    Initialise(*plugin);
}

// A host table of the same layout: its entries behind the id 1 of the test's handle table.
struct HostTable {
    std::vector<std::uint8_t> header = std::vector<std::uint8_t>(28, 0);
    // Room for four entries of 40 bytes, so the constructor must be given at most four pairs.
    std::vector<std::uint8_t> entries = std::vector<std::uint8_t>(4 * 40, 0);

    explicit HostTable(const std::vector<std::pair<std::uint32_t, std::int32_t>>& typeAndValue) {
        mate::PutU32(header.data(), 0, 28);
        mate::PutU32(header.data(), 20, static_cast<std::uint32_t>(typeAndValue.size()));
        // The id is the next one in the shared handle table, after those the plug-in has
        // registered. It leads to this object's own entries, so the object must live until
        // TakeOptions returns, and a copy would still point to the original's entries.
        mate::PutU32(header.data(), 24, RegisterHandle(entries.data()));
        int entry = 0;
        for (const auto& [type, value] : typeAndValue) {
            mate::PutU32(entries.data(), 40 * entry, 40);
            // Every host entry is marked as changed, even one holding its default. The plug-in's
            // own changed words can therefore not be copies of these.
            mate::PutU32(entries.data(), 40 * entry + 4, 1);
            mate::PutU32(entries.data(), 40 * entry + 8, type);
            // A negative value is stored as its two's complement, -3 as 0xFFFFFFFD, and is read
            // back through a cast to a signed word.
            mate::PutU32(entries.data(), 40 * entry + 28, static_cast<std::uint32_t>(value));
            ++entry;
        }
    }
};

struct OptionCase {
    const char* name;
    std::vector<std::pair<std::uint32_t, std::int32_t>> host;
    // Values and changed words of the four entries afterwards.
    std::int32_t values[4];
    std::uint32_t changed[4];
};

std::ostream& operator<<(std::ostream& out, const OptionCase& c) {
    return out << c.name;
}

class MatePluginOptions : public MatePluginRecords,
                          public ::testing::WithParamInterface<OptionCase> {};

// Initialise and TakeOptions are followed by a look at the plug-in's own table, where the value of
// entry 1 stands at 28 + 40 + 28 = 96. The changed word is 1 exactly where the value kept, after
// limiting, differs from the default.
TEST_P(MatePluginOptions, TakesTheHostsValuesWithinEachRange) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    const HostTable host(GetParam().host);
    plugin->TakeOptions(host.header.data());
    const std::uint8_t* table = plugin->OptionsTable();
    for (int entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(static_cast<std::int32_t>(GetU32(table, 28 + 40 * entry + 28)),
                  GetParam().values[entry])
            << entry;
        EXPECT_EQ(GetU32(table, 28 + 40 * entry + 4), GetParam().changed[entry]) << entry;
    }
}

// Entries are matched by position and then by type. In the case of another type, entry 0 wants
// type 1 but is offered type 2, so it keeps 0 unchanged, while entry 2 matches and goes from 2 to
// 4. Values out of range are limited, not refused: -3 becomes 0, 12 becomes 9, and 7 for an on/off
// entry becomes 1.
const OptionCase kOptionCases[] = {
    {"AllTaken", {{1, 1}, {2, 5}, {2, 3}, {1, 1}}, {1, 5, 3, 1}, {1, 1, 1, 1}},
    {"DefaultsAreNotMarkedChanged", {{1, 0}, {2, 2}, {2, 2}, {1, 0}}, {0, 2, 2, 0}, {0, 0, 0, 0}},
    {"AnEntryOfAnotherTypeIsLeft", {{2, 1}, {1, 5}, {2, 4}, {1, 1}}, {0, 2, 4, 1}, {0, 0, 1, 1}},
    {"KingSquaresAboveEightAreEight", {{1, 0}, {2, 20}}, {0, 8, 2, 0}, {0, 1, 0, 0}},
    {"ThreatDepthIsKeptWithinZeroToNine",
     {{1, 0}, {2, -3}, {2, 12}, {1, 7}},
     {0, 0, 9, 1},
     {0, 1, 1, 1}},
    {"FewerHostEntriesTakeOnlyThose", {{1, 1}}, {1, 2, 2, 0}, {1, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Tables, MatePluginOptions, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatePluginRecords, TakenOptionsAreInForceForTheNextTask) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    // King squares 8 and threat depth 0 are the ends of their ranges, and all four values differ
    // from the defaults, so none can pass by being left alone.
    const HostTable host({{1, 1}, {2, 8}, {2, 0}, {1, 1}});
    plugin->TakeOptions(host.header.data());
    const auto task = TaskRecord("7k/8/8/8/8/8/8/K7 w - - 0 1", mate::kKindDirectMate, 1);
    plugin->RunTask(task.data());
    EXPECT_TRUE(plugin->OptionsInForce().heuristic);
    EXPECT_EQ(plugin->OptionsInForce().kingSquares, 8);
    EXPECT_EQ(plugin->OptionsInForce().threatDepth, 0);
    EXPECT_TRUE(plugin->OptionsInForce().threatWithCheck);
    // A second table with the defaults shows that a later task drops the earlier values and does
    // not merge them with the new ones.
    const HostTable defaults({{1, 0}, {2, 2}, {2, 2}, {1, 0}});
    plugin->TakeOptions(defaults.header.data());
    plugin->RunTask(task.data());
    EXPECT_FALSE(plugin->OptionsInForce().heuristic);
    EXPECT_EQ(plugin->OptionsInForce().kingSquares, 2);
}

struct ScoreCase {
    const char* name;
    int score;
    int value;
    int kind;
};

std::ostream& operator<<(std::ostream& out, const ScoreCase& c) {
    return out << c.name;
}

class MateScoreKinds : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(MateScoreKinds, Converts) {
    const mate::ReportedScore reported = mate::ToReportedScore(GetParam().score);
    EXPECT_EQ(reported.value, GetParam().value);
    EXPECT_EQ(reported.kind, GetParam().kind);
}

// The expected mate values equal half the distance of the score from 16000, rounded down, with the
// score's sign: 15996 gives 4 / 2 = 2, and -15997 gives 3 / 2 = 1, so -1. Kind 2 marks a mate and
// kind 1 a plain score. The limit is strict: 15001 is a mate, 15000 is not.
const ScoreCase kScoreCases[] = {
    {"MateInOne", 15998, 1, 2},
    {"MateInTwo", 15996, 2, 2},
    {"MatedAfterOneMove", -15997, -1, 2},
    {"MatedAtTheRoot", -15999, 0, 2},
    {"JustAMate", 15001, 499, 2},
    {"JustNoMate", 15000, 15000, 1},
    {"NegativeJustNoMate", -15000, -15000, 1},
    {"NegativeJustAMate", -15001, -499, 2},
    {"Plain", 37, 37, 1},
};

INSTANTIATE_TEST_SUITE_P(Scores, MateScoreKinds, ::testing::ValuesIn(kScoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatePluginRecords, SolutionsFillTheReplyRecordAndEachReportNamesItsIds) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    const auto task = TaskRecord("7k/6pp/8/8/8/8/8/RR4K1 w - - 0 1", mate::kKindDirectMate, 1);
    EXPECT_EQ(plugin->RunTask(task.data()), mate::kTaskSearched);
    std::vector<std::int32_t> codes;
    for (const ReportCall& call : reports) {
        codes.push_back(call.code);
        EXPECT_EQ(call.thread, 0xBEEFu);
        EXPECT_EQ(call.engine, 0x1234u);
    }
    // One start report, then three reports for each of the two solutions: depth, current move and
    // solution, in that order. The record addresses checked below tell which record goes with the
    // first three codes.
    EXPECT_EQ(codes, (std::vector<std::int32_t>{341, 344, 342, 340, 344, 342, 340}));
    EXPECT_EQ(reports[0].record, reply.data());
    EXPECT_EQ(reports[1].record, depth.data());
    EXPECT_EQ(reports[2].record, currentMove.data());
    EXPECT_EQ(GetU32(reply.data(), 20), 20u);
    EXPECT_EQ(GetI16(reply.data(), 9060), 0);
    // The number of solutions, with the moves following from 9064 in four bytes each, the first
    // two being the from and to squares. Squares count up each file in turn, file times 8 plus
    // rank, so a1 is 0, a8 is 7, b1 is 8 and b8 is 15.
    EXPECT_EQ(GetI16(reply.data(), 9062), 2);
    // a1-a8 and b1-b8, each a mate in one.
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 9064, reply.begin() + 9072),
              (std::vector<std::uint8_t>{0, 7, 0, 0, 8, 15, 0, 0}));
    // Beside the moves run two lists of 16-bit words in the same order: the values from 9576 and
    // their kinds from 9832. Both solutions are mates (kind 2) in 1. The spacing leaves 128 places
    // in each list: 512 / 4 for the moves and 256 / 2 for the values.
    EXPECT_EQ(GetI16(reply.data(), 9576), 1);
    EXPECT_EQ(GetI16(reply.data(), 9578), 1);
    EXPECT_EQ(GetI16(reply.data(), 9832), 2);
    EXPECT_EQ(GetI16(reply.data(), 9834), 2);
    // The score of the task as a whole, in the same form of value and kind.
    EXPECT_EQ(GetI16(reply.data(), 10088), 1);
    EXPECT_EQ(GetI16(reply.data(), 10090), 2);
    // The main move at 92 is b1-b8, the second solution, so a later solution replaces the earlier
    // one here while the list above keeps both.
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 92, reply.begin() + 96),
              (std::vector<std::uint8_t>{8, 15, 0, 0}));
    // These words describe lines of moves and stay 0 for a direct mate. The helpmate test below
    // finds 2 at 90 and 1 at 226.
    for (int offset : {88, 90, 224, 226}) {
        EXPECT_EQ(GetI16(reply.data(), offset), 0) << offset;
    }
    // The current-move record of the second solution: b1-b8, the second of the 23 moves tried
    // (the two checks are tried first); depth 1.
    EXPECT_EQ(GetI16(currentMove.data(), 20), 2);
    // The count can be checked by hand: 7 moves for the rook on a1, 7 + 4 for the one on b1, and 5
    // for the king make 23.
    EXPECT_EQ(GetI16(currentMove.data(), 22), 23);
    EXPECT_EQ(std::vector<std::uint8_t>(currentMove.begin() + 24, currentMove.end()),
              (std::vector<std::uint8_t>{8, 15, 0, 0}));
    EXPECT_EQ(GetI16(depth.data(), 20), 1);
    EXPECT_EQ(GetI16(depth.data(), 22), 0);
}

TEST_F(MatePluginRecords, HelpmateLinesFillTheLineTableWithTheNodeCount) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    // Black moves first and helps: the king goes to g8 and the rook mates on a8. A depth of 0 is
    // enough, because a helpmate is searched to two plies at least.
    const auto task = TaskRecord("7k/8/6K1/8/8/8/8/R7 b - - 0 1", mate::kKindHelpmate, 0);
    plugin->RunTask(task.data());
    EXPECT_EQ(GetU32(reply.data(), 20), 19u);
    EXPECT_EQ(GetI16(reply.data(), 88), 0);
    EXPECT_EQ(GetI16(reply.data(), 90), 2);
    // Kh8-g8, Ra1-a8.
    const std::vector<std::uint8_t> line{63, 55, 0, 0, 0, 7, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 92, reply.begin() + 100), line);
    // With the whole line at 92, the same moves stand in the line table from 356, and the words at
    // 224 to 228 read 0, 1, 2 for this single line of two plies.
    EXPECT_EQ(GetI16(reply.data(), 224), 0);
    EXPECT_EQ(GetI16(reply.data(), 226), 1);
    EXPECT_EQ(GetI16(reply.data(), 228), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 356, reply.begin() + 364), line);
    EXPECT_EQ(GetI16(reply.data(), 8548), -1);
    EXPECT_EQ(GetI16(reply.data(), 8676), 2);
    // The score is seen from the side to move: Black is mated after one move, so the value is -1
    // with the mate kind 2.
    EXPECT_EQ(GetI16(reply.data(), 10088), -1);
    EXPECT_EQ(GetI16(reply.data(), 10090), 2);
    std::int64_t nodes = 0;
    // Puts the 64-bit little-endian count together from its highest byte at 10111 down to 10104.
    // Only its sign is tested, so a change in the order or number of nodes searched does not break
    // the test.
    for (int i = 7; i >= 0; --i) {
        nodes = (nodes << 8) | reply[10104 + i];
    }
    EXPECT_GT(nodes, 0);
    EXPECT_EQ(GetU32(reply.data(), 10112), 0u);
}

TEST_F(MatePluginRecords, AnIllegalProblemPositionGivesOnlyTheStartReport) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    const auto task = TaskRecord("R3k3/8/8/8/8/8/8/4K3 w - - 0 1", mate::kKindDirectMate, 3);
    EXPECT_EQ(plugin->RunTask(task.data()), mate::kTaskIllegalPosition);
    // ASSERT, not EXPECT, because the next line reads the first report and must not run on an
    // empty list.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, mate::kReportStart);
}

// A position that cannot stand in a game is refused with its reason, whatever the kind of
// problem, after the start report alone: the searches assume one king a side.
struct RefusedSetUp {
    const char* name;
    const char* fen;
    int answer;
};

TEST_F(MatePluginRecords, APositionThatCannotStandInAGameIsRefusedWithItsReason) {
    // Each position breaks one rule and otherwise stays within the others. Nine pawns and a king
    // are only ten pieces, so that case needs the pawn limit of its own, while the seventeen black
    // pieces include just eight pawns.
    const RefusedSetUp cases[] = {
        {"NoWhiteKing", "4k3/8/8/8/8/8/8/R7 w - - 0 1", mate::kTaskMissingKing},
        {"NoBlackKing", "r7/8/8/8/8/8/8/4K3 b - - 0 1", mate::kTaskMissingKing},
        {"NoKingAtAll", "8/8/8/8/8/8/8/R6r w - - 0 1", mate::kTaskMissingKing},
        {"TwoWhiteKings", "4k3/8/8/8/8/8/8/R3K2K w - - 0 1", mate::kTaskSeveralKings},
        {"TwoBlackKings", "k3k2r/8/8/8/8/8/8/4K3 b - - 0 1", mate::kTaskSeveralKings},
        {"WhitePawnOnTheLastRank", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1", mate::kTaskPawnOnEdgeRank},
        {"BlackPawnOnTheFirstRank", "4k3/8/8/8/8/8/8/p3K3 b - - 0 1", mate::kTaskPawnOnEdgeRank},
        {"WhitePawnOnTheFirstRank", "4k3/8/8/8/8/8/8/P3K3 w - - 0 1", mate::kTaskPawnOnEdgeRank},
        {"NineWhitePawns", "4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", mate::kTaskTooManyPieces},
        {"SeventeenBlackPieces", "rnbqkbnr/pppppppp/n7/8/8/8/8/4K3 b - - 0 1",
         mate::kTaskTooManyPieces},
        {"SideNotToMoveInCheck", "R3k3/8/8/8/8/8/8/4K3 w - - 0 1", mate::kTaskIllegalPosition},
    };
    for (const RefusedSetUp& c : cases) {
        for (int kind : {mate::kKindDirectMate, mate::kKindSelfmate, mate::kKindHelpmate}) {
            SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(kind));
            // Each round has a plug-in of its own, so no state of an earlier refusal is carried
            // over. The reports are shared and must be cleared after Initialise and before the
            // task.
            auto plugin = MakePlugin();
            Initialise(*plugin);
            reports.clear();
            const auto task = TaskRecord(c.fen, kind, 3);
            EXPECT_EQ(plugin->RunTask(task.data()), c.answer);
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].code, mate::kReportStart);
            EXPECT_EQ(GetI16(reply.data(), 9062), 0);
            // A refused task must leave the searching state as well, or the host would wait for a
            // search that did not start.
            EXPECT_EQ(plugin->IsSearching(), 0);
        }
    }
    EXPECT_STREQ(mate::RefusalReason(mate::kTaskMissingKing), "A side has no king.");
    EXPECT_STREQ(mate::RefusalReason(mate::kTaskSeveralKings), "A side has more than one king.");
    EXPECT_STREQ(mate::RefusalReason(mate::kTaskPawnOnEdgeRank),
                 "A pawn stands on the first or last rank.");
    EXPECT_STREQ(mate::RefusalReason(mate::kTaskTooManyPieces),
                 "A side has more than 16 pieces or more than 8 pawns.");
    EXPECT_STREQ(mate::RefusalReason(mate::kTaskIllegalPosition),
                 "The side not to move is in check.");
    // There is a reason only for a refused position. A searched task and an unknown kind give
    // null, so a caller must test the pointer before showing it.
    EXPECT_EQ(mate::RefusalReason(mate::kTaskSearched), nullptr);
    EXPECT_EQ(mate::RefusalReason(mate::kTaskUnknownKind), nullptr);
}

// Sixteen pieces and eight pawns a side stand in a game: the position is searched.
TEST_F(MatePluginRecords, SixteenPiecesAndEightPawnsASideAreSearched) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    const auto task = TaskRecord("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                 mate::kKindDirectMate, 1);
    // The answer says that a search was run, not that it found a mate: there is none in one move
    // here.
    EXPECT_EQ(plugin->RunTask(task.data()), mate::kTaskSearched);
}

TEST_F(MatePluginRecords, TheProblemIsThePositionAfterTheRecordsMoves) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    // The set-up has Black to move. After the three moves the king is back on g8 and White is to
    // move, with mates on a8 and b8. If the moves were not played, Black would be the side to
    // solve for and the two solutions would be missing.
    const auto task = TaskRecord("6k1/5ppp/8/8/8/8/8/RR3K2 b - - 0 1", mate::kKindDirectMate, 1,
                                 {QuietMove("g8h8"), QuietMove("f1g1"), QuietMove("h8g8")});
    plugin->RunTask(task.data());
    EXPECT_EQ(GetI16(reply.data(), 9062), 2);
    // The record's moves do not count as plies of the search, which starts from 0 at the problem's
    // position.
    EXPECT_EQ(plugin->Board().Ply(), 0);
}

// The count is read as at most the 512 moves the record's move area holds; the moves after
// the last real one are empty (a1-a1) and end the playing.
TEST_F(MatePluginRecords, AMoveCountBeyondTheMoveAreaIsReadAsTheAreasSize) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    auto task = TaskRecord("6k1/5ppp/8/8/8/8/8/RR3K2 b - - 0 1", mate::kKindDirectMate, 1,
                           {QuietMove("g8h8"), QuietMove("f1g1"), QuietMove("h8g8")});
    // The count at 2140 is a signed 16-bit word and 32767 is its largest value. The two solutions
    // show that the three real moves were still played and that nothing after them changed the
    // position.
    mate::PutI16(task.data(), 2140, 32767);
    plugin->RunTask(task.data());
    EXPECT_EQ(GetI16(reply.data(), 9062), 2);
    // A negative count is read as no moves. The task is searched from the set-up, where Black is
    // to move and has no mate in one, so no solution is found.
    mate::PutI16(task.data(), 2140, -3);
    // Clears the count left by the first run, so that its 2 cannot be taken for the second run's
    // answer.
    std::fill(reply.begin() + 9062, reply.begin() + 9064, 0);
    EXPECT_EQ(plugin->RunTask(task.data()), mate::kTaskSearched);
    EXPECT_EQ(GetI16(reply.data(), 9062), 0);
}

struct DepthCase {
    const char* name;
    const char* fen;
    int kind;
    int depth;
    // The depths the search reported, the last one last.
    std::vector<int> reported;
};

std::ostream& operator<<(std::ostream& out, const DepthCase& c) {
    return out << c.name;
}

class MatePluginDepths : public MatePluginRecords,
                         public ::testing::WithParamInterface<DepthCase> {};

// Positions where every iteration ends at once: king and bishop cannot mate a lone king; a
// stalemated side has no first move.
TEST_P(MatePluginDepths, TheLimitIsTheDepthPlusTheKindsAddendAtMost64Plies) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    const auto task = TaskRecord(GetParam().fen, GetParam().kind, GetParam().depth);
    plugin->RunTask(task.data());
    std::vector<int> reported;
    for (const ReportCall& call : reports) {
        if (call.code == mate::kReportDepth) {
            // Takes the word copied when the report came, as the depth record itself holds only
            // the last depth by now.
            reported.push_back(call.wordAt20);
        }
    }
    // The first, the last but one and the last depth reported.
    ASSERT_FALSE(reported.empty());
    std::vector<int> ends{reported.front()};
    // A single depth stands alone and is not repeated. With exactly two, the first would appear
    // twice: depths 2 and 4 would give 2, 2, 4.
    if (reported.size() > 1) {
        ends.insert(ends.end(), reported.end() - 2, reported.end());
    }
    EXPECT_EQ(ends, GetParam().reported);
}

constexpr const char* kBishopAlone = "7k/8/6K1/8/8/8/8/B7 b - - 0 1";
constexpr const char* kStalemated = "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1";

// Depths rise by two plies, so the last one depends on where the steps meet the limit. The
// helpmate asked for 100 goes 62, 64 and stops at the limit itself. The direct mate goes 61, 63
// and stops there, as the next step, 65, would pass 64.
const DepthCase kDepthCases[] = {
    {"HelpmateInOne", kBishopAlone, mate::kKindHelpmate, 0, {2}},
    {"HelpmateDepthOneStaysAtTwoPlies", kBishopAlone, mate::kKindHelpmateToo, 1, {2}},
    {"DeepHelpmateStopsAt64Plies", kBishopAlone, mate::kKindHelpmate, 100, {2, 62, 64}},
    {"DeepDirectMateStopsBelow64Plies", kStalemated, mate::kKindDirectMate, 63, {5, 61, 63}},
};

INSTANTIATE_TEST_SUITE_P(Limits, MatePluginDepths, ::testing::ValuesIn(kDepthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatePluginRecords, ATaskAfterAStoppedOneStillReportsItsStart) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    // A stop asked for before the task must not reach into it: RunTask has to begin with the
    // request cleared, or the two solutions expected below would not be found.
    plugin->Stop();
    const auto task = TaskRecord("7k/6pp/8/8/8/8/8/RR4K1 w - - 0 1", mate::kKindDirectMate, 1);
    plugin->RunTask(task.data());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().code, mate::kReportStart);
    EXPECT_EQ(GetI16(reply.data(), 9062), 2);
}

TEST_F(MatePluginRecords, AKindWithoutASearchReportsOnlyTheStart) {
    auto plugin = MakePlugin();
    Initialise(*plugin);
    // The position is legal and has a mate in one, so only the kind, 4, can be the cause of the
    // answer.
    const auto task = TaskRecord("7k/6pp/8/8/8/8/8/RR4K1 w - - 0 1", 4, 1);
    EXPECT_EQ(plugin->RunTask(task.data()), mate::kTaskUnknownKind);
    ASSERT_EQ(reports.size(), 1u);
}

} // namespace
} // namespace matetest
