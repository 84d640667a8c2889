// The server's statistics: the day histogram's slots, maximum and least positive value and its
// refused payloads, the full record of answer 414 with its row limits, and the summary of
// message 41.
#include "app/core/data/databuffer.h"
#include "app/online/accounts/playerprofile.h"
#include "app/online/accounts/rzplayerdataex.h"
#include "app/online/accounts/serverstatistics.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using onlinetest::ByteWriter;

namespace {

// Builds the payload in the order TimeHistogram::Read takes it: count, minutes, the values, one
// further value and a block. The bytes come unwrapped, so a test can read them alone or place them
// inside a larger block.
ByteWriter HistogramBytes(std::int32_t minutes, const std::vector<std::int32_t>& values) {
    ByteWriter bytes;
    // The count is always the length of the list, so a caller gets a refused count by the list it
    // passes: {} sends 0, and two values with 1440 minutes send 2 for a single slot.
    bytes.I32(static_cast<std::int32_t>(values.size())).I32(minutes);
    for (std::int32_t value : values)
        bytes.I32(value);
    // Read takes this value and drops it; it is there only so that the block after it is found at
    // the right place.
    bytes.I32(77);
    ByteWriter grown;
    grown.I32(1).I32(2);
    bytes.Append(grown.AsBlock());
    return bytes;
}

// The twenty 32-bit words (80 bytes) that come before the rows of a full report. A caller must go
// on with the system count and its rows, the version count and its rows, and two closing words, or
// ReadFull refuses the payload.
ByteWriter FullHead() {
    ByteWriter bytes;
    bytes.I32(1042465).I32(0x0C1E0000).I32(1234).I32(9).I32(100).I32(200);
    bytes.I32(1018913).I32(0).I32(55).I32(7000).I32(80).I32(42);
    bytes.I32(9000).I32(8800).I32(512).I32(3);
    bytes.I32(1000).I32(0).I32(2000).I32(0);
    return bytes;
}

// The payload of a seed: the file without its first byte (the fuzz target's selector).
std::vector<char> SeedPayload(const char* name) {
    std::ifstream file(std::string(ARDENIX_ACCOUNT_SEEDS) + "/" + name, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // The ASSERT macros return without a value and so can't be used in a function that returns
    // one. The expectation records the missing seed, and the check below keeps erase from being
    // called on an empty vector, which is undefined.
    EXPECT_FALSE(bytes.empty()) << name;
    if (!bytes.empty())
        bytes.erase(bytes.begin());
    return bytes;
}

// Gives a reader the first length bytes, standing at the start. The length must not exceed
// bytes.size(), as nothing here checks it.
DataBuffer SeedBuffer(const std::vector<char>& bytes, std::size_t length) {
    DataBuffer buffer(static_cast<const void*>(bytes.data()), static_cast<std::int32_t>(length));
    buffer.Rewind();
    return buffer;
}

DataBuffer SeedBuffer(const std::vector<char>& bytes) {
    return SeedBuffer(bytes, bytes.size());
}

} // namespace

TEST(DayHistogram, SlotsFollowTheMinutesClampedToADay) {
    struct Case {
        const char* name;
        std::int32_t minutes;
        std::int32_t slots;
    };
    // The slots are the whole part of 1440.5 / minutes after the clamp: 0 becomes 1 and gives
    // 1440, 15 gives 96.03 and so 96, 2000 becomes 1440 and gives 1.
    for (const Case& c : {Case{"minutes 0 read as 1", 0, 1440}, Case{"15 minutes", 15, 96},
                          Case{"2000 minutes read as a day", 2000, 1}, Case{"a day", 1440, 1}}) {
        // Built with 15 minutes in every case, so the other slot counts can come only from the
        // minutes that Read takes from the payload.
        TimeHistogram histogram(15);
        DataBuffer buffer = HistogramBytes(c.minutes, {4}).Buffer();
        EXPECT_TRUE(histogram.Read(buffer)) << c.name;
        EXPECT_EQ(histogram.GetSlotCount(), c.slots) << c.name;
        EXPECT_EQ(histogram.GetValue(0), 4) << c.name;
        // The index c.slots is one past the last slot and must answer 0 instead of reading outside
        // the vector.
        EXPECT_EQ(histogram.GetValue(c.slots), 0) << c.name;
        // Nothing may be left over: the further value and the block are consumed too, which a
        // record that follows the histogram depends on.
        EXPECT_EQ(buffer.Available(), 0) << c.name;
    }
}

TEST(DayHistogram, MaximumLeastPositiveAndHours) {
    TimeHistogram histogram(15);
    EXPECT_EQ(histogram.GetMaximum(), 0);
    EXPECT_EQ(histogram.GetMinimumPositive(), 0);
    DataBuffer buffer = HistogramBytes(15, {0, 5, 3, 0}).Buffer();
    ASSERT_TRUE(histogram.Read(buffer));
    // The zeros are passed over and 3 replaces 5 as the least, although 5 comes first.
    EXPECT_EQ(histogram.GetMinimumPositive(), 3);
    EXPECT_EQ(histogram.GetMaximum(), 5);
    // Six slots of 15 minutes are 90 minutes, so 1.5 hours.
    EXPECT_DOUBLE_EQ(histogram.GetHours(6), 1.5);
}

TEST(DayHistogram, ACountOfZeroOrBeyondTheSlotsIsRefused) {
    // Each payload fails a different check: 0 is below 1, 2 is more than the one slot of 1440
    // minutes, and a count of 3 needs 3 * 4 + 8 = 20 bytes where 4 are left.
    for (const auto& [name, bytes] :
         {std::pair{"count 0", HistogramBytes(15, {})},
          std::pair{"count beyond 1 slot", HistogramBytes(1440, {1, 2})},
          std::pair{"cut short", ByteWriter().I32(3).I32(15).I32(1)}}) {
        TimeHistogram histogram(15);
        DataBuffer buffer = bytes.Buffer();
        EXPECT_FALSE(histogram.Read(buffer)) << name;
        // The histogram starts zeroed, so a maximum of 0 shows that no value was stored before the
        // refusal.
        EXPECT_EQ(histogram.GetMaximum(), 0) << name;
    }
}

TEST(DayHistogram, TheCountReadsUpToTheMostAndTheSlotsAndOneMoreIsRefused) {
    struct Case {
        const char* name;
        std::int32_t minutes, count;
        bool read;
    };
    // Two limits apply and the lower one decides. One minute per slot gives 1440 slots, so
    // kMaxCount (1000) is reached first; 15 minutes give 96 slots, well below kMaxCount.
    const Case cases[] = {
        {"the most values", 1, TimeHistogram::kMaxCount, true},
        {"one more than the most", 1, TimeHistogram::kMaxCount + 1, false},
        {"every slot of 15 minutes", 15, 96, true},
        {"one more than the slots", 15, 97, false},
    };
    for (const Case& c : cases) {
        TimeHistogram histogram(15);
        // All the values are really sent, even in the refused cases, so the refusal comes from the
        // count and not from a short payload.
        DataBuffer buffer =
            HistogramBytes(c.minutes,
                           std::vector<std::int32_t>(static_cast<std::size_t>(c.count), 2))
                .Buffer();
        EXPECT_EQ(histogram.Read(buffer), c.read) << c.name;
    }
}

TEST(DayHistogram, AValueIsSetInTheFirstAndLastSlotAndNowhereElse) {
    TimeHistogram histogram(15);
    histogram.SetValue(0, 7);
    histogram.SetValue(95, 8);
    // 96 slots have the indexes 0 to 95, so -1 and 96 are the nearest ones outside. Their value 9
    // is larger than the others, so the maximum of 8 below shows that it landed nowhere.
    histogram.SetValue(-1, 9);
    histogram.SetValue(96, 9);
    EXPECT_EQ(histogram.GetValue(0), 7);
    EXPECT_EQ(histogram.GetValue(95), 8);
    EXPECT_EQ(histogram.GetMaximum(), 8);
}

TEST(ServerStatisticsRecord, TheFullReportWithItsRowsAndVersionsSorted) {
    ByteWriter bytes = FullHead();
    bytes.I32(1);
    // One system row is eight words; the third is read back as memoryMB and the last as the row's
    // count.
    for (std::int32_t word : {1, 10, 2048, 1920, 1080, 0, 0, 17})
        bytes.I32(word);
    // A version row is a 20-byte version followed by its count. The smaller count is sent first
    // (5, then 50), so SortVersions has to swap the rows for the checks below to hold.
    bytes.I32(2);
    for (int row = 0; row < 2; ++row) {
        bytes.U16(11).U16(20).U16(26).U16(row).U16(0).U16(0).I32(0).I32(0);
        bytes.I32(row == 0 ? 5 : 50);
    }
    bytes.I32(321).I32(654);
    DataBuffer buffer = bytes.Buffer();
    ServerStatistics statistics;
    ASSERT_TRUE(statistics.ReadFull(buffer));
    EXPECT_EQ(statistics.usersInDatabase, 1234);
    EXPECT_EQ(statistics.upSinceDate.ToText(), SString("01.01.2036"));
    EXPECT_EQ(statistics.bytesRead, 1000);
    // An assertion rather than an expectation, because the next lines index the vector and must
    // not run when it is empty.
    ASSERT_EQ(statistics.systems.size(), 1u);
    EXPECT_EQ(statistics.systems[0]->snapshot.memoryMB, 2048);
    EXPECT_EQ(statistics.systems[0]->count, 17);
    statistics.SortVersions();
    ASSERT_EQ(statistics.versions.size(), 2u);
    EXPECT_EQ(statistics.versions[0].count, 50);
    // The text is made from the second to fourth 16-bit values, 20, 26 and the row number, so the
    // 1 at the end identifies the row sent second.
    EXPECT_EQ(statistics.versions[0].version.ToText(), SString("Ardenix 20.26.1"));
    EXPECT_EQ(statistics.mailDatabaseCount, 321);
    EXPECT_EQ(statistics.freeRecords, 654);
}

TEST(ClientVersionRecord, ReadsFromExactlyItsTwentyBytesAndFailsOneByteShort) {
    ByteWriter bytes;
    // Six 16-bit and two 32-bit values make 12 + 8 = 20 bytes. The negative value shows that
    // extra1 keeps its sign.
    bytes.U16(11).U16(1).U16(26).U16(3).U16(0).U16(0).I32(-5).I32(9);
    DataBuffer whole = bytes.Buffer();
    ClientVersion version;
    ASSERT_TRUE(version.Read(whole));
    EXPECT_EQ(version.ToText(), SString("Ardenix 1.26.3"));
    EXPECT_EQ(version.extra1, -5);
    EXPECT_EQ(version.extra2, 9);
    ByteWriter shortBytes = bytes;
    // With 19 bytes left only the last byte of extra2 is missing, so a reader that checks just for
    // the start of a field would not notice.
    shortBytes.bytes.pop_back();
    DataBuffer cut = shortBytes.Buffer();
    EXPECT_FALSE(ClientVersion().Read(cut));
}

TEST(ServerStatisticsRecord, TheLargestRowCountsReadWhole) {
    ByteWriter bytes = FullHead();
    bytes.I32(ServerStatistics::kMaxSystems);
    // Every eighth word, the last of its row, is the row's count and gets 1; the others stay 0.
    for (int k = 0; k < ServerStatistics::kMaxSystems * 8; ++k)
        bytes.I32(k % 8 == 7 ? 1 : 0);
    bytes.I32(ServerStatistics::kMaxVersions);
    for (int row = 0; row < ServerStatistics::kMaxVersions; ++row)
        bytes.U16(11)
            .U16(20)
            .U16(26)
            .U16(static_cast<std::uint16_t>(row))
            .U16(0)
            .U16(0)
            .I32(0)
            .I32(0)
            .I32(1);
    bytes.I32(321).I32(654);
    DataBuffer buffer = bytes.Buffer();
    ServerStatistics statistics;
    ASSERT_TRUE(statistics.ReadFull(buffer));
    EXPECT_EQ(statistics.systems.size(), std::size_t(ServerStatistics::kMaxSystems));
    EXPECT_EQ(statistics.versions.size(), std::size_t(ServerStatistics::kMaxVersions));
    // The two closing words come after all the rows, so their values are right only if each row
    // took exactly its own size.
    EXPECT_EQ(statistics.mailDatabaseCount, 321);
    EXPECT_EQ(statistics.freeRecords, 654);
}

TEST(ServerStatisticsRecord, TooManyRowsOrACutReportIsRefusedWhole) {
    // This payload has all 101 rows and everything after them, so it is the number of rows that is
    // refused and not a lack of bytes.
    ByteWriter systems = FullHead();
    systems.I32(101);
    for (int k = 0; k < 101 * 8; ++k)
        systems.I32(0);
    systems.I32(0).I32(1).I32(2);
    ByteWriter versions = FullHead();
    versions.I32(0).I32(501).I32(1).I32(2);
    // The cut report has only the first of the two closing words. The negative count is followed
    // by a complete tail, so a reader that took -1 as no rows would accept it.
    for (const auto& [name, bytes] :
         {std::pair{"101 system rows", systems}, std::pair{"501 version rows", versions},
          std::pair{"cut before the tail", FullHead().I32(0).I32(0).I32(5)},
          std::pair{"a negative version count", FullHead().I32(0).I32(-1).I32(1).I32(2)}}) {
        DataBuffer buffer = bytes.Buffer();
        ServerStatistics statistics;
        EXPECT_FALSE(statistics.ReadFull(buffer)) << name;
        EXPECT_TRUE(statistics.systems.empty()) << name;
        // The cut report does carry a 5 in this field's place; the 0 shows that a refused report
        // leaves no part of itself in the record.
        EXPECT_EQ(statistics.mailDatabaseCount, 0) << name;
    }
}

TEST(ServerStatisticsRecord, VersionsSortByCountAndTiesKeepTheirOrder) {
    ServerStatistics statistics;
    // The packed form holds one part of the version in each byte: 0x0B011A03 is 11, 1, 26, 3 and
    // reads as 1.26.3. The counts 5, 7, 5 put the second row first and leave a tie between the
    // other two.
    const std::pair<std::uint32_t, std::int32_t> rows[] = {
        {0x0B011A03, 5}, {0x0B011A04, 7}, {0x0B011A05, 5}};
    for (const auto& [packed, count] : rows)
        statistics.versions.push_back({ClientVersion(packed), count});
    statistics.SortVersions();
    std::vector<std::string> order;
    for (const auto& row : statistics.versions)
        order.push_back(std::string(row.version.ToText().GetStr()) + " " +
                        std::to_string(row.count));
    // The two rows with 5 must stay in the order they were added, so the sort has to be a stable
    // one.
    EXPECT_EQ(order, (std::vector<std::string>{
                         std::string(ClientVersion(0x0B011A04).ToText().GetStr()) + " 7",
                         std::string(ClientVersion(0x0B011A03).ToText().GetStr()) + " 5",
                         std::string(ClientVersion(0x0B011A05).ToText().GetStr()) + " 5"}));
}

TEST(ServerStatisticsRecord, TheSummaryCarriesVersionTimeAndHistogramInABlock) {
    ByteWriter inner;
    // The histogram's bytes go in without a block of their own, directly after version and time;
    // its trailing block is then nested in the summary's block.
    inner.I32(0x0B011A03).I32(0x0A000000).Append(HistogramBytes(15, {0, 12, 40}).bytes);
    ByteWriter bytes;
    bytes.I32(500).I32(1018913).I32(0).I32(30).I32(4000).I32(70).I32(1042465).I32(0);
    // The two 16-bit values lie behind the block and are not part of what ReadSummary takes.
    bytes.Append(inner.AsBlock()).U16(3).U16(1);
    DataBuffer buffer = bytes.Buffer();
    ServerStatistics statistics;
    ASSERT_TRUE(statistics.ReadSummary(buffer));
    EXPECT_EQ(statistics.usersInDatabase, 500);
    EXPECT_EQ(statistics.visitors, 70);
    EXPECT_EQ(statistics.serverVersion.ToText(), SString("Ardenix 1.26.3"));
    EXPECT_EQ(statistics.dayHistogram.GetMaximum(), 40);
    // Reading the 3 next shows that ReadSummary left the buffer exactly at the end of its block.
    EXPECT_EQ(buffer.ReadShort(), 3);
}

TEST(ServerStatisticsRecord, ASummaryCutInsideItsBlockIsRefused) {
    // The cut falls in the histogram's trailing block: the histogram alone would read.
    ByteWriter inner;
    inner.I32(0x0B011A03).I32(0x0A000000).Append(HistogramBytes(15, {0, 12, 40}).bytes);
    ByteWriter bytes;
    bytes.I32(500).I32(1018913).I32(0).I32(30).I32(4000).I32(70).I32(1042465).I32(0);
    bytes.Append(inner.AsBlock());
    // The cut of 0 is the control: it shows that the payload is good, so the refusal at 4 is due
    // to the missing bytes. TimeHistogram::Read asks for only 3 * 4 + 8 = 20 bytes after its two
    // head words and doesn't check the block's content, so ReadSummary has to notice the cut.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{4}}) {
        ByteWriter cutBytes = bytes;
        cutBytes.bytes.resize(bytes.bytes.size() - cut);
        DataBuffer buffer = cutBytes.Buffer();
        EXPECT_EQ(ServerStatistics().ReadSummary(buffer), cut == 0) << "cut by " << cut;
    }
}

