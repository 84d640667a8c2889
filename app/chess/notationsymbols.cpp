#include "app/chess/notationsymbols.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/chess/attacktests.h"
#include "app/chess/bitboard.h"
#include "app/chess/board.h"
#include "app/chess/linefilters.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "platform/system/programtext.h"

namespace {

// The squares a king on each square steps to.
constexpr std::array<Bitboard, 64> kSymbolKingSteps = [] {
    std::array<Bitboard, 64> steps{};
    for (int square = 0; square < 64; ++square) {
        for (int df = -1; df <= 1; ++df) {
            for (int dr = -1; dr <= 1; ++dr) {
                const int file = square / 8 + df;
                const int rank = square % 8 + dr;
                if ((df != 0 || dr != 0) && file >= 0 && file < 8 && rank >= 0 && rank < 8)
                    steps[static_cast<std::size_t>(square)] |= Bitboard{1} << (file * 8 + rank);
            }
        }
    }
    return steps;
}();

// True when the king of the side to move has a legal step: most kings in check do, which
// settles the mate test without generating every move. A step is legal when its square holds
// no piece of the king's side and is not attacked once the king has left its own square; only
// the squares an attacker could come from are looked at. False, leaving the answer to the
// full test, when the king is not on the square the position keeps for it.
bool KingHasLegalStep(const ChessPosition& chess) {
    const int king = chess.sideToMove == 0 ? chess.whiteKingSquare : chess.blackKingSquare;
    const int side = chess.sideToMove == 0 ? 0 : Piece::kBlack;
    if ((chess.sideToMove != 0 && chess.sideToMove != 1) || king < 0 || king > 63 ||
        chess.board[king] != side + Piece::kKing)
        return false;
    const BoardSquareSets sets = SquareSetsOf(chess.board.squares);
    const Bitboard occupied = sets.occupied;
    const Bitboard own = occupied & (side == 0 ? ~sets.bits[3] : sets.bits[3]);
    const int theirKing = (side ^ Piece::kBlack) + Piece::kKing;
    for (Bitboard steps = kSymbolKingSteps[static_cast<std::size_t>(king)] & ~own; steps != 0;
         steps &= steps - 1) {
        const int square = std::countr_zero(steps);
        if (chess.board[square] != theirKing &&
            !IsSquareAttackedAfterOwnMove(chess.board, occupied, square, side == 0, king, square))
            return true;
    }
    return false;
}

constexpr int kSymbolKing = 1;
constexpr int kSymbolPawn = 6;
constexpr int kStyleMask = 3;
constexpr int kLongForm = 4;
// Longest text FormatMoveAt produces.
constexpr int kFormatRoom = 21;
// Room for the longest move number text: eleven characters of a number, its suffix, the
// longest ellipsis and the terminating zero.
constexpr int kMoveNumberRoom = 20;

// True when another piece of the mover's code stands where its kind's steps could reach the
// target, blockers and pins left aside: only then can another legal move to the target exist.
// For the movement of classical chess; a king or another kind answers true.
bool NotationTwinMayReach(const std::uint8_t* squares, const MoveNode& node) {
    const int kind = node.piece & 7;
    const int targetFile = node.to / 8;
    const int targetRank = node.to % 8;
    for (int square = 0; square < 64; ++square) {
        if (square == node.from || squares[square] != node.piece)
            continue;
        const int files = std::abs(square / 8 - targetFile);
        const int ranks = std::abs(square % 8 - targetRank);
        const bool diagonal = files == ranks;
        const bool straight = files == 0 || ranks == 0;
        switch (kind) {
        case Piece::kKnight:
            if (files * ranks == 2)
                return true;
            break;
        case Piece::kBishop:
            if (diagonal)
                return true;
            break;
        case Piece::kRook:
            if (straight)
                return true;
            break;
        case Piece::kQueen:
            if (diagonal || straight)
                return true;
            break;
        default:
            return true;
        }
    }
    return false;
}

// False when no other legal move can reach the node's target from a square holding the same
// piece: the moves need not be generated then. Variants other than classical chess and
// Chess960 always answer true.
bool NotationMayShareTarget(const Position& before, int variant, const MoveNode& node) {
    if (variant != Variant::kClassical && variant != Variant::kChess960)
        return true;
    return NotationTwinMayReach(before.GetBoard().squares, node);
}

// True when the pseudo-legal moves of a piece of this kind are its geometric reach on the
// board: knights, bishops, rooks and queens of the classical rules and Chess960.
bool NotationReachIsGeometric(const Position& before, int variant, int kind) {
    return (kind == Piece::kKnight || kind == Piece::kBishop || kind == Piece::kRook ||
            kind == Piece::kQueen) &&
           (variant == Variant::kClassical || variant == Variant::kChess960) &&
           before.AsChessPosition() != nullptr;
}

std::string Letters(const LocalizedNotation& table, int kind) {
    return std::string(table.Get(kind).GetStr());
}

// The text of a piece kind in the letters, without a copy.
std::string_view LetterText(const LocalizedNotation& table, int kind) {
    const SString& text = table.Get(kind);
    return {text.GetStr(), text.Len()};
}

std::string SquareText(int square) {
    return {static_cast<char>('a' + square / 8), static_cast<char>('1' + square % 8)};
}

// Copies text into a buffer of size bytes, always NUL-terminated when size > 0.
void CopyOut(std::string_view text, char* buffer, int size) {
    if (size <= 0)
        return;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

// Appends text to the NUL-terminated content of a buffer of size bytes.
void AppendOut(const std::string& text, char* buffer, int size) {
    if (size <= 0)
        return;
    const int used = static_cast<int>(strnlen(buffer, static_cast<std::size_t>(size - 1)));
    CopyOut(text, buffer + used, size - used);
}

void AddSign(std::string& out, char sign) {
    if (sign != 0)
        out += sign;
}

} // namespace

// A caller's buffer of size bytes that a move text is written into piece by piece, kept
// NUL-terminated after every piece (when size > 0); what does not fit is cut off.
class MoveTextBuffer {
public:
    MoveTextBuffer(char* buffer, int size)
        : begin(buffer), at(buffer), end(size > 0 ? buffer + size - 1 : buffer) {
        if (size > 0)
            *at = 0;
    }
    // The same buffer, written on behind the text of the given length it holds.
    MoveTextBuffer(char* buffer, int length, int size)
        : begin(buffer), at(buffer), end(size > 0 ? buffer + size - 1 : buffer) {
        at = std::min(buffer + std::max(length, 0), end);
    }

