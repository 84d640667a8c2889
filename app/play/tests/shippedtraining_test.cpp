// The training databases the program ships (resources/Training): they are what the training
// database maker makes from their games, file by file; and what the maker writes, read back
// whole by the program's own database reader, holds the games the training needs: the first
// long games unchanged, each opening's lines merged into one tree, and each ending's first
// position with 16 plies to come, with the material of its name; games it cannot read are refused
// with the reason.
#include "app/chess/board.h"
#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/openingnametable.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgndatabase.h"
#include "platform/system/tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedTrainingDatabases, AreWhatTheMakerMakesFromTheirGames) {
    const fs::path shipped = fs::path(ARDENIX_SOURCE_DIR) / "resources" / "Training";
    const fs::path made =
        fs::temp_directory_path() / ("ardenix-training-" + std::to_string(::getpid()));
    fs::remove_all(made);
    const std::string command = std::string("'") + ARDENIX_MAKE_TRAINING_DATABASES + "' '" +
                                made.string() + "' '" + ARDENIX_SOURCE_DIR + "/resources' '" +
                                ARDENIX_SOURCE_DIR +
                                "/testdata/pgn/gnuchess-book_book_1.02_first5000.pgn' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        EXPECT_EQ(Bytes(made / entry.path().filename()), Bytes(entry.path()))
            << "resources/Training/" << entry.path().filename().string()
            << " is not what the maker makes now; make it again (resources/README.md)";
        ++compared;
    }
    EXPECT_GE(compared, 3 * 10) << "the three databases with their members";
    for (const auto& entry : fs::directory_iterator(made))
        EXPECT_TRUE(fs::exists(shipped / entry.path().filename()))
            << entry.path().filename().string() << " is made but not shipped";
    fs::remove_all(made);
}

// The move of a node as text ("e2e4", a promotion with its piece code after it).
std::string MoveText(const MoveNode& node) {
    std::string text{static_cast<char>('a' + node.from / 8), static_cast<char>('1' + node.from % 8),
                     static_cast<char>('a' + node.to / 8), static_cast<char>('1' + node.to % 8)};
    if (node.promotion != 0)
        text += std::to_string(node.promotion);
    return text + " ";
}

// The first plies of a line's moves as one text.
std::string LineText(MoveLine& line, int plies) {
    std::string text;
    for (int ply = 0; ply < std::min(plies, line.GetCount()); ++ply)
        text += MoveText(line.At(ply));
    return text;
}

// Every path from the start of a tree of variations, as the texts of its first plies; the
// number of nodes the tree holds.
int CollectPaths(MoveLine& line, const std::string& before, std::set<std::string>& paths) {
    int nodes = 0;
    std::string path = before;
    for (int ply = 0; ply < line.GetCount(); ++ply) {
        MoveNode& node = line.At(ply);
        for (int v = 0; node.variations != nullptr && v < node.variations->GetCount(); ++v)
            nodes += CollectPaths(node.variations->At(v), path, paths);
        path += MoveText(node);
        paths.insert(path);
        ++nodes;
    }
    return nodes;
}

// The text's paths: each of its starts that ends after a move.
void AddPaths(const std::string& text, std::set<std::string>& paths) {
    for (std::size_t end = text.find(' '); end != std::string::npos; end = text.find(' ', end + 1))
        paths.insert(text.substr(0, end + 1));
}

// The ending kind of the position by its material, or empty: no queen and at most two pieces
// besides king and pawns on each side.
std::string EndgameKindOf(const Position& position) {
    int pieces[2] = {0, 0};
    int rooks = 0;
    for (int square = 0; square < 64; ++square) {
        const int code = position.GetPieceAt(square);
        const int kind = Piece::KindOf(code);
        if (code == Piece::kNone || kind == Piece::kKing || kind == Piece::kPawn)
            continue;
        if (kind == Piece::kQueen)
            return {};
        ++pieces[Piece::ColourOf(code)];
        rooks += kind == Piece::kRook ? 1 : 0;
    }
    const int minors = pieces[0] + pieces[1] - rooks;
    if (pieces[0] > 2 || pieces[1] > 2)
        return {};
    if (pieces[0] + pieces[1] == 0)
        return "Pawn endgame";
    if (minors == 0)
        return "Rook endgame";
    return rooks == 0 ? "Minor piece endgame" : "Rook and minor piece endgame";
}

