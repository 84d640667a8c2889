/*
 * Lists the moves that could have led to a position, for the side that is not to move. Generate
 * loads the board, then walks the squares and sends each piece of that side to the method for its
 * kind, which steps backwards over empty squares and calls AddRetraction for each origin. The
 * current piece is passed along in the members square, kind and colour, and the next free entry
 * serves as a scratch slot for extra data. The variant classes replace single hooks of this flow.
 * Nothing here tests for check, so the entries are candidates only.
 */
#include "app/chess/retractlist.h"

#include "app/chess/directattacksteps.h"
#include "app/chess/position.h"
#include "app/chess/twinchessposition.h"

namespace {

// A board byte is one of these kinds, plus 8 for black: 6 is a white pawn, 14 a black one, and 0
// an empty square.
constexpr int kKingCode = 1, kQueenCode = 2, kKnightCode = 3, kBishopCode = 4, kRookCode = 5,
              kPawnCode = 6;

// Each step pairs an edge mask with a square delta. The order of the steps decides the order of
// the entries in the list.
constexpr BoardStep kKingOrder[8] = {{0x14, -9}, {0x04, -8}, {0x05, -7}, {0x10, -1},
                                     {0x01, 1},  {0x50, 7},  {0x40, 8},  {0x41, 9}};
// The same eight steps as for the king, but with the diagonals first.
constexpr BoardStep kQueenOrder[8] = {{0x14, -9}, {0x50, 7},  {0x41, 9}, {0x05, -7},
                                      {0x04, -8}, {0x10, -1}, {0x40, 8}, {0x01, 1}};

} // namespace

ChessRetractList::ChessRetractList() {
    for (MoveNode& entry : entries)
        entry.special = MoveFlag::kNullMove;
}

// An index outside the table yields entry 0 instead of failing, so the caller has to keep to the
// count returned by Generate.
const MoveNode& ChessRetractList::GetEntry(int index) const {
    return entries[index >= 0 && index < kFullCount ? index : 0];
}

MoveNode& ChessRetractList::GetEntry(int index) {
    return entries[index >= 0 && index < kFullCount ? index : 0];
}

void ChessRetractList::LoadState(const ChessPosition& position) {
    board = position.board.squares;
    // The position counts files from 1 and uses 0 for none. Subtracting 1 gives 0 to 7, while 0
    // wraps to 255 and so fails the test for less than 8 in Generate.
    enPassantFile = static_cast<std::uint8_t>(position.enPassantFile - 1);
    castlingRights = position.castlingRights;
    position.GetWhiteKingStart(whiteKingStart);
    position.GetWhiteShortRookStart(whiteShortRook);
    position.GetWhiteLongRookStart(whiteLongRook);
    position.GetBlackKingStart(blackKingStart);
    position.GetBlackShortRookStart(blackShortRook);
    position.GetBlackLongRookStart(blackLongRook);
    // The last move was made by the side not to move: with white to move, the black pieces (bit 8)
    // are retracted.
    colour = position.sideToMove == 0 ? 8 : 0;
    whitePawns = 0;
    blackPawns = 0;
}

// Prepares the next free slot. Callers that need a promotion piece, an en-passant file or older
// castling rights write them into entries[count] before calling AddRetraction, which leaves these
// fields of the slot alone and then presets the following one. Such a value therefore holds for
// one entry and must be set again for the next.
void ChessRetractList::PresetEntry(int index) {
    MoveNode& entry = entries[index];
    entry.promotion = 0;
    entry.oldEnPassant = 0;
    entry.oldCastling = castlingRights;
}

