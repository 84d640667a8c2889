// The tournament assistant a director hosts his event with, on a lobby manager that keeps what
// it sends: the routed messages it takes, who may choose a tournament file, the private notices
// of entries and registrations, the room-change question, New Tournament from the wizard to the
// player collection, the window a reopened file opens by its kind, the boards of a round and the
// invitations announced, the start of a Swiss tournament after its registration, and the simul
// resumed from its file and the server's game starts of its boards.
#include "app/chess/gamesnapshot.h"
#include "app/core/data/databuffer.h"
#include "app/online/events/hostingassistant.h"
#include "app/online/events/servertournament.h"
#include "app/online/events/simul.h"
#include "app/online/events/simulgamemanager.h"
#include "app/online/lobby/eventdirector.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/lobbysessionassistant.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/gamerecord.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/playgamesession.h"
#include "app/online/playerstatusrecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using HostedWindow = HostingAssistant::EventWindow;

// The local player's id; the fixture sets it by hand because no server assigns one here. The other
// two are players a test puts into the room.
constexpr std::int32_t kOwnId = 500;
constexpr std::int32_t kAnnaId = 7002;
constexpr std::int32_t kBorisId = 7003;

class SendingLobby : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    // Replaces the way to the server: the message is copied to the record and reported as sent, so
    // the tests need no connection and can look at the messages in the order they went out.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    // Both numbers must match, so the default counts messages whose sub-type is 0 and not those of
    // any sub-type: Count(1000) leaves out an announcement sent as 1000 with sub-type 23.
    int Count(std::uint16_t type, std::uint16_t subType = 0) const {
        int count = 0;
        for (const auto& message : sent)
            count += message.type == type && message.subType == subType ? 1 : 0;
        return count;
    }
    std::vector<SocketsMessage> sent;
};

// A window of the event that notes what it was told: that it was ended, the players that
// joined, left or took an entry; its entries are two slots, the second taken.
struct NotedWindow : HostedEventWindow {
    // Ending and forgetting are noted apart, so that a test can require both when the assistant
    // lets go of a window.
    void EndWindow() override { ended = true; }
    void ForgetAssistant() override { forgotten = true; }
    void TakeJoinRequest(const SString& name) override { joined.push_back(name.GetStr()); }
    void TakeLeaveRequest(const SString& name) override { left.push_back(name.GetStr()); }
    std::vector<EventDirector::Entry> GetEntries() const override {
        // The bool is the entry's free flag: slot "1" can be given to a player, slot "2" cannot.
        return {{SString("1"), true}, {SString("2"), false}};
    }
    void AssignEntry(const SString& name, int entry) override {
        // Written as name@index with the index counted from 0, so the slot labelled "1" shows up
        // as "@0".
        assigned.push_back(std::string(name.GetStr()) + "@" + std::to_string(entry));
    }
    bool ended = false;
    bool forgotten = false;
    std::vector<std::string> joined;
    std::vector<std::string> left;
    std::vector<std::string> assigned;
};

// What the director was asked and which windows opened, with the answers the test gives.
struct DirectorAnswers {
    // Counts the calls, so that a test can also prove that the chooser was not shown at all.
    int chooserShown = 0;
    bool chosenNew = false;
    SString chosenPath;
    int questions = 0;
    bool yes = false;
    // The defaults let an event go through: the wizard and the settings are confirmed and the kind
    // is Swiss. A test changes just the answer it is about.
    bool finishWizard = true;
    std::int32_t wizardKind = KindSwiss;
    bool confirmSettings = true;
    // The kinds of window in the order they were opened. Tests clear this list to look at the next
    // step alone, while the window objects below stay alive.
    std::vector<HostedWindow> windows;
    std::vector<std::unique_ptr<NotedWindow>> opened;
};

// Builds hooks that answer at once instead of showing dialogs. They hold a reference to the
// answers, so a test can change an answer after the assistant was made, and the answers must
// outlive the assistant.
HostingAssistant::Dialogs AnsweringDialogs(DirectorAnswers& answers) {
    HostingAssistant::Dialogs dialogs;
    dialogs.chooseFile = [&answers](bool newTournament, const DirEntry&) {
        ++answers.chooserShown;
        answers.chosenNew = newTournament;
        return answers.chosenPath;
    };
    dialogs.runWizard = [&answers](ServerTournament& tournament) {
        // Kind and title are written before the answer is returned, so a cancelled wizard has
        // already changed the tournament it was given.
        tournament.kind = answers.wizardKind;
        tournament.title = "Spring Open";
        return answers.finishWizard;
    };
    dialogs.runSettings = [&answers](ServerTournament&) { return answers.confirmSettings; };
    dialogs.askYesNo = [&answers](const SString&) {
        ++answers.questions;
        return answers.yes;
    };
    dialogs.openWindow = [&answers](HostingAssistant&, HostedWindow window) {
        answers.windows.push_back(window);
        answers.opened.push_back(std::make_unique<NotedWindow>());
        // The assistant gets a plain pointer and the answers keep ownership. The window therefore
        // outlives its closing, and a test can still ask it whether it was ended.
        return answers.opened.back().get();
    };
    return dialogs;
}

// The lobby window's side of the event boards: the boards it was asked to open.
struct BoardsLink : LobbyManagerWinLink {
    // Accepts the boards without opening a frame; the kept copy lets a test check the event, its
    // name and the list of opponents.
    bool OpenEventBoards(const EventBoardList& event) override {
        opened.push_back(event);
        return true;
    }
    std::vector<EventBoardList> opened;
};

class HostingAssistantTest : public ::testing::Test {
protected:
    // The maker is registered before the lobby is built, so that it is in place whenever the lobby
    // makes its assistant. The lobby then gets a HostingAssistant with the answering dialogs
    // instead of real ones.
    HostingAssistantTest() {
        TournamentAssistant::SetMaker([this](LobbyManager& lobby) {
            return std::make_unique<HostingAssistant>(lobby, AnsweringDialogs(answers));
        });
        manager = std::make_unique<SendingLobby>(LogonIdentity("Director"), &boards);
        // Routes the lobby's output lines to the test bed, where the tests look them up with Has
        // and Count.
        bed.output.Hear(*manager);
        manager->GetLocalPlayer()->userId = kOwnId;
        // Rank 5 gets past the chooser's check even with another host in the room, so the other
        // tests do not depend on it.
        manager->GetLocalPlayer()->SetMemberRank(5);
        // The file lies in the test bed's folder. Opening with true creates it and opening with
        // false reads it, so a test can do both in turn on the same path.
        answers.chosenPath = (bed.folder / "spring.online-tourn").string().c_str();
    }
    // The maker is shared by the whole process and its lambda holds this fixture, so it has to be
    // removed before the fixture's members go.
    ~HostingAssistantTest() override { TournamentAssistant::SetMaker(nullptr); }

