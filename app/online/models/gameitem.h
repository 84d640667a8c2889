#pragma once
// GameItem: a session as the game list shows it: the players' ids and ratings, the time
// control, the game flags, the event, the round numbers, the viewer count and the ECO code,
// with the cell texts of the list's columns and the server's game form.
#include "app/game/clock/clockparams.h"
#include "app/online/models/sessionitem.h"
#include "app/online/models/startgamedata.h"

#include <cstdint>

class GameItem : public SessionItem {
public:
    // Game flags: the time control is shown; a kind whose viewer count is not sent.
    static constexpr std::int32_t kClockShown = 0x2;
    static constexpr std::int32_t kPrivate = 0x400;
    // Game word bits.
    static constexpr std::uint16_t kPlayedGame = 0x1;
    static constexpr std::uint16_t kOpenGame = 0x2;
    static constexpr std::uint16_t kTypeBit4 = 0x4;
    static constexpr std::uint16_t kRated = 0x20;
    // An entry the users rated, with "[count,sum]" in the second name.
    static constexpr std::uint16_t kUserRated = 0x800;
    static constexpr std::uint16_t kShownKind = 0x1000;
    static constexpr std::uint16_t kFeatured = 0x2000;
    // Read limit of the event text.
    static constexpr std::int32_t kMaxEventText = 100;

    explicit GameItem(std::int32_t gameId = 0) : SessionItem(gameId) {}

    // The session part; white, black and third id, game flags; event text; the two ratings,
    // round and sub-number, a spare word; a block with the viewer count (0 for a private kind)
    // and the ECO word; the time control.
    void Write(DataBuffer& buffer) const override;
    // The same order; false, and the item unchanged, when a text is too long or the payload
    // ends early. Ratings keep 13 bits, the viewer count 16.
    bool Read(DataBuffer& buffer) override;
    // The routed user-data message of the sub-type whose payload is the written game.
    std::optional<SocketsMessage> ToMessage(std::uint16_t subType) const override;
    // The game document, made on the first call.
    RZGame* GetGameDocument() override;
    // Describe.
    SString GetTypeName() const override { return Describe(); }
    // White, "-", black, ", t='", the event, "'" and " <!>" for a featured game.
    SString Describe() const;

    // Stores the result, and sets it as the game document's result when there is one.
    void SetResult(std::int32_t newResult);
    // blackId for whiteId, whiteId for blackId, 0 otherwise.
    std::int32_t GetOpponentOf(std::int32_t userId) const;
    // The game document's variant number; 0 without a document.
    std::int32_t GetVariant() const;
    // The rating category word of the game word, the variant and the clock's speed class.
    std::int32_t GetRatingFlags() const;
    // The start record of the game: flags from the game flags, the session id, the time control,
    // white and black as first and second player, the third id as the own id, the session
    // value as the second player's value, the two names; flag 0x20 exactly with game word 0x4,
    // flag 0x1 (rated) exactly with game word 0x20.
    void ToStartGameData(RZStartGameData& start) const;

    // ---- Cell texts ----
    // Stars for a user-rated entry, else the rating; empty for 0.
    SString GetWhiteRatingText() const;
    // "Rated <count> times" for a user-rated entry, else the rating; empty for 0.
    SString GetBlackRatingText() const;
    // The count and sum of a user-rated entry's "[count,sum]"; 0 when missing.
    std::int32_t GetRatedCount() const;
    std::int32_t GetRatedSum() const;
    // "*" repeated sum / count + 0.5 times; empty without a count.
    SString GetStarsText() const;
    // "Rated <count> times"; empty without a count.
    SString GetRatedTimesText() const;
    SString GetResultText() const;
    SString GetViewersText() const;
    SString GetClockText() const;
    // The local start as hours and minutes; on another day than now's, the weekday too.
    SString GetStartText() const;
    SString GetStartText(std::int64_t now) const;
    // The kind of the game: the private kind's, the played (rated or not), open or 0x4 kind's
    // text, else empty.
    SString GetTypeText() const override;
    // The round, and "." and the sub-number when there is one; empty without a round.
    SString GetRoundText() const;
    SString GetEcoText() const;

    std::int32_t whiteId = 0;
    std::int32_t blackId = 0;
    std::int32_t thirdId = 0;
    ClockParams clock{5, 0, 0};
    std::int32_t gameFlags = 0;
    SString eventText;
    std::uint16_t whiteRating = 0;
    std::uint16_t blackRating = 0;
    std::uint8_t roundNumber = 0;
    std::uint8_t subNumber = 0;
    std::uint16_t spare = 0;
    std::int32_t viewerCount = 0;
    std::uint16_t ecoWord = 0;
};