// The databases made from the shipped games, in a folder of their own, with those games read
// from a copy of their PGN file (the reader keeps an index beside it).
class MadeTrainingDatabases : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::make_unique<ScratchFolder>("ardenix-made-training-");
        const std::string games =
            std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/gnuchess-book_book_1.02_first5000.pgn";
        const std::string command = std::string("'") + ARDENIX_MAKE_TRAINING_DATABASES + "' '" +
                                    folder->path.string() + "' '" + ARDENIX_SOURCE_DIR +
                                    "/resources' '" + games + "' > /dev/null";
        made = std::system(command.c_str()) == 0;
        const fs::path copy = folder->path / "Games.pgn";
        fs::copy_file(games, copy);
        PgnDatabase pgn(SString(copy.c_str()), false, false);
        for (int n = 1; n <= pgn.GetGameCount(); ++n) {
            auto game = std::make_unique<RZGame>();
            if (pgn.LoadGame(n, game.get(), 1) == 0)
                sourceGames.push_back(std::move(game));
        }
    }
    static void TearDownTestSuite() {
        sourceGames.clear();
        folder.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(made) << "the maker failed";
        ASSERT_EQ(sourceGames.size(), 5000u);
    }
    // Every game of the made database of the name, read by the program's reader.
    static std::vector<std::unique_ptr<RZGame>> ReadBack(const char* name) {
        return ReadBack(folder->path / name);
    }
    static std::vector<std::unique_ptr<RZGame>> ReadBack(const fs::path& file) {
        const std::string name = file.filename().string();
        RzgDatabase database(SString(file.c_str()), false, false);
        std::vector<std::unique_ptr<RZGame>> games;
        for (int n = 1; n <= database.GetGameCount(); ++n) {
            auto game = std::make_unique<RZGame>();
            EXPECT_EQ(database.LoadGame(n, game.get(), 1), 0) << name << " game " << n;
            games.push_back(std::move(game));
        }
        return games;
    }
    static std::string White(const RZGame& game) {
        return game.header.whitePlayer.GetShortName().GetStr();
    }
    static std::string Black(const RZGame& game) {
        return game.header.blackPlayer.GetShortName().GetStr();
    }

    static inline std::unique_ptr<ScratchFolder> folder;
    static inline bool made = false;
    static inline std::vector<std::unique_ptr<RZGame>> sourceGames;
};

// The first 400 games from the initial position that run 40 plies or more, move by move.
TEST_F(MadeTrainingDatabases, TacticsAreTheFirstLongGamesUnchanged) {
    std::vector<RZGame*> expected;
    for (const auto& game : sourceGames) {
        GameCursor cursor(game.get());
        if (expected.size() < 400 && cursor.StartsFromInitialPosition() &&
            cursor.GetLineLength() >= 40)
            expected.push_back(game.get());
    }
    const auto tactics = ReadBack("Tactics.rzh");
    ASSERT_EQ(tactics.size(), 400u);
    for (std::size_t n = 0; n < tactics.size(); ++n) {
        EXPECT_EQ(LineText(tactics[n]->body.mainLine, 999),
                  LineText(expected[n]->body.mainLine, 999))
            << "game " << n + 1;
        EXPECT_EQ(White(*tactics[n]), White(*expected[n])) << "game " << n + 1;
        EXPECT_EQ(Black(*tactics[n]), Black(*expected[n])) << "game " << n + 1;
    }
}

