// The simultaneous exhibition the master hosts: the colours of the boards, the waiting list
// and its answers to join requests, the result counters and their room text, the board starts
// it asks the server for, and its settings file "Default.simul".
#include "app/core/data/databuffer.h"
#include "app/online/events/simul.h"
#include "app/online/events/tests/eventtesting.h"
#include "app/online/playerstatusrecord.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace eventstest;
namespace fs = std::filesystem;

// A lobby that keeps the room lines and room texts as well.
class SimulLobby : public RecordingLobby {
public:
    void SendRoomLine(const SString& text, std::int16_t) override {
        roomLines.push_back(Text(text));
    }
    void SendRoomText(const SString& text) override { roomTexts.push_back(Text(text)); }
    // The private text of a chat message the simul sent.
    static std::string ChatText(const SocketsMessage& message) {
        // The message arrives const, while rewinding and reading need a stream that can be
        // changed, so the text is read from a copy.
        SocketsMessage copy(message);
        DataBuffer& payload = copy.GetStream();
        payload.Rewind();
        SString text;
        payload.ReadString(text, 4096);
        return Text(text);
    }
    std::vector<SocketsMessage> OfSubType(std::uint16_t subType) const {
        std::vector<SocketsMessage> found;
        // Both type and subType must match. The hits are copied in the order they were sent, so
        // starts[1] in a test is the second board, and the result stays valid after a test clears
        // the sent list.
        for (const SocketsMessage& message : sent)
            if (message.type == UserDataMessage::kType && message.subType == subType)
                found.push_back(message);
        return found;
    }
    std::vector<std::string> roomLines;
    std::vector<std::string> roomTexts;
};

// A window's holder of board sessions that notes the games it was given.
struct NotingWindow : SimulWindowLink {
    // The entry is first player, dash, second player. The list therefore shows which starts the
    // simul passed on and who has White in each.
    void AddGame(const RZStartGameData& start) override {
        games.push_back(Text(start.firstPlayerName) + "-" + Text(start.secondPlayerName));
    }
    void RefreshWaitingList() override { ++refreshes; }
    std::vector<std::string> games;
    int refreshes = 0;
};

// A master and six players, P1 to P6 with the ids 601 to 606, known to both the lobby and the
// simul. The simul is not started and has no file, so each test sets its mode and switches before
// it calls StartSimul.
struct SimulFixture {
    SimulFixture() {
        lobby.AddPlayer(lobby.ownId, "Master");
        for (int i = 0; i < 6; ++i)
            lobby.AddPlayer(601 + i, "P" + std::to_string(i + 1));
        for (int i = 0; i < 6; ++i)
            simul.GetPlayers().FindOrAdd(Sstr("P" + std::to_string(i + 1)), 1800, 0);
    }
    // Members are built in this order and destroyed in reverse. The simul keeps a pointer to the
    // lobby, so the lobby has to be declared before it and outlive it.
    CatalogTexts texts;
    SimulLobby lobby;
    Simul simul{&lobby, SString("Master")};
};

TEST(SimulBoards, TheMasterAlternatesColoursUnlessHeHasWhiteEverywhere) {
    SimulFixture fixture;
    Simul& simul = fixture.simul;
    // Boards are counted from 0 in calls and from 1 in texts. At an even index the master has
    // White, at an odd one Black: index 1 gives "P2-Master".
    const std::vector<std::string> alternating = {"Master-P1", "P2-Master", "Master-P3",
                                                  "P4-Master", "Master-P5", "P6-Master"};
    for (int board = 0; board < 6; ++board)
        EXPECT_EQ(Text(simul.GetWhiteName(board)) + "-" + Text(simul.GetBlackName(board)),
                  alternating[board])
            << "board " << board + 1;
    simul.masterHasWhite = 1;
    for (int board = 0; board < 6; ++board)
        EXPECT_EQ(Text(simul.GetWhiteName(board)), "Master") << "board " << board + 1;
    // Index 9 lies past the six players. The name is then "?" instead of a read beyond the list.
    EXPECT_EQ(Text(simul.GetBlackName(9)), "?");
}

