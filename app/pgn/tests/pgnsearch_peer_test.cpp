// Searches of native databases imported from the PGN fixtures, compared with the games that
// pgn-extract selects from the same files with the same criteria: tags, mate, stalemate and
// material balances.
#include "app/db/database/rzgdatabase.h"
#include "app/db/search/searchjob.h"
#include "app/db/tests/searchwatch.h"
#include "app/pgn/filepgn.h"
#include "app/pgn/pgnimporter.h"
#include "app/pgn/tests/pgntesthelpers.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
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

// Runs pgn-extract on the fixture with the tag criteria (a -t file, when not empty), the
// material balances (a -z file, when not empty) and the further arguments; the game texts it
// selects.
std::vector<std::string> RunPeer(const std::string& fixture, const std::string& tags,
                                 const std::string& arguments, const std::string& name,
                                 const std::string& material = "") {
    const std::filesystem::path folder = PgnScratchFolder();
    const std::filesystem::path output = folder / (name + ".out.pgn");
    std::string command = std::string(kPgnExtract) + " -s " + arguments;
    if (!tags.empty()) {
        const std::filesystem::path tagFile = folder / (name + ".tags");
        std::ofstream(tagFile) << tags;
        command += " -t" + ShellQuoted(tagFile.string());
    }
    if (!material.empty()) {
        const std::filesystem::path materialFile = folder / (name + ".material");
        std::ofstream(materialFile) << material << "\n";
        command += " -z" + ShellQuoted(materialFile.string());
    }
    std::filesystem::remove(output);
    command += " -o" + ShellQuoted(output.string()) + " " +
               ShellQuoted(PgnFixtureFolder() + fixture) + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return PeerGameTexts(output);
}

