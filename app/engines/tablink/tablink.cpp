/*
 * Implements the library's C calls on top of the Gaviota probing code, with one static State
 * behind them all. TBInit checks the table files of the set folder, links the sound ones into a
 * temporary folder and opens only that one; TBExit closes the tables and removes the links.
 * Between the two, TBProbeCB translates board, squares and result between the program's numbering
 * and Gaviota's. The list of endgame names fixes which byte or index stands for which endgame.
 */
#include "app/engines/tablink/tablink.h"

#include "app/engines/tablink/tablecheck.h"

#include <gtb-probe.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Debian's gaviotatb package, in the compression scheme read here.
constexpr const char* kDefaultFolder = "/usr/share/gaviotatb/gtb4";
constexpr const char* kFileEnding = ".gtb.cp4";
constexpr std::size_t kCacheBytes = 4u << 20;
constexpr int kWdlCacheShare = 96;
// Counts both kings; it also sizes the piece lists of Side.
constexpr int kMostPieces = 5;
// Longer distances than any 5-piece table holds are not answered as they are.
constexpr unsigned kMostPlies = 1000;
constexpr int kFirstEndgameByte = 1;
constexpr std::uint32_t kMegabyte = 1u << 20;
// The pieces of endgame names, strongest first, and their Gaviota codes.
constexpr const char kNameLetters[] = "qrbnp";

// Shared by all calls without a lock of its own. The folder set by the caller is kept apart from
// the checked one, because TBHasEndgames looks for files in the former while probing reads the
// latter.
struct State {
    std::string folder = kDefaultFolder;
    // The folder the probing code reads: links to the sound tables of `folder` alone.
    std::string checkedFolder;
    // The table files of `folder` left out as damaged, by file name.
    std::set<std::string> damaged;
    // The damaged names as one text, kept here so that TBDamagedTables can hand out a pointer that
    // outlives the call.
    std::string damagedText;
    const char** paths = nullptr;
    // Gates the calls that need open tables: while it is false they return 0 or do nothing.
    bool initialised = false;
    // A process that ends without TBExit leaves no folder of links behind either.
    ~State();
};

State& Tablink() {
    static State state;
    return state;
}

// Names of the endgames: k, the stronger side's pieces, k, the weaker side's pieces.
std::vector<std::string> MakeEndgameNames() {
    // The order is a contract, since a name's place plus 1 is its byte in TBHasEndgames and
    // tablebaseaccess.cpp holds fixed ranges of it. There are 5 names with one piece, 15 with two,
    // 15 with one against one, 75 with two against one and 35 with three, 145 in all.
    std::vector<std::string> names;
    const std::string letters = kNameLetters;
    for (const char a : letters)
        names.push_back(std::string("k") + a + "k");
    std::vector<std::string> twoPieces;
    for (std::size_t i = 0; i < letters.size(); ++i)
        for (std::size_t j = i; j < letters.size(); ++j)
            twoPieces.push_back(std::string(1, letters[i]) + letters[j]);
    for (const std::string& pair : twoPieces)
        names.push_back("k" + pair + "k");
    // Starting j at i keeps the stronger piece on the first side: "kqkr" is made, "krkq" is not.
    for (std::size_t i = 0; i < letters.size(); ++i)
        for (std::size_t j = i; j < letters.size(); ++j)
            names.push_back(std::string("k") + letters[i] + "k" + letters[j]);
    for (const std::string& pair : twoPieces)
        for (const char c : letters)
            names.push_back("k" + pair + "k" + c);
    for (std::size_t i = 0; i < letters.size(); ++i)
        for (const std::string& pair : twoPieces)
            if (letters.find(pair[0]) >= i)
                names.push_back("k" + std::string(1, letters[i]) + pair + "k");
    return names;
}

const std::vector<std::string>& EndgameNames() {
    static const std::vector<std::string> names = MakeEndgameNames();
    return names;
}

unsigned char GaviotaPiece(int kind) {
    switch (kind) {
    case 1:
        return tb_KING;
    case 2:
        return tb_QUEEN;
    case 3:
        return tb_KNIGHT;
    case 4:
        return tb_BISHOP;
    case 5:
        return tb_ROOK;
    case 6:
        return tb_PAWN;
    // Kinds 0 and 7 end here, and TakeBoard refuses the board because of them.
    default:
        return tb_NOPIECE;
    }
}

// The program's square (file * 8 + rank) as Gaviota numbers it (rank * 8 + file).
unsigned GaviotaSquare(int square) {
    // The program's e3 is 4 * 8 + 2 = 34 and becomes 2 * 8 + 4 = 20.
    return static_cast<unsigned>((square & 7) * 8 + (square >> 3));
}

