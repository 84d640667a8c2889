#include "app/chess/gamebodycodec.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>

#include "app/chess/gamebody.h"
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/setupposition.h"
#include "app/chess/tests/allocationcounter.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/data/databuffer.h"

namespace {

// A game file in memory: flushed bytes are collected, refills hand out nothing more.
struct MemoryFile : GameFileIo {
    std::vector<std::uint8_t>* sink = nullptr;
    std::span<std::uint8_t> buffer;
    int Refill(std::int32_t, std::int32_t&) override { return 13; }
    int Flush(std::int32_t count) override {
        sink->insert(sink->end(), buffer.begin(), buffer.begin() + count);
        return 0;
    }
};

// An annotation file in memory, keyed by move counter (0xFFFFFF: the game block).
struct MemoryAnnotations : AnnotationFileIo {
    std::map<std::int32_t, MoveAnnoBlock> blocks;
    std::map<std::int32_t, MoveAnnoBlock>::iterator next;
    bool reading = false;
    int WriteBlock(const MoveAnnoBlock& block, std::int32_t key) override {
        blocks[key] = block;
        return 0;
    }
    int ReadBlock(MoveAnnoBlock& block, std::int32_t& nextKey) override {
        if (!reading) {
            reading = true;
            auto game = blocks.find(0xFFFFFF);
            if (game != blocks.end())
                block = game->second;
            next = blocks.begin();
        } else if (next != blocks.end()) {
            block = next->second;
            ++next;
        }
        nextKey = next != blocks.end() && next->first != 0xFFFFFF ? next->first : -1;
        return 0;
    }
};

// Encodes the body through a small buffer (so that flushes happen) into bytes.
std::vector<std::uint8_t> EncodeBody(GameBody& body, AnnotationFileIo* annotations = nullptr) {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> buffer(7);
    MemoryFile file;
    file.sink = &bytes;
    file.buffer = buffer;
    GameBodyCodec codec(body);
    EXPECT_EQ(codec.Encode(buffer, &file, annotations), 0);
    return bytes;
}

// Plays a random legal move of the position into the node; false when there is none.
bool RandomMove(Position& position, std::mt19937& random, MoveNode& node) {
    std::unique_ptr<MoveList> list(position.NewMoveList(true, true));
    if (!list || list->GetCount() == 0)
        return false;
    const CompactMove& move = list->At(static_cast<int>(random() % list->GetCount()));
    node.Clear();
    node.from = move.from;
    node.to = move.to;
    node.special = move.special;
    node.promotion = move.promotion;
    Position::CompleteMove(position, node);
    return true;
}

// Fills a random line from the position, with variations down to the depth.
void RandomLine(MoveLine& line, Position& position, std::mt19937& random, int length, int depth) {
    for (int i = 0; i < length; ++i) {
        MoveNode node;
        if (!RandomMove(position, random, node))
            return;
        if (random() % 5 == 0) {
            node.GetAnnotations()->SetText(SString("c"), 0, 7);
        }
        if (depth > 0 && random() % 4 == 0) {
            const int count = 1 + static_cast<int>(random() % 3);
            for (int v = 0; v < count; ++v) {
                std::unique_ptr<Position> branch(position.Clone());
                MoveLine variation;
                RandomLine(variation, *branch, random, 1 + static_cast<int>(random() % 6),
                           depth - 1);
                if (variation.count > 0)
                    node.AddVariation(variation);
            }
        }
        position.DoMove(node);
        line.Append(node);
    }
}

// Compares two lines move by move, with variations and annotation presence.
void ExpectSameLine(const MoveLine& a, const MoveLine& b) {
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i) {
        const MoveNode& x = a.nodes[i];
        const MoveNode& y = b.nodes[i];
        ASSERT_EQ(x.from, y.from) << i;
        ASSERT_EQ(x.to, y.to) << i;
        ASSERT_EQ(x.promotion, y.promotion) << i;
        ASSERT_EQ(x.annotations != nullptr && x.annotations->GetCount() > 0,
                  y.annotations != nullptr && y.annotations->GetCount() > 0)
            << i;
        const int vx = x.variations ? x.variations->count : 0;
        const int vy = y.variations ? y.variations->count : 0;
        ASSERT_EQ(vx, vy) << i;
        for (int v = 0; v < vx; ++v)
            ExpectSameLine(x.variations->lines[v], y.variations->lines[v]);
    }
}

// Encodes and decodes, expecting the same tree.
void RoundTrip(GameBody& body) {
    MemoryAnnotations annotations;
    std::vector<std::uint8_t> bytes = EncodeBody(body, &annotations);
    GameBody copy;
    copy.SetSetupPosition(body.setup);
    copy.flags = body.flags;
    GameBodyCodec codec(copy);
    EXPECT_EQ(codec.Decode(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, &annotations),
              0);
    EXPECT_EQ(copy.lastError, 0);
    ExpectSameLine(body.mainLine, copy.mainLine);
    EXPECT_EQ(EncodeBody(copy), EncodeBody(body));
}

GameBody RandomBody(int variant, int kind, std::mt19937& random, int length, int depth) {
    GameBody body;
    body.ResetToVariant(variant);
    if (kind >= 0)
        body.flags = static_cast<std::uint16_t>((body.flags & ~GameBody::kKindMask) | kind);
    std::unique_ptr<Position> position(body.setup.position->Clone());
    RandomLine(body.mainLine, *position, random, length, depth);
    return body;
}

TEST(GameBodyCodec, EmptyMainLineIsOneEndByteInIndexCodingAndNothingInSquareCoding) {
    GameBody index;
    EXPECT_EQ(EncodeBody(index).size(), 1u);
    GameBody square;
    square.flags = 1;
    EXPECT_TRUE(EncodeBody(square).empty());
    GameBodyCodec codec(square);
    std::vector<std::uint8_t> none(4);
    EXPECT_EQ(codec.Decode(none, 0, nullptr, nullptr), 0);
    EXPECT_EQ(square.mainLine.count, 0);
}

TEST(GameBodyCodec, SubstitutionTablesAreInversePermutations) {
    for (int kind = 0; kind < 16; ++kind)
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(GameBodyCodec::DecodingTable(kind)[GameBodyCodec::EncodingTable(kind)[v]], v);
}

