// The streaming helper on the lobby manager: the room's channels (120), picture notices (123),
// the media host (914, 916), the rating question (1000/469) and the viewer's watching notices.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/streaminghelper.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/gamesessionwinlink.h"
#include "app/online/models/sessiongamekernel.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps a copy of each message instead of passing it to a connection and reports 1, so the tests
// run without a server and can look at what would have gone out.
class StreamingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    // Searches from the newest message back, so a repeated answer is found before the older one.
    // The pointer leads into the vector and is good only until the next send. Without a sub type
    // it matches messages whose sub type is 0.
    const SocketsMessage* Last(std::uint16_t type, std::uint16_t subType = 0) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type && it->subType == subType)
                return &*it;
        return nullptr;
    }
    std::vector<SocketsMessage> sent;
};

// Counts how often the manager asks for each pane, so that a test can also show that a pane was
// not asked for.
class PaneLink : public LobbyManagerWinLink {
public:
    bool ShowStreaming(bool) override {
        ++streamingShown;
        return true;
    }
    void ShowEncoder() override { ++encoderShown; }
    int streamingShown = 0;
    int encoderShown = 0;
};

// Joins address and caption with a bar, so one comparison covers both and their order.
class PicturePane : public StreamingPicturePane {
public:
    void ShowPicture(const SString& url, const SString& caption) override {
        shown.push_back(std::string(url.GetStr()) + "|" + caption.GetStr());
    }
    std::vector<std::string> shown;
};

// The tests switch the flag by hand to play a broadcaster; no recording takes place.
class RecorderPane : public StreamingRecorderPane {
public:
    bool IsRecording() const override { return recording; }
    bool recording = false;
};

RZPubPointData Point(const char* host, const char* name) {
    RZPubPointData point;
    point.serverName = SString(host);
    point.pointName = SString(name);
    return point;
}

// Builds the room's channel list: a leading number, the count, then the points one after the
// other. Two points give 7, 2, point, point; an empty vector gives 7, 0.
SocketsMessage RoomStreams(const std::vector<RZPubPointData>& points) {
    SocketsMessage message(StreamingHelper::kMsgRoomStreams, 1, 0);
    message.GetStream().WriteInt(7);
    message.GetStream().WriteInt(static_cast<std::int32_t>(points.size()));
    for (const RZPubPointData& point : points)
        point.WritePayload(message.GetStream());
    return message;
}

class LobbyStreaming : public ::testing::Test {
protected:
    // The settings are bound for the whole process and the panes are handed over as plain
    // pointers, so all three are members that last as long as the test.
    LobbyStreaming() {
        BindChessSettings(&settings);
        helper().SetPicturePane(&pictures);
        helper().SetRecorderPane(&recorder);
    }
    // Both bindings outlive the fixture unless undone: the settings member is about to go, and the
    // rating dialog may hold references to a finished test's local variables.
    ~LobbyStreaming() override {
        BindChessSettings(nullptr);
        StreamingHelper::SetRatingDialog({});
    }
    StreamingHelper& helper() { return *manager.GetStreamingHelper(); }
    ServerMediaPlayerWin& player() { return helper().player; }
    // Takes the message by value. Reading uses up the copy, so a test can receive the same message
    // several times and it starts unread each time.
    void Receive(SocketsMessage message) { manager.RunReceiveQueue(message); }
    std::string StreamsLine() const {
        return GetUiMessageText(StreamingHelper::kMsgStreamsInRoom).GetStr();
    }

    // The link is declared before the manager that gets its address, and the hearing after the
    // manager it listens to.
    LobbyTestBed bed;
    ChessParams settings;
    PaneLink link;
    StreamingManager manager{LogonIdentity("viewer"), &link};
    OutputHearing heard{bed.output, manager};
    PicturePane pictures;
    RecorderPane recorder;
};

