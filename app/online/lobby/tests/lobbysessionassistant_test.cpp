// The session assistant over a lobby manager without a server: the room inquiry, finding and
// counting sessions, opening play and watch sessions, automatic watching and its choice of
// games, following a player and the commands to the sessions.
#include "app/online/lobby/lobbysessionassistant.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gamesnapshot.h"
#include "app/chess/rzgame.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/online/models/sessionobserverlistener.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The players the observer lists of a session heard leave.
class LeftPlayers : public SessionObserverListener {
public:
    // The three empty overrides keep this listener to leaves alone. OnObserverLeft appends each id
    // it is told, repeats included, so a player reported twice would show as two entries.
    void OnObserversCleared() override {}
    void OnObserverAdded(const PlayerItem&) override {}
    void OnObserverLeft(const PlayerItem& player) override { ids.push_back(player.userId); }
    void OnSessionGone() override {}
    std::vector<std::int32_t> ids;
};

// A watchable game of the list.
ClientGameItem Game(std::int32_t id, std::int32_t viewers, std::uint16_t rating,
                    std::uint16_t word = 0x2) {
    // The player ids follow from the game id: game 40 has 400 as White and 401 as Black, so games
    // with different ids share no player unless a test overwrites one. The default word 0x2 makes
    // the game eligible for automatic watching; the tests pass 0x1 for a game that must be passed
    // over.
    ClientGameItem game(id);
    game.gameWord = word;
    game.viewerCount = viewers;
    game.whiteRating = rating;
    game.whiteId = id * 10;
    game.blackId = id * 10 + 1;
    return game;
}

// The first player is also taken as the own one. A test that wants the user in the second place
// has to set ownId again afterwards.
RZStartGameData Start(std::int32_t id, std::int32_t first, std::int32_t second) {
    RZStartGameData start;
    start.sessionId = id;
    start.firstPlayerId = first;
    start.secondPlayerId = second;
    start.ownId = first;
    return start;
}

class SessionAssistantTest : public ::testing::Test {
protected:
    // This body runs after the members are built, so the assistant exists before the own id and
    // the room flags are set. Flags of 0 turn off automatic watching; the tests that need a room
    // flag set it themselves.
    SessionAssistantTest() {
        manager.GetLocalPlayer()->userId = kOwnId;
        manager.GetCurrentRoom().flags = 0;
    }

    static constexpr std::int32_t kOwnId = 500;
    // The events the manager broadcast of the kind.
    int Events(std::int32_t kind) const {
        // The count covers everything since the fixture was built. A test that repeats its steps
        // therefore has to compare with a count taken before.
        return static_cast<int>(std::count(bed.output.kinds.begin(), bed.output.kinds.end(), kind));
    }

    // The order of these members matters: the hearing refers to both the output and the manager,
    // and the assistant keeps a pointer to the manager. They are built from top to bottom and
    // destroyed in reverse, so what is referred to outlives its users.
    LobbyTestBed bed;
    LobbyManager manager{LogonIdentity("tester"), nullptr};
    OutputHearing heard{bed.output, manager};
    LobbySessionAssistant assistant{&manager};
};

} // namespace

TEST_F(SessionAssistantTest, TheRoomInquiryIsAnsweredWithoutSessionsAndOtherKindsAreLeft) {
    for (const std::uint32_t flags : {0x2u, 0x0u}) {
        manager.GetCurrentRoom().flags = flags;
        // The last number is the starting argument. 7 is neither of the two possible answers, so
        // an assistant that claimed a final answer without writing one would fail in both rounds.
        LobbyInquiry inquiry(LobbySessionAssistant::kRoomInquiryKind, 0, 7);
        EXPECT_EQ(assistant.Answer(&inquiry), InquiryResponder::FinalAnswer);
        EXPECT_EQ(inquiry.argument, flags ? 1 : 0);
    }
    LobbyInquiry other(9, 0, 7);
    EXPECT_EQ(assistant.Answer(&other), InquiryResponder::NoAnswer);
    EXPECT_EQ(other.argument, 7);
    // The kind is the one answered above and only the class differs, which shows that the kind
    // number alone does not make an inquiry the assistant's.
    GlobalInquiry otherClass(LobbyInquiry::kInquiryClass + 1,
                             LobbySessionAssistant::kRoomInquiryKind);
    otherClass.argument = 7;
    EXPECT_EQ(assistant.Answer(&otherClass), InquiryResponder::NoAnswer);
    EXPECT_EQ(otherClass.argument, 7);
}

