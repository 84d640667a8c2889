// The product level against stockfish, an engine that limits its own strength: a rated level
// takes the engine's own rating, hands the Elo to the engine (which then plays it by the clock)
// and takes the limit off again when the rated level ends; stockfish's debug log shows what it
// was told.
#include "app/engines/engine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/quarn/level/quarnplaylevel.h"
#include "app/play/quarn/tests/quarntesthelpers.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStockfish = "/usr/games/stockfish";

class QuarnPlayLevelStockfishTest : public quarntest::QuarnKernelTest {
protected:
    void SetUp() override {
        QuarnKernelTest::SetUp();
        if (!fs::exists(kStockfish))
            GTEST_SKIP() << "stockfish is not installed (the package stockfish)";
        const std::string root = dir.Path("engines");
        fs::create_directories(root);
        LoadedEngineManager::Folders folders;
        for (SString* folder : {&folders.userEngine, &folders.commonEngine, &folders.programEngine,
                                &folders.userUci, &folders.commonUci, &folders.programUci})
            *folder = SString(root.c_str());
        engines = std::make_unique<LoadedEngineManager>(folders);
        engines->uciTimeouts.uciOk = ardenix_testing::kGenerousWaitMs;
        log = dir.Path("stockfish.log");
        const std::string descriptor = root + "/Stockfish.uci";
        std::ofstream(descriptor) << "[ENGINE]\nName=Stockfish\nFilename=" << kStockfish
                                  << "\n[OPTIONS]\nThreads=1\nDebug Log File=" << log << "\n";
        std::int32_t status = -1;
        const int index =
            engines->LoadUciEngine(SString(), SString(descriptor.c_str()), status, 16 * 1024);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
        wrapper.permanentBrain = false;
        link.GetEngineManager()->AddEngine(&wrapper);
        kernel->AttachEngine(true);
        attached = true;
    }
    void TearDown() override {
        if (attached) {
            kernel->StopEngine();
            kernel->DetachEngine();
            link.GetEngineManager()->RemoveEngine(&wrapper);
            wrapper.SetEngine(nullptr);
        }
        engines.reset();
        QuarnKernelTest::TearDown();
    }
    QuarnPlayLevel& Level() { return kernel->GetPlayLevel(); }
    // Waits until stockfish's log holds the text; false when it never came.
    bool LogShows(const std::string& text) const {
        return searchtest::PumpUntil(
            [&] {
                std::ifstream in(log);
                const std::string whole((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
                return whole.find(text) != std::string::npos;
            },
            ardenix_testing::kGenerousWaitMs);
    }

    std::string log;
    std::unique_ptr<LoadedEngineManager> engines;
    ChessEngine64::EngineWrapper wrapper;
    bool attached = false;
};

TEST_F(QuarnPlayLevelStockfishTest, ARatedLevelHandsTheEloToTheEngineAndTakesItBackAtItsEnd) {
    ASSERT_TRUE(wrapper.GetEngine() != nullptr);
    Level().UseRated(1500);
    EXPECT_EQ(Level().Get().EloLimiterData.TargetElo, 1500);
    const int rating = wrapper.GetEngine()->GetElo();
    if (rating > 0)
        EXPECT_EQ(Level().Get().EloLimiterData.EngineRating, rating) << "the engine's own rating";

    std::unique_ptr<ChessEngine64::SearchSettings> searched;
    Level().CopyForEngine(searched);
    ASSERT_TRUE(searched);
    EXPECT_EQ(searched->Kind, ChessEngine64::kLevelRatedElo);
    EXPECT_TRUE(searched->EloLimiterData.SkipDepthLimit)
        << "the engine plays the Elo by the clock, not to a shallow depth";
    EXPECT_TRUE(LogShows("setoption name UCI_LimitStrength value true"));
    EXPECT_TRUE(LogShows("setoption name UCI_Elo value 1500"));

    Level().EndRated();
    Level().CopyForEngine(searched);
    EXPECT_NE(searched->Kind, ChessEngine64::kLevelRatedElo);
    EXPECT_FALSE(searched->EloLimiterData.SkipDepthLimit);
    EXPECT_TRUE(LogShows("setoption name UCI_LimitStrength value false")) << "full strength again";
}

// Another level never limits the engine: it searches to the level's own limits.
TEST_F(QuarnPlayLevelStockfishTest, AnotherLevelLeavesTheEngineUnlimited) {
    Level().Get().SetPlies(6);
    Level().Mirror();
    std::unique_ptr<ChessEngine64::SearchSettings> searched;
    Level().CopyForEngine(searched);
    ASSERT_TRUE(searched);
    EXPECT_EQ(searched->Kind, ChessEngine64::kLevelPlies);
    EXPECT_FALSE(searched->EloLimiterData.SkipDepthLimit);
}

// The engine limited by a rated level is unloaded before the level ends: the level's end
// touches no engine.
TEST_F(QuarnPlayLevelStockfishTest, AnEngineUnloadedWhileLimitedIsLeftAlone) {
    Level().UseRated(1500);
    std::unique_ptr<ChessEngine64::SearchSettings> searched;
    Level().CopyForEngine(searched);
    ASSERT_TRUE(LogShows("setoption name UCI_Elo value 1500"));
    kernel->StopEngine();
    kernel->DetachEngine();
    link.GetEngineManager()->RemoveEngine(&wrapper);
    ASSERT_EQ(kernel->GetEngine(), nullptr);
    Level().EndRated();
    Level().CopyForEngine(searched);
    EXPECT_FALSE(searched->EloLimiterData.SkipDepthLimit);
}

} // namespace