int ChessRetractList::Generate(const Position& position, int) {
    // Reset before the type test, so that a position of another kind leaves an empty list and not
    // the previous one.
    count = 0;
    full = false;
    const auto* chess = dynamic_cast<const ChessPosition*>(&position);
    if (chess == nullptr)
        return 0;
    LoadState(*chess);
    PresetEntry(0);
    if (enPassantFile < 8) {
        // Only the double step of the pawn on the en-passant file can have been the last move.
        const bool blackMoved = colour == 8;
        const int file = enPassantFile;
        // With black having moved on file 4 the pawn must stand on 36, and the squares 37 and 38
        // behind it must be empty; 38 is the origin. Square and kind are set by hand because
        // AddRetraction reads them.
        square = static_cast<std::uint8_t>(file * 8 + (blackMoved ? 4 : 3));
        kind = kPawnCode;
        const int step = blackMoved ? 1 : -1;
        if (board[square] == (colour | kPawnCode) && IsEmpty(square + step) &&
            IsEmpty(square + 2 * step))
            AddRetraction(square + 2 * step, MoveFlag::kDoubleStep, 0);
        return count;
    }
    // The totals must be complete before any piece is retracted, since AddUnpromotions uses them
    // to decide whether another pawn can exist.
    for (int s = 0; s < 64; ++s) {
        if (board[s] == kPawnCode)
            ++whitePawns;
        if (board[s] == (8 | kPawnCode))
            ++blackPawns;
    }
    for (int s = 0; s < 64 && !full; ++s) {
        const std::uint8_t piece = board[s];
        if (piece == 0 || (piece & 8) != colour)
            continue;
        square = static_cast<std::uint8_t>(s);
        kind = static_cast<std::uint8_t>(piece & 7);
        RetractKind(kind);
    }
    return count;
}

// An un-promotion names the pawn that moved, as a completed move does, so that taking the
// entry back turns the promoted piece into that pawn again.
std::uint8_t ChessRetractList::MovedPiece(int special) const {
    if (special & MoveFlag::kPromotion)
        return static_cast<std::uint8_t>(colour | kPawnCode);
    return board[square];
}

// Stores the retraction of the piece on square to origin, then adds copies with other castling
// rights where the move may have cost some. The first entry keeps the rights preset in the slot.
// The limit is tested only on entry: starting at kFullCount - 1, three copies and the preset that
// follows reach index kFullCount + 3, so the table needs at least kFullCount + 4 slots.
void ChessRetractList::AddRetraction(int origin, int special, int captured) {
    if (full || count >= kFullCount) {
        full = true;
        return;
    }
    MoveNode& entry = entries[count];
    entry.from = static_cast<std::uint8_t>(origin);
    entry.to = square;
    entry.special = static_cast<std::uint8_t>(special);
    entry.captured = static_cast<std::uint8_t>(captured);
    entry.piece = MovedPiece(special);

    const bool white = colour == 0;
    const int enemy = colour ^ 8;
    const int enemyKingStart = white ? blackKingStart : whiteKingStart;
    const int ownKingStart = white ? whiteKingStart : blackKingStart;
    const int ownLongRook = white ? whiteLongRook : blackLongRook;
    const int ownShortRook = white ? whiteShortRook : blackShortRook;
    const int ownLong = white ? 1 : 4;
    const int ownShort = white ? 2 : 8;
    int restored = 0;
    int shortOnly = 0;
    int longOnly = 0;
    // A rook captured on its start square took the enemy's right with it, provided that the enemy
    // king is still at home.
    if (captured == (enemy | kRookCode) && board[enemyKingStart] == (enemy | kKingCode)) {
        if (square == (white ? blackLongRook : whiteLongRook))
            restored |= white ? 4 : 1;
        if (square == (white ? blackShortRook : whiteShortRook))
            restored |= white ? 8 : 2;
    }
    // A rook that goes back to its start square may have given up the right of that wing by
    // leaving, if its own king is at home.
    if (kind == kRookCode && board[ownKingStart] == (colour | kKingCode)) {
        if (origin == ownLongRook)
            restored |= ownLong;
        else if (origin == ownShortRook)
            restored |= ownShort;
    }
    // Castling passes its right bit (1, 2, 4 or 8) as special, so the mask keeps it out here; its
    // older rights are already in the slot.
    if (kind == kKingCode && (special & 15) == 0 && origin == ownKingStart) {
        if (board[ownLongRook] == (colour | kRookCode))
            longOnly = ownLong;
        if (board[ownShortRook] == (colour | kRookCode))
            shortOnly = ownShort;
        restored |= longOnly | shortOnly;
    }

    int next = count + 1;
    // Further entries for the castling rights the position before the move may have had.
    // They keep the promotion piece, so that playing an un-promotion again stays sound.
    const auto addWithRights = [&](int rights) {
        MoveNode& extra = entries[next++];
        extra.from = entry.from;
        extra.to = entry.to;
        extra.special = entry.special;
        extra.captured = entry.captured;
        extra.piece = entry.piece;
        extra.promotion = entry.promotion;
        extra.oldEnPassant = 0;
        extra.oldCastling = static_cast<std::uint8_t>(castlingRights | rights);
    };
    // A king going home to both white rooks gives restored = 3, hence copies with 3, 2 and 1
    // added. A white rook going back from 63 to 56 that had captured a rook, with both kings at
    // home, gives 2 | 8 = 10 and a single copy. The comparisons with restored prevent a duplicate
    // when only one right is involved.
    if (restored != 0) {
        addWithRights(restored);
        if (shortOnly != 0 && shortOnly != restored)
            addWithRights(shortOnly);
        if (longOnly != 0 && longOnly != restored)
            addWithRights(longOnly);
    }
    count = next;
    PresetEntry(count);
}

