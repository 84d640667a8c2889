// The program's engine in a game of play mode, with the scripted UCI engine installed as the
// configured engine: the user's first move gives the program the other side and its answer;
// without an engine the user plays both sides; a Chess960 game falls back on the engine of
// standard chess; the engine sees the game's clock only at a clock level, takes the window's
// book, and the user's change of opponent loads the engine chosen or keeps the one before.
#include "app/play/playenginedriver.h"

#include "app/engines/configuredengine.h"
#include "app/engines/configuredenginestore.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/game/kernel/tests/scriptedkernelservices.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace playtest {
namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineSpec;
using ChessEngine64::EngineWrapper;
using GameDocument::PlayGameKernel;

// The play window's part: counts the opponent's changes and shows a book.
class RecordingEngineView : public PlayEngineView {
public:
    void OpponentChanged() override { ++opponentChanges; }
    ChessEngine64::OpeningsBook* GetShownBook() override { return shownBook; }
    SString GetDefaultEngineName() override { return SString(); }

    int opponentChanges = 0;
    ChessEngine64::OpeningsBook* shownBook = nullptr;
};

// A book the window shows.
class ShownBook : public ChessEngine64::OpeningsBook {};

class PlayEngineDriverTest : public PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        kernel->SetView(&playView);
        root = dir.Path("engines");
        fs::create_directories(root);
        LoadedEngineManager::Folders folders;
        for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                                &folders.userUci, &folders.commonUci, &folders.programUci})
            *folder = SString(root.c_str());
        engines = std::make_unique<LoadedEngineManager>(folders);
        ASSERT_EQ(GetLoadedEngineManager(), engines.get()) << "the program has no other";
        engines->uciTimeouts.uciOk = ardenix_testing::kGenerousWaitMs;
        store = std::make_unique<EngineSpecStore>();
        ASSERT_EQ(GetEngineSpecStore(), store.get());
    }
    void TearDown() override {
        PlayEngineDriver::SetEngineChooser({});
        driver.reset();
        store.reset();
        engines.reset();
        PlayKernelTest::TearDown();
    }
    // A configured scripted engine whose every search answers the move.
    EngineSpec Scripted(const std::string& name, const std::string& move) {
        const std::string file = root + "/" + name + ".uci";
        std::ofstream(file) << "[ENGINE]\nName=" << name << "\nAuthor=Tests"
                            << "\nFilename=" << ARDENIX_FAKE_UCI_ENGINE << "\nParameter=lines "
                            << move << ":10\n";
        EngineSpec engineSpec(SString(), SString(file.c_str()), 1024);
        EXPECT_TRUE(engineSpec.ReadUciDescriptor()) << "its name and program";
        return engineSpec;
    }
    // The driver of the kernel with the recording view.
    void MakeDriver() {
        driver = std::make_unique<PlayEngineDriver>(*kernel);
        auto owned = std::make_unique<RecordingEngineView>();
        view = owned.get();
        driver->SetView(std::move(owned));
    }
    // The user's move, told to the driver as the window does.
    bool UserMoves(const std::string& move) {
        if (!UserPlays(move))
            return false;
        driver->OnUserMove();
        return true;
    }
    bool WaitForPly(int ply) {
        return searchtest::PumpUntil([&] { return kernel->GetCurrentPly() == ply; },
                                     ardenix_testing::kGenerousWaitMs);
    }
    // The end of the program's search (whose scripted move may no longer be legal).
    bool WaitForSearchEnd() {
        return searchtest::PumpUntil([&] { return !driver->IsSearching(); },
                                     ardenix_testing::kGenerousWaitMs);
    }
    std::string LastMove() {
        const Move last = kernel->GetLastMove(0);
        return std::string{
            static_cast<char>('a' + last.from / 8), static_cast<char>('1' + last.from % 8),
            static_cast<char>('a' + last.to / 8), static_cast<char>('1' + last.to % 8)};
    }

    std::string root;
    std::unique_ptr<LoadedEngineManager> engines;
    std::unique_ptr<EngineSpecStore> store;
    std::unique_ptr<PlayEngineDriver> driver;
    RecordingEngineView* view = nullptr;
};

