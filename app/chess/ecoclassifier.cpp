/*
 * Finds opening codes by searching a sorted table of packed board positions that is read from a
 * classification file. Lookups call Load first, which tries the file once per object. A board is
 * packed into a 32-byte key, found by binary search, and its record index is turned into a code,
 * with 0 for no hit. For whole games the code starts late in the line and steps back, so the
 * latest known position wins. Classify walks the shared scratch cursor, FindEcoPly moves the
 * caller's cursor, and ClassifyGame replays the moves on a cloned position.
 */
#include "app/chess/ecoclassifier.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/moveline.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "platform/system/resources.h"

namespace {

// Layout of the classification file:
//   bytes 0-1   depth word, little-endian
//   then N records of 26 bytes (N = (length - 2) / 26, a remainder is ignored):
//     bytes 0-1   ECO code, big-endian
//     bytes 2-25  the position as a bit stream over the squares a1, a2, .., h8, most
//                 significant bit first: 1 bit occupied, after a 1 the 4-bit piece code
constexpr std::size_t kHeaderSize = 2;
constexpr std::size_t kRecordSize = 26;
// 24 bytes are 192 bits: 64 occupancy bits plus 4 bits for each of at most 32 pieces. A stream
// with more pieces runs out and counts as corrupt.
constexpr std::size_t kPositionBytes = 24;
// No real table comes near this; a larger file is read only this far.
constexpr std::size_t kMaxFileSize = 64u << 20;
constexpr int kMessageNoEcoFile = 1079;
constexpr int kMaxLinePlies = 600;

// Not owned. The first classifier constructed sets it and only that object's destructor clears it.
EcoClassifier* globalClassifier = nullptr;
// Shared by all classifiers, so the message for a missing file is tried at most once per run.
bool missingFileShown = false;

// Reads bits most significant first from a fixed block; reports running past its end.
class BitReader {
public:
    // Keeps only the pointer, so the block must hold kPositionBytes bytes and outlive the reader.
    explicit BitReader(const std::uint8_t* bytes) : data(bytes) {}

    // The next count bits; false once the block is exhausted.
    bool Read(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            // Tested before every bit, so a false answer can leave value partly filled.
            if (bit >= kPositionBytes * 8)
                return false;
            // Bit 10, for example, is taken from data[1] shifted right by 5.
            value = (value << 1) | ((data[bit / 8] >> (7 - bit % 8)) & 1);
            ++bit;
        }
        return true;
    }

private:
    const std::uint8_t* data;
    std::size_t bit = 0;
};

// Unpacks a record's position into the packed key; false when the stream is corrupt.
bool UnpackPosition(const std::uint8_t* bytes, std::array<std::uint8_t, 32>& key) {
    BitReader reader(bytes);
    // The nibbles are OR-ed in below, so the key has to start out as zeros.
    key.fill(0);
    for (int square = 0; square < 64; ++square) {
        int occupied = 0;
        if (!reader.Read(1, occupied))
            return false;
        int piece = 0;
        // An empty square costs one bit and an occupied one five; for an empty square piece stays
        // 0.
        if (occupied && !reader.Read(4, piece))
            return false;
        key[square / 2] |= static_cast<std::uint8_t>(square % 2 == 0 ? piece << 4 : piece);
    }
    return true;
}

// Must use the same nibble layout as UnpackPosition, because the two keys are compared byte for
// byte. Codes 4 on a1 and 6 on a2 give a first byte of 0x46.
std::array<std::uint8_t, 32> PackBoard(const std::uint8_t* board) {
    std::array<std::uint8_t, 32> key{};
    for (int square = 0; square < 64; ++square)
        key[square / 2] |= static_cast<std::uint8_t>(square % 2 == 0 ? (board[square] & 15) << 4
                                                                     : board[square] & 15);
    return key;
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    if (!file)
        return bytes;
    char buffer[65536];
    // The last block is usually short: read then fails, yet gcount is still positive. Testing the
    // count instead of the stream state keeps those final bytes.
    while (bytes.size() < kMaxFileSize && file.read(buffer, sizeof buffer).gcount() > 0)
        bytes.insert(bytes.end(), buffer, buffer + file.gcount());
    if (bytes.size() > kMaxFileSize)
        bytes.resize(kMaxFileSize);
    return bytes;
}