TEST(GameBodyCodec, RoundTripsEveryKindAndVariant) {
    struct Case {
        int variant;
        int kind;
    };
    const Case cases[] = {{0, 0}, {0, 1}, {0, 2},  {0, 3},  {0, 4},  {0, 5},  {0, 6},  {0, 7},
                          {1, 8}, {1, 9}, {2, 10}, {2, 11}, {3, 12}, {3, 13}, {4, 14}, {4, 15}};
    std::mt19937 random(1234);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameBody body = RandomBody(c.variant, c.kind, random, 80, 3);
        RoundTrip(body);
    }
}

TEST(GameBodyCodec, KindsWithScanOrderOneAreStoredAsTheirBaseKind) {
    std::mt19937 random(7);
    GameBody body = RandomBody(0, 6, random, 30, 0);
    EncodeBody(body);
    EXPECT_EQ(body.flags & GameBody::kKindMask, 4);
}

TEST(GameBodyCodec, VariationWhoseFirstMoveBranchesKeepsItsShape) {
    // 1.e4 (1.d4 (1.c4) (1.Nf3) d5) e5: the first move of the variation 1.d4 has its own
    // alternatives, which must stay below 1.d4 and not become siblings of it.
    for (int kind : {0, 1}) {
        GameBody body;
        body.flags = static_cast<std::uint16_t>(kind);
        std::unique_ptr<Position> p(body.setup.position->Clone());
        auto node = [](int from, int to) {
            MoveNode n;
            n.from = from;
            n.to = to;
            return n;
        };
        MoveLine inner1, inner2, variation;
        inner1.Append(node(17, 19)); // c2c4
        inner2.Append(node(48, 42)); // g1f3
        MoveNode d4 = node(25, 27);
        d4.AddVariation(inner1);
        d4.AddVariation(inner2);
        variation.Append(d4);
        variation.Append(node(30, 28)); // d7d5
        MoveNode e4 = node(33, 35);
        e4.AddVariation(variation);
        body.mainLine.Append(e4);
        body.mainLine.Append(node(38, 36));
        body.FillAllTexts();
        RoundTrip(body);
        GameBody copy;
        copy.flags = body.flags;
        std::vector<std::uint8_t> bytes = EncodeBody(body);
        GameBodyCodec codec(copy);
        ASSERT_EQ(codec.Decode(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, nullptr),
                  0);
        ASSERT_EQ(copy.mainLine.nodes[0].variations->count, 1);
        const MoveLine& v = copy.mainLine.nodes[0].variations->lines[0];
        ASSERT_EQ(v.count, 2);
        ASSERT_NE(v.nodes[0].variations, nullptr);
        EXPECT_EQ(v.nodes[0].variations->count, 2);
    }
}

// A pawn move of the start position (from and to as file * 8 + rank).
MoveNode StartMove(int from, int to) {
    MoveNode node;
    node.from = static_cast<std::uint8_t>(from);
    node.to = static_cast<std::uint8_t>(to);
    return node;
}

// 1.e4 (1.d4 (1.e4 (1.d4 ...))) e5: variations nested `depth` levels deep, each a single move
// of the start position.
GameBody NestedBody(int kind, int depth) {
    GameBody body;
    body.flags = static_cast<std::uint16_t>(kind);
    MoveLine inner;
    for (int level = depth; level >= 1; --level) {
        MoveNode node = level % 2 == 1 ? StartMove(25, 27) : StartMove(33, 35);
        if (inner.count > 0)
            node.AddVariation(inner);
        inner.Truncate(0, true);
        inner.Append(node);
    }
    MoveNode e4 = StartMove(33, 35);
    if (inner.count > 0)
        e4.AddVariation(inner);
    body.mainLine.Append(e4);
    body.mainLine.Append(StartMove(38, 36));
    body.FillAllTexts();
    return body;
}

// 1.e4 (1.d4) (1.d4) ... e5: `siblings` variations of the first move.
GameBody WideBody(int kind, int siblings) {
    GameBody body;
    body.flags = static_cast<std::uint16_t>(kind);
    MoveNode e4 = StartMove(33, 35);
    MoveLine d4;
    d4.Append(StartMove(25, 27));
    for (int v = 0; v < siblings; ++v)
        e4.AddVariation(d4);
    body.mainLine.Append(e4);
    body.mainLine.Append(StartMove(38, 36));
    body.FillAllTexts();
    return body;
}

struct TreeShapeCase {
    const char* name;
    int kind;     // 0 index coding, 1 square coding
    int depth;    // nesting of the variations
    int siblings; // variations of the first move
};

