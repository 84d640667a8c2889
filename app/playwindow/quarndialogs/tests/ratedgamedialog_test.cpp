// The rated-game dialog: the user's record with its score line, the slider's range below full
// strength, unleashed play stored as 0x7FFF with the clock ticked, a chosen Elo, Cancel
// changing nothing, and the results list.
#include "app/playwindow/quarndialogs/ratedgamedialog.h"

#include "app/db/playerbase/clistdialog.h"
#include "app/playwindow/quarndialogs/tests/quarndialogtesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class RatedGameDialogTest : public QuarnDialogTest {
protected:
    void SetUp() override {
        QuarnDialogTest::SetUp();
        frame.UserLast = SString("Lindqvist");
        frame.UserFirst = SString("Maja");
        ChessParams::SetUserSource(&frame);
        BindChessSettings(&chess);
        BindFrameSettings(&frame);
        strength.fullElo = 2400;
        strength.spread = 1200;
        strength.chosenElo = 1900;
        playing.Doubling = false;
    }
    void TearDown() override {
        BindFrameSettings(nullptr);
        BindChessSettings(nullptr);
        ChessParams::SetUserSource(nullptr);
        QuarnDialogTest::TearDown();
    }
    // Three wins, two draws and a loss for the user.
    void GiveTheUserSixGames() {
        RatedGameStats stats;
        stats.rating = 1712;
        stats.average = 1650;
        stats.wins = 3;
        stats.draws = 2;
        stats.losses = 1;
        stats.title = 16;
        stats.capital = 140;
        games.Set(chess.GetUserPlayer().GetShortName(), stats,
                  {{false, 2, 1610},
                   {true, 1, 1630},
                   {false, 0, 1600},
                   {true, 2, 1650},
                   {false, 2, 1690},
                   {true, 1, 1712}});
    }

    FrameParams frame;
    ChessParams chess;
    RatedGames games;
    EngineStrength strength;
};

TEST_F(RatedGameDialogTest, ShowsTheRecordAndStoresTheChosenElo) {
    GiveTheUserSixGames();
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Rated game");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kScoreValue), "4/6   +2     =67%");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kWinsValue), "3");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kTitleValue), "Expert");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kCapitalValue), "140$");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kChosenValue), "1900");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kMinValue), "1800");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kMaxValue), "2300");
        EXPECT_EQ(SliderMaximum(dialog, CRatedGameDialog::kSlider), 2300);
        EXPECT_TRUE(Enabled(dialog, CRatedGameDialog::kResults));
        EXPECT_FALSE(Checked(dialog, CRatedGameDialog::kUnleashed));
        Screenshot(dialog, "rated_game_dialog");
        DragSlider(dialog, CRatedGameDialog::kSlider, 2050);
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kChosenValue), "2050");
        ClickCheck(dialog, CRatedGameDialog::kDoubling);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunRatedGameDialog(games, strength, playing));
    EXPECT_EQ(strength.chosenElo, 2050);
    EXPECT_TRUE(playing.Doubling);
}

TEST_F(RatedGameDialogTest, WithoutGamesTheScoreIsZeroAndTheResultsButtonIsOff) {
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kScoreValue), "0/0   +0     =0%");
        EXPECT_FALSE(Enabled(dialog, CRatedGameDialog::kResults));
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunRatedGameDialog(games, strength, playing));
}

TEST_F(RatedGameDialogTest, UnleashedStoresUnlimitedAndTicksTheClock) {
    driver.Arm([](plat::HWND dialog) {
        ClickCheck(dialog, CRatedGameDialog::kUnleashed);
        EXPECT_TRUE(Checked(dialog, CRatedGameDialog::kUseClock));
        EXPECT_FALSE(Enabled(dialog, CRatedGameDialog::kSlider));
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kChosenValue), "");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunRatedGameDialog(games, strength, playing));
    EXPECT_EQ(strength.chosenElo, 0x7FFF);
    EXPECT_TRUE(playing.HandicapUseClock);
}

TEST_F(RatedGameDialogTest, CancelChangesNothing) {
    const EngineStrength before = strength;
    driver.Arm([](plat::HWND dialog) {
        DragSlider(dialog, CRatedGameDialog::kSlider, 2200);
        ClickCheck(dialog, CRatedGameDialog::kDoubling);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunRatedGameDialog(games, strength, playing));
    EXPECT_EQ(strength, before);
    EXPECT_FALSE(playing.Doubling);
}

TEST_F(RatedGameDialogTest, TheResultsListShowsOneLinePerGame) {
    GiveTheUserSixGames();
    std::vector<SString> shown;
    CListDialog::SetAnswerer([&](const SString&, const std::vector<SString>& rows) {
        shown = rows;
        return -1;
    });
    driver.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CRatedGameDialog::kResults);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    RunRatedGameDialog(games, strength, playing);
    CListDialog::SetAnswerer(nullptr);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(std::string(shown[0].GetStr()), "1. W      1   1610");
    EXPECT_EQ(std::string(shown[1].GetStr()), "2. B      1/2 1630");
    EXPECT_EQ(std::string(shown[2].GetStr()), "3. W      0   1600");
}

struct ScoreCase {
    int wins, draws, losses;
    const char* text;
};

void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.wins << "-" << c.draws << "-" << c.losses;
}

class RatedScoreLine : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(RatedScoreLine, ReadsPointsDifferenceAndPercentage) {
    EXPECT_EQ(CRatedGameDialog::ScoreText(GetParam().wins, GetParam().draws, GetParam().losses),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Records, RatedScoreLine,
                         ::testing::Values(ScoreCase{3, 2, 1, "4/6   +2     =67%"},
                                           ScoreCase{0, 0, 0, "0/0   +0     =0%"},
                                           ScoreCase{0, 1, 2, "0.5/3   -2     =17%"},
                                           ScoreCase{1, 1, 0, "1.5/2   +1     =75%"}));

// The title texts by index: the grades up to the club player, the club player, the three titles
// above it, and an unknown title on both sides of the range.
TEST_F(RatedGameDialogTest, TitleTextsFollowTheLadderOfTitles) {
    const std::pair<std::int32_t, const char*> titles[] = {
        {0, "No title"},     {1, "Novice"},         {14, "Club newcomer"},
        {15, "Club player"}, {16, "Expert"},        {17, "Master"},
        {18, "Grandmaster"}, {19, "Unknown title"}, {-1, "Unknown title"}};
    for (const auto& [index, text] : titles)
        EXPECT_EQ(GetRatedTitleText(index), SString(text)) << "title " << index;
}

// The slider's maximum stays 100 below full strength; a fixed range replaces the computed one.
TEST(RatedGameRange, StaysBelowFullStrengthOrTakesTheFixedRange) {
    EngineStrength record;
    record.fullElo = 2000;
    record.speedBonus = 150;
    record.spread = 800;
    EXPECT_EQ(CRatedGameDialog::SliderRange(record), std::make_pair(1600, 2050));
    record.fixedMin = 1200;
    record.fixedMax = 1500;
    EXPECT_EQ(CRatedGameDialog::SliderRange(record), std::make_pair(1200, 1500));
}

} // namespace