// Handles pieces that move a single step. The edge test has to come before the square is computed:
// 7 + 1 would give 8, which is the first square of the next file.
void ChessRetractList::StepBack(int stepMask, int delta) {
    if ((SquareEdgeMask(square) & stepMask) != 0)
        return;
    const int origin = square + delta;
    if (!IsEmpty(origin))
        return;
    AddRetraction(origin, 0, 0);
    AddUncaptures(origin);
}

// Follows a line backwards and records every empty square on it as an origin. It ends at the first
// piece, since the move could not have passed through it.
void ChessRetractList::SlideBack(int stepMask, int delta) {
    int origin = square;
    while ((SquareEdgeMask(origin) & stepMask) == 0 && IsEmpty(origin + delta)) {
        origin += delta;
        AddRetraction(origin, 0, 0);
        AddUncaptures(origin);
    }
}

// Assumes that the move captured something on square, with one entry for each kind of piece that
// may have stood there.
void ChessRetractList::AddUncaptures(int origin) {
    const int enemy = Enemy();
    for (int code : {kQueenCode, kRookCode, kBishopCode, kKnightCode})
        AddRetraction(origin, MoveFlag::kCapture, enemy | code);
    // A pawn cannot have been captured on the first or last rank.
    const int rank = square & 7;
    if (rank != 0 && rank != 7)
        AddRetraction(origin, MoveFlag::kCapture, enemy | kPawnCode);
}

void ChessRetractList::AddUncapturePromotions(int origin, int promoted) {
    const int enemy = Enemy();
    for (int code : {kQueenCode, kRookCode, kBishopCode, kKnightCode}) {
        // Set inside the loop because each AddRetraction presets a fresh slot with promotion 0.
        entries[count].promotion = static_cast<std::uint8_t>(promoted);
        AddRetraction(origin, MoveFlag::kPromotion | MoveFlag::kCapture, enemy | code);
    }
}

int ChessRetractList::GetWhitePromotionRank() const {
    return 7;
}

int ChessRetractList::GetBlackPromotionRank() const {
    return 0;
}

// Treats the piece on square as a pawn that has just promoted, arriving either straight or by a
// capture from a neighbouring file. For white on 39 the origins are 38, 30 and 46.
void ChessRetractList::AddUnpromotions(int promoted) {
    const bool white = colour == 0;
    // With eight pawns on the board none can have promoted, as taking it back would make nine.
    if ((white ? whitePawns : blackPawns) >= 8)
        return;
    const int file = square >> 3;
    const int back = white ? -1 : 1;
    const int left = white ? -9 : -7;
    const int right = white ? 7 : 9;
    if (IsEmpty(square + back)) {
        entries[count].promotion = static_cast<std::uint8_t>(promoted);
        AddRetraction(square + back, MoveFlag::kPromotion, 0);
    }
    // The file tests keep the diagonal from wrapping round the board edge.
    if (file > 0 && IsEmpty(square + left))
        AddUncapturePromotions(square + left, promoted);
    if (file < 7 && IsEmpty(square + right))
        AddUncapturePromotions(square + right, promoted);
}

// Called after the ordinary retractions of a piece. The rank comes from two methods so that a
// variant can move the promotion rank without touching the rest.
void ChessRetractList::CheckUnpromotion(int promoted) {
    const int rank = square & 7;
    const int promotionRank = colour == 0 ? GetWhitePromotionRank() : GetBlackPromotionRank();
    if (rank == promotionRank)
        AddUnpromotions(promoted);
}

