/*
 * Turns one game, with its header, optional set-up position and main line, into a compact byte
 * record and back. Encode appends the record and fills in its length last. Decode reads the fields
 * in the same order within that length and replays each move on a work position, so an illegal
 * move makes it fail. Move bytes go through a substitution table and are shifted by the move's
 * index, so both directions must share the tables and count alike. HeaderText separately builds a
 * one-line caption from the header.
 */
#include "app/chess/embeddedgame.h"

#include <array>
#include <string>

#include "app/chess/gamebody.h"
#include "app/chess/gameheader.h"
#include "app/chess/headerrecord.h"
#include "app/chess/move.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/data/byteorder.h"

namespace {

constexpr std::uint8_t kSetupMark = 0x40;
// Bytes before the first variable field. Decode refuses a shorter total, which also guarantees
// that byte 5 can be read.
constexpr int kHeadSize = 6;
constexpr int kFirstNameLength = 20;
// Move words use bits 0 to 13 only, so bit 14 tells the end mark from every move.
constexpr std::uint16_t kEndMark = 0x4000;
constexpr std::uint8_t kNoResult = 3;
// Promotion field of a move word (0 queen, 1 rook, 2 bishop, 3 knight) and piece kinds.
constexpr std::uint8_t kPromotionKind[4] = {2, 5, 4, 3};

// The record's byte substitution: a fixed permutation of the byte values and its inverse.
constexpr std::array<std::uint8_t, 256> MakeSubstitution() {
    std::array<std::uint8_t, 256> table{};
    // 167 is odd, so the products modulo 256 hit each byte value exactly once and the table can be
    // inverted. Index 0 gives 91, and index 1 gives 258, stored as 2.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(i * 167 + 91);
    return table;
}
constexpr std::array<std::uint8_t, 256> kSubst = MakeSubstitution();
constexpr std::array<std::uint8_t, 256> MakeInverse() {
    std::array<std::uint8_t, 256> inverse{};
    // Fills every entry only because kSubst is a permutation; a repeated value there would make
    // two bytes decode alike.
    for (int i = 0; i < 256; ++i)
        inverse[kSubst[i]] = static_cast<std::uint8_t>(i);
    return inverse;
}
constexpr std::array<std::uint8_t, 256> kInverse = MakeInverse();

void Put8(std::vector<std::uint8_t>& out, unsigned value) {
    // Keeps the low 8 bits. Put16 and PutMoveWord rely on this cut.
    out.push_back(static_cast<std::uint8_t>(value));
}

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    Put8(out, value >> 8);
    Put8(out, value);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value >> 16);
    Put16(out, value);
}

void PutString(std::vector<std::uint8_t>& out, const SString& text) {
    // Longer text is cut. The length byte counts the characters kept, without the closing NUL.
    const unsigned length = std::min(text.Len(), EmbeddedGame::kMaxStringLength);
    Put8(out, length);
    for (unsigned i = 0; i < length; ++i)
        Put8(out, static_cast<std::uint8_t>(text[i]));
    Put8(out, 0);
}

void PutMoveWord(std::vector<std::uint8_t>& out, std::uint16_t word, int index) {
    // The index is added after the substitution and wraps at 256, so the same move gets different
    // bytes at different places. Word 0x08E1 is written as 147, 34 at index 0 and as 150, 37 at
    // index 3.
    Put8(out, kSubst[word >> 8] + index);
    Put8(out, kSubst[word & 0xFF] + index);
}

SString PlayerName(const RZPlayer& player) {
    SString name = player.GetLastName();
    // The comma is written even when a name is empty, so that PlayerFromName can split there
    // again. Only the first name is shortened.
    name += ",";
    name += player.GetFirstName().Copy(0, kFirstNameLength);
    return name;
}

std::uint16_t MoveWord(const MoveNode& node) {
    // Bits 0-5 hold the from square, 6-11 the to square and 12-13 the promotion field. From 33 to
    // 35 gives 33 + 64 * 35 = 0x08E1. A move that is no promotion leaves the field 0, the same as
    // for a queen.
    unsigned word = node.from + 64u * node.to;
    if (node.special & MoveFlag::kPromotion)
        for (unsigned field = 0; field < 4; ++field)
            if (kPromotionKind[field] == node.promotion)
                word |= field << 12;
    return static_cast<std::uint16_t>(word);
}