void PrintTo(const TreeShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class GameBodyCodecTreeShape : public ::testing::TestWithParam<TreeShapeCase> {};

// Trees as deep as the decoder reads and nodes with many variations come back whole.
TEST_P(GameBodyCodecTreeShape, RoundTrips) {
    const TreeShapeCase& c = GetParam();
    GameBody body = c.siblings > 0 ? WideBody(c.kind, c.siblings) : NestedBody(c.kind, c.depth);
    RoundTrip(body);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GameBodyCodecTreeShape,
    ::testing::Values(TreeShapeCase{"IndexOneLevel", 0, 1, 0},
                      TreeShapeCase{"IndexDeepestRead", 0, GameBody::kMaxReadDepth, 0},
                      TreeShapeCase{"SquareDeepestRead", 1, GameBody::kMaxReadDepth, 0},
                      TreeShapeCase{"IndexThousandSiblings", 0, 1, 1000},
                      TreeShapeCase{"SquareThousandSiblings", 1, 1, 1000}),
    [](const ::testing::TestParamInfo<TreeShapeCase>& info) { return info.param.name; });

TEST(GameBodyCodec, MainLineLimitsAndBusy) {
    std::mt19937 random(99);
    GameBody body = RandomBody(0, 0, random, 60, 2);
    std::vector<std::uint8_t> bytes = EncodeBody(body);
    GameBody copy;
    copy.maxPlies = 20;
    GameBodyCodec codec(copy);
    EXPECT_EQ(codec.DecodeMainLine(bytes, static_cast<std::int32_t>(bytes.size()), nullptr), 0);
    EXPECT_EQ(copy.mainLine.count, std::min(20, body.mainLine.count));
    copy.busy = true;
    EXPECT_EQ(codec.Decode(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, nullptr), 1);
    copy.busy = false;
    copy.flags = 40;
    EXPECT_EQ(codec.Decode(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, nullptr), 29);
}

TEST(MoveIndexCoder, OukChatrangMovesHaveTheirOwnRanges) {
    // From the Cambodian start, scan order 0: each move's byte and its way back.
    struct Case {
        int from;
        int to;
        bool black;
        int byte;
    };
    const Case cases[] = {
        {24, 41, false, 53}, // white king d1-f2, first-move leap (2,1)
        {24, 25, false, 45}, // white king d1-d2
        {39, 54, true, 104}, // black king e8-g7, leap (2,-1)
        {32, 34, false, 61}, // white Met e1-e3, double step
        {31, 29, true, 112}, // black Met d8-d6
        {16, 17, false, 66}, // first white Khon c1-c2, forward
        {40, 49, false, 67}, // second white Khon f1-g2
        {23, 22, true, 117}, // first black Khon c8-c7, forward
        {0, 1, false, 1},    // first rook a1-a2
        {7, 6, true, 7},     // first black rook a8-a7 (0,-1)
        {56, 57, false, 15}, // second rook h1-h2
        {8, 18, false, 30},  // first knight b1-c3
        {2, 3, false, 72},   // first white fish a3-a4
        {58, 59, false, 93}, // eighth white fish h3-h4
        {5, 4, true, 72},    // first black fish a6-a5
        {53, 44, true, 91},  // seventh black fish g6xf5, (-1,-1) is code 1
    };
    std::unique_ptr<Position> start(CreatePosition(3));
    MoveIndexCoder coder;
    coder.Configure(start->GetBoard().squares, 0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        MoveNode node;
        node.from = static_cast<std::uint8_t>(c.from);
        node.to = static_cast<std::uint8_t>(c.to);
        EXPECT_EQ(coder.EncodeMove(node), c.byte);
        MoveNode back;
        ASSERT_TRUE(coder.DecodeMove(c.byte, c.black, back));
        EXPECT_EQ(back.from, c.from);
        EXPECT_EQ(back.to, c.to);
    }
    MoveNode node;
    EXPECT_FALSE(coder.DecodeMove(53, true, node));   // a white king's byte with black to move
    EXPECT_FALSE(coder.DecodeMove(203, false, node)); // beyond the last range
}

// From the standard start, scan order 0: the stored byte of a king move is the king's first byte
// in the first table set (1) plus the step's code, the steps coded from straight up turning
// clockwise, then the two castling steps.
TEST(MoveIndexCoder, StandardMovesHaveTheirBytesOfTheFirstSet) {
    struct Case {
        const char* name;
        int from;
        int to;
        int byte;
    };
    const Case cases[] = {
        {"king e1-e2", 32, 33, 1},  {"king e1-f2", 32, 41, 2}, {"king e1-f1", 32, 40, 3},
        {"king e1-d1", 32, 24, 7},  {"king e1-d2", 32, 25, 8}, {"king e1-g1", 32, 48, 9},
        {"king e1-c1", 32, 16, 10},
    };
    std::unique_ptr<Position> start(CreatePosition(0));
    MoveIndexCoder coder;
    coder.Configure(start->GetBoard().squares, 0, 0);
    for (const Case& c : cases) {
        MoveNode node;
        node.from = static_cast<std::uint8_t>(c.from);
        node.to = static_cast<std::uint8_t>(c.to);
        EXPECT_EQ(coder.EncodeMove(node), c.byte) << c.name;
        MoveNode back;
        ASSERT_TRUE(coder.DecodeMove(c.byte, false, back)) << c.name;
        EXPECT_EQ(back.from, c.from) << c.name;
        EXPECT_EQ(back.to, c.to) << c.name;
    }
}

// Every byte that decodes, for either side and in every table set, names a step that the encoder
// codes with the same byte; only the half-board diagonal (four files and four ranks away), which
// both diagonal directions of a bishop or queen reach, has two bytes, and the encoder writes the
// first. Every slot is made to stand on d4, so that each byte's step is taken from one origin
// (steps wrap around the board as the coder's arithmetic does).
TEST(MoveIndexCoder, EveryDecodedByteEncodesBackToItself) {
    constexpr int kOrigin = 27;            // d4
    constexpr int kHalfBoardDiagonal = 63; // h8, four files and four ranks from d4
    const Board empty;
    for (const int selector : {0, 3, 4}) {
        MoveIndexCoder coder;
        coder.Configure(empty.squares, 0, selector);
        int decoded = 0;
        for (int black = 0; black < 2; ++black)
            for (int byte = 0; byte < 256; ++byte) {
                SCOPED_TRACE(testing::Message()
                             << "selector " << selector << " black " << black << " byte " << byte);
                // The second king's bytes (237-246) name a slot only where one is tracked.
                if (selector == 0 && byte >= 237)
                    continue;
                coder.state.slotSquare.fill(kOrigin);
                MoveNode node;
                if (!coder.DecodeMove(byte, black != 0, node))
                    continue;
                ++decoded;
                EXPECT_EQ(node.from, kOrigin);
                bool encodedBack = false;
                for (int id = 1; id < 256 && !encodedBack; ++id) {
                    coder.state.squareMap[kOrigin] = static_cast<std::uint8_t>(id);
                    const int encoded = coder.EncodeMove(node);
                    MoveNode again;
                    encodedBack =
                        (id & 8) == 8 * black &&
                        (encoded == byte ||
                         (node.to == kHalfBoardDiagonal && encoded < byte &&
                          coder.DecodeMove(encoded, black != 0, again) && again.to == node.to));
                }
                EXPECT_TRUE(encodedBack);
            }
        EXPECT_GT(decoded, 250) << "selector " << selector;
    }
}

TEST(GameBodyCodec, OukChatrangGamesTakeOneBytePerMoveButPromotions) {
    std::mt19937 random(31);
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        GameBody body = RandomBody(3, 12 + n % 2, random, 40 + static_cast<int>(random() % 120), 0);
        int promotions = 0;
        for (int i = 0; i < body.mainLine.count; ++i)
            promotions += (body.mainLine.nodes[i].special & MoveFlag::kPromotion) != 0;
        RoundTrip(body);
        const std::vector<std::uint8_t> bytes = EncodeBody(body);
        EXPECT_EQ(bytes.size(), static_cast<std::size_t>(body.mainLine.count + 1 + 2 * promotions));
    }
}

TEST(GameBodyCodec, RandomGamesRoundTrip) {
    std::mt19937 random(20261213);
    for (int n = 0; n < 60; ++n) {
        const int variant = static_cast<int>(random() % 5);
        GameBody body = RandomBody(variant, -1, random, 1 + static_cast<int>(random() % 120), 4);
        RoundTrip(body);
    }
}

