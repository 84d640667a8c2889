// The receiver choices of the session chat and of the played game's chat: the session chat
// offers the observers, and the observers with the players only when the session allows it;
// the played game's chat talks to the opponent first, falls back to him when nobody remains,
// and marks its lines to the observers with or without him; without a played game, or before
// the opponent is known, it talks to nobody.
#include "app/chess/rzgame.h"
#include "app/online/models/playgamesession.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "app/playwindow/sessionwin/playserverchatwin.h"
#include "framework/window/inputevent.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace played_chat_test {

constexpr std::int32_t kGameId = 3601;
constexpr std::int32_t kOwnId = 41;
constexpr std::int32_t kOpponentId = 52;

class FixedObserversLink : public SessionChatWinLink {
public:
    FixedObserversLink(Window& window, GameSession& session) : window_(window), session_(session) {}
    Window* GetWindow() const override { return &window_; }
    void CopyAllObservers(std::vector<std::int32_t>& ids) const override { ids = {21, 22}; }
    void CopySelectedObservers(std::vector<std::int32_t>& ids) const override { ids = {21}; }
    GameSession* GetSession() const override { return &session_; }
    LobbyManager* GetLobbyManager() const override { return nullptr; }

private:
    Window& window_;
    GameSession& session_;
};

std::vector<std::int32_t> EntryKinds(ChatWin& chat) {
    std::vector<std::int32_t> kinds;
    ReceiversDropList& list = chat.GetChooser()->GetDropList();
    for (int index = 0; index < list.Count(); ++index)
        kinds.push_back(list.GetItem(index)->kind);
    return kinds;
}

class ReceiverChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(420, 300));
        start.sessionId = kGameId;
        start.firstPlayerId = kOwnId;
        start.secondPlayerId = kOpponentId;
        start.firstPlayerName = "Ferrand";
        start.secondPlayerName = "Knight";
        start.ownId = kOwnId;
    }
    void TearDown() override {
        chat.reset();
        session.reset();
        host.reset();
        ZWExit();
    }
    template <typename Pane> Pane& MakePane(std::unique_ptr<GameSession> owned) {
        session = std::move(owned);
        auto pane = std::make_unique<Pane>(std::make_unique<FixedObserversLink>(*host, *session),
                                           host.get());
        pane->CreateChildren();
        Pane& made = *pane;
        chat = std::move(pane);
        return made;
    }

    RZStartGameData start;
    std::unique_ptr<Window> host;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionChatWin> chat;
};

TEST_F(ReceiverChoiceTest, ARunningGameOffersAPlainUserOnlyTheObservers) {
    SessionChatWin& pane =
        MakePane<SessionChatWin>(std::make_unique<GameSession>(nullptr, &start, false));
    EXPECT_EQ(EntryKinds(pane), (std::vector<std::int32_t>{ReceiversItem::kObservers}));
    EXPECT_EQ(pane.GetMode(), ChatWin::kModeObservers);
}

TEST_F(ReceiverChoiceTest, AFinishedGameOffersTheObserversWithThePlayers) {
    start.flags = GameSession::kFinishedFlag;
    SessionChatWin& pane =
        MakePane<SessionChatWin>(std::make_unique<GameSession>(nullptr, &start, false));
    EXPECT_EQ(EntryKinds(pane), (std::vector<std::int32_t>{ReceiversItem::kObservers,
                                                           ReceiversItem::kObserversAndPlayers}));
    EXPECT_EQ(pane.GetMode(), ChatWin::kModeObserversAndPlayers);
    EXPECT_EQ(pane.GetChooser()->GetDropList().GetSelectedItem()->kind,
              ReceiversItem::kObserversAndPlayers);
}

TEST_F(ReceiverChoiceTest, ThePlayedGameTalksToTheOpponentFirst) {
    PlayServerChatWin& pane = MakePane<PlayServerChatWin>(std::make_unique<PlayGameSession>(start));
    EXPECT_EQ(EntryKinds(pane),
              (std::vector<std::int32_t>{ReceiversItem::kPerson, ReceiversItem::kObservers,
                                         ReceiversItem::kObserversAndPlayers}));
    const ReceiversItem* chosen = pane.GetChooser()->GetDropList().GetSelectedItem();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->text, SString("Knight"));
    EXPECT_EQ(pane.GetMode(), ChatWin::kModePlayers);
    EXPECT_EQ(pane.GetRecipients(), (std::vector<std::int32_t>{kOpponentId}));

    pane.SetRecipients({});
    pane.ResolveReceivers();
    EXPECT_EQ(pane.GetRecipients(), (std::vector<std::int32_t>{kOpponentId}))
        << "nobody left: the opponent";
    pane.SetRecipients({21});
    pane.ResolveReceivers();
    EXPECT_EQ(pane.GetRecipients(), (std::vector<std::int32_t>{21})) << "a chosen receiver stays";
}

// The window takes its session's next game: the chooser and the echo of a line name the
// opponent the new game's record names, whoever the window named before.
TEST_F(ReceiverChoiceTest, AReusedWindowNamesItsCurrentOpponent) {
    auto owned = std::make_unique<PlayGameSession>(start);
    PlayGameSession& play = *owned;
    PlayServerChatWin& pane = MakePane<PlayServerChatWin>(std::move(owned));
    play.SetFinished(true);
    RZStartGameData next = start;
    next.sessionId = kGameId + 1;
    next.secondPlayerId = kOpponentId + 1;
    next.secondPlayerName = "Carol";
    play.StartNextGame(next);
    pane.NameOpponent();
    const ReceiversItem* chosen = pane.GetChooser()->GetDropList().GetSelectedItem();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->text, SString("Carol"));
    EXPECT_EQ(EntryKinds(pane), (std::vector<std::int32_t>{ReceiversItem::kObservers,
                                                           ReceiversItem::kObserversAndPlayers,
                                                           ReceiversItem::kPerson}))
        << "one person: the current opponent";
    EXPECT_EQ(pane.GetRecipients(), (std::vector<std::int32_t>{kOpponentId + 1}));
    EXPECT_EQ(pane.GetPlayerName(kOpponentId + 1), SString("Carol")) << "the echo's name";
}

