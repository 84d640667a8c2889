// The lobby manager's handlers and requests without a server: a table of server messages and
// what each must (and must not) do, the requests and their guards, the own status word, the
// idle mark, the own data, room changes and the room list, pings and the upgrade offer.
#include "app/core/texts/messagecatalog.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/connection/messagekind.h"
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/mail/maildialogs.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/models/friendsfoes.h"
#include "app/online/models/localplayeritem.h"
#include "app/online/models/playeritemlist.h"
#include "app/online/models/playgamesession.h"
#include "app/online/models/rzgamestatuschange.h"
#include "app/online/models/startgamedata.h"
#include "app/online/playerstatusrecord.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/pumpmessages.h"
#include "platform/internet/traceroute.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Puts hand-built messages through the manager's receive queue, or calls its requests directly,
// and then checks what it tried to send, which lines the output got and which boxes were shown.
// The shared fixture joins a test bed, whose clock and user interface the tests control, to a
// manager that records its messages instead of sending them. Much of the behaviour depends on
// being logged on, so tests call Logon first where they need it; it sets that state without any
// connection. Dialog hooks, frame settings and the version source are reached through global
// functions, so a test that binds its own locals there has to mind their lifetime.
std::string CatalogText(std::int32_t number) {
    return GetMessageText(number).GetStr();
}

// A manager that keeps every message it sends (and sends nothing) and the order of what it
// dispatched.
class SendingManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    // Keeps a copy, so a message can be examined after the handler that built it has returned. The
    // result is 1 for each message, so no test with this class sees a failed send.
    int Send(const SocketsMessage& message, std::int32_t) override {
        sent.push_back(message);
        return 1;
    }
    // The value is noted before the base class handles the message, so the list shows the order in
    // which handling began. The test of held messages uses the value as a sequence number.
    bool Dispatch(SocketsMessage& message) override {
        dispatched.push_back(message.value);
        return LobbyManager::Dispatch(message);
    }
    // Both numbers must match exactly. The default subtype means subtype 0, not any subtype:
    // Count(1000) does not include a message 1000 with subtype 15.
    int Count(std::uint16_t type, std::uint16_t subType = 0) const {
        int count = 0;
        for (const auto& message : sent)
            count += message.type == type && message.subType == subType ? 1 : 0;
        return count;
    }
    // Searches from the newest message back and gives null when none matches. The pointer leads
    // into the sent vector, so a further send or a clear of that vector may leave it dangling; use
    // it at once or copy the message.
    const SocketsMessage* Last(std::uint16_t type, std::uint16_t subType = 0) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->type == type && it->subType == subType)
                return &*it;
        return nullptr;
    }
    std::vector<SocketsMessage> sent;
    std::vector<std::int32_t> dispatched;
};

// The first byte (or word) of a sent message's payload.
std::int32_t FirstByte(const SocketsMessage& message) {
    // Reads from a copy, so the recorded message stays as it was sent and can be read again from
    // its start.
    SocketsMessage copy = message;
    // The cast to unsigned char keeps a byte of 0xFF at 255, where a signed char would give -1.
    return static_cast<unsigned char>(copy.GetReadStream().ReadChar());
}

// Hands the manager an accepted log-on directly. A roomToEnter of 0 names no room, so the manager
// goes by the room tree; another value is the room it looks for in the room lists that follow.
void Logon(LobbyManager& manager, std::int32_t roomToEnter = 0) {
    LogonAnswer answer;
    answer.roomToEnter = roomToEnter;
    manager.OnLogonAccepted(answer);
}

class LobbyHandlers : public ::testing::Test {
protected:
    // Sends the program's message boxes to the bed, where tests script the answers and count the
    // boxes. A derived fixture that overrides SetUp must call this one, as LobbyPhotos does.
    void SetUp() override { plat::SetUiService(&bed.ui); }
    // The userId is whom the message comes from: a ping built with 7002 is answered to 7002. The
    // message's own value is always 0 here, so tests that need another value build the message
    // themselves.
    SocketsMessage Message(std::uint16_t type, std::uint16_t subType = 0, std::int32_t aux2 = 0,
                           std::int32_t userId = 1) {
        SocketsMessage message(type, userId, 0);
        message.subType = subType;
        message.aux2 = aux2;
        return message;
    }
    // Takes the message by value, so the queue reads from a copy. That lets a test run the same
    // request twice, as the one about allowances does, with the payload read from its start each
    // time.
    void Run(SocketsMessage message) { manager.RunReceiveQueue(message); }

    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    SendingManager manager{LogonIdentity("tester"), nullptr};
    // Stands last because it uses both the bed's output and the manager. Members are built in the
    // order of declaration and destroyed in reverse, so both exist for as long as it does.
    OutputHearing heard{bed.output, manager};
};

// --- a table of server messages ---

struct HandlerCase {
    const char* name;
    std::uint16_t type;
    std::uint16_t subType;
    std::int32_t aux2;
    // Writes the payload; an empty function leaves the message without one, as in the rows that
    // are told apart by aux2.
    std::function<void(DataBuffer&)> payload;
    // The catalog text of the output line it must show, or 0 when it must show none.
    std::int32_t line;
    // How many message boxes it must show.
    std::size_t boxes;
};

// GoogleTest finds this function by its name and uses it to print the parameter. Without it a
// failure would show the raw bytes of the struct instead of the case's name.
void PrintTo(const HandlerCase& item, std::ostream* out) {
    *out << item.name;
}

// Makes a payload writer for the rows whose message is a single number. The value is captured by
// copy, because the writer runs long after this call has returned.
std::function<void(DataBuffer&)> Int(std::int32_t value) {
    return [value](DataBuffer& payload) { payload.WriteInt(value); };
}

class LobbyHandlerTable : public LobbyHandlers,
                          public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(LobbyHandlerTable, ShowsWhatTheMessageSaysAndNothingElse) {
    const HandlerCase& item = GetParam();
    SocketsMessage message = Message(item.type, item.subType, item.aux2);
    if (item.payload)
        item.payload(message.GetStream());
    // Lines are compared with the count before the message, so anything written earlier does not
    // matter. Boxes are compared with their total, which works because nothing before the message
    // shows one.
    const std::size_t lines = bed.output.lines.size();
    Run(message);
    if (item.line == 0) {
        EXPECT_EQ(bed.output.lines.size(), lines);
    } else {
        // Must be an ASSERT: with a wrong count the last line would be an unrelated one, or there
        // would be none for back() to return.
        ASSERT_EQ(bed.output.lines.size(), lines + 1);
        EXPECT_EQ(bed.output.lines.back(), CatalogText(item.line));
    }
    EXPECT_EQ(bed.ui.boxes.size(), item.boxes);
}

