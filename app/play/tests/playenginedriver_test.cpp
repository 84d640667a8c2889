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
    SString GetDefaultEngineName() override { return SString(defaultEngine.c_str()); }

    int opponentChanges = 0;
    ChessEngine64::OpeningsBook* shownBook = nullptr;
    // The edition's default engine the window names.
    std::string defaultEngine;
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
    // A configured scripted engine whose every search answers the move, installed in the
    // engine folder; its descriptor's options follow ("Name=value\n" each).
    EngineSpec Scripted(const std::string& name, const std::string& move,
                        const std::string& options = std::string()) {
        const std::string file = root + "/" + name + ".uci";
        std::ofstream(file) << "[ENGINE]\nName=" << name << "\nAuthor=Tests"
                            << "\nFilename=" << ARDENIX_FAKE_UCI_ENGINE << "\nParameter=lines "
                            << move << ":10\n[OPTIONS]\n"
                            << options;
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
    // The program answers 1. e4 with 1... e5; the game is taken back to the start and goes on
    // along the line (the user playing both sides); then the end of the search of 1. e4 is told
    // once more, as a late notice would be: the program's next move is the engine's second answer.
    void ExpectLateSearchEndIgnored(const char* line, const char* answer) {
        store->Remember(Scripted("Answerer", std::string("e7e5:10;") + answer));
        MakeDriver();
        ASSERT_TRUE(UserMoves("e2e4"));
        ASSERT_TRUE(WaitForPly(2));
        ASSERT_EQ(LastMove(), "e7e5");
        kernel->TakeBackMove();
        ASSERT_EQ(kernel->GetCurrentPly(), 0) << "back to the user's turn";
        ASSERT_TRUE(UserPlays(line));
        const int ply = kernel->GetCurrentPly();
        driver->SearchFinished(driver->GetWrapper());
        ASSERT_TRUE(WaitForPly(ply + 1));
        EXPECT_EQ(LastMove(), answer);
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
    EXPECT_EQ(kernel->GetProgramColour(), PlayGameKernel::kColourUnknown)
        << "the engine tried at the first move is not taken for found at the second";
    EXPECT_FALSE(driver->StartProgramMove());
}

// Giveaway, which neither the installed engine nor the engine of standard chess plays: the
// engine is tried and let go, and the user plays both sides.
TEST_F(PlayEngineDriverTest, AVariantNoEnginePlaysLeavesTheUserBothSides) {
    store->Remember(Scripted("Answerer", "e7e5"));
    ASSERT_TRUE(kernel->StartGiveawayGame());
    MakeDriver();
    ASSERT_TRUE(UserMoves("e2e4"));
    EXPECT_EQ(kernel->GetProgramColour(), PlayGameKernel::kColourUnknown);
    EXPECT_EQ(driver->GetWrapper().GetEngine(), nullptr);
    EXPECT_EQ(kernel->GetOpponentEngine(), nullptr);
    EXPECT_EQ(view->opponentChanges, 0);
}

// The driver lets go of its engine: the kernel's opponent, when it was the driver's engine, is
// none afterwards; an opponent the kernel was given elsewhere stays.
TEST_F(PlayEngineDriverTest, TheGoneDriverTakesOnlyItsOwnEngineFromTheKernel) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_EQ(kernel->GetOpponentEngine(), &driver->GetWrapper());
    ASSERT_TRUE(WaitForPly(2));
    driver.reset();
    EXPECT_EQ(kernel->GetOpponentEngine(), nullptr);

    EngineWrapper elsewhere;
    MakeDriver();
    kernel->SetOpponentEngine(&elsewhere);
    driver.reset();
    EXPECT_EQ(kernel->GetOpponentEngine(), &elsewhere);
    kernel->SetOpponentEngine(nullptr);
}

// With no engine remembered, the installed engine the store names for standard chess plays;
// where the store names none, the one the window names as the edition's default does. A driver
// without a window takes the store's choice.
TEST_F(PlayEngineDriverTest, TheStoresDefaultEngineComesBeforeTheWindows) {
    Scripted("Alpha", "e7e5");
    Scripted("Beta", "c7c5");
    store->Defaults.names[0] = SString("Alpha");
    MakeDriver();
    view->defaultEngine = "Beta";
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_TRUE(WaitForPly(2));
    EXPECT_EQ(LastMove(), "e7e5");
}