TEST_F(SessionAssistantTest, MayOpenGameNeedsTheFlagAnEntryAndNoSessionOfItsId) {
    const ClientGameItem game = Game(40, 0, 1500);
    EXPECT_TRUE(assistant.MayOpenGame(&game));
    EXPECT_FALSE(assistant.MayOpenGame(nullptr));
    assistant.SetSessionsMayOpen(false);
    EXPECT_FALSE(assistant.MayOpenGame(&game)) << "an upgrade offer runs";
    // Opening refuses under the same flag as the question does, so a caller that did not ask first
    // gets null and no session is added.
    EXPECT_EQ(assistant.OpenGameEntry(game, false), nullptr);
    EXPECT_EQ(assistant.CountWatchSessions(), 0);
    assistant.SetSessionsMayOpen(true);
    ASSERT_NE(assistant.OpenGameEntry(game, false), nullptr);
    EXPECT_FALSE(assistant.MayOpenGame(&game)) << "already watched";
    // Null here does not mean that nothing happened: the session already open under id 40 is
    // brought forward, as its last call shows below, and the count stays at 1.
    EXPECT_EQ(assistant.OpenGameEntry(game, false), nullptr);
    EXPECT_EQ(assistant.CountWatchSessions(), 1);
    EXPECT_EQ(assistant.FindSession(40)->calls.back(), "BringForward");
}

TEST_F(SessionAssistantTest, APlaySessionOpensOnceAndTheSamePlayersRestartIt) {
    PlayGameSession* session = assistant.OpenPlaySession(Start(7, kOwnId, 9));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(assistant.CountPlaySessions(), 1);
    // The opponent is the player who is not the user: of the pair 500 and 9 that is 9.
    EXPECT_EQ(assistant.GetOpponentId(), 9);
    EXPECT_EQ(Events(LobbySessionAssistant::kEventPlayStarted), 1);
    // The new start has another id, 8, but the same two players, so the open session is returned
    // and told to restart with the new id instead of a second one being added.
    EXPECT_EQ(assistant.OpenPlaySession(Start(8, kOwnId, 9)), session);
    EXPECT_EQ(assistant.CountPlaySessions(), 1);
    EXPECT_EQ(session->calls.back(), "Restart 8");
    // Start would name player 9 as the own one here, since he comes first. Setting ownId back to
    // the user leaves the swapped colours as the only difference.
    RZStartGameData swapped = Start(9, 9, kOwnId);
    swapped.ownId = kOwnId;
    EXPECT_EQ(assistant.OpenPlaySession(swapped), session)
        << "the same players in the other colours: the next game";
    EXPECT_EQ(assistant.OpenPlaySession(Start(10, kOwnId, 11))->GetId(), 10)
        << "another opponent: another game";
    // The session against player 9 stays open beside the one against player 11; a new opponent
    // does not replace the old game.
    EXPECT_EQ(assistant.CountPlaySessions(), 2);
}

// A room with event marks holds back the play-started event only for a marked user; the user
// here bears no mark, so the event goes out in such a room as in any other.
TEST_F(SessionAssistantTest, APlayStartIsToldInARoomWithEventMarksWhenTheUserBearsNone) {
    for (const std::uint32_t flags : {LobbySessionAssistant::kRoomEventMarks, 0u}) {
        SCOPED_TRACE(flags);
        // Each round needs an assistant without sessions. With a shared one the second start would
        // have the same players, 500 and 9, and would only restart the first session.
        LobbySessionAssistant fresh{&manager};
        manager.GetCurrentRoom().flags = flags;
        // The output is shared by both rounds and keeps the event of the first, so the test checks
        // for a rise of one and not for a total.
        const int before = Events(LobbySessionAssistant::kEventPlayStarted);
        ASSERT_NE(fresh.OpenPlaySession(Start(7, kOwnId, 9)), nullptr);
        EXPECT_EQ(Events(LobbySessionAssistant::kEventPlayStarted), before + 1);
    }
}