// The rows sit at the edges of each range. For type 176 the number is added to 2484, so 0 shows
// text 2484 and 6 shows 2490, while 7 and -1 lie outside and show nothing. Type 38 begins at 2491
// and is silent at 7 as well. Type 902 goes by aux2: 1 and 2 give a box, 3 a line, and 0 and 4
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Messages, LobbyHandlerTable,
    ::testing::Values(HandlerCase{"NumberedNotice0", 176, 0, 0, Int(0), 2484, 0},
                      HandlerCase{"NumberedNotice6", 176, 0, 0, Int(6), 2490, 0},
                      HandlerCase{"NumberedNotice7", 176, 0, 0, Int(7), 0, 0},
                      HandlerCase{"NumberedNoticeBelowZero", 176, 0, 0, Int(-1), 0, 0},
                      HandlerCase{"ServerNotice0", 38, 0, 0, Int(0), 2491, 0},
                      HandlerCase{"ServerNotice7", 38, 0, 0, Int(7), 0, 0},
                      HandlerCase{"AlertBox1", 902, 0, 1, nullptr, 0, 1},
                      HandlerCase{"AlertBox2", 902, 0, 2, nullptr, 0, 1},
                      HandlerCase{"AlertLine3", 902, 0, 3, nullptr, 1043, 0},
                      HandlerCase{"AlertOf0", 902, 0, 0, nullptr, 0, 0},
                      HandlerCase{"AlertOf4", 902, 0, 4, nullptr, 0, 0},
                      HandlerCase{"FollowEnded", 1000, 28, 0,
                                  [](DataBuffer& payload) {
                                      payload.WriteInt(0);
                                      payload.WriteInt(0);
                                      payload.WriteInt(0);
                                      payload.WriteShort(2);
                                  },
                                  2546, 0},
                      HandlerCase{"ServerBoxError", 901, 0, 0,
                                  [](DataBuffer& payload) {
                                      payload.WriteString(SString("Maintenance at noon"));
                                      payload.WriteInt(1);
                                  },
                                  0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- mail ---

void WriteMail(DataBuffer& payload, const char* sender, bool receipt) {
    MessagingItem mail;
    mail.sender = sender;
    mail.recipient = "tester";
    mail.subject = "Hello";
    mail.text = "{\\rtf1 hi}";
    mail.receiptRequested = receipt ? 1 : 0;
    mail.Write(payload);
}

std::size_t InboxSize(const LobbyManager& manager) {
    // Counts the mails linked from the inbox head, so a mail that is in the store but not chained
    // into the inbox would not be counted.
    const MailStore& store = *manager.GetMailStore();
    return store.ChainIds(store.inboxHead).size();
}

TEST_F(LobbyHandlers, AFoesMailIsNeitherStoredNorReceipted) {
    manager.GetFriendsFoes().AddFoe("Grimbald");
    // The foe is listed as Grimbald and the mail comes from GRIMBALD, so the names must match
    // without regard to case. This mail asks for a receipt, without which the check that none was
    // sent would prove nothing. The same mail from Fenna then goes the whole way: stored,
    // receipted and announced.
    SocketsMessage mail = Message(175);
    WriteMail(mail.GetStream(), "GRIMBALD", true);
    Run(mail);
    EXPECT_EQ(InboxSize(manager), 0u);
    EXPECT_EQ(manager.Count(175, 1), 0);

    SocketsMessage other = Message(175);
    WriteMail(other.GetStream(), "Fenna", true);
    Run(other);
    EXPECT_EQ(InboxSize(manager), 1u);
    ASSERT_EQ(manager.Count(175, 1), 1) << "the receipt goes back";
    EXPECT_TRUE(bed.output.Has(CatalogText(2548)));
}

TEST_F(LobbyHandlers, TheLastAllowedMailGoesThenTheUserIsTold) {
    // Leaves one mail in allowance 2. Posting takes it to 0, the mail still goes out, and only
    // then does text 2502 tell the user. The posted mail is counted under type 175 with subtype 1,
    // the same pair that a receipt uses.
    manager.GetAccountLimits().Set(2, 1);
    MailDialogs::Get().compose = [](MessagingItem& mail, const std::vector<SString>&) {
        mail.text = "{\\rtf1 hi}";
        return true;
    };
    MessagingItem item;
    item.recipient = "Fenna";
    EXPECT_TRUE(manager.PostMessageItem(item));
    // Restores the empty dialogs at once, because Get() hands out one shared object and the
    // compose hook would otherwise serve later tests too.
    MailDialogs::Get() = MailDialogs();
    EXPECT_EQ(manager.Count(175, 1), 1);
    EXPECT_EQ(manager.GetAccountLimits().Get(2), 0);
    EXPECT_EQ(bed.output.Count(CatalogText(2502)), 1);
}

// --- allowances and paid viewing ---

TEST_F(LobbyHandlers, AnAllowanceRequestAtZeroAnswersNoAndLeavesTheCounter) {
    // With allowance 5 at 0 the answer's first byte is 0 and the counter stays at 0 instead of
    // going to -1. With 2 left the same request is answered 1 and the counter goes to 1, so a
    // granted request uses up one.
    manager.GetAccountLimits().Set(5, 0);
    SocketsMessage request = Message(1000, 458);
    request.GetStream().WriteInt(31);
    request.GetStream().WriteInt(1);
    Run(request);
    const SocketsMessage* answer = manager.Last(1000, 459);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(FirstByte(*answer), 0);
    EXPECT_EQ(manager.GetAccountLimits().Get(5), 0);

    manager.GetAccountLimits().Set(5, 2);
    Run(request);
    EXPECT_EQ(FirstByte(*manager.Last(1000, 459)), 1);
    EXPECT_EQ(manager.GetAccountLimits().Get(5), 1);
}

TEST_F(LobbyHandlers, AGuestIsNeverAskedToPay) {
    ASSERT_TRUE(manager.IsGuest());
    // A yes is ready in case the question is asked after all: a guest who was asked would then
    // agree, and the answer would not be 0. The refusal must go out without a box, so that the
    // server is not left waiting.
    bed.ui.ScriptAnswers({plat::IDYES});
    SocketsMessage offer = Message(1000, 455);
    offer.GetStream().WriteInt(31);
    offer.GetStream().WriteInt(20);
    offer.GetStream().WriteString(SString("Broadcast"));
    Run(offer);
    EXPECT_TRUE(bed.ui.boxes.empty());
    const SocketsMessage* answer = manager.Last(1000, 456);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(FirstByte(*answer), 0);
}

// --- program requests: only web pages open ---

TEST_F(LobbyHandlers, AProgramRequestOpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    LobbyDialogs::Get().openAddress = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    // One address gets through. The path has no scheme, the file and javascript addresses have
    // another one, and the third is https but holds a space, so the scheme alone does not decide.
    for (const char* target : {"/bin/sh", "file:///etc/passwd", "https://example.org/a b",
                               "javascript:alert(1)", "https://example.org/news"}) {
        SocketsMessage request = Message(33);
        request.GetStream().WriteString(SString(target));
        Run(request);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/news"});
}

// --- requests ---

TEST_F(LobbyHandlers, RoomDataIsSentWithoutAConnectionOnlyWhenForced) {
    manager.RequestRoomData(false);
    EXPECT_EQ(manager.Count(1000, 15), 0);
    manager.RequestRoomData(true);
    EXPECT_EQ(manager.Count(1000, 15), 1);
}

TEST_F(LobbyHandlers, TheSameRoomTreeIsAskedForOnce) {
    manager.RequestRoomTree(1);
    manager.RequestRoomTree(1);
    // A request for tree 0 sends nothing after tree 1 was asked for, just like the repeat of 1.
    // Tree 7 differs from the last one asked for and goes out, which makes two.
    manager.RequestRoomTree(0);
    EXPECT_EQ(manager.Count(110), 1);
    manager.RequestRoomTree(7);
    EXPECT_EQ(manager.Count(110), 2);
}

TEST_F(LobbyHandlers, TheEditionNoticeGoesOnlyFromTheEditionsTheServerCountsApart) {
    struct Case {
        std::uint16_t edition;
        int sent;
    };
    // The cases stand on both sides of each limit: 27 sends nothing, 28 and 29 do, 30 and 52 do
    // not, and from 53 on the tried values do again.
    for (const Case c : {Case{0, 0}, Case{27, 0}, Case{28, 1}, Case{29, 1}, Case{30, 0},
                         Case{52, 0}, Case{53, 1}, Case{70, 1}}) {
        SetLogonClientVersionSource(
            [&](LogonClientVersion& version) { version.values = {100, 11, 8, 0, c.edition, 3}; });
        // Messages pile up over the loop, so each case looks at the difference from the count
        // before its own call.
        const int before = manager.Count(108);
        manager.SendEditionNotice();
        EXPECT_EQ(manager.Count(108) - before, c.sent) << "fifth value " << c.edition;
    }
    // The source set in the loop refers to the loop's variable, which no longer exists here. It
    // must be unset before anything asks for the version again.
    SetLogonClientVersionSource({});
}

TEST_F(LobbyHandlers, AnEloQueryOfTwentyCharactersSendsNothing) {
    std::string answer(20, 'a');
    // The hook refers to the answer string, so shortening it below changes what the next dialog
    // returns. Twenty characters send nothing, nineteen are accepted.
    LobbyDialogs::Get().textInput = [&](const SString&, SString& text) {
        text = answer.c_str();
        return true;
    };
    manager.AskEloQuery();
    EXPECT_EQ(manager.Count(1000, 500), 0);
    answer.resize(19);
    manager.AskEloQuery();
    EXPECT_EQ(manager.Count(1000, 500), 1);
}

TEST_F(LobbyHandlers, AQueryOfAnEmptyNameSendsNothing) {
    manager.QueryPlayer(SString());
    EXPECT_EQ(manager.Count(200), 0);
    manager.QueryPlayer("Orlanda");
    EXPECT_EQ(manager.Count(200), 1);
    EXPECT_TRUE(bed.output.Has(CatalogText(502) + ": Orlanda"));
    // The id is looked up among the players of the room. Nobody is listed, so there is no name to
    // ask about, and the count of queries stays at 1.
    EXPECT_EQ(manager.QueryPlayerById(7002), nullptr) << "not in the room";
    EXPECT_EQ(manager.Count(200), 1);
}

// --- the own status word ---

struct StatusCase {
    const char* name;
    std::function<void(LobbyManager&)> arrange;
    // All of these bits must be set in the word, and all bits of absent must be clear. An absent
    // of 0 checks nothing, and bits named in neither field may be either way.
    std::uint32_t present;
    std::uint32_t absent;
};

void PrintTo(const StatusCase& item, std::ostream* out) {
    *out << item.name;
}

// A seek is kept as a challenge whose target is the server. That is how the manager finds it in
// the challenge list and sets the bit 0x2000 for it.
ChallengeItem OwnSeek() {
    ChallengeItem seek;
    seek.challengerId = 0;
    seek.targetId = ChallengeItem::kServerId;
    seek.SetState(1);
    return seek;
}

class LobbyStatusTable : public LobbyHandlers, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(LobbyStatusTable, TheWordCarriesItsActivityAndTheBaseBits) {
    GetParam().arrange(manager);
    const std::uint32_t word = manager.ComputeOwnStatus();
    EXPECT_EQ(word & GetParam().present, GetParam().present) << std::hex << word;
    EXPECT_EQ(word & GetParam().absent, 0u) << std::hex << word;
}

// The row Idle is the base for the others: 0x2 for a free player, with 0x80 and 0x400. An activity
// adds its own bit, and those that bind the player, such as an event, a registration or a game,
// also take 0x2 away. An open seek leaves 0x2 set.
INSTANTIATE_TEST_SUITE_P(
    Words, LobbyStatusTable,
    ::testing::Values(
        StatusCase{"Idle", [](LobbyManager&) {}, 0x2 | 0x80 | 0x400,
                   0x4 | 0x8 | 0x2000 | 0x8000 | 0x20000 | 0x40000 | 0x80000},
        StatusCase{"Away",
                   [](LobbyManager& m) {
                       Logon(m);
                       m.SetAway(true);
                   },
                   0x2 | 0x80 | 0x200, 0},
        StatusCase{"ComputerMode",
                   [](LobbyManager& m) {
                       m.GetLocalPlayer()->modeSettings.mode = PlayingModeSettings::kComputer;
                   },
                   0x2 | 0x80 | 0x800, 0x400},
        StatusCase{"ElectronicBoard",
                   [](LobbyManager& m) { m.GetLocalPlayer()->modeSettings.electronicBoard = true; },
                   0x80 | 0x400 | 0x200000, 0},
        StatusCase{"OpenSeek", [](LobbyManager& m) { m.GetChallengeList()->Append(OwnSeek()); },
                   0x2 | 0x80 | 0x2000, 0},
        StatusCase{"TournamentWithSeek",
                   [](LobbyManager& m) {
                       // Both reasons hold at once here and the event wins: 0x8000 is set, and the
                       // seek's 0x2000 is dropped along with 0x2, although the seek is still in
                       // the list.
                       m.GetChallengeList()->Append(OwnSeek());
                       m.GetTournamentAssistant()->anyEvent = true;
                   },
                   0x80 | 0x8000, 0x2 | 0x2000},
        StatusCase{"Simultaneous",
                   [](LobbyManager& m) { m.GetTournamentAssistant()->simulEvent = true; },
                   0x80 | 0x10000, 0x2},
        StatusCase{"RegisteredRoom",
                   [](LobbyManager& m) {
                       m.GetCurrentRoom().roomId = 12;
                       // The three rooms stand for registering, leaving and registered, in this
                       // order, with the bits 0x20000, 0x40000 and 0x80000. A bit appears only if
                       // its room is the current one, so 12 matches here, while 13 in all three
                       // places gives none of them.
                       m.SetRegistrationRooms(0, 0, 12);
                   },
                   0x80 | 0x80000, 0x2},
        StatusCase{"Registering",
                   [](LobbyManager& m) {
                       m.GetCurrentRoom().roomId = 12;
                       m.SetRegistrationRooms(12, 0, 0);
                   },
                   0x80 | 0x20000, 0x2},
        StatusCase{"Leaving",
                   [](LobbyManager& m) {
                       m.GetCurrentRoom().roomId = 12;
                       m.SetRegistrationRooms(0, 12, 0);
                   },
                   0x80 | 0x40000, 0x2},
        StatusCase{"LeavingAnotherRoom",
                   [](LobbyManager& m) {
                       m.GetCurrentRoom().roomId = 12;
                       m.SetRegistrationRooms(13, 13, 13);
                   },
                   0x2 | 0x80, 0x20000 | 0x40000 | 0x80000},
        StatusCase{
            "Playing",
            [](LobbyManager& m) { m.GetSessionAssistant()->Open(5, LobbySession::Kind::kPlay); },
            0x80 | 0x4, 0x2}),
    [](const auto& info) { return std::string(info.param.name); });

// The remembered rooms are the registration rooms: each tells whether the current room is his.
TEST_F(LobbyHandlers, TheRememberedRoomsAreTheRegistrationRooms) {
    manager.GetCurrentRoom().roomId = 12;
    // Reads all three answers together, so each step also shows that the other two rooms did not
    // change theirs.
    const auto remembered = [&] {
        return std::vector<bool>{manager.IsRememberedRoom0(), manager.IsRememberedRoom1(),
                                 manager.IsRememberedRoom2()};
    };
    EXPECT_EQ(remembered(), (std::vector<bool>{false, false, false}));
    manager.SetRegistrationRooms(12, 0, 0);
    EXPECT_EQ(remembered(), (std::vector<bool>{true, false, false}));
    manager.SetRegistrationRooms(0, 12, 0);
    EXPECT_EQ(remembered(), (std::vector<bool>{false, true, false}));
    manager.SetRegistrationRooms(0, 0, 12);
    EXPECT_EQ(remembered(), (std::vector<bool>{false, false, true}));
    manager.SetRegistrationRooms(13, 13, 13);
    EXPECT_EQ(remembered(), (std::vector<bool>{false, false, false})) << "another room's";
}

TEST_F(LobbyHandlers, AStatusRecordGoesOnlyWhileLoggedOn) {
    manager.SendOwnStatus();
    EXPECT_EQ(manager.Count(103), 0);
    Logon(manager);
    manager.SendOwnStatus();
    EXPECT_EQ(manager.Count(103), 1);
}

// The end of the event's registration (as when its tournament ends) frees the registered
// player for everyone: his status record goes to the server without the registered mark, and
// his own row shows him free.
TEST_F(LobbyHandlers, TheEventsEndSendsTheFreedStatusToTheServer) {
    Logon(manager);
    manager.GetCurrentRoom().roomId = 12;
    manager.SetRegistrationRooms(0, 0, 12);
    // Sends the registered state first, so that the message after the event's end can be told from
    // it by the count going from 1 to 2.
    manager.SendOwnStatus();
    ASSERT_EQ(manager.Count(103), 1);
    Run(Message(1000, 35, 0, 7));
    ASSERT_EQ(manager.Count(103), 2) << "the freed status stays in the own program";
    SocketsMessage sent = *manager.Last(103);
    PlayerStatusRecord record;
    ASSERT_TRUE(record.Read(sent.GetReadStream()));
    // The mask takes in the free bit 0x2 and the registered bit 0x80000, so equality with 0x2
    // proves in one step that the first is set and the second clear. The next line asks the same
    // of the own row, since the server and the own list must agree.
    EXPECT_EQ(record.stateBits & (0x2 | 0x80000), 0x2u) << std::hex << record.stateBits;
    EXPECT_EQ(manager.GetLocalPlayer()->GetState() & (0x2 | 0x80000), 0x2u);
}

TEST_F(LobbyHandlers, TwoIdleMinutesSendTheIdleMarkOnceAndInputThePlainWordOnce) {
    Logon(manager);
    // The limit is passed only above 120 seconds: 120 sends nothing, 121 sends the record with
    // 0x40 set.
    bed.clock.idleSeconds = 120;
    manager.UpdateAutoAway();
    ASSERT_EQ(manager.Count(103), 0) << "two minutes exactly are not idle yet";
    bed.clock.idleSeconds = 121;
    manager.UpdateAutoAway();
    // UpdateAutoAway is called repeatedly, so it must send on a change of the mark alone. The
    // repeat at 121 seconds adds no message, and neither does the second call after input has come
    // back.
    manager.UpdateAutoAway();
    ASSERT_EQ(manager.Count(103), 1);
    EXPECT_NE(manager.GetLocalPlayer()->GetState() & 0x40, 0u);
    bed.clock.idleSeconds = 0;
    manager.UpdateAutoAway();
    manager.UpdateAutoAway();
    EXPECT_EQ(manager.Count(103), 2);
    EXPECT_EQ(manager.GetLocalPlayer()->GetState() & 0x40, 0u);
}

// A registration goes to the room's event director, the staff player of the list, not to the
// player listed before him; without a director, once asked for or once registered it is not
// asked for.
TEST_F(LobbyHandlers, TheRegistrationGoesToTheEventDirectorOnly) {
    Logon(manager);
    manager.GetCurrentRoom().roomId = 12;
    // Orlanda is listed before the director on purpose: a search that took the first player would
    // send to 7002, and the check of the value 7003 would catch it.
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7002, SString("Orlanda")));
    manager.RegisterForEvent();
    EXPECT_EQ(manager.Count(900), 0) << "no director listed";
    auto director = std::make_unique<PlayerItem>(7003, SString("Arbiter"));
    // Adds the staff bit to the state instead of assigning it, so the bits a new player starts
    // with are kept.
    director->state |= PlayerItem::kStaffA;
    manager.GetPlayerList()->Append(std::move(director));
    manager.RegisterForEvent();
    ASSERT_EQ(manager.Count(900), 1);
    EXPECT_EQ(manager.Last(900)->value, 7003);
    manager.RegisterForEvent();
    EXPECT_EQ(manager.Count(900), 1) << "asked for already";
    // The first room is now 0 and the third is 12, which is the registered state with no
    // registering room, so this call is held back by the registration itself.
    manager.SetRegistrationRooms(0, 0, 12);
    manager.RegisterForEvent();
    EXPECT_EQ(manager.Count(900), 1) << "registered already";
}

// The registration command says when the room has no event director; with one it asks him.
TEST_F(LobbyHandlers, TheRegistrationCommandSaysWhenThereIsNoDirector) {
    Logon(manager);
    manager.GetCurrentRoom().roomId = 12;
    const std::string noDirector = GetMessageText(2545).GetStr();
    manager.ToggleEventRegistration();
    EXPECT_EQ(bed.output.Count(noDirector), 1);
    EXPECT_EQ(manager.Count(900), 0);
    auto director = std::make_unique<PlayerItem>(7003, SString("Arbiter"));
    director->state |= PlayerItem::kStaffA;
    manager.GetPlayerList()->Append(std::move(director));
    manager.ToggleEventRegistration();
    // The count of the notice is still 1, so the second command went to the director without
    // showing it again.
    EXPECT_EQ(bed.output.Count(noDirector), 1);
    ASSERT_EQ(manager.Count(900), 1);
    EXPECT_EQ(manager.Last(900)->value, 7003);
}

// Entering a room outside an event sends no status; in one (a registering, leaving or
// registered state, or a registration) it sends the status and forgets the room being left.
TEST_F(LobbyHandlers, EnteringARoomSendsTheStatusOnlyInAnEvent) {
    Logon(manager);
    // Forgets what the log-on sent, so the counts below belong to entering rooms alone.
    manager.sent.clear();
    manager.OnRoomEntered(GroupItem());
    EXPECT_EQ(manager.Count(103), 0) << "no event";
    manager.GetLocalPlayer()->state |= 0x40000;
    manager.OnRoomEntered(GroupItem());
    EXPECT_EQ(manager.Count(103), 1) << "a leaving state";
    // Takes the leaving bit out again, so that the next status can only come from the registration
    // set on the following line.
    manager.GetLocalPlayer()->state &= ~0x40000u;
    manager.SetRegistrationRooms(0, 12, 0);
    manager.OnRoomEntered(GroupItem());
    EXPECT_EQ(manager.Count(103), 2) << "a registration";
    // The room that was being left, held in the second place, is cleared by the entry. If it
    // stayed, a later return to room 12 would show the user as leaving it once more.
    EXPECT_EQ(manager.GetRegistrationRoom(1), 0);
}

// --- own data ---

// The own data go to the server only when a member confirms the dialog: not when he cancels it,
// never for a guest.
TEST_F(LobbyHandlers, TheOwnDataGoOnlyWhenAMemberConfirmsThem) {
    struct Case {
        const char* name;
        std::int16_t rank;
        bool confirmed;
        int sent;
    };
    for (const Case& c : {Case{"AMemberConfirms", 2, true, 1}, Case{"AMemberCancels", 2, false, 0},
                          Case{"AGuestConfirms", 0, true, 0}}) {
        // The rank is set inside the dialog, so whether the data go out is decided after it
        // closes. The first case shows this: the user comes in as a guest, is of rank 2 when the
        // dialog ends, and one record is sent.
        LobbyDialogs::Get().ownData = [&c](LocalPlayerItem& own) {
            own.SetMemberRank(c.rank);
            return c.confirmed;
        };
        manager.sent.clear();
        manager.ShowOwnDataDialog();
        EXPECT_EQ(manager.Count(Wire(MessageType::OwnRecord)), c.sent) << c.name;
    }
}

// An edited challenge filter is taken only when the dialog is confirmed, and only a member's
// goes to the server as his seek.
TEST_F(LobbyHandlers, AnEditedChallengeFilterIsTakenOnOkAndSeekedOnlyForAMember) {
    const std::uint16_t seek = Wire(RoutedType::Seek);
    const std::uint16_t routed = Wire(MessageType::UserData);
    // Without a dialog hook the edit counts as not confirmed and returns 0.
    EXPECT_EQ(manager.EditChallengeFilter(), 0) << "no dialog";
    struct Case {
        const char* name;
        std::int16_t rank;
        bool confirmed;
        int taken;
        int seeks;
    };
    // Taking the filter and sending it are separate results: a guest who confirms gets 1 back, yet
    // no seek goes out. The seek is counted as a subtype of the user data message.
    for (const Case& c :
         {Case{"AMemberCancels", 2, false, 0, 0}, Case{"AMemberConfirms", 2, true, 1, 1},
          Case{"AGuestConfirms", 0, true, 1, 0}}) {
        manager.GetLocalPlayer()->SetMemberRank(c.rank);
        LobbyDialogs::Get().challengeFormula = [&c](ChallengeFormula&) { return c.confirmed; };
        manager.sent.clear();
        EXPECT_EQ(manager.EditChallengeFilter(), c.taken) << c.name;
        EXPECT_EQ(manager.Count(routed, seek), c.seeks) << c.name;
    }
}

TEST_F(LobbyHandlers, OwnDataWaitsForTheRecordAndThePicture) {
    int shown = 0;
    LobbyDialogs::Get().ownData = [&](LocalPlayerItem&) {
        ++shown;
        return false;
    };
    // Asks for two things at once, the record with type 21 and the picture with 1000 and 700.
    // Their answers are 22 and 1000 with 701, and the dialog opens when both are there.
    manager.EditOwnData();
    EXPECT_EQ(manager.Count(21), 1);
    EXPECT_EQ(manager.Count(1000, 700), 1);
    SocketsMessage record = Message(22);
    RZPlayerData data;
    data.SetName("tester");
    data.Write(record.GetStream());
    Run(record);
    EXPECT_EQ(shown, 0) << "the picture has not come";
    SocketsMessage picture = Message(1000, 701);
    picture.GetStream().WriteString(SString("tester"));
    // An empty picture still counts as an answer; otherwise a user without one would never see the
    // dialog.
    picture.GetStream().WriteByte(0);
    picture.GetStream().WriteInt(0);
    Run(picture);
    EXPECT_EQ(shown, 1);
    // Goes well past the twenty seconds, so a wait that was still running would have reported by
    // now.
    bed.clock.Advance(30000);
    EXPECT_FALSE(bed.BoxSays(CatalogText(2971))) << "the wait ended with the dialog";
}

TEST_F(LobbyHandlers, OwnDataThatNeverComesIsReportedAfterTwentySeconds) {
    manager.EditOwnData();
    // One millisecond short of the limit nothing is shown, and the next millisecond reaches 20000
    // and brings the box.
    bed.clock.Advance(19999);
    EXPECT_FALSE(bed.BoxSays(CatalogText(2971)));
    bed.clock.Advance(1);
    EXPECT_TRUE(bed.BoxSays(CatalogText(2971)));
}

// --- rooms ---

GroupItem Room(std::int32_t id, const char* name) {
    GroupItem room;
    room.roomId = id;
    room.name = name;
    room.welcomePage = SString();
    return room;
}

TEST_F(LobbyHandlers, ARoomChangeSoonAfterTheLastWaitsAndThenHandlesTheHeldMessagesInOrder) {
    manager.ChangeRoom(Room(10, "Main Hall"));
    ASSERT_EQ(manager.GetCurrentRoom().roomId, 10);
    // Only one second lies between the two changes, so the second one is held up. The messages
    // received before it have the values 1, 2 and 3 to make their order visible.
    bed.clock.Advance(1000);
    for (std::int32_t value : {1, 2, 3})
        manager.OnReceive(SocketsMessage(176, 1, value));
    // The wait is measured on the real steady clock, not on the bed's clock, because ChangeRoom
    // itself blocks for about two seconds here.
    const auto start = std::chrono::steady_clock::now();
    manager.ChangeRoom(Room(11, "Blitz Corner"));
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 1.8);
    EXPECT_LT(waited, 2.9);
    EXPECT_EQ(manager.GetCurrentRoom().roomId, 11);
    // The held messages are handled once the message loop runs again, so the test has to pump it.
    // Others may follow them, which is why only the first three are compared.
    ardenix_testing::PumpUntil([&] { return manager.dispatched.size() >= 3; });
    const std::vector<std::int32_t> firstThree(manager.dispatched.begin(),
                                               manager.dispatched.begin() + 3);
    EXPECT_EQ(firstThree, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(manager.GetQueuedCount(), 0);
}

TEST_F(LobbyHandlers, ARoomChangeDuringAPlaySessionShowsWhyAndStays) {
    manager.ChangeRoom(Room(10, "Main Hall"));
    manager.GetSessionAssistant()->Open(5, LobbySession::Kind::kPlay);
    // Five seconds are enough for the change not to be held up, so the play session alone is what
    // keeps the user in room 10.
    bed.clock.Advance(5000);
    manager.ChangeRoom(Room(11, "Blitz Corner"));
    EXPECT_EQ(manager.GetCurrentRoom().roomId, 10);
    EXPECT_TRUE(bed.BoxSays(CatalogText(1915)));
}

TEST_F(LobbyHandlers, ChangingToTheRoomTheUserIsInDoesNothingEvenDuringAPlaySession) {
    manager.ChangeRoom(Room(10, "Main Hall"));
    // Marks the room as entered by hand, as no server is there to confirm it. The check for the
    // same room must come before the one for a play session: with the order reversed the user
    // would get box 1915 for a change that is none.
    manager.GetCurrentRoom().entered = 1;
    manager.GetSessionAssistant()->Open(5, LobbySession::Kind::kPlay);
    bed.clock.Advance(5000);
    const std::size_t sent = manager.sent.size();
    manager.ChangeRoom(Room(10, "Main Hall"));
    EXPECT_FALSE(bed.BoxSays(CatalogText(1915)));
    EXPECT_EQ(manager.sent.size(), sent);
}

// A log-on that is not a reconnection enters the lobby from the room tree, whatever room the
// manager last knew; so does a reconnection before any room was entered (the tree already
// asked for). A reconnection from a room enters that room again at once.
struct ReentryCase {
    const char* name;
    std::int32_t room;
    bool reconnection;
    int entries;
};

class LobbyReentry : public LobbyHandlers, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(LobbyReentry, TheRoomTreeOrTheRoomAgain) {
    const ReentryCase& c = GetParam();
    // With an empty server list there is nothing to connect to, but Reconnect still marks the
    // manager as reconnecting, which is all these cases need.
    manager.SetServerList({});
    if (c.reconnection) {
        Logon(manager);
        manager.Reconnect();
        ASSERT_TRUE(manager.IsReconnecting());
    }
    // Set after the reconnection has begun and just before the log-on under test, so this log-on
    // is the one that finds the room.
    manager.GetCurrentRoom().roomId = c.room;
    Logon(manager);
    // The tree is asked for once, by the first log-on.
    EXPECT_EQ(manager.Count(Wire(MessageType::RoomTreeRequest)), 1);
    // With room 10 the first log-on enters nothing, while the reconnection enters it once. With
    // room 0 even a reconnection has nothing to enter and leaves the choice to the tree that was
    // asked for before.
    EXPECT_EQ(manager.Count(Wire(MessageType::EnterRoom)), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Cases, LobbyReentry,
                         ::testing::Values(ReentryCase{"FirstLogOnFromARoom", 10, false, 0},
                                           ReentryCase{"ReconnectionFromNoRoom", 0, true, 0},
                                           ReentryCase{"ReconnectionFromARoom", 10, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Any open session of the user counts as one (the connection's redirect waits for none), and a
// watch session of another's game makes the own status "watching", not "watching his own".
TEST_F(LobbyHandlers, EachSessionKindCountsAndAWatchIsAnothersGame) {
    EXPECT_TRUE(manager.HasNoSession());
    std::int32_t id = 40;
    for (const auto kind :
         {GameSession::Kind::kPlay, GameSession::Kind::kTactics, GameSession::Kind::kWatch}) {
        // A new manager for each kind keeps the sessions apart; on a shared one the first session
        // would hide whether the later kinds count at all.
        SendingManager one{LogonIdentity("tester"), nullptr};
        one.GetSessionAssistant()->Open(++id, kind);
        EXPECT_FALSE(one.HasNoSession()) << static_cast<int>(kind);
        if (kind != GameSession::Kind::kWatch)
            continue;
        EXPECT_FALSE(one.HasOwnWatchSession());
        // Of the two watching bits 0x8 must be set and 0x20 clear, which one comparison covers.
        EXPECT_EQ(one.ComputeOwnStatus() & (0x8 | 0x20), 0x8u);
    }
}

// Broadcasting is for a member who is logged on.
TEST_F(LobbyHandlers, OnlyALoggedOnMemberMayBroadcast) {
    EXPECT_FALSE(manager.MayBroadcast()) << "a guest, not logged on";
    manager.GetLocalPlayer()->SetMemberRank(2);
    EXPECT_FALSE(manager.MayBroadcast()) << "a member, not logged on";
    Logon(manager);
    EXPECT_TRUE(manager.MayBroadcast());
    manager.GetLocalPlayer()->SetMemberRank(0);
    EXPECT_FALSE(manager.MayBroadcast()) << "a guest, logged on";
}

// Server tactics are asked for only without a play or tactics session, and start on yes.
TEST_F(LobbyHandlers, ServerTacticsNeedNoPlayOrTacticsSessionAndAYes) {
    const std::uint16_t start = Wire(RoutedType::TacticsStart);
    std::int32_t id = 60;
    for (const auto kind : {GameSession::Kind::kPlay, GameSession::Kind::kTactics}) {
        SendingManager busy{LogonIdentity("tester"), nullptr};
        busy.GetSessionAssistant()->Open(++id, kind);
        EXPECT_FALSE(busy.StartServerTactics()) << static_cast<int>(kind);
        EXPECT_EQ(busy.Count(1000, start), 0);
    }
    // No box was shown to a busy user, so the sessions are checked before the question is asked.
    // Later the no and the yes use one box each, which makes the two at the end.
    EXPECT_TRUE(bed.ui.boxes.empty()) << "nobody was asked";
    bed.ui.ScriptAnswers({plat::IDNO, plat::IDYES});
    EXPECT_FALSE(manager.StartServerTactics());
    EXPECT_EQ(manager.Count(1000, start), 0);
    EXPECT_TRUE(manager.StartServerTactics());
    EXPECT_EQ(manager.Count(1000, start), 1);
    EXPECT_EQ(bed.ui.boxes.size(), 2u);
}

// The lobby window's pages as the room helper shows them.
class PageLink : public LobbyManagerWinLink {
public:
    void ShowPage(const SString& page, bool) override { shown.emplace_back(page.GetStr()); }
    SString GetInfoPageLocation() const override { return SString(location.c_str()); }
    void RefreshPage() override { ++refreshed; }
    void AuthoriseEventCalendar() override { ++authorised; }
    // The page the window shows now, against which the manager compares an arriving one. Tests set
    // it by hand, and ShowPage does not change it.
    std::string location;
    std::vector<std::string> shown;
    int refreshed = 0;
    int authorised = 0;
};

SocketsMessage WelcomePage(std::int32_t roomId, const char* page) {
    SocketsMessage message(Wire(MessageType::WelcomePage), 1, 0);
    message.GetStream().WriteInt(roomId);
    message.GetStream().WriteString(SString(page));
    return message;
}

// A new welcome page of the current room is kept and shown; the page already shown, or another
// room's, only refreshes the window; a message without a page changes nothing.
TEST(LobbyRoomHelperPages, TheCurrentRoomsNewWelcomePageIsShown) {
    LobbyTestBed bed;
    // Declared before the manager, which is given its address, so that it is destroyed after it.
    PageLink link;
    SendingManager manager{LogonIdentity("tester"), &link};
    manager.GetCurrentRoom().roomId = 10;
    link.location = "http://pages.example/shown.html";
    manager.RunReceiveQueue(SocketsMessage(Wire(MessageType::WelcomePage), 1, 0));
    EXPECT_TRUE(link.shown.empty());
    EXPECT_EQ(link.refreshed, 0) << "no page in the message";
    manager.RunReceiveQueue(WelcomePage(11, "http://pages.example/other.html"));
    manager.RunReceiveQueue(WelcomePage(10, "http://pages.example/shown.html"));
    EXPECT_TRUE(link.shown.empty());
    EXPECT_EQ(link.refreshed, 2);
    manager.RunReceiveQueue(WelcomePage(10, "http://pages.example/new.html"));
    EXPECT_EQ(link.shown, std::vector<std::string>{"http://pages.example/new.html"});
    EXPECT_STREQ(manager.GetCurrentRoom().welcomePage.GetStr(), "http://pages.example/new.html");
    EXPECT_EQ(link.refreshed, 2);
}

// The server's confirmation of the calendar password (value 1) authorises the calendar; any
// other value does not.
TEST(LobbyRoomHelperPages, OnlyAConfirmedCalendarPasswordAuthorises) {
    LobbyTestBed bed;
    PageLink link;
    SendingManager manager{LogonIdentity("tester"), &link};
    manager.RunReceiveQueue(SocketsMessage(Wire(MessageType::CalendarPassword), 1, 0));
    EXPECT_EQ(link.authorised, 0);
    manager.RunReceiveQueue(SocketsMessage(Wire(MessageType::CalendarPassword), 1, 1));
    EXPECT_EQ(link.authorised, 1);
}

// A room's page chosen from an HTML file goes to the server as the room's welcome text; a
// cancelled choice or a file that cannot be read sends nothing.
TEST_F(LobbyHandlers, ARoomPageFromAnHtmlFileGoesAsTheWelcomeText) {
    manager.GetCurrentRoom().roomId = 10;
    const std::uint16_t text = Wire(MessageType::RoomWelcomeText);
    // An empty choice stands for a cancelled file dialog. The next one names a file that was never
    // written, so the reading fails instead.
    bed.ui.ScriptChoice("");
    EXPECT_FALSE(manager.GetRoomHelper().SendRoomHtml());
    bed.ui.ScriptChoice((bed.folder / "missing.html").string());
    EXPECT_FALSE(manager.GetRoomHelper().SendRoomHtml());
    EXPECT_EQ(manager.Count(text), 0);
    const std::filesystem::path page = bed.folder / "room.html";
    // The stream is a temporary and closes at the end of this statement, so the text is complete
    // on disk before SendRoomHtml reads it.
    std::ofstream(page) << "<b>Welcome</b>";
    bed.ui.ScriptChoice(page.string());
    EXPECT_TRUE(manager.GetRoomHelper().SendRoomHtml());
    ASSERT_EQ(manager.Count(text), 1);
    SocketsMessage sent = *manager.Last(text);
    DataBuffer& payload = sent.GetReadStream();
    // The payload must be read in the order it was written: the room's id first, then the text of
    // the page.
    EXPECT_EQ(payload.ReadInt(), 10);
    SString welcome;
    ASSERT_TRUE(payload.ReadString(welcome, 100));
    EXPECT_STREQ(welcome.GetStr(), "<b>Welcome</b>");
}

// A quick challenge goes to a player after a yes; a guest may challenge only guests.
TEST_F(LobbyHandlers, AQuickChallengeNeedsAYesAndAGuestChallengesOnlyGuests) {
    PlayerItem member(7002, SString("Orlanda"));
    member.SetMemberRank(2);
    PlayerItem guest(7003, SString("Visitor"));
    LobbyRoomHelper& helper = manager.GetRoomHelper();
    helper.QuickChallenge(&member);
    EXPECT_TRUE(bed.ui.boxes.empty()) << "the guest is not asked about a member";
    // The answers are used in order: no and yes for the two tries with the guest, then yes for the
    // member, who may be challenged once the user has rank 2 himself. The refused first try used
    // none of them, so three boxes are shown in all.
    bed.ui.ScriptAnswers({plat::IDNO, plat::IDYES, plat::IDYES});
    helper.QuickChallenge(&guest);
    EXPECT_EQ(manager.GetChallengeList()->FindByTargetId(7003), nullptr) << "no";
    helper.QuickChallenge(&guest);
    EXPECT_NE(manager.GetChallengeList()->FindByTargetId(7003), nullptr);
    manager.GetLocalPlayer()->SetMemberRank(2);
    helper.QuickChallenge(&member);
    EXPECT_NE(manager.GetChallengeList()->FindByTargetId(7002), nullptr);
    EXPECT_EQ(bed.ui.boxes.size(), 3u);
}

// The rank information is asked for the name given, or for the own name without one.
TEST_F(LobbyHandlers, RankInformationIsAskedForTheNameOrTheOwn) {
    const std::uint16_t request = Wire(MessageType::RankRequirements);
    // The name O has a single character and must still be sent as given; only the empty name is
    // replaced by the user's own.
    for (const auto& [given, asked] :
         {std::pair{"Orlanda", "Orlanda"}, std::pair{"O", "O"}, std::pair{"", "tester"}}) {
        manager.GetRoomHelper().SendName(SString(given));
        SocketsMessage sent = *manager.Last(request, 1);
        SString name;
        ASSERT_TRUE(sent.GetReadStream().ReadString(name, 100));
        EXPECT_STREQ(name.GetStr(), asked) << given;
    }
}

// A seek is made from the seek dialog's clock: none without the dialog's OK or in a room of quick
// challenges; a member's seek carries his challenge formula, a guest's none; the friends list
// goes first, once, when there are friends.
TEST_F(LobbyHandlers, ASeekComesFromTheDialogAndCarriesAMembersFormula) {
    const ClockParams clock(3, 2, 0);
    int asked = 0;
    bool confirm = false;
    // The hook fills in the clock even when it reports a cancel, so the missing seek after the
    // first dialog shows that its result decides. It refers to confirm, so the later change to
    // true takes effect.
    LobbyDialogs::Get().seek = [&](ChallengeItem& seek, std::int16_t) {
        ++asked;
        seek.clock = clock;
        return confirm;
    };
    const auto seek = [&] {
        return manager.GetChallengeList()->FindByTargetId(ChallengeItem::kServerId);
    };
    manager.GetCurrentRoom().flags = 0x1000;
    manager.CreateSeek();
    EXPECT_EQ(asked, 0) << "a room of quick challenges";
    manager.GetCurrentRoom().flags = 0;
    manager.CreateSeek();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(seek(), nullptr) << "cancelled";
    confirm = true;
    // The formula is set while the user is still a guest, so his seek has something to leave out.
    // The same flags 0x11 then appear in the seek made at rank 2.
    manager.GetLocalPlayer()->modeSettings.formula.flags = 0x11;
    manager.CreateSeek();
    ASSERT_NE(seek(), nullptr);
    EXPECT_EQ(seek()->clock, clock);
    // The clock chosen in the dialog is also kept as the user's default clock, not just put in the
    // seek.
    EXPECT_EQ(manager.GetLocalPlayer()->modeSettings.defaultClock, clock);
    EXPECT_EQ(seek()->formula.flags, ChallengeFormula().flags) << "a guest's seek has no formula";
    EXPECT_NE(manager.GetLocalPlayer()->state & 0x2000, 0u);
    EXPECT_EQ(manager.Count(FriendsFoes::kFriendsType), 0) << "no friends";
    manager.GetLocalPlayer()->SetMemberRank(2);
    manager.GetFriendsFoes().AddFriend(SString("Orlanda"));
    // Two seeks are made with a friend in the list, and the count of 1 at the end shows that the
    // second did not send the list again.
    manager.CreateSeek();
    manager.CreateSeek();
    ASSERT_NE(seek(), nullptr);
    EXPECT_EQ(seek()->formula.flags, 0x11);
    EXPECT_EQ(manager.Count(FriendsFoes::kFriendsType), 1) << "once";
}

// Challenging oneself says so, from the own item or the own row; challenging a player who may not
// be challenged shows his state.
TEST_F(LobbyHandlers, ARefusedChallengeSaysWhy) {
    Logon(manager);
    EXPECT_EQ(manager.ChallengePlayer(manager.GetLocalPlayer()), 0);
    EXPECT_TRUE(bed.BoxSays(CatalogText(1916)));
    // The own row of the room's list is the user too.
    PlayerItem ownRow(manager.GetLocalPlayerId(), SString("tester"));
    bed.ui.boxes.clear();
    EXPECT_EQ(manager.ChallengePlayer(&ownRow), 0);
    EXPECT_TRUE(bed.BoxSays(CatalogText(1916)));
    PlayerItem other(7002, SString("Orlanda"));
    // The bit 0x4 marks a player who is playing, and the refusal shows the text of exactly this
    // state.
    other.state = 0x4;
    bed.ui.boxes.clear();
    EXPECT_EQ(manager.ChallengePlayer(&other), 0);
    ASSERT_EQ(bed.ui.boxes.size(), 1u);
    EXPECT_EQ(bed.ui.boxes[0].text, std::string(other.GetStateText().GetStr()));
}

// A reconnection starts only when logged on and not already reconnecting: one attempt counts
// once.
TEST_F(LobbyHandlers, AReconnectionStartsOnceAndOnlyWhenLoggedOn) {
    manager.SetServerList({});
    EXPECT_EQ(manager.Reconnect(), 0);
    EXPECT_FALSE(manager.IsReconnecting());
    EXPECT_EQ(manager.GetReconnectAttempts(), 0);
    Logon(manager);
    manager.Reconnect();
    ASSERT_TRUE(manager.IsReconnecting());
    // The second call is turned away while the first reconnection is under way, so the number of
    // attempts stays at 1 instead of counting the same loss twice.
    EXPECT_EQ(manager.Reconnect(), 0);
    EXPECT_EQ(manager.GetReconnectAttempts(), 1);
}

// The keep-alive goes on only while logged on over a connection, outside a reconnection.
TEST_F(LobbyHandlers, TheKeepAliveStopsWithoutALoggedOnConnection) {
    manager.KeepAlive();
    EXPECT_FALSE(manager.IsKeepAliveRunning()) << "not logged on";
    Logon(manager);
    // The log-on starts the keep-alive by itself, without a call from the test. It does not look
    // for a connection at that point; the lack of one is noticed at the first tick.
    ASSERT_TRUE(manager.IsKeepAliveRunning());
    // Its tick finds no connection and arms it no more.
    bed.clock.Advance(LobbyManager::kKeepAlivePeriod);
    EXPECT_FALSE(manager.IsKeepAliveRunning()) << "logged on without a connection";
}

TEST_F(LobbyHandlers, EnteringTheEnteredRoomAgainIsRefused) {
    GroupItem room = Room(10, "Main Hall");
    EXPECT_EQ(manager.EnterRoom(room), 1);
    // Asking to enter a room makes it current, but the mark that it was entered is separate, and
    // the refusal of a second entry rests on it. The test sets it by hand.
    manager.GetCurrentRoom().entered = 1;
    EXPECT_FALSE(manager.MayEnterRoom(room));
    EXPECT_EQ(manager.EnterRoom(room), 0);
}

SocketsMessage RoomList(const std::vector<GroupItem>& rooms) {
    SocketsMessage message(113, 1, 0);
    DataBuffer& payload = message.GetStream();
    // The list opens with the number of rooms and two further words, and then each room follows in
    // a fixed order of fields. The handler reads them by position, so a field added or moved here
    // shifts everything after it.
    payload.WriteInt(static_cast<std::int32_t>(rooms.size()));
    payload.WriteInt(0);
    payload.WriteInt(0);
    for (const GroupItem& room : rooms) {
        payload.WriteString(room.name);
        payload.WriteInt(room.kind);
        payload.WriteInt(room.roomId);
        payload.WriteString(room.welcomePage);
        for (std::int32_t word : {room.folder, room.word1, room.word2,
                                  static_cast<std::int32_t>(room.flags), room.word3, 0})
            payload.WriteInt(word);
        payload.WriteShort(0);
        payload.WriteShort(0);
        // The closing block: no extra text, no media servers, word 4.
        payload.WriteInt(12);
        payload.WriteString(SString());
        payload.WriteInt(0);
        payload.WriteInt(0);
    }
    return message;
}

TEST_F(LobbyHandlers, ARoomListLackingTheRoomToEnterAsksForItOnce) {
    // Room 77 is in neither list. The first list is acknowledged with type 142, and after the
    // second there is one request 118 in total, with 77 in aux2. So the missing room is asked for
    // once, not once per list.
    Logon(manager, 77);
    const std::vector<GroupItem> rooms = {Room(10, "Main Hall"), Room(11, "Blitz Corner")};
    SocketsMessage first = RoomList(rooms);
    manager.HandleRoomList(first);
    EXPECT_EQ(manager.Count(142), 1) << "the first list is acknowledged";
    SocketsMessage second = RoomList(rooms);
    manager.HandleRoomList(second);
    EXPECT_EQ(manager.Count(118), 1);
    ASSERT_NE(manager.Last(118), nullptr);
    EXPECT_EQ(manager.Last(118)->aux2, 77) << "the room to enter is asked for";
    EXPECT_EQ(manager.Count(142), 1);
}

TEST_F(LobbyHandlers, ARoomListHoldingTheRoomToEnterEntersIt) {
    Logon(manager, 11);
    SocketsMessage list = RoomList({Room(10, "Main Hall"), Room(11, "Blitz Corner")});
    manager.HandleRoomList(list);
    EXPECT_EQ(manager.GetCurrentRoom().roomId, 11);
    const SocketsMessage* enter = manager.Last(111);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->aux2, 11);
    // The room to enter goes back to 0 once it has been entered, so that a later list does not
    // pull the user into it again.
    EXPECT_EQ(manager.GetRoomsHandler().GetRoomToEnter(), 0);
}

// --- pings and refusals ---

TEST_F(LobbyHandlers, APingAnsweredAfter1234MillisecondsShowsOnePointTwoSeconds) {
    manager.PingPlayer(7002, 0);
    EXPECT_EQ(manager.Last(31)->value, 7002);
    // The 1234 milliseconds are 1.234 seconds, shown with one decimal as 1.2s. The answer has to
    // come from 7002, the player who was pinged.
    bed.clock.Advance(1234);
    Run(Message(32, 0, 0, 7002));
    EXPECT_TRUE(bed.output.Has(" = 1.2s"));
}

TEST_F(LobbyHandlers, APlayersPingIsAnsweredToTheAsker) {
    Run(Message(31, 0, 0, 7002));
    const SocketsMessage* answer = manager.Last(32);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->value, 7002);
}

TEST_F(LobbyHandlers, RefusalSeventeenEmptiesTheStoredPasswordEvenWhenTheUserLogsOnAgain) {
    FrameParams frame;
    frame.password.Set("secret");
    BindFrameSettings(&frame);
    // The new password goes into the identity for this log-on alone. The stored one must still be
    // empty afterwards, although the user did give another.
    LobbyDialogs::Get().serverLogin = [](LogonIdentity& identity) {
        identity.password = "another";
        return true;
    };
    manager.OnLogonRefusal17();
    // Unbinds the settings before the local frame goes out of scope, since the program would
    // otherwise keep a pointer to a destroyed object.
    BindFrameSettings(nullptr);
    EXPECT_EQ(frame.password.Get().Len(), 0u);
    EXPECT_FALSE(manager.IsConnectionGivenUp());
}

TEST_F(LobbyHandlers, TheOutagePageIsTheProgramsOwn) {
    struct PageLink : LobbyManagerWinLink {
        void ShowPage(const SString& page, bool) override { pages.push_back(page.GetStr()); }
        std::vector<std::string> pages;
    } link;
    LobbyManager withLink(LogonIdentity("tester"), &link);
    withLink.ShowServerDown();
    ASSERT_EQ(link.pages.size(), 1u);
    // The window is given the page's content, with text 1912 in it, and not an address to load.
    EXPECT_NE(link.pages[0].find(CatalogText(1912)), std::string::npos);
    EXPECT_EQ(link.pages[0].find("http"), std::string::npos) << "no page of another site";
}

} // namespace

namespace {

// A start record as the server sends it: the payload and the server's block.
SocketsMessage StartRecord(std::uint16_t subType, std::int32_t sessionId, const char* first,
                           std::int32_t firstId, std::uint32_t flags = 0) {
    // The user is always the second player, so the first one is the opponent, whose name is
    // checked against the foes. The subtype 10 starts a game and 11 restarts one.
    RZStartGameData start;
    start.sessionId = sessionId;
    start.flags = flags;
    start.firstPlayerName = first;
    start.firstPlayerId = firstId;
    start.secondPlayerName = "tester";
    SocketsMessage message(1000, 1, 0);
    message.subType = subType;
    start.WritePayload(message.GetStream());
    // The 8 matches the size of what follows it: two shorts and an int, 2 + 2 + 4 bytes.
    message.GetStream().WriteInt(8);
    message.GetStream().WriteShort(0);
    message.GetStream().WriteShort(0);
    message.GetStream().WriteInt(0);
    return message;
}

TEST_F(LobbyHandlers, AFoesStartRecordSendsTheRefusalsAndOpensNothing) {
    manager.GetFriendsFoes().AddFoe("Grimbald");
    Run(StartRecord(10, 77, "Grimbald", 7003));
    EXPECT_EQ(manager.FindSession(77), nullptr);
    // Two messages answer the one record. The test reads the later of them, whose payload begins
    // with session 77 and then the code 405.
    ASSERT_EQ(manager.Count(1000, 400), 2);
    SocketsMessage second = *manager.Last(1000, 400);
    DataBuffer& payload = second.GetReadStream();
    EXPECT_EQ(payload.ReadInt(), 77);
    EXPECT_EQ(payload.ReadInt(), 405);
    // A tournament's game is never refused.
    Run(StartRecord(10, 78, "Grimbald", 7003, RZSessionData::kTournament));
    EXPECT_NE(manager.FindSession(78), nullptr);
}

TEST_F(LobbyHandlers, ARestartForAnOpenSessionResumesIt) {
    Run(StartRecord(10, 77, "Orlanda", 7002));
    ASSERT_NE(manager.FindSession(77), nullptr);
    Run(StartRecord(11, 77, "Orlanda", 7002));
    // The restart carries the id of a session that is open, so the count stays at 1 and the
    // existing session is told to resume. Its list of calls holds nothing else, so the session was
    // not set up anew.
    EXPECT_EQ(manager.GetSessionAssistant()->GetOpenCount(), 1);
    const auto* session = dynamic_cast<PlayGameSession*>(manager.FindSession(77));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->calls, std::vector<std::string>{"Resume 77"});
    EXPECT_TRUE(bed.output.Has("Restart Game: Orlanda - tester"));
}

} // namespace

namespace {

TEST_F(LobbyHandlers, WatchingAPlayerFollowsHimOrAsksForHisGames) {
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7002, SString("Orlanda")));
    manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7005, SString("Maren")));
    manager.FindPlayer(7002)->state = 0x4;
    manager.FindPlayer(7005)->state = 0x8;
    manager.WatchPlayer(7002);
    EXPECT_EQ(manager.Count(1000, 26), 1) << "a player who plays is followed";
    EXPECT_TRUE(bed.output.Has(CatalogText(2549) + " Orlanda"));
    manager.WatchPlayer(7005);
    EXPECT_EQ(manager.Count(1000, 18), 1) << "the games of one who watches are asked for";
    // The state 0x400 alone brings neither a follow nor a request for games, so the sum stays at
    // the 2 reached before.
    manager.FindPlayer(7005)->state = 0x400;
    manager.WatchPlayer(7005);
    EXPECT_EQ(manager.Count(1000, 26) + manager.Count(1000, 18), 2);
    // An idle player, or one without a word, is followed too; one watching his own game is
    // asked for his games.
    for (const auto& [state, follows, asks] :
         {std::tuple{0x2u, 2, 1}, std::tuple{0u, 3, 1}, std::tuple{0x20u, 3, 2}}) {
        manager.FindPlayer(7005)->state = state;
        manager.WatchPlayer(7005);
        EXPECT_EQ(manager.Count(1000, 26), follows) << state;
        EXPECT_EQ(manager.Count(1000, 18), asks) << state;
    }
}

} // namespace

