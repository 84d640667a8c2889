#pragma once
// What an engine plug-in (a shared library with the "Eng" exports) and the program's engine
// runner share. The runner calls the exports on the engine's thread (Eng3 also from the
// thread that stops a search); the plug-in reports into records the runner owns and tells
// the runner through Func3, which the program exports. Address fields inside records are
// 32-bit ids of the program's handle table (engineabi.h); function arguments and answers are
// plain pointers within the process.
#include <cstdint>

extern "C" {

// Eng1 (reply record of 10120 bytes, current-move record of 28, depth record of 24, a value,
// status record of 32): 0 when initialised, 1 when it was already.
typedef std::int32_t (*EngInitFunction)(std::uint8_t* reply, std::uint8_t* currentMove,
                                        std::uint8_t* depth, std::uint32_t value,
                                        std::uint8_t* status);
// Eng2, Eng4, Eng5, Eng8, Eng21: a plain answer.
typedef std::int32_t (*EngAnswerFunction)();
// Eng3, Eng10, Eng11: no answer.
typedef void (*EngCommandFunction)();
// Eng6 (author), Eng7 (name), Eng18 (country): a zero-terminated text the plug-in owns.
typedef const char* (*EngTextFunction)();
// Eng9: runs the search of a 2192-byte search record to its end.
typedef std::int32_t (*EngSearchFunction)(std::uint8_t* record);
// Eng12: the information flags; the runner and the probe pass -1.
typedef std::uint32_t (*EngFlagsFunction)(std::int32_t which);
// Eng13: the plug-in's options table (runneroptions.h, plug-in form), or null.
typedef std::uint8_t* (*EngOptionsFunction)();
// Eng14: takes the values of a table of the same form.
typedef void (*EngTakeOptionsFunction)(std::uint8_t* table);
// Eng17: the variant word, combined by exclusive or with kPluginVariantMask; the runner and
// the probe pass (-1, -1).
typedef std::uint64_t (*EngVariantFunction)(std::int32_t first, std::int32_t second);

// A plug-in's report: code 340 (reply record), 341 (search started), 342 (current move) or
// 344 (depth), the host thread and engine number from the record's words 16 and 8, and the
// record, one of those Eng1 received.
void Func3(std::int32_t code, std::uint32_t threadId, std::uint32_t engineId, std::uint8_t* record);
}

// The answers of a mate plug-in's search (Eng9), which the runner passes on in the search's end
// record: searched, or refused because the position cannot be searched (the side not to move is
// in check) or cannot stand in a game at all.
namespace PluginSearchAnswer {
constexpr std::int32_t kSearched = 0;
constexpr std::int32_t kSideNotToMoveInCheck = 1;
constexpr std::int32_t kMissingKing = 3;
constexpr std::int32_t kSeveralKings = 4;
constexpr std::int32_t kPawnOnEdgeRank = 5;
constexpr std::int32_t kTooManyPieces = 6;
} // namespace PluginSearchAnswer

// The names of a plug-in's exports.
namespace PluginExport {
constexpr const char* Eng1 = "Eng1";
constexpr const char* Eng2 = "Eng2";
constexpr const char* Eng3 = "Eng3";
constexpr const char* Eng5 = "Eng5";
constexpr const char* Eng6 = "Eng6";
constexpr const char* Eng7 = "Eng7";
constexpr const char* Eng9 = "Eng9";
constexpr const char* Eng12 = "Eng12";
constexpr const char* Eng13 = "Eng13";
constexpr const char* Eng14 = "Eng14";
constexpr const char* Eng17 = "Eng17";
constexpr const char* Eng18 = "Eng18";
constexpr const char* Eng21 = "Eng21";
} // namespace PluginExport

// The mask a plug-in's Eng17 answer is combined with by exclusive or; a plug-in answers its
// variant word combined with the same mask. It touches only the low half, which the program
// carries along unread, so the variant kinds in the high half pass unchanged.
constexpr std::uint64_t kPluginVariantMask = 0x00000000A5A5A5A5ull;