// A play or a tactics session makes the user busy (the chat's game reply, the short idle
// limit); a watch or no session does not.
TEST_F(SessionAssistantTest, OnlyAPlayOrATacticsSessionMakesTheUserBusy) {
    // The four assistants share the manager but each holds its own sessions, so every answer
    // depends on one kind of session at most.
    LobbySessionAssistant none{&manager};
    EXPECT_FALSE(none.HasPlayOrTacticsSession());
    LobbySessionAssistant watching{&manager};
    ASSERT_NE(watching.OpenGameEntry(Game(40, 0, 1500), false), nullptr);
    EXPECT_FALSE(watching.HasPlayOrTacticsSession());
    LobbySessionAssistant playing{&manager};
    ASSERT_NE(playing.OpenPlaySession(Start(7, kOwnId, 9)), nullptr);
    EXPECT_TRUE(playing.HasPlayOrTacticsSession());
    LobbySessionAssistant solving{&manager};
    TacticsRecord exercise;
    exercise.sessionId = 8;
    ASSERT_NE(solving.OpenTacticsSession(exercise), nullptr);
    EXPECT_TRUE(solving.HasPlayOrTacticsSession());
}

TEST_F(SessionAssistantTest, PrivateGamesAreNeverOpenedFromTheList) {
    ClientGameItem game = Game(41, 3, 2000);
    game.gameFlags = ClientGameItem::kPrivate;
    assistant.WatchGame(game);
    assistant.OpenGameOrSayPrivate(game, true);
    // One line comes from WatchGame and one from OpenGameOrSayPrivate: both ways refuse a private
    // game with a message and do not fail silently.
    EXPECT_EQ(bed.output.Count("Private session"), 2);
    EXPECT_EQ(assistant.CountWatchSessions(), 0);
}

TEST_F(SessionAssistantTest, WatchingAnotherGameReplacesTheSingleReplaceableWatch) {
    assistant.WatchGame(Game(50, 0, 1500));
    ASSERT_TRUE(assistant.HasSession(50));
    // The cast is unchecked. It holds because session 50 was opened as a watch, and the assertion
    // before it rules out a null pointer.
    EXPECT_FALSE(static_cast<WatchSession*>(assistant.FindSession(50))->multiBoard);
    // Session 50 is the single replaceable watch at this point. It is replaced by a many-boards
    // session with the same id before 51 joins, so the sessions are looked up again by id below; a
    // pointer kept from before would be stale.
    assistant.WatchGame(Game(51, 0, 1500));
    EXPECT_EQ(assistant.CountWatchSessions(), 2)
        << "the first gave way to a many-boards session of itself, and the new one joined";
    EXPECT_TRUE(static_cast<WatchSession*>(assistant.FindSession(50))->multiBoard);
    EXPECT_TRUE(static_cast<WatchSession*>(assistant.FindSession(51))->multiBoard);
    // The search gives a result only when exactly one watch qualifies. With 50 and 51 both open
    // there is no single one to replace, so it returns null.
    EXPECT_EQ(assistant.FindSingleReplaceableWatch(), nullptr) << "two of them";
}