// One side's pieces as Gaviota takes them: squares and pieces, each list ended.
struct Side {
    // One place more than the most pieces, so that the end mark fits even if one side had them
    // all.
    unsigned squares[kMostPieces + 1];
    unsigned char pieces[kMostPieces + 1];
    int count = 0;
};

bool TakeBoard(const std::uint8_t* board, Side& white, Side& black) {
    for (int square = 0; square < 64; ++square) {
        const int code = board[square];
        if (code == 0)
            continue;
        const unsigned char piece = GaviotaPiece(code & 7);
        // The low three bits of a code are the kind and bit 8 marks Black.
        Side& side = (code & 8) != 0 ? black : white;
        // Checked before the piece is stored: a sixth piece, an unknown kind or a bit above 8
        // refuses the whole board, and nothing is written beyond the lists.
        if (piece == tb_NOPIECE || (code & ~15) != 0 || white.count + black.count >= kMostPieces)
            return false;
        side.squares[side.count] = GaviotaSquare(square);
        side.pieces[side.count] = piece;
        ++side.count;
    }
    for (Side* side : {&white, &black}) {
        side->squares[side->count] = tb_NOSQUARE;
        side->pieces[side->count] = tb_NOPIECE;
    }
    return white.count > 0 && black.count > 0;
}

// The value in moves for the side to move (the scale named in the header).
std::int32_t ValueFor(unsigned info, unsigned plies, int side) {
    if (info == tb_DRAW)
        return 0;
    const bool whiteMates = info == tb_WMATE;
    const auto distance = static_cast<std::int32_t>(std::min(plies, kMostPlies));
    // True when the side to move is the one that mates. Plies become moves: a win in 5 plies is 3,
    // a loss in 4 plies is -3.
    if (whiteMates == (side == 0))
        return (distance + 1) / 2;
    // The added 1 keeps a loss at distance 0 from reading as a draw: it gives -1. With the
    // distance capped at 1000 the lowest value is -501, which fits the 16 bits of the result.
    return -(distance / 2 + 1);
}