// A body whose nodes were completed as they were added encodes to the same bytes when the
// encoder takes the nodes whole without playing them as when it completes and plays every move
// anew: castling, en passant, promotions and nested variations alike.
TEST(GameBodyCodec, CompletedNodesEncodeAsWhenCompletedAnew) {
    std::mt19937 random(20261216);
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        const int variant = n % 4 == 0 ? static_cast<int>(random() % 5) : 0;
        GameBody body = RandomBody(variant, -1, random, 1 + static_cast<int>(random() % 160),
                                   static_cast<int>(random() % 4));
        const std::vector<std::uint8_t> anew = EncodeBody(body);
        body.nodesCompleted = true;
        ASSERT_EQ(EncodeBody(body), anew);
    }
}

// Replays a decoded line (and its variations) and checks each node's check state against the
// position after its move; classical lines must know every one. Counts the checks seen.
void ExpectTrueCheckStates(const MoveLine& line, const Position& start, int& checks) {
    std::unique_ptr<Position> position(start.Clone());
    for (int i = 0; i < line.count; ++i) {
        const MoveNode& node = line.nodes[i];
        for (int v = 0; node.variations != nullptr && v < node.variations->count; ++v)
            ExpectTrueCheckStates(node.variations->lines[v], *position, checks);
        if (node.from == node.to && (node.special & MoveFlag::kCastlingMask) == 0)
            position->DoNullMove();
        else
            position->DoMove(node);
        const bool inCheck = position->AsChessPosition()->IsInCheck();
        const MoveNode::CheckState state = node.GetCheckState();
        if (position->GetVariant() == Variant::kClassical) {
            ASSERT_NE(state, MoveNode::CheckState::kUnknown) << i;
        }
        if (state != MoveNode::CheckState::kUnknown) {
            ASSERT_EQ(state == MoveNode::CheckState::kCheck, inCheck) << i;
        }
        checks += inCheck ? 1 : 0;
    }
}

TEST(GameBodyCodec, DecodedMovesKnowWhetherTheyGiveCheck) {
    std::mt19937 random(20261215);
    int checks = 0;
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE(n);
        GameBody body = RandomBody(n % 5, -1, random, 20 + static_cast<int>(random() % 100), 3);
        if (n % 7 == 0) { // a pass in the middle of the main line
            MoveNode pass;
            body.mainLine.Append(pass);
        }
        std::vector<std::uint8_t> bytes = EncodeBody(body);
        GameBody decoded;
        decoded.SetSetupPosition(body.setup);
        decoded.flags = body.flags;
        GameBodyCodec codec(decoded);
        ASSERT_EQ(codec.Decode(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, nullptr),
                  0);
        ExpectTrueCheckStates(decoded.mainLine, *body.setup.position, checks);
    }
    EXPECT_GT(checks, 20);
}

