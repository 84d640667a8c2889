// ardenix_make_training_databases: makes the three training databases the program ships
// (resources/Training: Tactics, Openings and Endgames, native databases) from PGN games with
// the program's own chess and database code, so that they can be made again from the games
// they were made of:
//
//     ardenix_make_training_databases <folder> <resource folder> <games.pgn>...
//
// - Tactics: every game that starts from the initial position and runs at least
//   kLeastTacticsPlies plies, unchanged; the tactical training looks for its positions in them.
// - Openings: one entry a named opening (the opening name of the games' classification): a
//   tree of the first kOpeningPlies plies of the first kLinesPerOpening games of that opening,
//   merged move by move into one game with variations; openings met in fewer than
//   kLeastOpeningGames games are left out. The name is the white player's, as the line
//   training lists its entries.
// - Endgames: the first position of a game in which no queen is left and each side keeps at
//   most two pieces besides king and pawns, with kLeastEndgamePlies plies still to come; the
//   entry starts from that position without moves (the user plays it out), named after its
//   material ("Rook endgame") with the game's players as the variation; at most
//   kEndgamesPerKind of each kind.
//
// The resource folder gives the classification ("Eco.rzcod") and the opening names
// (Messages/English/Openings.strings). Existing databases of the names are replaced. The PGN
// files are read from a copy in a temporary folder, so that nothing is written beside them.
#include "app/chess/board.h"
#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/moveline.h"
#include "app/chess/openingnametable.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/db/database/rzgdatabase.h"
#include "app/pgn/pgndatabase.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLeastTacticsPlies = 40;
constexpr int kMostTacticsGames = 400;
constexpr int kOpeningPlies = 12;
constexpr int kLinesPerOpening = 40;
constexpr int kLeastOpeningGames = 5;
constexpr int kLeastEndgamePlies = 16;
constexpr int kEndgamesPerKind = 12;
constexpr const char* kDatabaseExtensions[] = {".rzh", ".rzg", ".rza", ".rzj", ".rzn",
                                               ".rzk", ".rzp", ".rzt", ".rzs", ".rzc",
                                               ".rze", ".rzm", ".cib", ".cit"};

