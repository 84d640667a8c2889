// The PGN source of a play kernel: the address check for either server kind and any case of
// the extension, and nothing followed (the game kept) when the view is missing, cancels the file
// or the address, or answers a kind of source it does not know; a refused address is explained
// and asked again until a PGN address comes; a file chosen starts a new game
// and then tells the kernel's product hook, once; the game of a collection is the one the
// kernel's view picks, the last one when the kernel has no view by then.
#include "app/play/fetch/playpgnsource.h"

#include "app/db/database/database.h"
#include "app/game/follow/livegamefollower.h"
#include "app/game/follow/transmissionlist.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "common/testing/pumpmessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace playtest {
namespace {

using GameDocument::PlayGameKernel;
using GameDocument::PlayPgnSource;

struct AddressCase {
    const char* name;
    const char* address;
    int answer;
};

class PgnSourceAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PgnSourceAddressTest, OnlyAWebOrFtpPgnFileIsFollowed) {
    EXPECT_EQ(PlayPgnSource::CheckAddress(SString(GetParam().address)), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PgnSourceAddressTest,
    ::testing::Values(AddressCase{"WebLowerCase", "http://127.0.0.1:8000/round.pgn", 0},
                      AddressCase{"WebMixedCase", "http://127.0.0.1:8000/round.Pgn", 0},
                      AddressCase{"FtpUpperCase", "ftp://127.0.0.1:2121/ROUND.PGN", 0},
                      AddressCase{"WebPgnInTheFolderOnly", "http://127.0.0.1:8000/pgn/round.txt",
                                  PlayGameKernel::kNotPgnAddressMessage},
                      AddressCase{"FtpLongerExtension", "ftp://127.0.0.1:2121/round.pgnx",
                                  PlayGameKernel::kNotPgnAddressMessage},
                      AddressCase{"LocalPgnFile", "/home/player/round.pgn",
                                  PlayGameKernel::kNotInternetAddressMessage}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return info.param.name; });

class PlayPgnSourceTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        ASSERT_TRUE(UserPlays("e2e4"));
    }
    // Toggles a source of the kernel and answers whether the kernel's game was kept.
    bool ToggleKeepsTheGame() {
        PlayPgnSource source(*kernel);
        source.Toggle();
        EXPECT_FALSE(source.IsFollowing());
        return kernel->GetCursor().GetLineLength() == 1;
    }
};

TEST_F(PlayPgnSourceTest, WithoutAViewNothingIsFollowed) {
    EXPECT_TRUE(ToggleKeepsTheGame());
}

TEST_F(PlayPgnSourceTest, ACancelledFileOrAddressFollowsNothing) {
    kernel->SetView(&playView);
    playView.askPgnSourceKind = [] { return 0; };
    EXPECT_TRUE(ToggleKeepsTheGame()) << "the file was cancelled";
    playView.askPgnSourceKind = [] { return 1; };
    EXPECT_TRUE(ToggleKeepsTheGame()) << "the address was cancelled";
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PlayPgnSourceTest, AnUnknownKindOfSourceFollowsNothing) {
    kernel->SetView(&playView);
    playView.askPgnSourceKind = [] { return 2; };
    playView.askPgnFile = [](SString&) {
        ADD_FAILURE() << "no file is asked for";
        return true;
    };
    EXPECT_TRUE(ToggleKeepsTheGame());
}

TEST_F(PlayPgnSourceTest, ARefusedAddressIsExplainedAndAskedAgainUntilAPgnAddress) {
    kernel->SetView(&playView);
    playView.askPgnSourceKind = [] { return 1; };
    const std::vector<std::string> answers{"/home/player/round.pgn", "http://127.0.0.1:9/round.txt",
                                           "http://127.0.0.1:9/round.pgn"};
    std::size_t asked = 0;
    playView.askInternetAddress = [&](SString& address, SString&, SString&) {
        if (asked == answers.size())
            return false;
        address = SString(answers[asked++].c_str());
        return true;
    };
    PlayPgnSource source(*kernel);
    source.Toggle();
    EXPECT_EQ(asked, 3u);
    EXPECT_TRUE(source.IsFollowing()) << "the PGN address is followed";
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{Message(PlayGameKernel::kNotInternetAddressMessage),
                                        Message(PlayGameKernel::kNotPgnAddressMessage)}));
    source.Toggle();
    EXPECT_FALSE(source.IsFollowing());
}

// A product kernel that notes the length of its game's line each time following a source
// begins.
class FetchHookKernel : public PlayGameKernel {
public:
    using PlayGameKernel::PlayGameKernel;
    void OnPgnFetchStarting() override { linesAtStart.push_back(GetCursor().GetLineLength()); }
    std::vector<int> linesAtStart;
};

