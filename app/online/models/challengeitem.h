#pragma once
// One challenge as the lobby shows it: an offer to play addressed to one player, or to the
// server (user id 1) as an open seek, with its time control, rating terms, optional thaler
// stakes and the challenger's ratings. It travels as routed user-data sub-type 1.
#include "app/core/lists/listitem.h"
#include "app/game/clock/clockparams.h"
#include "app/online/connection/messagekind.h"
#include "app/online/models/challengeformula.h"
#include "app/online/ratingset.h"
#include "app/online/ratingstakes.h"

#include <cstdint>

class RZConfig;
class SocketsMessage;

class ChallengeItem : public ListItem {
public:
    // Challenge flags.
    static constexpr std::int32_t kRated = 0x1;
    static constexpr std::int32_t kTimed = 0x2;
    static constexpr std::int32_t kTypeSuffix = 0x4;
    static constexpr std::int32_t kAudioVideo = 0x10;
    static constexpr std::int32_t kPlainType = 0x20;
    static constexpr std::int32_t kNoFormulaTest = 0x40;
    static constexpr std::int32_t kStakes = 0x2000;
    static constexpr std::int32_t kDeclined = 0x1000000;
    // States (the list item's word).
    static constexpr std::int16_t kDeclinedState = 3;
    static constexpr std::int16_t kWithdrawnState = 4;
    static constexpr std::int16_t kReplyState = 5;
    // The user id of the server: the target of an open seek.
    static constexpr std::int32_t kServerId = 1;
    // The routed user-data sub-type of a challenge.
    static constexpr std::uint16_t kSubType = Wire(RoutedType::Challenge);
    // The longest name read from the wire.
    static constexpr std::int32_t kMaxNameLength = 40;

    ChallengeItem();
    // The defaults, then Read.
    explicit ChallengeItem(SocketsMessage& message);

    void Assign(const ChallengeItem& other) { *this = other; }

    // Reads the payload of a routed challenge; nothing without a payload. False when the
    // payload ends before the fixed fields or its name is refused.
    bool Read(SocketsMessage& message);
    // The routed user-data message from the sender: a reply (sent by its target) goes to the
    // challenger, any other challenge to its target.
    SocketsMessage ToMessage() const;
    // The own default challenge in the online settings' open group.
    void Save(RZConfig& config) const;
    void Load(RZConfig& config);

    std::int16_t GetState() const { return imageIndex; }
    void SetState(std::int16_t state) { imageIndex = state; }
    void SetName(const SString& text) { name = text; }
    bool IsOpenSeek() const { return targetId == kServerId; }
    bool IsRated() const { return (challengeFlags & kRated) != 0; }

    // The challenger and the stakes' owner.
    void SetOwnerId(std::int32_t id);
    // Copies the stakes; flag kStakes follows whether they are non-zero.
    void SetStakes(const RatingStakes& newStakes);
    RatingStakes GetRatingStakes() const { return stakes; }
    // The receiver's view: colour 1 becomes 2 and 2 becomes 1.
    void SwapColour();
    // The answer of the target with the own id: addressed back to the former challenger.
    void MakeReply(std::int32_t ownId);
    ClockParams GetVariedClock() const { return clock.Plus(variation); }
    // The variation becomes the difference from the base clock to this one (parts at least 0).
    void SetVariationTo(const ClockParams& varied);

    // The challenger's rating of the selected category for states 0, 5 and 6, else 0.
    std::int32_t GetRatingValue() const;
    SString GetRatingText() const;
    SString GetTypeText() const;
    SString GetClockText() const;
    SString GetColourText() const;
    SString GetStateText() const;
    SString GetStakesText() const { return stakes.GetText(); }
    // Type text, clock text and rating text, separated by spaces.
    SString GetSummary() const;
    // The stakes' sum when any is set, else 0.
    std::int32_t GetStakesSortValue() const;

    // Same name, state, clock and rated bit.
    bool IsSameChallenge(const ChallengeItem& other) const;
    // The other side's challenge on the same terms.
    bool IsMirrorOf(const ChallengeItem& other) const;

    ClockParams clock{5, 0, 0};
    std::int32_t challengerId = 0;
    std::int32_t targetId = 0;
    std::int32_t senderId = 0;
    std::int32_t colour = 0;
    std::int32_t spare = 0;
    std::int32_t challengeFlags = kRated | kTimed;
    std::uint16_t connectionWord = 0;
    std::uint16_t secondWord = 0;
    RatingSet ratings;
    std::int32_t ratingFlags = 2;
    ChallengeFormula formula;
    RatingStakes stakes;
    ClockVariation variation;
};