TEST(SimulBoards, StartsAskTheServerPerBoardAndReconnectsUseTheirOwnSubType) {
    SimulFixture fixture;
    Simul& simul = fixture.simul;
    simul.title = "Evening Simul";
    // The mode is left at its default, the clock simul, which is why the starts below must carry
    // the timed flag.
    simul.StartSimul();
    const std::vector<SocketsMessage> starts =
        fixture.lobby.OfSubType(RZStartSimulGameData::kSubType);
    ASSERT_EQ(starts.size(), 6u);
    EXPECT_EQ(starts[0].userId, fixture.lobby.ownId);
    EXPECT_EQ(starts[0].value, Duelhall::kServerId);
    SocketsMessage second(starts[1]);
    second.GetStream().Rewind();
    RZStartGameData start;
    ASSERT_TRUE(start.ReadPayload(second.GetStream(), false));
    EXPECT_EQ(Text(start.firstPlayerName), "P2");
    // Board 2 belongs to the player at index 1, whose id is 601 + 1. The master has Black there,
    // so his own id comes second.
    EXPECT_EQ(start.firstPlayerId, 602);
    EXPECT_EQ(start.secondPlayerId, fixture.lobby.ownId);
    // The mask is compared with both flags together; a test for non-zero would pass with just one
    // of them set.
    EXPECT_EQ(start.flags & (RZSessionData::kSimul | RZSessionData::kTimed),
              RZSessionData::kSimul | RZSessionData::kTimed);
    EXPECT_EQ(fixture.lobby.roomLines[1], "Board 2: P2 - Master");
    // The six starts write their own room lines, but the results text goes to the room once for
    // the whole start.
    ASSERT_EQ(fixture.lobby.roomTexts.size(), 1u);
    EXPECT_NE(fixture.lobby.roomTexts[0].find("Games finished: 0"), std::string::npos);

    // Without this the six normal starts would still be in the list, and the checks below could
    // not tell them from the reconnect.
    fixture.lobby.sent.clear();
    simul.mode = Simul::ModeWalking;
    // The true asks for a reconnect: the message gets the other sub type and the room line another
    // wording. Index 2 shows as board 3.
    simul.StartBoard(SString("Master"), SString("P3"), true, 2);
    ASSERT_EQ(fixture.lobby.OfSubType(RZStartSimulGameData::kModeSubType).size(), 1u);
    EXPECT_EQ(fixture.lobby.roomLines.back(), "Reconnect board 3: Master - P3");
    SocketsMessage walking(fixture.lobby.sent.back());
    walking.GetStream().Rewind();
    // The same start object is read into again. It still holds the timed flag of the clock simul,
    // so the next check also proves that reading replaces the old flags.
    ASSERT_TRUE(start.ReadPayload(walking.GetStream(), false));
    EXPECT_EQ(start.flags & RZSessionData::kTimed, 0u); // a walking simul has no clocks
}

