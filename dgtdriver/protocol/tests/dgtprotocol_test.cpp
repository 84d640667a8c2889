// The board's replies taken apart (framing, damaged replies dropped) and turned into the
// driver's events: placements, moves of every kind, lift noise, new game, set-up, results and
// clock times.
#include "dgtdriver/protocol/dgtboardtracker.h"
#include "dgtdriver/protocol/dgtmessagereader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace dgt {

// Events print as their kind's number and text in failure messages.
void PrintTo(const Event& event, std::ostream* out) {
    *out << "{" << static_cast<int>(event.kind) << ", \"" << event.text << "\"}";
}

} // namespace dgt

namespace {

using dgt::Event;
using dgt::EventKind;

std::vector<dgt::Message> ReadAll(const std::vector<std::uint8_t>& bytes, int* dropped = nullptr) {
    dgt::MessageReader reader;
    std::vector<dgt::Message> out;
    const int count = reader.Feed(bytes.data(), bytes.size(), out);
    if (dropped)
        *dropped = count;
    return out;
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(DgtMessageReaderTest, ReadsRepliesSplitAnywhereAndKeepsTheRestPending) {
    std::uint8_t squares[64];
    dgt::BoardTracker::StartSquares(squares);
    const auto bytes = Join({dgt::EncodeBoardDump(squares), dgt::EncodeFieldUpdate(52, 0),
                             dgt::EncodeClockTimes(300, 3600)});
    dgt::MessageReader reader;
    std::vector<dgt::Message> out;
    for (std::uint8_t byte : bytes)
        reader.Feed(&byte, 1, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].id, dgt::kBoardDump);
    EXPECT_EQ(out[0].payload.size(), 64u);
    EXPECT_EQ(out[1].payload, (std::vector<std::uint8_t>{52, 0}));
    EXPECT_EQ(out[2].id, dgt::kClockTimes);
    EXPECT_EQ(reader.Pending(), 0u);
}

struct DamagedCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int dropped;
};

class DgtDamagedReplyTest : public ::testing::TestWithParam<DamagedCase> {};

