#include "app/chess/gamebodycodec.h"

#include "app/chess/attacktests.h"

#include "app/chess/gamebody.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr int kNullValue = 0;
constexpr int kMarkerByte = 236;
constexpr int kAlsoBranchByte = 253; // index coding: the next move opens variations of its own
constexpr int kVariationByte = 254;
constexpr int kLineEndByte = 255;
constexpr int kAlsoBranchWord = 0x7FFF; // square coding: same meaning (origin = target = 63)
constexpr int kMaxLine = GameBody::kMaxPlies;
constexpr std::int32_t kGameAnnotationKey = 0xFFFFFF;

// Coding of one game kind.
struct KindCoding {
    bool square;
    int formula;
    int scanOrder;
    int selector;
    int shift;
    int writtenAs;
};

constexpr KindCoding kKinds[16] = {
    {false, 0, 0, 0, 0, 0},  {true, 0, 0, 0, 0, 1},   {false, 0, 1, 0, 0, 0},
    {true, 0, 0, 0, 6, 1},   {false, 1, 0, 0, 0, 4},  {true, 1, 0, 0, 0, 5},
    {false, 1, 1, 0, 0, 4},  {true, 1, 0, 0, 6, 5},   {false, 1, 0, 0, 0, 8},
    {false, 1, 1, 0, 0, 9},  {false, 1, 0, 0, 0, 10}, {false, 1, 1, 0, 0, 11},
    {false, 1, 0, 3, 0, 12}, {false, 1, 1, 3, 0, 13}, {false, 1, 0, 4, 0, 14},
    {false, 1, 1, 4, 0, 15},
};

// The substitution tables: for kind k the encoding table is the affine permutation
// E[v] = (a * v + b) mod 256 with a = 37 + 24k (odd, hence invertible) and b = 91 + 13k; the
// decoding table is its inverse. Every stored game depends on these values: never change them.
struct SubstTables {
    std::array<std::array<std::uint8_t, 256>, 16> encode{};
    std::array<std::array<std::uint8_t, 256>, 16> decode{};
    SubstTables() {
        for (int k = 0; k < 16; ++k)
            for (int v = 0; v < 256; ++v) {
                const auto e = static_cast<std::uint8_t>(((37 + 24 * k) * v + 91 + 13 * k) & 0xFF);
                encode[k][v] = e;
                decode[k][e] = static_cast<std::uint8_t>(v);
            }
    }
};

const SubstTables& Tables() {
    static const SubstTables tables;
    return tables;
}

struct Step {
    int file;
    int rank;
};

// Set A serves every variant but Ouk Chatrang. Byte ranges: first byte of slot n (0-2) per
// piece kind (1 king ... 5 rook; pawns apart), shared by both colours.
constexpr int kRangeStart[6][3] = {
    {0, 0, 0}, {1, 237, 0}, {11, 143, 171}, {95, 103, 227}, {67, 81, 213}, {39, 53, 199},
};
constexpr int kPawnStart = 111;
constexpr Step kKingSteps[10] = {{0, 1}, {1, 1}, {1, 0}, {1, 7}, {0, 7},
                                 {7, 7}, {7, 0}, {7, 1}, {2, 0}, {6, 0}};
constexpr Step kKnightSteps[8] = {{2, 1}, {1, 2}, {7, 2}, {6, 1}, {6, 7}, {7, 6}, {1, 6}, {2, 7}};
constexpr Step kWhitePawnSteps[4] = {{0, 1}, {0, 2}, {1, 1}, {7, 1}};
constexpr Step kBlackPawnSteps[4] = {{0, 7}, {0, 6}, {7, 7}, {1, 7}};

// Set B serves Ouk Chatrang (selector 3). Rooks, knights and fish share their ranges between
// the colours; kings, Mets and Khons have one range per colour. The king adds the four forward
// leaps of its first move, Met and Khon four diagonal steps and one forward step each (the
// Met's double step of its first move, the Khon's single step).
constexpr int kCambodianSelector = 3;
constexpr int kRookStartB[2] = {1, 15};
constexpr int kKnightStartB[2] = {29, 37};
constexpr int kFishStartB = 72;
constexpr int kKingStartB[2] = {45, 96};      // white, black
constexpr int kFirstMetStartB[2] = {57, 108}; // white, black
constexpr int kKhonStartB[2][2] = {{62, 67}, {113, 118}};
constexpr int kMoreMetStartB[2] = {123, 163}; // Mets two to nine, five bytes each
constexpr Step kWhiteKingStepsB[12] = {{0, 1}, {1, 1}, {1, 0}, {1, 7}, {0, 7}, {7, 7},
                                       {7, 0}, {7, 1}, {2, 1}, {1, 2}, {7, 2}, {6, 1}};
constexpr Step kBlackKingStepsB[12] = {{0, 1}, {1, 1}, {1, 0}, {1, 7}, {0, 7}, {7, 7},
                                       {7, 0}, {7, 1}, {2, 7}, {1, 6}, {7, 6}, {6, 7}};
constexpr Step kWhiteFishSteps[3] = {{0, 1}, {1, 1}, {7, 1}};
constexpr Step kBlackFishSteps[3] = {{0, 7}, {7, 7}, {1, 7}};

// The five steps of a Met or Khon: four diagonals, then forward by `forward` ranks.
constexpr std::array<Step, 5> DiagonalSteps(int forward) {
    return {{{1, 1}, {7, 7}, {1, 7}, {7, 1}, {0, forward & 7}}};
}

// Step of a line-piece code 0-27.
constexpr Step LineStep(int code) {
    if (code < 7)
        return {0, code + 1};
    if (code < 14)
        return {code - 6, 0};
    if (code < 21)
        return {code - 13, code - 13};
    const int d = code - 20;
    return {d, (8 - d) & 7};
}

// Line-piece code of a step, -1 when none; straight and diagonal as asked.
constexpr int LineCode(int df, int dr, bool straight, bool diagonal) {
    if (straight && df == 0 && dr != 0)
        return dr - 1;
    if (straight && dr == 0 && df != 0)
        return 7 + df - 1;
    if (diagonal && df != 0 && df == dr)
        return 14 + df - 1;
    if (diagonal && df != 0 && ((df + dr) & 7) == 0)
        return df == 4 ? 17 : 21 + df - 1;
    return -1;
}

template <std::size_t N> constexpr int FindStep(const Step (&steps)[N], int df, int dr) {
    for (std::size_t i = 0; i < N; ++i)
        if (steps[i].file == df && steps[i].rank == dr)
            return static_cast<int>(i);
    return -1;
}

constexpr int FindStep(const std::array<Step, 5>& steps, int df, int dr) {
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].file == df && steps[i].rank == dr)
            return static_cast<int>(i);
    return -1;
}

// The steps of a set-B Met (queen code) or Khon (bishop code) of a colour.
constexpr std::array<Step, 5> DiagonalStepsB(int kind, bool black) {
    const int forward = kind == 2 ? 2 : 1;
    return DiagonalSteps(black ? -forward : forward);
}

// Where the byte range of a tracked slot starts (0: the slot has none) and how many step codes
// it holds.
struct SlotRange {
    int start = 0;
    int codes = 0;
};

// Step codes per piece kind in set A.
constexpr int kCodesA[6] = {0, 10, 28, 8, 14, 14};

constexpr SlotRange RangeA(int kind, int n) {
    if (kind == 6)
        return n < 8 ? SlotRange{kPawnStart + 4 * n, 4} : SlotRange{};
    if (kind < 1 || kind > 5 || n > 2)
        return {};
    return {kRangeStart[kind][n], kRangeStart[kind][n] == 0 ? 0 : kCodesA[kind]};
}