// The 1-based numbers, in the fixture's order, of the selected games.
std::vector<int> PeerSelection(const std::string& fixture, const std::string& tags,
                               const std::string& arguments, const std::string& name,
                               const std::string& material) {
    const std::vector<std::string> all = RunPeer(fixture, "", "", name + ".all");
    std::vector<bool> taken(all.size(), false);
    std::vector<int> numbers;
    for (const std::string& game : RunPeer(fixture, tags, arguments, name, material)) {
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
    // A pgn-extract material balance ("pieces1 pieces2"), tested with -z for either colour.
    const char* material = "";
};

class PeerSearch : public ::testing::TestWithParam<PeerCase> {};

TEST_P(PeerSearch, HitsAreTheGamesPgnExtractSelects) {
    ASSERT_TRUE(std::filesystem::exists(kPgnExtract))
        << "the peer " << kPgnExtract << " is missing: install pgn-extract (packages.txt)";
    const PeerCase& c = GetParam();
    FilePgn file;
    ASSERT_EQ(file.Open(PgnFixtureCopy(c.fixture)), FilePgn::kOpened);
    // A new database in a folder emptied for each run: a later run of the case in the same
    // process would otherwise open this run's database and import every game a second time.
    const std::filesystem::path folder = PgnScratchFolder() / c.name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "games.rzh";
    RzgDatabase db(SString(path.c_str()), true, false);
    PgnImporter importer;
    ASSERT_EQ(importer.Import(file, db), 0);
    ASSERT_EQ(importer.GetImportedCount(), file.GetGameCount());

    GameSearchMask mask;
    c.set(mask);
    SearchJob job(mask);
    searchtest::WatchedSearch(db, job);
    std::vector<int> hits;
    for (int i = 0; i < job.GetHitCount(); ++i)
        hits.push_back(*job.hits.At(i));
    std::sort(hits.begin(), hits.end());

    if (*c.material != '\0') {
        // pgn-extract tests the material before each move, so never in a game's last
        // position, and asks it to stay for one ply more than the stability number. Our two
        // plies, the last position among them, hold in every game where pgn-extract sees the
        // balance stay for one ply, and in none where it does not see it at all.
        const std::string balance = c.material;
        const std::vector<int> steady =
            PeerSelection(c.fixture, "", "", std::string(c.name) + ".1", "1 " + balance);
        const std::vector<int> seen =
            PeerSelection(c.fixture, "", "", std::string(c.name) + ".0", "0 " + balance);
        EXPECT_FALSE(seen.empty());
        EXPECT_TRUE(std::includes(hits.begin(), hits.end(), steady.begin(), steady.end()))
            << ::testing::PrintToString(hits) << " " << ::testing::PrintToString(steady);
        EXPECT_TRUE(std::includes(seen.begin(), seen.end(), hits.begin(), hits.end()))
            << ::testing::PrintToString(hits) << " " << ::testing::PrintToString(seen);
        return;
    }
    const std::vector<int> peer = PeerSelection(c.fixture, c.tags, c.arguments, c.name, "");
    // Every tag criterion of the table selects some of the fixture's games.
    if (*c.tags != '\0') {
        EXPECT_FALSE(peer.empty());
    }
    if (c.peerIsPart) {
        EXPECT_TRUE(std::includes(hits.begin(), hits.end(), peer.begin(), peer.end()));
    } else {
        EXPECT_EQ(hits, peer);
    }
}

void Header(GameSearchMask& mask) {
    mask.gameDataOn = 1;
}

// The range of one side's count of a man in a pgn-extract piece list: a letter alone is one,
// followed by a digit that many; "*" any number, "+" one or more, "d+" d or more, "d-" d or
// fewer; a letter not listed none.
std::pair<std::int16_t, std::int16_t> PieceRange(const std::string& pieces, char letter) {
    constexpr std::int16_t kAny = 16;
    const std::size_t at = pieces.find(letter);
    if (at == std::string::npos)
        return {0, 0};
    const char next = at + 1 < pieces.size() ? pieces[at + 1] : ' ';
    const char after = at + 2 < pieces.size() ? pieces[at + 2] : ' ';
    if (next == '*')
        return {0, kAny};
    if (next == '+')
        return {1, kAny};
    if (next >= '0' && next <= '9') {
        const auto count = std::int16_t(next - '0');
        if (after == '+')
            return {count, kAny};
        if (after == '-')
            return {0, count};
        return {count, count};
    }
    return {1, 1};
}

// The material criterion of a pgn-extract balance "pieces1 pieces2" (lower case), for either
// colour, holding for two plies.
void Material(GameSearchMask& mask, const std::string& balance) {
    const std::string a = balance.substr(0, balance.find(' '));
    const std::string b = balance.substr(balance.find(' ') + 1);
    MaterialCriterion& m = mask.material;
    const auto set = [&](char letter, std::int16_t& minA, std::int16_t& maxA, std::int16_t& minB,
                         std::int16_t& maxB) {
        std::tie(minA, maxA) = PieceRange(a, letter);
        std::tie(minB, maxB) = PieceRange(b, letter);
    };
    set('q', m.queensMinA, m.queensMaxA, m.queensMinB, m.queensMaxB);
    set('r', m.rooksMinA, m.rooksMaxA, m.rooksMinB, m.rooksMaxB);
    set('b', m.bishopsMinA, m.bishopsMaxA, m.bishopsMinB, m.bishopsMaxB);
    set('n', m.knightsMinA, m.knightsMaxA, m.knightsMinB, m.knightsMaxB);
    set('p', m.pawnsMinA, m.pawnsMaxA, m.pawnsMinB, m.pawnsMaxB);
    m.minorsMinA = m.minorsMinB = 0;
    m.minorsMaxA = m.minorsMaxB = 32;
    m.piecesMinA = m.piecesMinB = 1;
    m.piecesMaxA = m.piecesMaxB = 32;
    m.eitherColour = 1;
    m.minPlies = 2;
    mask.materialOn = 1;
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
    // Material balances (-z), for either colour. pgn-extract loses count of the material
    // once a promoted piece is taken (game 33 of the Petrosian file: 35. d8=Q+ Nxd8), so the
    // rook against minor pieces, which that game reaches, is tested on the Fischer file.
    {"RookPawnAgainstRook", kFischer, "", "", [](GameSearchMask& m) { Material(m, "rp r"); }, false,
     "rp r"},
    {"RookEndingsFischer", kFischer, "", "", [](GameSearchMask& m) { Material(m, "rp* rp*"); },
     false, "rp* rp*"},
    {"RookEndingsPetrosian", kPetrosian, "", "", [](GameSearchMask& m) { Material(m, "rp* rp*"); },
     false, "rp* rp*"},
    {"QueenEndings", kPetrosian, "", "", [](GameSearchMask& m) { Material(m, "qp* qp*"); }, false,
     "qp* qp*"},
    {"BishopAgainstKnightFischer", kFischer, "", "",
     [](GameSearchMask& m) { Material(m, "bp* np*"); }, false, "bp* np*"},
    {"BishopAgainstKnightPetrosian", kPetrosian, "", "",
     [](GameSearchMask& m) { Material(m, "bp* np*"); }, false, "bp* np*"},
    {"MinorPieceEndings", kFischer, "", "", [](GameSearchMask& m) { Material(m, "b*n*p* b*n*p*"); },
     false, "b*n*p* b*n*p*"},
    {"RooksWithOrWithoutQueens", kFischer, "", "",
     [](GameSearchMask& m) { Material(m, "q*r+p* q*r+p*"); }, false, "q*r+p* q*r+p*"},
    {"QueenAndRooks", kFischer, "", "", [](GameSearchMask& m) { Material(m, "qr*p* qr*p*"); },
     false, "qr*p* qr*p*"},
    {"RookAgainstMinorPieces", kFischer, "", "",
     [](GameSearchMask& m) { Material(m, "rp* b*n*p*"); }, false, "rp* b*n*p*"},
    {"QueenAgainstTwoRooks", kPetrosian, "", "", [](GameSearchMask& m) { Material(m, "qp* r2p*"); },
     false, "qp* r2p*"},
    {"RookAgainstBishopPair", kPetrosian, "", "",
     [](GameSearchMask& m) { Material(m, "rb*n*p* b2n*p*"); }, false, "rb*n*p* b2n*p*"},
    {"TwoRooksAndPawns", kFischer, "", "", [](GameSearchMask& m) { Material(m, "r2p+ r2p+"); },
     false, "r2p+ r2p+"},
    {"ManyPawnsWithRooks", kPetrosian, "", "",
     [](GameSearchMask& m) { Material(m, "r+b*n*p6+ r+b*n*p6+"); }, false, "r+b*n*p6+ r+b*n*p6+"},
    {"FewPawnsEachSide", kFischer, "", "",
     [](GameSearchMask& m) { Material(m, "q*r*b*n*p2- q*r*b*n*p2-"); }, false,
     "q*r*b*n*p2- q*r*b*n*p2-"},
    {"StartingMaterial", kFischer, "", "",
     [](GameSearchMask& m) { Material(m, "qr2b2n2p8 qr2b2n2p8"); }, false, "qr2b2n2p8 qr2b2n2p8"},
};

INSTANTIATE_TEST_SUITE_P(Masks, PeerSearch, ::testing::ValuesIn(kPeerCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