// Each damaged reply is dropped (once, each byte of noise, and a length byte with the id bit
// once more as an unknown id of its own) and the good field update after it still arrives.
TEST_P(DgtDamagedReplyTest, IsDroppedAndTheNextReplyStillArrives) {
    const auto bytes = Join({GetParam().bytes, dgt::EncodeFieldUpdate(12, 3)});
    int dropped = 0;
    const auto out = ReadAll(bytes, &dropped);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].payload, (std::vector<std::uint8_t>{12, 3}));
    EXPECT_EQ(dropped, GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DgtDamagedReplyTest,
    ::testing::Values(DamagedCase{"WrongLength", {0x8E, 0x00, 0x06, 0x01, 0x01, 0x01}, 1},
                      DamagedCase{"HugeLength", {0x86, 0x7F, 0x7F, 0x00}, 1},
                      DamagedCase{"LengthWithIdBit", {0x8E, 0x80, 0x05, 0x01, 0x01}, 2},
                      DamagedCase{"UnknownId", {0x99, 0x00, 0x05, 0x01, 0x01}, 1},
                      DamagedCase{"UnknownIdLengthZero", {0x99, 0x00, 0x00}, 1},
                      DamagedCase{"Truncated", {0x8E, 0x00, 0x05, 0x01}, 1},
                      DamagedCase{"SquareOffBoard", {0x8E, 0x00, 0x05, 0x40, 0x01}, 1},
                      DamagedCase{"PieceCodeTooHigh", {0x8E, 0x00, 0x05, 0x01, 0x0D}, 1},
                      DamagedCase{"Noise", {0x01, 0x02, 0x7F}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A header alone is judged as soon as its three bytes are in: a damaged one is dropped at once
// with nothing held (a length byte with the id bit is held as the start of the next reply), a
// good one waits for its payload.
struct HeaderCase {
    const char* name;
    std::vector<std::uint8_t> header;
    int dropped;
    std::size_t pending;
};

class DgtHeaderAloneTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DgtHeaderAloneTest, IsDroppedAtOnceOrHeldForItsPayload) {
    dgt::MessageReader reader;
    std::vector<dgt::Message> out;
    const auto& header = GetParam().header;
    EXPECT_EQ(reader.Feed(header.data(), header.size(), out), GetParam().dropped);
    EXPECT_EQ(reader.Pending(), GetParam().pending);
    EXPECT_TRUE(out.empty());
}

INSTANTIATE_TEST_SUITE_P(Headers, DgtHeaderAloneTest,
                         ::testing::Values(HeaderCase{"UnknownId", {0x99, 0x00, 0x05}, 1, 0},
                                           HeaderCase{
                                               "UnknownIdLengthZero", {0x99, 0x00, 0x00}, 1, 0},
                                           HeaderCase{"WrongLength", {0x8E, 0x00, 0x06}, 1, 0},
                                           HeaderCase{"LengthWithIdBit", {0x8E, 0x00, 0x85}, 1, 1},
                                           HeaderCase{"GoodFieldUpdate", {0x8E, 0x00, 0x05}, 0, 3},
                                           HeaderCase{"GoodIdOnly", {0x8E, 0x00}, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A long run of line noise, fed at once or in pieces, is dropped byte for byte, and the reply
// behind it arrives with nothing left pending. (A megabyte of noise once took seconds: each
// dropped byte moved the whole rest of the buffer.)
struct NoiseCase {
    const char* name;
    std::size_t noiseBytes;
    std::size_t pieceBytes;
};

class DgtNoiseTest : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(DgtNoiseTest, IsDroppedByteForByteAndTheReplyBehindItArrives) {
    std::vector<std::uint8_t> bytes(GetParam().noiseBytes);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 % 128);
    const auto reply = dgt::EncodeFieldUpdate(12, 3);
    bytes.insert(bytes.end(), reply.begin(), reply.end());
    dgt::MessageReader reader;
    std::vector<dgt::Message> out;
    std::size_t dropped = 0;
    for (std::size_t at = 0; at < bytes.size(); at += GetParam().pieceBytes) {
        const std::size_t piece = std::min(GetParam().pieceBytes, bytes.size() - at);
        dropped += static_cast<std::size_t>(reader.Feed(bytes.data() + at, piece, out));
    }
    EXPECT_EQ(dropped, GetParam().noiseBytes);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].payload, (std::vector<std::uint8_t>{12, 3}));
    EXPECT_EQ(reader.Pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Feeds, DgtNoiseTest,
                         ::testing::Values(NoiseCase{"MegabyteAtOnce", 1 << 20, 1 << 21},
                                           NoiseCase{"MegabyteInKilobytes", 1 << 20, 1024},
                                           NoiseCase{"FewBytesOneByOne", 300, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Replies cut off by the start of another, each dropped as one, and the good ones around them.
TEST(DgtMessageReaderTest, RepliesCutOffByAnotherAreDroppedAndTheRestRead) {
    const auto update = dgt::EncodeFieldUpdate(5, 1);
    const auto cut = std::vector<std::uint8_t>(update.begin(), update.begin() + 4);
    const auto bytes = Join({update, cut, cut, update, {0x01, 0x02}, update});
    int dropped = 0;
    const auto out = ReadAll(bytes, &dropped);
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(dropped, 4);
}

class DgtTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dgt::BoardTracker::StartSquares(start);
        Dump(start);
    }
    std::vector<Event> Dump(const std::uint8_t (&squares)[64]) {
        return Apply(dgt::EncodeBoardDump(squares));
    }
    std::vector<Event> Apply(const std::vector<std::uint8_t>& bytes) {
        std::vector<Event> events;
        for (const dgt::Message& message : ReadAll(bytes))
            tracker.Apply(message, events);
        return events;
    }
    // Lifts the piece from a square and puts one (the same, unless given) on another.
    std::vector<Event> Move(const char* from, const char* to, int piece = -1) {
        const int fromIndex = Index(from);
        const int lifted = tracker.Current()[fromIndex];
        return Apply(Join({dgt::EncodeFieldUpdate(fromIndex, 0),
                           dgt::EncodeFieldUpdate(Index(to), piece < 0 ? lifted : piece)}));
    }
    static int Index(const char* square) { return ('8' - square[1]) * 8 + (square[0] - 'a'); }
    static std::vector<Event> Only(const std::vector<Event>& events, EventKind kind) {
        std::vector<Event> out;
        for (const Event& event : events)
            if (event.kind == kind)
                out.push_back(event);
        return out;
    }

    std::uint8_t start[64];
    dgt::BoardTracker tracker;
};

TEST_F(DgtTrackerTest, TheStartPositionIsANewGameWithItsPlacementText) {
    const auto events = Dump(start);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, EventKind::NewGame);
    EXPECT_EQ(events[1], (Event{EventKind::Scan, "rnbqkbnrpppppppp32PPPPPPPPRNBQKBNR"}));
}

TEST_F(DgtTrackerTest, AStepIsAMoveOfItsColourBeforeItsPlacement) {
    const auto events = Move("e2", "e4");
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], (Event{EventKind::WhiteMoveInput, "Pe2Pe4"}));
    EXPECT_EQ(events.back().kind, EventKind::Scan);
    EXPECT_EQ(Only(Move("g8", "f6"), EventKind::BlackMoveInput),
              (std::vector<Event>{{EventKind::BlackMoveInput, "ng8nf6"}}));
}

TEST_F(DgtTrackerTest, ALiftedPieceIsNoMoveAndPuttingItBackNeither) {
    const int e2 = Index("e2");
    auto events = Apply(dgt::EncodeFieldUpdate(e2, 0));
    EXPECT_TRUE(Only(events, EventKind::WhiteMoveInput).empty());
    events = Apply(dgt::EncodeFieldUpdate(e2, 1));
    EXPECT_TRUE(Only(events, EventKind::WhiteMoveInput).empty());
    EXPECT_EQ(Only(events, EventKind::NewGame).size(), 1u) << "the start stands again";
}

TEST_F(DgtTrackerTest, CapturesPromotionsEnPassantAndCastlingAreMoves) {
    Move("e2", "e4");
    Move("d7", "d5");
    // The captured pawn is lifted first, then the capturing one moves.
    auto events = Apply(dgt::EncodeFieldUpdate(Index("d5"), 0));
    events = Move("e4", "d5");
    EXPECT_EQ(Only(events, EventKind::WhiteMoveInput).at(0).text, "Pe4Pd5");

    std::uint8_t squares[64] = {};
    squares[Index("e1")] = 5;
    squares[Index("h1")] = 2;
    squares[Index("e8")] = 11;
    squares[Index("b7")] = 1;
    squares[Index("d5")] = 1;
    squares[Index("e7")] = 7;
    Dump(squares);
    events = Move("b7", "b8", 6);
    EXPECT_EQ(Only(events, EventKind::WhiteMoveInput).at(0).text, "Pb7Qb8");

    Move("e7", "e5");
    events =
        Apply(Join({dgt::EncodeFieldUpdate(Index("d5"), 0), dgt::EncodeFieldUpdate(Index("e6"), 1),
                    dgt::EncodeFieldUpdate(Index("e5"), 0)}));
    EXPECT_EQ(Only(events, EventKind::WhiteMoveInput).at(0).text, "Pd5Pe6");

    events = Apply(
        Join({dgt::EncodeFieldUpdate(Index("e1"), 0), dgt::EncodeFieldUpdate(Index("g1"), 5),
              dgt::EncodeFieldUpdate(Index("h1"), 0), dgt::EncodeFieldUpdate(Index("f1"), 2)}));
    EXPECT_EQ(Only(events, EventKind::WhiteMoveInput),
              (std::vector<Event>{{EventKind::WhiteMoveInput, "Ke1Kg1"}}))
        << "the rook's step that completes the castling is no move of its own";
}

// Pieces set up on a cleared board, then lifted and put down one square at a time: the moves
// the board reports, in order.
struct Placed {
    const char* square;
    int piece;
};

struct MoveCase {
    const char* name;
    std::vector<Placed> setup;
    std::vector<Placed> steps;
    std::vector<Event> moves;
};

class DgtMoveTest : public DgtTrackerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(DgtMoveTest, ReportsTheMovesOfTheSteps) {
    std::uint8_t empty[64] = {};
    Dump(empty);
    std::uint8_t squares[64] = {};
    for (const Placed& piece : GetParam().setup)
        squares[Index(piece.square)] = static_cast<std::uint8_t>(piece.piece);
    Dump(squares);
    std::vector<Event> moves;
    for (const Placed& step : GetParam().steps)
        for (const Event& event : Apply(dgt::EncodeFieldUpdate(Index(step.square), step.piece)))
            if (event.kind == EventKind::WhiteMoveInput || event.kind == EventKind::BlackMoveInput)
                moves.push_back(event);
    EXPECT_EQ(moves, GetParam().moves);
}

constexpr int P = 1, R = 2, N = 3, B = 4, K = 5, Q = 6;
constexpr int p = 7, r = 8, n = 9, k = 11, q = 12;
constexpr EventKind W = EventKind::WhiteMoveInput;
constexpr EventKind Bl = EventKind::BlackMoveInput;

INSTANTIATE_TEST_SUITE_P(
    Steps, DgtMoveTest,
    ::testing::Values(
        // The first and the last square of the board's order.
        MoveCase{
            "FromA8", {{"e1", K}, {"e8", k}, {"a8", r}}, {{"a8", 0}, {"a5", r}}, {{Bl, "ra8ra5"}}},
        MoveCase{
            "FromH1", {{"e1", K}, {"e8", k}, {"h1", R}}, {{"h1", 0}, {"h5", R}}, {{W, "Rh1Rh5"}}},
        // En passant with the taken pawn lifted before the capturing pawn moves.
        MoveCase{"EnPassantVictimFirstWhite",
                 {{"e1", K}, {"e8", k}, {"d5", P}, {"e5", p}},
                 {{"e5", 0}, {"d5", 0}, {"e6", P}},
                 {{W, "Pd5Pe6"}}},
        MoveCase{"EnPassantVictimFirstBlack",
                 {{"e1", K}, {"e8", k}, {"d4", p}, {"e4", P}},
                 {{"e4", 0}, {"d4", 0}, {"e3", p}},
                 {{Bl, "pd4pe3"}}},
        // Two pieces lifted and a pawn's diagonal step to an empty square: en passant only
        // when the other lifted piece is an enemy pawn.
        MoveCase{"EnemyKnightBesideWhite",
                 {{"e1", K}, {"e8", k}, {"d5", P}, {"e5", n}},
                 {{"e5", 0}, {"d5", 0}, {"e6", P}},
                 {}},
        MoveCase{"EnemyKnightBesideBlack",
                 {{"e1", K}, {"e8", k}, {"d4", p}, {"e4", N}},
                 {{"e4", 0}, {"d4", 0}, {"e3", p}},
                 {}},
        MoveCase{"OwnPawnBesideWhite",
                 {{"e1", K}, {"e8", k}, {"d5", P}, {"e5", P}},
                 {{"e5", 0}, {"d5", 0}, {"e6", P}},
                 {}},
        MoveCase{"OwnPawnBesideBlack",
                 {{"e1", K}, {"e8", k}, {"d4", p}, {"e4", p}},
                 {{"e4", 0}, {"d4", 0}, {"e3", p}},
                 {}},
        // Castling king first, one piece after the other, to either side: the rook's step is
        // part of it.
        MoveCase{"CastlingKingFirstBlack",
                 {{"e1", K}, {"e8", k}, {"h8", r}},
                 {{"e8", 0}, {"g8", k}, {"h8", 0}, {"f8", r}},
                 {{Bl, "ke8kg8"}}},
        MoveCase{"CastlingKingFirstWhiteLong",
                 {{"e1", K}, {"a1", R}, {"e8", k}},
                 {{"e1", 0}, {"c1", K}, {"a1", 0}, {"d1", R}},
                 {{W, "Ke1Kc1"}}},
        // King and rook lifted together, then put down in either order: the king's step.
        MoveCase{"CastlingBothLiftedKingDownFirstWhite",
                 {{"e1", K}, {"h1", R}, {"e8", k}},
                 {{"e1", 0}, {"h1", 0}, {"g1", K}, {"f1", R}},
                 {{W, "Ke1Kg1"}}},
        MoveCase{"CastlingBothLiftedRookDownFirstBlack",
                 {{"e1", K}, {"e8", k}, {"a8", r}},
                 {{"a8", 0}, {"e8", 0}, {"d8", r}, {"c8", k}},
                 {{Bl, "ke8kc8"}}},
        MoveCase{"CastlingBothLiftedRookDownFirstWhite",
                 {{"e1", K}, {"a1", R}, {"e8", k}},
                 {{"e1", 0}, {"a1", 0}, {"d1", R}, {"c1", K}},
                 {{W, "Ke1Kc1"}}},
        MoveCase{"CastlingBothLiftedKingDownFirstBlack",
                 {{"e1", K}, {"e8", k}, {"h8", r}},
                 {{"h8", 0}, {"e8", 0}, {"g8", k}, {"f8", r}},
                 {{Bl, "ke8kg8"}}},
        // Two pieces off their squares and one put down elsewhere, not half a castling: the
        // board settles there, and the next move is read from it.
        MoveCase{"APieceTakenOffDoesNotStopLaterMoves",
                 {{"e1", K}, {"e8", k}, {"a2", P}, {"h7", p}},
                 {{"a2", 0}, {"e1", 0}, {"e2", K}, {"h7", 0}, {"h5", p}},
                 {{Bl, "ph7ph5"}}},
        // En passant, then a move of the other side before the taken pawn is lifted.
        MoveCase{"EnPassantThenAMoveBeforeTheTakenPawnIsLifted",
                 {{"e1", K}, {"e8", k}, {"d5", P}, {"e5", p}, {"g8", n}},
                 {{"d5", 0}, {"e6", P}, {"g8", 0}, {"f6", n}, {"e5", 0}},
                 {{W, "Pd5Pe6"}, {Bl, "ng8nf6"}}},
        // Promotions to a queen, and a pawn that becomes a king, which is no move.
        MoveCase{"PromotionBlack",
                 {{"e1", K}, {"e8", k}, {"b2", p}},
                 {{"b2", 0}, {"b1", q}},
                 {{Bl, "pb2qb1"}}},
        MoveCase{"PawnToKingWhite", {{"e1", K}, {"e8", k}, {"b7", P}}, {{"b7", 0}, {"b8", K}}, {}},
        MoveCase{"PawnToKingBlack", {{"e1", K}, {"e8", k}, {"b2", p}}, {{"b2", 0}, {"b1", k}}, {}},
        // A diagonal step beside an enemy pawn takes nothing en passant: that pawn's own move
        // afterwards is a move.
        MoveCase{"BishopBesidePawn",
                 {{"e1", K}, {"e8", k}, {"c4", B}, {"d4", p}},
                 {{"c4", 0}, {"d5", B}, {"d4", 0}, {"d3", p}},
                 {{W, "Bc4Bd5"}, {Bl, "pd4pd3"}}},
        MoveCase{"PawnCaptureBesidePawn",
                 {{"e1", K}, {"e8", k}, {"e4", P}, {"d5", p}, {"d4", p}},
                 {{"d5", 0}, {"e4", 0}, {"d5", P}, {"d4", 0}, {"d3", p}},
                 {{W, "Pe4Pd5"}, {Bl, "pd4pd3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Castling seen in one board dump (after the board was read again) is the king's step.
TEST_F(DgtTrackerTest, CastlingInOneDumpIsTheKingsStep) {
    struct Case {
        const char* king;
        const char* rook;
        const char* kingTo;
        const char* rookTo;
        int kingCode;
        int rookCode;
        Event move;
    };
    for (const Case& item : {Case{"e1", "h1", "g1", "f1", K, R, {W, "Ke1Kg1"}},
                             Case{"e8", "a8", "c8", "d8", k, r, {Bl, "ke8kc8"}}}) {
        std::uint8_t squares[64] = {};
        Dump(squares);
        squares[Index("a2")] = P;
        squares[Index("a7")] = p;
        squares[Index(item.king)] = static_cast<std::uint8_t>(item.kingCode);
        squares[Index(item.rook)] = static_cast<std::uint8_t>(item.rookCode);
        Dump(squares);
        squares[Index(item.king)] = 0;
        squares[Index(item.rook)] = 0;
        squares[Index(item.kingTo)] = static_cast<std::uint8_t>(item.kingCode);
        squares[Index(item.rookTo)] = static_cast<std::uint8_t>(item.rookCode);
        const auto events = Dump(squares);
        EXPECT_EQ(Only(events, item.move.kind), std::vector<Event>{item.move}) << item.move.text;
    }
}

// Field updates handed straight to the tracker: a square or piece code past its last value
// changes nothing, the last values themselves are taken.
TEST_F(DgtTrackerTest, UpdatesBeyondTheBoardOrThePieceCodesChangeNothing) {
    struct Case {
        int square;
        int piece;
        bool taken;
    };
    for (const Case& item : {Case{63, 0, true}, Case{64, 1, false}, Case{0, 0, true},
                             Case{1, dgt::kLastPieceCode + 1, false}, Case{1, 12, true}}) {
        std::vector<Event> events;
        const std::uint8_t before = item.square < 64 ? tracker.Current()[item.square] : 0;
        tracker.Apply(dgt::Message{dgt::kFieldUpdate,
                                   {static_cast<std::uint8_t>(item.square),
                                    static_cast<std::uint8_t>(item.piece)}},
                      events);
        EXPECT_EQ(!events.empty(), item.taken) << item.square << " " << item.piece;
        if (item.square < 64)
            EXPECT_EQ(tracker.Current()[item.square], item.taken ? item.piece : before);
    }
}

TEST_F(DgtTrackerTest, ClearingTheBoardStartsASetUpOnce) {
    std::uint8_t empty[64] = {};
    EXPECT_EQ(Only(Dump(empty), EventKind::StartSetup).size(), 1u);
    EXPECT_TRUE(Only(Dump(empty), EventKind::StartSetup).empty());
}

TEST_F(DgtTrackerTest, KingsInTheCentreGiveTheResultOnce) {
    struct Case {
        const char* white;
        const char* black;
        const char* result;
    };
    for (const Case& item : {Case{"d5", "e4", "1/2-1/2"}, Case{"e4", "d4", "1-0"},
                             Case{"e5", "e4", "0-1"}, Case{"d4", "e5", "1/2-1/2"}}) {
        std::uint8_t squares[64] = {};
        squares[Index(item.white)] = 5;
        squares[Index(item.black)] = 11;
        squares[Index("a2")] = 1;
        const auto events = Dump(squares);
        EXPECT_EQ(Only(events, EventKind::Result),
                  (std::vector<Event>{{EventKind::Result, item.result}}))
            << item.white << " " << item.black;
        EXPECT_TRUE(Only(Dump(squares), EventKind::Result).empty()) << "told once";
    }
}

TEST_F(DgtTrackerTest, ClockTimesAreReportedWhenTheyChange) {
    auto events = Apply(dgt::EncodeClockTimes(300, 3725));
    EXPECT_EQ(events, (std::vector<Event>{{EventKind::WhiteClock, "0:05:00"},
                                          {EventKind::BlackClock, "1:02:05"}}));
    events = Apply(dgt::EncodeClockTimes(299, 3725));
    EXPECT_EQ(events, (std::vector<Event>{{EventKind::WhiteClock, "0:04:59"}}));
}

} // namespace