// Follows two lists. With two channels the last one, index 1, is selected but nothing plays; with
// a single channel it plays at once, and the server is told who is watching what.
TEST_F(LobbyStreaming, ChannelsAreListedTheLastSelectedAndASingleOnePlays) {
    Receive(RoomStreams({Point("", "ANNA0X"), Point("media.example", "BOB0Y")}));
    ASSERT_EQ(player().GetChannels().size(), 2u);
    // A channel's text is host, slash and name, so an empty host leaves the slash in front.
    EXPECT_STREQ(player().GetChannels()[0].text.GetStr(), "/ANNA0X");
    EXPECT_STREQ(player().GetChannels()[1].text.GetStr(), "media.example/BOB0Y");
    EXPECT_EQ(player().GetSelected(), 1);
    // The own point takes the default media host; the channel keeps its empty one.
    EXPECT_STREQ(player().GetOwnPoint().serverName.GetStr(),
                 ServerMediaPlayerWin::kDefaultMediaHost);
    EXPECT_FALSE(player().IsPlaying());
    EXPECT_TRUE(bed.output.Has(StreamsLine()));
    EXPECT_EQ(link.streamingShown, 1);

    Receive(RoomStreams({Point("media.example", "CARL0Z")}));
    EXPECT_TRUE(player().IsPlaying());
    EXPECT_STREQ(player().GetOpenedAddress().GetStr(), "rtsp://media.example/CARL0Z");
    const SocketsMessage* watching = manager.Last(ServerMediaPlayerWin::kMsgStartWatching);
    ASSERT_NE(watching, nullptr);
    // Last gives a const message, and reading moves its read position, so the fields are read from
    // a copy. The point's name comes first, the viewer's second.
    SocketsMessage copy = *watching;
    SString point, name;
    DataBuffer& in = copy.GetReadStream();
    ASSERT_TRUE(in.ReadString(point, 100));
    ASSERT_TRUE(in.ReadString(name, 100));
    EXPECT_STREQ(point.GetStr(), "CARL0Z");
    EXPECT_STREQ(name.GetStr(), "viewer");

    // Stopping sends the stop-watching notice.
    player().ProcessCommand(ServerMediaPlayerWin::kCmdStop);
    EXPECT_NE(manager.Last(ServerMediaPlayerWin::kMsgStopWatching), nullptr);
}

// The same kind of list that starts playing for a viewer only selects its channel while the
// recorder runs, and no watching notice is sent.
TEST_F(LobbyStreaming, ASingleChannelWhileBroadcastingIsSelectedNotPlayed) {
    recorder.recording = true;
    EXPECT_FALSE(helper().CanChangeRoom());
    Receive(RoomStreams({Point("media.example", "OWN0A")}));
    EXPECT_EQ(player().GetSelected(), 0);
    EXPECT_FALSE(player().IsPlaying());
    EXPECT_EQ(manager.Last(ServerMediaPlayerWin::kMsgStartWatching), nullptr);
}

// A refused change returns 0 and leaves the current room as it was. The second attempt differs
// only in the recorder's flag, which shows that recording was the reason for the refusal.
TEST_F(LobbyStreaming, ABroadcasterStaysInHisRoomWhileRecording) {
    manager.GetCurrentRoom().roomId = 10;
    GroupItem other;
    other.roomId = 11;
    recorder.recording = true;
    EXPECT_EQ(manager.EnterRoom(other), 0);
    EXPECT_EQ(manager.GetCurrentRoom().roomId, 10);
    recorder.recording = false;
    EXPECT_NE(manager.EnterRoom(other), 0);
    EXPECT_EQ(manager.GetCurrentRoom().roomId, 11);
}

TEST_F(LobbyStreaming, ABroadcasterNotYetInARoomEntersOne) {
    // Room id 0 stands for no room yet. The recorder holds a broadcaster in a room he is already
    // in; it does not keep him from entering his first.
    manager.GetCurrentRoom().roomId = 0;
    GroupItem first;
    first.roomId = 11;
    recorder.recording = true;
    EXPECT_NE(manager.EnterRoom(first), 0);
    EXPECT_EQ(manager.GetCurrentRoom().roomId, 11);
}

