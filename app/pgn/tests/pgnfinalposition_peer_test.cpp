// The mate and stalemate criteria of the native search against pgn-extract's --checkmate and
// --stalemate on a fixture of final positions: mates and stalemates on the board, mates within
// two plies for either side (which the mate criterion counts too), and a mate three plies away
// (which it does not). Each game's Event names what its final position is.
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/searchjob.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/tests/pgntesthelpers.h"
#include "common/testing/shellquote.h"

#include "app/chess/rzgame.h"
#include "app/db/tests/searchwatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pgnfinalpositiontest {

const char* const kPgnExtract = "/usr/games/pgn-extract";

std::string FixturePath() {
    return std::string(ARDENIX_TEST_DATA) + "/final_positions.pgn";
}

// The Event values of the games pgn-extract selects with the argument, in file order.
std::vector<std::string> PeerEvents(const std::string& argument) {
    const std::string output = (PgnScratchFolder() / ("final" + argument + ".pgn")).string();
    const std::string command = std::string(kPgnExtract) + " -s " + argument + " -o" +
                                ShellQuoted(output) + " " + ShellQuoted(FixturePath());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(output);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("[Event \""))
            events.push_back(line.substr(8, line.rfind('"') - 8));
    return events;
}

// The fixture imported into a native database (made once).
RzgDatabase& FinalPositionDatabase() {
    static RzgDatabase* database = [] {
        const std::filesystem::path folder = PgnScratchFolder() / "final_positions";
        std::filesystem::create_directories(folder);
        const std::string copy = (folder / "final_positions.pgn").string();
        std::filesystem::copy_file(FixturePath(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        FilePgn file;
        EXPECT_EQ(file.Open(copy), FilePgn::kOpened);
        auto* db = new RzgDatabase(SString((folder / "games.rzh").c_str()), true, false);
        PgnImporter importer;
        EXPECT_EQ(importer.Import(file, *db), 0);
        return db;
    }();
    return *database;
}

// The Event values of the games the mask finds, in game order.
std::vector<std::string> OurEvents(bool mate) {
    GameSearchMask mask;
    (mate ? mask.mateOn : mask.stalemateOn) = 1;
    SearchJob job(mask);
    RzgDatabase& db = FinalPositionDatabase();
    searchtest::WatchedSearch(db, job);
    std::vector<int> hits;
    for (int i = 0; i < job.GetHitCount(); ++i)
        hits.push_back(*job.hits.At(i));
    std::sort(hits.begin(), hits.end());
    std::vector<std::string> events;
    for (int n : hits) {
        RZGame game;
        EXPECT_EQ(db.LoadGame(n, &game, 0), 0);
        events.emplace_back(game.header.tournament.Title.GetStr());
    }
    return events;
}

struct FinalCase {
    const char* name;
    bool mate;              // the mate criterion, else the stalemate criterion
    const char* peer;       // pgn-extract's argument
    const char* ownOnlyTag; // the Event prefix of the games only our criterion counts
};

const FinalCase kFinalCases[] = {
    {"Checkmate", true, "--checkmate", "Two plies"},
    {"Stalemate", false, "--stalemate", nullptr},
};

class PgnFinalPositionPeer : public testing::TestWithParam<FinalCase> {};

TEST_P(PgnFinalPositionPeer, HitsAreThePeersGamesAndTheMatesWithinTwoPlies) {
    if (!std::filesystem::exists(kPgnExtract))
        FAIL() << "install the package pgn-extract";
    const FinalCase& c = GetParam();
    const std::vector<std::string> peer = PeerEvents(c.peer);
    EXPECT_FALSE(peer.empty());
    std::vector<std::string> expected;
    FilePgn file;
    file.OpenText([] {
        std::ifstream in(FixturePath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    std::size_t next = 0;
    for (int n = 1; n <= file.GetGameCount(); ++n) {
        RZGame game;
        file.ReadGame(n, game);
        const std::string event = game.header.tournament.Title.GetStr();
        const bool peerHit = next < peer.size() && peer[next] == event;
        if (peerHit)
            ++next;
        if (peerHit || (c.ownOnlyTag != nullptr && event.starts_with(c.ownOnlyTag)))
            expected.push_back(event);
    }
    EXPECT_EQ(next, peer.size()) << "pgn-extract selected a game out of order";
    EXPECT_EQ(OurEvents(c.mate), expected);
}

INSTANTIATE_TEST_SUITE_P(Criteria, PgnFinalPositionPeer, testing::ValuesIn(kFinalCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace pgnfinalpositiontest