    // The length of the text.
    int Length() const { return static_cast<int>(at - begin); }

    void Add(char c) {
        if (at < end) {
            *at++ = c;
            *at = 0;
        }
    }
    // Adds the sign unless it is 0 (a sign switched off).
    void AddSign(char sign) {
        if (sign != 0)
            Add(sign);
    }
    // The pieces are a few characters long: copied one by one, they cost less than a call.
    void Add(std::string_view text) {
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(end - at));
        for (std::size_t i = 0; i < n; ++i)
            at[i] = text[i];
        at += n;
        if (n != 0)
            *at = 0;
    }

private:
    char* begin;
    char* at;
    char* end;
};

namespace {

// Texts of the symbol codes of a node: move assessments, position assessments, prefixes.
std::string SymbolText(int code) {
    switch (code) {
    case 1:
        return "!";
    case 2:
        return "?";
    case 3:
        return "!!";
    case 4:
        return "??";
    case 5:
        return "!?";
    case 6:
        return "?!";
    case 10:
    case 11:
        return "=";
    case 14:
        return "\xB2";
    case 15:
        return "\xB3";
    case 16:
        return "\xB1";
    case 17:
        return "\xB5";
    case 18:
        return "+-";
    case 19:
        return "-+";
    default:
        return "";
    }
}

// One designation of a square in English descriptive notation.
struct Designation {
    std::string file;
    std::string rank;
    bool Empty() const { return file.empty() && rank.empty(); }
};

bool HasFilePart(int code) {
    return code == 1 || code == 3 || code == 4;
}
bool HasRankPart(int code) {
    return code >= 2 && code <= 4;
}

// The piece kinds that name the files: a-h as rook, knight, bishop, queen, king, bishop,
// knight, rook; the full form adds the wing (queen's side a-c, king's side f-h).
constexpr int kFilePiece[8] = {5, 3, 4, 2, 1, 4, 3, 5};

Designation Designate(int square, int code, bool black) {
    Designation d;
    const int file = square / 8;
    const int rank = square % 8;
    const LocalizedNotation& letters = GetNotationLetters();
    if (HasFilePart(code)) {
        if (code == 4 && file < 3)
            d.file = Letters(letters, 2);
        if (code == 4 && file > 4)
            d.file = Letters(letters, kSymbolKing);
        d.file += Letters(letters, kFilePiece[file]);
    }
    if (HasRankPart(code))
        d.rank = std::string(1, static_cast<char>(black ? '8' - rank : '1' + rank));
    return d;
}

bool FileFits(int file, int candidate, int code) {
    if (!HasFilePart(code))
        return true;
    if (candidate == file)
        return true;
    return code != 4 && file != 3 && file != 4 && candidate == 7 - file;
}

bool SquareFits(int square, int candidate, int code) {
    return FileFits(square / 8, candidate / 8, code) &&
           (!HasRankPart(code) || square % 8 == candidate % 8);
}

// A piece written with the designation of its square: "KP" for a pawn named by its file
// alone, otherwise the letters, then the qualifier and the designation when there is one.
std::string PieceWithDesignation(int kind, const Designation& d, char qualifier) {
    const std::string letters = Letters(GetNotationLetters(), kind);
    if (kind == kSymbolPawn && !d.file.empty() && d.rank.empty())
        return d.file + letters;
    if (d.Empty())
        return letters;
    std::string text = letters;
    AddSign(text, qualifier);
    return text + d.file + d.rank;
}

constexpr int kQuietOrigin[10] = {0, 0, 2, 1, 3, 2, 1, 3, 4, 4};
constexpr int kQuietTarget[10] = {3, 4, 3, 3, 3, 4, 4, 4, 3, 4};
constexpr int kCaptureOrigin[10] = {0, 0, 1, 2, 0, 3, 0, 4, 0, 4};
constexpr int kCaptureTarget[10] = {0, 1, 0, 0, 2, 0, 3, 0, 4, 4};
constexpr int kLastLevel = 9;

bool IsCaptureNode(const MoveNode& node) {
    return (node.special & (MoveFlag::kCapture | MoveFlag::kEnPassant)) != 0;
}

// True when the letters and settings are the standard export form already, as an enclosing
// StandardNotationScope leaves them: a scope inside it has nothing to change.
bool IsStandardNotationInForce() {
    const LocalizedNotation& letters = GetNotationLetters();
    const NotationSettings& settings = GetNotationSettings();
    const NotationSettings standard;
    if (letters.language != 0 || settings.style != standard.style ||
        settings.captureSign != standard.captureSign ||
        settings.moveNumberSuffix != standard.moveNumberSuffix ||
        settings.checkSign != standard.checkSign)
        return false;
    constexpr const char* kEnglishLetters = "KQNBRP";
    for (int kind = 1; kind <= 6; ++kind) {
        const char* text = letters.Get(kind).GetStr();
        if (text[0] != kEnglishLetters[kind - 1] || text[1] != 0)
            return false;
    }
    return true;
}

} // namespace