// A pawn does not become a king in ordinary chess; Giveaway replaces this hook.
void ChessRetractList::AfterKing() {}

void ChessRetractList::AfterQueen() {
    CheckUnpromotion(kQueenCode);
}

void ChessRetractList::AfterRook() {
    CheckUnpromotion(kRookCode);
}

void ChessRetractList::AfterBishop() {
    CheckUnpromotion(kBishopCode);
}

void ChessRetractList::AfterKnight() {
    CheckUnpromotion(kKnightCode);
}

// Castling taken back: the king on its castled square with the rook beside it and the
// squares the two pieces crossed empty; the right comes back (with the other one when
// that wing's rook is still at home).
void ChessRetractList::AddUncastlings() {
    const auto undo = [this](int right, int rookSquare, const std::initializer_list<int>& empties,
                             int otherRight, int otherRook, int kingStart) {
        // Castling uses up the right, so a position that still has it cannot have come from
        // castling on that wing.
        if ((castlingRights & right) != 0 || board[rookSquare] != (colour | kRookCode))
            return;
        for (int s : empties) {
            if (!IsEmpty(s))
                return;
        }
        // Castling ends both rights at once. The other one may have existed too if its rook has
        // not left the start square.
        int rights = castlingRights | right;
        if (board[otherRook] == (colour | kRookCode))
            rights |= otherRight;
        // Must precede AddRetraction, which takes the older rights from the slot.
        entries[count].oldCastling = static_cast<std::uint8_t>(rights);
        AddRetraction(kingStart, right, 0);
    };
    // White short castling: king on 48 and rook on 40, with their start squares 32 and 56 empty.
    // The long wing also needs 8 empty, because the rook passed over it.
    if (colour == 0 && square == 48)
        undo(2, 40, {32, 56}, 1, 0, 32);
    if (colour == 0 && square == 16)
        undo(1, 24, {32, 8, 0}, 2, 56, 32);
    if (colour == 8 && square == 55)
        undo(8, 47, {39, 63}, 4, 7, 39);
    if (colour == 8 && square == 23)
        undo(4, 31, {39, 15, 7}, 8, 63, 39);
}

void ChessRetractList::RetractKind(int pieceKind) {
    switch (pieceKind) {
    case kKingCode:
        KingRetractions();
        break;
    case kQueenCode:
        QueenRetractions();
        break;
    case kKnightCode:
        KnightRetractions();
        break;
    case kBishopCode:
        BishopRetractions();
        break;
    case kRookCode:
        RookRetractions();
        break;
    case kPawnCode:
        PawnRetractions();
        break;
    default:
        break;
    }
}

void ChessRetractList::KingRetractions() {
    for (const BoardStep& step : kKingOrder)
        StepBack(step.mask, step.delta);
    AfterKing();
    AddUncastlings();
}

void ChessRetractList::QueenRetractions() {
    for (const BoardStep& step : kQueenOrder)
        SlideBack(step.mask, step.delta);
    AfterQueen();
}

void ChessRetractList::KnightRetractions() {
    for (const BoardStep& step : Steps::kKnight)
        StepBack(step.mask, step.delta);
    AfterKnight();
}

void ChessRetractList::BishopRetractions() {
    for (const BoardStep& step : Steps::kDiagonal)
        SlideBack(step.mask, step.delta);
    AfterBishop();
}

void ChessRetractList::RookRetractions() {
    for (const BoardStep& step : Steps::kOrthogonal)
        SlideBack(step.mask, step.delta);
    AfterRook();
}