// One entry an opening met in five games or more, in the order the openings are first met,
// named as the white player (8 of the 52 names are longer than the name's field): its tree holds
// the first 12 plies of the opening's first 40 games, each path once.
TEST_F(MadeTrainingDatabases, OpeningsMergeTheFirstPliesOfTheirGamesIntoOneTree) {
    EcoClassifier classifier(std::string(ARDENIX_SOURCE_DIR) + "/resources");
    ASSERT_EQ(classifier.Load(), 0);
    const OpeningNameTable names(DirEntry(
        SString((std::string(ARDENIX_SOURCE_DIR) + "/resources/Messages/English/Openings.strings")
                    .c_str())));
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& game : sourceGames) {
        const std::uint16_t code = classifier.ClassifyGame(*game);
        if (code == 0)
            continue;
        const std::string name = names.GetName(code).GetStr();
        if (lines.find(name) == lines.end())
            order.push_back(name);
        std::vector<std::string>& opening = lines[name];
        if (opening.size() < 40)
            opening.push_back(LineText(game->body.mainLine, 12));
    }
    std::erase_if(order, [&](const std::string& name) { return lines[name].size() < 5; });

    const auto openings = ReadBack("Openings.rzh");
    ASSERT_EQ(openings.size(), 52u);
    ASSERT_EQ(order.size(), 52u);
    for (std::size_t n = 0; n < openings.size(); ++n) {
        RZGame& tree = *openings[n];
        // The player's last name holds 29 characters: a longer opening name is cut there.
        ASSERT_EQ(White(tree), order[n].substr(0, 29)) << "entry " << n + 1;
        EXPECT_EQ(Black(tree), "");
        EXPECT_EQ(tree.header.GetResult(), 3) << order[n];
        std::set<std::string> expected;
        for (const std::string& line : lines[order[n]])
            AddPaths(line, expected);
        std::set<std::string> paths;
        const int nodes = CollectPaths(tree.body.mainLine, "", paths);
        EXPECT_EQ(paths, expected) << order[n];
        EXPECT_EQ(nodes, static_cast<int>(paths.size())) << order[n] << ": a move twice";
    }
}

// An entry a game from the initial position that reaches an ending with 16 plies to come: its
// first such position without moves, named after its material, with the game's players; at
// most 12 of a kind.
TEST_F(MadeTrainingDatabases, EndgamesStartFromTheFirstPositionOfTheEnding) {
    struct Ending {
        std::string kind;
        std::string players;
        Board board;
        int side = 0;
    };
    std::vector<Ending> expected;
    std::map<std::string, int> perKind;
    for (const auto& game : sourceGames) {
        GameCursor cursor(game.get());
        if (!cursor.StartsFromInitialPosition())
            continue;
        const int length = cursor.GetLineLength();
        for (int ply = 0; ply + 16 <= length; ++ply, cursor.Forward()) {
            const std::string kind = EndgameKindOf(*cursor.position);
            if (kind.empty())
                continue;
            if (perKind[kind]++ < 12)
                expected.push_back({kind, White(*game) + " - " + Black(*game),
                                    cursor.position->GetBoard(), cursor.position->GetSideToMove()});
            break;
        }
    }
    const auto endgames = ReadBack("Endgames.rzh");
    ASSERT_EQ(endgames.size(), 37u);
    ASSERT_EQ(expected.size(), 37u);
    for (std::size_t n = 0; n < endgames.size(); ++n) {
        GameCursor cursor(endgames[n].get());
        EXPECT_EQ(White(*endgames[n]), expected[n].kind) << "entry " << n + 1;
        EXPECT_EQ(Black(*endgames[n]), expected[n].players) << "entry " << n + 1;
        EXPECT_EQ(cursor.GetLineLength(), 0) << "entry " << n + 1 << ": the user plays it out";
        EXPECT_TRUE(std::equal(std::begin(expected[n].board.squares),
                               std::end(expected[n].board.squares),
                               std::begin(cursor.position->GetBoard().squares)))
            << "entry " << n + 1;
        EXPECT_EQ(cursor.position->GetSideToMove(), expected[n].side) << "entry " << n + 1;
        EXPECT_EQ(endgames[n]->header.GetResult(), 3);
    }
}