TEST_F(PlayPgnSourceTest, AChosenFileStartsANewGameAndThenTellsTheProductKernelOnce) {
    auto hooked = std::make_unique<FetchHookKernel>(new RZGame, true, &link, ticks);
    FetchHookKernel& product = *hooked;
    kernel = std::move(hooked);
    ASSERT_TRUE(UserPlays("e2e4 e7e5"));
    kernel->SetView(&playView);
    playView.askPgnSourceKind = [] { return 0; };
    const std::string path = dir.Path("round.pgn");
    playView.askPgnFile = [&path](SString& chosen) {
        chosen = SString(path.c_str());
        return true;
    };
    PlayPgnSource source(*kernel);
    source.Toggle();
    EXPECT_TRUE(source.IsFollowing());
    EXPECT_EQ(product.linesAtStart, std::vector<int>{0}) << "told after the new game, once";
    source.Toggle();
    EXPECT_FALSE(source.IsFollowing());
    EXPECT_EQ(product.linesAtStart.size(), 1u) << "stopping is not a start";
}

// How many games the followed file holds (game n with n plies), whether the kernel still has its
// view when the file arrives, and what is asked and followed.
struct CollectionCase {
    const char* name;
    int games;
    bool withView;
    int listed;        // how often the view's list was shown
    int numbered;      // how often the view was asked for a number
    int followedPlies; // the plies of the game followed
};

class PgnCollectionTest : public PlayPgnSourceTest,
                          public ::testing::WithParamInterface<CollectionCase> {
protected:
    void SetUp() override {
        PlayPgnSourceTest::SetUp();
        if (const char* home = std::getenv("HOME"))
            savedHome = home;
        std::filesystem::create_directories(dir.Path("home"));
        setenv("HOME", dir.Path("home").c_str(), 1);
        CreateTransmissionList(20);
    }
    void TearDown() override {
        DeleteTransmissionList();
        if (savedHome)
            setenv("HOME", savedHome->c_str(), 1);
        else
            unsetenv("HOME");
        PlayPgnSourceTest::TearDown();
    }
    // A file of count games of knights hopping out and back, game n n plies long.
    std::string WriteCollection(int count) {
        static const char* const moves[2][2] = {{"Nf3", "Nf6"}, {"Ng1", "Ng8"}};
        const std::string path = dir.Path("round.pgn");
        std::ofstream out(path);
        for (int game = 1; game <= count; ++game) {
            out << "[Event \"Round\"]\n[Round \"" << game << "\"]\n[Result \"*\"]\n\n";
            for (int ply = 0; ply < game; ++ply) {
                if (ply % 2 == 0)
                    out << ply / 2 + 1 << ". ";
                out << moves[(ply / 2) % 2][ply % 2] << " ";
            }
            out << "*\n\n";
        }
        return path;
    }
    int Plies() { return kernel->GetGame().body.mainLine.GetCount(); }

    std::optional<std::string> savedHome;
};

TEST_P(PgnCollectionTest, TheGameIsTheOneTheKernelsViewPicks) {
    const CollectionCase& c = GetParam();
    const std::string path = WriteCollection(c.games);
    kernel->SetView(&playView);
    playView.askPgnSourceKind = [] { return 0; };
    playView.askPgnFile = [&path](SString& chosen) {
        chosen = SString(path.c_str());
        return true;
    };
    int listed = 0;
    int listedGames = 0;
    std::vector<std::vector<int>> numbers;
    playView.choosePgnGame = [&](Database& games) {
        ++listed;
        listedGames = games.GetGameCount();
        return 2;
    };
    playView.askPgnGameNumber = [&](int text, int defaultValue, int lowest, int highest) {
        numbers.push_back({text, defaultValue, lowest, highest});
        return 3;
    };
    PlayPgnSource source(*kernel);
    source.Toggle();
    ASSERT_TRUE(source.IsFollowing());
    if (!c.withView)
        kernel->SetView(nullptr);
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return Plies() > 0; })) << "nothing arrived";
    EXPECT_EQ(Plies(), c.followedPlies);
    EXPECT_EQ(listed, c.listed);
    if (c.listed > 0)
        EXPECT_EQ(listedGames, c.games) << "the list offers the collection";
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(c.numbered));
    for (const std::vector<int>& asked : numbers)
        EXPECT_EQ(asked, (std::vector<int>{LiveGameFollower::kAskNumberText, c.games, 0, c.games}));
}

INSTANTIATE_TEST_SUITE_P(
    Collections, PgnCollectionTest,
    ::testing::Values(CollectionCase{"AFewGamesFromTheViewsList", 3, true, 1, 0, 2},
                      CollectionCase{"TwentyFiveGamesFromTheViewsList", 25, true, 1, 0, 2},
                      CollectionCase{"TwentySixGamesByTheViewsNumber", 26, true, 0, 1, 3},
                      CollectionCase{"AFewGamesWithoutAViewTheLast", 3, false, 0, 0, 3},
                      CollectionCase{"TwentySixGamesWithoutAViewTheLast", 26, false, 0, 0, 26}),
    [](const ::testing::TestParamInfo<CollectionCase>& info) { return info.param.name; });

} // namespace
} // namespace playtest