// A result names the winning colour, so it becomes a win or a loss only together with the master's
// colour: kBlackWins is a win when he has Black and a loss when he has White.
TEST(SimulResults, CountsEachResultFromTheMastersSide) {
    struct Case {
        const char* name;
        bool masterWhite;
        std::int32_t result;
        std::int32_t wins, drawn, losses, finished;
    };
    const Case cases[] = {
        {"white master wins", true, Simul::kWhiteWins, 1, 0, 0, 1},
        {"black master wins", false, Simul::kBlackWins, 1, 0, 0, 1},
        {"white master loses", true, Simul::kBlackWins, 0, 0, 1, 1},
        {"draw", false, Simul::kDraw, 0, 1, 0, 1},
        {"not played", true, Simul::kNotPlayed, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh simul, so the counters start from zero and the expected values
        // are not running totals.
        SimulFixture fixture;
        fixture.simul.CountResult(c.masterWhite, c.result);
        EXPECT_EQ(fixture.simul.masterWins, c.wins) << c.name;
        EXPECT_EQ(fixture.simul.draws, c.drawn) << c.name;
        EXPECT_EQ(fixture.simul.masterLosses, c.losses) << c.name;
        EXPECT_EQ(fixture.simul.gamesFinished, c.finished) << c.name;
        // A counted game sends the results text to the room once. An unplayed one changes no
        // counter and sends nothing.
        EXPECT_EQ(fixture.lobby.roomTexts.size(), c.finished == 0 ? 0u : 1u) << c.name;
    }
}

TEST(SimulResults, AWinADrawAndALossMakeTheResultsText) {
    SimulFixture fixture;
    fixture.simul.title = "Evening Simul";
    fixture.simul.CountResult(true, Simul::kWhiteWins);
    fixture.simul.CountResult(true, Simul::kDraw);
    // White wins while the master has Black, so this is his loss. The page checked below is the
    // one sent after this third result, with 1 + 1 + 1 = 3 games finished.
    fixture.simul.CountResult(false, Simul::kWhiteWins);
    const std::string page = fixture.lobby.roomTexts.back();
    EXPECT_NE(page.find("Games finished: 3<br>\r\nWins = 1, Draws= 1, Losses: 1"),
              std::string::npos)
        << page;
    // A search backwards from position 0 can match only at the start, so this checks what the page
    // begins with.
    EXPECT_EQ(page.rfind("<html>\r\n<body bgcolor=\"#FEFDE8\">\r\n<h3>Simul invitation ", 0), 0u);
    EXPECT_NE(page.find("<h2>Evening Simul</h2>"), std::string::npos);
    EXPECT_NE(page.find("\r\n</body>\r\n</html>\r\n"), std::string::npos);
}

// Only the mode with a waiting list takes the player. The column notice serves twice: as the
// expected number of notice messages, and as whether Anna is on the list afterwards.
TEST(SimulWaitingList, JoinRequestsByKind) {
    struct Case {
        const char* name;
        std::int32_t mode;
        const char* answer;
        std::uint8_t notice;
    };
    const Case cases[] = {
        {"clock simul", Simul::ModeClock, "The simul is running and the waiting list is closed", 0},
        {"classical walking", Simul::ModeWalking,
         "The simul is running and the waiting list is closed", 0},
        {"waiting list", Simul::ModeWaitingList, "You are number 1 on the waiting list.", 1},
    };
    for (const Case& c : cases) {
        SimulFixture fixture;
        fixture.lobby.AddPlayer(700, "Anna");
        fixture.simul.mode = c.mode;
        fixture.simul.StartSimul();
        // StartSimul has already sent the board starts. They must go, since the answer is looked
        // up as the first message sent.
        fixture.lobby.sent.clear();
        fixture.simul.OnPlayerStatus(PlayerStatusRecord(Simul::kJoinState), 700);
        // An ASSERT, because front() on an empty list is undefined. In the waiting list case a
        // notice is sent as well, so front() also fixes that the chat answer goes out first.
        ASSERT_FALSE(fixture.lobby.sent.empty()) << c.name;
        EXPECT_EQ(SimulLobby::ChatText(fixture.lobby.sent.front()), c.answer) << c.name;
        EXPECT_EQ(fixture.lobby.OfSubType(InvitedEvent::kNoticeType).size(), c.notice) << c.name;
        EXPECT_EQ(fixture.simul.IsOnWaitingList(SString("Anna")), c.notice == 1) << c.name;
    }
}

TEST(SimulWaitingList, ADoubleJoinStandsOnceAndLeavingTakesHimOff) {
    SimulFixture fixture;
    fixture.lobby.AddPlayer(700, "Anna");
    NotingWindow window;
    fixture.simul.SetWindowLink(&window);
    fixture.simul.mode = Simul::ModeWaitingList;
    fixture.simul.StartSimul();
    fixture.lobby.sent.clear();
    fixture.simul.OnPlayerStatus(PlayerStatusRecord(Simul::kJoinState), 700);
    // The repeated join must leave no trace: still one entry, one notice and one refresh of the
    // window.
    fixture.simul.OnPlayerStatus(PlayerStatusRecord(Simul::kJoinState), 700);
    EXPECT_EQ(fixture.simul.GetWaitingList().size(), 1u);
    EXPECT_EQ(fixture.lobby.OfSubType(InvitedEvent::kNoticeType).size(), 1u);
    EXPECT_EQ(fixture.lobby.output.back(), "Anna on Waiting List");
    EXPECT_EQ(window.refreshes, 1);
    // The own user and users outside the room are not answered.
    const std::size_t sentBefore = fixture.lobby.sent.size();
    // Neither id may cause a message: the first is the master himself, the second was never added
    // to the lobby. The count taken before is compared, since Anna's answers are still in the
    // list.
    fixture.simul.OnPlayerStatus(PlayerStatusRecord(Simul::kJoinState), fixture.lobby.ownId);
    fixture.simul.OnPlayerStatus(PlayerStatusRecord(Simul::kJoinState), 999);
    EXPECT_EQ(fixture.lobby.sent.size(), sentBefore);

    fixture.lobby.FindPlayerByName(SString("Anna"));
    // The test sets the waiting state on Anna's lobby record itself, so that the leave comes from
    // a player shown as waiting. The other state bits are kept.
    for (auto& player : fixture.lobby.players)
        if (player->userId == 700)
            player->state |= Simul::kWaitingState;
    fixture.simul.OnPlayerStatus(PlayerStatusRecord(Simul::kLeaveState), 700);
    EXPECT_TRUE(fixture.simul.GetWaitingList().empty());
    EXPECT_EQ(SimulLobby::ChatText(fixture.lobby.sent.back()),
              "You have been taken off the waiting list");
}

TEST(SimulWaitingList, TheNextPlayerTakesTheFreeBoardAndBelongsToTheSimul) {
    SimulFixture fixture;
    fixture.lobby.AddPlayer(700, "Anna");
    fixture.lobby.AddPlayer(701, "Boris");
    NotingWindow window;
    fixture.simul.SetWindowLink(&window);
    fixture.simul.mode = Simul::ModeWaitingList;
    fixture.simul.StartSimul();
    fixture.simul.AddToWaitingList(SString("Anna"));
    fixture.simul.AddToWaitingList(SString("Boris"));
    // Standing on the waiting list is not enough; a player belongs to the simul once he has been
    // given a board, as the checks after the start show.
    EXPECT_FALSE(fixture.simul.BelongsToSimul(700));
    fixture.lobby.sent.clear();
    // The return value is the number waiting before the call, the started player included: 2 here,
    // then 1 for Boris, then 0 when nobody is left. Index 3 is board 4, where the master has
    // Black, so Anna is named first.
    EXPECT_EQ(fixture.simul.StartNextFromWaitingList(3), 2);
    EXPECT_EQ(fixture.lobby.roomLines.back(), "Board 4: Anna - Master");
    EXPECT_TRUE(fixture.simul.BelongsToSimul(700));
    EXPECT_FALSE(fixture.simul.BelongsToSimul(701));
    RZStartGameData start;
    start.firstPlayerName = "Anna";
    start.secondPlayerName = "Master";
    start.firstPlayerId = 700;
    start.secondPlayerId = fixture.lobby.ownId;
    EXPECT_TRUE(fixture.simul.TakeStartData(start));
    // Only the id changes, the name stays "Anna". The refusal shows that the id decides, and the
    // window list below shows that a refused start is not passed on.
    start.firstPlayerId = 701;
    EXPECT_FALSE(fixture.simul.TakeStartData(start));
    EXPECT_EQ(window.games, std::vector<std::string>{"Anna-Master"});
    // Boris is the last one waiting. The next call finds an empty list and reports 0.
    EXPECT_EQ(fixture.simul.StartNextFromWaitingList(0), 1);
    EXPECT_EQ(fixture.simul.StartNextFromWaitingList(0), 0);
}

TEST(SimulTexts, ModeTextsAndTheInvitationPage) {
    SimulFixture fixture;
    Simul& simul = fixture.simul;
    simul.clock = ClockParams(10, 5, 0);
    // The expected text is built with the clock's own Format, so this test fixes the prefix and
    // leaves the clock's notation open.
    EXPECT_EQ(Text(simul.GetModeText()), "Clock: " + Text(simul.clock.Format()));
    simul.mode = Simul::ModeWalking;
    EXPECT_EQ(Text(simul.GetModeText()), "Classical walking simul");
    simul.mode = Simul::ModeWaitingList;
    EXPECT_EQ(Text(simul.GetModeText()), "Open end walking simul with waiting list");
    simul.invitation = "Come and play";
    // Only the lower end is set. The page must fill in the default upper end, giving "1200 -
    // 2300".
    simul.ratingMinimum = 1200;
    simul.masterHasWhite = 1;
    simul.privateEvent = 1;
    const std::string page = Text(simul.GetInvitationHtml());
    // One unbroken string, so it fixes the order as well: range and mode, invitation, colour rule,
    // private note, then the end of the body.
    EXPECT_NE(page.find("<p>Elo: 1200 - 2300<br>\r\nOpen end walking simul with waiting "
                        "list</p><p>Come and play</p><p>Simul Master has White in all games</p>"
                        "<p><i>Private Invitation</i></p>\r\n</body>"),
              std::string::npos)
        << page;
}

TEST(SimulTexts, TheAnnouncementCarriesRangeAndClock) {
    SimulFixture fixture;
    // The invitation holds a backslash and the letter n as two characters, not a line break. The
    // announcement sends a single space in their place.
    fixture.simul.invitation = "Two\\nlines";
    fixture.simul.ratingMinimum = 1000;
    fixture.simul.clock = ClockParams(15, 10, 0);
    fixture.simul.Announce();
    const std::vector<SocketsMessage> sent =
        fixture.lobby.OfSubType(InvitedEvent::kAnnouncementType);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SimulLobby::ChatText(sent[0]), "Two lines");
    SocketsMessage copy(sent[0]);
    DataBuffer& payload = copy.GetStream();
    // The tail is located from the end, so its position does not depend on the length of the text
    // in front of it.
    const std::int32_t length = payload.GetDataLength();
    // The tail: 1, 0, 1, the rating range, then the clock's 16 bytes.
    DataBuffer tail(payload.GetData() + length - 36, 36);
    tail.Rewind();
    // Values in braces are evaluated from left to right, so the reads take the words in payload
    // order. Five words use 20 of the 36 bytes; of the clock's 16 only the first two words, 15 and
    // 10, are compared.
    const std::vector<std::int32_t> words = {tail.ReadInt(), tail.ReadInt(), tail.ReadInt(),
                                             tail.ReadInt(), tail.ReadInt(), tail.ReadInt(),
                                             tail.ReadInt()};
    EXPECT_EQ(words, (std::vector<std::int32_t>{1, 0, 1, 1000, 2300, 15, 10}));
}

