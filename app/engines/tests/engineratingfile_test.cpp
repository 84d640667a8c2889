// The Elo list file: each line read alone, the rating's limits on both sides, damaged numbers,
// and a file that cannot be read.
#include "app/engines/engineratingfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The names and the rating count only where read is true; in the other cases they are fillers, as
// the test returns before using them.
struct RatingLineCase {
    const char* name;
    const char* line;
    bool read; // the line gives a player
    const char* last;
    const char* first;
    std::uint32_t rating;
};

class EngineRatingLines : public ::testing::TestWithParam<RatingLineCase> {
protected:
    void TearDown() override { fs::remove(file); }
    // The process id keeps programs running side by side apart. The cases of one program use the
    // same name in turn, and TearDown deletes the file after each.
    const fs::path file =
        fs::temp_directory_path() / ("ardenix-elo-line-" + std::to_string(getpid()) + ".elo");
};

TEST_P(EngineRatingLines, GiveAPlayerOnlyForANameAndARatingFromOneTo4000) {
    const RatingLineCase& c = GetParam();
    std::ofstream(file) << c.line << "\n";
    EngineRatingFile list;
    // An entry is there beforehand to show what reading does to a list that already has players.
    list.Add(SString("Old"), SString(), 1500);
    ASSERT_EQ(list.ReadFile(SString(file.c_str())), c.read);
    bool found = false;
    if (!c.read) {
        EXPECT_EQ(list.GetCount(), 1) << "a file without players keeps the list";
        EXPECT_EQ(list.FindRating(SString("Old"), SString(), found), 1500u);
        return;
    }
    // A count of 1 means that Old is gone: a successful read replaces the list and does not add to
    // it.
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.FindRating(SString(c.last), SString(c.first), found), c.rating);
    EXPECT_TRUE(found);
}

// The digits are limited as well as the value: "0042" has four and gives 42, while "00042" has
// five and is refused. 1 and 4000 are the outermost ratings accepted. A tab separates the rating
// as a space does, and a last name must stand before the comma.
INSTANTIATE_TEST_SUITE_P(
    Lines, EngineRatingLines,
    ::testing::Values(
        RatingLineCase{"LastAndFirstName", "Deep, Blue 2700", true, "Deep", "Blue", 2700},
        RatingLineCase{"LastNameAlone", "Stockfish\t3550", true, "Stockfish", "", 3550},
        RatingLineCase{"RatingOne", "Weak 1", true, "Weak", "", 1},
        RatingLineCase{"RatingZero", "Weak 0", false, "", "", 0},
        RatingLineCase{"Rating4000", "Strong 4000", true, "Strong", "", 4000},
        RatingLineCase{"Rating4001", "Strong 4001", false, "", "", 0},
        RatingLineCase{"FourDigitsWithALeadingZero", "Weak 0042", true, "Weak", "", 42},
        RatingLineCase{"FiveDigitsWithLeadingZeros", "Weak 00042", false, "", "", 0},
        RatingLineCase{"TwentyDigits", "Huge 99999999999999999999", false, "", "", 0},
        RatingLineCase{"LettersInTheRating", "Comma, 12x", false, "", "", 0},
        RatingLineCase{"SignedRating", "Minus -12", false, "", "", 0},
        RatingLineCase{"RatingWithoutName", "  2800", false, "", "", 0},
        RatingLineCase{"CommaWithoutLastName", ", First 2800", false, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineRatingFile, AFileThatCannotBeReadKeepsTheList) {
    EngineRatingFile list;
    list.Add(SString("Old"), SString(), 1500);
    // The folder itself does not exist, so opening the file fails whatever rights the user has.
    const fs::path missing =
        fs::temp_directory_path() / ("ardenix-elo-missing-" + std::to_string(getpid())) / "a.elo";
    EXPECT_FALSE(list.ReadFile(SString(missing.c_str())));
    EXPECT_EQ(list.GetCount(), 1);
}

} // namespace