constexpr SlotRange RangeB(int kind, int n, bool black) {
    const int c = black ? 1 : 0;
    switch (kind) {
    case 1:
        return n == 0 ? SlotRange{kKingStartB[c], 12} : SlotRange{};
    case 2:
        if (n == 0)
            return {kFirstMetStartB[c], 5};
        return n < 9 ? SlotRange{kMoreMetStartB[c] + 5 * (n - 1), 5} : SlotRange{};
    case 3:
        return n < 2 ? SlotRange{kKnightStartB[n], 8} : SlotRange{};
    case 4:
        return n < 2 ? SlotRange{kKhonStartB[c][n], 5} : SlotRange{};
    case 5:
        return n < 2 ? SlotRange{kRookStartB[n], 14} : SlotRange{};
    case 6:
        return n < 8 ? SlotRange{kFishStartB + 3 * n, 3} : SlotRange{};
    default:
        return {};
    }
}

// Step code of a move of a tracked piece (kind, colour) by the step (df, dr); -1 when the set
// has no code for it. Set A bishops take the line codes 14-27.
constexpr int StepCode(bool setB, int kind, bool black, int df, int dr) {
    switch (kind) {
    case 1:
        if (!setB)
            return FindStep(kKingSteps, df, dr);
        return black ? FindStep(kBlackKingStepsB, df, dr) : FindStep(kWhiteKingStepsB, df, dr);
    case 2:
        return setB ? FindStep(DiagonalStepsB(kind, black), df, dr) : LineCode(df, dr, true, true);
    case 3:
        return FindStep(kKnightSteps, df, dr);
    case 4:
        if (setB)
            return FindStep(DiagonalStepsB(kind, black), df, dr);
        return LineCode(df, dr, false, true) - 14;
    case 5:
        return LineCode(df, dr, true, false);
    case 6:
        if (setB)
            return black ? FindStep(kBlackFishSteps, df, dr) : FindStep(kWhiteFishSteps, df, dr);
        return black ? FindStep(kBlackPawnSteps, df, dr) : FindStep(kWhitePawnSteps, df, dr);
    default:
        return -1;
    }
}

// The step of a code; the inverse of StepCode.
constexpr Step CodeStep(bool setB, int kind, bool black, int code) {
    switch (kind) {
    case 1:
        return !setB ? kKingSteps[code] : black ? kBlackKingStepsB[code] : kWhiteKingStepsB[code];
    case 2:
        return setB ? DiagonalStepsB(kind, black)[code] : LineStep(code);
    case 3:
        return kKnightSteps[code];
    case 4:
        return setB ? DiagonalStepsB(kind, black)[code] : LineStep(code + 14);
    case 6:
        if (setB)
            return black ? kBlackFishSteps[code] : kWhiteFishSteps[code];
        return black ? kBlackPawnSteps[code] : kWhitePawnSteps[code];
    default:
        return LineStep(code);
    }
}

// What a byte means: piece kind, slot number, colour (0 either, 1 white, 2 black), and the step
// it stands for when white and when black moves, as file and rank differences modulo 8 packed
// into one byte (file * 8 + rank), so that decoding a move reads one table entry.
struct ByteMeaning {
    std::uint8_t kind = 0, slot = 0, colour = 0;
    std::uint8_t step[2] = {};
};

constexpr std::uint8_t PackedStep(Step step) {
    return static_cast<std::uint8_t>(((step.file & 7) << 3) | (step.rank & 7));
}

// The meanings of the 256 bytes of a set, made from the same ranges the encoder uses.
constexpr std::array<ByteMeaning, 256> MakeByteTable(bool setB) {
    std::array<ByteMeaning, 256> table{};
    for (int kind = 1; kind <= 6; ++kind)
        for (int n = 0; n < 9; ++n)
            for (int black = 0; black < 2; ++black) {
                const SlotRange white = setB ? RangeB(kind, n, false) : RangeA(kind, n);
                const SlotRange other = setB ? RangeB(kind, n, true) : white;
                const SlotRange range = black != 0 ? other : white;
                const bool shared = white.start == other.start;
                for (int c = 0; c < range.codes; ++c) {
                    ByteMeaning& meaning = table[static_cast<std::size_t>(range.start + c)];
                    meaning.kind = static_cast<std::uint8_t>(kind);
                    meaning.slot = static_cast<std::uint8_t>(n);
                    meaning.colour = static_cast<std::uint8_t>(shared ? 0 : 1 + black);
                    // A shared byte means the same step code for both colours; a byte of one
                    // colour is read only when that colour moves.
                    for (int mover = 0; mover < 2; ++mover)
                        if (shared || mover == black)
                            meaning.step[mover] = PackedStep(CodeStep(setB, kind, mover != 0, c));
                }
            }
    return table;
}

constexpr std::array<ByteMeaning, 256> kByteTableA = MakeByteTable(false);
constexpr std::array<ByteMeaning, 256> kByteTableB = MakeByteTable(true);

// The encoder's side of the same tables: for each set, slot id (kind, colour bit 8, slot number
// from bit 4) and step (file and rank differences modulo 8, file * 8 + rank) the byte that codes
// the move, kEscape where the slot has no range or its range no code for the step.
using EncodingTable = std::array<std::array<std::array<std::uint8_t, 64>, 256>, 2>;

constexpr EncodingTable MakeEncodingTable() {
    EncodingTable table{};
    for (int set = 0; set < 2; ++set)
        for (int id = 0; id < 256; ++id) {
            const int kind = id & 7;
            const bool black = (id & 8) != 0;
            const int n = id >> 4;
            const SlotRange range = n > 8      ? SlotRange{}
                                    : set != 0 ? RangeB(kind, n, black)
                                               : RangeA(kind, n);
            for (int step = 0; step < 64; ++step) {
                const int code = StepCode(set != 0, kind, black, step >> 3, step & 7);
                table[set][id][step] = static_cast<std::uint8_t>(
                    code >= 0 && code < range.codes ? range.start + code : MoveIndexCoder::kEscape);
            }
        }
    return table;
}

// Not constexpr: its 32,768 entries take more evaluation steps than clang allows a constant
// expression, so a compiler may fill it when the program loads.
const EncodingTable kEncodingTable = MakeEncodingTable();

// True in the variants where one side may hold several kings (giveaway, twin chess).
bool HasSeveralKings(const Position& position) {
    const int variant = position.GetVariant();
    return variant == Variant::kGiveaway || variant == Variant::kTwinChess;
}

bool IsNullNode(const MoveNode& node) {
    return node.from == node.to && (node.special & MoveFlag::kCastlingMask) == 0;
}

} // namespace

// ---------------------------------------------------------------- move index coder

void MoveIndexCoder::Configure(const std::uint8_t* board, int scanOrder, int selector) {
    cambodian = selector == kCambodianSelector;
    // The first id past the tracked slots of each piece kind (ids step by 16 per slot).
    const std::uint8_t others = cambodian ? 32 : 48;
    limits = {others,
              static_cast<std::uint8_t>(selector == 4 ? 32 : 16),
              static_cast<std::uint8_t>(cambodian ? 144 : 48),
              others,
              others,
              others,
              128,
              others};
    state.squareMap.fill(0);
    state.slotSquare.fill(255);
    std::array<int, 16> next{};
    for (int code = 0; code < 16; ++code)
        next[code] = code;
    // Only the occupied squares are visited, in the scan order.
    for (Bitboard left = SquareSetsOf(board).occupied; left != 0;) {
        const int square = scanOrder == 0 ? std::countr_zero(left) : 63 - std::countl_zero(left);
        left &= ~(Bitboard{1} << square);
        const int code = board[square] & 15;
        if ((code & 7) == 7)
            continue;
        const int id = next[code];
        state.squareMap[square] = static_cast<std::uint8_t>(id);
        if (id < Limit(code & 7)) {
            state.slotSquare[id] = static_cast<std::uint8_t>(square);
            next[code] += 16;
        }
    }
}

