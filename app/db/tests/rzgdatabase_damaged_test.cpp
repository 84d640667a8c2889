// A native database with one damaged bit in its header-extension member: the next writes
// answer a status (success or an error), never run without end, and the games stored before
// keep loading.
#include "app/db/database/rzgdatabase.h"

#include "app/db/members/filerzhextend.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using rzgtest::BodyBytes;
using rzgtest::MakeGame;

// A named namespace: the test programs compile in batches that share file-local names.
namespace damagedextension {

constexpr int kGames = 4;
// The record-size field of the extension file: bytes 4 to 7, little-endian.
constexpr std::size_t kRecordSizeField = 4;

struct FlippedBit {
    int bit; // bit of the 32-bit record-size field
};

void PrintTo(const FlippedBit& c, std::ostream* out) {
    *out << "bit " << c.bit;
}

class DamagedExtensionTest : public ::testing::TestWithParam<FlippedBit> {};

TEST_P(DamagedExtensionTest, WritesAnswerAStatusAndStoredGamesStay) {
    ScratchDir dir;
    const SString path = dir.SPath("db.rzh");
    std::vector<RZGame> games;
    {
        RzgDatabase db(path, true, false);
        for (int n = 1; n <= kGames; ++n) {
            games.push_back(MakeGame(40 + unsigned(n), 30));
            RZGame copy = games.back();
            ASSERT_EQ(db.AppendGame(&copy), 0);
        }
        db.CloseFiles();
    }
    std::vector<std::uint8_t> extension = ReadAll(dir.Path("db.rzj"));
    ASSERT_GT(extension.size(), kRecordSizeField + 4);
    const int bit = GetParam().bit;
    extension[kRecordSizeField + std::size_t(bit / 8)] ^= std::uint8_t(1u << (bit % 8));
    WriteAll(dir.Path("db.rzj"), extension);
    {
        RzgDatabase db(path, false, false);
        // Appends that answer success add their game; failures add nothing.
        for (int i = 0; i < 3; ++i) {
            RZGame game = MakeGame(90 + unsigned(i), 20);
            RZGame copy = game;
            const int before = db.GetGameCount();
            if (db.AppendGame(&copy) == 0) {
                games.push_back(game);
                EXPECT_EQ(db.GetGameCount(), before + 1);
            } else {
                EXPECT_EQ(db.GetGameCount(), before);
            }
        }
        RZGame replacement = MakeGame(77, 50);
        RZGame copy = replacement;
        if (db.ReplaceGame(2, &copy) == 0)
            games[1] = replacement;
        if (db.SetDeleted(1, true) == 0) {
            GameHeader header;
            ASSERT_EQ(db.ReadHeader(1, &header), 0);
            EXPECT_NE(header.record.kindWord & 0x80, 0);
        }
        db.CloseFiles();
    }
    RzgDatabase db(path, false, false);
    ASSERT_EQ(db.GetGameCount(), int(games.size()));
    for (int n = 1; n <= db.GetGameCount(); ++n) {
        RZGame loaded;
        ASSERT_EQ(db.LoadGame(n, &loaded, 0), 0) << n;
        EXPECT_EQ(BodyBytes(loaded), BodyBytes(games[std::size_t(n - 1)])) << n;
    }
}

// Low bits make the records a little shorter or longer than the current size (a rebuild
// that cannot read them), high bits make them larger than any record buffer.
INSTANTIATE_TEST_SUITE_P(RecordSizeField, DamagedExtensionTest,
                         ::testing::Values(FlippedBit{0}, FlippedBit{1}, FlippedBit{2},
                                           FlippedBit{3}, FlippedBit{4}, FlippedBit{6},
                                           FlippedBit{7}, FlippedBit{12}, FlippedBit{31}),
                         [](const ::testing::TestParamInfo<FlippedBit>& info) {
                             return "Bit" + std::to_string(info.param.bit);
                         });

} // namespace damagedextension