    HostingAssistant& Assistant() {
        // The cast holds because the maker above builds no other type. The assistant belongs to
        // the lobby, so the reference lasts no longer than the manager.
        return *static_cast<HostingAssistant*>(manager->GetTournamentAssistant());
    }
    // Puts a player into the lobby's room list, not into an event. Notices and invitations look
    // here, while the field of a tournament or simul is filled separately through GetPlayers().
    void AddPlayer(std::int32_t id, const char* name, std::uint32_t state = 2) {
        auto player = std::make_unique<PlayerItem>(id, SString(name));
        player->state = state;
        manager->GetPlayerList()->Append(std::move(player));
    }
    // The texts of the chat lines sent to the user.
    std::vector<std::string> LinesTo(std::int32_t userId) const {
        std::vector<std::string> texts;
        for (const auto& message : manager->sent)
            if (message.type == RZChatStreamData::kMessageType && message.value == userId) {
                // Reading happens on a copy, so the recorded message stays as it was sent and a
                // later call can read it from the start again.
                SocketsMessage copy;
                copy.CopyFrom(message);
                RZChatStreamData line(copy.GetReadStream(), copy.userId, copy.value);
                texts.push_back(line.text.GetStr());
            }
        return texts;
    }
    // The one-byte entry notices (routed sub-type 30) sent to the user.
    std::vector<int> NoticesTo(std::int32_t userId) const {
        // The codes come back in sending order: an entry followed by a withdrawal gives 1, 0.
        std::vector<int> codes;
        for (const auto& message : manager->sent)
            if (message.type == 1000 && message.subType == 30 && message.value == userId) {
                SocketsMessage copy;
                copy.CopyFrom(message);
                codes.push_back(copy.GetReadStream().ReadByte());
            }
        return codes;
    }

    // Declared in order of need: the manager comes last and so is destroyed first, while the
    // window link, the answers and the test bed it refers to still exist.
    LobbyTestBed bed;
    DirectorAnswers answers;
    BoardsLink boards;
    std::unique_ptr<SendingLobby> manager;
};

// A routed message from Anna to the director with no payload yet. Tests append to its stream what
// the sub-type carries, or leave it short on purpose.
SocketsMessage Routed(std::uint16_t subType) {
    SocketsMessage message(1000, kAnnaId, kOwnId);
    message.subType = subType;
    return message;
}

TEST_F(HostingAssistantTest, AFinishedGameIsTakenEvenWithoutATournamentAndGameStartsAreNot) {
    EXPECT_TRUE(Assistant().HasNoEvent());
    // Sub-type 25 is claimed although there is no event and the payload is empty, so it does not
    // fall through to the lobby. The starts 10 and 11 are declined here because no simul exists.
    EXPECT_TRUE(Assistant().OfferMessage(Routed(25)));
    EXPECT_FALSE(Assistant().OfferMessage(Routed(10)));
    EXPECT_FALSE(Assistant().OfferMessage(Routed(11)));
    EXPECT_FALSE(Assistant().OfferMessage(Routed(44)));
    Assistant().CreateTournament();
    EXPECT_TRUE(Assistant().OfferMessage(Routed(25)));
    ASSERT_NE(manager->GetCurrentTournament(), nullptr);
    // The organiser is taken from the name the lobby logged on with, which the fixture sets.
    EXPECT_EQ(manager->GetCurrentTournament()->organiser, SString("Director"));
}

// A game store that counts what reaches it.
struct CountingStore : TournamentGameStore {
    // Sets the flag and returns it in one step, so opening succeeds and IsOpen is true from then
    // on.
    bool Open(const SString&) override { return opened = true; }
    bool IsOpen() const override { return opened; }
    // Keeps the last game whole, so a test can compare its bytes and its title and not just the
    // count.
    bool Append(const FinishedTournamentGame& game) override {
        last = game;
        return ++appended > 0;
    }
    void CloseFiles() override {}
    void Release() override {}
    SString GetMainFileName() const override { return "store"; }
    bool opened = false;
    int appended = 0;
    FinishedTournamentGame last;
};

TEST_F(HostingAssistantTest, AWholeFinishedGameIsTakenAndStoredWithTheGameBehindTheNumbers) {
    Assistant().CreateTournament();
    ServerTournament& tournament = *manager->GetCurrentTournament();
    CountingStore store;
    // The tournament stores a plain pointer to a local object, so the test takes it back at its
    // end; the tournament lives on in the manager after the store is gone.
    tournament.SetGameStore(&store);
    GameWithCursor game;
    GameRecord record(&game, 7);
    SocketsMessage whole = Routed(25);
    // The payload is the record's numbers followed by the game. The game is also written alone
    // into gameBytes, which gives the exact bytes the store should receive: those behind the
    // numbers and none of the numbers themselves.
    record.WritePayload(whole.GetStream());
    DataBuffer gameBytes;
    game.Write(gameBytes);
    EXPECT_TRUE(Assistant().OfferMessage(whole));
    EXPECT_EQ(store.appended, 1);
    EXPECT_EQ(store.last.bytes,
              std::vector<std::uint8_t>(gameBytes.GetData(),
                                        gameBytes.GetData() + gameBytes.GetDataLength()));
    EXPECT_EQ(store.last.title, tournament.title);
    tournament.SetGameStore(nullptr);
}

TEST_F(HostingAssistantTest, AFinishedGameCutShortIsTakenAndDroppedWhole) {
    Assistant().CreateTournament();
    CountingStore store;
    manager->GetCurrentTournament()->SetGameStore(&store);
    SocketsMessage cut = Routed(25);
    cut.GetStream().WriteInt(1); // two of the three numbers, no game
    cut.GetStream().WriteInt(1);
    // Taken and stored are two different things: the message counts as handled, so nobody else
    // gets it, yet no half-read game reaches the store.
    EXPECT_TRUE(Assistant().OfferMessage(cut));
    EXPECT_EQ(store.appended, 0);
    manager->GetCurrentTournament()->SetGameStore(nullptr);
}

// One room situation: whether another player carries the host's state, the director's own rank,
// and whether the file chooser should come up.
struct ChooserCase {
    const char* name;
    bool otherHost;
    std::int16_t ownRank;
    bool chooserShown;
};

