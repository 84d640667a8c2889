// The PGN source of a play kernel before anything is fetched: the address check for either
// server kind and any case of the extension, and nothing followed (the game kept) when the view
// is missing, cancels the file or the address, or answers a kind of source it does not know; a
// file chosen starts a new game and then tells the kernel's product hook, once.
#include "app/play/fetch/playpgnsource.h"

#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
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

} // namespace
} // namespace playtest