SString ToLongText(const Move& move) {
    if (move.completed == 0)
        return SString((SquareText(move.from) + "-" + SquareText(move.to)).c_str());
    std::string text;
    if (move.special & (MoveFlag::kWhiteShort | MoveFlag::kBlackShort)) {
        text = "0-0";
    } else if (move.special & (MoveFlag::kWhiteLong | MoveFlag::kBlackLong)) {
        text = "0-0-0";
    } else {
        const LocalizedNotation& letters = GetInterfaceLetters();
        if ((move.piece & 7) != kSymbolPawn)
            text = Letters(letters, move.piece);
        text += SquareText(move.from) + (move.captured != 0 ? "x" : "-") + SquareText(move.to);
        if (move.special & MoveFlag::kPromotion)
            text += Letters(letters, move.promotion);
    }
    if (move.marker & 1)
        text += '*';
    return SString(text.c_str());
}

// --- NotationSymbols ---

NotationSymbols::NotationSymbols(const SetupPosition* setup) {
    if (setup != nullptr)
        SetStart(*setup);
}

NotationSymbols::~NotationSymbols() {
    delete moveList;
    delete workPosition;
}

void NotationSymbols::SetStart(const SetupPosition& setup) {
    if (setup.isStandardStart != 0 || setup.position == nullptr) {
        blackBegins = 0;
        startMoveNumber = 1;
        return;
    }
    blackBegins = setup.position->IsBlackToMove() ? 1 : 0;
    startMoveNumber = setup.startMoveNumber == 0 ? 1 : setup.startMoveNumber;
}