class TournamentFileChooser : public HostingAssistantTest,
                              public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(TournamentFileChooser, AnotherHostKeepsOutTheLowerRanks) {
    const ChooserCase& c = GetParam();
    // 0x8002 is the ordinary state 2 with the bit 0x8000 added, which marks Anna as a host.
    // Without it she is just another player in the room.
    AddPlayer(kAnnaId, "Anna", c.otherHost ? 0x8002 : 2);
    manager->GetLocalPlayer()->SetMemberRank(c.ownRank);
    answers.chosenPath = SString();
    // The call fails in every case, so the chooser's count is what tells a rank that was turned
    // away from one that was let through.
    EXPECT_FALSE(manager->OpenTournament(true));
    EXPECT_EQ(answers.chooserShown, c.chooserShown ? 1 : 0);
    EXPECT_TRUE(Assistant().HasNoEvent());
}

// Ranks 4 and 5 are the two sides of the limit with a host present. Rank 3 without a host shows
// that the limit applies only when there is one.
INSTANTIATE_TEST_SUITE_P(Ranks, TournamentFileChooser,
                         ::testing::Values(ChooserCase{"HostInRoomRank4", true, 4, false},
                                           ChooserCase{"HostInRoomRank1", true, 1, false},
                                           ChooserCase{"HostInRoomRank5", true, 5, true},
                                           ChooserCase{"NoHostRank3", false, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostingAssistantTest, EntryNoticesReachOnlyPlayersInTheRoom) {
    AddPlayer(kAnnaId, "Anna");
    Assistant().CreateTournament();
    Assistant().NotifyEntry("Nobody", true);
    // An unknown name has no id to send to; the assistant then also writes no line in the
    // director's own output, so he is not led to believe that the player was told.
    EXPECT_TRUE(manager->sent.empty());
    EXPECT_FALSE(bed.output.Has("Nobody"));

    Assistant().NotifyEntry("Anna", true);
    // The name is found whatever its case, but the text repeats the spelling of the caller: "You
    // are out, anna".
    Assistant().NotifyEntry("anna", false);
    EXPECT_EQ(LinesTo(kAnnaId),
              (std::vector<std::string>{"You are in, Anna", "You are out, anna"}));
    // Besides the chat line, a routed notice carries one byte: 1 for an entry, 0 for its end.
    EXPECT_EQ(NoticesTo(kAnnaId), (std::vector<int>{1, 0}));
    EXPECT_TRUE(bed.output.Has("You are in, Anna"));
}

TEST_F(HostingAssistantTest, BoardsAreAnnouncedToBothPlayersAndTheGongOnlyWithPlayers) {
    AddPlayer(kAnnaId, "Anna");
    AddPlayer(kBorisId, "Boris");
    Assistant().CreateTournament();
    // The tournament's field is still empty although two players are in the room, so there is
    // nobody to ring for.
    Assistant().RingGong();
    EXPECT_TRUE(manager->sent.empty());

    Assistant().AnnounceBoard(3, "Anna", "Boris", 10);
    // A wait of 0 drops the words "in 10 seconds" and leaves the plain pairing. Colours follow the
    // arguments: the first name is White and stands first.
    Assistant().AnnounceBoard(4, "Boris", "Anna", 0);
    const std::vector<std::string> expected{"Board 3: Anna - Boris in 10 seconds",
                                            "Board 4: Boris - Anna"};
    EXPECT_EQ(LinesTo(kAnnaId), expected);
    EXPECT_EQ(LinesTo(kBorisId), expected);

    // The first name is the one who is told, the second the one who left. The director sees the
    // same line in his output.
    Assistant().ReportOpponentGone("Anna", "Boris");
    EXPECT_EQ(LinesTo(kAnnaId).back(), "Opponent gone: Boris");
    EXPECT_TRUE(bed.output.Has("Opponent gone: Boris"));
}

TEST_F(HostingAssistantTest, TheRoomChangeIsAskedOnlyWhileHosting) {
    // Without an event the change is allowed without a question, which the count of 0 confirms.
    EXPECT_TRUE(manager->GetTournamentAssistant()->ConfirmRoomChange());
    EXPECT_EQ(answers.questions, 0);

    Assistant().CreateTournament();
    // Creating a tournament is not yet hosting in this test; the open player collection is what
    // IsHostingTournament is checked on.
    Assistant().OpenPlayerCollectDialog();
    ASSERT_TRUE(Assistant().IsHostingTournament());
    answers.yes = false;
    EXPECT_FALSE(manager->GetTournamentAssistant()->ConfirmRoomChange());
    answers.yes = true;
    EXPECT_TRUE(manager->GetTournamentAssistant()->ConfirmRoomChange());
    // Both calls asked: the first answer, no, is not remembered for the second.
    EXPECT_EQ(answers.questions, 2);

    // Entering the other room ends the collection.
    manager->GetTournamentAssistant()->OnRoomChanged();
    EXPECT_FALSE(Assistant().IsHostingTournament());
    ASSERT_EQ(answers.opened.size(), 1u);
    // The window must be told twice: to end, and to drop its pointer to the assistant, so that it
    // does not call back later.
    EXPECT_TRUE(answers.opened[0]->ended);
    EXPECT_TRUE(answers.opened[0]->forgotten);
}

TEST_F(HostingAssistantTest, NewTournamentStoresTheFileSetsTheRoomTextAndCollectsPlayers) {
    std::filesystem::path path(answers.chosenPath.GetStr());
    // Runs the whole path: the chooser gives the file name, the wizard sets kind and title, then
    // the file, the room text, the announcement and the collection window follow.
    EXPECT_TRUE(manager->OpenTournament(true));
    EXPECT_TRUE(answers.chosenNew);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(manager->Count(115), 1);      // the invitation page as the room text
    EXPECT_EQ(manager->Count(1000, 23), 1); // the announcement
    ASSERT_FALSE(answers.windows.empty());
    EXPECT_EQ(answers.windows.front(), HostedWindow::PlayerCollect);
    EXPECT_TRUE(Assistant().IsRegistrationOpen());
    EXPECT_TRUE(manager->GetTournamentAssistant()->HasAnyEvent());

    // Open Tournament on the same file finds it not started: the collection again.
    answers.windows.clear();
    EXPECT_TRUE(manager->OpenTournament(false));
    ASSERT_NE(manager->GetCurrentTournament(), nullptr);
    // The title came from the wizard's answer, so finding it after the second opening shows that
    // the tournament's data was kept.
    EXPECT_EQ(manager->GetCurrentTournament()->title, SString("Spring Open"));
    EXPECT_EQ(answers.windows.front(), HostedWindow::PlayerCollect);
}

TEST_F(HostingAssistantTest, ACancelledWizardLeavesNoTournament) {
    answers.finishWizard = false;
    // True although no tournament is left: the result does not say that there is an event. A
    // caller has to look at GetCurrentTournament, which is null here.
    EXPECT_TRUE(manager->OpenTournament(true));
    EXPECT_EQ(manager->GetCurrentTournament(), nullptr);
    EXPECT_TRUE(answers.windows.empty());
    EXPECT_EQ(manager->Count(115), 0);
}

TEST_F(HostingAssistantTest, FinishingASwissRegistrationStartsItOrClosesItWhenCancelled) {
    // The ids are made from the first letters, Anna 7002 + 65 = 7067 up to Dirk 7002 + 68 = 7070,
    // so names in this list need different initials.
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        AddPlayer(kAnnaId + static_cast<std::int32_t>(name[0]), name);
    ASSERT_TRUE(manager->OpenTournament(true));
    ServerTournament* tournament = manager->GetCurrentTournament();
    ASSERT_NE(tournament, nullptr);
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        tournament->GetPlayers().FindOrAdd(name, 1800, 0);

    answers.confirmSettings = false;
    Assistant().FinishRegistration();
    // Cancelling the settings closes the tournament, so the pointer taken above is dead from here
    // on and has to be fetched again after the next opening.
    EXPECT_EQ(manager->GetCurrentTournament(), nullptr);

    ASSERT_TRUE(manager->OpenTournament(false));
    tournament = manager->GetCurrentTournament();
    ASSERT_NE(tournament, nullptr);
    // Added by name again after reopening; FindOrAdd keeps a player who is already in the field
    // from being entered twice.
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        tournament->GetPlayers().FindOrAdd(name, 1800, 0);
    answers.confirmSettings = true;
    Assistant().FinishRegistration();
    EXPECT_EQ(tournament->started, 1);
    // Rounds count from 0, so this is the first round.
    EXPECT_EQ(tournament->currentRound, 0);
    EXPECT_TRUE(Assistant().IsSwissRunning());
    EXPECT_TRUE(manager->GetTournamentAssistant()->IsTournamentActive());
}

TEST_F(HostingAssistantTest, TheDirectorAddsAndRemovesThroughTheCollectionWhileItIsOpen) {
    // The reference is kept while the event is opened: the same director object changes its
    // answers as the assistant's state changes.
    EventDirector& director = *Assistant().GetEventDirector();
    EXPECT_FALSE(director.CanAddPlayers()) << "no event yet";
    EXPECT_FALSE(director.CanRemovePlayers());
    ASSERT_TRUE(manager->OpenTournament(true));
    ASSERT_EQ(answers.windows.front(), HostedWindow::PlayerCollect);
    EXPECT_TRUE(director.CanAddPlayers());
    EXPECT_TRUE(director.CanRemovePlayers());
    EXPECT_FALSE(director.CanAssignPlayers()) << "no manual pairing open";
    EXPECT_TRUE(director.GetEntries().empty());

    director.AddPlayer("Anna");
    director.RemovePlayer("Anna");
    // Assigning belongs to the manual pairing. With the collection open the call has no effect, as
    // the empty assigned list shows below.
    director.AssignPlayer("Anna", 0);
    const NotedWindow& collection = *answers.opened.front();
    EXPECT_EQ(collection.joined, std::vector<std::string>{"Anna"});
    EXPECT_EQ(collection.left, std::vector<std::string>{"Anna"});
    EXPECT_TRUE(collection.assigned.empty());
}

TEST_F(HostingAssistantTest, APlayersJoinAndLeaveRequestsReachTheOpenCollectionOnce) {
    AddPlayer(kAnnaId, "Anna");
    ASSERT_TRUE(manager->OpenTournament(true));
    const NotedWindow& collection = *answers.opened.front();
    // The record stands in for a status change the server would report; applying it to the lobby
    // leads to the window through the state bits of the player.
    PlayerStatusRecord join(Simul::kJoinState);
    join.userId = kAnnaId;
    manager->ApplyPlayerStatus(join, false);
    // The same record again sets no bit anew.
    manager->ApplyPlayerStatus(join, false);
    EXPECT_EQ(collection.joined, std::vector<std::string>{"Anna"});
    PlayerStatusRecord leave(Simul::kLeaveState);
    leave.userId = kAnnaId;
    manager->ApplyPlayerStatus(leave, false);
    EXPECT_EQ(collection.left, std::vector<std::string>{"Anna"});
    // The director's own record is no request.
    PlayerStatusRecord own(Simul::kJoinState);
    // The director's id instead of Anna's is the whole difference from the first record, and the
    // count of joins stays at 1.
    own.userId = kOwnId;
    manager->ApplyPlayerStatus(own, false);
    EXPECT_EQ(collection.joined.size(), 1u);
}

TEST_F(HostingAssistantTest, ARunningSwissTakesLateEntriesAndWithdrawalsFromTheDirector) {
    AddPlayer(kAnnaId, "Anna");
    AddPlayer(kBorisId, "Boris");
    ASSERT_TRUE(manager->OpenTournament(true));
    ServerTournament* tournament = manager->GetCurrentTournament();
    ASSERT_NE(tournament, nullptr);
    // Boris is in the room but left out of the field, so that he can enter late. Clara, Dirk and
    // Emil are in the field without being in the room.
    for (const char* name : {"Anna", "Clara", "Dirk", "Emil"})
        tournament->GetPlayers().FindOrAdd(name, 1800, 0);
    Assistant().FinishRegistration();
    // The noted window never reports its own closing, so the test does it. From here the
    // director's additions go to the running tournament and not to the collection.
    Assistant().OnPlayerCollectDialogClosed();
    ASSERT_TRUE(Assistant().IsSwissRunning());

    EventDirector& director = *Assistant().GetEventDirector();
    ASSERT_TRUE(director.CanAddPlayers());
    ASSERT_TRUE(director.CanRemovePlayers());
    director.AddPlayer("Boris");
    // Find gives an index, and a negative one means that the name is not in the field.
    EXPECT_GE(tournament->GetPlayers().Find("Boris"), 0);
    EXPECT_EQ(NoticesTo(kBorisId), std::vector<int>{1});
    director.RemovePlayer("Anna");
    // The withdrawal is checked on the player's active state, not on her absence from the list.
    EXPECT_FALSE(tournament->GetPlayers().IsActive(tournament->GetPlayers().Find("Anna")));
    EXPECT_EQ(NoticesTo(kAnnaId), std::vector<int>{0});
}

TEST_F(HostingAssistantTest, TheManualPairingsSlotsAreTheEntriesAPlayerIsAssignedTo) {
    // The kind decides which window the wizard ends in; matches are paired by hand, so no player
    // collection opens.
    answers.wizardKind = KindMatches;
    ASSERT_TRUE(manager->OpenTournament(true));
    ASSERT_EQ(answers.windows.front(), HostedWindow::ManualPairing);
    EventDirector& director = *Assistant().GetEventDirector();
    EXPECT_TRUE(director.CanAssignPlayers());
    EXPECT_FALSE(director.CanAddPlayers());
    const std::vector<EventDirector::Entry> entries = director.GetEntries();
    // The two slots are those NotedWindow offers: the director passes on what the open window
    // reports.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].free);
    EXPECT_FALSE(entries[1].free);
    // The entry is an index into the list above, so 0 is the free slot "1".
    director.AssignPlayer("Boris", 0);
    EXPECT_EQ(answers.opened.front()->assigned, std::vector<std::string>{"Boris@0"});
}

TEST_F(HostingAssistantTest, AnOpenManualPairingOffersNoEntriesOnceItsTournamentIsGone) {
    answers.wizardKind = KindMatches;
    ASSERT_TRUE(manager->OpenTournament(true));
    ASSERT_EQ(answers.windows.front(), HostedWindow::ManualPairing);
    // Deletes the tournament and leaves the window standing. The window would still offer its two
    // slots, so the empty list shows that the director also checks for the tournament.
    Assistant().DeleteTournament();
    EventDirector& director = *Assistant().GetEventDirector();
    EXPECT_FALSE(director.CanAssignPlayers());
    EXPECT_TRUE(director.GetEntries().empty()) << "the pairing window is still open";
    director.AssignPlayer("Boris", 0);
    EXPECT_TRUE(answers.opened.front()->assigned.empty());
}

TEST_F(HostingAssistantTest, TheEventWindowOpensAgainOnlyForAStartedTournament) {
    EXPECT_FALSE(Assistant().OpenEventWindow()) << "no event";
    ASSERT_TRUE(manager->OpenTournament(true));
    answers.windows.clear();
    // The tournament exists but has not started, so it has no event window; the collection is not
    // opened a second time either.
    EXPECT_FALSE(Assistant().OpenEventWindow()) << "still collecting players";
    EXPECT_TRUE(answers.windows.empty());
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        manager->GetCurrentTournament()->GetPlayers().FindOrAdd(name, 1800, 0);
    Assistant().FinishRegistration();
    // Starting the tournament already opened windows; clearing the list shows that the next entry
    // comes from OpenEventWindow alone.
    answers.windows.clear();
    // The manager pane is shown again through the window hook, which brings it to the front.
    EXPECT_TRUE(Assistant().OpenEventWindow());
    EXPECT_EQ(answers.windows, std::vector<HostedWindow>{HostedWindow::Manager});
}

// The simul's answers.
struct SimulAnswers {
    // The answer of the simul's sheet. With false, NewSimul is cancelled.
    bool finish = true;
    bool privateSimul = false;
    std::vector<std::string> errors;
};

class HostingSimulTest : public HostingAssistantTest {
protected:
    HostingSimulTest() {
        // Asking for the assistant here makes sure that it exists before its dialogs are changed,
        // and the path keeps the simul's file inside the test bed's folder.
        Assistant().SetSimulFilePath((bed.folder / "Default.simul").string().c_str());
        // A reference to the assistant's own dialogs, so that the two hooks set below are added to
        // those the base fixture gave it.
        HostingAssistant::Dialogs& dialogs = SimulDialogs();
        dialogs.runSimulSheet = [this](Simul& simul) {
            simul.privateEvent = simulAnswers.privateSimul ? 1 : 0;
            simul.title = "Evening Simul";
            return simulAnswers.finish;
        };
        dialogs.showError = [this](const SString& text) {
            simulAnswers.errors.push_back(text.GetStr());
        };
    }
    HostingAssistant::Dialogs& SimulDialogs() { return Assistant().GetDialogs(); }
    SimulAnswers simulAnswers;
};

TEST_F(HostingSimulTest, NewSimulAnnouncesOnlyAPublicSimulAndAlwaysSetsTheRoomText) {
    struct Case {
        const char* name;
        bool privateSimul;
        int announcements;
    };
    for (const Case& c : {Case{"public", false, 1}, Case{"private", true, 0}}) {
        // Both cases run on the same assistant, so the messages of the first are dropped before
        // the second is counted. Its simul is still there and is replaced by the next NewSimul.
        manager->sent.clear();
        simulAnswers.privateSimul = c.privateSimul;
        ASSERT_TRUE(Assistant().NewSimul()) << c.name;
        ASSERT_TRUE(Assistant().HasSimul()) << c.name;
        EXPECT_TRUE(manager->GetTournamentAssistant()->IsSimulEvent()) << c.name;
        // Its player collection is open, and the director's status is the simul's.
        EXPECT_FALSE(manager->GetTournamentAssistant()->HasAnyEvent()) << c.name;
        // The mask covers the bits 0x10000 and 0x8000. The expected value asks for the first to be
        // set and the second to be clear.
        EXPECT_EQ(manager->ComputeOwnStatus() & 0x18000u, 0x10000u) << c.name;
        EXPECT_EQ(manager->Count(115), 1) << c.name;
        EXPECT_EQ(manager->Count(1000, 23), c.announcements) << c.name;
        EXPECT_EQ(answers.windows.back(), HostedWindow::PlayerCollect) << c.name;
    }
    simulAnswers.finish = false;
    // The loop left a simul behind, so this also shows that a cancelled new simul does not leave
    // the earlier one in place.
    EXPECT_FALSE(Assistant().NewSimul());
    EXPECT_FALSE(Assistant().HasSimul());
}

TEST_F(HostingSimulTest, TheRoomChangeIsAskedWhileASimulExists) {
    EXPECT_TRUE(Assistant().ConfirmRoomChange());
    EXPECT_EQ(answers.questions, 0);
    // Creating the simul is enough for the question; unlike the tournament's test above, no
    // collection has to be open.
    Assistant().CreateSimul();
    answers.yes = false;
    EXPECT_FALSE(Assistant().ConfirmRoomChange());
    EXPECT_EQ(answers.questions, 1);
}

TEST_F(HostingSimulTest, FinishingTheRegistrationOpensThePlayFrameOrSaysNoPlayers) {
    AddPlayer(kAnnaId, "Anna");
    ASSERT_TRUE(Assistant().NewSimul());
    // The master under his own name is in the field and is still not counted as an opponent, so
    // the registration has nobody to play.
    Assistant().GetSimul()->GetPlayers().FindOrAdd("Director", 2000, 0);
    Assistant().FinishRegistration(); // the master himself is no player
    EXPECT_TRUE(bed.BoxSays("No players"));
    EXPECT_TRUE(boards.opened.empty());
    Assistant().GetSimul()->GetPlayers().FindOrAdd("Anna", 1800, 0);
    // The failed first try left the simul as it was: adding one opponent and finishing again is
    // enough.
    Assistant().FinishRegistration();
    // The lobby opens the boards of the simul's players in its many-boards frame.
    ASSERT_EQ(boards.opened.size(), 1u);
    EXPECT_EQ(boards.opened[0].event, Assistant().GetSimul());
    EXPECT_EQ(boards.opened[0].name, SString("Evening Simul"));
    // The master is left out of the list, which is why the simul has one board with two names in
    // its field.
    EXPECT_EQ(boards.opened[0].players, std::vector<SString>{SString("Anna")});
    EXPECT_EQ(Assistant().GetSimul()->boards, 1);
    // Finishing the registration also saves the simul, which is what OpenSimul resumes from.
    EXPECT_TRUE(std::filesystem::exists(bed.folder / "Default.simul"));
}

// A window holder that keeps the games the simul hands it.
struct SimulBoards : SimulWindowLink {
    // Only the session number is kept; it tells which starts became boards and in what order.
    void AddGame(const RZStartGameData& start) override { starts.push_back(start.sessionId); }
    std::vector<std::int32_t> starts;
};

// The server's start of a game of the master against the opponent (routed sub-type 10 or 11),
// with the server's block behind the record.
SocketsMessage SimulStartMessage(std::int32_t masterId, std::int32_t session, std::uint32_t flags,
                                 std::int32_t opponent, std::uint16_t subType) {
    // The master is the first player and the opponent the second. The second name stays "Anna"
    // whatever id is passed, so it does not match the id when a test starts a game for Boris.
    RZStartGameData data;
    data.sessionId = session;
    data.flags = flags;
    data.firstPlayerName = "Director";
    data.secondPlayerName = "Anna";
    data.firstPlayerId = masterId;
    data.secondPlayerId = opponent;
    SocketsMessage message = Routed(subType);
    DataBuffer& payload = message.GetStream();
    data.WritePayload(payload);
    // Bytes that follow the record in the same payload; a reader of the start has to stop at the
    // record's end and not expect the payload to end there.
    payload.BeginBlock();
    payload.WriteShort(0);
    payload.WriteShort(0);
    payload.WriteInt(0);
    payload.EndBlock();
    return message;
}

TEST_F(HostingSimulTest, GameStartsOfTheSimulsBoardsAreTakenOthersGoToTheLobby) {
    AddPlayer(kAnnaId, "Anna");
    AddPlayer(kBorisId, "Boris");
    Assistant().CreateSimul();
    Simul& simul = *Assistant().GetSimul();
    simul.GetPlayers().FindOrAdd("Anna", 1800, 0);
    // Hides the fixture's member of the same name: this one collects the started games, the other
    // the frames the lobby was asked to open.
    SimulBoards boards;
    simul.SetWindowLink(&boards);
    const std::int32_t masterId = manager->GetOwnId();
    auto start = [masterId](std::int32_t session, std::uint32_t flags, std::int32_t opponent,
                            std::uint16_t subType) {
        return SimulStartMessage(masterId, session, flags, opponent, subType);
    };
    EXPECT_TRUE(Assistant().OfferMessage(start(71, RZSessionData::kSimul, kAnnaId, 10)));
    EXPECT_TRUE(Assistant().OfferMessage(start(72, RZSessionData::kSimul, kAnnaId, 11)));
    // Not a simul game, or a player outside the simul: the board is not made.
    EXPECT_FALSE(Assistant().OfferMessage(start(73, 0, kAnnaId, 10)));
    // Boris is in the room but not in the simul's field. The start is taken, so the lobby does not
    // open it as an ordinary game, but no board comes of it.
    EXPECT_TRUE(Assistant().OfferMessage(start(74, RZSessionData::kSimul, kBorisId, 10)));
    // A start cut short is dropped whole.
    SocketsMessage cut = Routed(10);
    // Just the session number, without flags, names or ids.
    cut.GetStream().WriteInt(75);
    EXPECT_FALSE(Assistant().OfferMessage(cut));
    // 73, 74 and 75 are missing: one was declined, one was taken without a board and one could not
    // be read.
    EXPECT_EQ(boards.starts, (std::vector<std::int32_t>{71, 72}));
    // The link is a local object and the simul outlives it, so the simul must let go of it first.
    simul.SetWindowLink(nullptr);
}

// A simul window that notes the boards it bound and the texts it was shown.
struct NotedBoards : SimulBoardsWindow {
    // Gives no kernel, so the holder has to manage a session whose board has none.
    SessionGameKernel* AssignBoard(PlayGameSession& session) override {
        bound.push_back(&session);
        return nullptr;
    }
    SessionGameKernel* FindKernelOfSession(const PlayGameSession&) const override {
        return nullptr;
    }
    void ShowText(const SString& text) override { texts.push_back(text.GetStr()); }
    std::vector<PlayGameSession*> bound;
    std::vector<std::string> texts;
};

TEST_F(HostingSimulTest, TheSessionHolderGivesEachGameABoardAndClosesItAgain) {
    NotedBoards window;
    // The holder refers to the window, which is declared before it and so is destroyed after it.
    SimulGameManager holder(window, manager.get());
    RZStartGameData start;
    start.sessionId = 81;
    start.firstPlayerName = "Director";
    start.secondPlayerName = "Anna";
    start.secondPlayerId = kAnnaId;
    PlayGameSession* session = holder.StartGame(start);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(window.bound, std::vector<PlayGameSession*>{session});
    // The session is registered with the lobby too, so messages for number 81 can find it there.
    // Removing it below has to clear both places.
    EXPECT_EQ(manager->FindSession(81), session);
    ASSERT_NE(session->GetWinLink(), nullptr);
    // The session's own link leads back to the window, so texts for one game appear in the simul's
    // window.
    session->GetWinLink()->ShowText(SString("Anna offers a draw"));
    EXPECT_EQ(window.texts, std::vector<std::string>{"Anna offers a draw"});
    // With every bit set, no display flag is missing.
    EXPECT_EQ(session->GetWinLink()->GetDisplayFlags(), 0xFFFFFFFFu);
    holder.RemoveSession(*session);
    EXPECT_TRUE(holder.GetSessions().empty());
    EXPECT_EQ(manager->FindSession(81), nullptr);
    // A session the lobby closes and deletes itself (the games aborted as the simul's window
    // closes) is no longer named by the holder, which the window's end then leaves alone.
    start.sessionId = 82;
    ASSERT_NE(holder.StartGame(start), nullptr);
    ASSERT_EQ(holder.GetSessions().size(), 1u);
    // Takes the session away from the lobby's side, without the holder's RemoveSession. The holder
    // has to notice, or it would keep a pointer to a session that others delete.
    manager->GetSessionAssistant()->DetachSession(manager->FindSession(82));
    EXPECT_TRUE(holder.GetSessions().empty());
    // Without a lobby to keep it no session is made.
    SimulGameManager alone(window, nullptr);
    EXPECT_EQ(alone.StartGame(start), nullptr);
}

// A kind of tournament, whether it is one of teams, and the full list of windows its reopening
// should produce; an empty list means that none may open.
struct ReopenCase {
    const char* name;
    std::int32_t kind;
    std::uint8_t teams;
    std::vector<HostedWindow> windows;
};

class ReopenedTournament : public HostingAssistantTest,
                           public ::testing::WithParamInterface<ReopenCase> {};

// A tournament file not yet started opens the window that collects its field: none for a team
// tournament paired outside, whose teams come from the outside program.
TEST_P(ReopenedTournament, OpensTheCollectionItsKindNeeds) {
    const ReopenCase& c = GetParam();
    Assistant().CreateTournament();
    ServerTournament& made = *Assistant().GetTournament();
    made.SetFilePath(answers.chosenPath);
    made.kind = c.kind;
    made.teams = c.teams;
    // Save returns the path it wrote to. If that differed, the reopening below would not be
    // reading this tournament, so the test stops here.
    ASSERT_STREQ(made.Save().GetStr(), answers.chosenPath.GetStr());
    // Ends the reference made above; the comparisons that follow use the case's values and the
    // tournament read back from the file.
    Assistant().DeleteTournament();
    EXPECT_TRUE(manager->OpenTournament(false));
    ASSERT_NE(Assistant().GetTournament(), nullptr);
    // The team flag must survive the file, because it helps to decide the window: the outside kind
    // collects players without it and opens nothing with it.
    EXPECT_EQ(Assistant().GetTournament()->teams, c.teams);
    EXPECT_EQ(answers.windows, c.windows);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReopenedTournament,
    ::testing::Values(ReopenCase{"Swiss", KindSwiss, 0, {HostedWindow::PlayerCollect}},
                      ReopenCase{"SwissOfTeams", KindSwiss, 1, {HostedWindow::PlayerCollect}},
                      ReopenCase{"Outside", KindOutside, 0, {HostedWindow::PlayerCollect}},
                      ReopenCase{"OutsideOfTeams", KindOutside, 1, {}},
                      ReopenCase{"Matches", KindMatches, 0, {HostedWindow::ManualPairing}},
                      ReopenCase{"Scheveningen", KindScheveningen, 1, {HostedWindow::TeamCollect}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostingAssistantTest, AClosedManagerPaneOpensAgainAsTheAssistantsOwn) {
    ASSERT_TRUE(manager->OpenTournament(true));
    for (const char* name : {"Anna", "Boris", "Clara", "Dirk"})
        manager->GetCurrentTournament()->GetPlayers().FindOrAdd(name, 1800, 0);
    Assistant().FinishRegistration();
    ASSERT_TRUE(Assistant().IsWindowOpen(HostedWindow::Manager));
    // Plays the part of the pane that tells the assistant it was closed. Without that call the
    // assistant would still count it as open.
    Assistant().OnWindowClosed(HostedWindow::Manager);
    ASSERT_FALSE(Assistant().IsWindowOpen(HostedWindow::Manager));
    answers.windows.clear();
    EXPECT_TRUE(Assistant().OpenEventWindow());
    EXPECT_EQ(answers.windows, std::vector<HostedWindow>{HostedWindow::Manager});
    EXPECT_TRUE(Assistant().IsWindowOpen(HostedWindow::Manager));
}

TEST_F(HostingAssistantTest, RegistrationNoticesReachOnlyPlayersInTheRoom) {
    AddPlayer(kAnnaId, "Anna");
    Assistant().CreateTournament();
    Assistant().NotifyRegistration("Nobody", true);
    EXPECT_TRUE(manager->sent.empty());
    EXPECT_FALSE(bed.output.Has("Nobody"));
    Assistant().NotifyRegistration("Anna", true);
    // False does not mean a refusal here: the player is told that he is watching instead of
    // playing.
    Assistant().NotifyRegistration("Anna", false);
    EXPECT_EQ(LinesTo(kAnnaId),
              (std::vector<std::string>{"You are registered, Anna", "You are kibitzing, Anna"}));
    EXPECT_TRUE(bed.output.Has("You are kibitzing, Anna"));
}

TEST_F(HostingAssistantTest, ARoundsBoardIsAnnouncedWithItsPlayersUnlessItHasNone) {
    AddPlayer(kAnnaId, "Anna");
    AddPlayer(kBorisId, "Boris");
    Assistant().CreateTournament();
    ServerTournament& tournament = *Assistant().GetTournament();
    tournament.kind = KindRoundRobin;
    tournament.roundCount = 1;
    for (const char* name : {"Anna", "Boris"})
        tournament.GetPlayers().FindOrAdd(name, 0, 0);
    // Start creates the rounds, so a pairing can be fetched only after it.
    tournament.Start();
    TournamentPairing* pairing = tournament.GetPairing(0, 0);
    ASSERT_NE(pairing, nullptr);
    // The seats are set by hand, so the expected line does not depend on how the round was drawn.
    // They are indexes into the field, and the names are looked up by index for the same reason.
    pairing->white = 1;
    pairing->black = 0;
    const std::string line = std::string("Board 1: ") + tournament.GetPlayerName(1).GetStr() +
                             " - " + tournament.GetPlayerName(0).GetStr() + " in 20 seconds";
    // Round and board count from 0 in the call, while the players read the board from 1: board 0
    // is announced as "Board 1".
    Assistant().AnnounceBoardOfPairing(0, 0, 20);
    EXPECT_EQ(LinesTo(kAnnaId), std::vector<std::string>{line});
    EXPECT_EQ(LinesTo(kBorisId), LinesTo(kAnnaId));
    // A board beyond the round, and a board of two empty seats, are not announced.
    manager->sent.clear();
    Assistant().AnnounceBoardOfPairing(0, 1, 20);
    Assistant().AnnounceBoardOfPairing(1, 0, 20);
    // An index equal to the player count is one past the last player and stands for an empty seat.
    // With two players the seats 0 and 1 are real and 2 is empty.
    pairing->white = tournament.playerCount;
    pairing->black = tournament.playerCount;
    Assistant().AnnounceBoardOfPairing(0, 0, 20);
    EXPECT_TRUE(manager->sent.empty());
    // The single line is from the first announcement; the three calls after it added nothing to
    // the director's output either.
    EXPECT_EQ(bed.output.Count("Board 1:"), 1);
}

TEST_F(HostingAssistantTest, AnInvitationGoesOnlyToAPlayerInTheRoomAndSaysWhetherItWent) {
    AddPlayer(kAnnaId, "Anna");
    // Anna is in the room already, so the missing event alone is the reason for the refusal.
    EXPECT_FALSE(Assistant().InvitePlayer("Anna")) << "no event";
    ASSERT_TRUE(manager->OpenTournament(true));
    // Opening the tournament sent its own room text and announcement, which would hide whether an
    // invitation went out.
    manager->sent.clear();
    EXPECT_FALSE(Assistant().InvitePlayer("Nobody"));
    EXPECT_TRUE(manager->sent.empty());
    EXPECT_TRUE(bed.output.Has("Nobody is not in the room: no invitation was sent"));
    EXPECT_TRUE(Assistant().InvitePlayer("Anna"));
    EXPECT_FALSE(manager->sent.empty());
    EXPECT_TRUE(bed.output.Has("Invitation sent to Anna"));
}

TEST_F(HostingSimulTest, ASavedSimulIsResumedOnlyWithItsPlayers) {
    AddPlayer(kAnnaId, "Anna");
    ASSERT_TRUE(Assistant().NewSimul());
    Assistant().GetSimul()->GetPlayers().FindOrAdd("Anna", 1800, 0);
    Assistant().FinishRegistration();
    ASSERT_TRUE(std::filesystem::exists(bed.folder / "Default.simul"));
    // Deletes the simul in memory; its file stays, and the opening below has to bring back the
    // player from there.
    Assistant().DeleteSimul();
    boards.opened.clear();
    EXPECT_TRUE(Assistant().OpenSimul());
    EXPECT_TRUE(Assistant().HasSimul());
    ASSERT_EQ(boards.opened.size(), 1u);
    EXPECT_EQ(boards.opened[0].players, std::vector<SString>{SString("Anna")});
    // Checked before the file is removed, so that the same message at the end can come only from
    // the second opening.
    EXPECT_FALSE(bed.BoxSays("No players"));

    // Without a saved field the user is told so and no simul is left.
    Assistant().DeleteSimul();
    std::filesystem::remove(bed.folder / "Default.simul");
    boards.opened.clear();
    EXPECT_FALSE(Assistant().OpenSimul());
    // A simul without players is not kept half open: after the message the assistant is as it was
    // before.
    EXPECT_FALSE(Assistant().HasSimul());
    EXPECT_TRUE(boards.opened.empty());
    EXPECT_TRUE(bed.BoxSays("No players"));
}

TEST_F(HostingAssistantTest, TheSimulFileIsTheGivenPathOrDefaultSimul) {
    const std::filesystem::path standard(Assistant().GetSimulFilePath().GetStr());
    EXPECT_EQ(standard.filename(), "Default.simul");
    // The default is a full path, so it does not change with the working folder. A path that was
    // set is given back exactly as it came, even a relative one.
    EXPECT_TRUE(standard.is_absolute());
    Assistant().SetSimulFilePath("simuls/evening.simul");
    EXPECT_STREQ(Assistant().GetSimulFilePath().GetStr(), "simuls/evening.simul");
}

TEST_F(HostingSimulTest, ARestartedGameIsTheSimulsOnlyForASimulBoardNotYetOpen) {
    AddPlayer(kAnnaId, "Anna");
    const std::int32_t masterId = manager->GetOwnId();
    EXPECT_FALSE(Assistant().OfferMessage(
        SimulStartMessage(masterId, 91, RZSessionData::kSimul, kAnnaId, 11)))
        << "no simul";
    Assistant().CreateSimul();
    Simul& simul = *Assistant().GetSimul();
    simul.GetPlayers().FindOrAdd("Anna", 1800, 0);
    SimulBoards simulBoards;
    simul.SetWindowLink(&simulBoards);
    // The flags are 0 here, so the lobby gets the restart even though a simul exists and Anna
    // plays in it.
    EXPECT_FALSE(Assistant().OfferMessage(SimulStartMessage(masterId, 92, 0, kAnnaId, 11)))
        << "not a simul game";
    // Opens session 93 in the lobby beforehand, as if its board were already on the screen. The
    // restart that follows differs from number 94 just in that.
    manager->GetSessionAssistant()->Open(93, GameSession::Kind::kPlay);
    ASSERT_NE(manager->FindSession(93), nullptr);
    EXPECT_FALSE(Assistant().OfferMessage(
        SimulStartMessage(masterId, 93, RZSessionData::kSimul, kAnnaId, 11)))
        << "its board is open: the lobby takes it";
    EXPECT_TRUE(Assistant().OfferMessage(
        SimulStartMessage(masterId, 94, RZSessionData::kSimul, kAnnaId, 11)));
    // Of the four restarts one became a board of the simul; the three declined ones left no trace
    // in its window.
    EXPECT_EQ(simulBoards.starts, std::vector<std::int32_t>{94});
    simul.SetWindowLink(nullptr);
}

} // namespace

// A join request reaches the running simul through the lobby's status records: the waiting
// list takes the player in the open-end kind; the clock kind turns him away.
TEST_F(HostingSimulTest, AJoinRequestInTheLobbysStatusRecordsReachesTheRunningSimul) {
    struct Case {
        const char* name;
        std::int32_t mode;
        const char* answer;
    };
    for (const Case& c :
         {Case{"waiting list", Simul::ModeWaitingList, "You are number 1 on the waiting list."},
          Case{"clocks", Simul::ModeClock, "The simul is running and the waiting list is closed"},
          Case{"walking", Simul::ModeWalking,
               "The simul is running and the waiting list is closed"}}) {
        SCOPED_TRACE(c.name);
        manager->sent.clear();
        // Anna is entered afresh for each case. With the join bit left from the case before, her
        // record would change nothing and the request would not be noticed.
        manager->GetPlayerList()->Reset();
        AddPlayer(kAnnaId, "Anna");
        Assistant().CreateSimul();
        Simul& simul = *Assistant().GetSimul();
        simul.mode = c.mode;
        // Started with an empty field: the answer to a late request depends on the mode, not on
        // the number of boards.
        simul.StartSimul();
        PlayerStatusRecord join(Simul::kJoinState);
        join.userId = kAnnaId;
        manager->ApplyPlayerStatus(join, false);
        // The same record again changes no state: the player stands on the list once.
        manager->ApplyPlayerStatus(join, false);
        // One line although the record was applied twice, so the second one neither repeats the
        // answer nor moves the player to number 2.
        EXPECT_EQ(LinesTo(kAnnaId), std::vector<std::string>{c.answer});
        EXPECT_EQ(simul.IsOnWaitingList("Anna"), c.mode == Simul::ModeWaitingList);
        // Leaves no running simul behind, so the next case starts its own with another mode.
        Assistant().DeleteSimul();
    }
}