void ChessRetractList::PawnRetractions() {
    const int s = square;
    const int rank = s & 7;
    const int file = s >> 3;
    const bool black = colour == 8;
    // A pawn on its start rank has not moved yet, so there is nothing to take back. This also
    // keeps the square behind it on the board.
    if (black ? rank >= 6 : rank <= 1)
        return;
    const int back = black ? 1 : -1;
    const int left = black ? -7 : -9; // the back diagonal towards file a
    const int right = black ? 9 : 7;  // the back diagonal towards file h
    const int doubleRank = black ? 4 : 3;
    const int enPassantRank = black ? 2 : 5;
    if (IsEmpty(s + back)) {
        if (rank == doubleRank && IsEmpty(s + 2 * back))
            AddRetraction(s + 2 * back, MoveFlag::kDoubleStep, 0);
        AddRetraction(s + back, 0, 0);
        // The captured pawn stood directly behind the target square, which is why this sits inside
        // the test for that square being empty. A white pawn on 37 took the pawn on 36, coming
        // from 28 or 44, and the older en-passant file is stored counted from 1, here 5.
        if (rank == enPassantRank) {
            const int capturedPawn = Enemy() | kPawnCode;
            if (file > 0 && IsEmpty(s + left)) {
                entries[count].oldEnPassant = static_cast<std::uint8_t>(file + 1);
                AddRetraction(s + left, MoveFlag::kEnPassant, capturedPawn);
            }
            if (file < 7 && IsEmpty(s + right)) {
                entries[count].oldEnPassant = static_cast<std::uint8_t>(file + 1);
                AddRetraction(s + right, MoveFlag::kEnPassant, capturedPawn);
            }
        }
    }
    // Ordinary captures do not depend on the square behind the pawn, since it arrived diagonally.
    if (file > 0 && IsEmpty(s + left))
        AddUncaptures(s + left);
    if (file < 7 && IsEmpty(s + right))
        AddUncaptures(s + right);
}

// Giveaway.

void GiveawayRetractList::AddUncaptures(int origin) {
    ChessRetractList::AddUncaptures(origin);
    // The king is an ordinary piece in this variant and can be captured.
    AddRetraction(origin, MoveFlag::kCapture, Enemy() | kKingCode);
}

void GiveawayRetractList::AddUncapturePromotions(int origin, int promoted) {
    ChessRetractList::AddUncapturePromotions(origin, promoted);
    // The base method has used up its slots, so the promotion piece must be written again for this
    // one.
    entries[count].promotion = static_cast<std::uint8_t>(promoted);
    AddRetraction(origin, MoveFlag::kPromotion | MoveFlag::kCapture, Enemy() | kKingCode);
}

void GiveawayRetractList::AfterKing() {
    // A pawn may also promote to a king here.
    CheckUnpromotion(kKingCode);
}

// Chess960.

// Walks from one square towards another along the rank; every square reached, the
// target included, must be empty or the allowed square.
bool Chess960RetractList::WalkIsClear(int from, int to, int allowed) const {
    // On different ranks the steps of 8 would never meet the target and the loop would not end.
    if ((from & 7) != (to & 7))
        return false;
    const int step = to > from ? 8 : -8;
    for (int s = from; s != to;) {
        s += step;
        if (!IsEmpty(s) && s != allowed)
            return false;
    }
    return true;
}

void Chess960RetractList::AddUncastlings() {
    struct Wing {
        int colour, square, right, rookSquare, kingStart, rookStart, otherRight, otherRook;
    };
    // The castled squares are the same as in ordinary chess, while the start squares come from the
    // position.
    const Wing wings[4] = {{0, 48, 2, 40, whiteKingStart, whiteShortRook, 1, whiteLongRook},
                           {0, 16, 1, 24, whiteKingStart, whiteLongRook, 2, whiteShortRook},
                           {8, 55, 8, 47, blackKingStart, blackShortRook, 4, blackLongRook},
                           {8, 23, 4, 31, blackKingStart, blackLongRook, 8, blackShortRook}};
    for (const Wing& wing : wings) {
        if (wing.colour != colour || wing.square != square || (castlingRights & wing.right) != 0)
            continue;
        if (board[wing.rookSquare] != (colour | kRookCode))
            continue;
        // The king and rook may cross each other, so each walk tolerates the square of the other
        // piece. With the king starting on 40 and the rook on 48, the two have simply changed
        // places, and both walks are clear.
        if (!WalkIsClear(wing.square, wing.kingStart, wing.rookSquare))
            continue;
        if (!WalkIsClear(wing.rookSquare, wing.rookStart, wing.square))
            continue;
        int rights = castlingRights | wing.right;
        if (board[wing.otherRook] == (colour | kRookCode))
            rights |= wing.otherRight;
        entries[count].oldCastling = static_cast<std::uint8_t>(rights);
        AddRetraction(wing.square, wing.right, 0);
    }
}

// Ouk Chatrang.

int OukChatrangRetractList::GetWhitePromotionRank() const {
    // Ranks count from 0, so white promotes on the sixth rank and black on the third.
    return 5;
}

int OukChatrangRetractList::GetBlackPromotionRank() const {
    return 2;
}

