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

// Points the process-wide chess and frame settings at this fixture's own members, so a dialog run
// reads the user and language set here. The dialog receives only the store, the strength and the
// play settings as arguments.
class RatedGameDialogTest : public QuarnDialogTest {
protected:
    void SetUp() override {
        QuarnDialogTest::SetUp();
        frame.UserLast = SString("Lindqvist");
        frame.UserFirst = SString("Maja");
        ChessParams::SetUserSource(&frame);
        BindChessSettings(&chess);
        BindFrameSettings(&frame);
        // With these values the slider is expected to run from 1800 to 2300, which fits 2400 -
        // 1200 / 2 and 2400 - 100. The chosen 1900 lies inside, so the dialog opens with a limited
        // strength.
        strength.fullElo = 2400;
        strength.spread = 1200;
        strength.chosenElo = 1900;
        playing.Doubling = false;
    }
    // The bindings hold addresses of members, so they are cleared before the fixture is destroyed;
    // a later test would otherwise reach dead objects.
    void TearDown() override {
        BindFrameSettings(nullptr);
        BindChessSettings(nullptr);
        ChessParams::SetUserSource(nullptr);
        QuarnDialogTest::TearDown();
    }
    // Three wins, two draws and a loss for the user (results from White's view), leaving a
    // capital of 140.
    void GiveTheUserSixGames() {
        // The results are filed under the name the bound settings give for the user. Under another
        // name the dialog would find no games.
        const SString user = chess.GetUserPlayer().GetShortName();
        // Colour 0 is White and 1 is Black; result 2 is a White win, 1 a draw and 0 a Black win.
        // So {1, 0, 1650} is a win for the user with Black, while {0, 0, 1600} is the one loss.
        const struct {
            int colour, result, rating;
        } played[] = {{0, 2, 1610}, {1, 1, 1630}, {0, 0, 1600},
                      {1, 0, 1650}, {0, 2, 1690}, {1, 1, 1712}};
        // The order of the calls matters: the results list numbers its rows in the order recorded
        // here. Each call passes the capital 140, so that is also what stands after the last game.
        for (const auto& game : played)
            games.RecordResult(user, game.colour, game.rating, game.result, 140, false);
    }

    FrameParams frame;
    ChessParams chess;
    RatedResultStore games;
    EngineStrength strength;
};

TEST_F(RatedGameDialogTest, ShowsTheRecordAndStoresTheChosenElo) {
    GiveTheUserSixGames();
    // The script must be armed before the run, because the modal call returns only once the script
    // has closed the dialog.
    driver.Arm([](plat::HWND dialog) {
        EXPECT_EQ(plat::GetWindowText(dialog), "Rated game");
        // Three wins and two draws give 3 + 2 / 2 = 4 points of 6, wins less losses give 3 - 1 =
        // +2, and 4 / 6 = 66.7 is rounded to 67.
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kScoreValue), "4/6   +2     =67%");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kWinsValue), "3");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kTitleValue), "Novice") << "six games";
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kCapitalValue), "140$");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kChosenValue), "1900");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kMinValue), "1800");
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kMaxValue), "2300");
        // The slider works directly in Elo, not in steps from its minimum, so the drag below can
        // pass 2050 as a position.
        EXPECT_EQ(SliderMaximum(dialog, CRatedGameDialog::kSlider), 2300);
        EXPECT_TRUE(Enabled(dialog, CRatedGameDialog::kResults));
        EXPECT_FALSE(Checked(dialog, CRatedGameDialog::kUnleashed));
        Screenshot(dialog, "rated_game_dialog");
        DragSlider(dialog, CRatedGameDialog::kSlider, 2050);
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kChosenValue), "2050");
        // SetUp cleared Doubling, so one click leaves the box ticked, and OK must store true.
        ClickCheck(dialog, CRatedGameDialog::kDoubling);
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunRatedGameDialog(games, strength, playing));
    EXPECT_EQ(strength.chosenElo, 2050);
    EXPECT_TRUE(playing.Doubling);
}

