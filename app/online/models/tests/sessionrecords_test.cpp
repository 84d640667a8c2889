// The session records byte for byte: the start of a game with its game, stakes and the
// server's block, the tournament, simultaneous and broadcast forms, the start record's
// queries and title, the session action, the peer move record, the game record and the game
// update's tests; and damaged or short payloads, which every reader refuses without changing
// its record.
#include "app/chess/evalscore.h"
#include "app/chess/gamebody.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/move.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/chess/rzgame.h"
#include "app/chess/rztournament.h"
#include "app/online/models/challengeitem.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/peermoverecord.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/sessiongameupdate.h"
#include "app/online/models/startgamedata.h"
#include "app/online/tests/recordbytes.h"

#include "app/online/models/tests/modeltexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

// Squares of the chess core (file × 8 + rank).
constexpr int kE2 = 33;
// File and rank both count from 0. The e-file is 4 and the fourth rank is 3, so e4 is 4 × 8 + 3 =
// 35.
constexpr int kE4 = 35;
constexpr int kE7 = 38;
constexpr int kE5 = 36;
constexpr int kD2 = 25;
constexpr int kD4 = 27;

// The session part of a start record as the server writes it.
ByteWriter SessionPart(std::int32_t session, std::uint32_t flags, const std::string& first,
                       const std::string& second) {
    // The part before the names has a fixed size: three words for session, room and flags, two for
    // the clock, two 16-bit fields and one more word make 12 + 8 + 4 + 4 = 28 bytes. The first
    // name's length therefore begins at byte 28, an offset that the damaged payloads below rely
    // on.
    ByteWriter bytes;
    bytes.I32(session).I32(12).I32(static_cast<std::int32_t>(flags));
    bytes.I32(3).I32(2).U16(0).U16(0).I32(0); // clock 3 + 2
    bytes.Text(first).Text(second);
    return bytes;
}

// The fields behind the session part: session 77, players 1001 and 1002, own id 1002, mode
// flag 1, values 1500 and 1600.
ByteWriter& StartFields(ByteWriter& bytes) {
    // The fields are added to the caller's own writer, and the returned reference lets the game,
    // the stakes and the server's block be chained on behind them.
    return bytes.I32(77).I32(1001).I32(1002).I32(1002).U8(1).I32(1500).I32(1600);
}

// The server's block: extensionA 5, extensionB -2, extensionC 70000.
Bytes ServerBlock() {
    // 0xFFFE is -2 as a signed 16-bit number. AsBlock puts the length in front, so the 2 + 2 + 4 =
    // 8 bytes of content travel behind a word that says 8.
    return ByteWriter().U16(5).U16(0xFFFE).I32(70000).AsBlock();
}

// The rating stakes' form: a 4, b 8, owner 1001, two words 0, an empty block.
Bytes StakesBytes() {
    // The last word is the length of the empty block, not a value. The whole form takes 2 + 2 + 4
    // × 4 = 20 bytes.
    return ByteWriter().U16(4).U16(8).I32(1001).I32(0).I32(0).I32(0).bytes;
}

// A game of the given first moves from the standard start.
RZGame GameOf(std::initializer_list<std::pair<int, int>> moves) {
    // The cursor plays the moves into the local game through its pointer. AddMove returns 0 for a
    // move it has taken, so a mistyped square shows up as a failure here and not as an unexplained
    // wrong count later.
    RZGame game;
    GameCursor cursor(&game);
    for (const auto& [from, to] : moves)
        EXPECT_EQ(cursor.AddMove(from, to, 0, 0), 0);
    return game;
}

// The game's part of a start record: variant, the body's buffer form and an empty block.
Bytes GameBytes(const GameBody& body) {
    // The empty block at the end is a bare length word of 4 bytes. The damaged payloads below cut
    // exactly these 4 bytes off to get a game without its block.
    DataBuffer buffer;
    body.Write(buffer);
    return ByteWriter().I32(0).Append(BytesOf(buffer)).Append(ByteWriter().AsBlock()).bytes;
}

// A start record from the server with game, stakes and the server's block.
Bytes FullStartRecord(const GameBody& body) {
    // The flag word has to announce what is appended below, and the order is fixed: game, stakes,
    // server's block. A reader has nothing but the flags to tell which of the first two are
    // present.
    ByteWriter bytes = SessionPart(
        77, RZStartGameData::kHasGame | RZStartGameData::kHasStakes | RZStartGameData::kTimed,
        "Anna", "Boris");
    StartFields(bytes).Append(GameBytes(body)).Append(StakesBytes()).Append(ServerBlock());
    return bytes.bytes;
}

// The subtype is no constructor argument, so it is set afterwards. It has to be set before a
// record reads the message, as the subtype takes part in choosing how the payload is read.
SocketsMessage RoutedMessage(std::uint16_t subType, const Bytes& payload) {
    SocketsMessage message(UserDataMessage::kType, ByteWriter{payload}.Buffer(), 1, 0);
    message.subType = subType;
    return message;
}

Bytes PayloadOf(SocketsMessage& message) {
    return BytesOf(message.GetReadStream());
}

// A record that a refused read must leave as it is.
RZStartGameData Sentinel() {
    // The marked fields come from different places: the session part, the names, the start fields
    // and the game. A read that gives up halfway after already storing something would change one
    // of them.
    RZStartGameData start;
    start.sessionId = 99;
    start.firstPlayerName = "Keep";
    start.secondPlayerId = 5;
    start.SetGame(GameOf({{kD2, kD4}}).body);
    return start;
}

void ExpectSentinel(const RZStartGameData& start) {
    EXPECT_EQ(start.sessionId, 99);
    EXPECT_STREQ(start.firstPlayerName.GetStr(), "Keep");
    EXPECT_EQ(start.secondPlayerId, 5);
    // An ASSERT leaves this helper but not the test that called it. Here it protects the
    // dereference in the next line from a record that has lost its game.
    ASSERT_NE(start.GetGame(), nullptr);
    EXPECT_EQ(start.GetGame()->mainLine.count, 1);
}