// Reads the fields of a record strictly within its declared length.
class RecordReader {
public:
    RecordReader(std::span<const std::uint8_t> bytes, int at) : bytes_(bytes), at_(at) {}

    bool Fits(int n) const { return at_ + n <= static_cast<int>(bytes_.size()); }
    int Position() const { return at_; }
    // Does not check the bounds; the caller must know that n bytes are there.
    void Skip(int n) { at_ += n; }
    const std::uint8_t* Here() const { return bytes_.data() + at_; }

    bool Read8(std::uint8_t& value) {
        // On failure neither the value nor the position changes, and the same holds for the wider
        // reads.
        if (!Fits(1))
            return false;
        value = bytes_[at_++];
        return true;
    }
    bool Read16(std::uint16_t& value) {
        if (!Fits(2))
            return false;
        value = byteorder::GetBE16(Here());
        at_ += 2;
        return true;
    }
    bool Read32(std::uint32_t& value) {
        if (!Fits(4))
            return false;
        value = byteorder::GetBE32(Here());
        at_ += 4;
        return true;
    }
    // A length byte, the characters and their NUL.
    bool ReadString(SString& text) {
        std::uint8_t length = 0;
        // Fits has to come before the NUL is looked at, or the index could pass the end. On
        // failure the length byte may already be consumed, so the caller must give up on the
        // record.
        if (!Read8(length) || !Fits(length + 1) || bytes_[at_ + length] != 0)
            return false;
        text = SString(reinterpret_cast<const char*>(Here()), 0, length, true);
        at_ += length + 1;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    int at_;
};

RZPlayer PlayerFromName(const SString& name) {
    const unsigned comma = name.Search(',');
    // Without a comma the whole text is passed as the first part of the name and the second stays
    // empty.
    if (comma == StringNotFound)
        return RZPlayer(name, SString());
    return RZPlayer(name.Copy(0, comma), name.Copy(comma + 1));
}

// Checks and plays the move of a word; false when it is not a legal move of the side to move.
bool AppendWord(GameBody& body, Position& position, std::uint16_t word) {
    MoveNode node;
    node.from = word & 63;
    node.to = (word >> 6) & 63;
    node.promotion = kPromotionKind[(word >> 12) & 3];
    const std::uint8_t* squares = position.GetBoard().squares;
    // Bit 8 of a piece code marks black, so it can be compared directly with the side to move.
    const int side = position.IsBlackToMove() ? 8 : 0;
    // The from square must hold a piece of the side to move and the to square must not. This is
    // settled before the node is completed and searched for in the move list.
    if (squares[node.from] == 0 || (squares[node.from] & 8) != side ||
        (squares[node.to] != 0 && (squares[node.to] & 8) == side))
        return false;
    Position::CompleteMove(position, node);
    MoveList* list = nullptr;
    const bool legal = IsListedMove(position, node, list);
    // IsListedMove hands the list back through the pointer, and it is freed before the result is
    // tested so that both outcomes release it.
    delete list;
    if (!legal)
        return false;
    position.DoMove(node);
    // Called after DoMove, so it receives the position that the move leads to.
    body.WriteNodeText(position, node);
    return body.mainLine.Append(node) == 0;
}

} // namespace

EmbeddedGame::EmbeddedGame() = default;

EmbeddedGame::EmbeddedGame(const EmbeddedGame& other)
    : ownerValue(other.ownerValue), ownerFlags(other.ownerFlags),
      game(other.game ? std::make_unique<RZGame>(*other.game) : nullptr) {}

EmbeddedGame::~EmbeddedGame() = default;

void EmbeddedGame::SetFromHeader(const GameHeader& header) {
    if (!game)
        game = std::make_unique<RZGame>();
    // A game that already exists is reused, so its old moves and header are cleared before the new
    // header goes in.
    game->body.Clear();
    game->body.ResetToVariant(Variant::kClassical);
    game->header.Clear();
    game->header = header;
    ownerFlags = 1;
}