TEST_F(PlayEngineDriverTest, WithoutADefaultInTheStoreTheWindowsEngineIsTaken) {
    Scripted("Alpha", "e7e5");
    Scripted("Beta", "c7c5");
    MakeDriver();
    view->defaultEngine = "Beta";
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_TRUE(WaitForPly(2));
    EXPECT_EQ(LastMove(), "c7c5");
}

TEST_F(PlayEngineDriverTest, ADriverWithoutAWindowAnswersWithTheStoresEngine) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    driver->TakeView();
    view = nullptr;
    ASSERT_TRUE(UserPlays("e2e4"));
    driver->OnUserMove();
    ASSERT_EQ(kernel->GetProgramColour(), PlayGameKernel::kBlack);
    ASSERT_TRUE(WaitForPly(2));
    EXPECT_EQ(LastMove(), "e7e5");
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

// A Chess960 game goes to the remembered engine that lists Chess960, though the engine of
// standard chess was remembered later.
TEST_F(PlayEngineDriverTest, AChess960GameTakesTheEngineThatListsChess960) {
    store->Remember(Scripted("Fischer", "c7c5", "UCI_Chess960=true\n"));
    store->Remember(Scripted("Standard", "e7e5"));
    kerneltest::ScriptServices(*kernel).askChess960Start = [](int) { return 518; };
    ASSERT_TRUE(kernel->StartChess960Game());
    MakeDriver();
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_TRUE(WaitForPly(2));
    EXPECT_EQ(LastMove(), "c7c5");
}

// A search's end that arrives after the game has left its position brings no move: the program
// searches the position the game stands in. Left the same ply with another move (1. d4 for
// 1. e4), or another ply with the same last move (1. d4 d5 2. e4 for 1. e4), the old answer
// 1... e5 would still be legal, and the new search's answer comes instead.
TEST_F(PlayEngineDriverTest, ALateSearchEndOfTheSamePlyAfterAnotherMoveBringsNoMove) {
    ExpectLateSearchEndIgnored("d2d4", "d7d5");
}

TEST_F(PlayEngineDriverTest, ALateSearchEndOfAnotherPlyAfterTheSameMoveBringsNoMove) {
    ExpectLateSearchEndIgnored("d2d4 d7d5 e2e4", "d5e4");
}

// The program resigned while its search ran: the search's end brings no move.
TEST_F(PlayEngineDriverTest, ASearchEndAfterTheProgramResignedBringsNoMove) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_TRUE(WaitForPly(2));
    kernel->TakeBackMove();
    ASSERT_EQ(kernel->GetCurrentPly(), 0) << "back to the user's turn";
    ASSERT_TRUE(UserPlays("e2e4")) << "the position the search was of";
    kernel->ProgramResigns();
    ASSERT_NE(kernel->GetResult(), PlayGameKernel::kNoResult);
    driver->SearchFinished(driver->GetWrapper());
    EXPECT_EQ(kernel->GetCurrentPly(), 1);
}

// An engine whose answer is no legal move of the position (Black's "e2e4" after 1. e4) has
// nothing entered: the user's move stays the last.
TEST_F(PlayEngineDriverTest, AnIllegalAnswerEntersNothing) {
    store->Remember(Scripted("Answerer", "e2e4"));
    MakeDriver();
    ASSERT_TRUE(UserMoves("e2e4"));
    ASSERT_EQ(kernel->GetProgramColour(), PlayGameKernel::kBlack);
    ASSERT_TRUE(WaitForSearchEnd());
    EXPECT_EQ(kernel->GetCurrentPly(), 1);
    EXPECT_EQ(LastMove(), "e2e4");
}

// Restarting the search when none runs starts none, though the program is to move.
TEST_F(PlayEngineDriverTest, RestartingWithoutARunningSearchStartsNone) {
    store->Remember(Scripted("Answerer", "e7e5"));
    MakeDriver();
    ASSERT_TRUE(UserPlays("e2e4"));
    kernel->SetProgramColour(PlayGameKernel::kBlack);
    driver->RestartSearch();
    EXPECT_FALSE(driver->IsSearching());
    EXPECT_EQ(kernel->GetCurrentPly(), 1);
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
