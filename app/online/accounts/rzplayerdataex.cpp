/*
 * Carries a player's account record to and from a buffer and works out the member rank it
 * qualifies for. Write and ReadAccount go through the same fields in the same order, after the
 * part that RZPlayerData handles, so a change to one needs its match in the other. Read then
 * derives the rank from the fields it filled: ComputeMemberRank climbs the levels through
 * PassesLevel and PassesActivity, which note in one RankStatus why the climb stopped. MakeNameCode
 * stands apart and turns a text into a code of five characters.
 */
#include "app/online/accounts/rzplayerdataex.h"

#include "app/core/data/databuffer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The statistics kinds the qualification reads (rated game flags).
constexpr std::uint32_t kKind1 = 1;
constexpr std::uint32_t kKind2 = 2;
constexpr std::uint32_t kKind4 = 4;
constexpr std::uint32_t kKind8 = 8;
constexpr std::uint32_t kKind9 = 9;
constexpr std::uint32_t kKind12 = 12;

// Also the number of rows in kAccountLevels. ThresholdsOf indexes the table up to kTopLevel - 1,
// so raising this without adding a row would read past its end.
constexpr std::int32_t kTopLevel = 7;

// The thresholds of levels 0 to 6; level 7 uses 0 everywhere.
struct LevelThresholds {
    std::int32_t points;  // counter 2 at least
    std::int32_t minutes; // counter 3 at least
    std::int32_t rating1; // rating of kind 1 at least
    std::int32_t games1;  // games of kind 1 more than
    std::int32_t rating2;
    std::int32_t games2;
    std::int32_t rating4;
    std::int32_t games4;
    std::int32_t conductFloor; // both conduct values above
};

// Rows follow the field order above. Level 3 asks for 25 points, 900 minutes and, for kind 1, a
// rating of 1400 with more than 60 games; PassesActivity can accept kind 2 or 4 instead.
constexpr LevelThresholds kAccountLevels[] = {
    {0, 0, 0, 0, 0, 0, 0, 0, -10000},
    {0, 0, 0, 0, 0, 0, 0, 0, -1000},
    {6, 120, 0, 10, 0, 10, 0, 5, -400},
    {25, 900, 1400, 60, 1400, 100, 1300, 30, -300},
    {100, 900, 2300, 1000, 2300, 1000, 2300, 200, -200},
    {400, 12000, 2450, 2000, 2450, 2000, 2450, 300, -150},
    {600, 30000, 2700, 5000, 2600, 5000, 2600, 500, -100},
};

LevelThresholds ThresholdsOf(std::int32_t level) {
    if (level < 0 || level >= kTopLevel)
        return {};
    return kAccountLevels[level];
}

// The word is stored before it is tested, so a refused value stays in the field. Words from
// 0x80000000 up turn negative in the cast and fail the lower bound.
bool ReadBounded(DataBuffer& buffer, std::int32_t& value, std::int32_t maximum) {
    std::uint32_t word = 0;
    const bool complete = buffer.ReadUInt(word);
    value = static_cast<std::int32_t>(word);
    return complete && value >= 0 && value <= maximum;
}

std::int32_t DaysSince(std::uint32_t packedDate) {
    return PackedDate::DaysBetween(PackedDate(), PackedDate(packedDate));
}

} // namespace

// ---- the time record and the entry list ----

void AccountTimeRecord::Clear() {
    *this = AccountTimeRecord();
}

void AccountTimeRecord::Write(DataBuffer& buffer) const {
    buffer.WriteShort(static_cast<std::int16_t>(first & 0x1F));
    buffer.WriteShort(static_cast<std::int16_t>(second & 0x3F));
    buffer.WriteShort(static_cast<std::int16_t>(third & 0x3F));
    // Three 4-bit values share one word, c above b above a: a = 3, b = 2 and c = 1 give 0x123. The
    // masks keep higher bits from spilling into a neighbour.
    const unsigned packed = ((c << 8) & 0xFFF) | ((b * 16) & 0xFF) | (a & 0xF);
    buffer.WriteShort(static_cast<std::int16_t>(packed));
}

void AccountTimeRecord::Read(DataBuffer& buffer) {
    first = static_cast<std::uint16_t>(buffer.ReadShort() & 0x1F);
    second = static_cast<std::uint16_t>(buffer.ReadShort() & 0x3F);
    third = static_cast<std::uint16_t>(buffer.ReadShort() & 0x3F);
    const auto packed = static_cast<std::uint16_t>(buffer.ReadShort());
    a = packed & 0xF;
    b = (packed >> 4) & 0xF;
    c = (packed >> 8) & 0xF;
}