Position& NotationSymbols::Before(const Position& after, const MoveNode& node) {
    AssignPosition(workPosition, after);
    workPosition->UndoMove(node);
    return *workPosition;
}

void NotationSymbols::FormatMove(const Position& position, const MoveNode& node, char* buffer,
                                 int size) {
    MoveTextBuffer out(buffer, size);
    if (WriteMoveFrom(position, node, true, out))
        WriteCheckSign(position, out);
}

int NotationSymbols::FormatMoveBefore(const Position& before, const MoveNode& node, char* buffer,
                                      int size, bool& signFollows) {
    MoveTextBuffer out(buffer, size);
    signFollows = WriteMoveFrom(before, node, false, out);
    return out.Length();
}

int NotationSymbols::AppendCheckSign(const Position& after, char* buffer, int length, int size) {
    MoveTextBuffer out(buffer, length, size);
    WriteCheckSign(after, out);
    return out.Length();
}

int NotationSymbols::AppendCheckSignAfterMove(const Position& after, const MoveNode& node,
                                              char* buffer, int length, int size) {
    const MoveNode::CheckState known = node.GetCheckState();
    if (known == MoveNode::CheckState::kNoCheck)
        return length;
    const auto* chess = after.AsChessPosition();
    const bool lineOnly = chess != nullptr && after.GetVariant() == Variant::kClassical &&
                          node.from != node.to &&
                          (node.special & (MoveFlag::kCastlingMask | MoveFlag::kEnPassant)) == 0;
    if (known == MoveNode::CheckState::kUnknown && !lineOnly)
        return AppendCheckSign(after, buffer, length, size);
    MoveTextBuffer out(buffer, length, size);
    const NotationSettings& settings = GetNotationSettings();
    if (chess == nullptr || (mateSign == 0 && settings.checkSign == 0))
        return out.Length();
    if (known == MoveNode::CheckState::kUnknown) {
        const int king = chess->sideToMove == 0 ? chess->whiteKingSquare : chess->blackKingSquare;
        if (!IsCheckByMove(chess->board, king, node.from, node.to))
            return out.Length();
    }
    // The mate test reuses the formatter's move list instead of making one per check, and
    // needs it only when the king has no step.
    bool mate = false;
    if (!KingHasLegalStep(*chess)) {
        MoveList* list = after.GetMoveList(moveList, false, false);
        mate = list != nullptr && !list->HasLegalMove(after);
    }
    out.AddSign(mate ? mateSign : settings.checkSign);
    return out.Length();
}

bool NotationSymbols::WriteMoveFrom(const Position& position, const MoveNode& node,
                                    bool positionIsAfter, MoveTextBuffer& out) {
    if (node.from == 0 && node.to == 0) {
        out.Add("--");
        return false;
    }
    const bool promotion = (node.special & MoveFlag::kPromotion) != 0;
    const int variant = position.GetVariant();
    if (variant == Variant::kIllegal) {
        const LocalizedNotation& letters = GetNotationLetters();
        if (node.piece != 0)
            out.Add(LetterText(letters, node.piece));
        out.Add(SquareText(node.from));
        out.AddSign(separator);
        out.Add(SquareText(node.to));
        if (promotion)
            out.Add(LetterText(letters, node.promotion));
        return false;
    }
    const int style = GetNotationSettings().style;
    const bool longForm = (style & kLongForm) != 0;
    if ((style & kStyleMask) == 3)
        return false;
    if ((style & kStyleMask) == 2) {
        for (const int square : {node.from, node.to}) {
            out.Add(static_cast<char>('1' + square / 8));
            out.Add(static_cast<char>('1' + square % 8));
        }
        if (promotion) {
            static const char digits[8] = {0, 0, '1', '4', '3', '2', 0, 0};
            out.AddSign(digits[node.promotion & 7]);
        }
        return false;
    }
    const Position& before = positionIsAfter ? Before(position, node) : position;
    if ((style & kStyleMask) == 0)
        WriteAlgebraic(before, variant, node, longForm, out);
    else
        WriteDescriptive(before, node, longForm, out);
    return true;
}

