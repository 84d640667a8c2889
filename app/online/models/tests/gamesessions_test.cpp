// The game list entry in the server's game form, the game status record and its list, the
// session list and the session kinds' own tests.
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/sessionlist.h"
#include "app/online/models/tacticgamesession.h"
#include "app/online/models/watchsession.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

namespace {

// A listed game as the server writes it.
ByteWriter ServerGame() {
    // The viewer count and the eco word travel in a block of their own inside the game. The count
    // is 0x10007 so that a bit above the lower 16 is set: a reader that keeps all 32 bits would
    // give 65543 instead of 7.
    ByteWriter viewers;
    viewers.I32(0x10007).U16(0x0C21);
    ByteWriter game;
    game.Text("Anna").U16(0x2022).Text("Bert").I32(77).I32(5).I32(-1).I32(1700000000);
    // The flags 0x402 join the private bit 0x400 with 0x2, the bit that lets the clock text show.
    game.I32(11).I32(12).I32(11).I32(0x402).Text("Club night");
    // The white rating has its top three bits set above the 13 that count: 0xE5DC & 0x1FFF =
    // 0x05DC = 1500. Black's 2100 fits into 13 bits and comes back as written.
    game.U16(0xE5DC).U16(2100).U8(3).U8(2).U16(0).Append(viewers.AsBlock());
    game.I32(15).I32(10).U16(0).U16(0).I32(0);
    return game;
}

} // namespace

TEST(ClientGameItemTest, ReadsTheServersGameAndWritesTheSameBytes) {
    DataBuffer buffer = ServerGame().Buffer();
    ClientGameItem item;
    ASSERT_TRUE(item.Read(buffer));
    EXPECT_STREQ(item.name.GetStr(), "Anna");
    EXPECT_STREQ(item.secondName.GetStr(), "Bert");
    EXPECT_EQ(item.gameWord, 0x2022);
    EXPECT_EQ(item.gameId, 77);
    EXPECT_EQ(item.whiteId, 11);
    EXPECT_EQ(item.blackId, 12);
    EXPECT_EQ(item.gameFlags, 0x402);
    EXPECT_EQ(item.whiteRating, 0xE5DC & 0x1FFF) << "ratings keep 13 bits";
    EXPECT_EQ(item.blackRating, 2100);
    EXPECT_EQ(item.viewerCount, 7) << "the viewer count keeps 16 bits";
    EXPECT_EQ(item.ecoWord, 0x0C21);
    EXPECT_EQ(item.clock.minutes, 15);
    EXPECT_EQ(item.clock.incrementSeconds, 10);
    EXPECT_TRUE(item.IsPrivate());

    item.gameFlags = 0x2;
    DataBuffer written;
    item.Write(written);
    ClientGameItem again;
    // The written buffer is copied and rewound before the second Read. The count comes back as 7,
    // so what Write puts into the inner block is readable by the same Read.
    DataBuffer reread(written);
    reread.Rewind();
    ASSERT_TRUE(again.Read(reread));
    EXPECT_EQ(again.viewerCount, 7);
    EXPECT_EQ(again.gameId, 77);
    EXPECT_STREQ(again.eventText.GetStr(), "Club night");
}

// The first 18 bytes are "Anna" (4 + 4), the game word (2) and "Bert" (4 + 4), so that cut ends
// just before the game id. Although "Anna" arrives complete there, the name must stay empty: Read
// may not leave fields behind from a record it refuses. The third case lacks nothing but the last
// 4 bytes.
TEST(ClientGameItemTest, ACutOrOverlongGameLeavesTheItemUnchanged) {
    const Bytes whole = ServerGame().bytes;
    ByteWriter longName;
    longName.Text(std::string(501, 'x'));
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"names only", Bytes(whole.begin(), whole.begin() + 18)},
        {"without the clock", Bytes(whole.begin(), whole.end() - 4)},
        {"a name of 501 bytes", longName.bytes},
    };
    for (const auto& one : cases) {
        ByteWriter writer;
        writer.bytes = one.bytes;
        DataBuffer buffer = writer.Buffer();
        ClientGameItem item(5);
        EXPECT_FALSE(item.Read(buffer)) << one.name;
        EXPECT_EQ(item.gameId, 5) << one.name;
        EXPECT_EQ(item.name.Len(), 0u) << one.name;
    }
}