// No castling logic; a king or Met going back to its start square may regain its first-move right.
void OukChatrangRetractList::AddRetraction(int origin, int special, int captured) {
    if (full || count >= kFullCount) {
        full = true;
        return;
    }
    MoveNode& entry = entries[count];
    entry.from = static_cast<std::uint8_t>(origin);
    entry.to = square;
    entry.special = static_cast<std::uint8_t>(special);
    entry.captured = static_cast<std::uint8_t>(captured);
    entry.piece = MovedPiece(special);
    // The castling field carries first-move rights in this variant: 1 and 2 for the white and
    // black king, 4 and 8 for the white and black piece with the queen code.
    int right = 0;
    if (kind == kKingCode && colour == 0 && origin == 24)
        right = 1;
    if (kind == kKingCode && colour == 8 && origin == 39)
        right = 2;
    if (kind == kQueenCode && colour == 0 && origin == 32)
        right = 4;
    if (kind == kQueenCode && colour == 8 && origin == 31)
        right = 8;
    int next = count + 1;
    // One entry leaves the rights as they are, the second assumes that this very move gave up the
    // right.
    if (right != 0) {
        MoveNode& extra = entries[next++];
        extra.CopyMoveData(entry);
        extra.oldCastling = static_cast<std::uint8_t>(castlingRights | right);
    }
    count = next;
    PresetEntry(count);
}

void OukChatrangRetractList::AddUncastlings() {
    // The squares a knight's jump away from the king's start square, 24 for white and 39 for
    // black. The hook for castling is reused for this leap, and any squares in between are not
    // examined.
    const bool whiteLeap =
        colour == 0 && (square == 9 || square == 18 || square == 34 || square == 41);
    const bool blackLeap =
        colour == 8 && (square == 22 || square == 29 || square == 45 || square == 54);
    const int start = whiteLeap ? 24 : 39;
    if ((whiteLeap || blackLeap) && IsEmpty(start)) {
        AddRetraction(start, 0, 0);
        AddUncaptures(start);
    }
}

void OukChatrangRetractList::QueenRetractions() {
    for (const BoardStep& step : Steps::kDiagonal)
        StepBack(step.mask, step.delta);
    // Besides the single diagonal step, the piece may have gone two squares straight ahead from
    // its start square: 31 to 29 for black, 32 to 34 for white.
    if (colour == 8 && square == 29 && IsEmpty(31)) {
        AddRetraction(31, 0, 0);
        AddUncaptures(31);
    }
    if (colour == 0 && square == 34 && IsEmpty(32)) {
        AddRetraction(32, 0, 0);
        AddUncaptures(32);
    }
    AfterQueen();
}

void OukChatrangRetractList::ElephantRetractions() {
    for (const BoardStep& step : Steps::kDiagonal)
        StepBack(step.mask, step.delta);
    // The elephant steps straight forward, so taking the move back goes in the forward direction
    // of the other side.
    const BoardStep back = colour == 0 ? Steps::kBlackForward : Steps::kWhiteForward;
    StepBack(back.mask, back.delta);
}

void OukChatrangRetractList::PawnRetractions() {
    const int s = square;
    const int rank = s & 7;
    const int file = s >> 3;
    const bool black = colour == 8;
    // Pawns start on the third rank here, so those on it have no move to take back. There is no
    // double step and no en passant in this method.
    if (black ? rank >= 5 : rank <= 2)
        return;
    const int back = black ? 1 : -1;
    const int left = black ? -7 : -9;
    const int right = black ? 9 : 7;
    if (IsEmpty(s + back))
        AddRetraction(s + back, 0, 0);
    if (file > 0 && IsEmpty(s + left))
        AddUncaptures(s + left);
    if (file < 7 && IsEmpty(s + right))
        AddUncaptures(s + right);
}

// Twin chess.

void TwinChessRetractList::LoadState(const ChessPosition& position) {
    ChessRetractList::LoadState(position);
    const auto* twin = dynamic_cast<const TwinChessPosition*>(&position);
    // A position of another class counts as having one king for each side.
    whiteKings = twin != nullptr ? twin->GetWhiteKingCount() : 1;
    blackKings = twin != nullptr ? twin->GetBlackKingCount() : 1;
}