void NotationSymbols::WriteAlgebraic(const Position& before, int variant, const MoveNode& node,
                                     bool longForm, MoveTextBuffer& text) {
    if (node.special & MoveFlag::kCastlingMask) {
        text.Add(CastlingText(node));
        return;
    }
    const NotationSettings& settings = GetNotationSettings();
    const LocalizedNotation& letters = GetNotationLetters();
    const bool promotion = (node.special & MoveFlag::kPromotion) != 0;
    const int kind = node.piece & 7;
    const bool capture = IsCaptureNode(node);
    if (kind != kSymbolPawn && !promotion)
        text.Add(LetterText(letters, kind));
    if (longForm) {
        text.Add(static_cast<char>('a' + node.from / 8));
        text.Add(static_cast<char>('1' + node.from % 8));
    } else if (kind == kSymbolPawn || promotion) {
        if (capture)
            text.Add(static_cast<char>('a' + node.from / 8));
    } else if (kind != kSymbolKing || variant == Variant::kGiveaway ||
               variant == Variant::kTwinChess) {
        WriteDistinctOrigin(before, variant, node, text);
    }
    if (capture)
        text.AddSign(settings.captureSign);
    else if (longForm)
        text.AddSign(separator);
    text.Add(static_cast<char>('a' + node.to / 8));
    text.Add(static_cast<char>('1' + node.to % 8));
    if (promotion) {
        text.AddSign(promotionSign);
        text.Add(LetterText(letters, node.promotion));
    }
}

// Other pieces of the same code that have a legal move to the target decide how much of the
// origin is written: nothing without one, else the file, else the rank, else the whole square.
// A piece that cannot move there (pinned to its king) is no other source, as the PGN standard
// disambiguates among legal moves only.
void NotationSymbols::WriteDistinctOrigin(const Position& before, int variant, const MoveNode& node,
                                          MoveTextBuffer& text) {
    Bitboard others = OtherSources(before, variant, node);
    // Only a piece on a line with its king can be pinned to it: the others move there legally.
    if (const ChessPosition* chess = before.AsChessPosition(); chess != nullptr && others != 0) {
        const int king = (node.piece & 8) != 0 ? chess->blackKingSquare : chess->whiteKingSquare;
        for (Bitboard left = others; left != 0; left &= left - 1) {
            const int square = std::countr_zero(left);
            if (SharesLine(king, square) && !chess->IsKingSafeAfter(square, node.to, 0))
                others &= ~(Bitboard{1} << square);
        }
    }
    if (others == 0)
        return;
    const int file = node.from / 8;
    const int rank = node.from % 8;
    const Bitboard fileSquares = Bitboard{0xFF} << (8 * file);
    const Bitboard rankSquares = Bitboard{0x0101010101010101} << rank;
    if ((others & fileSquares) == 0) {
        text.Add(static_cast<char>('a' + file));
    } else if ((others & rankSquares) == 0) {
        text.Add(static_cast<char>('1' + rank));
    } else {
        text.Add(static_cast<char>('a' + file));
        text.Add(static_cast<char>('1' + rank));
    }
}