TEST(StartGameDataTest, TheServersStartRecordReadsFieldByField) {
    const RZGame game = GameOf({{kE2, kE4}, {kE7, kE5}});
    SocketsMessage message =
        RoutedMessage(RZStartGameData::kStartSubType, FullStartRecord(game.body));
    // The constructor reads the message itself and cannot return a failure, so the field checks
    // below are also the check that the read succeeded.
    const RZStartGameData start(message);
    EXPECT_EQ(start.sessionId, 77);
    EXPECT_EQ(start.roomId, 12);
    EXPECT_EQ(start.clock, ClockParams(3, 2, 0));
    EXPECT_STREQ(start.firstPlayerName.GetStr(), "Anna");
    EXPECT_STREQ(start.secondPlayerName.GetStr(), "Boris");
    EXPECT_EQ(start.firstPlayerId, 1001);
    EXPECT_EQ(start.secondPlayerId, 1002);
    EXPECT_EQ(start.ownId, 1002);
    EXPECT_EQ(start.modeFlag, 1);
    EXPECT_EQ(start.firstPlayerValue, 1500);
    EXPECT_EQ(start.secondPlayerValue, 1600);
    ASSERT_NE(start.GetGame(), nullptr);
    EXPECT_EQ(start.GetGame()->mainLine.count, 2);
    EXPECT_EQ(start.stakes.a, 4);
    EXPECT_EQ(start.stakes.b, 8);
    EXPECT_EQ(start.stakes.ownerId, 1001);
    EXPECT_EQ(start.extensionA, 5);
    EXPECT_EQ(start.extensionB, -2);
    EXPECT_EQ(start.extensionC, 70000);
}

TEST(StartGameDataTest, TheWriterGivesTheFieldTablesBytesWithoutTheServersBlock) {
    const RZGame game = GameOf({{kE2, kE4}});
    RZStartGameData start;
    start.sessionId = 77;
    start.roomId = 12;
    // The game flag is not named here. The read at the end still finds a game and the same flag
    // word, so the flag has to be set by the time the payload is written, which is why the
    // expected bytes take start.flags only after SetGame.
    start.flags = RZStartGameData::kTimed | RZStartGameData::kHasStakes;
    start.clock = ClockParams(3, 2, 0);
    start.firstPlayerName = "Anna";
    start.secondPlayerName = "Boris";
    start.firstPlayerId = 1001;
    start.secondPlayerId = 1002;
    start.ownId = 1002;
    start.modeFlag = 1;
    start.firstPlayerValue = 1500;
    start.secondPlayerValue = 1600;
    start.stakes = RatingStakes{4, 8, 1001, 0, 0};
    start.extensionC = 70000; // never written
    start.SetGame(game.body);

    DataBuffer buffer;
    start.WritePayload(buffer);
    ByteWriter expected = SessionPart(77, start.flags, "Anna", "Boris");
    StartFields(expected).Append(GameBytes(game.body)).Append(StakesBytes());
    EXPECT_EQ(BytesOf(buffer), expected.bytes);

    RZStartGameData read;
    // Writing leaves the buffer's position at the end, so it has to go back to the start before
    // the same buffer is read.
    buffer.Rewind();
    // False says that no server's block follows, which fits what WritePayload produces. The manual
    // restart test below passes true, because there the block is in the payload.
    ASSERT_TRUE(read.ReadPayload(buffer, false));
    EXPECT_EQ(buffer.Available(), 0);
    EXPECT_EQ(read.flags, start.flags);
    ASSERT_NE(read.GetGame(), nullptr);
    EXPECT_EQ(read.GetGame()->mainLine.count, 1);
}

TEST(StartGameDataTest, TheFlagWordSaysExactlyWhatFollows) {
    // A game flag without a game and a stakes flag with empty stakes are left off the wire, so
    // that a reader of the same layout does not take the next fields for them.
    RZStartGameData start;
    // Of the three flags only kRated may reach the wire, since the record has neither a game nor
    // stakes. The other two would announce fields that are not there.
    start.flags = RZStartGameData::kHasGame | RZStartGameData::kHasStakes | RZStartGameData::kRated;
    start.firstPlayerName = "A";
    DataBuffer buffer;
    start.WritePayload(buffer);
    ByteWriter expected;
    // Apart from the flags and the name this is a default record. Its clock is 5 + 0, not zero,
    // and an empty name still takes its length word.
    expected.I32(0).I32(0).I32(RZStartGameData::kRated).I32(5).I32(0).U16(0).U16(0).I32(0);
    expected.Text("A").Text("").I32(0).I32(0).I32(0).I32(0).U8(0).I32(0).I32(0);
    EXPECT_EQ(BytesOf(buffer), expected.bytes);
}

// Stakes count as present when either amount is not 0. The owner alone does not make them present:
// in the last case 1001 is set, yet neither the flag nor the owner arrives.
TEST(StartGameDataTest, StakesOnOneSideOnlyStillTravel) {
    struct Case {
        const char* what;
        std::int32_t a, b;
        bool written;
    };
    // The amounts take 16 bits each in the record, so the -4 also checks that a negative amount
    // comes back with its sign.
    const Case cases[] = {
        {"first amount only", 4, 0, true},
        {"second amount only", 0, 8, true},
        {"both", -4, 8, true},
        {"none", 0, 0, false},
    };
    for (const Case& c : cases) {
        RZStartGameData start;
        start.flags = RZStartGameData::kHasStakes;
        start.stakes = RatingStakes{c.a, c.b, 1001, 0, 0};
        DataBuffer buffer;
        start.WritePayload(buffer);
        RZStartGameData read;
        // The record is read back with the same layout. If the flag and the bytes disagreed, the
        // read would fail or leave bytes over, and the check on Available would show it.
        buffer.Rewind();
        ASSERT_TRUE(read.ReadPayload(buffer, false)) << c.what;
        EXPECT_EQ(buffer.Available(), 0) << c.what;
        EXPECT_EQ((read.flags & RZStartGameData::kHasStakes) != 0, c.written) << c.what;
        EXPECT_EQ(read.stakes.a, c.written ? c.a : 0) << c.what;
        EXPECT_EQ(read.stakes.b, c.written ? c.b : 0) << c.what;
        EXPECT_EQ(read.stakes.ownerId, c.written ? 1001 : 0) << c.what;
    }
}

