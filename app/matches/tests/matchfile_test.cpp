// The match file "CompComp.rzmatch": its groups and keys in their order against a golden file,
// the engines read back from it; and the runner that creates the match on it: a cancelled
// editor leaves no match and plays nothing, a confirmed one is kept and saved with the runner.
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginematch.h"
#include "app/matches/enginetournament.h"

#include "app/db/database/rzgdatabase.h"
#include "app/engines/enginewrapper.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "app/settings/rzconfig.h"
#include "app/settings/rzengineconfigstore.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class MatchFileTest : public playtest::PlayKernelTest {
protected:
    DirEntry File() const { return DirEntry(dir.SPath("CompBase/CompComp.rzmatch")); }
    // A match with two engines and settings of its own, as the dialog leaves it.
    void FillIn(EngineMatch& match) {
        match.title = SString("Club, 1 plies / 1 plies");
        match.fixedDepth = true;
        match.depth[0] = 1;
        match.depth[1] = -1;
        match.timeIncrease[0] = 50;
        match.nodes[1] = 5000000000LL;
        const char* names[2] = {"Stockfish", "Fairy-Stockfish"};
        for (int k = 0; k < 2; ++k) {
            ChessEngine64::EngineSpec& engine = match.engineSpecs[k];
            engine = ChessEngine64::EngineSpec(16 * 1024);
            engine.Name = engine.Title = SString(names[k]);
            engine.Path = SString((std::string("/usr/games/") + names[k]).c_str());
            engine.Elo = 2500;
        }
    }

    ChessEngine64::EngineWrapper handles[2];
};

TEST_F(MatchFileTest, TheMatchFileHoldsItsGroupsAndKeysInOrder) {
    EngineGameRunner runner(*kernel);
    EngineMatch written(*kernel, runner, handles[0], handles[1]);
    FillIn(written);
    fs::create_directories(dir.Path("CompBase"));
    {
        RZConfig config(File());
        written.Save(config);
        ASSERT_TRUE(config.Save());
    }
    const fs::path golden = fs::path(ARDENIX_TEST_DATA) / "CompComp.rzmatch";
    EXPECT_EQ(FileText(dir.Path("CompBase/CompComp.rzmatch")), FileText(golden));

    RZConfig config(DirEntry(SString(golden.c_str())));
    EngineMatch read(*kernel, runner, handles[0], handles[1]);
    read.Load(config);
    EXPECT_STREQ(read.title, "Club, 1 plies / 1 plies");
    EXPECT_TRUE(read.fixedDepth);
    EXPECT_EQ(read.depth[1], -1);
    EXPECT_EQ(read.nodes[1], 5000000000LL);
    EXPECT_STREQ(read.engineSpecs[0].Name, "Stockfish");
    EXPECT_STREQ(read.engineSpecs[1].Name, "Fairy-Stockfish");
    EXPECT_STREQ(read.engineSpecs[1].Path, "/usr/games/Fairy-Stockfish");
    EXPECT_EQ(read.engineSpecs[0].Elo, 2500u);
}

TEST_F(MatchFileTest, ACancelledEditorLeavesNoMatchAndPlaysNothing) {
    RzgDatabase database(dir.SPath("EngMatch.rzh"), true, false);
    EngineGameRunner runner(*kernel);
    int edits = 0;
    const auto cancel = [&](EngineMatch&) {
        ++edits;
        return false;
    };
    EXPECT_FALSE(runner.CreateMatch(File(), cancel));
    EXPECT_EQ(runner.GetMatch(), nullptr);
    EXPECT_FALSE(runner.RunMatch(File(), cancel, database));
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(runner.GetMatch(), nullptr);
    EXPECT_EQ(database.GetGameCount(), 0);
    EXPECT_TRUE(fs::exists(dir.Path("CompBase"))) << "the folders of the match file are made";
}