// The squares of the other pieces of the node's code that have a move to its target.
Bitboard NotationSymbols::OtherSources(const Position& before, int variant, const MoveNode& node) {
    const Bitboard self = Bitboard{1} << node.from;
    if (NotationReachIsGeometric(before, variant, node.piece & 7)) {
        // The pseudo-legal moves of a knight, bishop, rook or queen to the target are those of
        // the pieces of its code that see it: only their directions are looked along.
        Bitboard sources = 0;
        FindPieceSources(sources, before.GetBoard(), node.to, node.piece);
        return sources & ~self;
    }
    // The other kinds are generated only when a twin may reach the target.
    if (!NotationMayShareTarget(before, variant, node))
        return 0;
    Bitboard sources = 0;
    before.GetMoveList(moveList, true, false);
    for (int i = 0; i < moveList->GetCount(); ++i) {
        const CompactMove& entry = moveList->At(i);
        if (entry.to == node.to && (entry.special & MoveFlag::kCastlingMask) == 0 &&
            before.GetBoard().squares[entry.from] == node.piece)
            sources |= Bitboard{1} << entry.from;
    }
    return sources & ~self;
}

void NotationSymbols::WriteDescriptive(const Position& before, const MoveNode& node, bool longForm,
                                       MoveTextBuffer& text) {
    if (node.special & MoveFlag::kCastlingMask) {
        text.Add(CastlingText(node));
        return;
    }
    const NotationSettings& settings = GetNotationSettings();
    const bool capture = IsCaptureNode(node);
    const bool enPassant = (node.special & MoveFlag::kEnPassant) != 0;
    const bool black = (node.piece & 8) != 0;
    const int kind = node.piece & 7;
    const int* originCodes = capture ? kCaptureOrigin : kQuietOrigin;
    const int* targetCodes = capture ? kCaptureTarget : kQuietTarget;
    const std::uint8_t* squares = before.GetBoard().squares;
    int level = kLastLevel;
    if (!longForm && before.GetMoveList(moveList, true, true) != nullptr) {
        level = -1;
        for (int l = 0; l <= kLastLevel && level < 0; ++l) {
            int fitting = 0;
            int lastFrom = -1, lastTo = -1;
            for (int i = 0; i < moveList->GetCount(); ++i) {
                const CompactMove& entry = moveList->At(i);
                if ((squares[entry.from] & 7) != kind || (entry.special & MoveFlag::kCastlingMask))
                    continue;
                const int target = squares[entry.to] & 7;
                const bool kindFits =
                    !capture    ? squares[entry.to] == 0
                    : enPassant ? ((entry.special & MoveFlag::kEnPassant) || target == kSymbolPawn)
                                : (squares[entry.to] != 0 && target == (node.captured & 7));
                if (!kindFits || !SquareFits(node.from, entry.from, originCodes[l]) ||
                    !SquareFits(node.to, entry.to, targetCodes[l]))
                    continue;
                if (entry.from == lastFrom && entry.to == lastTo)
                    continue; // the promotion entries of one pawn move count once
                lastFrom = entry.from;
                lastTo = entry.to;
                ++fitting;
            }
            if (fitting == 1)
                level = l;
        }
        if (level < 0)
            return;
    }
    const Designation origin = Designate(node.from, originCodes[level], black);
    const Designation target = Designate(node.to, targetCodes[level], black);
    std::string out = PieceWithDesignation(kind, origin, qualifier);
    if (capture) {
        AddSign(out, settings.captureSign);
        out += PieceWithDesignation(enPassant ? kSymbolPawn : node.captured & 7, target, qualifier);
    } else {
        AddSign(out, separator);
        out += target.file + target.rank;
    }
    if (node.special & MoveFlag::kPromotion)
        out += "(" + Letters(GetNotationLetters(), node.promotion) + ")";
    text.Add(out);
}

std::string_view NotationSymbols::CastlingText(const MoveNode& node) const {
    return (node.special & (MoveFlag::kWhiteShort | MoveFlag::kBlackShort)) ? shortCastling
                                                                            : longCastling;
}

void NotationSymbols::WriteCheckSign(const Position& after, MoveTextBuffer& out) {
    const NotationSettings& settings = GetNotationSettings();
    const auto* chess = after.AsChessPosition();
    if (chess == nullptr || (mateSign == 0 && settings.checkSign == 0) || !chess->IsInCheck())
        return;
    out.AddSign(after.HasLegalMove() ? settings.checkSign : mateSign);
}