TEST(StartGameDataTest, WithoutTheGameFlagNoGameIsReadAndWithItTheGameIsReplaced) {
    const RZGame next = GameOf({{kE2, kE4}, {kE7, kE5}});
    // Game bytes follow, yet the flag word does not announce them: they are not a game.
    ByteWriter without = SessionPart(77, RZStartGameData::kTimed, "Anna", "Boris");
    // The game bytes stand behind the server's block, where the record is already complete. The
    // read succeeds and leaves them alone, so surplus bytes at the end are no reason to refuse a
    // start record.
    StartFields(without).Append(ServerBlock()).Append(GameBytes(next.body));
    RZStartGameData start = Sentinel();
    SocketsMessage plain = RoutedMessage(RZStartGameData::kStartSubType, without.bytes);
    ASSERT_TRUE(start.Read(plain));
    // The sentinel came with a game of one move. A successful read without the game flag removes
    // it, whereas a refused read would have kept it.
    EXPECT_EQ(start.GetGame(), nullptr);
    GameBody target;
    EXPECT_FALSE(start.CopyGameTo(target));

    // Starting again from the sentinel's game d2-d4 tells replacing from adding: the result has to
    // hold two moves beginning on e2, not three beginning on d2.
    start = Sentinel();
    SocketsMessage withGame =
        RoutedMessage(RZStartGameData::kStartSubType, FullStartRecord(next.body));
    ASSERT_TRUE(start.Read(withGame));
    ASSERT_NE(start.GetGame(), nullptr);
    ASSERT_EQ(start.GetGame()->mainLine.count, 2);
    EXPECT_EQ(start.GetGame()->mainLine.nodes[0].from, kE2);
    ASSERT_TRUE(start.CopyGameTo(target));
    EXPECT_EQ(target.mainLine.count, 2);
}

TEST(StartGameDataTest, ACopyHasAGameOfItsOwnAndThePeerAddresses) {
    RZStartGameData start = Sentinel();
    start.firstPeerAddress = SocketAddress(127, 0, 0, 1, 4000);
    const RZStartGameData copy(start);
    ASSERT_NE(copy.GetGame(), nullptr);
    // Both pointers must differ, or a change to one record's game would show in the other. The
    // move count then proves that the contents were copied and not just an empty game created.
    EXPECT_NE(copy.GetGame(), start.GetGame());
    EXPECT_EQ(copy.GetGame()->mainLine.count, 1);
    EXPECT_EQ(copy.firstPeerAddress.GetPort(), 4000);

    // The addresses never travel: a record read keeps its own.
    DataBuffer buffer;
    RZStartGameData().WritePayload(buffer);
    // The reader starts as a copy with port 4000 and a game, then reads the payload of a default
    // record. The game goes, because the payload has none, and the address stays, because the
    // payload says nothing about it.
    RZStartGameData reader(start);
    buffer.Rewind();
    ASSERT_TRUE(reader.ReadPayload(buffer, false));
    EXPECT_EQ(reader.firstPeerAddress.GetPort(), 4000);
    EXPECT_EQ(reader.GetGame(), nullptr);
}

TEST(StartGameDataTest, TournamentAndSimultaneousStartsCarryTheirFlagAndSubType) {
    RZStartTournamentGameData tournament;
    tournament.flags = 0; // the caller's flags lose the tournament bit
    tournament.eventTitle = "Cup";
    tournament.round = 3;
    tournament.board = 7;
    tournament.date = PackedDate(0x3F2A5);
    // ToMessage puts the tournament bit back: the flags were set to 0 above, and the expected
    // payload has 0x80 in the flag word.
    SocketsMessage message = tournament.ToMessage();
    EXPECT_EQ(message.type, UserDataMessage::kType);
    EXPECT_EQ(message.subType, 22);
    ByteWriter expected;
    expected.I32(0).I32(0).I32(0x80).I32(5).I32(0).U16(0).U16(0).I32(0).Text("").Text("");
    expected.I32(0).I32(0).I32(0).I32(0).U8(0).I32(0).I32(0);
    // The tournament's own fields follow the complete start fields: title, round, board, one
    // 16-bit field left at 0 and the date as its packed word.
    expected.Text("Cup").U16(3).U16(7).U16(0).I32(0x3F2A5);
    EXPECT_EQ(PayloadOf(message), expected.bytes);

    struct Case {
        std::uint8_t modeFlag;
        std::uint16_t subType;
    };
    // The mode flag chooses the subtype: 0 gives 31 and the other values tried give 32. The 2
    // shows that the choice does not depend on the flag being exactly 1.
    for (const Case& c : {Case{0, 31}, Case{1, 32}, Case{2, 32}}) {
        RZStartSimulGameData simul;
        EXPECT_EQ(simul.flags & RZStartGameData::kSimul, RZStartGameData::kSimul);
        // The assignment wipes out the kSimul bit that the constructor set. ToMessage adds it
        // again, so the payload carries 0x100 | 0x2 = 0x102.
        simul.flags = RZStartGameData::kTimed;
        simul.modeFlag = c.modeFlag;
        simul.eventTitle = "Simul";
        simul.date = PackedDate(0x3F2A5);
        SocketsMessage out = simul.ToMessage();
        EXPECT_EQ(out.subType, c.subType) << "mode flag " << int{c.modeFlag};
        ByteWriter simulBytes;
        simulBytes.I32(0).I32(0).I32(0x102).I32(5).I32(0).U16(0).U16(0).I32(0).Text("").Text("");
        simulBytes.I32(0).I32(0).I32(0).I32(0).U8(c.modeFlag).I32(0).I32(0);
        simulBytes.Text("Simul").I32(0x3F2A5);
        EXPECT_EQ(PayloadOf(out), simulBytes.bytes) << "mode flag " << int{c.modeFlag};
    }
}

TEST(StartGameDataTest, TheOpponentAndTheEnginesFollowTheOwnId) {
    struct Case {
        const char* label;
        std::int32_t ownId;
        std::int32_t opponent;
    };
    // The second player is the opponent only when the own id is the first player's. Otherwise the
    // first player is returned, so a record whose own id belongs to neither, here 5, still gives
    // 1001.
    for (const Case& c : {Case{"own_first", 1001, 1002}, Case{"own_second", 1002, 1001},
                          Case{"own_neither", 5, 1001}}) {
        RZStartGameData start;
        start.firstPlayerId = 1001;
        start.secondPlayerId = 1002;
        start.ownId = c.ownId;
        EXPECT_EQ(start.GetOpponentId(), c.opponent) << c.label;
    }

    RZStartGameData start;
    start.firstPlayerId = 1001;
    start.secondPlayerId = 1002;
    start.ownId = 1002;
    // The engine flags are relative to the own id and not to the first or second seat. With the
    // own id 1002, the opponent's flag speaks for 1001 and the own flag for 1002.
    start.flags = RZStartGameData::kOpponentEngine | RZStartGameData::kOwnEngineModeTwo;
    EXPECT_TRUE(start.EngineTakesPartFor(1001));
    EXPECT_FALSE(start.EngineTakesPartFor(1002));
    // An id that is neither player must not be taken for the opponent just because it differs from
    // the own id.
    EXPECT_FALSE(start.EngineTakesPartFor(7));
    EXPECT_TRUE(start.EngineModeTwoFor(1002));
    EXPECT_FALSE(start.EngineModeTwoFor(1001));
    // With the two roles exchanged the answers change sides too, which rules out a query that
    // looks at the seat instead of the own id.
    start.flags = RZStartGameData::kOwnEngine | RZStartGameData::kOpponentEngineModeTwo;
    EXPECT_TRUE(start.EngineTakesPartFor(1002));
    EXPECT_FALSE(start.EngineTakesPartFor(1001));
    EXPECT_TRUE(start.EngineModeTwoFor(1001));
}