void AccountEntryList::Write(DataBuffer& buffer) const {
    // Read refuses a count above kMaxEntries, so a longer list is cut here and its tail is not
    // written.
    const auto count =
        std::min<std::int32_t>(static_cast<std::int32_t>(entries.size()), kMaxEntries);
    buffer.WriteInt(count);
    for (std::int32_t k = 0; k < count; ++k) {
        buffer.WriteInt(entries[static_cast<std::size_t>(k)].value);
        buffer.WriteShort(entries[static_cast<std::size_t>(k)].shortValue);
    }
    buffer.WriteInt(last1);
    buffer.WriteInt(last2);
}

bool AccountEntryList::Read(DataBuffer& buffer) {
    std::int32_t count = 0;
    // An entry takes 6 bytes and the two closing ints 8, so two entries need 20. The count is
    // bounded before it is multiplied, and both tests come before the list is allocated.
    if (!ReadBounded(buffer, count, kMaxEntries) || buffer.Available() < count * 6 + 8)
        return false;
    entries.assign(static_cast<std::size_t>(count), Entry());
    for (Entry& entry : entries) {
        entry.value = buffer.ReadInt();
        entry.shortValue = buffer.ReadShort();
    }
    last1 = buffer.ReadInt();
    last2 = buffer.ReadInt();
    return true;
}

// ---- the account record ----

RZPlayerDataEx::RZPlayerDataEx() {
    Reset();
}

// Sets this class's own fields and leaves those of RZPlayerData as they are. The remark survives,
// so a caller that reuses a record still finds the old text. dateC alone starts at the far date.
void RZPlayerDataEx::Reset() {
    const SString keptRemark = remark;
    dateA = dateB = dateD = dateE = dateF = PackedDate(kOldDate);
    dateC = PackedDate(kFarDate);
    counter1 = counter2 = counter3 = counter4 = 0;
    counter5 = counter6 = counter7 = counter8 = counter9 = 0;
    flag1 = flag2 = honoursEnabled = 0;
    networkAddressValue = 0;
    timeRecord.Clear();
    entryList = AccountEntryList();
    moneyAccount = MoneyAccount();
    sevenValues.fill(0);
    networkAddress = SocketAddress();
    honourCount = 0;
    ratingItems.Clear();
    ratingStatistics = RatingHistory(kStatisticsGames);
    penaltyCount = recentPenaltyCount = 0;
    remark2 = SString();
    flagWord = 0;
    remark = keptRemark;
}

bool RZPlayerDataEx::Write(DataBuffer& buffer) {
    if (!RZPlayerData::Write(buffer))
        return false;
    buffer.WriteInt(static_cast<std::int32_t>(dateA.GetWord()));
    buffer.WriteInt(static_cast<std::int32_t>(dateB.GetWord()));
    buffer.WriteInt(counter1);
    buffer.WriteInt(counter3);
    buffer.WriteInt(counter2);
    buffer.WriteByte(flag1);
    buffer.WriteInt(counter8);
    buffer.WriteInt(honourCount);
    buffer.WriteInt(flagWord);
    buffer.WriteInt(penaltyCount);
    ratingStatistics.Write(buffer);
    buffer.WriteInt(counter9);
    buffer.WriteInt(static_cast<std::int32_t>(dateC.GetWord()));
    // Fills the 32-bit slot that ReadAccount takes as a first networkAddressValue. The full 64
    // bits follow in the closing block; dropping this word would shift the fields after it.
    buffer.WriteInt(0);
    buffer.WriteString(remark);
    buffer.WriteInt(recentPenaltyCount);
    buffer.WriteInt(counter4);
    networkAddress.Write(buffer);
    buffer.WriteByte(honoursEnabled);
    buffer.WriteInt(static_cast<std::int32_t>(dateD.GetWord()));
    buffer.WriteInt(static_cast<std::int32_t>(dateE.GetWord()));
    buffer.WriteInt(counter5);
    buffer.WriteInt(counter6);
    buffer.WriteInt(counter7);
    timeRecord.Write(buffer);
    entryList.Write(buffer);
    moneyAccount.Write(buffer);
    buffer.WriteByte(flag2);
    for (std::uint16_t value : sevenValues)
        buffer.WriteShort(static_cast<std::int16_t>(value));
    buffer.WriteString(remark2);
    buffer.WriteInt(static_cast<std::int32_t>(dateF.GetWord()));
    buffer.BeginBlock();
    buffer.WriteInt64(networkAddressValue);
    ratingItems.Store(buffer);
    buffer.EndBlock();
    return true;
}