SString NotationSymbols::FormatMoveAt(const Position& before, const MoveNode& node,
                                      int plyOrFlags) {
    const std::unique_ptr<Position> after(before.Clone());
    if (!after)
        return SString();
    after->DoMove(node);
    char text[kFormatRoom + 16] = {};
    if ((plyOrFlags & 0x8000) == 0)
        MoveNumberWithEllipsis(plyOrFlags, text, sizeof text);
    char move[kFormatRoom] = {};
    FormatMove(*after, node, move, sizeof move);
    AppendOut(move, text, sizeof text);
    return SString(text);
}

void NotationSymbols::MoveNumber(int ply, char* buffer, int size) const {
    WriteMoveNumber(ply, false, buffer, size);
}

int NotationSymbols::MoveNumberWithEllipsis(int ply, char* buffer, int size) const {
    return WriteMoveNumber(ply, (blackBegins + ply) % 2 == 1, buffer, size);
}

// The number, its suffix and, for a black move, the ellipsis, written straight into the
// buffer: the writers of whole games call this once per move.
int NotationSymbols::WriteMoveNumber(int ply, bool ellipsis, char* buffer, int size) const {
    // A buffer with room for the longest number text is written in place; a smaller one gets a
    // copy cut to its size.
    char text[32];
    char* const start = size >= kMoveNumberRoom ? buffer : text;
    char* end = std::to_chars(start, start + 16, startMoveNumber + (blackBegins + ply) / 2).ptr;
    const char suffix = GetNotationSettings().moveNumberSuffix;
    const char* tail = suffix == '_' ? (ellipsis ? ". ... " : ". ") : (ellipsis ? ".." : "");
    if (suffix != '_' && suffix != 0)
        *end++ = suffix;
    for (; *tail != 0; ++tail)
        *end++ = *tail;
    if (start == buffer) {
        *end = 0;
        return static_cast<int>(end - buffer);
    }
    MoveTextBuffer out(buffer, size);
    out.Add(std::string_view(text, static_cast<std::size_t>(end - text)));
    return out.Length();
}

void NotationSymbols::AppendMoveText(const MoveNode& node, int ply, bool forceNumber, char* buffer,
                                     int size) const {
    const std::int32_t symbols = node.annotations != nullptr ? node.annotations->GetSymbols() : 0;
    AppendOut(SymbolText((symbols >> 16) & 0xFF), buffer, size);
    if ((blackBegins + ply) % 2 == 0 || forceNumber) {
        char number[24] = {};
        MoveNumberWithEllipsis(ply, number, sizeof number);
        AppendOut(number, buffer, size);
    }
    AppendMoveTextWithoutNumber(node, buffer, size);
}

void NotationSymbols::AppendMoveTextWithoutNumber(const MoveNode& node, char* buffer,
                                                  int size) const {
    const std::int32_t symbols = node.annotations != nullptr ? node.annotations->GetSymbols() : 0;
    AppendOut(std::string(node.text, strnlen(node.text, sizeof node.text)), buffer, size);
    AppendOut(SymbolText(symbols & 0xFF), buffer, size);
    AppendOut(SymbolText((symbols >> 8) & 0xFF), buffer, size);
}

char* NotationSymbols::WritePieceLetters(char* buffer, int room, int kind) {
    const SString& letters = GetNotationLetters().Get(kind);
    int n = 0;
    for (; n < static_cast<int>(letters.Len()) && n < room; ++n)
        buffer[n] = letters[static_cast<unsigned>(n)];
    return buffer + n;
}

SString NotationSymbols::ReplacePieceFigurines(const SString& text) {
    const LocalizedNotation& letters = GetInterfaceLetters();
    std::string out;
    for (unsigned i = 0; i < text.Len(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == 0x8D)
            out += 'x';
        else if (c >= 0xA2 && c <= 0xA7)
            out += Letters(letters, c - 0xA1);
        else
            out += static_cast<char>(c);
    }
    return SString(out.c_str());
}