// Each test works in a temporary folder of its own, named after process and test, so that tests
// running side by side do not touch each other's files.
class SimulFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("ardenix-simul-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process number would bring old files
        // along, and the missing-file checks need an empty one.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    SString PathOf(const std::string& name) const { return Sstr((folder / name).string()); }
    // A file that cannot be opened gives an empty result and no error, so callers check the size
    // or contents. Binary mode keeps line ends unchanged.
    static Bytes FileBytes(const SString& path) {
        std::ifstream file(Text(path), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    fs::path folder;
};

TEST_F(SimulFileTest, DefaultSimulRoundTripsByteExact) {
    SimulFixture fixture;
    Simul& simul = fixture.simul;
    simul.title = "Evening Simul";
    simul.invitation = "Come";
    simul.ratingMinimum = 1100;
    simul.ratingMaximum = 2100;
    simul.mode = Simul::ModeWaitingList;
    simul.waitingListOpen = 1;
    simul.masterHasWhite = 1;
    simul.SetFilePath(PathOf("Default.simul"));
    simul.UpdatePlayers(); // the master is not a player; boards = the players
    EXPECT_EQ(simul.boards, 6);
    // Save is not called here: UpdatePlayers wrote the file itself, after it had set the number of
    // boards.
    const Bytes written = FileBytes(simul.GetFilePath());
    // The next step goes back 26 bytes from the end. On a shorter file that would point before the
    // beginning, so the test has to stop here.
    ASSERT_GT(written.size(), 30u);
    // Behind the event base: the range, kind, boards, two switches and two empty blocks.
    const Bytes tail(written.end() - 26, written.end());
    const Bytes expected = {0x4C, 0x04, 0, 0, 0x34, 0x08, 0, 0, 2, 0, 0, 0, 6,
                            0,    0,    0, 1, 1,    0,    0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(tail, expected);

    // No lobby is passed: loading and saving the settings must work without one.
    Simul loaded(nullptr, SString("Master"));
    loaded.SetFilePath(simul.GetFilePath());
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(Text(loaded.title), "Evening Simul");
    EXPECT_EQ(loaded.GetPlayers().GetCount(), 6);
    loaded.SetFilePath(PathOf("Again.simul"));
    ASSERT_TRUE(loaded.Save());
    // Saving what was loaded under a second name must give the same bytes. This also covers
    // settings that are not compared one by one.
    EXPECT_EQ(FileBytes(loaded.GetFilePath()), written);
}

TEST_F(SimulFileTest, ADamagedOrMissingFileKeepsTheDefaults) {
    const SString path = PathOf("Default.simul");
    Simul missing(nullptr, SString("Master"));
    missing.SetFilePath(path);
    EXPECT_FALSE(missing.Load());

    SimulFixture fixture;
    // The file differs from the defaults on purpose, with the walking mode and six players. If a
    // failed load kept part of what it had read, the checks for the clock mode and for 0 players
    // would show it.
    fixture.simul.mode = Simul::ModeWalking;
    fixture.simul.SetFilePath(path);
    ASSERT_TRUE(fixture.simul.Save());
    const Bytes whole = FileBytes(path);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Of the 26 settings bytes 6 remain, so the data ends inside the second number of the rating
    // range.
    Bytes cut(whole.begin(), whole.end() - 20);
    // The first byte is set to the new size less 4, in step with the shortened file, so that the
    // case is about the missing settings and not about a length that no longer fits.
    cut[0] = static_cast<std::uint8_t>(cut.size() - 4);
    Bytes badKind(whole);
    // The settings start 26 bytes before the end with the range, two numbers of 4 bytes. Offset 8
    // is therefore the first byte of the kind.
    badKind[whole.size() - 26 + 8] = 9;
    Bytes badBoards(whole);
    // The boards take offsets 12 to 15 with the lowest byte first, so 0x80 in the last one sets
    // the sign bit and makes the number negative.
    badBoards[whole.size() - 26 + 15] = 0x80;
    const Case cases[] = {{"cut in the settings", cut},
                          {"unknown kind", badKind},
                          {"negative boards", badBoards},
                          {"empty", Bytes{}}};
    for (const Case& c : cases) {
        // The stream is a temporary that ends with this statement, which flushes and closes the
        // file before Load opens it.
        std::ofstream(Text(path), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        Simul loaded(nullptr, SString("Master"));
        loaded.SetFilePath(path);
        EXPECT_FALSE(loaded.Load()) << c.name;
        EXPECT_EQ(loaded.mode, Simul::ModeClock) << c.name;
        EXPECT_EQ(loaded.boards, Simul::kDefaultBoards) << c.name;
        EXPECT_EQ(loaded.ratingMaximum, Simul::kDefaultRatingMaximum) << c.name;
        EXPECT_EQ(loaded.GetPlayers().GetCount(), 0) << c.name;
        EXPECT_EQ(loaded.title.Len(), 0u) << c.name;
    }
}

// A simul that has not started answers no join, and a status without its state part changes
// nothing while it runs.
TEST(SimulWaitingList, NoJoinIsAnsweredBeforeTheStartOrWithoutAStateInTheStatus) {
    SimulFixture fixture;
    fixture.lobby.AddPlayer(700, "Anna");
    // The one mode that would accept the join, so the silence below can come only from the simul
    // not having started.
    fixture.simul.mode = Simul::ModeWaitingList;
    fixture.lobby.sent.clear();
    fixture.simul.OnPlayerStatus(PlayerStatusRecord(Simul::kJoinState), 700);
    EXPECT_TRUE(fixture.lobby.sent.empty()) << "not started";
    EXPECT_FALSE(fixture.simul.IsOnWaitingList(SString("Anna")));
    fixture.simul.StartSimul();
    fixture.lobby.sent.clear();
    PlayerStatusRecord stateless(Simul::kJoinState);
    // The join state stays in the record and only the mask bit that declares it is cleared. The
    // simul must go by the mask and not by the leftover value.
    stateless.mask &= ~PlayerStatusRecord::kHasState;
    fixture.simul.OnPlayerStatus(stateless, 700);
    EXPECT_TRUE(fixture.lobby.sent.empty()) << "no state in the status";
    EXPECT_FALSE(fixture.simul.IsOnWaitingList(SString("Anna")));
    // The same player and state with the mask intact are accepted, which shows that the cleared
    // bit alone stopped the join before.
    fixture.simul.OnPlayerStatus(PlayerStatusRecord(Simul::kJoinState), 700);
    EXPECT_TRUE(fixture.simul.IsOnWaitingList(SString("Anna"))) << "the join itself is taken";
}

TEST_F(SimulFileTest, ASimulWithoutAFileOrWithoutItsFolderIsNotSaved) {
    SimulFixture fixture;
    EXPECT_FALSE(fixture.simul.Save()) << "no file";
    fixture.simul.SetFilePath(PathOf("missing/Default.simul"));
    EXPECT_FALSE(fixture.simul.Save()) << "no folder";
    // A failed save must not create the folder it was missing.
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

} // namespace