namespace {

// The trace runs on a thread of its own; its lines reach the output on this one, and a second
// trace is refused while the first runs.
TEST_F(LobbyHandlers, ATraceRouteWritesItsLinesFromItsOwnThread) {
    // Opening the socket needs rights that a machine may not grant. The test is then skipped,
    // since a failure would say nothing about the manager.
    if (!plat::TraceRoute::Init())
        GTEST_SKIP() << "no ICMP socket may be opened here";
    ASSERT_TRUE(manager.StartTraceRoute("127.0.0.1"));
    // A second trace asked for at once is refused while the first runs; a trace of the
    // loopback address may have ended already on a loaded machine, and then the second one
    // runs after it and reports its hop too. Either way each trace that was not refused
    // begins and ends once.
    const int traces = manager.StartTraceRoute("127.0.0.1") ? 2 : 1;
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] {
        // One end line is not enough to stop waiting, as the second trace may have begun by then.
        // The wait lasts until as many traces have ended as have begun and none is running.
        return !manager.IsTraceRunning() && bed.output.Has("End Trace.") &&
               bed.output.Count("End Trace.") == bed.output.Count("Begin Trace:");
    }));
    ASSERT_EQ(bed.output.Count("Begin Trace:"), traces);
    EXPECT_TRUE(bed.output.Has("1\t"));
    EXPECT_TRUE(ardenix_testing::PumpUntil([&] { return manager.Count(911) == traces; }))
        << "the hop is reported to the server";
}

} // namespace