TEST(MoveNode, CheckStateIsForgottenWhereTheMoveIsRemade) {
    std::unique_ptr<Position> start(CreatePosition(Variant::kClassical));
    start->SetStartPosition();
    MoveNode known;
    known.from = 33; // e2-e4
    known.to = 35;
    known.SetGivesCheck(true);
    MoveNode copy(known);
    EXPECT_EQ(copy.GetCheckState(), MoveNode::CheckState::kCheck);
    const MoveNode moved(std::move(copy));
    EXPECT_EQ(moved.GetCheckState(), MoveNode::CheckState::kCheck);

    struct Case {
        const char* name;
        void (*remake)(MoveNode& node, const Position& position);
    };
    const Case cases[] = {
        {"Clear", [](MoveNode& node, const Position&) { node.Clear(); }},
        {"CompleteMove",
         [](MoveNode& node, const Position& position) { Position::CompleteMove(position, node); }},
        {"Transform", [](MoveNode& node, const Position&) { node.Transform(2); }},
        {"Read",
         [](MoveNode& node, const Position&) {
             DataBuffer buffer;
             MoveNode().Write(buffer);
             buffer.Rewind();
             node.Read(buffer);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveNode node(known);
        c.remake(node, *start);
        EXPECT_EQ(node.GetCheckState(), MoveNode::CheckState::kUnknown);
    }
}

TEST(GameBodyCodec, MutatedStreamsNeverReadPastTheirInput) {
    std::mt19937 random(4242);
    GameBody body = RandomBody(0, 0, random, 80, 4);
    const std::vector<std::uint8_t> bytes = EncodeBody(body);
    for (int n = 0; n < 400; ++n) {
        std::vector<std::uint8_t> mutated(bytes.begin(),
                                          bytes.begin() + random() % (bytes.size() + 1));
        for (int k = 0; k < 4 && !mutated.empty(); ++k)
            mutated[random() % mutated.size()] = static_cast<std::uint8_t>(random());
        std::vector<std::uint8_t> exact(mutated); // sanitizers see any read past the end
        GameBody copy;
        copy.flags = static_cast<std::uint16_t>(random() % 16);
        GameBodyCodec codec(copy);
        const int status =
            codec.Decode(exact, static_cast<std::int32_t>(exact.size()), nullptr, nullptr);
        EXPECT_TRUE(status == 0 || status == 13) << status;
    }
}

TEST(GameBodyCodec, MutatedOukChatrangStreamsFailCleanly) {
    std::mt19937 random(5150);
    GameBody body = RandomBody(3, 12, random, 80, 3);
    const std::vector<std::uint8_t> bytes = EncodeBody(body);
    for (int n = 0; n < 300; ++n) {
        std::vector<std::uint8_t> mutated(bytes.begin(),
                                          bytes.begin() + random() % (bytes.size() + 1));
        for (int k = 0; k < 4 && !mutated.empty(); ++k)
            mutated[random() % mutated.size()] = static_cast<std::uint8_t>(random());
        GameBody copy;
        copy.ResetToVariant(3);
        copy.flags = static_cast<std::uint16_t>(12 + random() % 2);
        GameBodyCodec codec(copy);
        const int status =
            codec.Decode(mutated, static_cast<std::int32_t>(mutated.size()), nullptr, nullptr);
        EXPECT_TRUE(status == 0 || status == 13) << status;
    }
}

TEST(GameBodyCodec, RecordHeadAndFileHeader) {
    GameBody body;
    body.flags = 0x44;
    body.recordLength = 0x012345;
    std::array<std::uint8_t, 4> head{};
    PackHead(body, head);
    EXPECT_EQ(head, (std::array<std::uint8_t, 4>{0x44, 0x01, 0x23, 0x45}));
    GameBody other;
    other.flags = 0x1FF;
    UnpackHead(other, head);
    EXPECT_EQ(other.flags, 0x44);
    EXPECT_EQ(other.recordLength, 0x012345);

    std::array<std::uint8_t, 26> area{};
    PackFileHeader(FileHeader{}, area);
    FileHeader read;
    read.size64 = 0;
    ASSERT_TRUE(UnpackFileHeader(area, read));
    EXPECT_EQ(read.size64, 26);
    const std::uint8_t old[10] = {0, 10, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 1};
    ASSERT_TRUE(UnpackFileHeader(old, read));
    EXPECT_EQ(read.size64, -2);
    EXPECT_EQ(read.second64, 1);
    EXPECT_FALSE(UnpackFileHeader(std::span<const std::uint8_t>(old, 9), read));
}

} // namespace

namespace {

TEST(GameBodyCodec, BodyOperationsRunTheCodec) {
    std::mt19937 random(77);
    GameBody body = RandomBody(0, 0, random, 40, 2);
    body.GetGameAnnotations().SetText(SString("game"), 0, 7);
    MemoryAnnotations annotations;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> buffer(5);
    MemoryFile file;
    file.sink = &bytes;
    file.buffer = buffer;
    ASSERT_EQ(body.EncodeMoves(buffer, &file, &annotations), 0);
    EXPECT_EQ(bytes, EncodeBody(body));

    GameBody full;
    ASSERT_EQ(
        full.DecodeMoves(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, &annotations), 0);
    ExpectSameLine(body.mainLine, full.mainLine);
    ASSERT_NE(full.gameAnnotations, nullptr);

    GameBody plain;
    ASSERT_EQ(plain.DecodeMovesPlain(bytes, static_cast<std::int32_t>(bytes.size()), nullptr), 0);
    EXPECT_EQ(plain.gameAnnotations, nullptr);
    EXPECT_EQ(plain.mainLine.count, body.mainLine.count);
    EXPECT_EQ(plain.HasVariations(), body.HasVariations());

    GameBody mainOnly;
    GameReplayBuffer replay;
    ASSERT_EQ(
        mainOnly.DecodeMovesTo(replay, bytes, static_cast<std::int32_t>(bytes.size()), nullptr), 0);
    EXPECT_EQ(mainOnly.mainLine.count, body.mainLine.count);
    EXPECT_FALSE(mainOnly.HasVariations());
    EXPECT_EQ(replay.recordedCount, body.mainLine.count + 1);

    body.busy = true;
    EXPECT_EQ(body.EncodeMoves(buffer, &file, nullptr), 1);
}

// A body read game after game (as a database file reads into its caller's game) keeps its
// decoder, which reuses the variation lists and node storage of the game before: every game
// still decodes to its own stored bytes, and a game read again allocates at most a few times.
TEST(GameBodyCodec, GameAfterGameIntoOneBodyDecodesAlikeWithFewAllocations) {
    constexpr long kFewAllocations = 2;
    struct Case {
        const char* name;
        int variant;
        int kind;
    };
    for (const Case& c :
         {Case{"index coding", 0, -1}, Case{"square coding", 0, 1}, Case{"Ouk Chatrang", 3, -1}}) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(20261218);
        std::vector<std::vector<std::uint8_t>> stored;
        std::vector<std::uint16_t> flags;
        for (int n = 0; n < 12; ++n) {
            GameBody game =
                RandomBody(c.variant, c.kind, random, 10 + static_cast<int>(random() % 70), 3);
            stored.push_back(EncodeBody(game));
            flags.push_back(game.flags);
        }
        GameBody body;
        body.ResetToVariant(c.variant);
        body.makeTexts = false;
        // Decodes game n into the body, expecting its stored bytes back; the allocations made.
        const auto decode = [&](std::size_t n) {
            std::vector<std::uint8_t>& bytes = stored[n];
            body.flags = flags[n];
            const long before = chesstest::AllocationCount();
            EXPECT_EQ(
                body.DecodeMovesPlain(bytes, static_cast<std::int32_t>(bytes.size()), nullptr), 0)
                << n;
            const long made = chesstest::AllocationCount() - before;
            EXPECT_EQ(EncodeBody(body), bytes) << n;
            return made;
        };
        // The first pass also gives the body's decoder its room for spares.
        for (std::size_t n = 0; n < stored.size(); ++n)
            decode(n);
        for (std::size_t n = 0; n < stored.size(); ++n) {
            decode(n);
            EXPECT_LE(decode(n), kFewAllocations) << n;
        }
    }
}

} // namespace

namespace {

// The square-coded stream (kind 1) of the moves; the last one ends the line.
std::vector<std::uint8_t> SquareStream(const std::vector<MoveNode>& moves) {
    static constexpr int kPromotionCode[6] = {0, 0, 0, 3, 2, 1};
    const auto& table = GameBodyCodec::EncodingTable(1);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const MoveNode& node = moves[i];
        int value = node.from | (node.to << 6) | (kPromotionCode[node.promotion % 6] << 12);
        if (i + 1 == moves.size())
            value |= 0x4000;
        for (const int byte : {value >> 8, value & 0xFF})
            bytes.push_back(static_cast<std::uint8_t>(table[byte] + i));
    }
    return bytes;
}

// The first ply of the game's main line before which castling is legal, -1 when none.
int FirstPlyOfferingCastling(const GameBody& game) {
    std::unique_ptr<Position> position(game.setup.position->Clone());
    for (int ply = 0; ply < game.mainLine.count; ++ply) {
        std::unique_ptr<MoveList> legal(position->NewMoveList(true, true));
        if (legal->HasFlag(MoveFlag::kCastlingMask))
            return ply;
        position->DoMove(game.mainLine.nodes[ply]);
    }
    return -1;
}

} // namespace