namespace {

// The plain form of a symbol character of the figurine font; null when it has none.
const char* PlainSymbol(std::uint8_t c, bool transliterate) {
    switch (c) {
    case 0x04:
    case 0x9E:
        return "#";
    case 0x81:
        return "\\/";
    case 0x82:
        return "->";
    case 0x83:
        return "|^";
    case 0x84:
        return "<=>";
    case 0x85:
        return "/\\";
    case 0x86:
        return "()";
    case 0x87:
        return "(.)";
    case 0x89:
        return "@";
    case 0x8D:
        return "x";
    case 0x91:
        return "<->";
    case 0x92:
        return "/^";
    case 0x93:
        return "(+)";
    case 0x94:
        return "[+]";
    case 0x95:
        return "o";
    case 0x99:
        return "[]";
    case 0xA8:
        return "..";
    case 0xAA:
        return "|_";
    case 0xAB:
        return "<<";
    case 0xAC:
        return "_|_";
    case 0xAD:
        return "^^";
    case 0xAE:
        return "^-";
    case 0xAF:
        return "^=";
    case 0xB0:
        return "~/=";
    case 0xB1:
        return "+/-";
    case 0xB2:
        return "+/=";
    case 0xB3:
        return "=/+";
    case 0xB5:
        return "-/+";
    case 0xB9:
        return ">=";
    case 0xBA:
        return "_|";
    case 0xBB:
        return ">>";
    case 0xBC:
        return "1/4";
    case 0xBD:
        return "1/2";
    case 0xBE:
        return "3/4";
    case 0xD7:
        return "><";
    case 0xDE:
        return "o/o";
    case 0xF7:
        return "~~";
    case 0xFE:
        return "o^";
    default:
        break;
    }
    if (!transliterate)
        return nullptr;
    switch (c) {
    case 0xC4:
        return "Ae";
    case 0xD6:
        return "Oe";
    case 0xDC:
        return "Ue";
    case 0xE4:
        return "ae";
    case 0xF6:
        return "oe";
    case 0xFC:
        return "ue";
    case 0xDF:
        return "ss";
    default:
        return nullptr;
    }
}

} // namespace

SString NotationSymbols::FigurineToText(const SString& text, bool transliterate) {
    // Piece figurines are replaced first; their replacements are letters of the interface
    // language, which may themselves be symbol bytes and must not be converted again, so the
    // two steps run over the original characters.
    const LocalizedNotation& letters = GetInterfaceLetters();
    const std::string_view bytes(text.GetStr(), text.Len());
    std::string out;
    for (unsigned i = 0; i < text.Len(); ++i) {
        // A character kept as UTF-8 is no symbol of the figurine font: it stays whole.
        if (const std::size_t length = plat::Utf8SequenceLength(bytes, i); length > 0) {
            out.append(bytes.substr(i, length));
            i += static_cast<unsigned>(length) - 1;
            continue;
        }
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0xA2 && c <= 0xA7) {
            out += Letters(letters, c - 0xA1);
            continue;
        }
        const char* plain = PlainSymbol(c, transliterate);
        out += plain != nullptr ? std::string(plain) : std::string(1, static_cast<char>(c));
    }
    return SString(out.c_str());
}

std::string NotationSymbols::ToAscii(std::string_view text, bool transcribeUmlauts) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character kept as UTF-8 is no symbol of the figurine font: it stays whole.
        if (const std::size_t length = plat::Utf8SequenceLength(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length - 1;
            continue;
        }
        const char c = text[i];
        const auto code = static_cast<std::uint8_t>(c);
        if (code >= 0xA2 && code <= 0xA7) {
            out += "KQNBRP"[code - 0xA2];
            continue;
        }
        const char* plain = PlainSymbol(code, transcribeUmlauts);
        if (plain != nullptr)
            out += plain;
        else
            out += c;
    }
    return out;
}

// --- StandardNotationScope ---

StandardNotationScope::StandardNotationScope(NotationSymbols* writer)
    : savedSettings(GetNotationSettings()) {
    if (!IsStandardNotationInForce()) {
        savedLetters.emplace(GetNotationLetters());
        GetNotationLetters().SetEnglish();
        GetNotationSettings() = NotationSettings{};
    }
    if (writer != nullptr) {
        writer->promotionSign = '=';
        std::strcpy(writer->shortCastling, "O-O");
        std::strcpy(writer->longCastling, "O-O-O");
    }
}

StandardNotationScope::~StandardNotationScope() {
    if (!savedLetters)
        return;
    GetNotationLetters() = *savedLetters;
    GetNotationSettings() = savedSettings;
}