namespace {

// Counts lobby event 41, a photo question settled.
class EventCounterForPhotos : public AppEventBusDevice {
public:
    // The bus carries other events too, so the cast filters out those that are not lobby events,
    // and then the kind is compared. The counter must exist before the action under test, or the
    // event passes unheard.
    void OnAppEvent(AppEvent& appEvent) override {
        auto* event = dynamic_cast<LobbyEvent*>(&appEvent);
        if (event && event->lobbyKind == 41)
            ++count;
    }
    int count = 0;
};

class LobbyPhotos : public LobbyHandlers {
protected:
    void SetUp() override {
        // The base fixture has to bind the user interface first. Then Orlanda is listed as a
        // member of rank 5, and Ludo keeps the default rank and so counts as a guest.
        LobbyHandlers::SetUp();
        auto member = std::make_unique<PlayerItem>(7002, SString("Orlanda"));
        member->SetMemberRank(5);
        manager.GetPlayerList()->Append(std::move(member));
        manager.GetPlayerList()->Append(std::make_unique<PlayerItem>(7004, SString("Ludo")));
    }
    // Stores a photo of Orlanda dated the days before now.
    void StorePhotoDaysOld(int days) {
        PhotoIconManager& photos = *manager.GetPhotoIcons();
        photos.SetCurrentName("Orlanda");
        ASSERT_TRUE(photos.StorePhoto({0xFF, 0xD8, 0xFF, 0xD9}));
        // A stored photo gets the current time, so its age is made by moving the file's time back.
        // The extra minute puts it just past the full number of days: with 7 it is still fresh,
        // with 8 it is surely too old, however fast the test runs.
        std::filesystem::last_write_time(
            photos.GetPhotoPath(), std::filesystem::file_time_type::clock::now() -
                                       std::chrono::hours(24 * days) - std::chrono::minutes(1));
    }
    // The date word of the last photo request.
    std::uint32_t RequestedDate() const {
        // The name comes before the date in the payload, so it has to be read first, although it
        // is not used. The caller must know that a request was sent, since Last would otherwise
        // give null.
        SocketsMessage request = *manager.Last(1000, 702);
        DataBuffer& payload = request.GetReadStream();
        SString name;
        payload.ReadString(name, 100);
        return static_cast<std::uint32_t>(payload.ReadInt());
    }
};

TEST_F(LobbyPhotos, ANewPhotoIsAskedForWithTheFirstOfJanuary1980AndAGuestsNever) {
    manager.RequestPhoto(7004);
    EXPECT_EQ(manager.Count(1000, 702), 0) << "a guest has no photo";
    manager.RequestPhoto(7002);
    ASSERT_EQ(manager.Count(1000, 702), 1);
    // The date is packed as year times 512 plus month times 32 plus day: 1980 * 512 + 32 + 1 is
    // 1013793, or 0xF7821. It is what goes out when no photo is stored.
    EXPECT_EQ(RequestedDate(), 0xF7821u);
}

TEST_F(LobbyPhotos, APhotoOfSevenDaysIsFreshOneOfEightIsAskedForAgain) {
    StorePhotoDaysOld(7);
    manager.RequestPhoto(7002);
    EXPECT_EQ(manager.Count(1000, 702), 0);
    // Stores the photo again to give it the greater age. The request count was still 0, so the one
    // found below belongs to this older photo.
    StorePhotoDaysOld(8);
    manager.RequestPhoto(7002);
    ASSERT_EQ(manager.Count(1000, 702), 1);
    EXPECT_NE(RequestedDate(), 0xF7821u) << "the cached photo's date goes along";
}

TEST_F(LobbyPhotos, AnAnswerWithoutPhotoIsKeptAndNotAskedAgain) {
    SocketsMessage answer(1000, 1, 0);
    answer.subType = 703;
    answer.GetStream().WriteString(SString("Orlanda"));
    answer.GetStream().WriteInt(2);
    answer.GetStream().WriteInt(0);
    // Created before the answer is run, because the question is settled during that call.
    EventCounterForPhotos settled;
    Run(answer);
    EXPECT_EQ(settled.count, 1);
    manager.RequestPhoto(7002);
    EXPECT_EQ(manager.Count(1000, 702), 0);
}

TEST_F(LobbyPhotos, APlayerNotInTheListIsNeitherAskedForNorSettled) {
    EventCounterForPhotos settled;
    // The id 7999 is unknown, so no event follows either. For the listed guest nothing is sent,
    // but the event does come, and whoever waits for the photo can go on without it.
    manager.RequestPhoto(7999);
    EXPECT_EQ(manager.Count(1000, 702), 0);
    EXPECT_EQ(settled.count, 0);
    manager.RequestPhoto(7004);
    EXPECT_EQ(settled.count, 1) << "a guest's question is settled at once";
}

} // namespace