// Sixteen plies to come are a limit: a game cut 16 plies after the first position of its
// ending gives an entry from there, the same game cut a ply earlier gives none. Both, each with
// a white player of its own, go before the shipped games.
TEST_F(MadeTrainingDatabases, AnEndingNeedsSixteenPliesToCome) {
    int source = -1;
    int ending = -1;
    for (std::size_t n = 0; n < sourceGames.size() && source < 0; ++n) {
        GameCursor cursor(sourceGames[n].get());
        if (!cursor.StartsFromInitialPosition())
            continue;
        const int length = cursor.GetLineLength();
        for (int ply = 0; ply + 16 <= length; ++ply, cursor.Forward())
            if (!EndgameKindOf(*cursor.position).empty()) {
                source = static_cast<int>(n);
                ending = ply;
                break;
            }
    }
    ASSERT_GE(source, 0);
    const fs::path cut = folder->path / "Cut.pgn";
    {
        PgnDatabase games(SString((folder->path / "Games.pgn").c_str()), false, false);
        PgnDatabase written(SString(cut.c_str()), true, false);
        for (const char* name : {"Fifteen", "Sixteen"}) {
            RZGame game;
            ASSERT_EQ(games.LoadGame(source + 1, &game, 1), 0);
            game.body.mainLine.Truncate(ending + (std::string(name) == "Sixteen" ? 16 : 15), false);
            game.header.whitePlayer = RZPlayer(SString(name), SString());
            ASSERT_EQ(written.AppendGame(&game), 0) << name;
        }
    }
    const fs::path made = folder->path / "cut-made";
    const std::string command = std::string("'") + ARDENIX_MAKE_TRAINING_DATABASES + "' '" +
                                made.string() + "' '" + ARDENIX_SOURCE_DIR + "/resources' '" +
                                cut.string() + "' '" + (folder->path / "Games.pgn").string() +
                                "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto endgames = ReadBack(made / "Endgames.rzh");
    ASSERT_FALSE(endgames.empty());
    EXPECT_EQ(Black(*endgames.front()), "Sixteen - " + Black(*sourceGames[source]));
    GameCursor first(endgames.front().get());
    GameCursor expected(sourceGames[source].get());
    for (int ply = 0; ply < ending; ++ply)
        expected.Forward();
    EXPECT_TRUE(std::equal(std::begin(expected.position->GetBoard().squares),
                           std::end(expected.position->GetBoard().squares),
                           std::begin(first.position->GetBoard().squares)));
    for (const auto& entry : endgames)
        EXPECT_NE(Black(*entry).rfind("Fifteen", 0), 0u) << "15 plies to come are too few";
}

// What the maker refuses, with its reason, writing no database: resources without the opening
// names, and games that cannot be read (a missing file, a file without games).
struct RefusedCase {
    const char* name;
    bool openingNames;
    const char* games; // "missing", "empty" or "shipped"
    const char* reason;
};

class MakerRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(MakerRefuses, WithItsReasonAndWritesNoDatabase) {
    const RefusedCase& c = GetParam();
    const ScratchFolder scratch("ardenix-refused-training-");
    const fs::path resources = scratch.path / "resources";
    fs::create_directories(resources / "Messages" / "English");
    fs::copy_file(fs::path(ARDENIX_SOURCE_DIR) / "resources" / "Eco.rzcod",
                  resources / "Eco.rzcod");
    if (c.openingNames)
        fs::copy_file(fs::path(ARDENIX_SOURCE_DIR) / "resources/Messages/English/Openings.strings",
                      resources / "Messages" / "English" / "Openings.strings");
    fs::path games = scratch.path / "Games.pgn";
    if (std::string(c.games) == "empty")
        std::ofstream{games};
    else if (std::string(c.games) == "shipped")
        games = fs::path(ARDENIX_SOURCE_DIR) / "testdata/pgn/gnuchess-book_book_1.02_first5000.pgn";
    const fs::path made = scratch.path / "made";
    const fs::path said = scratch.path / "said.txt";
    const std::string command = std::string("'") + ARDENIX_MAKE_TRAINING_DATABASES + "' '" +
                                made.string() + "' '" + resources.string() + "' '" +
                                games.string() + "' 2> '" + said.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::vector<char> bytes = Bytes(said);
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(c.reason), std::string::npos)
        << std::string(bytes.begin(), bytes.end());
    for (const char* database : {"Tactics.rzh", "Openings.rzh", "Endgames.rzh"})
        EXPECT_FALSE(fs::exists(made / database)) << database;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MakerRefuses,
    testing::Values(
        RefusedCase{"NoOpeningNames", false, "shipped", "no classification or opening names"},
        RefusedCase{"MissingGames", true, "missing", "the games cannot be read"},
        RefusedCase{"GamesFileWithoutGames", true, "empty", "the games cannot be read"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

} // namespace