int MoveIndexCoder::EncodeMove(const MoveNode& node) const {
    return IndexOf(node);
}

[[gnu::always_inline]] inline int MoveIndexCoder::IndexOf(const MoveNode& node) const {
    const int id = state.squareMap[node.from & 63];
    const int kind = id & 7;
    if (id == 0 || id >= Limit(kind))
        return kEscape;
    const int step =
        ((((node.to >> 3) - (node.from >> 3)) & 7) << 3) | (((node.to & 7) - (node.from & 7)) & 7);
    return kEncodingTable[cambodian ? 1 : 0][static_cast<std::size_t>(id)]
                         [static_cast<std::size_t>(step)];
}

bool MoveIndexCoder::DecodeMove(int value, bool blackToMove, MoveNode& node) const {
    const ByteMeaning& meaning = (cambodian ? kByteTableB : kByteTableA)[value & 255];
    if (meaning.kind == 0 || (meaning.colour != 0 && (meaning.colour == 2) != blackToMove))
        return false;
    const int id = meaning.kind | (blackToMove ? 8 : 0) | (meaning.slot << 4);
    const int origin = state.slotSquare[id];
    if (origin > 63)
        return false;
    const int step = meaning.step[blackToMove ? 1 : 0];
    node.from = static_cast<std::uint8_t>(origin);
    node.to = static_cast<std::uint8_t>((((origin >> 3) + (step >> 3)) & 7) << 3 |
                                        (((origin & 7) + step) & 7));
    node.special = 0;
    node.promotion = 0;
    return true;
}

int MoveIndexCoder::FreeId(int code) const {
    int id = code;
    while (id < Limit(code & 7) && state.slotSquare[id] != 255)
        id += 16;
    return id;
}

void MoveIndexCoder::RemoveSlot(int id) {
    const int kind = id & 7;
    if (id >= Limit(kind))
        return;
    if (kind == 6) {
        state.slotSquare[id] = 255;
        return;
    }
    int cur = id;
    while (cur + 16 < Limit(kind) && state.slotSquare[cur + 16] != 255) {
        const int square = state.slotSquare[cur + 16];
        state.slotSquare[cur] = static_cast<std::uint8_t>(square);
        state.squareMap[square] = static_cast<std::uint8_t>(cur);
        cur += 16;
    }
    state.slotSquare[cur] = 255;
}

void MoveIndexCoder::Update(const MoveNode& node, const Position& before) {
    Follow(node, before);
}

// Most moves move one piece and take at most the one on the target: they are followed inline,
// en passant, promotions and castling apart.
[[gnu::always_inline]] inline void MoveIndexCoder::Follow(const MoveNode& node,
                                                          const Position& before) {
    if (IsNullNode(node))
        return;
    const int castling = node.special & MoveFlag::kCastlingMask;
    if (castling != 0 && before.GetVariant() == Variant::kChess960) {
        FollowChess960Castling(node, before, castling);
        return;
    }
    const int from = node.from & 63;
    const int to = node.to & 63;
    const int id = state.squareMap[from];
    const int captured = state.squareMap[to];
    state.squareMap[from] = 0;
    state.squareMap[to] = static_cast<std::uint8_t>(id);
    if (id != 0 && id < Limit(id & 7))
        state.slotSquare[id] = static_cast<std::uint8_t>(to);
    if (captured != 0 && ((captured & 7) != 1 || HasSeveralKings(before)))
        RemoveSlot(captured);
    if ((node.special & (MoveFlag::kEnPassant | MoveFlag::kPromotion)) != 0 || castling != 0)
        FollowSpecialMove(node, id, castling);
}

void MoveIndexCoder::FollowSpecialMove(const MoveNode& node, int id, int castling) {
    const int from = node.from & 63;
    const int to = node.to & 63;
    if (node.special & MoveFlag::kEnPassant) {
        const int square = (to & ~7) | (from & 7);
        const int taken = state.squareMap[square];
        state.squareMap[square] = 0;
        if (taken != 0)
            RemoveSlot(taken);
    }
    if ((node.special & MoveFlag::kPromotion) && id != 0) {
        RemoveSlot(id);
        const int newId = FreeId((node.promotion & 7) | (id & 8));
        state.squareMap[to] = static_cast<std::uint8_t>(newId);
        if (newId < Limit(newId & 7))
            state.slotSquare[newId] = static_cast<std::uint8_t>(to);
    }
    if (castling != 0) {
        static constexpr int kRook[9][2] = {{0, 0}, {0, 24}, {56, 40}, {0, 0},  {7, 31},
                                            {0, 0}, {0, 0},  {0, 0},   {63, 47}};
        if (castling == 1 || castling == 2 || castling == 4 || castling == 8) {
            const int rookId = state.squareMap[kRook[castling][0]];
            state.squareMap[kRook[castling][0]] = 0;
            state.squareMap[kRook[castling][1]] = static_cast<std::uint8_t>(rookId);
            if (rookId != 0 && rookId < Limit(rookId & 7))
                state.slotSquare[rookId] = static_cast<std::uint8_t>(kRook[castling][1]);
        }
    }
}

void MoveIndexCoder::FollowChess960Castling(const MoveNode& node, const Position& before,
                                            int castling) {
    const auto* chess = before.AsChessPosition();
    std::uint8_t rookStart = 0;
    int kingTarget = 0;
    int rookTarget = 0;
    if (chess == nullptr)
        return;
    switch (castling) {
    case MoveFlag::kWhiteLong:
        chess->GetWhiteLongRookStart(rookStart);
        kingTarget = 16;
        rookTarget = 24;
        break;
    case MoveFlag::kWhiteShort:
        chess->GetWhiteShortRookStart(rookStart);
        kingTarget = 48;
        rookTarget = 40;
        break;
    case MoveFlag::kBlackLong:
        chess->GetBlackLongRookStart(rookStart);
        kingTarget = 23;
        rookTarget = 31;
        break;
    default:
        chess->GetBlackShortRookStart(rookStart);
        kingTarget = 55;
        rookTarget = 47;
        break;
    }
    // The node names the king's target (a Chess960 castling may land the king on its rook's
    // square, or leave either where it stands): the king's own square is the position's.
    const int kingStart = chess->sideToMove == 0 ? chess->whiteKingSquare : chess->blackKingSquare;
    const int kingId = state.squareMap[kingStart & 63];
    const int rookId = state.squareMap[rookStart & 63];
    state.squareMap[kingStart & 63] = 0;
    state.squareMap[rookStart & 63] = 0;
    state.squareMap[kingTarget] = static_cast<std::uint8_t>(kingId);
    state.squareMap[rookTarget] = static_cast<std::uint8_t>(rookId);
    if (kingId != 0 && kingId < Limit(kingId & 7))
        state.slotSquare[kingId] = static_cast<std::uint8_t>(kingTarget);
    if (rookId != 0 && rookId < Limit(rookId & 7))
        state.slotSquare[rookId] = static_cast<std::uint8_t>(rookTarget);
}

int CoderStateStack::Pop(MoveIndexCoder& coder) {
    if (states.empty())
        return 1;
    coder.state = states.back();
    states.pop_back();
    return 0;
}

// ---------------------------------------------------------------- codec runs

// A node of a decoded line that opens variations: its ply, the position and coder state before it.
struct GameBodyCodec::Branch {
    int ply = 0;
    std::unique_ptr<Position> position;
    MoveIndexCoder::State coder;
};