// The Streaming and Encoder panes' commands: a room with media, a member to watch its stream,
// and a member above the plain ones to broadcast; the others find both greyed.
TEST_F(LobbyStreaming, ThePanesAreForAMediaRoomAndTheEncoderForMembersAboveThePlainOnes) {
    struct Case {
        std::uint32_t roomFlags;
        std::int16_t rank;
        bool stream;
        bool encode;
    };
    // The first three cases keep the media flag and lower the rank: 4 may do both, 3 may only
    // watch, 0 neither. The last takes the flag away from rank 4, which then may do nothing. The
    // encoder's limit thus lies between 3 and 4, while the one for watching is shown only to lie
    // above 0 and at most at 3.
    for (const Case& c : {Case{0x80000, 4, true, true}, Case{0x80000, 3, true, false},
                          Case{0x80000, 0, false, false}, Case{0, 4, false, false}}) {
        manager.GetCurrentRoom().flags = c.roomFlags;
        manager.GetLocalPlayer()->SetMemberRank(c.rank);
        EXPECT_EQ(manager.MayStream(), c.stream) << c.roomFlags << " rank " << c.rank;
        EXPECT_EQ(manager.MayEncode(), c.encode) << c.roomFlags << " rank " << c.rank;
    }
}

TEST_F(LobbyStreaming, AnEmptyListRefillsWithoutALineOrPane) {
    Receive(RoomStreams({Point("a", "B"), Point("c", "D")}));
    // The first list has already written its line and asked for the pane; both records are cleared
    // so that the checks below see only what the empty list does.
    bed.output.lines.clear();
    link.streamingShown = 0;
    Receive(RoomStreams({}));
    EXPECT_TRUE(player().GetChannels().empty());
    // With no channels left the selection is -1, not the index that was selected before.
    EXPECT_EQ(player().GetSelected(), -1);
    EXPECT_FALSE(bed.output.Has(StreamsLine()));
    EXPECT_EQ(link.streamingShown, 0);
}

// The second message promises five points and carries none. The channel from the first list must
// survive, so the new points have to be read in full before they replace the old ones.
TEST_F(LobbyStreaming, ADamagedListChangesNothing) {
    Receive(RoomStreams({Point("a", "B")}));
    SocketsMessage damaged(StreamingHelper::kMsgRoomStreams, 1, 0);
    damaged.GetStream().WriteInt(0);
    damaged.GetStream().WriteInt(5);
    Receive(damaged);
    EXPECT_EQ(player().GetChannels().size(), 1u);
    // The failure is noted in the helper's record under the message's number.
    EXPECT_TRUE(helper().record.Has("Damaged 120"));
}

TEST_F(LobbyStreaming, APictureNoticeGoesToThePicturePane) {
    SocketsMessage notice(StreamingHelper::kMsgPicture, 1, 0);
    notice.GetStream().WriteInt(7);
    notice.GetStream().WriteString(SString("http://pics.example/pic-5.jpg"));
    notice.GetStream().WriteString(SString("Move 5"));
    Receive(notice);
    EXPECT_EQ(pictures.shown, (std::vector<std::string>{"http://pics.example/pic-5.jpg|Move 5"}));
    EXPECT_TRUE(bed.output.Has(StreamsLine()));

    // An address over 1024 characters is refused.
    SocketsMessage longer(StreamingHelper::kMsgPicture, 1, 0);
    longer.GetStream().WriteInt(7);
    // One character over the limit of 1024. The notice is otherwise complete, so the length alone
    // can be the reason for refusing it.
    longer.GetStream().WriteString(SString(std::string(1025, 'x').c_str()));
    longer.GetStream().WriteString(SString("c"));
    Receive(longer);
    // Still the one picture from the first notice: the refused one reached the pane neither whole
    // nor cut short.
    EXPECT_EQ(pictures.shown.size(), 1u);
}