// Every origin, target and promotion kind is offered after a played prefix: the decoder keeps the
// move exactly when the position's legal move list holds it (as the position completes it), with
// that entry's castling bits.
TEST(GameBodyCodec, DecodingAcceptsExactlyTheLegalMoves) {
    std::mt19937 random(777);
    int castlings = 0;
    for (int variant = 0; variant < 5; ++variant) {
        SCOPED_TRACE(variant);
        GameBody game = RandomBody(variant, 1, random, 36, 0);
        int castlingPly = FirstPlyOfferingCastling(game);
        for (int tries = 0; tries < 40 && castlingPly < 0 && variant != 1; ++tries) {
            game = RandomBody(variant, 1, random, 36, 0); // one that reaches castling
            castlingPly = FirstPlyOfferingCastling(game);
        }
        for (const int ply : {0, 9, 22, 35, castlingPly}) {
            if (ply < 0 || ply > game.mainLine.count)
                continue;
            std::unique_ptr<Position> position(game.setup.position->Clone());
            std::vector<MoveNode> moves;
            for (int i = 0; i < ply; ++i) {
                moves.emplace_back();
                moves.back().CopyMoveData(game.mainLine.nodes[i]);
                position->DoMove(game.mainLine.nodes[i]);
            }
            std::unique_ptr<MoveList> legal(position->NewMoveList(true, true));
            moves.emplace_back();
            for (int from = 0; from < 64; ++from)
                for (int to = from == 0 ? 1 : 0; to < 64; ++to)
                    for (const std::uint8_t promotion : {0, 5, 4, 3}) {
                        const std::uint8_t piece = position->GetBoard().squares[from];
                        const bool own =
                            piece != 0 && (piece & 8) == (position->IsBlackToMove() ? 8 : 0);
                        if ((promotion != 0 && (piece & 7) != 6) || (ply > 0 && !own && from != to))
                            continue; // other origins are tried before the first move only

                        MoveNode& candidate = moves.back();
                        candidate.Clear();
                        candidate.from = static_cast<std::uint8_t>(from);
                        candidate.to = static_cast<std::uint8_t>(to);
                        candidate.promotion = promotion == 0 ? 2 : promotion; // code 0 is the queen
                        MoveNode completed; // the decoder completes the promotion kind as the
                                            // variant rules
                        completed.CopyMoveData(candidate);
                        completed.special = MoveFlag::kPromotion;
                        Position::CompleteMove(*position, completed);
                        const int index = legal->IndexOf(completed);
                        std::vector<std::uint8_t> bytes = SquareStream(moves);
                        GameBody copy;
                        copy.SetSetupPosition(game.setup);
                        copy.flags = 1;
                        copy.makeTexts = false;
                        GameBodyCodec codec(copy);
                        ASSERT_EQ(codec.Decode(bytes, static_cast<std::int32_t>(bytes.size()),
                                               nullptr, nullptr),
                                  0);
                        ASSERT_EQ(copy.mainLine.count, index >= 0 ? ply + 1 : ply)
                            << "ply " << ply << " from " << from << " to " << to << " promotion "
                            << int(promotion);
                        castlings +=
                            index >= 0 && (legal->At(index).special & MoveFlag::kCastlingMask) != 0;
                        if (index >= 0) {
                            ASSERT_EQ(copy.mainLine.nodes[ply].special & MoveFlag::kCastlingMask,
                                      legal->At(index).special & MoveFlag::kCastlingMask);
                        }
                    }
        }
    }
    EXPECT_GT(castlings, 0); // castling was among the offered moves
}

// --- Thousands of random games with every stored kind of annotation ------------------------

namespace {

// An annotation file that keeps each block in its stored form (the data-buffer form of its
// records) and reads it back from there, as the database's annotation file does.
struct StoredAnnotations : AnnotationFileIo {
    std::map<std::int32_t, DataBuffer> blocks;
    std::map<std::int32_t, DataBuffer>::iterator next;
    bool reading = false;
    int WriteBlock(const MoveAnnoBlock& block, std::int32_t key) override {
        DataBuffer stored;
        block.Write(stored);
        blocks[key] = stored;
        return 0;
    }
    int ReadBlock(MoveAnnoBlock& block, std::int32_t& nextKey) override {
        DataBuffer* stored = nullptr;
        if (!reading) {
            reading = true;
            auto game = blocks.find(0xFFFFFF);
            if (game != blocks.end())
                stored = &game->second;
            next = blocks.begin();
        } else if (next != blocks.end()) {
            stored = &next->second;
            ++next;
        }
        if (stored != nullptr) {
            DataBuffer copy(*stored);
            copy.Rewind();
            const auto count = static_cast<std::uint16_t>(copy.ReadShort());
            if (!block.Read(count, copy))
                return 13;
        }
        nextKey = next != blocks.end() && next->first != 0xFFFFFF ? next->first : -1;
        return 0;
    }
};

// Printable text of 1 to maxLength characters.
SString RandomText(std::mt19937& random, int maxLength) {
    std::string text(1 + random() % maxLength, ' ');
    for (char& c : text)
        c = static_cast<char>(' ' + random() % 95);
    return SString(text.c_str());
}

std::unique_ptr<AnnoObject> RandomObject(std::mt19937& random, std::size_t size) {
    std::vector<std::uint8_t> payload(size);
    for (std::uint8_t& byte : payload)
        byte = static_cast<std::uint8_t>(random());
    return std::make_unique<StoredAnnoObject>(std::move(payload));
}

// Every annotation type that has a stored form, with data its record can carry.
void AppendRandomAnnotation(MoveAnnoBlock& block, std::uint16_t type, std::mt19937& random) {
    const auto nonZero = [&random] { return static_cast<std::int32_t>(random() | 1); };
    switch (type) {
    case AnnoTypeText:
    case AnnoTypePreText:
    case AnnoTypeGroupText: {
        const int group = type == AnnoTypeGroupText ? 1 + static_cast<int>(random() % 40) : 0;
        // Keys 0 to 9: the later keys have no stored language code and read back as key 7.
        const int key = static_cast<int>(random() % 10);
        block.Append(type, (group << 16) | key, RandomText(random, 60));
        break;
    }
    case AnnoTypeSymbols:
        block.Append(type, static_cast<std::int32_t>(random() % 0xFFFFFF) + 1);
        break;
    case AnnoTypeSquares:
    case AnnoTypeArrows:
    case AnnoTypeAudio:
    case AnnoTypePicture:
    case AnnoTypeVideo:
    case AnnoTypePiecePath:
        block.Append(type, 0, RandomText(random, 40));
        break;
    case AnnoTypeEngineEval: { // the evaluation's six-byte text
        std::string text(6, ' ');
        for (char& c : text)
            c = static_cast<char>('0' + random() % 10);
        block.Append(type, 0, SString(text.c_str()));
        break;
    }
    case AnnoTypeDiagram:
        block.Append(type, 0);
        break;
    case AnnoTypeTime:
    case AnnoTypeMiddlegameClass:
    case AnnoTypeEndgameClass:
    case AnnoTypeSync:
        block.Append(type, static_cast<std::int32_t>(random()));
        break;
    case AnnoTypeDate:
    case AnnoTypeMedals:
    case AnnoTypeColor:
        block.Append(type, nonZero()); // written only when not 0
        break;
    case AnnoTypePawnStructure:
    case AnnoTypeCriticalPosition:
        block.Append(type, static_cast<std::int32_t>(random() % 256));
        break;
    case AnnoTypeTraining:
    case AnnoTypeGame:
        // An embedded game without bytes has no stored form.
        block.Append(type, 0, std::nullopt, RandomObject(random, 1 + random() % 50));
        break;
    case AnnoTypeTimeControl: {
        const std::int32_t percents =
            static_cast<std::int32_t>(((random() % 0x8000) << 16) | (random() % 0x8000));
        block.Append(type, percents, std::nullopt, RandomObject(random, 33));
        break;
    }
    case AnnoTypeGeneric: {
        // A record of a type this program does not know, kept whole: head (move index 0, type,
        // length) and payload.
        std::string record = {0, 0, 0, 60, 0, 0};
        record += RandomText(random, 20).GetStr();
        record[5] = static_cast<char>(record.size());
        block.Append(type, 0,
                     SString(record.data(), 0, static_cast<unsigned>(record.size()), true));
        break;
    }
    default:
        break;
    }
}

constexpr std::uint16_t kStoredAnnoTypes[] = {
    AnnoTypeText,         AnnoTypePreText,       AnnoTypeGroupText,
    AnnoTypeSymbols,      AnnoTypeSquares,       AnnoTypeArrows,
    AnnoTypeAudio,        AnnoTypePicture,       AnnoTypeVideo,
    AnnoTypePiecePath,    AnnoTypeEngineEval,    AnnoTypeDiagram,
    AnnoTypeTime,         AnnoTypeDate,          AnnoTypeMiddlegameClass,
    AnnoTypeEndgameClass, AnnoTypeSync,          AnnoTypeMedals,
    AnnoTypeColor,        AnnoTypePawnStructure, AnnoTypeCriticalPosition,
    AnnoTypeTraining,     AnnoTypeGame,          AnnoTypeTimeControl,
    AnnoTypeGeneric};

// One to four annotations of random stored kinds; the kinds used are added to `seen`.
void AddRandomAnnotations(MoveAnnoBlock& block, std::mt19937& random, std::set<int>& seen) {
    const int count = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < count; ++i) {
        const std::uint16_t type = kStoredAnnoTypes[random() % std::size(kStoredAnnoTypes)];
        AppendRandomAnnotation(block, type, random);
        seen.insert(type);
    }
}