struct ChallengeCase {
    // The label becomes part of the test's name, so it has to be unique within the list and hold
    // nothing but letters, digits and underscores, as GoogleTest demands.
    const char* label;
    std::int32_t challenger;
    std::int32_t target;
    ClockParams clock;
    std::int32_t flags;
    bool matches;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the same
// namespace as the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChallengeCase& c, std::ostream* out) {
    *out << c.label << ": challenger " << c.challenger << ", target " << c.target << ", clock "
         << modeltest::Text(c.clock.Format()) << ", flags " << c.flags;
}

class MatchesChallengeTest : public ::testing::TestWithParam<ChallengeCase> {};

TEST_P(MatchesChallengeTest, MatchesChallenge) {
    const ChallengeCase& c = GetParam();
    RZStartGameData start;
    start.firstPlayerId = 1001;
    start.secondPlayerId = 1002;
    start.clock = ClockParams(3, 2, 0);
    // The rated and timed bits are 0x1 and 0x2, the same places they have in a challenge's flags,
    // so a challenge with 0x3 is rated and timed like this game.
    start.flags = RZStartGameData::kRated | RZStartGameData::kTimed | RZStartGameData::kHasGame;
    ChallengeItem challenge;
    challenge.challengerId = c.challenger;
    challenge.targetId = c.target;
    challenge.clock = c.clock;
    challenge.challengeFlags = c.flags;
    EXPECT_EQ(start.MatchesChallenge(challenge), c.matches);
}

// With challenger and target the other way round from the first and second player, the players
// alone decide: a clock of 9 + 0 and no flags still match 3 + 2 rated. In the same direction the
// terms count as well, and the cases after same_terms each change one thing: minutes, increment,
// kind, the rated bit or a player. The extra bit 0x2000 in same_terms does not prevent a match.
INSTANTIATE_TEST_SUITE_P(
    Challenges, MatchesChallengeTest,
    ::testing::Values(
        ChallengeCase{"answered_by_the_first_player", 1002, 1001, ClockParams(9, 0, 0), 0, true},
        ChallengeCase{"same_terms", 1001, 1002, ClockParams(3, 2, 0), 0x3 | 0x2000, true},
        ChallengeCase{"other_minutes", 1001, 1002, ClockParams(4, 2, 0), 0x3, false},
        ChallengeCase{"other_increment", 1001, 1002, ClockParams(3, 1, 0), 0x3, false},
        ChallengeCase{"other_kind", 1001, 1002, ClockParams(3, 2, 1), 0x3, false},
        ChallengeCase{"unrated", 1001, 1002, ClockParams(3, 2, 0), 0x2, false},
        ChallengeCase{"other_players", 1001, 1003, ClockParams(3, 2, 0), 0x3, false}),
    [](const ::testing::TestParamInfo<ChallengeCase>& info) { return info.param.label; });

using StartGameTitleTest = modeltest::CatalogTest;

TEST_F(StartGameTitleTest, TheTournamentHeaderNamesTheGameAndItsClock) {
    using modeltest::Catalog;
    const std::string clock = modeltest::Text(ClockParams(3, 2, 0).Format());
    struct Case {
        std::uint32_t flags;
        std::string title;
    };
    // The rows fix an order of precedence. 0x20 wins over the rated bit and shows no clock. Rated,
    // 0x1, wins over simultaneous, 0x100. A tournament game, 0x80, is named like a game without
    // flags. Where 0x2 is missing, a catalog text takes the clock's place, even though the
    // record's clock is 3 + 2 in every row.
    const std::vector<Case> cases = {
        {0x20 | 0x1 | 0x2, Catalog(379)},
        {0x1 | 0x2, Catalog(2225) + ", " + clock},
        {0x1 | 0x100, Catalog(2225) + ", " + Catalog(1898)},
        {0x100 | 0x2, "Simul Game, " + clock},
        {0x80 | 0x2, Catalog(862) + ", " + clock},
        {0x0, Catalog(862) + ", " + Catalog(1898)},
    };
    for (const Case& c : cases) {
        RZStartGameData start;
        start.flags = c.flags;
        start.clock = ClockParams(3, 2, 0);
        RZTournament tournament;
        start.FillTournamentHeader(tournament, "Online");
        // The header's title holds at most 40 characters, so the expected text is cut to that
        // length before comparing. A longer catalog text would otherwise fail for its length
        // alone.
        EXPECT_EQ(modeltest::Text(tournament.Title), c.title.substr(0, 40)) << c.flags;
        EXPECT_STREQ(tournament.Place.GetStr(), "Online");
        EXPECT_EQ(tournament.Date, PackedDate().GetWord());
    }
}