// Both messages write the same setting, the later host replacing the earlier. The difference is
// the encoder pane, which only the broadcast host brings up.
TEST_F(LobbyStreaming, TheMediaHostIsTakenAndTheBroadcastHostShowsTheEncoder) {
    SocketsMessage host(StreamingHelper::kMsgMediaHost, 1, 0);
    host.GetStream().WriteString(SString("media.example:8554"));
    Receive(host);
    EXPECT_STREQ(settings.mediaHost.GetStr(), "media.example:8554");
    // Searches all the kinds recorded so far, since the event need not be the last one in the
    // output.
    EXPECT_NE(std::find(bed.output.kinds.begin(), bed.output.kinds.end(),
                        StreamingHelper::kMediaHostEvent),
              bed.output.kinds.end());
    EXPECT_EQ(link.encoderShown, 0);

    SocketsMessage broadcast(StreamingHelper::kMsgBroadcastHost, 1, 0);
    broadcast.GetStream().WriteString(SString("cast.example"));
    Receive(broadcast);
    EXPECT_STREQ(settings.mediaHost.GetStr(), "cast.example");
    EXPECT_EQ(link.encoderShown, 1);
}

// A game's stream is asked for by its id; the room's streams only in a room with media, by the
// room's id.
TEST_F(LobbyStreaming, StreamsAreAskedForByGameAndInAMediaRoomByRoom) {
    // The two requests carry their id in different places: a game's id is written into the
    // payload, while a room's travels in aux2 and needs no reading.
    helper().SendStreamRequest(77);
    const SocketsMessage* game = manager.Last(StreamingHelper::kMsgStreamRequest);
    ASSERT_NE(game, nullptr);
    SocketsMessage copy = *game;
    EXPECT_EQ(copy.GetReadStream().ReadInt(), 77);
    manager.GetCurrentRoom().roomId = 10;
    manager.GetCurrentRoom().flags = 0;
    helper().RequestRoomStreams();
    // The room is known but has no media flag, so nothing may be sent. This check has to come
    // before the flag is set, as a request once sent would stay in the record.
    EXPECT_EQ(manager.Last(StreamingHelper::kMsgRoomStreamsRequest), nullptr);
    manager.GetCurrentRoom().flags = StreamingHelper::kRoomMediaFlag;
    helper().RequestRoomStreams();
    const SocketsMessage* room = manager.Last(StreamingHelper::kMsgRoomStreamsRequest);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->aux2, 10);
}

// Receives the same question three times: without a dialog, with a dialog that is cancelled and
// with one that is confirmed. Only the last sends an answer.
TEST_F(LobbyStreaming, TheRatingQuestionIsAnsweredOnlyOnOk) {
    SocketsMessage request(1000, 1, 0);
    request.subType = StreamingHelper::kSubRatingRequest;
    request.GetStream().WriteInt(4711);
    Receive(request);
    EXPECT_EQ(manager.Last(1000, StreamingHelper::kSubRating), nullptr);
    EXPECT_FALSE(bed.BoxSays("Server message runtime error")) << "no dialog is no answer";

    int asked = 0;
    StreamingHelper::SetRatingDialog([&](std::int32_t& rating) {
        ++asked;
        // Checked on both calls: the 4 written in the cancelled round must not carry over, so the
        // dialog starts from the first rating again.
        EXPECT_EQ(rating, StreamingHelper::kFirstRating);
        rating = 4;
        // False on the first call and true on the second. The rating is changed both times, so the
        // result alone decides whether it is sent.
        return asked > 1;
    });
    Receive(request);
    EXPECT_EQ(manager.Last(1000, StreamingHelper::kSubRating), nullptr);
    Receive(request);
    const SocketsMessage* answer = manager.Last(1000, StreamingHelper::kSubRating);
    ASSERT_NE(answer, nullptr);
    SocketsMessage copy = *answer;
    DataBuffer& in = copy.GetReadStream();
    // The answer repeats the id from the question, followed by a 1 and the chosen rating.
    EXPECT_EQ(in.ReadInt(), 4711);
    EXPECT_EQ(in.ReadChar(), 1);
    EXPECT_EQ(in.ReadInt(), 4);
}

