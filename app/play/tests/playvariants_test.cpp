// Variant starts and following a PGN source from the play kernel: the shuffle start and its
// note, the Chess960 start proposed from the current game, a variant that is already played,
// the addresses accepted for fetching, the fetch command that toggles, the variant predicates,
// and the game's environment and threat searcher in their present forms.
#include "app/chess/board.h"
#include "app/chess/chess960position.h"
#include "app/chess/chess960startaliases.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/questions.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "app/play/variantpredicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace playtest {
namespace {

using GameDocument::PlayGameKernel;

// A kernel whose shuffle proposal is fixed.
class FixedShuffleKernel : public PlayGameKernel {
public:
    using PlayGameKernel::PlayGameKernel;
    // The lowest number the dialog accepts. Being fixed, it lets the test name the start position
    // it expects.
    int ProposeShuffleNumber() override { return 1; }
};

class PlayVariantsTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel->SetView(&playView);
    }
    void TearDown() override {
        // The answerer is set through a free function and not on the kernel, so it would stay in
        // place after the test. Its lambda may refer to locals of a finished test, so it is
        // removed here.
        SetNumberAnswerer(nullptr);
        PlayKernelTest::TearDown();
    }
    // A game without an annotation block counts as having no text, so a missing note shows up as a
    // failed comparison and not as a null access.
    std::string GameText() {
        const MoveAnnoBlock* block = kernel->GetGame().body.gameAnnotations;
        return block == nullptr ? std::string()
                                : block->GetText(PlayGameKernel::kGameTextLanguage).GetStr();
    }
};

TEST_F(PlayVariantsTest, TheProposedShuffleNumberOneSetsUpStartZeroWithItsNote) {
    // Replaces the kernel that SetUp gave the view to. The new one has no view set, and the test
    // answers through the number answerer instead.
    kernel = std::make_unique<FixedShuffleKernel>(new RZGame, true, &link, ticks);
    int proposed = 0;
    // Returning true without touching the value accepts the proposed number as it stands.
    SetNumberAnswerer([&](const SString&, int& value, int low, int high) {
        proposed = value;
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, 2880);
        return true;
    });
    ASSERT_TRUE(kernel->StartShuffleGame());
    EXPECT_EQ(proposed, 1);
    std::unique_ptr<ChessPosition> expected(
        static_cast<ChessPosition*>(CreatePosition(Variant::kClassical)));
    // The dialog counts from 1 but the setup function from 0, so number 1 is start 0. The note in
    // the game keeps the user's number, 1.
    SetupShuffleStart(*expected, 0);
    const Board& board = kernel->GetCursor().position->GetBoard();
    EXPECT_TRUE(std::equal(std::begin(board.squares), std::end(board.squares),
                           std::begin(expected->GetBoard().squares)));
    EXPECT_EQ(GameText(), "Shuffle-" + Message(PlayGameKernel::kShuffleNumberMessage) + " 1");

    SetNumberAnswerer([](const SString&, int&, int, int) { return false; });
    EXPECT_FALSE(kernel->StartShuffleGame()) << "cancelled";
}

TEST_F(PlayVariantsTest, AChess960GameProposesTheCurrentStartNumber) {
    std::vector<int> proposals;
    // The proposal is recorded before the size is checked, so the first call sees a size of 1 and
    // answers 100, and later calls answer 5.
    kerneltest::ScriptServices(*kernel).askChess960Start = [&](int proposal) {
        proposals.push_back(proposal);
        return proposals.size() == 1 ? 100 : 5;
    };
    ASSERT_TRUE(kernel->StartChess960Game());
    EXPECT_EQ(kernel->GetVariant(), Variant::kChess960);
    ASSERT_TRUE(kernel->StartChess960Game());
    // The classical game at the beginning has no start number to offer, hence -1. The second
    // request offers 100, the start chosen just before.
    EXPECT_EQ(proposals, (std::vector<int>{-1, 100}));
    EXPECT_EQ(Chess960StartNumber(*static_cast<ChessPosition*>(kernel->GetCursor().position)), 5);
    // A cancelled choice keeps the game with its moves.
    ASSERT_TRUE(UserPlays("b2b3"));
    // An answer of -1 means that the user cancelled. One move has been played, so a game cleared
    // by mistake would show as a line length of 0.
    kerneltest::ScriptServices(*kernel).askChess960Start = [](int) { return -1; };
    EXPECT_FALSE(kernel->StartChess960Game());
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 1) << "the cancelled choice cleared the game";
    EXPECT_EQ(Chess960StartNumber(*static_cast<ChessPosition*>(kernel->GetCursor().position)), 5);
}

TEST_F(PlayVariantsTest, AVariantAlreadyPlayedIsKept) {
    ASSERT_TRUE(kernel->StartGiveawayGame());
    EXPECT_EQ(kernel->GetVariant(), Variant::kGiveaway);
    ASSERT_TRUE(UserPlays("e2e3"));
    // The giveaway game has one move in it. Clearing the modified mark lets the change to the next
    // variant go through with no answers scripted for a question about saving.
    kernel->SetModified(false);
    ASSERT_TRUE(kernel->StartTwinChessGame());
    EXPECT_EQ(kernel->GetVariant(), Variant::kTwinChess);
    EXPECT_EQ(kernel->GetCursor().GetLineLength(), 0);
}