TEST(ClientGameItemTest, TheStartRecordTakesFlagsPlayersAndTheGameWordsBits) {
    ClientGameItem item(40);
    item.name = SString("Anna");
    item.secondName = SString("Bert");
    item.whiteId = 3;
    item.blackId = 4;
    // Bits 0x1 and 0x20 are set here on purpose. The start record takes them from the game word
    // instead, so word 0 must clear both and leave 0x800, which passes through.
    item.gameFlags = 0x800 | 0x21;
    const struct {
        std::uint16_t word;
        std::uint32_t flags;
    } cases[] = {{0x0, 0x800}, {0x4, 0x820}, {0x20, 0x801}, {0x24, 0x821}};
    // Word bit 0x20 becomes flag 0x1 and word bit 0x4 becomes flag 0x20: word 0x24 gives 0x800 +
    // 0x20 + 0x1 = 0x821.
    for (const auto& one : cases) {
        item.gameWord = one.word;
        RZStartGameData start;
        item.ToStartGameData(start);
        EXPECT_EQ(start.flags, one.flags) << "game word " << one.word;
        EXPECT_EQ(start.sessionId, 40);
        EXPECT_EQ(start.firstPlayerId, 3);
        EXPECT_EQ(start.secondPlayerId, 4);
        EXPECT_STREQ(start.secondPlayerName.GetStr(), "Bert");
    }
}

TEST(RZGameStatusChangeTest, TwentyBytesValueBeforeCodeAndShortPayloadsReadZeros) {
    // The constructor takes the code first, then value and user id, while the payload starts with
    // the value: 901 goes out before 3. Swapping them in one place alone would still compile, as
    // both are plain integers.
    RZGameStatusChange change(3, 901, 55);
    change.extra = 7;
    change.firstSmallValue = 0x102;
    const SocketsMessage message = change.ToMessage();
    EXPECT_EQ(message.type, 1000);
    EXPECT_EQ(message.subType, 400);
    EXPECT_EQ(message.userId, 55);
    EXPECT_EQ(message.value, 1);
    SocketsMessage copy(message);
    ByteWriter expected;
    expected.I32(901).I32(3).I32(55).I32(7).U16(0x102).U16(0);
    EXPECT_EQ(BytesOf(copy.GetStream()), expected.bytes);

    // Eight bytes hold value and code, the least that Read accepts; the fields after them become
    // 0. With four bytes the code is missing and the record is refused.
    ByteWriter eight;
    eight.I32(901).I32(550);
    DataBuffer buffer = eight.Buffer();
    RZGameStatusChange shortOne;
    EXPECT_TRUE(shortOne.Read(buffer));
    EXPECT_EQ(shortOne.value, 901);
    EXPECT_EQ(shortOne.code, 550);
    EXPECT_EQ(shortOne.userId, 0);
    EXPECT_EQ(shortOne.secondSmallValue, 0);
    ByteWriter four;
    four.I32(901);
    DataBuffer codeless = four.Buffer();
    EXPECT_FALSE(RZGameStatusChange().Read(codeless)) << "no code";
}

TEST(RZGameStatusChangeTest, AListOf4001IsRefusedAndOf4000Read) {
    for (const std::int32_t count : {0, 4000, 4001, -1}) {
        ByteWriter records;
        records.I32(count);
        // All 4001 records are really written, 20 bytes each, so that the refusal comes from the
        // limit and not from a short payload. For -1 the loop bound is raised to 0 and the bare
        // count goes out.
        for (std::int32_t index = 0; index < std::max(count, 0); ++index)
            records.I32(index).I32(260).I32(0).I32(0).U16(0).U16(0);
        SocketsMessage message(106, 1, 0);
        const Bytes block = records.AsBlock();
        message.GetStream().Write(block.data(), static_cast<std::int32_t>(block.size()));
        RZGameStatusChangeList list;
        // Zero is a valid list that leaves no changes; the refused counts 4001 and -1 leave the
        // list empty as well, so the return value is what tells them apart.
        EXPECT_EQ(list.FromMessage(message), count == 4000 || count == 0) << count;
        EXPECT_EQ(list.changes.size(), count == 4000 ? 4000u : 0u) << count;
    }
}

TEST(SessionListTest, FindsByIdPlayersGameAndUserAndDetachesWithoutDeleting) {
    SessionList list;
    RZStartGameData play;
    play.sessionId = 10;
    play.firstPlayerId = 1;
    play.secondPlayerId = 2;
    play.ownId = 1;
    list.Add(PlayGameSession::Create(nullptr, play));
    RZStartGameData watched;
    watched.sessionId = 20;
    watched.firstPlayerId = 7;
    watched.secondPlayerId = 8;
    // Add takes ownership and hands back the stored session, so this raw pointer is valid as long
    // as the list, or later the detached owner, holds it. The cast relies on the object having
    // just been made as a WatchSession.
    auto* watch =
        static_cast<WatchSession*>(list.Add(std::make_unique<WatchSession>(watched, false)));
    list.Add(std::make_unique<TacticGameSession>(30));

    EXPECT_EQ(list.FindById(99), nullptr);
    EXPECT_EQ(list.FindById(20), watch);
    EXPECT_EQ(list.FindWatchSessionByGame(20), watch);
    EXPECT_EQ(list.FindWatchSessionByGame(10), nullptr) << "a play session is not watched";
    EXPECT_EQ(list.FindWatchSessionByUser(8), watch);
    // ownId stays 1 while the colours change, so the opponent is still 2 and the session is found.
    RZStartGameData reversed = play;
    std::swap(reversed.firstPlayerId, reversed.secondPlayerId);
    EXPECT_NE(list.FindPlaySession(reversed), nullptr) << "the same players in either colour";
    RZStartGameData other = play;
    other.secondPlayerId = 3;
    EXPECT_EQ(list.FindPlaySession(other), nullptr) << "another opponent";
    RZStartGameData next = play;
    next.sessionId = 11;
    EXPECT_NE(list.FindPlaySession(next), nullptr) << "the same players, a new game";
    EXPECT_EQ(list.Count(GameSession::Kind::kTactics), 1);

    // A player marked as gone no longer leads to the session by his id, but the session itself
    // stays in the list until it is detached.
    watch->MarkPlayerGone(8);
    EXPECT_EQ(list.FindWatchSessionByUser(8), nullptr);
    // Ownership moves from the list to this pointer, which keeps the session alive for the checks
    // below. Of three sessions two remain, and detaching the same one again yields null.
    std::unique_ptr<GameSession> detached = list.Detach(watch);
    EXPECT_EQ(detached.get(), watch);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Detach(watch), nullptr);
}