// Only a plain watch of another's game gives way to a new one: not a streamed or a private
// watch, not a play session. None of them is a watch of the user's own game, which the own
// status tells the server.
TEST_F(SessionAssistantTest, OnlyAPlainWatchIsReplaceableAndNoneIsAWatchOfTheOwnGame) {
    struct Case {
        const char* name;
        std::uint32_t flags; // of a watch; 0xffffffff: a play session
        bool replaceable;
    };
    const Case cases[] = {
        {"a plain watch", 0, true},
        {"a streamed watch", GameSession::kStreamedFlag, false},
        {"a private watch", GameSession::kPrivateFlag, false},
        {"a play session", 0xffffffffu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new assistant for each case keeps the earlier sessions out; a second watch could make
        // the search return null for a reason other than the flags.
        LobbySessionAssistant fresh{&manager};
        GameSession* session = nullptr;
        if (c.flags == 0xffffffffu) {
            session = fresh.OpenPlaySession(Start(60, kOwnId, 9));
        } else {
            // Neither 600 nor 601 is the user's id 500, so this is a watch of other people's game.
            // The play session does include the user, but it is no watch, so HasOwnWatchSession is
            // false for it too.
            RZStartGameData start = Start(60, 600, 601);
            start.flags = c.flags;
            session = fresh.OpenWatchSession(start, false);
        }
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(fresh.FindSingleReplaceableWatch(), c.replaceable ? session : nullptr);
        EXPECT_FALSE(fresh.HasOwnWatchSession());
    }
}

TEST_F(SessionAssistantTest, ClosingWatchSessionsLeavesThePlaySession) {
    // The result tells whether anything was closed: false with no watch open, true for the two
    // watches below, and false again when only the play session is left.
    EXPECT_FALSE(assistant.CloseWatchSessions());
    assistant.OpenPlaySession(Start(7, kOwnId, 9));
    assistant.OpenGameEntry(Game(60, 0, 1500), false);
    assistant.OpenGameEntry(Game(61, 0, 1500), false);
    EXPECT_TRUE(assistant.CanCloseWatchSessions());
    EXPECT_TRUE(assistant.CloseWatchSessions());
    EXPECT_EQ(assistant.CountWatchSessions(), 0);
    // Three sessions were opened, 7, 60 and 61; the one that remains is play session 7.
    EXPECT_EQ(assistant.GetOpenCount(), 1);
    EXPECT_FALSE(assistant.CloseWatchSessions());
}

TEST_F(SessionAssistantTest, MediaForAMissingSessionSaysSoAndAGonePlayerIsMarked) {
    assistant.PlaySessionMedia(99, {1, 2});
    EXPECT_TRUE(bed.output.Has("Session not found"));
    assistant.OpenGameEntry(Game(70, 0, 1500), false);
    assistant.PlaySessionMedia(70, {1, 2});
    // This refers to the list inside session 70, so it may be used only while that session stays
    // open.
    const auto& calls = assistant.FindSession(70)->calls;
    EXPECT_EQ(calls.back(), "PlayMedia 2");
    // Player 701 is Black in game 70, by 70 × 10 + 1. He is put in the manager's player list
    // first, because the mark is expected to reach the listener with that entry.
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(701, SString("Gone")));
    LeftPlayers lists;
    assistant.FindSession(70)->AddObserverListener(lists);
    assistant.MarkPlayerInWatchSessions(701);
    EXPECT_EQ(lists.ids, std::vector<std::int32_t>{701}) << "with the room's entry";
    // A repeated mark must not reach the listener again; otherwise the list would read 701, 701.
    assistant.MarkPlayerInWatchSessions(701);
    EXPECT_EQ(lists.ids, std::vector<std::int32_t>{701}) << "marked once";
    // The listener is a local and is destroyed before the fixture's assistant and its sessions.
    // Taking it off first keeps session 70 from holding a listener that no longer exists.
    assistant.FindSession(70)->RemoveObserverListener(lists);
}