bool RZPlayerDataEx::Read(DataBuffer& buffer) {
    if (!RZPlayerData::Read(buffer))
        return false;
    const bool complete = ReadAccount(buffer);
    // The rank is computed even when the account part was cut short, from whatever the fields hold
    // by then, and replaces the one the base class may have read. The reasons in status are
    // discarded here.
    RankStatus status;
    rank = ComputeMemberRank(status);
    return complete;
}

bool RZPlayerDataEx::ReadAccount(DataBuffer& buffer) {
    // Fixed-width runs are read only when the payload holds them whole.
    const auto holds = [&buffer](std::int32_t bytes) { return buffer.Available() >= bytes; };
    // 37 bytes are nine 32-bit words and flag1, up to and including penaltyCount. The 29 further
    // down are a byte, two dates, three counters and the 8-byte time record. A new fixed-width
    // field must raise the sum of its run.
    if (!holds(37))
        return false;
    dateA.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    dateB.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    if (!ReadBounded(buffer, counter1, kMaxCounter))
        return false;
    counter3 = buffer.ReadInt();
    if (!ReadBounded(buffer, counter2, kMaxCounter))
        return false;
    flag1 = buffer.ReadByte();
    counter8 = buffer.ReadInt();
    honourCount = buffer.ReadInt();
    flagWord = buffer.ReadInt();
    if (!ReadBounded(buffer, penaltyCount, kMaxPenalties) || !ratingStatistics.Read(buffer))
        return false;
    if (!holds(12))
        return false;
    counter9 = buffer.ReadInt();
    dateC.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    // A provisional value: the 64-bit one from the closing block replaces it, unless reading stops
    // before that.
    networkAddressValue = buffer.ReadInt();
    if (!buffer.ReadString(remark, kMaxRemark))
        return false;
    if (!holds(8))
        return false;
    recentPenaltyCount = buffer.ReadInt();
    counter4 = buffer.ReadInt();
    if (!networkAddress.Read(buffer))
        return false;
    if (!holds(29))
        return false;
    honoursEnabled = buffer.ReadByte();
    dateD.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    dateE.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    counter5 = buffer.ReadInt();
    counter6 = buffer.ReadInt();
    counter7 = buffer.ReadInt();
    timeRecord.Read(buffer);
    if (!entryList.Read(buffer) || !moneyAccount.Read(buffer))
        return false;
    if (!holds(15))
        return false;
    flag2 = buffer.ReadByte();
    for (std::uint16_t& value : sevenValues)
        value = static_cast<std::uint16_t>(buffer.ReadShort());
    if (!buffer.ReadString(remark2, kMaxRemark2))
        return false;
    if (!holds(4))
        return false;
    dateF.SetWord(static_cast<std::uint32_t>(buffer.ReadInt()));
    if (!holds(4))
        return false;
    const std::int32_t block = buffer.EnterBlock();
    // The block must at least hold the 64-bit address value. LeaveBlock is called on this way out
    // as well, to match EnterBlock.
    if (block < 8 || block > buffer.Available()) {
        buffer.LeaveBlock();
        return false;
    }
    networkAddressValue = buffer.ReadInt64();
    ratingItems.Load(buffer);
    buffer.LeaveBlock();
    return true;
}

// Takes the address from the low 32 bits, lowest byte first: 0x04030201 gives 1, 2, 3, 4. The
// upper 32 bits are ignored.
SocketAddress RZPlayerDataEx::GetNetworkAddress() const {
    const auto value = static_cast<std::uint64_t>(networkAddressValue);
    return SocketAddress(static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                         static_cast<std::uint8_t>(value >> 16),
                         static_cast<std::uint8_t>(value >> 24), 0);
}

// ---- the member-rank qualification ----