// Record, all numbers big-endian; a string is a length byte, the characters and a NUL:
//   0 u16 total length, 2 u16 ownerFlags, 4 u8 0, 5 u8 0x40 with a set-up position,
//   [6 set-up record], White "Last,First", Black, u16 White rating, u16 Black rating,
//   u16 ECO word, tournament title, tournament place, u32 date, u16 type, u16 country,
//   u16 category, u16 rounds, u8 sub-round, u8 round, u8 result, u16 ownerValue,
//   two bytes per main-line move, two bytes end mark.
int EmbeddedGame::Encode(std::vector<std::uint8_t>& out) const {
    // The vector may already hold other data, so the length is patched relative to this offset. A
    // pointer would not do, since appending can move the storage.
    const std::size_t start = out.size();
    Put16(out, 0);
    Put16(out, ownerFlags);
    if (!game) {
        // Without a game the record is only the length and the flags. Its 4 bytes are below
        // kHeadSize, so Decode answers 0 for it.
        byteorder::PutBE16(out.data() + start, 4);
        return 4;
    }
    const GameBody& body = game->body;
    const GameHeader& header = game->header;
    const bool setup = (body.flags & GameBody::kSetupFlag) != 0;
    Put8(out, 0);
    Put8(out, setup ? kSetupMark : 0);
    if (setup) {
        std::uint8_t record[SetupPosition::kMaxRecordSize] = {};
        const int size = body.setup.ToRecord(record);
        out.insert(out.end(), record, record + size);
    }
    PutString(out, PlayerName(header.whitePlayer));
    PutString(out, PlayerName(header.blackPlayer));
    Put16(out, header.GetWhiteElo());
    Put16(out, header.GetBlackElo());
    Put16(out, header.GetEcoWord());
    const RZTournament& tournament = header.tournament;
    PutString(out, tournament.GetTitle());
    PutString(out, tournament.GetName());
    Put32(out, tournament.Date);
    Put16(out, tournament.Type);
    Put16(out, tournament.Country);
    Put16(out, tournament.Category);
    Put16(out, tournament.Rounds);
    Put8(out, header.GetSubRound());
    Put8(out, header.GetRound());
    Put8(out, static_cast<unsigned>(header.GetResult()));
    Put16(out, ownerValue);
    // The same limit as in Decode, which refuses a move at index kMaxMoves.
    const int moves = std::min(body.mainLine.count, kMaxMoves);
    for (int i = 0; i < moves; ++i)
        PutMoveWord(out, MoveWord(body.mainLine.nodes[i]), i);
    // Shifted by the number of moves, because that is the index Decode has reached when it reads
    // the mark.
    PutMoveWord(out, kEndMark, moves);
    // With empty names and titles, no set-up and no moves this comes to 41 bytes, end mark
    // included.
    const std::size_t length = out.size() - start;
    byteorder::PutBE16(out.data() + start, static_cast<std::uint16_t>(length));
    return static_cast<int>(length);
}