TEST_F(LobbyStreaming, ABroadcastsGameActionsReplayOnTheAttachedBoardButNotTheBroadcasters) {
    GameKernelWinLink kernelLink;
    GameDocument::GameKernel kernel(new RZGame, true, &kernelLink);
    // Counts the half moves of the game's main line, which is how the test sees whether an action
    // was replayed.
    const auto plies = [&] { return kernel.GetGame().body.mainLine.GetCount(); };
    // Gives a move in the text form in which a stream carries it, so the player has to read it
    // back before it can replay it.
    const auto moveText = [](const char* from, const char* to) {
        return GameAction::MakeMove(Move(chesstest::Square(from), chesstest::Square(to), 0),
                                    GameCursor::kModeOverwrite)
            .ToScriptText();
    };
    // Without a board nothing replays.
    player().SendGameActionToBoard(SString("GA"), moveText("e2", "e4"));
    EXPECT_EQ(plies(), 0);

    player().SetGameKernel(&kernel);
    player().SendGameActionToBoard(SString("GA"), moveText("e2", "e4"));
    // The same move goes out under an unknown type first and then under "GA". Had the first been
    // taken as well, the count could not be trusted to show it, so the final 2 stands for e2e4 and
    // the second e7e5.
    player().SendGameActionToBoard(SString("OTHER"), moveText("e7", "e5"));
    player().SendGameActionToBoard(SString("GA"), moveText("e7", "e5"));
    EXPECT_EQ(plies(), 2) << "two game actions, an unknown type ignored";
    EXPECT_EQ(kernel.GetMediaPlayer(), nullptr) << "the kernel's own player again";

    // The broadcaster's own board (his point carries game events) takes nothing from his
    // stream.
    RZPubPointData own = Point("", "OWN0G");
    // The flagged point stands first in the list, which makes it the own point, although the last
    // channel is the one selected.
    own.streamFlags |= ServerMediaPlayerWin::kGameEventsFlag;
    Receive(RoomStreams({own, Point("media.example", "BOB0Y")}));
    ASSERT_NE(player().GetOwnPoint().streamFlags & ServerMediaPlayerWin::kGameEventsFlag, 0);
    player().SendGameActionToBoard(SString("GA"), moveText("g1", "f3"));
    EXPECT_EQ(plies(), 2);
    // Unless his kernel replays the stream.
    EXPECT_FALSE(kernel.ReplayStateFlag()) << "clear from construction";
    kernel.SetReplayStateFlag(true);
    player().SendGameActionToBoard(SString("GA"), moveText("g1", "f3"));
    EXPECT_EQ(plies(), 3);
    // The player lives on in the manager after this test, so the local kernel is taken away from
    // it before it is destroyed.
    player().SetGameKernel(nullptr);
}

TEST_F(LobbyStreaming, AChannelIsChosenFromTheFirstToTheLastAndNoneBeyond) {
    Receive(RoomStreams({Point("media.example", "ANNA0A"), Point("media.example", "BOB0B"),
                         Point("media.example", "CARL0C")}));
    ASSERT_EQ(player().GetChannels().size(), 3u);
    // The order of the pairs matters, as each choice starts from the one before. Index 0 is taken,
    // then -1 leaves it at 0; index 2 is taken, then 3 leaves it at 2; finally 1 shows that valid
    // choices still work.
    for (const auto& [index, selected] :
         {std::pair{0, 0}, std::pair{-1, 0}, std::pair{2, 2}, std::pair{3, 2}, std::pair{1, 1}}) {
        player().SelectChannel(index);
        EXPECT_EQ(player().GetSelected(), selected) << index;
    }
}

