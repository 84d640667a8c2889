// The engine tournament's web page: a round robin of stockfish and fairy-stockfish in two
// cycles, published after each game to an FTP server of pyftpdlib, puts its main page (the
// head with the title, the link to the participants' page, the last game and the cross table)
// and its participants' page "engines.htm" there after each game; the settings of the
// publishing travel with the tournament file, never the password; each stored game is published
// once.
#include "app/publishing/tournamentpublisher.h"

#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/testfiles.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/loadedenginemanager.h"
#include "app/engines/tests/scratchengines.h"
#include "app/matches/enginegamerunner.h"
#include "app/matches/enginetournament.h"
#include "app/play/tests/playkerneltesthelpers.h"
#include "app/publishing/tests/publishtesthelpers.h"
#include "app/settings/rzconfig.h"
#include "platform/internet/tests/internetpeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A namespace of its own: the publishing tests compile together.
namespace tournamentpublishing {
namespace {

namespace fs = std::filesystem;
using ChessEngine64::EngineSpec;
using ChessEngine64::EngineWrapper;
using internettest::InternetPeer;
using internettest::ReadAll;

constexpr const char* kUser = "web";
constexpr const char* kPassword = "Tourn-pw-77";
constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr const char* kFairy = "/usr/games/fairy-stockfish";

// How often the log of the FTP server names the text.
int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class TournamentPublisherTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        InstallTournamentPublishing([] { return SString("Ardenix"); });
        runner = std::make_unique<EngineGameRunner>(*kernel);
    }
    void TearDown() override {
        for (EngineWrapper* handle : {&handles[0], &handles[1]}) {
            handle->Stop();
            handle->SetEngine(nullptr);
        }
        runner.reset();
        engines.reset();
        RunPublisherMaker::Install(nullptr);
        PlayKernelTest::TearDown();
    }
    DirEntry File() const { return DirEntry(dir.SPath("Club Cup.rztourn")); }
    // A UCI engine of the program, described in a scratch engine folder.
    EngineSpec Participant(const char* name, const char* program, int elo, const char* book) {
        const std::string root = dir.Path("engines");
        if (!engines)
            engines = enginetest::ScratchEngineManager(root, 60000);
        const std::string descriptor =
            enginetest::WriteUciDescriptor(root, name, program, "Threads=1\n", "Author=Tester\n");
        EngineSpec participant(32 * 1024);
        participant.Name = participant.Title = SString(name);
        participant.Path = SString(program);
        participant.Elo = static_cast<std::uint32_t>(elo);
        participant.Ini = SString(descriptor.c_str());
        participant.Book = SString((std::string("/books/") + book).c_str());
        participant.WithBook = false;
        return participant;
    }
    static PublishSettings Settings(const InternetPeer& peer) {
        PublishSettings settings;
        settings.Active = true;
        settings.URL = SString(peer.HostAndPort().c_str());
        settings.Subdir = SString("cup");
        settings.User = SString(kUser);
        settings.Password = SString(kPassword);
        // After each game only.
        settings.Intervall = true;
        return settings;
    }

    std::unique_ptr<LoadedEngineManager> engines;
    std::unique_ptr<EngineGameRunner> runner;
    EngineWrapper handles[2];
};