namespace {

TEST_F(LobbyHandlers, AnInviteNeedsAnOwnPrivateSessionAndMediaAnOpenOne) {
    manager.SendSessionInvite(7002);
    EXPECT_EQ(manager.Count(1000, 400), 0);
    manager.PlaySessionMedia(99, {1, 2, 3});
    EXPECT_TRUE(bed.output.Has("Session not found"));
    RZStartGameData start;
    start.sessionId = 55;
    // The flag makes the session a private one, which an invitation needs. The first call above
    // had no session at all and sent nothing.
    start.flags = GameSession::kPrivateFlag;
    ASSERT_NE(manager.GetSessionAssistant()->OpenPlaySession(start), nullptr);
    manager.SendSessionInvite(7002);
    ASSERT_EQ(manager.Count(1000, 400), 1);
    SocketsMessage invite = *manager.Last(1000, 400);
    RZGameStatusChange change;
    ASSERT_TRUE(change.FromMessage(invite));
    // The invitation is a game status change: the code 520, the session's id as value and the
    // invited player as extra.
    EXPECT_EQ(change.code, 520);
    EXPECT_EQ(change.value, 55);
    EXPECT_EQ(change.extra, 7002);
    manager.PlaySessionMedia(55, {1, 2, 3});
    EXPECT_EQ(bed.output.Count("Session not found"), 1) << "the open session takes it";
}

} // namespace

