// A whole game against stockfish in the kernel without window, with the talking opponent on,
// garrulous and speaking: every sentence it says comes from the program's phrase files with its
// placeholders filled (no "NOTEXT", no placeholder left), and its recordings exist.
#include "app/chess/movelist.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/tests/chatterfixture.h"
#include "app/play/quarn/tests/quarntesthelpers.h"
#include "app/talk/chatparser.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>

namespace quarntest {
namespace talkinggame {

namespace fs = std::filesystem;

// Plays one game of random user moves against the engine and then judges what the talking opponent
// put out. SetUp installs the phrase folders, the random generator and a recording output as
// program-wide state and attaches the engine to the kernel; TearDown takes them back. The test
// loop alternates RandomMove and WaitForEngine until there is a result, then matches the recorded
// sentences against the patterns that WordingPatterns builds from the phrase files.
constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr int kMoveWaitMs = ardenix_testing::kGenerousWaitMs;
// A game still open at this ply is resigned, which keeps the loop from running on.
constexpr int kResignPly = 100;

const fs::path kResources = fs::path(ARDENIX_SOURCE_DIR) / "resources";

// A pattern for each wording of the phrase files: placeholders match any words, and the blanks
// around punctuation may go.
std::vector<std::regex> WordingPatterns() {
    std::vector<std::regex> patterns;
    for (const char* channel : {"general", "game"}) {
        ChatParser store;
        store.Load(
            (kResources / "Chatter" / "ChatDefs.inc").string(),
            (kResources / "Chatter" / "English" / (std::string(channel) + ".strings")).string(),
            false);
        for (const PhraseEntry& entry : store.GetEntries())
            for (const PhraseVariant& variant : entry.variants) {
                std::istringstream words(variant.text);
                std::string pattern;
                for (std::string word; words >> word;) {
                    // A wording such as "Check , _X !" becomes Check\s*,\s*.+\s*! and so accepts
                    // "Check, mate!", where the blank before the comma is gone.
                    if (!pattern.empty())
                        pattern += "\\s*";
                    if (word[0] == '_') {
                        pattern += ".+";
                        continue;
                    }
                    for (char c : word)
                        pattern += std::string(std::strchr(".^$|()[]{}*+?\\", c) ? "\\" : "") + c;
                }
                patterns.emplace_back(pattern, std::regex::icase);
            }
    }
    return patterns;
}

class TalkingOpponentGame : public QuarnKernelTest {
protected:
    void SetUp() override {
        if (!fs::exists(kStockfish))
            FAIL() << "install the package stockfish";
        // Installed before the base SetUp, so that the folders are already in place when the
        // kernel is made ready.
        ChatterSetup setup;
        setup.chatterFolder = (kResources / "Chatter").string();
        setup.talkFolder = (kResources / "Talk").string();
        ChatterSetup::InstallForProgram(setup);
        QuarnKernelTest::SetUp();
        RandomGenerator::SetGlobal(&random);
        TalkOutput::Install(&output);
        const std::string root = dir.Path("engines");
        engines = enginetest::ScratchEngineManager(root);
        std::int32_t status = -1;
        const int index = enginetest::LoadUciDescriptor(*engines, root, "Stockfish", kStockfish,
                                                        "Threads=1\n", status);
        ASSERT_GE(index, 0) << status;
        wrapper.SetEngine(engines->GetEngine(index));
        wrapper.permanentBrain = false;
        link.GetEngineManager()->AddEngine(&wrapper);
        kernel->AttachEngine(true);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp stopped early, as it does without stockfish, so
        // the engines and the kernel may be null here. The wrapper lets go of its engine before
        // the manager it came from is destroyed.
        if (engines) {
            kernel->StopEngine();
            kernel->DetachEngine();
            link.GetEngineManager()->RemoveEngine(&wrapper);
            wrapper.SetEngine(nullptr);
            engines.reset();
        }
        // The output and the generator are members of this fixture, so the global pointers to them
        // must not outlive it.
        TalkOutput::Install(nullptr);
        RandomGenerator::SetGlobal(nullptr);
        ChatterSetup::InstallForProgram(ChatterSetup());
        if (kernel)
            QuarnKernelTest::TearDown();
    }
    bool WaitForEngine(int ply) {
        return searchtest::PumpUntil(
            [&] {
                // The game can also end without a further ply, by a resignation for one; waiting
                // for the ply alone would then run into the timeout.
                return kernel->GetCurrentPly() > ply ||
                       kernel->GetResult() != PlayQuarnGameKernel::kNoResult;
            },
            kMoveWaitMs);
    }
    Move RandomMove() {
        const std::unique_ptr<MoveList> moves(
            kernel->GetCursor().position->NewMoveList(true, true));
        // The index stays below the count, which must be at least 1, so ask only while the game
        // has no result. The move is returned by value, as the list is freed on return.
        const CompactMove& move = moves->At(
            static_cast<int>(random.GetRandom(static_cast<std::uint32_t>(moves->GetCount()))));
        return Move(move);
    }

    // A fixed seed repeats the sequence of random numbers, but not surely the whole game, since
    // the engine's moves depend on its timed search.
    RandomGenerator random{83};
    chattertest::RecordingOutput output;
    std::unique_ptr<LoadedEngineManager> engines;
    ChessEngine64::EngineWrapper wrapper;
};

TEST_F(TalkingOpponentGame, EverySentenceOfAWholeGameComesFromThePhraseFiles) {
    QuarnPlaySettings& settings = kernel->GetPlaySettingsValues();
    settings.chatter = settings.talk = settings.garrulous = true;
    kernel->SetLevelFixedTime(1);
    kernel->GetQuarnLevel().PerMovePeriod.time = 10;
    kernel->NewGame();
    while (kernel->GetResult() == PlayQuarnGameKernel::kNoResult) {
        const int ply = kernel->GetCurrentPly();
        if (ply >= kResignPly) {
            kernel->UserResigns();
            break;
        }
        if (!kernel->IsColourOpen() && !kernel->IsUserToMove()) {
            ASSERT_TRUE(WaitForEngine(ply)) << "the engine did not move at ply " << ply;
            continue;
        }
        kernel->PlayMove(RandomMove(), GameCursor::kModeOverwrite);
        // The ply was read before the user's move, which itself raises it by one. After a move at
        // ply 0 the wait must be for more than 1; with plain ply it would end at once.
        if (kernel->GetResult() == PlayQuarnGameKernel::kNoResult)
            ASSERT_TRUE(WaitForEngine(ply + 1)) << "the engine did not answer at " << ply;
    }
    ASSERT_FALSE(output.spoken.empty() && output.played.empty()) << "the opponent said nothing";
    const std::vector<std::regex> patterns = WordingPatterns();
    for (const std::string& sentence : output.spoken) {
        // The .+ in a pattern would match NOTEXT or an unfilled placeholder as well, so both need
        // a check of their own beside the patterns.
        EXPECT_EQ(sentence.find("NOTEXT"), std::string::npos) << sentence;
        EXPECT_EQ(sentence.find('_'), std::string::npos) << sentence;
        const bool known = std::any_of(patterns.begin(), patterns.end(), [&](const std::regex& p) {
            return std::regex_match(sentence, p);
        });
        EXPECT_TRUE(known) << "not from the phrase files: " << sentence;
    }
    for (const std::vector<std::string>& recording : output.played)
        for (const std::string& file : recording)
            EXPECT_TRUE(fs::exists(file)) << file;
}

} // namespace talkinggame
} // namespace quarntest