// Tests by opening the file, so one that cannot be opened for reading counts as missing.
bool FileExists(const std::string& path) {
    return std::ifstream(path, std::ios::binary).good();
}

} // namespace

EcoClassifier::EcoClassifier() : EcoClassifier(plat::GetResourceFolder()) {}

EcoClassifier::EcoClassifier(std::string fromFolder)
    : folder(std::move(fromFolder)), work(std::make_unique<GameCursor>(nullptr)) {
    if (globalClassifier == nullptr)
        globalClassifier = this;
}

EcoClassifier::~EcoClassifier() {
    // Another classifier that is still alive does not take over; the next one constructed does.
    if (globalClassifier == this)
        globalClassifier = nullptr;
}

int EcoClassifier::Load() {
    if (loaded)
        return status;
    // Set before anything can fail, so a failed attempt is not repeated and later calls answer the
    // same status.
    loaded = true;
    std::string path = folder + "/Eco.rzcod";
    newFormat = true;
    if (!FileExists(path)) {
        path = folder + "/Eco.cod";
        newFormat = false;
    }
    if (!FileExists(path)) {
        if (!missingFileShown && GetFeedBackManager() != nullptr)
            GetFeedBackManager()->ShowError(kMessageNoEcoFile);
        missingFileShown = true;
        missingReported = true;
        return status;
    }
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    if (bytes.size() < kHeaderSize)
        return status;
    // The low byte comes first here, while the codes in the records have the high byte first.
    depth = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    ReadTable(bytes);
    status = 0;
    return status;
}

// A record that cannot be read ends the table: the records after it are dropped (not kept as
// zeroed records), so that the table stays sorted for the binary search.
void EcoClassifier::ReadTable(const std::vector<std::uint8_t>& bytes) {
    // The subtraction is unsigned and relies on Load having refused files shorter than the header.
    // A file of 5202 bytes gives 5200 / 26 = 200 records.
    const std::size_t count = (bytes.size() - kHeaderSize) / kRecordSize;
    table.clear();
    table.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* record = bytes.data() + kHeaderSize + i * kRecordSize;
        Record entry;
        entry.code = static_cast<std::uint16_t>(record[0] << 8 | record[1]);
        if (!UnpackPosition(record + 2, entry.key))
            break;
        table.push_back(entry);
    }
}

int EcoClassifier::GetDepth() {
    Load();
    return depth;
}

int EcoClassifier::Lookup(const std::uint8_t* board, int sideToMove) {
    Load();
    if (table.empty())
        return -1;
    std::uint8_t squares[64];
    // The king may be recoded below, so a copy is changed and the caller's board stays as it was.
    std::copy(board, board + 64, squares);
    if (newFormat) {
        // The king of the side to move goes from 1 to 7 or from 9 to 15. The same placement
        // therefore has a different key for each side to move.
        const std::uint8_t king = sideToMove == 0 ? 1 : 9;
        for (std::uint8_t& piece : squares) {
            if (piece == king)
                piece = static_cast<std::uint8_t>(king + 6);
        }
    }
    const std::array<std::uint8_t, 32> key = PackBoard(squares);
    int low = 0;
    // Signed, because high drops to -1 when the key sorts before the first record.
    int high = static_cast<int>(table.size()) - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        // Keys compare byte by byte from a1 on. The records must already be in ascending order in
        // the file, since nothing here sorts them.
        const std::array<std::uint8_t, 32>& probe = table[middle].key;
        if (key == probe)
            return middle;
        if (key < probe)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return -1;
}

std::uint16_t EcoClassifier::GetCode(int index) const {
    // Also turns Lookup's -1 into code 0.
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index].code : 0;
}

