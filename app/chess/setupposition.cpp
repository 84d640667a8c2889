#include "app/chess/setupposition.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/chess/position.h"
#include "app/core/data/databuffer.h"
#include "app/core/data/packedboard.h"

namespace {

// The fields of a FEN text as SString::GetToken cuts them: single blanks separate fields.
std::string FenField(const SString& text, unsigned index) {
    const SString field = text.GetToken(index, ' ');
    return std::string(field.GetStr(), field.Len());
}

bool IsDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal value of a text of digits, held at `limit` when larger.
unsigned DecimalValue(const std::string& text, unsigned limit) {
    unsigned value = 0;
    for (char c : text) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > limit)
            return limit;
    }
    return value;
}

// The piece code of a letter in the caller's table (indexes 1 to 14), or 0.
int CodeOfLetter(const char* pieceLetters, char letter) {
    for (int code = 1; code <= 14; ++code) {
        if (pieceLetters[code] == letter)
            return code;
    }
    return 0;
}

// What the placement field gives: the board and the last king square of each colour.
struct Placement {
    std::uint8_t board[64] = {};
    int whiteKing = -1;
    int blackKing = -1;
};

// Reads the placement field leniently: unknown characters are skipped, squares beyond file h
// are dropped until the next "/", and reading ends after rank 1.
Placement ReadPlacement(std::string field, const char* pieceLetters) {
    for (std::size_t at = field.find("//"); at != std::string::npos; at = field.find("//"))
        field.replace(at, 2, "/8/");
    Placement placement;
    int file = 0;
    int rank = 7;
    for (char c : field) {
        if (c == '/') {
            if (file == 0)
                continue;
            if (rank == 0)
                break;
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else if (const int code = CodeOfLetter(pieceLetters, c)) {
            if (file > 7)
                continue;
            const int square = MakeSquare(file, rank);
            placement.board[square] = static_cast<std::uint8_t>(code);
            if (code == Piece::kKing)
                placement.whiteKing = square;
            if (code == Piece::kKing + Piece::kBlack)
                placement.blackKing = square;
            ++file;
        }
    }
    return placement;
}

// What the castling field grants: the rights and, for each right, the rook's start square
// (index: 0 white long, 1 white short, 2 black long, 3 black short).
struct CastlingField {
    std::uint8_t rights = 0;
    int rooks[4] = {0, 56, 7, 63};
    bool chess960 = false; // a right that only Chess960 castling can use
};

// The index of a castling right in CastlingField::rooks.
int RightIndex(std::uint8_t right) {
    switch (right) {
    case Castling::kWhiteLong:
        return 0;
    case Castling::kWhiteShort:
        return 1;
    case Castling::kBlackLong:
        return 2;
    default:
        return 3;
    }
}

// The outermost rook of the colour on the king's wing (the X-FEN reading of K, Q, k and q),
// or -1 when the king is not on its back rank or there is no such rook.
int OutermostRook(const Placement& placement, bool black, bool shortWing) {
    const int king = black ? placement.blackKing : placement.whiteKing;
    const int rank = black ? 7 : 0;
    if (king < 0 || RankOfSquare(king) != rank)
        return -1;
    const int rook = Piece::kRook + (black ? Piece::kBlack : 0);
    const int step = shortWing ? -1 : 1;
    for (int file = shortWing ? 7 : 0; file != FileOfSquare(king); file += step) {
        if (placement.board[MakeSquare(file, rank)] == rook)
            return MakeSquare(file, rank);
    }
    return -1;
}

// Grants one right with its rook; `standard` when king and rook stand on the classical squares.
void Grant(CastlingField& field, std::uint8_t right, int rook, bool standard) {
    field.rights |= right;
    field.rooks[RightIndex(right)] = rook;
    if (!standard)
        field.chess960 = true;
}

// An X-FEN letter K, Q, k or q: the classical right when king and rook stand on their
// classical squares, else the Chess960 right of the outermost rook on that wing.
void ReadWingLetter(CastlingField& field, const Placement& placement, bool black, bool shortWing) {
    const int rook = OutermostRook(placement, black, shortWing);
    if (rook < 0)
        return;
    const int king = black ? placement.blackKing : placement.whiteKing;
    const int classicalRook = MakeSquare(shortWing ? 7 : 0, black ? 7 : 0);
    const bool standard = king == MakeSquare(4, black ? 7 : 0) && rook == classicalRook;
    const std::uint8_t right = black ? (shortWing ? Castling::kBlackShort : Castling::kBlackLong)
                                     : (shortWing ? Castling::kWhiteShort : Castling::kWhiteLong);
    Grant(field, right, rook, standard);
}

// A Shredder-FEN file letter (A-H white, a-h black): the right of the rook on that file of
// the colour's back rank, on the wing of the king it stands on.
void ReadFileLetter(CastlingField& field, const Placement& placement, char c) {
    const bool black = c >= 'a' && c <= 'h';
    const int king = black ? placement.blackKing : placement.whiteKing;
    const int rank = black ? 7 : 0;
    if (king < 0 || RankOfSquare(king) != rank)
        return;
    const int file = c - (black ? 'a' : 'A');
    const int rook = MakeSquare(file, rank);
    if (placement.board[rook] != Piece::kRook + (black ? Piece::kBlack : 0) ||
        file == FileOfSquare(king))
        return;
    const bool shortWing = file > FileOfSquare(king);
    const std::uint8_t right = black ? (shortWing ? Castling::kBlackShort : Castling::kBlackLong)
                                     : (shortWing ? Castling::kWhiteShort : Castling::kWhiteLong);
    Grant(field, right, rook, false);
}

// The castling rights the castling field grants on the board. K, Q, k and q are read as in
// X-FEN, file letters as in Shredder-FEN; any right that classical castling cannot use makes
// the position a Chess960 one.
CastlingField ReadCastling(const std::string& text, const Placement& placement) {
    CastlingField field;
    if (text.empty()) {
        field.rights = Castling::kAll;
        return field;
    }
    for (char c : text) {
        if (c == 'K' || c == 'Q' || c == 'k' || c == 'q')
            ReadWingLetter(field, placement, c == 'k' || c == 'q', c == 'K' || c == 'k');
        else if ((c >= 'A' && c <= 'H') || (c >= 'a' && c <= 'h'))
            ReadFileLetter(field, placement, c);
    }
    return field;
}

// Gives a Chess960 position the rights of its castling field: the kings' squares and the
// named rooks become the start squares; a right whose pieces are not there is dropped.
void ApplyChess960Castling(ChessPosition& position, const CastlingField& field,
                           const Placement& placement) {
    if (field.rights & (Castling::kWhiteLong | Castling::kWhiteShort))
        position.SetWhiteKingStart(static_cast<std::uint8_t>(placement.whiteKing));
    if (field.rights & (Castling::kBlackLong | Castling::kBlackShort))
        position.SetBlackKingStart(static_cast<std::uint8_t>(placement.blackKing));
    if (field.rights & Castling::kWhiteLong)
        position.SetWhiteLongRookStart(static_cast<std::uint8_t>(field.rooks[0]));
    if (field.rights & Castling::kWhiteShort)
        position.SetWhiteShortRookStart(static_cast<std::uint8_t>(field.rooks[1]));
    if (field.rights & Castling::kBlackLong)
        position.SetBlackLongRookStart(static_cast<std::uint8_t>(field.rooks[2]));
    if (field.rights & Castling::kBlackShort)
        position.SetBlackShortRookStart(static_cast<std::uint8_t>(field.rooks[3]));
    position.castlingRights = field.rights;
    position.DropImpossibleCastling();
}

// The en-passant file (1-8) of the field when the side that just moved has a pawn there on
// its fourth rank, else 0.
std::uint8_t ReadEnPassant(const std::string& field, const Placement& placement, bool blackToMove) {
    if (field.empty() || field[0] < 'a' || field[0] > 'h')
        return 0;
    const int file = field[0] - 'a';
    const int pawnSquare = MakeSquare(file, blackToMove ? 3 : 4);
    const int pawn = blackToMove ? Piece::kPawn : Piece::kPawn + Piece::kBlack;
    return placement.board[pawnSquare] == pawn ? static_cast<std::uint8_t>(file + 1) : 0;
}

ChessPosition* AsChess(Position* position) {
    return dynamic_cast<ChessPosition*>(position);
}

// --- the strict FEN test -------------------------------------------------------------------

// Splits at runs of blanks.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string current;
    for (char c : text) {
        if (c == ' ') {
            if (!current.empty())
                fields.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        fields.push_back(current);
    return fields;
}

bool Fail(SString& error, const std::string& message) {
    error = SString(message.c_str());
    return false;
}

std::string RankName(int rank) {
    return "rank " + std::to_string(rank + 1);
}

// Checks the placement field strictly: eight ranks of eight squares of known letters, one
// king of each colour, no pawn on the first or last rank.
bool CheckPlacement(const std::string& field, const char* pieceLetters, SString& error) {
    int rank = 7;
    int file = 0;
    int kings[2] = {};
    for (char c : field) {
        if (c == '/') {
            if (file != 8)
                return Fail(error,
                            RankName(rank) + " has " + std::to_string(file) + " squares, not 8");
            if (--rank < 0)
                return Fail(error, "more than 8 ranks in the piece placement");
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else if (const int code = CodeOfLetter(pieceLetters, c)) {
            if (file < 8 && Piece::KindOf(code) == Piece::kPawn && (rank == 0 || rank == 7))
                return Fail(error, std::string("pawn on ") + RankName(rank));
            if (Piece::KindOf(code) == Piece::kKing)
                ++kings[Piece::ColourOf(code)];
            ++file;
        } else {
            return Fail(error, std::string("unknown character '") + c + "' in the piece placement");
        }
        if (file > 8)
            return Fail(error, RankName(rank) + " has more than 8 squares");
    }
    if (rank != 0)
        return Fail(error, "the piece placement has " + std::to_string(8 - rank) + " ranks, not 8");
    if (file != 8)
        return Fail(error, RankName(0) + " has " + std::to_string(file) + " squares, not 8");
    const char* colours[2] = {"white", "black"};
    for (int colour = 0; colour < 2; ++colour) {
        if (kings[colour] == 0)
            return Fail(error, std::string("the ") + colours[colour] + " king is missing");
        if (kings[colour] > 1)
            return Fail(error, std::string("more than one ") + colours[colour] + " king");
    }
    return true;
}

// Checks that every castling letter names a right the board supports.
bool CheckCastlingField(const std::string& field, const Placement& placement, SString& error) {
    if (field == "-")
        return true;
    std::string seen;
    for (char c : field) {
        if (seen.find(c) != std::string::npos)
            return Fail(error, std::string("castling right '") + c + "' given twice");
        seen += c;
        const bool known = c == 'K' || c == 'Q' || c == 'k' || c == 'q' || (c >= 'A' && c <= 'H') ||
                           (c >= 'a' && c <= 'h');
        if (!known)
            return Fail(error, std::string("unknown character '") + c + "' in the castling rights");
        if (ReadCastling(std::string(1, c), placement).rights == 0)
            return Fail(error, std::string("castling right '") + c +
                                   "' is impossible: king or rook not on its square");
    }
    return true;
}

// Checks the en-passant field: a square on the sixth rank (white to move) or third rank
// (black to move) behind a pawn that has just made a double step.
bool CheckEnPassantField(const std::string& field, const Placement& placement, bool blackToMove,
                         SString& error) {
    if (field == "-")
        return true;
    const int targetRank = blackToMove ? 2 : 5;
    if (field.size() != 2 || field[0] < 'a' || field[0] > 'h' || field[1] != '1' + targetRank)
        return Fail(error, "bad en-passant square '" + field + "'");
    const int file = field[0] - 'a';
    const int target = MakeSquare(file, targetRank);
    const int origin = MakeSquare(file, blackToMove ? 1 : 6);
    if (ReadEnPassant(field, placement, blackToMove) == 0 || placement.board[target] != 0 ||
        placement.board[origin] != 0)
        return Fail(error, "bad en-passant square '" + field +
                               "': no pawn has just made a double step there");
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------

SetupPosition::SetupPosition() : position(CreatePosition(Variant::kClassical)) {}

SetupPosition::SetupPosition(const SString& fen, const char* pieceLetters) : isStandardStart(0) {
    SString text(fen);
    text.EraseLeadingChars(' ');
    const Placement placement = ReadPlacement(FenField(text, 0), pieceLetters);
    const std::string sideField = FenField(text, 1);
    const bool blackToMove = !sideField.empty() && (sideField[0] == 'b' || sideField[0] == 'B');
    const CastlingField castling = ReadCastling(FenField(text, 2), placement);
    const std::uint8_t enPassant = ReadEnPassant(FenField(text, 3), placement, blackToMove);
    unsigned moveNumber = 0;
    const std::string halfMoves = FenField(text, 4);
    const std::string moves = FenField(text, 5);
    if (!halfMoves.empty() && IsDigits(halfMoves) && !moves.empty() && IsDigits(moves)) {
        moveNumber = DecimalValue(moves, 0xFFFF);
        halfMoveClock = static_cast<std::uint16_t>(DecimalValue(halfMoves, 0xFFFF));
    }

    position = CreatePosition(castling.chess960 ? Variant::kChess960 : Variant::kClassical);
    ChessPosition* chess = AsChess(position);
    chess->SetUp(placement.board, blackToMove ? 1 : 0, castling.rights, enPassant);
    if (castling.chess960)
        ApplyChess960Castling(*chess, castling, placement);
    position->plyCount = 0;
    startMoveNumber = static_cast<std::uint16_t>(moveNumber == 0 ? 1 : moveNumber);
}

SetupPosition::SetupPosition(const std::uint8_t* record, int length, int variant)
    : position(CreatePosition(variant)), isStandardStart(0) {
    FromRecord(record, length);
}

void SetupPosition::Set(const ChessPosition& chess, unsigned moveNumber) {
    position = chess.CloneChess();
    position->plyCount = 0;
    boardCoding = 1;
    startMoveNumber = static_cast<std::uint16_t>(moveNumber);
    halfMoveClock = 0;
    isStandardStart = 0;
}

void SetupPosition::Free() {
    delete position;
    position = nullptr;
}

void SetupPosition::Assign(const Position& source) {
    AssignPosition(position, source);
    position->plyCount = 0;
    startMoveNumber = 1;
    halfMoveClock = 0;
    isStandardStart = 0;
}

void SetupPosition::SetStandard(int variant) {
    if (position != nullptr && position->GetVariant() == variant) {
        if (isStandardStart != 1)
            position->SetStartPosition();
    } else {
        delete position;
        position = CreatePosition(variant);
    }
    isStandardStart = 1;
    startMoveNumber = 1;
    halfMoveClock = 0;
}

void SetupPosition::Write(DataBuffer& buffer) const {
    if (const ChessPosition* chess = AsChess(position))
        chess->Write(buffer);
    buffer.WriteShort(static_cast<std::int16_t>(boardCoding));
    buffer.WriteShort(static_cast<std::int16_t>(startMoveNumber));
    buffer.WriteByte(isStandardStart);
}

bool SetupPosition::Read(DataBuffer& buffer, int variant) {
    delete position;
    position = CreatePosition(variant);
    ChessPosition* chess = AsChess(position);
    if (chess == nullptr || !chess->Read(buffer))
        return false;
    boardCoding = static_cast<std::uint16_t>(buffer.ReadShort());
    startMoveNumber = static_cast<std::uint16_t>(buffer.ReadShort());
    isStandardStart = static_cast<std::uint8_t>(buffer.ReadChar());
    halfMoveClock = 0;
    return true;
}

int SetupPosition::RecordBoardCoding() const {
    if (boardCoding == 2)
        return 2;
    const ChessPosition* chess = AsChess(position);
    if (chess != nullptr && CountPackedPieces(chess->board.squares) > kBitBoardMaxPieces)
        return 2;
    return boardCoding;
}

int SetupPosition::RecordSize() const {
    int size = kMinRecordSize;
    if (RecordBoardCoding() == 2)
        size += 8;
    if (position != nullptr && position->GetVariant() == Variant::kChess960)
        size += 8;
    return size;
}

// Setup record, byte fields one after the other:
//   0      board coding (2 = nibble form, else bit form)
//   1      bits 0-3 en-passant file, bit 4 black to move, bits 5-7 bits 8-10 of the move number
//   2      castling rights
//   3      start move number, bits 0-7
//   4      the board: 32 bytes nibble form or 24 bytes bit form
//   28/36  Chess960 only: king, king, short rook, long rook, short rook, long rook start
//          squares (white, black, white, white, black, black), start number (16-bit big-endian)
int SetupPosition::ToRecord(std::uint8_t* bytes) const {
    const ChessPosition* chess = AsChess(position);
    if (chess == nullptr)
        return 0;
    const int coding = RecordBoardCoding();
    const unsigned moveNumber = std::min<unsigned>(startMoveNumber, kMaxRecordMoveNumber);
    bytes[0] = static_cast<std::uint8_t>(coding);
    bytes[1] = static_cast<std::uint8_t>((chess->enPassantFile & 15) |
                                         ((chess->sideToMove & 1) << 4) | ((moveNumber >> 8) << 5));
    bytes[2] = chess->castlingRights;
    bytes[3] = static_cast<std::uint8_t>(moveNumber & 0xFF);
    int size = 4;
    if (coding == 2) {
        PackNibbles(chess->board.squares, bytes + size);
        size += kNibbleBoardSize;
    } else {
        CompressBoard(chess->board.squares, bytes + size);
        size += kBitBoardSize;
    }
    if (chess->GetVariant() == Variant::kChess960) {
        chess->GetWhiteKingStart(bytes[size]);
        chess->GetBlackKingStart(bytes[size + 1]);
        chess->GetWhiteShortRookStart(bytes[size + 2]);
        chess->GetWhiteLongRookStart(bytes[size + 3]);
        chess->GetBlackShortRookStart(bytes[size + 4]);
        chess->GetBlackLongRookStart(bytes[size + 5]);
        const auto number = static_cast<std::uint16_t>(chess->GetChess960Number());
        bytes[size + 6] = static_cast<std::uint8_t>(number >> 8);
        bytes[size + 7] = static_cast<std::uint8_t>(number & 0xFF);
        size += 8;
    }
    return size;
}

int SetupPosition::FromRecord(const std::uint8_t* bytes, int length) {
    ChessPosition* chess = AsChess(position);
    if (chess == nullptr || bytes == nullptr || length < kMinRecordSize)
        return 0;
    const int coding = bytes[0];
    const bool chess960 = chess->GetVariant() == Variant::kChess960;
    const int size = kMinRecordSize + (coding == 2 ? 8 : 0) + (chess960 ? 8 : 0);
    if (length < size)
        return 0;
    std::uint8_t squares[64];
    if (coding == 2) {
        UnpackNibbles(bytes + 4, squares);
    } else if (!DecompressBoard(bytes + 4, squares)) {
        return 0;
    }
    boardCoding = static_cast<std::uint16_t>(coding);
    startMoveNumber = static_cast<std::uint16_t>(bytes[3] | ((bytes[1] >> 5) << 8));
    halfMoveClock = 0;
    isStandardStart = 0;
    chess->plyCount = 0;
    std::copy(squares, squares + 64, chess->board.squares);
    chess->board.hint = 0;
    chess->sideToMove = (bytes[1] >> 4) & 1;
    chess->enPassantFile = bytes[1] & 15;
    chess->castlingRights = bytes[2] & 15;
    chess->ValidateEnPassant();
    chess->FindKings();
    if (chess960) {
        const std::uint8_t* extra = bytes + size - 8;
        chess->SetWhiteKingStart(extra[0]);
        chess->SetBlackKingStart(extra[1]);
        chess->SetWhiteShortRookStart(extra[2]);
        chess->SetWhiteLongRookStart(extra[3]);
        chess->SetBlackShortRookStart(extra[4]);
        chess->SetBlackLongRookStart(extra[5]);
        chess->SetChess960Number(static_cast<std::int16_t>((extra[6] << 8) | extra[7]));
    }
    chess->DropImpossibleCastling();
    return size;
}

SString SetupPosition::ToFen(const char* pieceLetters) const {
    const ChessPosition* chess = AsChess(position);
    if (chess == nullptr)
        return SString();
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const int code = chess->board[MakeSquare(file, rank)] & 15;
            if (code == 0) {
                ++empty;
                continue;
            }
            if (empty)
                fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += pieceLetters[code];
        }
        if (empty)
            fen += static_cast<char>('0' + empty);
        if (rank > 0)
            fen += '/';
    }
    fen += chess->sideToMove == 1 ? " b " : " w ";
    const std::uint8_t rights = chess->castlingRights;
    if ((rights & Castling::kAll) == 0) {
        fen += "- ";
    } else {
        if (chess->GetVariant() == Variant::kChess960) {
            std::uint8_t square;
            if (rights & Castling::kWhiteShort)
                fen += static_cast<char>('A' + FileOfSquare(chess->GetWhiteShortRookStart(square)));
            if (rights & Castling::kWhiteLong)
                fen += static_cast<char>('A' + FileOfSquare(chess->GetWhiteLongRookStart(square)));
            if (rights & Castling::kBlackShort)
                fen += static_cast<char>('a' + FileOfSquare(chess->GetBlackShortRookStart(square)));
            if (rights & Castling::kBlackLong)
                fen += static_cast<char>('a' + FileOfSquare(chess->GetBlackLongRookStart(square)));
        } else {
            if (rights & Castling::kWhiteShort)
                fen += 'K';
            if (rights & Castling::kWhiteLong)
                fen += 'Q';
            if (rights & Castling::kBlackShort)
                fen += 'k';
            if (rights & Castling::kBlackLong)
                fen += 'q';
        }
        fen += ' ';
    }
    if (chess->enPassantFile >= 1 && chess->enPassantFile <= 8) {
        fen += static_cast<char>('a' + chess->enPassantFile - 1);
        fen += chess->sideToMove == 1 ? "3 " : "6 ";
    } else {
        fen += "- ";
    }
    fen += std::to_string(halfMoveClock) + " " + std::to_string(startMoveNumber);
    return SString(fen.c_str());
}

bool SetupPosition::CheckFen(const SString& fen, const char* pieceLetters, SString& error) {
    const std::string text(fen.GetStr(), fen.Len());
    if (text.size() > kMaxFenLength)
        return Fail(error, "FEN text too long (" + std::to_string(text.size()) +
                               " characters, at most " + std::to_string(kMaxFenLength) + ")");
    const std::vector<std::string> fields = SplitFields(text);
    if (fields.empty())
        return Fail(error, "empty FEN text");
    if (fields.size() > 6)
        return Fail(error, "FEN text has more than 6 fields");
    if (!CheckPlacement(fields[0], pieceLetters, error))
        return false;
    const Placement placement = ReadPlacement(fields[0], pieceLetters);
    const std::string side = fields.size() > 1 ? fields[1] : "w";
    if (side != "w" && side != "b")
        return Fail(error, "side to move must be 'w' or 'b', not '" + side + "'");
    if (fields.size() > 2 && !CheckCastlingField(fields[2], placement, error))
        return false;
    if (fields.size() > 3 && !CheckEnPassantField(fields[3], placement, side == "b", error))
        return false;
    for (std::size_t index = 4; index < fields.size(); ++index) {
        if (!IsDigits(fields[index]) || fields[index].size() > 5 ||
            DecimalValue(fields[index], 0xFFFFF) > 0xFFFF)
            return Fail(error, "bad move counter '" + fields[index] + "'");
    }
    SetupPosition setup(fen, pieceLetters);
    const bool valid =
        setup.position->IsValidSetup() && setup.position->IsBlackToMove() == (side == "b");
    setup.Free();
    if (!valid)
        return Fail(error, "the position cannot arise in a game (too much material, or the side "
                           "not to move is in check)");
    return true;
}