// A random line: legal moves, now and then a null move (when the side to move may pass),
// annotations, and variations down to the depth.
void RandomAnnotatedLine(MoveLine& line, Position& position, std::mt19937& random, int length,
                         int depth, std::set<int>& seen) {
    for (int i = 0; i < length; ++i) {
        MoveNode node;
        if (random() % 12 == 0 && position.IsNullMoveAllowed()) {
            node.Clear();
        } else if (!RandomMove(position, random, node)) {
            return;
        }
        if (random() % 3 == 0)
            AddRandomAnnotations(*node.GetAnnotations(), random, seen);
        if (depth > 0 && random() % 5 == 0) {
            const int count = 1 + static_cast<int>(random() % 3);
            for (int v = 0; v < count; ++v) {
                std::unique_ptr<Position> branch(position.Clone());
                MoveLine variation;
                RandomAnnotatedLine(variation, *branch, random, 1 + static_cast<int>(random() % 8),
                                    depth - 1, seen);
                if (variation.count > 0)
                    node.AddVariation(variation);
            }
        }
        if (node.from == 0 && node.to == 0)
            position.DoNullMove();
        else
            position.DoMove(node);
        line.Append(node);
    }
}

// Two annotation blocks entry by entry: type, value, text bytes and object payload.
void ExpectSameAnnotations(const MoveAnnoBlock* a, const MoveAnnoBlock* b, const char* where) {
    const int countA = a != nullptr ? a->GetCount() : 0;
    const int countB = b != nullptr ? b->GetCount() : 0;
    const auto types = [](const MoveAnnoBlock* block) {
        std::string list;
        for (std::uint16_t i = 0; block != nullptr && i < block->GetCount(); ++i)
            list += std::to_string(block->EntryAt(i).type) + " ";
        return list;
    };
    ASSERT_EQ(countA, countB) << where << ": types " << types(a) << "read back " << types(b);
    for (std::uint16_t i = 0; i < countA; ++i) {
        const AnnoEntry& x = a->EntryAt(i);
        const AnnoEntry& y = b->EntryAt(i);
        EXPECT_EQ(x.type, y.type) << where << " entry " << i;
        EXPECT_EQ(x.value, y.value) << where << " type " << x.type;
        ASSERT_EQ(x.text.has_value(), y.text.has_value()) << where << " type " << x.type;
        if (x.text) {
            EXPECT_EQ(std::string(x.text->GetStr(), x.text->Len()),
                      std::string(y.text->GetStr(), y.text->Len()))
                << where << " type " << x.type;
        }
        ASSERT_EQ(x.object != nullptr, y.object != nullptr) << where << " type " << x.type;
        if (x.object) {
            EXPECT_EQ(x.object->ToPayload(), y.object->ToPayload()) << where << " type " << x.type;
        }
    }
}

// Two move trees node by node: every move byte, the annotations and the variations.
void ExpectSameTree(const MoveLine& a, const MoveLine& b) {
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i) {
        const MoveNode& x = a.nodes[i];
        const MoveNode& y = b.nodes[i];
        const std::string where = "node " + std::to_string(i);
        ASSERT_EQ(x.from, y.from) << where;
        ASSERT_EQ(x.to, y.to) << where;
        EXPECT_EQ(x.special, y.special) << where;
        EXPECT_EQ(x.promotion, y.promotion) << where;
        EXPECT_EQ(x.piece, y.piece) << where;
        EXPECT_EQ(x.captured, y.captured) << where;
        EXPECT_EQ(x.oldEnPassant, y.oldEnPassant) << where;
        EXPECT_EQ(x.oldCastling, y.oldCastling) << where;
        ExpectSameAnnotations(x.annotations, y.annotations, where.c_str());
        const int vx = x.variations ? x.variations->count : 0;
        const int vy = y.variations ? y.variations->count : 0;
        ASSERT_EQ(vx, vy) << where;
        for (int v = 0; v < vx; ++v)
            ExpectSameTree(x.variations->lines[v], y.variations->lines[v]);
    }
}

