/*
 * Carries out commands on a whole book through the tree in tree_, and returns false when there is
 * none. The work itself is done by the tree, an importer or a learner, whose status codes become a
 * plain true or false. Merging, learning and adding games close the tree's handles once they have
 * run through.
 */
#include "app/books/bookfilecommands.h"

#include "app/books/booklearner.h"
#include "app/books/linebookimporter.h"
#include "app/books/oldbookimporter.h"
#include "app/books/positiontree.h"
#include "app/books/treestatus.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/files/freediskspace.h"
#include "app/db/database/database.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The flags a reset keeps: the moves to play and to avoid.
constexpr std::uint8_t kKeptMarks = 0xC0;
constexpr int kCommandBlackWon = 0;
constexpr int kCommandWhiteWon = 2;

// A dot counts only after the last slash: "/a.b/book" has no extension, "/a/Old.HBK" gives "hbk".
// The unsigned char matters because tolower is undefined for negative values other than EOF.
std::string LowerBookExtension(const SString& path) {
    const std::string text = path.GetStr();
    const auto dot = text.find_last_of('.');
    const auto slash = text.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = text.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string NameOf(const RZPlayer& player) {
    return player.GetName(20).GetStr();
}

} // namespace

bool BookFileCommands::ResetBookFlags() {
    if (tree_ == nullptr)
        return false;
    tree_->ResetLearnValues(kKeptMarks);
    return true;
}

bool BookFileCommands::MergeBookFile(const SString& path) {
    if (tree_ == nullptr)
        return false;
    // The other book is opened and checked first, so one that cannot be opened leaves this tree
    // untouched.
    PositionTree other(path);
    if (other.GetOpenError() != 0)
        return false;
    const int merged = tree_->MergeTree(other);
    tree_->CloseHandles();
    return merged == TreeStatus::kOk;
}

bool BookFileCommands::ImportForeignBook(const SString& path) {
    if (tree_ == nullptr)
        return false;
    const std::string extension = LowerBookExtension(path);
    if (extension == "hbk")
        return LineBookImporter(LineBookImporter::kModeHbk).Import(path, *tree_);
    if (extension == "hbb")
        return LineBookImporter(LineBookImporter::kModeHbb).Import(path, *tree_);
    // Every other extension, and a path without one, goes to this importer.
    return OldBookImporter().Import(path, *tree_) == OldBookImporter::kOk;
}

bool BookFileCommands::SaveBookAs(const SString& path) {
    if (tree_ == nullptr)
        return false;
    const std::string text = path.GetStr();
    const auto slash = text.find_last_of('/');
    // "/books/new.rtg" gives "/books/", a bare file name the current folder.
    const SString folder(slash == std::string::npos ? "." : text.substr(0, slash + 1).c_str());
    // The free space must exceed the book's size plus the reserve; an exact fit is refused.
    if (GetDriveFreeSpaceKB(folder) <= tree_->GetSizeKB() + kSaveReserveKB)
        return false;
    return tree_->CopyFiles(path) == TreeStatus::kOk;
}

bool BookFileCommands::LearnGamesIntoBook(Database& database, int first, int last,
                                          const LearnSelection& selection, std::int32_t strength) {
    if (tree_ == nullptr)
        return false;
    // The range includes last, and games that fail to load are skipped. An empty range still
    // returns true.
    for (int n = first; n <= last; ++n) {
        RZGame game;
        if (database.LoadGame(n, &game, 0) != 0)
            continue;
        const int result = game.header.GetResult();
        const bool whiteWon = result == kCommandWhiteWon;
        const bool blackWon = result == kCommandBlackWon;
        // Wins and losses are seen from each side. If White won, choosing wins alone learns for
        // White, losses alone for Black, and both together for both sides; a result that is
        // neither win matches neither.
        const bool white =
            selection.white || (selection.wins && whiteWon) || (selection.losses && blackWon) ||
            (selection.player && NameOf(game.header.whitePlayer) == selection.name.GetStr());
        const bool black =
            selection.black || (selection.wins && blackWon) || (selection.losses && whiteWon) ||
            (selection.player && NameOf(game.header.blackPlayer) == selection.name.GetStr());
        GameCursor cursor(&game);
        BookLearner learner(*tree_, cursor);
        // Side 0 is White and 1 is Black. The first failure ends the command, so later games are
        // not reached.
        if ((white && learner.LearnFromGame(0, strength) != TreeStatus::kOk) ||
            (black && learner.LearnFromGame(1, strength) != TreeStatus::kOk))
            return false;
    }
    tree_->CloseHandles();
    return true;
}

bool BookFileCommands::AddGamesToBook(Database& database, int first, int last, int plyLimit) {
    if (tree_ == nullptr)
        return false;
    // The tree's own ply limit is kept here and put back after the loop, so plyLimit applies to
    // this command alone.
    const int maxPly = tree_->maxPly;
    tree_->maxPly = plyLimit;
    for (int n = first; n <= last; ++n) {
        RZGame game;
        if (database.LoadGame(n, &game, 0) != 0)
            continue;
        tree_->AddGame(game, PositionTree::kAddGames);
    }
    tree_->maxPly = maxPly;
    tree_->CloseHandles();
    return true;
}
