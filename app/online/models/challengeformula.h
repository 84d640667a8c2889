#pragma once
// The conditions a player puts on the challenges he is willing to receive: rating, time and
// increment ranges, a minimum rank and minimum stakes, and flags for the kinds of challenge and
// challenger accepted. Sent to the server as routed sub-type 2 and kept in the online settings.
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;
class RZConfig;
class RatingSet;
struct ClockParams;
struct RatingStakes;
class ChallengeItem;
class SocketsMessage;

class ChallengeFormula {
public:
    // Flags.
    static constexpr std::int32_t kActive = 0x1;
    static constexpr std::int32_t kRated = 0x10;
    static constexpr std::int32_t kUnrated = 0x20;
    static constexpr std::int32_t kNoComputers = 0x40;
    static constexpr std::int32_t kNoCentaurs = 0x80;
    static constexpr std::int32_t kAudioVideo = 0x100;
    static constexpr std::int32_t kThalers = 0x200;
    static constexpr std::int32_t kConnectionTest = 0x400;
    // The routed user-data sub-type of the formula.
    static constexpr std::uint16_t kSubType = Wire(RoutedType::Seek);

    void Assign(const ChallengeFormula& other) { *this = other; }
    bool IsActive() const { return (flags & kActive) != 0; }

    // One block: the six range values and the rank as 16-bit values, the flags, the thalers.
    void Write(DataBuffer& buffer) const;
    // Reads the same order (ranges sign-extended); always succeeds.
    bool Read(DataBuffer& buffer);
    // The routed user-data message (sub-type 2) carrying the written formula.
    SocketsMessage ToMessage() const;
    // Group "Formula" followed by the suffix.
    void Save(RZConfig& config, const SString& suffix) const;
    void Load(RZConfig& config, const SString& suffix);

    // "<…> rated Thalers 0-3000Elo …": the conditions that differ from the plain ones.
    SString GetText() const;

    // Whether a challenge of this kind, time and stakes may be offered.
    bool MatchesChallenge(const ChallengeItem& challenge) const;
    // Whether the rating of the player (ratings, state word) for the time control lies in range.
    bool MatchesRating(const RatingSet& ratings, std::uint32_t playerState,
                       const ClockParams& clock, std::int32_t variant) const;
    // Whether a player of this rank, state and ratings may challenge; true without a player.
    bool MatchesPlayer(std::int16_t rankCode, std::uint32_t playerState, const RatingSet& ratings,
                       const ClockParams& clock, std::int32_t variant) const;
    // Whether stakes are offered that reach the minimum thalers.
    bool AcceptsStakes(const RatingStakes& stakes) const;
    // With the connection test: a fast own connection refuses a much slower challenger.
    bool MatchesConnection(std::uint16_t challengerWord, std::uint16_t ownWord) const;
    // The formula dialog's and the lobby's name of the connection test: one test, two names.
    bool AcceptsConnection(std::uint16_t challengerWord, std::uint16_t ownWord) const {
        return MatchesConnection(challengerWord, ownWord);
    }

    bool operator==(const ChallengeFormula&) const = default;

    std::int32_t eloMin = 0;
    std::int32_t eloMax = 3000;
    std::int32_t totalMin = 1;
    std::int32_t totalMax = 120;
    std::int32_t incrementMin = 0;
    std::int32_t incrementMax = 100;
    std::int32_t flags = 0x230;
    std::int16_t minRank = 0;
    std::int16_t minThalers = 1;
};