TEST(GameBodyCodec, ThousandsOfAnnotatedGamesRoundTripFieldByField) {
    std::mt19937 random(1717);
    std::set<int> seen;
    for (int n = 0; n < 2000; ++n) {
        SCOPED_TRACE(n);
        GameBody body;
        body.ResetToVariant(static_cast<int>(random() % 5));
        std::unique_ptr<Position> position(body.setup.position->Clone());
        RandomAnnotatedLine(body.mainLine, *position, random, 1 + static_cast<int>(random() % 30),
                            3, seen);
        if (random() % 4 == 0)
            AddRandomAnnotations(body.GetGameAnnotations(), random, seen);
        StoredAnnotations annotations;
        std::vector<std::uint8_t> bytes = EncodeBody(body, &annotations);
        GameBody copy;
        copy.SetSetupPosition(body.setup);
        copy.flags = body.flags;
        GameBodyCodec codec(copy);
        ASSERT_EQ(
            codec.Decode(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, &annotations), 0);
        ASSERT_EQ(copy.lastError, 0);
        ExpectSameTree(body.mainLine, copy.mainLine);
        ExpectSameAnnotations(body.gameAnnotations, copy.gameAnnotations, "game");
        if (HasFailure())
            return;
    }
    EXPECT_EQ(seen.size(), std::size(kStoredAnnoTypes)) << "every stored kind was tried";
}

// A game file's header says its own length, 10 or 26 bytes: another length, or fewer bytes
// than it says, is refused; exactly the bytes it says are read.
TEST(GameBodyCodec, AFileHeaderOfAnotherLengthOrCutShortIsRefused) {
    std::array<std::uint8_t, 26> area{};
    PackFileHeader(FileHeader{}, area);
    struct Case {
        const char* name;
        std::uint8_t length;
        std::size_t bytes;
        bool read;
    };
    const Case cases[] = {
        {"26 of 26", 26, 26, true},   {"25 of 26", 26, 25, false},  {"10 of 10", 10, 10, true},
        {"length 12", 12, 26, false}, {"length 11", 11, 26, false}, {"length 0", 0, 26, false},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 26> bytes = area;
        bytes[0] = 0;
        bytes[1] = c.length;
        FileHeader read;
        EXPECT_EQ(UnpackFileHeader(std::span<const std::uint8_t>(bytes.data(), c.bytes), read),
                  c.read)
            << c.name;
    }
}

// Castling moves a rook beside the king and en passant empties a square the capturing pawn never
// stood on: the check either move gives comes from a square the moved piece did not touch, and
// the decoded move knows it in both stored forms.
TEST(GameBodyCodec, DecodedCastlingAndEnPassantKnowTheCheckTheyGive) {
    struct Case {
        const char* name;
        const char* fen;
        const char* from;
        const char* to;
        bool check;
    };
    const Case cases[] = {
        {"WhiteShortCastlingChecks", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", true},
        {"BlackShortCastlingChecks", "4k2r/8/8/8/8/8/8/5K2 b k - 0 1", "e8", "g8", true},
        {"WhiteLongCastlingChecks", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1", "c1", true},
        {"BlackLongCastlingChecks", "r3k3/8/8/8/8/8/8/3K4 b q - 0 1", "e8", "c8", true},
        {"WhiteShortCastlingQuiet", "6k1/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", false},
        {"BlackShortCastlingQuiet", "4k2r/8/8/8/8/8/8/6K1 b k - 0 1", "e8", "g8", false},
        {"WhiteEnPassantUncoversCheck", "8/8/8/k1pP3R/8/8/8/4K3 w - c6 0 1", "d5", "c6", true},
        {"BlackEnPassantUncoversCheck", "4k3/8/8/8/K2pP2r/8/8/8 b - e3 0 1", "d4", "e3", true},
        {"WhiteEnPassantQuiet", "8/8/8/2pP3R/k7/8/8/4K3 w - c6 0 1", "d5", "c6", false},
        {"BlackEnPassantQuiet", "4k3/8/8/K7/3pP2r/8/8/8 b - e3 0 1", "d4", "e3", false},
    };
    for (const Case& c : cases)
        for (const int kind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " kind " << kind);
            GameBody body;
            SetupPosition setup(SString(c.fen), kFenPieceLetters);
            body.SetSetupPosition(setup);
            setup.Free();
            body.flags = static_cast<std::uint16_t>(kind);
            MoveNode node;
            node.from = static_cast<std::uint8_t>(chesstest::Square(c.from));
            node.to = static_cast<std::uint8_t>(chesstest::Square(c.to));
            Position::CompleteMove(*body.setup.position, node);
            ASSERT_NE(node.special & (MoveFlag::kCastlingMask | MoveFlag::kEnPassant), 0);
            body.mainLine.Append(node);
            std::vector<std::uint8_t> bytes = EncodeBody(body);
            GameBody decoded;
            decoded.SetSetupPosition(body.setup);
            decoded.flags = body.flags;
            GameBodyCodec codec(decoded);
            ASSERT_EQ(
                codec.Decode(bytes, static_cast<std::int32_t>(bytes.size()), nullptr, nullptr), 0);
            ASSERT_EQ(decoded.mainLine.count, 1);
            EXPECT_EQ(decoded.mainLine.nodes[0].GetCheckState(),
                      c.check ? MoveNode::CheckState::kCheck : MoveNode::CheckState::kNoCheck);
        }
}

// The writer takes the buffer whenever it is full: a buffer of one byte stores the bytes a larger
// one does, and a buffer without room is a write failure, never a write past its end.
TEST(GameBodyCodec, ABufferOfOneByteStoresTheSameBytesAndOneOfNoneIsAWriteFailure) {
    std::mt19937 random(4711);
    GameBody body = RandomBody(0, 0, random, 50, 2);
    std::vector<std::uint8_t> whole;
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{4096}}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> buffer(size);
        MemoryFile file;
        file.sink = &bytes;
        file.buffer = buffer;
        GameBodyCodec codec(body);
        const int status = codec.Encode(buffer, &file, nullptr);
        if (size == 0) {
            EXPECT_EQ(status, 12);
            EXPECT_TRUE(bytes.empty());
        } else {
            EXPECT_EQ(status, 0);
            if (whole.empty())
                whole = bytes;
            EXPECT_EQ(bytes, whole);
        }
    }
    EXPECT_GT(whole.size(), 50u);
}

} // namespace