// Checks every table file of the folder and links the sound ones into a new private folder,
// which the probing code then reads instead: a damaged table never reaches it. Empty when no
// such folder can be made.
std::string LinkSoundTables(State& state) {
    namespace fs = std::filesystem;
    state.damaged.clear();
    std::error_code ec;
    const fs::path temporary = fs::temp_directory_path(ec);
    if (ec)
        return {};
    std::string pattern = (temporary / "ardenix-tables-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder for this user alone, so
    // from here on the string is the real path.
    if (!mkdtemp(pattern.data()))
        return {};
    const std::string ending = kFileEnding;
    // If the folder cannot be opened the loop has nothing to visit; the result is then an empty
    // folder of links, not a failure.
    for (const auto& entry : fs::directory_iterator(state.folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= ending.size() || !name.ends_with(ending))
            continue;
        const std::string endgame = name.substr(0, name.size() - ending.size());
        // A file whose name is no endgame of three to five pieces fails this check too and is
        // listed as damaged.
        if (!tablink::IsSoundTable(entry.path().string(), endgame)) {
            state.damaged.insert(name);
            continue;
        }
        std::error_code linkError;
        // The target must be absolute, since a relative link would be resolved from the temporary
        // folder and not from the working directory.
        fs::create_symlink(fs::absolute(entry.path(), linkError), fs::path(pattern) / name,
                           linkError);
    }
    state.damagedText.clear();
    // The set is sorted, so the names come in alphabetical order, each ended by a line feed.
    for (const std::string& name : state.damaged)
        state.damagedText += name + "\n";
    return pattern;
}

void RemoveCheckedFolder(State& state) {
    if (state.checkedFolder.empty())
        return;
    std::error_code ec;
    // Removes the links themselves; the table files they point to are not followed.
    std::filesystem::remove_all(state.checkedFolder, ec);
    state.checkedFolder.clear();
}

State::~State() {
    RemoveCheckedFolder(*this);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void TBSetPath(const char* folder) {
    // Takes effect for probing at the next TBInit that opens the tables; a null or empty folder
    // selects the default.
    Tablink().folder = folder && *folder ? folder : kDefaultFolder;
}

__attribute__((visibility("default"))) void TBInit() {
    State& state = Tablink();
    if (state.initialised)
        return;
    state.checkedFolder = LinkSoundTables(state);
    // Without a folder of checked tables nothing is opened, and a later call tries again.
    if (state.checkedFolder.empty())
        return;
    state.paths = tbpaths_add(tbpaths_init(), state.checkedFolder.c_str());
    tb_init(0, tb_CP4, state.paths);
    tbcache_init(kCacheBytes, kWdlCacheShare);
    state.initialised = tb_is_initialized() != 0;
}

__attribute__((visibility("default"))) void TBExit() {
    State& state = Tablink();
    if (!state.initialised)
        return;
    // The cache and the tables are closed before their path list is released and the links are
    // removed.
    tbcache_done();
    tb_done();
    state.paths = tbpaths_done(state.paths);
    state.initialised = false;
    RemoveCheckedFolder(state);
}

__attribute__((visibility("default"))) void TBNewGame() {
    if (Tablink().initialised)
        tbcache_flush();
}

__attribute__((visibility("default"))) void TBHasEndgames(std::uint8_t* buffer, int size) {
    if (!buffer)
        return;
    const std::vector<std::string>& names = EndgameNames();
    std::error_code ec;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int at = kFirstEndgameByte + static_cast<int>(i);
        // Bytes beyond the buffer's size are left out, so a shorter buffer gets only the first
        // endgames.
        if (at >= size)
            break;
        const std::filesystem::path file =
            std::filesystem::path(Tablink().folder) / (names[i] + kFileEnding);
        // Looks at the files directly and therefore works before TBInit, but damaged files are
        // recognised only once TBInit has checked them.
        buffer[at] = std::filesystem::is_regular_file(file, ec) &&
                             !Tablink().damaged.contains(names[i] + kFileEnding)
                         ? 1
                         : 0;
    }
}

__attribute__((visibility("default"))) int TBMemMB() {
    if (!Tablink().initialised)
        return 0;
    const std::size_t bytes = tb_indexmemory() + kCacheBytes;
    // Rounds up: index memory of a single byte on top of the 4 MB cache reports 5.
    return static_cast<int>((bytes + kMegabyte - 1) / kMegabyte);
}

__attribute__((visibility("default"))) int TBMaxPiece() {
    if (!Tablink().initialised)
        return 0;
    // Each piece count has two bits, and either one is enough. The largest count is tested first,
    // so 0x0F gives 4.
    const unsigned available = tb_availability();
    if ((available & 0x30u) != 0)
        return 5;
    if ((available & 0x0Cu) != 0)
        return 4;
    return (available & 0x03u) != 0 ? 3 : 0;
}

__attribute__((visibility("default"))) int TBProbeCB(const std::uint8_t* board, int side,
                                                     int enPassantSquare, std::uint32_t* result) {
    // Each return of 0 leaves the caller's result untouched.
    if (!Tablink().initialised || !board || !result || (side != 0 && side != 1))
        return 0;
    Side white;
    Side black;
    if (!TakeBoard(board, white, black))
        return 0;
    // Square 0 means no en passant, so it must not be converted as if it were a1.
    const unsigned epsq = enPassantSquare > 0 && enPassantSquare < 64
                              ? GaviotaSquare(enPassantSquare)
                              : static_cast<unsigned>(tb_NOSQUARE);
    unsigned info = tb_UNKNOWN;
    unsigned plies = 0;
    const unsigned stm = side == 0 ? tb_WHITE_TO_MOVE : tb_BLACK_TO_MOVE;
    if (!tb_probe_hard(stm, epsq, tb_NOCASTLE, white.squares, black.squares, white.pieces,
                       black.pieces, &info, &plies))
        return 0;
    // Only a draw or a mate for one side is an answer. The value is then stored in the low 16 bits
    // with the upper ones clear: -3 becomes 0x0000FFFD, which TablebaseAccess::Probe turns back.
    if (info != tb_DRAW && info != tb_WMATE && info != tb_BMATE)
        return 0;
    *result = static_cast<std::uint16_t>(static_cast<std::int16_t>(ValueFor(info, plies, side)));
    return 1;
}

__attribute__((visibility("default"))) const char* TBEndgameName(int index) {
    const std::vector<std::string>& names = EndgameNames();
    // Indexes are those of the bytes in TBHasEndgames: 1 is "kqk" and 145 is "kpppk". The returned
    // text lives as long as the static list.
    if (index < kFirstEndgameByte || index >= kFirstEndgameByte + static_cast<int>(names.size()))
        return nullptr;
    return names[static_cast<std::size_t>(index - kFirstEndgameByte)].c_str();
}

__attribute__((visibility("default"))) const char* TBDamagedTables() {
    // Empty until TBInit has found damage. The pointer leads into the shared state, so a caller
    // should copy the text before the next TBInit rebuilds it.
    return Tablink().damagedText.c_str();
}
}
