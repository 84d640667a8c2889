#pragma once
// CheckAuto232Engine: before a match against another computer the main engine's set-up
// (EngineSetupReport) is looked at, and where it would weaken the program in the match the
// user says whether to go on: an engine without an opening book, a book that cannot learn, a
// small book, a hash too small for the level. The program's veteran engines bring their own
// book handling; only the missing book is asked for them.
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>

namespace ChessEngine64 {
class EngineWrapper;
class SearchSettings;
} // namespace ChessEngine64

struct Auto232EngineQuestions {
    // Messages: no engine (an error), then the questions.
    static constexpr std::int32_t kMsgNoEngine = 50111;
    static constexpr std::int32_t kMsgNoBook = 50764;
    static constexpr std::int32_t kMsgBookNotWritable = 50765;
    static constexpr std::int32_t kMsgSmallBook = 50766;
    static constexpr std::int32_t kMsgSmallHash = 50767;
    // A book below this many bytes is small.
    static constexpr std::int64_t kSmallBookBytes = 200000;
    // A hash of at most this size is compared with the average time per move.
    static constexpr std::uint32_t kLargestCheckedHash = 0x8000;

    // A Yes/No question with No as the default button (true: Yes), and an error box. The
    // program's own ask through the feedback manager; tests answer themselves.
    std::function<bool(std::int32_t message)> askYesNo;
    std::function<void(std::int32_t message)> showError;

    // The questions of the running program.
    static Auto232EngineQuestions Program();
    // Engines whose names begin as the program's veteran engines do.
    static bool IsVeteranEngine(const SString& name);
};

// False when there is no engine (the user is told) or the user answered No to a question;
// true otherwise.
bool CheckAuto232Engine(const ChessEngine64::EngineWrapper* engine,
                        const ChessEngine64::SearchSettings& level,
                        const Auto232EngineQuestions& questions);