TEST(StartBroadcastDataTest, TheBroadcastTravelsWithItsBroadcasterInTheHeader) {
    RZStartBroadcastData broadcast;
    broadcast.sessionId = 8;
    broadcast.roomId = 3;
    broadcast.firstPlayerName = "Live";
    broadcast.broadcasterId = 4711;
    broadcast.broadcastKind = 2;
    broadcast.broadcastValueA = 10;
    broadcast.broadcastValueB = -1;
    broadcast.broadcastText = "Final round";
    broadcast.broadcastValueC = 9;
    // The caller chooses the subtype here, unlike the tournament and simultaneous forms, which
    // find their own. The broadcaster's id goes into the message header as the user id and into
    // the payload too.
    SocketsMessage message = broadcast.ToMessage(RZStartBroadcastData::kStartSubType);
    EXPECT_EQ(message.subType, 150);
    EXPECT_EQ(message.userId, 4711);
    ByteWriter expected;
    // A broadcast has the session part but none of the start fields: its own fields begin directly
    // behind the two names. A reader for game starts would therefore take the broadcaster's id for
    // something else.
    expected.I32(8).I32(3).I32(0).I32(5).I32(0).U16(0).U16(0).I32(0).Text("Live").Text("");
    expected.I32(4711).U8(2).I32(10).I32(-1).Text("Final round").I32(9);
    EXPECT_EQ(PayloadOf(message), expected.bytes);

    // The same bytes serve for both subtypes, so the message that was just written can be read as
    // an announcement without building it again.
    message.subType = RZStartBroadcastData::kAnnounceSubType;
    const RZStartBroadcastData read(message);
    EXPECT_EQ(read.broadcasterId, 4711);
    EXPECT_STREQ(read.broadcastText.GetStr(), "Final round");
    EXPECT_EQ(read.broadcastValueC, 9);
    EXPECT_TRUE(read.Equals(broadcast));

    RZStartBroadcastData otherText(read);
    otherText.broadcastText = "Other";
    EXPECT_FALSE(otherText.Equals(broadcast));
    RZSessionData sameNames;
    sameNames.firstPlayerName = "Live";
    // Equals is not symmetric, because the object it is called on decides what is compared. A
    // broadcast also wants the other record to be a broadcast, while a plain record is content
    // with the session's part. The sessions are 0 and 8 here and the last line still holds, so the
    // session id takes no part in the comparison.
    EXPECT_FALSE(broadcast.Equals(sameNames)) << "a plain session record is no broadcast";
    EXPECT_TRUE(sameNames.Equals(broadcast));

    // The payload is a complete broadcast, but the message type is not the one for user data. The
    // constructor then reads nothing, and the defaults are the sole sign of it.
    SocketsMessage chat(900, ByteWriter{expected.bytes}.Buffer(), 1, 0);
    const RZStartBroadcastData none(chat);
    EXPECT_EQ(none.broadcasterId, 0);
    EXPECT_EQ(none.sessionId, 0);
}

struct DamagedStart {
    const char* label;
    Bytes payload;
};

void PrintTo(const DamagedStart& c, std::ostream* out) {
    *out << c.label << " (" << c.payload.size() << " bytes)";
}

class DamagedStartTest : public ::testing::TestWithParam<DamagedStart> {};

TEST_P(DamagedStartTest, IsRefusedAndTheRecordKept) {
    RZStartGameData start = Sentinel();
    SocketsMessage message = RoutedMessage(RZStartGameData::kStartSubType, GetParam().payload);
    // Both halves belong together: a refused payload must give false and leave the record
    // untouched. A reader that stores fields as they arrive would pass the first check and fail
    // the second.
    EXPECT_FALSE(start.Read(message));
    ExpectSentinel(start);
}

// The fields behind a start record's session part, then what the test appends.
Bytes StartWith(std::uint32_t flags, const Bytes& tail, const std::string& first = "Anna") {
    // The flag word and the tail are given separately, with no check that they agree. That is what
    // allows a record to announce a game or stakes that the tail does not hold.
    ByteWriter bytes = SessionPart(77, flags, first, "Boris");
    StartFields(bytes).Append(tail);
    return bytes.bytes;
}

Bytes Cut(const Bytes& bytes, std::size_t length) {
    // The length must not be greater than the size of the bytes, since the end iterator is formed
    // without a check.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

std::vector<DamagedStart> DamagedStarts() {
    const Bytes game = GameBytes(GameOf({{kE2, kE4}}).body);
    const Bytes plain = StartWith(0, ServerBlock());
    Bytes negativeName = SessionPart(77, 0, "Anna", "Boris").bytes;
    // Bytes 28 to 31 are the first name's length, right behind the fixed fields of the session
    // part. Setting all four to 0xFF makes it -1.
    negativeName[28] = 0xFF;
    negativeName[29] = 0xFF;
    negativeName[30] = 0xFF;
    negativeName[31] = 0xFF;
    // A cut at 10 ends inside the flag word, one at 30 inside the first name's length. The name of
    // 101 characters sits in an otherwise complete record, so just the limit can refuse it. Behind
    // the negative game and stakes blocks a good server's block follows, so a reader that took -1
    // for an empty block would accept them. The server's block that is too long announces 9 bytes
    // where 2 + 2 + 4 = 8 follow.
    return {
        {"empty", {}},
        {"cut_in_the_ids", Cut(plain, 10)},
        {"cut_in_a_name", Cut(plain, 30)},
        {"cut_in_the_start_fields", Cut(plain, plain.size() - 12)},
        {"negative_name_length", negativeName},
        {"name_of_101_characters", StartWith(0, ServerBlock(), std::string(101, 'a'))},
        {"game_flag_without_a_game", StartWith(RZStartGameData::kHasGame, {})},
        {"game_without_its_block",
         StartWith(RZStartGameData::kHasGame, Cut(game, game.size() - 4))},
        {"game_block_negative",
         StartWith(RZStartGameData::kHasGame,
                   ByteWriter{Cut(game, game.size() - 4)}.I32(-1).Append(ServerBlock()).bytes)},
        {"damaged_game",
         StartWith(RZStartGameData::kHasGame, ByteWriter().I32(0).U8(7).U8(7).U8(7).bytes)},
        {"stakes_cut", StartWith(RZStartGameData::kHasStakes, Cut(StakesBytes(), 10))},
        {"stakes_block_too_long",
         StartWith(RZStartGameData::kHasStakes,
                   ByteWriter().U16(4).U16(8).I32(0).I32(0).I32(0).I32(400).bytes)},
        {"stakes_block_negative",
         StartWith(
             RZStartGameData::kHasStakes,
             ByteWriter().U16(4).U16(8).I32(0).I32(0).I32(0).I32(-1).Append(ServerBlock()).bytes)},
        {"no_server_block", StartWith(0, {})},
        {"server_block_too_long", StartWith(0, ByteWriter().I32(9).U16(1).U16(1).I32(1).bytes)},
        {"server_block_negative", StartWith(0, ByteWriter().I32(-4).bytes)},
    };
}

INSTANTIATE_TEST_SUITE_P(Payloads, DamagedStartTest, ::testing::ValuesIn(DamagedStarts()),
                         [](const ::testing::TestParamInfo<DamagedStart>& info) {
                             return info.param.label;
                         });

TEST(StartGameDataTest, NamesAndTheBroadcastTextAreTakenUpToTheirLimits) {
    // This is the other side of the limit: 100 characters are accepted here, while the damaged
    // payloads above hold a name of 101 that is refused.
    const std::string name(100, 'n');
    SocketsMessage message =
        RoutedMessage(RZStartGameData::kStartSubType, StartWith(0, ServerBlock(), name));
    RZStartGameData start;
    ASSERT_TRUE(start.Read(message));
    EXPECT_EQ(start.firstPlayerName.Len(), 100);

    // The broadcast text has a limit of its own, 80 characters, so the two lengths straddle it and
    // just the first may be read.
    for (std::size_t length : {std::size_t{80}, std::size_t{81}}) {
        ByteWriter bytes = SessionPart(8, 0, "Live", "");
        bytes.I32(4711).U8(0).I32(0).I32(0).Text(std::string(length, 't')).I32(0);
        SocketsMessage announce =
            RoutedMessage(RZStartBroadcastData::kAnnounceSubType, bytes.bytes);
        RZStartBroadcastData broadcast;
        EXPECT_EQ(broadcast.Read(announce), length == 80) << length;
    }
}

TEST(StartGameDataTest, EveryCutOfAFullRecordIsRefused) {
    const Bytes full = FullStartRecord(GameOf({{kE2, kE4}, {kE7, kE5}}).body);
    // The loop stops one byte short of the full record. No shorter length can be valid, because
    // the server's block comes last and is required, so even a record that lacks nothing but its
    // final byte has to be refused.
    for (std::size_t length = 0; length < full.size(); ++length) {
        RZStartGameData start = Sentinel();
        SocketsMessage message = RoutedMessage(RZStartGameData::kStartSubType, Cut(full, length));
        EXPECT_FALSE(start.Read(message)) << length << " of " << full.size() << " bytes";
        ExpectSentinel(start);
    }
    RZStartBroadcastData broadcast;
    broadcast.broadcastText = "Final round";
    SocketsMessage message = broadcast.ToMessage(RZStartBroadcastData::kAnnounceSubType);
    const Bytes bytes = PayloadOf(message);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        RZStartBroadcastData read;
        // The payload carries broadcaster 0, so a value of 5 after the refusal proves that the id
        // was not stored before the rest had been checked.
        read.broadcasterId = 5;
        SocketsMessage cut =
            RoutedMessage(RZStartBroadcastData::kAnnounceSubType, Cut(bytes, length));
        EXPECT_FALSE(read.Read(cut)) << length;
        EXPECT_EQ(read.broadcasterId, 5);
    }
}