namespace {

// What a server's value lacks of the threshold, counted in 64 bits and held in the 32-bit
// range (a value far below 0 lacks at most the largest amount).
std::int32_t Shortfall(std::int32_t threshold, std::int32_t value) {
    // With a threshold of 120 and a value of -2147483648 the difference is 2147483768, which is
    // cut to 2147483647.
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t(threshold) - value, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Goes through the four tests without stopping at the first failure, so that status names
// everything the profile lacks. The note needs at least 6 characters and both names at least 2.
bool RZPlayerDataEx::HasCompleteProfile(RankStatus& status) const {
    bool complete = true;
    if (fingerNote.Len() <= 5) {
        status.flags |= RankStatus::kShortProfileNote;
        complete = false;
    }
    if (firstName.Len() < 2 || lastName.Len() < 2) {
        status.flags |= RankStatus::kShortProfileName;
        complete = false;
    }
    if (geoPosition.nation == 0) {
        status.flags |= RankStatus::kNoNation;
        complete = false;
    }
    if (!geoPosition.IsSet()) {
        status.flags |= RankStatus::kNoPosition;
        complete = false;
    }
    return complete;
}

// One kind that meets its rating, its games and, for kinds 1 and 2, its age limit is enough.
// Otherwise large totals of kinds 8, 9 and 12 can still carry levels up to 3. Shortfalls noted for
// a kind stay in status even when a later one passes; PassesLevel sets hasDetails when nothing
// did.
bool RZPlayerDataEx::PassesActivity(std::int32_t level, RankStatus& status) const {
    const LevelThresholds t = ThresholdsOf(level);
    const RatingHistory& games = ratingStatistics;
    struct KindTest {
        std::uint32_t kind;
        std::int32_t rating;
        std::int32_t games;
        std::int32_t maxDays; // 0: no age test
        std::uint32_t tooOldBit;
    };
    const KindTest tests[] = {{kKind1, t.rating1, t.games1, 10, RankStatus::kKind1TooOld},
                              {kKind2, t.rating2, t.games2, 20, RankStatus::kKind2TooOld},
                              {kKind4, t.rating4, t.games4, 0, 0}};
    for (std::size_t k = 0; k < std::size(tests); ++k) {
        const KindTest& test = tests[k];
        RankStatus::Shortfall& shortfall = status.shortfalls[k];
        if (games.GetRating(test.kind) < test.rating) {
            shortfall.rating = test.rating;
            continue;
        }
        if (games.GetTotalGames(test.kind) <= test.games) {
            // The test is strict, so the number to reach is one higher: level 2 wants more than 10
            // games of kind 1 and reports 11.
            shortfall.games = test.games + 1;
            continue;
        }
        if (test.maxDays == 0)
            return true;
        // As an unsigned number a negative day count becomes huge and fails the limit: -1 turns
        // into 4294967295.
        const auto days = static_cast<std::uint32_t>(DaysSince(games.GetLastDate(test.kind)));
        if (days < static_cast<std::uint32_t>(test.maxDays))
            return true;
        status.flags |= test.tooOldBit;
    }
    // The server's game counts are added in 64 bits: no count it sends makes a sum wrap.
    const std::int64_t fast =
        std::int64_t(games.GetTotalGames(kKind12)) + games.GetTotalGames(kKind8);
    const std::int64_t all = fast + games.GetTotalGames(kKind9);
    // With 50 fast games and 201 of kind 9 the sum is 251, which passes although 50 alone would
    // not.
    if (level <= 2 && (fast > 80 || all > 250))
        return true;
    if (level >= 4)
        return false;
    // Decides level 3. Levels 1 and 2 that reach this line have at most 80 and 250 games and end
    // here, while level 3 needs one of the large totals and a recent game as well.
    if (fast <= 3000 && all <= 10000)
        return false;
    return DaysSince(games.GetLastDate(kKind8)) < 4 || DaysSince(games.GetLastDate(kKind12)) < 4 ||
           DaysSince(games.GetLastDate(kKind9)) < 2;
}

// Stops at the first test that fails, so the order of the tests decides which reason is reported:
// points, minutes, activity, conduct, then penalties.
bool RZPlayerDataEx::PassesLevel(std::int32_t level, RankStatus& status) const {
    const LevelThresholds t = ThresholdsOf(level);
    if (counter2 < t.points) {
        status.flags |= RankStatus::kFewPoints;
        status.missing = Shortfall(t.points, counter2);
        return false;
    }
    if (counter3 < t.minutes) {
        status.flags |= RankStatus::kFewMinutes;
        status.missing = Shortfall(t.minutes, counter3);
        return false;
    }
    if (!PassesActivity(level, status)) {
        status.hasDetails = true;
        return false;
    }
    // The conduct pair: bad behaviour and unfair votes, both counted zero or negative.
    if (conduct.counters[0] <= t.conductFloor || conduct.counters[3] <= t.conductFloor) {
        // The floor itself already fails: at level 2 a counter of -400 is refused and -399 passes.
        // At level 7 the floor is 0, so both counters would have to be above 0.
        status.flags |= RankStatus::kConductTooLow;
        return false;
    }
    // Higher levels tolerate fewer recent penalties: 25 still pass at level 2 but not at level 3.
    // Five in penaltyCount block level 1 already. The value put in missing marks the cause and is
    // not an amount.
    const std::int32_t recentLimit = level <= 2 ? 30 : 20;
    if (penaltyCount >= 5 || recentPenaltyCount >= recentLimit) {
        status.missing = RankStatus::kPenaltyMissing;
        return false;
    }
    return true;
}

// Starts from a fresh status and climbs from level 1 until a level fails, so a rank needs every
// level below it too. An incomplete profile stays at 0 before the bounds apply. The reasons for
// the stop remain in status even when a bound then changes the rank.
MemberRank RZPlayerDataEx::ComputeMemberRank(RankStatus& status) const {
    status = RankStatus();
    std::int32_t found = 0;
    if (HasCompleteProfile(status)) {
        for (std::int32_t level = 1; level <= kTopLevel && PassesLevel(level, status); ++level)
            found = level;
    }
    // The server's bounds count only inside the ranks there are.
    const std::int32_t low = std::clamp(rankBoundLow, 0, RZPlayerData::kMaxRankCode);
    const std::int32_t high = std::clamp(rankBoundHigh, 0, RZPlayerData::kMaxRankCode);
    if (found < low) {
        found = low;
        // Lifting a rank from 0 to 1 is not reported; from a lower bound of 2 on it is.
        if (low > 1)
            status.flags |= RankStatus::kRaisedToMinimum;
    } else if (found > high) {
        found = high;
        status.flags |= RankStatus::kLoweredToMaximum;
    }
    status.rank = found;
    status.counter2 = counter2;
    return MemberRank(found, ComputeHonours());
}

// Builds a bit set. The second condition implies the first, so adding 0x2 to 0x1 gives 0x3 without
// a carry. With counter2 at 1200, counter3 at 6000, honourCount at 500 and no flag bit the result
// is 0x33.
std::int32_t RZPlayerDataEx::ComputeHonours() const {
    if (honoursEnabled == 0)
        return 0;
    std::int32_t honours = 0;
    if (counter2 >= 500 && counter3 > 2500)
        honours = 0x1;
    if (counter2 >= 1000 && counter3 >= 5001)
        honours += 0x2;
    if (honourCount >= 100)
        honours |= 0x10;
    if (honourCount >= 500)
        honours |= 0x20;
    if ((flagWord & kHonourFlag) != 0)
        honours |= 0x40;
    return honours;
}

// ---- the name code ----

SString MakeNameCode(const SString& text) {
    // Rotation distances, picked by the low four bits of an accumulator. These and the starting
    // values below determine the codes, so changing one gives different codes for the same text.
    static constexpr std::uint32_t kRotations[16] = {3,  7, 11, 13, 17, 19, 5, 23,
                                                     29, 2, 9,  15, 21, 27, 6, 12};
    std::uint32_t acc[5] = {0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au, 0x510E527Fu};
    const std::string bytes(text.GetStr() ? text.GetStr() : "");
    for (std::size_t position = 0; position < bytes.size(); ++position) {
        const auto ch = static_cast<unsigned char>(bytes[position]);
        const auto mixed = static_cast<std::uint32_t>(ch) * 0x9E3779B1u +
                           static_cast<std::uint32_t>(position) * 0x85EBCA77u;
        const bool letterOrDigit =
            (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!letterOrDigit) {
            // Other bytes, including those of letters outside ASCII, count by position and not by
            // value: "a-b" and "a b" give the same code.
            acc[0] += static_cast<std::uint32_t>(position) * 3;
            acc[2] += static_cast<std::uint32_t>(position) * 5;
            acc[4] += static_cast<std::uint32_t>(position) * 7;
            continue;
        }
        // The accumulators are updated in place, so the last steps already use the new acc[0] and
        // acc[1]. Another order would give other codes.
        for (int k = 0; k < 5; ++k) {
            acc[k] += mixed ^ acc[(k + 1) % 5];
            acc[k] = std::rotl(acc[k], static_cast<int>(kRotations[acc[(k + 2) % 5] & 0xF]));
        }
    }
    SString code;
    for (std::uint32_t value : acc) {
        // The four bytes are folded into one by XOR, then mapped to the 59 characters from '!' to
        // '['. 0x01020304 folds to 4 and gives '%'.
        const std::uint32_t folded = (value ^ (value >> 8) ^ (value >> 16) ^ (value >> 24)) & 0xFF;
        code += static_cast<char>('!' + folded % 59);
    }
    return code;
}