// A session's board: the session kernel on a game of its own.
class SessionBoard : public GameSessionWinLink {
public:
    // The kernel gets the addresses of the two members above it, which therefore must stay
    // declared before it.
    explicit SessionBoard(GameSession& session)
        : kernel(new RZGame, true, &kernelLink, ticks, &session) {}
    void SetDisplayFlags(std::uint32_t) override {}
    std::uint32_t GetDisplayFlags() const override { return 0; }
    SessionGameKernel* GetKernel() const override {
        return const_cast<SessionGameKernel*>(&kernel);
    }

    GameKernelWinLink kernelLink;
    ManualClockTickSource ticks;
    SessionGameKernel kernel;
};

// Without a board of its own the player replays on the board of its game session, when the
// session is open; another session's id or none replays nothing.
TEST_F(LobbyStreaming, WithoutABoardTheGameSessionsBoardReplays) {
    manager.GetSessionAssistant()->Open(31, GameSession::Kind::kWatch);
    GameSession* session = manager.GetSessionAssistant()->Find(31);
    ASSERT_NE(session, nullptr);
    auto board = std::make_unique<SessionBoard>(*session);
    // Taken before the board is handed to the session. Moving the unique pointer does not move the
    // board, so the reference stays good until the session's window is cleared.
    SessionGameKernel& kernel = board->kernel;
    session->SetWinLink(std::move(board));
    const auto plies = [&] { return kernel.GetGame().body.mainLine.GetCount(); };
    const SString move =
        GameAction::MakeMove(Move(chesstest::Square("e2"), chesstest::Square("e4"), 0),
                             GameCursor::kModeOverwrite)
            .ToScriptText();
    // Neither no session (-1) nor one that is not open (32) may fall back on the board of session
    // 31.
    for (std::int32_t other : {-1, 32}) {
        player().SetGameSession(other);
        player().SendGameActionToBoard(SString("GA"), move);
        EXPECT_EQ(plies(), 0) << other;
    }
    player().SetGameSession(31);
    player().SendGameActionToBoard(SString("GA"), move);
    EXPECT_EQ(plies(), 1);
    // Destroys the board and its kernel, so neither the reference nor the counting lambda may be
    // used after this.
    session->SetWinLink(nullptr);
}

// A stream's control action reaches the attached board's kernel, which shows the notice it
// carries; the same text under another type does nothing.
TEST_F(LobbyStreaming, AStreamsControlActionShowsItsNoticeOnTheAttachedBoard) {
    GameKernelWinLink kernelLink;
    GameDocument::GameKernel kernel(new RZGame, true, &kernelLink);
    player().SetGameKernel(&kernel);
    // Control 2 (a notice) with the text "Hello viewers", in Base64.
    const SString notice("AgAAAA0AAABIZWxsbyB2aWV3ZXJz");
    // The wrong type goes first: once the notice had been shown, its box would stay in the record
    // and this check could no longer tell.
    player().SendGameActionToBoard(SString("OTHER"), notice);
    EXPECT_FALSE(bed.BoxSays("Hello viewers"));
    player().SendGameActionToBoard(SString(MediaPlayerWin::kControlType), notice);
    EXPECT_TRUE(bed.BoxSays("Hello viewers"));
    // As above, the player must let go of the local kernel before it is destroyed.
    player().SetGameKernel(nullptr);
}

// The game session is set but no channel plays. The stop command still sends the rating request
// with the session's id, 31, and leaves out the notice meant for viewers.
TEST_F(LobbyStreaming, StoppingAGameBroadcastAsksForItsRating) {
    player().SetGameSession(31);
    player().ProcessCommand(ServerMediaPlayerWin::kCmdStop);
    const SocketsMessage* request = manager.Last(1000, ServerMediaPlayerWin::kSubRatingRequest);
    ASSERT_NE(request, nullptr);
    SocketsMessage copy = *request;
    EXPECT_EQ(copy.GetReadStream().ReadInt(), 31);
    // Without watching there is no stop notice.
    EXPECT_EQ(manager.Last(ServerMediaPlayerWin::kMsgStopWatching), nullptr);
}

