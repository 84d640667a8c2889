// A player's title word: its text, its codes and its level.
#include "app/textexport/playertitles.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// A level of 0, 1 or 2 is expected for FM, IM or GM and their W forms standing alone. The empty
// word, VIP alone and words with several titles expect -1.
struct TextCase {
    const char* name;
    std::uint16_t word;
    const char* text;
    std::int32_t level;
};

class PlayerTitlesText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlayerTitlesText, TextAndLevel) {
    const PlayerTitles titles(GetParam().word);
    EXPECT_EQ(titles.GetText(), GetParam().text);
    EXPECT_EQ(titles.GetLevel(), GetParam().level);
}

// Two bits set together can read as one title: 16 is FM and 32 is IM, but 48 is GM, not "FM, IM".
// In the same way 4 and 8 make 12, WGM.
INSTANTIATE_TEST_SUITE_P(
    Words, PlayerTitlesText,
    ::testing::Values(TextCase{"Empty", 0, "", -1},
                      TextCase{"AllButOneOfEach", 0xF3, "WCH, WWCH, GM, HGM, VIP", -1},
                      TextCase{"Fm", 16, "FM", 0}, TextCase{"Wfm", 4, "WFM", 0},
                      TextCase{"Im", 32, "IM", 1}, TextCase{"Wim", 8, "WIM", 1},
                      TextCase{"Gm", 48, "GM", 2}, TextCase{"Wgm", 12, "WGM", 2},
                      TextCase{"GmAndVip", 49, "GM, VIP", -1},
                      TextCase{"ImAndWgm", 44, "IM, WGM", -1}, TextCase{"Vip", 1, "VIP", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerTitlesTest, CodesZeroToSixteen) {
    // Codes 8 to 16 pair a title from 16, 32, 48 with one from 4, 8, 12: code 12 is 32 + 8 = 40.
    const std::uint16_t expected[] = {0,  16, 32, 48, 4,  8,  12, 2, 20,
                                      24, 28, 36, 40, 44, 52, 56, 60};
    for (int code = 0; code <= 16; ++code) {
        // Starting with all eight low bits set shows that a code replaces the whole word instead
        // of adding to it.
        PlayerTitles titles(0xFF);
        titles.SetFromCode(code, true);
        EXPECT_EQ(titles.GetWord(), expected[code]) << "code " << code;
    }
}

TEST(PlayerTitlesTest, UnknownCodeOrNoApplyChangesNothing) {
    PlayerTitles titles(0x81);
    titles.SetFromCode(17, true);
    EXPECT_EQ(titles.GetWord(), 0x81);
    titles.SetFromCode(-1, true);
    EXPECT_EQ(titles.GetWord(), 0x81);
    // Code 3 is a known one and would give 48, so only the false flag holds the word at 0x81.
    titles.SetFromCode(3, false);
    EXPECT_EQ(titles.GetWord(), 0x81);
}

// Levels outside 0 to 2, however far, give no title.
TEST(PlayerTitlesTest, SetLevel) {
    constexpr std::int32_t kMostLevel = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeastLevel = std::numeric_limits<std::int32_t>::min();
    PlayerTitles titles;
    // One object takes all levels in turn, so level 3 must clear the 48 that level 2 left behind.
    for (const auto& [level, word] :
         {std::pair{0, 16}, {1, 32}, {2, 48}, {3, 0}, {-1, 0}, {kMostLevel, 0}, {kLeastLevel, 0}}) {
        titles.SetLevel(level);
        EXPECT_EQ(titles.GetWord(), word) << "level " << level;
    }
}

} // namespace