// A log-on hands out new user ids: a record that names the players is matched by the
// opponent's name, so that another user who holds his old id now does not take his window, and
// the opponent under his new id does.
TEST(SessionListTest, APlaySessionIsFoundByTheOpponentsNameWhereTheRecordNamesHim) {
    SessionList list;
    RZStartGameData play;
    play.sessionId = 10;
    play.firstPlayerId = 1;
    play.secondPlayerId = 2;
    play.ownId = 1;
    play.firstPlayerName = "walda";
    play.secondPlayerName = "alice";
    list.Add(PlayGameSession::Create(nullptr, play));
    // The ids are the same as in the stored game, 1 against 2, so a match by id alone would
    // wrongly give carol alice's window.
    RZStartGameData carol = play;
    carol.sessionId = 11;
    carol.secondPlayerName = "carol";
    EXPECT_EQ(list.FindPlaySession(carol), nullptr) << "carol under alice's old id";
    RZStartGameData alice = play;
    alice.sessionId = 12;
    alice.secondPlayerId = 7;
    // The capital letter differs from the stored "alice", so the names have to be compared without
    // regard to case.
    alice.secondPlayerName = "Alice";
    EXPECT_NE(list.FindPlaySession(alice), nullptr) << "alice under a new id";
    std::swap(alice.firstPlayerId, alice.secondPlayerId);
    std::swap(alice.firstPlayerName, alice.secondPlayerName);
    EXPECT_NE(list.FindPlaySession(alice), nullptr) << "alice under a new id, as White";
    // The names are unchanged and ownId is still 1, but the players are now 5 and 2, so the user
    // takes no part in the game.
    RZStartGameData stranger = play;
    stranger.firstPlayerId = 5;
    EXPECT_EQ(list.FindPlaySession(stranger), nullptr) << "a game without the user";
}

TEST(SessionGameActionDataTest, ASessionTakesOnlyTheActionsOfItsId) {
    GameSession session(5);
    int taken = 0;
    // The ids 5, 6 and 5 meet a session with id 5, so two of three actions are taken. Each action
    // goes through Write and Read first, as it would on its way from the server.
    for (const std::int32_t id : {5, 6, 5}) {
        SessionGameActionData action;
        action.sessionId = id;
        action.action = std::make_unique<GameAction>(GameAction::MakeGotoIndex(2));
        DataBuffer buffer;
        action.Write(buffer);
        buffer.Rewind();
        SessionGameActionData read;
        ASSERT_TRUE(read.Read(buffer));
        taken += session.HandleGameMessage(read) ? 1 : 0;
    }
    EXPECT_EQ(taken, 2);

    // Twelve bytes are half of the 24 in the fixed fields. The object must keep session id 0 and
    // no action.
    ByteWriter cutShort;
    cutShort.I32(0).I32(0).I32(5);
    DataBuffer cut = cutShort.Buffer();
    SessionGameActionData refused;
    EXPECT_FALSE(refused.Read(cut)) << "the move and the spares are missing";
    EXPECT_EQ(refused.sessionId, 0);
    EXPECT_EQ(refused.action, nullptr);

    // The fixed fields whole but the action cut short: refused, nothing kept.
    SessionGameActionData whole;
    whole.sessionId = 5;
    whole.action = std::make_unique<GameAction>(GameAction::MakeGotoIndex(2));
    DataBuffer written;
    whole.Write(written);
    const Bytes bytes = BytesOf(written);
    // The 24 bytes of fixed fields are complete, session id included, and 2 bytes of the action
    // follow. The id may therefore be stored only once the action has been read too.
    DataBuffer actionCut =
        ByteWriter().Append(Bytes(bytes.begin(), bytes.begin() + 24 + 2)).Buffer();
    EXPECT_FALSE(refused.Read(actionCut));
    EXPECT_EQ(refused.sessionId, 0);
    EXPECT_EQ(refused.action, nullptr);
}