std::uint16_t EcoClassifier::ClassifyPosition(const Position& position) {
    if (position.GetVariant() != Variant::kClassical)
        return 0;
    std::uint8_t squares[64];
    const Board& board = position.GetBoard();
    for (int square = 0; square < 64; ++square)
        squares[square] = board[square];
    return GetCode(Lookup(squares, position.GetSideToMove()));
}

namespace {

// True for a game of classical chess from the initial position.
bool IsClassifiable(const GameCursor& cursor) {
    return cursor.game != nullptr && cursor.StartsFromInitialPosition() &&
           cursor.position != nullptr && cursor.position->GetVariant() == Variant::kClassical;
}

} // namespace

std::uint16_t EcoClassifier::WalkBack(GameCursor& cursor) {
    cursor.GotoPly(depth);
    for (;;) {
        if (const std::uint16_t code = ClassifyPosition(*cursor.position); code != 0)
            return code;
        // Remembered before the step back, so that a cursor that did not move ends the loop
        // instead of repeating it forever. On a hit the cursor stays on the found position, which
        // FindEcoPly relies on.
        const int ply = cursor.GetPly();
        if (ply < 1)
            return 0;
        cursor.Back(true);
        if (cursor.GetPly() >= ply)
            return 0; // no step back was possible
    }
}

std::uint16_t EcoClassifier::Classify(const GameCursor& cursor, bool fromStart) {
    // Cleared first, so an early return does not leave the code of the previous game behind.
    lastCode = 0;
    Load();
    if (!IsClassifiable(cursor) || table.empty())
        return 0;
    work->Assign(cursor);
    if (fromStart)
        work->GotoStart();
    lastCode = WalkBack(*work);
    return lastCode;
}

int EcoClassifier::FindEcoPly(GameCursor& cursor) {
    Load();
    if (!IsClassifiable(cursor) || table.empty())
        return 0;
    // Answers 0 both when nothing is found and when the hit is the initial position; the cursor
    // has been moved in either case.
    return WalkBack(cursor) != 0 ? cursor.GetPly() : 0;
}

std::uint16_t EcoClassifier::ClassifyGame(const RZGame& game) {
    Load();
    const SetupPosition& setup = game.body.setup;
    if (table.empty() || setup.position == nullptr || !setup.isStandardStart ||
        setup.position->GetVariant() != Variant::kClassical)
        return 0;
    const std::unique_ptr<Position> position(setup.position->Clone());
    if (!position)
        return 0;
    const MoveLine& line = game.body.mainLine;
    // A longer line is classified from its position after kMaxLinePlies plies.
    const int last = std::min(line.GetCount(), kMaxLinePlies);
    for (int ply = 0; ply < last; ++ply)
        position->DoMove(line.nodes[ply]);
    // ply counts the moves played, so the move to undo is nodes[ply - 1]. With three moves the
    // positions after 3, 2, 1 and 0 plies are tried.
    for (int ply = last;; --ply) {
        if (const std::uint16_t code = ClassifyPosition(*position); code != 0)
            return code;
        if (ply < 1)
            return 0;
        position->UndoMove(line.nodes[ply - 1]);
    }
}

EcoClassifier* GetEcoClassifier() {
    return globalClassifier;
}

void UpdateGameEco(GameCursor& cursor, bool onlyWhenEmpty) {
    if (cursor.game == nullptr)
        return;
    const SetupPosition& setup = cursor.GetSetupPosition();
    if (setup.position == nullptr)
        return;
    GameHeader& header = cursor.game->header;
    const int variant = setup.position->GetVariant();
    if (variant == Variant::kClassical && setup.isStandardStart) {
        // Without onlyWhenEmpty, a Classify result of 0 is stored too and replaces the old code.
        if ((!onlyWhenEmpty || header.GetEco() == 0) && GetEcoClassifier() != nullptr)
            header.SetEco(GetEcoClassifier()->Classify(cursor, true));
    } else if (variant == Variant::kChess960) {
        // This key comes from the set-up alone and needs no classifier or table; onlyWhenEmpty is
        // not consulted.
        const auto* chess = dynamic_cast<const ChessPosition*>(setup.position);
        if (chess != nullptr)
            header.SetEcoFromKey(chess->GetChess960Number());
    }
}