int EmbeddedGame::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4)
        return 0;
    const int total = byteorder::GetBE16(bytes.data());
    // The declared total may be smaller than the span; whatever follows the record is not touched.
    if (total < kHeadSize || total > static_cast<int>(bytes.size()))
        return 0;
    // From here on the object is overwritten. A later answer of 0 leaves it with the fields read
    // so far, so callers must check the result.
    ownerFlags = byteorder::GetBE16(bytes.data() + 2);
    ownerValue = 0;
    game = std::make_unique<RZGame>();
    GameBody& body = game->body;
    GameHeader& header = game->header;
    RecordReader reader(bytes.first(total), kHeadSize);
    if (bytes[5] & kSetupMark) {
        const int size = body.setup.FromRecord(reader.Here(), total - kHeadSize);
        if (size == 0 || !body.setup.position->IsValidSetup()) {
            // Replaces the refused set-up, so the body is not left holding an invalid position.
            body.ResetToVariant(Variant::kClassical);
            return 0;
        }
        reader.Skip(size);
        body.flags |= GameBody::kSetupFlag;
        body.SetVariantKind(*body.setup.position);
    }
    SString white, black, title, place;
    std::uint16_t whiteElo = 0, blackElo = 0, eco = 0, type = 0, country = 0, category = 0,
                  rounds = 0;
    std::uint32_t date = 0;
    std::uint8_t subRound = 0, round = 0, result = kNoResult;
    if (!reader.ReadString(white))
        return 0;
    header.whitePlayer = PlayerFromName(white);
    if (!reader.ReadString(black))
        return 0;
    header.blackPlayer = PlayerFromName(black);
    if (!reader.Read16(whiteElo) || !reader.Read16(blackElo) || !reader.Read16(eco))
        return 0;
    header.SetWhiteElo(whiteElo);
    header.SetBlackElo(blackElo);
    header.SetEcoWord(eco);
    if (!reader.ReadString(title) || !reader.ReadString(place) || !reader.Read32(date) ||
        !reader.Read16(type) || !reader.Read16(country) || !reader.Read16(category) ||
        !reader.Read16(rounds))
        return 0;
    header.tournament.SetTitle(title);
    header.tournament.SetPlace(place);
    header.tournament.Date = date;
    header.tournament.Type = type;
    header.tournament.Country = country;
    // Stored as 16 bits in the record, but only the low byte is kept.
    header.tournament.Category = static_cast<std::uint8_t>(category);
    header.tournament.Rounds = rounds;
    if (!reader.Read8(subRound) || !reader.Read8(round) || !reader.Read8(result) ||
        !reader.Read16(ownerValue))
        return 0;
    header.SetRoundAndSubRound(round, subRound);
    header.SetResult(result);
    // Made only after the set-up branch has settled the start position, since the moves are
    // replayed from there.
    Position* position = body.MakeWorkPosition();
    // The moves run up to the end mark, which must close the record exactly.
    for (int i = 0; reader.Fits(2); ++i) {
        std::uint8_t b0 = 0, b1 = 0;
        // The loop condition has already made sure of two bytes, so the results need no test.
        reader.Read8(b0);
        reader.Read8(b1);
        // Takes the index off modulo 256 and then inverts the substitution: 150 and 37 at index 3
        // become 147 and 34, then 0x08 and 0xE1.
        const std::uint8_t high = kInverse[static_cast<std::uint8_t>(b0 - i)];
        const std::uint8_t low = kInverse[static_cast<std::uint8_t>(b1 - i)];
        // Tested before the move limit, because after exactly kMaxMoves moves the end mark sits at
        // index kMaxMoves. Bytes left over behind the mark make the record invalid.
        if (high & 0x40)
            return reader.Position() == total ? total : 0;
        if (i >= kMaxMoves ||
            !AppendWord(body, *position, static_cast<std::uint16_t>((high << 8) | low)))
            return 0;
    }
    // The bytes ran out before an end mark was seen.
    return 0;
}

SString EmbeddedGame::HeaderText() const {
    if (!game)
        return SString();
    const GameHeader& header = game->header;
    SString text = header.whitePlayer.GetShortName();
    // A rating is shown only next to a name. A full caption has the form "White (2500)-Black
    // (2480)/Event (3.1)/1-0".
    if (text.Len() > 0 && header.GetWhiteElo() != 0) {
        text += " (";
        text += static_cast<int>(header.GetWhiteElo());
        text += ")";
    }
    // Built separately, so that the dash is added only when there is a name on both sides.
    SString black = header.blackPlayer.GetShortName();
    if (black.Len() > 0) {
        if (header.GetBlackElo() != 0) {
            black += " (";
            black += static_cast<int>(header.GetBlackElo());
            black += ")";
        }
        if (text.Len() > 0)
            text += "-";
        text += black;
    }
    const SString event = header.tournament.GetDisplayNameWithYear();
    if (event.Len() > 0) {
        if (text.Len() > 0)
            text += "/";
        text += event;
        // Round numbers appear only behind an event: round 3 with sub-round 1 gives " (3.1)", and
        // a sub-round alone goes in square brackets.
        const int round = header.GetRound();
        const int subRound = header.GetSubRound();
        if (round != 0) {
            text += " (";
            text += round;
            if (subRound != 0) {
                text += ".";
                text += subRound;
            }
            text += ")";
        } else if (subRound != 0) {
            text += " [";
            text += subRound;
            text += "]";
        }
    }
    static const char* const results[3] = {"0-1", "1/2", "1-0"};
    const int result = header.GetResult();
    // The result value is the index into the table; kNoResult is 3 and so adds nothing.
    if (result >= 0 && result < 3) {
        text += "/";
        text += results[result];
    }
    return text;
}

std::unique_ptr<AnnoObject> EmbeddedGame::Clone() const {
    // Goes through the copy constructor, so the clone owns its own game.
    return std::make_unique<EmbeddedGame>(*this);
}

std::vector<std::uint8_t> EmbeddedGame::ToPayload() const {
    std::vector<std::uint8_t> out;
    Encode(out);
    return out;
}