TEST_F(SessionAssistantTest, FollowingAPlayerSwitchesTheWatchThatShowsHim) {
    assistant.OpenGameEntry(Game(80, 0, 1500), false);
    DataBuffer payload;
    ClientGameItem next = Game(81, 0, 1500);
    // Player 801 is already Black in game 80, by 80 × 10 + 1. Making him White in game 81 puts the
    // followed player in both games, which is how the watch to switch is found.
    next.whiteId = 801;
    next.Write(payload);
    // Writing leaves the position at the end, so the buffer has to be rewound before it is read.
    // The same is done before each later call, as a call may have read the entry.
    payload.Rewind();
    assistant.HandleFollowGame(0, 801, payload);
    EXPECT_FALSE(assistant.HasSession(81)) << "a game id of 0 does nothing";
    payload.Rewind();
    assistant.HandleFollowGame(81, 801, payload);
    // The count stays at 1 because the open watch of game 80 turns into the watch of 81; no second
    // session is added.
    EXPECT_EQ(assistant.CountWatchSessions(), 1);
    ASSERT_TRUE(assistant.HasSession(81));
    EXPECT_EQ(assistant.FindSession(81)->calls.back(), "SwitchToGame 81");
    payload.Rewind();
    // The same game again finds session 81 already showing it, so it is brought forward and not
    // switched a second time.
    assistant.HandleFollowGame(81, 801, payload);
    EXPECT_EQ(assistant.FindSession(81)->calls.back(), "BringForward");
}

// A session that counts the game actions it takes as its own.
class CountingSession : public GameSession {
public:
    using GameSession::GameSession;
    // The base class decides whether the record belongs to this session. The override only counts
    // a true result and passes it on, so the handling itself is unchanged.
    bool HandleGameMessage(const SessionGameActionData& record) override {
        const bool own = GameSession::HandleGameMessage(record);
        taken += own ? 1 : 0;
        return own;
    }
    int taken = 0;
};

TEST_F(SessionAssistantTest, GameActionsReachEverySessionWhichTakesItsOwn) {
    // The assistant takes ownership and returns a plain pointer, which the test keeps to read the
    // counter. The cast is right because this very type was handed over.
    auto* first =
        static_cast<CountingSession*>(assistant.AddSession(std::make_unique<CountingSession>(90)));
    auto* second =
        static_cast<CountingSession*>(assistant.AddSession(std::make_unique<CountingSession>(91)));
    UserDataMessage message(200);
    SessionGameActionData action;
    // Both sessions are of the same type and see the same message, so the id 91 alone decides that
    // the second counts 1 and the first 0.
    action.sessionId = 91;
    action.action = std::make_unique<GameAction>(GameAction::MakeGotoIndex(0));
    action.Write(message.GetStream());
    assistant.Handle(message);
    EXPECT_EQ(first->taken, 0);
    EXPECT_EQ(second->taken, 1);
}

// --- automatic watching ---

TEST_F(SessionAssistantTest, AutomaticWatchingOutsideItsRoomDoesNothingAlsoWhenTheListComes) {
    int requests = 0;
    assistant.SetRoomDataRequest([&requests] { ++requests; });
    // The fixture's room has no automatic-watch flag, so the start leaves nothing pending. The
    // list that arrives next therefore opens no session although both games could be watched, and
    // no room data are asked for.
    assistant.StartAutoWatch(700, {});
    EXPECT_FALSE(assistant.IsAutoWatchPending());
    assistant.OnGameListArrived({Game(1, 5, 1500), Game(2, 5, 1500)});
    EXPECT_EQ(assistant.GetSessionList().GetCount(), 0);
    EXPECT_EQ(requests, 0);
}