// The loopback server's records (the fuzz seeds, made by testing/lobbyserver/scenes/admin.py)
// read whole: what the server writes is what this reader takes.
TEST(ServerRecords, TheLoopbackServersAccountAndStatisticsRead) {
    const auto payload = [](const char* name) { return SeedBuffer(SeedPayload(name)); };
    DataBuffer account = payload("account");
    RZPlayerDataEx joe;
    ASSERT_TRUE(joe.Read(account));
    EXPECT_EQ(joe.name, SString("Joe"));
    EXPECT_EQ(joe.networkAddress.GetIpText(), SString("10.0.0.7"));
    EXPECT_EQ(joe.moneyAccount.balance, 250);
    // A reader that takes fewer fields than the server writes would still return true; only the
    // empty rest shows that both agree on the whole record.
    EXPECT_EQ(account.Available(), 0);
    DataBuffer full = payload("fullstatistics");
    ServerStatistics statistics;
    ASSERT_TRUE(statistics.ReadFull(full));
    EXPECT_EQ(statistics.versions.size(), 3u);
    EXPECT_EQ(full.Available(), 0);
    DataBuffer summary = payload("summary");
    ServerStatistics shortForm;
    ASSERT_TRUE(shortForm.ReadSummary(summary));
    EXPECT_GT(shortForm.dayHistogram.GetMaximum(), 0);
    // ReadSummary ends behind its block, and the 24 bytes that follow in the message stay for
    // whoever reads on.
    EXPECT_EQ(summary.Available(), 4 + 20);
    DataBuffer answer = payload("profile");
    PlayerProfile profile;
    ASSERT_TRUE(profile.Read(answer));
    EXPECT_EQ(profile.homePage, SString("https://example.test/"));
    EXPECT_EQ(answer.Available(), 0);
}