TEST(StartGameDataTest, AManualRestartCarriesAGameRecordBehindTheStartRecord) {
    const RZGame game = GameOf({{kE2, kE4}, {kE7, kE5}});
    GameWithCursor snapshot(game);
    // The record points at the snapshot without owning it, so the snapshot has to outlive the
    // record.
    GameRecord record(&snapshot, 4);
    DataBuffer restart;
    RZStartGameData start = Sentinel();
    start.WritePayload(restart);
    // WritePayload leaves out the server's block, so it is added by hand between the two records,
    // where the reader called with true below expects it.
    restart.Write(ServerBlock().data(), static_cast<std::int32_t>(ServerBlock().size()));
    record.WritePayload(restart);

    SocketsMessage message(UserDataMessage::kType, restart, 1, 0);
    message.subType = RZStartGameData::kManualRestartSubType;
    // Both reads use one reference to the same stream, and the game record starts wherever the
    // start record stopped. The order is therefore fixed, and a start record that read one byte
    // too few or too many would spoil the game behind it.
    DataBuffer& payload = message.GetReadStream();
    RZStartGameData readStart;
    ASSERT_TRUE(readStart.ReadPayload(payload, true));
    GameRecord readGame;
    ASSERT_TRUE(readGame.ReadPayload(payload));
    EXPECT_EQ(readStart.sessionId, 99);
    EXPECT_EQ(readGame.value1, 4);
    ASSERT_NE(readGame.game, nullptr);
    EXPECT_EQ(readGame.game->game->body.mainLine.count, 2);
}

TEST(SessionActionTest, TheActionTravelsAsSixFieldsAndABareOneReadsFiveZeros) {
    SessionAction action;
    action.actionType = SessionActionType::kFocusOffer;
    action.value1 = 1;
    action.value2 = -2;
    action.value5 = 70000;
    SocketsMessage message;
    action.ToMessage(message);
    EXPECT_EQ(message.type, UserDataMessage::kType);
    EXPECT_EQ(message.subType, 220);
    EXPECT_EQ(message.userId, 1);
    EXPECT_EQ(message.value, 0);
    // The type takes 16 bits and the five values 32 bits each, 22 bytes in all. Values 3 and 4
    // were never set and still travel as 0, so the position of value 5 does not shift.
    EXPECT_EQ(PayloadOf(message),
              ByteWriter().U16(9).I32(1).I32(-2).I32(0).I32(0).I32(70000).bytes);

    SessionAction read;
    ASSERT_TRUE(read.Read(message));
    EXPECT_EQ(read.actionType, SessionActionType::kFocusOffer);
    EXPECT_EQ(read.value2, -2);
    EXPECT_EQ(read.value5, 70000);

    // The payload ends after the two bytes of the type. The record still holds -2 and 70000 from
    // the read before, so the zeros checked below must have been written by this read and are not
    // left over.
    SocketsMessage bare = RoutedMessage(SessionAction::kSubType, ByteWriter().U16(7).bytes);
    ASSERT_TRUE(read.Read(bare));
    EXPECT_EQ(read.actionType, SessionActionType::kFocusGranted);
    for (std::int32_t value : {read.value1, read.value2, read.value3, read.value4, read.value5})
        EXPECT_EQ(value, 0);

    // Without even the type there is no action. This read fails and keeps both the 6 and the type
    // from the bare action, in contrast to the missing values, which are tolerated.
    SocketsMessage empty = RoutedMessage(SessionAction::kSubType, {});
    read.value1 = 6;
    EXPECT_FALSE(read.Read(empty));
    EXPECT_EQ(read.value1, 6);
    EXPECT_EQ(read.actionType, SessionActionType::kFocusGranted);
}

// A move node e2-e4 with the given annotations.
MoveNode E2E4() {
    MoveNode node;
    node.from = kE2;
    node.to = kE4;
    node.piece = 6;
    node.special = MoveFlag::kDoubleStep;
    return node;
}