TEST_F(ReceiverChoiceTest, PlayedLinesToTheObserversSayWhetherTheOpponentReadsThem) {
    PlayServerChatWin& pane = MakePane<PlayServerChatWin>(std::make_unique<PlayGameSession>(start));
    struct Case {
        bool withOpponent;
        std::uint32_t kind;
        std::int32_t receivers;
    };
    for (const Case& c : {Case{false, PlayServerChatWin::kToOpponent, 2},
                          Case{true, PlayServerChatWin::kToObservers, 3}}) {
        ClientChatData line(SString("good luck"), 0, 0);
        line.flags |= 0x8000 | 0x10000;
        pane.PrepareObserverLine(line, c.withOpponent);
        EXPECT_EQ(line.flags & PlayServerChatWin::kReceiverBits, c.kind) << c.withOpponent;
        EXPECT_NE(line.flags & SessionChatWin::kSessionLine, 0u) << c.withOpponent;
        EXPECT_EQ(line.contextId, kGameId) << c.withOpponent;
        EXPECT_EQ(line.recipientCount, c.receivers) << c.withOpponent;
        EXPECT_EQ(line.recipients.Contains(kOpponentId), c.withOpponent) << c.withOpponent;
    }
}

// The keys that reach the played game's chat pane itself: a blank is taken there, "%" closes
// the emoticon bar, other keys go on.
TEST_F(ReceiverChoiceTest, ThePaneTakesTheBlankAndClosesItsEmoticonBarOnPercent) {
    PlayServerChatWin& pane = MakePane<PlayServerChatWin>(std::make_unique<PlayGameSession>(start));
    EXPECT_TRUE(pane.KeyInput(KeyEvent(' ', KeyCode(KEY_SPACE, 0, 0, 0), 0)));
    pane.ToggleEmoticonBar();
    ASSERT_NE(pane.GetEmoticonBar(), nullptr);
    EXPECT_TRUE(pane.KeyInput(KeyEvent('%', KeyCode(0, 0, 0, 0), 0)));
    EXPECT_EQ(pane.GetEmoticonBar(), nullptr);
    EXPECT_TRUE(pane.KeyInput(KeyEvent('%', KeyCode(0, 0, 0, 0), 0))) << "no bar: nothing to close";
    EXPECT_FALSE(pane.KeyInput(KeyEvent('a', KeyCode(0, 0, 0, 0), 0)));
}

// A played game's chat over a session that is no played game (a watched one) has no opponent:
// it offers the observers, chooses them, and naming the opponent changes nothing.
TEST_F(ReceiverChoiceTest, WithoutAPlayedGameThePaneOffersTheObserversAndNamesNobody) {
    PlayServerChatWin& pane =
        MakePane<PlayServerChatWin>(std::make_unique<GameSession>(nullptr, &start, false));
    const std::vector<std::int32_t> offered{ReceiversItem::kObservers,
                                            ReceiversItem::kObserversAndPlayers};
    EXPECT_EQ(EntryKinds(pane), offered);
    EXPECT_EQ(pane.GetChooser()->GetDropList().GetSelectedItem()->kind, ReceiversItem::kObservers);
    EXPECT_TRUE(pane.GetRecipients().empty());
    pane.NameOpponent();
    EXPECT_EQ(EntryKinds(pane), offered);
    EXPECT_TRUE(pane.GetRecipients().empty());
    pane.ResolveReceivers();
    EXPECT_TRUE(pane.GetRecipients().empty()) << "no opponent to fall back to";
}

// A played game whose record names no opponent yet (id 0) talks to nobody: no receiver is
// chosen or fallen back to, the echo names nobody, and a line to the observers with the players
// goes to the observers alone. The opponent's name goes to his id only.
TEST_F(ReceiverChoiceTest, AGameWithoutAKnownOpponentTalksToNobody) {
    start.secondPlayerId = 0;
    PlayServerChatWin& pane = MakePane<PlayServerChatWin>(std::make_unique<PlayGameSession>(start));
    EXPECT_TRUE(pane.GetRecipients().empty());
    pane.ResolveReceivers();
    EXPECT_TRUE(pane.GetRecipients().empty()) << "no opponent to fall back to";
    pane.NameOpponent();
    EXPECT_TRUE(pane.GetRecipients().empty());
    EXPECT_EQ(pane.GetPlayerName(0), SString()) << "the name of nobody";
    ClientChatData line(SString("hello"), 0, 0);
    pane.PrepareObserverLine(line, true);
    EXPECT_EQ(line.recipientCount, 2);
    EXPECT_FALSE(line.recipients.Contains(0));
}

TEST_F(ReceiverChoiceTest, TheOpponentsNameGoesToHisIdOnly) {
    PlayServerChatWin& pane = MakePane<PlayServerChatWin>(std::make_unique<PlayGameSession>(start));
    EXPECT_EQ(pane.GetPlayerName(kOpponentId), SString("Knight"));
    EXPECT_EQ(pane.GetPlayerName(21), SString()) << "an observer, no lobby to name him";
    EXPECT_EQ(pane.GetPlayerName(kOwnId), SString());
}

} // namespace played_chat_test