// A move list of a variant that also generates the moves of one origin square alone: the
// entries of the variant's full list with that origin, in the same order, made by the same
// generators (Chess960 castling aside, whose entries carry the king's destination as origin).
struct GameBodyCodec::OriginMoves {
    virtual ~OriginMoves() = default;
    // True for the variants whose full list is its origins' lists put together.
    static bool Serves(int variant) {
        return variant == Variant::kClassical || variant == Variant::kChess960 ||
               variant == Variant::kOukChatrang || variant == Variant::kTwinChess;
    }
    // The list of a served variant.
    static std::unique_ptr<OriginMoves> Make(int variant);
    // The variant of the list.
    virtual int Variant() const = 0;
    // Generates the moves of the piece of the side to move on the square; answers the list.
    virtual const MoveList& GenerateFrom(const ChessPosition& position, int square) = 0;
};

namespace {

template <class VariantList>
class OriginMoveList final : public GameBodyCodec::OriginMoves, private VariantList {
public:
    int Variant() const override { return VariantList::GetVariant(); }
    const MoveList& GenerateFrom(const ChessPosition& position, int square) override {
        this->Clear();
        this->LoadState(position);
        const std::uint8_t piece = this->board[square];
        if (piece != 0 && (piece & 8) == this->side) {
            this->currentSquare = static_cast<std::uint8_t>(square);
            this->currentKind = static_cast<std::uint8_t>(piece & 7);
            this->GenerateKind(this->currentKind);
        }
        return *this;
    }
};

} // namespace

std::unique_ptr<GameBodyCodec::OriginMoves> GameBodyCodec::OriginMoves::Make(int variant) {
    switch (variant) {
    case Variant::kChess960:
        return std::make_unique<OriginMoveList<Chess960MoveList>>();
    case Variant::kOukChatrang:
        return std::make_unique<OriginMoveList<OukChatrangMoveList>>();
    case Variant::kTwinChess:
        return std::make_unique<OriginMoveList<TwinChessMoveList>>();
    default:
        return std::make_unique<OriginMoveList<ClassicalMoveList>>();
    }
}

GameBodyCodec::GameBodyCodec(GameBody& body) : body(body) {}

GameBodyCodec::~GameBodyCodec() {
    delete moveList;
}

const std::array<std::uint8_t, 256>& GameBodyCodec::EncodingTable(int kind) {
    return Tables().encode[kind & 15];
}

const std::array<std::uint8_t, 256>& GameBodyCodec::DecodingTable(int kind) {
    return Tables().decode[kind & 15];
}

void GameBodyCodec::SetCoding(int gameKind, bool decoding) {
    const KindCoding& coding = kKinds[gameKind];
    const int tableKind = coding.writtenAs;
    substTable = decoding ? DecodingTable(tableKind).data() : EncodingTable(tableKind).data();
    substMode = static_cast<std::uint8_t>(coding.formula);
    squareShift = static_cast<std::uint16_t>(coding.shift);
    squareCoding = coding.square;
    kind = gameKind;
    if (!squareCoding) {
        if (!indexCoder)
            indexCoder = std::make_unique<MoveIndexCoder>();
        indexCoder->Configure(body.workPosition->GetBoard().squares, coding.scanOrder,
                              coding.selector);
    }
    if (decoding)
        return; // the decoder keeps the coder's states with its branches
    if (!coderStates)
        coderStates = std::make_unique<CoderStateStack>();
    coderStates->Clear();
}

void GameBodyCodec::Finish(bool savedAnnotations) {
    if (body.keepHelpers && coderStates)
        coderStates->Clear();
    else
        coderStates.reset();
    gameFile = nullptr;
    annotationFile = nullptr;
    buffer = nullptr;
    replayBuffer = nullptr;
    body.withAnnotations = savedAnnotations;
    body.busy = false;
}

[[gnu::always_inline]] inline bool GameBodyCodec::PutByte(int value) {
    if (status != 0)
        return false;
    if (bufferPos >= limit) {
        status = gameFile != nullptr ? gameFile->Flush(bufferPos) : 12;
        if (status == 0 && limit <= 0)
            status = 12;
        if (status != 0)
            return false;
        bufferPos = 0;
    }
    const int c = moveCounter & 0xFF;
    const int stored =
        substMode == 0 ? substTable[value & 0xFF] + c : substTable[(value + c) & 0xFF];
    buffer[bufferPos++] = static_cast<std::uint8_t>(stored);
    ++byteCounter;
    return true;
}

bool GameBodyCodec::PutWord(int value) {
    return PutByte(value >> 8) && PutByte(value);
}

int GameBodyCodec::SquareValue(const MoveNode& node, const Position& position) const {
    int value = ((node.from & 63) << squareShift) | ((node.to & 63) << (6 - squareShift));
    if (node.special & MoveFlag::kPromotion) {
        static constexpr int kCode[6] = {0, 0, 0, 3, 2, 1}; // queen 0, rook 1, bishop 2, knight 3
        const int piece = node.promotion & 7;
        const int code =
            position.GetVariant() == Variant::kGiveaway && !squareCoding ? piece : kCode[piece % 6];
        value |= code << 12;
    }
    return value;
}

[[gnu::always_inline]] inline void GameBodyCodec::AfterEncodedMove(const MoveNode& node) {
    if (body.withAnnotations && node.annotations != nullptr && node.annotations->GetCount() > 0 &&
        annotationFile->WriteBlock(*node.annotations, moveCounter) != 0)
        body.withAnnotations = false;
    ++moveCounter;
}

namespace {

// True when the node has a variation that holds moves (empty lines are not stored).
bool HasStoredVariations(const MoveNode& node) {
    for (int j = 0; node.variations != nullptr && j < node.variations->count; ++j)
        if (node.variations->lines[j].count > 0)
            return true;
    return false;
}

// The variations of a node that hold moves.
std::vector<const MoveLine*> StoredVariations(const MoveNode& node) {
    std::vector<const MoveLine*> lines;
    for (int j = 0; node.variations != nullptr && j < node.variations->count; ++j)
        if (node.variations->lines[j].count > 0)
            lines.push_back(&node.variations->lines[j]);
    return lines;
}

// Plays a completed node (or the null move) on the position.
void PlayNode(Position& position, const MoveNode& node) {
    if (IsNullNode(node))
        position.DoNullMove();
    else
        position.DoMove(node);
}

// Copies what the encoder reads of a stored node before completing it: squares, flags and
// promotion (the rest is worked out anew, the text is not needed).
void CopyMoveBytes(const MoveNode& stored, MoveNode& node) {
    node.from = stored.from;
    node.to = stored.to;
    node.special = stored.special;
    node.promotion = stored.promotion;
    node.captured = stored.captured;
    node.piece = stored.piece;
}

// Completes a stored node against the position, keeping castling bits that the squares do not
// imply (Chess960 castling).
void CompleteStored(const Position& position, MoveNode& node) {
    if (IsNullNode(node))
        return;
    const std::uint8_t castling = node.special & MoveFlag::kCastlingMask;
    Position::CompleteMove(position, node);
    if (!(node.special & MoveFlag::kCastlingMask))
        node.special |= castling;
}

} // namespace