TEST(PeerMoveRecordTest, OnlyAMoveIndexAboveZeroIsSent) {
    PeerMoveRecord empty;
    EXPECT_EQ(empty.moveIndex, -1);
    // The message starts with a recognisable type and no payload, so the checks after the loop can
    // tell that a refused ToMessage wrote nothing into it.
    SocketsMessage untouched(5, 6, 7);
    EXPECT_FALSE(empty.ToMessage(untouched));
    for (std::int16_t index : {std::int16_t{-1}, std::int16_t{0}}) {
        PeerMoveRecord record;
        // The arguments behind the move are its index, the clock's time in hundredths, the session
        // and the marker. An index of 0 is refused just like the -1 of an empty record, and the
        // first index that can be sent is 1.
        record.FromMove(E2E4(), index, 100, 77, 0);
        EXPECT_FALSE(record.IsSendable()) << index;
        EXPECT_FALSE(record.ToMessage(untouched)) << index;
    }
    EXPECT_EQ(untouched.type, 5);
    EXPECT_FALSE(untouched.HasPayload());

    PeerMoveRecord first;
    // The marker's top bit, 0x80, becomes 0x2 in the record's flags. The next test passes 0x7F,
    // with every other bit of the byte set, and gets 0.
    first.FromMove(E2E4(), 1, 1500, 77, 0x80);
    SocketsMessage message;
    ASSERT_TRUE(first.ToMessage(message));
    EXPECT_EQ(message.type, UserDataMessage::kType);
    EXPECT_EQ(message.subType, 12);
    EXPECT_EQ(message.userId, 0);
    EXPECT_EQ(message.value, 0);
    // The record has a fixed size: 4 for the session, 3 single bytes, 4 for the time, 2 + 2 for
    // index and flags and 4 for the evaluation, 19 bytes together.
    EXPECT_EQ(PayloadOf(message),
              ByteWriter().I32(77).U8(kE2).U8(kE4).U8(0).I32(1500).U16(1).U16(0x2).I32(0).bytes);
}

TEST(PeerMoveRecordTest, TheMovesOwnTimeAndEvaluationWinOverTheClock) {
    MoveNode node = E2E4();
    PackedTime stored;
    stored.SetHundredths(4250);
    // The annotation holds the time as a packed word and not as a count of hundredths, so 4250,
    // which is 42.5 seconds, goes through PackedTime first. FromMove has to convert it back to
    // 4250.
    node.GetAnnotations()->SetTime(static_cast<std::int32_t>(stored.GetWord()));
    EvalScore score;
    score.FromScore(-37);
    node.GetAnnotations()->SetEngineEval(score);
    PeerMoveRecord record;
    // 999999 is the clock's time and must lose against the 4250 stored with the move. The clock
    // counts only for a move that has no time of its own, as the plain record further down shows.
    record.FromMove(node, 5, 999999, 77, 0x7F);
    EXPECT_EQ(record.timeHundredths, 4250);
    EXPECT_EQ(record.evaluation, -37);
    EXPECT_EQ(record.moveFlags, 0) << "the marker's top bit is clear";

    MoveNode target = E2E4();
    // This is the way back, from the record to a move that has no annotations of its own yet. The
    // time must come out as the same packed word that went in.
    record.AnnotateMove(target);
    ASSERT_NE(target.annotations, nullptr);
    EXPECT_EQ(target.annotations->GetTime(), static_cast<std::int32_t>(stored.GetWord()));
    ASSERT_TRUE(target.annotations->HasEngineEval());
    EXPECT_EQ(target.annotations->GetEngineEval().ToScore(), -37);

    // The text shows the time as its plain count of hundredths, while the evaluation is divided by
    // 100: -37 becomes -0.37.
    EXPECT_STREQ(record.ToText().GetStr(), "Move=e2-e4 nMove=5 secs=4250 eval=-0.37 idGame=77");

    PeerMoveRecord plain;
    // Nothing is annotated on this move, so the time comes from the clock and the evaluation is 0,
    // which stands for none. AnnotateMove still creates the annotations, since there is a time to
    // store.
    plain.FromMove(E2E4(), 2, 1234, 77, 0);
    EXPECT_EQ(plain.timeHundredths, 1234);
    EXPECT_EQ(plain.evaluation, 0);
    MoveNode bare = E2E4();
    plain.AnnotateMove(bare);
    ASSERT_NE(bare.annotations, nullptr);
    EXPECT_FALSE(bare.annotations->HasEngineEval()) << "an evaluation of 0 is not stored";
}

TEST(PeerMoveRecordTest, TurnedBackIntoAMoveThePieceIsNotGivenAndEveryFlagCleared) {
    MoveNode promotion;
    promotion.from = 54; // g7
    promotion.to = 55;   // g8
    promotion.promotion = 2;
    promotion.special = MoveFlag::kPromotion | MoveFlag::kCapture;
    promotion.captured = 5;
    PeerMoveRecord record;
    record.FromMove(promotion, 40, 0, 77, 0);
    // The move is filled with leftovers on purpose. ToMove has to overwrite or clear each of them,
    // or the text and the capture of an earlier move would cling to the new one.
    Move move;
    move.text = "old";
    move.captured = 3;
    move.special = MoveFlag::kCapture;
    move.marker = 1;
    move.completed = 1;
    record.ToMove(move);
    EXPECT_EQ(move.from, 54);
    EXPECT_EQ(move.to, 55);
    // 63 marks a piece that is not given, as the record sends squares and promotion but no piece.
    // Whoever uses the move has to find the piece on the board.
    EXPECT_EQ(move.piece, 63);
    EXPECT_EQ(move.promotion, 2);
    EXPECT_EQ(move.special, 0);
    EXPECT_EQ(move.captured, 0);
    EXPECT_EQ(move.marker, 0);
    EXPECT_EQ(move.completed, 0);
    EXPECT_EQ(move.text.Len(), 0);

    EXPECT_EQ(record.GetTime().ToHundredths(), 0u);
    // A peer can send any 32-bit number as the time. A negative one gives the empty time instead
    // of wrapping round to a huge one.
    record.timeHundredths = -50;
    EXPECT_EQ(record.GetTime().GetWord(), 0u);
    // One hour is 360000 hundredths, one minute 6000 and one second 100, so 360000 + 6000 + 100 +
    // 50 = 366150.
    record.timeHundredths = 366150; // 1:01:01.50
    EXPECT_EQ(record.GetTime().GetHours(), 1u);
    EXPECT_EQ(record.GetTime().GetSeconds(), 1u);
    EXPECT_EQ(record.GetTime().GetHundredths(), 50u);
}