TEST_F(SessionAssistantTest, AutomaticWatchingWaitsForTheGameListInItsRoom) {
    manager.GetCurrentRoom().flags = LobbySessionAssistant::kRoomAutoWatch;
    int requests = 0;
    assistant.SetRoomDataRequest([&requests] { ++requests; });
    // With an empty list there is nothing to choose from yet, so the assistant asks for the room
    // data once and stays pending until OnGameListArrived.
    assistant.StartAutoWatch(LobbySessionAssistant::kAutoWatchShownKind, {});
    EXPECT_TRUE(assistant.IsAutoWatchPending());
    EXPECT_EQ(requests, 1);
    ClientGameItem shownPrivate = Game(3, 0, 1500, ClientGameItem::kShownKind);
    shownPrivate.gameFlags = ClientGameItem::kPrivate;
    // Game 1 has the most viewers and the highest rating but is not of the shown kind, and game 3
    // is of the kind but private. That leaves game 4, although it stands last.
    assistant.OnGameListArrived(
        {Game(1, 9, 2500), shownPrivate, Game(4, 0, 1500, ClientGameItem::kShownKind)});
    EXPECT_FALSE(assistant.IsAutoWatchPending());
    EXPECT_EQ(assistant.CountWatchSessions(), 1);
    EXPECT_TRUE(assistant.HasSession(4)) << "the first shown kind that is not private";
    // Game 5 would qualify by its kind, but the first list ended the wait, so later lists open
    // nothing by themselves.
    assistant.OnGameListArrived({Game(5, 0, 1500, ClientGameItem::kShownKind)});
    EXPECT_FALSE(assistant.HasSession(5)) << "the link was one-shot";
}

TEST_F(SessionAssistantTest, FollowingTheBestGameTakesTheManagersListOrWaitsForIt) {
    manager.GetCurrentRoom().flags = LobbySessionAssistant::kRoomAutoWatch;
    int requests = 0;
    assistant.SetRoomDataRequest([&requests] { ++requests; });
    assistant.FollowBestGame(LobbySessionAssistant::kAutoWatchShownKind);
    EXPECT_TRUE(assistant.IsAutoWatchPending()) << "nothing listed: the room data are asked for";
    EXPECT_EQ(requests, 1);

    manager.AddGame(Game(6, 0, 1500, ClientGameItem::kShownKind));
    // This second call finds game 6 in the manager's list: it ends the wait left by the first call
    // and opens the game without another request, so the counter stays at 1.
    assistant.FollowBestGame(LobbySessionAssistant::kAutoWatchShownKind);
    EXPECT_FALSE(assistant.IsAutoWatchPending());
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(assistant.HasSession(6)) << "the listed game is watched at once";

    manager.GetCurrentRoom().flags = 0;
    manager.AddGame(Game(7, 0, 1500, ClientGameItem::kShownKind));
    assistant.FollowBestGame(LobbySessionAssistant::kAutoWatchShownKind);
    EXPECT_FALSE(assistant.HasSession(7)) << "only in rooms with the flag 0x1000";
}

TEST_F(SessionAssistantTest, AutomaticWatchingOfSeveralGamesSaysWhenThereIsNone) {
    manager.GetCurrentRoom().flags = LobbySessionAssistant::kRoomAutoWatch;
    // The list is not empty, but its only game has the word 0x1 and is not chosen. The message
    // thus depends on the result of the choice and not on the length of the list.
    assistant.StartAutoWatch(700, {Game(1, 0, 1500, 0x1)});
    EXPECT_EQ(assistant.GetSessionList().GetCount(), 0);
    EXPECT_EQ(bed.output.Count("No games"), 1);
}

namespace {

struct PlanCase {
    // This also becomes the name of the generated test, so it must be unique and made of letters
    // and digits, without spaces.
    const char* name;
    std::int32_t width;
    ClientGameItems games;
    // The order counts, since whole vectors are compared: the game to be opened first stands
    // first.
    std::vector<std::int32_t> ids;
};

// It stands in the namespace of PlanCase so that the test framework finds it by argument lookup
// and prints the name of a failed case instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const PlanCase& plan) {
    return out << plan.name;
}

// The viewers rise with the id, from 11 for game 1 to 20 for game 10, and the ratings are equal,
// so an order by viewers is simply 10, 9, 8 and so on.
ClientGameItems TenWatchedGames() {
    ClientGameItems games;
    for (std::int32_t id = 1; id <= 10; ++id)
        games.push_back(Game(id, 10 + id, 1500));
    return games;
}

