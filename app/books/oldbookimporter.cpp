/*
 * Rebuilds a book from its move records as one game with variations, then adds that game to a
 * position tree. ReadBook picks the format by the file extension, and ReadRecords decodes the
 * records with that format's row of kFormats. A cursor carries the state: a branch record saves
 * its place with PushHistory, and the end of a line returns to the latest saved place with
 * PopHistory. Import counts the finished game to decide on the tree's insert cache and changes the
 * tree's settings only while the game is added.
 */
#include "app/books/oldbookimporter.h"

#include "app/books/positiontree.h"
#include "app/books/treestatus.h"
#include "app/chess/gamecursor.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// How each format codes squares and branches.
struct OldFormat {
    int squareXor;                    // applied after swapping the square's halves
    std::uint8_t branchBase;          // the branch bit's value on a plain record
    std::array<std::uint8_t, 4> eval; // assessment codes by the top bits of byte 1
    std::uint8_t branchMask = 64;     // the branch bit of byte 0
    std::uint8_t endMask = 128;       // the end-of-line bit of byte 0
    std::uint8_t endValue = 128;      // its value at the end of a line
};

// In formats 1 and 4 a plain record has bit 6 set and a clear bit opens a branch; in formats 2 and
// 3 it is the other way round.
constexpr OldFormat kFormats[5] = {{0, 64, {0, 5, 2, 6}},  // unused
                                   {0, 64, {0, 5, 2, 6}},  // 1 "qbk"
                                   {7, 0, {0, 2, 1, 5}},   // 2 "bok", "cgs"
                                   {31, 0, {5, 2, 0, 6}},  // 3 "mvs"
                                   {0, 64, {2, 6, 5, 0}}}; // 4 "obk"

constexpr int kMaxLinePlies = 600;
constexpr std::uint16_t kAnnotationKindsMoves = 3;
constexpr std::uint8_t kMvsSignature[9] = {0xF6, 0xEC, 0x17, 0xAC, 0x66, 0x40, 0xF3, 0x33, 0x00};

// Exchanges the two three-bit halves of a square: 12 (binary 001 100) becomes 33 (100 001).
// Applying it twice gives the square back.
int Swapped(int s) {
    return ((s & 7) << 3) | ((s >> 3) & 7);
}

// The bytes before the records in the format.
std::size_t HeaderLength(const std::vector<std::uint8_t>& bytes, int format) {
    switch (format) {
    case 2:
        return std::min<std::size_t>(2, bytes.size());
    case 3: {
        // The records start right after the signature, wherever it stands; without one they are
        // read from the first byte.
        const auto found = std::search(bytes.begin(), bytes.end(), std::begin(kMvsSignature),
                                       std::end(kMvsSignature));
        return found == bytes.end()
                   ? 0
                   : static_cast<std::size_t>(found - bytes.begin()) + sizeof kMvsSignature;
    }
    case 4:
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), "UGWS", 4) == 0)
            return std::min<std::size_t>(8, bytes.size());
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), "BOO!", 4) == 0)
            return std::min<std::size_t>(12, bytes.size());
        return 0;
    default:
        return 0;
    }
}

std::string LowerExtension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory name, so the file has no extension and
    // FormatOf answers 1.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The legal move from the square to the square (a pawn reaching the last rank becomes the
// default piece); false when there is none.
bool LegalMove(const ChessPosition& position, int from, int to, CompactMove& move) {
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    for (int i = 0; i < list->GetCount(); ++i) {
        const CompactMove& entry = list->At(i);
        if (entry.from != from || entry.to != to)
            continue;
        // The records hold no promotion piece, so of the entries for the same two squares only the
        // default one is taken.
        if (entry.promotion != 0 && entry.promotion != position.GetDefaultPromotionKind())
            continue;
        move = entry;
        return true;
    }
    return false;
}

// Counts the moves from the cursor to the end of its line, with the variations at each ply counted
// by recursion: a line of 3 moves with one variation of 2 gives 5. A variation that cannot be
// entered is skipped. The cursor is moved, so callers need one of their own.
int CountMoves(GameCursor& cursor) {
    int moves = 0;
    const int length = cursor.GetLineLength();
    for (int ply = cursor.GetPly(); ply < length; ++ply) {
        const int variations = cursor.GetVariationCount(ply);
        for (int i = 0; i < variations; ++i) {
            if (cursor.EnterVariation(i) != 0)
                continue;
            moves += CountMoves(cursor);
            cursor.LeaveVariation();
        }
        cursor.Forward();
        ++moves;
    }
    return moves;
}

} // namespace