TEST_F(MatchFileTest, AConfirmedMatchIsKeptAndSavedWithTheRunner) {
    {
        EngineGameRunner runner(*kernel);
        ASSERT_TRUE(runner.CreateMatch(File(), [&](EngineMatch& match) {
            FillIn(match);
            return true;
        }));
        ASSERT_NE(runner.GetMatch(), nullptr);
        // A second creation keeps the match without asking again.
        EXPECT_TRUE(runner.CreateMatch(File(), [](EngineMatch&) { return false; }));
    }
    EngineGameRunner runner(*kernel);
    ASSERT_TRUE(runner.CreateMatch(File(), [](EngineMatch& match) {
        EXPECT_STREQ(match.engineSpecs[0].Name, "Stockfish") << "the last match's engines";
        EXPECT_EQ(match.timeIncrease[0], 50);
        return true;
    }));
}

// Opening a tournament without its dialog keeps it and answers 0; a cancelled dialog leaves
// none, and a runner without a tournament plays nothing.
TEST_F(MatchFileTest, OpeningATournamentKeepsItUnlessItsDialogIsCancelled) {
    RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
    EngineGameRunner runner(*kernel);
    EXPECT_FALSE(runner.RunTournament(database));
    const DirEntry file(dir.SPath("CompBase/Cup.rztourn"));
    EXPECT_EQ(runner.OpenTournament(file, EngineGameRunner::TournamentEditor()), 0);
    ASSERT_NE(runner.GetTournament(), nullptr);
    EXPECT_STREQ(runner.GetTournament()->title, "Cup");
    EXPECT_EQ(runner.OpenTournament(file, [](EngineTournament&) { return 0; }), 0);
    EXPECT_EQ(runner.GetTournament(), nullptr);
    EXPECT_EQ(runner.OpenTournament(file, [](EngineTournament&) { return 1; }), 1);
    EXPECT_NE(runner.GetTournament(), nullptr);
    EXPECT_EQ(database.GetGameCount(), 0);
}

// A tournament file whose participant count its stored engines do not bear out: only the
// participants whose keys are there are made, and a negative count makes none.
TEST_F(MatchFileTest, ATournamentsParticipantCountIsCutWhereTheStoredEnginesEnd) {
    EngineGameRunner runner(*kernel);
    fs::create_directories(dir.Path("CompBase"));
    const DirEntry file(dir.SPath("CompBase/Cup.rztourn"));
    std::vector<ChessEngine64::EngineSpec> stored(2);
    stored[0].Name = SString("First");
    stored[1].Name = SString("Second");
    const std::pair<int, std::vector<std::string>> cases[] = {{-5, {}},
                                                              {0, {}},
                                                              {1, {"First"}},
                                                              {2, {"First", "Second"}},
                                                              {3, {"First", "Second"}},
                                                              {1000, {"First", "Second"}}};
    for (const auto& [count, names] : cases) {
        SCOPED_TRACE(count);
        {
            RZConfig config(file);
            config.ResetGroup(SString("Engines"));
            config.WriteInt(SString("NEngines"), count);
            RZEngineConfigStore store(config);
            for (std::size_t i = 0; i < stored.size(); ++i)
                stored[i].WriteToConfig(store, int(i));
            ASSERT_TRUE(config.Save());
        }
        EngineTournament read(file, *kernel, runner, handles[0], handles[1]);
        std::vector<std::string> readNames;
        for (int i = 0; i < read.GetParticipantCount(); ++i)
            readNames.emplace_back(read.GetParticipant(i).Name.GetStr());
        EXPECT_EQ(readNames, names);
    }
}

// The user's stop reaches the match and the tournament the runner keeps.
TEST_F(MatchFileTest, AbortStopsTheKeptMatchAndTournament) {
    EngineGameRunner runner(*kernel);
    ASSERT_TRUE(runner.CreateMatch(File(), [](EngineMatch&) { return true; }));
    runner.OpenTournament(DirEntry(dir.SPath("CompBase/Cup.rztourn")),
                          EngineGameRunner::TournamentEditor());
    ASSERT_NE(runner.GetTournament(), nullptr);
    EXPECT_FALSE(runner.GetMatch()->IsStopped());
    EXPECT_FALSE(runner.Abort());
    EXPECT_TRUE(runner.GetMatch()->IsStopped());
    EXPECT_TRUE(runner.GetTournament()->IsStopped());
}

} // namespace