TEST_F(PlayEngineDriverTest, TheUsersFirstMoveGivesTheProgramTheOtherSideAndItsAnswer) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_EQ(kernel->GetProgramColour(), PlayGameKernel::kBlack);
    ASSERT_EQ(kernel->GetOpponentEngine(), &driver->GetWrapper());
    EXPECT_EQ(view->opponentChanges, 1);
    ASSERT_TRUE(WaitForPly(2));
    EXPECT_EQ(LastMove(), "e7e5");
    EXPECT_TRUE(kernel->IsUserToMove());
    EXPECT_FALSE(driver->StartProgramMove()) << "the user is to move";
}

// The mirror: a game set up with Black to move, where the user's first move is Black's.
TEST_F(PlayEngineDriverTest, AUserWhoMovesFirstWithBlackGivesTheProgramWhite) {
    store->Remember(Scripted("Answerer", "g1f3"));
    const std::unique_ptr<Position> start =
        chesstest::SetupFromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    kernel->GetCursor().ClearGame();
    kernel->GetCursor().SetStartPosition(*start);
    MakeDriver();
    ASSERT_TRUE(UserMoves("e7e5"));
    ASSERT_EQ(kernel->GetProgramColour(), PlayGameKernel::kWhite);
    ASSERT_TRUE(WaitForPly(2));
    EXPECT_EQ(LastMove(), "g1f3");
    EXPECT_TRUE(kernel->IsUserToMove());
}

TEST_F(PlayEngineDriverTest, WithoutAnEngineTheUserPlaysBothSides) {
    MakeDriver();
    ASSERT_TRUE(UserMoves("e2e4"));
    EXPECT_EQ(kernel->GetProgramColour(), PlayGameKernel::kColourUnknown);
    EXPECT_EQ(kernel->GetOpponentEngine(), nullptr);
    EXPECT_EQ(view->opponentChanges, 0);
    ASSERT_TRUE(UserMoves("e7e5"));
    EXPECT_EQ(kernel->GetCurrentPly(), 2);
    EXPECT_FALSE(driver->StartProgramMove());
}

TEST_F(PlayEngineDriverTest, AFinishedGameGetsNoAnswer) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    ASSERT_TRUE(UserPlays("f2f3 e7e5 g2g4 d8h4"));
    ASSERT_NE(kernel->GetResult(), PlayGameKernel::kNoResult) << "Black mated";
    driver->OnUserMove();
    EXPECT_EQ(kernel->GetProgramColour(), PlayGameKernel::kColourUnknown);
    EXPECT_FALSE(driver->IsSearching());
}

// The program is to move, but its game was resigned, or a calculation training has made the
// line a normal game: it does not search.
TEST_F(PlayEngineDriverTest, AResignedGameGetsNoSearch) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->SetProgramColour(PlayGameKernel::kBlack);
    kernel->ProgramResigns();
    ASSERT_NE(kernel->GetResult(), PlayGameKernel::kNoResult);
    EXPECT_FALSE(driver->StartProgramMove());
    EXPECT_FALSE(driver->IsSearching());
}

TEST_F(PlayEngineDriverTest, ATrainingLineMadeANormalGameGetsNoSearch) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    ASSERT_TRUE(kernel->StartCalculationTraining());
    ASSERT_EQ(kernel->GetCursor().AddMove(MoveOf("e2e4"), GameCursor::kModeOverwrite), 0);
    kernel->CheckTrainingLineWithEngine();
    ASSERT_EQ(kernel->GetVariant(), Variant::kClassical) << "the line is a normal game";
    kernel->SetProgramColour(PlayGameKernel::kBlack);
    ASSERT_FALSE(kernel->IsUserToMove());
    EXPECT_FALSE(driver->StartProgramMove());
    EXPECT_FALSE(driver->IsSearching());
}