// An answer of 0 accepts the address. The two refusals differ: 2257 is for something that is no
// web or FTP address, 2258 for a web address that names no PGN file.
struct AddressCase {
    std::string name;
    std::string address;
    int answer;
};

class PgnAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PgnAddressTest, AcceptsWebAndFtpPgnFilesOnly) {
    EXPECT_EQ(GameDocument::PlayPgnSource::CheckAddress(SString(GetParam().address.c_str())),
              GetParam().answer);
}

// The capitals case shows that the extension is matched regardless of case. The local path is
// refused as no internet address although it ends in .pgn, so the kind of address is judged first.
// The last argument turns each case's name into the test's name, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PgnAddressTest,
    ::testing::Values(AddressCase{"WebPgnInCapitals", "http://127.0.0.1:8000/live/Round1.PGN", 0},
                      AddressCase{"FtpPgn", "ftp://127.0.0.1:2121/games.pgn", 0},
                      AddressCase{"WebText", "http://127.0.0.1:8000/games.txt", 2258},
                      AddressCase{"WebWithoutFile", "http://127.0.0.1:8000/", 2258},
                      AddressCase{"LocalPath", "/home/player/games.pgn", 2257},
                      AddressCase{"Empty", "", 2257}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayVariantsTest, RefusedAddressesAreAskedAgainAndFetchingAgainStops) {
    std::vector<std::string> answers = {"/home/player/games.pgn", "http://127.0.0.1:8000/a.txt",
                                        "http://127.0.0.1:1/live.pgn"};
    std::size_t asked = 0;
    playView.askPgnSourceKind = [] { return 1; };
    playView.askInternetAddress = [&](SString& address, SString&, SString&) {
        // Cancels once the answers run out, so a kernel that asked a fourth time would end the
        // loop and fail the count, not read past the end.
        if (asked >= answers.size())
            return false;
        address = SString(answers[asked++].c_str());
        return true;
    };
    ASSERT_TRUE(kernel->FetchPgn());
    EXPECT_EQ(asked, 3u);
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{Message(PlayGameKernel::kNotInternetAddressMessage),
                                        Message(PlayGameKernel::kNotPgnAddressMessage)}));
    // Fetching counts as running once the address is accepted. Nothing in the test serves that
    // address, so no game has to arrive.
    EXPECT_TRUE(kernel->IsFetchingPgn());

    playView.askPgnSourceKind = [] {
        ADD_FAILURE() << "stopping asks nothing";
        return -1;
    };
    // The same command stops a running fetch. It returns true again, so the result says that the
    // command was carried out, not that a fetch is running.
    ASSERT_TRUE(kernel->FetchPgn());
    EXPECT_FALSE(kernel->IsFetchingPgn());
}

} // namespace
} // namespace playtest

namespace playtest {
namespace {

TEST(VariantPredicatesTest, NameTheChess960AndTheIllegalChessPositions) {
    // Each predicate is checked against every variant number from 0 to 5, so it must reject the
    // others as well as recognise its own.
    for (int variant = 0; variant <= 5; ++variant) {
        const std::unique_ptr<Position> position(CreatePosition(variant));
        EXPECT_EQ(IsChess960Position(*position), variant == Variant::kChess960) << variant;
        EXPECT_EQ(IsIllegalChessPosition(*position), variant == Variant::kIllegal) << variant;
    }
}

TEST_F(PlayKernelTest, TheEnvironmentHearsOfNewGames) {
    // The result tells whether there was no environment before, not whether the call worked: false
    // still leaves a new environment in place.
    EXPECT_TRUE(kernel->CreateGameEnvironment());
    EXPECT_FALSE(kernel->CreateGameEnvironment()) << "the old one was replaced";
    kernel->ResetGame();
    EXPECT_EQ(kernel->GetGameEnvironment()->GetCalls(), std::vector<std::string>{"new game"});
}

TEST_F(PlayKernelTest, TheWindowsEnvironmentCallRebuildsTheEnvironment) {
    // The game window reaches the kernel through the base kernel's slot.
    GameDocument::MiniGameKernel& base = *kernel;
    ASSERT_TRUE(base.CreateEnvironment()) << "none was there";
    kernel->ResetGame();
    ASSERT_EQ(kernel->GetGameEnvironment()->GetCalls(), std::vector<std::string>{"new game"});
    EXPECT_FALSE(base.CreateEnvironment()) << "the old one was replaced";
    // False from the call above must not mean that the environment is gone, so the pointer is
    // checked before it is used.
    ASSERT_NE(kernel->GetGameEnvironment(), nullptr);
    // The recorded "new game" belonged to the replaced environment. An empty list shows that a new
    // object was made and the old one not reused.
    EXPECT_TRUE(kernel->GetGameEnvironment()->GetCalls().empty()) << "a fresh environment";
}

} // namespace
} // namespace playtest