void GameBodyCodec::EncodeVariations(const MoveLine& line,
                                     std::vector<std::unique_ptr<Position>>& branches,
                                     bool square) {
    // Without a branch the list was never filled in (most lines have none).
    for (int i = static_cast<int>(branches.size()) - 1; i >= 0 && status == 0; --i) {
        if (!branches[i])
            continue;
        const std::vector<const MoveLine*> lines = StoredVariations(line.nodes[i]);
        for (std::size_t j = 0; j < lines.size(); ++j) {
            if (!square)
                coderStates->Pop(*indexCoder);
            const std::unique_ptr<Position> position(branches[i]->Clone());
            const bool more = j + 1 < lines.size();
            if (!square && more)
                coderStates->Push(*indexCoder); // the sibling's own 254 saves the same state again
            if (square)
                EncodeSquareLine(*lines[j], *position, more, true);
            else
                EncodeIndexLine(*lines[j], *position, more, true);
        }
    }
}

void GameBodyCodec::EncodeIndexLine(const MoveLine& line, Position& position, bool moreSiblings,
                                    bool inVariation) {
    std::vector<std::unique_ptr<Position>> branches; // per node, its position where it branches
    // Nodes completed when they were added are taken whole in standard chess, where the coder
    // asks the position (and the start positions of variations) for its variant alone: the
    // moves are then neither completed nor played.
    const bool completed = body.nodesCompleted && position.GetVariant() == Variant::kClassical;
    MoveNode node; // else completed anew for each move from the squares, flags and promotion
    for (int i = 0; i < line.count && status == 0; ++i) {
        CopyMoveBytes(line.nodes[i], node);
        if (!completed)
            CompleteStored(position, node);
        const bool branchesHere = HasStoredVariations(line.nodes[i]);
        if (i == 0 && inVariation) {
            if (moreSiblings)
                PutByte(kVariationByte);
            if (branchesHere)
                PutByte(kAlsoBranchByte);
        } else if (branchesHere) {
            PutByte(kVariationByte);
        }
        if (branchesHere) {
            coderStates->Push(*indexCoder);
            branches.resize(static_cast<std::size_t>(line.count));
            branches[i].reset(position.Clone());
        }
        if (node.from == node.to) {
            if (position.GetVariant() == Variant::kChess960 &&
                (node.special & MoveFlag::kCastlingMask)) {
                PutByte(MoveIndexCoder::kEscape);
                PutWord(SquareValue(node, position));
            } else {
                PutByte(kNullValue);
            }
        } else if (node.special & MoveFlag::kPromotion) {
            PutByte(MoveIndexCoder::kEscape);
            PutWord(SquareValue(node, position));
        } else {
            const int index = indexCoder->IndexOf(node);
            PutByte(index);
            if (index == MoveIndexCoder::kEscape)
                PutWord(SquareValue(node, position));
        }
        indexCoder->Follow(node, position);
        if (!completed)
            PlayNode(position, node);
        AfterEncodedMove(line.nodes[i]);
        if (body.markerPending && moveCounter >= markerCounter) {
            PutByte(kMarkerByte);
            body.markerPending = false;
        }
    }
    PutByte(kLineEndByte);
    EncodeVariations(line, branches, false);
}

void GameBodyCodec::EncodeSquareLine(const MoveLine& line, Position& position, bool moreSiblings,
                                     bool inVariation) {
    std::vector<std::unique_ptr<Position>> branches; // per node, its position where it branches
    MoveNode node;
    for (int i = 0; i < line.count && status == 0; ++i) {
        CopyMoveBytes(line.nodes[i], node);
        const bool branchesHere = HasStoredVariations(line.nodes[i]);
        CompleteStored(position, node);
        int value = SquareValue(node, position);
        if (i == 0 && inVariation) {
            if (branchesHere)
                PutWord(kAlsoBranchWord);
            if (moreSiblings)
                value |= 0x8000;
        } else if (branchesHere) {
            value |= 0x8000;
        }
        if (i == line.count - 1)
            value |= 0x4000;
        if (body.markerPending && !(node.special & MoveFlag::kPromotion) &&
            moveCounter >= markerCounter) {
            value |= 0x1000;
            body.markerPending = false;
        }
        if (branchesHere) {
            branches.resize(static_cast<std::size_t>(line.count));
            branches[i].reset(position.Clone());
        }
        PutWord(value);
        PlayNode(position, node);
        AfterEncodedMove(line.nodes[i]);
    }
    EncodeVariations(line, branches, true);
}

int GameBodyCodec::Encode(std::span<std::uint8_t> buf, GameFileIo* writer,
                          AnnotationFileIo* annotations) {
    if (body.busy)
        return 1;
    const int gameKind = body.flags & GameBody::kKindMask;
    if (gameKind > 15)
        return 29;
    body.busy = true;
    if (annotations == nullptr)
        body.withAnnotations = false;
    const bool savedAnnotations = body.withAnnotations;
    gameFile = writer;
    annotationFile = annotations;
    buffer = buf.data();
    limit = static_cast<std::int32_t>(buf.size());
    bufferPos = byteCounter = moveCounter = status = 0;
    if (body.MakeWorkPosition() == nullptr) {
        Finish(savedAnnotations);
        return 6;
    }
    if (body.withAnnotations && body.gameAnnotations != nullptr &&
        body.gameAnnotations->GetCount() > 0 &&
        annotationFile->WriteBlock(*body.gameAnnotations, kGameAnnotationKey) != 0)
        body.withAnnotations = false;
    body.markerPending = markerValue != 0;
    const int storedKind = kKinds[gameKind].writtenAs;
    body.flags = static_cast<std::uint16_t>((body.flags & ~GameBody::kKindMask) | storedKind);
    SetCoding(storedKind, false);
    const std::unique_ptr<Position> position(body.workPosition->Clone());
    if (squareCoding)
        EncodeSquareLine(body.mainLine, *position, false, false);
    else
        EncodeIndexLine(body.mainLine, *position, false, false);
    if (status == 0 && bufferPos > 0)
        status = gameFile != nullptr ? gameFile->Flush(bufferPos) : 12;
    const int result = status;
    Finish(savedAnnotations);
    return result;
}

bool GameBodyCodec::GetByte(int& value) {
    if (status != 0)
        return false;
    if (bufferPos >= limit) {
        std::int32_t newLimit = 0;
        status = gameFile != nullptr ? gameFile->Refill(byteCounter, newLimit) : 13;
        if (status == 0 && newLimit <= 0)
            status = 13;
        if (status != 0)
            return false;
        limit = std::min(newLimit, capacity);
        bufferPos = 0;
    }
    const int b = buffer[bufferPos++];
    ++byteCounter;
    const int c = moveCounter & 0xFF;
    value = substMode == 0 ? substTable[(b - c) & 0xFF] : (substTable[b] - c) & 0xFF;
    return true;
}

bool GameBodyCodec::ReadMove(int value, MoveNode& node, int& promotionBits, Position& position) {
    node.Clear();
    promotionBits = 0;
    if (squareCoding || value == MoveIndexCoder::kEscape) {
        int word = value;
        if (!squareCoding) {
            int high = 0;
            int low = 0;
            if (!GetByte(high) || !GetByte(low)) {
                status = 0;
                body.lastError = 13;
                return false;
            }
            word = (high << 8) | low;
        }
        node.from = static_cast<std::uint8_t>((word >> squareShift) & 63);
        node.to = static_cast<std::uint8_t>((word >> (6 - squareShift)) & 63);
        promotionBits = (word >> 12) & (squareCoding ? 3 : 7);
        return true;
    }
    if (value == kNullValue)
        return true;
    if (!indexCoder->DecodeMove(value, position.IsBlackToMove(), node)) {
        body.lastError = 30;
        return false;
    }
    return true;
}