TEST(PeerMoveRecordTest, AReceivedRecordReadsItsFieldsAndAShortOneIsRefused) {
    const Bytes payload =
        ByteWriter().I32(77).U8(kD2).U8(kD4).U8(0).I32(800).U16(3).U16(0x2).I32(120).bytes;
    PeerMoveRecord record;
    SocketsMessage message = RoutedMessage(PeerMoveRecord::kSubType, payload);
    ASSERT_TRUE(record.Read(message));
    EXPECT_EQ(record.sessionId, 77);
    EXPECT_EQ(record.fromSquare, kD2);
    EXPECT_EQ(record.toSquare, kD4);
    EXPECT_EQ(record.timeHundredths, 800);
    EXPECT_EQ(record.moveIndex, 3);
    EXPECT_EQ(record.moveFlags, 0x2);
    EvalScore score;
    record.GetEvaluation(score);
    EXPECT_EQ(score.ToScore(), 120);
    // A peer's word far beyond the 16-bit score range still gives an evaluation: a mate.
    for (std::int32_t word : {INT32_MIN, INT32_MAX}) {
        // The field is set directly, because reading does not limit the value. The conversion in
        // GetEvaluation is where the range is dealt with, at both ends.
        record.evaluation = word;
        record.GetEvaluation(score);
        EXPECT_EQ(score.kind, 1) << word;
    }

    // Unlike the session action, this record has no part that may be missing, so each shorter
    // length is refused. The index of -1 shows that the record is still empty and cannot be sent
    // on.
    for (std::size_t length = 0; length < payload.size(); ++length) {
        PeerMoveRecord cut;
        SocketsMessage shortMessage = RoutedMessage(PeerMoveRecord::kSubType, Cut(payload, length));
        EXPECT_FALSE(cut.Read(shortMessage)) << length;
        EXPECT_EQ(cut.moveIndex, -1) << length;
    }
}

TEST(GameRecordTest, TheGameTravelsWithThreeNumbers) {
    const RZGame game = GameOf({{kE2, kE4}, {kE7, kE5}});
    GameWithCursor snapshot(game);
    // A record made from a pointer borrows the snapshot, and OwnsGame says so. It also starts with
    // 1 and 0 as its second and third number, and the payload carries both.
    GameRecord record(&snapshot, 9);
    EXPECT_FALSE(record.OwnsGame());
    EXPECT_EQ(record.value2, 1);
    EXPECT_EQ(record.value3, 0);
    SocketsMessage message;
    record.ToMessage(message);
    EXPECT_EQ(message.type, UserDataMessage::kType);
    EXPECT_EQ(message.subType, 17);
    EXPECT_EQ(message.userId, 1);
    EXPECT_EQ(message.value, 0);
    DataBuffer gameBytes;
    snapshot.Write(gameBytes);
    EXPECT_EQ(PayloadOf(message),
              ByteWriter().I32(9).I32(1).I32(0).Append(BytesOf(gameBytes)).bytes);

    // Three subtypes carry a game in the same layout. The one message is reused with its subtype
    // changed, and each record read from it owns the game it has created, unlike the record that
    // wrote it.
    for (std::uint16_t subType : {std::uint16_t{17}, std::uint16_t{25}, std::uint16_t{41}}) {
        message.subType = subType;
        GameRecord read;
        ASSERT_TRUE(read.FromMessage(message)) << subType;
        EXPECT_TRUE(read.OwnsGame());
        EXPECT_EQ(read.value1, 9);
        ASSERT_NE(read.game, nullptr);
        EXPECT_EQ(read.game->game->body.mainLine.count, 2) << subType;
    }
}

TEST(GameRecordTest, AnotherSubTypeGivesAnEmptyGameOfItsOwn) {
    const RZGame game = GameOf({{kE2, kE4}});
    GameWithCursor snapshot(game);
    SocketsMessage message;
    GameRecord(&snapshot, 3).ToMessage(message);
    // The payload still holds a good game with the number 3, but under this subtype it is not
    // read. FromMessage returns true all the same, with a new empty game and the number 0, so true
    // alone does not mean that a game has arrived.
    message.subType = 13;
    GameRecord read;
    ASSERT_TRUE(read.FromMessage(message));
    EXPECT_TRUE(read.OwnsGame());
    ASSERT_NE(read.game, nullptr);
    EXPECT_EQ(read.game->game->body.mainLine.count, 0);
    EXPECT_EQ(read.value1, 0);
}

TEST(GameRecordTest, ADamagedPayloadIsRefusedAndTheGameKept) {
    const RZGame game = GameOf({{kE2, kE4}, {kE7, kE5}});
    GameWithCursor snapshot(game);
    SocketsMessage message;
    GameRecord(&snapshot, 9).ToMessage(message);
    const Bytes full = PayloadOf(message);

    GameWithCursor kept;
    for (std::size_t length = 0; length < full.size(); ++length) {
        // The record borrows the game and has the number 5, while the payload carries 9. After a
        // refusal the pointer, the number and the ownership must all be as before; a record that
        // wrongly claimed to own the borrowed game could release it.
        GameRecord record(&kept, 5);
        SocketsMessage cut = RoutedMessage(GameRecord::kSubType, Cut(full, length));
        EXPECT_FALSE(record.FromMessage(cut)) << length;
        EXPECT_EQ(record.game, &kept);
        EXPECT_EQ(record.value1, 5);
        EXPECT_FALSE(record.OwnsGame());
    }
}

TEST(SessionGameUpdateTest, TheClockRunsAndWatchingEndsByResultFlagsAndValue) {
    struct Case {
        const char* label;
        bool withGame;
        int result;
        std::uint8_t flags;
        std::int32_t value;
        bool keepsClock;
        bool endsWatching;
    };
    // Result 3 is undecided, and 0, 1 and 2 are decided. The clock keeps running for an undecided
    // game with flag 0x1. Watching ends when a decided game has flag 0x1, or when flag 0x2 or 0x4
    // comes with a value that is not negative: 0 counts and -1 means none. Without a game both
    // answers are false, whatever the flags and the value say.
    const Case cases[] = {
        {"no_game", false, 3, 0x7, 5, false, false},
        {"undecided_running", true, 3, 0x1, -1, true, false},
        {"undecided_stopped", true, 3, 0x0, -1, false, false},
        {"decided_running", true, 2, 0x1, -1, false, true},
        {"black_won_running", true, 0, 0x1, -1, false, true},
        {"decided_stopped", true, 1, 0x0, -1, false, false},
        {"value_with_flag_2", true, 3, 0x2, 4, false, true},
        {"value_with_flag_4", true, 3, 0x4, 0, false, true},
        {"flag_2_without_value", true, 3, 0x2, -1, false, false},
    };
    for (const Case& c : cases) {
        RZGame game;
        game.header.SetResult(c.result);
        SessionGameUpdate update;
        // The result is set on the game in every case, but in the first one the update gets no
        // pointer to it. Both queries therefore have to check for a missing game before they look
        // at its header.
        update.game = c.withGame ? &game : nullptr;
        update.flags = c.flags;
        update.value = c.value;
        EXPECT_EQ(update.KeepsClockRunning(), c.keepsClock) << c.label;
        EXPECT_EQ(update.EndsWatching(), c.endsWatching) << c.label;
    }
}

} // namespace