TEST_F(TournamentPublisherTest, ARunningTournamentPutsItsPageOnTheServerAfterEachGame) {
    ASSERT_TRUE(fs::exists(kStockfish)) << "install the package stockfish";
    ASSERT_TRUE(fs::exists(kFairy)) << "install the package fairy-stockfish";
    InternetPeer peer("ftp", {kUser, kPassword});
    ASSERT_GT(peer.Port(), 0);
    const fs::path site = peer.Served() / "cup";
    fs::create_directories(site);
    RzgDatabase database(dir.SPath("EngTourn.rzh"), true, false);
    {
        EngineTournament tournament(File(), *kernel, *runner, handles[0], handles[1]);
        auto* publisher = dynamic_cast<TournamentPublisher*>(tournament.GetPublisher());
        ASSERT_NE(publisher, nullptr) << "the installed maker gives the tournament its publisher";
        publisher->SetSettings(Settings(peer));
        // The published games file of earlier publications in the folder goes.
        const fs::path folder(publisher->GetGenerator()->GetOutputFolder().GetStr());
        fs::remove(folder / "games.pgn");
        ASSERT_TRUE(publisher->GetGenerator()->CreatePgnFile());
        tournament.cycles = 2;
        tournament.maximumMoves = 6;
        tournament.blitz[0] = TimeControlRecord{200, 0, 1000, 3};
        ASSERT_TRUE(tournament.AddParticipant(Participant("Stockfish", kStockfish, 2900, "a.rtg")));
        ASSERT_TRUE(tournament.AddParticipant(Participant("Fairy", kFairy, 2800, "b.rtg")));
        EXPECT_EQ(tournament.Run(database), EngineTournament::RunEnd::Complete);
        EXPECT_EQ(publisher->GetLastError(), "");
        EXPECT_FALSE(publisher->IsGameRunning());
    }
    ASSERT_EQ(database.GetGameCount(), 2);

    // The main page: the head, the link to the participants, the last game, the cross table.
    const std::string main = ReadAll(site / "index.htm");
    EXPECT_NE(main.find("<TITLE>Ardenix Tournament</TITLE>"), std::string::npos) << main;
    EXPECT_NE(main.find("Ardenix Online - Tournament"), std::string::npos) << main;
    EXPECT_NE(main.find("Club Cup"), std::string::npos) << "the title; " << main;
    EXPECT_NE(main.find("<A HREF=engines.htm>"), std::string::npos) << main;
    EXPECT_NE(main.find(EngineTournament::kLastGameText), std::string::npos) << main;
    EXPECT_EQ(main.find("MSUhr"), std::string::npos) << "no live clock between games";
    EXPECT_NE(main.find("Stockfish"), std::string::npos) << "the game's players; " << main;
    EXPECT_EQ(main.find("\\<"), std::string::npos) << "the markup passes through whole";
    // The participants' page.
    const std::string participants = ReadAll(site / "engines.htm");
    EXPECT_NE(participants.find("1) Stockfish"), std::string::npos) << participants;
    EXPECT_NE(participants.find("2) Fairy"), std::string::npos) << participants;
    EXPECT_NE(participants.find("Hash tables: 32 MB"), std::string::npos) << participants;
    EXPECT_NE(participants.find("Book: b.rtg"), std::string::npos) << participants;
    // Both games' results went up with the published games, and each game's end sent the
    // pages again.
    const std::string pgn = ReadAll(site / "games.pgn");
    EXPECT_EQ(Count(pgn, "[Event "), 2) << pgn;
    const std::string log = ReadAll(peer.Root() / "ftp.log");
    EXPECT_EQ(Count(log, "index.htm"), Count(log, "engines.htm")) << log;
    EXPECT_GE(Count(log, "engines.htm"), 2) << log;
    EXPECT_EQ(log.find(kPassword), std::string::npos);

    // The tournament file keeps the settings of the publishing, not the password.
    RZConfig config(File());
    ASSERT_TRUE(config.OpenGroup(SString("Internet")));
    SString url;
    SString password;
    EXPECT_TRUE(config.ReadString(SString("URL"), url));
    EXPECT_STREQ(url, peer.HostAndPort().c_str());
    config.ReadString(SString("Password"), password);
    EXPECT_EQ(password.Len(), 0u);
}

// A page that writes nothing: the games file is what is looked at.
class NoRunPage : public RunPage {
public:
    void WritePage(RunPageWriter&, int) override {}
};

// Each game the tournament stored reaches the published games once: the games up to the last
// one published are skipped, a single new game is added, and no new game adds nothing.
TEST(TournamentPublisherGames, EachStoredGameIsPublishedOnce) {
    const fs::path scratch = MakeScratchFolder("tournament-games-");
    RzgDatabase database(SString((scratch / "games.rzh").string().c_str()), true, false);
    for (int n = 1; n <= 3; ++n) {
        std::unique_ptr<RZGame> game = publishtest::GameFromFile("pgn-extract_test_fischer.pgn", n);
        ASSERT_EQ(database.AppendGame(game.get()), 0);
    }
    NoRunPage page;
    TournamentPublisher publisher(page, SString("Ardenix"));
    PublishSettings settings;
    settings.Active = true;
    publisher.SetSettings(settings);
    const fs::path pgn =
        fs::path(publisher.GetGenerator()->GetOutputFolder().GetStr()) / "games.pgn";
    fs::remove(pgn);
    ASSERT_TRUE(publisher.GetGenerator()->CreatePgnFile());
    const auto events = [&] { return publishtest::Occurrences(ReadAll(pgn), "[Event "); };
    struct Step {
        const char* name;
        int first;
        int last;
        int published;
    };
    for (const Step& step :
         {Step{"the first game alone", 1, 1, 1}, Step{"one game more", 1, 2, 2},
          Step{"no new game", 1, 2, 2}, Step{"the last game from the first", 1, 3, 3}}) {
        publisher.AddDatabaseGames(database, step.first, step.last);
        EXPECT_EQ(events(), step.published) << step.name;
    }
    fs::remove_all(scratch);
}

} // namespace
} // namespace tournamentpublishing