// A chosen strength up to the full strength is a limited one; one above it opens as unleashed.
TEST_F(RatedGameDialogTest, AStrengthAboveTheFullOneOpensAsUnleashed) {
    // 2400 equals fullElo and is still limited, although it lies above the slider's top of 2300.
    // 2401 is the first value that counts as unleashed, so the comparison is with the full
    // strength and not with the slider's range.
    for (const int chosen : {2400, 2401}) {
        strength.chosenElo = chosen;
        driver.Arm([chosen](plat::HWND dialog) {
            EXPECT_EQ(Checked(dialog, CRatedGameDialog::kUnleashed), chosen == 2401) << chosen;
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        EXPECT_FALSE(RunRatedGameDialog(games, strength, playing));
    }
}

// The rating shows its average beside it, except in the languages that write their own piece
// letters.
TEST_F(RatedGameDialogTest, TheRatingShowsItsAverageExceptInTheLocalLetterLanguages) {
    GiveTheUserSixGames();
    for (const int language : {0, 12, 17}) {
        // The frame settings are bound by address, so the next dialog run sees the changed
        // language without a new binding.
        frame.language = language;
        driver.Arm([language](plat::HWND dialog) {
            const std::string rating = Text(dialog, CRatedGameDialog::kRatingValue);
            // The rating has four digits, so the four spaces before the average start at index 4.
            // In the other two languages the text must be missing altogether, which find reports
            // as npos.
            EXPECT_EQ(rating.find("    (\xD8="), language == 0 ? 4u : std::string::npos)
                << language << ": " << rating;
            ModalDialogDriver::Click(dialog, plat::IDCANCEL);
        });
        EXPECT_FALSE(RunRatedGameDialog(games, strength, playing));
    }
}

TEST_F(RatedGameDialogTest, WithoutGamesTheScoreIsZeroAndTheResultsButtonIsOff) {
    driver.Arm([](plat::HWND dialog) {
        // With no games the percentage would be 0 / 0; the dialog is expected to show 0% instead.
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kScoreValue), "0/0   +0     =0%");
        EXPECT_FALSE(Enabled(dialog, CRatedGameDialog::kResults));
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunRatedGameDialog(games, strength, playing));
}

TEST_F(RatedGameDialogTest, UnleashedStoresUnlimitedAndTicksTheClock) {
    // An engine stronger than the default strength: the slider ends far above 2400.
    strength.fullElo = 3000;
    // The narrow spread keeps the whole slider high: 3000 - 400 / 2 = 2800 up to 3000 - 100 =
    // 2900, with the chosen 2850 inside.
    strength.spread = 400;
    strength.chosenElo = 2850;
    driver.Arm([](plat::HWND dialog) {
        ClickCheck(dialog, CRatedGameDialog::kUnleashed);
        // No click goes to the clock box; ticking unleashed alone must tick it, and OK then stores
        // it in HandicapUseClock.
        EXPECT_TRUE(Checked(dialog, CRatedGameDialog::kUseClock));
        EXPECT_FALSE(Enabled(dialog, CRatedGameDialog::kSlider));
        EXPECT_EQ(SliderPosition(dialog, CRatedGameDialog::kSlider),
                  SliderMaximum(dialog, CRatedGameDialog::kSlider))
            << "the full strength, at the slider's top";
        EXPECT_GT(SliderMaximum(dialog, CRatedGameDialog::kSlider), 2400);
        EXPECT_EQ(Text(dialog, CRatedGameDialog::kChosenValue), "");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    ASSERT_TRUE(RunRatedGameDialog(games, strength, playing));
    // 0x7FFF is 32767, far above the full strength of 3000, so the rule that a value above fullElo
    // opens as unleashed also holds for the stored one.
    EXPECT_EQ(strength.chosenElo, 0x7FFF);
    EXPECT_TRUE(playing.HandicapUseClock);
}

TEST_F(RatedGameDialogTest, CancelChangesNothing) {
    // A full copy, so the comparison after the run covers the whole record and not just the Elo
    // that the drag touched.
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
    // The answerer receives the rows in place of a user looking at the list. It copies them,
    // because they are read only after the dialog has closed.
    CListDialog::SetAnswerer([&](const SString&, const std::vector<SString>& rows) {
        shown = rows;
        return -1;
    });
    driver.Arm([](plat::HWND dialog) {
        ModalDialogDriver::Click(dialog, CRatedGameDialog::kResults);
        ModalDialogDriver::Click(dialog, plat::IDCANCEL);
    });
    RunRatedGameDialog(games, strength, playing);
    // The answerer captures the local vector by reference, so it is removed before the first
    // ASSERT, which would leave the test at once on failure and keep it installed.
    CListDialog::SetAnswerer(nullptr);
    ASSERT_EQ(shown.size(), 6u);
    // A row holds the running number, the user's colour, the result and the opponent's rating: {1,
    // 1, 1630} becomes "2. B      1/2 1630".
    EXPECT_EQ(std::string(shown[0].GetStr()), "1. W      1   1610");
    EXPECT_EQ(std::string(shown[1].GetStr()), "2. B      1/2 1630");
    EXPECT_EQ(std::string(shown[2].GetStr()), "3. W      0   1600");
}

struct ScoreCase {
    int wins, draws, losses;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScoreCase. It names a failing case as 3-2-1 instead of dumping its bytes.
void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.wins << "-" << c.draws << "-" << c.losses;
}

class RatedScoreLine : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(RatedScoreLine, ReadsPointsDifferenceAndPercentage) {
    EXPECT_EQ(CRatedGameDialog::ScoreText(GetParam().wins, GetParam().draws, GetParam().losses),
              GetParam().text);
}

// The cases cover a half point, a negative difference and the empty record. For 0-1-2 the points
// are 0.5 of 3, the difference 0 - 2 = -2, and 16.7 is rounded to 17.
INSTANTIATE_TEST_SUITE_P(Records, RatedScoreLine,
                         ::testing::Values(ScoreCase{3, 2, 1, "4/6   +2     =67%"},
                                           ScoreCase{0, 0, 0, "0/0   +0     =0%"},
                                           ScoreCase{0, 1, 2, "0.5/3   -2     =17%"},
                                           ScoreCase{1, 1, 0, "1.5/2   +1     =75%"}));

// The title texts by title: the best ones from 0, the club player at 15, the three lowest up
// to 18, and no title for 19 and anything outside the range.
TEST_F(RatedGameDialogTest, TitleTextsFollowTheLadderOfTitles) {
    const std::pair<std::int32_t, const char*> titles[] = {
        {0, "World champion"}, {4, "Grandmaster"},   {14, "Experienced club player"},
        {15, "Club player"},   {16, "Hobby player"}, {18, "Novice"},
        {19, "No title"},      {-1, "No title"}};
    for (const auto& [index, text] : titles)
        EXPECT_EQ(GetRatedTitleText(index), SString(text)) << "title " << index;
}

// The slider's maximum stays 100 below full strength; a fixed range replaces the computed one.
TEST(RatedGameRange, StaysBelowFullStrengthOrTakesTheFixedRange) {
    // The speed bonus lifts only the upper end: 2000 + 150 - 100 = 2050, while the lower end is
    // 2000 - 800 / 2 = 1600. Once the fixed bounds are set, neither the bonus nor the spread has
    // an effect.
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
