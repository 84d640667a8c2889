#pragma once
// RZPlayerDataEx: a user's full account record as the server's administration messages carry
// it: the lobby's player data followed by account dates, counters, penalties, the rated games'
// statistics, the thalers account and settings; and the member rank the account qualifies for,
// with a RankStatus that tells what is missing for the next rank.
#include "app/core/dates/packeddate.h"
#include "app/engines/socketaddress.h"
#include "app/online/ratings/ratinghistory.h"
#include "app/online/ratings/tacticsratinglist.h"
#include "app/online/rzplayerdata.h"
#include "app/online/thalers/moneyaccount.h"

#include <array>
#include <cstdint>

class DataBuffer;

// What the qualification found: the rank, the failed requirements as flag bits and the amount
// missing, and per statistics kind (1, 2, 4) the games and the rating needed.
struct RankStatus {
    static constexpr std::uint32_t kShortProfileName = 0x1;
    static constexpr std::uint32_t kShortProfileNote = 0x2;
    static constexpr std::uint32_t kNoNation = 0x4;
    static constexpr std::uint32_t kNoPosition = 0x8;
    static constexpr std::uint32_t kFewPoints = 0x10;
    static constexpr std::uint32_t kFewMinutes = 0x20;
    static constexpr std::uint32_t kKind1TooOld = 0x2000;
    static constexpr std::uint32_t kKind2TooOld = 0x4000;
    static constexpr std::uint32_t kConductTooLow = 0x10000;
    static constexpr std::uint32_t kLoweredToMaximum = 0x20000;
    static constexpr std::uint32_t kRaisedToMinimum = 0x40000;
    // The missing amount of a penalty record that is too long.
    static constexpr std::int32_t kPenaltyMissing = 65536;

    // What one statistics kind still needs.
    struct Shortfall {
        std::int32_t games = 0;
        std::int32_t rating = 0;
    };

    std::int32_t rank = 0;
    std::uint32_t flags = 0;
    std::int32_t missing = 0;
    bool hasDetails = false;
    // Kinds 1, 2 and 4, in this order.
    std::array<Shortfall, 3> shortfalls{};
    std::int32_t counter2 = 0;
};

// Four 16-bit words: three plain values and three 4-bit values packed into the fourth.
struct AccountTimeRecord {
    void Clear();
    void Write(DataBuffer& buffer) const;
    void Read(DataBuffer& buffer);

    std::uint16_t first = 0;
    std::uint16_t second = 0;
    std::uint16_t third = 0;
    std::uint16_t a = 10;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
};

// Up to 15 pairs of a 32-bit and a 16-bit value, then two 32-bit values.
struct AccountEntryList {
    static constexpr std::int32_t kMaxEntries = 15;
    struct Entry {
        std::int32_t value = 0;
        std::int16_t shortValue = 0;
    };

    void Write(DataBuffer& buffer) const;
    // False for a count outside 0..15 or a list cut short.
    bool Read(DataBuffer& buffer);

    std::vector<Entry> entries;
    std::int32_t last1 = 0;
    std::int32_t last2 = 0;
    PackedDate date{0};
};

class RZPlayerDataEx : public RZPlayerData {
public:
    static constexpr std::uint32_t kOldDate = 1018913; // 1 January 1990
    static constexpr std::uint32_t kFarDate = 1042465; // 1 January 2036
    static constexpr std::int32_t kMaxCounter = 10000000;
    static constexpr std::int32_t kMaxPenalties = 1000000;
    static constexpr std::int32_t kMaxRemark = 90;
    static constexpr std::int32_t kMaxRemark2 = 80;
    static constexpr std::int32_t kStatisticsGames = 400;
    // The flag word's bit that enables an honour.
    static constexpr std::int32_t kHonourFlag = 0x1000;

    // Built, then reset.
    RZPlayerDataEx();
    RZPlayerDataEx(const RZPlayerDataEx& other) = default;
    RZPlayerDataEx& operator=(const RZPlayerDataEx& other) = default;

    // Every account field to its reset value (the remark is kept).
    void Reset();
    // The player data, then the account fields in wire order.
    bool Write(DataBuffer& buffer);
    // The same order. False at the first failing item (the fields read so far keep their new
    // values); once the player data was read the member rank is computed into it.
    bool Read(DataBuffer& buffer);

    // The highest rank whose requirements the account meets, within its rank bounds, with
    // the honour marks as its extra value.
    MemberRank ComputeMemberRank(RankStatus& status) const;
    // The honour marks of the rank's extra value.
    std::int32_t ComputeHonours() const;
    // The network address value's low four bytes as an address, the lowest byte first.
    SocketAddress GetNetworkAddress() const;

    PackedDate dateA;
    PackedDate dateB;
    std::int32_t counter1 = 0;
    std::int32_t counter2 = 0;
    std::int32_t counter3 = 0;
    std::uint8_t flag1 = 0;
    PackedDate dateC;
    SString remark;
    std::int64_t networkAddressValue = 0;
    std::int32_t counter4 = 0;
    AccountTimeRecord timeRecord;
    AccountEntryList entryList;
    MoneyAccount moneyAccount;
    std::array<std::uint16_t, 7> sevenValues{};
    SocketAddress networkAddress;
    std::uint8_t flag2 = 0;
    std::uint8_t honoursEnabled = 0;
    PackedDate dateD;
    PackedDate dateE;
    std::int32_t counter5 = 0;
    std::int32_t counter6 = 0;
    std::int32_t counter7 = 0;
    std::int32_t honourCount = 0;
    std::int32_t counter8 = 0;
    std::int32_t counter9 = 0;
    SpecialRatingList ratingItems;
    RatingHistory ratingStatistics{kStatisticsGames};
    std::int32_t penaltyCount = 0;
    std::int32_t recentPenaltyCount = 0;
    SString remark2;
    PackedDate dateF;
    std::int32_t flagWord = 0;

private:
    bool ReadAccount(DataBuffer& buffer);
    // The profile is complete (else the status's profile bits are set).
    bool HasCompleteProfile(RankStatus& status) const;
    bool PassesLevel(std::int32_t level, RankStatus& status) const;
    bool PassesActivity(std::int32_t level, RankStatus& status) const;
};

// Five printable characters computed from the letters and digits of a text.
SString MakeNameCode(const SString& text);
