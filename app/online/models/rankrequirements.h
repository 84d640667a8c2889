#pragma once
// What a member still lacks to reach the next member rank: missing personal data, games or
// minutes still to be played, rating thresholds per rating category and conduct conditions.
// The server sends it as message type 153; the rank information dialog shows its texts.
#include "app/online/connection/messagekind.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;
class SocketsMessage;

class RankRequirements {
public:
    static constexpr std::uint16_t kType = Wire(MessageType::RankRequirements);
    // Rating category indices held.
    static constexpr int kCategories = 5;

    // Flags.
    static constexpr std::uint32_t kNameMissing = 0x1;
    static constexpr std::uint32_t kDataMissing = 0xF;
    static constexpr std::uint32_t kGamesMissing = 0x10;
    static constexpr std::uint32_t kMinutesMissing = 0x20;
    static constexpr std::uint32_t kUpperBits = 0x6A80;
    static constexpr std::uint32_t kLowerBits = 0x6540;
    static constexpr std::uint32_t kRatingConditions = 0x6000;
    static constexpr std::uint32_t kExtraCondition = 0x10000;
    static constexpr std::uint32_t kConductA = 0x20000;
    static constexpr std::uint32_t kConductB = 0x40000;

    void Clear() { *this = RankRequirements(); }
    // The payload of type 153; false, with every field 0, when it ends early. Value pairs of
    // categories beyond the five held are skipped.
    bool Read(DataBuffer& buffer);
    bool FromMessage(SocketsMessage& message);

    // Category words 1, 2 and 4 carry flag bits; others only store the value.
    void SetUpper(std::uint32_t category, std::int32_t value);
    void SetLower(std::uint32_t category, std::int32_t value);
    std::int32_t GetUpper(std::uint32_t category) const;
    std::int32_t GetLower(std::uint32_t category) const;

    bool HasAllData() const { return (flags & kDataMissing) == 0; }
    bool HasAllGames() const { return (flags & (kGamesMissing | kMinutesMissing)) == 0; }
    bool HasNoExtraCondition() const { return (flags & kExtraCondition) == 0; }
    bool HasConductCondition() const { return (flags & (kConductA | kConductB)) != 0; }
    bool RatingsAccepted() const;

    SString GetMissingDataText() const;
    SString GetGamesText() const;
    SString GetRatingText() const;
    SString GetConductText() const;
    SString GetExtraText() const;

    std::int32_t rank = 0;
    std::uint32_t flags = 0;
    std::int32_t count = 0;
    std::uint8_t hasRatings = 0;
    std::int32_t extra = 0;
    std::int32_t upper[kCategories] = {};
    std::int32_t lower[kCategories] = {};
    std::int32_t tail = 0;
};