ClientGameItems EightFeaturedGames() {
    ClientGameItems games = TenWatchedGames();
    // The flag is added to the word, so 0x2 stays set. Games 9 and 10 are left without it although
    // they have the most viewers, 19 and 20, which shows whether featured games really go first.
    for (std::int32_t id = 1; id <= 8; ++id)
        games[static_cast<std::size_t>(id - 1)].gameWord |= ClientGameItem::kFeatured;
    return games;
}

// The rating of 2800 is above that of every other game in the plan cases, so a private game that
// slipped through would come out near the top of the result.
ClientGameItem PrivateGame(std::int32_t id, std::int32_t viewers) {
    ClientGameItem game = Game(id, viewers, 2800);
    game.gameFlags = ClientGameItem::kPrivate;
    return game;
}

// Every case gets a fresh fixture with no many-boards window set, so the number of picks depends
// on the width alone.
class AutoWatchPlan : public SessionAssistantTest,
                      public ::testing::WithParamInterface<PlanCase> {};

} // namespace

TEST_P(AutoWatchPlan, ChoosesTheseGames) {
    const PlanCase& plan = GetParam();
    EXPECT_EQ(assistant.PlanAutoWatch(plan.games, plan.width), plan.ids);
}

// The width limits ordinary picks: 2 at 799, 4 at 1024 and 6 at 1200. Featured games ignore that
// limit, so all eight are planned at 1024, and those with equal viewers keep their list order: 7
// viewers come first, then games 1, 3 and 4 with 5 each. In the case by rating a single viewer
// does not put game 1 ahead: game 2 has none but is rated 2400 against 1500.
INSTANTIATE_TEST_SUITE_P(
    SessionAssistant, AutoWatchPlan,
    ::testing::Values(
        PlanCase{"FourPicksAt1024", 1024, TenWatchedGames(), {10, 9, 8, 7}},
        PlanCase{"SixPicksAt1200", 1200, TenWatchedGames(), {10, 9, 8, 7, 6, 5}},
        PlanCase{"TwoPicksBelow800", 799, TenWatchedGames(), {10, 9}},
        PlanCase{
            "AllFeaturedGamesByWatchers", 1024, EightFeaturedGames(), {8, 7, 6, 5, 4, 3, 2, 1}},
        PlanCase{"FeaturedGamesOfEqualWatchersInListOrder",
                 1024,
                 {Game(1, 5, 1500, 0x2 | ClientGameItem::kFeatured),
                  Game(2, 7, 1500, 0x2 | ClientGameItem::kFeatured),
                  Game(3, 5, 1500, 0x2 | ClientGameItem::kFeatured),
                  Game(4, 5, 1500, 0x2 | ClientGameItem::kFeatured)},
                 {2, 1, 3, 4}},
        PlanCase{"ALoneUnwatchedGame", 1024, {Game(3, 0, 1200)}, {3}},
        PlanCase{"UnwatchedGamesByRating", 1024, {Game(1, 1, 1500), Game(2, 0, 2400)}, {2, 1}},
        PlanCase{"NeitherPrivateNorOtherKinds",
                 1024,
                 {PrivateGame(1, 50), Game(2, 40, 1500, 0x1), Game(3, 2, 1500)},
                 {3}},
        PlanCase{"NothingToWatch", 1024, {}, {}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

namespace {

// A many-boards window that shows a fixed number of boards.
class FixedBoards : public MultiBoardFrame {
public:
    explicit FixedBoards(std::int32_t boards) : boards_(boards) {}
    bool IsReady() const override { return true; }
    // The width is ignored, so a limit seen in a test comes from the window and not from the
    // screen.
    std::int32_t GetBoardCount(std::int32_t) const override { return boards_; }

private:
    std::int32_t boards_;
};

} // namespace

TEST_F(SessionAssistantTest, TheManyBoardsWindowLimitsThePicksAndTakesNewGamesWhenReady) {
    FixedBoards three(3);
    assistant.SetMultiBoardFrame(&three);
    // Width 1200 alone would allow six picks; the window's three boards cut them to the three most
    // watched.
    EXPECT_EQ(assistant.PlanAutoWatch(TenWatchedGames(), 1200),
              (std::vector<std::int32_t>{10, 9, 8}));
    FixedBoards one(1);
    assistant.SetMultiBoardFrame(&one);
    // The window reports one board, but the assistant raises the count to 2.
    EXPECT_EQ(assistant.GetMultiBoardCount(1200), 2) << "at least two";
    // With a window that is ready even the first watch is a many-boards one. Without a window, the
    // first watch opens as a single board and changes only when a second game joins.
    assistant.WatchGame(Game(95, 0, 1500));
    ASSERT_TRUE(assistant.HasSession(95));
    EXPECT_TRUE(static_cast<WatchSession*>(assistant.FindSession(95))->multiBoard);
}

// All featured games are planned, but only as many open as the many-boards window has boards;
// fewer featured games than boards open all of them.
TEST_F(SessionAssistantTest, AutomaticWatchingOpensTheFeaturedGamesUpToTheBoards) {
    manager.GetCurrentRoom().flags = LobbySessionAssistant::kRoomAutoWatch;
    FixedBoards three(3);
    assistant.SetMultiBoardFrame(&three);
    // The plan holds eight ids, from 8 down to 1, and opening stops after the third board. The
    // limit is applied when the games are opened, so the plan's order decides which ones are left
    // out.
    assistant.StartAutoWatch(700, EightFeaturedGames());
    EXPECT_EQ(assistant.CountWatchSessions(), 3);
    for (const std::int32_t id : {8, 7, 6})
        EXPECT_TRUE(assistant.HasSession(id)) << id;

    LobbySessionAssistant fresh{&manager};
    fresh.SetMultiBoardFrame(&three);
    ClientGameItems two = TenWatchedGames();
    // The first two entries are games 1 and 2, the least watched of the ten. Only they open: the
    // third board stays empty and is not filled with the more watched game 10.
    two[0].gameWord |= ClientGameItem::kFeatured;
    two[1].gameWord |= ClientGameItem::kFeatured;
    fresh.StartAutoWatch(700, two);
    EXPECT_EQ(fresh.CountWatchSessions(), 2);
    EXPECT_TRUE(fresh.HasSession(1));
    EXPECT_TRUE(fresh.HasSession(2));
}

namespace {

// Squares of the chess core (file × 8 + rank).
constexpr int kE2 = 33;
// Files and ranks count from 0, so e is 4: e2 is 4 × 8 + 1 = 33 and e4 is 4 × 8 + 3 = 35.
constexpr int kE4 = 35;

} // namespace

TEST_F(SessionAssistantTest, AServerGameReachesTheSessionsWithItsEntrysWordAndAnOperatorsIsStored) {
    assistant.OpenGameEntry(Game(96, 0, 1500), false);
    ClientGameItem entry = Game(96, 0, 1500);
    // The value stands in the list entry and not in the game, so the 12 in the call below shows
    // that the entry with the game's id was found and passed on.
    entry.sessionValue = 12;
    RZGame played;
    // The move is added before the game is wrapped and written to the message, so the record sent
    // holds a game with one move.
    GameCursor(&played).AddMove(kE2, kE4, 0, 0);
    GameWithCursor game(played);
    SocketsMessage message;
    GameRecord(&game, 96).ToMessage(message);
    assistant.Handle(message, {entry});
    const std::vector<std::string>& calls = assistant.FindSession(96)->calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "TakeGame 96 12");

    SocketsMessage stored;
    GameRecord(&game, 97).ToMessage(stored);
    // The sub type is changed after the record has been written, so this message differs from an
    // ordinary game in that mark and its id 97. It sends the game to be saved instead of to the
    // sessions.
    stored.subType = GameRecord::kSubTypeC;
    assistant.Handle(stored, {entry});
    // The reference still shows the list of session 96, whose one entry is the game taken above;
    // the stored game added nothing to it.
    EXPECT_EQ(calls.size(), 1u) << "not for the sessions";
    EXPECT_TRUE(assistant.record.Has("SaveOperatorGame 97"));
}