// Both choices are answered: 25 is over the dialog's limit of 10 and gives 1, 5 gives 0. A refusal
// is sent too, unlike a cancelled rating.
TEST_F(LobbyStreaming, ALiveStreamPaymentIsAnsweredWithTheUsersChoice) {
    LobbyDialogsScope dialogs;
    std::vector<std::pair<int, int>> asked;
    LobbyDialogs::Get().liveStreamPayment = [&](std::int32_t first, std::int32_t second) {
        asked.emplace_back(first, second);
        return first > 10;
    };
    for (const std::int32_t first : {25, 5}) {
        SocketsMessage request(1000, 1, 0);
        request.subType = 464;
        request.GetStream().WriteInt(first);
        request.GetStream().WriteInt(3);
        request.GetStream().WriteString(SString("CASTER0X"));
        Receive(request);
        // Finds the newest answer. If the second request had gone unanswered, the first answer
        // would turn up again and its 1 would fail against the expected 0.
        const SocketsMessage* answer = manager.Last(1000, 465);
        ASSERT_NE(answer, nullptr);
        SocketsMessage copy = *answer;
        DataBuffer& in = copy.GetReadStream();
        EXPECT_EQ(in.ReadChar(), first > 10 ? 1 : 0) << first;
        SString text;
        ASSERT_TRUE(in.ReadString(text, 100));
        EXPECT_STREQ(text.GetStr(), "CASTER0X");
        // The answer gives back the text and the first number as they came, after the choice.
        EXPECT_EQ(in.ReadInt(), first);
    }
    // The second number of each request reached the dialog, and each request asked exactly once.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{25, 3}, {5, 3}}));
}

TEST_F(LobbyStreaming, APublishingPointOfferIsEditedAndSentBack) {
    LobbyDialogsScope dialogs;
    SocketsMessage offer(1000, 1, 0);
    offer.subType = 461;
    Point("media.example", "CASTER0X").WritePayload(offer.GetStream());
    Receive(offer);
    EXPECT_EQ(manager.Last(1000, 461), nullptr) << "no dialog: no answer";

    // The dialog edits the point in place and confirms with true. The answer goes out under the
    // same sub type, 461, as the offer.
    LobbyDialogs::Get().pubPoint = [](RZPubPointData& point) {
        EXPECT_STREQ(point.pointName.GetStr(), "CASTER0X");
        point.valueA = 300;
        return true;
    };
    Receive(offer);
    const SocketsMessage* answer = manager.Last(1000, 461);
    ASSERT_NE(answer, nullptr);
    SocketsMessage copy = *answer;
    RZPubPointData edited;
    ASSERT_TRUE(edited.ReadPayload(copy.GetReadStream()));
    EXPECT_EQ(edited.valueA, 300);
    // A field the dialog left alone comes back as it was offered, so the answer carries the whole
    // point and not just the change.
    EXPECT_STREQ(edited.serverName.GetStr(), "media.example");
}

// The constructor's flag decides what copying means: an owning list makes new points, a borrowing
// one shares the pointers.
TEST(MediaServerUrlListTest, CopyingAnOwningListCopiesItsPoints) {
    auto first = std::make_unique<MediaServerUrlList>(true);
    for (const char* name : {"A", "B", "C"}) {
        auto* point = new MediaServerUrl;
        point->pointName = SString(name);
        first->Append(point);
    }
    auto copy = std::make_unique<MediaServerUrlList>(*first);
    ASSERT_EQ(copy->GetCount(), 3);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_NE((*copy)[i], (*first)[i]);
    // Destroys the copy with its points. Had it shared them, the original's third point would be
    // gone when it is read next.
    copy.reset();
    EXPECT_STREQ((*first)[2]->pointName.GetStr(), "C");

    // Borrows a point that the first list owns. Both borrowing lists are declared later and so are
    // destroyed before it, and they must not delete the point.
    MediaServerUrlList borrowed(false);
    borrowed.Append((*first)[0]);
    const MediaServerUrlList sharing(borrowed);
    EXPECT_EQ(sharing[0], (*first)[0]);
}

} // namespace
