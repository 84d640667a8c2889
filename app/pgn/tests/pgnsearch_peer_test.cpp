// Searches of native databases imported from the PGN fixtures, compared with the games that
// pgn-extract selects from the same files with the same criteria.
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/searchjob.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/tests/pgntesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kPgnExtract = "/usr/games/pgn-extract";

// The games of a PGN file as pgn-extract writes them, one text per game.
std::vector<std::string> PeerGameTexts(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> games;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("[Event ", 0) == 0 || games.empty())
            games.emplace_back();
        games.back() += line + "\n";
    }
    return games;
}

// Runs pgn-extract on the fixture with the tag criteria (a -t file, when not empty) and the
// further arguments; the game texts it selects.
std::vector<std::string> RunPeer(const std::string& fixture, const std::string& tags,
                                 const std::string& arguments, const std::string& name) {
    const std::filesystem::path folder = PgnScratchFolder();
    const std::filesystem::path output = folder / (name + ".out.pgn");
    std::string command = std::string(kPgnExtract) + " -s " + arguments;
    if (!tags.empty()) {
        const std::filesystem::path tagFile = folder / (name + ".tags");
        std::ofstream(tagFile) << tags;
        command += " -t" + tagFile.string();
    }
    std::filesystem::remove(output);
    command += " -o" + output.string() + " " + PgnFixtureFolder() + fixture + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return PeerGameTexts(output);
}

// The 1-based numbers, in the fixture's order, of the selected games.
std::vector<int> PeerSelection(const std::string& fixture, const std::string& tags,
                               const std::string& arguments, const std::string& name) {
    const std::vector<std::string> all = RunPeer(fixture, "", "", name + ".all");
    std::vector<bool> taken(all.size(), false);
    std::vector<int> numbers;
    for (const std::string& game : RunPeer(fixture, tags, arguments, name)) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!taken[i] && all[i] == game) {
                taken[i] = true;
                numbers.push_back(static_cast<int>(i) + 1);
                break;
            }
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

struct PeerCase {
    const char* name;
    const char* fixture;
    const char* tags;      // pgn-extract tag criteria
    const char* arguments; // further pgn-extract arguments
    std::function<void(GameSearchMask&)> set;
    // Our mate test also counts a final position with a mate within two plies: pgn-extract's
    // games are then a part of ours.
    bool peerIsPart;
};

class PeerSearch : public ::testing::TestWithParam<PeerCase> {};

TEST_P(PeerSearch, HitsAreTheGamesPgnExtractSelects) {
    if (!std::filesystem::exists(kPgnExtract))
        GTEST_SKIP() << "pgn-extract is not installed";
    const PeerCase& c = GetParam();
    FilePgn file;
    ASSERT_EQ(file.Open(PgnFixtureCopy(c.fixture)), FilePgn::kOpened);
    const std::filesystem::path path = PgnScratchFolder() / (std::string(c.name) + ".rzh");
    RzgDatabase db(SString(path.c_str()), true, false);
    PgnImporter importer;
    ASSERT_EQ(importer.Import(file, db), 0);
    ASSERT_EQ(importer.GetImportedCount(), file.GetGameCount());

    GameSearchMask mask;
    c.set(mask);
    SearchJob job(mask);
    db.Search(&job);
    std::vector<int> hits;
    for (int i = 0; i < job.GetHitCount(); ++i)
        hits.push_back(*job.hits.At(i));
    std::sort(hits.begin(), hits.end());

    const std::vector<int> peer = PeerSelection(c.fixture, c.tags, c.arguments, c.name);
    // Every tag criterion of the table selects some of the fixture's games.
    if (*c.tags != '\0')
        EXPECT_FALSE(peer.empty());
    if (c.peerIsPart) {
        EXPECT_TRUE(std::includes(hits.begin(), hits.end(), peer.begin(), peer.end()));
    } else {
        EXPECT_EQ(hits, peer);
    }
}

void Header(GameSearchMask& mask) {
    mask.gameDataOn = 1;
}

const char* const kFischer = "pgn-extract_test_fischer.pgn";
const char* const kPetrosian = "pgn-extract_test_petrosian.pgn";

const PeerCase kPeerCases[] = {
    {"PlayerEitherColour", kFischer, "Player \"Keres\"\n", "",
     [](GameSearchMask& m) {
         Header(m);
         m.players.Set(SString("Keres"), SString(), SString(), SString(), true, false);
     },
     false},
    {"BlackPlayer", kPetrosian, "Black \"Petrosian\"\n", "",
     [](GameSearchMask& m) {
         Header(m);
         m.players.Set(SString(), SString(), SString("Petrosian"), SString(), false, false);
     },
     false},
    {"YearRange", kFischer, "Date >= \"1960\"\nDate <= \"1962\"\n", "",
     [](GameSearchMask& m) {
         Header(m);
         m.yearOn = 1;
         m.yearMin = 1960;
         m.yearMax = 1962;
     },
     false},
    {"WhiteWins", kPetrosian, "Result \"1-0\"\n", "",
     [](GameSearchMask& m) {
         Header(m);
         m.resultFlags = GameSearchMask::kResultWhiteWins;
     },
     false},
    {"PlayerAndResult", kFischer, "Player \"Fischer\"\nResult \"0-1\"\n", "",
     [](GameSearchMask& m) {
         Header(m);
         m.players.Set(SString("Fischer"), SString(), SString(), SString(), true, false);
         m.resultFlags = GameSearchMask::kResultBlackWins;
     },
     false},
    {"CheckmateFischer", kFischer, "", "--checkmate", [](GameSearchMask& m) { m.mateOn = 1; },
     true},
    {"CheckmatePetrosian", kPetrosian, "", "--checkmate", [](GameSearchMask& m) { m.mateOn = 1; },
     true},
    {"CheckmateProblems", "pychess_mate_in_2.pgn", "", "--checkmate",
     [](GameSearchMask& m) { m.mateOn = 1; }, true},
    {"Stalemate", kPetrosian, "", "--stalemate", [](GameSearchMask& m) { m.stalemateOn = 1; },
     false},
};

INSTANTIATE_TEST_SUITE_P(Masks, PeerSearch, ::testing::ValuesIn(kPeerCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