// Each reader of the server's answers refuses every cut short of the bytes it takes.
TEST(ServerRecords, EveryCutOfTheLoopbackServersRecordsIsRefused) {
    using Reader = bool (*)(DataBuffer&);
    // The lambdas capture nothing and so convert to plain function pointers. Each call makes a new
    // record, so nothing read from one cut can carry over to the next.
    const std::pair<const char*, Reader> readers[] = {
        {"fullstatistics", [](DataBuffer& buffer) { return ServerStatistics().ReadFull(buffer); }},
        {"summary", [](DataBuffer& buffer) { return ServerStatistics().ReadSummary(buffer); }},
        {"profile", [](DataBuffer& buffer) { return PlayerProfile().Read(buffer); }},
    };
    for (const auto& [name, read] : readers) {
        const std::vector<char> bytes = SeedPayload(name);
        DataBuffer whole = SeedBuffer(bytes);
        ASSERT_TRUE(read(whole)) << name;
        // Only the bytes a reader really takes count. The summary leaves 24 bytes unread, and a
        // cut within those would rightly still read.
        const std::size_t taken = bytes.size() - static_cast<std::size_t>(whole.Available());
        // Starts with an empty payload and ends one byte short of what the reader takes.
        for (std::size_t length = 0; length < taken; ++length) {
            DataBuffer cut = SeedBuffer(bytes, length);
            EXPECT_FALSE(read(cut)) << name << " cut to " << length;
        }
    }
}

TEST(PlayerProfileRecord, ThePictureReadsUpToItsLimitAndOneByteMoreIsRefused) {
    for (const std::int32_t size :
         {PlayerProfile::kMaxPictureBytes, PlayerProfile::kMaxPictureBytes + 1}) {
        PlayerProfile profile;
        profile.name = "Joe";
        profile.picture.assign(static_cast<std::size_t>(size), 0xAB);
        DataBuffer out;
        profile.Write(out);
        // Writing leaves the position behind the last byte, so the buffer has to go back to the
        // start before it is read.
        out.Rewind();
        PlayerProfile read;
        // One comparison covers both sizes: true is expected at the limit and false one byte above
        // it.
        EXPECT_EQ(read.Read(out), size == PlayerProfile::kMaxPictureBytes) << size;
        if (size == PlayerProfile::kMaxPictureBytes)
            EXPECT_EQ(read.picture, profile.picture);
    }
}