// A side has at most two kings, so one can have been captured only if fewer than two are left.
bool TwinChessRetractList::EnemyMayRegainKing() const {
    return (colour == 0 ? blackKings : whiteKings) < 2;
}

void TwinChessRetractList::AddUncaptures(int origin) {
    ChessRetractList::AddUncaptures(origin);
    if (EnemyMayRegainKing())
        AddRetraction(origin, MoveFlag::kCapture, Enemy() | kKingCode);
}

void TwinChessRetractList::AddUncapturePromotions(int origin, int promoted) {
    ChessRetractList::AddUncapturePromotions(origin, promoted);
    if (!EnemyMayRegainKing())
        return;
    // Written again because the slot was preset anew after the last entry of the base method.
    entries[count].promotion = static_cast<std::uint8_t>(promoted);
    AddRetraction(origin, MoveFlag::kPromotion | MoveFlag::kCapture, Enemy() | kKingCode);
}

void TwinChessRetractList::AddUncastlings() {
    const auto undo = [this](int right, int kingStart, int rookSquare,
                             const std::initializer_list<int>& empties) {
        if ((castlingRights & right) != 0 || board[rookSquare] != (colour | kRookCode))
            return;
        for (int s : empties) {
            if (!IsEmpty(s))
                return;
        }
        // Only the right of this wing comes back; each king has its own rook, so the other wing is
        // not affected.
        entries[count].oldCastling = static_cast<std::uint8_t>(castlingRights | right);
        AddRetraction(kingStart, right, 0);
    };
    if (colour == 0 && square == 48)
        undo(2, 32, 40, {32, 56});
    // The long wing belongs to the king from 24, which lands on 8 with its rook on 16.
    if (colour == 0 && square == 8)
        undo(1, 24, 16, {24, 0});
    if (colour == 8 && square == 55)
        undo(8, 39, 47, {39, 63});
    if (colour == 8 && square == 15)
        undo(4, 31, 23, {31, 7});
}

// The e-king pairs with the short rook, the d-king with the long rook.
void TwinChessRetractList::AddRetraction(int origin, int special, int captured) {
    if (full || count >= kFullCount) {
        full = true;
        return;
    }
    MoveNode& entry = entries[count];
    entry.from = static_cast<std::uint8_t>(origin);
    entry.to = square;
    entry.special = static_cast<std::uint8_t>(special);
    entry.captured = static_cast<std::uint8_t>(captured);
    entry.piece = MovedPiece(special);

    struct Wing {
        int colour, right, king, rook;
    };
    static constexpr Wing kWings[4] = {
        {0, 1, 24, 0}, {0, 2, 32, 56}, {8, 4, 31, 7}, {8, 8, 39, 63}};
    const int enemy = colour ^ 8;
    int restored = 0;
    int kingRight = 0;
    // A right needs both the king and the rook of its wing on their start squares. Each test below
    // therefore takes the piece that this retraction puts back and asks whether its partner is at
    // home.
    for (const Wing& wing : kWings) {
        const bool kingHome = board[wing.king] == (wing.colour | kKingCode);
        const bool rookHome = board[wing.rook] == (wing.colour | kRookCode);
        if (wing.colour == enemy) {
            if (captured == (enemy | kRookCode) && square == wing.rook && kingHome)
                restored |= wing.right;
            // Unlike in ordinary chess, a king can be the captured piece, and putting it back may
            // revive its right.
            if (captured == (enemy | kKingCode) && square == wing.king && rookHome)
                restored |= wing.right;
        } else {
            if (kind == kRookCode && origin == wing.rook && kingHome)
                restored |= wing.right;
            if (kind == kKingCode && (special & 15) == 0 && origin == wing.king && rookHome) {
                restored |= wing.right;
                kingRight = wing.right;
            }
        }
    }
    int next = count + 1;
    const auto addWithRights = [&](int rights) {
        MoveNode& extra = entries[next++];
        extra.CopyMoveData(entry);
        extra.oldEnPassant = 0;
        extra.oldCastling = static_cast<std::uint8_t>(castlingRights | rights);
    };
    if (restored != 0) {
        addWithRights(restored);
        // If the king's move also revived an enemy right, a further copy carries the king's right
        // alone.
        if (kingRight != 0 && kingRight != restored)
            addWithRights(kingRight);
    }
    count = next;
    PresetEntry(count);
}