// Along a line of classical chess whose start position has the side not to move out of check,
// every decoded move is legal, so whether the side to move stands in check follows from the
// move just played alone (IsCheckByMove); and with the side to move out of check, a move of a
// piece other than the king is legal exactly when it opens no line to its own king
// (IsLineOpenedByMove). Both look along one or two lines instead of testing every attacker.
struct GameBodyCodec::LineChecks {
    bool known = false;                   // the line is classical and the shortcuts hold
    bool inCheck = false;                 // the side to move stands in check (when known)
    const ChessPosition* chess = nullptr; // the line's position as a chess position (when known)
    Bitboard occupied = 0; // the occupied squares of that position, kept in step (when known)
};

GameBodyCodec::LineChecks GameBodyCodec::ChecksAtLineStart(const Position& position) {
    LineChecks checks;
    const auto* chess = position.AsChessPosition();
    if (chess == nullptr || position.GetVariant() != Variant::kClassical ||
        !position.HasMoveRules() || chess->IsOpponentInCheck())
        return checks;
    checks.known = true;
    checks.inCheck = chess->IsInCheck();
    checks.chess = chess;
    checks.occupied = OccupiedSquares(chess->board);
    return checks;
}

namespace {

// The king square of the side to move.
int CodecKingToMove(const ChessPosition& chess) {
    return chess.sideToMove == 0 ? chess.whiteKingSquare : chess.blackKingSquare;
}

// The position's legality test of a generated entry, through the line's shortcut where it holds.
bool CodecIsLegalEntry(const ChessPosition& chess, const CompactMove& entry, bool knownOutOfCheck) {
    const bool plain = (entry.special & (MoveFlag::kCastlingMask | MoveFlag::kEnPassant)) == 0 &&
                       Piece::KindOf(chess.board[entry.from]) != Piece::kKing &&
                       Piece::KindOf(chess.board[entry.to]) != Piece::kKing;
    if (knownOutOfCheck && plain)
        return !IsLineOpenedByMove(chess.board, CodecKingToMove(chess), entry.from, entry.to,
                                   chess.sideToMove == 0);
    return chess.IsLegalMove(entry.from, entry.to, entry.special);
}

// The legality of an ordinary classical move that CodecSurelyGenerated admitted: being generated,
// it passes the position's pseudo-legality test, so only the king's safety after it is left.
// `occupied`: the occupied squares of the position.
bool CodecIsLegalOrdinary(const ChessPosition& chess, Bitboard occupied, int from, int to,
                          bool knownOutOfCheck) {
    const bool byBlack = chess.sideToMove == 0;
    if (Piece::KindOf(chess.board[from]) == Piece::kKing)
        return !IsSquareAttackedAfterOwnMove(chess.board, occupied, to, byBlack, from, to);
    const int king = CodecKingToMove(chess);
    if (knownOutOfCheck)
        return !IsLineOpenedByMove(chess.board, occupied, king, from, to, byBlack);
    return !IsSquareAttackedAfterOwnMove(chess.board, occupied, king, byBlack, from, to);
}

// True when the move generators surely make the move from -> to of the side to move as an
// ordinary move (no castling, en passant or promotion): its own piece stands on the origin and
// reaches the target by its own step or along a free line, the target holding no piece of its
// side and no king. False leaves the answer to the generated list. `occupied`: the occupied
// squares of the position.
bool CodecSurelyGenerated(const ChessPosition& chess, Bitboard occupied, int from, int to) {
    const int piece = chess.board[from];
    const int side = chess.sideToMove == 0 ? 0 : Piece::kBlack;
    if (piece == 0 || (piece & Piece::kBlack) != side)
        return false;
    const int target = chess.board[to];
    if (target != 0 && ((target & Piece::kBlack) == side || Piece::KindOf(target) == Piece::kKing))
        return false;
    if (Piece::KindOf(piece) != Piece::kPawn)
        return PieceReachesSquare(chess.board, occupied, from, to);
    const int forward = side == 0 ? 1 : -1;
    const int rankStep = RankOfSquare(to) - RankOfSquare(from);
    const int fileStep = FileOfSquare(to) - FileOfSquare(from);
    if (RankOfSquare(to) == 0 || RankOfSquare(to) == 7)
        return false;
    if (fileStep == 0)
        return target == 0 && (rankStep == forward || (rankStep == 2 * forward &&
                                                       RankOfSquare(from) == (side == 0 ? 1 : 6) &&
                                                       chess.board[from + forward] == 0));
    return (fileStep == 1 || fileStep == -1) && rankStep == forward && target != 0;
}

} // namespace

// The legal moves of a position are its generated moves that pass the position's legality test
// (the list's filter), so testing only the generated entry with the node's squares answers the
// same as looking the node up in the legal list, at a fraction of the cost. Only the moves of the
// node's origin are generated, except where the full list is needed: Chess960 castling (written
// with the king's destination as origin and target) and giveaway (which narrows its list to
// captures when any capture is legal).
const CompactMove* GameBodyCodec::FindLegalEntry(const Position& position, const MoveNode& node,
                                                 const LineChecks& checks) {
    // Most stored moves of classical chess are checked without generating any move.
    if (checks.known && (node.special & MoveFlag::kPromotion) == 0 && node.promotion == 0 &&
        CodecSurelyGenerated(*checks.chess, checks.occupied, node.from, node.to)) {
        directEntry = CompactMove(node.from, node.to, 0, 0);
        return CodecIsLegalOrdinary(*checks.chess, checks.occupied, node.from, node.to,
                                    !checks.inCheck)
                   ? &directEntry
                   : nullptr;
    }
    const auto* chess = position.AsChessPosition();
    const int variant = position.GetVariant();
    if (chess != nullptr && variant == Variant::kClassical && position.HasMoveRules() &&
        (node.special & MoveFlag::kPromotion) == 0 && node.promotion == 0) {
        const Bitboard occupied = OccupiedSquares(chess->board);
        if (CodecSurelyGenerated(*chess, occupied, node.from, node.to)) {
            directEntry = CompactMove(node.from, node.to, 0, 0);
            return CodecIsLegalOrdinary(*chess, occupied, node.from, node.to, false) ? &directEntry
                                                                                     : nullptr;
        }
    }
    const MoveList* list = nullptr;
    bool tested = false;
    if (chess != nullptr && node.from != node.to && OriginMoves::Serves(variant)) {
        if (!originMoves || originMoves->Variant() != variant)
            originMoves = OriginMoves::Make(variant);
        list = &originMoves->GenerateFrom(*chess, node.from);
    } else {
        tested = chess == nullptr || variant == Variant::kGiveaway;
        list = position.GetMoveList(moveList, true, tested);
    }
    const int index = list != nullptr ? list->IndexOf(node) : -1;
    if (index < 0)
        return nullptr;
    const CompactMove& entry = list->At(index);
    if (!tested && position.HasMoveRules() &&
        !CodecIsLegalEntry(*chess, entry, checks.known && !checks.inCheck))
        return nullptr;
    return &entry;
}