// A folder of its own below the temporary folder, removed at the end.
class WorkFolder {
public:
    WorkFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("ardenix_make_training_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Every game of the PGN files, in file order; false when a file cannot be read.
bool ReadGames(const std::vector<std::filesystem::path>& files, const WorkFolder& work,
               std::vector<std::unique_ptr<RZGame>>& games) {
    for (const std::filesystem::path& file : files) {
        const std::filesystem::path copy = work.Path() / "games.pgn";
        std::error_code error;
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error)
            return false;
        {
            PgnDatabase database(SString(copy.c_str()), false, false);
            const int count = database.GetGameCount();
            if (count <= 0)
                return false;
            for (int n = 1; n <= count; ++n) {
                auto game = std::make_unique<RZGame>();
                if (database.LoadGame(n, game.get(), 1) == 0)
                    games.push_back(std::move(game));
            }
        }
        std::filesystem::remove_all(work.Path(), error);
        std::filesystem::create_directories(work.Path(), error);
    }
    return true;
}

// A new native database at the path (an old one of the name is removed first).
std::unique_ptr<RzgDatabase> NewDatabase(const std::filesystem::path& header) {
    std::error_code error;
    for (const char* extension : kDatabaseExtensions)
        std::filesystem::remove(std::filesystem::path(header).replace_extension(extension), error);
    return std::make_unique<RzgDatabase>(SString(header.c_str()), true, false);
}

bool SameMove(const MoveNode& a, const MoveNode& b) {
    return a.from == b.from && a.to == b.to && a.promotion == b.promotion;
}

// Adds the first plies of the line's main line to the tree: along the tree where it has the
// move, into the variation that starts with it, or as a new variation (or the line's end).
void MergeLine(GameCursor& tree, RZGame& line, int plies) {
    GameCursor source(&line);
    tree.GotoStart();
    const int length = std::min(plies, source.GetLineLength());
    for (int ply = 0; ply < length; ++ply) {
        const MoveNode move = source.GetMove(ply);
        if (ply < tree.GetLineLength()) {
            if (!SameMove(move, tree.GetMove(ply))) {
                LineList* variations = tree.GetMove(ply).variations;
                int entered = -1;
                for (int v = 0; variations != nullptr && v < variations->count && entered < 0; ++v)
                    if (variations->At(v).count > 0 && SameMove(move, variations->At(v).At(0)))
                        entered = v;
                if (entered >= 0) {
                    if (tree.EnterVariation(entered) != 0)
                        return;
                } else if (tree.StartNewVariation() != 0 ||
                           tree.AddMove(move, GameCursor::kModeOverwrite) != 0) {
                    return;
                } else {
                    continue;
                }
            }
            tree.Forward();
        } else if (tree.AddMove(move, GameCursor::kModeOverwrite) != 0) {
            return;
        }
    }
}

int WriteTactics(const std::filesystem::path& folder, std::vector<std::unique_ptr<RZGame>>& games) {
    const std::unique_ptr<RzgDatabase> database = NewDatabase(folder / "Tactics.rzh");
    int written = 0;
    for (const std::unique_ptr<RZGame>& game : games) {
        if (written >= kMostTacticsGames)
            break;
        GameCursor cursor(game.get());
        if (!cursor.StartsFromInitialPosition() || cursor.GetLineLength() < kLeastTacticsPlies)
            continue;
        if (database->AppendGame(game.get()) != 0)
            return -1;
        ++written;
    }
    return written;
}

int WriteOpenings(const std::filesystem::path& folder, std::vector<std::unique_ptr<RZGame>>& games,
                  EcoClassifier& classifier, const OpeningNameTable& names) {
    // The games of each opening name, in the order the names are first met.
    std::vector<std::string> order;
    std::map<std::string, std::vector<RZGame*>> byName;
    for (const std::unique_ptr<RZGame>& game : games) {
        const std::uint16_t code = classifier.ClassifyGame(*game);
        if (code == 0)
            continue;
        const std::string name = names.GetName(code).GetStr();
        std::vector<RZGame*>& list = byName[name];
        if (list.empty())
            order.push_back(name);
        if (static_cast<int>(list.size()) < kLinesPerOpening)
            list.push_back(game.get());
    }
    const std::unique_ptr<RzgDatabase> database = NewDatabase(folder / "Openings.rzh");
    int written = 0;
    for (const std::string& name : order) {
        const std::vector<RZGame*>& lines = byName[name];
        if (static_cast<int>(lines.size()) < kLeastOpeningGames)
            continue;
        RZGame tree;
        tree.header.whitePlayer = RZPlayer(SString(name.c_str()), SString());
        tree.header.blackPlayer = RZPlayer(SString(), SString());
        tree.header.SetResult(3);
        GameCursor cursor(&tree);
        for (RZGame* line : lines)
            MergeLine(cursor, *line, kOpeningPlies);
        if (database->AppendGame(&tree) != 0)
            return -1;
        ++written;
    }
    return written;
}

// The kind of ending of the position, or empty when it is none yet: no queen, and at most two
// pieces besides king and pawns on each side.
std::string EndgameKind(const Position& position) {
    int pieces[2] = {0, 0};
    int rooks = 0, minors = 0;
    for (int square = 0; square < 64; ++square) {
        const int code = position.GetPieceAt(square);
        const int kind = Piece::KindOf(code);
        if (code == Piece::kNone || kind == Piece::kKing || kind == Piece::kPawn)
            continue;
        if (kind == Piece::kQueen)
            return {};
        ++pieces[Piece::ColourOf(code)];
        if (kind == Piece::kRook)
            ++rooks;
        else
            ++minors;
    }
    if (pieces[0] > 2 || pieces[1] > 2)
        return {};
    if (rooks == 0 && minors == 0)
        return "Pawn endgame";
    if (minors == 0)
        return "Rook endgame";
    if (rooks == 0)
        return "Minor piece endgame";
    return "Rook and minor piece endgame";
}

int WriteEndgames(const std::filesystem::path& folder,
                  std::vector<std::unique_ptr<RZGame>>& games) {
    const std::unique_ptr<RzgDatabase> database = NewDatabase(folder / "Endgames.rzh");
    std::map<std::string, int> perKind;
    int written = 0;
    for (const std::unique_ptr<RZGame>& game : games) {
        GameCursor cursor(game.get());
        if (!cursor.StartsFromInitialPosition())
            continue;
        const int length = cursor.GetLineLength();
        std::string kind;
        while (cursor.GetPly() + kLeastEndgamePlies <= length) {
            kind = EndgameKind(*cursor.position);
            if (!kind.empty())
                break;
            cursor.Forward();
        }
        if (kind.empty() || perKind[kind] >= kEndgamesPerKind)
            continue;
        SetupPosition setup;
        cursor.MakeSetupFromCurrent(setup);
        RZGame entry;
        GameCursor(&entry).SetupFromPosition(setup);
        const std::string players = std::string(game->header.whitePlayer.GetShortName().GetStr()) +
                                    " - " + game->header.blackPlayer.GetShortName().GetStr();
        entry.header.whitePlayer = RZPlayer(SString(kind.c_str()), SString());
        entry.header.blackPlayer = RZPlayer(SString(players.c_str()), SString());
        entry.header.SetResult(3);
        if (database->AppendGame(&entry) != 0)
            return -1;
        ++perKind[kind];
        ++written;
    }
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <folder> <resource folder> <games.pgn>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path resources = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    EcoClassifier classifier(resources.string());
    const OpeningNameTable names(
        DirEntry(SString((resources / "Messages" / "English" / "Openings.strings").c_str())));
    if (classifier.Load() != 0 || names.GetStatus() != 0) {
        std::fprintf(stderr, "%s: no classification or opening names in %s\n", argv[0], argv[2]);
        return 1;
    }
    const WorkFolder work;
    std::vector<std::unique_ptr<RZGame>> games;
    if (!ReadGames({argv + 3, argv + argc}, work, games)) {
        std::fprintf(stderr, "%s: the games cannot be read\n", argv[0]);
        return 1;
    }
    const int tactics = WriteTactics(folder, games);
    const int openings = WriteOpenings(folder, games, classifier, names);
    const int endgames = WriteEndgames(folder, games);
    if (tactics <= 0 || openings <= 0 || endgames <= 0) {
        std::fprintf(stderr, "%s: the databases cannot be written in %s\n", argv[0], argv[1]);
        return 1;
    }
    std::printf("%s: %d tactics games, %d openings, %d endgames\n", argv[1], tactics, openings,
                endgames);
    return 0;
}