// A Chess960 game, which the remembered engine does not list, is offered to the engine of
// standard chess, which plays it (it has the Chess960 option).
TEST_F(PlayEngineDriverTest, AChess960GameFallsBackOnTheEngineOfStandardChess) {
    store->Remember(Scripted("Answerer", "e7e5"));
    // Arrangement 518 is the standard one, so the line reads as in standard chess.
    kerneltest::ScriptServices(*kernel).askChess960Start = [](int) { return 518; };
    ASSERT_TRUE(kernel->StartChess960Game());
    ASSERT_EQ(kernel->GetVariant(), Variant::kChess960);
    MakeDriver();
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_EQ(kernel->GetProgramColour(), PlayGameKernel::kBlack);
    ASSERT_TRUE(WaitForPly(2));
    EXPECT_EQ(LastMove(), "e7e5");
}

// The engine searches on the game's clock at a tournament level and on none at a fixed depth.
TEST_F(PlayEngineDriverTest, OnlyAClockLevelHandsTheEngineTheGamesClock) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    ASSERT_TRUE(kernel->AskTournamentLevel([](TimeControl* periods) {
        periods[0] = TimeControl{6000, 0, 40, TimeControl::Tournament};
        return true;
    }));
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_NE(driver->GetWrapper().clock, nullptr);
    ASSERT_TRUE(WaitForPly(2));
    kernel->GetLevel().SetPlies(3);
    ASSERT_TRUE(UserMoves("g1f3"));
    EXPECT_EQ(driver->GetWrapper().clock, nullptr);
    ASSERT_TRUE(WaitForSearchEnd());
}

TEST_F(PlayEngineDriverTest, TheEngineTakesTheBookTheWindowShows) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    ShownBook book;
    view->shownBook = &book;
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_EQ(driver->GetWrapper().GetBook(), &book);
    ASSERT_TRUE(WaitForPly(2));
    view->shownBook = nullptr;
    ASSERT_TRUE(UserMoves("g1f3"));
    EXPECT_EQ(driver->GetWrapper().GetBook(), nullptr) << "the window shows none any more";
    ASSERT_TRUE(WaitForSearchEnd());
}

TEST_F(PlayEngineDriverTest, AChangedOpponentIsLoadedOrTheOneBeforeStays) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    EXPECT_FALSE(driver->ChangeEngine()) << "no chooser";
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_EQ(kernel->GetProgramColour(), PlayGameKernel::kBlack);
    ASSERT_TRUE(WaitForPly(2));
    Engine* const before = driver->GetWrapper().GetEngine();
    ASSERT_NE(before, nullptr);

    PlayEngineDriver::SetEngineChooser(
        [](EngineWrapper&, int, const std::vector<EngineWrapper*>&) { return false; });
    EXPECT_FALSE(driver->ChangeEngine()) << "cancelled";
    EXPECT_EQ(driver->GetWrapper().GetEngine(), before);
    EXPECT_EQ(view->opponentChanges, 1);

    EngineSpec other = Scripted("Other", "b8c6");
    PlayEngineDriver::SetEngineChooser(
        [&other](EngineWrapper& wrapper, int, const std::vector<EngineWrapper*>&) {
            return other.LoadEngine(wrapper);
        });
    ASSERT_TRUE(UserPlays("g1f3"));
    ASSERT_TRUE(driver->ChangeEngine());
    EXPECT_NE(driver->GetWrapper().GetEngine(), before);
    EXPECT_EQ(view->opponentChanges, 2);
    EXPECT_EQ(kernel->GetOpponentEngine(), &driver->GetWrapper());
    ASSERT_TRUE(WaitForPly(4)) << "the chosen engine answers at once";
    EXPECT_EQ(LastMove(), "b8c6");
}

} // namespace
} // namespace playtest