int OldBookImporter::FormatOf(const std::string& extension) {
    if (extension == "bok" || extension == "cgs")
        return 2;
    if (extension == "mvs")
        return 3;
    if (extension == "obk")
        return 4;
    return 1;
}

int OldBookImporter::ReadBook(const SString& path, RZGame& game) {
    std::ifstream in(path.GetStr(), std::ios::binary);
    if (!in)
        return kCannotOpen;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const int read = ReadRecords(bytes, FormatOf(LowerExtension(path.GetStr())), game);
    // The book's file name stands as the game's White player.
    game.header.whitePlayer = RZPlayer(SString(BaseName(path.GetStr()).c_str()));
    return read;
}

int OldBookImporter::ReadRecords(const std::vector<std::uint8_t>& bytes, int format, RZGame& game) {
    // The clamp keeps an unknown format inside the table and away from its unused row 0.
    const OldFormat& f = kFormats[std::clamp(format, 1, 4)];
    GameCursor cursor(&game);
    cursor.GotoStart();
    int branchPoints = 0;
    int linePlies = 0;
    for (std::size_t at = HeaderLength(bytes, format); at + 1 < bytes.size(); at += 2) {
        const std::uint8_t first = bytes[at];
        const std::uint8_t second = bytes[at + 1];
        // Example for format 2: coded 52 is swapped to 38, and 38 ^ 7 is 33; in format 1 the same
        // square is coded as 12.
        const int from = Swapped(first & 63) ^ f.squareXor;
        const int to = Swapped(second & 63) ^ f.squareXor;
        // Equal squares are no move, so two zero bytes, for instance, end the reading. The ply
        // limit applies to the current line, not to the whole book.
        if (from == to || linePlies >= kMaxLinePlies)
            break;
        const bool atStart = cursor.GetPly() == 0 && cursor.GetLineLength() == 0;
        // The place is saved before the move is added, so that the line end returns to the
        // position the alternatives start from. A first move from 33 to 35 counts as a branch even
        // without the bit, which lets a later line end come back to the start.
        if ((first & f.branchMask) != f.branchBase || (atStart && from == 33 && to == 35)) {
            cursor.PushHistory();
            ++branchPoints;
        }
        const ChessPosition& position = *cursor.position->AsChessPosition();
        CompactMove move;
        // A move that is not legal ends the book: what follows cannot be placed.
        if (!LegalMove(position, from, to, move) ||
            cursor.AddMove(move.from, move.to, move.promotion, 0) != 0)
            break;
        ++linePlies;
        // The cursor already stands behind the new move, so the move's own ply is one less. This
        // has to happen before PopHistory takes the cursor elsewhere.
        if (const std::uint8_t code = f.eval[second >> 6]; code != 0)
            cursor.SetMoveAnnotation(cursor.GetPly() - 1, code);
        if ((first & f.endMask) == f.endValue) {
            // With no saved place left there is nowhere to continue, and the book is complete;
            // bytes after this are not read.
            if (branchPoints == 0 || cursor.PopHistory() == 0)
                break;
            --branchPoints;
            // The popped place may lie deep in a line, so the length is taken from the cursor, not
            // reset to 0.
            linePlies = cursor.GetPly();
        }
    }
    game.header.SetAnnotationKinds(
        static_cast<std::uint16_t>(game.header.GetAnnotationKinds() | kAnnotationKindsMoves));
    return kOk;
}

int OldBookImporter::Import(const SString& path, PositionTree& tree) {
    auto game = std::make_unique<RZGame>();
    const int read = ReadBook(path, *game);
    if (read != kOk)
        return read;
    GameCursor counter(game.get());
    counter.GotoStart();
    // Only a book of more than 4096 moves, variations included, is added through the insert cache;
    // EndInsertCache below must match this choice.
    const bool bulk = CountMoves(counter) > 4096;
    if (bulk)
        tree.EnableInsertCache();
    // The caller's settings are kept aside and put back whatever AddGame answers. The limit of 600
    // equals kMaxLinePlies, so the tree's limit is no lower than the one used in reading.
    const int maxPly = tree.maxPly;
    const bool variations = tree.withVariations;
    const bool marks = tree.mergeMarks;
    tree.maxPly = 600;
    tree.withVariations = true;
    tree.mergeMarks = true;
    const int added = tree.AddGame(*game, PositionTree::kAddMarked);
    tree.maxPly = maxPly;
    tree.withVariations = variations;
    tree.mergeMarks = marks;
    if (bulk)
        tree.EndInsertCache();
    return added == TreeStatus::kOk ? kOk : kTreeRefused;
}