bool GameBodyCodec::PlayDecoded(MoveNode& node, Position& position, int promotionBits,
                                LineChecks& checks) {
    if (node.from == 0 && node.to == 0) {
        if (!position.IsNullMoveAllowed())
            return false;
        node.special = 0;
        position.DoNullMove();
        checks = ChecksAtLineStart(position);
        if (checks.known)
            node.SetGivesCheck(checks.inCheck);
        return true;
    }
    static constexpr int kPiece[8] = {2, 5, 4, 3, 0, 0, 0, 0};
    const bool giveaway =
        !checks.known && position.GetVariant() == Variant::kGiveaway && !squareCoding;
    node.promotion = static_cast<std::uint8_t>(giveaway ? promotionBits : kPiece[promotionBits]);
    node.special = node.promotion != 0 ? MoveFlag::kPromotion : 0;
    if (checks.known)
        ChessPosition::CompleteMove(*checks.chess, node);
    else
        Position::CompleteMove(position, node);
    if (!(node.special & MoveFlag::kPromotion)) {
        node.promotion = 0;
        if (promotionBits != 0 && markerValue == 0) {
            markerValue =
                static_cast<std::uint16_t>(giveaway ? promotionBits : kPiece[promotionBits]);
            markerCounter = moveCounter;
        }
    }
    const bool kingStays = node.from == node.to && (node.special & MoveFlag::kCastlingMask);
    const Board& board = checks.known ? checks.chess->board : position.GetBoard();
    if (!kingStays && !node.IsRealMove(board.squares))
        return false;
    // The stream holds squares only: castling bits that the squares do not imply (Chess960)
    // come from the legal move with those squares.
    const CompactMove* legal = FindLegalEntry(position, node, checks);
    if (legal == nullptr)
        return false;
    if (!(node.special & MoveFlag::kCastlingMask))
        node.special |= legal->special & MoveFlag::kCastlingMask;
    if (indexCoder && !squareCoding)
        indexCoder->Update(node, position);
    position.DoMove(node);
    if (checks.known) {
        const ChessPosition& chess = *checks.chess;
        if ((node.special & (MoveFlag::kCastlingMask | MoveFlag::kEnPassant)) != 0) {
            checks.occupied = OccupiedSquares(chess.board);
            checks.inCheck = chess.IsInCheck();
        } else {
            checks.occupied =
                (checks.occupied & ~(Bitboard{1} << node.from)) | (Bitboard{1} << node.to);
            checks.inCheck = IsCheckByMove(chess.board, checks.occupied, CodecKingToMove(chess),
                                           node.from, node.to);
        }
        node.SetGivesCheck(checks.inCheck);
    }
    return true;
}

std::unique_ptr<Position> GameBodyCodec::CopyPosition(const Position& source) {
    if (sparePositions.empty())
        return std::unique_ptr<Position>(source.Clone());
    Position* held = sparePositions.back().release();
    sparePositions.pop_back();
    AssignPosition(held, source);
    return std::unique_ptr<Position>(held);
}

void GameBodyCodec::DropBranches(std::size_t base) {
    for (std::size_t k = base; k < branches.size(); ++k)
        sparePositions.push_back(std::move(branches[k].position));
    branches.resize(base);
}

MoveLine& GameBodyCodec::WorkLine(int depth) {
    if (workLines.empty())
        workLines.resize(GameBody::kMaxReadDepth + 2); // never resized again: references stay valid
    MoveLine& line = workLines[static_cast<std::size_t>(depth)];
    line.Truncate(0, false);
    return line;
}

namespace {

// The class of spare node storage of the capacity (a multiple of 4): capacity / 4, the last class
// holding every larger capacity.
std::size_t StorageClass(int capacity, std::size_t classes) {
    return std::min(static_cast<std::size_t>(capacity / 4), classes - 1);
}

} // namespace

void GameBodyCodec::KeepStorage(MoveLine& line) {
    if (line.nodes == nullptr)
        return;
    line.Truncate(0, false);
    std::vector<MoveLine>& spares = spareStorage[StorageClass(line.capacity, kStorageClasses)];
    if (spares.size() < kMaxSpares)
        spares.emplace_back(std::move(line));
    else
        line.Clear();
}

void GameBodyCodec::KeepVariations(MoveLine& line) {
    for (int i = 0; i < line.count; ++i) {
        MoveNode& node = line.nodes[i];
        if (node.annotations != nullptr)
            node.FreeAnnotations();
        if (node.variations == nullptr)
            continue;
        std::unique_ptr<LineList> list(std::exchange(node.variations, nullptr));
        for (int j = 0; j < list->capacity; ++j) {
            if (j < list->count)
                KeepVariations(list->lines[j]);
            KeepStorage(list->lines[j]);
        }
        list->count = 0;
        list->flags = 0;
        if (spareLists.size() < kMaxSpares)
            spareLists.push_back(std::move(list));
    }
}

void GameBodyCodec::FitStorage(MoveLine& line, int plies) {
    if (line.capacity >= plies)
        return;
    for (std::size_t c = StorageClass(plies + 3, kStorageClasses); c < kStorageClasses; ++c) {
        std::vector<MoveLine>& spares = spareStorage[c];
        if (!spares.empty() && spares.back().capacity >= plies) {
            KeepStorage(line);
            line.Take(spares.back());
            spares.pop_back();
            return;
        }
    }
}

// Moves the decoded nodes into a new variation of the node, in a variation list and node storage
// kept from the game decoded before where there are any (else one allocation of each); 6 when out
// of memory.
int GameBodyCodec::AttachVariation(MoveNode& node, MoveLine& decoded) {
    if (node.variations == nullptr && !spareLists.empty()) {
        node.variations = spareLists.back().release();
        spareLists.pop_back();
    }
    if (node.AddVariation(MoveLine()) != 0)
        return 6;
    LineList& list = *node.variations;
    MoveLine& variation = list.lines[list.count - 1];
    FitStorage(variation, decoded.count);
    if (variation.MoveFrom(decoded, 0) == 0)
        return 0;
    list.Remove(list.count - 1);
    return 6;
}

void GameBodyCodec::DecodeBranches(MoveLine& line, std::size_t base, int depth, LineEnd& end) {
    // Nested lines push their own branches above these and drop them again; index, don't hold.
    for (std::size_t k = branches.size(); k > base && end == LineEnd::Ended; --k) {
        bool more = true;
        while (more && end == LineEnd::Ended) {
            more = false;
            std::unique_ptr<Position> position = CopyPosition(*branches[k - 1].position);
            if (indexCoder)
                indexCoder->state = branches[k - 1].coder;
            MoveLine& variation = WorkLine(depth + 1);
            end = DecodeLine(variation, *position, depth + 1, true, more);
            sparePositions.push_back(std::move(position));
            if (variation.count > 0 &&
                AttachVariation(line.nodes[branches[k - 1].ply], variation) != 0)
                end = LineEnd::Stopped;
        }
    }
}