namespace {

SocketsMessage GameStatus(std::int32_t code, std::int32_t gameId) {
    SocketsMessage message = RZGameStatusChange(code, gameId, 7002).ToMessage();
    return message;
}

struct GameCodeCase {
    const char* name;
    std::int32_t code;
    // What the listed game must hold after the message. Code and state are checked apart, because
    // a message may change the one without the other.
    std::int32_t itemCode;
    std::int32_t itemState;
};

void PrintTo(const GameCodeCase& item, std::ostream* out) {
    *out << item.name;
}

class LobbyGameCodes : public LobbyHandlers, public ::testing::WithParamInterface<GameCodeCase> {};

TEST_P(LobbyGameCodes, TheListedGameTakesWhatItsCodeSays) {
    ClientGameItem game(31);
    // Begins with a code that no row sends, so that an untouched game can be told from one that
    // was given a new code.
    game.code = 7;
    manager.AddGame(game);
    Run(GameStatus(GetParam().code, 31));
    const ClientGameItem& listed = manager.GetGameList()->items.front();
    EXPECT_EQ(listed.code, GetParam().itemCode);
    EXPECT_EQ(listed.state, GetParam().itemState);
}

// Code 12 is simply copied and the state stays 0. Code 3 is copied too and moves the state to 17.
// Code 406 is not copied: the game gets -1 and the state 4. The codes 260, 261 and 270 concern a
// session, so the listed game keeps its 7.
INSTANTIATE_TEST_SUITE_P(Codes, LobbyGameCodes,
                         ::testing::Values(GameCodeCase{"Below260", 12, 12, 0},
                                           GameCodeCase{"Finished3", 3, 3, 17},
                                           GameCodeCase{"Adjourned406", 406, -1, 4},
                                           GameCodeCase{"SessionOnly260", 260, 7, 0},
                                           GameCodeCase{"SessionOnly261", 261, 7, 0},
                                           GameCodeCase{"SessionOnly270", 270, 7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyHandlers, AFeaturedCodeForAGameNotListedShowsNothing) {
    // Game 99 is in no list, so there is nothing to feature and the line stays away. Once game 31
    // has been added, the same code shows text 2824 and also marks the listed game as highlighted.
    Run(GameStatus(550, 99));
    EXPECT_FALSE(bed.output.Has(CatalogText(2824)));
    ClientGameItem game(31);
    manager.AddGame(game);
    Run(GameStatus(550, 31));
    EXPECT_TRUE(bed.output.Has(CatalogText(2824)));
    EXPECT_NE(manager.GetGameList()->items.front().gameFlags & ClientGameItem::kHighlighted, 0);
}

} // namespace