GameBodyCodec::LineEnd GameBodyCodec::DecodeLine(MoveLine& line, Position& position, int depth,
                                                 bool inVariation, bool& moreSiblings) {
    if (depth > GameBody::kMaxReadDepth) {
        body.lastError = 30;
        return LineEnd::Stopped;
    }
    const std::size_t base = branches.size();
    bool branchNext = false;
    bool sawSibling = false;
    LineEnd end = LineEnd::Stopped;
    const int most = depth == 0 ? std::min<int>(body.maxPlies, kMaxLine) : kMaxLine;
    LineChecks checks = ChecksAtLineStart(position);
    while (true) {
        if (line.count >= most) {
            if (depth > 0)
                body.lastError = 30;
            break;
        }
        int value = 0;
        if (squareCoding) {
            int low = 0;
            if (!GetByte(value) || !GetByte(low)) {
                if (status != 0 && depth == 0 && line.count == 0 && bufferPos == 0 &&
                    gameFile == nullptr)
                    status = 0; // an empty main line is stored as nothing
                break;
            }
            value = (value << 8) | low;
            if (value == kAlsoBranchWord && inVariation && line.count == 0) {
                branchNext = true;
                continue;
            }
        } else {
            if (!GetByte(value))
                break;
            if (value == kLineEndByte) {
                end = LineEnd::Ended;
                break;
            }
            if (value == kVariationByte || value == kAlsoBranchByte) {
                if (variationsOn && value == kVariationByte && inVariation && line.count == 0 &&
                    !sawSibling)
                    sawSibling = moreSiblings = true;
                else if (variationsOn &&
                         (value == kVariationByte || (inVariation && line.count == 0)))
                    branchNext = true;
                continue;
            }
            if (value == kMarkerByte) {
                markerValue = 5;
                markerCounter = moveCounter;
                continue;
            }
            const bool admitted = value < MoveIndexCoder::kEscape + 1 ||
                                  (value >= 237 && value <= 246 && HasSeveralKings(position));
            if (!admitted) {
                if (mainOnly && replayBuffer != nullptr) {
                    body.lastError = 30;
                    break;
                }
                continue;
            }
        }
        if (line.count >= line.capacity && line.Reserve(line.capacity + 32) != 0) {
            status = 6;
            break;
        }
        MoveNode& node = line.nodes[line.count];
        int promotionBits = 0;
        if (!ReadMove(value, node, promotionBits, position))
            break;
        if (squareCoding && (value & 0x8000) && variationsOn) {
            if (inVariation && line.count == 0 && !sawSibling)
                sawSibling = moreSiblings = true;
            else
                branchNext = true;
        }
        if (branchNext) {
            branches.push_back({line.count, CopyPosition(position),
                                indexCoder ? indexCoder->state : MoveIndexCoder::State{}});
            branchNext = false;
        }
        const bool blackMoved = position.IsBlackToMove();
        if (!PlayDecoded(node, position, promotionBits, checks)) {
            node.Clear();
            body.lastError = 30;
            break;
        }
        if (replayBuffer != nullptr)
            replayBuffer->AddMove(node, blackMoved ? 1 : 0);
        if (body.makeTexts)
            body.WriteNodeText(position, node);
        if (body.withAnnotations && moveCounter == nextAnnotated) {
            auto* block = new MoveAnnoBlock();
            if (annotationFile->ReadBlock(*block, nextAnnotated) != 0 || block->GetCount() == 0) {
                delete block;
                if (moveCounter == nextAnnotated)
                    body.withAnnotations = false;
            } else {
                node.annotations = block;
            }
        }
        ++moveCounter;
        ++line.count;
        if (squareCoding && (value & 0x4000)) {
            end = LineEnd::Ended;
            break;
        }
    }
    if (end == LineEnd::Ended && variationsOn)
        DecodeBranches(line, base, depth, end);
    DropBranches(base);
    return end;
}

int GameBodyCodec::DecodeRun(std::span<std::uint8_t> buf, std::int32_t valid, GameFileIo* reader,
                             AnnotationFileIo* annotations, bool mainLineOnly,
                             GameReplayBuffer* replay) {
    if (body.busy)
        return 1;
    const int gameKind = body.flags & GameBody::kKindMask;
    if (gameKind > 15)
        return 29;
    body.busy = true;
    const bool savedAnnotations = body.withAnnotations;
    if (annotations == nullptr || mainLineOnly)
        body.withAnnotations = false;
    gameFile = reader;
    annotationFile = annotations;
    buffer = buf.data();
    capacity = static_cast<std::int32_t>(buf.size());
    limit = std::clamp<std::int32_t>(valid, 0, capacity);
    bufferPos = byteCounter = moveCounter = status = 0;
    body.lastError = 0;
    mainOnly = mainLineOnly;
    replayBuffer = replay;
    variationsOn = !mainLineOnly && body.readVariations;
    markerValue = 0;
    markerCounter = 2147483647;
    nextAnnotated = -1;
    // The line starts empty; room reserved for it beforehand (from the record's move count)
    // stays, and so do the variation lists of the game read before, for this game's variations.
    KeepVariations(body.mainLine);
    body.mainLine.Truncate(0, false);
    if (body.MakeWorkPosition() == nullptr) {
        Finish(savedAnnotations);
        return 6;
    }
    if (replay == nullptr)
        body.FreeGameAnnotations();
    if (body.withAnnotations) {
        MoveAnnoBlock block;
        if (annotationFile->ReadBlock(block, nextAnnotated) != 0)
            body.withAnnotations = false;
        else if (block.GetCount() > 0)
            body.SetGameAnnotations(&block);
    }
    SetCoding(gameKind, true);
    DropBranches(0);      // a codec kept from an earlier run starts without its branches
    branches.reserve(16); // room for the branches of most games, so that they rarely reallocate
    sparePositions.reserve(16);
    if (replay != nullptr)
        replay->Start(*body.workPosition);
    std::unique_ptr<Position> position = CopyPosition(*body.workPosition);
    bool more = false;
    DecodeLine(body.mainLine, *position, 0, false, more);
    sparePositions.push_back(std::move(position));
    const int result = status;
    Finish(savedAnnotations);
    return result;
}

int GameBodyCodec::Decode(std::span<std::uint8_t> buf, std::int32_t valid, GameFileIo* reader,
                          AnnotationFileIo* annotations) {
    return DecodeRun(buf, valid, reader, annotations, false, nullptr);
}

int GameBodyCodec::DecodeMainLine(std::span<std::uint8_t> buf, std::int32_t valid,
                                  GameFileIo* reader) {
    return DecodeRun(buf, valid, reader, nullptr, true, nullptr);
}

int GameBodyCodec::DecodeIntoReplay(GameReplayBuffer& replay, std::span<std::uint8_t> buf,
                                    std::int32_t valid, GameFileIo* reader) {
    const int result = DecodeRun(buf, valid, reader, nullptr, true, &replay);
    return result == 0 ? 0 : (result == 13 && reader == nullptr ? 13 : 0);
}

// ---------------------------------------------------------------- record head and file header

void PackHead(const GameBody& body, std::span<std::uint8_t, 4> out) {
    out[0] = static_cast<std::uint8_t>(body.flags & 0xFF);
    out[1] = static_cast<std::uint8_t>((body.recordLength >> 16) & 0xFF);
    out[2] = static_cast<std::uint8_t>((body.recordLength >> 8) & 0xFF);
    out[3] = static_cast<std::uint8_t>(body.recordLength & 0xFF);
}

void UnpackHead(GameBody& body, std::span<const std::uint8_t, 4> in) {
    body.flags = in[0];
    body.recordLength = (in[1] << 16) | (in[2] << 8) | in[3];
}

namespace {

void PutBig(std::uint8_t* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
}

std::uint64_t GetBig(const std::uint8_t* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | in[i];
    return value;
}

} // namespace

// Layout, big-endian: 0-1 header length (10 or 26), 2-5 size32, 6-9 second32, 10-17 size64,
// 18-25 second64 (the last two only when the length is above 10).
void PackFileHeader(const FileHeader& header, std::span<std::uint8_t, 26> out) {
    PutBig(out.data(), 26, 2);
    PutBig(out.data() + 2, static_cast<std::uint32_t>(header.size32), 4);
    PutBig(out.data() + 6, static_cast<std::uint32_t>(header.second32), 4);
    PutBig(out.data() + 10, static_cast<std::uint64_t>(header.size64), 8);
    PutBig(out.data() + 18, static_cast<std::uint64_t>(header.second64), 8);
}

bool UnpackFileHeader(std::span<const std::uint8_t> in, FileHeader& header) {
    if (in.size() < 10)
        return false;
    const auto length = static_cast<int>(GetBig(in.data(), 2));
    if ((length != 10 && length != 26) || in.size() < static_cast<std::size_t>(length))
        return false;
    header.size32 = static_cast<std::int32_t>(GetBig(in.data() + 2, 4));
    header.second32 = static_cast<std::int32_t>(GetBig(in.data() + 6, 4));
    if (length == 10) {
        header.size64 = header.size32;
        header.second64 = header.second32;
    } else {
        header.size64 = static_cast<std::int64_t>(GetBig(in.data() + 10, 8));
        header.second64 = static_cast<std::int64_t>(GetBig(in.data() + 18, 8));
    }
    return true;
}
